// Where the settings file lives: beside a program in a folder of the user's
// own that the user may write or that already has one, in the user's
// configuration folder otherwise.
#include "platform/core/ini/settings_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/core/ini_test_folder.h"
#include "support/core/other_user.h"

namespace {

TEST(SettingsLocation, UserFileFollowsXdgConfigHomeThenHome) {
  struct Case {
    std::string home, xdgConfigHome, expected;
  };
  const Case cases[] = {
      {"/home/u", "", "/home/u/.config/quillmere/quillmere.INI"},
      {"/home/u/", "", "/home/u/.config/quillmere/quillmere.INI"},
      {"/home/u", "/srv/cfg", "/srv/cfg/quillmere/quillmere.INI"},
      {"/home/u", "/srv/cfg//", "/srv/cfg/quillmere/quillmere.INI"},
      {"", "/srv/cfg", "/srv/cfg/quillmere/quillmere.INI"},
      // A relative XDG_CONFIG_HOME is not to be used.
      {"/home/u", "cfg", "/home/u/.config/quillmere/quillmere.INI"},
      {"/", "", "/.config/quillmere/quillmere.INI"},
      {"/home/u", "/", "/quillmere/quillmere.INI"},
      // The file system's bytes, whatever they are: 太 in UTF-8, a Latin-1 é.
      {"/home/\xE5\xA4\xAA", "", "/home/\xE5\xA4\xAA/.config/quillmere/quillmere.INI"},
      {"/home/u", "/c\xE9", "/c\xE9/quillmere/quillmere.INI"},
      // No folder to use.
      {"", "", ""},
      {"home/u", "", ""},
      {"", "cfg", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserSettingsPath({c.home, c.xdgConfigHome}), c.expected)
        << "HOME=" << c.home << " XDG_CONFIG_HOME=" << c.xdgConfigHome;
  }
}

// The choice as an ordinary user meets it: the program's folder belongs to
// root unless the user was given it. A folder another user may write is
// never used, whatever it holds: that user could have planted the file, or
// a link in its place.
TEST(SettingsLocation, BesideTheProgramOnlyInAFolderOfTheUsersOwn) {
  IniTestFolder scratch;
  ASSERT_EQ(::chmod(scratch.PathOf("").c_str(), 0755), 0);
  const SettingsEnvironment user{"/home/u", ""};
  struct Case {
    const char* name;
    uid_t owner;
    mode_t folderMode;
    bool settingsFileThere;
    SettingsEnvironment environment;
    bool beside;
  };
  const Case cases[] = {
      {"users-own", kNobody, 0755, false, user, true},
      {"users-own-private", kNobody, 0700, false, user, true},
      {"not-searchable", kNobody, 0600, false, user, false},
      {"group-writable", kNobody, 0775, false, user, false},
      {"group-writable-with-file", kNobody, 0775, true, user, false},
      {"shared", 0, 01777, true, user, false},
      {"writable-by-all", 0, 0777, false, user, false},
      {"installed", 0, 0755, false, user, false},
      {"installed-with-file", 0, 0755, true, user, true},
      {"read-only-copy", 0, 0555, true, user, true},
      {"installed-no-home", 0, 0755, false, {"", ""}, true},
  };
  for (const Case& c : cases) {
    const std::string folder = scratch.PathOf(c.name);
    std::filesystem::create_directory(folder);
    if (c.settingsFileThere) IniTestFolder::WriteBytes(folder + "/quillmere.INI", "[Screen]\r\n");
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder.c_str(), c.owner, c.owner), 0);
    }
    const std::string expected =
        c.beside ? folder + "/quillmere.INI" : "/home/u/.config/quillmere/quillmere.INI";
    const std::optional<bool> right = RunAsNobody(
        [&] { return SettingsLocation(folder + "/quillmere", c.environment) == expected; });
    if (!right) GTEST_SKIP() << "needs root to act as the user nobody";
    EXPECT_TRUE(*right) << c.name << ": expected " << expected;
  }
}

TEST(SettingsLocation, ProcessEnvironmentFallsBackToTheAccountsHome) {
  const char* saved = std::getenv("HOME");
  const std::string savedHome = saved != nullptr ? saved : "";
  ::setenv("HOME", "/somewhere/else", 1);
  EXPECT_EQ(ProcessSettingsEnvironment().home, "/somewhere/else");
  ::unsetenv("HOME");
  const std::string accountHome = ProcessSettingsEnvironment().home;
  if (saved != nullptr) ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_TRUE(!accountHome.empty() && accountHome.front() == '/') << accountHome;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(SettingsLocation, MakeSettingsFolderMakesTheMissingFoldersForTheUserAlone) {
  IniTestFolder scratch;
  const std::string home = scratch.PathOf("home");
  std::filesystem::create_directory(home);
  ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
  const std::string settings = UserSettingsPath({home, ""});

  MakeSettingsFolder(settings);
  EXPECT_EQ(ModeOf(home), 0755u);
  EXPECT_EQ(ModeOf(home + "/.config"), 0700u);
  EXPECT_EQ(ModeOf(home + "/.config/quillmere"), 0700u);
  EXPECT_FALSE(std::filesystem::exists(settings));

  // Again, with everything there: nothing changes.
  ASSERT_EQ(::chmod((home + "/.config").c_str(), 0750), 0);
  MakeSettingsFolder(settings);
  EXPECT_EQ(ModeOf(home + "/.config"), 0750u);
}

TEST(SettingsLocation, MakeSettingsFolderLeavesAFileInTheWayToTheWrite) {
  IniTestFolder scratch;
  IniTestFolder::WriteBytes(scratch.PathOf(".config"), "not a folder");
  MakeSettingsFolder(scratch.PathOf(".config/quillmere/quillmere.INI"));
  EXPECT_EQ(IniTestFolder::ReadBytes(scratch.PathOf(".config")), "not a folder");
  EXPECT_FALSE(std::filesystem::exists(scratch.PathOf(".config/quillmere")));
}

}  // namespace

TEST(SettingsLocation, SettingsFileReplacesTheExtensionOfTheFileNameOnly) {
  EXPECT_EQ(SettingsPathFor("/opt/q/build/quillmere"), "/opt/q/build/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/opt/q.d/quillmere"), "/opt/q.d/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/a/b.c.d"), "/a/b.c.INI");
  EXPECT_EQ(SettingsPathFor("/opt/caf\xC3\xA9/quillmere"), "/opt/caf\xC3\xA9/quillmere.INI");
  EXPECT_EQ(SettingsPathFor("/opt/caf\xE9/x:y\\quillmere"), "/opt/caf\xE9/x:y\\quillmere.INI");
}
