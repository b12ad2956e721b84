// Record files with one result code, as the game was written for: an operation whose
// error the caller does not examine ends the program with the error code; inside an
// IoChecksOff guard the first error is kept for FileIoResult and later operations do
// nothing until it has been read.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/regular_file.h"

namespace quill {

namespace {

constexpr int kNoMoreFiles = 18;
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

}  // namespace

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
  file.name = std::string(name);
  file.record_size = record_size == 0 ? 1 : record_size;
  file.writable = false;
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
  if (file.handle) FileClose(file);
  file.name = std::string(name);
  file.record_size = record_size == 0 ? 1 : record_size;
  file.writable = true;
  file.handle = std::fopen(file.name.c_str(), "wb");
  if (!file.handle) SetIoError(ErrnoToIoError(errno), file);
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
  if (std::fwrite(record, 1, file.record_size, file.handle) != file.record_size)
    SetIoError(IoWriteError, file);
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
  const bool failed = std::fclose(file.handle) != 0;
  file.handle = nullptr;
  if (failed) SetIoError(file.writable ? IoWriteError : IoReadError, file);
}

void Platform::FileErase(RecordFile& file) {
  if (!io_checks_ && io_result_ != IoOk) return;
  if (file.handle) return SetIoError(IoAccessDenied, file);  // erase takes a closed file
  if (std::remove(file.name.c_str()) != 0) SetIoError(ErrnoToIoError(errno), file);
}

}  // namespace quill
