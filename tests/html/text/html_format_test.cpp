// The HTML-subset format: texts read into paragraphs by the two readers and
// written back, as tables of texts.
#include "html/text/html_format.h"

#include <gtest/gtest.h>

#include "html/text/text_readers.h"
#include "paragraph_builder.h"

namespace vorn {
namespace {

using S = HtmlTextSettings;
using testing_paragraphs::Ascii;

// Tag reading is on in both modes. With evalTags off, tags stay in the text as characters; with
// mnemonic on, an ampersand marks the next character as underlined.
HtmlTextSettings ReaderSettings(bool evalTags = true, bool mnemonic = false) {
  HtmlTextSettings s;
  s.Set(S::kTagReading, 1);
  s.Set(S::kEvalTags, evalTags);
  s.Set(S::kMnemonic, mnemonic);
  return s;
}

// The paragraphs as "block level:text" joined by "|", a "*" before a text
// whose first character is bold, "_" underlined.
std::string Describe(const CParagraphList& list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) {
    const CParagraph& p = *list.At(i);
    if (i) out += '|';
    // The level follows the block name directly, so "h10" is an h1 at level 0 and "li1#" is a
    // level 1 item of a numbered list.
    out += Ascii(p.blockEntry.name) + std::to_string(p.listLevel) + (p.listKind == 4 ? "#" : "") + ":";
    // The length is checked first because an empty paragraph has no first character for the range
    // 0 to 1 to cover.
    if (p.Length() && p.records.StyleInRange(0, 1, kTagIdB)) out += '*';
    if (p.Length() && p.records.StyleInRange(0, 1, kTagIdU)) out += '_';
    out += Ascii(p.text);
  }
  return out;
}

// Each row is read, written and compared, then the output is read and written again and must not
// change. Sizes show why the second pass matters: +1 becomes 3 + 1 = 4, while 9 and -5 are held to
// 7 and 1, and these absolute values must then survive another reading.
TEST(HtmlFormatTest, TextsReadAndWrittenBack) {
  // The Text control's settings: HTML always, except where plain lines are
  // asked for.
  struct Case {
    const char16_t* in;
    const char16_t* out;
    // True switches kAlwaysHtml off, so paragraphs that need no tags are written as lines joined
    // by CR LF, even when they were read from p tags.
    bool plain = false;
  } cases[] = {
      {u"<b class=x>bold</b>", u"<b>bold</b>"},
      {u"<font size=+1>a</font>", u"<font size=4>a</font>"},
      {u"<font size=9>a</font>", u"<font size=7>a</font>"},
      {u"<font size=-5>a</font>", u"<font size=1>a</font>"},
      {u"<p align=Center>x</p>", u"<p align=center>x</p>"},
      {u"<xyz>", u"<xyz>"},
      {u"a < b", u"a < b"},
      {u"<b>x</b> a < b", u"<b>x</b> a < b"},
      {u"<font>x size=7</font>", u"<font>x size=7</font>"},
      {u"Hello <b>world</b>", u"Hello <b>world</b>"},
      {u"<p>one</p><p>two</p>", u"<p>one</p><p>two</p>"},
      {u"<ul><li>a</li><li>b</li></ul>", u"<ul><li>a</li><li>b</li></ul>"},
      {u"<ol><li>a</li><ul><li>b</li></ul><li>c</li></ol>", u"<ol><li>a</li><ul><li>b</li></ul><li>c</li></ol>"},
      {u"<img src=a.bmp width=40>", u"<img src=a.bmp width=40>"},
      {u"<img src=\"a b.bmp\" align=top alt=x border=0>", u"<img src=\"a b.bmp\" align=top alt=x>"},
      {u"<font color=\"red\" face=Arial>c</font>", u"<font color=\"red\" face=Arial>c</font>"},
      {u"<a href=\"x.htm\">link</a>", u"<a href=\"x.htm\">link</a>"},
      {u"<h1 align=right>T</h1><p>x<br>y</p>", u"<h1 align=right>T</h1><p>x<br>y</p>"},
      {u"<strong>s</strong><em>e</em>", u"<strong>s</strong><em>e</em>"},
      {u"one\r\ntwo\r\n", u"<p>one</p><p>two</p>"},
      {u"one\r\ntwo\r\n", u"one\r\ntwo\r\n", true},
      {u"one\r\ntwo", u"one\r\ntwo", true},
      // a line end kept in HTML text keeps the paragraph's tags
      {u"<p>a\nb</p>", u"<p>a\nb</p>"},
      {u"<p>one</p><p>two</p>", u"one\r\ntwo", true},
  };
  for (const Case& c : cases) {
    HtmlTextSettings settings = ReaderSettings();
    settings.Set(S::kAlwaysHtml, !c.plain);
    CParagraphList paragraphs;
    // Reading also stores what it found in the settings, such as a trailing line break. The writer
    // therefore has to get the same object: it is how "one\r\ntwo\r\n" gets its last CR LF back
    // while "one\r\ntwo" gets none.
    ReadTextIntoParagraphs(c.in, settings, paragraphs);
    const std::u16string written = WriteParagraphs(paragraphs, settings);
    EXPECT_EQ(Ascii(written), Ascii(c.out)) << Ascii(c.in);
    CParagraphList again;
    ReadTextIntoParagraphs(written, settings, again);
    EXPECT_EQ(Ascii(WriteParagraphs(again, settings)), Ascii(written)) << "read back: " << Ascii(c.in);
  }
}

TEST(HtmlFormatTest, ReadersCutAndNormaliseParagraphs) {
  struct Case {
    const char16_t* in;
    const char* paragraphs;
    // With this on, "&File" loses the ampersand and underlines the F, a doubled ampersand becomes
    // one plain character, and a lone one at the end is dropped.
    bool mnemonic = false;
  } cases[] = {
      {u"<p>a</p> <p>c</p>", "p0:a|p0: |p0:c"},
      {u"plain text", "p0:plain text"},
      {u"one\r\ntwo\r\n", "p0:one|p0:two"},
      {u"a#\nb", "p0:ab"},
      {u"a\tb", "p0:a   b"},
      {u"ab\x1A" u"cd", "p0:ab"},
      {u"&File", "p0:_File", true},
      {u"a&&b&", "p0:a&b", true},
      {u"<b>&File</b>", "p0:*_File", true},
      {u"<b>bold<p>next", "p0:*bold|p0:next"},
      {u"<b><p>one</p><p>two</p></b>", "p0:*one|p0:*two"},
      {u"<b><p>one</p></b><p>two</p>", "p0:*one|p0:two"},
      {u"<ul><li>one<li>two</ul>", "li1:one|li1:two"},
      {u"<ol><li>one</li></ol><p>x</p>", "li1#:one|p0:x"},
      {u"intro<h1>T</h1>", "p0:intro|h10:T"},
      {u"<p>a\r\nb</p>", "p0:a b"},
      {u"<b>x</b>\ny", "p0:*x\ny"},
      // a list opened or closed inside an item's text nests or ends the next items
      {u"<ul><li>a<ul><li>b</ul></ul><p>c", "li1:a|li2:b|p0:c"},
      {u"<ul><li>a</ul><p>b", "li1:a|p0:b"},
      {u"<blockquote><p>q</p></blockquote><p>r</p>", "p1:q|p0:r"},
  };
  for (const Case& c : cases) {
    HtmlTextSettings settings = ReaderSettings(true, c.mnemonic);
    CParagraphList paragraphs;
    ReadTextIntoParagraphs(c.in, settings, paragraphs);
    EXPECT_EQ(Describe(paragraphs), c.paragraphs) << Ascii(c.in);
    for (int i = 0; i < paragraphs.Count(); ++i) {
      const CParagraph& p = *paragraphs.At(i);
      // The opening and the closing block record are the minimum for a paragraph. The assertion
      // also guards the At calls below.
      ASSERT_GE(p.records.Count(), 2);
      EXPECT_EQ(p.records.At(0)->entry.id, p.blockEntry.id);
      EXPECT_EQ(p.records.At(p.records.Count() - 1)->Id(), p.blockEntry.matching);
      // The closing record sits at the length of the finished text, not of the source: "a\tb" has
      // three characters, but the tab becomes three blanks, so the record belongs at 5.
      EXPECT_EQ(p.records.At(p.records.Count() - 1)->position, p.Length());
    }
  }
}

TEST(HtmlFormatTest, ReaderChoiceAndTagModes) {
  HtmlTextSettings settings = ReaderSettings();
  CParagraphList paragraphs;
  ReadTextIntoParagraphs(u"plain text\r\n", settings, paragraphs);
  EXPECT_EQ(settings.Get(S::kReadAsHtml), 0);
  EXPECT_EQ(settings.Get(S::kTrailingLineBreak), 1);
  // The same settings and list are used again on purpose of the check: both flags must be
  // overwritten and the earlier paragraph replaced.
  ReadTextIntoParagraphs(u"<b>x</b>\r\n", settings, paragraphs);
  EXPECT_EQ(settings.Get(S::kReadAsHtml), 1);
  EXPECT_EQ(settings.Get(S::kTrailingLineBreak), 0);
  EXPECT_EQ(Describe(paragraphs), "p0:*x ") << "CR LF in HTML text is one blank";

  // Tags visible: only the paragraph structure comes from them.
  CStripper visible(3, false);
  visible.Read(u"<p>x <b>y</b></p>", paragraphs);
  EXPECT_EQ(Describe(paragraphs), "p0:<p>x <b>y</b></p>");
  // The two records are the block's own pair. The b tags remained as characters and left no
  // formatting record.
  EXPECT_EQ(paragraphs.At(0)->records.Count(), 2);
  // The loose x between the blocks becomes a paragraph of its own. The list still raises the level
  // to 1, but the block stays a p because its li is only text here.
  visible.Read(u"<p>a</p>x<ul><li>b</ul>", paragraphs);
  EXPECT_EQ(Describe(paragraphs), "p0:<p>a</p>|p0:x|p1:<ul><li>b</ul>") << "no text between blocks is lost";
  visible.Read(u"<ul><p>x<li>y</ul>", paragraphs);
  EXPECT_EQ(Describe(paragraphs), "p1:<ul><p>x<li>y</ul>");
  EXPECT_EQ(paragraphs.At(0)->records.Count(), 2);
  // The line reader with tags: a block tag inside a line breaks it.
  CLineStripper lines(true, false);
  // The newline, not the second p tag, starts a new paragraph. That tag becomes a break record,
  // which adds no character, so the text reads "ab" and the break shows up only when written, as
  // "a<br>b".
  lines.Read(u"<p>a<p>b\nc", paragraphs);
  EXPECT_EQ(Describe(paragraphs), "p0:ab|p0:c");
  EXPECT_EQ(Ascii(WriteParagraphsAsHtml(paragraphs)), "<p>a<br>b</p><p>c</p>");
  CStripper ordinary(2, false);
  ordinary.Read(u"<b>x</b>", paragraphs);
  EXPECT_EQ(Describe(paragraphs), "p0:<b>x</b>");

  // With evalTags off a tag written as text still asks for the HTML writer.
  HtmlTextSettings off = ReaderSettings(false);
  ReadTextIntoParagraphs(u"<b>x</b>", off, paragraphs);
  EXPECT_EQ(Describe(paragraphs), "p0:<b>x</b>");
  // The paragraph has no bold run, yet its characters spell a known tag, which is enough to ask
  // for HTML. The lone "<" in "x < y" is not, until kAlwaysHtml overrides the test.
  EXPECT_TRUE(NeedsHtml(paragraphs, off));
  ReadTextIntoParagraphs(u"x < y", off, paragraphs);
  EXPECT_FALSE(NeedsHtml(paragraphs, off));
  off.Set(S::kAlwaysHtml, 1);
  EXPECT_TRUE(NeedsHtml(paragraphs, off));
  HtmlTextSettings mnemonicOff = ReaderSettings(false, true);
  ReadTextIntoParagraphs(u"&File", mnemonicOff, paragraphs);
  EXPECT_EQ(Describe(paragraphs), "p0:_File") << "the underline without tag texts";

  // The search goes on past a bare "<" and ignores case. An unknown name such as xyz does not
  // count, nor does a known one without its closing bracket.
  EXPECT_TRUE(ContainsHtmlTag(u"a < b <B>"));
  EXPECT_TRUE(ContainsHtmlTag(u"</FONT>"));
  EXPECT_FALSE(ContainsHtmlTag(u"<xyz> <b"));
  EXPECT_FALSE(ContainsHtmlTag(u""));
}

TEST(HtmlFormatTest, FormatHtmlTagWritesWhatWasRead) {
  struct Case {
    const char16_t* tag;
    const char16_t* text;
  } cases[] = {
      {u"br", u"<br>"}, {u"/font", u"</font>"}, {u"p align=center", u"<p align=center>"},
      {u"h3 align=left", u"<h3>"}, {u"img src=a.bmp width=40 height=0", u"<img src=a.bmp width=40>"},
      {u"font size=+2 color=#FF0000", u"<font size=5 color=#FF0000>"}, {u"a name=top", u"<a name=top>"},
  };
  // Parsing and formatting normalise on the way: size=+2 comes out as 3 + 2 = 5, and a height of 0
  // and a left alignment are left out.
  for (const Case& c : cases) EXPECT_EQ(Ascii(FormatHtmlTag(*ParseHtmlTag(0, c.tag))), Ascii(c.text)) << Ascii(c.tag);
  // A record built from two zeros gives an empty string rather than a pair of empty brackets.
  EXPECT_EQ(FormatHtmlTag(CTextAttribute(0, 0)), u"");
}

}  // namespace
}  // namespace vorn
