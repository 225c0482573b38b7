#pragma once
// The characters a load changes: those the editor's code page cannot hold as
// themselves, so that a save would write something else in their place.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/codepage/code_page.h"

struct LoadChanges {
  std::size_t count = 0;      // characters changed
  std::size_t firstLine = 0;  // the line of the first one, from 1; 0 when none

  friend bool operator==(const LoadChanges&, const LoadChanges&) = default;
};

// Counts the characters of `editableUtf8` (bytes IsEditableUtf8 accepts) that
// the page turns into another character: one it lacks becomes "?", one it
// maps one way becomes its stand-in (U+301C to U+FF5E, U+00A5 to "\"). Line
// breaks, which a load only puts in CR LF form, are never counted. Lines are
// counted as the editor shows them: CR LF, a lone CR and a lone LF each end one.
LoadChanges CountLoadChanges(std::string_view editableUtf8, const CodePage& page = LocalCodePage());

// What the user is told after opening a file whose load changed characters.
std::string LoadChangesMessage(const std::string& path, const LoadChanges& changes);
