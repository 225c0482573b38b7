#pragma once
// Where the words of a line begin and end, as ICU's word break iterator for
// Japanese finds them: by its dictionary in Japanese text, which has no
// blanks between words (経理課は → 経理 / 課 / は), and at blanks and
// punctuation in Latin text.

#include <memory>
#include <string_view>

class WordBreaks {
 public:
  // `line` (UTF-16 units) must outlive the object.
  explicit WordBreaks(std::u16string_view line);
  ~WordBreaks();
  WordBreaks(const WordBreaks&) = delete;
  WordBreaks& operator=(const WordBreaks&) = delete;

  // The first break after `offset`; the line's length when there is none.
  int Following(int offset);
  // The last break before `offset`; 0 when there is none.
  int Preceding(int offset);

 private:
  struct Iterator;
  std::unique_ptr<Iterator> iterator_;
  int length_;
};
