// Device-independent bitmaps: the header and data checked before decoding,
// the decoders of every depth and of RLE4 and RLE8, and the calls that take
// or give DIBs.
//
// Layout (little-endian), as callers and resources hold it:
//   BITMAPINFOHEADER  40 bytes (biSize may be larger: V4 and V5 headers)
//     0 biSize  4 biWidth  8 biHeight (negative: top row first)  12 biPlanes (1)
//    14 biBitCount (1, 4, 8, 16, 24, 32)  16 biCompression (BI_RGB, BI_RLE8
//       with 8 bits, BI_RLE4 with 4, BI_BITFIELDS with 16 or 32)
//    20 biSizeImage  24/28 resolution  32 biClrUsed  36 biClrImportant
//   then three DWORD masks (BI_BITFIELDS with a 40-byte header), then the
//   colour table (RGBQUAD, biClrUsed entries, or 2^bits up to 8 bits),
//   then the rows: each a whole number of DWORDs, bottom row first unless
//   the height is negative; RLE data is a byte stream of runs:
//   (n > 0, v) n pixels v; (0, 0) end of line; (0, 1) end of picture;
//   (0, 2, dx, dy) a move; (0, n >= 3) n literal pixels, padded to a WORD.
#include <algorithm>
#include <cstring>

#include "host/os/errors.h"
#include "host/os/file_bytes.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/modules.h"
#include "host/os/paths.h"

namespace vorn {

namespace {

struct Picture {
  int width = 0, height = 0;  // rows top first
  std::vector<uint32_t> pixels;
};

DWORD Read32(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24; }

int MaskShift(DWORD mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}
uint32_t FromMask(DWORD v, DWORD mask) {
  if (!mask) return 0;
  const int shift = MaskShift(mask);
  const DWORD top = mask >> shift;
  return static_cast<uint32_t>(((v & mask) >> shift) * 255 / top);
}

// The header's facts once checked; false for a picture that is refused.
struct Layout {
  int width = 0, height = 0, bits = 0;
  bool topDown = false;
  DWORD compression = BI_RGB;
  DWORD masks[3] = {};
  std::vector<uint32_t> palette;
  size_t stride = 0;
};

bool CheckHeader(const BITMAPINFO* info, UINT usage, Layout* out) {
  if (!info) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 124 || h.biPlanes != 1) return false;
  const int bits = h.biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const DWORD c = h.biCompression;
  if (!(c == BI_RGB || (c == BI_RLE8 && bits == 8) || (c == BI_RLE4 && bits == 4) ||
        (c == BI_BITFIELDS && (bits == 16 || bits == 32))))
    return false;
  // Sizes are checked before anything is allocated.
  const long long width = h.biWidth, height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
  if (width <= 0 || height <= 0 || width > gdi::kMaxSide || height > gdi::kMaxSide || width * height > gdi::kMaxPixels)
    return false;
  if (h.biHeight < 0 && (c == BI_RLE8 || c == BI_RLE4)) return false;  // runs are bottom-up only
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->bits = bits;
  out->topDown = h.biHeight < 0;
  out->compression = c;
  out->stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const BYTE* after = reinterpret_cast<const BYTE*>(info) + h.biSize;
  if (c == BI_BITFIELDS) {
    // A longer header holds the three masks itself (bytes 40 to 51): one too
    // short to hold them is no header.
    if (h.biSize != sizeof(BITMAPINFOHEADER) && h.biSize < 52) return false;
    const BYTE* m = h.biSize == sizeof(BITMAPINFOHEADER) ? after : reinterpret_cast<const BYTE*>(info) + 40;
    for (int k = 0; k < 3; ++k) out->masks[k] = Read32(m + 4 * k);
    if (h.biSize == sizeof(BITMAPINFOHEADER)) after += 12;
  } else if (bits == 16) {
    out->masks[0] = 0x7C00;
    out->masks[1] = 0x03E0;
    out->masks[2] = 0x001F;
  } else if (bits == 32) {
    out->masks[0] = 0xFF0000;
    out->masks[1] = 0xFF00;
    out->masks[2] = 0xFF;
  }
  if (bits <= 8) {
    const DWORD entries = h.biClrUsed ? h.biClrUsed : 1u << bits;
    if (entries > (1u << bits)) return false;
    out->palette.assign(1u << bits, 0);
    for (DWORD k = 0; k < entries; ++k) {
      if (usage == DIB_PAL_COLORS) {
        const WORD index = static_cast<WORD>(after[2 * k] | after[2 * k + 1] << 8);
        out->palette[k] = index * 0x010101u & 0xFFFFFF;  // palettes are inert: an index is a grey
        continue;
      }
      const BYTE* q = after + 4 * k;
      out->palette[k] = static_cast<uint32_t>(q[2]) << 16 | q[1] << 8 | q[0];
    }
  }
  return true;
}

bool DecodeRle(const Layout& l, const BYTE* data, size_t size, Picture* pic) {
  const bool four = l.compression == BI_RLE4;
  int x = 0, y = 0;  // y counts rows from the bottom
  size_t at = 0;
  auto put = [&](unsigned index) {
    if (x < l.width && y < l.height) pic->pixels[static_cast<size_t>(l.height - 1 - y) * l.width + x] = l.palette[index];
    ++x;
  };
  while (at + 1 < size) {
    const BYTE n = data[at], v = data[at + 1];
    at += 2;
    if (n) {
      for (int k = 0; k < n; ++k) put(four ? (k % 2 ? v & 15 : v >> 4) : v);
      continue;
    }
    if (v == 0) {
      x = 0;
      ++y;
    } else if (v == 1) {
      return true;
    } else if (v == 2) {
      if (at + 1 >= size) return false;
      x += data[at];
      y += data[at + 1];
      at += 2;
    } else {
      const size_t bytes = four ? (v + 1) / 2 : v;
      if (at + bytes > size) return false;  // a literal run past the data's end
      for (int k = 0; k < v; ++k) put(four ? (k % 2 ? data[at + k / 2] & 15 : data[at + k / 2] >> 4) : data[at + k]);
      at += (bytes + 1) & ~static_cast<size_t>(1);
    }
    if (y >= l.height) return true;
  }
  return true;  // a stream without its end mark keeps what it drew
}

// Decodes checked bits; `size` is what the caller holds (0: as the header
// says, unless `sizeKnown`: a packed block whose end is known exactly).
bool Decode(const BITMAPINFO* info, UINT usage, const void* bits, size_t size, Picture* pic, bool sizeKnown = false) {
  Layout l;
  if (!CheckHeader(info, usage, &l) || !bits) return false;
  const auto* data = static_cast<const BYTE*>(bits);
  pic->width = l.width;
  pic->height = l.height;
  if (l.compression == BI_RLE8 || l.compression == BI_RLE4) {
    if (!size && !sizeKnown) size = info->bmiHeader.biSizeImage;
    if (!size) return false;
    pic->pixels.assign(static_cast<size_t>(l.width) * l.height, l.palette[0]);
    return DecodeRle(l, data, size, pic);
  }
  if ((size || sizeKnown) && size < l.stride * l.height) return false;  // rows past the data's end
  pic->pixels.resize(static_cast<size_t>(l.width) * l.height);
  for (int row = 0; row < l.height; ++row) {
    const BYTE* r = data + l.stride * row;
    uint32_t* out = pic->pixels.data() + static_cast<size_t>(l.topDown ? row : l.height - 1 - row) * l.width;
    for (int x = 0; x < l.width; ++x) {
      switch (l.bits) {
        case 1: out[x] = l.palette[(r[x / 8] >> (7 - x % 8)) & 1]; break;
        case 4: out[x] = l.palette[(r[x / 2] >> (x % 2 ? 0 : 4)) & 15]; break;
        case 8: out[x] = l.palette[r[x]]; break;
        case 24: out[x] = static_cast<uint32_t>(r[3 * x + 2]) << 16 | r[3 * x + 1] << 8 | r[3 * x]; break;
        case 16: {
          const DWORD v = r[2 * x] | r[2 * x + 1] << 8;
          out[x] = FromMask(v, l.masks[0]) << 16 | FromMask(v, l.masks[1]) << 8 | FromMask(v, l.masks[2]);
          break;
        }
        case 32: {
          const DWORD v = Read32(r + 4 * x);
          out[x] = FromMask(v, l.masks[0]) << 16 | FromMask(v, l.masks[1]) << 8 | FromMask(v, l.masks[2]);
          break;
        }
      }
    }
  }
  return true;
}

HBITMAP BitmapOf(const Picture& pic) {
  HBITMAP bitmap = CreateBitmap(pic.width, pic.height, 1, 32, nullptr);
  std::lock_guard<std::recursive_mutex> guard(gdi::Lock());
  gdi::Object* o = gdi::FindObject(bitmap, OBJ_BITMAP);
  if (!o) return nullptr;
  gdi::Surface& s = *o->bitmap.surface;
  for (int y = 0; y < pic.height; ++y) std::copy_n(pic.pixels.data() + static_cast<size_t>(y) * pic.width, pic.width, s.Row(y));
  s.Dirty();
  return bitmap;
}

// Puts a decoded picture on a context through StretchBlt's rules.
BOOL Transfer(HDC hdc, const Picture& pic, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD rop) {
  HBITMAP bitmap = BitmapOf(pic);
  if (!bitmap) return kFalse;
  HDC memory = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const BOOL done = StretchBlt(hdc, x, y, w, h, memory, sx, sy, sw, sh, rop);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
  return done;
}

}  // namespace

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage, size_t bitsSize) {
  Picture pic;
  if (!Decode(info, usage, bits, bitsSize, &pic)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  (void)startScan;
  const int lines = std::min<int>(static_cast<int>(scanLines), pic.height);
  // Source rows count from the bottom of a bottom-up picture.
  const bool topDown = info->bmiHeader.biHeight < 0;
  const int top = topDown ? srcY : pic.height - srcY - static_cast<int>(height);
  if (!Transfer(hdc, pic, x, y, static_cast<int>(width), static_cast<int>(height), srcX, top, static_cast<int>(width),
                static_cast<int>(height), SRCCOPY))
    return 0;
  return lines;
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop, size_t bitsSize) {
  Picture pic;
  if (!Decode(info, usage, bits, bitsSize, &pic)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool topDown = info->bmiHeader.biHeight < 0;
  const int top = topDown ? srcY : pic.height - srcY - srcHeight;
  return Transfer(hdc, pic, x, y, width, height, srcX, top, srcWidth, srcHeight, rop) ? pic.height : 0;
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage, size_t bitsSize) {
  if (!header) return nullptr;
  if (init & CBM_INIT) {
    Picture pic;
    if (!Decode(info, usage, bits, bitsSize, &pic)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    return BitmapOf(pic);
  }
  const LONG h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  return CreateCompatibleBitmap(hdc, header->biWidth, h);
}

int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
  if (!info) return 0;
  std::lock_guard<std::recursive_mutex> guard(gdi::Lock());
  gdi::Object* o = gdi::FindObject(bitmap, OBJ_BITMAP);
  if (!o || !gdi::FindDc(hdc)) return 0;
  gdi::Surface& s = *o->bitmap.surface;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (!bits) {
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biPlanes = 1;
    if (!h.biBitCount) h.biBitCount = static_cast<WORD>(o->bitmap.bitsPixel == 1 ? 1 : 32);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(((s.width * h.biBitCount + 31) / 32) * 4 * s.height);
    return 1;
  }
  if (h.biBitCount != 24 && h.biBitCount != 32) return 0;  // the depths callers read back
  const size_t stride = ((static_cast<size_t>(s.width) * h.biBitCount + 31) / 32) * 4;
  const bool topDown = h.biHeight < 0;
  s.Flush();
  auto* out = static_cast<BYTE*>(bits);
  UINT copied = 0;
  for (UINT k = 0; k < lines && start + k < static_cast<UINT>(s.height); ++k, ++copied) {
    const int row = static_cast<int>(start + k);
    const int y = topDown ? row : s.height - 1 - row;
    BYTE* r = out + stride * k;
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = s.At(x, y);
      BYTE* q = r + x * (h.biBitCount / 8);
      q[0] = p & 0xFF;
      q[1] = (p >> 8) & 0xFF;
      q[2] = (p >> 16) & 0xFF;
      if (h.biBitCount == 32) q[3] = 0;
    }
  }
  return static_cast<int>(copied);
}

namespace {

// A packed DIB whose rows start `bitsAt` bytes in, 0 for right after its
// colour table: the header, its table and the rows must all lie inside.
HBITMAP FromPackedDib(const BYTE* data, size_t size, size_t bitsAt) {
  if (!data || size < sizeof(BITMAPINFOHEADER)) return nullptr;
  BITMAPINFOHEADER header;
  std::memcpy(&header, data, sizeof header);
  if (header.biSize < sizeof header || header.biSize > size) return nullptr;
  if (header.biBitCount > 32 || header.biClrUsed > 256) return nullptr;
  const size_t table = (header.biCompression == BI_BITFIELDS && header.biSize == sizeof header ? 12 : 0) +
                       (header.biBitCount <= 8 ? 4 * (header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount) : 0);
  if (header.biSize + table > size) return nullptr;
  const size_t offset = bitsAt ? bitsAt : header.biSize + table;
  if (offset < header.biSize + table || offset > size) return nullptr;
  std::vector<BYTE> aligned(data, data + size);  // the header read in place needs its alignment
  const auto* info = reinterpret_cast<const BITMAPINFO*>(aligned.data());
  Picture pic;
  if (!Decode(info, DIB_RGB_COLORS, aligned.data() + offset, size - offset, &pic, true)) return nullptr;
  return BitmapOf(pic);
}

// A bitmap file: a 14-byte head ("BM", the file's size, 0, the offset of
// the rows from the file's start), then a packed DIB.
HBITMAP FromBitmapFile(const BYTE* data, size_t size) {
  constexpr size_t kHead = 14;
  if (size < kHead || data[0] != 'B' || data[1] != 'M') return nullptr;
  const size_t rowsAt = static_cast<size_t>(data[10]) | data[11] << 8 | data[12] << 16 | static_cast<size_t>(data[13]) << 24;
  if (rowsAt && rowsAt < kHead) return nullptr;
  return FromPackedDib(data + kHead, size - kHead, rowsAt ? rowsAt - kHead : 0);
}

// The largest picture file read: as many pixels as a bitmap may hold, at 32 bits.
constexpr size_t kLargestPictureFile = 4 * gdi::kMaxPixels + 4096;

HANDLE FromFile(LPCWSTR name, UINT type, int width) {
  if (IS_INTRESOURCE(name) || (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string path = ResolveWindowsPath(name);
  std::string bytes;
  if (path.empty() || !ReadFileCapped(path, kLargestPictureFile, bytes)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
  if (type != IMAGE_BITMAP) return IconFromFileBytes(data, bytes.size(), type == IMAGE_CURSOR, width);
  HBITMAP made = FromBitmapFile(data, bytes.size());
  if (!made) SetLastError(ERROR_INVALID_DATA);
  return made;
}

}  // namespace

HBITMAP CreateBitmapFromPackedDib(const void* bytes, size_t size) {
  return FromPackedDib(static_cast<const BYTE*>(bytes), size, 0);
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  HRSRC found = FindResourceW(instance, name, MAKEINTRESOURCEW(2));
  if (!found) return nullptr;
  return CreateBitmapFromPackedDib(LockResource(LoadResource(instance, found)), SizeofResource(instance, found));
}

HCURSOR LoadCursorFromFileW(LPCWSTR file) {
  HANDLE cursor = FromFile(file, IMAGE_CURSOR, 0);
  if (!cursor && GetLastError() == 0) SetLastError(ERROR_INVALID_DATA);
  return static_cast<HCURSOR>(cursor);
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int, UINT flags) {
  if (flags & LR_LOADFROMFILE) return FromFile(name, type, width);
  if (type == IMAGE_ICON) return LoadIconW(instance, name);
  if (type == IMAGE_CURSOR) return LoadCursorW(instance, name);
  if (type != IMAGE_BITMAP) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadBitmapW(instance, name);
}

}  // namespace vorn
