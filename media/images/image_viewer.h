// The picture objects of the image controls: CImageReader, the source a
// picture is read from (a file, the bytes of a field, a resource), and
// CImageViewer, which holds a decoded picture (its frames with their delays
// for an animated one) and draws it into a rectangle of a device context.
// Formats with a reader here: BMP, PNG, JPEG, GIF (every frame of an
// animation, with its delay), ICO, PCX, XBM, TIFF, Windows and enhanced
// metafiles (played into the destination when drawn, and rendered on
// white at their natural size when their pixels are first read), and EPS
// by its preview or the text picture of its comments. A viewer keeps the
// bytes it was made from, so that its decoded frames can be released and
// made again on the next draw; a frame drawn once is kept as a bitmap of
// the drawing layer, so that painting it again only copies its pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/gdi_types.h"
#include "media/images/metafile_picture.h"
#include "media/images/picture_decoders.h"

namespace vorn {

class CImageReader {
 public:
  std::u16string sourceName;      // a file's full name, or the field's or resource's text
  bool sourceIsField = false;
  bool sourceIsResource = false;
  int32_t format = kImageUnknown;  // a hint before loading, the detected format after
  int32_t readerWord = 0;          // kept for the field viewer
  bool fromFile = false;           // the picture came from the file sourceName

  // Reads the file (a host path) whole; false when it cannot be read.
  bool OpenFile(std::u16string_view path);
  // The source's bytes given by the caller (a field, a resource).
  void OpenBytes(std::vector<uint8_t> bytes);
  bool IsOpen() const { return open_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Closes the source: its bytes go, the name and flags stay.
  void CloseSource();
  // Everything back to a new reader's state.
  void Reset();

 private:
  std::vector<uint8_t> bytes_;
  bool open_ = false;
};

struct PictureFrame {
  RgbImage picture;
  int32_t delayMs = 0;  // how long the frame shows before the next one
  // 1 for each pixel the picture leaves transparent; empty for none.
  std::vector<uint8_t> transparent;
};

class CImageViewer {
 public:
  CImageViewer() = default;
  CImageViewer(const CImageViewer&) = delete;
  CImageViewer& operator=(const CImageViewer&) = delete;
  ~CImageViewer();
  // A viewer of the bytes (their format detected) with its picture
  // decoded; null when no reader here decodes them (error 188 for callers).
  static std::unique_ptr<CImageViewer> FromBytes(std::vector<uint8_t> bytes);
  // A viewer of ready frames (an animation built by the caller).
  static std::unique_ptr<CImageViewer> FromFrames(std::vector<PictureFrame> frames, int32_t format);

  int32_t Format() const { return format_; }
  bool IsDecoded() const { return !frames_.empty(); }
  // Decodes the kept bytes again after a release; false when they fail.
  bool Decode();
  void ReleaseDecoded();
  SIZE PictureSize() const { return size_; }
  int BitsPerPixel() const { return 24; }
  bool IsAnimated() const { return frameCount_ > 1; }
  // Some frame leaves pixels transparent: they show what lies under the
  // picture on screen (and the page's white in print).
  bool HasTransparentColor() const { return seeThrough_; }
  // The current frame and how long it shows (0: the next follows at once).
  int32_t FrameNumber() const { return frame_; }
  void SetFrameNumber(int32_t frame) { frame_ = frame; passEnded_ = false; }
  int32_t FrameDelay() const;
  // How long an animation's timer waits on the current frame: the delay's
  // low 8 bits of hundredths in milliseconds (none counts as 950), and 50
  // more, and 100 more on the first frame.
  int32_t TimerDelay() const;
  // Moves to the next frame; past the last one the pass has ended (the
  // animation then stops or starts again from the first).
  void AdvanceFrame();
  bool PassEnded() const { return passEnded_; }
  // Where the picture's top-left corner lies when it is scrolled.
  POINT scrollOrigin{0, 0};
  // Draws the current frame stretched into `target` (logical units).
  void Draw(HDC dc, const RECT& target);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  const RgbImage* CurrentPicture() const;
  // The current frame's see-through pixels (1 each), empty for none.
  const std::vector<uint8_t>& CurrentTransparency() const;
  // The metafile a metafile picture plays; null for the others.
  const MetafilePicture* Metafile() const { return metafile_.get(); }

 private:
  std::vector<uint8_t> bytes_;
  // The frames as bitmaps of the drawing layer, made on their first draw
  // so that a repaint only copies pixels; gone with the decoded frames.
  void ReleaseBitmaps();
  std::vector<PictureFrame> frames_;
  // Per frame: the picture (white where transparent), and for a frame
  // with transparent pixels the mask (white there, black elsewhere) and
  // the picture black where transparent.
  struct FrameBitmaps {
    HBITMAP picture = nullptr, mask = nullptr, cutOut = nullptr;
  };
  std::vector<FrameBitmaps> bitmaps_;
  std::unique_ptr<MetafilePicture> metafile_;
  mutable RgbImage metafilePage_;  // a metafile's pixels once asked for
  bool seeThrough_ = false;
  int32_t format_ = kImageUnknown;
  SIZE size_{0, 0};
  int32_t frameCount_ = 0;
  int32_t frame_ = 0;
  bool passEnded_ = false;
};

// The first picture of the bytes in a format with a reader here; false for
// the others and for damaged pictures. `transparent`, when given, gets 1
// for each pixel the picture leaves see-through (empty for none).
bool DecodePicture(const uint8_t* data, size_t size, int32_t format, RgbImage& image,
                   std::vector<uint8_t>* transparent = nullptr);

}  // namespace vorn
