/*
 * Builds an MDI child frame split between an outline tree and either one source editor or a tab
 * strip of editors, and keeps tabs_, activeTab_, the strip and the tree in step. OnCreateClient
 * makes the panes; after that ActivateTab switches texts, while CloseTab and DropView both end in
 * RemoveTab. An index into tabs_ is also the item index in the strip, so both are changed
 * together. The outline's width lives in a setting that TreeWidth reads back, so it is stored
 * before a layout is asked for. Filling the outline records what it was filled from, and the idle
 * handler compares that to decide on a refill.
 */
#include "editor/editor_frame.h"

#include <algorithm>
#include <set>
#include <utility>

#include "editor/outline_tree.h"
#include "editor/outline_view.h"
#include "editor/scrivo_tab_ctrl.h"
#include "editor/source_editor.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/doc_template.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/dialogs.h"
#include "host/os/mdi.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {
// Editors in the tab strip share kTabEditorId, so they are told apart by their view pointer and
// not by their window id.
constexpr UINT kTreePaneId = AFX_IDW_PANE_FIRST + 1, kTabStripId = AFX_IDW_PANE_FIRST + 2,
               kSingleEditorId = AFX_IDW_PANE_FIRST + 3, kTabEditorId = 0xE9FF;
// The outline pane dragged narrower than this closes.
constexpr int kLeastTreeWidth = 20;
constexpr unsigned kUntitledTabName = 20056;
// The outline pane's sample width: twelve W, a dot and three W.
constexpr char16_t kTreeSample[] = u"WWWWWWWWWWWW.WWW";

// A colon ends the directory part too, so "C:main.prg" gives "main.prg". A path that ends in a
// separator gives an empty name.
std::u16string FileNamePart(const std::u16string& path) {
  const size_t cut = path.find_last_of(u"\\/:");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}
}  // namespace

const MessageMapEntry CEditor::messageEntries[] = {
    VORN_MESSAGE(WM_ERASEBKGND, CEditor::OnEraseBackground),
    VORN_MESSAGE(WM_CLOSE, CEditor::OnCloseFrame),
    VORN_MESSAGE(WM_QUERYENDSESSION, CEditor::OnQueryEndSession),
    VORN_MESSAGE(WM_MDIACTIVATE, CEditor::OnMdiActivate),
    VORN_NOTIFY(TCN_SELCHANGE, kTabStripId, CEditor::OnTabChanged),
    VORN_NOTIFY(TVN_SELCHANGEDW, kTreePaneId, CEditor::OnTreeSelectionChanged),
    VORN_NOTIFY(NM_DBLCLK, kTreePaneId, CEditor::OnTreeDoubleClick),
    VORN_NOTIFY(TVN_ITEMEXPANDEDW, kTreePaneId, CEditor::OnTreeExpanded),
    VORN_NOTIFY(NM_SETFOCUS, kTreePaneId, CEditor::OnTreeFocused),
    VORN_MESSAGE(WM_IDLEUPDATECMDUI, CEditor::OnIdleUpdate),
    VORN_COMMAND(kCommandCloseEditor, CEditor::OnCloseEditor),
    VORN_COMMAND(kCommandToggleOutline, CEditor::OnToggleOutline),
    VORN_UPDATE(kCommandToggleOutline, CEditor::OnUpdateToggleOutline),
};
// Messages without an entry in the table above go on to the map of CSystemFrameWnd.
const MessageMap CEditor::messageMap{"CEditor", &CSystemFrameWnd::messageMap, CEditor::messageEntries};
VORN_IMPLEMENT_DYNCREATE(CEditor, CSystemFrameWnd)

CEditor::CEditor() = default;
// Defined here and not in the header, because the unique_ptr members need the complete tab strip
// and outline types to delete them, and the header only declares those classes.
CEditor::~CEditor() = default;

// One slot shared by all frames. Frames are made through their runtime class with no constructor
// arguments, so the opener fills the slot just before and PreCreateWindow takes it.
CEditor::Creation& CEditor::NextCreation() {
  static Creation next;
  return next;
}

bool CEditor::PreCreateWindow(CREATESTRUCTW& create) {
  if (!CSystemFrameWnd::PreCreateWindow(create)) return false;
  Creation& next = NextCreation();
  kind_ = next.kind;
  // Without a place the position and size the base class chose stay. The rectangle holds edges
  // while the create structure wants a size: left 100 and right 740 give a width of 640.
  if (next.placed) {
    create.x = next.rect.left;
    create.y = next.rect.top;
    create.cx = next.rect.right - next.rect.left;
    create.cy = next.rect.bottom - next.rect.top;
  }
  // Emptied once taken, so that the next frame does not inherit this one's kind word and place.
  next = Creation{};
  return true;
}

bool CEditor::OnCreateClient(CREATESTRUCTW*, CCreateContext* context) {
  if (context == nullptr || context->newViewClass == nullptr) return false;
  splitter_ = std::make_unique<CSplitterWnd>();
  if (!splitter_->CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return false;
  splitter_->SetColumnInfo(0, TreeWidth(), kLeastTreeWidth);
  // The user's width is the one every outline pane opens with.
  splitter_->onColumnDragged = [this](int width) {
    // The width must be stored first: RecalcLayout reads it back through TreeWidth and would
    // otherwise set the old column width again.
    SetScrivoEditorSliderPosition(width);
    RecalcLayout();
  };
  // Made with no size, as the layout places it later. Its id is the one the tree notifications in
  // the message map are matched by.
  tree_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, u"",
                          WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 0, 0, 0,
                          splitter_->hwnd, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kTreePaneId)), nullptr,
                          nullptr);
  splitter_->SetPane(0, 0, tree_);
  CScrivoEditorView* view = nullptr;
  // The strip must exist before AddTab runs, which returns null without one.
  if (!FixMode() && GetScrivoEditorTabbedWindow() != 0) {
    tabStrip_ = std::make_unique<CScrivoTabCtrl>();
    if (!tabStrip_->Create(RECT{}, splitter_.get(), kTabStripId)) return false;
    splitter_->SetPane(0, 1, tabStrip_->hwnd);
    view = AddTab(context->currentDoc, context->newDocTemplate);
  } else {
    view = MakeView(context->newViewClass, context->currentDoc, splitter_.get(), kSingleEditorId);
    if (view != nullptr) {
      // A frame without a strip still keeps one entry in tabs_, so that closing, captions and
      // activation work the same way in both forms.
      tabs_.push_back({-1, view, context->newDocTemplate});
      splitter_->SetPane(0, 1, view->hwnd);
    }
  }
  if (view == nullptr) return false;
  // Set directly and not through ActivateTab, which would also take the focus and bring the frame
  // to the front while it is still being created.
  activeTab_ = 0;
  SetActiveView(view, false);
  return true;
}

// Makes the object from its runtime class, then its window, then ties it to the document. An
// object of another class is deleted and null returned. Until CreateEx succeeds this method must
// delete the view itself; from then on deleteOnDestroy leaves that to the window's end, which is
// why RemoveTab only destroys the window.
CScrivoEditorView* CEditor::MakeView(const CRuntimeClass* viewClass, CDocument* document, CWnd* parent, UINT id) {
  CommandTarget* object = viewClass != nullptr ? viewClass->CreateObject() : nullptr;
  auto* view = dynamic_cast<CScrivoEditorView*>(object);
  if (view == nullptr) {
    delete object;
    return nullptr;
  }
  // Both are set before CreateEx, so the view already has its kind and mode while its window is
  // being created.
  view->SetKindWord(kind_ & kEditorKindBits);
  view->SetFixMode(FixMode());
  // An editor inside the strip starts hidden, because the editors there share one area;
  // ActivateTab shows the chosen one.
  const bool inTab = tabStrip_ && parent == tabStrip_.get();
  if (!view->CreateEx(0, nullptr, u"", WS_CHILD | (inTab ? 0 : WS_VISIBLE), RECT{}, parent, id)) {
    delete view;
    return nullptr;
  }
  view->deleteOnDestroy = true;
  if (document != nullptr) document->AddView(view);
  return view;
}

// Appends without activating: the caller follows with ActivateTab when the new text is to come to
// the front.
CScrivoEditorView* CEditor::AddTab(CDocument* document, CDocTemplate* docTemplate) {
  if (!tabStrip_ || docTemplate == nullptr) return nullptr;
  CScrivoEditorView* view = MakeView(docTemplate->viewClass, document, tabStrip_.get(), kTabEditorId);
  if (view == nullptr) return nullptr;
  tabs_.push_back({-1, view, docTemplate});
  // The vector has already grown, so the third tab is inserted at 3 - 1 = 2, its own index in
  // tabs_. The empty label is filled in by UpdateTabTitles.
  tabStrip_->InsertItem(TabCount() - 1, u"", reinterpret_cast<LPARAM>(view));
  // A tab added to a frame that exists already is brought up at once; the
  // frame's first tab is brought up with the frame.
  if (creatingContext_ == nullptr) view->SendMessage(WM_INITIALUPDATE);
  return view;
}

// Any index out of range gives null, including the -1 that activeTab_ holds when no tab is active;
// callers rely on this instead of checking the index.
CScrivoEditorView* CEditor::GetView(int index) const {
  return index >= 0 && index < TabCount() ? tabs_[static_cast<size_t>(index)].view : nullptr;
}

int CEditor::FindTab(const CView* view) const {
  for (int i = 0; i < TabCount(); ++i)
    if (tabs_[static_cast<size_t>(i)].view == view) return i;
  return -1;
}

// Limits the stored width to the client area without changing the setting: a stored 300 in a
// client 200 wide gives 200, and 300 again once the frame is wider.
int CEditor::TreeWidth() const {
  RECT client{};
  vorn::GetClientRect(hwnd, &client);
  return std::clamp(GetScrivoEditorSliderPosition(), 0, static_cast<int>(client.right));
}

// May be called before the window or the splitter exists, and then does nothing.
void CEditor::RecalcLayout() {
  if (hwnd == nullptr || !splitter_) return;
  RECT client{};
  vorn::GetClientRect(hwnd, &client);
  splitter_->SetColumnInfo(0, TreeWidth(), kLeastTreeWidth);
  vorn::MoveWindow(splitter_->hwnd, 0, 0, client.right, client.bottom, kTrue);
  splitter_->RecalcLayout();
  // Comes last, since the editor's rectangle is read from the strip, which the splitter has just
  // placed.
  PlaceActiveEditor();
}

// Only the active editor is sized; a hidden one gets its place when ActivateTab brings it up.
// Without a strip the view is itself a splitter pane and needs nothing here.
void CEditor::PlaceActiveEditor() {
  CScrivoEditorView* view = GetView(activeTab_);
  if (view == nullptr || !tabStrip_) return;
  const RECT r = tabStrip_->EditorRect();
  // In a very small frame the edges can cross: left 50 and right 40 give a width of 0 and not -10.
  vorn::MoveWindow(view->hwnd, r.left, r.top, std::max(0, static_cast<int>(r.right - r.left)),
                   std::max(0, static_cast<int>(r.bottom - r.top)), kTrue);
}

void CEditor::ActivateTab(int index) {
  CScrivoEditorView* view = GetView(index);
  if (view == nullptr) return;
  // The old editor is hidden while activeTab_ still names it. Activating the tab that is active
  // already hides nothing.
  if (activeTab_ != index) DeactivateTab();
  activeTab_ = index;
  SetActiveView(view, true);
  if (tabStrip_) {
    tabStrip_->SetCurSel(index);
    // Placed before it is shown, so a text that was hidden during a resize does not appear at its
    // old size.
    PlaceActiveEditor();
  }
  view->ShowWindow(SW_SHOW);
  UpdateCaption();
  // With this flag the frame neither fills its outline here nor comes to the front, though its
  // view still gets the focus below.
  if (!(kind_ & kNoActivationFlag)) {
    FillTree();
    MDIActivate();
  }
  vorn::SetFocus(view->hwnd);
}

// Leaves the frame with no active tab until the next ActivateTab. Without a strip the view stays
// visible, as nothing would take its place.
void CEditor::DeactivateTab() {
  CScrivoEditorView* view = GetView(activeTab_);
  if (view != nullptr && tabStrip_) view->ShowWindow(SW_HIDE);
  activeTab_ = -1;
}

// A view that is active already skips ActivateTab, so its outline is not filled again; a view of
// another frame is ignored.
void CEditor::ActivateView(CView* view) {
  const int index = FindTab(view);
  if (index < 0) return;
  if (index != activeTab_) {
    ActivateTab(index);
  } else {
    MDIActivate();
    vorn::SetFocus(view->hwnd);
  }
}

void CEditor::FillTree() {
  CScrivoEditorView* view = GetView(activeTab_);
  // A closed pane shows nothing: it is filled when it opens.
  if (tree_ == nullptr || TreeWidth() == 0 || view == nullptr || view->EditorView() == nullptr) return;
  if (!outline_) outline_ = std::make_unique<CScrivoContentToTree>();
  ViewOutlineText text(view->EditorView());
  outline_->Fill(&text, FileNamePart(view->FileName()), tree_);
  // These three values are what RefreshOutline compares, so they are recorded only after a fill
  // that really happened.
  filledView_ = view;
  filledVersion_ = view->TextVersion();
  filledGraphics_ = GetScrivoEditorTreeViewGraphics();
}

LRESULT CEditor::OnIdleUpdate(WPARAM wParam, LPARAM lParam) {
  // The inherited idle update runs first and its result is what is returned; the outline is
  // refreshed after it.
  const LRESULT result = OnIdleUpdateCmdUI(wParam, lParam);
  RefreshOutline();
  return result;
}

void CEditor::RefreshOutline() {
  CScrivoEditorView* view = GetView(activeTab_);
  if (tree_ == nullptr || !vorn::IsWindowVisible(tree_) || view == nullptr || view->EditorView() == nullptr) return;
  // Refills after a tab switch, an edit or a change of the pictures setting; otherwise an idle
  // pass only moves the selection to the cursor's node. filledView_ is compared as an address and
  // not read through.
  if (!outline_ || filledView_ != view || filledVersion_ != view->TextVersion() ||
      filledGraphics_ != GetScrivoEditorTreeViewGraphics())
    FillTree();
  outline_->FollowCursor(view->EditorView()->Position()->cursorLine);
}

// Uses the normal rectangle, so a maximised or minimised frame stores the place it would be
// restored to. The kind is that of the closing view, not of the frame.
void CEditor::StorePlacement(const CScrivoEditorView* view) const {
  WINDOWPLACEMENT placement{};
  if (view == nullptr || !GetWindowPlacement(hwnd, &placement)) return;
  const RECT& r = placement.rcNormalPosition;
  const SettingRect stored{r.left, r.top, r.right, r.bottom};
  switch (view->KindWord() & kEditorKindBits) {
    case kEditorKindSourceFile: SetEditorPosition(stored); break;
    case kEditorKindMemo: SetMemoEditorPosition(stored); break;
    case kEditorKindMethod:
    case kEditorKindMethodAlt: SetMethodEditorPosition(stored); break;
    default: break;  // the other kinds keep no place
  }
}

// False means either a wrong index or a document that refused to close; in both cases the tab
// stays.
bool CEditor::CloseTab(int index) {
  CScrivoEditorView* view = GetView(index);
  if (view == nullptr) return false;
  if (CDocument* document = view->GetDocument(); document != nullptr && !document->CanCloseFrame(this)) return false;
  RemoveTab(index, true);
  return true;
}

// Unlike CloseTab this does not store the frame's place either. A view without a tab here is
// ignored.
void CEditor::DropView(CView* view) {
  const int index = FindTab(view);
  if (index >= 0) RemoveTab(index, false);
}

// Takes a tab out of tabs_ and the strip, picks the next active one and destroys the view's
// window. With the last tab it ends the frame instead, and the view's window goes as a child of
// the frame's.
void CEditor::RemoveTab(int index, bool store) {
  CScrivoEditorView* view = GetView(index);
  if (view == nullptr) return;
  if (store && !FixMode()) StorePlacement(view);
  if (TabCount() == 1) {
    // The last tab: the frame goes with it (and ends a modal edit).
    tabs_.clear();
    activeTab_ = -1;
    if (tabStrip_) vorn::EnableWindow(tabStrip_->hwnd, kFalse);
    EndModalLoop();
    // closing_ is set before the window is destroyed, so EditorFrames already leaves this frame
    // out while it goes down.
    if (!closing_) {
      closing_ = true;
      DestroyWindow();
    }
    return;
  }
  const bool wasActive = index == activeTab_;
  int next = activeTab_;
  if (wasActive) {
    // Hidden now, while activeTab_ still points at it; after the erase below the same index would
    // name its neighbour.
    DeactivateTab();
    // With four tabs, closing active tab 1 gives min(1, 2) = 1, the tab that stood to its right.
    // Closing active tab 3 gives min(3, 2) = 2, the new last one.
    next = std::min(index, TabCount() - 2);
  } else if (index < activeTab_) {
    // The tabs after the erased one move down by one: with tab 3 active, closing tab 1 makes the
    // same text tab 2.
    next = activeTab_ - 1;
  }
  // The vector and the strip lose the same index together, or every later tab would show another
  // tab's title and editor.
  tabs_.erase(tabs_.begin() + index);
  if (tabStrip_) tabStrip_->DeleteItem(index);
  if (wasActive) {
    ActivateTab(next);
  } else {
    activeTab_ = next;
    if (tabStrip_) tabStrip_->SetCurSel(next);
    UpdateCaption();
  }
  // Destroyed last, when tabs_ no longer holds it: a DropView for this view during its destruction
  // finds no tab and does nothing.
  view->DestroyWindow();
}

// A null view counts as 23. The same choice gives an untitled tab its "txt" or "prg" ending in
// TabTitle.
int CEditor::FileKindForView(const CScrivoEditorView* view) {
  return view != nullptr && (view->KindWord() & kEditorKindBits) == kEditorKindTextFile ? 64 : 23;
}

// The index must be valid, as it is not checked here. A named text shows its file name alone; an
// untitled one shows the resource text, its number and its ending, such as "2:prg" after that
// text.
std::u16string CEditor::TabTitle(int index) const {
  const CScrivoInstanceInfo& tab = tabs_[static_cast<size_t>(index)];
  const std::u16string file = tab.view->ShownFileName();
  if (!file.empty()) return FileNamePart(file);
  const std::u16string number = Utf8ToUtf16(std::to_string(tab.untitledNumber));
  return std::u16string(ResourceString(kUntitledTabName)) + number + u":" +
         (FileKindForView(tab.view) == 64 ? u"txt" : u"prg");
}

void CEditor::UpdateTabTitles() {
  // Untitled texts take the smallest number no other tab holds.
  std::set<int> taken;
  // The first pass collects the numbers in use and clears those of texts that now have a name,
  // which frees them. It must finish before any number is given out, or a later tab's number could
  // be given twice.
  for (CScrivoInstanceInfo& tab : tabs_) {
    if (!tab.view->ShownFileName().empty()) tab.untitledNumber = 0;
    else if (tab.untitledNumber > 0) taken.insert(tab.untitledNumber);
  }
  // With tabs numbered 1, none and 3, the middle one gets 2. A number once given stays until the
  // text has a name, so other tabs closing does not renumber it.
  for (CScrivoInstanceInfo& tab : tabs_) {
    if (!tab.view->ShownFileName().empty() || tab.untitledNumber > 0) continue;
    int n = 1;
    while (taken.count(n) != 0) ++n;
    tab.untitledNumber = n;
    taken.insert(n);
  }
  // The numbers above are given even without a strip; only the labels need one.
  if (!tabStrip_) return;
  for (int i = 0; i < TabCount(); ++i)
    if (tabStrip_->ItemText(i) != TabTitle(i)) tabStrip_->SetItemText(i, TabTitle(i));
}

// The tab labels are brought up to date even when no tab is active; the caption then keeps its
// text.
void CEditor::UpdateCaption() {
  if (hwnd == nullptr) return;
  UpdateTabTitles();
  if (activeTab_ < 0) return;
  const std::u16string text = tabs_[static_cast<size_t>(activeTab_)].view->Title();
  if (GetWindowText() == text) return;
  SetWindowText(text);
  // The caption is drawn again with its new text.
  vorn::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CEditor::OnUpdateFrameTitle(bool) { UpdateCaption(); }

bool CEditor::OnCmdMsg(UINT id, int code, HandlerCall& call) { return CSystemFrameWnd::OnCmdMsg(id, code, call); }

LRESULT CEditor::OnCloseFrame(WPARAM, LPARAM) {
  // The active text first, then the first one, as long as each may close;
  // the last one takes the frame along.
  for (bool first = true;; first = false) {
    // Read before CloseTab, because closing the last tab destroys the frame and the loop must then
    // leave without looking at its members again.
    const bool last = TabCount() <= 1;
    const int index = first && activeTab_ >= 0 ? activeTab_ : 0;
    if (TabCount() == 0) {
      DestroyWindow();
      return 0;
    }
    // With three tabs and tab 1 active the calls are CloseTab(1), CloseTab(0), CloseTab(0). A
    // refusal ends the loop; the tabs closed before it stay closed and the frame stays open.
    if (!CloseTab(index) || last) return 0;
  }
}

// Asks without closing anything. The first document to refuse returns 0, which tells Windows not
// to end the session; documents of other classes are passed over.
LRESULT CEditor::OnQueryEndSession(WPARAM, LPARAM) {
  for (const CScrivoInstanceInfo& tab : tabs_)
    if (auto* document = dynamic_cast<CScrivoEditorDoc*>(tab.view->GetDocument());
        document != nullptr && !document->QueryEndSession())
      return 0;
  return 1;
}

LRESULT CEditor::OnMdiActivate(WPARAM wParam, LPARAM lParam) {
  // For an MDI child lParam is the window being activated, so this runs when the frame comes up
  // and not when it is left. The view is made active before the base handler runs.
  if (reinterpret_cast<HWND>(lParam) == hwnd)
    if (CScrivoEditorView* view = GetView(activeTab_)) SetActiveView(view, false);
  return CMDIChildWnd::OnMDIActivate(wParam, lParam);
}

void CEditor::OnTabChanged(NMHDR*, LRESULT*) {
  // The strip has already changed its selection when this notification comes, so its current item
  // is the new tab. With no selection ActivateTab finds no view and returns.
  if (tabStrip_) ActivateTab(tabStrip_->GetCurSel());
}

// A node the user picks moves the editor to its lines; a double click
// also hands the keys to the editor. The selection the tree follows the
// cursor with moves nothing.
void CEditor::OnTreeSelectionChanged(NMHDR* header, LRESULT*) {
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  CScrivoEditorView* view = GetView(activeTab_);
  // TVC_UNKNOWN is what the tree reports for a selection made by program, not by mouse or key.
  // Without this test, following the cursor would in turn move the cursor to the start of its
  // node.
  if (change->action == TVC_UNKNOWN || !outline_ || view == nullptr) return;
  outline_->Navigate(change->itemNew.hItem, false, view->hwnd);
}

void CEditor::OnTreeDoubleClick(NMHDR*, LRESULT*) {
  CScrivoEditorView* view = GetView(activeTab_);
  if (!outline_ || view == nullptr) return;
  // The double-click notification carries no item, so the tree is asked for its selected one.
  auto item = reinterpret_cast<HTREEITEM>(vorn::SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
  outline_->Navigate(item, true, view->hwnd);
}

void CEditor::OnTreeExpanded(NMHDR* header, LRESULT*) {
  const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
  // The action is TVE_COLLAPSE (1) or TVE_EXPAND (2), possibly with more bits, hence the bit test.
  if (outline_) outline_->StoreExpandedState(change->itemNew.hItem, (change->action & TVE_EXPAND) != 0);
}

// The outline is built again from the text when the user turns to it.
void CEditor::OnTreeFocused(NMHDR*, LRESULT*) { FillTree(); }

void CEditor::OnCloseEditor() {
  if (activeTab_ >= 0) CloseTab(activeTab_);
}

void CEditor::OnUpdateToggleOutline(CommandUpdate* update) { update->Enable(tree_ != nullptr); }

// The stored width is also the open or closed state: above 0 the pane is open and this call sets
// 0, otherwise a width is worked out.
void CEditor::ToggleOutlinePane() {
  if (tree_ == nullptr) return;
  RECT client{};
  vorn::GetClientRect(hwnd, &client);
  const int current = GetScrivoEditorSliderPosition();
  int width = 0;
  if (current > 0) {
    rememberedTreeWidth_ = current;
  } else {
    SIZE sample{};
    if (HDC dc = vorn::GetDC(tree_)) {
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(vorn::SendMessageW(tree_, WM_GETFONT, 0, 0)));
      // The array counts its terminating null, so 17 - 1 = 16 characters are measured, in the
      // tree's own font.
      GetTextExtentPoint32W(dc, kTreeSample, static_cast<int>(std::size(kTreeSample)) - 1, &sample);
      if (old != nullptr) SelectObject(dc, old);
      vorn::ReleaseDC(tree_, dc);
    }
    // Takes the widest of the remembered width, the sample and a sixth of the client. With nothing
    // remembered, a sample of 180 and a client of 1200 this is 200.
    width = std::max(rememberedTreeWidth_, std::max(static_cast<int>(sample.cx), static_cast<int>(client.right) / 6));
    // Leaves the editor at least an eighth of the frame: in a client 160 wide a sample of 180 is
    // cut to 140.
    width = std::min(width, static_cast<int>(client.right) * 7 / 8);
  }
  SetScrivoEditorSliderPosition(width);
  RecalcLayout();
  Invalidate(true);
  if (width > 0) {
    // Must follow the store above, since FillTree returns at once while the width is 0.
    FillTree();
    vorn::SetFocus(tree_);
  } else if (CScrivoEditorView* view = GetView(activeTab_)) {
    vorn::SetFocus(view->hwnd);
  }
}

// Walks the MDI client's children in their z-order, which gives the order of the result. Children
// that are not editor frames are skipped, and without a main frame the list is empty.
std::vector<CEditor*> EditorFrames() {
  std::vector<CEditor*> frames;
  CWinApp* app = CurrentWinApp();
  auto* main = app != nullptr ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
  if (main == nullptr || main->mdiClient == nullptr) return frames;
  for (HWND child = GetWindow(main->mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (auto* frame = dynamic_cast<CEditor*>(CWnd::FromHandlePermanent(child)); frame != nullptr && !frame->Closing())
      frames.push_back(frame);
  return frames;
}

// ---- printing

bool CEditor::PrintWindow(CTZWPrintInfo& info, bool dialogFlag) {
  // Chosen once per job and kept until EndPrinting, so that each step prints the same editor. When
  // the active view is no source editor it is null, and the base class does the printing.
  printed_ = dynamic_cast<CScrivoEditorView*>(GetActiveView());
  if (printed_ == nullptr) return CSystemFrameWnd::PrintWindow(info, dialogFlag);
  return printSteps_.PrintWindow(*printed_, this, info, dialogFlag);
}

void CEditor::BeginPrinting(HDC dc, CTZWPrintInfo&) {
  if (printed_ != nullptr) printSteps_.BeginPrinting(*printed_, dc);
}

void CEditor::PrepareDC(HDC dc, CTZWPrintInfo& info) {
  if (printed_ == nullptr) return CSystemFrameWnd::PrepareDC(dc, info);
  printSteps_.PrepareDC(info);
}

void CEditor::PrintPage(HDC dc, CTZWPrintInfo& info) {
  if (printed_ == nullptr) return CSystemFrameWnd::PrintPage(dc, info);
  printSteps_.PrintPage(dc, info);
}

void CEditor::EndPrinting(HDC, CTZWPrintInfo&) {
  printSteps_.EndPrinting();
  // Cleared so that the next job does not take this job's editor for its own.
  printed_ = nullptr;
}

}  // namespace vorn::editor
