/*
 * Takes a rowset to a row number counted from where the cache began. Seek tries the bookmark
 * stored for that row, else steps one row at a time from the current one and has Remember store
 * where it ended. ReadCell seeks if asked to, then reads the field.
 */
#include "grid/rowset_cache.h"

#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "data/objects/rowset_object.h"

namespace vorn {

ISupports* CRowsetCache::QueryInterface(int id) {
  return id == kIidRowsetCache ? static_cast<CSupports*>(this) : nullptr;
}

void CRowsetCache::Remember(int row, data::CRowset* rowset) {
  if (row < 0) return;
  // Row 4 on an empty vector makes five entries, the first four of them null.
  if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
  if (rows_[static_cast<size_t>(row)]) return;
  auto mark = std::make_unique<data::CDbBookmark>();
  if (data::TakeRowsetMark(rowset, *mark)) rows_[static_cast<size_t>(row)] = std::move(mark);
}

int CRowsetCache::Seek(int row, data::CRowset* rowset) {
  if (!rowset) return 1;
  if (row == currentRow_) return 0;
  if (row >= 0 && static_cast<size_t>(row) < rows_.size() && rows_[static_cast<size_t>(row)]) {
    if (data::GoToRowsetMark(rowset, *rows_[static_cast<size_t>(row)])) {
      currentRow_ = row;
      return 0;
    }
    // The row went away: the walk below finds what stands there now.
    rows_[static_cast<size_t>(row)].reset();
  }
  if (currentRow_ < row) {
    while (currentRow_ < row) {
      if (!rowset->Next(1) || rowset->endOfSet) {
        // The last row reached gives the count: when the step from row 9 fails, it is 10.
        rowCount_ = currentRow_ + 1;
        rowset->Next(-1);
        return 1;
      }
      ++currentRow_;
    }
  } else {
    while (currentRow_ > row) {
      if (!rowset->Next(-1) || rowset->endOfSet) {
        rowset->Next(1);
        currentRow_ = 0;
        return 1;
      }
      --currentRow_;
    }
  }
  // Rows merely passed on the walk get no bookmark, just the one asked for.
  Remember(row, rowset);
  return 0;
}

void CRowsetCache::ReadCell(data::CFieldProps* field, data::CRowset* rowset, int mode, int row, CVar& out) {
  if (mode == 0 && row != currentRow_) Seek(row, rowset);
  if (field) field->GetValue(out, false);
}

}  // namespace vorn
