// What the installation writes for the project control: the standard
// project folders under HKEY_LOCAL_MACHINE\<registry root>\Project Folders,
// from the one table of them. Folders already there are left as they are.
#pragma once
#include <string>

namespace vorn::project {

// False when a key or value cannot be written.
bool InstallStandardFolders(const std::string& registryRoot);

}  // namespace vorn::project
