// CPellanSliderCtrl: the Slider control (kind 21), a trackbar window on a
// form. Its properties map one to one onto trackbar messages; tics (0
// automatic, 1 manual, 2 none) and ticsPos (0 both sides, 1 bottom or
// right, 2 top or left) choose the tick style bits when the window is
// made; a selection range shows with enableSelection. value is the thumb
// position; onChange fires when a scroll notification leaves the thumb at
// a new position, never for an assignment. The Slider has no data link.
#pragma once
#include <cstdint>
#include <string>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/common_controls.h"

namespace vorn {

class CPellanSliderCtrl final : public CSliderCtrl, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  CPellanSliderCtrl(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // The slots of interface 128, in order.
  int32_t Value(int32_t value, bool set);
  int32_t LineSize(int32_t value, bool set);
  int32_t RangeMax(int32_t value, bool set);
  int32_t RangeMin(int32_t value, bool set);
  int32_t Tics(int32_t value, bool set);
  int32_t TicsPos(int32_t value, bool set);
  bool Vertical(bool value, bool set);
  bool EnableSelection(bool value, bool set);
  int32_t StartSelection(int32_t value, bool set);
  int32_t EndSelection(int32_t value, bool set);
  // The methods: false while there is no window.
  bool ClearTics(bool redraw);
  bool SetTic(int32_t position);
  bool SetTicFrequency(int32_t frequency);

  void CreateWindowIfNeeded() override;
  uint32_t ApplyBorderStyleBits() override;
  // The trackbar's scroll notification, reflected or from the form.
  void ScrollNotified();

 protected:
  ~CPellanSliderCtrl() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnReflectedScroll(WPARAM, LPARAM);
  void ApplyTickStyle();
  void SendSelection();

  std::u16string spareTexts_[2];
  int32_t rangeMin_ = 1;
  int32_t rangeMax_ = 10;
  int32_t lineSize_ = 1;
  int32_t tics_ = 0;
  int32_t ticsPos_ = 1;
  int32_t value_ = 0;
  int32_t lastPosition_ = 0;
  int32_t selStart_ = -1;
  int32_t selEnd_ = -1;
};

extern const ControlClassInfo kSliderInfo;
struct SliderModule {
  static void Register();
};

}  // namespace vorn
