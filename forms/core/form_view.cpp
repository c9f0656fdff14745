/*
 * Runs the window that fills a form's client area and stands between the control windows and the
 * form window that owns it. The constructor registers the view as a control container, CreateView
 * makes the window and attaches the document, and from then on the message table brings in
 * painting, colours, keys, focus, size and dropped files. Nearly all container calls go straight
 * to the owner, so the view holds no list of controls. The picture is drawn while the background
 * is erased, from a memory bitmap or from a cached stretched image. A view can be the owner's
 * current one or a different one, and focus, resizing and the end of the window depend on which it
 * is.
 */
#include "forms/core/form_view.h"

#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/services/form_face.h"
#include "forms/services/list_controls.h"
#include "forms/core/form_window.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr DWORD kViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;  // 0x56800000
constexpr UINT kViewId = 0xE900;
// Posted by OnNotify to the tab window itself, not to the view.
constexpr UINT kMessagePageChanged = WM_USER + 1000;  // 2024
constexpr int kRulerRoom = 20;
constexpr WPARAM kKeyF2 = 0x71;
constexpr int kImageClass = kKindImage;

// The control behind a window (interface 54), or null.
CPellanPanelObject* ControlOfWindow(CWnd* window) {
  // Null goes through: no window, or a window without the control interface, gives null, so
  // callers test the result only once.
  return window ? QueryAs<CPellanPanelObject>(QueryWndInterface(window, kIidControl), kIidControl) : nullptr;
}

ISupports* LanguageObjectOf(CPellanPanelObject* c) { return c ? c->LanguageObject() : nullptr; }

}  // namespace

VORN_IMPLEMENT_DYNCREATE(CTazraFormDoc, CDocument)

bool CTazraFormDoc::HasVisibleView() const {
  // Views without a parent frame are passed over. One visible frame is enough, and a document with
  // no views gives false.
  for (CView* view : Views()) {
    CWnd* frame = view->GetParentFrame();
    if (frame && frame->IsWindowVisible()) return true;
  }
  return false;
}

// ---- the view ----

const MessageMapEntry CTazraFormView::messageEntries[] = {
    VORN_MESSAGE(WM_ERASEBKGND, CTazraFormView::OnEraseBackground),
    VORN_MESSAGE(WM_CTLCOLOREDIT, CTazraFormView::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORLISTBOX, CTazraFormView::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORBTN, CTazraFormView::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORSCROLLBAR, CTazraFormView::OnControlColor),
    VORN_MESSAGE(WM_CTLCOLORSTATIC, CTazraFormView::OnControlColor),
    VORN_MESSAGE(WM_KEYDOWN, CTazraFormView::OnKeyDown),
    VORN_MESSAGE(WM_CHAR, CTazraFormView::OnChar),
    VORN_MESSAGE(WM_SETFOCUS, CTazraFormView::OnSetFocus),
    VORN_MESSAGE(WM_MOUSEACTIVATE, CTazraFormView::OnViewMouseActivate),
    VORN_MESSAGE(WM_VKEYTOITEM, CTazraFormView::OnViewVKeyToItem),
    VORN_MESSAGE(WM_SIZE, CTazraFormView::OnSize),
    VORN_MESSAGE(WM_DROPFILES, CTazraFormView::OnDropFiles),
    VORN_MESSAGE(WM_LBUTTONDOWN, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_LBUTTONUP, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_MBUTTONDOWN, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_MBUTTONDBLCLK, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_MBUTTONUP, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_RBUTTONDOWN, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_RBUTTONDBLCLK, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_RBUTTONUP, CTazraFormView::OnViewMouse),
    VORN_MESSAGE(WM_MOUSEMOVE, CTazraFormView::OnViewMouse),
};
// Messages without an entry above fall through to the scroll view's own map.
const MessageMap CTazraFormView::messageMap{"CTazraFormView", &CScrollView::messageMap,
                                            CTazraFormView::messageEntries};
VORN_IMPLEMENT_DYNAMIC(CTazraFormView, CScrollView)

CTazraFormView::CTazraFormView(CDefFormWind* owner) : owner_(owner) {
  // The cast picks which ISupports base is registered, since IControlList leads to one as well.
  // The destructor undoes the registration with ForgetWndObjects.
  SetWndSupports(this, static_cast<IControlContainer*>(this));
}

// The window is destroyed before the registration is dropped, because messages sent during its
// destruction can still reach this object.
CTazraFormView::~CTazraFormView() {
  DropBackgroundCache();
  if (hwnd) DestroyWindow();
  ForgetWndObjects(this);
}

ISupports* CTazraFormView::FormObject() { return owner_->LanguageObject(); }

POINT CTazraFormView::ClientOrigin() const {
  if (!owner_->RunMode() && GetFormDesignerShowRuler()) return {kRulerRoom, kRulerRoom};
  return {0, 0};
}

// A call while the window exists returns true at once and keeps the document of the first call. A
// null document is accepted; the view is then attached to none.
bool CTazraFormView::CreateView(CTazraFormDoc* document) {
  if (hwnd) return true;
  document_ = document;
  const POINT origin = ClientOrigin();
  RECT area{};
  owner_->GetClientRect(&area);
  const RECT rect{origin.x, origin.y, origin.x + area.right - area.left, origin.y + area.bottom - area.top};
  if (!CreateEx(0, nullptr, u"", kViewStyle, rect, owner_, kViewId)) return false;
  deleteOnDestroy = false;
  if (document_) document_->AddView(this);
  // The sunken edge only where the form asks for it (embedded mode, which
  // keeps it, does not exist in this system).
  if (!owner_->ClientEdge() && (GetExStyle() & WS_EX_CLIENTEDGE)) {
    // CreateEx was given no extended style, so an edge found here was added while the window was
    // being made and has to be taken off afterwards.
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(GetExStyle() & ~WS_EX_CLIENTEDGE));
    // Windows keeps the old frame measurements after a style change until SWP_FRAMECHANGED makes
    // it calculate them again; position, size and order stay as they are.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return true;
}

// The ruler room comes off the size as well as moving the corner: for 400 x 300 with rulers shown
// the view sits at (20, 20) and is 380 x 280, so its far edges still meet the owner's.
void CTazraFormView::Reposition(int width, int height) {
  if (!hwnd) return;
  const POINT origin = ClientOrigin();
  SetWindowPos(nullptr, origin.x, origin.y, width - origin.x, height - origin.y,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The view object is not deleted here; it outlives its window until whoever holds it deletes it.
void CTazraFormView::PostNcDestroy() {
  // The owner's current view lives as long as the owner; any other view
  // hosts the form elsewhere and takes the form with it.
  if (owner_ && owner_->View() != this) owner_->Release();
}

// The owner gets the first chance at a command and the scroll view's routing sees just what it
// declines. Codes other than a plain command (0) or an update with a state object skip the owner.
bool CTazraFormView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  bool enabled = true;
  // A probe asks as an update does, without a state to set.
  if (owner_ && call.probe) {
    // The enabled flag is dropped here: a probe only wants to know whether somebody handles the
    // command.
    if (owner_->ApplyFormatCommand(id, true, &enabled)) return true;
    return CScrollView::OnCmdMsg(id, code, call);
  }
  const bool update = code == kUpdateCommandCode && call.update;
  if (owner_ && (update || code == 0) &&
      owner_->ApplyFormatCommand(id, update, &enabled, call.update, reinterpret_cast<HWND>(call.lParam), &call))
    return true;
  return CScrollView::OnCmdMsg(id, code, call);
}

// No reference is counted, as AddRef and Release of the view do nothing. A pointer from here is
// good only while the view exists.
ISupports* CTazraFormView::QueryInterface(int id) {
  switch (id) {
    case kIidControlContainer: return static_cast<IControlContainer*>(this);
    case kIidControlList: return static_cast<IControlList*>(this);
    default: return nullptr;
  }
}

// ---- IControlContainer: what goes to the owner ----

int CTazraFormView::ControlCount() { return owner_->ControlCount(); }
// The forwarders in this group use owner_ without testing it, so the view must not be called as a
// container once the form window is gone.
CWnd* CTazraFormView::ControlWindowAt(int index) { return owner_->ControlWindowAt(index); }
CPellanPanelObject* CTazraFormView::ControlAt(int index) { return owner_->ControlAt(index); }
int CTazraFormView::OfferKey(UINT character, LPARAM keyData, CPellanPanelObject* control) {
  return owner_->OfferKey(character, keyData, control);
}
CDefWind* CTazraFormView::FormWindow() { return owner_; }
void CTazraFormView::AddControl(CPellanPanelObject* control) { owner_->AddControl(control); }
int CTazraFormView::MoveControl(int from, int to) { return owner_->MoveControl(from, to); }
void CTazraFormView::RemoveControlAt(int index) { owner_->RemoveControlAt(index); }
int CTazraFormView::IndexOfControl(ISupports* object) { return owner_->IndexOfControl(object); }
int CTazraFormView::ScrollOffsetX() { return owner_->ScrollOffsetX(); }
int CTazraFormView::ScrollOffsetY() { return owner_->ScrollOffsetY(); }
void CTazraFormView::ScrollControlIntoView(CWnd* window) { owner_->ScrollControlIntoView(window); }
int CTazraFormView::CloseDropDowns() { return owner_->CloseDropDowns(); }
int CTazraFormView::CharUnitHeight() { return owner_->CharUnitHeight(); }
int CTazraFormView::CharUnitWidth() { return owner_->CharUnitWidth(); }
CPellanPanelObject* CTazraFormView::GetDefaultButton() { return owner_->GetDefaultButton(); }
bool CTazraFormView::HasControlNamed(std::u16string_view name) { return owner_->HasControlNamed(name); }
int CTazraFormView::PageNo() { return owner_->PageNo(); }
void CTazraFormView::PaintControls(HDC dc) { owner_->PaintControls(dc); }
int CTazraFormView::FocusContainer() { return owner_->FocusContainer(); }
HBRUSH CTazraFormView::BackgroundBrush() { return owner_->BackgroundBrush(); }
int CTazraFormView::Metric() { return owner_->Metric(); }
ISupports* CTazraFormView::ContainerObject() { return owner_->LanguageObject(); }
int CTazraFormView::HasBackground() { return owner_->HasBackground(); }
void CTazraFormView::CloseIfAllowed() { owner_->CloseIfAllowed(); }
void CTazraFormView::SubmitFromControl(CPellanPanelObject* control) { owner_->SubmitFromControl(control); }
CWnd* CTazraFormView::GetFocusControl() { return owner_->GetFocusControl(); }
void CTazraFormView::SetFocusControl(CWnd* window) { owner_->SetFocusControl(window); }
void CTazraFormView::Hold() { owner_->Hold(); }
void CTazraFormView::LetGo() { owner_->LetGo(); }
bool CTazraFormView::HasSubFormNamed(std::u16string_view name) { return owner_->HasSubFormNamed(name); }

// ---- IControlList ----

ISupports* CTazraFormView::FirstControl() {
  // Goes from index 0 to the window, its control and then its language object; a gap at any step
  // gives null.
  return ControlCount() > 0 ? LanguageObjectOf(ControlOfWindow(ControlWindowAt(0))) : nullptr;
}

// The step is taken by the control's own container rather than by this view, so a control nested
// in another container is followed within that one.
ISupports* CTazraFormView::NextControl(ISupports* object) {
  CPellanPanelObject* c = ControlOfObject(object);
  IControlContainer* container = c ? c->Container() : nullptr;
  return container ? LanguageObjectOf(container->NextControl(c)) : nullptr;
}

ISupports* CTazraFormView::PreviousControl(ISupports* object) {
  CPellanPanelObject* c = ControlOfObject(object);
  return c ? LanguageObjectOf(IControlContainer::PreviousControl(c)) : nullptr;
}

// ---- painting ----

LRESULT CTazraFormView::OnEraseBackground(WPARAM wParam, LPARAM) { return PaintBackground(reinterpret_cast<HDC>(wParam)); }

// Black dots at the grid crossings: black rows, then columns in the
// background colour, then the rows again with XOR, which leaves the
// crossings black and the rest as it was.
void CTazraFormView::DrawGrid(HDC dc, const RECT& update, COLORREF background) {
  const SIZE cell = Designer().GridCellSize(owner_);
  const int w = cell.cx, h = cell.cy;
  // A cell of 0 would also keep the loops below from ever advancing.
  if (w <= 1 || h <= 1) return;
  // The first column is the first multiple of the cell width at or after the update area's left
  // edge. With a cell of 12 and an edge at 30, x0 goes 12, 24, 36. Unscrolled, the line at 0 is
  // left out.
  int x0 = ScrollOffsetX() != 0 ? 0 : w;
  while (x0 < update.left) x0 += w;
  int y0 = ScrollOffsetY() != 0 ? 0 : h;
  while (y0 < update.top) y0 += h;
  auto rows = [&] {
    for (int y = y0; y < update.bottom; y += h) {
      MoveToEx(dc, x0, y, nullptr);
      LineTo(dc, update.right, y);
    }
  };
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  rows();
  SelectObject(dc, GetCachedSolidPen(background));
  for (int x = x0; x < update.right; x += w) {
    MoveToEx(dc, x, y0, nullptr);
    LineTo(dc, x, update.bottom);
  }
  // The pen still has the background colour. On 0xC0C0C0 a black row pixel becomes 0 XOR 0xC0C0C0,
  // the background again, while a crossing, which the columns had painted 0xC0C0C0, becomes 0,
  // black. This works only with the same rows and pen as before.
  const int oldRop = SetROP2(dc, R2_XORPEN);
  rows();
  SetROP2(dc, oldRop);
  SelectObject(dc, oldPen);
}

// cachedImage_ is just remembered for comparison and belongs to the form's face, so it is cleared
// but not deleted.
void CTazraFormView::DropBackgroundCache() {
  if (backgroundCache_) DeleteObject(backgroundCache_);
  backgroundCache_ = nullptr;
  cachedImage_ = nullptr;
}

bool CTazraFormView::DrawBackgroundImage(HDC dc) {
  IFormFace* face = owner_->FormFace();
  HBITMAP image = face ? face->BackgroundBitmap() : nullptr;
  if (!image || !dc) return false;
  RECT client{};
  GetClientRect(&client);
  // The scrolled-off part counts too: a 400 x 300 client scrolled down by 100 needs 400 x 400,
  // which drawn at y = -100 still reaches the bottom edge. A changed scroll offset therefore
  // changes the size and rebuilds the cache.
  const SIZE size{client.right + owner_->ScrollOffsetX(), client.bottom + owner_->ScrollOffsetY()};
  if (size.cx <= 0 || size.cy <= 0) return false;
  if (!backgroundCache_ || cachedImage_ != image || cachedSize_.cx != size.cx || cachedSize_.cy != size.cy) {
    DropBackgroundCache();
    BITMAP info{};
    GetObjectW(image, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HDC cache = CreateCompatibleDC(dc);
    backgroundCache_ = CreateCompatibleBitmap(dc, size.cx, size.cy);
    HGDIOBJ oldSource = SelectObject(source, image);
    HGDIOBJ oldCache = SelectObject(cache, backgroundCache_);
    StretchBlt(cache, 0, 0, size.cx, size.cy, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // A bitmap can be selected into just one device context at a time, so it must be released here
    // before the drawing below selects it again.
    SelectObject(cache, oldCache);
    SelectObject(source, oldSource);
    DeleteDC(cache);
    DeleteDC(source);
    cachedImage_ = image;
    cachedSize_ = size;
  }
  HDC cache = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(cache, backgroundCache_);
  // The image stays with the controls: scrolled, it moves as they do.
  BitBlt(dc, -owner_->ScrollOffsetX(), -owner_->ScrollOffsetY(), size.cx, size.cy, cache, 0, 0, SRCCOPY);
  SelectObject(cache, old);
  DeleteDC(cache);
  return true;
}

// Without a background the picture is composed in memory and copied in one go, which avoids
// flicker; with one it is drawn straight into the target. The controls come last in both cases, so
// they lie over grid and image.
LRESULT CTazraFormView::PaintBackground(HDC target) {
  RECT client{};
  GetClientRect(&client);
  if (client.bottom - client.top == 0 || !target) return 1;
  RECT window{}, update{};
  GetWindowRect(&window);
  // Outside a pending repaint, as when a caller passes its own context, there is no update area
  // and the whole client is drawn.
  if (!GetUpdateRect(hwnd, &update, 0) || IsRectEmpty(&update)) update = client;
  const bool design = !owner_->RunMode();
  if (!HasBackground()) {
    HDC memory = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, client.right + 1, client.bottom + 1);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    const COLORREF background = owner_->BackgroundColor();
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(memory, &update, brush);
    const bool dataModule = FormObject() && FormObject()->QueryInterface(kIidDataModule);
    if (design && GetFormDesignerShowGrid() && !dataModule) DrawGrid(memory, update, background);
    PaintControls(memory);
    // Only the update area was filled, so the rest of the memory bitmap holds undefined pixels and
    // must not be copied.
    BitBlt(target, update.left, update.top, update.right - update.left, update.bottom - update.top, memory, update.left,
           update.top, SRCCOPY);
    // GDI does not delete a bitmap that is still selected, so the old one goes back first.
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteObject(brush);
    DeleteDC(memory);
  }
  const int scrollBar = owner_->ScrollBarSetting();
  if (design && scrollBar != 1 && scrollBar != 2) {
    // The guide marks the client area of a 640 x 480 window: the view's borders are taken off.
    // With a window 402 wide around a client of 400, the line stands at 638.
    const int right = 640 - ((window.right - window.left) - (client.right - client.left));
    const int bottom = 480 - ((window.bottom - window.top) - (client.bottom - client.top));
    HGDIOBJ oldPen = SelectObject(target, GetCachedSolidPen(0));
    MoveToEx(target, right, 0, nullptr);
    LineTo(target, right, bottom);
    LineTo(target, -1, bottom);
    SelectObject(target, oldPen);
  }
  if (HasBackground()) {
    // The image covers the whole client, so the plain colour is needed only when there is none.
    if (!DrawBackgroundImage(target)) FillRect(target, &update, GetCachedSolidBrush(owner_->BackgroundColor()));
    PaintControls(target);
  }
  if (!design) RepaintUnder(update);
  return 1;
}

// Lets a child show what lies behind it. With a background, the view's picture is drawn into the
// child's context shifted by the child's place: for a child at (50, 30) the view's point (50, 30)
// lands on (0, 0). The shift is taken back for the caller.
void CTazraFormView::PaintChildBackground(CWnd* child, HDC dc) {
  if (!child || !child->hwnd || !dc) return;
  RECT r{};
  if (HasBackground()) {
    child->GetWindowRect(&r);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    OffsetViewportOrgEx(dc, -r.left, -r.top, nullptr);
    DrawBackgroundImage(dc);
    owner_->PaintControls(dc);
    OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
    return;
  }
  child->GetClientRect(&r);
  FillRect(dc, &r, GetCachedSolidBrush(owner_->BackgroundColor()));
}

// ---- control colours ----

HBRUSH CTazraFormView::ChildColors(HDC dc, CWnd* child) {
  // Black on white is the starting point when a control names no colours of its own.
  COLORREF text = 0, back = 0xFFFFFF;
  HBRUSH brush = GetCachedSolidBrush(owner_->BackgroundColor());
  CPellanPanelObject* control = ControlOfWindow(child);
  // A window that is no control gets the form's brush, and its context is left untouched.
  if (!control) return brush;
  // A drop-down combo box with an edit field shows the form's colours.
  auto* combo = QueryAs<IComboBoxProps>(control, kIidComboBoxProps);
  const std::u16string colorText =
      combo && combo->Style(0, false) == kComboStyleDropDown ? owner_->ColorText() : control->colorNormal;
  if (!colorText.empty()) {
    uint32_t fore = 0, background = 0;
    ParseColorPair(colorText, fore, background);
    text = fore;
    back = background;
  }
  // Has to follow the parsing, since the disabled colour is picked from the final background and
  // text colours.
  if (!control->IsEnabledBit()) text = CPellanPanelObject::PickDisabledTextColor(back, text);
  // A solid ground needs both a colour text and a control that is not transparent. Otherwise the
  // hollow brush leaves what is already drawn behind the text.
  if (!colorText.empty() && !control->Aggregate()->transparent) {
    brush = GetCachedSolidBrush(back);
    SetBkColor(dc, back);
  } else {
    brush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    SetBkMode(dc, TRANSPARENT);
  }
  SetTextColor(dc, text);
  UnrealizeObject(brush);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  SetBrushOrgEx(dc, origin.x % 7, origin.y % 7, nullptr);
  // For an image control the context has already been given its text colour and brush origin; just
  // the brush is withheld.
  return control->Kind() == kImageClass ? nullptr : brush;
}

LRESULT CTazraFormView::OnControlColor(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<LRESULT>(
      ChildColors(reinterpret_cast<HDC>(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
}

// ---- keys, focus, notices, size ----

LRESULT CTazraFormView::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  // Any key press ends a mouse capture, whichever way the key goes afterwards.
  ReleaseCapture();
  // A running form acts on Escape and its paging keys wherever its focus is,
  // the view's own included (as when the form has no control to take it).
  const bool formsKey = wParam == VK_ESCAPE || wParam == VK_PRIOR || wParam == VK_NEXT ||
                        (wParam == VK_HOME && GetKeyState(VK_CONTROL) < 0);
  // In design mode all keys go to the owner. In run mode Ctrl+Home does, while Home alone gets the
  // default handling; a negative key state means the key is down.
  if (wParam == kKeyF2 || formsKey || !owner_->RunMode()) return owner_->SendMessage(WM_KEYDOWN, wParam, lParam);
  return Default();
}

LRESULT CTazraFormView::OnChar(WPARAM wParam, LPARAM lParam) {
  // The null control says the key was typed into the view itself. A nonzero answer means it was
  // used, and the default handling is skipped.
  if (owner_->OfferKey(static_cast<UINT>(wParam), lParam, nullptr)) return 0;
  return Default();
}

LRESULT CTazraFormView::OnSetFocus(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // Passes the focus on to the control that last had it, so that a running form gets it back where
  // it was. Design mode keeps the focus on the view, and so does a remembered control whose window
  // is gone.
  if (owner_->View() == this && owner_->RunMode())
    if (CWnd* remembered = owner_->GetFocusControl(); remembered && remembered->hwnd) remembered->SetFocus();
  return result;
}

LRESULT CTazraFormView::OnViewVKeyToItem(WPARAM wParam, LPARAM lParam) {
  // -1 tells the list box to carry out its own action for the key, so lists keep working when the
  // form has no window.
  return owner_->hwnd ? SendMessageW(owner_->hwnd, WM_VKEYTOITEM, wParam, lParam) : -1;
}

LRESULT CTazraFormView::OnViewMouseActivate(WPARAM, LPARAM) {
  // The cast relies on GetParentFrame returning nothing but frame windows.
  if (CWnd* frame = GetParentFrame()) static_cast<CFrameWnd*>(frame)->SetActiveView(this);
  return Default();
}

// A tab box that changed its page (from any child id) is told once the
// change is through.
bool CTazraFormView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == TCN_SELCHANGE) PostMessageW(header->hwndFrom, kMessagePageChanged, 0, 0);
  return CScrollView::OnNotify(wParam, lParam, result);
}

LRESULT CTazraFormView::OnSize(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  const int cx = LOWORD(lParam), cy = HIWORD(lParam);
  SizeChanged(static_cast<int>(wParam), cx, cy);
  // The designer hears only about the owner's current view.
  if (owner_ && owner_->View() == this) Designer().SurfaceResized(owner_);
  // A view hosted elsewhere leads and the form window follows its size. A width of 0, as when
  // minimized, leaves the form as it is.
  if (cx > 0 && owner_ && owner_->View() != this && owner_->hwnd) {
    RECT client{}, window{};
    owner_->GetClientRect(&client);
    owner_->GetWindowRect(&window);
    // MoveWindow takes a child's place in its parent's client coordinates, whereas GetWindowRect
    // gives screen ones.
    if (HWND parent = ::vorn::GetParent(owner_->hwnd))
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    // Grows the window by the difference between the two client sizes, which keeps its borders: a
    // form 308 wide with a client of 300 becomes 308 + 400 - 300 = 408 for a view of 400.
    owner_->MoveWindow(window.left, window.top, window.right - window.left + cx - client.right,
                       window.bottom - window.top + cy - client.bottom, true);
    Invalidate(true);
  }
  return result;
}

// ---- dropped files ----

LRESULT CTazraFormView::OnDropFiles(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  // The drop is finished however this ends, before an error leaves.
  struct Finish {
    HDROP drop;
    ~Finish() { DragFinish(drop); }
  } finish{drop};
  // The index 0xFFFFFFFF asks for the number of files rather than for a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  if (!owner_ || !FormObject() || count == 0) RaiseError(kErrorDropUnreadable);
  POINT point{};
  // The place is where the cursor is now, when the message is handled, and all files of the drop
  // share it.
  GetCursorPos(&point);
  ScreenToClient(hwnd, &point);
  const int metric = Metric();
  // The event receives the point in the form's own units, not in pixels.
  const double x = ConvertX(kMetricPixels, metric, point.x), y = ConvertY(kMetricPixels, metric, point.y);
  for (UINT i = 0; i < count; ++i) {
    // Room for 260 characters and the closing null; a longer path is cut off.
    char16_t name[261] = {};
    if (DragQueryFileW(drop, i, name, 261) == 0) RaiseError(kErrorDropUnreadable);
    // One event per file, in the drop's order. If the third name cannot be read, the events for
    // the first two have already run.
    FireEvent35(FormObject(), x, y, u"F", name);
  }
  return 0;
}

}  // namespace vorn
