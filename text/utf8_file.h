#pragma once
// Reading and writing a document file: UTF-8 bytes on disk, local text in
// the program. Paths are the file system's bytes.

#include <string>
#include <string_view>

#include "platform/core/app_error.h"
#include "platform/core/files/file_access.h"
#include "platform/core/files/file_identity.h"
#include "platform/core/recovery/interrupted_save_copy.h"
#include "text/editor_load.h"
#include "text/load_changes.h"

// The file errors' messages, "%s" standing for the path.
inline constexpr char kCannotOpenFileMessage[] = "ファイル %s は開けません";
inline constexpr char kCannotCreateFileMessage[] = "ファイル %s を作成できません";

// What a document file gives the editor.
struct LoadedText {
  std::string text;       // the load conversion of the file
  LoadChanges changes;    // the characters the conversion changed
  FileIdentity identity;  // the file that was read
};

// Reads the whole file and loads its bytes (LoadUtf8Bytes). Raises AppError
// "ファイル %s は開けません" when the file cannot be opened for reading (it is
// missing, a folder, FIFO, device or pseudo file, unreadable, or another
// process holds its lock), and "RichEdit での行の挿入エラー", before reading it,
// when it is larger than any text the editor can hold could come from, and
// after reading it when its text has more characters than the editor holds.
LoadedText ReadUtf8File(const std::string& path);

// What a document file's bytes give the editor, the identity left empty. A
// byte-order mark at their start is dropped. Raises AppError "ファイル %s は
// UTF-8 のテキストとして読み込めません" when the bytes are not well-formed UTF-8 of
// characters the editor can hold (IsEditableUtf8).
LoadedText LoadUtf8Bytes(std::string_view fileBytes, const std::string& path);

// The write error of a save written in place that put the file's old bytes
// back: the file holds what it held before the save, under new times, so
// whoever knew it as `before` knows it now as `after`.
class RestoredFileError : public AppError {
 public:
  RestoredFileError(const FileIdentity& before, const FileIdentity& after);
  FileIdentity before;
  FileIdentity after;
};

// What a document file gives the editor, in the editor's own form.
struct LoadedEditorText {
  EditorLoad load;        // the text, its lines' widths and the load's changes
  FileIdentity identity;  // the file that was read
};

// ReadUtf8File for the editor: the same checks and errors, the bytes taken
// to the editor's form in one walk (LoadForEditor).
LoadedEditorText ReadUtf8FileForEditor(const std::string& path);

// Replaces the file's contents with the save conversion of the text, never
// destroying the previous contents on failure, and gives the identity of the
// file written. Raises AppError "ファイル %s を作成できません" when the file
// cannot be created or written (a read-only or locked file, a missing
// folder), and "ストリームへの書き込みエラー" when the bytes cannot all be
// stored (a RestoredFileError when they were written in place and the old
// bytes put back). A file written in place keeps its old bytes in
// `oldBytes` until it is whole again (WriteFileSafely); where they cannot be
// kept, the file is left untouched with OldBytesNotKeptMessage, saying why.
FileIdentity WriteUtf8File(const std::string& path, std::string_view localText,
                           InterruptedSaveCopy* oldBytes = nullptr);
