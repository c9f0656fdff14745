// The commands with decisions of their own: block types, the undo limit,
// undo brackets and classes, client undo records, bookmarks and position
// marks, the change lock, the colouring language switch and bracket matching.
#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor::test {
namespace {

// Runs single commands on a kernel and checks their answers, the state they leave and how undo and
// redo treat them. Do wraps a command in an undo step of its own, while UndoCommand runs UnDo or
// ReDo without opening one. Since each call is a separate run, undo groups, locks, marks and
// limits have to last in the kernel between runs. Where a repaint or a filled record is expected,
// the target is first set to other values, so that an untouched field shows.
class UndoCommandTest : public KernelTest {
 protected:
  uint8_t Do(const char* command, std::vector<unsigned long long> operands = {}) {
    CommandListBuilder list;
    list.Add("BeginUndoStep").Add(command, operands).Add("EndAndCommit");
    Run(list);
    // BeginUndoStep is entry 0 of the list, so the command's own answer is at 1.
    return list.Result(1);
  }
  void UndoCommand(const char* command) {
    CommandListBuilder list;
    list.Add(command).Add("FixScreenPos").Add("EndAndCommit");
    Run(list);
  }
};

TEST_F(UndoCommandTest, BlockTypeSwitchesBetweenStreamAndColumnCorners) {
  Make({"abcdefgh", "abcdefgh", "abcdefgh"});
  k->blockType = 0;
  k->docLines.Set(2, {5, 1});
  k->docLines.Set(3, {1, 3});
  k->modes = static_cast<uint16_t>(k->modes & ~kModeBlockHidden);
  Do("SetBlockType", {2});
  EXPECT_EQ(k->blockType, 2);
  EXPECT_EQ(k->columnBlockBegin.index, 2);
  EXPECT_EQ(k->columnBlockBegin.line, 1);
  EXPECT_EQ(k->columnBlockEnd.index, 6);
  EXPECT_EQ(k->columnBlockEnd.line, 3);
  Do("SetBlockType", {0});
  EXPECT_EQ(k->docLines.Get(2).index, 1);
  EXPECT_EQ(k->docLines.Get(2).line, 1);
  EXPECT_EQ(k->docLines.Get(3).index, 5);
  EXPECT_EQ(k->docLines.Get(3).line, 3);
  // The change of type is undone.
  UndoCommand("UnDo");
  // Only the last change, from 2 to 0, is taken back.
  EXPECT_EQ(k->blockType, 2);
}

TEST_F(UndoCommandTest, TheUndoLimitKeepsOnlyTheNewestSteps) {
  Make({""});
  Do("SetUndoLimit", {3});
  // Each letter is typed as its own step, so five steps meet a limit of three. Undo removes e, d
  // and c; the other two calls find nothing and leave "ab".
  for (char16_t c : std::u16string(u"abcde")) Type(std::u16string(1, c));
  EXPECT_EQ(Line(1), "abcde");
  for (int i = 0; i < 5; ++i) UndoCommand("UnDo");
  EXPECT_EQ(Line(1), "ab");
  uint32_t limit = 0;
  CommandListBuilder get;
  get.Add("GetUndoLimit", {Ptr(&limit)}).Add("EndList");
  Run(get);
  EXPECT_EQ(limit, 3u);
  // Limit 0: nothing to undo.
  Do("SetUndoLimit", {0});
  // With limit 0 the x is still typed, but no step is kept for it, so undo changes nothing.
  Type(u"x");
  UndoCommand("UnDo");
  EXPECT_EQ(Line(1), "abx");
}

TEST_F(UndoCommandTest, AnUndoBracketUndoesAsOneUnit) {
  Make({""});
  // The group is opened and closed in runs of their own, with three complete steps between them,
  // and one undo must still take back all three.
  Do("BeginUndoGroup");
  Type(u"one ");
  Type(u"two ");
  Type(u"three");
  Do("EndUndoGroup");
  EXPECT_EQ(Line(1), "one two three");
  UndoCommand("UnDo");
  EXPECT_EQ(Line(1), "");
  UndoCommand("ReDo");
  EXPECT_EQ(Line(1), "one two three");
}

int g_clientModes[8];
int g_clientCalls = 0;
// Packs mode and user value into one number: mode 1 with user 7 is stored as 107. Calls past the
// eighth are not recorded, which keeps the array in bounds.
void ClientCallback(int mode, uint32_t user) {
  if (g_clientCalls < 8) g_clientModes[g_clientCalls++] = mode * 100 + int(user);
}

// The modes are 0 for undo, 1 for redo and 2 for a dropped record. The record is left undone at
// the end, so typing x makes it unreachable and the last call is 207.
TEST_F(UndoCommandTest, AClientRecordIsCalledOnUndoRedoAndWhenDropped) {
  Make({""});
  g_clientCalls = 0;
  Do("PushClientUndo", {Ptr(&ClientCallback), 7});
  UndoCommand("UnDo");
  UndoCommand("ReDo");
  UndoCommand("UnDo");
  Type(u"x");  // a new record drops the undone one
  ASSERT_EQ(g_clientCalls, 4);
  EXPECT_EQ(g_clientModes[0], 7);
  EXPECT_EQ(g_clientModes[1], 107);
  EXPECT_EQ(g_clientModes[2], 7);
  EXPECT_EQ(g_clientModes[3], 207);
}

TEST_F(UndoCommandTest, BookmarksHoldOneMarkerAndFollowEdits) {
  Make({"abc", "def"});
  Cursor(2, 2);
  auto bookmarkId = [&] {
    int32_t id = 0;
    CommandListBuilder list;
    list.Add("GetBookmarkId", {4, Ptr(&id)}).Add("EndList");
    Run(list);
    return id;
  };
  Do("SetMark", {4});
  EXPECT_NE(bookmarkId(), 0);
  // Setting the same mark again must not switch it off.
  Do("SetMark", {4});
  EXPECT_NE(bookmarkId(), 0);
  Cursor(1, 1);
  Type(u"\r");
  Cursor(1, 1);
  EXPECT_EQ(Do("MoveToMark", {4}), 0);
  EXPECT_EQ(view.cursorLine, 3);
  EXPECT_EQ(view.cursorColumn, 2);
  Cursor(2, 2);
  // Mark 7 was never set: the command answers 1 and the cursor stays.
  EXPECT_EQ(Do("MoveToMark", {7}), 1);
  EXPECT_EQ(view.cursorColumn, 2);
  EXPECT_EQ(view.cursorLine, 2);
  // SwapPrevPos goes back and forth.
  Do("MarkPosition", {0x11});
  Cursor(1, 3);
  Do("SwapPrevPos");
  EXPECT_EQ(view.cursorLine, 2);
  Do("SwapPrevPos");
  EXPECT_EQ(view.cursorLine, 3);
}

TEST_F(UndoCommandTest, TheChangeLockCountsAndFillsTheRecord) {
  Make({"abc"});
  uint8_t record[14];
  // Filled with a value other than the expected ones, so the comparison shows that all 14 bytes
  // are written, the zeros included.
  std::memset(record, 0xEE, sizeof record);
  CommandListBuilder lock;
  // Two locks and one unlock leave one hold, so the lock must still refuse typing and destruction
  // below.
  lock.Add("LockText", {Ptr(record)}).Add("LockText", {Ptr(record)}).Add("UnlockText").Add("EndList");
  Run(lock);
  const uint8_t expected[14] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(record, expected, 14), 0);
  CommandListBuilder typing;
  typing.Add("InsertChar", {'x'}).Add("EndList");
  EXPECT_EQ(Run(typing), 2);
  EXPECT_EQ(Line(1), "abc");
  // Held, the lock keeps the instance from being destroyed.
  EXPECT_EQ(EditKernel::Destroy(k), 0);
  CommandListBuilder unlock;
  unlock.Add("UnlockText").Add("EndList");
  // Gives back the last hold; while it is held, the instance cannot be destroyed.
  Run(unlock);
}

uint8_t EndStateZero(EditKernelState*, int16_t, const char16_t*, uint8_t) { return 0; }

TEST_F(UndoCommandTest, SetSyntaxModeTakesOnlyADefinedLanguage) {
  Make({"abc"});
  // Language 5 is not yet defined, so the command must leave the language at 0.
  Do("SetSyntaxMode", {5});
  EXPECT_EQ(k->language, 0);
  ASSERT_NE(api->defineLanguage(nullptr, &EndStateZero, nullptr, nullptr, 0, 5, api), nullptr);
  // Clears the rows, so that the left column of 1 found later can only come from the repaint
  // caused by the switch.
  for (auto& row : rows) row = RowRepaint{};
  Do("SetSyntaxMode", {5});
  EXPECT_EQ(k->language, 5);
  EXPECT_NE(k->languageRecord, nullptr);
  EXPECT_EQ(rows[0].leftColumn, 1);
}

// The editor's pair table: braces, brackets, angle brackets and parentheses
// nesting from depth 1, the two quotes without nesting, and the comment
// delimiters.
struct Pair {
  uint8_t nesting, two;
  char16_t open1, open2, close1, close2;
};
// Packs each pair into 11 bytes: nesting, a zero, the two-character flag, then four characters at
// offsets 3, 5, 7 and 9. The offsets are odd, so the characters are copied as bytes. A
// one-character pair uses only open1 and close2.
std::vector<uint8_t> PairTable(std::vector<Pair> pairs) {
  std::vector<uint8_t> bytes;
  for (const Pair& p : pairs) {
    uint8_t entry[11] = {p.nesting, 0, p.two};
    std::memcpy(entry + 3, &p.open1, 2);
    std::memcpy(entry + 5, &p.open2, 2);
    std::memcpy(entry + 7, &p.close1, 2);
    std::memcpy(entry + 9, &p.close2, 2);
    bytes.insert(bytes.end(), entry, entry + 11);
  }
  return bytes;
}

// In "(a(b)c)" the nesting pair counts 1, 2 at the inner parenthesis, 1 at column 5 and 0 at
// column 7, its partner. The flat pair stops at the first closing one, column 5. For a comment,
// the forward search lands on the first character of the closing delimiter, column 6. With move 0,
// or with no partner, the cursor stays; only the answer, 1 or 0, tells them apart.
TEST_F(UndoCommandTest, MatchPairFindsThePartner) {
  std::vector<uint8_t> editorTable = PairTable({{1, 0, '{', 0, 0, '}'},
                                                {1, 0, '[', 0, 0, ']'},
                                                {1, 0, '<', 0, 0, '>'},
                                                {1, 0, '(', 0, 0, ')'},
                                                {0, 0, '"', 0, 0, '"'},
                                                {0, 0, '\'', 0, 0, '\''},
                                                {1, 1, '/', '*', '*', '/'}});
  std::vector<uint8_t> flatTable = PairTable({{0, 0, '(', 0, 0, ')'}});
  struct Case {
    const char* name;
    std::vector<uint8_t>* table;
    std::vector<std::string> lines;
    int column;
    int32_t line;
    int forward, move, result;
    int toColumn;
    int32_t toLine;
  } cases[] = {
      {"nesting from depth 1", &editorTable, {"(a(b)c)"}, 1, 1, 1, 1, 1, 7, 1},
      {"no nesting", &flatTable, {"(a(b)c)"}, 1, 1, 1, 1, 1, 5, 1},
      {"backward", &editorTable, {"(a(b)c)"}, 7, 1, 0, 1, 1, 1, 1},
      {"across lines", &editorTable, {"{ x", "  y", "}"}, 1, 1, 1, 1, 1, 1, 3},
      {"quotes", &editorTable, {"a \"b\" c"}, 3, 1, 1, 1, 1, 5, 1},
      {"comment delimiters", &editorTable, {"/* x */"}, 1, 1, 1, 1, 1, 6, 1},
      {"comment backward", &editorTable, {"/* x */"}, 7, 1, 0, 1, 1, 1, 1},
      {"move 0 on a delimiter", &editorTable, {"(a)"}, 1, 1, 1, 0, 1, 1, 1},
      {"no partner", &editorTable, {"(a"}, 1, 1, 1, 1, 0, 1, 1},
      {"not on a delimiter", &editorTable, {"x(a)"}, 1, 1, 1, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Drop();
    Make(c.lines);
    k->bracketPairs = c.table->data();
    // The count is in entries of 11 bytes and must agree with the layout PairTable writes.
    k->bracketPairCount = static_cast<int16_t>(c.table->size() / 11);
    Cursor(c.column, c.line);
    EXPECT_EQ(Do("MatchPair", {uint64_t(c.forward), 0, uint64_t(c.move)}), c.result);
    EXPECT_EQ(view.cursorColumn, c.toColumn);
    EXPECT_EQ(view.cursorLine, c.toLine);
  }
}

}  // namespace
}  // namespace vorn::editor::test
