/*
 * Runs drag and drop for controls, from both ends of the gesture. ControlDoDragDrop packs a type
 * and a name into a global block, hands it with the control's drop source to the modal DoDragDrop
 * loop, and passes the resulting effect to ControlEndDrag, which erases the frame and, for a move,
 * repositions the control. The drop target turns the OLE calls into events on the control's
 * language object. Per-control state sits in one map keyed by the control's address, so
 * ForgetControlDrag has to run before that address is reused; g_runningDrag names the one drag in
 * progress.
 */
#include "forms/core/control_drag.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "forms/core/control_base.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_drop_target.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr size_t kDragTextLimit = 260;
constexpr unsigned kErrorDragTextTooLong = 181;

// The drag data while a drag runs: one block in the control format; each
// reader gets its own copy.
class ControlDataObject final : public IDataObject {
 public:
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override { return --count_; }  // embedded in the drag source
  HRESULT QueryGetData(const FORMATETC* format) override {
    // Once Empty has run, block_ is null and a late reader gets DV_E_FORMATETC instead of a freed
    // handle.
    return block_ && format && format->cfFormat == DragControlFormat() ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK || !medium) return DV_E_FORMATETC;
    const size_t size = GlobalSize(block_);
    // The copy belongs to the reader: the medium carries a null release object, so
    // ReleaseStgMedium frees this handle and leaves block_ alone.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(copy), GlobalLock(block_), size);
    GlobalUnlock(block_);
    GlobalUnlock(copy);
    *medium = STGMEDIUM{TYMED_HGLOBAL, copy, nullptr};
    return S_OK;
  }
  // Takes the block; the one of an earlier drag is freed.
  void SetBlock(HGLOBAL block) {
    Empty();
    block_ = block;
  }
  void Empty() {
    if (block_) GlobalFree(block_);
    block_ = nullptr;
  }
  ~ControlDataObject() { Empty(); }

 private:
  HGLOBAL block_ = nullptr;
  ULONG count_ = 1;
};

// The drag source of one control.
class ControlDropSource final : public IDropSource {
 public:
  explicit ControlDropSource(CPellanPanelObject* owner) : owner_(owner) {}
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }  // owned by the control's drag state

  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    // Cancelling is tested before the button, so a drag ended by ControlEndDrag does not turn into
    // a drop when the button comes up.
    if (cancelled || escapePressed) return DRAGDROP_S_CANCEL;
    return (keyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD effect) override;

  void BeginDrag();
  void EraseRect();

  CPellanPanelObject* owner_;
  ControlDataObject data;
  // Offset of the pointer from the control's top left corner, in container pixels; it stays fixed
  // for the whole drag.
  POINT grab{0, 0};
  RECT rect{0, 0, 0, 0};  // in the container window's client coordinates
  // While true, rect holds no frame on screen: EraseRect draws nothing and ControlEndDrag moves
  // nothing.
  bool nothingDrawn = true;
  bool cancelled = false;

 private:
  HWND ContainerHwnd() {
    IControlContainer* c = owner_->Container();
    CWnd* w = c ? c->ContainerWindow() : nullptr;
    return w ? w->hwnd : nullptr;
  }
  void DrawFrame(HWND container, const RECT& r);
};

// The drop target of one control.
class ControlDropTargetImpl final : public IDropTarget {
 public:
  explicit ControlDropTargetImpl(CPellanPanelObject* owner) : owner_(owner) {}
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG n = --count_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

  CPellanPanelObject* owner_;

 private:
  // Private, so that the object lives on the heap and ends through Release.
  ~ControlDropTargetImpl() = default;
  ULONG count_ = 1;
  FormDragData drag_;
  // The answer given in DragEnter. DragOver starts from it, DragLeave uses it to decide whether to
  // fire, and both DragLeave and Drop reset it.
  DWORD effect_ = DROPEFFECT_NONE;
};

// Source and target are made on first use. The source is owned here outright, while target is a
// raw pointer holding one COM reference that ForgetControlDrag gives back.
struct DragState {
  int32_t dragEffect = 0;
  bool allowDrop = false;
  std::unique_ptr<ControlDropSource> source;
  ControlDropTargetImpl* target = nullptr;
};

// An unordered_map keeps references to its elements valid when it grows, so a DragState& survives
// the adding of other controls and ends when its own entry is erased.
std::unordered_map<CPellanPanelObject*, DragState>& States() {
  static std::unordered_map<CPellanPanelObject*, DragState> states;
  return states;
}
DragState& StateOf(CPellanPanelObject& control) { return States()[&control]; }
ControlDropSource& SourceOf(CPellanPanelObject& control) {
  DragState& s = StateOf(control);
  if (!s.source) s.source = std::make_unique<ControlDropSource>(&control);
  return *s.source;
}

// Set just before the drag loop starts and cleared by ControlEndDrag or ForgetControlDrag; null
// means no drag is running.
CPellanPanelObject* g_runningDrag = nullptr;

// Pixels of the control's container in its metric.
double ToMetricX(CPellanPanelObject& control, double pixels) {
  IControlContainer* c = control.Container();
  return c ? c->ConvertX(kMetricPixels, c->Metric(), pixels) : pixels;
}
double ToMetricY(CPellanPanelObject& control, double pixels) {
  IControlContainer* c = control.Container();
  return c ? c->ConvertY(kMetricPixels, c->Metric(), pixels) : pixels;
}

// A screen point in the control's client area, in the form's metric (the
// pixels when the control has no form window).
void ControlPoint(CPellanPanelObject& control, POINTL screen, double* x, double* y) {
  POINT p{screen.x, screen.y};
  if (HWND hwnd = control.WindowHandle()) ScreenToClient(hwnd, &p);
  if (!control.FormWindow()) {
    *x = p.x;
    *y = p.y;
    return;
  }
  *x = ToMetricX(control, p.x);
  *y = ToMetricY(control, p.y);
}

// Where the pointer was at the message being handled (the button going
// down, a move of the drag loop): the cursor itself may be ahead of it.
POINT MessagePoint() {
  const DWORD at = GetMessagePos();
  // The halves are signed: on a monitor left of the primary one, x may arrive as 0xFFF6, which
  // must become -10 and not 65526.
  return POINT{static_cast<int16_t>(LOWORD(at)), static_cast<int16_t>(HIWORD(at))};
}

// Orders the edges, since a control drawn leftward can give left 80 and right 50; the result is 50
// to 80.
RECT Normalised(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// The block of "CF_TAZRA_DRAGDROP_CONTROL": 2 x (a + b) + 4 bytes.
HGLOBAL BuildDragBlock(std::u16string_view type, std::u16string_view name) {
  const std::u16string shownType = type.empty() ? std::u16string(u"O") : std::u16string(type);
  const size_t a = std::max<size_t>(shownType.size(), 1);
  const size_t b = name.size();
  // Room for both texts and two UTF-16 zeros: type "AB" and name "box" take 2 x (2 + 3) + 4 = 14
  // bytes. GMEM_ZEROINIT supplies the zeros, so the copies below write just the characters.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 2 * (a + b) + 4);
  if (!block) return nullptr;
  auto* text = static_cast<char16_t*>(GlobalLock(block));
  std::copy(shownType.begin(), shownType.end(), text);
  std::copy(name.begin(), name.end(), text + shownType.size() + 1);
  GlobalUnlock(block);
  return block;
}

}  // namespace

// ---- the drag source ----

void ControlDropSource::BeginDrag() {
  cancelled = false;
  grab = POINT{0, 0};
  if (HWND container = ContainerHwnd()) {
    POINT cursor = MessagePoint();
    ScreenToClient(container, &cursor);
    const RECT r = Normalised(owner_->ComputeRect());
    // With the pointer at (120, 80) and the control's corner at (100, 70), grab is (20, 10).
    // GiveFeedback subtracts it, so a pointer at (200, 150) puts the frame's corner at (180, 140).
    grab = POINT{cursor.x - r.left, cursor.y - r.top};
  }
  if (ISupports* object = owner_->LanguageObject()) FireEvent31(object);
}

void ControlDropSource::DrawFrame(HWND container, const RECT& r) {
  HDC dc = GetDCEx(container, nullptr, DCX_CACHE | DCX_PARENTCLIP);
  if (!dc) return;
  constexpr int kThick = 2;
  const int w = r.right - r.left, h = r.bottom - r.top;
  PatBlt(dc, r.left, r.top, w, kThick, DSTINVERT);
  PatBlt(dc, r.left, r.bottom - kThick, w, kThick, DSTINVERT);
  // The side strips leave out the corners already inverted by the top and bottom strips; inverting
  // a corner twice would make it vanish. A frame 20 high gets side strips 16 high.
  PatBlt(dc, r.left, r.top + kThick, kThick, h - 2 * kThick, DSTINVERT);
  PatBlt(dc, r.right - kThick, r.top + kThick, kThick, h - 2 * kThick, DSTINVERT);
  ReleaseDC(container, dc);
}

void ControlDropSource::EraseRect() {
  HWND container = ContainerHwnd();
  // Inverting the same pixels again restores them, so rect must still be exactly what was last
  // drawn. The flag is left as it is; the callers update it.
  if (!nothingDrawn && container) DrawFrame(container, rect);
}

HRESULT ControlDropSource::GiveFeedback(DWORD effect) {
  HWND container = ContainerHwnd();
  if (!(effect & DROPEFFECT_MOVE) || cancelled || !container) return DRAGDROP_S_USEDEFAULTCURSORS;
  POINT cursor = MessagePoint();
  ScreenToClient(container, &cursor);
  RECT client{};
  GetClientRect(container, &client);
  // Outside the container the last frame stays on screen and rect keeps its value.
  if (!PtInRect(&client, cursor)) return DRAGDROP_S_USEDEFAULTCURSORS;
  // Needs no null test: ContainerHwnd returned a window, which it can get only through a
  // container.
  IControlContainer* c = owner_->Container();
  const int metric = c->Metric();
  // A Line drawn leftward or upward has a negative size: the rectangle
  // still starts at the grab point, where the pointer holds the control.
  const int width = static_cast<int>(std::abs(c->ConvertX(metric, kMetricPixels, owner_->Width(0, false))) + 0.5);
  const int height = static_cast<int>(std::abs(c->ConvertY(metric, kMetricPixels, owner_->Height(0, false))) + 0.5);
  RECT r{cursor.x - grab.x, cursor.y - grab.y, cursor.x - grab.x + width, cursor.y - grab.y + height};
  r = Normalised(r);
  // An empty rectangle is widened to 2 pixels so that there is something to draw: a vertical line
  // at 50 becomes 49 to 51. ControlEndDrag relies on this width to recognise it.
  if (r.right == r.left) --r.left, ++r.right;
  if (r.bottom == r.top) --r.top, ++r.bottom;
  // The old frame goes before rect is overwritten, because rect is the sole record of where it is.
  EraseRect();
  DrawFrame(container, r);
  rect = r;
  nothingDrawn = false;
  return DRAGDROP_S_USEDEFAULTCURSORS;
}

int32_t& ControlDragEffect(CPellanPanelObject& control) { return StateOf(control).dragEffect; }
bool ControlAllowsDrop(CPellanPanelObject& control) {
  auto it = States().find(&control);
  // Looks the control up with find, so asking does not create a state entry as StateOf would.
  return it != States().end() && it->second.allowDrop;
}

IDropTarget* ControlDropTarget(CPellanPanelObject& control) {
  DragState& s = StateOf(control);
  if (!s.target) s.target = new ControlDropTargetImpl(&control);
  return s.target;
}

void SetControlAllowDrop(CPellanPanelObject& control, bool on) {
  StateOf(control).allowDrop = on;
  HWND hwnd = control.WindowHandle();
  // The switch is stored even when there is no window yet, and DragEnter checks it again through
  // ControlAllowsDrop.
  if (!hwnd || !control.FormIsRunning()) return;
  if (on)
    RegisterDragDrop(hwnd, ControlDropTarget(control));
  else
    RevokeDragDrop(hwnd);
  DragAcceptFiles(hwnd, on ? 1 : 0);
}

bool ControlDoDragDrop(CPellanPanelObject& control, std::u16string_view name, std::u16string_view type) {
  int32_t& dragEffect = ControlDragEffect(control);
  if (!control.FormIsRunning() || dragEffect == 0) return false;
  if (name.size() > kDragTextLimit || type.size() > kDragTextLimit) ThrowRuntimeError(kErrorDragTextTooLong);
  const int32_t saved = dragEffect;
  // A zero dragEffect makes a nested drag call on the same control return false while the loop
  // runs.
  dragEffect = 0;
  // Puts dragEffect back on return or exception. A value stored in it during the drag is
  // overwritten.
  struct Restore {
    int32_t& cell;
    int32_t value;
    ~Restore() { cell = value; }
  } restore{dragEffect, saved};
  ControlDropSource& source = SourceOf(control);
  HGLOBAL block = BuildDragBlock(type, name);
  if (block && DragControlFormat()) source.data.SetBlock(block);
  else if (block) GlobalFree(block);
  DWORD allowed = static_cast<DWORD>(saved);
  // Holding Ctrl turns a permitted move into a copy: dragEffect 2 becomes 1, so the target fires
  // its drop event and the control stays where it is.
  if ((GetKeyState(VK_CONTROL) & 0x8000) && (allowed & DROPEFFECT_MOVE)) allowed = DROPEFFECT_COPY;
  if (allowed == 0) return false;
  source.rect = RECT{0, 0, 0, 0};
  source.nothingDrawn = true;
  // Must come before g_runningDrag is replaced, since ControlEndDrag ignores a control that is not
  // the running one.
  if (g_runningDrag) ControlEndDrag(*g_runningDrag, DROPEFFECT_NONE);
  g_runningDrag = &control;
  source.BeginDrag();
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(&source.data, &source, allowed, &effect);
  // If the drag was already ended inside the loop, for example by CancelControlDrag, this call
  // returns at once.
  ControlEndDrag(control, effect);
  return effect != DROPEFFECT_NONE;
}

void ControlEndDrag(CPellanPanelObject& control, DWORD effect) {
  if (g_runningDrag != &control) return;
  ControlDropSource& source = SourceOf(control);
  source.cancelled = true;
  ReleaseCapture();
  if (!source.nothingDrawn) {
    // Erased before the control moves: a repaint in between would make the second inversion leave
    // marks.
    source.EraseRect();
    IControlContainer* c = control.Container();
    if (effect == DROPEFFECT_MOVE && c) {
      RECT r = source.rect;
      // The frame is in client coordinates, so the scroll offset is added back: left 40 in a form
      // scrolled by 100 becomes 140.
      if (control.ParentKind() != kKindContainer) {
        const int dx = c->ScrollOffsetX(), dy = c->ScrollOffsetY();
        r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
      }
      // A drag rectangle at most 2 pixels across makes a control placed by
      // its ends (a Line) exactly vertical (or horizontal).
      const bool wide = r.right - r.left > 2, tall = r.bottom - r.top > 2;
      const double x0 = ToMetricX(control, r.left), x1 = ToMetricX(control, wide ? r.right : r.left);
      const double y0 = ToMetricY(control, r.top), y1 = ToMetricY(control, tall ? r.bottom : r.top);
      // MoveEnds takes both ends; when it answers false, the control is placed by its top left
      // corner and keeps its size.
      if (!control.MoveEnds(x0, x1, y0, y1)) {
        control.Left(x0, true);
        control.Top(y0, true);
      }
      if (HWND hwnd = control.WindowHandle())
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
  }
  source.rect = RECT{0, 0, 0, 0};
  source.nothingDrawn = true;
  source.data.Empty();
  g_runningDrag = nullptr;
}

void CancelControlDrag() {
  if (g_runningDrag) ControlEndDrag(*g_runningDrag, DROPEFFECT_NONE);
}

CPellanPanelObject* RunningControlDrag() { return g_runningDrag; }

void ForgetControlDrag(CPellanPanelObject* control) {
  auto it = States().find(control);
  if (it == States().end()) return;
  if (g_runningDrag == control) {
    // The source exists here, because ControlDoDragDrop creates it before it sets g_runningDrag.
    it->second.source->cancelled = true;
    g_runningDrag = nullptr;
  }
  if (ControlDropTargetImpl* target = it->second.target) {
    // OLE may still hold a reference to the target, which then outlives the control. The methods
    // test owner_ for null, so later calls do not reach the control.
    target->owner_ = nullptr;
    target->Release();
  }
  States().erase(it);
}

// ---- the drop target ----

HRESULT ControlDropTargetImpl::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  drag_ = FormDragData{};
  DWORD answer = DROPEFFECT_NONE;
  ISupports* object = owner_ ? owner_->LanguageObject() : nullptr;
  if (object && ControlAllowsDrop(*owner_)) {
    drag_ = ReadFormDragData(data, keyState);
    answer = drag_.effect;
    if (answer != DROPEFFECT_NONE) {
      double x = 0, y = 0;
      ControlPoint(*owner_, point, &x, &y);
      TakeDropEffect(FireEvent32(object, x, y, drag_.type.c_str(), drag_.name.c_str()), &answer);
    }
  }
  effect_ = answer;
  if (effect) *effect = answer;
  return S_OK;
}

HRESULT ControlDropTargetImpl::DragOver(DWORD, POINTL point, DWORD* effect) {
  DWORD answer = effect_;
  // After a refusal in DragEnter the event is not fired and the refusal is repeated. An answer
  // changed here is not kept in effect_, so the next move starts again from DragEnter's answer.
  if (effect_ & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) {
    ISupports* object = owner_ ? owner_->LanguageObject() : nullptr;
    if (!object || !owner_->WindowHandle()) {
      answer = DROPEFFECT_NONE;
    } else {
      double x = 0, y = 0;
      ControlPoint(*owner_, point, &x, &y);
      TakeDropEffect(FireEvent33(object, x, y, drag_.type.c_str(), drag_.name.c_str()), &answer);
    }
  }
  if (effect) *effect = answer;
  return S_OK;
}

HRESULT ControlDropTargetImpl::DragLeave() {
  if (effect_ != DROPEFFECT_NONE && owner_)
    if (ISupports* object = owner_->LanguageObject()) FireEvent34(object);
  effect_ = DROPEFFECT_NONE;
  return S_OK;
}

HRESULT ControlDropTargetImpl::Drop(IDataObject*, DWORD, POINTL point, DWORD* effect) {
  // On entry *effect holds what the source permits. A value of 2 takes the move branch below; 1,
  // as with Ctrl held, goes on to the event.
  const DWORD allowed = effect ? *effect : DROPEFFECT_NONE;
  const DWORD offered = effect_ | allowed;
  effect_ = DROPEFFECT_NONE;
  if (!(allowed & (DROPEFFECT_COPY | DROPEFFECT_LINK))) {
    // A plain move: the drag source moves the control; onDrop is not fired.
    if (effect) *effect = (offered & DROPEFFECT_MOVE) ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
    return S_OK;
  }
  DWORD answer = DROPEFFECT_NONE;
  ISupports* object = owner_ ? owner_->LanguageObject() : nullptr;
  // Files arrive as WM_DROPFILES at the control.
  if (object && !drag_.fileDrop && !drag_.type.empty() && !drag_.name.empty()) {
    double x = 0, y = 0;
    ControlPoint(*owner_, point, &x, &y);
    EventResult result = FireEvent35(object, x, y, drag_.type.c_str(), drag_.name.c_str());
    // Only a logical true accepts the drop; another type or no result leaves the answer at none.
    if (result && result.Value().type == kTypeLogical && result.Value().Int()) answer = DROPEFFECT_COPY;
  }
  if (effect) *effect = answer;
  return S_OK;
}

// ---- dropped files ----

void ControlOnDropFiles(CPellanPanelObject& control, HDROP drop) {
  if (!control.FormWindow() || !control.FormIsRunning()) return;
  ISupports* object = control.LanguageObject();
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  if (!control.Window() || count == 0 || !object) {
    DragFinish(drop);
    ThrowRuntimeError(kErrorDropUnreadable);
  }
  POINT p{};
  // A false result means the drop point lies outside the client area, or no point was available to
  // convert; the cursor position is used instead.
  if (!DragQueryPoint(drop, &p)) {
    GetCursorPos(&p);
    if (HWND hwnd = control.WindowHandle()) ScreenToClient(hwnd, &p);
  }
  const double x = ToMetricX(control, p.x), y = ToMetricY(control, p.y);
  for (UINT i = 0; i < count; ++i) {
    // The name is read whole: a name that does not fit is not cut into
    // another file's name.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::u16string name(length, u'\0');
    // The length excludes the terminating zero, hence length + 1 for the buffer. A name of 260
    // characters passes and one of 261 raises the error, after events for the earlier files have
    // fired.
    if (length == 0 || length > kDragTextLimit || DragQueryFileW(drop, i, name.data(), length + 1) != length) {
      // Frees the drop handle first, because the throw skips the DragFinish at the end.
      DragFinish(drop);
      ThrowRuntimeError(kErrorDropUnreadable);
    }
    FireEvent35(object, x, y, u"F", name.c_str());
  }
  DragFinish(drop);
}

// ---- the language's view (interface 284 of a control) ----

int CPellanPanelObject::DragDropPart::DragEffect(int value, bool set) {
  int32_t& effect = ControlDragEffect(*owner);
  if (set) effect = value;
  return effect;
}
void CPellanPanelObject::DragDropPart::AcceptDrops(bool accept) { SetControlAllowDrop(*owner, accept); }
bool CPellanPanelObject::DragDropPart::AllowsDrop() { return ControlAllowsDrop(*owner); }
bool CPellanPanelObject::DragDropPart::DoDrag(std::u16string_view name, std::u16string_view type) {
  return ControlDoDragDrop(*owner, name, type);
}

}  // namespace vorn
