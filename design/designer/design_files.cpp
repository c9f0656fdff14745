#include "design/designer/design_files.h"

#include "engine/services/project_build.h"
#include "design/designer/companion.h"
#include "design/designer/design_source.h"
#include "design/designer/form_designer.h"
#include "design/designer/stream_files.h"
#include "app/command_line.h"
#include "engine/builtins/source_aliases.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/calls.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/run_context.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/procedure_manager.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/text_stream.h"
#include "engine/services/app.h"
#include "engine/services/designer.h"
#include "forms/core/form_window.h"
#include "forms/core/name_paths.h"
#include "forms/language/designer_class.h"
#include "forms/language/form_life.h"
#include "forms/language/form_object.h"
#include "forms/services/designer.h"
#include "forms/services/inspector.h"
#include "host/os/files.h"
#include "host/os/modal_answers.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kNoDesignTools = 197, kNotAFormClass = 335;
// The experts' end codes that go on to the designer: a blank design, and
// a design the expert wrote.
constexpr int kExpertBlankEnd = -2, kExpertDesignEnd = -4;
constexpr unsigned kNoObjectMessage = 32186, kUntitledName = 20056;
constexpr int kRecentDesignKind = 3;
// The form window's design-file commands the design tools answer.
constexpr UINT kSaveCommand = 2018, kSaveAsCommand = 2019, kSaveAndCloseCommand = 2020, kCloseCommand = 2029;
// Shows or hides the main inspector, which then follows this design window.
constexpr UINT kInspectorCommand = 2105;
// The source editor: the design's text in the method editor, a new method
// there, a new event handler.
constexpr UINT kSourceCommand = 2128, kAddMethodCommand = 4350, kNewHandlerCommand = 4353;

bool FileExists(std::u16string_view name) {
  const std::u16string text(name);
  const DWORD attributes = GetFileAttributesW(text.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void ShowDesignMessage(std::u16string_view text) {
  const std::u16string body(text);
  MessageBoxW(nullptr, body.c_str(), u"Form Designer", MB_OK);
}

// The form object of a design window made by a class, or null.
CFormObject* FormOf(ISupports* object) { return object ? FormObjectOf(object) : nullptr; }

// Whether the object rests on the FORM class.
bool IsFormObject(ISupports* object) {
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  const int formId = NameTableFind(u"FORM");
  return members && FormOf(object) && formId >= 0 && members->GetClassNameId2() == formId;
}

// The class a design window is written as.
std::u16string SaveClassName(const CDefFormWind& form) {
  std::u16string className = form.DesignClassName();
  if (className.empty() || StrCompareNoCase(className, ResourceString(kUntitledName)))
    className = DefaultDesignClassName(form);
  return className;
}

// A design window's text for the source editor: once the editor holds it,
// its header and methods are the user's, before that the file's. Lines the
// designer keeps that were typed over in the editor are handed back: the
// design is made again from the edited text before the designer writes
// those lines (a command of the design window, saving, activation).
class DesignWindowProcedures final : public IProcedureSurface {
 public:
  explicit DesignWindowProcedures(CDefFormWind* form) : form_(form) {}
  ~DesignWindowProcedures() override {
    if (manager_) manager_->Release();
  }
  ISupports* DesignObject() override { return form_->LanguageObject(); }
  void MarkDesignModified() override { form_->SetModified(true); }
  std::u16string DesignFileName() override { return form_->FileName(); }
  std::u16string DesignClassName() override { return SaveClassName(*form_); }
  bool WriteDesignSource(std::u16string& text) override {
    ISupports* object = form_->LanguageObject();
    if (!object) return false;
    text = DesignWindowText(*form_, SaveClassName(*form_));
    return true;
  }
  void ActivateDesigner() override { form_->ActivateDesignWindow(); }
  // The method editor's text saved under another name: the design is that
  // file's, its class kept, as Save As of the design window keeps it.
  void SourceSavedAs(std::u16string_view fileName) override {
    if (fileName.empty() || (!form_->FileName().empty() && StrCompareNoCase(fileName, form_->FileName()))) return;
    form_->SetFileName(std::u16string(fileName));
    form_->RebuildCaption();
    form_->SetModified(true);
  }
  std::optional<bool> SaveDesign() override {
    CDefFormWind* form = form_;
    return form->AskDesignFileName(false) && SaveDesignWindow(*form);
  }
  void SourceChanged(uint32_t flags) override {
    form_->SetModified(true);
    if (flags & kSourceNoticeDesignerRegion) regionTouched_ = true;
  }
  // The manager's text operations, the design loaded into them.
  IProcedureDesign* Design() {
    if (!manager_) manager_ = CreateProcedureManager(this, true);
    auto* design = QueryAs<IProcedureDesign>(manager_, kIidProcedureManager);
    if (!design) RaiseNotAvailable(u"source editor");
    // The editor's text follows the design each time it is shown; typed
    // designer lines become the design first, and a text that makes none
    // stays as it was typed.
    if (!regionTouched_)
      loaded_ = design->SyncWithDesigner() || loaded_;
    else
      HandBackEditedSource(form_);
    return design;
  }
  IProcedureManager* Commands() {
    Design();
    return QueryAs<IProcedureManager>(manager_, kIidProcedureCommands);
  }
  IProcedureDesign* LoadedDesign() const {
    return loaded_ ? QueryAs<IProcedureDesign>(manager_, kIidProcedureManager) : nullptr;
  }
  CDefFormWind* Form() const { return form_; }
  // The typed designer lines are not yet the design.
  bool RegionTouched() const { return regionTouched_; }
  // The design window made anew from the text serves the text from now on.
  void MovedTo(CDefFormWind* form) {
    form_ = form;
    regionTouched_ = false;
  }

 private:
  CDefFormWind* form_;
  ISupports* manager_ = nullptr;
  bool loaded_ = false;
  bool regionTouched_ = false;
};

DesignWindowProcedures* ProceduresOf(CDefFormWind& form, bool create) {
  CFormDesigner* designer = CFormDesigner::Of(&form);
  if (!designer) return nullptr;
  if (!designer->ProcedureSurface() && create)
    designer->SetProcedureSurface(std::make_unique<DesignWindowProcedures>(&form));
  return static_cast<DesignWindowProcedures*>(designer->ProcedureSurface());
}

// An inspector's event row on a form design window: the window's method
// editor on the object's handler of the event.
bool OpenDesignEventHandler(ISupports* object, std::u16string_view event, ISupports* surface) {
  auto* form = dynamic_cast<CDefFormWind*>(surface);
  if (!form || form->RunMode() || !CFormDesigner::Of(form)) return false;
  DesignWindowProcedures* procedures = ProceduresOf(*form, true);
  return procedures && ShowEventHandler(procedures->Design(), object, event);
}

// The design tools' answers to the form window: its design-file commands
// are offered on a design window, and saving writes through the writer.
class DesignWindowServices final : public FormDesignerServices {
 public:
  bool OffersCommand(CDefWind* window, UINT id) override {
    switch (id) {
      case kSaveCommand: case kSaveAsCommand: case kSaveAndCloseCommand: case kCloseCommand: case kInspectorCommand:
        return window && !window->RunMode();
      case kSourceCommand: case kAddMethodCommand: case kNewHandlerCommand:
        return window && !window->RunMode() && CFormDesigner::Of(window);
      default:
        return FormDesignerServices::OffersCommand(window, id);
    }
  }
  void RunCommand(CDefWind* window, UINT id) override {
    auto* form = dynamic_cast<CDefFormWind*>(window);
    if (!form) return;
    switch (id) {
      case kSaveCommand:
        if (form->AskDesignFileName(false)) SaveDesignWindow(*form);
        break;
      case kSaveAsCommand:
        if (form->AskDesignFileName(true)) {
          // The method editor shows the new name at once.
          if (DesignWindowProcedures* procedures = ProceduresOf(*form, false))
            if (IProcedureDesign* design = procedures->LoadedDesign()) design->DesignRenamed();
          SaveDesignWindow(*form);
        }
        break;
      case kInspectorCommand:
        if (!ShowInspectorForSurface(form, !InspectorShown())) RaiseNotAvailable(u"property inspector");
        break;
      case kSourceCommand:
        if (DesignWindowProcedures* procedures = ProceduresOf(*form, true)) procedures->Design()->ShowMethodEditor(false);
        break;
      case kAddMethodCommand:
        if (DesignWindowProcedures* procedures = ProceduresOf(*form, true)) procedures->Commands()->AddMethod();
        break;
      case kNewHandlerCommand:
        if (DesignWindowProcedures* procedures = ProceduresOf(*form, true)) procedures->Commands()->NewEventHandler();
        break;
      default: FormDesignerServices::RunCommand(window, id); break;
    }
  }
  bool SaveDesign(CDefWind* window) override {
    auto* form = dynamic_cast<CDefFormWind*>(window);
    return form && SaveDesignWindow(*form);
  }
  CDefWind* DesignWindowNow(CDefWind* window) override {
    auto* form = dynamic_cast<CDefFormWind*>(window);
    CFormDesigner* designer = form ? CFormDesigner::Of(form) : nullptr;
    CDefFormWind* next = designer ? designer->SupersededBy() : nullptr;
    return next ? next : window;
  }
  // Activated after designer lines were typed in its method editor, the
  // design window is made anew from the text once the activation is over.
  void DesignWindowActivated(CDefWind* window) override {
    auto* form = dynamic_cast<CDefFormWind*>(window);
    DesignWindowProcedures* procedures = form ? ProceduresOf(*form, false) : nullptr;
    CFormDesigner* designer = procedures && procedures->RegionTouched() ? CFormDesigner::Of(form) : nullptr;
    if (designer && designer->hwnd) PostMessageW(designer->hwnd, kMessageHandBackSource, 0, 0);
  }
};

// The statement's CREATE bit, the form kinds, and the name dialog's flags
// and titles for CREATE and MODIFY.
constexpr unsigned kDesignCreateBit = 0x4000;
constexpr FileKind kFormKind = 1, kCustomFormKind = 3;
constexpr unsigned kCreateFormDialogFlags = 0x49E0, kModifyFormDialogFlags = 0x41D0;
constexpr unsigned kCreateFormTitle = 20665, kModifyFormTitle = 20594;

// MODIFY FORM / CREATE FORM: the file name (or nothing) on the stack, the
// opener flags in the operand.
void OpDesignForm() {
  const unsigned flags = OperandWord(1) & 0xAC0;
  const bool noName = Regs.sp->type == kTypeFree;
  std::u16string name = noName ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  name = TrimBlanks(name);
  // A name to choose from (a wildcard, a folder, "?") goes through the name
  // dialog of its kind; cancelled, nothing opens.
  if (!name.empty() && NeedsFileDialog(name)) {
    const bool create = (OperandWord(1) & kDesignCreateBit) != 0;
    const std::optional<std::u16string> chosen =
        ResolveWildcardFileName((flags & kOpenCustom) ? kCustomFormKind : kFormKind, name,
                                create ? kCreateFormDialogFlags : kModifyFormDialogFlags,
                                create ? kCreateFormTitle : kModifyFormTitle);
    if (!chosen) {
      Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
      return;
    }
    name = *chosen;
  }
  // A name without extension is a form file.
  if (!name.empty() && name.find_last_of(u'.') == std::u16string::npos) name += u".wfm";
  OpenFormDesigner(name, flags);
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
}

}  // namespace

// Runs "NEW CLASS()" with the design-instantiation flag on, TALK off and
// the recent files suspended; the object made (counted) or null.
ISupports* ConstructForDesign(std::u16string_view className) {
  SaveAndRestore<bool> busy(DesignerBusyFlag(), true);
  SaveAndRestore<int32_t> talkOff(GetSetState().switches[kSetTalk], 0);
  struct RecentSuspended {
    int previous = RecentListManager().SetSuspended(1);
    ~RecentSuspended() { RecentListManager().SetSuspended(previous); }
  } recentSuspended;
  const unsigned pending = Errors().current;
  Errors().current = 0;
  uint8_t buffer[kNestedBufferSize];
  const std::u16string expression = u"NEW " + std::u16string(className) + u"()";
  ISupports* made = nullptr;
  if (CVar* result = EvaluateExpressionText(expression, buffer)) {
    if (result->type == kTypeObject) {
      made = result->GetObject();
      made->AddRef();
    }
    result->Release();
  }
  Errors().current = pending;
  return made;
}

// Loads the file's class and constructs it for design: the form object
// (counted), or null after the message that says why.
ISupports* CreateDesignObjectFromClass(std::u16string_view className, std::u16string_view path) {
  const std::u16string fullName = ProcedureFileName(path);
  if (!LoadDesignProcedureFile(fullName)) return nullptr;
  const uint16_t classId = InternNameString(className);
  const int constructor = NameTableFindQualified(classId, classId);
  if (constructor < 0 || !FindRoutineRecord(static_cast<uint16_t>(constructor))) {
    CloseProcedureFile(fullName, true);
    ShowDesignMessage(ResourceString(kNoObjectMessage));
    return nullptr;
  }
  ISupports* object = ConstructForDesign(className);
  if (!object) {
    CloseProcedureFile(fullName, true);
    ShowDesignMessage(ResourceString(kNoObjectMessage));
  }
  return object;
}

std::u16string DesignClassNameForFile(std::u16string_view fileName, std::u16string_view suffix) {
  std::u16string base = fileName.empty() ? std::u16string(ResourceString(kUntitledName)) : std::u16string(fileName);
  if (const size_t slash = base.find_last_of(u"\\/:"); slash != std::u16string::npos) base.erase(0, slash + 1);
  if (const size_t dot = base.rfind(u'.'); dot != std::u16string::npos) base.resize(dot);
  if (base.empty()) base = ResourceString(kUntitledName);
  if (!IsIdentifier(base.c_str())) TextToIdentifier(base);
  base += suffix;
  if (int32_t classId = 0; TheProcedure().FindControlClassId(base, classId)) base += u"_";
  return base;
}

std::u16string DefaultDesignClassName(const CDefFormWind& form) {
  return DesignClassNameForFile(form.FileName(), form.IsCustomClass() ? u"CForm" : u"Form");
}

std::u16string DesignWindowText(CDefFormWind& form, const std::u16string& className) {
  ISupports* object = form.LanguageObject();
  DesignWindowProcedures* procedures = ProceduresOf(form, false);
  if (IProcedureDesign* design = procedures ? procedures->LoadedDesign() : nullptr)
    return DesignFileText(object, className, form.IsCustomClass(), *design);
  return DesignFileText(object, className, form.IsCustomClass(), form.FileName());
}

bool SaveDesignWindow(CDefFormWind& given) {
  if (given.FileName().empty()) return false;
  // Designer lines typed in the method editor are the design's first.
  CDefFormWind* target = HandBackEditedSource(&given);
  if (!target) return false;
  CDefFormWind& form = *target;
  ISupports* object = form.LanguageObject();
  if (!object || !PrepareObjectForSave(object)) return false;
  const std::u16string className = SaveClassName(form);
  std::string bytes;
  LocaleWideToNarrow(bytes, DesignWindowText(form, className));
  WriteDesignFileText(form.FileName(), bytes);
  AddFileToOpenProject(form.FileName());
  if (form.DesignClassName().empty()) form.SetDesignClassName(className);
  if (IsAtCommandLevel()) RecentListManager().AddFile(form.FileName(), kRecentDesignKind, form.SourceFileKind());
  form.SetModified(false);
  return true;
}

namespace {
DesignClassChooser& ClassChooser() {
  static DesignClassChooser chooser = nullptr;
  return chooser;
}
constexpr int kExpertStepRan = -3;
FormExpertStep& ExpertStep() {
  static FormExpertStep step = nullptr;
  return step;
}
}  // namespace

void RegisterDesignClassChooser(DesignClassChooser chooser) { ClassChooser() = chooser; }
void SetFormExpertStep(FormExpertStep step) { ExpertStep() = step; }

namespace {

// The form object's window shown as the design window of the file and
// class; null when the object has no form window.
CDefFormWind* ShowDesignWindow(ISupports* object, const std::u16string& file, const std::u16string& className,
                               bool custom) {
  CFormObject* formObject = FormOf(object);
  CDefFormWind* window = formObject ? formObject->FormWindow() : nullptr;
  if (!window) return nullptr;
  window->SetRunMode(false);
  window->SetCustomClass(custom);
  window->SetFileName(file);
  window->SetDesignClassName(className);
  // Out of run mode, naming the members also shows the data components'
  // companions.
  AssignChildNameIds(object);
  MarkChildProperties(object, true);
  OpenForm(*formObject);
  CFormDesigner::AttachTo(window);
  window->SetModified(false);
  window->RebuildCaption();
  return window;
}

// A text's routines closed however the making of a design from it ends
// (a stale copy would come first the next time).
struct ClosedProcedureFile {
  std::u16string name;
  ~ClosedProcedureFile() {
    try {
      CloseProcedureFile(name, true);
    } catch (const RuntimeError&) {
      Errors().current = 0;
    }
  }
};

// The design made anew as `made` takes the old window's place: a new design
// window under the old file and class name, with the old one's source text
// and editors when it has them, marked modified; the old window has nothing
// left to ask about and closes once its message returns. Null when the
// object makes no design window.
CDefFormWind* SupersedeDesignWindow(CDefFormWind* form, ISupports* made, const std::u16string& className,
                                    DesignWindowProcedures* procedures, IProcedureDesign* design) {
  CDefFormWind* window = ShowDesignWindow(made, form->FileName(), className, form->IsCustomClass());
  CFormDesigner* from = CFormDesigner::Of(form);
  CFormDesigner* to = window ? CFormDesigner::Of(window) : nullptr;
  if (!from || !to) return nullptr;
  if (procedures) {
    to->SetProcedureSurface(from->TakeProcedureSurface());
    procedures->MovedTo(window);
  }
  from->SetSupersededBy(window);
  form->SetModified(false);
  if (form->hwnd) {
    ShowWindow(form->hwnd, SW_HIDE);
    PostMessageW(form->hwnd, WM_CLOSE, 0, 0);
  }
  // The text is the design's as the designer writes it, the cursor where it was.
  if (design) design->SyncWithDesigner();
  window->SetModified(true);
  return window;
}

}  // namespace

CDefFormWind* HandBackEditedSource(CDefFormWind* form) {
  DesignWindowProcedures* procedures = form ? ProceduresOf(*form, false) : nullptr;
  if (!procedures || !procedures->RegionTouched()) return form;
  IProcedureDesign* design = procedures->LoadedDesign();
  if (!design) return form;
  // A text that does not compile is shown at its error and stays as typed.
  const CompiledDesignSource compiled(design);
  if (!compiled.Compiled()) return nullptr;
  const std::u16string& edited = compiled.FileName();
  SourceClassNames classes;
  if (!ReadSourceClassNames(edited, classes) || classes.count == 0) {
    ShowDesignMessage(ResourceString(kNoObjectMessage));
    return nullptr;
  }
  // The class is read from the edited text alone: the design's own file
  // would give its old definition.
  if (!form->FileName().empty()) {
    int uses = 0;
    TheProcedure().UnloadFile(ProcedureFileName(form->FileName()), &uses);
  }
  const ClosedProcedureFile closeTemp{ProcedureFileName(edited)};
  ISupports* object = CreateDesignObjectFromClass(classes.first, edited);
  if (!object) return nullptr;
  struct Held {
    ISupports* object;
    ~Held() { object->Release(); }
  } held{object};
  if (!IsFormObject(object)) {
    ShowDesignMessage(ResourceString(kNoObjectMessage));
    return nullptr;
  }
  return SupersedeDesignWindow(form, object, classes.first, procedures, design);
}

namespace {

constexpr unsigned kOwnClassMessage = 32187, kUnloadableMessage = 32188;

bool SameFile(std::u16string_view one, std::u16string_view other) {
  if (one.empty() || other.empty()) return false;
  auto full = [](std::u16string_view name) {
    const std::u16string text(name);
    char16_t buffer[1024] = {};
    const DWORD length = GetFullPathNameW(text.c_str(), 1024, buffer, nullptr);
    return length > 0 && length < 1024 ? std::u16string(buffer, length) : text;
  };
  return StrCompareNoCase(full(one), full(other));
}

}  // namespace

bool DesignRestsOnItself(const CDefFormWind& form, std::u16string_view baseFile, std::u16string_view baseClass) {
  return SameFile(baseFile, form.FileName()) || (!baseClass.empty() && StrCompareNoCase(baseClass, SaveClassName(form)));
}

CDefFormWind* RebaseDesignWindow(CDefFormWind* form, std::u16string_view baseFile, std::u16string_view baseClass) {
  ISupports* object = form ? form->LanguageObject() : nullptr;
  if (!object) return nullptr;
  const std::u16string className = SaveClassName(*form);
  if (DesignRestsOnItself(*form, baseFile, baseClass)) {
    ShowDesignMessage(ResourceString(kOwnClassMessage));
    return nullptr;
  }
  // The new base's file is loaded first: a file that does not load changes nothing.
  if (!baseFile.empty()) {
    bool loaded = false;
    try {
      loaded = TheProcedure().LoadProcedureFile(std::u16string(baseFile), false);
    } catch (const RuntimeError& e) {
      ShowErrorText(e.number, e.argument);
      return nullptr;
    }
    if (!loaded) {
      ShowDesignMessage(ResourceString(kUnloadableMessage));
      return nullptr;
    }
  }
  const DesignRebase rebase{std::u16string(baseClass), std::u16string(baseFile)};
  DesignWindowProcedures* procedures = ProceduresOf(*form, false);
  IProcedureDesign* design = procedures ? procedures->LoadedDesign() : nullptr;
  const std::u16string text = design ? DesignFileText(object, className, form->IsCustomClass(), *design, &rebase)
                                     : DesignFileText(object, className, form->IsCustomClass(), form->FileName(), &rebase);
  // The design as a class of the new base, in a file of a unique name that
  // did not exist before, gone with its compiled file however this ends.
  const std::u16string temporary = CreateTempFile(TemporaryFolder(), u".wfm");
  if (temporary.empty()) ThrowRuntimeError(FileErrorToRuntimeError(FileCause::AccessDenied, 0), u"BAS");
  struct RemoveTemp {
    std::u16string name;
    ~RemoveTemp() { RemoveTempFile(name); }
  } removeTemp{temporary};
  std::string bytes;
  LocaleWideToNarrow(bytes, text);
  WriteDesignFileText(temporary, bytes, false);
  // The class is read from the written text alone: the design's own file
  // would give its old definition; it comes back when nothing is made.
  const std::u16string ownFile = form->FileName().empty() ? std::u16string() : ProcedureFileName(form->FileName());
  if (!ownFile.empty()) {
    int uses = 0;
    TheProcedure().UnloadFile(ownFile, &uses);
  }
  ISupports* made = nullptr;
  {
    const ClosedProcedureFile closeTemp{ProcedureFileName(temporary)};
    made = CreateDesignObjectFromClass(className, temporary);
  }
  if (!made || !IsFormObject(made)) {
    if (made) {
      made->Release();
      ShowDesignMessage(ResourceString(kNoObjectMessage));
    }
    if (!ownFile.empty() && FileExists(ownFile)) TheProcedure().LoadProcedureFile(ownFile, false);
    return nullptr;
  }
  struct Held {
    ISupports* object;
    ~Held() { object->Release(); }
  } held{made};
  return SupersedeDesignWindow(form, made, className, procedures, design);
}

void RunDataModuleDesigner(std::u16string_view fileName, bool custom, bool flag) {
  constexpr unsigned kProgramMissing = 10007;
  for (const char16_t* name : {u":Orbesk:Orbesk.wfo", u":Orbesk:Orbesk.wfm"}) {
    std::u16string program;
    if (!ResolveSourceAlias(name, program)) program = name;
    if (!FileExists(program)) continue;
    const std::u16string file = fileName.empty() ? std::u16string(custom ? u".CDM" : u".DMD") : std::u16string(fileName);
    // The names go into the command only between delimiters they do not hold.
    const std::optional<std::u16string> quotedProgram = QuoteQelWord(program), quotedFile = QuoteQelWord(file);
    if (!quotedProgram || !quotedFile)
      ThrowRuntimeError(FileErrorToRuntimeError(FileCause::BadPath, 0), quotedProgram ? file : program);
    RunCodeBlockText(u"{;do (" + *quotedProgram + u") with " + *quotedFile + (flag ? u", True}" : u", False}"), nullptr,
                     u"Data Module Designer");
    return;
  }
  const std::u16string text = std::u16string(ResourceString(kProgramMissing)) + u" :Orbesk:Orbesk.wfo";
  MessageBoxW(nullptr, text.c_str(), u"VORN", MB_OK);
}

void OpenDataModuleDesigner(std::u16string fileName, unsigned flags, DataModuleExpertStep expert) {
  if (!GetSetState().switches[kSetDesign]) RaiseError(kNoDesignTools);
  const bool exists = !fileName.empty() && FileExists(fileName);
  if (exists) {
    SourceClassNames classes;
    if (!ReadSourceClassNames(fileName, classes) || classes.count == 0) ThrowRuntimeError(kNotAFormClass, fileName);
    RunDataModuleDesigner(fileName, classes.firstIsCustom, (flags & kOpenExpert) != 0);
    return;
  }
  if ((flags & (kOpenExpert | kOpenExpertPrompt)) && expert) {
    // The expert stands in for the designer program's own: what it wrote
    // opens in the designer, what it ran or gave up ends here.
    const int code = expert(fileName, (flags & kOpenExpertPrompt) != 0);
    if (code == kExpertDesignEnd) RunDataModuleDesigner(fileName, false, false);
    if (code != kExpertBlankEnd) return;
  }
  RunDataModuleDesigner(fileName, (flags & kOpenCustom) != 0, false);
}

CDefFormWind* OpenFormDesigner(std::u16string_view fileName, unsigned flags) {
  if (!GetSetState().switches[kSetDesign]) RaiseError(kNoDesignTools);
  const std::u16string file(fileName);
  const bool exists = !file.empty() && FileExists(file);
  ISupports* object = nullptr;
  std::u16string className;
  bool custom = false;
  if (exists) {
    SourceClassNames classes;
    if (!ReadSourceClassNames(file, classes) || classes.count == 0) ThrowRuntimeError(kNotAFormClass, file);
    className = classes.first;
    // A custom file of several classes asks which of its forms to open.
    if (classes.firstIsCustom && classes.count > 1) {
      DesignClassChooser chooser = ClassChooser();
      if (!chooser || !chooser(file, u"FORM", className)) return nullptr;
    }
    custom = classes.firstIsCustom;
    object = CreateDesignObjectFromClass(className, file);
    if (!object) return nullptr;
    if (!IsFormObject(object)) {
      object->Release();
      ThrowRuntimeError(kNotAFormClass, file);
    }
  } else {
    // A blank form; without an expert, asking for one gives the same.
    if ((flags & (kOpenExpert | kOpenExpertPrompt)) && !ExpertStep())
      ShowDesignMessage(u"No form expert exists: a blank form opens.");
    object = ConstructForDesign(u"FORM");
    if (!object) return nullptr;
    custom = (flags & kOpenCustom) != 0;
  }
  struct Held {
    ISupports* object;
    ~Held() { object->Release(); }
  } held{object};
  CDefFormWind* window = ShowDesignWindow(object, file, className, custom);
  if (!window) ThrowRuntimeError(kNotAFormClass, file);
  // A new form rests on the base form class the settings name; when that
  // class gives no design the plain form stays.
  if (!exists) {
    const std::u16string baseFile = GetFormDesignerBaseFormClassFileName();
    if (!baseFile.empty())
      if (CDefFormWind* rebased = RebaseDesignWindow(window, baseFile, GetFormDesignerBaseFormClassName())) {
        window = rebased;
        object = window->LanguageObject();
        object->AddRef();
        held.object->Release();
        held.object = object;
      }
  }
  if (exists && IsAtCommandLevel()) RecentListManager().AddFile(file, kRecentDesignKind, window->SourceFileKind());
  // The method editor opens beside a design when it was open beside the
  // last one.
  if (GetFormDesignerMethodEditor())
    if (DesignWindowProcedures* procedures = ProceduresOf(*window, true)) procedures->Design()->GetMethodEditorFor(true, true);
  if (!exists && (flags & (kOpenExpert | kOpenExpertPrompt)) && ExpertStep()) {
    object->AddRef();
    Held keep{object};
    const int code = ExpertStep()(window, (flags & kOpenExpertPrompt) != 0);
    // The form was saved and runs from its file: its design window goes.
    if (code == kExpertStepRan) {
      window->SetModified(false);
      if (CFormObject* open = FormOf(object); open && open->Handle()) CloseFormWindow(*open, 0, true);
      return nullptr;
    }
  }
  return window;
}

CDefFormWind* ActiveDesignWindow() {
  for (int i = CDefWind::OpenWindowCount() - 1; i >= 0; --i) {
    auto* form = dynamic_cast<CDefFormWind*>(CDefWind::OpenWindowAt(i));
      if (form && !form->RunMode() && form->hwnd && form->LanguageObject()) return form;
  }
  return nullptr;
}

void RegisterDesignWindows() {
  static DesignWindowServices services;
  RegisterDesignerServices(&services);
  RegisterCompanionWindows();
  RegisterEventHandlerOpener(&OpenDesignEventHandler);
  RegisterOpcodeHandler(OP_MODIFY_FORM, OpDesignForm);
}

}  // namespace vorn
