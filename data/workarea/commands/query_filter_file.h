// SET FILTER TO FILE: the conditions of a query condition file (.qry; its
// layout beside its reader, engine/interp/legacy_files.cpp) turned into the
// text of a filter expression and set as the selected work area's filter.
// Called by the SET FILTER handler for its FILE form.
#pragma once
#include <string>

namespace vorn::data {

void SetFilterFromQueryFile(const std::u16string& name);

}  // namespace vorn::data
