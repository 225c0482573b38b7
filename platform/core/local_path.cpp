/*
 * Splits local-text paths at "\", "/" or ":" and derives the settings file name from the
 * executable's, stepping a character at a time.
 */
#include "platform/core/local_path.h"

#include "platform/core/code_page.h"

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/' || c == ':';
}

// The index just after the last separator, or 0 when there is none.
std::size_t FileNameStart(std::string_view path) {
  const CodePage& page = LocalCodePage();
  std::size_t start = 0;
  // Stepping by the code page's character length keeps a separator byte inside a double-byte
  // character from counting.
  for (std::size_t i = 0; i < path.size(); i += page.CharacterLength(path, i)) {
    if (IsSeparator(path[i])) start = i + 1;
  }
  return start;
}

}  // namespace

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(FileNameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, FileNameStart(path)));
}

std::string SettingsPathFor(std::string_view executablePath) {
  const std::size_t nameStart = FileNameStart(executablePath);
  // A dot before nameStart lies in a folder name, so ".INI" is appended instead.
  const std::size_t dot = executablePath.rfind('.');
  const std::size_t stemEnd =
      (dot != std::string_view::npos && dot >= nameStart) ? dot : executablePath.size();
  return std::string(executablePath.substr(0, stemEnd)) + ".INI";
}
