// What the engine's fuzz targets share: the interpreter and the compiler
// started once, in a scratch folder of their own that is the current folder,
// with an application frame and output devices that show nothing, block on
// nothing and never end the process (Shutdown throws to the target). The
// inputs go to files of that folder under a new name each time, so a program
// of an earlier input is never found in memory in place of the new one.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/startup.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "tests/engine/quiet_application.h"

namespace vorn::fuzz {

using QuietApplication = testing::QuietApplication;

struct QuietOutput final : IOutputDevices {
  void OutputText(std::u16string_view, unsigned) override {}
  void SetStatusText(std::u16string_view) override {}
};

// Starts the engine once, in a new folder below /tmp; answers the folder.
inline const std::string& StartEngineOnce() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/vorn-fuzz-XXXXXX";
    if (!mkdtemp(pattern) || chdir(pattern) != 0) {
      std::perror("scratch folder");
      std::abort();
    }
    // The folder and what the runs wrote in it go when the fuzzer ends.
    static const struct Removed {
      std::string path;
      ~Removed() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    } removed{pattern};
    static QuietApplication app;
    static QuietOutput output;
    RegisterApplicationServices(&app);
    RegisterOutputDevices(&output);
    InitInterpreter();
    InitCompiler();
    SetEngineRunning(true);
    return std::string(pattern);
  }();
  return folder;
}

// A file name not used before in this process: NAME + number + extension.
inline std::string FreshFileName(const char* stem, const char* extension) {
  static unsigned long serial = 0;
  return std::string(stem) + std::to_string(++serial) + extension;
}

inline void WriteBytes(const std::string& name, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(name.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

// Runs `work`; every way the engine reports a failure (a run-time error, the
// end of a run or of the application) ends it quietly. Anything else, and
// every crash, is a finding.
template <typename Work>
void Quietly(Work work) {
  try {
    work();
  } catch (const CException&) {
  }
}

}  // namespace vorn::fuzz
