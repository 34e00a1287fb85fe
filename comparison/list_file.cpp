#include "comparison/list_file.hpp"

#include <string>

#include "comparison/name_list.hpp"
#include "shared/limits.hpp"
#include "shared/run_failure.hpp"
#include "shared/text_layout.hpp"

namespace tesk {

namespace {

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// Splits a list-file line into its first two words. The name keeps at most
// `name_width` characters; the pocket field is kept whole, so that every name
// in it is read however long the field is.
void split_list_line(std::string_view line, std::string& name, std::string& pockets) {
  name.clear();
  pockets.clear();
  bool name_ended = false;
  for (const char c : line) {
    if (is_separator(c)) {
      if (name.empty()) continue;
      if (!name_ended) {
        name_ended = true;
      } else if (pockets.empty()) {
        continue;
      } else {
        break;
      }
    } else if (!name_ended) {
      if (name.size() < static_cast<std::size_t>(name_width)) name.push_back(c);
    } else {
      pockets.push_back(c);
    }
  }
}

// A NUL byte cannot be part of a file name, and a name cut at it would name
// another file: such a line ends the run.
void refuse_nul_byte(std::string_view word, std::string_view what, const input_place& where) {
  if (word.find('\0') != std::string_view::npos) {
    fail_io(io_failure::input_conversion, std::string(what) + " holds a NUL byte", where);
  }
}

}  // namespace

void readlistfile(std::string_view file_name, run_list& list) {
  line_file lf;
  open_line_file(lf, file_name, list_line_width);
  clear_run_list(list);
  list.source = lf.name;
  std::string line, name, pockets;
  while (read_line(lf, line)) {
    split_list_line(line, name, pockets);
    const input_place where{lf.name, lf.line_no};
    refuse_nul_byte(name, "the structure name", where);
    refuse_nul_byte(pockets, "the pocket field", where);
    const int k = add_run_list_entry(list, std::string(trim(name)), lf.line_no);
    if (!pockets.empty()) {
      parse_name_list(pockets, pockets.size() + 1, list.pksel[k], list.npksel[k], where,
                      "the pocket names of a list-file line");
    }
  }
  close_line_file(lf);
}

}  // namespace tesk
