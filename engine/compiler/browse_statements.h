// BROWSE, CHANGE and EDIT: the clauses of the table windows, their colour
// list and field list, into one command instruction (153) whose handler
// belongs to the work-area layer.
#pragma once

namespace vorn {

void RegisterBrowseStatements();

}  // namespace vorn
