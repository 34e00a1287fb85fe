#include "structure_input/pdb_readers.hpp"

#include <new>
#include <string>

#include "shared/limits.hpp"
#include "shared/run_failure.hpp"
#include "shared/text_layout.hpp"
#include "structure_input/pdb_line_buffer.hpp"
#include "structure_input/pdb_parser.hpp"

namespace tesk {

void stop_at_structure_limit() {
  write_free({"Error: exceed the maximum of structures allowed ", max_structures});
  end_run(exit_failure);
}

namespace {

// Opens a structure or block file by its name without trailing blanks (an
// all-blank name is reported as a file not found).
void open_structure_file(line_file& lf, std::string_view name) { open_line_file(lf, trim_right(name), pdb_line_width); }

// The record name of a file name or entry name: at most name_width
// characters, without trailing blanks.
std::string record_name(std::string_view name) { return std::string(trim_right(name.substr(0, name_width))); }

// The entry name of a "PDBSTA" line: the rest of the line after its first six
// columns, without leading and trailing blanks.
std::string entry_name(std::string_view line) {
  return record_name(trim(line.size() > 6 ? line.substr(6) : std::string_view()));
}

// Lines a PDB file contributes to its structure: atom, hetero-atom, chain-end
// and pocket lines; the parser itself only reads atom and pocket lines.
bool kept_from_pdb_file(std::string_view line) {
  return line.starts_with("ATO") || line.starts_with("HET") || line.starts_with("TER") || line.starts_with("PKT");
}

[[noreturn]] void out_of_memory(std::string_view file) {
  fail_io(io_failure::out_of_memory, "while reading the structure file", input_place{file, 0});
}

void read_pdb_file(std::string_view name, structure_rec& record) {
  record.name = record_name(name);
  line_file lf;
  open_structure_file(lf, name);
  pdb_line_buffer buf;
  buf.source = lf.name;
  clear_lines(buf);
  std::string line;
  while (read_line(lf, line)) {
    if (kept_from_pdb_file(line)) store_line(buf, line, lf.line_no);
    count_line(buf, line);
  }
  close_line_file(lf);
  readpdbfromlines(record, buf);
}

void read_block_file(std::string_view block_file, int& count, std::vector<structure_rec>& table) {
  line_file lf;
  open_structure_file(lf, block_file);
  pdb_line_buffer buf;
  buf.source = lf.name;
  bool in_entry = false;
  std::string line;
  while (read_line(lf, line)) {
    if (line.starts_with("PDBSTA")) {
      if (count >= max_structures) stop_at_structure_limit();
      ++count;
      if (table.size() <= static_cast<std::size_t>(count)) table.resize(static_cast<std::size_t>(count) + 1);
      table[static_cast<std::size_t>(count)] = structure_rec{};
      table[static_cast<std::size_t>(count)].name = entry_name(line);
      clear_lines(buf);
      buf.entry_name = table[static_cast<std::size_t>(count)].name;
      buf.entry_line = lf.line_no;
      in_entry = true;
    } else if (line.starts_with("PDBEND")) {
      if (in_entry) readpdbfromlines(table[static_cast<std::size_t>(count)], buf);
      in_entry = false;
    } else if (in_entry) {
      store_line(buf, line, lf.line_no);
      count_line(buf, line);
    }
  }
  close_line_file(lf);
}

}  // namespace

void readpdbfilenew(std::string_view name, structure_rec& record) {
  try {
    read_pdb_file(name, record);
  } catch (const std::bad_alloc&) {
    out_of_memory(trim_right(name));
  }
}

void readpdbblock(std::string_view block_file, int& count, std::vector<structure_rec>& table) {
  try {
    read_block_file(block_file, count, table);
  } catch (const std::bad_alloc&) {
    out_of_memory(trim_right(block_file));
  }
}

}  // namespace tesk
