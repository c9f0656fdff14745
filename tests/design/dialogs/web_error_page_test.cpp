// The web error page: the default page byte for byte, a template's
// placeholders at their first occurrence in their order, the template's
// size limit, the alias form of its name, the text-only page, and markup in
// the inserted values escaped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "design/dialogs/web_error_page.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/objects/application_object.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "host/os/paths.h"
#include "host/os/text.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Builds error pages from one fixed set of details and compares them with expected text, of which
// this constant is the whole default page. The template's name is read from the application
// object's errorHtmFile, so a test sets that before it builds a page, and the fixture clears it
// before and after. Templates are real files in a temporary folder. A missing or oversized
// template falls back to the default page, so both cases are compared with this text.
constexpr char kDefaultPageOf17[] =
    "Content-type: text/html\n\n<html>\n<head>\n   <title>Alert</title>\n</head>\n<body>\n\n"
    "<p><b><font size=\"6\">Program Alert</font></b></p>\n\n<hr align=\"center\" size=\"3\">\n\n"
    "12/31/26 07:00:00\n\n<p>An error occurred in: app.exe</p>\n\n<p>Error Code: 17</p>\n\n"
    "<p>Variable undefined</p>\n\n<p>Source File: C:\\web\\a.prg</p>\n\n<p>Routine: MAIN</p>\n\n"
    "<p>Line: 4</p>\n\n<hr align=\"center\" size=\"3\">\n\n</body>\n</html>";

struct WebErrorPage : ::testing::Test {
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path folder = fs::temp_directory_path() / ("vorn-webpage-" + std::to_string(getpid()));
  void SetUp() override {
    fs::create_directories(folder);
    SetErrorHtmFile(u"");
  }
  void TearDown() override {
    SetErrorHtmFile(u"");
    fs::remove_all(folder);
  }
  // The application object's errorHtmFile, as a program sets it.
  static void SetErrorHtmFile(const std::u16string& name);
  std::u16string Windows(const fs::path& p) const { return HostToWindowsPath(p.string()); }
  // Binary mode keeps the byte count exact, which the size limit test needs. The stream is a
  // temporary, so the file is closed before the next statement reads it.
  void Write(const fs::path& p, const std::string& text) const { std::ofstream(p, std::ios::binary) << text; }
  // These values appear literally in kDefaultPageOf17, so the two have to change together.
  static WebErrorDetails Details() {
    WebErrorDetails d;
    d.number = 17;
    d.message = u"Variable undefined";
    d.dateTime = u"12/31/26 07:00:00";
    d.programName = u"app.exe";
    d.sourceFile = u"C:\\web\\a.prg";
    d.routine = u"MAIN";
    d.line = 4;
    return d;
  }
};

void WebErrorPage::SetErrorHtmFile(const std::u16string& name) {
  ISupports* app = NewApplicationComponent();
  AccessorValue value;
  value.text = name;
  // The true argument makes the accessor store the value. The setting outlives this component, so
  // a page built after the Release still sees it.
  static_cast<CAppProps*>(static_cast<CSupports*>(app->QueryInterface(kIidAppProps)))->ErrorHtmFile(value, true);
  app->Release();
}

TEST_F(WebErrorPage, WithoutATemplateTheDefaultPageIsWrittenByteForByte) {
  // The file is named but never written, so the template cannot be opened.
  SetErrorHtmFile(Windows(folder / "missing.htm"));
  EXPECT_EQ(Utf16ToUtf8(BuildWebErrorPage(Details())), kDefaultPageOf17);
  // The text alone: 1501, line 0, the rest empty.
  WebErrorDetails text;
  text.number = kWebErrorTextNumber;
  text.message = u"Hello";
  const std::string page = Utf16ToUtf8(BuildWebErrorPage(text));
  EXPECT_NE(page.find("<p>Error Code: 1501</p>"), std::string::npos);
  EXPECT_NE(page.find("<p>Line: 0</p>"), std::string::npos);
  EXPECT_NE(page.find("<p>Source File: </p>\n\n<p>Routine: </p>"), std::string::npos);
  EXPECT_NE(page.find("An error occurred in: </p>"), std::string::npos);
}

TEST_F(WebErrorPage, ATemplatesPlaceholdersAreReplacedOnceInTheirOrder) {
  const fs::path file = folder / "err.htm";
  SetErrorHtmFile(Windows(file));
  // The replacements run one after another over the same text, each at the first match only. With
  // "%m / %c" and the message "about %c", the text becomes "about %c / %c", then "about 17 / %c":
  // the code lands inside the message and the template's own %c stays.
  struct Row {
    std::string templateText;
    std::u16string message;
    std::string page;
  } rows[] = {
      {"[%m] [%m]", u"oops", "Content-type: text/html\n\n[oops] [%m]"},
      {"%c %l %p %s %e %d", u"", "Content-type: text/html\n\n17 4 MAIN C:\\web\\a.prg app.exe 12/31/26 07:00:00"},
      // The message, put in before %c is looked for, carries one.
      {"%m / %c", u"about %c", "Content-type: text/html\n\nabout 17 / %c"},
      // Markup in a value is escaped, the template's own is not.
      {"<b>%m</b>", u"<script>\"x\" & y</script>",
       "Content-type: text/html\n\n<b>&lt;script&gt;&quot;x&quot; &amp; y&lt;/script&gt;</b>"},
  };
  for (const Row& row : rows) {
    Write(file, row.templateText);
    WebErrorDetails d = Details();
    d.message = row.message;
    EXPECT_EQ(Utf16ToUtf8(BuildWebErrorPage(d)), row.page) << row.templateText;
  }
}

TEST_F(WebErrorPage, ATemplateOf65534BytesIsUsedAndOneByteMoreIsNot) {
  const fs::path file = folder / "big.htm";
  SetErrorHtmFile(Windows(file));
  // "%m" takes 2 bytes, so the file has exactly kLargestErrorTemplate bytes; the second write
  // below makes it one longer.
  Write(file, "%m" + std::string(kLargestErrorTemplate - 2, 'x'));
  std::u16string page = BuildWebErrorPage(Details());
  // 43 is the 25 characters of the header with its blank line plus the 18 of the message.
  EXPECT_EQ(page.substr(0, 43), u"Content-type: text/html\n\nVariable undefined");
  Write(file, "%m" + std::string(kLargestErrorTemplate - 1, 'x'));
  page = BuildWebErrorPage(Details());
  EXPECT_EQ(Utf16ToUtf8(page), kDefaultPageOf17);
}

TEST_F(WebErrorPage, ANameOfTheAliasFormGoesThroughItsSourceAlias) {
  Write(folder / "err.htm", "alias %c");
  // The settings file is set to one in the test folder before the alias is defined.
  InitSettingsFileName(Windows(folder / "vorn.ini"));
  ASSERT_TRUE(SetSourceAliasPath(u"web", Windows(folder)));
  // "web" stands for the test folder, so the name leads to the err.htm written above.
  SetErrorHtmFile(u":web:err.htm");
  EXPECT_EQ(Utf16ToUtf8(BuildWebErrorPage(Details())), "Content-type: text/html\n\nalias 17");
  // The folder is about to be removed, so the settings name must not go on pointing into it.
  InitSettingsFileName(u"");
}

}  // namespace
}  // namespace vorn
