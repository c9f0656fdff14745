// Indexes: the bytes of .mdx and .ndx files, page splits and maintenance on
// writes, key search and ranges, and damaged index files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/dbf_format.h"
#include "vxe/index.h"
#include "vxe/index_file.h"
#include "host/os/packed_decimal.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

using namespace std::string_literals;

class IndexTest : public VxeTest {
 protected:
  // PEOPLE: NAME C(10), AGE N(3).
  void MakePeople(const std::vector<std::pair<std::string, int>>& rows) {
    TableDesc t;
    t.name = "people";
    t.level = 4;
    t.fields = {Field("NAME", kNativeChar, 10), Field("AGE", kNativeNumeric, 3)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
    c_ = Open("people", true);
    for (const auto& [name, age] : rows) Append(name, age);
  }
  void Append(const std::string& name, int age) {
    std::vector<uint8_t> rec(RecordSize());
    ASSERT_EQ(InitRecord(c_, rec.data()), kOk);
    FieldValue v = name;
    ASSERT_EQ(PutField(c_, 1, rec.data(), &v), kOk);
    v = static_cast<double>(age);
    ASSERT_EQ(PutField(c_, 2, rec.data(), &v), kOk);
    ASSERT_EQ(Insert(c_, false, rec.data()), kOk);
  }
  uint16_t RecordSize() {
    CursorProps p;
    EXPECT_EQ(GetCursorProps(c_, p), kOk);
    return p.recordSize;
  }
  Result AddTag(const std::string& tag, const std::string& key, const std::string& file = "") {
    IndexDesc d;
    d.tagName = tag;
    d.fileName = file;
    d.keyExpression = key;
    d.expression = 1;
    return AddIndex(db_, c_, d);
  }
  // Record numbers in the controlling order.
  std::vector<uint32_t> Walk() {
    std::vector<uint32_t> out;
    EXPECT_EQ(SetToBegin(c_), kOk);
    RecordProps p;
    while (GetNext(c_, false, nullptr, &p) == kOk) out.push_back(p.physicalNo);
    return out;
  }
  uint32_t Current() {
    RecordProps p;
    EXPECT_EQ(GetCurrent(c_, false, nullptr, &p), kOk);
    return p.physicalNo;
  }
  static std::vector<uint8_t> Slice(const std::vector<uint8_t>& b, size_t at, size_t n) {
    return std::vector<uint8_t>(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
  }
  static std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
  CursorHandle c_ = 0;
};

TEST_F(IndexTest, ProductionTagBytesAndHeaderFlag) {
  MakePeople({{"ANN", 31}, {"BOB", 42}, {"CID", 27}});
  ASSERT_EQ(AddTag("name", "NAME"), kOk);
  ASSERT_EQ(CloseCursor(c_), kOk);
  EXPECT_EQ(Bytes("people.dbf")[28], 1) << "production index flag";
  const std::vector<uint8_t> b = Bytes("people.mdx");
  ASSERT_EQ(b.size(), 2048u + 2 * 1024u) << "header, tag header, one leaf";
  // File header: version, created 2024-03-09, table name, 1024-byte blocks.
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(Slice(b, 4, 7), Text("PEOPLE\0"s));
  EXPECT_EQ(Slice(b, 20, 10), (std::vector<uint8_t>{2, 0, 0, 4, 1, 0x30, 0x20, 0, 1, 0}));
  EXPECT_EQ(Slice(b, 32, 4), (std::vector<uint8_t>{8, 0, 0, 0})) << "blocks in the file";
  // Tag table entry 1: header at block 4, "NAME", C.
  EXPECT_EQ(Slice(b, 544, 9), (std::vector<uint8_t>{4, 0, 0, 0, 'N', 'A', 'M', 'E', 0}));
  EXPECT_EQ(b[544 + 20], 'C');
  // Tag header: root at block 6, C key of 10 bytes in 16-byte items, 63 a page.
  const size_t th = 2048;
  EXPECT_EQ(Slice(b, th, 4), (std::vector<uint8_t>{6, 0, 0, 0}));
  EXPECT_EQ(b[th + 9], 'C');
  EXPECT_EQ(Slice(b, th + 12, 8), (std::vector<uint8_t>{10, 0, 63, 0, 0, 0, 16, 0}));
  EXPECT_EQ(Slice(b, th + 24, 5), Text("NAME\0"s));
  // The leaf: 3 keys, then record number + key items; the pointer after the last key is 0.
  const size_t leaf = 3072;
  EXPECT_EQ(Slice(b, leaf, 8), (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Slice(b, leaf + 8, 14), (std::vector<uint8_t>{1, 0, 0, 0, 'A', 'N', 'N', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
  EXPECT_EQ(Slice(b, leaf + 24, 7), (std::vector<uint8_t>{2, 0, 0, 0, 'B', 'O', 'B'}));
  EXPECT_EQ(Slice(b, leaf + 40, 7), (std::vector<uint8_t>{3, 0, 0, 0, 'C', 'I', 'D'}));
  EXPECT_EQ(Slice(b, leaf + 56, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(IndexTest, NdxNumericKeysAreDoublesAndMdxNumericKeysBcd) {
  MakePeople({{"ANN", 31}, {"BOB", 42}, {"CID", 27}});
  IndexDesc d;
  d.fileName = "agex";
  d.keyExpression = "AGE";
  ASSERT_EQ(AddIndex(db_, c_, d), kOk);
  ASSERT_EQ(AddTag("AGE", "age"), kOk);
  IndexDesc got;
  ASSERT_EQ(GetIndexDesc(c_, 2, got), kOk) << "the .ndx counts first";
  EXPECT_EQ(got.tagName, "AGE");
  EXPECT_EQ(got.keyType, kKeyBcd);
  EXPECT_EQ(got.keyLength, 12);
  ASSERT_EQ(CloseCursor(c_), kOk);
  const std::vector<uint8_t> b = Bytes("agex.ndx");
  ASSERT_EQ(b.size(), 1024u);
  EXPECT_EQ(Slice(b, 0, 24), (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 8, 0, 31, 0, 1, 0, 16, 0,
                                                   2, 2, 0, 0}));
  EXPECT_EQ(Slice(b, 24, 4), Text("AGE\0"s));
  // Leaf: 3 keys: 27 (record 3), 31 (1), 42 (2) as doubles.
  EXPECT_EQ(Slice(b, 512, 4), (std::vector<uint8_t>{3, 0, 0, 0}));
  const struct {
    uint32_t record;
    double key;
  } want[] = {{3, 27}, {1, 31}, {2, 42}};
  for (int i = 0; i < 3; ++i) {
    const size_t at = 516 + 16 * i;
    EXPECT_EQ(Get32(b.data() + at), 0u);
    EXPECT_EQ(Get32(b.data() + at + 4), want[i].record);
    double key;
    std::memcpy(&key, b.data() + at + 8, 8);
    EXPECT_EQ(key, want[i].key);
  }
  // The .mdx tag holds the packed decimals of the values.
  const std::vector<uint8_t> m = Bytes("people.mdx");
  PackedDecimal k27;
  ParseDecimalToBcd("27", k27);
  EXPECT_EQ(Slice(m, 3072 + 8 + 4, 12), std::vector<uint8_t>(k27.begin(), k27.end()));
}

TEST_F(IndexTest, PageSplitsAndMaintenanceKeepOrderAcrossReopen) {
  MakePeople({});
  std::mt19937 rng(7);
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) {
    std::string s;
    for (int j = 0; j < 6; ++j) s += static_cast<char>('A' + rng() % 26);
    names.push_back(s);
    Append(s, i % 100);
  }
  ASSERT_EQ(AddTag("NAME", "NAME"), kOk);
  // Maintenance: appends and changes after the build.
  for (int i = 0; i < 500; ++i) {
    std::string s = "M" + std::to_string(rng() % 100000);
    names.push_back(s);
    Append(s, 1);
  }
  // Keys above every other one grow the last chunk at its end.
  for (const char* s : {"ZZZZZZZZZ1", "ZZZZZZZZZ2"}) {
    names.push_back(s);
    Append(s, 1);
  }
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  ASSERT_EQ(SetToRecordNo(c_, 10), kOk);
  std::vector<uint8_t> rec(RecordSize());
  ASSERT_EQ(GetCurrent(c_, false, rec.data(), nullptr), kOk);
  std::memcpy(rec.data() + 1, "AAAAAAAAAA", 10);
  ASSERT_EQ(Modify(c_, rec.data(), false), kOk);
  std::string gone = names[9];
  gone.resize(10, ' ');
  names[9] = "AAAAAAAAAA";
  // Every key is found after the splits and changes; the changed one's old key is not.
  for (const std::string& name : names) {
    std::string key = name;
    key.resize(10, ' ');
    bool exact = false;
    ASSERT_EQ(SetToKey(c_, 0, reinterpret_cast<const uint8_t*>(key.data()), 10, &exact), kOk) << key;
    EXPECT_TRUE(exact) << key;
  }
  EXPECT_EQ(SetToKey(c_, 0, reinterpret_cast<const uint8_t*>(gone.data()), 10), kRecordNotFound);
  ASSERT_EQ(CloseCursor(c_), kOk);
  c_ = Open("people", true);
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  std::vector<uint32_t> want(names.size());
  for (uint32_t i = 0; i < want.size(); ++i) want[i] = i + 1;
  std::stable_sort(want.begin(), want.end(), [&](uint32_t a, uint32_t b) {
    std::string x = names[a - 1], y = names[b - 1];
    x.resize(10, ' ');
    y.resize(10, ' ');
    return x < y;
  });
  EXPECT_EQ(Walk(), want);
  EXPECT_EQ(want.front(), 10u);
  // The tree has more than one level: the root is a branch (its pointer after the last key is set).
  const std::vector<uint8_t> b = Bytes("people.mdx");
  const uint32_t root = Get32(b.data() + 2048);
  const uint32_t n = Get32(b.data() + root * 512);
  EXPECT_NE(Get32(b.data() + root * 512 + 8 + n * 16), 0u);
  ASSERT_EQ(CloseCursor(c_), kOk);
}

// A bulk build orders keys as the collation does, also where keys share a
// long prefix, differ only past the first eight characters after it, or only
// in case or accents; equal keys keep record order, in both directions.
TEST_F(IndexTest, BulkBuildOrdersKeysAsTheCollation) {
  MakePeople({});
  std::mt19937 rng(11);
  const std::string alphabet = "aAbB eE\xE9\xC9" "09zZ";
  std::vector<std::string> names;
  for (int i = 0; i < 2000; ++i) {
    std::string s = "PRE";
    const size_t n = rng() % 8;
    for (size_t j = 0; j < n; ++j) s += alphabet[rng() % alphabet.size()];
    s.resize(10, ' ');
    names.push_back(s);
    Append(s, 1);
  }
  const LanguageDriverDesc* driver = FindLanguageDriver("TZWINUS0");
  ASSERT_TRUE(driver && driver->weighted);
  for (const bool descending : {false, true}) {
    IndexDesc d;
    d.tagName = descending ? "DOWN" : "UP";
    d.keyExpression = "NAME";
    d.expression = 1;
    d.descending = descending ? 1 : 0;
    ASSERT_EQ(AddIndex(db_, c_, d), kOk);
    ASSERT_EQ(SwitchToIndex(c_, "", d.tagName, false), kOk);
    std::vector<uint32_t> want(names.size());
    for (uint32_t i = 0; i < want.size(); ++i) want[i] = i + 1;
    std::stable_sort(want.begin(), want.end(), [&](uint32_t a, uint32_t b) {
      const int c = CompareNative(*driver, names[a - 1].data(), 10, names[b - 1].data(), 10);
      return descending ? c > 0 : c < 0;
    });
    EXPECT_EQ(Walk(), want) << d.tagName;
    // A search in either direction stands on the first record of the key
    // (mode 0) or on the first one after every record of the key (mode 1).
    auto same = [&](uint32_t r, const std::string& key) {
      return CompareNative(*driver, names[r - 1].data(), 10, key.data(), 10) == 0;
    };
    for (size_t i = 0; i < names.size(); i += 37) {
      const std::string& key = names[i];
      const auto first = std::find_if(want.begin(), want.end(), [&](uint32_t r) { return same(r, key); });
      const auto after = std::find_if(first, want.end(), [&](uint32_t r) { return !same(r, key); });
      const auto* bytes = reinterpret_cast<const uint8_t*>(key.data());
      ASSERT_EQ(SetToKey(c_, 0, bytes, 10), kOk) << key;
      EXPECT_EQ(Current(), *first) << d.tagName << " " << key;
      if (after == want.end()) {
        EXPECT_EQ(SetToKey(c_, 1, bytes, 10), kEndOfFile) << key;
      } else {
        ASSERT_EQ(SetToKey(c_, 1, bytes, 10), kOk) << key;
        EXPECT_EQ(Current(), *after) << d.tagName << " " << key;
      }
    }
  }
  ASSERT_EQ(CloseCursor(c_), kOk);
}

TEST_F(IndexTest, SeekExactPartialNearestAndRanges) {
  MakePeople({{"ANN", 31}, {"BOB", 42}, {"CID", 27}, {"BOB", 50}});
  ASSERT_EQ(AddTag("NAME", "NAME"), kOk);
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  const struct {
    uint16_t mode;
    const char* key;
    uint16_t length;
    Result result;
    uint32_t record;  // 0: not on a record
  } cases[] = {
      {0, "BOB       ", 10, kOk, 2},  {0, "BO", 2, kOk, 2},           {0, "BZ", 2, kRecordNotFound, 0},
      {2, "BZ", 2, kOk, 3},           {2, "ZZ", 2, kEndOfFile, 0},   {1, "BOB", 3, kOk, 3},
  };
  for (const auto& k : cases) {
    ASSERT_EQ(SetToBegin(c_), kOk);
    EXPECT_EQ(SetToKey(c_, k.mode, reinterpret_cast<const uint8_t*>(k.key), k.length), k.result) << k.key;
    if (k.record) {
      EXPECT_EQ(Current(), k.record) << k.key;
    }
  }
  bool found = false;
  ASSERT_EQ(LookupKey(c_, 0, reinterpret_cast<const uint8_t*>("CI"), 2, found), kOk);
  EXPECT_TRUE(found);
  // Range B..B: both BOBs; an open low end starts at the first key.
  ASSERT_EQ(SetRange(c_, reinterpret_cast<const uint8_t*>("B"), 1, reinterpret_cast<const uint8_t*>("B"), 1, true), kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{2, 4}));
  ASSERT_EQ(SetRange(c_, nullptr, 0, reinterpret_cast<const uint8_t*>("BOB"), 3, true), kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 2, 4}));
  ASSERT_EQ(ResetRange(c_), kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 2, 4, 3}));
  // A descending tag meets the high end first: the ends are exchanged.
  IndexDesc d;
  d.tagName = "DNAME";
  d.keyExpression = "NAME";
  d.descending = 1;
  ASSERT_EQ(AddIndex(db_, c_, d), kOk);
  ASSERT_EQ(SwitchToIndex(c_, "", "DNAME", false), kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{3, 2, 4, 1}));
  ASSERT_EQ(SetRange(c_, reinterpret_cast<const uint8_t*>("ANN"), 3, reinterpret_cast<const uint8_t*>("BOB"), 3, true),
            kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{2, 4, 1}));
  ASSERT_EQ(CloseCursor(c_), kOk);
}

// A distinct tag refuses a second record with its key, on insert and on
// rewrite, leaving the table and its keys as they were. With the upkeep
// put off the other tags keep their old keys until it resumes and rebuilds
// them; the distinct tag goes on refusing, also a key repeated among the
// new records.
TEST_F(IndexTest, DistinctTagsRefuseRepeatedKeysAlsoWhileTheUpkeepIsPutOff) {
  MakePeople({{"ANN", 31}, {"BOB", 42}});
  IndexDesc d;
  d.tagName = "NAME";
  d.keyExpression = "NAME";
  d.unique = 33;
  ASSERT_EQ(AddIndex(db_, c_, d), kOk);
  ASSERT_EQ(AddTag("AGE", "AGE"), kOk);
  std::vector<uint8_t> rec(RecordSize());
  auto put = [&](const std::string& name, int age) {
    EXPECT_EQ(InitRecord(c_, rec.data()), kOk);
    FieldValue v = name;
    EXPECT_EQ(PutField(c_, 1, rec.data(), &v), kOk);
    v = static_cast<double>(age);
    EXPECT_EQ(PutField(c_, 2, rec.data(), &v), kOk);
  };
  put("ANN", 5);
  EXPECT_EQ(Insert(c_, false, rec.data()), kKeyViolation);
  uint32_t count = 0;
  ASSERT_EQ(ExactCount(c_, count), kOk);
  EXPECT_EQ(count, 2u);
  ASSERT_EQ(SetToRecordNo(c_, 2), kOk);
  put("ANN", 42);
  EXPECT_EQ(Modify(c_, rec.data(), false), kKeyViolation);
  ASSERT_EQ(SwitchToIndex(c_, "", "AGE", false), kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(DeferIndexUpkeep(c_, true), kOk);
  put("CID", 7);
  EXPECT_EQ(Insert(c_, false, rec.data()), kOk);
  put("CID", 8);
  EXPECT_EQ(Insert(c_, false, rec.data()), kKeyViolation);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(DeferIndexUpkeep(c_, false), kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{3, 1, 2}));
  ASSERT_EQ(CloseCursor(c_), kOk);
}

TEST_F(IndexTest, UniqueTagsAndDeleteTagClearsTheHeaderFlag) {
  MakePeople({{"ANN", 31}, {"BOB", 42}, {"ANN", 27}});
  IndexDesc d;
  d.tagName = "U";
  d.keyExpression = "NAME";
  d.unique = 1;
  ASSERT_EQ(AddIndex(db_, c_, d), kOk);
  EXPECT_EQ(AddIndex(db_, c_, d), kIndexExists);
  ASSERT_EQ(SwitchToIndex(c_, "", "U", false), kOk);
  EXPECT_EQ(Walk(), (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(DeleteIndex(db_, c_, "", "U"), kOk);
  EXPECT_EQ(IndexCount(c_), 0);
  ASSERT_EQ(CloseCursor(c_), kOk);
  EXPECT_EQ(Bytes("people.dbf")[28], 0);
  EXPECT_FALSE(std::filesystem::exists(Path("people.mdx")));
}

TEST_F(IndexTest, DamagedIndexFilesAnswerTheirCodes) {
  MakePeople({{"ANN", 31}, {"BOB", 42}, {"CID", 27}});
  ASSERT_EQ(AddTag("NAME", "NAME"), kOk);
  ASSERT_EQ(CloseCursor(c_), kOk);
  const std::vector<uint8_t> good = Bytes("people.mdx");
  const std::vector<uint8_t> table = Bytes("people.dbf");
  // Truncated: the open refuses with the index's name and the table stays.
  WriteBytes("people.mdx", std::vector<uint8_t>(good.begin(), good.begin() + 1500));
  OpenTableArgs a;
  a.name = "people";
  CursorHandle c = 0;
  EXPECT_EQ(OpenTable(db_, a, c), kIndexMissing);
  std::string context;
  EXPECT_EQ(ErrorContext(kContextIndex, context), kOk);
  EXPECT_EQ(context, "people.mdx");
  EXPECT_EQ(Bytes("people.dbf"), table);
  // A root past the end of the file, and a page pointing at itself.
  for (uint32_t root : {1000u, 6u}) {
    std::vector<uint8_t> bad = good;
    if (root == 1000) {
      Put32(bad.data() + 2048, root);
      bad.resize(bad.size() + 1024 * 2);  // still opens: the root check is the page read's
      Put32(bad.data() + 2048, 8);
      Put32(bad.data() + 8 * 512, 1);
      Put32(bad.data() + 8 * 512 + 8, 1000);
      Put32(bad.data() + 8 * 512 + 8 + 16, 6);
    } else {
      Put32(bad.data() + 3072 + 8 + 3 * 16, 6);
    }
    WriteBytes("people.mdx", bad);
    c_ = Open("people", true);
    ASSERT_NE(c_, 0u);
    EXPECT_EQ(SwitchToIndex(c_, "", "NAME", false), kIndexMissing) << root;
    ASSERT_EQ(CloseCursor(c_), kOk);
    EXPECT_EQ(Bytes("people.mdx"), bad) << "a damaged file is left as it was";
  }
}

// Damage that would read as "no key": a page zeroed (a leaf below a branch,
// or the root of a tag that has keys), a key count beyond the page, an
// .ndx whose root is the header. Each is refused with the file's name, on
// an exclusive open too, and the file stays as it was; a tag that truly has
// no keys stays valid.
TEST_F(IndexTest, PagesThatLostTheirKeysAreRefusedNotReadAsEmpty) {
  MakePeople({});
  for (int i = 0; i < 200; ++i) Append("K" + std::to_string(1000 + i), i);
  ASSERT_EQ(AddTag("NAME", "NAME"), kOk);
  IndexDesc d;
  d.fileName = "agex";
  d.keyExpression = "AGE";
  ASSERT_EQ(AddIndex(db_, c_, d), kOk);
  ASSERT_EQ(CloseCursor(c_), kOk);
  const std::vector<uint8_t> mdx = Bytes("people.mdx"), ndx = Bytes("agex.ndx");
  const uint32_t root = Get32(mdx.data() + 2048);
  const uint32_t firstLeaf = Get32(mdx.data() + root * 512 + 8);
  struct Case {
    const char* what;
    const char* file;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto zeroed = [](std::vector<uint8_t> b, size_t at, size_t n) {
    std::fill(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n), 0);
    return b;
  };
  cases.push_back({"a leaf below the root zeroed", "people.mdx", zeroed(mdx, firstLeaf * 512, 1024)});
  cases.push_back({"the root zeroed", "people.mdx", zeroed(mdx, root * 512, 1024)});
  std::vector<uint8_t> overfull = mdx;
  Put32(overfull.data() + firstLeaf * 512, 1000);
  cases.push_back({"a key count beyond the page", "people.mdx", overfull});
  cases.push_back({"an .ndx root of 0", "agex.ndx", zeroed(ndx, 0, 1)});
  for (const Case& k : cases) {
    WriteBytes("people.mdx", mdx);
    WriteBytes("agex.ndx", ndx);
    WriteBytes(k.file, k.bytes);
    c_ = Open("people", true);
    ASSERT_NE(c_, 0u) << k.what;
    Result r = std::string(k.file) == "agex.ndx" ? OpenIndex(c_, "agex") : SwitchToIndex(c_, "", "NAME", false);
    EXPECT_EQ(r, kIndexMissing) << k.what;
    std::string context;
    EXPECT_EQ(ErrorContext(kContextIndex, context), kOk) << k.what;
    EXPECT_NE(context.find(k.file), std::string::npos) << k.what << ": " << context;
    ASSERT_EQ(CloseCursor(c_), kOk);
    EXPECT_EQ(Bytes(k.file), k.bytes) << k.what << ": the file is left as it was";
  }
}

// A tag without keys is an empty root leaf: it opens, takes its first key
// into that leaf, and becomes empty again when the key goes.
TEST_F(IndexTest, AnEmptyTagOpensAndTakesItsFirstKey) {
  MakePeople({});
  ASSERT_EQ(AddTag("NAME", "NAME"), kOk);
  ASSERT_EQ(CloseCursor(c_), kOk);
  const std::vector<uint8_t> empty = Bytes("people.mdx");
  c_ = Open("people", true);
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  EXPECT_EQ(Walk(), std::vector<uint32_t>{});
  Append("ZED", 1);
  ASSERT_EQ(FlushIndexChanges(), kOk);
  EXPECT_EQ(Bytes("people.mdx").size(), empty.size()) << "the root leaf took the key";
  ASSERT_EQ(CloseCursor(c_), kOk);
  c_ = Open("people", true);
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  EXPECT_EQ(Walk(), std::vector<uint32_t>{1});
  std::vector<uint8_t> rec(RecordSize());
  ASSERT_EQ(SetToRecordNo(c_, 1), kOk);
  ASSERT_EQ(GetCurrent(c_, false, rec.data(), nullptr), kOk);
  std::memcpy(rec.data() + 1, "AMY       ", 10);
  ASSERT_EQ(Modify(c_, rec.data(), false), kOk);
  ASSERT_EQ(CloseCursor(c_), kOk);
  c_ = Open("people", true);
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  bool exact = false;
  ASSERT_EQ(SetToKey(c_, 0, reinterpret_cast<const uint8_t*>("AMY       "), 10, &exact), kOk);
  EXPECT_TRUE(exact);
  ASSERT_EQ(CloseCursor(c_), kOk);
}

// The keys of a tag as a reader of the file finds them now (a reader of its
// own, as another process would), in order.
std::vector<std::pair<std::string, uint32_t>> KeysOnDisk(const std::string& path, size_t tag, uint32_t records) {
  IndexFile file;
  std::vector<std::pair<std::string, uint32_t>> out;
  EXPECT_EQ(ReadIndexFile(path, true, file), kOk);
  if (tag >= file.tags.size()) return out;
  IndexTag& t = *file.tags[tag];
  EXPECT_EQ(LoadKeys(file, t, records), kOk);
  t.keys.ForEach([&](const uint8_t* e, uint32_t r) { out.emplace_back(std::string(e, e + t.keyLength), r); });
  return out;
}

// Keys written page by page at flush points: after each flush the file holds
// exactly the keys in memory, through splits of leaves and branches, keys
// moved by edits and leaves emptied; a flush after one append writes only
// the leaf it changed (the header's ring names the pages written).
TEST_F(IndexTest, FlushPointsWriteTheChangedPagesAndTheFileHoldsEveryKey) {
  MakePeople({});
  ASSERT_EQ(AddTag("NAME", "NAME"), kOk);
  std::mt19937 rng(3);
  std::map<uint32_t, std::string> names;  // record -> key
  auto expected = [&]() {
    std::vector<std::pair<std::string, uint32_t>> want;
    for (const auto& [r, k] : names) want.emplace_back(k, r);
    std::stable_sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return want;
  };
  auto randomName = [&]() {
    std::string s;
    for (int j = 0; j < 4; ++j) s += static_cast<char>('A' + rng() % 26);
    s.resize(10, ' ');
    return s;
  };
  std::vector<uint8_t> rec(RecordSize());
  for (int round = 0; round < 30; ++round) {
    for (int i = 0; i < 150; ++i) {
      const std::string n = randomName();
      Append(n, 1);
      uint32_t count = 0;
      ASSERT_EQ(QuickCount(c_, count), kOk);
      names[count] = n;
    }
    // Edits move keys: some to the far ends, some next to others.
    for (int i = 0; i < 60; ++i) {
      const uint32_t r = 1 + rng() % static_cast<uint32_t>(names.size());
      ASSERT_EQ(SetToRecordNo(c_, r), kOk);
      ASSERT_EQ(GetCurrent(c_, false, rec.data(), nullptr), kOk);
      std::string n = i % 3 == 0 ? std::string("A") : i % 3 == 1 ? std::string("ZZZZ") : randomName();
      n.resize(10, ' ');
      std::memcpy(rec.data() + 1, n.data(), 10);
      ASSERT_EQ(Modify(c_, rec.data(), false), kOk);
      names[r] = n;
    }
    ASSERT_EQ(FlushIndexChanges(), kOk);
    ASSERT_EQ(KeysOnDisk(Path("people.mdx"), 0, static_cast<uint32_t>(names.size())), expected()) << round;
  }
  // Every key from B to D moves past the others: the leaves that held them
  // empty out and leave their branch.
  for (auto& [r, k] : names) {
    if (k[0] < 'B' || k[0] > 'D') continue;
    ASSERT_EQ(SetToRecordNo(c_, r), kOk);
    ASSERT_EQ(GetCurrent(c_, false, rec.data(), nullptr), kOk);
    k = "ZZZZZ" + k.substr(0, 5);
    std::memcpy(rec.data() + 1, k.data(), 10);
    ASSERT_EQ(Modify(c_, rec.data(), false), kOk);
    if (r % 16 == 0) {
      ASSERT_EQ(FlushIndexChanges(), kOk);
    }
  }
  ASSERT_EQ(FlushIndexChanges(), kOk);
  ASSERT_EQ(KeysOnDisk(Path("people.mdx"), 0, static_cast<uint32_t>(names.size())), expected());
  // One append in key order: one leaf written (and the header).
  const std::vector<uint8_t> before = Bytes("people.mdx");
  Append("ZZZZZZZZZZ", 1);
  names[static_cast<uint32_t>(names.size() + 1)] = "ZZZZZZZZZZ";
  ASSERT_EQ(FlushIndexChanges(), kOk);
  const std::vector<uint8_t> b = Bytes("people.mdx");
  ASSERT_EQ(b.size(), before.size());
  size_t pages = 0;
  for (size_t at = 2048; at < b.size(); at += 1024)
    pages += std::memcmp(b.data() + at, before.data() + at, 1024) != 0 ? 1 : 0;
  EXPECT_EQ(pages, 1u) << "pages written by the last flush";
  EXPECT_EQ(b[48], 0) << "the mark is clear after the flush";
  EXPECT_EQ(Get32(b.data() + 48 + 12), names.size()) << "the record count the keys agree with";
  EXPECT_EQ(KeysOnDisk(Path("people.mdx"), 0, static_cast<uint32_t>(names.size())), expected());
  ASSERT_EQ(CloseCursor(c_), kOk);
  c_ = Open("people", true);
  ASSERT_EQ(SwitchToIndex(c_, "", "NAME", false), kOk);
  std::vector<uint32_t> order;
  for (const auto& [k, r] : expected()) order.push_back(r);
  EXPECT_EQ(Walk(), order);
  ASSERT_EQ(CloseCursor(c_), kOk);
}

}  // namespace
}  // namespace vorn::vxe
