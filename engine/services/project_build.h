// What the rest of the system needs of the open project. BUILD FROM a
// project file takes the project's files: the project explorer registers
// the reader at start-up (the open project, or the one opened for the
// build), which answers the executable, the icon and splash files, the
// files for the executable (the start-up program first) and the web flag;
// without a reader, or when it fails, the build raises 187. A file that a
// designer or an editor has just written joins the open project: the
// explorer registers that adder too; the navigator is refreshed either way.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct ProjectBuildInfo {
  std::u16string executable, icon, splash;
  std::vector<std::u16string> files;
  bool web = false;
};

using ProjectBuildReader = bool (*)(const std::u16string& project, ProjectBuildInfo& out);
void RegisterProjectBuildReader(ProjectBuildReader reader);
bool ReadProjectForBuild(const std::u16string& project, ProjectBuildInfo& out);

using OpenProjectAdder = void (*)(std::u16string_view file);
void RegisterOpenProjectAdder(OpenProjectAdder adder);  // null: no project explorer
void AddFileToOpenProject(std::u16string_view file);

}  // namespace vorn
