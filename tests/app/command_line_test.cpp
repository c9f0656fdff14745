// The application's command line: the switches and what they leave, the
// start-up command the rest makes, and the safe quoting of words.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// Each row parses one line and checks both what is left for the start-up command and what the
// switches set. Letters match in either case, and an unknown switch ends the parsing: "-Q x" comes
// back whole.
TEST(CommandLine, Switches) {
  // The -C rows need a folder that exists on disk, since one that does not exist is read past and
  // leaves the setting empty.
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::u16string dir = Utf8ToUtf16(folder);
  // Too long for a folder name: the word is dropped like a missing folder, and "c" is still
  // returned.
  const std::u16string longFolder(300, u'a');
  const struct {
    std::u16string line, rest, folder;
    // Without -PW webAgent stays -1, so a bare -PW, which gives 0, can be told from no switch at
    // all; -pw7 gives 7.
    int statusPipe, webAgent;
    bool crashProtection;
  } rows[] = {
      {u"-C" + dir + u" -PN3 -X app.prg", u"app.prg", dir + u"\\", 3, -1, false},
      {u"-PW", u"", u"", 0, 0, true},
      {u"-pw7 -u prog", u"prog", u"", 0, 7, true},
      {u"-Q x", u"-Q x", u"", 0, -1, true},
      {u"-PQ12 rest", u"12 rest", u"", 0, -1, true},
      {u"-P", u"", u"", 0, -1, true},       // "-P" and nothing more: read no further
      {u"-Pz", u"", u"", 0, -1, true},
      {u"-PN", u"", u"", 0, -1, true},
      {u"-C", u"", u"", 0, -1, true},       // no folder
      {u"-C -X a", u"a", u"", 0, -1, false},
      {u"-C/no/such/folder b", u"b", u"", 0, -1, true},
      {u"-C" + longFolder + u" c", u"c", u"", 0, -1, true},
      {u"   -x   ", u"", u"", 0, -1, false},
  };
  for (const auto& row : rows) {
    // Made anew for each row, so a value set by one line cannot pass for the default in the next.
    StartupSwitches switches;
    EXPECT_EQ(ParseStartupSwitches(row.line, switches), row.rest) << Utf16ToUtf8(row.line);
    EXPECT_EQ(switches.settingsFolder, row.folder) << Utf16ToUtf8(row.line);
    EXPECT_EQ(switches.statusPipe, row.statusPipe) << Utf16ToUtf8(row.line);
    EXPECT_EQ(switches.webAgent, row.webAgent) << Utf16ToUtf8(row.line);
    EXPECT_EQ(switches.crashProtection, row.crashProtection) << Utf16ToUtf8(row.line);
  }
}

TEST(CommandLine, TheArgumentsJoinedWithTheirBlanksInQuotes) {
  EXPECT_EQ(JoinCommandLine({"-X", "my app.prg", "b"}), u"-X \"my app.prg\" b");
}

TEST(CommandLine, StartupCommands) {
  const struct {
    // The setting counts only when the rest is blank: three blanks with "? 1" give "? 1".
    std::u16string rest, setting, text;
    // A refused row has an empty text, so no part of the command is left to run.
    bool isFile, refused;
  } rows[] = {
      {u"prog a 'b c' [d]", u"", u"DO ('prog') WITH \"a\",'b c',[d]", false, false},
      {u"prog", u"", u"DO ('prog')", false, false},
      {u"app.prg", u"", u"app.prg", true, false},
      {u"\"my app.prg\"", u"", u"my app.prg", true, false},
      {u"   ", u"? 1", u"? 1", false, false},
      {u"", u"", u"", false, false},
      // A word's own quote character never ends its quotes.
      {u"prog a\"+x", u"", u"DO ('prog') WITH 'a\"+x'", false, false},
      {u"prog 'open", u"", u"DO ('prog') WITH 'open'", false, false},
      {u"prog a'\"]", u"", u"", false, true},
      {u"it's", u"", u"DO (\"it's\")", false, false},
  };
  for (const auto& row : rows) {
    const StartupCommand command = MakeStartupCommand(row.rest, row.setting);
    EXPECT_EQ(command.text, row.text) << Utf16ToUtf8(row.rest);
    EXPECT_EQ(command.isFile, row.isFile) << Utf16ToUtf8(row.rest);
    EXPECT_EQ(command.refused, row.refused) << Utf16ToUtf8(row.rest);
  }
}

// Single quotes are tried first, then double quotes, then brackets; a word holding ', " and ] has
// no delimiter left and gives nullopt.
TEST(CommandLine, SafeQuoting) {
  EXPECT_EQ(QuoteQelWord(u"a b"), u"'a b'");
  EXPECT_EQ(QuoteQelWord(u"it's"), u"\"it's\"");
  EXPECT_EQ(QuoteQelWord(u"'\""), u"['\"]");
  EXPECT_EQ(QuoteQelWord(u"'\"]"), std::nullopt);
  // A name stays plain only while nothing in it can add Qel.
  EXPECT_EQ(QuoteNameIfNeeded(u"C:\\work/a_b-1.prg"), u"C:\\work/a_b-1.prg");
  EXPECT_EQ(QuoteNameIfNeeded(u":Forms:x.wfm"), u":Forms:x.wfm");
  EXPECT_EQ(QuoteNameIfNeeded(u"a b.prg"), u"'a b.prg'");
  // Taken as it stands, this would be an expression joining "a", the value of x and "b", not one
  // name.
  EXPECT_EQ(QuoteNameIfNeeded(u"\"a\"+x+\"b\""), u"'\"a\"+x+\"b\"'") << "already in double quotes: quoted again";
  EXPECT_EQ(QuoteNameIfNeeded(u"x;y"), u"'x;y'");
  EXPECT_EQ(QuoteNameIfNeeded(u"'\"]"), std::nullopt);
  EXPECT_EQ(QuoteNameIfNeeded(u""), u"''");
}

}  // namespace
}  // namespace vorn
