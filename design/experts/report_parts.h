// What a report's source is written from: the report's parts (page
// templates, stream sources, groups and their bands) and the elements of
// every band are marked as children of their holders, so that the design
// source writer writes them inside the report. The report generator and
// the report designer call it before they write a report file.
#pragma once
#include <string_view>

namespace vorn {

struct ISupports;

// The object a member of a report object holds (its holder keeps it), or null.
ISupports* ReportPartMember(ISupports* object, std::u16string_view name);

void MarkReportPartsForSource(ISupports* report);

}  // namespace vorn
