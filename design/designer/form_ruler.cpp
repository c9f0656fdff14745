/*
 * Runs the pair of rulers along the top and left of a design window, with ticks and labels in the
 * form's metric, the selection's extent as an inverted band, a mark that follows the mouse, and
 * page margin markers that can be dragged. CFormRuler owns both rulers and passes scrolling,
 * extent and margins to them; the vertical ruler derives from the horizontal one and exchanges the
 * axes. Positions are kept in unscrolled pixels and scrollOffset_ comes off only when drawing. The
 * band and the mouse mark are drawn by inversion, so the stored state must match the screen. A
 * full paint happens in the erase message, so repainting needs an invalidation that erases.
 */
#include "design/designer/form_ruler.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "controls/classes/class_registration.h"
#include "forms/core/container_interface.h"
#include "forms/core/metrics.h"
#include "host/os/back_end.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr int kRulerThickness = 20;  // a ruler is 20 pixels across
constexpr int kRulerOffset = 19;     // and starts one pixel before the view
constexpr unsigned kRulerFaceString = 31215;
constexpr int kMetricPixelsCode = 6;
constexpr COLORREF kBorderGrey = RGB(128, 128, 128);
constexpr COLORREF kMarkColour = 0x808000;
constexpr int kMarkerHalf = 4;  // the margin marker's half width

// The window class and the one font of every ruler, made on first use.
HFONT RulerFont() {
  // The initializer runs once, so the class is registered and the font made at the first call, and
  // later rulers share both.
  static HFONT font = [] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // Asked first, since registering a class name that exists in this module would fail.
    if (!GetClassInfoExW(instance, u"JSRulerClass", &existing)) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.style = 0x1040;
      wc.lpfnWndProc = FrameworkWindowProc;
      wc.hInstance = instance;
      wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
      wc.lpszClassName = u"JSRulerClass";
      RegisterClassExW(&wc);
    }
    const std::u16string face(ResourceString(kRulerFaceString));
    return CreateFontW(10, 0, 0, 0, 100, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                       reinterpret_cast<LPCWSTR>(face.c_str()));
  }();
  return font;
}

RECT ClientOf(HWND hwnd) {
  RECT r{};
  ::vorn::GetClientRect(hwnd, &r);
  return r;
}

// Edges may come in either order and are swapped as needed; an empty strip draws nothing.
// MoveExtentRect relies on this, as an edge can move either way.
void InvertStrip(HDC dc, RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  if (r.right > r.left && r.bottom > r.top) InvertRect(dc, &r);
}

// The design window's own conversion from the metric to pixels, or the
// common one at the screen's resolution and a character of `charSize`.
int MetricToPixelsOf(HWND designWindow, int metric, double value, bool vertical) {
  // An unknown window gives a null pointer, and the cast of null or of another window type is null
  // too, which leads to the common conversion.
  auto* container = dynamic_cast<IControlContainer*>(CWnd::FromHandlePermanent(designWindow));
  if (container)
    return static_cast<int>(vertical ? container->ConvertY(metric, kMetricPixelsCode, value)
                                     : container->ConvertX(metric, kMetricPixelsCode, value));
  return MetricToPixels(value, metric, vertical ? ScreenPixelsPerInchY() : ScreenPixelsPerInchX(),
                        vertical ? 16 : 6);
}

std::u16string LabelText(int value) {
  // Thousands are cut, not rounded: 950 gives "950", 2000 gives "2k", and 1050 gives "1k".
  const std::string text = value >= 1000 ? std::to_string(value / 1000) + "k" : std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

// ---- the horizontal ruler ----

const MessageMapEntry CFormHRuler::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CFormHRuler::OnRulerPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CFormHRuler::OnRulerEraseBackground),
    VORN_MESSAGE(WM_LBUTTONDOWN, CFormHRuler::OnRulerLButtonDown),
};
const MessageMap CFormHRuler::messageMap{"CFormHRuler", &CWnd::messageMap, CFormHRuler::messageEntries};

bool CFormHRuler::CreateRuler(HWND designWindow) {
  // Called for its side effect: the window class must be registered before CreateEx uses it. The
  // window starts with no size, and Layout gives it one.
  RulerFont();
  CWnd* parent = CWnd::FromHandle(designWindow);
  return CreateEx(0, reinterpret_cast<LPCWSTR>(u"JSRulerClass"), reinterpret_cast<LPCWSTR>(u""), 0x54000000,
                  RECT{0, 0, 0, 0}, parent, 0);
}

// Only stores the rectangle. SetExtent inverts the old band before this call and the new one after
// it.
void CFormHRuler::SetExtentRect(RECT rect) {
  rect.top = 0;
  extent_ = rect;
}

// Inverts just the strips between the old and new edges. Going from 20..60 to 30..80 it inverts
// 20..30, which goes dark to plain, and 60..80, which joins the band. This works only if the
// stored extent is the one on the screen.
void CFormHRuler::MoveExtentRect(RECT rect) {
  HDC dc = GetDC(hwnd);
  InvertStrip(dc, {extent_.left - scrollOffset_, 0, rect.left - scrollOffset_, kRulerThickness});
  InvertStrip(dc, {extent_.right - scrollOffset_, 0, rect.right - scrollOffset_, kRulerThickness});
  ReleaseDC(hwnd, dc);
  extent_.left = rect.left;
  extent_.right = rect.right;
}

void CFormHRuler::DrawMarker(HDC dc, int position) {
  const int at = position - scrollOffset_;
  if (at < 0) return;
  // A small downward triangle, inverted (the marker's mask and image).
  for (int row = 0; row <= kMarkerHalf; ++row) InvertStrip(dc, {at - kMarkerHalf + row, row, at + kMarkerHalf - row + 1, row + 1});
}

// Draws with the pen the caller has selected, then a white line one pixel further for a raised
// look. The line runs from `start` to the ruler's edge, so a smaller start gives a longer tick.
void CFormHRuler::DrawTick(HDC dc, int position, int start) {
  const int at = position - scrollOffset_;
  MoveToEx(dc, at, start, nullptr);
  LineTo(dc, at, kRulerThickness);
  HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveToEx(dc, at + 1, start, nullptr);
  LineTo(dc, at + 1, kRulerThickness);
  SelectObject(dc, old);
}

void CFormHRuler::DrawLabel(HDC dc, int position, int value) {
  const std::u16string text = LabelText(value);
  RECT size{0, 0, 0, 0};
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &size,
            DT_CALCRECT | DT_SINGLELINE);
  // The label ends three pixels before its tick.
  const int right = position - scrollOffset_ - 3;
  RECT box{right - (size.right - size.left), 3, right, 3 + (size.bottom - size.top) + 3};
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &box,
            DT_CENTER | DT_SINGLELINE);
  lastLabels_ += (lastLabels_.empty() ? u"" : u" ") + text;
}

// The unscrolled position of the ruler's far end, which is where PaintRuler stops.
int CFormHRuler::Length() { return ClientOf(hwnd).right + scrollOffset_; }

int CFormHRuler::UnitsToPixels(double value) {
  return MetricToPixelsOf(owner_->DesignWindow(), owner_->GetMetric(), value, false);
}

int CFormHRuler::LabelStep(int metric) {
  // characters, twips, points, inches, centimetres, millimetres, pixels
  static constexpr int kSteps[7] = {8, 1000, 50, 1, 2, 20, 50};
  // An unknown metric gives 0, which PaintRuler raises to 1 so that its loop can advance.
  return metric >= 0 && metric < 7 ? kSteps[metric] : 0;
}

// ---- dragging a margin marker ----

constexpr int kMarkerReach = 8;  // a press this near a marker (exclusive) grabs it

LRESULT CFormHRuler::OnRulerLButtonDown(WPARAM, LPARAM lParam) {
  // The casts to int16_t keep negative coordinates negative.
  DragMarginMarker({static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
  return 0;
}

// Drawn with R2_NOTXORPEN, so a second call with the same position restores what was below. Each
// line needs such a pair, with the scroll offset unchanged.
void CFormHRuler::DrawMarginLine(int position) {
  HWND design = owner_->DesignWindow();
  if (!design) return;
  RECT client = ClientOf(design);
  HDC dc = GetDC(design);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  // The ruler begins kRulerOffset pixels into the design window, so a ruler position needs that
  // added there.
  const int at = position - scrollOffset_ + kRulerOffset;
  if (vertical_) {
    MoveToEx(dc, 0, at, nullptr);
    LineTo(dc, client.right, at);
  } else {
    MoveToEx(dc, at, 0, nullptr);
    LineTo(dc, at, client.bottom);
  }
  SetROP2(dc, oldRop);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  ReleaseDC(design, dc);
}

void CFormHRuler::MoveMarker(bool first, int position) {
  int& marker = first ? firstMarker_ : secondMarker_;
  auto area = [&](int at) {
    at -= scrollOffset_;
    return vertical_ ? RECT{0, at - kMarkerHalf - 1, kRulerThickness, at + kMarkerHalf + 2}
                     : RECT{at - kMarkerHalf - 1, 0, at + kMarkerHalf + 2, kRulerThickness};
  };
  // Both areas reach one pixel past the marker on each side. The marker is changed before the
  // invalidations, and UpdateWindow paints at once, so DragMarginMarker can draw its line over a
  // finished ruler.
  const RECT before = area(marker), after = area(position);
  marker = position;
  ::vorn::InvalidateRect(hwnd, &before, 1);
  ::vorn::InvalidateRect(hwnd, &after, 1);
  ::vorn::UpdateWindow(hwnd);
}

// Follows the mouse in its own message loop and returns only when the drag is over. The page gets
// its new margins once, at the end.
void CFormHRuler::DragMarginMarker(POINT press) {
  IPageMargins* page = owner_->PageMargins();
  double margins[4] = {0, 0, 0, 0};  // left, top, right, bottom
  if (!page || !page->GetPageMargins(margins)) return;
  // The scale (units a pixel) from the far margin and its marker.
  const int distance = pageExtent_ - secondMarker_;
  const double far = vertical_ ? margins[3] : margins[2];
  const double scale = distance != 0 ? far / distance : 1.0;
  const int at = (vertical_ ? press.y : press.x) + scrollOffset_;
  bool first;
  // A marker 7 pixels away is grabbed, one 8 away is not. If both are within reach, the first one
  // wins.
  if (firstMarker_ >= 0 && std::abs(at - firstMarker_) < kMarkerReach) first = true;
  else if (secondMarker_ >= 0 && std::abs(at - secondMarker_) < kMarkerReach) first = false;
  else return;
  if (HWND held = GetCapture(); held && held != hwnd) return;
  // The distance between press and marker is kept so the marker does not jump. A press at 123 on a
  // marker at 120 gives 3, and the mouse at 153 then puts the marker at 150.
  const int grab = at - (first ? firstMarker_ : secondMarker_);
  const int start = first ? firstMarker_ : secondMarker_;
  owner_->HideMarks();
  SetCapture(hwnd);
  // From here to the end of the loop one line stands at the marker's place. Each move removes it
  // and draws it anew, and the call after the loop removes the last one.
  DrawMarginLine(start);
  for (bool done = false; !done;) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // On a display the person goes on dragging; headless nothing more
      // will come.
      if (DisplayBackEndAttached()) {
        WaitMessage();
        continue;
      }
      break;
    }
    if (msg.message == WM_QUIT) {
      // The quit message was taken from the queue here, so it is posted again for the outer loop
      // to end on.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // If another window has taken the capture the drag is over, and the marker stays where it is.
    if (GetCapture() != hwnd) break;
    switch (msg.message) {
      case WM_MOUSEMOVE: case WM_LBUTTONUP: case WM_RBUTTONDOWN: {
        POINT p = msg.pt;
        // The message's point is in screen coordinates, whichever window it was sent to.
        ScreenToClient(hwnd, &p);
        const int position = (vertical_ ? p.y : p.x) + scrollOffset_ - grab;
        const int current = first ? firstMarker_ : secondMarker_;
        // A marker never goes to a negative place.
        if (position >= 0 && position != current) {
          DrawMarginLine(current);
          MoveMarker(first, position);
          DrawMarginLine(position);
        }
        // Releasing the left button or pressing the right one moves the marker a last time and
        // ends the drag.
        done = msg.message != WM_MOUSEMOVE;
        break;
      }
      case WM_KEYDOWN:
        // Escape ends the drag where the marker is.
        if (msg.wParam == VK_ESCAPE) done = true;
        break;
      case WM_CANCELMODE:
        done = true;
        break;
      default:
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        break;
    }
  }
  const int end = first ? firstMarker_ : secondMarker_;
  DrawMarginLine(end);
  // Released only if still held, so a capture taken by another window is left alone.
  if (GetCapture() == hwnd) ReleaseCapture();
  // Without a net move the page's margins are not written.
  if (end == start) return;
  double& margin = vertical_ ? margins[first ? 1 : 3] : margins[first ? 0 : 2];
  margin = first ? end * scale : (pageExtent_ - end) * scale;
  page->SetPageMargins(margins, !vertical_);
}

// All three values are unscrolled pixels. The second marker is a position from the page's start,
// and pageExtent_ is needed to turn it back into a margin.
void CFormHRuler::SetMarkers(int first, int second, int pageExtent) {
  firstMarker_ = first;
  secondMarker_ = second;
  pageExtent_ = pageExtent;
}

// A small diamond drawn with R2_XORPEN, so drawing it again at the same place removes it.
void CFormHRuler::DrawPositionMark(HDC dc, POINT at) {
  HPEN pen = CreatePen(PS_SOLID, 1, kMarkColour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const int oldRop = SetROP2(dc, R2_XORPEN);
  MoveToEx(dc, at.x, at.y, nullptr);
  LineTo(dc, at.x - 3, at.y + 3);
  LineTo(dc, at.x, at.y + 6);
  LineTo(dc, at.x + 3, at.y + 3);
  LineTo(dc, at.x, at.y);
  SetROP2(dc, oldRop);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void CFormHRuler::MovePositionMark(POINT to) {
  HDC dc = GetDC(hwnd);
  // -10,-10 stands for no mark on the screen. Any other value means one is drawn there and must be
  // removed first.
  if (mark_.x != -10 || mark_.y != -10) DrawPositionMark(dc, mark_);
  mark_ = to;
  DrawPositionMark(dc, mark_);
  ReleaseDC(hwnd, dc);
}

void CFormHRuler::HidePositionMark() {
  if (mark_.x != -10 || mark_.y != -10) {
    HDC dc = GetDC(hwnd);
    DrawPositionMark(dc, mark_);
    ReleaseDC(hwnd, dc);
  }
  mark_ = {-10, -10};
}

// Inverts the extent across the full thickness, but only inside `within`. An extent without width
// and height draws nothing.
void CFormHRuler::InvertExtent(HDC dc, const RECT& within) {
  RECT band = extent_;
  if (vertical_) {
    band.left = 0;
    band.right = kRulerThickness;
    OffsetRect(&band, 0, -scrollOffset_);
  } else {
    band.top = 0;
    band.bottom = kRulerThickness;
    OffsetRect(&band, -scrollOffset_, 0);
  }
  RECT part{};
  if (extent_.right > extent_.left || extent_.bottom > extent_.top)
    if (IntersectRect(&part, &band, &within)) InvertRect(dc, &part);
}

void CFormHRuler::PaintRuler(HDC dc, const RECT& updateIn) {
  const RECT client = ClientOf(hwnd);
  // An empty update rectangle means the whole client area is painted.
  RECT update = IsRectEmpty(&updateIn) ? client : updateIn;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &update, face);
  DeleteObject(face);
  HPEN grey = CreatePen(PS_SOLID, 1, kBorderGrey);
  HGDIOBJ oldPen = SelectObject(dc, grey);
  MoveToEx(dc, update.left, client.bottom - 1, nullptr);
  LineTo(dc, update.right, client.bottom - 1);
  MoveToEx(dc, client.right - 1, update.top, nullptr);
  LineTo(dc, client.right - 1, update.bottom);
  SelectObject(dc, oldPen);
  DeleteObject(grey);
  // The fill has just wiped a mark in this area. Keeping its place would make the next
  // HidePositionMark draw it instead of removing it.
  if (PtInRect(&update, mark_)) mark_ = {-10, -10};
  DrawMarker(dc, firstMarker_);
  DrawMarker(dc, secondMarker_);
  const int metric = owner_->GetMetric();
  // The scale is worked out again only when the metric changes. Measuring 200 units at once keeps
  // more precision than measuring one.
  if (metric != cachedMetric_) {
    pixelsPer200_ = UnitsToPixels(200);
    labelStep_ = std::max(1, LabelStep(metric));
    cachedMetric_ = metric;
  }
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, RulerFont());
  oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // For inches at 96 pixels each, 200 units are 19200 pixels and a step of 1 is 96, so a quarter
  // is 24: ticks at 24, 48 and 72, and the labelled one at 96.
  const int quarter = (pixelsPer200_ * labelStep_ / 200) / 4;
  lastLabels_.clear();
  int position = 0;
  double value = 0;
  int label = labelStep_;
  const int end = Length();
  for (int guard = 0; position < end && guard < 100000; ++guard) {
    DrawTick(dc, position + quarter, 15);
    DrawTick(dc, position + 3 * quarter, 15);
    DrawTick(dc, position + 2 * quarter, 10);
    value += labelStep_;
    // Each position is converted from the running value, not added to the last one, so rounding
    // does not pile up. At 75.6 pixels a step the places are 75, 151 and 226, while adding 75
    // would reach 225.
    const int next = UnitsToPixels(value);
    if (next <= position) break;  // a scale that does not advance ends the paint
    position = next;
    DrawTick(dc, position, 3);
    DrawLabel(dc, position, label);
    label += labelStep_;
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  // The fill removed the band only within the update area, so it is inverted again only there;
  // inverting all of it would switch off the rest.
  InvertExtent(dc, update);
  DrawMarker(dc, firstMarker_);
  DrawMarker(dc, secondMarker_);
}

// BeginPaint sends the erase message, and that handler draws the ruler. The two calls are needed
// all the same, as they validate the window and so stop further paint messages.
LRESULT CFormHRuler::OnRulerPaint(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  BeginPaint(hwnd, &paint);
  EndPaint(hwnd, &paint);
  return 0;
}

LRESULT CFormHRuler::OnRulerEraseBackground(WPARAM wParam, LPARAM) {
  RECT update{};
  ::vorn::GetUpdateRect(hwnd, &update, 0);
  PaintRuler(reinterpret_cast<HDC>(wParam), update);
  // Tells BeginPaint that the background is done.
  return 1;
}

// ---- the vertical ruler: the axes exchanged ----

void CFormVRuler::SetExtentRect(RECT rect) {
  rect.left = 0;
  extent_ = rect;
}

void CFormVRuler::MoveExtentRect(RECT rect) {
  HDC dc = GetDC(hwnd);
  // As on the horizontal ruler, only the strips between old and new edges are inverted, here for
  // top and bottom.
  InvertStrip(dc, {0, extent_.top - scrollOffset_, kRulerThickness, rect.top - scrollOffset_});
  InvertStrip(dc, {0, extent_.bottom - scrollOffset_, kRulerThickness, rect.bottom - scrollOffset_});
  ReleaseDC(hwnd, dc);
  extent_.top = rect.top;
  extent_.bottom = rect.bottom;
}

void CFormVRuler::DrawMarker(HDC dc, int position) {
  const int at = position - scrollOffset_;
  if (at < 0) return;
  // The triangle points right: column 0 is nine pixels high and column 4 is one.
  for (int column = 0; column <= kMarkerHalf; ++column)
    InvertStrip(dc, {column, at - kMarkerHalf + column, column + 1, at + kMarkerHalf - column + 1});
}

void CFormVRuler::DrawTick(HDC dc, int position, int start) {
  const int at = position - scrollOffset_;
  MoveToEx(dc, start, at, nullptr);
  LineTo(dc, kRulerThickness, at);
  HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_PEN));
  MoveToEx(dc, start, at + 1, nullptr);
  LineTo(dc, kRulerThickness, at + 1);
  SelectObject(dc, old);
}

void CFormVRuler::DrawLabel(HDC dc, int position, int value) {
  const std::u16string text = LabelText(value);
  RECT size{0, 0, 0, 0};
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &size,
            DT_CALCRECT | DT_SINGLELINE);
  // The label's lower edge lies three pixels above its tick.
  const int bottom = position - scrollOffset_ - 3;
  RECT box{0, bottom - (size.bottom - size.top), size.right - size.left, bottom};
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &box,
            DT_RIGHT | DT_SINGLELINE);
  lastLabels_ += (lastLabels_.empty() ? u"" : u" ") + text;
}

int CFormVRuler::Length() { return ClientOf(hwnd).bottom + scrollOffset_; }

int CFormVRuler::UnitsToPixels(double value) {
  return MetricToPixelsOf(owner_->DesignWindow(), owner_->GetMetric(), value, true);
}

// Only metric 0 differs, with a label every 4 units instead of 8.
int CFormVRuler::LabelStep(int metric) { return metric == 0 ? 4 : CFormHRuler::LabelStep(metric); }

// ---- the pair ----

namespace {
int lastRefreshedMetric = -1;  // shared by every pair
}  // namespace

CFormRuler::CFormRuler() : vertical_(this), horizontal_(this) {}

CFormRuler::~CFormRuler() {
  // A window that is already gone has no handle and is passed over.
  if (vertical_.hwnd) vertical_.DestroyWindow();
  if (horizontal_.hwnd) horizontal_.DestroyWindow();
}

bool CFormRuler::Create(HWND designWindow) {
  designWindow_ = designWindow;
  metric_ = 0;
  visible_ = true;
  // The windows have no size until Layout runs. If the vertical ruler fails, the horizontal one is
  // not created.
  return vertical_.CreateRuler(designWindow) && horizontal_.CreateRuler(designWindow);
}

void CFormRuler::UpdateVisibility() {
  // The horizontal ruler stands for both, as they are shown and hidden together.
  if (!horizontal_.hwnd || ::vorn::IsWindowVisible(horizontal_.hwnd) == visible_) return;
  for (HWND h : {horizontal_.hwnd, vertical_.hwnd}) ::vorn::ShowWindow(h, visible_ ? SW_SHOWNA : SW_HIDE);
}

void CFormRuler::Layout() {
  UpdateVisibility();
  // The marks are taken off at their remembered places before the windows change size.
  HideMarks();
  const RECT client = ClientOf(designWindow_);
  auto place = [](HWND h, RECT want) {
    RECT now{};
    ::vorn::GetWindowRect(h, &now);
    // Brings the window's screen rectangle into the parent's coordinates, so it can be compared
    // and a ruler already in place is not moved.
    MapWindowPoints(nullptr, ::vorn::GetParent(h), reinterpret_cast<POINT*>(&now), 2);
    if (now.left != want.left || now.top != want.top || now.right != want.right || now.bottom != want.bottom)
      ::vorn::SetWindowPos(h, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // With a client area 400 wide the ruler spans 19 to 401, so its last column, which holds the
  // grey end line, falls just outside.
  place(horizontal_.hwnd, {kRulerOffset, 0, client.right + 1, kRulerThickness});
  place(vertical_.hwnd, {0, kRulerOffset, kRulerThickness, client.bottom + 1});
}

void CFormRuler::Refresh() {
  UpdateVisibility();
  if (metric_ == lastRefreshedMetric) return;
  lastRefreshedMetric = metric_;
  Repaint();
}

void CFormRuler::Repaint() {
  UpdateVisibility();
  ::vorn::InvalidateRect(horizontal_.hwnd, nullptr, 1);
  ::vorn::InvalidateRect(vertical_.hwnd, nullptr, 1);
}

void CFormRuler::BringToTop() {
  if (!visible_) return;
  for (HWND h : {horizontal_.hwnd, vertical_.hwnd})
    ::vorn::SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CFormRuler::SetScrollOffsets(int horizontal, int vertical) {
  // Only a ruler whose offset changed is repainted. Extent and markers are stored unscrolled and
  // need no change.
  if (horizontal != horizontal_.ScrollOffset()) {
    horizontal_.SetScrollOffset(horizontal);
    ::vorn::InvalidateRect(horizontal_.hwnd, nullptr, 1);
  }
  if (vertical != vertical_.ScrollOffset()) {
    vertical_.SetScrollOffset(vertical);
    ::vorn::InvalidateRect(vertical_.hwnd, nullptr, 1);
  }
}

void CFormRuler::SetMargins(int left, int rightMargin, int top, int bottomMargin, int pageWidth, int pageHeight) {
  // The far margin becomes a position: a page of 800 with a right margin of 80 puts the marker at
  // 720.
  horizontal_.SetMarkers(left, pageWidth - rightMargin, pageWidth);
  vertical_.SetMarkers(top, pageHeight - bottomMargin, pageHeight);
  Repaint();
}

void CFormRuler::SetExtent(const RECT& rect) {
  for (CFormHRuler* r : {static_cast<CFormHRuler*>(&horizontal_), static_cast<CFormHRuler*>(&vertical_)}) {
    if (!r->hwnd) continue;
    const RECT all = ClientOf(r->hwnd);
    HDC dc = GetDC(r->hwnd);
    // Takes the old band off while the old extent is still stored; the second call draws the new
    // one.
    r->InvertExtent(dc, all);
    r->SetExtentRect(rect);
    r->InvertExtent(dc, all);
    ReleaseDC(r->hwnd, dc);
  }
}

// For an extent that is already drawn; only the difference is inverted.
void CFormRuler::UpdateExtent(const RECT& rect) {
  horizontal_.MoveExtentRect(rect);
  vertical_.MoveExtentRect(rect);
}

// Works from the stored extents, so the size stays the same; each ruler moves along its own axis
// only.
void CFormRuler::OffsetExtent(int dx, int dy) {
  RECT h = horizontal_.Extent(), v = vertical_.Extent();
  OffsetRect(&h, dx, 0);
  OffsetRect(&v, 0, dy);
  horizontal_.MoveExtentRect(h);
  vertical_.MoveExtentRect(v);
}

void CFormRuler::TrackPosition(POINT point) {
  if (!visible_) return;
  horizontal_.MovePositionMark({point.x, 3});
  // The diamond is six pixels high and is drawn from its top, so taking off 3 centres it on the
  // point's y.
  vertical_.MovePositionMark({6, point.y - 3});
}

void CFormRuler::HideMarks() {
  horizontal_.HidePositionMark();
  vertical_.HidePositionMark();
}

}  // namespace vorn
