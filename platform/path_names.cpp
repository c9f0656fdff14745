#include "platform/path_names.h"

#include "host/os/errors.h"
#include "platform/char_services.h"
#include "platform/find_file.h"
#include "platform/uni_system.h"

namespace vorn {

namespace {

constexpr std::u16string_view kQuoteCharacters = u" ,/+=;[]";

std::u16string CurrentDirectory() {
  char16_t buffer[kMaxPathName + 2] = {};
  const DWORD n = UniGetCurrentDirectory(kMaxPathName + 1, buffer);
  return n && n <= kMaxPathName + 1 ? std::u16string(buffer, n) : std::u16string();
}

// The share root of a network name: the first leading part, shortest first,
// that answers as a folder; the current folder is restored after.
size_t ShareRootLength(std::u16string_view path) {
  const std::u16string saved = CurrentDirectory();
  size_t found = 0;
  for (size_t i = 2; i <= path.size() && !found; ++i) {
    if (i < path.size() && !IsPathSeparator(path[i])) continue;
    const std::u16string candidate = std::u16string(path.substr(0, i)) + u"\\";
    if (UniSetCurrentDirectory(candidate.c_str())) found = i;
  }
  if (found && !saved.empty()) UniSetCurrentDirectory(saved.c_str());
  return found;
}

}  // namespace

void CFileName::Set(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  std::u16string name(text.substr(0, kMaxPathName));
  while (!name.empty() && name.back() == u' ') name.pop_back();
  name_ = std::move(name);
}

std::u16string CFileName::GetQuoted() const { return QuotePath(name_); }

std::u16string QuotePath(std::u16string_view text) {
  const bool quoted = text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
  if (quoted || text.find_first_of(kQuoteCharacters) == std::u16string_view::npos) return std::u16string(text);
  return u"\"" + std::u16string(text) + u"\"";
}

std::u16string UnquoteText(std::u16string_view text) {
  if (!text.empty() && text.front() == u'"') return std::u16string(text.substr(1, text.size() >= 2 ? text.size() - 2 : 0));
  return std::u16string(text);
}

bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsUncPath(std::u16string_view path) {
  return path.size() >= 3 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]) && !IsPathSeparator(path[2]);
}

bool PathHasRoot(std::u16string_view path) { return (path.size() >= 2 && path[1] == u':') || IsUncPath(path); }

size_t PathRootLength(std::u16string_view path) {
  if (path.size() >= 2 && path[1] == u':') return 2;
  return IsUncPath(path) ? ShareRootLength(path) : 0;
}

size_t GetFileExtension(std::u16string_view path) {
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos) return dot;
  return path.find_first_of(u"\\/", dot) == std::u16string_view::npos ? dot : std::u16string_view::npos;
}

size_t GetFileNamePart(std::u16string_view path) {
  const size_t root = path.size() >= 2 && path[1] == u':' ? 2 : 0;
  const size_t separator = path.find_last_of(u"\\/");
  return separator == std::u16string_view::npos || separator < root ? root : separator + 1;
}

bool PathHasDirectory(std::u16string_view path) {
  return !path.empty() && (PathHasRoot(path) || path.find_first_of(u"\\/") != std::u16string_view::npos);
}

bool IsAliasedTableName(std::u16string_view path) {
  const std::u16string_view name = path.substr(GetFileNamePart(path));
  return !name.empty() && name[0] == u':';
}

std::u16string_view StripDatabasePrefix(std::u16string_view path) {
  std::u16string_view name = path.substr(GetFileNamePart(path));
  if (!name.empty() && name[0] == u':') {
    const size_t last = name.rfind(u':');
    if (last > 0) name.remove_prefix(last + 1);
  }
  return name;
}

void StripExtension(std::u16string& path) {
  const size_t dot = GetFileExtension(path);
  if (dot != std::u16string::npos) path.resize(dot);
}

void CutPathAtLastSeparator(std::u16string& path) {
  size_t cut = path.rfind(u'\\');
  if (cut == std::u16string::npos) cut = path.rfind(u'/');
  if (cut != std::u16string::npos) path.resize(cut);
}

void AddTrailingBackslash(std::u16string& path) {
  if (path.empty() || path.back() != u'\\') path += u'\\';
}

void RemoveTrailingSlash(std::u16string& path) {
  if (path.empty() || !IsPathSeparator(path.back())) return;
  // A network name keeps the separator after its share, whether or not the
  // share answers.
  size_t root = path.size() >= 2 && path[1] == u':' ? 2 : 0;
  if (IsUncPath(path)) {
    const size_t server = path.find_first_of(u"\\/", 2);
    const size_t share = server == std::u16string::npos ? server : path.find_first_of(u"\\/", server + 1);
    root = share == std::u16string::npos ? path.size() : share;
  }
  if (path.size() > root + 1) path.pop_back();
}

std::vector<std::u16string> SplitPathComponents(std::u16string_view path) {
  std::vector<std::u16string> parts;
  size_t i = PathHasRoot(path) ? PathRootLength(path) : 0;
  if (i < path.size() && IsPathSeparator(path[i])) ++i;
  while (i < path.size()) {
    size_t end = path.find_first_of(u"\\/", i);
    if (end == std::u16string_view::npos) end = path.size();
    if (end == i) break;  // an empty part ends the list
    parts.emplace_back(path.substr(i, end - i));
    if (end == path.size()) break;
    i = end + 1;
  }
  return parts;
}

void NormalizeDotComponents(std::u16string& path) {
  constexpr size_t npos = std::u16string::npos;
  const size_t root = path.size() >= 2 && path[1] == u':' ? 2 : 0;
  size_t i = root;
  for (;;) {
    const size_t dot = path.find(u'.', i);
    if (dot == npos || path.find_first_of(u"\\/", dot) == npos) return;
    const bool partStart = dot == root || (dot > 0 && IsPathSeparator(path[dot - 1]));
    if (partStart && dot + 2 < path.size() && path[dot + 1] == u'.' && IsPathSeparator(path[dot + 2])) {
      // A path that begins with ".." stays as it is.
      if (dot == 0 || !IsPathSeparator(path[dot - 1])) return;
      // "..", its separator and the part before go; the separator after stays.
      size_t before = dot - 1 > root ? path.find_last_of(u"\\/", dot - 2) : npos;
      if (before == npos || before < root) before = root;
      path.erase(before, dot + 2 - before);
      i = before;
      continue;
    }
    if (partStart && dot + 1 < path.size() && IsPathSeparator(path[dot + 1])) {
      path.erase(dot, 2);
      i = dot;
      continue;
    }
    i = dot + 1;
  }
}

std::u16string GetCurrentDirectoryName() {
  std::u16string folder = CurrentDirectory();
  AddTrailingBackslash(folder);
  return folder;
}

bool MakeFullPath(std::u16string_view path, std::u16string& out) {
  const size_t root = PathHasRoot(path) ? PathRootLength(path) : 0;
  const std::u16string current = GetCurrentDirectoryName();
  std::u16string result = root ? std::u16string(path.substr(0, root)) : current.substr(0, PathRootLength(current));
  if (root == 2 && result[0] >= u'a' && result[0] <= u'z') result[0] = static_cast<char16_t>(result[0] - 32);
  std::u16string_view rest = path.substr(root);
  if (rest.empty() || !IsPathSeparator(rest.front())) {
    // The drive's current folder: the process's own for its drive.
    const size_t currentRoot = PathRootLength(current);
    if (currentRoot && current.compare(0, currentRoot, result) == 0) result += current.substr(currentRoot);
  }
  if (!result.empty() && !IsPathSeparator(result.back()) && (rest.empty() || !IsPathSeparator(rest.front())))
    result += u'\\';
  if (result.size() + rest.size() > 260) return false;
  result += rest;
  NormalizeDotComponents(result);
  out = std::move(result);
  return true;
}

std::u16string GetPathRoot(std::u16string_view path) {
  if (PathHasRoot(path)) return std::u16string(path.substr(0, PathRootLength(path)));
  const std::u16string current = GetCurrentDirectoryName();
  return current.substr(0, PathRootLength(current));
}

std::u16string DriveRootOfPath(std::u16string_view path) {
  std::u16string root = GetPathRoot(path);
  if (root.size() == 2 && root[1] == u':' && root[0] >= u'a' && root[0] <= u'z')
    root[0] = static_cast<char16_t>(root[0] - 32);
  return root;
}

bool SameRoot(std::u16string_view a, std::u16string_view b) {
  const std::u16string ra = GetPathRoot(a), rb = GetPathRoot(b);
  return ra.size() == rb.size() && StrCompareNoCase(ra, rb);
}

bool RootIsCurrentRoot(std::u16string_view path) {
  return PathHasRoot(path) && SameRoot(path, GetCurrentDirectoryName());
}

std::u16string CollapseSeparators(std::u16string_view path) {
  const size_t root = PathHasRoot(path) ? PathRootLength(path) : 0;
  std::u16string out = GetPathRoot(path);
  for (size_t i = root; i < path.size(); ++i) {
    if (IsPathSeparator(path[i]) && i > root && IsPathSeparator(path[i - 1])) continue;
    out += path[i];
  }
  return out;
}

bool NeedsLongFileName(std::u16string_view path, bool checkLengths) {
  if (path.find_first_of(kQuoteCharacters) != std::u16string_view::npos) return true;
  if (!checkLengths) return false;
  for (const std::u16string& part : SplitPathComponents(path)) {
    const size_t dot = part.rfind(u'.');
    if (part.size() > (dot == std::u16string::npos ? 8u : 12u)) return true;
  }
  return false;
}

size_t RelativeToCurrentDir(std::u16string_view path) {
  const std::u16string current = GetCurrentDirectoryName();
  if (current.size() <= PathRootLength(current) + 1 || path.size() < current.size()) return 0;
  return StrCompareNoCaseN(path, current, current.size()) ? current.size() : 0;
}

bool CheckDirectory(std::u16string_view name, std::u16string& fullName) {
  fullName.clear();
  std::u16string folder(name);
  while (!folder.empty() && folder.front() == u' ') folder.erase(0, 1);
  while (!folder.empty() && folder.back() == u' ') folder.pop_back();
  if (folder.size() > 1 && IsPathSeparator(folder.back())) folder.pop_back();
  if (folder.empty()) return false;
  const std::u16string saved = CurrentDirectory();
  if (!UniSetCurrentDirectory(folder.c_str())) return false;
  fullName = CurrentDirectory();
  if (!saved.empty()) UniSetCurrentDirectory(saved.c_str());
  return true;
}

bool DirectoryExists(std::u16string_view name) {
  std::u16string scratch;
  return CheckDirectory(name, scratch);
}

bool DirectoryOfPathExists(std::u16string_view path) {
  const size_t part = GetFileNamePart(path);
  if (part == 0) return false;
  return DirectoryExists(path.substr(0, part));
}

unsigned ChangeCurrentDirectory(std::u16string_view name) {
  const std::u16string folder(name);
  return UniSetCurrentDirectory(folder.c_str()) ? 0 : GetLastError();
}

void ExpandShortPathName(std::u16string& path, bool onlyWithTilde) {
  if (onlyWithTilde && path.find(u'~') == std::u16string::npos) return;
  std::u16string out = GetPathRoot(path);
  for (const std::u16string& part : SplitPathComponents(path)) {
    out += u'\\';
    CFindFile search;
    out += search.First(out + part, 0x90) ? part : search.Name();
  }
  path = std::move(out);
}

}  // namespace vorn
