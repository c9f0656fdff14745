// The clone layer of a work-area table (engine cursor layer kind 8). Every
// table opened in a user work area gets one, stacked on its engine cursor
// below any relation layer. It keeps up to two more read-only engine cursors
// on the same table: the clone, which sees deleted records and carries the
// filters added through the layer, and reads the record the table stands on
// when the main cursor refuses it (a record positioned by number that the
// table's filter or SET DELETED hides is still shown); and the range clone,
// in natural order without filters, which answers the reads after a key
// range with bounds or a switch to a unique or conditional Tazra index,
// until the next plain move. Both are made when first needed. Called by the
// table driver when a table opens and closes.
#pragma once
#include <cstdint>

#include "vxe/types.h"

namespace vorn::data {

class CFenwaDriver;

// Stacks the layer on the driver's cursor (not for the internal work area
// 226) and hands the driver the new top handle. Answers the engine's result.
vxe::Result AttachCloneLayer(CFenwaDriver& driver);
// Closes the clones and removes the layer (when the table closes).
void DetachCloneLayer(CFenwaDriver& driver);
// The same on a bare cursor stack: `top` is the stack's top before and after.
vxe::Result StackCloneLayer(vxe::CursorHandle& top);
void RemoveCloneLayer(vxe::CursorHandle& top);

// The clone of the table whose stack `cursor` belongs to (0 when it has no
// clone layer or no clone could be made); with sync, the clone first goes to
// the main cursor's record.
vxe::CursorHandle GetClone(vxe::CursorHandle cursor, bool sync);
// Whether the range clone answers the reads now (state 2).
bool RangeCloneAnswers(vxe::CursorHandle cursor);
// The clone's twin of a filter added on the main cursor (0 when none).
uint32_t CloneFilterOf(vxe::CursorHandle cursor, uint32_t mainFilter);

}  // namespace vorn::data
