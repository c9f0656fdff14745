/*
 * Builds the query editor's window and carries input between its controls and the object manager.
 * The constructor creates the tool bar, the manager's window, the splitter and the tabbed pages,
 * then hands the manager plain pointers to grids, panels and check boxes that the form goes on
 * owning. Command notices pass through the parents' window procedures to OnCommand, while a
 * message hook shows the form its keys before the focused control gets them. Callbacks from the
 * grids refill the boxes under the syncing_ flag, so a refill is not taken for a choice.
 * Components are released on WM_DESTROY, the form object on WM_NCDESTROY.
 */
#include "queryeditor/form/gqe_form.h"

#include "queryeditor/form/gqe_commands.h"

#include <algorithm>
#include <exception>

#include "host/os/characters.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/query_windows.h"
#include "vxe/cursor.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"

namespace vorn::queryeditor {
namespace {

constexpr const char16_t* kFormClass = u"TfrmGQE";
// This class serves the tool bar, the page sheets and the panels of the Joins page alike;
// SheetProc tells them apart by their handles.
constexpr const char16_t* kSheetClass = u"TQueryTabSheet";
constexpr const char16_t* kSplitterClass = u"TQuerySplitter";
constexpr int kToolBarHeight = 30;
constexpr WPARAM kKeyF7 = 0x76, kKeyF9 = 0x78;

// The component names of the boxes, by which the shared handlers tell them apart.
const char16_t* const kPageCaptions[kPageCount] = {u"Criteria",       u"Selection", u"Grouping",
                                                   u"Group Criteria", u"Sorting",   u"Joins"};
// These texts are also the values passed to ChooseBlockOperator. SyncBlockOpBox finds an entry by
// its beginning, which works because none of the four begins with another.
const char16_t* const kBlockOps[] = {u"ALL", u"ANY", u"NONE", u"NOT ALL"};

// One chooser shared by all forms. It is empty until SetQueryFolderChooser is called, and BoxClick
// tests for that.
FolderChooser& Chooser() {
  static FolderChooser chooser;
  return chooser;
}

// The live forms, for the key preview hook.
std::vector<TfrmGQE*>& Forms() {
  static std::vector<TfrmGQE*> forms;
  return forms;
}

// For a child window the menu argument carries the control id, by which GetDlgItem finds it later.
HWND MakeChild(HWND parent, const char16_t* cls, const char16_t* text, DWORD style, WORD id, int x, int y, int w,
               int h) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

std::string WindowText(HWND hwnd) {
  if (!hwnd) return {};
  const int length = GetWindowTextLengthW(hwnd);
  // One character more than the length, for the terminator GetWindowTextW writes; the resize below
  // drops it again.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return Utf16ToUtf8(text);
}

void SetText(HWND hwnd, const std::string& text) {
  if (hwnd) SetWindowTextW(hwnd, Utf8ToUtf16(text).c_str());
}

std::string ItemText(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // An index outside the list gives CB_ERR, which is negative, and so an empty text.
  if (length < 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return Utf16ToUtf8(text);
}

int ItemCount(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); }

void AddItem(HWND combo, const std::string& text) {
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToUtf16(text).c_str()));
}

// Drops the last character of UTF-8 text, however many bytes it takes.
void DropLastCharacter(std::string& text) {
  if (text.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte. For "A" followed by C3 A9,
  // `end` moves from A9 to C3 and the cut leaves "A".
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

// WM_CHAR delivers a character above U+FFFF as two messages, and this recognises the first half.
bool IsLeadSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

void SetQueryFolderChooser(FolderChooser chooser) { Chooser() = std::move(chooser); }

// The page control as the object manager sees it.
struct TfrmGQE::PageControl : IPageControlView {
  // The form owns this view through pages_. SetPage goes to ChoosePage rather than PageChanged, so
  // a page chosen by the manager does not set CurPage or move the focus.
  TfrmGQE* form;
  explicit PageControl(TfrmGQE* f) : form(f) {}
  void SetVisible(bool visible) override { form->ShowPages(visible); }
  bool Visible() override { return form->PagesVisible(); }
  void SetPage(int index) override { form->ChoosePage(index); }
};

// A check box of a page as the manager and the join grid see it.
struct TfrmGQE::CheckBox : ICheckBoxView {
  HWND hwnd = nullptr;
  // Run by OnCommand when the user clicks an outer-join box. SetChecked does not lead back here,
  // as BM_SETCHECK sends no BN_CLICKED.
  std::function<void()> click;
  bool Checked() override { return hwnd && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  void SetChecked(bool checked) override {
    if (hwnd) SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  void SetOnClick(std::function<void()> handler) override { click = std::move(handler); }
  void SetEnabled(bool enabled) override {
    if (hwnd) EnableWindow(hwnd, enabled ? kTrue : kFalse);
  }
};

// The object belongs to its window: WindowProc deletes it on WM_NCDESTROY, so the caller must not
// delete a form whose window exists.
TfrmGQE* TfrmGQE::Create(HWND parent) { return new TfrmGQE(parent); }

TfrmGQE::TfrmGQE(HWND parent) {
  RegisterQueryWindowClass(kFormClass, &TfrmGQE::WindowProc, 0, GetSysColorBrush(COLOR_BTNFACE));
  RegisterQueryWindowClass(kSheetClass, &TfrmGQE::SheetProc, 0, GetSysColorBrush(COLOR_BTNFACE));
  RegisterQueryWindowClass(kSplitterClass, &TfrmGQE::SplitterProc, 0, GetSysColorBrush(COLOR_BTNFACE));
  // The size of a form with its own window; inside a host the parent's client area replaces it.
  RECT area{0, 0, 710, 505};
  if (parent) GetClientRect(parent, &area);
  const DWORD style = parent ? WS_CHILD | WS_CLIPCHILDREN : WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  hwnd_ = CreateWindowExW(0, kFormClass, u"Morvane", style, 0, 0, std::max(1, static_cast<int>(area.right)),
                          std::max(1, static_cast<int>(area.bottom)), parent, nullptr, nullptr, nullptr);
  if (!hwnd_) return;
  // WindowProc finds the form through this value, so messages sent while the window was being
  // created got the default handling.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // A child shows no menu bar: inside a host the commands come through the
  // host, the pop-up menus and the keys.
  if (!parent) SetMenu(hwnd_, CreateFormMenu());
  Forms().push_back(this);
  // One hook serves all live forms: the first puts it in, and KeyPreviewHook looks up the form a
  // key belongs to.
  if (Forms().size() == 1) hook_ = SetWindowsHookExW(WH_GETMESSAGE, &TfrmGQE::KeyPreviewHook, nullptr, 0);
  // The order matters: ApplyFormFont reaches only controls that already exist, FillDatabaseBox
  // needs its box, and Layout places what has been built.
  BuildCriteriaPages();
  ApplyFormFont();
  FillDatabaseBox();
  typeAhead_.clear();
  host_ = nullptr;
  Layout();
}

// After WM_DESTROY has released the components, the call here finds empty pointers and an empty
// list and does nothing more. The image list and the font go only now, when the child windows
// using them are gone.
TfrmGQE::~TfrmGQE() {
  ReleaseComponents();
  if (toolImages_) ImageList_Destroy(toolImages_);
  if (font_) DeleteObject(font_);
  auto& forms = Forms();
  // The form must leave the list before the hook is passed on, or forms.front() could be the form
  // being destroyed.
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (hook_) {
    // The hook goes with the form that put it in; another live form puts in its own.
    UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    if (!forms.empty() && !forms.front()->hook_)
      forms.front()->hook_ = SetWindowsHookExW(WH_GETMESSAGE, &TfrmGQE::KeyPreviewHook, nullptr, 0);
  }
}

// The object manager goes first (its reset still speaks to the views), then
// the grids and panels.
void TfrmGQE::ReleaseComponents() {
  manager_.reset();
  where_.reset();
  select_.reset();
  having_.reset();
  join_.reset();
  groupBy_.reset();
  orderBy_.reset();
  // The session's list holds plain pointers to these databases, so the entries are taken out
  // before clear() destroys the objects.
  for (auto& d : ownDatabases_) {
    auto& list = QuerySession().Databases;
    list.erase(std::remove(list.begin(), list.end(), d.get()), list.end());
  }
  ownDatabases_.clear();
}

void TfrmGQE::SetHostWindow(HWND host) {
  host_ = host;
  if (manager_) manager_->SetHostWindow(host);
}

// GetDlgItem searches direct children only, so each nested control is reached through its parent.
// kIdLeftOuter, for example, goes through kIdPanel4 and kIdJoinOptions to the Joins sheet.
// Controls not listed are taken as direct children of the form.
HWND TfrmGQE::Item(WORD id) const {
  if (!hwnd_) return nullptr;
  switch (id) {
    case kIdWhereBlockOp: return GetDlgItem(sheets_[kPageWhere], id);
    case kIdHavingBlockOp: return GetDlgItem(sheets_[kPageHaving], id);
    case kIdRemoveDuplicates: return GetDlgItem(sheets_[kPageSelect], id);
    case kIdJoinOptions: return GetDlgItem(sheets_[kPageJoins], id);
    case kIdJoinCombo: return GetDlgItem(Item(kIdJoinOptions), id);
    case kIdPanel4: case kIdPanel3: return GetDlgItem(Item(kIdJoinOptions), id);
    case kIdLeftOuter: return GetDlgItem(Item(kIdPanel4), id);
    case kIdRightOuter: return GetDlgItem(Item(kIdPanel3), id);
    case kIdTableBox: case kIdDatabaseBox: return GetDlgItem(GetDlgItem(hwnd_, kIdToolBar), id);
    default: return GetDlgItem(hwnd_, id);
  }
}

// ---- building

// The form's font for all its components: on a Japanese double-byte system
// the platform's default font (its character set, name and height), else
// the same in Arial.
void TfrmGQE::ApplyFormFont() {
  LOGFONTW log{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log);
  if (!(GetSystemMetrics(SM_DBCSENABLED) && PRIMARYLANGID(GetUserDefaultLangID()) == LANG_JAPANESE)) {
    const std::u16string_view arial = u"Arial";
    // The whole array is cleared first, so the five letters copied in are followed by a terminator
    // and no rest of the old name remains.
    std::fill(std::begin(log.lfFaceName), std::end(log.lfFaceName), u'\0');
    std::copy(arial.begin(), arial.end(), log.lfFaceName);
  }
  font_ = CreateFontIndirectW(&log);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), kFalse);
  // The enumeration visits descendants at every depth, so the boxes in the tool bar and the
  // controls on the sheets get the font too. The controls only borrow it; font_ is kept until the
  // destructor.
  EnumChildWindows(
      hwnd_,
      [](HWND child, LPARAM font) -> BOOL {
        SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), kFalse);
        return kTrue;
      },
      reinterpret_cast<LPARAM>(font_));
}

// Runs once, from the constructor. The manager is made before the grids and panels because they
// take it as their constructor argument; the pointers back to them are set at the end, when all of
// them exist.
void TfrmGQE::BuildCriteriaPages() {
  // The tool bar: the host shows its own commands, so it stays hidden there;
  // the boxes work the same either way.
  HWND bar = MakeChild(hwnd_, kSheetClass, u"", WS_CLIPCHILDREN, kIdToolBar, 0, 0, 710, kToolBarHeight);
  SetWindowLongPtrW(bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  CreateFormToolBar(bar, &toolImages_);
  // 4 + 208 + 8 = 220, just right of the buttons. The table box then runs from 262 to 422 and the
  // database box from 504 to 664, within the initial width of 710.
  const int x = kToolBarIndent + kToolBarButtonsWidth + 8;
  MakeChild(bar, u"Static", u"&Table", SS_LEFT, 0, x, 8, 40, 16);
  MakeChild(bar, u"ComboBox", u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL, kIdTableBox,
            x + 42, 3, 160, 200);
  MakeChild(bar, u"Static", u"&Database ", SS_LEFT, 0, x + 212, 8, 70, 16);
  MakeChild(bar, u"ComboBox", u"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL,
            kIdDatabaseBox, x + 284, 3, 160, 200);
  for (WORD id : {kIdTableBox, kIdDatabaseBox}) {
    HWND box = GetDlgItem(bar, id);
    // The first child of a CBS_DROPDOWN box is its edit control, which receives the keys;
    // BoxKeyDown and BoxKeyPress can act on them only through this replaced procedure.
    if (HWND edit = GetWindow(box, GW_CHILD)) {
      // Both edits are of the same system class and have the same original procedure, so one field
      // is enough for the two.
      editProc_ = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TfrmGQE::BoxEditProc)));
      SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
  }

  // The object manager fills the area above the pages.
  manager_ = std::make_unique<TQryObjectManager>(hwnd_);

  MakeChild(hwnd_, kSplitterClass, u"", 0, kIdSplitter, 0, 0, 710, kSplitterHeight);
  SetWindowLongPtrW(Item(kIdSplitter), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The splitter and the tabs start hidden, and ShowPages later shows or hides the two together.
  ShowWindow(Item(kIdSplitter), SW_HIDE);
  HWND tabs = MakeChild(hwnd_, WC_TABCONTROLW, u"", WS_TABSTOP | WS_CLIPCHILDREN, kIdPages, 0, 0, 710, kPagesHeight);
  ShowWindow(tabs, SW_HIDE);
  for (int i = 0; i < kPageCount; ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The tab control copies the text on insertion and does not write to it; the cast only
    // satisfies the structure's type.
    item.pszText = const_cast<char16_t*>(kPageCaptions[i]);
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    sheets_[i] = MakeChild(tabs, kSheetClass, u"", WS_CLIPCHILDREN, static_cast<WORD>(kIdSheetBase + i), 0, 0, 700,
                           230);
    SetWindowLongPtrW(sheets_[i], GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  const RECT cell{0, 32, 700, 230};

  // Criteria and Group Criteria: the block operator box above the grid.
  for (FormPage page : {kPageWhere, kPageHaving}) {
    const WORD id = page == kPageWhere ? kIdWhereBlockOp : kIdHavingBlockOp;
    HWND box = MakeChild(sheets_[page], u"ComboBox", u"", WS_TABSTOP | CBS_DROPDOWNLIST, id, 2, 2, 111, 120);
    for (const char16_t* op : kBlockOps) SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(op));
    // Starts on the first entry, "ALL".
    SendMessageW(box, CB_SETCURSEL, 0, 0);
    MakeChild(sheets_[page], u"Static", u"of the following criteria are met:", SS_LEFT, 0, 116, 9, 220, 16);
  }
  where_ = std::make_unique<TWhereGrid>(manager_.get());
  where_->CreateGrid(sheets_[kPageWhere], cell);
  where_->OnBlockOpShown = [this] { SyncBlockOpBox(false); };
  select_ = std::make_unique<TSelectGrid>(manager_.get());
  HWND distinct = MakeChild(sheets_[kPageSelect], u"Button", u"&Remove Duplicates", WS_TABSTOP | BS_AUTOCHECKBOX,
                            kIdRemoveDuplicates, 4, 6, 160, 18);
  select_->CreateGrid(sheets_[kPageSelect], RECT{0, 30, 700, 230});
  groupBy_ = std::make_unique<TGroupByPanel>(manager_.get());
  groupBy_->Create(sheets_[kPageGroupBy], RECT{0, 0, 700, 230});
  orderBy_ = std::make_unique<TOrderByPanel>(manager_.get());
  orderBy_->Create(sheets_[kPageOrderBy], RECT{0, 0, 700, 230});
  having_ = std::make_unique<THavingGrid>(manager_.get());
  having_->CreateGrid(sheets_[kPageHaving], cell);
  having_->OnBlockOpShown = [this] { SyncBlockOpBox(true); };

  // Joins: the outer-join boxes left and right of the join selector.
  HWND options = MakeChild(sheets_[kPageJoins], kSheetClass, u"", WS_CLIPCHILDREN, kIdJoinOptions, 0, 0, 700, 27);
  // SheetProc needs the form's pointer in each of these nested windows, since a control's notice
  // goes to its direct parent.
  SetWindowLongPtrW(options, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  HWND panel4 = MakeChild(options, kSheetClass, u"", WS_CLIPCHILDREN, kIdPanel4, 0, 0, 209, 27);
  HWND panel3 = MakeChild(options, kSheetClass, u"", WS_CLIPCHILDREN, kIdPanel3, 700 - 199, 0, 199, 27);
  SetWindowLongPtrW(panel4, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(panel3, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  HWND left = MakeChild(panel4, u"Button", u"&Include Unmatched Records", WS_TABSTOP | BS_AUTOCHECKBOX, kIdLeftOuter,
                        4, 5, 200, 18);
  HWND right = MakeChild(panel3, u"Button", u"I&nclude Unmatched Records", WS_TABSTOP | BS_AUTOCHECKBOX,
                         kIdRightOuter, 4, 5, 190, 18);
  MakeChild(options, u"ComboBox", u"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, kIdJoinCombo, 212, 2, 279, 200);
  join_ = std::make_unique<TJoinGrid>(manager_.get());
  join_->hObjMgr = manager_->Handle();
  join_->CreateGrid(sheets_[kPageJoins], RECT{0, 27, 700, 230});
  join_->OnSelectorShown = [this] { SyncJoinCombo(); };

  distinct_ = std::make_unique<CheckBox>();
  distinct_->hwnd = distinct;
  leftOuter_ = std::make_unique<CheckBox>();
  leftOuter_->hwnd = left;
  rightOuter_ = std::make_unique<CheckBox>();
  rightOuter_->hwnd = right;
  pages_ = std::make_unique<PageControl>(this);

  // The manager receives plain pointers. The form stays the owner, which is why ReleaseComponents
  // destroys the manager before the grids and panels.
  manager_->ProjectionGrid = select_.get();
  manager_->HavingGrid = having_.get();
  manager_->WhereGrid = where_.get();
  manager_->DistinctCheckBox = distinct_.get();
  manager_->GroupByPanel = groupBy_.get();
  manager_->OrderByPanel = orderBy_.get();
  manager_->JoinGrid = join_.get();
  manager_->SetLeftOuter(leftOuter_.get());
  manager_->SetRightOuter(rightOuter_.get());
  manager_->notebook = pages_.get();
  const HWND objMgr = manager_->Handle();
  select_->hObjMgr = where_->hObjMgr = having_->hObjMgr = objMgr;
  groupBy_->hObjMgr = orderBy_->hObjMgr = objMgr;

  entryText_.clear();
  // The first page is set here in two steps because PageChanged would also take the focus while
  // the form is still being built.
  ChoosePage(kPageWhere);
  manager_->CurPage = QueryPage::qpWhere;
  SyncJoinCombo();
  // The sheets got their first size before their grids and panels existed, so each is laid out
  // once more now.
  for (int i = 0; i < kPageCount; ++i) LayoutSheet(static_cast<FormPage>(i));
}

// The engine's aliases, then the entry that asks for a folder.
void TfrmGQE::FillDatabaseBox() {
  HWND box = Item(kIdDatabaseBox);
  vxe::ListHandle list = 0;
  // If the engine's list cannot be opened, the box still gets the folder entry below.
  if (vxe::OpenDatabaseList(list) == vxe::kOk) {
    vxe::DatabaseListEntry entry;
    while (vxe::ListRead(list, entry) == vxe::kOk) AddItem(box, entry.name);
    vxe::ListClose(list);
  }
  // The box is sorted, so this entry may land anywhere in it; BoxClick recognises it by its text
  // and not by its position.
  AddItem(box, kLocalDirectory);
}

// ---- layout

bool TfrmGQE::PagesVisible() const {
  // The style bit tells whether the tabs themselves are shown. IsWindowVisible would also answer
  // no while the form or its host is hidden.
  HWND tabs = Item(kIdPages);
  return tabs && (GetWindowLongW(tabs, GWL_STYLE) & WS_VISIBLE);
}

int TfrmGQE::ActivePage() const { return static_cast<int>(SendMessageW(Item(kIdPages), TCM_GETCURSEL, 0, 0)); }

void TfrmGQE::ShowPages(bool visible) {
  ShowWindow(Item(kIdPages), visible ? SW_SHOW : SW_HIDE);
  ShowWindow(Item(kIdSplitter), visible ? SW_SHOW : SW_HIDE);
  // Layout reads the tabs' visible style, so it has to run after both ShowWindow calls.
  Layout();
}

// The pages and the splitter keep their heights at the bottom; the object
// manager fills the rest.
void TfrmGQE::Layout() {
  if (!hwnd_) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int width = static_cast<int>(client.right), height = static_cast<int>(client.bottom);
  HWND bar = Item(kIdToolBar);
  const int top = bar && (GetWindowLongW(bar, GWL_STYLE) & WS_VISIBLE) ? kToolBarHeight : 0;
  if (bar) MoveWindow(bar, 0, 0, width, kToolBarHeight, kTrue);
  int bottom = height;
  if (PagesVisible()) {
    // Only the local value is limited; pagesHeight_ keeps the wanted height and takes effect again
    // when the form grows. With a height of 200, a visible tool bar and 240 wanted, the pages get
    // 170 less the splitter. The inner max keeps the upper limit of clamp from falling below 0.
    const int pages = std::clamp(pagesHeight_, 0, std::max(0, height - top - kSplitterHeight));
    MoveWindow(Item(kIdPages), 0, height - pages, width, pages, kTrue);
    MoveWindow(Item(kIdSplitter), 0, height - pages - kSplitterHeight, width, kSplitterHeight, kTrue);
    bottom = height - pages - kSplitterHeight;
    RECT display{0, 0, width, pages};
    // With kFalse the message turns the control's own rectangle into the area left under the tabs.
    // The sheets are children of the tab control, so the result fits their coordinates directly.
    SendMessageW(Item(kIdPages), TCM_ADJUSTRECT, kFalse, reinterpret_cast<LPARAM>(&display));
    for (HWND sheet : sheets_)
      MoveWindow(sheet, display.left, display.top, std::max(0, static_cast<int>(display.right - display.left)),
                 std::max(0, static_cast<int>(display.bottom - display.top)), kTrue);
  }
  if (manager_) MoveWindow(manager_->Handle(), 0, top, width, std::max(0, bottom - top), kTrue);
}

// Each sheet's top panel keeps its height; its grid or panel takes the rest.
void TfrmGQE::LayoutSheet(FormPage page) {
  HWND sheet = sheets_[page];
  if (!sheet) return;
  RECT client{};
  GetClientRect(sheet, &client);
  const int width = static_cast<int>(client.right), height = static_cast<int>(client.bottom);
  // Gives a child the full width and the height left below `top`; a child not created yet is
  // skipped. The tops used below (32, 30, 27 and 0) repeat those of BuildCriteriaPages and must
  // change together with them.
  auto fill = [&](HWND child, int top) {
    if (child) MoveWindow(child, 0, top, width, std::max(0, height - top), kTrue);
  };
  switch (page) {
    case kPageWhere:
      // Place takes edges, not a size, so the bottom is held at 32 or below it on the screen: a
      // sheet only 20 high gives an empty rectangle, not an inverted one.
      if (where_) where_->Place(RECT{0, 32, width, std::max(32, height)});
      break;
    case kPageHaving:
      if (having_) having_->Place(RECT{0, 32, width, std::max(32, height)});
      break;
    case kPageSelect: fill(select_ ? select_->Handle() : nullptr, 30); break;
    case kPageGroupBy: fill(groupBy_ ? groupBy_->Handle() : nullptr, 0); break;
    case kPageOrderBy: fill(orderBy_ ? orderBy_->Handle() : nullptr, 0); break;
    case kPageJoins:
      if (HWND options = Item(kIdJoinOptions)) MoveWindow(options, 0, 0, width, 27, kTrue);
      fill(join_ ? join_->Handle() : nullptr, 27);
      break;
    default: break;
  }
}

// The join selector spans the room between the two outer-join panels.
void TfrmGQE::JoinOptionsResize() {
  HWND options = Item(kIdJoinOptions);
  RECT client{};
  GetClientRect(options, &client);
  // The right panel moves first, because the selector's width is measured up to its new position.
  MoveWindow(Item(kIdPanel3), std::max(0, static_cast<int>(client.right) - 199), 0, 199, 27, kTrue);
  RECT left{}, right{}, combo{};
  GetWindowRect(Item(kIdPanel4), &left);
  GetWindowRect(Item(kIdPanel3), &right);
  HWND box = Item(kIdJoinCombo);
  GetWindowRect(box, &combo);
  POINT origin{combo.left, combo.top};
  ScreenToClient(options, &origin);
  // The 4 leaves a small gap. At a width of 700 the right panel starts at 501 and the left one
  // ends at 209, which gives 288, so a selector at 212 ends at 500.
  const int width = static_cast<int>(right.left - left.right) - 4;
  MoveWindow(box, origin.x, origin.y, std::max(0, width), static_cast<int>(combo.bottom - combo.top), kTrue);
}

void TfrmGQE::SplitterDrag(int y) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // `y` is the wanted top of the splitter in the form's coordinates; what lies below the splitter
  // goes to the pages. Layout limits the height further so that the tool bar keeps its room.
  pagesHeight_ = std::clamp(static_cast<int>(client.bottom) - y - kSplitterHeight, 0, static_cast<int>(client.bottom));
  Layout();
}

// ---- pages

void TfrmGQE::ChoosePage(int page) {
  if (page < 0 || page >= kPageCount) return;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so choosing a page from code does not run PageChanged.
  SendMessageW(Item(kIdPages), TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (int i = 0; i < kPageCount; ++i) ShowWindow(sheets_[i], i == page ? SW_SHOW : SW_HIDE);
}

void TfrmGQE::PageChanged(int page) {
  ChoosePage(page);
  if (!manager_) return;
  // Indexed by the page number, so its order has to match kPageCaptions and the sheets: "Group
  // Criteria" at index 3 is qpHaving.
  static constexpr QueryPage kPageOf[kPageCount] = {QueryPage::qpWhere,  QueryPage::qpSelect,  QueryPage::qpGroupBy,
                                                    QueryPage::qpHaving, QueryPage::qpOrderBy, QueryPage::qpJoins};
  if (page < 0 || page >= kPageCount) return;
  manager_->CurPage = kPageOf[page];
  // The Grouping and Sorting panels are brought up to date each time the user turns to them.
  if (page == kPageGroupBy) manager_->RefreshGroupByPanel();
  if (page == kPageOrderBy) manager_->RefreshOrderByPanel();
  SetFocus(Item(kIdPages));
}

void TfrmGQE::SyncBlockOpBox(bool having) {
  TNestedGrid* grid = having ? static_cast<TNestedGrid*>(having_.get()) : where_.get();
  HWND box = Item(having ? kIdHavingBlockOp : kIdWhereBlockOp);
  if (!grid || !box) return;
  const std::u16string op = Utf8ToUtf16(grid->BlockOperator());
  // OnCommand ignores commands while this is set, so updating the box cannot write the operator
  // back into the grid.
  syncing_ = true;
  // A start index of -1 searches the whole list from the top.
  SendMessageW(box, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(op.c_str()));
  syncing_ = false;
}

void TfrmGQE::SyncJoinCombo() {
  HWND box = Item(kIdJoinCombo);
  if (!join_ || !box) return;
  syncing_ = true;
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const JoinCaption& c : join_->SelectorItems()) {
    const std::u16string text = Utf8ToUtf16(c.text);
    // Inserting at -1 appends, which keeps the grid's order. The index in the box therefore equals
    // the grid's index, as SelectorIndex and SelectorChanged assume.
    SendMessageW(box, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(join_->SelectorIndex()), 0);
  syncing_ = false;
}

// ---- the host's requests

TDatabase* TfrmGQE::BindHostDatabase(const GqmSourceRecord& record) {
  // A null name counts as an empty one.
  const std::string name = record.database ? record.database : "";
  TDatabase* found = nullptr;
  // The last entry of that name wins, as the list is walked to its end.
  for (TDatabase* d : manager_->DBList())
    if (UpperName(d->DatabaseName) == UpperName(name)) found = d;
  // A database already listed under this name, in any letter case, is used as it is; the driver
  // and handle of the record are then ignored.
  if (found) return found;
  auto made = std::make_unique<TDatabase>();
  made->DriverName = record.driver && *record.driver ? record.driver : "STANDARD";
  made->DatabaseName = name;
  vxe::DatabaseDescRecord desc;
  // A name that is no folder names the host's database, which the engine
  // may know by that alias only through the host's open handle.
  const DWORD attributes = GetFileAttributesW(Utf8ToUtf16(name).c_str());
  const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  // An empty name is no alias. A name the engine knows is one, and so is an unknown name that
  // comes with a handle and is not an existing folder; an unknown folder path stays a plain
  // directory.
  made->IsAlias = !name.empty() && (vxe::DatabaseDesc(name, desc) == vxe::kOk || (record.handle && !folder));
  // The editor works on the host's open connection and opens none of its own.
  made->Handle = static_cast<vxe::DatabaseHandle>(record.handle);
  // Asking for the directory tests whether the handle works in this session. On failure the entry
  // is kept without its handle and is not announced to the session or the manager; the error
  // travels up through LoadSql to WindowProc, which shows it.
  if (made->Handle) {
    std::string folder;
    if (vxe::GetDirectory(made->Handle, folder) != vxe::kOk) {
      made->Handle = 0;
      ownDatabases_.push_back(std::move(made));
      throw EQueryError("The database handle does not belong to this session");
    }
  }
  // The plain pointer is taken before the move empties `made`. ownDatabases_ keeps the object
  // alive for the session's list and the manager.
  TDatabase* d = made.get();
  ownDatabases_.push_back(std::move(made));
  QuerySession().Databases.push_back(d);
  manager_->AppendDatabase(d);
  return d;
}

// Answers 0 in every case, so the host cannot tell from the result whether loading worked; errors
// appear in a message box.
LRESULT TfrmGQE::LoadSql(WPARAM code, const GqmSourceRecord* record) {
  if ((code != kLoadSqlText && code != kLoadSqlTable) || !record || !manager_) return 0;
  TDatabase* database = BindHostDatabase(*record);
  const std::string text = record->text ? record->text : "";
  if (code == kLoadSqlText) {
    try {
      manager_->LoadSQL(database, text);
    } catch (const std::exception& e) {
      ShowErrorMessage(e);
    }
    return 0;
  }
  DoInsertTable(database, record->database ? record->database : "", text);
  return 0;
}

// The host asks twice, first for the length and then for the text. The length leaves out the
// terminator but the copy writes it, so the buffer needs one byte more: for "SELECT" the answer is
// 6 and 7 bytes are written. The text is built anew on both calls, so the query must not change
// between them.
LRESULT TfrmGQE::GetSql(WPARAM code, char* buffer) {
  if ((code != kGetSqlLength && code != kGetSqlCopy) || !manager_) return 0;
  std::string name, sql;
  manager_->GetSQL(name, sql);
  if (code == kGetSqlLength) return static_cast<LRESULT>(sql.size());
  if (buffer) std::copy(sql.c_str(), sql.c_str() + sql.size() + 1, buffer);
  return 0;
}

void TfrmGQE::DoInsertTable(TDatabase* database, const std::string& databaseName, const std::string& tableName) {
  if (!database || !manager_) return;
  // With an open handle the table is opened read-only and closed again, as a test before it enters
  // the query. Without a handle the test is left out.
  if (database->Handle) {
    vxe::OpenTableArgs args;
    args.name = tableName;
    args.readOnly = true;
    vxe::CursorHandle cursor = 0;
    vxe::Result r = vxe::OpenTable(database->Handle, args, cursor);
    // Only an unknown table type leads to a second try: "ORDERS" is then opened as "ORDERS.DBF".
    // The manager is still given the name without the extension.
    if (r == vxe::kUnknownTableType) {
      args.name = tableName + ".DBF";
      r = vxe::OpenTable(database->Handle, args, cursor);
    }
    if (r != vxe::kOk) CheckResult(r);
    vxe::CloseCursor(cursor);
  }
  manager_->AddTable(database, databaseName, tableName);
}

// ---- commands

void TfrmGQE::SendToFocus(UINT message) {
  // With no focused window in this thread the command does nothing.
  if (HWND focus = GetFocus()) SendMessageW(focus, message, 0, 0);
}

void TfrmGQE::RunQuery() {
  if (manager_) manager_->RunQuery();
}

void TfrmGQE::ShowSql() {
  if (manager_) manager_->AcceptSQL();
}

void TfrmGQE::NewQuery() {
  if (!manager_) return;
  if (manager_->Modified()) {
    const int answer = MessageBoxW(hwnd_, u"Save changes?", u"Confirm", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    // "Yes" goes on only when the save succeeds, so a cancelled or failed save keeps the query.
    // "No" drops the changes.
    if (answer == IDYES && !manager_->SaveQuery()) return;
  }
  ShowPages(false);
  manager_->ResetQuery();
  SetText(Item(kIdTableBox), "");
  typeAhead_.clear();
}

void TfrmGQE::FormKeyDown(WPARAM key) {
  // The menu's shortcuts, while the form shows its menu.
  if (GetMenu(hwnd_))
    if (const UINT command = MenuShortcut(key, GetKeyState(VK_CONTROL) < 0)) {
      // Goes the same way as a menu choice; the return keeps the key from also reaching the switch
      // below.
      OnCommand(static_cast<WORD>(command), 0, nullptr);
      return;
    }
  switch (key) {
    case kKeyF7:
    case VK_F12: ShowSql(); break;
    case kKeyF9: RunQuery(); break;
    case VK_UP:
    case VK_DOWN:
      // With the focus on the tabs, Up moves to the previous tab stop and Down to the next. In
      // other controls the arrows keep their own meaning.
      if (GetFocus() == Item(kIdPages))
        if (HWND next = GetNextDlgTabItem(hwnd_, Item(kIdPages), key == VK_UP ? kTrue : kFalse)) SetFocus(next);
      break;
    default: break;
  }
}

void TfrmGQE::Close() {
  // DestroyWindow runs through to WM_NCDESTROY, where the form is deleted. Nothing may touch a
  // member after this call, here or in a caller.
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

// ---- the table and database boxes

void TfrmGQE::BoxEnter(HWND box) {
  // Remembers the text on entry; BoxExit acts only if the text differs on leaving.
  entryText_ = WindowText(box);
  typeAheadUsed_ = false;
  typeAhead_.clear();
}

void TfrmGQE::BoxExit(HWND box) {
  if (WindowText(box) != entryText_) BoxClick(box);
}

void TfrmGQE::BoxClick(HWND box) {
  if (!manager_) return;
  HWND databases = Item(kIdDatabaseBox), tables = Item(kIdTableBox);
  // Takes the text as dealt with, so leaving the box with it unchanged does not run this a second
  // time.
  entryText_ = WindowText(box);
  // Stops the second call after a table was added: the box was cleared from "ORDERS" to "",
  // BoxExit sees a difference and calls here, and the empty text ends it.
  if (entryText_.empty()) return;
  if (box == databases && entryText_ == kLocalDirectory) {
    std::string folder;
    const bool chosen = Chooser() ? Chooser()(hwnd_, folder) : false;
    if (!Chooser()) ShowErrorMessage(EQueryError("The folder selection dialog is not available here"));
    // Without a folder neither box keeps its contents selected: the database selection and the
    // table list are cleared.
    if (!chosen) {
      SendMessageW(databases, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      SendMessageW(tables, CB_RESETCONTENT, 0, 0);
      return;
    }
    AddItem(databases, folder);
    const std::u16string wide = Utf8ToUtf16(folder);
    SendMessageW(databases, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str()));
    // The list search ignores letter case and may pick an entry spelled differently, so the chosen
    // folder is written out exactly for the lookup below.
    SetText(databases, folder);
  }
  // Read from the database box whichever box was used, since a table is looked for in the database
  // shown there.
  const std::string databaseName = WindowText(databases);
  TDatabase* database = manager_->DatabaseByName(databaseName);
  if (!database) {
    MessageBoxW(hwnd_, u"Cannot open Database", u"Error", MB_OK);
    SendMessageW(tables, CB_RESETCONTENT, 0, 0);
    return;
  }
  if (box == databases) {
    try {
      SendMessageW(tables, CB_RESETCONTENT, 0, 0);
      vxe::ListHandle list = 0;
      if (database->Handle && vxe::OpenTableList(database->Handle, "*", false, list) == vxe::kOk) {
        vxe::TableListEntry entry;
        while (vxe::ListRead(list, entry) == vxe::kOk) AddItem(tables, entry.name);
        vxe::ListClose(list);
      }
      SetText(tables, "");
      // While the query has no tables, a newly chosen database starts it afresh. Once it has some,
      // only the table list changes.
      if (manager_->TableNames().empty()) {
        manager_->ClearDBList();
        const std::u16string wide = Utf8ToUtf16(database->DatabaseName);
        // A name missing from the list is written into the edit part instead.
        if (SendMessageW(databases, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wide.c_str())) ==
            CB_ERR)
          SetText(databases, database->DatabaseName);
        manager_->LoadSQL(database, "");
      }
    } catch (const std::exception&) {
      // Whatever went wrong above, the user gets this one message, shown by the window procedure
      // that caught it.
      throw EQueryError("Database not opened");
    }
    return;
  }
  DoInsertTable(database, databaseName, WindowText(tables));
  SetText(tables, "");
}

bool TfrmGQE::BoxKeyDown(HWND box, WPARAM key) {
  // Combinations such as Alt+Down, which opens the list, are left to the control.
  if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  if (key != VK_UP && key != VK_DOWN) return false;
  const int count = ItemCount(box);
  if (count <= 0) return true;
  int index = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
  // The ends of the list hold the selection. With nothing selected the index is -1, and both keys
  // then arrive at entry 0.
  index = key == VK_DOWN ? std::min(index + 1, count - 1) : std::max(index - 1, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so walking through the list opens nothing. The choice
  // takes effect on Enter or on leaving the box.
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SetText(box, ItemText(box, index));
  return true;
}

bool TfrmGQE::BoxKeyPress(HWND box, char16_t key) {
  if (key == VK_RETURN) {
    // Completion may restore the very text the box had on entry: "ORDERS", retyped as "O", is
    // "ORDERS" again. Clearing the remembered text makes BoxExit see a change and act on the
    // Enter.
    if (typeAheadUsed_) entryText_.clear();
    typeAhead_.clear();
    BoxExit(box);
    return true;
  }
  if (key == VK_BACK) {
    DWORD from = 0, to = 0;
    SendMessageW(box, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // With a selection, Backspace removes the completed tail and the typed prefix stays as it is.
    // After "OR" was completed to "ORDERS", the first Backspace leaves "OR" and the second
    // shortens the prefix to "O".
    if (from == to) {
      if (typeAhead_.empty()) typeAhead_ = UpperName(WindowText(box));
      DropLastCharacter(typeAhead_);
    }
    return false;
  }
  if (key == VK_ESCAPE) {
    typeAhead_.clear();
    return false;
  }
  // Control characters, such as the one Ctrl+C produces, go to the edit control and do not join
  // the search.
  if (key < 32) return false;
  if (IsLeadSurrogate(key)) {
    pendingLead_ = key;
    return true;  // the search waits for the trail
  }
  std::u16string typed;
  if (pendingLead_) typed.push_back(pendingLead_);
  typed.push_back(key);
  pendingLead_ = 0;
  typeAhead_ += UpperName(Utf16ToUtf8(typed));
  typeAheadUsed_ = true;
  const int count = ItemCount(box);
  for (int i = 0; i < count; ++i) {
    const std::string item = ItemText(box, i);
    // Compares the item's beginning in upper case; an item shorter than the prefix does not match.
    // The first match in list order wins.
    if (UpperName(item).compare(0, typeAhead_.size(), typeAhead_) != 0) continue;
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SetText(box, item);
    // The edit counts UTF-16 units while typeAhead_ is UTF-8: an É is two bytes there but one
    // position here.
    const int typedLength = static_cast<int>(Utf8ToUtf16(typeAhead_).size());
    // Selects from the end of the typed part to the end of the text, so the next key replaces the
    // completion: for "OR" in "ORDERS" that is "DERS".
    SendMessageW(box, CB_SETEDITSEL, 0, MAKELPARAM(typedLength, 0xFFFF));
    return true;
  }
  // Without a match the edit inserts the character itself, while typeAhead_ keeps it for the next
  // search.
  return false;
}

// ---- windows

LRESULT TfrmGQE::OnCommand(WORD id, WORD code, HWND control) {
  // Set while SyncBlockOpBox or SyncJoinCombo changes a box from code.
  if (syncing_) return 0;
  switch (id) {
    case kCmdNew: NewQuery(); break;
    case kCmdOpen:
      if (manager_) manager_->OpenQueryFile(true);
      break;
    case kCmdSave:
      if (manager_) manager_->SaveQuery();
      break;
    case kCmdSaveAs:
      if (manager_) manager_->SaveQueryAs();
      break;
    case kCmdExit: Close(); break;
    case kCmdCut: Cut(); break;
    case kCmdCopy: Copy(); break;
    case kCmdPaste: Paste(); break;
    case kCmdRun: RunQuery(); break;
    case kCmdShowSql: ShowSql(); break;
    case kCmdHelpContents: WinHelpW(hwnd_, u"", HELP_FINDER, 0); break;
    case kIdWhereBlockOp:
    case kIdHavingBlockOp:
      if (code == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
        const std::string text = index >= 0 ? ItemText(control, index) : std::string();
        TNestedGrid* grid = id == kIdWhereBlockOp ? static_cast<TNestedGrid*>(where_.get()) : having_.get();
        if (grid && !text.empty()) grid->ChooseBlockOperator(text);
      }
      break;
    case kIdRemoveDuplicates:
      // An automatic check box has already switched when BN_CLICKED arrives, so this reads the new
      // state.
      if (code == BN_CLICKED && manager_) manager_->SetDistinct(distinct_->Checked());
      break;
    case kIdLeftOuter:
    case kIdRightOuter:
      if (code == BN_CLICKED) {
        CheckBox* box = id == kIdLeftOuter ? leftOuter_.get() : rightOuter_.get();
        if (box->click) box->click();
      }
      break;
    case kIdJoinCombo:
      if (code == CBN_SELCHANGE && join_)
        join_->SelectorChanged(static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0)));
      break;
    case kIdTableBox:
    case kIdDatabaseBox:
      if (code == CBN_SETFOCUS) BoxEnter(control);
      else if (code == CBN_KILLFOCUS) BoxExit(control);
      else if (code == CBN_SELCHANGE) {
        // CBN_SELCHANGE arrives before the edit part shows the new entry. The text is therefore
        // written first, as BoxClick works from the box's text.
        const int index = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
        if (index >= 0) SetText(control, ItemText(control, index));
        BoxClick(control);
      }
      break;
    default: break;
  }
  return 0;
}

LRESULT TfrmGQE::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case GQM_LOADSQL: return LoadSql(wParam, reinterpret_cast<const GqmSourceRecord*>(lParam));
    case GQM_GETSQL: return GetSql(wParam, reinterpret_cast<char*>(lParam));
    case WM_CLOSE: Close(); return 0;
    // Lets the session end without asking about unsaved changes.
    case WM_QUERYENDSESSION: return 1;
    case WM_SIZE: Layout(); return 0;
    case WM_COMMAND: return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // For a tool bar tip idFrom is the button's command, which the lookup below relies on.
      if (header && header->idFrom == kIdPages && header->code == TCN_SELCHANGE) PageChanged(ActivePage());
      // The tool bar's tips ask for their buttons' hints.
      if (header && header->code == TTN_GETDISPINFOW)
        if (const char16_t* hint = ToolButtonHint(static_cast<UINT>(header->idFrom)))
          reinterpret_cast<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<char16_t*>(hint);
      return 0;
    }
    // At this point the child windows still exist, so the manager and the grids can still reach
    // them while they are taken down.
    case WM_DESTROY: ReleaseComponents(); return 0;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

// Errors of a handler are reported in a box, as the form's platform would,
// and the message ends normally.
LRESULT TfrmGQE::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TfrmGQE* form = WindowObject<TfrmGQE>(hwnd);
  if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The pointer is cleared before the delete, so a message arriving after this one finds no form
    // and gets the default handling.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    delete form;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  // An exception must not leave a window procedure, because the system's code that called it
  // cannot pass it on.
  try {
    return form->OnMessage(message, wParam, lParam);
  } catch (const std::exception& e) {
    ShowErrorMessage(e);
    return 0;
  }
}

// Sheets and panels pass their controls' notices on to the form and lay out
// their children when sized.
LRESULT TfrmGQE::SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TfrmGQE* form = WindowObject<TfrmGQE>(hwnd);
  if (!form || !form->hwnd_) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    switch (message) {
      case WM_COMMAND: return form->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      case WM_NOTIFY: return SendMessageW(form->hwnd_, message, wParam, lParam);
      case WM_SIZE:
        if (hwnd == form->Item(kIdJoinOptions)) form->JoinOptionsResize();
        // Only a page's sheet matches; the tool bar and the join panels fall through without a
        // layout.
        for (int i = 0; i < kPageCount; ++i)
          if (form->sheets_[i] == hwnd) form->LayoutSheet(static_cast<FormPage>(i));
        return 0;
      default: break;
    }
  } catch (const std::exception& e) {
    ShowErrorMessage(e);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT TfrmGQE::SplitterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TfrmGQE* form = WindowObject<TfrmGQE>(hwnd);
  if (!form || !form->hwnd_) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SETCURSOR: SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENS))); return kTrue;
    // The capture keeps the drag alive when the pointer leaves the narrow bar, and WM_MOUSEMOVE
    // takes it as the sign that a drag is running.
    case WM_LBUTTONDOWN: SetCapture(hwnd); return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd) {
        POINT p = MessagePoint(lParam);
        // The splitter moves under the pointer with every step, so its own coordinates would shift
        // too; the form's coordinates stay fixed.
        MapWindowPoints(hwnd, form->hwnd_, &p, 1);
        form->SplitterDrag(p.y);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT TfrmGQE::BoxEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TfrmGQE* form = WindowObject<TfrmGQE>(hwnd);
  if (!form || !form->editProc_) return DefWindowProcW(hwnd, message, wParam, lParam);
  HWND box = GetParent(hwnd);
  try {
    // A true answer means the key has been used up, and the edit control does not see it.
    if (message == WM_KEYDOWN && form->BoxKeyDown(box, wParam)) return 0;
    if (message == WM_CHAR && form->BoxKeyPress(box, static_cast<char16_t>(wParam))) return 0;
  } catch (const std::exception& e) {
    ShowErrorMessage(e);
    return 0;
  }
  return CallWindowProcW(form->editProc_, hwnd, message, wParam, lParam);
}

// The form sees every key pressed in it before the focused control does,
// and leaves the key to the control.
LRESULT TfrmGQE::KeyPreviewHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  // A message may be looked at without being taken from the queue and would then come by twice.
  // Acting on PM_REMOVE alone runs a key's command once.
  if (code >= 0 && msg && msg->message == WM_KEYDOWN && wParam == PM_REMOVE) {
    for (TfrmGQE* form : Forms()) {
      if (!form->hwnd_ || (msg->hwnd != form->hwnd_ && !IsChild(form->hwnd_, msg->hwnd))) continue;
      try {
        form->FormKeyDown(msg->wParam);
      } catch (const std::exception& e) {
        ShowErrorMessage(e);
      }
      // A key belongs to one form, the first that is or contains the target window.
      break;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace vorn::queryeditor
