// The editor's regular expressions: one table of pattern, subject and the
// expected match, groups, cursor position or error.
#include "editor/kernel/regexp.h"

#include "tests/editor/kernel/kernel_fixture.h"

namespace vorn::editor::test {
namespace {

// Runs the RegExp class through compile and execute, with a table for ordinary patterns and two
// separate tests for matches that are cut short. Errors are raised rather than returned, so each
// call runs under RunUnderFrame, which hands back the code or 0. Results are pointers into the
// subject text, not copies, so the subject must outlive the checks on them.
struct RegCase {
  const char16_t* pattern;
  const char16_t* subject;
  int from;
  bool caseSensitive;
  int error;                  // expected compile error, 0 none
  std::u16string match;       // the whole match, "-" for none
  // Just the groups listed are compared; a case that leaves this empty says nothing about its
  // groups.
  std::vector<std::u16string> groups = {};  // groups 1.. ("" for one that took no part)
  int cursor = -1;            // the \c offset in the subject
};

// Braces capture and parentheses only group, so (a)(b) reports empty groups. Nine captures are
// allowed and a tenth gives error 6. \d and \x take a character code, but without digits after
// them they stand for the letter itself. A line feed separates alternatives like |, a ] first in a
// set or a - last in it is literal, and ^ means the start of the subject, not the offset the
// search starts from: "^b" from 1 in "ab" finds nothing.
const RegCase kRegCases[] = {
    {u"{a}{b}", u"ab", 0, true, 0, u"ab", {u"a", u"b"}},
    {u"(a)(b)", u"ab", 0, true, 0, u"ab", {u"", u""}},
    {u"{a}{b}{c}{d}{e}{f}{g}{h}{i}{j}", u"", 0, true, 6, u"-"},
    {u"{a}{b}{c}{d}{e}{f}{g}{h}{i}", u"abcdefghi", 0, true, 0, u"abcdefghi"},
    {u"a**", u"", 0, true, 10, u"-"},
    {u"a*?", u"", 0, true, 10, u"-"},
    {u"*a", u"", 0, true, 13, u"-"},
    {u"[z-a]", u"", 0, true, 11, u"-"},
    {u"[ab", u"", 0, true, 12, u"-"},
    {u"ab\\", u"", 0, true, 14, u"-"},
    {u"{a*}*", u"", 0, true, 9, u"-"},
    {u"(a", u"", 0, true, 7, u"-"},
    {u"a)", u"", 0, true, 7, u"-"},
    {u"{a", u"", 0, true, 8, u"-"},
    {u"a}", u"", 0, true, 8, u"-"},
    {u"", u"", 0, true, 4, u"-"},
    {u"x\\cy", u"xy", 0, true, 0, u"xy", {}, 1},
    {u"\\d65", u"zA", 0, true, 0, u"A"},
    {u"\\x41", u"zA", 0, true, 0, u"A"},
    {u"\\x0041", u"zA", 0, true, 0, u"A"},
    {u"\\xg", u"axg", 0, true, 0, u"xg"},
    {u"\\d", u"ad", 0, true, 0, u"d"},
    {u"\\t", u"a\tb", 0, true, 0, u"\t"},
    {u"^b", u"ab", 1, true, 0, u"-"},
    {u"^a", u"ab", 0, true, 0, u"a"},
    {u"b$", u"ab", 0, true, 0, u"b"},
    {u"\\<is", u"is this", 0, true, 0, u"is"},
    {u"\\<is", u"this", 0, true, 0, u"-"},
    {u"is\\>", u"this", 0, true, 0, u"is"},
    {u"ABC", u"xabc", 0, false, 0, u"abc"},
    {u"ABC", u"xabc", 0, true, 0, u"-"},
    {u"[A-C]+", u"xbcad", 0, false, 0, u"bca"},
    {u".*b", u"aab", 0, true, 0, u"b"},
    {u"a.c", u"abc", 0, true, 0, u"abc"},
    {u"[^a]", u"aab", 0, true, 0, u"b"},
    {u"[]a]+", u"x]a]", 0, true, 0, u"]a]"},
    {u"[a-]+", u"x-a", 0, true, 0, u"-a"},
    {u"ab*c", u"ac abbc", 0, true, 0, u"ac"},
    {u"ab+c", u"ac abbc", 0, true, 0, u"abbc"},
    {u"ab?c", u"abc", 0, true, 0, u"abc"},
    {u"x(ab)*y", u"xababy", 0, true, 0, u"xababy"},
    {u"x(ab)+y", u"xy xaby", 0, true, 0, u"xaby"},
    {u"{ab}+", u"ababx", 0, true, 0, u"abab", {u"ab"}},
    {u"cat|dog", u"a dog", 0, true, 0, u"dog"},
    {u"cat\ndog", u"a dog", 0, true, 0, u"dog"},
    {u"{a|b}c", u"xbc", 0, true, 0, u"bc", {u"b"}},
    {u"a*a*a*a*a*a*a*a*b", u"aaaaaaaaaaaaaaaaaaaaaaa", 0, true, 0, u"-"},
    {u"\\<{[a-z]+}_id\\>", u"x = user_id;", 0, true, 0, u"user_id", {u"user"}},
    {u"a\\.b", u"axb a.b", 0, true, 0, u"a.b"},
    {u"\\d0", u"", 0, true, 15, u"-"},
};

class RegExpTest : public KernelTest {};

TEST_F(RegExpTest, PatternsGroupsCursorAndErrors) {
  Make();
  for (const RegCase& c : kRegCases) {
    std::u16string pattern = c.pattern;
    SCOPED_TRACE(std::string(pattern.begin(), pattern.end()));
    RegExp re(&k->shared);
    int16_t code = RunUnderFrame(k->shared.exception, [&] { re.Compile(c.pattern, c.caseSensitive); });
    EXPECT_EQ(code, c.error);
    if (c.error != 0) {
      // After a failed compile there is no program to run, so the case ends here.
      EXPECT_FALSE(re.Compiled());
      continue;
    }
    std::u16string subject = c.subject;
    bool matched = false;
    EXPECT_EQ(RunUnderFrame(k->shared.exception,
                            [&] { matched = re.Execute(subject.data(), int(subject.size()), c.from); }),
              0);
    if (c.match == u"-") {
      EXPECT_FALSE(matched);
      continue;
    }
    ASSERT_TRUE(matched);
    EXPECT_TRUE(std::u16string(re.starts[0], re.ends[0]) == c.match);
    for (size_t g = 0; g < c.groups.size(); ++g) {
      // Index 0 is the whole match, so the listed groups start at 1. A group that took no part may
      // have null pointers, which must not reach the string constructor.
      std::u16string got = re.starts[g + 1] != nullptr && re.ends[g + 1] != nullptr
                               ? std::u16string(re.starts[g + 1], re.ends[g + 1])
                               : std::u16string();
      EXPECT_TRUE(got == c.groups[g]) << "group " << g + 1;
    }
    if (c.cursor >= 0) {
      ASSERT_NE(re.cursor, nullptr);
      EXPECT_EQ(re.cursor - subject.data(), c.cursor);
    }
  }
}

// A pattern that would backtrack without end stops at the step bound with 15.
TEST_F(RegExpTest, AMatchPastItsStepBoundEndsWithError15) {
  Make();
  RegExp re(&k->shared);
  // The four repeated groups can share out the 60 letters in a huge number of ways, and each fails
  // at the "c". The "b" behind it would match alone, but attempts from the earlier positions come
  // first and use up the steps.
  ASSERT_EQ(RunUnderFrame(k->shared.exception, [&] { re.Compile(u"(a|aa)*(a|aa)*(a|aa)*(a|aa)*b", true); }), 0);
  std::u16string subject = std::u16string(60, u'a') + u"cb";
  EXPECT_EQ(RunUnderFrame(k->shared.exception, [&] { re.Execute(subject.data(), int(subject.size()), 0); }), 15);
}

// A match the host asks to stop (the interrupt key) ends at once with 16,
// long before its step bound.
int stopAsked = 0;
int StopNow() {
  ++stopAsked;
  return 1;
}

TEST_F(RegExpTest, AMatchTheHostStopsEndsWithError16) {
  Make();
  // A copy of the test host, so that the replaced callback does not reach other tests.
  HostServices stopping = TestHost();
  stopping.stopRequested = &StopNow;
  k->shared.host = &stopping;
  RegExp re(&k->shared);
  ASSERT_EQ(RunUnderFrame(k->shared.exception, [&] { re.Compile(u"(a|aa)*(a|aa)*(a|aa)*(a|aa)*b", true); }), 0);
  std::u16string subject = std::u16string(60, u'a') + u"cb";
  // Reset after compiling, so that only questions asked during the match are counted.
  stopAsked = 0;
  EXPECT_EQ(RunUnderFrame(k->shared.exception, [&] { re.Execute(subject.data(), int(subject.size()), 0); }), 16);
  EXPECT_EQ(stopAsked, 1) << "asked once, after its first steps";
  // stopping is a local, so the kernel must not keep pointing at it after the test body.
  k->shared.host = &TestHost();
}

}  // namespace
}  // namespace vorn::editor::test
