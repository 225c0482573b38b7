#include "platform/core/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/app_error.h"
#include "platform/core/code_page.h"
#include "platform/core/ini_integer.h"
#include "platform/core/safe_file.h"
#include "platform/core/system_path.h"

namespace {

enum class FileState { Missing, Unreadable, Oversized, Read };

struct FileContents {
  FileState state = FileState::Missing;
  std::string bytes;
};

// Reads the whole file, never more than the size cap plus one byte. Opening
// without blocking keeps a FIFO or device in the settings file's place from
// stalling the program.
FileContents ReadSettingsFile(const std::string& systemPath) {
  FileContents contents;
  const int fd = ::open(systemPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    contents.state =
        (errno == ENOENT || errno == ENOTDIR) ? FileState::Missing : FileState::Unreadable;
    return contents;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    contents.state = FileState::Unreadable;
    return contents;
  }
  contents.state = FileState::Read;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      contents.state = FileState::Unreadable;
      break;
    }
    if (count == 0) break;
    contents.bytes.append(buffer, static_cast<std::size_t>(count));
    if (contents.bytes.size() > TIniFile::kMaxFileBytes) {
      contents.state = FileState::Oversized;
      break;
    }
  }
  ::close(fd);
  if (contents.state != FileState::Read) contents.bytes.clear();
  return contents;
}

[[noreturn]] void ThrowCannotWrite(const std::string& localPath) {
  throw AppError(FormatMessageWithLocal("%s に書き込めません", localPath));
}

// The document a change starts from: the file as it stands, or nothing for
// a missing or oversized file. A file that exists but cannot be read is not
// overwritten.
IniDocument LoadForChange(const std::string& localPath) {
  const FileContents contents = ReadSettingsFile(LocalPathToSystem(localPath));
  if (contents.state == FileState::Unreadable) ThrowCannotWrite(localPath);
  return IniDocument::Parse(contents.bytes);
}

void Store(const std::string& localPath, const IniDocument& document) {
  if (WriteFileSafely(LocalPathToSystem(localPath), document.Serialize()) != SafeWriteStatus::Ok) {
    ThrowCannotWrite(localPath);
  }
}

}  // namespace

TIniSectionValues::TIniSectionValues(const std::vector<IniKeyValue>& values) {
  for (const IniKeyValue& entry : values) {
    valuesByFoldedKey_.try_emplace(LocalCodePage().UpperCase(entry.key), entry.value);
  }
}

std::string TIniSectionValues::ReadString(std::string_view key,
                                          std::string_view defaultValue) const {
  const auto found = valuesByFoldedKey_.find(LocalCodePage().UpperCase(key));
  return found != valuesByFoldedKey_.end() ? found->second : std::string(defaultValue);
}

std::int32_t TIniSectionValues::ReadInteger(std::string_view key, std::int32_t defaultValue) const {
  return ParseIniInteger(ReadString(key, "")).value_or(defaultValue);
}

TIniSectionValues TIniFile::ReadSectionValues(std::string_view section) const {
  const FileContents contents = ReadSettingsFile(LocalPathToSystem(path_));
  return TIniSectionValues(IniDocument::Parse(contents.bytes).SectionValues(section));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  return ReadSectionValues(section).ReadString(key, defaultValue);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t defaultValue) const {
  return ReadSectionValues(section).ReadInteger(key, defaultValue);
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  WriteStrings(section, {{std::string(key), std::string(value)}});
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteStrings(std::string_view section, const std::vector<IniKeyValue>& values) {
  IniDocument document = LoadForChange(path_);
  document.SetValues(section, values);
  Store(path_, document);
}

void TIniFile::EraseSection(std::string_view section) {
  IniDocument document = LoadForChange(path_);
  if (document.EraseSection(section)) Store(path_, document);
}
