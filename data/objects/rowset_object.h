// The Rowset class: the language face of CRowset (data/engine/data_objects.h)
// with its properties, its row methods and its thirteen events, which the
// rowset's action protocol fires. A Query makes its rowset with
// NewRowsetObject; the rowset's `fields` array holds its Field objects.
// masterRowset and masterFields link it as the detail of another rowset;
// setRange/clearRange limit its index order to a key range; bookmark()
// values lead goto back to a row.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn::data {

class CDatabase;
class CRowset;
struct CDbBookmark;

// A new closed rowset under a parent (not counted) over an engine cursor
// (none without a database: the null native rowset); its language object
// with the caller's reference.
ISupports* NewRowsetObject(ISupports* parent, CDatabase* database);
// The rowset behind a language object (or the rowset itself), or null.
CRowset* RowsetOf(ISupports* object);
// The Field object of the rowset's `fields` array under a name (case
// ignored; not counted), null when it has none.
ISupports* RowsetFieldByName(CRowset* rowset, std::u16string_view name);
// A language Rowset over a work area's rowset, for a form that shows the
// area's records: it moves and edits the area's own cursor. The area's
// rowset keeps a work area's rules (no language events, an untouched
// appended row posted on a move), so the object takes over no events. The
// rowset's `fields` array is made on first use and stays with the rowset.
// The caller's reference.
ISupports* NewWorkAreaRowsetObject(CRowset& rowset);

// An index the rowset's table has open (a tag of its production index): its
// name (the file's for an index without tags), key expression, FOR condition
// and order. OpenIndexes lists them in the engine's order; none without a
// cursor.
struct OpenIndex {
  std::u16string name, key, forExpression;
  bool descending;
};
std::vector<OpenIndex> OpenIndexes(const CRowset& rowset);

// The object of a bookmark value of the rowset's current row, as bookmark()
// makes it (null when the rowset is not open), and the bookmark record of
// such an object (null for any other object).
ISupports* NewRowsetBookmark(CRowset* rowset);
// The rowset's goto with such an object: false when its row is not there
// (the rowset then stands at its end); 184 for a bookmark of another table.
bool GoToRowsetBookmark(CRowset* rowset, ISupports* bookmark);
const CDbBookmark* BookmarkOfValueObject(ISupports* object);
// The same two without a value object: the engine bookmark of the current
// row into `mark` (false when the rowset stands on no row), and the
// rowset's move to such a bookmark (false when its row is not there).
bool TakeRowsetMark(CRowset* rowset, CDbBookmark& mark);
bool GoToRowsetMark(CRowset* rowset, const CDbBookmark& mark);

// Makes a tag ("" the natural order) the rowset's controlling index, as
// setting its indexName does.
void SetRowsetIndexName(CRowset* rowset, std::u16string_view name);

// The rowset's lock operation, as lockRow (kind 1), lockSet (2) and unlock
// run it: the rowset's own lock, then its details' in turn (a refusal gives
// back what the walk took). 0, or the refused lock's engine result.
int LockRowset(CRowset* rowset, uint16_t kind, bool lock);

void RegisterRowsetClass();

}  // namespace vorn::data
