#include "data/engine/reindex.h"

#include "data/engine/error_mapping.h"

namespace vorn::data {

CReindex::CReindex(ITableDriver& driver, bool keepPosition, bool deferUpkeep)
    : driver_(driver), keepPosition_(keepPosition) {
  removed_ = driver_.IndexCount();
  if (removed_ == 0) return;
  // The walk goes in record order, so that a changed key cannot move a record
  // ahead of the walk or behind it.
  order_ = driver_.ControllingIndexNumber();
  if (order_) driver_.SetOrderNumber(0);
  if (deferUpkeep) {
    driver_.DeferIndexUpkeep(true);
    deferred_ = true;
  }
}

void CReindex::Rebuild() {
  if (removed_ == 0) return;
  removed_ = 0;
  const int32_t record = driver_.RecordNumber();
  const bool atEnd = driver_.Eof() != 0;
  if (order_) driver_.SetOrderNumber(order_);
  // Every index is rebuilt in place, so none can go missing; a failure is
  // raised once the position is back, never dropped.
  uint16_t result = 0;
  if (deferred_) {
    deferred_ = false;
    driver_.DeferIndexUpkeep(false);
  } else {
    result = driver_.Reindex();
  }
  if (keepPosition_) {
    if (!atEnd) {
      driver_.GoToRecord(record, 0);
    } else {
      driver_.GoBottom(0);
      driver_.Skip(1, 0);
    }
  }
  if (result) EngineCheck(result, true);
}

}  // namespace vorn::data
