// Files saved with Windows line ends (CRLF) read exactly as the same files
// with LF line ends: structure files, block files and list files.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "child_capture.hpp"
#include "comparison/list_file.hpp"
#include "comparison_fixture.hpp"
#include "pdb_fixture.hpp"
#include "tesk_run.hpp"

namespace {

using namespace pdb_fixture;
using tesk::structure_rec;

// The same text with every line end "\r\n" (also the last line, when the
// text ends without one, gets a carriage return before the end of the file).
std::string with_crlf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  if (!text.empty() && text.back() != '\n') out += '\r';
  return out;
}

// Everything a loaded record holds, one field a line, numbers to full precision.
std::string describe(const structure_rec& rec) {
  std::ostringstream os;
  os.precision(17);
  os << "name [" << rec.name << "] nres " << rec.nres << " npkt " << rec.npkt << "\n";
  for (int i = 1; i <= rec.nres; ++i) {
    os << i << " [" << rec.resname[i] << "] " << rec.resletter[i] << " [" << rec.icode[i] << "] [" << rec.chain[i]
       << "] " << rec.resnum[i] << " " << rec.secstr[i] << " " << rec.restype[i];
    for (const tesk::vec3* v : {&rec.ca[i], &rec.cb[i], &rec.cbdir[i]}) os << " " << (*v)[0] << " " << (*v)[1] << " " << (*v)[2];
    os << "\n";
  }
  for (int p = 1; p <= rec.npkt; ++p) {
    os << "pocket [" << rec.pkname[p] << "] " << rec.pkvol[p] << " " << rec.pklen[p] << ":";
    for (int m = 1; m <= rec.pklen[p]; ++m) os << " " << rec.pkres[p][m];
    os << "\n";
  }
  return os.str();
}

// Atom lines that end right after the z coordinate (column 54): with a
// carriage return kept in the line, the occupancy field would hold it.
std::string short_atom_lines(double shift) {
  std::string text;
  for (int r = 1; r <= 9; ++r) {
    for (const std::string& line : {ca("ALA", 'A', r, {shift + 3.8 * r, 0.3 * r, 0}), cb("ALA", 'A', r, {shift + 3.8 * r, 1.5, 0.2 * r})}) {
      text += line.substr(0, 54) + "\n";
    }
  }
  return text;
}

std::string structure_text(double shift) {
  return "HEADER    short lines\n" + short_atom_lines(shift) + "TER\nPKT 1 150 site_A1\n" +
         ca("ALA", 'A', 2, {}).substr(0, 54) + "\n" + ca("ALA", 'A', 3, {}) + "PKT 2 75 second\n" + ca("ALA", 'A', 9, {}) +
         "END";
}

// One reader, the text it reads, and what it makes of it as text.
struct reader_case {
  const char* what;
  std::string text;
  std::function<std::string(const std::string& path)> read;
};

TEST(CrlfInput, EveryReaderReadsCrlfFilesAsLfFiles) {
  const reader_case cases[] = {
      {"structure file", structure_text(0.0),
       [](const std::string& path) {
         structure_rec rec;
         tesk::readpdbfilenew(path, rec);
         rec.name.clear();  // the file names differ
         return describe(rec);
       }},
      {"block file", "PDBSTA first\n" + structure_text(0.0) + "\nPDBEND\nPDBSTA   second entry\n" + structure_text(5.0) +
                         "\nPDBEND",
       [](const std::string& path) {
         std::vector<structure_rec> table;
         int count = 0;
         tesk::readpdbblock(path, count, table);
         std::string out = "count " + std::to_string(count) + "\n";
         for (int k = 1; k <= count; ++k) out += describe(table[static_cast<std::size_t>(k)]);
         return out;
       }},
      {"list file", "a.pdb\n\n  b.pdb\tP1,P2 third\nc.pdb NAD_A352\nlast.pdb",
       [](const std::string& path) {
         tesk::run_list list;
         tesk::readlistfile(path, list);
         std::string out = "count " + std::to_string(list.count) + "\n";
         for (int k = 1; k <= list.count; ++k) {
           out += "[" + list.name[static_cast<std::size_t>(k)] + "]";
           for (int m = 1; m <= list.npksel[static_cast<std::size_t>(k)]; ++m) {
             out += " [" + list.pksel[static_cast<std::size_t>(k)][static_cast<std::size_t>(m)] + "]";
           }
           out += "\n";
         }
         return out;
       }},
  };
  scratch_dir dir;
  for (const reader_case& c : cases) {
    // Each read runs in a child: a reader that fails ends only the child.
    const auto read_in_child = [&](const std::string& path) {
      return tesk_test::run_in_child([&] { std::fputs(c.read(path).c_str(), stdout); });
    };
    const tesk_test::run_result lf = read_in_child(dir.file("lf.txt", c.text));
    const tesk_test::run_result crlf = read_in_child(dir.file("crlf.txt", with_crlf(c.text)));
    EXPECT_EQ(lf.status, 0) << c.what << "\n" << lf.err;
    EXPECT_EQ(crlf.status, 0) << c.what << "\n" << crlf.err;
    EXPECT_EQ(crlf.out, lf.out) << c.what;
    EXPECT_EQ(lf.out.find('\r'), std::string::npos) << c.what;
  }
}

// The real structures with CRLF line ends, under the same names in a
// directory of their own.
class CrlfRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new scratch_dir;
    std::filesystem::create_directories(dir_->path + "/structures");
    for (const char* name : {"1a5z.pdb", "1ldn.pdb"}) {
      const std::string text = tesk_test::read_file(std::string(TESK_TEST_DATA) + "/structures/" + name);
      ASSERT_FALSE(text.empty()) << name;
      dir_->file(std::string("structures/") + name, with_crlf(text));
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static scratch_dir* dir_;
};

scratch_dir* CrlfRuns::dir_ = nullptr;

TEST_F(CrlfRuns, WholeRunGivesTheLfReport) {
  const tesk_test::run_result r = tesk_test::run_tesk({"structures/1a5z.pdb", "structures/1ldn.pdb"}, dir_->path);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(comparison_fixture::mask_time(r.out),
            tesk_test::read_file(std::string(TESK_TEST_DATA) + "/golden/run_default_1a5z_1ldn.txt"));
}

// Pockets named on the command line and in a CRLF list file are found in the
// CRLF structure files: the same output as with the LF files and an LF list.
TEST_F(CrlfRuns, PocketNamesAndListFilesFindTheirPockets) {
  const std::string list = "structures/1a5z.pdb NAD_A352,FBP_A353\n";
  tesk_test::write_file(dir_->path + "/pockets.lst", with_crlf(list));
  const std::string lf_dir = tesk_test::make_temp_dir();
  tesk_test::write_file(lf_dir + "/pockets.lst", list);
  std::filesystem::create_directory_symlink(std::string(TESK_TEST_DATA) + "/structures", lf_dir + "/structures");

  const std::vector<std::vector<std::string>> runs = {
      {"-pt", "NAD_A352", "-pq", "NAD_A352", "structures/1a5z.pdb", "structures/1ldn.pdb"},
      {"-v", "0", "-lt", "pockets.lst", "structures/1ldn.pdb"},
  };
  for (const std::vector<std::string>& args : runs) {
    const tesk_test::run_result crlf = tesk_test::run_tesk(args, dir_->path);
    const tesk_test::run_result lf = tesk_test::run_tesk(args, lf_dir);
    EXPECT_EQ(crlf.status, 0) << args[1] << "\n" << crlf.err;
    EXPECT_EQ(lf.status, 0) << args[1] << "\n" << lf.err;
    EXPECT_EQ(crlf.err, "");
    EXPECT_NE(crlf.out.find("Pocket:NAD_A352\n"), std::string::npos) << args[1];
    EXPECT_EQ(comparison_fixture::mask_time(crlf.out), comparison_fixture::mask_time(lf.out)) << args[1];
  }
  std::filesystem::remove_all(lf_dir);
}

}  // namespace
