/*
 * Builds the recovery notices from two shared parts: Cause says why copies failed, naming the
 * folder where it matters, and Remedy says what to do. kNone and kCannotWrite have no text of
 * their own and get the general sentences that follow each switch.
 */
#include "text/recovery_messages.h"

#include "platform/core/app_error.h"

namespace {

// Why, as a sentence of its own.
std::string Cause(RecoveryTrouble trouble, const std::string& folder) {
  switch (trouble) {
    case RecoveryTrouble::kNone:
    case RecoveryTrouble::kCannotWrite:
      break;
    case RecoveryTrouble::kNotOwnFolder:
      return FormatMessageWithPath(
          "復元用のフォルダー %s が、ほかのユーザーのものか、フォルダーでない (リンクなど) ため"
          "使えません。",
          folder);
    case RecoveryTrouble::kDiskFull:
      return FormatMessageWithPath("復元用のフォルダー %s のあるディスクがいっぱいです。", folder);
    case RecoveryTrouble::kTooManyFiles:
      return "開いているファイルが多すぎます。";
    case RecoveryTrouble::kIoError:
      return FormatMessageWithPath(
          "復元用のフォルダー %s のあるディスクで読み書きのエラーが起きました。", folder);
  }
  return FormatMessageWithPath("復元用のフォルダー %s を作ることも、書き込むこともできません。",
                               folder);
}

// What the user can do about it.
std::string Remedy(RecoveryTrouble trouble) {
  // Each remedy lacks its closing full stop, which both callers append.
  switch (trouble) {
    case RecoveryTrouble::kNone:
    case RecoveryTrouble::kCannotWrite:
      break;
    case RecoveryTrouble::kNotOwnFolder:
      return "それを取り除くか、あなただけが書き込めるフォルダーにしてください";
    case RecoveryTrouble::kDiskFull:
      return "不要なファイルを消して、ディスクに空きを作ってください";
    case RecoveryTrouble::kTooManyFiles:
      return "ほかのウィンドウやプログラムを閉じてください";
    case RecoveryTrouble::kIoError:
      return "ディスクを確かめてください";
  }
  return "フォルダーを書き込めるようにしてください";
}

}  // namespace

std::string CopiesStoppedMessage(RecoveryTrouble trouble, const std::string& folder) {
  // Cause ends its own sentence, so only a line break separates it from the remedy.
  return "保存していない変更の控え (復元用のコピー) を書けなくなりました。このままでは、強制終了"
         "や停電のときに変更が失われます。\r\n\r\n" +
         Cause(trouble, folder) + "\r\n" + Remedy(trouble) +
         "。控えをまた書けるようになるまでは、こまめに [保存] してください。";
}

std::string CopiesResumedMessage(const std::string& folder) {
  return FormatMessageWithPath(
      "保存していない変更の控え (復元用のコピー) を、また書けるようになりました。\r\n\r\n"
      "控えは %s にあります。",
      folder);
}

std::string OldBytesNotKeptMessage(const std::string& path, RecoveryTrouble trouble,
                                   const std::string& folder) {
  // Only this first fragment is formatted with the path; Cause formats the folder itself, and here
  // it runs straight into the remedy inside the parentheses.
  return FormatMessageWithPath("ファイル %s は元の内容を控えておけないため上書きできません (",
                               path) +
         Cause(trouble, folder) + Remedy(trouble) + "。または、別の名前で保存してください)";
}
