// The data builders' tests: the kit's frame and message recording over a
// started data layer whose default database is a folder of the test's own
// (people.dbf copied in), with program lines run and their output kept,
// and the design tools' builders registered.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "design/builders/property_builders.h"
#include "engine/services/designer.h"
#include "forms/services/builders.h"
#include "tests/data/data_fixture.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {

// Message boxes and error boxes in order; a question takes the script's answer.
struct DataBuilderMessages : RecordedMessages {
  void ErrorMessageBox(const ErrorReport& report) override { texts.emplace_back(report.message); }
  int MessageBox(std::u16string_view text, std::u16string_view, unsigned type) override {
    texts.emplace_back(text);
    return ScriptedMessageBoxAnswer(type);
  }
};

struct DataBuildersFixture : ReportingKitFixture<DataBuilderMessages> {
  std::string folder;
  testing::CaptureOutput capture;
  static void SetUpTestSuite() {
    // Once a process: a second start of the interpreter under a started
    // data layer's classes leaves queries without their fields.
    static bool started = false;
    if (started) return;
    started = true;
    InitInterpreter();
    InitCompiler();
  }
  void SetUp() override {
    ReportingKitFixture::SetUp();
    char pattern[] = "/tmp/querybuild_test_XXXXXX";
    folder = mkdtemp(pattern);
    const std::filesystem::path fixtures(DATA_FIXTURES), here(folder);
    std::filesystem::copy_file(fixtures / "people.dbf", here / "people.dbf");
    data::SetDataSettingReader(data::ReadTestSetting);
    RegisterOutputDevices(&capture);
    data::InitDataLayer();
    const std::u16string where = data::CurrentToWide(folder);
    ASSERT_EQ(data::EngineSetDirectory(Database()->handle, &where), 0);
    RegisterPropertyBuilders();
  }
  void TearDown() override {
    RegisterPropertyPickers(nullptr);
    RegisterDataDesignDialogs(nullptr);
    data::ShutdownDataLayer();
    RegisterOutputDevices(nullptr);
    data::SetDataSettingReader(nullptr);
    std::filesystem::remove_all(folder);
    ReportingKitFixture::TearDown();
  }
  static data::CDatabase* Database() {
    data::CDbSession* s = data::DefaultSession();
    return s ? s->defaultDatabase : nullptr;
  }
  // Runs a command line; answers what it wrote. An error fails the test
  // with the line and the error's number.
  std::u16string Run(std::u16string_view line) {
    try {
      RunCommandLine(line);
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << Utf16ToUtf8(line) << ": error " << e.number << " " << Utf16ToUtf8(e.argument);
    } catch (const CEndIntExecException&) {
      ADD_FAILURE() << Utf16ToUtf8(line) << ": error " << Errors().current << " " << Utf16ToUtf8(Errors().sharedArgument);
    }
    return capture.Take();
  }
  static ISupports* Object(const char16_t* expression) { return data::ExpressionObject(expression); }
  std::u16string PathOf(const std::string& leaf) const { return Utf8ToUtf16(folder + "/" + leaf); }
  std::vector<std::u16string>& Shown() { return reports.texts; }
};

}  // namespace vorn::kit_tests
