#include "comparison/name_list.hpp"

#include "shared/text_layout.hpp"

namespace tesk {

namespace {

void read_one_name(std::string_view piece, std::vector<std::string>& names, int& count, const input_place& where,
                   std::string_view what) {
  free_form_reader r = free_form(piece, where, what);
  std::string name = read_free_text(r, pocket_name_width);
  count += 1;
  if (names.size() < static_cast<std::size_t>(count) + 1) names.resize(static_cast<std::size_t>(count) + 1);
  names[static_cast<std::size_t>(count)] = std::move(name);
}

}  // namespace

void parse_name_list(std::string_view value, std::size_t field_width, std::vector<std::string>& names, int& count,
                     const input_place& where, std::string_view what) {
  if (names.empty()) names.resize(1);
  std::size_t beg = 0;  // start of the current name, 0-based
  for (std::size_t p = 0; p < field_width; ++p) {
    const char c = p < value.size() ? value[p] : ' ';
    if (c == ',') {
      read_one_name(value.substr(beg, p - beg), names, count, where, what);
      beg = p + 1;
    } else if (c == ' ') {
      read_one_name(value.substr(beg, p - beg), names, count, where, what);
      return;
    }
  }
  // The field ended without a blank: the text after the last comma is not read.
}

}  // namespace tesk
