/*
 * Builds and runs the list controls behind the Stack and Trace windows. A bar creates its view in
 * CreateContents, and its other methods check for that view before they use it. Each stack frame
 * becomes a row: line, procedure and file are its texts, the level is its item data, and GoToFrame
 * reads them back from the control. The base list tells the bar of presses and lost focus and
 * remembers a row, which the bar's notifications keep current. Column widths come from the
 * settings when the stack list is created and go back there when the bar is positioned.
 */
#include "debugger/views/list_bars.h"

#include <cstdlib>

#include "debugger/debugger_app.h"
#include "debugger/debugger_settings.h"
#include "debugger/ui_utils.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn::debugger {

namespace {

constexpr UINT kListId = 0xE900;
constexpr UINT kStringLineColumn = 36203, kStringFileColumn = 36204, kStringFunctionColumn = 36206;
constexpr int kTraceColumnWidth = 200;
constexpr int kRowTextChars = 1024;

std::u16string StringOf(UINT id) {
  CDebuggerApp* app = TheDebuggerApp();
  return app ? app->LoadResString(id) : std::u16string();
}

void AddColumn(CWnd& list, int index, UINT headingId, int format, int width) {
  // The structure takes a writable pointer, so the heading is held in a local until the message
  // returns; id 0 gives the empty heading of the trace column.
  std::u16string heading = headingId ? StringOf(headingId) : std::u16string();
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = format;
  column.cx = width;
  column.pszText = heading.data();
  column.iSubItem = index;
  list.SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

}  // namespace

// ---- the list base ----

bool CDebuggerListView::CreateList(CWnd* parent) {
  if (!CreateEx(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
                RECT{0, 0, 190, 90}, parent, kListId))
    return false;
  SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() & ~WS_EX_STATICEDGE));
  return true;
}

LRESULT CDebuggerListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The bar is found before the base handles the message, and hwnd is tested again afterwards,
  // since handling a message can end the window. A parent that is no palette bar gives null, and
  // the list then works without these calls.
  auto* bar = hwnd ? dynamic_cast<CPaletteBar*>(CWnd::FromHandlePermanent(::vorn::GetParent(hwnd))) : nullptr;
  if (message == WM_LBUTTONDOWN && bar) bar->PanePressed();
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_KILLFOCUS && bar && hwnd) bar->PaneLostFocus(hwnd);
  return result;
}

void CDebuggerListView::Clear() {
  if (hwnd) SendMessage(LVM_DELETEALLITEMS);
  // Otherwise SelectedRow would go on answering a row of the emptied list.
  selected_ = -1;
}

int CDebuggerListView::Count() const { return hwnd ? static_cast<int>(SendMessage(LVM_GETITEMCOUNT)) : 0; }

std::u16string CDebuggerListView::Text(int row, int column) const {
  std::u16string buffer(kRowTextChars, u'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer.data();
  item.cchTextMax = kRowTextChars;
  const auto n = SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  // The control ends the text with a zero, so at most 1023 characters of a cell come back; the
  // buffer is cut at that zero.
  buffer.resize(std::char_traits<char16_t>::length(buffer.c_str()));
  (void)n;
  return buffer;
}

void CDebuggerListView::SetText(int row, int column, const std::u16string& text) {
  std::u16string copy = text;
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = copy.data();
  SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

LPARAM CDebuggerListView::Data(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // A failed read answers 0, which cannot be told from a row whose data is 0.
  if (!SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return item.lParam;
}

int CDebuggerListView::SelectedRow() const {
  // The remembered row wins over the control's own selection, which is asked only while nothing is
  // remembered.
  if (selected_ != -1) return selected_;
  return hwnd ? static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) : -1;
}

int CDebuggerListView::ColumnWidth(int column) const {
  return hwnd ? static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))) : 0;
}

// ---- the stack list ----

bool CDebuggerStackView::CreateList(CWnd* parent) {
  if (!CDebuggerListView::CreateList(parent)) return false;
  AddColumn(*this, 0, kStringLineColumn, LVCFMT_RIGHT, GetToolbarsStackComponentLineColWidth());
  AddColumn(*this, 1, kStringFunctionColumn, LVCFMT_LEFT, GetToolbarsStackComponentFuncColWidth());
  AddColumn(*this, 2, kStringFileColumn, LVCFMT_LEFT, GetToolbarsStackComponentFileColWidth());
  SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  return true;
}

bool CDebuggerStackView::AddFrame(const StackFrame& frame) {
  std::u16string line = DecimalText(frame.line);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  // The index equals the row count, so frames keep the order in which they are added.
  item.iItem = Count();
  item.pszText = line.data();
  item.lParam = frame.level;
  const auto row = static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return false;
  SetText(row, 1, frame.procedure);
  SetText(row, 2, frame.file);
  // Reads the texts back to see that the control stored them. The file is compared over the 1023
  // characters that Text can return, so a longer path does not count as refused.
  return Text(row, 1) == frame.procedure && Text(row, 2) == frame.file.substr(0, kRowTextChars - 1);
}

int32_t CDebuggerStackView::FrameLevel(int row) const {
  // Row 0 answers 0 whatever its item data holds, and so does -1 for no row.
  if (row <= 0) return 0;
  return static_cast<int32_t>(Data(row));
}

// ---- the trace list ----

bool CDebuggerTraceView::CreateList(CWnd* parent) {
  // The window is created here and not through the base's CreateList, because this list needs the
  // style without column headings.
  if (!CreateEx(0, WC_LISTVIEWW, u"",
                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                RECT{0, 0, 190, 90}, parent, kListId))
    return false;
  SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(GetExStyle() & ~WS_EX_STATICEDGE));
  AddColumn(*this, 0, 0, LVCFMT_LEFT, kTraceColumnWidth);
  return true;
}

bool CDebuggerTraceView::AddLine(const std::u16string& text) {
  const int row = Count();
  // The text and one character more.
  const std::u16string measured = text + u" ";
  const int width = static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(measured.c_str())));
  // The column only widens: at 200 pixels a text 150 wide changes nothing and one 260 wide sets
  // 260. Clearing the list does not narrow it again.
  if (ColumnWidth(0) < width) SendMessage(LVM_SETCOLUMNWIDTH, 0, static_cast<LPARAM>(width));
  std::u16string copy = text;
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.pszText = copy.data();
  if (SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) return false;
  // Scrolls the list so that the newest line is in sight.
  SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), 0);
  return true;
}

// ---- the Stack window ----

CStackPaletteBar::CStackPaletteBar(IStackOwner& owner, CFrameWnd* mainFrame)
    : CPaletteBar(PaletteKind::Stack, mainFrame), owner_(owner) {}

bool CStackPaletteBar::CreateContents() {
  view_ = std::make_unique<CDebuggerStackView>();
  if (!view_->CreateList(this)) {
    // A view whose window could not be made is dropped, so that the tests of view_ in the other
    // methods also cover a failed creation.
    view_.reset();
    return false;
  }
  child = view_.get();
  return true;
}

void CStackPaletteBar::SetPosition(const RECT& r) {
  CPaletteBar::SetPosition(r);
  if (!view_ || !view_->hwnd) return;
  // The widths are read after the base has placed the bar. Without a window ColumnWidth would
  // answer 0 and the kept widths would be overwritten, hence the return above.
  SetToolbarsStackComponentLineColWidth(view_->ColumnWidth(0));
  SetToolbarsStackComponentFuncColWidth(view_->ColumnWidth(1));
  SetToolbarsStackComponentFileColWidth(view_->ColumnWidth(2));
}

void CStackPaletteBar::ClearFrames() {
  if (view_) view_->Clear();
}

bool CStackPaletteBar::AddFrame(const StackFrame& frame) { return view_ && view_->AddFrame(frame); }

void CStackPaletteBar::SetTopLine(int32_t line) {
  if (view_ && view_->Count() > 0) view_->SetText(0, 0, DecimalText(line));
}

void CStackPaletteBar::GoToFrame(int row) {
  if (!view_) return;
  if (row == -1) row = view_->SelectedRow();
  if (row < 0 || row >= view_->Count()) return;
  const std::u16string file = LowerText(view_->Text(row, 2));
  const std::u16string lineText = view_->Text(row, 0);
  if (file.empty() || lineText.empty()) return;
  const int32_t line = static_cast<int32_t>(std::strtol(std::string(lineText.begin(), lineText.end()).c_str(), nullptr, 10));
  // The source comes first: when it cannot be shown, the Variables window keeps the level it has.
  if (!owner_.ShowFrameSource(file, line)) return;
  owner_.RefillVariablesForLevel(view_->FrameLevel(row));
}

bool CStackPaletteBar::OnChildNotification(NMHDR* header, LRESULT* result) {
  if (!view_ || header->hwndFrom != view_->hwnd) return false;
  *result = 0;
  switch (header->code) {
    case LVN_ITEMCHANGED: {
      const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
      // A row that loses the selection sends this notification too, so only the step from
      // unselected to selected is remembered.
      if ((nm->uChanged & LVIF_STATE) && (nm->uNewState & LVIS_SELECTED) && !(nm->uOldState & LVIS_SELECTED))
        view_->Remember(nm->iItem);
      return true;
    }
    case NM_DBLCLK: {
      const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(header);
      if (nm->iItem >= 0) {
        view_->Remember(nm->iItem);
        GoToFrame(nm->iItem);
      }
      return true;
    }
    case LVN_KEYDOWN: {
      const auto* nm = reinterpret_cast<const NMLVKEYDOWN*>(header);
      // -1 makes GoToFrame take the remembered or selected row, as this notification carries a key
      // and no row.
      if (nm->wVKey == VK_RETURN) GoToFrame(-1);
      return true;
    }
    default: return false;
  }
}

// ---- the Trace window ----

CTracePaletteBar::CTracePaletteBar(CFrameWnd* mainFrame) : CPaletteBar(PaletteKind::Trace, mainFrame) {}

bool CTracePaletteBar::CreateContents() {
  view_ = std::make_unique<CDebuggerTraceView>();
  if (!view_->CreateList(this)) {
    view_.reset();
    return false;
  }
  child = view_.get();
  return true;
}

void CTracePaletteBar::AppendTrace(const std::u16string& text) {
  if (view_) view_->AddLine(text);
}

void CTracePaletteBar::ClearTrace() {
  if (view_) view_->Clear();
}

}  // namespace vorn::debugger
