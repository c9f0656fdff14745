/*
 * Draws the rows of a property list box, moves the current row by key and mouse, and lays an
 * in-place editor and small buttons over that row. SetCurrentRow commits the row being left,
 * scrolls, then lets SetupEditors choose and place the controls from the inspector's flags. Edited
 * text passes through CommitEdit to the inspector and is read back from it, so the values live
 * there, while this code keeps the row, the split and the edit state. The busy and validating
 * marks keep its own text changes and a refusal's message box from passing for typing or for
 * leaving the row.
 */
#include "design/inspector/prop_list_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "controls/fonts/default_fonts.h"
#include "design/inspector/prop_editors.h"
#include "design/inspector/prop_template_edit.h"
#include "design/inspector/property_inspector.h"
#include "engine/builtins/set_state.h"
#include "host/os/control_state.h"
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

// Limits drawing only: the editor is filled from ModelText, which does not cut the value.
constexpr size_t kLongestDrawnValue = 1024;
constexpr UINT kKeyF2 = 0x71, kKeyF11 = 0x7A;
// Odd, so that the plus and minus strokes at offset 3 have three pixels on either side.
constexpr int kMarkCell = 7;
// Zero until the first row is drawn; DrawRow measures it once and every list then shares it.
int sharedMarkWidth = 0;

// The rows of the line pattern: a dotted line in the button-shadow colour.
constexpr uint16_t kLinePatternRows[8] = {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00};

HFONT FontOfKind(int kind) {
  CFont* font = GetStockUIFont(kind);
  return font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
}

// DT_NOPREFIX keeps an ampersand in a name or value as a character instead of turning it into an
// underline.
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
  // The buttons and editors are children of the selection window, so they go before it. `editor_`
  // only points at one of the two editors and is cleared first, so EditorHandle answers null while
  // they are being destroyed.
  buttons_.clear();
  editor_ = nullptr;
  templateEdit_.reset();
  spinEdit_.reset();
  selection_.reset();
  // This list is a pop-up held by a bare handle and not a child of the selection, so nothing above
  // destroys it.
  if (cycleList_ && IsWindow(cycleList_)) DestroyWindow(cycleList_);
  if (linePattern_) DeleteObject(linePattern_);
  if (patternBits_) DeleteObject(patternBits_);
}

int CPropListBox::MarkWidth() { return sharedMarkWidth; }

int FontTextHeight(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics.tmHeight;
}

int CPropListBox::Count() const {
  return list_ ? static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)) : 0;
}

int CPropListBox::TopIndex() const {
  return list_ ? static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0)) : 0;
}

// Measured once and kept; zero means not measured yet. The 3 extra pixels include the dotted line
// DrawItem puts at the bottom: a text height of 13 gives rows of 16.
int CPropListBox::RowHeight() {
  if (rowHeight_) return rowHeight_;
  rowHeight_ = FontTextHeight(list_, inspector_->GetInspectorFont()) + 3;
  return rowHeight_;
}

// Counts whole rows only: a client height of 170 with rows of 16 gives 10. The result is 0 without
// a list or when not even one row fits, so callers that step or lay out by it raise it to 1.
int CPropListBox::RowsPerPage() {
  RECT client{};
  if (list_) GetClientRect(list_, &client);
  const int height = RowHeight();
  return height > 0 ? (client.bottom - client.top) / height : 0;
}

// Puts the split at 40 percent of the width less two frames, but not below 20: a width of 300 with
// frames of 4 gives 0.4 * 292, cut to 116.
void CPropListBox::SetDefaultSplit(const RECT& client) {
  const int width = client.right - client.left - 2 * GetSystemMetrics(SM_CYFRAME);
  split_ = std::max(20, static_cast<int>(0.4 * width));
}

// Makes `row` current, clamped to the existing rows, or -1 in an empty list. With
// `keepScreenPosition` the list scrolls by as much as the row moves, which paging uses. The guard
// drops calls that come back in while the commit, the list messages or the inspector are at work.
void CPropListBox::SetCurrentRow(int row, bool keepScreenPosition, bool notify) {
  if (inSetCurrentRow_) return;
  inSetCurrentRow_ = true;
  const int count = Count();
  row = std::min(row, count - 1);
  if (count > 0 && row < 0) row = 0;
  const int perPage = RowsPerPage();
  int oldTop = TopIndex();
  int top = oldTop;
  if (keepScreenPosition) {
    // With top 10, current 12 and a new row 22, the top becomes 20 and the row stays third on the
    // page. If that would leave blank space at the end, the last full page is shown: 25 rows at 10
    // a page give a top of 15.
    top = row + oldTop - current_;
    if (count < row + oldTop + perPage - current_) top = count - perPage;
    top = std::max(top, 0);
  }
  // Whatever the top was, it is moved just far enough to bring the row inside the page.
  if (row >= 0 && perPage > 0) {
    if (row < top) top = row;
    if (row >= top + perPage) top = row - perPage + 1;
  }
  if (row == current_ && top == oldTop) {
    inSetCurrentRow_ = false;
    return;
  }
  // A row left with an editor is committed before the new row's editors appear.
  if (row != current_ && current_ >= 0 && EditorVisible() && (ShownFlags() & 0x0001)) {
    CommitEdit(-1);
    // A negative `current_` here means the list was reset during the commit, so the top read
    // earlier may no longer hold.
    if (current_ < 0) oldTop = TopIndex();
  }
  if (top != oldTop) SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  if (row != current_) {
    pending_ = row;
    current_ = pending_ = row;
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    if (notify) inspector_->SaveInspectorState();
    if (selection_) SetupEditors(row >= 0 ? inspector_->GetRowEditFlags(row) : 0, true);
  } else if (selection_) {
    // Same row, new scroll position: only the place of the selection window changes, and the
    // editor keeps its text.
    LayoutSelection();
  }
  // Released before the inspector is called, so a row change made from that call is not dropped.
  inSetCurrentRow_ = false;
  inspector_->PassToList(0);
}

// Forgets the row without committing it. With `current_` at -1 a following SetCurrentRow finds no
// edit to commit, and SetupEditors with no flags hides the controls.
void CPropListBox::Reset() {
  current_ = pending_ = -1;
  CancelMode();
  if (selection_) SetupEditors(0, false);
}

// Answers true for nearly every key, even one that does nothing, so that the list box does not
// move its own selection behind `current_`. Only Ctrl+PageUp and Ctrl+PageDown pass on the
// inspector's answer.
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
      // Page up from row 3 with 10 rows a page gives -7 and so row 0; the upper end is clamped in
      // SetCurrentRow.
      SetCurrentRow(std::max(0, current_ + (key == VK_NEXT ? perPage : -perPage)), true, true);
      return true;
    case VK_HOME: case VK_END:
      if (ctrl) SetCurrentRow(key == VK_HOME ? 0 : Count() - 1, false, true);
      return true;
    case VK_RETURN:
      // Ctrl+Enter steps a listed value to the next one.
      if (ctrl) CycleValue();
      else inspector_->HandleListKey(key);
      return true;
    case VK_TAB: case VK_SPACE: case VK_F1:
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

// KeyDown sends the keypad's versions of these on only with Ctrl, so a plain press reaches the
// inspector once, as its character.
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
  // A point above the list needs its own case, because -3 / 16 would round to 0. It gives the row
  // before the top one, and a point below gives at most the row after the page: top 5, height 16
  // and a bottom of 160 give row 15. Dragging outside thus scrolls one row per mouse move.
  const int row = (y < 0 ? -1 : y / height) + TopIndex();
  SetCurrentRow(row, false, true);
}

void CPropListBox::LeftButtonDown(POINT point) {
  const int rowsEnd = (Count() - TopIndex()) * RowHeight();
  if (point.y >= rowsEnd) return;  // below the rows: the inspector window's
  // The split wins over the row beneath it, and one pixel on either side counts as a hit. The
  // split itself moves only on release; until then just `dragX_` follows the mouse.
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
    // Must run while `trackingRows_` is still set, since SelectRowAtPoint does nothing without it.
    SelectRowAtPoint(point);
    trackingRows_ = false;
    inspector_->ToggleCategory(current_);
    // The editor under the pointer takes a second click as a double click.
    if (EditorVisible()) SendMessageW(EditorWindow(), kMessageStartDoubleClick, 0, 0);
    return;
  }
  if (draggingSplit_) {
    draggingSplit_ = false;
    RECT client{};
    GetClientRect(list_, &client);
    // A release outside the list pins the split to the column just left of it or to its last
    // column.
    if (point.x < client.left) split_ = -1;
    else if (point.x >= client.right) split_ = client.right - 1;
    else split_ = point.x;
    // The same flags again, to place the editor and buttons by the new split.
    if (selection_) SetupEditors(ShownFlags(), false);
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
    // A monochrome bitmap's scan lines are padded to 16 bits, which is why each 8-pixel row takes
    // a whole `uint16_t`.
    patternBits_ = CreateBitmap(8, 8, 1, 1, kLinePatternRows);
    linePattern_ = CreatePatternBrush(patternBits_);
  }
  // A monochrome pattern brush takes its two colours from the device context, so they are set at
  // each use. The cached brush thus follows a change of the system colours.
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
  // Twice the width of a plus sign in the font the device context holds at this point, before the
  // inspector's font is selected.
  if (!sharedMarkWidth) {
    SIZE plus{};
    GetTextExtentPoint32W(dc, u"+", 1, &plus);
    sharedMarkWidth = 2 * plus.cx;
  }
  const int m = sharedMarkWidth;
  const int height = rect.bottom - rect.top;
  // Centres the 7-pixel mark in a column of width `m`: with `m` 14 it starts 3 pixels in.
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
      // LineTo leaves out its end point, so the stroke covers exactly the 7 pixels of the cell.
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
  // With `m` 14, names start 14 pixels in, 28 inside a category, and 7 when there are no
  // categories and so no mark.
  int nameLeft = shape == kShapeInCategory ? rect.left + 2 * m : shape == kShapeNoCategories ? rect.left + m / 2
                                                                                              : rect.left + m;
  const int nameRight = std::min<int>(split_ - 2, rect.right);
  // Keeps the box from turning inside out when the split is dragged far to the left; the name then
  // gets no width.
  nameLeft = std::min(nameLeft, nameRight);
  HGDIOBJ oldFont = SelectObject(dc, inspector_->GetInspectorFont());
  DrawSingleLine(dc, name, RECT{nameLeft, rect.top, nameRight, rect.bottom}, GetSysColor(COLOR_BTNTEXT));
  // A value that differs from its default is drawn in stock font 0; SetupEditors picks the
  // editor's font by the same test, so the text looks the same when the row becomes current.
  if (!plain) SelectObject(dc, FontOfKind(0));
  const int valueLeft = std::min<int>(split_ + 3, rect.right);
  DrawSingleLine(dc, value, RECT{valueLeft, rect.top, rect.right, rect.bottom},
                 GetSysColor(grey ? COLOR_BTNSHADOW : COLOR_BTNTEXT));
  SelectObject(dc, oldFont);
  FillLinePattern(dc, RECT{split_, rect.top, split_ + 1, rect.bottom});
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Clears two columns on each side of the dotted split, the gap left by names ending at `split_ -
  // 2` and values starting at `split_ + 3`.
  for (int x : {split_ - 2, split_ - 1, split_ + 1, split_ + 2}) VerticalLine(dc, x, rect.top, rect.bottom, face);
}

// Draws the item off screen and copies it in one go, so it does not flicker. A row out of range,
// as in an empty list, gets just the face colour.
void CPropListBox::DrawItem(HDC dc, const RECT& item, int row) {
  const int width = item.right - item.left, height = item.bottom - item.top;
  HDC memory = CreateCompatibleDC(dc);
  // Made from `dc` and not from `memory`: a new memory context holds a monochrome bitmap, and one
  // compatible with it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  RECT all{0, 0, width, height};
  FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
  if (row >= 0 && row < Count()) {
    DrawRow(memory, RECT{1, 0, width, height}, row);
    FillLinePattern(memory, RECT{0, height - 1, width, height});
  }
  BitBlt(dc, item.left, item.top, width, height, memory, 0, 0, SRCCOPY);
  // The bitmap has to be out of the context before it is deleted, as GDI does not delete a
  // selected one.
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

}  // namespace vorn

namespace vorn {

// ---- editing ----

bool CPropListBox::CreateEditors() {
  // Safe to call repeatedly: once the windows exist it just answers true. The windows are built in
  // locals and moved to the members only when all have been created, so a failure leaves
  // `selection_` null and a later call starts afresh.
  if (selection_ || !list_) return selection_ != nullptr;
  auto selection = std::make_unique<CPropSelection>(this);
  if (!selection->CreateOver(list_)) return false;
  auto editor = std::make_unique<CPropSpinEdit>(this);
  if (!editor->CreateIn(selection->hwnd)) return false;
  auto templateEditor = std::make_unique<CPropTemplateEdit>(this);
  if (!templateEditor->CreateIn(selection->hwnd)) return false;
  HFONT font = inspector_->GetInspectorFont();
  SendMessageW(selection->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  SendMessageW(editor->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  SendMessageW(templateEditor->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  // The buttons in the order they are placed from the right.
  std::vector<std::unique_ptr<CPropButton>> buttons;
  // SetupEditors walks the buttons in this order and cuts each from the right end, so the builder
  // (0x0800), when shown, is the rightmost.
  for (UINT bit : {0x0800u, 0x0080u, 0x0100u, 0x0400u, 0x1000u, 0x0200u}) {
    auto button = std::make_unique<CPropButton>(this, bit);
    if (!button->CreateIn(selection->hwnd)) return false;
    buttons.push_back(std::move(button));
  }
  selection_ = std::move(selection);
  spinEdit_ = std::move(editor);
  templateEdit_ = std::move(templateEditor);
  editor_ = spinEdit_.get();
  buttons_ = std::move(buttons);
  // CycleValue works on this hidden list when no list button is visible. Failing to create it is
  // no failure here, since CycleValue checks the handle.
  if (!cycleList_)
    cycleList_ = CreateWindowExW(0, u"LISTBOX", u"", WS_POPUP | LBS_HASSTRINGS, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
  return true;
}

HWND CPropListBox::SelectionWindow() const { return selection_ ? selection_->hwnd : nullptr; }
HWND CPropListBox::EditorWindow() const { return EditorHandle(); }
HWND CPropListBox::EditorHandle() const { return editor_ ? editor_->GetWindow() : nullptr; }
// The flags SetupEditors last laid out, not a fresh question to the inspector; after a commit the
// two can differ until the editors are set up again.
uint16_t CPropListBox::ShownFlags() const { return selection_ ? selection_->shownFlags : 0; }

bool CPropListBox::EditorVisible() const {
  HWND editor = EditorHandle();
  // Reads the editor's own style bit, unlike IsWindowVisible, which also asks the parents. The
  // editor therefore still counts as visible while FocusChanged has only the selection window
  // hidden, and its text can still be read or reverted.
  return editor && (GetWindowLongW(editor, GWL_STYLE) & WS_VISIBLE);
}

std::u16string CPropListBox::EditorText() const {
  HWND editor = EditorHandle();
  return editor ? controls::WindowText(editor) : u"";
}

void CPropListBox::PutEditorText(const std::u16string& text) {
  if (!EditorHandle()) return;
  // While `busy` is set, EditChanged ignores the change, so text put in by the code is not sent to
  // the inspector as typing.
  selection_->busy = true;
  SetWindowTextW(EditorHandle(), text.c_str());
  selection_->busy = false;
  editor_->SetSelection(0, 0);
  editor_->SetSelection(0, -1);
}

void CPropListBox::SetEditorText(std::u16string_view text) {
  // Leaves `busy` alone, unlike PutEditorText, so a change report that reaches EditChanged is
  // treated as typing.
  if (HWND editor = EditorHandle()) SetWindowTextW(editor, std::u16string(text).c_str());
}

void CPropListBox::ShowModelText() {
  modified_ = false;
  if (EditorVisible()) {
    editor_->SetModified(false);
    PutEditorText(ModelText());
  }
}

std::u16string CPropListBox::ModelText() {
  std::u16string text;
  if (current_ >= 0) inspector_->GetRowValueText(current_, text);
  return text;
}

// What the user sees when the editor is shown, typed changes included; otherwise the inspector's
// value.
void CPropListBox::GetEditText(std::u16string& text) { text = EditorVisible() ? EditorText() : ModelText(); }

// Fits the selection window to the current row and works out the value's part of it. It hides the
// window when the row is scrolled away but does not show it again; SetupEditors and FocusChanged
// do that.
void CPropListBox::LayoutSelection() {
  if (!selection_ || !selection_->hwnd) return;
  RECT item{};
  const int perPage = std::max(1, RowsPerPage());
  const int top = TopIndex();
  // The extra row lets in one that is only partly visible at the bottom: with top 5 and 10 whole
  // rows, rows 5 to 15 pass.
  if (current_ < 0 || current_ < top || current_ >= top + perPage + 1 ||
      SendMessageW(list_, LB_GETITEMRECT, static_cast<WPARAM>(current_), reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
    ShowWindow(selection_->hwnd, SW_HIDE);
    return;
  }
  item.bottom -= 1;  // the row line stays the list's
  SetWindowPos(selection_->hwnd, nullptr, item.left, item.top, item.right - item.left, item.bottom - item.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  const int width = item.right - item.left, height = item.bottom - item.top;
  // A split of 116 in a row 300 wide and 15 high gives 118, 2, 299, 14. The inner maximum keeps
  // the upper bound of the clamp from falling below its lower one in a very narrow list.
  selection_->valueRect = RECT{std::clamp(split_ + 2, 1, std::max(1, width - 1)), 2, std::max(1, width - 1),
                               std::max(2, height - 1)};
  InvalidateRect(selection_->hwnd, nullptr, kTrue);
}

// Brings the controls in line with the current row and `flags`: 0x0001 asks for an editor, 0x0040
// for buttons, and further bits say which. It loads the inspector's text and clears the modified
// mark, so an edit worth keeping must be committed first.
void CPropListBox::SetupEditors(uint16_t flags, bool moveFocus) {
  if (!selection_ || !selection_->hwnd) return;
  selection_->busy = true;
  LayoutSelection();
  RECT value = selection_->valueRect;
  const int buttonWidth = std::max(1, static_cast<int>(value.bottom - value.top));
  for (auto& button : buttons_) {
    if (current_ >= 0 && (flags & 0x0040) && (flags & button->Bit())) {
      // Each button takes a square off the right end, and the editor gets the rest: from 118 to
      // 299 with a height of 12, two buttons leave it 118 to 275.
      value.right = std::max(value.left, value.right - buttonWidth);
      // Redrawing is off while the button moves, changes its face and appears, so it is painted
      // once, by the invalidation at the end.
      button->SendMessage(WM_SETREDRAW, 0);
      SetWindowPos(button->hwnd, nullptr, value.right, value.top, buttonWidth, value.bottom - value.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      button->ApplyLook();
      SetWindowPos(button->hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      button->SendMessage(WM_SETREDRAW, 1);
      InvalidateRect(button->hwnd, nullptr, kTrue);
    } else {
      button->HideAll();
    }
  }
  const std::u16string text = ModelText();
  modified_ = false;
  // The default when neither editor serves the row, so that `editor_` still points at a live
  // editor.
  editor_ = spinEdit_.get();
  for (IPropEditInterface* editor : {static_cast<IPropEditInterface*>(spinEdit_.get()),
                                     static_cast<IPropEditInterface*>(templateEdit_.get())}) {
    editor->Reset();
    HWND window = editor->GetWindow();
    // The kind bits pick the editor: flags 0x0005 meet the spin editor's 0x0006 in 0x0004, so it
    // serves the row and shows its arrows' step.
    const bool serves = (flags & 0x0001) && (flags & editor->GetKinds()) && current_ >= 0;
    if (!serves) {
      SetWindowTextW(window, text.c_str());
      continue;
    }
    editor_ = editor;
    editor->SetEditFlags(flags);
    editor->BeginUpdate();
    HFONT font = inspector_->IsRowValueDefault(current_) ? inspector_->GetInspectorFont() : nullptr;
    if (!font)
      if (CFont* bold = GetStockUIFont(0)) font = static_cast<HFONT>(bold->GetSafeHandle());
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SetWindowTextW(window, text.c_str());
    SetWindowPos(window, nullptr, value.left, value.top, value.right - value.left, value.bottom - value.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    editor->SetSelection(0, 0);
    editor->SetSelection(0, -1);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    editor->EndUpdate(true);
  }
  // Without a row the flags are stored as 0, so later checks of ShownFlags find no editor or
  // buttons.
  selection_->shownFlags = current_ >= 0 ? flags : 0;
  // The window is shown first and laid out after, because the layout hides it again if the row is
  // off the page.
  if (current_ >= 0 && IsWindowVisible(selection_->hwnd) == kFalse)
    SetWindowPos(selection_->hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (current_ < 0) ShowWindow(selection_->hwnd, SW_HIDE);
  else LayoutSelection();
  // Cleared before the focus moves, so changes that follow from the move are no longer ignored.
  selection_->busy = false;
  if (moveFocus) FocusEditor(false);
}

// Closes an open drop-down without applying it, then gives the focus to the editor, else a button,
// else the selection window. Without `force` this happens only while the inspector calls the list
// active, so a row change made from elsewhere does not steal the focus.
void CPropListBox::FocusEditor(bool force) {
  if (!selection_) return;
  CPropButton* focused = nullptr;
  CPropButton* lastVisible = nullptr;
  for (auto& button : buttons_) {
    if (!IsWindowVisible(button->hwnd)) continue;
    // The buttons run from right to left, so this ends on the leftmost visible one.
    lastVisible = button.get();
    if (GetFocus() == button->hwnd) focused = button.get();
  }
  if (CPropButton* open = focused ? focused : lastVisible) open->CloseList(false, true);
  if (!force && !inspector_->IsListActive()) return;
  HWND target = (ShownFlags() & 0x0001) && EditorVisible() ? EditorHandle() : nullptr;
  if (!target && (ShownFlags() & 0x0040) && (focused || lastVisible)) target = (focused ? focused : lastVisible)->hwnd;
  if (!target && current_ >= 0 && IsWindowVisible(selection_->hwnd)) target = selection_->hwnd;
  if (target && GetFocus() != target) SetFocus(target);
}

bool CPropListBox::FocusOnRowControls() const {
  HWND focus = GetFocus();
  if (!focus) return false;
  if (EditorHandle() == focus) return true;
  for (const auto& button : buttons_)
    if (button->hwnd == focus) return true;
  return false;
}

// Serves a command by the window that has the focus: a button, the editor, or the selection and
// list. True means the focus was on one of these, even if the command had nothing to do there.
bool CPropListBox::HandleCommand(UINT id) {
  HWND focus = GetFocus();
  if (!focus) return false;
  const UINT pageKey = id == kCommandPageUp ? VK_PRIOR : VK_NEXT;
  auto rows = [&](UINT key) {
    KeyDown(key, false);
    if (list_) InvalidateRect(list_, nullptr, kFalse);
  };
  for (const auto& button : buttons_) {
    if (button->hwnd != focus) continue;
    if (id == kCommandAccept || id == kCommandTakeBack) {
      if (button->Dropped()) button->CloseList(id == kCommandAccept, false);
    } else if (id == kCommandPageUp || id == kCommandPageDown) {
      if (button->Dropped()) button->SendListKey(pageKey);
      else rows(pageKey);
    }
    return true;
  }
  if (EditorHandle() == focus) {
    if (id == kCommandAccept) CommitEdit(-1);
    else if (id == kCommandTakeBack) RevertEdit();
    else if (id == kCommandPageUp || id == kCommandPageDown) rows(pageKey);
    return true;
  }
  if (focus == SelectionWindow() || focus == list_) {
    if (id == kCommandAccept) rows(VK_RETURN);
    else if (id == kCommandPageUp || id == kCommandPageDown) rows(pageKey);
    return true;
  }
  return false;
}

void CPropListBox::SetModified(bool modified) {
  if (modified == modified_) return;
  modified_ = modified;
  if (EditorVisible()) editor_->SetModified(modified);
}

// Writes the editor's text to the inspector; `listChoice` is the picked item's index, or -1 for
// typed or stepped text. Nothing is written when the text is unmodified and equals the inspector's
// value.
void CPropListBox::CommitEdit(int listChoice) {
  if (!EditorVisible() || current_ < 0) return;
  const std::u16string model = ModelText();
  const std::u16string text = EditorText();
  if (!modified_ && text == model) return;
  SetModified(false);
  // The refusal's box takes the focus for a while: that is no leaving of
  // the row, whose typed text stays to be mended.
  validating_ = true;
  const bool valid = editor_->Validate();
  validating_ = false;
  if (!valid) {
    SetModified(true);  // the refused text stays, to be mended
    return;
  }
  // Read before the commit, which may rebuild the rows and with them the shown flags.
  const bool dateKind = ShownFlags() & 0x0038;
  const bool written = inspector_->CommitRowText(listChoice) != 0;
  // Other kinds go on below, where a refused text gives way to the value the inspector still
  // holds.
  if (!written && dateKind && current_ >= 0 && EditorVisible()) {
    // A refused date stays as typed, to be mended.
    SetModified(true);
    return;
  }
  // The row shows what the member holds now (the rows may have been built again).
  if (current_ >= 0 && EditorVisible()) PutEditorText(ModelText());
  InvalidateRect(list_, nullptr, kTrue);
}

// Hands typing to the inspector as it happens. A nonzero answer marks the edit modified, which
// makes a later CommitEdit go ahead even if the two texts are equal by then.
void CPropListBox::EditChanged() {
  if (!selection_ || selection_->busy || !EditorVisible()) return;
  if (EditorText() == ModelText()) return;
  SetModified(inspector_->CommitRowTextLive() != 0);
}

void CPropListBox::RevertEdit() {
  if (EditorVisible() && modified_ && current_ >= 0) {
    const uint16_t flags = inspector_->GetRowEditFlags(current_);
    // The typed text has to be handed over before it is replaced below. If that changes the row's
    // flags, the controls are set up again to match, for instance with a button the row did not
    // have.
    const bool created = inspector_->RememberRowText(current_, EditorText()) != 0;
    if (created && inspector_->GetRowEditFlags(current_) != flags) SetupEditors(inspector_->GetRowEditFlags(current_), false);
  }
  modified_ = false;
  if (EditorVisible()) {
    editor_->SetModified(false);
    PutEditorText(ModelText());
  }
}

// Code 0 adds one and code 1 takes one off. With a comma as decimal point and 2 decimals, "1,5" is
// read as 1.5, becomes 2.50 and is shown as "2,50"; "7" has no point and becomes "8". Empty text
// counts as 0.
void CPropListBox::StepValue(int code) {
  if (current_ < 0 || !EditorVisible() || !editor_->CanStep()) return;
  const char16_t point = GetSetState().point;
  std::u16string text = EditorText();
  for (char16_t& c : text)
    if (c == point) c = u'.';
  std::string narrow(text.begin(), text.end());
  char buffer[64];
  if (text.find(u'.') != std::u16string::npos) {
    double number = std::strtod(narrow.c_str(), nullptr);
    if (code == 0) number += 1;
    else if (code == 1) number -= 1;
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(GetSetState().decimals, 0, 18), number);
  } else {
    long number = std::strtol(narrow.c_str(), nullptr, 10);
    if (code == 0) ++number;
    else if (code == 1) --number;
    std::snprintf(buffer, sizeof buffer, "%ld", number);
  }
  std::u16string stepped(buffer, buffer + std::char_traits<char>::length(buffer));
  for (char16_t& c : stepped)
    if (c == u'.') c = point;
  PutEditorText(stepped);
  // With the mark clear, CommitEdit writes only if the stepped text differs from the inspector's
  // value.
  modified_ = false;
  CommitEdit(-1);
}

// Applies the list's current item in the way of the button it belongs to: 0x0100 changes the
// value's type, 0x0400 commits a reference, 0x0200 recalls a recent text, and the rest commit the
// item as the value.
void CPropListBox::ApplyDropDownSelection(HWND list, UINT button) {
  const LRESULT item = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (item < 0 || current_ < 0) return;  // no pick
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
  // LB_GETTEXT also writes a terminating null, so there is room for one more character, cut off
  // again afterwards. A length of -1 for an error counts as 0.
  std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
  if (button & 0x0100) {
    inspector_->ChangeRowValueType(text, EditorText());
  } else if (button & 0x0400) {
    inspector_->CommitReferenceChoice(list);
  } else if (button & 0x0200) {
    // The text being replaced is remembered first. The recalled one is only put in the editor and
    // marked modified; it reaches the inspector with the next commit.
    inspector_->RememberRowText(current_, EditorText());
    PutEditorText(text);
    SetModified(true);
    return;
  } else {
    PutEditorText(text);
    modified_ = false;
    CommitEdit(static_cast<int>(item));
    return;
  }
  // Checked again because the inspector may have reset the list while applying the choice.
  if (current_ >= 0 && EditorVisible()) PutEditorText(ModelText());
  InvalidateRect(list_, nullptr, kTrue);
}

CPropButton* CPropListBox::Button(UINT bit) const {
  for (const auto& button : buttons_)
    if (button->Bit() == bit) return button.get();
  return nullptr;
}

void CPropListBox::CloseDropDowns() {
  for (auto& button : buttons_) button->CloseList(false, true);
}

// Works out, in screen coordinates, where a drop-down opens, and returns its item height. It runs
// from the editor's left edge to the rightmost visible button and shows at most 10 items: 25 items
// of 16 pixels give a height of 162.
int CPropListBox::DropDownRect(HWND dropDown, RECT& rect) {
  const int itemHeight = static_cast<int>(SendMessageW(dropDown, LB_GETITEMHEIGHT, 0, 0));
  const int count = static_cast<int>(SendMessageW(dropDown, LB_GETCOUNT, 0, 0));
  RECT row{};
  if (selection_ && selection_->hwnd) GetWindowRect(selection_->hwnd, &row);
  RECT start{};
  if (EditorVisible()) {
    GetWindowRect(EditorHandle(), &start);
  } else {
    start = selection_ ? selection_->valueRect : RECT{};
    MapWindowPoints(selection_ ? selection_->hwnd : nullptr, nullptr, reinterpret_cast<POINT*>(&start), 2);
  }
  int right = start.right;
  for (auto& button : buttons_)
    if (IsWindowVisible(button->hwnd)) {
      RECT b{};
      GetWindowRect(button->hwnd, &b);
      right = std::max<int>(right, b.right);
    }
  const int height = std::min(count, 10) * itemHeight + 2;
  rect = RECT{start.left, row.bottom, right, row.bottom + height};
  // When the list would pass the bottom of the screen, it opens upwards from the top of the row
  // instead.
  if (rect.bottom > GetSystemMetrics(SM_CYSCREEN)) rect = RECT{start.left, row.top - height, right, row.top};
  return itemHeight;
}

// Moves a listed value on by one and returns the new index, or -1 if there was nothing to step. A
// visible value or reference button does it with its own list; otherwise, as when the selection
// window is hidden, the hidden list is filled for the purpose.
int CPropListBox::CycleValue() {
  for (auto& button : buttons_)
    if ((button->Bit() == 0x0080 || button->Bit() == 0x0400) && IsWindowVisible(button->hwnd))
      return button->CycleList();
  const uint16_t flags = ShownFlags();
  if (!cycleList_ || current_ < 0 || !(flags & 0x0040)) return -1;
  const UINT button = (flags & 0x0080) ? 0x0080 : (flags & 0x0400) ? 0x0400 : 0;
  if (!button) return -1;
  int standard = -1;
  std::u16string text;
  GetEditText(text);
  inspector_->FillReferenceDropDown(cycleList_, static_cast<uint16_t>(button), text, nullptr, &standard);
  const int count = static_cast<int>(SendMessageW(cycleList_, LB_GETCOUNT, 0, 0));
  const int at = static_cast<int>(SendMessageW(cycleList_, LB_GETCURSEL, 0, 0));
  int next = -1;
  if (count >= 2 && at >= 0) {
    // The last item is followed by the first: with 3 items, index 2 goes to 0. The new item must
    // be selected before it is applied, as ApplyDropDownSelection asks the list for its selection.
    next = (at + 1) % count;
    SendMessageW(cycleList_, LB_SETCURSEL, static_cast<WPARAM>(next), 0);
    ApplyDropDownSelection(cycleList_, button);
  }
  SendMessageW(cycleList_, LB_RESETCONTENT, 0, 0);
  return next;
}

// The list's parent, grandparent and top-level window count as its own too, so a focus that moves
// to the surrounding frame does not end the edit. A null window does not count.
bool CPropListBox::IsOwnWindow(HWND window) const {
  if (!window || !list_) return false;
  if (window == list_ || window == SelectionWindow() || window == EditorWindow()) return true;
  for (const auto& button : buttons_)
    if (window == button->hwnd || window == button->DropDownWindow()) return true;
  HWND parent = GetParent(list_);
  if (window == parent || (parent && window == GetParent(parent))) return true;
  return window == GetAncestor(list_, GA_ROOT);
}

void CPropListBox::FollowFocusMessage(UINT message, WPARAM wParam, HWND window) {
  // WM_SETFOCUS carries the window that lost the focus and WM_KILLFOCUS the one that gains it,
  // hence the swapped arguments. One move may be reported by both messages; `focusInside_` makes
  // the second report do nothing.
  if (message == WM_SETFOCUS) FocusChanged(reinterpret_cast<HWND>(wParam), window);
  else if (message == WM_KILLFOCUS) FocusChanged(window, reinterpret_cast<HWND>(wParam));
}

void CPropListBox::FocusChanged(HWND losing, HWND gaining) {
  if (!selection_ || validating_) return;
  // Leaving for a foreign window, or for none at all, drops an open list's pick and reverts the
  // typed text instead of committing it; RevertEdit first offers that text to the inspector to
  // remember. The row stays current, so coming back just shows the selection window again.
  if (focusInside_ && !IsOwnWindow(gaining)) {
    focusInside_ = false;
    CloseDropDowns();
    if (losing == EditorWindow()) RevertEdit();
    ShowWindow(selection_->hwnd, SW_HIDE);
  } else if (!focusInside_ && IsOwnWindow(gaining)) {
    focusInside_ = true;
    if (current_ >= 0)
      SetWindowPos(selection_->hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
}

}  // namespace vorn
