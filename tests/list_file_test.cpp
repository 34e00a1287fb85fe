// List files and the forming of the template and query lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_capture.hpp"
#include "comparison/list_file.hpp"
#include "comparison/run_lists.hpp"
#include "tesk_run.hpp"

namespace {

using tesk::run_list;

// One list-file line as the tests expect to read it back: the structure name and its pocket names
// in order, compared as a whole by the defaulted equality.
struct entry {
  std::string name;
  std::vector<std::string> pockets;
  bool operator==(const entry&) const = default;
};

// Lets gtest print entries when a comparison fails; the brackets and braces make empty names,
// trailing blanks and carriage returns visible.
std::ostream& operator<<(std::ostream& os, const entry& e) {
  os << "[" << e.name << "]";
  for (const std::string& p : e.pockets) os << " {" << p << "}";
  return os;
}

// The directory is made once per process and the counter gives every call its own file, so a path
// passed to a child process or named in an expected message is never overwritten by a later case.
std::string write_list(const std::string& text) {
  static const std::string dir = tesk_test::make_temp_dir();
  static int counter = 0;
  const std::string path = dir + "/list" + std::to_string(counter++) + ".lst";
  tesk_test::write_file(path, text);
  return path;
}

// The run_list arrays are used from index 1, and each pksel[k] also leaves slot 0 unused, so the
// pockets are taken from begin() + 1 for npksel[k] names; any stored names beyond that count are
// not compared.
std::vector<entry> entries_of(const run_list& list) {
  std::vector<entry> out;
  for (int k = 1; k <= list.count; ++k) {
    const auto& names = list.pksel[static_cast<std::size_t>(k)];
    out.push_back({list.name[static_cast<std::size_t>(k)],
                   std::vector<std::string>(names.begin() + 1, names.begin() + 1 + list.npksel[static_cast<std::size_t>(k)])});
  }
  return out;
}

struct list_case {
  const char* what;
  std::string text;
  std::vector<entry> entries;
};

// The limits traced: name40 has 40 characters and keeps its first 30; long_name has 600 and keeps
// 500; 1995 blanks plus "a.pdb" fill exactly 2000 characters, so " P1" starts at 2001, is cut, and
// the entry has no pocket.
TEST(ListFile, LinesBecomeEntries) {
  const std::string name40 = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  const std::string long_name(600, 'n');
  const list_case cases[] = {
      {"name only", "a.pdb\n", {{"a.pdb", {}}}},
      {"name with trailing blanks and TABs", "a.pdb   \t \n", {{"a.pdb", {}}}},
      {"name and pockets", "a.pdb P1,P2\n", {{"a.pdb", {"P1", "P2"}}}},
      {"leading blanks, TAB, third word ignored", "   a.pdb\tP1,P2  extra words\n", {{"a.pdb", {"P1", "P2"}}}},
      {"TABs and blanks between words", "a.pdb \t \tP1\n", {{"a.pdb", {"P1"}}}},
      {"blank line is an entry", "a.pdb\n\nb.pdb\n", {{"a.pdb", {}}, {"", {}}, {"b.pdb", {}}}},
      {"all-blank line is an entry", "a.pdb\n  \t \n", {{"a.pdb", {}}, {"", {}}}},
      {"last line without line end", "a.pdb\nb.pdb P1", {{"a.pdb", {}}, {"b.pdb", {"P1"}}}},
      {"CRLF line ends", "a.pdb\r\nb.pdb P1,P2\r\n\r\nc.pdb \r\nd.pdb P3\r",
       {{"a.pdb", {}}, {"b.pdb", {"P1", "P2"}}, {"", {}}, {"c.pdb", {}}, {"d.pdb", {"P3"}}}},
      {"a carriage return inside a line stays", "a\rb.pdb P\r1\r\n", {{"a\rb.pdb", {"P\r1"}}}},
      {"40-character pocket name keeps 30", "a.pdb " + name40 + ",X\n", {{"a.pdb", {name40.substr(0, 30), "X"}}}},
      {"same name on three lines", "a.pdb\na.pdb\na.pdb\n", {{"a.pdb", {}}, {"a.pdb", {}}, {"a.pdb", {}}}},
      {"name of more than 500 characters keeps 500", long_name + " P1\n", {{long_name.substr(0, 500), {"P1"}}}},
      {"line beyond 2000 characters is cut", std::string(1995, ' ') + "a.pdb" + " P1\n", {{"a.pdb", {}}}},
  };
  // Each case reads into a fresh list, so entries from earlier cases cannot leak into the
  // comparison.
  for (const list_case& c : cases) {
    run_list list;
    tesk::readlistfile(write_list(c.text), list);
    EXPECT_EQ(entries_of(list), c.entries) << c.what;
  }
}

// 120 names, 20 more than 100: every one must come back, in order.
TEST(ListFile, PocketFieldWithMoreThan100NamesIsReadWhole) {
  std::string field;
  std::vector<std::string> expected;
  for (int k = 1; k <= 120; ++k) {
    field += (k > 1 ? "," : "") + ("P" + std::to_string(k));
    expected.push_back("P" + std::to_string(k));
  }
  run_list list;
  tesk::readlistfile(write_list("a.pdb " + field + "\n"), list);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(entries_of(list)[0].pockets, expected);
}

// 10005 lines; the last name at index 10005 shows that the final line is stored at its own line
// number.
TEST(ListFile, MoreThan10000LinesAreAllRead) {
  std::string text;
  for (int k = 1; k <= 10005; ++k) text += "s" + std::to_string(k) + ".pdb\n";
  run_list list;
  tesk::readlistfile(write_list(text), list);
  ASSERT_EQ(list.count, 10005);
  EXPECT_EQ(list.name[10005], "s10005.pdb");
}

// The second file has one line, so count and names must both come from it alone, with nothing left
// over from the three-line first read.
TEST(ListFile, SecondReadReplacesTheList) {
  run_list list;
  tesk::readlistfile(write_list("a.pdb P1\nb.pdb\nc.pdb\n"), list);
  tesk::readlistfile(write_list("d.pdb\n"), list);
  EXPECT_EQ(entries_of(list), std::vector<entry>({{"d.pdb", {}}}));
}

TEST(ListFile, EmptyFileGivesNoEntry) {
  run_list list;
  tesk::readlistfile(write_list(""), list);
  EXPECT_EQ(list.count, 0);
}

struct failing_list_case {
  const char* what;
  std::string text;
  int status;
  const char* diagnostic;  // part of the standard-error text
};

// A line that cannot be taken ends the run, naming the list file and the line:
// an empty pocket name (the missing-value read error), or a NUL byte in a
// name, which would otherwise be cut there and name another file.
TEST(ListFile, BadLinesEndTheRunNamingFileAndLine) {
  using namespace std::string_literals;
  const failing_list_case cases[] = {
      {"blank after a comma", "a.pdb\nb.pdb P1, P2\n", 24, "end-of-file during read"},
      {"two commas", "a.pdb\nb.pdb P1,,P2\n", 24, "end-of-file during read"},
      {"trailing comma", "a.pdb\nb.pdb P1,\n", 24, "end-of-file during read"},
      {"leading comma", "a.pdb\nb.pdb ,P1\n", 24, "end-of-file during read"},
      {"NUL in the structure name", "a.pdb\nb.pdb\0.old P1\n"s, 64, "the structure name holds a NUL byte"},
      {"NUL leading the structure name", "a.pdb\n\0b.pdb\n"s, 64, "the structure name holds a NUL byte"},
      {"NUL in the pocket field", "a.pdb\nb.pdb P1,P\0 2\n"s, 64, "the pocket field holds a NUL byte"},
  };
  for (const failing_list_case& c : cases) {
    const std::string path = write_list(c.text);
    // The read ends the process on these lines, so it runs in a child whose exit status and two
    // output streams are captured.
    const tesk_test::run_result r = tesk_test::run_in_child([&] {
      run_list list;
      tesk::readlistfile(path, list);
    });
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_NE(r.err.find(c.diagnostic), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("file '" + path + "', line 2: "), std::string::npos) << c.what << ": " << r.err;
  }
}

// Beyond the second word nothing is read, a NUL byte neither.
TEST(ListFile, NulByteAfterThePocketFieldIsIgnored) {
  using namespace std::string_literals;
  run_list list;
  // The NUL sits inside the third word, past the pocket field, so the line reads as a plain name
  // with one pocket.
  tesk::readlistfile(write_list("a.pdb P1 third\0word\n"s), list);
  EXPECT_EQ(entries_of(list), std::vector<entry>({{"a.pdb", {"P1"}}}));
}

// A file that does not exist ends the run with status 29 and writes nothing to standard output.
TEST(ListFile, MissingFileEndsTheRun) {
  const tesk_test::run_result r = tesk_test::run_in_child([] {
    run_list list;
    tesk::readlistfile(tesk_test::make_temp_dir() + "/no_such.lst", list);
  });
  EXPECT_EQ(r.status, 29);
  EXPECT_EQ(r.out, "");
}

struct forming_case {
  const char* what;
  int lt_given, lq_given;
  std::vector<std::string> positional;
  std::vector<std::string> templ, query;  // expected names
};

// Each case sets which list options were given and the positional names; a list that was not given
// is formed from the positional names, and a list that was given is kept as read.
TEST(RunLists, FormedFromListFilesAndPositionalNames) {
  const forming_case cases[] = {
      {"no list file", 0, 0, {"t.pdb", "q.pdb"}, {"t.pdb"}, {"q.pdb"}},
      {"-lt, queries are the positional names", 1, 0, {"a", "b"}, {"L1", "L2"}, {"a", "b"}},
      {"-lt with one positional name", 1, 0, {"a"}, {"L1", "L2"}, {"a"}},
      {"-lt alone", 1, 0, {}, {"L1", "L2"}, {}},
      {"-lq, templates are the positional names", 0, 1, {"a", "b"}, {"a", "b"}, {"M1"}},
      {"-lq alone", 0, 1, {}, {}, {"M1"}},
      {"both lists, positional names unused", 1, 1, {"a"}, {"L1", "L2"}, {"M1"}},
  };
  for (const forming_case& c : cases) {
    tesk::option_rec opt;
    opt.lt_given = c.lt_given;
    opt.lq_given = c.lq_given;
    tesk::positional_args pos;
    for (const std::string& n : c.positional) {
      pos.npos += 1;
      pos.pdb.push_back(n);
    }
    run_list templ, query;
    // Stands in for a template list file: L1 carries one pocket so the test can check that
    // list-file pockets survive the forming.
    if (c.lt_given) {
      tesk::add_run_list_entry(templ, "L1");
      tesk::add_run_list_entry(templ, "L2");
      templ.npksel[1] = 1;
      templ.pksel[1].push_back("P1");
    }
    if (c.lq_given) tesk::add_run_list_entry(query, "M1");
    tesk::form_run_lists(opt, pos, templ, query);
    // Names are stored from index 1, so slot 0 is skipped before comparing.
    EXPECT_EQ(std::vector<std::string>(templ.name.begin() + 1, templ.name.end()), c.templ) << c.what;
    EXPECT_EQ(std::vector<std::string>(query.name.begin() + 1, query.name.end()), c.query) << c.what;
    EXPECT_EQ(templ.count, static_cast<int>(c.templ.size())) << c.what;
    EXPECT_EQ(query.count, static_cast<int>(c.query.size())) << c.what;
    // Names from the command line carry no pocket names; list-file names keep theirs.
    for (int k = 1; k <= templ.count; ++k) EXPECT_EQ(templ.npksel[k], c.lt_given && k == 1 ? 1 : 0) << c.what;
    // Query names never carry pockets here: the list-file query M1 is added with none, and
    // positional names get none.
    for (int k = 1; k <= query.count; ++k) EXPECT_EQ(query.npksel[k], 0) << c.what;
  }
}

}  // namespace
