// The four tone effects, read from the tone log of the scripted host: every step's
// frequency as asked for, the 1 ms steps and where the products wrap.
#include "screens/sounds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/scripted/scripted_host.h"

namespace quill {
namespace {

struct EffectCase {
  const char* name;
  void (*effect)(Platform&);
  bool starts_silent;             // a ToneOff before the first step
  int steps;                      // ToneOn calls
  std::map<int, int> hz_at_step;  // step number (from 1) -> frequency asked for
  uint64_t length_ms;
};

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffect, PlaysItsStepsAndEndsSilent) {
  const EffectCase& c = GetParam();
  ScriptedHost host;
  Platform platform(host);
  c.effect(platform);
  std::vector<ToneRecord> tones = host.Tones();
  ASSERT_FALSE(tones.empty());
  if (c.starts_silent) {
    EXPECT_EQ(tones.front(), (ToneRecord{0, 0}));
    tones.erase(tones.begin());
  }
  ASSERT_EQ(tones.size(), static_cast<size_t>(c.steps) + 1);
  for (const auto& [step, hz] : c.hz_at_step) EXPECT_EQ(tones[step - 1].hz, hz) << "step " << step;
  for (int i = 0; i < c.steps; ++i) EXPECT_GT(tones[i].hz, 18) << "every step sounds";
  EXPECT_EQ(tones.back(), (ToneRecord{c.length_ms, 0}));
  if (c.steps > 1) {
    EXPECT_EQ(tones[1].ms - tones[0].ms, c.length_ms / c.steps);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundEffect,
    ::testing::Values(
        EffectCase{"RefusalBuzz", RefusalBuzz, false, 1, {{1, 40}}, 300},
        EffectCase{
            "VictorySiren",
            VictorySiren,
            false,
            1400,
            {{1, 201}, {350, 899}, {351, 899}, {700, 201}, {701, 201}, {1050, 899}, {1400, 201}},
            1400},
        EffectCase{"QuestionChirp",
                   QuestionChirp,
                   true,
                   100,
                   {{1, 18628}, {75, 202}, {76, 65339}, {100, 54563}},
                   100},
        EffectCase{"CursorChirp",
                   CursorChirp,
                   false,
                   100,
                   {{1, 19428}, {89, 65452}, {90, 261}, {100, 3491}},
                   100}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace quill
