#include "design/report/report_designer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/source_commands.h"
#include "app/file_actions.h"
#include "app/tool_bars.h"
#include "design/designer/design_files.h"
#include "design/designer/design_source.h"
#include "design/designer/stream_files.h"
#include "design/report/report_design_command.h"
#include "design/dialogs/help_requests.h"
#include "app/document_templates.h"
#include "design/experts/report_parts.h"
#include "design/experts/label_types.h"
#include "design/experts/report_tool.h"
#include "design/properties/custom_class_dialogs.h"
#include "engine/services/project_build.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/procedure_manager.h"
#include "engine/objects/text_stream.h"
#include "platform/file_kinds.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/procedure_files.h"
#include "engine/objects/dialog_checks.h"
#include "engine/objects/enum_union.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_base.h"
#include "forms/core/form_window.h"
#include "forms/services/inspector.h"
#include "forms/language/designer_class.h"
#include "forms/services/control_registry.h"
#include "forms/services/form_menus.h"
#include "forms/services/report_dialogs.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/drag_drop.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kUntitledText = 20056;
// By mode: the caption string, the Save As title and the file kind.
struct ReportModeRow {
  unsigned caption, saveAsTitle;
  int fileKind;
  unsigned helpContext;
};
constexpr ReportModeRow kReportModes[] = {
    {34482, 34484, 9, 700},   // report
    {34483, 34485, 11, 700},  // custom report class
    {34486, 34487, 17, 398},  // label
};
constexpr unsigned kSaveAsFlags = 0x1A0;
constexpr int kRecentDesignAction = 3;
constexpr UINT kGroupPaneId = AFX_IDW_PANE_FIRST + 1;
constexpr int kFormUnitsWide = 80, kFormUnitsHigh = 30;
constexpr int32_t kGroupColumnTwips = 240;
constexpr int kSplitterBar = 4;  // pixels between the group pane and the view
constexpr unsigned kStatusPlace = 30001, kStatusName = 30004, kStatusPage = 30007;
constexpr unsigned kPlaceFormat = 30018, kPageFormat = 30023;

// The designer's commands (ids of the menus and accelerators that carry them).
enum : UINT {
  kCmdSave = 2018, kCmdSaveAs = 2019, kCmdSaveAndClose = 2020, kCmdClose = 2029,
  kCmdPreviousPage = 2120, kCmdNextPage = 2121,
  kCmdNextObject = 2325, kCmdPreviousObject = 2326,
  kCmdHelp = 2301, kCmdReportProperties = 2216, kCmdLabelProperties = 2217,
  kCmdRunReport = 2640, kCmdRunReport2 = 2642, kCmdDesignMode = 2641, kCmdDesignMode2 = 2643,
  kCmdUndo = 57643, kCmdClear = 57632, kCmdCopy = 57634, kCmdCut = 57635, kCmdPaste = 57637,
};
constexpr unsigned kNoObjectMessage = 32186;

// The commands whose dialogs or facilities are not built here: each raises
// 198 with the name of what it would open.
struct UnbuiltReportCommand {
  UINT id;
  const char16_t* name;
};
constexpr UINT kCmdActiveXProperties = 2240;
constexpr UnbuiltReportCommand kUnbuiltReportCommands[] = {
    {kCmdActiveXProperties, u"OLEIVERB_PROPERTIES"},  // an ActiveX control's property pages
};
constexpr UINT kCmdSaveAsComponent = 2630, kCmdBaseReportClass = 2631, kCmdInspector = 2105, kCmdEditInPlace = 2327;
constexpr unsigned kRebaseBaseUnloadable = 34479;
constexpr std::u16string_view kRebaseExtension = u".rep";
constexpr unsigned kOwnClassMessage = 32187, kAlertCaption = 20055, kRebaseWarning = 34488, kRebaseQuestion = 34489;
// The dialogs other floors make, run through the launcher table by name.
constexpr UINT kCmdSetupCustomControls = 2553, kCmdGroupsAndAggregates = 2620, kCmdLabelTypes = 2621;

const ReportModeRow& ModeRow(ReportDesignMode mode) { return kReportModes[static_cast<int>(mode)]; }

std::vector<CReportDesigner*>& OpenReportDesigners() {
  static std::vector<CReportDesigner*> list;
  return list;
}

std::u16string DigitsOf(double value, bool decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, decimals ? "%6.2f" : "%6.0f", value);
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

// The format with each "%s" (or "%d") replaced in turn.
std::u16string FillFormat(std::u16string format, const std::vector<std::u16string>& values) {
  for (const std::u16string& value : values) {
    size_t mark = format.find(u"%s");
    if (mark == std::u16string::npos) mark = format.find(u"%d");
    if (mark == std::u16string::npos) break;
    format.replace(mark, 2, value);
  }
  return format;
}

double MemberNumber(ISupports* object, std::u16string_view name) {
  CVar cell;
  cell.MakeEmpty();
  const double value = object && GetMemberByName(object, name, cell) && cell.Is(kFlagNumeric) ? cell.ToDouble() : 0;
  cell.Release();
  return value;
}

}  // namespace

// ---- the group view ----

const MessageMapEntry CReportGroupView::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CReportGroupView::OnPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CReportGroupView::OnEraseBackground),
    VORN_MESSAGE(WM_LBUTTONDOWN, CReportGroupView::OnLButtonDown),
};
const MessageMap CReportGroupView::messageMap{"CReportGroupView", &CWnd::messageMap, CReportGroupView::messageEntries};

std::vector<CReportGroupView::Column> CReportGroupView::Columns() const {
  std::vector<Column> columns;
  if (!designer) return columns;
  CReport* report = designer->NativeReport();
  const CHitRects& hits = designer->View().LayoutMap();
  // The page template and the stream frames at level 0; each group's bands
  // one level further in; the detail band innermost. A group whose bands
  // have no height takes no column and indents nothing.
  for (const auto& [hit, info] : hits.Entries()) {
    if (hit->QueryInterface(kIidPageTemplate) || hit->QueryInterface(kIidStreamFrame))
      columns.push_back({hit, 0, info->rect.top, info->rect.bottom});
  }
  if (!report) return columns;
  for (CStreamSource* source : report->StreamSources()) {
    int level = 1;
    auto add = [&](CBandBody* band, int at) {
      if (!band) return;
      for (const auto& [hit, info] : hits.Entries())
        if (hit == band->LanguageObject()) {
          int32_t bottom = info->rect.bottom;
          for (const CRenderInfo::Span& span : info->spans) bottom = std::max(bottom, span.top + span.height);
          columns.push_back({hit, at, info->rect.top, bottom});
          break;
        }
    };
    for (CReportGroup* group : source->Groups()) {
      if (group->HeaderBand()->HeightTwips() <= 0 && group->FooterBand()->HeightTwips() <= 0) continue;
      add(group->HeaderBand(), level);
      add(group->FooterBand(), level);
      ++level;
    }
    add(source->DetailBand(), level);
  }
  return columns;
}

ISupports* CReportGroupView::BandAt(POINT client) const {
  designer->View().RenderIfNeeded();
  const int tppx = designer->View().TwipsPerPixelX(), tppy = designer->View().TwipsPerPixelY();
  // The columns start below the strip the view's rulers take.
  const int strip = designer->View().RulerOffset().y;
  const int32_t x = client.x * tppx, y = (client.y - strip + designer->View().ScrollY()) * tppy;
  for (const Column& c : Columns())
    if (x >= kGroupColumnTwips * c.level && x < kGroupColumnTwips * (c.level + 1) && y >= c.top && y < c.bottom)
      return c.object;
  return nullptr;
}

LRESULT CReportGroupView::OnPaint(WPARAM, LPARAM) {
  // The columns come from the view's last render, made first when due.
  designer->View().RenderIfNeeded();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  ::vorn::GetClientRect(hwnd, &client);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  const int tppx = designer->View().TwipsPerPixelX(), tppy = designer->View().TwipsPerPixelY();
  const int strip = designer->View().RulerOffset().y;
  const int scroll = designer->View().ScrollY() - strip;
  HPEN grey = CreatePen(PS_DOT, 1, RGB(192, 192, 192));
  HGDIOBJ oldPen = SelectObject(dc, grey);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  for (const Column& c : Columns()) {
    const int left = kGroupColumnTwips * c.level / tppx, right = kGroupColumnTwips * (c.level + 1) / tppx;
    Rectangle(dc, left, c.top / tppy - scroll, right, c.bottom / tppy - scroll);
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(grey);
  // Beside the rulers a white strip, over any column scrolled under it.
  if (strip > 0) {
    const RECT top{0, 0, client.right, strip};
    FillRect(dc, &top, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CReportGroupView::OnLButtonDown(WPARAM, LPARAM l) {
  // The band is shown in the inspector; the view's selection stays.
  if (ISupports* band = BandAt(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)})) designer->ShowInInspector(band);
  return 0;
}

// ---- the window ----

const MessageMapEntry CReportDesigner::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CReportDesigner::OnClose),
    VORN_MESSAGE(WM_SIZE, CReportDesigner::OnSize),
    VORN_MESSAGE(WM_ERASEBKGND, CReportDesigner::OnEraseBackground),
    VORN_MESSAGE(WM_MDIACTIVATE, CReportDesigner::OnDesignerMDIActivate),
    VORN_MESSAGE(WM_LBUTTONDOWN, CReportDesigner::OnSplitterDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CReportDesigner::OnSplitterMove),
    VORN_MESSAGE(WM_LBUTTONUP, CReportDesigner::OnSplitterUp),
    VORN_MESSAGE(WM_SETCURSOR, CReportDesigner::OnSplitterCursor),
    VORN_MESSAGE(WM_PAINT, CReportDesigner::OnPaintBar),
    VORN_MESSAGE(kWmHandBackSource, CReportDesigner::OnHandBackSource),
};
const MessageMap CReportDesigner::messageMap{"CReportDesigner", &CSystemMDIChildWnd::messageMap,
                                             CReportDesigner::messageEntries};

CReportDesigner::CReportDesigner()
    : undo_([this](ISupports* object) { return HoldsObject(object); }), surface_(new CReportDesignSurface(this)) {}

CReportDesigner::~CReportDesigner() {
  // The method editor goes with the design.
  source_.reset();
  std::erase(OpenReportDesigners(), this);
  // The inspector lets go of this design before its surface goes.
  ReleaseInspectorSurface(surface_);
  surface_->Detach();
  surface_->Release();
  if (union_) union_->Release();
  if (CReport* native = NativeReport()) native->SetDesignSurface(nullptr);
  if (report_) report_->Release();
}

// ---- the inspector link ----

ISupports* CReportDesignSurface::QueryInterface(int id) {
  return id == kIidDesignSurface ? static_cast<IDesignSurface*>(this) : nullptr;
}

ISupports* CReportDesignSurface::SurfaceObject() { return designer_ ? designer_->ReportObject() : nullptr; }

void CReportDesignSurface::SetModified(bool modified) {
  if (!designer_ || !modified) return;
  // A value the inspector wrote: the page is drawn again with it.
  designer_->SetModified(true);
  designer_->View().Refresh();
}

ISupports* CReportDesignSurface::InspectedObject() { return designer_ ? designer_->InspectedObject() : nullptr; }

void CReportDesignSurface::SelectObject(ISupports* object, int) {
  if (!designer_ || !object || !designer_->HoldsObject(object)) return;
  designer_->View().SelectOnly(object == designer_->ReportObject() ? nullptr : object);
}

RECT CReportDesignSurface::SurfaceWindowRect() {
  RECT r{};
  if (designer_ && designer_->hwnd) ::vorn::GetWindowRect(designer_->hwnd, &r);
  return r;
}

CDocTemplate* CReportDesignSurface::SurfaceTemplate(int which) { return FormSurfaceTemplate(which, false); }

int CReportDesignSurface::SourceFileKind() {
  return designer_ ? ModeRow(designer_->Mode()).fileKind : kReportModes[0].fileKind;
}

bool CReportDesignSurface::RouteCommand(UINT id) {
  if (!designer_) return false;
  bool handled = false;
  if (!designer_->CommandEnabled(id, &handled) || !handled) return false;
  return designer_->RunCommand(id);
}

void CReportDesignSurface::CollectQueries(std::u16string_view className, std::vector<ISupports*>& objects,
                                          std::vector<std::u16string>* names) {
  if (ISupports* report = SurfaceObject()) CollectMembersOfClass(report, className, objects, names);
}

bool CReportDesignSurface::SaveSource() { return designer_ && designer_->Save(); }

void CReportDesignSurface::ActivateDesignWindow() {
  if (designer_ && designer_->hwnd) designer_->MDIActivate();
}

ISupports* CReportDesigner::InspectedObject() {
  if (inspected_ && HoldsObject(inspected_)) return inspected_;
  inspected_ = nullptr;
  const std::vector<ISupports*>& selection = view_.Selection();
  if (selection.empty()) return report_;
  if (selection.size() == 1) return selection.front();
  // Several: one union, filled last selected first.
  ISupports* made = NewEnumUnion();
  if (auto* joined = QueryAs<IEnumUnion>(made, kIidEnumUnion))
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) joined->AddObject(*it);
  if (union_) union_->Release();
  union_ = made;
  return union_;
}

void CReportDesigner::ShowInInspector(ISupports* object) {
  inspected_ = object;
  // A hidden inspector is fed nothing; a shown one takes the object only
  // while it follows this design.
  if (!InspectorShown()) return;
  if (IPropertiesTool* tool = GetPropertiesTool()) tool->InspectFor(InspectedObject(), surface_, 0);
}

void CReportDesigner::SelectionChanged() { ShowInInspector(nullptr); }

void CReportDesigner::ShowInspector() {
  surface_->FileNameBuffer() = untitled_ ? std::u16string() : fileName_;
  if (!ShowInspectorForSurface(surface_, true)) RaiseNotAvailable(u"property inspector");
}

void CReportDesigner::PostNcDestroy() { delete this; }

CReportDesigner* CReportDesigner::Active() {
  CMDIFrameWnd* frame = MainFrame();
  CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  for (CReportDesigner* designer : OpenReportDesigners())
    if (designer == child) return designer;
  return nullptr;
}

CReport* CReportDesigner::NativeReport() const {
  ISupports* internal = report_ ? report_->QueryInterface(kIidReportObject) : nullptr;
  return internal ? static_cast<CReport*>(static_cast<CSupports*>(internal)) : nullptr;
}

bool CReportDesigner::HoldsObject(ISupports* object) const {
  if (!object) return false;
  if (object == report_) return true;
  RECT r;
  if (view_.LayoutRect(object, r)) return true;
  // An element not drawn on the current page is still the report's when
  // one of its holders is.
  CPellanPanelObject* c = QueryAs<CPellanPanelObject>(object, kIidControl);
  CReport* report = NativeReport();
  if (!c || !report) return false;
  for (CStreamSource* source : report->StreamSources()) {
    std::vector<CBandBody*> bands{source->DetailBand()};
    for (CReportGroup* group : source->Groups()) bands.push_back(group->HeaderBand()), bands.push_back(group->FooterBand());
    for (CBandBody* band : bands)
      for (int i = 0; band && i < band->Elements().ControlCount(); ++i)
        if (band->Elements().ControlAt(i) == c) return true;
  }
  for (CPageTemplate* page : report->PageTemplates())
    for (int i = 0; i < page->Elements().ControlCount(); ++i)
      if (page->Elements().ControlAt(i) == c) return true;
  return false;
}

CReportDesigner* CReportDesigner::Open(std::u16string_view fileName, ISupports* report, ReportDesignMode mode,
                                       std::u16string_view className, bool modified) {
  auto* designer = new CReportDesigner();
  designer->mode_ = mode;
  designer->fileName_ = std::u16string(fileName);
  designer->untitled_ = fileName.empty();
  designer->newReport_ = fileName.empty();
  designer->className_ = std::u16string(className);
  try {
    designer->LoadReport(report);
  } catch (...) {
    delete designer;
    throw;
  }
  // The place: ReportDesigner Position, else 80 x 30 form units centred at
  // the top of the MDI client.
  const SettingRect saved = GetReportDesignerPosition();
  if (saved.right > saved.left && saved.bottom > saved.top) {
    designer->place_ = RECT{saved.left, saved.top, saved.right, saved.bottom};
  } else {
    RECT client{0, 0, 640, 480};
    if (CMDIFrameWnd* frame = MainFrame(); frame && frame->mdiClient) ::vorn::GetClientRect(frame->mdiClient, &client);
    HDC screen = ::vorn::GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ::vorn::ReleaseDC(nullptr, screen);
    const int width = kFormUnitsWide * std::max<int>(1, metrics.tmAveCharWidth);
    const int height = kFormUnitsHigh * std::max<int>(1, metrics.tmHeight);
    const int left = std::max<int>(0, (client.right - width) / 2);
    designer->place_ = RECT{left, 0, left + width, height};
  }
  designer->caption_ = designer->CaptionText();
  if (!designer->LoadFrame(1, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN)) {
    delete designer;
    return nullptr;
  }
  OpenReportDesigners().push_back(designer);
  RECT client;
  designer->GetClientRect(&client);
  designer->view_.designer = designer;
  designer->groups_.designer = designer;
  designer->view_.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | WS_CLIPSIBLINGS, client,
                         designer, AFX_IDW_PANE_FIRST);
  DragAcceptFiles(designer->view_.hwnd, 1);
  designer->view_.RegisterDropTarget();
  designer->view_.CreateRulers();
  if (!designer->IsLabel()) {
    const int slider = GetReportDesignerSliderPosition();
    designer->groupWidth_ = slider >= 0 ? slider : client.right / 5;
    designer->groups_.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client, designer, kGroupPaneId);
  }
  designer->modified_ = modified;
  designer->created_ = true;
  // A design opened on a file joins the recent files, from a program too
  // (a save adds its file only at the command level).
  if (!designer->fileName_.empty())
    RecentListManager().AddFile(designer->fileName_, ModeRow(mode).fileKind, kRecentDesignAction);
  designer->SetWindowPos(nullptr, designer->place_.left, designer->place_.top,
                         designer->place_.right - designer->place_.left, designer->place_.bottom - designer->place_.top,
                         SWP_NOZORDER | SWP_SHOWWINDOW);
  designer->LayoutPanes();
  designer->MDIActivate();
  designer->UpdateCaption();
  designer->view_.SetFocus();
  return designer;
}

void CReportDesigner::LoadReport(ISupports* report) {
  if (report) {
    report->AddRef();
    InstallReport(report);
    return;
  }
  // The built-in Report, with its skeleton of stream source, page template
  // and stream frame.
  SetReportDesignerOpening(true);
  struct Opening {
    ~Opening() { SetReportDesignerOpening(false); }
  } opening;
  ISupports* made = ConstructForDesign(u"REPORT");
  if (!made) ThrowRuntimeError(163, ResourceString(20136));
  CreateReportSkeleton(made);
  // A new label design starts on the stock the LabelType setting names.
  if (IsLabel()) ApplyDefaultLabelType(made);
  InstallReport(made);
}

void CReportDesigner::InstallReport(ISupports* report) {
  if (CReport* old = NativeReport()) old->SetDesignSurface(nullptr);
  if (report_) report_->Release();
  report_ = report;  // the reference taken by the caller
  if (CReport* native = NativeReport()) {
    native->SetLabelFlag(IsLabel());
    native->SetDesignSurface(static_cast<CSupports*>(surface_));
  }
  view_.ClearSelection();
  view_.Refresh();
}

CEnvironmentTemplate* CReportDesigner::BarTemplate() { return DesignerTemplateOf(IsLabel() ? 1112 : 1110); }

bool CReportDesigner::PreCreateWindow(CREATESTRUCTW& create) {
  if (!CSystemMDIChildWnd::PreCreateWindow(create)) return false;
  create.x = place_.left;
  create.y = place_.top;
  create.cx = place_.right - place_.left;
  create.cy = place_.bottom - place_.top;
  create.lpszName = caption_.c_str();
  return true;
}

std::u16string CReportDesigner::CaptionText() const {
  const std::u16string_view caption = ResourceString(ModeRow(mode_).caption);
  if (untitled_) return std::u16string(ResourceString(kUntitledText)) + u" - " + std::u16string(caption);
  return MakeFileCaption(caption, fileName_);
}

void CReportDesigner::UpdateCaption() {
  caption_ = CaptionText();
  if (hwnd) SetWindowText(caption_ + (modified_ ? u" *" : u""));
}

void CReportDesigner::SetModified(bool on) {
  modified_ = on;
  UpdateCaption();
}

void CReportDesigner::LayoutPanes() {
  if (!hwnd || !view_.hwnd) return;
  RECT client;
  GetClientRect(&client);
  const int split = groups_.hwnd ? std::clamp<int>(groupWidth_, 0, client.right) : 0;
  // The splitter's bar lies between the panes.
  const int bar = groups_.hwnd ? kSplitterBar : 0;
  if (groups_.hwnd) groups_.SetWindowPos(nullptr, 0, 0, split, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  view_.SetWindowPos(nullptr, split + bar, 0, std::max<int>(0, client.right - split - bar), client.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void CReportDesigner::SetGroupPaneWidth(int width) {
  if (IsLabel()) return;
  groupWidth_ = std::max(0, width);
  SetReportDesignerSliderPosition(groupWidth_);
  LayoutPanes();
}

LRESULT CReportDesigner::OnDesignerMDIActivate(WPARAM w, LPARAM l) {
  const LRESULT result = CSystemMDIChildWnd::OnMDIActivate(w, l);
  // The shown inspector follows the design that becomes active.
  if (reinterpret_cast<HWND>(l) == hwnd) {
    surface_->FileNameBuffer() = untitled_ ? std::u16string() : fileName_;
    FollowSurfaceInInspector(surface_);
  }
  return result;
}

// ---- the splitter ----

bool CReportDesigner::OnSplitterBar(int x) const {
  return groups_.hwnd && x >= groupWidth_ && x < groupWidth_ + kSplitterBar;
}

LRESULT CReportDesigner::OnSplitterDown(WPARAM, LPARAM l) {
  if (!OnSplitterBar(GET_X_LPARAM(l))) return Default();
  dragging_ = true;
  dragOffset_ = GET_X_LPARAM(l) - groupWidth_;
  SetCapture(hwnd);
  return 0;
}

LRESULT CReportDesigner::OnSplitterMove(WPARAM, LPARAM l) {
  if (!dragging_) return Default();
  // The panes follow the bar while it is dragged; the width is kept when it
  // is let go.
  RECT client;
  GetClientRect(&client);
  groupWidth_ = std::clamp<int>(GET_X_LPARAM(l) - dragOffset_, 0, std::max<int>(0, client.right - kSplitterBar));
  LayoutPanes();
  return 0;
}

LRESULT CReportDesigner::OnSplitterUp(WPARAM w, LPARAM l) {
  if (!dragging_) return Default();
  OnSplitterMove(w, l);
  dragging_ = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  SetGroupPaneWidth(groupWidth_);
  return 0;
}

LRESULT CReportDesigner::OnSplitterCursor(WPARAM w, LPARAM l) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(hwnd, &at);
  if (reinterpret_cast<HWND>(w) == hwnd && OnSplitterBar(at.x)) {
    ::vorn::SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE)));
    return 1;
  }
  (void)l;
  return Default();
}

LRESULT CReportDesigner::OnPaintBar(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (groups_.hwnd) {
    RECT client;
    GetClientRect(&client);
    const RECT bar{groupWidth_, 0, groupWidth_ + kSplitterBar, client.bottom};
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &bar, face);
    DeleteObject(face);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CReportDesigner::OnSize(WPARAM w, LPARAM l) {
  const LRESULT result = Default();
  (void)w;
  (void)l;
  LayoutPanes();
  return result;
}

// ---- saving ----

std::u16string CReportDesigner::MakeDefaultClassName() const {
  return DesignClassNameForFile(fileName_, mode_ == ReportDesignMode::kCustomClass ? u"CReport" : u"Report");
}

std::u16string CReportDesigner::SourceText() {
  // A stored class name that is the untitled name, "C" or "Report" gives way
  // to the default one.
  std::u16string name = className_;
  if (name.empty() || StrCompareNoCase(name, ResourceString(kUntitledText)) || StrCompareNoCase(name, u"C") ||
      StrCompareNoCase(name, u"Report"))
    name = MakeDefaultClassName();
  className_ = name;
  MarkReportPartsForSource(report_);
  const bool custom = mode_ == ReportDesignMode::kCustomClass;
  // Once the source editor holds the design, its header and methods are
  // the user's; before, the design file's.
  if (IProcedureDesign* procedures = source_ && source_->loaded ? source_->MadeDesign() : nullptr)
    return DesignFileText(report_, name, custom, *procedures);
  return DesignFileText(report_, name, custom, untitled_ ? u"" : fileName_);
}

bool CReportDesigner::SaveAs() {
  const ReportModeRow& row = ModeRow(mode_);
  const std::optional<std::u16string> chosen = ResolveWildcardFileName(
      static_cast<FileKind>(row.fileKind), untitled_ ? u"*" : u"?", kSaveAsFlags, row.saveAsTitle);
  if (!chosen || chosen->empty()) return false;
  // A new name writes the class under its own default name, resting on
  // the class the design's class rests on (the old file's class would be
  // missing where the new file is loaded).
  if (!untitled_) RestOnBaseClass();
  fileName_ = *chosen;
  untitled_ = false;
  className_.clear();
  UpdateCaption();
  if (source_) source_->TellRenamed();
  return true;
}

void CReportDesigner::RestOnBaseClass() {
  if (IBDispatch* members = report_ ? GetMemberContainer(report_) : nullptr)
    members->SetClass(static_cast<uint16_t>(members->GetClassNameId2()));
}

void CReportDesigner::TakeSourceFileName(std::u16string_view fileName) {
  if (fileName.empty() || StrCompareNoCase(fileName, ResourceString(kUntitledText)) ||
      (!untitled_ && StrCompareNoCase(fileName, fileName_)))
    return;
  // The class is written under the new file's default name.
  if (!untitled_) RestOnBaseClass();
  fileName_ = fileName;
  untitled_ = false;
  newReport_ = false;
  className_.clear();
  SetModified(true);
  if (source_) source_->TellRenamed();
}

// ---- the design's source ----

bool CReportDesigner::SourceLink::WriteDesignSource(std::u16string& text) {
  if (!owner->report_) return false;
  text = owner->SourceText();
  return true;
}

void CReportDesigner::SourceLink::SourceChanged(uint32_t flags) {
  owner->SetModified(true);
  NoteChange(flags);
}

IProcedureDesign* CReportDesigner::Procedures() {
  view_.EndInPlaceEdit();
  if (!source_) source_ = std::make_unique<SourceLink>(this);
  IProcedureDesign* procedures = source_->Design();
  if (!procedures) RaiseNotAvailable(u"source editor");
  // The editor's text follows the design each time it is shown; typed
  // designer lines become the design first, and a text that makes none
  // stays as it was typed.
  if (source_->regionTouched)
    HandBackSource();
  else if (procedures->SyncWithDesigner())
    source_->loaded = true;
  return procedures;
}

ISupports* CReportDesigner::MakeReportOfClass(const std::u16string& className, const std::u16string& file) {
  // The class is read from the file alone: the design's own file would
  // give its old definition.
  if (!untitled_) {
    int uses = 0;
    TheProcedure().UnloadFile(ProcedureFileName(fileName_), &uses);
  }
  SetReportDesignerOpening(true);
  struct Opening {
    ~Opening() { SetReportDesignerOpening(false); }
  } opening;
  return CreateDesignObjectFromClass(className, file);
}

void CReportDesigner::ShowNoReportMessage() {
  const std::u16string text(ResourceString(kNoObjectMessage));
  MessageBoxW(hwnd, text.c_str(), caption_.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

bool CReportDesigner::HandBackSource() {
  IProcedureDesign* procedures = source_ && source_->regionTouched ? source_->MadeDesign() : nullptr;
  if (!procedures) return true;
  // A text that does not compile is shown at its error and stays as typed.
  const CompiledDesignSource compiled(procedures);
  if (!compiled.Compiled()) return false;
  const std::u16string& edited = compiled.FileName();
  SourceClassNames classes;
  if (!ReadSourceClassNames(edited, classes) || classes.count == 0) {
    ShowNoReportMessage();
    return false;
  }
  ISupports* made = nullptr;
  {
    // The edited text's routines go once the report is made, however the
    // making ends (a stale copy would come first at the next hand-back).
    struct CloseTemp {
      std::u16string name;
      ~CloseTemp() { CloseProcedureFile(name, true); }
    } closeTemp{ProcedureFileName(edited)};
    made = MakeReportOfClass(classes.first, edited);
  }
  if (!made) return false;
  if (!made->QueryInterface(kIidReportObject)) {
    made->Release();
    ShowNoReportMessage();
    return false;
  }
  ReplaceReport(made);
  className_ = classes.first;
  source_->regionTouched = false;
  // The text is the design's as the designer writes it, the cursor kept.
  procedures->SyncWithDesigner();
  SetModified(true);
  return true;
}

bool CReportDesigner::Save() {
  // A text being typed in place is the report's before it is written.
  view_.EndInPlaceEdit();
  if (untitled_ && !SaveAs()) return false;
  // Designer lines typed in the method editor are the design's first.
  if (!HandBackSource()) return false;
  std::string bytes;
  LocaleWideToNarrow(bytes, SourceText());
  // The old file is kept as its backup; the text goes to a temporary file
  // renamed over the old one, so a failing write keeps the old file and
  // leaves the window modified.
  WriteDesignFileText(fileName_, bytes, true);
  newReport_ = false;
  AddFileToOpenProject(fileName_);
  if (IsAtCommandLevel()) RecentListManager().AddFile(fileName_, ModeRow(mode_).fileKind, kRecentDesignAction);
  SetModified(false);
  // The file dialog took the focus; the view has it again.
  if (view_.hwnd) ::vorn::SetFocus(view_.hwnd);
  return true;
}

bool CReportDesigner::AskSave() {
  if (!modified_) return true;
  const std::u16string name = untitled_ ? std::u16string(ResourceString(kUntitledText)) : fileName_;
  const int answer = AskSaveChanges(name, ResourceString(ModeRow(mode_).caption), false);
  if (answer == 2) {
    Save();
    return !modified_;
  }
  if (answer == 3) {
    SetModified(false);
    return true;
  }
  return false;
}

LRESULT CReportDesigner::OnClose(WPARAM w, LPARAM) {
  // A text typed in place counts for the save question.
  view_.EndInPlaceEdit();
  if (w != 1 && !AskSave()) return 0;
  CloseNow(true);
  return 0;
}

void CReportDesigner::CloseNow(bool savePosition) {
  if (savePosition && hwnd && !IsZoomed(hwnd) && !IsIconic(hwnd)) {
    const RECT r = PlaceInParent(hwnd);
    SetReportDesignerPosition(SettingRect{r.left, r.top, r.right, r.bottom});
  }
  const std::u16string file = untitled_ ? std::u16string() : fileName_;
  view_.CancelTracking();
  view_.EndInPlaceEdit();
  view_.ForgetDropTarget();
  DestroyWindow();
  // Every live Designer object hears that a titled report designer closed.
  if (!file.empty()) NotifyInstancesOf(u"Designer", u"REPORT_DESIGNER_CLOSE", file.c_str());
}

void CReportDesigner::RunReport() {
  if (untitled_ && !SaveAs()) return;
  if (untitled_) return;
  // A design whose typed source could not come back stays open.
  if (!Save()) return;
  // The window goes with the close: what the run needs is taken first.
  const std::u16string file = fileName_;
  const auto kind = static_cast<FileKind>(ModeRow(mode_).fileKind);
  const RECT r = PlaceInParent(hwnd);
  SetReportViewerPosition(SettingRect{r.left, r.top, r.right, r.bottom});
  SendMessage(WM_CLOSE, 1, 0);
  // The saved report runs as the file action of its kind runs it.
  CMDIFrameWnd* frame = MainFrame();
  RunFileAction(frame ? frame->hwnd : nullptr, kind, kActionRun, file);
}

ReportDialogContext CReportDesigner::DialogContext() {
  ReportDialogContext context;
  context.owner = hwnd;
  context.report = report_;
  if (CReport* report = NativeReport(); report && !report->StreamSources().empty()) {
    context.streamSource = report->StreamSources().front()->LanguageObject();
    context.rowset = ReportPartMember(context.streamSource, u"rowset");
  }
  return context;
}

void CReportDesigner::UpdateAllViews() {
  if (view_.hwnd) ::vorn::InvalidateRect(view_.hwnd, nullptr, 0);
  if (groups_.hwnd) ::vorn::InvalidateRect(groups_.hwnd, nullptr, 0);
}

void CReportDesigner::Undo() {
  if (!undo_.Undo()) return;
  // An undone placement released its object: the map is drawn again at once.
  view_.Refresh();
  view_.RenderIfNeeded();
  SetModified(true);
}

// ---- the base class ----

std::u16string CReportDesigner::StoredClassName() const {
  const std::u16string& name = className_;
  if (name.empty() || StrCompareNoCase(name, ResourceString(kUntitledText)) || StrCompareNoCase(name, u"C") ||
      StrCompareNoCase(name, u"Report"))
    return MakeDefaultClassName();
  return name;
}

void CReportDesigner::ReplaceReport(ISupports* report) {
  // Nothing of the old report may stay named anywhere: the selection, the
  // title links and the undo entries go with it.
  view_.CancelTracking();
  view_.EndInPlaceEdit();
  view_.ClearSelection();
  undo_.Clear();
  if (report)
    InstallReport(report);
  else
    LoadReport(nullptr);
  view_.RenderIfNeeded();
  UpdateAllViews();
}

void CReportDesigner::ChooseBaseReportClass() {
  CSetBaseFormDialog dialog(this, DesignKind::kReport);
  dialog.fileName = GetReportDesignerBaseReportClassFileName();
  dialog.className = GetReportDesignerBaseReportClassName();
  if (dialog.DoModal() != IDOK) return;
  // A report cannot rest on its own class.
  if (!dialog.fileName.empty() && !untitled_ && StrCompareNoCase(dialog.fileName, fileName_) &&
      StrCompareNoCase(dialog.className, StoredClassName())) {
    const std::u16string text(ResourceString(kOwnClassMessage));
    MessageBoxW(hwnd, text.c_str(), caption_.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (modified_ && AskYesNo(ResourceString(kAlertCaption), ResourceString(kRebaseWarning),
                            ResourceString(kRebaseQuestion), true) != 2)
    return;
  SetReportDesignerBaseReportClassFileName(dialog.fileName);
  SetReportDesignerBaseReportClassName(dialog.className);
  // A new untitled report of the chosen class (the built-in Report when the
  // file was cleared); a class file that cannot be loaded changes nothing.
  ISupports* made = nullptr;
  if (!dialog.fileName.empty()) {
    made = CreateBaseReportObject(dialog.fileName);
    if (!made) return;
  }
  fileName_.clear();
  className_.clear();
  untitled_ = true;
  newReport_ = true;
  ReplaceReport(made);
  SetModified(false);
}

void CReportDesigner::SaveSelectionAsComponent() {
  view_.EndInPlaceEdit();
  // The selected controls (the stream frames and the report stay out),
  // their names offered together.
  std::vector<std::pair<ISupports*, std::u16string>> controls;
  std::u16string joined;
  for (ISupports* object : view_.Selection()) {
    auto* c = object == report_ ? nullptr : QueryAs<CPellanPanelObject>(object, kIidControl);
    if (!c || object->QueryInterface(kIidStreamFrame)) continue;
    CVar cell;
    cell.MakeEmpty();
    const std::u16string name = GetMemberByName(object, u"name", cell) && cell.Is(kFlagCharacter)
                                    ? std::u16string(cell.View())
                                    : std::u16string();
    cell.Release();
    controls.emplace_back(object, name);
    joined += (joined.empty() ? u"" : u", ") + name;
  }
  CustomClassSaveNames names{GetReportDesignerLastCC(), GetReportDesignerLastCustomReport(),
                             joined.empty() ? std::u16string(u"CustomReport") : joined};
  ISupports* report = report_;
  const int saved = RunSaveAsCustomClass(
      hwnd, DesignKind::kReport, names,
      [&controls, report](const std::u16string& className, const std::u16string& file, bool asDesign) {
        // A custom design: the whole report as a custom report file, written
        // as a save writes a design (its old file kept as the backup).
        if (asDesign) {
          MarkReportPartsForSource(report);
          std::string bytes;
          LocaleWideToNarrow(bytes, DesignFileText(report, className, true, u""));
          WriteDesignFileText(file, bytes, true);
          return true;
        }
        // The whole report is no component of a class file.
        if (controls.empty()) RaiseNotAvailable(u"a report as a component of a class file");
        // One control under the name given; several each under its own.
        bool wrote = false;
        for (const auto& [object, name] : controls)
          wrote = WriteClassIntoFile(controls.size() == 1 ? className : name, file, object, true) || wrote;
        return wrote;
      });
  if (saved == 2) SetReportDesignerLastCustomReport(names.customFile);
  if (saved == 1) SetReportDesignerLastCC(names.classFile);
}

void CReportDesigner::SetBaseClass(std::u16string_view superclassFile, std::u16string_view superclassName) {
  IBDispatch* members = GetMemberContainer(report_);
  if (!members) return;
  const std::u16string file(superclassFile);
  // The report's class file moves from the old superclass file to the new.
  if (const std::u16string* previous = members->LastSourceFile(); previous && !previous->empty()) {
    int status = 0;
    TheProcedure().UnloadFile(*previous, &status);
  }
  members->ReleaseSourceFiles();
  if (!file.empty()) {
    members->AddSourceFile(file);
    if (!TheProcedure().LoadProcedureFile(file, false)) {
      const std::u16string text(ResourceString(kRebaseBaseUnloadable));
      MessageBoxW(hwnd, text.c_str(), caption_.c_str(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  const bool wasUntitled = untitled_;
  const std::u16string keptFile = fileName_, keptClass = StoredClassName();
  const uint16_t tag = InternNameString(file.empty() ? std::u16string_view(u"REPORT") : superclassName);
  members->SetClass(tag);
  className_.clear();
  // The report is written out and read back as an object of its new class,
  // through a file of a unique name that did not exist before.
  const std::u16string temporary = CreateTempFile(TemporaryFolder(), kRebaseExtension);
  if (temporary.empty()) ThrowRuntimeError(FileErrorToRuntimeError(FileCause::AccessDenied, 0), u"BAS");
  std::u16string compiled = temporary;
  MakeCompiledFileName(compiled);
  struct Cleanup {
    const std::u16string &source, &compiled;
    ~Cleanup() {
      DeleteFileW(source.c_str());
      DeleteFileW(compiled.c_str());
    }
  } cleanup{temporary, compiled};
  std::string bytes;
  MarkReportPartsForSource(report_);
  LocaleWideToNarrow(bytes, DesignFileText(report_, keptClass, mode_ == ReportDesignMode::kCustomClass, u""));
  WriteDesignFileText(temporary, bytes, false);
  ISupports* made = MakeReportOfClass(keptClass, temporary);
  CloseProcedureFile(ProcedureFileName(temporary), true);
  if (!made) {
    // The load said why; the old report stays.
    className_ = keptClass;
    return;
  }
  ReplaceReport(made);
  untitled_ = wasUntitled;
  fileName_ = keptFile;
  className_ = keptClass;
  if (IBDispatch* now = GetMemberContainer(report_)) {
    now->SetClass(tag);
    now->ReleaseSourceFiles();
    if (!file.empty()) now->AddSourceFile(file);
  }
  SetModified(true);
}

// ---- commands ----

bool CReportDesigner::CommandEnabled(UINT id, bool* handled) {
  *handled = true;
  const size_t selected = view_.Selection().size();
  switch (id) {
    case kCmdSave: case kCmdSaveAs: case kCmdSaveAndClose: case kCmdClose: case kCmdNextObject:
    case kCmdPreviousObject: case kCmdDesignMode: case kCmdDesignMode2:
      return true;
    case kCmdPreviousPage: return view_.PageNumber() > 1;
    case kCmdNextPage: return !view_.OnLastPage();
    case kCmdRunReport: case kCmdRunReport2: return mode_ != ReportDesignMode::kCustomClass;
    case kCmdHelp: case kCmdReportProperties: case kCmdLabelProperties: return true;
    case kCmdUndo: return !undo_.Empty();
    case kCmdSetupCustomControls: case kCmdBaseReportClass: case kCmdInspector: case kCmdSaveAsComponent: return true;
    case kCmdShowDesigner: case kCmdAddMethod: case kCmdNewEventHandler: return report_ != nullptr;
    case kCmdEditInPlace: return view_.InPlaceObject() || view_.SingleSelection();
    // Groups need fields to group by: the first stream source's rowset.
    case kCmdGroupsAndAggregates: return !IsLabel() && DialogContext().rowset != nullptr;
    case kCmdLabelTypes: return IsLabel();
    case kCmdClear: case kCmdCopy: case kCmdCut: case kCmdPaste:
      // While a text is typed in place these keys are the editor's.
      if (view_.InPlaceObject()) {
        *handled = false;
        return false;
      }
      return id == kCmdPaste ? view_.CanPaste() : selected > 0;
    // An ActiveX control's property pages, only for one selected first.
    case kCmdActiveXProperties: {
      CPellanPanelObject* first =
          selected > 0 ? QueryAs<CPellanPanelObject>(view_.Selection().front(), kIidControl) : nullptr;
      return first && first->Kind() == kKindActiveX;
    }
    default:
      if ((id >= 2580 && id <= 2588 && id != 2584) || (id >= 2590 && id <= 2593)) return selected > 0;
      for (const UnbuiltReportCommand& c : kUnbuiltReportCommands)
        if (c.id == id) return true;
      *handled = false;
      return false;
  }
}

bool CReportDesigner::RunCommand(UINT id) {
  switch (id) {
    case kCmdSave: Save(); return true;
    case kCmdSaveAs:
      if (SaveAs()) Save();
      return true;
    case kCmdSaveAndClose:
      view_.EndInPlaceEdit();
      if (modified_) {
        if (untitled_ && !SaveAs()) return true;
        // A design whose typed source could not come back stays open.
        if (!Save()) return true;
      }
      CloseNow(false);
      return true;
    case kCmdClose: PostMessage(WM_CLOSE); return true;
    case kCmdPreviousPage: view_.GoToPage(view_.PageNumber() - 1); return true;
    case kCmdNextPage:
      if (!view_.OnLastPage()) view_.GoToPage(view_.PageNumber() + 1);
      return true;
    case kCmdNextObject: view_.SelectNeighbour(1); return true;
    case kCmdPreviousObject: view_.SelectNeighbour(-1); return true;
    case kCmdRunReport: case kCmdRunReport2: RunReport(); return true;
    case kCmdDesignMode: case kCmdDesignMode2: return true;
    case kCmdHelp: {
      // The selected control's class help, else the report's or the label's.
      ULONG_PTR context = ModeRow(mode_).helpContext;
      if (ISupports* single = view_.SingleSelection())
        if (auto* c = QueryAs<CPellanPanelObject>(single, kIidControl))
          if (const CControlRegisterItem* item = FindControlRegisterItem(c->registerClassName)) context = item->helpId;
      InvokeHelp(kHelpTopic, context);
      return true;
    }
    case kCmdReportProperties: case kCmdLabelProperties: RunReportDesignPropsDialog(this, this, IsLabel()); return true;
    case kCmdUndo: Undo(); return true;
    case kCmdSetupCustomControls: RunSetupCustomControlsDialog(hwnd); return true;
    case kCmdBaseReportClass: ChooseBaseReportClass(); return true;
    case kCmdInspector: ShowInspector(); return true;
    case kCmdSaveAsComponent: SaveSelectionAsComponent(); return true;
    case kCmdShowDesigner: Procedures()->ShowMethodEditor(false); return true;
    case kCmdAddMethod: case kCmdNewEventHandler: {
      Procedures();
      if (IProcedureManager* commands = source_->Commands())
        id == kCmdAddMethod ? commands->AddMethod() : commands->NewEventHandler();
      return true;
    }
    case kCmdEditInPlace:
      if (view_.InPlaceObject()) view_.EndInPlaceEdit();
      else view_.BeginInPlaceEdit();
      return true;
    case kCmdGroupsAndAggregates:
      if (RunReportDesignDialog(kGroupsAndAggregatesDialog, DialogContext())) {
        SetModified(true);
        view_.Refresh();
      }
      return true;
    case kCmdLabelTypes:
      if (RunReportDesignDialog(kLabelTypesDialog, DialogContext())) {
        // The label's layout changed under the selection.
        view_.ClearSelection();
        SetModified(true);
        view_.Refresh();
      }
      return true;
    case kCmdClear: view_.DeleteSelection(); return true;
    case kCmdCopy: view_.CopySelection(); return true;
    case kCmdCut:
      view_.CopySelection();
      view_.DeleteSelection();
      return true;
    case kCmdPaste: view_.Paste(); return true;
    default:
      if (id >= 2580 && id <= 2588 && id != 2584) {
        view_.Align(id);
        return true;
      }
      if (id >= 2590 && id <= 2593) {
        view_.SameSize(id);
        return true;
      }
      for (const UnbuiltReportCommand& c : kUnbuiltReportCommands)
        if (c.id == id) RaiseErrorArg(198, c.name);
      return false;
  }
}

std::u16string CReportDesigner::StatusText(UINT pane) {
  ISupports* single = view_.SingleSelection();
  if (pane == kStatusName) {
    if (!single) return u"report";
    CVar cell;
    cell.MakeEmpty();
    std::u16string name = GetMemberByName(single, u"name", cell) && cell.Is(kFlagCharacter)
                              ? std::u16string(cell.View())
                              : std::u16string(u"report");
    cell.Release();
    return name;
  }
  if (pane == kStatusPlace) {
    if (!single || !QueryAs<CPellanPanelObject>(single, kIidControl)) return {};
    CReport* report = NativeReport();
    const int metric = report ? report->Horizontal().Metric() : 1;
    const bool whole = metric == 1 || metric == 2 || metric == 6;
    return FillFormat(std::u16string(ResourceString(kPlaceFormat)),
                      {DigitsOf(MemberNumber(single, u"top"), !whole), DigitsOf(MemberNumber(single, u"left"), !whole),
                       DigitsOf(MemberNumber(single, u"height"), !whole),
                       DigitsOf(MemberNumber(single, u"width"), !whole)});
  }
  if (pane == kStatusPage) {
    const std::string page = std::to_string(view_.PageNumber());
    return FillFormat(std::u16string(ResourceString(kPageFormat)), {std::u16string(page.begin(), page.end())});
  }
  return {};
}

void CReportDesigner::OnActivationChange(bool active, CWnd*) {
  if (active) WantFormatBar(this, true);
  // Designer lines typed in the method editor become the design once the
  // activation is over.
  if (active && source_ && source_->regionTouched) PostMessage(kWmHandBackSource);
}

bool CReportDesigner::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (view_.ForwardFormatCommand(id, code, call)) return true;
  if (code == kUpdateCommandCode && call.update) {
    if (id == kStatusPlace || id == kStatusName || id == kStatusPage) {
      call.update->Enable(true);
      call.update->SetText(StatusText(id));
      return true;
    }
    bool handled = false;
    const bool enabled = CommandEnabled(id, &handled);
    if (handled) {
      call.update->Enable(enabled);
      return true;
    }
  } else if (code == 0) {
    bool handled = false;
    const bool enabled = CommandEnabled(id, &handled);
    if (call.probe && handled) return true;
    if (!call.probe && handled) {
      if (enabled) RunCommand(id);
      return true;
    }
  }
  return CSystemMDIChildWnd::OnCmdMsg(id, code, call);
}

}  // namespace vorn
