// The handlers of SET FIELDS TO (ALL, LIKE/EXCEPT, a list) and CLEAR FIELDS:
// the field list of the current work-area set, which LIST, DISPLAY and the
// names of a program see while SET FIELDS is on. Registered when the work
// areas start.
#pragma once

namespace vorn::data {

void RegisterFieldListHandlers();

}  // namespace vorn::data
