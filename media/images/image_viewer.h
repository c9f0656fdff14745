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

class CImageViewer;

// A table field as a picture's source, answered by the field's owner.
class IImageFieldSource {
 public:
  virtual ~IImageFieldSource() = default;
  // False when the field's table has no current record (at its beginning
  // or its end): the source is then empty.
  virtual bool HasCurrentRecord() = 0;
  // Opens the field's blob: its size in bytes, the header included.
  virtual int64_t OpenBlob() = 0;
  // The blob's leading bytes that are not the picture.
  virtual int32_t BlobHeaderSize() = 0;
  virtual size_t ReadBlob(int64_t position, uint8_t* buffer, size_t count) = 0;
  virtual void CloseBlob() = 0;
};

// The source of one picture: a file, a field's blob, a block of memory or
// a bitmap resource. Importers read through ReadAt; nothing here raises:
// failures are results (0 bytes, not open, null, detection result 1).
class CImageReader {
 public:
  CImageReader() = default;
  CImageReader(const CImageReader&) = delete;
  CImageReader& operator=(const CImageReader&) = delete;
  ~CImageReader();

  std::u16string sourceName;      // a file's full name, or the field's or resource's text
  bool sourceIsField = false;
  bool sourceIsResource = false;
  bool quiet = false;              // the owner reports open and load failures itself
  // The format of the last detection: tried first by the next one; kept
  // across CloseSource and a change of source, cleared by Reset.
  int32_t format = kImageUnknown;
  int32_t readerWord = 0;          // kept for the field viewer
  bool fromFile = false;           // the picture came from the file sourceName
  HMODULE module = nullptr;        // a resource source's module
  // Set by Measure: the picture's bytes in the source, and the leading
  // bytes of a field's blob that every read offset skips.
  int64_t dataLength = 0;
  int64_t dataStart = 0;

  // A field source: the field's owner answers for it (not owned; the
  // reader closes the blob it opened).
  void SetFieldSource(IImageFieldSource* field);
  // A block of memory in place of the file.
  void SetMemory(std::vector<uint8_t> bytes);
  // Readies a file source: the named file opened for reading; true (and
  // nothing done) for a field, resource or memory source.
  bool OpenFile();
  bool OpenFile(std::u16string_view path);
  bool IsOpen() const { return file_ != nullptr || memoryOpen_; }
  // Measures the source (dataLength, dataStart); always true.
  bool Measure();
  // Up to `count` bytes at `offset` (after dataStart); 0 on any failure.
  size_t ReadAt(int64_t offset, void* buffer, size_t count);
  // The measured picture bytes from offset 0; false when they do not all
  // come (or there are none).
  bool ReadAll(std::vector<uint8_t>& bytes);
  // Closes an open file; false when none was open. A memory block stays.
  bool CloseSource();
  // `count` bytes from `offset` copied in pieces of 8192 into a new
  // temporary file, and a reader of that file (not opened); null when the
  // copy fails (no file is left then).
  std::unique_ptr<CImageReader> CopyToTempFile(int64_t offset, int64_t count);
  // Finds the importer of the prepared source: the given number (or, for
  // 0, the stored one) first, then 1 to 12. The winner is written back to
  // `format` and, when it was not the first tried, stored. 0 when found,
  // 1 when none accepted (`format` then 0).
  int DetectFormat(int32_t& format, std::unique_ptr<CImageViewer>* importer = nullptr);
  // Everything back to a new reader's state.
  void Reset();

 private:
  IImageFieldSource* field_ = nullptr;
  bool blobOpened_ = false;
  HANDLE file_ = nullptr;
  std::vector<uint8_t> memory_;
  bool memoryOpen_ = false;
};

// The importer of `format` (1 to 12) over the reader when its header
// check accepts the source; null otherwise (0, 13, a refused source).
std::unique_ptr<CImageViewer> NewImageImporter(CImageReader& reader, int32_t format);
// 0 and the importer when made, 1 and null otherwise.
int CreateImageImporter(int32_t format, CImageReader& reader, std::unique_ptr<CImageViewer>& importer);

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
  // The picture of a reader's source: opened, measured, its format
  // detected (starting from the reader's stored one) and decoded; the
  // reader is closed again. Null when nothing here decodes it.
  static std::unique_ptr<CImageViewer> FromReader(CImageReader& reader);
  // An importer's header check: the source's bytes of `format` are kept
  // (read whole); decoded by ReadImage. Null when the header is refused.
  static std::unique_ptr<CImageViewer> Import(CImageReader& reader, int32_t format);
  // Decodes what the importer read; 0 on success, 1 on failure.
  int ReadImage() { return Decode() ? 0 : 1; }
  // A viewer of ready frames (an animation built by the caller).
  static std::unique_ptr<CImageViewer> FromFrames(std::vector<PictureFrame> frames, int32_t format);

  int32_t Format() const { return format_; }
  bool IsDecoded() const { return !frames_.empty(); }
  // Decodes the kept bytes again after a release; false when they fail.
  bool Decode();
  void ReleaseDecoded();
  SIZE PictureSize() const { return size_; }
  bool IsAnimated() const { return frameCount_ > 1; }
  // Some frame leaves pixels transparent: they show what lies under the
  // picture on screen (and the page's white in print).
  bool HasTransparentColor() const { return seeThrough_; }
  // Animation. The index runs from 0 to the frame count: a draw on screen
  // shows the frame before it (the first at 0), and the timer waits
  // FrameDelay() before DrawNextFrame() shows the frame at the index.
  int32_t FrameIndex() const { return frame_; }
  void SetFrameIndex(int32_t index) { frame_ = index < 0 ? 0 : index; }
  int32_t ShownFrame() const;
  // The delays in hundredths of a second, one more than the frames of an
  // animation: entry i is the delay of the frame shown before frame i
  // (for frame 0, the last frame's). Empty for a still picture.
  std::vector<int32_t> DelayList() const;
  // The wait in milliseconds before the frame at the index shows: its delay
  // list entry's low 8 bits of hundredths (none counts as 950), and 50
  // more, and 100 more at index 0. 0 when the pass has ended (the index is
  // the frame count) or the picture is not animated.
  int32_t FrameDelay() const;
  void DrawNextFrame();
  bool PassEnded() const { return IsAnimated() && frame_ >= frameCount_; }
  // The depth the current picture was read in (1, 4, 8 or 24).
  int PictureBits() const;
  // Where the picture's top-left corner lies when it is scrolled.
  POINT scrollOrigin{0, 0};

  // ---- placing in an area (the Image's alignments): each stores the
  // destination (SetDestRect) and writes its part inside the area to
  // `clip` when given; halves truncate toward zero ----
  void SetDestRect(const RECT& r) { dest_ = r; }
  const RECT& DestRect() const { return dest_; }
  void PlaceStretched(const RECT& area, SIZE size, RECT* clip = nullptr);
  void PlaceTopLeft(const RECT& area, SIZE size, RECT* clip = nullptr);
  // As large as fits with the picture's ratio, centred.
  void PlaceKeepAspect(const RECT& area, SIZE size, RECT* clip = nullptr);
  // At natural size centred, a side longer than the area's cut to it.
  void PlaceCentered(const RECT& area, SIZE size, RECT* clip = nullptr);

  // ---- copies: new 24-bit viewers of the current picture, transparent
  // pixels on `background` (0x00BBGGRR); null without a picture ----
  std::unique_ptr<CImageViewer> StretchToBitmap(int width, int height, COLORREF background);
  // At natural size, cut to at most `width` x `height`.
  std::unique_ptr<CImageViewer> CropToBitmap(int width, int height, COLORREF background);
  // A picture of `width` x `height` in the colour, the picture 1:1 in its
  // middle (a larger one shows its middle part).
  std::unique_ptr<CImageViewer> CenterInBitmap(int width, int height, COLORREF background);
  // Black and white by brightness (1 bit), and 8 bits (a picture of more
  // than 256 colours reduced to 3 bits of red and green, 2 of blue).
  // An animation of `size`: each frame drawn at `offset` (stretched from
  // the picture's size to `size` when asked) on the colour, with its own
  // delay; pixels of the colour show what lies under the copy. Null
  // without a picture.
  std::unique_ptr<CImageViewer> MakeResizedCopy(SIZE size, POINT offset, COLORREF background, bool stretch);
  std::unique_ptr<CImageViewer> ToMonochrome();
  std::unique_ptr<CImageViewer> To8Bit();
  // The picture repeated from (0, 0) in tiles of `tile` over `area`,
  // clipped to the area; a transparent one on the colour.
  void Tile(HDC dc, COLORREF background, SIZE tile, SIZE area);

  // ---- saving ----
  // JPEG for pictures of more than 7 bits (or any on a 256-colour screen).
  bool AllowsJpegSave() const;
  bool SaveJpeg(const std::u16string& fileName);
  // Writes the picture as a file of `fileKind` (the file-kind table's
  // number of the name's extension): its own bytes when it was read from
  // that kind, else BMP (42) in its depth, GIF (44, at most 256 colours),
  // JPEG (45) or XBM (48). False when nothing was written (another kind,
  // no picture, a failed write: no file is left then).
  bool SaveAs(const std::u16string& fileName, int32_t fileKind);
  // Black and white as an X bitmap, whatever the depth.
  bool SaveMonochromeXbm(const std::u16string& fileName);
  // For a web page: the path's extension replaced by ".xbm" for a 1-bit
  // picture (kind 48), else ".jpg" (45), the file written there (a
  // metafile rendered on `background` first); any old file of the path
  // is deleted. Answers the kind written, 97 when nothing was.
  int32_t SaveForWeb(std::u16string& path, COLORREF background);
  // Draws the current frame stretched into `target` (logical units).
  void Draw(HDC dc, const RECT& target);
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  const RgbImage* CurrentPicture() const;
  // The current frame's see-through pixels (1 each), empty for none.
  const std::vector<uint8_t>& CurrentTransparency() const;
  // The metafile a metafile picture plays; null for the others.
  const MetafilePicture* Metafile() const { return metafile_.get(); }

 private:
  static std::unique_ptr<CImageViewer> ImportBitmapResource(CImageReader& reader);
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
  RECT dest_{0, 0, 0, 0};
};

// Where the Place operations put a picture of `size` in `area`.
RECT PlacedTopLeft(const RECT& area, SIZE size);
RECT PlacedKeepAspect(const RECT& area, SIZE size);
RECT PlacedCentered(const RECT& area, SIZE size);

// The picture of an image file written for a web page (SaveForWeb) under a
// new temporary name in `outPath` (the folder for temporary files when
// empty); false when the file holds no picture or nothing was written.
bool ConvertImageFileForWeb(const std::u16string& source, std::u16string& outPath, COLORREF background);
// The name's extension is ".jpg", ".jpeg", ".jpe" or ".xbm" (kinds 45-48).
bool IsJpegOrXbmName(std::u16string_view fileName);
// The 256 colours of the colour cube: entry i (0 to 250) red (i mod 8) x
// 32, green ((i div 8) mod 8) x 32, blue (i div 64) x 64; then the button
// highlight, face, shadow and text colours and `colour`.
std::vector<RGBQUAD> ColorCubeTable(COLORREF colour);
// An 8-bit bitmap of the size over the colour cube and its palette; 1
// when both were made (nothing is left made otherwise).
int CreateColorCubeDIBSection(HDC dc, SIZE size, COLORREF colour, HBITMAP* bitmap, HPALETTE* palette,
                              std::vector<RGBQUAD>* table = nullptr);

// The first picture of the bytes in a format with a reader here; false for
// the others and for damaged pictures. `transparent`, when given, gets 1
// for each pixel the picture leaves see-through (empty for none).
bool DecodePicture(const uint8_t* data, size_t size, int32_t format, RgbImage& image,
                   std::vector<uint8_t>* transparent = nullptr);

}  // namespace vorn
