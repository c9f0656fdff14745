// The form commands of the interpreter: CLOSE FORMS closes the innermost
// modal form, or every open form from the last opened, through the forms
// layer's command (engine/services/forms.h); without a forms layer the
// statement is not available (198).
#pragma once

namespace vorn {

void RegisterFormCommandHandlers();

}  // namespace vorn
