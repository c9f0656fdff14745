// Formatting the view's text: character tags applied to the selection or
// held pending for the next typed character, paragraph kinds, lists,
// indentation and alignment, through the formatting commands and their
// states.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/app.h"
#include "host/framework/command_target.h"
#include "host/os/controls.h"
#include "host/os/drag_drop.h"
#include "host/os/menus.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "resources/strings.h"
#include "html/text/format_html_view.h"
#include "html/text/format_runs.h"
#include "html/text/tag_table.h"
#include "html/text/text_attribute.h"
#include "html/text/text_readers.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

// The formatting commands: one row a command.
enum FormatCommandKind {
  kCharacterTag, kParagraphKind, kNumberedList, kBulletedList, kOutdent, kIndent, kAlign, kRemoveFormatting,
  kFindNext, kCaretToStart, kCaretToLastLine, kFontFace, kFontColour, kFontSize, kFontDialog,
  kFind, kReplace, kGoToLine, kImageDialog, kWrapToggle, kTagsToggle, kFormatBar, kDropChoice, kStyleList,
  kNothing, kNothingDisabled, kNothingEnabled,
};
// In the size rows value is the step from 1 to 7, with -1 for the format bar's own list, and in
// the outdent and indent rows it is the change of level.
struct FormatCommand {
  UINT id;
  FormatCommandKind kind;
  int32_t tag;    // the character tag or paragraph kind
  int32_t value;  // the level, or the alignment
};
// A command's id must stand here to be known at all: RunFormatCommand and UpdateFormatCommand
// answer false for others. FormatCommandOf takes the first row with the id, so a second row with
// it would have no effect.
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
    {2066, kCaretToStart, 0, 0},           {2067, kCaretToLastLine, 0, 0},      {2701, kFontFace, 0, 0},
    {2702, kFontSize, 0, -1},              {2703, kFontColour, 0, 0},           {2748, kFontDialog, 0, 0},
    {2760, kFontSize, 0, 1},               {2761, kFontSize, 0, 2},             {2762, kFontSize, 0, 3},
    {2763, kFontSize, 0, 4},               {2764, kFontSize, 0, 5},             {2765, kFontSize, 0, 6},
    {2766, kFontSize, 0, 7},               {2061, kFind, 0, 0},                 {2063, kReplace, 0, 0},
    {2065, kGoToLine, 0, 0},               {2739, kImageDialog, 0, 0},          {4564, kWrapToggle, 0, 0},
    {4565, kTagsToggle, 0, 0},             {4566, kFormatBar, 0, 0},            {4561, kDropChoice, 0, 0},
    {4562, kDropChoice, 0, 0},             {4563, kDropChoice, 0, 0},           {2700, kStyleList, 0, 0},
    {2704, kNothing, 0, 0},                {2710, kNothingDisabled, 0, 0},      {2740, kNothingDisabled, 0, 0},
    {2770, kNothingEnabled, 0, 0},         {2790, kNothingDisabled, 0, 0},      {2076, kNothingDisabled, 0, 0},
    {2077, kNothingDisabled, 0, 0},        {2078, kNothingDisabled, 0, 0},      {2079, kNothingDisabled, 0, 0},
    {2080, kNothingDisabled, 0, 0},
};
// The paragraph commands whose state the format bar's style list shows.
constexpr UINT kStyleListCommands[] = {2711, 2712, 2713, 2714, 2715, 2730, 2731, 2732, 2733, 2734, 2735};
// Commands that do not change the text themselves (they ask, where they
// do, on their own).
bool AsksOnItsOwn(FormatCommandKind kind) {
  // For the kinds listed, RunFormatCommand leaves out its own CanEdit call, and those that change
  // the text, such as ToggleTag or ApplyFontAttribute, make the call themselves. A new kind that
  // edits and is not listed gets asked centrally; one that is listed must ask for itself.
  switch (kind) {
    case kCharacterTag: case kRemoveFormatting: case kFindNext: case kCaretToStart: case kCaretToLastLine:
    case kFontDialog: case kFontFace: case kFontColour: case kFontSize: case kFind: case kReplace:
    case kGoToLine: case kImageDialog: case kWrapToggle: case kTagsToggle: case kFormatBar: case kDropChoice:
    case kStyleList: case kNothing: case kNothingDisabled: case kNothingEnabled:
      return true;
    default:
      return false;
  }
}
// The highest tag id of the tables.
constexpr int32_t kLastTagId = 128;
// HasParagraphKind tells numbered lists by this value alone and takes any other kind as bulleted,
// so the 1 and the 0 set by the commands count as the same.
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

// The records (each once) out of the list.
void DeleteRecords(CTextAttributeList& list, const std::vector<CTextAttribute*>& records) {
  for (CTextAttribute* record : records)
    for (int k = 0; k < list.Count(); ++k)
      if (list.At(k) == record) {
        list.DeleteAt(k);
        break;
      }
}

}  // namespace

// Without a selection the range is the caret's paragraph alone. The caret is kept as a text
// offset, not as line and column, because the callers free the lines and those numbers would no
// longer fit. A selection that ends at offset 0 of a paragraph still takes that paragraph in.
CFormatHtml::ParagraphRange CFormatHtml::SelectedParagraphs() const {
  const bool selecting = (flags_ & kSelection) != 0;
  return ParagraphRange{selecting ? SelectionStart().paragraph : caret_.paragraph,
                        selecting ? SelectionEnd().paragraph : caret_.paragraph, selecting, ToTextOffset(caret_)};
}

// The common last step of the paragraph changes. The layout runs before the kept offset is turned
// back into a caret position, since the callers have freed the lines it depends on. With a
// selection the caret is not touched.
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

// Start and end are held as a pair or not at all: if either text does not parse, both go along
// with the flag. pendingPos_ remembers where the caret stood, as the pair belongs to that place.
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

// Over a selection the tag counts only if the selected part of each paragraph carries it
// throughout; empty parts are passed over. From offset 5 of one paragraph to offset 3 of the next,
// the parts are 5 to the end and 0 to 3.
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
  // At the end of a paragraph no character follows the caret, so the last one answers. With five
  // characters and the caret at 5, the range asked is 4 to 5.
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
  // ChangeCharacterTag does no layout itself, so the whole loop costs one layout here.
  // ApplyCharacterTag in its place would lay the text out for each tag.
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  MarkModified();
  Refresh();
}

// Runs edit once for each paragraph of the selection that has a non-empty part in it. The callback
// may leave tags open or equal runs side by side, as the records are put in order after it; layout
// and marking as modified are left to the caller.
void CFormatHtml::EditSelectedRanges(const std::function<void(CParagraph&, uint32_t, uint32_t)>& edit) {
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
    edit(paragraph, from, to);
    // Tags left open are closed at the paragraph's end, equal runs side by
    // side become one.
    paragraph.records.BalanceTags(paragraph.Length());
    paragraph.records.MergeTags();
    paragraph.FreeLines();
  }
}

// Taking the tag off the range always comes first, and applying then adds one new pair. With bold
// on 0 to 10, removal over 3 to 6 leaves 0 to 3 and 6 to 10.
void CFormatHtml::ChangeCharacterTag(int32_t tagId, bool apply) {
  const std::u16string name = TagName(tagId);
  EditSelectedRanges([&](CParagraph& paragraph, uint32_t from, uint32_t to) {
    CTextAttributeList& list = paragraph.records;
    // The runs of the tag meeting the range end at its start or begin
    // again at its end; those inside it go.
    list.PairTags();
    struct Run {
      CTextAttribute* start;
      CTextAttribute* end;
    };
    std::vector<Run> runs;
    // The partner indexes hold only until the first insert, so the runs are gathered as pointers
    // before anything changes. The first and the last record of the list are left out.
    for (int k = 1; k < list.Count() - 1; ++k) {
      CTextAttribute* start = list.At(k);
      if (start->IsEnd() || start->Id() != tagId) continue;
      runs.push_back(Run{start, list.At(start->partner)});
    }
    std::vector<CTextAttribute*> drop;
    for (const Run& run : runs) {
      const uint32_t endsAt = run.end ? run.end->position : paragraph.Length();
      // A run that merely touches the range, ending at its start or beginning at its end, is not
      // changed. A run without an end record counts as reaching the end of the paragraph.
      if (endsAt <= from || run.start->position >= to) continue;
      if (run.start->position < from) {
        // Closed at the range's start; a run ending inside loses that end.
        if (run.end) InsertRecordAfter(list, from, new CTextAttribute(*run.end));
        // Bold on 0 to 5 with a range of 3 to 8 gets a new end at 3, so the one at 5 is surplus.
        // An end beyond the range stays, as it closes the run begun again at the range's end.
        if (run.end && endsAt <= to) drop.push_back(run.end);
      } else {
        drop.push_back(run.start);
        // A run on 4 to 10 with a range of 3 to 6 loses its start but keeps its end, and the start
        // copied to 6 below makes it 6 to 10.
        if (run.end && endsAt <= to) drop.push_back(run.end);
      }
      // Begun again at the range's end when it went on past it.
      if (endsAt > to) InsertRecordBefore(list, to, new CTextAttribute(*run.start));
    }
    // The deletion waits until here because the copies above are made from records that may be on
    // the list to drop.
    DeleteRecords(list, drop);
    if (apply) {
      std::unique_ptr<CTextAttribute> start = ParseHtmlTag(from, name), end = ParseHtmlTag(to, u"/" + name);
      if (start && end) {
        // The new start goes ahead of an end set at the range's start. With bold on 0 to 5 and
        // applied to 3 to 8, the records are start 0, start 3, end 3 and end 8, and by nesting the
        // first start pairs with the last end: bold runs from 0 to 8. The list takes over both
        // records.
        InsertRecordBefore(list, from, start.release());
        InsertRecordAfter(list, to, end.release());
      }
    }
  });
}

void CFormatHtml::SetParagraphFormat(int32_t kind, int32_t level, int32_t listKind) {
  const ParagraphRange range = SelectedParagraphs();
  DropLineList();
  for (int p = range.first; p <= range.last && p < paragraphs_.Count(); ++p) {
    CParagraph& paragraph = *paragraphs_.At(p);
    // Read before SetBlockTag overwrites it. A list item at level 3 that is made a list item again
    // stays at 3, while a plain paragraph at level 0 becomes level 1, and a level of 0 is set in
    // any case.
    const bool sameKind = paragraph.blockEntry.id == kind;
    paragraph.SetBlockTag(kind);
    if (!(sameKind && paragraph.listLevel > 0 && level > 0)) paragraph.listLevel = level;
    paragraph.listKind = listKind;
    paragraph.FreeLines();
  }
  FinishParagraphChange(range);
}

// For a plain paragraph level only tells whether it stands indented or not; for a list item a
// negative listKind accepts lists of any kind. Each paragraph of the selection must agree, and a
// view without paragraphs gives false.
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
    // Indenting a paragraph from level 0 gives level 1 and leaves its tag alone; outdenting stops
    // at 0, so no negative level is stored.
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

namespace {

// Whether a start record of the pattern's tag carries one of its attributes.
bool SharesAttribute(const CTextAttribute& record, const CTextAttribute& pattern) {
  if (record.IsEnd() || record.Id() != pattern.Id()) return false;
  for (int k = 0; k < pattern.attributes.Count(); ++k)
    if (FindSubRecord(record, pattern.attributes.At(k)->Id())) return true;
  return false;
}

// Runs of the pattern's tag sharing an attribute with it that go on across
// `at` end there and begin again (a copy of their start).
void SplitRunsAt(CTextAttributeList& list, uint32_t at, const CTextAttribute& pattern) {
  // A font run on 0 to 10 cut at 4 becomes 0 to 4 and 4 to 10. A run that begins or ends exactly
  // at the place is left whole, and the runs are gathered before the inserts make the partner
  // indexes stale.
  list.PairTags();
  std::vector<std::pair<CTextAttribute*, CTextAttribute*>> across;
  for (int k = 1; k < list.Count() - 1; ++k) {
    CTextAttribute* start = list.At(k);
    if (!SharesAttribute(*start, pattern) || start->position >= at) continue;
    CTextAttribute* end = list.At(start->partner);
    if (end && end->position > at) across.emplace_back(start, end);
  }
  for (auto& [start, end] : across) {
    InsertRecordAfter(list, at, new CTextAttribute(*end));
    InsertRecordAfter(list, at, new CTextAttribute(*start));
  }
}

// The value of an attribute as a pending or in-effect text shows it.
std::u16string AttributeValueText(const CTextAttribute& sub) {
  if (sub.Id() == kTagIdFontSize) return RelativeSizeText(sub.number);
  return UnquoteValue(sub.valueText);
}

// A value put between double quotes in a tag text: its own quotes go, so
// that it cannot end the value and add attributes.
std::u16string QuotedTagValue(std::u16string_view value) {
  std::u16string text = u"\"";
  for (char16_t c : value)
    if (c != u'"') text += c;
  return text + u"\"";
}

constexpr int32_t kAttributeSize = kTagIdFontSize, kAttributeColour = kTagIdFontColor,
                  kAttributeFace = kTagIdFontFace;

}  // namespace

// False means that the text was not changed: the pair was made pending for want of a selection, or
// a tag text did not parse. True follows a change over the selection.
bool CFormatHtml::ApplyTags(std::u16string_view startText, std::u16string_view endText, bool apply) {
  if (!(flags_ & kSelection)) {
    SetPendingTags(startText, endText);
    return false;
  }
  std::unique_ptr<CTextAttribute> pattern = ParseHtmlTag(0, startText), endPattern = ParseHtmlTag(0, endText);
  if (!pattern || !endPattern) return false;
  if (pattern->attributes.Count() == 0) {
    // A tag without attributes is an ordinary character tag. If the start text is itself an end
    // tag, its matching tag is taken off, whatever apply says.
    ApplyCharacterTag(pattern->IsEnd() ? pattern->entry.matching : pattern->Id(), apply && !pattern->IsEnd());
    return true;
  }
  EditSelectedRanges([&](CParagraph& paragraph, uint32_t from, uint32_t to) {
    CTextAttributeList& list = paragraph.records;
    // The attributes being applied come off the range: runs across its
    // ends are cut there, and a tag left without attributes goes with its
    // end.
    SplitRunsAt(list, from, *pattern);
    SplitRunsAt(list, to, *pattern);
    // After the cuts a run that shares an attribute lies wholly inside the range or wholly outside
    // it, so the position of its start is enough below. The inserts have shifted the records, so
    // they must be paired again.
    list.PairTags();
    std::vector<CTextAttribute*> drop;
    for (int k = 1; k < list.Count() - 1; ++k) {
      CTextAttribute* record = list.At(k);
      if (record->position < from || record->position >= to || !SharesAttribute(*record, *pattern)) continue;
      // Only the attributes in the pattern go. A font tag with face and colour keeps its face when
      // a colour is applied; one with colour alone is left empty and is dropped with its end.
      RemoveSubRecords(*record, *pattern);
      if (record->attributes.Count() == 0) {
        drop.push_back(record);
        if (CTextAttribute* end = list.At(record->partner)) drop.push_back(end);
      }
    }
    DeleteRecords(list, drop);
    if (apply) {
      CutFormatRun(list, from, *pattern, to, *endPattern);
      // End tags of a kind pair by nesting: the new start goes behind the
      // runs closed at the range's start, its end before those opened
      // again at the range's end.
      InsertRecordAfter(list, from, new CTextAttribute(*pattern));
      InsertRecordBefore(list, to, new CTextAttribute(*endPattern));
    }
  });
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  MarkModified();
  Refresh();
  return true;
}

void CFormatHtml::ApplyFontAttribute(int32_t attributeId, std::u16string_view value) {
  if (!CanEdit()) return;
  std::u16string start;
  switch (attributeId) {
    case kAttributeFace: start = u"font face=" + QuotedTagValue(value); break;
    case kAttributeColour: start = u"font color=" + QuotedTagValue(value); break;
    case kAttributeSize: {
      // Only the relative steps of the size list.
      const int32_t index = SizeIndexFromText(value);
      start = u"font size=" + RelativeSizeText(value.empty() ? 3 : index);
      break;
    }
    default: return;
  }
  ApplyTags(start, u"/font", true);
}

std::u16string CFormatHtml::DefaultAttributeText(int32_t attributeId) const {
  switch (attributeId) {
    case kAttributeSize: return u"+0";
    case kAttributeColour: {
      std::u16string colours = settings_->ColourText();
      if (colours.empty()) return LookupColorName(static_cast<uint32_t>(settings_->Get(S::kTextColour)), false);
      // The setting may hold more than one part with a slash between them, of which the first
      // counts: "red/white" gives "red", and a text without a slash is taken whole.
      return colours.substr(0, colours.find(u'/'));
    }
    case kAttributeFace: {
      const LOGFONTW font = settings_->Font();
      return std::u16string(reinterpret_cast<const char16_t*>(font.lfFaceName));
    }
    default: return {};
  }
}

// Over a selection the value counts only if all its paragraphs give the same text; at the first
// difference varies is set and the answer is empty. A paragraph without the tag is compared by the
// default, so a red one followed by one in a black default varies.
std::u16string CFormatHtml::GetAttributeText(int32_t attributeId, bool* varies) {
  if (varies) *varies = false;
  const auto valueOver = [&](int p, uint32_t from, uint32_t to, std::u16string& text) {
    text.clear();
    // A result of 0 means that no tag sets the attribute, and 1 is taken below as a value that
    // varies within the stretch.
    const int result = GetFormatValue(*paragraphs_.At(p), from, to, attributeId, text);
    if (result == 0) text = DefaultAttributeText(attributeId);
    return result;
  };
  std::u16string text;
  if (!(flags_ & kSelection)) {
    const TextOffset at = ToTextOffset(caret_);
    if (!paragraphs_.At(at.paragraph)) return DefaultAttributeText(attributeId);
    valueOver(at.paragraph, static_cast<uint32_t>(at.offset), static_cast<uint32_t>(at.offset), text);
    return text;
  }
  const TextOffset a = SelectionStart(), b = SelectionEnd();
  bool first = true;
  std::u16string previous;
  for (int p = a.paragraph; p <= b.paragraph && p < paragraphs_.Count(); ++p) {
    const uint32_t from = p == a.paragraph ? static_cast<uint32_t>(a.offset) : 0;
    const uint32_t to = p == b.paragraph ? static_cast<uint32_t>(b.offset) : paragraphs_.At(p)->Length();
    if (valueOver(p, from, to, text) == 1 || (!first && text != previous)) {
      if (varies) *varies = true;
      return {};
    }
    previous = text;
    first = false;
  }
  return first ? DefaultAttributeText(attributeId) : previous;
}

void CFormatHtml::SelectFormatBarItem(HWND list, int32_t attributeId) {
  if (!list) return;
  std::u16string text;
  // A pending pair comes first, because the bar should show what the next typed character will
  // get.
  if ((flags_ & kPendingPair) && pendingStart_) {
    if (const CTextAttribute* sub = FindSubRecord(*pendingStart_, attributeId)) text = AttributeValueText(*sub);
  }
  if (text.empty()) text = GetAttributeText(attributeId);
  // The list finds its entry without regard to case.
  LRESULT index = -1;
  if (!text.empty())
    index = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (index < 0) index = -1;
  // The list is set only when its entry differs, since this runs at each update of the command's
  // state. An index of -1 clears the entry.
  if (SendMessageW(list, CB_GETCURSEL, 0, 0) != index) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CFormatHtml::SelectStyleListEntry(HWND list) {
  if (!list) return;
  // The first paragraph command whose tick holds; none: no entry.
  UINT ticked = 0;
  for (UINT id : kStyleListCommands) {
    const FormatCommand* command = FormatCommandOf(id);
    // The 0 asks for a list that is not numbered, so numbered items show no entry here, whereas
    // the command's own tick passes -1 and accepts both.
    if (command && HasParagraphKind(command->tag, command->value, command->tag == kTagIdLi ? 0 : -1)) {
      ticked = id;
      break;
    }
  }
  LRESULT index = -1;
  const LRESULT count = ticked ? SendMessageW(list, CB_GETCOUNT, 0, 0) : 0;
  for (LRESULT k = 0; k < count; ++k)
    if (static_cast<UINT>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(k), 0)) == ticked) {
      index = k;
      break;
    }
  if (SendMessageW(list, CB_GETCURSEL, 0, 0) != index) SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void CFormatHtml::ShowFontDialog() {
  if (!CanEdit()) return;
  const LOGFONTW font = settings_->Font();
  FontChoice choice;
  choice.face = reinterpret_cast<const char16_t*>(font.lfFaceName);
  int32_t basePoints = settings_->Get(S::kFontSize);
  // Without a size setting the points come from the font's height in pixels at 96 to the inch,
  // with 48 added to round. A height of -13 gives 984 / 96, which is 10; a height that is not
  // negative falls back to 10.
  if (basePoints <= 0) basePoints = font.lfHeight < 0 ? (-font.lfHeight * 72 + 48) / 96 : 10;
  choice.pointSize = basePoints;
  choice.weight = font.lfWeight;
  choice.italic = font.lfItalic != 0;
  choice.underline = font.lfUnderline != 0;
  choice.strikeOut = font.lfStrikeOut != 0;
  // The dialog starts from the colour in effect (the text's own where it
  // varies or no tag sets one) and answers the one chosen.
  bool varies = false;
  const std::u16string inEffect = GetAttributeText(kAttributeColour, &varies);
  uint32_t colourValue = static_cast<uint32_t>(settings_->Get(S::kTextColour));
  if (!varies && !inEffect.empty()) {
    if (const std::optional<uint32_t> parsed = ParseColorName(inEffect, false)) colourValue = *parsed;
  }
  choice.withColor = true;
  choice.color = colourValue;
  const std::u16string caption(ResourceString(30061));
  if (!App().ChooseFontDialog(&caption, choice)) return;
  const std::u16string colour = LookupColorName(choice.color, false);
  const int32_t sizeNumber = SizeIndexForPoints(choice.pointSize, basePoints);
  std::u16string start = u"font face=" + QuotedTagValue(choice.face) + u" size=" +
                         std::u16string(1, static_cast<char16_t>(u'0' + sizeNumber)) + u" color=" +
                         QuotedTagValue(colour);
  ApplyTags(start, u"/font", true);
}

// True says that the id belongs to the table, even where CanEdit refused or there was nothing to
// do; false is for unknown ids alone.
bool CFormatHtml::RunFormatCommand(UINT id, HWND source) {
  const FormatCommand* command = FormatCommandOf(id);
  if (!command) return false;
  if (!AsksOnItsOwn(command->kind) && !CanEdit()) return true;
  switch (command->kind) {
    case kCharacterTag: ToggleTag(command->tag); break;
    case kParagraphKind:
      SetParagraphFormat(command->tag, command->value, command->tag == kTagIdLi ? 1 : 0);
      break;
    case kNumberedList:
    case kBulletedList: {
      const int32_t listKind = command->kind == kNumberedList ? kNumberedKind : 0;
      // The list commands switch: if all selected paragraphs are already items of this kind they
      // become plain paragraphs, and a mixed selection becomes a list throughout.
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
    case kFontFace:
    case kFontColour:
    case kFontSize: {
      // The format bar's lists carry their text; the size steps are the
      // command's own.
      std::u16string text;
      if (command->value > 0) {
        text = RelativeSizeText(command->value);
      } else if (source) {
        // The text is cut at 127 characters and the closing zero. A command with neither a step
        // nor a source window leaves it empty, and nothing is applied.
        char16_t buffer[128] = {};
        GetWindowTextW(source, reinterpret_cast<LPWSTR>(buffer), 128);
        text = buffer;
      }
      if (text.empty()) break;
      ApplyFontAttribute(command->kind == kFontFace ? kAttributeFace
                         : command->kind == kFontColour ? kAttributeColour : kAttributeSize, text);
      break;
    }
    case kFontDialog: ShowFontDialog(); break;
    case kFind: OpenFindDialog(); break;
    case kReplace: OpenReplaceDialog(); break;
    case kGoToLine: GoToLine(); break;
    case kImageDialog: OpenImageTagDialog(); break;
    case kWrapToggle: Wrap(Wrap(0, 0) ? 0 : 1, 1); break;
    case kTagsToggle: EvalTags(EvalTags(0, 0) ? 0 : 1, 1); break;
    case kFormatBar: App().ToggleFormatBar(); break;
    case kDropChoice: break;  // the drop menu answers its choice
    case kStyleList: {
      // The list's entry carries the paragraph command to run.
      const LRESULT index = source ? SendMessageW(source, CB_GETCURSEL, 0, 0) : -1;
      const LRESULT chosen = index >= 0 ? SendMessageW(source, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) : 0;
      const FormatCommand* paragraph = FormatCommandOf(static_cast<UINT>(chosen));
      // The data 0 finds no command, and the kind is checked so that an entry can only run a
      // paragraph command. CanEdit is asked here because AsksOnItsOwn lists this kind.
      if (paragraph && paragraph->kind == kParagraphKind && CanEdit())
        SetParagraphFormat(paragraph->tag, paragraph->value, paragraph->tag == kTagIdLi ? 1 : 0);
      break;
    }
    case kNothing: case kNothingDisabled: case kNothingEnabled: break;
  }
  return true;
}

// Works in two steps: first whether the command is enabled, then its tick or the entry shown in
// the bar's list. The general rule is FormattingEnabled, which the cases below replace where a
// command needs something else, such as a text to find for find next.
bool CFormatHtml::UpdateFormatCommand(UINT id, CommandUpdate& update) {
  const FormatCommand* command = FormatCommandOf(id);
  if (!command) return false;
  bool enabled = FormattingEnabled();
  if (command->kind == kRemoveFormatting) enabled = enabled && (flags_ & kSelection);
  if (command->kind == kFindNext) enabled = search_.findText[0] != 0;
  const bool tagMode1 = ReaderTagMode(*settings_) == 1;
  const bool readOnly = settings_->Get(S::kReadOnly) != 0;
  switch (command->kind) {
    case kCaretToStart: case kCaretToLastLine: case kFind: case kGoToLine: enabled = tagMode1; break;
    case kReplace: enabled = !readOnly; break;
    case kImageDialog: enabled = !(flags_ & kSelection) && !readOnly; break;
    case kWrapToggle: case kTagsToggle: case kDropChoice: case kNothingEnabled: enabled = true; break;
    case kNothingDisabled: enabled = false; break;
    case kNothing: return true;  // no state at all
    case kFormatBar:
      enabled = hwnd && ::vorn::GetParent(hwnd) && ::vorn::GetParent(::vorn::GetParent(hwnd));
      update.SetCheck(App().FormatBarShown() ? 1 : 0);
      break;
    default: break;
  }
  update.Enable(enabled);
  switch (command->kind) {
    case kCharacterTag: update.SetCheck(HasTag(command->tag) ? 1 : 0); break;
    case kParagraphKind:
      update.SetCheck(HasParagraphKind(command->tag, command->value, command->tag == kTagIdLi ? 0 : -1) ? 1 : 0);
      break;
    case kNumberedList: update.SetCheck(HasParagraphKind(kTagIdLi, 1, kNumberedKind) ? 1 : 0); break;
    case kBulletedList: update.SetCheck(HasParagraphKind(kTagIdLi, 1, 0) ? 1 : 0); break;
    case kAlign: update.SetCheck(HasAlignment(command->value) ? 1 : 0); break;
    case kStyleList: SelectStyleListEntry(update.control); break;
    case kWrapToggle: update.SetCheck(settings_->Get(S::kWrap) ? 1 : 0); break;
    case kTagsToggle: update.SetCheck(settings_->Get(S::kEvalTags) ? 1 : 0); break;
    case kDropChoice: {
      // Move or copy, as the drop proposed, is the menu's default item.
      const DWORD proposed = FormatHtmlProcess().dropEffect;
      const bool preferred = (id == kDropMenuMove && proposed == DROPEFFECT_MOVE) ||
                             (id == kDropMenuCopy && proposed == DROPEFFECT_COPY);
      if (update.menu && preferred) SetMenuDefaultItem(update.menu, id, kFalse);
      break;
    }
    case kFontFace: SelectFormatBarItem(update.control, kAttributeFace); break;
    case kFontColour: SelectFormatBarItem(update.control, kAttributeColour); break;
    case kFontSize:
      if (command->value < 0) {
        SelectFormatBarItem(update.control, kAttributeSize);
      } else {
        std::u16string text;
        if ((flags_ & kPendingPair) && pendingStart_)
          if (const CTextAttribute* sub = FindSubRecord(*pendingStart_, kAttributeSize)) text = AttributeValueText(*sub);
        if (text.empty()) text = GetAttributeText(kAttributeSize);
        // The value in effect is a text, so the step is turned into its text as well and the two
        // are compared.
        update.SetCheck(text == RelativeSizeText(command->value) ? 1 : 0);
      }
      break;
    default: break;
  }
  return true;
}

}  // namespace vorn
