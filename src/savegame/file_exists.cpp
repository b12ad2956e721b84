/*
 * Opens and closes the file with I/O checks off, then judges by the I/O result.
 */
#include "savegame/file_exists.h"

namespace quill {

bool FileExists(Platform& p, std::string_view name) {
  Platform::IoChecksOff checks_off(p);
  RecordFile file;
  p.FileOpenRead(file, name, 128);
  p.FileClose(file);
  return p.FileIoResult() == 0;
}

}  // namespace quill
