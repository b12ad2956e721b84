#include "platform/sdl/ansi_colours.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(AnsiColours, TurnsTheAttributeIntoTerminalColours) {
  struct Case {
    uint8_t attribute;
    const char* expected;
  };
  const Case cases[] = {
      {0x07, "\x1b[0m"},          // the start attribute: the terminal's own colours
      {0x01, "\x1b[0;34;40m"},    // blue
      {0x02, "\x1b[0;32;40m"},    // green
      {0x04, "\x1b[0;31;40m"},    // red
      {0x06, "\x1b[0;33;40m"},    // brown (dark yellow)
      {0x0F, "\x1b[0;97;40m"},    // bright white
      {0x1F, "\x1b[0;97;44m"},    // white on blue
      {0x4E, "\x1b[0;93;41m"},    // yellow on red
      {0x70, "\x1b[0;30;47m"},    // black on grey
      {0x8C, "\x1b[0;5;91;40m"},  // blinking light red
      {0x00, "\x1b[0;30;40m"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiColours(c.attribute), c.expected) << int(c.attribute);
}

}  // namespace
}  // namespace quill
