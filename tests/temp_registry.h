// A registry of the test's own: while it lives, VORN_REGISTRY_DIR names a
// fresh temporary folder, with `machine` as its machine.reg when given.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/os/registry.h"

namespace vorn {

struct TempRegistry {
  explicit TempRegistry(const std::string& tag, const std::string& machine = {})
      : folder(std::filesystem::temp_directory_path() / (tag + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    if (!machine.empty()) {
      std::filesystem::create_directories(folder);
      std::ofstream(folder / "machine.reg") << machine;
    }
    setenv("VORN_REGISTRY_DIR", folder.c_str(), 1);
    ResetRegistryForTests();
  }
  ~TempRegistry() {
    ResetRegistryForTests();
    unsetenv("VORN_REGISTRY_DIR");
    std::filesystem::remove_all(folder);
  }
  TempRegistry(const TempRegistry&) = delete;
  TempRegistry& operator=(const TempRegistry&) = delete;
  std::filesystem::path folder;
};

}  // namespace vorn
