#include "text/utf8_file.h"

#include "platform/core/app_error.h"
#include "platform/core/files/file_access.h"
#include "text/editable_utf8.h"
#include "text/editor_capacity.h"
#include "text/recovery_messages.h"
#include "text/text_conversion.h"

namespace {

// The whole file's bytes with the identity of the file read.
FileReadResult ReadDocumentBytes(const std::string& path) {
  FileReadResult file = ReadWholeFile(path, kMaxDocumentFileBytes);
  switch (file.status) {
    case FileReadStatus::Ok:
      return file;
    case FileReadStatus::TooLarge:
      throw AppError(kEditorCapacityMessage);
    case FileReadStatus::Missing:
    case FileReadStatus::NotAFile:
    case FileReadStatus::Unreadable:
      break;
  }
  throw AppError(FormatMessageWithPath(kCannotOpenFileMessage, path));
}

constexpr char kStreamWriteErrorMessage[] = "ストリームへの書き込みエラー";

// The text of a document file's bytes: without a byte-order mark at their
// start, and refused unless it is well-formed UTF-8 the editor can hold.
std::string_view EditableContent(std::string_view fileBytes, const std::string& path) {
  std::string_view content = fileBytes;
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  if (!IsEditableUtf8(content)) {
    throw AppError(
        FormatMessageWithPath("ファイル %s は UTF-8 のテキストとして読み込めません", path));
  }
  return content;
}

}  // namespace

RestoredFileError::RestoredFileError(const FileIdentity& before, const FileIdentity& after)
    : AppError(kStreamWriteErrorMessage), before(before), after(after) {}

LoadedText ReadUtf8File(const std::string& path) {
  const FileReadResult file = ReadDocumentBytes(path);
  LoadedText loaded = LoadUtf8Bytes(file.bytes, path);
  // Refused here rather than by the editor, so a file that will not fit is
  // known before anything is asked or changed.
  if (EditorCharacters(loaded.text) > kEditorCapacity) throw AppError(kEditorCapacityMessage);
  loaded.identity = file.identity;
  return loaded;
}

LoadedText LoadUtf8Bytes(std::string_view fileBytes, const std::string& path) {
  const std::string_view content = EditableContent(fileBytes, path);
  return {FileBytesToEditorText(content), CountLoadChanges(content), {}};
}

LoadedEditorText ReadUtf8FileForEditor(const std::string& path) {
  const FileReadResult file = ReadDocumentBytes(path);
  LoadedEditorText loaded{LoadForEditor(EditableContent(file.bytes, path)), file.identity};
  // Every line of the editor's form ends in one LF, so its length is the
  // count of characters and line breaks the editor holds.
  if (loaded.load.text.size() > kEditorCapacity) throw AppError(kEditorCapacityMessage);
  return loaded;
}

FileIdentity WriteUtf8File(const std::string& path, std::string_view localText,
                           InterruptedSaveCopy* oldBytes) {
  const FileWriteResult written = WriteFileSafely(path, EditorTextToFileBytes(localText), oldBytes);
  switch (written.status) {
    case FileWriteStatus::Ok:
      return written.identity;
    case FileWriteStatus::CannotCreate:
      break;
    case FileWriteStatus::WriteFailed:
      if (written.restoredFrom) throw RestoredFileError(*written.restoredFrom, written.identity);
      throw AppError(kStreamWriteErrorMessage);
    case FileWriteStatus::OldBytesNotKept:
      throw AppError(OldBytesNotKeptMessage(path, oldBytes->Trouble(), oldBytes->FolderPath()));
  }
  throw AppError(FormatMessageWithPath(kCannotCreateFileMessage, path));
}
