// The outside programs the picture tests make files with and read our
// files back through (PIL, ImageMagick, the GIF, TIFF and metafile tools,
// ghostscript): a scratch folder of the test's own that goes when the
// test ends, a command's exit status with what it printed, and a failure
// that names the missing package (CI installs them all, so a missing tool
// is a fault of the machine, never a reason to skip).
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/file_bytes.h"
#include "tests/run_tool.h"

namespace vorn::testing_tools {

// Debian's Python, where python3-pil puts PIL (not a Python of the PATH).
inline constexpr const char* kPython = "/usr/bin/python3";

struct ToolRun {
  int status = -1;  // the exit status; -1 when the command could not run
  std::string output;  // standard output and standard error together
};

inline ToolRun RunCommand(const std::string& command) {
  ToolRun run;
  FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// Each program with the Debian package that brings it; PIL counts as the
// program "PIL".
inline ::testing::AssertionResult ToolsInstalled(const std::vector<std::pair<const char*, const char*>>& tools) {
  for (const auto& [tool, package] : tools) {
    const bool present = std::string(tool) == "PIL"
                             ? RunCommand(std::string(kPython) + " -c 'import PIL'").status == 0
                             : HaveTool(tool);
    if (!present)
      return ::testing::AssertionFailure() << tool << " is not installed: the test needs Debian's " << package
                                           << " (scripts/setup.sh installs it)";
  }
  return ::testing::AssertionSuccess();
}

// A folder made for one test in the temporary folder, removed with what
// it holds at the end of the scope.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* tag) : removed_(Make(tag)) {}
  const std::string& path() const { return removed_.path(); }
  std::string File(const std::string& name) const { return path() + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
    return File(name);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    testing_files::WriteFileBytes(File(name), bytes);
    return File(name);
  }
  std::vector<uint8_t> Read(const std::string& name) const { return testing_files::ReadFileBytes(File(name)); }

 private:
  static std::string Make(const char* tag) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + tag + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
  }
  testing_files::RemovedAtEnd removed_;
};

}  // namespace vorn::testing_tools
