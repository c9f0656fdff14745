#include "data/objects/database_names.h"

#include <algorithm>

#include "data/engine/data_layer.h"
#include "data/engine/vxe_engine.h"

namespace vorn::data {

void CDatabaseNamesArray::Fill() {
  items_.clear();
  for (int engine : {1, 2}) {
    ISupports* object = GetDatabaseEngine(engine);
    // Only the database engine offers the names so far; ODBC comes with its own engine.
    auto* names = object && engine == 1 ? static_cast<CVXE*>(QueryAs<CSupports>(object, kIidDatabaseNames)) : nullptr;
    if (!names) continue;
    std::vector<std::u16string> list;
    names->GetDatabaseNames(list);
    std::sort(list.begin(), list.end());
    for (std::u16string& name : list) items_.push_back(Item{std::move(name), engine});
  }
}

}  // namespace vorn::data
