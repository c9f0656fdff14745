/*
 * Converts pictures between BMP files, packed DIBs, device bitmaps and RgbImage, whose rows run
 * top-down as unpadded red, green, blue bytes. Reading rebuilds the file as a packed DIB, tries to
 * unpack the rows directly and falls back on the host's decoder, reading that bitmap back through
 * GetDIBits. Writing goes either straight to a 24-bit file or through a packed DIB that keeps a
 * small colour table, which then gets a file header and is stored on disk. The functions share no
 * state, and a failure shows as false or an empty vector.
 */
#include "media/images/bitmap_file.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/kernel_objects.h"
#include "media/images/picture_decoders.h"

namespace vorn {

namespace {

// In the file, a field of the info header lies 14 bytes further on than in the DIB: the bit count
// at DIB offset 14 is read at data + 28.
constexpr size_t kFileHeaderSize = 14, kCoreHeaderSize = 12;

// Little-endian, built from the last byte down: bytes 10 02 (hex) give 0x0210. The caller must
// have checked that `bytes` bytes, at most 4, are there.
uint32_t BmpFileWord(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Overwrites in place, lowest byte first; `out` must already reach at + bytes, as nothing is grown
// here.
void BmpFilePutWord(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// The first `count` entries of the colour table after the 40-byte part of
// a packed DIB's header, as 0x00RRGGBB.
std::vector<uint32_t> TableColours(const std::vector<uint8_t>& dib, size_t count) {
  // Held to the DIB's end, so that the subtraction below cannot wrap.
  const size_t tableAt = std::min<size_t>(BmpFileWord(dib.data(), 4), dib.size());
  count = std::min(count, (dib.size() - tableAt) / 4);
  std::vector<uint32_t> colours;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = dib.data() + tableAt + i * 4;
    // Entries are stored blue, green, red, spare: bytes 10 20 30 00 (hex) become 0x00302010.
    colours.push_back(uint32_t{e[2]} << 16 | uint32_t{e[1]} << 8 | e[0]);
  }
  return colours;
}

// The rows of an uncompressed picture of 1, 4, 8, 24 or 32 bits read
// straight into RGB, the colour table following the 40-byte part of
// `dib`'s header; false for any other picture, or rows the file does not
// hold whole (the host's decoder takes those).
bool PlainRows(const std::vector<uint8_t>& dib, const uint8_t* rows, size_t available, RgbImage& image) {
  // The header fields read below all lie within these 40 bytes.
  if (dib.size() < 40) return false;
  const uint32_t headerSize = BmpFileWord(dib.data(), 4);
  const int32_t width = static_cast<int32_t>(BmpFileWord(dib.data() + 4, 4));
  const int32_t height = static_cast<int32_t>(BmpFileWord(dib.data() + 8, 4));
  const uint32_t planes = BmpFileWord(dib.data() + 12, 2), bits = BmpFileWord(dib.data() + 14, 2);
  const uint32_t compression = BmpFileWord(dib.data() + 16, 4);
  // INT32_MIN has no positive counterpart, so the negation below would overflow.
  if (planes != 1 || compression != 0 || width <= 0 || height == 0 || height == INT32_MIN) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const int32_t high = height < 0 ? -height : height;
  if (!PictureSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(high))) return false;
  // Rows are padded to a multiple of 4 bytes: 10 pixels of 4 bits are 40 bits, which take 8 bytes,
  // not 5.
  const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
  if (stride * static_cast<size_t>(high) > available) return false;
  const size_t tableAt = headerSize <= dib.size() ? headerSize : dib.size();
  // Everything after the header counts as colour table, so the caller must not have appended the
  // rows to `dib` yet.
  const size_t entries = (dib.size() - tableAt) / 4;
  if (bits <= 8 && entries == 0) return false;
  image.width = width;
  image.height = high;
  image.bits = bits <= 8 ? DepthOfColours(size_t{1} << bits) : 24;
  // The table may be shorter or longer than the depth can address; the palette is cut to what an
  // index can reach, 16 entries for 4 bits.
  image.palette = bits <= 8 ? TableColours(dib, std::min(entries, size_t{1} << bits)) : std::vector<uint32_t>();
  image.rgb.resize(static_cast<size_t>(width) * high * 3);
  for (int32_t y = 0; y < high; ++y) {
    // Bottom-up unless the height is negative.
    const uint8_t* row = rows + stride * static_cast<size_t>(height > 0 ? high - 1 - y : y);
    uint8_t* out = image.rgb.data() + static_cast<size_t>(y) * width * 3;
    if (bits >= 24) {
      // 3 or 4 bytes a pixel; the fourth byte of a 32-bit pixel is ignored.
      const size_t step = bits / 8;
      for (int32_t x = 0; x < width; ++x, out += 3) {
        const uint8_t* p = row + static_cast<size_t>(x) * step;
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
      }
      continue;
    }
    for (int32_t x = 0; x < width; ++x, out += 3) {
      size_t index = 0;
      if (bits == 8) index = row[x];
      else if (bits == 4) index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
      else index = (row[x >> 3] >> (7 - (x & 7))) & 1;
      // An index past the table shows black.
      if (index >= entries) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      const uint8_t* e = dib.data() + tableAt + index * 4;
      out[0] = e[2];
      out[1] = e[1];
      out[2] = e[0];
    }
  }
  return true;
}

}  // namespace

// The 26 bytes demanded first cover the offset of the rows, the header size and a whole core
// header; longer headers are checked again before their fields are read.
bool DecodeBitmapFile(const uint8_t* data, size_t size, RgbImage& image) {
  if (!IsBitmapFile(data, size) || size < kFileHeaderSize + kCoreHeaderSize) return false;
  const uint32_t rowsAt = BmpFileWord(data + 10, 4);
  const uint32_t headerSize = BmpFileWord(data + kFileHeaderSize, 4);
  // The packed DIB the host decodes: the header (an OS/2 core header made
  // a 40-byte one), the colour table, and the rows from where the file
  // says they start (a file may leave a gap before them).
  std::vector<uint8_t> dib;
  size_t tableAt = 0, entries = 0, entrySize = 4;
  if (headerSize == kCoreHeaderSize) {
    const uint16_t bits = static_cast<uint16_t>(BmpFileWord(data + 24, 2));
    dib.assign(40, 0);
    BmpFilePutWord(dib, 0, 40, 4);
    // A core header keeps width and height in 16 bits each, so both widen to positive values and
    // its rows are always taken as bottom-up.
    BmpFilePutWord(dib, 4, BmpFileWord(data + 18, 2), 4);
    BmpFilePutWord(dib, 8, BmpFileWord(data + 20, 2), 4);
    BmpFilePutWord(dib, 12, 1, 2);
    BmpFilePutWord(dib, 14, bits, 2);
    tableAt = kFileHeaderSize + kCoreHeaderSize;
    // A core header has no count of used colours: the table is taken as full, with 3-byte entries.
    entries = bits <= 8 ? size_t{1} << bits : 0;
    entrySize = 3;
  } else {
    // Also guarantees that the fields up to data + 50 exist and that tableAt does not pass the end
    // of the file.
    if (headerSize < 40 || headerSize > size - kFileHeaderSize) return false;
    dib.assign(data + kFileHeaderSize, data + kFileHeaderSize + headerSize);
    const uint16_t bits = static_cast<uint16_t>(BmpFileWord(data + 28, 2));
    const uint32_t used = BmpFileWord(data + 46, 4);
    const uint32_t compression = BmpFileWord(data + 30, 4);
    tableAt = kFileHeaderSize + headerSize;
    // A used count of 0 means a full table: 8 bits with 0 give 256 entries, with 16 just 16. Above
    // 8 bits no table is carried over.
    entries = bits <= 8 ? (used ? used : size_t{1} << bits) : 0;
    if (entries > 256) return false;
    // Three masks follow a 40-byte header of bit fields.
    if (compression == BI_BITFIELDS && headerSize == 40) entries = 3;
  }
  if (entries * entrySize > size - tableAt) return false;
  for (size_t i = 0; i < entries; ++i) {
    const uint8_t* e = data + tableAt + i * entrySize;
    // Three-byte entries gain a zero; four-byte ones keep their last byte, which can be part of a
    // mask.
    dib.insert(dib.end(), {e[0], e[1], e[2], static_cast<uint8_t>(entrySize == 4 ? e[3] : 0)});
  }
  if (headerSize == kCoreHeaderSize) BmpFilePutWord(dib, 32, static_cast<uint32_t>(entries), 4);
  const size_t afterTable = tableAt + entries * entrySize;
  // The stated offset counts only if it lies between the table's end and the file's end. With 256
  // colours behind a 40-byte header the table ends at 1078: an offset of 1100 skips 22 bytes, an
  // offset of 0 falls back to 1078.
  const size_t from = rowsAt >= afterTable && rowsAt <= size ? rowsAt : afterTable;
  if (PlainRows(dib, data + from, size - from, image)) return true;
  // Appended only now, because PlainRows takes all that follows the header for the colour table.
  dib.insert(dib.end(), data + from, data + size);
  HBITMAP bitmap = CreateBitmapFromPackedDib(dib.data(), dib.size());
  if (!bitmap) return false;
  const bool read = RgbImageFromBitmap(bitmap, image);
  DeleteObject(bitmap);
  const uint32_t bits = BmpFileWord(dib.data() + 14, 2);
  // RgbImageFromBitmap fills only size and pixels, so depth and palette are taken from the file's
  // own header.
  image.bits = bits <= 8 ? DepthOfColours(size_t{1} << bits) : 24;
  image.palette = bits <= 8 ? TableColours(dib, std::min(entries, size_t{1} << bits)) : std::vector<uint32_t>();
  return read;
}

// The bitmap stays the caller's. `image` is changed only once all rows have been read, and its
// bits and palette are never touched.
bool RgbImageFromBitmap(HBITMAP bitmap, RgbImage& image) {
  if (!bitmap) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and a bit count of 0, GetDIBits fills in just the header, which gives the size;
  // no colour table is written into `info`, which has no room for one.
  bool read = dc && GetDIBits(dc, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) && info.bmiHeader.biWidth > 0 &&
              info.bmiHeader.biHeight != 0;
  if (read) {
    const int width = info.bmiHeader.biWidth;
    const int height = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
    // Top-down rows of blue, green, red and one unused byte.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // A negative height asks for top-down rows, the order RgbImage uses.
    info.bmiHeader.biHeight = -height;
    std::vector<uint8_t> bgrx(static_cast<size_t>(width) * height * 4);
    // Fewer rows than asked for count as failure.
    read = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bgrx.data(), &info, DIB_RGB_COLORS) == height;
    if (read) {
      image.width = width;
      image.height = height;
      image.rgb.resize(static_cast<size_t>(width) * height * 3);
      for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        image.rgb[i * 3] = bgrx[i * 4 + 2];
        image.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        image.rgb[i * 3 + 2] = bgrx[i * 4];
      }
    }
  }
  if (dc) DeleteDC(dc);
  return read;
}

// Writes 24 bits whatever the image's depth or palette; `rgb` must hold width * height * 3 bytes.
std::vector<uint8_t> EncodeBitmapFile(const RgbImage& image) {
  constexpr size_t kHeaders = 54;
  // Rounds the row up to 4 bytes: 5 pixels take 15 bytes, stored as 16. The padding stays zero
  // from the buffer's creation.
  const size_t stride = (static_cast<size_t>(image.width) * 3 + 3) & ~size_t{3};
  const size_t pixels = stride * static_cast<size_t>(image.height);
  std::vector<uint8_t> out(kHeaders + pixels, 0);
  out[0] = 'B';
  out[1] = 'M';
  BmpFilePutWord(out, 2, static_cast<uint32_t>(out.size()), 4);
  BmpFilePutWord(out, 10, kHeaders, 4);
  BmpFilePutWord(out, 14, 40, 4);
  BmpFilePutWord(out, 18, static_cast<uint32_t>(image.width), 4);
  BmpFilePutWord(out, 22, static_cast<uint32_t>(image.height), 4);
  BmpFilePutWord(out, 26, 1, 2);
  BmpFilePutWord(out, 28, 24, 2);
  BmpFilePutWord(out, 34, static_cast<uint32_t>(pixels), 4);
  BmpFilePutWord(out, 38, 2835, 4);
  BmpFilePutWord(out, 42, 2835, 4);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* from = image.rgb.data() + static_cast<size_t>(y) * image.width * 3;
    // The height is written as positive, so the top row of the image goes last.
    uint8_t* to = out.data() + kHeaders + stride * static_cast<size_t>(image.height - 1 - y);
    for (int x = 0; x < image.width; ++x) {
      to[x * 3] = from[x * 3 + 2];
      to[x * 3 + 1] = from[x * 3 + 1];
      to[x * 3 + 2] = from[x * 3];
    }
  }
  return out;
}

std::vector<uint8_t> PackedDibOfPicture(const RgbImage& image) {
  // A negative side counts as 0 and so gives the empty result, not a huge size.
  const size_t pixels = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0));
  if (pixels == 0 || image.rgb.size() < pixels * 3) return {};
  int bits = image.bits == 1 || image.bits == 4 || image.bits == 8 ? image.bits : 24;
  // The picture's colours in the order met, while they fit the depth.
  std::vector<uint32_t> table;
  std::vector<uint8_t> indices;
  if (bits <= 8 && IndicesInPalette(image, indices)) {
    // The colour table it was read with, in its order and count.
    table = image.palette;
  } else if (bits <= 8) {
    const size_t most = size_t{1} << bits;
    std::unordered_map<uint32_t, uint8_t> index;
    indices.resize(pixels);
    for (size_t i = 0; i < pixels && bits <= 8; ++i) {
      const uint8_t* p = &image.rgb[i * 3];
      const uint32_t colour = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
      auto found = index.find(colour);
      if (found == index.end()) {
        // One colour more than the depth can hold, such as the 17th at 4 bits, turns the whole
        // picture into a 24-bit one. The same test keeps each index within a byte.
        if (table.size() == most) {
          bits = 24;
          break;
        }
        found = index.emplace(colour, static_cast<uint8_t>(table.size())).first;
        table.push_back(colour);
      }
      indices[i] = found->second;
    }
  }
  // Drops a table begun before the switch to 24 bits; otherwise its size would shift the rows and
  // enter the header.
  if (bits == 24) table.clear();
  const size_t stride = (static_cast<size_t>(image.width) * bits + 31) / 32 * 4;
  const size_t rowsAt = 40 + 4 * table.size();
  // The zero fill matters: indices below are merged in with |=, and row padding and the fourth
  // byte of each table entry are never written.
  std::vector<uint8_t> dib(rowsAt + stride * static_cast<size_t>(image.height), 0);
  BmpFilePutWord(dib, 0, 40, 4);
  BmpFilePutWord(dib, 4, static_cast<uint32_t>(image.width), 4);
  BmpFilePutWord(dib, 8, static_cast<uint32_t>(image.height), 4);
  BmpFilePutWord(dib, 12, 1, 2);
  BmpFilePutWord(dib, 14, static_cast<uint32_t>(bits), 2);
  BmpFilePutWord(dib, 20, static_cast<uint32_t>(stride * static_cast<size_t>(image.height)), 4);
  BmpFilePutWord(dib, 32, static_cast<uint32_t>(table.size()), 4);
  for (size_t i = 0; i < table.size(); ++i) {
    dib[40 + i * 4] = static_cast<uint8_t>(table[i]);
    dib[41 + i * 4] = static_cast<uint8_t>(table[i] >> 8);
    dib[42 + i * 4] = static_cast<uint8_t>(table[i] >> 16);
  }
  for (int y = 0; y < image.height; ++y) {
    uint8_t* row = dib.data() + rowsAt + stride * static_cast<size_t>(image.height - 1 - y);
    const size_t first = static_cast<size_t>(y) * image.width;
    for (int x = 0; x < image.width; ++x) {
      if (bits == 24) {
        const uint8_t* p = &image.rgb[(first + x) * 3];
        row[x * 3] = p[2];
        row[x * 3 + 1] = p[1];
        row[x * 3 + 2] = p[0];
      } else {
        // The leftmost pixel in the highest bits of its byte.
        const unsigned v = indices[first + x];
        const size_t bit = static_cast<size_t>(x) * bits;
        // At 4 bits, x = 3 starts at bit 12: byte 1, shift 0, the low half. At 1 bit, x = 10 falls
        // in byte 1 with shift 5.
        row[bit / 8] |= static_cast<uint8_t>(v << (8 - bits - bit % 8));
      }
    }
  }
  return dib;
}

// Takes only a DIB with a 40-byte header and puts the 14-byte file header before it; bytes past
// the computed end of the rows are left out.
std::vector<uint8_t> BmpFileOfDib(const uint8_t* dib, size_t size) {
  if (!dib || size < 40 || BmpFileWord(dib, 4) != 40) return {};
  const int32_t width = static_cast<int32_t>(BmpFileWord(dib + 4, 4));
  const int32_t height = static_cast<int32_t>(BmpFileWord(dib + 8, 4));
  const uint32_t bits = BmpFileWord(dib + 14, 2), compression = BmpFileWord(dib + 16, 4);
  const uint32_t used = BmpFileWord(dib + 32, 4);
  if (width <= 0 || height == 0 || height == INT32_MIN || bits == 0 || bits > 32) return {};
  // A used count is honoured at any depth; without one, depths above 8 bits have no table.
  const uint64_t entries = used ? used : bits <= 8 ? uint64_t{1} << bits : 0;
  if (entries > 256) return {};
  // The sizes are worked out in 64 bits, where even the largest width and height at 32 bits a
  // pixel do not wrap before the comparison with `size`.
  const uint64_t high = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
  // The rows' size: computed for plain rows, the header's for packed ones.
  const uint64_t pixels = compression == BI_RGB || compression == BI_BITFIELDS
                              ? (static_cast<uint64_t>(width) * bits + 31) / 32 * 4 * high
                              : BmpFileWord(dib + 20, 4);
  const uint64_t body = 40 + 4 * entries + pixels;
  // The file header stores the total size in 32 bits.
  if (body > size || body + 14 > UINT32_MAX) return {};
  std::vector<uint8_t> out(14, 0);
  out[0] = 'B';
  out[1] = 'M';
  BmpFilePutWord(out, 2, static_cast<uint32_t>(14 + body), 4);
  // The rows start after both headers and the table: 54 + 4 * 256 = 1078 for a full 8-bit table.
  BmpFilePutWord(out, 10, static_cast<uint32_t>(54 + 4 * entries), 4);
  out.insert(out.end(), dib, dib + body);
  return out;
}

bool WriteDIBAsBMP(const std::vector<uint8_t>& dib, const std::u16string& fileName) {
  // Built before the file is opened, so a DIB that is turned down leaves an existing file of that
  // name as it was.
  const std::vector<uint8_t> file = BmpFileOfDib(dib.data(), dib.size());
  if (file.empty()) return false;
  HANDLE out = CreateFileW(fileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  constexpr size_t kPiece = 16384;
  bool written = true;
  for (size_t at = 0; at < file.size() && written; at += kPiece) {
    const DWORD n = static_cast<DWORD>(std::min(kPiece, file.size() - at));
    DWORD done = 0;
    // A short write is a failure too and ends the loop; the part already written stays on disk.
    written = WriteFile(out, file.data() + at, n, &done, nullptr) && done == n;
  }
  CloseHandle(out);
  return written;
}

}  // namespace vorn
