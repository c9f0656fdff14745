// A form's record stream becomes an HTML page, and images go into the
// stream as a type, a count and the file's bytes (a GIF's converted to
// JPEG), or as no image.
#include "html/web/page_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include "forms/core/control_base.h"
#include "engine/interp/exceptions.h"
#include "host/os/text.h"
#include "media/images/jpeg_conversion.h"
#include "tests/html/web/stream_fixture.h"

namespace vorn {
namespace {

std::string Record(std::string_view bytes) {
  std::string out(4, '\0');
  const auto n = static_cast<uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(n >> (8 * i));
  return out.append(bytes);
}
std::string Text(std::string_view text) { return Record(std::string(text) + '\0'); }
const std::string kEnd("\xff\xff\xff\xff", 4);

class PageWriterTest : public StreamTest {
 protected:
  std::string Folder() const { return folder_; }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The header of a page: the zero word, title, records 3 and 4, colour,
  // background, records 7 to 10.
  static std::string Header(std::string_view colour, std::string_view background) {
    return std::string(4, '\0') + Text("Orders") + Text("") + Text("") + Text(colour) + Text(background) +
           Text("#0000FF") + Text("#800080") + Text("") + Text("");
  }
};

TEST_F(PageWriterTest, ThePageHasTheTitleTheColoursAndTheBodyRecordsUnchanged) {
  // The renderer's colour record is six digits; the page's attribute is "#RRGGBB".
  const std::string body = Header("c0c0c0", "") + Record("<table>\r\n") + Record("<tr>x</tr>") + kEnd;
  const std::string records = Write("records", body);
  const std::string page = Folder() + "/page.htm";
  FormPageToHtml(records, page, "/nonexistent");
  EXPECT_EQ(Read(page),
            "<html>\r\n<head>\r\n<title>\r\nOrders\r\n</title>\r\n</head>\r\n<body bgcolor=\"#c0c0c0\">\r\n"
            "<form><table>\r\n<tr>x</tr>\r\n</form>\r\n</body>\r\n</html>");
  // A colour that already has its "#", or a name, stands as it is.
  for (const char* colour : {"#C0C0C0", "silver"}) {
    Write("records", Header(colour, "") + kEnd);
    FormPageToHtml(records, page, "/nonexistent");
    EXPECT_NE(Read(page).find("<body bgcolor=\"" + std::string(colour) + "\">"), std::string::npos) << colour;
  }
  // Empty colour (a record of only its zero): no attribute; a background gets its own.
  Write("records", Header("", "back.jpg") + kEnd);
  FormPageToHtml(records, page, "/nonexistent");
  EXPECT_NE(Read(page).find("<body background=\"back.jpg\">\r\n<form>\r\n</form>"), std::string::npos);
  // A record stream cut short ends the body where it ends.
  Write("records", Header("", "") + Record("<p>") + std::string("\x40\0\0\0ab", 6));
  FormPageToHtml(records, page, "/nonexistent");
  EXPECT_NE(Read(page).find("<body>\r\n<form><p>\r\n</form>"), std::string::npos);
}

// A read-only field's value (table data, perhaps), a push button's caption,
// a panel's name and its controls' texts, the page's title and the background's file name reach the page as text, whatever characters they hold: the parsers
// read them back as they were.
TEST_F(PageWriterTest, AFieldsValueTheTitleAndTheBackgroundsFileNameAreEscapedForTheirPlace) {
  IHTML* html = GetHtmlRenderer();
  html->BeginHtmlPage();
  CVar value{};
  value.MakeEmpty();
  value.SetString(u"a<b & \"c\" </td><script>x</script>");
  ASSERT_TRUE(CPellanPanelObject::FormatValueText(value, u"", u"", *html, RECT{0, 0, 200, 20}, 0, 0));
  value.Release();
  html->AddPushButton(30, 0, 80, 20, u"PB1", u"Fish &amp; <chips> \"now\"", 0, u"", u"");
  const std::vector<std::u16string> texts = {u"two words>", u"a & \"b\""};
  const std::u16string panel = u"PANE 1 <x>";
  html->AddJavaPanel(60, 0, 200, 100, &panel, 2, texts, nullptr);
  SourceImage background(u"filename C:\\pics\\say \"hi\" & <go>.jpg");
  html->WritePageHead(-1, &background, u"Q&A </title><b>x</b>", nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr);
  html->WritePageBody(0, u"");
  html->EndHtmlPage();
  const std::string page = Folder() + "/page.htm";
  FormPageToHtml(path_, page, "/nonexistent");
  EXPECT_EQ(Read(page).find('\0'), std::string::npos) << "a record's zero byte reached the page";
  EXPECT_EQ(Run("xmllint --html --noout " + page), "[exit 0]");
  EXPECT_EQ(ReadPageWithHtml5lib(page,
                                 "print(doc.find('.//title').text.strip())\n"
                                 "print(doc.find('body').get('background'))\n"
                                 "print(len(doc.findall('.//script')))\n"
                                 "print(doc.find(\".//input[@type='submit']\").get('value'))\n"
                                 "for p in doc.iter('param'):\n"
                                 "    if p.get('name') in ('panelName', 'control0', 'control1'):\n"
                                 "        print(p.get('name'), p.get('value'))\n"
                                 "for td in doc.iter('td'):\n"
                                 "    text = ''.join(td.itertext()).strip()\n"
                                 "    if text: print(text)\n"),
            "Q&A </title><b>x</b>\nsay \"hi\" & <go>.jpg\n0\nFish &amp; <chips> \"now\"\n"
            "panelName PANE 1 <x>\ncontrol0 two words>\ncontrol1 a & \"b\"\n"
            "a<b & \"c\" </td><script>x</script>\n[exit 0]");
}

TEST_F(PageWriterTest, OnStandardOutputThePageIsCgiOutputWithItsContentType) {
  const std::string records = Write("records", Header("", "") + kEnd);
  const std::string captured = Folder() + "/stdout";
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(file, STDOUT_FILENO);
  close(file);
  FormPageToHtml(records, "", Folder());
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(Read(captured).rfind("Content-type: text/html\r\n\n<html>\r\n<head>\r\n<title>\r\nOrders", 0), 0u);
}

TEST_F(PageWriterTest, TheSpacerIsCopiedBesideThePageButNotOntoItself) {
  std::filesystem::create_directory(Folder() + "/home");
  std::filesystem::create_directory(Folder() + "/out");
  Write("home/trans.gif", "GIF89a");
  const std::string records = Write("records", Header("", "") + kEnd);
  FormPageToHtml(records, Folder() + "/out/page.htm", Folder() + "/home");
  EXPECT_EQ(Read(Folder() + "/out/trans.gif"), "GIF89a");
  FormPageToHtml(records, Folder() + "/home/page.htm", Folder() + "/home");
  EXPECT_EQ(Read(Folder() + "/home/trans.gif"), "GIF89a");
}

TEST_F(PageWriterTest, AMissingRecordFileIsError7AndAnUnwritablePageError29) {
  const struct {
    std::string records, page;
    uint16_t error;
  } cases[] = {
      {Folder() + "/none", Folder() + "/page.htm", 7},
      {Write("records", Header("", "") + kEnd), Folder() + "/no/such/folder/page.htm", 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    try {
      FormPageToHtml(c.records, c.page, "/nonexistent");
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, c.error);
    }
    EXPECT_FALSE(std::filesystem::exists(c.page));
  }
}

TEST_F(PageWriterTest, ImagesAreATypeACountAndTheBytesOrTheEmptyImageRecord) {
  const std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + std::string(20000, 'j');  // over one read block
  Write("x.jpg", jpeg);
  Write("x.xbm", "#define x_width 1");
  Write("x.gif", "GIF89a");
  // The one-pixel spacer: its transparent pixel takes the colour given.
  const std::string spacer("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0!\xf9\x04\x01\0\0\0\0"
                           ",\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",
                           43);
  Write("dot.gif", spacer);
  std::vector<uint8_t> converted;
  ASSERT_EQ(ConvertImageToJpeg(reinterpret_cast<const uint8_t*>(spacer.data()), spacer.size(), 0, converted),
            JpegConversion::kOk);
  const std::string empty = Record(std::string(1, '\0'));
  const std::string dir = Folder();
  const struct {
    std::u16string text;
    std::string expected;
  } cases[] = {
      {u"filename " + Utf8ToUtf16(dir) + u"/x.jpg", Text("jpeg") + Record(jpeg)},
      {u"FILENAME \"" + Utf8ToUtf16(dir) + u"/x.xbm\"", Text("xbm") + Record("#define x_width 1")},
      {u"file " + Utf8ToUtf16(dir) + u"/x.jpg", empty},       // the keyword must be whole
      {u"filename " + Utf8ToUtf16(dir) + u"/none.jpg", empty},  // missing: no error
      {u"filename " + Utf8ToUtf16(dir) + u"/dot.gif", Text("jpeg") + Record(std::string(converted.begin(), converted.end()))},
      {u"filename " + Utf8ToUtf16(dir) + u"/x.gif", empty},   // damaged: no image, no error
      {u"", empty},
  };
  std::string all;
  for (const auto& c : cases) {
    WriteImageToHtml(c.text, 0);
    all += c.expected;
  }
  FlushHtmlRecord(false);
  EXPECT_EQ(Bytes(), all);
}

}  // namespace
}  // namespace vorn
