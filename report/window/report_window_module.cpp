#include "report/window/report_window_module.h"

#include <string>
#include <string_view>

#include "forms/language/value_viewer.h"
#include "forms/services/reports.h"
#include "report/engine/report.h"
#include "report/window/report_viewer_control.h"

namespace vorn {

namespace {

// The viewer form of a report: its control shows the report through ref.
ISupports* OpenReportWindow(ISupports* report, std::u16string_view title, std::u16string_view programName,
                            bool label) {
  ISupports* control = OpenReportViewerForm(report, title, programName, label);
  auto* viewer = control ? QueryAs<IReportViewer>(control, kIidReportViewer) : nullptr;
  if (!viewer) return nullptr;
  viewer->Ref(report, true);
  return control;
}

}  // namespace

void RegisterReportWindow() {
  ReportViewerModule::Register();
  RegisterReportWindowOpener(OpenReportWindow);
}

}  // namespace vorn
