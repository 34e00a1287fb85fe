#include <gtest/gtest.h>

#include "shared/float_mode.hpp"
#include "shared/sanitizer_defaults.hpp"

// The tests run in the floating-point mode of the program itself.
int main(int argc, char** argv) {
  tesk::set_flush_to_zero();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
