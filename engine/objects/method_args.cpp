#include "engine/objects/method_args.h"

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"

namespace vorn {

void CheckMinArgs(uint32_t argc, uint32_t least) {
  if (argc < least) RaiseErrorArg(58, std::u16string(1, char16_t(u'0' + least)));
}

void CheckMaxArgs(uint32_t argc, uint32_t most) {
  if (argc > most) RaiseErrorArg(59, std::u16string(1, char16_t(u'0' + most)));
}

std::u16string ValueText(const VarType& value) {
  // Texts (memo and character fields and string objects among them) as they
  // are; every other value in its display form.
  if (!value.Is(kFlagCharacter)) return ValueToText(value);
  CVar copy{};
  copy.type = kTypeLogical;
  AssignValue(value, copy);
  ReleaseCellOnExit release{copy};
  ValueCoerceToString(copy);
  return std::u16string(copy.Text() ? copy.View() : std::u16string_view());
}

}  // namespace vorn
