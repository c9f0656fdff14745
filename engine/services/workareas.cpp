/*
 * Supplies the answers given while no work-area layer is registered, and holds the pointer to the
 * layer in use. That pointer is never null, and registering changes it together with the flag the
 * interpreter's fast paths read.
 */
#include "engine/services/workareas.h"

#include "engine/interp/errors.h"
#include "engine/interp/value.h"

namespace vorn {

int NoWorkAreas::SelectedWorkArea() { return 0; }
int NoWorkAreas::WorkAreaCount() { return kDefaultWorkAreaCount; }
// Being negative, this makes SelectedCachedField answer null without asking CachedField.
int32_t NoWorkAreas::DriverHandle(int) { return -1; }
int NoWorkAreas::WorkAreaOfDriver(int32_t) { return -1; }
int NoWorkAreas::AliasWorkArea(uint16_t) { return -1; }
VarType* NoWorkAreas::CachedField(uint16_t, int32_t) { return nullptr; }
VarType* NoWorkAreas::FieldListFind(uint16_t, int32_t) { return nullptr; }
void NoWorkAreas::EvaluateFieldExpression(VarType&, CVar&) { Fail(); }
void NoWorkAreas::AssignField(VarType&, const VarType&) { Fail(); }
int32_t IWorkAreas::QueryWorkArea(int, AreaQuery query) { return query == AreaQuery::LastUpdate ? kBlankDate : 0; }
void IWorkAreas::SelectArea(int workArea) {
  // An accepted number has no effect here. With the default count of 225, 0 to 226 pass and 227
  // raises the error.
  if (workArea < 0 || workArea >= WorkAreaCount() + 2) RaiseErrorArg(157, u"DbSelect");
}
void NoWorkAreas::Fail() {
  ThrowRuntimeError(188);
}

namespace {
NoWorkAreas noWorkAreas;
IWorkAreas* current = &noWorkAreas;
}  // namespace

IWorkAreas& WorkAreas() { return *current; }
WorkAreaFieldState WorkAreaFields{false};

void RegisterWorkAreas(IWorkAreas* layer) {
  current = layer ? layer : &noWorkAreas;
  WorkAreaFields.namesMayBeFields = layer != nullptr;
}

}  // namespace vorn
