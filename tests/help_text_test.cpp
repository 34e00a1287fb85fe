#include <gtest/gtest.h>

#include <algorithm>

#include "tesk_run.hpp"

namespace {

// The help text is the same whichever way it is asked for, and asking for it succeeds.
TEST(HelpText, PrintedExactlyWithStatusZero) {
  const std::string golden = tesk_test::read_file(std::string(TESK_TEST_DATA) + "/golden/help.txt");
  ASSERT_EQ(std::count(golden.begin(), golden.end(), '\n'), 40);
  const std::vector<std::vector<std::string>> ways = {{}, {"-h"}, {"?"}};
  for (const auto& args : ways) {
    const tesk_test::run_result r = tesk_test::run_tesk(args);
    EXPECT_EQ(r.out, golden) << "args: " << (args.empty() ? "(none)" : args[0]);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
