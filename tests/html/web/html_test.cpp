// The renderer's elements and its table layout, read back from the stream.
#include "html/web/html.h"

#include <functional>

#include "resources/strings.h"
#include "tests/html/web/stream_fixture.h"

namespace vorn {
namespace {

// Tests queue elements through html and then read the written page back from the stream.
// GetHtmlRenderer gives the same renderer everywhere, so settings such as the form handle carry
// over from one test to the next unless they are put back.
class HtmlTest : public StreamTest {
 protected:
  IHTML* html = GetHtmlRenderer();
  // The page body of the queued elements as one text.
  std::string Body() {
    html->WritePageBody(0, u"");
    // Pushes out what is still held in the current record, so that Bytes sees the whole body.
    FlushHtmlRecord(false);
    std::string text;
    // Each record counts up to its first NUL; a record without one is taken whole, as find then
    // gives npos.
    for (const auto& r : Records(Bytes())) text += r.bytes.substr(0, r.bytes.find('\0'));
    return text;
  }
  // Only the table's rows, from the column header row on.
  std::string Rows() {
    const std::string body = Body();
    const size_t at = body.find("\r\n<tr>");
    // Without any row the whole body comes back, so a failing check can still print what was
    // written.
    return at == std::string::npos ? body : body.substr(at);
  }
  // The caption also serves as the name, so each box can be found in the output by one text.
  void CheckBox(int top, int left, int width, int height, const std::u16string& caption) {
    html->AddCheckBox(top, left, width, height, caption, &caption, 0, 0, 0, u"", u"");
  }
};

// Cuts each UTF-16 unit down to one char, which keeps the text intact only for ASCII such as these
// tests use.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// Builds the expected first row of a table: one cell per grid column, held open by a spacer image
// of the column's width.
std::string Header(std::initializer_list<int> widths) {
  std::string h = "\r\n<tr>";
  for (int w : widths)
    h += "\r\n     <td width=" + std::to_string(w) + "><img src=\"trans.gif\" width=" + std::to_string(w) +
         " height=1 border=0></td>";
  return h + "\r\n</tr>";
}

TEST_F(HtmlTest, ColourTexts) {
  // The low byte is red and the high byte blue, the reverse of the HTML order: 0x123456 has red
  // 56, green 34 and blue 12, giving 563412. Each part keeps its leading zero, as 0x00000F shows.
  const struct {
    int colour;
    const char* text;
  } cases[] = {{0x0000FF, "ff0000"}, {0x00000F, "0f0000"}, {0x0F0000, "00000f"}, {0x123456, "563412"}, {0, "000000"}};
  for (const auto& c : cases) EXPECT_EQ(Narrow(FormatHtmlColor(c.colour)), c.text);
}

TEST_F(HtmlTest, EscapingAndShortcutMarks) {
  // With detect set, a "<" that opens a tag makes the text markup from there on, so its later
  // angle brackets stay, while those before it are escaped. Without detect, the angle brackets are
  // escaped throughout, as a quoted attribute value needs.
  const struct {
    const char16_t* text;
    bool detect;
    const char* expect;
  } cases[] = {
      {u"a < b", true, "a &lt; b"},
      {u"a > b", true, "a &gt; b"},
      {u"Yes <b>", true, "Yes <b>"},        // markup found at the first "<"
      {u"x > y <b>z</b>", true, "x &gt; y <b>z</b>"},
      {u"R&D <b>", true, "R&amp;D <b>"},  // the "&" a caption's "&&" leaves
      // Complete character references stay, in plain text and in markup alike;
      // an "&" that starts none is escaped.
      {u"a&nbsp;b", true, "a&nbsp;b"},
      {u"<b>x&nbsp;y</b>", true, "<b>x&nbsp;y</b>"},
      {u"&#233;&#xE9;&#XE9;&amp;", true, "&#233;&#xE9;&#XE9;&amp;"},
      {u"&nbsp", true, "&amp;nbsp"},     // no semicolon
      {u"& nbsp;", true, "&amp; nbsp;"},
      {u"&#;&#x;&#12a;", true, "&amp;#;&amp;#x;&amp;#12a;"},
      {u"&;&", true, "&amp;;&amp;"},
      {u"&&lt;<", true, "&amp;&lt;&lt;"},
      {u"<b> then >", true, "<b> then >"},
      {u"say \"hi\"", true, "say &#34;hi&#34;"},
      {u"a < b & \"c\" >", false, "a &lt; b &amp; &#34;c&#34; &gt;"},  // a quoted attribute value
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(EscapeHtmlText(c.text, c.detect)), c.expect) << Narrow(c.text);
  // A pair of "&" leaves one and a single "&" vanishes. In "R&&&D" the first two give "&" and the
  // third is dropped as the mark of D, leaving "R&D"; a lone "&" at the end goes too.
  const struct {
    const char16_t* caption;
    const char* shown;
  } marks[] = {{u"&Yes && &No", "Yes & No"}, {u"R&&&D", "R&D"}, {u"&&&&", "&&"}, {u"end&", "end"}};
  for (const auto& m : marks) EXPECT_EQ(Narrow(StripShortcutMarks(m.caption)), m.shown) << Narrow(m.caption);
}

TEST_F(HtmlTest, ElementMarkup) {
  // Declared ahead of the table because its lambdas capture these by reference and pass their
  // addresses as captions.
  const std::u16string yes = u"&Yes <b>", less = u"a < b";
  // The style number is a set of bits: 0x3 gives bold and italic, and 0x400 | 0x4 gives right
  // alignment inside a heading. Colour 0 writes no font element at all, while 0x0000FF writes red.
  const struct {
    const char* what;
    std::function<void(IHTML*)> add;
    const char* cell;  // the cell tag and its markup
  } cases[] = {
      {"text of colour 0", [](IHTML* h) { h->AddText(0, 0, 10, 10, u"Plain <i>x</i>", 0, 0); },
       "\t<td valign=top width=10 height=10>Plain <i>x</i></td>"},
      {"bold italic in red", [](IHTML* h) { h->AddText(0, 0, 10, 10, u"T", 0x3, 0x0000FF); },
       "\t<td valign=top width=10 height=10><b><i><font color=\"#ff0000\">T</font></i></b></td>"},
      {"right aligned", [](IHTML* h) { h->AddText(0, 0, 10, 10, u"R", 0x400 | 0x4, 0); },
       "\t<td align=right valign=top width=10 height=10><h1>R</h1></td>"},
      {"centred, middle", [](IHTML* h) { h->AddText(0, 0, 10, 10, u"C", 0x800 | 0x1000 | 0x4000, 0); },
       "\t<td align=center valign=middle width=10 height=10>C</td>"},
      {"check box", [&](IHTML* h) { h->AddCheckBox(0, 0, 10, 10, u"CB1", &yes, 1, 0x1, 0x00FF00, u"", u""); },
       "\t<td valign=top width=10 height=10><input type = \"checkbox\" name=\"CB1\" checked><font color=\"#00ff00\">"
       "<b>Yes <b></b></font></td>"},
      {"radio button", [&](IHTML* h) { h->AddRadioButton(0, 0, 10, 10, u"v\"1", &less, 0, 0, 0, u"G", u"", u""); },
       "\t<td valign=top width=10 height=10><input type = \"radio\" name=\"RadioG\" value=\"v&#34;1\">a &lt; b</td>"},
      {"null caption", [](IHTML* h) { h->AddCheckBox(0, 0, 10, 10, u"C", nullptr, 0, 0, 0, u"", u""); },
       "\t<td valign=top width=10 height=10><input type = \"checkbox\" name=\"C\"></td>"},
      {"rule", [](IHTML* h) { h->AddRule(0, 0, 10, 2, 1); },
       "\t<td valign=top width=10 height=1><HR SIZE=2 NOSHADE>\r\n</td>"},
      {"submit button", [](IHTML* h) { h->AddPushButton(0, 0, 10, 10, u"PB1", u"O\"K", 0, u"", u""); },
       "\t<td valign=top width=10 height=10><input type=\"submit\" name=\"pushbutton\" value=\"O&#34;K\"></td>"},
      {"button with a handler",
       [](IHTML* h) { h->AddPushButton(0, 0, 10, 10, u"PB1", u"<Go>", 7, u" onClick=\"this.f()\"", u" <script>s</script>"); },
       "\t<td valign=top width=10 height=10><input type=\"button\" name=\"PB1\" value=\"&lt;Go&gt;\" "
       "onClick=\"this.f()\"> <script>s</script></td>"},

      {"image by name", [](IHTML* h) {
         // Of the path only the file name reaches SRC, so C:\pics\b.bmp becomes b.bmp. The link
         // text wraps the image in an anchor.
         h->AddImage(0, 0, 30, 20, u"C:\\pics\\b.bmp", u"x", 1, u"", u"", u"Logo", u"x.htm", 1, 0, nullptr, 5);
       }, "\t<td valign=top width=30 height=20> <A HREF=\"x.htm\"><IMG SRC = \"b.bmp\" ALT=\"Logo\" height=20 "
          "width=30 border=1></a></td>"},
      {"input image", [](IHTML* h) {
         // The name fills both NAME and SRC here. The empty link and alternative texts leave out
         // the anchor and the ALT attribute.
         h->AddImage(0, 0, 30, 20, u"IMG1", u"", 0, u"go()", u"", u"", u"", 0, 1, nullptr, 0);
       }, "\t<td valign=top width=30 height=20><INPUT TYPE=\"IMAGE\" NAME=\"IMG1\" SRC = \"IMG1\" height=20 width=30 "
          "border=0></td>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the file so that the case reads just its own output. The pointer must go to the
    // start first, because SetEndOfFile cuts the file at the current position.
    ASSERT_EQ(SetFilePointer(file_, 0, nullptr, FILE_BEGIN), 0u);
    ASSERT_TRUE(SetEndOfFile(file_));
    html->BeginHtmlPage();
    c.add(html);
    const std::string rows = Rows();
    // Finds the first row with an element: header cells are indented with spaces and filler cells
    // follow their row tag directly, so neither has a line break and a tab there.
    const size_t at = rows.find("<tr>\r\n\t");
    ASSERT_NE(at, std::string::npos) << rows;
    // Skips the 6 characters of the row tag and line break, so the comparison starts at the tab
    // and runs to the end of the table. Stray output after the cell would fail too.
    EXPECT_EQ(rows.substr(at + 6), std::string(c.cell) + "</tr>\r\n</table>");
  }
}

TEST_F(HtmlTest, ImageSources) {
  // Only a source that names a file gives a SRC, cut to its last path part. The keyword may have
  // leading blanks and either case. Resource and binary sources, and the bare word "file", leave
  // SRC empty.
  const struct {
    const char16_t* source;
    const char* src;
  } cases[] = {
      {u"  filename C:\\pics\\logo.gif", "logo.gif"},
      {u"FILENAME \"C:\\my pics\\b.gif\"", "b.gif"},  // the quotes taken off
      {u"resource #100 VORN.DLL", ""},
      {u"binary picture", ""},
      {u"file", ""},
  };
  for (const auto& c : cases) {
    // Lives until the end of the loop pass, so the pointer given to AddImage is still valid when
    // Body writes the page.
    SourceImage image(c.source);
    ASSERT_EQ(SetFilePointer(file_, 0, nullptr, FILE_BEGIN), 0u);
    ASSERT_TRUE(SetEndOfFile(file_));
    html->BeginHtmlPage();
    html->AddImage(0, 0, 5, 5, u"ignored\\name", u"", 0, u"", u"", u"", u"", 0, 0, &image, 0);
    // The image object's source wins over the name argument. Including the closing quote and
    // "height" makes the match cover the whole SRC value, which matters for the empty ones.
    EXPECT_NE(Body().find("<IMG SRC = \"" + std::string(c.src) + "\" height"), std::string::npos) << c.src;
  }
}

TEST_F(HtmlTest, ThePartsExampleTable) {
  // The edges 0, 100, 150 and 200 make columns of 100, 50 and 50. A and B have an empty cell
  // between them, C spans all three columns, and the gap from 20 to 30 becomes a filler row of
  // height 10.
  CheckBox(0, 0, 100, 20, u"A");
  CheckBox(0, 150, 50, 20, u"B");
  CheckBox(30, 0, 200, 20, u"C");
  const std::string body = Body();
  auto box = [](const char* n) {
    return std::string("<input type = \"checkbox\" name=\"") + n + "\">" + n + "</td>";
  };
  // The two resource texts are fetched rather than spelled out, so this comparison does not depend
  // on their wording.
  const std::string expect = "\r\n<input type=\"hidden\" name=\"session.FormHandle\" value=\"0\">\r\n" +
                             Narrow(ResourceString(35504)) + "\r\n<!-- Tazra Format HTML-->\r\n" +
                             Narrow(ResourceString(35505)) +
                             "\r\n<table cellspacing=0 cellpadding=0 border=0 width=200>" + Header({100, 50, 50}) +
                             "\r\n<tr>\r\n\t<td valign=top width=100 height=20>" + box("A") +
                             "\r\n\t<td> </td>\r\n\t<td valign=top width=50 height=20>" + box("B") +
                             "</tr>\r\n<tr><td colspan=3 height=10> </td></tr>\r\n<tr>"
                             "\r\n\t<td valign=top width=200 height=20 colspan=3>" +
                             box("C") + "</tr>\r\n</table>";
  EXPECT_EQ(body, expect);
}

TEST_F(HtmlTest, TableLayoutCases) {
  struct Box {
    int top, left, width, height;
    const char16_t* name;
  };
  // In the first case the edges 0, 60 and 100 make columns of 60 and 40. In the second Y's left
  // edge 60 cuts X, but X's right edge 100 does not cut Y, so the columns are 60 and 100. The
  // filler height is the distance skipped: X ends at 20 and Y starts at 100, hence 80.
  const struct {
    const char* what;
    std::vector<Box> boxes;
    std::vector<std::string> expect;  // texts that follow one another in the rows
  } cases[] = {
      {"a shared left edge keeps the smaller width",
       {{0, 0, 100, 20, u"X"}, {30, 0, 60, 20, u"Y"}},
       {Header({60, 40}), "width=100 height=20 colspan=2>", "width=60 height=20>"}},
      {"a left edge inside a column cuts it",
       {{0, 0, 100, 20, u"X"}, {0, 60, 100, 20, u"Y"}},
       {Header({60, 100}), "width=100 height=20 colspan=2>", "width=100 height=20>"}},
      {"a top inside a row adds a row from that row's start",
       {{0, 0, 50, 40, u"X"}, {20, 100, 50, 20, u"Y"}},
       {"\t<td rowspan=3 valign=top width=50 height=40>", "<tr><td colspan=3 height=20> </td></tr>",
        "<tr>\r\n\t<td> </td>\r\n\t<td valign=top width=50 height=20>"}},
      {"a span of three columns takes two empty cells from its right",
       {{0, 0, 300, 20, u"S"}, {0, 400, 50, 20, u"R"}, {30, 0, 100, 20, u"a"}, {30, 100, 100, 20, u"b"},
        {30, 200, 100, 20, u"c"}},
       {"width=300 height=20 colspan=3>", "S</td>\r\n\t<td> </td>\r\n\t<td valign=top width=50 height=20>"}},
      {"skipped grid rows give one filler row",
       {{0, 0, 50, 20, u"X"}, {100, 0, 50, 20, u"Y"}},
       {"X</td></tr>\r\n<tr><td colspan=1 height=80> </td></tr>\r\n<tr>\r\n\t<td valign"}},
      {"an element below the top gets a filler row first",
       {{10, 5, 50, 20, u"X"}},
       {Header({5, 50}), "\r\n<tr><td colspan=2 height=10> </td></tr>\r\n<tr>\r\n\t<td> </td>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(SetFilePointer(file_, 0, nullptr, FILE_BEGIN), 0u);
    ASSERT_TRUE(SetEndOfFile(file_));
    html->BeginHtmlPage();
    for (const Box& b : c.boxes) CheckBox(b.top, b.left, b.width, b.height, b.name);
    const std::string rows = Rows();
    size_t at = 0;
    for (const std::string& text : c.expect) {
      // Each search starts where the last match ended, so the texts must appear in the given
      // order, though other output may lie between them.
      const size_t found = rows.find(text, at);
      ASSERT_NE(found, std::string::npos) << text << "\nin\n" << rows;
      at = found + text.size();
    }
  }
}

TEST_F(HtmlTest, OverlappingAndOddRectanglesStillMakeATable) {
  // Overlaps, shared edges, empty and negative sizes and negative positions:
  // the page is still one table, written the same way each time.
  std::string first;
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(SetFilePointer(file_, 0, nullptr, FILE_BEGIN), 0u);
    ASSERT_TRUE(SetEndOfFile(file_));
    html->BeginHtmlPage();
    // Restarted in each round so that both rounds draw the same rectangles; otherwise the two
    // pages could not be compared.
    unsigned seed = 7;
    auto next = [&seed](int range) {
      // The unsigned multiplication wraps around by definition, and the result is taken from the
      // upper bits.
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    // Gives tops from -50 to 349, lefts from -50 to 549, widths from -20 to 179 and heights from
    // -10 to 49, so empty and negative sizes can turn up as well.
    for (int i = 0; i < 300; ++i)
      CheckBox(next(400) - 50, next(600) - 50, next(200) - 20, next(60) - 10, u"E");
    const std::string body = Body();
    // The closing tag with its line break is exactly 10 characters long.
    EXPECT_EQ(body.substr(body.size() - 10), "\r\n</table>");
    if (round == 0) first = body;
    // Round 0 compares the page with itself; round 1 is the real check. EXPECT_TRUE keeps a
    // failure from printing both large pages.
    EXPECT_TRUE(body == first);
  }
}

TEST_F(HtmlTest, FormHandlesAndTheServingAnswers) {
  // With no request being served, attaching and serving both answer 0 and the session id is -1,
  // the value the applet's sessionId parameter carries below.
  EXPECT_EQ(html->AttachRequestChannel(), 0);
  EXPECT_EQ(html->IsServingRequest(), 0);
  EXPECT_EQ(html->GetSessionId(), -1);
  html->SetFormHandle(17);
  // Answers 0 and leaves 17 as the current handle.
  EXPECT_EQ(html->ForgetFormHandle(17), 0);
  EXPECT_EQ(html->GetFormHandle(), 17);
  // The pushed handle becomes the current one, and it is 23 that the page writes in the hidden
  // field and in the applet's FormHandle parameter.
  html->PushFormHandle(23);
  EXPECT_EQ(html->GetFormHandle(), 23);
  const std::vector<std::u16string> texts = {u"t0", u"t1"};
  const std::u16string panel = u"PANE1", colours = u"W/B";
  // The count of 2 matches the texts, which come out as the numbered parameters control0 and
  // control1.
  html->AddJavaPanel(0, 0, 200, 100, &panel, 2, texts, &colours);
  // Set before the body is written, as the header row then has bare cells with only a width.
  html->SetSpacerImages(0);
  const std::string body = Body();
  EXPECT_NE(body.find("value=\"23\">"), std::string::npos);
  EXPECT_NE(body.find("<applet code=JavaPanel.class codeBase = \"/ponserver/\"  width=200 height=100>\r\n"
                      " <param name=sessionId value=-1>\r\n <param name=FormHandle value=23>\r\n"
                      " <param name=panelName value=\"PANE1\" >\r\n <param name=colorString value=\"W/B\">\r\n"
                      " <param name=count value=2>\r\n <param name=control0 value=\"t0\">\r\n"
                      " <param name=control1 value=\"t1\">\r\n</applet>\r\n</td>"),
            std::string::npos);
  EXPECT_NE(body.find("<td width=200></td>"), std::string::npos);  // no spacer images
  // Puts the shared renderer back: other tests expect spacer images in the header row, and the
  // example table expects form handle 0.
  html->SetSpacerImages(1);
  html->SetFormHandle(0);
}

}  // namespace
}  // namespace vorn
