#include "engine/services/archive_files.h"

namespace vorn {

namespace {

IArchiveFiles* registeredArchive = nullptr;

std::u16string_view ArchiveNamePart(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"\\/:");
  return cut == path.npos ? path : path.substr(cut + 1);
}

}  // namespace

void RegisterArchiveFiles(IArchiveFiles* archive) { registeredArchive = archive; }

IArchiveFiles* RegisteredArchiveFiles() { return registeredArchive; }

std::u16string LocateApplicationFile(std::u16string_view path) {
  const std::u16string_view name = ArchiveNamePart(path);
  return registeredArchive && !name.empty() ? registeredArchive->LocateOnDisk(name) : std::u16string();
}

void CloseRegisteredArchive() {
  if (registeredArchive) registeredArchive->CloseArchive();
}

bool ArchiveHolds(std::u16string_view path) {
  const std::u16string_view name = ArchiveNamePart(path);
  return registeredArchive && !name.empty() && registeredArchive->Holds(name);
}

bool ReadArchivedFile(std::u16string_view path, std::string& bytes) {
  const std::u16string_view name = ArchiveNamePart(path);
  return registeredArchive && !name.empty() && registeredArchive->ReadWhole(name, bytes);
}

}  // namespace vorn
