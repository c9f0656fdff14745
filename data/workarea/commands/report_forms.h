// REPORT FORM (opcode 304): a columnar report from a binary report file or
// a generated report program. The data layer's start-up registers the
// handler.
#pragma once

namespace vorn::data {

void RegisterReportFormHandlers();

}  // namespace vorn::data
