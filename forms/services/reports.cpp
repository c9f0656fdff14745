/*
 * `current` is never null, so Reports() needs no check; the registrant keeps ownership of its
 * object.
 */
#include "forms/services/reports.h"

namespace vorn {

namespace {
IReportServices noReports;
IReportServices* current = &noReports;
}  // namespace

IReportServices& Reports() { return *current; }
void RegisterReportServices(IReportServices* services) { current = services ? services : &noReports; }

}  // namespace vorn
