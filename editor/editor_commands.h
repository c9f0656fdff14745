// A source editor's own window commands: case conversion of the block,
// commenting and uncommenting lines, the go-to-line variants, running the
// marked lines or the file, help on the word, the keyboard macro, and the
// find and replace commands, as a command target the editor's view routes
// its commands through first. Also the small shared operations the
// commands use (the block's line range, a word's bounds) and the
// keystrokes pushed into a macro being recorded.
#pragma once

#include <cstdint>
#include <string_view>

#include "editor/editor_search.h"
#include "host/framework/command_target.h"

namespace vorn::editor {

// The commands by number.
enum : UINT {
  kCmdTopOfText = 1024,
  kCmdSelectLine = 1025,
  kCmdGoToLine = 1026,
  kCmdBelowLastLine = 1027,
  kCmdPrint = 2030,
  kCmdFind = 2061,
  kCmdFindNext = 2062,
  kCmdReplace = 2063,
  kCmdOpenFileAtCursor = 2057,
  kCmdGoToLineDialog = 2065,
  kCmdStartOfText = 2066,
  kCmdEndOfText = 2067,
  kCmdMatchForward = 2070,
  kCmdMatchBackward = 2071,
  kCmdUpperCase = 2076,
  kCmdLowerCase = 2077,
  kCmdCapitalise = 2078,
  kCmdOemToDriver = 2079,
  kCmdDriverToOem = 2080,
  kCmdRecordMacro = 2082,
  kCmdPlayMacro = 2083,
  kCmdComment = 2085,
  kCmdCommentNothing = 2086,
  kCmdUncomment = 2087,
  kCmdRunLine = 2091,
  kCmdPageUp = 2120,
  kCmdEditorProperties = 2208,
  kCmdHelpOnWord = 2301,
  kCmdEditorPropertiesToo = 2331,
  kCmdRunFile = 2452,
  kCmdFileAction10 = 2454,
  kCmdFileAction11 = 2455,
  kCmdPageDown = 4202,
  kPaneCursorPosition = 30009,
  kCmdEditClear = 57632,
  kCmdEditCopy = 57634,
  kCmdEditCut = 57635,
  kCmdEditPaste = 57637,
  kCmdEditSelectAll = 57642,
  kCmdEditUndo = 57643,
  kCmdEditRedo = 57644,
};

// The edit commands (clear, copy, cut, paste, select all, undo, redo) on a
// view: whether one is enabled (changes only in a writable text, paste only
// while the clipboard offers text), and running one (the caller checked
// that a change is allowed).
bool IsEditCommand(UINT id);
bool EditCommandEnabled(CScrivoView& view, UINT command, bool writable);
void RunEditCommand(CScrivoView& view, UINT command);

// Help contexts of the editor kinds.
inline constexpr unsigned kSourceHelpContext = 337, kOtherHelpContext = 140;
inline constexpr int kHelpWordLimit = 64;

// With a marked block its first and last line and the kernel's block type;
// without, the cursor line for both and type 3.
uint8_t GetBlockLineRange(CScrivoView& view, int32_t* first, int32_t* last);
// From `at`: back to the start of its word, separators skipped forward
// (start), on to the next separator (end).
void WordBounds(std::u16string_view text, size_t at, size_t* start, size_t* end);
// While a macro is recorded, each character becomes one recorded key (up
// to the record's limit).
void PushKeystrokes(std::u16string_view text);

class CSourceEditorCommands : public CommandTarget {
  VORN_MESSAGE_MAP()

 public:
  explicit CSourceEditorCommands(SourceEditorSite& site);
  CEditorSearch& Search() { return search_; }

  void ConvertBlock(UINT command);
  void CommentLines(bool comment);
  void GoToLine(int32_t n, bool select);
  void TopOfText();
  void BelowLastLine();
  void GoToLineDialog();
  void RunLine();
  void RunFile(UINT command);
  void HelpOnWord();
  void ToggleRecording();
  void PlayMacro();
  // The edit commands (clear, copy, cut, paste, select all, undo, redo) and
  // their states: changes only after the writability check, paste only
  // while the clipboard offers text.
  void EditCommand(UINT command);
  bool EditCommandEnabled(UINT command);
  // The update rules of the editor's own commands (find next, replace,
  // case changes, the keyboard macro, comments, running the line); the
  // macro's item also says whether choosing it starts or stops recording.
  bool OwnCommandEnabled(UINT command);
  // Bracket match (2070 forward, 2071 back): the editor beeps without a
  // partner; as a state, whether a partner is there.
  bool MatchBracket(bool forward, bool move);
  // The file named under the cursor (an include file, else a data file)
  // opens through the file action with its name quoted; when none is found
  // the open dialog runs, the name offered when it could be one.
  void OpenFileAtCursor();
  // 2120 and 4202 page as the Page Up and Page Down keys.
  void Page(bool down);

 private:
  bool OnCaseCommand(HandlerCall& call);
  void OnComment() { CommentLines(true); }
  void OnUncomment() { CommentLines(false); }
  void OnNothing() {}
  bool OnLineCommand(HandlerCall& call);
  void OnTop() { TopOfText(); }
  void OnBelowLast() { BelowLastLine(); }
  void OnGoToLineDialog() { GoToLineDialog(); }
  void OnRunLine() { RunLine(); }
  bool OnFileCommand(HandlerCall& call);
  void OnUpdateFileCommand(CommandUpdate* update);
  void OnUpdateRunFile(CommandUpdate* update);
  void OnUpdateOwnCommand(CommandUpdate* update);
  void OnProperties();
  void OnHelp() { HelpOnWord(); }
  void OnRecord() { ToggleRecording(); }
  void OnPlay() { PlayMacro(); }
  void OnFind() { search_.ShowFindDialog(); }
  void OnFindNext() { search_.FindNext(); }
  void OnReplace() { search_.ShowReplaceDialog(); }
  void OnPrint();
  bool OnEditCommand(HandlerCall& call);
  void OnUpdateEditCommand(CommandUpdate* update);
  void OnStartOfText();
  void OnEndOfText();
  bool OnMatchCommand(HandlerCall& call);
  void OnUpdateMatchCommand(CommandUpdate* update);
  void OnUpdateCursorPane(CommandUpdate* update);
  void OnOpenFileAtCursor() { OpenFileAtCursor(); }
  void OnPageUp() { Page(false); }
  void OnPageDown() { Page(true); }

  SourceEditorSite& site_;
  CEditorSearch search_;
};

}  // namespace vorn::editor
