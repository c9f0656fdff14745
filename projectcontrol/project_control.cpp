// The project control's dispatch interface (project_control.h): the member
// table of `_DProject` and `_DProjectEvents`, and one handler per member.
#include "projectcontrol/project_control.h"

#include <functional>
#include <iterator>

#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_paths.h"
#include "projectcontrol/project_text.h"

namespace vorn::project {

namespace {

// The ids run without a gap from 1 to 60 in the order of the rows of kMembers: kWebApplication
// comes out as 31 and kNewDocument is set to 32. A caller may keep a DISPID it once looked up, so
// a new member goes at the end; a name put in the middle would shift the ids after it.
enum : DISPID {
  kRegistryRootKey = 1, kListViewType, kMainProjectFileName, kMainProjectFileNameAsTitle, kFileName,
  kProjectLocation, kProjectsRootLocation, kIsModified, kBuildFileName, kBuildFileNameAsTitle,
  kGlobalSettingsFileName, kIncludeInTargetExtensions, kExcludeFromBuildExtensions, kExcludeFromBuildSelectedItems,
  kIncludeInTargetSelectedItems, kSelectedFolderName, kSelectedFolderExtensions, kSelectedFolderIsCustom,
  kMainProjectFileExtensions, kIsMainProjectFileSelectedItem, kIconFileName, kIconFileNameAsTitle, kBmpFileName,
  kBmpFileNameAsTitle, kLogFileName, kParameters, kAuthor, kDefines, kDescription, kProjectPropertiesModified,
  kWebApplication,
  kNewDocument = 32, kOpenDocument, kSaveDocument, kGetFileNames, kGetSelectedFileNames, kAddFilesToProject,
  kDeleteSelectedItems, kMakeSelectedMainProjectFile, kAddFileName, kRefreshViewerForSelectedFile,
  kCanDeleteSelectedItems, kCloseDocument, kCanIncludeInTargetSelectedItems, kCanExcludeFromBuilSelectedItems,
  kGetSelectedFileNamesAsTitle, kGetBuildFileNames, kGetFileNamesForTarget, kAddFolder, kUpdateListViewInfo,
  kCanChangeListViewType, kIsSelectedFolderRoot, kUpdateForSelectedFolderChange, kCanSetSelectedAsMainProjectFile,
  kGetPossibleMainFileNamesAsTitle, kGetPossibleMainFileNames, kGetPossibleIconFileNames,
  kGetPossibleIconFileNamesAsTitle, kGetPossibleBmpFileNames, kGetPossibleBmpFileNamesAsTitle,
};

// Parameter names and types are parallel arrays in call order. The count in a member's row must
// match the length of both, as with kAddFileParameters and kAddFileTypes, which hold two each.
const char16_t* const kPathParameter[] = {u"lpszPathName"};
const char16_t* const kAddFileParameters[] = {u"pFileName", u"bReportExisting"};
const char16_t* const kAddFolderParameters[] = {u"pFolderName", u"pFolderExtensions"};
const VARTYPE kPathTypes[] = {VT_BSTR};
const VARTYPE kAddFileTypes[] = {VT_BSTR, VT_BOOL};
const VARTYPE kAddFolderTypes[] = {VT_BSTR, VT_BSTR};
const char16_t* const kMouseParameters[] = {u"Button", u"Shift", u"x", u"y"};
const VARTYPE kMouseTypes[] = {VT_I2, VT_I2, VT_I4, VT_I4};
const char16_t* const kKeyParameters[] = {u"KeyAscii"};
// VT_BYREF passes the key as a pointer to a 16-bit number, so a handler of the event can write
// another value back through it.
const VARTYPE kKeyTypes[] = {VT_BYREF | VT_I2};

using K = DispatchKind;
// clang-format off
//   name                                  id                                 kind          type      parameters            n
const DispatchMember kMembers[] = {
    {u"RegistryRootKey",                   kRegistryRootKey,                  K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 1
    {u"ListViewType",                      kListViewType,                     K::Property,  VT_I2,    nullptr,              0, -1, nullptr, nullptr},  // 2
    {u"MainProjectFileName",               kMainProjectFileName,              K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 3
    {u"MainProjectFileNameAsTitle",        kMainProjectFileNameAsTitle,       K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 4
    {u"FileName",                          kFileName,                         K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 5
    {u"ProjectLocation",                   kProjectLocation,                  K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 6
    {u"ProjectsRootLocation",              kProjectsRootLocation,             K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 7
    {u"IsModified",                        kIsModified,                       K::Property,  VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 8
    {u"BuildFileName",                     kBuildFileName,                    K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 9
    {u"BuildFileNameAsTitle",              kBuildFileNameAsTitle,             K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 10
    {u"GlobalSettingsFileName",            kGlobalSettingsFileName,           K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 11
    {u"IncludeInTargetExtensions",         kIncludeInTargetExtensions,        K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 12
    {u"ExcludeFromBuildExtensions",        kExcludeFromBuildExtensions,       K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 13
    {u"ExcludeFromBuildSelectedItems",     kExcludeFromBuildSelectedItems,    K::Property,  VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 14
    {u"IncludeInTargetSelectedItems",      kIncludeInTargetSelectedItems,     K::Property,  VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 15
    {u"SelectedFolderName",                kSelectedFolderName,               K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 16
    {u"SelectedFolderExtensions",          kSelectedFolderExtensions,         K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 17
    {u"SelectedFolderIsCustom",            kSelectedFolderIsCustom,           K::Property,  VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 18
    {u"MainProjectFileExtensions",         kMainProjectFileExtensions,        K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 19
    {u"IsMainProjectFileSelectedItem",     kIsMainProjectFileSelectedItem,    K::Property,  VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 20
    {u"IconFileName",                      kIconFileName,                     K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 21
    {u"IconFileNameAsTitle",               kIconFileNameAsTitle,              K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 22
    {u"BmpFileName",                       kBmpFileName,                      K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 23
    {u"BmpFileNameAsTitle",                kBmpFileNameAsTitle,               K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 24
    {u"LogFileName",                       kLogFileName,                      K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 25
    {u"Parameters",                        kParameters,                       K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 26
    {u"Author",                            kAuthor,                           K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 27
    {u"Defines",                           kDefines,                          K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 28
    {u"Description",                       kDescription,                      K::Property,  VT_BSTR,  nullptr,              0, -1, nullptr, nullptr},  // 29
    {u"ProjectPropertiesModified",         kProjectPropertiesModified,        K::Property,  VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 30
    {u"WebApplication",                    kWebApplication,                   K::Property,  VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 31
    {u"NewDocument",                       kNewDocument,                      K::Method,    VT_BOOL,  kPathParameter,       1, -1, nullptr, kPathTypes},  // 32
    {u"OpenDocument",                      kOpenDocument,                     K::Method,    VT_BOOL,  kPathParameter,       1, -1, nullptr, kPathTypes},  // 33
    {u"SaveDocument",                      kSaveDocument,                     K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 34
    {u"GetFileNames",                      kGetFileNames,                     K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 35
    {u"GetSelectedFileNames",              kGetSelectedFileNames,             K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 36
    {u"AddFilesToProject",                 kAddFilesToProject,                K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 37
    {u"DeleteSelectedItems",               kDeleteSelectedItems,              K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 38
    {u"MakeSelectedMainProjectFile",       kMakeSelectedMainProjectFile,      K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 39
    {u"AddFileName",                       kAddFileName,                      K::Method,    VT_EMPTY, kAddFileParameters,   2, -1, nullptr, kAddFileTypes},  // 40
    {u"RefreshViewerForSelectedFile",      kRefreshViewerForSelectedFile,     K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 41
    {u"CanDeleteSelectedItems",            kCanDeleteSelectedItems,           K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 42
    {u"CloseDocument",                     kCloseDocument,                    K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 43
    {u"CanIncludeInTargetSelectedItems",   kCanIncludeInTargetSelectedItems,  K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 44
    {u"CanExcludeFromBuilSelectedItems",   kCanExcludeFromBuilSelectedItems,  K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 45
    {u"GetSelectedFileNamesAsTitle",       kGetSelectedFileNamesAsTitle,      K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 46
    {u"GetBuildFileNames",                 kGetBuildFileNames,                K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 47
    {u"GetFileNamesForTarget",             kGetFileNamesForTarget,            K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 48
    {u"AddFolder",                         kAddFolder,                        K::Method,    VT_EMPTY, kAddFolderParameters, 2, -1, nullptr, kAddFolderTypes},  // 49
    {u"UpdateListViewInfo",                kUpdateListViewInfo,               K::Method,    VT_EMPTY, nullptr,              0, -1, nullptr, nullptr},  // 50
    {u"CanChangeListViewType",             kCanChangeListViewType,            K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 51
    {u"IsSelectedFolderRoot",              kIsSelectedFolderRoot,             K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 52
    {u"UpdateForSelectedFolderChange",     kUpdateForSelectedFolderChange,    K::Method,    VT_EMPTY, nullptr,              0, -1, nullptr, nullptr},  // 53
    {u"CanSetSelectedAsMainProjectFile",   kCanSetSelectedAsMainProjectFile,  K::Method,    VT_BOOL,  nullptr,              0, -1, nullptr, nullptr},  // 54
    {u"GetPossibleMainFileNamesAsTitle",   kGetPossibleMainFileNamesAsTitle,  K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 55
    {u"GetPossibleMainFileNames",          kGetPossibleMainFileNames,         K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 56
    {u"GetPossibleIconFileNames",          kGetPossibleIconFileNames,         K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 57
    {u"GetPossibleIconFileNamesAsTitle",   kGetPossibleIconFileNamesAsTitle,  K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 58
    {u"GetPossibleBmpFileNames",           kGetPossibleBmpFileNames,          K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 59
    {u"GetPossibleBmpFileNamesAsTitle",    kGetPossibleBmpFileNamesAsTitle,   K::Method,    VT_VARIANT, nullptr,            0, -1, nullptr, nullptr},  // 60
};
// The stock events come from the control's own window, which the inner frame
// covers; LButtonDblClick is declared and never raised.
const DispatchMember kEvents[] = {
    {u"MouseUp",                           -607,                              K::Method,    VT_EMPTY, kMouseParameters,     4, -1, nullptr, kMouseTypes},
    {u"DblClick",                          -601,                              K::Method,    VT_EMPTY, nullptr,              0, -1, nullptr, nullptr},
    {u"KeyPress",                          -603,                              K::Method,    VT_EMPTY, kKeyParameters,       1, -1, nullptr, kKeyTypes},
    {u"LButtonDblClick",                   1,                                 K::Method,    VT_EMPTY, nullptr,              0, -1, nullptr, nullptr},
};
// clang-format on

const DispatchClass kProjectClass{u"Project", CLSID_ProjectControl, kMembers, std::size(kMembers), kEvents,
                                  std::size(kEvents), nullptr, 0};

// ---- values at the interface ----

HRESULT ArgumentText(VARIANT* arg, std::string& out) {
  // Converting into a variant of its own leaves the caller's argument as it was. A number or a
  // truth value is accepted too, as its text; whatever cannot become text is reported as a type
  // mismatch, with out unchanged.
  VARIANT text;
  VariantInit(&text);
  if (FAILED(VariantChangeType(&text, arg, 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
  // The length comes from the BSTR itself, so a null character inside the text does not cut it,
  // and a null BSTR, whose length is 0, gives empty text.
  out = ToNarrow(std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal)));
  // The converted string belongs to this function and is freed once its characters are in out.
  VariantClear(&text);
  return S_OK;
}

// The same conversion for types that own no memory (VT_BOOL and VT_I4 are asked for here), so the
// callers never clear out. Its value means something only when the status is a success.
HRESULT ArgumentNumber(VARIANT* arg, VARTYPE type, VARIANT& out) {
  VariantInit(&out);
  return FAILED(VariantChangeType(&out, arg, 0, type)) ? DISP_E_TYPEMISMATCH : S_OK;
}

// The old content of result is overwritten and not cleared, so it must hold nothing that needs
// freeing. The new string passes to whoever receives the result.
void SetText(VARIANT* result, std::string_view text) {
  const std::u16string wide = ToWide(text);
  result->vt = VT_BSTR;
  // Allocating by length keeps null characters inside the text, and empty text becomes a BSTR of
  // length 0 and not a null pointer.
  result->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

// VARIANT_TRUE is -1, not 1, so the C++ truth value must be translated and not simply assigned.
void SetBool(VARIANT* result, bool value) {
  result->vt = VT_BOOL;
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Reports a failure with a text: the details go into the EXCEPINFO, and the returned
// DISP_E_EXCEPTION tells the caller to look there. Handlers return its answer directly.
HRESULT Raise(EXCEPINFO* exception, WORD code, const char16_t* description) {
  // A caller that wants no details passes null; it still gets the status.
  if (exception) {
    *exception = EXCEPINFO{};
    // Only one of wCode and scode may be filled in. The reset above leaves scode at 0, so wCode is
    // the one that counts.
    exception->wCode = code;
    exception->bstrDescription = SysAllocString(description);
  }
  return DISP_E_EXCEPTION;
}

// A name list: a one-dimensional array of BSTR from 0, which the caller owns.
HRESULT SetNameList(VARIANT* result, const std::vector<std::string>& names, EXCEPINFO* exception) {
  // No names is not an error: the result is then an array with no elements, which a caller can
  // loop over like any other.
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(names.size()));
  if (!array) return Raise(exception, 1004, u"Out of Memory");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::u16string wide = ToWide(names[i]);
    BSTR element = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    const LONG index = static_cast<LONG>(i);
    // SafeArrayPutElement stores its own copy of the string. The one made here is therefore freed
    // after every call, before the status is looked at, so that neither outcome leaks it.
    const HRESULT status = SafeArrayPutElement(array, &index, element);
    SysFreeString(element);
    if (FAILED(status)) {
      // Destroying the array also frees the strings already put into it.
      SafeArrayDestroy(array);
      return Raise(exception, 1003, u"Unexpected Failure in sfsdf method");
    }
  }
  // The result is set only when every element is in, so a failure on the way leaves it untouched.
  result->vt = VT_ARRAY | VT_BSTR;
  result->parray = array;
  return S_OK;
}

// "C:\work\app.exe" gives "app.exe"; a name without a backslash comes back whole, and one that
// ends in a backslash gives empty text.
std::string AfterLastBackslash(const std::string& name) {
  const size_t slash = name.rfind('\\');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

const DispatchClass& ProjectControlClass() { return kProjectClass; }

// The base class receives the member table and the frame receives doc_. The frame is made in the
// body, when doc_ is already constructed whatever the order of the declarations.
CProjectControl::CProjectControl() : CTableDispatch(kProjectClass) {
  frame_ = std::make_unique<CProjectFrameWnd>(doc_);
}

// The control is closed while frame and document both still exist. The frame is then released by
// hand, because it was built on doc_ and must not depend on the order in which the members are
// destroyed.
CProjectControl::~CProjectControl() {
  Close(OLECLOSE_NOSAVE);
  frame_.reset();
}

// The class has several interface bases, each with its own place in the object, so every branch
// casts to the exact interface before the pointer becomes void*. Storing plain this would hand out
// the wrong function table for some of them.
HRESULT CProjectControl::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  void* answer = nullptr;
  // Each branch only chooses the pointer; the reference is counted once at the end. IOleWindow is
  // answered with the IOleInPlaceObject pointer, which is possible because that interface derives
  // from it.
  if (iid == IID_IProjectViewInput)
    answer = static_cast<IProjectViewInput*>(this);
  else if (iid == IID_IOleObject)
    answer = static_cast<IOleObject*>(this);
  else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
    answer = static_cast<IOleInPlaceObject*>(this);
  else if (iid == IID_IConnectionPointContainer)
    answer = static_cast<IConnectionPointContainer*>(this);
  else if (iid == IID_ISpecifyPropertyPages)
    answer = static_cast<ISpecifyPropertyPages*>(this);
  // Any other interface is the base's to answer. Its result is passed on as it is, so no reference
  // is added here for it.
  if (!answer) return CTableDispatch::QueryInterface(iid, out);
  *out = answer;
  // The caller owns a reference to what it receives and releases it later.
  AddRef();
  return S_OK;
}

// Runs one member of the table. The lambdas below hold what the members share (reading arguments,
// the get and put halves of a property, name lists, the selection), and the switch on the member's
// id combines them. Arguments are indexed without a look at their number, so params must already
// hold as many as the member's row declares.
HRESULT CProjectControl::InvokeMember(const DispatchMember& member, WORD flags, DISPPARAMS* params, VARIANT* result,
                                      EXCEPINFO* exception) {
  // Both kinds of put are treated alike; a call with neither flag is a property get or a method
  // call.
  const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  // Automation passes arguments last one first. For AddFileName(name, report) n is 2, so arg(0) is
  // args[1], the name, and arg(1) is args[0], the flag. A property put has its value in args[0].
  VARIANT* args = params->rgvarg;
  const UINT n = params->cArgs;
  // Argument i of a method in call order; the value of a property put.
  const auto arg = [&](UINT i) { return put ? &args[0] : &args[n - 1 - i]; };
  // Text and number are scratch values for the whole call: readText and readBool fill them, and
  // the handlers read them afterwards.
  std::string text;
  VARIANT number;
  VariantInit(&number);
  const auto readText = [&]() { return ArgumentText(arg(0), text); };
  // The value is set even when the conversion failed, so a caller must look at the status first.
  const auto readBool = [&](bool& value) {
    const HRESULT s = ArgumentNumber(arg(0), VT_BOOL, number);
    value = number.boolVal != VARIANT_FALSE;
    return s;
  };
  // A text property: `store` on a put, `value` on a get.
  const auto textProperty = [&](const std::function<std::string()>& value,
                                const std::function<void(const std::string&)>& store) -> HRESULT {
    // A get needs no argument, so it is answered before anything is converted.
    if (!put) {
      SetText(result, value());
      return S_OK;
    }
    // The store runs only after a successful conversion; a put with an unsuitable argument changes
    // nothing in the project.
    if (const HRESULT s = readText(); FAILED(s)) return s;
    store(text);
    return S_OK;
  };
  // Works like the text property. The conversion to VT_BOOL takes any number but 0 as true, so
  // callers need not pass a real truth value.
  const auto boolProperty = [&](const std::function<bool()>& value,
                                const std::function<void(bool)>& store) -> HRESULT {
    if (!put) {
      SetBool(result, value());
      return S_OK;
    }
    bool v = false;
    if (const HRESULT s = readBool(v); FAILED(s)) return s;
    store(v);
    return S_OK;
  };
  // A text property that is simply a field of the document. The flag says whether a put makes the
  // project modified: the author or the description does, the registry root or an extension list
  // does not.
  const auto stored = [&](std::string& field, bool marksModified) {
    return textProperty([&] { return field; },
                        [&](const std::string& v) {
                          field = v;
                          if (marksModified) doc_.SetModifiedFlag(true);
                        });
  };
  // Lists the names of the entries that pass the test, in the order the document holds them.
  // Folders are entries too and are left out here, so the tests passed in see files only.
  const auto names = [&](const std::function<bool(const CProjectEntry&)>& keep, NameForm form) {
    std::vector<std::string> list;
    for (const auto& entry : doc_.Entries())
      if (entry->IsFile() && keep(*entry)) list.push_back(doc_.EntryName(*entry, form));
    return SetNameList(result, list, exception);
  };
  // The same list for the selected files, in the order GetSelectedFiles gives them.
  const auto selectedNames = [&](NameForm form) {
    std::vector<std::string> list;
    for (const CProjectEntry* entry : doc_.GetSelectedFiles()) list.push_back(doc_.EntryName(*entry, form));
    return SetNameList(result, list, exception);
  };
  // A reference that is not set (no main, icon or bitmap file) reads as empty text and not as an
  // error.
  const auto referenceName = [&](CProjectEntry* reference, NameForm form) {
    return reference ? doc_.EntryName(*reference, form) : std::string();
  };
  // True when every selected file passes the test.
  const auto allSelectedFiles = [&](const std::function<bool(const CProjectEntry&)>& test) {
    const std::vector<CProjectEntry*> files = doc_.GetSelectedFiles();
    // Without this check an empty selection would pass every test, and a property such as
    // ExcludeFromBuildSelectedItems would read as true with no file selected.
    if (files.empty()) return false;
    for (const CProjectEntry* file : files)
      if (!test(*file)) return false;
    return true;
  };
  // The folder properties speak of a single folder. With none or several selected this gives null;
  // their gets then answer empty or false, and their puts change nothing.
  const auto oneFolder = [&]() -> CProjectEntry* {
    const std::vector<CProjectEntry*> folders = doc_.GetSelectedFolders();
    return folders.size() == 1 ? folders[0] : nullptr;
  };
  // The same rule for files: two selected files count as no choice.
  const auto oneSelectedFile = [&]() -> CProjectEntry* {
    const std::vector<CProjectEntry*> files = doc_.GetSelectedFiles();
    return files.size() == 1 ? files[0] : nullptr;
  };
  // Shared by MakeSelectedMainProjectFile and by a put of true to IsMainProjectFileSelectedItem.
  // It fails, changing nothing, unless exactly one file is selected. Whether that file is suitable
  // is not tested here; CanSetSelectedAsMainProjectFile answers that separately.
  const auto makeSelectedMain = [&]() {
    CProjectEntry* file = oneSelectedFile();
    if (!file) return false;
    doc_.mainFile = file;
    doc_.SetModifiedFlag(true);
    // The mark in the tree follows the document's main file, so it is renewed from the root down
    // after mainFile has changed.
    frame_->tree.MarkMainFile(frame_->tree.GetRootItem(), false);
    return true;
  };
  // The second parameter chooses which of the two flags is written, the first is the value to
  // write: (true, false) sets the included flag of each selected file.
  const auto setFlagOfSelected = [&](bool value, bool excluded) {
    for (CProjectEntry* file : doc_.GetSelectedFiles()) {
      if (excluded)
        file->SetExcluded(value);
      else
        file->SetIncluded(value);
    }
    // One mark after the loop covers all the files changed.
    doc_.SetModifiedFlag(true);
  };
  // Null when nothing in the tree is selected; UpdateListViewInfo checks for it.
  TreeItem* const selectedItem = frame_->tree.GetSelectedItem();

  // The status returned says whether the call itself worked. A member that could not do its work
  // still returns S_OK and gives false as its result.
  switch (member.id) {
    case kRegistryRootKey: return stored(doc_.registryRoot, false);
    // The get narrows the document's number to 16 bits, the type the member table declares for it.
    case kListViewType:
      if (!put) {
        result->vt = VT_I2;
        result->iVal = static_cast<int16_t>(doc_.listViewType);
        return S_OK;
      }
      if (const HRESULT s = ArgumentNumber(arg(0), VT_I4, number); FAILED(s)) return s;
      // SetListViewType counts the views from 32780, while the property and doc_.listViewType
      // count from 0: a put of 2 passes 32782.
      doc_.SetListViewType(32780 + number.lVal);
      return S_OK;
    // This property and its AsTitle twin read and set the same reference. They differ only in the
    // name form, which goes to the get and the put alike.
    case kMainProjectFileName:
      return textProperty([&] { return referenceName(doc_.mainFile, NameForm::Absolute); },
                          [&](const std::string& v) { doc_.SetMainFile(v, NameForm::Absolute); });
    case kMainProjectFileNameAsTitle:
      return textProperty([&] { return referenceName(doc_.mainFile, NameForm::Title); },
                          [&](const std::string& v) { doc_.SetMainFile(v, NameForm::Title); });
    case kFileName:
      return textProperty([&] { return doc_.GetPathName(); }, [&](const std::string& v) { doc_.SetPathName(v); });
    case kProjectLocation:
      return textProperty([&] { return doc_.location; }, [&](const std::string& v) { doc_.SetProjectLocation(v); });
    case kProjectsRootLocation: return stored(doc_.projectsRoot, false);
    case kIsModified:
      return boolProperty([&] { return doc_.IsModified(); }, [&](bool v) { doc_.SetModifiedFlag(v); });
    case kBuildFileName:
    case kBuildFileNameAsTitle:
      return textProperty(
          [&] {
            // The member's id tells the two names apart; only the get differs, and the put below
            // serves both.
            return member.id == kBuildFileName ? doc_.BuildFileName() : AfterLastBackslash(doc_.BuildFileName());
          },
          [&](const std::string& v) {
            // Putting empty text does not leave the target nameless: it goes back to the default
            // name.
            if (v.empty()) {
              doc_.SetDefaultTargetName();
            } else {
              doc_.targetName = v;
              doc_.SetModifiedFlag(true);
            }
          });
    case kGlobalSettingsFileName:
      return textProperty([&] { return doc_.settingsFile; },
                          [&](const std::string& v) {
                            // Set before the reads below: ReadSetting is given no file name, so it
                            // depends on the document already knowing its settings file. The two
                            // values read here are the ones CloseDocument writes.
                            doc_.settingsFile = v;
                            // A type the list does not have reads as small icons.
                            const int type =
                                std::atoi(doc_.ReadSetting("ProjectExplorer", "IconType", "1", 20).c_str());
                            // Types 0 to 3 are kept: "3" stays 3, while "7" or "-1" becomes 1.
                            // Text that is no number is read by atoi as 0, which is a valid type
                            // and stays 0.
                            doc_.listViewType = type >= 0 && type <= 3 ? type : 1;
                            const int width =
                                std::atoi(doc_.ReadSetting("ProjectExplorer", "SliderPosition", "240", 20).c_str());
                            // The tree keeps at least 20, so that a small, negative or unreadable
                            // value cannot make it vanish: "5" gives 20, "300" stays 300.
                            frame_->tree.width = width < 20 ? 20 : width;
                            // The new width shows only when the frame arranges its views again.
                            frame_->LayOut();
                          });
    case kIncludeInTargetExtensions: return stored(doc_.targetExtensions, false);
    case kExcludeFromBuildExtensions: return stored(doc_.buildExtensions, false);
    // The get answers for the selection as a whole: with two files selected and one of them
    // excluded it is false. A put gives all of them the same value.
    case kExcludeFromBuildSelectedItems:
      return boolProperty([&] { return allSelectedFiles([](const CProjectEntry& f) { return f.IsExcluded(); }); },
                          [&](bool v) { setFlagOfSelected(v, true); });
    case kIncludeInTargetSelectedItems:
      return boolProperty([&] { return allSelectedFiles([](const CProjectEntry& f) { return f.IsIncluded(); }); },
                          [&](bool v) { setFlagOfSelected(v, false); });
    // Follows the single-folder rule of oneFolder: with two folders selected the get is empty and
    // a put still returns S_OK without renaming anything.
    case kSelectedFolderName:
      return textProperty(
          [&] {
            CProjectEntry* folder = oneFolder();
            return folder ? folder->GetName() : std::string();
          },
          [&](const std::string& v) {
            if (CProjectEntry* folder = oneFolder()) {
              folder->SetName(v);
              doc_.SetModifiedFlag(true);
            }
          });
    case kSelectedFolderExtensions:
      return textProperty(
          [&] {
            CProjectEntry* folder = oneFolder();
            return folder ? folder->GetExtensionText(false) : std::string();
          },
          [&](const std::string& v) {
            if (CProjectEntry* folder = oneFolder()) {
              // The text is split into separate extensions before it is stored; the get has the
              // folder put it together again.
              folder->SetExtensions(SplitExtensionList(v));
              doc_.SetModifiedFlag(true);
            }
          });
    // Whether a folder is custom can only be read. A put converts its argument, so an unsuitable
    // one still fails, and then stores nothing.
    case kSelectedFolderIsCustom:
      return boolProperty(
          [&] {
            CProjectEntry* folder = oneFolder();
            return folder && folder->IsCustom();
          },
          [](bool) {});
    case kMainProjectFileExtensions: return stored(doc_.mainExtensions, false);
    case kIsMainProjectFileSelectedItem:
      return boolProperty(
          [&] {
            // All selected entries count here, folders as well: the main file selected together
            // with a folder answers false.
            const std::vector<CProjectEntry*> entries = doc_.GetSelectedEntries();
            // The last test makes the answer false when the project has no main file.
            return entries.size() == 1 && entries[0] == doc_.mainFile && doc_.mainFile;
          },
          [&](bool v) {
            // True needs exactly one selected file, and its failure is not reported to the caller.
            // False passes an empty name to SetMainFile whatever is selected.
            if (v)
              makeSelectedMain();
            else
              doc_.SetMainFile("", NameForm::Absolute);
          });
    case kIconFileName:
      return textProperty([&] { return referenceName(doc_.iconFile, NameForm::Absolute); },
                          [&](const std::string& v) { doc_.SetIconFile(v, NameForm::Absolute); });
    case kIconFileNameAsTitle:
      return textProperty([&] { return referenceName(doc_.iconFile, NameForm::Title); },
                          [&](const std::string& v) { doc_.SetIconFile(v, NameForm::Title); });
    case kBmpFileName:
      return textProperty([&] { return referenceName(doc_.bitmapFile, NameForm::Absolute); },
                          [&](const std::string& v) { doc_.SetBitmapFile(v, NameForm::Absolute); });
    case kBmpFileNameAsTitle:
      return textProperty([&] { return referenceName(doc_.bitmapFile, NameForm::Title); },
                          [&](const std::string& v) { doc_.SetBitmapFile(v, NameForm::Title); });
    case kLogFileName:
      return textProperty([&] { return doc_.LogFileName(); },
                          [&](const std::string& v) {
                            // The put changes logName, while the get asks LogFileName(), so the
                            // two need not be the same text.
                            doc_.logName = v;
                            doc_.SetModifiedFlag(true);
                          });
    // Unlike the settings above that pass false, these four make the project modified when put.
    case kParameters: return stored(doc_.parameters, true);
    case kAuthor: return stored(doc_.author, true);
    case kDefines: return stored(doc_.defines, true);
    case kDescription: return stored(doc_.description, true);
    // A flag of its own beside IsModified: setting one here does not touch the other.
    case kProjectPropertiesModified:
      return boolProperty([&] { return doc_.propertiesModified; }, [&](bool v) { doc_.propertiesModified = v; });
    case kWebApplication:
      return boolProperty([&] { return doc_.webApplication; }, [&](bool v) { doc_.webApplication = v; });

    case kNewDocument: SetBool(result, doc_.OnNewDocument()); return S_OK;
    case kOpenDocument:
      if (const HRESULT s = readText(); FAILED(s)) return s;
      // A document that could not be opened answers false with S_OK; only an argument that is no
      // text fails the call.
      SetBool(result, doc_.OnOpenDocument(text));
      return S_OK;
    case kSaveDocument:
      // A project that has no path yet answers false at once, and OnSaveDocument is never called
      // with an empty name.
      SetBool(result, !doc_.GetPathName().empty() && doc_.OnSaveDocument(doc_.GetPathName()));
      return S_OK;
    case kGetFileNames: return names([](const CProjectEntry&) { return true; }, NameForm::Absolute);
    case kGetSelectedFileNames: return selectedNames(NameForm::Absolute);
    case kAddFilesToProject: SetBool(result, false); return S_OK;
    case kDeleteSelectedItems: {
      // The entries are gathered first and deleted in one call, so the selection is not being
      // walked while its entries disappear.
      std::vector<CProjectEntry*> gone;
      for (CProjectEntry* entry : doc_.GetSelectedEntries())
        if (entry->CanDelete()) gone.push_back(entry);
      // Selected entries that cannot be deleted are passed over. The result is false when none was
      // left to delete or when the deletion failed.
      SetBool(result, !gone.empty() && doc_.DeleteEntries(gone));
      return S_OK;
    }
    case kMakeSelectedMainProjectFile: SetBool(result, makeSelectedMain()); return S_OK;
    case kAddFileName: {
      if (const HRESULT s = ArgumentText(arg(0), text); FAILED(s)) return s;
      // Both arguments are converted before the project is touched, so an unsuitable second one
      // does not leave a file half added.
      if (const HRESULT s = ArgumentNumber(arg(1), VT_BOOL, number); FAILED(s)) return s;
      std::vector<std::string> existing;
      // AddFile fills existing with the names it reports as already there; the caller's second
      // argument only decides whether the user hears of them.
      const bool added = doc_.AddFile(text, false, false, existing);
      if (number.boolVal != VARIANT_FALSE) doc_.ReportExistingFiles(existing);
      // The tree is extended only when something was added.
      if (added) frame_->tree.InsertEntries(1);
      return S_OK;
    }
    case kRefreshViewerForSelectedFile: doc_.RefreshViewer(); SetBool(result, true); return S_OK;
    // One deletable entry is enough, which matches DeleteSelectedItems: it deletes those it can
    // and leaves the rest.
    case kCanDeleteSelectedItems: {
      bool any = false;
      for (const CProjectEntry* entry : doc_.GetSelectedEntries()) any = any || entry->CanDelete();
      SetBool(result, any);
      return S_OK;
    }
    case kCloseDocument:
      // With no settings file there is nothing to write and the answer is true. Otherwise the
      // writes run in order and stop at the first that fails, which gives false. They are the
      // counterpart of the put of GlobalSettingsFileName: a width of 300 and type 2 are written as
      // "300" and "2" and read back there.
      SetBool(result, doc_.settingsFile.empty() ||
                          (doc_.WriteExtensionDefaults() &&
                           doc_.WriteSetting("ProjectExplorer", "SliderPosition", std::to_string(frame_->tree.width)) &&
                           doc_.WriteSetting("ProjectExplorer", "IconType", std::to_string(doc_.listViewType))));
      return S_OK;
    case kCanIncludeInTargetSelectedItems:
      // A single unsuitable file among the selected ones makes the answer false, and so does an
      // empty selection; the next member works the same way.
      SetBool(result, allSelectedFiles([&](const CProjectEntry& f) { return doc_.CanIncludeInTarget(f); }));
      return S_OK;
    case kCanExcludeFromBuilSelectedItems:
      SetBool(result, allSelectedFiles([&](const CProjectEntry& f) { return doc_.CanExcludeFromBuild(f); }));
      return S_OK;
    case kGetSelectedFileNamesAsTitle: return selectedNames(NameForm::Title);
    case kGetBuildFileNames: return names([&](const CProjectEntry& f) { return doc_.IsBuildFile(f); }, NameForm::Absolute);
    case kGetFileNamesForTarget: return names([](const CProjectEntry& f) { return f.IsIncluded(); }, NameForm::Absolute);
    case kAddFolder: {
      std::string extensions;
      // Both texts are read before the folder is added. The first goes to the shared text, so the
      // second needs a variable of its own.
      if (const HRESULT s = ArgumentText(arg(0), text); FAILED(s)) return s;
      if (const HRESULT s = ArgumentText(arg(1), extensions); FAILED(s)) return s;
      doc_.AddFolderEntry(text, extensions, 1, false, 99, true);
      doc_.SetModifiedFlag(true);
      // The tree is rebuilt last, when the new entry is already in the document it is built from.
      doc_.RebuildTree();
      return S_OK;
    }
    case kUpdateListViewInfo:
      // With no tree item selected there is no content to show; the list stays as it is and the
      // call still succeeds.
      if (selectedItem) frame_->list.UpdatePane(selectedItem);
      return S_OK;
    case kCanChangeListViewType: SetBool(result, frame_->tabs.showsList); return S_OK;
    case kIsSelectedFolderRoot: {
      const std::vector<CProjectEntry*> entries = doc_.GetSelectedEntries();
      // True for a single selected entry that is a folder on level 0. The size is tested first,
      // because entries[0] does not exist in an empty selection.
      SetBool(result, entries.size() == 1 && !entries[0]->IsFile() && entries[0]->GetLevel() == 0);
      return S_OK;
    }
    case kUpdateForSelectedFolderChange: doc_.RebuildTree(); return S_OK;
    case kCanSetSelectedAsMainProjectFile: {
      const CProjectEntry* file = oneSelectedFile();
      // The pointer is tested first: with none or several files selected the answer is false and
      // CanBeMainFile is not asked.
      SetBool(result, file && doc_.CanBeMainFile(*file));
      return S_OK;
    }
    // The six lists of possible files below come from three tests, each in two name forms. The
    // test and the order of the entries are the same for both forms, so on an unchanged project a
    // title and a full name at the same index belong to the same file.
    case kGetPossibleMainFileNamesAsTitle:
      return names([&](const CProjectEntry& f) { return doc_.CanBeMainFile(f); }, NameForm::Title);
    case kGetPossibleMainFileNames:
      return names([&](const CProjectEntry& f) { return doc_.CanBeMainFile(f); }, NameForm::Absolute);
    case kGetPossibleIconFileNames:
      return names([&](const CProjectEntry& f) { return doc_.IsIconCandidate(f); }, NameForm::Absolute);
    case kGetPossibleIconFileNamesAsTitle:
      return names([&](const CProjectEntry& f) { return doc_.IsIconCandidate(f); }, NameForm::Title);
    case kGetPossibleBmpFileNames:
      return names([&](const CProjectEntry& f) { return doc_.IsBitmapCandidate(f); }, NameForm::Absolute);
    case kGetPossibleBmpFileNamesAsTitle:
      return names([&](const CProjectEntry& f) { return doc_.IsBitmapCandidate(f); }, NameForm::Title);
    // Every id of the enum has a case above, so this is reached only by a member added to the
    // table without a handler.
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

// ---- the views' input ----

TreeItem* CProjectControl::FindTreeItem(const char16_t* text) {
  // A null pointer is taken as empty text, since a string view cannot be made from null.
  const std::string wanted = ToNarrow(text ? std::u16string_view(text) : std::u16string_view());
  TreeItem* found = nullptr;
  frame_->tree.ForEachItem([&](TreeItem* item) {
    if (SameText(item->Text(doc_), wanted)) found = item;
    // The answer tells the walk whether to go on, so it ends at the first match; of two items with
    // the same text the earlier one is found.
    return !found;
  });
  return found;
}

HRESULT CProjectControl::SelectTreeItem(const char16_t* text) {
  TreeItem* item = FindTreeItem(text);
  // S_FALSE is a success code: a caller that tests only with FAILED() does not notice that no item
  // had this text.
  if (!item) return S_FALSE;
  frame_->tree.SelectItem(item);
  return S_OK;
}

// Gives two separate answers: accepted, which may be null, receives what the drag reported, while
// the status says whether the text named a file at all. A folder or an unknown text gives S_FALSE.
HRESULT CProjectControl::DragTreeItemTo(const char16_t* text, LONG x, LONG y, BOOL* accepted) {
  const TreeItem* item = FindTreeItem(text);
  const bool shown = frame_->tree.DragFilesOut(item, POINT{x, y});
  if (accepted) *accepted = shown;
  return item && item->entry->IsFile() ? S_OK : S_FALSE;
}

HRESULT CProjectControl::SelectListRows(const int* rows, int count) {
  std::vector<size_t> selected;
  for (int i = 0; i < count; ++i) {
    // Every row is checked before the selection changes. With five rows in the list, {0, 5} is
    // refused as a whole and the old selection stays; a count of 0 passes on an empty selection.
    if (rows[i] < 0 || static_cast<size_t>(rows[i]) >= frame_->list.rows.size()) return E_INVALIDARG;
    selected.push_back(static_cast<size_t>(rows[i]));
  }
  frame_->list.SelectRows(selected);
  // The list may have no window yet, and then there is nothing to give the focus to.
  if (frame_->list.hwnd) SetFocus(frame_->list.hwnd);
  // Cleared directly, so that the tree does not count as focused even when the list had no window
  // to take the focus.
  frame_->tree.hasFocus = false;
  return S_OK;
}

HRESULT CProjectControl::ChooseTab(int index) {
  frame_->tabs.OnTabChange(index);
  return S_OK;
}

HRESULT CProjectControl::DoubleClickListRow(int row) {
  frame_->list.OnDoubleClick(static_cast<size_t>(row));
  return S_OK;
}

HRESULT CProjectControl::DropFileNames(const char16_t* names) {
  std::vector<std::string> list;
  // The names stand one after another, each with its own null, and an empty one ends the list:
  // "a", null, "b", null, null gives two names. Without that second null at the end the loop would
  // read past the text. A null pointer gives an empty list.
  for (const char16_t* at = names; at && *at; at += WideLength(at) + 1) list.push_back(ToNarrow(at));
  frame_->tree.DropFiles(list);
  return S_OK;
}

// Writes the state of the tree, the tabs and the list as one text. The caller owns the string and
// frees it.
HRESULT CProjectControl::DescribeViews(BSTR* text) {
  if (!text) return E_POINTER;
  std::string out;
  // The lambda calls itself for the children, so it needs a named type and captures its own
  // variable by reference; auto would not allow that.
  std::function<void(const TreeItem&, int)> describe = [&](const TreeItem& item, int depth) {
    // Two blanks for each level, then ">" for the selected item and "*" for a bold one: a selected
    // bold main.pro one level down reads "  >*main.pro".
    out += std::string(static_cast<size_t>(depth) * 2, ' ');
    if (&item == frame_->tree.GetSelectedItem()) out += '>';
    if (item.bold) out += '*';
    out += item.Text(doc_) + "\n";
    for (const auto& child : item.children) describe(*child, depth + 1);
  };
  for (const auto& top : frame_->tree.RootItems()) describe(*top, 0);
  out += "tabs:";
  // The current tab stands in brackets and the others plain, so with the second of two current the
  // line reads "tabs: First [Second]".
  for (size_t i = 0; i < frame_->tabs.tabs.size(); ++i)
    out += static_cast<int>(i) == frame_->tabs.current ? " [" + frame_->tabs.tabs[i] + "]" : " " + frame_->tabs.tabs[i];
  out += "\nlist: " + std::to_string(doc_.listViewType);
  for (const std::string& column : frame_->list.columns) out += " | " + column;
  out += "\n";
  for (const ListRow& row : frame_->list.rows) {
    // Both markers are two characters wide, which keeps the row texts aligned.
    out += row.selected ? "> " : "  ";
    out += row.text;
    // Only view type 3 shows the two further columns; in the other types their text is left out
    // even if the rows hold some.
    if (doc_.listViewType == 3) out += " | " + row.column1 + " | " + row.column2;
    out += "\n";
  }
  const std::u16string wide = ToWide(out);
  *text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return S_OK;
}

}  // namespace vorn::project
