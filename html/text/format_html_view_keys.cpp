// Keyboard editing of the view: the key-down and character messages,
// typing, Backspace, Delete and Enter. Every change asks the host first
// (-1019) and tells it after (-1017); a refused change sends nothing else.
#include <algorithm>

#include "engine/services/app.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/tag_table.h"
#include "html/text/text_attribute.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

constexpr int32_t kEndOfLineColumn = 32767;
// A Ctrl+letter key arrives in WM_CHAR as the letter's place in the alphabet: C gives 3, V gives
// 22, X gives 24. That is why the clipboard keys are handled in OnChar() and not in OnKeyDown().
constexpr char16_t kCopyChar = 3, kPasteChar = 22, kCutChar = 24, kIdeographicSpace = 0x3000;

// The high bit of GetKeyState() means held down. The low bit is the toggle state, so testing the
// whole value against zero would also report a key that is merely toggled on.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// After an edit at `offset` of `delta` characters (negative: deleted), the
// lines behind it start where their text now stands, so that the redo can
// see where it meets them again.
void ShiftLineStarts(CParagraph& paragraph, uint32_t offset, int32_t delta) {
  for (int i = 0; i < paragraph.lines.Count(); ++i) {
    CLineListEntry* line = paragraph.lines.At(i);
    // A line that starts exactly at the offset keeps its start, since the inserted character
    // becomes its first one. With starts 0, 10 and 20, one character typed at 10 gives 0, 10 and
    // 21.
    if (line->firstChar <= offset) continue;
    if (delta >= 0) {
      line->firstChar += static_cast<uint32_t>(delta);
    } else {
      const uint32_t gone = static_cast<uint32_t>(-delta);
      // A start inside the deleted stretch falls back to the beginning of that stretch. Deleting 3
      // characters at 5 moves a start of 7 to 5 and one of 12 to 9. The comparison also keeps the
      // unsigned subtraction from wrapping.
      line->firstChar = line->firstChar >= offset + gone ? line->firstChar - gone : offset;
    }
  }
}

// The line of a paragraph that holds `offset`.
int LineOfOffset(const CParagraph& paragraph, uint32_t offset) {
  // The last line that starts at or before the offset wins, so an offset on a boundary belongs to
  // the lower line. A paragraph without lines gives 0.
  int line = 0;
  for (int i = 0; i < paragraph.lines.Count(); ++i)
    if (paragraph.lines.At(i)->firstChar <= offset) line = i;
  return line;
}

}  // namespace

// ---- the messages ----

LRESULT CFormatHtml::OnKeyDown(WPARAM wParam, LPARAM) {
  const int key = static_cast<int>(wParam);
  const bool shift = KeyDown(VK_SHIFT), control = KeyDown(VK_CONTROL);
  // A key other than Up or Down drops the remembered x. The page keys thus take a fresh x from the
  // caret further down and leave it set for an Up or Down that follows.
  if (key != VK_UP && key != VK_DOWN) flags_ &= static_cast<uint8_t>(~kRememberedX);
  // While the first click is pending, the arrow and page keys move no caret here; they go to the
  // host as a navigation notice.
  const bool pending = firstClickPending != 0;
  switch (key) {
    case VK_BACK:
      if (CanEdit()) DeleteBackward(control);
      break;
    case VK_TAB:
      if (pending || cellMode) Notify(kNoticeNavigationKey, static_cast<uintptr_t>(key));
      break;
    case VK_RETURN:
      if (CanEdit()) {
        CWnd* focus = GetFocus();
        // With the focus in a direct child window of the view, Return belongs to that child and
        // the text is not split.
        if (focus && focus != this && ::vorn::GetParent(focus->hwnd) == hwnd)
          focus->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        else
          SplitParagraph();
      }
      break;
    case VK_ESCAPE: Notify(kNoticeCloseRequest); break;
    case VK_PRIOR: {
      if (pending) {
        Notify(kNoticeNavigationKey, static_cast<uintptr_t>(key));
        break;
      }
      // With Ctrl the view stays put and the caret goes to the present top line. Without it the
      // top line moves first, because the target below is taken from the new one.
      if (!control) topLine_ = PageUpTopLine();
      GetLineList();
      const CaretPos target = CaretPosOfLine(topLine_);
      if (!(flags_ & kRememberedX)) {
        flags_ |= kRememberedX;
        rememberedX_ = CaretPoint(caret_, false).x;
      }
      PlaceCaret(HitTest(POINT{rememberedX_, CaretPoint(target, false).y}, false), shift);
      Refresh();
      break;
    }
    case VK_NEXT: {
      if (pending) {
        Notify(kNoticeNavigationKey, static_cast<uintptr_t>(key));
        break;
      }
      const int32_t down = PageDownTopLine();
      const int total = TotalLineCount();
      int32_t targetLine;
      if (control) {
        targetLine = down == topLine_ ? total - 1 : down - 1;
      } else {
        targetLine = down == topLine_ ? total - 1 : down;
        topLine_ = down;
      }
      // A view without lines has a total of 0, which would make the target -1.
      targetLine = std::max(targetLine, 0);
      if (!(flags_ & kRememberedX)) {
        flags_ |= kRememberedX;
        rememberedX_ = CaretPoint(caret_, false).x;
      }
      const CaretPos target = CaretPosOfLine(targetLine);
      PlaceCaret(HitTest(POINT{rememberedX_, CaretPoint(target, false).y}, false), shift);
      Refresh();
      break;
    }
    case VK_END: {
      CaretPos target{caret_.paragraph, caret_.line, kEndOfLineColumn};
      if (control && paragraphs_.Count()) {
        // The last paragraph may have no lines yet; the maximum then keeps the line index at 0.
        target.paragraph = paragraphs_.Count() - 1;
        target.line = std::max(paragraphs_.At(target.paragraph)->lines.Count() - 1, 0);
      }
      PlaceCaret(target, shift);
      break;
    }
    case VK_HOME: PlaceCaret(control ? CaretPos{} : CaretPos{caret_.paragraph, caret_.line, 0}, shift); break;
    case VK_LEFT:
    case VK_RIGHT:
      if (pending) {
        Notify(kNoticeNavigationKey, static_cast<uintptr_t>(key));
        break;
      }
      PlaceCaret(MoveByChars(caret_, key == VK_LEFT ? -1 : 1, control), shift);
      break;
    case VK_UP:
    case VK_DOWN:
      if (pending) {
        Notify(kNoticeNavigationKey, static_cast<uintptr_t>(key));
        break;
      }
      PlaceCaret(MoveByLines(caret_, key == VK_UP ? -1 : 1), shift);
      break;
    case VK_INSERT:
      // The mode belongs to the application and not to this view. TypeChar() and OnChar() ask for
      // it anew at each character.
      SetApplicationInsertMode(!ApplicationInsertMode());
      UpdateCaret();
      break;
    case VK_DELETE:
      if (CanEdit()) {
        DeleteForward();
        // Delete produces no WM_CHAR, so its notice is sent from here. Backspace does produce one,
        // character 8, and OnChar() reports it.
        NotifyCharacter(kNoticeCharacterTyped, static_cast<char16_t>(key), true);
      }
      break;
    case VK_F1: Notify(kNoticeHelp); break;
    default: break;
  }
  return 0;
}

LRESULT CFormatHtml::OnChar(WPARAM wParam, LPARAM) {
  const auto character = static_cast<char16_t>(wParam);
  // OnKeyDown() has already reported this Tab to the host under the same condition, so its
  // character must not type spaces as well.
  if (character == u'\t' && (firstClickPending || cellMode)) return 0;
  const bool control = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  // This stands before the CanEdit() test, so Tab also leaves a view that cannot be edited.
  if (character == u'\t' && ((settings_->Get(S::kTabMovesFocus) && !control && !shift) || formatBarHost)) {
    Notify(kNoticeLeaveByKey);
    return 0;
  }
  if (!CanEdit()) return 0;
  bool typed = false;
  switch (character) {
    case kCopyChar:
      if ((flags_ & kSelection) || selectedImage_) Copy();
      break;
    case kPasteChar: Paste(); break;
    case kCutChar:
      if ((flags_ & kSelection) || selectedImage_) {
        // The copy has to come first: DeleteForward() removes the selection that it reads.
        Copy();
        DeleteForward();
      }
      break;
    case u'\t':
      if (!control && !shift) {
        if (settings_->Get(S::kTabMovesFocus)) {
          Notify(kNoticeLeaveByKey);
        } else {
          for (int k = 0; k < 3; ++k) TypeChar(u' ');
        }
      }
      break;
    case 0:
    // Ctrl+Backspace arrives as 127. The word was already deleted at the key-down message, so
    // nothing is typed here.
    case 127: break;
    default:
      if (character < 32) {
        SetSelecting(false);
      } else if (character == kIdeographicSpace) {
        TypeChar(kIdeographicSpace);
      } else {
        TypeChar(character);
        typed = true;
      }
      break;
  }
  const auto answer = static_cast<char16_t>(NotifyCharacter(kNoticeCharacterTyped, character));
  // The host may answer another character, or none: the one just inserted
  // is exchanged or taken out again (a character that overwrote another
  // stays, so that the overwritten one is not lost).
  if (typed && answer != character && ApplicationInsertMode() && !(flags_ & kSelection)) {
    DeleteBackward(false);
    // An answer below 32, such as 0, leaves the character deleted. TypeChar() itself sends no
    // character notice, so the host is not asked about its own replacement.
    if (answer >= 32) TypeChar(answer);
  }
  return 0;
}

// ---- the edits ----

void CFormatHtml::TypeChar(char16_t character) {
  const bool hadSelection = (flags_ & kSelection) || selectedImage_;
  // Both facts are read before DeleteForTyping(), which removes the selection. A selection across
  // paragraphs changes the paragraph list, and redoing one paragraph is then not enough.
  const bool manyParagraphs = hadSelection && SelectionStart().paragraph != SelectionEnd().paragraph;
  TextOffset at;
  DeleteForTyping(&at);
  CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph) return;
  const uint32_t offset = static_cast<uint32_t>(std::clamp<int32_t>(at.offset, 0, static_cast<int32_t>(paragraph->Length())));
  const int line = LineOfOffset(*paragraph, offset);
  const bool atEnd = offset >= paragraph->Length();
  const std::u16string_view typed(&character, 1);
  // At the paragraph's end there is no character to overwrite, so overwrite mode inserts there
  // too. Elsewhere it swaps one character for one, which leaves the line starts where they are.
  if (ApplicationInsertMode() || atEnd) {
    paragraph->InsertText(offset, typed);
    ShiftLineStarts(*paragraph, offset, 1);
  } else {
    paragraph->DeleteText(offset, 1);
    paragraph->InsertText(offset, typed);
  }
  if (pairEnd_ == TextOffset{at.paragraph, static_cast<int32_t>(offset)}) {
    // Typed where a pending pair ended: behind its end record, which the
    // insertion took along.
    for (int k = 1; k < paragraph->records.Count() - 1; ++k) {
      CTextAttribute* record = paragraph->records.At(k);
      if (record->IsEnd() && record->Id() == pairEndTag_ && record->position == offset + 1) record->position = offset;
    }
  }
  // The remembered end serves one typed character at most; it is set again below only if a new
  // pair is placed.
  pairEnd_ = TextOffset{-1, -1};
  if ((flags_ & kPendingPair) && pendingStart_ && pendingEnd_) {
    // The pending pair goes around the typed character.
    InsertRecordBefore(paragraph->records, offset, pendingStart_.release());
    // The id is read before release(), after which pendingEnd_ holds nothing. For a character
    // typed at 7 the start record goes in at 7 and the end record at 8.
    pairEndTag_ = pendingEnd_->Id();
    InsertRecordAfter(paragraph->records, offset + 1, pendingEnd_.release());
    paragraph->records.BalanceTags(paragraph->Length());
    pairEnd_ = TextOffset{at.paragraph, static_cast<int32_t>(offset) + 1};
    // The gathered list shares its entries with the paragraph, so it is dropped before they are
    // freed. Without lines, RelayoutParagraph() lays the paragraph out whole.
    DropLineList();
    paragraph->FreeLines();
  }
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  pendingStart_.reset();
  pendingEnd_.reset();
  flags_ &= static_cast<uint8_t>(~kPendingPair);
  const TextOffset after{at.paragraph, static_cast<int32_t>(offset) + 1};
  CaretPos redone;
  if (manyParagraphs || !hwnd) {
    if (hwnd) FullLayout();
    redone = CaretPos{at.paragraph, 0, 0};
  } else {
    redone = RelayoutParagraph(CaretPos{at.paragraph, line, 0});
  }
  PlaceCaret(ToCaretPos(after), false);
  FormatHtmlProcess().typingInProgress = true;
  // With this flag PaintLines() draws straight to the window and redoes just the marked lines. It
  // is shared by the whole process, so it is cleared again right after the repaint.
  FormatHtmlProcess().directPaint = true;
  RepaintFrom(manyParagraphs ? CaretPosOfLine(topLine_) : redone);
  FormatHtmlProcess().directPaint = false;
  FormatHtmlProcess().typingInProgress = false;
  // Keeps the next paint message from moving the caret back to the first line with text.
  textInserted_ = true;
  MarkModified();
  if (cellMode) firstClickPending = 0;
}

void CFormatHtml::DeleteBackward(bool byWord) {
  if ((flags_ & kSelection) || selectedImage_) {
    DeleteSelection();
    FullLayout();
    PlaceCaret(caret_, false);
    Refresh();
    return;
  }
  const TextOffset at = ToTextOffset(caret_);
  CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph) return;
  // The start of the first paragraph also comes in here; no earlier offset exists, and the
  // comparison below returns without a change.
  if (at.offset > 0 || at.paragraph == 0) {
    TextOffset moved = byWord ? PrevWordStart(at) : paragraphs_.StepOffset(at, -1);
    // Back by word only within the paragraph.
    if (moved.paragraph != at.paragraph) moved = TextOffset{at.paragraph, 0};
    if (moved.offset >= at.offset) return;
    const int32_t count = at.offset - moved.offset;
    // The line is looked up for the new offset and not for the caret, as a deleted word may begin
    // on an earlier line.
    const int line = LineOfOffset(*paragraph, static_cast<uint32_t>(moved.offset));
    paragraph->DeleteText(static_cast<uint32_t>(moved.offset), count);
    ShiftLineStarts(*paragraph, static_cast<uint32_t>(moved.offset), -count);
    flags_ &= static_cast<uint8_t>(~kLaidOut);
    const CaretPos redone = hwnd ? RelayoutParagraph(CaretPos{at.paragraph, line, 0}) : CaretPos{at.paragraph, 0, 0};
    PlaceCaret(ToCaretPos(moved), false);
    RepaintFrom(redone);
    UpdateCaret();
    MarkModified();
    return;
  }
  // At a paragraph's start: it joins the one before, the caret where that ended.
  CParagraph* previous = paragraphs_.At(at.paragraph - 1);
  // The joint is taken before the texts are merged, while Length() still gives the old end. If the
  // previous paragraph has 10 characters, the caret lands at offset 10 in it.
  const TextOffset joint{at.paragraph - 1, static_cast<int32_t>(previous->Length())};
  DropLineList();
  previous->AppendParagraph(*paragraph);
  paragraphs_.DeleteAt(at.paragraph);
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  PlaceCaret(ToCaretPos(joint), false);
  Refresh();
  MarkModified();
}

void CFormatHtml::DeleteForward() {
  if (!CanEdit()) return;
  const bool hadSelection = (flags_ & kSelection) || selectedImage_;
  TextOffset at;
  DeleteForTyping(&at);
  CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph) return;
  // With a selection, DeleteForTyping() has done the whole deletion and no further character may
  // go.
  if (!hadSelection) {
    if (static_cast<uint32_t>(at.offset) >= paragraph->Length()) {
      CParagraph* next = paragraphs_.At(at.paragraph + 1);
      if (!next) return;  // the end of the text
      DropLineList();
      paragraph->AppendParagraph(*next);
      paragraphs_.DeleteAt(at.paragraph + 1);
      flags_ &= static_cast<uint8_t>(~kLaidOut);
      if (hwnd) FullLayout();
      PlaceCaret(ToCaretPos(at), false);
      Refresh();
      MarkModified();
      return;
    }
    DropLineList();
    paragraph->DeleteText(static_cast<uint32_t>(at.offset), 1);
    flags_ &= static_cast<uint8_t>(~kLaidOut);
  }
  if (hwnd) RelayoutKeepingCaret();
  // RelayoutKeepingCaret() may put the caret on the first text line, so the caret is placed again
  // afterwards.
  PlaceCaret(ToCaretPos(at), false);
  Refresh();
  MarkModified();
}

void CFormatHtml::SplitParagraph() {
  TextOffset at;
  DeleteForTyping(&at);
  CParagraph* paragraph = paragraphs_.At(at.paragraph);
  if (!paragraph) return;
  DropLineList();
  const uint32_t offset = static_cast<uint32_t>(std::clamp<int32_t>(at.offset, 0, static_cast<int32_t>(paragraph->Length())));
  std::unique_ptr<CParagraph> tail = paragraph->SplitAt(offset);
  if (!tail) return;
  const int32_t block = tail->blockEntry.id;
  // The range test relies on the heading ids running in sequence from H1 to H6. Splitting inside a
  // heading leaves text in the tail, which then keeps its block tag.
  if (tail->Length() == 0 && block >= kTagIdH1 && block <= kTagIdH6) {
    // Enter at a heading's end goes on with a plain paragraph.
    tail->SetBlockTag(kTagIdP);
    tail->listLevel = 0;
    tail->listKind = 0;
  }
  paragraphs_.InsertAt(at.paragraph + 1, tail.release());
  flags_ &= static_cast<uint8_t>(~kLaidOut);
  if (hwnd) FullLayout();
  PlaceCaret(ToCaretPos(TextOffset{at.paragraph + 1, 0}), false);
  Refresh();
  MarkModified();
}

}  // namespace vorn
