// List-file reader: every input is read as a list file; the list must keep
// its shape (entries 1..count, each with its pocket names 1..npksel).
#include "comparison/list_file.hpp"
#include "fuzz_support.hpp"
#include "shared/float_mode.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tesk::set_flush_to_zero();
  tesk_fuzz::silence_stdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader takes a path, so the input goes to a scratch file first.
  const std::string file = tesk_fuzz::scratch_file("input.lst", data, size);
  tesk::run_list list;
  // A non-negative status means the read ended the run; only a list from a read that went on is
  // checked.
  if (tesk_fuzz::guarded([&] { tesk::readlistfile(file, list); }) >= 0) return 0;

  // Each vector holds count + 1 elements, with element 0 unused.
  const auto n = static_cast<std::size_t>(list.count) + 1;
  if (list.count < 0 || list.name.size() != n || list.npksel.size() != n || list.pksel.size() != n ||
      list.str_ind.size() != n)
    tesk_fuzz::fault("list vectors not sized to the count");
  for (std::size_t k = 1; k < n; ++k) {
    if (list.name[k].size() > 500) tesk_fuzz::fault("structure name longer than 500 characters");
    // pksel[k] needs room for element 0 plus npksel[k] names; more is allowed.
    if (list.npksel[k] < 0 || list.pksel[k].size() < static_cast<std::size_t>(list.npksel[k]) + 1)
      tesk_fuzz::fault("pocket names not sized to their count");
    for (int m = 1; m <= list.npksel[k]; ++m)
      if (list.pksel[k][static_cast<std::size_t>(m)].size() > 30) tesk_fuzz::fault("pocket name longer than 30");
  }
  return 0;
}
