// A group's aggregates: the registration pass that makes the accumulators,
// the read-ahead that fills them for a header with the rows of its group
// and puts the rows back where they stood, and the answers of each kind.
// The rows are a stand-in source that shows each row in the public
// variable rv, which the expressions read.
#include "report/engine/report_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "report/engine/report.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Rows of values (Qel literals) and group numbers; the current row shows in rv.
struct Rows final : CReportGroup::RowSource {
  std::vector<std::u16string> values;
  std::vector<int> groups;
  size_t at = 0;
  bool started = false;
  int current = 0;
  int nextCalls = 0;
  size_t failAt = SIZE_MAX;  // next() fails on reaching this row
  void Show() {
    if (at < values.size()) RunCommandLine(u"rv = " + values[at]);
  }
  bool EndOfSet() override { return at >= values.size(); }
  void Bookmark(CVar& out) override { out.SetInt(static_cast<int32_t>(at)); }
  bool Next() override {
    ++nextCalls;
    if (at + 1 == failAt) ThrowRuntimeError(12, u"next");
    if (at < values.size()) ++at;
    Show();
    return at < values.size();
  }
  void GoTo(const CVar& bookmark) override {
    at = static_cast<size_t>(bookmark.Int());
    Show();
  }
  bool IsRowStarted() override { return started; }
  bool GroupValueDiffers(CReportGroup&) override { return groups.empty() ? false : groups[at] != current; }
};

struct GroupTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    InitInterpreter();
    InitCompiler();
    RunCommandLine(u"PUBLIC rv, ag_plain, ag_upper, ag_plus");
    RunCommandLine(u"ag_plain = {|| rv}");
    RunCommandLine(u"ag_upper = {|| RV}");
    RunCommandLine(u"ag_plus = {|| rv + 1}");
    report = CReport::Create();
  }
  void TearDown() override {
    report->LanguageObject()->Release();
    FormFixture::TearDown();
  }
  // The code block a public variable holds.
  static CVar Block(const char16_t* variable) {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* cell = EvaluateExpressionText(variable, buffer.data());
    CVar block{};
    block.MakeOwnedCopy(*cell);
    cell->Release();
    cell->type = kTypeFree;
    return block;
  }
  // The aggregate's answer as the method gives it.
  static CVar Answer(CReportGroup* group, const char16_t* variable, int32_t kind) {
    CVar block = Block(variable), result{};
    result.MakeEmpty();
    group->AggregateMethod(block, result, kind);
    block.Release();
    return result;
  }
  // Registers the expression for the kinds, then reads ahead from row 0.
  void Run(CReportGroup* group, Rows& rows, const char16_t* variable, std::initializer_list<int32_t> kinds) {
    group->SetRowSource(&rows);
    rows.GoTo(CVarOf(0));
    for (int32_t kind : kinds) Answer(group, variable, kind).Release();
    report->SetRendering(true);
    group->ResetAggregates();
  }
  static CVar CVarOf(int32_t n) {
    CVar v{};
    v.SetInt(n);
    return v;
  }
  CReport* report = nullptr;
};

TEST_F(GroupTest, AggregatesOfTheReportGroupReadAheadOverEveryRow) {
  CReportGroup* group = report->Group();
  Rows rows;
  rows.values = {u"2", u"4", u"4", u"4", u"5", u"5", u"7", u"9"};
  Run(group, rows, u"ag_plain", {kAggVariance, kAggStdDeviation, kAggSum, kAggCount});
  // One accumulator for the text, whatever kinds ask.
  ASSERT_EQ(group->Accumulators().size(), 1u);
  EXPECT_EQ(group->Accumulators()[0]->kinds, kAggVariance | kAggSum | 32 | kAggCount);
  CVar variance = Answer(group, u"ag_plain", kAggVariance);
  EXPECT_DOUBLE_EQ(variance.ToDouble(), 32.0 / 7);
  CVar deviation = Answer(group, u"ag_plain", kAggStdDeviation);
  EXPECT_DOUBLE_EQ(deviation.ToDouble(), std::sqrt(32.0 / 7));
  CVar sum = Answer(group, u"ag_plain", kAggSum);
  EXPECT_DOUBLE_EQ(sum.ToDouble(), 40);
  CVar count = Answer(group, u"ag_plain", kAggCount);
  EXPECT_EQ(count.type, kTypeInteger);
  EXPECT_EQ(count.Int(), 8);
  // The rows stand where they stood, and were read once.
  EXPECT_EQ(rows.at, 0u);
  EXPECT_EQ(rows.nextCalls, 8);
  // Rows handed over afterwards are not counted twice.
  group->Accumulate();
  CVar again = Answer(group, u"ag_plain", kAggCount);
  EXPECT_EQ(again.Int(), 8);
  // A text differing only in case is an accumulator of its own, which
  // was never registered: 0.
  CVar other = Answer(group, u"ag_upper", kAggSum);
  EXPECT_TRUE(other.Is(kFlagNumeric));
  EXPECT_DOUBLE_EQ(other.ToDouble(), 0);
  EXPECT_EQ(group->Accumulators().size(), 1u);
  for (CVar* v : {&variance, &deviation, &sum, &count, &again, &other}) v->Release();
}

TEST_F(GroupTest, AnswersOfEdgeRows) {
  CReportGroup* group = report->Group();
  const struct {
    const char* what;
    std::vector<std::u16string> values;
    int32_t kind;
    const char* answer;  // the answer as text
  } cases[] = {
      {"variance of one row", {u"5"}, kAggVariance, "0"},
      {"average of nulls", {u"NULL", u"NULL"}, kAggAverage, "0"},
      {"maximum of texts", {u"'b'", u"'c'", u"'a'"}, kAggMax, "c"},
      {"minimum of texts", {u"'b'", u"'c'", u"'a'"}, kAggMin, "a"},
      {"maximum of numbers", {u"3", u"12", u"-1"}, kAggMax, "12"},
  };
  for (const auto& c : cases) {
    Rows rows;
    rows.values = c.values;
    report->SetRendering(false);
    Run(group, rows, u"ag_plain", {c.kind});
    CVar answer = Answer(group, u"ag_plain", c.kind);
    std::string text = answer.Is(kFlagCharacter) ? Utf16ToUtf8(answer.View()) : std::to_string(answer.ToLong());
    EXPECT_EQ(text, c.answer) << c.what;
    answer.Release();
  }
}

TEST_F(GroupTest, AHeaderSumsTheRowsOfItsGroupOnly) {
  CReportGroup* group = CReportGroup::Create(report, report, false);
  const std::u16string field = u"G";
  group->GroupBy(&field);
  Rows rows;
  rows.values = {u"1", u"2", u"3", u"10", u"20"};
  rows.groups = {1, 1, 1, 2, 2};
  rows.current = 1;
  Run(group, rows, u"ag_plain", {kAggSum});
  CVar first = Answer(group, u"ag_plain", kAggSum);
  EXPECT_DOUBLE_EQ(first.ToDouble(), 6);
  EXPECT_EQ(rows.at, 0u);
  // The next group's header, on its first row.
  group->ResetAggregates();
  rows.GoTo(CVarOf(3));
  rows.current = 2;
  CVar second = Answer(group, u"ag_plain", kAggSum);
  EXPECT_DOUBLE_EQ(second.ToDouble(), 30);
  EXPECT_EQ(rows.at, 3u);
  // A footer in progress reads what was gathered, nothing ahead.
  group->footerInProgress = true;
  group->ResetAggregates();
  CVar footer = Answer(group, u"ag_plain", kAggSum);
  EXPECT_DOUBLE_EQ(footer.ToDouble(), 0);
  first.Release(), second.Release(), footer.Release();
  group->LanguageObject()->Release();
}

TEST_F(GroupTest, ErrorsOfTheRegistrationAndTheReadAhead) {
  CReportGroup* group = report->Group();
  Rows rows;
  rows.values = {u"'text'"};
  group->SetRowSource(&rows);
  rows.GoTo(CVarOf(0));
  // A sum of a character expression: 163 before the run.
  EXPECT_EQ(ErrorOf([&] { Answer(group, u"ag_plain", kAggSum).Release(); }), "163 Numeric");
  EXPECT_EQ(ErrorOf([&] { Answer(group, u"ag_plain", kAggMax).Release(); }), "none");
  // A next() that fails while reading ahead leaves the rows where they stood.
  rows.values = {u"1", u"2", u"3"};
  rows.failAt = 2;
  rows.GoTo(CVarOf(0));
  Answer(group, u"ag_plain", kAggSum).Release();
  report->SetRendering(true);
  group->ResetAggregates();
  EXPECT_EQ(ErrorOf([&] { Answer(group, u"ag_plain", kAggSum).Release(); }), "12 next");
  EXPECT_EQ(rows.at, 0u);
}

}  // namespace
}  // namespace vorn
