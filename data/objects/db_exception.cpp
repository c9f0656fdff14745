/*
 * Builds the exception object that carries a list of engine errors, and puts the data classes'
 * native constructors into the routine registry. NewDatabaseException takes a plain exception,
 * gives it another class name and stores an error array in its `errors` member; ExceptionErrors
 * finds the array again by that member name. RegisterDataObjectClasses runs the class
 * registrations, adds the constructors through one shared helper and ends by binding the built-in
 * routines.
 */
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
  // The cell holds the array from here on, so the creator's reference is given up; releasing the
  // cell further down drops its share once the member has the value.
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

// The pointer is borrowed: it stays good only while the exception lives. A missing `errors`
// member, or one that holds no object, gives null.
CObjectArray* ExceptionErrors(ISupports* exception) {
  CVar cell = LogicalFalseCell();
  CObjectArray* array = nullptr;
  if (GetMemberByName(exception, u"errors", cell) && cell.type == kTypeObject) array = ObjectArrayOf(cell.GetObject());
  cell.Release();  // the exception keeps the array
  return array;
}

void NativeNewDbException(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* exception = NewDatabaseException();
  // The result takes its own reference, so the creator's one is released right after.
  result.SetObject(exception);
  exception->Release();
}

void RegisterDataObjectClasses() {
  // Every class's constructor takes its arguments as the program gives them.
  const auto Constructor = [](const char16_t* name, auto native) {
    // Argument counts are left to the natives: NativeNewField and NativeNewCalcField, for example,
    // test argc themselves.
    RegisterClassName({name, native, kRoutineConstructor | kRoutinePassedFlag, 4, kNativeVariadic});
  };
  RegisterObjectArrayClasses();
  RegisterDatabaseFunctions();
  Constructor(u"DbException::DbException", NativeNewDbException);
  RegisterSessionClass();
  Constructor(u"Session::Session", NativeNewSession);
  RegisterDatabaseClass();
  Constructor(u"Database::Database", NativeNewDatabase);
  RegisterUpdateSetClass();
  Constructor(u"UpdateSet::UpdateSet", NativeNewUpdateSet);
  RegisterIndexClasses();
  Constructor(u"Index::Index", NativeNewIndex);
  Constructor(u"DbfIndex::DbfIndex", NativeNewDbfIndex);
  Constructor(u"IndexField::IndexField", NativeNewIndexField);
  RegisterTableDefClass();
  Constructor(u"TableDef::TableDef", NativeNewTableDef);
  RegisterRowsetClass();
  RegisterFieldClasses();
  RegisterQueryClasses();
  Constructor(u"Query::Query", NativeNewQuery);
  Constructor(u"StoredProc::StoredProc", NativeNewStoredProc);
  RegisterDataModuleClasses();
  Constructor(u"DataModule::DataModule", NativeNewDataModule);
  Constructor(u"DataModRef::DataModRef", NativeNewDataModRef);
  RegisterParameterClass();
  Constructor(u"Parameter::Parameter", NativeNewParameter);
  Constructor(u"Field::Field", NativeNewField);
  Constructor(u"CalcField::CalcField", NativeNewCalcField);
  // Runs last, when the names above are all in the registry.
  BindBuiltinRoutines();
}

}  // namespace vorn::data
