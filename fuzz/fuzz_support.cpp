/*
 * Support for the fuzz targets. fault reports through the sanitizer and aborts, and scratch_file
 * puts each input in a per-process temporary directory for readers that take a path.
 * silence_stdout discards standard output and captured_stdout collects it, while check_record
 * asserts a structure record's sizes and value ranges. A captured_stdout swaps the global stdout
 * for a memory stream for its lifetime and then restores the saved one, so nested captures must
 * end in reverse order.
 */
#include "fuzz_support.hpp"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tesk_fuzz {

namespace {

const std::string& scratch_dir() {
  // Made once, on first use, and shared by every later call; each tag's file is overwritten by the
  // next input.
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "tesk_fuzz_XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer.
    if (mkdtemp(templ.data()) == nullptr) fault("cannot make a scratch directory");
    return templ;
  }();
  return dir;
}

}  // namespace

void fault(std::string_view what) {
  // Standard error may be closed (-close_fd_mask); the sanitizer's report
  // channel stays open.
  const std::string msg = "tesk fuzz: " + std::string(what);
  __sanitizer_report_error_summary(msg.c_str());
  std::abort();
}

std::string scratch_file(std::string_view tag, const std::uint8_t* data, std::size_t size) {
  const std::string path = scratch_dir() + "/" + std::string(tag);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) fault("cannot write a scratch file");
  // An empty input writes nothing and leaves an empty file.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) fault("cannot write a scratch file");
  std::fclose(f);
  return path;
}

void silence_stdout() {
  if (std::freopen("/dev/null", "w", stdout) == nullptr) fault("cannot silence standard output");
}

captured_stdout::captured_stdout() {
  // Pending output goes to the old stream before the swap, so it is not captured.
  std::fflush(stdout);
  mem_ = open_memstream(&buf_, &len_);
  if (mem_ == nullptr) fault("cannot capture standard output");
  saved_ = stdout;
  stdout = mem_;
}

captured_stdout::~captured_stdout() {
  stdout = saved_;
  std::fclose(mem_);
  // Closing the stream finalises buf_, which the caller must then free.
  std::free(buf_);
}

std::string captured_stdout::text() {
  // open_memstream updates buf_ and len_ only on a flush or close.
  std::fflush(mem_);
  return std::string(buf_, len_);
}

void check_record(const tesk::structure_rec& rec) {
  const int n = rec.nres;
  if (n < 0 || n > 5000) fault("nres out of range");
  if (n > 0) {
    const auto size = static_cast<std::size_t>(n) + 1;
    if (rec.resname.size() != size || rec.resletter.size() != size || rec.icode.size() != size ||
        rec.chain.size() != size || rec.resnum.size() != size || rec.restype.size() != size ||
        rec.ca.size() != size || rec.cb.size() != size || rec.cbdir.size() != size || rec.secstr.size() < size)
      fault("per-residue vectors not sized to nres");
  }
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (rec.restype[k] < -1 || rec.restype[k] > 19) fault("residue type out of range");
    if (rec.secstr[k] < 1 || rec.secstr[k] > 4) fault("secondary-structure code out of range");
    if (rec.resname[k].size() != 3) fault("residue name not of three characters");
    double len2 = 0.0;
    for (int c = 0; c < 3; ++c) {
      if (!std::isfinite(rec.ca[k][c]) || !std::isfinite(rec.cb[k][c])) fault("coordinate not finite");
      len2 += rec.cbdir[k][c] * rec.cbdir[k][c];
    }
    // Written as a negated test so that a NaN length also faults.
    if (!(std::fabs(len2 - 1.0) < 1e-9)) fault("side-chain direction not a unit vector");
  }
  if (rec.npkt < 0) fault("negative pocket count");
  if (rec.npkt > 0) {
    const auto size = static_cast<std::size_t>(rec.npkt) + 1;
    if (rec.pkres.size() != size || rec.pklen.size() != size || rec.pkvol.size() != size ||
        rec.pkname.size() != size)
      fault("per-pocket vectors not sized to npkt");
  }
  for (int p = 1; p <= rec.npkt; ++p) {
    const auto pp = static_cast<std::size_t>(p);
    const int len = rec.pklen[pp];
    // pkres[p] holds element 0 plus the len residue numbers, each in 1..nres.
    if (len < 0 || rec.pkres[pp].size() != static_cast<std::size_t>(len) + 1) fault("pocket length mismatch");
    for (int m = 1; m <= len; ++m) {
      const int r = rec.pkres[pp][static_cast<std::size_t>(m)];
      if (r < 1 || r > n) fault("pocket member outside the residues");
    }
    if (rec.pkname[pp].size() > 30) fault("pocket name longer than 30 characters");
  }
}

}  // namespace tesk_fuzz
