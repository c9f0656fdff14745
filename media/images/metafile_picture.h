// The image layer's metafile pictures: Windows metafiles with or without
// the 22-byte placeable header, and enhanced metafiles, kept as metafiles
// of the drawing layer and drawn by playing them into the destination
// rectangle; their natural size in screen pixels; and the bytes of a
// placeable WMF file for a clipboard metafile picture, so that a paste goes
// through the ordinary file reader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/metafile.h"
#include "media/images/gif_decoder.h"

namespace vorn {

// The placeable header of a WMF file, 22 bytes, little-endian:
//   0 key 0x9AC6CDD7, 4 handle (0 in files), 6 box left, top, right,
//   bottom (16-bit signed each), 14 units per inch, 16 reserved (32-bit,
//   0), 20 checksum (the XOR of the ten 16-bit words before it; ignored
//   on reading).
inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr size_t kPlaceableHeaderBytes = 22;

class MetafilePicture {
 public:
  MetafilePicture() = default;
  MetafilePicture(const MetafilePicture&) = delete;
  MetafilePicture& operator=(const MetafilePicture&) = delete;
  ~MetafilePicture() { Free(); }
  // Reads a WMF (format 6) or EMF (9) picture's bytes; false when they
  // are no metafile of that kind (its records are walked once to the end).
  bool Read(const uint8_t* data, size_t size, int32_t format);
  void Free();
  bool HasPicture() const { return wmf_ || emf_; }
  // The picture's rectangle in screen pixels: the placeable box scaled by
  // the screen's pixels per inch, the enhanced header's frame (0.01 mm),
  // else a two-inch square.
  const RECT& Bounds() const { return bounds_; }
  SIZE Size() const { return {bounds_.right - bounds_.left, bounds_.bottom - bounds_.top}; }
  // Plays the picture into `target` (logical units of the context).
  void Play(HDC dc, const RECT& target) const;
  // The picture at its natural size on a white page as RGB rows.
  bool Render(RgbImage& image) const;

 private:
  HMETAFILE wmf_ = nullptr;
  HENHMETAFILE emf_ = nullptr;
  RECT bounds_{0, 0, 0, 0};
  // The placeable box in the metafile's own units (the window the records
  // draw in when they set none), empty for a plain metafile.
  RECT box_{0, 0, 0, 0};
};

// What `draw` draws on a white page of the size (a bitmap of the screen's
// colours) as RGB rows; false when the page cannot be made.
bool RenderOnWhite(SIZE size, const std::function<void(HDC)>& draw, RgbImage& image);

// The bytes of a placeable WMF file for a clipboard metafile picture: the
// box is the extents (0.01 mm) in 1/1440 inch, (0, 0, 1440, 1440) when
// either is 0, at 1440 units per inch; empty for a bad metafile handle.
std::vector<uint8_t> ClipboardMetafileBytes(const METAFILEPICT& picture);

}  // namespace vorn
