/*
 * Paints a column with one short word beside each criteria row. The owner sets the geometry, row
 * count, top row and block caption; SetBlockCaption turns the caption into a negation flag and a
 * connective, LineTexts turns these into one string per visible line, and Paint draws them. The
 * setters leave the window as it is, so Repaint has to follow them.
 */
#include "queryeditor/grids/block_info.h"

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/query_windows.h"

namespace vorn::queryeditor {
namespace {

constexpr const char16_t* kBlockInfoClass = u"TBlockOpInfo";
constexpr COLORREF kGray = RGB(128, 128, 128), kSilver = RGB(192, 192, 192);

}  // namespace

// The parent may have destroyed the window already, hence IsWindow. Clearing the user data first
// keeps messages sent during the destruction away from this object.
TBlockOpInfo::~TBlockOpInfo() {
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
}

void TBlockOpInfo::Create(HWND parent, const RECT& bounds) {
  RegisterQueryWindowClass(kBlockInfoClass, &TBlockOpInfo::WindowProc, 0, GetSysColorBrush(COLOR_BTNFACE));
  hwnd_ = CreateWindowExW(0, kBlockInfoClass, u"", WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                          bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  LOGFONTW lf{};
  lf.lfHeight = -11;
  lf.lfCharSet = DEFAULT_CHARSET;
  const std::u16string face = u"Arial";
  // copy writes no terminator; the zeroed LOGFONTW supplies it.
  face.copy(lf.lfFaceName, face.size());
  font_ = CreateFontIndirectW(&lf);
}

void TBlockOpInfo::SetBlockCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // NONE gives NOT with OR, NOT ALL gives NOT with AND.
  negated_ = caption == "NONE" || caption == "NOT ALL";
  connective_ = caption == "ALL" || caption == "NOT ALL" ? "AND" : "OR";
}

std::vector<std::string> TBlockOpInfo::LineTexts(int height) const {
  std::vector<std::string> lines;
  // The count includes the header row: with a count of 5 and top row 2, rows 2 to 4 give three
  // lines.
  const int n = rowCount_ - scroll_;
  int y = HeaderHeight;
  for (int i = 1; i <= n && y <= height; ++i, y += RowHeight) {
    if (i == 1) lines.push_back(negated_ ? "NOT" : scroll_ > 1 ? connective_ : std::string());
    else lines.push_back(connective_);
    // With no row height y would never move down, so one line ends the loop.
    if (RowHeight <= 0) break;
  }
  return lines;
}

void TBlockOpInfo::Repaint() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
}

void TBlockOpInfo::Paint(HDC hdc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  HGDIOBJ old = SelectObject(hdc, font_);
  SetTextColor(hdc, kGray);
  SetBkColor(hdc, kSilver);
  SetBkMode(hdc, OPAQUE);
  int y = HeaderHeight;
  for (const std::string& line : LineTexts(static_cast<int>(client.bottom))) {
    if (!line.empty()) {
      const std::u16string text = Utf8ToUtf16(line);
      TextOutW(hdc, RowLeft, y, text.c_str(), static_cast<int>(text.size()));
    }
    // An empty line still takes its height, which keeps the later words beside their rows.
    y += RowHeight;
  }
  SelectObject(hdc, old);
}

LRESULT TBlockOpInfo::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TBlockOpInfo* self = WindowObject<TBlockOpInfo>(hwnd);
  if (self && message == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hwnd, &ps);
    self->Paint(hdc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace vorn::queryeditor
