// BUILD: one application file made of the runtime stub, the application's
// resources (icon, splash bitmap, a string table) and an application archive
// of its files: their contents cut into 16 KB pages, each compressed by the
// page compressor, a page table, an entry table sorted by file name and a
// 28-byte trailer at the very end, through which the runtime finds the files.
// There is no resource linker here: the resource file's bytes travel as one
// tagged block ("VRES", a 32-bit length) between the stub and the archive.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/compiler/archive_format.h"

namespace vorn {

constexpr char kResourceBlockTag[4] = {'V', 'R', 'E', 'S'};

struct BuildRequest {
  std::u16string executable;          // full name of the file to make
  std::u16string icon, splash;        // empty when not given
  std::vector<std::u16string> files;  // the build list: the icon first when there is one
  bool web = false;
};

// Makes the executable; a file error raises its mapped run-time error with
// the name concerned, 187 a start-up file that is not a compiled program, 11
// an icon file whose type is not 1. The partly written file is deleted on
// failure.
void BuildExecutable(const BuildRequest& request);
// The Win32 resource-file image of the request's icon, splash and string table.
std::vector<uint8_t> MakeResourceImage(const BuildRequest& request);
// Appends the application archive of `files` to the open file's end;
// `iconFirst`: files[0] is the icon and files[1] the start-up program.
void AppendArchive(const std::u16string& executable, const std::vector<std::u16string>& files, bool iconFirst);

void RegisterExecutableBuilderHandlers();

}  // namespace vorn
