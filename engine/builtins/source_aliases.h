// Source aliases: short names for folders of source files, kept in the
// section [SourcePath] of the settings file (key: the alias, value: the
// folder) and written in a file name as ":alias:file". The program driver
// and the file-name resolver expand them (ResolveSourceAlias); tools that
// write a file reference into source text turn a path back into the alias
// form (ToSourceAliasPath). Start-up loads them into the read-only
// "SourceAliasArray" and writes the default aliases of the installation
// that the file lacks and whose folders exist (LoadSourceAliases, called by
// ReadAllSettings).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn {

// The alias's folder (at most capacity - 1 characters); empty for an
// unknown alias or an empty folder. The name's case does not matter.
std::u16string GetSourceAliasPath(std::u16string_view name, size_t capacity = 260);
// Writes the alias (no folder removes the key; an empty one keeps it, with
// nothing to expand to) and brings the array up to date.
bool SetSourceAliasPath(std::u16string_view name, std::optional<std::u16string_view> folder);
// The alias names, in the order of the section.
std::vector<std::u16string> ListSourceAliasNames();
// Brings one entry of the "SourceAliasArray" up to date: set to the folder,
// or removed for an empty one.
void ApplySourceAlias(std::u16string_view name, std::u16string_view folder);
// The array of the aliases (a reference for the caller), made on first use.
ISupports* SourceAliasesObject();

// Expands ":alias:rest" into the alias's folder and the rest, joined by one
// separator. False (and `out` unchanged) when the name is not in that form,
// the alias is unknown or empty, or the result and its terminator do not
// fit in `capacity` characters.
bool ResolveSourceAlias(std::u16string_view name, std::u16string& out, size_t capacity = 260);
// The alias form of a path when an alias's folder holds it: the alias whose
// folder is the path's own folder first, else the one with the longest
// folder above it. False when none does, or the result and its terminator
// do not fit in `capacity` characters.
bool ToSourceAliasPath(std::u16string_view path, std::u16string& out, size_t capacity = 260);

// The home folder of the installation, with a final "\": [CommandSettings]
// _TZWINHOME when it names an existing folder, else the folder above the
// program's folder (`foldersUp` 2; a built application's own folder is 1
// from its file). Sets _TZWINHOME to it.
std::u16string LoadHomeFolderSetting(std::u16string_view programPath, int foldersUp = 2);
// What the last LoadHomeFolderSetting answered (empty before it ran).
const std::u16string& LoadedHomeFolder();
// The start-up load: every alias of the file into the array, then the
// default aliases the file lacks, each the home folder + its folder, for
// the folders that exist.
void LoadSourceAliases(std::u16string_view homeFolder);

}  // namespace vorn
