// CActiveXContainer: the window that hosts one in-process control made by
// its class id (a class id in braces) or ProgID. It fills its host
// window, gives the control a site whose ambient user mode is the run mode
// it was made with, hands the control its saved state (IPersistStreamInit,
// else IPersistStream), connects a sink to the control's default source
// interface so that the host hears its events, and paints it through the
// control's drawing interface. A class that is not registered, or only out
// of process, leaves no control: the window shows the placeholder (light
// grey) and CreationResult answers the failing status.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "host/framework/wnd.h"
#include "host/os/com.h"
#include "host/os/ole_control.h"
#include "host/os/ole_persist.h"

namespace vorn {

// A control's event: its dispatch id and arguments (last first).
using ActiveXEventHandler = std::function<void(DISPID id, DISPPARAMS& params)>;

// The class id a text names: a class id in braces, or a ProgID; false
// (and GUID_NULL) when it names none.
bool ClassIdFromText(std::u16string_view text, CLSID& id);
// The default value of HKEY_CLASSES_ROOT\CLSID\{id}[\subKey]; empty when it
// cannot be read.
std::u16string ReadClassKeyValue(const CLSID& id, std::u16string_view subKey = {});

// The picture of a control that is not there: the area in light grey.
void DrawControlPlaceholder(HDC dc, const RECT& bounds);

class CActiveXContainer final : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  // Made as a visible child filling `host`, with the control id given.
  // `state` (may be null) is read from its current position.
  CActiveXContainer(CWnd* host, std::u16string_view classIdText, UINT controlId, bool runMode, IStream* state,
                    ActiveXEventHandler events);
  ~CActiveXContainer() override;

  // The control's IUnknown, its dispatch and drawing interfaces (no
  // reference added); null without a control.
  IUnknown* GetActiveXControl() const { return control_; }
  IDispatch* Dispatch() const { return dispatch_; }
  IViewObject2* View() const { return view_; }
  HRESULT CreationResult() const { return result_; }
  const CLSID& ClassId() const { return clsid_; }
  const std::u16string& ClassName() const { return className_; }
  bool RunMode() const { return runMode_; }
  // OLEMISC_* of the control, 0 without one.
  DWORD MiscStatus() const;
  // The control's natural size in pixels; zeros without a control.
  SIZE GetControlExtent() const;
  // Runs an OLE verb on the control (nothing without one).
  void ForwardToControl(LONG verb);
  // The control's drawing into `dc` at `bounds`, or the placeholder.
  void DrawControl(HDC dc, const RECT& bounds);
  // The control's state into the stream through its persistence
  // interface; false without one or when it fails.
  bool SaveState(IStream* into);

 private:
  class Site;
  class Sink;
  void CreateControl(IStream* state);
  void ReleaseControl();
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);

  CLSID clsid_{};
  std::u16string className_;
  bool runMode_ = false;
  HRESULT result_ = 1;  // 1 while no control window exists
  IUnknown* control_ = nullptr;
  IDispatch* dispatch_ = nullptr;
  IViewObject2* view_ = nullptr;
  Site* site_ = nullptr;
  Sink* sink_ = nullptr;
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
};

}  // namespace vorn
