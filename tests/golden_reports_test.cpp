#include <gtest/gtest.h>

#include <string>

#include "comparison_fixture.hpp"
#include "tesk_run.hpp"

namespace {

const std::string golden_dir = std::string(TESK_TEST_DATA) + "/golden/";

// The report that follows a frame line, up to the empty line after its
// running time, with the time masked.
std::string report_after(const std::string& out, const std::string& frame) {
  const std::size_t at = out.find(frame + "\n");
  if (at == std::string::npos) return "<no " + frame + ">";
  const std::size_t begin = at + frame.size() + 1;
  const std::size_t time = out.find("Running time: ", begin);
  if (time == std::string::npos) return "<no running time>";
  const std::size_t end = out.find("\n\n", time);
  return comparison_fixture::mask_time(out.substr(begin, end + 2 - begin));
}

}  // namespace

// Two lactate dehydrogenases and their NAD pockets: the whole-structure
// alignment (sequence order, TM-score, concise alignment) and the pocket
// alignment (order-free, PS-score, seeded with the cut of the whole-structure
// alignment, match list). Every number of both reports was recomputed once,
// independently, from the PDB files and the printed rotation before the files
// were frozen; only the running time is masked.
TEST(GoldenReports, DehydrogenasesAndTheirNadPockets) {
  const tesk_test::run_result r =
      tesk_test::run_tesk({"-pt", "NAD_A352", "-pq", "NAD_A352", "structures/1a5z.pdb", "structures/1ldn.pdb"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string frame_global = std::string(25, '>') + "   Global alignment   " + std::string(26, '<');
  const std::string frame_pocket = std::string(25, '>') + "   Pocket alignment   " + std::string(26, '<');
  EXPECT_EQ(report_after(r.out, frame_global), tesk_test::read_file(golden_dir + "report_global_1a5z_1ldn.txt"));
  EXPECT_EQ(report_after(r.out, frame_pocket),
            tesk_test::read_file(golden_dir + "report_pocket_1a5z_1ldn_NAD.txt"));
}
