// Line layout on the fixed-metric context: a base font of height 240 makes
// every character 120 units wide with ascent 180 and descent 60, so every
// width, offset and height below is an exact number (view width 1000, no
// margins).
#include "html/text/line_layout.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "html/text/image_cache.h"
#include "paragraph_builder.h"

namespace vorn {
namespace {

using S = HtmlTextSettings;
using testing_paragraphs::MakeParagraph;

// The tests share one device context, one settings object and one paragraph list. SetUp gives each
// test the same 1000-unit view with wrapping on, and a test then changes single settings and calls
// Lay again, so a setting stays changed until it is set back or the test ends.
class LineLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeContext(FixedMetrics{}); }
  void TearDown() override { DeleteDC(dc_); }

  // May be called again within a test to change the device. The previous context is deleted first.
  // The font, wrapping and view size go back to their defaults, while settings that are not listed
  // here, such as the alignment, keep their last value.
  void MakeContext(const FixedMetrics& metrics) {
    if (dc_) DeleteDC(dc_);
    dc_ = CreateFixedMetricDC(metrics);
    // The view's mapping in twips mode: 1440 logical units an inch.
    SetMapMode(dc_, MM_ANISOTROPIC);
    // Equal extents make one logical unit one device unit, so no expected number is rounded by the
    // mapping. Windows ignores these two calls in the fixed mapping modes, so the mode has to be
    // set before them.
    SetWindowExtEx(dc_, 1440, 1440, nullptr);
    SetViewportExtEx(dc_, 1440, 1440, nullptr);
    settings_.Set(S::kFontSize, 12);
    LOGFONTW font{};
    // A negative height asks for the character height instead of the cell height: 12 points of 20
    // twips each are 240.
    font.lfHeight = -240;
    font.lfWeight = 400;
    settings_.SetFont(font);
    settings_.Set(S::kCoordinateMode, 1);
    settings_.Set(S::kWrap, 1);
    settings_.Set(S::kViewWidth, 1000);
    settings_.Set(S::kViewHeight, 100000);
    context_.dc = dc_;
    context_.settings = &settings_;
    // Text metrics come back in logical units, so they are read only after the mapping is in
    // place.
    GetTextMetricsW(dc_, &context_.defaultMetrics);
  }

  // Lays out a single paragraph and returns a reference into paragraphs_, which took it over
  // through release(). The next Lay empties that list, so everything wanted from a paragraph must
  // be checked before Lay is called again.
  CParagraph& Lay(const char16_t* html) {
    paragraphs_.DeleteAll();
    paragraphs_.Append(MakeParagraph(html).release());
    LayOutAll(paragraphs_, context_);
    return *paragraphs_.At(0);
  }

  // Starts as null so that the first MakeContext has nothing to delete.
  HDC dc_ = nullptr;
  HtmlTextSettings settings_;
  // Points at settings_ instead of holding a copy, so a setting changed between two calls of Lay
  // reaches the second layout without a new context.
  LayoutContext context_;
  CParagraphList paragraphs_;
};

// Eight characters of 120 units fit into 1000, since 960 fits and 1080 does not. The first line is
// therefore "aaa bbb " and the second starts at offset 8.
TEST_F(LineLayoutTest, WrapsWordsIntoLines) {
  CParagraph& p = Lay(u"aaa bbb ccc");
  ASSERT_EQ(p.lines.Count(), 2);
  const CLineListEntry& first = *p.lines.At(0);
  EXPECT_EQ(first.firstChar, 0u);
  EXPECT_EQ(first.count, 8) << "the trailing blank belongs to the line";
  // Seven characters, 7 * 120: the trailing blank is in the count but not in the width. It is no
  // gap either, which leaves one gap for justification.
  EXPECT_EQ(first.width, 840);
  EXPECT_EQ(first.gapCount, 1);
  EXPECT_EQ(first.height, 240);
  EXPECT_EQ(first.descent, 60);
  EXPECT_EQ(first.hardEnd, 0);
  const CLineListEntry& second = *p.lines.At(1);
  EXPECT_EQ(second.firstChar, 8u);
  EXPECT_EQ(second.width, 360);
  EXPECT_EQ(second.hardEnd, 1);
  EXPECT_EQ(settings_.Get(S::kNoTextYet), 0);

  CLineList all(false);
  GatherLines(paragraphs_, all);
  ASSERT_EQ(all.Count(), 2);
  EXPECT_EQ(all.LineRect(1).top, 240);
  EXPECT_EQ(all.LineRect(9).bottom, 480) << "the index stops at the last line";
  RECT extent = all.TextExtent();
  // The extent is as wide as the widest line, 840, and not as wide as the view.
  EXPECT_EQ(extent.right, 840);
  EXPECT_EQ(extent.bottom, 480);
  EXPECT_EQ(all.RectFromLine(1, 50, 900).top, 240);
}

// The first line leaves 1000 - 840 = 160 units. Alignment 1 moves it by half of that, alignment 2
// by all of it, and alignment 3 keeps it at 0 and hands the rest on as slack for its one gap.
TEST_F(LineLayoutTest, AlignmentAndJustification) {
  struct Case {
    int32_t alignment, limit, base;
    int32_t xOffset, slack, charExtra, lastSlack;
  } cases[] = {
      {1, 0, 0, 80, 0, 0, 0},
      {2, 0, 0, 160, 0, 0, 0},
      {3, 0, 0, 0, 160, 0, 0},   // without a limit only the slack is passed on
      {3, 100, 0, 0, 160, 0, 0},
      {3, 100, 5, 0, 160, 0, 0},
  };
  // 160 per gap is above the limit: (160 - 100) / 7 characters, plus the
  // base, and the line is that much wider.
  cases[3].charExtra = 8, cases[3].slack = 160 - 8 * 7;
  // The share of each character is 60 / 7 = 8, rounded down, plus the base of 5. Seven characters
  // take 13 * 7 = 91 units, and 69 stay as slack.
  cases[4].charExtra = 13, cases[4].slack = 160 - 13 * 7;
  for (const Case& c : cases) {
    settings_.Set(S::kLineAlignment, c.alignment);
    settings_.Set(S::kGapStretchLimit, c.limit);
    settings_.Set(S::kCharExtraBase, c.base);
    CParagraph& p = Lay(u"aaa bbb ccc");
    ASSERT_EQ(p.lines.Count(), 2);
    EXPECT_EQ(p.lines.At(0)->xOffset, c.xOffset) << c.alignment << "/" << c.limit;
    EXPECT_EQ(p.lines.At(0)->slack, c.slack) << c.alignment << "/" << c.limit;
    EXPECT_EQ(p.lines.At(0)->charExtra, c.charExtra) << c.alignment << "/" << c.limit;
    EXPECT_EQ(p.lines.At(1)->slack, c.lastSlack) << "the last line is never justified";
  }
  settings_.Set(S::kLineAlignment, 2);
  // With alignment 2 and editing off this same line stood at 160 in the table above.
  settings_.Set(S::kEditing, 1);
  EXPECT_EQ(Lay(u"aaa bbb ccc").lines.At(0)->xOffset, 0) << "editing ignores the alignment";
}

TEST_F(LineLayoutTest, BreaksWrappingAndEmptyParagraphs) {
  EXPECT_EQ(Lay(u"ab<br>cd").lines.Count(), 2);
  EXPECT_EQ(Lay(u"ab<br>cd").lines.At(0)->hardEnd, 1);
  settings_.Set(S::kWrap, 0);
  // The text without its tag is "abcd aaa bbb ccc ddd", 20 characters and 2400 units, far over the
  // view width, and it still stays on one line.
  CParagraph& one = Lay(u"ab<br>cd aaa bbb ccc ddd");
  ASSERT_EQ(one.lines.Count(), 1) << "without wrapping a break does not end the line";
  EXPECT_EQ(one.lines.At(0)->count, 20);
  settings_.Set(S::kWrap, 1);

  CParagraph& word = Lay(u"abcdefghij");
  ASSERT_EQ(word.lines.Count(), 2);
  EXPECT_EQ(word.lines.At(0)->count, 8) << "a word wider than the line is cut";
  EXPECT_EQ(word.lines.At(1)->count, 2);

  // Less than one character of 120 units. A line has to take at least one character, or the layout
  // would never get to the end of the text.
  settings_.Set(S::kViewWidth, 50);
  CParagraph& narrow = Lay(u"ab");
  ASSERT_EQ(narrow.lines.Count(), 2) << "one character wider than the width still makes a line";
  EXPECT_EQ(narrow.lines.At(0)->count, 1);
  settings_.Set(S::kViewWidth, 1000);

  // A surrogate pair is two positions and is never cut apart.
  std::u16string pairs = u"a";
  // The text is 11 units long. Eight would fit by width, but after "a" and three pairs the eighth
  // is the first half of the fourth pair, so the line stops at seven.
  for (int i = 0; i < 5; ++i) pairs += u"\xD83D\xDE00";
  CParagraph& emoji = Lay(pairs.c_str());
  ASSERT_EQ(emoji.lines.Count(), 2);
  EXPECT_EQ(emoji.lines.At(0)->count, 7) << "eight units would end inside a pair";

  // A paragraph without text still gets one line, which gives it a height. The h1 font is 24
  // points high, hence 480.
  CParagraph& empty = Lay(u"<h1></h1>");
  ASSERT_EQ(empty.lines.Count(), 1);
  EXPECT_EQ(empty.lines.At(0)->count, 0);
  EXPECT_EQ(empty.lines.At(0)->height, 480) << "the height of the heading's font";
  EXPECT_EQ(settings_.Get(S::kNoTextYet), 1);
}

TEST_F(LineLayoutTest, SubscriptsAndImagesMoveTheBaseLine) {
  // The subscript's font is 220 high with a descent of 55, against 240 and 60 for the text around
  // it, and each change of font starts a new run.
  CParagraph& water = Lay(u"H<sub>2</sub>O");
  ASSERT_EQ(water.lines.Count(), 1);
  const CLineListEntry& line = *water.lines.At(0);
  ASSERT_EQ(line.runs.size(), 3u);
  EXPECT_EQ(line.runs[0]->baseLineOffset, 60);
  EXPECT_EQ(line.runs[1]->baseLineOffset, 55 + 90) << "half the ascent of the H run lower";
  EXPECT_EQ(line.runs[1]->height, 220 + 90);
  // This is 150, five more than the 145 of the subscript's own run.
  EXPECT_EQ(line.descent, 60 + 90);

  // 40 pixels at 96 dpi are 600 twips.
  CParagraph& top = Lay(u"a<img src=none.bmp width=40 height=40 align=top>");
  const CLineListEntry& hanging = *top.lines.At(0);
  ASSERT_EQ(hanging.runs.size(), 2u);
  // The image's run counts no characters, although the paragraph's text holds one character for
  // the image. Its width of 600 comes from the tag.
  EXPECT_EQ(hanging.runs[1]->count, 0);
  // The top of the image is level with the top of the text, 180 above the base line, so 420 of its
  // 600 units lie below that line.
  EXPECT_EQ(hanging.runs[1]->baseLineOffset, 600 - 180) << "hangs from the top of the text";
  EXPECT_EQ(hanging.height, 600);
  EXPECT_EQ(hanging.width, 120 + 600);
  CParagraph& bottom = Lay(u"a<img src=none.bmp width=40 height=40 align=absbottom>");
  EXPECT_EQ(bottom.lines.At(0)->runs[1]->baseLineOffset, 0) << "sits on the base line";
  EXPECT_EQ(bottom.lines.At(0)->descent, 60);
  EXPECT_EQ(bottom.lines.At(0)->height, 720);
}

TEST_F(LineLayoutTest, AFixedHeightPrinterDropsTheLineThatOverflows) {
  // Four characters fit into 500 units, so there is one word a line. The second line ends at 480
  // and the third at 720, beyond the view height of 500.
  settings_.Set(S::kViewWidth, 500);
  settings_.Set(S::kViewHeight, 500);
  EXPECT_EQ(Lay(u"aaa bbb ccc").lines.Count(), 3) << "on screen the overflowing line stays";
  FixedMetrics printer;
  printer.printer = true;
  MakeContext(printer);
  // MakeContext has put the view back to 1000 by 100000, so the small view must be set again.
  settings_.Set(S::kViewWidth, 500);
  settings_.Set(S::kViewHeight, 500);
  settings_.Set(S::kFixedHeight, 1);
  EXPECT_EQ(Lay(u"aaa bbb ccc").lines.Count(), 2);
  // kLayOutAll brings the third line back although the height is still fixed.
  settings_.Set(S::kLayOutAll, 1);
  EXPECT_EQ(Lay(u"aaa bbb ccc").lines.Count(), 3);
}

// Numbers are kept for each level. "three.a" continues level 2 with 3 although "three" stands
// between, while "plain", which is in no list, makes "again" start at 1.
TEST_F(LineLayoutTest, ListsNumberByLevelAndIndentByTheLargestNumber) {
  struct Item {
    const char16_t* html;
    int32_t level, kind;
    int32_t number;  // expected
  } items[] = {
      {u"<li>one", 1, 4, 1},       {u"<li>two", 1, 4, 2},  {u"<li>two.a", 2, 4, 1}, {u"<li>two.b", 2, 4, 2},
      {u"<li>three", 1, 4, 3},     {u"<li>three.a", 2, 4, 3},                      {u"plain", 0, 0, 0},
      {u"<li>again", 1, 4, 1},     {u"<li>dot", 1, 0, 0},  {u"<li>dot2", 2, 0, 0},  {u"<li>dot3", 3, 0, 0},
  };
  paragraphs_.DeleteAll();
  for (const Item& item : items) {
    auto p = MakeParagraph(item.html);
    // MakeParagraph fills in no list fields, so they are set before the layout that reads them.
    p->listLevel = item.level;
    p->listKind = item.kind;
    paragraphs_.Append(p.release());
  }
  LayOutAll(paragraphs_, context_);
  for (int i = 0; i < paragraphs_.Count(); ++i) {
    const CParagraph& p = *paragraphs_.At(i);
    if (items[i].kind == 4) {
      EXPECT_EQ(p.itemNumber, items[i].number) << i;
    }
    // Six characters of 120 units. The largest number in the whole list sets the step for every
    // list paragraph, including those with dots.
    EXPECT_EQ(p.indentStep, items[i].level ? 720 : 0) << "the width of \"xxx3. \"";
  }
  // Items that came with kind 0 get a kind from their level: 1, 2 and 3 for levels 1 to 3.
  EXPECT_EQ(paragraphs_.At(8)->listKind, 1);
  EXPECT_EQ(paragraphs_.At(9)->listKind, 2);
  EXPECT_EQ(paragraphs_.At(10)->listKind, 3);
  // Two levels of 720 units on both sides leave 1000 - 2880: nothing fits
  // but one character a line.
  EXPECT_EQ(paragraphs_.At(2)->lines.At(0)->count, 1);
}

// A 2 by 2 picture of 24 bits as a BMP file.
std::string WriteBitmap(const std::string& name) {
  const uint8_t bytes[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0,
                           24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
  static_assert(sizeof bytes == 70);
  std::string path = ::testing::TempDir() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes, 1, sizeof bytes, f);
  // Closing writes out the buffered bytes, so the file is complete before a tag that reads it is
  // parsed.
  std::fclose(f);
  return path;
}

TEST_F(LineLayoutTest, ImagesAreReadOnceAndAMissingOneIsFramed) {
  const std::string path = WriteBitmap("ftext_dot.bmp");
  // Widens the path byte by byte, which is right for a path of ASCII characters.
  const std::u16string src(path.begin(), path.end());
  {
    // Declared before the two records, so it is destroyed after them, and the cache is checked for
    // being empty once the block has ended.
    ImageCacheUser user;
    const size_t reads = CachedImageReads();
    auto a = ParseHtmlTag(0, u"img src=" + src);
    // The same file written with quotes and a file URL must lead to the same cached picture as the
    // bare path.
    auto b = ParseHtmlTag(3, u"img src=\"file:///" + src + u"\"");
    ASSERT_NE(a->picture, nullptr);
    EXPECT_EQ(a->picture, b->picture) << "one picture for both records";
    EXPECT_EQ(CachedImageReads(), reads + 1);
    EXPECT_EQ(a->imageWidth, 30) << "2 pixels at 96 dpi";
    for (const char16_t* elsewhere : {u"img src=http://example.com/a.bmp", u"img src=COM1", u"img src=nul.bmp"})
      EXPECT_EQ(ParseHtmlTag(0, elsewhere)->picture, nullptr);
  }
  EXPECT_EQ(CachedImageCount(), 0u) << "the last user empties the cache";

  CParagraph& p = Lay(u"<img src=no_such_picture.bmp width=20 height=20>");
  ASSERT_EQ(p.text, u"\x01") << "a picture that cannot be read keeps its character";
  // Record 0 is the "p" block that MakeParagraph puts in front, since an image is not a block tag.
  CTextAttribute& image = *p.records.At(1);
  EXPECT_EQ(image.picture, nullptr);
  // Takes out what the layout has recorded, so that the next call returns only the output of
  // DrawImage.
  TakeFixedMetricRecord(dc_);
  image.DrawImage(dc_, RECT{0, 0, 300, 300});
  // The pen is centred on its outline, so the frame is drawn in by 15 / 2 = 7 units on each side
  // and stays inside the 300 units.
  EXPECT_EQ(TakeFixedMetricRecord(dc_), "rect 7,7,293,293\n") << "a frame of one pixel, 15 twips";
}

}  // namespace
}  // namespace vorn
