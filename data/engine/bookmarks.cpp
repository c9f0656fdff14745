// The report positions of bookmarks.h; the manager lives in its header.
#include "data/engine/bookmarks.h"

#include "data/engine/data_objects.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "engine/objects/member_enum.h"

namespace vorn::data {

CBookMarkArray::~CBookMarkArray() {
  for (CVar* cell : cells) {
    if (!cell) continue;
    cell->Clear();
    delete cell;
  }
  for (ISupports* r : rowsets)
    if (r) r->Release();
}

std::vector<ISupports*> CollectFormQueries(ISupports* container) {
  std::vector<ISupports*> out;
  VisitObjectMembers(container, [&](const std::u16string&, ISupports* object) {
    const CQuery* query = QueryOfObject(object);
    if (query && query->kind == kQueryPlain) out.push_back(object);
    return true;
  });
  return out;
}

void SaveQueryPositions(CBookMarkArray& array, ISupports* bag) {
  for (ISupports* query : CollectFormQueries(bag)) {
    ISupports* rowsetObject = QueryRowsetObject(query);
    CRowset* rowset = rowsetObject ? RowsetOf(rowsetObject) : nullptr;
    if (!rowset || !rowset->handle || !rowset->Native()) continue;
    CVar* cell = nullptr;
    if (!rowset->endOfSet) {
      if (ISupports* mark = NewRowsetBookmark(rowset)) {
        cell = new CVar{};
        cell->SetBookmark(mark);
        mark->Release();
      }
    }
    rowsetObject->AddRef();
    array.cells.push_back(cell);
    array.rowsets.push_back(rowsetObject);
  }
}

}  // namespace vorn::data
