// The row cache of the rowset grid source: reads a cell by row number when
// the caller has not made that row current. It remembers the row the rowset
// stands on, counted from where the cache began (row 0 is the row the
// rowset stood on when the cache was made), and the engine bookmark of
// every row it reached, so that a row seen before is one jump away instead
// of a walk. The columns built or bound together share one cache; it trusts
// that nothing else moves the rowset between two seeks.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/engine/bookmarks.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

namespace data {
class CRowset;
class CFieldProps;
}  // namespace data

class CRowsetCache : public CSupports {
 public:
  // `rowCount` is the rowset's known count, -1 when not known.
  explicit CRowsetCache(int32_t rowCount) : rowCount_(rowCount) {}
  ISupports* QueryInterface(int id) override;

  // Brings the rowset to cache row `row`: 0 when it stands there, 1 when the
  // walk ran off the start or the end of the set (it then stands on the
  // first or the last row).
  int Seek(int row, data::CRowset* rowset);
  // The field's value at cache row `row` (mode 0 seeks it first; any other
  // mode says the rowset stands on it already).
  void ReadCell(data::CFieldProps* field, data::CRowset* rowset, int mode, int row, CVar& out);

  int CurrentRow() const { return currentRow_; }
  int32_t RowCount() const { return rowCount_; }

 private:
  ~CRowsetCache() override = default;
  void Remember(int row, data::CRowset* rowset);

  // Entry k: the bookmark of cache row k, null where none was taken yet.
  std::vector<std::unique_ptr<data::CDbBookmark>> rows_;
  int currentRow_ = 0;
  int32_t rowCount_;
};

}  // namespace vorn
