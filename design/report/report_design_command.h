// DesignReportOrLabel: every way of creating or modifying a report, a
// custom report class or a label design (CREATE REPORT, MODIFY REPORT,
// CREATE LABEL, MODIFY LABEL and their CUSTOM and EXPERT forms, through
// opcode 199): the file name resolved for its kind (a dialog for
// wildcards), an existing file read for its classes (119 when that fails),
// the expert asked for (not built: the blank choice, with one line saying
// so), a new report of the ReportDesigner base report class when one is
// set, and the report designer opened. RegisterReportDesigner wires the
// opcode in.
#pragma once
#include <string_view>

namespace vorn {

struct ISupports;

// Flag bits of the command's operand.
inline constexpr unsigned kDesignReportBit = 0x4, kDesignExpertBit = 0x40, kDesignExpertPromptBit = 0x80,
                          kDesignCustomBit = 0x200, kDesignModifyBit = 0x8000;

// otherSource: a file to load the report from instead of the name (empty
// for none); fromExpert: the designer starts modified.
void DesignReportOrLabel(unsigned flags, std::u16string_view name, std::u16string_view otherSource, bool fromExpert);

// An object of the base report class of the file (its class by the
// setting ReportDesigner BaseReportClassName, else the file's first), or
// null after message 34479.
ISupports* CreateBaseReportObject(std::u16string_view baseClassFile);

void RegisterReportDesigner();

}  // namespace vorn
