// The tests' control, served by the tests' automation library under the
// ProgID "Vorn.TestControl": a windowless control with the property
// Caption, the read-only UserMode (the ambient user mode its site
// answers), the method Click that raises the event Clicked(caption) on
// the sinks its connection point holds, its state kept through
// IPersistStreamInit (a 16-bit length and the caption's UTF-16 units) and
// its caption drawn through IViewObject2 at a natural size of 2540 by 1270
// HIMETRIC units. A second class id serves the same control marked
// invisible at run time.
#include <algorithm>
#include <string>
#include <vector>

#include "host/os/com.h"
#include "host/os/com_dispatch.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/ole_control.h"
#include "host/os/ole_persist.h"

namespace vorn {

// The automation server repeats this declaration, so a change to the signature must be made in
// both places.
IClassFactory* NewTestControlFactory(REFCLSID id);

namespace {

// {5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A13}, the same marked invisible at run time ...14,
// its source interface ...15.
const CLSID kTestControlClsid{0x5A1D0C3E, 0x7B2F, 0x4E61, {0x9C, 0x0A, 0x3F, 0x8E, 0x2D, 0x4B, 0x6A, 0x13}};
const CLSID kHiddenControlClsid{0x5A1D0C3E, 0x7B2F, 0x4E61, {0x9C, 0x0A, 0x3F, 0x8E, 0x2D, 0x4B, 0x6A, 0x14}};

// kClicked may equal kCaption because it is an id of the source interface, which the control calls
// on its sinks.
enum : DISPID { kCaption = 1, kUserMode, kLastVerb, kClick = 10, kClicked = 1 };

const char16_t* const kClickedParameters[] = {u"caption"};
using K = DispatchKind;
// clang-format off
//   name         id         kind                 type      parameters           n  enum  documentation
const DispatchMember kControlMembers[] = {
    {u"Caption",  kCaption,  K::Property,         VT_BSTR,  nullptr,             0, -1,   nullptr, nullptr},
    {u"UserMode", kUserMode, K::ReadOnlyProperty, VT_BOOL,  nullptr,             0, -1,   nullptr, nullptr},
    {u"LastVerb", kLastVerb, K::ReadOnlyProperty, VT_I4,    nullptr,             0, -1,   nullptr, nullptr},
    {u"Click",    kClick,    K::Method,           VT_EMPTY, nullptr,             0, -1,   nullptr, nullptr},
};
const DispatchMember kControlEvents[] = {
    {u"Clicked",  kClicked,  K::Method,           VT_EMPTY, kClickedParameters,  1, -1,   nullptr, nullptr},
};
// clang-format on
const DispatchClass kControlClass{u"TestControl", kTestControlClsid, kControlMembers, std::size(kControlMembers), kControlEvents,
                           std::size(kControlEvents), nullptr, 0};

// One object behind several interfaces, with a single reference count in CTableDispatch. The site
// and the sinks are held by counted references until Close or the destructor drops them.
class TestControl final : public CTableDispatch,
                          public IPersistStreamInit,
                          public IViewObject2,
                          public IOleObject,
                          public IConnectionPointContainer,
                          public IConnectionPoint {
 public:
  explicit TestControl(bool hidden) : CTableDispatch(kControlClass), hidden_(hidden) {}

  // Each interface has its own base inside the object, so the pointer must be cast to that base
  // before it becomes void*. IConnectionPoint is not answered here; clients reach it through
  // FindConnectionPoint. Other ids go to the base.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    void* answer = nullptr;
    if (iid == IID_IPersistStreamInit) answer = static_cast<IPersistStreamInit*>(this);
    else if (iid == IID_IViewObject2) answer = static_cast<IViewObject2*>(this);
    else if (iid == IID_IOleObject) answer = static_cast<IOleObject*>(this);
    else if (iid == IID_IConnectionPointContainer) answer = static_cast<IConnectionPointContainer*>(this);
    if (!answer) return CTableDispatch::QueryInterface(iid, out);
    *out = answer;
    AddRef();
    return S_OK;
  }
  // The interface bases declare AddRef and Release too. These overrides send them to one counter,
  // whichever pointer the client holds.
  ULONG AddRef() override { return CTableDispatch::AddRef(); }
  ULONG Release() override { return CTableDispatch::Release(); }

  // IPersistStreamInit
  HRESULT GetClassID(CLSID* id) override {
    *id = kTestControlClsid;
    return S_OK;
  }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  // Reads the length, then that many UTF-16 units, and changes the control only once both reads
  // are complete: a short stream fails with the old caption and dirty mark kept. "Hi" takes 2
  // bytes of length and 4 of text. A length of 0 skips the second read.
  HRESULT Load(IStream* from) override {
    uint16_t length = 0;
    ULONG done = 0;
    if (FAILED(from->Read(&length, 2, &done)) || done != 2) return E_FAIL;
    std::u16string text(length, u'\0');
    if (length && (FAILED(from->Read(text.data(), length * 2u, &done)) || done != length * 2u)) return E_FAIL;
    caption_ = text;
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(IStream* into, BOOL clearDirty) override {
    const uint16_t length = static_cast<uint16_t>(caption_.size());
    into->Write(&length, 2, nullptr);
    into->Write(caption_.data(), length * 2u, nullptr);
    // A caller that only writes a copy passes false, and the control still counts as changed.
    if (clearDirty) dirty_ = false;
    return S_OK;
  }
  HRESULT GetSizeMax(uint64_t* size) override {
    *size = 2 + caption_.size() * 2;
    return S_OK;
  }
  // The member initialisers already give the state of a new control.
  HRESULT InitNew() override { return S_OK; }

  // IViewObject2
  HRESULT Draw(DWORD, LONG, void*, void*, HDC, HDC dc, const RECTL* bounds, const RECTL*) override {
    if (!dc || !bounds) return E_INVALIDARG;
    RECT r{bounds->left, bounds->top, bounds->right, bounds->bottom};
    // The order matters: the fill would cover a frame or text drawn before it. Stock brushes are
    // not deleted after use.
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // DT_VCENTER works only together with DT_SINGLELINE. The length is passed, so the text need
    // not end at its first zero.
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(caption_.c_str()), static_cast<int>(caption_.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return S_OK;
  }
  // HIMETRIC units are hundredths of a millimetre, so the size is one inch by half an inch, or 96
  // by 48 pixels at 96 dots per inch.
  HRESULT GetExtent(DWORD, LONG, void*, SIZEL* size) override {
    *size = {2540, 1270};
    return S_OK;
  }

  // IOleObject: windowless, so every verb only succeeds.
  HRESULT SetClientSite(IOleClientSite* site) override {
    // The new site is counted before the old one is released; otherwise setting the same site
    // again could destroy it in between. Null just drops the site.
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  }
  HRESULT DoVerb(LONG verb, const MSG*, IOleClientSite*, LONG, HWND, const RECT*) override {
    lastVerb_ = verb;
    return S_OK;
  }
  // Running it twice is harmless, as both the site and the list are empty after the first time.
  // The destructor relies on this when the client has closed the control already.
  HRESULT Close(DWORD) override {
    SetClientSite(nullptr);
    for (Sink& s : sinks_) s.events->Release();
    sinks_.clear();
    return S_OK;
  }
  HRESULT GetMiscStatus(DWORD, DWORD* status) override {
    *status = hidden_ ? OLEMISC_INVISIBLEATRUNTIME : 0;
    return S_OK;
  }

  // The one connection point, of the source interface.
  HRESULT FindConnectionPoint(REFIID, IConnectionPoint** point) override {
    *point = this;
    AddRef();
    return S_OK;
  }
  // Sinks are called through IDispatch::Invoke, so that is the interface they must offer.
  HRESULT GetConnectionInterface(IID* iid) override {
    *iid = IID_IDispatch;
    return S_OK;
  }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override {
    *container = this;
    AddRef();
    return S_OK;
  }
  HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
    IDispatch* events = nullptr;
    // The reference that QueryInterface adds is the one kept in sinks_; Unadvise or Close releases
    // it.
    if (!sink || FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))) || !events)
      return CONNECT_E_CANNOTCONNECT;
    *cookie = ++lastCookie_;
    // Cookies come from a counter that goes up before use: the first is 1, and the cookie of a
    // removed sink is not handed to the next one.
    sinks_.push_back({*cookie, events});
    return S_OK;
  }
  HRESULT Unadvise(DWORD cookie) override {
    const auto found = std::find_if(sinks_.begin(), sinks_.end(), [&](const Sink& s) { return s.cookie == cookie; });
    if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
    // The release comes first, because erase invalidates the iterator.
    found->events->Release();
    sinks_.erase(found);
    return S_OK;
  }

 protected:
  ~TestControl() override { Close(OLECLOSE_NOSAVE); }

  HRESULT InvokeMember(const DispatchMember& member, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO*) override {
    switch (member.id) {
      case kCaption:
        if (flags & DISPATCH_PROPERTYPUT) {
          VARIANT text;
          VariantInit(&text);
          if (FAILED(VariantChangeType(&text, &params->rgvarg[0], 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
          // The caption is a copy, so the converted string is freed right after. A value that
          // cannot become text has already returned and leaves the caption and dirty_ unchanged.
          caption_.assign(text.bstrVal, SysStringLen(text.bstrVal));
          VariantClear(&text);
          dirty_ = true;
          return S_OK;
        }
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocStringLen(caption_.data(), static_cast<UINT>(caption_.size()));
        return S_OK;
      case kUserMode:
        result->vt = VT_BOOL;
        result->boolVal = AmbientUserMode();
        return S_OK;
      case kLastVerb:
        result->vt = VT_I4;
        result->lVal = lastVerb_;
        return S_OK;
      case kClick:
        // The sinks run before Click returns to its caller.
        Fire();
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  struct Sink {
    DWORD cookie;
    IDispatch* events;
  };

  // Asks the site for the ambient property and falls back to true, that is run mode, when there is
  // no site, the site has no IDispatch or the call fails.
  VARIANT_BOOL AmbientUserMode() {
    IDispatch* ambient = nullptr;
    if (!site_ || FAILED(site_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&ambient))) || !ambient)
      return VARIANT_TRUE;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT v;
    VariantInit(&v);
    const HRESULT hr =
        ambient->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr);
    ambient->Release();
    // Only a VT_BOOL counts: a site that answers the long 0 still gives true.
    return SUCCEEDED(hr) && v.vt == VT_BOOL ? v.boolVal : VARIANT_TRUE;
  }

  void Fire() {
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocStringLen(caption_.data(), static_cast<UINT>(caption_.size()));
    // The loop runs over a copy of the list, because a handler may call Advise or Unadvise, and a
    // change to sinks_ would invalidate the iterators.
    const std::vector<Sink> sinks = sinks_;
    for (const Sink& s : sinks) {
      // The sinks share one argument, which stays ours and is freed after the loop. Their statuses
      // are ignored, so a failing sink does not keep the next from being called.
      DISPPARAMS params{&argument, nullptr, 1, 0};
      s.events->Invoke(kClicked, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
    VariantClear(&argument);
  }

  bool hidden_;
  std::u16string caption_;
  bool dirty_ = false;
  LONG lastVerb_ = 0;  // the verb DoVerb ran last
  IOleClientSite* site_ = nullptr;
  std::vector<Sink> sinks_;
  DWORD lastCookie_ = 0;
};

// The cast names one base, because the control inherits IUnknown along several paths and a direct
// conversion would be ambiguous.
IUnknown* MakeShown() { return static_cast<IDispatch*>(new TestControl(false)); }
IUnknown* MakeHidden() { return static_cast<IDispatch*>(new TestControl(true)); }

}  // namespace

IClassFactory* NewTestControlFactory(REFCLSID id) {
  if (id == kTestControlClsid) return NewTableClassFactory(MakeShown);
  if (id == kHiddenControlClsid) return NewTableClassFactory(MakeHidden);
  // Null makes DllGetClassObject answer CLASS_E_CLASSNOTAVAILABLE.
  return nullptr;
}

}  // namespace vorn
