/*
 * Runs a source window as a stack of module views that fill the same client area, with one visible
 * at a time. The framework's first view becomes page 0, and later pages are created on the same
 * document, whose view pointer follows the selection. Adding and closing pages both end in
 * SelectPage, which brings visibility, active view, document, layout and title into step. Moves
 * are written to the settings, and closing or activation is passed on to the main frame.
 */
#include "debugger/module_frame.h"

#include <algorithm>

#include "debugger/debugger_app.h"
#include "debugger/debugger_settings.h"
#include "debugger/main_frame.h"
#include "debugger/module_doc.h"
#include "debugger/views/module_view.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

namespace {
constexpr UINT kStringModuleTitle = 2002;
}  // namespace

VORN_IMPLEMENT_DYNCREATE(CDebuggerModuleFrame, CMDIChildWnd)

const MessageMapEntry CDebuggerModuleFrame::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CDebuggerModuleFrame::OnCloseMessage),
    VORN_MESSAGE(WM_MOVE, CDebuggerModuleFrame::OnFrameMoved),
};
const MessageMap CDebuggerModuleFrame::messageMap{"CDebuggerModuleFrame", &CMDIChildWnd::messageMap,
                                                  CDebuggerModuleFrame::messageEntries};

bool CDebuggerModuleFrame::OnCreateClient(CREATESTRUCTW* create, CCreateContext* context) {
  if (!CMDIChildWnd::OnCreateClient(create, context)) return false;
  // The active view may not be set yet, so the first pane is looked up by its child id instead. If
  // neither is a module view, pages_ stays empty and creation fails.
  if (auto* view = dynamic_cast<CDebuggerModuleView*>(GetActiveView() ? GetActiveView()
                                                                       : CWnd::FromHandlePermanent(::vorn::GetDlgItem(GetSafeHwnd(), AFX_IDW_PANE_FIRST)))) {
    pages_.push_back(view);
    selected_ = 0;
    if (auto* document = dynamic_cast<CDebuggerModuleDoc*>(view->GetDocument())) document->view = view;
  }
  return !pages_.empty();
}

CDebuggerModuleDoc* CDebuggerModuleFrame::Document() const {
  // Any page would do, since AddPage gives each new one this same document; the front one is used
  // because ClosePage never removes the last page.
  return pages_.empty() ? nullptr : dynamic_cast<CDebuggerModuleDoc*>(pages_.front()->GetDocument());
}

CDebuggerModuleView* CDebuggerModuleFrame::SelectedPage() const {
  return selected_ >= 0 && static_cast<size_t>(selected_) < pages_.size() ? pages_[static_cast<size_t>(selected_)]
                                                                          : nullptr;
}

CDebuggerModuleView* CDebuggerModuleFrame::AddPage() {
  CDebuggerModuleDoc* document = Document();
  if (!document) return nullptr;
  CCreateContext context;
  context.newViewClass = VORN_RUNTIME_CLASS(CDebuggerModuleView);
  context.currentDoc = document;
  // The id advances with each attempt, so pages do not share a child id.
  auto* view = dynamic_cast<CDebuggerModuleView*>(CreateView(&context, nextPageId_++));
  if (!view) return nullptr;
  pages_.push_back(view);
  SelectPage(static_cast<int>(pages_.size()) - 1);
  return view;
}

void CDebuggerModuleFrame::SelectPage(int index) {
  if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return;
  selected_ = index;
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->ShowWindow(static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
  SetActiveView(pages_[static_cast<size_t>(index)], false);
  // LoadModule on the shared document fills this view, so the page must be selected before a file
  // is loaded into it.
  if (CDebuggerModuleDoc* document = Document()) document->view = pages_[static_cast<size_t>(index)];
  RecalcLayout();
  OnUpdateFrameTitle(true);
}

void CDebuggerModuleFrame::ClosePage(int index) {
  // The last page cannot be closed here; that takes closing the whole frame.
  if (index < 0 || static_cast<size_t>(index) >= pages_.size() || pages_.size() < 2) return;
  CDebuggerModuleView* page = pages_[static_cast<size_t>(index)];
  // Taken out of the list before its window is destroyed, so layout and selection no longer reach
  // it. The active view is dropped for the same reason.
  pages_.erase(pages_.begin() + index);
  if (GetActiveView() == page) SetActiveView(nullptr, false);
  page->DestroyWindow();
  // The left neighbour takes over: closing page 2 shows page 1, and closing page 0 shows the
  // former page 1, now at index 0.
  SelectPage(std::max(0, index - 1));
}

void CDebuggerModuleFrame::RecalcLayout() {
  RECT client{};
  ::vorn::GetClientRect(GetSafeHwnd(), &client);
  // Hidden pages are sized too, so they already fit when selected.
  for (CDebuggerModuleView* page : pages_)
    ::vorn::MoveWindow(page->GetSafeHwnd(), client.left, client.top, client.right - client.left,
                       client.bottom - client.top, true);
}

void CDebuggerModuleFrame::OnUpdateFrameTitle(bool) {
  CDebuggerApp* app = TheDebuggerApp();
  const CDebuggerModuleView* page = SelectedPage();
  std::u16string title = app ? app->LoadResString(kStringModuleTitle) : std::u16string();
  if (page && !page->FileName().empty()) {
    const std::u16string& file = page->FileName();
    // The colon also cuts drive-relative names: "C:main.txt" gives "main.txt". A name with no
    // separator is used whole.
    const size_t cut = file.find_last_of(u"\\/:");
    title += u" - " + (cut == std::u16string::npos ? file : file.substr(cut + 1));
  }
  ::vorn::SetWindowTextW(GetSafeHwnd(), title.c_str());
}

// Converts the screen rectangle to the parent's client coordinates, in which a child window is
// placed; the RECT is mapped as two points.
RECT CDebuggerModuleFrame::NormalRect() const {
  RECT r{};
  ::vorn::GetWindowRect(GetSafeHwnd(), &r);
  ::vorn::MapWindowPoints(nullptr, ::vorn::GetParent(GetSafeHwnd()), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LRESULT CDebuggerModuleFrame::OnFrameMoved(WPARAM, LPARAM) {
  // Hidden and minimized frames are not recorded. A maximized one stores only its flag, so the
  // last normal rectangle survives for restoring.
  if (::vorn::IsWindowVisible(GetSafeHwnd()) && !::vorn::IsIconic(GetSafeHwnd())) {
    SetSourceWindowMaximized(::vorn::IsZoomed(GetSafeHwnd()) ? 1 : 0);
    if (!::vorn::IsZoomed(GetSafeHwnd())) {
      const RECT r = NormalRect();
      SetSourceWindowPosition(r.left, r.top, r.right, r.bottom);
    }
  }
  return DefWindowProc(WM_MOVE, 0, 0);
}

LRESULT CDebuggerModuleFrame::OnCloseMessage(WPARAM, LPARAM) {
  ShowWindow(SW_HIDE);
  CDebuggerApp* app = TheDebuggerApp();
  if (app && app->session) {
    // Emptied before the title refresh, so the main frame no longer finds this module as the shown
    // one.
    app->session->state.shownModule.clear();
    if (CMainFrame* main = app->MainFrame()) main->OnUpdateFrameTitle(true);
  }
  // The document goes with its last view (its close lets a waiting engine run on).
  if (CDebuggerModuleDoc* document = Document()) {
    document->OnCloseDocument();
    if (app && app->MainFrame()) app->MainFrame()->SourceFrameActivated(false, nullptr, this);
    return 0;
  }
  DestroyWindow();
  if (app && app->MainFrame()) app->MainFrame()->SourceFrameActivated(false, nullptr, this);
  return 0;
}

void CDebuggerModuleFrame::UpdateFrameMenu(bool activate, CWnd* activated, HMENU menuAlt) {
  CMDIChildWnd::UpdateFrameMenu(activate, activated, menuAlt);
  CDebuggerApp* app = TheDebuggerApp();
  // The null last argument means that no frame is leaving; the close path passes this frame
  // instead.
  if (CMainFrame* main = app ? app->MainFrame() : nullptr) main->SourceFrameActivated(activate, activated, nullptr);
}

}  // namespace vorn::debugger
