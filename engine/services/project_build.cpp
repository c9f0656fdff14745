/*
 * Forwards project requests to registered functions, and does without them while they are null.
 */
#include "engine/services/project_build.h"

#include "engine/services/navigator.h"

namespace vorn {
namespace {
ProjectBuildReader gReader = nullptr;
OpenProjectAdder gAdder = nullptr;
}  // namespace

void RegisterProjectBuildReader(ProjectBuildReader reader) { gReader = reader; }

bool ReadProjectForBuild(const std::u16string& project, ProjectBuildInfo& out) {
  // Without a reader this is false and out stays unchanged.
  return gReader && gReader(project, out);
}

void RegisterOpenProjectAdder(OpenProjectAdder adder) { gAdder = adder; }

void AddFileToOpenProject(std::u16string_view file) {
  // An empty name skips the adder only.
  if (gAdder && !file.empty()) gAdder(file);
  RefreshNavigator();
}

}  // namespace vorn
