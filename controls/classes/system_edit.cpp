// The system's edit control class: no rows of its own yet.
#include "controls/classes/system_edit.h"

namespace vorn {

const MessageMap CSystemEdit::messageMap{"CSystemEdit", &CEdit::messageMap};

}  // namespace vorn
