// Stored procedures called as functions of the language (EXTERN SQL). A
// declaration names a database of the current data session (none: the
// current or default database), which must offer procedures; the link it
// gets watches that database and tells its owner when the database closes
// (the functions bound to it then go). A call runs the procedure through a
// StoredProc query of that database whose parameters the caller lays out
// (name, direction, starting value) and whose values after the call it
// reads back.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"

namespace vorn::data {

class CDatabase;

class ProcedureDatabaseLink {
 public:
  virtual ~ProcedureDatabaseLink() = default;
  // The database, or null once it closed.
  virtual CDatabase* Database() const = 0;
};

// The database for a declaration: 241 with the name when the session has
// none open of that name (or there is no current database); 261 with its
// name when it offers no stored procedures. `closed` runs once, when the
// database closes or goes.
std::unique_ptr<ProcedureDatabaseLink> LinkProcedureDatabase(std::u16string_view name,
                                                             std::function<void()> closed);

struct ProcedureArgument {
  std::u16string name;
  int32_t direction = 0;  // a Parameter type: 0 in, 1 out, 2 in and out, 3 the result
  CVar value{};           // owned: the value given, then the value after the call
};

// Runs the procedure with the arguments in their order; afterwards every
// argument holds the parameter's value. A quiet failure of the statement
// leaves the values as they were; any other failure passes on.
void RunStoredProcedure(CDatabase& database, std::u16string_view procedure, std::vector<ProcedureArgument>& arguments);

}  // namespace vorn::data
