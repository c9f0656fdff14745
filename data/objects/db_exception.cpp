#include "data/objects/db_exception.h"

#include "data/objects/data_module.h"
#include "data/objects/database_functions.h"
#include "data/objects/database_object.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/parameter_object.h"
#include "data/objects/table_def.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "data/objects/session_object.h"
#include "data/objects/update_set_object.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/exception_object.h"
#include "engine/objects/property_bag.h"

namespace vorn::data {

ISupports* NewDatabaseException() {
  ISupports* exception = NewException();
  IBDispatch* container = GetMemberContainer(exception);
  if (container) container->SetClass(NameTableInternSz(u"DBEXCEPTION"));
  ISupports* errors = NewObjectArray(exception, NameTableInternSz(u"errors"), kObjectArrayErrors);
  CVar cell = LogicalFalseCell();
  cell.SetObject(errors);
  errors->Release();
  uint32_t id = 0;
  if (container && container->FindMember(NameTableInternSz(u"errors"), &id, kSlotCreate)) {
    container->SetMember(id, cell);
    // A program reads the chain but never replaces it.
    if (auto* bag = QueryAs<IBDispatchBag>(exception, kIidDispatchBag)) bag->SetDynamicWord(id, kAttrReadOnly);
  }
  cell.Release();
  return exception;
}

CObjectArray* ExceptionErrors(ISupports* exception) {
  CVar cell = LogicalFalseCell();
  CObjectArray* array = nullptr;
  if (GetMemberByName(exception, u"errors", cell) && cell.type == kTypeObject) array = ObjectArrayOf(cell.GetObject());
  cell.Release();  // the exception keeps the array
  return array;
}

void NativeNewDbException(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* exception = NewDatabaseException();
  result.SetObject(exception);
  exception->Release();
}

void RegisterDataObjectClasses() {
  RegisterObjectArrayClasses();
  RegisterDatabaseFunctions();
  RegisterClassName({u"DbException::DbException", NativeNewDbException,
                     kRoutineConstructor | kRoutinePassedFlag, 4, kNativeVariadic});
  RegisterSessionClass();
  RegisterClassName({u"Session::Session", NativeNewSession, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterDatabaseClass();
  RegisterClassName({u"Database::Database", NativeNewDatabase, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterUpdateSetClass();
  RegisterClassName({u"UpdateSet::UpdateSet", NativeNewUpdateSet, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterIndexClasses();
  RegisterClassName({u"Index::Index", NativeNewIndex, kRoutineConstructor | kRoutinePassedFlag, 4, kNativeVariadic});
  RegisterClassName({u"DbfIndex::DbfIndex", NativeNewDbfIndex, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterClassName({u"IndexField::IndexField", NativeNewIndexField, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterTableDefClass();
  RegisterClassName({u"TableDef::TableDef", NativeNewTableDef, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterRowsetClass();
  RegisterFieldClasses();
  RegisterQueryClasses();
  RegisterClassName({u"Query::Query", NativeNewQuery, kRoutineConstructor | kRoutinePassedFlag, 4, kNativeVariadic});
  RegisterClassName({u"StoredProc::StoredProc", NativeNewStoredProc, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterDataModuleClasses();
  RegisterClassName({u"DataModule::DataModule", NativeNewDataModule, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterClassName({u"DataModRef::DataModRef", NativeNewDataModRef, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterParameterClass();
  RegisterClassName({u"Parameter::Parameter", NativeNewParameter, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  RegisterClassName({u"Field::Field", NativeNewField, kRoutineConstructor | kRoutinePassedFlag, 4, kNativeVariadic});
  RegisterClassName({u"CalcField::CalcField", NativeNewCalcField, kRoutineConstructor | kRoutinePassedFlag, 4,
                     kNativeVariadic});
  BindBuiltinRoutines();
}

}  // namespace vorn::data
