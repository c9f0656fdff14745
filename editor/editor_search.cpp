/*
 * Runs an editor's find and replace: the dialogs' commands reach a CEditorSearch, which writes its
 * texts and options into the one find record and hands that to the kernel. The record, the
 * remembered texts, the pending search and the two dialogs are shared by all editors;
 * g_dialogTarget names the object the dialogs serve now. Showing a dialog first takes defaults
 * from the text and the last search, and a button press reads the dialog's items back before it
 * acts. FindNext ends an earlier pending search before it starts its own, while a single Replace
 * goes on from one that is open.
 */
#include "editor/editor_search.h"

#include <algorithm>

#include "editor/command_lists.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/scrivo_view.h"
#include "engine/objects/window_utilities.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

constexpr unsigned kReachedStart = 33229, kContinueFromEnd = 33230;
constexpr unsigned kReachedEnd = 33231, kContinueFromStart = 33232;
constexpr unsigned kNotFound = 33233, kReadOnlyText = 33260;
constexpr UINT kSelectItemMessage = 1025;

// Replace patches the last two of these lists by step number: ReplaceText is step 1 of ReplaceList
// and FindNextText step 0 of FindNextTextList. A step put in front of either shifts the numbers
// that Replace gives to Set.
VORN_LIST_TEMPLATE(EndMatchList, .Add("EndMatchMark").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(HomeList, .Add("HomeCursor").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(EndOfTextList, .Add("EndCursor").Add("RightOfLine").Add("FixScreenPos").Add("EndList"))
// Each replacement is an undo step of its own.
VORN_LIST_TEMPLATE(ReplaceList, .Add("BeginUndoStep").Add("ReplaceText").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(FindNextTextList, .Add("FindNextText").Add("FixScreenPos").Add("EndList"))

FindRecord g_findRecord = [] {
  FindRecord r;
  r.search.options[0] = 1;  // whole document
  r.search.options[1] = 1;  // from the cursor
  r.search.options[2] = 1;  // forward
  return r;
}();
// The kernel's open search, kept between calls so that Replace can act on the match FindNext
// found; null when none is open.
Search* g_pending = nullptr;
bool g_remembered = false;
std::u16string g_rememberedSearch, g_rememberedReplace;
HWND g_findDialog = nullptr, g_replaceDialog = nullptr;
CEditorSearch* g_dialogTarget = nullptr;

void ReadRememberedTexts() {
  if (g_remembered) return;
  g_remembered = true;
  g_rememberedSearch = ReadSettingString(u"ScrivoEditor", u"TempSearchString", u"", kEditorSearchTextSize);
  g_rememberedReplace = ReadSettingString(u"ScrivoEditor", u"TempReplaceString", u"", kEditorSearchTextSize);
}

std::u16string_view Text(unsigned id) { return ResourceString(id); }

void RunList(CScrivoView* view, const ListTemplate& t) {
  if (view == nullptr) return;
  PatchedList list(t);
  view->Run(list.Data());
}

// Copies what fits and ends it with a zero: with room for 256, a text of 300 keeps its first 255
// characters. The capacity must be at least 1, or capacity - 1 wraps around.
void CopyPattern(char16_t* to, size_t capacity, std::u16string_view text) {
  size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, to);
  to[n] = 0;
}

// ---- the stand-in dialogs ----

std::u16string ItemText(HWND dialog, int id) {
  char16_t buffer[256] = {};
  GetDlgItemTextW(dialog, id, buffer, 256);
  return buffer;
}

void ReadDialogInto(HWND dialog, CEditorSearch& target, bool replace) {
  target.SetSearchText(ItemText(dialog, kFindTextItem));
  if (replace) target.SetReplaceText(ItemText(dialog, kReplaceTextItem));
  uint8_t& o = *target.Options();
  auto check = [&](int id, uint8_t bit) {
    // Touches this item's bit alone, so kFindContinued and kFindKnown outlast a button press.
    o = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? uint8_t(o | bit) : uint8_t(o & ~bit);
  };
  check(kMatchCaseItem, kFindMatchCase);
  check(kWholeWordItem, kFindWholeWords);
  check(kBackwardItem, kFindBackward);
}

void FillDialog(HWND dialog, CEditorSearch& target, bool replace) {
  SetDlgItemTextW(dialog, kFindTextItem, target.SearchText().c_str());
  if (replace) SetDlgItemTextW(dialog, kReplaceTextItem, target.ReplaceText().c_str());
  uint8_t o = *target.Options();
  CheckDlgButton(dialog, kMatchCaseItem, (o & kFindMatchCase) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kWholeWordItem, (o & kFindWholeWords) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kBackwardItem, (o & kFindBackward) ? BST_CHECKED : BST_UNCHECKED);
}

// Serves both dialogs and tells them apart by handle. While the window is being created its handle
// is not stored yet, so what is handled then must not depend on `replace`.
intptr_t SearchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  bool replace = dialog == g_replaceDialog;
  if (message == kSelectItemMessage) {
    SendDlgItemMessageW(dialog, int(wParam), EM_SETSEL, 0, -1);
    return 1;
  }
  if (message != WM_COMMAND) return message == WM_INITDIALOG ? 1 : 0;
  CEditorSearch* target = g_dialogTarget;
  int id = int(wParam & 0xFFFF);
  // Cancel only hides the window, which is kept for the next use; it comes before the target check
  // so that a dialog without an editor can still be closed.
  if (id == IDCANCEL) {
    ShowWindow(dialog, SW_HIDE);
    return 1;
  }
  if (target == nullptr) return 0;
  if (id == kFindNextItem) {
    ReadDialogInto(dialog, *target, replace);
    target->FindNext();
    return 1;
  }
  if (replace && (id == kReplaceItem || id == kReplaceAllItem)) {
    ReadDialogInto(dialog, *target, true);
    target->Replace(id == kReplaceAllItem);
    return 1;
  }
  return 0;
}

// Measures are in dialog units. The check boxes stand 12 apart from y: at 24, 36 and 48 in the
// find dialog, at 42, 54 and 66 in the replace dialog, whose second text row needs the room.
std::string SearchDialogTemplate(bool replace) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  t.cx = 236;
  t.cy = replace ? 96 : 72;
  t.title = replace ? u"Replace" : u"Find";
  t.face = u"MS Shell Dlg";
  t.pointSize = 8;
  auto add = [&](std::u16string cls, std::u16string title, WORD id, DWORD style, short x, short y, short cx, short cy) {
    ItemTemplate item;
    item.className = std::move(cls);
    item.title = std::move(title);
    item.id = id;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    t.items.push_back(item);
  };
  add(u"STATIC", u"Find &what:", 0xFFFF, 0, 6, 8, 50, 8);
  add(u"EDIT", u"", kFindTextItem, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 6, 110, 12);
  short y = 24;
  if (replace) {
    add(u"STATIC", u"Re&place with:", 0xFFFF, 0, 6, 26, 50, 8);
    add(u"EDIT", u"", kReplaceTextItem, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 24, 110, 12);
    y = 42;
  }
  add(u"BUTTON", u"Match &case", kMatchCaseItem, WS_TABSTOP | BS_AUTOCHECKBOX, 6, y, 80, 10);
  add(u"BUTTON", u"&Whole words", kWholeWordItem, WS_TABSTOP | BS_AUTOCHECKBOX, 6, short(y + 12), 80, 10);
  add(u"BUTTON", u"&Backward", kBackwardItem, WS_TABSTOP | BS_AUTOCHECKBOX, 6, short(y + 24), 80, 10);
  add(u"BUTTON", u"&Find Next", kFindNextItem, WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 6, 52, 14);
  if (replace) {
    add(u"BUTTON", u"&Replace", kReplaceItem, WS_TABSTOP, 178, 24, 52, 14);
    add(u"BUTTON", u"Replace &All", kReplaceAllItem, WS_TABSTOP, 178, 42, 52, 14);
  }
  add(u"BUTTON", u"Cancel", IDCANCEL, WS_TABSTOP, 178, replace ? 60 : 24, 52, 14);
  return BuildDialogTemplate(t);
}

// Shows the dialog (made on first use), filled from the editor, with its
// text selected and the focus in it.
void ShowSearchDialog(HWND& dialog, bool replace, CEditorSearch& target, HWND parent) {
  // The dialog is owned by the editor window that first asked for it and is destroyed with that
  // window; IsWindow notices this and the dialog is made again.
  if (dialog == nullptr || !IsWindow(dialog)) {
    std::string bytes = SearchDialogTemplate(replace);
    dialog = CreateDialogIndirectParamW(nullptr, bytes.data(), parent, &SearchDialogProc, 0);
    if (dialog == nullptr) return;
    SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  // The target is set on each call because one dialog serves all editors; it must be in place
  // before the window can take a button press.
  g_dialogTarget = &target;
  FillDialog(dialog, target, replace);
  ShowWindow(dialog, SW_SHOW);
  SetFocus(dialog);
  SendMessageW(dialog, kSelectItemMessage, kFindTextItem, 0);
  if (HWND text = GetDlgItem(dialog, kFindTextItem)) SetFocus(text);
  if (HWND next = GetDlgItem(dialog, kFindNextItem)) SetFocus(next);
}

void FocusVisibleDialog() {
  for (HWND d : {g_findDialog, g_replaceDialog})
    if (d != nullptr && IsWindow(d) && IsWindowVisible(d)) SetFocus(d);
}

}  // namespace

// MessageBoxW needs texts that end in a zero, which a string view does not promise, hence the
// copies.
int SourceEditorSite::ShowMessage(HWND owner, std::u16string_view text, std::u16string_view caption, UINT style) {
  std::u16string body(text), title(caption);
  return MessageBoxW(owner, body.c_str(), title.c_str(), style);
}

FindRecord& TheFindRecord() { return g_findRecord; }
std::u16string& RememberedSearchText() {
  ReadRememberedTexts();
  return g_rememberedSearch;
}
std::u16string& RememberedReplaceText() {
  ReadRememberedTexts();
  return g_rememberedReplace;
}
Search*& PendingSearch() { return g_pending; }
HWND FindDialogWindow() { return g_findDialog; }
HWND ReplaceDialogWindow() { return g_replaceDialog; }

CEditorSearch::CEditorSearch(SourceEditorSite& site) : site_(site) {
  ReadRememberedTexts();
  windowsCharacterSet_ = CurrentLocale != nullptr && CurrentLocale->Kind() == 2;
}

// Clears the target so that SearchDialogProc does not call an object that is gone. A dialog
// serving another editor stays open.
CEditorSearch::~CEditorSearch() {
  if (g_dialogTarget == this) {
    g_dialogTarget = nullptr;
    for (HWND d : {g_findDialog, g_replaceDialog})
      if (d != nullptr && IsWindow(d)) ShowWindow(d, SW_HIDE);
  }
}

void CEditorSearch::FitInto(char16_t* field, std::u16string_view text) { CopyPattern(field, kEditorSearchTextSize, text); }
void CEditorSearch::SetSearchText(std::u16string_view text) { FitInto(searchText_, text); }
void CEditorSearch::SetReplaceText(std::u16string_view text) { FitInto(replaceText_, text); }

bool CEditorSearch::IsAtStart() {
  CScrivoView* v = site_.EditorView();
  return v != nullptr && v->Position()->cursorLine == 1 && v->Position()->cursorColumn == 1;
}

// The end is the position behind the last character: in a last line of 5 characters column 6
// counts, column 5 does not. Without a view the answer is true, where IsAtStart says false.
bool CEditorSearch::IsAtEnd() {
  CScrivoView* v = site_.EditorView();
  if (v == nullptr || v->Instance() == nullptr) return true;
  int32_t count = v->Instance()->lineCount;
  const ViewPosition* p = v->Position();
  return p->cursorLine > count || (p->cursorLine == count && p->cursorColumn > v->GetLineLength(count));
}

void CEditorSearch::CancelSelection() {
  CScrivoView* v = site_.EditorView();
  if (v == nullptr) return;
  static const ListTemplate hide = ListTemplate().Add("HideBlock").Add("EndList");
  RunList(v, hide);
  v->UpdateAllViews(false);
}

// A nonzero number takes the text from the error messages, with `second` passed along; otherwise
// `text` and `second` are joined by two blanks. The focus goes to the editor afterwards, so
// FindNext calls FocusVisibleDialog to bring it back to the dialog.
int CEditorSearch::SearchMessage(HWND owner, UINT style, std::u16string_view text, std::u16string_view second,
                                 unsigned number) {
  std::u16string body;
  if (number != 0) {
    body = ErrorMessageText(number, second);
  } else {
    body = std::u16string(text);
    if (!second.empty()) body += u"  " + std::u16string(second);
  }
  int answer = site_.ShowMessage(owner, body, site_.Title(), style);
  if (HWND w = site_.Window()) SetFocus(w);
  return answer;
}

bool CEditorSearch::CheckWritable() {
  if (!site_.ReadOnly()) return true;
  SearchMessage(site_.Window(), MB_ICONEXCLAMATION, Text(kReadOnlyText), u"");
  return false;
}

void CEditorSearch::PutOptionsIntoRecord() {
  // options[2] means forward, so the backward bit goes in inverted. The first two options are left
  // as they were.
  g_findRecord.search.options[2] = (options_ & kFindBackward) ? 0 : 1;
  g_findRecord.search.options[3] = (options_ & kFindMatchCase) ? 1 : 0;
  g_findRecord.search.options[4] = (options_ & kFindWholeWords) ? 1 : 0;
}

// Chooses the pattern in this order: the first line of a block that holds the cursor, the word at
// the cursor if no search text is remembered, then the record's last pattern. An empty result
// falls back on the remembered text. The replacement comes from the record, or from the remembered
// text when the record has none.
void CEditorSearch::TakeSearchDefaults() {
  CScrivoView* v = site_.EditorView();
  bool unset = g_rememberedSearch.empty();
  std::u16string pattern = g_findRecord.search.pattern;
  if (v != nullptr && v->Instance() != nullptr) {
    const ViewPosition* p = v->Position();
    int16_t length = v->GetLineLength(p->cursorLine);
    if (length > 0) {
      if (IDEApi_HasValidBlock(v->Host()->kernel->runCommands, v->Position()) &&
          v->IsInBlock(p->cursorLine, p->cursorColumn)) {
        char16_t* block = v->GetTextCopy(255);
        if (block != nullptr) {
          std::u16string text = block;
          delete[] block;
          // A block of several lines gives its first line only: "foo", CR LF, "bar" leaves "foo".
          // Without a line end find_first_of returns npos and substr keeps the whole text.
          pattern = text.substr(0, text.find_first_of(u"\r\n"));
          unset = false;
        }
      } else if (unset) {
        char16_t* line = v->GetTextAt(p->cursorLine, std::min<int>(length, 255));
        if (line != nullptr) {
          std::u16string text = line;
          delete[] line;
          auto separator = [](char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; };
          // In "int total" with the cursor in column 7, `at` is 6 and the loops widen it to 4 and
          // 9, which gives "total". The clamp keeps a cursor beyond the line's end inside the
          // text.
          int at = std::clamp<int>(p->cursorColumn - 1, 0, int(text.size()));
          int a = at, b = at;
          while (a > 0 && !separator(text[size_t(a - 1)])) --a;
          while (b < int(text.size()) && !separator(text[size_t(b)])) ++b;
          pattern = text.substr(size_t(a), size_t(b - a));
        }
      }
    }
  }
  CopyPattern(g_findRecord.search.pattern, 256, pattern);
  // `unset` is still true only when neither a remembered text nor a block gave one; the pattern,
  // even an empty one, then becomes the remembered text. Otherwise an empty pattern must not wipe
  // out the remembered one.
  if (unset) {
    SetSearchText(pattern);
    g_rememberedSearch = SearchText();
  } else {
    if (!pattern.empty()) g_rememberedSearch = std::u16string(pattern.substr(0, kEditorSearchTextSize - 1));
    SetSearchText(g_rememberedSearch);
  }
  std::u16string replacement = g_findRecord.replacement;
  if (g_rememberedReplace.empty()) {
    SetReplaceText(replacement);
    g_rememberedReplace = ReplaceText();
  } else {
    if (!replacement.empty()) g_rememberedReplace = std::u16string(replacement.substr(0, kEditorSearchTextSize - 1));
    SetReplaceText(g_rememberedReplace);
  }
  replacements_ = 0;
  options_ = uint8_t(options_ & ~(kFindContinued | kFindWholeText | kFindFromCursor | kFindBackward | kFindMatchCase |
                                  kFindWholeWords));
  const uint8_t* o = g_findRecord.search.options;
  if (o[0]) options_ |= kFindWholeText;
  if (o[1]) options_ |= kFindFromCursor;
  if (!o[2]) options_ |= kFindBackward;
  if (o[3]) options_ |= kFindMatchCase;
  if (o[4]) options_ |= kFindWholeWords;
}

void CEditorSearch::ShowFindDialog() {
  TakeSearchDefaults();
  if (g_replaceDialog != nullptr && IsWindow(g_replaceDialog)) ShowWindow(g_replaceDialog, SW_HIDE);
  ShowSearchDialog(g_findDialog, false, *this, site_.Window());
}

void CEditorSearch::ShowReplaceDialog() {
  if (!CheckWritable()) return;
  CScrivoView* v = site_.EditorView();
  g_pending = nullptr;
  uint8_t wholeDocument = g_findRecord.search.options[0];
  TakeSearchDefaults();
  if (v != nullptr) v->SetSearching(true);
  if (g_findDialog != nullptr && IsWindow(g_findDialog)) ShowWindow(g_findDialog, SW_HIDE);
  ShowSearchDialog(g_replaceDialog, true, *this, site_.Window());
  if (v == nullptr) return;
  if (g_pending != nullptr) IDEApi_EndSearch(v->Host()->kernel->runCommands, v->Position(), &g_pending);
  if (replacements_ > 0) v->UpdateAllViews(true);
  v->SetSearching(false);
  g_findRecord.search.options[0] = wholeDocument;
}

void CEditorSearch::SaveSearchStrings() {
  CScrivoView* v = site_.EditorView();
  if (v != nullptr && v->Instance() != nullptr) {
    EditKernel* k = EditKernel::From(v->Instance());
    // A match that the kernel has only marked is turned into a selection, in the current block
    // type.
    if (k->matchMarkPending) {
      RunEntry run = v->Host()->kernel->runCommands;
      v->SelectRange(k->matchMark, IDEApi_GetBlockType(run, v->Position()));
      v->UpdateAllViews(false);
    }
  }
  if (!g_rememberedSearch.empty()) WriteSettingString(u"ScrivoEditor", u"TempSearchString", g_rememberedSearch);
  if (!g_rememberedReplace.empty()) WriteSettingString(u"ScrivoEditor", u"TempReplaceString", g_rememberedReplace);
}

bool CEditorSearch::FindNext() {
  CScrivoView* v = site_.EditorView();
  if (v == nullptr || v->Instance() == nullptr) return false;
  RunEntry run = v->Host()->kernel->runCommands;
  ViewPosition* p = v->Position();
  std::u16string_view text = searchText_;
  if (text.empty() || (!g_rememberedSearch.empty() && StrCollate(g_rememberedSearch, text) == 0))
    text = g_rememberedSearch;
  CopyPattern(g_findRecord.search.pattern, 256, text);
  PutOptionsIntoRecord();
  if (g_pending != nullptr) IDEApi_EndSearch(run, p, &g_pending);
  g_pending = nullptr;
  const int32_t line = p->cursorLine;
  const int16_t column = p->cursorColumn;
  const bool backward = (options_ & kFindBackward) != 0;
  int32_t startLine = line;
  if (backward && IDEApi_HasValidBlock(run, p)) {
    LinePaintInfo block;
    if (v->Host()->kernel->getBlockForPaint(0, &block, p) == 1 && block.blockShown) {
      startLine = block.blockBeginLine;
      if (block.blockBeginColumn <= 1) {
        --startLine;
        if (startLine >= 1) v->MoveTo(startLine, v->GetLineLength(startLine) + 1);
      } else {
        v->MoveTo(startLine, block.blockBeginColumn);
      }
    }
  }
  bool found = false;
  if (startLine >= 1 && (backward || startLine <= v->Instance()->lineCount)) {
    uint8_t code = 0;
    found = IDEApi_FindNext(run, p, &code, &g_pending, g_findRecord.search);
  }
  if (found) {
    if (g_rememberedSearch.empty()) g_rememberedSearch = std::u16string(text);
    SaveSearchStrings();
    // Remembers that the text occurs, so that a miss after going on from the other end reports the
    // end of the text and not that nothing was found.
    options_ |= kFindKnown;
    v->UpdateAllViews(false);
    return true;
  }
  v->MoveTo(line, column);
  if (g_pending != nullptr) IDEApi_EndSearch(run, p, &g_pending);
  g_pending = nullptr;
  RunList(v, EndMatchList());
  v->UpdateAllViews(false);
  std::u16string_view first = Text(backward ? kReachedStart : kReachedEnd);
  std::u16string_view second = Text(backward ? kContinueFromEnd : kContinueFromStart);
  // Set once the user has agreed to go on from the other end, so a miss now ends the search with a
  // message and no question.
  if (options_ & kFindContinued) {
    if ((options_ & kFindKnown) || replacements_ > 0) {
      SearchMessage(site_.Window(), MB_ICONASTERISK, first, u"");
      options_ = uint8_t(options_ & ~kFindContinued);
    } else {
      SearchMessage(site_.Window(), MB_ICONASTERISK, Text(kNotFound), u"");
      // The round of the question is over here too: the next search asks again.
      options_ = uint8_t(options_ & ~kFindContinued);
    }
    FocusVisibleDialog();
    return false;
  }
  if (SearchMessage(site_.Window(), MB_YESNO | MB_ICONASTERISK, first, second) != IDYES) return false;
  // The cursor goes to the far end and FindNext calls itself. With kFindContinued set a second
  // miss takes the branch above, so the recursion is one level deep.
  RunList(v, backward ? EndOfTextList() : HomeList());
  options_ |= kFindContinued;
  FocusVisibleDialog();
  return FindNext();
}

bool CEditorSearch::Replace(bool all) {
  CScrivoView* v = site_.EditorView();
  if (v == nullptr || v->Instance() == nullptr) return false;
  if (!CheckWritable()) return false;
  CHourGlass replacing;
  RunEntry run = v->Host()->kernel->runCommands;
  ViewPosition* p = v->Position();
  std::u16string_view text = searchText_;
  if (text.empty()) text = g_rememberedSearch;
  CopyPattern(g_findRecord.search.pattern, 256, text);
  CopyPattern(g_findRecord.replacement, 256, replaceText_);
  PutOptionsIntoRecord();
  g_findRecord.replaceAll = all ? 1 : 0;
  g_findRecord.replaceMode = 1;
  // `text` may be a view of g_rememberedSearch itself, so a separate string is made before the
  // assignment; the view is not used after this.
  g_rememberedSearch = std::u16string(text);
  g_rememberedReplace = replaceText_;
  const int32_t line = p->cursorLine;
  const int16_t column = p->cursorColumn;
  const bool backward = (options_ & kFindBackward) != 0;
  // Replacing all starts from the far end, so the cursor's place and an open search do not matter.
  if (all) {
    if (g_pending != nullptr) IDEApi_EndSearch(run, p, &g_pending);
    g_pending = nullptr;
    RunList(v, backward ? EndOfTextList() : HomeList());
  }
  // With a match still open from FindNext this step is skipped and that match is replaced.
  // Otherwise the first match is found here and replaced in the same call.
  if (g_pending == nullptr) {
    uint8_t code = 0;
    if (!IDEApi_FindNext(run, p, &code, &g_pending, g_findRecord.search)) {
      if (g_pending != nullptr) IDEApi_EndSearch(run, p, &g_pending);
      g_pending = nullptr;
      if (all) v->MoveTo(line, column);
      v->UpdateAllViews(true);
      return false;
    }
  }
  // The match mark stays: the kernel replaces only the match it marks.
  for (;;) {
    ++replacements_;
    PatchedList replace(ReplaceList());
    replace.Set(1, 0, static_cast<void*>(&g_pending)).Set(1, 1, static_cast<const void*>(g_findRecord.replacement));
    v->Run(replace.Data());
    if (!all) break;
    // The list's step answers through `found`, which starts at 0 in each round; when it is still 0
    // the search is closed and the loop ends.
    uint8_t found = 0;
    PatchedList next(FindNextTextList());
    next.Set(0, 0, static_cast<void*>(&g_pending)).Set(0, 1, static_cast<void*>(&found));
    v->Run(next.Data());
    if (!found) {
      IDEApi_EndSearch(run, p, &g_pending);
      g_pending = nullptr;
      break;
    }
  }
  v->UpdateAllViews(true);
  return true;
}

}  // namespace vorn::editor
