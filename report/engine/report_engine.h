// The report engine's start-up: the language members of its classes, and
// the answers the controls ask of a report through forms/services (the
// background of the report that holds a page element). Once, at start-up,
// after the forms layer.
#pragma once

namespace vorn {

void RegisterReportEngine();

}  // namespace vorn
