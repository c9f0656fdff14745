// The small property builders run as their users run them: the code-block
// builder's split, layout and compilation, the array builder's elements
// and literal, the long text, the shortcut and the paper pickers, each
// opened over a value and answered by the modal script or driven while
// modeless, with the messages they show written down.
#include <string>
#include <vector>

#include "design/builders/array_tool.h"
#include "design/builders/code_block_tool.h"
#include "design/builders/small_tools.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/builtins/key_labels.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/errors.h"
#include "engine/interp/startup.h"
#include "engine/interp/text_utils.h"
#include "resources/strings.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Message boxes and error boxes, in order.
struct BuilderMessages : RecordedMessages {
  // Only the message text is kept, so a test can compare what was shown with ErrorMessageText but
  // cannot check the report's other fields.
  void ErrorMessageBox(const ErrorReport& report) override { texts.emplace_back(report.message); }
};

struct SmallBuilders : ReportingKitFixture<BuilderMessages> {
  // The tests evaluate literals and compile typed blocks, so the interpreter and the compiler are
  // started once, before the first test of the suite.
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
  }
  // A reference, not a copy: tests that loop over rows clear the list through it, so that each row
  // can expect exactly one message.
  std::vector<std::u16string>& Shown() { return reports.texts; }
};

// A cell holding the value of a Qel expression.
struct Value {
  // Logical false is the starting value, so a Value made without an expression serves as a
  // property that holds no code block yet.
  CVar cell = LogicalFalseCell();
  explicit Value(std::u16string_view expression = {}) {
    if (expression.empty()) return;
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* result = EvaluateExpressionText(expression, buffer.data());
    // An expression without a result leaves the cell at logical false and reports nothing here;
    // the mistake shows only in the checks of the test that uses it. A result is assigned to the
    // cell and then cleared while the evaluator's buffer still exists.
    if (result) {
      AssignValue(*result, cell);
      result->Clear();
    }
  }
  ~Value() { cell.Release(); }
};

// Reads at most 2047 characters, so a longer text comes back cut. The zeroed buffer makes a
// missing item read as an empty string.
std::u16string ItemOf(HWND dialog, int item) {
  char16_t buffer[2048] = {};
  GetWindowTextW(GetDlgItem(dialog, item), buffer, 2048);
  return buffer;
}

// Opening turns each separating semicolon into a line break and adds one tab for each open block:
// in the first row y = 1 is indented under IF, while ELSE and ENDIF return to the level of IF.
// Semicolons inside a string or nested braces do not separate, so the last row opens as two lines,
// not five.
TEST_F(SmallBuilders, ACodeBlockOpensAsItsParametersAndOneStatementALine) {
  struct Row {
    const char16_t* block;  // empty: not a code block
    const char16_t* parameters;
    const char16_t* body;
    bool statements;
  } rows[] = {
      {u"{;IF x;y = 1;ELSE;y = 2;ENDIF}", u"", u"IF x\r\n\ty = 1\r\nELSE\r\n\ty = 2\r\nENDIF", true},
      {u"{|a, b| a + b}", u"a, b", u"a + b", false},
      {u"", u"", u"", true},
      {u"{;DO WHILE i < 3;IF i = 1;? i;ENDIF;i = i + 1;ENDDO}", u"",
       u"DO WHILE i < 3\r\n\tIF i = 1\r\n\t\t? i\r\n\tENDIF\r\n\ti = i + 1\r\nENDDO", true},
      // A keyword inside a statement is a clause, not a nesting.
      {u"{;REPLACE a WITH 1;LOCATE FOR a > 1;x = 2}", u"", u"REPLACE a WITH 1\r\nLOCATE FOR a > 1\r\nx = 2", true},
      {u"{|n|;x = \"a;b\";y = {;a = 1;b = 2}}", u"n", u"x = \"a;b\"\r\ny = {;a = 1;b = 2}", true},
  };
  for (const Row& row : rows) {
    Value value(row.block);
    CCodeBlockTool tool(nullptr, frame);
    // The value has to be in the tool before the window is created, because the edits and radio
    // buttons are checked as soon as it opens.
    AssignValue(value.cell, tool.value);
    ASSERT_TRUE(tool.CreateModeless(frame));
    EXPECT_EQ(ItemOf(tool.hwnd, kCodeBlockParameters), row.parameters) << Utf16ToUtf8(row.block);
    EXPECT_EQ(ItemOf(tool.hwnd, kCodeBlockBody), row.body) << Utf16ToUtf8(row.block);
    // Both radio buttons are checked, so a dialog that opened with neither or both set would fail.
    // A cell that is no code block opens on the statement option.
    EXPECT_EQ(IsDlgButtonChecked(tool.hwnd, kCodeBlockStatementsRadio) == BST_CHECKED, row.statements);
    EXPECT_EQ(IsDlgButtonChecked(tool.hwnd, kCodeBlockExpressionRadio) == BST_CHECKED, !row.statements);
    tool.DestroyWindow();
  }
}

// In the first row the line breaks become separators, the semicolon already typed after y = 2 is
// not doubled, and the tab before z is dropped. The second row chooses the expression option, yet
// its leading semicolon still makes the block a statement list.
TEST_F(SmallBuilders, ATypedBodyBecomesOneStatementListAndCompiles) {
  struct Row {
    const char16_t* answer;
    const char16_t* source;  // what the block holds after OK
  } rows[] = {
      {u"dialog 1 204=x = 1\r\ny = 2;\r\n\tz = 3", u";x = 1;y = 2;z = 3"},
      {u"dialog 1 203+ 204=;x = 1", u";x = 1"},
      {u"dialog 1 201=a,  b 203+ 204=a  *  b", u"|a,b|a * b"},
      {u"dialog 1 204=", u";"},
  };
  for (const Row& row : rows) {
    Value value;  // no block yet: a statement list
    PushModalAnswer(row.answer);
    ASSERT_TRUE(RunCodeBlockTool(nullptr, value.cell, frameHandle))
        << Utf16ToUtf8(row.answer) << " " << (Shown().empty() ? "" : Utf16ToUtf8(Shown()[0]));
    ASSERT_EQ(value.cell.type, kTypeCodeblock);
    EXPECT_EQ(CodeblockSource(value.cell), row.source);
  }
  EXPECT_TRUE(Shown().empty());
}

// Outside quotes, brackets and braces, runs of spaces shrink to one, leading blanks go and a tab
// vanishes without leaving a space, so "x +\ty" becomes "x +y". Inside them every character stays,
// even a line break: {1,\r\n 2} is still one statement. A blank line adds no empty statement.
TEST_F(SmallBuilders, TheBodyKeepsWhatQuotesBracketsAndBracesHold) {
  struct Row {
    const char16_t* typed;
    bool statements;
    const char16_t* normalized;
  } rows[] = {
      {u"x = \"a\r\n  b\"\r\ny = [c\td]", true, u";x = \"a\r\n  b\";y = [c\td]"},
      {u"a = {1,\r\n 2}\r\n\r\nb  =  'q  r'", true, u";a = {1,\r\n 2};b = 'q  r'"},
      {u"  x +\ty", false, u"x +y"},
      {u";x = 1", false, u";x = 1"},
      {u"", false, u""},
      {u"x = 1\r\ny = 2;\r\n\tz = 3", true, u";x = 1;y = 2;z = 3"},
      {u"x = 1\ny = 2", true, u";x = 1;y = 2"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(NormalizeCodeblockBody(row.typed, row.statements), row.normalized) << Utf16ToUtf8(row.typed);
}

TEST_F(SmallBuilders, WhatDoesNotCompileKeepsTheBuilderOpenOnTheEditAtFault) {
  struct Row {
    const char16_t* parameters;
    const char16_t* body;
    int focused;
  } rows[] = {
      {u"a+b", u"a", kCodeBlockParameters},
      {u"1x", u"a", kCodeBlockParameters},
      {u"a", u"a +", kCodeBlockBody},
  };
  for (const Row& row : rows) {
    Shown().clear();
    CCodeBlockTool tool(nullptr, frame);
    ASSERT_TRUE(tool.CreateModeless(frame));
    // The window must be shown first, otherwise the visibility check after OnOK could not tell a
    // dialog that stayed open from one that never appeared.
    ShowWindow(tool.hwnd, SW_SHOW);
    SetDlgItemTextW(tool.hwnd, kCodeBlockParameters, row.parameters);
    CheckRadioButton(tool.hwnd, kCodeBlockStatementsRadio, kCodeBlockExpressionRadio, kCodeBlockExpressionRadio);
    // CheckRadioButton only changes the button states and notifies nobody, so the click is sent by
    // hand to make the dialog switch to the expression option.
    SendMessageW(tool.hwnd, WM_COMMAND, kCodeBlockExpressionRadio, 0);
    SetDlgItemTextW(tool.hwnd, kCodeBlockBody, row.body);
    tool.OnOK();
    EXPECT_TRUE(IsWindowVisible(tool.hwnd)) << Utf16ToUtf8(row.parameters);
    EXPECT_EQ(Shown().size(), 1u) << Utf16ToUtf8(row.parameters);
    EXPECT_EQ(GetFocus(), GetDlgItem(tool.hwnd, row.focused)) << Utf16ToUtf8(row.parameters);
    // A failed compilation must not leave a half-made block in the tool's value.
    EXPECT_NE(tool.value.type, kTypeCodeblock);
    tool.DestroyWindow();
  }
}

TEST_F(SmallBuilders, AStatementLongerThanTheTokenBufferIsRefusedWhole) {
  std::u16string list;
  // Builds 400 names, a0 to a399, each with a comma: 30 + 360 + 1500 = 1890 characters, and the
  // final z makes 1891. The body uses z, the very name that a list cut short would lose.
  for (int i = 0; i < 400; ++i) list += u"a" + IntegerText(i) + u",";
  list += u"z";
  CCodeBlockTool tool(nullptr, frame);
  ASSERT_TRUE(tool.CreateModeless(frame));
  SetDlgItemTextW(tool.hwnd, kCodeBlockParameters, list.c_str());
  SetDlgItemTextW(tool.hwnd, kCodeBlockBody, u"z");
  tool.OnOK();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], ErrorMessageText(55, u""));
  EXPECT_EQ(GetFocus(), GetDlgItem(tool.hwnd, kCodeBlockParameters));
  tool.DestroyWindow();
}

TEST_F(SmallBuilders, AnArrayLiteralOpensAsItsElementsAndIsWrittenBack) {
  // The flag is true for an expression and false for a string, whose delimiters are removed; [c]
  // standing alone is therefore the string c.
  EXPECT_EQ(SplitArrayLiteral(u"{\"a\", 'b', [c], x+1}"),
            (std::vector<ArrayElement>{{u"a", false}, {u"b", false}, {u"c", false}, {u"x+1", true}}));
  // Nested braces do not protect their comma, so the inner array becomes the two expressions {1
  // and 2}. Joining the elements with a comma restores it, as the second row of the table below
  // shows.
  EXPECT_EQ(SplitArrayLiteral(u"{\"a\", {1,2}}"),
            (std::vector<ArrayElement>{{u"a", false}, {u"{1", true}, {u"2}", true}}));
  // Parentheses and an index in brackets do protect their commas, as do quotes.
  EXPECT_EQ(SplitArrayLiteral(u"{f(1,2), a[1,2], \"x,y\"}"),
            (std::vector<ArrayElement>{{u"f(1,2)", true}, {u"a[1,2]", true}, {u"x,y", false}}));
  // A part still open drops its element and ends the split.
  EXPECT_EQ(SplitArrayLiteral(u"{1, \"open, 2}"), (std::vector<ArrayElement>{{u"1", true}}));
  EXPECT_TRUE(SplitArrayLiteral(u"x, y").empty());
  EXPECT_TRUE(SplitArrayLiteral(u"{ }").empty());
  struct Row {
    const char16_t* value;
    const char16_t* answer;
    const char16_t* written;
  } rows[] = {
      {u"{\"a\", 'b', [c], x+1}", u"dialog 1", u"{\"a\",\"b\",\"c\",x+1}"},
      {u"{\"a\", {1,2}}", u"dialog 1", u"{\"a\",{1,2}}"},
      // After the selected element; a string with a double quote in single
      // quotes, one with both quotes in brackets.
      {u"{1}", u"dialog 1 200=say \"hi\" !201 200=it's \"x\" !201", u"{1,'say \"hi\"',[it's \"x\"]}"},
      {u"{1, 2}", u"dialog 1 206#0 !205 202=3 * 4 !204", u"{2,3 * 4}"},
      {u"", u"dialog 1 200= !201", u"{\"\"}"},
  };
  // In the fourth row the first element is selected and deleted, then 3 * 4 is added as an
  // expression, without quotes, after the remaining 2. In the third row the second string lands
  // after the first, so an added element becomes the selected one.
  for (const Row& row : rows) {
    std::u16string text = row.value;
    PushModalAnswer(row.answer);
    EXPECT_TRUE(RunArrayTool(text, frameHandle)) << Utf16ToUtf8(row.answer);
    EXPECT_EQ(text, row.written);
  }
  EXPECT_TRUE(Shown().empty());
}

// The first text holds a double quote, a single quote and a closing bracket, so none of the three
// string delimiters can enclose it.
TEST_F(SmallBuilders, AnArrayElementThatCannotBeWrittenIsRefused) {
  struct Row {
    const char16_t* answer;
    std::u16string shown;
  } rows[] = {
      {u"dialog 1 200=a\"b'c]d !201", std::u16string(ResourceString(32173))},
      {u"dialog 1 !204", std::u16string(ResourceString(33567))},
      {u"dialog 1 202=1 + !204", u""},  // the evaluator's own message
  };
  for (const Row& row : rows) {
    Shown().clear();
    std::u16string text = u"{1}";
    PushModalAnswer(row.answer);
    // The refusal concerns only the new element: the dialog still ends with OK and returns true,
    // and the array is written back as it was.
    EXPECT_TRUE(RunArrayTool(text, frameHandle));
    EXPECT_EQ(text, u"{1}") << Utf16ToUtf8(row.answer);
    ASSERT_EQ(Shown().size(), 1u) << Utf16ToUtf8(row.answer);
    // An empty expectation means that one message must appear but its wording is not compared.
    if (!row.shown.empty()) {
      EXPECT_EQ(Shown()[0], row.shown);
    }
  }
  // Deleting the last element disables OK.
  std::u16string one = u"{1}";
  CArrayToolDialog dialog(one, frame);
  ASSERT_TRUE(dialog.CreateModeless(frame));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.hwnd, IDOK)));
  // The test selects nothing itself, so the delete acts on the element the dialog has selected on
  // opening.
  SendMessageW(dialog.hwnd, WM_COMMAND, kArrayDelete, 0);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog.hwnd, IDOK)));
  dialog.DestroyWindow();
}

TEST_F(SmallBuilders, TheLongTextEditorTakesTheWholeText) {
  std::u16string text = u"old";
  // The script first checks that the edit opened on the old text, then replaces it. The cancelled
  // run below types too, which shows that the edit's content reaches the caller only through OK.
  PushModalAnswer(u"dialog 1 ?201=old 201=line one\r\nline two");
  EXPECT_TRUE(RunStringEditTool(frameHandle, text, nullptr));
  EXPECT_EQ(text, u"line one\r\nline two");
  PushModalAnswer(u"dialog 2 201=dropped");
  EXPECT_FALSE(RunStringEditTool(frameHandle, text, nullptr));
  EXPECT_EQ(text, u"line one\r\nline two");
}

// Case, leading blanks and the choice of - or + as separator do not matter when a value is read,
// but the label written back has one form: Ctrl-A becomes CTRL+A even when nothing is changed.
TEST_F(SmallBuilders, AShortcutOpensOnItsModifierAndKeyAndIsWrittenAsALabel) {
  struct Row {
    const char16_t* value;
    int radio;
    const char16_t* selected;
  } rows[] = {
      {u"Ctrl-A", kShortcutCtrl, u"A"},
      {u"  alt+f10", kShortcutAlt, u"F10"},
      {u"shift+end", kShortcutShift, u"End"},
      {u"F5", kShortcutNone, u"F5"},
      {u"", kShortcutNone, u"F1"},
  };
  for (const Row& row : rows) {
    std::u16string value = row.value;
    CShortcutTool tool(nullptr, value, frame);
    ASSERT_TRUE(tool.CreateModeless(frame));
    EXPECT_EQ(IsDlgButtonChecked(tool.hwnd, row.radio), BST_CHECKED) << Utf16ToUtf8(row.value);
    HWND list = GetDlgItem(tool.hwnd, kShortcutKeys);
    const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
    char16_t shown[64] = {};
    // With no selection the index is LB_ERR, the list copies nothing, and the zeroed buffer stays
    // empty, so the comparison fails instead of reading stray characters.
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::u16string(shown), row.selected) << Utf16ToUtf8(row.value);
    tool.DestroyWindow();
  }
  std::u16string value = u"Ctrl-A";
  PushModalAnswer(u"dialog 1");
  ASSERT_TRUE(RunShortcutTool(frameHandle, value, nullptr));
  EXPECT_EQ(value, u"CTRL+A");
  // Another modifier keeps the key chosen when its list has it.
  PushModalAnswer(u"dialog 1 204+");
  ASSERT_TRUE(RunShortcutTool(frameHandle, value, nullptr));
  EXPECT_EQ(value, u"ALT+A");
  // These runs build on each other: this one opens on the ALT+A left by the previous one. The list
  // shows Home, while the label takes the key's written form, HOME.
  PushModalAnswer(u"dialog 1 202+ 205@Home");
  ASSERT_TRUE(RunShortcutTool(frameHandle, value, nullptr));
  EXPECT_EQ(value, u"SHIFT+HOME");
  // Every key of every modifier is written as a label the key parser knows.
  const std::pair<int, unsigned> prefixes[] = {
      {kShortcutNone, 0}, {kShortcutShift, 32851}, {kShortcutCtrl, 32850}, {kShortcutAlt, 32852}};
  for (const auto& [radio, prefix] : prefixes)
    for (const ShortcutKey& key : ShortcutKeysFor(radio)) {
      // A prefix of 0 means that there is no modifier, so the label is the key's written form
      // alone.
      const std::u16string label = std::u16string(prefix ? ResourceString(prefix) : u"") + key.written;
      EXPECT_NE(ParseKeyLabel(label, true), 0u) << Utf16ToUtf8(label);
    }
  // The fixed sizes, 27 keys for Shift and 54 for Ctrl, keep the loop above from passing over a
  // list that lost keys.
  EXPECT_EQ(ShortcutKeysFor(kShortcutShift).size(), 10u + 17u);
  EXPECT_EQ(ShortcutKeysFor(kShortcutShift).back().written, u"DNARROW");
  EXPECT_EQ(ShortcutKeysFor(kShortcutCtrl).size(), 10u + 26u + 8u + 10u);
}

TEST_F(SmallBuilders, AShortcutTheKeyParserDoesNotKnowIsShownAndTheBuilderStays) {
  std::u16string value = u"F1";
  CShortcutTool tool(nullptr, value, frame);
  ASSERT_TRUE(tool.CreateModeless(frame));
  ShowWindow(tool.hwnd, SW_SHOW);
  // The previous test shows that every key offered parses, so a name the parser rejects is planted
  // after the dialog has opened. Row 0 of the list stands for keys[0].
  tool.keys[0].written = u"NOSUCHKEY";
  SendDlgItemMessageW(tool.hwnd, kShortcutKeys, LB_SETCURSEL, 0, 0);
  tool.OnOK();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], ErrorMessageText(323, u"NOSUCHKEY"));
  EXPECT_TRUE(IsWindowVisible(tool.hwnd));
  // The caller's string is changed only once the label has been accepted.
  EXPECT_EQ(value, u"F1");
  tool.DestroyWindow();
}

// With 9999 the pickers open with no entry selected, so even OK returns false and the text stays.
// The second picker relies on this, since it is opened over the same string.
TEST_F(SmallBuilders, APaperPickerWithNothingChosenWritesNothing) {
  std::u16string text = u"9999";
  PushModalAnswer(u"dialog 1");
  EXPECT_FALSE(RunPaperSizeTool(frameHandle, text, nullptr));
  EXPECT_EQ(text, u"9999");
  PushModalAnswer(u"dialog 1");
  EXPECT_FALSE(RunPaperSourceTool(frameHandle, text, nullptr));
  EXPECT_EQ(text, u"9999");
}

}  // namespace
}  // namespace vorn::kit_tests
