/*
 * Exposes a table cursor to the language as a rowset object: property accessors and methods check
 * their arguments, hand the work to CRowset or its native cursor, and turn the outcome into a
 * language value. A call arrives as an interface pointer, which is cast back to the CRowset
 * holding the shared state: the cursor, the state number, the filter text and the locks taken on
 * details. Moves and changes of the set are largely bracketed by BeginRowAction, which may refuse,
 * and EndRowAction, which is given a notice code. The tables of names and operation numbers must
 * be registered before an object is made, so both object makers do that first. The functions after
 * the unnamed namespace offer the same locks, bookmarks and index switching to other C++ code.
 */
#include "data/objects/rowset_object.h"

#include <iterator>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/rowset_conditions.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/array_object.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "resources/strings.h"
#include "vxe/index.h"

namespace vorn::data {

namespace {

// The kError values go to ThrowRuntimeError; the kText values are resource strings that fill in
// the expected kind of argument in error 163.
constexpr unsigned kErrorTooManyArguments = 59;
constexpr unsigned kErrorNotARowset = 60;
constexpr unsigned kErrorEngineCallback = 69;
constexpr unsigned kErrorBadArgument = 163;
constexpr unsigned kErrorNothingToFilter = 205;
constexpr unsigned kTextNumberKind = 20130;
constexpr unsigned kTextCharacterKind = 20131;
constexpr unsigned kTextBookmarkKind = 20138;

// Casts in two steps without a check, so the pointer must already be known to belong to a rowset.
// RowsetOf asks for the interface first and is the way in for an object of unknown kind.
CRowset* AsRowset(ISupports* iface) { return static_cast<CRowset*>(static_cast<CSupports*>(iface)); }

// The rowset and its engine cursor are tested separately, because a rowset can count as open while
// its cursor is missing or closed; rowCount answers -1 in just that case.
bool Open(const CRowset* r) { return r->IsOpen(); }
bool NativeOpen(const CRowset* r) { return r->Native() && r->Native()->IsOpen(); }

// The count argument of next and locateNext: 1 without one.
int32_t CountArgument(uint32_t argc, CVar* const* args) {
  // The count is tested before args[0] is touched. So next() gives 1, next(3) gives 3, next("a")
  // raises 163 and next(1, 2) raises 59.
  if (argc > 1) ThrowRuntimeError(kErrorTooManyArguments, u"1");
  if (argc == 0) return 1;
  if (!args[0]->Is(kFlagNumeric)) ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextNumberKind));
  return ValueToLong(*args[0]);
}

// Guards the filter and locate entry points: while the engine is calling back into the rowset,
// they raise error 69 instead of changing the condition the engine may be evaluating.
void CheckNotInCallback(const CRowset* r) {
  if (r->inEngineCallback) ThrowRuntimeError(kErrorEngineCallback);
}

// ---- properties ----

template <bool CRowset::*member>
intptr_t FlagAccessor(ISupports* iface, AccessorValue* value, int set) {
  // One function serves reads and writes. A write stores first and then falls through to the read,
  // so the caller gets the normalized value back: writing 5 stores true and returns 1.
  if (set) AsRowset(iface)->*member = value->integer != 0;
  value->integer = AsRowset(iface)->*member ? 1 : 0;
  return 0;
}

// The same write-then-read pattern for integers, which are stored as given, without normalizing.
template <int32_t CRowset::*member>
intptr_t NumberAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsRowset(iface)->*member = value->integer;
  value->integer = AsRowset(iface)->*member;
  return 0;
}

// Ignores the set argument; the text properties bound to it are marked kRecordReadOnly in
// kRowsetRows.
template <std::u16string CRowset::*member>
intptr_t TextAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = AsRowset(iface)->*member;
  return 0;
}

intptr_t EndOfSetAccessor(ISupports* iface, AccessorValue* value, int) {
  CRowset* r = AsRowset(iface);
  // The refresh comes before the flag is read, so that anything it updates is already in the
  // answer.
  if (NativeOpen(r)) r->Native()->RefreshRecord();
  // A closed rowset, or one without a native cursor, reads as being at the end of the set, so a
  // loop that runs until endOfSet stops at once.
  value->integer = !r->IsOpen() || r->endOfSet || !r->Native() ? 1 : 0;
  return 0;
}

intptr_t HandleAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = static_cast<int32_t>(AsRowset(iface)->handle);
  return 0;
}

intptr_t NotifyControlsAccessor(ISupports* iface, AccessorValue* value, int set) {
  CRowset* r = AsRowset(iface);
  if (set) {
    r->notifyControls = value->integer != 0;
    // Turning the notices off also empties heldCodes; turning them on leaves the list as it is.
    if (!r->notifyControls) r->heldCodes.clear();
  }
  value->integer = r->notifyControls ? 1 : 0;
  return 0;
}

intptr_t StateAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsRowset(iface)->state = value->integer;
  value->integer = AsRowset(iface)->state;
  return 0;
}

intptr_t FieldsAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsRowset(iface)->fields;
  return 0;
}

intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsRowset(iface)->parent;
  return 0;
}

// The controlling index of the rowset's cursor, by tag name ("" the natural
// order); the cursor stays on its row where the new order has it.
intptr_t IndexNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  CRowset* r = AsRowset(iface);
  // Assigning the name already in force does nothing, so the cursor is neither switched nor moved.
  if (set && value->text != r->indexName) {
    if (NativeOpen(r)) {
      CVXERowSet& cursor = *r->Native();
      // The last argument asks for the current row to be kept. Only when that gives kOutOfRange is
      // the switch repeated without it; another error goes straight to EngineCheck.
      Result result = vxe::SwitchToIndex(r->handle, "", WideToCurrent(value->text), true);
      // A row the new order does not hold: the order starts from its first row.
      const bool lost = result == vxe::kOutOfRange;
      if (lost) result = vxe::SwitchToIndex(r->handle, "", WideToCurrent(value->text), false);
      if (result) EngineCheck(result, true);
      // The cursor's properties are read again under the new order before it is moved or its
      // record reread.
      cursor.ReadCursorProps();
      // Set before the cursor moves and the link is remade, so code run by those steps already
      // finds the new name.
      r->indexName = value->text;
      if (lost) cursor.Navigate(CVXERowSet::kFirst, 0);
      else cursor.RereadRecord();
      // A detail's range went with the old order: the link is made again over the new one.
      if (r->linked && cursor.HasMasterFields()) {
        // The old master fields are cleared before ApplyLink, which then starts from a cursor
        // without a link.
        cursor.ClearMasterFields();
        r->ApplyLink();
      }
    }
    // Also reached with a closed cursor: the name is then just remembered, with no switch
    // attempted.
    r->indexName = value->text;
  }
  value->text = r->indexName;
  return 0;
}

bool ApplyFilter(CRowset* r);
bool ClearFilter(CRowset* r);

// A write behaves differently by state: on a closed rowset the text is just kept, on an open one
// it is applied at once, and an empty text clears the filter.
intptr_t FilterAccessor(ISupports* iface, AccessorValue* value, int set) {
  CRowset* r = AsRowset(iface);
  if (set) {
    CheckNotInCallback(r);
    // Trailing blanks are cut before the test for empty, so a text of three blanks clears the
    // filter instead of being applied as an expression.
    std::u16string text = value->text;
    while (!text.empty() && text.back() == u' ') text.pop_back();
    if (!Open(r)) {
      // The filter of the last opening is not installed again: the text
      // given now holds at the next.
      ClearExpressionFilter(*r);
      r->filterApplied = false;
    }
    if (text.empty()) {
      // ClearFilter returns early, leaving the text alone, when the rowset is closed or no filter
      // is applied. The clear on the next line covers those cases.
      ClearFilter(r);
      r->filter.clear();
    } else {
      // Stored before ApplyFilter runs, because that function takes the expression from the rowset
      // and not from an argument.
      r->filter = text;
      if (Open(r)) ApplyFilter(r);
    }
  }
  // Read back from the rowset rather than from the caller's text, so a write returns the trimmed
  // form, or whatever applying it left there.
  value->text = AsRowset(iface)->filter;
  return 0;
}

intptr_t TableLevelAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = AsRowset(iface)->tableLevel;
  return 0;
}

intptr_t CodePageAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = AsRowset(iface)->codePage;
  return 0;
}

intptr_t ExactMatchAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) {
    CRowset* r = AsRowset(iface);
    const bool exact = value->integer != 0;
    // An open cursor takes the switch first; when it refuses, the old value stays.
    CVXERowSet* cursor = r->Native();
    // Without an open cursor there is nothing that can refuse, so the value is stored directly.
    if (!cursor || !cursor->IsOpen() || cursor->SetPartialMatch(exact)) r->exactMatch = exact;
  }
  value->integer = AsRowset(iface)->exactMatch ? 1 : 0;
  return 0;
}

intptr_t LastUpdateAccessor(ISupports* iface, AccessorValue* value, int) {
  CVar& out = *AsCVar(value->cell);
  const int32_t day = AsRowset(iface)->lastUpdate;
  // The blank day stands for no date and becomes a null date value instead of being passed to
  // SetDate.
  if (day == kBlankDay) out.SetFixedString(kTypeNullDate, 0);
  else out.SetDate(day);
  return 0;
}

// The master of a detail rowset: a rowset (60 for any other object), null
// to drop the link.
intptr_t MasterRowsetAccessor(ISupports* iface, AccessorValue* value, int set) {
  CRowset* r = AsRowset(iface);
  CVar& cell = *AsCVar(value->cell);
  if (set) {
    // Both kinds of null drop the link, the plain null and the null object, so that either can be
    // assigned.
    if (cell.type == kTypeNull || cell.type == kTypeNullObject) {
      r->SetMasterRowset(nullptr);
      return 0;
    }
    // A value that is no object and an object without the rowset interface both end as a null
    // pointer here, and so both raise error 60.
    CRowset* master = cell.type == kTypeObject ? RowsetOf(cell.GetObject()) : nullptr;
    if (!master) ThrowRuntimeError(kErrorNotARowset);
    r->SetMasterRowset(master);
    return 0;
  }
  CRowset* master = r->MasterRowset();
  // A master without a language object of its own cannot be handed out as a value, so it reads as
  // a null object, just like a missing master.
  if (master && master->dispatch) cell.SetObject(master->dispatch);
  else cell.SetFixedString(kTypeNullObject, 0);
  return 0;
}

// This accessor and the three after it hand a write to a setter of CRowset instead of storing into
// the field. The field is read back afterwards, so the value returned is what the setter left
// there.
intptr_t MasterFieldsAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsRowset(iface)->SetMasterFields(value->text);
  value->text = AsRowset(iface)->masterFields;
  return 0;
}

intptr_t NavigateByMasterAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsRowset(iface)->SetNavigateByMaster(value->integer != 0);
  value->integer = AsRowset(iface)->navigateByMaster ? 1 : 0;
  return 0;
}

intptr_t NavigateMasterAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsRowset(iface)->SetNavigateMaster(value->integer != 0);
  value->integer = AsRowset(iface)->navigateMaster ? 1 : 0;
  return 0;
}

intptr_t MasterExprAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsRowset(iface)->SetMasterExpr(value->text);
  value->text = AsRowset(iface)->masterExpr;
  return 0;
}

// ---- bookmarks ----

// A bookmark value's object: the place of a row in its rowset's cursor.
class CRowSetState final : public CSupports {
 public:
  CDbBookmark mark;
};

// Returns null when there is no open cursor to take a place from. Otherwise the caller owns the
// new object's reference and has to release it.
ISupports* NewBookmark(CRowset* r) {
  if (!Open(r) || !NativeOpen(r)) return nullptr;
  // The record is refreshed before the mark is taken, so the mark describes the cursor's current
  // place.
  r->Native()->RefreshRecord();
  auto* state = new CRowSetState();
  r->Native()->GetBookmark(state->mark);
  return state;
}

// Moves the cursor to a stored place within a navigate action. When the action is refused the
// result is false and the cursor has not been moved, which differs from a row that is gone: only
// the latter sets endOfSet.
bool GoToMark(CRowset* r, const CDbBookmark& mark) {
  if (!NativeOpen(r) || !r->BeginRowAction(kActionNavigate)) return false;
  CVXERowSet& cursor = *r->Native();
  const uint32_t moved = cursor.GoToBookmark(mark);
  // The cursor's result 184 is raised as the runtime error of the same number, the one
  // GoToBookmark uses for an object that is not a bookmark. Other failures just count as not
  // there.
  if (moved == 184) ThrowRuntimeError(184);
  cursor.RefreshRecord();
  // A successful move is not enough: the row must also be usable and not deleted, since a row may
  // have been deleted after its mark was taken.
  const bool there = moved == 0 && cursor.OnUsableRecord() && !cursor.IsDeleted();
  if (!there) r->endOfSet = true;
  // Ends the action whether or not the row was found, since in both cases the rowset's position
  // may have changed.
  r->EndRowAction(kNoticeNavigated, 4, 0);
  return there;
}

// The dynamic cast gives null for an object of another class, which is how the callers tell a
// bookmark from anything else. The object must derive from CSupports for the first cast to hold.
const CRowSetState* AsBookmark(ISupports* object) {
  return dynamic_cast<const CRowSetState*>(static_cast<CSupports*>(object));
}

// Moves to the bookmark's row; false (with endOfSet true) when the row is gone.
bool GoToBookmark(CRowset* r, ISupports* object) {
  const CRowSetState* state = object ? AsBookmark(object) : nullptr;
  // A null object and an object that is no bookmark are treated alike, both raising 184 before the
  // cursor is touched.
  if (!state) ThrowRuntimeError(184);
  return GoToMark(r, state->mark);
}

// 0 when the two bookmarks (the second missing: the current row) are of the same row.
int CompareBookmarks(CRowset* r, ISupports* a, ISupports* b, bool bGiven) {
  const CRowSetState* first = a ? AsBookmark(a) : nullptr;
  // 5 stands for not comparable. The caller tests for 0, so a missing first bookmark or a closed
  // cursor comes out as not equal, without an error.
  if (!first || !NativeOpen(r)) return 5;
  const CRowSetState* second = b ? AsBookmark(b) : nullptr;
  // Separates a second argument that was left out, which means the current row, from one given as
  // a null bookmark, which must not be taken for the current row.
  if (bGiven && !second) return 5;
  return r->Native()->CompareBookmarks(first->mark, second ? &second->mark : nullptr);
}

// ---- methods ----

using Method = void (*)(ISupports*, CVar&, uint32_t, CVar* const*);

// The short methods here are adapters: they check the number of arguments, call the CRowset method
// of the same purpose and turn its bool into a logical value.
void MethodFirst(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsRowset(t)->First() ? 1 : 0);
}

void MethodLast(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsRowset(t)->Last() ? 1 : 0);
}

void MethodNext(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  const int32_t n = CountArgument(argc, args);
  result.SetLogical(AsRowset(t)->Next(n) ? 1 : 0);
}

// Takes a row number, a bookmark or a null bookmark. The kind of argument is checked before the
// rowset's state, so a wrong kind raises 163 even on a closed rowset, where a proper argument
// gives false.
void MethodGoto(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CRowset* r = AsRowset(t);
  const CVar& where = *args[0];
  if (!where.Is(kFlagNumeric) && where.type != kTypeNullBookmark && where.type != kTypeBookmark)
    ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextBookmarkKind));
  if (!Open(r)) return result.SetLogical(0);
  if (where.type == kTypeBookmark) return result.SetLogical(GoToBookmark(r, where.Ptr<ISupports>(0)) ? 1 : 0);
  // A null bookmark names no row, so the cursor stays where it is. The navigate action is still
  // begun and ended, and the call succeeds unless the action is refused.
  if (where.type == kTypeNullBookmark) {
    if (!r->BeginRowAction(kActionNavigate)) return result.SetLogical(0);
    r->EndRowAction(kNoticeNavigated, 4, 0);
    return result.SetLogical(1);
  }
  result.SetLogical(r->Goto(ValueToLong(where)) ? 1 : 0);
}

void MethodBookmark(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  ISupports* mark = NewBookmark(AsRowset(t));
  // With no open cursor the result is a null bookmark, which goto and bookmarksEqual accept as an
  // argument.
  if (!mark) return result.SetFixedString(kTypeNullBookmark, 0);
  result.SetBookmark(mark);
  // Gives up the reference that NewBookmark handed over, now that the result has the object.
  mark->Release();
}

void MethodBookmarksEqual(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  for (uint32_t i = 0; i < argc; ++i)
    if (args[i]->type != kTypeBookmark && args[i]->type != kTypeNullBookmark)
      ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextBookmarkKind));
  // A null bookmark becomes a null pointer, and CompareBookmarks answers 5 for a null first one.
  // So two null bookmarks compare as not equal.
  ISupports* a = args[0]->type == kTypeBookmark ? args[0]->Ptr<ISupports>(0) : nullptr;
  ISupports* b = argc > 1 && args[1]->type == kTypeBookmark ? args[1]->Ptr<ISupports>(0) : nullptr;
  result.SetLogical(CompareBookmarks(AsRowset(t), a, b, argc > 1) == 0 ? 1 : 0);
}

void MethodAbandon(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsRowset(t)->Abandon() ? 1 : 0);
}

// A new row's fields start empty rather than null when autoNullFields is
// off: numbers 0, logicals false, texts blanks of their width.
void FillEmptyValues(CRowset* r) {
  CObjectArray* array = ObjectArrayOf(r->fields);
  if (!array) return;
  for (int32_t i = 0; i < array->Count(); ++i) {
    CFieldProps* field = FieldOfObject(array->ItemAt(i));
    // Read-only fields and fields that are not the cursor's own are left alone, as there is no
    // value of the new row to fill in for them.
    if (!field || field->readOnly || field->kind != kFieldOfCursor) continue;
    const uint32_t flags = TypeFlags(field->valueType);
    CVar empty;
    empty.MakeEmpty();
    // Tested before the other kinds, so a memo field is skipped even if its type carries another
    // of these flags too. Types matched by no branch below are also left as the append made them.
    if (flags & kFlagMemo) continue;
    if (flags & kFlagNumeric) empty.SetInt(0);
    else if (flags & kFlagLogical) empty.SetLogical(0);
    else if (flags & kFlagCharacter) empty.SetString(std::u16string(static_cast<size_t>(field->length), u' '));
    else continue;
    field->SetValue(empty, true);
    empty.Release();
  }
  // The fill is not a change by the user. Resetting the modified flag and the field marks after
  // the loop leaves the new row looking untouched.
  r->modified = false;
  r->ClearFieldChangeMarks();
}

void MethodBeginAppend(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // The fill must wait for a successful BeginAppend: after a refusal the current row is still an
  // existing one, and filling would overwrite its values.
  if (!r->BeginAppend()) return result.SetLogical(0);
  if (!r->autoNullFields) FillEmptyValues(r);
  result.SetLogical(1);
}

void MethodBeginEdit(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsRowset(t)->BeginEdit() ? 1 : 0);
}

void MethodDelete(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsRowset(t)->Delete() ? 1 : 0);
}

void MethodSave(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AsRowset(t)->Save() ? 1 : 0);
}

// Answers true even when there is no open cursor and so nothing to refresh; refreshRow does the
// same.
void MethodRefresh(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  if (NativeOpen(r)) r->Native()->Refresh();
  result.SetLogical(1);
}

void MethodRefreshRow(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // Fetches the row again in browse state only, so that an edit, an append or a filter or locate
  // form in progress keeps the values entered so far.
  if (NativeOpen(r) && r->state == kStateBrowse) r->Native()->FetchCurrent(false);
  result.SetLogical(1);
}

void MethodCount(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // Uses the cursor's CountRecords, where rowCount uses RecordCount. A closed rowset gives 0.
  result.SetInt(Open(r) && NativeOpen(r) ? r->Native()->CountRecords() : 0);
}

void MethodRowCount(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // Three outcomes: 0 for a closed rowset, -1 for an open one whose cursor is not open, and
  // otherwise the cursor's own figure.
  result.SetInt(!Open(r) ? 0 : NativeOpen(r) ? r->Native()->RecordCount() : -1);
}

void MethodRowNo(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // -1 means there is no current row to number, at the end of the set or without an open cursor.
  result.SetInt(NativeOpen(r) && !r->endOfSet ? r->Native()->RecordNumber() : -1);
}

// Locks: kind 1 the row, 2 the set; nothing happens in filter or locate state.
// A lock goes on to the details (and theirs): each locks its current row, or
// its set, and remembers what it took; when one refuses, the locks taken so
// far, the master's own included, are given back. Unlocking gives back what
// the walk took on each detail, wherever the detail stands now (a detail
// moves with its master, so its current row is not the one it locked).
bool Lockable(CRowset* r) { return r->state != kStateFilter && r->state != kStateLocate && NativeOpen(r); }

// Gives back what LockWalk recorded, for one kind of lock, on the details and everything below
// them. The master's own lock is left to the caller.
void UnlockWalked(CRowset* r, uint16_t kind) {
  // Loops over a copy of the list, so that a change to the rowset's details during the calls
  // cannot upset the iteration.
  for (CRowset* d : std::vector<CRowset*>(r->Details())) {
    if (NativeOpen(d)) {
      CVXERowSet& cursor = *d->Native();
      if (kind & 2) {
        // The flag is set only for a lock the walk took itself, so a set lock the detail had
        // already stays in place.
        if (d->walkLockedSet) cursor.Unlock(2);
      } else {
        // Released by record number, because the detail's cursor may have moved since the lock was
        // taken.
        for (uint32_t n : d->walkLockedRows) cursor.ReleaseRowLock(n);
      }
    }
    // The notes are dropped even when the cursor is closed, so old record numbers are not applied
    // to whatever is opened next.
    if (kind & 2) d->walkLockedSet = false;
    else d->walkLockedRows.clear();
    UnlockWalked(d, kind);
  }
}

// Returns 0, or the first nonzero result, and stops there. It undoes nothing itself: Lock sees the
// result and calls UnlockWalked. If detail A has locked row 7 and detail B then refuses, B's code
// comes back and row 7 is released on A.
int LockWalk(CRowset* r, uint16_t kind) {
  for (CRowset* d : std::vector<CRowset*>(r->Details())) {
    // A detail in filter or locate state, or without an open cursor, is passed over together with
    // its own details, and this does not count as a failure.
    if (!Lockable(d)) continue;
    CVXERowSet& cursor = *d->Native();
    int rc = 0;
    if (kind & 2) {
      // A set that is locked already is neither locked again nor marked, so the unlocking walk
      // will leave that earlier lock alone.
      if (!cursor.IsTableLocked()) {
        rc = static_cast<int>(cursor.LockWithRetry(kind));
        if (rc == 0) d->walkLockedSet = true;
      }
    } else if (!d->endOfSet && !cursor.IsRecordLocked() && !cursor.IsTableLocked()) {
      // A detail without rows has nothing to lock.
      rc = static_cast<int>(cursor.LockWithRetry(kind));
      // The result 0 alone is not taken as proof of a row lock: the number is noted only if the
      // cursor also reports the record as locked. Otherwise the unlocking walk would release a row
      // that was not locked here.
      if (rc == 0 && cursor.IsRecordLocked()) d->walkLockedRows.push_back(static_cast<uint32_t>(cursor.RecordNumber()));
    }
    // Goes down a level only after this detail's own lock has succeeded.
    if (rc == 0) rc = LockWalk(d, kind);
    if (rc != 0) return rc;
  }
  return 0;
}

// Locks or unlocks a rowset with its details; 0 means success and other values are the engine's
// result.
int Lock(CRowset* r, uint16_t kind, bool lock) {
  // Nothing to do counts as success, so lockRow on an open rowset in filter or locate state
  // answers true without taking a lock.
  if (!Lockable(r)) return 0;
  CVXERowSet& cursor = *r->Native();
  if (!lock) {
    // With an unlock pending, the mark is just reset and the cursor is not unlocked here. The
    // locks on the details are given back either way.
    if (r->unlockPending) r->unlockPending = 0;
    else cursor.Unlock(kind);
    UnlockWalked(r, kind);
    return 0;
  }
  // A set locked already answers at once. The engine tells: an edit's row
  // lock under the set's lock leaves a lock word that no longer shows it,
  // and a second set lock would outlast the one unlock that follows.
  if ((r->lockWord & 7) == 2 || cursor.IsTableLocked()) return 0;
  // Must be read before the lock is attempted, since afterwards an old lock and a new one look the
  // same. If the row was locked by an earlier call and a detail now refuses, the rollback below
  // keeps that earlier lock.
  const bool heldBefore = (kind & 2) ? cursor.IsTableLocked() : cursor.IsRecordLocked() || cursor.IsTableLocked();
  int rc = static_cast<int>(cursor.LockWithRetry(kind));
  // If the rowset's own lock failed there is nothing to undo, and without details there is nothing
  // further to lock.
  if (rc != 0 || r->Details().empty()) return rc;
  rc = LockWalk(r, kind);
  if (rc != 0) {
    // The details' locks go back first and the master's own last, the reverse of the order in
    // which they were taken.
    UnlockWalked(r, kind);
    if (!heldBefore) cursor.Unlock(kind);
  }
  return rc;
}

void MethodLockRow(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // Lock itself answers 0 for a cursor that is not open, so the separate Open test is what makes a
  // closed rowset give false here.
  result.SetLogical(Open(r) && Lock(r, 1, true) == 0 ? 1 : 0);
}

void MethodLockSet(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  result.SetLogical(Open(r) && Lock(r, 2, true) == 0 ? 1 : 0);
}

void MethodUnlock(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  if (!Open(r) || !NativeOpen(r)) return result.SetLogical(0);
  CVXERowSet& cursor = *r->Native();
  // The row lock is looked at first. With both a row and the set locked, this call asks for the
  // row lock to be released, and the set lock is considered by a later call that finds no row
  // lock.
  const uint16_t held = cursor.IsRecordLocked() ? 1 : cursor.IsTableLocked() ? 2 : 0;
  if (held == 0) UnlockWalked(r, 1);  // the master moved since: its details' walk locks still go
  // Having no lock counts as success, so unlock can be called without testing first.
  result.SetLogical(held == 0 || Lock(r, held, false) == 0 ? 1 : 0);
}

void MethodIsRowLocked(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // A lock of the whole set counts for its rows.
  result.SetLogical(NativeOpen(r) && (r->Native()->IsRecordLocked() || r->Native()->IsTableLocked()) ? 1 : 0);
}

void MethodIsSetLocked(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // Unlike isRowLocked, a lock on the current row alone does not count here.
  result.SetLogical(NativeOpen(r) && r->Native()->IsTableLocked() ? 1 : 0);
}

void MethodBeginLocate(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  CheckNotInCallback(r);
  // A refused action leaves the rowset in its present state, with no form begun.
  if (!Open(r) || !r->BeginRowAction(kActionLocate)) return result.SetLogical(0);
  // The flag picks the form: true for locate, false for filter. beginFilter calls the same
  // function with false.
  BeginFormCondition(*r, true);
  // Set before EndRowAction, so that whoever gets the notice finds the rowset already in locate
  // state.
  r->state = kStateLocate;
  r->EndRowAction(kNoticeLocated, 0, 0);
  result.SetLogical(1);
}

void MethodBeginFilter(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  CheckNotInCallback(r);
  if (!Open(r) || !r->BeginRowAction(kActionFilter)) return result.SetLogical(0);
  BeginFormCondition(*r, false);
  // Starting a filter form discards the previous filter's text and its applied mark. Until a new
  // filter is applied, the filter property reads empty and clearFilter has nothing to clear.
  r->filterApplied = false;
  r->filter.clear();
  r->state = kStateFilter;
  r->EndRowAction(kNoticeFiltered, 0, 0);
  result.SetLogical(1);
}

// Works in two ways: without an argument it uses the values typed into the locate form, with a
// text it uses that as an expression. Both end with a notice whether or not a row was found.
void MethodApplyLocate(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CRowset* r = AsRowset(t);
  CheckNotInCallback(r);
  if (argc > 1) ThrowRuntimeError(kErrorTooManyArguments, u"1");
  if (argc == 1 && !args[0]->Is(kFlagCharacter))
    ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextCharacterKind));
  if (!Open(r)) return result.SetLogical(0);
  bool found = false;
  if (argc == 0) {
    // The locate form: the values typed since beginLocate.
    if (r->state != kStateLocate || !r->NotifyLinkedControls(kActionApplyLocate, 0, 0)) return result.SetLogical(0);
    // The condition is taken from the fields while the state is still locate; the return to browse
    // must come after it.
    found = ApplyFieldCondition(*r, true);
    r->state = kStateBrowse;
  } else {
    // The text is copied out of the argument before the action begins, so nothing run by the
    // action can change it under the search.
    const std::u16string text(args[0]->View());
    if (!r->BeginRowAction(kActionApplyLocate)) return result.SetLogical(0);
    found = ApplyExpression(*r, text, true);
  }
  r->EndRowAction(kNoticeNavigated, 0, 0);
  result.SetLogical(found ? 1 : 0);
}

void MethodLocateNext(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  // Read before the rowset is looked at, so a wrong argument raises an error even on a closed
  // rowset. The number is passed on as given, negative ones included.
  const int32_t count = CountArgument(argc, args);
  CRowset* r = AsRowset(t);
  CheckNotInCallback(r);
  if (!Open(r) || !r->BeginRowAction(kActionNavigate)) return result.SetLogical(0);
  const bool found = LocateNext(*r, count);
  r->EndRowAction(kNoticeNavigated, 0, 0);
  result.SetLogical(found ? 1 : 0);
}

// Takes the condition from one of two places: the values typed into the filter form when the state
// is filter, otherwise the stored text. With neither, error 205 is raised and no notice is sent.
bool ApplyFilter(CRowset* r) {
  CheckNotInCallback(r);
  bool result = false;
  if (r->state == kStateFilter) {
    // If a linked control refuses, the typed condition is not applied and the result is false, but
    // the rowset still leaves filter state on the next line.
    if (r->NotifyLinkedControls(kActionApplyFilter, 0, 0)) result = ApplyFieldCondition(*r, false);
    r->state = kStateBrowse;
  } else if (!r->filter.empty()) {
    result = ApplyExpression(*r, r->filter, false);
  } else {
    ThrowRuntimeError(kErrorNothingToFilter);
  }
  r->EndRowAction(kNoticeSetChanged, 0, 0);
  return result;
}

// False means there was nothing to clear, and then no notice goes out. The filter accessor and the
// clearFilter method both come through here.
bool ClearFilter(CRowset* r) {
  CheckNotInCallback(r);
  if (!Open(r) || !r->filterApplied) return false;
  ClearExpressionFilter(*r);
  r->filterApplied = false;
  r->filter.clear();
  // A locate form in progress is left alone: resetting the edit would drop the values typed into
  // it, and the state has to remain locate for applyLocate to use them.
  if (r->state != kStateLocate && NativeOpen(r)) {
    r->Native()->ResetEdit();
    r->state = kStateBrowse;
  }
  r->EndRowAction(kNoticeFilterCleared, 0, 0);
  return true;
}

void MethodApplyFilter(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(ApplyFilter(AsRowset(t)) ? 1 : 0);
}

void MethodClearFilter(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(ClearFilter(AsRowset(t)) ? 1 : 0);
}

// Shared by findKey and findKeyNearest, which differ in the nearest flag alone. The arguments are
// the values of the key's fields, in order.
void FindKey(ISupports* t, CVar& result, uint32_t argc, CVar* const* args, bool nearest) {
  CRowset* r = AsRowset(t);
  std::vector<CVar> values(argc);
  for (uint32_t i = 0; i < argc; ++i) {
    values[i].MakeEmpty();
    // The values are copied before the row action begins, so the search works on what was passed
    // in even if the action has side effects.
    values[i].CopyValueFrom(*args[i]);
  }
  if (!Open(r) || !NativeOpen(r) || !r->BeginRowAction(kActionNavigate)) return result.SetLogical(0);
  const bool found = r->Native()->FindKey(values, nearest) != 0;
  r->EndRowAction(kNoticeNavigated, 4, 0);
  result.SetLogical(found ? 1 : 0);
}

void MethodFindKey(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  FindKey(t, result, argc, args, false);
}

void MethodFindKeyNearest(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  FindKey(t, result, argc, args, true);
}

// setRange(low [, high]): an array gives the values of a key of several
// fields; without high the range runs from the key to the same key.
void MethodSetRange(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  // Too few arguments raises 58 with the minimum, too many raises 59 with the maximum.
  if (argc == 0) ThrowRuntimeError(58, u"1");
  if (argc > 2) ThrowRuntimeError(kErrorTooManyArguments, u"2");
  CRowset* r = AsRowset(t);
  auto listOf = [](const CVar& arg) {
    std::vector<CVar> list;
    // Array elements are counted from 1. An array holding "A" and 3 becomes a key of two values,
    // while a plain 5 becomes a list of one.
    if (CFixedArray* array = ArrayOf(arg)) {
      for (int32_t i = 1; i <= array->Count(); ++i) list.push_back(*array->ElementAddress(i));
    } else {
      list.push_back(arg);
    }
    return list;
  };
  // The lists borrow the arguments' values for the call.
  const std::vector<CVar> low = listOf(*args[0]);
  const std::vector<CVar> high = argc > 1 ? listOf(*args[1]) : std::vector<CVar>{};
  // Begun as an abandon action and ended with a set-changed notice, where findKey uses a navigate
  // action: a new range changes which rows belong to the set and not just the position in it.
  // clearRange does the same.
  if (!Open(r) || !NativeOpen(r) || !r->BeginRowAction(kActionAbandon)) return result.SetLogical(0);
  // setRange(5) passes the low list twice and so runs from 5 to 5; setRange(5, 9) runs from 5 to
  // 9.
  const bool set = r->Native()->SetRange(low, argc > 1 ? high : low) != 0;
  r->EndRowAction(kNoticeSetChanged, 0, 0);
  result.SetLogical(set ? 1 : 0);
}

void MethodClearRange(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  if (!Open(r) || !NativeOpen(r) || !r->BeginRowAction(kActionAbandon)) return result.SetLogical(0);
  const bool cleared = r->Native()->ClearRange() != 0;
  r->EndRowAction(kNoticeSetChanged, 0, 0);
  result.SetLogical(cleared ? 1 : 0);
}

void MethodRefreshControls(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  AsRowset(t)->RefreshControls();
  result.SetLogical(1);
}

// At the first (last) row: the row before (after) it is not there. The probe
// moves the cursor only, without events, and comes back.
bool AtEnd(CRowset* r, bool first) {
  // In these states the rowset does not stand on an existing row of the set, so it is at neither
  // end.
  if (r->state == kStateAppend || r->state == kStateFilter || r->state == kStateLocate) return false;
  // At endOfSet the position is already past the rows, so the answer is false there too, for both
  // directions.
  if (!Open(r) || !NativeOpen(r) || r->endOfSet) return false;
  CVXERowSet& cursor = *r->Native();
  // The probe moves the cursor with the rowset's events held back; the row,
  // its state and a pending change come back afterwards.
  r->SuspendEvents();
  bool atEnd = false;
  try {
    // A step of one row that fails means there is no neighbour on that side. If it succeeds,
    // ResumeEvents brings the cursor back.
    atEnd = !cursor.Navigate(CVXERowSet::kMoveBy, first ? -1 : 1);
  } catch (...) {
    // SuspendEvents needs its ResumeEvents on the error path too; without it the rowset would stay
    // silent and off its row after the exception.
    r->ResumeEvents(true);
    throw;
  }
  r->ResumeEvents(true);
  if (!atEnd) return false;
  // A master whose details navigate by it is at its end only when they are too.
  if (r->DetailsNavigable()) {
    // A detail counts here if it navigates by its master, is linked and is not at its end of set.
    // For example, with the master on its last row and such a detail on the second of three rows,
    // atLast is false. The call is recursive, so details of details are asked as well.
    for (CRowset* d : r->Details())
      if (d->navigateByMaster && d->linked && !d->endOfSet && !AtEnd(d, first)) return false;
  }
  return true;
}

void MethodAtFirst(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AtEnd(AsRowset(t), true) ? 1 : 0);
}

void MethodAtLast(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(AtEnd(AsRowset(t), false) ? 1 : 0);
}

void MethodFlush(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CRowset* r = AsRowset(t);
  // Flush reports 0 for success, so the comparison turns it into true; a closed rowset gives
  // false.
  result.SetLogical(Open(r) && NativeOpen(r) && r->Native()->Flush() == 0 ? 1 : 0);
}

// clang-format off
enum : uint32_t {
  // The numbers run on by one from kRowsetRecords, so a name inserted in the middle renumbers
  // those after it. The tables below refer to the names and follow along.
  kLiveRecord = kRowsetRecords, kEndOfSetRecord, kFieldsRecord, kHandleRecord, kNotifyControlsRecord,
  kParentRecord, kAutoEditRecord, kExactMatchRecord, kFilterRecord, kFilterOptionsRecord, kIndexNameRecord,
  kLocateOptionsRecord, kMasterChildRecord, kMasterRowsetRecord, kMasterFieldsRecord, kNavigateByMasterRecord,
  kNavigateMasterRecord, kModifiedRecord, kStateRecord, kAutoNullFieldsRecord, kTableNameRecord,
  kTableDriverRecord, kLanguageDriverRecord, kTableLevelRecord, kCodePageRecord, kTempTableRecord,
  kLastUpdateRecord, kMasterExprRecord, kLinkOptionsRecord, kFindOptionsRecord,
};
// The texts of filterOptions and locateOptions: bit value 1 a partial
// length, 2 case ignored.
constexpr uint32_t kTextMatchTexts = 160;
// The texts of masterChild: how a detail keeps to its master's rows.
constexpr uint32_t kTextMasterChildTexts = 161;
// The texts of state, one for each of its six states.
constexpr uint32_t kTextStateTexts = 162;
// The operation number in each row is what ties a name to its code: endOfSet has 2, and the
// accessor table in RegisterRowsetClass maps 2 to EndOfSetAccessor. A new property therefore needs
// a row here and an entry with the same number there.
const MemberRecord kRowsetRows[] = {
    //       number                   name                 cat type                flags            interface        op
    Property(kLiveRecord,             u"live",             0,  kMemberLogical,     0,               kIidRowSetProps, 0),
    Property(kEndOfSetRecord,         u"endOfSet",         0,  kMemberLogical,     kRecordReadOnly, kIidRowSetProps, 2),
    Property(kFieldsRecord,           u"fields",           0,  kMemberObject,      kRecordReadOnly, kIidRowSetProps, 11),
    Property(kHandleRecord,           u"handle",           0,  kMemberInteger,     kRecordReadOnly, kIidRowSetProps, 3),
    Property(kNotifyControlsRecord,   u"notifyControls",   0,  kMemberLogical,     0,               kIidRowSetProps, 5),
    Property(kParentRecord,           u"parent",           0,  kMemberObject,      kRecordReadOnly, kIidRowSetProps, 12),
    Property(kAutoEditRecord,         u"autoEdit",         0,  kMemberLogical,     0,               kIidRowSetProps, 9),
    Property(kExactMatchRecord,       u"exactMatch",       0,  kMemberLogical,     0,               kIidRowSetProps, 46),
    Property(kFilterRecord,           u"filter",           0,  kMemberString,      0,               kIidRowSetProps, 14),
    Property(kFilterOptionsRecord,    u"filterOptions",    0,  kMemberEnumeration, 0,               kIidRowSetProps, 106, {0, 0, nullptr}, kTextMatchTexts),
    Property(kIndexNameRecord,        u"indexName",        0,  kMemberString,      0,               kIidRowSetProps, 13),
    Property(kLocateOptionsRecord,    u"locateOptions",    0,  kMemberEnumeration, 0,               kIidRowSetProps, 107, {0, 0, nullptr}, kTextMatchTexts),
    Property(kMasterChildRecord,      u"masterChild",      0,  kMemberEnumeration, 0,               kIidRowSetProps, 108, {0, 0, nullptr}, kTextMasterChildTexts),
    Property(kMasterRowsetRecord,     u"masterRowset",     0,  kMemberValue,       0,               kIidRowSetProps, 109),
    Property(kMasterFieldsRecord,     u"masterFields",     0,  kMemberString,      0,               kIidRowSetProps, 110),
    Property(kNavigateByMasterRecord, u"navigateByMaster", 0,  kMemberLogical,     0,               kIidRowSetProps, 111),
    Property(kNavigateMasterRecord,   u"navigateMaster",   0,  kMemberLogical,     0,               kIidRowSetProps, 112),
    Property(kModifiedRecord,         u"modified",         0,  kMemberLogical,     0,               kIidRowSetProps, 7),
    Property(kStateRecord,            u"state",            0,  kMemberEnumeration, 0,               kIidRowSetProps, 8, {0, 0, nullptr}, kTextStateTexts),
    Property(kAutoNullFieldsRecord,   u"autoNullFields",   0,  kMemberLogical,     0,               kIidRowSetProps, 10),
    Property(kTableNameRecord,        u"tableName",        0,  kMemberString,      kRecordReadOnly, kIidRowSetProps, 39),
    Property(kTableDriverRecord,      u"tableDriver",      0,  kMemberString,      kRecordReadOnly, kIidRowSetProps, 42),
    Property(kLanguageDriverRecord,   u"languageDriver",   0,  kMemberString,      kRecordReadOnly, kIidRowSetProps, 44),
    Property(kTableLevelRecord,       u"tableLevel",       0,  kMemberInteger,     kRecordReadOnly, kIidRowSetProps, 41),
    Property(kCodePageRecord,         u"codePage",         0,  kMemberInteger,     kRecordReadOnly, kIidRowSetProps, 45),
    Property(kTempTableRecord,        u"tempTable",        0,  kMemberLogical,     kRecordReadOnly, kIidRowSetProps, 43),
    Property(kLastUpdateRecord,       u"lastUpdate",       0,  kMemberValue,       kRecordReadOnly, kIidRowSetProps, 4),
    Property(kMasterExprRecord,       u"masterExpr",       0,  kMemberString,      0,               kIidRowSetProps, 113),
    Property(kLinkOptionsRecord,      u"linkOptions",      0,  kMemberEnumeration, 0,               kIidRowSetProps, 114, {0, 0, nullptr}),
    Property(kFindOptionsRecord,      u"findOptions",      0,  kMemberEnumeration, 0,               kIidRowSetProps, 16, {0, 0, nullptr}),
};
// Handed to SetClassMembers without a count, so kEndOfMembers has to stay the last entry.
const uint16_t kRowsetMembers[] = {
    kRecordClassName, kRecordBaseClassName, kLiveRecord, kEndOfSetRecord, kFieldsRecord, kHandleRecord,
    kNotifyControlsRecord, kParentRecord, kAutoEditRecord, kExactMatchRecord, kFilterRecord, kFilterOptionsRecord,
    kIndexNameRecord, kLocateOptionsRecord, kMasterChildRecord, kMasterRowsetRecord, kMasterFieldsRecord,
    kNavigateByMasterRecord, kNavigateMasterRecord, kModifiedRecord, kStateRecord, kAutoNullFieldsRecord,
    kTableNameRecord, kTableDriverRecord, kLanguageDriverRecord, kTableLevelRecord, kCodePageRecord,
    kTempTableRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
// One signature is shared by the whole method table, which is why checks on the number and kind of
// arguments are made inside the methods.
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
// No count is passed along with this table either; the row with the null name marks its end.
const MethodRecord kRowsetMethods[] = {
    //  name                 interface        entry                  signature       kind text
    {-1, u"first",           kIidRowSetProps, MethodFirst,           &kAnyArguments, 0,   0},
    {-1, u"last",            kIidRowSetProps, MethodLast,            &kAnyArguments, 0,   0},
    {-1, u"next",            kIidRowSetProps, MethodNext,            &kAnyArguments, 0,   0},
    {-1, u"goto",            kIidRowSetProps, MethodGoto,            &kAnyArguments, 0,   0},
    {-1, u"bookmark",        kIidRowSetProps, MethodBookmark,        &kAnyArguments, 0,   0},
    {-1, u"bookmarksEqual",  kIidRowSetProps, MethodBookmarksEqual,  &kAnyArguments, 0,   0},
    {-1, u"abandon",         kIidRowSetProps, MethodAbandon,         &kAnyArguments, 0,   0},
    {-1, u"beginAppend",     kIidRowSetProps, MethodBeginAppend,     &kAnyArguments, 0,   0},
    {-1, u"beginEdit",       kIidRowSetProps, MethodBeginEdit,       &kAnyArguments, 0,   0},
    {-1, u"delete",          kIidRowSetProps, MethodDelete,          &kAnyArguments, 0,   0},
    {-1, u"save",            kIidRowSetProps, MethodSave,            &kAnyArguments, 0,   0},
    {-1, u"refresh",         kIidRowSetProps, MethodRefresh,         &kAnyArguments, 0,   0},
    {-1, u"refreshRow",      kIidRowSetProps, MethodRefreshRow,      &kAnyArguments, 0,   0},
    {-1, u"count",           kIidRowSetProps, MethodCount,           &kAnyArguments, 0,   0},
    {-1, u"rowCount",        kIidRowSetProps, MethodRowCount,        &kAnyArguments, 0,   0},
    {-1, u"rowNo",           kIidRowSetProps, MethodRowNo,           &kAnyArguments, 0,   0},
    {-1, u"unlock",          kIidRowSetProps, MethodUnlock,          &kAnyArguments, 0,   0},
    {-1, u"lockRow",         kIidRowSetProps, MethodLockRow,         &kAnyArguments, 0,   0},
    {-1, u"lockSet",         kIidRowSetProps, MethodLockSet,         &kAnyArguments, 0,   0},
    {-1, u"isRowLocked",     kIidRowSetProps, MethodIsRowLocked,     &kAnyArguments, 0,   0},
    {-1, u"isSetLocked",     kIidRowSetProps, MethodIsSetLocked,     &kAnyArguments, 0,   0},
    {-1, u"beginLocate",     kIidRowSetProps, MethodBeginLocate,     &kAnyArguments, 0,   0},
    {-1, u"applyLocate",     kIidRowSetProps, MethodApplyLocate,     &kAnyArguments, 0,   0},
    {-1, u"locateNext",      kIidRowSetProps, MethodLocateNext,      &kAnyArguments, 0,   0},
    {-1, u"beginFilter",     kIidRowSetProps, MethodBeginFilter,     &kAnyArguments, 0,   0},
    {-1, u"applyFilter",     kIidRowSetProps, MethodApplyFilter,     &kAnyArguments, 0,   0},
    {-1, u"clearFilter",     kIidRowSetProps, MethodClearFilter,     &kAnyArguments, 0,   0},
    {-1, u"findKey",         kIidRowSetProps, MethodFindKey,         &kAnyArguments, 0,   0},
    {-1, u"findKeyNearest",  kIidRowSetProps, MethodFindKeyNearest,  &kAnyArguments, 0,   0},
    {-1, u"setRange",        kIidRowSetProps, MethodSetRange,        &kAnyArguments, 0,   0},
    {-1, u"clearRange",      kIidRowSetProps, MethodClearRange,      &kAnyArguments, 0,   0},
    {-1, u"refreshControls", kIidRowSetProps, MethodRefreshControls, &kAnyArguments, 0,   0},
    {-1, u"atFirst",         kIidRowSetProps, MethodAtFirst,         &kAnyArguments, 0,   0},
    {-1, u"atLast",          kIidRowSetProps, MethodAtLast,          &kAnyArguments, 0,   0},
    {-1, u"flush",           kIidRowSetProps, MethodFlush,           &kAnyArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

bool GoToRowsetBookmark(CRowset* rowset, ISupports* bookmark) { return GoToBookmark(rowset, bookmark); }

// A null rowset gives 0, the same as a lock that succeeded.
int LockRowset(CRowset* rowset, uint16_t kind, bool lock) { return rowset ? Lock(rowset, kind, lock) : 0; }

// The caller owns the reference returned; null when the rowset is missing or has no open cursor.
ISupports* NewRowsetBookmark(CRowset* rowset) { return rowset ? NewBookmark(rowset) : nullptr; }

// Like taking a bookmark, but fills a mark the caller holds and makes no object. It is stricter as
// well: at the end of the set or on an unusable record it returns false and leaves the mark as it
// was.
bool TakeRowsetMark(CRowset* rowset, CDbBookmark& mark) {
  if (!rowset || !Open(rowset) || !NativeOpen(rowset) || rowset->endOfSet) return false;
  rowset->Native()->RefreshRecord();
  if (!rowset->Native()->OnUsableRecord()) return false;
  rowset->Native()->GetBookmark(mark);
  return true;
}

bool GoToRowsetMark(CRowset* rowset, const CDbBookmark& mark) { return rowset && GoToMark(rowset, mark); }

// The pointer leads into the bookmark object, so it is valid only as long as that object lives.
// Null for a null object or one of another class.
const CDbBookmark* BookmarkOfValueObject(ISupports* object) {
  const CRowSetState* state = object ? AsBookmark(object) : nullptr;
  return state ? &state->mark : nullptr;
}

// Asks the object for the rowset interface before casting, so a null pointer or an object of
// another kind gives null and not a wrong cast.
CRowset* RowsetOf(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidRowSetProps) : nullptr;
  return iface ? AsRowset(iface) : nullptr;
}

// Null covers three cases alike: no rowset, no array of fields, and no field of that name.
ISupports* RowsetFieldByName(CRowset* rowset, std::u16string_view name) {
  CObjectArray* fields = rowset && rowset->fields ? ObjectArrayOf(rowset->fields) : nullptr;
  int32_t index = -1;
  ISupports* field = nullptr;
  if (!fields || !fields->FindByName(name, &index, &field)) return nullptr;
  return field;
}

// Builds the CRowset first, then the language object around it, and last the array of fields,
// which needs the language object as its parent. The object returned has no table open yet.
ISupports* NewRowsetObject(ISupports* parent, CDatabase* database) {
  RegisterRowsetClass();
  RegisterFieldClasses();
  auto* rowset = new CRowset();
  rowset->parent = parent;
  // A rowset without rows stands at both ends at once.
  rowset->endOfSet = rowset->atBeginning = true;
  rowset->slot = RegisterDataObjectSlot(static_cast<CSupports*>(rowset));
  rowset->cursorNumber = static_cast<uint16_t>(rowset->slot);
  // A native cursor is attached only for an active database. Without one the rowset is still
  // created, and the tests for Native() elsewhere cover the missing cursor.
  if (database && database->Active(false, false)) {
    // The rowset keeps the pointer, so it takes a reference of its own.
    database->AddRef();
    rowset->database = database;
    auto* cursor = new CVXERowSet();
    rowset->SetNative(cursor);
    // SetNative comes first: giving up the creating reference before the rowset has the cursor
    // would destroy it.
    cursor->Release();
  }
  CAutoDispatch* object = NewBuiltinObject(kClassRowset, static_cast<CSupports*>(rowset));
  rowset->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  // Kept so that the rowset can be handed out as a value again, as the masterRowset accessor does.
  rowset->dispatch = self;
  rowset->fields = NewObjectArray(self, NameTableInternSz(u"fields"), kObjectArrayFields);
  return self;
}

// Wraps a CRowset that already exists and belongs to someone else, so unlike NewRowsetObject it
// releases no reference to it. It can be called again for the same rowset, and the array of fields
// is then reused.
ISupports* NewWorkAreaRowsetObject(CRowset& rowset) {
  RegisterRowsetClass();
  RegisterFieldClasses();
  CAutoDispatch* object = NewBuiltinObject(kClassRowset, static_cast<CSupports*>(&rowset));
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  // The array outlives any one language object, so it names no parent.
  if (!rowset.fields) rowset.fields = NewObjectArray(nullptr, NameTableInternSz(u"fields"), kObjectArrayFields);
  // For a rowset that is open already, the fields are built now, since its opening came before
  // this object.
  if (rowset.IsOpen()) BuildRowsetFields(rowset, false);
  return self;
}

void RegisterRowsetClass() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a call that comes back here during the registration returns at
  // once.
  registered = true;
  RegisterRowsetConditions();
  AddMemberRecords(kRowsetRows, std::size(kRowsetRows));
  // The entries are separated by null characters. An octal escape takes at most three digits, so
  // \0001 is a null followed by the digit 1, not a single character. The zeros must be kept in
  // full when an entry is added.
  static constexpr char kTextMatch[] =
      "0 - Whole length, case matters\0001 - Partial length\0002 - Ignore case\0003 - Partial length, ignore case";
  // The length is passed explicitly because reading up to the first null would keep only the first
  // entry; the 1 subtracted drops the literal's closing null.
  RegisterTextResource(kTextMatchTexts, std::string(kTextMatch, sizeof kTextMatch - 1));
  static constexpr char kTextMasterChild[] = "0 - Constrained\0001 - Filtered";
  RegisterTextResource(kTextMasterChildTexts, std::string(kTextMasterChild, sizeof kTextMasterChild - 1));
  static constexpr char kTextState[] =
      "0 - Closed\0001 - Browse\0002 - Edit\0003 - Append\0004 - Filter\0005 - Locate";
  RegisterTextResource(kTextStateTexts, std::string(kTextState, sizeof kTextState - 1));
  // Pairs the operation numbers used in kRowsetRows with their functions. The plain flags, numbers
  // and texts share the templates, and properties that must act on the cursor or the link have
  // functions of their own.
  const struct {
    unsigned operation;
    InterfaceOperation entry;
  } accessors[] = {
      {0, FlagAccessor<&CRowset::live>},
      {2, EndOfSetAccessor},
      {3, HandleAccessor},
      {4, LastUpdateAccessor},
      {5, NotifyControlsAccessor},
      {7, FlagAccessor<&CRowset::modified>},
      {8, StateAccessor},
      {9, FlagAccessor<&CRowset::autoEdit>},
      {10, FlagAccessor<&CRowset::autoNullFields>},
      {11, FieldsAccessor},
      {12, ParentAccessor},
      {13, IndexNameAccessor},
      {14, FilterAccessor},
      {16, NumberAccessor<&CRowset::findOptions>},
      {39, TextAccessor<&CRowset::tableName>},
      {41, TableLevelAccessor},
      {42, TextAccessor<&CRowset::tableDriver>},
      {43, FlagAccessor<&CRowset::tempTable>},
      {44, TextAccessor<&CRowset::languageDriver>},
      {45, CodePageAccessor},
      {46, ExactMatchAccessor},
      {106, NumberAccessor<&CRowset::filterOptions>},
      {107, NumberAccessor<&CRowset::locateOptions>},
      {108, NumberAccessor<&CRowset::masterChild>},
      {109, MasterRowsetAccessor},
      {110, MasterFieldsAccessor},
      {111, NavigateByMasterAccessor},
      {112, NavigateMasterAccessor},
      {113, MasterExprAccessor},
      {114, NumberAccessor<&CRowset::linkOptions>},
  };
  for (const auto& a : accessors) RegisterInterfaceOperation(kIidRowSetProps, a.operation, a.entry);
  // Joins the class to its lists of properties and methods, after the records and accessors they
  // rely on have been registered.
  SetClassMembers(kClassRowset, kRowsetMembers, kRowsetMethods);
}

// Runs the same code as a write to the indexName property, so C++ callers get the same handling of
// the cursor's row and of a detail's link. The rowset must not be null.
void SetRowsetIndexName(CRowset* rowset, std::u16string_view name) {
  AccessorValue value;
  value.text = std::u16string(name);
  IndexNameAccessor(static_cast<CSupports*>(rowset), &value, 1);
}

// Describes the indexes open on the cursor, in the engine's order; the list is empty when there is
// no handle.
std::vector<OpenIndex> OpenIndexes(const CRowset& r) {
  std::vector<OpenIndex> list;
  if (!r.handle) return list;
  const uint16_t count = vxe::IndexCount(r.handle);
  // The engine counts its indexes from 1, so the loop includes the count itself.
  for (uint16_t n = 1; n <= count; ++n) {
    vxe::IndexDesc d;
    // A nonzero result means no description was obtained, and that index is left out. The list can
    // thus be shorter than the count, so a position in it is not an index number.
    if (vxe::GetIndexDesc(r.handle, n, d)) continue;
    auto wide = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
    std::u16string key = wide(d.keyExpression);
    // An index without a tag name is listed under its file name.
    list.push_back({wide(d.tagName.empty() ? d.fileName : d.tagName), key, wide(d.forExpression), d.descending != 0});
  }
  return list;
}

}  // namespace vorn::data
