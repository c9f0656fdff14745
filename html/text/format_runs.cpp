#include "html/text/format_runs.h"

#include <algorithm>

#include "html/text/paragraph.h"
#include "html/text/tag_table.h"

namespace vorn {

namespace {

// Before the first record (from the second on) at or after the offset
// (`after`: past those standing at it), at the latest before the closing one.
void InsertRecordAtOffset(CTextAttributeList& list, uint32_t offset, CTextAttribute* record, bool after) {
  record->position = offset;
  int at = std::max(list.Count() - 1, 0);
  for (int k = 1; k < list.Count() - 1; ++k) {
    const uint32_t p = list.At(k)->position;
    if (after ? p > offset : p >= offset) {
      at = k;
      break;
    }
  }
  list.InsertAt(at, record);
}

// The last record standing at or before the offset (0 when none does).
int RecordIndexAtOrBefore(const CTextAttributeList& list, uint32_t offset) {
  int found = 0;
  for (int k = 0; k < list.Count(); ++k) {
    if (list.At(k)->position > offset) break;
    found = k;
  }
  return found;
}

bool IsFontEnd(const CTextAttribute& record) { return record.Id() == kTagIdFontEnd && record.IsEnd(); }

// The record's attribute of the id; for a font end record its start's.
const CTextAttribute* AttributeOf(const CTextAttributeList& list, const CTextAttribute& record, int32_t id) {
  if (IsFontEnd(record)) {
    const CTextAttribute* start = list.At(record.partner);
    return start ? FindSubRecord(*start, id) : nullptr;
  }
  return FindSubRecord(record, id);
}

}  // namespace

void InsertRecordBefore(CTextAttributeList& list, uint32_t offset, CTextAttribute* record) {
  InsertRecordAtOffset(list, offset, record, false);
}
void InsertRecordAfter(CTextAttributeList& list, uint32_t offset, CTextAttribute* record) {
  InsertRecordAtOffset(list, offset, record, true);
}

CTextAttribute* FindSubRecord(const CTextAttribute& record, int32_t attributeId) {
  for (int k = 0; k < record.attributes.Count(); ++k)
    if (record.attributes.At(k)->Id() == attributeId) return record.attributes.At(k);
  return nullptr;
}

std::unique_ptr<CTextAttribute> CloneWithSubRecords(const CTextAttribute& record, const CTextAttribute& pattern) {
  auto copy = std::make_unique<CTextAttribute>(record);
  for (int k = copy->attributes.Count() - 1; k >= 0; --k)
    if (!FindSubRecord(pattern, copy->attributes.At(k)->Id())) copy->attributes.DeleteAt(k);
  return copy;
}

void RemoveSubRecords(CTextAttribute& record, const CTextAttribute& pattern) {
  for (int k = 0; k < pattern.attributes.Count(); ++k) record.RemoveAttribute(pattern.attributes.At(k)->Id());
}

void CutFormatRun(CTextAttributeList& list, uint32_t from, const CTextAttribute& pattern, uint32_t to,
                  const CTextAttribute& endRecord) {
  list.PairTags();
  std::unique_ptr<CTextAttribute> closing, reopening;
  // The open run: the last matching start before the range.
  for (int k = list.Count() - 1; k >= 1; --k) {
    const CTextAttribute& record = *list.At(k);
    if (record.position >= from || !CTextAttribute::SameTagKind(record, pattern)) continue;
    const CTextAttribute* end = list.At(record.partner);
    if (end && end->position > to) closing = std::make_unique<CTextAttribute>(*end);
    break;
  }
  // Where it ends past the range, it begins again at the range's end.
  for (int k = 1; k < list.Count(); ++k) {
    const CTextAttribute& record = *list.At(k);
    if (record.position <= to || record.Id() != endRecord.Id()) continue;
    const CTextAttribute* start = list.At(record.partner);
    if (start && start->position < from && CTextAttribute::SameTagKind(*start, pattern))
      reopening = CloneWithSubRecords(*start, pattern);
    break;
  }
  if (closing) InsertRecordAfter(list, from, closing.release());
  if (reopening) InsertRecordBefore(list, to, reopening.release());
}

int GetFormatValue(CParagraph& paragraph, uint32_t from, uint32_t to, int32_t attributeId, std::u16string& text) {
  CTextAttributeList& list = paragraph.records;
  const int fromIndex = RecordIndexAtOrBefore(list, from);
  const int toIndex = RecordIndexAtOrBefore(list, to);
  list.PairTags();
  // A change inside the range (those standing exactly at its end do not
  // count).
  for (int k = fromIndex + 1; k <= toIndex; ++k) {
    const CTextAttribute& record = *list.At(k);
    if (AttributeOf(list, record, attributeId) && record.position != to) return 1;
  }
  int result = 0;
  for (int k = fromIndex; k >= 1; --k) {
    const CTextAttribute& record = *list.At(k);
    const CTextAttribute* value = nullptr;
    if (IsFontEnd(record)) {
      value = AttributeOf(list, record, attributeId);
      if (!value) continue;
      // A run that ended before the range: the default is in effect.
      if (record.position != from) return 0;
    } else {
      value = FindSubRecord(record, attributeId);
      if (!value) continue;
    }
    if (attributeId == kTagIdFontSize)
      text += RelativeSizeText(value->number);
    else
      text += value->valueText;
    result = 2;
    break;
  }
  if (result == 2 && !text.empty() && text.front() == u'"') text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::u16string();
  return result;
}

}  // namespace vorn
