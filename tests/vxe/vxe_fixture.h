// A started engine over a fresh temporary folder, for the engine's tests.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/file_bytes.h"
#include "vxe/vxe.h"

namespace vorn::vxe {

class VxeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vxe_test_XXXXXX";
    folder_ = mkdtemp(pattern);
    SetTodayForTests(2024, 3, 9);
    Start("");
  }
  void TearDown() override {
    DbiExit();
    SetTodayForTests(0, 0, 0);
    std::filesystem::remove_all(folder_);
  }
  void Start(const std::string& config) {
    EnvironmentRecord env;
    env.configFile = config;
    ASSERT_EQ(DbiInitFn(kInterfaceVersion, &env), kOk);
    SessionHandle s;
    ASSERT_EQ(CurrentSession(s), kOk);
    const PropValue folder = folder_;
    ASSERT_EQ(SetSessionProp(s, kSessionFolder, &folder), kOk);
    ASSERT_EQ(OpenDatabase("", {}, db_), kOk);
  }
  std::string Path(const std::string& leaf) const { return folder_ + "/" + leaf; }
  std::vector<uint8_t> Bytes(const std::string& leaf) const { return testing_files::ReadFileBytes(Path(leaf)); }
  void WriteBytes(const std::string& leaf, const std::vector<uint8_t>& bytes) const {
    testing_files::WriteFileBytes(Path(leaf), bytes);
  }
  static FieldDesc Field(const char* name, uint16_t type, int16_t width = 0, int16_t decimals = 0) {
    FieldDesc f;
    f.name = name;
    f.type = type;
    f.units1 = width;
    f.units2 = decimals;
    return f;
  }
  // NAME C(10), AMOUNT N(8,2), BORN D, OK L, NOTES M.
  Result CreatePeople(const std::string& name, int level) {
    TableDesc t;
    t.name = name;
    t.level = level;
    t.fields = {Field("NAME", kNativeChar, 10), Field("AMOUNT", kNativeNumeric, 8, 2), Field("BORN", kNativeDate),
                Field("OK", kNativeLogical), Field("NOTES", kNativeMemo)};
    return CreateTable(db_, false, t);
  }
  // Appends one record through the logical field values.
  void AppendPerson(CursorHandle c, const std::string& name, double amount, int year, bool ok,
                    const std::string& notes) {
    CursorProps p;
    ASSERT_EQ(GetCursorProps(c, p), kOk);
    std::vector<uint8_t> rec(p.recordSize);
    ASSERT_EQ(InitRecord(c, rec.data()), kOk);
    FieldValue v = name;
    ASSERT_EQ(PutField(c, 1, rec.data(), &v), kOk);
    v = amount;
    ASSERT_EQ(PutField(c, 2, rec.data(), &v), kOk);
    EngineDate d;
    ASSERT_EQ(DateEncode(7, 14, static_cast<int16_t>(year), d), kOk);
    v = d;
    ASSERT_EQ(PutField(c, 3, rec.data(), &v), kOk);
    v = int16_t{ok ? int16_t{1} : int16_t{0}};
    ASSERT_EQ(PutField(c, 4, rec.data(), &v), kOk);
    if (!notes.empty()) {
      v = notes;
      ASSERT_EQ(PutField(c, 5, rec.data(), &v), kOk);
    }
    ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  }
  // The physical numbers of the records a walk from the beginning reads.
  std::vector<uint32_t> Scan(CursorHandle h) {
    std::vector<uint32_t> seen;
    EXPECT_EQ(SetToBegin(h), kOk);
    RecordProps p;
    while (GetNext(h, false, nullptr, &p) == kOk) seen.push_back(p.physicalNo);
    return seen;
  }
  CursorHandle Open(const std::string& name, bool exclusive = false, bool readOnly = false) {
    OpenTableArgs a;
    a.name = name;
    a.exclusive = exclusive;
    a.readOnly = readOnly;
    CursorHandle c = 0;
    EXPECT_EQ(OpenTable(db_, a, c), kOk) << name;
    return c;
  }
  std::string folder_;
  DatabaseHandle db_ = 0;
};

}  // namespace vorn::vxe
