// The random generator: a linear congruential generator seeded from the time of day,
// so the same clock reading always gives the same next number.
#include "platform/platform.h"

namespace quill {

void Platform::SeedRandomFromClock() {
  random_seed_ = host_.TimeOfDayHundredths();
}

int Platform::RandomBelow(int n) {
  if (n <= 0) return 0;
  random_seed_ = random_seed_ * 134775813u + 1u;
  // The high bits of the product are uniform over 0 .. n - 1.
  return static_cast<int>((static_cast<uint64_t>(random_seed_) * static_cast<uint32_t>(n)) >> 32);
}

}  // namespace quill
