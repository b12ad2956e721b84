#include "screens/options_screen.h"

namespace quill {

// The screen comes with the options code; until then it returns at once.
void OptionsScreen(Game&) {}

}  // namespace quill
