#include "screens/panel_backup.h"

namespace quill {

PanelBackup::PanelBackup(Game& g, ScreenArea area, Image& slot, BlockFreed freed)
    : platform_(g.platform), area_(area), slot_(slot), freed_(freed) {
  slot_ = platform_.Allocate(platform_.ImageBytes(area.left, area.top, area.right, area.bottom));
  platform_.CaptureImage(area.left, area.top, area.right, area.bottom, slot_);
}

PanelBackup::~PanelBackup() {
  platform_.DrawImage(area_.left, area_.top, slot_, PutCopy);
  if (freed_ == BlockFreed::kAtEnd) {
    // Freed at once: a long session asks many questions within one menu pass.
    platform_.Deallocate(slot_);
    slot_ = nullptr;
  }
}

}  // namespace quill
