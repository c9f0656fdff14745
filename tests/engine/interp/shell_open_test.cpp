// Opening a file with its associated program: a name without an extension is
// a picture (".bmp"), a failure shows the system's text in a message box and
// leaves the recent-files list alone; without a name the registered picture
// program starts on its own, and error 371 answers when none is registered.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/builtins/recent_lists.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/folder_commands.h"
#include "engine/services/app.h"
#include "host/os/registry.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

struct ErrorApplication final : testing::TestApplication {
  std::vector<unsigned> errors;
  ErrorChoice ErrorDialog(const ErrorReport& report) override {
    errors.push_back(report.number);
    return ErrorChoice::Cancel;
  }
};

class ShellOpenTest : public testing::QelTest {
 protected:
  void SetUp() override {
    setenv("VORN_REGISTRY_DIR", (folder_.Text() + "/registry").c_str(), 1);
    ResetRegistryForTests();
    RegisterApplicationServices(&app_);
  }
  void TearDown() override {
    RegisterApplicationServices(nullptr);
    ResetRegistryForTests();
    unsetenv("VORN_REGISTRY_DIR");
  }
  static void Associate(const char16_t* key, std::u16string value) {
    RegSetValueW(HKEY_CLASSES_ROOT, key, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() * 2));
  }
  testing::ScratchFolder folder_{"shellopen", testing::ScratchFolder::kEnter};
  ErrorApplication app_;
};

TEST_F(ShellOpenTest, AFailedOpenShowsTheSystemsTextAndRecordsNothing) {
  folder_.Write("photo.bmp", "BM");
  const size_t recent = RecentFiles().Items().size();
  const struct {
    std::u16string path;
    const char16_t* text;
  } cases[] = {
      // The extension is added, so the picture is found; no desktop opens it.
      {u"photo", u"No application is associated with the specified file for this operation."},
      {u"photo.bmp", u"No application is associated with the specified file for this operation."},
      {u"nosuch.txt", u"The system cannot find the file specified."},
  };
  for (const auto& c : cases) {
    app_.boxes.clear();
    ShellOpenFile(&c.path);
    ASSERT_EQ(app_.boxes.size(), 1u);
    EXPECT_EQ(app_.boxes[0], c.text);
  }
  EXPECT_EQ(RecentFiles().Items().size(), recent);
  EXPECT_TRUE(app_.errors.empty());
}

TEST_F(ShellOpenTest, WithoutAPathThePictureProgramStartsOrErrorThreeSeventyOne) {
  try {
    ShellOpenFile(nullptr);
    ADD_FAILURE() << "no error without a registered picture program";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, 371);
  }
  Associate(u".bmp", u"Paint.Picture");
  Associate(u"Paint.Picture\\shell\\open\\command", u"touch started.txt %1");
  ShellOpenFile(nullptr);
  EXPECT_TRUE(app_.errors.empty());
  EXPECT_TRUE(app_.boxes.empty());
  // It is not waited for.
  for (int i = 0; i < 200 && !fs::exists(folder_ / "started.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_TRUE(fs::exists(folder_ / "started.txt"));
  // A program that cannot start raises nothing.
  Associate(u"Paint.Picture\\shell\\open\\command", u"/nonexistent/paint %1");
  ShellOpenFile(nullptr);
  EXPECT_TRUE(app_.errors.empty());
}

}  // namespace
}  // namespace vorn
