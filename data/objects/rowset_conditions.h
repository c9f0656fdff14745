// Filters and locates of a language rowset over its engine cursor: by
// expression (comparisons of the rowset's fields with constants evaluated by
// the engine, texts compared as filterOptions or locateOptions say; the rest
// a condition of the language that runs, for each record the engine offers,
// with the rowset's field names in scope), by form (values
// typed into the fields of a blanked row become such a condition), the
// repeated locate, and the rowset's canGetRow event as an engine filter.
// The conditions stay with the rowset across re-opens of its cursor. Called
// by the Rowset class's methods and its filter property.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::data {

class CRowset;

// The cursor's part. ApplyExpression filters (locate false) or locates by a
// condition text and answers whether the first move found a row; a filter
// stays until ClearExpressionFilter. ApplyFieldCondition turns the changed
// fields of a filter or locate form into a condition and applies it.
// LocateNext moves to the count-th next (previous, count < 0) row of the
// last locate (381 without one).
bool ApplyExpression(CRowset& rowset, std::u16string_view text, bool locate);
bool ApplyFieldCondition(CRowset& rowset, bool locate);
bool ClearExpressionFilter(CRowset& rowset);
bool LocateNext(CRowset& rowset, int32_t count);
// Starts filter or locate by form on the cursor (a blank row to type into).
void BeginFormCondition(CRowset& rowset, bool locate);
// Installs or removes the engine filter of the canGetRow event as the
// language object has a handler for it or not: 1 when it was installed now,
// -1 when it was removed, 0 when nothing changed.
int SyncRecordFilterEvent(CRowset& rowset);

// The condition text of typed values: each changed field as name = value,
// joined by " AND " (exposed for tests). A text value is enclosed in a
// delimiter it does not hold (', ", then [ ]); one that holds all three is
// refused with error 163, so typed text never becomes condition code.
std::u16string ConditionTextOfForm(CRowset& rowset);

// Installs the hooks the engine cursor calls at open and close.
void RegisterRowsetConditions();

}  // namespace vorn::data
