#include "engine/services/workareas.h"

#include "engine/interp/errors.h"

namespace vorn {

namespace {
// No tables are open: nothing is a field, nothing is an alias.
struct NoWorkAreas final : IWorkAreas {
  int SelectedWorkArea() override { return 0; }
  int WorkAreaCount() override { return kDefaultWorkAreaCount; }
  int32_t DriverHandle(int) override { return -1; }
  int WorkAreaOfDriver(int32_t) override { return -1; }
  int AliasWorkArea(uint16_t) override { return -1; }
  VarType* CachedField(uint16_t, int32_t) override { return nullptr; }
  bool HasFieldList(int) override { return false; }
  VarType* FieldListFind(uint16_t, int32_t) override { return nullptr; }
  void EvaluateFieldExpression(VarType&, CVar&) override { Fail(); }
  void AssignField(VarType&, const VarType&) override { Fail(); }
  [[noreturn]] static void Fail() {
    RaiseError(188);
    throw RuntimeError(188, u"");
  }
};
NoWorkAreas noWorkAreas;
IWorkAreas* current = &noWorkAreas;
}  // namespace

IWorkAreas& WorkAreas() { return *current; }
void RegisterWorkAreas(IWorkAreas* layer) { current = layer ? layer : &noWorkAreas; }

}  // namespace vorn
