// The engine cursor's index services: the value type of a key, positioning
// on a key, the name of the controlling index, and the comparison of key
// buffers.
#include <vector>

#include "data/engine/field_values.h"
#include "data/engine/vxe_rowset.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/services/output.h"
#include "vxe/index.h"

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

int CVXERowSet::FindKey(const std::vector<CVar>& values, bool nearest) {
  if (values.empty()) RaiseErrorArg(58, u"1");
  vxe::IndexDesc d;
  const CursorHandle h = Handle();
  if (vxe::GetIndexDesc(h, 0, d)) return 0;
  if (isTazra_ && values.size() > 1) RaiseErrorArg(59, u"1");
  std::vector<uint8_t> key(d.keyLength + 2u);
  uint16_t length = d.keyLength;
  ValueToEngineField(values[0], key.data(), false, length, KeyBufferTypeOfIndexKey(d.keyType), &OwnerLocale());
  if (length > d.keyLength) return 0;
  const Result r = vxe::SetToKey(h, nearest ? 2 : 0, key.data(), length);
  // The engine stands on the record it found: it is read, not stepped past.
  if (r != 0) return 0;
  ResetEdit();
  return FetchCurrent(false) == 0 && OnUsableRecord() ? 1 : 0;
}

std::u16string CVXERowSet::CurrentIndexName() {
  vxe::IndexDesc d;
  if (!isOpen_ || vxe::GetIndexDesc(Handle(), 0, d)) return {};
  return FromUtf8(d.tagName.empty() ? d.fileName : d.tagName);
}

}  // namespace vorn::data
