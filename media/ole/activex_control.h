// CPellanOcx: the ActiveX form control (kind 34). The program names an
// in-process control by `classId` (a class id in braces or a ProgID); the
// control is made in a hosting window (CActiveXContainer) under a hidden
// auxiliary window that follows the control's own window once it has one,
// so the control exists, and its members answer through `nativeObject`,
// also while the form has no window. `state` is the control's saved state
// as text: each byte as two letters from B, 'B' + its high four bits and
// 'B' + its low four bits; reading it saves the live control first,
// assigning it keeps the bytes for the next creation. The control's own
// events run the handlers the program gave `nativeObject`, only while the
// form's window exists. Without a control the window shows the placeholder.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/wnd.h"
#include "host/os/com.h"

namespace vorn {

class CActiveXContainer;

// Interface 209 (IOcxControl): the slots of the ActiveX's own members.
enum OcxControlSlot : unsigned {
  kOcxClassIdSlot = 0, kOcxDescriptionSlot, kOcxStateSlot, kOcxNativeObjectSlot, kOcxChooseControlSlot,
};

// The state text of bytes, and the bytes of a state text (none for a text
// of odd length or with a letter outside B to Q).
std::u16string EncodeStateText(std::string_view bytes);
std::optional<std::string> DecodeStateText(std::u16string_view text);

// The control chooser the classId builder runs (the design tools'): true
// when a control was chosen, with its class id text and natural size in
// pixels. Without one the builder says it is not available (198).
using ActiveXChooser = bool (*)(CWnd* parent, std::u16string& classIdText, SIZE& extent);
void SetActiveXChooser(ActiveXChooser chooser);

// Runs the handler the program gave the automation object's event `id`
// with the event's arguments; nothing when it has none.
void CallActiveXEventHandler(ISupports* nativeObject, DISPID id, const DISPPARAMS& params);

class CPellanOcx final : public CWnd, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanOcx(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  const std::u16string& ClassIdText() const { return classIdText_; }
  void SetClassId(std::u16string_view text);
  const std::u16string& Description() const { return description_; }
  void SetDescription(std::u16string_view text) { description_ = text; }
  std::u16string State();
  void SetState(std::u16string_view text);
  ISupports* NativeObject();
  // The classId builder: the chooser's control takes the place of this
  // one, at its natural size unless the control is anchored.
  void ChooseControl();
  // The hosted control's window, null without a control.
  CActiveXContainer* Host() const { return host_.get(); }

  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;
  int DestroyControlWindow() override;
  // The verb goes to the hosted control.
  void RunObjectVerb(long verb) override;
  void DrawContent(HDC dc, bool printing) override;

 protected:
  ~CPellanOcx() override;
  void PostNcDestroy() override {}

 private:
  void CreateControl(bool withState);
  void DestroyControl();
  void EnsureExtraWindow();
  // The auxiliary window under `parent`, or hidden on its own (null).
  void ParentExtraWindow(HWND parent);
  void PlaceHostWindows();
  void OnControlEvent(DISPID id, DISPPARAMS& params);
  bool FormHasWindow();
  // The form's window exists and is not being designed.
  bool FormRunsWithWindow();
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);

  CLSID clsid_{};
  std::u16string classIdText_;
  std::u16string description_;
  std::u16string stateText_;
  std::string stateBytes_;
  ISupports* native_ = nullptr;  // one reference
  std::unique_ptr<CActiveXContainer> host_;
  CWnd extra_;  // the auxiliary window the host window lives in
};

extern const ControlClassInfo kActiveXInfo;
struct ActiveXModule {
  static void Register();
};

}  // namespace vorn
