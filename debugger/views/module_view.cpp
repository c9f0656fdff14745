#include "debugger/views/module_view.h"

#include <sys/stat.h>

#include <algorithm>
#include <cwctype>

#include "debugger/debugger_app.h"
#include "debugger/stepping.h"
#include "debugger/main_frame.h"
#include "debugger/views/executable_lines.h"
#include "engine/compiler/compile_manager.h"
#include "engine/objects/window_utilities.h"
#include "host/os/codepage.h"
#include "host/os/common_controls.h"
#include "host/os/message_queue.h"
#include "host/os/file_bytes.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"

namespace vorn::debugger {

namespace {
constexpr COLORREF kCurrentLineColor = 0x00FFFF00;  // the stop's line: cyan behind the text
constexpr COLORREF kSelectionColor = 0x00C0C0C0;    // a found text: grey behind it
constexpr size_t kMaxModuleBytes = 64u << 20;
constexpr UINT kBreakpointMark = 3150, kCurrentLineMark = 3151, kBothMarks = 3152;
constexpr int kMarkSize = 16;
constexpr UINT kToggleBreakpoint = 8105;
constexpr COLORREF kMarkTransparent = RGB(128, 0, 128);
constexpr size_t kTipWordChars = 1000;
constexpr UINT kStringStartReached = 33229, kStringGoOnFromEnd = 33230, kStringEndReached = 33231,
               kStringGoOnFromStart = 33232, kStringNotFound = 33233;

std::u16string DebuggerStringOf(UINT id) {
  CDebuggerApp* app = TheDebuggerApp();
  return app ? app->LoadResString(id) : std::u16string();
}
constexpr int32_t kTipOfWord = 1;
}  // namespace

VORN_IMPLEMENT_DYNCREATE(CDebuggerModuleView, CView)

const MessageMapEntry CDebuggerModuleView::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CDebuggerModuleView::OnButtonDown),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CDebuggerModuleView::OnDoubleClick),
    VORN_MESSAGE(WM_MOUSEMOVE, CDebuggerModuleView::OnMouseMove),
    VORN_MESSAGE(WM_SETFOCUS, CDebuggerModuleView::OnSetFocus),
    VORN_MESSAGE(WM_LBUTTONUP, CDebuggerModuleView::OnButtonUp),
};
const MessageMap CDebuggerModuleView::messageMap{"CDebuggerModuleView", &CView::messageMap,
                                                 CDebuggerModuleView::messageEntries};

namespace {
// The file's modification time as local broken-down time.
std::optional<std::tm> FileTimeOf(const std::u16string& path) {
  std::string host;
  if (WindowsToHostPath(path, host) != 0) return std::nullopt;
  struct stat st {};
  std::tm local{};
  if (stat(ResolveHostPath(host).c_str(), &st) != 0 || !localtime_r(&st.st_mtime, &local)) return std::nullopt;
  return local;
}
}  // namespace

bool CDebuggerModuleView::FileChangedOnDisk() const {
  if (!fileTime_) return false;
  const std::optional<std::tm> now = FileTimeOf(file_);
  return now && CompareTmTimes(*fileTime_, *now) < 0;
}

void CDebuggerModuleView::AgeRecordedTime(int seconds) {
  if (!fileTime_) return;
  std::tm older = *fileTime_;
  const std::time_t at = std::mktime(&older) - seconds;
  localtime_r(&at, &*fileTime_);
}

LRESULT CDebuggerModuleView::OnSetFocus(WPARAM, LPARAM) {
  if (!FileChangedOnDisk()) return 0;
  const int32_t caret = caret_;
  if (!LoadFile(file_)) return 0;
  SetCaretLine(caret);
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->session || !app->MainFrame()) return 0;
  app->MainFrame()->MarkBreakpoints(this);
  const DebuggingState& state = app->session->state;
  if (state.currentLine > 0 && CDebugSession::SameModule(CDebugSession::ModuleName(file_), state.stopModule))
    ShowCurrentLine(state.currentLine);
  return 0;
}

bool CDebuggerModuleView::LoadFile(const std::u16string& path) {
  std::string host;
  std::string bytes;
  if (WindowsToHostPath(path, host) != 0 || !ReadFileCapped(ResolveHostPath(host), kMaxModuleBytes, bytes))
    return false;
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    std::u16string line(stop - start, u'\0');
    const int n = stop > start ? MultiByteToWideChar(CP_ACP, 0, bytes.data() + start, static_cast<int>(stop - start),
                                                     line.data(), static_cast<int>(line.size()))
                               : 0;
    line.resize(static_cast<size_t>(std::max(n, 0)));
    lines.push_back(std::move(line));
    start = end + 1;
  }
  file_ = path;
  fileTime_ = FileTimeOf(path);
  lines_ = std::move(lines);
  states_.assign(lines_.size() + 1, 0);
  current_ = 0;
  caret_ = top_ = caretColumn_ = 1;
  selLine_ = selColumn_ = selLength_ = 0;
  if (GetSafeHwnd()) ::vorn::InvalidateRect(GetSafeHwnd(), nullptr, true);
  return true;
}

const std::u16string& CDebuggerModuleView::LineText(int32_t line) const {
  static const std::u16string none;
  return line >= 1 && line <= LineCount() ? lines_[static_cast<size_t>(line - 1)] : none;
}

uint8_t CDebuggerModuleView::LineState(int32_t line) const {
  return line >= 1 && static_cast<size_t>(line) < states_.size() ? states_[static_cast<size_t>(line)] : 0;
}

int32_t CDebuggerModuleView::NextExecutableLine(int32_t line) {
  const bool fromCaret = line == -1;
  CDebuggerApp* app = TheDebuggerApp();
  const std::vector<int32_t>* listed =
      app && app->session ? app->session->breakpoints.BreakableLinesOf(CDebugSession::ModuleName(file_)) : nullptr;
  const int32_t found = ::vorn::debugger::NextExecutableLine(
      fromCaret ? caret_ : line, LineCount(), listed, [this](int32_t at) -> const std::u16string& { return LineText(at); });
  if (fromCaret && found <= LineCount()) SetCaretLine(found);
  return found;
}

UINT CDebuggerModuleView::MarkOf(int32_t line) const {
  CDebuggerApp* app = TheDebuggerApp();
  const bool anyBreakpoint = app && app->session && app->session->breakpoints.HasAnyBreakpoint();
  if (!anyBreakpoint && current_ == 0) return 0;
  const uint8_t bits = LineState(line);
  if ((bits & kBreakpointLine) && (bits & kCurrentLineShown)) return kBothMarks;
  if (bits & kCurrentLineShown) return kCurrentLineMark;
  if (bits & kBreakpointLine) return kBreakpointMark;
  return 0;
}

int32_t CDebuggerModuleView::LineAt(int y) const {
  if (y < 0) return 0;
  const int32_t line = top_ + y / kRowHeight;
  return line <= LineCount() ? line : 0;
}

void CDebuggerModuleView::LoadMarks() {
  marksLoaded_ = true;
  CDebuggerApp* app = TheDebuggerApp();
  if (!app) return;
  // A bitmap the library lacks draws no mark.
  const UINT ids[] = {kBreakpointMark, kCurrentLineMark, kBothMarks};
  for (int i = 0; i < 3; ++i)
    if (HBITMAP bitmap = LoadBitmapW(app->ResourceLibrary(), MAKEINTRESOURCEW(ids[i]))) marks_[i].Attach(bitmap);
}

std::u16string CDebuggerModuleView::WordAtCaret() const {
  const std::u16string& text = LineText(caret_);
  if (text.empty()) return {};
  static constexpr std::u16string_view kSeparators = u" \t\r\n|<>?,\"';/*+=()^&{}";
  auto inWord = [](char16_t c) { return kSeparators.find(c) == std::u16string_view::npos; };
  const size_t at = std::min(static_cast<size_t>(std::max(caretColumn_, 1) - 1), text.size() - 1);
  if (!inWord(text[at])) return {};
  size_t first = at, last = at;
  while (first > 0 && inWord(text[first - 1]) && at - first < 255) --first;
  while (last + 1 < text.size() && inWord(text[last + 1]) && last - first < 255) ++last;
  return text.substr(first, std::min<size_t>(last - first + 1, kSearchTextChars));
}

bool CDebuggerModuleView::AtTextEnd() const {
  return caret_ >= LineCount() && caretColumn_ > static_cast<int32_t>(LineText(LineCount()).size());
}

void CDebuggerModuleView::SetCaret(int32_t line, int32_t column) {
  SetCaretLine(line);
  caretColumn_ = std::max(1, column);
}

void CDebuggerModuleView::CancelSelection() {
  selLine_ = selColumn_ = selLength_ = 0;
  if (GetSafeHwnd()) ::vorn::InvalidateRect(GetSafeHwnd(), nullptr, true);
}

bool CDebuggerModuleView::MatchesAt(const std::u16string& text, size_t at) const {
  const std::u16string& wanted = search.text;
  if (wanted.empty() || at + wanted.size() > text.size()) return false;
  const bool exact = search.flags & kMatchCase;
  for (size_t i = 0; i < wanted.size(); ++i) {
    const char16_t a = text[at + i], b = wanted[i];
    if (exact ? a != b : std::towupper(a) != std::towupper(b)) return false;
  }
  if (search.flags & kWholeWords) {
    auto wordChar = [](char16_t c) { return c == u'_' || std::iswalnum(static_cast<wint_t>(c)); };
    if (at > 0 && wordChar(text[at - 1])) return false;
    if (at + wanted.size() < text.size() && wordChar(text[at + wanted.size()])) return false;
  }
  return true;
}

bool CDebuggerModuleView::Search(int32_t fromLine, int32_t fromColumn, int32_t toLine, bool backward, int32_t& line,
                                 int32_t& column) const {
  // Columns are 1-based; forward looks at `fromColumn` and after it, backward
  // before it.
  for (int32_t l = fromLine; backward ? l >= toLine : l <= toLine; l += backward ? -1 : 1) {
    const std::u16string& text = LineText(l);
    if (backward) {
      const int64_t start = l == fromLine ? static_cast<int64_t>(fromColumn) - 2 : static_cast<int64_t>(text.size()) - 1;
      for (int64_t at = start; at >= 0; --at)
        if (MatchesAt(text, static_cast<size_t>(at))) return line = l, column = static_cast<int32_t>(at) + 1, true;
    } else {
      for (size_t at = l == fromLine ? static_cast<size_t>(std::max(fromColumn, 1) - 1) : 0; at < text.size(); ++at)
        if (MatchesAt(text, at)) return line = l, column = static_cast<int32_t>(at) + 1, true;
    }
  }
  return false;
}

bool CDebuggerModuleView::FindNext(const std::function<int(const std::u16string& text, UINT style)>& box) {
  search.flags &= ~kFound;
  if (search.text.empty() || LineCount() == 0) return false;
  const bool backward = search.flags & kBackward;
  // Forward from after a match the caret stands on; backward from before it.
  int32_t fromLine = caret_, fromColumn = caretColumn_;
  if (!backward && selLine_ == caret_ && selColumn_ == caretColumn_) fromColumn += 1;
  int32_t line = 0, column = 0;
  bool found = Search(fromLine, fromColumn, backward ? 1 : LineCount(), backward, line, column);
  if (!found && !(search.flags & kCovered)) {
    // From a boundary the whole text has been seen: no question then.
    const std::u16string ask = DebuggerStringOf(backward ? kStringStartReached : kStringEndReached) + u"\n" +
                               DebuggerStringOf(backward ? kStringGoOnFromEnd : kStringGoOnFromStart);
    if (box(ask, MB_YESNO | MB_ICONASTERISK) != IDYES) return false;
    search.flags |= kCovered;
    found = backward ? Search(LineCount(), static_cast<int32_t>(LineText(LineCount()).size()) + 1, fromLine, true, line, column)
                     : Search(1, 1, fromLine, false, line, column);
  }
  if (!found) {
    if (search.counter == 0) box(DebuggerStringOf(kStringNotFound), MB_ICONASTERISK);
    return false;
  }
  search.flags |= kFound;
  selLine_ = line;
  selColumn_ = column;
  selLength_ = static_cast<int32_t>(search.text.size());
  SetCaret(line, column);
  CenterLine(line);
  return true;
}

void CDebuggerModuleView::EnsureTip() {
  if (tip_ || !GetSafeHwnd()) return;
  tip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, u"", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, GetSafeHwnd(),
                         nullptr, nullptr, nullptr);
  if (!tip_) return;
  // One tool over the view, id 1, with no text and no rectangle yet.
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetSafeHwnd();
  tool.uId = 1;
  tool.lpszText = const_cast<LPWSTR>(u"");
  ::vorn::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::vorn::SendMessageW(tip_, TTM_ACTIVATE, 1, 0);
}

void CDebuggerModuleView::RelayToTip(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!tip_) return;
  MSG relayed{};
  relayed.hwnd = GetSafeHwnd();
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  ::vorn::SendMessageW(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

int CDebuggerModuleView::TextX(int32_t line, int32_t column) const {
  const std::u16string& text = LineText(line);
  const int32_t count = std::clamp(column - 1, 0, static_cast<int32_t>(text.size()));
  SIZE extent{};
  if (count > 0 && GetSafeHwnd()) {
    HDC dc = GetDC(GetSafeHwnd());
    GetTextExtentPoint32W(dc, text.c_str(), count, &extent);
    ReleaseDC(GetSafeHwnd(), dc);
  }
  return kMarginWidth + 2 + extent.cx;
}

int32_t CDebuggerModuleView::ColumnAt(int32_t line, int x) const {
  const std::u16string& text = LineText(line);
  if (x < kMarginWidth + 2 || text.empty()) return 0;
  for (int32_t column = 1; column <= static_cast<int32_t>(text.size()); ++column)
    if (x < TextX(line, column + 1)) return column;
  return 0;
}

std::u16string CDebuggerModuleView::ExpressionAtCursor() const {
  if (caret_ < 1 || caretColumn_ < 1 || caret_ > LineCount() || LineText(caret_).empty()) return {};
  if (selLine_ < 1 || selLine_ > LineCount() || selColumn_ < 1 || selLength_ < 1) return {};
  const std::u16string& line = LineText(selLine_);
  const size_t from = static_cast<size_t>(selColumn_ - 1);
  if (from >= line.size()) return {};
  std::u16string text = line.substr(from, std::min<size_t>(static_cast<size_t>(selLength_), kTipWordChars));
  const char16_t first = text[0];
  const bool letter = (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
  return letter ? text : std::u16string();
}

void CDebuggerModuleView::ShowValueTip(POINT point) {
  const int32_t line = LineAt(point.y);
  const int32_t column = line > 0 ? ColumnAt(line, point.x) : 0;
  if (line <= 0 || column <= 0) return;
  // Within the word whose tip is shown: the tip stays, nothing is asked.
  if (line == tipLine_ && PtInRect(&tipRect_, point)) return;
  const std::u16string& text = LineText(line);
  auto wordChar = [](char16_t c) { return c == u'_' || std::iswalnum(static_cast<wint_t>(c)); };
  size_t first = static_cast<size_t>(column - 1), last = first;
  if (!wordChar(text[first])) return;
  while (first > 0 && wordChar(text[first - 1])) --first;
  while (last + 1 < text.size() && wordChar(text[last + 1])) ++last;
  const std::u16string word = text.substr(first, std::min<size_t>(last - first + 1, kTipWordChars));
  CDebuggerApp* app = TheDebuggerApp();
  if (!app || !app->comm || !app->session || !app->session->state.stopped || !app->comm->HasConnection()) return;
  ++tipRequests_;
  tipText_ = app->comm->ExecuteStatement(word, kTipOfWord);
  // The word's rectangle, two characters wider, over its row.
  const int left = TextX(line, static_cast<int32_t>(first) + 1);
  const int right = TextX(line, static_cast<int32_t>(last) + 2);
  const int charWidth = (right - left) / std::max<int>(1, static_cast<int>(last - first + 1));
  const int top = (line - top_) * kRowHeight;
  tipRect_ = RECT{left, top, right + 2 * charWidth, top + kRowHeight};
  tipLine_ = line;
  EnsureTip();
  if (!tip_) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetSafeHwnd();
  tool.uId = 1;
  tool.rect = tipRect_;
  tool.lpszText = tipText_.data();
  ::vorn::SendMessageW(tip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::vorn::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CDebuggerModuleView::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  // A release the tip missed is told first, so that it does not wait.
  if (buttonDown_ && !(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
    buttonDown_ = false;
    RelayToTip(WM_LBUTTONUP, 0, lParam);
  }
  RelayToTip(WM_MOUSEMOVE, wParam, lParam);
  if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
    ShowValueTip(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
  return 0;
}

LRESULT CDebuggerModuleView::OnButtonUp(WPARAM wParam, LPARAM lParam) {
  buttonDown_ = false;
  RelayToTip(WM_LBUTTONUP, wParam, lParam);
  return 0;
}

LRESULT CDebuggerModuleView::OnButtonDown(WPARAM wParam, LPARAM lParam) {
  buttonDown_ = true;
  RelayToTip(WM_LBUTTONDOWN, wParam, lParam);
  SetFocus();
  if (const int32_t line = LineAt(static_cast<short>(HIWORD(lParam)))) SetCaretLine(line);
  return 0;
}

LRESULT CDebuggerModuleView::OnDoubleClick(WPARAM, LPARAM lParam) {
  // The press before it put the caret on the clicked line.
  const int x = static_cast<short>(LOWORD(lParam));
  const int32_t line = LineAt(static_cast<short>(HIWORD(lParam)));
  if (x > 0 && x < kMarginWidth && line > 0) {
    SetCaretLine(line);
    if (CDebuggerApp* app = TheDebuggerApp(); app && app->mainWindow)
      app->mainWindow->SendMessage(WM_COMMAND, kToggleBreakpoint, 0);
  }
  return 0;
}

int32_t CDebuggerModuleView::ShowCurrentLine(int32_t line) {
  ClearCurrentLine();
  line = NextExecutableLine(line);
  if (line >= 1 && static_cast<size_t>(line) < states_.size()) {
    states_[static_cast<size_t>(line)] |= kCurrentLine | kCurrentLineShown;
    current_ = line;
    SetCaretLine(line);
    CenterLine(line);
  }
  return line;
}

void CDebuggerModuleView::ClearCurrentLine() {
  if (current_ >= 1 && static_cast<size_t>(current_) < states_.size())
    states_[static_cast<size_t>(current_)] &= static_cast<uint8_t>(~(kCurrentLine | kCurrentLineShown));
  current_ = 0;
  if (GetSafeHwnd()) ::vorn::InvalidateRect(GetSafeHwnd(), nullptr, true);
}

void CDebuggerModuleView::SetBreakpointMark(int32_t line, bool on) {
  if (line < 1 || static_cast<size_t>(line) >= states_.size()) return;
  uint8_t& bits = states_[static_cast<size_t>(line)];
  bits = on ? static_cast<uint8_t>(bits | kBreakpointLine) : static_cast<uint8_t>(bits & ~kBreakpointLine);
  if (GetSafeHwnd()) ::vorn::InvalidateRect(GetSafeHwnd(), nullptr, true);
}

void CDebuggerModuleView::ClearBreakpointMarks() {
  for (uint8_t& bits : states_) bits = static_cast<uint8_t>(bits & ~kBreakpointLine);
  if (GetSafeHwnd()) ::vorn::InvalidateRect(GetSafeHwnd(), nullptr, true);
}

void CDebuggerModuleView::SetCaretLine(int32_t line) { caret_ = std::clamp(line, 1, std::max(1, LineCount())); }

int32_t CDebuggerModuleView::VisibleRows() const {
  RECT client{};
  if (GetSafeHwnd()) ::vorn::GetClientRect(GetSafeHwnd(), &client);
  return std::max(1, static_cast<int32_t>((client.bottom - client.top) / kRowHeight));
}

void CDebuggerModuleView::CenterLine(int32_t line) {
  top_ = std::max(1, line - VisibleRows() / 2);
  if (GetSafeHwnd()) ::vorn::InvalidateRect(GetSafeHwnd(), nullptr, true);
}

void CDebuggerModuleView::OnDraw(CDC* dc) {
  RECT client{};
  ::vorn::GetClientRect(GetSafeHwnd(), &client);
  dc->FillSolidRect(client, 0x00FFFFFF);
  const int32_t rows = VisibleRows() + 1;
  for (int32_t row = 0; row < rows && top_ + row <= LineCount(); ++row) {
    const int32_t line = top_ + row;
    const RECT band{client.left, row * kRowHeight, client.right, (row + 1) * kRowHeight};
    // The margin keeps the window's colour: only the text is highlighted.
    if (LineState(line) & kCurrentLine)
      dc->FillSolidRect(RECT{kMarginWidth, band.top, band.right, band.bottom}, kCurrentLineColor);
    const std::u16string& text = LineText(line);
    SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
    if (line == selLine_ && selLength_ > 0)
      dc->FillSolidRect(RECT{TextX(line, selColumn_), band.top, TextX(line, selColumn_ + selLength_), band.bottom},
                        kSelectionColor);
    TextOutW(dc->GetSafeHdc(), kMarginWidth + 2, band.top, text.c_str(), static_cast<int>(text.size()));
    if (const UINT mark = MarkOf(line)) {
      if (!marksLoaded_) LoadMarks();
      // Purple shows the window's own colour.
      CBitmap& bitmap = marks_[mark - kBreakpointMark];
      DrawTransparentBitmap(dc, &bitmap, 0x00FFFFFF, kMarkTransparent, 0, band.top, kMarkSize, kMarkSize, 0, 0, false);
    }
  }
}

}  // namespace vorn::debugger
