#pragma once

namespace tesk {

// Subnormal operands and results count as zero for the whole run
// (flush-to-zero and denormals-are-zero).
void set_flush_to_zero();

}  // namespace tesk
