// The single-line edit window: caret, selection, scrolling, painting, the
// mouse, the plain edit keys and the standard edit messages.
#include "controls/edit/line_edit.h"

#include "controls/edit/clipboard_text.h"

#include <algorithm>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/locale.h"
#include "platform/uni_drawing.h"

namespace vorn {

void BeepIfBellOn() {
  if (OnOffSettingIsOn(kSetBell)) MessageBeep(0);
}

const MessageMapEntry CSEdit::messageEntries[] = {
    VORN_MESSAGE(WM_MOUSEMOVE, CSEdit::OnMouseMove),
    VORN_MESSAGE(WM_SETCURSOR, CSEdit::OnSetCursor),
    VORN_MESSAGE(WM_LBUTTONDOWN, CSEdit::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CSEdit::OnLButtonDblClk),
    VORN_MESSAGE(WM_LBUTTONUP, CSEdit::OnLButtonUp),
    VORN_MESSAGE(WM_TIMER, CSEdit::OnTimer),
    VORN_MESSAGE(WM_ERASEBKGND, CSEdit::OnEraseBkgnd),
    VORN_MESSAGE(WM_PAINT, CSEdit::OnPaint),
    VORN_MESSAGE(WM_SIZE, CSEdit::OnSize),
    VORN_MESSAGE(WM_NCDESTROY, CSEdit::OnNcDestroy),
    VORN_COMMAND(kEditCopy, CSEdit::OnCopy),
    VORN_COMMAND(kEditSelectAll, CSEdit::OnSelectAll),
    VORN_MESSAGE(WM_SETFONT, CSEdit::OnSetFont),
    VORN_MESSAGE(WM_SETTEXT, CSEdit::OnSetText),
    VORN_MESSAGE(WM_GETTEXT, CSEdit::OnGetText),
    VORN_MESSAGE(WM_GETTEXTLENGTH, CSEdit::OnGetTextLength),
    VORN_MESSAGE(EM_GETSEL, CSEdit::OnGetSel),
    VORN_MESSAGE(EM_SETSEL, CSEdit::OnSetSel),
    VORN_MESSAGE(EM_GETMODIFY, CSEdit::OnGetModify),
    VORN_MESSAGE(EM_SETMODIFY, CSEdit::OnSetModify),
    VORN_MESSAGE(EM_LINELENGTH, CSEdit::OnLineLength),
    VORN_MESSAGE(EM_REPLACESEL, CSEdit::OnReplaceSel),
};
const MessageMap CSEdit::messageMap{"CSEdit", &CWnd::messageMap, CSEdit::messageEntries};

namespace {
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == 0xA0; }
}  // namespace

CSEdit::CSEdit(CPellanPanelObject* owner) : CEntryContext(owner) { source = &text; }

CSEdit::~CSEdit() = default;

bool CSEdit::Focused() const { return hwnd && ::vorn::GetFocus() == hwnd; }

int CSEdit::ClientWidth() const {
  if (!hwnd) return 0;
  RECT r{};
  ::vorn::GetClientRect(hwnd, &r);
  return std::max(0, static_cast<int>(r.right - r.left) - rightReserve);
}

HDC CSEdit::BeginMeasure() {
  HDC dc = GetDC(hwnd);
  if (font_) SelectObject(dc, font_);
  return dc;
}

void CSEdit::EndMeasure(HDC dc) { ReleaseDC(hwnd, dc); }

int CSEdit::EndOfText() const {
  int end = TextLength();
  while (end > 0 && text[static_cast<size_t>(end - 1)] == u' ') --end;
  return end;
}

int CSEdit::WordLeft(int from) const {
  int p = std::min(from, TextLength());
  while (p > 0 && IsSpace(text[static_cast<size_t>(p - 1)])) --p;
  while (p > 0 && !IsSpace(text[static_cast<size_t>(p - 1)])) --p;
  return p;
}

int CSEdit::WordRight(int from) const {
  int p = std::max(from, 0);
  while (p < TextLength() && !IsSpace(text[static_cast<size_t>(p)])) ++p;
  while (p < TextLength() && IsSpace(text[static_cast<size_t>(p)])) ++p;
  return p;
}

// ---- caret, cursor and selection

int CSEdit::CaretWidthNow() {
  if (EntryInsertState() || HasSelection() || dragging || cursor >= TextLength()) return 1;
  HDC dc = BeginMeasure();
  const int w = TextWidth(dc, cursor, cursor + 1);
  EndMeasure(dc);
  return std::max(w, 1);
}

void CSEdit::RecreateCaret() {
  if (!Focused()) return;
  caretWidth = CaretWidthNow();
  CreateCaret(hwnd, TextLocked() ? reinterpret_cast<HBITMAP>(1) : nullptr, caretWidth, fontHeight);
  HDC dc = BeginMeasure();
  int x = XOfIndex(dc, std::min(cursor, TextLength()), ClientWidth());
  if (cursor > TextLength()) x += (cursor - TextLength()) * CharWidth(dc, u' ');
  EndMeasure(dc);
  SetCaretPos(x, 0);
  ShowCaret(hwnd);
}

void CSEdit::SetCursor(int position, bool extend) {
  if (position < 0 || position > width + 1) return;
  position = std::min(position, kCursorMax);
  if (extend) {
    if (!selecting) {
      selecting = 1;
      selectionAnchor = selectionEnd = cursor;
    }
  } else {
    CancelSelection();
  }
  const int oldEnd = selectionEnd;
  cursor = AdjustCursor(position);
  if (extend) selectionEnd = cursor;
  ScrollToCursor(cursor, false);
  if (extend) RedrawRange(std::min(oldEnd, cursor), std::max(oldEnd, cursor));
}

void CSEdit::Select(int from, int to) {
  CancelSelection();
  SetCursor(std::clamp(from, 0, TextLength()), false);
  SetCursor(std::clamp(to, 0, TextLength()), true);
}

void CSEdit::CancelSelection() {
  const bool shown = HasSelection();
  const int low = SelectionLow(), high = SelectionHigh();
  selecting = 0;
  selectionAnchor = selectionEnd = cursor;
  if (shown) RedrawRange(low, high);
}

void CSEdit::ScrollToCursor(int position, bool force) {
  if (!hwnd || !(Focused() || force)) return;
  const int old = firstVisible;
  if (position < firstVisible) {
    firstVisible = position;
  } else {
    HDC dc = BeginMeasure();
    const int available = ClientWidth() - leftMargin;
    const int extra = rightAligned && currencyAfter ? TextWidth(dc, TextLength(), static_cast<int>(Shown().size())) : 0;
    auto widthTo = [&](int from) {
      int w = TextWidth(dc, from, std::min(position, TextLength()));
      if (position > TextLength()) w += (position - TextLength()) * CharWidth(dc, u' ');
      return w + extra;
    };
    while (firstVisible < position && widthTo(firstVisible) > available) ++firstVisible;
    EndMeasure(dc);
  }
  if (firstVisible != old) Invalidate(false);
  RecreateCaret();
}

void CSEdit::RedrawRange(int from, int to) {
  if (!hwnd || !IsWindowVisible()) return;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  client.right -= rightReserve;
  HDC dc = BeginMeasure();
  RECT clip = client;
  if (!rightAligned && !centred) {
    const int width = ClientWidth();
    clip.left = std::max<int>(client.left, XOfIndex(dc, std::max(from, firstVisible), width));
    if (to >= 0) clip.right = std::min<int>(client.right, XOfIndex(dc, std::max(to, firstVisible), width) + 1);
  }
  if (clip.right > clip.left) {
    // The entry fields share their class's context: the clip is this
    // range alone, and goes again before another field paints through it.
    SelectClipRgn(dc, nullptr);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    Paint(dc, client);
    SelectClipRgn(dc, nullptr);
  }
  EndMeasure(dc);
}

int CSEdit::PositionFromX(int x, int mode) {
  HDC dc = BeginMeasure();
  int left = XOfIndex(dc, firstVisible, ClientWidth());
  int position = TextLength();
  const std::u16string& shown = text;
  for (int i = firstVisible; i < TextLength(); ++i) {
    const int w = perCharacterMeasuring ? CharWidth(dc, shown[static_cast<size_t>(i)]) : TextWidth(dc, i, i + 1);
    const bool past = mode == 0 ? x >= left + w : x >= left + (w + 1) / 2;
    if (!past) {
      position = i;
      break;
    }
    left += w;
  }
  EndMeasure(dc);
  if (mode == 1) position = std::min(position, EndOfText());
  return std::clamp(position, 0, TextLength());
}

// ---- painting

void CSEdit::Paint(HDC dc, const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const bool focused = Focused();
  if (focused) HideCaret(hwnd);
  if (font_) SelectObject(dc, font_);
  if (paintBackground && backgroundColour != CLR_INVALID) {
    HBRUSH brush = CreateSolidBrush(backgroundColour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  if (memo) {
    DrawMemoGlyph(dc, rect);
    if (focused && paintBackground) {
      RECT focus{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
      DrawFocusRect(dc, &focus);
    }
    if (focused) ShowCaret(hwnd);
    return;
  }
  const std::u16string& shown = Shown();
  const int clientWidth = rect.right - rect.left;
  const int x = rect.left + XOfIndex(dc, firstVisible, clientWidth);
  int y = rect.top;
  if (verticallyCentred && fontHeight < rect.bottom - rect.top) y += (rect.bottom - rect.top - fontHeight) / 2;
  const int count = static_cast<int>(shown.size()) - firstVisible;
  std::vector<int> advances;
  auto draw = [&](int from, int to, int at) {
    if (to <= from) return;
    const int* dx = nullptr;
    if (perCharacterMeasuring) {
      advances.clear();
      for (int i = from; i < to; ++i) advances.push_back(CharWidth(dc, shown[static_cast<size_t>(i)]));
      dx = advances.data();
    }
    UniExtTextOut(dc, at, y, 0, nullptr, reinterpret_cast<LPCWSTR>(shown.data() + from), static_cast<UINT>(to - from), dx);
  };
  if (count > 0) {
    SetTextColor(dc, textColour);
    SetBkColor(dc, backgroundColour == CLR_INVALID ? RGB(255, 255, 255) : backgroundColour);
    SetBkMode(dc, backgroundMode);
    draw(firstVisible, static_cast<int>(shown.size()), x);
  }
  if (focused && paintBackground && showSelection && HasSelection()) {
    const int low = std::max(SelectionLow(), firstVisible), high = std::min(SelectionHigh(), TextLength());
    if (high > low) {
      RECT band{x + TextWidth(dc, firstVisible, low), rect.top, x + TextWidth(dc, firstVisible, high), rect.bottom};
      HBRUSH brush = CreateSolidBrush(selectionBackground);
      FillRect(dc, &band, brush);
      DeleteObject(brush);
      SetTextColor(dc, selectionTextColour);
      SetBkMode(dc, TRANSPARENT);
      draw(low, high, band.left);
    }
  }
  if (focused) ShowCaret(hwnd);
}

int MemoGlyphRow(int kind) {
  // Rows of the memo glyph bitmap by the kind the linked field reports
  // (0x80 added when it is blank).
  static constexpr struct {
    int kind, row;
  } kRows[] = {{1, 1}, {2, 0}, {3, 2}, {4, 4}, {5, 3}, {0x81, 7}, {0x82, 7}, {0x84, 7}, {0x85, 6}};
  for (const auto& r : kRows)
    if (r.kind == kind) return r.row;
  return 5;
}

// The memo's state glyph stands in for the text: centred, drawn through its
// mask so the field's background shows around it.
void CSEdit::DrawMemoGlyph(HDC dc, const RECT& rect) {
  HBITMAP glyphs = LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(kMemoGlyphBitmap));
  if (!glyphs) return;
  const int row = MemoGlyphRow(memoKind);
  const int x = rect.left + (rect.right - rect.left - kMemoGlyphWidth) / 2;
  const int y = rect.top + (rect.bottom - rect.top - kMemoGlyphHeight) / 2;
  const int sourceY = 16 * row + 1;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, glyphs);
  BitBlt(dc, x, y, kMemoGlyphWidth, kMemoGlyphHeight, source, 1, sourceY, SRCINVERT);
  BitBlt(dc, x, y, kMemoGlyphWidth, kMemoGlyphHeight, source, 21, sourceY, SRCAND);
  BitBlt(dc, x, y, kMemoGlyphWidth, kMemoGlyphHeight, source, 1, sourceY, SRCINVERT);
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(glyphs);
}

// ---- keys

void CSEdit::CharacterKey(char16_t c) {
  switch (c) {
    case 3: CopySelection(); break;
    case 8: Backspace(); break;
    case 20: DeleteWordRight(); break;
    case 22: Paste(); break;
    case 24:
      CopySelection();
      DeleteSelection();
      break;
    case 25: ClearAll(); break;
    case 127: DeleteWordLeft(); break;
    default:
      if (c == 0x3000 && IsDbcsSystem()) {
        TypeChar(u' ');
        TypeChar(u' ');
      } else {
        TypeChar(LocaleTranslateChar(c));
      }
      break;
  }
}

void CSEdit::KeyDown(UINT virtualKey, bool shift, bool control) {
  switch (virtualKey) {
    case VK_LEFT: SetCursor(control ? WordLeft(cursor) : std::max(cursor - 1, 0), shift); break;
    case VK_RIGHT:
      SetCursor(control ? WordRight(cursor) : std::min(cursor + 1, TextLength()), shift);
      break;
    case VK_HOME: SetCursor(0, shift); break;
    case VK_END: SetCursor(EndOfText(), shift); break;
    case VK_INSERT:
      SetEntryInsertState(!EntryInsertState());
      RecreateCaret();
      break;
    case VK_DELETE: DeleteChar(shift); break;
    default: break;
  }
}

void CSEdit::TypeChar(char16_t c) {
  if (c < u' ') {
    CancelSelection();
    return;
  }
  if (HasSelection()) DeleteSelection();
  InsertChar(c);
}

bool CSEdit::InsertChar(char16_t c) {
  const int bytePosition = static_cast<int>(NarrowTextLength(std::u16string_view(text).substr(
      0, static_cast<size_t>(std::clamp(cursor, 0, TextLength())))));
  const bool doubleByte = IsDbcsSystem() && NarrowTextLength(std::u16string_view(&c, 1)) > 1;
  // A template holds one character a position: the text never outgrows it.
  const int limit = templ.empty() ? width : std::min(static_cast<int>(templ.size()), width);
  if (TextLocked() || bytePosition >= limit || (doubleByte && bytePosition + 1 >= limit)) {
    BeepIfBellOn();
    return false;
  }
  const size_t at = static_cast<size_t>(cursor);
  const size_t room = static_cast<size_t>(limit);
  if (EntryInsertState()) {
    if (at > text.size()) text.resize(at, u' ');
    text.insert(at, 1, c);
    if (text.size() > room && text.back() == u' ') text.pop_back();
    if (text.size() > room) text.resize(room);
  } else {
    if (at >= text.size()) text.resize(at + 1, u' ');
    text[at] = c;
  }
  if (IsDbcsSystem())
    while (!text.empty() && NarrowTextLength(text) > room) text.pop_back();
  Edited(cursor);
  SetCursor(cursor + 1, false);
  return true;
}

void CSEdit::DeleteChar(bool shift) {
  if (HasSelection()) {
    if (shift) CopySelection();
    DeleteSelection();
    return;
  }
  if (cursor >= TextLength() || TextLocked()) {
    BeepIfBellOn();
    return;
  }
  text.erase(static_cast<size_t>(cursor), 1);
  Edited(cursor);
}

void CSEdit::Backspace() {
  if (HasSelection()) {
    DeleteSelection();
    return;
  }
  if (cursor <= 0) {
    BeepIfBellOn();
    return;
  }
  SetCursor(cursor - 1, false);
  DeleteChar(false);
}

void CSEdit::ClearAll() {
  Select(0, TextLength());
  if (HasSelection()) DeleteSelection();
}

void CSEdit::DeleteWordRight() {
  if (cursor >= TextLength() || TextLocked()) {
    BeepIfBellOn();
    return;
  }
  const size_t blank = text.find(u' ', static_cast<size_t>(cursor));
  const size_t end = blank == std::u16string::npos ? text.size() : blank + 1;
  text.erase(static_cast<size_t>(cursor), end - static_cast<size_t>(cursor));
  Edited(cursor);
}

void CSEdit::DeleteWordLeft() {
  const int from = WordLeft(cursor);
  if (from == cursor) return;
  CancelSelection();
  SetCursor(from, true);
  DeleteSelection();
}

void CSEdit::Edited(int from) {
  modified = 1;
  RedrawRange(from, -1);
}

void CSEdit::ReplaceText(std::u16string_view newText) {
  SetText(newText);
  selecting = 0;
  selectionAnchor = selectionEnd = cursor = std::min(cursor, TextLength());
  if (hwnd) Invalidate(false);
}

// The clipboard's text is data: typed through the normal key path up to its
// first carriage return, filtered by the template, never evaluated; the
// field does not move on while it is full.
void CSEdit::Paste() {
  std::u16string pasted;
  if (!ReadClipboardText(hwnd, pasted)) {
    MessageBeep(0);
    return;
  }
  pasted.resize(std::min(pasted.size(), pasted.find(u'\r')));
  SetState& set = GetSetState();
  struct Restore {
    SetState& set;
    int32_t confirm;
    int& pasting;
    ~Restore() {
      set.switches[kSetConfirm] = confirm;
      pasting = 0;
    }
  } restore{set, set.switches[kSetConfirm], pasting};
  set.switches[kSetConfirm] = 1;
  pasting = 1;
  const bool numeric = IsNumericValue() || numericMode || IsNumericTemplate();
  const bool filtered = !templ.empty() && value.linked;
  const bool textHasPoint = text.find(set.point) != std::u16string::npos;
  size_t limit = numeric ? pasted.size() : static_cast<size_t>(std::max(width - cursor, 0));
  for (char16_t c : pasted) {
    if (limit == 0) break;
    if (c == 22) continue;
    if (filtered && dateValue && c == set.dateSeparator) continue;
    if (filtered && numeric && !textHasPoint && c == set.point) break;
    TypeChar(c);
    --limit;
  }
  modified = 1;
}

// ---- focus

void CSEdit::GainFocus() {
  cursor = AdjustCursor(cursor);
  ScrollToCursor(cursor, true);
  RecreateCaret();
}

void CSEdit::LoseFocus() {
  DestroyCaret();
  caretWidth = -1;
  if (HasSelection()) RedrawRange(SelectionLow(), SelectionHigh());
}

// ---- the mouse

void CSEdit::DragTo(int x) {
  if (x < leftMargin) {
    SetCursor(firstVisible, true);
    if (!autoScrollTimer) autoScrollTimer = SetTimer(kAutoScrollTimer, kAutoScrollMs);
  } else if (x > ClientWidth()) {
    if (!autoScrollTimer) autoScrollTimer = SetTimer(kAutoScrollTimer, kAutoScrollMs);
  } else {
    if (autoScrollTimer) KillTimer(kAutoScrollTimer);
    autoScrollTimer = 0;
    SetCursor(PositionFromX(x, 1), true);
  }
}

bool CSEdit::OverMemoGlyph(int x, int y) {
  if (!memo) return false;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  const int left = (ClientWidth() - kMemoGlyphWidth) / 2, top = (client.bottom - kMemoGlyphHeight) / 2;
  return x >= left && x < left + kMemoGlyphWidth && y >= top && y < top + kMemoGlyphHeight;
}

// Over a memo's glyph this window shows the arrow (the glyph is no text to
// select), elsewhere its class's I-beam. The choice is this window's alone:
// the class's cursor, which every other field of the class shows, stays.
LRESULT CSEdit::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(wParam) == hwnd && LOWORD(lParam) == HTCLIENT && memo) {
    const DWORD at = GetMessagePos();
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    ::vorn::ScreenToClient(hwnd, &point);
    if (OverMemoGlyph(point.x, point.y)) {
      ::vorn::SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
      return 1;
    }
  }
  return Default();
}

LRESULT CSEdit::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!dragging) return Default();
  DragTo(GET_X_LPARAM(lParam));
  return 0;
}

LRESULT CSEdit::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  const bool hadFocus = Focused();
  ::vorn::SetCapture(hwnd);
  dragging = 1;
  if (hadFocus && (wParam & MK_SHIFT)) {
    if (!selecting) {
      selecting = 1;
      selectionAnchor = selectionEnd = cursor;
    }
  } else {
    CancelSelection();
  }
  const int old = cursor;
  cursor = PositionFromX(GET_X_LPARAM(lParam), 1);
  if (!hadFocus) ::vorn::SetFocus(hwnd);
  if (cursor != old) SetCursor(cursor, hadFocus);
  else RecreateCaret();
  return 0;
}

LRESULT CSEdit::OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {
  if (HasSelection()) return OnLButtonDown(wParam, lParam);
  int from = std::min(cursor, TextLength()), to = from;
  while (from > 0 && !IsSpace(text[static_cast<size_t>(from - 1)])) --from;
  while (to < TextLength() && !IsSpace(text[static_cast<size_t>(to)])) ++to;
  Select(from, to);
  return 0;
}

LRESULT CSEdit::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (!dragging) return Default();
  DragTo(GET_X_LPARAM(lParam));
  dragging = 0;
  if (::vorn::GetCapture() == hwnd) ReleaseCapture();
  if (autoScrollTimer) KillTimer(kAutoScrollTimer);
  autoScrollTimer = 0;
  if (!HasSelection()) {
    CancelSelection();
    if (!EntryInsertState()) RecreateCaret();
  }
  return 0;
}

LRESULT CSEdit::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam != kAutoScrollTimer) return Default();
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(hwnd, &p);
  if (p.x < 0) {
    if (SelectionLow() > 0) SetCursor(SelectionLow() - 1, true);
  } else if (p.x > ClientWidth()) {
    if (SelectionHigh() < TextLength()) SetCursor(SelectionHigh() + 1, true);
  }
  return 0;
}

// ---- messages

LRESULT CSEdit::OnEraseBkgnd(WPARAM, LPARAM) { return 1; }

LRESULT CSEdit::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  client.right -= rightReserve;
  Paint(dc, client);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CSEdit::OnSize(WPARAM, LPARAM) {
  if (firstVisible != 0) {
    firstVisible = 0;
    Invalidate(false);
    ScrollToCursor(cursor, false);
  }
  return Default();
}

LRESULT CSEdit::OnNcDestroy(WPARAM, LPARAM) {
  if (autoScrollTimer) KillTimer(kAutoScrollTimer);
  autoScrollTimer = 0;
  return Default();
}

LRESULT CSEdit::OnCopy(WPARAM, LPARAM) {
  CopySelection();
  return 0;
}

LRESULT CSEdit::OnSelectAll(WPARAM, LPARAM) {
  CancelSelection();
  SetCursor(0, false);
  SetCursor(TextLength(), true);
  return 0;
}

LRESULT CSEdit::OnSetFont(WPARAM wParam, LPARAM) {
  font_ = reinterpret_cast<HFONT>(wParam);
  HDC dc = BeginMeasure();
  TEXTMETRICW metrics{};
  if (UniGetTextMetrics(dc, &metrics)) fontHeight = metrics.tmHeight;
  EndMeasure(dc);
  Invalidate(false);
  return 0;
}

LRESULT CSEdit::OnSetText(WPARAM, LPARAM lParam) {
  const auto* p = reinterpret_cast<const char16_t*>(lParam);
  ReplaceText(p ? std::u16string_view(p) : std::u16string_view());
  return 1;
}

LRESULT CSEdit::OnGetText(WPARAM wParam, LPARAM lParam) {
  auto* out = reinterpret_cast<char16_t*>(lParam);
  if (!out || wParam == 0) return 0;
  const size_t count = std::min(text.size(), static_cast<size_t>(wParam) - 1);
  std::copy_n(text.begin(), count, out);
  out[count] = 0;
  return static_cast<LRESULT>(count);
}

LRESULT CSEdit::OnGetTextLength(WPARAM, LPARAM) { return TextLength(); }

LRESULT CSEdit::OnGetSel(WPARAM wParam, LPARAM lParam) {
  const int low = HasSelection() ? SelectionLow() : cursor, high = HasSelection() ? SelectionHigh() : cursor;
  if (auto* start = reinterpret_cast<DWORD*>(wParam)) *start = static_cast<DWORD>(low);
  if (auto* end = reinterpret_cast<DWORD*>(lParam)) *end = static_cast<DWORD>(high);
  return static_cast<LRESULT>(MAKELPARAM(low, high));
}

// A start of -1 takes the selection away; an end of -1 is the end of the text.
LRESULT CSEdit::OnSetSel(WPARAM wParam, LPARAM lParam) {
  const int from = static_cast<int>(wParam), to = static_cast<int>(lParam);
  if (from == -1) CancelSelection();
  else Select(from, to == -1 ? TextLength() : to);
  return 1;
}

LRESULT CSEdit::OnGetModify(WPARAM, LPARAM) { return modified; }

LRESULT CSEdit::OnSetModify(WPARAM wParam, LPARAM) {
  modified = wParam ? 1 : 0;
  return 0;
}

LRESULT CSEdit::OnLineLength(WPARAM, LPARAM) { return TextLength(); }

LRESULT CSEdit::OnReplaceSel(WPARAM, LPARAM lParam) {
  if (HasSelection()) DeleteSelection();
  if (const auto* p = reinterpret_cast<const char16_t*>(lParam)) {
    for (; *p; ++p) InsertChar(*p);
  }
  modified = 1;
  Invalidate(false);
  return 0;
}

}  // namespace vorn
