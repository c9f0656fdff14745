// The DbException object: the language's Exception extended by `errors`, an
// ErrorArray holding one DbError per entry of the engine's error chain (the
// engine result check fills it, error_mapping.h). NEW DbException() reaches
// NewDatabaseException through the native routine
// "DbException::DbException", which RegisterDataObjectClasses adds at
// data-layer start-up together with the object-array classes and the
// constructors "Session::Session" and "Database::Database".
#pragma once
#include "data/objects/object_array.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

// A new DbException with an empty `errors` array, holding its creator's
// reference.
ISupports* NewDatabaseException();
// The `errors` array of a DbException, or null.
CObjectArray* ExceptionErrors(ISupports* exception);

void NativeNewDbException(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

void RegisterDataObjectClasses();

}  // namespace vorn::data
