/*
 * Converts values to output lines and input text to values. Layout strings are parsed once by
 * layout_parser into a flat list of layout_item, with groups and repeat counts expanded, and
 * parsed_layout caches that list. format_fixed walks the list, takes the values in order and hands
 * numbers to int_field, real_field and exp_field, which set an overflow flag that triggers a
 * warning. format_free packs texts and whole numbers into lines of at most 80 characters. On
 * input, read_line yields blank padded lines, the read_*_field functions cut fixed columns from
 * them, and a free_form_reader's position advances with each free-form value read.
 */
#include "shared/text_layout.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace tesk {

namespace {

// ---- Layout strings ----

struct layout_item {
  // takes_value separates the codes that consume a value (A, I, F, E) from those that only write
  // output (literal, X, slash).
  enum class code { literal, a, i, f, e, x, slash };
  code c = code::literal;
  int w = -1;  // width; -1 for A without a width
  int d = 0;   // decimals of F and E
  // Stays 2 unless the layout gives an E suffix, as in E12.4E3.
  int e = 0;   // exponent digits of E
  std::string text;  // literal text
  bool takes_value() const { return c == code::a || c == code::i || c == code::f || c == code::e; }
};

using layout_items = std::vector<layout_item>;

[[noreturn]] void bad_layout(std::string_view layout, std::string_view why) {
  throw std::invalid_argument("bad layout string " + std::string(layout) + ": " + std::string(why));
}

// parse_group is entered just after an opening parenthesis and leaves pos just past the matching
// closing one, recursing for nested groups.
struct layout_parser {
  std::string_view s;
  std::size_t pos = 0;

  void skip_spaces() {
    while (pos < s.size() && s[pos] == ' ') ++pos;
  }
  bool digit_here() const { return pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; }
  // Returns 0 when no digit is at pos, so a missing width or decimal count reads as 0.
  int number() {
    int v = 0;
    while (digit_here()) v = v * 10 + (s[pos++] - '0');
    return v;
  }

  // Parses items up to the closing parenthesis of the current group.
  void parse_group(layout_items& out) {
    for (;;) {
      skip_spaces();
      if (pos >= s.size()) bad_layout(s, "missing )");
      if (s[pos] == ')') {
        ++pos;
        return;
      }
      // Commas are only separators, so doubled or trailing commas are skipped like spaces.
      if (s[pos] == ',') {
        ++pos;
        continue;
      }
      // counted records whether a count was written, because X takes it as its width rather than
      // as a repeat.
      int count = 1;
      bool counted = false;
      if (digit_here()) {
        count = number();
        counted = true;
      }
      if (pos >= s.size()) bad_layout(s, "unexpected end");
      const char ch = s[pos++];
      layout_item item;
      switch (ch) {
        // The group is parsed into its own list and copied count times: "2(A3,1X)" appends A3, X,
        // A3, X. The continue skips the push_back below, since the items are already in.
        case '(': {
          layout_items inner;
          parse_group(inner);
          for (int k = 0; k < count; ++k) out.insert(out.end(), inner.begin(), inner.end());
          continue;
        }
        // Two quotes in a row stand for one quote inside the literal: 'it''s' yields it's.
        case '\'': {
          item.c = layout_item::code::literal;
          for (;;) {
            if (pos >= s.size()) bad_layout(s, "unterminated literal");
            if (s[pos] == '\'') {
              if (pos + 1 < s.size() && s[pos + 1] == '\'') {
                item.text += '\'';
                pos += 2;
                continue;
              }
              ++pos;
              break;
            }
            item.text += s[pos++];
          }
          break;
        }
        // A without a width keeps -1, which format_fixed reads as "the whole text".
        case 'A':
          item.c = layout_item::code::a;
          item.w = digit_here() ? number() : -1;
          break;
        case 'I':
          item.c = layout_item::code::i;
          item.w = digit_here() ? number() : 12;
          break;
        case 'F':
          item.c = layout_item::code::f;
          item.w = number();
          if (pos >= s.size() || s[pos] != '.') bad_layout(s, "F needs w.d");
          ++pos;
          item.d = number();
          break;
        // E12.4 gives e = 2; E12.4E3 gives e = 3.
        case 'E':
          item.c = layout_item::code::e;
          item.w = number();
          if (pos >= s.size() || s[pos] != '.') bad_layout(s, "E needs w.d");
          ++pos;
          item.d = number();
          item.e = 2;
          if (pos < s.size() && s[pos] == 'E') {
            ++pos;
            item.e = number();
          }
          break;
        // The count becomes the width and is reset to 1, so "3X" pushes one item of three blanks.
        case 'X':
          item.c = layout_item::code::x;
          item.w = counted ? count : 1;
          count = 1;
          break;
        case '/':
          item.c = layout_item::code::slash;
          break;
        default:
          bad_layout(s, std::string("unknown code ") + ch);
      }
      // A plain count repeats the item: "3I4" pushes three I4 items, and a count of 0 pushes none.
      for (int k = 0; k < count; ++k) out.push_back(item);
    }
  }
};

// Each distinct layout string is parsed once. The returned reference stays valid because
// unordered_map never relocates its elements on rehash. A string that fails to parse throws before
// emplace, so nothing is cached for it.
const layout_items& parsed_layout(std::string_view layout) {
  static std::unordered_map<std::string, layout_items> cache;
  auto it = cache.find(std::string(layout));
  if (it != cache.end()) return it->second;
  layout_parser p{layout};
  p.skip_spaces();
  if (p.pos >= layout.size() || layout[p.pos] != '(') bad_layout(layout, "must start with (");
  ++p.pos;
  layout_items items;
  p.parse_group(items);
  return cache.emplace(std::string(layout), std::move(items)).first->second;
}

// ---- Number fields ----

void warn_overflow(std::string_view field) {
  std::string msg = "tesk: warning: output conversion error: a number does not fit its field ";
  msg += field;
  msg += '\n';
  std::fputs(msg.c_str(), stderr);
}

std::string asterisks(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

// Pads on the left to w. A text longer than w becomes w asterisks and sets overflow, which no
// caller resets: "123" in width 5 gives "  123", while "123456" gives "*****".
std::string right_adjust(const std::string& s, int w, bool& overflow) {
  if (static_cast<int>(s.size()) > w) {
    overflow = true;
    return asterisks(w);
  }
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

std::string int_field(long long v, int w, bool& overflow) { return right_adjust(std::to_string(v), w, overflow); }

// Fw.d: printf rounds the exact binary value, an exact tie to the even digit.
std::string real_field(double x, int w, int d, bool& overflow) {
  if (!std::isfinite(x)) {
    overflow = true;
    return asterisks(w);
  }
  // snprintf with a null buffer returns the length needed; the extra byte holds the terminating
  // null.
  std::vector<char> buf(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", d, x)) + 1);
  std::snprintf(buf.data(), buf.size(), "%.*f", d, x);
  std::string s(buf.data());
  // F with no decimals still shows the point: 3.0 in F4.0 gives "3.".
  if (d == 0) s += '.';
  // A value that rounds to zero loses its sign: printf gives "-0.000" for -0.0004 with d = 3, and
  // the field shows "0.000".
  if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);  // no "-0.000"
  // Example: 0.5 in F3.2 prints "0.50", which is four wide; dropping the zero gives ".50", which
  // fits.
  if (static_cast<int>(s.size()) > w) {
    // The zero before the point is dropped when the field has no room for it.
    const std::size_t z = (s[0] == '-') ? 1 : 0;
    if (s.size() > z + 1 && s[z] == '0' && s[z + 1] == '.') s.erase(z, 1);
  }
  return right_adjust(s, w, overflow);
}

// Ew.dEe: a fraction 0.1 <= m < 1 with d digits times a power of ten.
std::string exp_field(double x, int w, int d, int e, bool& overflow) {
  // With d < 1 there would be no mantissa digit at all.
  if (!std::isfinite(x) || d < 1) {
    overflow = true;
    return asterisks(w);
  }
  std::string digits;
  long exponent = 0;
  bool negative = false;
  // Zero gets d zeros and exponent 0, so E12.4 shows "0.0000E+00".
  if (x == 0.0) {
    digits.assign(static_cast<std::size_t>(d), '0');
  } else {
    // %.(d-1)e yields d significant digits with one before the point. They are collected without
    // the point, and the exponent is raised by one to move the point in front of them: 123.456 in
    // E12.4 gives "1.235e+02", so digits 1235, exponent 3 and "  0.1235E+03".
    std::vector<char> buf(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*e", d - 1, x)) + 1);
    std::snprintf(buf.data(), buf.size(), "%.*e", d - 1, x);
    std::string s(buf.data());
    negative = s[0] == '-';
    const std::size_t epos = s.find('e');
    for (std::size_t k = negative ? 1 : 0; k < epos; ++k)
      if (s[k] != '.') digits += s[k];
    exponent = std::strtol(s.c_str() + epos + 1, nullptr, 10) + 1;
  }
  std::string exp_digits = std::to_string(exponent < 0 ? -exponent : exponent);
  // The exponent's magnitude must fit in e digits, or the whole field becomes asterisks.
  if (static_cast<int>(exp_digits.size()) > e) {
    overflow = true;
    return asterisks(w);
  }
  // Zero padded to e digits: exponent 3 with e = 2 gives "03".
  exp_digits.insert(0, static_cast<std::size_t>(e) - exp_digits.size(), '0');
  std::string body = "0." + digits + "E" + (exponent < 0 ? "-" : "+") + exp_digits;
  if (negative) body.insert(0, 1, '-');
  if (static_cast<int>(body.size()) > w) {
    const std::size_t z = negative ? 1 : 0;
    body.erase(z, 1);  // the leading zero is optional
  }
  return right_adjust(body, w, overflow);
}

// Only I, F and E fields can overflow, so every other code falls back to "A".
std::string field_name(const layout_item& it) {
  switch (it.c) {
    case layout_item::code::i: return "I" + std::to_string(it.w);
    case layout_item::code::f: return "F" + std::to_string(it.w) + "." + std::to_string(it.d);
    case layout_item::code::e:
      return "E" + std::to_string(it.w) + "." + std::to_string(it.d) + "E" + std::to_string(it.e);
    default: return "A";
  }
}

[[noreturn]] void bad_value(std::string_view layout, std::string_view why) {
  throw std::invalid_argument("value does not match layout " + std::string(layout) + ": " + std::string(why));
}

// F and E fields also accept whole numbers, converted to double; a text throws.
double as_real(const layout_value& v, std::string_view layout) {
  if (v.k == layout_value::kind::real) return v.r;
  if (v.k == layout_value::kind::integer) return static_cast<double>(v.i);
  bad_value(layout, "text for a number field");
}

// Ends the current free line, and the next one starts with the leading blank.
void append_free_line_end(std::string& out, std::string& line) {
  out += line;
  out += '\n';
  line.assign(1, ' ');
}

}  // namespace

std::string format_fixed(std::string_view layout, layout_values values) {
  const layout_items& items = parsed_layout(layout);
  std::string out;
  auto next = values.begin();
  for (const layout_item& it : items) {
    // Output stops at the first value-taking item once the values are used up. "(I3,'x',I3)" with
    // the single value 5 gives "  5x\n".
    if (it.takes_value() && next == values.end()) break;
    bool overflow = false;
    switch (it.c) {
      case layout_item::code::literal: out += it.text; break;
      case layout_item::code::x: out.append(static_cast<std::size_t>(it.w), ' '); break;
      case layout_item::code::slash: out += '\n'; break;
      case layout_item::code::a: {
        const layout_value& v = *next++;
        if (v.k != layout_value::kind::text) bad_value(layout, "number for an A field");
        // A longer text keeps its leftmost w characters, and a shorter one is right-adjusted: "ab"
        // in A4 gives "  ab".
        if (it.w < 0) {
          out += v.s;
        } else if (v.s.size() >= static_cast<std::size_t>(it.w)) {
          out += v.s.substr(0, static_cast<std::size_t>(it.w));
        } else {
          out.append(static_cast<std::size_t>(it.w) - v.s.size(), ' ');
          out += v.s;
        }
        break;
      }
      case layout_item::code::i: {
        const layout_value& v = *next++;
        // Only the integer kind is accepted, so a double throws here even when it is whole.
        if (v.k != layout_value::kind::integer) bad_value(layout, "not a whole number for an I field");
        out += int_field(v.i, it.w, overflow);
        break;
      }
      case layout_item::code::f: out += real_field(as_real(*next++, layout), it.w, it.d, overflow); break;
      case layout_item::code::e: out += exp_field(as_real(*next++, layout), it.w, it.d, it.e, overflow); break;
    }
    // One warning per overflowing field, after its asterisks are in the output.
    if (overflow) warn_overflow(field_name(it));
  }
  // Leftover values throw, so the text already built is never returned.
  if (next != values.end()) bad_value(layout, "more values than fields");
  // Every result ends with a newline; each / adds another line before it.
  out += '\n';
  return out;
}

std::string format_free(layout_values values) {
  constexpr std::size_t line_max = 80;
  constexpr std::size_t piece = line_max - 1;
  std::string out;
  // No values give an empty line, without the leading blank.
  if (values.size() == 0) return "\n";
  std::string line(1, ' ');
  bool holds_value = false;
  for (const layout_value& v : values) {
    if (v.k == layout_value::kind::real) throw std::invalid_argument("free layout takes texts and whole numbers");
    if (v.k == layout_value::kind::integer) {
      bool overflow = false;
      const std::string s = int_field(v.i, 12, overflow);
      if (overflow) warn_overflow("I12");
      // A number that would pass column 80 starts a new line: a line of 73 characters plus 12 is
      // 85, so it breaks.
      if (line.size() + s.size() > line_max) {
        append_free_line_end(out, line);
      }
      line += s;
      holds_value = true;
      continue;
    }
    std::string_view t = v.s;
    // Before any value has been placed, a text stays on the first line however long it is.
    if (holds_value && line.size() + t.size() > line_max) {
      append_free_line_end(out, line);
    }
    // A long text always begins on a line holding only the blank, so each piece makes a line of
    // exactly 80. A text of 200 characters gives two such lines and leaves 42 characters on the
    // third.
    while (t.size() > piece) {
      line += t.substr(0, piece);
      append_free_line_end(out, line);
      t.remove_prefix(piece);
    }
    line += t;
    holds_value = true;
  }
  out += line;
  out += '\n';
  return out;
}

std::string format_into_text(std::string_view layout, layout_values values, int width) {
  std::string s = format_fixed(layout, values);
  // Only the final newline is removed; newlines from / stay inside the text. "(I)" with 7 gives
  // eleven blanks and 7, padded to 20.
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return pad_right(s, static_cast<std::size_t>(width));
}

void write_fixed(std::string_view layout, layout_values values) {
  const std::string s = format_fixed(layout, values);
  std::fwrite(s.data(), 1, s.size(), stdout);
}

void write_free(layout_values values) {
  const std::string s = format_free(values);
  std::fwrite(s.data(), 1, s.size(), stdout);
}

void write_line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

// substr clamps to the size of s, so r is never longer than width and the append count cannot
// wrap: "abc" at width 5 gives "abc  ", "abcdef" at width 3 gives "abc".
std::string pad_right(std::string_view s, std::size_t width) {
  std::string r(s.substr(0, width));
  r.append(width - r.size(), ' ');
  return r;
}

// Only spaces are trimmed, not tabs. An all-blank input gives an empty view, and the result points
// into s.
std::string_view trim_right(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

std::string_view trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return trim_right(s.substr(b));
}

// ---- Input ----

void open_line_file(line_file& lf, std::string_view name, int width) {
  // The name and counters are set before the open, so diagnostics name the file even when the open
  // fails.
  lf.name = std::string(name);
  lf.line_no = 0;
  lf.width = width;
  const input_place where{lf.name, 0};
  // A name of blanks only counts as empty.
  if (trim(name).empty()) fail_io(io_failure::file_not_found, "a file with an empty name cannot be opened", where);
  // errno is cleared so the value read after fopen belongs to this call.
  errno = 0;
  lf.f = std::fopen(lf.name.c_str(), "r");
  if (lf.f == nullptr) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) fail_io(io_failure::file_not_found, "no such file", where);
    if (err == EACCES || err == EPERM) fail_io(io_failure::permission_denied, std::strerror(err), where);
    if (err == ENOMEM) fail_io(io_failure::out_of_memory, std::strerror(err), where);
    fail_io(io_failure::open_failure, std::strerror(err), where);
  }
}

bool read_line(line_file& lf, std::string& line) {
  line.clear();
  int ch = std::getc(lf.f);
  // End of file at the start of a line means no more lines; a last line without '\n' is still
  // returned below.
  if (ch == EOF) {
    if (std::ferror(lf.f)) {
      fail_io(io_failure::read_error, std::strerror(errno), input_place{lf.name, lf.line_no + 1});
    }
    return false;
  }
  const std::size_t width = static_cast<std::size_t>(lf.width);
  // length counts every character, stored or not, so the carriage-return rule below can tell
  // whether the last stored character is the line's last.
  std::size_t length = 0;  // characters of the line, kept or not
  int last = EOF;
  while (ch != EOF && ch != '\n') {
    // Characters beyond width are read and dropped so that the next call starts at the next line.
    if (line.size() < width) line += static_cast<char>(ch);
    ++length;
    last = ch;
    ch = std::getc(lf.f);
  }
  if (ch == EOF && std::ferror(lf.f)) {
    fail_io(io_failure::read_error, std::strerror(errno), input_place{lf.name, lf.line_no + 1});
  }
  // A carriage return right before the line end (or the end of the file) is
  // part of a Windows line end, not of the line; anywhere else it stays.
  if (last == '\r' && length <= width) line.pop_back();
  ++lf.line_no;
  // Blank padded to exactly width characters.
  line.append(width - line.size(), ' ');
  return true;
}

// Can be called more than once; the destructor calls it again, and a closed file is skipped.
void close_line_file(line_file& lf) {
  if (lf.f != nullptr) std::fclose(lf.f);
  lf.f = nullptr;
}

line_file::~line_file() { close_line_file(*this); }

namespace {

// Columns count from 1: first_col 5 with width 3 gives text[4..6], with blanks past the end of
// text.
std::string columns_of(std::string_view text, int first_col, int width) {
  std::string field;
  for (int c = first_col; c < first_col + width; ++c) {
    const std::size_t k = static_cast<std::size_t>(c - 1);
    field += k < text.size() ? text[k] : ' ';
  }
  return field;
}

[[noreturn]] void bad_field(const std::string& field, int first_col, int width, std::string_view kind,
                            const input_place& where) {
  // The columns are shown as a 1-based range: first_col 5 with width 3 gives "columns 5-7".
  std::string detail = "columns " + std::to_string(first_col) + "-" + std::to_string(first_col + width - 1) +
                       " hold \"" + field + "\", not " + std::string(kind);
  fail_io(io_failure::input_conversion, detail, where);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number of digits of a digit string without its leading zeros: what
// decides whether a whole number fits, however many zeros it is written with.
std::size_t significant_digits(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : digits.size() - first;
}

}  // namespace

long long read_int_field(std::string_view text, int first_col, int width, const input_place& where) {
  const std::string field = columns_of(text, first_col, width);
  // Blanks inside the field are dropped as well, so "1 2 3" reads as 123.
  std::string s;
  for (char c : field)
    if (c != ' ') s += c;
  if (s.empty()) return 0;
  // A sign is allowed only first, and a lone sign is rejected.
  std::size_t k = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (k == s.size()) bad_field(field, first_col, width, "a whole number", where);
  for (std::size_t m = k; m < s.size(); ++m)
    if (!is_digit(s[m])) bad_field(field, first_col, width, "a whole number", where);
  // At most 18 significant digits are allowed, and every 18-digit number fits in long long, so
  // strtoll cannot overflow.
  if (significant_digits(s.substr(k)) > 18) bad_field(field, first_col, width, "a whole number", where);
  return std::strtoll(s.c_str(), nullptr, 10);
}

double read_real_field(std::string_view text, int first_col, int width, int decimals, const input_place& where) {
  const std::string field = columns_of(text, first_col, width);
  std::string s;
  for (char c : field)
    if (c != ' ') s += c;
  if (s.empty()) return 0.0;
  std::size_t k = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  int points = 0;
  int digits = 0;
  // Signs are allowed only at the start; an exponent letter is rejected like any other character.
  for (std::size_t m = k; m < s.size(); ++m) {
    if (s[m] == '.') {
      ++points;
    } else if (is_digit(s[m])) {
      ++digits;
    } else {
      bad_field(field, first_col, width, "a number", where);
    }
  }
  if (points > 1 || digits == 0) bad_field(field, first_col, width, "a number", where);
  // Without a point, "12345" with 2 decimals becomes "12345e-2", which is 123.45. When a point is
  // present, decimals is ignored.
  if (points == 0) s += "e-" + std::to_string(decimals);  // the last d digits are the decimals
  return std::strtod(s.c_str(), nullptr);
}

// Unlike the number fields, blanks are kept.
std::string read_text_field(std::string_view text, int first_col, int width) {
  return columns_of(text, first_col, width);
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The next free-form value: its characters up to a separator. A missing
// value ends the run.
std::string_view next_free_value(free_form_reader& r) {
  while (r.pos < r.text.size() && is_blank(r.text[r.pos])) ++r.pos;
  // Running out of text where a value is expected gives the end-of-file status, naming what was
  // being read.
  if (r.pos >= r.text.size()) {
    fail_io(io_failure::end_of_file, "a value is missing" + (r.what.empty() ? std::string() : " in " + std::string(r.what)),
            r.where);
  }
  // A comma where a value should start is an empty value, as in "1,,2" or a leading comma.
  if (r.text[r.pos] == ',') {
    fail_io(io_failure::list_syntax,
            "an empty value" + (r.what.empty() ? std::string() : " in " + std::string(r.what)), r.where);
  }
  const std::size_t begin = r.pos;
  while (r.pos < r.text.size() && !is_blank(r.text[r.pos]) && r.text[r.pos] != ',') ++r.pos;
  const std::string_view value = r.text.substr(begin, r.pos - begin);
  // The separator: blanks, and at most one comma with blanks around it.
  while (r.pos < r.text.size() && is_blank(r.text[r.pos])) ++r.pos;
  // At most one comma is consumed, so "1 , 2" is two values, while in "1,,2" the next read meets a
  // comma and fails.
  if (r.pos < r.text.size() && r.text[r.pos] == ',') ++r.pos;
  // The view points into r.text.
  return value;
}

[[noreturn]] void bad_free_value(const free_form_reader& r, std::string_view value, std::string_view kind) {
  std::string detail = "\"" + std::string(value) + "\" is not " + std::string(kind);
  if (!r.what.empty()) detail += " in " + std::string(r.what);
  fail_io(io_failure::list_syntax, detail, r.where);
}

}  // namespace

std::string read_free_text(free_form_reader& r, std::size_t width) {
  const std::string_view v = next_free_value(r);
  // A value ends at a blank or comma, so a text read this way cannot contain either. "abcdef" at
  // width 4 gives "abcd".
  return std::string(trim_right(v.substr(0, width)));
}

long long read_free_int(free_form_reader& r) {
  const std::string_view v = next_free_value(r);
  // next_free_value never returns an empty value, so v[0] exists.
  std::size_t k = (v[0] == '+' || v[0] == '-') ? 1 : 0;
  if (k == v.size()) bad_free_value(r, v, "a whole number");
  for (std::size_t m = k; m < v.size(); ++m)
    if (!is_digit(v[m])) bad_free_value(r, v, "a whole number");
  // More than 10 significant digits fail before strtoll; the range check then rejects ten-digit
  // values such as 2147483648.
  if (significant_digits(v.substr(k)) > 10) bad_free_value(r, v, "a whole number of the field's range");
  const long long n = std::strtoll(std::string(v).c_str(), nullptr, 10);
  if (n > 2147483647LL || n < -2147483648LL) bad_free_value(r, v, "a whole number of the field's range");
  return n;
}

double read_free_real(free_form_reader& r) {
  const std::string_view v = next_free_value(r);
  std::string s(v);
  std::size_t k = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  int digits = 0;
  int points = 0;
  // The mantissa needs at least one digit and at most one point, so ".5" and "5." are accepted.
  while (k < s.size() && (is_digit(s[k]) || s[k] == '.')) {
    if (s[k] == '.') ++points; else ++digits;
    ++k;
  }
  if (digits == 0 || points > 1) bad_free_value(r, v, "a number");
  if (k < s.size()) {
    // The exponent letter may be e, E, d or D and is rewritten to 'e' for strtod: "1.5D3" reads as
    // 1500.
    if (s[k] != 'e' && s[k] != 'E' && s[k] != 'd' && s[k] != 'D') bad_free_value(r, v, "a number");
    s[k] = 'e';
    ++k;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    // The exponent needs at least one digit after its optional sign.
    if (k == s.size()) bad_free_value(r, v, "a number");
    for (; k < s.size(); ++k)
      if (!is_digit(s[k])) bad_free_value(r, v, "a number");
  }
  const double x = std::strtod(s.c_str(), nullptr);
  // A value beyond the double range, such as "1e999", is rejected.
  if (!std::isfinite(x)) bad_free_value(r, v, "a finite number");
  return x;
}

}  // namespace tesk
