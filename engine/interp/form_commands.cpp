#include "engine/interp/form_commands.h"

#include "engine/builtins/set_commands.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/services/forms.h"

namespace vorn {

namespace {

// 170: CLOSE FORMS.
void OpCloseForms() {
  void (*closeAll)() = FormConstructors().closeAllForms;
  if (!closeAll) RaiseNotAvailable(u"CLOSE FORMS");
  closeAll();
  EndSetCommand();
}

}  // namespace

void RegisterFormCommandHandlers() { RegisterOpcodeHandler(OP_CLOSE_FORMS, OpCloseForms); }

}  // namespace vorn
