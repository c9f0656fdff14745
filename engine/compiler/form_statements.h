// LABEL FORM and REPORT FORM: the scope, FOR/WHILE, FORM, TO, VIEW and the
// report's own clauses, compiled into the frame the label and report
// handlers of the work-area layer read.
#pragma once

namespace vorn {

void RegisterFormStatements();

}  // namespace vorn
