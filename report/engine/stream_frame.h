// CStreamFrame: the language's StreamFrame (control kind 56), a rectangle
// on a page template that a stream source fills with its bands. When its
// page renders, the frame asks its source to render into its inner
// rectangle (the frame less its margins) and tells the report's device
// whether the source finished: an unfinished source on a template with a
// nextPageTemplate asks for that page next. In design the inner rectangle
// is shaded.
#pragma once
#include <cstdint>

#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/wnd.h"

namespace vorn {

class CStreamSource;

class CStreamFrame final : public CWnd, public CPellanPanelObject {
 public:
  CStreamFrame(IControlContainer* container, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;
  // 20 by 10 of the container's character units.
  void SetDefaultSize() override;

  // ---- properties (IStreamFrame, 81) ----
  // The margins in the report's metric, kept as whole numbers.
  double Margin(bool vertical, double value, bool set);
  // Error 264 for an object that is no stream source; null clears it.
  ISupports* StreamSource(ISupports* value, bool set);
  ISupports* DetailBandObject();
  bool Expandable(bool value, bool set);
  CStreamSource* Source() const;

  // The render routine (the aggregate's render hook): 1, or 0 when the
  // frame renders nothing (no source, no report).
  int RenderFrame(void* request);

 protected:
  ~CStreamFrame() override;
  void PostNcDestroy() override {}

 private:
  int32_t margins_[2] = {};  // horizontal, vertical
  ISupports* source_ = nullptr;  // the source's language object (not counted)
  bool expandable_ = false;
  RECT renderRect_{};
};

// A stream source that goes leaves no frame of its report pointing at it.
class CReport;
void ForgetStreamSourceInFrames(CReport* report, ISupports* source);

extern const ControlClassInfo kStreamFrameInfo;
struct StreamFrameModule {
  static void Register();
};

}  // namespace vorn
