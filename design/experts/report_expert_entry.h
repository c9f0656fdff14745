// The report and label experts' entry: the experts register it at start-up
// and the report design command runs it on a new report object. The entry
// answers -4 (design the object; fileName becomes the expert's file name),
// -3 (the report file fileName was written and is to be run), -2 (the
// blank choice: a new report) or anything else (cancelled). choicePage
// asks the expert to open on its choice between the expert and a blank
// report. Until one is registered, the command takes the blank choice.
#pragma once
#include <string>

#include "design/dialogs/expert_dialog.h"  // the end codes kExpertDesign, kExpertRun, kExpertBlank

namespace vorn {

struct ISupports;

using ReportExpertEntry = int (*)(ISupports* report, bool label, bool choicePage, std::u16string& fileName);
void RegisterReportExpert(ReportExpertEntry entry);
ReportExpertEntry RegisteredReportExpert();  // null until the experts register one

}  // namespace vorn
