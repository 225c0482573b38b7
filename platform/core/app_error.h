#pragma once
// The program's errors: an exception carrying the message shown to the user.

#include <stdexcept>
#include <string>
#include <string_view>

// what() is the message in UTF-8, ready for display.
class AppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds a message from a UTF-8 template holding one "%s" and a local-text
// argument (a path or a value read from a file), converting the argument
// from the local code page.
std::string FormatMessageWithLocal(std::string_view utf8Template, std::string_view localArgument);

// The same with a path (file system bytes) as the argument, shown as
// PathForDisplay shows it.
std::string FormatMessageWithPath(std::string_view utf8Template, std::string_view path);

// The text the error box shows for a failure: an AppError's own message; the
// program's own Japanese words for memory exhaustion and for any other
// failure, whose library text (such as "std::bad_alloc") means nothing to
// the user.
std::string MessageForUser(const std::exception& error);
