#include "engine/interp/print_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins/function_call.h"
#include "engine/builtins/set_state.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/compiler/output_statements.h"
#include "engine/compiler/statements.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/services/output.h"
#include "host/os/global_memory.h"
#include "tests/engine/interp/fake_fields.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Output devices that keep what was written, and the style of each write.
struct CaptureDevices final : testing::CaptureOutput {
  // Grows with each write and is not emptied by out.clear(), so tests look at back() for the
  // latest style.
  std::vector<OutputAttributes> styles;
  uint32_t WritePlain(std::u16string_view text, uint32_t flags, const OutputAttributes& style, bool& ended) override {
    styles.push_back(style);
    // The qualified name makes this a non-virtual call to the base version; an unqualified one
    // would come back here without end.
    return IOutputDevices::WritePlain(text, flags, style, ended);
  }
};

// A value to push.
struct Item {
  // The kind decides which member Push reads: number for Int, Num, Log and Null, text for Str,
  // cell for Cell. For Null, number carries the type code of the null.
  enum Kind { Int, Num, Str, Log, Null, Cell } kind;
  double number = 0;
  std::u16string text;
  VarType cell{};
};
// Going through double loses nothing, since a double holds any 32-bit integer exactly.
Item I(int v) { return {Item::Int, double(v)}; }
Item N(double v) { return {Item::Num, v}; }
Item S(std::u16string t) { return {Item::Str, 0, std::move(t)}; }
Item L(bool b) { return {Item::Log, b ? 1.0 : 0.0}; }
Item Z(uint8_t nullType) { return {Item::Null, double(nullType)}; }
Item F(const VarType& field) { return {Item::Cell, 0, {}, field}; }
Item Zero() { return I(0); }  // an unfilled frame cell

void Push(const Item& v) {
  CVar* c = VmPush();
  // The slot is marked free and its first word zeroed before a value goes in. The Null case sets
  // the type alone, so it relies on that zero.
  c->type = kTypeFree;
  c->w[0] = 0;
  switch (v.kind) {
    case Item::Int: c->SetInt(static_cast<int32_t>(v.number)); break;
    case Item::Num: c->SetDouble(v.number); break;
    case Item::Str: c->SetString(std::u16string_view(v.text)); break;
    case Item::Log: c->InitLogicalRaw(v.number != 0); break;
    case Item::Null: c->type = static_cast<uint8_t>(v.number); break;
    case Item::Cell: c->CopyValueFrom(v.cell); break;
  }
}

// One item of opcode 275: its value and clauses (clauses not given stay zero).
struct Formatted {
  Item value;
  std::vector<std::pair<unsigned, Item>> clauses;  // clause bit, value
};
// The bits are combined into one mask for each item: PICTURE with STYLE gives 2 | 0x10 = 0x12, the
// number the compiler test below looks for.
constexpr unsigned kPicture = 2, kFunction = 4, kAt = 8, kStyle = 0x10;

class PrintCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTempCellPool();
    NameTable& t = TheNameTable();
    // Frees the table left by an earlier test; the pointer is cleared at once so that
    // InitNameTable does not find the released block.
    GlobalUnlockFree(t.entries);
    t.entries = nullptr;
    t.areaBytes = 0x4000;
    InitNameTable();
    InitSystemMemoryVariables();
    InitValueStack();
    RegisterPrintHandlers();
    RegisterFunctionCallHandlers();
    // Copied before the first change, so that TearDown undoes whatever a test does to the switches
    // or the memo width.
    saved_ = GetSetState();
    GetSetState().switches[kSwitchSpace] = 1;
    RegisterOutputDevices(&devices_);
    // Taken after InitValueStack, so it marks the empty level to which each command must return.
    base_ = Regs.sp;
  }
  void TearDown() override {
    // EXPECT rather than ASSERT, because a failure must not skip the cleanup that follows.
    EXPECT_EQ(Regs.sp, base_) << "the command must drop all its cells";
    while (Regs.sp < Regs.fp) VmDrop();
    RegisterOutputDevices(nullptr);
    // Drops a formatter that a test has installed, which would otherwise change the output of
    // later tests.
    SetTemplateFormatter(nullptr);
    GetSetState() = saved_;
  }

  // Runs an opcode with the stack as pushed; answers the error number or 0.
  unsigned Run(uint16_t op, uint16_t operand) {
    code_[0] = op;
    code_[1] = operand;
    code_[2] = 1;
    // The program counter stands on the opcode word itself, with the operand in the next word. It
    // keeps pointing into code_ after the call, which is why the buffer is a member and not a
    // local.
    Regs.pc = code_;
    try {
      OpcodeHandlerTable[op]();
    } catch (const RuntimeError& e) {
      // Set on an error alone; after a successful run it still holds the text of an earlier
      // failure.
      argument_ = e.argument;
      return e.number;
    }
    return 0;
  }
  unsigned Plain(uint16_t operand, const std::vector<Item>& items) {
    for (const Item& v : items) Push(v);
    Push(I(static_cast<int>(items.size())));
    return Run(274, operand);
  }
  // Builds the frame of opcode 275: six cells for each item (value, four clause cells, clause
  // mask), then the item count. Two items therefore take 2 * 6 + 1 = 13 cells.
  unsigned WithClauses(uint16_t operand, const std::vector<Formatted>& items) {
    for (const Formatted& f : items) {
      Push(f.value);
      unsigned bits = 0;
      // Deepest first: STYLE, AT, FUNCTION, PICTURE.
      for (unsigned bit : {kStyle, kAt, kFunction, kPicture}) {
        const Item* given = nullptr;
        for (const auto& [b, v] : f.clauses)
          if (b == bit) given = &v;
        // A clause that is not given still takes its cell, so the others keep their depth. The
        // mask tells a given 0, as in AT 0, from an unfilled cell.
        Push(given ? *given : Zero());
        if (given) bits |= bit;
      }
      Push(I(static_cast<int>(bits)));
    }
    Push(I(static_cast<int>(items.size())));
    return Run(275, operand);
  }
  // Assigns through AssignValue, as a cell on the stack, and drops that cell again, so the stack
  // level is unchanged afterwards.
  static void SetSystemVar(unsigned n, const Item& v) {
    Push(v);
    AssignValue(*Regs.sp, *SystemVarCell(n));
    VmDrop();
  }

  CaptureDevices devices_;
  SetState saved_;
  CVar* base_ = nullptr;
  uint16_t code_[4] = {};
  std::u16string argument_;
};

TEST_F(PrintCommands, PlainItems) {
  // An integer takes ten columns, so 12 follows eight blanks. The SPACE blank goes between two
  // items but is left out when the first printed nothing, be it empty text or a null. The tab
  // after ab moves from column 2 to 8, which is six blanks.
  struct Case {
    const char* what;
    uint16_t operand;
    bool space;
    std::vector<Item> items;
    std::u16string expected;
  } cases[] = {
      {"? 12", 1, true, {I(12)}, u"\n        12"},
      {"?? \"a\"", 0, true, {S(u"a")}, u"a"},
      {"? alone", 1, true, {}, u"\n"},
      {"?? alone", 0, true, {}, u""},
      {"SPACE ON", 1, true, {S(u"a"), S(u"b")}, u"\na b"},
      {"SPACE OFF", 1, false, {S(u"a"), S(u"b")}, u"\nab"},
      {"no blank after nothing", 0, true, {S(u""), S(u"b")}, u"b"},
      {"logical and number", 1, true, {L(true), N(1.5)}, u"\ntrue          1.50"},
      {"null prints nothing", 0, true, {Z(kTypeNullNumber), S(u"x")}, u"x"},
      {"line end inside", 0, true, {S(u"a\r\nb")}, u"a\nb"},
      {"tab to the next stop", 1, true, {S(u"ab\tc")}, u"\nab      c"},
  };
  for (const Case& c : cases) {
    devices_.out.clear();
    GetSetState().switches[kSwitchSpace] = c.space;
    EXPECT_EQ(Plain(c.operand, c.items), 0u) << c.what;
    EXPECT_EQ(devices_.out, c.expected) << c.what;
    EXPECT_EQ(Regs.sp, base_) << c.what;
  }
}

TEST_F(PrintCommands, DoubleQuestionContinuesWhereOutputStands) {
  // SPACE is on, yet no blank comes between ab and cd: it separates the items of one command, not
  // the output of two.
  Plain(0, {S(u"ab")});
  Plain(0, {S(u"cd")});
  EXPECT_EQ(devices_.out, u"abcd");
  EXPECT_EQ(SystemVarCell(kSysPColNo)->ToDouble(), 4);  // _PCOLNO follows the column
  // The new line takes the column back to 0, and the one character then moves it to 1.
  Plain(1, {S(u"e")});
  EXPECT_EQ(devices_.out, u"abcd\ne");
  EXPECT_EQ(SystemVarCell(kSysPColNo)->ToDouble(), 1);
}

TEST_F(PrintCommands, AtPositionsItems) {
  // The first item ends at column 4, so reaching column 10 takes six blanks. AT replaces the SPACE
  // blank instead of adding to it.
  EXPECT_EQ(WithClauses(1, {{S(u"a"), {{kAt, I(3)}}}, {S(u"b"), {{kAt, I(10)}}}}), 0u);
  EXPECT_EQ(devices_.out, u"\n   a      b");
  // A stream cannot move back on its line: the item goes on a new line at its column.
  EXPECT_EQ(WithClauses(0, {{S(u"x"), {{kAt, I(2)}}}}), 0u);
  EXPECT_EQ(devices_.out, u"\n   a      b\n  x");
  // An assignment to _PCOLNO moves the column too.
  devices_.out.clear();
  // The last line ended with x at column 2, so output stands at column 3, and moving to 6 writes
  // three blanks before y.
  SetSystemVar(kSysPColNo, I(6));
  Plain(0, {S(u"y")});
  EXPECT_EQ(devices_.out, u"   y");
}

TEST_F(PrintCommands, AtRange) {
  EXPECT_EQ(WithClauses(1, {{S(u"z"), {{kAt, I(255)}}}}), 0u);
  // Column 255 is still accepted: one line end, 255 blanks and the character itself.
  EXPECT_EQ(devices_.out.size(), 1u + 255 + 1);
  for (Item bad : {I(256), I(-1), N(255.5 + 1)}) {
    // The first item fails while the cells of the second are still on the stack, so this also
    // checks that an error drops the whole frame and not just the part already handled.
    EXPECT_EQ(WithClauses(0, {{S(u"z"), {{kAt, bad}}}, {S(u"q"), {}}}), 192u);
    EXPECT_EQ(Regs.sp, base_);
  }
  // With _WRAP on the limit is _RMARGIN + 1.
  SetSystemVar(kSysWrap, L(true));
  SetSystemVar(kSysRMargin, I(20));
  // The limit is exclusive: 21 is refused here just as 256 is without _WRAP.
  EXPECT_EQ(WithClauses(0, {{S(u"z"), {{kAt, I(21)}}}}), 192u);
}

TEST_F(PrintCommands, StretchedColumnsContinueSideBySide) {
  GetSetState().switches[kSwitchSpace] = 0;
  // V4 folds each text into a column four wide, and the pieces print line by line beside each
  // other. The second column runs out after two lines, so the third holds cccc alone. The
  // lower-case v4 works the same.
  EXPECT_EQ(WithClauses(1, {{S(u"aaaa bbbb cccc"), {{kFunction, S(u"V4")}}},
                            {S(u"1111 2222"), {{kFunction, S(u"v4")}}}}),
            0u);
  EXPECT_EQ(devices_.out, u"\naaaa1111\nbbbb2222\ncccc");
  devices_.out.clear();
  GetSetState().switches[kSwitchSpace] = 1;
  // With SPACE on, one blank stands between the columns, but none trails bbbb once the right
  // column is finished.
  EXPECT_EQ(WithClauses(1, {{S(u"aaaa bbbb"), {{kFunction, S(u"V4")}}}, {S(u"1111"), {{kFunction, S(u"V4")}}}}),
            0u);
  EXPECT_EQ(devices_.out, u"\naaaa 1111\nbbbb");
}

TEST_F(PrintCommands, MemoFieldsPrintAsColumns) {
  testing::FakeFieldLayer fields;
  VarType left = fields.Cell({3, 10, 0, false, 0, u"one two three"});
  VarType right = fields.Cell({3, 10, 0, false, 0, u"alpha beta"});
  GetSetState().switches[kSwitchSpace] = 0;
  // In eight columns the left memo breaks after "one two" and is padded by one blank, then "three"
  // by three blanks, so that the right column starts at 8 on both lines. The last column gets no
  // padding.
  EXPECT_EQ(WithClauses(1, {{F(left), {{kFunction, S(u"V8")}}}, {F(right), {{kFunction, S(u"V6")}}}}), 0u);
  EXPECT_EQ(devices_.out, u"\none two alpha\nthree   beta");  // 8 and 6 columns
  // Plain items: a memo stretches with SET MEMOWIDTH.
  devices_.out.clear();
  // SPACE is still off, so the two blanks after "one" are padding to the width of five.
  GetSetState().memoWidth = 5;
  EXPECT_EQ(Plain(1, {F(left), F(right)}), 0u);
  EXPECT_EQ(devices_.out, u"\none  alpha\ntwo  beta\nthree");
}

TEST_F(PrintCommands, FunctionCodesAndWrap) {
  struct Case {
    const char* what;
    std::u16string function;
    std::u16string expected;
  } cases[] = {
      {"right", u"V6J", u"\n    ab"},
      {"centre", u"V6I", u"\n  ab"},
      {"semicolon breaks", u"V6;", u"\nab"},
  };
  for (const Case& c : cases) {
    devices_.out.clear();
    EXPECT_EQ(WithClauses(1, {{S(u"ab"), {{kFunction, S(c.function)}}}}), 0u) << c.what;
    EXPECT_EQ(devices_.out, c.expected) << c.what;
  }
  devices_.out.clear();
  // The semicolon ends the line and is not printed itself.
  EXPECT_EQ(WithClauses(1, {{S(u"a;b"), {{kFunction, S(u"V3;")}}}}), 0u);
  EXPECT_EQ(devices_.out, u"\na\nb");
  // Both ends of the width range: 0 is too small and 256 too large.
  for (const char16_t* bad : {u"V0", u"V256"}) EXPECT_EQ(WithClauses(0, {{S(u"x"), {{kFunction, S(bad)}}}}), 192u);

  // _WRAP with _ALIGNMENT CENTER centres between the margins.
  SetSystemVar(kSysWrap, L(true));
  SetSystemVar(kSysRMargin, I(9));
  SetSystemVar(kSysAlignment, S(u"CENTER"));
  devices_.out.clear();
  // Three characters between margins nine columns apart leave six, of which three go in front.
  EXPECT_EQ(Plain(1, {S(u"abc")}), 0u);
  EXPECT_EQ(devices_.out, u"\n   abc");
  // Long text wraps at the right margin; _LMARGIN shifts every line.
  SetSystemVar(kSysAlignment, S(u"LEFT"));
  SetSystemVar(kSysLMargin, I(2));
  devices_.out.clear();
  // Margins at 2 and 9 leave seven columns, which "one two" fills exactly, so "three" goes to the
  // next line and is indented by 2 as well.
  EXPECT_EQ(Plain(1, {S(u"one two three")}), 0u);
  EXPECT_EQ(devices_.out, u"\n  one two\n  three");
}

TEST_F(PrintCommands, Style) {
  EXPECT_EQ(WithClauses(0, {{S(u"a"), {{kStyle, S(u"bu")}}}}), 0u);
  // Must stop the test on failure, since back() on an empty vector is undefined.
  ASSERT_FALSE(devices_.styles.empty());
  EXPECT_EQ(devices_.styles.back().style, kStyleBold | kStyleUnderline);
  EXPECT_EQ(devices_.styles.back().font, 0);
  // A font description registers the font; its number then stands for it.
  EXPECT_EQ(WithClauses(0, {{S(u"b"), {{kStyle, S(u"Courier New,10")}}}}), 0u);
  EXPECT_EQ(devices_.styles.back().font, 1);
  // A digit among the style letters selects a font by its registered number, so I1 is italic in
  // the font registered just before.
  EXPECT_EQ(WithClauses(0, {{S(u"c"), {{kStyle, S(u"I1")}}}}), 0u);
  EXPECT_EQ(devices_.styles.back().font, 1);
  EXPECT_EQ(devices_.styles.back().style, kStyleItalic);
  // R and L are the style byte's superscript and subscript, S the second
  // byte's strike-out; the colours stay the device's current ones.
  EXPECT_EQ(WithClauses(0, {{S(u"c"), {{kStyle, S(u"rls")}}}}), 0u);
  // Both position bits are set together: R and L do not cancel each other.
  EXPECT_EQ(devices_.styles.back().style, 0x14);
  EXPECT_EQ(devices_.styles.back().lineGraphic, 0x10);
  EXPECT_EQ(devices_.styles.back().colourPair, kCurrentColours);
  // An unregistered font number is cleared.
  EXPECT_EQ(WithClauses(0, {{S(u"d"), {{kStyle, I(7)}}}}), 0u);
  EXPECT_EQ(devices_.styles.back().font, 0);
  for (const char16_t* bad : {u"BX", u"1 2", u"0", u",10"})
    EXPECT_EQ(WithClauses(0, {{S(u"e"), {{kStyle, S(bad)}}}}), 192u) << std::string(bad, bad + 3).c_str();
  // A value of the wrong type raises 163 and not the 192 of a bad style text; the error's argument
  // names the types that are accepted.
  EXPECT_EQ(WithClauses(0, {{S(u"f"), {{kStyle, L(true)}}}}), 163u);
  EXPECT_EQ(argument_, u"character or numeric");
}

TEST_F(PrintCommands, PictureGoesThroughTheTemplateFormatter) {
  SetTemplateFormatter([](std::u16string_view picture, std::u16string_view codes, const VarType& value) {
    return u"[" + std::u16string(picture) + u"|" + std::u16string(codes) + u"|" + std::u16string(value.View()) + u"]";
  });
  // The FUNCTION codes come first and in upper case, then those after the @ of the picture: t and
  // !J become T!J. The blank ends the codes, which leaves XX as the template.
  EXPECT_EQ(WithClauses(0, {{S(u"abc"), {{kPicture, S(u"@!J XX")}, {kFunction, S(u"t")}}}}), 0u);
  EXPECT_EQ(devices_.out, u"[XX|T!J|abc]");
  devices_.out.clear();
  // Without PICTURE or FUNCTION the display text stays.
  EXPECT_EQ(WithClauses(0, {{S(u"abc"), {}}}), 0u);
  EXPECT_EQ(devices_.out, u"abc");
}

TEST(PictureSplit, FunctionCodesOffThePicture) {
  // A blank normally ends the codes, but after @M the whole remaining text, blank included,
  // belongs to them and the rest is empty. Codes given by FUNCTION alone leave the picture
  // untouched.
  struct Case {
    std::u16string picture, function, codes, rest;
  } cases[] = {
      {u"@! XXX", u"", u"!", u"XXX"},
      {u"@!", u"", u"!", u""},
      {u"@M a,b", u"", u"M a,b", u""},
      {u"999", u"z", u"Z", u"999"},
      {u"@R (999)", u"", u"R", u"(999)"},
  };
  for (const Case& c : cases) {
    std::u16string codes, rest;
    SplitPictureFunctions(c.picture, c.function, codes, rest);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(rest, c.rest);
  }
}

TEST(LineBreaker, FitsWordsIntoTheWidth) {
  struct Case {
    std::u16string text;
    int width;
    uint32_t flags;
    std::u16string placed;
    // Input characters used up, which can exceed those placed. In "one two three" at width 8,
    // seven are placed and eight consumed, since the blank at the break is swallowed. A caller
    // must advance by this number, or it would meet the blank, line end or dropped control
    // character again.
    uint32_t consumed;
    // These tell why a piece ended early: at a tab, which is consumed but not placed, or at a line
    // end or breaking semicolon. Both are false when the width or the end of the text stopped it.
    bool tab, hard;
  } cases[] = {
      {u"one two three", 8, 0, u"one two", 8, false, false},
      {u"abcdefghij", 4, 0, u"abcd", 4, false, false},  // a word longer than the line is cut
      {u"ab\r\ncd", 10, 0, u"ab", 4, false, true},
      {u"ab;cd", 10, kPrintSemicolonBreaks, u"ab", 3, false, true},
      {u"ab;cd", 10, 0, u"ab;cd", 5, false, false},
      {u"ab\tcd", 10, 0, u"ab", 3, true, false},
      {u"  ab", 10, 0, u"  ab", 4, false, false},
      {u"ab\x01" u"cd", 10, 0, u"abcd", 5, false, false},
      {u"ab cd\nef", 4, 0, u"ab", 3, false, false},
      {u"abcd\nef", 4, 0, u"abcd", 5, false, false},  // the line end after a full line goes with it
  };
  for (const Case& c : cases) {
    std::u16string target;
    LineBreak b = BreakLine(c.text, c.width, c.flags, true, target, 100);
    std::string what(c.text.begin(), c.text.end());
    EXPECT_EQ(target, c.placed) << what;
    EXPECT_EQ(b.placed, c.placed.size()) << what;
    EXPECT_EQ(b.consumed, c.consumed) << what;
    EXPECT_EQ(b.tabStopped, c.tab) << what;
    EXPECT_EQ(b.hardBreak, c.hard) << what;
  }
  // Not the first piece of the line: a word that does not fit waits for the next line.
  std::u16string target;
  // Nothing is consumed here, so repeating the call with the same arguments makes no progress. As
  // the first piece of a line the same word is cut after four characters, as in the table above.
  EXPECT_EQ(BreakLine(u"abcdefghij", 4, 0, false, target, 100).consumed, 0u);
}

TEST(TabStops, NextAndPrevious) {
  EXPECT_EQ(NextTabStop(0), 8);
  // The next stop lies strictly beyond the column, so standing on 8 leads to 16.
  EXPECT_EQ(NextTabStop(8), 16);
  // At 400 the column comes back unchanged, so a caller cannot count on the result being larger.
  EXPECT_EQ(NextTabStop(400), 400);
  // The previous stop is strictly before the column: 8 goes to 0, but 9 goes to 8.
  EXPECT_EQ(PrevTabStop(8), 0);
  EXPECT_EQ(PrevTabStop(9), 8);
  EXPECT_EQ(PrevTabStop(16), 8);
}

// ---- calling a built-in function ----

// Function 900: doubles its argument, reading it as a number.
void DoubleIt() {
  // The argument is read before its cell is dropped. A built-in function removes its own arguments
  // and leaves one result on the stack.
  const double d = ValueToDouble(*Regs.sp);
  VmDrop();
  VmPush()->SetDouble(2 * d);
}
// Function 901: no arguments, answers 7.
void Seven() { VmPush()->SetInt(7); }

TEST_F(PrintCommands, BuiltinCallAppliesTheNullRule) {
  RegisterBuiltinFunction(900, {1, 1, 0, DoubleIt});
  RegisterBuiltinFunction(901, {0, 0, 0, Seven});
  ASSERT_NE(FindBuiltinFunction(900), nullptr);
  EXPECT_EQ(FindBuiltinFunction(900)->maxArgs, 1);

  Push(N(2.5));
  EXPECT_EQ(Run(439, 900), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeNumber);
  EXPECT_EQ(Regs.sp->Num(), 5);
  // The result is left on the stack for the checks, so each successful call needs its own drop, or
  // TearDown would report a leftover cell.
  VmDrop();

  Push(Z(kTypeNullInteger));
  EXPECT_EQ(Run(439, 900), 0u);
  // The argument was an integer null, but DoubleIt pushes a double, so the result is the number
  // null.
  EXPECT_EQ(Regs.sp->type, kTypeNullNumber);  // the null of the result's own kind
  VmDrop();

  // If the flag survived into the call, the 7 would come back as a null instead of an integer.
  NullValueFlag = 1;  // left over from earlier work: cleared before the call
  EXPECT_EQ(Run(439, 901), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeInteger);
  VmDrop();

  // No function is registered under 902: the call raises 198 and gives the number in brackets as
  // the argument.
  EXPECT_EQ(Run(439, 902), 198u);
  EXPECT_EQ(argument_, u"(902)");
  // Registering an empty entry removes the function, so the test numbers do not stay behind for
  // later tests.
  RegisterBuiltinFunction(900, {});
  RegisterBuiltinFunction(901, {});
  EXPECT_EQ(FindBuiltinFunction(900), nullptr);
}

// ---- the statement compilers ----

class OutputStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTempCellPool();
    NameTable& t = TheNameTable();
    GlobalUnlockFree(t.entries);
    t.entries = nullptr;
    t.capacity = 0;
    t.areaBytes = 0x4000;
    InitNameTable();
    RegisterOutputStatements();
    Compiler() = CompilerState{};  // no state left by other compiles
    CodeGen().objectFileMode = 0;
    // Each test gets its own code buffer, which TearDown releases again.
    NewCodeBuffer(0x4000);
  }
  void TearDown() override { ReleaseCodeBufferMemory(); }
  // The instruction words of one compiled line, up to the statement's end marks.
  std::vector<int> Compile(const char16_t* line) {
    BeginCodeBlock(0x3000);
    // Kept in a member, so the characters handed to CompileLine stay valid after Compile returns.
    text_ = line;
    TheLexerState().macroReferences = false;
    CompileLine(text_.c_str(), 7);
    std::vector<int> words;
    // The position counts bytes and an instruction word takes two, hence the step.
    for (uint16_t at = 0; at < CodeGen().position; at += 2) words.push_back(CodeWordAt(at));
    return words;
  }
  static int Id(const char16_t* name) { return NameTableFind(name); }
  std::u16string text_;
};

TEST_F(OutputStatements, PlainAndClauseForms) {
  // Compares the beginning alone, so words after the expected head are ignored. The size test must
  // come first, because std::equal would read past the end of a shorter list.
  auto starts = [](const std::vector<int>& words, const std::vector<int>& head) {
    return words.size() >= head.size() && std::equal(head.begin(), head.end(), words.begin());
  };
  EXPECT_TRUE(starts(Compile(u"?"), {27, 0, 274, 1, 7}));
  EXPECT_TRUE(starts(Compile(u"??"), {27, 0, 274, 0, 7}));
  // Each variable is pushed as 0 and its name index; 27 then pushes the item count that opcode 274
  // expects on top.
  std::vector<int> w = Compile(u"? a, b");
  EXPECT_TRUE(starts(w, {0, Id(u"A"), 0, Id(u"B"), 27, 2, 274, 1, 7})) << ::testing::PrintToString(w);
  // The comma at the end counts as one more item: 91 takes its place and the count is 2.
  w = Compile(u"? a,");
  EXPECT_TRUE(starts(w, {0, Id(u"A"), 91, 27, 2, 274, 1, 7})) << ::testing::PrintToString(w);
  // 5 is moved into position 3 of the frame (the literal push's slot form, 54 + 3).
  w = Compile(u"? a AT 5, b");
  ASSERT_GE(w.size(), 17u);
  // The word after the literal push is overwritten with the value used in the expected list, so
  // the comparison does not depend on it.
  w[4] = -1;
  // One AT puts the whole command into the clause form: b has no clause, yet it also gets its 85
  // and a mask of 0, while a has the mask 8.
  EXPECT_TRUE(starts(w, {0, Id(u"A"), 85, 57, -1, 27, 8, 0, Id(u"B"), 85, 27, 0, 27, 2, 275, 9, 7}))
      << ::testing::PrintToString(w);
  w = Compile(u"?? 1 PICTURE \"9\" STYLE \"B\"");
  ASSERT_GE(w.size(), 12u) << ::testing::PrintToString(w);
  EXPECT_EQ(w[2], 85);
  // Counted from the end, because the number of words for the clause values before it is not fixed
  // here. The mask push is followed by the count push, opcode 275 with its operand, and the final
  // 7.
  EXPECT_EQ(w[w.size() - 7], 27);
  EXPECT_EQ(w[w.size() - 6], 0x12);
  w = Compile(u"??? \"x\"");
  EXPECT_TRUE(std::find(w.begin(), w.end(), 276) != w.end()) << ::testing::PrintToString(w);
  EXPECT_TRUE(starts(Compile(u"EJECT"), {224, 7}));
  EXPECT_TRUE(starts(Compile(u"EJECT PAGE"), {225, 7}));
}

TEST_F(OutputStatements, ClauseErrors) {
  // Answers 0 when the line compiles. The cast gives both returns the same type, which a lambda
  // without a declared return type requires.
  auto error = [&](const char16_t* line) {
    try {
      Compile(line);
    } catch (const RuntimeError& e) {
      return static_cast<unsigned>(e.number);
    }
    return 0u;
  };
  // A clause given twice has its own error, 98; a stray character after a complete clause raises
  // 97.
  EXPECT_EQ(error(u"? a AT 1 AT 2"), 98u);
  EXPECT_EQ(error(u"? a AT 1 )"), 97u);
}

}  // namespace
}  // namespace vorn
