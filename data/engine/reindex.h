// CReindex: rebuilds the indexes of a work area's table around a change of
// many records (REPLACE ... REINDEX, APPEND FROM ... REINDEX). Made before
// the change, it notes the controlling order and puts the table in record
// order for the change (with `deferUpkeep` the table's own writes leave the
// indexes alone meanwhile); Rebuild() restores the order and rebuilds every
// open index, back on the same record when asked. A table without indexes
// is left as it is: nothing changes and the record pointer does not move.
#pragma once
#include "data/workarea/table_driver.h"

namespace vorn::data {

class CReindex {
 public:
  CReindex(ITableDriver& driver, bool keepPosition, bool deferUpkeep = false);
  CReindex(const CReindex&) = delete;
  CReindex& operator=(const CReindex&) = delete;
  // Rebuilds the indexes; a failure is raised as its error, so a stale index
  // is never silent.
  void Rebuild();
  int RemovedCount() const { return removed_; }

 private:
  ITableDriver& driver_;
  bool keepPosition_;
  bool deferred_ = false;
  int removed_ = 0;
  int order_ = 0;
};

}  // namespace vorn::data
