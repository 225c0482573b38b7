#pragma once
// Test texts written in readable Unicode, turned into code page 932 text.

#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"

inline std::string Local(std::u16string_view units) {
  return LocalCodePage().FromUtf16(units);
}
