#include "report/engine/report_engine.h"

#include "forms/services/reports.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"

namespace vorn {

void RegisterReportClasses();

namespace {

// The report a band's or page template's object belongs to, or null.
CReport* ReportOfContainerObject(ISupports* object) {
  if (!object) return nullptr;
  if (ISupports* page = object->QueryInterface(kIidPageTemplate))
    return static_cast<CPageTemplate*>(static_cast<CSupports*>(page))->Report();
  if (ISupports* band = object->QueryInterface(kIidBandObject))
    return static_cast<CBandBody*>(static_cast<CSupports*>(band))->Report();
  return nullptr;
}

struct EngineReportServices final : IReportServices {
  // A page element without a background of its own shows the page colour
  // of the page being laid out.
  bool ReportBackground(ISupports* containerObject, COLORREF& colour) override {
    CReport* report = ReportOfContainerObject(containerObject);
    if (!report) return false;
    colour = report->PageColour();
    return true;
  }
};

}  // namespace

void RegisterReportEngine() {
  static EngineReportServices services;
  RegisterReportClasses();
  RegisterReportServices(&services);
}

}  // namespace vorn
