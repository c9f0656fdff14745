// What the project control's tests share: a drive C: mapped to a fresh
// folder, a registry of the test's own with the standard project folders,
// the clock pinned at 2026-03-05 14:07 local time, and file helpers.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/os/clock.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "projectcontrol/project_install.h"

namespace vorn::project {

class ProjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("vornprj-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "reg");
    std::filesystem::create_directories(root_ / "Work" / "Inv");
    ASSERT_TRUE(SetDriveFolder(u'C', root_.string()));
    // The rest of the machine (the libraries named by the class registry).
    ASSERT_TRUE(SetDriveFolder(u'Z', "/"));
    ::setenv("VORN_REGISTRY_DIR", (root_ / "reg").c_str(), 1);
    // The installation's registry, made once and copied (each write of the
    // registry replaces its file, which is slow to do for every test).
    static std::string installed;
    if (installed.empty()) {
      ResetRegistryForTests();
      ASSERT_TRUE(InstallStandardFolders("Software\\Tazra\\VORN\\Series1"));
      installed = Read("C:\\reg\\machine.reg");
      ASSERT_FALSE(installed.empty());
    } else {
      Write("C:\\reg\\machine.reg", installed);
    }
    ResetRegistryForTests();
    UseTestClock(1000, 1772719620);  // 2026-03-05 14:07 UTC
    SYSTEMTIME pinned{2026, 3, 4, 5, 14, 7, 0, 0};
    SetLocalTime(&pinned);
    ClearModalAnswers();
  }
  void TearDown() override {
    ResetClockOffset();
    UseRealClock();
    SetDriveFolder(u'C', "/");
    SetDriveFolder(u'Z', "");
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path Host(const std::string& windowsName) const {
    std::string rest = windowsName.substr(3);
    for (char& c : rest)
      if (c == '\\') c = '/';
    return root_ / rest;
  }
  std::string Read(const std::string& windowsName) const {
    std::ifstream in(Host(windowsName), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& windowsName, const std::string& bytes) const {
    std::filesystem::create_directories(Host(windowsName).parent_path());
    std::ofstream(Host(windowsName), std::ios::binary) << bytes;
  }
  std::filesystem::path root_;
};

// "a\nb\n" with every line ended in CR LF.
inline std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace vorn::project
