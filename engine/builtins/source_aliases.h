// Source aliases: names that stand for a folder of source files, written in
// a file name as ":alias:file". The settings (or SET ALIAS-like commands)
// fill the list; the program driver expands a leading alias before it
// searches for a program.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

// Defines or replaces an alias (compared regardless of case); an empty
// folder removes it.
void SetSourceAlias(std::u16string_view alias, std::u16string_view folder);
void ClearSourceAliases();
// Expands ":alias:file" into the alias's folder and the file name. Answers
// false (and leaves `out` alone) when the path is not of that form, the
// alias has no folder, or the result would exceed `capacity` characters.
bool ResolveSourceAlias(std::u16string_view path, std::u16string& out, size_t capacity = 259);

}  // namespace vorn
