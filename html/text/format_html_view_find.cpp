// Find and replace in the view's text: the search state the dialogs fill,
// the match rules (case, whole words, direction), selecting a match, the
// replace and replace-all loops and the messages when nothing more is found.
#include <algorithm>
#include <cwctype>
#include <vector>

#include "engine/interp/message_boxes.h"
#include "engine/interp/value.h"
#include "host/os/user_types.h"
#include "html/text/format_html_view.h"
#include "html/text/line_layout.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kStringFoundStart = 33229, kStringFoundEnd = 33231, kStringNotFound = 33233;
constexpr size_t kSearchTextRoom = 79;

// Letters, digits, "_" and everything outside 7-bit ASCII.
bool IsWordCharacter(char16_t c) {
  if (c >= 0x80) return true;
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// 7-bit letters are folded here; the library is asked only beyond them.
wint_t FoldedCase(char16_t c) {
  if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<wint_t>(c + 32) : static_cast<wint_t>(c);
  return std::towlower(static_cast<wint_t>(c));
}

bool SameIgnoringCase(const char16_t* a, const char16_t* b, size_t n) {
  for (size_t k = 0; k < n; ++k)
    if (FoldedCase(a[k]) != FoldedCase(b[k])) return false;
  return true;
}

// At most 79 units are taken, which leaves place for the closing zero in a buffer of 80; a longer
// text is cut without a message.
void SetSearchText(char16_t (&room)[80], std::u16string_view text) {
  const size_t n = std::min(text.size(), kSearchTextRoom);
  std::copy_n(text.data(), n, room);
  room[n] = 0;
}

}  // namespace

// Fills the find text before the dialog opens, from a selection or else from the word at the
// caret. A selection running over several paragraphs leaves it empty, since FindInParagraph
// matches within one paragraph.
void CFormatHtml::PrepareSearch() {
  search_.flags &= ~(SearchState::kSelectedMatch | SearchState::kNothingFound);
  search_.replaceCount = 0;
  search_.findText[0] = 0;
  if (flags_ & kSelection) {
    if (SelectionStart().paragraph != SelectionEnd().paragraph) return;
    CVar text;
    text.MakeEmpty();
    if (TextForTransfer(text)) SetSearchText(search_.findText, std::u16string_view(text.AsString(), text.StrLen()));
    text.Release();
    search_.flags |= SearchState::kSelectedMatch;
    return;
  }
  // The blank-delimited word around the caret.
  const TextOffset at = ToTextOffset(caret_);
  const CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph) return;
  const std::u16string& text = paragraph->text;
  // Going back first means that a caret just behind a word still takes that word. In "ab  cd" with
  // two blanks, offset 2 gives "ab", while offset 3 has a blank before it, moves forward and gives
  // "cd".
  size_t start = std::min<size_t>(static_cast<size_t>(at.offset), text.size());
  while (start > 0 && text[start - 1] != u' ') --start;
  while (start < text.size() && text[start] == u' ') ++start;
  size_t end = start;
  while (end < text.size() && text[end] != u' ') ++end;
  SetSearchText(search_.findText, std::u16string_view(text).substr(start, end - start));
  // Nothing is selected in this case. Replace asks for this flag and a selection together, so it
  // still searches first; FindNext takes the flag as an earlier match when it picks its message.
  if (end > start) search_.flags |= SearchState::kSelectedMatch;
}

void CFormatHtml::SelectMatch(int paragraph, int32_t offset, int32_t length) {
  SetSelecting(false);
  const bool backwards = (search_.flags & SearchState::kBackwards) != 0;
  anchor_ = TextOffset{paragraph, offset};
  end_ = TextOffset{paragraph, offset + length};
  flags_ |= kSelection;
  MarkSelectionLines(anchor_, end_);
  // The caret goes to the end of the match that lies in the search's direction, because
  // FindInParagraph starts from the caret. At the other end the same match would be found again.
  caret_ = ToCaretPos(backwards ? anchor_ : end_);
  RepaintFrom(ToCaretPos(anchor_));
  search_.flags |= SearchState::kSelectedMatch;
  ScrollCaretIntoView();
}

int CFormatHtml::FindInParagraph(int index) {
  const CParagraph* paragraph = paragraphs_.At(index);
  if (!paragraph) return 0;
  const std::u16string_view needle(search_.findText);
  if (needle.empty()) return 0;
  const bool backwards = (search_.flags & SearchState::kBackwards) != 0;
  const bool matchCase = (search_.flags & SearchState::kMatchCase) != 0;
  const bool wholeWords = (search_.flags & SearchState::kWholeWords) != 0;
  const std::u16string& text = paragraph->text;
  size_t from = 0, to = text.size();
  // Only the caret's own paragraph is searched in part: from the caret to the end, or backwards
  // from the caret to the start. The others that FindMatch passes are searched whole.
  if (index == caret_.paragraph) {
    const size_t at = std::min<size_t>(static_cast<size_t>(std::max(ToTextOffset(caret_).offset, 0)), text.size());
    if (backwards)
      to = at;
    else
      from = at;
  }
  // The offsets are unsigned, so this test must come before the subtraction that sets last; a
  // needle longer than the room would wrap it to a huge number.
  if (to < from || to - from < needle.size()) return 0;
  // A place whose first character cannot start the needle is passed over
  // before the whole comparison is asked.
  const wint_t first = matchCase ? static_cast<wint_t>(needle.front()) : FoldedCase(needle.front());
  const auto matchesAt = [&](size_t k) {
    const wint_t c = matchCase ? static_cast<wint_t>(text[k]) : FoldedCase(text[k]);
    return c == first && MatchesAt(text, k, from, needle, matchCase, wholeWords);
  };
  const size_t last = to - needle.size();
  if (backwards) {
    // Visits last down to from, both included, without the unsigned k dropping below zero inside
    // the loop body. With ten characters and a needle of three, the offsets tried are 7 to 0.
    for (size_t k = last + 1; k-- > from;)
      if (matchesAt(k)) {
        SelectMatch(index, static_cast<int32_t>(k), static_cast<int32_t>(needle.size()));
        return 1;
      }
  } else {
    for (size_t k = from; k <= last; ++k)
      if (matchesAt(k)) {
        SelectMatch(index, static_cast<int32_t>(k), static_cast<int32_t>(needle.size()));
        return 1;
      }
  }
  return 0;
}

// The caller must see to it that the needle fits at k, because the comparison without case reads
// the text with no bounds check. With whole words, "cat" at offset 3 of "concat" is refused for
// the letter before it.
bool CFormatHtml::MatchesAt(const std::u16string& text, size_t k, size_t from, std::u16string_view needle,
                            bool matchCase, bool wholeWords) {
  if (wholeWords) {
    if (k > from && IsWordCharacter(text[k - 1])) return false;
    if (k + needle.size() < text.size() && IsWordCharacter(text[k + needle.size()])) return false;
  }
  return matchCase ? text.compare(k, needle.size(), needle) == 0
                   : SameIgnoringCase(text.data() + k, needle.data(), needle.size());
}

// Replace all: every match of each paragraph, in the search's direction,
// replaced in place (from the highest offset down, so that the others keep
// theirs); the layout is redone once afterwards. The caret ends behind the
// last replacement (before it, backwards).
int CFormatHtml::ReplaceEveryMatch() {
  const std::u16string_view needle(search_.findText), replacement(search_.replaceText);
  if (needle.empty()) return 0;
  const bool backwards = (search_.flags & SearchState::kBackwards) != 0;
  const bool matchCase = (search_.flags & SearchState::kMatchCase) != 0;
  const bool wholeWords = (search_.flags & SearchState::kWholeWords) != 0;
  SetSelecting(false);
  DropLineList();
  int replaced = 0;
  TextOffset last{-1, -1};
  const int count = paragraphs_.Count();
  std::vector<size_t> matches;
  for (int step = 0; step < count; ++step) {
    const int index = backwards ? count - 1 - step : step;
    CParagraph* paragraph = paragraphs_.At(index);
    if (!paragraph || paragraph->text.size() < needle.size()) continue;
    const std::u16string& text = paragraph->text;
    matches.clear();
    if (backwards) {
      for (size_t k = text.size() - needle.size() + 1; k-- > 0;)
        if (MatchesAt(text, k, 0, needle, matchCase, wholeWords)) {
          matches.push_back(k);
          if (k < needle.size()) break;
          // Together with the loop's own step this moves down by a whole needle, so matches never
          // overlap. Searching "aaa" for "aa" gives offset 1 here but offset 0 forwards, so the
          // direction can change the result. The break above keeps k from wrapping.
          k -= needle.size() - 1;
        }
    } else {
      for (size_t k = 0; k + needle.size() <= text.size(); ++k)
        if (MatchesAt(text, k, 0, needle, matchCase, wholeWords)) {
          matches.push_back(k);
          k += needle.size() - 1;
        }
      std::reverse(matches.begin(), matches.end());
    }
    if (matches.empty()) continue;
    // Highest offset first.
    for (size_t k : matches) {
      paragraph->DeleteText(static_cast<uint32_t>(k), static_cast<int32_t>(needle.size()));
      if (!replacement.empty()) paragraph->InsertText(static_cast<uint32_t>(k), replacement);
    }
    paragraph->FreeLines();
    replaced += static_cast<int>(matches.size());
    last = backwards ? TextOffset{index, static_cast<int32_t>(matches.back())}
                     : TextOffset{index, static_cast<int32_t>(matches.front() + replacement.size())};
  }
  if (replaced) {
    // Replace lays the text out once after all paragraphs are done, rather than at each match.
    flags_ &= static_cast<uint8_t>(~kLaidOut);
    caret_ = ToCaretPos(last);
  }
  return replaced;
}

// The search does not wrap around: it runs from the caret's paragraph to the first or the last and
// stops there. Without paragraphs the start is 0 and nothing is found.
bool CFormatHtml::FindMatch() {
  const int start = std::clamp(caret_.paragraph, 0, std::max(paragraphs_.Count() - 1, 0));
  if (search_.flags & SearchState::kBackwards) {
    for (int p = start; p >= 0; --p)
      if (FindInParagraph(p)) return true;
  } else {
    for (int p = start; p < paragraphs_.Count(); ++p)
      if (FindInParagraph(p)) return true;
  }
  search_.flags |= SearchState::kNothingFound;
  return false;
}

int CFormatHtml::FindNext() {
  const bool earlier = (search_.flags & SearchState::kSelectedMatch) || search_.replaceCount > 0;
  if (FindMatch()) return 1;
  if (earlier) {
    ShowSearchMessage((search_.flags & SearchState::kBackwards) ? kStringFoundStart : kStringFoundEnd);
    search_.flags &= ~SearchState::kNothingFound;
  } else {
    ShowSearchMessage(kStringNotFound);
  }
  return 0;
}

int CFormatHtml::Replace(int all) {
  if (!CanEdit()) {
    search_.flags &= ~SearchState::kSelectedMatch;
    return 0;
  }
  const bool backwards = (search_.flags & SearchState::kBackwards) != 0;
  if (all) {
    search_.flags &= ~SearchState::kSelectedMatch;
    const int replaced = ReplaceEveryMatch();
    search_.replaceCount += replaced;
    search_.flags |= SearchState::kNothingFound;  // the search went to the end
    if (replaced) {
      MarkModified();
      FullLayout();
      PlaceCaret(ClampCaretPos(caret_), false);
      Refresh();
    }
    return replaced;
  }
  if (!(search_.flags & SearchState::kSelectedMatch)) {
    // A selection that is not a match must not be replaced, so it is let go and the search starts
    // from the caret.
    SetSelecting(false);
  } else if (flags_ & kSelection) {
    caret_ = ToCaretPos(backwards ? anchor_ : end_);
  }
  const std::u16string_view replacement(search_.replaceText);
  int replaced = 0;
  // A match already selected is replaced at once; otherwise FindMatch selects the next one, and
  // that is replaced in the same call.
  if (((search_.flags & SearchState::kSelectedMatch) && (flags_ & kSelection)) || FindMatch()) {
    TextOffset at;
    DeleteForTyping(&at);
    CParagraph* paragraph = paragraphs_.At(at.paragraph);
    if (!paragraph) return 0;
    if (!replacement.empty()) paragraph->InsertText(static_cast<uint32_t>(at.offset), replacement);
    // The paragraph's lines are made anew here because the caret position below is worked out from
    // them.
    LayOutOneParagraph(at.paragraph);
    // Forwards the caret goes behind the inserted text, so that replacing "a" with "aa" does not
    // find its own result next. For a match at 10 and four new characters it is 14, or 10
    // backwards.
    const TextOffset after{at.paragraph, at.offset + (backwards ? 0 : static_cast<int32_t>(replacement.size()))};
    caret_ = ToCaretPos(after);
    ++search_.replaceCount;
    ++replaced;
    search_.flags &= ~SearchState::kSelectedMatch;
  }
  if (replaced) {
    MarkModified();
    FullLayout();
    PlaceCaret(caret_, false);
    Refresh();
  }
  return replaced;
}

void CFormatHtml::LayOutOneParagraph(int index) {
  CParagraph* paragraph = paragraphs_.At(index);
  if (!paragraph) return;
  DropLineList();
  MeasureDC dc(*this);
  // The table is built only if it is missing, before the context that the paragraph is laid out
  // with is filled.
  if (!hasWidthTable_) BuildWidthTable(dc);
  LayoutContext context;
  FillLayoutContext(dc, context);
  LayOutParagraph(*paragraph, context);
}

void CFormatHtml::ShowSearchMessage(unsigned stringId) {
  lastSearchMessage_ = stringId;
  const std::u16string caption = hwnd ? GetWindowText() : std::u16string();
  AppMessageBox(ResourceString(stringId), caption, MB_ICONASTERISK);  // the information icon
  if (hwnd) SetFocus();
}

}  // namespace vorn
