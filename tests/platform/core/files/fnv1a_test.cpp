// The hash is part of what is stored on disk (a recovery copy's check sum),
// so copies written by an earlier version must still check out: the
// published FNV-1a test vectors, and bytes above 0x7F taken unsigned.
#include "platform/core/files/fnv1a.h"

#include <gtest/gtest.h>

namespace {

TEST(Fnv1aTest, MatchesThePublishedVectors) {
  const struct {
    std::string_view bytes;
    const char* hex;
  } cases[] = {
      {"", "cbf29ce484222325"},
      {"a", "af63dc4c8601ec8c"},
      {"foobar", "85944171f73967e8"},
      {std::string_view("\xFF\0", 2), "0a99a607b6f60bea"},
  };
  for (const auto& c : cases) EXPECT_EQ(Fnv1aHex(c.bytes), c.hex) << c.bytes;
}

}  // namespace
