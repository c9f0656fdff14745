/*
 * Handlers that move the operands of the form statements from the interpreter's stack to the
 * entries of FormConstructors(). Each tests the entries it needs for null before popping anything,
 * and calls EndSetCommand after the forms layer returns. Operands are popped before that call, so
 * the layer starts with a stack clear of them.
 */
#include "engine/interp/form_commands.h"

#include <vector>

#include "engine/builtins/set_commands.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_access.h"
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

// 169: CLOSE FORM names (operand 0: the name ids, then their count) or
// CLOSE FORM WITH value (operand 1).
void OpCloseForm() {
  FormConstructorEntries& forms = FormConstructors();
  if (!forms.closeFormNamed || !forms.closeModalWith) RaiseNotAvailable(u"CLOSE FORM");
  if (OperandWord(1) == 1) {
    CVar value{};
    // The copy must own its value, since the cell it comes from is dropped next.
    value.MakeOwnedCopy(*Regs.sp);
    VmDrop();
    struct Drop {
      CVar& v;
      ~Drop() { v.Release(); }
    } drop{value};
    forms.closeModalWith(value);
    EndSetCommand();
    return;
  }
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  // A negative count would turn huge in the cast for VmPopN, and one too large would read past the
  // frame's base.
  if (count < 0 || count > Regs.fp - Regs.sp) RaiseError(147);
  std::vector<uint16_t> ids;
  // The last id pushed is on top: with count 3, i = 0 reads sp[2], the first pushed.
  for (int32_t i = 0; i < count; ++i) ids.push_back(static_cast<uint16_t>(CountOf(Regs.sp[count - 1 - i])));
  VmPopN(static_cast<uint32_t>(count));
  for (uint16_t id : ids) forms.closeFormNamed(id);
  EndSetCommand();
}

// 270: OPEN FORM form [, control] [ON control name]: the expressions, their
// count, then the name id of ON (or -1).
void OpOpenForm() {
  FormConstructorEntries& forms = FormConstructors();
  if (!forms.openFormAt) RaiseNotAvailable(u"OPEN FORM");
  const int32_t target = CountOf(*Regs.sp);
  VmDrop();
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  // At least one value is needed, as values[0] is read unconditionally below.
  if (count < 1 || count > Regs.fp - Regs.sp) RaiseError(147);
  std::vector<CVar> values(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) values[static_cast<size_t>(i)].MakeOwnedCopy(Regs.sp[count - 1 - i]);
  VmPopN(static_cast<uint32_t>(count));
  struct Drop {
    std::vector<CVar>& v;
    ~Drop() {
      for (CVar& c : v) c.Release();
    }
  } drop{values};
  // The guard releases the copies when the scope ends, so the second value's pointer holds only
  // during this call.
  forms.openFormAt(values[0], count > 1 ? &values[1] : nullptr, target);
  EndSetCommand();
}

}  // namespace

void RegisterFormCommandHandlers() {
  RegisterOpcodeHandler(OP_CLOSE_FORMS, OpCloseForms);
  RegisterOpcodeHandler(OP_CLOSE_FORM, OpCloseForm);
  RegisterOpcodeHandler(OP_OPEN_FORM, OpOpenForm);
}

}  // namespace vorn
