// Path names: every file and folder name is a text of at most 259
// characters with "\" and "/" both separating its parts. CFileName holds
// one; the functions take a path apart (its root: a drive "X:" or the share
// of a network name; its folder, file-name part and extension) and put one
// together (the full path with "." and ".." folded, quoting for command
// lines). Used by the file kinds, the source aliases and the file-name
// resolver.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

constexpr size_t kMaxPathName = 259;

class CFileName {
 public:
  CFileName() = default;
  // Leading and trailing blanks go; at most 259 characters are kept.
  void Set(std::u16string_view text);
  void Assign(std::u16string_view text) { name_ = std::u16string(text.substr(0, kMaxPathName)); }
  const std::u16string& Text() const { return name_; }
  std::u16string& Text() { return name_; }
  // The name in double quotes when it holds one of " ,/+=;[]" and is not
  // quoted yet.
  std::u16string GetQuoted() const;

 private:
  std::u16string name_;
};

std::u16string QuotePath(std::u16string_view text);
// Without the first character and the last when the text begins with a quote.
std::u16string UnquoteText(std::u16string_view text);

bool IsPathSeparator(char16_t c);
// \\server\share...: two separators and then something else.
bool IsUncPath(std::u16string_view path);
bool PathHasRoot(std::u16string_view path);
// The root's length: 2 for "X:", the share's for a network name (the
// shortest leading part that answers as a folder; 0 when none answers).
size_t PathRootLength(std::u16string_view path);
// The place of the extension's dot, npos when there is none or a separator
// follows the last dot.
size_t GetFileExtension(std::u16string_view path);
// Where the file-name part begins.
size_t GetFileNamePart(std::u16string_view path);
bool PathHasDirectory(std::u16string_view path);
bool IsAliasedTableName(std::u16string_view path);
// The table part of ":database:table", or the file-name part.
std::u16string_view StripDatabasePrefix(std::u16string_view path);
void StripExtension(std::u16string& path);
void CutPathAtLastSeparator(std::u16string& path);
// A "\" at the end unless there is one.
void AddTrailingBackslash(std::u16string& path);
// One final separator goes when the path is longer than its root and one
// more character (C:\ and \\server\share\ keep theirs).
void RemoveTrailingSlash(std::u16string& path);
// The parts after the root up to the first empty one.
std::vector<std::u16string> SplitPathComponents(std::u16string_view path);
// Folds "." and ".." parts in place.
void NormalizeDotComponents(std::u16string& path);
// The full path of a name: the drive's current folder before a relative
// name, "." and ".." folded. False (and `out` unchanged) when it would pass
// 260 characters.
bool MakeFullPath(std::u16string_view path, std::u16string& out);
// The current folder in the Windows form, ending in "\".
std::u16string GetCurrentDirectoryName();

// The root of the path ("X:" or the share), or the current folder's root
// when it has none; DriveRootOfPath upper-cases a drive letter.
std::u16string GetPathRoot(std::u16string_view path);
std::u16string DriveRootOfPath(std::u16string_view path);
// Both roots equal, case ignored; the path's root is the current folder's.
bool SameRoot(std::u16string_view a, std::u16string_view b);
bool RootIsCurrentRoot(std::u16string_view path);
// The root (or the current one) and the rest with each run of two
// separators cut to one.
std::u16string CollapseSeparators(std::u16string_view path);
// A path that needs the long-name form: one of " ,/+=;[]", or with
// `checkLengths` a part longer than 8 characters (12 with an extension).
bool NeedsLongFileName(std::u16string_view path, bool checkLengths);
// Where the path goes on below the current folder (case ignored), or its
// start when it is not below it.
size_t RelativeToCurrentDir(std::u16string_view path);
// Whether the folder exists (blanks and one final separator dropped), and
// its full name as the system reports it; the current folder stays.
bool CheckDirectory(std::u16string_view name, std::u16string& fullName);
bool DirectoryExists(std::u16string_view name);
// The folder of the path's file-name part exists (a bare name: false).
bool DirectoryOfPathExists(std::u16string_view path);
// Makes the folder current; 0, or the system's error number.
unsigned ChangeCurrentDirectory(std::u16string_view name);
// The long form of each part of the path as a directory search reports it;
// with `onlyWithTilde` nothing happens to a path without "~".
void ExpandShortPathName(std::u16string& path, bool onlyWithTilde);

}  // namespace vorn
