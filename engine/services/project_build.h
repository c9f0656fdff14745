// What BUILD FROM a project file takes from the project: the project
// explorer registers the reader at start-up (the open project, or the one
// opened for the build), which answers the executable, the icon and splash
// files, the files for the executable (the start-up program first) and the
// web flag. Without a reader, or when it fails, the build raises 187.
#pragma once
#include <string>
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

}  // namespace vorn
