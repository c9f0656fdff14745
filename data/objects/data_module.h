// Data modules: a class derived from the built-in class DataModule, written
// in a data module file (.dmd), holds a program's queries, stored
// procedures, databases and sessions; a DataModRef loads the file, makes an
// instance of the named class (or, when it shares, takes the instance of
// that class already loaded) and offers it as its `ref`. The application's
// list of loaded data modules is what sharing finds.
//
// A data module stands on a hidden window of its own, the least a form
// window needs, until the forms and the form designer make it one.
#pragma once
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

// DataModule::DataModule and DataModRef::DataModRef (optional parent object,
// optional name text).
void NativeNewDataModule(ISupports*, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewDataModRef(ISupports*, CVar& result, uint32_t argc, CVar* const* args);
void RegisterDataModuleClasses();

// For the form designer: an instance of the first class a data module file
// declares, made unshared with the container (may be null) as its parent
// and held by the container as a member named after the class. Null when
// the file declares no class or the class's constructor failed; raises 343
// and 104 as a reference's load does. The caller owns the reference given.
ISupports* LoadDataModuleFromFile(ISupports* container, std::u16string_view file);

// What the layers above tell the data modules (null until they register):
// the web session the request being served belongs to (0 outside the web
// server), which keeps shared modules of different sessions apart; and the
// receiver of a loaded module's primary rowset, which gives it to the
// reference's container (a form or a report) when that has none of its own.
using WebOwnerContextFn = intptr_t (*)();
WebOwnerContextFn& WebOwnerContextSource();
using PrimaryRowsetFn = void (*)(ISupports* container, ISupports* rowset);
PrimaryRowsetFn& PrimaryRowsetReceiver();

}  // namespace vorn::data
