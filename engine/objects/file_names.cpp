#include "engine/objects/file_names.h"

#include <unistd.h>

#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/services/low_files.h"
#include "engine/services/navigator.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

std::u16string Key(std::u16string_view name) { return AsciiUpperText(name); }

constexpr char16_t kBase32[] = u"0123456789abcdefghijklmnopqrstuv";
constexpr char16_t kFirstChoices[] = u"0abcdefghijklmnopqrstuvwxyz";
constexpr size_t kTemplateX = 6;
constexpr unsigned kCreateQuietFlags = 0x1002;

bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The run-time library's unique name: the six final X of the name become
// c, p1, ".", p2, p3, p4 (p the process id's base-32 digits, lowest first;
// c the first of "0", "a".."z" that makes a name that does not exist, the
// last try when all do). False when the name does not end in six X.
bool FillUniqueTemplate(std::u16string& path) {
  if (path.size() < kTemplateX || path.compare(path.size() - kTemplateX, kTemplateX, u"XXXXXX") != 0) return false;
  const size_t at = path.size() - kTemplateX;
  unsigned pid = static_cast<unsigned>(::getpid());
  char16_t digits[4];
  for (char16_t& d : digits) {
    d = kBase32[pid & 31];
    pid >>= 5;
  }
  path[at + 1] = digits[0];
  path[at + 2] = u'.';
  path[at + 3] = digits[1];
  path[at + 4] = digits[2];
  path[at + 5] = digits[3];
  for (char16_t c : std::u16string_view(kFirstChoices)) {
    path[at] = c;
    if (!Exists(path)) break;
  }
  return true;
}

struct TemplateTurn {
  bool second = true;  // the first name after start-up comes from "ZQV2XXXXXX"
};
TemplateTurn& Turn() {
  static TemplateTurn turn;
  return turn;
}

}  // namespace

void CFileNameManager::Reserve(std::u16string_view name, bool notify) {
  if (name.empty()) return;
  Use& use = uses_[Key(name)];
  if (use.count++ == 0) {
    use.notify = notify;
    if (notify) RepaintNavigatorFile(name);
  }
}

void CFileNameManager::Release(std::u16string_view name) {
  auto it = uses_.find(Key(name));
  if (it == uses_.end() || --it->second.count != 0) return;
  const bool notify = it->second.notify;
  uses_.erase(it);
  // The navigator draws the file as no longer in use.
  if (notify) RepaintNavigatorFile(name);
}

bool CFileNameManager::Holds(std::u16string_view name) const { return uses_.count(Key(name)) != 0; }

void CFileNameManager::CheckNotReserved(std::u16string_view name) const {
  if (IsReserved(name)) ThrowRuntimeError(9, name);
}

CFileNameManager& GetFileNameManager() {
  static CFileNameManager manager;
  return manager;
}

std::u16string TempFileName(std::u16string_view directory) {
  std::u16string path = directory.empty() ? TemporaryFolderName() : std::u16string(directory);
  path += u"TAZRA";
  if (path.size() >= 260) path = u"TAZRA";
  std::u16string full;
  if (!MakeFullPath(path, full)) full = u"TAZRA";
  full.resize(GetFileNamePart(full));
  full += Turn().second ? u"ZQV2XXXXXX" : u"ZQVXXXXXX";
  Turn().second = !Turn().second;
  FillUniqueTemplate(full);
  return full;
}

unsigned CreateUniqueFile(std::u16string& templatePath, HANDLE* file) {
  FillUniqueTemplate(templatePath);
  HANDLE h = CreateFileW(templatePath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), kCreateQuietFlags);
  if (file)
    *file = h;
  else
    CloseHandle(h);
  return 0;
}

void InitTableFileSpec(TableFileSpec& spec) { InitTableFileSpecOfType(spec, 1); }

void InitTableFileSpecOfType(TableFileSpec& spec, int32_t type) {
  spec.fileName.clear();
  spec.databaseName.clear();
  spec.tableType = type;
  spec.data = nullptr;
}

std::u16string TableFileSpecToText(const TableFileSpec& spec, char16_t delimiter) {
  CFileName name;
  name.Assign(spec.fileName);
  std::u16string text;
  if (!spec.databaseName.empty()) text = delimiter + spec.databaseName + delimiter;
  return text + name.GetQuoted();
}

}  // namespace vorn
