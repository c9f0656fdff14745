// The "Edit" control, single- and multi-line: the text with its selection
// (anchor and caret), the limit (held for typed, pasted and set text
// alike), one level of undo that a second undo takes back (a run of typing
// is one step), cut, copy and paste through the clipboard as
// CF_UNICODETEXT (a password edit never gives its text away), the styles
// that filter input (ES_NUMBER, ES_UPPERCASE, ES_LOWERCASE, ES_READONLY),
// lines ended by CR LF (a multi-line edit that does not scroll sideways
// wraps them at its width, after the last space that fits), tab stops,
// keyboard (Ctrl with the arrows moves by words) and mouse (the wheel
// scrolls a multi-line edit), the caret, and EN_ notifications to the
// parent.
#include <algorithm>
#include <optional>

#include "host/langdriver/langdriver.h"
#include "host/os/clipboard.h"
#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

using namespace controls;

namespace {

constexpr size_t kDefaultLimit = 30000, kMaxLimit = 0x7FFFFFFE;
constexpr int kMargin = 2;  // the standard margin left and right of the text
constexpr int kWheelLines = 3;  // lines a wheel notch scrolls

// One of these lives behind each edit window, and EditControlProc fetches it for every message.
// The positions are indexes in UTF-16 units into text, from 0 up to and including its size.
struct EditState {
  std::u16string text;
  // The caret may lie before the anchor, as after Shift+Left; SelStart and SelEnd put the two in
  // order.
  size_t anchor = 0, caret = 0;  // the selection runs between them
  size_t limit = kDefaultLimit;
  // The other side of the undo swap: the text before the last undoable edit or, after an undo, the
  // text that undo took away. It means something only while canUndo is set.
  std::u16string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  // typing is true while the latest edit was a typed character and nothing has ended the run
  // since. ReplaceSelection then keeps the older snapshot, so that one undo takes the whole run
  // back.
  bool canUndo = false, typing = false, modified = false;
  // Zero means no mask of its own; Shown then still masks with '*' when the ES_PASSWORD style is
  // set.
  char16_t password = 0;
  // firstLine counts lines as shown, wrapped ones included. xOffset is how many pixels the text is
  // shifted to the left.
  int firstLine = 0, xOffset = 0;
  bool tracking = false;
  std::vector<int> tabStops;  // dialog units; none: every 32
  int wheel = 0;              // the part of a notch not yet scrolled
  int leftMargin = kMargin, rightMargin = kMargin;  // EM_SETMARGINS, pixels
  // The line starts as shown, kept through every change of the text (only
  // the lines a change touched are laid out again) for the layout they were
  // made for: multi-line or not, wrapping or not, the width and the font.
  struct Layout {
    bool valid = false, multi = false, wraps = false;
    int width = 0;
    HFONT font = nullptr;
    std::vector<size_t> starts;
  } lines;
};

bool Multi(HWND hwnd) { return StyleOf(hwnd) & ES_MULTILINE; }
size_t SelStart(const EditState* s) { return std::min(s->anchor, s->caret); }
size_t SelEnd(const EditState* s) { return std::max(s->anchor, s->caret); }

// A line ends before the CR LF that ends it, or where the next line
// wraps on.
size_t LineEnd(const EditState* s, const std::vector<size_t>& starts, size_t line) {
  // The last line has no following start to look back from, so it runs to the end of the text.
  if (line + 1 >= starts.size()) return s->text.size();
  const size_t next = starts[line + 1];
  return next >= 2 && s->text[next - 2] == u'\r' && s->text[next - 1] == u'\n' ? next - 2 : next;
}

size_t LineOf(const std::vector<size_t>& starts, size_t at) {
  return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
}

// The parent's handlers run inside Notify and may query the edit, so the text, the selection and
// the line starts have to be in order before this is called.
void Changed(HWND hwnd, EditState* s) {
  s->modified = true;
  InvalidateRect(hwnd, nullptr, kTrue);
  Notify(hwnd, EN_UPDATE);
  Notify(hwnd, EN_CHANGE);
}

// Has to run before the edit touches the text or the selection. It overwrites the one earlier
// snapshot, which is why there is a single level.
void KeepUndo(EditState* s) {
  s->undoText = s->text;
  s->undoAnchor = s->anchor;
  s->undoCaret = s->caret;
  s->canUndo = true;
}

// The text the styles allow of what is typed or pasted.
std::u16string Filtered(HWND hwnd, std::u16string_view in) {
  const DWORD style = StyleOf(hwnd);
  std::u16string out;
  for (size_t i = 0; i < in.size(); ++i) {
    char16_t c = in[i];
    // Pasting "12\r\n34" into a single-line edit yields "12".
    if (!Multi(hwnd) && (c == u'\r' || c == u'\n')) break;  // a single line takes the first line
    if ((style & ES_NUMBER) && !(c >= u'0' && c <= u'9')) continue;
    if (style & ES_UPPERCASE) c = HostCharUpper(c);
    if (style & ES_LOWERCASE) c = HostCharLower(c);
    out.push_back(c);
  }
  return out;
}

void TextReplaced(HWND hwnd, EditState* s, size_t start, size_t oldEnd, size_t length);

// Puts `in` in place of the selection, as much of it as the limit leaves
// room for (EN_MAXTEXT when some is left out). Answers whether anything changed.
bool ReplaceSelection(HWND hwnd, EditState* s, std::u16string in, bool undoable, bool typed) {
  const size_t start = SelStart(s), end = SelEnd(s);
  const size_t kept = s->text.size() - (end - start);
  // The selected characters are about to go, so they count as room: with a limit of 10, 8
  // characters and 1 of them selected, 3 can be put in. The text may already be longer than a
  // limit lowered later; room is then 0 instead of a wrapped difference.
  const size_t room = s->limit > kept ? s->limit - kept : 0;
  bool cut = false;
  if (in.size() > room) {
    size_t n = room;
    if (n > 0 && n < in.size() && in[n - 1] == u'\r' && in[n] == u'\n') --n;  // never half a line end
    in.resize(n);
    cut = true;
  }
  // Nothing to insert and nothing to delete: the snapshot and the typing run stay as they are, and
  // the parent hears no EN_CHANGE.
  if (in.empty() && start == end) {
    if (cut) Notify(hwnd, EN_MAXTEXT);
    return false;
  }
  // The first character of a typing run takes the snapshot and later ones leave it alone. The test
  // reads the old typing flag, so the flag may be updated only after it.
  if (undoable && !(typed && s->typing)) KeepUndo(s);
  s->typing = typed;
  s->text.replace(start, end - start, in);
  // Comes straight after the text was replaced and before any notification, since it compares old
  // line starts with the new text and a handler may ask for lines.
  TextReplaced(hwnd, s, start, end, in.size());
  s->anchor = s->caret = start + in.size();
  if (cut) Notify(hwnd, EN_MAXTEXT);
  Changed(hwnd, s);
  return true;
}

std::u16string Selected(const EditState* s) { return s->text.substr(SelStart(s), SelEnd(s) - SelStart(s)); }

bool Copy(HWND hwnd, EditState* s) {
  // These tests come before the clipboard is opened, so a refused copy leaves its contents alone.
  // WM_CUT relies on the false result to keep the text in place.
  if ((StyleOf(hwnd) & ES_PASSWORD) || s->password || SelStart(s) == SelEnd(s)) return false;
  const std::u16string text = Selected(s);
  if (!OpenClipboard(hwnd)) return false;
  EmptyClipboard();
  // One unit more than the text, for the terminating zero. Once SetClipboardData accepts the block
  // it belongs to the system, hence no GlobalFree here.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  if (auto* p = static_cast<char16_t*>(GlobalLock(block))) {
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
  }
  CloseClipboard();
  return true;
}

void Paste(HWND hwnd, EditState* s) {
  if (StyleOf(hwnd) & ES_READONLY) return;
  if (!OpenClipboard(hwnd)) return;
  std::u16string text;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(GlobalLock(block))) {
      // The block's size bounds the search for the terminator, so text that lacks one is not read
      // past its end. GlobalSize may exceed what was asked for, which is why the first zero still
      // decides the length.
      const size_t size = GlobalSize(block) / sizeof(char16_t);
      size_t n = 0;
      while (n < size && p[n]) ++n;
      text.assign(p, n);
      GlobalUnlock(block);
    }
  }
  // Closed before the text goes in, because ReplaceSelection notifies the parent, whose handler
  // may want the clipboard itself.
  CloseClipboard();
  ReplaceSelection(hwnd, s, Filtered(hwnd, text), true, false);
}

void Undo(HWND hwnd, EditState* s) {
  if (!s->canUndo) return;
  // Swapping instead of copying keeps the undone state, so a second undo brings it back; canUndo
  // stays set for that.
  std::swap(s->text, s->undoText);
  // The whole text may differ now, so the line starts cannot be patched as TextReplaced does and
  // are built afresh on the next call of Lines.
  s->lines.valid = false;
  std::swap(s->anchor, s->undoAnchor);
  std::swap(s->caret, s->undoCaret);
  s->typing = false;
  Changed(hwnd, s);
}

// ---- geometry

struct Metrics {
  // width is the room between the margins, while height is that of the whole client area; all are
  // pixels.
  int lineHeight, width, height;
};

Metrics Measure(HWND hwnd, const EditState* s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return {ControlFontHeight(hwnd), r.right - s->leftMargin - s->rightMargin, r.bottom};
}

// The mask repeats once per character, so an index into the shown string is also an index into the
// line. PositionOf, CharFromPoint and Paint depend on that when they measure.
std::u16string Shown(HWND hwnd, const EditState* s, std::u16string_view line) {
  const char16_t mask = s->password ? s->password : ((StyleOf(hwnd) & ES_PASSWORD) ? u'*' : 0);
  return mask ? std::u16string(line.size(), mask) : std::u16string(line);
}

// The width of the first `n` characters of a line, tabs taken to their stops.
int TextWidth(HWND hwnd, const EditState* s, const std::u16string& text, size_t n) {
  if (n == 0) return 0;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ControlFont(hwnd));
  const int x = TabbedTextWidth(dc, text, n, s->tabStops);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return x;
}

// Either horizontal scrolling style turns wrapping off, and a single-line edit never wraps.
bool Wraps(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

// Whether a hard line (one that CR LF ends) begins at `at`.
bool BeginsLine(const EditState* s, size_t at) {
  return at == 0 || (at >= 2 && s->text[at - 2] == u'\r' && s->text[at - 1] == u'\n');
}

// Appends the shown starts of the hard lines that begin at `from` (one
// does) and before `to` (`to` itself too when it is the end of the text):
// after every CR LF, and in a wrapping edit also where a line runs past the
// width, after the last space that fits (the spaces stay on the line), or
// inside a word longer than the width.
// Measures the pieces of one layout on one device context with the edit's
// font, so that a long text costs one measuring pass per shown line.
class LineMeasure {
 public:
  // Relies on the order of the members below: dc_ has to be set before old_ is obtained by
  // selecting the font into it.
  explicit LineMeasure(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)), old_(SelectObject(dc_, ControlFont(hwnd))) {}
  ~LineMeasure() {
    // The previous font goes back in before the device context is released, so the control's font
    // is not left selected in it.
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  // A copy would restore the font and release the same device context a second time.
  LineMeasure(const LineMeasure&) = delete;
  LineMeasure& operator=(const LineMeasure&) = delete;

  // The most leading characters of `text` that fit in `width` pixels. No
  // more than a few characters a pixel can fit, so only that much of a long
  // line is measured.
  size_t Fit(const EditState* s, std::u16string_view text, int width) {
    // width must be positive, or the conversion to size_t gives a huge number; LayOutLines creates
    // the measure only when it is. A width of 100 measures at most 416 characters.
    const size_t cap = std::min(text.size(), static_cast<size_t>(width) * 4 + 16);
    const std::u16string_view head = text.substr(0, cap);
    // Without tabs one GDI call finds the count directly. GDI knows nothing of the edit's own tab
    // stops, so a piece with tabs is searched by halving instead.
    if (head.find(u'\t') == std::u16string_view::npos) {
      int fit = 0;
      SIZE size{};
      GetTextExtentExPointW(dc_, reinterpret_cast<LPCWSTR>(head.data()), static_cast<int>(head.size()), width, &fit,
                            nullptr, &size);
      return static_cast<size_t>(fit);
    }
    const std::u16string piece(head);
    size_t lo = 0, hi = piece.size();
    while (lo < hi) {
      // lo is always a count known to fit. Rounding up keeps the search moving: with lo 3 and hi 4
      // it tries 4, where rounding down would try 3 for ever.
      const size_t mid = (lo + hi + 1) / 2;
      if (TabbedTextWidth(dc_, piece, mid, s->tabStops) <= width)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

// Reads the layout's multi, wraps and width from s->lines, so the caller must have those filled
// in. It pushes a start before testing anything, so even an empty text has one line.
void LayOutLines(HWND hwnd, const EditState* s, size_t from, size_t to, std::vector<size_t>* out) {
  const EditState::Layout& l = s->lines;
  const size_t size = s->text.size();
  std::optional<LineMeasure> measure;
  // Without wrapping, or with no width left between the margins, nothing is measured and only CR
  // LF starts a new line.
  if (l.wraps && l.width > 0) measure.emplace(hwnd);
  for (size_t at = from;;) {
    size_t end = size;
    if (l.multi)
      for (size_t i = at; i + 1 < size; ++i)
        if (s->text[i] == u'\r' && s->text[i + 1] == u'\n') {
          end = i;
          break;
        }
    out->push_back(at);
    size_t piece = at;
    while (measure && piece < end) {
      const std::u16string_view rest(s->text.data() + piece, end - piece);
      const size_t lo = measure->Fit(s, rest, l.width);  // the most characters that fit
      if (lo >= rest.size()) break;
      // Here rest[lo] is the first character that does not fit; it exists because the case where
      // everything fits has just left the loop.
      size_t brk = lo;
      if (rest[brk] == u' ') {
        while (brk < rest.size() && rest[brk] == u' ') ++brk;
      } else {
        // If 8 characters of "hello world" fit, the search goes back from the 'r' to 6, just after
        // the space, and the next line starts with "world".
        size_t space = brk;
        while (space > 0 && rest[space - 1] != u' ') --space;
        // With no space to break at, the word itself is split. At least one character is taken
        // even if none fits, or the loop would never advance.
        brk = space > 0 ? space : std::max<size_t>(1, lo);
      }
      // Only spaces were left over; they stay on this line and open no new one.
      if (brk >= rest.size()) break;
      piece += brk;
      out->push_back(piece);
    }
    if (end == size) return;
    // Skips the CR LF, which is part of neither line.
    at = end + 2;
    if (at > to || (at == to && to != size)) return;
  }
}

// The line starts as shown (see LayOutLines), laid out anew only when the
// layout they were made for changed.
const std::vector<size_t>& Lines(HWND hwnd, EditState* s) {
  EditState::Layout& l = s->lines;
  const bool multi = Multi(hwnd), wraps = Wraps(hwnd);
  int width = 0;
  if (wraps) {
    RECT r;
    GetClientRect(hwnd, &r);
    width = r.right - s->leftMargin - s->rightMargin;
  }
  // Line starts depend on the font only when wrapping, so a font change costs other edits no new
  // layout.
  const HFONT font = wraps ? reinterpret_cast<HFONT>(ControlFont(hwnd)) : nullptr;
  // The tab stops are not part of this comparison, so whoever changes them has to clear valid, as
  // EM_SETTABSTOPS does.
  if (l.valid && l.multi == multi && l.wraps == wraps && l.width == width && l.font == font) return l.starts;
  // Stored before the call below, because LayOutLines takes its settings from here.
  l = {true, multi, wraps, width, font, {}};
  LayOutLines(hwnd, s, 0, s->text.size(), &l.starts);
  // The reference points into the state: the next edit or new layout changes what it shows.
  return l.starts;
}

// After the text from `start` to `oldEnd` became `length` characters: the
// hard lines the change touched are laid out again, the starts after them
// move by the difference.
void TextReplaced(HWND hwnd, EditState* s, size_t start, size_t oldEnd, size_t length) {
  EditState::Layout& l = s->lines;
  // No layout to patch; the next call of Lines builds one from the new text.
  if (!l.valid) return;
  std::vector<size_t>& v = l.starts;
  // From the hard line that held the start (the text before it is as it was)...
  size_t first = LineOf(v, start);
  while (first > 0 && !BeginsLine(s, v[first])) --first;
  // ...to the first hard line whose CR LF before it lies after the change.
  const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(oldEnd - start);
  // Inserting one character at 1 into "ab\r\ncd\r\nef" (starts 0, 4, 8) gives a delta of 1. The
  // start at 4 is past the change and still follows a CR LF at its new place 5, so only the first
  // hard line is laid out again; the others become 5 and 9.
  size_t last = first + 1;
  while (last < v.size() && !(v[last] >= oldEnd + 2 && BeginsLine(s, v[last] + delta))) ++last;
  const size_t from = v[first], to = last < v.size() ? v[last] + delta : s->text.size();
  std::vector<size_t> laid;
  LayOutLines(hwnd, s, from, to, &laid);
  // v still holds old positions here, and last is an index into it as it was, so the shift comes
  // before the erase and insert.
  for (size_t i = last; i < v.size(); ++i) v[i] += delta;
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(first), v.begin() + static_cast<std::ptrdiff_t>(last));
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(first), laid.begin(), laid.end());
}

// Word moves: forward to the start of the next word, back to the start of
// this word or the one before.
bool WordChar(char16_t c) { return c != u' ' && c != u'\t' && c != u'\r' && c != u'\n'; }
// Started in a word, it stops before a line end; started on white space, it crosses line ends too.
// In "ab  cd\r\nef" it goes from 0 to 4, then to 6 before the CR LF, then to 8.
size_t WordRight(const EditState* s, size_t at) {
  const size_t n = s->text.size();
  if (at < n && !WordChar(s->text[at])) {
    while (at < n && !WordChar(s->text[at])) ++at;
    return at;
  }
  while (at < n && WordChar(s->text[at])) ++at;
  while (at < n && (s->text[at] == u' ' || s->text[at] == u'\t')) ++at;
  return at;
}
// Skips the white space behind the position first, line ends included, then the word: in "ab
// cd\r\nef" from 8 to 4, then to 0.
size_t WordLeft(const EditState* s, size_t at) {
  while (at > 0 && !WordChar(s->text[at - 1])) --at;
  while (at > 0 && WordChar(s->text[at - 1])) --at;
  return at;
}

// Gives client pixels for the left edge of the character at `at`. They are negative, or beyond the
// client area, when that place is scrolled out of view.
POINT PositionOf(HWND hwnd, EditState* s, size_t at) {
  const std::vector<size_t>& starts = Lines(hwnd, s);
  const size_t line = LineOf(starts, at);
  const std::u16string shown = Shown(hwnd, s, std::u16string_view(s->text).substr(starts[line], at - starts[line]));
  const Metrics m = Measure(hwnd, s);
  return {s->leftMargin + TextWidth(hwnd, s, shown, shown.size()) - s->xOffset,
          static_cast<LONG>((static_cast<int>(line) - s->firstLine) * m.lineHeight)};
}

size_t CharFromPoint(HWND hwnd, EditState* s, int x, int y) {
  const std::vector<size_t>& starts = Lines(hwnd, s);
  const Metrics m = Measure(hwnd, s);
  // A point above the window means the line before the first visible one, so dragging upwards out
  // of the edit scrolls back line by line.
  int line = s->firstLine + (y < 0 ? -1 : y / m.lineHeight);
  // The upper bound is never below 0, since Lines returns at least one start.
  line = std::clamp(line, 0, static_cast<int>(starts.size()) - 1);
  const size_t begin = starts[static_cast<size_t>(line)], end = LineEnd(s, starts, static_cast<size_t>(line));
  const std::u16string shown = Shown(hwnd, s, std::u16string_view(s->text).substr(begin, end - begin));
  const int target = x - s->leftMargin + s->xOffset;
  for (size_t i = 0; i < shown.size(); ++i) {
    const int left = TextWidth(hwnd, s, shown, i), right = TextWidth(hwnd, s, shown, i + 1);
    // The middle of a character decides the side: for one drawn from 10 to 18, a target of 13
    // gives the place before it and 14 the place after.
    if (target < (left + right) / 2) return begin + i;
  }
  return end;
}

// Scrolls so that the caret shows, then places the caret.
void ShowCaretWhereItIs(HWND hwnd, EditState* s) {
  const Metrics m = Measure(hwnd, s);
  const std::vector<size_t>& starts = Lines(hwnd, s);
  const int line = static_cast<int>(LineOf(starts, s->caret));
  // At least one line, even when the window is lower than a line.
  const int visible = std::max(1, m.height / m.lineHeight);
  if (line < s->firstLine) s->firstLine = line;
  if (line >= s->firstLine + visible) s->firstLine = line - visible + 1;
  POINT p = PositionOf(hwnd, s, s->caret);
  const int left = s->leftMargin;
  // Scrolling leaves the caret a third of the width inside, so that the next few moves need no
  // scrolling. With a width of 300, an offset of 500 and the caret 50 pixels left of the text
  // area, the offset becomes 350 and the caret stands at 100.
  if (p.x - left < 0) s->xOffset = std::max(0, s->xOffset + static_cast<int>(p.x) - left - m.width / 3);
  if (p.x > left + m.width) s->xOffset += static_cast<int>(p.x) - left - m.width + m.width / 3;
  // The scrolling above may have moved the caret on the screen, so its place is worked out again.
  p = PositionOf(hwnd, s, s->caret);
  // The system has one caret shared among windows; an edit without the focus must not move it.
  if (GetFocus() == hwnd) SetCaretPos(p.x, p.y);
}

void MoveCaret(HWND hwnd, EditState* s, size_t to, bool extend) {
  s->caret = std::min(to, s->text.size());
  if (!extend) s->anchor = s->caret;
  // Ends the typing run: type "ab", move the caret, type "c", and undo takes back just the "c".
  s->typing = false;
  InvalidateRect(hwnd, nullptr, kFalse);
  ShowCaretWhereItIs(hwnd, s);
}

// Positions never fall between CR and LF.
size_t Step(const EditState* s, size_t at, bool forward) {
  if (forward) {
    if (at >= s->text.size()) return at;
    // In "a\r\nb" a step forward from 1 goes to 3, and one back from 3 returns to 1.
    return (s->text[at] == u'\r' && at + 1 < s->text.size() && s->text[at + 1] == u'\n') ? at + 2 : at + 1;
  }
  if (at == 0) return 0;
  return (at >= 2 && s->text[at - 1] == u'\n' && s->text[at - 2] == u'\r') ? at - 2 : at - 1;
}

void KeyDown(HWND hwnd, EditState* s, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool multi = Multi(hwnd);
  // A copy, because MoveCaret calls Lines again, which may rebuild the vector held in the state.
  const std::vector<size_t> starts = Lines(hwnd, s);
  const size_t line = LineOf(starts, s->caret);
  switch (key) {
    case VK_LEFT: MoveCaret(hwnd, s, ctrl ? WordLeft(s, s->caret) : Step(s, s->caret, false), shift); break;
    case VK_RIGHT: MoveCaret(hwnd, s, ctrl ? WordRight(s, s->caret) : Step(s, s->caret, true), shift); break;
    case VK_HOME: MoveCaret(hwnd, s, ctrl ? 0 : starts[line], shift); break;
    case VK_END: MoveCaret(hwnd, s, ctrl ? s->text.size() : LineEnd(s, starts, line), shift); break;
    case VK_UP:
    case VK_DOWN: {
      if (!multi) {
        MoveCaret(hwnd, s, Step(s, s->caret, key == VK_DOWN), shift);
        break;
      }
      // Stops at the first and last line, which also keeps line - 1 below from wrapping round.
      if ((key == VK_UP && line == 0) || (key == VK_DOWN && line + 1 >= starts.size())) break;
      const size_t column = s->caret - starts[line];
      const size_t other = key == VK_UP ? line - 1 : line + 1;
      // The column counts characters, not pixels, and is not remembered: from column 10 to a line
      // of 4 characters the caret lands at 4 and goes on from there.
      MoveCaret(hwnd, s, std::min(starts[other] + column, LineEnd(s, starts, other)), shift);
      break;
    }
    case VK_DELETE:
      if (StyleOf(hwnd) & ES_READONLY) break;
      if (shift) {
        // Sent to the window instead of calling Copy directly, so the key takes the same path as a
        // WM_CUT from elsewhere, with its read-only and password tests.
        SendMessageW(hwnd, WM_CUT, 0, 0);
      } else {
        // With nothing selected, the next character, or a whole CR LF, is selected first and then
        // deleted as a selection. At the end of the text Step stays put and ReplaceSelection does
        // nothing.
        if (SelStart(s) == SelEnd(s)) s->caret = Step(s, s->caret, true);
        ReplaceSelection(hwnd, s, u"", true, false);
        ShowCaretWhereItIs(hwnd, s);
      }
      break;
    case VK_INSERT:
      if (ctrl) SendMessageW(hwnd, WM_COPY, 0, 0);
      if (shift) SendMessageW(hwnd, WM_PASTE, 0, 0);
      break;
    case VK_TAB:
    case VK_ESCAPE:
    case VK_RETURN: {
      // A multi-line edit in a dialog passes these on as the dialog would.
      HWND dialog = GetParent(hwnd);
      if (!multi || !dialog || GetWindowLongPtrW(dialog, DWLP_DLGPROC) == 0) break;
      if (key == VK_TAB && !ctrl) SendMessageW(dialog, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
      // Posted, not sent, so a dialog that closes on IDCANCEL does so after this procedure has
      // returned and is done with the state.
      if (key == VK_ESCAPE) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      break;
    }
    default: break;
  }
}

void Char(HWND hwnd, EditState* s, char16_t c) {
  const DWORD style = StyleOf(hwnd);
  // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as these control characters. They come before the
  // read-only test so that copying still works in a read-only edit.
  switch (c) {
    case 0x03: SendMessageW(hwnd, WM_COPY, 0, 0); return;
    case 0x16: SendMessageW(hwnd, WM_PASTE, 0, 0); return;
    case 0x18: SendMessageW(hwnd, WM_CUT, 0, 0); return;
    case 0x1A: SendMessageW(hwnd, WM_UNDO, 0, 0); return;
    default: break;
  }
  if (style & ES_READONLY) {
    MessageBeep(0);
    return;
  }
  if (c == 0x08) {
    if (SelStart(s) == SelEnd(s)) s->caret = Step(s, s->caret, false);
    ReplaceSelection(hwnd, s, u"", true, false);
    ShowCaretWhereItIs(hwnd, s);
    return;
  }
  std::u16string in;
  if (c == u'\r' || c == u'\n') {
    // Enter is stored as CR LF whichever of the two characters arrived, since the line layout
    // looks for that pair alone.
    if (!Multi(hwnd)) return;
    in = u"\r\n";
  } else if (c == u'\t') {
    if (!Multi(hwnd)) return;
    in = u"\t";
  } else if (c < 0x20) {
    return;
  } else {
    in = Filtered(hwnd, std::u16string(1, c));
    if (in.empty()) {
      MessageBeep(0);
      return;
    }
  }
  ReplaceSelection(hwnd, s, in, true, true);
  ShowCaretWhereItIs(hwnd, s);
}

void Paint(HWND hwnd, EditState* s, HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  const DWORD style = StyleOf(hwnd);
  const bool readOnly = (style & ES_READONLY) || !IsWindowEnabled(hwnd);
  FillRect(dc, &r, ControlBrush(hwnd, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT));
  // Read after ControlBrush, which is handed the device context: a parent answering WM_CTLCOLOR
  // messages may set the text colour there. Each highlighted stretch puts this colour back.
  const COLORREF ink = GetTextColor(dc);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  SetBkMode(dc, TRANSPARENT);
  const Metrics m = Measure(hwnd, s);
  const std::vector<size_t>& starts = Lines(hwnd, s);
  const bool showSelection = GetFocus() == hwnd || (style & ES_NOHIDESEL);
  const size_t selStart = SelStart(s), selEnd = SelEnd(s);
  for (size_t line = static_cast<size_t>(s->firstLine); line < starts.size(); ++line) {
    const int y = static_cast<int>(line - static_cast<size_t>(s->firstLine)) * m.lineHeight;
    if (y >= r.bottom) break;
    const size_t begin = starts[line], end = LineEnd(s, starts, line);
    const std::u16string shown = Shown(hwnd, s, std::u16string_view(s->text).substr(begin, end - begin));
    const int x = s->leftMargin - s->xOffset;
    DrawTabbedText(dc, x, y, shown, 0, shown.size(), s->tabStops);
    // The last two conditions keep the subtractions below from wrapping under zero. For a line
    // from 4 to 6 and a selection from 2 to 5, a is 0 and b is 1.
    if (showSelection && selStart < selEnd && selStart <= end && selEnd >= begin) {
      const size_t a = std::max(selStart, begin) - begin, b = std::min(selEnd, end) - begin;
      RECT band{x + TextWidth(hwnd, s, shown, a), y, x + TextWidth(hwnd, s, shown, b), y + m.lineHeight};
      FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      // Drawn over the plain line from the same x and with the whole line's text, so the selected
      // part lands exactly on the glyphs beneath, tabs included.
      DrawTabbedText(dc, x, y, shown, a, b, s->tabStops);
      SetTextColor(dc, ink);
    }
  }
  SelectObject(dc, oldFont);
}

LRESULT SetSelection(HWND hwnd, EditState* s, WPARAM start, LPARAM end) {
  const auto size = static_cast<LONG_PTR>(s->text.size());
  // Negative or too large means the end of the text: with 5 characters, 0 and -1 select
  // everything, and 2 and 99 select from 2 to 5.
  auto clampTo = [&](LONG_PTR v) { return static_cast<size_t>(v < 0 || v > size ? size : v); };
  // Taken as int, so a 32-bit -1 that was not sign-extended is recognised as well.
  if (static_cast<int>(start) == -1) {
    s->anchor = s->caret;  // no selection, the caret stays
  } else {
    s->anchor = clampTo(static_cast<LONG_PTR>(static_cast<int>(start)));
    s->caret = clampTo(static_cast<LONG_PTR>(static_cast<int>(end)));
  }
  s->typing = false;
  InvalidateRect(hwnd, nullptr, kFalse);
  ShowCaretWhereItIs(hwnd, s);
  return 1;
}

}  // namespace

namespace controls {

namespace {
// The next tab stop after `x` pixels.
int NextTabStop(const std::vector<int>& stops, int x, int averageWidth) {
  // At least 1, and the steps below likewise, so that no division by zero follows from a tiny font
  // or stop.
  const int unit = std::max(1, averageWidth);
  // Stops are in dialog units, a quarter of the average character width: with an average of 8, the
  // default 32 units are 64 pixels.
  auto pixels = [&](int du) { return du * unit / 4; };
  // A single stop is a spacing that repeats, not one position.
  if (stops.size() == 1) {
    const int step = std::max(1, pixels(stops[0]));
    return (x / step + 1) * step;
  }
  for (int stop : stops)
    if (pixels(stop) > x) return pixels(stop);
  const int step = std::max(1, pixels(32));
  // Used with no stops or beyond the last of the list. The result lies strictly after x: with a
  // step of 64, both 64 and 70 lead to 128.
  return (x / step + 1) * step;
}
}  // namespace

// Tab stops count from x = 0, so the text has to begin at the start of its line; a piece from the
// middle would get other tab widths.
int TabbedTextWidth(HDC dc, const std::u16string& text, size_t n, const std::vector<int>& stops) {
  int x = 0, average = 0;
  size_t run = 0;
  n = std::min(n, text.size());
  // Runs one past the last character so that the final run is measured without code of its own
  // after the loop.
  for (size_t i = 0; i <= n; ++i) {
    if (i < n && text[i] != u'\t') continue;
    if (i > run) {
      SIZE size{};
      GetTextExtentPoint32W(dc, text.c_str() + run, static_cast<int>(i - run), &size);
      x += size.cx;
    }
    if (i < n) {
      // The average width is fetched at the first tab, so text without tabs does not pay for it.
      if (!average) {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        average = tm.tmAveCharWidth;
      }
      x = NextTabStop(stops, x, average);
    }
    run = i + 1;
  }
  return x;
}

// Every run is placed by measuring all the text before it, not just the part from `from`, so a
// partial drawing matches a drawing of the whole line.
void DrawTabbedText(HDC dc, int x, int y, const std::u16string& text, size_t from, size_t to,
                    const std::vector<int>& stops) {
  size_t run = from;
  to = std::min(to, text.size());
  for (size_t i = from; i <= to; ++i) {
    if (i < to && text[i] != u'\t') continue;
    if (i > run)
      TextOutW(dc, x + TabbedTextWidth(dc, text, run, stops), y, text.c_str() + run, static_cast<int>(i - run));
    run = i + 1;
  }
}

}  // namespace controls

LRESULT EditControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState* s = TrackState<EditState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  const bool multi = Multi(hwnd);
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (!multi && !(create->style & ES_AUTOHSCROLL)) s->limit = kDefaultLimit;
      if (create->lpszName) s->text = std::u16string(create->lpszName).substr(0, s->limit);
      if (!multi) s->text = Filtered(hwnd, s->text);
      s->lines.valid = false;
      if (create->style & ES_PASSWORD) s->password = u'*';
      return 0;
    }
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (!multi) return code;
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      // Tab, Escape and, without ES_WANTRETURN, Enter are left to the dialog; a multi-line edit
      // claims every other key. The message pointer may be null when no particular key is being
      // asked about.
      const bool passOn = msg && msg->message == WM_KEYDOWN &&
                          (msg->wParam == VK_TAB || msg->wParam == VK_ESCAPE ||
                           (msg->wParam == VK_RETURN && !(StyleOf(hwnd) & ES_WANTRETURN)));
      return passOn ? code : code | DLGC_WANTALLKEYS;
    }
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      std::u16string in = text ? text : u"";
      if (!multi) in = Filtered(hwnd, in);
      if (in.size() > s->limit) {
        in.resize(s->limit);
        Notify(hwnd, EN_MAXTEXT);
      }
      s->text = in;
      s->lines.valid = false;
      s->anchor = s->caret = 0;
      // Text set by the program is no user edit: it drops undo and counts as unmodified. Changed
      // is not called because it would set modified again.
      s->canUndo = s->typing = s->modified = false;
      s->firstLine = s->xOffset = 0;
      InvalidateRect(hwnd, nullptr, kTrue);
      Notify(hwnd, EN_UPDATE);
      Notify(hwnd, EN_CHANGE);
      return 1;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      // The count includes the terminator: with 5 and the text "abcdef", 4 characters and a zero
      // are written and 4 is returned.
      const size_t n = std::min<size_t>(wParam - 1, s->text.size());
      std::copy_n(s->text.begin(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s->text.size());
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(SelStart(s)), end = static_cast<DWORD>(SelEnd(s));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      // The packed result holds 16 bits for each end and stops at 65535; the two pointers receive
      // the full values.
      return static_cast<LRESULT>(MAKELPARAM(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF)));
    }
    case EM_SETSEL: return SetSelection(hwnd, s, wParam, lParam);
    case EM_REPLACESEL: {
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      ReplaceSelection(hwnd, s, Filtered(hwnd, text ? text : u""), wParam != 0, false);
      ShowCaretWhereItIs(hwnd, s);
      return 0;
    }
    case EM_SCROLLCARET: ShowCaretWhereItIs(hwnd, s); return 1;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already longer is not cut; it just leaves no room
      // for more.
      s->limit = wParam == 0 ? kMaxLimit : std::min<size_t>(wParam, kMaxLimit);
      return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s->limit);
    case EM_CANUNDO: return s->canUndo ? 1 : 0;
    case EM_UNDO:
    case WM_UNDO: Undo(hwnd, s); return s->canUndo ? 1 : 0;
    case EM_EMPTYUNDOBUFFER: s->canUndo = s->typing = false; return 0;
    case EM_GETMODIFY: return s->modified ? 1 : 0;
    case EM_SETMODIFY: s->modified = wParam != 0; return 0;
    case EM_SETREADONLY:
      SetWindowLongW(hwnd, GWL_STYLE,
                     static_cast<LONG>(wParam ? (StyleOf(hwnd) | ES_READONLY) : (StyleOf(hwnd) & ~ES_READONLY)));
      InvalidateRect(hwnd, nullptr, kTrue);
      return 1;
    case EM_SETPASSWORDCHAR:
      if (multi) return 0;
      s->password = static_cast<char16_t>(wParam);
      // The style follows the character, because Shown and Copy look at both: clearing one alone
      // would leave the text masked and uncopyable.
      SetWindowLongW(hwnd, GWL_STYLE,
                     static_cast<LONG>(wParam ? (StyleOf(hwnd) | ES_PASSWORD) : (StyleOf(hwnd) & ~ES_PASSWORD)));
      InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    case EM_GETPASSWORDCHAR: return s->password;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(Lines(hwnd, s).size());
    case EM_GETFIRSTVISIBLELINE: return multi ? s->firstLine : 0;
    case EM_LINEINDEX: {
      const auto& starts = Lines(hwnd, s);
      const int line = static_cast<int>(wParam);
      if (line == -1) return static_cast<LRESULT>(starts[LineOf(starts, s->caret)]);
      if (line < 0 || static_cast<size_t>(line) >= starts.size()) return -1;
      return static_cast<LRESULT>(starts[static_cast<size_t>(line)]);
    }
    case EM_LINEFROMCHAR: {
      const auto& starts = Lines(hwnd, s);
      const int at = static_cast<int>(wParam);
      // A negative index asks for the line where the selection starts; one past the end is taken
      // as the end.
      return static_cast<LRESULT>(LineOf(starts, at < 0 ? SelStart(s) : std::min<size_t>(static_cast<size_t>(at), s->text.size())));
    }
    case EM_LINELENGTH: {
      const auto& starts = Lines(hwnd, s);
      // The parameter is a character position, not a line number; the length is that of the line
      // holding it, without its CR LF.
      const int at = static_cast<int>(wParam);
      if (at < 0) return 0;
      const size_t line = LineOf(starts, std::min<size_t>(static_cast<size_t>(at), s->text.size()));
      return static_cast<LRESULT>(LineEnd(s, starts, line) - starts[line]);
    }
    case EM_GETLINE: {
      // The first word of the buffer is its size in characters; nothing is
      // written past it and no terminator is added.
      auto* buffer = reinterpret_cast<char16_t*>(lParam);
      if (!buffer) return 0;
      const size_t room = buffer[0];
      const auto& starts = Lines(hwnd, s);
      const size_t line = multi ? static_cast<size_t>(wParam) : 0;
      if (line >= starts.size() || room == 0) return 0;
      const size_t begin = starts[line], n = std::min(room, LineEnd(s, starts, line) - begin);
      std::copy_n(s->text.begin() + static_cast<std::ptrdiff_t>(begin), n, buffer);
      return static_cast<LRESULT>(n);
    }
    case EM_POSFROMCHAR: {
      // The position just after the last character is allowed, since the caret can stand there.
      if (wParam > s->text.size()) return -1;
      const POINT p = PositionOf(hwnd, s, wParam);
      return MAKELPARAM(p.x, p.y);
    }
    case EM_CHARFROMPOS: {
      const size_t at = CharFromPoint(hwnd, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      const auto& starts = Lines(hwnd, s);
      return MAKELPARAM(static_cast<int>(at), static_cast<int>(LineOf(starts, at)));
    }
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) {
        GetClientRect(hwnd, r);
        r->left += s->leftMargin;
        r->right -= s->rightMargin;
      }
      return 0;
    case EM_SETMARGINS: {
      const auto margin = [](WORD width) { return width == EC_USEFONTINFO ? kMargin : static_cast<int>(width); };
      if (wParam & EC_LEFTMARGIN) s->leftMargin = margin(LOWORD(lParam));
      if (wParam & EC_RIGHTMARGIN) s->rightMargin = margin(HIWORD(lParam));
      // Margins change the width that lines wrap at, so the starts go before the caret is placed
      // by them.
      s->lines.valid = false;
      ShowCaretWhereItIs(hwnd, s);
      InvalidateRect(hwnd, nullptr, kTrue);
      return 0;
    }
    case EM_GETMARGINS: return MAKELPARAM(s->leftMargin, s->rightMargin);
    case EM_LINESCROLL:
      if (multi) {
        // The last line may be scrolled up to the top, but no further.
        s->firstLine = std::clamp(s->firstLine + static_cast<int>(lParam), 0,
                                  static_cast<int>(Lines(hwnd, s).size()) - 1);
        InvalidateRect(hwnd, nullptr, kTrue);
        // The caret moves along with its text, even out of view. ShowCaretWhereItIs would scroll
        // straight back to it.
        if (GetFocus() == hwnd) {
          const POINT p = PositionOf(hwnd, s, s->caret);
          SetCaretPos(p.x, p.y);
        }
      }
      return 1;
    case EM_SETTABSTOPS: {
      if (!multi) return 0;
      const auto* stops = reinterpret_cast<const int*>(lParam);
      if (wParam && !stops) return 0;
      s->tabStops.assign(stops, stops + wParam);
      // Tabs change where lines wrap, and Lines cannot notice new stops by itself.
      s->lines.valid = false;
      InvalidateRect(hwnd, nullptr, kTrue);
      return 1;
    }
    case WM_MOUSEWHEEL: {
      if (!multi) return DefWindowProcW(hwnd, message, wParam, lParam);
      // The signed cast keeps turns towards the user negative. Fine wheels send parts of a notch:
      // three turns of 50 add up to 150, which scrolls one notch of 120 and keeps 30.
      s->wheel += static_cast<int16_t>(HIWORD(wParam));
      const int notches = s->wheel / WHEEL_DELTA;
      s->wheel %= WHEEL_DELTA;
      // Turning away from the user is positive and moves towards the start of the text, hence the
      // minus: one notch lowers the first line by 3.
      if (notches) SendMessageW(hwnd, EM_LINESCROLL, 0, -notches * kWheelLines);
      return 0;
    }
    case WM_CUT:
      if (StyleOf(hwnd) & ES_READONLY) return 0;
      if (Copy(hwnd, s)) ReplaceSelection(hwnd, s, u"", true, false);
      return 0;
    case WM_COPY: Copy(hwnd, s); return 0;
    case WM_PASTE: Paste(hwnd, s); ShowCaretWhereItIs(hwnd, s); return 0;
    case WM_CLEAR:
      if (!(StyleOf(hwnd) & ES_READONLY)) ReplaceSelection(hwnd, s, u"", true, false);
      return 0;
    case WM_KEYDOWN: KeyDown(hwnd, s, wParam); return 0;
    case WM_CHAR: Char(hwnd, s, static_cast<char16_t>(wParam)); return 0;
    case WM_LBUTTONDOWN: {
      // Focus comes first: its WM_SETFOCUS creates the caret that MoveCaret then places. The
      // capture keeps mouse moves coming when a drag leaves the window.
      SetFocus(hwnd);
      SetCapture(hwnd);
      s->tracking = true;
      MoveCaret(hwnd, s, CharFromPoint(hwnd, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)),
                (wParam & MK_SHIFT) != 0);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s->tracking) MoveCaret(hwnd, s, CharFromPoint(hwnd, s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
      return 0;
    case WM_LBUTTONUP:
      if (s->tracking) {
        s->tracking = false;
        ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      SetSelection(hwnd, s, 0, -1);
      return 0;
    case WM_SETFOCUS: {
      const Metrics m = Measure(hwnd, s);
      // The caret has to exist before it can be placed, and it is placed before it is shown, so it
      // does not flash at an old spot.
      CreateCaret(hwnd, nullptr, 1, m.lineHeight);
      ShowCaretWhereItIs(hwnd, s);
      ShowCaret(hwnd);
      // Paint highlights the selection only with the focus (or ES_NOHIDESEL), so gaining or losing
      // it needs a repaint.
      InvalidateRect(hwnd, nullptr, kFalse);
      Notify(hwnd, EN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, kFalse);
      Notify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
      // A nonzero answer ends the handling of the message, so the cursor is not replaced by the
      // class's.
      return 1;
    default: {
      LRESULT result;
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { Paint(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
