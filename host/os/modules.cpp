/*
 * Provides the Windows module calls on top of dlopen: a table maps numeric ids, handed out as
 * handles, to shared libraries, resource libraries and in-process pseudo-modules. A load tries a
 * name already in the table, then the layer's own modules, then a resource library, and only then
 * code through dlopen. Find turns a handle into its table entry for the lookups of functions,
 * strings and resources, and makes the program's own entry when first asked. One mutex guards the
 * table and stays held while a library's DllMain runs.
 */
#include "host/os/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/errors.h"
#include "host/os/file_bytes.h"
#include "host/os/gdi.h"
#include "host/os/paths.h"
#include "host/os/resource_library.h"
#include "host/os/pipes.h"
#include "host/os/text.h"

namespace vorn {
namespace {

struct Resource {
  std::u16string type, name;  // "#n" for numbers
  std::string bytes;
};

// Two fields tell the sorts apart: `library` set means code from dlopen, `pseudo` means an entry
// that FreeLibrary leaves in place, and neither means a resource library.
struct Module {
  std::u16string name;      // folded, without ".DLL"
  std::string file;         // host file, "" for pseudo-modules
  void* library = nullptr;  // dlopen handle
  int references = 1;
  bool pseudo = false;
  std::map<std::string, FARPROC> functions;
  // Holds only ordinals given to RegisterModuleFunction; exports of a shared library are found by
  // name alone.
  std::map<WORD, FARPROC> ordinals;
  StringLookup strings;
  // Held by pointer because an HRSRC is the address of its Resource, which must not move when the
  // vector grows.
  std::vector<std::unique_ptr<Resource>> resources;
};

// Recursive, because LayerModule calls the public registration functions with the lock held, and a
// DllMain may call back into this layer on the same thread.
std::recursive_mutex g_lock;
// A std::map keeps its nodes in place, so a Module pointer from Find stays good while other
// modules are added.
std::map<uint32_t, Module> g_modules;
// Raised by 0x1000 before each use, so the first module gets 0x11000.
uint32_t g_next = 0x10000;
constexpr uint32_t kProgramModule = 0x400000;  // the classic image base of a program

HMODULE ToHandle(uint32_t id) { return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(id)); }

// Null means the program itself. The caller must hold g_lock for as long as it uses the pointer,
// which dies when the entry is erased.
Module* Find(HMODULE h) {
  uint32_t id = h ? IdOfHandle(h) : kProgramModule;
  // Ids have 32 bits, so a wider handle cannot be one of ours, even if its low half matches an id.
  if (reinterpret_cast<uintptr_t>(h) > 0xFFFFFFFFu) return nullptr;
  if (id == kProgramModule && !g_modules.count(kProgramModule)) {
    Module program;
    program.name = u"";
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no terminator, so the length it returns bounds the copy.
    if (n > 0) program.file.assign(buffer, static_cast<size_t>(n));
    program.pseudo = true;
    g_modules.emplace(kProgramModule, std::move(program));
  }
  auto it = g_modules.find(id);
  return it == g_modules.end() ? nullptr : &it->second;
}

// Makes "C:\lib\Foo.dll" into "FOO". The folder is dropped, so libraries of the same base name in
// two folders count as one module.
std::u16string ModuleKey(std::u16string_view name) {
  const size_t cut = name.find_last_of(u"\\/");
  std::u16string base = FoldText(cut == std::u16string_view::npos ? name : name.substr(cut + 1));
  if (base.size() > 4 && base.substr(base.size() - 4) == u".DLL") base.resize(base.size() - 4);
  return base;
}

uint32_t FindByName(std::u16string_view name) {
  const std::u16string key = ModuleKey(name);
  // The program's entry has an empty name and is skipped, or a name ending in a backslash would
  // match it. The answer 0 means none, as no module has that id.
  for (auto& [id, m] : g_modules)
    if (m.name == key && id != kProgramModule) return id;
  return 0;
}

std::u16string ResourceKey(const char16_t* text) {
  // Tested first because such a pointer is a number and cannot be read as text: 6 becomes "#6",
  // the form resource library entries use as well.
  if (IS_INTRESOURCE(text)) return u"#" + Utf8ToUtf16(std::to_string(reinterpret_cast<uintptr_t>(text)));
  return FoldText(text);
}

// The folder the program's file lies in ("" when it cannot be read).
std::string ProgramFolder() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  const std::string program(buffer, static_cast<size_t>(n));
  // The folder comes without its final slash, so callers add one.
  return program.substr(0, program.rfind('/'));
}

// Host candidates for a Windows library name, in the order they are tried:
// a name with a folder there; a bare name beside the program first (its
// own libraries), then along the library path. The current folder is not
// searched: a library dropped where a program's files are opened never
// runs in its place.
std::vector<std::string> LibraryCandidates(std::u16string_view name) {
  const std::u16string key = ModuleKey(name);
  // ODBC has a fixed host name, so any folder given with it is ignored.
  if (key == u"ODBC32") return {"libodbc.so.2", "libodbc.so"};
  std::vector<std::string> out;
  const bool hasFolder = name.find_first_of(u"\\/") != std::u16string_view::npos;
  const size_t cut = name.find_last_of(u"\\/");
  std::u16string folder = hasFolder ? std::u16string(name.substr(0, cut + 1)) : u"";
  std::u16string base(cut == std::u16string_view::npos ? name : name.substr(cut + 1));
  std::u16string stem = base;
  if (FoldText(stem).size() > 4 && FoldText(stem).substr(stem.size() - 4) == u".DLL") stem.resize(stem.size() - 4);
  // For "Foo.dll" these are "Foo.dll", "Foo.so", "FOO" and "libFoo.so", tried in that order.
  std::vector<std::u16string> names{base, stem + u".so", FoldText(stem), u"lib" + stem + u".so"};
  if (!hasFolder)
    if (const std::string folder = ProgramFolder(); !folder.empty())
      for (const std::u16string& n : names)
        if (const std::string path = ResolveHostPath(folder + "/" + Utf16ToUtf8(n)); !path.empty()) out.push_back(path);
  for (std::u16string& n : names) {
    if (hasFolder) {
      // A path the resolver made plain ("./x.so" gives "x.so") still names a
      // file of the current folder, never one along the library path.
      std::string path = ResolveWindowsPath(folder + n);
      if (!path.empty() && path.find('/') == std::string::npos) path = "./" + path;
      if (!path.empty()) out.push_back(path);
    } else {
      // Without a slash dlopen searches the library path itself. Host names are case-sensitive, so
      // a lower-case spelling (ASCII letters only) follows when it differs.
      out.push_back(Utf16ToUtf8(n));
      std::u16string lower;
      for (char16_t c : n) lower += c < 0x80 && c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
      if (lower != n) out.push_back(Utf16ToUtf8(lower));
    }
  }
  return out;
}

// The host file a library name means when it is a resource library: the
// name mapped as a path, else the name beside the program or in the
// current folder (regardless of case); "" for none.
std::string ResourceLibraryFile(std::u16string_view name) {
  std::vector<std::string> candidates;
  // The colon counts here too, so "C:x.dll" is mapped as a path.
  if (name.find_first_of(u"\\/:") != std::u16string_view::npos) {
    candidates.push_back(ResolveWindowsPath(name));
  } else {
    if (const std::string folder = ProgramFolder(); !folder.empty())
      candidates.push_back(ResolveHostPath(folder + "/" + Utf16ToUtf8(name)));
    candidates.push_back(ResolveHostPath("./" + Utf16ToUtf8(name)));
  }
  for (const std::string& path : candidates) {
    if (path.empty()) continue;
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    // The first candidate that starts with the signature wins; a file shorter than eight bytes
    // fails the read and is passed over.
    if (in.read(head, 8) && std::string_view(head, 8) == kResourceSignature) return path;
  }
  return {};
}

// 64 MiB, the cap given to ReadFileCapped.
constexpr size_t kLargestResourceLibrary = 64u << 20;

// Makes a module of a resource library: its resources and its string
// table, and no code at all. Null with ERROR_BAD_EXE_FORMAT when the file
// is not sound.
HMODULE LoadResourceModule(std::u16string_view name, const std::string& path) {
  std::string bytes;
  if (!ReadFileCapped(path, kLargestResourceLibrary, bytes)) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  auto entries = ReadResourceLibrary(bytes);
  // Shared with the lookup below, so the texts its views point to live as long as a copy of that
  // lookup does.
  auto strings = std::make_shared<std::map<UINT, std::u16string>>();
  if (!entries || !ReadStringTables(*entries, *strings)) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  Module m;
  m.name = ModuleKey(name);
  m.file = path;
  m.strings = [strings](UINT id) -> std::u16string_view {
    auto it = strings->find(id);
    return it == strings->end() ? std::u16string_view() : std::u16string_view(it->second);
  };
  for (ResourceEntry& e : *entries) {
    // Type 6 is the string table, which ReadStringTables has already taken into the map. It had to
    // run before the loop, which moves the bytes out of the entries.
    if (e.type == u"#6") continue;
    auto r = std::make_unique<Resource>();
    r->type = FoldText(e.type);
    r->name = FoldText(e.name);
    r->bytes = std::move(e.bytes);
    m.resources.push_back(std::move(r));
  }
  g_next += 0x1000;
  g_modules.emplace(g_next, std::move(m));
  return ToHandle(g_next);
}

}  // namespace

namespace {

// The layer's own modules, made on first need, whose functions callers look
// up by name: the drawing layer, the kernel and the common controls.
HMODULE LayerModule(std::u16string_view name) {
  using Functions = std::vector<std::pair<const char*, void (*)()>> (*)();
  struct Row {
    const char16_t* name;
    Functions functions;
  };
  static const Row rows[] = {
      {u"GDI32", DrawingModuleFunctions},
      {u"KERNEL32", KernelModuleFunctions},
      {u"COMCTL32", CommonControlsModuleFunctions},
  };
  for (const Row& row : rows) {
    if (ModuleKey(name) != row.name) continue;
    HMODULE module = RegisterPseudoModule(row.name);
    for (const auto& [function, address] : row.functions()) RegisterModuleFunction(module, function, address);
    // RegisterResource appends without looking for duplicates, hence the test. Mind the argument
    // order: FindResourceW takes name then type, RegisterResource type then name.
    if (row.functions == CommonControlsModuleFunctions &&
        !FindResourceW(module, MAKEINTRESOURCEW(kDriveGlyphStripId), MAKEINTRESOURCEW(RT_BITMAP)))
      RegisterResource(module, MAKEINTRESOURCEW(RT_BITMAP), MAKEINTRESOURCEW(kDriveGlyphStripId),
                       DriveGlyphStripBitmap());
    return module;
  }
  return nullptr;
}

}  // namespace

// A name already in the table gives its existing handle, so separate callers can add functions to
// one module.
HMODULE RegisterPseudoModule(std::u16string_view name) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (uint32_t id = FindByName(name)) return ToHandle(id);
  Module m;
  m.name = ModuleKey(name);
  m.pseudo = true;
  g_next += 0x1000;
  g_modules.emplace(g_next, std::move(m));
  return ToHandle(g_next);
}

// An empty name or a zero ordinal is left out, so a function can have either or both; registering
// one again replaces the address.
void RegisterModuleFunction(HMODULE module, std::string_view name, FARPROC function, WORD ordinal) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  Module* m = Find(module);
  if (!m) return;
  if (!name.empty()) m->functions[std::string(name)] = function;
  if (ordinal) m->ordinals[ordinal] = function;
}

HMODULE LoadLibraryExW(const char16_t* name, HANDLE, DWORD flags) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (uint32_t id = FindByName(name)) {
    // Each load of a module counts, and FreeLibrary must be called as often before it goes.
    ++g_modules[id].references;
    return ToHandle(id);
  }
  if (HMODULE layer = LayerModule(name)) return layer;
  // A resource library is data, whatever name it is loaded under: no code runs.
  if (const std::string resources = ResourceLibraryFile(name); !resources.empty())
    return LoadResourceModule(name, resources);
  // Only libraries with code are left to try, and a data-file load must not run any.
  if (flags & LOAD_LIBRARY_AS_DATAFILE) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // No candidate file at all is "not found"; a file that is there but does
  // not load is "not a library".
  bool existed = false;
  for (const std::string& candidate : LibraryCandidates(name)) {
    // RTLD_NOW makes a missing symbol fail here, where the next candidate can be tried, and not at
    // a later call. RTLD_LOCAL keeps the library's symbols out of the lookups of others.
    void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      // Only a candidate with a slash names one definite file; a bare name is searched for by
      // dlopen and cannot be checked here.
      if (candidate.find('/') != std::string::npos && access(candidate.c_str(), F_OK) == 0) existed = true;
      continue;
    }
    Module m;
    m.name = ModuleKey(name);
    m.file = candidate;
    m.library = library;
    g_next += 0x1000;
    // Copied, since DllMain may load further libraries and move g_next on.
    const uint32_t id = g_next;
    // Entered before DllMain runs, so that the handle it receives already works in calls such as
    // GetProcAddress.
    g_modules.emplace(id, std::move(m));
    using DllMainFn = BOOL (*)(HMODULE, DWORD, void*);
    if (auto main = reinterpret_cast<DllMainFn>(dlsym(library, "DllMain"))) {
      // A DllMain that answers zero refuses the load, so the entry and the mapping are undone.
      if (!main(ToHandle(id), DLL_PROCESS_ATTACH, nullptr)) {
        g_modules.erase(id);
        dlclose(library);
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
      }
    }
    return ToHandle(id);
  }
  SetLastError(existed ? ERROR_BAD_EXE_FORMAT : ERROR_FILE_NOT_FOUND);
  return nullptr;
}

HMODULE LoadLibraryW(const char16_t* name) { return LoadLibraryExW(name, nullptr, 0); }

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  Module* m = Find(module);
  if (!m || IdOfHandle(module) == kProgramModule) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A library loaded twice goes from 2 to 1 here and stays; only the last release goes on.
  if (m->pseudo || --m->references > 0) return 1;
  // Read now, because erasing the entry destroys `m`.
  void* library = m->library;
  if (!library) {  // a resource library: nothing to run or unmap
    g_modules.erase(IdOfHandle(module));
    return 1;
  }
  using DllMainFn = BOOL (*)(HMODULE, DWORD, void*);
  // DllMain runs while the entry and the mapping both still exist; dlclose comes last, as it may
  // unmap that code.
  if (auto main = reinterpret_cast<DllMainFn>(dlsym(library, "DllMain"))) main(module, DLL_PROCESS_DETACH, nullptr);
  g_modules.erase(IdOfHandle(module));
  dlclose(library);
  return 1;
}

HMODULE GetModuleHandleW(const char16_t* name) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (!name) {
    // Called only for its side effect: it makes the program's entry if there is none yet.
    Find(nullptr);
    return ToHandle(kProgramModule);
  }
  if (uint32_t id = FindByName(name)) return ToHandle(id);
  // Makes a layer module on demand, but unlike LoadLibraryExW this function loads nothing from
  // disk and counts no reference.
  if (HMODULE layer = LayerModule(name)) return layer;
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  Module* m = Find(module);
  if (!m || !name) {
    SetLastError(m ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A small number in place of a pointer is an ordinal, and must not be read as text.
  if (IS_INTRESOURCE(name)) {
    auto it = m->ordinals.find(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
    if (it != m->ordinals.end()) return it->second;
  } else {
    auto it = m->functions.find(name);
    // A registered function comes before a library's own export of the same name.
    if (it != m->functions.end()) return it->second;
    if (m->library)
      if (void* symbol = dlsym(m->library, name)) return reinterpret_cast<FARPROC>(symbol);
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, char16_t* buffer, DWORD size) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  Module* m = Find(module);
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  // An entry without a host file is given a name made from its key, such as "GDI32.DLL".
  std::u16string file = m->file.empty() ? m->name + u".DLL" : HostToWindowsPath(m->file);
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A name that does not fit is cut, terminated, and answered as `size`.
  if (file.size() >= size) {
    CopyTruncated(file, buffer, size);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  CopyTruncated(file, buffer, size);
  return static_cast<DWORD>(file.size());
}

// Replaces any earlier lookup. The texts it returns must outlive the call, as LoadStringW reads
// them after letting go of the lock and may hand out their address.
void RegisterStringTable(HMODULE module, StringLookup lookup) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  if (Module* m = Find(module)) m->strings = std::move(lookup);
}

int LoadStringW(HINSTANCE module, UINT id, char16_t* buffer, int size) {
  std::u16string_view text;
  {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    Module* m = Find(module);
    if (!m) {
      SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
      if (buffer && size > 0) buffer[0] = 0;
      return 0;
    }
    if (m->strings) text = m->strings(id);
  }
  if (!buffer) return 0;
  if (size == 0) {
    // The caller gets a pointer to the read-only text itself.
    *reinterpret_cast<const char16_t**>(buffer) = text.empty() ? nullptr : text.data();
    return static_cast<int>(text.size());
  }
  if (text.empty()) {
    buffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  return static_cast<int>(CopyTruncated(text, buffer, static_cast<size_t>(size)));
}

// Appends to the list, and FindResourceW takes the first match, so an earlier resource of the same
// type and name stays the one found.
void RegisterResource(HMODULE module, const char16_t* type, const char16_t* name, std::string bytes) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  Module* m = Find(module);
  if (!m) return;
  auto r = std::make_unique<Resource>();
  r->type = ResourceKey(type);
  r->name = ResourceKey(name);
  r->bytes = std::move(bytes);
  m->resources.push_back(std::move(r));
}

HRSRC FindResourceW(HMODULE module, const char16_t* name, const char16_t* type) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  Module* m = Find(module);
  if (!m || !name || !type) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const std::u16string t = ResourceKey(type), n = ResourceKey(name);
  bool typeSeen = false;
  for (const auto& r : m->resources) {
    if (r->type != t) continue;
    typeSeen = true;
    // The handle is the Resource's own address, so it holds only until the module is unloaded.
    if (r->name == n) return reinterpret_cast<HRSRC>(r.get());
  }
  // The error tells an unknown type from a known type without that name.
  SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// The data is in memory already, so the handle passes through unchanged and LockResource can cast
// it back to the Resource.
HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource; }

void* LockResource(HGLOBAL resource) {
  if (!resource) return nullptr;
  return static_cast<Resource*>(resource)->bytes.data();
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  if (!resource) return 0;
  return static_cast<DWORD>(reinterpret_cast<Resource*>(resource)->bytes.size());
}

}  // namespace vorn
