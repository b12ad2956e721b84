/*
 * Opens a path without waiting, then checks the opened descriptor before wrapping it in a stdio
 * stream, so the check and the reads concern the same file.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quill {

OpenedForReading OpenRegularFileForReading(const std::string& path) {
  OpenedForReading opened;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    opened.error = errno;
    return opened;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    opened.error = errno;
    ::close(fd);
    return opened;
  }
  if (!S_ISREG(info.st_mode)) {
    opened.not_a_file = true;
    opened.directory = S_ISDIR(info.st_mode);
    ::close(fd);
    return opened;
  }
  // Reads of a regular file never wait; blocking mode only keeps stdio's reads plain.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // Once this succeeds, fclose on the stream closes fd too; only a failed fdopen leaves it to be
  // closed here.
  opened.file = ::fdopen(fd, "rb");
  if (opened.file == nullptr) {
    opened.error = errno;
    ::close(fd);
  }
  return opened;
}

}  // namespace quill
