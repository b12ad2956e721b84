// Whether a file can be opened for reading, without leaving an error pending.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace quill {

// True when the file opens for reading (record size 128) and closes again cleanly.
bool FileExists(Platform& p, std::string_view name);

}  // namespace quill
