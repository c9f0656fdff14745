// The module entries of VORNPRJ: the class objects of the control and its
// property page, and self-registration in the registry stand-in. The
// library's type description stands for its type library: registering it
// writes HKEY_CLASSES_ROOT\TypeLib\{C7CF3BD4-...}\1.0 and the entries of
// the two dispatch interfaces; then each class writes its CLSID entries
// (InprocServer32 naming this library by its absolute path, the ProgID, the
// control's flags). A failure of the type library step gives
// SELFREG_E_TYPELIB and skips the classes; of a class, SELFREG_E_CLASS.
#include <dlfcn.h>

#include <string>

#include "host/os/com.h"
#include "host/os/com_dispatch.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "projectcontrol/project_control.h"
#include "projectcontrol/project_install.h"
#include "projectcontrol/project_strings.h"

namespace vorn::project {

namespace {

constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
constexpr const char16_t* kControlProgId = u"TazraVornProj.ProjectControl.1";
// Set client site first, activate when visible, inside-out, cannot link inside, recompose on resize.
constexpr DWORD kMiscStatus = 0x20191;

// The property page: its dialog edits no property of the control, so the
// object offers nothing beyond its identity.
class CProjectPropPage final : public CSingleInterface<IUnknown, IID_IUnknown> {};

IUnknown* MakeControl() { return static_cast<IDispatch*>(new CProjectControl()); }
IUnknown* MakePropertyPage() { return new CProjectPropPage(); }

// The absolute Windows name of this library, as InprocServer32 names it.
std::u16string ModuleName() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ModuleName), &info) || !info.dli_fname) return {};
  return HostToWindowsPath(info.dli_fname);
}

LONG SetKeyText(const std::u16string& path, const char16_t* name, std::u16string_view value) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  const std::u16string text(value);
  status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
  return status;
}

// Removes a key of HKEY_CLASSES_ROOT with everything below it; a missing key is no failure.
bool DeleteTree(const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return true;
  for (;;) {
    char16_t name[260] = {};
    DWORD size = 260;
    if (RegEnumKeyExW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (!DeleteTree(path + u"\\" + name)) {
      RegCloseKey(key);
      return false;
    }
  }
  RegCloseKey(key);
  return RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str()) == ERROR_SUCCESS;
}

std::u16string Utf16Number(DWORD value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

struct TextEntry {
  std::u16string key;
  const char16_t* name;  // null: the default value
  std::u16string value;
};

bool WriteEntries(const std::vector<TextEntry>& entries) {
  for (const TextEntry& e : entries)
    if (SetKeyText(e.key, e.name, e.value) != ERROR_SUCCESS) return false;
  return true;
}

bool RegisterTypeLibrary(const std::u16string& module) {
  const std::u16string lib = u"TypeLib\\" + GuidText(LIBID_PROJECTLib) + u"\\1.0";
  std::vector<TextEntry> entries = {
      {lib, nullptr, u"Project ActiveX Control module"},
      {lib + u"\\FLAGS", nullptr, u"2"},
      {lib + u"\\0\\win32", nullptr, module},
      {lib + u"\\HELPDIR", nullptr, u""},
  };
  const struct {
    const IID* iid;
    const char16_t* name;
  } interfaces[] = {{&DIID__DProject, u"_DProject"}, {&DIID__DProjectEvents, u"_DProjectEvents"}};
  for (const auto& i : interfaces) {
    const std::u16string key = u"Interface\\" + GuidText(*i.iid);
    entries.push_back({key, nullptr, i.name});
    entries.push_back({key + u"\\ProxyStubClsid32", nullptr, u"{00020420-0000-0000-C000-000000000046}"});
    entries.push_back({key + u"\\TypeLib", nullptr, GuidText(LIBID_PROJECTLib)});
    entries.push_back({key + u"\\TypeLib", u"Version", u"1.0"});
  }
  return WriteEntries(entries);
}

bool RegisterClasses(const std::u16string& module) {
  const std::u16string control = u"CLSID\\" + GuidText(CLSID_ProjectControl);
  const std::u16string page = u"CLSID\\" + GuidText(CLSID_ProjectPropPage);
  const std::u16string typeName = ProjectString(kStringTypeName);
  return WriteEntries({
      {control, nullptr, typeName},
      {control + u"\\InprocServer32", nullptr, module},
      {control + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
      {control + u"\\ProgID", nullptr, kControlProgId},
      {control + u"\\Control", nullptr, u""},
      {control + u"\\ToolboxBitmap32", nullptr, module + u", 1"},
      {control + u"\\MiscStatus", nullptr, u"0"},
      {control + u"\\MiscStatus\\1", nullptr, Utf16Number(kMiscStatus)},
      {control + u"\\TypeLib", nullptr, GuidText(LIBID_PROJECTLib)},
      {control + u"\\Version", nullptr, u"1.0"},
      {std::u16string(kControlProgId), nullptr, typeName},
      {std::u16string(kControlProgId) + u"\\CLSID", nullptr, GuidText(CLSID_ProjectControl)},
      {page, nullptr, ProjectString(kStringPageName)},
      {page + u"\\InprocServer32", nullptr, module},
      {page + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
  });
}

}  // namespace

}  // namespace vorn::project

using namespace vorn;
using namespace vorn::project;

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(const CLSID& id, const IID& iid,
                                                                            void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IClassFactory* factory = nullptr;
  if (id == CLSID_ProjectControl)
    factory = NewTableClassFactory(MakeControl);
  else if (id == CLSID_ProjectPropPage)
    factory = NewTableClassFactory(MakePropertyPage);
  else
    return CLASS_E_CLASSNOTAVAILABLE;
  const HRESULT status = factory->QueryInterface(iid, out);
  factory->Release();
  return status;
}

// The host keeps an in-process library loaded for the rest of the run (its
// objects may outlive any caller), so this one never offers to go.
extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return S_FALSE; }

// Registration is also the installation's step that seeds the standard
// project folders, which the control cannot open a project without.
extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  const std::u16string module = ModuleName();
  if (module.empty() || !RegisterTypeLibrary(module)) return SELFREG_E_TYPELIB;
  if (!RegisterClasses(module)) return SELFREG_E_CLASS;
  return InstallStandardFolders("Software\\Tazra\\VORN\\Series1") ? S_OK : SELFREG_E_CLASS;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  if (!DeleteTree(u"TypeLib\\" + GuidText(LIBID_PROJECTLib)) ||
      !DeleteTree(u"Interface\\" + GuidText(DIID__DProject)) ||
      !DeleteTree(u"Interface\\" + GuidText(DIID__DProjectEvents)))
    return SELFREG_E_TYPELIB;
  if (!DeleteTree(u"CLSID\\" + GuidText(CLSID_ProjectControl)) || !DeleteTree(kControlProgId) ||
      !DeleteTree(u"CLSID\\" + GuidText(CLSID_ProjectPropPage)))
    return SELFREG_E_CLASS;
  return S_OK;
}
