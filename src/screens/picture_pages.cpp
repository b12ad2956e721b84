#include "screens/picture_pages.h"

namespace quill {

// The pages come with the page viewers; until then they return at once.
void ShowHelpPages(Game&) {}
void ShowInfoPages(Game&) {}

}  // namespace quill
