// Structure reader: every input is read as a PDB file (readpdbfilenew, which
// hands its lines to readpdbfromlines) and as a block file (readpdbblock);
// every record filled must keep the record's invariants.
#include <vector>

#include "fuzz_support.hpp"
#include "shared/float_mode.hpp"
#include "structure_input/pdb_readers.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tesk::set_flush_to_zero();
  tesk_fuzz::silence_stdout();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = tesk_fuzz::scratch_file("input.pdb", data, size);

  tesk::structure_rec rec;
  if (tesk_fuzz::guarded([&] { tesk::readpdbfilenew(file, rec); }) < 0) tesk_fuzz::check_record(rec);

  std::vector<tesk::structure_rec> table(1);
  int count = 0;
  tesk_fuzz::guarded([&] { tesk::readpdbblock(file, count, table); });
  if (count < 0 || static_cast<std::size_t>(count) + 1 > table.size())
    tesk_fuzz::fault("block entry count outside the table");
  // Entries parsed before a run ended are complete records; the entry being
  // read when it ended may be half filled and is not looked at.
  for (int k = 1; k < count; ++k) tesk_fuzz::check_record(table[static_cast<std::size_t>(k)]);
  return 0;
}
