// The record edits under formatting: runs cut around a range, records put
// at offsets, attributes copied and read over a range.
#include <gtest/gtest.h>

#include <string>

#include "html/text/format_runs.h"
#include "paragraph_builder.h"

namespace vorn {
namespace {

using testing_paragraphs::Ascii;
using testing_paragraphs::MakeParagraph;

// "name@offset" of every record, blank-separated.
std::string Records(const CTextAttributeList& list) {
  std::string out;
  for (int k = 0; k < list.Count(); ++k) {
    const CTextAttribute& r = *list.At(k);
    if (!out.empty()) out += ' ';
    // The slash comes from IsEnd() and a leading one in the stored name is skipped, so a closing
    // tag shows one slash whichever way its entry spells the name.
    out += (r.IsEnd() ? "/" : "") + Ascii(r.entry.name[0] == u'/' ? r.entry.name + 1 : r.entry.name) + "@" +
           std::to_string(r.position);
  }
  return out;
}

// The text is the tag without its angle brackets, as in "b" or "/b". The caller owns the result; a
// dereferenced temporary lives until the end of the full statement, long enough for the call that
// uses it.
std::unique_ptr<CTextAttribute> Tag(std::u16string_view text) { return ParseHtmlTag(0, text); }

TEST(FormatRuns, CutFormatRunClosesAndReopensAroundTheRange) {
  auto p = MakeParagraph(u"<b>one two three</b>");
  // The bold run covers 0 to 13. Cutting out 4 to 7, the word "two", closes it at 4 and reopens it
  // at 7, which leaves two runs, 0 to 4 and 7 to 13.
  CutFormatRun(p->records, 4, *Tag(u"b"), 7, *Tag(u"/b"));
  EXPECT_EQ(Records(p->records), "p@0 b@0 /b@4 b@7 /b@13 /p@13");

  // A run that ends inside the range is not cut.
  auto q = MakeParagraph(u"<font color=red>one</font> two");
  // The font run ends at 3, between 2 and 6, so there is nothing left to reopen at 6 and the
  // records stay as they were.
  CutFormatRun(q->records, 2, *Tag(u"font color=blue"), 6, *Tag(u"/font"));
  EXPECT_EQ(Records(q->records), "p@0 font@0 /font@3 /p@7");
}

TEST(FormatRuns, ACloneKeepsOnlyThePatternsAttributes) {
  auto record = Tag(u"font size=+1 color=red face=Arial");
  // The pattern chooses by attribute id and its value is ignored: the copy holds the source's red,
  // not the pattern's blue.
  auto copy = CloneWithSubRecords(*record, *Tag(u"font color=blue"));
  ASSERT_EQ(copy->attributes.Count(), 1);
  EXPECT_EQ(copy->attributes.At(0)->Id(), kTagIdFontColor);
  EXPECT_EQ(Ascii(FindSubRecord(*copy, kTagIdFontColor)->valueText), "red");
  // Removal matches by id too, so color=blue takes out color=red and face=x takes out face=Arial,
  // leaving the size.
  RemoveSubRecords(*record, *Tag(u"font color=blue face=x"));
  ASSERT_EQ(record->attributes.Count(), 1);
  EXPECT_EQ(record->attributes.At(0)->Id(), kTagIdFontSize);
  EXPECT_EQ(FindSubRecord(*record, kTagIdFontFace), nullptr);
}

TEST(FormatRuns, ARecordBeyondTheTextGoesBeforeTheClosingOne) {
  auto p = MakeParagraph(u"ab<b>c</b>");
  // Offset 40 lies past the text's length of 3. The record keeps its 40 but goes ahead of the
  // closing /p@3, which stays last, so positions in the list need not ascend.
  InsertRecordBefore(p->records, 40, Tag(u"i").release());
  EXPECT_EQ(Records(p->records), "p@0 b@2 /b@3 i@40 /p@3");
  // At an equal offset, After lands behind the record already there and Before lands ahead of it,
  // giving sub, b, u at offset 2.
  InsertRecordAfter(p->records, 2, Tag(u"u").release());
  InsertRecordBefore(p->records, 2, Tag(u"sub").release());
  EXPECT_EQ(Records(p->records), "p@0 sub@2 b@2 u@2 /b@3 i@40 /p@3");
}

TEST(FormatRuns, FormatValuesOverARange) {
  struct Case {
    const char16_t* html;
    uint32_t from, to;
    int32_t attribute;
    // 2 when one set value holds over the range, 1 when the value changes inside it, 0 when
    // nothing sets it. Sizes come back relative to 3, so size=5 reads as "+2"; an empty range such
    // as 1 to 1 takes the run around it.
    int result;
    const char* text;
  } cases[] = {
      {u"a<font color=red>bcd</font>e", 0, 3, kTagIdFontColor, 1, ""},     // the colour changes inside
      {u"a<font color=red>bcd</font>e", 2, 3, kTagIdFontColor, 2, "red"},  // inside one run
      {u"a<font color=red>bcd</font>e", 1, 4, kTagIdFontColor, 2, "red"},  // a change at the end does not count
      {u"a<font color=\"#FF0000\">b</font>", 1, 2, kTagIdFontColor, 2, "#FF0000"},  // without its quotes
      {u"a<font color=red>b</font>cd", 3, 4, kTagIdFontColor, 0, ""},      // after the run: the default
      {u"<font size=+2>ab</font>", 0, 1, kTagIdFontSize, 2, "+2"},
      {u"<font size=5 color=red>ab</font>", 1, 1, kTagIdFontSize, 2, "+2"},
      {u"<font color=red>ab</font>", 0, 2, kTagIdFontFace, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Ascii(c.html));
    auto p = MakeParagraph(c.html);
    std::u16string text;
    EXPECT_EQ(GetFormatValue(*p, c.from, c.to, c.attribute, text), c.result);
    EXPECT_EQ(Ascii(text), c.text);
  }
}

}  // namespace
}  // namespace vorn
