/*
 * Forwards each request for text to a function pointer stored by a setter. While a pointer is
 * null, the request still succeeds with a fallback: an empty string, or the message text for an
 * object.
 */
#include "engine/interp/codeblock_text.h"

#include "engine/interp/value.h"
#include "resources/strings.h"

namespace vorn {

namespace {
CodeblockSourceReader sourceReader = nullptr;
NameTextReader nameReader = nullptr;
PropertyListReader propertyReader = nullptr;
}  // namespace

void SetCodeblockSourceReader(CodeblockSourceReader reader) { sourceReader = reader; }
void SetNameTextReader(NameTextReader reader) { nameReader = reader; }
void SetPropertyListReader(PropertyListReader reader) { propertyReader = reader; }

std::u16string CodeblockSource(const VarType& cell) {
  if (cell.type != kTypeCodeblock) RaiseKindMismatch(kKindCodeblock);
  // A first word up to 0xFFFF is no block pointer (OpCallRoutine reads it as a name id), so it
  // must not reach the reader; CodeblockText then gives "{}".
  if (cell.w[0] <= 0xFFFF || !sourceReader) return std::u16string();
  return sourceReader(cell.Ptr<void>(0));
}

std::u16string CodeblockText(const VarType& cell) { return u"{" + CodeblockSource(cell) + u"}"; }

std::u16string RoutineNameText(uint16_t nameId) { return nameReader ? nameReader(nameId) : std::u16string(); }

std::u16string PropertyListText(ISupports* object) {
  return propertyReader ? propertyReader(object) : std::u16string(CompilerMessage(kKindObject));
}

}  // namespace vorn
