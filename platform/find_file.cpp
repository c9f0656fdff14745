/*
 * Walks directory entries through an attribute filter and answers small questions about files:
 * existence, short name, local times, and the open command registered for an extension. FileExists
 * and ShortFileName each run a brief CFindFile search, whose destructor closes the handle. First,
 * Next and DosWriteTime answer true for failure or no match, while the other time getters and the
 * registry functions answer true for success, so callers must mind the sense. After a search has
 * ended, Data may still hold an entry the filter refused.
 */
#include "platform/find_file.h"

#include <cstdint>

#include "host/os/errors.h"
#include "host/os/registry.h"
#include "host/os/system_info.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

constexpr uint32_t kNormalFilesFilter = 0x80;
constexpr uint32_t kNotNormal = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

bool LocalTime(const FILETIME& utc, SYSTEMTIME& out) {
  FILETIME local{};
  return FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &out);
}

}  // namespace

// The normal bit asks for plain entries and is not matched as an attribute: a file with just the
// archive bit 0x20 passes filter 0x80. An entry that fails this test can still pass by a shared
// bit, as a hidden file does under 0x82.
bool CFindFile::Passes() const {
  const uint32_t a = data_.dwFileAttributes;
  if ((filter_ & kNormalFilesFilter) && (a & kNotNormal) == 0) return true;
  return (a & filter_) != 0;
}

bool CFindFile::First(std::u16string_view pattern, uint32_t filter) {
  Close();
  filter_ = filter;
  data_ = WIN32_FIND_DATAW{};
  const std::u16string text(pattern);
  handle_ = FindFirstFileW(text.c_str(), &data_);
  if (handle_ == INVALID_HANDLE_VALUE) return true;
  // FindFirstFileW has already fetched an entry, so it is tested before Next moves on and replaces
  // it.
  if (Passes()) return false;
  return Next();
}

bool CFindFile::Next() {
  while (IsOpen()) {
    if (!FindNextFileW(handle_, &data_)) break;
    if (Passes()) return false;
  }
  Close();
  return true;
}

void CFindFile::Close() {
  if (IsOpen()) FindClose(handle_);
  // The reset keeps a later Close, or the destructor, from closing the same handle twice.
  handle_ = INVALID_HANDLE_VALUE;
}

bool CFindFile::WriteTime(SYSTEMTIME& out) const { return LocalTime(data_.ftLastWriteTime, out); }
bool CFindFile::CreateTime(SYSTEMTIME& out) const { return LocalTime(data_.ftCreationTime, out); }
bool CFindFile::AccessTime(SYSTEMTIME& out) const { return LocalTime(data_.ftLastAccessTime, out); }

// DOS dates count years from 1980 and seconds in steps of two, so an earlier year is refused and
// an odd second rounds down. 15 March 2024 gives (44 << 9) | (3 << 5) | 15 = 0x586F; 13:45:31
// gives 0x6DAF.
bool CFindFile::DosWriteTime(uint16_t* date, uint16_t* time) const {
  SYSTEMTIME t{};
  if (!WriteTime(t) || t.wYear < 1980) return true;
  if (date) *date = static_cast<uint16_t>(((t.wYear - 1980) << 9) | (t.wMonth << 5) | t.wDay);
  if (time) *time = static_cast<uint16_t>((t.wHour << 11) | (t.wMinute << 5) | (t.wSecond / 2));
  return false;
}

bool FileExists(std::u16string_view path) {
  if (path.empty()) return false;
  CFindFile search;
  return !search.First(path, kNormalFilesFilter | FILE_ATTRIBUTE_HIDDEN);
}

uint32_t CreateDirectoryOrError(std::u16string_view path) {
  const std::u16string text(path);
  return CreateDirectoryW(text.c_str(), nullptr) ? 0 : GetLastError();
}

int DeleteNamedFile(std::u16string_view path) {
  const std::u16string text(path);
  return DeleteFileW(text.c_str()) ? 0 : -1;
}

std::u16string ShortFileName(std::u16string_view name, size_t size) {
  std::u16string result(name);
  CFindFile search;
  if (!search.First(name, kNormalFilesFilter) && search.Data().cAlternateFileName[0])
    result = search.Data().cAlternateFileName;
  // Must precede the subtraction below, since size - 1 would wrap round for zero.
  if (size == 0) return {};
  if (result.size() > size - 1) result.resize(size - 1);
  return result;
}

bool ExtensionIsRegistered(std::u16string_view path) {
  const size_t dot = GetFileExtension(path);
  if (dot == std::u16string_view::npos) return false;
  const std::u16string extension(path.substr(dot));
  char16_t value[40] = {};
  LONG size = sizeof value;
  return RegQueryValueW(HKEY_CLASSES_ROOT, extension.c_str(), value, &size) == ERROR_SUCCESS;
}

namespace {
constexpr size_t kCommandRoom = 512;

// The default value of a key under HKEY_CLASSES_ROOT, at most 512 bytes.
bool ClassesRootValue(const std::u16string& key, std::u16string& value) {
  char16_t buffer[kCommandRoom / 2] = {};
  LONG size = sizeof buffer;
  if (RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), buffer, &size) != ERROR_SUCCESS) return false;
  buffer[kCommandRoom / 2 - 1] = 0;
  value = buffer;
  return true;
}

// The search resumes behind the inserted text, so a replacement that itself contains `from` cannot
// keep the loop running forever.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

// Two lookups lead to the command: the extension's default value names a file type, and the key
// shell\open\command below that type holds the line.
bool GetShellOpenCommand(std::u16string_view path, std::u16string& command, std::u16string_view fileArgument) {
  command.clear();
  const size_t dot = GetFileExtension(path);
  if (dot == std::u16string_view::npos) return false;
  std::u16string type, line;
  if (!ClassesRootValue(std::u16string(path.substr(dot)), type) || type.empty()) return false;
  if (!ClassesRootValue(type + u"\\shell\\open\\command", line) || line.empty()) return false;
  const bool percentOne = line.find(u"%1") != std::u16string::npos;
  const size_t percentL = line.find(u"%l");
  if (percentOne || percentL != std::u16string::npos) {
    if (!percentOne) line.replace(percentL, 2, fileArgument);
    ReplaceAll(line, u"%1", fileArgument);
  } else {
    line += u' ';
    if (!fileArgument.empty() && fileArgument.front() == u'"')
      line += fileArgument;
    else
      line += u"\"" + std::u16string(fileArgument) + u"\"";
  }
  // The finished line has room for 512 characters; a longer one fails.
  if (line.size() > kCommandRoom) return false;
  command = line;
  return true;
}

bool HasExecutableAssociation(std::u16string_view path) {
  const std::u16string file(path);
  char16_t result[260] = {};
  return reinterpret_cast<intptr_t>(FindExecutableW(file.c_str(), u"", result)) > 32;
}

// C:\docs\report.txt with the text Editor gives "report - Editor" if .txt is registered, else
// "report.txt - Editor".
std::u16string FileTitleCaption(std::u16string_view text, std::u16string_view path) {
  std::u16string title(path.substr(GetFileNamePart(path)));
  if (ExtensionIsRegistered(title)) StripExtension(title);
  return title + u" - " + std::u16string(text);
}

}  // namespace vorn
