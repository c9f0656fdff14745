/*
 * Shows a child window with an input pane, a results pane and a draggable bar between them. The
 * frame takes its place from the settings; the view then makes the panes, holds the current work
 * areas and, for a plain results edit, puts itself between the screen output and its devices.
 * Enter travels from the input pane's procedure to RunInputLine and on to the replaceable runner.
 * While a program runs the input pane can be hidden and the frame shrunk, which must be undone
 * before closing stores the place. One file-wide handle tells whether the window exists.
 */
#include "app/command_window.h"

#include "app/frame_window.h"

#include <algorithm>
#include <unordered_map>

#include "app/font_settings.h"
#include "app/frame_wiring.h"
#include "app/show_state.h"
#include "app/the_app.h"
#include "data/workarea/data_sessions.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/doc_template.h"
#include "host/framework/frame_wnd.h"
#include "host/os/mdi.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/units.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Null while there is no command window. The view sets it at the end of its first update and
// clears it when it is destroyed, so a line that closes its own window can be noticed by comparing
// with it.
HWND commandWindowFrame = nullptr;

constexpr const char16_t* kSection = u"CommandWindow";
constexpr UINT kCommandWindowTemplate = 1102;
constexpr unsigned kTextInputTitle = 31258, kTextResultsTitle = 31259;
constexpr int kInputPaneId = 1, kResultsPaneId = 2, kSeparatorId = 3;
constexpr DWORD kPaneStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                             ES_AUTOHSCROLL | ES_AUTOVSCROLL;

void RunThroughApplication(std::u16string_view line) {
  if (CTheApp* app = TheApp()) app->RunCommand(line);
}
// Does not become null: SetCommandLineRunner puts the default back when it is given null, so
// callers need no test.
CommandLineRunner commandLineRunner = RunThroughApplication;

// The input panes' edit procedures, kept while they are subclassed.
std::unordered_map<HWND, WNDPROC>& InputPaneProcedures() {
  static std::unordered_map<HWND, WNDPROC> procedures;
  return procedures;
}

LRESULT InputPaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before the message is looked at, because WM_NCDESTROY erases the entry and the old
  // procedure must still get that last message.
  const WNDPROC old = InputPaneProcedures()[hwnd];
  // Enter arrives as WM_KEYDOWN and again as WM_CHAR. The second is swallowed, or the edit would
  // add a line break of its own to the one RunInputLine makes.
  if (message == WM_CHAR && wParam == u'\r') return 0;  // the key itself runs the line
  // The window activated: what is typed here works on the window's own work areas again.
  if (message == kPaneActivationMessage) {
    auto* view = dynamic_cast<CDualPaneView*>(CWnd::FromHandlePermanent(GetParent(hwnd)));
    // A slot below 0 means the view holds no work areas. A wParam of 0, sent when the window loses
    // activation, changes nothing.
    if (wParam && view && view->workAreaSlot >= 0) data::SetActiveWorkAreaSlot(view->workAreaSlot);
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    if (auto* view = dynamic_cast<CDualPaneView*>(CWnd::FromHandlePermanent(GetParent(hwnd)))) view->RunInputLine();
    return 0;
  }
  if (message == WM_NCDESTROY) {
    // Window handles are reused, so an entry left behind could give a later window the wrong
    // procedure.
    InputPaneProcedures().erase(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  }
  return CallWindowProcW(old, hwnd, message, wParam, lParam);
}

// The font a ResultsPaneFont text ("face,size[,styles[,family]]") names,
// or null when the text is empty or not a font.
HFONT FontOfSetting(std::u16string_view text) {
  CFontInfo info;
  if (!ParseFontSetting(text, info) || info.face.empty()) return nullptr;
  LOGFONTW log{};
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  // Points become pixels, rounded by half a point unit before dividing: with 72 points to the
  // inch, 10 points at 96 dots give (960 + 36) / 72 = 13. The minus sign asks for the height of
  // the characters rather than of the whole cell.
  log.lfHeight = -(static_cast<LONG>(info.size) * (dpi > 0 ? dpi : 96) + kPointsPerInch / 2) / kPointsPerInch;
  log.lfWeight = info.flags & kFontBold ? 700 : 400;
  log.lfItalic = (info.flags & kFontItalic) != 0;
  log.lfUnderline = (info.flags & kFontUnderline) != 0;
  log.lfStrikeOut = (info.flags & kFontStrikeOut) != 0;
  if (info.family != u'0') log.lfPitchAndFamily = static_cast<BYTE>(info.family);
  // One place is kept free, and since the record started zeroed the cut name still ends in a zero.
  const size_t n = std::min(info.face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy_n(info.face.begin(), n, log.lfFaceName);
  return CreateFontIndirectW(&log);
}

void MoveTo(HWND window, const RECT& r) { MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, kTrue); }

}  // namespace

// The screen output, while the command window exists, also goes to its
// results pane; everything else is the devices' it was registered over.
struct CDualPaneView::PaneOutput final : IOutputDevices {
  PaneOutput(IOutputDevices& under, HWND pane) : under(under), pane(pane) {}
  void OutputText(std::u16string_view text, unsigned attributes) override {
    under.OutputText(text, attributes);
    std::u16string lines;
    for (char16_t c : text) {
      // An edit control breaks lines at a carriage return and line feed pair, so a lone line feed
      // gets its partner: "a\nb" is sent as "a\r\nb", and a text that already has the pair is not
      // changed.
      if (c == u'\n' && (lines.empty() || lines.back() != u'\r')) lines += u'\r';
      lines += c;
    }
    AppendToResultsPane(pane, lines);
  }
  void SetStatusText(std::u16string_view text) override { under.SetStatusText(text); }
  void ShowProgressLine(std::u16string_view text, bool passing) override { under.ShowProgressLine(text, passing); }
  void ClearProgressLine() override { under.ClearProgressLine(); }
  void EndLineForMessage(bool lineEndedByUser) override {
    // Apart from clearing the progress line, this is not passed on to the devices beneath; the
    // base version runs on this object instead.
    under.ClearProgressLine();
    IOutputDevices::EndLineForMessage(lineEndedByUser);
  }
  // The devices in use before this object was registered. They are held by reference and must
  // outlive it, as ReleaseOutput registers them again.
  IOutputDevices& under;
  HWND pane;
};

float PaneRatioOfPercent(int percent) {
  const float ratio = static_cast<float>(percent) / 100.0f;
  // 25 gives 0.25 and 100 gives 1; 0, a negative number or 150 is out of range and gives an even
  // split.
  return ratio > 0 && ratio <= 1 ? ratio : 0.5f;
}

// 0 has the input pane on top, 1 below, 2 on the left and 3 on the right; LayOut moves nothing for
// 4. Other stored values count as 0.
int PanePositionOf(int value) { return value >= 0 && value <= 4 ? value : 0; }

bool IsSideBySide(int position) { return position == 2 || position == 3; }

// The ratio is the share of the first pane, at the top or left, whichever pane that is; at
// positions 1 and 3 it is therefore the results pane's share. With a bar of 5, a height of 405 and
// a ratio of 0.25 at position 0, the input takes 0 to 100, the bar 100 to 105 and the results 105
// to 405.
PaneRects LayOutPanes(int position, float ratio, int width, int height) {
  const bool side = IsSideBySide(position);
  const int length = side ? width : height;
  const int first = static_cast<int>(static_cast<float>(std::max(length - kSeparatorSize, 0)) * ratio);
  const auto span = [&](int from, int to) {
    return side ? RECT{from, 0, to, height} : RECT{0, from, width, to};
  };
  const RECT one = span(0, first), bar = span(first, first + kSeparatorSize),
             two = span(first + kSeparatorSize, std::max(length, first + kSeparatorSize));
  // Even positions put the input pane first, odd ones the results pane.
  const bool inputFirst = position % 2 == 0;
  return {inputFirst ? one : two, bar, inputFirst ? two : one};
}

float DraggedRatio(float ratio, int size, int offset) {
  // Without a size there is nothing to divide by, so the ratio stays. Otherwise the edge is
  // clamped to the size: 0.25 of 400 dragged by 60 is 160, a ratio of 0.4, and a drag far outside
  // ends at 0 or 1.
  if (size <= 0) return ratio;
  const int first = std::clamp(static_cast<int>(static_cast<float>(size) * ratio) + offset, 0, size);
  return static_cast<float>(first) / static_cast<float>(size);
}

void PaintSeparator(HDC dc, const RECT& bar, bool sideBySide) {
  static constexpr COLORREF kLines[kSeparatorSize] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128),
                                                      RGB(192, 192, 192), RGB(0, 0, 0)};
  for (int k = 0; k < kSeparatorSize; ++k) {
    const RECT line = sideBySide ? RECT{bar.left + k, bar.top, bar.left + k + 1, bar.bottom}
                                 : RECT{bar.left, bar.top + k, bar.right, bar.top + k + 1};
    HBRUSH brush = CreateSolidBrush(kLines[k]);
    FillRect(dc, &line, brush);
    DeleteObject(brush);
  }
}

void AppendToResultsPane(HWND edit, std::u16string_view text, size_t limit) {
  // A limit of 0 asks the edit for its largest capacity. Without it the control could refuse text
  // before this routine's own limit is reached.
  if (SendMessageW(edit, EM_GETLIMITTEXT, 0, 0) < static_cast<LRESULT>(limit)) SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  // Of a text longer than the whole limit just the tail is kept.
  std::u16string added(text.substr(text.size() > limit ? text.size() - limit : 0));
  const size_t length = static_cast<size_t>(GetWindowTextLengthW(edit));
  if (length + added.size() > limit) {
    // The oldest lines make room: a tenth of the limit more than needed goes
    // at once, cut at a line's start, so that a long listing trims seldom.
    const size_t excess = std::min(length, length + added.size() - limit + limit / 10);
    // The cut falls at the start of the line after the one holding `excess`. With a limit of
    // 10000, 9900 characters present and 300 to add, `excess` is 200 + 1000 = 1200, so the first
    // line start after that is used.
    const LRESULT line = SendMessageW(edit, EM_LINEFROMCHAR, excess, 0);
    LRESULT cut = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line + 1), 0);
    // On the last line there is no next line and EM_LINEINDEX answers -1; then the whole content
    // goes.
    if (cut < 0 || static_cast<size_t>(cut) < excess) cut = static_cast<LRESULT>(length);
    SendMessageW(edit, EM_SETSEL, 0, cut);
    SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u""));
  }
  // The length is asked again because the trimming changed it. An empty selection at the end turns
  // the replacement into an append.
  const LRESULT end = GetWindowTextLengthW(edit);
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(added.c_str()));
}

HWND CommandWindowFrameHandle() { return commandWindowFrame; }
void SetCommandWindowFrameHandle(HWND frame) { commandWindowFrame = frame; }
namespace {
// Asked for, the window shows restored (its settings may have made it
// minimized) and the keyboard goes to its focus pane.
void FocusCommandWindowPane() {
  // Everything here rests on the stored handle, so it does nothing until a view has announced its
  // frame.
  if (!commandWindowFrame || !vorn::IsWindowVisible(commandWindowFrame)) return;
  if (IsIconic(commandWindowFrame))
    if (HWND client = vorn::GetParent(commandWindowFrame))
      SendMessageW(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(commandWindowFrame), 0);
  // A handle without a permanent object gives null, and the casts pass null along, so the one test
  // of `view` covers each step.
  auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(commandWindowFrame));
  auto* view = frame ? dynamic_cast<CDualPaneView*>(frame->GetActiveView()) : nullptr;
  if (view && view->FocusPane()) vorn::SetFocus(view->FocusPane());
}
}  // namespace

// There is at most one command window: an existing one is activated and focused. Otherwise the
// document template with the window's resource number makes it, and the view's first update sets
// the handle that the focusing needs. False means no application, no such template or a failed
// opening.
bool OpenCommandWindow() {
  if (commandWindowFrame) {
    if (HWND client = vorn::GetParent(commandWindowFrame))
      SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(commandWindowFrame), 0);
    FocusCommandWindowPane();
    return true;
  }
  CWinApp* app = CurrentWinApp();
  if (!app) return false;
  for (CommandTarget* target : app->documentTemplates) {
    auto* t = dynamic_cast<CDocTemplate*>(target);
    if (t && t->resourceId == kCommandWindowTemplate) {
      if (!t->OpenDocumentFile(nullptr)) return false;
      FocusCommandWindowPane();
      return true;
    }
  }
  return false;
}

void SetCommandLineRunner(CommandLineRunner runner) { commandLineRunner = runner ? runner : RunThroughApplication; }
void RunCommandWindowLine(std::u16string_view line) { commandLineRunner(line); }

namespace {
// Null selects the plain edit control that OnInitialUpdate subclasses.
InputPaneMaker inputPaneMaker = nullptr;
}  // namespace
void SetInputPaneMaker(InputPaneMaker maker) { inputPaneMaker = maker; }

RECT PlaceInWorkArea(const RECT& stored, const RECT& area) {
  if (stored.right <= stored.left || stored.bottom <= stored.top) {
    // Below the middle of the area, three quarters wide.
    const int middle = (area.bottom - area.top) / 2 + 1;
    // In an area of 640 by 480 from the origin, an empty stored rectangle gives left 0, top 241,
    // right 480 and bottom 480.
    return {area.left, area.top + middle, area.left + (area.right - area.left) * 3 / 4, area.bottom};
  }
  // Moved, at its size, until it lies within the area (or starts at its corner when larger).
  const int width = stored.right - stored.left, height = stored.bottom - stored.top;
  // The minimum comes first and the maximum last, so the left edge wins when the window is wider
  // than the area. A stored left of 600 with a width of 200 in an area 640 wide becomes 440.
  const int left = std::max<int>(area.left, std::min<int>(stored.left, area.right - width));
  const int top = std::max<int>(area.top, std::min<int>(stored.top, area.bottom - height));
  return {left, top, left + width, top + height};
}

// With nothing stored the window is not marked open, starts minimized and gives the upper input
// pane a quarter of the height.
CommandWindowSettings ReadCommandWindowSettings() {
  CommandWindowSettings s;
  s.ratio = PaneRatioOfPercent(ReadSettingInt(kSection, u"PaneRatio", 25));
  s.position = PanePositionOf(ReadSettingInt(kSection, u"PanePosition", 0));
  s.open = ReadSettingInt(kSection, u"Open", 0) != 0;
  s.maximized = ReadSettingInt(kSection, u"Maximized", 0) != 0;
  s.minimized = ReadSettingInt(kSection, u"Minimized", 1) != 0;
  const SettingRect r = ReadSettingRect(kSection, u"Position");
  s.place = {r.left, r.top, r.right, r.bottom};
  return s;
}

// ---- the separator

const MessageMapEntry CSeparatorBarWnd::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CSeparatorBarWnd::OnPaint),
    VORN_MESSAGE(WM_LBUTTONDOWN, CSeparatorBarWnd::OnButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CSeparatorBarWnd::OnButtonUp),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CSeparatorBarWnd::OnDoubleClick),
};
const MessageMap CSeparatorBarWnd::messageMap{"CSeparatorBarWnd", &CWnd::messageMap, CSeparatorBarWnd::messageEntries};

LRESULT CSeparatorBarWnd::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  RECT bar;
  GetClientRect(&bar);
  PaintSeparator(dc, bar, IsSideBySide(orientation));
  return 0;
}

LRESULT CSeparatorBarWnd::OnButtonDown(WPARAM, LPARAM) {
  // The capture brings the button's release here even when the mouse has left the narrow bar. The
  // panes stop redrawing until then, and the split itself moves at the release and not during the
  // drag.
  SetCapture(hwnd);
  dragging_ = true;
  for (HWND pane : {view_->inputPane, view_->resultsPane}) SendMessageW(pane, WM_SETREDRAW, 0, 0);
  return 0;
}

LRESULT CSeparatorBarWnd::OnButtonUp(WPARAM, LPARAM lParam) {
  // A double-click sends a release for its second press without a WM_LBUTTONDOWN before it; this
  // test ignores that release.
  if (!dragging_) return 0;
  dragging_ = false;
  ReleaseCapture();
  for (HWND pane : {view_->inputPane, view_->resultsPane}) {
    SendMessageW(pane, WM_SETREDRAW, 1, 0);
    vorn::InvalidateRect(pane, nullptr, kTrue);
  }
  // The point in the bar's own coordinates: its offset along the split.
  const int offset = IsSideBySide(orientation) ? static_cast<short>(LOWORD(lParam)) : static_cast<short>(HIWORD(lParam));
  // The offset was read as a signed 16-bit number because the captured mouse can be left of or
  // above the bar: -30 arrives as 65506. A click without movement leaves the ratio alone.
  if (offset != 0) view_->SeparatorDragged(offset, false);
  return 0;
}

LRESULT CSeparatorBarWnd::OnDoubleClick(WPARAM, LPARAM) {
  view_->SeparatorDragged(0, true);
  return 0;
}

// ---- the document and the view

VORN_IMPLEMENT_DYNCREATE(CDualPaneDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CDualPaneView, CView)

const MessageMapEntry CDualPaneView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CDualPaneView::OnSize),
    VORN_MESSAGE(WM_SETFOCUS, CDualPaneView::OnFocus),
    VORN_MESSAGE(WM_DESTROY, CDualPaneView::OnViewDestroy),
};
const MessageMap CDualPaneView::messageMap{"CDualPaneView", &CView::messageMap, CDualPaneView::messageEntries};

CDualPaneView::CDualPaneView() = default;

CDualPaneView::~CDualPaneView() { ReleaseOutput(); }

// The screen output goes back to the devices it was taken from.
void CDualPaneView::ReleaseOutput() {
  // The devices are put back just while this view's object is the registered one, so that others
  // registered since are not replaced. A second call finds `output_` empty and does nothing, which
  // lets both WM_DESTROY and the destructor call it.
  if (output_ && &GetOutputDevices() == output_.get()) RegisterOutputDevices(&output_->under);
  output_.reset();
}

LRESULT CDualPaneView::OnViewDestroy(WPARAM wParam, LPARAM lParam) {
  // The output is detached first, so that nothing more is appended to a pane that is about to go.
  ReleaseOutput();
  if (workAreaSlot >= 0) data::ReleaseWorkAreaSet(workAreaSlot, false);
  // Marks the hold as given back, so it cannot be released twice and the input pane no longer
  // switches to it.
  workAreaSlot = -1;
  // The pane must let go of the font before it is deleted.
  if (resultsPane && IsWindow(resultsPane)) SendMessageW(resultsPane, WM_SETFONT, 0, 0);
  if (resultsFont) DeleteObject(resultsFont);
  resultsFont = nullptr;
  // Compared first, so that a view in another frame does not clear the handle.
  if (commandWindowFrame == vorn::GetParent(hwnd)) commandWindowFrame = nullptr;
  return CView::OnDestroy(wParam, lParam);
}

void CDualPaneView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  // The update may come again for the same view; panes, work-area hold and output exist once.
  if (inputPane) return;
  const CommandWindowSettings settings = ReadCommandWindowSettings();
  ratio = settings.ratio;
  position = settings.position;
  const std::u16string inputTitle(ResourceString(kTextInputTitle)), resultsTitle(ResourceString(kTextResultsTitle));
  if (inputPaneMaker != nullptr) inputPane = inputPaneMaker(this, kInputPaneId);
  // True when no maker is set or it answered null. The plain edit made then needs its own Enter
  // handling, which is why it alone is subclassed below.
  const bool standIn = inputPane == nullptr;
  if (standIn)
    inputPane = CreateWindowExW(0, u"Edit", inputTitle.c_str(), kPaneStyle | WS_VISIBLE, 0, 0, 10, 10, hwnd,
                                reinterpret_cast<HMENU>(static_cast<uintptr_t>(kInputPaneId)), nullptr, nullptr);
  if (TheFrameWiring().createResultsPane)
    if (CWnd* pane = TheFrameWiring().createResultsPane(this, resultsTitle)) resultsPane = pane->hwnd;
  // Decides for the rest of the view's life whether the results are reached through the frame
  // wiring's functions or by edit messages.
  resultsIsOutputWindow_ = resultsPane != nullptr;
  if (!resultsIsOutputWindow_) {
    resultsPane = CreateWindowExW(0, u"Edit", resultsTitle.c_str(), kPaneStyle | WS_VISIBLE | ES_READONLY, 0, 0, 10,
                                  10, hwnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kResultsPaneId)), nullptr,
                                  nullptr);
    SetWindowTextW(resultsPane, u"");
    SendMessageW(resultsPane, EM_SETLIMITTEXT, 0, 0);
  }
  // The edits start with no text; their titles name them.
  if (standIn) SetWindowTextW(inputPane, u"");
  if ((resultsFont = FontOfSetting(ReadSettingString(kSection, u"ResultsPaneFont", u"", 81))))
    SendMessageW(resultsPane, WM_SETFONT, reinterpret_cast<WPARAM>(resultsFont), 0);
  if (standIn) {
    // The old procedure is stored before the new one goes in, because InputPaneProc looks it up
    // for the very next message.
    InputPaneProcedures()[inputPane] = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(inputPane, GWLP_WNDPROC));
    SetWindowLongPtrW(inputPane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InputPaneProc));
  }
  // The work areas current when the window opens are its own: kept in use
  // while it lives and current again whenever it is activated.
  workAreaSlot = data::CurrentSessionSlot();
  data::SetActiveWorkAreaSlot(workAreaSlot);
  data::AddRefWorkAreaSet(workAreaSlot);
  // The output window shows the screen's output itself; the edit is given a copy.
  if (!resultsIsOutputWindow_) {
    // The constructor takes the devices registered at this moment as the ones beneath, so it has
    // to run before the registration replaces them.
    output_ = std::make_unique<PaneOutput>(GetOutputDevices(), resultsPane);
    RegisterOutputDevices(output_.get());
  }
  // LayOut returns at once without a separator, so the bar is made before the first layout.
  MakeSeparator();
  if (CWnd* frame = GetParentFrame(); frame && frame->IsFrameWnd()) SetCommandWindowFrameHandle(frame->hwnd);
  LayOut();
}

void CDualPaneView::ClearResults() {
  if (!resultsPane) return;
  if (!resultsIsOutputWindow_) SetWindowTextW(resultsPane, u"");
  else if (TheFrameWiring().clearResultsPane) TheFrameWiring().clearResultsPane(CWnd::FromHandlePermanent(resultsPane));
}

bool CDualPaneView::ResultsSelection(bool drop) {
  if (!resultsPane) return false;
  if (resultsIsOutputWindow_)
    return TheFrameWiring().resultsPaneSelection &&
           TheFrameWiring().resultsPaneSelection(CWnd::FromHandlePermanent(resultsPane), drop);
  DWORD from = 0, to = 0;
  SendMessageW(resultsPane, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  if (from == to) return false;
  // Dropping collapses the selection to its end; the answer still tells that there was one.
  if (drop) SendMessageW(resultsPane, EM_SETSEL, to, to);
  return true;
}

namespace {
std::u16string EditText(HWND edit) {
  // One more place than the length, for the zero that GetWindowTextW writes; the text is then cut
  // to the count really copied.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(edit, reinterpret_cast<LPWSTR>(text.data()), static_cast<int>(text.size()))));
  return text;
}
}  // namespace

std::vector<std::u16string> CDualPaneView::ResultsLines() {
  if (!resultsPane) return {};
  if (!resultsIsOutputWindow_) return EditTextLines(EditText(resultsPane));
  return TheFrameWiring().resultsPaneLines ? TheFrameWiring().resultsPaneLines(CWnd::FromHandlePermanent(resultsPane))
                                           : std::vector<std::u16string>{};
}

bool CDualPaneView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  // The view's own handlers come first. A command they do not take goes to the pane that has the
  // focus, itself or through a child window, and to no other pane.
  if (CView::OnCmdMsg(id, code, call)) return true;
  HWND focus = vorn::GetFocus();
  for (HWND pane : {inputPane, resultsPane}) {
    if (!pane || (focus != pane && !vorn::IsChild(pane, focus))) continue;
    CWnd* target = CWnd::FromHandlePermanent(pane);
    return target && target->OnCmdMsg(id, code, call);
  }
  return false;
}

void CDualPaneView::MakeSeparator() {
  separator = std::make_unique<CSeparatorBarWnd>(this, position);
  separator->CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 1, 1}, this, kSeparatorId);
}

void CDualPaneView::SetPanePosition(int newPosition) {
  newPosition = PanePositionOf(newPosition);
  // The bar gets its orientation when it is made, so a change between stacked and side by side
  // needs a new one: 0 to 1 keeps the bar, 0 to 2 replaces it.
  const bool turns = IsSideBySide(newPosition) != IsSideBySide(position);
  position = newPosition;
  if (turns && separator) {
    separator->DestroyWindow();
    MakeSeparator();
  }
  LayOut();
}

void CDualPaneView::LayOut() {
  if (!inputPane || !separator) return;
  RECT client;
  GetClientRect(&client);
  // With the input pane hidden the results pane fills the client area; the ratio is kept for when
  // the input returns.
  if (inputHidden) {
    MoveTo(resultsPane, client);
    return;
  }
  if (position == 4) return;
  const PaneRects panes = LayOutPanes(position, ratio, client.right, client.bottom);
  MoveTo(inputPane, panes.input);
  MoveTo(separator->hwnd, panes.separator);
  MoveTo(resultsPane, panes.results);
}

void CDualPaneView::SeparatorDragged(int offset, bool halve) {
  RECT client;
  GetClientRect(&client);
  // A client rectangle starts at 0, so its right and bottom are the width and height along the
  // split.
  ratio = halve ? 0.5f : DraggedRatio(ratio, IsSideBySide(position) ? client.right : client.bottom, offset);
  LayOut();
}

void CDualPaneView::RunInputLine() {
  // -1 means the line that holds the caret, so Enter on an older line runs that line again.
  const LRESULT line = SendMessageW(inputPane, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0);
  // EM_LINELENGTH takes a character index and not a line number, hence the EM_LINEINDEX inside it.
  const LRESULT length = SendMessageW(inputPane, EM_LINELENGTH, static_cast<WPARAM>(SendMessageW(inputPane, EM_LINEINDEX, static_cast<WPARAM>(line), 0)), 0);
  std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 1)), u'\0');
  // EM_GETLINE reads the buffer's size from its first character, and the copied text has no
  // closing zero. The buffer has at least one place, so this write is valid for an empty line too;
  // the resize afterwards cuts it to what was copied.
  text[0] = static_cast<char16_t>(text.size());
  const LRESULT got = SendMessageW(inputPane, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(std::min(got, length), 0)));
  // The caret goes to a new line after the last one, ready for the next.
  const LRESULT end = GetWindowTextLengthW(inputPane);
  SendMessageW(inputPane, EM_SETSEL, static_cast<WPARAM>(end), end);
  // A line break is added when the line run was the last one. After running an older line the
  // caret just moves to the end.
  if (line + 1 >= SendMessageW(inputPane, EM_GETLINECOUNT, 0, 0))
    SendMessageW(inputPane, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"\r\n"));
  if (text.find_first_not_of(u' ') == std::u16string::npos) return;
  HWND frame = vorn::GetParent(hwnd);
  // Taken before the line runs, because the command may close the window and destroy this view;
  // after the call no member is touched until the frame is known to be still there.
  const bool visible = vorn::IsWindowVisible(hwnd);
  commandLineRunner(text);
  // A line that closed the window leaves nothing to restore.
  if (frame != commandWindowFrame || !IsWindow(frame)) return;
  if (visible && TheShell().state == 5) EndRunningState(false);
}

void CDualPaneView::BeginRunningState(std::u16string_view title) {
  CWnd* frame = GetParentFrame();
  // A second begin does nothing, so the title and the focus change once until EndRunningState
  // resets the flag.
  if (runningTitle || !frame) return;
  HideInputPane();
  frame->SetWindowText(std::u16string(title));
  runningTitle = true;
  // The input pane is hidden by now and could not keep the keyboard.
  vorn::SetFocus(resultsPane);
}

void CDualPaneView::EndRunningState(bool activate) {
  CWnd* frame = GetParentFrame();
  // Does nothing unless a begin took effect, so several callers may end the same state.
  if (!runningTitle || !frame) return;
  ShowInputPane();
  frame->SetWindowText(std::u16string(ResourceString(kTextInputTitle)));
  runningTitle = false;
  if (!activate) return;
  if (HWND client = vorn::GetParent(frame->hwnd))
    SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(frame->hwnd), 0);
  vorn::SetFocus(inputPane);
}

void EndCommandWindowRunningState(HWND frame, bool activate) {
  auto* wnd = dynamic_cast<CDualPaneWnd*>(CWnd::FromHandlePermanent(frame));
  // A handle that is not a command window's frame gives null through the casts and is ignored.
  if (auto* view = wnd ? dynamic_cast<CDualPaneView*>(wnd->GetActiveView()) : nullptr) view->EndRunningState(activate);
}

void CDualPaneView::HideInputPane() {
  auto* frame = dynamic_cast<CDualPaneWnd*>(GetParentFrame());
  if (inputHidden || !frame || !inputPane) return;
  // State and place are noted before anything moves, as ShowInputPane puts both back. The test
  // above keeps a repeated call from noting the already shrunken place.
  minimizedWhenHidden = IsIconic(frame->hwnd);
  placeWhenHidden = frame->normalPlace;
  RECT pane;
  ::vorn::GetWindowRect(inputPane, &pane);
  const int h = pane.bottom - pane.top, w = pane.right - pane.left;
  ::vorn::ShowWindow(inputPane, SW_HIDE);
  separator->ShowWindow(SW_HIDE);
  inputHidden = true;
  // A maximized frame keeps its size; there the results pane simply grows over the freed room.
  if (!IsZoomed(frame->hwnd)) {
    // The frame gives up the input pane's room.
    RECT r = frame->normalPlace;
    // The edge on the input pane's side moves in so that the results stay where they were on the
    // screen: at position 0 with a pane 100 high the top goes down by 105, the pane and the bar.
    switch (position) {
      case 0: r.top += h + 5, r.right -= 1, r.bottom -= 1; break;
      case 1: r.right -= 1, r.bottom -= h + 1; break;
      case 2: r.left += w + 5, r.right -= 1, r.bottom -= 6; break;
      case 3: r.right -= w + 1, r.bottom -= 6; break;
      default: break;
    }
    // A minimized frame must not be moved now, so just the place it will be restored to is
    // changed.
    if (IsIconic(frame->hwnd)) frame->normalPlace = r;
    else ::vorn::SetWindowPos(frame->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  LayOut();
}

void CDualPaneView::ShowInputPane() {
  auto* frame = dynamic_cast<CDualPaneWnd*>(GetParentFrame());
  if (!inputHidden || !frame) return;
  // Minimizing again comes before the place is put back, so that the test below sees the final
  // state and changes the stored place instead of the icon's.
  if (minimizedWhenHidden && !IsIconic(frame->hwnd)) ::vorn::ShowWindow(frame->hwnd, SW_MINIMIZE);
  ::vorn::ShowWindow(inputPane, SW_SHOW);
  separator->ShowWindow(SW_SHOW);
  inputHidden = false;
  const RECT& r = placeWhenHidden;
  // The frame returns to its place from before the hiding, also when it was moved or sized in
  // between.
  if (IsIconic(frame->hwnd) || IsZoomed(frame->hwnd)) frame->normalPlace = r;
  else ::vorn::SetWindowPos(frame->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOut();
  for (HWND pane : {inputPane, resultsPane}) SendMessageW(pane, WM_SYSCOMMAND, SC_RESTORE, 0);
}

LRESULT CDualPaneView::OnSize(WPARAM type, LPARAM) {
  // A minimized window has no client area worth dividing.
  if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) LayOut();
  return 0;
}

LRESULT CDualPaneView::OnFocus(WPARAM, LPARAM) {
  // The view shows nothing of its own to type in, so it hands the keyboard on.
  if (HWND pane = FocusPane()) vorn::SetFocus(pane);
  return 0;
}

// ---- the frame

VORN_IMPLEMENT_DYNCREATE(CDualPaneWnd, CSystemMDIChildWnd)

const MessageMapEntry CDualPaneWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CDualPaneWnd::OnCloseFrame),
    VORN_MESSAGE(WM_WINDOWPOSCHANGED, CDualPaneWnd::OnPlaceChanged),
    VORN_MESSAGE(WM_MDIACTIVATE, CDualPaneWnd::OnActivateChild),
};
const MessageMap CDualPaneWnd::messageMap{"CDualPaneWnd", &CSystemMDIChildWnd::messageMap, CDualPaneWnd::messageEntries};

bool CDualPaneWnd::PreCreateWindow(CREATESTRUCTW& create) {
  const CommandWindowSettings s = ReadCommandWindowSettings();
  RECT client{0, 0, 640, 480};
  if (CWinApp* app = CurrentWinApp(); app && app->mainWindow) app->mainWindow->GetClientRect(&client);
  const RECT place = PlaceInWorkArea(s.place, client);
  create.x = place.left;
  create.y = place.top;
  create.cx = place.right - place.left;
  create.cy = place.bottom - place.top;
  // Created hidden, so that the window does not appear before its panes exist.
  create.style = (create.style | WS_CLIPCHILDREN) & ~static_cast<DWORD>(WS_VISIBLE);
  // When both are stored, maximized wins.
  if (s.maximized) create.style |= WS_MAXIMIZE;
  else if (s.minimized) create.style |= WS_MINIMIZE;
  // Static because `create` keeps just the pointer, which must stay valid after this function
  // returns.
  static const std::u16string title(ResourceString(kTextInputTitle));
  create.lpszName = title.c_str();
  return CSystemMDIChildWnd::PreCreateWindow(create);
}

LRESULT CDualPaneWnd::OnPlaceChanged(WPARAM, LPARAM) {
  // The last normal place survives minimizing and maximizing because it is recorded in neither
  // state.
  if (!IsIconic(hwnd) && !IsZoomed(hwnd)) {
    GetWindowRect(&normalPlace);
    POINT corners[2] = {{normalPlace.left, normalPlace.top}, {normalPlace.right, normalPlace.bottom}};
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's;
    // without the conversion a stored place would shift by the parent's own position.
    if (HWND parent = vorn::GetParent(hwnd))
      for (POINT& p : corners) ScreenToClient(parent, &p);
    normalPlace = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  // The default handling of this message is what sends WM_SIZE and WM_MOVE, so it must still run.
  return Default();
}

LRESULT CDualPaneWnd::OnActivateChild(WPARAM wParam, LPARAM lParam) {
  CMDIChildWnd::OnMDIActivate(wParam, lParam);
  // Both the window losing activation and the one gaining it get this message; lParam names the
  // one gaining it.
  const bool active = reinterpret_cast<HWND>(lParam) == hwnd;
  auto* view = dynamic_cast<CDualPaneView*>(GetActiveView());
  if (!view || !view->FocusPane()) return 0;
  SendMessageW(view->FocusPane(), kPaneActivationMessage, active ? 1 : 0, 0);
  if (active && vorn::IsWindowVisible(hwnd)) {
    ShowWindow(SW_SHOW);
    CWinApp* app = CurrentWinApp();
    // The focus moves just while the main window is the active one, so it is not pulled away from
    // another window.
    if (app && app->mainWindow && GetActiveWindow() == app->mainWindow->hwnd) vorn::SetFocus(view->FocusPane());
  }
  return 0;
}

IPrintingPane* CDualPaneWnd::PrintingPane() {
  auto* view = dynamic_cast<CDualPaneView*>(GetActiveView());
  return view && view->inputPane ? dynamic_cast<IPrintingPane*>(CWnd::FromHandlePermanent(view->inputPane)) : nullptr;
}

bool CDualPaneWnd::PrintWindow(CTZWPrintInfo& info, bool dialogFlag) {
  if (IPrintingPane* pane = PrintingPane()) return pane->PrintWindow(this, info, dialogFlag);
  return CSystemMDIChildWnd::PrintWindow(info, dialogFlag);
}

void CDualPaneWnd::PrepareDC(HDC dc, CTZWPrintInfo& info) {
  if (IPrintingPane* pane = PrintingPane()) return pane->PrepareDC(dc, info);
  CSystemMDIChildWnd::PrepareDC(dc, info);
}

void CDualPaneWnd::PrintPage(HDC dc, CTZWPrintInfo& info) {
  if (IPrintingPane* pane = PrintingPane()) return pane->PrintPage(dc, info);
  // Relies on BeginPrinting having laid out the lines; EndPrinting releases them.
  pages_.PrintPage(dc, info.currentPage);
}

void CDualPaneWnd::EndPrinting(HDC dc, CTZWPrintInfo& info) {
  if (IPrintingPane* pane = PrintingPane()) return pane->EndPrinting(dc, info);
  pages_.Release();
}

void CDualPaneWnd::BeginPrinting(HDC dc, CTZWPrintInfo& info) {
  if (IPrintingPane* pane = PrintingPane()) return pane->BeginPrinting(dc, info);
  std::vector<std::u16string> lines;
  if (auto* view = dynamic_cast<CDualPaneView*>(GetActiveView())) {
    if (view->inputPane) lines = EditTextLines(EditText(view->inputPane));
    std::vector<std::u16string> results = view->ResultsLines();
    if (!results.empty()) {
      // An empty line parts input from results, and is added just when both have lines.
      if (!lines.empty()) lines.emplace_back();
      lines.insert(lines.end(), results.begin(), results.end());
    }
  }
  // The number of pages is known after the layout on the printer's device context, and it bounds
  // the pages printed.
  info.SetMaxPage(pages_.LayOut(dc, std::move(lines)));
}

LRESULT CDualPaneWnd::OnCloseFrame(WPARAM wParam, LPARAM lParam) {
  // Open at the next start only when it was open as the environment ended,
  // not after the user closed it.
  WriteSettingInt(kSection, u"Open", EnvironmentEnding() ? 1 : 0);
  // Both states are written before ShowInputPane, which may minimize the frame again.
  WriteSettingInt(kSection, u"Maximized", IsZoomed(hwnd) ? 1 : 0);
  WriteSettingInt(kSection, u"Minimized", IsIconic(hwnd) ? 1 : 0);
  auto* view = dynamic_cast<CDualPaneView*>(GetActiveView());
  if (view && TheShell().state == 5) {
    // Brings back the full place if the input pane is hidden; otherwise the shrunken one would be
    // stored and the window would be smaller at the next start.
    view->ShowInputPane();
    // The last normal place, also of a minimized or maximized frame.
    const RECT& r = normalPlace;
    WriteSettingRect(kSection, u"Position", SettingRect{r.left, r.top, r.right, r.bottom});
    // Stored as a whole percentage with the rest cut off, so 0.256 becomes 25 and is read back as
    // 0.25.
    WriteSettingInt(kSection, u"PaneRatio", static_cast<int32_t>(view->ratio * 100));
    WriteSettingInt(kSection, u"PanePosition", view->position);
  }
  // Closing comes last, after the view and the frame's place have been read.
  return CFrameWnd::OnClose(wParam, lParam);
}

}  // namespace vorn
