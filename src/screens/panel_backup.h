// A panel over a backup: the area under the panel is copied into a heap block before the
// panel is drawn, and put back when the scope ends, on every way out of it.
#pragma once

#include "pictures/screen_places.h"
#include "rules/game.h"

namespace quill {

class PanelBackup {
 public:
  // Who frees the block: the backup at its end, or the heap release of the menu pass
  // (the menu's notice keeps its copy until the menu returns).
  enum class BlockFreed { kAtEnd, kWithMenuPass };

  // Copies `area` into a new block kept in `slot` (an image slot of the catalogue).
  PanelBackup(Game& g, ScreenArea area, Image& slot, BlockFreed freed = BlockFreed::kAtEnd);
  // Puts the area back; frees the block unless the menu pass does.
  ~PanelBackup();
  PanelBackup(const PanelBackup&) = delete;
  PanelBackup& operator=(const PanelBackup&) = delete;

 private:
  Platform& platform_;
  ScreenArea area_;
  Image& slot_;
  BlockFreed freed_;
};

}  // namespace quill
