#include "report/engine/report_engine.h"

#include "data/objects/data_module.h"
#include "forms/services/reports.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/stream_source.h"

namespace vorn {

void RegisterReportClasses();
void RegisterReportConstructors();

namespace {

// The report a band's or page template's object belongs to, or null.
CReport* ReportOfContainerObject(ISupports* object) {
  if (!object) return nullptr;
  if (ISupports* report = object->QueryInterface(kIidReportObject))
    return static_cast<CReport*>(static_cast<CSupports*>(report));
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
  // A report evaluates its texts ahead once one of its sources has rows.
  bool EvaluatesCodeTexts(ISupports* containerObject) override {
    CReport* report = ReportOfContainerObject(containerObject);
    return report && report->HasOpenRowset();
  }
};

// A data module's primary rowset goes to a report's first stream source
// when that has none; forms and other containers get it as before.
data::PrimaryRowsetFn formsRowsetReceiver = nullptr;
void OfferRowsetToReport(ISupports* container, ISupports* rowset) {
  ISupports* found = container ? container->QueryInterface(kIidReportObject) : nullptr;
  if (!found) {
    if (formsRowsetReceiver) formsRowsetReceiver(container, rowset);
    return;
  }
  auto* report = static_cast<CReport*>(static_cast<CSupports*>(found));
  if (report->StreamSources().empty()) return;
  CStreamSource* source = report->StreamSources().front();
  if (rowset && !source->RowsetObject()) source->Rowset(rowset, true);
}

}  // namespace

void RegisterReportEngine() {
  static EngineReportServices services;
  RegisterReportClasses();
  RegisterReportConstructors();
  RegisterReportServices(&services);
  if (data::PrimaryRowsetReceiver() != OfferRowsetToReport) {
    formsRowsetReceiver = data::PrimaryRowsetReceiver();
    data::PrimaryRowsetReceiver() = OfferRowsetToReport;
  }
}

}  // namespace vorn
