#include "editor/kernel/command_table.h"

#include <array>

namespace vorn::editor {

namespace {
constexpr uint8_t A = kClassAny << 4, N = kClassNone << 4, I = kClassInsert << 4, D = kClassDelete << 4,
                  C = kClassCursor << 4, X = kFlagChangesText;
}  // namespace

const CommandLayout kCommandLayouts[kOpcodeCount] = {
    // name                          flags   operands
    {"NullCmd",                      A,      ""},           // 0
    {"EndAndCommit",                 A,      ""},           // 1
    {"BeginUndoGroup",               N,      ""},           // 2
    {"EndUndoGroup",                 N,      ""},           // 3
    {"LoadText",                     N | X,  "pd"},         // 4   reader, user value
    {"WriteText",                    N,      "pdb"},        // 5   writer, user value, line ends
    {"InsertFromReader",             N | X,  "pd"},         // 6
    {"WriteBlockText",               N,      "pdb"},        // 7
    {"PaintScreen",                  N,      ""},           // 8
    {"FindText",                     N,      "wppp"},       // 9   options, pattern, handle, found
    {"FindNextText",                 N,      "pp"},         // 10
    {"SnapshotLineNumbers",          N,      ""},           // 11
    {"CompactLines",                 N | X,  "p"},          // 12
    {"ClearDocument",                N | X,  ""},           // 13
    {"GotoSavedLine",                C,      "d"},          // 14
    {"GetSavedLine",                 N,      "dp"},         // 15
    {"CursorRight",                  C,      ""},           // 16
    {"CursorLeft",                   C,      ""},           // 17
    {"CursorCharRight",              C,      ""},           // 18
    {"CursorCharLeft",               C,      ""},           // 19
    {"CursorUp",                     C,      ""},           // 20
    {"CursorDown",                   C,      ""},           // 21
    {"ScrollScreenUp",               C,      ""},           // 22
    {"ScrollScreenDown",             C,      ""},           // 23
    {"PageWindowUp",                 C,      ""},           // 24
    {"PageWindowDown",               C,      ""},           // 25
    {"LeftOfLine",                   C,      ""},           // 26
    {"RightOfLine",                  C,      ""},           // 27
    {"TopOfScreen",                  C,      ""},           // 28
    {"BottomOfScreen",               C,      ""},           // 29
    {"HomeCursor",                   C,      ""},           // 30
    {"EndCursor",                    C,      ""},           // 31
    {"ToggleInsert",                 N,      ""},           // 32
    {"SetInsertMode",                N,      ""},           // 33
    {"CallCommands",                 N,      "p"},          // 34  nested list
    {"EndList",                      N,      ""},           // 35
    {"DeleteChar",                   D | X,  ""},           // 36
    {"BackspaceDelete",              D | X,  ""},           // 37
    {"HighlightBlock",               N,      ""},           // 38
    {"ToggleHideBlock",              N,      ""},           // 39
    {"CopyBlock",                    N | X,  ""},           // 40
    {"MoveBlock",                    N | X,  ""},           // 41
    {"DeleteBlock",                  N | X,  "b"},          // 42
    {"SwapPrevPos",                  C,      ""},           // 43
    {"MoveToMark",                   C,      "w"},          // 44
    {"SetMark",                      N,      "w"},          // 45
    {"InsertInlineText",             I | X,  "t"},          // 46
    {"InsertChar",                   I | X,  "w"},          // 47
    {"SeekTextPosition",             N,      "pdw"},        // 48
    {"ReadTextRange",                N,      "ppwp"},       // 49
    {"GetLineCount",                 N,      "p"},          // 50
    {"FixCursorPos",                 A,      ""},           // 51
    {"FixScreenPos",                 A,      ""},           // 52
    {"CenterFixScreenPos",           A,      ""},           // 53
    {"ReplaceText",                  N | X,  "pp"},         // 54
    {"ReadNextChar",                 N,      "p"},          // 55
    {"InsertString",                 I | X,  "p"},          // 56
    {"ShiftBlock",                   N | X,  "w"},          // 57
    {"ToggleAutoIndent",             N,      ""},           // 58
    {"SetAutoIndent",                N,      ""},           // 59
    {"ToggleAutoOutdent",            N,      ""},           // 60
    {"SetAutoOutdent",               N,      ""},           // 61
    {"MatchPair",                    C,      "bbb"},        // 62
    {"HideBlock",                    N,      ""},           // 63
    {"SetTabbingMode",               N,      ""},           // 64
    {"ToggleTabbingMode",            N,      ""},           // 65
    {"SetOptimalFillMode",           N,      ""},           // 66
    {"ToggleOptimalFillMode",        N,      ""},           // 67
    {"SmartTab",                     I | X,  ""},           // 68
    {"CursorSwitchedRight",          C,      ""},           // 69
    {"CursorSwitchedLeft",           C,      ""},           // 70
    {"PageUp",                       C,      ""},           // 71
    {"PageDown",                     C,      ""},           // 72
    {"ToggleCursorThroughTabMode",   N,      ""},           // 73
    {"SetCursorThroughTabMode",      N,      ""},           // 74
    {"EndSearch",                    N,      "p"},          // 75
    {"GetSyntaxMode",                N,      "p"},          // 76
    {"SetSyntaxMode",                N,      "b"},          // 77
    {"UnDo",                         N | X,  ""},           // 78
    {"ReDo",                         N | X,  ""},           // 79
    {"LockText",                     N,      "p"},          // 80
    {"UnlockText",                   N,      ""},           // 81
    {"SetModified",                  A,      ""},           // 82
    {"ClearModified",                N,      ""},           // 83
    {"MoveToPosition",               C,      "wd"},         // 84  column, line
    {"ExtendBlockBeg",               N,      ""},           // 85
    {"ExtendBlockEnd",               N,      ""},           // 86
    {"GetSavedLines",                N,      "ddp"},        // 87  first line, count, numbers
    {"SetSavedLines",                N,      "ddp"},        // 88
    {"InqLineSnapshot",              N,      "p"},          // 89
    {"GetTabStops",                  N,      "p"},          // 90
    {"SetTabStops",                  N,      "p"},          // 91
    {"CursorLineToWindowTop",        C,      ""},           // 92
    {"CursorLineToWindowBottom",     C,      ""},           // 93
    {"BackTab",                      C,      ""},           // 94
    {"UpperCaseBlock",               N | X,  ""},           // 95
    {"LowerCaseBlock",               N | X,  ""},           // 96
    {"SetBlockType",                 N,      "b"},          // 97
    {"GetUndoLimit",                 N,      "p"},          // 98
    {"SetUndoLimit",                 N,      "d"},          // 99
    {"GetMemoryUsage",               N,      "pp"},         // 100
    {"BeginUndoStep",                N,      ""},           // 101
    {"GetBlockValid",                N,      "p"},          // 102
    // list, columns 0-based, lines 0-based, stride, replacement line, callback, user data
    {"AddPositionList",              N,      "pbbwdpp"},    // 103
    {"RemovePositionList",           N,      "p"},          // 104
    {"MoveToTextPosition",           C,      "k"},          // 105
    {"ForeTab",                      C,      ""},           // 106
    {"LeftOfScreen",                 C,      ""},           // 107
    {"RightOfScreen",                C,      ""},           // 108
    {"CenterLineInWindow",           C,      ""},           // 109
    {"IfCondition",                  N,      "bwbb"},       // 110 kind, expected, then-count, else-count
    {"MarkPosition",                 C,      "b"},          // 111
    {"SkipCursor",                   C,      "b"},          // 112
    {"GetMarkPosition",              N,      "dp"},         // 113
    {"SetMarkPosition",              N,      "dk"},         // 114
    {"FirstNonBlank",                C,      ""},           // 115
    {"ToggleCase",                   N | X,  ""},           // 116
    {"PushClientUndo",               N,      "pd"},         // 117
    {"InsertNarrowString",           I | X,  "p"},          // 118
    {"GetLineText",                  N,      "wdwp"},       // 119 column, line, count, buffer
    {"GetBlockType",                 N,      "p"},          // 120
    {"GetLineFlags",                 N,      "dp"},         // 121
    {"SetLineFlags",                 N,      "dw"},         // 122
    {"GetBookmarkId",                N,      "bp"},         // 123
    {"RepaintLine",                  N,      "d"},          // 124
    {"CopyFromKernel",               N | X,  "p"},          // 125
    {"DropLineSnapshot",             N,      ""},           // 126
    {"GetCursorTabState",            A,      "p"},          // 127
    {"PadCommand",                   N,      "bbbbbbbbb"},  // 128 nine bytes, not read
    {"GetLineLength",                N,      "dp"},         // 129
    {"FindInString",                 N,      "wpppp"},      // 130
    {"MoveToMatchEnd",               N,      "b"},          // 131
    {"EndMatchMark",                 N,      ""},           // 132
    {"InqCondition",                 N,      "bwp"},        // 133 kind, expected, answer
    {"MoveToRightMargin",            C,      ""},           // 134
    {"SetUndoClass",                 A,      "b"},          // 135
};

namespace {

int OperandWidth(char kind, int pointerSize) {
  switch (kind) {
    case 'b': return 1;
    case 'w': return 2;
    case 'd': return 4;
    case 'p': return pointerSize;
    case 'k': return 6;
    default: return 0;  // 't': the inline text follows the fixed part
  }
}

struct Derived {
  std::array<uint8_t, kOpcodeCount> length{};
  std::array<std::array<uint8_t, 10>, kOpcodeCount> offsets{};
  Derived() {
    for (int op = 0; op < kOpcodeCount; ++op) {
      int at = 2, i = 0;
      for (const char* k = kCommandLayouts[op].operands; *k != 0; ++k, ++i) {
        offsets[op][i] = static_cast<uint8_t>(at);
        at += OperandWidth(*k, sizeof(void*));
      }
      length[op] = static_cast<uint8_t>(at);
    }
  }
};

const Derived& Tables() {
  static const Derived tables;
  return tables;
}

}  // namespace

int FixedCommandLength(int opcode, int pointerSize) {
  int at = 2;
  for (const char* k = kCommandLayouts[opcode].operands; *k != 0; ++k) at += OperandWidth(*k, pointerSize);
  return at;
}

int CommandLength(const uint8_t* at) {
  if (at[0] != kOpInsertInlineText) return Tables().length[at[0]];
  const uint8_t* p = at + 2;
  while (p[0] != 0 || p[1] != 0) p += 2;
  return static_cast<int>(p + 2 - at);
}

int OperandOffset(int opcode, int operand) { return Tables().offsets[opcode][operand]; }

int OpcodeByName(const char* name) {
  for (int op = 0; op < kOpcodeCount; ++op)
    if (std::strcmp(kCommandLayouts[op].name, name) == 0) return op;
  return -1;
}

}  // namespace vorn::editor
