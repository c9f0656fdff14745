// Index keys on Qel expressions: the shapes and bytes the key callbacks give
// for each kind of value, refusals, a dead object after its table closed,
// the comparison of expression texts; and the engine cursor's key services
// (key value types, FindKey, key ranges, constraint kinds, key buffers and
// bookmarks under another order).
#include <cstring>

#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/index_expressions.h"
#include "data/workarea/work_areas.h"
#include "data_fixture.h"
#include "engine/compiler/compiler_startup.h"
#include "vxe/index.h"
#include "host/os/packed_decimal.h"

namespace vorn::data {
namespace {

class IndexKeysTest : public DataLayerTest {
 protected:
  static void SetUpTestSuite() {
    DataLayerTest::SetUpTestSuite();
    InitCompiler();
  }
  void TearDown() override {
    CloseWorkArea(0);
    Errors().current = 0;
    DataLayerTest::TearDown();
  }
  CFenwaDriver& Use() {
    TableOpenRequest request;
    request.tableName = u"people.dbf";
    request.tableKind = 1;
    UseTable(0, request, kOpenExclusive);
    return GetTableDriver(0);
  }
  // An expression object of the driver's table; null when refused.
  vxe::ExpObj* Make(CFenwaDriver& d, const std::string& text, bool bcd, uint16_t& answer) {
    SetEngineCallbackDriver(&d, 3);
    vxe::IndexCallbackInfo info;
    info.expression = text;
    info.flags = bcd ? 1 : 0;
    const uintptr_t client = reinterpret_cast<uintptr_t>(&EngineCallbackContext());
    EXPECT_EQ(FenwaIndexExpressionCB(vxe::kCbIndexBuffers, client, &info), 0);
    answer = FenwaIndexExpressionCB(vxe::kCbIndexObject, client, &info);
    return info.object;
  }
  // The record of PEOPLE with the given name and age.
  static std::vector<uint8_t> Record(const char* name, const char* age) {
    std::vector<uint8_t> r(14, ' ');
    std::memcpy(r.data() + 1, name, std::strlen(name));
    std::memcpy(r.data() + 11, age, 3);
    return r;
  }
};

TEST_F(IndexKeysTest, KeyShapesAndBytesByKind) {
  Start();
  CFenwaDriver& d = Use();
  std::vector<uint8_t> three = Record("ANN", "  3"), fourteen = Record("BOB", " 14");
  struct Case {
    const char* expression;
    bool bcd;
    uint16_t type, length;
    std::vector<uint8_t> key3, key14;  // the keys of the two records
  };
  auto text = [](const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s)); };
  auto dbl = [](double v) {
    std::vector<uint8_t> b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  auto bcd = [](const char* s) {
    PackedDecimal p;
    ParseDecimalToBcd(s, p);
    return std::vector<uint8_t>(p.begin(), p.end());
  };
  const Case cases[] = {
      // The probe reads a numeric field as 10: a string of 10; shorter values are padded, longer cut.
      {"REPLICATE('A', age)", false, 513, 10, text("AAA       "), text("AAAAAAAAAA")},
      {"age > 5", false, 516, 1, text("F"), text("T")},
      {"CTOD('')", false, 517, 8, dbl(1e100), dbl(1e100)},
      {"age", true, 529, 12, bcd("3"), bcd("14")},
      {"age", false, 514, 8, dbl(3), dbl(14)},
      {"age + 0", false, 528, 8, dbl(3), dbl(14)},
      {"age * 1.5", true, 529, 12, bcd("4.5"), bcd("21")},
  };
  for (const Case& k : cases) {
    uint16_t answer = 9;
    vxe::ExpObj* o = Make(d, k.expression, k.bcd, answer);
    ASSERT_EQ(answer, 0) << k.expression;
    ASSERT_NE(o, nullptr);
    uint16_t type = 0, length = 0;
    o->keyInfo(o, &type, &length, nullptr, nullptr);
    EXPECT_EQ(type, k.type) << k.expression;
    EXPECT_EQ(length, k.length) << k.expression;
    std::vector<uint8_t> key(length);
    EXPECT_EQ(o->keyGen(o, three.data(), 1, key.data()), 0) << k.expression;
    EXPECT_EQ(key, k.key3) << k.expression;
    EXPECT_EQ(o->keyGen(o, fourteen.data(), 2, key.data()), 0) << k.expression;
    EXPECT_EQ(key, k.key14) << k.expression;
    o->keyEnd(o);
  }
  // FOR conditions: true passes (1), false and refused give 0.
  uint16_t answer = 9;
  vxe::ExpObj* f = Make(d, "age > 5", false, answer);
  uint32_t result = 7;
  f->recFilter(f, fourteen.data(), 2, &result);
  EXPECT_EQ(result, 1u);
  f->recFilter(f, three.data(), 1, &result);
  EXPECT_EQ(result, 0u);
  // Equivalent texts differ only in the case of names and in blanks.
  EXPECT_EQ(f->exprEqual(f, "AGE>5"), 1);
  EXPECT_EQ(f->exprEqual(f, "5 < age"), 0);
  EXPECT_EQ(ExpressionTextsEqual(u"name + STR(age)", u"NAME+STR( AGE )"), 1);
  EXPECT_EQ(ExpressionTextsEqual(u"name + STR(age)", u"STR(age) + name"), 0);
  f->keyEnd(f);
  EXPECT_EQ(LiveExpressionObjects(), 0);
}

TEST_F(IndexKeysTest, RefusedKindsAndADeadObject) {
  Start();
  CFenwaDriver& d = Use();
  uint16_t answer = 0;
  // A code block is no key: refused, the object left for the engine to end once.
  vxe::ExpObj* o = Make(d, "{|| 1}", false, answer);
  EXPECT_EQ(answer, 2);
  if (o) o->keyEnd(o);
  // A name that is no field: the compile or the probe fails with the error pending.
  o = Make(d, "nosuchname", false, answer);
  EXPECT_EQ(answer, 2);
  EXPECT_NE(Errors().current, 0);
  Errors().current = 0;
  EXPECT_EQ(o, nullptr);
  // After its table closed an object answers 2, and again.
  o = Make(d, "name", false, answer);
  ASSERT_EQ(answer, 0);
  CloseWorkArea(0);
  std::vector<uint8_t> record = Record("ANN", " 31"), key(10);
  EXPECT_EQ(o->keyGen(o, record.data(), 1, key.data()), 2);
  Use();
  EXPECT_EQ(o->keyGen(o, record.data(), 1, key.data()), 2);
  o->keyEnd(o);
  EXPECT_EQ(LiveExpressionObjects(), 0);
}

TEST_F(IndexKeysTest, CursorKeyServicesAndBookmarks) {
  Start();
  CFenwaDriver& d = Use();
  CVXERowSet& cursor = *d.Rowset().Native();
  EXPECT_EQ(cursor.KeyValueType(0), 0) << "natural order";
  ASSERT_EQ(d.CreateIndex(u"CTOD('') + age", 0x100, u"", u"", u"", u"DAYS"), 0);
  EXPECT_EQ(cursor.KeyValueType(0), kTypeDate);
  ASSERT_EQ(d.CreateIndex(u"name", 0x100, u"", u"", u"", u"NAME"), 0);
  EXPECT_EQ(cursor.KeyValueType(0), 1);
  // FindKey: one value on a Tazra table; nearest stands where the engine's nearest search does.
  std::vector<CVar> values(2);
  values[0].SetString(u"BZ");
  values[1].SetInt(1);
  EXPECT_EQ(RaisedError([&] { cursor.FindKey(values, false); }), 59u);
  values[1].Clear();
  values.pop_back();
  d.GoToRecord(1, 0);
  EXPECT_EQ(cursor.FindKey(values, false), 0);
  EXPECT_EQ(d.RecordNumber(), 1) << "no move without nearest";
  EXPECT_EQ(cursor.FindKey(values, true), 1);
  EXPECT_EQ(d.RecordNumber(), 3) << "CID follows BZ";
  values[0].Clear();
  // Key buffers of different lengths never compare equal.
  CIndexKeyInfo a, b;
  a.valid = b.valid = true;
  a.data = b.data = std::vector<uint8_t>(10, 'A');
  a.keyLength = 10;
  b.keyLength = 9;
  EXPECT_EQ(SameKey(a, cursor.Handle(), b), 0);
  b.keyLength = 10;
  EXPECT_EQ(SameKey(a, cursor.Handle(), b), 1);
  // A bookmark taken under a descending tag brings it back; a new bookmark is refused everywhere.
  ASSERT_EQ(d.CreateIndex(u"name", 0x500, u"", u"", u"", u"DNAME"), 0);
  d.GoToRecord(2, 0);
  CDbBookmark mark;
  cursor.GetBookmark(mark);
  d.SetOrderNumber(0);
  EXPECT_EQ(cursor.CurrentIndexName(), u"");
  EXPECT_EQ(cursor.GoToBookmark(mark), 0u);
  EXPECT_EQ(cursor.CurrentIndexName(), u"DNAME");
  d.Skip(1, 0);
  EXPECT_EQ(d.RecordNumber(), 1) << "BOB, then ANN in DNAME order";
  CDbBookmark fresh;
  EXPECT_EQ(fresh.cursorNumber, 0xFFFF);
  EXPECT_EQ(cursor.GoToBookmark(fresh), 184u);
}

TEST_F(IndexKeysTest, KeyRangesAndConstraintKinds) {
  Start();
  CFenwaDriver& d = Use();
  CVXERowSet& cursor = *d.Rowset().Native();
  std::vector<CVar> open(1), bob(1);
  open[0].type = kTypeNull;
  bob[0].SetString(u"BOB");
  EXPECT_EQ(cursor.SetRange(open, bob), 0) << "natural order has no range";
  EXPECT_EQ(cursor.HasConstraint(2), 0);
  ASSERT_EQ(d.CreateIndex(u"name", 0x300, u"", u"", u"", u"UNAME"), 0);
  ASSERT_EQ(d.CreateIndex(u"name", 0x500, u"", u"", u"", u"DNAME"), 0);
  EXPECT_EQ(cursor.HasConstraint(2), 1) << "UNAME is unique";
  EXPECT_EQ(cursor.HasConstraint(1), 0);
  // The untyped null leaves the low end open; on the descending DNAME the
  // range still runs from the low value to the high one: BOB, then ANN.
  EXPECT_EQ(cursor.SetRange(open, bob), 1);
  EXPECT_EQ(d.RecordNumber(), 2);
  d.Skip(1, 0);
  EXPECT_EQ(d.RecordNumber(), 1);
  d.Skip(1, 0);
  EXPECT_EQ(d.Eof(), 1);
  // One list for both ends.
  EXPECT_EQ(cursor.SetRange(bob, bob), 1);
  EXPECT_EQ(d.RecordNumber(), 2);
  d.Skip(1, 0);
  EXPECT_EQ(d.Eof(), 1);
  EXPECT_EQ(cursor.ClearRange(), 1);
  d.GoTop(0);
  EXPECT_EQ(d.RecordNumber(), 3) << "CID heads the whole descending order";
  EXPECT_NE(RaisedError([&] { cursor.ApplyCachedUpdates(0); }), 0u);
  bob[0].Clear();
}

}  // namespace
}  // namespace vorn::data
