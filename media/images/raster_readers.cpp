/*
 * Reads PCX, X bitmap and TIFF bytes into RgbImage, builds the palettes' tone tables, and writes a
 * picture back as X bitmap text. The three decoders take the same path: parse the header, refuse
 * sizes out of bounds or larger than the data could yield, unpack the rows into one index byte a
 * pixel, and give indices and palette to PaintIndices. That helper is where a decoder first
 * touches the caller's image, so a decoder that answers false leaves it as it was. The row and
 * value readers share a cursor passed by reference: each call goes on where the last one stopped,
 * so rows must be read in order.
 */
#include "media/images/raster_readers.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "media/images/ccitt_decoder.h"
#include "media/images/lzw_decoder.h"
#include "media/images/picture_decoders.h"

namespace vorn {

// In indices 1 to 7 bit 0 adds blue, bit 1 green and bit 2 red at half strength, so 5 is {128, 0,
// 128}. Indices 9 to 15 repeat this at 255, with the light grey at 8 between them.
const uint8_t kDefaultPalette16[16][3] = {
    {0, 0, 0},     {0, 0, 128},   {0, 128, 0},     {0, 128, 128},   {128, 0, 0},   {128, 0, 128},
    {128, 128, 0}, {128, 128, 128}, {192, 192, 192}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
    {255, 0, 0},   {255, 0, 255}, {255, 255, 0},   {255, 255, 255},
};

namespace {

// Starts as black, which PaintIndices relies on for an index past the palette.
struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// The picture of `indices` (one a pixel, rows top to bottom) through the
// palette; indices past the palette are black.
void PaintIndices(const std::vector<uint8_t>& indices, int width, int height, const std::vector<Rgb>& palette,
                  RgbImage& image) {
  image.width = width;
  image.height = height;
  // The depth follows from the palette's length, not from the file's bits field, so a PCX of four
  // one-bit planes counts by its 16 colours.
  image.bits = DepthOfColours(palette.size());
  image.palette.clear();
  // Entries are packed as 0xRRGGBB: {255, 0, 128} becomes 0xFF0080.
  for (const Rgb& c : palette) image.palette.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  // `indices` must hold this many bytes. The decoders have passed PictureSizeAllowed by now, so
  // the count is at most 2^28 and three times it still fits a 32-bit size_t.
  const size_t pixels = static_cast<size_t>(width) * height;
  image.rgb.resize(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    const Rgb c = indices[i] < palette.size() ? palette[indices[i]] : Rgb{};
    image.rgb[i * 3] = c.r;
    image.rgb[i * 3 + 1] = c.g;
    image.rgb[i * 3 + 2] = c.b;
  }
}

// Pixel x of a packed row of `bits` (1, 2, 4 or 8) a pixel, the first in
// the high bits.
uint8_t PackedPixel(const uint8_t* row, int x, int bits) {
  // The byte is x divided by the pixels in a byte, the shift counts down from the high end. With 2
  // bits, pixel 5 lies in byte 1 and is shifted by 6 - 2 = 4. The caller guarantees that the row
  // reaches pixel x.
  switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 2: return (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default: return row[x];
  }
}

// ---- PCX ----

constexpr size_t kPcxHeader = 128, kPcxEndPalette = 769;
// A byte with both top bits set starts a run, so a pixel byte of 0xC0 or more can only be stored
// as a run of its own: C1 F0 gives a single F0.
constexpr uint8_t kPcxRun = 0xC0, kPcxPaletteMark = 12;

// The cast keeps the sign: FF FF reads as -1, so a corner may lie left of or above zero.
int16_t PcxWord(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// One row of `length` bytes from the run-length data at `at`.
bool PcxRow(const uint8_t* data, size_t size, size_t& at, uint8_t* row, size_t length) {
  // `at` moves on past the bytes used, and the next row starts there. The row is written from the
  // front, and `done` never passes `length`.
  size_t done = 0;
  while (done < length) {
    if (at >= size) return false;
    const uint8_t b = data[at++];
    if (b < kPcxRun) {
      row[done++] = b;
      continue;
    }
    const size_t count = b & 0x3F;
    // Checked before the copy: the repeated byte must exist and the run must end within this row.
    // A count of zero passes, uses up two bytes and writes nothing; the loop still ends because
    // `at` advances.
    if (at >= size || count > length - done) return false;
    std::memset(row + done, data[at++], count);
    done += count;
  }
  return true;
}

}  // namespace

uint8_t ToneCurveValue(int level, uint8_t value) {
  // The clamp holds `lower` below within 0 to 4, the curves that exist.
  level = std::clamp(level, 10, 30);
  // Curve k (0 the identity, 1 to 4 the stored ones) at v.
  auto curve = [](int k, uint8_t v) {
    if (k == 0) return static_cast<int>(v);
    // Curve k has the exponent 1 + k / 2, so 1 gives 1.5 and 4 gives 3.0. Both ends stay fixed: 0
    // maps to 0 and 255 to 255.
    return static_cast<int>(std::lround(255.0 * std::pow(v / 255.0, 1.0 + k / 2.0)));
  };
  // Level 17 gives lower 1 and k 2. For value 128 curve 1 yields 91 and curve 2 yields 64, blended
  // as (91 x 6 + 64 x 4 + 5) / 10 = 80.
  const int lower = level / 5 - 2, k = level % 5;
  // An exact level needs no blend. Returning here also keeps level 30 from asking for a curve 5.
  if (k == 0) return static_cast<uint8_t>(curve(lower, value));
  return static_cast<uint8_t>((curve(lower, value) * (10 - 2 * k) + curve(lower + 1, value) * 2 * k + 5) / 10);
}

std::vector<uint8_t> BuildToneTable(int level) {
  std::vector<uint8_t> table(256);
  for (int v = 0; v < 256; ++v) table[static_cast<size_t>(v)] = ToneCurveValue(level, static_cast<uint8_t>(v));
  return table;
}

// Runs through header, palette and size check before the pixel buffers are made, then unpacks one
// line at a time. The size test comes first, so the fixed header offsets can be read without
// further checks.
bool DecodePcx(const uint8_t* data, size_t size, RgbImage& image) {
  if (!data || size < kPcxHeader || data[0] != 10 || data[2] != 1) return false;
  const int version = data[1], bits = data[3], planes = data[65];
  // Signed 16-bit corners: a maximum below its minimum is no picture.
  const int width = PcxWord(data + 8) - PcxWord(data + 4) + 1, height = PcxWord(data + 10) - PcxWord(data + 6) + 1;
  const size_t bytesPerLine = static_cast<size_t>(data[66] | (data[67] << 8));
  // Both corners belong to the picture: 0 to 639 is 640 pixels wide, while a minimum of 10 and a
  // maximum of 5 gives -4 and is refused here.
  if (width < 1 || height < 1 || !PictureSizeAllowed(width, height)) return false;
  // Zero stands for a pairing of bits and planes that is not read; the other values also size the
  // palette.
  int colours = 0;
  if (bits == 1 && planes == 1) colours = 2;
  else if (bits == 2 && planes == 1) colours = 4;
  else if (bits == 1 && planes == 4) colours = 16;
  else if (bits == 8 && planes == 1) colours = 256;
  if (!colours) return false;
  const bool defaultPalette = version == 0 || version == 3 || colours == 2;
  if (colours == 256 && defaultPalette) return false;
  // A plane's line must hold the row's pixels.
  if (bytesPerLine * 8 < static_cast<size_t>(width) * bits) return false;
  // One row with all its planes, one after the other. PcxRow unpacks it as a whole, so a run may
  // cross from one plane into the next but not into the next row.
  const size_t line = bytesPerLine * static_cast<size_t>(planes);
  // Each row needs at least its runs' bytes: the file must be able to hold
  // the picture before the picture is made.
  const size_t leastPerRow = std::min(line, 2 * ((line + 62) / 63));
  // Row data may be read up to here; a palette at the file's end moves it forward.
  size_t dataEnd = size;
  std::vector<Rgb> palette(static_cast<size_t>(colours));
  if (colours == 256) {
    // The length test keeps the subtraction from wrapping and the palette from overlapping the
    // header. The 769 bytes are the mark and 256 triples.
    if (size < kPcxHeader + kPcxEndPalette || data[size - kPcxEndPalette] != kPcxPaletteMark) return false;
    const uint8_t* triples = data + size - kPcxEndPalette + 1;
    for (int i = 0; i < 256; ++i) palette[i] = {triples[i * 3], triples[i * 3 + 1], triples[i * 3 + 2]};
    // Without this the rows of a truncated picture could go on into the palette bytes.
    dataEnd = size - kPcxEndPalette;
  } else if (defaultPalette) {
    // Two-colour pictures come here whatever their version, so the header's own triples are not
    // used for them.
    if (colours == 2) palette = {{0, 0, 0}, {255, 255, 255}};
    else if (colours == 4) palette = {{0, 0, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};
    else
      for (int i = 0; i < 16; ++i) palette[i] = {kDefaultPalette16[i][0], kDefaultPalette16[i][1], kDefaultPalette16[i][2]};
  } else {
    // The header's triples start at byte 16; sixteen of them end at byte 63, before the plane
    // count at 65.
    for (int i = 0; i < colours; ++i) palette[i] = {data[16 + i * 3], data[17 + i * 3], data[18 + i * 3]};
  }
  // The subtraction cannot wrap, since the checks above leave `dataEnd` at 128 or more. The
  // product is taken in 64 bits.
  if (static_cast<uint64_t>(height) * leastPerRow > dataEnd - kPcxHeader) return false;
  std::vector<uint8_t> row(line), indices(static_cast<size_t>(width) * height);
  size_t at = kPcxHeader;
  for (int y = 0; y < height; ++y) {
    if (!PcxRow(data, dataEnd, at, row.data(), line)) return false;
    uint8_t* out = indices.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      if (colours == 16) {
        // Plane p gives bit p of the pixel.
        uint8_t v = 0;
        // Each plane is a one-bit row of its own, bytesPerLine apart. Bits 1, 0, 1, 0 from planes
        // 0 to 3 make index 5.
        for (int p = 0; p < 4; ++p) v |= static_cast<uint8_t>(PackedPixel(row.data() + p * bytesPerLine, x, 1) << p);
        out[x] = v;
      } else {
        out[x] = PackedPixel(row.data(), x, bits);
      }
    }
  }
  PaintIndices(indices, width, height, palette, image);
  return true;
}

// ---- XBM ----

namespace {

// The first bounds a header line, the second the bytes searched for one value, so input without
// line ends or values is not scanned without limit at each step.
constexpr size_t kXbmLineLimit = 255, kXbmValueWindow = 256;

// The -1 doubles as the test for "not a digit" in XbmValue.
int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The part of a name after its last "_", or the whole name.
std::string_view NameTail(std::string_view name) {
  // "my_pic_width" gives "width", and so does a bare "width", so a header is understood whatever
  // the picture is called.
  const size_t bar = name.rfind('_');
  return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

// The blank-separated words of a line.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into the line, hence into the file's bytes, and hold only as long as those
  // do. Runs of blanks give no empty words.
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

bool DecimalNumber(std::string_view text, int& value) {
  // Nine digits at most keep the value within an int. A sign, a hexadecimal number or an
  // expression fails at the digit test, and `value` may then hold a part of it.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// The next "0x" value at `at`, within the window read for it.
bool XbmValue(const uint8_t* data, size_t size, size_t& at, unsigned& value) {
  // Finds the "x", skips to the first digit and reads up to the first character that is none. For
  // " 0x1f," it returns 31 and leaves `at` on the comma, where the next call starts searching. The
  // window counts from `at`, so separators and digits share its 256 bytes.
  const size_t end = std::min(size, at + kXbmValueWindow);
  while (at < end && data[at] != 'x' && data[at] != 'X') ++at;
  if (at >= end) return false;
  ++at;
  while (at < end && HexDigit(data[at]) < 0) ++at;
  value = 0;
  int digits = 0;
  while (at < end && HexDigit(data[at]) >= 0) {
    // Four digits are the most a 16-bit value has, so `value` stays within 0xFFFF.
    if (++digits > 4) return false;
    value = value * 16 + static_cast<unsigned>(HexDigit(data[at++]));
  }
  // The value ends at another character inside the window.
  return digits > 0 && at < end;
}

}  // namespace

// Works in two stages: lines are read until the data line is found, then `at` stands behind it and
// the values are taken as a stream, without regard to lines.
bool DecodeXbm(const uint8_t* data, size_t size, RgbImage& image) {
  if (!data) return false;
  // -1 means not yet seen. Both sizes must come before the data line; a size of 0 passes that
  // check and is refused by PictureSizeAllowed.
  int width = -1, height = -1;
  bool wide = false, found = false;
  size_t at = 0;
  while (at < size && !found) {
    // A line longer than the limit is cut, and its rest is taken as the next line.
    size_t end = at;
    while (end < size && end - at < kXbmLineLimit && data[end] != '\n' && data[end] != '\r') ++end;
    const std::string_view line(reinterpret_cast<const char*>(data + at), end - at);
    // One line end: a carriage return and line feed are one.
    at = end;
    if (at < size && data[at] == '\r') ++at;
    if (at < size && data[at] == '\n') ++at;
    if (line.empty()) return false;  // an empty line ends the header
    const std::vector<std::string_view> w = Words(line);
    if (w.size() == 3 && w[0] == "#define") {
      int number = 0;
      // A define without a plain decimal number is passed over, not treated as damage. Other
      // names, such as one ending in "_hot", are ignored as well.
      if (!DecimalNumber(w[2], number)) continue;
      const std::string_view tail = NameTail(w[1]);
      if (tail == "width") width = number;
      else if (tail == "height") height = number;
      continue;
    }
    // "static [unsigned] char|short NAME = {"
    if (w.size() < 5 || w[0] != "static") continue;
    // k is the index of the type word. "static unsigned char a_bits[] = {" has six words, k + 4
    // with k at 2; without "unsigned" it is five with k at 1.
    size_t k = 1;
    if (w[k] == "unsigned") ++k;
    if (w.size() != k + 4 || w[k + 2] != "=" || w[k + 3] != "{") continue;
    if (w[k] == "char") wide = false;
    else if (w[k] == "short") wide = true;
    else continue;
    // The brackets must be joined to the name and empty: "a_bits[]" passes, "a_bits[32]" does not.
    if (NameTail(w[k + 1]) != "bits[]" || width < 0 || height < 0) return false;
    found = true;
  }
  if (!found || !PictureSizeAllowed(width, height)) return false;
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  // Each byte takes at least three characters ("0x0"): a file too short for
  // its picture is refused before the picture is made.
  if (rowBytes * height > size - at) return false;
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  // A row starts on a new value. With 3 bytes a row, short data takes 2 values and unpacks 4
  // bytes, the last of which the pixel loop never reads.
  const size_t valuesPerRow = wide ? (rowBytes + 1) / 2 : rowBytes;
  std::vector<uint8_t> row(valuesPerRow * (wide ? 2 : 1));
  for (int y = 0; y < height; ++y) {
    for (size_t v = 0; v < valuesPerRow; ++v) {
      unsigned value = 0;
      if (!XbmValue(data, size, at, value)) return false;
      if (wide) {
        // Low byte first; a row cut to its own bytes.
        row[v * 2] = static_cast<uint8_t>(value & 0xFF);
        row[v * 2 + 1] = static_cast<uint8_t>(value >> 8);
      } else {
        // XbmValue lets four digits through, which is too much for char data: 0x1FF is refused,
        // 0x0FF is not.
        if (value > 0xFF) return false;
        row[v] = static_cast<uint8_t>(value);
      }
    }
    uint8_t* out = indices.data() + static_cast<size_t>(y) * width;
    // Pixels run from the low bit up, the reverse of PackedPixel: pixel 10 is bit 2 of byte 1.
    for (int x = 0; x < width; ++x) out[x] = (row[static_cast<size_t>(x) >> 3] >> (x & 7)) & 1;
  }
  PaintIndices(indices, width, height, {{255, 255, 255}, {0, 0, 0}}, image);
  return true;
}

// Builds the whole text in memory in the layout DecodeXbm reads: both sizes, the data line, then
// the values. `image.rgb` must hold three bytes for each pixel of its size.
std::string EncodeXbm(const RgbImage& image, std::u16string_view fileName) {
  // The identifier: the file's name part without its extension.
  size_t start = fileName.find_last_of(u"\\/:");
  start = start == std::u16string_view::npos ? 0 : start + 1;
  std::u16string_view stem = fileName.substr(start);
  // Only the last extension goes: "my pic.v2.bmp" leaves "my pic.v2", which becomes "my_pic_v2".
  if (const size_t dot = stem.rfind(u'.'); dot != std::u16string_view::npos) stem = stem.substr(0, dot);
  std::string name;
  for (char16_t c : stem) {
    // The range test must come first, because the cast to char would fold a wider character onto
    // an unrelated one. A zero character also matches, as strchr finds the string's end.
    const bool replaced = c < 0x80 && std::strchr(" ,/+=;[].", static_cast<char>(c)) != nullptr;
    name += replaced || c >= 0x80 ? '_' : static_cast<char>(c);
  }
  // A name such as ".bmp" leaves nothing, and the identifier must not be empty.
  if (name.empty()) name = "_";
  const int width = std::max(0, image.width), height = std::max(0, image.height);
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  std::string out = "#define " + name + "_width " + std::to_string(width) + "\n#define " + name + "_height " +
                    std::to_string(height) + "\nstatic char " + name + "_bits[] = {\n";
  const size_t total = rowBytes * height;
  // An empty picture gets its closing brace here, since the loop that normally writes it would not
  // run.
  if (total == 0) return out + "};\n\n";
  size_t written = 0;
  char value[16];
  for (int y = 0; y < height; ++y)
    for (size_t b = 0; b < rowBytes; ++b) {
      // Bits past the picture's width stay 0, which is white: at width 10 the second byte of a row
      // uses only bits 0 and 1.
      unsigned byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const size_t x = b * 8 + bit;
        if (x >= static_cast<size_t>(width)) break;
        const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * width + x) * 3];
        // Dark pixels are the foreground, the 1 bits.
        if (p[0] * 299 + p[1] * 587 + p[2] * 114 < 128 * 1000) byte |= 1u << bit;
      }
      if (written % 12 == 0) out += "   ";
      ++written;
      std::snprintf(value, sizeof value, "0x%02x", byte);
      out += value;
      // The end is tested first, so the last value closes the array even where it is also the
      // twelfth of its line.
      out += written == total ? "};\n" : written % 12 == 0 ? ",\n" : ", ";
    }
  return out + "\n";
}

// ---- TIFF ----

namespace {

enum : uint16_t {
  kTagWidth = 256, kTagLength = 257, kTagBits = 258, kTagCompression = 259, kTagPhotometric = 262,
  kTagFillOrder = 266, kTagStripOffsets = 273, kTagSamples = 277, kTagRowsPerStrip = 278, kTagPlanar = 284,
  kTagColorMap = 320,
};
// The entry types told apart here: TiffBytes::Value reads LONG as four bytes and anything else as
// a SHORT.
enum : uint16_t { kTypeShort = 3, kTypeLong = 4 };
enum : uint32_t { kTiffNone = 1, kTiffCcitt = 2, kTiffLzw = 5, kTiffPackBits = 32773 };

// Reads numbers in the file's byte order. U16, U32 and Value do not check their offset: call Has
// for the range first, as DecodeTiff does for the directory, each entry and each array. The data
// is borrowed and must outlive the object.
class TiffBytes {
 public:
  TiffBytes(const uint8_t* data, size_t size, bool big) : data_(data), size_(size), big_(big) {}
  // Written with a subtraction so that a large offset cannot wrap the sum. A range of no bytes at
  // the very end counts as inside.
  bool Has(uint64_t at, uint64_t n) const { return at <= size_ && n <= size_ - at; }
  uint16_t U16(size_t at) const {
    const uint8_t* p = data_ + at;
    return static_cast<uint16_t>(big_ ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
  }
  uint32_t U32(size_t at) const {
    const uint8_t* p = data_ + at;
    return big_ ? (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]
                : p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
  }
  // The value of a SHORT or LONG entry standing in the entry, each read
  // whole in either byte order.
  uint32_t Value(size_t entry) const {
    // In "MM" order a SHORT of 640 stands as 02 80 00 00; read as a LONG it would be 0x02800000,
    // so the type decides the width.
    return U16(entry + 2) == kTypeLong ? U32(entry + 8) : U16(entry + 8);
  }
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  bool big_;
};

// LZW codes of a strip, high bit first.
class TiffCodes {
 public:
  TiffCodes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Loads bytes until `bits` are at hand and takes the highest. A 9-bit code from 80 0B loads 16
  // bits, gives 0x800B >> 7 = 256 and keeps 7 for the next call.
  bool Next(int bits, int& code) {
    while (count_ < bits) {
      if (at_ >= size_) return false;
      buffer_ = (buffer_ << 8) | data_[at_++];
      count_ += 8;
    }
    // Bits already used stay above count_ in the buffer and are masked off here; later loads push
    // them out at the top.
    code = static_cast<int>((buffer_ >> (count_ - bits)) & ((1u << bits) - 1));
    count_ -= bits;
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
  uint32_t buffer_ = 0;
  int count_ = 0;
};

// One PackBits row: a control n of 0..127 copies n + 1 bytes, -1..-127
// repeats the next byte 1 - n times, -128 is nothing.
bool PackBitsRow(const uint8_t* data, size_t size, size_t& at, uint8_t* row, size_t length) {
  size_t done = 0;
  while (done < length) {
    if (at >= size) return false;
    // The sign tells the two cases apart: FE is -2 and repeats the next byte 3 times, while 02
    // copies the 3 bytes after it.
    const int n = static_cast<int8_t>(data[at++]);
    if (n == -128) continue;
    if (n >= 0) {
      const size_t count = static_cast<size_t>(n) + 1;
      // Both ends are checked before the copy, the row's and the data's. As in PcxRow, a packet
      // that crosses the row's end is damage.
      if (count > length - done || size - at < count) return false;
      std::memcpy(row + done, data + at, count);
      at += count;
      done += count;
    } else {
      const size_t count = static_cast<size_t>(1 - n);
      if (count > length - done || at >= size) return false;
      std::memset(row + done, data[at++], count);
      done += count;
    }
  }
  return true;
}

}  // namespace

// Collects the directory's fields first and judges them together afterwards, as the bounds depend
// on several of them. Then each strip is unpacked into packed rows, and these are split into
// indices.
bool DecodeTiff(const uint8_t* data, size_t size, RgbImage& image) {
  if (!data || size < 8) return false;
  bool big = false;
  if (data[0] == 'I' && data[1] == 'I') big = false;
  else if (data[0] == 'M' && data[1] == 'M') big = true;
  else return false;
  const TiffBytes in(data, size, big);
  if (in.U16(2) != 42) return false;
  const uint32_t directory = in.U32(4);
  if (!in.Has(directory, 2)) return false;
  const uint16_t entries = in.U16(directory);
  // Values for tags that do not appear: one bit, uncompressed, black is zero, and the whole
  // picture in one strip.
  uint32_t width = 0, length = 0, bits = 1, compression = 1, photometric = 1, rowsPerStrip = 0xFFFFFFFFu;
  std::vector<uint32_t> strips;
  std::vector<Rgb> colourMap;
  for (uint32_t i = 0; i < entries; ++i) {
    const size_t e = directory + 2 + static_cast<size_t>(i) * 12;
    // A directory that runs past the file's end keeps the entries read so far; the checks after
    // the loop decide whether they suffice.
    if (!in.Has(e, 12)) break;
    const uint16_t tag = in.U16(e), type = in.U16(e + 2);
    const uint32_t count = in.U32(e + 4);
    switch (tag) {
      case kTagWidth: width = in.Value(e); break;
      case kTagLength: length = in.Value(e); break;
      case kTagBits:
        if (count != 1) return false;
        bits = in.Value(e);
        break;
      case kTagCompression: compression = in.Value(e); break;
      case kTagPhotometric: photometric = in.Value(e); break;
      case kTagFillOrder: case kTagSamples: case kTagPlanar:
        if (in.Value(e) != 1) return false;
        break;
      case kTagStripOffsets: {
        // The count is bounded before it sizes a vector, and the type must be known for the
        // element's width.
        if (count < 1 || count > kMaxTiffStrips || (type != kTypeShort && type != kTypeLong)) return false;
        const size_t unit = type == kTypeShort ? 2 : 4;
        // Up to four bytes stand in the entry, more lie at its offset.
        const size_t at = count * unit <= 4 ? e + 8 : in.U32(e + 8);
        if (!in.Has(at, count * unit)) return false;
        strips.resize(count);
        for (uint32_t s = 0; s < count; ++s) strips[s] = unit == 2 ? in.U16(at + s * 2) : in.U32(at + s * 4);
        break;
      }
      case kTagRowsPerStrip: rowsPerStrip = in.Value(e); break;
      case kTagColorMap: {
        // Only a map of 3 x 2^bits entries is one (bits are known by then
        // in every file that keeps the tags in order).
        if (count <= 5 || count > 768 || bits > 8 || count != 3u * (1u << bits)) break;
        const uint32_t at = in.U32(e + 8);
        if (!in.Has(at, count * 2)) break;
        // Each 16-bit value by its high byte: writers scale a colour by
        // 257 or by 256, and only the high byte gives the colour back for
        // both (v x 255 / 65535 makes every colour of the second kind one
        // darker).
        const uint32_t n = count / 3;
        // The map holds all reds, then all greens, then all blues: with 16 colours the green of
        // colour 3 is entry 19.
        colourMap.resize(n);
        for (uint32_t c = 0; c < n; ++c)
          colourMap[c] = {static_cast<uint8_t>(in.U16(at + c * 2) >> 8), static_cast<uint8_t>(in.U16(at + (n + c) * 2) >> 8),
                          static_cast<uint8_t>(in.U16(at + (2 * n + c) * 2) >> 8)};
        break;
      }
      default: break;
    }
  }
  if (width == 0 || length == 0 || !PictureSizeAllowed(width, length)) return false;
  if (bits != 1 && bits != 4 && bits != 8) return false;
  if (compression != kTiffNone && compression != kTiffLzw && compression != kTiffPackBits &&
      !(compression == kTiffCcitt && bits == 1))
    return false;
  if (strips.empty() || rowsPerStrip == 0) return false;
  if (photometric > 1 && !(photometric == 3 && !colourMap.empty())) return false;
  const size_t rowLength = (static_cast<size_t>(width) * bits + 7) / 8;
  // What the data can hold at most: the picture must fit before it is made.
  // (a CCITT row takes at least a byte, an LZW code at most 4096 bytes)
  const uint64_t ratio = compression == kTiffNone ? 1 : compression == kTiffPackBits ? 64 : 4096;
  if (static_cast<uint64_t>(rowLength) * length > static_cast<uint64_t>(size) * ratio) return false;
  // The palette.
  const size_t colours = size_t{1} << bits;
  std::vector<Rgb> palette(colours);
  if (photometric == 3) {
    // If the bits tag came after the map, the map may have fewer than 2^bits entries; PaintIndices
    // then paints the indices past it black.
    palette = colourMap;
  } else {
    for (size_t i = 0; i < colours; ++i) {
      // An even grey ramp from 0 to 255: with 4 bits index 5 is 85, or 170 when white is zero.
      uint8_t v = static_cast<uint8_t>(i * 255 / (colours - 1));
      if (photometric == 0) v = static_cast<uint8_t>(255 - v);
      palette[i] = {v, v, v};
    }
  }
  std::vector<uint8_t> packed(rowLength * length);
  uint32_t done = 0;
  for (size_t s = 0; s < strips.size() && done < length; ++s) {
    // The last strip may be shorter: 100 rows at 64 a strip are read as 64 and 36.
    const uint32_t rows = std::min<uint32_t>(rowsPerStrip, length - done);
    const size_t at = strips[s];
    // Keeps `size - at` below from wrapping. Strip lengths are not read from the file, so a
    // strip's input is bounded by the file's end.
    if (at > size) return false;
    uint8_t* out = packed.data() + static_cast<size_t>(done) * rowLength;
    const size_t want = static_cast<size_t>(rows) * rowLength;
    if (compression == kTiffNone) {
      if (size - at < want) return false;
      std::memcpy(out, data + at, want);
    } else if (compression == kTiffPackBits) {
      // One cursor serves the strip's rows, which follow each other without gaps; the next strip
      // starts at its own offset.
      size_t from = at;
      for (uint32_t r = 0; r < rows; ++r)
        if (!PackBitsRow(data, size, from, out + r * rowLength, rowLength)) return false;
    } else if (compression == kTiffCcitt) {
      if (!DecodeCcittRows(data + at, size - at, width, rows, out, rowLength)) return false;
    } else {
      TiffCodes codes(data + at, size - at);
      size_t produced = 0;
      // Data that ends early without being damaged is refused too, because the strip must give all
      // its rows.
      if (DecodeLzw(codes, 8, true, out, want, produced) == LzwResult::kDamaged || produced < want) return false;
    }
    done += rows;
  }
  // Too few strips for the picture's length: the remaining rows would otherwise show as index 0.
  if (done < length) return false;
  std::vector<uint8_t> indices(static_cast<size_t>(width) * length);
  for (uint32_t y = 0; y < length; ++y)
    for (uint32_t x = 0; x < width; ++x)
      indices[static_cast<size_t>(y) * width + x] = PackedPixel(packed.data() + y * rowLength, static_cast<int>(x), bits);
  PaintIndices(indices, static_cast<int>(width), static_cast<int>(length), palette, image);
  return true;
}

}  // namespace vorn
