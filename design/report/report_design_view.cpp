// The report design view: the page rendered once into a canvas, the
// selection and its handles drawn over the copy, and the gestures that
// become property writes (moving, sizing, the rubber band, the keys, the
// alignment commands, placing and deleting).

#include <algorithm>
#include <cmath>

#include "controls/simple/text.h"
#include "design/designer/palette_drop.h"
#include "design/designer/place_item.h"
#include "design/designer/stream_files.h"
#include "design/experts/report_parts.h"
#include "design/experts/report_tool.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "design/report/report_designer.h"
#include "design/report/report_layout_rules.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "platform/char_services.h"
#include "forms/core/component_names.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/field_controls.h"
#include "forms/core/metrics.h"
#include "forms/core/control_base.h"
#include "forms/core/control_names.h"
#include "forms/services/control_registry.h"
#include "app/file_actions.h"
#include "data/objects/data_module.h"
#include "data/objects/field_object.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "host/os/clock.h"
#include "host/os/drag_drop.h"
#include "platform/file_kinds.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_engine.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The difference of two tick counts is compared with this, so the unit is milliseconds. A press at
// tick 1000 ignores a mouse move at 1200 (200 is below 201) and starts the move at 1201.
constexpr DWORD kMoveDelayTicks = 201;  // a move waits this long after the press
// The full width of a handle. HandleRect takes half of it to each side, so a handle at (100, 50)
// covers 97 to 103 across and 47 to 53 down.
constexpr int kHandlePixels = 6;
constexpr int kRulerStrip = 20;
constexpr int kClickSlop = 2;  // pixels a click may wander  // pixels the rulers take along the top and left
constexpr int kLineStep = 10, kPageStep = 50;  // scrolling, pixels
constexpr unsigned kCannotDeleteMessage = 31362, kGroupCaption = 34481, kDropKindMessage = 34480;
constexpr unsigned kDropUnreadable = 268;
constexpr FileKind kDroppedTableKind = 30, kDroppedCantrixKind = 31, kDroppedDataModuleKind = 38;
constexpr UINT kMaxDroppedName = 260;
constexpr COLORREF kNavy = RGB(0, 0, 128), kFrameGrey = RGB(192, 192, 192), kWhite = RGB(255, 255, 255);

// ---- members by name ----

double DesignedNumber(ISupports* object, std::u16string_view name, bool* found = nullptr) {
  // A null object, a missing member and a member that holds no number all read as 0. The found
  // flag tells the first two from the last: it is true for a member that exists but holds, say,
  // text. SetProperty relies on it to skip members an object does not have.
  CVar cell;
  cell.MakeEmpty();
  const bool has = object && GetMemberByName(object, name, cell);
  const double value = has && cell.Is(kFlagNumeric) ? cell.ToDouble() : 0;
  if (found) *found = has;
  cell.Release();
  return value;
}

// True needs a cell of logical type that is not zero. A numeric 1 reads as false, and so does a
// missing member or a null object.
bool DesignedLogical(ISupports* object, std::u16string_view name) {
  CVar cell;
  cell.MakeEmpty();
  const bool on = object && GetMemberByName(object, name, cell) && cell.type == kTypeLogical && cell.Int() != 0;
  cell.Release();
  return on;
}

void WriteDesignedText(ISupports* object, std::u16string_view name, std::u16string_view value) {
  CVar cell;
  cell.MakeEmpty();
  cell.SetString(value);
  SetMemberByName(object, name, cell);
  cell.Release();
}

void WriteDesignedNumber(ISupports* object, std::u16string_view name, double value) {
  // Whole values are stored as integers and the rest as doubles, so 100.0 goes in as 100 and 2.5
  // stays 2.5. The bound of 2e9 keeps the cast inside the 32-bit range; a larger whole number is
  // written as a double.
  CVar cell;
  cell.MakeEmpty();
  if (value == std::trunc(value) && std::fabs(value) < 2e9) cell.SetInt(static_cast<int32_t>(value));
  else cell.SetDouble(value);
  SetMemberByName(object, name, cell);
  cell.Release();
}

// Null for a null object and for one that does not answer the control interface, such as a band or
// a page template, so callers use it as a test too. The callers here do not release the pointer
// they get.
CPellanPanelObject* DesignedControl(ISupports* object) {
  return object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
}

bool Answers(ISupports* object, int id) { return object && object->QueryInterface(id) != nullptr; }

// The name itself when the holder has no member and no element of it, else
// the name with the first number that is free.
std::u16string FreeElementName(ISupports* holder, std::u16string_view base) {
  // A name is free when neither a member nor a contained control bears it, so both are asked. A
  // holder that is no container is judged by its members alone.
  auto taken = [holder](std::u16string_view name) {
    CVar cell;
    cell.MakeEmpty();
    const bool member = GetMemberByName(holder, name, cell);
    cell.Release();
    auto* container = QueryAs<IControlContainer>(holder, kIidControlContainer);
    return member || (container && container->HasControlNamed(name));
  };
  if (!taken(base)) return std::u16string(base);
  // With "Text" taken the tries are "Text1", "Text2" and so on. The count starts at 1 for each
  // call, so a number freed by a deletion is used again.
  for (int n = 1;; ++n) {
    const std::string digits = std::to_string(n);
    std::u16string name = std::u16string(base) + std::u16string(digits.begin(), digits.end());
    if (!taken(name)) return name;
  }
}

// A drag up or to the left gives a rectangle whose right is below its left: {50, 40, 10, 20}
// becomes {10, 20, 50, 40}. The containment tests need the ordered form.
RECT Normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

// ---- the message map ----

const MessageMapEntry CReportDesignerView::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CReportDesignerView::OnPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CReportDesignerView::OnEraseBackground),
    VORN_MESSAGE(WM_LBUTTONDOWN, CReportDesignerView::OnLButtonDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CReportDesignerView::OnMouseMoveMessage),
    VORN_MESSAGE(WM_LBUTTONUP, CReportDesignerView::OnLButtonUp),
    VORN_MESSAGE(WM_RBUTTONDOWN, CReportDesignerView::OnRButtonDown),
    VORN_MESSAGE(WM_KEYDOWN, CReportDesignerView::OnKeyDown),
    VORN_MESSAGE(WM_HSCROLL, CReportDesignerView::OnHScroll),
    VORN_MESSAGE(WM_VSCROLL, CReportDesignerView::OnVScroll),
    VORN_MESSAGE(WM_SETCURSOR, CReportDesignerView::OnSetCursorMessage),
    VORN_MESSAGE(WM_DROPFILES, CReportDesignerView::OnDropFiles),
    VORN_MESSAGE(WM_SIZE, CReportDesignerView::OnSizeMessage),
};
// The second argument chains to the map of CWnd, which takes the messages that have no entry
// above.
const MessageMap CReportDesignerView::messageMap{"CReportDesignerView", &CWnd::messageMap,
                                                 CReportDesignerView::messageEntries};

namespace {
// Empty text stands for a null object, a missing member and a member that holds no character
// value, such as a code block. The text is copied before the cell is released, because the view
// points into the cell.
std::u16string MemberText(ISupports* object, std::u16string_view name) {
  CVar cell;
  cell.MakeEmpty();
  std::u16string text;
  if (object && GetMemberByName(object, name, cell) && cell.Is(kFlagCharacter)) text = std::u16string(cell.View());
  cell.Release();
  return text;
}
// The Text whose text can be typed on the surface, or null.
CPellanText* EditableText(ISupports* object) {
  CPellanPanelObject* c = DesignedControl(object);
  return c ? dynamic_cast<CPellanText*>(c) : nullptr;
}
}  // namespace

// The drop target goes first, since its callbacks hold this view. An open editor is closed on the
// text itself and not through this view's EndInPlaceEdit, which could go on to call the designer
// and to set the focus on a window that is going away.
CReportDesignerView::~CReportDesignerView() {
  ForgetDropTarget();
  if (CPellanText* text = editing_ ? EditableText(editing_) : nullptr) text->EndInPlaceEdit();
  FreeCanvas();
}

// Formatting commands, 2700 to 2795 inclusive, belong to the text being typed and go to the
// in-place editor. Without an editor the answer is false and the command takes the usual way.
bool CReportDesignerView::ForwardFormatCommand(UINT id, int code, HandlerCall& call) const {
  constexpr UINT kFirstFormatCommand = 2700, kLastFormatCommand = 2795;
  if (id < kFirstFormatCommand || id > kLastFormatCommand) return false;
  CWnd* editor = CWnd::FromHandlePermanent(InPlaceWindow());
  return editor && editor->OnCmdMsg(id, code, call);
}

// Three takers are asked in turn: the in-place editor, the designer, then the base class. The
// first that answers true ends the search.
bool CReportDesignerView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  if (ForwardFormatCommand(id, code, call)) return true;
  return (designer && designer->OnCmdMsg(id, code, call)) || CWnd::OnCmdMsg(id, code, call);
}

// ---- rendering ----

void CReportDesignerView::Refresh() {
  // Nothing is rendered here; the flag makes the next paint do it. Code that needs the new
  // positions at once must call RenderIfNeeded afterwards, because until then the hit map still
  // describes the page as it was.
  renderNeeded_ = true;
  LayoutRulers();
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 0);
}

// ---- rulers ----

void CReportDesignerView::CreateRulers() {
  // Needs the window and does its work once. When the rulers cannot be created the flag stays
  // false, so a later call tries again and the view runs without a ruler strip until then.
  if (!hwnd || rulersMade_) return;
  rulersMade_ = rulers_.Create(hwnd);
  rulers_.SetPageMargins(this);
  LayoutRulers();
}

namespace {
// The report's first page template, or null.
CPageTemplate* FirstPageTemplateOf(CReport* report) {
  // The report names its first page template by language object while the list holds native ones,
  // so the native page is found by comparing the two. A null report and a report without templates
  // both end in null.
  if (report)
    for (CPageTemplate* page : report->PageTemplates())
      if (page->LanguageObject() == report->FirstPageTemplate(nullptr, false)) return page;
  return nullptr;
}
// This order is the layout of the margins arrays: index 0 is left, 1 top, 2 right and 3 bottom.
// GetPageMargins and SetPageMargins both walk it, so a change here changes what both mean.
constexpr CPageTemplate::Side kMarginSides[4] = {CPageTemplate::kLeft, CPageTemplate::kTop, CPageTemplate::kRight,
                                                 CPageTemplate::kBottom};
}  // namespace

// On false the array is left as it was, so the caller must look at the answer before it reads the
// margins.
bool CReportDesignerView::GetPageMargins(double margins[4]) {
  CPageTemplate* page = FirstPageTemplateOf(designer ? designer->NativeReport() : nullptr);
  if (!page) return false;
  for (int i = 0; i < 4; ++i) margins[i] = page->Margin(kMarginSides[i], 0, false);
  return true;
}

// All four margins are written, also those that did not change, and AfterEdit runs once at the
// end. Without a page template nothing happens and the design is not marked as modified.
void CReportDesignerView::SetPageMargins(const double margins[4], bool) {
  CPageTemplate* page = FirstPageTemplateOf(designer ? designer->NativeReport() : nullptr);
  if (!page) return;
  for (int i = 0; i < 4; ++i) page->Margin(kMarginSides[i], margins[i], true);
  AfterEdit();
}

// Labels and reports have a setting of their own. The answer also moves the page, because
// RulerOffset and through it both coordinate conversions depend on it.
bool CReportDesignerView::RulersShown() const {
  if (!rulersMade_) return false;
  return (designer && designer->IsLabel() ? GetLabelDesignerShowRuler() : GetReportDesignerShowRuler()) != 0;
}

// The client position of the page's top left corner when nothing is scrolled: (20, 20) with rulers
// and (0, 0) without. Painting, hit testing and scrolling must all go through it, or the drawn
// page and the pointer drift 20 pixels apart.
POINT CReportDesignerView::RulerOffset() const {
  return RulersShown() ? POINT{kRulerStrip, kRulerStrip} : POINT{0, 0};
}

void CReportDesignerView::LayoutRulers() {
  if (!rulersMade_) return;
  rulers_.SetVisible(RulersShown());
  CReport* report = designer ? designer->NativeReport() : nullptr;
  // Without a report the metric falls back to 1, the number that ToReportUnits and FromReportUnits
  // use for twips.
  rulers_.SetMetric(report ? report->Horizontal().Metric() : 1);
  rulers_.SetScrollOffsets(scrollX_, scrollY_);
  rulers_.Layout();
  rulers_.Refresh();
}

LRESULT CReportDesignerView::OnSizeMessage(WPARAM, LPARAM) {
  // The default handling runs first, then the rulers are laid out for the new size.
  const LRESULT result = Default();
  LayoutRulers();
  return result;
}

void CReportDesignerView::FreeCanvas() {
  if (!canvas_) return;
  // GDI does not delete a bitmap while it is selected into a device context, so the bitmap the
  // context came with goes back in first. Setting the size to zero makes the next Render build a
  // new canvas.
  SelectObject(canvas_, canvasPrevious_);
  DeleteObject(canvasBitmap_);
  DeleteDC(canvas_);
  canvas_ = nullptr;
  canvasBitmap_ = nullptr;
  canvasPrevious_ = nullptr;
  canvasPixels_ = SIZE{0, 0};
}

void CReportDesignerView::RenderIfNeeded() {
  if (renderNeeded_) Render();
}

void CReportDesignerView::Render() {
  // One pass refreshes everything that follows from the design: the conversion factors, the
  // canvas, the hit map, the title links, the selection and the scroll bars. Their order matters,
  // since the later steps read what the earlier ones wrote.
  CReport* report = designer ? designer->NativeReport() : nullptr;
  HDC screen = GetDC(nullptr);
  // An inch has 1440 twips, so a screen of 96 dots per inch gives 15 twips a pixel and one of 120
  // gives 12. The division is in whole numbers, and the maximum guards against a device that
  // reports zero dots.
  twipsX_ = 1440 / std::max(1, GetDeviceCaps(screen, LOGPIXELSX));
  twipsY_ = 1440 / std::max(1, GetDeviceCaps(screen, LOGPIXELSY));
  // The page size used when there is no report or no first page template. At 15 twips a pixel it
  // gives a canvas of 533 by 733 pixels.
  pageTwips_ = SIZE{8000, 11000};
  if (report)
    for (CPageTemplate* page : report->PageTemplates())
      if (page->LanguageObject() == report->FirstPageTemplate(nullptr, false)) {
        pageTwips_ = SIZE{static_cast<LONG>(page->WidthTwips()), static_cast<LONG>(page->HeightTwips())};
        break;
      }
  // At least one pixel each way, so that a tiny or empty page size still gives a bitmap that can
  // be selected and drawn on.
  const SIZE pixels{std::max<LONG>(1, pageTwips_.cx / twipsX_), std::max<LONG>(1, pageTwips_.cy / twipsY_)};
  // The canvas is kept from render to render while the page has the same size in pixels; a new
  // page size or a new screen resolution replaces it.
  if (!canvas_ || pixels.cx != canvasPixels_.cx || pixels.cy != canvasPixels_.cy) {
    FreeCanvas();
    canvas_ = CreateCompatibleDC(screen);
    canvasBitmap_ = CreateCompatibleBitmap(screen, pixels.cx, pixels.cy);
    // The bitmap that was in the context is kept, because FreeCanvas must put it back before it
    // can delete this one.
    canvasPrevious_ = SelectObject(canvas_, canvasBitmap_);
    canvasPixels_ = pixels;
  }
  ReleaseDC(nullptr, screen);
  // The canvas may still be in twips mode from the stream frames of the last render. The fill
  // below counts in pixels and would cover the wrong area in that mode.
  SetMapMode(canvas_, MM_TEXT);
  const RECT all{0, 0, pixels.cx, pixels.cy};
  // The rulers' margin marks: the first page template's margins, in pixels.
  if (rulersMade_ && report)
    for (CPageTemplate* page : report->PageTemplates())
      if (page->LanguageObject() == report->FirstPageTemplate(nullptr, false)) {
        // The margins are cut to whole twips and then divided: at 15 twips a pixel a margin of
        // 1440 becomes 96 pixels.
        rulers_.SetMargins(static_cast<int>(page->MarginTwips(CPageTemplate::kLeft)) / twipsX_,
                           static_cast<int>(page->MarginTwips(CPageTemplate::kRight)) / twipsX_,
                           static_cast<int>(page->MarginTwips(CPageTemplate::kTop)) / twipsY_,
                           static_cast<int>(page->MarginTwips(CPageTemplate::kBottom)) / twipsY_, pixels.cx,
                           pixels.cy);
        break;
      }
  HBRUSH white = CreateSolidBrush(kWhite);
  FillRect(canvas_, &all, white);
  DeleteObject(white);
  // The map is filled again by the rendering below. What it held may name objects that are gone,
  // so it must be empty before the report is drawn.
  hits_.Clear();
  titleLinks_.clear();
  if (report) {
    bool last = true;
    // The rendering draws the current page, notes in the hit map where each object came to stand,
    // and tells through the flag whether this is the last page. The page-down key reads that flag
    // to know where to stop.
    report->RenderForDisplay(canvas_, canvas_, &last, &hits_, page_, true, 1);
    lastPage_ = last;
    // The stream frames outlined: dotted grey (the first dotted navy).
    if (designer->IsLabel() ? GetLabelDesignerShowStreamFrame() : GetReportDesignerShowStreamFrame()) {
      // The rectangles of the hit map are in twips, so the canvas is switched to that mode before
      // the outlines are drawn.
      SetTwipsMode(canvas_);
      HPEN grey = CreatePen(PS_DOT, 1, kFrameGrey), navy = CreatePen(PS_DOT, 1, kNavy);
      HGDIOBJ old = SelectObject(canvas_, navy);
      bool first = true;
      for (const auto& [object, info] : hits_.Entries()) {
        if (!Answers(object, kIidStreamFrame)) continue;
        const RECT& r = info->rect;
        MoveToEx(canvas_, r.left, r.top, nullptr);
        LineTo(canvas_, r.right, r.top);
        // The navy pen draws just the top edge of the first frame. From here on the grey one is
        // selected, so the other three sides and all later frames come out grey.
        if (first) SelectObject(canvas_, grey);
        first = false;
        LineTo(canvas_, r.right, r.bottom);
        LineTo(canvas_, r.left, r.bottom);
        LineTo(canvas_, r.left, r.top);
      }
      // The old pen goes back before both pens are deleted. With no stream frame on the page the
      // navy one is still selected at this point.
      SelectObject(canvas_, old);
      DeleteObject(grey);
      DeleteObject(navy);
    }
    // The links are read from the hit map, so this has to come after the rendering.
    BuildTitleLinks();
  }
  ++renders_;
  renderNeeded_ = false;
  // Objects that went with the render (deleted meanwhile) leave the selection.
  std::erase_if(selection_, [this](ISupports* o) {
    RECT r;
    // LayoutRect compares the pointer with the objects drawn and does not call through it, so the
    // test also works for an object that no longer exists. The report object stays selected
    // although it need not stand in the map.
    return !LayoutRect(o, r) && o != (designer ? designer->ReportObject() : nullptr);
  });
  if (designer && designer->GroupView().hwnd) ::vorn::InvalidateRect(designer->GroupView().hwnd, nullptr, 0);
  if (hwnd) {
    RECT client;
    ::vorn::GetClientRect(hwnd, &client);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const POINT off = RulerOffset();
    info.nMax = pixels.cx;
    // The visible part is the client area less the ruler strip. In a window 15 pixels wide with
    // rulers the difference is -5, which would turn into a huge unsigned page size without the
    // lower bound of 0.
    info.nPage = static_cast<UINT>(std::max<LONG>(0, client.right - off.x));
    info.nPos = scrollX_;
    SetScrollInfo(hwnd, SB_HORZ, &info, 1);
    info.nMax = pixels.cy;
    info.nPage = static_cast<UINT>(std::max<LONG>(0, client.bottom - off.y));
    info.nPos = scrollY_;
    SetScrollInfo(hwnd, SB_VERT, &info, 1);
  }
}

LRESULT CReportDesignerView::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  // A render that is due happens here, so several edits in a row cost one render at the next
  // paint. The selection and the tracked rectangle are drawn on the window and not on the canvas;
  // changing them needs a repaint but no render.
  RenderIfNeeded();
  RECT client;
  ::vorn::GetClientRect(hwnd, &client);
  // The page starts after the ruler strip.
  const POINT off = RulerOffset();
  // The client position where the page ends on the right. With a canvas of 533 pixels, scrolled by
  // 100 and a strip of 20, this is 20 + 433 = 453. A page scrolled out of sight ends at the strip.
  const int shownWidth = off.x + std::max(0, static_cast<int>(canvasPixels_.cx) - scrollX_);
  const int shownHeight = off.y + std::max(0, static_cast<int>(canvasPixels_.cy) - scrollY_);
  if (canvas_) {
    // The source position of the copy is read in the canvas's mapping mode. It must be pixels
    // here, because the render may have left the canvas in twips.
    SetMapMode(canvas_, MM_TEXT);
    BitBlt(dc, off.x, off.y, std::min<int>(shownWidth, client.right) - off.x,
           std::min<int>(shownHeight, client.bottom) - off.y, canvas_, scrollX_, scrollY_, SRCCOPY);
  }
  // White right of and below the page; the corner between the rulers in
  // the button face.
  HBRUSH white = CreateSolidBrush(kWhite);
  // The right rectangle takes the full height below the ruler strip and the lower one ends at the
  // page's right edge, so the two do not overlap. Either may come out empty or reversed when the
  // page fills the window, hence the tests below.
  const RECT right{shownWidth, off.y, client.right, client.bottom},
      below{off.x, shownHeight, shownWidth, client.bottom};
  if (right.left < right.right) FillRect(dc, &right, white);
  if (below.top < below.bottom) FillRect(dc, &below, white);
  DeleteObject(white);
  if (off.x > 0) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const RECT corner{0, 0, off.x, off.y};
    FillRect(dc, &corner, face);
    DeleteObject(face);
  }
  DrawSelection(dc);
  DrawTracking(dc);
  // A drag's line stays over the page painted again.
  if (feedbackShown_) DrawFeedbackLine(dc, feedback_);
  EndPaint(hwnd, &ps);
  // The rulers are raised above the freshly painted page at the end of the paint.
  if (RulersShown()) rulers_.BringToTop();
  return 0;
}

// Handles 0 to 3 are the corners, clockwise from the top left; 4 to 7 are the middles of the top,
// right, bottom and left sides. The sizing code in MouseMove switches on the same numbers, so the
// two must change together.
RECT CReportDesignerView::HandleRect(const RECT& r, int handle) const {
  const int h = kHandlePixels / 2;
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const POINT points[8] = {{r.left, r.top},    {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                           {cx, r.top},        {r.right, cy},    {cx, r.bottom},      {r.left, cy}};
  const POINT p = points[handle];
  return RECT{p.x - h, p.y - h, p.x + h, p.y + h};
}

void CReportDesignerView::DrawSelection(HDC dc) {
  if (selection_.empty()) return;
  // One object gets a solid frame with handles. Several get dotted frames without handles, which
  // fits HitHandle: it offers sizing for a single selection alone.
  const bool single = selection_.size() == 1;
  HPEN pen = CreatePen(single ? PS_SOLID : PS_DOT, 1, kNavy);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  HBRUSH handles = CreateSolidBrush(kNavy);
  // Drawn from the back, so that the object selected first, the one the keys take as their
  // reference, lies on top.
  for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
    if (*it == designer->ReportObject()) continue;  // the report itself is never drawn
    RECT r = ObjectRect(*it);
    // ObjectRect answers all zeros for an object that is not drawn on this page. Such an object
    // would otherwise show a small box in the corner of the window.
    if (IsRectEmpty(&r) && r.left == 0 && r.top == 0) continue;
    Rectangle(dc, r.left - 2, r.top - 2, r.right + 2, r.bottom + 2);
    if (!single) continue;
    // A line shows the handles that LineHandleMask picks for its direction; anything else shows
    // all eight.
    const int mask = IsLine(*it) ? LineHandleMask(LineDirection(*it)) : 0xFF;
    for (int h = 0; h < 8; ++h)
      if (mask & (1 << h)) {
        const RECT box = HandleRect(r, h);
        FillRect(dc, &box, handles);
      }
  }
  DeleteObject(handles);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void CReportDesignerView::DrawTracking(HDC dc) {
  // An armed press draws nothing: until the move delay has passed it may still turn out to be a
  // click.
  if (gesture_ != Gesture::kMoving && gesture_ != Gesture::kSizing && gesture_ != Gesture::kBand) return;
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const RECT r = Normalized(tracked_);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// ---- coordinates ----

POINT CReportDesignerView::ToTwips(POINT client) const {
  // With rulers on, a scroll of 100 and 15 twips a pixel, client x 70 becomes (70 - 20 + 100) * 15
  // = 2250 twips. The result is on the page, with the page's corner as the origin.
  const POINT off = RulerOffset();
  return POINT{(client.x - off.x + scrollX_) * twipsX_, (client.y - off.y + scrollY_) * twipsY_};
}

RECT CReportDesignerView::TwipsRectToView(const RECT& r) const {
  // The way back from ToTwips: 2250 / 15 - 100 + 20 = 70. The division drops the rest, so
  // positions less than a pixel apart can fall on the same pixel.
  const POINT off = RulerOffset();
  return RECT{r.left / twipsX_ - scrollX_ + off.x, r.top / twipsY_ - scrollY_ + off.y,
              r.right / twipsX_ - scrollX_ + off.x, r.bottom / twipsY_ - scrollY_ + off.y};
}

// The hit map names native objects and the selection language objects, so each entry is translated
// before it is compared. The first match wins, which for a control repeated in several rows is its
// first entry. On false the output is left untouched.
bool CReportDesignerView::LayoutRect(ISupports* object, RECT& out) const {
  if (!object) return false;
  for (const auto& [hit, info] : hits_.Entries()) {
    ISupports* design = hit;
    if (CPellanPanelObject* c = DesignedControl(hit); c && c->LanguageObject()) design = c->LanguageObject();
    if (design != object) {
      CReport* report = designer ? designer->NativeReport() : nullptr;
      // A page template is no control, so the translation above does not reach it. It is found
      // through the report's own list, comparing the same base pointer on both sides.
      ISupports* page = hit->QueryInterface(kIidPageTemplate);
      bool match = false;
      if (report && page)
        for (CPageTemplate* t : report->PageTemplates())
          if (static_cast<CSupports*>(t) == page && t->LanguageObject() == object) match = true;
      if (!match) continue;
    }
    out = info->rect;
    return true;
  }
  return false;
}

// The object's place in client pixels, with the rulers and the scroll position taken in. All zeros
// mean that the object is not on the page shown.
RECT CReportDesignerView::ObjectRect(ISupports* object) const {
  RECT r{};
  if (!LayoutRect(object, r)) return RECT{};
  r = Normalized(r);
  // A flat line is widened so that it can be seen and grabbed.
  if (IsLine(object)) {
    if (r.bottom - r.top < 2) r.top -= 2, r.bottom += 2;
    if (r.right - r.left < 2) r.left -= 2, r.right += 2;
  }
  return TwipsRectToView(r);
}

bool CReportDesignerView::IsLine(ISupports* object) const {
  CPellanPanelObject* c = DesignedControl(object);
  return c && c->Kind() == kKindLine;
}

bool CReportDesignerView::LineDirection(ISupports* object) const {
  // A line drawn from top-left to bottom-right (or flat) has its direction flag set.
  const double top = DesignedNumber(object, u"top"), bottom = DesignedNumber(object, u"bottom");
  const double left = DesignedNumber(object, u"left"), right = DesignedNumber(object, u"right");
  // The product is positive when both differences have the same sign. Top 0, bottom 100, left 0,
  // right 200 gives 20000, true; with left and right exchanged it is -20000, false. A line whose
  // two ends are both exchanged still gives true, and a flat line gives 0, also true.
  return (bottom - top) * (right - left) >= 0;
}

double CReportDesignerView::ToReportUnits(double twips, bool vertical) const {
  CReport* report = designer ? designer->NativeReport() : nullptr;
  // Without a report there is no unit to convert to, and the value stays in twips. Metric 1 stands
  // for twips in both directions of the conversion.
  if (!report) return twips;
  LengthConversion& units = vertical ? report->Vertical() : report->Horizontal();
  return units.Convert(1, units.Metric(), twips);
}

// The reverse of ToReportUnits. Each axis has a conversion of its own, so the flag must match the
// member: true for top, bottom and height, false for left, right and width.
double CReportDesignerView::FromReportUnits(double value, bool vertical) const {
  CReport* report = designer ? designer->NativeReport() : nullptr;
  if (!report) return value;
  LengthConversion& units = vertical ? report->Vertical() : report->Horizontal();
  return units.Convert(units.Metric(), 1, value);
}

// ---- selection ----

void CReportDesignerView::SelectOnly(ISupports* object) {
  // The order of the selection has a meaning: its first entry is the reference for the arrow keys,
  // for tabbing and for pasting.
  selection_.clear();
  if (object) selection_.push_back(object);
  SelectionDone();
}

void CReportDesignerView::SelectionDone() {
  // Shared by the ways of selecting. The window is only painted again, not rendered, and the
  // designer is told so that it can follow the new selection.
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 0);
  if (designer) designer->SelectionChanged();
}

void CReportDesignerView::ClearSelection() { SelectOnly(nullptr); }

ISupports* CReportDesignerView::HitObject(POINT client) const {
  bool inFrame = false;
  ISupports* hit = hits_.HitTest(ToTwips(client), false, &inFrame);
  // The map answers the nearest frame for a point outside every frame:
  // that point is on the page itself.
  if (!hit || Answers(hit, kIidPageTemplate) || (Answers(hit, kIidStreamFrame) && !inFrame)) return nullptr;
  // Selections hold language objects, so a control is answered by its own. An object that is no
  // control, such as a band, is answered as the map holds it.
  if (CPellanPanelObject* c = DesignedControl(hit); c && c->LanguageObject()) hit = c->LanguageObject();
  return hit;
}

// A point on no object empties the selection, even when adding was asked for. False then tells
// MouseDown that a rubber band may begin there.
bool CReportDesignerView::ClickSelect(POINT client, bool add) {
  ISupports* hit = HitObject(client);
  if (!hit) {
    ClearSelection();
    return false;
  }
  if (!add) selection_.clear();
  // An object clicked again while adding stays selected and is not entered twice; there is no
  // toggling.
  if (std::find(selection_.begin(), selection_.end(), hit) == selection_.end()) selection_.push_back(hit);
  SelectionDone();
  return true;
}

// The band comes in twips, like the rectangles of the hit map, so MouseUp converts it first.
void CReportDesignerView::SelectInside(const RECT& band) {
  selection_.clear();
  const RECT b = Normalized(band);
  for (const auto& [hit, info] : hits_.Entries()) {
    CPellanPanelObject* c = DesignedControl(hit);
    if (!c || !c->LanguageObject() || Answers(hit, kIidStreamFrame)) continue;
    const RECT r = Normalized(info->rect);
    // An object must lie inside the band entirely; touching it is not enough. A control repeated
    // in several rows has several entries, so it is taken when one of them fits and entered once.
    if (r.left >= b.left && r.right <= b.right && r.top >= b.top && r.bottom <= b.bottom &&
        std::find(selection_.begin(), selection_.end(), c->LanguageObject()) == selection_.end())
      selection_.push_back(c->LanguageObject());
  }
  SelectionDone();
}

void CReportDesignerView::SelectNeighbour(int direction) {
  EndInPlaceEdit();
  // The drawn elements in the order of the page, wrapping at the ends.
  std::vector<ISupports*> order;
  for (const auto& [hit, info] : hits_.Entries()) {
    CPellanPanelObject* c = DesignedControl(hit);
    if (!c || !c->LanguageObject() || Answers(hit, kIidStreamFrame)) continue;
    if (std::find(order.begin(), order.end(), c->LanguageObject()) == order.end()) order.push_back(c->LanguageObject());
  }
  // With nothing selected the key does nothing, because there is no place to start from.
  if (order.empty() || selection_.empty()) return;
  auto at = std::find(order.begin(), order.end(), selection_.front());
  size_t index = at == order.end() ? 0 : static_cast<size_t>(at - order.begin());
  // With three elements, forward from index 2 wraps to 0 and backward from 0 goes to 2. A
  // selection that is not among the elements, such as the report itself, goes to the first element
  // forward and to the last one backward.
  index = direction > 0 ? (at == order.end() ? 0 : (index + 1) % order.size())
                        : (index == 0 ? order.size() - 1 : index - 1);
  SelectOnly(order[index]);
}

// ---- title links ----

void CReportDesignerView::BuildTitleLinks() {
  titleLinks_.clear();
  // The first detail band of the page: each named child whose heading is
  // the child "TITLE" + its name.
  for (const auto& [hit, info] : hits_.Entries()) {
    ISupports* band = hit->QueryInterface(kIidBandBody) ? hit : nullptr;
    if (!band) continue;
    CBandBody* body = static_cast<CBandBody*>(static_cast<CSupports*>(band->QueryInterface(kIidBandBody)));
    if (!body || body->BandKind() != CBandBody::Kind::kDetail) continue;
    CPageElementCont& elements = body->Elements();
    std::unordered_map<std::u16string, ISupports*> titles;
    std::vector<std::pair<std::u16string, ISupports*>> named;
    for (int i = 0; i < elements.ControlCount(); ++i) {
      CPellanPanelObject* c = elements.ControlAt(i);
      const int32_t id = c ? c->GetNameId() : -1;
      // A control without a name can neither have a heading nor be one, and is passed over.
      const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
      if (!text) continue;
      std::u16string upper(text);
      // Names are brought to capitals for a to z alone, so "titleCity" and "City" meet as
      // "TITLECITY" and "CITY". Other letters must match exactly.
      for (char16_t& ch : upper)
        if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
      titles[upper] = c->LanguageObject();
      named.emplace_back(upper, c->LanguageObject());
    }
    // The links are made after all names are known, since a heading may stand before or after its
    // field among the band's children.
    for (const auto& [name, object] : named)
      if (auto found = titles.find(u"TITLE" + name); found != titles.end()) titleLinks_[object] = found->second;
    break;
  }
}

// Null when the object has no heading. The links are those of the last render, plus one that
// SetUpFieldHeading adds by hand.
ISupports* CReportDesignerView::HeadingOf(ISupports* object) const {
  auto found = titleLinks_.find(object);
  return found == titleLinks_.end() ? nullptr : found->second;
}

// ---- the property writer ----

bool CReportDesignerView::Snapping() const {
  // The grid setting belongs to reports; labels do not snap.
  return designer && !designer->IsLabel() && GetReportDesignerSnapTo() != 0;
}

double CReportDesignerView::SnapValue(ISupports* object, std::u16string_view name, double value) {
  // Only the members named top and bottom are measured vertically; any other name counts as
  // horizontal.
  const bool vertical = name == u"top" || name == u"bottom";
  // The origin: 0 on a page template, else the stream frame that holds the object.
  double origin = -1;
  ISupports* parent = ReportPartMember(object, u"parent");
  if (parent && Answers(parent, kIidPageTemplate)) {
    origin = 0;
  } else {
    RECT own{};
    if (!LayoutRect(object, own) && placementFrame_) {
      // A new object is not drawn yet: the frame under the placement point.
      origin = vertical ? placementFrameRect_.top : placementFrameRect_.left;
    } else if (LayoutRect(object, own)) {
      // The frame is looked up by the object's top left corner as drawn, before the change that is
      // about to be written.
      const POINT at{own.left, own.top};
      for (const auto& [hit, info] : hits_.Entries())
        if (Answers(hit, kIidStreamFrame) && PtInRect(&info->rect, at)) {
          origin = vertical ? info->rect.top : info->rect.left;
          break;
        }
    }
  }
  // Without an origin the answer is -1. SetProperty then writes 0, because its callers here do not
  // allow negative values.
  if (origin < 0) return -1;
  const double twips = FromReportUnits(value, vertical);
  // The grid counts in twips from the origin, so the value is converted to twips, snapped and
  // converted back. Snapping in the report's own unit would give a different grid for each unit.
  return ToReportUnits(SnapReportValue(twips, origin), vertical);
}

bool CReportDesignerView::SetProperty(ISupports* object, std::u16string_view name, double value, bool relative,
                                      bool allowNegative) {
  // False means that the object has no such member, and then nothing is written. ApplyTrackedRect
  // uses this to try marginTop and marginLeft on any object without asking first.
  bool found = false;
  const double current = DesignedNumber(object, name, &found);
  if (!found) return false;
  if (relative) value += current;
  // The change is added before the snap, so it is the final position that lands on the grid and
  // not the distance moved. Width and height do not snap.
  if ((name == u"left" || name == u"top") && Snapping()) value = SnapValue(object, name, value);
  // The lower bound comes after the snap, which may itself answer a negative value.
  if (!allowNegative && value <= 0) value = 0;
  WriteDesignedNumber(object, name, value);
  return true;
}

// ---- edits ----

void CReportDesignerView::RecordGeometry(bool move) {
  std::vector<ISupports*> objects;
  for (ISupports* o : selection_)
    if (DesignedControl(o)) objects.push_back(o);
  // A heading that moves with its field is put back with it.
  for (ISupports* o : selection_)
    if (ISupports* heading = HeadingOf(o);
        heading && std::find(objects.begin(), objects.end(), heading) == objects.end())
      objects.push_back(heading);
  // The callers record before they write anything: undo has to hold the geometry from before the
  // edit.
  designer->UndoStack().RecordGeometry(move ? CUndoEdit::kMoved : CUndoEdit::kSized, objects);
}

// The common end of an edit: mark the page for a new render, mark the design as modified, then
// tell the designer. It must follow the last property write, or the inspector would show older
// values.
void CReportDesignerView::AfterEdit() {
  Refresh();
  designer->SetModified(true);
  // The inspector shows the values the edit wrote.
  designer->SelectionChanged();
}

// The tracked rectangle is the new place of one object, the primary, in client pixels. Its
// difference from the old place is applied to all the controls selected, so a group keeps its
// arrangement when moved.
void CReportDesignerView::ApplyTrackedRect(RECT tracked, size_t primary, bool sizing) {
  if (selection_.empty() || primary >= selection_.size()) return;
  ISupports* main = selection_[primary];
  const bool mainLine = IsLine(main);
  // A line keeps a reversed rectangle, since for it crossed ends are a change of direction. For
  // other objects a drag across the opposite edge is just a rectangle on the other side.
  if (!mainLine) tracked = Normalized(tracked);
  const RECT old = ObjectRect(main);
  // Deltas in twips, then in the report's unit.
  const double dl = ToReportUnits((tracked.left - old.left) * twipsX_, false);
  const double dr = ToReportUnits((tracked.right - old.right) * twipsX_, false);
  const double dt = ToReportUnits((tracked.top - old.top) * twipsY_, true);
  const double db = ToReportUnits((tracked.bottom - old.bottom) * twipsY_, true);
  const bool move = !sizing || dl != 0 || dt != 0;
  RecordGeometry(move && !sizing);
  const double meetX = ToReportUnits(kLineStraightenTwips, false), meetY = ToReportUnits(kLineStraightenTwips, true);
  for (ISupports* object : selection_) {
    if (!DesignedControl(object)) continue;
    if (IsLine(object)) {
      const double top = DesignedNumber(object, u"top"), bottom = DesignedNumber(object, u"bottom");
      const double left = DesignedNumber(object, u"left"), right = DesignedNumber(object, u"right");
      // The upper (or left) end moves by the top (or left) delta.
      const bool down = top <= bottom, rightwards = left <= right;
      // The ends are handed over smaller first and exchanged back after. With top 300 and bottom
      // 100 the call gets (100, 300), and the swap gives the larger result to top again, so the
      // line keeps its direction.
      LineEnds v = down ? MoveLineEnds(top, bottom, dt, db, meetY) : MoveLineEnds(bottom, top, dt, db, meetY);
      LineEnds h = rightwards ? MoveLineEnds(left, right, dl, dr, meetX) : MoveLineEnds(right, left, dl, dr, meetX);
      if (!down) std::swap(v.first, v.second);
      if (!rightwards) std::swap(h.first, h.second);
      // Written directly and not through SetProperty: the ends of a line neither snap to the grid
      // nor stop at zero here.
      WriteDesignedNumber(object, u"top", v.first);
      WriteDesignedNumber(object, u"bottom", v.second);
      WriteDesignedNumber(object, u"left", h.first);
      WriteDesignedNumber(object, u"right", h.second);
      continue;
    }
    if (dt != 0) {
      SetProperty(object, u"marginTop", dt, true, false);
      SetProperty(object, u"top", dt, true, false);
    }
    if (dl != 0) {
      SetProperty(object, u"marginLeft", dl, true, false);
      SetProperty(object, u"left", dl, true, false);
      // A heading follows its field sideways but not up or down. One that is selected itself is
      // left out here, because the loop moves it anyway and it would go twice as far.
      if (ISupports* heading = HeadingOf(object);
          heading && std::find(selection_.begin(), selection_.end(), heading) == selection_.end())
        SetProperty(heading, u"left", dl, true, false);
    }
    if (sizing) {
      // Dragging the left handle 15 pixels outward gives dl = -225 and dr = 0 in twips, so the
      // width grows by 225 while left moves back by 225, and the right edge stays where it was.
      const double dw = dr - dl, dh = db - dt;
      if (dw != 0) SetProperty(object, u"width", dw, true, false);
      // An object of variable height gets no height from the drag; its other sides are still
      // applied.
      if (dh != 0 && !DesignedLogical(object, u"variableHeight")) SetProperty(object, u"height", dh, true, false);
    }
  }
  AfterEdit();
}

void CReportDesignerView::Align(unsigned command) {
  if (selection_.empty()) return;
  // The extremes are reversed on purpose, so that the first rectangle replaces all four. The union
  // serves commands that align to the selection, and the page's rectangle those that align to the
  // page.
  RECT bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (ISupports* o : selection_) {
    const RECT r = ObjectRect(o);
    bounds = RECT{std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
  }
  // The focus container: the first page template drawn.
  RECT box = bounds;
  for (const auto& [hit, info] : hits_.Entries())
    if (Answers(hit, kIidPageTemplate)) {
      const RECT& r = info->rect;
      box = TwipsRectToView(r);
      break;
    }
  designer->UndoStack().RecordGeometry(CUndoEdit::kAligned, selection_);
  const bool horizontal = AlignmentIsHorizontal(command);
  // The deltas come from the rectangles of the last render, which do not change while the loop
  // writes, so the order has no influence on where the objects end up.
  for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
    ISupports* object = *it;
    if (!DesignedControl(object)) continue;
    const RECT r = ObjectRect(object);
    const int32_t pixels = AlignmentDelta(command, r, bounds, box);
    // The pixel distance is turned into twips with the factor of its own axis, then into the
    // report's unit.
    double delta = ToReportUnits(pixels * (horizontal ? twipsX_ : twipsY_), !horizontal);
    const char16_t* low = horizontal ? u"left" : u"top";
    const char16_t* high = horizontal ? u"right" : u"bottom";
    if (IsLine(object)) {
      const double a = DesignedNumber(object, low), b = DesignedNumber(object, high);
      // The shift stops where the lower end reaches zero, so the line is not shortened: ends 50
      // and 200 with a shift of -80 move by -50, to 0 and 150.
      delta = std::max(delta, -std::min(a, b));
      WriteDesignedNumber(object, low, a + delta);
      WriteDesignedNumber(object, high, b + delta);
    } else {
      WriteDesignedNumber(object, low, DesignedNumber(object, low) + delta);
    }
  }
  AfterEdit();
}

void CReportDesignerView::SameSize(unsigned command) {
  std::vector<RECT> rects;
  for (ISupports* o : selection_) {
    RECT r;
    // The sizes are taken in twips from the hit map and not from ObjectRect, whose whole pixels
    // would lose up to a pixel of size.
    if (DesignedControl(o) && LayoutRect(o, r)) rects.push_back(r);
  }
  const int32_t size = SameSizeValue(command, rects);
  // A negative size means that the command has nothing to apply. Returning here keeps an empty
  // step out of the undo stack.
  if (size < 0) return;
  // These two commands set the width; any other number that comes in is treated as one for the
  // height.
  const bool width = command == 2590 || command == 2591;
  const double value = ToReportUnits(size, !width);
  designer->UndoStack().RecordGeometry(CUndoEdit::kSized, selection_);
  for (ISupports* object : selection_) {
    if (!DesignedControl(object)) continue;
    if (IsLine(object)) {
      const char16_t* low = width ? u"left" : u"top";
      const char16_t* high = width ? u"right" : u"bottom";
      const double a = DesignedNumber(object, low), b = DesignedNumber(object, high);
      // The smaller end stays and the larger one moves. Ends of 300 and 100 with a new length of
      // 150 give 250 and 100, so the line also keeps its direction.
      if (a > b) WriteDesignedNumber(object, low, b + value);
      else WriteDesignedNumber(object, high, a + value);
    } else {
      WriteDesignedNumber(object, width ? u"width" : u"height", value);
    }
  }
  AfterEdit();
}

void CReportDesignerView::Nudge(int dx, int dy) {
  if (selection_.empty()) return;
  if (Snapping()) {
    // With the grid on, one key press must cover a grid step. A single pixel could be snapped
    // straight back, and the object would not move.
    dx = GridNudgePixels(dx, twipsX_);
    dy = GridNudgePixels(dy, twipsY_);
  }
  RECT r = ObjectRect(selection_[0]);
  OffsetRect(&r, dx, dy);
  // The keys use the same path as a drag: the first object's rectangle is shifted, and the others
  // follow by the same distance.
  ApplyTrackedRect(r, 0, false);
}

void CReportDesignerView::NudgeSize(int dx, int dy) {
  if (selection_.empty()) return;
  ISupports* main = selection_[0];
  // Width and height do not snap, so other objects change by one pixel a press even with the grid
  // on. A line takes the grid step.
  if (IsLine(main) && Snapping()) {
    dx = GridNudgePixels(dx, twipsX_);
    dy = GridNudgePixels(dy, twipsY_);
  }
  RECT r = ObjectRect(main);
  // The right edge stops at the left one and the bottom at the top, so shrinking ends at zero and
  // does not turn the object over.
  r.right = std::max(r.left, r.right + dx);
  r.bottom = std::max(r.top, r.bottom + dy);
  ApplyTrackedRect(r, 0, true);
}

void CReportDesignerView::DeleteSelection() {
  // The editor is closed first, while the text it belongs to still exists.
  EndInPlaceEdit();
  std::vector<ISupports*> objects, parents;
  for (ISupports* o : selection_)
    if (CPellanPanelObject* c = DesignedControl(o); c && !Answers(o, kIidStreamFrame)) {
      objects.push_back(o);
      parents.push_back(ReportPartMember(o, u"parent"));
    }
  // Objects and parents are recorded before anything is released; afterwards the parent could no
  // longer be asked for.
  designer->UndoStack().RecordDelete(objects, parents);
  for (auto it = selection_.rbegin(); it != selection_.rend(); ++it) {
    ISupports* object = *it;
    // The report itself (and whatever is no control) stays.
    CPellanPanelObject* c = DesignedControl(object);
    if (!c || object == designer->ReportObject()) continue;
    // A control that refuses is reported and kept, and the loop goes on with the rest of the
    // selection.
    if (!c->CanDelete()) {
      const std::u16string text(ResourceString(kCannotDeleteMessage));
      MessageBoxW(hwnd, text.c_str(), designer->CaptionText().c_str(), MB_OK);
      continue;
    }
    c->Aggregate()->ReleaseControl();
  }
  // The selection may hold pointers to controls just released, so it must be empty before
  // AfterEdit calls the designer.
  selection_.clear();
  // The map names what was drawn, the deleted objects too: it is empty
  // until the next render.
  hits_.Clear();
  titleLinks_.clear();
  AfterEdit();
}

ISupports* CReportDesignerView::PlaceObject(std::u16string_view className, POINT client, const POINT* end,
                                            std::u16string_view name) {
  // Null is answered for an unknown class, for one without a create function, and when nothing
  // under the point can hold controls. Nothing has been made or recorded in those cases.
  const CControlRegisterItem* item = FindControlRegisterItem(className);
  if (!item || !item->create) return nullptr;
  // The band under the point, else the page template.
  const POINT at = ToTwips(client);
  ISupports* target = nullptr;
  RECT targetRect{};
  for (const auto& [hit, info] : hits_.Entries()) {
    if (!PtInRect(&info->rect, at)) continue;
    // The search does not stop at the first band, so when several contain the point the last one
    // in the map wins.
    if (Answers(hit, kIidBandBody)) target = hit, targetRect = info->rect;
  }
  // A stream frame whose bands drew nothing yet takes the object into its
  // stream source's detail band, at the frame's top.
  if (!target)
    for (const auto& [hit, info] : hits_.Entries()) {
      if (!Answers(hit, kIidStreamFrame) || !PtInRect(&info->rect, at)) continue;
      CPellanPanelObject* frame = DesignedControl(hit);
      ISupports* source = frame ? ReportPartMember(frame->LanguageObject(), u"streamSource") : nullptr;
      if (ISupports* band = ReportPartMember(source, u"detailBand")) target = band, targetRect = info->rect;
      break;
    }
  CReport* report = designer->NativeReport();
  if (!target && report) {
    for (const auto& [hit, info] : hits_.Entries())
      if (ISupports* page = hit->QueryInterface(kIidPageTemplate))
        for (CPageTemplate* t : report->PageTemplates())
          if (static_cast<CSupports*>(t) == page) {
            target = t->LanguageObject();
            targetRect = info->rect;
          }
  }
  if (!target) return nullptr;
  auto* container = QueryAs<IControlContainer>(target, kIidControlContainer);
  if (!container) return nullptr;
  // The rectangle is a placeholder. The real position is written below, once the object has its
  // name.
  ISupports* made = item->create(container, RECT{0, 0, 10, 10}, nullptr);
  if (!made) return nullptr;
  CPellanPanelObject* c = DesignedControl(made);
  // The name is set before its id is read. In the other order the member made on the next lines
  // would carry the name the constructor gave.
  if (!name.empty()) WriteDesignedText(made, u"name", FreeElementName(target, name));
  const int32_t id = c ? c->GetNameId() : -1;
  if (id >= 0) EnsureMemberRefersTo(target, made, static_cast<uint16_t>(id));
  // Positions count from the holder's corner: a point at 3000 twips in a band that starts at 1440
  // gives a left of 1560.
  const double left = ToReportUnits(at.x - targetRect.left, false), top = ToReportUnits(at.y - targetRect.top, true);
  // The frame under the point is the snap origin while the object is placed.
  placementFrame_ = false;
  for (const auto& [hit, info] : hits_.Entries())
    if (Answers(hit, kIidStreamFrame) && PtInRect(&info->rect, at)) {
      placementFrame_ = true;
      placementFrameRect_ = info->rect;
      break;
    }
  struct Forget {
    // The flag is cleared however the method is left, also by an exception. If it stayed set,
    // SnapValue would take this frame as the origin for some later object that is not drawn.
    bool& flag;
    ~Forget() { flag = false; }
  } forget{placementFrame_};
  if (c && c->Kind() == kKindLine) {
    // A click makes a horizontal line 2000 twips long, a drag a line along it.
    POINT to = end ? ToTwips(*end) : POINT{at.x + 2000, at.y};
    WriteDesignedNumber(made, u"left", left);
    WriteDesignedNumber(made, u"top", top);
    WriteDesignedNumber(made, u"right", ToReportUnits(to.x - targetRect.left, false));
    WriteDesignedNumber(made, u"bottom", ToReportUnits(to.y - targetRect.top, true));
  } else {
    SetProperty(made, u"left", left, false, false);
    SetProperty(made, u"top", top, false, false);
  }
  // Recorded after the position is written and while the reference from the creation is still
  // held.
  designer->UndoStack().RecordCreate(made);
  // The pointer goes back to the caller without a reference of its own, so PlaceField and
  // DropFiles do not release it.
  made->Release();
  AfterEdit();
  // The new object must be in the hit map before it is selected, since its frame and handles are
  // drawn from there.
  RenderIfNeeded();
  SelectOnly(made);
  return made;
}

// ---- groups, fields and the clipboard ----

void CReportDesignerView::SetUpGroup(ISupports* group, ISupports* source) {
  // The group's name, its bands 250 twips high and a caption in its header.
  const std::u16string name = UniqueMemberName(source, u"Group");
  // The group becomes a member of its stream source under this name, and the caption below shows
  // the same one.
  SetObjectMember(source, group, InternNameString(name));
  for (const char16_t* member : {u"headerBand", u"footerBand"})
    if (ISupports* band = ReportPartMember(group, member)) WriteDesignedNumber(band, u"height", ToReportUnits(250, true));
  ISupports* header = ReportPartMember(group, u"headerBand");
  auto* container = header ? QueryAs<IControlContainer>(header, kIidControlContainer) : nullptr;
  const CControlRegisterItem* text = FindControlRegisterItem(u"Text");
  // Without a header that can hold controls, or without a Text class, the group simply stays
  // without a caption.
  if (!container || !text || !text->create) return;
  if (ISupports* caption = text->create(container, RECT{0, 0, 10, 10}, nullptr)) {
    if (CPellanPanelObject* c = DesignedControl(caption); c && c->GetNameId() >= 0)
      EnsureMemberRefersTo(header, caption, static_cast<uint16_t>(c->GetNameId()));
    WriteDesignedNumber(caption, u"left", ToReportUnits(100, false));
    WriteDesignedNumber(caption, u"top", ToReportUnits(100, true));
    std::u16string format(ResourceString(kGroupCaption));
    // The first "%s" of the resource text is replaced by the group's name. A text without the mark
    // is used as it is.
    if (const size_t mark = format.find(u"%s"); mark != std::u16string::npos) format.replace(mark, 2, name);
    WriteDesignedText(caption, u"text", format);
    WriteDesignedNumber(caption, u"width", ToReportUnits(3000, false));
    caption->Release();
  }
}

ISupports* CReportDesignerView::PlaceGroup(POINT client) {
  // The stream source of the frame under the point, else the report's first.
  const POINT at = ToTwips(client);
  ISupports* source = nullptr;
  for (const auto& [hit, info] : hits_.Entries())
    if (Answers(hit, kIidStreamFrame) && PtInRect(&info->rect, at))
      if (CPellanPanelObject* frame = DesignedControl(hit)) source = ReportPartMember(frame->LanguageObject(), u"streamSource");
  CReport* report = designer->NativeReport();
  // Null remains when the report has no stream source at all: a group cannot exist without one.
  if (!source && report && !report->StreamSources().empty()) source = report->StreamSources().front()->LanguageObject();
  if (!source) return nullptr;
  ISupports* group = LanguageNewGroup(source);
  if (!group) return nullptr;
  SetUpGroup(group, source);
  group->Release();
  AfterEdit();
  RenderIfNeeded();
  SelectOnly(group);
  return group;
}

void CReportDesignerView::FieldTextShape(std::u16string_view field, std::u16string_view query, double& characters,
                                         std::u16string& picture) const {
  ISupports* queryObject = ReportPartMember(designer->ReportObject(), query);
  data::CRowset* rowset = queryObject ? data::RowsetOf(data::QueryRowsetObject(queryObject)) : nullptr;
  const data::CFieldProps* props = rowset ? data::FieldOfObject(data::RowsetFieldByName(rowset, field)) : nullptr;
  // When the query, its rowset or the field is not found, both outputs keep what the caller put
  // in. PlaceField starts with -1 and an empty picture, which it reads as no width and no picture
  // to set.
  if (!props) return;
  // A cursor field states its value type itself; for other fields the type of the value they hold
  // at the moment decides.
  const uint8_t valueType = props->kind == data::kFieldOfCursor ? props->valueType : props->value.type;
  characters = ControlWidthForValue(kKindText, props->length, valueType, false, false);
  picture = NumberPictureOfField(props->type, props->length, valueType, props->decimalLength);
}

bool CReportDesignerView::FieldHoldsNumber(std::u16string_view field, std::u16string_view query) const {
  ISupports* queryObject = ReportPartMember(designer->ReportObject(), query);
  data::CRowset* rowset = queryObject ? data::RowsetOf(data::QueryRowsetObject(queryObject)) : nullptr;
  ISupports* fieldObject = rowset ? data::RowsetFieldByName(rowset, field) : nullptr;
  if (!fieldObject) return false;
  CVar value = LogicalFalseCell();
  bool numeric = false;
  try {
    // The value itself is read, which can run code and raise an error. That counts as no number,
    // and the pending error is cleared so that it does not turn up at some later operation.
    numeric = GetMemberByName(fieldObject, u"value", value) && value.Is(kFlagNumeric);
  } catch (const RuntimeError&) {
    Errors().current = 0;  // a value that cannot be read now is no number
  }
  value.Release();
  return numeric;
}

ISupports* CReportDesignerView::PlaceField(std::u16string_view field, std::u16string_view query, POINT client) {
  const std::u16string expression = FieldValueExpression(field, query);
  if (expression.empty()) return nullptr;
  // Dropped on a control of a band, the field takes that control's place.
  ISupports* beside = HitObject(client);
  // The object under the point is looked up before placing: afterwards the new text lies there and
  // would be found instead. Bands and stream frames are no neighbours to line up with.
  if (beside && (!DesignedControl(beside) || Answers(beside, kIidStreamFrame))) beside = nullptr;
  ISupports* made = PlaceObject(u"Text", client, nullptr, u"text" + std::u16string(field));
  if (!made) return nullptr;
  ISupports* band = ReportPartMember(made, u"parent");
  // The position is taken over only when both stand in the same band, because left and top count
  // from the holder. It is copied directly, so it matches the neighbour even off the grid.
  if (beside && ReportPartMember(beside, u"parent") == band) {
    WriteDesignedNumber(made, u"left", DesignedNumber(beside, u"left"));
    WriteDesignedNumber(made, u"top", DesignedNumber(beside, u"top"));
  }
  const int32_t madeId = DesignedControl(made) ? DesignedControl(made)->GetNameId() : -1;
  const char16_t* madeName = madeId >= 0 ? NameTableText(static_cast<uint16_t>(madeId)) : nullptr;
  const std::u16string name = madeName ? madeName : u"";
  CVar block;
  block.MakeEmpty();
  // The text becomes a code block that reads the field for each row, not a fixed string. If the
  // expression does not compile, the error is cleared and the text keeps its default.
  if (CompileCodeBlock(expression, block, false)) SetMemberByName(made, u"text", block);
  else Errors().current = 0;
  block.Release();
  // As wide as the field's characters, as high as its text needs; a
  // numeric field shows through a picture of nines as wide as the text.
  double characters = -1;
  std::u16string picture;
  FieldTextShape(field, query, characters, picture);
  CPellanPanelObject* placed = DesignedControl(made);
  // The width comes as a number of characters and is converted to the unit the container measures
  // in. With -1, for an unknown field, the default width stays.
  if (IControlContainer* container = placed ? placed->Container() : nullptr; container && characters > 0)
    WriteDesignedNumber(made, u"width", container->ConvertX(kMetricChars, container->Metric(), characters));
  CVar grows = LogicalFalseCell();
  grows.SetLogical(1);
  SetMemberByName(made, u"variableHeight", grows);
  if (!picture.empty()) WriteDesignedText(made, u"picture", picture);
  auto* body = band ? static_cast<CBandBody*>(static_cast<CSupports*>(band->QueryInterface(kIidBandBody))) : nullptr;
  const int type = GetToolbarsFieldBuddyTextControlType();
  // A heading is made for a field in a detail band, with the setting switched on, and not on a
  // label.
  if (body && body->BandKind() == CBandBody::kDetail && type != 0 && !designer->IsLabel()) {
    SetUpFieldHeading(made, band, name, field, type);
    ISupports* heading = nullptr;
    // SetUpFieldHeading enters the link at once, so the heading is found here without a render. It
    // stays null when none could be made.
    if (auto link = titleLinks_.find(made); link != titleLinks_.end()) heading = link->second;
    // Undo takes the heading back with its field.
    designer->UndoStack().AddToNewestCreate(heading);
    // A number is right-aligned under a right-aligned heading.
    if (FieldHoldsNumber(field, query)) {
      WriteDesignedNumber(made, u"alignHorizontal", 2);
      if (heading) WriteDesignedNumber(heading, u"alignHorizontal", 2);
    }
  }
  // PlaceObject has already rendered once, but the text, the width and perhaps a heading came
  // after that. The page is rendered again so that the selection frame fits the final size.
  Refresh();
  RenderIfNeeded();
  SelectOnly(made);
  return made;
}

void CReportDesignerView::SetUpFieldHeading(ISupports* object, ISupports* band, std::u16string_view objectName,
                                           std::u16string_view field, int type) {
  // With type 1 the heading stands above the field, which moves down to make room. With any other
  // type that reaches this method it stands to the left on the same line.
  auto* container = QueryAs<IControlContainer>(band, kIidControlContainer);
  const CControlRegisterItem* item = FindControlRegisterItem(u"Text");
  if (!container || !item || !item->create) return;
  ISupports* heading = item->create(container, RECT{0, 0, 10, 10}, nullptr);
  if (!heading) return;
  std::u16string text, name;
  MakeHeadingNames(objectName, field, band, type == 2, text, name);
  WriteDesignedText(heading, u"name", FreeElementName(band, name));
  if (CPellanPanelObject* c = DesignedControl(heading); c && c->GetNameId() >= 0)
    EnsureMemberRefersTo(band, heading, static_cast<uint16_t>(c->GetNameId()));
  WriteDesignedText(heading, u"text", text);
  // Entered by hand because the caller needs the link before the next render builds the table
  // anew.
  titleLinks_[object] = heading;
  if (type == 1) WriteDesignedNumber(heading, u"left", DesignedNumber(object, u"left"));
  WriteDesignedNumber(heading, u"top", DesignedNumber(object, u"top"));
  if (type == 1) {
    CVar block;
    block.MakeEmpty();
    // The block ties the heading to the band being the first on its frame, so it is not repeated
    // above each row.
    if (CompileCodeBlock(u"this.parent.firstOnFrame", block, false)) SetMemberByName(heading, u"canRender", block);
    else Errors().current = 0;
    block.Release();
    CVar on;
    on.MakeEmpty();
    on.SetLogical(1);
    SetMemberByName(heading, u"suppressIfBlank", on);
  }
  // The heading as wide as its text on the screen or the field, whichever is wider.
  WriteDesignedNumber(heading, u"width", 12960);
  SIZE measured{0, 0};
  if (auto* panel = QueryAs<CPellanPanelObject>(heading, kIidTextProps)) {
    HDC screen = GetDC(nullptr);
    // The context is in twips while measuring, so the size can go straight into ToReportUnits.
    SetTwipsMode(screen);
    measured = static_cast<CPellanText*>(panel)->MeasureText(screen);
    ReleaseDC(nullptr, screen);
  }
  // Heading and field both get the larger of the two widths, so that they line up. If the text
  // could not be measured, the field's own width remains.
  const double width = std::max(ToReportUnits(measured.cx, false), DesignedNumber(object, u"width"));
  WriteDesignedNumber(heading, u"width", width);
  WriteDesignedNumber(object, u"width", width);
  const double height = ToReportUnits(measured.cy, true);
  WriteDesignedNumber(heading, u"height", height);
  if (type == 1) {
    WriteDesignedNumber(object, u"top", DesignedNumber(object, u"top") + height);
  } else {
    // In twips, a field at 3000 with a width of 1500 puts its heading at 3000 - 1500 - 200 = 1300.
    // A field at 1000 would give -700, so the heading goes to 0 and the field moves to 1700.
    const double left = DesignedNumber(object, u"left") - width - ToReportUnits(200, false);
    if (left < 0) {
      WriteDesignedNumber(heading, u"left", 0);
      WriteDesignedNumber(object, u"left", width + ToReportUnits(200, false));
    } else {
      WriteDesignedNumber(heading, u"left", left);
    }
  }
  heading->Release();
}

void CReportDesignerView::CopySelection() {
  std::vector<CPellanPanelObject*> controls;
  for (ISupports* o : selection_)
    if (CPellanPanelObject* c = DesignedControl(o); c && !Answers(o, kIidStreamFrame)) controls.push_back(c);
  if (controls.empty()) return;
  // The header goes on the clipboard once, then the controls add their source after it one by one.
  // Stream frames have been left out, and with nothing else selected the clipboard is not touched.
  controls.front()->PutSourceHeaderOnClipboard();
  for (CPellanPanelObject* c : controls) c->CopyToClipboardAsSource();
}

bool CReportDesignerView::CanPaste() const { return DesignSourceOnClipboard(nullptr, nullptr); }

void CReportDesignerView::Paste() {
  std::u16string text;
  if (!DesignSourceOnClipboard(hwnd, &text)) return;
  // The parent of the first selected control, the selected band itself,
  // else the report's first page template.
  ISupports* target = nullptr;
  if (!selection_.empty()) {
    ISupports* first = selection_.front();
    target = DesignedControl(first) ? ReportPartMember(first, u"parent") : first;
  }
  if (!target)
    if (CReport* report = designer->NativeReport(); report && !report->PageTemplates().empty())
      target = report->PageTemplates().front()->LanguageObject();
  auto* container = target ? QueryAs<IControlContainer>(target, kIidControlContainer) : nullptr;
  if (!container) return;
  // The pasted source runs as code and does not say what it made. New children are recognised by
  // their place: those from the old count up to the new one.
  const int before = container->ControlCount();
  ExecuteStreamedSource(text, target);
  const int after = container->ControlCount();
  if (after == before) return;
  selection_.clear();
  const double stepX = ToReportUnits(10 * twipsX_, false), stepY = ToReportUnits(10 * twipsY_, true);
  for (int i = before; i < after; ++i) {
    CPellanPanelObject* made = container->ControlAt(i);
    ISupports* object = made ? made->LanguageObject() : nullptr;
    if (!object) continue;
    // A copy whose name another child bears gets a fresh one; the other
    // keeps its member.
    const int32_t nameId = made->GetNameId();
    // Just the children from before the paste are compared. Those keep their names, and the copy
    // is the one renamed.
    for (int j = 0; j < before && nameId >= 0; ++j) {
      CPellanPanelObject* holder = container->ControlAt(j);
      if (!holder || holder->GetNameId() != nameId || !holder->LanguageObject()) continue;
      std::u16string fresh;
      GenerateComponentName(made->defaultName.empty() ? made->registerClassName : made->defaultName, container,
                            &fresh);
      WriteDesignedText(object, u"name", fresh);
      // The source's assignment took the holder's member: it gets it back.
      SetObjectMember(target, holder->LanguageObject(), static_cast<uint16_t>(nameId));
      break;
    }
    if (made->GetNameId() >= 0) EnsureMemberRefersTo(target, object, static_cast<uint16_t>(made->GetNameId()));
    // The names the copy bore on its way (its constructor's, its source's)
    // refer to it no more: it has one member, under its own name.
    const char16_t* own = made->GetNameId() >= 0 ? NameTableText(static_cast<uint16_t>(made->GetNameId())) : nullptr;
    std::vector<std::u16string> stale;
    // The names are collected first and cleared afterwards, so the members do not change while
    // they are being visited.
    VisitObjectMembers(target, [&](const std::u16string& member, ISupports* value) {
      if (value == object && (!own || !StrCompareNoCase(member, own))) stale.push_back(member);
      return true;
    });
    for (const std::u16string& member : stale) ClearMemberByName(target, member);
    // A copy exactly on top of another child moves 10 pixels right and down.
    for (bool moved = true; moved;) {
      // After each shift the whole container is looked through again, since the copy may have
      // landed on another child. With others at 0 and 150 twips each way and a step of 150, a copy
      // at 0 goes to 150 and then to 300.
      moved = false;
      for (int j = 0; j < container->ControlCount(); ++j) {
        CPellanPanelObject* other = container->ControlAt(j);
        if (!other || other == made || !other->LanguageObject()) continue;
        if (DesignedNumber(other->LanguageObject(), u"left") == DesignedNumber(object, u"left") &&
            DesignedNumber(other->LanguageObject(), u"top") == DesignedNumber(object, u"top")) {
          WriteDesignedNumber(object, u"left", DesignedNumber(object, u"left") + stepX);
          WriteDesignedNumber(object, u"top", DesignedNumber(object, u"top") + stepY);
          moved = true;
        }
      }
    }
    // Recorded when name and position are final, one entry for each pasted object.
    designer->UndoStack().RecordPaste(object);
    selection_.push_back(object);
  }
  AfterEdit();
}

// ---- palette drags ----

void CReportDesignerView::RegisterDropTarget() {
  // One registration for each window. The callbacks hold this view, so the target must be revoked
  // before the view goes; the destructor does that through ForgetDropTarget.
  if (!hwnd || dropTarget_) return;
  dropTarget_ = CPaletteDropTarget::RegisterFor(
      hwnd, [] { return ReportControlDropFormat(); },
      [this](CControlRegisterItem* item, POINT at) { return DropPaletteItem(item, at); },
      [this](CControlRegisterItem* item, POINT at) { return DragFeedback(item, at); });
}

void CReportDesignerView::DrawFeedbackLine(HDC dc, const RECT& r) const {
  // 80 twips wide, grey, exclusive-or: drawn again it is gone.
  constexpr int kFeedbackTwips = 80;
  // At 15 twips a pixel the line is 80 / 15 = 5 pixels wide. It runs down the left edge of the
  // rectangle, and the pen is at least one pixel wide at any resolution.
  HPEN pen = CreatePen(PS_INSIDEFRAME, std::max(1, kFeedbackTwips / std::max(1, twipsX_)), RGB(160, 160, 160));
  HGDIOBJ old = SelectObject(dc, pen);
  const int rop = SetROP2(dc, R2_XORPEN);
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.left, r.bottom);
  SetROP2(dc, rop);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Shows where an item would land and answers whether it may be dropped there. A null item means
// that the drag has left or ended, and takes the line away.
bool CReportDesignerView::DragFeedback(CControlRegisterItem* item, POINT client) {
  HDC dc = GetDC(hwnd);
  struct Release {
    HWND window;
    HDC dc;
    ~Release() { ReleaseDC(window, dc); }
  } release{hwnd, dc};
  auto erase = [&] {
    // Drawing the same line twice restores the pixels, so the flag must match the screen exactly.
    // A line drawn without setting it would stay, and one erased twice would come back.
    if (feedbackShown_) DrawFeedbackLine(dc, feedback_);
    feedbackShown_ = false;
  };
  if (!item) {
    erase();
    return false;
  }
  const POINT off = RulerOffset();
  if (RulersShown()) rulers_.TrackPosition(POINT{client.x - off.x + scrollX_, client.y - off.y + scrollY_});
  const int32_t id = item->ClassId();
  // A data component is a member of the report, not of a frame: it drops
  // anywhere and marks no edge. (Fields may be placed anywhere too, yet
  // they go into the frame under the point, so they keep the line.)
  if ((id >= kClassQuery && id <= kClassStoredProc) || id == kClassDataModRef) return true;
  // The object under the point, down to the end of its last repeated row.
  // (The map answers the nearest frame for a point outside every frame:
  // such a point is on the page template, or off the page.)
  const POINT at = ToTwips(client);
  bool inFrame = false;
  ISupports* hit = hits_.HitTest(at, false, &inFrame);
  if (hit && Answers(hit, kIidStreamFrame) && !inFrame) {
    hit = nullptr;
    for (const auto& [object, info] : hits_.Entries())
      if (Answers(object, kIidPageTemplate) && PtInRect(&info->rect, at)) hit = object;
  }
  bool found = false;
  RECT rect{};
  for (const auto& [object, info] : hits_.Entries()) {
    if (!hit || object != hit) continue;
    // Left, top and right come from the object's first entry; the lower edge reaches to the lowest
    // one. A band repeated in several rows is marked as a whole.
    if (!found) rect = info->rect;
    rect.bottom = std::max(rect.bottom, info->rect.bottom);
    found = true;
  }
  if (!found) {
    erase();
    return false;
  }
  const RECT shown = TwipsRectToView(Normalized(rect));
  if (!feedbackShown_ || shown.left != feedback_.left || shown.top != feedback_.top || shown.right != feedback_.right ||
      shown.bottom != feedback_.bottom) {
    // The line is touched only when the target has changed, so it does not flicker while the
    // pointer moves inside one object.
    erase();
    DrawFeedbackLine(dc, shown);
    feedback_ = shown;
    feedbackShown_ = true;
  }
  return true;
}

bool CReportDesignerView::DragOverToken(uint32_t token, POINT client) {
  IPaletteTools* tools = PaletteTools();
  // Token 0, an unknown token and a missing palette all give a null item, which DragFeedback takes
  // as the end of the drag.
  CControlRegisterItem* item = token && tools ? tools->ItemOfToken(token) : nullptr;
  return DragFeedback(item, client);
}

void CReportDesignerView::ForgetDropTarget() {
  if (!dropTarget_) return;
  dropTarget_->Revoke();
  dropTarget_ = nullptr;
}

bool CReportDesignerView::DropPaletteToken(uint32_t token, POINT client) {
  IPaletteTools* tools = PaletteTools();
  CControlRegisterItem* item = token && tools ? tools->ItemOfToken(token) : nullptr;
  return item && DropPaletteItem(item, client);
}

bool CReportDesignerView::DropPaletteItem(CControlRegisterItem* item, POINT client) {
  // The line is erased before the item is placed, since placing renders the page and selects the
  // new object.
  DragFeedback(nullptr, client);
  ISupports* made = PlaceItem(item, client);
  ::vorn::SetFocus(hwnd);
  return made != nullptr;
}

ISupports* CReportDesignerView::PlaceItem(CControlRegisterItem* item, POINT client) {
  std::u16string field, query;
  // The kind of item decides: a field that names its query becomes a bound text, and the class
  // Group needs a stream source. The rest are made by class name.
  if (item->FieldSource(field, query)) return PlaceField(field, query, client);
  if (item->ClassId() == kClassField) return nullptr;  // a work area's field: no query to read it from
  const std::u16string className = item->ClassName();
  // StrCompareNoCase answers true for equal names, unlike the strcmp family.
  return StrCompareNoCase(className, u"Group") ? PlaceGroup(client) : PlaceObject(className, client, nullptr);
}

// ---- dropped files ----

// A dropped data object stands at the drop point (its left and top in the
// report's unit); a query's rowset goes to the first stream source without
// one.
void CReportDesignerView::PlaceDataObject(ISupports* object, POINT client) {
  CReport* report = designer->NativeReport();
  ISupports* source = report && !report->StreamSources().empty() ? report->StreamSources().front()->LanguageObject()
                                                                 : nullptr;
  // A source that already has a rowset keeps it, so the second of two queries dropped together
  // does not push out the first.
  if (source && data::QueryOfObject(object) && !ReportPartMember(source, u"rowset"))
    if (ISupports* rowset = ReportPartMember(object, u"rowset")) {
      CVar cell;
      cell.MakeEmpty();
      cell.SetObject(rowset);
      SetMemberByName(source, u"rowset", cell);
      cell.Release();
    }
  // Data objects belong to the report and not to a band, so the position counts from the page's
  // corner and is not snapped.
  const POINT at = ToTwips(client);
  WriteDesignedNumber(object, u"left", ToReportUnits(at.x, false));
  WriteDesignedNumber(object, u"top", ToReportUnits(at.y, true));
}

void CReportDesignerView::DropFiles(const std::vector<std::u16string>& files, POINT client) {
  // No file, or a name that is empty before its extension: 268.
  auto emptyName = [](const std::u16string& file) {
    // The part after the last separator must not be empty or begin with a dot: "C:\data\.dbf"
    // leaves ".dbf" and is refused. The test for empty comes first, because front needs at least
    // one character.
    const size_t cut = file.find_last_of(u"\\/:");
    const std::u16string title = cut == std::u16string::npos ? file : file.substr(cut + 1);
    return title.empty() || title.front() == u'.';
  };
  // One bad name refuses the whole drop, before any file has been handled.
  if (files.empty() || std::any_of(files.begin(), files.end(), emptyName)) RaiseError(kDropUnreadable);
  CReport* report = designer->NativeReport();
  ISupports* reportObject = designer->ReportObject();
  if (!report || !reportObject) return;
  bool changed = false;
  for (const std::u16string& file : files) {
    const FileKind kind = FileKindOfName(file);
    if (IsDatabaseTableName(file) || kind == kDroppedTableKind || kind == kDroppedCantrixKind) {
      // A table becomes a Query of the report; the first stream source
      // without a rowset shows its rows.
      data::CreatedDataObjects made = data::CreateQueryOrStoredProc(reportObject, file, 0);
      if (made.query) {
        // The query is the report's own, so that the report's source makes
        // it and wires the rowset to it.
        if (!ReportPartMember(made.query, u"parent")) {
          CVar cell;
          cell.MakeEmpty();
          cell.SetObject(reportObject);
          SetMemberByName(made.query, u"parent", cell);
          cell.Release();
        }
        PlaceDataObject(made.query, client);
        // The creation handed over a reference, which is given back here. The image below needs no
        // release, because PlaceObject has already given its own back.
        made.query->Release();
        changed = true;
      }
      if (made.database) made.database->Release();
    } else if (IsImageFileKind(kind)) {
      // An image file becomes an Image control at the point.
      if (ISupports* image = PlaceObject(u"Image", client, nullptr)) {
        CVar cell;
        cell.MakeEmpty();
        cell.SetString(u"FILENAME " + file);
        SetMemberByName(image, u"dataSource", cell);
        cell.Release();
        changed = true;
      }
    } else if (kind == kDroppedDataModuleKind) {
      // A data module becomes the report's, under its class name; its
      // primary rowset goes to the first stream source that has none.
      if (ISupports* module = data::LoadDataModuleFromFile(reportObject, file)) {
        PlaceDataObject(module, client);
        module->Release();
        changed = true;
      }
    } else {
      const std::u16string text(ResourceString(kDropKindMessage));
      // A file of another kind is reported, and the loop goes on with the next one.
      MessageBoxW(hwnd, text.c_str(), designer->CaptionText().c_str(), MB_OK);
    }
  }
  // All files together end in one AfterEdit, and a drop that made nothing leaves the design
  // unmodified.
  if (changed) AfterEdit();
}

LRESULT CReportDesignerView::OnDropFiles(WPARAM w, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(w);
  std::vector<std::u16string> files;
  // With the index 0xFFFFFFFF the call answers the number of files and not a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // Filled with zeros for each file, so a failed query gives an empty name, which DropFiles
    // refuses. The size includes the closing zero; a longer path is cut.
    char16_t name[kMaxDroppedName] = {};
    DragQueryFileW(drop, i, name, kMaxDroppedName);
    files.emplace_back(name);
  }
  POINT at{0, 0};
  DragQueryPoint(drop, &at);
  // The names and the point are copied by now. The handle is freed before DropFiles, which may
  // raise an error and not come back here.
  DragFinish(drop);
  DropFiles(files, at);
  return 0;
}

// ---- the mouse ----

int CReportDesignerView::HitHandle(POINT at) const {
  // Answers 0 to 7 for a handle, or whether the point is inside or outside. Several objects, none,
  // or the report itself have no handles to hit.
  ISupports* single = SingleSelection();
  if (!single || single == designer->ReportObject()) return kHitNone;
  const RECT r = ObjectRect(single);
  const int mask = IsLine(single) ? LineHandleMask(LineDirection(single)) : 0xFF;
  for (int h = 0; h < 8; ++h)
    if (mask & (1 << h)) {
      RECT box = HandleRect(r, h);
      // The area that can be grabbed is one pixel larger on each side than the handle drawn. The
      // first handle in number order wins where small objects make them overlap.
      InflateRect(&box, 1, 1);
      if (PtInRect(&box, at)) return h;
    }
  RECT inside = r;
  // The same two pixels that DrawSelection puts around the object, so pressing on the frame counts
  // as inside.
  InflateRect(&inside, 2, 2);
  return PtInRect(&inside, at) ? kHitInside : kHitNone;
}

void CReportDesignerView::MouseDown(POINT at, bool shift) {
  // With a palette tool armed the press places a new object of its class.
  if (IPaletteTools* tools = PaletteTools())
    if (CControlRegisterItem* tool = tools->CurrentTool(kDesignerReport)) {
      PlaceItem(tool, at);
      tools->ToolPlaced(kDesignerReport);
      ::vorn::SetFocus(hwnd);
      return;
    }
  downTick_ = GetTickCount();
  downAt_ = lastAt_ = at;
  EndInPlaceEdit();
  handle_ = HitHandle(at);
  ::vorn::SetFocus(hwnd);
  {
    ISupports* hit = HitObject(at);
    // Settled before the press changes the selection. The first click on a text selects it, and
    // only a later one, finding it already selected alone, may open the editor in MouseUp.
    pressedOnSingle_ = hit && selection_.size() == 1 && selection_.front() == hit;
  }
  if (shift) {
    // With the key held, a press on an object adds it and starts no drag. On an empty place it
    // starts the rubber band, which begins as a rectangle without size.
    if (!ClickSelect(at, true)) {
      gesture_ = Gesture::kBand;
      tracked_ = RECT{at.x, at.y, at.x, at.y};
      SetCapture(hwnd);
    }
    return;
  }
  bool move = false;
  if (handle_ >= 0 && handle_ < kHitInside) {
    gesture_ = Gesture::kSizing;
  } else {
    ISupports* hit = HitObject(at);
    const bool onSelected = hit && std::find(selection_.begin(), selection_.end(), hit) != selection_.end();
    // A press on an object that is already selected keeps the whole selection, so that several can
    // be dragged together. On another object it selects just that one, and on an empty place it
    // ends here.
    move = onSelected || ClickSelect(at, false);
    if (!move) return;
    primary_ = static_cast<size_t>(std::find(selection_.begin(), selection_.end(), hit) - selection_.begin());
    if (primary_ >= selection_.size()) primary_ = 0;
    gesture_ = Gesture::kArmed;
  }
  if (gesture_ == Gesture::kSizing) primary_ = 0;
  // The start rectangle is the base that MouseMove measures from and the state that CancelTracking
  // returns to.
  startRect_ = tracked_ = ObjectRect(selection_[primary_]);
  // With the mouse captured, the moves and the release arrive even when the pointer leaves the
  // window. MouseUp and CancelTracking give it back.
  SetCapture(hwnd);
}

void CReportDesignerView::MouseMove(POINT at) {
  lastAt_ = at;
  // The rulers' marks follow the pointer over the page.
  if (RulersShown()) {
    const POINT off = RulerOffset();
    rulers_.TrackPosition(POINT{at.x - off.x + scrollX_, at.y - off.y + scrollY_});
  }
  if (gesture_ == Gesture::kIdle) return;
  if (gesture_ == Gesture::kBand) {
    tracked_.right = at.x;
    tracked_.bottom = at.y;
  } else if (gesture_ == Gesture::kArmed || gesture_ == Gesture::kMoving) {
    // The move waits until the press is old enough, so that a click never
    // shifts an object by the hand's tremble.
    if (gesture_ == Gesture::kArmed && GetTickCount() - downTick_ < kMoveDelayTicks) return;
    gesture_ = Gesture::kMoving;
    // Computed from the start on every move and not from the last position, so rounding and missed
    // messages do not add up.
    tracked_ = startRect_;
    OffsetRect(&tracked_, at.x - downAt_.x, at.y - downAt_.y);
  } else if (gesture_ == Gesture::kSizing) {
    // An edge may be dragged past the opposite one; the rectangle is put in order when it is drawn
    // and when it is applied.
    tracked_ = startRect_;
    const int dx = at.x - downAt_.x, dy = at.y - downAt_.y;
    switch (handle_) {
      case 0: tracked_.left += dx, tracked_.top += dy; break;
      case 1: tracked_.right += dx, tracked_.top += dy; break;
      case 2: tracked_.right += dx, tracked_.bottom += dy; break;
      case 3: tracked_.left += dx, tracked_.bottom += dy; break;
      case 4: tracked_.top += dy; break;
      case 5: tracked_.right += dx; break;
      case 6: tracked_.bottom += dy; break;
      case 7: tracked_.left += dx; break;
      default: break;
    }
  }
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 0);
}

void CReportDesignerView::MouseUp(POINT at) {
  // The release point counts as a last move, so a quick drag without a final move message still
  // ends where the button was let go.
  MouseMove(at);
  const Gesture gesture = gesture_;
  // The gesture is over before the capture is released and before the edit runs, so messages that
  // arrive meanwhile do not track any further.
  gesture_ = Gesture::kIdle;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (gesture == Gesture::kBand) {
    const RECT band = Normalized(tracked_);
    const POINT a = ToTwips(POINT{band.left, band.top}), b = ToTwips(POINT{band.right, band.bottom});
    // The band was tracked in client pixels and the hit map is in twips, so its two corners are
    // converted first.
    SelectInside(RECT{a.x, a.y, b.x, b.y});
    return;
  }
  // An unchanged rectangle writes nothing, so a long press without movement adds no undo step and
  // does not mark the design as modified.
  if ((gesture == Gesture::kMoving || gesture == Gesture::kSizing) && (tracked_.left != startRect_.left || tracked_.top != startRect_.top || tracked_.right != startRect_.right || tracked_.bottom != startRect_.bottom)) {
    // The property writer snaps what moved (lines follow the pointer).
    ApplyTrackedRect(tracked_, primary_, gesture == Gesture::kSizing);
  } else if (gesture == Gesture::kArmed && pressedOnSingle_ && std::abs(at.x - downAt_.x) <= kClickSlop &&
             std::abs(at.y - downAt_.y) <= kClickSlop) {
    // A second click on the selected text edits it there; a drag let go
    // before the move began is no click.
    BeginInPlaceEdit();
  }
  pressedOnSingle_ = false;
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 0);
}

// ---- in-place editing ----

HWND CReportDesignerView::InPlaceWindow() const {
  CPellanText* text = editing_ ? EditableText(editing_) : nullptr;
  return text ? text->InPlaceEditorWindow() : nullptr;
}

bool CReportDesignerView::BeginInPlaceEdit() {
  ISupports* object = SingleSelection();
  CPellanText* text = object && !editing_ ? EditableText(object) : nullptr;
  if (!text || !hwnd) return false;
  // The editor is placed over the text as drawn, so a render that is due must come first.
  RenderIfNeeded();
  const RECT place = ObjectRect(object);
  // A text that is not on this page has an empty rectangle and gets no editor.
  if (IsRectEmpty(&place) || !text->BeginInPlaceEdit(hwnd, place, -1)) return false;
  editing_ = object;
  editingText_ = MemberText(object, u"text");
  if (HWND editor = text->InPlaceEditorWindow()) ::vorn::SetFocus(editor);
  return true;
}

void CReportDesignerView::EndInPlaceEdit() {
  if (!editing_) return;
  ISupports* object = editing_;
  // Cleared before the editor closes: a call that comes in again while it closes finds nothing to
  // do and returns.
  editing_ = nullptr;
  if (CPellanText* text = EditableText(object)) text->EndInPlaceEdit();
  // Only a changed text is an edit of the design.
  if (MemberText(object, u"text") != editingText_) AfterEdit();
  if (hwnd) ::vorn::SetFocus(hwnd);
}

void CReportDesignerView::CancelTracking() {
  if (gesture_ == Gesture::kIdle) return;
  gesture_ = Gesture::kIdle;
  // No property is written before the button is released, so forgetting the gesture is enough to
  // put everything back.
  tracked_ = startRect_;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 0);
}

LRESULT CReportDesignerView::OnLButtonDown(WPARAM flags, LPARAM l) {
  // The control key works like the shift key here.
  MouseDown(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, (flags & (MK_SHIFT | MK_CONTROL)) != 0);
  return 0;
}

LRESULT CReportDesignerView::OnMouseMoveMessage(WPARAM, LPARAM l) {
  MouseMove(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
  return 0;
}

LRESULT CReportDesignerView::OnLButtonUp(WPARAM, LPARAM l) {
  MouseUp(POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)});
  return 0;
}

LRESULT CReportDesignerView::OnRButtonDown(WPARAM, LPARAM l) {
  // The right button during a drag puts everything back.
  if (gesture_ != Gesture::kIdle) {
    CancelTracking();
    return 0;
  }
  const POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ISupports* hit = HitObject(at);
  // A right click on a selected object keeps a selection of several, so that a command can apply
  // to all of it.
  if (!hit || std::find(selection_.begin(), selection_.end(), hit) == selection_.end()) ClickSelect(at, false);
  return 0;
}

LRESULT CReportDesignerView::OnSetCursorMessage(WPARAM, LPARAM) {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(gesture_ == Gesture::kMoving ? IDC_SIZEALL : IDC_ARROW)));
  // A result of 1 tells Windows that the cursor is set and stops the default handling from
  // replacing it.
  return 1;
}

// ---- keys and scrolling ----

LRESULT CReportDesignerView::OnKeyDown(WPARAM key, LPARAM) {
  // The sign bit of the key state says that the key is down.
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0, dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
  if (dx || dy) {
    if (shift) NudgeSize(dx, dy);
    else Nudge(dx, dy);
    return 0;
  }
  switch (key) {
    case VK_ESCAPE: CancelTracking(); return 0;
    case VK_DELETE: DeleteSelection(); return 0;
    case VK_TAB: SelectNeighbour(shift ? -1 : 1); return 0;
    case VK_PRIOR:
      if (page_ > 1) GoToPage(page_ - 1);
      return 0;
    case VK_NEXT:
      // The flag comes from the last render, so the page cannot be turned past the end of the
      // report. With the control key held nothing happens.
      if (!lastPage_ && !ctrl) GoToPage(page_ + 1);
      return 0;
    case VK_HOME: return 0;
    default: return Default();
  }
}

void CReportDesignerView::GoToPage(int page) {
  if (page < 1) return;
  page_ = page;
  // The selection belongs to the page being left, and its objects need not be drawn on the new
  // one.
  ClearSelection();
  Refresh();
}

void CReportDesignerView::ScrollTo(int x, int y) {
  // An open editor does not follow the page: it is closed first.
  EndInPlaceEdit();
  RECT client{};
  if (hwnd) ::vorn::GetClientRect(hwnd, &client);
  const POINT off = RulerOffset();
  // For a canvas of 533 pixels, a client width of 300 and a strip of 20, the furthest position is
  // 533 - 280 = 253. A page smaller than the window stays at 0.
  x = std::clamp<int>(x, 0, std::max<int>(0, canvasPixels_.cx - (client.right - off.x)));
  y = std::clamp<int>(y < 1 ? 0 : y, 0, std::max<int>(0, canvasPixels_.cy - (client.bottom - off.y)));
  // Nothing is repainted at the ends of the range, where further steps give the same position.
  if (x == scrollX_ && y == scrollY_) return;
  scrollX_ = x;
  scrollY_ = y;
  if (!hwnd) return;
  if (rulersMade_) {
    rulers_.SetScrollOffsets(scrollX_, scrollY_);
    rulers_.Repaint();
  }
  SetScrollPos(hwnd, SB_HORZ, scrollX_, 1);
  SetScrollPos(hwnd, SB_VERT, scrollY_, 1);
  ::vorn::InvalidateRect(hwnd, nullptr, 0);
  if (designer->GroupView().hwnd) ::vorn::InvalidateRect(designer->GroupView().hwnd, nullptr, 0);
}

namespace {
// Turns a scroll code into the wanted position, which may lie outside the range because ScrollTo
// limits it. Codes not listed, such as the end of a scroll, keep the position.
int ScrollTarget(int code, int position, int current, int thumb) {
  switch (code) {
    case SB_LINEUP: return current - kLineStep;
    case SB_LINEDOWN: return current + kLineStep;
    case SB_PAGEUP: return current - kPageStep;
    case SB_PAGEDOWN: return current + kPageStep;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: return thumb;
    default: return position;
  }
}
}  // namespace

LRESULT CReportDesignerView::OnHScroll(WPARAM w, LPARAM) {
  // The low word holds the scroll code and the high word the thumb position, which has a meaning
  // just for the two thumb codes.
  ScrollTo(ScrollTarget(LOWORD(w), scrollX_, scrollX_, HIWORD(w)), scrollY_);
  return 0;
}

LRESULT CReportDesignerView::OnVScroll(WPARAM w, LPARAM) {
  ScrollTo(scrollX_, ScrollTarget(LOWORD(w), scrollY_, scrollY_, HIWORD(w)));
  return 0;
}

}  // namespace vorn
