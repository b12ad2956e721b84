// Measuring a rendered tone: the frequency from its rising zero crossings.
#pragma once

#include <cstddef>
#include <vector>

namespace quill::test {

// The frequency of samples from..to (rate_hz samples a second) from the rising zero
// crossings between the first and the last, over whole periods; 0 without a whole period.
inline double MeasuredHz(const std::vector<float>& s, size_t from, size_t to, double rate_hz) {
  double first = -1;
  double last = -1;
  int periods = -1;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = at;
      last = at;
      ++periods;
    }
  }
  if (periods < 1) return 0;
  return periods * rate_hz / (last - first);
}

}  // namespace quill::test
