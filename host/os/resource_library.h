// The language resource library: a data file of resources by type, name
// and language, never code. The build tool writes it from the resource
// script and the string catalogue; LoadLibrary recognises its signature
// and makes it a resource module, read through FindResource, LoadString,
// LoadMenu, LoadAccelerators, LoadBitmap and the dialog calls. Every count,
// offset and length is checked before anything is taken from it.
//
// Layout (little-endian):
//   offset  size    meaning
//   0       8       signature "VORNRES1"
//   8       4       entry count N
//   12      4       size of the whole file
//   16      20 * N  directory, one entry per resource, by type then name
//                   (numbers by value before names):
//                     +0   4  type: a number below 0x10000, or 0x80000000 | the offset of its name
//                     +4   4  name: the same
//                     +8   2  language id
//                     +10  2  0
//                     +12  4  offset of the payload
//                     +16  4  size of the payload
//   then the names (UTF-16, each ended by a 0) and the payloads, each
//   starting on a 4-byte boundary.
// String tables are type 6 (RT_STRING): the strings n*16-16 .. n*16-1 of
// block n, each a WORD length and its UTF-16 units, as the platform keeps them.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/win_types.h"

namespace vorn {

inline constexpr std::string_view kResourceSignature{"VORNRES1", 8};
inline constexpr WORD RT_CURSOR = 1, RT_BITMAP = 2, RT_ICON = 3, RT_MENU = 4, RT_DIALOG = 5, RT_STRING = 6,
                      RT_ACCELERATOR = 9, RT_RCDATA = 10, RT_GROUP_CURSOR = 12, RT_GROUP_ICON = 14,
                      RT_VERSION = 16;

struct ResourceEntry {
  std::u16string type, name;  // "#n" for a number
  WORD language = 0;
  std::string bytes;
};

std::string WriteResourceLibrary(const std::vector<ResourceEntry>& entries);
// The entries of a library, or none when its bytes are not sound.
std::optional<std::vector<ResourceEntry>> ReadResourceLibrary(std::string_view bytes);
// The RT_STRING entries holding `strings` (by id), one per block of 16.
std::vector<ResourceEntry> StringTableEntries(const std::map<UINT, std::u16string>& strings, WORD language);
// The strings of RT_STRING entries by id; false when a block is not sound.
bool ReadStringTables(const std::vector<ResourceEntry>& entries, std::map<UINT, std::u16string>& strings);

}  // namespace vorn
