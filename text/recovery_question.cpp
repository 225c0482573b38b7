/*
 * Phrases the start-up question that offers a recovery copy back. DiskSinceCopy compares the file
 * now at the copy's path with the identity the copy recorded. RecoveryQuestion turns the copy's
 * kind, its write time and that result into the text, and drops the disk state for an interrupted
 * save.
 */
#include "text/recovery_question.h"

#include <ctime>

#include "platform/core/paths/path_text.h"

namespace {

std::string LocalTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  // Starts empty, so a time that localtime_r cannot split gives an empty string.
  char text[32] = "";
  if (::localtime_r(&time, &parts) != nullptr)
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
  return text;
}

std::string DiskLine(DiskSince disk) {
  switch (disk) {
    case DiskSince::NoFile:
      break;
    case DiskSince::Unchanged:
      return "ファイルは、その後変更されていません。\r\n";
    case DiskSince::Changed:
      return "ファイルは、その後ほかのプログラムによって変更されています。\r\n";
    case DiskSince::Deleted:
      return "ファイルは、その後削除されています。\r\n";
  }
  // NoFile, and any value not listed, adds no line.
  return {};
}

}  // namespace

DiskSince DiskSinceCopy(const RecoveryCopy& copy) {
  if (copy.fileName.empty()) return DiskSince::NoFile;
  const std::optional<FileIdentity> now = FileIdentityAt(copy.fileName);
  if (!now) return DiskSince::Deleted;
  // A copy with no recorded identity counts as Changed whenever a file exists.
  return copy.identity && *now == *copy.identity ? DiskSince::Unchanged : DiskSince::Changed;
}

std::string RecoveryQuestion(const RecoveryCopy& copy, DiskSince disk) {
  const std::string file =
      copy.fileName.empty() ? std::string("新規ファイル") : PathForDisplay(copy.fileName);
  std::string text;
  // Any kind but Unsaved is taken as an interrupted save.
  if (copy.kind == RecoveryCopy::Kind::Unsaved) {
    text = "前回、[保存] されていない変更を残したまま終了しました。\r\n\r\n";
    text += "ファイル: " + file + "\r\n";
    text += "変更の日時: " + LocalTime(copy.writtenAt) + "\r\n";
  } else {
    text =
        "ファイルの上書き [保存] が途中で中断されました。ファイルの内容が壊れている"
        "おそれがあります。\r\n\r\n";
    text += "ファイル: " + file + "\r\n";
    text += "保存を始めた日時: " + LocalTime(copy.writtenAt) + "\r\n";
    disk = DiskSince::NoFile;  // the interrupted save itself changed it
  }
  text += DiskLine(disk);
  text += copy.kind == RecoveryCopy::Kind::Unsaved ? "\r\nこの内容を復元しますか？\r\n"
                                                   : "\r\n保存する前の内容を復元しますか？\r\n";
  text += "[いいえ] を選ぶと、この内容は破棄されます。\r\n";
  return text;
}
