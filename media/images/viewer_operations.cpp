// The viewer's operations over its picture: placing it in an area, copies
// (stretched, cut, centred, black and white, 8 bits), tiling, saving for
// web pages as JPEG or X bitmap, and the colour cube of button pictures.
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/kernel_objects.h"
#include "media/images/bitmap_file.h"
#include "media/images/gif_encoder.h"
#include "media/images/image_viewer.h"
#include "media/images/jpeg_conversion.h"
#include "media/images/raster_readers.h"

namespace vorn {

namespace {

constexpr int kSavedJpegQuality = 75;  // the encoder's own default
// Numbers from the same table as ImageFormatToFileKind. kNoKind is also how SaveForWeb reports a
// failure.
constexpr int32_t kXbmKind = 48, kJpegKind = 45, kNoKind = 97;

// Stores the part of `dest` inside `area`; a null `clip` means the caller does not want it.
// Without an overlap the result is empty, not inverted: a dest ending at 10 and an area starting
// at 20 give left and right both 20.
void StoreClip(const RECT& dest, const RECT& area, RECT* clip) {
  if (!clip) return;
  *clip = {std::max(dest.left, area.left), std::max(dest.top, area.top), std::min(dest.right, area.right),
           std::min(dest.bottom, area.bottom)};
  if (clip->right < clip->left) clip->right = clip->left;
  if (clip->bottom < clip->top) clip->bottom = clip->top;
}

// Writes a whole file, replacing one of that name. An empty vector makes an empty file and counts
// as success.
bool WriteBytes(const std::u16string& name, const std::vector<uint8_t>& bytes) {
  HANDLE out = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  const bool written = bytes.empty() || (WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                                         done == bytes.size());
  // The handle must be closed before the delete: it was opened without sharing, so the file could
  // not be deleted while it is open. A partly written file is not left behind.
  CloseHandle(out);
  if (!written) DeleteFileW(name.c_str());
  return written;
}

// Wraps one picture as a one-frame viewer marked as BMP, the form in which the single-picture
// copies below are returned.
std::unique_ptr<CImageViewer> ViewerOf(RgbImage picture) {
  std::vector<PictureFrame> frames(1);
  frames[0].picture = std::move(picture);
  return CImageViewer::FromFrames(std::move(frames), kImageBmp);
}

// The name without its extension (the dot after the last separator).
std::u16string WithoutExtension(const std::u16string& name) {
  // A dot inside a folder name is no extension: "C:\a.b\pic" comes back unchanged,
  // "C:\a.b\pic.gif" loses ".gif".
  const size_t dot = name.find_last_of(u'.');
  const size_t separator = name.find_last_of(u"\\/");
  if (dot == std::u16string::npos || (separator != std::u16string::npos && dot < separator)) return name;
  return name.substr(0, dot);
}

}  // namespace

// A metafile has no pixel depth of its own and counts as 24 bits, as does a viewer without frames.
// SaveForWeb chooses the file type by this number.
int CImageViewer::PictureBits() const {
  if (metafile_ || frames_.empty()) return 24;
  return frames_[static_cast<size_t>(ShownFrame())].picture.bits;
}

// ---- placing ----

RECT PlacedTopLeft(const RECT& area, SIZE size) {
  // Natural size from the area's corner. The right and bottom may lie outside the area;
  // PlaceTopLeft cuts them through the clip.
  return {area.left, area.top, area.left + size.cx, area.top + size.cy};
}

// A 50 x 50 picture in a 200 x 100 area has the ratios 4 and 2: the height fills, the width
// becomes 50 x 100 / 50 = 100, and left moves in by 50. A size with a zero or negative side fills
// the area, which also avoids a division by zero.
RECT PlacedKeepAspect(const RECT& area, SIZE size) {
  const int W = area.right - area.left, H = area.bottom - area.top;
  int width = W, height = H;
  if (size.cx > 0 && size.cy > 0) {
    // The side whose ratio is the smaller fills the area.
    if (static_cast<double>(W) / size.cx >= static_cast<double>(H) / size.cy)
      width = static_cast<int>(static_cast<double>(size.cx) * H / size.cy);
    else
      height = static_cast<int>(static_cast<double>(size.cy) * W / size.cx);
  }
  const int left = area.left + (W - width) / 2, top = area.top + (H - height) / 2;
  return {left, top, left + width, top + height};
}

// Each direction is settled on its own. A 300 x 50 picture in a 200 x 100 area takes the full
// width of 200 and is moved down by 25.
RECT PlacedCentered(const RECT& area, SIZE size) {
  const int W = area.right - area.left, H = area.bottom - area.top;
  int w = size.cx, h = size.cy, left = area.left, top = area.top;
  if (w < W) left += (W - w) / 2;
  else w = W;
  if (h < H) top += (H - h) / 2;
  else h = H;
  return {left, top, left + w, top + h};
}

// The size is not needed, as the destination is the area itself. Passing the area twice makes the
// clip the same rectangle.
void CImageViewer::PlaceStretched(const RECT& area, SIZE, RECT* clip) {
  SetDestRect(area);
  StoreClip(area, area, clip);
}

void CImageViewer::PlaceTopLeft(const RECT& area, SIZE size, RECT* clip) {
  SetDestRect(PlacedTopLeft(area, size));
  // Reads dest_, so SetDestRect has to run first; the same order holds in the two methods below.
  StoreClip(dest_, area, clip);
}

void CImageViewer::PlaceKeepAspect(const RECT& area, SIZE size, RECT* clip) {
  SetDestRect(PlacedKeepAspect(area, size));
  StoreClip(dest_, area, clip);
}

void CImageViewer::PlaceCentered(const RECT& area, SIZE size, RECT* clip) {
  SetDestRect(PlacedCentered(area, size));
  StoreClip(dest_, area, clip);
}

// ---- copies ----

namespace {

// The viewer drawn into a new picture of `width` x `height` filled with
// the colour, at `target` (cut to the picture).
bool Rendered(CImageViewer& viewer, int width, int height, COLORREF background, const RECT& target, RgbImage& out) {
  // Draws the viewer on a filled screen bitmap and reads the pixels back into `out`. A negative
  // side counts as zero and is refused with it, before any GDI object exists. The copies call
  // Decode before they come here.
  if (!PictureSizeAllowed(static_cast<uint64_t>(std::max(width, 0)), static_cast<uint64_t>(std::max(height, 0))))
    return false;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the screen's context on purpose: a new memory context holds a monochrome bitmap, and
  // one compatible with that would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  bool made = false;
  if (memory && bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, width, height};
    // The fill comes before the drawing, so the background remains wherever the viewer paints
    // nothing: round the target and in transparent parts.
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    viewer.Draw(memory, target);
    // The bitmap has to leave the context before its pixels are read and before it is deleted; GDI
    // does not delete a selected bitmap.
    SelectObject(memory, old);
    made = RgbImageFromBitmap(bitmap, out);
  }
  // Reached whether or not the objects were made, so each is tested on its own. The screen context
  // is released, not deleted, as it came from GetDC.
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return made;
}

}  // namespace

// The picture scaled to exactly width x height, without regard to its proportions. Returns null
// when it cannot be decoded or drawn.
std::unique_ptr<CImageViewer> CImageViewer::StretchToBitmap(int width, int height, COLORREF background) {
  RgbImage out;
  if (!Decode() || !Rendered(*this, width, height, background, {0, 0, width, height}, out)) return nullptr;
  return ViewerOf(std::move(out));
}

std::unique_ptr<CImageViewer> CImageViewer::CropToBitmap(int width, int height, COLORREF background) {
  RgbImage out;
  if (!Decode()) return nullptr;
  // The copy is never larger than the picture: 100 x 80 cut to 60 x 200 gives 60 x 80. The target
  // below keeps the full size, so the pixels are cut and not scaled.
  const int w = std::min<int>(size_.cx, width), h = std::min<int>(size_.cy, height);
  if (!Rendered(*this, w, h, background, {0, 0, size_.cx, size_.cy}, out)) return nullptr;
  return ViewerOf(std::move(out));
}

// The result always has the size asked for, unlike CropToBitmap's. A picture 101 wide in a width
// of 50 gets left -(51 / 2) = -25, so its columns 25 to 74 show.
std::unique_ptr<CImageViewer> CImageViewer::CenterInBitmap(int width, int height, COLORREF background) {
  RgbImage out;
  if (!Decode()) return nullptr;
  // A narrower picture is placed in the middle; a wider one shows its
  // middle part. Halves truncate toward zero.
  const int left = size_.cx < width ? (width - size_.cx) / 2 : -((size_.cx - width) / 2);
  const int top = size_.cy < height ? (height - size_.cy) / 2 : -((size_.cy - height) / 2);
  if (!Rendered(*this, width, height, background, {left, top, left + size_.cx, top + size_.cy}, out)) return nullptr;
  return ViewerOf(std::move(out));
}

std::unique_ptr<CImageViewer> CImageViewer::MakeResizedCopy(SIZE size, POINT offset, COLORREF background,
                                                            bool stretch) {
  if (!Decode()) return nullptr;
  // frame_ selects what Draw paints, so the loop below changes it for each frame. Every way out
  // after that has to put this value back.
  const int32_t index = frame_;
  const RECT target{offset.x, offset.y, offset.x + (stretch ? size.cx : size_.cx),
                    offset.y + (stretch ? size.cy : size_.cy)};
  // A COLORREF keeps red in its lowest byte and blue in the third.
  const uint8_t r = static_cast<uint8_t>(background), g = static_cast<uint8_t>(background >> 8),
                b = static_cast<uint8_t>(background >> 16);
  std::vector<PictureFrame> frames(frames_.size());
  for (size_t i = 0; i < frames_.size(); ++i) {
    // Frame i is the one drawn at index i + 1.
    frame_ = static_cast<int32_t>(i) + 1;
    PictureFrame& made = frames[i];
    if (!Rendered(*this, size.cx, size.cy, background, target, made.picture)) {
      // Restored on failure too, or the viewer would go on showing the frame that failed.
      frame_ = index;
      return nullptr;
    }
    made.delayMs = frames_[i].delayMs;
    // Rendered reads back a screen bitmap, so the depth of the source frame is carried over by
    // hand.
    made.picture.bits = frames_[i].picture.bits;
    const size_t pixels = static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy);
    for (size_t p = 0; p < pixels; ++p) {
      const uint8_t* c = &made.picture.rgb[p * 3];
      // Transparency is found by colour alone: a pixel that equals the background after drawing is
      // marked, whether it lies round the picture, in a transparent part or in the picture itself.
      if (c[0] != r || c[1] != g || c[2] != b) continue;
      // The mask is made at the first match, so a frame without any keeps an empty one.
      if (made.transparent.empty()) made.transparent.assign(pixels, 0);
      made.transparent[p] = 1;
    }
  }
  frame_ = index;
  return FromFrames(std::move(frames), format_);
}

// Draws the picture on white, so transparent parts end up white, then sets each pixel to black or
// white by its brightness.
std::unique_ptr<CImageViewer> CImageViewer::ToMonochrome() {
  RgbImage out;
  if (!Decode() || !Rendered(*this, size_.cx, size_.cy, 0xFFFFFF, {0, 0, size_.cx, size_.cy}, out)) return nullptr;
  for (size_t i = 0; i + 2 < out.rgb.size(); i += 3) {
    // The weights add up to 100, so the result stays within 0 to 255. (200, 100, 50) gives 12450 /
    // 100 = 124 and turns black.
    const unsigned brightness = (out.rgb[i] * 30u + out.rgb[i + 1] * 59u + out.rgb[i + 2] * 11u) / 100u;
    out.rgb[i] = out.rgb[i + 1] = out.rgb[i + 2] = brightness >= 128 ? 255 : 0;
  }
  // The pixels stay three bytes each; only the stated depth changes, and PictureBits reports it.
  out.bits = 1;
  return ViewerOf(std::move(out));
}

std::unique_ptr<CImageViewer> CImageViewer::To8Bit() {
  RgbImage out;
  if (!Decode() || !Rendered(*this, size_.cx, size_.cy, 0xFFFFFF, {0, 0, size_.cx, size_.cy}, out)) return nullptr;
  // Counting stops at the 257th colour, which is enough to know the picture has too many and keeps
  // the set small.
  std::unordered_set<uint32_t> colours;
  for (size_t i = 0; i + 2 < out.rgb.size() && colours.size() <= 256; i += 3)
    colours.insert(static_cast<uint32_t>(out.rgb[i]) << 16 | out.rgb[i + 1] << 8 | out.rgb[i + 2]);
  if (colours.size() > 256) {
    for (size_t i = 0; i + 2 < out.rgb.size(); i += 3) {
      // Three bits of red, three of green and two of blue leave 8 x 8 x 4 = 256 colours at most.
      // (200, 100, 50) becomes (192, 96, 0). A picture with 256 colours or fewer keeps them
      // exactly.
      out.rgb[i] &= 0xE0;
      out.rgb[i + 1] &= 0xE0;
      out.rgb[i + 2] &= 0xC0;
    }
  }
  out.bits = 8;
  return ViewerOf(std::move(out));
}

void CImageViewer::Tile(HDC dc, COLORREF background, SIZE tile, SIZE area) {
  // A tile side of zero would keep the loops below from ever advancing.
  if (tile.cx <= 0 || tile.cy <= 0 || !Decode()) return;
  const int saved = SaveDC(dc);
  // The origin is reset before the clip is set, because the clip rectangle is taken in logical
  // coordinates. The saved state brings back both at the end.
  SetViewportOrgEx(dc, 0, 0, nullptr);
  IntersectClipRect(dc, 0, 0, area.cx, area.cy);
  // Only a picture with a transparent colour needs the fill under each tile; otherwise the brush
  // stays null and both later uses are skipped.
  HBRUSH brush = HasTransparentColor() ? CreateSolidBrush(background) : nullptr;
  for (int y = 0; y < area.cy; y += tile.cy) {
    for (int x = 0; x < area.cx; x += tile.cx) {
      const RECT r{x, y, x + tile.cx, y + tile.cy};
      // The destination moves along with the tiles and is not put back: afterwards it is that of
      // the last tile drawn.
      SetDestRect(r);
      if (brush) FillRect(dc, &r, brush);
      Draw(dc, r);
    }
  }
  if (brush) DeleteObject(brush);
  RestoreDC(dc, saved);
}

// ---- saving ----

bool CImageViewer::AllowsJpegSave() const {
  if (frames_.empty()) return false;
  // Eight bits or more can be saved on any screen. A lower depth depends on the screen having 256
  // colours; deeper screens report -1 for NUMCOLORS and so answer false.
  if (PictureBits() > 7) return true;
  HDC screen = GetDC(nullptr);
  const bool paletteScreen = GetDeviceCaps(screen, NUMCOLORS) == 256;
  ReleaseDC(nullptr, screen);
  return paletteScreen;
}

bool CImageViewer::SaveJpeg(const std::u16string& fileName) {
  RgbImage page;
  // A JPEG has no transparency, so the picture is drawn on white first. Encoding is done in
  // memory, and a failure there leaves an existing file untouched.
  if (!Decode() || !Rendered(*this, size_.cx, size_.cy, 0xFFFFFF, {0, 0, size_.cx, size_.cy}, page)) return false;
  std::vector<uint8_t> jpeg;
  return EncodeJpeg(page, kSavedJpegQuality, jpeg) && WriteBytes(fileName, jpeg);
}

bool CImageViewer::SaveAs(const std::u16string& fileName, int32_t fileKind) {
  // The picture's own file as it was read when the kinds agree; else the
  // picture written as BMP in its own depth with its colours, GIF (at most
  // 256 colours), JPEG or an X bitmap.
  std::vector<uint8_t> bytes;
  if (!bytes_.empty() && fileKind == ImageFormatToFileKind(format_)) {
    // Copying the source bytes avoids a second encoding, which for a JPEG would lose quality, and
    // keeps whatever else the file holds.
    bytes = bytes_;
  } else if (fileKind == 42 || fileKind == 44 || fileKind == kJpegKind || fileKind == kXbmKind) {
    const RgbImage* picture = (IsDecoded() || Decode()) ? CurrentPicture() : nullptr;
    IndexedPicture indexed;
    // Nothing to write: `bytes` stays empty and the last line answers false.
    if (!picture) {
    } else if (fileKind == 44) {
      if (IndexedFromRgb(*picture, CurrentTransparency(), indexed)) EncodeGif(indexed, bytes);
    } else if (fileKind == 42) {
      const std::vector<uint8_t> dib = PackedDibOfPicture(*picture);
      bytes = BmpFileOfDib(dib.data(), dib.size());
    } else if (fileKind == kJpegKind) {
      // Cleared so that output begun before the failure is not written as a file.
      if (!EncodeJpeg(*picture, kSavedJpegQuality, bytes)) bytes.clear();
    } else {
      const std::string text = EncodeXbm(*picture, fileName);
      bytes.assign(text.begin(), text.end());
    }
  }
  // Empty bytes stand for each failure above and for a kind that is not written here; the target
  // file is then not touched.
  return !bytes.empty() && WriteBytes(fileName, bytes);
}

bool CImageViewer::SaveMonochromeXbm(const std::u16string& fileName) {
  // The copy owns the picture used below, so it must live until the text is made. Its pixels are
  // pure black or white, which leaves EncodeXbm's own threshold nothing to decide.
  std::unique_ptr<CImageViewer> black = ToMonochrome();
  if (!black || !black->CurrentPicture()) return false;
  const std::string text = EncodeXbm(*black->CurrentPicture(), fileName);
  return WriteBytes(fileName, std::vector<uint8_t>(text.begin(), text.end()));
}

// `path` goes in as a proposed name and comes out with the extension of the type written, which
// the returned kind names. The file under the proposed name is deleted first, even if the saving
// then fails.
int32_t CImageViewer::SaveForWeb(std::u16string& path, COLORREF background) {
  DeleteFileW(path.c_str());
  if (!Decode()) return kNoKind;
  std::unique_ptr<CImageViewer> rendered;
  // Points at this viewer or at `rendered`, which is declared outside the block so that it lives
  // as long as it is used.
  CImageViewer* from = this;
  if (metafile_) {
    // A metafile's pixels on the page's colour.
    rendered = StretchToBitmap(size_.cx, size_.cy, background);
    if (!rendered) return kNoKind;
    from = rendered.get();
  }
  const std::u16string base = WithoutExtension(path);
  switch (from->PictureBits()) {
    // One bit a pixel fits an X bitmap directly. EncodeXbm takes its identifier from the new path.
    case 1: {
      path = base + u".xbm";
      const RgbImage* picture = from->CurrentPicture();
      const std::string text = picture ? EncodeXbm(*picture, path) : std::string();
      return !text.empty() && WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end())) ? kXbmKind : kNoKind;
    }
    case 4: {
      // The X bitmap further down is only the fallback for when the 8-bit copy cannot be made; a
      // failed JPEG write answers kNoKind at once.
      if (std::unique_ptr<CImageViewer> eight = from->To8Bit()) {
        path = base + u".jpg";
        return eight->SaveJpeg(path) ? kJpegKind : kNoKind;
      }
      path = base + u".xbm";
      return from->SaveMonochromeXbm(path) ? kXbmKind : kNoKind;
    }
    case 8:
    case 24:
      path = base + u".jpg";
      return from->SaveJpeg(path) ? kJpegKind : kNoKind;
    // Any other depth is not saved, and `path` keeps the name it came with.
    default: return kNoKind;
  }
}

// `outPath` names the folder on entry, or is empty for the system's temporary one, and receives
// the file's full name on success. On failure it is not changed.
bool ConvertImageFileForWeb(const std::u16string& source, std::u16string& outPath, COLORREF background) {
  CImageReader reader;
  reader.sourceName = source;
  std::unique_ptr<CImageViewer> picture = CImageViewer::FromReader(reader);
  if (!picture) return false;
  // One element more than is ever copied, all zero, so the name stays terminated when a long path
  // is cut at MAX_PATH.
  char16_t folder[MAX_PATH + 1] = {};
  if (outPath.empty()) {
    if (!GetTempPathW(MAX_PATH, folder)) return false;
  } else {
    std::copy_n(outPath.begin(), std::min<size_t>(outPath.size(), MAX_PATH), folder);
  }
  char16_t name[MAX_PATH + 1] = {};
  // With 0 as its number this call picks a unique name and creates an empty file under it;
  // SaveForWeb begins by deleting that file.
  if (!GetTempFileNameW(folder, u"web", 0, name)) return false;
  std::u16string path = name;
  if (picture->SaveForWeb(path, background) == kNoKind) return false;
  outPath = path;
  return true;
}

JpegConversion ConvertImageToJpeg(const uint8_t* data, size_t size, int32_t background, std::vector<uint8_t>& jpeg) {
  jpeg.clear();
  // The signature is tested first to tell bytes of no known format from a known format that fails
  // to decode, which is kDamaged below.
  if (!data || DetectImageFormat(data, size) == kImageUnknown) return JpegConversion::kUnknownFormat;
  std::unique_ptr<CImageViewer> picture = CImageViewer::FromBytes(std::vector<uint8_t>(data, data + size));
  // A negative number means no colour was given, and white is used.
  const COLORREF colour = background < 0 ? 0xFFFFFF : static_cast<COLORREF>(background);
  RgbImage page;
  if (!picture || !Rendered(*picture, picture->PictureSize().cx, picture->PictureSize().cy, colour,
                            {0, 0, picture->PictureSize().cx, picture->PictureSize().cy}, page))
    return JpegConversion::kDamaged;
  return EncodeJpeg(page, kConvertedJpegQuality, jpeg) ? JpegConversion::kOk : JpegConversion::kEncodeFailed;
}

bool IsJpegOrXbmName(std::u16string_view fileName) {
  const size_t dot = fileName.find_last_of(u'.');
  if (dot == std::u16string_view::npos) return false;
  // Keeps the dot, so the comparisons below include it. Only A to Z are lowered, independent of
  // the locale: "photo.JPG" passes.
  std::u16string extension(fileName.substr(dot));
  for (char16_t& c : extension)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return extension == u".jpg" || extension == u".jpeg" || extension == u".jpe" || extension == u".xbm";
}

// ---- the colour cube ----

std::vector<RGBQUAD> ColorCubeTable(COLORREF colour) {
  std::vector<RGBQUAD> table(256);
  // Red steps fastest, then green, then blue, and RGBQUAD lists blue first. Index 100 gives blue 1
  // x 64, green 4 x 32 = 128 and red 4 x 32 = 128. The cube stops at 250 to leave five places.
  for (int i = 0; i <= 250; ++i) {
    table[static_cast<size_t>(i)] = {static_cast<BYTE>((i / 64) * 64), static_cast<BYTE>(((i / 8) % 8) * 32),
                                     static_cast<BYTE>((i % 8) * 32), 0};
  }
  // Read from the system at each call, so the table follows the button colours of that moment. The
  // caller's colour is always index 255.
  const COLORREF last[] = {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW),
                           GetSysColor(COLOR_BTNTEXT), colour};
  for (int i = 0; i < 5; ++i) {
    const COLORREF c = last[i];
    // COLORREF has red in the low byte, RGBQUAD has blue first, so the bytes are taken in reverse.
    table[static_cast<size_t>(251 + i)] = {static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8),
                                           static_cast<BYTE>(c), 0};
  }
  return table;
}

// Returns 1 and hands both objects to the caller, who must delete them; on 0 it keeps neither.
// Once both pointers are known to be given, the outputs are nulled, so a later failure leaves no
// stale handle.
int CreateColorCubeDIBSection(HDC, SIZE size, COLORREF colour, HBITMAP* bitmap, HPALETTE* palette,
                              std::vector<RGBQUAD>* table) {
  if (!bitmap || !palette) return 0;
  *bitmap = nullptr;
  *palette = nullptr;
  std::vector<RGBQUAD> colours = ColorCubeTable(colour);
  HBITMAP made = CreateBitmap(size.cx, size.cy, 1, 8, nullptr);
  if (!made) return 0;
  // The logical palette of the same colours (palettes are inert on this
  // true-colour screen).
  HPALETTE logical = CreatePalette(colours.data());
  if (!logical) {
    // Without a palette the pair is incomplete, so the bitmap is released here, as the caller
    // never sees it.
    DeleteObject(made);
    return 0;
  }
  *bitmap = made;
  *palette = logical;
  // Moved only now, since CreatePalette above still needed the colours.
  if (table) *table = std::move(colours);
  return 1;
}

}  // namespace vorn
