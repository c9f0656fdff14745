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

// The routines of the designers and experts over a container of data
// objects (a form, a report or a data module being designed).
// The member name a file name makes (the name trimmed, made a valid member
// name, unique in the container when one is given); a name of more than 79
// characters, or none, takes the fallback.
std::u16string MemberNameFromFileName(ISupports* container, std::u16string_view name, std::u16string_view fallback);
// Removes one data object from the container (every member holding it).
void RemoveDataObjectMember(ISupports* container, ISupports* object);
// Removes the container's Database members in member order up to the first
// whose databaseName is the given one (it and the later ones stay), then
// every Query and StoredProc member, and takes back its primary rowset.
void RemoveDataObjects(ISupports* container, std::u16string_view databaseName);
// A Query for a table or an SQL file ("[:database:]name"; a .sql or .qry
// file's header may name its database) in a container (may be null): a
// table file in a container without a Session gets a new one; the named
// database is the container's Database of that name, else a new one made
// and opened (no name: the default database, 244 when there is none); the
// query selects every row of the table (an SQL file: its statement) and
// opens live (mode 0), read-only (1), or live when it can (2). Both are the
// container's members, named after the database and the name; the query's
// rowset is offered as the container's primary rowset. Each object given
// back carries a reference for the caller (null: none made).
struct CreatedDataObjects {
  ISupports* database = nullptr;
  ISupports* query = nullptr;
};
CreatedDataObjects CreateQueryOrStoredProc(ISupports* container, std::u16string_view text, int mode);

// What the layers above tell the data modules (null until they register):
// the web session the request being served belongs to (0 outside the web
// server), which keeps shared modules of different sessions apart; and the
// receiver of a loaded module's primary rowset, which gives it to the
// reference's container (a form or a report) when that has none of its own
// (a null rowset takes the container's primary rowset back).
using WebOwnerContextFn = intptr_t (*)();
WebOwnerContextFn& WebOwnerContextSource();
using PrimaryRowsetFn = void (*)(ISupports* container, ISupports* rowset);
PrimaryRowsetFn& PrimaryRowsetReceiver();

}  // namespace vorn::data
