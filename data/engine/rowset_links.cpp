// Master/detail links between rowsets: the rowset side (who is whose master,
// the details told of their master's moves) and the engine cursor side (the
// master's values turned into the detail's key range, a new detail row
// carrying them).
#include <algorithm>
#include <memory>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/field_values.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::data {

std::vector<std::u16string> SplitNameList(const std::u16string& text) {
  std::vector<std::u16string> names;
  size_t from = 0;
  while (true) {
    const size_t end = text.find(u';', from);
    std::u16string item = text.substr(from, end == std::u16string::npos ? std::u16string::npos : end - from);
    const size_t first = item.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    item = item.substr(first, item.find_last_not_of(u" \t") - first + 1);
    names.push_back(std::move(item));
    if (end == std::u16string::npos) return names;
    from = end + 1;
  }
}

namespace {

constexpr unsigned kErrorLinkCycle = 208;

ISupports* LanguageObject(CRowset& r) { return r.dispatch ? r.dispatch : static_cast<CSupports*>(&r); }

// The value of field i of a rowset's current record.
CVar FieldValueOf(CVXERowSet& cursor, size_t i) {
  cursor.UseRecord();
  CVar v;
  v.MakeEmpty();
  v.MakeOwnedCopy(cursor.FieldCellOf(i));
  // A memo's cell is a reference into the memo file: the text itself is
  // kept, or a snapshot would write the reference's display back.
  if (v.type == 3 || v.type == 26) ValueLoadMemo(v);
  else if (v.IsField()) FieldCellToValue(v);
  return v;
}

bool KindsMatch(uint8_t a, uint8_t b) { return (TypeFlags(a) & TypeFlags(b) & 0xFF) != 0; }

// The field names an index key is made of: its key fields, or the names
// joined by "+" in its expression (nothing else in it).
std::vector<std::u16string> KeyFieldNames(CVXERowSet& cursor, const vxe::IndexDesc& d) {
  std::vector<std::u16string> names;
  if (!d.expression) {
    for (uint16_t i = 0; i < d.fieldCount && i < d.keyFields.size(); ++i) {
      const uint16_t n = d.keyFields[i];
      if (n == 0 || n > cursor.FieldCount()) return {};
      std::u16string wide;
      cursor.OwnerLocale().ToWide(cursor.FieldDescAt(n - 1u).name, wide);
      names.push_back(AsciiUpperText(wide));
    }
    return names;
  }
  std::u16string text;
  cursor.OwnerLocale().ToWide(d.keyExpression, text);
  for (const std::u16string& part : [&] {
         std::vector<std::u16string> parts;
         size_t from = 0;
         while (true) {
           const size_t plus = text.find(u'+', from);
           parts.push_back(text.substr(from, plus == std::u16string::npos ? std::u16string::npos : plus - from));
           if (plus == std::u16string::npos) return parts;
           from = plus + 1;
         }
       }()) {
    const size_t first = part.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    const std::u16string name = AsciiUpperText(part.substr(first, part.find_last_not_of(u' ') - first + 1));
    if (cursor.FindFieldIndex(name) < 0) return {};
    names.push_back(name);
  }
  return names;
}

}  // namespace

// ---- the rowset side ----

bool CRowset::IsInLinkChain(const CRowset* candidate) const {
  if (candidate == this) return true;
  return std::any_of(details_.begin(), details_.end(), [&](const CRowset* d) { return d->IsInLinkChain(candidate); });
}

void CRowset::DetachLinks(bool alsoDetails) {
  linked = false;
  if (alsoDetails) {
    const std::vector<CRowset*> details = details_;
    for (CRowset* d : details) d->SetMasterRowset(nullptr);
    details_.clear();
  }
  masterFields.clear();
  masterExpr.clear();
  if (native_) native_->ClearMasterFields();
  if (CRowset* master = master_) {
    master_ = nullptr;
    std::erase(master->details_, this);
    LanguageObject(*master)->Release();
  }
}

void CRowset::SetMasterRowset(CRowset* master) {
  // Not itself, nor one of its own details at any depth.
  if (master && IsInLinkChain(master)) RaiseError(kErrorLinkCycle);
  // An existing link goes, with its masterFields: a new master waits for them.
  if (master_ || !master) DetachLinks(false);
  if (!master) return;
  master_ = master;
  LanguageObject(*master)->AddRef();
  master->details_.push_back(this);
  if (masterFields.empty()) return;
  linked = true;
  if (!native_ || !native_->IsOpen()) return;
  const std::u16string fields = masterFields;
  try {
    native_->SetupMasterFields();
    linked = true;
  } catch (...) {
    DetachLinks(false);
    masterFields = fields;
    throw;
  }
}

void CRowset::SetMasterFields(const std::u16string& text) {
  const std::u16string oldText = masterFields;
  const bool oldLinked = linked;
  if (text.find_first_not_of(u' ') == std::u16string::npos && master_) {
    // An empty list drops the link.
    DetachLinks(false);
    return;
  }
  masterFields = text;
  if (!master_ || !native_ || !native_->IsOpen()) {
    linked = master_ != nullptr;  // applied when the rowsets open
    return;
  }
  try {
    // The same key again keeps the detail's range and row.
    native_->SetupMasterFields();
    linked = true;
  } catch (...) {
    masterFields = oldText;
    linked = oldLinked;
    native_->ClearMasterFields();
    if (oldLinked) {
      try {
        native_->SetupMasterFields();
      } catch (...) {
        linked = false;
      }
    }
    throw;
  }
}

void CRowset::SetMasterExpr(const std::u16string& text) {
  if (text.find_first_not_of(u' ') == std::u16string::npos && master_) {
    // An empty text drops the link, as an empty masterFields does.
    DetachLinks(false);
    return;
  }
  // The text is kept whatever the link makes of it: the link itself is
  // built from masterFields, applied again here, and a refusal passes on
  // with the new text in place.
  masterExpr = text;
  if (!master_ || !native_ || !native_->IsOpen()) return;
  native_->SetupMasterFields();
  linked = true;
}

void CRowset::SetNavigateMaster(bool on) {
  navigateMaster = on;
  if (master_) SetMasterFields(std::u16string(masterFields));
}

void CRowset::SetNavigateByMaster(bool on) {
  navigateByMaster = on;
  if (!master_) return;
  master_->DetailNavigationState(on, true);
  SetMasterFields(std::u16string(masterFields));
}

int CRowset::DetailNavigationState(bool on, bool set) {
  if (!set) return detailNavigationState_;
  const bool asked =
      on || std::any_of(details_.begin(), details_.end(), [](const CRowset* d) { return d->navigateByMaster; });
  detailNavigationState_ = asked ? 1 : 0;
  NotifyLinkedControls(kNoticeDetailNavigation, 0, 0);
  return detailNavigationState_;
}

bool CRowset::DetailsNavigable() const {
  // The application's override of this switch is not built: each rowset's own setting counts.
  return workArea == kNoWorkArea &&
         std::any_of(details_.begin(), details_.end(), [](const CRowset* d) { return d->linked && d->navigateByMaster; });
}

void CRowset::PositionDetails(bool backward) {
  if (!DetailsNavigable()) return;
  for (CRowset* d : std::vector<CRowset*>(details_)) {
    if (!d->navigateByMaster || !d->linked || d->movingMaster_ || !d->native_ || !d->native_->IsOpen()) continue;
    d->positionAtEnd = backward;
    if (d->native_->HasMasterFields()) d->native_->ApplyMasterFields(true);
    else d->ApplyLink();
    d->positionAtEnd = false;
    d->PositionDetails(backward);
  }
}

// next(n) of a master whose details navigate by it: one step at a time,
// each first offered to the details in turn, the master itself moving only
// when none of them can.
bool CRowset::NextThroughDetails(int32_t count) {
  const int32_t direction = count > 0 ? 1 : -1;
  int64_t steps = count > 0 ? count : -static_cast<int64_t>(count);
  bool result = false;
  while (steps > 0) {
    bool detailMoved = false;
    for (CRowset* d : std::vector<CRowset*>(details_)) {
      if (!d->navigateByMaster || !d->linked || d->movingMaster_) continue;
      movingDetail_ = true;
      try {
        while (steps > 0 && d->Next(direction)) {
          --steps;
          detailMoved = true;
        }
      } catch (...) {
        movingDetail_ = false;
        throw;
      }
      movingDetail_ = false;
    }
    if (detailMoved && steps == 0) {
      // The master stays: only its observers hear of the move.
      NotifyLinkedControls(kNoticeNavigated, 1, count);
      return true;
    }
    if (!native_->Navigate(CVXERowSet::kMoveBy, direction)) break;
    PositionDetails(direction < 0);
    if (--steps == 0) result = true;
  }
  EndRowAction(kNoticeNavigated, 1, count);
  return result;
}

bool CRowset::DetailsAllow(int kind) {
  for (CRowset* d : details_)
    if (d->linked && !d->BeginRowAction(kind)) return false;
  return true;
}

void CRowset::ApplyLink() {
  if (!master_ || masterFields.empty() || !native_ || !native_->IsOpen()) return;
  // Set up on the first chance both are open, applied afterwards.
  if (native_->HasMasterFields()) native_->ApplyMasterFields();
  else native_->SetupMasterFields();
  linked = true;
}

void CRowset::SyncDetails(int code, int a, int b) {
  for (CRowset* d : std::vector<CRowset*>(details_)) {
    if (!d->linked || !d->native_ || !d->native_->IsOpen()) continue;
    // A detail with a change of its own keeps its row.
    if (d->state == kStateFilter || d->state == kStateLocate || d->state == kStateAppend || d->modified) continue;
    d->ApplyLink();
    d->EndRowAction(code, a, b);
  }
}

// ---- state snapshots ----

struct RowsetSnapshot {
  std::unique_ptr<CDbBookmark> mark;  // null when the rowset stood on no row
  int state = 0;
  bool modified = false, notifyControls = true;
  std::vector<std::pair<size_t, CVar>> fields;  // the changed fields' values (owned)
  ~RowsetSnapshot() {
    for (auto& field : fields) field.second.Release();
  }
};

std::shared_ptr<RowsetSnapshot> CRowset::SaveState() {
  auto snapshot = std::make_shared<RowsetSnapshot>();
  snapshot->state = state;
  snapshot->modified = modified;
  snapshot->notifyControls = notifyControls;
  if (!native_ || !native_->IsOpen()) return snapshot;
  native_->RefreshRecord();
  if (native_->OnUsableRecord()) {
    snapshot->mark = std::make_unique<CDbBookmark>();
    native_->GetBookmark(*snapshot->mark);
  }
  if (modified) {
    for (size_t i = 0; i < fieldChangeMarks.size() && i < native_->FieldCount(); ++i)
      if (fieldChangeMarks[i]) snapshot->fields.emplace_back(i, FieldValueOf(*native_, i));
  }
  return snapshot;
}

void CRowset::RestoreState(RowsetSnapshot& snapshot, bool restoreRow) {
  CancelRowChange();
  if (restoreRow && native_ && native_->IsOpen()) {
    if (snapshot.mark) native_->GoToBookmark(*snapshot.mark);
    native_->RefreshRecord();
    // An edit comes back only with its change; a row whose lock cannot be
    // had again keeps the values it has on disk.
    bool editing = true;
    if (snapshot.state == kStateEdit && snapshot.modified) {
      native_->BeginEdit();
      editing = native_->BeginAutoEdit();
      if (editing) state = kStateEdit;
    } else if (snapshot.state == kStateAppend) {
      // A new row that a walk over the rows left comes back as a new row,
      // with what was typed into it.
      native_->BeginAppend();
      if (native_->HasMasterFields()) native_->BlankRecordWithMaster();
      state = kStateAppend;
    }
    if (editing) {
      for (auto& [i, value] : snapshot.fields) native_->PutFieldValue(static_cast<int>(i), value);
      modified = snapshot.modified;
    }
  }
  notifyControls = snapshot.notifyControls;
}

namespace {

// A rowset's state as an object (IRowSetState).
class CRowSetState final : public CSupports {
 public:
  explicit CRowSetState(std::shared_ptr<RowsetSnapshot> kept) : snapshot(std::move(kept)) {}
  ISupports* QueryInterface(int) override { return nullptr; }
  std::shared_ptr<RowsetSnapshot> snapshot;
};

}  // namespace

ISupports* CRowset::StateAccess::SaveState() {
  return static_cast<CSupports*>(new CRowSetState(owner->SaveState()));
}

bool CRowset::StateAccess::RestoreState(ISupports* state, bool restoreRow) {
  auto* kept = dynamic_cast<CRowSetState*>(state);
  if (!kept || !kept->snapshot) return false;
  owner->RestoreState(*kept->snapshot, restoreRow);
  return kept->snapshot->state != kStateClosed && (!restoreRow || owner->IsOpen());
}

void CRowset::CollectDetails(std::vector<CRowset*>& list) const {
  for (CRowset* d : details_) {
    list.push_back(d);
    d->CollectDetails(list);
  }
}

void CRowset::CollectLinkedObjects(std::vector<ISupports*>& list) const {
  for (CRowset* d : details_) list.push_back(static_cast<CSupports*>(d));
  for (const auto* notifiees : {&notifiees_, &secondaryNotifiees_})
    for (ISupports* n : *notifiees)
      if (n && n->QueryInterface(kIidQueryProps)) list.push_back(n);
}

void CRowset::SuspendEvents() {
  std::shared_ptr<RowsetSnapshot> snapshot = SaveState();
  if (native_ && native_->IsOpen()) CancelRowChange();
  modified = false;
  notifyControls = false;
  suspended_.push_back(std::move(snapshot));
  for (CRowset* d : details_) d->SuspendEvents();
}

void CRowset::ResumeEvents(bool restore) {
  if (suspended_.empty()) return;
  std::shared_ptr<RowsetSnapshot> snapshot = std::move(suspended_.back());
  suspended_.pop_back();
  RestoreState(*snapshot, restore);
  for (CRowset* d : details_) d->ResumeEvents(restore);
}

// ---- the engine cursor side ----

int CVXERowSet::FindIndexForFields(const std::vector<int>& fields) {
  const CursorHandle h = Handle();
  std::vector<std::u16string> wanted;
  for (int i : fields) {
    if (i < 0 || static_cast<size_t>(i) >= fieldDescs_.size()) return 0;
    std::u16string wide;
    OwnerLocale().ToWide(fieldDescs_[static_cast<size_t>(i)].name, wide);
    wanted.push_back(AsciiUpperText(wide));
  }
  int longer = 0;
  for (uint16_t n = 1; n <= vxe::IndexCount(h); ++n) {
    vxe::IndexDesc d;
    if (vxe::GetIndexDesc(h, n, d)) continue;
    const std::vector<std::u16string> names = KeyFieldNames(*this, d);
    if (names.size() < wanted.size() || !std::equal(wanted.begin(), wanted.end(), names.begin())) continue;
    if (names.size() == wanted.size()) return n;
    if (!longer) longer = n;
  }
  return longer;
}

int CVXERowSet::EnumCount(std::u16string_view property) {
  std::vector<std::u16string> list;
  EnumFill(list, property);
  return static_cast<int>(list.size());
}

void CVXERowSet::EnumFill(std::vector<std::u16string>& list, std::u16string_view property) {
  if (EqualsNoCase(property, u"indexName")) {
    if (!isOpen_) return;
    std::vector<std::u16string> names;
    const CursorHandle h = Handle();
    for (uint16_t n = 1; n <= vxe::IndexCount(h); ++n) {
      vxe::IndexDesc d;
      if (vxe::GetIndexDesc(h, n, d) || d.fileName.empty()) continue;
      std::u16string wide;
      OwnerLocale().ToWide(isTazra_ && !d.tagName.empty() ? d.tagName : d.fileName, wide);
      names.push_back(std::move(wide));
    }
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
      return AsciiUpperText(a) < AsciiUpperText(b);
    });
    list.insert(list.end(), names.begin(), names.end());
  } else if (EqualsNoCase(property, u"masterFields")) {
    CRowset* master = owner_ ? owner_->MasterRowset() : nullptr;
    CVXERowSet* from = master ? master->Native() : nullptr;
    if (!from || !from->IsOpen()) return;
    for (size_t i = 0; i < from->FieldCount(); ++i) {
      std::u16string wide;
      from->OwnerLocale().ToWide(from->FieldDescAt(i).name, wide);
      list.push_back(std::move(wide));
    }
  }
}

bool CVXERowSet::JoinKeyValues(const std::vector<CVar>& values, CVar& out) {
  vxe::IndexDesc d;
  if (!isOpen_ || vxe::GetIndexDesc(Handle(), 0, d)) return false;
  const std::vector<std::u16string> names = KeyFieldNames(*this, d);
  if (names.size() < values.size()) return false;
  std::u16string key;
  for (size_t i = 0; i < values.size(); ++i) {
    const int field = FindFieldIndex(names[i]);
    if (!(values[i].Flags() & kFlagCharacter) || !(TypeFlags(fieldCells_[static_cast<size_t>(field)].type) & kFlagCharacter))
      return false;
    std::u16string text(values[i].View());
    text.resize(static_cast<size_t>(std::max<int16_t>(fieldDescs_[static_cast<size_t>(field)].units1, 0)), u' ');
    key += text;
  }
  out.SetString(key);
  return true;
}

void CVXERowSet::SetupMasterFields() {
  if (IsWorkAreaCursor() || !isOpen_) return;
  CRowset* master = owner_->MasterRowset();
  if (!master || !master->Native() || !master->Native()->IsOpen()) return;
  CVXERowSet& from = *master->Native();
  const CursorHandle h = Handle();
  if (vxe::IndexCount(h) == 0) RaiseErrorArg(35, owner_->tableName);
  const std::vector<std::u16string> names = SplitNameList(owner_->masterFields);
  if (names.empty()) RaiseErrorArg(163, CompilerMessageText(131));
  std::vector<int> masterFields, detailFields;
  for (const std::u16string& name : names) {
    const int m = from.FindFieldIndex(name);
    if (m < 0) RaiseErrorArg(193, name);
    masterFields.push_back(m);
    detailFields.push_back(FindFieldIndex(name));
  }
  vxe::IndexDesc d;
  if (vxe::GetIndexDesc(h, 0, d)) {
    // A detail in natural order takes the index over its link fields.
    if (std::find(detailFields.begin(), detailFields.end(), -1) != detailFields.end()) RaiseError(176);
    const int n = FindIndexForFields(detailFields);
    if (n == 0 || vxe::GetIndexDesc(h, static_cast<uint16_t>(n), d)) RaiseError(176);
    if (const Result r = vxe::SwitchToIndex(h, d.fileName, d.tagName, false)) {
      ReportError(r);
      RaiseError(176);
    }
    ReadCursorProps();
    owner_->indexName = CurrentIndexName();
  }
  // Each master value must be of the kind of the key (a key of one
  // expression takes character values joined, or a single other value); a
  // key of several fields (not a DBF table's) takes one value per key field.
  const bool byFields = KeysOnFields(d) && d.fieldCount > 1;
  if (byFields && masterFields.size() > d.fieldCount) RaiseErrorArg(163, CompilerMessageText(131));
  for (size_t i = 0; i < masterFields.size(); ++i) {
    CVar v = FieldValueOf(from, static_cast<size_t>(masterFields[i]));
    const uint8_t kind = v.type;
    v.Release();
    const uint8_t keyKind = KeyValueType(byFields ? static_cast<int>(i) : 0);
    const bool joined = !byFields && masterFields.size() > 1;
    if (!KindsMatch(kind, keyKind) || (joined && !(TypeFlags(kind) & kFlagCharacter))) {
      const char16_t letter = (TypeFlags(keyKind) & kFlagNumeric) ? u'N'
                              : (TypeFlags(keyKind) & kFlagDate)  ? u'D'
                              : (TypeFlags(keyKind) & kFlagLogical) ? u'L'
                                                                   : u'C';
      RaiseErrorArg(163, std::u16string_view(&letter, 1));
    }
  }
  masterFieldIndexes_ = std::move(masterFields);
  detailFieldIndexes_ = std::move(detailFields);
  MapNewRowKeyFields(d);
  linkReady_ = true;
  ApplyMasterFields();
}

void CVXERowSet::MapNewRowKeyFields(const vxe::IndexDesc& order) {
  // Each master value goes into the key field at its place in the order (a
  // tag on a plain field names it as well), whatever its name in the
  // master; a key that names no fields takes them by the master's names.
  const std::vector<std::u16string> keyNames = KeyFieldNames(*this, order);
  newRowFieldIndexes_.clear();
  for (size_t i = 0; i < masterFieldIndexes_.size(); ++i) {
    newRowFieldIndexes_.push_back(keyNames.empty()         ? detailFieldIndexes_[i]
                                  : i < keyNames.size() ? FindFieldIndex(keyNames[i])
                                                        : -1);
  }
}

void CVXERowSet::ApplyMasterFields(bool reposition) {
  CRowset* master = owner_ ? owner_->MasterRowset() : nullptr;
  if (!linkReady_ || !isOpen_ || masterFieldIndexes_.empty() || !master || !master->Native() ||
      !master->Native()->IsOpen())
    return;
  CVXERowSet& from = *master->Native();
  const CursorHandle h = Handle();
  vxe::IndexDesc d;
  if (vxe::GetIndexDesc(h, 0, d)) return;
  // The master's values (blank ones of their kinds when it stands on no row).
  const bool onRow = !master->endOfSet && (from.RefreshRecord(), from.OnUsableRecord());
  CVar key;
  key.MakeEmpty();
  std::vector<CVar> values;
  for (size_t i = 0; i < masterFieldIndexes_.size(); ++i) {
    CVar v = FieldValueOf(from, static_cast<size_t>(masterFieldIndexes_[i]));
    if (!onRow) {
      const uint32_t flags = TypeFlags(v.type);
      v.Release();
      v.MakeEmpty();
      if (flags & kFlagCharacter) v.SetString(u"");
      else if (flags & kFlagNumeric) v.SetInt(0);
      else if (flags & kFlagLogical) v.SetLogical(0);
      else v.SetDate(kBlankDay);
    }
    values.push_back(v);  // released below
  }
  std::vector<uint8_t> buffer;
  uint16_t length = 0;
  if (KeysOnFields(d) && d.fieldCount > 1) {
    // A key of several fields: the values go into its leading key fields.
    struct Release {
      std::vector<CVar>& list;
      ~Release() {
        for (CVar& v : list) v.Release();
      }
    } release{values};
    length = FieldValuesKey(values, d, false, buffer);
    if (length == 0) return;
    buffer.resize(length);
  } else if (values.size() == 1) {
    key = values[0];  // the key takes the value over
  } else {
    const bool joined = JoinKeyValues(values, key);
    for (CVar& v : values) v.Release();
    if (!joined) RaiseErrorArg(163, CompilerMessageText(131));
  }
  if (buffer.empty()) {
    buffer.assign(d.keyLength + 2u, 0);
    length = d.keyLength;
    const int converted =
        ValueToEngineField(key, buffer.data(), false, length, KeyBufferTypeOfIndexKey(d.keyType), &OwnerLocale());
    key.Release();
    if (converted) RaiseError(converted);
    length = std::min(length, d.keyLength);
    buffer.resize(length);
  }
  // The same key again: the range stays, and the row unless asked.
  const int toEnd = owner_->positionAtEnd ? kLast : kFirst;
  if (linkRangeInstalled_ && buffer == linkKey_) {
    if (reposition) {
      ResetEdit();
      Navigate(toEnd, 0);
    }
    return;
  }
  vxe::ResetRange(h);
  linkRangeInstalled_ = false;
  const Result r = vxe::SetRange(h, buffer.data(), length, buffer.data(), length, true);
  ResetEdit();
  if (r == 0) {
    linkRangeInstalled_ = true;
    rangeActive_ = true;
    linkKey_ = std::move(buffer);
    Navigate(toEnd, 0);
  } else if (r == vxe::kOutOfRange) {
    vxe::SetToEnd(h);
    Move(1);
  } else {
    CheckResult(r);
  }
}

void CVXERowSet::ClearMasterFields() {
  masterFieldIndexes_.clear();
  detailFieldIndexes_.clear();
  newRowFieldIndexes_.clear();
  linkReady_ = false;
  linkKey_.clear();
  if (linkRangeInstalled_ && isOpen_) {
    vxe::ResetRange(Handle());
    rangeActive_ = false;
  }
  linkRangeInstalled_ = false;
}

void CVXERowSet::BlankRecordWithMaster() {
  CRowset* master = owner_ ? owner_->MasterRowset() : nullptr;
  if (masterFieldIndexes_.empty() || !master || master->endOfSet || !master->Native()) return;
  CVXERowSet& from = *master->Native();
  OwnRecord();
  for (size_t i = 0; i < masterFieldIndexes_.size() && i < newRowFieldIndexes_.size(); ++i) {
    const int target = newRowFieldIndexes_[i];
    if (target < 0 || (FieldCell::Flags(fieldCells_[static_cast<size_t>(target)]) & kFieldReadOnly)) continue;
    CVar v = FieldValueOf(from, static_cast<size_t>(masterFieldIndexes_[i]));
    if (!KindsMatch(v.type, fieldCells_[static_cast<size_t>(target)].type)) {
      v.Release();
      break;
    }
    // The key values are the row's own: the row stays untouched.
    const uint32_t r = fields_->WriteValue(recordBuffer_, fieldCells_[static_cast<size_t>(target)], v, false);
    v.Release();
    if (r) RaiseError(static_cast<int>(r));
  }
}

}  // namespace vorn::data
