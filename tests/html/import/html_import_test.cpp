// The HTML page import's walk over small pages: which controls a page
// makes and what it assigns to them, the table layout of cells, the
// attribute readers, and the bounds a hostile page meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/import/html_import.h"
#include "engine/interp/errors.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// The walk's result as text: the kinds, then each assignment as
// "control.name=value" ("true" for a flag).
struct Walk {
  std::vector<int32_t> kinds;
  std::vector<std::string> properties;
};

// Tokenizes the page, lets the parser walk the tokens, then flattens what the parser recorded.
// Tokens and parser are local, so bold state, row spans or control numbers from one page cannot
// reach the next.
Walk Collect(std::u16string_view page) {
  CHtmlTokens tokens;
  tokens.Tokenize(page);
  CHtmlParser parser;
  parser.Collect(tokens);
  Walk walk{parser.kinds, {}};
  for (const HtmlImportProperty& p : parser.properties) {
    // Only numbers and flags are converted; any other kind is taken as text. The kind is lost in
    // the result, so a number 0 and a text "0" would both read "=0".
    std::string value = p.kind == HtmlImportProperty::kNumber ? std::to_string(p.number)
                        : p.kind == HtmlImportProperty::kTrue ? "true"
                                                              : Utf16ToUtf8(p.text);
    // The part before the dot is the control's position in `kinds`, with the form at 0.
    // Assignments stay in the order they were made and repeats are kept: the submit button in a
    // form shows "1.text=</FORM>" and later "1.text=Send".
    walk.properties.push_back(std::to_string(p.control) + "." + Utf16ToUtf8(p.name) + "=" + value);
  }
  return walk;
}

using Props = std::vector<std::string>;

// Compares whole lists, so an extra, missing or reordered assignment fails a case just as a wrong
// value does.
TEST(HtmlImportTest, CellsAndInputsBecomeControlsAtTheirColumns) {
  struct Case {
    const char* what;
    std::u16string page;
    std::vector<int32_t> kinds;
    Props properties;  // after the form's metric
  };
  // Lefts add up the widths before a cell, tops the heights of the rows above. In the row span
  // case A is 50 wide and covers two rows, so C starts at 50 instead of 0; its top stays 0 because
  // no cell gives a height. In the last case the width 99999 is held to 32767, and B's left is
  // that same 32767, so the oversized COLSPAN adds nothing more.
  const Case cases[] = {
      {"a label cell and an input cell",
       u"<table><tr><td WIDTH=100>Name</td><td WIDTH=200><input type=\"text\" name=\"city\"></td></tr></table>",
       {0, 8, 2},
       {"1.text=Name", "1.width=100", "1.top=0", "1.left=0", "2.left=100", "2.top=0", "2.name=city", "2.width=200"}},
      {"a row span keeps its column in the next row",
       u"<table><tr><td width=50 rowspan=2>A</td><td width=60>B</td></tr><tr><td width=60>C</td></tr></table>",
       {0, 8, 8, 8},
       {"1.text=A", "1.width=50", "1.top=0", "1.left=0", "2.text=B", "2.width=60", "2.top=0", "2.left=50",
        "3.text=C", "3.width=60", "3.top=0", "3.left=50"}},
      {"COLSPAN=0 advances one column; a quoted number reads 0",
       u"<table><tr><td colspan=0 width=30>A</td><td width=\"40\">B</td></tr></table>",
       {0, 8, 8},
       {"1.text=A", "1.width=30", "1.top=0", "1.left=0", "2.text=B", "2.width=0", "2.top=0", "2.left=30"}},
      {"a row's height moves the next row down",
       u"<table><tr><td width=10 height=25>A</td></tr><tr><td width=10>B</td></tr></table>",
       {0, 8, 8},
       {"1.text=A", "1.width=10", "1.top=0", "1.left=0", "2.text=B", "2.width=10", "2.top=25", "2.left=0"}},
      {"BODY with only VLINK sets linkColor too",
       u"<body vlink=red>", {0}, {"0.linkColor=red", "0.vlinkColor=red"}},
      {"a submit button takes its value as name and text",
       u"<input type=submit value=Send>", {0}, {}},
      {"a submit button in a form",
       u"<form><input type=submit value=Send></form>", {0, 1}, {"1.text=</FORM>", "1.name=Send", "1.text=Send"}},
      {"text straight inside a form skips to the next cell end",
       u"<form>hello <input type=text name=a></td><input type=text name=b></form>", {0, 2}, {"1.text=</FORM>"}},
      {"a B before a table makes its cells bold",
       u"<b><table><tr><td width=5>X</td></tr></table></b><table><tr><td width=5>Y</td></tr></table>",
       {0, 8, 8},
       {"1.text=X", "1.fontBold=true", "1.width=5", "1.top=0", "1.left=0", "2.text=Y", "2.width=5", "2.top=0",
        "2.left=0"}},
      {"a select without SIZE is a combo box of string literals",
       u"<form><select name=c><option>Red<option selected>Blue</select></form>",
       {0, 9},
       {"1.dataSource=array {\"Red\",\"Blue\"}", "1.value=Blue"}},
      {"options holding quotes stay literal text",
       u"<form><select><option>a\"b<option>x\"y'z<option>p\"q'r]s</select></form>",
       {0, 9},
       {"1.dataSource=array {'a\"b',[x\"y'z],\"pq'r]s\"}"}},
      {"radio, password and sized lists make no control but keep their index",
       u"<form><input type=radio name=r><input type=password name=p><select size=3><option>A</select></form>",
       {0, 3, 12, 10},
       {"1.text=<INPUT type=password name=p><SELECT size=3><OPTION>A</SELECT></FORM>",
        "2.text=<SELECT size=3><OPTION>A</SELECT></FORM>", "3.options=array {\"A\"}"}},
      {"the form handle and the spacer images make nothing; a blank cell is a Text",
       u"<form><input type=\"hidden\" name=\"session.FormHandle\" value=\"0\"><table><tr>"
       u"<td width=72><img src=\"trans.gif\" width=72 height=1 border=0></td></tr><tr><td> </td></tr></table></form>",
       {0, 8},
       {"1.text= ", "1.width=0", "1.top=0", "1.left=0"}},
      {"a tag without its > ends its name at the blank",
       u"<table><tr><td width=7 Z", {0}, {}},
      {"spans and sizes a page cannot stretch",
       u"<table><tr><td width=99999 colspan=99999 rowspan=99999>A</td><td width=10>B</td></tr></table>",
       {0, 8, 8},
       {"1.text=A", "1.width=32767", "1.top=0", "1.left=0", "2.text=B", "2.width=10", "2.top=0", "2.left=32767"}},
  };
  for (const Case& c : cases) {
    const Walk walk = Collect(c.page);
    EXPECT_EQ(walk.kinds, c.kinds) << c.what;
    // Every page, even one that makes no control, must begin with this assignment, so the cases
    // leave it out.
    Props expected{"0.metric=6"};
    expected.insert(expected.end(), c.properties.begin(), c.properties.end());
    EXPECT_EQ(walk.properties, expected) << c.what;
  }
}

TEST(HtmlImportTest, AttributeReadersFindTheFirstOccurrenceAndKeepTheValuesCase) {
  EXPECT_EQ(NumberAttribute(u"WIDTH", u" width=120 height=3"), 120);
  // A quote before the digits gives 0, as with the quoted cell width in the cases above.
  EXPECT_EQ(NumberAttribute(u"WIDTH", u" width=\"120\""), 0);
  // The name also matches inside a longer one: SIZE is found in "maxsize" first, which gives 4 and
  // not 9.
  EXPECT_EQ(NumberAttribute(u"SIZE", u" maxsize=4 size=9"), 4);
  std::u16string value;
  // Blanks around the equals sign are skipped, and the quotes are dropped while the blank between
  // them stays.
  EXPECT_TRUE(TextAttribute(u"NAME", u" Name = \"Two Words\" x", &value));
  EXPECT_EQ(value, u"Two Words");
  // Without quotes the value ends at the first blank. The string still holds "Two Words" here, so
  // this also shows that it is replaced, not appended to.
  EXPECT_TRUE(TextAttribute(u"VALUE", u" value=MiXed rest", &value));
  EXPECT_EQ(value, u"MiXed");
  EXPECT_FALSE(TextAttribute(u"CHECKED", u" type=text", &value));
}

TEST(HtmlImportTest, TokensReadBackAsTheirHtml) {
  CHtmlTokens tokens;
  tokens.Tokenize(u"<p align=left>Hi<!-- note --><br></p><blink>x</blink>");
  std::u16string html;
  // The end code stops the loop, not the count. Each call adds to the same string, so the tokens
  // join up in page order.
  for (size_t i = 0; tokens.Code(i) != kHtmlEnd; ++i) tokens.AppendTokenHtml(i, html);
  // Unknown tags and the comment's end have no name and give nothing back.
  EXPECT_EQ(html, u"<P align=left>Hi<!-- note --><BR></P>x");
}

TEST(HtmlImportTest, AFileThatCannotBeReadRaisesItsFileErrorBeforeAnything) {
  // Declared outside the try block so that its count can still be checked after the error.
  CHtmlTokens tokens;
  try {
    TokenizeHtmlFile(tokens, u"/nonexistent/page.htm");
    // Reached only when nothing was thrown; FAIL leaves the test at once, so the count below is
    // then not checked.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 7u);
    // The error carries the path exactly as it was passed in.
    EXPECT_EQ(e.argument, u"/nonexistent/page.htm");
  }
  EXPECT_EQ(tokens.Count(), 0u);
}

}  // namespace
}  // namespace vorn
