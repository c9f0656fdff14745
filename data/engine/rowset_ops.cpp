// The row operations of a rowset over its engine cursor, and the action
// protocol every one of them runs: the can-phase before, the after-phase
// behind, the notifiees told in both.
#include <algorithm>
#include <iterator>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/rowset_conditions.h"
#include "engine/interp/errors.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"

namespace vorn::data {

namespace {

using PlainEvent = EventResult (*)(ISupports*);
struct EventEntry {
  int32_t number;  // in the program-wide event table (0: none)
  PlainEvent fire;
};

// The can-event of each action kind.
const EventEntry kCanEvents[] = {
    {78, FireEvent78},  // 0 open: canOpen
    {79, FireEvent79},  // 1 close: canClose
    {75, FireEvent75},  // 2 append: canAppend
    {76, FireEvent76},  // 3 edit: canEdit
    {73, FireEvent73},  // 4 abandon: canAbandon
    {74, FireEvent74},  // 5 delete: canDelete
    {77, FireEvent77},  // 6 navigate: canNavigate
    {80, FireEvent80},  // 7 save: canSave
    {83, FireEvent83},  // 8 locate: canLocate
    {82, FireEvent82},  // 9 filter: canFilter
    {85, FireEvent85},  // 10 apply locate: canApplyLocate
    {84, FireEvent84},  // 11 apply filter: canApplyFilter
};

// The on-event of each after-phase code from 15 (21 fires onNavigate, 90,
// with its two numbers).
const EventEntry kOnEvents[] = {
    {92, FireEvent92},  // 15 onOpen
    {91, FireEvent91},  // 16 onClose
    {88, FireEvent88},  // 17 onAppend
    {89, FireEvent89},  // 18 onEdit
    {86, FireEvent86},  // 19 onAbandon
    {87, FireEvent87},  // 20 onDelete
    {90, nullptr},      // 21 onNavigate
    {93, FireEvent93},  // 22 onSave
    {97, FireEvent97},  // 23 onLocate
    {96, FireEvent96},  // 24 onFilter
};
constexpr int32_t kFirstMaskedEvent = 64;

}  // namespace

bool CRowset::HasHandler(int32_t eventNumber) {
  if (!dispatch) return false;
  if (!handlerMaskValid_) {
    // Read once after every change of a handler: a move asks per event.
    handlerMask_ = 0;
    for (int32_t n = kFirstMaskedEvent; n < kFirstMaskedEvent + 64; ++n)
      if (ObjectHasEventHandler(dispatch, n)) handlerMask_ |= uint64_t{1} << (n - kFirstMaskedEvent);
    handlerMaskValid_ = true;
  }
  const int32_t bit = eventNumber - kFirstMaskedEvent;
  if (bit < 0 || bit >= 64) return ObjectHasEventHandler(dispatch, eventNumber);
  return (handlerMask_ >> bit) & 1;
}

namespace {

// Member ids of the rowset's own methods (the data layer's name table).
constexpr uint32_t kMemberSave = 31;

}  // namespace

CRowset::CRowset() = default;

void CRowset::MarkFieldModified(size_t i) {
  if (i < fieldChangeMarks.size()) fieldChangeMarks[i] = 1;
  modified = true;
  rowChanged = true;
}

void CRowset::SetNative(CVXERowSet* cursor) {
  if (cursor) cursor->AddRef();
  CVXERowSet* old = native_;
  native_ = cursor;
  if (old) old->Release();
  if (cursor) cursor->SetOwner(this);
}

// ---- notifiees ----

void CRowset::Advise(ISupports* notifiee, bool secondary) {
  std::vector<ISupports*>& list = secondary ? secondaryNotifiees_ : notifiees_;
  if (std::find(list.begin(), list.end(), notifiee) == list.end()) list.push_back(notifiee);
  ++notifieeChanges_;
}

void CRowset::Unadvise(ISupports* notifiee) {
  if (closing) return;
  std::erase(notifiees_, notifiee);
  std::erase(secondaryNotifiees_, notifiee);
  ++notifieeChanges_;
}

bool CRowset::NotifyLinkedControlsNow(int code, int a, int b) {
  if (notifiees_.empty() || !suspended_.empty()) return true;
  if (!notifyControls && code != kNoticeDetach) {
    heldCodes.assign(1, code);
    return true;
  }
  // A notifiee may change the list: after an accepting answer that changed
  // it the walk starts again at the first entry, skipping those already
  // told (the first few are kept on the stack: a move makes no allocation).
  ISupports* sender = dispatch ? dispatch : static_cast<CSupports*>(this);
  constexpr size_t kKept = 8;
  ISupports* kept[kKept];
  std::vector<ISupports*> more;
  size_t toldCount = 0;
  auto alreadyTold = [&](ISupports* notifiee) {
    for (size_t k = 0; k < std::min(toldCount, kKept); ++k)
      if (kept[k] == notifiee) return true;
    return std::find(more.begin(), more.end(), notifiee) != more.end();
  };
  for (size_t i = 0; i < notifiees_.size();) {
    ISupports* notifiee = notifiees_[i];
    if (alreadyTold(notifiee)) {
      ++i;
      continue;
    }
    if (toldCount < kKept) kept[toldCount] = notifiee;
    else more.push_back(notifiee);
    ++toldCount;
    const uint32_t changes = notifieeChanges_;
    auto* told = QueryAs<IRowSetNotifiee>(notifiee, kIidRowSetNotifiee);
    if (told && !told->Notify(sender, code, a, b)) return false;
    i = notifieeChanges_ == changes ? i + 1 : 0;
  }
  return true;
}

void CRowset::RefreshControls() {
  const bool previous = notifyControls;
  notifyControls = true;
  const int code = heldCodes.empty() ? kNoticeRefresh : heldCodes.back();
  heldCodes.clear();
  try {
    NotifyLinkedControls(code, 0, 0);
  } catch (...) {
    notifyControls = previous;
    throw;
  }
  notifyControls = previous;
}

bool CRowset::CallOwnMember(uint32_t memberId) {
  if (dispatch && HasRoutineMember(dispatch, RowsetMemberNameId(memberId))) {
    CVar result;
    result.MakeEmpty();
    CallMember(dispatch, RowsetMemberNameId(memberId), true, 0, nullptr, result);
    const bool answer = !(result.type == kTypeLogical && result.Int() == 0);
    result.Release();
    return answer;
  }
  return memberId == kMemberSave ? Save() : true;
}

// ---- the action protocol ----

bool CRowset::CancelRowChange() {
  if (state != kStateEdit && state != kStateAppend && state != kStateFilter && state != kStateLocate && !modified)
    return false;
  const bool wasAppending = state == kStateAppend;
  if (native_ && native_->IsOpen()) {
    native_->ResetEdit();
    // After an abandoned append the cursor stands where it stood before.
    if (wasAppending) native_->FetchCurrent(false);
  } else {
    modified = false;
    ClearFieldChangeMarks();
  }
  if (state != kStateClosed) state = kStateBrowse;
  return true;
}

bool CRowset::BeginRowAction(int kind) {
  // While the engine offers a row to the rowset's own filters, the rowset
  // takes no row action.
  if (inEngineCallback) RaiseError(69);
  // A work area's rowset at rest (nobody told, no handlers, no details, no
  // change pending, not appending or in a form): every action may go ahead,
  // as the walk below would find. Each SEEK and SKIP comes here.
  if (!dispatch && notifiees_.empty() && details_.empty() && !modified && state != kStateAppend &&
      state != kStateFilter && state != kStateLocate)
    return true;
  const bool wasOpen = IsOpen();
  if (!NotifyLinkedControls(kind, 0, 0)) return false;
  // A master's move first passes its details' own can-phase.
  if (kind == kActionNavigate && !details_.empty() && !DetailsAllow(kind)) return false;
  const bool inForm = state == kStateFilter || state == kStateLocate;
  bool cancelled = false;
  if (inForm) cancelled = CancelRowChange();
  bool result = true;
  if (dispatch && suspended_.empty() && kind >= 0 && kind < static_cast<int>(std::size(kCanEvents)) &&
      (kind != kActionSave || modified) && HasHandler(kCanEvents[kind].number)) {
    const EventResult answer = kCanEvents[kind].fire(dispatch);
    if (answer.StopsAction()) result = false;
  }
  if (result && kind != kActionOpen && kind != kActionClose && kind != kActionAbandon) {
    if (kind == kActionApplyLocate || kind == kActionApplyFilter || !inForm) {
      if (kind == kActionSave) {
      } else if (modified) {
        result = CallOwnMember(kMemberSave);
      } else if (state == kStateAppend) {
        // An untouched new row is abandoned, not written: a work area's as
        // a query's (APPEND BLANK writes its record itself), so a grid
        // moved off an empty new row leaves no blank record behind.
        CancelRowChange();
        EndRowAction(kNoticeAbandoned, 0, 0);
        cancelled = true;
      }
    } else {
      EndRowAction(kNoticeAbandoned, 0, 0);
      cancelled = true;
    }
  }
  // The row leaves edit or append mode before the action (a work area keeps
  // its automatic lock until the move itself).
  if (result && !cancelled && dispatch && kind != kActionSave) CancelRowChange();
  // A handler that closed the rowset (made its query inactive) left no row
  // to act on.
  if (result && wasOpen && kind != kActionClose && !IsOpen()) result = false;
  return result;
}

bool CRowset::EndRowAction(int code, int a, int b) {
  if (!suspended_.empty()) return true;
  if (dispatch && code >= kNoticeOpened && code - kNoticeOpened < static_cast<int>(std::size(kOnEvents))) {
    const EventEntry& on = kOnEvents[code - kNoticeOpened];
    if (HasHandler(on.number)) {
      if (code == kNoticeNavigated) FireEvent90(dispatch, a ? a : 4, b);
      else on.fire(dispatch);
    }
  }
  NotifyLinkedControls(code, a, b);
  if (!details_.empty() && (code == kNoticeNavigated || code == kNoticeSetChanged || code == kNoticeOpened ||
                            code == kNoticeFilterCleared || code == kNoticeDeleted || code == kNoticeSaved))
    SyncDetails(code == kNoticeNavigated ? code : kNoticeSetChanged, a, b);
  return true;
}

// ---- row operations ----

bool CRowset::First() {
  if (!IsOpen() || !BeginRowAction(kActionNavigate)) return false;
  const bool moved = native_ ? native_->Navigate(CVXERowSet::kFirst, 0) != 0 : true;
  PositionDetails(false);
  EndRowAction(kNoticeNavigated, 2, 0);
  return moved;
}

bool CRowset::Last() {
  if (!IsOpen() || !BeginRowAction(kActionNavigate)) return false;
  const bool moved = native_ ? native_->Navigate(CVXERowSet::kLast, 0) != 0 : true;
  PositionDetails(true);
  EndRowAction(kNoticeNavigated, 3, 0);
  return moved;
}

bool CRowset::Next(int32_t count) {
  if (!IsOpen() || !BeginRowAction(kActionNavigate)) return false;
  if (native_ && count != 0 && DetailsNavigable()) return NextThroughDetails(count);
  const bool moved = native_ ? native_->Navigate(CVXERowSet::kMoveBy, count) != 0 : true;
  if (!moved && count != 0 && master_ && linked && (navigateByMaster || navigateMaster)) {
    // A detail that cannot move on: its master steps it (and hears
    // nothing back), or with navigateMaster the master moves.
    if (count < 0) positionAtEnd = true;
    if (!master_->movingDetail_ && navigateMaster) {
      movingMaster_ = true;
      try {
        master_->Next(count > 0 ? 1 : -1);
      } catch (...) {
        movingMaster_ = false;
        positionAtEnd = false;
        throw;
      }
      movingMaster_ = false;
    }
    positionAtEnd = false;
    return false;
  }
  EndRowAction(kNoticeNavigated, 1, count);
  return moved;
}

bool CRowset::Goto(int32_t recordNumber) {
  if (!IsOpen() || !BeginRowAction(kActionNavigate)) return false;
  bool moved = true;
  if (native_) {
    // The language's goto answers whether the row was reached; the GOTO
    // command reports a number the table does not have.
    if (dispatch) moved = native_->GotoRecordQuiet(recordNumber) != 0;
    else moved = native_->Navigate(CVXERowSet::kRecordNumber, recordNumber) != 0;
  }
  EndRowAction(kNoticeNavigated, 4, 0);
  return moved;
}

bool CRowset::TakeEnginePosition() {
  if (!IsOpen() || !BeginRowAction(kActionNavigate)) return false;
  if (native_) native_->TakeEnginePosition();
  EndRowAction(kNoticeNavigated, 4, 0);
  return true;
}

bool CRowset::Abandon() {
  if (!IsOpen() || !BeginRowAction(kActionAbandon)) return false;
  appending = false;
  if (!CancelRowChange() && native_ && native_->IsOpen()) native_->ResetEdit();
  EndRowAction(kNoticeAbandoned, 0, 0);
  return true;
}

bool CRowset::BeginAppend() {
  appending = true;
  if (!IsOpen() || !BeginRowAction(kActionAppend)) return false;
  if (!live && dispatch) RaiseError(213);
  if (native_) {
    native_->BeginAppend();
    if (native_->HasMasterFields()) native_->BlankRecordWithMaster();
  }
  state = kStateAppend;
  EndRowAction(kNoticeAppended, 0, 0);
  return true;
}

bool CRowset::BeginEdit() {
  if (!IsOpen() || !BeginRowAction(kActionEdit)) return false;
  if (!live) RaiseError(213);
  if (endOfSet) return false;
  if (native_) {
    native_->BeginEdit();
    if (!native_->BeginAutoEdit()) return false;
  }
  state = kStateEdit;
  EndRowAction(kNoticeEdited, 0, 0);
  return true;
}

bool CRowset::Save() {
  if (!IsOpen() || !NotifyLinkedControls(kActionSave, 0, 0)) return false;
  appending = false;
  if (state == kStateFilter || state == kStateLocate) return true;
  if (dispatch && FireEvent80(dispatch).StopsAction()) return false;
  if (!IsOpen()) return false;  // canSave closed the rowset: nothing was written
  const bool wasModified = modified, wasAppend = state == kStateAppend;
  bool moved = false;
  const bool saved = native_ ? native_->SaveRecord(false, moved) != 0 : true;
  // A work area's append is written even untouched (APPEND BLANK).
  if (!saved || (!wasModified && (dispatch || !wasAppend))) return dispatch ? true : saved;
  EndRowAction(kNoticeSaved, wasAppend ? 1 : 0, 0);
  const bool filtered = (conditions && conditions->FiltersRows()) || (native_ && native_->RangeActive());
  // A new row that the set's filter or range hides is not left current with
  // nothing to show: the rowset goes on to the next row of the set, or to
  // its end.
  if (wasAppend && filtered && dispatch && native_) LeaveHiddenRow();
  if (moved || filtered) EndRowAction(kNoticeSetChanged, 0, 0);
  return true;
}

void CRowset::LeaveHiddenRow() {
  native_->FetchCurrent(false);
  if (!native_->OnUsableRecord()) native_->Move(1);
}

bool CRowset::Delete() {
  // A work area's DELETE of a row being appended gives the row up.
  if (!dispatch && state == kStateAppend) return Abandon();
  if (state == kStateAppend && !modified && NotifyLinkedControls(kActionDelete, 0, 0)) {
    // Deleting an untouched new row only abandons it.
    BeginRowAction(kActionDelete);
    if (state == kStateAppend) {
      CancelRowChange();
      EndRowAction(kNoticeAbandoned, 0, 0);
    }
    return false;
  }
  if (!IsOpen() || !BeginRowAction(kActionDelete)) return false;
  if (native_) native_->DeleteRecord();
  EndRowAction(kNoticeDeleted, 0, 0);
  if (workArea == kNoWorkArea && dispatch) EndRowAction(kNoticeSetChanged, 0, 0);
  return true;
}

void CRowset::Activate(int mode) {
  activationMode = mode;
  if (!BeginRowAction(kActionOpen)) return;
  if (native_) native_->Open(mode);
  if (state == kStateClosed && (!native_ || native_->IsOpen())) state = kStateBrowse;
  // A filter text set while the rowset was closed holds from the opening
  // on (the property reads it back); one applied before is installed again
  // with the cursor.
  if (native_ && native_->IsOpen() && !filter.empty() && !filterApplied) ApplyExpression(*this, filter, false);
  if (linked) ApplyLink();
  EndRowAction(kNoticeOpened, 0, 0);
}

void CRowset::Deactivate(bool silent) {
  const bool open = IsOpen() || (native_ && native_->IsOpen());
  if (open) {
    if (!silent) BeginRowAction(kActionClose);
    closing = true;
    if (native_ && native_->IsOpen()) native_->Close();
    if (dispatch) endOfSet = atBeginning = true;
    state = kStateClosed;
    closing = false;
    if (!silent) EndRowAction(kNoticeClosed, 0, 0);
  }
  if (native_) native_->FreeOpenBuffers();
}

bool CRowset::StatusDeleted() { return native_ && native_->IsDeleted(); }

// The position's record number whatever order or filter the cursor has:
// a work area's RECNO() names the record itself.
int32_t CRowset::StatusRecordNumber() { return native_ ? native_->RecordNumberAlways() : -1; }

void CRowset::StatusRefresh(int flag) {
  if (!native_ || !native_->IsOpen()) return;
  if (flag) {
    native_->ResetEdit();
    native_->FetchCurrent(false);
  }
  native_->ReadCursorProps();
}

}  // namespace vorn::data
