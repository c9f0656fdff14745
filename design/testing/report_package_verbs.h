// The report generator's verbs of the test routine: TESTUI("buildreport",
// report, query, file, title, options, fields, groups, aggregates) fills a
// report package as an expert would and builds it, answering the build's
// result; "reportskeleton" (report) adds a skeleton; "fieldexpr" (field,
// query name) answers the text that reads a field. Options are words:
// form (the form layout, else columns), landscape, nodate, nopage,
// nobutton, nowrite, drill, newframe. Fields are a comma list: NAME, NAME#
// (numeric), =Caption:expression (calculated), 'text (literal). Groups:
// NAME or NAME DESC. Aggregates: GROUP:kind:FIELD[#], "*" the report-wide
// summary. "buildlabels" (report, query, file, fields, stock) builds a label
// report, fields NAME@line; "labelgrid" (stock) answers "columns rows" of a
// stock given as "paper-width paper-height top left bottom right
// label-width label-height horizontal-gap vertical-gap" in inches;
// "labeltypes" (report, table) answers each stock of a label-type table.
// "reportexpert" (report, file, choice page) runs the report expert on the
// report and answers its end code.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

// False for a verb it does not know.
bool ReportPackageVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
