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
  for (std::size_t i = 0; i < path.size(); i += page.CharacterLength(path, i)) {
    if (IsSeparator(path[i])) start = i + 1;
  }
  return start;
}

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string ExtractFileName(std::string_view path) {
  return std::string(path.substr(FileNameStart(path)));
}

std::string ExtractFilePath(std::string_view path) {
  return std::string(path.substr(0, FileNameStart(path)));
}

std::string SettingsPathFor(std::string_view executablePath) {
  const std::size_t nameStart = FileNameStart(executablePath);
  const std::size_t dot = executablePath.rfind('.');
  const std::size_t stemEnd =
      (dot != std::string_view::npos && dot >= nameStart) ? dot : executablePath.size();
  return std::string(executablePath.substr(0, stemEnd)) + ".INI";
}

std::string CutToBytes(std::string_view text, std::size_t maxBytes) {
  const CodePage& page = LocalCodePage();
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t width = page.CharacterLength(text, end);
    if (end + width > maxBytes) break;
    end += width;
  }
  return std::string(text.substr(0, end));
}
