// CPellanSpinBox: the SpinBox control (kind 14, window class "BSpinBox"),
// an entry field whose number, date or time steps by `step` with the Up
// and Down keys, held within rangeMin..rangeMax when rangeRequired is set
// (a bound applies only where its kind matches the value's). Each step
// stores the value and fires onChange; a step a bound held, or one the
// field may not take, beeps when the bell is on. Leaving with a typed
// value outside a required range puts the nearer bound in, beeps and keeps
// the focus. With spinOnly nothing can be typed; Tab, Enter and Escape
// still work. Linking a numeric or date value sets the range from it; any
// other link is cleared with error 188. `value` takes numbers and dates
// only (error 163). An up-down button at the right edge steps as the
// keys do, once the form's current control agrees to be left. A box whose
// width was not set takes the width its value and button need.
#pragma once
#include "controls/edit/entry_field.h"
#include "host/framework/common_controls.h"

namespace vorn {

class CPellanSpinBox final : public CPellanEntry {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanSpinBox(IControlContainer* container, int32_t nameId = -1);

  // One step by `delta` (0: the range check alone). False when nothing
  // was stored or a bound held the value.
  bool Spin(double delta);
  bool PassesValid() override;

  void SpinValueMember(CVar& cell, bool set);
  void SpinDataLinkMember(CVar& cell, bool set);
  // The up-down button (no window before the box has one); it stands at
  // kButtonMiddle between kButtonLow and kButtonHigh after every step.
  CSpinButtonCtrl& Button() { return button_; }
  static constexpr int kButtonLow = 40, kButtonHigh = 60, kButtonMiddle = 50;

 protected:
  void AfterWindowCreated() override;

 private:
  LRESULT OnSpinScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpinSize(WPARAM wParam, LPARAM lParam);
  void PlaceButton(int clientWidth, int clientHeight);
  // Unless its width was set: the width of the value's characters as
  // nines and the button, plus one character (in the form's metric).
  void FitWidthToValue();
  LRESULT OnSpinKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnSpinChar(WPARAM wParam, LPARAM lParam);
  bool SpinOnly() const;
  void StoreKeepingWidth(CVar& value);

  bool stepping_ = false;
  CSpinButtonCtrl button_;
};

extern const ControlClassInfo kSpinBoxInfo;
struct SpinBoxModule : ControlModule<kSpinBoxInfo> {
  static void Register();
};

}  // namespace vorn
