/*
 * Hosts one in-process COM control in a child window and carries events, state and drawing between
 * the two. The constructor resolves the class text, makes the window and the sink, and creates the
 * control last, since creation uses both. Creation gives the control a site, loads or initialises
 * its state, connects the sink and then activates it. Teardown cuts the events off first, then
 * closes the control and drops the references. Painting and sizing of the window are passed on to
 * the control, and a grey fill stands in when it cannot draw.
 */
#include "media/ole/activex_container.h"

#include <atomic>

#include "host/os/com_dispatch.h"
#include "host/os/gdi.h"
#include "host/os/ole_control.h"
#include "host/os/registry.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr COLORREF kPlaceholderGrey = RGB(192, 192, 192);

// The default source interface of the control's class, from its type
// information; IID_IDispatch when it describes none.
IID SourceInterfaceOf(IUnknown* control) {
  // This answer stands whenever a step below fails, so a control without class information can
  // still be asked for a plain IDispatch connection point.
  IID answer = IID_IDispatch;
  IProvideClassInfo* provider = nullptr;
  if (FAILED(control->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&provider))) || !provider)
    return answer;
  ITypeInfo* coclass = nullptr;
  if (SUCCEEDED(provider->GetClassInfo(&coclass)) && coclass) {
    TYPEATTR* attr = nullptr;
    if (SUCCEEDED(coclass->GetTypeAttr(&attr)) && attr) {
      for (UINT i = 0; i < attr->cImplTypes; ++i) {
        INT flags = 0;
        HREFTYPE ref = 0;
        ITypeInfo* source = nullptr;
        // Both bits must be set: with FDEFAULT as 1 and FSOURCE as 2, a default incoming interface
        // has flags 1 and is passed over, while the default event interface has 3 and is taken.
        if (FAILED(coclass->GetImplTypeFlags(i, &flags)) || (flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) !=
                                                                  (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE))
          continue;
        if (SUCCEEDED(coclass->GetRefTypeOfImplType(i, &ref)) && SUCCEEDED(coclass->GetRefTypeInfo(ref, &source)) &&
            source) {
          TYPEATTR* sourceAttr = nullptr;
          if (SUCCEEDED(source->GetTypeAttr(&sourceAttr)) && sourceAttr) {
            answer = sourceAttr->guid;
            source->ReleaseTypeAttr(sourceAttr);
          }
          source->Release();
        }
        // The first match ends the search, even when its type information could not be read; the
        // answer is then still IID_IDispatch.
        break;
      }
      coclass->ReleaseTypeAttr(attr);
    }
    coclass->Release();
  }
  provider->Release();
  return answer;
}

int ScreenPixelsPerInch(bool vertical) {
  HDC screen = ::vorn::GetDC(nullptr);
  const int answer = screen ? GetDeviceCaps(screen, vertical ? LOGPIXELSY : LOGPIXELSX) : 96;
  if (screen) ::vorn::ReleaseDC(nullptr, screen);
  return answer > 0 ? answer : 96;
}

}  // namespace

bool ClassIdFromText(std::u16string_view text, CLSID& id) {
  id = GUID_NULL;
  if (text.empty()) return false;
  const std::u16string name(text);
  // A leading brace picks the class id form; anything else, such as Some.Control.1, is looked up
  // as a ProgID.
  const HRESULT hr = name.front() == u'{' ? CLSIDFromString(name.c_str(), &id) : CLSIDFromProgID(name.c_str(), &id);
  if (FAILED(hr)) id = GUID_NULL;
  // The null GUID counts as a failure too, because the container takes GUID_NULL to mean that
  // there is no class to create.
  return SUCCEEDED(hr) && id != GUID_NULL;
}

std::u16string ReadClassKeyValue(const CLSID& id, std::u16string_view subKey) {
  std::u16string key = u"CLSID\\" + GuidText(id);
  if (!subKey.empty()) key += u"\\" + std::u16string(subKey);
  char16_t buffer[261] = {};
  // RegQueryValueW counts in bytes, so the size is 261 * 2 = 522 and not the number of characters;
  // a longer value fails the call and reads as empty.
  LONG size = sizeof buffer;
  if (RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), buffer, &size) != ERROR_SUCCESS) return {};
  return buffer;
}

// ---- the site: ambient properties ----

class CActiveXContainer::Site final : public IOleClientSite, public IDispatch {
 public:
  explicit Site(bool runMode) : runMode_(runMode) {}
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    // IUnknown is answered through the IOleClientSite base each time, since the object has two
    // bases and COM identity needs one fixed pointer.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IDispatch) *out = static_cast<IDispatch*>(this);
    else *out = nullptr;
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, char16_t**, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  // The user mode is the only ambient property a host of this system answers.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id != DISPID_AMBIENT_USERMODE || !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (result) {
      VariantInit(result);
      result->vt = VT_BOOL;
      result->boolVal = runMode_ ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
  }

 private:
  ~Site() = default;
  bool runMode_;
  std::atomic<ULONG> refs_{1};
};

// ---- the sink: the control's events go to the host ----

class CActiveXContainer::Sink final : public CSingleInterface<IDispatch, IID_IDispatch> {
 public:
  explicit Sink(ActiveXEventHandler events) : events_(std::move(events)) {}
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, char16_t**, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    if (events_) events_(id, params ? *params : none);
    return S_OK;
  }
  // Called when the container goes away. The control may still hold a reference to the sink, and
  // an event fired after this finds no handler instead of calling into a destroyed owner.
  void Forget() { events_ = nullptr; }

 private:
  ActiveXEventHandler events_;
};

// ---- the container ----

const MessageMapEntry CActiveXContainer::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CActiveXContainer::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CActiveXContainer::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_SIZE, CActiveXContainer::OnSizeMessage),
};
const MessageMap CActiveXContainer::messageMap{"CActiveXContainer", &CWnd::messageMap,
                                               CActiveXContainer::messageEntries};

CActiveXContainer::CActiveXContainer(CWnd* host, std::u16string_view classIdText, UINT controlId, bool runMode,
                                     IStream* state, ActiveXEventHandler events)
    : runMode_(runMode) {
  if (!ClassIdFromText(classIdText, clsid_)) result_ = CO_E_CLASSSTRING;
  else className_ = ReadClassKeyValue(clsid_);
  // The window comes before the control because CreateControl measures hwnd and activates the
  // control inside it. Without a host window the container gets no window of its own.
  RECT client{};
  if (host && host->hwnd) ::vorn::GetClientRect(host->hwnd, &client);
  if (host && host->hwnd) CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, client, host, controlId);
  // Made even when the class text was refused, because the destructor uses sink_ without a null
  // check.
  sink_ = new Sink(std::move(events));
  if (clsid_ != GUID_NULL) CreateControl(state);
}

CActiveXContainer::~CActiveXContainer() {
  ReleaseControl();
  sink_->Forget();
  sink_->Release();
  if (hwnd) DestroyWindow();
}

void CActiveXContainer::CreateControl(IStream* state) {
  IUnknown* unknown = nullptr;
  result_ = CoCreateInstance(clsid_, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  if (FAILED(result_) || !unknown) {
    if (SUCCEEDED(result_)) result_ = E_FAIL;
    return;
  }
  control_ = unknown;
  site_ = new Site(runMode_);
  IOleObject* object = nullptr;
  // The site is set before the state is loaded, so the control can read the ambient user mode
  // while it loads or initialises.
  if (SUCCEEDED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) && object)
    object->SetClientSite(site_);
  // The saved state, or a new control.
  IPersistStreamInit* init = nullptr;
  IPersistStream* persist = nullptr;
  if (SUCCEEDED(control_->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&init))) && init) {
    if (state) init->Load(state);
    else init->InitNew();
    init->Release();
  } else if (state && SUCCEEDED(control_->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))) &&
             persist) {
    persist->Load(state);
    persist->Release();
  }
  if (FAILED(control_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch_)))) dispatch_ = nullptr;
  if (FAILED(control_->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view_)))) view_ = nullptr;
  IConnectionPointContainer* points = nullptr;
  if (SUCCEEDED(control_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points))) &&
      points) {
    // point_ is kept only with a live connection. When Advise fails it is dropped, so
    // ReleaseControl calls Unadvise only with a cookie that was handed out.
    if (SUCCEEDED(points->FindConnectionPoint(SourceInterfaceOf(control_), &point_)) && point_ &&
        FAILED(point_->Advise(static_cast<IDispatch*>(sink_), &cookie_))) {
      point_->Release();
      point_ = nullptr;
    }
    points->Release();
  }
  if (object) {
    // Activation comes last, when the state has been handed over and the sink connected, so events
    // fired by it can already reach the host.
    RECT client{};
    if (hwnd) ::vorn::GetClientRect(hwnd, &client);
    object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_, 0, hwnd, &client);
    object->Release();
  }
}

// The connection is cut first so that closing the control does not send events to the host through
// it. The members are nulled at the end, which makes a second call do nothing.
void CActiveXContainer::ReleaseControl() {
  if (point_) {
    point_->Unadvise(cookie_);
    point_->Release();
    point_ = nullptr;
  }
  if (control_) {
    IOleObject* object = nullptr;
    if (SUCCEEDED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) && object) {
      object->Close(OLECLOSE_NOSAVE);
      object->SetClientSite(nullptr);
      object->Release();
    }
  }
  if (view_) view_->Release();
  if (dispatch_) dispatch_->Release();
  if (control_) control_->Release();
  if (site_) site_->Release();
  view_ = nullptr;
  dispatch_ = nullptr;
  control_ = nullptr;
  site_ = nullptr;
}

DWORD CActiveXContainer::MiscStatus() const {
  DWORD status = 0;
  IOleObject* object = nullptr;
  if (control_ && SUCCEEDED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) && object) {
    if (FAILED(object->GetMiscStatus(DVASPECT_CONTENT, &status))) status = 0;
    object->Release();
  }
  return status;
}

SIZE CActiveXContainer::GetControlExtent() const {
  SIZEL extent{0, 0};
  if (!view_ || FAILED(view_->GetExtent(DVASPECT_CONTENT, -1, nullptr, &extent))) return {0, 0};
  // Extents come in hundredths of a millimetre, 2540 to the inch: 2540 by 1270 at 96 pixels per
  // inch becomes 96 by 48.
  return {HimetricToPixels(extent.cx, ScreenPixelsPerInch(false)), HimetricToPixels(extent.cy, ScreenPixelsPerInch(true))};
}

void CActiveXContainer::ForwardToControl(LONG verb) {
  IOleObject* object = nullptr;
  if (!control_ || FAILED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) || !object)
    return;
  RECT client{};
  if (hwnd) ::vorn::GetClientRect(hwnd, &client);
  object->DoVerb(verb, nullptr, site_, 0, hwnd, &client);
  object->Release();
}

void CActiveXContainer::DrawControl(HDC dc, const RECT& bounds) {
  if (!dc) return;
  const RECTL at{bounds.left, bounds.top, bounds.right, bounds.bottom};
  if (view_ && SUCCEEDED(view_->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &at, nullptr))) return;
  DrawControlPlaceholder(dc, bounds);
}

void DrawControlPlaceholder(HDC dc, const RECT& bounds) {
  HBRUSH grey = CreateSolidBrush(kPlaceholderGrey);
  FillRect(dc, &bounds, grey);
  DeleteObject(grey);
}

bool CActiveXContainer::SaveState(IStream* into) {
  if (!dispatch_ || !into) return false;
  IPersistStream* persist = nullptr;
  if (SUCCEEDED(dispatch_->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist))) && persist) {
    // The 1 asks the control to clear its dirty flag. When this interface is present its result is
    // final: a failed Save does not go on to IPersistStreamInit, which could append to a partly
    // written stream.
    const HRESULT hr = persist->Save(into, 1);
    persist->Release();
    return SUCCEEDED(hr);
  }
  IPersistStreamInit* init = nullptr;
  if (SUCCEEDED(dispatch_->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&init))) && init) {
    const HRESULT hr = init->Save(into, 1);
    init->Release();
    return SUCCEEDED(hr);
  }
  return false;
}

LRESULT CActiveXContainer::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = ::vorn::BeginPaint(hwnd, &paint);
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  DrawControl(dc, client);
  ::vorn::EndPaint(hwnd, &paint);
  return 0;
}

// Claims that the background is erased, so Windows does not fill it before OnPaintMessage covers
// the client area, which would flicker.
LRESULT CActiveXContainer::OnEraseBkgndMessage(WPARAM, LPARAM) { return 1; }

LRESULT CActiveXContainer::OnSizeMessage(WPARAM, LPARAM lParam) {
  // WM_SIZE packs the width in the low word and the height in the high one: 0x00C80140 gives 320
  // by 200.
  PlaceInPlaceObject(control_, RECT{0, 0, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))});
  ::vorn::InvalidateRect(hwnd, nullptr, 0);
  return 0;
}

}  // namespace vorn
