/*
 * Plays each effect by setting a tone and pausing, so the caller waits until it ends in silence.
 */
#include "screens/sounds.h"

namespace quill {

void RefusalBuzz(Platform& p) {
  p.ToneOn(40);
  p.Pause(300);
  p.ToneOff();
}

// Each sweep has 350 steps, so the four last about 1.4 seconds.
void VictorySiren(Platform& p) {
  for (int pass = 1; pass <= 2; ++pass) {
    for (int f_hz = 201; f_hz <= 899; f_hz += 2) {
      p.ToneOn(f_hz);
      p.Pause(1);
    }
    for (int f_hz = 899; f_hz >= 201; f_hz -= 2) {
      p.ToneOn(f_hz);
      p.Pause(1);
    }
  }
  p.ToneOff();
}

// The frequency is the low 16 bits of the product, so both chirps wrap around.
void QuestionChirp(Platform& p) {
  p.ToneOff();
  int multiplier = 299;
  for (int n = 499; n >= 301; n -= 2) {
    // Stepped before use: the first tone is 499 * 300 = 149700, which wraps to 18628 Hz.
    ++multiplier;
    p.ToneOn((n * multiplier) % 65536);
    p.Pause(1);
  }
  p.ToneOff();
}

void CursorChirp(Platform& p) {
  int multiplier = 501;
  for (int i = 301; i <= 499; i += 2) {
    // Here the first product is 301 * 500 = 150500, giving 19428 Hz.
    --multiplier;
    p.ToneOn((i * multiplier) % 65536);
    p.Pause(1);
  }
  p.ToneOff();
}

}  // namespace quill
