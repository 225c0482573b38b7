#include "platform/core/app_error.h"

#include "platform/core/code_page.h"
#include "text/utf8_codec.h"

std::string FormatMessageWithLocal(std::string_view utf8Template, std::string_view localArgument) {
  const std::string argument = EncodeUtf8Text(LocalCodePage().ToUtf16(localArgument));
  std::string message(utf8Template);
  const std::size_t placeholder = message.find("%s");
  if (placeholder != std::string::npos) message.replace(placeholder, 2, argument);
  return message;
}
