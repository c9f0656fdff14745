// The clone layer: a record the main cursor hides (by its filter or as
// deleted) is still read where the table stands; the filters added through
// the layer have twins on the clone that go with them; a key range with
// bounds makes the range clone answer until the next plain move.
#include "data/workarea/clone_layer.h"

#include "../vxe/vxe_fixture.h"
#include "vxe/index.h"
#include "vxe/layers.h"

namespace vorn::data {
namespace {

using namespace vorn::vxe;

class CloneLayerTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    ASSERT_EQ(CreatePeople("people", 4), kOk);
    c_ = Open("people", true);
    AppendPerson(c_, "ANN", 31, 1990, true, "");
    AppendPerson(c_, "BOB", 42, 1980, false, "");
    AppendPerson(c_, "CID", 27, 2001, true, "");
    IndexDesc d;
    d.tagName = "NAME";
    d.keyExpression = "NAME";
    ASSERT_EQ(AddIndex(db_, c_, d), kOk);
    top_ = c_;
    ASSERT_EQ(StackCloneLayer(top_), kOk);
    ASSERT_EQ(LayerKind(top_), kLayerClone);
  }
  void TearDown() override {
    if (top_) CloseCursor(top_);
    VxeTest::TearDown();
  }
  // The NAME field of the record read where the cursor stands ("" when none).
  std::string CurrentName(CursorHandle h) {
    std::vector<uint8_t> rec(128);
    if (GetCurrent(h, false, rec.data(), nullptr) != kOk) return "";
    return std::string(reinterpret_cast<const char*>(rec.data()) + 1, 10);
  }
  FilterHandle AmountAbove30() {
    FilterTreeWriter w;
    const std::vector<uint8_t> tree = w.Finish(w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Number(30)));
    FilterHandle f = 0;
    EXPECT_EQ(AddFilter(top_, nullptr, 5, false, tree.data(), nullptr, f), kOk);
    EXPECT_EQ(ActivateFilter(top_, f), kOk);
    return f;
  }
  CursorHandle c_ = 0, top_ = 0;
};

TEST_F(CloneLayerTest, ARecordTheMainCursorRefusesIsReadThroughTheClone) {
  const FilterHandle f = AmountAbove30();
  EXPECT_EQ(Scan(top_), (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(SetToRecordNo(top_, 3), kOk);
  EXPECT_EQ(GetCurrent(c_, false, nullptr, nullptr), kOutOfRange);
  EXPECT_EQ(CurrentName(top_), "CID       ");
  // The clone carries the filter's twin; dropping the filter drops both.
  ASSERT_NE(GetClone(top_, true), 0u);
  const FilterHandle twin = CloneFilterOf(top_, f);
  ASSERT_NE(twin, 0u);
  EXPECT_EQ(Scan(GetClone(top_, false)), (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(DropFilter(top_, f), kOk);
  EXPECT_EQ(CloneFilterOf(top_, f), 0u);
  EXPECT_EQ(Scan(GetClone(top_, false)), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(Scan(top_), (std::vector<uint32_t>{1, 2, 3}));
  // A filter added after the clone was made goes onto it at once.
  const FilterHandle g = AmountAbove30();
  EXPECT_NE(CloneFilterOf(top_, g), 0u);
  EXPECT_EQ(Scan(GetClone(top_, false)), (std::vector<uint32_t>{1, 2}));
}

TEST_F(CloneLayerTest, ADeletedRecordIsReadWhereTheTableStands) {
  ASSERT_EQ(SetToRecordNo(top_, 2), kOk);
  ASSERT_EQ(Delete(top_), kOk);
  ASSERT_EQ(SetCursorProp(top_, kCursorShowDeleted, PropValue{int64_t{0}}), kOk);
  EXPECT_EQ(Scan(top_), (std::vector<uint32_t>{1, 3}));
  ASSERT_EQ(SetToRecordNo(top_, 2), kOk);
  EXPECT_EQ(GetCurrent(c_, false, nullptr, nullptr), kRecordDeleted);
  EXPECT_EQ(CurrentName(top_), "BOB       ");
  // The main cursor keeps hiding it afterwards.
  PropValue shown;
  ASSERT_EQ(GetCursorProp(c_, kCursorShowDeleted, shown), kOk);
  EXPECT_EQ(std::get<int64_t>(shown), 0);
}

TEST_F(CloneLayerTest, AKeyRangeWithBoundsLetsTheRangeCloneAnswerUntilThePlainMove) {
  ASSERT_EQ(SwitchToIndex(top_, "", "NAME", false), kOk);
  EXPECT_FALSE(RangeCloneAnswers(top_));
  ASSERT_EQ(SetToRecordNo(top_, 3), kOk);
  const uint8_t key[] = "BOB       ";
  ASSERT_EQ(SetRange(top_, key, 10, key, 10, true), kOk);
  EXPECT_TRUE(RangeCloneAnswers(top_));
  EXPECT_EQ(CurrentName(top_), "CID       ");
  ASSERT_EQ(SetToRecordNo(top_, 1), kOk);
  EXPECT_TRUE(RangeCloneAnswers(top_));
  EXPECT_EQ(CurrentName(top_), "ANN       ");
  EXPECT_EQ(Scan(top_), (std::vector<uint32_t>{2}));
  EXPECT_FALSE(RangeCloneAnswers(top_));
  // A range without bounds is the main cursor's again.
  ASSERT_EQ(SetRange(top_, nullptr, 0, nullptr, 0, true), kOk);
  EXPECT_FALSE(RangeCloneAnswers(top_));
  ASSERT_EQ(ResetRange(top_), kOk);
  EXPECT_EQ(Scan(top_), (std::vector<uint32_t>{1, 2, 3}));
  // Removing the layer closes its clones and leaves the engine cursor on top.
  RemoveCloneLayer(top_);
  EXPECT_EQ(top_, c_);
  EXPECT_EQ(GetClone(top_, false), 0u);
}

}  // namespace
}  // namespace vorn::data
