#include "debugger/views/module_view.h"

#include <algorithm>

#include "debugger/debugger_app.h"
#include "debugger/stepping.h"
#include "debugger/views/executable_lines.h"
#include "engine/objects/window_utilities.h"
#include "host/os/codepage.h"
#include "host/os/file_bytes.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"

namespace vorn::debugger {

namespace {
constexpr COLORREF kCurrentLineColor = 0x00FFFF00;  // the stop's line: cyan behind the text
constexpr size_t kMaxModuleBytes = 64u << 20;
constexpr UINT kBreakpointMark = 3150, kCurrentLineMark = 3151, kBothMarks = 3152;
constexpr int kMarkSize = 16;
constexpr UINT kToggleBreakpoint = 8105;
constexpr COLORREF kMarkTransparent = RGB(128, 0, 128);
}  // namespace

VORN_IMPLEMENT_DYNCREATE(CDebuggerModuleView, CView)

const MessageMapEntry CDebuggerModuleView::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CDebuggerModuleView::OnButtonDown),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CDebuggerModuleView::OnDoubleClick),
};
const MessageMap CDebuggerModuleView::messageMap{"CDebuggerModuleView", &CView::messageMap,
                                                 CDebuggerModuleView::messageEntries};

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
  lines_ = std::move(lines);
  states_.assign(lines_.size() + 1, 0);
  current_ = 0;
  caret_ = top_ = 1;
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

LRESULT CDebuggerModuleView::OnButtonDown(WPARAM, LPARAM lParam) {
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
