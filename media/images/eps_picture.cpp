/*
 * Shows or prints an EPS file without interpreting its PostScript. The picture, metafile and
 * printing paths each start with ReadEpsHeader, which finds the sections of the data and the
 * bounding box, and the later steps index the data by the offsets it stored. DecodeEps prefers the
 * TIFF preview, then the metafile one, then a drawing of the title, creator and date comments.
 * EpsTextMetafile records that same drawing as a metafile, but only when no preview can be read.
 * PassEpsToPostScript instead sends the document to a PostScript printer, between commands that
 * place and scale its box.
 */
#include "media/images/eps_picture.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/printing.h"
#include "media/images/metafile_picture.h"
#include "media/images/picture_decoders.h"
#include "media/images/raster_readers.h"

namespace vorn {

namespace {

// Low byte first: C5 D0 D3 C6 gives 0xC6D3D0C5. The last byte is made unsigned before the shift,
// as 128 or more shifted by 24 does not fit an int.
uint32_t EpsU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

// A section of the binary header: its offset and length, when both are
// not 0 and it lies inside the data.
bool Section(const uint8_t* header, size_t size, size_t field, size_t& at, size_t& length) {
  // The header must hold field + 8 bytes. The count is compared with what remains after the
  // offset, since offset + count could wrap. On failure the outputs keep their values, which
  // ReadEpsHeader relies on.
  const uint32_t offset = EpsU32(header + field), count = EpsU32(header + field + 4);
  if (offset == 0 || count == 0 || offset > size || count > size - offset) return false;
  at = offset;
  length = count;
  return true;
}

// The four numbers of a bounding box value: each starts at the next of
// "0123456789-" and ends at the next blank.
bool BoxNumbers(const std::string& value, int32_t (&numbers)[4]) {
  // Fractions are dropped: in "0 0 612.5 792" the third number stops at the point with 612, and
  // the search for a blank then steps over ".5", so that the 5 is not taken for the fourth number.
  size_t at = 0;
  for (int32_t& n : numbers) {
    at = value.find_first_of("0123456789-", at);
    if (at == std::string::npos) return false;
    const bool negative = value[at] == '-';
    if (negative) ++at;
    int64_t v = 0;
    while (at < value.size() && value[at] >= '0' && value[at] <= '9') {
      // Capped at each digit, so a long string of digits cannot overflow, and the negated value
      // still fits 32 bits.
      v = std::min<int64_t>(v * 10 + (value[at] - '0'), 0x7FFFFFFF);
      ++at;
    }
    n = static_cast<int32_t>(negative ? -v : v);
    at = value.find(' ', at);
    if (at == std::string::npos) at = value.size();
  }
  return true;
}

}  // namespace

// The keyword is given without the first '%'. The value runs to the next '%' or the length limit,
// and its first line feed and carriage return become blanks: "%%Title: a.eps", CR, LF,
// "%%Creator:" yields " a.eps" and two blanks. When nothing is found, value is unchanged.
bool FindEpsComment(const uint8_t* data, size_t size, size_t at, const char* keyword, std::string& value) {
  const size_t keyLength = std::strlen(keyword);
  // A start beyond the data gives an empty range instead of a wrapped subtraction.
  const size_t end = at + std::min(kEpsCommentSearch, size - std::min(size, at));
  for (size_t i = at; i < end;) {
    if (data[i] != '%') {
      ++i;
      continue;
    }
    // The bytes after the '%' against the keyword, so that the document
    // comments written "%%Title:" match "%Title:".
    if (size - (i + 1) >= keyLength && std::memcmp(data + i + 1, keyword, keyLength) == 0) {
      const size_t from = i + 1 + keyLength;
      value.assign(reinterpret_cast<const char*>(data + from), std::min(kEpsCommentValue, size - from));
      value = value.substr(0, value.find('%'));
      if (const size_t lf = value.find('\n'); lf != std::string::npos) value[lf] = ' ';
      if (const size_t cr = value.find('\r'); cr != std::string::npos) value[cr] = ' ';
      return true;
    }
    i += 2;  // a mismatch resumes two bytes after the '%'
  }
  return false;
}

bool ReadEpsHeader(const uint8_t* data, size_t size, EpsPicture& eps) {
  if (!data) return false;
  eps = EpsPicture();
  eps.postScriptSize = size;
  // When the PostScript section is empty or out of range, the whole data is searched as plain
  // PostScript and no previews are looked for.
  if (size >= kEpsHeaderBytes && EpsU32(data) == 0xC6D3D0C5u &&
      Section(data, size, 4, eps.postScriptAt, eps.postScriptSize)) {
    // The results are ignored on purpose: a preview that is absent or out of range leaves its
    // fields as reset, and the file is still usable.
    Section(data, size, 12, eps.wmfAt, eps.wmfSize);
    Section(data, size, 20, eps.tiffAt, eps.tiffSize);
  }
  const uint8_t* ps = data + eps.postScriptAt;
  std::string box;
  int32_t numbers[4];
  // The bounding box is the one comment a file must have; the three read at the end may be
  // missing.
  if (!FindEpsComment(ps, eps.postScriptSize, 0, "%BoundingBox:", box) || !BoxNumbers(box, numbers)) return false;
  eps.left = numbers[0];
  eps.bottom = numbers[1];
  eps.right = numbers[2];
  eps.top = numbers[3];
  // Worked out in 64 bits, as 2147483647 less -2147483647 does not fit 32. Requiring both sides
  // above 0 also lets PassEpsToPostScript divide by them.
  const int64_t width = int64_t{eps.right} - eps.left, height = int64_t{eps.top} - eps.bottom;
  if (width <= 0 || height <= 0 || !PictureSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height)))
    return false;
  FindEpsComment(ps, eps.postScriptSize, 0, "%Title:", eps.title);
  FindEpsComment(ps, eps.postScriptSize, 0, "%Creator:", eps.creator);
  FindEpsComment(ps, eps.postScriptSize, 0, "%CreationDate:", eps.creationDate);
  return true;
}

namespace {

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The comments' lines in the system's fixed font: as wide as the longest
// line in the font's widest characters, a font height a line; false when
// there are none.
struct TextLines {
  std::vector<std::u16string> lines;
  SIZE size{0, 0};
  int lineHeight = 1;
  // A stock font, so it is never deleted.
  HGDIOBJ font = nullptr;
  // Black, on a background that shows what lies under it.
  void Draw(HDC dc) const {
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (size_t i = 0; i < lines.size(); ++i)
      TextOutW(dc, 0, static_cast<int>(i) * lineHeight, lines[i].c_str(), static_cast<int>(lines[i].size()));
  }
};

// Appends to text.lines, so it expects a fresh TextLines. Two lines, the longer of 20 characters,
// in a font 8 wide and 12 high, make a box of 160 x 24.
bool LayOutText(const EpsPicture& eps, TextLines& text) {
  for (const std::string* s : {&eps.title, &eps.creator, &eps.creationDate}) {
    const std::string line = Trimmed(*s);
    if (!line.empty()) text.lines.emplace_back(line.begin(), line.end());
  }
  if (text.lines.empty()) return false;
  HDC screen = GetDC(nullptr);
  text.font = GetStockObject(ANSI_FIXED_FONT);
  HGDIOBJ old = SelectObject(screen, text.font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  // The screen's context gets its own font back before it is released; it was borrowed only for
  // measuring.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  size_t longest = 0;
  for (const std::u16string& line : text.lines) longest = std::max(longest, line.size());
  text.lineHeight = std::max<int>(1, metrics.tmHeight);
  text.size = {static_cast<LONG>(longest) * std::max<LONG>(1, metrics.tmMaxCharWidth),
               static_cast<LONG>(text.lines.size()) * text.lineHeight};
  return true;
}

// Black on white.
bool TextPicture(const EpsPicture& eps, RgbImage& image, std::vector<uint8_t>* transparent) {
  TextLines text;
  if (!LayOutText(eps, text)) return false;
  if (!RenderOnWhite(text.size, [&](HDC dc) { text.Draw(dc); }, image)) return false;
  if (transparent) {
    // One byte a pixel, in the order of the rows: 1 for exact white, 0 for the rest, so grey edges
    // of smoothed letters stay opaque.
    transparent->assign(static_cast<size_t>(image.width) * image.height, 0);
    for (size_t i = 0; i < transparent->size(); ++i) {
      const uint8_t* p = &image.rgb[i * 3];
      (*transparent)[i] = p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
  }
  return true;
}

}  // namespace

// The previews are decoded only to learn whether they can be; if one can, the answer is false. wmf
// is filled after the last step that can fail, so it is empty whenever this returns false.
bool EpsTextMetafile(const uint8_t* data, size_t size, std::vector<uint8_t>& wmf) {
  wmf.clear();
  EpsPicture eps;
  RgbImage preview;
  if (!ReadEpsHeader(data, size, eps)) return false;
  if (eps.tiffSize && DecodeTiff(data + eps.tiffAt, eps.tiffSize, preview)) return false;
  if (eps.wmfSize) {
    MetafilePicture shown;
    if (shown.Read(data + eps.wmfAt, eps.wmfSize, kImageWmf)) return false;
  }
  TextLines text;
  // The box goes into signed 16-bit fields of the header below, hence the limit of 32767 a side.
  if (!LayOutText(eps, text) || text.size.cx > 0x7FFF || text.size.cy > 0x7FFF) return false;
  HDC dc = CreateMetaFileW(nullptr);
  if (!dc) return false;
  text.Draw(dc);
  HMETAFILE recorded = CloseMetaFile(dc);
  if (!recorded) return false;
  // The first call, without a buffer, returns the size needed; the second copies the records.
  std::vector<uint8_t> records(GetMetaFileBitsEx(recorded, 0, nullptr));
  const bool got = !records.empty() &&
                   GetMetaFileBitsEx(recorded, static_cast<UINT>(records.size()), records.data()) == records.size();
  // Deleted before the result is tested, so that the handle is freed on both paths.
  DeleteMetaFile(recorded);
  if (!got) return false;
  // The placeable header: the text's box in pixels at 96 a inch.
  const uint16_t head[10] = {static_cast<uint16_t>(kPlaceableKey & 0xFFFF), static_cast<uint16_t>(kPlaceableKey >> 16), 0,
                             0, 0, static_cast<uint16_t>(text.size.cx), static_cast<uint16_t>(text.size.cy), 96, 0, 0};
  // The checksum is the exclusive or of the ten words. With it the header takes 22 bytes, each
  // word low byte first, and the recorded metafile follows directly.
  uint16_t check = 0;
  for (uint16_t w : head) {
    check ^= w;
    wmf.push_back(static_cast<uint8_t>(w));
    wmf.push_back(static_cast<uint8_t>(w >> 8));
  }
  wmf.push_back(static_cast<uint8_t>(check));
  wmf.push_back(static_cast<uint8_t>(check >> 8));
  wmf.insert(wmf.end(), records.begin(), records.end());
  return true;
}

// The mask is filled only by the text drawing; after a decoded preview it comes back empty.
bool DecodeEps(const uint8_t* data, size_t size, RgbImage& image, std::vector<uint8_t>* transparent) {
  if (transparent) transparent->clear();
  EpsPicture eps;
  if (!ReadEpsHeader(data, size, eps)) return false;
  if (eps.tiffSize && DecodeTiff(data + eps.tiffAt, eps.tiffSize, image)) return true;
  if (eps.wmfSize) {
    MetafilePicture preview;
    if (preview.Read(data + eps.wmfAt, eps.wmfSize, kImageWmf) && preview.Render(image)) return true;
  }
  return TextPicture(eps, image, transparent);
}

namespace {

bool IsPostScriptDevice(HDC dc) {
  const uint16_t asked = GETTECHNOLOGY;
  // The driver is asked whether it knows the escape before the escape itself is used.
  if (Escape(dc, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<const char*>(&asked), nullptr) <= 0) return false;
  char technology[64] = {};
  if (Escape(dc, GETTECHNOLOGY, 0, nullptr, technology) <= 0) return false;
  technology[sizeof technology - 1] = '\0';
  const std::string_view name(technology), wanted("PostScript");
  return name.size() == wanted.size() && std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Bytes sent with the pass-through escape: a 16-bit count, then the bytes,
// at most 2048 a block.
void PassThrough(HDC dc, const char* bytes, size_t count) {
  // 5000 bytes go out as blocks of 2048, 2048 and 904, the last with the count bytes 88 03.
  constexpr size_t kBlock = 2048;
  char block[2 + kBlock];
  for (size_t at = 0; at < count; at += kBlock) {
    const size_t n = std::min(kBlock, count - at);
    block[0] = static_cast<char>(n & 0xFF);
    block[1] = static_cast<char>(n >> 8);
    std::memcpy(block + 2, bytes + at, n);
    Escape(dc, PASSTHROUGH, static_cast<int>(n + 2), block, nullptr);
  }
}

// A printf-formatted text passed through.
__attribute__((format(printf, 2, 3))) void PassFormatted(HDC dc, const char* format, ...) {
  char text[160];
  va_list values;
  va_start(values, format);
  const int n = std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  // vsnprintf returns the length the full text would have had, so a cut text is limited to the 159
  // characters really stored.
  if (n > 0) PassThrough(dc, text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1));
}

}  // namespace

// False is returned only before anything has been sent, so the caller can still draw the picture
// another way.
bool PassEpsToPostScript(HDC dc, const RECT& target, const uint8_t* data, size_t size) {
  EpsPicture eps;
  if (!IsPostScriptDevice(dc) || !ReadEpsHeader(data, size, eps)) return false;
  // The state is saved under a name in userdict so that the closing commands can find it, whatever
  // the document leaves on the stacks. An empty showpage keeps the document from ejecting the
  // page, and initgraphics returns to points measured from the bottom left.
  const std::string_view begin = "userdict /TAZRASAVE save put initgraphics userdict begin /showpage { } def\r";
  PassThrough(dc, begin.data(), begin.size());
  const int64_t perInchX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
  const int64_t perInchY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  POINT page{};
  // For a page wider than high, the origin moves up the left edge of the sheet and the x axis
  // turns to run down it. A page 6600 pixels wide at 600 per inch gives a shift of 792 points.
  if (Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &page) > 0 && page.x > page.y) {
    PassFormatted(dc, "0 %lld translate\r", static_cast<long long>(page.x * 72 / perInchX));
    PassThrough(dc, "-90 rotate\r", 11);
  }
  // The destination in points from the device's bottom left corner.
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  const int64_t high = GetDeviceCaps(dc, VERTRES);
  // At 600 pixels per inch, 300 pixels become 36 points. The vertical values are first taken from
  // the page height, because device rows count downwards and PostScript's y upwards.
  const int64_t left = (int64_t{target.left} + origin.x) * 72 / perInchX;
  const int64_t right = (int64_t{target.right} + origin.x) * 72 / perInchX;
  const int64_t top = (high - (int64_t{target.top} + origin.y)) * 72 / perInchY;
  const int64_t bottom = (high - (int64_t{target.bottom} + origin.y)) * 72 / perInchY;
  const int64_t width = right - left, height = top - bottom;
  const int64_t boxWidth = int64_t{eps.right} - eps.left, boxHeight = int64_t{eps.top} - eps.bottom;
  // Takes off the box's own corner, already scaled, because the scaling comes after this
  // translation. A box from 100 to 300 put 400 points wide at 36 gives 36 - 100 * 400 / 200 =
  // -164, and its left edge lands at 2 * 100 - 164 = 36.
  PassFormatted(dc, "%lld %lld translate  \r", static_cast<long long>(left - eps.left * width / boxWidth),
                static_cast<long long>(bottom - eps.bottom * height / boxHeight));
  // The printer does the division, since a whole-number quotient here would turn 100 / 612 into 0.
  PassFormatted(dc, "/scaleX { %lld %lld div } def /scaleY { %lld %lld div } def \r", static_cast<long long>(width),
                static_cast<long long>(boxWidth), static_cast<long long>(height), static_cast<long long>(boxHeight));
  const std::string_view scale = "scaleX scaleY scale  \r";
  PassThrough(dc, scale.data(), scale.size());
  // The PostScript in blocks of 1024; an end-of-transmission byte that
  // ends a last, shorter block is left out.
  const char* postScript = reinterpret_cast<const char*>(data + eps.postScriptAt);
  for (size_t at = 0; at < eps.postScriptSize; at += 1024) {
    size_t n = std::min<size_t>(1024, eps.postScriptSize - at);
    // n is at least 1 here, so the byte looked at exists; if it was the block's only one,
    // PassThrough gets a count of 0 and sends nothing.
    if (n < 1024 && postScript[at + n - 1] == 4) --n;
    PassThrough(dc, postScript + at, n);
  }
  // Undoes the opening in reverse: end drops the userdict pushed by begin, clear removes operands
  // the document left, which could make restore fail, and restore brings back the saved state,
  // showpage included.
  const std::string_view end = "end clear userdict /TAZRASAVE get restore\r";
  PassThrough(dc, end.data(), end.size());
  return true;
}

}  // namespace vorn
