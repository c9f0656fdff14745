#include "data/objects/data_module.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/engine_text.h"
#include "data/objects/companion_place.h"
#include "data/objects/data_object_key.h"
#include "data/objects/database_object.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "data/objects/session_object.h"
#include "data/objects/sql_text.h"
#include "engine/objects/member_names.h"
#include "engine/interp/exceptions.h"
#include "data/workarea/commands/record_commands.h"
#include "engine/builtins/source_aliases.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/interp/calls.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/procedure_files.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "engine/services/archive_files.h"
#include "engine/services/program_kind.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/path_names.h"
#include "platform/file_resolution.h"
#include "platform/find_file.h"

namespace vorn::data {

namespace {

constexpr FileKind kDataModuleFile = 38;
constexpr uint32_t kTextShareTexts = 144;
constexpr unsigned kErrorFileNotFound = 7, kErrorNotDataModule = 104, kErrorNoClass = 343,
                   kErrorNoFileName = 386, kErrorNoClassName = 387,
                   kErrorNotARowset = 60;

class CDataModule;

// The application's loaded data modules, in the order they were loaded:
// what a sharing reference finds.
struct LoadedModule {
  CDataModule* module;     // not counted: the module leaves the list as it goes
  ISupports* object;       // its language object
  std::u16string className;
};
std::vector<LoadedModule>& LoadedModules() {
  static std::vector<LoadedModule> modules;
  return modules;
}

// The window a data module stands on: hidden, the least a form window needs,
// so that the form designer can later edit a module as it edits a form.
HWND NewModuleWindow() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"VornDataModule";
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, u"VornDataModule", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

// The objects a module owns go with it, even where the program still holds
// them: each one not released yet is told to release itself. Read from the
// bag's own slots: the object is going, so no enumerator may hold it.
void ReleaseOwnedChildren(CBDispatchBag& bag) {
  std::vector<ISupports*> owned;
  for (uint32_t slot = 0; slot < bag.SlotCount(); ++slot) {
    const CVar& cell = bag.SlotCell(slot);
    const uint32_t flags = bag.GetDynamicFlags(kMemberDynamicBit + slot);
    if (cell.type != kTypeObject || !(flags & kSlotAssigned) || !(flags & kSlotChild) || (flags & kSlotCleared))
      continue;
    ISupports* child = cell.GetObject();
    child->AddRef();
    owned.push_back(child);
  }
  for (ISupports* child : owned) {
    IBDispatch* container = GetMemberContainer(child);
    if (container && !container->IsReleased()) container->ReleaseObject();
    child->Release();
  }
}

class CDataModule final : public CSupports {
 public:
  CDataModule() : window(NewModuleWindow()) { rowset.MakeEmpty(); }
  ISupports* QueryInterface(int id) override {
    switch (id) {
      case kIidDataModule: return static_cast<CSupports*>(this);
      // A module loaded into a form or report (a dropped .dmd) is written
      // with the data objects, made without argument, its parent assigned.
      case kIidKey: return &key_;
      case kIidSetParent: return static_cast<CSupports*>(this);
      case kIidDesignCompanion: return &place;
      default: return nullptr;
    }
  }
  ISupports* self = nullptr;    // the language object (not counted)
  ISupports* parent = nullptr;  // not counted
  bool parentIsReference = false;
  intptr_t ownerContext = 0;  // the web session it belongs to; 0 outside the web server
  CVar rowset;  // the primary rowset, or empty
  CCompanionPositionObject place{static_cast<CSupports*>(this), kCompanionDataModule};
  HWND window;  // hidden; null when none could be made

 private:
  DataObjectKey key_{static_cast<CSupports*>(this)};
  ~CDataModule() override {
    // The language object still holds its members while its inner part goes.
    if (self) ReleaseOwnedChildren(*static_cast<CBDispatchBag*>(static_cast<CSupports*>(self)));
    if (window) DestroyWindow(window);
    rowset.Clear();
    std::vector<LoadedModule>& list = LoadedModules();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const LoadedModule& m) { return m.module == this; }),
               list.end());
  }
};

CDataModule* AsModule(ISupports* iface) { return static_cast<CDataModule*>(static_cast<CSupports*>(iface)); }
CDataModule* ModuleOfObject(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidDataModule) : nullptr;
  return iface ? AsModule(iface) : nullptr;
}

class CDataModuleControl final : public CSupports, public IEnumStrings {
 public:
  ISupports* QueryInterface(int id) override {
    switch (id) {
      case kIidEnumStrings: return static_cast<IEnumStrings*>(this);
      case kIidDataModuleControl: return static_cast<CSupports*>(this);
      // What the design source writer asks: its place among the data
      // objects, and that it is made without argument, its parent assigned.
      case kIidKey: return &key_;
      case kIidSetParent: return static_cast<CSupports*>(this);
      case kIidDesignCompanion: return &place;
      default: return nullptr;
    }
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  // The pick list of dataModClass: the file's data module classes, read
  // once for a file.
  int Count(std::u16string_view property) override {
    return EqualsNoCase(property, u"dataModClass") && ReadClassList() ? static_cast<int>(classList.size()) : 0;
  }
  void Fill(std::vector<std::u16string>& list, std::u16string_view property) override {
    if (EqualsNoCase(property, u"dataModClass")) list.insert(list.end(), classList.begin(), classList.end());
  }
  void SetFileName(const std::u16string& name);
  void SetClassName(const std::u16string& name);
  void Load();
  void Unload();
  bool ReadClassList();

  ISupports* self = nullptr;    // the language object (not counted)
  ISupports* parent = nullptr;  // not counted
  ISupports* module = nullptr;  // the loaded module's language object (counted)
  std::u16string fileName, dataModClass;
  int32_t share = 0;
  std::vector<std::u16string> classList;
  CCompanionPositionObject place{static_cast<CSupports*>(this), kCompanionDataModule};

 private:
  ~CDataModuleControl() override { Unload(); }
  DataObjectKey key_{static_cast<CSupports*>(this)};
  std::u16string ResolvedFile() const {
    // A built application loads the compiled module by the name's file-name
    // part, from its archive or its folders (the program loader's search).
    if (RunningAsRuntime()) return RuntimeModuleName(fileName);
    return ResolveFileName(kDataModuleFile, fileName, kResolveSearchPath | kResolveMayBeMissing);
  }
  static std::u16string RuntimeModuleName(const std::u16string& name) {
    std::u16string source = name.substr(name.find_last_of(u"\\/:") == std::u16string::npos ? 0 : name.find_last_of(u"\\/:") + 1);
    if (GetFileExtension(source) == std::u16string::npos) ChangeExtensionToKind(source, kDataModuleFile);
    return source;
  }
};

CDataModuleControl* AsControl(ISupports* iface) {
  return static_cast<CDataModuleControl*>(static_cast<CSupports*>(iface));
}

// ---- the classes a file declares ----

struct DeclaredClass {
  std::u16string name, base;  // as written; base empty when none
};

bool IsNameChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The CLASS statements of a source text, in order: each line whose first
// word is CLASS, the name after it and the base after OF.
std::vector<DeclaredClass> DeclaredClasses(const std::u16string& text) {
  std::vector<DeclaredClass> classes;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(u"\r\n", at);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line(text.data() + at, end - at);
    at = end + 1;
    auto word = [&](size_t& i) {
      while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
      const size_t start = i;
      while (i < line.size() && IsNameChar(line[i])) ++i;
      return std::u16string(line.substr(start, i - start));
    };
    size_t i = 0;
    if (UpperText(word(i)) != u"CLASS") continue;
    DeclaredClass c;
    c.name = word(i);
    if (c.name.empty()) continue;
    while (i < line.size() && line[i] != u'(' && !IsNameChar(line[i])) ++i;
    if (i < line.size() && line[i] == u'(') {
      const size_t close = line.find(u')', i);
      i = close == std::u16string_view::npos ? line.size() : close + 1;
    }
    if (UpperText(word(i)) == u"OF") c.base = word(i);
    classes.push_back(std::move(c));
  }
  return classes;
}

// Whether a class may be a data module: it has no base class, or the root of
// its bases (through the file's own declarations, then the classes loaded
// already) is DataModule, or is a class not known by name.
bool RootIsDataModule(const std::vector<DeclaredClass>& classes, const std::u16string& className) {
  std::u16string current = UpperText(className);
  std::vector<std::u16string> seen;
  bool hasBase = false;
  for (;;) {
    if (std::find(seen.begin(), seen.end(), current) != seen.end()) return false;
    seen.push_back(current);
    std::u16string base;
    auto declared = std::find_if(classes.begin(), classes.end(),
                                 [&](const DeclaredClass& c) { return UpperText(c.name) == current; });
    if (declared != classes.end()) {
      base = UpperText(declared->base);
    } else {
      const int32_t id = BaseClassOf(NameTableIntern(current.data(), current.size()));
      if (id > 0) base = UpperText(NameText(static_cast<uint16_t>(id)));
    }
    if (base.empty()) break;
    hasBase = true;
    current = base;
  }
  if (!hasBase || current == u"DATAMODULE") return true;
  // A built-in class other than DataModule (Object among them) is no data
  // module's root.
  return current != u"OBJECT" && !FindClassMapByName(current);
}

std::vector<DeclaredClass> ClassesOfFile(const std::u16string& path) {
  return path.empty() || !FileExists(path) ? std::vector<DeclaredClass>() : DeclaredClasses(ReadTextFile(path));
}

// ---- loading ----

// The file's classes become known, then the class's constructor runs in a
// run of its own: an error there ends the load with no module (null). The
// instance comes with a reference for the caller.
CDataModule* ConstructModule(const std::u16string& path, const std::u16string& className, ISupports*& object) {
  object = nullptr;
  OpenProcedureFile(path, true, false);
  const std::u16string constructor = MakeConstructorName(className);
  if (!FindRoutineRecord(NameTableIntern(constructor.data(), constructor.size())))
    ThrowRuntimeError(kErrorNoClass, className);
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* made = EvaluateExpressionText(u"NEW " + className + u"()", buffer.data());
  if (!made) return nullptr;
  ISupports* result = made->type == kTypeObject ? made->GetObject() : nullptr;
  CDataModule* instance = ModuleOfObject(result);
  if (!instance) {
    made->Release();
    ThrowRuntimeError(kErrorNotDataModule, className);
  }
  result->AddRef();
  made->Release();
  object = result;
  return instance;
}

// A module's primary rowset: its own, else the rowset of its first query,
// else of its first stored procedure.
void TakePrimaryRowset(CDataModule& instance, ISupports* object) {
  if (instance.rowset.type == kTypeObject) return;
  for (bool procedures : {false, true}) {
    bool found = false;
    VisitObjectMembers(object, [&](const std::u16string&, ISupports* member) {
      const CQuery* query = QueryOfObject(member);
      if (!query || (query->kind == kQueryStoredProc) != procedures) return true;
      CVar rowset = LogicalFalseCell();
      ReleaseCellOnExit guard{rowset};
      if (!GetMemberByName(member, u"rowset", rowset) || rowset.type != kTypeObject) return true;
      instance.rowset.Clear();
      instance.rowset.MakeKeptCopy(rowset);
      found = true;
      return false;
    });
    if (found) return;
  }
}

// A container without a primary rowset of its own is offered the module's.
void OfferPrimaryRowset(CDataModule& instance, ISupports* container) {
  if (container && instance.rowset.type == kTypeObject && PrimaryRowsetReceiver())
    PrimaryRowsetReceiver()(container, instance.rowset.GetObject());
}

// The member name under which a parent holds an object, lower-cased; empty
// when it holds it under none.
std::u16string NameInParentOf(ISupports* parent, ISupports* object) {
  std::u16string text;
  if (!parent || !object) return text;
  VisitObjectMembers(parent, [&](const std::u16string& name, ISupports* member) {
    if (member != object) return true;
    text = LowerText(name.substr(0, 64));
    return false;
  });
  return text;
}

// ---- the reference ----

bool CDataModuleControl::ReadClassList() {
  if (classList.empty()) {
    const std::vector<DeclaredClass> classes = ClassesOfFile(ResolvedFile());
    for (const DeclaredClass& c : classes)
      if (RootIsDataModule(classes, c.name)) classList.push_back(c.name);
  }
  return !classList.empty();
}

void CDataModuleControl::SetFileName(const std::u16string& name) {
  if (name.empty()) {
    fileName = name;
    return;
  }
  if (RunningAsRuntime()) {
    // The compiled module must be there; its source is never read, so the
    // program names the class (className is left as it is).
    std::u16string compiled = RuntimeModuleName(name);
    MakeCompiledFileName(compiled);
    if (!ArchiveHolds(compiled) && LocateApplicationFile(compiled).empty()) {
      AppMessageBox(ErrorMessageText(kErrorFileNotFound, name), u"", 0);
      return;
    }
    fileName = name;
    return;
  }
  const std::u16string found = ResolveFileName(kDataModuleFile, name, kResolveSearchPath | kResolveMayBeMissing);
  if (found.empty() || !FileExists(found)) {
    // Not there even with the default extension: the old name stays.
    AppMessageBox(ErrorMessageText(kErrorFileNotFound, name), u"", 0);
    return;
  }
  // A file in a source alias's own folder is kept in its :alias:file form.
  std::u16string stored = name, aliased;
  // (The alias's folder may be written in either form of a path.)
  if (name.front() != u':' && (ToSourceAliasPath(found, aliased) || ToSourceAliasPath(HostPathText(found), aliased)) &&
      aliased.find_first_of(u"\\/") == std::u16string::npos)
    stored = aliased;
  if (!EqualsNoCase(stored, fileName)) {
    fileName = stored;
    classList.clear();
    ReadClassList();
  }
  if (!classList.empty()) {
    dataModClass = classList.front();
  } else {
    AppMessageBox(u"File has no Datamodule class: " + name, u"", 0);
    Unload();
  }
}

void CDataModuleControl::SetClassName(const std::u16string& name) {
  const bool reload = module && !EqualsNoCase(name, dataModClass);
  dataModClass = name;
  if (!reload) return;
  try {
    Load();
  } catch (const RuntimeError&) {
    AppMessageBox(ErrorMessageText(Errors().current, Errors().sharedArgument), u"", 0);
  }
}

void CDataModuleControl::Load() {
  Unload();
  if (fileName.empty()) ThrowRuntimeError(kErrorNoFileName);
  if (dataModClass.empty()) ThrowRuntimeError(kErrorNoClassName);
  const std::u16string path = ResolvedFile();
  if (!RunningAsRuntime() && !RootIsDataModule(ClassesOfFile(path), dataModClass))
    ThrowRuntimeError(kErrorNoClass, dataModClass);
  // Under the web server a module belongs to the request's session.
  const intptr_t context = WebOwnerContextSource() ? WebOwnerContextSource()() : 0;
  // A shared reference takes the instance of the class loaded already (in
  // the same web session). No form designer edits a reference yet, so every
  // reference runs.
  ISupports* object = nullptr;
  CDataModule* instance = nullptr;
  if (share != 0) {
    std::vector<LoadedModule>& list = LoadedModules();
    for (auto it = list.rbegin(); it != list.rend() && !object; ++it) {
      if (!EqualsNoCase(it->className, dataModClass) || it->module->ownerContext != context) continue;
      object = it->object;
      instance = it->module;
      object->AddRef();
    }
  }
  if (!object) {
    if (path.empty()) ThrowRuntimeError(kErrorFileNotFound, fileName);
    instance = ConstructModule(path, dataModClass, object);
    if (!instance) return;
    instance->parent = self;
    instance->parentIsReference = true;
    LoadedModules().push_back({instance, object, dataModClass});
  }
  TakePrimaryRowset(*instance, object);
  OfferPrimaryRowset(*instance, parent);
  module = object;
  instance->ownerContext = context;
  MarkChildProperties(object, false);
}

void CDataModuleControl::Unload() {
  if (!module) return;
  ISupports* gone = module;
  module = nullptr;
  gone->Release();
}

// ---- accessors ----

intptr_t ModuleParentAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDataModule* m = AsModule(iface);
  if (set) {
    m->parent = value->object;
    m->parentIsReference = value->object && value->object->QueryInterface(kIidDataModuleControl);
    // A module a form or report makes and then adopts (its saved source)
    // has the primary rowset that loading it gave.
    if (m->parent && m->self) TakePrimaryRowset(*m, m->self);
  }
  value->object = m->parent;
  return 0;
}

intptr_t ModuleRowsetAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDataModule* m = AsModule(iface);
  CVar& given = *AsCVar(value->cell);
  if (set) {
    if (given.type == kTypeObject && !RowsetOf(given.GetObject())) ThrowRuntimeError(kErrorNotARowset);
    m->rowset.Clear();
    m->rowset.MakeKeptCopy(given);
    return 0;
  }
  if (m->rowset.type == kTypeObject) given.MakeOwnedCopy(m->rowset);
  else given.SetFixedString(kTypeNullObject, 0);
  return 0;
}

// The name a module goes by: "ref" inside its reference, else the name its
// container holds it under, else "form".
intptr_t ModuleNameAccessor(ISupports* iface, AccessorValue* value, int) {
  CDataModule* m = AsModule(iface);
  value->text = m->parentIsReference ? u"ref" : NameInParentOf(m->parent, m->self);
  if (value->text.empty()) value->text = u"form";
  return 0;
}

CCompanionPositionObject& ModulePlace(ISupports* iface) { return AsModule(iface)->place; }

intptr_t ReferenceParentAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDataModuleControl* c = AsControl(iface);
  if (set) c->parent = value->object;
  value->object = c->parent;
  return 0;
}

intptr_t FileNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsControl(iface)->SetFileName(value->text);
  value->text = AsControl(iface)->fileName;
  return 0;
}

intptr_t ClassNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsControl(iface)->SetClassName(value->text);
  value->text = AsControl(iface)->dataModClass;
  return 0;
}

intptr_t ShareAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsControl(iface)->share = value->integer;
  value->integer = AsControl(iface)->share;
  return 0;
}

intptr_t ActiveAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDataModuleControl* c = AsControl(iface);
  if (set) {
    if (value->integer) c->Load();
    else c->Unload();
  }
  value->integer = c->module ? 1 : 0;
  return 0;
}

intptr_t RefAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsControl(iface)->module;
  return 0;
}

CCompanionPositionObject& ReferencePlace(ISupports* iface) { return AsControl(iface)->place; }

// clang-format off
enum : uint32_t {
  kModuleNameRecord = kDataModuleRecords, kModuleParentRecord, kModuleRowsetRecord, kModuleLeftRecord,
  kModuleTopRecord, kRefNameRecord, kRefParentRecord, kRefFileNameRecord, kRefClassRecord, kRefShareRecord,
  kRefRefRecord, kRefActiveRecord, kRefLeftRecord, kRefTopRecord,
};
const MemberRecord kDataModuleRows[] = {
    //       number                name             cat  type                flags            interface               op
    Property(kModuleNameRecord,    u"name",         0,   kMemberString,      kRecordReadOnly, kIidDataModule,        13),
    Property(kModuleParentRecord,  u"parent",       0,   kMemberObject,      0,               kIidDataModule,        0),
    Property(kModuleRowsetRecord,  u"rowset",       0,   kMemberValue,       0,               kIidDataModule,        10),
    Property(kModuleLeftRecord,    u"left",         0,   kMemberNumber,      0,               kIidDataModule,        11),
    Property(kModuleTopRecord,     u"top",          0,   kMemberNumber,      0,               kIidDataModule,        12),
    Property(kRefNameRecord,       u"name",         0,   kMemberString,      kRecordReadOnly, kIidDataModuleControl, 13),
    Property(kRefParentRecord,     u"parent",       0,   kMemberObject,      0,               kIidDataModuleControl, 0),
    Property(kRefFileNameRecord,   u"filename",     0,   kMemberString,      0,               kIidDataModuleControl, 1),
    Property(kRefClassRecord,      u"dataModClass", 0,   kMemberString,      0,               kIidDataModuleControl, 2),
    Property(kRefShareRecord,      u"share",        0,   kMemberEnumeration, 0,               kIidDataModuleControl, 3, {0, 0, nullptr}, kTextShareTexts),
    Property(kRefRefRecord,        u"ref",          0,   kMemberObject,      kRecordReadOnly, kIidDataModuleControl, 6),
    Property(kRefActiveRecord,     u"active",       0,   kMemberLogical,     0,               kIidDataModuleControl, 4),
    Property(kRefLeftRecord,       u"left",         0,   kMemberNumber,      0,               kIidDataModuleControl, 11),
    Property(kRefTopRecord,        u"top",          0,   kMemberNumber,      0,               kIidDataModuleControl, 12),
};
const uint16_t kDataModuleMembers[] = {kRecordClassName, kRecordBaseClassName, kModuleNameRecord, kModuleParentRecord,
                                       kModuleRowsetRecord, kModuleLeftRecord, kModuleTopRecord, kEndOfMembers};
const uint16_t kDataModRefMembers[] = {kRecordClassName, kRecordBaseClassName, kRefNameRecord, kRefParentRecord,
                                       kRefFileNameRecord, kRefClassRecord, kRefShareRecord, kRefRefRecord,
                                       kRefActiveRecord, kRefLeftRecord, kRefTopRecord, kEndOfMembers};
const MethodRecord kNoMethods[] = {{0, nullptr, 0, nullptr, nullptr, 0, 0}};
// clang-format on

// A reference's name: the member name its parent holds it under, lower-cased.
intptr_t ReferenceNameAccessor(ISupports* iface, AccessorValue* value, int) {
  CDataModuleControl* c = AsControl(iface);
  value->text = NameInParentOf(c->parent, c->self);
  return 0;
}

}  // namespace

std::u16string MemberNameFromFileName(ISupports* container, std::u16string_view name, std::u16string_view fallback) {
  size_t a = name.find_first_not_of(u' '), b = name.find_last_not_of(u' ');
  std::u16string base = a == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(a, b - a + 1));
  if (base.empty() || base.size() > 79) base = std::u16string(fallback);
  // A member name: letters, digits and "_", not starting with a digit.
  for (char16_t& c : base)
    if (!IsNameChar(c)) c = u'_';
  if (!base.empty() && base.front() >= u'0' && base.front() <= u'9') base.insert(base.begin(), u'_');
  return container ? FreeOrUniqueMemberName(container, base) : UpperText(base);
}

void RemoveDataObjectMember(ISupports* container, ISupports* object) {
  IBDispatch* members = container ? GetMemberContainer(container) : nullptr;
  if (!members || members->IsReleased() || !object) return;
  std::vector<std::u16string> names;
  VisitObjectMembers(container, [&](const std::u16string& name, ISupports* member) {
    if (member == object) names.push_back(name);
    return true;
  });
  for (const std::u16string& name : names) ClearMemberByName(container, name);
}

void RemoveDataObjects(ISupports* container, std::u16string_view databaseName) {
  std::vector<ISupports*> gone;
  bool keepDatabases = false;
  VisitObjectMembers(container, [&](const std::u16string&, ISupports* member) {
    if (CDatabase* db = DatabaseOfObject(member)) {
      keepDatabases = keepDatabases || EqualsNoCase(db->databaseName, databaseName);
      if (!keepDatabases) gone.push_back(member);
    } else if (QueryOfObject(member)) {
      gone.push_back(member);
    }
    return true;
  });
  for (ISupports* member : gone) member->AddRef();
  for (ISupports* member : gone) {
    RemoveDataObjectMember(container, member);
    member->Release();
  }
  // Its primary rowset goes with its queries.
  if (CDataModule* module = ModuleOfObject(container)) module->rowset.Clear();
  else if (PrimaryRowsetReceiver()) PrimaryRowsetReceiver()(container, nullptr);
}

namespace {

// The container's first member answering the interface, or null (borrowed).
ISupports* MemberAnswering(ISupports* container, int iid) {
  ISupports* found = nullptr;
  VisitObjectMembers(container, [&](const std::u16string&, ISupports* member) {
    if (!member->QueryInterface(iid)) return true;
    found = member;
    return false;
  });
  return found;
}

std::u16string ExtensionOf(std::u16string_view name) {
  const size_t dot = name.find_last_of(u'.'), cut = name.find_last_of(u"\\/");
  return dot == std::u16string_view::npos || (cut != std::u16string_view::npos && cut > dot)
             ? std::u16string()
             : LowerText(name.substr(dot));
}

}  // namespace

CreatedDataObjects CreateQueryOrStoredProc(ISupports* container, std::u16string_view text, int mode) {
  CreatedDataObjects made;
  // ":database:name", or the name alone; an SQL file names its database in
  // its header.
  std::u16string databaseName, name(text);
  if (text.size() > 1 && text.front() == u':') {
    const size_t close = text.find(u':', 1);
    if (close != std::u16string_view::npos) {
      databaseName = std::u16string(text.substr(1, close - 1));
      name = std::u16string(text.substr(close + 1));
    }
  }
  const std::u16string extension = ExtensionOf(name);
  const bool tableFile = extension == u".dbf" || extension == u".db";
  const bool sqlFile = !tableFile && (extension == u".sql" || extension == u".qry");
  if (sqlFile) {
    CSqlParse parse;
    parse.Scan(name, true);
    parse.LookupName(u"Database", databaseName);
  }
  // A table file in a container without a session gets one of its own.
  ISupports* session = nullptr;
  if (container && tableFile && !MemberAnswering(container, kIidSession)) {
    session = NewSessionObject();
    const std::u16string member = FreeOrUniqueMemberName(container, u"SESSION");
    SetObjectMember(container, session, NameTableIntern(member.data(), member.size()));
  }
  struct ReleaseSession {
    ISupports* session;
    ~ReleaseSession() {
      if (session) session->Release();
    }
  } releaseSession{session};
  CDatabase* database = nullptr;
  bool newOrDefault = false;
  if (!databaseName.empty()) {
    VisitObjectMembers(container, [&](const std::u16string&, ISupports* member) {
      CDatabase* db = DatabaseOfObject(member);
      if (!db || !EqualsNoCase(db->databaseName, databaseName)) return true;
      database = db;
      made.database = member;
      member->AddRef();
      return false;
    });
    if (!database) {
      ISupports* object = NewDatabaseObject();
      made.database = object;
      database = DatabaseOfObject(object);
      if (container) {
        const std::u16string member = MemberNameFromFileName(container, databaseName, u"DATABASE");
        SetObjectMember(container, object, NameTableIntern(member.data(), member.size()));
      }
      if (session) SetObjectByName(object, u"session", session);
      database->databaseName = databaseName;
      CVar on = LogicalFalseCell();
      on.SetLogical(1);
      SetMemberByName(object, u"active", on);
      newOrDefault = true;
    }
  } else {
    CDbSession* defaultSession = DefaultSession();
    database = defaultSession ? defaultSession->defaultDatabase : nullptr;
    if (!database) ThrowRuntimeError(244);
    made.database = database->dispatch;
    if (made.database) made.database->AddRef();
    newOrDefault = true;
  }
  if (name.empty() || !(!databaseName.empty() || tableFile || sqlFile)) return made;
  // The query, named after the table or file without its folder (its
  // extension dropped unless the database is a server's one made here or
  // the default).
  const bool local = database->kind == kKindStandard;
  const size_t folder = name.find_last_of(u"\\/:");
  const std::u16string leaf = folder == std::u16string::npos ? name : name.substr(folder + 1);
  const std::u16string base = newOrDefault && !local ? leaf : leaf.substr(0, leaf.size() - extension.size());
  ISupports* query = NewQueryObject(database, kQueryPlain);
  made.query = query;
  if (container) {
    const std::u16string member = MemberNameFromFileName(container, base, u"QUERY");
    SetObjectMember(container, query, NameTableIntern(member.data(), member.size()));
  }
  if (session) {
    SetObjectByName(query, u"session", session);
    // A new session gives the query its own default database: the named
    // one (made in that session above) is the query's again.
    if (!databaseName.empty() && made.database) SetObjectByName(query, u"database", made.database);
  }
  CQuery& q = *QueryOfObject(query);
  q.SetSql(sqlFile ? u"@" + name : u"select * from " + QuotedSqlName(name));
  if (mode == 2) {
    // Live if it can be, else read-only: a quiet open that fails tries again.
    const int32_t flags = q.queryFlags;
    q.queryFlags |= kQueryQuiet;
    q.requestLive = true;
    try {
      q.SetActive(true);
    } catch (const CEndIntExecException& e) {
      if (e.code != Resumption::LeaveQuietly) throw;
      q.queryFlags = flags;
      q.requestLive = false;
      q.SetActive(true);
    }
    q.queryFlags = flags;
  } else {
    q.requestLive = mode != 1;
    q.SetActive(true);
  }
  if (container && PrimaryRowsetReceiver()) PrimaryRowsetReceiver()(container, q.RowsetObject());
  return made;
}

WebOwnerContextFn& WebOwnerContextSource() {
  static WebOwnerContextFn source = nullptr;
  return source;
}

PrimaryRowsetFn& PrimaryRowsetReceiver() {
  static PrimaryRowsetFn receiver = nullptr;
  return receiver;
}

void NativeNewDataModule(ISupports*, CVar& result, uint32_t, CVar* const*) {
  RegisterDataModuleClasses();
  auto* inner = new CDataModule();
  CAutoDispatch* object = NewBuiltinObject(kClassDataModule, static_cast<CSupports*>(inner));
  inner->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  inner->self = self;
  result.SetObject(self);
  self->Release();
}

void NativeNewDataModRef(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  RegisterDataModuleClasses();
  ISupports* parent = argc > 0 && args[0]->type == kTypeObject ? args[0]->GetObject() : nullptr;
  auto* inner = new CDataModuleControl();
  inner->parent = parent;
  CAutoDispatch* object = NewBuiltinObject(kClassDataModRef, static_cast<CSupports*>(inner));
  inner->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  inner->self = self;
  if (parent) {
    // The parent holds it as a member of a name of its own.
    const std::u16string base = argc > 1 && args[1]->Is(kFlagCharacter) ? std::u16string(args[1]->View())
                                                                        : std::u16string(u"DATAMODREF");
    const std::u16string name = FreeOrUniqueMemberName(parent, base);
    SetObjectMember(parent, self, NameTableIntern(name.data(), name.size()));
  }
  result.SetObject(self);
  self->Release();
}

ISupports* LoadDataModuleFromFile(ISupports* container, std::u16string_view file) {
  RegisterDataModuleClasses();
  const std::u16string path = ResolveFileName(kDataModuleFile, file, kResolveSearchPath | kResolveMayBeMissing);
  const std::vector<DeclaredClass> classes = ClassesOfFile(path);
  if (classes.empty()) return nullptr;
  const std::u16string& className = classes.front().name;
  ISupports* object = nullptr;
  CDataModule* instance = ConstructModule(path, className, object);
  if (!instance) return nullptr;
  instance->parent = container;
  LoadedModules().push_back({instance, object, className});
  TakePrimaryRowset(*instance, object);
  OfferPrimaryRowset(*instance, container);
  if (container) {
    const std::u16string name = FreeOrUniqueMemberName(container, className);
    SetObjectMember(container, object, NameTableIntern(name.data(), name.size()));
  }
  MarkChildProperties(object, false);
  return object;
}

void RegisterDataModuleClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kDataModuleRows, std::size(kDataModuleRows));
  // share: 0 each reference its own instance, 1 one instance of a class for all.
  static constexpr char kShareTexts[] = "0 - None\0001 - All";
  RegisterTextResource(kTextShareTexts, std::string(kShareTexts, sizeof kShareTexts - 1));
  RegisterInterfaceOperation(kIidDataModule, 0, ModuleParentAccessor);
  RegisterInterfaceOperation(kIidDataModule, 10, ModuleRowsetAccessor);
  RegisterInterfaceOperation(kIidDataModule, 11, PlaceAccessor<ModulePlace, &CCompanionPositionObject::Left>);
  RegisterInterfaceOperation(kIidDataModule, 12, PlaceAccessor<ModulePlace, &CCompanionPositionObject::Top>);
  RegisterInterfaceOperation(kIidDataModule, 13, ModuleNameAccessor);
  RegisterInterfaceOperation(kIidDataModuleControl, 0, ReferenceParentAccessor);
  RegisterInterfaceOperation(kIidDataModuleControl, 1, FileNameAccessor);
  RegisterInterfaceOperation(kIidDataModuleControl, 2, ClassNameAccessor);
  RegisterInterfaceOperation(kIidDataModuleControl, 3, ShareAccessor);
  RegisterInterfaceOperation(kIidDataModuleControl, 4, ActiveAccessor);
  RegisterInterfaceOperation(kIidDataModuleControl, 6, RefAccessor);
  RegisterInterfaceOperation(kIidDataModuleControl, 11, PlaceAccessor<ReferencePlace, &CCompanionPositionObject::Left>);
  RegisterInterfaceOperation(kIidDataModuleControl, 12, PlaceAccessor<ReferencePlace, &CCompanionPositionObject::Top>);
  RegisterInterfaceOperation(kIidDataModuleControl, 13, ReferenceNameAccessor);
  SetClassMembers(kClassDataModule, kDataModuleMembers, kNoMethods);
  SetClassMembers(kClassDataModRef, kDataModRefMembers, kNoMethods);
}

}  // namespace vorn::data
