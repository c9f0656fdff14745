#include "data/objects/database_names.h"

#include <algorithm>

#include "data/engine/data_layer.h"
#include "data/engine/odbc/odbc_engine.h"
#include "data/engine/vxe_engine.h"

namespace vorn::data {

void CDatabaseNamesArray::Fill() {
  items_.clear();
  for (int engine : {1, 2}) {
    ISupports* object = GetDatabaseEngine(engine);
    if (!object || !object->QueryInterface(kIidDatabaseNames)) continue;
    std::vector<std::u16string> list;
    if (engine == 1) static_cast<CVXE*>(static_cast<CSupports*>(object))->GetDatabaseNames(list);
    else static_cast<CODBC*>(static_cast<CSupports*>(object))->GetDatabaseNames(list);
    std::sort(list.begin(), list.end());
    for (std::u16string& name : list) items_.push_back(Item{std::move(name), engine});
  }
}

}  // namespace vorn::data
