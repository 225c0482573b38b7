/*
 * Keeps the documents in a vector with the shown one's index. Back and Forward only move that
 * index, so CanGoBack and CanGoForward must be checked first.
 */
#include "platform/ui/editor/document_history.h"

DocumentHistory::DocumentHistory(QTextDocument& first) {
  entries_.push_back({&first, std::make_unique<LineByteIndex>(first), {}, {}});
}

DocumentHistory::~DocumentHistory() {
  ForgetAllButCurrent();
}

DocumentHistory::Entry& DocumentHistory::Back() {
  --current_;
  return Current();
}

DocumentHistory::Entry& DocumentHistory::Forward() {
  ++current_;
  return Current();
}

DocumentHistory::Entry& DocumentHistory::Add(QTextDocument& document,
                                             std::unique_ptr<LineByteIndex> byteIndex) {
  // With entries A, B and C and B current, C is deleted, D is appended, and Forward makes D
  // current at index 2.
  ForgetForward();
  entries_.push_back({&document, std::move(byteIndex), {}, {}});
  return Forward();
}

void DocumentHistory::ForgetForward() {
  for (std::size_t i = current_ + 1; i < entries_.size(); ++i) Delete(entries_[i]);
  entries_.resize(current_ + 1);
}

void DocumentHistory::ForgetAllButCurrent() {
  ForgetForward();
  for (std::size_t i = 0; i < current_; ++i) Delete(entries_[i]);
  // With current at 2, entries 0 and 1 are deleted and erased, and the kept entry moves to index
  // 0.
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(current_));
  current_ = 0;
}

void DocumentHistory::Delete(Entry& entry) {
  entry.byteIndex.reset();  // it reads the document
  delete entry.document;
}
