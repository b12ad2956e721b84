/*
 * Covers part or all of the screen for a while and then restores it: the notice through its
 * backup's destructor, the full page by explicit steps.
 */
#include "screens/show_notice.h"

#include "pictures/screen_places.h"
#include "screens/click_keys.h"
#include "screens/panel_backup.h"
#include "screens/sounds.h"

namespace quill {

void ShowNotice(Game& g, const uint8_t* panel) {
  Platform& p = g.platform;
  const PanelBackup backup(g, kDialogArea, g.images.DialogBackupImage);
  p.DrawImage(DialogX, DialogY, panel, PutCopy);
  if (g.SoundOn) RefusalBuzz(p);
  const Platform::ClicksMean clicks(p, AnyClickKeys);
  p.TakeKey();
  g.LastKey = 0;
}

void FullScreenVisit(Game& g, const std::function<void()>& page) {
  Platform& p = g.platform;
  const HeapMarker mark = p.HeapMark();
  const ScreenArea a = kWholeScreen;
  Image& backup = g.images.ScreenBackupImage;
  backup = p.Allocate(p.ImageBytes(a.left, a.top, a.right, a.bottom));
  p.CaptureImage(a.left, a.top, a.right, a.bottom, backup);
  page();
  p.ShowPage(1);
  p.DrawImage(a.left, a.top, backup, PutCopy);
  p.ShowPage(0);
  // Comes after the redraw because the copy was allocated above the mark and is freed here;
  // clearing the slot then keeps it from pointing at released memory.
  p.HeapRelease(mark);
  backup = nullptr;
}

}  // namespace quill
