#include "design/report/report_design_command.h"

#include <optional>
#include <string>

#include "app/file_actions.h"
#include "design/designer/design_files.h"
#include "design/designer/place_item.h"
#include "design/experts/report_expert_entry.h"
#include "design/properties/custom_class_dialogs.h"
#include "design/report/report_designer.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/run_context.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/supports.h"
#include "forms/language/designer_class.h"
#include "forms/language/form_life.h"
#include "forms/services/form_menus.h"
#include "host/os/files.h"
#include "host/os/modal_answers.h"
#include "report/engine/report.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kNoDesignTools = 197, kClassNamesUnread = 119, kNotAReport = 307;
constexpr unsigned kBaseClassUnloadable = 34479;
constexpr int kReportKind = 9, kCustomKind = 11, kLabelKind = 17;
// The dialog titles: with bit 15 (modify) and without, report and label.
constexpr unsigned kModifyReportTitle = 20590, kModifyLabelTitle = 20591, kCreateReportTitle = 20663,
                   kCreateLabelTitle = 20664;

bool ReportFileExists(std::u16string_view name) {
  const std::u16string text(name);
  const DWORD attributes = GetFileAttributesW(text.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The designing flag, 1 while the command runs.
bool designing = false;

void ShowReportMessage(std::u16string_view text) {
  const std::u16string body(text);
  MessageBoxW(nullptr, body.c_str(), u"Report Designer", MB_OK);
}

// The class of the file constructed for design, checked to be a report:
// the object (referenced) or null when the load said why; 307 with the
// class name for an object that is no report.
ISupports* LoadReportClassObject(std::u16string_view className, std::u16string_view file) {
  SetReportDesignerOpening(true);
  struct Opening {
    ~Opening() { SetReportDesignerOpening(false); }
  } opening;
  ISupports* object = CreateDesignObjectFromClass(className, file);
  if (!object) return nullptr;
  if (!object->QueryInterface(kIidReportObject)) {
    object->Release();
    ThrowRuntimeError(kNotAReport, className);
  }
  return object;
}

// The object an expert fills: a report made in the designer's opening state.
ISupports* NewReportForExpert() {
  SetReportDesignerOpening(true);
  struct Opening {
    ~Opening() { SetReportDesignerOpening(false); }
  } opening;
  return ConstructForDesign(u"REPORT");
}

void OpDesignReport() {
  const unsigned flags = OperandWord(1);
  const bool noName = Regs.sp->type == kTypeFree;
  const std::u16string name = noName ? std::u16string() : TrimBlanks(ValueToText(*Regs.sp));
  VmDrop();
  DesignReportOrLabel(flags, name, {}, false);
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
}

}  // namespace

ISupports* CreateBaseReportObject(std::u16string_view baseClassFile) {
  SourceClassNames classes;
  const std::u16string file(baseClassFile);
  if (!ReadSourceClassNames(file, classes) || classes.count == 0) {
    ShowReportMessage(ResourceString(kBaseClassUnloadable));
    return nullptr;
  }
  std::u16string className = GetReportDesignerBaseReportClassName();
  if (className.empty()) className = classes.first;
  return LoadReportClassObject(className, file);
}

void DesignReportOrLabel(unsigned flags, std::u16string_view nameIn, std::u16string_view otherSource,
                         bool fromExpertIn) {
  bool fromExpert = fromExpertIn;
  if (!GetSetState().switches[kSetDesign]) RaiseError(kNoDesignTools);
  // The designer is a window of the application frame.
  if (!MainFrame()) RefuseWithoutFrame();
  const bool label = !(flags & kDesignReportBit), custom = (flags & kDesignCustomBit) != 0;
  const bool modify = (flags & kDesignModifyBit) != 0;
  const int kind = label ? kLabelKind : custom ? kCustomKind : kReportKind;
  const unsigned title = modify ? (label ? kModifyLabelTitle : kModifyReportTitle)
                                : (label ? kCreateLabelTitle : kCreateReportTitle);
  std::u16string name(nameIn);
  if (otherSource.empty() && !name.empty()) {
    const unsigned search = 0x4000 | 0x180 | (modify ? 0x50 : 0x50 | 0x810);
    const std::optional<std::u16string> resolved =
        ResolveWildcardFileName(static_cast<FileKind>(kind), name, search, title);
    if (!resolved || resolved->empty()) return;
    name = *resolved;
  }
  struct Designing {
    bool previous = designing;
    Designing() { designing = true; }
    ~Designing() { designing = previous; }
  } designingNow;
  const std::u16string source = otherSource.empty() ? name : std::u16string(otherSource);
  ISupports* object = nullptr;
  struct Held {
    ISupports*& object;
    ~Held() {
      if (object) object->Release();
    }
  } held{object};
  std::u16string className;
  const bool exists = !source.empty() && ReportFileExists(source);
  ReportDesignMode mode = label ? ReportDesignMode::kLabel : custom ? ReportDesignMode::kCustomClass
                                                                    : ReportDesignMode::kReport;
  if (exists) {
    SourceClassNames classes;
    if (!ReadSourceClassNames(source, classes) || classes.count == 0) ThrowRuntimeError(kClassNamesUnread, source);
    className = classes.first;
    // A custom file of several classes asks which of its reports to design;
    // Cancel opens nothing.
    if (classes.firstIsCustom && classes.count > 1 && !ChooseClassOfFile(source, u"REPORT", className)) return;
    if (classes.firstIsCustom && !label) mode = ReportDesignMode::kCustomClass;
    object = LoadReportClassObject(className, source);
    if (!object) return;
  } else if (flags & (kDesignExpertBit | kDesignExpertPromptBit)) {
    if (ReportExpertEntry expert = RegisteredReportExpert()) {
      ISupports* made = NewReportForExpert();
      if (!made) return;
      std::u16string expertFile = name;
      const int answer = expert(made, label, (flags & kDesignExpertPromptBit) != 0, expertFile);
      if (answer == kExpertDesign) {
        object = made;
        name = expertFile;
        fromExpert = true;
      } else {
        made->Release();
        if (answer == kExpertRun) {
          // The written report runs; its failure ends the command quietly.
          try {
            RunContextScope context;
            CMDIFrameWnd* frame = MainFrame();
            RunFileAction(frame ? frame->hwnd : nullptr, static_cast<FileKind>(kind), kActionRun, expertFile);
          } catch (const RuntimeError&) {
            Errors().current = 0;
          }
          return;
        }
        if (answer != kExpertBlank) return;
      }
    } else {
      // No expert is registered: its blank choice, a new report.
      ShowReportMessage(u"The report expert is not available: a blank report opens.");
    }
  }
  if (!object && name.empty() && !custom && !label) {
    const std::u16string base = GetReportDesignerBaseReportClassFileName();
    if (!base.empty()) object = CreateBaseReportObject(base);
  }
  CReportDesigner::Open(exists || !name.empty() ? name : std::u16string(), object, mode, className,
                        !otherSource.empty() || fromExpert);
}

namespace {
// An inspector's event row on a report designer: the design's method
// editor on the object's handler of the event.
bool OpenReportEventHandler(ISupports* object, std::u16string_view event, ISupports* surface) {
  auto* report = dynamic_cast<CReportDesignSurface*>(surface);
  CReportDesigner* designer = report ? report->Designer() : nullptr;
  return designer && ShowEventHandler(designer->Procedures(), object, event);
}
}  // namespace

void RegisterReportDesigner() {
  RegisterOpcodeHandler(OP_MODIFY_REPORT, OpDesignReport);
  RegisterEventHandlerOpener(&OpenReportEventHandler);
  RegisterReportDesignSource([]() -> ISupports* {
    CReportDesigner* designer = CReportDesigner::Active();
    return designer ? designer->ReportObject() : nullptr;
  });
}

}  // namespace vorn
