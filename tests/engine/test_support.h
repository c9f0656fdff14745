// What the engine's unit tests share: a fixture that runs Qel, a scratch
// folder that is gone when the test ends, output devices that keep what is
// written, an application frame with quiet defaults for a test to change a
// method or two of, and a pinned time zone. A test may run alone in its own
// process or with all the others in one, so every helper puts back what it
// changed.
#pragma once
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/startup.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "engine/services/schedule.h"
#include "report/output/device_creation.h"

namespace vorn::testing {

// A fixture whose tests compile and run Qel: the interpreter and the compiler
// are started before the suite's first test, as a suite may run alone.
class QelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitInterpreter();
    InitOutputDrivers();
    InitCompiler();
  }
};

// A file's bytes as they are; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes as they are, replacing the file.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A new folder /tmp/vorn-TAG-XXXXXX, removed with all it holds at the end.
// Entered, it is the current folder meanwhile and the previous one comes back.
class ScratchFolder {
 public:
  enum Mode { kStayOutside, kEnter };

  explicit ScratchFolder(std::string_view tag, Mode mode = kStayOutside) {
    std::string pattern = "/tmp/vorn-" + std::string(tag) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
    if (mode == kEnter) {
      std::error_code failed;
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_, failed);
      if (failed) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        throw std::system_error(failed, "cannot enter " + pattern);
      }
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (previous_) std::filesystem::current_path(*previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder's path as text, without a trailing slash.
  std::string Text() const { return path_.string(); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // Writes a file in the folder and answers its path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    WriteFile(path_ / name, bytes);
    return (path_ / name).string();
  }
  std::string Read(const std::string& name) const { return ReadFile(path_ / name); }

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> previous_;
};

// Output devices that keep every text written and the last status line.
struct CaptureOutput : IOutputDevices {
  std::u16string out;
  std::u16string status;
  void OutputText(std::u16string_view text, unsigned) override { out += text; }
  void SetStatusText(std::u16string_view text) override { status = text; }
  // What was written since the last call.
  std::u16string Take() {
    std::u16string text = std::move(out);
    out.clear();
    return text;
  }
};

// An application frame that is up and started, never blocks and keeps the
// texts of its message boxes: the error dialog cancels, a message box takes
// its default button, Shutdown throws to the main loop. A test changes the
// data below or overrides the method it is about.
struct TestApplication : IApplicationServices {
  bool ready = true;
  int errorAction = 4;
  std::u16string logFile = u"vorn.err";
  uint32_t logMaxKb = 100;
  std::vector<std::u16string> boxes;  // message-box texts, in order
  std::u16string warnings;            // the report lines of warnings, one a line

  bool Ready() override { return ready; }
  bool StartupFinished() override { return true; }
  int ErrorAction() override { return errorAction; }
  std::u16string ExeName() override { return u"vorn"; }
  std::u16string ErrorLogFile() override { return logFile; }
  uint32_t ErrorLogMaxSizeKb() override { return logMaxKb; }
  ErrorChoice ErrorDialog(const ErrorReport&) override { return ErrorChoice::Cancel; }
  int MessageBox(std::u16string_view text, std::u16string_view, unsigned type) override {
    boxes.emplace_back(text);
    return DefaultButtonAnswer(type);
  }
  void InterruptCheck() override {}
  [[noreturn]] void Shutdown() override { throw CEndApplicationException(0); }
  void ReportWarning(const ErrorReport& report) override { warnings += ErrorReportLine(report) + u"\n"; }
};

// Sets TZ for the local-time functions while it lives, then puts back the
// variable as it was (or its absence).
class PinnedTimeZone {
 public:
  explicit PinnedTimeZone(const char* zone) {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    Use(zone);
  }
  ~PinnedTimeZone() {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  PinnedTimeZone(const PinnedTimeZone&) = delete;
  PinnedTimeZone& operator=(const PinnedTimeZone&) = delete;

  static void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// A deferred-task queue that holds nothing and counts what it is asked to
// run or discard.
struct CountingSchedule final : ITazraSchedule {
  int runAll = 0, discardAll = 0;
  TaskCells AllocTempCellArray(uint32_t) override { return {}; }
  TaskHandle Post(ISupports*, TaskTarget, uint32_t, TaskCells&&, uint32_t*) override { return 0; }
  bool RunNow(ISupports*, TaskTarget, uint32_t, TaskCells&&, CVar*) override { return false; }
  void Remove(TaskHandle) override {}
  void RunAll() override { ++runAll; }
  void ExecuteCommand(std::u16string_view) override {}
  bool IsEmpty() override { return true; }
  void DiscardAll() override { ++discardAll; }
};

}  // namespace vorn::testing
