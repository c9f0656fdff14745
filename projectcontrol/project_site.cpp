// The project control in its host's window (project_control.h): the
// activation verbs that give it its window with the inner frame, its place,
// the "Properties" verb with the property page (dialog 50), the connection
// point of `_DProjectEvents` and the stock events of its own window.
#include <algorithm>
#include <string>

#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_control.h"
#include "projectcontrol/project_strings.h"
#include "projectcontrol/project_windows.h"

namespace vorn::project {

namespace {

// Runs the control inside its host's window and reports events to the host. DoVerb creates the
// window on demand, and CreateControlWindow stores the control's pointer in the window's user
// data, from which WindowProcedure finds the control again. Mouse and key messages become events
// that the connection point sends to the sinks added by Advise. Close, also used by
// InPlaceDeactivate, destroys the window, and a later activation verb can create a new one. The
// property sheet is independent of that window and needs only an owner.
constexpr DISPID kMouseUpEvent = -607, kDblClickEvent = -601, kKeyPressEvent = -603;

}  // namespace

// ---- the connection point ----

HRESULT CProjectEventPoint::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = iid == IID_IUnknown || iid == IID_IConnectionPoint ? static_cast<IConnectionPoint*>(this) : nullptr;
  if (!*out) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

// The point lives as long as its control.
ULONG CProjectEventPoint::AddRef() { return owner_.AddRef(); }
// The count is the control's own, so a release here can be the one that ends the control and this
// point with it.
ULONG CProjectEventPoint::Release() { return owner_.Release(); }

HRESULT CProjectEventPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = DIID__DProjectEvents;
  return S_OK;
}

HRESULT CProjectEventPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = &owner_;
  // The container pointer handed out is the control, and the caller owns this reference.
  owner_.AddRef();
  return S_OK;
}

HRESULT CProjectEventPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  IDispatch* events = nullptr;
  // The event interface itself is preferred, but plain IDispatch will do, because Fire calls
  // nothing beyond Invoke.
  if (FAILED(sink->QueryInterface(DIID__DProjectEvents, reinterpret_cast<void**>(&events))) || !events)
    if (FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))) || !events)
      return CONNECT_E_CANNOTCONNECT;
  *cookie = ++lastCookie_;
  // The list takes over the reference that QueryInterface gave; Unadvise or the destructor
  // releases it.
  sinks_.push_back({*cookie, events});
  return S_OK;
}

HRESULT CProjectEventPoint::Unadvise(DWORD cookie) {
  const auto found = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
  if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
  IDispatch* events = found->events;
  // The pointer is copied first because erase invalidates the iterator. The entry goes before the
  // release, so code run by the sink's Release no longer finds it in the list.
  sinks_.erase(found);
  events->Release();
  return S_OK;
}

void CProjectEventPoint::Fire(DISPID id, std::vector<VARIANT> arguments) {
  // Arguments go last to first; a sink may advise or unadvise meanwhile.
  std::reverse(arguments.begin(), arguments.end());
  const std::vector<Sink> sinks = sinks_;
  for (const Sink& sink : sinks) {
    // Keeps the sink alive through its own call, even if its handler unadvises it.
    sink.events->AddRef();
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    // The status is ignored, so a sink that fails does not keep the event from the others.
    sink.events->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    sink.events->Release();
  }
}

CProjectEventPoint::~CProjectEventPoint() {
  for (const Sink& sink : sinks_) sink.events->Release();
}

// ---- the control's window ----

LRESULT CProjectControl::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* control = reinterpret_cast<CProjectControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The pointer is null until CreateControlWindow sets it and again after WM_DESTROY; messages in
  // those spans get the default handling.
  if (!control) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      // The frame fills the whole client area; lParam carries the new width in its low word and
      // the height in its high word.
      if (control->frame_->hwnd)
        SetWindowPos(control->frame_->hwnd, nullptr, 0, 0, LOWORD(static_cast<DWORD>(lParam)),
                     HIWORD(static_cast<DWORD>(lParam)), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: control->FireMouseUp(message, wParam, lParam); return 0;
    case WM_LBUTTONDBLCLK: control->events_.Fire(kDblClickEvent, {}); return 0;
    case WM_CHAR: control->FireKeyPress(wParam); return 0;
    case WM_DESTROY:
      // Cuts the link in both directions, so messages after this one no longer reach the control,
      // and the control drops the handle even when the parent's destruction took the window down.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      control->window_ = nullptr;
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void CProjectControl::FireMouseUp(UINT message, WPARAM keys, LPARAM point) {
  const int16_t button = message == WM_LBUTTONUP ? 1 : message == WM_RBUTTONUP ? 2 : 4;
  // Shift counts 1 and Ctrl 2: releasing the left button with both held reports button 1 and shift
  // 3.
  const int16_t shift = static_cast<int16_t>(((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0));
  std::vector<VARIANT> arguments(4);
  for (VARIANT& v : arguments) VariantInit(&v);
  arguments[0].vt = arguments[1].vt = VT_I2;
  arguments[0].iVal = button;
  arguments[1].iVal = shift;
  arguments[2].vt = arguments[3].vt = VT_I4;
  // The cast to 16 bits keeps the sign: a low word of 0xFFFB is -5, a point left of the window.
  arguments[2].lVal = static_cast<int16_t>(LOWORD(static_cast<DWORD>(point)));
  arguments[3].lVal = static_cast<int16_t>(HIWORD(static_cast<DWORD>(point)));
  events_.Fire(kMouseUpEvent, arguments);
}

void CProjectControl::FireKeyPress(WPARAM character) {
  // KeyAscii goes by reference: the handler may change it (0 takes it away).
  int16_t keyAscii = static_cast<int16_t>(character);
  std::vector<VARIANT> arguments(1);
  VariantInit(&arguments[0]);
  arguments[0].vt = VT_BYREF | VT_I2;
  arguments[0].byref = &keyAscii;
  // Fire returns after the last Invoke, so the pointer to the local stays valid for the handlers.
  events_.Fire(kKeyPressEvent, arguments);
}

// ---- activation ----

bool CProjectControl::CreateControlWindow(HWND parent, const RECT& place) {
  // An existing window counts as success and keeps its place; moving it is left to SetObjectRects.
  if (window_) return true;
  RegisterProjectWindowClasses(&CProjectControl::WindowProcedure);
  window_ = CreateWindowExW(0, kControlWindowClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left,
                            place.top, place.right - place.left, place.bottom - place.top, parent, nullptr, nullptr,
                            nullptr);
  if (!window_) return false;
  // Set before the frame is created, so that messages arriving during its creation already find
  // the control.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The frame's rectangle is relative to the control's window: a place of {10, 20, 210, 120} gives
  // {0, 0, 200, 100}.
  const RECT client{0, 0, place.right - place.left, place.bottom - place.top};
  if (!frame_->Create(window_, client)) {
    // Without a frame the window is taken down again, so a later activation starts afresh instead
    // of finding a window with no frame.
    DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

HRESULT CProjectControl::DoVerb(LONG verb, const MSG*, IOleClientSite*, LONG, HWND parent, const RECT* position) {
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE: {
      // Repeated activation reuses the window: it moves only when a position is given, and needs
      // no parent.
      if (window_) {
        if (position) SetObjectRects(position, position);
        ShowWindow(window_, SW_SHOW);
        return S_OK;
      }
      if (!parent) return E_INVALIDARG;
      RECT place{};
      // Without a position the control fills the parent's client area.
      if (position)
        place = *position;
      else
        GetClientRect(parent, &place);
      return CreateControlWindow(parent, place) ? S_OK : E_FAIL;
    }
    case OLEIVERB_PROPERTIES: ShowPropertyFrame(parent ? parent : window_); return S_OK;
    default: return OLEOBJ_E_NOVERBS;
  }
}

HRESULT CProjectControl::Close(DWORD) {
  // DestroyWindow sends WM_DESTROY synchronously, so the frame is told only once the windows are
  // gone. With no window this step is skipped and Close still succeeds.
  if (window_) DestroyWindow(window_);
  frame_->OnWindowsDestroyed();
  window_ = nullptr;
  return S_OK;
}

HRESULT CProjectControl::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = window_;
  return window_ ? S_OK : E_FAIL;
}

HRESULT CProjectControl::InPlaceDeactivate() { return Close(OLECLOSE_NOSAVE); }

HRESULT CProjectControl::SetObjectRects(const RECT* position, const RECT*) {
  if (!position) return E_POINTER;
  // With no window yet, the call succeeds and stores nothing; DoVerb takes its place from its own
  // arguments.
  if (window_)
    MoveWindow(window_, position->left, position->top, position->right - position->left,
               position->bottom - position->top, 1);
  return S_OK;
}

HRESULT CProjectControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  if (iid != DIID__DProjectEvents) return CONNECT_E_NOCONNECTION;
  *point = &events_;
  events_.AddRef();
  return S_OK;
}

HRESULT CProjectControl::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  // By COM convention the caller frees this array with CoTaskMemFree, hence the task allocator.
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  if (!pages->pElems) return E_OUTOFMEMORY;
  pages->cElems = 1;
  pages->pElems[0] = CLSID_ProjectPropPage;
  return S_OK;
}

// ---- the property page ----

std::string PropertyPageTemplate() {
  DialogTemplate page;
  page.style = WS_CHILD | DS_SETFONT;
  page.cx = 250;
  page.cy = 62;
  page.face = u"MS Sans Serif";
  page.pointSize = 8;
  page.items.push_back({WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 25, 229, 16, static_cast<WORD>(-1), u"Static",
                        u"TODO: Place controls to manipulate properties of Project Control on this dialog.", {}});
  return BuildDialogTemplate(page);
}

namespace {

// Returning 1 for WM_INITDIALOG lets the dialog manager set the initial focus; 0 leaves other
// messages to default handling.
intptr_t PageProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? 1 : 0; }

}  // namespace

bool ShowPropertyFrame(HWND owner) {
  // The sheet structures hold bare pointers into these three strings, so they must stay alive
  // until PropertySheetW returns.
  const std::string page = PropertyPageTemplate();
  const std::u16string title = ProjectString(kStringPageCaption);
  const std::u16string caption = ProjectString(kStringTypeName);
  PROPSHEETPAGEW sheetPage{};
  sheetPage.dwSize = sizeof sheetPage;
  // The template comes from memory instead of a resource, and the page's tab shows pszTitle
  // instead of a title in the template.
  sheetPage.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
  sheetPage.pszTemplate = page.data();
  sheetPage.pszTitle = title.c_str();
  sheetPage.pfnDlgProc = PageProcedure;
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  // PSH_PROPSHEETPAGE makes the header read ppsp as an array of nPages page structures, here a
  // single one.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_PROPTITLE;
  header.hwndParent = owner;
  header.pszCaption = caption.c_str();
  header.nPages = 1;
  header.ppsp = &sheetPage;
  return PropertySheetW(&header) == 1;
}

}  // namespace vorn::project
