#pragma once
// Text line layouts: how every line of output is built and how every field of
// input is converted.
//
// Output lines come in two layouts.
// - Fixed layout: built from a layout string in edit-descriptor notation such
//   as "(A,I7,A)" or "(I5,2X,2(A3,1X,I4,A1,2X,A3,2X),F6.3,F11.3,A4)". Supported
//   codes: 'literal', A, Aw, Iw, I (= I12), Fw.d, E12.4E3 (Ew.dEe), nX, /,
//   repeat counts kA / kAw / kIw and groups k(...). No leading blank, no length
//   limit; when the values are used up, literals, X and / are still processed up
//   to the next code that would take a value. A number too wide for its field
//   prints as asterisks and a warning naming the output conversion error goes
//   to standard error.
// - Free layout: a leading blank, text values appended as they are, whole
//   numbers in 12 columns; at most 80 characters a line, a text longer than 79
//   characters cut into pieces of 79.
// Fw.d and E rounding takes the exact binary value of the number to the
// nearest decimal, a value exactly halfway going to the even digit.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shared/run_failure.hpp"

namespace tesk {

// One value of a write: a whole number, a real number or a text.
struct layout_value {
  enum class kind { integer, real, text };
  kind k;
  long long i = 0;
  double r = 0.0;
  std::string_view s;

  layout_value(int v) : k(kind::integer), i(v) {}
  layout_value(long v) : k(kind::integer), i(v) {}
  layout_value(long long v) : k(kind::integer), i(v) {}
  layout_value(double v) : k(kind::real), r(v) {}
  layout_value(std::string_view v) : k(kind::text), s(v) {}
  layout_value(const char* v) : k(kind::text), s(v) {}
  layout_value(const std::string& v) : k(kind::text), s(v) {}
};

using layout_values = std::initializer_list<layout_value>;

// Fixed layout: the line or lines, each ended by '\n'.
std::string format_fixed(std::string_view layout, layout_values values = {});
// Free layout: the line or lines, each ended by '\n'. Values are texts and whole numbers.
std::string format_free(layout_values values = {});
// Writes into a text value of the given width: the fields from position 1,
// the rest blank. Used with "(I)" and "(F12.5)" on 20-character texts.
std::string format_into_text(std::string_view layout, layout_values values, int width = 20);

// The same, written to standard output.
void write_fixed(std::string_view layout, layout_values values = {});
void write_free(layout_values values = {});
// Writes one line as it is, followed by '\n' (the (10000A1) character lines).
void write_line(std::string_view text);

// Text values: fixed-length blank padded fields.
std::string pad_right(std::string_view s, std::size_t width);  // cut or blank padded
std::string_view trim_right(std::string_view s);                // without trailing blanks
std::string_view trim(std::string_view s);                      // without leading and trailing blanks

// ---- Input ----

// A text file read line by line. Opening a file that does not exist, cannot
// be opened (or has an empty name) ends the run with the matching status.
struct line_file {
  std::FILE* f = nullptr;
  std::string name;   // as given, for diagnostics
  long line_no = 0;   // lines read so far
  int width = 0;      // characters kept of each line

  line_file() = default;
  line_file(const line_file&) = delete;
  line_file& operator=(const line_file&) = delete;
  ~line_file();  // closes a file still open
};
void open_line_file(line_file& lf, std::string_view name, int width);
// Reads the next line into `line`: its first `width` characters, blank padded
// to `width`. A line may end in "\n", "\r\n", or at the end of the file with or
// without a "\r". Returns false at the end of the file. A read error ends the run.
bool read_line(line_file& lf, std::string& line);
void close_line_file(line_file& lf);

// Fixed-column fields, columns counted from 1; columns beyond the text count
// as blanks. Blanks are ignored anywhere; an all-blank field is 0. Any other
// character that cannot belong to the number ends the run with the input
// conversion status, naming the place, the columns and the field's text.
long long read_int_field(std::string_view text, int first_col, int width, const input_place& where);
// Fw.d: without a decimal point the last d digits are the decimals.
double read_real_field(std::string_view text, int first_col, int width, int decimals, const input_place& where);
// Aw: the w characters from first_col (blank padded beyond the text).
std::string read_text_field(std::string_view text, int first_col, int width);

// Free-form values read in order from one text. Values are separated by one or
// more blanks (a TAB counts as a blank), or by one comma with any blanks around
// it. A missing value ends the run with the end-of-file status, a value that
// is not a number where a number is needed with the list-directed syntax status.
struct free_form_reader {
  std::string_view text;
  std::size_t pos = 0;
  input_place where;
  std::string_view what;  // what is being read, for diagnostics (an option, a pocket line, ...)
};
inline free_form_reader free_form(std::string_view text, input_place where = {}, std::string_view what = {}) {
  free_form_reader r;
  r.text = text;
  r.where = where;
  r.what = what;
  return r;
}
// A text value: its leftmost `width` characters, without trailing blanks.
std::string read_free_text(free_form_reader& r, std::size_t width);
long long read_free_int(free_form_reader& r);
double read_free_real(free_form_reader& r);

}  // namespace tesk
