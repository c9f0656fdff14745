// The engine cursor's index services: the value type of a key, positioning
// on a key, key ranges, the constraint kinds a table has, the name of the
// controlling index, and the comparison of key buffers.
#include <algorithm>
#include <vector>

#include "data/engine/error_mapping.h"
#include "data/engine/field_values.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/index_expressions.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/services/output.h"
#include "vxe/cursor.h"
#include "vxe/field_properties.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::data {

int SameKey(const CIndexKeyInfo& a, vxe::CursorHandle cursor, const CIndexKeyInfo& b) {
  if (!a.valid || !b.valid || a.fieldCount != b.fieldCount || a.keyLength != b.keyLength) return 0;
  if (a.data.size() < a.keyLength || b.data.size() < b.keyLength) return 0;
  int order = 1;
  if (vxe::CompareKeys(cursor, a.data.data(), b.data.data(), a.keyLength, order)) return 0;
  return order == 0 ? 1 : 0;
}

uint8_t CVXERowSet::KeyValueType(int n) {
  vxe::IndexDesc d;
  if (!isOpen_ || vxe::GetIndexDesc(Handle(), 0, d)) return 0;
  if (!isTazra_) {
    if (n < 0 || n >= d.fieldCount || d.keyFields[static_cast<size_t>(n)] == 0) RaiseError(188);
    return fieldCells_[d.keyFields[static_cast<size_t>(n)] - 1u].type;
  }
  switch (d.keyType) {
    case vxe::kKeyDate: return kTypeDate;
    case vxe::kKeyTime: case vxe::kNativeAutoInc: return kTypeInteger;
    case vxe::kKeyDateTime: return kTypeDateTime;
    case vxe::kKeyDouble: case vxe::kKeyBcd: return kTypeNumber;
    case vxe::kKeyNumber: {
      if (!d.expression && d.keyFields[0]) return fieldCells_[d.keyFields[0] - 1u].type;
      std::u16string text;
      OwnerLocale().ToWide(d.keyExpression, text);
      std::vector<uint8_t> work(kNestedBufferSize);
      CVar* result = EvaluateExpressionText(text, work.data());
      if (!result) return 0;
      const uint8_t type = result->type;
      result->Release();
      return type;
    }
    default: return 1;
  }
}

uint16_t CVXERowSet::FieldValuesKey(const std::vector<CVar>& values, const vxe::IndexDesc& d, bool start,
                                    std::vector<uint8_t>& key) {
  const CursorHandle h = Handle();
  const size_t count = std::min<size_t>(values.size(), std::max<uint16_t>(d.fieldCount, 1));
  std::vector<uint8_t> record(props_.recordSize);
  if (!CheckResult(vxe::InitRecord(h, record.data()))) return 0;
  for (size_t i = 0; i < count; ++i) {
    const uint16_t field = d.keyFields[i];
    if (field == 0 || field > fieldCells_.size()) return 0;
    if (!CheckResult(fields_->WriteValue(record.data(), fieldCells_[field - 1u], values[i], true))) return 0;
  }
  if (!CheckResult(vxe::ExtractKey(h, record.data(), key))) return 0;
  uint16_t offset = 0, length = 0;
  if (!CheckResult(vxe::KeyFieldSpan(h, static_cast<uint16_t>(count - 1), offset, length))) return 0;
  if (start && FieldTypeLetter(d.keyFields[count - 1] - 1u) == u'C') {
    // What the value holds, not the blanks that fill the field.
    while (length > 0 && key[offset + length - 1u] == ' ') --length;
    if (offset + length == 0) return d.keyLength;
  }
  return static_cast<uint16_t>(offset + length);
}

int CVXERowSet::FindKey(const std::vector<CVar>& values, bool nearest) {
  if (values.empty()) RaiseErrorArg(58, u"1");
  vxe::IndexDesc d;
  const CursorHandle h = Handle();
  if (vxe::GetIndexDesc(h, 0, d)) return 0;
  if (isTazra_ && values.size() > 1) RaiseErrorArg(59, u"1");
  std::vector<uint8_t> key;
  uint16_t length = d.keyLength;
  if (!KeysOnFields(d)) {
    key.assign(d.keyLength + 2u, 0);
    // A whole-key search pads a text to the key's length.
    ValueToEngineField(values[0], key.data(), !partialMatch_, length, KeyBufferTypeOfIndexKey(d.keyType),
                       &OwnerLocale());
    if (length > d.keyLength) return 0;
  } else {
    // The values are the leading key fields, as many as given.
    length = FieldValuesKey(values, d, partialMatch_, key);
    if (length == 0) return 0;
  }
  const Result r = vxe::SetToKey(h, nearest ? 2 : 0, key.data(), length);
  if (r != 0) {
    // A nearest search for a key past the last leaves the cursor beyond the
    // end: the rowset says so, rather than showing the row it stood on.
    if (nearest && r == vxe::kEndOfFile) {
      ResetEdit();
      FetchCurrent(false);
    }
    return 0;
  }
  // The engine stands on the record it found: it is read, not stepped past.
  ResetEdit();
  return FetchCurrent(false) == 0 && OnUsableRecord() ? 1 : 0;
}

int CVXERowSet::SetRange(const std::vector<CVar>& low, const std::vector<CVar>& high) {
  vxe::IndexDesc d;
  const CursorHandle h = Handle();
  if (!isOpen_ || vxe::GetIndexDesc(h, 0, d)) return 0;
  std::vector<uint8_t> keys[2];
  uint16_t lengths[2] = {0, 0};
  const std::vector<CVar>* ends[2] = {&low, &high};
  for (int i = 0; i < 2; ++i) {
    if (ends[i]->empty() || (*ends[i])[0].type == kTypeNull) continue;
    if (i == 1 && ends[1] == ends[0]) {
      keys[1] = keys[0];
      lengths[1] = lengths[0];
      continue;
    }
    if (KeysOnFields(d)) {
      // Each end covers the leading key fields it gives values for.
      lengths[i] = FieldValuesKey(*ends[i], d, false, keys[i]);
      if (lengths[i] == 0) return 0;
      continue;
    }
    keys[i].assign(d.keyLength + 2u, 0);
    lengths[i] = d.keyLength;
    // Several values make one key over the fields the key joins.
    CVar joined;
    joined.MakeEmpty();
    const bool several = ends[i]->size() > 1 && JoinKeyValues(*ends[i], joined);
    const uint32_t r = ValueToEngineField(several ? joined : (*ends[i])[0], keys[i].data(), false, lengths[i],
                                          KeyBufferTypeOfIndexKey(d.keyType), &OwnerLocale());
    joined.Release();
    if (r) RaiseError(static_cast<int>(r));
    lengths[i] = std::min(lengths[i], d.keyLength);
  }
  vxe::ResetRange(h);
  // The engine takes the ends in key-value order and trades them itself on
  // a descending index.
  const Result r = vxe::SetRange(h, keys[0].empty() ? nullptr : keys[0].data(), lengths[0],
                                 keys[1].empty() ? nullptr : keys[1].data(), lengths[1], true);
  ResetEdit();
  if (!CheckResult(r)) return 0;
  rangeActive_ = true;
  return Move(1);
}

int CVXERowSet::ClearRange() {
  if (isOpen_ && rangeActive_) vxe::ResetRange(Handle());
  rangeActive_ = false;
  return 1;
}

int CVXERowSet::HasConstraint(int kind) {
  if (!isOpen_) return 0;
  switch (kind) {
    case 1: case 2: {
      const CursorHandle h = Handle();
      for (uint16_t i = 1; i <= vxe::IndexCount(h); ++i) {
        vxe::IndexDesc d;
        if (vxe::GetIndexDesc(h, i, d)) continue;
        if (kind == 1 ? d.primary != 0 : d.unique != 0) return 1;
      }
      return 0;
    }
    case 4: case 8: case 16: case 32: {
      // A level-7 DBF table keeps its checks in its header, a .db table in
      // its .val file.
      const CursorHandle h = Handle();
      vxe::FieldProperties properties;
      std::vector<vxe::ValidityCheck> checks;
      if (vxe::GetFieldProperties(h, properties) || vxe::GetValidityChecks(h, checks)) {
        vxe::ClearErrorChain();
        return 0;
      }
      if (kind == 4) return refChecks_.empty() && properties.integrityCount == 0 ? 0 : 1;
      for (const vxe::StandardProperty& p : properties.standard) {
        if (p.field == 0) continue;
        if ((kind == 8 && (p.kind == vxe::kPropertyMinimum || p.kind == vxe::kPropertyMaximum)) ||
            (kind == 16 && p.kind == vxe::kPropertyRequired) || (kind == 32 && p.kind == vxe::kPropertyDefault))
          return 1;
      }
      for (const vxe::ValidityCheck& c : checks) {
        if ((kind == 8 && (c.hasMin || c.hasMax)) || (kind == 16 && c.required) || (kind == 32 && c.hasDefault))
          return 1;
      }
      return 0;
    }
    default: return 0;
  }
}

std::vector<CVXERowSet::RecordConstraint> CVXERowSet::ListRecordConstraints() {
  std::vector<RecordConstraint> list;
  vxe::FieldProperties properties;
  if (!isOpen_ || !isTazra_ || vxe::GetFieldProperties(Handle(), properties)) {
    vxe::ClearErrorChain();
    return list;
  }
  for (const vxe::StandardProperty& p : properties.standard) {
    if (p.field != 0 || p.kind != vxe::kPropertyConstraint) continue;
    RecordConstraint c;
    c.name = u"Constraint" + FromUtf8(std::to_string(list.size() + 1));
    OwnerLocale().ToWide(p.data, c.text);
    list.push_back(std::move(c));
  }
  return list;
}

int CVXERowSet::ApplyCachedUpdates(int op) {
  if (!isOpen_) return 0;
  const bool onNewRow = OnUsableRecord() && recordProps_.status == 2;
  RowsetKeyScope keys(this);
  const Result r = vxe::ApplyCachedUpdates(Handle(), static_cast<uint16_t>(op));
  if (r) {
    EngineCheck(r, true);
    return 0;
  }
  if (op == vxe::kCachedAccept || op == vxe::kCachedCancel) {
    ResetEdit();
    // A row that was new has no place in the table's order to come back to.
    if (onNewRow) CheckResult(vxe::SetToEnd(Handle()));
    CheckResult(vxe::ForceReread(Handle()));
    if (onNewRow) Move(-1);
    else FetchCurrent(false);
  }
  return 1;
}

std::u16string CVXERowSet::CurrentIndexName() {
  vxe::IndexDesc d;
  if (!isOpen_ || vxe::GetIndexDesc(Handle(), 0, d)) return {};
  return FromUtf8(d.tagName.empty() ? d.fileName : d.tagName);
}

}  // namespace vorn::data
