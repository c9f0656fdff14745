// The report window's start-up: the ReportViewer control joins the control
// registry and the built-in classes, and a report run on the screen (output
// 0 or 3) without a viewer opens a system viewer form on the frame holding a
// ReportViewer that shows it. Closing the report closes that form.
#pragma once

namespace vorn {

void RegisterReportWindow();

}  // namespace vorn
