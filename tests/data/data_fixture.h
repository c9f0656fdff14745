// A started data layer over a scratch folder that holds a copy of the
// people.dbf fixture (NAME C10, AGE N3: ANN 31, BOB 42, CID 27, written by
// python3-dbf), with the settings the test gives.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/data_settings.h"
#include "data/engine/table_backups.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_engine.h"
#include "data/objects/field_object.h"
#include "data/objects/table_def.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/interp/value.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"
#include "tests/file_bytes.h"
#include "vxe/vxe.h"

namespace vorn::data {

inline std::map<std::u16string, std::u16string>& TestSettings() {
  static std::map<std::u16string, std::u16string> settings;
  return settings;
}

inline std::u16string ReadTestSetting(std::u16string_view section, std::u16string_view key) {
  auto it = TestSettings().find(UpperWide(std::u16string(section) + u"/" + std::u16string(key)));
  return it == TestSettings().end() ? std::u16string() : it->second;
}

// In a child process: the n-th rename of a table swap ends the process
// there, as a kill would.
inline void ExitAtRename(int n) {
  SetRenameStepForTests([n, step = 0](const std::string& from, const std::string& to) mutable {
    if (++step == n) _exit(0);
    return std::rename(from.c_str(), to.c_str());
  });
}

// A value cell that frees what it holds.
// The object an expression gives (lent: its holder keeps it), or null.
inline ISupports* ExpressionObject(const char16_t* expression) {
  std::vector<uint8_t> work(kNestedBufferSize);
  CVar* v = EvaluateExpressionText(expression, work.data());
  ISupports* object = v && v->type == kTypeObject ? v->GetObject() : nullptr;
  if (v) v->Release();
  return object;
}

struct TestValue : CVar {
  explicit TestValue(const char16_t* text) : CVar{} { SetString(std::u16string_view(text)); }
  explicit TestValue(int32_t n) : CVar{} { SetInt(n); }
  explicit TestValue(double d) : CVar{} { SetDouble(d); }
  TestValue(const TestValue&) = delete;
  TestValue& operator=(const TestValue&) = delete;
  ~TestValue() { Clear(); }
};

// A free-standing Field object added to a table definition.
inline CFieldProps& AddDefField(CTableDef& def, const char16_t* name, const char16_t* type, int width = 0,
                                int decimals = 0) {
  auto* f = new CFieldProps(kFieldFree);
  f->fieldName = name;
  f->type = type;
  f->length = width;
  f->decimalLength = decimals;
  ISupports* object = f->GetDispatch();
  def.AddField(object);
  object->Release();
  return *f;
}

class DataLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool started = false;
    if (!started) InitInterpreter();
    started = true;
  }
  void SetUp() override {
    char pattern[] = "/tmp/data_test_XXXXXX";
    folder_ = mkdtemp(pattern);
    std::filesystem::copy_file(std::string(DATA_FIXTURES) + "/people.dbf", folder_ + "/people.dbf");
    SetDataSettingReader(ReadTestSetting);
  }
  void TearDown() override {
    if (started_) ShutdownDataLayer();
    SetDataSettingReader(nullptr);
    TestSettings().clear();
    std::filesystem::remove_all(folder_);
  }
  // Starts the data layer and points the default database at the folder.
  void Start() {
    InitDataLayer();
    started_ = true;
    CDatabase* db = Database();
    ASSERT_NE(db, nullptr);
    const std::u16string folder = CurrentToWide(folder_);
    ASSERT_EQ(EngineSetDirectory(db->handle, &folder), 0);
  }
  CDatabase* Database() {
    CDbSession* s = DefaultSession();
    return s ? s->defaultDatabase : nullptr;
  }
  // A field of a table to create: native type, width and decimals.
  static vxe::FieldDesc TableField(const char* name, uint16_t type, int16_t width, int16_t decimals = 0) {
    vxe::FieldDesc f;
    f.name = name;
    f.type = type;
    f.units1 = width;
    f.units2 = decimals;
    return f;
  }
  // Creates a table in the folder through the engine.
  void MakeTable(const char* leaf, int level, std::vector<vxe::FieldDesc> fields) {
    vxe::TableDesc t;
    t.name = leaf;
    t.level = level;
    t.fields = std::move(fields);
    ASSERT_EQ(vxe::CreateTable(Database()->handle, false, t), 0);
  }
  // A tag of one field in the table's production index.
  void AddTag(const char* table, const char* tag, uint16_t field) {
    vxe::OpenTableArgs a;
    a.name = table;
    a.exclusive = true;
    vxe::CursorHandle c = 0;
    ASSERT_EQ(vxe::OpenTable(Database()->handle, a, c), 0);
    vxe::IndexDesc d;
    d.tagName = tag;
    d.fieldCount = 1;
    d.keyFields[0] = field;
    ASSERT_EQ(vxe::AddIndex(Database()->handle, c, d), 0);
    ASSERT_EQ(vxe::CloseCursor(c), 0);
  }
  // The output of a Python script run by the system's /usr/bin/python3
  // (which has dbfread); `script` may use the name `path` for Path(leaf).
  std::string RunPython(const std::string& leaf, const std::string& script) const {
    const std::string command = "/usr/bin/python3 -c \"import dbfread\npath = '" + Path(leaf) + "'\n" + script + "\" 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "no python";
    char line[256];
    while (fgets(line, sizeof line, pipe)) out += line;
    pclose(pipe);
    return out;
  }
  static TestValue Text(const char16_t* s) { return TestValue(s); }
  static TestValue Integer(int32_t n) { return TestValue(n); }
  static TestValue Number(double d) { return TestValue(d); }
  std::string Path(const std::string& leaf) const { return folder_ + "/" + leaf; }
  std::vector<uint8_t> Bytes(const std::string& leaf) const { return testing_files::ReadFileBytes(Path(leaf)); }
  void WriteBytes(const std::string& leaf, const std::vector<uint8_t>& bytes) const {
    testing_files::WriteFileBytes(Path(leaf), bytes);
  }
  static uint16_t OpenCursorCount() {
    vxe::SessionInfo info;
    vxe::GetSessionInfo(info);
    return info.cursorCount;
  }
  // Runs `body` and answers the run-time error it raised (0 for none).
  template <class F>
  static unsigned RaisedError(F body, std::u16string* argument = nullptr) {
    try {
      body();
    } catch (const RuntimeError& e) {
      if (argument) *argument = e.argument;
      return e.number;
    }
    return 0;
  }
  // Runs `body` and answers the code of the interpreter's end-of-run
  // exception it threw (Resumption{} for none).
  template <class F>
  static Resumption EndOfRunCode(F body) {
    try {
      body();
    } catch (const CEndIntExecException& e) {
      return e.code;
    }
    return Resumption{};
  }
  std::string folder_;
  bool started_ = false;
};

// A data-layer test that runs program lines: the compiler started, the
// output captured.
class ProgramDataTest : public DataLayerTest {
 protected:
  static void SetUpTestSuite() {
    DataLayerTest::SetUpTestSuite();
    InitCompiler();
  }
  void SetUp() override {
    DataLayerTest::SetUp();
    RegisterOutputDevices(&capture_);
  }
  void TearDown() override {
    RegisterOutputDevices(nullptr);
    DataLayerTest::TearDown();
  }
  // Runs a command line; answers what it wrote.
  std::u16string Run(std::u16string_view line) {
    RunCommandLine(line);
    return capture_.Take();
  }
  static ISupports* Object(const char16_t* expression) { return ExpressionObject(expression); }
  testing::CaptureOutput capture_;
};

// A started data layer whose engine configuration names two aliases on the
// folder, SALES and ARCHIVE (forgotten again at the end).
class AliasesTest : public DataLayerTest {
 protected:
  void Configure() {
    const std::string config = Path("vxe.cfg");
    std::ofstream(config) << "[DATABASES/SALES/DB OPEN]\nPATH = " << folder_ << "\n[DATABASES/ARCHIVE/DB OPEN]\nPATH = "
                          << folder_ << "\n";
    ASSERT_EQ(vxe::LoadConfiguration(config), 0);
  }
  void TearDown() override {
    vxe::LoadConfiguration("");
    DataLayerTest::TearDown();
  }
  static CDatabase* OpenOn(CDbSession* session, const char16_t* name) {
    auto* db = new CDatabase();
    db->SetSession(session);
    db->databaseName = name;
    EXPECT_TRUE(db->Active(true, true)) << std::string(name, name + 5);
    return db;
  }
};

}  // namespace vorn::data
