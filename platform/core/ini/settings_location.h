#pragma once
// Where the settings file lives. A program folder of the user's own (or
// root's) that no other user may write keeps it beside the executable, named
// after it, when the user may write there or the file is already there (a
// copy carried from machine to machine). Any other program keeps it in the
// user's configuration folder: an installed one (/usr/bin), and one in a
// folder others may write (a group folder, /tmp, a stick mounted for
// everyone), where another user could plant a file or a link for it to read
// or write: $XDG_CONFIG_HOME/quillmere/quillmere.INI, ~/.config/quillmere/
// when that variable is unset. Paths here are the file system's names.

#include <string>
#include <string_view>

// What the choice reads from the process's environment.
struct SettingsEnvironment {
  std::string home;           // $HOME
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME
};

// The settings file of an executable: its extension (from the last "." of the
// file name on) replaced by ".INI", or ".INI" appended when it has none.
std::string SettingsPathFor(std::string_view executablePath);

// This process's: $HOME, or the home folder of the user's account when HOME
// is unset or empty; $XDG_CONFIG_HOME as it is.
SettingsEnvironment ProcessSettingsEnvironment();

// The settings file in the user's configuration folder, or empty when the
// environment names none. An XDG_CONFIG_HOME that is not an absolute path is
// ignored, as the freedesktop base directory rules say.
std::string UserSettingsPath(const SettingsEnvironment& environment);

// The settings file of the executable at `executablePath`: beside it when
// its folder is the user's or root's, writable by no other user, and either
// writable and searchable by the user or already holding the file; otherwise
// the user's (beside it still when the environment names no user folder, so
// that the close reports the file it cannot write).
std::string SettingsLocation(std::string_view executablePath,
                             const SettingsEnvironment& environment);

// Makes the folder that is to hold the settings file, and the missing
// folders above it (MakePrivateFolders). A folder that cannot be made is left
// for the write of the file to report.
void MakeSettingsFolder(std::string_view settingsPath);
