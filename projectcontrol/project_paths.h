// The project control's name rules on 8-bit text of the system code page:
// paths split at backslashes, normalised, made relative to a folder and
// resolved against one; extension lists ("prg;wfm") and the extension of a
// stored file name. Every comparison of names ignores case.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn::project {

// The upper-case form used to compare names (ASCII and, in the Western code
// page, the accented letters).
std::string UpperText(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
// Blanks (spaces and tabs) removed at both ends.
std::string TrimBlanks(std::string_view text);

// The components between backslashes: a trailing backslash adds none, an
// empty path gives one empty component, "\\" gives an empty one between.
std::vector<std::string> SplitPath(std::string_view path);
// ".." removes the last kept component (never the first); no trailing "\".
std::string NormalizePath(std::string_view path);
// `path` relative to the folder `base`; unchanged when it starts with "."
// or lies on another drive (first components differ).
std::string MakeRelativePath(std::string_view path, std::string_view base);
// The title form (absolute false: the part below `base`, else the bare name)
// or the absolute form (relative names joined to `base`, normalised).
std::string ResolvePath(std::string_view name, std::string_view base, bool absolute);

// "a;b" -> {"a", "b"}: pieces unchanged, a trailing ";" adds nothing, an
// empty text gives one empty piece.
std::vector<std::string> SplitExtensionList(std::string_view list);
// True for an empty list, else when `extension` equals one piece.
bool MatchesExtensions(std::string_view extension, std::string_view list);
// The part after the last "."; empty when that dot comes first; the whole
// name when it has no dot.
std::string FileExtension(std::string_view storedName);

}  // namespace vorn::project
