#include "ide/navigator/navigator_database.h"

#include "data/engine/data_objects.h"
#include "data/engine/vxe_database.h"
#include "data/workarea/work_areas.h"

namespace vorn::navigator {

std::optional<NavigatorDatabase> CurrentNavigatorDatabase() {
  const data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  data::CDatabase* database = session ? session->CurrentOrDefaultDatabase() : nullptr;
  // A database without a name counts as none.
  if (!database || database->databaseName.empty() || !database->Active(false, false)) return std::nullopt;
  NavigatorDatabase facts;
  facts.name = database->databaseName;
  facts.folder = database->IsLocal() ? database->path : std::u16string();
  facts.driverKind = database->IsLocal() ? 1 : database->kind;
  facts.driverName = database->driverName;
  facts.tables = database->Native().GetSchema(u"tables");
  return facts;
}

}  // namespace vorn::navigator
