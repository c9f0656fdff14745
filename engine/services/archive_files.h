// The files a built application carries in its archive. The runtime program
// registers its archive here at start-up; program loading then takes a
// compiled file from the archive, by its file-name part, before the disk.
// Without a registered archive (the development environment) nothing is
// found and every file comes from the disk.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

struct IArchiveFiles {
  virtual ~IArchiveFiles() = default;
  // Whether the archive holds a file of this name (a file-name part, any case).
  virtual bool Holds(std::u16string_view namePart) = 0;
  // The file's whole contents; false when the archive has no such file or
  // its pages are damaged.
  virtual bool ReadWhole(std::u16string_view namePart, std::string& bytes) = 0;
};

void RegisterArchiveFiles(IArchiveFiles* archive);  // null: no archive
// The file-name part of `path` (after the last "\", "/" or ":"), looked up in
// the registered archive.
bool ArchiveHolds(std::u16string_view path);
bool ReadArchivedFile(std::u16string_view path, std::string& bytes);

}  // namespace vorn
