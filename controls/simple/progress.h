// CPellanProgressCtrl: the Progress control (kind 22), a progress bar
// window showing an integer value between rangeMin and rangeMax. Its
// range may be any pair of 32-bit integers; the bar takes 16-bit ranges,
// so a span over 65535 is mapped onto 0..65535 by a scale (span / 65535 in
// single precision) and positions are divided by it. It takes no input.
#pragma once
#include <cstdint>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/common_controls.h"

namespace vorn {

class CPellanProgressCtrl final : public CProgressCtrl, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  CPellanProgressCtrl(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // value: stored as given; the bar shows it by the mapping (the bar keeps
  // a position outside its range at the nearer end).
  int32_t Value(int32_t value, bool set);
  // rangeMax, rangeMin: stored, the scale computed again and the bar's
  // range sent; the bar's position is not sent again.
  int32_t RangeMax(int32_t value, bool set);
  int32_t RangeMin(int32_t value, bool set);
  float Scale() const { return scale_; }

 protected:
  ~CPellanProgressCtrl() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnCreateMessage(WPARAM, LPARAM);
  void ComputeScale();
  void SendRange();
  void SendPosition();

  std::u16string spareTexts_[2];
  int32_t value_ = 25;
  int32_t rangeMin_ = 0;
  int32_t rangeMax_ = 100;
  float scale_ = 1.0f;
};

extern const ControlClassInfo kProgressInfo;
struct ProgressModule {
  static void Register();
};

}  // namespace vorn
