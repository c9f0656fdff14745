// Record filters on cursors: native trees over the record bytes, callbacks,
// their order, stops, and the trees the engine refuses.
#include "vxe/filter.h"

#include <functional>

#include "vxe/dbf_format.h"
#include "vxe_fixture.h"

namespace vorn::vxe {
namespace {

// Each test starts with four live records, and the expected lists are their record numbers: 1 Ann
// 31 1990 true, 2 BOB 42.5 1980 false, 3 cid 27 2001 true, 4 blank name 0 1970 false. Changing a
// row here changes the expected lists below.
class FilterTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    // If this fails, SetUp returns with c_ still 0; gtest skips the test body but still runs
    // TearDown.
    ASSERT_EQ(CreatePeople("people", 4), kOk);
    c_ = Open("people", true);
    AppendPerson(c_, "Ann", 31, 1990, true, "");
    AppendPerson(c_, "BOB", 42.5, 1980, false, "");
    AppendPerson(c_, "cid", 27, 2001, true, "");
    AppendPerson(c_, "", 0, 1970, false, "");
  }
  void TearDown() override {
    CloseCursor(c_);
    VxeTest::TearDown();
  }
  // The record numbers a full scan reaches.
  std::vector<uint32_t> Scan() {
    // Rewinding first makes each scan independent of where the cursor stood. Any result but kOk
    // ends the loop, so an error or a filter's stop shows up only as a shorter list.
    std::vector<uint32_t> seen;
    EXPECT_EQ(SetToBegin(c_), kOk);
    RecordProps p;
    while (GetNext(c_, false, nullptr, &p) == kOk) seen.push_back(p.physicalNo);
    return seen;
  }
  // The tree's bytes are destroyed on return while callers scan afterwards, so the tests need the
  // added filter not to point into them. The checks are EXPECT because gtest's ASSERT cannot be
  // used in a function that returns a value.
  FilterHandle AddTree(const FilterTreeWriter& w, FilterTreeWriter::Node root, uint16_t priority = 5) {
    const std::vector<uint8_t> tree = w.Finish(root);
    FilterHandle f = 0;
    EXPECT_EQ(AddFilter(c_, nullptr, priority, false, tree.data(), nullptr, f), kOk);
    EXPECT_EQ(ActivateFilter(c_, f), kOk);
    return f;
  }
  CursorHandle c_ = 0;
};

using Nodes = FilterTreeWriter;
using List = std::vector<uint32_t>;

// Takes year, month, day, but DateEncode wants month, day, year. Its result is not checked, so
// pass real dates only.
int32_t Days(int y, int m, int d) {
  EngineDate date;
  DateEncode(static_cast<uint16_t>(m), static_cast<uint16_t>(d), static_cast<int16_t>(y), date);
  return date.days;
}

TEST_F(FilterTest, NativeTreesSelectByFieldsAndConstants) {
  // The tree is built by a function because its nodes belong to the writer that made them, and
  // each case gets a fresh writer.
  struct Case {
    const char* what;
    std::function<Nodes::Node(Nodes&)> build;
    List expected;
  };
  // Equal amounts are tried from both sides: 31 is in <= and >= but not in <>. The partial case
  // compares one character without case, so "C" finds "cid".
  const std::vector<Case> cases = {
      {"amount > 30", [](Nodes& w) { return w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Number(30)); }, {1, 2}},
      {"amount = 42.5", [](Nodes& w) { return w.Binary(kOpEqual, w.Field(2, "AMOUNT"), w.Number(42.5)); }, {2}},
      {"amount <> 31", [](Nodes& w) { return w.Binary(kOpNotEqual, w.Field(2, "AMOUNT"), w.Int32(31)); }, {2, 3, 4}},
      {"amount <= 31", [](Nodes& w) { return w.Binary(kOpLessEqual, w.Field(2, "AMOUNT"), w.Number(31)); }, {1, 3, 4}},
      {"amount >= 31", [](Nodes& w) { return w.Binary(kOpGreaterEqual, w.Field(2, "AMOUNT"), w.Int32(31)); }, {1, 2}},
      {"amount < 27", [](Nodes& w) { return w.Binary(kOpLess, w.Field(2, "AMOUNT"), w.Number(27)); }, {4}},
      {"born < 1985-01-01",
       [](Nodes& w) { return w.Binary(kOpLess, w.Field(3, "BORN"), w.Date(Days(1985, 1, 1))); }, {2, 4}},
      {"ok", [](Nodes& w) { return w.Binary(kOpEqual, w.Field(4, "OK"), w.Logical(true)); }, {1, 3}},
      {"not ok", [](Nodes& w) { return w.Unary(kOpNot, w.Binary(kOpEqual, w.Field(4, "OK"), w.Logical(true))); },
       {2, 4}},
      {"name blank", [](Nodes& w) { return w.Unary(kOpIsBlank, w.Field(1, "NAME")); }, {4}},
      {"name = 'BOB' exactly", [](Nodes& w) { return w.Binary(kOpEqual, w.Field(1, "NAME"), w.String("BOB")); }, {2}},
      {"name = 'c' partly, any case",
       [](Nodes& w) { return w.Comparison(kOpEqual, true, 1, w.Field(1, "NAME"), w.String("C")); }, {3}},
      {"amount > 30 and ok",
       [](Nodes& w) {
         // Amounts over 30 are 31 and 42.5; of those two only record 1 has OK true.
         return w.Binary(kOpAnd, w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Int32(30)),
                         w.Binary(kOpEqual, w.Field(4, "OK"), w.Logical(true)));
       },
       {1}},
      {"amount < 1 or amount >= 42",
       [](Nodes& w) {
         // Record 4 passes by its 0, record 2 by its 42.5; 31 and 27 fail both halves.
         return w.Binary(kOpOr, w.Binary(kOpLess, w.Field(2, "AMOUNT"), w.Int32(1)),
                         w.Binary(kOpGreaterEqual, w.Field(2, "AMOUNT"), w.Int32(42)));
       },
       {2, 4}},
  };
  for (const Case& c : cases) {
    Nodes w;
    const Nodes::Node root = c.build(w);
    const FilterHandle f = AddTree(w, root);
    EXPECT_EQ(Scan(), c.expected) << c.what;
    // Dropped before the next case, or the trees would narrow each other's scans.
    EXPECT_EQ(DropFilter(c_, f), kOk);
  }
  EXPECT_EQ(Scan(), (List{1, 2, 3, 4}));

  // A blank record: its number reads as 0 and its date after every date, as the language reads them.
  std::vector<uint8_t> blank(101);
  ASSERT_EQ(InitRecord(c_, blank.data()), kOk);
  ASSERT_EQ(Insert(c_, false, blank.data()), kOk);
  Nodes w;
  // Record 4 also has an amount below 1, but its 1970 date fails the second half, so only the
  // blank record 5 passes both.
  const FilterHandle f = AddTree(
      w, w.Binary(kOpAnd, w.Binary(kOpLess, w.Field(2, "AMOUNT"), w.Number(1)),
                  w.Binary(kOpGreater, w.Field(3, "BORN"), w.Date(Days(2100, 1, 1)))));
  EXPECT_EQ(Scan(), (List{5}));
  EXPECT_EQ(DropFilter(c_, f), kOk);
}

// What one callback was offered, in order. A stopAt of 0 matches no record, as numbers start at 1.
struct Calls {
  std::vector<uint32_t> offered;
  uint32_t stopAt = 0;
};

// The number is noted before the decision, so a record that stops the scan is listed too.
// Otherwise it passes records whose first byte is a space, the mark of a live record, except
// number 3.
uint16_t Offer(void* data, uint8_t* record, uint32_t n) {
  auto* calls = static_cast<Calls*>(data);
  calls->offered.push_back(n);
  if (n == calls->stopAt) return kFilterStop;
  return record[0] == ' ' && n != 3 ? kFilterPass : kFilterReject;
}

TEST_F(FilterTest, CallbacksRunAfterTreesAndLowerPrioritiesAndMayStopTheScan) {
  Nodes w;
  const std::vector<uint8_t> tree = w.Finish(w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Number(1)));
  Calls late, early;
  FilterHandle a = 0, b = 0;
  // The later filter has the tree and its own callback; the earlier one only a callback.
  ASSERT_EQ(AddFilter(c_, &late, 9, true, tree.data(), Offer, a), kOk);
  // Added and activated second, yet its priority 8 puts it ahead of 9.
  ASSERT_EQ(AddFilter(c_, &early, 8, true, nullptr, Offer, b), kOk);
  ASSERT_EQ(ActivateFilter(c_, a), kOk);
  ASSERT_EQ(ActivateFilter(c_, b), kOk);
  EXPECT_EQ(Scan(), (List{1, 2}));
  // Record 4 is offered here although the other filter's tree fails it: a tree guards its own
  // filter's callback, not those of lower priority.
  EXPECT_EQ(early.offered, (List{1, 2, 3, 4}));
  EXPECT_EQ(late.offered, (List{1, 2}));  // 3 was refused before it, 4 failed the tree

  early = {};
  early.stopAt = 2;
  // The record that stops the scan is not returned, and record 3 is not offered.
  EXPECT_EQ(Scan(), (List{1}));
  EXPECT_EQ(early.offered, (List{1, 2}));

  // A record the filters refuse is outside the filter when read in place.
  ASSERT_EQ(SetToRecordNo(c_, 3), kOk);
  EXPECT_EQ(GetCurrent(c_, false, nullptr, nullptr), kOutOfRange);

  FilterDesc d;
  ASSERT_EQ(FilterInfo(c_, a, d), kOk);
  EXPECT_TRUE(d.hasTree && d.hasCallback && d.active && d.mayAbort);
  EXPECT_EQ(d.priority, 9);
  ASSERT_EQ(DeactivateFilter(c_, b), kOk);
  ASSERT_EQ(DeactivateFilter(c_, a), kOk);
  EXPECT_EQ(Scan(), (List{1, 2, 3, 4}));
  ASSERT_EQ(DropFilter(c_, a), kOk);
  ASSERT_EQ(DropFilter(c_, b), kOk);
  EXPECT_EQ(FilterInfo(c_, a, d), kNoSuchObject);
}

TEST_F(FilterTest, TreesTheEngineCannotTakeAreRefusedAndNothingIsAdded) {
  std::vector<std::pair<const char*, std::vector<uint8_t>>> trees;
  {
    Nodes w;
    trees.push_back({"a text expression",
                     w.Finish(w.Binary(kOpEqual, w.Text("UPPER(NAME)"), w.String("BOB")))});
  }
  {
    Nodes w;
    trees.push_back({"a memo field", w.Finish(w.Unary(kOpIsBlank, w.Field(5, "NOTES")))});
  }
  {
    Nodes w;
    trees.push_back({"a field past the last", w.Finish(w.Unary(kOpIsBlank, w.Field(6, "X")))});
  }
  {
    Nodes w;
    // A valid tree, damaged by the next line.
    std::vector<uint8_t> t = w.Finish(w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Number(1)));
    Put16(t.data() + kFilterHeaderSize + 8, 0);  // the root's child is the root
    trees.push_back({"a loop", t});
  }
  {
    Nodes w;
    std::vector<uint8_t> t = w.Finish(w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Number(1)));
    // The vector keeps its full length; only the size stated in the header shrinks by 4, so the
    // refusal has to come from that size.
    Put16(t.data() + 2, static_cast<uint16_t>(t.size() - 4));  // literals beyond the stated size
    trees.push_back({"a short tree", t});
  }
  for (const auto& [what, tree] : trees) {
    // Starts nonzero so that the check for 0 proves a refused call clears the handle.
    FilterHandle f = 7;
    EXPECT_NE(AddFilter(c_, nullptr, 5, false, tree.data(), nullptr, f), kOk) << what;
    EXPECT_EQ(f, 0u) << what;
  }
  std::vector<FilterDesc> all;
  ASSERT_EQ(ListFilters(c_, all), kOk);
  EXPECT_TRUE(all.empty());
  FilterHandle f = 0;
  // With neither a tree nor a callback there is nothing to filter by.
  EXPECT_EQ(AddFilter(c_, nullptr, 5, false, nullptr, nullptr, f), kInvalidParameter);
}

}  // namespace
}  // namespace vorn::vxe
