// Record files with one result code, as the game was written for: an operation whose
// error the caller does not examine ends the program with the error code; inside an
// IoChecksOff guard the first error is kept for FileIoResult and later operations do
// nothing until it has been read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/regular_file.h"

namespace quill {

namespace {

constexpr int kNoMoreFiles = 18;
// Another program appending holds the lock for one write and a flush to the disk.
constexpr int kAppendLockWaitMs = 5000;
constexpr int kAppendLockRetryMs = 5;
constexpr uint8_t kDirectoryAttribute = 0x10;

int ErrnoToIoError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return IoFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return IoAccessDenied;
    default:
      return IoAccessDenied;
  }
}

// The directory that holds name ("." for a bare name).
std::string DirectoryOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// A rename or a removal lasts only once the directory is on the disk too.
void SyncDirectoryOf(const std::string& name) {
  const int fd = ::open(DirectoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// A fresh file only: an old temporary file (a killed program's) is removed first, and
// O_EXCL never opens a FIFO or follows a link that happens to be there.
int CreateFreshFile(const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 1) return fd;
    if (::unlink(path.c_str()) != 0) return -1;
  }
  return -1;
}

// A created file given up: its temporary file goes, the name keeps what it held.
void DropUnfinished(std::FILE*& handle, std::string& temporary_name) {
  if (handle) std::fclose(handle);
  handle = nullptr;
  if (!temporary_name.empty()) ::unlink(temporary_name.c_str());
  temporary_name.clear();
}

// A file descriptor closed on every way out (which also drops its lock).
class OpenDescriptor {
 public:
  explicit OpenDescriptor(int fd) : fd_(fd) {}
  ~OpenDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool LockForAppending(int fd) {
  for (int waited = 0;; waited += kAppendLockRetryMs) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kAppendLockWaitMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kAppendLockRetryMs));
  }
}

// Writes all of text at the end (O_APPEND); the errno of the failure otherwise.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
    text.remove_prefix(static_cast<size_t>(wrote));
  }
  return 0;
}

}  // namespace

std::string TemporaryRecordFileName(std::string_view name) {
  return std::string(name) + ".new";
}

void Platform::SetIoError(int code, const RecordFile& file) {
  if (code == IoOk) return;
  if (io_checks_) ExitWithRuntimeError(code, file.name);
  if (io_result_ == IoOk) io_result_ = code;
}

int Platform::FileIoResult() {
  const int result = io_result_;
  io_result_ = IoOk;
  return result;
}

int Platform::FindFile(std::string_view name, uint8_t attribute_mask) {
  struct stat info {};
  if (::stat(std::string(name).c_str(), &info) != 0) return kNoMoreFiles;
  if (S_ISDIR(info.st_mode) && !(attribute_mask & kDirectoryAttribute)) return kNoMoreFiles;
  return 0;
}

void Platform::FileOpenRead(RecordFile& file, std::string_view name, size_t record_size) {
  if (!io_checks_ && io_result_ != IoOk) return;
  if (file.handle) FileClose(file);
  DropUnfinished(file.handle, file.temporary_name);
  file.name = std::string(name);
  file.record_size = record_size == 0 ? 1 : record_size;
  file.writable = false;
  file.fault = FileFault::kNone;
  // Only a regular file opens: anything else in its place counts as missing.
  const OpenedForReading opened = OpenRegularFileForReading(file.name);
  file.handle = opened.file;
  if (opened.not_a_file) {
    SetIoError(IoFileNotFound, file);
  } else if (!file.handle) {
    SetIoError(ErrnoToIoError(opened.error), file);
  }
}

void Platform::FileCreate(RecordFile& file, std::string_view name, size_t record_size) {
  if (!io_checks_ && io_result_ != IoOk) return;
  // A file size limit must fail the write, not end the program.
  static const bool size_signal_ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)size_signal_ignored;
  if (file.handle) FileClose(file);
  DropUnfinished(file.handle, file.temporary_name);
  file.name = std::string(name);
  file.record_size = record_size == 0 ? 1 : record_size;
  file.writable = true;
  file.write_failed = false;
  file.fault = file_fault_;
  file_fault_ = FileFault::kNone;
  if (file.fault == FileFault::kCreateRefused) return SetIoError(IoAccessDenied, file);
  // A device is written itself: it is no file to replace, and a rename over it would
  // put a plain file in its place.
  struct stat there {};
  if (::stat(file.name.c_str(), &there) == 0 &&
      (S_ISCHR(there.st_mode) || S_ISBLK(there.st_mode))) {
    file.handle = std::fopen(file.name.c_str(), "wb");
    if (!file.handle) SetIoError(ErrnoToIoError(errno), file);
    return;
  }
  const std::string temporary = TemporaryRecordFileName(file.name);
  const int fd = CreateFreshFile(temporary);
  if (fd < 0) return SetIoError(ErrnoToIoError(errno), file);
  file.temporary_name = temporary;
  file.handle = ::fdopen(fd, "wb");
  if (!file.handle) {
    ::close(fd);
    DropUnfinished(file.handle, file.temporary_name);
    SetIoError(IoAccessDenied, file);
  }
}

void Platform::FileReadRecord(RecordFile& file, uint8_t* record) {
  if (!io_checks_ && io_result_ != IoOk) return;
  if (!file.handle) return SetIoError(IoFileNotOpen, file);
  if (std::fread(record, 1, file.record_size, file.handle) != file.record_size)
    SetIoError(IoReadError, file);
}

void Platform::FileWriteRecord(RecordFile& file, const uint8_t* record) {
  if (!io_checks_ && io_result_ != IoOk) return;
  if (!file.handle || !file.writable) return SetIoError(IoFileNotOpen, file);
  if (file.fault == FileFault::kWriteFails) {
    // The disk fills half way through the record.
    (void)std::fwrite(record, 1, file.record_size / 2, file.handle);
    file.write_failed = true;
    return SetIoError(IoWriteError, file);
  }
  if (std::fwrite(record, 1, file.record_size, file.handle) != file.record_size) {
    file.write_failed = true;
    SetIoError(IoWriteError, file);
  }
}

void Platform::FileReadBlock(RecordFile& file, uint8_t* buffer, size_t count, size_t* count_read) {
  if (count_read) *count_read = 0;
  if (!io_checks_ && io_result_ != IoOk) return;
  if (!file.handle) return SetIoError(IoFileNotOpen, file);
  const size_t got = std::fread(buffer, 1, count, file.handle);
  if (count_read) {
    *count_read = got;
    if (got < count && std::ferror(file.handle)) SetIoError(IoReadError, file);
  } else if (got != count) {
    SetIoError(IoReadError, file);
  }
}

bool Platform::FileAtEnd(RecordFile& file) {
  if (!io_checks_ && io_result_ != IoOk) return true;
  if (!file.handle) {
    SetIoError(IoFileNotOpen, file);
    return true;
  }
  const int c = std::fgetc(file.handle);
  if (c == EOF) return true;
  std::ungetc(c, file.handle);
  return false;
}

void Platform::FileClose(RecordFile& file) {
  if (!io_checks_ && io_result_ != IoOk) return;
  if (!file.handle) return SetIoError(IoFileNotOpen, file);
  if (file.temporary_name.empty()) {
    const bool failed = std::fclose(file.handle) != 0;
    file.handle = nullptr;
    if (failed) SetIoError(file.writable ? IoWriteError : IoReadError, file);
    return;
  }
  // The new file is whole on the disk before it takes the name.
  bool written =
      !file.write_failed && std::fflush(file.handle) == 0 && ::fsync(::fileno(file.handle)) == 0;
  written = std::fclose(file.handle) == 0 && written;
  file.handle = nullptr;
  if (!written) {
    DropUnfinished(file.handle, file.temporary_name);
    return SetIoError(IoWriteError, file);
  }
  if (file.fault == FileFault::kStopBeforeName) {
    file.temporary_name.clear();  // a killed program removes nothing
    ExitProgram(kStoppedExitCode);
  }
  struct stat there {};
  if (::lstat(file.name.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) {
    DropUnfinished(file.handle, file.temporary_name);
    return SetIoError(IoAccessDenied, file);
  }
  if (::rename(file.temporary_name.c_str(), file.name.c_str()) != 0) {
    const int error = errno;
    DropUnfinished(file.handle, file.temporary_name);
    return SetIoError(ErrnoToIoError(error), file);
  }
  file.temporary_name.clear();
  SyncDirectoryOf(file.name);
  host_.RecordFilesChanged();
}

void Platform::FileErase(RecordFile& file) {
  if (!io_checks_ && io_result_ != IoOk) return;
  if (file.handle) return SetIoError(IoAccessDenied, file);  // erase takes a closed file
  if (std::remove(file.name.c_str()) != 0) return SetIoError(ErrnoToIoError(errno), file);
  SyncDirectoryOf(file.name);
  host_.RecordFilesChanged();
}

bool Platform::MayReplaceFile(std::string_view name) {
  const std::string path(name);
  struct stat there {};
  if (::stat(path.c_str(), &there) != 0) return true;
  if (S_ISCHR(there.st_mode) || S_ISBLK(there.st_mode)) return false;
  return !S_ISREG(there.st_mode) || ::access(path.c_str(), W_OK) == 0;
}

std::string Platform::AppendToFile(std::string_view name, std::string_view text) {
  static const bool size_signal_ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)size_signal_ignored;
  const FileFault fault = file_fault_;
  file_fault_ = FileFault::kNone;
  if (fault == FileFault::kCreateRefused) return std::strerror(EACCES);
  const std::string path(name);
  // A FIFO would hold the program up, a device would swallow the record: only a file.
  struct stat there {};
  const bool existed = ::stat(path.c_str(), &there) == 0;
  if (existed && !S_ISREG(there.st_mode)) return "not a regular file";
  constexpr int kFlags = O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC;
  // Read too, for its last byte; a file the player may only write is written all the same.
  int opened = ::open(path.c_str(), O_RDWR | kFlags, 0666);
  if (opened < 0 && errno == EACCES) opened = ::open(path.c_str(), O_WRONLY | kFlags, 0666);
  const OpenDescriptor fd(opened);
  if (fd.get() < 0) return std::strerror(errno);
  if (::fstat(fd.get(), &there) != 0) return std::strerror(errno);
  if (!S_ISREG(there.st_mode)) return "not a regular file";
  if (!LockForAppending(fd.get())) return "another program holds it";
  // The size once the lock is held: what the last appender left.
  if (::fstat(fd.get(), &there) != 0) return std::strerror(errno);
  const off_t old_size = there.st_size;
  char last = '\n';
  if (old_size > 0 && ::pread(fd.get(), &last, 1, old_size - 1) != 1) last = 0;  // a new line
  std::string record(last == '\n' ? 0 : 1, '\n');
  record.append(text);
  int error = 0;
  if (fault == FileFault::kWriteFails || fault == FileFault::kStopMidWrite) {
    (void)WriteAll(fd.get(), std::string_view(record).substr(0, record.size() / 2));
    if (fault == FileFault::kStopMidWrite) ExitProgram(kStoppedExitCode);
    error = ENOSPC;
  } else {
    error = WriteAll(fd.get(), record);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  }
  if (error != 0) {
    // What went out of a record that failed is taken back: the file ends as it did.
    if (::ftruncate(fd.get(), old_size) == 0) (void)::fsync(fd.get());
    return std::strerror(error);
  }
  if (!existed) SyncDirectoryOf(path);
  host_.RecordFilesChanged();  // the page keeps its files only when told
  return {};
}

void Platform::RemoveUnfinishedFile(std::string_view name) {
  const std::string temporary = TemporaryRecordFileName(name);
  struct stat there {};
  if (::lstat(temporary.c_str(), &there) != 0 || S_ISDIR(there.st_mode)) return;
  if (::unlink(temporary.c_str()) == 0) SyncDirectoryOf(temporary);
}

}  // namespace quill
