/*
 * Loads WMF and EMF bytes into GDI metafile handles, plays them into a device context and
 * rasterises them to RGB rows. Read sets the handle and the pixel bounds that Size derives from;
 * Play and Render then depend on both. Render hands Play to RenderOnWhite as a callback, so the
 * bitmap handling there knows nothing about metafiles. ClipboardMetafileBytes works in the other
 * direction, building placeable WMF bytes with the header layout that Read parses.
 */
#include "media/images/metafile_picture.h"

#include <cstdlib>
#include <cstring>

#include "host/os/gdi.h"
#include "host/os/kernel_objects.h"
#include "media/images/picture_decoders.h"

namespace vorn {

namespace {

uint16_t PictureU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t PictureS16(const uint8_t* p) { return static_cast<int16_t>(PictureU16(p)); }
// The high half is widened to 32 bits before the shift, since shifting a value such as 0x9AC6 by
// 16 would overflow a signed int.
uint32_t PictureU32(const uint8_t* p) { return PictureU16(p) | (uint32_t{PictureU16(p + 2)} << 16); }

SIZE MetafileScreenDpi() {
  HDC screen = GetDC(nullptr);
  SIZE dpi{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
  ReleaseDC(nullptr, screen);
  if (dpi.cx <= 0) dpi.cx = 96;
  if (dpi.cy <= 0) dpi.cy = 96;
  return dpi;
}

// Counts the records while the walk goes on: every one is accepted.
int AcceptRecord(HDC, HGDIOBJ*, const METARECORD*, int, LPARAM) { return 1; }

void PutPicture16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

// Any earlier picture is released first, so a failed read leaves no picture behind. A new handle
// stays in a local until its checks pass, and each failure path before that must delete it itself.
bool MetafilePicture::Read(const uint8_t* data, size_t size, int32_t format) {
  Free();
  if (!data) return false;
  const SIZE dpi = MetafileScreenDpi();
  if (format == kImageWmf) {
    // A two-inch square unless the placeable header gives the box.
    bounds_ = {0, 0, 2 * dpi.cx, 2 * dpi.cy};
    box_ = {0, 0, 0, 0};
    size_t start = 0;
    // The size test must come first, because the key and the box fields are read straight from the
    // buffer.
    if (size >= kPlaceableHeaderBytes && PictureU32(data) == kPlaceableKey) {
      const int left = PictureS16(data + 6), top = PictureS16(data + 8);
      const int right = PictureS16(data + 10), bottom = PictureS16(data + 12);
      const int unitsPerInch = PictureU16(data + 14);
      // Units per inch of 0 keep the default square.
      if (unitsPerInch > 0) {
        // A box from 0 to 1440 at 1440 units per inch on a 96 dpi screen gives 1440 * 96 / 1440 =
        // 96 pixels.
        bounds_ = {static_cast<LONG>(int64_t{left} * dpi.cx / unitsPerInch),
                   static_cast<LONG>(int64_t{top} * dpi.cy / unitsPerInch),
                   static_cast<LONG>(int64_t{right} * dpi.cx / unitsPerInch),
                   static_cast<LONG>(int64_t{bottom} * dpi.cy / unitsPerInch)};
      }
      box_ = {left, top, right, bottom};
      start = kPlaceableHeaderBytes;
    }
    // GDI takes only the standard metafile, so the 22 placeable bytes are skipped.
    HMETAFILE read = SetMetaFileBitsEx(static_cast<UINT>(size - start), data + start);
    if (!read) return false;
    // With no device context nothing is drawn. A callback result of 0 would end the walk and make
    // it count as a failure, hence AcceptRecord's constant 1.
    if (!EnumMetaFile(nullptr, read, AcceptRecord, 0)) {
      DeleteMetaFile(read);
      return false;
    }
    wmf_ = read;
  } else if (format == kImageEmf) {
    HENHMETAFILE read = SetEnhMetaFileBits(static_cast<UINT>(size), data);
    ENHMETAHEADER header{};
    if (!read || GetEnhMetaFileHeader(read, sizeof header, &header) != sizeof header ||
        header.dSignature != kEnhMetafileSignature) {
      if (read) DeleteEnhMetaFile(read);
      return false;
    }
    // The frame (0.01 mm) in screen pixels.
    const RECT& f = header.rclFrame;
    // A frame 2540 units wide is one inch, so 96 pixels at 96 dpi; the 64-bit product keeps large
    // 32-bit frame values from overflowing.
    bounds_ = {static_cast<LONG>(int64_t{f.left} * dpi.cx / 2540), static_cast<LONG>(int64_t{f.top} * dpi.cy / 2540),
               static_cast<LONG>(int64_t{f.right} * dpi.cx / 2540),
               static_cast<LONG>(int64_t{f.bottom} * dpi.cy / 2540)};
    emf_ = read;
  } else {
    return false;
  }
  const SIZE s = Size();
  // A reversed box gives a negative size and is refused here, before the casts to unsigned could
  // turn it into a huge one.
  if (s.cx <= 0 || s.cy <= 0 || !PictureSizeAllowed(static_cast<uint64_t>(s.cx), static_cast<uint64_t>(s.cy))) {
    Free();
    return false;
  }
  return true;
}

void MetafilePicture::Free() {
  if (wmf_) DeleteMetaFile(wmf_);
  if (emf_) DeleteEnhMetaFile(emf_);
  wmf_ = nullptr;
  emf_ = nullptr;
}

void MetafilePicture::Play(HDC dc, const RECT& target) const {
  if (emf_) {
    PlayEnhMetaFile(dc, emf_, &target);
    return;
  }
  if (!wmf_) return;
  // The records draw in the metafile's window (the placeable box when
  // they set none; a plain metafile at one unit a pixel), which the
  // viewport lays onto the target.
  const int saved = SaveDC(dc);
  POINT corner{target.left, target.top};
  // Both corners must be converted while the caller's mapping is still in force, since the target
  // is in its logical units and the viewport calls below take device units.
  LPtoDP(dc, &corner, 1);
  POINT far{target.right, target.bottom};
  LPtoDP(dc, &far, 1);
  // This mode has to be set before the extents, which the fixed mapping modes ignore. With a box
  // 1440 wide on a 96-pixel target, unit 720 then lands on pixel 48.
  SetMapMode(dc, MM_ANISOTROPIC);
  if (box_.right != box_.left && box_.bottom != box_.top) {
    SetWindowOrgEx(dc, box_.left, box_.top, nullptr);
    SetWindowExtEx(dc, box_.right - box_.left, box_.bottom - box_.top, nullptr);
  } else {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, far.x - corner.x, far.y - corner.y, nullptr);
  }
  SetViewportOrgEx(dc, corner.x, corner.y, nullptr);
  SetViewportExtEx(dc, far.x - corner.x, far.y - corner.y, nullptr);
  PlayMetaFile(dc, wmf_);
  RestoreDC(dc, saved);
}

bool MetafilePicture::Render(RgbImage& image) const {
  if (!HasPicture()) return false;
  const SIZE s = Size();
  // The target starts at 0, 0 even when the bounds do not, so the picture fills the page exactly.
  return RenderOnWhite(s, [&](HDC dc) { Play(dc, RECT{0, 0, s.cx, s.cy}); }, image);
}

bool RenderOnWhite(SIZE s, const std::function<void(HDC)>& draw, RgbImage& image) {
  if (s.cx <= 0 || s.cy <= 0) return false;
  // A page of the screen's colours (a memory context's own is 1 bit).
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP page = CreateCompatibleBitmap(screen, s.cx, s.cy);
  ReleaseDC(nullptr, screen);
  if (!memory || !page) {
    if (page) DeleteObject(page);
    if (memory) DeleteDC(memory);
    return false;
  }
  HGDIOBJ old = SelectObject(memory, page);
  const RECT all{0, 0, s.cx, s.cy};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Whatever the callback changes in the context, such as mapping or selected objects, is undone
  // before the page is deselected.
  const int saved = SaveDC(memory);
  draw(memory);
  RestoreDC(memory, saved);
  // GetDIBits requires that the bitmap is not selected into a context, so this comes before the
  // read back; it also lets the page be deleted.
  SelectObject(memory, old);
  // Read back as top-down rows of blue, green and red.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = s.cx;
  // A negative height asks for the top row first.
  info.bmiHeader.biHeight = -s.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // DIB rows are padded to four bytes: a width of 5 needs 15 bytes and takes 16. The RGB rows
  // written below have no padding.
  const size_t stride = (static_cast<size_t>(s.cx) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> bgr(stride * static_cast<size_t>(s.cy));
  const bool read = GetDIBits(memory, page, 0, static_cast<UINT>(s.cy), bgr.data(), &info, DIB_RGB_COLORS) == s.cy;
  DeleteObject(page);
  DeleteDC(memory);
  if (!read) return false;
  image.width = s.cx;
  image.height = s.cy;
  image.rgb.resize(static_cast<size_t>(s.cx) * s.cy * 3);
  for (int y = 0; y < s.cy; ++y)
    for (int x = 0; x < s.cx; ++x) {
      const uint8_t* from = &bgr[stride * y + x * 3];
      uint8_t* to = &image.rgb[(static_cast<size_t>(y) * s.cx + x) * 3];
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  return true;
}

std::vector<uint8_t> ClipboardMetafileBytes(const METAFILEPICT& picture) {
  // The call without a buffer only asks for the size. The metafile handle is not deleted here and
  // stays with the caller.
  const UINT size = GetMetaFileBitsEx(picture.hMF, 0, nullptr);
  if (size == 0) return {};
  std::vector<uint8_t> records(size);
  if (GetMetaFileBitsEx(picture.hMF, size, records.data()) != size) return {};
  // 0.01 mm to 1/1440 inch: x 1440 / 2540 = x 72 / 127.
  int right = static_cast<int>(std::abs(int64_t{picture.xExt}) * 72 / 127);
  // The sign of an extent is dropped; 2540 units, one inch, become 2540 * 72 / 127 = 1440.
  int bottom = static_cast<int>(std::abs(int64_t{picture.yExt}) * 72 / 127);
  if (picture.xExt == 0 || picture.yExt == 0) right = bottom = 1440;
  std::vector<uint8_t> file;
  PutPicture16(file, kPlaceableKey & 0xFFFF);
  PutPicture16(file, kPlaceableKey >> 16);
  PutPicture16(file, 0);  // handle
  // The box fields are signed 16-bit, so a larger extent is capped at 32767 rather than wrapping
  // to a negative edge.
  for (int v : {0, 0, std::min(right, 0x7FFF), std::min(bottom, 0x7FFF)}) PutPicture16(file, static_cast<uint32_t>(v));
  PutPicture16(file, 1440);
  PutPicture16(file, 0);
  PutPicture16(file, 0);
  uint16_t checksum = 0;
  // Runs only once the first 20 bytes are in place, as it covers all ten words before the
  // checksum.
  for (size_t i = 0; i < 10; ++i) checksum ^= PictureU16(&file[i * 2]);
  PutPicture16(file, checksum);
  file.insert(file.end(), records.begin(), records.end());
  return file;
}

}  // namespace vorn
