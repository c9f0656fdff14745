// The form commands of the interpreter: CLOSE FORMS closes the innermost
// modal form, or every open form from the last opened; CLOSE FORM names
// closes those forms, CLOSE FORM WITH value the innermost modal one with
// that answer; OPEN FORM opens a form at a control. They reach the forms
// layer's commands (engine/services/forms.h); without a forms layer the
// statements are not available (198).
#pragma once

namespace vorn {

void RegisterFormCommandHandlers();

}  // namespace vorn
