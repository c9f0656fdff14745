// A started engine over a fresh temporary folder, for the engine's tests.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/file_bytes.h"
#include "vxe/sql.h"
#include "vxe/vxe.h"

namespace vorn::vxe {

class VxeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = Root() + "/vxe_test_XXXXXX";
    const char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr) << pattern;
    folder_ = made;
    SetTodayForTests(2024, 3, 9);
    Start("");
  }
  // Where the test's folder is made: TMPDIR, or /tmp.
  virtual std::string Root() const {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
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
  void Make(const std::string& name, std::vector<FieldDesc> fields) {
    TableDesc t;
    t.name = name;
    t.fields = std::move(fields);
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
  }
  Result Run(const std::string& text, CursorHandle* answer = nullptr) {
    StatementHandle s = 0;
    if (Result r = AllocStatement(db_, kQueryLanguageSql, s)) return r;
    Result r = Prepare(s, text);
    if (r == kOk) r = Execute(s, answer);
    FreeStatement(s);
    return r;
  }
  // An SQL text run on the test's database; the answer's rows as texts, fields separated by "|".
  std::vector<std::string> Answer(const std::string& text) {
    CursorHandle c = 0;
    EXPECT_EQ(Run(text, &c), kOk) << text;
    std::vector<std::string> rows;
    if (!c) return rows;
    CursorProps p;
    GetCursorProps(c, p);
    std::vector<uint8_t> rec(p.recordSize);
    SetToBegin(c);
    while (GetNext(c, false, rec.data(), nullptr) == kOk) {
      std::string row;
      for (uint16_t f = 1; f <= p.fieldCount; ++f) {
        FieldValue v;
        bool blank = false;
        GetField(c, f, rec.data(), v, blank);
        row += f > 1 ? "|" : "";
        if (blank) row += "-";
        else if (auto* s = std::get_if<std::string>(&v)) row += s->substr(0, s->find_last_not_of(' ') + 1);
        else if (auto* d = std::get_if<double>(&v)) row += std::to_string(*d);
      }
      rows.push_back(row);
    }
    CloseCursor(c);
    return rows;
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
  // A level 4 table of NAME C(10) and AGE N(3) holding `names`, with a
  // production tag NAME on the name.
  void CreateNamesTable(const std::string& name, const std::vector<std::string>& names) {
    TableDesc t;
    t.name = name;
    t.level = 4;
    t.fields = {Field("NAME", kNativeChar, 10), Field("AGE", kNativeNumeric, 3)};
    ASSERT_EQ(CreateTable(db_, false, t), kOk);
    CursorHandle c = Open(name, true);
    for (const std::string& n : names) AppendName(c, n);
    AddNameTag(c);
    ASSERT_EQ(CloseCursor(c), kOk);
  }
  // A production tag NAME on the field NAME of an exclusive cursor's table.
  void AddNameTag(CursorHandle c) {
    IndexDesc d;
    d.tagName = "NAME";
    d.keyExpression = "NAME";
    d.expression = 1;
    ASSERT_EQ(AddIndex(db_, c, d), kOk);
  }
  // A blank record of the cursor's table with `name` in its first field.
  static std::vector<uint8_t> RecordNamed(CursorHandle c, const std::string& name) {
    CursorProps p;
    EXPECT_EQ(GetCursorProps(c, p), kOk);
    std::vector<uint8_t> rec(p.recordSize);
    EXPECT_EQ(InitRecord(c, rec.data()), kOk);
    FieldValue v = name;
    EXPECT_EQ(PutField(c, 1, rec.data(), &v), kOk);
    return rec;
  }
  static void AppendName(CursorHandle c, const std::string& name) {
    std::vector<uint8_t> rec = RecordNamed(c, name);
    ASSERT_EQ(Insert(c, false, rec.data()), kOk);
  }
  // Appends one record through the logical field values.
  void AppendPerson(CursorHandle c, const std::string& name, double amount, int year, bool ok,
                    const std::string& notes) {
    std::vector<uint8_t> rec = RecordNamed(c, name);
    FieldValue v;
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
  // Appends one record of logical values (a monostate leaves its field blank).
  static void AppendValues(CursorHandle c, const std::vector<FieldValue>& values) {
    CursorProps p;
    ASSERT_EQ(GetCursorProps(c, p), kOk);
    std::vector<uint8_t> rec(p.recordSize);
    ASSERT_EQ(InitRecord(c, rec.data()), kOk);
    for (size_t i = 0; i < values.size(); ++i) {
      if (std::holds_alternative<std::monostate>(values[i])) continue;
      ASSERT_EQ(PutField(c, static_cast<uint16_t>(i + 1), rec.data(), &values[i]), kOk) << i;
    }
    ASSERT_EQ(Insert(c, false, rec.data()), kOk);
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
  // Another process: a fork of the test that runs `work` each time
  // GoOther() asks (each call one step, numbered from 0) and ends after the
  // last step; a step that fails ends it with the step unfinished.
  void StartOther(std::function<void(int step)> work, int steps) {
    int go[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    other_ = fork();
    ASSERT_GE(other_, 0);
    if (other_ == 0) {
      close(go[1]);
      close(done[0]);
      // Failures of the other process's own steps (the fork inherits the test's).
      const auto parts = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
      const int before = parts();
      for (int step = 0; step < steps; ++step) {
        char b;
        if (read(go[0], &b, 1) != 1) _exit(2);
        work(step);
        if (parts() != before) _exit(3);
        if (write(done[1], "d", 1) != 1) _exit(2);
      }
      _exit(0);
    }
    close(go[0]);
    close(done[1]);
    otherGo_ = go[1];
    otherDone_ = done[0];
  }
  // Runs the other process's next step and waits for it (`ends`: the step
  // ends the process itself).
  void GoOther(bool ends = false) {
    char b = 'g';
    ASSERT_EQ(write(otherGo_, &b, 1), 1);
    if (!ends) {
      ASSERT_EQ(read(otherDone_, &b, 1), 1) << "the other process failed";
    }
  }
  // Waits for the other process to end; its wait status.
  int FinishOther() {
    close(otherGo_);
    close(otherDone_);
    int status = 0;
    EXPECT_EQ(waitpid(other_, &status, 0), other_);
    return status;
  }
  std::string folder_;
  DatabaseHandle db_ = 0;
  pid_t other_ = -1;
  int otherGo_ = -1, otherDone_ = -1;
};

}  // namespace vorn::vxe
