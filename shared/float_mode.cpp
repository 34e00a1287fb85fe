#include "shared/float_mode.hpp"

#include <xmmintrin.h>

namespace tesk {

void set_flush_to_zero() {
  // Bit 15: flush-to-zero; bit 6: denormals-are-zero.
  _mm_setcsr(_mm_getcsr() | 0x8040u);
}

}  // namespace tesk
