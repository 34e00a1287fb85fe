/*
 * Checks the text layout helpers case by case: fixed layouts given as parenthesised field lists,
 * free layout in blank-led lines of at most 80 columns, writing into 20-character texts, reading
 * fixed columns and separated values, and reading files as lines of a set width. Most tests build
 * a table of got/want pairs, computing each output as the table is built, and compare them in one
 * loop. Failures that end the run are checked as death tests by exit status and a pattern in
 * standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "shared/text_layout.hpp"

using namespace tesk;

namespace {


// Spells out padding in expected texts; for example, n(8) + "5000" is the 12-column default
// integer field.
std::string n(int k, char c = ' ') { return std::string(static_cast<std::size_t>(k), c); }

// F6.3 of 0.0625 lies exactly halfway and rounds to the even digit 2, and 0.1875 likewise rounds
// to 8. F4.3 of 0.5 needs all four columns for .500, so the leading zero goes. E12.4E3 writes a
// 0.dddd mantissa and a three-digit exponent, so 123456 = 0.123456E+6 gives 0.1235E+006, and
// 0.99996 rounds to 1.0000, which is rewritten as 0.1000E+001.
TEST(FixedLayout, NumberFields) {
  struct row {
    std::string got;
    std::string want;
  } rows[] = {
      {format_fixed("(F6.3)", {0.0625}), " 0.062\n"},  // exact halfway: even digit
      {format_fixed("(F6.3)", {0.1875}), " 0.188\n"},
      {format_fixed("(F6.3)", {0.5}), " 0.500\n"},
      {format_fixed("(F8.5)", {1.0}), " 1.00000\n"},
      {format_fixed("(F6.2)", {1.23}), "  1.23\n"},
      {format_fixed("(F7.3)", {8.154971}), "  8.155\n"},
      {format_fixed("(F6.3)", {-0.5}), "-0.500\n"},
      {format_fixed("(F4.3)", {0.5}), ".500\n"},          // no room for the zero
      {format_fixed("(F6.3)", {-0.0001}), " 0.000\n"},    // no minus sign on a zero
      {format_fixed("(F6.3)", {-0.0}), " 0.000\n"},
      {format_fixed("(F18.10)", {-12.5}), "    -12.5000000000\n"},
      {format_fixed("(F12.5)", {0.0123}), "     0.01230\n"},
      {format_fixed("(I)", {5000}), n(8) + "5000\n"},
      {format_fixed("(I3)", {-1}), " -1\n"},
      {format_fixed("(I1)", {0}), "0\n"},
      {format_fixed("(I5)", {-42}), "  -42\n"},
      {format_fixed("(E12.4E3)", {0.5}), " 0.5000E+000\n"},
      {format_fixed("(E12.4E3)", {0.0001234}), " 0.1234E-003\n"},
      {format_fixed("(E12.4E3)", {-0.5}), "-0.5000E+000\n"},
      {format_fixed("(E12.4E3)", {0.0}), " 0.0000E+000\n"},
      {format_fixed("(E12.4E3)", {2.8726e-4}), " 0.2873E-003\n"},
      {format_fixed("(E12.4E3)", {1.0010e-17}), " 0.1001E-016\n"},
      {format_fixed("(E12.4E3)", {123456.0}), " 0.1235E+006\n"},
      {format_fixed("(E12.4E3)", {0.99996}), " 0.1000E+001\n"},  // rounding carries into the exponent
  };
  for (const row& r : rows) EXPECT_EQ(r.got, r.want);
}

// A value too wide for its field fills it with one asterisk per column (six for F6.2, eight for
// NaN in F8.5). An output conversion error is reported on standard error, and the run does not
// end.
TEST(FixedLayout, TooWideNumbersGiveAsterisksAndAWarning) {
  struct row {
    const char* layout;
    double value;
    bool integer;
    std::string want;
  } rows[] = {
      {"(F6.2,A)", 123456.0, false, "******|\n"},
      {"(I3,A)", 1000, true, "***|\n"},
      {"(I4,A)", -1000, true, "****|\n"},
      {"(F8.5,A)", std::numeric_limits<double>::quiet_NaN(), false, "********|\n"},
  };
  for (const row& r : rows) {
    // Capture starts before each call, so err holds only the warning of this row.
    testing::internal::CaptureStderr();
    const std::string got = r.integer ? format_fixed(r.layout, {static_cast<int>(r.value), "|"})
                                      : format_fixed(r.layout, {r.value, "|"});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(got, r.want) << r.layout;  // the rest of the line is still written
    EXPECT_NE(err.find("output conversion error"), std::string::npos) << r.layout;
  }
}

// A30 right-aligns a shorter text after blanks and keeps only the leftmost 30 characters of a
// longer one. A bare A takes the text's own length, / ends the current line (so a trailing / adds
// an empty line), nX writes n blanks, and counts such as 3A or 2(...) repeat fields.
TEST(FixedLayout, TextFieldsLiteralsAndLineStructure) {
  const std::string ten = "abcdefghij";
  const std::string forty = "0123456789012345678901234567890123456789";
  struct row {
    std::string got;
    std::string want;
  } rows[] = {
      {format_fixed("(A30)", {ten}), n(20) + ten + "\n"},
      {format_fixed("(A30)", {forty}), forty.substr(0, 30) + "\n"},
      {format_fixed("(A)", {"x  "}), "x  \n"},  // trailing blanks kept
      {format_fixed("(A,/)", {"t"}), "t\n\n"},
      {format_fixed("(/,A)", {"t"}), "\nt\n"},
      {format_fixed("(A,/,A)", {"a", "b"}), "a\nb\n"},
      {format_fixed("(3A,/)", {"x", "y", "z"}), "xyz\n\n"},
      {format_fixed("('(\":\" denotes < 5.0 ','Angstrom)')"), "(\":\" denotes < 5.0 Angstrom)\n"},
      {format_fixed("(A,I7,A)", {"Minimal volume of pocket: ", 100, " grid pts"}),
       "Minimal volume of pocket:     100 grid pts\n"},
      {format_fixed("(A2,'-score =',F8.5)", {"TM", 0.54321}), "TM-score = 0.54321\n"},
      // Values used up: literals still print up to the next value field.
      {format_fixed("(A,'-x-',I3,'-y-')", {"a"}), "a-x-\n"},
      {format_fixed("('Structure ',I1,': ',A30,'  Length =',I4,' AAs,',' Full')", {1, pad_right("1abc_site.pdb", 30), 30}),
       "Structure 1: 1abc_site.pdb" + n(17) + "  Length =  30 AAs, Full\n"},
      {format_fixed("(I5,2X,2(A3,1X,I4,A1,2X,A3,2X),F6.3,F11.3,A4)",
                    {1, "A", 12, " ", "G", "B", 15, " ", "G", 0.523, 1.0, "  *"}),
       "    1    A   12     G    B   15     G   0.523      1.000   *\n"},
      {format_fixed("(I2,F18.10,F15.10,F15.10,F15.10)", {1, 0.5, 1.0, 0.0, -0.25}),
       " 1      0.5000000000   1.0000000000   0.0000000000  -0.2500000000\n"},
      {format_fixed("(2X,A)", {"x"}), "  x\n"},
  };
  for (const row& r : rows) EXPECT_EQ(r.got, r.want);
}

// Each line starts with one blank and fills at most 80 columns, so a long text is cut into pieces
// of 79, and t500 ends with a piece from offset 474. Numbers take 12 right-aligned columns. The
// 70-character text leaves only 9 of the 12 columns a number needs, while texts of 40 + 39 fill
// exactly 80.
TEST(FreeLayout, LeadingBlankNumbersAndWrapping) {
  const std::string t20(20, 't');
  std::string t500;
  // Cycling through the alphabet makes each 79-character piece differ, so a split in the wrong
  // place shows.
  for (int k = 0; k < 500; ++k) t500 += static_cast<char>('a' + k % 26);
  const std::string t42(42, 'w');
  struct row {
    std::string got;
    std::string want;
  } rows[] = {
      {format_free(), "\n"},
      {format_free({"The number of values to be sorted is not positive."}),
       " The number of values to be sorted is not positive.\n"},
      {format_free({t42, 5000}), " " + t42 + n(8) + "5000\n"},
      {format_free({"Error: exceed the maximum of structures allowed ", 10000}),
       " Error: exceed the maximum of structures allowed " + n(7) + "10000\n"},
      {format_free({t20, t500}), " " + t20 + "\n " + t500.substr(0, 79) + "\n " + t500.substr(79, 79) + "\n " +
                                     t500.substr(158, 79) + "\n " + t500.substr(237, 79) + "\n " +
                                     t500.substr(316, 79) + "\n " + t500.substr(395, 79) + "\n " +
                                     t500.substr(474) + "\n"},
      // A number that does not fit the rest of the line starts the next one.
      {format_free({std::string(70, 'x'), 7}), " " + std::string(70, 'x') + "\n " + n(11) + "7\n"},
      // A text that fits exactly stays on the line; one character more moves it.
      {format_free({std::string(40, 'x'), std::string(39, 'y')}),
       " " + std::string(40, 'x') + std::string(39, 'y') + "\n"},
      {format_free({std::string(40, 'x'), std::string(40, 'y')}),
       " " + std::string(40, 'x') + "\n " + std::string(40, 'y') + "\n"},
      // A long text's last piece is followed on its own line by the next value.
      {format_free({std::string(100, 'z'), "end"}), " " + std::string(79, 'z') + "\n " + std::string(21, 'z') + "end\n"},
  };
  for (const row& r : rows) EXPECT_EQ(r.got, r.want);
}

TEST(FreeLayout, WholeTextsFromMessagesWithLongFields) {
  // A 500-character field after a short message text: 1 + 7 lines.
  const std::string out = format_free({"Error: no structure defined in file: ", pad_right("list.txt", 500)});
  // The message line is a blank, the 37-character message and a newline, 39 characters in all. The
  // field, 500 = 6 x 79 + 26, takes seven more lines.
  int lines = 0;
  for (char c : out) lines += c == '\n';
  EXPECT_EQ(lines, 8);
  EXPECT_EQ(out.substr(0, 39), " Error: no structure defined in file: \n");
  // The field starts its own line with its padding blanks kept.
  EXPECT_EQ(out.substr(39, 10), " list.txt ");
}

TEST(TextValues, WritingIntoTwentyCharacters) {
  EXPECT_EQ(format_into_text("(I)", {27}), n(10) + "27" + n(8));
  EXPECT_EQ(format_into_text("(F12.5)", {0.0123}), "     0.01230" + n(8));
  EXPECT_EQ(pad_right("abc", 5), "abc  ");
  EXPECT_EQ(pad_right("abcdef", 3), "abc");
  EXPECT_EQ(trim_right("ab  "), "ab");
  EXPECT_EQ(trim("  ab  "), "ab");
  EXPECT_EQ(trim("    "), "");
}

// Fields are read from a 1-based start column over width columns, and blanks anywhere are skipped:
// 1 2. 5 reads 12.5, and an all-blank field reads 0. Without a written point the decimals count is
// implied, so 1250 with 3 gives 1.250, but a written point overrides it.
TEST(FixedColumnReading, FieldsIgnoreBlanksAndImplyDecimals) {
  const input_place here{"test", 1};
  struct row {
    std::string text;
    int width;
    int decimals;
    double want;
  } rows[] = {
      {"  12.5  ", 8, 3, 12.5},    {"    1250", 8, 3, 1.25},   {"        ", 8, 3, 0.0},
      {" 1234567", 8, 3, 1234.567}, {"   12345", 8, 3, 12.345}, {" -11.200", 8, 3, -11.2},
      {"1 2. 5  ", 8, 3, 12.5},    {"  1.00", 6, 2, 1.0},
  };
  for (const row& r : rows) EXPECT_DOUBLE_EQ(read_real_field(r.text, 1, r.width, r.decimals, here), r.want) << r.text;
  EXPECT_EQ(read_int_field("  -7", 1, 4, here), -7);
  EXPECT_EQ(read_int_field("    ", 1, 4, here), 0);
  EXPECT_EQ(read_int_field("ATOM    123", 7, 5, here), 123);
  // Columns past the end of the text count as blanks, so the field reads 0.
  EXPECT_EQ(read_int_field("ab", 5, 4, here), 0);  // columns beyond the text are blanks
  // The text field starts at column 2 and is filled with blanks to width 4.
  EXPECT_EQ(read_text_field("abc", 2, 4), "bc  ");
}

// A stray letter, a second decimal point or a sign without digits ends the process with status 64.
// The message names the file, the line and the columns read.
TEST(FixedColumnReading, BadCharactersEndTheRunWithInputConversionStatus) {
  const input_place here{"a.pdb", 12};
  EXPECT_EXIT(read_int_field("   A", 1, 4, here), testing::ExitedWithCode(64), "input conversion error.*a.pdb.*line 12");
  EXPECT_EXIT(read_real_field(" 12.3x5 ", 1, 8, 3, here), testing::ExitedWithCode(64), "columns 1-8");
  EXPECT_EXIT(read_real_field(" 1.2.3  ", 1, 8, 3, here), testing::ExitedWithCode(64), "");
  EXPECT_EXIT(read_int_field("  -   ", 1, 6, here), testing::ExitedWithCode(64), "");
}

// Values are separated by blanks, tabs or a comma. A text value stops at the next separator and
// keeps at most the given number of characters. Reals accept a sign, an exponent and a trailing
// point.
TEST(FreeFormReading, ValuesSeparatedByBlanksOrOneComma) {
  free_form_reader r = free_form("word,1 2");
  EXPECT_EQ(read_free_text(r, 30), "word");
  EXPECT_EQ(read_free_int(r), 1);
  EXPECT_EQ(read_free_int(r), 2);

  free_form_reader p = free_form("PKT    3   250   pocket7 extra");
  EXPECT_EQ(read_free_text(p, 6), "PKT");
  EXPECT_EQ(read_free_int(p), 3);
  EXPECT_EQ(read_free_int(p), 250);
  EXPECT_EQ(read_free_text(p, 30), "pocket7");

  free_form_reader w = free_form("abcdefghijklmnopqrstuvwxyz0123456789 , -5.5e1\t+2");
  EXPECT_EQ(read_free_text(w, 30), "abcdefghijklmnopqrstuvwxyz0123");  // leftmost characters kept
  EXPECT_DOUBLE_EQ(read_free_real(w), -55.0);
  EXPECT_DOUBLE_EQ(read_free_real(w), 2.0);

  free_form_reader d = free_form("150.9 -5 7.");
  EXPECT_DOUBLE_EQ(read_free_real(d), 150.9);
  EXPECT_DOUBLE_EQ(read_free_real(d), -5.0);
  EXPECT_DOUBLE_EQ(read_free_real(d), 7.0);
}

// Leading zeros do not count against the size of a whole number: any number
// whose value fits is read, however many zeros it is written with.
TEST(FreeFormReading, WholeNumbersWithLeadingZeros) {
  const struct {
    const char* text;
    long long want;
  } rows[] = {
      {"00000000001", 1},
      {"+000000000000000000000000000042", 42},
      {"-0000000000002147483648", -2147483648LL},
      {"000000000002147483647", 2147483647},
      {"0000000000000", 0},
      {"-00000000000000", 0},
  };
  for (const auto& row : rows) {
    free_form_reader r = free_form(row.text);
    EXPECT_EQ(read_free_int(r), row.want) << row.text;
  }
  const input_place here{"a.pdb", 3};
  // Fixed columns get the same treatment; an 18-digit value is read whole from the 42-column
  // field.
  EXPECT_EQ(read_int_field("000000000000000000000000007", 1, 27, here), 7);
  EXPECT_EQ(read_int_field("-00000000000000000000000123456789012345678", 1, 42, here), -123456789012345678LL);
  // A value beyond the field's range stays refused, zeros or not.
  EXPECT_EXIT(
      {
        free_form_reader r = free_form("0002147483648");
        read_free_int(r);
      },
      testing::ExitedWithCode(59), "whole number of the field's range");
  // The fixed-column reader refuses these nineteen significant digits with its own status, 64.
  EXPECT_EXIT(read_int_field("00001234567890123456789", 1, 23, here), testing::ExitedWithCode(64), "columns 1-23");
}

// Reading past the last value, or from a blank line, exits with status 24. Text that is not a
// valid value of the requested kind exits with 59: a letter first, a fraction for a whole number,
// an exponent letter without digits, or 99999999999, beyond the whole-number range.
TEST(FreeFormReading, MissingAndMalformedValuesEndTheRun) {
  EXPECT_EXIT(
      {
        free_form_reader r = free_form("word 1");
        read_free_text(r, 30);
        read_free_int(r);
        read_free_int(r);
      },
      testing::ExitedWithCode(24), "end-of-file during read");
  EXPECT_EXIT(
      {
        free_form_reader r = free_form("   ");
        read_free_int(r);
      },
      testing::ExitedWithCode(24), "");
  EXPECT_EXIT(
      {
        free_form_reader r = free_form("x2");
        read_free_int(r);
      },
      testing::ExitedWithCode(59), "list-directed I/O syntax error");
  EXPECT_EXIT(
      {
        free_form_reader r = free_form("2.5");
        read_free_int(r);
      },
      testing::ExitedWithCode(59), "");
  EXPECT_EXIT(
      {
        free_form_reader r = free_form("1e");
        read_free_real(r);
      },
      testing::ExitedWithCode(59), "");
  EXPECT_EXIT(
      {
        free_form_reader r = free_form("99999999999");
        read_free_int(r);
      },
      testing::ExitedWithCode(59), "");
}

// Windows line ends: one carriage return right before a line end, or before
// the end of the file, belongs to the line end; any other stays in the line.
TEST(LineFiles, CarriageReturnBeforeTheLineEndIsPartOfIt) {
  // Each case is written byte for byte, read back with width 10 and compared after trailing blanks
  // are dropped. Cutting to the width does not disturb finding the line end, so characters past
  // column 10 never spill into the next line.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;  // as read with width 10, trailing blanks dropped
  } cases[] = {
      {"CRLF lines", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"CR before the end of the file", "ab\r\ncd\r", {"ab", "cd"}},
      {"LF and CRLF mixed", "ab\ncd\r\nef", {"ab", "cd", "ef"}},
      {"CR inside a line stays", "a\rb\r\n", {"a\rb"}},
      {"only the last of two CRs goes", "ab\r\r\n", {"ab\r"}},
      {"empty CRLF line", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"a lone CR at the end is an empty line", "ab\n\r", {"ab", ""}},
      {"CR beyond the width", "0123456789AB\r\n0123456789\r\n", {"0123456789", "0123456789"}},
      {"CR in the last column kept", "012345678\r9\r\n", {"012345678\r"}},
  };
  const std::string path = testing::TempDir() + "/crlf_lines.txt";
  for (const auto& c : cases) {
    {
      // Binary mode keeps every CR and LF byte as written.
      std::FILE* f = std::fopen(path.c_str(), "wb");
      std::fwrite(c.text.data(), 1, c.text.size(), f);
      std::fclose(f);
    }
    line_file lf;
    open_line_file(lf, path, 10);
    std::vector<std::string> got;
    std::string line;
    while (read_line(lf, line)) {
      // Each line comes back padded or cut to exactly the width.
      EXPECT_EQ(line.size(), 10u) << c.what;
      got.emplace_back(trim_right(line));
    }
    EXPECT_EQ(got, c.lines) << c.what;
    EXPECT_EQ(lf.line_no, static_cast<long>(c.lines.size())) << c.what;
  }
}

// Short lines are padded with blanks, long ones are cut, and an empty line reads as all blanks. A
// last line without a newline is still read, and read_line then returns false. Opening a missing
// file or a blank name exits with status 29.
TEST(LineFiles, FixedWidthLinesAndOpenFailures) {
  const std::string path = testing::TempDir() + "/lines.txt";
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("short\n", f);
    std::fputs(std::string(120, 'x').c_str(), f);
    std::fputs("\n\nlast without newline", f);
    std::fclose(f);
  }
  line_file lf;
  open_line_file(lf, path, 100);
  std::string line;
  ASSERT_TRUE(read_line(lf, line));
  EXPECT_EQ(line, pad_right("short", 100));
  ASSERT_TRUE(read_line(lf, line));
  EXPECT_EQ(line, std::string(100, 'x'));
  ASSERT_TRUE(read_line(lf, line));
  EXPECT_EQ(line, std::string(100, ' '));
  ASSERT_TRUE(read_line(lf, line));
  EXPECT_EQ(line, pad_right("last without newline", 100));
  EXPECT_FALSE(read_line(lf, line));
  EXPECT_EQ(lf.line_no, 4);
  close_line_file(lf);

  EXPECT_EXIT(
      {
        line_file g;
        open_line_file(g, "/nonexistent/dir/x.pdb", 100);
      },
      testing::ExitedWithCode(29), "file not found.*x.pdb");
  EXPECT_EXIT(
      {
        line_file g;
        open_line_file(g, "   ", 100);
      },
      testing::ExitedWithCode(29), "file not found");
}

}  // namespace
