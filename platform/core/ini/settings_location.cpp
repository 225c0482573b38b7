/*
 * Picks the settings file's path: the folder beside the executable when OwnFolder accepts it and
 * the user can write there or the file already exists; otherwise a path under the configuration
 * folder, taken from XDG_CONFIG_HOME or from the home folder, which comes from the environment or
 * the account entry.
 */
#include "platform/core/ini/settings_location.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/core/files/private_folders.h"
#include "platform/core/paths/path_bytes.h"

namespace {

// Under the user's configuration folder.
constexpr std::string_view kUserSettingsFile = "/quillmere/quillmere.INI";

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string AccountHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A lookup failure, no entry or no home folder gives empty, which UserSettingsPath takes as no
  // home.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool SomethingThere(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A folder no user but this one (or root, who may anyway) can put a file or
// a link into.
bool OwnFolder(const std::string& folder) {
  struct stat info {};
  // stat follows a link, so the folder the link leads to is judged; 022 is the group and other
  // write bits.
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         (info.st_uid == ::geteuid() || info.st_uid == 0) && (info.st_mode & 022) == 0;
}

}  // namespace

std::string SettingsPathFor(std::string_view executablePath) {
  const std::string fileName = ExtractFileName(executablePath);
  // ExtractFileName returns a suffix of the path, so its length gives where the name starts; a dot
  // before that belongs to a folder: "/opt/v1.2/app" gives "/opt/v1.2/app.INI".
  const std::size_t nameStart = executablePath.size() - fileName.size();
  const std::size_t dot = executablePath.rfind('.');
  const std::size_t stemEnd =
      (dot != std::string_view::npos && dot >= nameStart) ? dot : executablePath.size();
  return std::string(executablePath.substr(0, stemEnd)) + ".INI";
}

SettingsEnvironment ProcessSettingsEnvironment() {
  SettingsEnvironment environment{Variable("HOME"), Variable("XDG_CONFIG_HOME")};
  if (environment.home.empty()) environment.home = AccountHome();
  return environment;
}

std::string UserSettingsPath(const SettingsEnvironment& environment) {
  std::string configHome;
  if (IsAbsolute(environment.xdgConfigHome)) {
    configHome = WithoutTrailingSlashes(environment.xdgConfigHome);
  } else if (IsAbsolute(environment.home)) {
    configHome = WithoutTrailingSlashes(environment.home);
    // A home of "/" gives "/.config", not "//.config".
    configHome += configHome == "/" ? ".config" : "/.config";
  } else {
    return {};
  }
  // An XDG_CONFIG_HOME of "/" would otherwise double the slash that begins the file's own path.
  if (configHome == "/") configHome.clear();
  return configHome + std::string(kUserSettingsFile);
}

std::string SettingsLocation(std::string_view executablePath,
                             const SettingsEnvironment& environment) {
  std::string beside = SettingsPathFor(executablePath);
  const std::string folder = ExtractFilePath(beside);
  if (!folder.empty() && OwnFolder(folder) &&
      (SomethingThere(beside) || ::access(folder.c_str(), W_OK | X_OK) == 0)) {
    return beside;
  }
  std::string user = UserSettingsPath(environment);
  return user.empty() ? beside : user;
}

void MakeSettingsFolder(std::string_view settingsPath) {
  MakePrivateFolders(ExtractFilePath(settingsPath));
}
