#include "engine/compiler/preprocessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/compiler/lexer.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/text_stream.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class PreprocessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"PREKEEP", "PRENOLINE", "PREDEBUG", "INCLUDE"}) unsetenv(v);
  }
  void TearDown() override {
    for (const char* v : {"PREKEEP", "PRENOLINE", "INCLUDE"}) unsetenv(v);
    SetPreprocessorErrorHook(nullptr);
  }

  std::u16string Write(const std::string& name, const std::string& text) { return FromUtf8(folder_.Write(name, text)); }

  // The output file decoded: each line as "text|number", the format checked
  // on the way (CR LF after every line, then U+FFFF and five digits).
  static std::string DecodeOutput(const std::u16string& outputName) {
    const std::string bytes = testing::ReadFile(ToUtf8(outputName));
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find(u"\r\n", at);
      if (end == text.npos) return out + "<unterminated:" + ToUtf8(text.substr(at)) + ">";
      out += ToUtf8(text.substr(at, end - at));
      at = end + 2;
      if (at < text.size() && text[at] == 0xFFFF) {
        out += "|" + std::to_string(std::stol(ToUtf8(text.substr(at + 1, 5))));
        at += 6;
      }
      out += "\n";
    }
    return out;
  }

  std::string Preprocess(const std::string& source, const std::vector<std::u16string>* defs = nullptr) {
    CPreProcessor pre(FromUtf8(dir_));
    return DecodeOutput(pre.PreprocessFile(Write("main.prg", source), defs));
  }

  unsigned ErrorOf(const std::string& source) {
    try {
      Preprocess(source);
    } catch (const RuntimeError& e) {
      return e.number;
    }
    return 0;
  }

  const testing::ScratchFolder folder_{"prep"};
  const std::string dir_ = folder_.Text();
};

struct OutputCase {
  const char* name;
  const char* source;
  const char* expected;  // text|source line per output line
};

// name, source text, preprocessed output
const OutputCase kOutputCases[] = {
    {"plain lines keep their numbers", "a\n\nb", "a|1\n|2\nb|3\n"},                                         // 0
    {"&& comment keeps the blank", "x = 1 && c\n", "x = 1 |1\n"},                                           // 1
    {"// comment", "x // c\n// all\n", "x |1\n|2\n"},                                                       // 2
    {"comment marks inside texts", "? '&&', \"//\", [&&] && c\n", "? '&&', \"//\", [&&] |1\n"},             // 3
    {"block comment over lines", "a /* x\ny */ b\nc\n", "a   b|2\nc|3\n"},                                  // 4
    {"block comment after // is none", "a // x /* y\nb\n", "a |1\nb|2\n"},                                 // 5
    {"define expands", "#define A 5\n? A, A1, 'A'\n", "? 5, A1, 'A'|2\n"},                                  // 6
    {"names regardless of case", "#define Abc 5\n? aBC\n", "? 5|2\n"},                                      // 7
    {"same value twice is fine", "#define A 5\n#define A 5\n? A\n", "? 5|3\n"},                             // 8
    {"value expanded at definition", "#define A 1\n#define B A+1\n#undef A\n? B, A\n", "? 1+1, A|4\n"},     // 9
    {"parameters", "#define SQ(x) ((x)*(x))\n? SQ(a+1)\n", "? ((a+1)*(a+1))|2\n"},                          // 10
    {"nested argument lists", "#define ADD(a, b) a + b\n? ADD(f(1, 2), 'x,y')\n", "? f(1, 2) + 'x,y'|2\n"},  // 11
    {"parameter beats macro", "#define x 9\n#define F(x) x+1\n? F(2)\n", "? 2+1|3\n"},                      // 12
    {"comment lines not expanded", "#define A 5\n* A && b\nNOTE A\n  notes A\n", "* A && b|2\nNOTE A|3\n  notes 5|4\n"},  // 13
    {"if name alone: .T.", "#define T .T.\n#if T\nyes\n#endif\n", "yes|3\n"},                               // 14
    {"if name alone: 1 is not true", "#define N 1\n#if N\nyes\n#else\nno\n#endif\n", "no|5\n"},             // 15
    {"if name = 1", "#define N 1\n#if N = 1\nyes\n#endif\n", "yes|3\n"},                                    // 16
    {"numbers compare as numbers", "#define N 10\n#if N > 9\nyes\n#endif\n", "yes|3\n"},                    // 17
    {"texts compare as texts", "#define S abc\n#if S < abd\nyes\n#endif\n#if S == ABC\nno\n#endif\n", "yes|3\n"},  // 18
    {"undefined name is false", "#if NONE = 1\na\n#else\nb\n#endif\n", "b|4\n"},                            // 19
    {"else inside a skipped section", "#if .F.\n#if .T.\na\n#else\nb\n#endif\n#endif\nc\n", "c|8\n"},       // 20
    {"ifdef and ifndef", "#define X\n#ifdef X\na\n#endif\n#ifndef X\nb\n#endif\n", "a|3\n"},                // 21
    {"defines in skipped sections are ignored", "#if .F.\n#define A 1\n#endif\n? A\n", "? A|4\n"},          // 22
    {"line directive", "#line 100\na\nb\n", "a|100\nb|101\n"},                                              // 23
    {"unknown directive is a line", "#foo\n", "#foo|1\n"},                                                  // 24
    {"predefined", "? __zqv__\n", "? 2000|1\n"},                                                            // 25
};

TEST_F(PreprocessorTest, OutputOfSmallSources) {
  for (const OutputCase& c : kOutputCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Preprocess(c.source), c.expected);
  }
  // A macro that contains itself is expanded 21 times, then left.
  std::string expected = "? A";
  for (int i = 0; i < 21; ++i) expected += "+1";
  EXPECT_EQ(Preprocess("#define A A+1\n? A\n"), expected + "|2\n");
}

TEST_F(PreprocessorTest, DefinitionsFromTheCaller) {
  const std::vector<std::u16string> defs{u"DEBUG 1", u"NAME 'x'"};
  EXPECT_EQ(Preprocess("#if DEBUG = 1\n? NAME\n#endif\n", &defs), "? 'x'|2\n");
}

TEST_F(PreprocessorTest, IncludedLinesCarryTheIncludeLine) {
  Write("Inner.H", "i1\ni2\n");
  Write("outer.h", "#define FROM_OUTER 7\no1\n#include inner\n");
  const std::string out = Preprocess("a\n#include \"OUTER.H\"\n? FROM_OUTER\n");
  EXPECT_EQ(out, "a|1\no1|2\ni1|2\ni2|2\n? 7|3\n");
}

TEST_F(PreprocessorTest, IncludeSearchesTheIncludeVariable) {
  fs::create_directories(dir_ + "/hdr");
  Write("hdr/defs.h", "#define V 3\n");
  setenv("INCLUDE", (dir_ + "/nothing;" + dir_ + "/HDR").c_str(), 1);
  EXPECT_EQ(Preprocess("#include <defs.h>\n? V\n"), "? 3|2\n");
}

TEST_F(PreprocessorTest, ReaderSeesSourceLineNumbers) {
  CPreProcessor pre(FromUtf8(dir_));
  const std::u16string out = pre.PreprocessFile(Write("m.prg", "#define Y 1\n\n#if Y = 1\nx = 1 ;\n  + 2\n#endif\nlast"));
  auto s = NewTextFileStream(true);
  FileException e;
  ASSERT_TRUE(s->Open(out, kModeRead | kShareDenyNone, &e));
  std::u16string line;
  s->ReadLine(line);
  EXPECT_EQ(line, u"");
  EXPECT_EQ(s->LineNumber(), 2);
  s->ReadLine(line);
  EXPECT_EQ(line, u"x = 1   + 2");
  EXPECT_EQ(s->LineNumber(), 5);
  s->ReadLine(line);
  EXPECT_EQ(line, u"last");
  EXPECT_EQ(s->LineNumber(), 7);
  s->ReadLine(line);
  EXPECT_TRUE(s->AtEnd());
}

TEST_F(PreprocessorTest, OutputFileLifetime) {
  std::u16string out;
  {
    CPreProcessor pre(FromUtf8(dir_));
    out = pre.PreprocessFile(Write("m.prg", "a\n"));
    EXPECT_EQ(fs::path(ToUtf8(out)).parent_path(), fs::path(dir_));
    EXPECT_EQ(fs::path(ToUtf8(out)).filename().string().rfind("ZQV", 0), 0u);
    EXPECT_TRUE(fs::exists(ToUtf8(out)));
  }
  EXPECT_FALSE(fs::exists(ToUtf8(out)));
  setenv("PREKEEP", "1", 1);
  {
    CPreProcessor pre(FromUtf8(dir_));
    out = pre.PreprocessFile(Write("m.prg", "a\n"));
  }
  EXPECT_TRUE(fs::exists(ToUtf8(out)));
  unsetenv("PREKEEP");
  setenv("PRENOLINE", "1", 1);
  EXPECT_EQ(Preprocess("a\nb\n"), "a\nb\n");
}

TEST_F(PreprocessorTest, PragmasAndTheSettingsTheyRestore) {
  struct Capture : IOutputDevices {
    void OutputText(std::u16string_view text, unsigned) override { written += text; }
    void SetStatusText(std::u16string_view) override {}
    std::u16string written;
  } capture;
  RegisterOutputDevices(&capture);
  const int savedLength = MaxIdentifierLength();
  const int32_t savedCoverage = GetSetState().switches[kSwitchCoverage];
  GetSetState().switches[kSwitchCoverage] = 0;
  {
    CPreProcessor pre(FromUtf8(dir_));
    pre.PreprocessFile(Write("m.prg", "#pragma maxid(off)\n#pragma coverage(on)\n#pragma message(Hello there)\n"));
    EXPECT_EQ(MaxIdentifierLength(), 10);
  }
  RegisterOutputDevices(nullptr);
  EXPECT_EQ(MaxIdentifierLength(), savedLength);            // restored
  EXPECT_EQ(GetSetState().switches[kSwitchCoverage], 1);    // kept
  EXPECT_EQ(capture.written, u"Hello there\n");
  GetSetState().switches[kSwitchCoverage] = savedCoverage;
}

struct ErrorCase {
  const char* name;
  std::string source;
  unsigned error;
};

std::string Nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "#if .T.\n";
  for (int i = 0; i < levels; ++i) s += "#endif\n";
  return s;
}

// name, source text, error number
const ErrorCase kErrorCases[] = {
    {"else without if", "#else\n", 225},                                          // 0
    {"endif without if", "#endif\n", 226},                                        // 1
    {"100 levels are fine", Nested(100), 0},                                      // 2
    {"101 levels", Nested(101), 227},                                             // 3
    {"missing endif", "#if .T.\na\n", 228},                                       // 4
    {"line grows too long", "#define B " + std::string(1000, 'x') + "\n? B B B B B\n", 229},  // 5
    {"include not found", "#include nothere.h\n", 230},                           // 6
    {"defined again with another value", "#define A 1\n#define A 2\n", 298},      // 7
    {"name is no identifier", "#define 1A x\n", 321},                             // 8
    {"argument list not closed", "#define F(x) x\n? F(1\n", 62},                  // 9
    {"inner part closed, list not", "#define F(x) x\n? F((1)\n", 117},            // 10
};

TEST_F(PreprocessorTest, ErrorsByNumber) {
  for (const ErrorCase& c : kErrorCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorOf(c.source), c.error);
  }
}

TEST_F(PreprocessorTest, IncludeCycleStopsAtAFixedDepth) {
  Write("self.h", "x\n#include self.h\n");
  EXPECT_EQ(ErrorOf("#include self.h\n"), 327u);
  Write("ping.h", "#include pong.h\n");
  Write("pong.h", "#include ping.h\n");
  EXPECT_EQ(ErrorOf("#include ping\n"), 327u);
}

TEST_F(PreprocessorTest, ErrorHookCanContinueWithTheNextLine) {
  static std::vector<std::pair<unsigned, long>> seen;
  seen.clear();
  SetPreprocessorErrorHook([](unsigned n, std::u16string_view, long line) {
    seen.emplace_back(n, line);
    throw CEndIntExecException(Resumption::ReportedParseError);
  });
  EXPECT_EQ(Preprocess("a\n#else\nb\n#define A 1\n#define A 2\n? A\n"), "a|1\nb|3\n? 1|6\n");
  EXPECT_EQ(seen, (std::vector<std::pair<unsigned, long>>{{225, 2}, {298, 5}}));
}

}  // namespace
}  // namespace vorn
