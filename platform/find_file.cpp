#include "platform/find_file.h"

#include "host/os/errors.h"
#include "host/os/registry.h"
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
  handle_ = INVALID_HANDLE_VALUE;
}

bool CFindFile::WriteTime(SYSTEMTIME& out) const { return LocalTime(data_.ftLastWriteTime, out); }
bool CFindFile::CreateTime(SYSTEMTIME& out) const { return LocalTime(data_.ftCreationTime, out); }
bool CFindFile::AccessTime(SYSTEMTIME& out) const { return LocalTime(data_.ftLastAccessTime, out); }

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

std::u16string FileTitleCaption(std::u16string_view text, std::u16string_view path) {
  std::u16string title(path.substr(GetFileNamePart(path)));
  if (ExtensionIsRegistered(title)) StripExtension(title);
  return title + u" - " + std::u16string(text);
}

}  // namespace vorn
