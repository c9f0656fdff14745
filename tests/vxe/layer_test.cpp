// Cursor layers: the stack's top is the handle callers use, each layer
// sees the calls it overrides and forwards the rest, removal relinks the
// chain, closing the cursor takes its layers along; clone cursors read the
// same table and order without the main cursor's filters.
#include "vxe/layers.h"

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

}  // namespace
}  // namespace vorn::vxe
