#include "forms/language/designer_class.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/objects/procedure_manager.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/routine_registry.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/file_names.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"
#include "engine/interp/exceptions.h"
#include "engine/services/navigator.h"
#include "engine/services/low_files.h"
#include "engine/services/app.h"
#include "engine/services/program_kind.h"
#include "forms/services/inspector.h"
#include "forms/core/form_window.h"
#include "forms/core/name_paths.h"
#include "host/os/errors.h"
#include "host/os/file_bytes.h"
#include "host/os/files.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kNoFileName = 185, kFileNotFound = 7, kNoClassNames = 11;
constexpr uint32_t kNoticeFileName = 128;
constexpr unsigned kCannotLoadMessage = 32188, kNoObjectMessage = 32186, kUntitledName = 20056;
constexpr int kIidStreamable = kIidStreamInstance;  // 71: form windows answer it
constexpr size_t kMaxSourceBytes = 16u << 20;

IDesignSourceWriter* sourceWriter = nullptr;

// The design operation in progress: the process-wide flag is set for the
// duration and given back its previous value, so that a nested operation
// does not clear it under the outer one.
struct DesignerOperation {
  SaveAndRestore<bool> busy{DesignerBusyFlag(), true};
};

void ShowMessage(std::u16string_view text) {
  const std::u16string body(text);
  MessageBoxW(nullptr, body.c_str(), u"Designer", MB_OK);
}

// The class-kind text of an object (its member container's), empty for none.
std::u16string ClassKindText(ISupports* object) {
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  return members ? members->ClassNameText2() : std::u16string();
}

// The design kinds by class-kind text: plain and custom file kinds.
struct DesignKindRow {
  const char16_t* classKind;
  FileKind plain;
  FileKind custom;
  const char16_t* classSuffix;  // of a new design's class name
};
const DesignKindRow kDesignKinds[] = {
    // class kind       plain  custom  suffix
    {u"FORM",           1,     3,      u"Form"},
    {u"DataModule",     38,    40,     u"DataModule"},
    {u"REPORT",         9,     11,     u"Report"},
    {u"MENU",           5,     5,      u"Menu"},
    {u"POPUP",          7,     7,      u"Popup"},
};
constexpr FileKind kAnyFileKind = 97;

std::u16string FileNamePart(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"\\/:");
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string FolderPart(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, slash + 1));
}

bool FileExists(std::u16string_view name) {
  const std::u16string text(name);
  const DWORD attributes = GetFileAttributesW(text.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The run-time error of a failed write of the design file.
unsigned WriteErrorNumber(int error) {
  FileCause cause = FileCause::Generic;
  switch (error) {
    case ENOENT:
    case ENOTDIR: cause = FileCause::BadPath; break;
    case EACCES:
    case EPERM:
    case EROFS: cause = FileCause::AccessDenied; break;
    case ENOSPC: cause = FileCause::DiskFull; break;
    default: break;
  }
  return FileErrorToRuntimeError(cause, 0);
}

// Reads a whole source file in its narrow form.
bool ReadSourceBytes(std::u16string_view fileName, std::string& bytes) {
  const std::string host = ResolveWindowsPath(fileName);
  return !host.empty() && ReadFileCapped(host, kMaxSourceBytes, bytes);
}

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) > 0x7F;
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The words of one source line up to a comment.
std::vector<std::string> LineWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line.substr(i, 2) == "//" || line.substr(i, 2) == "&&") break;
    if (!IsWordChar(line[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && IsWordChar(line[end])) ++end;
    words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

}  // namespace

void RegisterDesignSourceWriter(IDesignSourceWriter* writer) { sourceWriter = writer; }

bool LoadDesignProcedureFile(std::u16string_view fullName) {
  ReleaseProgramFile(fullName, false);
  // A file that does not compile says so in the message below, not as a
  // run-time error of the program that asked.
  bool opened = false;
  {
    RunContextScope reading;
    reading->Set(RunFlag::ReadingForm);
    try {
      OpenProcedureFile(fullName, true, false);
      opened = true;
    } catch (const RuntimeError&) {
    } catch (const CParsingFormException&) {
    }
  }
  if (!opened) {
    Errors().current = 0;
    ShowMessage(ResourceString(kCannotLoadMessage));
  }
  return opened;
}

void WriteDesignFileText(std::u16string_view fileName, const std::string& bytes, bool keepBackup) {
  const std::u16string name(fileName);
  const std::string target = ResolveWindowsPathForCreate(name);
  if (target.empty()) ThrowRuntimeError(WriteErrorNumber(ENOENT), name);
  if (keepBackup && FileExists(name)) {
    const std::u16string backup = MakeBackupFileName(name, std::nullopt);
    CopyFileW(name.c_str(), backup.c_str(), 0);
  }
  if (const int error = ReplaceFileContents(target, bytes, false)) ThrowRuntimeError(WriteErrorNumber(error), name);
  // An open procedure file of the name compiles again, so that the next
  // NEW of its class is the class as written.
  ReleaseProgramFile(name, true);
}

bool ReadSourceClassNames(std::u16string_view fileName, SourceClassNames& out) {
  out = {};
  std::string bytes;
  if (!ReadSourceBytes(fileName, bytes)) return false;
  bool inBlockComment = false;
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    if (inBlockComment) {
      const size_t close = line.find("*/");
      if (close == std::string_view::npos) continue;
      inBlockComment = false;
      line.remove_prefix(close + 2);
    }
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line.remove_prefix(first);
    if (line[0] == '*') continue;
    if (line.substr(0, 2) == "/*") {
      if (line.find("*/", 2) == std::string_view::npos) inBlockComment = true;
      continue;
    }
    const std::vector<std::string> words = LineWords(line);
    if (words.size() < 2 || UpperAscii(words[0]) != "CLASS") continue;
    if (out.count++ == 0) {
      LocaleNarrowToWide(out.first, words[1]);
      for (size_t i = 2; i < words.size(); ++i)
        if (UpperAscii(words[i]) == "CUSTOM") out.firstIsCustom = true;
    }
  }
  return true;
}

std::u16string_view DesignerObjectProblem(ISupports* object) {
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  if (!members || members->IsReleased()) return u"Designer Class Cannot use Released Object";
  // A data module stands on a window of its own, as a form does.
  if (!object->QueryInterface(kIidStreamable) && !object->QueryInterface(kIidControlContainer) &&
      !object->QueryInterface(kIidDataModule))
    return u"Invalid Object for Designer Class";
  return {};
}

CDesigner::CDesigner() = default;

CDesigner::~CDesigner() {
  ResetProcedures();
  // The inspector lets go of this surface before it goes.
  ShowInspectorForSurface(this, false);
  HoldFileName(false);
  ReplaceObject(nullptr);
  SetKeptObject(nullptr);
}

void CDesigner::HoldFileName(bool hold) {
  const std::u16string name = hold && !(flags_ & kUntitled) ? fileName_ : std::u16string();
  if (name == heldName_) return;
  if (!heldName_.empty()) GetFileNameManager().Release(heldName_);
  heldName_ = name;
  if (!heldName_.empty()) GetFileNameManager().Reserve(heldName_, true);
}

// Whoever watches the Designer hears of a design file of another name
// (case ignored): notice 128 on its language object's notification list.
void CDesigner::TellNameChange() {
  if (StrCompareNoCase(fileName_, notifiedName_)) return;
  notifiedName_ = fileName_;
  if (auto* notify = dispatch_ ? QueryAs<INotify>(dispatch_, kIidNotify) : nullptr) notify->FireChange(kNoticeFileName);
  // The method editor shows the design's new name at once.
  if (IProcedureDesign* procedures = Procedures(false)) procedures->DesignRenamed();
}

ISupports* CDesigner::QueryInterface(int id) {
  if (id == kIidDesigner) return static_cast<IDesigner*>(this);
  // A built application designs nothing: no design surface answers.
  if (id == kIidDesignSurface) return RunningAsRuntime() ? nullptr : static_cast<IDesignSurface*>(this);
  return nullptr;
}

// ---- the design surface ----

namespace {

// The Designer's language object is held while its handler runs: the
// handler may let go of the Designer.
template <typename Fire>
void FireOnDesigner(ISupports* dispatch, Fire fire) {
  if (!dispatch) return;
  dispatch->AddRef();
  struct Release {
    ISupports* object;
    ~Release() { object->Release(); }
  } release{dispatch};
  fire(dispatch);
}

}  // namespace

// A change the inspector made marks the design unsaved and tells the
// program; without an inspector no property is current, so the name is
// empty. A save notice clears both flags.
void CDesigner::SetModified(bool modified) {
  if (!modified) {
    SetFlag(kUnsavedFlag, false);
    SetFlag(kSourceChangedFlag, false);
    return;
  }
  SetFlag(kUnsavedFlag, true);
  FireOnDesigner(dispatch_, [](ISupports* self) { FireEvent109(self, u""); });
}

void CDesigner::SelectObject(ISupports* object, int) {
  if (object == selection_) return;
  selection_ = object;
  if (IPropertiesTool* tool = inspectorShown_ ? GetPropertiesTool() : nullptr) tool->InspectFor(object, this, 0);
  FireOnDesigner(dispatch_, [](ISupports* self) { FireEvent46(self); });
}

CDocTemplate* CDesigner::SurfaceTemplate(int which) { return FormSurfaceTemplate(which, false); }

void CDesigner::CollectQueries(std::u16string_view className, std::vector<ISupports*>& objects,
                               std::vector<std::u16string>* names) {
  if (object_) CollectMembersOfClass(object_, className, objects, names);
}

// A path in the design file's folder loses the folder.
std::u16string CDesigner::RelativeToFolder(std::u16string_view path) {
  const std::u16string folder = FolderPart(fileName_);
  if (folder.empty() || path.size() <= folder.size() || !StrCompareNoCase(path.substr(0, folder.size()), folder))
    return std::u16string(path);
  return std::u16string(path.substr(folder.size()));
}

void CDesigner::SetKeptObject(ISupports* object) {
  if (object) object->AddRef();
  if (kept_) kept_->Release();
  kept_ = object;
}

void CDesigner::ReplaceObject(ISupports* object) {
  if (object) object->AddRef();
  ISupports* old = object_;
  object_ = object;
  selection_ = object;
  if (old) old->Release();
}

bool CDesigner::Attach(ISupports* object, std::u16string_view fileName) {
  DesignerOperation operation;
  fileName_.clear();
  className_.clear();
  const std::u16string_view problem = object ? DesignerObjectProblem(object) : std::u16string_view();
  if (!object || !problem.empty()) {
    if (object) ShowMessage(problem);
    ReplaceObject(nullptr);
    SetFlag(kUntitled, true);
    HoldFileName(false);
    TellNameChange();
    return false;
  }
  ReplaceObject(object);
  if (IBDispatch* members = GetMemberContainer(object)) {
    const int32_t classId = members->ClassId();
    if (classId >= 0)
      if (const char16_t* name = NameTableText(static_cast<uint16_t>(classId))) className_ = name;
  }
  Update();
  if (!fileName.empty()) {
    fileName_ = fileName;
    SetFlag(kUntitled, false);
    AddDefaultExtension();
  } else {
    SetFlag(kUntitled, true);
  }
  HoldFileName(true);
  TellNameChange();
  return true;
}

FileKind CDesigner::DesignKind() const {
  const bool custom = (flags_ & kCustomFlag) != 0;
  if (!object_) return kAnyFileKind;
  const std::u16string kind = ClassKindText(object_);
  for (const DesignKindRow& row : kDesignKinds)
    if (StrCompareNoCase(kind, row.classKind)) return custom ? row.custom : row.plain;
  return kAnyFileKind;
}

bool CDesigner::AddDefaultExtension() {
  if ((flags_ & kUntitled) || fileName_.empty()) return false;
  if (FileNamePart(fileName_).find(u'.') != std::u16string::npos) return false;
  const FileKind kind = DesignKind();
  if (kind == kAnyFileKind) {
    if (!(flags_ & kCustomFlag)) return false;
    fileName_ += u".cc";
    return true;
  }
  const std::u16string_view extension = GetFileKindExtension(kind);
  if (extension.empty()) return false;
  fileName_ += extension;
  return true;
}

std::u16string CDesigner::DefaultClassName() const {
  std::u16string base = fileName_.empty() ? std::u16string(ResourceString(kUntitledName)) : FileNamePart(fileName_);
  if (const size_t dot = base.rfind(u'.'); dot != std::u16string::npos) base.resize(dot);
  std::u16string name = base;
  if (!IsIdentifier(name.c_str())) TextToIdentifier(name);
  if (flags_ & kCustomFlag) name += u"C";
  const std::u16string kind = ClassKindText(object_);
  const DesignKindRow* row = nullptr;
  for (const DesignKindRow& candidate : kDesignKinds)
    if (StrCompareNoCase(kind, candidate.classKind)) row = &candidate;
  name += row ? std::u16string(row->classSuffix) : kind;
  if (int32_t classId = 0; TheProcedure().FindControlClassId(name, classId)) name += u"_";
  return name;
}

void CDesigner::SetSourceChanged(bool on) { SetFlag(kSourceChangedFlag, on); }

std::u16string CDesigner::FileName(std::u16string_view value, bool set) {
  if (set && !RunningAsRuntime()) {
    fileName_ = value;
    SetFlag(kUntitled, fileName_.empty());
    AddDefaultExtension();
    HoldFileName(true);
    TellNameChange();
  }
  return fileName_;
}

ISupports* CDesigner::DesignedObject(ISupports* value, bool set) {
  if (!set) return object_;
  if (value) {
    if (const std::u16string_view problem = DesignerObjectProblem(value); !problem.empty()) {
      ShowMessage(problem);
      return object_;
    }
  }
  // A design file named before any object was given stays the design's.
  const std::u16string remembered = object_ ? std::u16string() : fileName_;
  ResetProcedures();
  Attach(value, {});
  if (!remembered.empty()) {
    fileName_ = remembered;
    SetFlag(kUntitled, false);
    HoldFileName(true);
    TellNameChange();
  }
  return object_;
}

ISupports* CDesigner::Selection(ISupports* value, bool set) {
  if (set && (object_ || !value)) {
    selection_ = value;
    if (IPropertiesTool* tool = inspectorShown_ ? GetPropertiesTool() : nullptr) tool->InspectFor(value, this, 0);
  }
  return selection_;
}

bool CDesigner::Custom(bool value, bool set) {
  if (set) {
    SetFlag(kCustomFlag, value);
    SetFlag(kUnsavedFlag, true);
  }
  return (flags_ & kCustomFlag) != 0;
}

bool CDesigner::Unsaved(bool value, bool set) {
  if (set) {
    SetFlag(kUnsavedFlag, value);
    if (!value) SetFlag(kSourceChangedFlag, false);
  }
  return (flags_ & kUnsavedFlag) != 0;
}

// The design tools' inspector follows this surface while it is shown;
// without the design tools asking for it to show says so.
bool CDesigner::Inspector(bool value, bool set) {
  if (RunningAsRuntime()) return false;  // a built application has no inspector
  if (set) {
    if (!ShowInspectorForSurface(this, value) && value) RaiseNotAvailable(u"property inspector");
    inspectorShown_ = value;
  }
  return inspectorShown_;
}

bool CDesigner::Update() {
  if (!object_) return false;
  DesignerOperation operation;
  SetFlag(kUnsavedFlag, true);
  MarkChildProperties(object_, true);
  return true;
}

IProcedureDesign* CDesigner::Procedures(bool create) {
  if (!procedures_ && create) procedures_ = CreateProcedureManager(&procedureSurface_, true);
  return QueryAs<IProcedureDesign>(procedures_, kIidProcedureManager);
}

void CDesigner::ResetProcedures() {
  ISupports* manager = procedures_;
  procedures_ = nullptr;
  proceduresLoaded_ = false;
  regionTouched_ = false;
  if (manager) manager->Release();
}

std::u16string CDesigner::SaveClassName() const {
  // A design of a built-in class (a form a program made) is saved as a
  // class of its own: a class named as the built-in one would not load.
  std::u16string className = className_;
  if (IBDispatch* members = object_ ? GetMemberContainer(object_) : nullptr;
      members && members->ClassId() == members->GetClassNameId2())
    className.clear();
  return className.empty() ? DefaultClassName() : className;
}

std::string CDesigner::SourceText(const std::u16string& className) {
  const bool custom = (flags_ & kCustomFlag) != 0;
  const std::u16string source = flags_ & kUntitled ? std::u16string() : fileName_;
  // Once the source editor holds the design, its header and methods are
  // the user's; before, the design file's.
  if (IProcedureDesign* procedures = proceduresLoaded_ ? Procedures(false) : nullptr)
    return sourceWriter->WriteSourceWithProcedures(object_, className, custom, source, procedures);
  return sourceWriter->WriteSource(object_, className, custom, source);
}

bool CDesigner::ProcedureSurface::WriteDesignSource(std::u16string& text) {
  if (!owner->object_ || !sourceWriter) return false;
  const std::string narrow = owner->SourceText(owner->SaveClassName());
  text.clear();
  LocaleNarrowToWide(text, narrow);
  return true;
}

IProcedureDesign* CDesigner::LoadedProcedures() {
  if (!object_ || RunningAsRuntime()) return nullptr;
  if (!sourceWriter) RaiseNotAvailable(u"source writer");
  IProcedureDesign* procedures = Procedures(true);
  if (!procedures) RaiseNotAvailable(u"source editor");
  DesignerOperation operation;
  if (!proceduresLoaded_) {
    if (!procedures->SyncWithDesigner()) return nullptr;
    proceduresLoaded_ = true;
  }
  return procedures;
}

bool CDesigner::Editor() {
  IProcedureDesign* procedures = LoadedProcedures();
  return procedures && procedures->ShowMethodEditor(false);
}

bool CDesigner::EditEventHandler(ISupports* object, std::u16string_view event) {
  return ShowEventHandler(LoadedProcedures(), object, event);
}

namespace {

constexpr unsigned kKeepEditedTitle = 20588;

// An edited text the design could not be made from stays the user's: the
// save dialog gives it a file of their choosing (a failing copy is shown,
// not raised).
void OfferToKeepEditedSource(const std::u16string& edited) {
  if (!FileExists(edited)) return;
  try {
    const std::optional<std::u16string> target =
        ResolveWildcardFileName(kFileKindAllFiles, u"*", kResolveForWrite, kKeepEditedTitle);
    if (!target || target->empty()) return;
    if (!CopyFileW(edited.c_str(), target->c_str(), kFalse)) {
      ShowErrorText(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), 0), *target);
      return;
    }
    RefreshNavigator();
  } catch (const RuntimeError& error) {
    ShowErrorText(error.number, error.argument);
  }
}

}  // namespace

bool CDesigner::ReloadFromEditor() {
  if (!(flags_ & kSourceChangedFlag) || RunningAsRuntime()) return false;
  IProcedureDesign* procedures = Procedures(false);
  if (!procedures) return false;
  // The Designer's language object stays while its object is replaced.
  if (dispatch_) dispatch_->AddRef();
  struct Release {
    ISupports* object;
    ~Release() {
      if (object) object->Release();
    }
  } release{dispatch_};
  std::u16string edited;
  // A text that does not compile is shown at its error and stays changed.
  if (!procedures->CompileToTempFile(&edited)) return false;
  bool opened = false;
  try {
    opened = LoadFile(edited, true);
  } catch (...) {
    OfferToKeepEditedSource(edited);
    DeleteFileW(edited.c_str());
    throw;
  }
  if (opened)
    procedures->LoadDesignSource(edited, className_);
  else
    OfferToKeepEditedSource(edited);
  // The edited text's file and what its compile made go.
  std::u16string compiled = edited;
  if (MakeCompiledFileName(compiled) == 0 && compiled != edited) DeleteFileW(compiled.c_str());
  DeleteFileW(edited.c_str());
  if (opened) {
    SetFlag(kSourceChangedFlag, false);
    regionTouched_ = false;
  }
  return !(flags_ & kSourceChangedFlag);
}

bool CDesigner::IsInherited(ISupports* object) {
  if (!object) return false;
  CVar name{}, parent{};
  name.MakeEmpty();
  parent.MakeEmpty();
  ReleaseCellOnExit releaseName{name}, releaseParent{parent};
  if (!GetMemberByName(object, u"name", name) || !name.Is(kFlagCharacter) || name.Len() == 0) return false;
  if (!GetMemberByName(object, u"parent", parent) || parent.type != kTypeObject) return false;
  ISupports* owner = parent.GetObject();
  IBDispatch* members = owner ? GetMemberContainer(owner) : nullptr;
  if (!members || members->IsReleased()) return false;
  const int nameId = NameTableFind(name.View());
  uint32_t memberId = 0;
  if (nameId < 0 || !members->FindMember(static_cast<uint16_t>(nameId), &memberId, 0)) return false;
  auto* bag = QueryAs<IBDispatchBag>(owner, kIidDispatchBag);
  if (!bag) return false;
  if (bag->GetDynamicFlags(memberId) & ~0x7Fu) return true;
  return (bag->GetDynamicWord(memberId) & 1) != 0;
}

bool CDesigner::LoadObjectFromFile(std::u16string_view fileName) {
  // A built application loads no design: its sources are not there.
  if (RunningAsRuntime()) return false;
  if (fileName.empty()) ThrowRuntimeError(kNoFileName, u"");
  const bool loaded = LoadFile(fileName, false);
  if (loaded) {
    HoldFileName(true);
    TellNameChange();
    SetFlag(kUnsavedFlag, false);
  }
  return loaded;
}

bool CDesigner::LoadFile(std::u16string_view fileName, bool keep) {
  DesignerOperation operation;
  if (!FileExists(fileName)) ThrowRuntimeError(kFileNotFound, fileName);
  SourceClassNames classes;
  if (!ReadSourceClassNames(fileName, classes) || classes.count == 0) ThrowRuntimeError(kNoClassNames, fileName);
  const std::u16string fullName = ProcedureFileName(fileName);
  // The class is read from this file alone: the file the design's object
  // came from (its own, or an edited text handed back earlier) would give
  // the class's old definition first. It is opened again when no object
  // comes of the new one, so that the old object's methods stay.
  const std::u16string previous = StrCompareNoCase(loadedFile_, fullName) ? std::u16string() : loadedFile_;
  if (!previous.empty()) CloseProcedureFile(previous, false);
  struct KeepPrevious {
    const std::u16string& name;
    bool restore = true;
    ~KeepPrevious() {
      if (restore && !name.empty() && FileExists(name)) LoadDesignProcedureFile(name);
    }
  } keepPrevious{previous};
  if (!LoadDesignProcedureFile(fullName)) return false;
  CVar made{};
  made.MakeEmpty();
  ReleaseCellOnExit releaseMade{made};
  {
    // The constructor runs without the progress lines of TALK, and the
    // files it opens are not the user's recent files.
    SaveAndRestore<int32_t> talkOff(GetSetState().switches[kSetTalk], 0);
    struct RecentSuspended {
      int previous = RecentListManager().SetSuspended(1);
      ~RecentSuspended() { RecentListManager().SetSuspended(previous); }
    } recentSuspended;
    uint8_t buffer[kNestedBufferSize];
    const std::u16string expression = u"NEW " + classes.first + u"()";
    // A constructor that fails gives no object: the message below says so.
    if (CVar* result = EvaluateExpressionText(expression, buffer))
      made.MakeOwnedCopy(*result);
    else
      Errors().current = 0;
  }
  ISupports* object = made.type == kTypeObject ? made.GetObject() : nullptr;
  if (!object || !DesignerObjectProblem(object).empty()) {
    CloseProcedureFile(fullName, true);
    ShowMessage(ResourceString(kNoObjectMessage));
    return false;
  }
  // A design still of the untitled class takes the class-name tag of the
  // object it replaces.
  IBDispatch* oldMembers = object_ ? GetMemberContainer(object_) : nullptr;
  const int32_t oldClassTag = oldMembers ? oldMembers->ClassId() : -1;
  const bool untitledClass = StrCompareNoCase(classes.first, ResourceString(kUntitledName)) != 0;
  ReplaceObject(object);
  keepPrevious.restore = false;
  loadedFile_ = fullName;
  if (untitledClass && oldClassTag >= 0)
    if (IBDispatch* members = GetMemberContainer(object)) members->SetClass(static_cast<uint16_t>(oldClassTag));
  // The design file stays open as a procedure file: the designed object's
  // methods are its code and stop being found once it is closed.
  const std::u16string remembered = fileName_;
  fileName_ = fileName;
  SetFlag(kUntitled, false);
  SetFlag(kCustomFlag, classes.firstIsCustom);
  className_ = classes.first;
  if (untitledClass && oldClassTag >= 0)
    if (const char16_t* name = NameTableText(static_cast<uint16_t>(oldClassTag))) className_ = name;
  if (keep) {
    fileName_ = remembered;
    SetFlag(kUntitled, fileName_.empty());
  }
  // The source writer finds the controls by the properties that hold them
  // and writes the object's own children inside it.
  AssignChildNameIds(object);
  MarkChildProperties(object, true);
  SetFlag(kUnsavedFlag, true);
  SetFlag(kSourceChangedFlag, false);
  return true;
}

bool CDesigner::Save() {
  if (!object_ || RunningAsRuntime()) return false;
  DesignerOperation operation;
  // The design tools write the source; without them nothing is asked or touched.
  if (!sourceWriter) RaiseNotAvailable(u"source writer");
  // Lines the writer keeps, typed over in the source editor, are the
  // design's first: the object is made again from the edited text, and a
  // text that makes none is shown at its error and nothing is written.
  if (regionTouched_ && proceduresLoaded_ && !ReloadFromEditor()) return false;
  if (flags_ & kUntitled) {
    const auto dialog = FileResolver().fileDialog;
    if (!dialog) return false;
    FileDialogAsk ask;
    ask.save = true;
    ask.title = ResourceString(20601);
    ask.initialName = lastSaveFolder_;
    // The dialog offers the design's own kind of file.
    CFileTypeList types;
    types.Add(DesignKind());
    std::u16string current = ask.initialName;
    types.BuildFilter(ask.filter, current, false, false);
    const std::optional<std::u16string> chosen = dialog(ask);
    if (!chosen || chosen->empty()) return false;
    fileName_ = *chosen;
    SetFlag(kUntitled, false);
    AddDefaultExtension();
  }
  const std::string text = SourceText(SaveClassName());
  WriteDesignFileText(fileName_, text);
  lastSaveFolder_ = FolderPart(fileName_);
  HoldFileName(true);
  TellNameChange();
  SetFlag(kUnsavedFlag, false);
  return true;
}

// ---- the language class ----

namespace {

IDesigner* Face(ISupports* iface) { return static_cast<IDesigner*>(iface); }

intptr_t FileNameAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->text = Face(iface)->FileName(v->text, set != 0);
  return 0;
}
intptr_t ObjectAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->object = Face(iface)->DesignedObject(v->object, set != 0);
  return 0;
}
intptr_t SelectionAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->object = Face(iface)->Selection(v->object, set != 0);
  return 0;
}
template <bool (IDesigner::*Flag)(bool, bool)>
intptr_t FlagAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = (Face(iface)->*Flag)(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
intptr_t SourceChangedAccessor(ISupports* iface, AccessorValue* v, int) {
  v->integer = Face(iface)->SourceChanged() ? 1 : 0;
  return 0;
}

ISupports* ObjectArgument(uint32_t argc, CVar* const* args, uint32_t index) {
  return argc > index && args[index]->type == kTypeObject ? args[index]->GetObject() : nullptr;
}

void MethodLoad(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  const std::u16string name = argc > 0 && args[0]->Is(kFlagCharacter) ? std::u16string(args[0]->View()) : u"";
  result.SetLogical(Face(iface)->LoadObjectFromFile(name));
}
template <bool (IDesigner::*Method)()>
void MethodPlain(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical((Face(iface)->*Method)());
}
void MethodIsInherited(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetLogical(Face(iface)->IsInherited(ObjectArgument(argc, args, 0)));
}

// clang-format off
enum : uint32_t {
  kFileNameRecord = kDesignerRecords, kObjectRecord, kSelectionRecord, kCustomRecord, kSourceChangedRecord,
  kUnsavedRecord, kInspectorRecord,
};
constexpr uint32_t kRo = kRecordReadOnly | kRecordNeverSaved;
const MemberRecord kDesignerRows[] = {
    //       number                name              cat type            flags interface     op
    Property(kFileNameRecord,      u"filename",      0,  kMemberString,  0,    kIidDesigner, 6),
    Property(kObjectRecord,        u"object",        0,  kMemberObject,  0,    kIidDesigner, 7),
    Property(kSelectionRecord,     u"selection",     0,  kMemberObject,  0,    kIidDesigner, 8),
    Property(kCustomRecord,        u"custom",        0,  kMemberLogical, 0,    kIidDesigner, 9),
    Property(kSourceChangedRecord, u"sourceChanged", 0,  kMemberLogical, kRo,  kIidDesigner, 10),
    Property(kUnsavedRecord,       u"unsaved",       0,  kMemberLogical, 0,    kIidDesigner, 11),
    Property(kInspectorRecord,     u"inspector",     0,  kMemberLogical, 0,    kIidDesigner, 12),
};
const uint16_t kDesignerMembers[] = {
    kRecordClassName, kRecordBaseClassName, kFileNameRecord, kObjectRecord, kSelectionRecord, kCustomRecord,
    kSourceChangedRecord, kUnsavedRecord, kInspectorRecord, kEndOfMembers};

const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kPlainSignature = {1, kLogicalResult};
const MethodSignature kOpenSignature = {1 | 0x8000, kLogicalResult};
const MethodRecord kDesignerMethods[] = {
    //  name                    interface     entry                                      signature
    {-1, u"loadObjectFromFile", kIidDesigner, MethodLoad,                                &kOpenSignature,  0, 0},
    {-1, u"editor",             kIidDesigner, MethodPlain<&IDesigner::Editor>,           &kPlainSignature, 0, 0},
    {-1, u"reloadFromEditor",   kIidDesigner, MethodPlain<&IDesigner::ReloadFromEditor>, &kPlainSignature, 0, 0},
    {-1, u"save",               kIidDesigner, MethodPlain<&IDesigner::Save>,             &kPlainSignature, 0, 0},
    {-1, u"update",             kIidDesigner, MethodPlain<&IDesigner::Update>,           &kPlainSignature, 0, 0},
    {-1, u"isInherited",        kIidDesigner, MethodIsInherited,                         &kOpenSignature,  0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};

struct OperationRow {
  unsigned operation;
  InterfaceOperation entry;
};
const OperationRow kOperations[] = {
    {6,  FileNameAccessor},
    {7,  ObjectAccessor},
    {8,  SelectionAccessor},
    {9,  FlagAccessor<&IDesigner::Custom>},
    {10, SourceChangedAccessor},
    {11, FlagAccessor<&IDesigner::Unsaved>},
    {12, FlagAccessor<&IDesigner::Inspector>},
};
// clang-format on

}  // namespace

ISupports* NewDesignerObject(ISupports* object, std::u16string_view fileName) {
  RegisterDesignerClass();
  auto* designer = new CDesigner();
  CAutoDispatch* dispatch = NewBuiltinObject(kClassDesigner, static_cast<CSupports*>(designer));
  designer->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(dispatch)->Self();
  designer->SetDispatch(self);
  // A built application's Designer takes neither the object nor the file.
  if (!RunningAsRuntime()) designer->Attach(object, fileName);
  return self;
}

CDesigner* DesignerOf(ISupports* object) {
  auto* face = object ? QueryAs<IDesigner>(object, kIidDesigner) : nullptr;
  return face ? static_cast<CDesigner*>(face) : nullptr;
}

void NativeNewDesigner(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  ISupports* object = ObjectArgument(argc, args, 0);
  std::u16string fileName;
  if (argc > 1 && args[1]->Is(kFlagCharacter)) fileName = args[1]->View();
  ISupports* designer = NewDesignerObject(object, fileName);
  result.SetObject(designer);
  designer->Release();
}

namespace {
// An inspector's event row on a Designer's design: the method editor on
// the object's handler of the event.
bool OpenDesignerEventHandler(ISupports* object, std::u16string_view event, ISupports* surface) {
  auto* designer = dynamic_cast<CDesigner*>(surface);
  return designer && designer->EditEventHandler(object, event);
}
}  // namespace

void RegisterDesignerClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterEventHandlerOpener(&OpenDesignerEventHandler);
  AddMemberRecords(kDesignerRows, std::size(kDesignerRows));
  for (const OperationRow& row : kOperations) RegisterInterfaceOperation(kIidDesigner, row.operation, row.entry);
  SetClassMembers(kClassDesigner, kDesignerMembers, kDesignerMethods);
  constexpr uint16_t kConstructor = static_cast<uint16_t>(kRoutineConstructor | kRoutinePassedFlag);
  RegisterClassName({u"DESIGNER::DESIGNER", NativeNewDesigner, kConstructor, 4, kNativeVariadic});
}

}  // namespace vorn
