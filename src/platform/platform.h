// The platform services: everything the game needs of the display, the keyboard, the
// speaker, the text console, the heap and the disk. Game code calls only these; only the
// Host behind them knows the machine. One Platform per run; tests make a fresh one over
// a scripted host in a line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/key_buffer.h"
#include "platform/page_memory.h"

namespace quill {

// Thrown by ExitProgram and caught where the run began (main, replay, a test): the
// program ends by unwinding, so the console is always restored on the way out.
// A fatal runtime error (a file or heap failure nobody examined) carries its one-line
// text, e.g. "runtime error 100: read error in NAME", for Host::ReportFatalError once the
// console is back; an ordinary end carries none.
struct ProgramExit {
  explicit ProgramExit(int exit_code = 0, std::string error_text = {})
      : code(exit_code), fatal_error(std::move(error_text)) {}
  int code = 0;
  std::string fatal_error;
};

enum PutMode : int { PutCopy = 0, PutXor = 1, PutOr = 2 };

// An image: an opaque heap block holding a copy of a screen rectangle.
// Layout: width and height (16-bit little-endian each), then for every scan line the four
// plane rows (plane 0 first), each (width + 7) / 8 bytes, leftmost pixel in the top bit.
using Image = uint8_t*;

// A position in the allocation order; HeapRelease frees every block taken after it.
struct HeapMarker {
  uint64_t serial = 0;
};

// DOS-style I/O result codes used by the record files.
enum IoError : int {
  IoOk = 0,
  IoFileNotFound = 2,
  IoAccessDenied = 5,
  IoReadError = 100,  // read past the end of the file
  IoWriteError = 101,
  IoFileNotOpen = 103,
};

// A file fault to play on the next created record file (Platform::TestSeamInjectFileFault).
enum class FileFault {
  kNone,
  kCreateRefused,   // the directory takes no new file (read-only)
  kWriteFails,      // the disk is full
  kStopBeforeName,  // the program is killed after writing, before the file takes its name
  kStopMidWrite,    // the program is killed half way through an append
};
inline constexpr int kStoppedExitCode = 137;

// A record file. Game code holds one per routine, as the original files were, and
// reaches it only through the platform's file operations.
class RecordFile {
 public:
  RecordFile() = default;
  // A created file not closed cleanly is dropped: its temporary file goes, the name keeps
  // what it held.
  ~RecordFile() {
    if (handle) std::fclose(handle);
    if (!temporary_name.empty()) std::remove(temporary_name.c_str());
  }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool IsOpen() const { return handle != nullptr; }
  const std::string& Name() const { return name; }

 private:
  friend class Platform;

  std::FILE* handle = nullptr;
  size_t record_size = 128;
  bool writable = false;
  std::string name;
  // A created file is written here and takes the name only when it is closed.
  std::string temporary_name;
  // A write to it failed: closing it gives it up instead of putting it under the name.
  bool write_failed = false;
  FileFault fault = FileFault::kNone;
};

// Where a created record file is written until it is closed: beside its name.
std::string TemporaryRecordFileName(std::string_view name);

inline constexpr int kAllocateFailedExitCode = 203;
inline constexpr size_t kMaxBlockBytes = 65521;

class Platform {
 public:
  explicit Platform(Host& host);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // ---------------- display ----------------
  // Reads the display data file (the palette) from the current directory. Negative when
  // it is missing, not a regular file or malformed; DisplayResult then tells why. Never
  // blocks: a FIFO or a device in its place is refused unread.
  int AttachDisplayDriver();
  // Driver 0 detects the best mode (opens the window); driver 4 mode 0 is the 640 x 200
  // 16-colour mode with page 0 shown and both pages cleared. Sets DisplayResult. Opening
  // the window takes as long as the window system does to answer; no key is read.
  void OpenDisplay(int& driver, int& mode);
  int DisplayResult() const { return display_result_; }
  std::string DisplayErrorText(int code) const;
  int DisplayMaxColour() const { return graphics_open_ ? 15 : 0; }
  int DisplayMaxX() const { return graphics_open_ ? kScreenWidth - 1 : 0; }
  int DisplayMaxY() const { return graphics_open_ ? kScreenHeight - 1 : 0; }
  // Back to the text console; the window closes.
  void CloseDisplay();
  bool GraphicsOpen() const { return graphics_open_; }

  // Page 0 (the drawing page) all colour 0.
  void ClearPage();
  // Bytes CaptureImage needs for the rectangle (corners inclusive).
  size_t ImageBytes(int x1, int y1, int x2, int y2) const;
  void CaptureImage(int x1, int y1, int x2, int y2, Image block);
  // Top-left corner at (x, y); what falls outside the screen is clipped.
  void DrawImage(int x, int y, const uint8_t* image, PutMode mode);
  // The colour last drawn at (x, y) of page 0; 0 outside the screen.
  int ReadPixel(int x, int y) const;
  void SetDrawColour(int colour) { draw_colour_ = colour & 15; }
  void SetBackgroundColour(int colour) { background_colour_ = colour & 15; }
  // Which page the monitor shows. Page 1 is never drawn on.
  void ShowPage(int page);
  int ShownPage() const { return shown_page_; }
  // Direct writes into page 0's planes: a byte lands in every plane whose bit is set.
  void SelectWritePlanes(uint8_t mask) { write_planes_ = mask & 15; }
  uint8_t WritePlanes() const { return write_planes_; }
  // The direct byte window on page 0 (see page_memory.h). Writing through it marks the
  // shown picture as changed.
  PagePlaneMemory& PlaneMemory();
  const DisplayPages& Pages() const { return pages_; }
  // What the host draws over the shown page (never into it): see seen_layer.h.
  void ShowSeenLayer(const SeenLayer& layer) { host_.ShowSeenLayer(layer); }

  // ---------------- settings kept between runs ----------------
  // The options as the player last chose them, when the host keeps them.
  std::optional<GameOptions> KeptGameOptions() { return host_.KeptGameOptions(); }
  void GameOptionsChosen(const GameOptions& options) { host_.GameOptionsChosen(options); }

  // ---------------- keyboard ----------------
  // Each of these first moves the keys that have arrived into the buffer, and shows the
  // page if it changed before it answers false or waits; codes come from the buffer only.
  //
  // Whether a code is waiting; reads none. True at once while the buffer holds a code
  // (after the 0 of an extended key, its scan code). With the buffer empty it does not
  // wait and answers false, unless it already answered false with no Pause since: then
  // the program is taken to be waiting for a key, and the call blocks until one comes
  // and answers true. That wait has no time limit (the sdl host sleeps on the window's
  // events and ends the run with ProgramExit{0} when the window closes; the scripted host
  // moves its clock on to the next key, or ends the run when the script is used up).
  bool KeyWaiting();
  // Reads one code, blocking as long as it takes until there is one (the same wait as
  // KeyWaiting's); an extended key gives 0, then its scan code on the next call.
  uint8_t NextKey();
  // Blocks until a key is waiting, reads it, and if another code is waiting (an extended
  // key's scan code, or a key typed meanwhile) reads that one instead.
  uint8_t TakeKey();
  void ClearKeyboardLocks();
  KeyBuffer& Keys() { return keys_; }

  // ---------------- mouse ----------------
  // A click is the keys the screen in view reads for it: the screen says what its clicks
  // mean (ClickMeaning), and the keys a click gives are typed one at a time, each when
  // the program looks for a key and finds the buffer empty (so every screen reads them
  // as it reads the keyboard). A key typed meanwhile drops the rest; a later click
  // replaces them. Where no screen gives clicks a meaning, they are dropped.
  //
  // The next click that has come, in page coordinates; false when there is none.
  bool TakeClick(PageClick& click);
  using ClickMeaning = std::function<std::vector<KeyStroke>(PageClick)>;
  // While it lives, clicks mean what `meaning` says; the meaning before comes back after.
  // The keys of a click outlive it (the turn's first click both ends the roster blink
  // and places the stone in the cursor phase).
  class ClicksMean {
   public:
    ClicksMean(Platform& p, ClickMeaning meaning) : p_(p), before_(std::move(p.click_meaning_)) {
      p_.click_meaning_ = std::move(meaning);
    }
    ~ClicksMean() { p_.click_meaning_ = std::move(before_); }
    ClicksMean(const ClicksMean&) = delete;
    ClicksMean& operator=(const ClicksMean&) = delete;

   private:
    Platform& p_;
    ClickMeaning before_;
  };

  // ---------------- speaker and time ----------------
  // A tone of 1193181 / (1193181 div f) Hz until ToneOff; f of 18 or less does nothing.
  void ToneOn(int f_hz);
  void ToneOff();
  // Sleeps until delay_ms past the previous pause's deadline (a thousand 1 ms pauses take
  // one second); after a key wait or a stall the deadline starts from now. Shows the
  // changed page first; keys that arrive meanwhile go into the buffer, none is read.
  void Pause(int delay_ms);
  // The game clock: where the pauses have brought the program (ms since start).
  uint64_t GameClockMs();
  // The host's own clock, which also runs while the program thinks: real time on a
  // window, the virtual clock (standing still between pauses) on the scripted host.
  uint64_t HostClockMs() { return host_.NowMs(); }

  // ---------------- console ----------------
  uint8_t ConsoleAttribute() const { return console_attribute_; }
  void SetConsoleAttribute(uint8_t attribute) { console_attribute_ = attribute; }
  // Text mode: the console is cleared in the attribute, cursor home. Graphics: page 0 is
  // filled with the background colour.
  void ConsoleClear();
  void ConsoleTextMode();
  // Text in CP437: the box characters come out as their Unicode equivalents. Written out
  // before it returns (on the sdl host to standard output, which a full pipe can hold up).
  void ConsoleWrite(std::string_view cp437_text);
  void ConsoleWriteLine(std::string_view cp437_text = {});
  void HideTextCursor();
  void ShowTextCursor();
  void ConsoleBreakCheck(bool enabled);
  // The terminal as the program found it (its colours, its cursor), as the program ends.
  void ConsoleRestore() { host_.ConsoleRestore(); }
  // A fatal error's line, said where the user sees it once the console is put back.
  void ReportFatalError(std::string_view text) { host_.ReportFatalError(text); }

  // ---------------- random ----------------
  void SeedRandomFromClock();
  // Uniform in 0 .. n - 1 (0 when n is 0).
  int RandomBelow(int n);
  uint32_t RandomSeed() const { return random_seed_; }

  // ---------------- clock and calendar ----------------
  // Hundredths of a second since midnight, and today's date (for the games' records).
  uint32_t TimeOfDayHundredths() { return host_.TimeOfDayHundredths(); }
  CalendarDate Today() { return host_.Today(); }

  // ---------------- files ----------------
  // 0 when the name exists (file or directory), otherwise a DOS error code.
  int FindFile(std::string_view name, uint8_t attribute_mask);

  // Until the guard ends, file errors are kept for FileIoResult instead of ending the
  // program (an error the caller does not examine ends the program with its code).
  class IoChecksOff {
   public:
    explicit IoChecksOff(Platform& p) : p_(p), before_(p.io_checks_) { p_.io_checks_ = false; }
    ~IoChecksOff() { p_.io_checks_ = before_; }
    IoChecksOff(const IoChecksOff&) = delete;
    IoChecksOff& operator=(const IoChecksOff&) = delete;

   private:
    Platform& p_;
    bool before_;
  };
  // Opens only a regular file (links followed); anything else there (a directory, a FIFO,
  // a device) fails at once with IoFileNotFound, as a missing file does.
  void FileOpenRead(RecordFile& file, std::string_view name, size_t record_size);
  // Creates a file that replaces the name only when FileClose succeeds: until then the
  // records go to TemporaryRecordFileName(name) (made afresh, so a FIFO or a link there
  // is never opened), and closing flushes it to the disk and renames it over the name
  // (whatever is there, except a directory; a device is written itself). A crash, a kill or a full
  // disk leaves the old file or the new one, whole. A file size limit makes the write fail (SIGXFSZ
  // is ignored from the first FileCreate on).
  void FileCreate(RecordFile& file, std::string_view name, size_t record_size);
  void FileReadRecord(RecordFile& file, uint8_t* record);
  void FileWriteRecord(RecordFile& file, const uint8_t* record);
  // Reads up to count bytes; *count_read gets what came (short at the end of the file).
  // Without count_read a short read is an error.
  void FileReadBlock(RecordFile& file, uint8_t* buffer, size_t count, size_t* count_read);
  bool FileAtEnd(RecordFile& file);
  void FileClose(RecordFile& file);
  // Takes a closed file. The removal is flushed to the disk.
  void FileErase(RecordFile& file);
  // Removes what a killed program left of a created file named name (its temporary file).
  void RemoveUnfinishedFile(std::string_view name);
  // Whether a created file may take the name: not over a device (links followed), which
  // would swallow it, nor over a file the player may not write, whose protection the
  // rename would undo. A missing name, a FIFO or a directory is for FileCreate to judge.
  bool MayReplaceFile(std::string_view name);
  // Adds text at the end of the file (made when missing; a link is written through to its
  // target) in one write, under an exclusive lock held by every appender, so that two
  // programs appending at once keep both texts whole. Starts on a new line when the file
  // does not end with one, and is on the disk before it returns. A write that fails is
  // taken back; only a kill or a power loss during the write leaves part of the text.
  // Empty when written, otherwise why not ("Permission denied", "not a regular file").
  std::string AppendToFile(std::string_view name, std::string_view text);
  // A seam for tests: a full disk or a kill mid-save cannot be had on demand otherwise.
  // Plays the fault on the next FileCreate (and its writes and close) or AppendToFile.
  void TestSeamInjectFileFault(FileFault fault) { file_fault_ = fault; }
  // 0 = success; reading it clears it.
  int FileIoResult();

  // ---------------- heap ----------------
  HeapMarker HeapMark() const { return HeapMarker{next_serial_}; }
  void HeapRelease(HeapMarker mark);
  // At most 65521 bytes; a block that cannot be had ends the program with code 203.
  uint8_t* Allocate(size_t bytes);
  void Deallocate(uint8_t* block);
  size_t HeapBytesInUse() const { return heap_in_use_; }

  [[noreturn]] void ExitProgram(int code);
  // Ends the program with a runtime error code (see IoError, kAllocateFailedExitCode)
  // and its text: the code, what it means, then `detail` (a file name, or what the heap
  // was asked for).
  [[noreturn]] void ExitWithRuntimeError(int code, std::string_view detail);

  // Shows the page on the host if what is shown changed since it was last shown.
  void PresentIfChanged();

 private:
  void SetIoError(int code, const RecordFile& file);
  void ResyncGameClock();
  // Turns the clicks that have come into keys to type, and types the next when the
  // buffer is empty.
  void TypeClickKeys();
  // Blocks on the host until a key is in the buffer (a click that means nothing here
  // is no key).
  void WaitForKey();
  void MarkDrawn() {
    if (shown_page_ == 0) shown_changed_ = true;
  }

  Host& host_;

  // display
  DisplayPages pages_{};
  PagePlaneMemory plane_memory_;
  PaletteRgb palette_{};
  bool palette_read_ = false;
  bool graphics_open_ = false;
  int display_result_ = 0;
  std::string display_error_text_;
  int draw_colour_ = 15;
  int background_colour_ = 0;
  int shown_page_ = 0;
  bool shown_changed_ = true;
  uint8_t write_planes_ = 15;

  // keyboard
  KeyBuffer keys_;
  bool polled_since_pause_ = false;

  // mouse
  ClickMeaning click_meaning_;
  std::deque<KeyStroke> click_keys_;  // still to type for the latest click
  uint64_t pushes_after_click_key_ = 0;

  // time
  uint64_t game_clock_ms_ = 0;

  // console
  uint8_t console_attribute_ = 0x07;

  // random
  uint32_t random_seed_ = 0;

  // files
  bool io_checks_ = true;
  int io_result_ = 0;
  FileFault file_fault_ = FileFault::kNone;

  // heap
  struct Block {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
    uint64_t serial = 0;
  };
  std::vector<Block> blocks_;
  uint64_t next_serial_ = 1;
  size_t heap_in_use_ = 0;

  friend class PagePlaneMemory;
};

// Heap available to the program, like the conventional memory the game was made for.
inline constexpr size_t kHeapLimitBytes = 1u << 20;

}  // namespace quill
