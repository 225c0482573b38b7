#include "platform/core/words/word_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

// Made once a thread (loading the rules and dictionaries takes time) and
// cloned for each line.
const icu::BreakIterator* Prototype() {
  thread_local const std::unique_ptr<icu::BreakIterator> prototype = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createWordInstance(icu::Locale::getJapanese(), status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return prototype.get();
}

}  // namespace

struct WordBreaks::Iterator {
  icu::UnicodeString text;  // an alias of the line, not a copy
  std::unique_ptr<icu::BreakIterator> breaks;
};

WordBreaks::WordBreaks(std::u16string_view line)
    : iterator_(std::make_unique<Iterator>()), length_(static_cast<int>(line.size())) {
  iterator_->text.setTo(false, line.data(), length_);
  if (const icu::BreakIterator* prototype = Prototype()) {
    iterator_->breaks.reset(prototype->clone());
    // The iterator refers to the alias, which lives as long as it does.
    iterator_->breaks->setText(iterator_->text);
  }
}

WordBreaks::~WordBreaks() = default;

int WordBreaks::Following(int offset) {
  if (offset >= length_) return length_;
  // Without ICU's data there are no breaks inside the line.
  if (!iterator_->breaks) return length_;
  const int next = iterator_->breaks->following(std::max(offset, 0));
  return next == icu::BreakIterator::DONE ? length_ : next;
}

int WordBreaks::Preceding(int offset) {
  if (offset <= 0) return 0;
  if (!iterator_->breaks) return 0;
  const int previous = iterator_->breaks->preceding(std::min(offset, length_));
  return previous == icu::BreakIterator::DONE ? 0 : previous;
}
