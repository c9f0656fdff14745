// Creation of objects by class id (com.h): ProgIDs through the registry
// stand-in, the classes compiled into the program, and in-process server
// libraries named by an absolute InprocServer32 path.
#include <dlfcn.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <vector>

#include "host/os/com.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/text.h"

namespace vorn {

namespace {

struct StaticClass {
  CLSID id;
  ClassObjectGetter getter;
};

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}
std::vector<StaticClass>& StaticClasses() {
  static std::vector<StaticClass> classes;
  return classes;
}

// The default value of HKEY_CLASSES_ROOT\<path>, or false.
bool ReadClassesText(const std::u16string& path, std::u16string& out) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool ok = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && size <= 4096;
  if (ok) {
    std::u16string text(size / 2 + 1, u'\0');
    ok = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) ==
         ERROR_SUCCESS;
    if (ok) {
      text.resize(size / 2);
      while (!text.empty() && text.back() == 0) text.pop_back();
      out = std::move(text);
    }
  }
  RegCloseKey(key);
  return ok;
}

// A library path that cannot pull a file in from a search path: a drive
// name ("C:\..." or "C:/...") or a rooted host name ("/...").
bool IsAbsoluteLibraryPath(std::u16string_view path) {
  if (path.size() >= 3 && ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')) &&
      path[1] == u':' && (path[2] == u'\\' || path[2] == u'/'))
    return true;
  return !path.empty() && path[0] == u'/';
}

// The class object from the class's InprocServer32 library; the library
// stays loaded for the rest of the run (its objects may outlive any caller).
// The entries of the libraries loaded so far, by the registry's text of
// their path: a library stays loaded, so the path is resolved only once.
std::mutex& LoadedLock() {
  static std::mutex lock;
  return lock;
}
std::map<std::u16string, DllGetClassObjectEntry>& LoadedEntries() {
  static std::map<std::u16string, DllGetClassObjectEntry> entries;
  return entries;
}

HRESULT InprocClassObject(REFCLSID id, REFIID iid, void** out) {
  std::u16string library;
  if (!ReadClassesText(u"CLSID\\" + GuidText(id) + u"\\InprocServer32", library)) return REGDB_E_CLASSNOTREG;
  if (!IsAbsoluteLibraryPath(library)) return REGDB_E_CLASSNOTREG;
  {
    std::lock_guard<std::mutex> guard(LoadedLock());
    auto known = LoadedEntries().find(library);
    if (known != LoadedEntries().end()) return known->second(id, iid, out);
  }
  std::string host;
  if (WindowsToHostPath(library, host) != 0) return REGDB_E_CLASSNOTREG;
  // A library named X.DLL is the host library X.so or libX.so of its folder.
  std::string found = ResolveHostPath(host);
  const size_t cut = host.rfind('/') + 1;
  const std::string leaf = host.substr(cut);
  if (found.empty() && leaf.size() > 4 && FoldText(Utf8ToUtf16(leaf.substr(leaf.size() - 4))) == u".DLL") {
    const std::string stem = leaf.substr(0, leaf.size() - 4);
    for (const std::string& name : {stem + ".so", "lib" + stem + ".so"})
      if (found.empty()) found = ResolveHostPath(host.substr(0, cut) + name);
  }
  host = found;
  struct stat info {};
  if (host.empty() || stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return REGDB_E_CLASSNOTREG;
  void* module = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return REGDB_E_CLASSNOTREG;
  auto entry = reinterpret_cast<DllGetClassObjectEntry>(dlsym(module, "DllGetClassObject"));
  if (!entry) {
    dlclose(module);
    return REGDB_E_CLASSNOTREG;
  }
  {
    std::lock_guard<std::mutex> guard(LoadedLock());
    LoadedEntries().emplace(library, entry);
  }
  return entry(id, iid, out);
}

}  // namespace

HRESULT CLSIDFromProgID(const char16_t* progId, CLSID* id) {
  if (!id) return E_INVALIDARG;
  *id = GUID_NULL;
  if (!progId || !*progId) return CO_E_CLASSSTRING;
  std::u16string name = progId;
  // A version-independent ProgID names its current version.
  for (int hops = 0; hops < 8; ++hops) {
    std::u16string current;
    if (!ReadClassesText(name + u"\\CurVer", current) || current.empty() || current == name) break;
    name = current;
  }
  std::u16string text;
  if (!ReadClassesText(name + u"\\CLSID", text)) return CO_E_CLASSSTRING;
  return CLSIDFromString(text.c_str(), id) == S_OK ? S_OK : CO_E_CLASSSTRING;
}

void RegisterStaticClass(REFCLSID id, ClassObjectGetter getter) {
  std::lock_guard<std::mutex> guard(TableLock());
  for (StaticClass& c : StaticClasses())
    if (c.id == id) {
      c.getter = getter;
      return;
    }
  StaticClasses().push_back({id, getter});
}

HRESULT CoGetClassObject(REFCLSID id, DWORD context, void*, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ClassObjectGetter getter = nullptr;
  {
    std::lock_guard<std::mutex> guard(TableLock());
    for (const StaticClass& c : StaticClasses())
      if (c.id == id) getter = c.getter;
  }
  if (getter) return getter(id, iid, out);
  if (context & CLSCTX_INPROC_SERVER) {
    const HRESULT status = InprocClassObject(id, iid, out);
    if (status != REGDB_E_CLASSNOTREG) return status;
  }
  // Servers in other processes (LocalServer32) cannot be started here.
  return REGDB_E_CLASSNOTREG;
}

HRESULT CoCreateInstance(REFCLSID id, IUnknown* outer, DWORD context, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT status = CoGetClassObject(id, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(status)) return status;
  if (!factory) return REGDB_E_CLASSNOTREG;
  status = factory->CreateInstance(outer, iid, out);
  factory->Release();
  return status;
}

HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_INVALIDARG; }

namespace {
thread_local int t_comStarts = 0;
}  // namespace

HRESULT CoInitialize(void*) { return t_comStarts++ == 0 ? S_OK : S_FALSE; }
void CoUninitialize() {
  if (t_comStarts > 0) --t_comStarts;
}
int CoInitializeCount() { return t_comStarts; }

}  // namespace vorn
