// The type-ahead buffer between the host's key events and the game, as the PC BIOS
// kept it: 15 keys, each an (ascii, scan) pair; a key typed into a full buffer is lost.
// Beside it, the few mouse clicks that have come and not been taken, in page coordinates.
#pragma once

#include <array>
#include <cstdint>

namespace quill {

struct KeyStroke {
  uint8_t ascii = 0;  // 0 for an extended key
  uint8_t scan = 0;   // the scan code an extended key reports after its 0
};

// Where a click landed on the 640 x 200 page: x 0..639, y 0..199.
struct PageClick {
  int x = 0;
  int y = 0;
  friend bool operator==(const PageClick&, const PageClick&) = default;
};

class KeyBuffer {
 public:
  static constexpr int kCapacity = 15;

  // False (and the key is dropped) when the buffer is full.
  bool Push(KeyStroke key);
  bool Push(uint8_t ascii, uint8_t scan) { return Push(KeyStroke{ascii, scan}); }
  // A code is ready: a buffered key, or the scan code left behind by an extended key.
  bool HasCode() const { return pending_scan_ || count_ > 0; }
  // The next code; an extended key gives 0 now and its scan code on the next call.
  // Only call when HasCode().
  uint8_t PopCode();
  int Count() const { return count_; }
  // Every key pushed so far, dropped ones not counted: tells who typed since a look.
  uint64_t Pushes() const { return pushes_; }
  void Clear();

  // Clicks wait here until the program takes them; a click on a full queue is lost.
  static constexpr int kClickCapacity = 4;
  bool PushClick(PageClick click);
  bool HasClick() const { return click_count_ > 0; }
  // The oldest click; only call when HasClick().
  PageClick PopClick();

 private:
  std::array<KeyStroke, kCapacity> ring_{};
  int head_ = 0;
  int count_ = 0;
  bool pending_scan_ = false;
  uint8_t scan_ = 0;
  uint64_t pushes_ = 0;
  std::array<PageClick, kClickCapacity> clicks_{};
  int click_head_ = 0;
  int click_count_ = 0;
};

}  // namespace quill
