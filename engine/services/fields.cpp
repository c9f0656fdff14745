/*
 * Keeps the one pointer through which fields are read; it starts at a built-in layer that refuses
 * every call and moves when a real layer registers.
 */
#include "engine/services/fields.h"

#include "engine/interp/errors.h"

namespace vorn {

namespace {
// No work areas: there are no fields to read.
struct NoFieldLayer final : IFieldLayer {
  int32_t ReadInteger(VarType&) override { Fail(); }
  double ReadNumber(VarType&) override { Fail(); }
  int ReadLogical(VarType&) override { Fail(); }
  int32_t ReadDate(VarType&) override { Fail(); }
  int32_t ReadTime(VarType&) override { Fail(); }
  void ReadTimestamp(VarType&, int32_t&, int32_t&) override { Fail(); }
  uint32_t ReadChars(VarType&, char16_t*, uint32_t, int) override { Fail(); }
  uint32_t MemoLength(VarType&, bool) override { Fail(); }
  std::u16string FieldText(VarType&) override { Fail(); }
  char16_t FieldTypeLetter(VarType&) override { Fail(); }
  bool FieldIsBlank(VarType&) override { Fail(); }
  bool OnDbfTable(VarType&) override { Fail(); }
  bool BinaryType(VarType&, uint16_t&) override { Fail(); }
  // Being noreturn lets the overrides above go without a return value.
  [[noreturn]] static void Fail() {
    ThrowRuntimeError(188);
  }
};
NoFieldLayer noFields;
IFieldLayer* current = &noFields;
}  // namespace

IFieldLayer& GetFieldLayer() { return *current; }
// The layer is not owned: whoever registers it must keep it alive until another or null replaces
// it. The pointer is never null, so GetFieldLayer can dereference it untested.
void RegisterFieldLayer(IFieldLayer* layer) { current = layer ? layer : &noFields; }

}  // namespace vorn
