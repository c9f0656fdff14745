// Tag records of formatted text: the tag tables, reading one tag, merging
// and balancing a paragraph's records and the character format that each
// character of the paragraph shows, on the fixed-metric context (twips as
// device units: one point is 20 units, the base font of 12 points is -240).
#include "html/text/text_attribute.h"

#include <gtest/gtest.h>

#include <string>

#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "report/output/colors.h"

namespace vorn {
namespace {

// Two different colours, so that a format which mixes up the text colour and the link colour fails
// its check.
constexpr uint32_t kText = 0x112233, kLink = 0x445566;

// The records of a paragraph read from an HTML-subset text: a "p" block
// unless the text opens with a block tag, its end at the text's end, and
// the tags balanced. Plain characters go to `text`.
struct Paragraph {
  // Takes the same steps as MakeParagraph but needs only a record list. A tag's position is the
  // number of plain characters read before it, so tags take no room in the offsets that the tests
  // use.
  explicit Paragraph(std::u16string_view html) {
    std::vector<CTextAttribute*> read;
    for (size_t i = 0; i < html.size();) {
      size_t close = html[i] == u'<' ? html.find(u'>', i) : std::u16string_view::npos;
      if (close != std::u16string_view::npos) {
        // A tag that is not recognised gives no record and falls through to the text, its "<" and
        // all, as does a "<" that is never closed.
        if (auto record = ParseHtmlTag(static_cast<uint32_t>(text.size()), html.substr(i + 1, close - i - 1))) {
          read.push_back(record.release());
          i = close + 1;
          continue;
        }
      }
      text += html[i++];
    }
    uint32_t length = static_cast<uint32_t>(text.size());
    // Only a block tag at position 0 that comes before all other tags counts as the paragraph's
    // own. Otherwise a "p" is put in front, so record 0 is a block in every case.
    bool ownBlock = !read.empty() && read.front()->position == 0 && (read.front()->Flags() & kTagBlock);
    if (!ownBlock) list.Append(new CTextAttribute(0, kTagIdP));
    // The list takes over the raw pointers released above.
    for (CTextAttribute* r : read) list.Append(r);
    const CTextAttribute& block = *list.At(0);
    // "ab" gets an end tag 45 at position 2, while "<h1>a</h1>" already ends with the matching tag
    // and gets no second one. This comes before BalanceTags, so the list already has both its
    // block tags when the inner tags are balanced.
    if (list.At(list.Count() - 1)->Id() != block.entry.matching) list.Append(new CTextAttribute(length, block.entry.matching));
    list.BalanceTags(length);
  }
  std::u16string text;
  CTextAttributeList list;
};

// Holds the base format that ComputeFormats starts from: 12 points, normal weight, MS Sans Serif.
// A check that expects -240, 400, kText and this face therefore expects the base unchanged.
class TextAttributeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateFixedMetricDC();
    base_.Set(HtmlTextSettings::kFontSize, 12);
    LOGFONTW font{};
    font.lfHeight = -240;
    font.lfWeight = 400;
    std::u16string face = u"MS Sans Serif";
    // The copy brings no terminator. The zero-initialised structure supplies it.
    std::copy(face.begin(), face.end(), font.lfFaceName);
    base_.SetFont(font);
    base_.Set(HtmlTextSettings::kTextColour, static_cast<int32_t>(kText));
    base_.Set(HtmlTextSettings::kLinkColour, static_cast<int32_t>(kLink));
  }
  void TearDown() override { DeleteDC(dc_); }

  HDC dc_ = nullptr;
  HtmlTextSettings base_;
};

TEST(TagTableTest, LookupsByNameAndId) {
  EXPECT_EQ(FindTagById(3)->flags, 0x8004u) << "the p start, not p align";
  EXPECT_EQ(std::u16string(FindTagById(3)->name), u"p");
  EXPECT_EQ(FindTagById(46)->flags, 0x21c00u);
  // An attribute has an entry of its own that leads to the end tag of its element: "font color"
  // has id 6 and matches 46, the id of "/font".
  EXPECT_EQ(FindTagById(6)->matching, 46);
  EXPECT_EQ(FindTagById(kTagIdNoBlock)->id, kTagIdNoBlock);
  EXPECT_EQ(FindTagById(99), nullptr);
  // Names are found in either case, here both "/FONT" and "H1".
  EXPECT_EQ(FindStartOrEndTag(u"/FONT")->id, 46);
  EXPECT_EQ(FindStartOrEndTag(u"H1")->sizeStep, 3);
  EXPECT_EQ(FindStartOrEndTag(u"pre")->matching, 44);
  // Attributes are looked up by the element's name, a blank and the attribute's name, so "align"
  // has a separate entry for each element that takes it.
  EXPECT_EQ(FindTagAttribute(u"Font Color")->id, 6);
  EXPECT_EQ(FindTagAttribute(u"h6 align")->matching, 55);
  EXPECT_EQ(FindStartOrEndTag(u"xyz"), nullptr);
  // A "br" has no end tag. An empty name and a lone slash must give null as well, since the text
  // between two angle brackets can be just that.
  EXPECT_EQ(FindStartOrEndTag(u"/br"), nullptr);
  EXPECT_EQ(FindStartOrEndTag(u""), nullptr);
  EXPECT_EQ(FindStartOrEndTag(u"/"), nullptr);
}

TEST(ParseHtmlTagTest, NamesAttributesAndValues) {
  // An unknown tag gives no record at all, while an unknown attribute on a known tag leaves the
  // record standing without it.
  EXPECT_EQ(ParseHtmlTag(0, u"xyz"), nullptr);
  EXPECT_EQ(ParseHtmlTag(0, u"b class=x")->attributes.Count(), 0) << "unknown attributes are dropped";
  EXPECT_EQ(ParseHtmlTag(0, u"font")->attributes.Count(), 0);
  EXPECT_EQ(ParseHtmlTag(0, u"p align=Center")->alignment, 1);
  EXPECT_EQ(ParseHtmlTag(0, u"h2 align=\"right\"")->alignment, 2);
  EXPECT_EQ(ParseHtmlTag(0, u"h2 align=\"right\"")->entry.flags, 0xa40cu);

  auto font = ParseHtmlTag(4, u"font size=+1 color=\"red\" face=Nosuchface");
  ASSERT_EQ(font->attributes.Count(), 3);
  // A signed size counts from index 3, so +1 gives 4.
  EXPECT_EQ(font->attributes.At(0)->number, 4);
  EXPECT_EQ(font->attributes.At(1)->valueText, u"\"red\"") << "values keep their quotes";
  EXPECT_EQ(font->color, static_cast<int32_t>(*TryParseColorName(u"red", false)));
  // The attribute itself stays, which is why three are counted. Only its face name is empty.
  EXPECT_EQ(font->attributes.At(2)->faceName, u"") << "a face no font has is dropped";
  EXPECT_EQ(font->attributes.At(0)->position, 4u);

  // The quote is never closed, so the value runs on over the blank and "size=7" is not read as a
  // second attribute.
  auto open = ParseHtmlTag(0, u"font color=\"red size=7");
  ASSERT_EQ(open->attributes.Count(), 1) << "an open quote ends at the text's end";
  EXPECT_EQ(open->attributes.At(0)->valueText, u"\"red size=7");
  auto badHex = ParseHtmlTag(0, u"font color=#zz");
  EXPECT_EQ(badHex->color, -2) << "a colour the grammar does not know changes nothing";

  auto link = ParseHtmlTag(0, u"a href=x.htm");
  // A link is marked with -1, unlike the -2 of an unknown colour above. The link colour itself
  // comes from the base settings when the formats are computed.
  EXPECT_EQ(link->color, -1);
  auto img = ParseHtmlTag(0, u"img src=file:///a.bmp align=ABSBOTTOM border=2");
  ASSERT_EQ(img->attributes.Count(), 3);
  EXPECT_EQ(img->imageAlign, 8);
  // The border is kept in pixels as written, unlike the image width, which is converted to twips.
  EXPECT_EQ(img->borderXPixels, 2);
  EXPECT_EQ(StripFileUrl(img->attributes.At(0)->valueText), u"a.bmp");
}

// Covers the steps from a size as written, to an index from 1 to 7, to points and back again.
TEST(SizeScaleTest, IndexesAndPoints) {
  struct Case {
    const char16_t* text;
    // Signed texts are added to 3 and the result is held within 1 to 7: -5 gives -2 and so 1, +9
    // gives 12 and so 7. Text that is no number counts as 0 and ends at 1.
    int32_t index;
  } cases[] = {{u"+1", 4}, {u"9", 7}, {u"0", 1}, {u"-5", 1}, {u"-1", 2}, {u"3", 3}, {u"x", 1}, {u"+9", 7}};
  // Two units can be read even from the one-character texts, as the second is then the terminating
  // zero.
  for (const Case& c : cases) EXPECT_EQ(SizeIndexFromText(c.text), c.index) << std::string(c.text, c.text + 2);
  EXPECT_EQ(SizePoints(1, 12), 8);
  EXPECT_EQ(SizePoints(7, 12), 36);
  // Index 0 stands for no step at all and gives back the base size.
  EXPECT_EQ(SizePoints(0, 12), 12);
  // Each index must survive the trip through points, so no two steps of the scale may share a
  // size.
  for (int32_t i = 1; i <= 7; ++i) EXPECT_EQ(SizeIndexForPoints(SizePoints(i, 12), 12), i);
  // Index 1 is 8 points, so a size just above it goes up to 2 and not back down.
  EXPECT_EQ(SizeIndexForPoints(9, 12), 2);
  EXPECT_EQ(RelativeSizeText(3), u"+0");
  EXPECT_EQ(RelativeSizeText(1), u"-2");
  // 9 is first brought down to the largest index, 7, and 7 - 3 gives +4.
  EXPECT_EQ(RelativeSizeText(9), u"+4");
  EXPECT_EQ(ImageAlignCode(u"TextTop"), 5);
  // A code that stands for no alignment falls back to "bottom".
  EXPECT_EQ(ImageAlignWord(42), u"bottom");
}

// The format that character `at` of a paragraph shows.
struct FormatCase {
  const char16_t* html;
  // Counts plain characters only: in "<b>a<b>b</b>c</b>d" position 2 is "c", which the outer
  // element still covers.
  uint32_t at;
  int32_t weight;
  bool italic, underline;
  int32_t height;
  uint32_t color;
  // Comes last with a default, so only the rows that expect another face have to name one.
  const char16_t* face = u"MS Sans Serif";
};

// Heights are points times 20 with a minus sign: a heading 1 at index 6 has 24 points, or -480,
// and "big" inside it goes one step up to 36 points, or -720.
TEST_F(TextAttributeTest, FormatOfACharacter) {
  const uint32_t red = *TryParseColorName(u"red", false);
  const FormatCase cases[] = {
      // nested and repeated styles: an inner end leaves the outer on
      {u"<b>a<b>b</b>c</b>d", 2, 700, false, false, -240, kText},
      {u"<b>a<b>b</b>c</b>d", 3, 400, false, false, -240, kText},
      {u"<i><u>x</u>y</i>z", 0, 400, true, true, -240, kText},
      {u"<i><u>x</u>y</i>z", 1, 400, true, false, -240, kText},
      {u"<i><u>x</u>y</i>z", 2, 400, false, false, -240, kText},
      {u"<strong>x</strong>", 0, 700, false, false, -240, kText},
      // sizes: a heading's own step, "big" relative to the heading
      {u"<h1>a<big>b</big>c</h1>", 0, 700, false, false, -480, kText},
      {u"<h1>a<big>b</big>c</h1>", 1, 700, false, false, -720, kText},
      {u"<h1>a<big>b</big>c</h1>", 2, 700, false, false, -480, kText},
      {u"<big>a</big>", 0, 400, false, false, -280, kText},
      {u"<small>a</small>", 0, 400, false, false, -200, kText},
      {u"<font size=+1>a</font>b", 0, 400, false, false, -280, kText},
      {u"<font size=+1>a</font>b", 1, 400, false, false, -240, kText},
      {u"<font size=9>a</font>", 0, 400, false, false, -720, kText},
      {u"<font size=0>a</font>", 0, 400, false, false, -160, kText},
      {u"<font size=7>a<font size=1>b</font>c</font>d", 1, 400, false, false, -160, kText},
      {u"<font size=7>a<font size=1>b</font>c</font>d", 2, 400, false, false, -720, kText},
      {u"<font size=7>a<font size=1>b</font>c</font>d", 3, 400, false, false, -240, kText},
      // a subscript in a subscript is three points smaller, and closing gives it back
      {u"<sub>a<sub>b</sub>c</sub>d", 0, 400, false, false, -220, kText},
      {u"<sub>a<sub>b</sub>c</sub>d", 1, 400, false, false, -180, kText},
      {u"<sub>a<sub>b</sub>c</sub>d", 2, 400, false, false, -220, kText},
      {u"<sub>a<sub>b</sub>c</sub>d", 3, 400, false, false, -240, kText},
      {u"<sup>a</sup>b", 0, 400, false, false, -220, kText},
      // colours: the link colour, a font colour over it, the link again
      {u"<a href=x>a<font color=red>b</font>c</a>d", 0, 400, false, true, -240, kLink},
      {u"<a href=x>a<font color=red>b</font>c</a>d", 1, 400, false, true, -240, red},
      {u"<a href=x>a<font color=red>b</font>c</a>d", 2, 400, false, true, -240, kLink},
      {u"<a href=x>a<font color=red>b</font>c</a>d", 3, 400, false, false, -240, kText},
      {u"<font color=nosuchcolour>a</font>", 0, 400, false, false, -240, kText},
      {u"<font size=2>a</font>b", 1, 400, false, false, -240, kText},
      // faces: fixed pitch, an installed face, a face no font has
      {u"<tt>a</tt>b", 0, 400, false, false, -240, kText, u"Courier New"},
      {u"<tt>a</tt>b", 1, 400, false, false, -240, kText},
      {u"<font face=arial>a</font>b", 0, 400, false, false, -240, kText, u"arial"},
      {u"<font face=arial>a</font>b", 1, 400, false, false, -240, kText},
      {u"<font face=Nosuchface>a</font>", 0, 400, false, false, -240, kText},
      // unbalanced: a stray end is dropped, an open tag runs to the end
      {u"a</b>b<i>c", 1, 400, false, false, -240, kText},
      {u"a</b>b<i>c", 2, 400, true, false, -240, kText},
      {u"<b>a<i>b", 1, 700, true, false, -240, kText},
      {u"</font>a<font size=7>b", 0, 400, false, false, -240, kText},
      {u"</font>a<font size=7>b", 1, 400, false, false, -720, kText},
  };
  for (const FormatCase& c : cases) {
    Paragraph p(c.html);
    // Computing the formats changes the record list, so each row builds a paragraph of its own.
    // RecordInEffectAt has a format to show only after this call.
    p.list.ComputeFormats(dc_, base_);
    const CTextAttribute* r = p.list.RecordInEffectAt(c.at);
    std::string what = std::string(c.html, c.html + std::char_traits<char16_t>::length(c.html)) + " @" + std::to_string(c.at);
    ASSERT_NE(r, nullptr) << what;
    EXPECT_EQ(r->format.lfWeight, c.weight) << what;
    EXPECT_EQ(r->format.lfItalic != 0, c.italic) << what;
    EXPECT_EQ(r->format.lfUnderline != 0, c.underline) << what;
    EXPECT_EQ(r->format.lfHeight, c.height) << what;
    EXPECT_EQ(r->colorInEffect, c.color) << what;
    EXPECT_EQ(std::u16string(r->format.lfFaceName), c.face) << what;
  }
}

// The mark comes back after the bold part ends, so it follows the computed format and not whether
// a tag came before.
TEST_F(TextAttributeTest, DefaultFormatMarksRecordsInTheBaseFont) {
  Paragraph p(u"a<b>b</b>c");
  p.list.ComputeFormats(dc_, base_);
  EXPECT_EQ(p.list.RecordInEffectAt(0)->defaultFormat, 1);
  EXPECT_EQ(p.list.RecordInEffectAt(1)->defaultFormat, 0);
  EXPECT_EQ(p.list.RecordInEffectAt(2)->defaultFormat, 1);
}

// Record ids of a paragraph after merging.
std::vector<int32_t> Ids(const CTextAttributeList& list) {
  std::vector<int32_t> ids;
  for (int i = 0; i < list.Count(); ++i) ids.push_back(list.At(i)->Id());
  return ids;
}

// A pair around nothing is removed, and an end followed at once by the same start cancels out, so
// two bold parts become one. A "br" between them keeps both. In the last row the two fonts stay
// apart because their sizes differ.
TEST_F(TextAttributeTest, MergingEmptyAndReopenedElements) {
  struct Case {
    const char16_t* html;
    std::vector<int32_t> ids;
  } cases[] = {
      {u"<b></b>a", {3, 45}},
      {u"x<b>y</b><b>z</b>", {3, 9, 48, 45}},
      {u"x<b>y</b><br><b>z</b>", {3, 9, 48, 2, 9, 48, 45}},
      {u"x<b>y<br></b>z", {3, 9, 2, 48, 45}},
      {u"<font color=red></font><font size=2>x</font><font size=3>y</font>", {3, 4, 46, 4, 46, 45}},
  };
  for (const Case& c : cases) {
    Paragraph p(c.html);
    p.list.MergeTags();
    EXPECT_EQ(Ids(p.list), c.ids) << std::string(c.html, c.html + std::char_traits<char16_t>::length(c.html));
  }
}

TEST_F(TextAttributeTest, TwoFontElementsOverOneRangeBecomeOne) {
  Paragraph p(u"<font color=red size=2><font size=7 face=arial>a</font></font>b");
  // No call of MergeTags is needed here: ComputeFormats merges the records itself, as the shorter
  // id list shows.
  p.list.ComputeFormats(dc_, base_);
  ASSERT_EQ(Ids(p.list), (std::vector<int32_t>{3, 4, 46, 45}));
  const CTextAttribute& font = *p.list.At(1);
  // Colour and size from the outer element and the face from the inner one. The inner size takes
  // the place of the outer one and adds no fourth entry.
  ASSERT_EQ(font.attributes.Count(), 3);
  int sizes = 0;
  for (int i = 0; i < font.attributes.Count(); ++i)
    if (font.attributes.At(i)->Id() == kTagIdFontSize) {
      ++sizes;
      EXPECT_EQ(font.attributes.At(i)->number, 7) << "the second's size replaces the first's";
    }
  EXPECT_EQ(sizes, 1);
  const uint32_t red = *TryParseColorName(u"red", false);
  // The result is the same as with nested elements: red from the outer, 36 points and arial from
  // the inner.
  const CTextAttribute* a = p.list.RecordInEffectAt(0);
  EXPECT_EQ(a->format.lfHeight, -720);
  EXPECT_EQ(a->colorInEffect, red);
  EXPECT_EQ(std::u16string(a->format.lfFaceName), u"arial");
  const CTextAttribute* b = p.list.RecordInEffectAt(1);
  EXPECT_EQ(b->format.lfHeight, -240);
  EXPECT_EQ(b->colorInEffect, kText);
  EXPECT_EQ(std::u16string(b->format.lfFaceName), u"MS Sans Serif");

  // Both start at 0, but one ends after "a" and the other after "b". Joining them would give "b"
  // the size of "a".
  Paragraph apart(u"<font color=red><font size=7>a</font>b</font>");
  apart.list.MergeTags();
  EXPECT_EQ(Ids(apart.list), (std::vector<int32_t>{3, 4, 4, 46, 46, 45})) << "ends apart: two elements";
}

TEST_F(TextAttributeTest, BalancingAndOpenTags) {
  Paragraph p(u"</i>a<b>b<u>c");
  // The "/i" without a start is dropped. "b" and "u" are never closed, so both ends are added at
  // the text's end, position 3, in the order of their starts and in front of the paragraph's own
  // end.
  EXPECT_EQ(Ids(p.list), (std::vector<int32_t>{3, 9, 10, 48, 49, 45}));
  EXPECT_EQ(p.list.At(3)->position, 3u);

  CTextAttributeList read;  // a paragraph as read, before balancing
  // "/i" takes its "i" away, "br" opens nothing that could continue, and "/strong" has no "strong"
  // to close.
  for (const char16_t* tag : {u"p", u"b", u"i", u"/i", u"br", u"u", u"/strong"}) read.Append(ParseHtmlTag(0, tag).release());
  read.KeepOpenTags();
  // The "b" is still open here, so "/strong" does not count as its end, although both tags show
  // bold.
  EXPECT_EQ(Ids(read), (std::vector<int32_t>{3, 9, 10})) << "what stays open for the next paragraph";

  Paragraph paired(u"<b>a<b>b</b>c</b>");
  paired.list.PairTags();
  // Partners are indexes into the record list, so they are right only until a record is added or
  // removed. The inner start at 2 meets the first end at 3, the outer start at 1 the second end at
  // 4.
  EXPECT_EQ(paired.list.At(1)->partner, 4);
  EXPECT_EQ(paired.list.At(2)->partner, 3);
  EXPECT_EQ(paired.list.At(0)->partner, 5);
}

// The question is about the look and not the tag: "strong" answers to bold and a link to
// underline. No formats are computed first, so the answer comes from the records alone.
TEST_F(TextAttributeTest, StyleInRange) {
  struct Case {
    const char16_t* html;
    uint32_t from, to;
    int32_t id;
    bool in;
  } cases[] = {
      {u"<strong>xy</strong>", 0, 2, kTagIdB, true},
      {u"a<b>xy</b>", 1, 3, kTagIdB, true},
      {u"a<b>xy</b>", 0, 1, kTagIdB, false},
      // one character just behind an element still shows its style: typing
      // there continues it
      {u"<i>x</i>y", 1, 2, kTagIdI, true},
      {u"<i>x</i>yz", 1, 3, kTagIdI, false},
      {u"<i>x</i>y", 0, 1, kTagIdB, false},
      {u"<a href=x>link</a>", 0, 4, kTagIdU, true},
      {u"<small>x</small>", 0, 1, kTagIdSmall, true},
      {u"<sub>x</sub>", 0, 1, kTagIdSub, true},
  };
  for (const Case& c : cases) {
    Paragraph p(c.html);
    EXPECT_EQ(p.list.StyleInRange(c.from, c.to, c.id), c.in)
        << std::string(c.html, c.html + std::char_traits<char16_t>::length(c.html)) << " " << c.from << "-" << c.to;
  }
}

// The copy constructor takes over the position but starts without a partner, since 7 is an index
// in the list of the original. Assign leaves the target its own entry and position.
TEST(TextAttributeCopyTest, AssignKeepsPositionEntryAndPartner) {
  auto font = ParseHtmlTag(3, u"font size=2 color=red");
  font->partner = 7;
  CTextAttribute copy(*font);
  EXPECT_EQ(copy.position, 3u);
  EXPECT_EQ(copy.partner, -1);
  ASSERT_EQ(copy.attributes.Count(), 2);
  EXPECT_NE(copy.attributes.At(0), font->attributes.At(0)) << "sub-records are copied deep";
  CTextAttribute other(0, kTagIdB);
  other.Assign(*font);
  EXPECT_EQ(other.Id(), kTagIdB);
  EXPECT_EQ(other.position, 0u);
  EXPECT_TRUE(CTextAttribute::SameTagKind(*font, copy));
  EXPECT_TRUE(CTextAttribute::SameTagKind(*font, CTextAttribute(0, kTagIdFont)));
  // The order of the arguments matters: a font with attributes matches a bare one, but a bare one
  // does not match a font with attributes.
  EXPECT_FALSE(CTextAttribute::SameTagKind(CTextAttribute(0, kTagIdFont), *font));
}

}  // namespace
}  // namespace vorn
