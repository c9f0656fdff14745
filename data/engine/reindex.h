// CReindex: rebuilds the indexes of a work area's table around a change
// that needs the table without them (REPLACE ... REINDEX). Made before the
// change, it notes the current order and removes the indexes; Rebuild()
// re-creates them and restores the order. A table without indexes is left as it is: nothing is
// removed and the record pointer does not move. Index files arrive with the
// engine's index step; until then a table with indexes raises error 198.
#pragma once
#include "data/workarea/table_driver.h"

namespace vorn::data {

class CReindex {
 public:
  CReindex(ITableDriver& driver, bool keepPosition);
  CReindex(const CReindex&) = delete;
  CReindex& operator=(const CReindex&) = delete;
  // Re-creates every removed index, each one even when another cannot be
  // re-added; the first failure is then raised as its engine error, so a
  // lost index is never silent.
  void Rebuild();
  int RemovedCount() const { return removed_; }

 private:
  ITableDriver& driver_;
  int removed_ = 0;
};

}  // namespace vorn::data
