// The application archive's byte layout, shared by its writer (BUILD) and
// its reader (the runtime program) so that the two ends cannot drift. All
// integers are 32-bit little-endian. From the end of the file backwards:
//
//   trailer       28 bytes, the file's last: magic "PAGE", name table size,
//                 name table offset (in the data stream), entry count,
//                 start-up entry, icon entry (-1 for none), version (the
//                 version text's first two UTF-16 units, the first low)
//   entry table   entry count x 12 bytes: name offset (in the name table),
//                 size, data offset (in the data stream); sorted by name
//   end marker    8 bytes: page-block magic, block length (from the start of
//                 the page-block header to the end of this marker)
//   pages         each page compressed by itself ("GC" and three marker
//                 bytes, then tokens: see page_compressor.h)
//   page table    page count x 8 bytes: file position of the compressed
//                 page, its compressed length
//   header        8 bytes: page-block magic, page count
//
// The data stream is every file's contents one after another, then the name
// table (each entry's file name, lower case, narrow characters, a zero byte
// after each); it is cut into pages of kArchivePageSize bytes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn {

constexpr uint32_t kArchivePageMagic = 0x4B565154;     // "TQVK"
constexpr uint32_t kArchiveTrailerMagic = 0x45474150;  // "PAGE"
constexpr size_t kArchiveTrailerSize = 28;
constexpr size_t kArchiveEntrySize = 12;
constexpr size_t kArchiveMarkerSize = 8;
constexpr size_t kArchivePageRecordSize = 8;

}  // namespace vorn
