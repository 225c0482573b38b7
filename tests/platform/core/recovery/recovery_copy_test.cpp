// The recovery copy's bytes: every kind of document comes back exactly, and
// bytes that are not a whole copy read as nothing.
#include "platform/core/recovery/recovery_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "text/editor_capacity.h"

namespace {

std::string TextAtCapacity() {
  // Double-byte characters and line breaks up to the editor's capacity:
  // each line is 99 characters of "あ" (local 0x82 0xA0) and a line break.
  std::string text;
  int characters = 0;
  while (characters + 100 <= kEditorCapacity) {
    for (int i = 0; i < 99; ++i) text += "\x82\xA0";
    text += "\r\n";
    characters += 100;
  }
  text.append(static_cast<std::size_t>(kEditorCapacity - characters), 'z');
  return text;
}

TEST(RecoveryCopyTest, EveryKindOfDocumentComesBackExactly) {
  const FileIdentity identity{
      0xFFFFFFFFFFFFFFFFull, 1234567, 42, 1765700000, 999999999, 1765700001, 1};
  struct Case {
    const char* name;
    RecoveryCopy copy;
  };
  const Case cases[] = {
      {"untitled", {RecoveryCopy::Kind::Unsaved, 1765700001, "", "typed\r\n", 7, 0, {}}},
      {"empty untitled", {RecoveryCopy::Kind::Unsaved, 0, "", "", 0, 0, {}}},
      {"a file",
       {RecoveryCopy::Kind::Unsaved, 1765700002, "/home/u/doc.dtd", "a\r\nb", 3, 1, identity}},
      // Bytes that are no UTF-8, line breaks and separators in the name.
      {"a name of any bytes",
       {RecoveryCopy::Kind::Unsaved, 5, "/tmp/\xff\x81\n name\r\nend 0\n", "x", 1, 0, identity}},
      {"a text at the editor's capacity",
       {RecoveryCopy::Kind::Unsaved, 9, "/big.txt", TextAtCapacity(), 131000, 1300, identity}},
      // Local characters the code page maps one way: NEC's "≒" (0x87 0x90)
      // and IBM's "∵" (0xFA 0x5B) become other codes when converted and back,
      // so the copy holds the editor's bytes, not a conversion of them.
      {"characters the code page maps one way",
       {RecoveryCopy::Kind::Unsaved, 9, "/dup.txt", "\x87\x90\xFA\x5B\x81\x60\\", 4, 0, {}}},
      {"a file's bytes from before an interrupted save",
       {RecoveryCopy::Kind::InterruptedSave, 11, "/etc/x.ini", std::string("\0\xEF\xBB\xBF", 4), 0,
        0, identity}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RecoveryCopy> back = DecodeRecoveryCopy(EncodeRecoveryCopy(c.copy));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == c.copy);
  }
}

TEST(RecoveryCopyTest, BytesThatAreNotAWholeCopyReadAsNothing) {
  const RecoveryCopy copy{RecoveryCopy::Kind::Unsaved,      1765700002, "/home/u/doc.dtd",
                          "line one\r\nline two\r\n",       3,          1,
                          FileIdentity{1, 2, 3, 4, 5, 6, 7}};
  const std::string good = EncodeRecoveryCopy(copy);
  std::string flipped = good;
  flipped[good.find("line two")] = 'L';
  std::string longerText = good;
  longerText.replace(longerText.find("text 20"), 7, "text 21");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"cut before the end line", good.substr(0, good.rfind("end "))},
      {"one byte altered", flipped},
      {"a count that does not match", longerText},
      {"garbage", std::string(4096, '\xA5')},
      {"another format", "[Screen]\r\nTop=1\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(DecodeRecoveryCopy(c.bytes).has_value());
  }
  // Every prefix of a copy is refused, none crashes the reader.
  for (std::size_t size = 0; size < good.size(); ++size)
    ASSERT_FALSE(DecodeRecoveryCopy(good.substr(0, size)).has_value()) << size;
}

}  // namespace
