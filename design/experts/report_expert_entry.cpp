/*
 * Holds the single expert entry for the program; registering another replaces the one before.
 */
#include "design/experts/report_expert_entry.h"

namespace vorn {

namespace {
ReportExpertEntry reportExpert = nullptr;
}  // namespace

void RegisterReportExpert(ReportExpertEntry entry) { reportExpert = entry; }
ReportExpertEntry RegisteredReportExpert() { return reportExpert; }

}  // namespace vorn
