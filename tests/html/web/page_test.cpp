// Whole pages: assembled from the stream and read by HTML parsers, the
// stream carried over a named pipe, and the channel's save and restore.
#include <sys/wait.h>
#include <unistd.h>

#include "host/os/pipes.h"
#include "platform/pipe_layer.h"
#include "tests/html/web/stream_fixture.h"

namespace vorn {
namespace {

class PageTest : public StreamTest {
 protected:
  std::string WritePage(const std::string& bytes, const char* name) {
    const std::string file = folder_ + "/" + name;
    std::ofstream(file, std::ios::binary) << Page(bytes);
    return file;
  }
  // The page of the queued elements (with its head's colour and title),
  // read by html5lib.
  std::string ReadWithHtml5lib(int colour, const char16_t* title, const std::string& script) {
    IHTML* html = GetHtmlRenderer();
    html->WritePageHead(colour, nullptr, title, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    html->WritePageBody(0, u"");
    html->EndHtmlPage();
    return ReadPageWithHtml5lib(WritePage(Bytes(), "page.html"), script);
  }
};

// A page of one element of every kind, as a form writes it.
void WriteSamplePage() {
  IHTML* html = GetHtmlRenderer();
  const std::u16string yes = u"&Yes <b>x</b>", radio = u"Radio \"one\"";
  html->SetFormHandle(5);
  html->BeginHtmlPage();
  html->AddText(0, 0, 200, 20, u"<b>Names</b> of <i>things</i>", 0x1 | 0x2 | 0x4, 0x0000FF);
  html->AddCheckBox(30, 0, 100, 20, u"CHECKBOX1", &yes, 1, 0, 0, u"", u"");
  html->AddRadioButton(30, 120, 100, 20, u"one", &radio, 0, 0x1, 0x00FF00, u"G1", u"", u"");
  html->AddRule(60, 0, 300, 2, 1);
  html->AddPushButton(70, 0, 80, 24, u"PUSHBUTTON1", u"Save", 0, u"", u"");
  html->AddImage(70, 100, 32, 32, u"C:\\pics\\logo.gif", u"", 0, u"", u"", u"A \"logo\"", u"next.htm", 0, 0, nullptr,
                 0);
  html->WritePageHead(0xFFFFFF, nullptr, u"Sample", u"", u"", u"", u"", u"", nullptr, nullptr);
  html->WritePageBody(1, u"");
  html->EndHtmlPage();
}

TEST_F(PageTest, APageOfEveryElementPassesXmllint) {
  WriteSamplePage();
  const std::string page = WritePage(Bytes(), "page.html");
  EXPECT_EQ(Run("xmllint --html --noout " + page), "[exit 0]");
  EXPECT_NE(Page(Bytes()).find("<body bgcolor=\"#ffffff\">"), std::string::npos);
}

TEST_F(PageTest, Html5libReadsAnEscapedCaption) {
  const std::u16string caption = u"a < b";
  GetHtmlRenderer()->BeginHtmlPage();
  GetHtmlRenderer()->AddCheckBox(0, 0, 100, 20, u"C1", &caption, 0, 0, 0, u"", u"");
  EXPECT_EQ(ReadWithHtml5lib(-1, u"Less",
                             "for td in doc.iter('td'):\n"
                             "    text = ''.join(td.itertext()).strip()\n"
                             "    if text: print(text)\n"),
            "a < b\n[exit 0]");
}

// The page parses without an error (the missing doctype aside): every grid
// row is one table row holding its own cells, with no empty rows and no cell
// that a parser must put into a row it makes up; colours are "#RRGGBB".
TEST_F(PageTest, Html5libReadsEachGridRowAsOneRowOfCells) {
  IHTML* html = GetHtmlRenderer();
  const std::u16string a = u"A", b = u"B", c = u"C";
  html->BeginHtmlPage();
  html->AddCheckBox(0, 0, 100, 20, u"A", &a, 1, 0, 0, u"", u"");
  html->AddRadioButton(0, 150, 50, 20, u"b", &b, 1, 0, 0, u"G", u"", u"");
  html->AddCheckBox(30, 0, 200, 20, u"C", &c, 0, 0, 0, u"", u"");
  html->AddText(90, 0, 50, 20, u"D", 0, 0xFF0000);
  // The column header row, A (over two columns, as D's narrower column cuts
  // A's) and B, the filler of the gap row, C, the filler of two skipped rows, D.
  EXPECT_EQ(ReadWithHtml5lib(0xC0C0C0, u"Rows",
                             "print([e[1] for e in parser.errors if e[1] != 'expected-doctype-but-got-start-tag'])\n"
                             "print(' '.join(str(len(tr.findall('td'))) for tr in doc.iter('tr')))\n"
                             "print(doc.find('body').get('bgcolor'), doc.find('.//font').get('color'))\n"),
            "[]\n3 2 1 1 1 1\n#c0c0c0 #0000ff\n[exit 0]");
}

TEST_F(PageTest, TheStreamCrossesANamedPipeByteForByte) {
  WriteSamplePage();
  const std::string expected = Bytes();
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);  // the pipe's socket lies in this test's folder
  HANDLE server =
      PipeCreateNamedPipeW(u"\\\\.\\pipe\\htmlstream", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const pid_t writer = fork();
  if (writer == 0) {
    HANDLE client = PipeCreateFileA("\\\\.\\pipe\\htmlstream", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (client == INVALID_HANDLE_VALUE) _exit(1);
    SetOutputTarget(client);
    WriteSamplePage();
    _exit(OutputChannelFailed() ? 2 : PipeCloseHandle(client) ? 0 : 3);
  }
  const BOOL connected = PipeConnectNamedPipe(server, nullptr);
  EXPECT_TRUE(connected || GetLastError() == ERROR_PIPE_CONNECTED);
  std::string got(expected.size(), '\0');
  DWORD read = 0;
  EXPECT_TRUE(PipeReadFile(server, got.data(), static_cast<DWORD>(got.size()), &read, nullptr));
  EXPECT_EQ(read, expected.size());
  EXPECT_TRUE(got == expected);
  int status = 0;
  waitpid(writer, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  PipeCloseHandle(server);
}

TEST(OutputChannelTest, SaveAndRestoreOneLevel) {
  HANDLE before = OutputTarget();
  HANDLE a = HandleFromId(0x101), b = HandleFromId(0x102);
  SetOutputTarget(a);
  SetOutputTarget(b);
  EXPECT_EQ(OutputTarget(), b);
  RestoreOutputTarget();
  EXPECT_EQ(OutputTarget(), a);
  RestoreOutputTarget();
  EXPECT_EQ(OutputTarget(), a);
  SetOutputTarget(before);
  std::u16string trailer = u"kept";
  GetFormHtmlTrailer(&trailer);
  EXPECT_EQ(trailer, u"kept");
}

}  // namespace
}  // namespace vorn
