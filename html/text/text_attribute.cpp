/*
 * Turns tags into records and works out the font and colour each record puts into effect.
 * ParseHtmlTag builds one record with a sub-record per known attribute, and the list owns the
 * records in text order and pairs, merges and balances them. ComputeFormats first merges and
 * pairs, then walks the list once for colours and once for fonts, carrying the running state from
 * record to record. Partner numbers are list indexes, so they hold only until records are next
 * inserted or removed. Several list methods leave out the first and last record, which belong to
 * the block.
 */
#include "html/text/text_attribute.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {
namespace {

// An unknown id gives an empty entry with matching id 0 and no flags, so callers need no null
// check and such a record takes no part in pairing.
const HtmlTagEntry& EntryOf(int32_t id) {
  static const HtmlTagEntry kNone{};
  const HtmlTagEntry* entry = FindTagById(id);
  return entry ? *entry : kNone;
}

// The leading integer of a text after blanks and an optional sign.
int32_t LeadingInteger(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t n = 0;
  // The cap at each digit keeps a long run of digits from overflowing and the result within 32
  // bits for either sign. "-12px" gives -12; a text without digits gives 0.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) n = std::min<int64_t>(n * 10 + (text[i] - u'0'), 1 << 30);
  return static_cast<int32_t>(negative ? -n : n);
}

// StrCompareNoCase reports equality as 1, not as 0.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) { return StrCompareNoCase(a, b) == 1; }

int ScreenPixelsPerInch(ScreenAxis axis) {
  HDC screen = GetDC(nullptr);
  int ppi = screen ? GetDeviceCaps(screen, axis == ScreenAxis::kX ? LOGPIXELSX : LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  // The callers divide by this value or scale with it, so a missing screen context falls back to
  // 96 rather than 0.
  return ppi > 0 ? ppi : 96;
}

// The working state of ComputeFormats.
struct FormatState {
  int32_t basePoints = 0;
  LOGFONTW baseFormat{};
  LOGFONTW current{};
  // These are nesting counts, not switches. They start from the base font, so a bold base font
  // starts at 1.
  int32_t bold = 0, italic = 0, underline = 0, strike = 0;
  int32_t sizeOffset = 0;
  int32_t fixedPitch = 0;
  int32_t basePitchAndFamily = 0, baseCharSet = 0;
  int32_t superscriptLevel = 0, subscriptLevel = 0;
  WCHAR baseFace[LF_FACESIZE] = {};
  // Holds the size offset that was in force before each open size element, innermost last.
  std::vector<int32_t> sizeStack;
};

void TakeFormat(CTextAttribute& r, const FormatState& state) {
  r.format = state.current;
  // The comparison covers every byte of the structure, also the characters behind the end of the
  // face name. That is why SetFace clears the whole field and RestoreBaseFace copies the whole
  // array: leftovers there would make equal fonts look different.
  r.defaultFormat = std::memcmp(&state.current, &state.baseFormat, sizeof(LOGFONTW)) == 0 ? 1 : 0;
  r.superscriptLevel = state.superscriptLevel;
  r.subscriptLevel = state.subscriptLevel;
}

void SetFace(LOGFONTW& font, std::u16string_view face) {
  std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
  // One place is left for the terminating zero, so at most 31 characters are taken.
  size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.data(), n, font.lfFaceName);
}

void RestoreBaseFace(FormatState& state) {
  std::memcpy(state.current.lfFaceName, state.baseFace, sizeof(state.baseFace));
  state.current.lfPitchAndFamily = static_cast<BYTE>(state.basePitchAndFamily);
  state.current.lfCharSet = static_cast<BYTE>(state.baseCharSet);
}

// One count of a style: opening raises it and turns the style on, closing
// lowers it and turns the style off when the last one closes. A stray close
// never takes the count below 0.
template <typename Set>
void CountStyle(int32_t& count, bool closing, Set set) {
  if (!closing) {
    ++count;
    set(true);
  } else if (count > 0) {
    // In "<b><b>x</b>y</b>" the count goes 1, 2, 1, 0, so y is still bold. With a bold base font
    // it runs from 1 to 3 and back to 1, and the text never turns light.
    if (--count == 0) set(false);
  }
}

constexpr uint32_t kFormatKinds[] = {kTagBold,        kTagItalic,     kTagUnderline, kTagStrikeOut, kTagSubscript,
                                     kTagSuperscript, kTagFixedPitch, kTagSize,      kTagFace};

// Carries one running font through the records. Calls must come in text order, since each result
// builds on the changes made by the records before it.
class FormatComputer {
 public:
  FormatComputer(HDC dc, int32_t basePoints, const LOGFONTW& font, int32_t firstStep) : dc_(dc), firstStep_(firstStep) {
    state_.basePoints = basePoints;
    state_.baseFormat = font;
    state_.current = font;
    // Counting the base font's own styles as open once keeps a tag pair in the text from switching
    // them off at its end.
    state_.bold = font.lfWeight >= 700 ? 1 : 0;
    state_.italic = font.lfItalic;
    state_.underline = font.lfUnderline;
    state_.strike = font.lfStrikeOut;
    state_.basePitchAndFamily = font.lfPitchAndFamily;
    state_.baseCharSet = font.lfCharSet;
    std::memcpy(state_.baseFace, font.lfFaceName, sizeof(state_.baseFace));
    state_.baseFace[LF_FACESIZE - 1] = 0;
  }

  const FormatState& State() const { return state_; }

  void ApplyAll(CTextAttribute& r, CTextAttribute& target) {
    // Apply writes the target only when the kind is in the mask, so a record without any format
    // flag, such as "br", gets the running format here. Clearing metricsValid marks the
    // measurements of an earlier font as outdated.
    TakeFormat(target, state_);
    target.metricsValid = 0;
    for (uint32_t kind : kFormatKinds) Apply(r, target, kind, r.Flags());
  }

  // Applies `kind` when `mask` has it, read from `r`, into the format that
  // `target` takes.
  void Apply(const CTextAttribute& r, CTextAttribute& target, uint32_t kind, uint32_t mask) {
    // The mask comes apart from the record so that ComputeFormats can close a "font" end with
    // fewer kinds than its own flags name.
    if (!(mask & kind)) return;
    bool closing = r.IsEnd();
    LOGFONTW& f = state_.current;
    switch (kind) {
      case kTagBold:
        CountStyle(state_.bold, closing, [&](bool on) { f.lfWeight = on ? 700 : 400; });
        break;
      case kTagItalic:
        CountStyle(state_.italic, closing, [&](bool on) { f.lfItalic = on; });
        break;
      case kTagUnderline:
        CountStyle(state_.underline, closing, [&](bool on) { f.lfUnderline = on; });
        break;
      case kTagStrikeOut:
        CountStyle(state_.strike, closing, [&](bool on) { f.lfStrikeOut = on; });
        break;
      case kTagSubscript:
        Shift(state_.subscriptLevel, closing);
        break;
      case kTagSuperscript:
        Shift(state_.superscriptLevel, closing);
        break;
      case kTagFixedPitch:
        if (!closing) {
          ++state_.fixedPitch;
          f.lfPitchAndFamily = 49;
          SetFace(f, u"Courier New");
        } else if (state_.fixedPitch > 0 && --state_.fixedPitch == 0) {
          RestoreBaseFace(state_);
        }
        break;
      case kTagSize:
        Size(r, closing);
        break;
      case kTagFace:
        if (closing) {
          RestoreBaseFace(state_);
        } else if (!r.faceName.empty()) {
          SetFace(f, r.faceName);
          f.lfPitchAndFamily = static_cast<BYTE>(r.facePitchAndFamily);
          f.lfCharSet = static_cast<BYTE>(r.faceCharSet);
        }
        break;
    }
    TakeFormat(target, state_);
  }

 private:
  // Each level of sub- or superscript is one point smaller than the one
  // around it; closing gives the points of its level back.
  void Shift(int32_t& level, bool closing) {
    // Heights in LOGFONTW are negative for a character height, so subtracting a negative amount
    // moves the height towards zero and makes the font smaller. The first level takes 1 point and
    // the second 2 more; closing subtracts the current level, 2 and then 1, and ends at the
    // starting height. Closing at level 0 changes nothing.
    if (!closing) {
      state_.current.lfHeight -= PointsToLogical(dc_, -(level + 1));
      ++level;
    } else {
      state_.current.lfHeight -= PointsToLogical(dc_, level);
      level = level >= 2 ? level - 1 : 0;
    }
  }

  // Moves the height by the difference between two offsets from the base size. With base 10, size
  // 5 gives offset 6 and pushes 0; size 1 inside it gives -4, pushes 6 and changes the font by -10
  // points. Closing pops 6 and adds the 10 points back, then pops 0 and takes off 6.
  void Size(const CTextAttribute& r, bool closing) {
    if (closing) {
      // An end tag that finds the stack empty goes back to offset 0, the base size.
      int32_t popped = 0;
      if (!state_.sizeStack.empty()) {
        popped = state_.sizeStack.back();
        state_.sizeStack.pop_back();
      }
      if (popped != state_.sizeOffset) state_.current.lfHeight -= PointsToLogical(dc_, popped - state_.sizeOffset);
      state_.sizeOffset = popped;
      return;
    }
    // Headings use their fixed step: "h1" has 3, so index 6. "big" and "small" count from the step
    // of the paragraph's block: "big" is index 4 in a plain paragraph, but 3 + 1 + 3 = 7 inside
    // "h1". A "font size" entry has step 0 and brings its index in number.
    int32_t index;
    if (r.Flags() & kTagHeading)
      index = std::clamp(r.entry.sizeStep + 3, 1, 7);
    else if (r.entry.sizeStep != 0)
      index = std::clamp(firstStep_ + r.number + 3, 1, 7);
    else
      index = r.number;
    int32_t offset = SizePoints(index, state_.basePoints) - state_.basePoints;
    if (offset != state_.sizeOffset) state_.current.lfHeight -= PointsToLogical(dc_, offset - state_.sizeOffset);
    // Pushed even when the offset did not change, because the end tag pops in any case.
    state_.sizeStack.push_back(state_.sizeOffset);
    state_.sizeOffset = offset;
  }

  HDC dc_;
  int32_t firstStep_;
  FormatState state_;
};

// A record's part in StyleInRange's count for the style of `tagId`.
int StyleContribution(const CTextAttribute& r, int32_t tagId) {
  uint32_t flag = 0;
  switch (tagId) {
    case kTagIdI: flag = kTagItalic; break;
    case kTagIdB: flag = kTagBold; break;
    case kTagIdU: flag = kTagUnderline; break;
    case kTagIdStrike: flag = kTagStrikeOut; break;
    case kTagIdSub: flag = kTagSubscript; break;
    case kTagIdSup: flag = kTagSuperscript; break;
    case kTagIdSmall:
      if ((r.Flags() & kTagSize) && (r.Id() == kTagIdSmall || r.entry.matching == kTagIdSmallEnd)) return r.IsEnd() ? -1 : 1;
      return 0;
    default: return 0;
  }
  if (!(r.Flags() & flag)) return 0;
  return r.IsEnd() ? -1 : 1;
}

}  // namespace

// ---- the record

CTextAttribute::CTextAttribute(int32_t tagId) { entry = EntryOf(tagId); }

// The step is copied into number because the size code reads "big" and "small" from there.
CTextAttribute::CTextAttribute(uint32_t pos, const HtmlTagEntry& e) : position(pos), entry(e), number(e.sizeStep) {}

CTextAttribute::CTextAttribute(uint32_t pos, int32_t tagId) : CTextAttribute(pos, EntryOf(tagId)) {}

CTextAttribute::CTextAttribute(const CTextAttribute& other) {
  // Assign leaves the place and the tag alone, so a true copy has to add both.
  Assign(other);
  position = other.position;
  entry = other.entry;
}

// Clears the values but keeps the entry and the last format, so the record remains the same tag.
void CTextAttribute::Reset() {
  position = 0;
  number = 0;
  // -2 means no colour of its own and -1 the link colour; other values are the colour itself.
  color = -2;
  partner = -1;
  metricsValid = 0;
  subscriptLevel = superscriptLevel = 0;
  colorInEffect = 0;
  defaultFormat = 1;
  alignment = 0;
  imageWidth = imageHeight = 0;
  imageAlign = 0;
  hspaceTwips = vspaceTwips = hspacePixels = vspacePixels = 0;
  borderXTwips = borderYTwips = borderXPixels = borderYPixels = 0;
  changed = 0;
  picture = nullptr;
  imageRect = imagePixelRect = handleRect = RECT{};
  valueText.clear();
  faceName.clear();
  attributes.DeleteAll();
}

// Takes over the values while this record keeps its own position and entry. The picture, partner
// and changed are not copied either; a picture changes hands through TakeImage.
void CTextAttribute::Assign(const CTextAttribute& other) {
  // Without this check DeleteAll below would destroy the attributes that are about to be copied.
  if (&other == this) return;
  number = other.number;
  color = other.color;
  valueText = other.valueText;
  faceName = other.faceName;
  facePitchAndFamily = other.facePitchAndFamily;
  faceCharSet = other.faceCharSet;
  format = other.format;
  metrics = other.metrics;
  metricsValid = other.metricsValid;
  subscriptLevel = other.subscriptLevel;
  superscriptLevel = other.superscriptLevel;
  colorInEffect = other.colorInEffect;
  defaultFormat = other.defaultFormat;
  alignment = other.alignment;
  imageWidth = other.imageWidth;
  imageHeight = other.imageHeight;
  imageRect = other.imageRect;
  imagePixelRect = other.imagePixelRect;
  imageAlign = other.imageAlign;
  hspaceTwips = other.hspaceTwips;
  vspaceTwips = other.vspaceTwips;
  hspacePixels = other.hspacePixels;
  vspacePixels = other.vspacePixels;
  borderXTwips = other.borderXTwips;
  borderYTwips = other.borderYTwips;
  borderXPixels = other.borderXPixels;
  borderYPixels = other.borderYPixels;
  attributes.DeleteAll();
  // Deep copy: each list owns its sub-records, so sharing the pointers would delete them twice.
  for (int i = 0; i < other.attributes.Count(); ++i) attributes.Append(new CTextAttribute(*other.attributes.At(i)));
}

// Moves the picture rather than sharing it. The other record loses it but keeps its width and
// height.
void CTextAttribute::TakeImage(CTextAttribute& other) {
  picture = other.picture;
  other.picture = nullptr;
  imageWidth = other.imageWidth;
  imageHeight = other.imageHeight;
}

void CTextAttribute::RemoveAttribute(int32_t id) {
  for (int i = 0; i < attributes.Count(); ++i)
    if (attributes.At(i)->Id() == id) {
      attributes.DeleteAt(i);
      return;
    }
}

// Moves the sub-records over, and the other's value wins where both have the same attribute. With
// size 2 and a colour here and size 5 there, this ends with the colour and size 5, and the other
// is left empty.
void CTextAttribute::TakeAttributes(CTextAttribute& other) {
  while (other.attributes.Count() > 0) {
    CTextAttribute* sub = other.attributes.DetachAt(other.attributes.Count() - 1);
    RemoveAttribute(sub->Id());
    attributes.Append(sub);
  }
}

// Compares by attribute ids once b has attributes, and the order of arguments matters. With a =
// {color} and b = {color, size} one is shared and a has one, so the answer is true; swapped, one
// of two is shared and it is false.
bool CTextAttribute::SameTagKind(const CTextAttribute& a, const CTextAttribute& b) {
  if (b.attributes.Count() == 0) return a.Id() == b.Id();
  if (a.attributes.Count() == 0) return false;
  int shared = 0;
  for (int i = 0; i < b.attributes.Count(); ++i)
    for (int j = 0; j < a.attributes.Count(); ++j)
      if (a.attributes.At(j)->Id() == b.attributes.At(i)->Id()) {
        ++shared;
        break;
      }
  return shared == a.attributes.Count();
}

// Keeps the name only if the system has such a face, and takes pitch, family and character set
// from the first match. The record otherwise ends with an empty name, also when no screen context
// can be had.
void CTextAttribute::SetFaceName(std::u16string_view face) {
  faceName.assign(face);
  struct Found {
    std::u16string_view face;
    bool found = false;
    int32_t pitchAndFamily = 0, charSet = 0;
  } found{face};
  LOGFONTW filter{};
  // DEFAULT_CHARSET lets the enumeration report the face in whichever character sets it has.
  filter.lfCharSet = DEFAULT_CHARSET;
  SetFace(filter, face.substr(0, LF_FACESIZE - 1));
  HDC screen = GetDC(nullptr);
  if (screen) {
    EnumFontFamiliesExW(
        screen, &filter,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
          auto* f = reinterpret_cast<Found*>(data);
          // Returning 1 goes on with the next font and 0 ends the enumeration.
          if (!EqualsNoCase(font->lfFaceName, f->face)) return 1;
          f->found = true;
          f->pitchAndFamily = font->lfPitchAndFamily;
          f->charSet = font->lfCharSet;
          return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
  }
  if (!found.found || face.size() >= LF_FACESIZE) {
    faceName.clear();
    return;
  }
  facePitchAndFamily = found.pitchAndFamily;
  faceCharSet = found.charSet;
}

// ---- the list

CTextAttributeList::~CTextAttributeList() { DeleteAll(); }

CTextAttribute* CTextAttributeList::At(int index) const {
  return index >= 0 && index < Count() ? records_[index] : nullptr;
}

void CTextAttributeList::Append(CTextAttribute* record) { records_.push_back(record); }

// An index outside the list, negative ones included, appends.
void CTextAttributeList::InsertAt(int index, CTextAttribute* record) {
  if (index < 0 || index >= Count())
    records_.push_back(record);
  else
    records_.insert(records_.begin() + index, record);
}

// The caller takes over ownership of the record. Records behind it move down by one, which makes
// stored partner numbers stale.
CTextAttribute* CTextAttributeList::DetachAt(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  CTextAttribute* record = records_[index];
  records_.erase(records_.begin() + index);
  return record;
}

void CTextAttributeList::DeleteAt(int index) { delete DetachAt(index); }

void CTextAttributeList::DeleteAll() {
  for (CTextAttribute* record : records_) delete record;
  records_.clear();
}

// Lets go of the records without deleting them, so somebody else must already own them.
void CTextAttributeList::RemoveAll() { records_.clear(); }

// Gives each start tag and its end tag the other's index, with nesting counted per tag. For
// "<b><b></b></b>" at 0 to 3, the start at 0 sees depth 2, drops to 1 at index 2 and pairs with 3;
// the start at 1 pairs with 2. Tags without a counterpart keep -1.
void CTextAttributeList::PairTags() {
  for (CTextAttribute* r : records_) r->partner = -1;
  for (int i = 0; i < Count(); ++i) {
    CTextAttribute& start = *records_[i];
    if (start.IsEnd() || start.entry.matching == 0) continue;
    int depth = 1;
    for (int j = i + 1; j < Count(); ++j) {
      CTextAttribute& q = *records_[j];
      if (q.Id() == start.Id()) {
        ++depth;
      } else if (q.Id() == start.entry.matching) {
        if (depth == 1 && q.partner == -1) {
          start.partner = j;
          q.partner = i;
          break;
        }
        if (depth != 1) --depth;
      }
    }
  }
}

// Step 1 of merging: an empty element, or an element closed and reopened
// at one place, vanishes; a "br" between them keeps both.
bool CTextAttributeList::RemoveEmptyPairs() {
  bool removed = false;
  for (int i = 1; i < Count() - 1;) {
    CTextAttribute& p = *records_[i];
    bool removedHere = false;
    for (int j = i + 1; j < Count() - 1; ++j) {
      CTextAttribute& q = *records_[j];
      // Records stand in order of position, so nothing behind the first one at another place can
      // match.
      if (p.Id() == kTagIdBr || q.Id() == kTagIdBr || q.position != p.position) break;
      bool empty = !p.IsEnd() && q.IsEnd() && q.Id() == p.entry.matching;
      // A tag that takes attributes is left out, since "</font><font>" may well change the size or
      // colour.
      bool reopened = p.IsEnd() && !q.IsEnd() && !(q.Flags() & kTagTakesAttributes) && p.Id() == q.entry.matching;
      if (empty || reopened) {
        // The later index goes first, as deleting i would shift j. After that i is not advanced,
        // because a new record now stands there.
        DeleteAt(j);
        DeleteAt(i);
        removed = removedHere = true;
        break;
      }
    }
    if (!removedHere) ++i;
  }
  return removed;
}

// Step 2: two "font" elements over the same range become one.
bool CTextAttributeList::MergeFontPairs() {
  bool removed = false;
  for (int i = 1; i < Count() - 1; ++i) {
    if (records_[i]->Id() != kTagIdFont) continue;
    for (int j = i + 1; j < Count() - 1 && records_[j]->position == records_[i]->position;) {
      if (records_[j]->Id() != kTagIdFont) {
        ++j;
        continue;
      }
      // Deletions in this loop shift indexes, so the partners are worked out afresh before each
      // comparison.
      PairTags();
      CTextAttribute* p = records_[i];
      CTextAttribute* q = records_[j];
      CTextAttribute* pEnd = At(p->partner);
      CTextAttribute* qEnd = At(q->partner);
      if (!pEnd || !qEnd || pEnd->position != qEnd->position) {
        ++j;
        continue;
      }
      // The later start tag is the inner one, so its attributes override those of the outer one,
      // just as they did in the text.
      p->TakeAttributes(*q);
      int qEndIndex = q->partner;
      if (qEndIndex > j) {
        DeleteAt(qEndIndex);
        DeleteAt(j);
      } else {
        DeleteAt(j);
        DeleteAt(qEndIndex);
        if (qEndIndex < i) --i;
      }
      removed = true;
    }
  }
  return removed;
}

// Repeats both steps until neither finds anything, since a removal can bring further pairs
// together. It ends because each further round has removed records.
void CTextAttributeList::MergeTags() {
  for (;;) {
    bool removed = RemoveEmptyPairs();
    if (MergeFontPairs()) removed = true;
    if (!removed) return;
  }
}

// Reduces the list to the start tags still open at its end. For "<b><i></i>" only "<b>" is left.
// "br" and images go first, having no end tag.
void CTextAttributeList::KeepOpenTags() {
  for (int i = Count() - 1; i >= 0; --i)
    if (records_[i]->entry.matching == 0) DeleteAt(i);
  for (int i = 0; i < Count();) {
    CTextAttribute& r = *records_[i];
    int depth = 1, closer = -1;
    for (int j = i + 1; j < Count(); ++j) {
      if (records_[j]->Id() == r.Id()) ++depth;
      if (records_[j]->entry.matching == r.Id() && --depth == 0) {
        closer = j;
        break;
      }
    }
    if (closer < 0) {
      ++i;
      continue;
    }
    // Deleting the closer first keeps i valid; the record that moves to i is looked at next.
    DeleteAt(closer);
    DeleteAt(i);
  }
  for (int i = Count() - 1; i >= 0; --i)
    if (records_[i]->IsEnd()) DeleteAt(i);
}

// Adds an end tag at the text's length for each start tag that never gets back to depth 0. In
// "<b><b></b>" the inner pair closes and the outer one receives the new end.
void CTextAttributeList::CloseOpenTags(uint32_t textLength) {
  std::vector<CTextAttribute*> ends;
  for (int i = 0; i < Count(); ++i) {
    CTextAttribute& p = *records_[i];
    if (p.IsEnd() || p.entry.matching == 0) continue;
    int depth = 1;
    for (int j = i + 1; j < Count() && depth > 0; ++j) {
      if (records_[j]->Id() == p.Id()) ++depth;
      if (records_[j]->Id() == p.entry.matching) --depth;
    }
    if (depth != 0) ends.push_back(new CTextAttribute(textLength, p.entry.matching));
  }
  if (ends.empty()) return;
  // The last record is set aside so that the new end tags come before it and the block's end
  // record stays last.
  CTextAttribute* last = DetachAt(Count() - 1);
  for (CTextAttribute* end : ends) Append(end);
  if (last) Append(last);
}

void CTextAttributeList::DropStrayEndTags() {
  for (int k = 0; k < Count();) {
    CTextAttribute& q = *records_[k];
    if (!q.IsEnd()) {
      ++k;
      continue;
    }
    // Starts at -1 for the end tag itself and needs one unused start before it to reach 0. For the
    // second end in "<b></b></b>" it goes -2, then -1, never 0, so that end is deleted.
    int count = -1;
    for (int j = k - 1; j >= 0 && count != 0; --j) {
      if (records_[j]->Id() == q.Id()) --count;
      if (records_[j]->Id() == q.entry.matching) ++count;
    }
    if (count != 0)
      DeleteAt(k);
    else
      ++k;
  }
}

void CTextAttributeList::BalanceTags(uint32_t textLength) {
  CloseOpenTags(textLength);
  DropStrayEndTags();
}

void CTextAttributeList::ComputeFormats(HDC dc, const HtmlTextSettings& settings) {
  // Only the address is kept, so the settings must outlive the list's use of them.
  settings_ = &settings;
  // This can delete records, so pointers and indexes a caller took before the call may no longer
  // hold. Pairing has to follow it, as both walks below look up partners.
  MergeTags();
  PairTags();

  const auto textColor = static_cast<uint32_t>(settings.Get(HtmlTextSettings::kTextColour));
  const auto linkColor = static_cast<uint32_t>(settings.Get(HtmlTextSettings::kLinkColour));
  // The text colour stays at the bottom of this stack, so back() has a value even after more ends
  // than starts.
  std::vector<uint32_t> colors{textColor};
  for (CTextAttribute* r : records_) {
    if (r->Flags() & kTagTakesAttributes) {
      // The colour is read again from the attributes, so a change to them takes effect at the next
      // call.
      r->color = -2;
      for (int i = 0; i < r->attributes.Count(); ++i)
        if (r->attributes.At(i)->Flags() & kTagColor) {
          r->color = r->attributes.At(i)->color;
          break;
        }
    }
    if (r->IsEnd()) {
      // An end tag without a partner counts as having no colour.
      const CTextAttribute* start = At(r->partner);
      // A start tag without a colour pushed nothing, so its end must not pop the colour of an
      // element around it.
      if (colors.size() > 1 && start && start->color != -2) colors.pop_back();
      r->colorInEffect = colors.back();
    } else if (r->color == -1) {
      colors.push_back(linkColor);
      r->colorInEffect = linkColor;
    } else if (r->color == -2) {
      r->colorInEffect = colors.back();
    } else {
      colors.push_back(static_cast<uint32_t>(r->color));
      r->colorInEffect = static_cast<uint32_t>(r->color);
    }
  }

  // The first record is the block's tag, and its step is what "big" and "small" count from.
  FormatComputer computer(dc, settings.Get(HtmlTextSettings::kFontSize), settings.Font(),
                          records_.empty() ? 0 : records_.front()->entry.sizeStep);
  for (CTextAttribute* r : records_) {
    if (r->Id() == kTagIdFontEnd) {
      TakeFormat(*r, computer.State());
      r->metricsValid = 0;
      // Undo exactly the size and face changes its start tag made.
      if (const CTextAttribute* start = At(r->partner))
        for (int i = 0; i < start->attributes.Count(); ++i)
          for (uint32_t kind : kFormatKinds) computer.Apply(*r, *r, kind, start->attributes.At(i)->Flags() & r->Flags());
    } else {
      // A record's own flags come first and its attributes after, all written into the same
      // record, so it ends with their combined format.
      computer.ApplyAll(*r, *r);
    }
    for (int i = 0; i < r->attributes.Count(); ++i) {
      computer.ApplyAll(*r->attributes.At(i), *r);
      TakeFormat(*r, computer.State());
    }
  }
}

// Relies on records being in order of position. Of several at one place the last one wins, and the
// first record answers for a position before all others.
const CTextAttribute* CTextAttributeList::RecordInEffectAt(uint32_t position) const {
  const CTextAttribute* found = records_.empty() ? nullptr : records_.front();
  for (const CTextAttribute* r : records_) {
    if (r->position > position) break;
    found = r;
  }
  return found;
}

// Tells whether the style is open at the start of the range and not closed before its end. For [2,
// 6) a bold element from 2 to 6 answers true, one from 2 to 5 drops the count to 0 and answers
// false, and one that begins at 3 ends the walk at once with 0. Records at position 0 never end
// the walk.
bool CTextAttributeList::StyleInRange(uint32_t from, uint32_t to, int32_t tagId) const {
  const HtmlTagEntry& e = EntryOf(tagId);
  int count = 0;
  for (int i = 1; i < Count() - 1; ++i) {
    const CTextAttribute& r = *records_[i];
    if (r.position != 0 && ((r.position > from && count == 0) || r.position >= to)) break;
    if (r.Id() == e.id) {
      ++count;
    } else if (r.Id() == e.matching) {
      // For a range of a single character, an end tag right at its start does not lower the count,
      // so the style that ends there still counts.
      if (r.position == from && to - from == 1) break;
      --count;
    } else if (r.Flags() & kTagTakesAttributes) {
      for (int j = 0; j < r.attributes.Count(); ++j) count += StyleContribution(*r.attributes.At(j), tagId);
    } else {
      count += StyleContribution(r, tagId);
    }
  }
  return count != 0;
}

// ---- reading one tag

std::unique_ptr<CTextAttribute> ParseHtmlTag(uint32_t position, std::u16string_view tag) {
  // Takes the tag without its angle brackets. Everything up to the first blank is the name, and an
  // unknown name gives null.
  size_t blank = tag.find(u' ');
  std::u16string_view name = tag.substr(0, blank);
  const HtmlTagEntry* entry = FindStartOrEndTag(name);
  if (!entry) return nullptr;
  auto record = std::make_unique<CTextAttribute>(position, *entry);
  if (blank == std::u16string_view::npos) return record;

  std::u16string_view rest = tag.substr(blank + 1);
  size_t at = 0;
  while (at < rest.size()) {
    size_t equals = rest.find(u'=', at);
    if (equals == std::u16string_view::npos) break;
    std::u16string_view attribute = rest.substr(at, equals - at);
    size_t v = equals + 1;
    while (v < rest.size() && rest[v] == u' ') ++v;
    size_t end;
    if (v < rest.size() && rest[v] == u'"') {
      size_t close = rest.find(u'"', v + 1);
      end = close == std::u16string_view::npos ? rest.size() : close + 1;
    } else {
      // Without a further blank find answers npos, the largest size, and min turns that into the
      // end of the text.
      end = std::min(rest.find(u' ', v), rest.size());
    }
    std::u16string_view value = rest.substr(v, end - v);
    at = end;
    while (at < rest.size() && rest[at] == u' ') ++at;

    std::u16string key(name);
    key += u' ';
    key += attribute;
    const HtmlTagEntry* attr = FindTagAttribute(key);
    // An unknown attribute is skipped; at has already moved past its value, so the loop goes on
    // with the next one.
    if (!attr) continue;
    std::u16string plain = UnquoteValue(value);
    switch (attr->id) {
      case kTagIdP:
      case 11: case 12: case 13: case 14: case 15: case 16:
        // Alignment is kept on the record itself without a sub-record, and any word other than
        // center and right means left. The id leads back to the start tag's entry.
        record->entry = EntryOf(attr->id);
        record->alignment = EqualsNoCase(plain, u"CENTER") ? 1 : EqualsNoCase(plain, u"RIGHT") ? 2 : 0;
        continue;
      default:
        break;
    }
    auto sub = std::make_unique<CTextAttribute>(position, *attr);
    // The value is kept as written, quotes included; the cases below work on the unquoted text.
    sub->valueText.assign(value);
    switch (attr->id) {
      case kTagIdFontSize:
        sub->number = SizeIndexFromText(plain);
        break;
      case kTagIdFontColor:
        // A colour the grammar does not know leaves the text's colour.
        if (auto c = TryParseColorName(plain, false)) {
          sub->color = static_cast<int32_t>(*c);
          record->color = sub->color;
        }
        break;
      case kTagIdFontFace:
        sub->SetFaceName(plain);
        break;
      case kTagIdImgWidth:
        sub->number = LeadingInteger(plain);
        // The sub-record keeps the pixels as given and the image record the twips: at 96 pixels
        // per inch a width of 100 becomes 1500.
        record->imageWidth = ScreenPixelsToTwips(sub->number, ScreenAxis::kX);
        break;
      case kTagIdImgHeight:
        sub->number = LeadingInteger(plain);
        record->imageHeight = ScreenPixelsToTwips(sub->number, ScreenAxis::kY);
        break;
      case kTagIdImgBorder:
        sub->number = LeadingInteger(plain);
        record->borderXPixels = record->borderYPixels = sub->number;
        record->borderXTwips = ScreenPixelsToTwips(sub->number, ScreenAxis::kX);
        record->borderYTwips = ScreenPixelsToTwips(sub->number, ScreenAxis::kY);
        break;
      case kTagIdImgHspace:
        sub->number = LeadingInteger(plain);
        record->hspacePixels = sub->number;
        record->hspaceTwips = ScreenPixelsToTwips(sub->number, ScreenAxis::kX);
        break;
      case kTagIdImgVspace:
        sub->number = LeadingInteger(plain);
        record->vspacePixels = sub->number;
        record->vspaceTwips = ScreenPixelsToTwips(sub->number, ScreenAxis::kY);
        break;
      case kTagIdImgAlign:
        sub->number = ImageAlignCode(plain);
        record->imageAlign = sub->number;
        break;
      case kTagIdAHref:
      case kTagIdAName:
        // Marks a link: ComputeFormats puts the settings' link colour in for -1.
        sub->color = -1;
        record->color = -1;
        break;
      case kTagIdImgSrc:
        record->LoadImage(StripFileUrl(plain));
        break;
      default:  // img alt: the text only
        break;
    }
    record->attributes.Append(sub.release());
  }
  return record;
}

// ---- value helpers

int32_t SizePoints(int32_t index, int32_t base) {
  static const int32_t kSteps[] = {-4, -2, 0, 2, 6, 12, 24};
  // With base 10 the indexes 1 to 7 give 6, 8, 10, 12, 16, 22 and 34 points. An index outside that
  // range gives the base.
  return index >= 1 && index <= 7 ? base + kSteps[index - 1] : base;
}

int32_t SizeIndexFromText(std::u16string_view text) {
  int32_t n = LeadingInteger(text);
  // A sign makes the value relative to the middle index 3: "+2" gives 5 and "-1" gives 2, while a
  // plain "5" stays 5. The clamp turns "12" into 7 and an empty text into 1.
  if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) n += 3;
  return std::clamp(n, 1, 7);
}

// The reverse of SizePoints, with in-between sizes put into the nearest band below or above: with
// base 10, 12 to 15 points are index 4 and 16 is index 5.
int32_t SizeIndexForPoints(int32_t points, int32_t base) {
  int32_t d = points - base;
  if (d == 0) return 3;
  if (d <= -4) return 1;
  if (d < 0) return 2;
  if (d <= 5) return 4;
  if (d <= 11) return 5;
  if (d <= 23) return 6;
  return 7;
}

std::u16string RelativeSizeText(int32_t index) {
  // The clamp keeps the result to one digit. Index 5 gives "+2", 3 gives "+0" and 1 gives "-2",
  // which SizeIndexFromText reads back as the same index.
  int32_t r = std::clamp(index - 3, -2, 4);
  std::u16string text(1, r >= 0 ? u'+' : u'-');
  text += static_cast<char16_t>(u'0' + (r >= 0 ? r : -r));
  return text;
}

namespace {
// The place of a word is its code, so reordering the words would change the meaning of stored
// codes. The count 9 is repeated in the functions below.
const char16_t* const kImageAlignWords[] = {u"bottom",  u"left",      u"middle",   u"right",    u"top",
                                            u"texttop", u"absmiddle", u"baseline", u"absbottom"};
}

int32_t ImageAlignCode(std::u16string_view word) {
  for (int32_t i = 0; i < 9; ++i)
    if (EqualsNoCase(word, kImageAlignWords[i])) return i;
  return 0;
}

std::u16string_view ImageAlignWord(int32_t code) { return kImageAlignWords[code >= 0 && code < 9 ? code : 0]; }

std::u16string UnquoteValue(std::u16string_view text) {
  if (!text.empty() && (text.front() == u'"' || text.front() == u'\'' || text.front() == u'[')) {
    if (text.size() < 2) return {};
    // The last character goes together with the opening mark, so "[abc]" gives abc. A lone mark
    // gives an empty text.
    return std::u16string(text.substr(1, text.size() - 2));
  }
  return std::u16string(text);
}

std::u16string QuoteValue(std::u16string_view text) {
  if (!text.empty() && text.front() == u'"') return std::u16string(text);
  return u"\"" + std::u16string(text) + u"\"";
}

std::u16string StripFileUrl(std::u16string_view text) {
  size_t at = text.find(u"file:///");
  // 8 is the length of the prefix; anything in front of it is dropped as well.
  return std::u16string(at == std::u16string_view::npos ? text : text.substr(at + 8));
}

// ---- units

int32_t ScreenPixelsToTwips(int32_t value, ScreenAxis axis) {
  return static_cast<int32_t>(1440.0 / ScreenPixelsPerInch(axis) * value);
}

int32_t TwipsToScreenPixels(int32_t value, ScreenAxis axis) {
  // The product is taken in 64 bits so that large twip values do not overflow. The division cuts
  // off fractions: at 96 pixels per inch 1500 twips are 100 pixels and 20 twips are 1.
  return static_cast<int32_t>(static_cast<int64_t>(value) * ScreenPixelsPerInch(axis) / 1440);
}

namespace {
struct DeviceScale {
  int64_t ppi = 96, windowY = 1, viewportY = 1;
};
DeviceScale ScaleOf(HDC dc) {
  DeviceScale s;
  int ppi = GetDeviceCaps(dc, LOGPIXELSY);
  if (ppi > 0) s.ppi = ppi;
  // The extents carry the mapping mode's scale. Failed calls and zero extents leave 1, since these
  // values end up as divisors.
  SIZE window{1, 1}, viewport{1, 1};
  if (GetWindowExtEx(dc, &window) && window.cy != 0) s.windowY = window.cy;
  if (GetViewportExtEx(dc, &viewport) && viewport.cy != 0) s.viewportY = viewport.cy;
  return s;
}
}  // namespace

// Rounded half away from zero, so that a point down and a point up are the
// same amount and a subscript closed gives back exactly what it took.
int32_t PointsToLogical(HDC dc, int32_t points) {
  DeviceScale s = ScaleOf(dc);
  // At 96 pixels per inch and equal extents, 12 points are 16 units, and 10 points are 13.33,
  // rounded to 13. LogicalToPoints takes 13 back to 9.75, rounded to 10.
  return static_cast<int32_t>(std::lround(static_cast<double>(points) * s.ppi * s.windowY / (72.0 * s.viewportY)));
}

int32_t LogicalToPoints(HDC dc, int32_t units) {
  DeviceScale s = ScaleOf(dc);
  return static_cast<int32_t>(std::lround(static_cast<double>(units) * 72 * s.viewportY / (static_cast<double>(s.ppi) * s.windowY)));
}

}  // namespace vorn
