// Formatting the view's text: character tags applied to the selection or
// held pending for the next typed character, paragraph kinds, lists,
// indentation and alignment, through the formatting commands and their
// states.
#include <algorithm>
#include <string>
#include <vector>

#include "host/framework/command_target.h"
#include "html/text/format_html_view.h"
#include "html/text/tag_table.h"
#include "html/text/text_attribute.h"
#include "html/text/text_readers.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

// The formatting commands: one row a command.
enum FormatCommandKind {
  kCharacterTag, kParagraphKind, kNumberedList, kBulletedList, kOutdent, kIndent, kAlign, kRemoveFormatting,
  kFindNext, kCaretToStart, kCaretToLastLine,
};
struct FormatCommand {
  UINT id;
  FormatCommandKind kind;
  int32_t tag;    // the character tag or paragraph kind
  int32_t value;  // the level, or the alignment
};
constexpr FormatCommand kFormatCommands[] = {
    {2711, kParagraphKind, kTagIdP, 0},    {2712, kParagraphKind, 34, 0},       {2713, kParagraphKind, 1, 0},
    {2714, kParagraphKind, kTagIdLi, 1},   {2715, kParagraphKind, kTagIdP, 1},  {2720, kNumberedList, kTagIdLi, 1},
    {2721, kBulletedList, kTagIdLi, 1},    {2730, kParagraphKind, 11, 0},       {2731, kParagraphKind, 12, 0},
    {2732, kParagraphKind, 13, 0},         {2733, kParagraphKind, 14, 0},       {2734, kParagraphKind, 15, 0},
    {2735, kParagraphKind, 16, 0},         {2745, kOutdent, 0, -1},             {2746, kIndent, 0, 1},
    {2750, kCharacterTag, kTagIdB, 0},     {2751, kCharacterTag, kTagIdI, 0},   {2752, kCharacterTag, kTagIdU, 0},
    {2753, kCharacterTag, kTagIdSup, 0},   {2754, kCharacterTag, kTagIdSub, 0}, {2755, kCharacterTag, kTagIdStrike, 0},
    {2756, kCharacterTag, kTagIdSmall, 0}, {2780, kAlign, 0, 0},                {2781, kAlign, 0, 1},
    {2782, kAlign, 0, 2},                  {2795, kRemoveFormatting, 0, 0},     {2062, kFindNext, 0, 0},
    {2066, kCaretToStart, 0, 0},           {2067, kCaretToLastLine, 0, 0},
};
// The highest tag id of the tables.
constexpr int32_t kLastTagId = 128;
constexpr int32_t kNumberedKind = 4;

const FormatCommand* FormatCommandOf(UINT id) {
  for (const FormatCommand& c : kFormatCommands)
    if (c.id == id) return &c;
  return nullptr;
}

std::u16string TagName(int32_t tagId) {
  const HtmlTagEntry* entry = FindTagById(tagId);
  return entry ? std::u16string(entry->name) : std::u16string();
}

}  // namespace

namespace {
// Before the first record (from the second on) at or after the offset
// (`after`: past those standing at it), at the latest before the closing one.
void InsertRecordAt(CTextAttributeList& list, uint32_t offset, CTextAttribute* record, bool after) {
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
}  // namespace

void InsertRecordBefore(CTextAttributeList& list, uint32_t offset, CTextAttribute* record) {
  InsertRecordAt(list, offset, record, false);
}
void InsertRecordAfter(CTextAttributeList& list, uint32_t offset, CTextAttribute* record) {
  InsertRecordAt(list, offset, record, true);
}

CFormatHtml::ParagraphRange CFormatHtml::SelectedParagraphs() const {
  const bool selecting = (flags_ & kSelection) != 0;
  return ParagraphRange{selecting ? SelectionStart().paragraph : caret_.paragraph,
                        selecting ? SelectionEnd().paragraph : caret_.paragraph, selecting, ToTextOffset(caret_)};
}

void CFormatHtml::FinishParagraphChange(const ParagraphRange& range) {
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  MarkModified();
  // Without a selection the caret keeps its place in the text.
  if (!range.selecting) caret_ = ClampCaretPos(ToCaretPos(range.kept));
  Refresh();
}

bool CFormatHtml::FormattingEnabled() const {
  return ReaderTagMode(*settings_) == 1 && !settings_->Get(S::kReadOnly);
}

void CFormatHtml::SetPendingTags(std::u16string_view start, std::u16string_view end) {
  pendingStart_ = ParseHtmlTag(0, start);
  pendingEnd_ = ParseHtmlTag(0, end);
  if (!pendingStart_ || !pendingEnd_) {
    pendingStart_.reset();
    pendingEnd_.reset();
    flags_ &= static_cast<uint8_t>(~kPendingPair);
    return;
  }
  pendingPos_ = caret_;
  flags_ |= kPendingPair;
}

bool CFormatHtml::HasTag(int32_t tagId) {
  if (flags_ & kSelection) {
    const TextOffset a = SelectionStart(), b = SelectionEnd();
    for (int p = a.paragraph; p <= b.paragraph && p < paragraphs_.Count(); ++p) {
      const CParagraph& paragraph = *paragraphs_.At(p);
      const uint32_t from = p == a.paragraph ? static_cast<uint32_t>(a.offset) : 0;
      const uint32_t to = p == b.paragraph ? static_cast<uint32_t>(b.offset) : paragraph.Length();
      if (to > from && !paragraph.records.StyleInRange(from, to, tagId)) return false;
    }
    return true;
  }
  if ((flags_ & kPendingPair) && pendingStart_ && pendingStart_->Id() == tagId) return true;
  const TextOffset at = ToTextOffset(caret_);
  const CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph || paragraph->Length() == 0) return false;
  const uint32_t from = static_cast<uint32_t>(std::min<int32_t>(at.offset, static_cast<int32_t>(paragraph->Length()) - 1));
  return paragraph->records.StyleInRange(from, from + 1, tagId);
}

void CFormatHtml::ToggleTag(int32_t tagId) {
  if (!CanEdit()) return;
  const std::u16string name = TagName(tagId);
  if (name.empty()) return;
  if (!(flags_ & kSelection)) {
    SetPendingTags(name, u"/" + name);
    return;
  }
  // Over a selection that has it everywhere the tag comes off.
  ApplyCharacterTag(tagId, !HasTag(tagId));
  Refresh();
}

void CFormatHtml::ApplyCharacterTag(int32_t tagId, bool apply) {
  ChangeCharacterTag(tagId, apply);
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  MarkModified();
}

void CFormatHtml::RemoveFormatting() {
  if (!(flags_ & kSelection) || !CanEdit()) return;
  // Every character format and every font tag goes; links, cite, address
  // and images stay.
  for (int32_t id = 1; id <= kLastTagId; ++id) {
    const HtmlTagEntry* entry = FindTagById(id);
    if (entry && !(entry->flags & kTagEnd) && ((entry->flags & kTagCharFormat) || id == kTagIdFont))
      ChangeCharacterTag(id, false);
  }
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  MarkModified();
  Refresh();
}

void CFormatHtml::ChangeCharacterTag(int32_t tagId, bool apply) {
  const std::u16string name = TagName(tagId);
  flags_ &= static_cast<uint8_t>(~kPendingPair);
  pendingStart_.reset();
  pendingEnd_.reset();
  const TextOffset a = SelectionStart(), b = SelectionEnd();
  DropLineList();
  for (int p = a.paragraph; p <= b.paragraph && p < paragraphs_.Count(); ++p) {
    CParagraph& paragraph = *paragraphs_.At(p);
    const uint32_t from = p == a.paragraph ? static_cast<uint32_t>(a.offset) : 0;
    const uint32_t to = p == b.paragraph ? static_cast<uint32_t>(b.offset) : paragraph.Length();
    if (to <= from) continue;
    CTextAttributeList& list = paragraph.records;
    // The runs of the tag meeting the range end at its start or begin
    // again at its end; those inside it go.
    list.PairTags();
    struct Run {
      CTextAttribute* start;
      CTextAttribute* end;
    };
    std::vector<Run> runs;
    for (int k = 1; k < list.Count() - 1; ++k) {
      CTextAttribute* start = list.At(k);
      if (start->IsEnd() || start->Id() != tagId) continue;
      runs.push_back(Run{start, list.At(start->partner)});
    }
    std::vector<CTextAttribute*> drop;
    for (const Run& run : runs) {
      const uint32_t endsAt = run.end ? run.end->position : paragraph.Length();
      if (endsAt <= from || run.start->position >= to) continue;
      if (run.start->position < from) {
        // Closed at the range's start; a run ending inside loses that end.
        if (run.end) InsertRecordAt(list, from, new CTextAttribute(*run.end), true);
        if (run.end && endsAt <= to) drop.push_back(run.end);
      } else {
        drop.push_back(run.start);
        if (run.end && endsAt <= to) drop.push_back(run.end);
      }
      // Begun again at the range's end when it went on past it.
      if (endsAt > to) InsertRecordAt(list, to, new CTextAttribute(*run.start), false);
    }
    for (CTextAttribute* record : drop) {
      for (int k = 0; k < list.Count(); ++k)
        if (list.At(k) == record) {
          list.DeleteAt(k);
          break;
        }
    }
    if (apply) {
      std::unique_ptr<CTextAttribute> start = ParseHtmlTag(from, name), end = ParseHtmlTag(to, u"/" + name);
      if (start && end) {
        InsertRecordAt(list, from, start.release(), false);
        InsertRecordAt(list, to, end.release(), true);
      }
    }
    list.BalanceTags(paragraph.Length());
    list.MergeTags();
    paragraph.FreeLines();
  }
}

void CFormatHtml::SetParagraphFormat(int32_t kind, int32_t level, int32_t listKind) {
  const ParagraphRange range = SelectedParagraphs();
  DropLineList();
  for (int p = range.first; p <= range.last && p < paragraphs_.Count(); ++p) {
    CParagraph& paragraph = *paragraphs_.At(p);
    const bool sameKind = paragraph.blockEntry.id == kind;
    paragraph.SetBlockTag(kind);
    if (!(sameKind && paragraph.listLevel > 0 && level > 0)) paragraph.listLevel = level;
    paragraph.listKind = listKind;
    paragraph.FreeLines();
  }
  FinishParagraphChange(range);
}

bool CFormatHtml::HasParagraphKind(int32_t kind, int32_t level, int32_t listKind) const {
  const ParagraphRange range = SelectedParagraphs();
  if (paragraphs_.Count() == 0) return false;
  for (int p = range.first; p <= range.last && p < paragraphs_.Count(); ++p) {
    const CParagraph& paragraph = *paragraphs_.At(p);
    if (paragraph.blockEntry.id != kind) return false;
    if (kind == kTagIdP && (level > 0) != (paragraph.listLevel > 0)) return false;
    if (kind == kTagIdLi && listKind >= 0 && ((paragraph.listKind == kNumberedKind) != (listKind == kNumberedKind)))
      return false;
  }
  return true;
}

void CFormatHtml::ChangeListLevel(int32_t delta) {
  const ParagraphRange range = SelectedParagraphs();
  DropLineList();
  for (int p = range.first; p <= range.last && p < paragraphs_.Count(); ++p) {
    CParagraph& paragraph = *paragraphs_.At(p);
    paragraph.listLevel = std::max(paragraph.listLevel + delta, 0);
    if (paragraph.listLevel == 0) {
      // Out of every list: a plain paragraph.
      paragraph.SetBlockTag(kTagIdP);
      paragraph.listKind = 0;
    }
    paragraph.FreeLines();
  }
  FinishParagraphChange(range);
}

void CFormatHtml::SetAlignment(int32_t alignment) {
  const ParagraphRange range = SelectedParagraphs();
  DropLineList();
  for (int p = range.first; p <= range.last && p < paragraphs_.Count(); ++p) {
    paragraphs_.At(p)->SetAlignment(alignment);
    paragraphs_.At(p)->FreeLines();
  }
  FinishParagraphChange(range);
}

bool CFormatHtml::HasAlignment(int32_t alignment) const {
  const ParagraphRange range = SelectedParagraphs();
  if (paragraphs_.Count() == 0) return false;
  for (int p = range.first; p <= range.last && p < paragraphs_.Count(); ++p)
    if (paragraphs_.At(p)->alignment != alignment) return false;
  return true;
}

bool CFormatHtml::RunFormatCommand(UINT id) {
  const FormatCommand* command = FormatCommandOf(id);
  if (!command) return false;
  const bool changesText = command->kind != kCharacterTag && command->kind != kRemoveFormatting &&
                          command->kind != kFindNext && command->kind != kCaretToStart &&
                          command->kind != kCaretToLastLine;
  if (changesText && !CanEdit()) return true;
  switch (command->kind) {
    case kCharacterTag: ToggleTag(command->tag); break;
    case kParagraphKind:
      SetParagraphFormat(command->tag, command->value, command->tag == kTagIdLi ? 1 : 0);
      break;
    case kNumberedList:
    case kBulletedList: {
      const int32_t listKind = command->kind == kNumberedList ? kNumberedKind : 0;
      if (HasParagraphKind(kTagIdLi, 1, listKind))
        SetParagraphFormat(kTagIdP, 0, 0);  // a list again: plain paragraphs
      else
        SetParagraphFormat(kTagIdLi, 1, listKind);
      break;
    }
    case kOutdent:
    case kIndent: ChangeListLevel(command->value); break;
    case kAlign: SetAlignment(command->value); break;
    case kRemoveFormatting: RemoveFormatting(); break;
    case kFindNext: FindNext(); break;
    case kCaretToStart: PlaceCaret(CaretPos{}, false); break;
    case kCaretToLastLine: PlaceCaret(CaretPosOfLine(TotalLineCount() - 1), false); break;
  }
  return true;
}

bool CFormatHtml::UpdateFormatCommand(UINT id, CommandUpdate& update) {
  const FormatCommand* command = FormatCommandOf(id);
  if (!command) return false;
  bool enabled = FormattingEnabled();
  if (command->kind == kRemoveFormatting) enabled = enabled && (flags_ & kSelection);
  if (command->kind == kFindNext) enabled = search_.findText[0] != 0;
  if (command->kind == kCaretToStart || command->kind == kCaretToLastLine) enabled = ReaderTagMode(*settings_) == 1;
  update.Enable(enabled);
  switch (command->kind) {
    case kCharacterTag: update.SetCheck(HasTag(command->tag) ? 1 : 0); break;
    case kParagraphKind:
      update.SetCheck(HasParagraphKind(command->tag, command->value, command->tag == kTagIdLi ? 0 : -1) ? 1 : 0);
      break;
    case kNumberedList: update.SetCheck(HasParagraphKind(kTagIdLi, 1, kNumberedKind) ? 1 : 0); break;
    case kBulletedList: update.SetCheck(HasParagraphKind(kTagIdLi, 1, 0) ? 1 : 0); break;
    case kAlign: update.SetCheck(HasAlignment(command->value) ? 1 : 0); break;
    default: break;
  }
  return true;
}

}  // namespace vorn
