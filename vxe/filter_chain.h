// The filters of one cursor, as the cursor unit keeps and runs them: the
// entries in priority order and the screening of a record during a move.
// Not for callers outside vxe/.
#pragma once
#include <memory>
#include <vector>
#include "vxe/filter.h"

namespace vorn::vxe {

struct Cursor;
class CompiledTree;

struct FilterEntry {
  FilterHandle handle = 0;
  void* clientData = nullptr;
  uint16_t priority = 0;
  bool mayAbort = false;
  bool active = false;
  std::shared_ptr<const CompiledTree> tree;
  FilterCallback callback = nullptr;
};

struct FilterChain {
  std::vector<FilterEntry> entries;  // by priority, then by age
  size_t activeCount = 0;
  std::vector<uint8_t> record;       // the copy a callback receives
  uint32_t passed = 0;               // the record the chain last let through (0: none)
  bool passedWritten = false;        // that record was rewritten since: a move judges it again
  bool Active() const { return activeCount != 0; }
};

// Offers record n (1..count) to the cursor's active filters: kFilterPass,
// kFilterReject or kFilterStop in `verdict`. A failed read answers its result.
Result ScreenRecord(Cursor& c, uint32_t n, uint16_t& verdict);

}  // namespace vorn::vxe
