/*
 * Builds UTF-8 messages for the user: the two formatters turn a local-text or path argument into
 * UTF-8 and splice it into a template, and MessageForUser picks what the error box shows for a
 * caught exception.
 */
#include "platform/core/app_error.h"

#include <new>

#include "platform/core/codepage/code_page.h"
#include "platform/core/codepage/utf8_codec.h"
#include "platform/core/paths/path_text.h"

namespace {

// The template with its "%s" replaced by the UTF-8 argument.
std::string FillPlaceholder(std::string_view utf8Template, std::string_view argument) {
  // Only the first "%s" is replaced; a template without one comes back unchanged and the argument
  // is dropped. For example, "Cannot open %s" with "a.txt" gives "Cannot open a.txt".
  const std::size_t placeholder = utf8Template.find("%s");
  if (placeholder == std::string_view::npos) return std::string(utf8Template);
  std::string message;
  message.reserve(utf8Template.size() + argument.size());
  message.append(utf8Template.substr(0, placeholder));
  message.append(argument);
  message.append(utf8Template.substr(placeholder + 2));
  return message;
}

}  // namespace

std::string FormatMessageWithLocal(std::string_view utf8Template, std::string_view localArgument) {
  return FillPlaceholder(utf8Template, EncodeUtf8Text(LocalCodePage().ToUtf16(localArgument)));
}

std::string FormatMessageWithPath(std::string_view utf8Template, std::string_view path) {
  return FillPlaceholder(utf8Template, PathForDisplay(path));
}

std::string MessageForUser(const std::exception& error) {
  // An AppError's what() is already the display text; memory exhaustion gets its own fixed text,
  // and any other exception the generic one.
  if (dynamic_cast<const AppError*>(&error) != nullptr) return error.what();
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    return "メモリが足りないため、操作を完了できませんでした";
  }
  return "予期しないエラーのため、操作を完了できませんでした";
}
