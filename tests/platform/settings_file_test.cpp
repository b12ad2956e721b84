/*
 * Checks how settings text becomes a Settings value and back, and how that value is kept on disk.
 * The parsing tests work on strings alone, while the load and save tests each get a fresh
 * temporary directory. Problems in the input do not stop a load: they are collected in a list of
 * complaints beside a usable result. Saving instead returns false and fills in an error text. The
 * last test changes the process environment and puts it back before it ends.
 */
#include "platform/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quill {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory, so files left by one cannot affect another.
class SettingsDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the name has to be a writable array and not a pointer
    // to a literal.
    char name[] = "/tmp/quill-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights come back first, because a directory without them could not be emptied. The
    // error code overloads keep a failed cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& text) {
    const std::string path = dir_ + "/settings";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the path is handed out.
    std::ofstream(path) << text;
    return path;
  }
  std::string dir_;
};

TEST(SettingsParse, EveryKeyIsRead) {
  std::vector<std::string> complaints;
  // The lines vary on purpose: on, yes, true and 1 all switch a key on, blanks around the equals
  // sign are optional, and a trailing comment or carriage return is ignored.
  const Settings s = ParseSettings(
      "# a comment\n"
      "window_size = 1920x1080\n"
      "full_screen = on\n"
      "scaling = integer   # trailing comment\n"
      "marks = off\n"
      "numbers = yes\n"
      "classic = true\n"
      "  sound=off\n"
      "take_back = on\r\n"
      "alert = 1\n",
      complaints);
  // The streamed part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(complaints.empty()) << complaints.front();
  Settings want;
  want.window_width = 1920;
  want.window_height = 1080;
  want.full_screen = true;
  want.scaling = ScalingMode::kInteger;
  want.marks = false;
  want.numbers = true;
  want.classic = true;
  // The values follow sound = off, take_back = on and alert = 1 from the text.
  want.options = GameOptions{0, 1, 1};
  EXPECT_EQ(s, want);
}

TEST(SettingsParse, NothingGivesTheGamesOwnStart) {
  std::vector<std::string> complaints;
  EXPECT_EQ(ParseSettings("", complaints), Settings{});
  // The options stay unset here, which differs from having every option off.
  EXPECT_FALSE(Settings{}.options) << "the options start as the game always started them";
  EXPECT_TRUE(complaints.empty());
}

// A line it cannot read is named and left out; the lines around it still count.
TEST(SettingsParse, BadLinesAreNamedAndLeftOut) {
  struct Case {
    const char* line;
    const char* complaint;
  };
  const Case cases[] = {
      {"full_screen", "line 2: no '=' in \"full_screen\""},
      {"colour = blue", "line 2: unknown key \"colour\""},
      {"full_screen = maybe", "line 2: full_screen takes on or off, not \"maybe\""},
      {"window_size = 1280", "line 2: window_size takes WIDTHxHEIGHT, not \"1280\""},
      {"window_size = 0x960", "line 2: window_size takes WIDTHxHEIGHT, not \"0x960\""},
      {"window_size = 99999x960", "line 2: window_size takes WIDTHxHEIGHT, not \"99999x960\""},
      {"scaling = blurry", "line 2: scaling takes sharp or integer, not \"blurry\""},
      {"sound =", "line 2: sound takes on or off, not \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> complaints;
    const Settings s =
        ParseSettings(std::string("marks = off\n") + c.line + "\nnumbers = on\n", complaints);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_EQ(complaints[0], c.complaint);
    EXPECT_FALSE(s.marks);
    EXPECT_TRUE(s.numbers);
    // A refused value leaves its field as it was, so even the window_size cases keep a width of
    // 1280.
    EXPECT_TRUE(s.full_screen == false && s.window_width == 1280);
  }
}

TEST(SettingsParse, ATooSmallWindowGrowsToTheSmallestReadable) {
  std::vector<std::string> complaints;
  // A well-formed size below the minimum is raised on both sides, unlike 0x960 above, which is
  // refused.
  const Settings s = ParseSettings("window_size = 320x200\n", complaints);
  EXPECT_EQ(s.window_width, kMinimumWindowWidth);
  EXPECT_EQ(s.window_height, kMinimumWindowHeight);
}

TEST(SettingsParse, WhatIsWrittenReadsBackTheSame) {
  Settings s;
  s.window_width = 1000;
  s.window_height = 750;
  s.full_screen = true;
  s.scaling = ScalingMode::kInteger;
  s.numbers = true;
  s.options = GameOptions{1, 1, 0};
  // The default value has no options set and the other has them, so the text must keep that
  // difference too.
  for (const Settings& one : {Settings{}, s}) {
    std::vector<std::string> complaints;
    EXPECT_EQ(ParseSettings(FormatSettings(one), complaints), one);
    EXPECT_TRUE(complaints.empty());
  }
}

TEST_F(SettingsDirectory, AMissingFileGivesTheDefaultsQuietly) {
  std::vector<std::string> complaints;
  EXPECT_EQ(LoadSettings(dir_ + "/none/settings", complaints), Settings{});
  EXPECT_TRUE(complaints.empty());
}

TEST_F(SettingsDirectory, ADirectoryInItsPlaceIsNamed) {
  fs::create_directory(dir_ + "/settings");
  std::vector<std::string> complaints;
  EXPECT_EQ(LoadSettings(dir_ + "/settings", complaints), Settings{});
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_EQ(complaints[0], dir_ + "/settings: not a regular file");
}

TEST_F(SettingsDirectory, AnUnreadableFileIsNamed) {
  // Permission bits do not stop root from reading, so the load would succeed and the test would
  // fail.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string path = Write("numbers = on\n");
  ::chmod(path.c_str(), 0);
  std::vector<std::string> complaints;
  EXPECT_EQ(LoadSettings(path, complaints), Settings{});
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_NE(complaints[0].find("Permission denied"), std::string::npos) << complaints[0];
}

TEST_F(SettingsDirectory, BadLinesInTheFileAreNamedWithIt) {
  const std::string path = Write("numbers = on\nsize = big\n");
  std::vector<std::string> complaints;
  // The good first line still counts although the second is refused.
  EXPECT_TRUE(LoadSettings(path, complaints).numbers);
  ASSERT_EQ(complaints.size(), 1u);
  EXPECT_EQ(complaints[0], path + ": line 2: unknown key \"size\"");
}

TEST_F(SettingsDirectory, SavingMakesTheDirectoryAndReplacesTheFileWhole) {
  // Neither directory level exists yet, so the first save has to create both.
  const std::string path = dir_ + "/config/quillenbrascott/settings";
  Settings s;
  s.numbers = true;
  std::string error;
  ASSERT_TRUE(SaveSettings(path, s, error)) << error;
  s.scaling = ScalingMode::kInteger;
  // The second save meets an existing file, and the load below must see only the new contents.
  ASSERT_TRUE(SaveSettings(path, s, error)) << error;
  std::vector<std::string> complaints;
  EXPECT_EQ(LoadSettings(path, complaints), s);
  EXPECT_FALSE(fs::exists(path + ".new")) << "the temporary file is gone";
}

TEST_F(SettingsDirectory, SavingWhereNoFileCanBeIsRefusedWithTheReason) {
  fs::create_directory(dir_ + "/settings");  // a directory where the file would go
  std::string error;
  EXPECT_FALSE(SaveSettings(dir_ + "/settings", Settings{}, error));
  EXPECT_NE(error.find(dir_ + "/settings"), std::string::npos) << error;
  // A failed save must not leave its temporary file behind either.
  EXPECT_FALSE(fs::exists(dir_ + "/settings.new"));
  // An empty path is what SettingsPath returns when it finds no place, so saving there has to fail
  // as well.
  EXPECT_FALSE(SaveSettings("", Settings{}, error));
}

TEST(SettingsPlace, FollowsXdgConfigHomeThenHome) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Copies are needed because the setenv calls below may invalidate the pointers from getenv.
  // Afterwards the pointers serve only to tell whether a variable was set.
  const std::string saved_xdg = xdg ? xdg : "";
  const std::string saved_home = home ? home : "";
  ::setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(SettingsPath(), "/x/conf/quillenbrascott/settings");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  ::setenv("HOME", "/home/ann", 1);
  EXPECT_EQ(SettingsPath(), "/home/ann/.config/quillenbrascott/settings");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), "");
  // Both variables are unset by now, so one that was missing at the start stays missing and does
  // not come back as an empty string.
  if (xdg) ::setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
  if (home) ::setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace quill
