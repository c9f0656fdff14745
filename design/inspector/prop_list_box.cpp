#include "design/inspector/prop_list_box.h"

#include <algorithm>

#include "controls/fonts/default_fonts.h"
#include "design/inspector/property_inspector.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr size_t kLongestDrawnValue = 1024;
constexpr UINT kKeyF2 = 0x71, kKeyF11 = 0x7A;
constexpr int kMarkCell = 7;
int sharedMarkWidth = 0;

// The rows of the line pattern: a dotted line in the button-shadow colour.
constexpr uint16_t kLinePatternRows[8] = {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};

HFONT FontOfKind(int kind) {
  CFont* font = GetStockUIFont(kind);
  return font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
}

void DrawSingleLine(HDC dc, const std::u16string& text, RECT box, COLORREF ink) {
  SetTextColor(dc, ink);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void VerticalLine(HDC dc, int x, int top, int bottom, COLORREF colour) {
  for (int y = top; y < bottom; ++y) SetPixel(dc, x, y, colour);
}

}  // namespace

CPropListBox::CPropListBox(IPropertyInspector* inspector, HWND list) : inspector_(inspector), list_(list) {}

CPropListBox::~CPropListBox() {
  if (linePattern_) DeleteObject(linePattern_);
  if (patternBits_) DeleteObject(patternBits_);
}

int CPropListBox::MarkWidth() { return sharedMarkWidth; }

int CPropListBox::Count() const {
  return list_ ? static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)) : 0;
}

int CPropListBox::TopIndex() const {
  return list_ ? static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0)) : 0;
}

int CPropListBox::RowHeight() {
  if (rowHeight_) return rowHeight_;
  HDC dc = GetDC(list_);
  HGDIOBJ old = SelectObject(dc, inspector_->GetInspectorFont());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(list_, dc);
  rowHeight_ = metrics.tmHeight + 3;
  return rowHeight_;
}

int CPropListBox::RowsPerPage() {
  RECT client{};
  if (list_) GetClientRect(list_, &client);
  const int height = RowHeight();
  return height > 0 ? (client.bottom - client.top) / height : 0;
}

void CPropListBox::SetDefaultSplit(const RECT& client) {
  const int width = client.right - client.left - 2 * GetSystemMetrics(SM_CYFRAME);
  split_ = std::max(20, static_cast<int>(0.4 * width));
}

void CPropListBox::SetCurrentRow(int row, bool keepScreenPosition, bool notify) {
  if (inSetCurrentRow_) return;
  inSetCurrentRow_ = true;
  const int count = Count();
  row = std::min(row, count - 1);
  if (count > 0 && row < 0) row = 0;
  const int perPage = RowsPerPage();
  const int oldTop = TopIndex();
  int top = oldTop;
  if (keepScreenPosition) {
    top = row + oldTop - current_;
    if (count < row + oldTop + perPage - current_) top = count - perPage;
    top = std::max(top, 0);
  }
  if (row >= 0 && perPage > 0) {
    if (row < top) top = row;
    if (row >= top + perPage) top = row - perPage + 1;
  }
  if (row == current_ && top == oldTop) {
    inSetCurrentRow_ = false;
    return;
  }
  if (top != oldTop) SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  if (row != current_) {
    pending_ = row;
    current_ = pending_ = row;
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    if (notify) inspector_->SaveInspectorState();
  }
  inSetCurrentRow_ = false;
  inspector_->PassToList(0);
}

void CPropListBox::Reset() {
  current_ = pending_ = -1;
  CancelMode();
}

bool CPropListBox::KeyDown(UINT key, bool ctrl) {
  const int perPage = std::max(1, RowsPerPage());
  switch (key) {
    case VK_UP:
      if (current_ > 0) SetCurrentRow(current_ - 1, false, true);
      return true;
    case VK_DOWN:
      SetCurrentRow(current_ + 1, false, true);
      return true;
    case VK_PRIOR: case VK_NEXT:
      if (ctrl) return inspector_->HandleListKey(key) != 0;
      SetCurrentRow(std::max(0, current_ + (key == VK_NEXT ? perPage : -perPage)), true, true);
      return true;
    case VK_HOME: case VK_END:
      if (ctrl) SetCurrentRow(key == VK_HOME ? 0 : Count() - 1, false, true);
      return true;
    case VK_RETURN: case VK_TAB: case VK_SPACE: case VK_F1:
      inspector_->HandleListKey(key);
      return true;
    case VK_MULTIPLY: case VK_ADD: case VK_SUBTRACT:
      if (ctrl) inspector_->HandleListKey(key);
      return true;
    case kKeyF2: case kKeyF11: case VK_F12:
      inspector_->HandleFrameKey(key);
      return true;
    default:
      return true;  // never the list box's own key handling
  }
}

bool CPropListBox::Char(char16_t c) {
  if (c != u'*' && c != u'+' && c != u'-') return false;
  inspector_->HandleListKey(c);
  return true;
}

void CPropListBox::SelectRowAtPoint(POINT point) {
  if (!trackingRows_) return;
  RECT client{};
  GetClientRect(list_, &client);
  int y = std::min<int>(point.y, client.bottom);
  const int height = RowHeight();
  const int row = (y < 0 ? -1 : y / height) + TopIndex();
  SetCurrentRow(row, false, true);
}

void CPropListBox::LeftButtonDown(POINT point) {
  const int rowsEnd = (Count() - TopIndex()) * RowHeight();
  if (point.y >= rowsEnd) return;  // below the rows: the inspector window's
  if (std::abs(point.x - split_) <= 1) {
    draggingSplit_ = true;
    dragX_ = point.x;
    return;
  }
  trackingRows_ = true;
  SelectRowAtPoint(point);
}

void CPropListBox::MouseMove(POINT point) {
  if (trackingRows_) SelectRowAtPoint(point);
  else if (draggingSplit_) dragX_ = point.x;
}

void CPropListBox::LeftButtonUp(POINT point) {
  if (trackingRows_) {
    SelectRowAtPoint(point);
    trackingRows_ = false;
    inspector_->ToggleCategory(current_);
    return;
  }
  if (draggingSplit_) {
    draggingSplit_ = false;
    RECT client{};
    GetClientRect(list_, &client);
    if (point.x < client.left) split_ = -1;
    else if (point.x >= client.right) split_ = client.right - 1;
    else split_ = point.x;
  }
}

void CPropListBox::CancelMode() {
  trackingRows_ = false;
  draggingSplit_ = false;
  dragX_ = 0;
}

std::u16string CPropListBox::DrawnValueText(int row) {
  std::u16string value;
  inspector_->GetRowValueText(row, value);
  if (value.size() > kLongestDrawnValue) value.resize(kLongestDrawnValue);
  return value;
}

void CPropListBox::FillLinePattern(HDC dc, const RECT& rect) {
  if (!linePattern_) {
    patternBits_ = CreateBitmap(8, 8, 1, 1, kLinePatternRows);
    linePattern_ = CreatePatternBrush(patternBits_);
  }
  const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, linePattern_);
  PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  SelectObject(dc, old);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
}

void CPropListBox::DrawRow(HDC dc, const RECT& rect, int row) {
  const bool grey = inspector_->IsRowDisplayOnly(row) != 0;
  std::u16string name;
  const int shape = inspector_->GetRowName(row, name);
  const bool plain = inspector_->IsRowValueDefault(row) != 0;
  const std::u16string value = DrawnValueText(row);
  if (!sharedMarkWidth) {
    SIZE plus{};
    GetTextExtentPoint32W(dc, u"+", 1, &plus);
    sharedMarkWidth = 2 * plus.cx;
  }
  const int m = sharedMarkWidth;
  const int height = rect.bottom - rect.top;
  int cellLeft = rect.left + (m - kMarkCell) / 2;
  const int cellTop = rect.top + (height - kMarkCell) / 2;
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  auto dot = [&](int left) {
    RECT d{left + 3, cellTop + 2, left + 5, cellTop + 4};
    FillRect(dc, &d, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  };
  switch (shape) {
    case kShapePlain: dot(cellLeft); break;
    case kShapeExpanded: case kShapeCollapsed:
      MoveToEx(dc, cellLeft, cellTop + 3, nullptr);
      LineTo(dc, cellLeft + kMarkCell, cellTop + 3);
      if (shape == kShapeCollapsed) {
        MoveToEx(dc, cellLeft + 3, cellTop, nullptr);
        LineTo(dc, cellLeft + 3, cellTop + kMarkCell);
      }
      break;
    case kShapeInCategory: dot(cellLeft + m); break;
    default: break;
  }
  SelectObject(dc, oldPen);
  int nameLeft = shape == kShapeInCategory ? rect.left + 2 * m : shape == kShapeNoCategories ? rect.left + m / 2
                                                                                              : rect.left + m;
  const int nameRight = std::min<int>(split_ - 2, rect.right);
  nameLeft = std::min(nameLeft, nameRight);
  HGDIOBJ oldFont = SelectObject(dc, inspector_->GetInspectorFont());
  DrawSingleLine(dc, name, RECT{nameLeft, rect.top, nameRight, rect.bottom}, GetSysColor(COLOR_BTNTEXT));
  if (!plain) SelectObject(dc, FontOfKind(0));
  const int valueLeft = std::min<int>(split_ + 3, rect.right);
  DrawSingleLine(dc, value, RECT{valueLeft, rect.top, rect.right, rect.bottom},
                 GetSysColor(grey ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
  SelectObject(dc, oldFont);
  FillLinePattern(dc, RECT{split_, rect.top, split_ + 1, rect.bottom});
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (int x : {split_ - 2, split_ - 1, split_ + 1, split_ + 2}) VerticalLine(dc, x, rect.top, rect.bottom, face);
}

void CPropListBox::DrawItem(HDC dc, const RECT& item, int row) {
  const int width = item.right - item.left, height = item.bottom - item.top;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  RECT all{0, 0, width, height};
  FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
  if (row >= 0 && row < Count()) {
    DrawRow(memory, RECT{1, 0, width, height}, row);
    FillLinePattern(memory, RECT{0, height - 1, width, height});
  }
  BitBlt(dc, item.left, item.top, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace vorn
