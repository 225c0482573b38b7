#include "platform/core/app_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// The error box never shows a library's English text.
TEST(MessageForUser, GivesTheProgramsOwnWordsForEveryFailure) {
  EXPECT_EQ(MessageForUser(AppError("ファイル a は開けません")), "ファイル a は開けません");
  EXPECT_EQ(MessageForUser(std::bad_alloc()), "メモリが足りないため、操作を完了できませんでした");
  EXPECT_EQ(MessageForUser(std::length_error("basic_string::_M_create")),
            "予期しないエラーのため、操作を完了できませんでした");
}

}  // namespace
