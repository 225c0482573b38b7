#include "text/utf8_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>

#include <filesystem>

#include "platform/core/app_error.h"
#include "platform/core/ini_test_folder.h"
#include "platform/core/lock_holder.h"
#include "platform/core/small_file_system.h"
#include "platform/core/system_path.h"
#include "text/local_literal.h"

using namespace std::literals;

namespace {

// The message of the AppError that `action` raises, or a note that it raised none.
template <typename Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const AppError& error) {
    return error.what();
  }
  return "(no error)";
}

class Utf8FileTest : public testing::Test {
 protected:
  IniTestFolder folder_;
};

TEST_F(Utf8FileTest, ReadsAndWritesThroughTheConversions) {
  // A local-text path with double-byte characters, one ending in "\".
  const std::string path = folder_.PathOf("") + Local(u"表示.txt");
  IniTestFolder::WriteBytes(LocalPathToSystem(path), "\xE3\x81\x82\nb");
  EXPECT_EQ(ReadUtf8File(path), "\x82\xA0\r\nb\r\n");
  WriteUtf8File(path, "\x82\xA2\rc");
  EXPECT_EQ(IniTestFolder::ReadBytes(LocalPathToSystem(path)), "\xE3\x81\x84\r\nc\r\n");
  WriteUtf8File(path, "");
  EXPECT_EQ(IniTestFolder::ReadBytes(LocalPathToSystem(path)), "");
  EXPECT_EQ(ReadUtf8File(path), "");
}

// A file that is not empty but would load as less than it holds is refused.
TEST_F(Utf8FileTest, RefusesFilesThatWouldLoseText) {
  const std::string_view refused[] = {
      "caf\xE9\r\n"sv,   // Latin-1
      "\x83\x41\r\n"sv,  // Shift_JIS
      "a\xF0\x9F\x98\x80"
      "b\r\n"sv,       // beyond U+FFFF
      "ab\xC3"sv,      // cut short at the end
      "ab\0cd\r\n"sv,  // a NUL byte
      "\0"sv,
      "ab\xC0\x80"
      "cd\r\n"sv,  // decodes to U+0000
  };
  const std::string path = folder_.PathOf("doc.txt");
  for (std::string_view bytes : refused) {
    IniTestFolder::WriteBytes(path, bytes);
    EXPECT_EQ(ErrorOf([&] { ReadUtf8File(path); }),
              "ファイル " + path + " は UTF-8 のテキストとして読み込めません")
        << testing::PrintToString(bytes);
  }
  // Text that only changes form still loads: a byte-order mark, odd line
  // breaks, an overlong line feed, a character the page lacks.
  IniTestFolder::WriteBytes(path,
                            "\xEF\xBB\xBF"
                            "a\n\rb\xC0\x8A\xC3\xA9");
  EXPECT_EQ(ReadUtf8File(path), "?a\r\n\r\nb\n?\r\n");
}

TEST_F(Utf8FileTest, ReportsFilesThatCannotBeOpened) {
  const std::string locked = folder_.PathOf("locked.txt");
  IniTestFolder::WriteBytes(locked, "text\r\n");
  std::filesystem::create_directory(folder_.PathOf("folder"));
  {
    LockHolder writer(locked, LOCK_EX);
    EXPECT_EQ(ErrorOf([&] { ReadUtf8File(locked); }), "ファイル " + locked + " は開けません");
  }
  EXPECT_EQ(ReadUtf8File(locked), "text\r\n");
  {
    LockHolder reader(locked, LOCK_SH);  // other readers are welcome
    EXPECT_EQ(ReadUtf8File(locked), "text\r\n");
  }
  for (const std::string& path : {folder_.PathOf("missing.txt"), folder_.PathOf("folder")}) {
    EXPECT_EQ(ErrorOf([&] { ReadUtf8File(path); }), "ファイル " + path + " は開けません");
  }
}

TEST_F(Utf8FileTest, ReportsFilesThatCannotBeCreated) {
  const std::string readOnly = folder_.PathOf("readonly.txt");
  IniTestFolder::WriteBytes(readOnly, "keep");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  const std::string locked = folder_.PathOf("locked.txt");
  IniTestFolder::WriteBytes(locked, "keep");
  LockHolder reader(locked, LOCK_SH);

  for (const std::string& path : {readOnly, locked, folder_.PathOf("missing/doc.txt")}) {
    EXPECT_EQ(ErrorOf([&] { WriteUtf8File(path, "lost"); }),
              "ファイル " + path + " を作成できません");
  }
  EXPECT_EQ(IniTestFolder::ReadBytes(readOnly), "keep");
  EXPECT_EQ(IniTestFolder::ReadBytes(locked), "keep");
}

TEST(Utf8FileFullDisk, ReportsTheWriteErrorAndKeepsThePreviousFile) {
  SmallFileSystem disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  const std::string path = disk.PathOf("doc.txt");
  WriteUtf8File(path, "previous\r\n");
  // Each "あ" takes two bytes here and three in UTF-8.
  std::string text;
  for (std::size_t i = 0; i < SmallFileSystem::kCapacity / 3; ++i) text += "\x82\xA0";
  EXPECT_EQ(ErrorOf([&] { WriteUtf8File(path, text); }), "ストリームへの書き込みエラー");
  EXPECT_EQ(ReadUtf8File(path), "previous\r\n");
  EXPECT_EQ(CountEntries(disk.Path()), 1u);
}

}  // namespace
