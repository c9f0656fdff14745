// A document and view that host one control made by its ProgID and call its
// members late-bound by name: every call looks the name up again, nothing
// of the control is bound at build time. A member the control lacks is
// skipped (a truth method answers false, a list method appends nothing, a
// property read leaves its output, a write does nothing); a method that
// fails shows the control's error in a box and answers false; a property
// read or write that fails raises CPropertyError to its caller.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "host/framework/document.h"
#include "host/framework/view.h"
#include "host/os/com.h"

namespace vorn {

class CActiveXView;

// A property of the control that could not be read or written.
class CPropertyError : public std::runtime_error {
 public:
  CPropertyError(const std::string& text, HRESULT code) : std::runtime_error(text), code(code) {}
  HRESULT code;
};

class CActiveXDoc : public CDocument {
 public:
  ~CActiveXDoc() override;

  // The control's dispatch interface: the one handed over, else the one
  // the hosting view made.
  IDispatch* Dispatch() const;
  // Takes a reference of `dispatch` (null lets the held one go).
  void SetDispatch(IDispatch* dispatch);
  // The method that loads the document's path at the view's first update;
  // none by default.
  virtual std::u16string GetOpenMethodName() const { return {}; }

  // The member's number, -1 when the control does not know the name or no
  // control is held.
  DISPID GetDispIdOfMember(std::u16string_view name) const;

  bool InvokeBoolMethod(std::u16string_view name);
  bool InvokeStringArgMethod(std::u16string_view name, std::u16string_view text);
  bool InvokeStringBoolArgMethod(std::u16string_view name, std::u16string_view text, bool flag);
  bool InvokeTwoStringArgMethod(std::u16string_view name, std::u16string_view first, std::u16string_view second);
  // Appends the strings of the answer's one-dimensional array (lower bound
  // to upper bound); true when the call was made without failure.
  bool InvokeStringListMethod(std::u16string_view name, std::vector<std::u16string>& list);

  // Reads the property as `type` into `out`: false (output untouched) when
  // the member is missing or there is no view to read through.
  bool GetProperty(std::u16string_view name, VARTYPE type, VARIANT& out);
  bool SetProperty(std::u16string_view name, const VARIANT& value);

  // The document's view that hosts the control; none when it has no view.
  virtual CView* HostView() const;

 private:
  bool Invoke(std::u16string_view name, std::vector<VARIANT> args, VARIANT* result);
  IDispatch* dispatch_ = nullptr;
};

class CActiveXView : public CView {
  VORN_MESSAGE_MAP()

 public:
  // The ProgID of the control to make; none by default.
  virtual std::u16string GetControlProgId() const { return {}; }
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
  void OnDraw(CDC*) override {}
  // The derived views call it first from their initial update: the
  // document takes the control made with the window.
  void OnViewInitialUpdate();
  ~CActiveXView() override;
  IDispatch* Control() const { return control_; }

 protected:
  // Makes the control and hands its dispatch interface to the document; -1
  // (the window does not open) when the control cannot be made.
  LRESULT OnCreateControl(WPARAM, LPARAM);
  LRESULT OnSizeControl(WPARAM, LPARAM);
  IDispatch* control_ = nullptr;
};

// A member's number by name, -1 when the control does not know it.
DISPID DispIdOfName(IDispatch* dispatch, std::u16string_view name);
// Writes a property (DISPATCH_PROPERTYPUT with its named argument).
HRESULT PutDispatchProperty(IDispatch* dispatch, DISPID id, const VARIANT& value, EXCEPINFO* failure);

// Makes the control of `progId` and answers its dispatch interface (the
// caller's reference), null when it cannot be made.
IDispatch* CreateControlByProgId(std::u16string_view progId);

}  // namespace vorn
