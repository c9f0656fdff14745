// Cursor layers: the stack's top is the handle callers use, each layer
// sees the calls it overrides and forwards the rest, removal relinks the
// chain, closing the cursor takes its layers along; clone cursors read the
// same table and order without the main cursor's filters.
#include "vxe/layers.h"

#include <algorithm>

#include "vxe/cached_updates.h"
#include "vxe/index.h"
#include "vxe_fixture.h"

namespace vorn::vxe {
namespace {

// Counts the moves it sees and skips every second record on GetNext.
class CountingLayer : public CursorLayer {
 public:
  explicit CountingLayer(std::string* log, char tag) : log_(log), tag_(tag) {}
  Result GetNext(bool lock, uint8_t* buffer, RecordProps* props) override {
    *log_ += tag_;
    return CursorLayer::GetNext(lock, buffer, props);
  }
  Result GetCursorProps(CursorProps& props) override {
    const Result r = CursorLayer::GetCursorProps(props);
    props.recordSize = static_cast<uint16_t>(props.recordSize + 81);
    return r;
  }
  Result ResetRange() override { return kLayerRefused; }

 private:
  std::string* log_;
  char tag_;
};

class LayerTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    ASSERT_EQ(CreatePeople("people", 4), kOk);
    c_ = Open("people", true);
    AppendPerson(c_, "ANN", 31, 1990, true, "");
    AppendPerson(c_, "BOB", 42, 1980, false, "");
    AppendPerson(c_, "CID", 27, 2001, true, "");
  }
  void TearDown() override {
    if (c_) CloseCursor(c_);
    VxeTest::TearDown();
  }
  CursorHandle c_ = 0;
};

TEST_F(LayerTest, TheTopSeesTheCallsAndForwardsTheRest) {
  std::string log;
  CursorHandle a = 0, b = 0;
  ASSERT_EQ(StackLayer(c_, kLayerRelation, 16, std::make_unique<CountingLayer>(&log, 'a'), a), kOk);
  ASSERT_EQ(StackLayer(a, kLayerClone, 0, std::make_unique<CountingLayer>(&log, 'b'), b), kOk);
  // Only the top takes another layer.
  CursorHandle none = 0;
  EXPECT_NE(StackLayer(a, kLayerClone, 0, std::make_unique<CountingLayer>(&log, 'x'), none), kOk);
  EXPECT_EQ(none, 0u);

  EXPECT_EQ(LayerKind(b), kLayerClone);
  EXPECT_EQ(LayerKind(a), kLayerRelation);
  EXPECT_EQ(LayerKind(c_), kLayerEngine);
  EXPECT_EQ(NextLayer(b), a);
  EXPECT_EQ(NextLayer(a), c_);
  EXPECT_EQ(NextLayer(c_), 0u);
  EXPECT_EQ(LowestLayer(b), c_);
  EXPECT_EQ(TopLayer(c_), b);
  EXPECT_EQ(FindLayer(a)->PrivateSize(), 16u);
  EXPECT_EQ(FindLayerOfKind(b, kLayerRelation), FindLayer(a));

  EXPECT_EQ(Scan(b), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(log, "babababa");  // three records and the end, through both layers
  CursorProps p, plain;
  ASSERT_EQ(GetCursorProps(b, p), kOk);
  ASSERT_EQ(GetCursorProps(c_, plain), kOk);
  EXPECT_EQ(p.recordSize, plain.recordSize + 162);
  // An operation a layer does not override reaches the engine cursor.
  uint32_t count = 0;
  EXPECT_EQ(QuickCount(b, count), kOk);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(ResetRange(b), kLayerRefused);

  // Removing the lower layer relinks the chain under the top.
  CursorHandle top = b;
  ASSERT_EQ(RemoveLayer(top, a), kOk);
  EXPECT_EQ(top, b);
  EXPECT_EQ(NextLayer(b), c_);
  EXPECT_EQ(LayerKind(a), 0);
  log.clear();
  EXPECT_EQ(Scan(top), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(log, "bbbb");
  // Removing the top gives the handle below it.
  ASSERT_EQ(RemoveLayer(top, b), kOk);
  EXPECT_EQ(top, c_);
  EXPECT_EQ(TopLayer(c_), c_);
}

TEST_F(LayerTest, ClosingThroughTheTopClosesTheCursorAndItsLayers) {
  std::string log;
  CursorHandle a = 0;
  ASSERT_EQ(StackLayer(c_, kLayerRelation, 0, std::make_unique<CountingLayer>(&log, 'a'), a), kOk);
  CursorHandle top = a;
  EXPECT_EQ(CloseCursor(top), kOk);
  EXPECT_EQ(top, 0u);
  EXPECT_EQ(FindLayer(a), nullptr);
  uint32_t count = 0;
  EXPECT_EQ(QuickCount(c_, count), kInvalidHandle);
  EXPECT_EQ(GetNext(a, false, nullptr, nullptr), kInvalidHandle);
  c_ = 0;
}

TEST_F(LayerTest, AClonesReadsKeepTheOrderAndSkipTheMainCursorsFilters) {
  IndexDesc d;
  d.tagName = "NAME";
  d.keyExpression = "NAME";
  ASSERT_EQ(AddIndex(db_, c_, d), kOk);
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  FilterTreeWriter w;
  const std::vector<uint8_t> tree = w.Finish(w.Binary(kOpGreater, w.Field(2, "AMOUNT"), w.Number(30)));
  FilterHandle f = 0;
  ASSERT_EQ(AddFilter(c_, nullptr, 5, false, tree.data(), nullptr, f), kOk);
  ASSERT_EQ(ActivateFilter(c_, f), kOk);
  EXPECT_EQ(Scan(c_), (std::vector<uint32_t>{1, 2}));

  CursorHandle clone = 0;
  ASSERT_EQ(CloneCursor(c_, clone), kOk);
  EXPECT_EQ(Scan(clone), (std::vector<uint32_t>{1, 2, 3}));
  // The key search finds what the main cursor's filter hides.
  const uint8_t key[] = "CID       ";
  uint32_t at = 0;
  EXPECT_EQ(SetToKey(clone, 0, key, 10, nullptr, &at), kOk);
  EXPECT_EQ(at, 3u);
  // A record the main cursor appends is read through the clone at once.
  AppendPerson(c_, "ABE", 50, 1970, true, "");
  EXPECT_EQ(Scan(clone), (std::vector<uint32_t>{4, 1, 2, 3}));
  // The clone reads only.
  std::vector<uint8_t> rec(64);
  EXPECT_EQ(SetToRecordNo(clone, 1), kOk);
  EXPECT_NE(Modify(clone, rec.data(), false), kOk);
  EXPECT_EQ(CloseCursor(clone), kOk);
  EXPECT_EQ(Scan(c_), (std::vector<uint32_t>{4, 1, 2}));
}

// A filter callback meets the cache's records: the cached bytes of a changed
// one, and a new one by its number above every table record; a bookmark of
// the new record leads back to it; a cached deletion and recall leave the
// file alone.
TEST_F(LayerTest, CachedRecordsAreWhatFiltersAndBookmarksMeet) {
  CursorHandle cached = 0;
  ASSERT_EQ(BeginCachedUpdates(c_, cached), kOk);
  const std::vector<uint8_t> before = Bytes("people.dbf");
  CursorProps p;
  ASSERT_EQ(GetCursorProps(cached, p), kOk);
  std::vector<uint8_t> rec(p.recordSize);
  ASSERT_EQ(SetToRecordNo(cached, 2), kOk);
  ASSERT_EQ(GetCurrent(cached, false, rec.data(), nullptr), kOk);
  FieldValue v = std::string("BEA");
  ASSERT_EQ(PutField(cached, 1, rec.data(), &v), kOk);
  ASSERT_EQ(Modify(cached, rec.data(), false), kOk);
  v = std::string("DAN");
  ASSERT_EQ(PutField(cached, 1, rec.data(), &v), kOk);
  ASSERT_EQ(Insert(cached, false, rec.data()), kOk);
  Bookmark mark;
  ASSERT_EQ(GetBookmark(cached, mark), kOk);
  EXPECT_GE(mark.recordNo, kCachedRecordBase);

  struct Seen {
    std::vector<std::pair<uint32_t, std::string>> records;
  } seen;
  const FilterCallback offer = [](void* data, uint8_t* record, uint32_t n) -> uint16_t {
    static_cast<Seen*>(data)->records.emplace_back(n, std::string(reinterpret_cast<char*>(record) + 1, 3));
    return kFilterPass;
  };
  FilterHandle f = 0;
  ASSERT_EQ(AddFilter(cached, &seen, 1, false, nullptr, offer, f), kOk);
  ASSERT_EQ(ActivateFilter(cached, f), kOk);
  std::vector<RecordProps> props;
  ASSERT_EQ(SetToBegin(cached), kOk);
  for (RecordProps r; GetNext(cached, false, nullptr, &r) == kOk;) props.push_back(r);
  const std::vector<std::pair<uint32_t, std::string>> expected = {
      {1, "ANN"}, {2, "BEA"}, {3, "CID"}, {kCachedRecordBase, "DAN"}};
  EXPECT_EQ(seen.records, expected);
  ASSERT_EQ(props.size(), 4u);
  EXPECT_EQ(props[3].status, 2);
  EXPECT_EQ(props[1].status, 0);

  ASSERT_EQ(SetToBegin(cached), kOk);
  ASSERT_EQ(SetToBookmark(cached, mark), kOk);
  ASSERT_EQ(GetCurrent(cached, false, rec.data(), nullptr), kOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec.data()) + 1, 3), "DAN");
  ASSERT_EQ(SetToRecordNo(cached, 1), kOk);
  ASSERT_EQ(Delete(cached), kOk);
  ASSERT_EQ(Undelete(cached), kOk);
  uint32_t count = 0;
  ASSERT_EQ(ExactCount(cached, count), kOk);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(Bytes("people.dbf"), before);  // nothing of it reached the file

  // Dropped: the new record's bookmark leads nowhere.
  ASSERT_EQ(ApplyCachedUpdates(cached, kCachedCancel), kOk);
  EXPECT_EQ(SetToBookmark(cached, mark), kEndOfFile);
  CursorHandle plain = 0;
  ASSERT_EQ(EndCachedUpdates(cached, plain), kOk);
  EXPECT_EQ(plain, c_);
}

// The cached index order follows every change of the cache (each change
// moves only the changed record's key): after each of a run of rewrites,
// new records and deletion marks, a walk of the order meets the records
// sorted by their cached amounts (record number within equal amounts), as
// a fresh cursor would after the cache was written.
TEST_F(LayerTest, ACachedOrderFollowsEachChangeOfTheCache) {
  std::vector<double> amount = {31, 42, 27};
  for (int i = 0; i < 17; ++i) {
    amount.push_back((i * 7) % 23);
    AppendPerson(c_, "P" + std::to_string(i), amount.back(), 2000, true, "");
  }
  IndexDesc d;
  d.tagName = "AMT";
  d.keyExpression = "AMOUNT";
  d.expression = 1;
  ASSERT_EQ(AddIndex(db_, c_, d), kOk);
  ASSERT_EQ(SwitchToIndex(c_, "", "AMT", false), kOk);
  CursorHandle cached = 0;
  ASSERT_EQ(BeginCachedUpdates(c_, cached), kOk);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(cached, p), kOk);
  std::vector<uint8_t> rec(p.recordSize);
  std::vector<uint32_t> numbers;
  for (uint32_t n = 1; n <= amount.size(); ++n) numbers.push_back(n);
  auto expectOrder = [&](int step) {
    std::vector<uint32_t> expected = numbers;
    auto amountOf = [&](uint32_t n) {
      return amount[n >= kCachedRecordBase ? 20 + (n - kCachedRecordBase) : n - 1];
    };
    std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
      return amountOf(a) < amountOf(b) || (amountOf(a) == amountOf(b) && a < b);
    });
    std::vector<uint32_t> walked;
    ASSERT_EQ(SetToBegin(cached), kOk);
    for (RecordProps r; GetNext(cached, false, nullptr, &r) == kOk;) walked.push_back(r.physicalNo);
    EXPECT_EQ(walked, expected) << "after step " << step;
  };
  amount.resize(20);
  std::vector<uint32_t> unwritten;  // new records deleted again never reach the table
  for (int step = 0; step < 40; ++step) {
    const double value = (step * 11) % 29;
    if (step % 7 == 3) {
      // A new record.
      ASSERT_EQ(InitRecord(cached, rec.data()), kOk);
      FieldValue v = value;
      ASSERT_EQ(PutField(cached, 2, rec.data(), &v), kOk);
      ASSERT_EQ(Insert(cached, false, rec.data()), kOk);
      RecordProps r;
      ASSERT_EQ(GetCurrent(cached, false, nullptr, &r), kOk);
      numbers.push_back(r.physicalNo);
      amount.push_back(value);
    } else {
      // A rewrite, now and then of a new record, or a deletion mark (which moves nothing).
      const uint32_t n = numbers[static_cast<size_t>(step * 5) % numbers.size()];
      ASSERT_EQ(SetToRecordNo(cached, n), kOk);
      ASSERT_EQ(GetCurrent(cached, false, rec.data(), nullptr), kOk);
      if (step % 5 == 4) {
        ASSERT_EQ(Delete(cached), kOk);
        if (n >= kCachedRecordBase) unwritten.push_back(n);
      } else {
        FieldValue v = value;
        ASSERT_EQ(PutField(cached, 2, rec.data(), &v), kOk);
        ASSERT_EQ(Modify(cached, rec.data(), false), kOk);
        amount[n >= kCachedRecordBase ? 20 + (n - kCachedRecordBase) : n - 1] = value;
      }
    }
    expectOrder(step);
  }
  // Written to the table, the order is the table's own.
  ASSERT_EQ(ApplyCachedUpdates(cached, kCachedWrite), kOk);
  ASSERT_EQ(ApplyCachedUpdates(cached, kCachedAccept), kOk);
  CursorHandle plain = 0;
  ASSERT_EQ(EndCachedUpdates(cached, plain), kOk);
  std::vector<double> sorted;
  for (uint32_t n : numbers)
    if (std::find(unwritten.begin(), unwritten.end(), n) == unwritten.end())
      sorted.push_back(amount[n >= kCachedRecordBase ? 20 + (n - kCachedRecordBase) : n - 1]);
  std::sort(sorted.begin(), sorted.end());
  std::vector<double> walked;
  ASSERT_EQ(SetToBegin(plain), kOk);
  for (RecordProps r; GetNext(plain, false, rec.data(), &r) == kOk;) {
    FieldValue v;
    bool blank = false;
    ASSERT_EQ(GetField(plain, 2, rec.data(), v, blank), kOk);
    walked.push_back(std::get<double>(v));
  }
  EXPECT_EQ(walked, sorted);
}

}  // namespace
}  // namespace vorn::vxe
