#include "text/utf8_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/core/app_error.h"
#include "support/core/ini_test_folder.h"
#include "support/core/lock_holder.h"
#include "support/core/small_file_system.h"
#include "text/editor_capacity.h"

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
  // A name the code page cannot hold and one that is not UTF-8.
  for (const std::string name : {"〜表示.txt", "caf\xE9.txt"}) {
    const std::string path = folder_.PathOf("") + name;
    IniTestFolder::WriteBytes(path, "\xE3\x81\x82\nb");
    EXPECT_EQ(ReadUtf8File(path).text, "\x82\xA0\r\nb\r\n");
    WriteUtf8File(path, "\x82\xA2\rc");
    EXPECT_EQ(IniTestFolder::ReadBytes(path), "\xE3\x81\x84\r\nc\r\n");
    WriteUtf8File(path, "");
    EXPECT_EQ(IniTestFolder::ReadBytes(path), "");
    EXPECT_EQ(ReadUtf8File(path).text, "");
  }
}

// Text that only changes form loads: a byte-order mark at the start is
// dropped, line breaks are put in CR LF form, and a character the page lacks
// is replaced and reported.
TEST_F(Utf8FileTest, LoadsWellFormedTextAndReportsWhatItChanged) {
  const std::string path = folder_.PathOf("doc.txt");
  IniTestFolder::WriteBytes(path,
                            "\xEF\xBB\xBF"
                            "a\n\rb\xC3\xA9");
  const LoadedText loaded = ReadUtf8File(path);
  EXPECT_EQ(loaded.text, "a\r\n\r\nb?\r\n");
  EXPECT_EQ(loaded.changes, (LoadChanges{1, 3}));

  IniTestFolder::WriteBytes(path, "\xEF\xBB\xBF");
  EXPECT_EQ(ReadUtf8File(path).text, "");
  IniTestFolder::WriteBytes(path, "\xEF\xBB\xBF\xEF\xBB\xBF");  // only the first is dropped
  EXPECT_EQ(ReadUtf8File(path).changes, (LoadChanges{1, 1}));
}

// A file that is not well-formed UTF-8 of characters the editor can hold is
// refused, and left as it was.
struct RefusedFile {
  const char* name;  // draws the bytes
  std::string_view bytes;
};

class Utf8FileRefusalTest : public Utf8FileTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(Utf8FileRefusalTest, RefusesTheFileAndLeavesIt) {
  const std::string path = folder_.PathOf("doc.txt");
  IniTestFolder::WriteBytes(path, GetParam().bytes);
  EXPECT_EQ(ErrorOf([&] { ReadUtf8File(path); }),
            "ファイル " + path + " は UTF-8 のテキストとして読み込めません");
  EXPECT_EQ(IniTestFolder::ReadBytes(path), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8FileRefusalTest,
    testing::Values(RefusedFile{"Latin1_caf_E9", "caf\xE9\r\n"sv},
                    RefusedFile{"ShiftJisKatakana_83_41", "\x83\x41\r\n"sv},
                    RefusedFile{"ShiftJisHiragana_82A0_82A2_82A4_82A6_82A8",
                                "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\r\n"sv},
                    RefusedFile{"StrayContinuation_a_80_b",
                                "a\x80"
                                "b\r\n"sv},
                    RefusedFile{"StrayContinuationAfterACharacter_E38182_BF", "\xE3\x81\x82\xBF"sv},
                    RefusedFile{"Overlong_C0_AF", "\xC0\xAF"sv},
                    RefusedFile{"OverlongLineFeed_ab_C0_8A_cd",
                                "ab\xC0\x8A"
                                "cd\r\n"sv},
                    RefusedFile{"OverlongNul_ab_C0_80_cd",
                                "ab\xC0\x80"
                                "cd\r\n"sv},
                    RefusedFile{"Overlong_C1_BF", "\xC1\xBF"sv},
                    RefusedFile{"Overlong_E0_80_80", "\xE0\x80\x80"sv},
                    RefusedFile{"Overlong_E0_9F_BF", "\xE0\x9F\xBF"sv},
                    RefusedFile{"Surrogate_ED_A0_80", "\xED\xA0\x80\r\n"sv},
                    RefusedFile{"Surrogate_ED_BF_BF", "\xED\xBF\xBF"sv},
                    RefusedFile{"CutShortAtTheEnd_ab_C3", "ab\xC3"sv},
                    RefusedFile{"CutShortAtTheEnd_E3_81", "\xE3\x81"sv},
                    RefusedFile{"CutShortBeforeALineBreak_E3_81_CR_LF", "\xE3\x81\r\n"sv},
                    RefusedFile{"CutShortBeforeAscii_C3_a",
                                "\xC3"
                                "a"sv},
                    RefusedFile{"BeyondUFFFF_a_F0_9F_98_80_b",
                                "a\xF0\x9F\x98\x80"
                                "b\r\n"sv},
                    RefusedFile{"BeyondUFFFF_F4_8F_BF_BF", "\xF4\x8F\xBF\xBF"sv},
                    RefusedFile{"NeverValid_F5_80_80_80", "\xF5\x80\x80\x80"sv},
                    RefusedFile{"NeverValid_a_FE_FF", "a\xFE\xFF"sv},
                    RefusedFile{"Nul_ab_00_cd", "ab\0cd\r\n"sv}, RefusedFile{"Nul_00", "\0"sv},
                    RefusedFile{"ByteOrderMarkThenLatin1_EF_BB_BF_E9", "\xEF\xBB\xBF\xE9"sv}),
    [](const testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

TEST_F(Utf8FileTest, ReportsFilesThatCannotBeOpened) {
  const std::string locked = folder_.PathOf("locked.txt");
  IniTestFolder::WriteBytes(locked, "text\r\n");
  std::filesystem::create_directory(folder_.PathOf("folder"));
  {
    LockHolder writer(locked, LOCK_EX);
    EXPECT_EQ(ErrorOf([&] { ReadUtf8File(locked); }), "ファイル " + locked + " は開けません");
  }
  EXPECT_EQ(ReadUtf8File(locked).text, "text\r\n");
  {
    LockHolder reader(locked, LOCK_SH);  // other readers are welcome
    EXPECT_EQ(ReadUtf8File(locked).text, "text\r\n");
  }
  for (const std::string& path : {folder_.PathOf("missing.txt"), folder_.PathOf("folder")}) {
    EXPECT_EQ(ErrorOf([&] { ReadUtf8File(path); }), "ファイル " + path + " は開けません");
  }
}

// What can never be a document is refused from its kind or size, at once:
// nothing blocks and nothing is read whole.
TEST_F(Utf8FileTest, RefusesSpecialAndOversizedFilesWithoutReadingThem) {
  const std::string fifo = folder_.PathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(folder_.PathOf("folder"));
  const std::string sparse = folder_.PathOf("sparse.txt");
  IniTestFolder::WriteBytes(sparse, "");
  std::filesystem::resize_file(sparse, std::uintmax_t{2} << 30);
  const std::string justTooLarge = folder_.PathOf("large.txt");
  IniTestFolder::WriteBytes(justTooLarge, std::string(kMaxDocumentFileBytes + 1, 'a'));

  const struct {
    std::string path;
    std::string error;
  } refused[] = {
      {fifo, "ファイル " + fifo + " は開けません"},
      {"/dev/zero", "ファイル /dev/zero は開けません"},
      {folder_.PathOf("folder"), "ファイル " + folder_.PathOf("folder") + " は開けません"},
      {"/proc/self/status", "ファイル /proc/self/status は開けません"},  // no size, yet bytes
      {sparse, "RichEdit での行の挿入エラー"},
      {justTooLarge, "RichEdit での行の挿入エラー"},
  };
  for (const auto& row : refused) {
    EXPECT_EQ(ErrorOf([&] { ReadUtf8File(row.path); }), row.error) << row.path;
  }
  // A file that could fit is read, and refused only when its text does not:
  // the editor's capacity counts each line break as one character.
  IniTestFolder::WriteBytes(justTooLarge, std::string(kMaxDocumentFileBytes, 'a'));
  EXPECT_EQ(ErrorOf([&] { ReadUtf8File(justTooLarge); }), "RichEdit での行の挿入エラー");
  const std::string full = folder_.PathOf("full.txt");
  IniTestFolder::WriteBytes(full, std::string(kEditorCapacity / 2 - 1, 'a') + "\r\n" +
                                      std::string(kEditorCapacity / 2 - 1, 'b') + "\n");
  EXPECT_EQ(ReadUtf8File(full).text.size(), std::size_t{kEditorCapacity} + 2);
  IniTestFolder::WriteBytes(full, "\xE3\x81\x82" + std::string(kEditorCapacity - 1, 'a'));
  EXPECT_EQ(ErrorOf([&] { ReadUtf8File(full); }), "RichEdit での行の挿入エラー");
}

// The identity reported is that of the file read or written, so a later look
// at the path tells whether anyone has changed it since.
TEST_F(Utf8FileTest, ReportsTheIdentityOfTheFileReadAndWritten) {
  const std::string path = folder_.PathOf("doc.txt");
  const FileIdentity written = WriteUtf8File(path, "one\r\n");
  EXPECT_EQ(FileIdentityAt(path), written);
  EXPECT_EQ(written.size, 5);
  EXPECT_EQ(ReadUtf8File(path).identity, written);

  const FileIdentity rewritten = WriteUtf8File(path, "two\r\n");
  EXPECT_NE(rewritten, written);  // a new file took the name
  EXPECT_EQ(ReadUtf8File(path).identity, rewritten);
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
  EXPECT_EQ(ReadUtf8File(path).text, "previous\r\n");
  EXPECT_EQ(CountEntries(disk.Path()), 1u);
}

}  // namespace
