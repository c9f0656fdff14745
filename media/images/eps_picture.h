// The image layer's reader of Encapsulated PostScript pictures: the size
// from the bounding box comment, the picture from the TIFF or WMF preview
// of the binary header, or else a small text picture of the title, creator
// and creation date comments in the system's fixed font (its paper shows
// through). The PostScript itself is not interpreted here: a PostScript
// printer gets it passed through, placed and scaled into the picture's
// place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/os/gdi_types.h"
#include "media/images/gif_decoder.h"

namespace vorn {

// The DOS EPS binary header, 30 bytes, little-endian: 0 magic C5 D0 D3 C6,
// 4 PostScript offset, 8 its length, 12 WMF offset, 16 its length, 20
// TIFF offset, 24 its length, 28 checksum (not read). A section counts
// when its offset and length are not 0 and it lies inside the file.
inline constexpr size_t kEpsHeaderBytes = 30;
// The bytes examined for each comment, and those kept after its keyword.
inline constexpr size_t kEpsCommentSearch = 512, kEpsCommentValue = 256;

struct EpsPicture {
  int32_t left = 0, bottom = 0, right = 0, top = 0;  // the bounding box
  std::string title, creator, creationDate;
  // Where the PostScript lies (the whole file without a binary header).
  size_t postScriptAt = 0, postScriptSize = 0;
  size_t tiffAt = 0, tiffSize = 0, wmfAt = 0, wmfSize = 0;  // 0 size: none
};

// Reads the headers and comments; false without a bounding box comment in
// the first 512 bytes of the PostScript, or with an empty box.
bool ReadEpsHeader(const uint8_t* data, size_t size, EpsPicture& eps);
// The value of a comment ("%BoundingBox:", "%Title:", ...) searched from
// `at` over at most 512 bytes: the 256 bytes after the keyword, cut at the
// next '%', the first line feed and carriage return made blanks; false
// when the keyword does not come.
bool FindEpsComment(const uint8_t* data, size_t size, size_t at, const char* keyword, std::string& value);
// The picture: the TIFF preview, else the WMF preview, else the text
// picture (`transparent` gets its paper's pixels); false when none.
bool DecodeEps(const uint8_t* data, size_t size, RgbImage& image, std::vector<uint8_t>* transparent = nullptr);
// The text picture as a metafile, for an EPS file that shows no preview:
// the lines recorded in the system's fixed font on a see-through
// background, as the bytes of a placeable WMF file of the text's size (96
// units a inch). False for a file with a preview or without the text.
bool EpsTextMetafile(const uint8_t* data, size_t size, std::vector<uint8_t>& wmf);
// On a device whose technology (the GETTECHNOLOGY escape) is "PostScript",
// compared without case: the file's PostScript passed through (PASSTHROUGH
// blocks of a 16-bit count and the bytes) between a save and a restore of
// the printer's state, moved and scaled from the bounding box onto
// `target` (device units, the viewport origin added; a landscape page
// turned first). False, with nothing sent, on any other device or for
// bytes that are no EPS file.
bool PassEpsToPostScript(HDC dc, const RECT& target, const uint8_t* data, size_t size);

}  // namespace vorn
