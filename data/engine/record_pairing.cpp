/*
 * Turns a record of one open table into the layout of another. The constructor works out the field
 * pairs, code pages and table levels once, and Fill replays them for each record, so a table whose
 * structure changes needs a new object. Fields of both table families are first described in DBF
 * terms, which lets a single conversion routine serve all pairs that are neither memos nor recoded
 * text. Memo values are read and written through the two cursors themselves, so both must stay
 * open while Fill is used.
 */
#include "data/engine/record_pairing.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "data/engine/error_mapping.h"
#include "vxe/cantrix_format.h"
#include "vxe/cantrix_table.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/field_conversion.h"
#include "vxe/langdriver.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

void Check(vxe::Result r) {
  if (r != 0) EngineCheck(r, true);
}

vxe::DbfField DbfFieldOf(const vxe::FieldDesc& f) {
  vxe::DbfField x;
  x.name = f.name;
  const vxe::DbfFieldType* t = StoredDbfTypeOf(f);
  // A type with no DBF counterpart is handled as characters.
  x.type = t ? t->letter : 'C';
  x.width = static_cast<uint8_t>(f.units1);
  x.decimals = static_cast<uint8_t>(f.units2);
  x.offset = f.offset;
  return x;
}

}  // namespace

// The DBF type of a field: a second-format table's stored fields name its
// own types, and its record holds the working copy's field for each.
const vxe::DbfFieldType* StoredDbfTypeOf(const vxe::FieldDesc& f) {
  if (const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(f.type)) return t;
  const vxe::CantrixFieldType* own = vxe::CantrixTypeOfNative(f.type);
  if (!own) return nullptr;
  vxe::CantrixField field;
  field.type = own->stored;
  field.size = static_cast<uint8_t>(f.units1);
  field.places = static_cast<uint8_t>(f.units2);
  vxe::FieldDesc copy;
  // The null return is the whole answer here, so the failed lookup must not leave its error in the
  // chain.
  if (vxe::WorkingCopyFieldFor(field, f.name, copy) != 0) {
    vxe::ClearErrorChain();
    return nullptr;
  }
  return vxe::DbfFieldTypeOfNative(copy.type);
}

void ReadStoredFieldDescs(vxe::CursorHandle cursor, const vxe::CursorProps& props,
                          std::vector<vxe::FieldDesc>& descs) {
  const vxe::PropValue oldMode = static_cast<int64_t>(props.translateMode);
  Check(vxe::SetCursorProp(cursor, vxe::kCursorTranslateMode, vxe::PropValue{int64_t{0}}));
  // The result is held until the mode is restored, because Check raises and would leave the cursor
  // in mode 0.
  const vxe::Result read = vxe::GetFieldDescs(cursor, descs);
  Check(vxe::SetCursorProp(cursor, vxe::kCursorTranslateMode, oldMode));
  Check(read);
}

FieldsByName::FieldsByName(vxe::CursorHandle source, vxe::CursorHandle target, bool byPosition, bool transliterate)
    : source_(source), target_(target) {
  vxe::CursorProps sourceProps, targetProps;
  Check(vxe::GetCursorProps(source, sourceProps));
  Check(vxe::GetCursorProps(target, targetProps));
  // Both pages are set together or not at all, so Fill tests only the source's.
  if (transliterate && sourceProps.codePage && targetProps.codePage && sourceProps.codePage != targetProps.codePage) {
    sourceCodePage_ = sourceProps.codePage;
    targetCodePage_ = targetProps.codePage;
  }
  std::vector<vxe::FieldDesc> sourceDescs, targetDescs;
  ReadStoredFieldDescs(source, sourceProps, sourceDescs);
  ReadStoredFieldDescs(target, targetProps, targetDescs);
  sourceLevel_ = sourceProps.level;
  targetLevel_ = targetProps.level;
  sourceSize_ = sourceProps.recordSize;
  if (byPosition) {
    for (size_t i = 0; i < std::min(sourceDescs.size(), targetDescs.size()); ++i) {
      const vxe::FieldDesc &s = sourceDescs[i], &t = targetDescs[i];
      pairs_.push_back({DbfFieldOf(s), DbfFieldOf(t), s.number, t.number});
    }
    return;
  }
  // Names match without regard to case, and pairs follow the target's field order. A target field
  // with no match gets no pair, so Fill never touches it.
  for (const vxe::FieldDesc& t : targetDescs) {
    for (const vxe::FieldDesc& s : sourceDescs) {
      if (strcasecmp(s.name.c_str(), t.name.c_str()) == 0) {
        pairs_.push_back({DbfFieldOf(s), DbfFieldOf(t), s.number, t.number});
      }
    }
  }
}

bool FieldsByName::Fill(const uint8_t* sourceRecord, uint8_t* targetRecord) const {
  uint8_t* from = const_cast<uint8_t*>(sourceRecord);
  bool whole = true;
  for (const Pair& p : pairs_) {
    const bool fromMemo = vxe::IsMemoLetter(p.from.type), toMemo = vxe::IsMemoLetter(p.to.type);
    if (fromMemo || toMemo) {
      // A memo paired with a non-memo or another memo kind is skipped, and this does not make the
      // result false.
      if (!(fromMemo && toMemo && p.from.type == p.to.type)) continue;
      // The source's blob is opened before its size is asked: an unopened
      // blob has no size to give.
      Check(vxe::OpenBlob(source_, from, p.fromNumber, 1));
      uint32_t size = 0;
      std::string value;
      uint32_t got = 0;
      vxe::Result r = vxe::BlobSize(source_, from, p.fromNumber, size);
      if (r == 0 && size > 0) {
        value.resize(size);
        r = vxe::GetBlob(source_, from, p.fromNumber, 0, size, value.data(), got);
      }
      // The blob is freed before the result is checked, since a raised error would skip the
      // release.
      vxe::FreeBlob(source_, from, p.fromNumber);
      Check(r);
      // An empty memo leaves the target field as the caller blanked it.
      if (got == 0) continue;
      value.resize(got);
      if (sourceCodePage_ && p.from.type == 'M') {
        value = vxe::TransliterateText(value, sourceCodePage_, targetCodePage_);
        // Recoding can change the byte count, and PutBlob needs the new one.
        got = static_cast<uint32_t>(value.size());
      }
      Check(vxe::OpenBlob(target_, targetRecord, p.toNumber, 0));
      Check(vxe::PutBlob(target_, targetRecord, p.toNumber, 0, got, value.data()));
      continue;
    }
    if (sourceCodePage_ && p.from.type == 'C' && p.to.type == 'C') {
      // The characters, cut to the target's width and padded with blanks.
      std::string text = vxe::TransliterateText(
          std::string(reinterpret_cast<const char*>(sourceRecord + p.from.offset), p.from.width), sourceCodePage_,
          targetCodePage_);
      // The resize follows the recoding, so the copy writes exactly the target's width: 10 recoded
      // bytes lose 4 in a field of 6 and gain 4 blanks in a field of 14.
      text.resize(p.to.width, ' ');
      std::copy(text.begin(), text.end(), targetRecord + p.to.offset);
      continue;
    }
    if (vxe::ConvertFieldBytes(p.from, sourceRecord + p.from.offset, sourceLevel_, p.to, targetRecord + p.to.offset,
                               targetLevel_) != 0) {
      // One failed value does not stop the record: the remaining pairs are still converted.
      vxe::ClearErrorChain();
      whole = false;
    }
  }
  // Only a set mark is copied, so a buffer reused after a deleted record must be blanked first or
  // the next record is marked too.
  if (sourceRecord[0] == '*') targetRecord[0] = '*';
  return whole;
}

}  // namespace vorn::data
