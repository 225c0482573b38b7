#pragma once
// The documents the editor has shown since its text was last set whole.
// Replace All makes its result a document of its own and shows it in place
// of the editor's document, which is kept as it was: Undo of the Replace All
// shows that document again, with the caret and the view it had, and Redo
// the replaced one. Qt's own Undo and Redo serve the edits within each
// document.

#include <QTextDocument>
#include <memory>
#include <vector>

#include "platform/ui/editor/line_byte_index.h"

// Where the caret, its selection and the view of a document stood.
struct DocumentView {
  int anchor = 0;
  int position = 0;
  int horizontal = 0;  // the scroll bars' values
  int vertical = 0;
};

class DocumentHistory {
 public:
  struct Entry {
    QTextDocument* document;  // a child of the editor
    std::unique_ptr<LineByteIndex> byteIndex;
    // Where Redo of the Replace All that made the document shows it.
    DocumentView afterReplace;
    // Where Undo of the Replace All that followed it shows it.
    DocumentView beforeReplace;
  };

  // Starts with the editor's document `first`, which the editor shows.
  explicit DocumentHistory(QTextDocument& first);
  // Deletes every document but the one shown, which its editor deletes.
  ~DocumentHistory();
  DocumentHistory(const DocumentHistory&) = delete;
  DocumentHistory& operator=(const DocumentHistory&) = delete;

  // The entry of the document shown.
  Entry& Current() { return entries_[current_]; }
  const Entry& Current() const { return entries_[current_]; }
  bool CanGoBack() const { return current_ > 0; }
  bool CanGoForward() const { return current_ + 1 < entries_.size(); }
  // The entry before or after the current one becomes the current one.
  Entry& Back();
  Entry& Forward();
  // A Replace All's document, indexed by `byteIndex`, becomes the current
  // one; the documents after the one it replaces are deleted first.
  Entry& Add(QTextDocument& document, std::unique_ptr<LineByteIndex> byteIndex);
  // Deletes the documents after the current one: an edit of the current
  // document leaves Redo no way to them.
  void ForgetForward();
  // Deletes every document but the current one: its text was set whole.
  void ForgetAllButCurrent();

 private:
  void Delete(Entry& entry);

  std::vector<Entry> entries_;
  std::size_t current_ = 0;
};
