// Outside tools of the tests (pdftotext, pdfinfo, ...): whether one is
// installed, and what a command line writes to standard output.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vorn::testing_tools {

inline bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string RunTool(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

}  // namespace vorn::testing_tools
