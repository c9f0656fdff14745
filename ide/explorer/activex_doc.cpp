/*
 * Hosts an ActiveX control in a view and lets the document drive it by member name through
 * IDispatch. The view creates the control on WM_CREATE, sizes it with its window, and closes and
 * releases it when destroyed. Document calls turn a name into a DISPID, then invoke on the pointer
 * Dispatch() finds: the document's own reference first, otherwise a view's control. Failed method
 * calls show a message box and answer false, while failed property access throws CPropertyError.
 */
#include "ide/explorer/activex_doc.h"

#include "host/framework/wnd.h"
#include "host/os/modal_answers.h"
#include "host/os/ole_control.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The BSTR belongs to whoever receives the VARIANT, which must clear it. The length is passed
// explicitly, so the view needs no terminating zero.
VARIANT StringArg(std::u16string_view text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return v;
}

VARIANT BoolArg(bool flag) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so the flag is mapped rather than cast.
  v.boolVal = flag ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

// A method's answer as a truth value; nothing answered reads false.
bool Truth(const VARIANT& v) {
  if (v.vt == VT_EMPTY) return false;
  VARIANT b;
  VariantInit(&b);
  // Other types are coerced: a VT_I4 of 5 reads true, and text that does not convert to a boolean
  // reads false.
  const bool ok = SUCCEEDED(VariantChangeType(&b, &v, 0, VT_BOOL)) && b.boolVal != VARIANT_FALSE;
  VariantClear(&b);
  return ok;
}

std::u16string FailureText(std::u16string_view member, HRESULT code, EXCEPINFO& failure) {
  // A server may postpone filling in the description, so this has to run before bstrDescription is
  // read. The strings stay in the structure for the caller to clear.
  if (failure.pfnDeferredFillIn) failure.pfnDeferredFillIn(&failure);
  if (failure.bstrDescription && SysStringLen(failure.bstrDescription))
    return std::u16string(failure.bstrDescription, SysStringLen(failure.bstrDescription));
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  return u"The control's " + std::u16string(member) + u" failed (" + Utf8ToUtf16(hex) + u").";
}

}  // namespace

CActiveXDoc::~CActiveXDoc() { SetDispatch(nullptr); }

// Adding the new reference before dropping the old one keeps the object alive when the same
// pointer is set again. Null just lets go, which is how the destructor uses it.
void CActiveXDoc::SetDispatch(IDispatch* dispatch) {
  if (dispatch) dispatch->AddRef();
  if (dispatch_) dispatch_->Release();
  dispatch_ = dispatch;
}

// The pointer is borrowed: no reference is added, so callers must not release it.
IDispatch* CActiveXDoc::Dispatch() const {
  if (dispatch_) return dispatch_;
  for (CView* view : Views())
    if (auto* host = dynamic_cast<CActiveXView*>(view); host && host->Control()) return host->Control();
  return nullptr;
}

DISPID DispIdOfName(IDispatch* dispatch, std::u16string_view name) {
  if (!dispatch) return DISPID_UNKNOWN;
  std::u16string wide(name);
  // GetIDsOfNames takes a non-const, zero-terminated string, hence the local copy of the name.
  char16_t* names[] = {wide.data()};
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return DISPID_UNKNOWN;
  return id;
}

HRESULT PutDispatchProperty(IDispatch* dispatch, DISPID id, const VARIANT& value, EXCEPINFO* failure) {
  VARIANT copy;
  VariantInit(&copy);
  VariantCopy(&copy, &value);
  // A property put must pass its new value as an argument named DISPID_PROPERTYPUT; the one entry
  // serves as both the argument and the named argument.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{&copy, &named, 1, 1};
  const HRESULT hr = dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, failure, nullptr);
  VariantClear(&copy);
  return hr;
}

DISPID CActiveXDoc::GetDispIdOfMember(std::u16string_view name) const { return DispIdOfName(Dispatch(), name); }

// One method call; the arguments in their order (they are freed here). A
// failure shows its error box and answers false.
bool CActiveXDoc::Invoke(std::u16string_view name, std::vector<VARIANT> args, VARIANT* result) {
  const DISPID id = GetDispIdOfMember(name);
  bool made = false;
  // A missing member, or no control at all, answers false without an error box.
  if (id != DISPID_UNKNOWN) {
    // IDispatch expects the last argument first: (text, flag) goes out as flag, text. These are
    // shallow copies sharing the BSTRs in args, so only args is cleared below; clearing both would
    // free each string twice.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    EXCEPINFO failure{};
    const HRESULT hr = Dispatch()->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, &failure, nullptr);
    if (FAILED(hr)) {
      const std::u16string text = FailureText(name, hr, failure);
      MessageBoxW(nullptr, text.c_str(), u"Error", MB_OK | MB_ICONEXCLAMATION);
      if (result) VariantClear(result);
    } else {
      made = true;
    }
    ClearExcepInfo(&failure);
  }
  // Reached on every path, including an unknown name, so callers can hand over fresh BSTRs and
  // forget them.
  for (VARIANT& a : args) VariantClear(&a);
  return made;
}

bool CActiveXDoc::InvokeBoolMethod(std::u16string_view name) {
  VARIANT r;
  VariantInit(&r);
  // False can mean a missing member, a failed call, an empty answer or a real false; callers
  // cannot tell these apart.
  const bool answer = Invoke(name, {}, &r) && Truth(r);
  VariantClear(&r);
  return answer;
}

bool CActiveXDoc::InvokeStringArgMethod(std::u16string_view name, std::u16string_view text) {
  VARIANT r;
  VariantInit(&r);
  const bool answer = Invoke(name, {StringArg(text)}, &r) && Truth(r);
  VariantClear(&r);
  return answer;
}

bool CActiveXDoc::InvokeStringBoolArgMethod(std::u16string_view name, std::u16string_view text, bool flag) {
  VARIANT r;
  VariantInit(&r);
  const bool answer = Invoke(name, {StringArg(text), BoolArg(flag)}, &r) && Truth(r);
  VariantClear(&r);
  return answer;
}

bool CActiveXDoc::InvokeTwoStringArgMethod(std::u16string_view name, std::u16string_view first,
                                           std::u16string_view second) {
  VARIANT r;
  VariantInit(&r);
  const bool answer = Invoke(name, {StringArg(first), StringArg(second)}, &r) && Truth(r);
  VariantClear(&r);
  return answer;
}

// Strings are appended to what the list already holds. True means only that the call succeeded: an
// answer that is no array adds nothing.
bool CActiveXDoc::InvokeStringListMethod(std::u16string_view name, std::vector<std::u16string>& list) {
  VARIANT r;
  VariantInit(&r);
  if (!Invoke(name, {}, &r)) return false;
  // The array may come directly or through a pointer to it, marked by VT_BYREF.
  SAFEARRAY* array = (r.vt & VT_ARRAY) ? ((r.vt & VT_BYREF) ? (r.pparray ? *r.pparray : nullptr) : r.parray) : nullptr;
  LONG low = 0, high = -1;
  if (array && SUCCEEDED(SafeArrayGetLBound(array, 1, &low)) && SUCCEEDED(SafeArrayGetUBound(array, 1, &high))) {
    // Both bounds are inclusive and the lower one need not be 0: bounds 1 and 3 give three
    // elements.
    for (LONG i = low; i <= high; ++i) {
      BSTR element = nullptr;
      if (FAILED(SafeArrayGetElement(array, &i, &element))) continue;
      list.emplace_back(element ? std::u16string(element, SysStringLen(element)) : std::u16string());
      // SafeArrayGetElement hands out a copy of the string, which is ours to free.
      SysFreeString(element);
    }
  }
  VariantClear(&r);
  return true;
}

CView* CActiveXDoc::HostView() const { return Views().empty() ? nullptr : Views().front(); }

// False means no such member or no view; a failed read or conversion throws. The out value must be
// initialized beforehand, since it is cleared on success; otherwise it stays untouched.
bool CActiveXDoc::GetProperty(std::u16string_view name, VARTYPE type, VARIANT& out) {
  const DISPID id = GetDispIdOfMember(name);
  if (id == DISPID_UNKNOWN || !HostView()) return false;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT r;
  VariantInit(&r);
  EXCEPINFO failure{};
  HRESULT hr = Dispatch()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, &failure, nullptr);
  if (FAILED(hr)) {
    const std::u16string text = FailureText(name, hr, failure);
    ClearExcepInfo(&failure);
    throw CPropertyError(Utf16ToUtf8(text), hr);
  }
  ClearExcepInfo(&failure);
  VARIANT converted;
  VariantInit(&converted);
  // A differing type is converted: a VT_I4 of 7 asked for as VT_BSTR becomes "7".
  hr = r.vt == type ? VariantCopy(&converted, &r) : VariantChangeType(&converted, &r, 0, type);
  VariantClear(&r);
  if (FAILED(hr)) throw CPropertyError("The control's " + Utf16ToUtf8(name) + " has another type", hr);
  VariantClear(&out);
  // Ownership moves to the caller with this plain assignment, so converted must not be cleared.
  out = converted;
  return true;
}

bool CActiveXDoc::SetProperty(std::u16string_view name, const VARIANT& value) {
  const DISPID id = GetDispIdOfMember(name);
  if (id == DISPID_UNKNOWN || !HostView()) return false;
  EXCEPINFO failure{};
  const HRESULT hr = PutDispatchProperty(Dispatch(), id, value, &failure);
  if (FAILED(hr)) {
    const std::u16string text = FailureText(name, hr, failure);
    ClearExcepInfo(&failure);
    throw CPropertyError(Utf16ToUtf8(text), hr);
  }
  ClearExcepInfo(&failure);
  return true;
}

// Null covers an empty or unregistered name, a failed creation and an object without IDispatch.
// Otherwise the caller owns the one reference returned.
IDispatch* CreateControlByProgId(std::u16string_view progId) {
  if (progId.empty()) return nullptr;
  const std::u16string name(progId);
  CLSID id{};
  if (FAILED(CLSIDFromProgID(name.c_str(), &id))) return nullptr;
  IUnknown* unknown = nullptr;
  if (FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown))) ||
      !unknown)
    return nullptr;
  IDispatch* dispatch = nullptr;
  if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) dispatch = nullptr;
  unknown->Release();
  return dispatch;
}

const MessageMapEntry CActiveXView::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CActiveXView::OnCreateControl),
    VORN_MESSAGE(WM_SIZE, CActiveXView::OnSizeControl),
};
const MessageMap CActiveXView::messageMap{"CActiveXView", &CView::messageMap, CActiveXView::messageEntries};

bool CActiveXView::PreCreateWindow(CREATESTRUCTW& create) {
  // Keeps the view's own painting from drawing over the control's window.
  create.style |= WS_CLIPCHILDREN;
  create.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  return CView::PreCreateWindow(create);
}

void CActiveXView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
  CView::OnActivateView(activate, activated, deactivated);
}

// The control is made with the view; one that cannot be made keeps the
// window from opening. One that answers no dispatch interface leaves every
// member missing.
LRESULT CActiveXView::OnCreateControl(WPARAM, LPARAM) {
  control_ = CreateControlByProgId(GetControlProgId());
  if (!control_) return -1;
  // A control that shows itself gets its window in the view's client area.
  IOleObject* object = nullptr;
  // A control without IOleObject is still kept: it is not activated in place, but its members can
  // be called.
  if (SUCCEEDED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) && object) {
    RECT client{};
    vorn::GetClientRect(hwnd, &client);
    object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, hwnd, &client);
    object->Release();
  }
  return 0;
}

// The control's window covers the view.
LRESULT CActiveXView::OnSizeControl(WPARAM, LPARAM lParam) {
  // WM_SIZE packs the width in the low word and the height in the high word: 0x01E00280 gives a
  // rectangle 640 wide and 480 high.
  PlaceInPlaceObject(control_, RECT{0, 0, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam))});
  return 0;
}

CActiveXView::~CActiveXView() {
  if (!control_) return;
  IOleObject* object = nullptr;
  if (SUCCEEDED(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object))) && object) {
    // Closing comes before the last release so that the control leaves its running state first;
    // OLECLOSE_NOSAVE discards unsaved changes.
    object->Close(OLECLOSE_NOSAVE);
    object->Release();
  }
  control_->Release();
}

void CActiveXView::OnViewInitialUpdate() {
  // SetDispatch takes a reference of its own, separate from the one the view releases in its
  // destructor.
  if (auto* doc = dynamic_cast<CActiveXDoc*>(GetDocument()); doc && control_ && !doc->Dispatch()) doc->SetDispatch(control_);
}

}  // namespace vorn
