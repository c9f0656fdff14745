// Template editing of the edit window: the cursor kept off literals,
// calculator-style numbers, dates part by part, deleting in place.
#include "controls/edit/string_edit.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "controls/edit/clipboard_text.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "host/os/input.h"

namespace vorn {

namespace {
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSign(char16_t c) { return c == u'-' || c == u'+'; }

// Typing over a selection in overwrite state inserts that one character.
struct InsertForOneCharacter {
  explicit InsertForOneCharacter(bool on) : restore(on && !EntryInsertState()) {
    if (restore) SetEntryInsertState(true);
  }
  ~InsertForOneCharacter() { End(); }
  // Overwrite again; answers whether the insert state was switched.
  bool End() {
    const bool was = restore;
    if (restore) SetEntryInsertState(false);
    restore = false;
    return was;
  }
  bool restore;
};
}  // namespace

int CStringEdit::PointPosition() const {
  const size_t point = templ.find(u'.');
  return NumericEditing() && point != std::u16string::npos ? static_cast<int>(point) : -1;
}

bool CStringEdit::MayRest(int position) const {
  if (position >= static_cast<int>(templ.size()) || !IsLiteralAt(position)) return true;
  if (!NumericEditing()) return false;
  if (EntryInsertState() && position == PointPosition()) return true;  // the calculator's place
  return position < TextLength() && IsSign(text[static_cast<size_t>(position)]);
}

void CStringEdit::PlaceLiterals() {
  if (!TemplateMode()) return;
  if (text.size() < templ.size()) text.resize(templ.size(), u' ');
  width = std::max(width, static_cast<int>(text.size()));  // the cursor may reach the template's end
  const SetState& set = GetSetState();
  const bool numeric = NumericEditing();
  const int point = PointPosition();
  bool digitLeft = false;
  for (int i = 0; i < static_cast<int>(templ.size()); ++i) {
    char16_t& c = text[static_cast<size_t>(i)];
    const char16_t t = templ[static_cast<size_t>(i)];
    if (!IsLiteralAt(i)) {
      if (numeric && point >= 0 && i > point && c == u' ') c = u'0';
      digitLeft = digitLeft || IsDigit(c);
    } else if (numeric && t == u'.') {
      c = set.point;
    } else if (numeric && t == u',') {
      if (!IsSign(c)) c = digitLeft ? set.separator : u' ';
    } else if (c == u' ') {
      c = t;
    }
  }
}

int CStringEdit::AdjustCursor(int position) {
  perCharacterMeasuring = TemplateMode() ? 1 : 0;
  rightAligned = (CEntryContext::flags & kEntryRightAlign) ? 1 : 0;
  centred = (CEntryContext::flags & kEntryInteriorAlign) ? 1 : 0;
  if (!TemplateMode()) return position;
  PlaceLiterals();
  const int size = static_cast<int>(templ.size());
  int p = std::clamp(position, 0, size);
  while (p < size && !MayRest(p)) ++p;
  if (NumericEditing()) {
    if (EntryInsertState()) {
      const SetState& set = GetSetState();
      int first = 0;
      while (first < TextLength() && !(IsDigit(text[static_cast<size_t>(first)]) ||
                                       IsSign(text[static_cast<size_t>(first)]) ||
                                       text[static_cast<size_t>(first)] == set.point))
        ++first;
      // Without a digit yet the calculator's place is the integer part's end.
      const int point = PointPosition();
      p = std::max(p, first < TextLength() ? first : point >= 0 ? point : size);
    } else {
      p = std::min(p, std::max(TextLength() - 1, 0));
    }
  }
  return p;
}

void CStringEdit::Refresh(int from) {
  modified = 1;
  RedrawRange(from, -1);
}

void CStringEdit::BlankRange(int from, int to) {
  for (int p = std::max(from, 0); p < std::min(to, TextLength()); ++p)
    if (!IsLiteralAt(p)) text[static_cast<size_t>(p)] = u' ';
}

// The characters of the editable places in [from, to) moved to its right end.
void CStringEdit::RightAlignPart(int from, int to) {
  std::vector<int> places;
  std::u16string kept;
  for (int p = from; p < std::min(to, TextLength()); ++p) {
    if (IsLiteralAt(p)) continue;
    places.push_back(p);
    if (text[static_cast<size_t>(p)] != u' ') kept += text[static_cast<size_t>(p)];
    text[static_cast<size_t>(p)] = u' ';
  }
  auto c = kept.rbegin();
  for (auto place = places.rbegin(); place != places.rend() && c != kept.rend(); ++place, ++c)
    text[static_cast<size_t>(*place)] = *c;
}

void CStringEdit::RightAlignInteger(int point) {
  RightAlignPart(0, point);
  PlaceLiterals();
}

void CStringEdit::RepackNumber() {
  const int point = PointPosition();
  RightAlignPart(0, point < 0 ? static_cast<int>(templ.size()) : point);
  if (point >= 0) {
    std::vector<int> places;
    std::u16string kept;
    for (int p = point + 1; p < std::min(static_cast<int>(templ.size()), TextLength()); ++p) {
      if (IsLiteralAt(p)) continue;
      places.push_back(p);
      if (text[static_cast<size_t>(p)] != u' ') kept += text[static_cast<size_t>(p)];
    }
    for (size_t k = 0; k < places.size(); ++k) text[static_cast<size_t>(places[k])] = k < kept.size() ? kept[k] : u'0';
  }
  PlaceLiterals();
}

void CStringEdit::ClearFrom(int position) {
  for (int p = position; p < std::min(static_cast<int>(templ.size()), TextLength()); ++p)
    if (!IsLiteralAt(p)) text[static_cast<size_t>(p)] = u' ';
  PlaceLiterals();
}

// The digits (and a leading sign) of the integer places up to at move one
// place left; c goes into the place at.
bool CStringEdit::ShiftIntegerLeft(int at, char16_t c) {
  std::vector<int> places;
  for (int p = 0; p <= at; ++p)
    if (!IsLiteralAt(p)) places.push_back(p);
  if (places.empty() || text[static_cast<size_t>(places.front())] != u' ') return false;
  for (size_t k = 0; k + 1 < places.size(); ++k)
    text[static_cast<size_t>(places[k])] = text[static_cast<size_t>(places[k + 1])];
  text[static_cast<size_t>(places.back())] = c;
  return true;
}

// ---- typing

// What a typed character may change, kept so that a refused one changes
// nothing: the selection it would have replaced stays, and so does the
// value behind it.
struct CStringEdit::KeptEdit {
  std::u16string text;
  int cursor, selecting, selectionAnchor, selectionEnd, modified, firstVisible;
  bool operator==(const KeptEdit&) const = default;
};

CStringEdit::KeptEdit CStringEdit::KeepEdit() const {
  return {text, cursor, selecting, selectionAnchor, selectionEnd, modified, firstVisible};
}

void CStringEdit::PutBack(const KeptEdit& kept) {
  KeptEdit now = KeepEdit();
  now.modified = kept.modified;
  now.firstVisible = kept.firstVisible;
  if (now == kept) return;
  std::tie(text, cursor, selecting, selectionAnchor, selectionEnd, modified, firstVisible) =
      std::tie(kept.text, kept.cursor, kept.selecting, kept.selectionAnchor, kept.selectionEnd, kept.modified,
               kept.firstVisible);
  RedrawRange(0, -1);
  ScrollToCursor(cursor, false);
}

void CStringEdit::TypeChar(char16_t c) {
  const KeptEdit kept = KeepEdit();
  if (!TemplateMode()) {
    if (c < u' ') {
      CancelSelection();
      return;
    }
    if (HasSelection()) DeleteSelection();
    if (!InsertChar(c)) PutBack(kept);
    return;
  }
  if (c < u' ') return;
  const SetState& set = GetSetState();
  if (NumericEditing() && !dateValue && c == set.point) {
    DecimalPointKey(c);
    return;
  }
  if (dateValue && c == set.dateSeparator) {
    DateSeparatorKey(c);
    return;
  }
  if (!InsertChar(c)) PutBack(kept);
}

bool CStringEdit::InsertChar(char16_t c) {
  if (!TemplateMode()) {
    char16_t accepted = c;
    if (!AcceptKey(accepted)) {
      BeepIfBellOn();
      return false;
    }
    return CSEdit::InsertChar(accepted);
  }
  if (TextLocked()) {
    BeepIfBellOn();
    return false;
  }
  const bool overSelection = HasSelection();
  if (overSelection) DeleteSelection();
  InsertForOneCharacter forced(overSelection);
  const bool insert = EntryInsertState();
  const bool numeric = NumericEditing();
  const int point = PointPosition();
  PlaceLiterals();
  if (insert && numeric && (point < 0 || cursor <= point)) {
    // A lone '0' left of the point gives way to the first digit.
    const int end = point < 0 ? TextLength() : point;
    int digits = 0, zeroAt = -1;
    for (int p = 0; p < end; ++p) {
      const char16_t t = text[static_cast<size_t>(p)];
      if (IsDigit(t)) {
        ++digits;
        if (t == u'0') zeroAt = p;
      }
    }
    if (digits == 1 && zeroAt >= 0) text[static_cast<size_t>(zeroAt)] = u' ';
  }
  char16_t accepted = c;
  int at = cursor;
  if (!AcceptKey(accepted, &at)) {
    BeepIfBellOn();
    return false;
  }
  int changedFrom = at;
  if (insert && numeric && (point < 0 || cursor <= point)) {
    if (!ShiftIntegerLeft(at, accepted)) {
      BeepIfBellOn();
      return false;
    }
    changedFrom = 0;
  } else if (insert && numeric) {
    text.insert(static_cast<size_t>(at), 1, u'0');
    text.pop_back();
    text[static_cast<size_t>(at)] = accepted;
  } else if (insert) {
    int end = at;
    while (end < static_cast<int>(templ.size()) && !IsLiteralAt(end)) ++end;
    for (int p = end - 1; p > at; --p) text[static_cast<size_t>(p)] = text[static_cast<size_t>(p - 1)];
    text[static_cast<size_t>(at)] = accepted;
  } else {
    if (numeric && text[static_cast<size_t>(at)] == u' ') ClearFrom(at);
    text[static_cast<size_t>(at)] = accepted;
  }
  PlaceLiterals();
  Refresh(changedFrom);
  SetCursor(at + 1, false);
  // Back in overwrite the cursor leaves the calculator's place at the point,
  // so that the next key lands on a digit.
  if (forced.End()) SetCursor(cursor, false);
  return true;
}

void CStringEdit::DecimalPointKey(char16_t c) {
  const SetState& set = GetSetState();
  const size_t point = text.find(set.point);
  if (point == std::u16string::npos) {
    if (HasFunction(u'Z'))
      InsertChar(c);
    else if (OnOffSettingIsOn(kSetConfirm))
      BeepIfBellOn();
    return;
  }
  if (static_cast<int>(point) < cursor) return;
  RightAlignInteger(static_cast<int>(point));
  Refresh(0);
  SetCursor(static_cast<int>(point) + 1, false);
}

void CStringEdit::DateSeparatorKey(char16_t c) {
  const char16_t mark = GetSetState().dateSeparator;
  const size_t datePart = std::min(templ.size(), MakeDatePicture().size());
  const size_t next = text.find(mark, static_cast<size_t>(cursor));
  const bool lastPart = next == std::u16string::npos || next >= datePart;
  if (lastPart) {
    InsertChar(c);
    return;
  }
  // Right after a separator the cursor already stands at the start of the
  // next part (the typing skipped the literal): the key has done its work,
  // so "12/31/24" typed in full keeps each part in its place.
  if (cursor > 0 && text[static_cast<size_t>(cursor - 1)] == mark) return;
  const size_t before = cursor > 0 ? text.rfind(mark, static_cast<size_t>(cursor - 1)) : std::u16string::npos;
  const int start = before == std::u16string::npos ? 0 : static_cast<int>(before) + 1;
  RightAlignPart(start, static_cast<int>(next));
  Refresh(start);
  SetCursor(static_cast<int>(next) + 1, false);
}

// ---- deleting

// Template deletion: the editable places of [from, to) blanked, a number's
// digits re-packed, the literals placed, the changed part repainted.
void CStringEdit::BlankAndRepack(int from, int to, int cursorAfter) {
  BlankRange(from, to);
  if (NumericEditing()) RepackNumber();
  PlaceLiterals();
  Refresh(NumericEditing() ? 0 : from);
  SetCursor(cursorAfter, false);
}

void CStringEdit::DeleteSelection() {
  if (!HasSelection()) return;
  const int low = SelectionLow(), high = SelectionHigh();
  selecting = 0;
  selectionAnchor = selectionEnd = cursor;
  if (TemplateMode()) {
    BlankAndRepack(low, high, low);
    return;
  }
  text.erase(static_cast<size_t>(low), static_cast<size_t>(std::min(high, TextLength()) - low));
  Refresh(low);
  SetCursor(low, false);
}

void CStringEdit::DeleteChar(bool shift) {
  if (!TemplateMode()) {
    CSEdit::DeleteChar(shift);
    return;
  }
  if (HasSelection()) {
    DeleteSelection();
    return;
  }
  if (TextLocked() || cursor >= static_cast<int>(templ.size())) {
    BeepIfBellOn();
    return;
  }
  BlankAndRepack(cursor, cursor + 1, cursor);
}

void CStringEdit::Backspace() {
  if (!TemplateMode()) {
    CSEdit::Backspace();
    return;
  }
  if (HasSelection()) {
    DeleteSelection();
    return;
  }
  const int start = cursor;
  if (start <= 0 || TextLocked()) {
    BeepIfBellOn();
    return;
  }
  if (start - 1 < TextLength() && text[static_cast<size_t>(start - 1)] == u' ') {
    SetCursor(start - 1, false);  // a blank on the left: only move
    return;
  }
  int p = start - 1;
  while (p >= 0 && IsLiteralAt(p) && !(TemplateCharIs(u',', p) && IsSign(text[static_cast<size_t>(p)]))) --p;
  if (p < 0) {
    BeepIfBellOn();
    return;
  }
  text[static_cast<size_t>(p)] = u' ';  // a literal place holding a sign, too
  const int point = PointPosition();
  // The calculator's integer digits close up to the right: the cursor stays.
  BlankAndRepack(p, p, NumericEditing() && EntryInsertState() && (point < 0 || start <= point) ? start : p);
}

void CStringEdit::DeleteWordRight() {
  if (!TemplateMode()) {
    CSEdit::DeleteWordRight();
    return;
  }
  if (IsLiteralAt(cursor) || cursor >= static_cast<int>(templ.size()) || TextLocked()) {
    BeepIfBellOn();
    return;
  }
  int end = cursor;
  while (end < static_cast<int>(templ.size()) && !IsLiteralAt(end)) ++end;
  BlankAndRepack(cursor, end, cursor);
}

void CStringEdit::DeleteWordLeft() {
  if (!TemplateMode()) {
    CSEdit::DeleteWordLeft();
    return;
  }
  if (cursor <= 0 || TextLocked()) return;
  BlankAndRepack(cursor - 1, cursor, cursor);
}

void CStringEdit::ClearAll() {
  if (!TemplateMode()) {
    CSEdit::ClearAll();
    return;
  }
  if (TextLocked()) return;
  BlankAndRepack(0, static_cast<int>(templ.size()), 0);
}

// ---- the clipboard, the mouse and painting

void CStringEdit::CopySelection() {
  if (!HasSelection()) return;
  int from = SelectionLow();
  const int to = std::min(SelectionHigh(), TextLength());
  if (TemplateMode()) {
    auto accepted = [&](int p) {
      char16_t c = text[static_cast<size_t>(p)];
      return !IsLiteralAt(p) && AcceptCharAtPosition(c, p);
    };
    while (from < to && !accepted(from)) ++from;
  }
  if (from >= to) return;
  if (!WriteClipboardText(hwnd, std::u16string_view(text).substr(static_cast<size_t>(from),
                                                                 static_cast<size_t>(to - from))))
    MessageBeep(0);
}

int CStringEdit::PositionFromX(int x, int mode) {
  return std::min(AdjustCursor(CSEdit::PositionFromX(x, mode)), std::max(TextLength(), 0));
}

void CStringEdit::Paint(HDC dc, const RECT& rect) {
  perCharacterMeasuring = TemplateMode() ? 1 : 0;
  CSEdit::Paint(dc, rect);
}

// ---- keys

void CStringEdit::KeyDown(UINT virtualKey, bool shift, bool control) {
  if (!TemplateMode()) {
    CSEdit::KeyDown(virtualKey, shift, control);
    return;
  }
  switch (virtualKey) {
    case VK_END: {
      int end = std::min(EndOfText(), TextLength());
      if (!EntryInsertState() && NumericEditing()) end = std::min(end, TextLength() - 1);
      SetCursor(std::max(end, 0), shift);
      break;
    }
    case VK_HOME: SetCursor(0, shift); break;
    case VK_LEFT: {
      int target = control ? WordLeft(cursor) : cursor - 1;
      while (target > 0 && !MayRest(target)) --target;
      SetCursor(std::max(target, 0), shift);
      break;
    }
    case VK_RIGHT: SetCursor(control ? WordRight(cursor) : std::min(cursor + 1, TextLength()), shift); break;
    case VK_INSERT:
      SetEntryInsertState(!EntryInsertState());
      cursor = AdjustCursor(cursor);
      ScrollToCursor(cursor, false);
      break;
    case VK_DELETE: DeleteChar(false); break;
    default: break;
  }
}

}  // namespace vorn
