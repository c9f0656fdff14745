/*
 * Binds the command names that key macros call to functions that run kernel command lists, send
 * window messages or change editor flags. Each table entry carries a fixed argument; further
 * arguments lie on the macro's stack, and inquiries answer through its condition. Kernel work is
 * gathered in a CallList and passes through RunOnCurrentEditor, which first opens the undo group
 * and undo step if they are due. The current editor, key state, flags and window sink are shared
 * by the whole file, so the editor must be set before a list can run, and BeginKeystroke must
 * precede each key.
 */
#include "editor/named_commands.h"

#include <cstring>
#include <vector>

#include "editor/command_lists.h"
#include "editor/kernel/command_table.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/requests.h"
#include "editor/scrivo_view.h"
#include "host/os/message_queue.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn::editor {

namespace {

// Not owned. While it is null, command lists are not run and RunOnCurrentEditor returns 0.
CScrivoView* g_currentEditor = nullptr;
KeyState g_keyState;
bool g_insertFlag = true;
bool g_appendNextCut = false;
FindFlags g_findFlags;
int g_indentSize = 3;

void SendToFocus(uint32_t message, uint32_t id) {
  HWND focus = GetFocus();
  if (focus != nullptr) SendMessageW(focus, message, WPARAM(id), 0);
}
// The main window is taken as the root window above the focus, so nothing is sent while no window
// has the focus. A posted message is handled later from the queue, a sent one before this returns.
void SendToMain(uint32_t message, uint32_t id, bool post) {
  HWND focus = GetFocus();
  HWND main = focus != nullptr ? GetAncestor(focus, GA_ROOT) : nullptr;
  if (main == nullptr) return;
  if (post) PostMessageW(main, message, WPARAM(id), 0);
  else SendMessageW(main, message, WPARAM(id), 0);
}
void SendToEditor(uint32_t message, uint32_t id, bool post) {
  // Without a window of its own the editor has nothing to receive it.
  (void)message;
  (void)id;
  (void)post;
}
// The default routes. SetWindowCommandSink can replace them, and a null member switches its route
// off, which is why each caller tests the pointer first.
WindowCommandSink g_sink{&SendToFocus, &SendToMain, &SendToEditor};

constexpr uint32_t kWmCommand = 0x0111;
constexpr uint32_t kWmQuit = 0x0012;

// The values a macro pushed for this call: the count on top, the values
// below it. Index 0 is the first value.
int ArgumentCount(const MacroState* s) { return s->depth > 0 ? int(s->stack[s->depth - 1]) : 0; }
// After pushing 7, 9 and the count 2 the depth is 3: argument 0 is at 3 - 1 - 2 + 0 = 0 and gives
// 7, argument 1 gives 9. Argument 2 would be the count itself and yields 0, as does a position
// below the stack.
intptr_t Argument(const MacroState* s, int i) {
  int count = ArgumentCount(s);
  int at = s->depth - 1 - count + i;
  return at >= 0 && at < s->depth - 1 ? s->stack[at] : 0;
}

// A list built for one call: commands appended with their operands.
class CallList {
 public:
  // The new command is zero-filled, so its result byte and operands not set afterwards are 0. The
  // length depends on the pointer size, because some commands carry an address.
  CallList& Add(uint8_t opcode) {
    at_ = bytes_.size();
    bytes_.resize(at_ + size_t(FixedCommandLength(opcode, int(sizeof(void*)))), 0);
    bytes_[at_] = opcode;
    return *this;
  }
  // Fills an operand of the command added last, so it must follow its Add. The number of bytes
  // written is the size of T, hence the explicit types at the calls: a plain int would write four
  // bytes over a one-byte operand and its neighbours. The copy also copes with unaligned
  // positions.
  template <typename T>
  CallList& Operand(int operand, T value) {
    std::memcpy(bytes_.data() + at_ + size_t(OperandOffset(bytes_[at_], operand)), &value, sizeof value);
    return *this;
  }
  // Adds the terminator, so it is meant to be called once, after the last command. The kernel
  // writes its result bytes into this same buffer, where ResultAt reads them.
  uint16_t Run() {
    Add(35);  // EndList
    return RunOnCurrentEditor(bytes_.data());
  }
  // Where the command added last begins, and a command's result byte.
  size_t Last() const { return at_; }
  // The byte behind the opcode is the result; it is still 0 if the list was not run.
  uint8_t ResultAt(size_t offset) const { return bytes_[offset + 1]; }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

constexpr uint8_t kEndMatchMark = 132;

// ---- families ----

void RunFamily(uint32_t opcode, MacroState*) {
  // The table's argument is the opcode itself, so a command without operands needs only a table
  // row. Two names may share one: "PageUp" and "PageScreenUp" both run 71.
  CallList().Add(kEndMatchMark).Add(uint8_t(opcode)).Run();
}

void DeleteBlockFamily(uint32_t scratch, MacroState*) {
  CallList().Add(kEndMatchMark).Add(42).Operand<uint8_t>(0, uint8_t(scratch)).Run();
}
void BlockTypeFamily(uint32_t type, MacroState*) { CallList().Add(97).Operand<uint8_t>(0, uint8_t(type)).Run(); }
void UndoRedoFamily(uint32_t opcode, MacroState*) {
  CallList list;
  list.Add(uint8_t(opcode)).Add(52).Add(1);  // UnDo or ReDo, FixScreenPos, EndAndCommit
  list.Run();
}

void FocusFamily(uint32_t argument, MacroState*) {
  // The key's first command begins its undo step.
  if (g_currentEditor != nullptr && !g_keyState.undoStepBegun) {
    CallList().Add(101).Run();
  }
  // The low half of the argument is the command id: 0x0111E122 gives 0xE122. With id 0 nothing is
  // sent, though the undo step has begun.
  uint32_t id = argument & 0xFFFF;
  if (id != 0 && g_sink.toFocus != nullptr) g_sink.toFocus(kWmCommand, id);
}
void FrameFamily(uint32_t argument, MacroState*) {
  uint32_t id = argument & 0xFFFF;
  if (g_sink.toMainWindow != nullptr) g_sink.toMainWindow(kWmCommand, id, false);
}
void EditorFamily(uint32_t argument, MacroState*) {
  uint32_t message = argument >> 16, id = argument & 0xFFFF;
  // The quit message is not passed on as such; it becomes a posted WM_COMMAND to the main window,
  // so closing is handled from the queue and not in the middle of the macro.
  if (message == kWmQuit) {
    if (g_sink.toMainWindow != nullptr) g_sink.toMainWindow(kWmCommand, 2049, true);
    return;
  }
  if (g_sink.toEditor != nullptr) g_sink.toEditor(message, id, true);
}
void NoneFamily(uint32_t, MacroState*) {}

// ---- commands of their own ----

void ClipAppendNextCut(uint32_t, MacroState*) { g_appendNextCut = true; }
void ClipReplaceNextCut(uint32_t, MacroState*) { g_appendNextCut = false; }
void ClipMaybeAppendCut(uint32_t, MacroState* s) {
  if (!g_appendNextCut) {
    // Without the append flag this is the same message "ClipCut" sends.
    FocusFamily(kWmCommand << 16 | 0xE123, s);
    return;
  }
  // Id 0 sends nothing; the call is there to begin the key's undo step before the message below.
  FocusFamily(kWmCommand << 16, s);
  if (g_sink.toFocus != nullptr) g_sink.toFocus(kWmCommand, 0xE120);
}
// Flips the flag EditorInsertFlag reports along with running the kernel's command, so the two
// change together.
void ToggleInsert(uint32_t opcode, MacroState* s) {
  g_insertFlag = !g_insertFlag;
  RunFamily(opcode, s);
}
void ShiftBlock(uint32_t outdent, MacroState*) {
  // Outdenting passes a negative amount in a 16-bit operand: with size 3 it is -3, stored as
  // 0xFFFD.
  int n = outdent != 0 ? -g_indentSize : g_indentSize;
  CallList().Add(kEndMatchMark).Add(57).Operand<uint16_t>(0, uint16_t(int16_t(n))).Run();
}
void InsertTextCommand(uint32_t, MacroState* s) {
  if (ArgumentCount(s) < 1) return;
  // The macro's text is narrow; the kernel's InsertNarrowString takes it.
  CallList().Add(118).Operand<const void*>(0, reinterpret_cast<const void*>(Argument(s, 0))).Run();
}
// Null covers both a missing editor and an editor without a kernel instance, so callers need a
// single test.
EditKernelState* CurrentKernel() { return g_currentEditor != nullptr ? g_currentEditor->Instance() : nullptr; }
void TogglePersistentBlock(uint32_t bit, MacroState*) {
  // Changes the mode bit directly, without a command list, and so begins no undo step. The table
  // gives the inquiry below the same bit, 0x200.
  if (EditKernelState* k = CurrentKernel()) k->modes = uint16_t(k->modes ^ bit);
}
void InqPersistentBlock(uint32_t bit, MacroState* s) {
  EditKernelState* k = CurrentKernel();
  s->condition = k != nullptr && (k->modes & bit) != 0 ? 1 : 0;
}
void ToggleCaseSensitive(uint32_t, MacroState*) { g_findFlags.matchCase ^= 1; }
void ToggleRegExp(uint32_t, MacroState*) { g_findFlags.regularExpression ^= 1; }
void SyntaxHighlight(uint32_t, MacroState* s) {
  // A call without an argument selects language 0.
  uint8_t language = ArgumentCount(s) >= 1 ? uint8_t(Argument(s, 0)) : 0;
  CallList().Add(77).Operand<uint8_t>(0, language).Run();
  if (g_currentEditor != nullptr) g_currentEditor->RefreshFontMetrics();
}
void LiteralChar(uint32_t, MacroState* s) {
  if (ArgumentCount(s) < 1) return;  // the key's own character is typed by the default handler
  auto c = uint16_t(Argument(s, 0));
  EditKernelState* k = CurrentKernel();
  // A tab goes to SmartTab only when this option bit is set; otherwise it is inserted like any
  // other character.
  if (c == 9 && k != nullptr && (k->optionWord & 0x1000) != 0) {
    CallList().Add(kEndMatchMark).Add(68).Run();  // SmartTab
    return;
  }
  CallList().Add(kEndMatchMark).Add(47).Operand<uint16_t>(0, c).Add(52).Run();
}
void MatchPair(uint32_t forward, MacroState*) {
  // Leaves before the result is tested, since a list that was not run would read as 0 and beep.
  if (g_currentEditor == nullptr) return;
  CallList list;
  list.Add(kEndMatchMark).Add(62).Operand<uint8_t>(0, uint8_t(forward)).Operand<uint8_t>(1, 0).Operand<uint8_t>(2, 1);
  // Taken before the next Add, which moves Last on to the new command.
  size_t match = list.Last();
  list.Add(52);
  list.Run();
  if (list.ResultAt(match) == 0) MessageBeep(0);  // no partner
}
void MarkCommand(uint32_t opcode, MacroState* s) {
  if (ArgumentCount(s) < 1) return;
  intptr_t n = Argument(s, 0);
  // Marks are numbered 0 to 9; any other number is ignored without a message.
  if (n < 0 || n > 9) return;
  CallList().Add(uint8_t(opcode)).Operand<uint16_t>(0, uint16_t(n)).Run();
}
// The low digit of the code names the place and 0x10 means set instead of move: 0x12 sets the
// block's beginning, 0x2 moves the cursor to it.
void PositionCommand(uint32_t code, MacroState*) {
  CallList().Add(kEndMatchMark).Add(111).Operand<uint8_t>(0, uint8_t(code)).Run();
}
// In the table's codes 0x10 means to the right and 0x20 the stream form, while the low digit picks
// what is skipped: 0x12 skips white space to the right, 0x30 a word to the right as a stream.
void SkipCommand(uint32_t code, MacroState*) {
  CallList().Add(kEndMatchMark).Add(112).Operand<uint8_t>(0, uint8_t(code)).Run();
}
// The kernel stores its answer through the address in operand 2, so the variable must live until
// Run returns. It starts at 0, which makes each inquiry false when no editor can run the list.
void Inquire(uint8_t kind, int16_t expected, MacroState* s) {
  uint8_t answer = 0;
  CallList list;
  list.Add(133).Operand<uint8_t>(0, kind).Operand<uint16_t>(1, uint16_t(expected)).Operand<void*>(2, &answer);
  list.Run();
  s->condition = answer;
}
// These kinds are yes-or-no questions, so the expected value is 1; the block type and character
// inquiries pass the value to compare with.
void InquireCondition(uint32_t kind, MacroState* s) { Inquire(uint8_t(kind), 1, s); }
void InquireBlockType(uint32_t type, MacroState* s) { Inquire(9, int16_t(type), s); }
void InqCursorOnChar(uint32_t, MacroState* s) {
  if (ArgumentCount(s) < 1) return;
  Inquire(7, int16_t(Argument(s, 0)), s);
}
void UndoGroupWith(uint32_t undoClass, MacroState*) { CallList().Add(135).Operand<uint8_t>(0, uint8_t(undoClass)).Run(); }

// Row helpers for the table, undefined again after it. FOCUS packs the message into the high half
// and the id into the low half: "GoToLine" with 2065 becomes 0x01110811.
#define RUN(name, op) {-2, name, 0, &RunFamily, op}
#define CALL(name, fn, arg) {-2, name, 0, fn, arg}
// The name stays known to the engine, but a macro that calls it has no effect.
#define NONE(name) {-2, name, 0, &NoneFamily, 0}
#define FOCUS(name, id) {-2, name, 0, &FocusFamily, (kWmCommand << 16) | (id)}

// Adding or removing a row means changing kNamedCommandCount too, or the assertion below stops the
// build. The third field of CALL is the fixed argument handed to the function, which lets one
// function serve many names.
const CommandEntry kCommands[] = {
    // run
    RUN("BackspaceDelete", 37), RUN("BackTab", 94), RUN("BottomOfScreen", 29), RUN("CenterFixScreenPos", 53),
    RUN("CenterLineInWindow", 109), RUN("CopyBlock", 40), RUN("CursorCharLeft", 19), RUN("CursorCharRight", 18),
    RUN("CursorDown", 21), RUN("CursorLeft", 17), RUN("CursorLineToWindowTop", 92),
    RUN("CursorLineToWindowBottom", 93), RUN("CursorRight", 16), RUN("CursorSwitchedLeft", 70),
    RUN("CursorSwitchedRight", 69), RUN("CursorUp", 20), RUN("DeleteChar", 36), RUN("EndCursor", 31),
    RUN("ExtendBlockBeg", 85), RUN("ExtendBlockEnd", 86), RUN("FirstNonBlank", 115), RUN("FixCursorPos", 51),
    RUN("FixScreenPos", 52), RUN("ForeTab", 106), RUN("FullPaintScreen", 8), RUN("HideBlock", 63),
    RUN("HighlightBlock", 38), RUN("HomeCursor", 30), RUN("LeftOfLine", 26), RUN("LeftOfScreen", 107),
    RUN("LowerCaseBlock", 96), RUN("MoveBlock", 41), RUN("MoveToRightMargin", 134), RUN("NullCmd", 0),
    RUN("PageDown", 72), RUN("PageScreenDown", 72), RUN("PageScreenUp", 71), RUN("PageUp", 71),
    RUN("PaintScreen", 8), RUN("RightOfLine", 27), RUN("RightOfScreen", 108), RUN("ScrollScreenDown", 23),
    RUN("ScrollScreenUp", 22), RUN("SetAutoIndent", 59), RUN("SetAutoOutdent", 61),
    RUN("SetCursorThroughTabMode", 74), RUN("SetInsertMode", 33), RUN("SetOptimalFillMode", 66),
    RUN("SetTabbingMode", 64), RUN("SmartTab", 68), RUN("SwapPrevPos", 43), RUN("ToggleAutoIndent", 58),
    RUN("ToggleAutoOutdent", 60), RUN("ToggleCase", 116), RUN("ToggleCursorThroughTabMode", 73),
    RUN("ToggleHideBlock", 39), RUN("ToggleOptimalFillMode", 67), RUN("ToggleTabbingMode", 65),
    RUN("TopOfScreen", 28), RUN("UpperCaseBlock", 95),
    // list
    CALL("DeleteBlock", &DeleteBlockFamily, 0), CALL("DeleteTempBlock", &DeleteBlockFamily, 1),
    CALL("SetInclusiveBlock", &BlockTypeFamily, 0), CALL("SetLineBlock", &BlockTypeFamily, 1),
    CALL("SetColumnBlock", &BlockTypeFamily, 2), CALL("SetNonInclusiveBlock", &BlockTypeFamily, 3),
    CALL("UnDo", &UndoRedoFamily, 78), CALL("ReDo", &UndoRedoFamily, 79),
    // focus
    FOCUS("ClipCopy", 0xE122), FOCUS("ClipCut", 0xE123), FOCUS("ClipPaste", 0xE125), FOCUS("CloseWindow", 2029),
    FOCUS("CloseWithSave", 2020), FOCUS("GetFindString", 2061), FOCUS("GoToLine", 2065),
    FOCUS("RepeatSearch", 2062), FOCUS("Replace", 2063), FOCUS("RunProgram", 2452), FOCUS("SaveFile", 2018),
    FOCUS("ToggleMarginMarker", 0), FOCUS("ZoomWindow", 2057),
    // frame and editor
    CALL("OpenFile", &FrameFamily, (kWmCommand << 16) | 2015), CALL("PrintFile", &FrameFamily, (kWmCommand << 16) | 2030),
    CALL("Quit", &EditorFamily, kWmQuit << 16), CALL("RecordKeyMacro", &EditorFamily, (kWmCommand << 16) | 2082),
    CALL("PlaybackKeyMacro", &EditorFamily, (kWmCommand << 16) | 2083),
    // none
    NONE("AddWatch"), NONE("CompileFile"), NONE("CreatePane"), NONE("DebugMenu"), NONE("DeletePane"),
    NONE("EditMenu"), NONE("FileMenu"), NONE("GotoWindow1"), NONE("GotoWindow2"), NONE("GotoWindow3"),
    NONE("GotoWindow4"), NONE("GotoWindow5"), NONE("GotoWindow6"), NONE("GotoWindow7"), NONE("GotoWindow8"),
    NONE("GotoWindow9"), NONE("Help"), NONE("HelpMenu"), NONE("HelpTopicSearch"), NONE("IncrementalSearch"),
    NONE("Inspect"), NONE("LocalMenu"), NONE("MakeProject"), NONE("Menu"), NONE("Modify"), NONE("MovePaneEdge"),
    NONE("MoveToPane"), NONE("NextBuffer"), NONE("NextError"), NONE("PrevBuffer"), NONE("PrevError"),
    NONE("ProjectMenu"), NONE("ReadBlock"), NONE("ResetProgram"), NONE("ReverseSearch"), NONE("RunToHere"),
    NONE("SaveAll"), NONE("SaveFileAs"), NONE("SearchMenu"), NONE("Step"), NONE("ToggleBreakpoint"), NONE("Trace"),
    NONE("ViewCallStack"), NONE("WindowCascade"), NONE("WindowList"), NONE("WindowMenu"), NONE("WindowTileHorz"),
    NONE("WindowTileVert"), NONE("WriteBlock"),
    // of their own
    CALL("ClipAppendNextCut", &ClipAppendNextCut, 0), CALL("ClipReplaceNextCut", &ClipReplaceNextCut, 0),
    CALL("ClipMaybeAppendCut", &ClipMaybeAppendCut, 0), CALL("ToggleInsert", &ToggleInsert, 32),
    CALL("IndentBlock", &ShiftBlock, 0), CALL("OutdentBlock", &ShiftBlock, 1),
    CALL("InsertText", &InsertTextCommand, 0), CALL("TogglePersistentBlock", &TogglePersistentBlock, 0x200),
    CALL("InqPersistentBlock", &InqPersistentBlock, 0x200), CALL("ToggleCaseSensitive", &ToggleCaseSensitive, 0),
    CALL("ToggleRegExp", &ToggleRegExp, 0), CALL("SyntaxHighlight", &SyntaxHighlight, 0),
    CALL("LiteralChar", &LiteralChar, 0), CALL("MatchPairBackward", &MatchPair, 0),
    CALL("MatchPairForward", &MatchPair, 1), CALL("SetMark", &MarkCommand, 45), CALL("MoveToMark", &MarkCommand, 44),
    CALL("SetBlockBeg", &PositionCommand, 0x12), CALL("SetBlockEnd", &PositionCommand, 0x13),
    CALL("SetPrevPos", &PositionCommand, 0x11), CALL("SetTempPos", &PositionCommand, 0x14),
    CALL("SetTempEndPos", &PositionCommand, 0x15), CALL("MoveToPrevPos", &PositionCommand, 0x1),
    CALL("MoveToBlockBeg", &PositionCommand, 0x2), CALL("MoveToBlockEnd", &PositionCommand, 0x3),
    CALL("MoveToTempPos", &PositionCommand, 0x4), CALL("MoveToTempEnd", &PositionCommand, 0x5),
    CALL("CursorLeftSkipWord", &SkipCommand, 0x0), CALL("CursorLeftSkipNonWord", &SkipCommand, 0x1),
    CALL("CursorLeftSkipWhite", &SkipCommand, 0x2), CALL("CursorLeftSkipNonWhite", &SkipCommand, 0x3),
    CALL("CursorRightSkipWord", &SkipCommand, 0x10), CALL("CursorRightSkipNonWord", &SkipCommand, 0x11),
    CALL("CursorRightSkipWhite", &SkipCommand, 0x12), CALL("CursorRightSkipNonWhite", &SkipCommand, 0x13),
    CALL("CursorLeftSkipWordStream", &SkipCommand, 0x20), CALL("CursorRightSkipWordStream", &SkipCommand, 0x30),
    CALL("InqCursorAtBOL", &InquireCondition, 0), CALL("InqCursorAtEOL", &InquireCondition, 1),
    CALL("InqCursorAtBOW", &InquireCondition, 2), CALL("InqCursorAtEOW", &InquireCondition, 3),
    CALL("InqAutoIndent", &InquireCondition, 4), CALL("InqAutoOutdent", &InquireCondition, 5),
    CALL("InqOvertype", &InquireCondition, 6), CALL("InqValidBlock", &InquireCondition, 8),
    CALL("InqEmptyLine", &InquireCondition, 10), CALL("InqValidTempBlock", &InquireCondition, 11),
    CALL("InqCursorPastEOL", &InquireCondition, 12), CALL("InqCursorPastEOF", &InquireCondition, 13),
    CALL("InqCursorInBlock", &InquireCondition, 14), CALL("InqCursorPastRightMargin", &InquireCondition, 15),
    CALL("InqValidEmptyBlock", &InquireCondition, 16), CALL("InqInclusiveBlock", &InquireBlockType, 0),
    CALL("InqLineBlock", &InquireBlockType, 1), CALL("InqColumnBlock", &InquireBlockType, 2),
    CALL("InqNonInclusiveBlock", &InquireBlockType, 3), CALL("InqCursorOnChar", &InqCursorOnChar, 0),
    CALL("UndoGroupWithAny", &UndoGroupWith, 0), CALL("UndoGroupWithNone", &UndoGroupWith, 1),
    CALL("UndoGroupWithInsert", &UndoGroupWith, 2), CALL("UndoGroupWithDelete", &UndoGroupWith, 3),
    CALL("UndoGroupWithCursor", &UndoGroupWith, 4),
};
#undef RUN
#undef CALL
#undef NONE
#undef FOCUS

}  // namespace

// The array has no end marker, so a caller must take its length from kNamedCommandCount.
const CommandEntry* NamedEditorCommands() { return kCommands; }
static_assert(sizeof(kCommands) / sizeof(kCommands[0]) == kNamedCommandCount, "the environment's named commands");

void InstallBracketTable(EditKernelState* instance) {
  // 11 bytes a pair: nesting, a spare byte, two-character flag, then the
  // opener's and the closer's two characters; a one-character closer is its
  // second character.
  struct Pair {
    uint8_t nesting, spare, two;
    char16_t open1, open2, close1, close2;
  };
  static const Pair kPairs[7] = {
      {1, 1, 0, u'{', 0, 0, u'}'}, {1, 1, 0, u'[', 0, 0, u']'},  {1, 1, 0, u'<', 0, 0, u'>'},
      {1, 1, 0, u'(', 0, 0, u')'}, {0, 0, 0, u'\'', 0, 0, u'\''}, {0, 0, 0, u'"', 0, 0, u'"'},
      {2, 1, 1, u'/', u'*', u'*', u'/'},
  };
  // Static because the instance keeps a pointer to it after the return; instances share the one
  // table, and each call fills it with the same bytes.
  static uint8_t table[7 * 11];
  for (int i = 0; i < 7; ++i) {
    uint8_t* at = table + 11 * i;
    at[0] = kPairs[i].nesting;
    at[1] = kPairs[i].spare;
    at[2] = kPairs[i].two;
    // The fields are copied one at a time because the struct has a padding byte before its 16-bit
    // characters and takes 12 bytes, while a table row is packed into 11. Position 3 is also
    // unaligned for them.
    std::memcpy(at + 3, &kPairs[i].open1, 2);
    std::memcpy(at + 5, &kPairs[i].open2, 2);
    std::memcpy(at + 7, &kPairs[i].close1, 2);
    std::memcpy(at + 9, &kPairs[i].close2, 2);
  }
  if (instance == nullptr) return;
  instance->bracketPairs = table;
  instance->bracketPairCount = 7;
}

void SetCurrentEditor(CScrivoView* editor) { g_currentEditor = editor; }
CScrivoView* CurrentEditor() { return g_currentEditor; }
KeyState& CurrentKeyState() { return g_keyState; }
// Makes the next command list begin a new undo step; without this call the edits of successive
// keys would fall into the same step.
void BeginKeystroke() { g_keyState.undoStepBegun = false; }
// The group is closed only if a command list opened one, since a macro that merely sent messages
// may not have. Both flags are cleared in either case.
void EndMacroPlayback() {
  if (g_keyState.undoGroupOpen && g_currentEditor != nullptr && g_currentEditor->Instance() != nullptr)
    IDEApi_CloseUndoGroup(g_currentEditor->Host()->kernel->runCommands, g_currentEditor->Position());
  g_keyState.undoGroupOpen = false;
  g_keyState.macroPlaying = false;
}
// Replaces the whole sink, including the members left null.
void SetWindowCommandSink(const WindowCommandSink& sink) { g_sink = sink; }
bool EditorInsertFlag() { return g_insertFlag; }
bool AppendNextCut() { return g_appendNextCut; }
FindFlags& EditorFindFlags() { return g_findFlags; }
void SetEditorIndentSize(int size) { g_indentSize = size; }

// The list must lie in writable memory despite the const, because the kernel stores result bytes
// in it. Returns 0 without running anything when there is no editor or kernel instance.
uint16_t RunOnCurrentEditor(const uint8_t* list) {
  CScrivoView* editor = g_currentEditor;
  if (editor == nullptr || editor->Instance() == nullptr) return 0;
  RunEntry run = editor->Host()->kernel->runCommands;
  // The group is opened by the first list of a playback and before the undo step, so the steps
  // that follow lie inside it.
  if (g_keyState.macroPlaying && !g_keyState.undoGroupOpen) {
    IDEApi_OpenUndoGroup(run, editor->Position());
    g_keyState.undoGroupOpen = true;
  }
  if (!g_keyState.undoStepBegun) {
    uint8_t beginStep[] = {101, 0, 35, 0};  // BeginUndoStep, EndList: the kernel writes result bytes
    editor->Run(beginStep);
    // Set so that later lists of the same key join this step instead of beginning another.
    g_keyState.undoStepBegun = true;
  }
  return editor->Run(list);
}

// Types the character of a key that has no binding; 0 means the key is not one it can type. With
// askOnly it answers from the key code alone, before looking for an editor, and changes nothing.
int TypeUnboundKey(int askOnly, void*, uint32_t key, KeyMacroEngine*) {
  // Virtual keys and combinations with Alt or Ctrl are refused. Shift is only stripped, as the
  // code already holds the character: 0x400041 types "A".
  if (key > 0x7FFFFF || (key & (0x800000 | 0x200000 | 0x100000)) != 0) return 0;
  uint32_t c = key & ~0x400000u;
  // Control characters are refused, and so are navigation keys, whose bit 0x080000 lies above
  // 0xFFFF.
  if (c <= 31 || c > 0xFFFF) return 0;
  if (askOnly) return 1;
  CScrivoView* editor = g_currentEditor;
  if (editor == nullptr || editor->Instance() == nullptr) return 0;
  uint8_t list[32] = {};
  size_t at = 0;
  auto add = [&](uint8_t op) {
    list[at] = op;
    size_t start = at;
    at += size_t(FixedCommandLength(op, int(sizeof(void*))));
    return start;
  };
  add(101);  // BeginUndoStep
  add(kEndMatchMark);
  // The start of the insert command is kept so that its operand can be filled in at the right
  // place.
  size_t insert = add(47);
  uint16_t ch = uint16_t(c);
  std::memcpy(list + insert + OperandOffset(47, 0), &ch, 2);
  add(52);  // FixScreenPos
  add(1);   // EndAndCommit
  editor->Run(list);
  // This list begins its own undo step and bypasses RunOnCurrentEditor, so the flag is set by
  // hand; otherwise the key's next list would begin a second step.
  g_keyState.undoStepBegun = true;
  return 1;
}

void RegisterNamedCommands(KeyMacroEngine* engine) {
  if (engine == nullptr) return;
  // The commands are added and published before the built-in map is loaded, because its macros
  // call them by name. The mode defaults come last, once the map is in place.
  engine->AddCommands(kCommands, kNamedCommandCount);
  engine->PublishCommands();
  engine->LoadBuiltInMap();
  SetModeDefaults(engine);
}

// Gives both modes the same fallback, so a printable key without a binding types its character in
// either.
void SetModeDefaults(KeyMacroEngine* engine) {
  if (engine == nullptr) return;
  engine->SetModeDefault(nullptr, &TypeUnboundKey, "Editor");
  engine->SetModeDefault(nullptr, &TypeUnboundKey, "ModiComm");
}

}  // namespace vorn::editor
