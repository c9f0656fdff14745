// A page device for the report engine's tests: a fixed-metric context as
// both output and information context (1440 units per inch, so twips are
// device units), with StartPage and EndPage written into the render log.
#pragma once
#include "host/os/gdi.h"
#include "report/engine/report_faces.h"
#include "tests/report/render_log.h"

namespace vorn::testing {

class TestPageDevice final : public IPageDevice {
 public:
  explicit TestPageDevice(RenderLog* log) : log_(log), dc_(CreateFixedMetricDC()) {
    TakeFixedMetricRecord(dc_);
    log_->dc = dc_;
  }
  ~TestPageDevice() override {
    log_->Flush();
    log_->dc = nullptr;
    DeleteDC(dc_);
  }
  TestPageDevice(const TestPageDevice&) = delete;
  TestPageDevice& operator=(const TestPageDevice&) = delete;

  void StartPage(ISupports*) override { log_->Add("StartPage"); }
  int EndPage() override {
    log_->Add("EndPage");
    return endPageAnswer;
  }
  HDC GetPrinterDC() override { return dc_; }
  HDC GetInfoDC() override { return dc_; }
  bool WritesHtml() override { return false; }
  HDC Dc() const { return dc_; }
  int endPageAnswer = 1;

 private:
  RenderLog* log_;
  HDC dc_;
};

}  // namespace vorn::testing
