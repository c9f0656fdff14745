// Cached updates: a cursor layer that keeps a cursor's inserts, rewrites and
// deletions in memory until they are applied. Reads through the layer see
// the cached state (changed records in their place, deletions hidden when
// deleted records are, new records after the table's last one with record
// status 2 and no record number); the table file is not touched until
// ApplyCachedUpdates writes the cache. Called by the data layer's cursor
// object when its database caches updates.
#pragma once
#include <cstdint>
#include "vxe/types.h"

namespace vorn::vxe {

constexpr uint16_t kLayerCachedUpdates = 10;

// The cache's new records are numbered from here on, in the order made
// (their record status is 2): a filter callback and a bookmark meet these
// numbers, no table record has one.
constexpr uint32_t kCachedRecordBase = 0xF0000000u;

// Operation codes of ApplyCachedUpdates.
constexpr uint16_t kCachedAccept = 0;  // the written changes are the table's now: the cache empties
constexpr uint16_t kCachedCancel = 1;  // the cache is dropped unwritten
constexpr uint16_t kCachedWrite = 3;   // the cache is written through (the caller's transaction guards it)

// Stacks the layer on the cursor whose top handle is `cursor`; `cached` is
// the handle to use from then on.
Result BeginCachedUpdates(CursorHandle cursor, CursorHandle& cached);
// Takes the layer off (what was not applied is dropped); `cursor` is the
// handle below it.
Result EndCachedUpdates(CursorHandle cached, CursorHandle& cursor);
// kInvalidParameter for another operation code, kInvalidHandle when
// `cached` is no cached-updates layer. A failed write leaves the cache as it
// was, so that the caller's rollback and a later retry see it whole.
Result ApplyCachedUpdates(CursorHandle cached, uint16_t operation);

}  // namespace vorn::vxe
