// Batches of window positions: each entry is kept until the batch ends and
// then applied through SetWindowPos in the order the entries came.
#include <vector>

#include "host/os/window_tree.h"

namespace vorn {

struct HDWP__ {
  struct Entry {
    HWND hwnd, insertAfter;
    int x, y, cx, cy;
    UINT flags;
  };
  std::vector<Entry> entries;
};

HDWP BeginDeferWindowPos(int expected) {
  auto* batch = new HDWP__;
  if (expected > 0) batch->entries.reserve(static_cast<size_t>(expected));
  return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!batch) return nullptr;
  if (!IsWindow(hwnd)) {
    delete batch;
    return nullptr;
  }
  batch->entries.push_back({hwnd, insertAfter, x, y, cx, cy, flags});
  return batch;
}

BOOL EndDeferWindowPos(HDWP batch) {
  if (!batch) return 0;
  BOOL ok = 1;
  for (const HDWP__::Entry& e : batch->entries)
    if (!SetWindowPos(e.hwnd, e.insertAfter, e.x, e.y, e.cx, e.cy, e.flags)) ok = 0;
  delete batch;
  return ok;
}

}  // namespace vorn
