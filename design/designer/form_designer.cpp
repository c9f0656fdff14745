/*
 * Lays a transparent child window over a form's view and turns the mouse and keys into selecting,
 * moving, sizing and placing controls. A press chooses a drag mode, mouse moves advance it and the
 * release ends it. During a move or sizing drag just outlines change, and the controls get their
 * new geometry at the end, after an undo record. The selection is kept as flags on the controls,
 * with a cached count that is marked stale and recounted on demand. The forms come in through
 * FormDesignerServices, which finds a form's surface in one shared list.
 */
#include "design/designer/form_designer.h"

#include <algorithm>
#include <cstdlib>

#include "app/tool_bars.h"
#include "design/designer/design_files.h"
#include "design/designer/form_ruler.h"
#include "forms/services/inspector.h"
#include "design/designer/place_item.h"
#include "design/designer/stream_object.h"
#include "design/designer/undo_edit.h"
#include "engine/builtins/settings_store.h"
#include "engine/objects/enum_union.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/core/control_input.h"
#include "forms/core/design_grid.h"
#include "forms/core/designer_hook.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "controls/simple/line.h"
#include "host/framework/view.h"
#include "host/os/clock.h"
#include "host/os/drag_drop.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr DWORD kOverlayExStyle = WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY;  // 0x2C
constexpr DWORD kNibExStyle = WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY;                          // 0x0C
constexpr DWORD kNibStyle = 0x54000000;  // child, visible, clip siblings
constexpr int kNibSize = 5;
// A press is a click until the mouse leaves this square or is held long.
constexpr int kClickSlop = 2;
constexpr DWORD kMoveIgnoredMs = 200, kHoldStartsMoveMs = 600;
// Asked of the single selected control after each gesture; this answer
// says it showed the change itself, so the inspector is left alone.
constexpr UINT kMessageAfterGesture = 4035;
constexpr LRESULT kAnswerNoRefresh = 56;
constexpr int kLastPage = 255;
constexpr UINT kEditUndoCommand = 57643;
constexpr UINT kMessageCancelMode = 0x001F;  // WM_CANCELMODE

// Surfaces enter this list in CreateSurface and leave it in their destructor. The entries are
// plain pointers and the list owns none of them.
std::vector<CFormDesigner*>& Surfaces() {
  static std::vector<CFormDesigner*> all;
  return all;
}

bool IsNonFocusKind(const CPellanPanelObject* c) { return c->Kind() == kKindLine || c->Kind() == kKindShape; }

// Swaps crossed edges so that left <= right and top <= bottom: {50, 10, 20, 40} becomes {20, 10,
// 50, 40}. Needed where a drag has gone up or left of its starting point.
RECT Normalised(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// Empty rectangles are passed over, so a union that starts as {0, 0, 0, 0} takes the first real
// rectangle as it is and is not stretched to the origin.
void Unite(RECT& into, const RECT& r) {
  if (IsRectEmpty(&into))
    into = r;
  else if (!IsRectEmpty(&r))
    UnionRect(&into, &into, &r);
}

// The signed macros matter: while the mouse is captured a point can lie left of or above the
// surface, and LOWORD would read -5 as 65531.
POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

HWND ViewHandle(CDefFormWind* form) {
  CTazraFormView* view = form ? form->View() : nullptr;
  return view ? view->hwnd : nullptr;
}

// The mouse capture and the cursor clip of a gesture, given back however
// the gesture ends.
// A flag set for one scope.
void ReleaseMouse(HWND overlay) {
  // The capture is released just when this surface holds it, so another window's capture is left
  // alone. The cursor clip is lifted in either case.
  if (GetCapture() == overlay) ReleaseCapture();
  ClipCursor(nullptr);
}

}  // namespace

// Two different interface pointers count as the same list if they share one container window. Two
// containers that both lack a window do not match, as the null test comes first.
bool SameControlList(IControlContainer* a, IControlContainer* b) {
  return a == b || (a && b && a->ContainerWindow() && a->ContainerWindow() == b->ContainerWindow());
}

// ---- the nibs ----

const MessageMapEntry CFormDesignNib::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CFormDesignNib::OnNibPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CFormDesignNib::OnNibEraseBackground),
};
const MessageMap CFormDesignNib::messageMap{"CFormDesignNib", &CWnd::messageMap, CFormDesignNib::messageEntries};

bool CFormDesignNib::CreateNib(CWnd* view, int nibIndex) {
  index = nibIndex;
  // The style makes a nib visible at once, so it is created at -20, -20 with a size of 5, wholly
  // outside the view's client area, until CreateSurface hides it.
  if (!CreateEx(kNibExStyle, reinterpret_cast<LPCWSTR>(u"BNib"), reinterpret_cast<LPCWSTR>(u""), kNibStyle,
                RECT{-20, -20, -20 + kNibSize, -20 + kNibSize}, view, 0))
    return false;
  ::vorn::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

// Draws nothing itself. BeginPaint sends WM_ERASEBKGND when the background is due, and that
// handler does the colouring; the pair is still needed, or the area would stay invalid and
// WM_PAINT would keep coming.
LRESULT CFormDesignNib::OnNibPaint(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  BeginPaint(hwnd, &paint);
  EndPaint(hwnd, &paint);
  return 0;
}

// Solid in the button text colour; an active control's nibs have a white
// centre, a locked control's a light grey one.
LRESULT CFormDesignNib::OnNibEraseBackground(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  RECT all{};
  ::vorn::GetClientRect(hwnd, &all);
  HBRUSH solid = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  FillRect(dc, &all, solid);
  DeleteObject(solid);
  if (active || locked) {
    RECT centre = all;
    // A nib of 5 by 5 gets a centre of 3 by 3 inside a one pixel rim. When a control is both
    // active and locked, the active colour wins.
    InflateRect(&centre, -1, -1);
    HBRUSH inner = CreateSolidBrush(active ? RGB(255, 255, 255) : RGB(0xC0, 0xC0, 0xC0));
    FillRect(dc, &centre, inner);
    DeleteObject(inner);
  }
  return 1;
}

// ---- the surface ----

const MessageMapEntry CFormDesigner::messageEntries[] = {
    VORN_MESSAGE(WM_LBUTTONDOWN, CFormDesigner::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONUP, CFormDesigner::OnLButtonUp),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CFormDesigner::OnLButtonDblClk),
    VORN_MESSAGE(WM_RBUTTONDOWN, CFormDesigner::OnRButtonDown),
    VORN_MESSAGE(WM_RBUTTONUP, CFormDesigner::OnRButtonUp),
    VORN_MESSAGE(WM_MOUSEMOVE, CFormDesigner::OnMouseMove),
    VORN_MESSAGE(WM_PAINT, CFormDesigner::OnPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CFormDesigner::OnEraseBackground),
    VORN_MESSAGE(WM_SETCURSOR, CFormDesigner::OnSetCursor),
    VORN_MESSAGE(kMessageCancelMode, CFormDesigner::OnCancelMode),
    VORN_MESSAGE(WM_CAPTURECHANGED, CFormDesigner::OnCancelMode),
    VORN_MESSAGE(WM_DROPFILES, CFormDesigner::OnDropFiles),
    VORN_MESSAGE(kMessageHandBackSource, CFormDesigner::OnHandBackSource),
};
const MessageMap CFormDesigner::messageMap{"CFormDesigner", &CWnd::messageMap, CFormDesigner::messageEntries};

LRESULT CFormDesigner::OnHandBackSource(WPARAM, LPARAM) {
  // The activation this was posted at may have been followed by another.
  if (form_ && form_->hwnd && !form_->RunMode()) HandBackEditedSource(form_);
  return 0;
}

CFormDesigner* CFormDesigner::Of(const CDefWind* form) {
  for (CFormDesigner* d : Surfaces())
    if (d->form_ == form) return d;
  return nullptr;
}

void CFormDesigner::RefitAllDesigners() {
  // Runs over a copy, so the loop stays valid if handling WM_SIZE adds or removes a surface.
  for (CFormDesigner* d : std::vector<CFormDesigner*>(Surfaces())) {
    if (d->form_->RunMode()) continue;
    if (HWND view = ViewHandle(d->form_)) {
      RECT client{};
      ::vorn::GetClientRect(view, &client);
      // The size sent is the one the view already has. The message is there to make the view lay
      // itself out again, which an unchanged size would not trigger.
      SendMessageW(view, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
    }
    d->FitToFrame();
  }
}

void CFormDesigner::RepaintAllDesigners() {
  for (CFormDesigner* d : Surfaces()) {
    if (d->form_->RunMode()) continue;
    if (HWND view = ViewHandle(d->form_)) {
      ::vorn::InvalidateRect(view, nullptr, 1);
      ::vorn::UpdateWindow(view);
    }
  }
}

// Asking twice for one form gives the same surface. Null comes back when the form has no view
// window or the surface could not be built.
CFormDesigner* CFormDesigner::AttachTo(CDefFormWind* form) {
  if (CFormDesigner* existing = Of(form)) return existing;
  if (!ViewHandle(form)) return nullptr;
  auto* designer = new CFormDesigner(form);
  // A surface that failed halfway is freed by one of two routes: through its window if that
  // exists, by delete if not. Doing both would free it twice.
  if (!designer->CreateSurface()) {
    if (designer->hwnd) designer->DestroyWindow();  // deletes it
    else delete designer;
    return nullptr;
  }
  return designer;
}

bool CFormDesigner::CreateSurface() {
  CTazraFormView* view = form_->View();
  RECT client{};
  ::vorn::GetClientRect(view->hwnd, &client);
  // Created without WS_VISIBLE, so nothing shows until the nibs and ruler are ready and the
  // surface has been fitted to the view.
  if (!CreateEx(kOverlayExStyle, reinterpret_cast<LPCWSTR>(u"BFormDesigner"), reinterpret_cast<LPCWSTR>(u""),
                WS_CHILD, client, view, 0))
    return false;
  Surfaces().push_back(this);
  for (int i = 0; i < 8; ++i)
    if (!nibs_[static_cast<size_t>(i)].CreateNib(view, i)) return false;
  // Set once all eight nibs exist. The methods that show, hide or test nibs return early without
  // it, so a partly built set is not touched.
  nibsCreated_ = true;
  HideNibs();
  ruler_ = std::make_unique<CFormRuler>();
  // The ruler is optional: if it cannot be created the pointer is emptied, and the code that uses
  // it tests for that.
  if (!ruler_->Create(form_->hwnd)) ruler_.reset();
  FitToFrame();
  ::vorn::ShowWindow(hwnd, SW_SHOWNA);
  KeepOnTop();
  CDesignerHook::RedirectAdd(view->hwnd, hwnd);
  // Files from the file manager and tools from the palettes land here.
  DragAcceptFiles(hwnd, 1);
  RegisterDropTarget();
  return true;
}

CFormDesigner::CFormDesigner(CDefFormWind* form) : form_(form), undo_(std::make_unique<CUndoEdit>(form)) {}

bool CFormDesigner::CanUndo() const { return !undo_->Empty(); }

// Takes in the whole design walk, not just the selection, leaving out controls without a language
// object. EndMove, EndSizing and the Home key call this before they change any control, so that
// the old geometry is what gets recorded.
void CFormDesigner::RecordUndoGeometry(int kind) {
  std::vector<ISupports*> objects;
  for (CPellanPanelObject* c : DesignWalk())
    if (ISupports* object = c->LanguageObject()) objects.push_back(object);
  undo_->RecordGeometry(static_cast<CUndoEdit::Kind>(kind), objects);
}

void CFormDesigner::Undo() {
  ClearMarks();
  CPellanPanelObject* before = GetFirstSelected();
  {
    // While this scope lives, ControlChanged skips its refresh. The selection is refreshed once
    // below, not after each restored control.
    ApplyingScope applying(*this);
    undo_->Undo();
  }
  // Undoing may change which controls are selected, so the cached count is marked stale before it
  // is asked for again.
  selectionState_ = 3;
  CPellanPanelObject* now = GetFirstSelected();
  // If the undo brought a different control to the front of the selection and that one sits on
  // another page, the selection is dropped, as its marks would belong to something not in view.
  if (now != before && now && !now->IsOnCurrentPage()) ClearSelection();
  for (CPellanPanelObject* c : DesignWalk())
    if (c->DesignFlag(CPellanPanelObject::kDesignMarked)) c->GetNameId();
  RefreshSelection();
  if (HWND view = ViewHandle(form_)) RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  RefreshInspector();
  form_->MarkModified();
}

CFormDesigner::~CFormDesigner() {
  auto& all = Surfaces();
  // Leaving the list comes first, so that Of no longer finds this surface if a call arrives while
  // the nibs and the ruler are being taken down.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  ClipCursor(nullptr);
  ForgetDropTarget();
  for (const std::u16string& file : temporaryFiles_) DeleteFileW(file.c_str());
  ruler_.reset();
  if (union_) union_->Release();
  for (CFormDesignNib& nib : nibs_)
    if (nib.hwnd) nib.DestroyWindow();
  // The view takes its own mouse again (it is going, or leaves design).
  if (HWND view = ViewHandle(form_); view && IsWindow(view)) CDesignerHook::RedirectAdd(view, view);
}

// Lists the controls by following NextControl from the form's first one. The order matters to
// callers: HitTest lets later entries win, and GetFirstSelected takes the earliest. The guard
// stops the walk after 100000 steps should the links ever form a circle.
std::vector<CPellanPanelObject*> CFormDesigner::DesignWalk() {
  std::vector<CPellanPanelObject*> all;
  CPellanPanelObject* c = form_->ControlAt(0);
  for (int guard = 0; c && guard < 100000; ++guard) {
    all.push_back(c);
    IControlContainer* container = c->Container();
    c = container ? container->NextControl(c) : nullptr;
  }
  return all;
}

void CFormDesigner::FitToFrame() {
  // Stays 0 by 0 when there is no view, which shrinks the surface to nothing.
  RECT client{};
  if (HWND view = ViewHandle(form_)) ::vorn::GetClientRect(view, &client);
  ::vorn::SetWindowPos(hwnd, nullptr, 0, 0, client.right, client.bottom,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  if (!ruler_) return;
  ruler_->SetVisible(GetFormDesignerShowRuler() != 0);
  ruler_->SetMetric(form_->Metric());
  ruler_->Layout();
  if (CTazraFormView* view = form_->View()) ruler_->SetScrollOffsets(view->ScrollOffsetX(), view->ScrollOffsetY());
  ruler_->Refresh();
}

// The surface is raised first and the nibs after it, which leaves them above it. In the other
// order the surface would cover them.
void CFormDesigner::KeepOnTop() {
  ::vorn::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!nibsCreated_) return;
  for (CFormDesignNib& nib : nibs_)
    ::vorn::SetWindowPos(nib.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- the selection ----

// The count is taken once after a change and kept while the selection
// stays as it is: every selected control asks it when it places its marks.
bool CFormDesigner::HasSingleSelection() {
  // State 0 means nothing selected, 1 one control, 2 several and 3 not counted yet. With five
  // selected controls selectedCount_ becomes 5 and the state min(5, 2) = 2. Code that changes
  // selection flags directly has to set 3, or the old answer stays.
  if (selectionState_ == 3) {
    int count = 0;
    for (CPellanPanelObject* c : DesignWalk()) count += c->IsSelected() ? 1 : 0;
    selectedCount_ = count;
    selectionState_ = std::min(count, 2);
  }
  return selectionState_ == 1;
}

int CFormDesigner::GetSelectedCount() {
  // Called for its side effect, the recount of a stale state. State 0 needs its own answer below
  // because ClearSelection does not reset selectedCount_.
  HasSingleSelection();
  return selectionState_ == 0 ? 0 : selectedCount_;
}

CPellanPanelObject* CFormDesigner::GetFirstSelected() {
  if (selectionState_ == 0) return nullptr;
  for (CPellanPanelObject* c : DesignWalk())
    if (c->IsSelected()) return c;
  return nullptr;
}

// Appends to out without clearing it, so callers pass an empty vector. The order is that of the
// design walk.
void CFormDesigner::GetSelectedControls(std::vector<CPellanPanelObject*>& out) {
  for (CPellanPanelObject* c : DesignWalk())
    if (c->IsSelected()) out.push_back(c);
}

RECT CFormDesigner::GetSelectionRect() {
  RECT all{};
  for (CPellanPanelObject* c : DesignWalk())
    if (c->IsSelected()) c->GetMarkArea(&all);
  return all;
}

RECT CFormDesigner::GetSelectionDesignRect() {
  RECT all{};
  for (CPellanPanelObject* c : DesignWalk())
    if (c->IsSelected()) Unite(all, c->GetDesignRect());
  return all;
}

void CFormDesigner::ClearSelection() {
  // Trusts the cached state: flags set behind its back while it is 0 would survive this call.
  // EndBand sets such flags directly and marks the state stale right after.
  if (selectionState_ == 0) return;
  for (CPellanPanelObject* c : DesignWalk()) {
    // An in-place activation has to end before the flag goes, since EndControlActivation reads the
    // selection to decide whether to place the marks again.
    if (c->DesignFlag(CPellanPanelObject::kDesignActive)) EndControlActivation(c);
    c->SetDesignFlag(CPellanPanelObject::kDesignSelected, false);
  }
  HideNibs();
  sizedControl_ = nullptr;
  selectionState_ = 0;
}

// Selecting a control that is selected already changes no flag; it is done to have the control
// place its marks anew.
void CFormDesigner::ReselectAll() {
  for (CPellanPanelObject* c : DesignWalk())
    if (c->IsSelected()) c->SetSelected(true);
}

void CFormDesigner::RefreshSelection() {
  if (selectionState_ == 0) return;
  // The area is measured before and after the marks are placed again, so that with several
  // controls both the old and the new marks get repainted. A single control has its nib windows,
  // which move by themselves.
  const RECT before = GetSelectionRect();
  ReselectAll();
  const RECT after = GetSelectionRect();
  if (!HasSingleSelection()) {
    ::vorn::InvalidateRect(hwnd, &before, 1);
    ::vorn::InvalidateRect(hwnd, &after, 1);
  }
  ShowExtent();
}

void CFormDesigner::ShowExtent() {
  if (ruler_) ruler_->SetExtent(GetSelectionRect());
}

// Takes a snapshot of the selection before a press changes it. RepaintDeselected later compares it
// with the new selection and repaints just the controls that dropped out.
void CFormDesigner::MarkSelected() {
  for (CPellanPanelObject* c : DesignWalk()) c->SetDesignFlag(CPellanPanelObject::kDesignMarked, c->IsSelected());
}

void CFormDesigner::ClearMarks() {
  for (CPellanPanelObject* c : DesignWalk()) c->SetDesignFlag(CPellanPanelObject::kDesignMarked, false);
}

void CFormDesigner::RepaintDesignRect(CPellanPanelObject* control) {
  HWND view = ViewHandle(form_);
  if (!view) return;
  RECT r = control->GetDesignRect();
  // Widened by the size of a nib on each side, so that marks just outside the control are wiped
  // too.
  InflateRect(&r, kNibSize, kNibSize);
  RedrawWindow(view, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (IsNonFocusKind(control))
    if (CWnd* parent = control->Container() ? control->Container()->ContainerWindow() : nullptr)
      ::vorn::InvalidateRect(parent->hwnd, nullptr, 1);
}

void CFormDesigner::RepaintDeselected() {
  for (CPellanPanelObject* c : DesignWalk())
    if (c->DesignFlag(CPellanPanelObject::kDesignMarked) && !c->IsSelected()) RepaintDesignRect(c);
}

void CFormDesigner::HideNibs() {
  if (!nibsCreated_) return;
  for (CFormDesignNib& nib : nibs_) ::vorn::ShowWindow(nib.hwnd, SW_HIDE);
}

// The caller must pass eight rectangles in nib order. The moves are batched, so the nibs jump
// together and do not trail one after another.
void CFormDesigner::PlaceSizingNibs(const RECT* marks, bool locked, bool active) {
  if (!nibsCreated_) return;
  HDWP batch = BeginDeferWindowPos(8);
  for (size_t i = 0; i < nibs_.size(); ++i) {
    nibs_[i].locked = locked ? 1 : 0;
    nibs_[i].active = active ? 1 : 0;
    const RECT& m = marks[i];
    batch = DeferWindowPos(batch, nibs_[i].hwnd, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top,
                           SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EndDeferWindowPos(batch);
  // Repainted even if they did not move: locked and active change the colour of a nib, not its
  // place.
  for (CFormDesignNib& nib : nibs_) {
    ::vorn::InvalidateRect(nib.hwnd, nullptr, 1);
    ::vorn::SetWindowPos(nib.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Drops the pointers this surface keeps to the control, so it has to run before the control is
// destroyed. A sizing drag of that control ends here without applying anything, and the selection
// is counted anew at the next question.
void CFormDesigner::ForgetControl(CPellanPanelObject* control) {
  if (sizedControl_ == control) {
    sizedControl_ = nullptr;
    if (dragMode_ == kSizing) {
      ReleaseGesture();
      EndDrag();
    }
  }
  if (bandContainer_ == control) bandContainer_ = nullptr;
  if (orderCurrent_ == control) orderCurrent_ = nullptr;
  selectionState_ = 3;
}

// With nothing selected the form itself is inspected, with one control its own object, and with
// several a new union of their objects. Selected controls without a language object are left out
// of the union.
ISupports* CFormDesigner::GetInspectedObject() {
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  if (selected.empty()) return form_->LanguageObject();
  if (selected.size() == 1) return selected[0]->GetLanguageObject();
  ISupports* made = NewEnumUnion();
  if (auto* joined = QueryAs<IEnumUnion>(made, kIidEnumUnion))
    for (CPellanPanelObject* c : selected)
      if (ISupports* object = c->GetLanguageObject()) joined->AddObject(object);
  // The surface holds one reference to the latest union and releases it at the next call with
  // several controls or in the destructor. A caller that keeps the pointer longer needs its own
  // reference.
  if (union_) union_->Release();
  union_ = made;
  return union_;
}

// ---- hit testing ----

CPellanPanelObject* CFormDesigner::HitTest(POINT point, bool preferNonFocus) {
  const std::vector<CPellanPanelObject*> walk = DesignWalk();
  CPellanPanelObject* found = nullptr;
  for (CPellanPanelObject* c : walk) {
    if (!preferNonFocus && IsNonFocusKind(c)) continue;
    if (c->ContainsDesignPoint(point)) found = c;
  }
  if (!found) return nullptr;
  // Down through the visible child windows of controls under the point.
  for (int depth = 0; depth < 64; ++depth) {
    HWND own = found->WindowHandle();
    if (!own) break;
    POINT inWindow = point;
    // ChildWindowFromPoint expects the parent's client coordinates, while the point comes in those
    // of the surface.
    MapWindowPoints(hwnd, own, &inWindow, 1);
    HWND child = ChildWindowFromPoint(own, inWindow);
    // The descent ends when the point lies in no child, in the window itself or in a hidden child;
    // the control found so far is then the answer.
    if (!child || child == own || !::vorn::IsWindowVisible(child)) break;
    CPellanPanelObject* inner = ControlOfWindow(child);
    if (!inner || !inner->ContainsDesignPoint(point)) break;
    found = inner;
  }
  if (preferNonFocus) {
    // A line or shape that follows the found control in the same container and also holds the
    // point is preferred. If the found control is not part of the walk, the search is skipped and
    // the control stands.
    const auto at = std::find(walk.begin(), walk.end(), found);
    for (auto it = at == walk.end() ? at : at + 1; it != walk.end(); ++it)
      if ((*it)->Container() == found->Container() && IsNonFocusKind(*it) && (*it)->ContainsDesignPoint(point))
        return *it;
  }
  return found;
}

int CFormDesigner::NibAt(POINT point) {
  if (!nibsCreated_) return -1;
  // Compared in screen coordinates, because the nibs are children of the view and not of this
  // surface. Hidden nibs do not count, and -1 means none was hit.
  POINT screen = point;
  ClientToScreen(hwnd, &screen);
  for (const CFormDesignNib& nib : nibs_) {
    if (!::vorn::IsWindowVisible(nib.hwnd)) continue;
    RECT r{};
    ::vorn::GetWindowRect(nib.hwnd, &r);
    if (PtInRect(&r, screen)) return nib.index;
  }
  return -1;
}

// ---- the left button ----

// The design window takes the keys: its view gets the focus (the
// control windows never do while they are designed).
void CFormDesigner::FocusView() {
  HWND view = ViewHandle(form_);
  if (view && ::vorn::GetFocus() != view) ::vorn::SetFocus(view);
}

LRESULT CFormDesigner::OnLButtonDown(WPARAM flags, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  FocusView();
  // Order mode and a chosen palette tool take the press before any selection code runs, so neither
  // changes the selection here.
  if (orderMode_) {
    OrderClick(point, (flags & MK_SHIFT) != 0);
    return 0;
  }
  if (IPaletteTools* tools = PaletteTools(); tools && tools->CurrentTool(DesignerKind())) {
    BeginPlaceControl(point);
    return 0;
  }
  MarkSelected();
  downTime_ = GetTickCount();
  downPoint_ = point;
  // Read before the state is marked stale below, because the end of this method compares it with
  // the new selection to decide on the nibs.
  const bool single = HasSingleSelection();
  CPellanPanelObject* previous = single ? GetFirstSelected() : nullptr;
  selectionState_ = 3;
  if (previous && previous->DesignFlag(CPellanPanelObject::kDesignActive)) EndControlActivation(previous);
  mouseCaptured_ = true;
  // Nibs are tested just when one control was selected before the press, since they are shown for
  // a single selection.
  const int nib = previous ? NibAt(point) : -1;
  if (nib >= 0) {
    grabbedNib_ = nib;
    StartSizing(point);
  } else {
    CPellanPanelObject* hit = HitTest(point, true);
    const bool shift = (flags & MK_SHIFT) != 0, ctrl = (flags & MK_CONTROL) != 0;
    // A press on empty ground, or with Ctrl on a control that is a container, starts a rubber
    // band. Without Ctrl the same container is selected and can be moved like any other control.
    if (!hit || (ctrl && ContainerOf(hit))) {
      if (previous) previous->SetDesignFlag(CPellanPanelObject::kDesignArmed, false);
      // With no controls on the form there is nothing to band, so the drag mode stays idle and the
      // release is ignored.
      if (form_->ControlCount() > 0) {
        ClearSelection();
        StartBand(point, hit);
      }
    } else {
      if (previous && !shift && GetKeyState(VK_CONTROL) >= 0) {
        if (hit == previous) {
          // A press on the control that was already the single selection arms it. If the mouse
          // comes up at the same point, EndMove lets the control be activated in place; a first
          // press merely selects.
          hit->SetDesignFlag(CPellanPanelObject::kDesignArmed, true);
          if (hit->DesignFlag(CPellanPanelObject::kDesignClicks) && hit->WindowHandle()) {
            POINT inControl = point;
            MapWindowPoints(hwnd, hit->WindowHandle(), &inControl, 1);
            const LPARAM at = MAKELPARAM(inControl.x, inControl.y);
            // The control gets a whole click in its own coordinates, down and up at once, because
            // the real messages go to the surface. The focus goes back to the view afterwards in
            // case the control took it.
            SendMessageW(hit->WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(hit->WindowHandle(), WM_LBUTTONUP, 0, at);
            hit->SetDesignFlag(CPellanPanelObject::kDesignClickPassed, true);
            if (HWND view = ViewHandle(form_)) ::vorn::SetFocus(view);
          }
        } else {
          hit->SetDesignFlag(CPellanPanelObject::kDesignArmed, false);
        }
      }
      if (shift || ctrl) {
        // Shift or Ctrl toggles this one control and leaves the others as they are. A plain press
        // on a control that is already selected changes nothing, so a group can be dragged by any
        // of its members.
        hit->SetSelected(!hit->IsSelected());
      } else if (!hit->IsSelected()) {
        ClearSelection();
        hit->SetSelected(true);
      }
      // Still no more than a possible click: MoveStep decides by time and distance whether a move
      // begins.
      moveStarted_ = false;
      dragMode_ = kMoving;
      SetCapture(hwnd);
    }
  }
  const bool nowSingle = HasSingleSelection();
  if (single && !nowSingle) {
    HideNibs();
  } else if (!single && nowSingle) {
    CPellanPanelObject* only = GetFirstSelected();
    // With several controls selected the marks are painted, with one they are nib windows.
    // Selecting the remaining control again has it switch from the first kind to the second.
    only->SetSelected(true);
    RepaintDesignRect(only);
  }
  RepaintDeselected();
  ShowExtent();
  return 0;
}

LRESULT CFormDesigner::OnLButtonUp(WPARAM, LPARAM lParam) {
  // A release without a press that began a gesture is dropped. The one that follows a double click
  // ends here too, as OnLButtonDblClk does not set mouseCaptured_.
  if (orderMode_ || !mouseCaptured_ || dragMode_ == kIdle) {
    mouseCaptured_ = false;
    return 0;
  }
  const POINT point = PointOf(lParam);
  // Taken before the gesture ends, since ending a band replaces the selection. If several or none
  // were selected, the surface is repainted to remove old painted marks.
  const bool singleBefore = HasSingleSelection();
  mouseCaptured_ = false;
  switch (dragMode_) {
    case kSizing: EndSizing(); break;
    case kMoving: EndMove(point); break;
    case kBand: EndBand(point); break;
    case kPlacing: EndPlaceControl(point); break;
    default: ReleaseGesture(); EndDrag(); break;
  }
  if (!singleBefore) ::vorn::InvalidateRect(hwnd, nullptr, 1);
  if (HasSingleSelection())
    if (CPellanPanelObject* only = GetFirstSelected(); only && only->WindowHandle())
      if (SendMessageW(only->WindowHandle(), kMessageAfterGesture, 0, 0) != kAnswerNoRefresh) RefreshInspector();
  return 0;
}

LRESULT CFormDesigner::OnLButtonDblClk(WPARAM, LPARAM) {
  // Forced, so the control need not be armed. Passing downPoint_ itself also means that the test
  // for an unmoved mouse is met.
  BeginControlActivation(true, &downPoint_);
  return 0;
}

// ---- the right button ----

LRESULT CFormDesigner::OnRButtonDown(WPARAM, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  FocusView();
  LeaveOrderModeIfOn();
  const bool single = HasSingleSelection();
  CPellanPanelObject* only = single ? GetFirstSelected() : nullptr;
  if (only && only->DesignFlag(CPellanPanelObject::kDesignActive)) {
    EndControlActivation(only);
  } else if (dragMode_ == kIdle) {
    MarkSelected();
    CPellanPanelObject* hit = HitTest(point, true);
    // On empty ground the selection is cleared. On a control that is already selected it stays, so
    // a group survives the right click.
    if (!hit) {
      ClearSelection();
    } else if (!hit->IsSelected()) {
      ClearSelection();
      hit->SetSelected(true);
    }
    if (single && !HasSingleSelection()) HideNibs();
    RepaintDeselected();
    ::vorn::InvalidateRect(hwnd, nullptr, 1);
  }
  RefreshInspector();
  return 0;
}

LRESULT CFormDesigner::OnRButtonUp(WPARAM, LPARAM) { return Default(); }

// ---- moves ----

LRESULT CFormDesigner::OnMouseMove(WPARAM flags, LPARAM lParam) {
  const POINT point = PointOf(lParam);
  if (ruler_) ruler_->TrackPosition(point);
  switch (dragMode_) {
    case kIdle:
      if (!mouseCaptured_) {
        const int nib = HasSingleSelection() ? NibAt(point) : -1;
        // Remembered while the mouse just hovers, because SetDesignCursor reads grabbedNib_ to
        // choose the arrow's direction.
        if (nib >= 0) grabbedNib_ = nib;
        SetDesignCursor(nib >= 0 ? 3 : 0);
      }
      break;
    case kMoving: MoveStep(point, (flags & MK_LBUTTON) != 0); break;
    case kSizing: SizeStep(point); break;
    case kPlacing: TrackPlaceControl(point); break;
    case kBand:
      // Inverting the same frame a second time restores the pixels. This has to happen with the
      // old corner, before band_ takes the new point.
      InvertFrame(Normalised(band_), 1);
      band_.right = point.x;
      band_.bottom = point.y;
      InvertFrame(Normalised(band_), 1);
      break;
    default: break;
  }
  return 0;
}

void CFormDesigner::MoveStep(POINT point, bool buttonDown) {
  if (!buttonDown) {
    ReleaseGesture();
    dragMode_ = kIdle;
    return;
  }
  const DWORD held = TicksSince(downTime_);
  // Traced with the limits above: after 150 ms nothing happens yet. After 300 ms a shift of 2
  // pixels is still a click, while one of 3 starts the move. After 700 ms the move starts even
  // without a shift.
  if (held <= kMoveIgnoredMs) return;
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  if (!moveStarted_) {
    const bool inSquare =
        std::abs(point.x - downPoint_.x) <= kClickSlop && std::abs(point.y - downPoint_.y) <= kClickSlop;
    if (inSquare && held <= kHoldStartsMoveMs) return;
    repaintArea_ = GetSelectionRect();
    InflateRect(&repaintArea_, kNibSize, kNibSize);
    // The first step is measured from the snapped press point, so the outlines go from grid
    // position to grid position.
    lastMovePoint_ = downPoint_;
    SnapToGrid(form_, lastMovePoint_, false);
    moveStarted_ = true;
    SetDesignCursor(2);
    SetCapture(hwnd);
    HideNibs();
    // Pending paint is carried out before the outlines appear; done later it would wipe parts of
    // them, and the next inversion would leave traces.
    if (HWND view = ViewHandle(form_)) ::vorn::UpdateWindow(view);
    for (CPellanPanelObject* c : selected) c->BeginDragOutline();
  }
  POINT snapped = point;
  SnapToGrid(form_, snapped, false);
  const int dx = snapped.x - lastMovePoint_.x, dy = snapped.y - lastMovePoint_.y;
  if (dx == 0 && dy == 0) return;
  // Holds the snapped point, not the raw one. The steps thus add up to the distance between the
  // snapped press and the snapped release, which is what EndMove works out again.
  lastMovePoint_ = snapped;
  for (CPellanPanelObject* c : selected) c->MoveDragOutline(dx, dy);
  if (ruler_) ruler_->OffsetExtent(dx, dy);
}

void CFormDesigner::EndMove(POINT point) {
  ReleaseGesture();
  // A move that ends on the very point where it began changes nothing and leaves no undo record.
  const bool moved = moveStarted_ && (point.x != downPoint_.x || point.y != downPoint_.y);
  if (moved) {
    RecordUndoGeometry(CUndoEdit::kMoved);
    POINT from = downPoint_, to = point;
    SnapToGrid(form_, from, false);
    SnapToGrid(form_, to, false);
    const int dx = to.x - from.x, dy = to.y - from.y;
    std::vector<CPellanPanelObject*> selected;
    GetSelectedControls(selected);
    HWND view = ViewHandle(form_);
    {
      // Keeps ControlChanged from refreshing the selection for each control; one refresh follows
      // after the loop.
      ApplyingScope applying(*this);
      for (CPellanPanelObject* c : selected) {
        {
          // Held in a block of its own, which ends before TouchPositionProperties, so that the
          // deliberate touch of the position comes after the hold is over.
          HoldDesignTouches held;
          c->ApplyDragMove(dx, dy);
        }
        TouchPositionProperties(c->LanguageObject(), false);
      }
    }
    // One repaint of where the selection was and where it is now (its
    // corner marks with it), not one per control.
    RECT now = GetSelectionRect();
    InflateRect(&now, kNibSize, kNibSize);
    Unite(repaintArea_, now);
    if (view) RedrawWindow(view, &repaintArea_, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    ::vorn::InvalidateRect(hwnd, nullptr, 1);
    RefreshSelection();
    form_->MarkModified();
  } else if (moveStarted_) {
    // Back where it started: the outlines go, the nibs come back.
    std::vector<CPellanPanelObject*> selected;
    GetSelectedControls(selected);
    for (CPellanPanelObject* c : selected) c->DrawDragOutline(c->OutlineRect());
    ReselectAll();
  }
  EndDrag();
  // Runs after EndDrag, with the drag over. The release point is compared with the press point, so
  // an armed control is activated after a click and not after a drag.
  BeginControlActivation(false, &point);
}

// No control has moved yet at this stage, as positions are applied in EndMove alone. Taking away
// the outlines and placing the marks again is therefore enough, and no undo record is needed.
void CFormDesigner::CancelMove() {
  ReleaseGesture();
  if (moveStarted_) {
    std::vector<CPellanPanelObject*> selected;
    GetSelectedControls(selected);
    for (CPellanPanelObject* c : selected) c->DrawDragOutline(c->OutlineRect());
    ReselectAll();
  }
  mouseCaptured_ = false;
  EndDrag();
}

// ---- sizing ----

void CFormDesigner::DrawSizingOutline() {
  auto* line = sizedControl_ && sizedControl_->Kind() == kKindLine ? dynamic_cast<CPellanLine*>(sizedControl_) : nullptr;
  if (!line) return InvertFrame(Normalised(dragRect_), 2);
  // The Line's direction picks the diagonal of the rectangle it spans.
  const RECT& r = dragRect_;
  if (line->Direction() == 1)
    DrawLineOutline({r.left, r.top}, {r.right, r.bottom});
  else
    DrawLineOutline({r.right, r.top}, {r.left, r.bottom});
}

void CFormDesigner::DrawLineOutline(POINT from, POINT to) {
  if (from.x == to.x && from.y == to.y) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  // This mode makes a black pen invert what it passes over, so drawing the same line twice leaves
  // the surface as it was.
  const int oldMode = SetROP2(dc, R2_NOTXORPEN);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
  SelectObject(dc, oldPen);
  SetROP2(dc, oldMode);
  ReleaseDC(hwnd, dc);
}

void CFormDesigner::StartSizing(POINT point) {
  dragMode_ = kSizing;
  HideNibs();
  if (HWND view = ViewHandle(form_)) ::vorn::UpdateWindow(view);
  dragStart_ = point;
  lastMovePoint_ = point;
  dragRect_ = GetSelectionRect();
  sizedControl_ = GetFirstSelected();
  // The selection rectangle includes the marks around the control, so 5 pixels come off each side:
  // {95, 45, 205, 105} becomes {100, 50, 200, 100}. A line is not reduced.
  if (sizedControl_ && sizedControl_->Kind() != kKindLine) InflateRect(&dragRect_, -kNibSize, -kNibSize);
  if (sizedControl_ && sizedControl_->Kind() == kKindLine) dragRect_ = Normalised(dragRect_);
  DrawSizingOutline();
  SetCapture(hwnd);
  CWnd* parent = sizedControl_ && sizedControl_->Container() ? sizedControl_->Container()->ContainerWindow() : nullptr;
  if (parent && parent->hwnd) {
    RECT clip{};
    ::vorn::GetWindowRect(parent->hwnd, &clip);
    // Keeps the mouse within the container's window during the drag, so an edge cannot be pulled
    // past it. ReleaseGesture lifts the clip.
    ClipCursor(&clip);
  }
}

void CFormDesigner::SizeStep(POINT point) {
  if (point.x == lastMovePoint_.x && point.y == lastMovePoint_.y) return;
  lastMovePoint_ = point;
  // Removes the outline at its old place and so has to come before dragRect_ changes; the call at
  // the end draws the new one.
  DrawSizingOutline();
  const SIZE cell = GetGridCell(form_, false);
  // Half a cell is added so that a snap that rounds down lands on the nearest grid line: with a
  // cell of 10, 27 goes in as 32 for 30, and 23 goes in as 28 for 20.
  POINT p{point.x + cell.cx / 2, point.y + cell.cy / 2};
  SnapToGrid(form_, p, false);
  // The nibs are numbered row by row from the top left: 0 to 2 along the top, 3 and 4 at the
  // sides, 5 to 7 along the bottom. An edge may cross the opposite one here; the frame is put in
  // order when it is drawn.
  switch (grabbedNib_) {
    case 0: dragRect_.left = p.x; dragRect_.top = p.y; break;
    case 1: dragRect_.top = p.y; break;
    case 2: dragRect_.top = p.y; dragRect_.right = p.x; break;
    case 3: dragRect_.left = p.x; break;
    case 4: dragRect_.right = p.x; break;
    case 5: dragRect_.left = p.x; dragRect_.bottom = p.y; break;
    case 6: dragRect_.bottom = p.y; break;
    default: dragRect_.right = p.x; dragRect_.bottom = p.y; break;
  }
  DrawSizingOutline();
}

void CFormDesigner::EndSizing() {
  ReleaseGesture();
  // Removes the last outline, with the same unordered rectangle it was drawn from.
  DrawSizingOutline();
  // Null if the selection was empty when sizing began. Then no geometry is recorded or applied.
  CPellanPanelObject* control = sizedControl_;
  if (control && control->Kind() != kKindLine) dragRect_ = Normalised(dragRect_);
  if (control) {
    RecordUndoGeometry(CUndoEdit::kSized);
    ApplyingScope applying(*this);
    {
      HoldDesignTouches held;
      control->SetDesignRect(dragRect_);
    }
    EndDrag();
    std::vector<CPellanPanelObject*> selected;
    GetSelectedControls(selected);
    for (CPellanPanelObject* c : selected) TouchPositionProperties(c->LanguageObject(), true);
  } else {
    EndDrag();
  }
  RefreshSelection();
  form_->MarkModified();
}

// ---- the rubber band ----

void CFormDesigner::StartBand(POINT point, CPellanPanelObject* container) {
  bandContainer_ = container;
  band_ = {point.x, point.y, point.x, point.y};
  dragMode_ = kBand;
  SetCapture(hwnd);
  RECT clip{};
  ::vorn::GetWindowRect(hwnd, &clip);
  ClipCursor(&clip);
  // Both sides are still 0, so InvertFrame returns without drawing. The first mouse move inverts
  // this same empty frame, which again does nothing, and the drawing stays in step.
  InvertFrame(band_, 1);
}

void CFormDesigner::EndBand(POINT point) {
  ReleaseGesture();
  InvertFrame(Normalised(band_), 1);
  band_.right = point.x;
  band_.bottom = point.y;
  const RECT area = Normalised(band_);
  ClearSelection();
  // Just the direct members of one container are tested: those of the control the band started in,
  // or of the form when it started on empty ground.
  IControlContainer* container = bandContainer_ ? ContainerOf(bandContainer_) : form_;
  for (int i = 0, n = container ? container->ControlCount() : 0; i < n; ++i) {
    CPellanPanelObject* c = container->ControlAt(i);
    // The flag is set directly, without SetSelected, so the controls do not place marks one by one
    // while the selection is still growing.
    if (c && c->IsOnCurrentPage() && c->IsInsideRect(area)) c->SetDesignFlag(CPellanPanelObject::kDesignSelected, true);
  }
  // Needed because the flags were set directly: the state is still 0 from ClearSelection, and
  // HasSingleSelection would otherwise report an empty selection.
  selectionState_ = 3;
  if (HasSingleSelection()) GetFirstSelected()->SetSelected(true);
  bandContainer_ = nullptr;
  EndDrag();
  RefreshInspector();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  ShowExtent();
}

// ---- the ends of gestures ----

void CFormDesigner::ReleaseGesture() { ReleaseMouse(hwnd); }

void CFormDesigner::EndDrag() {
  dragMode_ = kIdle;
  SetDesignCursor(0);
}

LRESULT CFormDesigner::OnCancelMode(WPARAM, LPARAM) {
  if (dragMode_ == kMoving && GetCapture() != hwnd) CancelMove();
  return 0;
}

void CFormDesigner::InvertFrame(const RECT& rect, int thickness) {
  // Nothing to draw for a band that has neither width nor height. A band with just one of them
  // passes on, and its empty strips are dropped in the loop.
  if (rect.right - rect.left <= 0 && rect.bottom - rect.top <= 0) return;
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  // The side strips leave out the corners, which belong to the top and bottom strips; an overlap
  // would be inverted twice and vanish. For {0, 0, 10, 6} with thickness 1 the sides run from 1 to
  // 5.
  const RECT strips[4] = {
      {rect.left, rect.top, rect.right, rect.top + thickness},
      {rect.left, rect.bottom - thickness, rect.right, rect.bottom},
      {rect.left, rect.top + thickness, rect.left + thickness, rect.bottom - thickness},
      {rect.right - thickness, rect.top + thickness, rect.right, rect.bottom - thickness},
  };
  for (const RECT& s : strips)
    if (s.right > s.left && s.bottom > s.top) InvertRect(dc, &s);
  ReleaseDC(hwnd, dc);
}

// ---- cursors and painting ----

void CFormDesigner::SetDesignCursor(int kind) {
  // Stored so that OnSetCursor can show the same cursor again. Kind 0 is the arrow or the chosen
  // tool's cursor, 2 a move that has really started and 3 a nib.
  cursorKind_ = kind;
  // Over the surface with a tool chosen: the tool's own cursor.
  if (kind == 0)
    if (IPaletteTools* tools = PaletteTools())
      if (HCURSOR tool = tools->ToolCursor(DesignerKind())) {
        SetCursor(tool);
        return;
      }
  unsigned id = IDC_ARROW;
  if (kind == 2 && moveStarted_) {
    id = IDC_SIZEALL;
  } else if (kind == 3) {
    static constexpr unsigned kByNib[8] = {IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                                           IDC_SIZEWE,   IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE};
    CPellanPanelObject* only = GetFirstSelected();
    // The mask keeps the index within the eight entries of the table. The table pairs opposite
    // corners and sides, so nibs 0 and 7 share one arrow.
    id = only && only->Kind() == kKindLine ? IDC_SIZEALL : kByNib[grabbedNib_ & 7];
  }
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(id)));
}

LRESULT CFormDesigner::OnSetCursor(WPARAM, LPARAM) {
  SetDesignCursor(cursorKind_);
  // A result of 1 ends the handling of WM_SETCURSOR, so the cursor chosen here is not replaced by
  // the class cursor.
  return 1;
}

LRESULT CFormDesigner::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  // In order mode the numbers take the place of selection marks. With a single selection nothing
  // is painted, as the nib windows show it.
  if (dc && orderMode_)
    PaintOrderNumbers(dc);
  else if (dc && !HasSingleSelection())
    for (CPellanPanelObject* c : DesignWalk())
      if (c->IsSelected() && c->IsOnCurrentPage()) {
        c->PlaceSelectionMarks();
        c->PaintCornerMarks(dc);
      }
  EndPaint(hwnd, &paint);
  return 0;
}

// ---- in-place activation ----

void CFormDesigner::BeginControlActivation(bool forced, const POINT* point) {
  // A release away from the press was a drag, so it does not activate. Null skips this test, and
  // downPoint_ then serves as the point further down.
  if (point && (point->x != downPoint_.x || point->y != downPoint_.y)) return;
  if (!HasSingleSelection()) return;
  CPellanPanelObject* c = GetFirstSelected();
  if (!c || !(forced || c->DesignFlag(CPellanPanelObject::kDesignArmed))) return;
  if (c->DesignFlag(CPellanPanelObject::kDesignActive) || !c->CanActivateInPlace()) return;
  HWND view = ViewHandle(form_);
  RECT windowRect = c->GetDesignRect();
  // The point in the control's own pixels, window or not.
  POINT inControl = point ? *point : downPoint_;
  if (HWND own = c->WindowHandle()) {
    MapWindowPoints(hwnd, own, &inControl, 1);
  } else {
    // A control without a window has no client coordinates, so the corner of its design rectangle
    // is subtracted: point 130, 60 in a control at 100, 50 gives 30, 10.
    inControl.x -= windowRect.left;
    inControl.y -= windowRect.top;
  }
  const bool active = c->ActivateInPlace(view, windowRect, inControl);
  // The flag follows the answer, so a control that declines stays inactive. It is set before
  // SetSelected, which places the marks again for the new state.
  c->SetDesignFlag(CPellanPanelObject::kDesignActive, active);
  if (!active) return;
  c->SetSelected(true);
  if (CWnd* inPlace = c->GetInPlaceView()) {
    if (auto* asView = dynamic_cast<CView*>(inPlace)) form_->SetActiveView(asView, false);
    // Undone by ExemptRemove in EndControlActivation; the two calls have to stay paired.
    CDesignerHook::ExemptAdd(inPlace->hwnd);
    ::vorn::SetFocus(inPlace->hwnd);
  }
}

void CFormDesigner::EndControlActivation(CPellanPanelObject* control) {
  if (!control || !control->DesignFlag(CPellanPanelObject::kDesignActive)) return;
  // Taken back while the in-place window can still be asked for, before DeactivateInPlace is
  // called.
  if (CWnd* inPlace = control->GetInPlaceView()) CDesignerHook::ExemptRemove(inPlace->hwnd);
  if (CTazraFormView* view = form_->View()) form_->SetActiveView(view, false);
  // Cleared before DeactivateInPlace, so that a nested call for the same control returns at the
  // first test.
  control->SetDesignFlag(CPellanPanelObject::kDesignActive, false);
  control->DeactivateInPlace();
  if (control->IsSelected()) control->SetSelected(true);
  if (HWND view = ViewHandle(form_)) ::vorn::SetFocus(view);
  FitToFrame();
}

// ---- keys ----

bool CFormDesigner::OnDesignKey(UINT key) {
  std::vector<CPellanPanelObject*> selected;
  GetSelectedControls(selected);
  ISupports* formObject = form_->LanguageObject();
  switch (key) {
    case VK_ESCAPE:
      if (dragMode_ != kMoving) return false;
      CancelMove();
      break;
    case VK_PRIOR:
      // Pages are held between 0 and kLastPage (255) by the tests here and in the next case; at
      // either end the page stays as it is.
      if (form_->PageNo() > 0) SetNumberByName(formObject, u"pageNo", form_->PageNo() - 1);
      break;
    case VK_NEXT:
      if (form_->PageNo() < kLastPage) SetNumberByName(formObject, u"pageNo", form_->PageNo() + 1);
      break;
    case VK_HOME:
      // Recorded before the loop, as the loop overwrites the positions that an undo has to bring
      // back.
      RecordUndoGeometry(CUndoEdit::kMoved);
      for (CPellanPanelObject* c : selected) {
        SetNumberByName(c->LanguageObject(), u"left", 0);
        SetNumberByName(c->LanguageObject(), u"top", 0);
      }
      RefreshInspector();
      break;
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
      if (selected.empty()) break;
      const int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
      const int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
      MoveSelectionBy(dx, dy);
      // With these two settings the scroll bars are laid out again after a move, and the surface
      // is then fitted to the client area that remains.
      if (form_->ScrollBarSetting() == 1 || form_->ScrollBarSetting() == 2) {
        form_->LayoutScrollBars();
        FitToFrame();
      }
      break;
    }
    default:
      return false;
  }
  RefreshSelection();
  form_->MarkModified();
  return true;
}

void CFormDesigner::RefreshInspector() {
  // Counted even when no inspector is shown, so the number tells how often a refresh was asked
  // for, not how often one took place.
  ++inspectorRefreshes_;
  if (!form_ || !InspectorShown()) return;
  if (IPropertiesTool* tool = GetPropertiesTool()) tool->InspectFor(form_->InspectedObject(), form_, 0);
}

// ---- the forms' designer slots ----

bool FormDesignerServices::HasFormDesigner(CDefWind* form) { return CFormDesigner::Of(form) != nullptr; }

void FormDesignerServices::ShowTextFormatBar(CDefWind* form, bool wanted) { WantFormatBar(form, wanted); }

bool FormDesignerServices::OffersCommand(CDefWind* form, UINT id) {
  // A running form offers no design commands. Undo is offered just while there is something to
  // undo; the other commands are left to OffersEditCommand.
  CFormDesigner* d = form && !form->RunMode() ? CFormDesigner::Of(form) : nullptr;
  if (!d) return false;
  return id == kEditUndoCommand ? d->CanUndo() : CFormDesigner::OffersEditCommand(id);
}

bool FormDesignerServices::CanUndo(CDefWind* form) {
  CFormDesigner* d = CFormDesigner::Of(form);
  return d && d->CanUndo();
}

std::u16string FormDesignerServices::UndoText(CDefWind* form) {
  CFormDesigner* d = CFormDesigner::Of(form);
  std::u16string text;
  if (d) d->UndoStack().GetUndoText(text);
  return text;
}

void FormDesignerServices::RunCommand(CDefWind* form, UINT id) {
  CFormDesigner* d = CFormDesigner::Of(form);
  if (!d) return;
  if (id == kEditUndoCommand) {
    if (d->CanUndo()) d->Undo();
  } else {
    d->RunEditCommand(id);
  }
}

int FormDesignerServices::SelectedCount(CDefWind* form) {
  CFormDesigner* d = CFormDesigner::Of(form);
  return d ? d->GetSelectedCount() : 0;
}

CPellanPanelObject* FormDesignerServices::SelectedControl(CDefWind* form, int index) {
  CFormDesigner* d = CFormDesigner::Of(form);
  if (!d || index < 0) return nullptr;
  std::vector<CPellanPanelObject*> selected;
  d->GetSelectedControls(selected);
  // The index counts selected controls in walk order, from 0. One past the end gives null, as a
  // negative one does above.
  return static_cast<size_t>(index) < selected.size() ? selected[static_cast<size_t>(index)] : nullptr;
}

void FormDesignerServices::ControlChanged(CPellanPanelObject* control) {
  CFormDesigner* d = control ? CFormDesigner::Of(control->FormWindow()) : nullptr;
  // Changes the designer is applying itself are skipped here, as EndMove, EndSizing and Undo
  // refresh the selection once when they are through.
  if (d && !d->Applying() && control->IsSelected()) d->RefreshSelection();
}

void FormDesignerServices::ControlPlaced(CDefWind* form, CPellanPanelObject*) {
  if (CFormDesigner* d = CFormDesigner::Of(form)) {
    d->FitToFrame();
    // A newly placed control may have a window above the surface, where it would take the mouse
    // itself, so surface and nibs are raised again.
    d->KeepOnTop();
  }
}

void FormDesignerServices::ReorderSelection(CPellanPanelObject* control) {
  if (CFormDesigner* d = control ? CFormDesigner::Of(control->FormWindow()) : nullptr) d->KeepOnTop();
}

void FormDesignerServices::ForgetControl(CPellanPanelObject* control) {
  // The base class is told first and in any case; the surface just when the control's form has
  // one.
  IDesignerServices::ForgetControl(control);
  if (CFormDesigner* d = control ? CFormDesigner::Of(control->FormWindow()) : nullptr) d->ForgetControl(control);
}

HWND FormDesignerServices::DesignOverlay(CDefWind* form) {
  CFormDesigner* d = CFormDesigner::Of(form);
  return d ? d->hwnd : nullptr;
}

void FormDesignerServices::SelectionChanged(CDefWind* form) {
  if (CFormDesigner* d = CFormDesigner::Of(form)) d->SelectionChanged();
}

void FormDesignerServices::PlaceSizingNibs(CDefWind* form, const RECT* marks, bool locked, bool active) {
  if (CFormDesigner* d = CFormDesigner::Of(form)) d->PlaceSizingNibs(marks, locked, active);
}

void FormDesignerServices::DrawDragFrame(CDefWind* form, const RECT& rect) {
  // Inverts, so the caller has to draw the same rectangle a second time to remove the frame.
  if (CFormDesigner* d = CFormDesigner::Of(form)) d->InvertFrame(rect, 2);
}

void FormDesignerServices::SurfaceResized(CDefWind* form) {
  if (CFormDesigner* d = CFormDesigner::Of(form)) d->FitToFrame();
}

ISupports* FormDesignerServices::InspectedObject(CDefWind* form) {
  CFormDesigner* d = CFormDesigner::Of(form);
  return d ? d->GetInspectedObject() : nullptr;
}

bool FormDesignerServices::DesignKeyDown(CDefWind* form, UINT key) {
  CFormDesigner* d = CFormDesigner::Of(form);
  return d && d->OnDesignKey(key);
}

bool FormDesignerServices::WriteControlSource(ISupports* object, std::u16string_view name, std::u16string& text) {
  if (!object) return false;
  MemoryTextStream stream;
  ScopedStreamWriter writer(true);
  writer->SetPrepareAlways(true);
  writer->WriteMember(&stream, object, name, u"FormObj");
  // The text is replaced just when there is an object; on a false result the caller's string is
  // untouched.
  text = stream.Text();
  return true;
}

bool FormDesignerServices::WriteComponentClass(ISupports* object, ISupports* parent, std::u16string_view className,
                                               std::u16string_view fileName) {
  if (!object) return false;
  ScopedStreamWriter writer;
  writer->SetFinalLines(false);
  writer->WriteClassIntoFile(className, fileName, object, parent, true, true);
  return true;
}

}  // namespace vorn
