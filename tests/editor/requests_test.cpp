// The fixed requests over a kernel instance: undo clearing keeps the limit,
// text insertion and block reading with their bounds, and the find request's
// answers for a missing text and a bad pattern.
#include <gtest/gtest.h>

#include "editor/kernel/regexp.h"
#include "editor/requests.h"
#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor {
namespace {

class RequestTest : public test::KernelTest {
 protected:
  RunEntry Entry() { return api->runCommands; }
  // Marks a stream block from (column, line) to (column, line).
  void Mark(int c1, int32_t l1, int c2, int32_t l2, uint8_t type = 3) {
    test::CommandListBuilder list;
    list.Add("SetBlockType", {type}).Add("MarkPosition", {0x11}).Add("HideBlock");
    list.Add("MoveToPosition", {uint64_t(c2), uint64_t(l2)}).Add("MarkPosition", {0x13});
    list.Add("MoveToPosition", {uint64_t(c1), uint64_t(l1)}).Add("MarkPosition", {0x12});
    list.Add("HighlightBlock").Add("MarkPosition", {3}).Add("EndList");
    Run(list);
  }
};

TEST_F(RequestTest, ClearUndoEmptiesTheStackAndKeepsTheLimit) {
  Make({"abc"});
  k->SetUndoLimit(77);
  Type(u"xy");
  EXPECT_TRUE(k->undo.CanUndo());
  IDEApi_ClearUndo(Entry(), &view);
  EXPECT_FALSE(k->undo.CanUndo());
  EXPECT_EQ(k->undoLimit, 77);
  EXPECT_FALSE(Undo());
}

TEST_F(RequestTest, InsertTextAndBlockText) {
  Make({"one", "two"});
  Cursor(1, 1);
  EXPECT_EQ(IDEApi_InsertText(Entry(), &view, u""), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two"}));
  // A text longer than one reader chunk comes in whole.
  std::u16string longText(3000, u'q');
  IDEApi_InsertText(Entry(), &view, longText.c_str());
  EXPECT_EQ(Line(1), std::string(3000, 'q') + "one");
  IDEApi_Undo(Entry(), &view);
  EXPECT_EQ(Line(1), "one");

  Mark(2, 1, 3, 2);  // "ne" CR LF "tw"
  EXPECT_TRUE(IDEApi_HasValidBlock(Entry(), &view));
  EXPECT_EQ(IDEApi_GetBlockTextLength(Entry(), &view), 6);
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'#');
  EXPECT_TRUE(IDEApi_GetBlockText(Entry(), &view, 3, buffer));
  EXPECT_EQ(std::u16string(buffer), u"ne\r");
  EXPECT_EQ(buffer[4], u'#');
  EXPECT_EQ(IDEApi_GetBlockType(Entry(), &view), 3);
  IDEApi_SetBlockType(Entry(), &view, 1);
  EXPECT_EQ(IDEApi_GetBlockType(Entry(), &view), 1);
}

TEST_F(RequestTest, ThreeLineBlockCountsItsLineEnds) {
  Make({"ab", "cd", "ef"});
  Mark(1, 1, 3, 3);
  EXPECT_EQ(IDEApi_GetBlockTextLength(Entry(), &view), 10);  // ab CR LF cd CR LF ef
  IDEApi_DeleteBlock(Entry(), &view);
  EXPECT_EQ(Lines(), (std::vector<std::string>{""}));
  EXPECT_FALSE(IDEApi_HasValidBlock(Entry(), &view));
}

TEST_F(RequestTest, FindAnswersFoundMissingAndPatternErrors) {
  Make({"alpha", "beta gamma"});
  Cursor(1, 1);
  struct Case {
    const char* name;
    const char16_t* pattern;
    bool regExp;
    bool found;
    bool errorCode;
  } cases[] = {
      {"found", u"gamma", false, true, false},
      {"missing", u"delta", false, false, false},
      {"bad pattern", u"(ab", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cursor(1, 1);
    SearchOptions options;
    std::char_traits<char16_t>::copy(options.pattern, c.pattern, std::char_traits<char16_t>::length(c.pattern));
    options.options[0] = 1;  // whole text
    options.options[2] = 1;  // forward
    options.options[5] = c.regExp ? 1 : 0;
    Search* handle = nullptr;
    uint8_t code = 99;
    EXPECT_EQ(IDEApi_Find(Entry(), &view, false, &code, &handle, options), c.found);
    EXPECT_EQ(code, c.errorCode ? kRegParenthesis : 0);
    if (c.found) {
      EXPECT_EQ(view.cursorLine, 2);
    }
    IDEApi_EndSearch(Entry(), &view, &handle);
    EXPECT_EQ(handle, nullptr);
  }
}

}  // namespace
}  // namespace vorn::editor
