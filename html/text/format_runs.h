// Editing the tag records of one paragraph when text is formatted: putting
// a record at an offset, copying or thinning a record's attributes, cutting
// an existing run around a range, and reading the font size, colour or face
// in effect over a range. A pattern is a start record (a "b", or a "font"
// with the attributes being applied) matched as CTextAttribute::SameTagKind
// matches.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "html/text/text_attribute.h"

namespace vorn {

class CParagraph;

// A record put into a paragraph's list at an offset: before the first
// record (from the second on) at or after it, or after those standing at
// it; never behind the closing record.
void InsertRecordBefore(CTextAttributeList& list, uint32_t offset, CTextAttribute* record);
void InsertRecordAfter(CTextAttributeList& list, uint32_t offset, CTextAttribute* record);

// The first attribute of the record with this id; null without one.
CTextAttribute* FindSubRecord(const CTextAttribute& record, int32_t attributeId);
// A copy of the record keeping only the attributes whose ids the pattern
// has too.
std::unique_ptr<CTextAttribute> CloneWithSubRecords(const CTextAttribute& record, const CTextAttribute& pattern);
// For each attribute of the pattern, the record's first of the same id goes.
void RemoveSubRecords(CTextAttribute& record, const CTextAttribute& pattern);

// An open run of the pattern around [from, to) is closed at `from` (a copy
// of its end record) and opened again at `to` (a copy of its start with
// only the pattern's attributes); `endRecord` is the pattern's end tag.
void CutFormatRun(CTextAttributeList& list, uint32_t from, const CTextAttribute& pattern, uint32_t to,
                  const CTextAttribute& endRecord);

// The font size (5), colour (6) or face (7) over [from, to) of a paragraph:
// 0 when no tag sets it (the default applies), 1 when it changes inside
// the range, 2 when `text` got the value (quotes removed; a size as its
// relative text, "+1").
int GetFormatValue(CParagraph& paragraph, uint32_t from, uint32_t to, int32_t attributeId, std::u16string& text);

}  // namespace vorn
