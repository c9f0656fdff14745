#include "debugger/dialogs/debugger_dialogs.h"

#include <string>

#include "debugger/debugger_settings.h"
#include "debugger/ui_utils.h"
#include "debugger/views/module_view.h"
#include "host/framework/win_app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

namespace {

// Go to line.
constexpr UINT kLineEdit = 1012, kLineArrows = 1013, kLinePrompt = 36700;
// Breakpoints: the list and its buttons with their prompts.
constexpr UINT kBreakList = 1052, kGoToButton = 1053, kDeleteButton = 1054, kDeleteAllButton = 1055,
               kConditionButton = 1056, kSaveCheck = 1057;
constexpr UINT kLineTitle = 36203, kFileTitle = 36204, kConditionTitle = 36205;
// Breakpoint condition.
constexpr UINT kConditionEdit = 1062, kNewButton = 1063, kReplaceButton = 1064, kLineScope = 1065,
               kGlobalScope = 1066;
constexpr int kLineColumn = 0, kFileColumn = 1, kConditionColumn = 2;

std::u16string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return {};
  const int length = GetWindowTextLengthW(item);
  std::u16string text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
  const int n = GetWindowTextW(item, text.data(), static_cast<int>(text.size()));
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

// A row's line column as its number; 0 when it holds none.
int32_t LineNumber(const std::u16string& text) {
  int32_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9' || value > 99999999) return 0;
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

// --- CDebuggerDlg ----------------------------------------------------------

const MessageMapEntry CDebuggerDlg::messageEntries[] = {
    VORN_COMMAND(kHelpButton, CDebuggerDlg::OnHelpButton),
    VORN_MESSAGE(WM_HELP, CDebuggerDlg::OnHelpKey),
};
const MessageMap CDebuggerDlg::messageMap{"CDebuggerDlg", &CDialog::messageMap, CDebuggerDlg::messageEntries};

void CDebuggerDlg::OnHelpButton() {
  if (const UINT context = GetHelpContext()) RequestHelpTopic(context);
}

// F1 in any control: the same context as the Help button, and the key goes
// no further (the main frame would take it for its own help).
LRESULT CDebuggerDlg::OnHelpKey(WPARAM, LPARAM) {
  OnHelpButton();
  return 1;
}

// --- CGoToDlg --------------------------------------------------------------

CGoToDlg::CGoToDlg(int32_t line, int32_t lowest, int32_t highest, CWnd* parent)
    : CDialog(1011, parent), line(line), lowest(lowest), highest(highest) {}

const MessageMapEntry CGoToDlg::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kLineEdit, CGoToDlg::OnLineTyped),
    VORN_MESSAGE(WM_VSCROLL, CGoToDlg::OnArrows),
};
const MessageMap CGoToDlg::messageMap{"CGoToDlg", &CDialog::messageMap, CGoToDlg::messageEntries};

void CGoToDlg::OnLineTyped() {
  char16_t text[16] = {};
  ::vorn::GetDlgItemTextW(GetSafeHwnd(), kLineEdit, text, 16);
  int value = 0;
  for (const char16_t* c = text; *c >= u'0' && *c <= u'9' && value < 100000000; ++c) value = value * 10 + (*c - u'0');
  ::vorn::SendDlgItemMessageW(GetSafeHwnd(), kLineArrows, UDM_SETPOS32, 0, static_cast<LPARAM>(value));
}

LRESULT CGoToDlg::OnArrows(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) == ::vorn::GetDlgItem(GetSafeHwnd(), kLineArrows) &&
      LOWORD(wParam) == SB_THUMBPOSITION) {
    const std::string number = std::to_string(static_cast<int>(static_cast<short>(HIWORD(wParam))));
    ::vorn::SetDlgItemTextW(GetSafeHwnd(), kLineEdit, std::u16string(number.begin(), number.end()).c_str());
  }
  return 0;
}

bool CGoToDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The arrows step through the lines of the window (the edit is their buddy).
  ::vorn::SendDlgItemMessageW(GetSafeHwnd(), kLineArrows, UDM_SETRANGE32, static_cast<WPARAM>(lowest),
                              static_cast<LPARAM>(highest));
  ::vorn::SendDlgItemMessageW(GetSafeHwnd(), kLineArrows, UDM_SETPOS32, 0, static_cast<LPARAM>(line));
  CenterWindow();
  edit_.AttachItem(this, kLineEdit, kLinePrompt);
  edit_.SetFocus();
  edit_.SendMessage(EM_SETSEL, 0, -1);
  edit_.SendMessage(EM_SCROLLCARET);
  return false;
}

void CGoToDlg::DoDataExchange(DataExchange& exchange) { exchange.Int(kLineEdit, line); }

void CGoToDlg::OnOK() {
  const int before = line;
  if (!UpdateData(true)) return;
  if (line < lowest || line > highest) {
    line = before;
    FrameworkMessageBox(u"Enter a whole number between " + std::u16string(Utf8ToUtf16(std::to_string(lowest))) +
                        u" and " + Utf8ToUtf16(std::to_string(highest)) + u".");
    edit_.SetFocus();
    edit_.SendMessage(EM_SETSEL, 0, -1);
    return;
  }
  EndDialog(IDOK);
}

// --- CBreakPointsDlg -------------------------------------------------------

const MessageMapEntry CBreakPointsDlg::messageEntries[] = {
    VORN_COMMAND(kGoToButton, CBreakPointsDlg::OnGoTo),
    VORN_COMMAND(kDeleteButton, CBreakPointsDlg::OnDelete),
    VORN_COMMAND(kDeleteAllButton, CBreakPointsDlg::OnDeleteAll),
    VORN_COMMAND(kConditionButton, CBreakPointsDlg::OnCondition),
    VORN_COMMAND(kSaveCheck, CBreakPointsDlg::OnSaveCheck),
    VORN_NOTIFY(LVN_ITEMCHANGED, kBreakList, CBreakPointsDlg::OnListChanged),
    VORN_NOTIFY(NM_DBLCLK, kBreakList, CBreakPointsDlg::OnListDoubleClick),
};
const MessageMap CBreakPointsDlg::messageMap{"CBreakPointsDlg", &CDebuggerDlg::messageMap,
                                             CBreakPointsDlg::messageEntries};

CBreakPointsDlg::CBreakPointsDlg(CWnd* parent, CBreakpointStore& store, BreakpointsDialogHost host)
    : CDebuggerDlg(1051, parent), store_(store), host_(std::move(host)) {}

int CBreakPointsDlg::RowCount() const { return static_cast<int>(list_.SendMessage(LVM_GETITEMCOUNT)); }

int CBreakPointsDlg::SelectedRow() const {
  return static_cast<int>(list_.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::u16string CBreakPointsDlg::RowText(int row, int column) const {
  char16_t buffer[1024] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 1024;
  const auto n = list_.SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return std::u16string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

LPARAM CBreakPointsDlg::RowValue(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  list_.SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

void CBreakPointsDlg::InsertRow(int index, const std::u16string& line, const std::u16string& file,
                                const std::u16string& condition, LPARAM value) {
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  std::u16string text = line;
  item.pszText = text.data();
  item.lParam = value;
  const int row = static_cast<int>(list_.SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return;
  SetCell(row, kFileColumn, file);
  SetCell(row, kConditionColumn, condition);
  if (!condition.empty()) SelectRow(row);
}

void CBreakPointsDlg::SetCell(int row, int column, const std::u16string& text) {
  if (row < 0 || row >= RowCount()) return;
  std::u16string cell = text;
  LVITEMW sub{};
  sub.iSubItem = column;
  sub.pszText = cell.data();
  list_.SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
}

void CBreakPointsDlg::SelectRow(int row) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = row >= 0 ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  list_.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  if (row >= 0) list_.SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), 0);
}

bool CBreakPointsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  list_.AttachItem(this, kBreakList, 36710);
  list_.focusChanged = [this] { RefreshButtons(); };
  const LRESULT extended = list_.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE);
  list_.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, extended | LVS_EX_FULLROWSELECT);
  const struct {
    UINT title;
    int format, width;
  } columns[] = {
      {kLineTitle, LVCFMT_RIGHT, GetBreakpointsBreakpointsDialogLineColWidth()},
      {kFileTitle, LVCFMT_LEFT, GetBreakpointsBreakpointsDialogFileColWidth()},
      {kConditionTitle, LVCFMT_LEFT, GetBreakpointsBreakpointsDialogConditionColWidth()},
  };
  for (int c = 0; c < 3; ++c) {
    std::u16string title = DebuggerString(columns[c].title);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = columns[c].format;
    column.cx = columns[c].width;
    column.pszText = title.data();
    column.iSubItem = c;
    list_.SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  int row = 0;
  const auto& globals = store_.GlobalConditions();
  for (size_t g = 0; g < globals.size(); ++g) {
    if (globals[g].empty()) continue;
    InsertRow(row++, {}, {}, globals[g], static_cast<LPARAM>(g));
    ++lastGlobalRow;
  }
  for (const auto& file : store_.Files())
    for (const auto& entry : file->lines) {
      const std::u16string line = Utf8ToUtf16(std::to_string(entry->line));
      if (entry->conditions.empty())
        InsertRow(row++, line, file->fileName, {}, -1);
      else
        for (const auto& condition : entry->conditions) InsertRow(row++, line, file->fileName, condition, -1);
    }
  if (RowCount() > 0) SelectRow(0);
  CheckDlgButton(GetSafeHwnd(), kSaveCheck, GetBreakpointsSaveBreakpoints() ? BST_CHECKED : BST_UNCHECKED);
  RefreshButtons();
  CenterWindow();
  const UINT ids[] = {kGoToButton, kDeleteButton, kConditionButton, kDeleteAllButton, kSaveCheck, IDOK};
  const UINT texts[] = {36711, 36712, 36714, 36713, 36715, 0};
  for (int i = 0; i < 6; ++i) buttons_[i].AttachItem(this, ids[i], texts[i]);
  list_.SetFocus();
  return false;
}

void CBreakPointsDlg::RefreshButtons() {
  HWND dialog = GetSafeHwnd();
  if (!dialog || !list_.GetSafeHwnd()) return;
  const int selected = SelectedRow();
  const int rows = RowCount();
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kGoToButton), selected >= 0 && LineNumber(RowText(selected, 0)) >= 1);
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kDeleteButton), selected >= 0);
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kDeleteAllButton), rows > 0);
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kConditionButton), true);
}

void CBreakPointsDlg::OnListChanged(NMHDR*, LRESULT*) { RefreshButtons(); }

void CBreakPointsDlg::OnListDoubleClick(NMHDR*, LRESULT*) { OnGoTo(); }

void CBreakPointsDlg::OnGoTo() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  const int32_t line = LineNumber(RowText(selected, kLineColumn));
  if (line < 1) return;
  const std::u16string file = RowText(selected, kFileColumn);
  goToFile = file;
  goToLine = line;
  StoreColumnWidths();
  EndDialog(IDOK);
}

void CBreakPointsDlg::OnDelete() {
  const int selected = SelectedRow();
  if (selected < 0) return;
  const std::u16string line = RowText(selected, kLineColumn), file = RowText(selected, kFileColumn),
                       condition = RowText(selected, kConditionColumn);
  if (line.empty()) {
    store_.RemoveGlobalCondition(condition);
    --lastGlobalRow;
  } else {
    store_.RemoveBreakpoint(file, LineNumber(line), condition);
    if (host_.marksChanged) host_.marksChanged();
  }
  list_.SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(selected), 0);
  ::vorn::InvalidateRect(list_.GetSafeHwnd(), nullptr, 1);
  const int rows = RowCount();
  if (rows > 0) SelectRow(selected < rows ? selected : rows - 1);
  RefreshButtons();
  list_.SetFocus();
}

void CBreakPointsDlg::OnDeleteAll() {
  list_.SendMessage(LVM_DELETEALLITEMS);
  store_.ClearAllBreakpoints();
  if (host_.marksChanged) host_.marksChanged();
  lastGlobalRow = -1;
  RefreshButtons();
}

void CBreakPointsDlg::OnSaveCheck() {
  SetBreakpointsSaveBreakpoints(IsDlgButtonChecked(GetSafeHwnd(), kSaveCheck) == BST_CHECKED ? 1 : 0);
}

void CBreakPointsDlg::OnCondition() {
  const int selected = SelectedRow();
  std::u16string line, file, condition;
  LPARAM value = -1;
  if (selected >= 0) {
    line = RowText(selected, kLineColumn);
    file = RowText(selected, kFileColumn);
    condition = RowText(selected, kConditionColumn);
    value = RowValue(selected);
  }
  CBreakConditionDlg dialog(this, store_, LineNumber(line), file, condition, static_cast<int32_t>(value), selected);
  const intptr_t result = dialog.DoModal();
  const int target = selected >= 0 ? selected : 0;
  if (result == kNewButton) {
    if (dialog.global) {
      InsertRow(lastGlobalRow < 0 ? 0 : lastGlobalRow, {}, {}, dialog.condition, dialog.globalIndex);
      ++lastGlobalRow;
    } else if (selected >= 0 && !condition.empty()) {
      InsertRow(selected + 1, line, file, dialog.condition, -1);
    } else {
      SetCell(target, kConditionColumn, dialog.condition);
    }
  } else if (result == kReplaceButton) {
    SetCell(target, kConditionColumn, dialog.condition);
  }
  if ((result == kNewButton || result == kReplaceButton) && host_.marksChanged) host_.marksChanged();
  list_.SetFocus();
  RefreshButtons();
}

void CBreakPointsDlg::StoreColumnWidths() {
  if (!list_.GetSafeHwnd()) return;
  const auto width = [this](int column) {
    return static_cast<int32_t>(list_.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
  };
  SetBreakpointsBreakpointsDialogLineColWidth(width(kLineColumn));
  SetBreakpointsBreakpointsDialogFileColWidth(width(kFileColumn));
  SetBreakpointsBreakpointsDialogConditionColWidth(width(kConditionColumn));
}

void CBreakPointsDlg::OnOK() {
  StoreColumnWidths();
  EndDialog(IDOK);
}

void CBreakPointsDlg::OnCancel() {
  StoreColumnWidths();
  EndDialog(IDCANCEL);
}

// --- CBreakConditionDlg ----------------------------------------------------

const MessageMapEntry CBreakConditionDlg::messageEntries[] = {
    VORN_COMMAND(kNewButton, CBreakConditionDlg::OnNew),
    VORN_COMMAND(kReplaceButton, CBreakConditionDlg::OnReplace),
    VORN_COMMAND(kLineScope, CBreakConditionDlg::OnScope),
    VORN_COMMAND(kGlobalScope, CBreakConditionDlg::OnScope),
};
const MessageMap CBreakConditionDlg::messageMap{"CBreakConditionDlg", &CDebuggerDlg::messageMap,
                                                CBreakConditionDlg::messageEntries};

CBreakConditionDlg::CBreakConditionDlg(CWnd* parent, CBreakpointStore& store, int32_t line, std::u16string file,
                                       std::u16string condition, int32_t globalIndex, int selectedRow)
    : CDebuggerDlg(1061, parent),
      line(line),
      condition(std::move(condition)),
      file(std::move(file)),
      globalIndex(globalIndex),
      selectedRow(selectedRow),
      global(this->file.empty()),
      openedGlobal(this->file.empty()),
      store_(store) {}

bool CBreakConditionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND dialog = GetSafeHwnd();
  edit_.AttachItem(this, kConditionEdit, 36720);
  const UINT ids[] = {kLineScope, kGlobalScope, kReplaceButton, kNewButton};
  const UINT texts[] = {36723, 36724, 36722, 36721};
  for (int i = 0; i < 4; ++i) buttons_[i].AttachItem(this, ids[i], texts[i]);
  CheckDlgButton(dialog, kGlobalScope, global ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kLineScope, global ? BST_UNCHECKED : BST_CHECKED);
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kLineScope), selectedRow >= 0 && !global);
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kReplaceButton), !condition.empty());
  SetDlgItemTextW(dialog, kConditionEdit, condition.c_str());
  CenterWindow();
  edit_.SetFocus();
  return false;
}

void CBreakConditionDlg::OnScope() {
  global = IsDlgButtonChecked(GetSafeHwnd(), kGlobalScope) == BST_CHECKED;
}

int CBreakConditionDlg::Apply(bool replace) {
  const std::u16string old = condition;
  std::u16string text = ItemText(GetSafeHwnd(), kConditionEdit);
  if (text.size() > kMaxBreakpointEntry) text.resize(kMaxBreakpointEntry);
  condition = text;
  if (text == old && global == openedGlobal) return IDCANCEL;
  if (global) {
    if (!replace) {
      if (store_.FindGlobalCondition(text) >= 0) return IDCANCEL;
      int32_t index = -1;
      if (store_.AddOrReplaceGlobalCondition({}, text, &index) != CBreakpointStore::GlobalEdit::Added)
        return IDCANCEL;
      globalIndex = index;
      return kNewButton;
    }
    switch (store_.AddOrReplaceGlobalCondition(openedGlobal ? old : std::u16string(), text, &globalIndex)) {
      case CBreakpointStore::GlobalEdit::Replaced: return kReplaceButton;
      case CBreakpointStore::GlobalEdit::Added: return kNewButton;
      default: return IDCANCEL;
    }
  }
  if (!replace) return store_.AddConditionalBreakpoint(file, line, text) ? kNewButton : IDCANCEL;
  return store_.SetBreakpointCondition(file, line, old, text) ? kReplaceButton : IDCANCEL;
}

// --- CAboutDlg -------------------------------------------------------------

namespace {
// The button class's own messages and attributes (the stepskin library).
constexpr UINT kButtonSetAttribute = 0x406;
constexpr WPARAM kShowBitmapAttribute = 0, kTransparentBitmapAttribute = 3, kNormalBitmapAttribute = 7,
                 kTransparentColorAttribute = 15;
constexpr UINT kAboutPicture = 1003;
}  // namespace

bool CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (HWND picture = ::vorn::GetDlgItem(GetSafeHwnd(), kAboutPicture)) {
    ::vorn::SendMessageW(picture, kButtonSetAttribute, kTransparentColorAttribute, RGB(128, 0, 128));
    ::vorn::SendMessageW(picture, kButtonSetAttribute, kTransparentBitmapAttribute, 1);
    ::vorn::SendMessageW(picture, kButtonSetAttribute, kShowBitmapAttribute, 1);
    // The button owns no bitmap of ours: it is handed over and stays ours
    // until the dialog has gone (the class deletes only what it loaded).
    if (HBITMAP bitmap = LoadBitmapW(pictures_, MAKEINTRESOURCEW(kAboutPicture)))
      ::vorn::SendMessageW(picture, kButtonSetAttribute, kNormalBitmapAttribute, reinterpret_cast<LPARAM>(bitmap));
  }
  CenterWindow();
  return true;
}

// --- CToolbarsDlg ----------------------------------------------------------

namespace {
constexpr UINT kOpenList = 1072, kDockableList = 10, kTipsCheck = 1074, kFlatCheck = 1075;
struct ToolWindowRow {
  UINT name;
  int32_t (*shown)();
  void (*setShown)(int32_t);
  int32_t (*dockable)();
  void (*setDockable)(int32_t);
};
// The list's order; the Standard bar cannot dock elsewhere.
constexpr ToolWindowRow kToolWindowRows[] = {
    {36012, GetToolbarsWatchComponent, SetToolbarsWatchComponent, GetToolbarsWatchComponentDockable,
     SetToolbarsWatchComponentDockable},
    {36014, GetToolbarsStackComponent, SetToolbarsStackComponent, GetToolbarsStackComponentDockable,
     SetToolbarsStackComponentDockable},
    {36015, GetToolbarsVariablesComponent, SetToolbarsVariablesComponent, GetToolbarsVariableComponentDockable,
     SetToolbarsVariableComponentDockable},
    {36016, GetToolbarsTraceComponent, SetToolbarsTraceComponent, GetToolbarsTraceComponentDockable,
     SetToolbarsTraceComponentDockable},
    {36017, GetToolbarsStandard, SetToolbarsStandard, nullptr, nullptr},
};
}  // namespace

const MessageMapEntry CToolbarsDlg::messageEntries[] = {
    VORN_MESSAGE(WM_DRAWITEM, CToolbarsDlg::OnDrawItem),
};
const MessageMap CToolbarsDlg::messageMap{"CToolbarsDlg", &CDebuggerDlg::messageMap, CToolbarsDlg::messageEntries};

CToolbarsDlg::CToolbarsDlg(CWnd* parent, ToolbarsDialogHost host) : CDebuggerDlg(1071, parent), host_(std::move(host)) {}

bool CToolbarsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (host_.storeVisibility) host_.storeVisibility();
  HWND dialog = GetSafeHwnd();
  open_.AttachItem(this, kOpenList, 36730);
  dockable_.AttachItem(this, kDockableList, 36731);
  for (const ToolWindowRow& row : kToolWindowRows) {
    open_.AddRow(DebuggerString(row.name), row.shown() != 0);
    if (row.dockable) dockable_.AddRow(DebuggerString(row.name), row.dockable() != 0);
  }
  dockable_.SendMessage(LB_SETCURSEL, 0);
  CheckDlgButton(dialog, kTipsCheck, GetToolbarsShowTooltips() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kFlatCheck, GetToolbarsFlatButtons() ? BST_CHECKED : BST_UNCHECKED);
  checks_[0].AttachItem(this, kTipsCheck, 36732);
  checks_[1].AttachItem(this, kFlatCheck, 36733);
  CenterWindow();
  open_.SetFocus();
  return false;
}

LRESULT CToolbarsDlg::OnDrawItem(WPARAM, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item && (item->CtlID == kOpenList || item->CtlID == kDockableList)) CMsgCheckListBox::DrawRow(*item);
  return 1;
}

void CToolbarsDlg::OnOK() {
  // Standard first, then the four tool windows, their docking, the options.
  const size_t standard = std::size(kToolWindowRows) - 1;
  kToolWindowRows[standard].setShown(open_.Checked(static_cast<int>(standard)) ? 1 : 0);
  for (size_t i = 0; i < standard; ++i) kToolWindowRows[i].setShown(open_.Checked(static_cast<int>(i)) ? 1 : 0);
  for (size_t i = 0; i < standard; ++i) kToolWindowRows[i].setDockable(dockable_.Checked(static_cast<int>(i)) ? 1 : 0);
  HWND dialog = GetSafeHwnd();
  SetToolbarsShowTooltips(IsDlgButtonChecked(dialog, kTipsCheck) == BST_CHECKED ? 1 : 0);
  SetToolbarsFlatButtons(IsDlgButtonChecked(dialog, kFlatCheck) == BST_CHECKED ? 1 : 0);
  if (host_.applyBars) host_.applyBars();
  EndDialog(IDOK);
}

// --- CFindDlg --------------------------------------------------------------

namespace {
constexpr UINT kFindText = 1101, kWholeWords = 1102, kMatchCase = 1103, kBackward = 1104, kForward = 1105,
               kFindButton = 1106, kStringEditorCaption = 36412;
}  // namespace

const MessageMapEntry CFindDlg::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kFindText, CFindDlg::OnTextChanged),
    VORN_COMMAND_RANGE(kWholeWords, kForward, CFindDlg::OnOption),
    VORN_COMMAND(kFindButton, CFindDlg::OnFind),
};
const MessageMap CFindDlg::messageMap{"CFindDlg", &CDebuggerDlg::messageMap, CFindDlg::messageEntries};

CFindDlg::CFindDlg(CDebuggerModuleView& view, CWnd* parent) : CDebuggerDlg(1100, parent), view_(view) {}

bool CFindDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND dialog = GetSafeHwnd();
  CenterWindow();
  // Putting the text in raises the change notice: the state starts afresh.
  const std::u16string text = view_.search.text;
  ::vorn::SetDlgItemTextW(dialog, kFindText, text.c_str());
  OnTextChanged();
  const uint32_t flags = view_.search.flags;
  edit_.AttachItem(this, kFindText, 31906);
  const UINT prompts[] = {31928, 31903, 31930, 31929};
  for (UINT id = kWholeWords; id <= kForward; ++id) buttons_[id - kWholeWords].AttachItem(this, id, prompts[id - kWholeWords]);
  buttons_[4].AttachItem(this, kFindButton, 0);
  CheckDlgButton(dialog, kWholeWords, flags & CDebuggerModuleView::kWholeWords ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kMatchCase, flags & CDebuggerModuleView::kMatchCase ? BST_CHECKED : BST_UNCHECKED);
  const bool backward = flags & CDebuggerModuleView::kBackward;
  CheckDlgButton(dialog, kBackward, backward ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kForward, backward ? BST_UNCHECKED : BST_CHECKED);
  edit_.SetFocus();
  return false;
}

void CFindDlg::OnTextChanged() {
  char16_t buffer[CDebuggerModuleView::kSearchTextChars + 1] = {};
  ::vorn::GetDlgItemTextW(GetSafeHwnd(), kFindText, buffer, static_cast<int>(std::size(buffer)));
  CDebuggerModuleView::SearchState& state = view_.search;
  state.text = buffer;
  findEnabled = !state.text.empty();
  ::vorn::EnableWindow(::vorn::GetDlgItem(GetSafeHwnd(), kFindButton), findEnabled ? 1 : 0);
  view_.CancelSelection();
  state.flags &= ~(CDebuggerModuleView::kFound | CDebuggerModuleView::kCovered);
  const bool backward = state.flags & CDebuggerModuleView::kBackward;
  if (backward ? view_.AtTextEnd() : view_.AtTextStart()) state.flags |= CDebuggerModuleView::kCovered;
  state.counter = 0;
}

void CFindDlg::OnOption(UINT id) {
  HWND dialog = GetSafeHwnd();
  uint32_t& flags = view_.search.flags;
  auto set = [&flags](uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; };
  if (id == kWholeWords) set(CDebuggerModuleView::kWholeWords, IsDlgButtonChecked(dialog, kWholeWords) == BST_CHECKED);
  if (id == kMatchCase) set(CDebuggerModuleView::kMatchCase, IsDlgButtonChecked(dialog, kMatchCase) == BST_CHECKED);
  if (id == kBackward || id == kForward)
    set(CDebuggerModuleView::kBackward, IsDlgButtonChecked(dialog, kBackward) == BST_CHECKED);
}

void CFindDlg::OnFind() {
  if (!findEnabled) return;
  HWND dialog = GetSafeHwnd();
  const std::u16string caption = DebuggerString(kStringEditorCaption);
  const bool found = view_.FindNext([&](const std::u16string& text, UINT style) {
    const int answer = DebuggerMessageBox(dialog, text, caption, style);
    ::vorn::SetFocus(dialog);
    return answer;
  });
  if (found) ::vorn::SendMessageW(dialog, DM_SETDEFID, kFindButton, 0);
}

// --- COptionsDlg -----------------------------------------------------------

namespace {

constexpr UINT kApplyButton = 500, kTabbedCheck = 1090, kTreeGraphicsCheck = 1088;
struct OptionCheck {
  UINT id, prompt;
  int32_t (*get)();
  void (*set)(int32_t);
};
constexpr OptionCheck kOptionChecks[] = {
    {1083, 36741, GetOptionsShowExceptions, SetOptionsShowExceptions},
    {1084, 36742, GetOptionsStopProgramOnCloseDebugger, SetOptionsStopProgramOnCloseDebugger},
    {1085, 36743, GetOptionsVariablesThis, SetOptionsVariablesThis},
    {1086, 36744, GetOptionsVariablesGlobals, SetOptionsVariablesGlobals},
    {1087, 36745, GetOptionsVariablesSystem, SetOptionsVariablesSystem},
};

}  // namespace

const MessageMapEntry COptionsDlg::messageEntries[] = {
    VORN_COMMAND_RANGE(1083, 1087, COptionsDlg::OnCheck),
    VORN_COMMAND_RANGE(kTreeGraphicsCheck, kTreeGraphicsCheck, COptionsDlg::OnCheck),
    VORN_COMMAND_RANGE(kTabbedCheck, kTabbedCheck, COptionsDlg::OnCheck),
    VORN_COMMAND(kApplyButton, COptionsDlg::OnApply),
};
const MessageMap COptionsDlg::messageMap{"COptionsDlg", &CDebuggerDlg::messageMap, COptionsDlg::messageEntries};

COptionsDlg::COptionsDlg(CWnd* parent, OptionsDialogHost host) : CDebuggerDlg(1081, parent), host_(std::move(host)) {}

bool COptionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND dialog = GetSafeHwnd();
  int i = 0;
  for (const OptionCheck& check : kOptionChecks) {
    CheckDlgButton(dialog, check.id, check.get() ? BST_CHECKED : BST_UNCHECKED);
    checks_[i++].AttachItem(this, check.id, check.prompt);
  }
  CheckDlgButton(dialog, kTabbedCheck, GetScrivoEditorTabbedWindow() ? BST_CHECKED : BST_UNCHECKED);
  checks_[i++].AttachItem(this, kTabbedCheck, 34260);
  CheckDlgButton(dialog, kTreeGraphicsCheck, GetScrivoEditorTreeViewGraphics() ? BST_CHECKED : BST_UNCHECKED);
  checks_[i].AttachItem(this, kTreeGraphicsCheck, 34261);
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kApplyButton), 0);
  CenterWindow();
  checks_[0].SetFocus();
  return false;
}

void COptionsDlg::OnCheck(UINT) { ::vorn::EnableWindow(::vorn::GetDlgItem(GetSafeHwnd(), kApplyButton), 1); }

void COptionsDlg::OnApply() {
  HWND dialog = GetSafeHwnd();
  for (const OptionCheck& check : kOptionChecks) check.set(IsDlgButtonChecked(dialog, check.id) == BST_CHECKED ? 1 : 0);
  if (host_.variablesChanged) host_.variablesChanged();
  // A template without the check leaves the setting as it is.
  if (::vorn::GetDlgItem(dialog, kTreeGraphicsCheck))
    SetScrivoEditorTreeViewGraphics(IsDlgButtonChecked(dialog, kTreeGraphicsCheck) == BST_CHECKED ? 1 : 0);
  const bool tabbed = IsDlgButtonChecked(dialog, kTabbedCheck) == BST_CHECKED;
  if (tabbed != (GetScrivoEditorTabbedWindow() != 0)) {
    if (host_.switchTabbed)
      host_.switchTabbed(tabbed);
    else
      SetScrivoEditorTabbedWindow(tabbed ? 1 : 0);
  }
  ++applied;
  ::vorn::EnableWindow(::vorn::GetDlgItem(dialog, kApplyButton), 0);
}

void COptionsDlg::OnOK() {
  if (::vorn::IsWindowEnabled(::vorn::GetDlgItem(GetSafeHwnd(), kApplyButton))) OnApply();
  EndDialog(IDOK);
}

}  // namespace vorn::debugger
