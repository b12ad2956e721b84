// Opening a file for reading that is a regular file (links followed): a FIFO, a device or
// a directory in a file's place would block the program or feed it for ever.
#pragma once

#include <cstdio>
#include <string>

namespace quill {

struct OpenedForReading {
  std::FILE* file = nullptr;  // the caller closes it
  bool not_a_file = false;    // the name is there but is a directory, FIFO, device or socket
  bool directory = false;
  int error = 0;  // errno when the name could not be opened at all
};

// Never blocks: a FIFO is opened without waiting for a writer, then refused.
OpenedForReading OpenRegularFileForReading(const std::string& path);

}  // namespace quill
