/*
 * Keeps the button records in one table and ties each to its window by an index split over two
 * window properties. SetRecordAtoms has to run before AttachRecord, because the atoms name those
 * properties. While either atom is zero, RecordOf answers null.
 */
#include "stepskin/button_record.h"

#include <memory>
#include <vector>

#include "host/os/window_tree.h"

namespace vorn::stepskin {
namespace {

ATOM g_high = 0, g_low = 0;
// Slot i holds the record of index i + 1; index 0 means none.
std::vector<std::unique_ptr<ButtonRecord>> g_records;

const char16_t* AtomName(ATOM atom) { return MAKEINTRESOURCEW(atom); }

uint32_t IndexOf(HWND hwnd) {
  if (!g_high || !g_low) return 0;
  const auto high = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropW(hwnd, AtomName(g_high))));
  const auto low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(GetPropW(hwnd, AtomName(g_low))));
  // Index 0x12345 is held as 1 and 0x2345. A missing property reads as null and adds 0.
  return (high & 0xFFFF) << 16 | (low & 0xFFFF);
}

}  // namespace

void SetRecordAtoms(ATOM high, ATOM low) {
  g_high = high;
  g_low = low;
}

ButtonRecord* AttachRecord(HWND hwnd) {
  size_t slot = 0;
  while (slot < g_records.size() && g_records[slot]) ++slot;
  // Freed slots are filled before the table grows. Growth moves only the owning pointers, so
  // record addresses handed out earlier stay good.
  if (slot == g_records.size()) g_records.emplace_back();
  g_records[slot] = std::make_unique<ButtonRecord>();
  const uint32_t index = static_cast<uint32_t>(slot + 1);
  SetPropW(hwnd, AtomName(g_high), reinterpret_cast<HANDLE>(static_cast<uintptr_t>(index >> 16)));
  SetPropW(hwnd, AtomName(g_low), reinterpret_cast<HANDLE>(static_cast<uintptr_t>(index & 0xFFFF)));
  return g_records[slot].get();
}

ButtonRecord* RecordOf(HWND hwnd) {
  const uint32_t index = IndexOf(hwnd);
  if (index == 0 || index > g_records.size()) return nullptr;
  return g_records[index - 1].get();
}

void DetachRecord(HWND hwnd) {
  const uint32_t index = IndexOf(hwnd);
  // The slot is emptied, not erased, so the indices held by other windows still match.
  if (index != 0 && index <= g_records.size()) g_records[index - 1].reset();
  RemovePropW(hwnd, AtomName(g_high));
  RemovePropW(hwnd, AtomName(g_low));
}

}  // namespace vorn::stepskin
