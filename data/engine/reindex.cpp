#include "data/engine/reindex.h"

namespace vorn::data {

CReindex::CReindex(ITableDriver& driver, bool keepPosition) : driver_(driver), keepPosition_(keepPosition) {
  removed_ = driver_.IndexCount();
  if (removed_ == 0) return;
  // The walk goes in record order, so that a changed key cannot move a record
  // ahead of the walk or behind it.
  order_ = driver_.ControllingIndexNumber();
  if (order_) driver_.SetOrderNumber(0);
}

void CReindex::Rebuild() {
  if (removed_ == 0) return;
  removed_ = 0;
  const int32_t record = driver_.RecordNumber();
  const bool atEnd = driver_.Eof() != 0;
  if (order_) driver_.SetOrderNumber(order_);
  driver_.Reindex();
  if (!keepPosition_) return;
  if (!atEnd) {
    driver_.GoToRecord(record, 0);
  } else {
    driver_.GoBottom(0);
    driver_.Skip(1, 0);
  }
}

}  // namespace vorn::data
