/*
 * Changes a paragraph's text and its attribute records together, so that each record keeps its
 * place in the text. The first record opens the paragraph and the last closes it at the text's
 * end; edits move or remove those between. Joining therefore takes the last record off, adds the
 * new ones and puts it back at the new length. The paragraph list below owns what DeleteAt and
 * DeleteAll delete, and numbers its paragraphs by place.
 */
#include "html/text/paragraph.h"

#include <algorithm>

namespace vorn {
namespace {

const HtmlTagEntry& NoBlockEntry() {
  static const HtmlTagEntry* entry = FindTagById(kTagIdNoBlock);
  return *entry;
}

}  // namespace

CParagraph::CParagraph() : blockEntry(NoBlockEntry()) {}

// Copies the text from `from` up to `to`, with the first and last records whatever the range. Of
// the others only those inside it come along, moved to the new start: a record at 7 in a copy of 5
// to 10 lands at 2.
CParagraph::CParagraph(const CParagraph& source, uint32_t from, uint32_t to) {
  CopyBlockData(source);
  const CTextAttributeList& from_ = source.records;
  to = std::min(to, source.Length());
  from = std::min(from, to);
  if (from_.Count() > 0) records.Append(new CTextAttribute(*from_.At(0)));
  for (int i = 1; i < from_.Count() - 1; ++i) {
    const CTextAttribute& r = *from_.At(i);
    if (r.position < from || r.position >= to) continue;
    auto* copy = new CTextAttribute(r);
    copy->position -= from;
    records.Append(copy);
  }
  text = source.text.substr(from, to - from);
  if (from_.Count() > 1) {
    auto* last = new CTextAttribute(*from_.At(from_.Count() - 1));
    last->position = Length();
    records.Append(last);
  }
  records.BalanceTags(Length());
}

void CParagraph::CopyBlockData(const CParagraph& source) {
  // The copy is in no list yet, so it has no place.
  index = -1;
  listKind = source.listKind;
  listLevel = source.listLevel;
  itemNumber = source.itemNumber;
  indentStep = source.indentStep;
  alignment = source.alignment;
  blockEntry = source.blockEntry;
}

void CParagraph::InsertText(uint32_t offset, std::u16string_view inserted) {
  if (inserted.empty()) return;
  offset = std::min(offset, Length());
  text.insert(offset, inserted);
  const auto n = static_cast<uint32_t>(inserted.size());
  for (int i = 1; i < records.Count(); ++i) {
    CTextAttribute& r = *records.At(i);
    // At the insertion point itself, end tags and images move behind the new text, while start
    // tags stay in front. Text typed before an end tag at 5 thus stays inside the element, and an
    // image record stays on its placeholder character.
    if (r.position > offset || (r.position == offset && (r.Flags() & (kTagEnd | kTagImage)))) r.position += n;
  }
}

void CParagraph::DeleteText(uint32_t offset, int32_t count) {
  if (count <= 0 || offset >= Length()) return;
  const auto n = std::min<uint32_t>(static_cast<uint32_t>(count), Length() - offset);
  text.erase(offset, n);
  for (int i = 1; i < records.Count();) {
    CTextAttribute& r = *records.At(i);
    // An image goes with its placeholder character. The index stays where it is, as the next
    // record has moved into this place.
    if (r.IsImage() && r.position >= offset && r.position < offset + n && i < records.Count() - 1) {
      records.DeleteAt(i);
      continue;
    }
    // Records inside the deleted part fall back to its start. Deleting 4 characters at 10 moves a
    // record from 12 to 10 and one from 20 to 16.
    if (r.position > offset) r.position -= std::min(n, r.position - offset);
    ++i;
  }
  records.MergeTags();
}

std::unique_ptr<CParagraph> CParagraph::SplitAt(uint32_t offset) {
  offset = std::min(offset, Length());
  // The tail is copied first, while the text and records behind the offset still exist. The caller
  // receives it outside any list.
  auto tail = std::make_unique<CParagraph>(*this, offset, Length());
  // Runs backwards so that a deletion does not shift the records still to be visited. The first
  // and last records stay, as this half needs both.
  for (int i = records.Count() - 2; i >= 1; --i)
    if (records.At(i)->position >= offset) records.DeleteAt(i);
  DeleteText(offset, static_cast<int32_t>(Length() - offset));
  records.BalanceTags(Length());
  return tail;
}

// Leaves the other paragraph as it was, copying only its inner records: with 10 characters here,
// its record at 2 lands at 12.
void CParagraph::AppendParagraph(const CParagraph& other) {
  const uint32_t oldLength = Length();
  CTextAttribute* last = records.DetachAt(records.Count() - 1);
  for (int i = 1; i < other.records.Count() - 1; ++i) {
    auto* copy = new CTextAttribute(*other.records.At(i));
    copy->position += oldLength;
    records.Append(copy);
  }
  text += other.text;
  if (last) {
    last->position = Length();
    records.Append(last);
  }
}

// Moves the inner records out of the other paragraph, which keeps its text and its first and last
// records.
void CParagraph::InsertParagraphAt(uint32_t offset, CParagraph& other) {
  offset = std::min(offset, Length());
  // At the very end the text is added directly. InsertText would push end tags standing there
  // behind it and so draw the new text into their elements.
  if (offset == Length())
    text += other.text;
  else
    InsertText(offset, other.text);
  CTextAttribute* last = records.DetachAt(records.Count() - 1);
  if (last) last->position = Length();
  int at = records.Count();
  // The incoming records go before the first one behind the offset; counting the place up keeps
  // them in their own order.
  for (int i = 1; i < records.Count(); ++i)
    if (records.At(i)->position > offset) {
      at = i;
      break;
    }
  while (other.records.Count() > 2) {
    CTextAttribute* r = other.records.DetachAt(1);
    r->position += offset;
    records.InsertAt(at++, r);
  }
  if (last) records.Append(last);
  records.MergeTags();
}

void CParagraph::SetBlockRecord(CTextAttribute* record, bool atFront) {
  blockEntry = record->entry;
  if (atFront)
    records.InsertAt(0, record);
  else
    records.Append(record);
  alignment = record->alignment;
}

// Turns the paragraph into another kind of block, changing the closing record to the matching end
// tag and resetting the alignment. An unknown id changes nothing.
void CParagraph::SetBlockTag(int32_t tagId) {
  const HtmlTagEntry* entry = FindTagById(tagId);
  if (!entry) return;
  blockEntry = *entry;
  if (CTextAttribute* first = records.At(0)) {
    first->entry = *entry;
    // Makes the next layout read the font metrics anew.
    first->metricsValid = 0;
    first->number = entry->sizeStep;
  }
  if (records.Count() > 1)
    if (const HtmlTagEntry* end = FindTagById(entry->matching)) records.At(records.Count() - 1)->entry = *end;
  SetAlignment(0);
}

// The value is held both here and in the first record, so changes should go through this method to
// keep the two equal.
void CParagraph::SetAlignment(int32_t value) {
  alignment = value;
  if (CTextAttribute* first = records.At(0)) first->alignment = value;
}

// The last record at or before the offset governs, so of several at one position the latest wins.
// With records at 0, 5, 5 and 9, offset 6 gives record 2 and length 3. Records must be in order of
// position.
CParagraph::Run CParagraph::RunAt(uint32_t offset) const {
  Run run;
  const int n = records.Count();
  if (n == 0) return Run{-1, offset < Length() ? Length() - offset : 0};
  run.record = 0;
  for (int i = 0; i < n; ++i) {
    if (records.At(i)->position > offset) break;
    run.record = i;
  }
  uint32_t end = Length();
  for (int i = run.record + 1; i < n; ++i)
    if (records.At(i)->position > offset) {
      end = records.At(i)->position;
      break;
    }
  run.length = end > offset ? end - offset : 0;
  return run;
}

// ---- the list

// The places from `from` on; those before it have not moved.
void CParagraphList::Renumber(int from) {
  for (int i = std::max(from, 0); i < Count(); ++i) paragraphs_[i]->index = i;
}

void CParagraphList::Append(CParagraph* paragraph) {
  paragraphs_.push_back(paragraph);
  Renumber(Count() - 1);
}

void CParagraphList::InsertAt(int index, CParagraph* paragraph) {
  // This step leaves the index fields alone, so the renumbering has to follow.
  InsertOrAppend(index, paragraph);
  Renumber(std::min(index, Count() - 1));
}

void CParagraphList::InsertOrAppend(int index, CParagraph* paragraph) {
  if (index < 0 || index >= Count())
    paragraphs_.push_back(paragraph);
  else
    paragraphs_.insert(paragraphs_.begin() + index, paragraph);
}

void CParagraphList::DeleteAt(int index) {
  const bool valid = index >= 0 && index < Count();
  if (valid) {
    delete paragraphs_[index];
    paragraphs_.erase(paragraphs_.begin() + index);
  }
  // An index out of range deletes nothing but still renumbers the whole list.
  Renumber(valid ? index : 0);
}

// The caller takes over the paragraph, which is marked as having no place.
CParagraph* CParagraphList::DetachAt(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  CParagraph* p = paragraphs_[index];
  paragraphs_.erase(paragraphs_.begin() + index);
  p->index = -1;
  Renumber(index);
  return p;
}

void CParagraphList::DeleteAll() {
  for (CParagraph* p : paragraphs_) delete p;
  paragraphs_.clear();
}

void CParagraphList::RemoveAll() { paragraphs_.clear(); }

// The end of a paragraph is a position of its own: after a paragraph of length 3, offset 3 steps
// on to offset 0 of the next, and back again. At either end of the text the position stays. A
// direction of 0 counts as backwards.
TextOffset CParagraphList::StepOffset(TextOffset position, int direction) const {
  const CParagraph* p = At(position.paragraph);
  if (!p) return position;
  if (direction > 0) {
    if (static_cast<uint32_t>(position.offset) < p->Length()) return TextOffset{position.paragraph, position.offset + 1};
    if (position.paragraph + 1 < Count()) return TextOffset{position.paragraph + 1, 0};
    return position;
  }
  if (position.offset > 0) return TextOffset{position.paragraph, position.offset - 1};
  if (position.paragraph > 0)
    return TextOffset{position.paragraph - 1, static_cast<int32_t>(At(position.paragraph - 1)->Length())};
  return position;
}

const char16_t* CParagraphList::CharAt(TextOffset position) const {
  const CParagraph* p = At(position.paragraph);
  // An offset equal to the length is allowed and gives the terminating zero, so null means only a
  // position outside the text.
  if (!p || position.offset < 0 || static_cast<uint32_t>(position.offset) > p->Length()) return nullptr;
  return p->text.c_str() + position.offset;
}

void CParagraphList::FreeAllLines() {
  for (CParagraph* p : paragraphs_) p->FreeLines();
}

void CParagraphList::MarkAllLinesForRepaint() {
  for (CParagraph* p : paragraphs_) p->lines.MarkForRepaint();
}

}  // namespace vorn
