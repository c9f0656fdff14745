// File-name arguments of commands and built-in functions: the interpreter's
// side of the resolver (platform/file_resolution.h), registered at start-up
// (SET PATH, SAFETY and CONSOLE, NETWORK(), the overwrite question, run-time
// errors, source aliases, the names the system holds, the file dialog), and
// the fetching of a name from an argument or the top of the value stack. A
// name that only a file dialog could give, where the front end has none,
// raises error 198 naming the dialog.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_resolution.h"

namespace vorn {

void RegisterFileResolverServices();

// The resolved name of a file-name argument: a null text asks the file
// prompt first (and then no second dialog follows for a write); nothing when
// the prompt or dialog was cancelled.
std::optional<std::u16string> GetFileNameArgument(const std::u16string* text, FileKind kind, unsigned flags,
                                                  unsigned titleId);
// The same for the value on top of the stack, which is dropped; a null
// value or a text of blanks is a missing name.
std::optional<std::u16string> PopStringArg(FileKind kind, unsigned flags, unsigned titleId);

}  // namespace vorn
