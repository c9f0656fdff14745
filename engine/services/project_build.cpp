#include "engine/services/project_build.h"

namespace vorn {
namespace {
ProjectBuildReader gReader = nullptr;
}  // namespace

void RegisterProjectBuildReader(ProjectBuildReader reader) { gReader = reader; }

bool ReadProjectForBuild(const std::u16string& project, ProjectBuildInfo& out) {
  return gReader && gReader(project, out);
}

}  // namespace vorn
