// The heap: blocks of at most 65521 bytes, a mark and release for each pass through the
// main menu, and a fixed size like the memory the game was made for.
#include <algorithm>
#include <string>

#include "platform/platform.h"

namespace quill {

uint8_t* Platform::Allocate(size_t bytes) {
  if (bytes > kMaxBlockBytes || heap_in_use_ + bytes > kHeapLimitBytes) {
    ExitWithRuntimeError(kAllocateFailedExitCode, "a block of " + std::to_string(bytes) +
                                                      " bytes with " +
                                                      std::to_string(heap_in_use_) + " of " +
                                                      std::to_string(kHeapLimitBytes) + " in use");
  }
  Block block;
  block.bytes = std::make_unique<uint8_t[]>(bytes == 0 ? 1 : bytes);
  block.size = bytes;
  block.serial = next_serial_++;
  uint8_t* p = block.bytes.get();
  blocks_.push_back(std::move(block));
  heap_in_use_ += bytes;
  return p;
}

void Platform::Deallocate(uint8_t* block) {
  auto it = std::find_if(blocks_.begin(), blocks_.end(),
                         [block](const Block& b) { return b.bytes.get() == block; });
  if (it == blocks_.end()) return;  // not ours, or already released by a mark
  heap_in_use_ -= it->size;
  blocks_.erase(it);
}

void Platform::HeapRelease(HeapMarker mark) {
  auto first = std::remove_if(blocks_.begin(), blocks_.end(),
                              [&](const Block& b) { return b.serial >= mark.serial; });
  for (auto it = first; it != blocks_.end(); ++it) heap_in_use_ -= it->size;
  blocks_.erase(first, blocks_.end());
}

}  // namespace quill
