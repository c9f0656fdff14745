/*
 * Carries out the source editor's commands on whatever view, file name and window its site
 * supplies, so the same code serves different hosts. Commands arrive through the message map. The
 * edits made here are mostly kernel command lists, patched copies of shared templates, or block
 * calls on the view's position, followed by a refresh of the views. Text changes first ask the
 * search object whether the text may be written, and multi-step changes run inside one joined undo
 * step. Macro recording and playback go through the latest keyboard frame object, with a flag that
 * keeps playback from nesting.
 */
#include "editor/editor_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/clipboard_exchange.h"
#include "app/file_actions.h"
#include "app/file_choice.h"
#include "app/status_bar.h"
#include "app/the_app.h"
#include "editor/colouring/classifiers.h"
#include "editor/command_lists.h"
#include "editor/editor_frame.h"
#include "editor/editor_printing.h"
#include "editor/editor_properties.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/keyboard_api.h"
#include "editor/keymap/key_macro_engine.h"
#include "editor/procedure_design.h"
#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/number_prompt.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/characters.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

constexpr unsigned kGoToLineCaption = 31234, kGoToLinePrompt = 31235;
constexpr unsigned kRecordingStarted = 34270, kRecordingStopped = 34271, kMacroPlayed = 34273;
constexpr unsigned kStopRecordingFirst = 34274, kNothingRecorded = 34275;
constexpr unsigned kRecordText = 34276, kStopRecordingText = 34277;
constexpr unsigned kCursorPaneText = 30025;
constexpr unsigned kOpenFileTitle = 33224;
constexpr size_t kCursorNameLimit = 260;

// The characters a file name under the cursor may hold: never tab, line
// ends, the apostrophe and brackets; the first attempt also stops at
// blanks, quotes and the separators of a statement.
bool IsFileNameChar(char16_t c, bool firstAttempt) {
  // These characters end a name on both attempts. Backslash, colon and dot are refused on neither,
  // so a path with a drive stays in one piece.
  if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\'' || c == u'[' || c == u']' || c == u'{' || c == u'}')
    return false;
  // The looser second set lets blanks, commas, semicolons, slashes, plus and equals signs through,
  // for names that really contain them.
  std::u16string_view refused = firstAttempt ? u" \"*|<>?,;/+=" : u"\"*|<>?";
  return refused.find(c) == std::u16string_view::npos;
}

// The column counts from 1 and is clamped to the line, so a cursor past the end still finds a name
// that ends there. The run grows both ways from the cursor: in "do abc" column 5 gives index 4,
// start 3, end 6 and so "abc". On the blank at column 3 only the backward step moves, which gives
// "do".
std::u16string NameRunAt(std::u16string_view line, int column, bool firstAttempt) {
  size_t at = size_t(std::clamp(column - 1, 0, int(line.size())));
  size_t start = at, end = at;
  while (start > 0 && IsFileNameChar(line[start - 1], firstAttempt)) --start;
  while (end < line.size() && IsFileNameChar(line[end], firstAttempt)) ++end;
  // The length limit cuts the tail of a very long run; its start is kept.
  return std::u16string(line.substr(start, std::min(end - start, kCursorNameLimit)));
}

// A folder of that name does not count as a file.
bool FileExists(const std::u16string& name) {
  DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file a name under the cursor means: an include file (".h" when it has
// no extension; the current folder, then the home folder's include folder),
// else a data file; empty when none is there or the name starts a comment.
std::u16string ResolveFileNameAtCursor(std::u16string text) {
  if (text.empty() || text[0] == u'/' || (text.size() > 1 && text[1] == u'/')) return {};
  while (!text.empty() && text.back() == u' ') text.pop_back();
  while (!text.empty() && text.front() == u' ') text.erase(text.begin());
  // A one-character prefix with a colon is dropped unless a slash follows: "m:test" becomes
  // "test", "c:\test" stays whole, and "c:" alone becomes empty, which the next test catches.
  if (text.size() >= 2 && text[1] == u':' && (text.size() == 2 || (text[2] != u'\\' && text[2] != u'/')))
    text.erase(0, 2);
  if (text.empty()) return {};
  std::u16string include = text;
  size_t dot = include.find_last_of(u'.'), slash = include.find_last_of(u"\\/");
  // A dot before the last slash belongs to a folder, not to an extension: in "a.b\c" the dot is at
  // 1 and the slash at 3, so the name still gets ".h".
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) include += u".h";
  if (FileExists(include)) return include;
  bool bare = include.find_first_of(u"\\/:") == std::u16string::npos;
  // Only a name without folder or drive is looked for in the home folder. The parts are joined
  // without a separator, so the home folder's text has to end in one.
  if (bare) {
    std::u16string home = LoadedHomeFolder();
    if (FileExists(home + u"include\\" + include)) return home + u"include\\" + include;
  }
  // The search for a data file starts from the text without the added ".h". An exception from it
  // counts as nothing found, so the caller can go on to its next attempt.
  try {
    return ResolveFileName(30, text, 144);
  } catch (...) {
    return {};
  }
}

// Code that patches these templates names a command by its place in the list, counted from 0.
// MoveToPosition is command 0 in the two comment lists but command 2 in FirstNonBlankList and
// BelowLastList, where two commands come before it. Adding or moving a command here means changing
// the matching Set calls.
VORN_LIST_TEMPLATE(BeginStepList, .Add("BeginUndoStep").Add("EndList"))
VORN_LIST_TEMPLATE(CommentLineList, .Add("MoveToPosition").Add("InsertChar", {'/'}).Add("InsertChar", {'/'})
                                        .Add("EndList"))
VORN_LIST_TEMPLATE(UncommentLineList, .Add("MoveToPosition").Add("DeleteChar").Add("DeleteChar").Add("EndList"))
VORN_LIST_TEMPLATE(RefreshKernelList, .Add("FixScreenPos").Add("EndAndCommit"))
VORN_LIST_TEMPLATE(FirstNonBlankList, .Add("BeginUndoStep").Add("EndMatchMark").Add("MoveToPosition")
                                          .Add("FirstNonBlank").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(MatchPairMoveList, .Add("MatchPair", {1, 0, 1}).Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(MatchPairTestList, .Add("MatchPair", {1, 0, 0}).Add("EndList"))
VORN_LIST_TEMPLATE(PageUpList, .Add("EndMatchMark").Add("PageUp").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(PageDownList, .Add("EndMatchMark").Add("PageDown").Add("FixScreenPos").Add("EndList"))
VORN_LIST_TEMPLATE(BelowLastList, .Add("BeginUndoStep").Add("EndMatchMark").Add("MoveToPosition")
                                      .Add("CenterLineInWindow").Add("EndList"))

std::u16string Text(unsigned id) { return std::u16string(ResourceString(id)); }

// The kernel joins the steps of one class into one undo step while these
// edits run, so that one undo takes them all back.
class JoinedUndo {
 public:
  // The join mode is set before the undo step begins, so the edits of the scope already run under
  // it.
  explicit JoinedUndo(CScrivoView& view) : view_(view) {
    if (EditKernelState* k = view.Instance()) {
      saved_ = k->modes;
      k->modes = uint16_t(k->modes | kModeJoinSameClass);
    }
    PatchedList begin(BeginStepList());
    view.Run(begin.Data());
  }
  // The closing list commits while the join mode is still on; only then do the old modes come
  // back. The whole mode word is restored, so a mode changed inside the scope does not outlast it.
  // The views are refreshed last, once the kernel has settled.
  ~JoinedUndo() {
    PatchedList refresh(RefreshKernelList());
    view_.Run(refresh.Data());
    if (EditKernelState* k = view_.Instance()) k->modes = saved_;
    view_.UpdateAllViews(true);
  }

 private:
  // Held by reference, so the view has to outlive the scope.
  CScrivoView& view_;
  uint16_t saved_ = 0;
};

bool IsSeparator(char16_t c) { return IsColouringSeparator(c); }

// ---- the conversions ----

// The case change by the editor's character set: the driver's counted
// change for a Windows set of a Windows driver, the system's buffer change
// for another Windows set, and through the driver's repertoire and back for
// OEM text.
void ChangeCase(char16_t* text, size_t n, bool windowsSet, bool upper) {
  // Works on a copy in the driver's repertoire, because the case functions used here go by the
  // driver's characters and not by OEM ones. Without a locale the text is changed as it stands.
  if (!windowsSet) {
    std::u16string driver;
    if (CurrentLocale != nullptr) CurrentLocale->ToAnsiRepertoire(driver, std::u16string_view(text, n));
    else driver.assign(text, n);
    if (upper) StrUpperN(driver.data(), driver.size());
    else StrLowerN(driver.data(), driver.size());
    std::u16string oem;
    if (CurrentLocale != nullptr) CurrentLocale->ToOemRepertoire(oem, driver);
    else oem = driver;
    // The caller's buffer holds n characters, so a longer conversion result is cut to n rather
    // than written past the end.
    std::copy_n(oem.data(), std::min(n, oem.size()), text);
  } else if (CurrentLocale != nullptr && CurrentLocale->Kind() == 2) {
    if (upper) StrUpperN(text, n);
    else StrLowerN(text, n);
  } else if (upper) {
    CharUpperBuffW(reinterpret_cast<LPWSTR>(text), DWORD(n));
  } else {
    CharLowerBuffW(reinterpret_cast<LPWSTR>(text), DWORD(n));
  }
}

// Makes the same split as ChangeCase: the system's test where the system changes the case, the
// driver's test otherwise. The two have to agree, or CapitaliseText would pick a letter by one
// table and raise it by another.
bool IsLetter(char16_t c, bool windowsSet) {
  if (windowsSet && !(CurrentLocale != nullptr && CurrentLocale->Kind() == 2)) return IsCharAlphaW(WCHAR(c)) != 0;
  return IsAlphaChar(c);
}

// Raises the first letter of each word and lowers the rest in place. Characters before the first
// letter are passed over, so "3abC dEF" becomes "3Abc Def"; a word without letters is left as it
// is.
void CapitaliseText(char16_t* text, size_t n, bool windowsSet) {
  std::u16string_view all(text, n);
  size_t at = 0;
  while (at < n) {
    size_t start = 0, end = 0;
    WordBounds(all, at, &start, &end);
    if (start >= n) break;
    size_t letter = start;
    while (letter < end && !IsLetter(text[letter], windowsSet)) ++letter;
    if (letter < end) {
      ChangeCase(text + letter, 1, windowsSet, true);
      ChangeCase(text + letter + 1, end - letter - 1, windowsSet, false);
    }
    // Going on from the word's end lands on a separator or the end of the text, so WordBounds
    // finds the next word and does not step back into this one. The maximum makes sure that the
    // loop advances.
    at = std::max(end, start + 1);
  }
}

// Converts in place and keeps the length: at most n characters are written back. Without a locale
// the text stays unchanged.
void ToDriverText(char16_t* text, size_t n, bool toDriver) {
  if (CurrentLocale == nullptr) return;
  std::u16string out;
  if (toDriver) CurrentLocale->ToAnsiRepertoire(out, std::u16string_view(text, n));
  else CurrentLocale->ToOemRepertoire(out, std::u16string_view(text, n));
  std::copy_n(out.data(), std::min(n, out.size()), text);
}

// The keyboard-macro record's own flags (the keys are the frame API's).
bool g_playing = false;

}  // namespace

// ---- the site's defaults ----

void SourceEditorSite::RunCommand(std::u16string_view text) {
  if (CTheApp* app = TheApp()) app->RunCommand(text);
}

// Acts on the editor's own file, with the file kind worked out from its name; an untitled text has
// no file to act on and the call does nothing. The main window is the owner when there is one,
// else the action gets a null window.
void SourceEditorSite::RunFileAction(int action) {
  std::u16string name = FileName();
  if (name.empty()) return;
  CWinApp* app = TheApp();
  HWND frame = app != nullptr && app->mainWindow != nullptr ? app->mainWindow->GetSafeHwnd() : nullptr;
  vorn::RunFileAction(frame, FileKindOfName(name), action, name);
}

void SourceEditorSite::OpenFile(int kind, const std::u16string& path) {
  CWinApp* app = TheApp();
  HWND frame = app != nullptr && app->mainWindow != nullptr ? app->mainWindow->GetSafeHwnd() : nullptr;
  vorn::RunFileAction(frame, kind, kActionDesign, path);
}

// The text is shown only when the main window is a frame; for another kind of window it is
// dropped.
void SourceEditorSite::ShowStatus(std::u16string_view text) {
  CWinApp* app = TheApp();
  if (app == nullptr || app->mainWindow == nullptr) return;
  if (auto* frame = dynamic_cast<CFrameWnd*>(app->mainWindow)) SetStatusText(frame, std::u16string(text), true);
}

// ---- shared operations ----

uint8_t GetBlockLineRange(CScrivoView& view, int32_t* first, int32_t* last) {
  // Both tests have to pass: a valid block must exist and the kernel must report it as shown. A
  // hidden block therefore counts as none, and the cursor's line is taken.
  RunEntry run = view.Host()->kernel->runCommands;
  ViewPosition* p = view.Position();
  LinePaintInfo block;
  if (IDEApi_HasValidBlock(run, p) && view.Host()->kernel->getBlockForPaint(0, &block, p) == 1 && block.blockShown) {
    *first = block.blockBeginLine;
    *last = block.blockEndLine;
    return IDEApi_GetBlockType(run, p);
  }
  *first = *last = p->cursorLine;
  // With no block, first and last are the same line, so callers can loop over the range without a
  // special case.
  return 3;
}

// Gives the word as a half-open range. From inside a word it goes back to the word's start; from a
// separator it goes forward to the next word. In "ab cd", position 1 gives 0 to 2 and position 2
// gives 3 to 5. When only separators are left, start and end both equal the text's length, which
// callers test for.
void WordBounds(std::u16string_view text, size_t at, size_t* start, size_t* end) {
  size_t n = text.size();
  size_t i = std::min(at, n);
  while (i > 0 && i <= n && i < n && !IsSeparator(text[i]) && !IsSeparator(text[i - 1])) --i;
  while (i < n && IsSeparator(text[i])) ++i;
  *start = i;
  while (i < n && !IsSeparator(text[i])) ++i;
  *end = i;
}

// Adds text to the macro being recorded as if it had been typed, and does nothing when no
// recording runs. It stops at the first key that is refused, so what is recorded is an unbroken
// beginning of the text.
void PushKeystrokes(std::u16string_view text) {
  IDEKBDFrameAPIImpl* frame = IDEKBDFrameAPIImpl::Latest();
  if (frame == nullptr || !frame->Recording()) return;
  for (char16_t c : text)
    if (!frame->AppendRecorded(KeyMacroEngine::MakeKeyCode(0, c))) break;
}

// ---- the commands ----

const MessageMapEntry CSourceEditorCommands::messageEntries[] = {
    VORN_COMMAND(kCmdPrint, CSourceEditorCommands::OnPrint),
    VORN_COMMAND(kCmdFind, CSourceEditorCommands::OnFind),
    VORN_COMMAND(kCmdFindNext, CSourceEditorCommands::OnFindNext),
    VORN_COMMAND(kCmdReplace, CSourceEditorCommands::OnReplace),
    VORN_COMMAND(kCmdGoToLineDialog, CSourceEditorCommands::OnGoToLineDialog),
    VORN_COMMAND_RANGE(kCmdUpperCase, kCmdDriverToOem, CSourceEditorCommands::OnCaseCommand),
    VORN_COMMAND(kCmdRecordMacro, CSourceEditorCommands::OnRecord),
    VORN_COMMAND(kCmdPlayMacro, CSourceEditorCommands::OnPlay),
    VORN_COMMAND(kCmdComment, CSourceEditorCommands::OnComment),
    VORN_COMMAND(kCmdCommentNothing, CSourceEditorCommands::OnNothing),
    VORN_COMMAND(kCmdUncomment, CSourceEditorCommands::OnUncomment),
    VORN_COMMAND(kCmdTopOfText, CSourceEditorCommands::OnTop),
    VORN_COMMAND_RANGE(kCmdSelectLine, kCmdGoToLine, CSourceEditorCommands::OnLineCommand),
    VORN_COMMAND(kCmdBelowLastLine, CSourceEditorCommands::OnBelowLast),
    VORN_COMMAND(kCmdRunLine, CSourceEditorCommands::OnRunLine),
    VORN_COMMAND(kCmdEditorProperties, CSourceEditorCommands::OnProperties),
    VORN_COMMAND(kCmdEditorPropertiesToo, CSourceEditorCommands::OnProperties),
    VORN_COMMAND(kCmdHelpOnWord, CSourceEditorCommands::OnHelp),
    VORN_COMMAND(kCmdRunFile, CSourceEditorCommands::OnFileCommand),
    VORN_COMMAND_RANGE(kCmdFileAction10, kCmdFileAction11, CSourceEditorCommands::OnFileCommand),
    VORN_UPDATE_RANGE(kCmdFileAction10, kCmdFileAction11, CSourceEditorCommands::OnUpdateFileCommand),
    VORN_UPDATE(kCmdRunFile, CSourceEditorCommands::OnUpdateRunFile),
    VORN_UPDATE_RANGE(kCmdFindNext, kCmdReplace, CSourceEditorCommands::OnUpdateOwnCommand),
    VORN_UPDATE_RANGE(kCmdUpperCase, kCmdDriverToOem, CSourceEditorCommands::OnUpdateOwnCommand),
    VORN_UPDATE_RANGE(kCmdRecordMacro, kCmdPlayMacro, CSourceEditorCommands::OnUpdateOwnCommand),
    VORN_UPDATE_RANGE(kCmdComment, kCmdUncomment, CSourceEditorCommands::OnUpdateOwnCommand),
    VORN_UPDATE(kCmdRunLine, CSourceEditorCommands::OnUpdateOwnCommand),
    VORN_COMMAND_RANGE(kCmdEditClear, kCmdEditRedo, CSourceEditorCommands::OnEditCommand),
    VORN_UPDATE_RANGE(kCmdEditClear, kCmdEditRedo, CSourceEditorCommands::OnUpdateEditCommand),
    VORN_COMMAND(kCmdStartOfText, CSourceEditorCommands::OnStartOfText),
    VORN_COMMAND(kCmdEndOfText, CSourceEditorCommands::OnEndOfText),
    VORN_COMMAND_RANGE(kCmdMatchForward, kCmdMatchBackward, CSourceEditorCommands::OnMatchCommand),
    VORN_UPDATE_RANGE(kCmdMatchForward, kCmdMatchBackward, CSourceEditorCommands::OnUpdateMatchCommand),
    VORN_UPDATE(kPaneCursorPosition, CSourceEditorCommands::OnUpdateCursorPane),
    VORN_COMMAND(kCmdOpenFileAtCursor, CSourceEditorCommands::OnOpenFileAtCursor),
    VORN_COMMAND(kCmdPageUp, CSourceEditorCommands::OnPageUp),
    VORN_COMMAND(kCmdPageDown, CSourceEditorCommands::OnPageDown),
};
const MessageMap CSourceEditorCommands::messageMap{"CSourceEditorCommands", &CommandTarget::messageMap,
                                                   CSourceEditorCommands::messageEntries};

CSourceEditorCommands::CSourceEditorCommands(SourceEditorSite& site) : site_(site), search_(site) {}

bool CSourceEditorCommands::OnCaseCommand(HandlerCall& call) {
  ConvertBlock(call.id);
  return true;
}

// The line number comes in the message's lParam, and the command id decides between selecting the
// line and only going to it. A number of 0 has no effect, because GoToLine returns on it.
bool CSourceEditorCommands::OnLineCommand(HandlerCall& call) {
  GoToLine(int32_t(call.lParam), call.id == kCmdSelectLine);
  return true;
}

// A text open to correct an error runs nothing: its program is stopped at
// that error until the editor closes.
bool CSourceEditorCommands::OnFileCommand(HandlerCall& call) {
  if (!(site_.Kind() & kKindFixMode)) RunFile(call.id);
  return true;
}

// The two actions need different files: action 10 a compiled source file, action 11 a runnable
// one. The fix-mode test matches the one in OnFileCommand, so an item is not offered that the
// handler would ignore.
void CSourceEditorCommands::OnUpdateFileCommand(CommandUpdate* update) {
  std::u16string name = site_.FileName();
  update->Enable(!(site_.Kind() & kKindFixMode) &&
                 (update->id == kCmdFileAction10 ? IsCompiledSourceFileName(name) : IsRunnableFileName(name)));
}

void CSourceEditorCommands::OnUpdateRunFile(CommandUpdate* update) { update->Enable(!site_.FileBeingCorrected()); }

void CSourceEditorCommands::OnUpdateOwnCommand(CommandUpdate* update) {
  update->Enable(OwnCommandEnabled(update->id));
  // Only the recording item changes its text, and only when the update comes from a menu; without
  // one there is no text to take the shortcut from.
  if (update->id != kCmdRecordMacro || update->menu == nullptr) return;
  // The item says what choosing it does now, its shortcut kept.
  char16_t current[256] = {};
  GetMenuStringW(update->menu, update->index, current, 256, MF_BYPOSITION);
  const std::u16string_view text(current);
  const size_t tab = text.find(u'\t');
  IDEKBDFrameAPIImpl* frame = IDEKBDFrameAPIImpl::Latest();
  const bool recording = frame != nullptr && frame->Recording();
  // Everything from the tab on is the shortcut and is carried over: from "Record\tF5" the "\tF5"
  // is kept behind the new words. An item without a tab gets the words alone.
  update->SetText(std::u16string(ResourceString(recording ? kStopRecordingText : kRecordText)) +
                  std::u16string(tab == std::u16string_view::npos ? std::u16string_view() : text.substr(tab)));
}

// Decides for the commands that share OnUpdateOwnCommand. Without a live view they are all
// disabled, since the block tests need a kernel position.
bool CSourceEditorCommands::OwnCommandEnabled(UINT command) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return false;
  RunEntry run = view->Host()->kernel->runCommands;
  const bool writable = !site_.ReadOnly();
  const bool block = IDEApi_HasValidBlock(run, view->Position());
  IDEKBDFrameAPIImpl* frame = IDEKBDFrameAPIImpl::Latest();
  const bool recording = frame != nullptr && frame->Recording();
  switch (command) {
    // Repeating a search needs a known search but no write access, as it changes nothing.
    case kCmdFindNext: return (*search_.Options() & kFindKnown) != 0;
    case kCmdReplace:
    case kCmdRecordMacro:
    case kCmdComment:
    case kCmdUncomment: return writable;
    // Playback needs a finished recording with at least one key in it, and a text that may be
    // changed.
    case kCmdPlayMacro: return writable && !recording && frame != nullptr && frame->RecordedCount() > 0;
    case kCmdCommentNothing: return writable && block;
    // A block is judged by its own text length and the cursor's line is then not looked at.
    // Read-only text can be run too.
    case kCmdRunLine:
      if (block) return IDEApi_GetBlockTextLength(run, view->Position()) > 0;
      return view->GetLineLength(view->Position()->cursorLine) > 0;
    // The case and character set conversions fall through to here by their id range; they rewrite
    // the block, so they need both a block and a writable text.
    default: return command >= kCmdUpperCase && command <= kCmdDriverToOem && writable && block;
  }
}

// In an editor frame the frame's print loop runs the job (its page range,
// its cancel box, the printer's output file); elsewhere the editor prints
// its text alone.
void CSourceEditorCommands::OnPrint() {
  CWnd* window = site_.Window() != nullptr ? CWnd::FromHandle(site_.Window()) : nullptr;
  // The cast gives null both for a missing window and for a parent frame of another type, so both
  // cases end in the plain print.
  if (auto* frame = dynamic_cast<CEditor*>(window != nullptr ? window->GetParentFrame() : nullptr))
    frame->PrintPages(true);
  else
    PrintEditor(site_);
}

// The message maps register these commands as a range of ids. An id inside the range that is not
// listed here answers false, and the handlers then report it as not handled.
bool IsEditCommand(UINT id) {
  switch (id) {
    case kCmdEditClear:
    case kCmdEditCopy:
    case kCmdEditCut:
    case kCmdEditPaste:
    case kCmdEditSelectAll:
    case kCmdEditUndo:
    case kCmdEditRedo: return true;
    default: return false;
  }
}

// Shared with the command window, which passes its own answer for writable. Copy needs only a
// block, while clear and cut also need a writable text. Redo is offered whenever the view has an
// instance; undo asks the kernel's undo record first.
bool EditCommandEnabled(CScrivoView& view, UINT command, bool writable) {
  if (view.Instance() == nullptr) return false;
  RunEntry run = view.Host()->kernel->runCommands;
  switch (command) {
    case kCmdEditClear:
    case kCmdEditCut: return writable && IDEApi_HasValidBlock(run, view.Position());
    case kCmdEditCopy: return IDEApi_HasValidBlock(run, view.Position());
    case kCmdEditPaste: return writable && CClipboard::IsFormatAvailable(0);
    case kCmdEditUndo: return writable && EditKernel::From(view.Instance())->undo.CanUndo();
    case kCmdEditSelectAll:
    case kCmdEditRedo: return true;
    default: return false;
  }
}

// Does not test for read-only text itself: a caller whose text can be read-only has to check
// before calling, as EditCommand does. Copy and select all return early, because the steps at the
// end announce a changed text.
void RunEditCommand(CScrivoView& view, UINT command) {
  if (view.Instance() == nullptr) return;
  RunEntry run = view.Host()->kernel->runCommands;
  switch (command) {
    case kCmdEditCopy: view.CopyToClipboard(1); return;
    case kCmdEditSelectAll: view.SelectAll(true); return;
    case kCmdEditCut:
      // The copy has to come first, since deleting the block takes away the text to be copied.
      view.CopyToClipboard(1);
      view.DeleteBlock();
      break;
    case kCmdEditClear: view.DeleteBlock(); break;
    case kCmdEditPaste: view.PasteFromClipboard(1); break;
    case kCmdEditUndo: IDEApi_Undo(run, view.Position()); break;
    case kCmdEditRedo: IDEApi_Redo(run, view.Position()); break;
    default: return;
  }
  view.UpdateAllViews(true);
  view.OnContentChanged();
}

bool CSourceEditorCommands::OnEditCommand(HandlerCall& call) {
  if (!IsEditCommand(call.id)) return false;
  EditCommand(call.id);
  return true;
}

void CSourceEditorCommands::OnUpdateEditCommand(CommandUpdate* update) {
  if (IsEditCommand(update->id)) update->Enable(EditCommandEnabled(update->id));
}

bool CSourceEditorCommands::EditCommandEnabled(UINT command) {
  CScrivoView* view = site_.EditorView();
  // The namespace is spelled out because the bare name would find this member, which hides the
  // function of the same name.
  return view != nullptr && editor::EditCommandEnabled(*view, command, !site_.ReadOnly());
}

void CSourceEditorCommands::EditCommand(UINT command) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  // Copying and selecting leave the text as it is, so they also work where writing is refused.
  if (command != kCmdEditCopy && command != kCmdEditSelectAll && !search_.CheckWritable()) return;
  RunEditCommand(*view, command);
}

void CSourceEditorCommands::OnStartOfText() {
  if (CScrivoView* view = site_.EditorView()) {
    view->MoveTo(1, 1);
    view->UpdateAllViews(false);
  }
}

void CSourceEditorCommands::OnEndOfText() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  // The maximum keeps the line at 1 if the count is lower. The column goes one past the last
  // character: a last line of 5 characters puts the cursor at column 6.
  int32_t last = std::max<int32_t>(1, view->Instance()->lineCount);
  view->MoveTo(last, view->GetLineLength(last) + 1);
  view->UpdateAllViews(false);
}

// Serves both the command and its menu state. With move false the test list runs, which has a
// different last operand for MatchPair and no FixScreenPos, and there is no refresh and no beep.
bool CSourceEditorCommands::MatchBracket(bool forward, bool move) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return false;
  PatchedList list(move ? MatchPairMoveList() : MatchPairTestList());
  // The value has to be one byte wide, because Set copies as many bytes as its type has.
  list.Set<uint8_t>(0, 0, uint8_t(forward ? 1 : 0));
  view->Run(list.Data());
  // The kernel writes the outcome into the list it ran, in the byte after the command's opcode, so
  // it is read from this copy after the run.
  bool found = list.Result(0) != 0;
  if (move) {
    if (found) view->UpdateAllViews(false);
    else MessageBeep(0);
  }
  return found;
}

bool CSourceEditorCommands::OnMatchCommand(HandlerCall& call) {
  MatchBracket(call.id == kCmdMatchForward, true);
  return true;
}

// The status pane: the cursor's line and column.
void CSourceEditorCommands::OnUpdateCursorPane(CommandUpdate* update) {
  CScrivoView* view = site_.EditorView();
  update->Enable(true);
  // The pane stays enabled without a live view but gets no new text.
  if (view == nullptr || view->Instance() == nullptr) return;
  update->SetText(StrPrintfRes(kCursorPaneText, {int(view->Position()->cursorLine), int(view->Position()->cursorColumn)}));
}

// Looks for a file in three rounds: the strict name run at the cursor, the looser run, then the
// open dialog. The first that yields a name decides.
void CSourceEditorCommands::OpenFileAtCursor() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  const ViewPosition* p = view->Position();
  std::u16string line;
  if (int16_t length = view->GetLineLength(p->cursorLine); length > 0) {
    char16_t* text = view->GetTextAt(p->cursorLine, length);
    if (text != nullptr) line = text;
    // The text returned is the caller's to free with delete[]; on null this does nothing.
    delete[] text;
  }
  std::u16string first, found;
  if (!line.empty()) {
    first = NameRunAt(line, p->cursorColumn, true);
    found = ResolveFileNameAtCursor(first);
    // The second run can take in more of the line. With the cursor on the b of "a b.h" the first
    // attempt reads "b.h"; if no such file is found, this one reads "a b.h".
    if (found.empty()) found = ResolveFileNameAtCursor(NameRunAt(line, p->cursorColumn, false));
  }
  if (found.empty()) {
    // Nothing there: the open dialog.
    CFileTypeList kinds;
    for (FileKind kind : {23, 58, 64, kFileKindAllFiles}) kinds.Add(kind);
    found = ChooseFileOfKinds(site_.Window(), Text(kOpenFileTitle), kinds, false);
    // Focus goes back to the editor before the result is tested, so a cancelled dialog returns it
    // too.
    if (HWND w = site_.Window()) vorn::SetFocus(w);
    if (found.empty()) return;
  }
  FileKind kind = FileKindOfName(found);
  // A compiled source name overrides the kind found from the name, and an unknown kind becomes 64,
  // so OpenFile is not handed the unknown kind.
  if (IsCompiledSourceFileName(found)) kind = 58;
  else if (kind == kFileKindUnknown) kind = 64;
  // A failed opening ends here: the exception goes no further and the editor takes the focus
  // again.
  try {
    site_.OpenFile(kind, found);
  } catch (...) {
    if (HWND w = site_.Window()) vorn::SetFocus(w);
  }
}

void CSourceEditorCommands::Page(bool down) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  PatchedList list(down ? PageDownList() : PageUpList());
  view->Run(list.Data());
  view->UpdateAllViews(false);
}

void CSourceEditorCommands::OnUpdateMatchCommand(CommandUpdate* update) {
  // The state comes from a real match attempt at the cursor, made with the list that does not move
  // it.
  update->Enable(MatchBracket(update->id == kCmdMatchForward, false));
}

void CSourceEditorCommands::OnProperties() {
  if (CScrivoView* view = site_.EditorView()) OpenEditorProperties(*view, site_.Window(), false);
}

// Takes a copy of the block's text, converts it in memory and puts it back in the block's place.
// The kernel is not touched until the conversion is done, so leaving early changes nothing.
void CSourceEditorCommands::ConvertBlock(UINT command) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr || !search_.CheckWritable()) return;
  RunEntry run = view->Host()->kernel->runCommands;
  int32_t length = IDEApi_GetBlockTextLength(run, view->Position());
  if (length <= 0) return;
  CHourGlass converting;
  // One extra zero element ends the text even when the block fills the rest of the buffer.
  std::vector<char16_t> text(size_t(length) + 1, 0);
  IDEApi_GetBlockText(run, view->Position(), length, text.data());
  bool windowsSet = search_.UsesWindowsCharacterSet();
  // The conversions work on the text up to its first zero, which can be shorter than the length
  // reported for the block.
  size_t n = std::char_traits<char16_t>::length(text.data());
  switch (command) {
    case kCmdUpperCase: ChangeCase(text.data(), n, windowsSet, true); break;
    case kCmdLowerCase: ChangeCase(text.data(), n, windowsSet, false); break;
    case kCmdCapitalise: CapitaliseText(text.data(), n, windowsSet); break;
    case kCmdOemToDriver: ToDriverText(text.data(), n, true); break;
    case kCmdDriverToOem: ToDriverText(text.data(), n, false); break;
    default: return;
  }
  // Deleting and inserting are joined, so one undo brings the old text back. The object lives to
  // the end of the function, which puts its commit and refresh after the insertion.
  JoinedUndo joined(*view);
  IDEApi_DeleteBlock(run, view->Position());
  view->InsertText(text.data());
}

// Adds or removes "//" in column 1 of each line of the block, or of the cursor's line when there
// is no block.
void CSourceEditorCommands::CommentLines(bool comment) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr || !search_.CheckWritable()) return;
  int32_t first = 0, last = 0;
  GetBlockLineRange(*view, &first, &last);
  {
    JoinedUndo joined(*view);
    for (int32_t line = first; line <= last; ++line) {
      if (!comment) {
        // A line of fewer than two characters cannot hold the mark and is passed over. Only a mark
        // at the very start counts: "  // x" starts with blanks and stays as it is.
        if (view->GetLineLength(line) < 2) continue;
        char16_t* start = view->GetTextAt(line, 2);
        bool commented = start != nullptr && start[0] == u'/' && start[1] == u'/';
        delete[] start;
        if (!commented) continue;
      }
      PatchedList list(comment ? CommentLineList() : UncommentLineList());
      // The types are given because Set writes exactly their size: a plain int for the two-byte
      // column would run over into the bytes that follow. Each line gets a fresh copy of the list,
      // so the shared template keeps its zeros.
      list.Set<int16_t>(0, 0, 1).Set<int32_t>(0, 1, line);
      view->Run(list.Data());
    }
    BlockInfo range;
    // The block is set again from the first to the last line after the edits, so the same lines
    // can be commented or uncommented once more. A single line without a block becomes marked in
    // this way.
    range.begin = KernelPosition{1, first};
    range.end = KernelPosition{3, last};
    view->SelectRange(range, 3);
  }
}

// Goes to a line and either selects it or puts the cursor on its first character that is not
// blank. The number 0 is ignored; other numbers are brought into the text.
void CSourceEditorCommands::GoToLine(int32_t n, bool select) {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr || n == 0) return;
  int32_t count = view->Instance()->lineCount;
  // In a text of 120 lines, 500 becomes 120 and -3 becomes 1. The inner maximum keeps the upper
  // bound from falling below the lower one, which clamp requires.
  n = std::clamp<int32_t>(n, 1, std::max<int32_t>(count, 1));
  ViewPosition* p = view->Position();
  p->firstVisibleLine = std::max<int32_t>(1, n - p->windowHeight / 2);
  if (select) {
    view->MoveTo(n, 1);
    BlockInfo range;
    range.begin = KernelPosition{1, n};
    // The end column is one past the last character, so the whole line is covered; an empty line
    // gives column 1.
    range.end = KernelPosition{int16_t(view->GetLineLength(n) + 1), n};
    view->SelectRange(range, 3);
  } else {
    PatchedList list(FirstNonBlankList());
    list.Set<int16_t>(2, 0, 1).Set<int32_t>(2, 1, n);
    view->Run(list.Data());
  }
  view->UpdateAllViews(false);
}

void CSourceEditorCommands::TopOfText() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr) return;
  view->Position()->firstVisibleLine = 1;
  view->MoveTo(1, 1);
}

void CSourceEditorCommands::BelowLastLine() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  PatchedList list(BelowLastList());
  list.Set<int16_t>(2, 0, 1).Set<int32_t>(2, 1, view->Instance()->lineCount + 1);
  view->Run(list.Data());
  view->UpdateAllViews(false);
}

void CSourceEditorCommands::GoToLineDialog() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  NumberQuestion question;
  question.caption = Text(kGoToLineCaption);
  question.prompt = Text(kGoToLinePrompt);
  question.maximum = std::max<int32_t>(1, view->Instance()->lineCount);
  // The cursor may stand below the last line, so the proposed number is brought into the range
  // that the prompt accepts. The maximum is at least 1, which keeps the bounds in order.
  question.value = std::clamp<int32_t>(view->Position()->cursorLine, 1, question.maximum);
  question.owner = site_.Window();
  // The cursor moves only when the question was answered; otherwise it stays where it was.
  if (AskNumber(question)) view->MoveTo(question.value, 1);
}

void CSourceEditorCommands::RunLine() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  ViewPosition* p = view->Position();
  RunEntry run = view->Host()->kernel->runCommands;
  std::u16string text;
  // A block is run only when the cursor stands inside it. With the cursor elsewhere the cursor's
  // own line is run, even though a block exists.
  if (IDEApi_HasValidBlock(run, p) && view->IsInBlock(p->cursorLine, p->cursorColumn)) {
    int32_t length = IDEApi_GetBlockTextLength(run, p);
    if (length > 0) {
      std::vector<char16_t> buffer(size_t(length) + 1, 0);
      IDEApi_GetBlockText(run, p, length, buffer.data());
      text = buffer.data();
    }
  } else {
    int16_t length = view->GetLineLength(p->cursorLine);
    if (char16_t* line = length > 0 ? view->GetTextAt(p->cursorLine, length) : nullptr) {
      text = line;
      delete[] line;
    }
  }
  // Tabs read as blanks, as the command window reads its lines.
  for (char16_t& c : text)
    if (c == u'\t') c = u' ';
  // An empty line or block sends no command. Line breaks inside a block are passed on unchanged,
  // as only tabs were replaced.
  if (!text.empty()) site_.RunCommand(text);
}

void CSourceEditorCommands::RunFile(UINT command) {
  // The file on disk is what gets compiled or run, so the text is saved first; a refused save or
  // an untitled text ends the command. The name is asked for after saving, since saving can give
  // the text one.
  if (!site_.SaveFile() || site_.FileName().empty()) return;
  std::u16string name = site_.FileName();
  if (command == kCmdRunFile) {
    // A compile error ends this compile quietly: the error panel comes
    // once, from the run that compiles the file again.
    CompileFileReportingError(name, nullptr, nullptr, false);
    site_.RunFileAction(4);
  } else if (command == kCmdFileAction10) {
    // The handle is kept in a local variable so that it can still be tested after the compile,
    // when the editor may be gone.
    HWND w = site_.Window();
    site_.UseFileName(false);
    // The window takes no input while the action runs. Both this and the file name setting are
    // undone afterwards, but only if the window still exists.
    if (w != nullptr) EnableWindow(w, 0);
    site_.RunFileAction(10);
    if (w != nullptr && !IsWindow(w)) return;  // the editor went with the compile
    if (w != nullptr) EnableWindow(w, 1);
    site_.UseFileName(true);
  } else {
    site_.RunFileAction(11);
  }
  if (HWND w = site_.Window()) SetFocus(w);
}

void CSourceEditorCommands::HelpOnWord() {
  CScrivoView* view = site_.EditorView();
  if (view == nullptr || view->Instance() == nullptr) return;
  RunEntry run = view->Host()->kernel->runCommands;
  std::u16string word;
  if (IDEApi_HasValidBlock(run, view->Position())) {
    int32_t length = IDEApi_GetBlockTextLength(run, view->Position());
    if (length > 0) {
      std::vector<char16_t> buffer(size_t(length) + 1, 0);
      IDEApi_GetBlockText(run, view->Position(), length, buffer.data());
      word = buffer.data();
    }
  }
  size_t a = word.find_first_not_of(u" \t");
  size_t b = word.find_last_not_of(u" \t");
  // When a character other than a blank or tab exists, both searches find one, so b is valid
  // whenever a is. For " abc " a is 1 and b is 3, which takes 3 characters.
  word = a == std::u16string::npos ? std::u16string() : word.substr(a, b - a + 1);
  uint32_t kind = site_.Kind();
  constexpr uint32_t kSourceKinds = 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000;
  unsigned context = (kind & kSourceKinds) ? kSourceHelpContext : kOtherHelpContext;
  // An empty word or one longer than help takes shows the context; a
  // topic by word is not available on this system either, so every word
  // comes to the context too.
  if (!word.empty() && word.size() <= size_t(kHelpWordLimit)) StrUpperN(word.data(), word.size());
  // The digits are plain ASCII, so each narrow character can be widened to a char16_t by itself.
  std::string number = std::to_string(context);
  site_.ShowStatus(u"Help context " + std::u16string(number.begin(), number.end()));
}

// One command both starts and stops. Starting throws away the previous recording, so a macro is
// recorded anew and not extended; stopping keeps the keys for playback.
void CSourceEditorCommands::ToggleRecording() {
  IDEKBDFrameAPIImpl* frame = IDEKBDFrameAPIImpl::Latest();
  if (frame == nullptr) return;
  if (frame->Recording()) {
    frame->SetRecording(false);
    site_.ShowStatus(Text(kRecordingStopped));
    return;
  }
  frame->ClearRecorded();
  frame->SetRecording(true);
  site_.ShowStatus(Text(kRecordingStarted));
}

// Replays the recorded keys through the keyboard frame as one undo group. It refuses while
// recording is still on, and says so in the status line.
void CSourceEditorCommands::PlayMacro() {
  IDEKBDFrameAPIImpl* frame = IDEKBDFrameAPIImpl::Latest();
  CScrivoView* view = site_.EditorView();
  if (frame == nullptr || view == nullptr || view->Instance() == nullptr) return;
  if (frame->Recording()) {
    site_.ShowStatus(Text(kStopRecordingFirst));
    return;
  }
  // A replayed key may lead back to this command. The flag makes that inner call return at once,
  // where it would otherwise start the same macro again and again.
  if (g_playing) return;
  if (frame->RecordedCount() == 0) {
    site_.ShowStatus(Text(kNothingRecorded));
    return;
  }
  RunEntry run = view->Host()->kernel->runCommands;
  // Opened only after all the early returns, so each group opened here meets its closing call
  // further down. One undo then takes back the whole macro.
  IDEApi_OpenUndoGroup(run, view->Position());
  g_playing = true;
  // The count is read again on each pass, so the loop ends in time if a replayed key shortens the
  // recording.
  for (int i = 0; i < frame->RecordedCount(); ++i) {
    uint32_t key = frame->RecordedKey(i);
    // A recorded key packs two 16-bit halves: 0x00700041 is passed on as 0x70 and 0x41.
    frame->TranslateKey(false, uint16_t(key >> 16), uint16_t(key & 0xFFFF), 0, 0);
  }
  if (HWND w = site_.Window()) {
    MSG msg;
    while (PeekMessageW(&msg, w, 0, 0, PM_REMOVE)) {
    }
  }
  g_playing = false;
  // Closed before the views are refreshed, so they are drawn from the finished text.
  IDEApi_CloseUndoGroup(run, view->Position());
  view->UpdateAllViews(true);
  site_.ShowStatus(Text(kMacroPlayed));
}

}  // namespace vorn::editor
