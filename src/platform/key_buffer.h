// The type-ahead buffer between the host's key events and the game, as the PC BIOS
// kept it: 15 keys, each an (ascii, scan) pair; a key typed into a full buffer is lost.
#pragma once

#include <array>
#include <cstdint>

namespace quill {

struct KeyStroke {
  uint8_t ascii = 0;  // 0 for an extended key
  uint8_t scan = 0;   // the scan code an extended key reports after its 0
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
  void Clear();

 private:
  std::array<KeyStroke, kCapacity> ring_{};
  int head_ = 0;
  int count_ = 0;
  bool pending_scan_ = false;
  uint8_t scan_ = 0;
};

}  // namespace quill
