#include "debugger/views/module_view.h"

#include <algorithm>

#include "host/os/codepage.h"
#include "host/os/file_bytes.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/paths.h"

namespace vorn::debugger {

namespace {
constexpr int kRowHeight = 16;
constexpr COLORREF kCurrentLineColor = 0x00FFFF00;  // the stop's line: cyan behind the text
constexpr size_t kMaxModuleBytes = 64u << 20;
}  // namespace

VORN_IMPLEMENT_DYNCREATE(CDebuggerModuleView, CView)

const MessageMap CDebuggerModuleView::messageMap{"CDebuggerModuleView", &CView::messageMap};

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
    if (LineState(line) & kCurrentLine) dc->FillSolidRect(band, kCurrentLineColor);
    const std::u16string& text = LineText(line);
    SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
    TextOutW(dc->GetSafeHdc(), 20, band.top, text.c_str(), static_cast<int>(text.size()));
  }
}

}  // namespace vorn::debugger
