// The question that offers a copy back says what has become of the file
// since, except for an interrupted save: that save itself changed the file,
// so "changed since" would tell the user nothing true.
#include "text/recovery_question.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kDiskLines[] = {
    "ファイルは、その後変更されていません。",
    "ファイルは、その後ほかのプログラムによって変更されています。",
    "ファイルは、その後削除されています。",
};

TEST(RecoveryQuestionTest, SaysWhatBecameOfTheFileExceptAfterAnInterruptedSave) {
  const struct {
    RecoveryCopy::Kind kind;
    DiskSince disk;
    const char* diskLine;  // nullptr: none of them
    const char* question;
  } cases[] = {
      {RecoveryCopy::Kind::Unsaved, DiskSince::Unchanged, kDiskLines[0],
       "この内容を復元しますか？"},
      {RecoveryCopy::Kind::Unsaved, DiskSince::Changed, kDiskLines[1], "この内容を復元しますか？"},
      {RecoveryCopy::Kind::Unsaved, DiskSince::Deleted, kDiskLines[2], "この内容を復元しますか？"},
      {RecoveryCopy::Kind::Unsaved, DiskSince::NoFile, nullptr, "この内容を復元しますか？"},
      {RecoveryCopy::Kind::InterruptedSave, DiskSince::Changed, nullptr,
       "保存する前の内容を復元しますか？"},
      {RecoveryCopy::Kind::InterruptedSave, DiskSince::Deleted, nullptr,
       "保存する前の内容を復元しますか？"},
  };
  for (const auto& c : cases) {
    RecoveryCopy copy;
    copy.kind = c.kind;
    copy.fileName = "/home/u/a.txt";
    const std::string text = RecoveryQuestion(copy, c.disk);
    SCOPED_TRACE(text);
    for (const char* line : kDiskLines) {
      EXPECT_EQ(text.find(line) != std::string::npos, c.diskLine == line) << line;
    }
    EXPECT_NE(text.find("ファイル: /home/u/a.txt\r\n"), std::string::npos);
    EXPECT_NE(text.find(c.question), std::string::npos);
  }
}

}  // namespace
