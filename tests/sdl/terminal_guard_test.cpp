// The terminal put back on the ways out that skip the host's ConsoleRestore: the sdl host
// runs in a child process whose standard output and error are a pseudo-terminal, changes
// the terminal as the game does (cursor hidden, black on black), and then ends as the
// case says. The parent reads everything written to the terminal and how the child ended.
#include "platform/sdl/terminal_guard.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_host.h"

namespace quill {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerHandlesFaults = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerHandlesFaults = true;
#else
constexpr bool kSanitizerHandlesFaults = false;
#endif
#else
constexpr bool kSanitizerHandlesFaults = false;
#endif

constexpr int kSurvivedExitCode = 0;
constexpr int kChildSetUpFailed = 98;
const std::string kHideAndBlack = "\x1b[?25l\x1b[0;30;40m";
const std::string kRestore = kTerminalRestoreBytes;

struct Ending {
  std::string terminal;  // every byte the child wrote to the terminal
  int status = 0;        // as waitpid gives it
};

// Runs `before_host` (dispositions as the program found them), then an sdl host on a
// pseudo-terminal that hides the cursor and sets black on black, then `end`. A child that
// lives through `end` restores the console and exits with kSurvivedExitCode.
Ending RunOnTerminal(const std::function<void()>& before_host,
                     const std::function<void(SdlHost&)>& end) {
  Ending ending;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return ending;
  }
  const std::string slave_name = ptsname(master);
  const pid_t child = fork();
  if (child == 0) {
    const int slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0 || dup2(slave, STDOUT_FILENO) < 0 || dup2(slave, STDERR_FILENO) < 0)
      _exit(kChildSetUpFailed);
    close(slave);
    close(master);
    // No core files from the signals that dump them.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // As from an interactive shell, whatever ran this test.
    for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
      std::signal(signal_number, SIG_DFL);
    before_host();
    {
      SdlHost host;
      host.ConsoleCursorShown(false);
      host.ConsoleOut("", 0x00);
      end(host);
      host.ConsoleRestore();
    }
    _exit(kSurvivedExitCode);
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // EIO once the child's side is closed
    ending.terminal.append(buffer, static_cast<size_t>(got));
  }
  close(master);
  waitpid(child, &ending.status, 0);
  return ending;
}

void SendSelf(int signal_number) {
  kill(getpid(), signal_number);
}

[[noreturn]] void ThrowOutOfAThread() {
  std::thread([] { throw std::runtime_error("the dice are lost"); }).join();
  std::abort();
}

void WriteThroughNull() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

TEST(TerminalGuard, EveryEndingSignalPutsTheTerminalBackThenEndsWithThatSignal) {
  struct Case {
    const char* name;
    std::function<void(SdlHost&)> end;
    int signal_number;
  };
  const std::vector<Case> cases = {
      {"SIGTERM", [](SdlHost&) { SendSelf(SIGTERM); }, SIGTERM},
      {"SIGHUP", [](SdlHost&) { SendSelf(SIGHUP); }, SIGHUP},
      {"SIGQUIT", [](SdlHost&) { SendSelf(SIGQUIT); }, SIGQUIT},
      {"Ctrl+C honoured",
       [](SdlHost& host) {
         host.ConsoleBreakCheck(true);
         SendSelf(SIGINT);
       },
       SIGINT},
      {"abort", [](SdlHost&) { std::abort(); }, SIGABRT},
  };
  for (const Case& c : cases) {
    const Ending ending = RunOnTerminal([] {}, c.end);
    ASSERT_TRUE(WIFSIGNALED(ending.status)) << c.name << ": status " << ending.status;
    EXPECT_EQ(WTERMSIG(ending.status), c.signal_number) << c.name;
    EXPECT_EQ(ending.terminal, kHideAndBlack + kRestore) << c.name;
  }
}

TEST(TerminalGuard, AnUncaughtExceptionShowsItsMessageInTheRestoredTerminalThenAborts) {
  const Ending ending = RunOnTerminal([] {}, [](SdlHost&) { ThrowOutOfAThread(); });
  ASSERT_TRUE(WIFSIGNALED(ending.status)) << ending.status;
  EXPECT_EQ(WTERMSIG(ending.status), SIGABRT);
  const size_t restored = ending.terminal.find(kRestore);
  const size_t message = ending.terminal.find("the dice are lost");
  ASSERT_NE(restored, std::string::npos) << ending.terminal;
  ASSERT_NE(message, std::string::npos) << ending.terminal;
  EXPECT_LT(restored, message);
  EXPECT_EQ(ending.terminal.rfind(kRestore), restored) << "put back once";
}

TEST(TerminalGuard, AFaultPutsTheTerminalBackAndStillEndsAsAFault) {
  // Under AddressSanitizer its own fault handler comes first, reports and exits.
  if (kSanitizerHandlesFaults) GTEST_SKIP() << "the sanitizer handles faults";
  const Ending ending = RunOnTerminal([] {}, [](SdlHost&) { WriteThroughNull(); });
  EXPECT_EQ(ending.terminal, kHideAndBlack + kRestore);
  ASSERT_TRUE(WIFSIGNALED(ending.status)) << ending.status;
  EXPECT_EQ(WTERMSIG(ending.status), SIGSEGV);
}

TEST(TerminalGuard, IgnoredSignalsStayIgnored) {
  // Ctrl+C during play, and a hang-up under nohup.
  const Ending interrupted = RunOnTerminal([] {},
                                           [](SdlHost& host) {
                                             host.ConsoleBreakCheck(false);
                                             SendSelf(SIGINT);
                                           });
  ASSERT_TRUE(WIFEXITED(interrupted.status)) << interrupted.status;
  EXPECT_EQ(WEXITSTATUS(interrupted.status), kSurvivedExitCode);
  const Ending hung_up =
      RunOnTerminal([] { std::signal(SIGHUP, SIG_IGN); }, [](SdlHost&) { SendSelf(SIGHUP); });
  ASSERT_TRUE(WIFEXITED(hung_up.status)) << hung_up.status;
  EXPECT_EQ(WEXITSTATUS(hung_up.status), kSurvivedExitCode);
  EXPECT_EQ(hung_up.terminal, kHideAndBlack + kRestore);
}

// SDL's X11 driver keeps the error handler it finds as it starts, and puts it back before
// it closes its connections; an error still on its way is read at that close. The case
// calls the handler SDL would keep.
struct XErrorCase {
  const char* name;
  bool closing_own_window;
};

class TerminalGuardXErrors : public testing::TestWithParam<XErrorCase> {};

TEST_P(TerminalGuardXErrors, ARefusedRequestIsALostDisplayUnlessTheWindowIsClosing) {
  void* const xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) GTEST_SKIP() << "no Xlib on this machine";
  using Handler = int (*)(void*, void*);
  using SetHandler = Handler (*)(Handler);
  const auto set_handler = reinterpret_cast<SetHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
  ASSERT_NE(set_handler, nullptr);
  const bool closing = GetParam().closing_own_window;
  const Ending ending = RunOnTerminal([] {},
                                      [&](SdlHost&) {
                                        TerminalGuard::WatchX11Display();
                                        const Handler kept = set_handler(nullptr);
                                        if (closing) TerminalGuard::QuietX11Errors();
                                        kept(nullptr, nullptr);
                                        TerminalGuard::UnwatchX11Display();
                                      });
  ASSERT_TRUE(WIFEXITED(ending.status)) << ending.status;
  if (closing) {
    EXPECT_EQ(WEXITSTATUS(ending.status), kSurvivedExitCode);
    EXPECT_EQ(ending.terminal, kHideAndBlack + kRestore);
  } else {
    EXPECT_EQ(WEXITSTATUS(ending.status), 1);
    EXPECT_EQ(ending.terminal.substr(0, kHideAndBlack.size() + kRestore.size()),
              kHideAndBlack + kRestore);
    EXPECT_NE(ending.terminal.find("the display was lost"), std::string::npos) << ending.terminal;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalGuardXErrors,
                         testing::Values(XErrorCase{"InPlay", false},
                                         XErrorCase{"WhileTheWindowCloses", true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TerminalGuard, ATerminalPutBackIsNotWrittenToAgain) {
  const Ending ending = RunOnTerminal([] {},
                                      [](SdlHost& host) {
                                        host.ConsoleRestore();
                                        SendSelf(SIGTERM);
                                      });
  ASSERT_TRUE(WIFSIGNALED(ending.status)) << ending.status;
  EXPECT_EQ(WTERMSIG(ending.status), SIGTERM);
  EXPECT_EQ(ending.terminal, kHideAndBlack + kRestore);
}

}  // namespace
}  // namespace quill
