/*
 * Shows a report in a child window on a form and gives programs the members that drive it. Setting
 * the filename runs the report file as a program with the params' values as arguments; the report
 * made in that run attaches itself to the control, and a program can also hand one over through
 * Ref. While a report is held, the control owns a reference to it, listens to it and has the
 * viewer base paint it; ReleaseShown undoes all three before another report is taken. The tables
 * and accessors at the end tie the language's member names to these methods by slot number, and
 * Register installs them.
 */
#include "report/window/report_viewer_control.h"

#include <iterator>
#include <vector>

#include "controls/simple/kind_controls.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/value.h"
#include "engine/objects/application_object.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "engine/services/archive_files.h"
#include "engine/services/program_kind.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/form_window_base.h"
#include "forms/services/builders.h"
#include "host/framework/command_target.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "report/engine/report.h"

namespace vorn {

namespace {

constexpr DWORD kViewerStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_GROUP |
                               WS_TABSTOP;
constexpr unsigned kErrorFileMissing = 185, kErrorNotAReport = 188;
constexpr COLORREF kViewerWhite = 0xFFFFFF;

// Answers null for a null object and for one that does not answer kIidReportObject. The casts are
// unchecked, so they rely on that id being answered by CReport objects alone.
CReport* ReportOf(ISupports* object) {
  ISupports* report = object ? object->QueryInterface(kIidReportObject) : nullptr;
  return report ? static_cast<CReport*>(static_cast<CSupports*>(report)) : nullptr;
}

}  // namespace

const MessageMapEntry CPellanReportViewer::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanReportViewer::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanReportViewer::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_SIZE, CPellanReportViewer::OnSizeMessage),
    VORN_MESSAGE(WM_VSCROLL, CPellanReportViewer::OnVScrollMessage),
    VORN_MESSAGE(WM_HSCROLL, CPellanReportViewer::OnHScrollMessage),
};
// Messages without an entry above are looked up in CWnd's map.
const MessageMap CPellanReportViewer::messageMap{"CPellanReportViewer", &CWnd::messageMap,
                                                 CPellanReportViewer::messageEntries};

const ControlClassInfo kReportViewerInfo = {
    u"ReportViewer", u"REPORTVIEWER::REPORTVIEWER", kKindReportViewer,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanReportViewer(container, nameId);
    },
    u"BReportViewer", kViewerStyle, nullptr,
};

CPellanReportViewer::CPellanReportViewer(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this) {
  // Its window's id is 100 more than the controls its container held.
  const int32_t windowId = container ? 100 + container->ControlCount() : -1;
  // The id was worked out before this call is given the container, so it does not depend on what
  // the call does to the count: with 3 controls held it is 103, and without a container it is -1.
  ConstructControl(this, container, nameId, kReportViewerInfo);
  SetControlId(windowId);
  SetText(u"");
  // The control keeps this reference until its destructor releases it.
  params_ = NewAssocArrayObject();
  SetDefaultSize();
}

// The report is let go first, while the window and the object still exist, so that it no longer
// has this control among its listeners. The window follows, and last the language object loses its
// link to the control.
CPellanReportViewer::~CPellanReportViewer() {
  GuardTeardown();
  if (params_) params_->Release();
  params_ = nullptr;
  ReleaseShown();
  if (hwnd) DestroyControlWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

// Each id needs its own cast, because each interface is a separate base with its own address in
// the object. No reference is added here.
ISupports* CPellanReportViewer::QueryInterface(int id) {
  switch (id) {
    case kIidReportViewer: return static_cast<IReportViewer*>(this);
    case kIidDbNotifiee: return static_cast<data::IDbNotifiee*>(this);
    case kIidMemoEditor: return static_cast<IMemoEditor*>(this);
    default: return CPellanPanelObject::QueryInterface(id);
  }
}

CWnd* CPellanReportViewer::OwnerFrame() { return FormWindow(); }

ISupports* CPellanReportViewer::GetLanguageObject() {
  // Noted before the object is made, so that the attribute below is set once, on the call that
  // creates the object.
  const bool made = LanguageObject() != nullptr;
  ISupports* object = MakeLanguageObject(kClassReportViewer);
  // On a form being designed the report it shows is no design value: ref
  // is read-only there (282).
  if (!made && object && FormWindow() && !FormIsRunning()) SetMemberFlags(object, u"ref", kAttrReadOnly, true);
  return object;
}

void CPellanReportViewer::SetDefaultSize() {
  IControlContainer* container = Container();
  if (!container) return;
  // 20 character widths by 10 character heights, measured from the present left and top: units of
  // 8 by 16 pixels give 160 by 160. Without a container there are no units and the rectangle stays
  // as it is.
  pixelRect_.right = pixelRect_.left + 20 * container->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + 10 * container->CharUnitHeight();
}

uint32_t CPellanReportViewer::ApplyBorderStyleBits() {
  const uint32_t result = CPellanPanelObject::ApplyBorderStyleBits();
  // The edge goes into exStyle alone; the bits answered are those of the base class.
  exStyle |= WS_EX_CLIENTEDGE;
  return result;
}

void CPellanReportViewer::AfterWindowCreated() {
  SetWindow(hwnd);
  // A scroll bar mode set before the window existed was merely stored, and takes effect here.
  ApplyScrollBarMode();
}

// ---- the report ----

std::u16string CPellanReportViewer::Filename(const std::u16string* value) {
  // A null value means the member is being read.
  if (!value) return filename_;
  std::u16string aliased;
  // The name is kept in its alias form where it has one; Execute turns it back into a path before
  // it looks for the file.
  filename_ = ToSourceAliasPath(*value, aliased) ? aliased : *value;
  ReleaseShown();
  if (filename_.empty()) {
    if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
    return filename_;
  }
  // Execute can change filename_ as well: it is emptied when the file is missing, and a built
  // application stores the compiled name. The return below therefore reads the member again and
  // does not answer the value passed in.
  Execute();
  return filename_;
}

// Lets go of the present report, finds the file, then runs it. Answers 1 when the program has run
// through; every failure leaves as an exception.
int CPellanReportViewer::Execute() {
  ReleaseShown();
  std::u16string path = filename_;
  std::u16string resolved;
  if (ResolveSourceAlias(filename_, resolved)) path = resolved;
  if (RunningAsRuntime()) {
    // A built application runs the compiled report from its archive or
    // its folders; the source is never looked for.
    MakeCompiledFileName(path);
    if (LocateFileOfApplication(path).empty()) {
      // With the name emptied, a later ReExecute answers 0 and does not raise the same error
      // again.
      filename_.clear();
      if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
      ThrowRuntimeError(kErrorFileMissing, path);
    }
    filename_ = path;
  } else if (!FileExists(path)) {
    filename_.clear();
    if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
    ThrowRuntimeError(kErrorFileMissing, path);
  }
  // The report file runs by name with the params' values as its arguments:
  // no command text is made of the name, so nothing in it can add a command.
  std::vector<CVar> cells;
  if (CAssociativeArray* array = AssocArrayOf(params_)) {
    cells.reserve(16);
    // The values become arguments in the array's own order, the first element first. An empty
    // array ends the loop at once and the report runs without arguments.
    for (bool more = array->First(); more && !array->AtEnd(); more = array->Skip(1) != 0) {
      cells.emplace_back();
      cells.back().MakeEmpty();
      array->GetCurrentValue(cells.back());
    }
  }
  CVar name;
  name.MakeEmpty();
  name.SetString(path);
  // Cleans up on return and on an exception alike. If the pending viewer stayed set, a report made
  // later by some other program would attach itself to this control. It is declared after the
  // values it refers to, so it is destroyed before them.
  struct Cells {
    std::vector<CVar>& cells;
    CVar& name;
    ~Cells() {
      for (CVar& cell : cells) cell.Release();
      name.Release();
      SetPendingReportViewer(nullptr);
    }
  } keep{cells, name};
  // The pointers are taken once cells has its final size; growing the vector afterwards would move
  // the values and leave these pointers dangling.
  std::vector<const VarType*> arguments;
  for (const CVar& cell : cells) arguments.push_back(&cell);
  // The next report made attaches itself to this control.
  SetPendingReportViewer(GetLanguageObject());
  try {
    DoProgramWithArguments(name, arguments);
  } catch (...) {
    // A report may have attached itself before its program failed, so it is let go here and the
    // control does not go on showing it.
    ReleaseShown();
    throw;
  }
  return 1;
}

ISupports* CPellanReportViewer::Ref(ISupports* report, bool set) {
  if (!set) return report_;
  // Checked before anything is released, so a wrong object leaves the present report in place.
  // Null passes and simply clears the control.
  if (report && !report->QueryInterface(kIidReportMain)) ThrowRuntimeError(kErrorNotAReport);
  ReleaseShown();
  if (report) {
    AttachReport(report);
    CReport* shown = ReportOf(report);
    // The report is told of its viewer unless it already names this one, so its setter is not
    // called needlessly.
    if (shown && shown->ReportViewer(nullptr, false) != GetLanguageObject()) shown->ReportViewer(GetLanguageObject(), true);
  }
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return report_;
}

// Answers 0 and changes nothing when the object is not a report. A report already held must be
// released beforehand, as Ref and Execute do, because report_ is overwritten here.
int CPellanReportViewer::AttachReport(ISupports* report) {
  CReport* shown = ReportOf(report);
  if (!shown) return 0;
  report->AddRef();
  report_ = report;
  shown->AddListener(static_cast<data::IDbNotifiee*>(this));
  ShowReport(shown);
  return 1;
}

// The member and the painter are cleared first, so a call that comes back while the listener is
// removed or the reference released finds no report here. The release comes last, since it may
// destroy the report. With nothing held, this still resets the pages.
void CPellanReportViewer::ReleaseShown() {
  ISupports* report = report_;
  CReport* shown = ReportOf(report);
  report_ = nullptr;
  ShowReport(nullptr);
  ResetPages();
  if (!report) return;
  if (shown) shown->RemoveListener(static_cast<data::IDbNotifiee*>(this));
  report->Release();
}

int CPellanReportViewer::OnReportGone() {
  if (report_) ReleaseShown();
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
  // The system's viewer form goes with its report; posted, so that the
  // report finishes what it is doing before the form and this control go.
  CDefWind* form = FormWindow();
  // Answers 1 when the close message was posted, and 0 for any other form or when posting failed.
  if (form && form->IsSystemViewerForm() && form->hwnd) return ::vorn::PostMessageW(form->hwnd, WM_CLOSE, 0, 0) ? 1 : 0;
  return 0;
}

// Without an inspected object the choice goes to this control's own language object.
int CPellanReportViewer::ChooseFilename(ISupports* inspected) {
  // A built application has no builders: nothing to choose, no dialog.
  if (RunningAsRuntime()) return 1;
  // A report file chosen runs at once through the member's setter.
  return BrowseFileIntoMember(inspected ? inspected : GetLanguageObject(), u"filename", {FileKindRep()}, true);
}

// Execute reads the params again, so values changed since the last run are used.
int CPellanReportViewer::ReExecute() { return filename_.empty() ? 0 : Execute(); }

// ---- pages ----

int CPellanReportViewer::NextPage() {
  CReport* shown = ShownReport();
  if (!shown) return 0;
  // StartPage with false reads the report's start page and with true sets it, so 3 becomes 4. It
  // is set before the page is drawn.
  shown->StartPage(shown->StartPage(0, false) + 1, true);
  CReportMemDC::NextPage(hwnd);
  return 1;
}

int CPellanReportViewer::PreviousPage() {
  CReport* shown = ShownReport();
  if (!shown) return 0;
  shown->StartPage(shown->StartPage(0, false) - 1, true);
  CReportMemDC::PreviousPage(hwnd);
  return 1;
}

int CPellanReportViewer::FirstPage() {
  CReport* shown = ShownReport();
  if (!shown) return 0;
  shown->StartPage(1, true);
  CReportMemDC::FirstPage(hwnd);
  return 1;
}

void CPellanReportViewer::UpdateNextPage(CommandUpdate& ui) {
  if (ShownReport()) CReportMemDC::UpdateNextPage(ui);
  else ui.Enable(false);
}

// Needs a rendered page above 1, so the command is off on the first page and after ForgetPage,
// which sets the number to 0.
void CPellanReportViewer::UpdatePreviousPage(CommandUpdate& ui) { ui.Enable(ShownReport() && renderedPage > 1); }
void CPellanReportViewer::UpdateFirstPage(CommandUpdate& ui) { ui.Enable(ShownReport() && renderedPage > 1); }

void CPellanReportViewer::ForgetPage() {
  renderedPage = 0;
  canContinue = false;
}

int32_t CPellanReportViewer::ScrollBarMode(int32_t value, bool set) {
  if (set) {
    // Stored even without a window; AfterWindowCreated applies it later.
    scrollBarMode_ = value;
    ApplyScrollBarMode();
  }
  return scrollBarMode_;
}

void CPellanReportViewer::ApplyScrollBarMode() {
  if (!hwnd) return;
  const bool on = scrollBarMode_ != 3;
  ::vorn::EnableScrollBar(hwnd, SB_BOTH, on ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
  // Mode 0 gives both bars an empty range, 1 gives both 0 to 100, 2 gives that range to the
  // horizontal bar alone, and 3 gives it to both but disables them. The positions are percentages
  // of the page, as the erase code reads them.
  const int vertical = scrollBarMode_ == 1 || scrollBarMode_ == 3 ? 100 : 0;
  const int horizontal = scrollBarMode_ == 0 ? 0 : 100;
  ::vorn::SetScrollRange(hwnd, SB_VERT, 0, vertical, 1);
  ::vorn::SetScrollRange(hwnd, SB_HORZ, 0, horizontal, 1);
}

// ---- the window ----

LRESULT CPellanReportViewer::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = ::vorn::BeginPaint(hwnd, &paint);
  // Matches BeginPaint with EndPaint even when Paint throws.
  struct End {
    HWND window;
    PAINTSTRUCT& paint;
    ~End() { ::vorn::EndPaint(window, &paint); }
  } end{hwnd, paint};
  CReportViewer::Paint(dc, nullptr);
  return 0;
}

void CPellanReportViewer::DrawContent(HDC dc, bool printing) {
  if (FormWindow() && printing) {
    // Printed as part of a form, the report is drawn into the control's own place on it; otherwise
    // Paint gets no rectangle, as on screen.
    const RECT place = CPellanPanelObject::Paint().GetSizeInPixels();
    CReportViewer::Paint(dc, &place);
  } else {
    CReportViewer::Paint(dc, nullptr);
  }
}

LRESULT CPellanReportViewer::OnEraseBkgndMessage(WPARAM wParam, LPARAM) {
  // Answering 1 tells the system that the background is dealt with, so a hidden control draws
  // nothing.
  if (!ShouldShowWindow()) return 1;
  HDC dc = reinterpret_cast<HDC>(wParam);
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  HBRUSH white = BrushFor(kViewerWhite);
  // Until the scale is known there is no page edge to work out, and the divisions below would be
  // by zero; the whole client area is filled.
  if (!twipsPerPixelX || !twipsPerPixelY) {
    FillRect(dc, &client, white);
    return 1;
  }
  // What lies below and to the right of the page image.
  const int below = pageHeight / twipsPerPixelY - VScroll() * pageHeight / twipsPerPixelY / 100 + 1;
  // The page's width in pixels, less the part scrolled away, plus one. A width of 12240 twips at
  // 15 a pixel is 816 pixels; scrolled to 50, 408 of them are gone, so the strip starts at 409.
  const int right = pageWidth / twipsPerPixelX - HScroll() * pageWidth / twipsPerPixelX / 100 + 1;
  const RECT under{client.left, below, client.right, client.bottom};
  const RECT beside{right, client.top, client.right, client.bottom};
  // A strip is skipped when the page reaches past the client area on that side. The page's own
  // area is left for Paint, so it is not whitened before each drawing.
  if (under.top < under.bottom) FillRect(dc, &under, white);
  if (beside.left < beside.right) FillRect(dc, &beside, white);
  return 1;
}

LRESULT CPellanReportViewer::OnSizeMessage(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  // A size that arrives before the scroll bars are ready gets the default handling alone.
  if (ScrollBarsReady()) OnSize(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
  return result;
}

LRESULT CPellanReportViewer::OnVScrollMessage(WPARAM wParam, LPARAM) {
  // The low word is the scroll request and the high word the thumb position, cast so that it keeps
  // its sign.
  OnVScroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
  return 0;
}

LRESULT CPellanReportViewer::OnHScrollMessage(WPARAM wParam, LPARAM) {
  OnHScroll(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
  return 0;
}

// ---- language members ----

namespace {

// The pointer must be the one QueryInterface answers for kIidReportViewer, as the cast is
// unchecked.
IReportViewer* ViewerOf(ISupports* iface) { return static_cast<IReportViewer*>(iface); }
CPellanReportViewer* ControlOf(ISupports* iface) { return static_cast<CPellanReportViewer*>(ViewerOf(iface)); }

intptr_t ViewerFilename(ISupports* iface, AccessorValue* v, int set) {
  // The text is passed in for a set and overwritten either way, so the caller gets back the name
  // as the control stored it.
  v->text = ViewerOf(iface)->Filename(set ? &v->text : nullptr);
  return 0;
}
intptr_t ViewerRef(ISupports* iface, AccessorValue* v, int set) {
  v->object = ViewerOf(iface)->Ref(v->object, set != 0);
  return 0;
}
intptr_t ViewerParams(ISupports* iface, AccessorValue* v, int) {
  v->object = ViewerOf(iface)->GetParams();
  return 0;
}
// The params row's builder: the parameters dialog over the array, `this`
// the viewer in the values typed. A built application has no builders.
intptr_t EditViewerParams(ISupports* iface, AccessorValue* v, int) {
  if (RunningAsRuntime()) return 0;
  RunParamsDialog(ViewerOf(iface)->GetParams(), v->object);
  // Without an inspected object the dialog still ran, but there is nothing to mark.
  if (v->object) MarkMemberSet(v->object, u"params");
  return 1;
}
intptr_t ViewerScrollBar(ISupports* iface, AccessorValue* v, int set) {
  v->integer = ControlOf(iface)->ScrollBarMode(v->integer, set != 0);
  return 0;
}

void MethodReExecute(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(ViewerOf(iface)->ReExecute() != 0);
}

// The filename row's builder: the file dialog for report files.
intptr_t ChooseViewerFilename(ISupports* iface, AccessorValue* v, int) {
  return ViewerOf(iface)->ChooseFilename(v->object);
}

// The scrollBar slot of the accessor table, after the interface's own 14.
constexpr unsigned kScrollBarSlot = 20;
constexpr uint32_t kScrollBarTexts = 116;
// These slots must agree with the rows below and with the operations Register installs.
constexpr int16_t kFilenameBuilderSlot = 2, kParamsBuilderSlot = 6;

// clang-format off
enum : uint16_t {
  kViewerFilenameRecord = kReportViewerRecords, kViewerRefRecord, kViewerParamsRecord, kViewerScrollBarRecord,
};
// The number before the closing bracket or the brace is the slot whose accessor serves the member,
// so it must match a RegisterInterfaceOperation call. Ref carries no read-only flag here, because
// GetLanguageObject sets it on forms being designed.
const MemberRecord kReportViewerRows[] = {
    //       number                  name          cat type                flags            interface         op
    Property(kViewerFilenameRecord,  u"filename",  0,  kMemberString,      kRecordHasBuilder, kIidReportViewer, 0,
             {0, 0, nullptr}, 0, kFilenameBuilderSlot),
    Property(kViewerRefRecord,       u"ref",       0,  kMemberObject,      0,               kIidReportViewer, 1),
    Property(kViewerParamsRecord,    u"params",    0,  kMemberObject,      kRecordReadOnly | kRecordHasBuilder, kIidReportViewer, 4,
             {0, 0, nullptr}, 0, kParamsBuilderSlot),
    Property(kViewerScrollBarRecord, u"scrollBar", 0,  kMemberEnumeration, 0,               kIidReportViewer, kScrollBarSlot,
             {2, 0, nullptr}, kScrollBarTexts),
};
const uint16_t kReportViewerMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord,
    kNameRecord, kBeforeRecord, kBorderRecord, kTabStopRecord, kHelpIdRecord, kHelpFileRecord,
    kStatusMessageRecord, kSpeedTipRecord, kPageNoRecord, kAnchorRecord,
    kViewerFilenameRecord, kViewerRefRecord, kViewerParamsRecord, kViewerScrollBarRecord, kEndOfMembers,
};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kNoArguments = {1, kLogicalResult};
// clang-format on

}  // namespace

void ReportViewerModule::Register() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a second call, even one made from within it, returns at once.
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kReportViewerRows, std::size(kReportViewerRows));
  RegisterInterfaceOperation(kIidReportViewer, 0, ViewerFilename);
  RegisterInterfaceOperation(kIidReportViewer, 1, ViewerRef);
  RegisterInterfaceOperation(kIidReportViewer, 4, ViewerParams);
  RegisterInterfaceOperation(kIidReportViewer, kFilenameBuilderSlot, ChooseViewerFilename);
  RegisterInterfaceOperation(kIidReportViewer, kParamsBuilderSlot, EditViewerParams);
  RegisterInterfaceOperation(kIidReportViewer, kScrollBarSlot, ViewerScrollBar);
  // Static, because SetClassMembers is given a pointer into it; all rows must be added before that
  // pointer is taken.
  static std::vector<MethodRecord> methods;
  methods.push_back({-1, u"reExecute", kIidReportViewer, MethodReExecute, &kNoArguments, 0, 0});
  for (const char16_t* name : {u"release", u"move", u"setFocus"})
    if (const MethodRecord* method = FindAggregateMethod(name)) methods.push_back(*method);
  // The row without a name ends the list, which is passed without a count.
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassReportViewer, kReportViewerMembers, methods.data());
  AddKindControl(kReportViewerInfo);
  ControlModule<kReportViewerInfo>::Register();
}

}  // namespace vorn
