// The row operations of a rowset over its engine cursor.
#include "data/engine/data_objects.h"
#include "data/engine/vxe_rowset.h"
#include "engine/interp/errors.h"

namespace vorn::data {

void CRowset::MarkFieldModified(size_t i) {
  if (i < fieldChangeMarks.size()) fieldChangeMarks[i] = 1;
  modified = true;
}

void CRowset::SetNative(CVXERowSet* cursor) {
  if (cursor) cursor->AddRef();
  CVXERowSet* old = native_;
  native_ = cursor;
  if (old) old->Release();
  if (cursor) cursor->SetOwner(this);
}

bool CRowset::CanAct(int) const { return true; }

bool CRowset::PostPending() {
  if (!native_ || (!modified && state != kStateAppend)) return true;
  return Save();
}

bool CRowset::First() {
  if (!native_ || !CanAct(6) || !PostPending()) return false;
  return native_->Navigate(CVXERowSet::kFirst, 0) != 0;
}

bool CRowset::Last() {
  if (!native_ || !CanAct(6) || !PostPending()) return false;
  return native_->Navigate(CVXERowSet::kLast, 0) != 0;
}

bool CRowset::Next(int32_t count) {
  if (!native_ || !CanAct(6) || !PostPending()) return false;
  return native_->Navigate(CVXERowSet::kMoveBy, count) != 0;
}

bool CRowset::Goto(int32_t recordNumber) {
  if (!native_ || !CanAct(6) || !PostPending()) return false;
  return native_->Navigate(CVXERowSet::kRecordNumber, recordNumber) != 0;
}

bool CRowset::Abandon() {
  if (!native_ || !CanAct(7)) return false;
  const bool wasAppending = state == kStateAppend;
  native_->ResetEdit();
  // After an abandoned append the cursor stands where it stood before.
  if (wasAppending) native_->FetchCurrent(false);
  return true;
}

bool CRowset::BeginAppend() {
  if (!native_ || !CanAct(2) || !PostPending()) return false;
  native_->BeginAppend();
  state = kStateAppend;
  return true;
}

bool CRowset::Save() {
  if (!native_ || !CanAct(4)) return false;
  bool moved = false;
  return native_->SaveRecord(false, moved) != 0;
}

bool CRowset::Delete() {
  if (!native_ || !CanAct(5)) return false;
  if (state == kStateAppend) return Abandon();
  native_->DeleteRecord();
  return true;
}

void CRowset::Activate(int mode) {
  if (!native_) RaiseError(213);
  activationMode = mode;
  native_->Open(mode);
}

void CRowset::Deactivate() {
  if (native_ && native_->IsOpen()) native_->Close();
  if (native_) native_->FreeOpenBuffers();
}

bool CRowset::StatusDeleted() { return native_ && native_->IsDeleted(); }

int32_t CRowset::StatusRecordNumber() { return native_ ? native_->RecordNumber() : -1; }

void CRowset::StatusRefresh(int flag) {
  if (!native_ || !native_->IsOpen()) return;
  if (flag) {
    native_->ResetEdit();
    native_->FetchCurrent(false);
  }
  native_->ReadCursorProps();
}

}  // namespace vorn::data
