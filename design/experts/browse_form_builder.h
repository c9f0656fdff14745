// The browse forms (BROWSE, EDIT, CHANGE, APPEND and the forms opened for
// a table or query by name) build through the form builder: this makes
// the builder the one the browse forms' slot hands out.
#pragma once

namespace vorn {

void RegisterBrowseFormBuilder();

}  // namespace vorn
