#include "engine/compiler/executable_builder.h"
#include "engine/services/project_build.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/builtins/set_state.h"
#include "engine/compiler/page_compressor.h"
#include "engine/compiler/token_table.h"
#include "engine/compiler/version_text.h"
#include "engine/interp/execute.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_access.h"
#include "engine/services/program_kind.h"
#include "engine/services/app.h"
#include "engine/services/designer.h"
#include "engine/services/low_files.h"
#include "host/os/text.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "platform/uni_system.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr FileKind kKindProject = 0, kKindProgram = 24, kKindBitmap = 42, kKindIcon = 43, kKindExecutable = 60;
constexpr unsigned kBuildFrom = 0x01, kBuildIcon = 0x02, kBuildSplash = 0x04, kBuildTo = 0x08, kBuildWeb = 0x10;
// File-error mapping flags of the steps.
constexpr unsigned kMapResource = 4098, kMapExecutableOpen = 2, kMapListedRead = 0, kMapOther = 1;

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
uint32_t Get16(const uint8_t* p) { return p[0] | (uint32_t(p[1]) << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }
void Set32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

[[noreturn]] void RaiseMappedFileError(const std::u16string& name, unsigned flags) {
  ThrowRuntimeError(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), flags), HostPathText(name));
}

// An open host file that closes itself.
class File {
 public:
  File(const std::u16string& name, DWORD access, DWORD disposition, unsigned mapFlags) : name_(name), map_(mapFlags) {
    h_ = CreateFileW(name.c_str(), access, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h_ == INVALID_HANDLE_VALUE) RaiseMappedFileError(name, mapFlags);
  }
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  void Close() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }
  std::vector<uint8_t> ReadAll() {
    DWORD high = 0;
    const DWORD size = GetFileSize(h_, &high);
    if (high != 0 || size > 0x7FFFFFFF) ThrowRuntimeError(107);
    std::vector<uint8_t> bytes;
    try {
      bytes.resize(size);
    } catch (const std::bad_alloc&) {
      ThrowRuntimeError(107);
    }
    DWORD got = 0;
    if (size && (!ReadFile(h_, bytes.data(), size, &got, nullptr) || got != size)) RaiseMappedFileError(name_, map_);
    return bytes;
  }
  void Write(const void* data, size_t n) {
    DWORD put = 0;
    if (n && (!WriteFile(h_, data, static_cast<DWORD>(n), &put, nullptr) || put != n)) RaiseMappedFileError(name_, map_);
  }
  void Write(const std::vector<uint8_t>& bytes) { Write(bytes.data(), bytes.size()); }
  uint32_t Seek(int32_t offset, DWORD method) {
    const DWORD at = SetFilePointer(h_, offset, nullptr, method);
    if (at == INVALID_SET_FILE_POINTER) RaiseMappedFileError(name_, map_);
    return at;
  }

 private:
  HANDLE h_;
  std::u16string name_;
  unsigned map_;
};

std::vector<uint8_t> ReadWholeFile(const std::u16string& name, unsigned mapFlags) {
  File f(name, GENERIC_READ, OPEN_EXISTING, mapFlags);
  return f.ReadAll();
}

std::u16string NamePart(const std::u16string& path) { return path.substr(GetFileNamePart(path)); }

std::u16string LowerAscii(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return text;
}

// ---- resources ----

void ResourceHeader(std::vector<uint8_t>& out, uint32_t dataSize, uint16_t type, uint16_t name, uint16_t flags) {
  Put32(out, dataSize);
  Put32(out, 32);
  Put16(out, 0xFFFF);
  Put16(out, type);
  Put16(out, 0xFFFF);
  Put16(out, name);
  Put32(out, 0);      // data version
  Put16(out, flags);  // memory flags
  Put16(out, 0);      // language
  Put32(out, 0);      // version
  Put32(out, 0);      // characteristics
}

void Resource(std::vector<uint8_t>& out, uint16_t type, uint16_t name, uint16_t flags, const uint8_t* data,
              size_t size) {
  ResourceHeader(out, static_cast<uint32_t>(size), type, name, flags);
  out.insert(out.end(), data, data + size);
  while (out.size() % 4) out.push_back(0);
}

// Each image of the icon file, then the group directory naming them.
void IconResources(std::vector<uint8_t>& out, const std::u16string& iconName) {
  const std::vector<uint8_t> ico = ReadWholeFile(iconName, kMapResource);
  if (ico.size() < 6 || Get16(&ico[2]) != 1) ThrowRuntimeError(11, iconName);
  const uint32_t count = Get16(&ico[4]);
  if (ico.size() < 6 + 16 * size_t(count)) ThrowRuntimeError(11, iconName);
  std::vector<uint8_t> group;
  Put16(group, 0);
  Put16(group, 1);
  Put16(group, count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = &ico[6 + 16 * i];
    const uint32_t offset = Get32(e + 12);
    if (offset > ico.size() || ico.size() - offset < 40) ThrowRuntimeError(11, iconName);
    std::vector<uint8_t> image(ico.begin() + offset, ico.end());
    const int64_t width = static_cast<int32_t>(Get32(&image[4]));
    const int64_t height = static_cast<int32_t>(Get32(&image[8]));
    const uint32_t bits = Get16(&image[14]);
    if (width <= 0 || height <= 0 || width > 1024 || height > 2048 || bits == 0 || bits > 32)
      ThrowRuntimeError(11, iconName);
    const uint32_t palette = bits == 1 ? 8 : bits == 4 ? 64 : bits == 8 ? 1024 : 0;
    const uint32_t colour = static_cast<uint32_t>((bits * width + 31) / 32 * 4 * height / 2);
    const uint32_t mask = static_cast<uint32_t>((width + 31) / 32 * 4 * height / 2);
    const uint32_t size = 40 + palette + colour + mask;
    if (image.size() < size) ThrowRuntimeError(11, iconName);
    image.resize(size);
    Set32(&image[20], colour + mask);
    Resource(out, 3, static_cast<uint16_t>(i + 1), 0x10, image.data(), image.size());
    const uint32_t colours = e[2];
    const uint32_t bpp = colours == 2 ? 1 : (colours == 8 || colours == 16) ? 4 : colours == 256 ? 8 : 24;
    group.insert(group.end(), {e[0], e[1], e[2], e[3]});
    Put16(group, 1);
    Put16(group, bpp);
    Put32(group, size);
    Put16(group, i + 1);
  }
  Resource(out, 14, 1000, 0x10, group.data(), group.size());
}

// ---- the build list ----

std::u16string PopName() {
  CVar& top = *Regs.sp;
  std::u16string text;
  if (!top.Is(kFlagNullKind)) {
    ValueCoerceToString(top);
    text = std::u16string(top.View());
  }
  VmDrop();
  while (!text.empty() && text.back() == u' ') text.pop_back();
  while (!text.empty() && text.front() == u' ') text.erase(0, 1);
  return text;
}

std::u16string Resolved(FileKind kind, const std::u16string& name) { return ResolveFileName(kind, name, 0); }

bool HasKindExtension(const std::u16string& name, FileKind kind) {
  const size_t dot = GetFileExtension(name);
  return dot != std::u16string::npos && FileKindFromName(std::u16string_view(name).substr(dot)) == kind;
}

std::vector<std::u16string> Words(const std::u16string& line) {
  std::vector<std::u16string> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == u' ' || line[at] == u'\t')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] != u' ' && line[end] != u'\t') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

std::u16string RestAfterFirstWord(const std::u16string& line) {
  size_t at = line.find_first_not_of(u" \t");
  at = line.find_first_of(u" \t", at);
  if (at == std::u16string::npos) return u"";
  std::u16string rest = line.substr(at);
  rest.erase(0, rest.find_first_not_of(u" \t") == std::u16string::npos ? rest.size() : rest.find_first_not_of(u" \t"));
  while (!rest.empty() && (rest.back() == u' ' || rest.back() == u'\t')) rest.pop_back();
  return rest;
}

// A response file: FILES starts the list (a second FILES ends it), ICON,
// SPLASH and TO name files the command did not name, WEBAPPLICATION TRUE or
// FALSE sets the web flag, any other keyword ends the list.
void ReadResponseFile(const std::u16string& path, BuildRequest& r, bool toGiven, bool iconGiven, bool splashGiven) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path, kMapListedRead);
  std::u16string text;
  LocaleNarrowToWide(text, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  bool inList = false, listDone = false;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", at);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(at, end - at);
    at = end + 1;
    if (end < text.size() && text[end] == u'\r' && at < text.size() && text[at] == u'\n') ++at;
    const std::vector<std::u16string> words = Words(line);
    if (words.empty() || words[0][0] == u'*') continue;
    const int keyword = KeywordOfText(words[0].c_str());
    if (keyword == kTokFiles) {
      if (inList) listDone = true;
      inList = !listDone;
      continue;
    }
    if (keyword == kTokIcon || keyword == kTokSplash || keyword == kTokTo) {
      inList = false;
      const std::u16string name = RestAfterFirstWord(line);
      if (keyword == kTokIcon && !iconGiven && !name.empty()) r.icon = Resolved(kKindIcon, name);
      if (keyword == kTokSplash && !splashGiven && !name.empty()) r.splash = Resolved(kKindBitmap, name);
      if (keyword == kTokTo && !toGiven && !name.empty()) r.executable = Resolved(kKindExecutable, name);
      continue;
    }
    if (keyword == kTokWebapplication) {
      inList = false;
      if (words.size() > 1) {
        const int value = KeywordOfText(words[1].c_str());
        if (value == kTokTrue) r.web = true;
        if (value == kTokFalse) r.web = false;
      }
      continue;
    }
    if (keyword >= 0 && inList) {
      inList = false;
      listDone = true;
      continue;
    }
    if (inList) {
      std::u16string name = line;
      name.erase(0, name.find_first_not_of(u" \t"));
      while (!name.empty() && (name.back() == u' ' || name.back() == u'\t')) name.pop_back();
      const std::u16string full = Resolved(kKindProgram, name);
      if (GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) ThrowRuntimeError(7, name);
      r.files.push_back(full);
    }
  }
}

std::u16string ProgramFolderFile(const char16_t* file) {
  char16_t buffer[1024] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buffer, 1024);
  std::u16string path(buffer, n);
  path.resize(GetFileNamePart(path));
  return path + file;
}

void MarkExecutable(const std::u16string& name) {
  const std::string host = ResolveWindowsPath(name);
  struct stat st{};
  if (!host.empty() && stat(host.c_str(), &st) == 0) {
    const mode_t mask = umask(0);
    umask(mask);
    chmod(host.c_str(), (st.st_mode | 0111) & ~mask);
  }
}

void OpBuild() {
  const unsigned flags = OperandWord(1);
  BuildRequest r;
  std::u16string to, icon, splash;
  if (flags & kBuildTo) to = PopName();
  if (flags & kBuildIcon) icon = PopName();
  if (flags & kBuildSplash) splash = PopName();
  if (!to.empty()) r.executable = Resolved(kKindExecutable, to);
  if (!icon.empty()) r.icon = Resolved(kKindIcon, icon);
  if (!splash.empty()) r.splash = Resolved(kKindBitmap, splash);
  r.web = (flags & kBuildWeb) != 0;
  std::u16string fromName;
  if (flags & kBuildFrom) {
    fromName = PopName();
    const std::u16string from = Resolved(kKindProject, fromName);
    if (HasKindExtension(from, kKindProject)) {
      if (flags & (kBuildTo | kBuildIcon | kBuildSplash)) ThrowRuntimeError(63);
      // The project explorer's document says what the project builds.
      ProjectBuildInfo project;
      if (!ReadProjectForBuild(from, project)) ThrowRuntimeError(187, from);
      r.executable = project.executable;
      r.icon = project.icon;
      r.splash = project.splash;
      r.files = project.files;
      r.web = project.web;
    } else {
      ReadResponseFile(from, r, !to.empty(), !icon.empty(), !splash.empty());
    }
  } else {
    const int32_t count = CountOf(*Regs.sp);
    VmDrop();
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < count; ++i) names.push_back(PopName());
    std::reverse(names.begin(), names.end());
    for (const std::u16string& name : names)
      if (!name.empty()) r.files.push_back(Resolved(kKindProgram, name));
  }
  if (r.files.empty()) ThrowRuntimeError(187, fromName);
  if (r.executable.empty()) {
    r.executable = r.files.front();
    ChangeExtensionToKind(r.executable, kKindExecutable);
  }
  if (!r.icon.empty()) r.files.insert(r.files.begin(), r.icon);
  BuildExecutable(r);
  if (GetSetState().switches[kSwitchTalk]) {
    if (ExecutableSizeNotice notice = ExecutableSizeNoticeEntry()) {
      notice(r.executable);
      return;
    }
    File f(r.executable, GENERIC_READ, OPEN_EXISTING, kMapOther);
    const uint32_t size = f.Seek(0, FILE_END);
    f.Close();
    char16_t text[1200];
    const std::u16string format(ResourceString(33571));
    const std::u16string digits = Utf8ToUtf16(std::to_string(size));
    UniSprintf(text, format.c_str(), r.executable.c_str(), digits.c_str());
    App().MessageBox(text, ResourceString(33570), kMbOk | 0x40);
  }
}

}  // namespace

std::vector<uint8_t> MakeResourceImage(const BuildRequest& r) {
  std::vector<uint8_t> out;
  ResourceHeader(out, 0, 0, 0, 0);
  if (!r.icon.empty()) IconResources(out, r.icon);
  if (!r.splash.empty()) {
    const std::vector<uint8_t> bmp = ReadWholeFile(r.splash, kMapResource);
    if (bmp.size() < 14) ThrowRuntimeError(11, r.splash);
    Resource(out, 2, 1, 0x10, bmp.data() + 14, bmp.size() - 14);
  }
  std::u16string notice(ResourceString(31070));
  if (notice.size() > 255) notice.resize(255);
  if (!notice.empty()) {
    std::vector<uint8_t> table;
    Put16(table, static_cast<uint32_t>(notice.size()));
    for (char16_t c : notice) Put16(table, c);
    for (int i = 0; i < 15; ++i) Put16(table, 0);
    Resource(out, 6, 1, 0x1030, table.data(), table.size());
  }
  return out;
}

void AppendArchive(const std::u16string& executable, const std::vector<std::u16string>& files, bool iconFirst) {
  struct Entry {
    std::u16string name;
    uint32_t size = 0, offset = 0, nameOffset = 0;
    size_t listed = 0;
  };
  std::vector<Entry> entries(files.size());
  std::vector<uint8_t> stream;
  const size_t startup = iconFirst ? 1 : 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::vector<uint8_t> bytes = ReadWholeFile(files[i], kMapListedRead);
    if (i == startup && (bytes.size() < 4 || Get16(&bytes[0]) != 0x163A || Get16(&bytes[2]) != 171))
      ThrowRuntimeError(187, files[i]);
    if (stream.size() + bytes.size() > 0x7FFFFFFF) ThrowRuntimeError(107);
    entries[i].offset = static_cast<uint32_t>(stream.size());
    entries[i].size = static_cast<uint32_t>(bytes.size());
    entries[i].name = LowerAscii(NamePart(files[i]));
    entries[i].listed = i;
    stream.insert(stream.end(), bytes.begin(), bytes.end());
  }
  const uint32_t nameAreaOffset = static_cast<uint32_t>(stream.size());
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  uint32_t startupIndex = 0, iconIndex = 0xFFFFFFFF;
  for (size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].listed == startup) startupIndex = static_cast<uint32_t>(k);
    if (iconFirst && entries[k].listed == 0) iconIndex = static_cast<uint32_t>(k);
    std::string narrow;
    LocaleWideToNarrow(narrow, entries[k].name);
    entries[k].nameOffset = static_cast<uint32_t>(stream.size()) - nameAreaOffset;
    stream.insert(stream.end(), narrow.begin(), narrow.end());
    stream.push_back(0);
  }
  const uint32_t nameAreaSize = static_cast<uint32_t>(stream.size()) - nameAreaOffset;

  File out(executable, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, kMapExecutableOpen);
  const uint32_t start = out.Seek(0, FILE_END);
  const size_t pages = (stream.size() + kArchivePageSize - 1) / kArchivePageSize;
  std::vector<uint8_t> head;
  Put32(head, kArchivePageMagic);
  Put32(head, static_cast<uint32_t>(pages));
  out.Write(head);
  std::vector<uint8_t> table(8 * pages, 0);
  out.Write(table);
  uint32_t at = start + static_cast<uint32_t>(head.size() + table.size());
  PageCompressor compressor;
  std::vector<uint8_t> page;
  for (size_t p = 0; p < pages; ++p) {
    page.clear();
    const size_t from = p * kArchivePageSize;
    compressor.Compress(stream.data() + from, std::min(kArchivePageSize, stream.size() - from), page);
    Set32(&table[8 * p], at);
    Set32(&table[8 * p + 4], static_cast<uint32_t>(page.size()));
    out.Write(page);
    at += static_cast<uint32_t>(page.size());
  }
  std::vector<uint8_t> tail;
  Put32(tail, kArchivePageMagic);
  Put32(tail, at + 8 - start);
  for (const Entry& e : entries) {
    Put32(tail, e.nameOffset);
    Put32(tail, e.size);
    Put32(tail, e.offset);
  }
  Put32(tail, kArchiveTrailerMagic);
  Put32(tail, nameAreaSize);
  Put32(tail, nameAreaOffset);
  Put32(tail, static_cast<uint32_t>(entries.size()));
  Put32(tail, startupIndex);
  Put32(tail, iconIndex);
  Put32(tail, uint32_t(kProgramVersionText[0]) | (uint32_t(kProgramVersionText[1]) << 16));
  out.Write(tail);
  out.Seek(static_cast<int32_t>(start + head.size()), FILE_BEGIN);
  out.Write(table);
}

void BuildExecutable(const BuildRequest& r) {
  // The resources go through a file of a unique name, made anew, never one
  // of the user's.
  const std::u16string resourceFile = MakeTempFileName(u"ZQV");
  if (resourceFile.empty()) RaiseMappedFileError(u"ZQVEXE.RES", kMapResource);
  ScopeExit dropResources([&] { DeleteFileW(resourceFile.c_str()); });
  bool made = false;
  ScopeExit dropPartial([&] {
    if (made) DeleteFileW(r.executable.c_str());
  });
  {
    File res(resourceFile, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, kMapResource);
    res.Write(MakeResourceImage(r));
  }
  {
    File exe(r.executable, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, kMapOther);
    made = true;
    const std::u16string stubName = ProgramFolderFile(kRuntimeStubFileName);
    std::vector<uint8_t> stub;
    {
      File stubFile(stubName, GENERIC_READ, OPEN_EXISTING, kMapOther);
      stub = stubFile.ReadAll();
    }
    if (stub.size() < kRuntimeStubPrefixLength) ThrowRuntimeError(1, r.executable);
    stub.erase(stub.begin(), stub.begin() + kRuntimeStubPrefixLength);
    if (r.web) {
      static const char kMarker[] = "IsNotAWebApp";
      // Every marker of the launcher says so.
      for (auto it = stub.begin(); (it = std::search(it, stub.end(), kMarker, kMarker + 12)) != stub.end(); it += 12)
        std::memset(&*(it + 2), ' ', 3);
    }
    exe.Write(stub);
    // The binding: the resource file's bytes as one tagged block.
    const std::vector<uint8_t> resources = ReadWholeFile(resourceFile, kMapResource);
    std::vector<uint8_t> block(kResourceBlockTag, kResourceBlockTag + 4);
    Put32(block, static_cast<uint32_t>(resources.size()));
    exe.Write(block);
    exe.Write(resources);
  }
  AppendArchive(r.executable, r.files, !r.icon.empty());
  MarkExecutable(r.executable);
  made = false;
}

// The runtime program builds nothing: a compiled BUILD statement is passed over.
void RegisterExecutableBuilderHandlers() {
  RegisterOpcodeHandler(OP_BUILD, RunningAsRuntime() ? OpUnwindToLoop : OpBuild);
}

}  // namespace vorn
