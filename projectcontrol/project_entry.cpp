// Folder and file entries of a project (project_entry.h).
#include "projectcontrol/project_entry.h"

#include "projectcontrol/project_paths.h"

namespace vorn::project {

// Builds the display texts of project entries from their stored name and extension list. GetLabel
// relies on GetExtensionText, so labels and plain lists share one format.
std::string CProjectFileEntry::GetExtension() const { return FileExtension(name_); }

CProjectFolderEntry::CProjectFolderEntry(std::string name, std::vector<std::string> extensions, int level,
                                         bool expanded, int order, bool custom)
    : CProjectEntry(std::move(name)) {
  extensions_ = std::move(extensions);
  level_ = level;
  expanded_ = expanded;
  order_ = order;
  custom_ = custom;
  // A new folder starts pending, while a file entry keeps the base default of false.
  pending_ = true;
}

std::string CProjectFolderEntry::GetLabel() const {
  const std::string text = GetExtensionText(false);
  return extensions_.empty() ? name_ : name_ + " (" + text + ")";
}

// Pieces go in unchanged: {"prg", "pro"} gives "prg;pro", or "*prg;*pro" with stars.
std::string CProjectFolderEntry::GetExtensionText(bool withStar) const {
  std::string out;
  for (size_t i = 0; i < extensions_.size(); ++i) {
    if (i) out += ';';
    if (withStar) out += '*';
    out += extensions_[i];
  }
  return out;
}

}  // namespace vorn::project
