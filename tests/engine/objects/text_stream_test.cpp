/*
 * Feeds small files to the text streams and checks the lines, line counters, errors and files that
 * come out. Most tests follow one path: `Write` puts exact bytes into a scratch folder, a stream
 * from one of the two factories opens that path, and the result is compared as UTF-8 text.
 * `ReadAllOf` and `Joined` turn a whole file into a single string, so a table row can state text
 * and counter together. The later tests work on the folder itself: finding names regardless of
 * case, causes of failed opens, temporary names and safe saves. The hook for drawing temporary
 * names is process-wide and has to be put back after use.
 */
#include "engine/objects/text_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/objects/calendar.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

std::string Narrow(const std::u16string& s) { return ToUtf8(s); }

// One logical line in UTF-8, with the stream's counter as it stood after that line was read.
struct Line {
  std::string text;
  long number;
};

class TextStreamTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) { return folder_.Write(name, bytes); }
  // Stores each UTF-16 unit low byte first, so U+4E2D becomes 2D 4E. No byte-order mark is added;
  // a test that wants one puts it in front itself.
  static std::string Utf16Bytes(std::u16string_view text) {
    std::string b;
    for (char16_t c : text) {
      b.push_back(static_cast<char>(c & 0xFF));
      b.push_back(static_cast<char>(c >> 8));
    }
    return b;
  }
  // Every logical line until the end, with the line counter after each.
  std::vector<Line> ReadAll(CTextFileStream& s) {
    std::vector<Line> lines;
    std::u16string line;
    // The bound keeps a stream that never reports its end from hanging the test; the surplus lines
    // then fail the comparison.
    for (int guard = 0; guard < 1000; ++guard) {
      s.ReadLine(line);
      // The end is tested after the read, because it is the read finding nothing more that reports
      // it. A last line without a line end, such as "b" in "a\nb", comes back with `AtEnd` still
      // false and is kept.
      if (s.AtEnd()) break;
      lines.push_back({Narrow(line), s.LineNumber()});
    }
    return lines;
  }
  std::vector<Line> ReadAllOf(const std::string& bytes, bool sourceMode, bool wide = false) {
    const std::string path = Write("in.txt", bytes);
    // Source mode selects the factory whose streams join continued lines and allow longer ones;
    // the other factory gives plain reading. `wide` goes to both.
    auto s = sourceMode ? NewTextFileStream(wide) : NewTextFileStreamEx(false, wide);
    FileException e;
    EXPECT_TRUE(s->Open(FromUtf8(path), kModeRead | kShareDenyNone, &e));
    return ReadAll(*s);
  }

  const testing::ScratchFolder folder_{"textstream"};
  // Must stay below `folder_`: members are initialised in the order of their declaration, and this
  // one reads the folder's path.
  const std::string dir_ = folder_.Text();
};

std::string Joined(const std::vector<Line>& lines) {
  std::string out;
  for (const auto& l : lines) out += l.text + "|" + std::to_string(l.number) + "\n";
  return out;
}

// `bytes` is the raw file content and `expected` the output of `Joined`, so a row fixes both the
// text and the number of physical lines consumed. "a;\nb ;\nc\n" gives "ab c|3": three physical
// lines make one logical line, and only the semicolons vanish.
struct LineCase {
  const char* name;
  std::string bytes;
  bool sourceMode;
  const char* expected;  // text|line counter per logical line
};

// name, file bytes, source mode, lines read
const LineCase kLineCases[] = {
    {"line ends", "a\r\nb\n\rc\rd\ne\n", false, "a|1\nb|2\nc|3\nd|4\ne|5\n"},                     // 0
    {"no final line end", "a\nb", false, "a|1\nb|2\n"},                                           // 1
    {"empty lines count", "\n\nx\n", false, "|1\n|2\nx|3\n"},                                     // 2
    {"end mark inside", std::string("a\n b\x1A" "c\nd\n"), false, "a|1\n b|2\n"},                   // 3
    {"semicolon joins", "x = 1 ;\n  + 2\ny\n", true, "x = 1   + 2|2\ny|3\n"},                     // 4
    {"semicolon before comment", "x = 1 ;  && note\n+ 2\n", true, "x = 1 + 2|2\n"},               // 5
    {"comment ending in semicolon", "x = 1 && note;\n+ 2\n", true, "x = 1 && note+ 2|2\n"},       // 6
    {"two joins", "a;\nb ;\nc\n", true, "ab c|3\n"},                                              // 7
    {"plain mode keeps semicolon", "x = 1 ;\n+ 2\n", false, "x = 1 ;|1\n+ 2|2\n"},               // 8
    {"blank line does not join", "   \nx\n", true, "   |1\nx|2\n"},                               // 9
    {"semicolon at the end of the text", "a ;", true, "a ;|1\n"},                                 // 10
    {"tab is one blank in source mode", "\ta\tb\n", true, " a b|1\n"},                            // 11
    {"tab is eight blanks otherwise", "\ta\n", false, "        a|1\n"},                          // 12
    {"soft break 255 joins on LF", "ab\xFF\ncd\n", false, "abcd|2\n"},                            // 13
    {"255 before CR LF stays", "ab\xFF\r\ncd\n", false, "ab\xC3\xBF|1\ncd|2\n"},                  // 14
    {"marker after line end", "a\r\n\xEF\xBF\xBF" "00120b\r\nc\n", false, "a|120\nb|121\n"
                                                                            "c|122\n"},           // 15
    {"UTF-8 and code page 1252", "\xC3\xA9|\xE9|\x80|\xF0\x9F\x98\x80\n", false,
     "\xC3\xA9|\xC3\xA9|\xE2\x82\xAC|\xF0\x9F\x98\x80|1\n"},                                      // 16
    {"UTF-8 byte-order mark", "\xEF\xBB\xBFx\n", false, "x|1\n"},                                // 17
};

// In row 4 the blank before the semicolon and the two leading blanks of the next line all survive,
// which makes three blanks before "+ 2". In row 15 the marker U+FFFF with five digits follows the
// end of "a" and is consumed with it, so "a" already reports 120 and counting goes on from there.
TEST_F(TextStreamTest, ReadsLogicalLines) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Joined(ReadAllOf(c.bytes, c.sourceMode)), c.expected);
  }
}

TEST_F(TextStreamTest, WideFileWithLineNumberMarks) {
  const std::u16string text = u"first\r\n\uFFFF00007second\r\n\uFFFF00042";
  // Each marker numbers the line it follows: "first" reports 7 and "second" 42. The marker at the
  // very end of the file does not produce an extra empty line.
  EXPECT_EQ(Joined(ReadAllOf(Utf16Bytes(text), true, true)), "first|7\nsecond|42\n");
  // A UTF-16LE file opened as narrow is still read as UTF-16.
  EXPECT_EQ(Joined(ReadAllOf("\xFF\xFE" + Utf16Bytes(u"\u00E9\u4E2D\r\n"), false)), "\xC3\xA9\xE4\xB8\xAD|1\n");
}

TEST_F(TextStreamTest, UTF8SequenceAcrossBufferBoundary) {
  // 4095 ASCII bytes, then a two-byte sequence that straddles the first fill.
  const std::string bytes = std::string(1000, 'a') + "\n" + std::string(3094, 'b') + "\xC3\xA9" + "z\n";
  // The first line takes 1001 bytes and the b's 3094, so the two bytes of U+00E9 lie at offsets
  // 4095 and 4096, on either side of a 4096-byte boundary.
  Write("in.txt", bytes);
  auto s = NewTextFileStreamEx(false, false);
  FileException e;
  ASSERT_TRUE(s->Open(FromUtf8(dir_ + "/in.txt"), kModeRead, &e));
  std::u16string line;
  s->ReadLine(line);
  // The second line has 3094 + 2 = 3096 characters, more than a plain stream accepts by default,
  // so the limit is passed explicitly.
  s->ReadLine(line, 4000);
  EXPECT_EQ(line, std::u16string(3094, u'b') + u"\u00E9z");
}

TEST_F(TextStreamTest, LineLengthLimit) {
  // The longest line that passes and the shortest that fails: 1023 characters are accepted and
  // 1024 raise error 55.
  const std::string path = Write("long.txt", std::string(1023, 'x') + "\n" + std::string(1024, 'y') + "\nok\n");
  auto s = NewTextFileStreamEx(false, false);
  FileException e;
  ASSERT_TRUE(s->Open(FromUtf8(path), kModeRead, &e));
  std::u16string line;
  s->ReadLine(line);
  EXPECT_EQ(line.size(), 1023u);
  try {
    s->ReadLine(line);
    // Reached only if the read did not throw; without it a missing error would pass unnoticed.
    FAIL() << "no error 55";
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.number, 55);
  }
  // The line that overflowed has been counted as well.
  EXPECT_EQ(s->LineNumber(), 2);

  // The buffer form stores what was read before the overflow and its terminator.
  char16_t buffer[11];
  // Opening again starts from the top, so the next read meets the 1023 x's with a limit of 10. The
  // buffer has 11 units, the last one for the terminator.
  ASSERT_TRUE(s->Open(FromUtf8(path), kModeRead, &e));
  EXPECT_THROW(s->ReadLine(buffer, 10), RuntimeError);
  EXPECT_EQ(std::u16string(buffer), std::u16string(10, u'x'));

  // A source-mode stream allows 4095 characters.
  const std::string src = Write("src.txt", std::string(4095, 'z') + "\n" + std::string(4096, 'z') + "\n");
  auto t = NewTextFileStream(false);
  ASSERT_TRUE(t->Open(FromUtf8(src), kModeRead, &e));
  t->ReadLine(line);
  EXPECT_EQ(line.size(), 4095u);
  EXPECT_THROW(t->ReadLine(line), RuntimeError);
}

TEST_F(TextStreamTest, ReadTextStopsAtTheEndMark) {
  const std::string path = Write("t.txt", "abcd");
  auto s = NewTextFileStreamEx(false, false);
  FileException e;
  ASSERT_TRUE(s->Open(FromUtf8(path), kModeRead, &e));
  // The limit must exceed the text by at least one: 5 is enough for four characters. The end is
  // not reported by this read but by the next one, which returns nothing.
  EXPECT_EQ(s->ReadText(5), u"abcd");
  EXPECT_FALSE(s->AtEnd());
  EXPECT_EQ(s->ReadText(5), u"");
  EXPECT_TRUE(s->AtEnd());
  s->SeekToBegin();
  try {
    // With a limit of 4 the same four characters raise error 55, although they would just fit.
    s->ReadText(4);
    FAIL() << "no error 55";
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.number, 55);
  }
}

TEST_F(TextStreamTest, ReadRawLine) {
  const std::string path = Write("raw.txt", "\tab\tc\r\n\xEF\xBF\xBF" "00050" + std::string(5000, 'q') + "\nend");
  auto s = NewTextFileStreamEx(false, false);
  FileException e;
  ASSERT_TRUE(s->Open(FromUtf8(path), kModeRead, &e));
  std::u16string line;
  s->ReadRawLine(line);
  // Tabs go to the next multiple of eight here: the first gives eight blanks, "ab" fills columns 8
  // and 9, and the second tab adds six blanks to reach column 16.
  EXPECT_EQ(line, u"        ab      c");
  // The marker after the first line end sets the counter to 50, just as it does for `ReadLine`.
  EXPECT_EQ(s->LineNumber(), 50);
  s->ReadRawLine(line);
  EXPECT_EQ(line.size(), 5000u);  // no length limit
  s->ReadRawLine(line);
  EXPECT_EQ(line, u"end");
  // Unlike `ReadLine`, the raw read reports the end together with a last line that has no line
  // end. A loop that tests `AtEnd` before using the line would lose "end".
  EXPECT_TRUE(s->AtEnd());
}

TEST_F(TextStreamTest, WritesNarrowAndWide) {
  const std::u16string path = FromUtf8(dir_ + "/out.txt");
  FileException e;
  {
    auto s = NewTextFileStreamEx(false, false);
    ASSERT_TRUE(s->Open(path, kModeCreate | kModeReadWrite, &e));
    // Narrow output is code page 1252: U+00E9 becomes E9, U+20AC becomes 80, and U+4E2D, which has
    // no place there, becomes a question mark. `WriteLine` adds CR LF.
    s->WriteLine(u"\u00E9\u20AC\u4E2D");
    s->WriteString(std::u16string(9000, u'x'));  // longer than the buffer
    s->Close();
  }
  EXPECT_EQ(ReadFile(dir_ + "/out.txt"), "\xE9\x80?\r\n" + std::string(9000, 'x'));
  {
    auto s = NewTextFileStreamEx(true, true);
    ASSERT_TRUE(s->Open(path, kModeCreate | kModeReadWrite, &e));
    s->WriteLine(u"\u4E2D");
    s->Close();
  }
  // The length 6 is needed because the expected bytes contain zeros, at which a plain literal
  // would be cut off. The wide file starts directly with the text, without a byte-order mark.
  EXPECT_EQ(ReadFile(dir_ + "/out.txt"), std::string("\x2D\x4E\r\0\n\0", 6));
  {
    // The destructor does not flush: owners close first.
    auto s = NewTextFileStreamEx(false, false);
    ASSERT_TRUE(s->Open(path, kModeCreate | kModeReadWrite, &e));
    // The stream goes out of scope without `Close`, so the text stays in its buffer. The file is
    // empty rather than holding the wide line, since opening with `kModeCreate` had already
    // emptied it.
    s->WriteString(u"lost");
  }
  EXPECT_EQ(ReadFile(dir_ + "/out.txt"), "");
}

TEST_F(TextStreamTest, FindsFilesRegardlessOfCase) {
  fs::create_directories(dir_ + "/Sub");
  Write("Sub/Hello.PRG", "? 1\n");
  const std::string expected = dir_ + "/Sub/Hello.PRG";
  // Backslashes count as separators too, and the answer carries the spelling found on disk. Where
  // nothing matches, the answer is an empty string.
  EXPECT_EQ(ResolveExistingPath(FromUtf8(dir_ + "\\sub\\hello.prg")), expected);
  EXPECT_EQ(ResolveExistingPath(FromUtf8(dir_ + "/SUB/HELLO.prg")), expected);
  EXPECT_EQ(ResolveExistingPath(FromUtf8(dir_ + "/sub/other.prg")), "");
  // For a new file the existing folder takes its spelling from disk while the file name keeps the
  // caller's. If the file exists already, as in the next check, its spelling on disk wins as well.
  EXPECT_EQ(ResolvePathForCreate(FromUtf8(dir_ + "/SUB/new.txt")), dir_ + "/Sub/new.txt");
  EXPECT_EQ(ResolvePathForCreate(FromUtf8(dir_ + "/sub/hello.PRG")), expected);

  auto s = NewTextFileStream(false);
  FileException e;
  ASSERT_TRUE(s->Open(FromUtf8(dir_ + "/SUB/hello.prg"), kModeRead, &e));
  // The title is upper-cased: neither "hello.prg" as asked nor "Hello.PRG" as stored is returned.
  EXPECT_EQ(s->FileTitle(), u"HELLO.PRG");
  const time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  // The file was written a moment ago, so its date is today in local time. `tm_year` counts from
  // 1900 and `tm_mon` from 0, hence the two corrections.
  EXPECT_EQ(s->FileDate(), DateToDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

TEST_F(TextStreamTest, OpenFailuresGiveTheirCause) {
  auto s = NewTextFileStream(false);
  FileException e;
  // The folder exists and only the file is missing. With the folder missing too, the cause is
  // `BadPath`, whether the open is for reading or for creating.
  EXPECT_FALSE(s->Open(FromUtf8(dir_ + "/missing.prg"), kModeRead, &e));
  EXPECT_EQ(e.cause, FileCause::FileNotFound);
  try {
    // The exception filled in by the failed open carries the path, which becomes the argument of
    // error 7.
    RaiseFileException(e, 0);
    FAIL();
  } catch (const RuntimeError& err) {
    EXPECT_EQ(err.number, 7);
    EXPECT_EQ(err.argument, FromUtf8(dir_ + "/missing.prg"));
  }
  EXPECT_FALSE(s->Open(FromUtf8(dir_ + "/nofolder/x.prg"), kModeRead, &e));
  EXPECT_EQ(e.cause, FileCause::BadPath);
  EXPECT_FALSE(s->Open(FromUtf8(dir_ + "/nofolder/x.prg"), kModeCreate | kModeReadWrite, &e));
  EXPECT_EQ(e.cause, FileCause::BadPath);

  // An exclusive open keeps a second exclusive open out.
  const std::u16string name = FromUtf8(Write("locked.txt", "x"));
  auto other = NewTextFileStream(false);
  ASSERT_TRUE(s->Open(name, kModeReadWrite | kShareExclusive, &e));
  EXPECT_FALSE(other->Open(name, kModeReadWrite | kShareExclusive, &e));
  EXPECT_EQ(e.cause, FileCause::SharingViolation);
  // A shared read still gets in while `s` holds the file exclusively, and `other` can be opened
  // after its failed attempt.
  EXPECT_TRUE(other->Open(name, kModeRead | kShareDenyNone, &e));
}

TEST_F(TextStreamTest, TempFileNamesAlternateAndAreCreatedExclusively) {
  // The folder may end in a separator or not, and the extension may have its dot or not.
  const std::u16string a = CreateTempFile(FromUtf8(dir_ + "/"), u"tmp");
  const std::u16string b = CreateTempFile(FromUtf8(dir_), u".tmp");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);
  const std::string na = fs::path(ToUtf8(a)).filename(), nb = fs::path(ToUtf8(b)).filename();
  // One name of each template: "ZQV2" and six characters, "ZQV" and six.
  const bool aSecond = na.rfind("ZQV2", 0) == 0 && na.size() == 14;
  // Which template comes first depends on the calls made before this test, so the two names are
  // sorted by prefix. The lengths include ".tmp": 4 + 6 + 4 = 14 and 3 + 6 + 4 = 13. The length
  // check matters because a random "2" may follow the shorter prefix.
  const std::string& second = aSecond ? na : nb;
  const std::string& first = aSecond ? nb : na;
  EXPECT_EQ(second.size(), 14u) << second;
  EXPECT_EQ(first.size(), 13u) << first;
  EXPECT_EQ(first.rfind("ZQV", 0), 0u);
  EXPECT_EQ(fs::path(ToUtf8(a)).parent_path(), fs::path(dir_));
  EXPECT_TRUE(fs::exists(ToUtf8(a)));
  EXPECT_TRUE(fs::exists(ToUtf8(b)));
  EXPECT_EQ(CreateTempFile(FromUtf8(dir_ + "/none"), u"tmp"), u"");
}

// Names drawn so that they meet existing files: six draws of 0, then six of
// 1, then 2 for ever.
uint32_t tempDraws = 0;
// Six draws make one name, so the integer division yields the names 000000, 111111 and then
// 222222. `tempDraws` must be set to 0 before each sequence.
uint32_t RepeatingDraw() {
  const uint32_t n = tempDraws++ / 6;
  return n < 2 ? n : 2;
}
uint32_t ZeroDraw() { return 0; }

// A temporary name that meets an existing file or a link moves on to the
// next name: the file keeps what it holds and the link's target is never
// made. With every name taken, no file is answered.
TEST_F(TextStreamTest, TempFilesNeverTakeOverAFileOrALinkOfTheirName) {
  struct Reset {
    // Puts the default draw back even when an assertion leaves the test early; otherwise later
    // tests would draw the fixed names.
    ~Reset() { SetTempNameDraw(nullptr); }
  } reset;
  for (const char* prefix : {"ZQV2", "ZQV"}) {  // whichever template comes next
    Write(std::string(prefix) + "000000.tmp", "keep");
    // The link dangles, because target.txt does not exist. Creating a file through the link would
    // make the target, which the check after the loop would notice.
    fs::create_symlink(dir_ + "/target.txt", dir_ + "/" + prefix + "111111.tmp");
  }
  for (int call = 0; call < 2; ++call) {  // once from each template
    tempDraws = 0;
    SetTempNameDraw(RepeatingDraw);
    const std::string made = ToUtf8(CreateTempFile(FromUtf8(dir_), u"tmp"));
    EXPECT_TRUE(made.ends_with("222222.tmp")) << made;
    // `symlink_status` looks at the entry itself, so a link to a regular file would not pass.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made))) << made;
    EXPECT_EQ(fs::file_size(made), 0u);
  }
  EXPECT_EQ(ReadFile(dir_ + "/ZQV2000000.tmp"), "keep");
  EXPECT_EQ(ReadFile(dir_ + "/ZQV000000.tmp"), "keep");
  EXPECT_FALSE(fs::exists(dir_ + "/target.txt")) << "a link was followed";
  SetTempNameDraw(ZeroDraw);
  // Each draw gives 000000, which is taken under both prefixes. The call has to give up with an
  // empty name instead of trying for ever.
  for (int call = 0; call < 2; ++call) EXPECT_EQ(CreateTempFile(FromUtf8(dir_), u"tmp"), u"");
  EXPECT_EQ(ReadFile(dir_ + "/ZQV2000000.tmp"), "keep");
  EXPECT_EQ(ReadFile(dir_ + "/ZQV000000.tmp"), "keep");
}

// A safe save writes beside the old file and puts the new one in its place.
TEST_F(TextStreamTest, SafeSavesReplaceTheFileOrLeaveItAlone) {
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::u16string name = FromUtf8(Write("form.txt", "old"));
  auto s = NewTextFileStreamEx(false, false);
  FileException e;
  ASSERT_TRUE(s->Open(name, kModeRead | kShareDenyWrite, &e));
  // From here to the commit, writes go to the new file. The commit moves the old content to
  // "Backup of form.txt" and gives the new file the old name.
  s->BeginSafeSave();
  EXPECT_EQ(entries().size(), 2u) << "the new file is made beside the old one";
  s->WriteString(u"new");
  s->CommitSafeSave(true);
  EXPECT_TRUE(s->IsOpen()) << "reopened for reading";
  s->Close();
  EXPECT_EQ(ReadFile(dir_ + "/form.txt"), "new");
  EXPECT_EQ(ReadFile(dir_ + "/Backup of form.txt"), "old");

  ASSERT_TRUE(s->Open(name, kModeRead | kShareDenyWrite, &e));
  s->BeginSafeSave();
  s->WriteString(u"dropped");
  // Aborting discards the new file, so form.txt and the backup of the first save stay as they
  // were.
  s->AbortSafeSave();
  s->Close();
  EXPECT_EQ(ReadFile(dir_ + "/form.txt"), "new");
  EXPECT_EQ(entries(), (std::vector<std::string>{"Backup of form.txt", "form.txt"})) << "no temporary file left";

  const std::u16string empty = FromUtf8(Write("empty.txt", ""));
  ASSERT_TRUE(s->Open(empty, kModeRead | kShareDenyWrite, &e));
  s->BeginSafeSave();
  s->WriteString(u"x");
  s->CommitSafeSave(true);
  s->Close();
  EXPECT_FALSE(fs::exists(dir_ + "/Backup of empty.txt")) << "an empty old file is deleted, not kept";

  const std::u16string locked = FromUtf8(Write("locked.txt", "keep"));
  fs::permissions(dir_ + "/locked.txt", fs::perms::owner_read);
  ASSERT_TRUE(s->Open(locked, kModeRead | kShareDenyWrite, &e));
  unsigned error = 0;
  try {
    s->BeginSafeSave();
  } catch (const RuntimeError& failure) {
    error = failure.number;
  }
  // The refusal comes from `BeginSafeSave`, before anything is written.
  EXPECT_EQ(error, 108u) << "a read-only file is refused before a new file is made";
  EXPECT_EQ(ReadFile(dir_ + "/locked.txt"), "keep");
  fs::permissions(dir_ + "/locked.txt", fs::perms::owner_all);
  for (const std::string& entry : entries()) EXPECT_EQ(entry.find("ZQV"), std::string::npos) << entry;
}

}  // namespace
}  // namespace vorn
