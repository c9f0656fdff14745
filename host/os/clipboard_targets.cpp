// The clipboard's formats as the desktop carries them: text as UTF-8,
// pictures as PNG, file lists as a URI list, registered formats as their
// bytes. What comes from the desktop is checked before a block is made.
#include <cairo.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "host/os/clipboard.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/text.h"

namespace vorn {
namespace {

constexpr char kUtf8[] = "UTF8_STRING", kPng[] = "image/png", kUriList[] = "text/uri-list",
               kRegistered[] = "application/x-vorn-";
// At four bytes a pixel the limit comes to 2^26 * 4 = 268,435,456 bytes, so the image size
// PngToDib writes still fits the header's 32-bit biSizeImage.
constexpr size_t kMostPicturePixels = size_t{1} << 26;  // 8192 x 8192

// Copies the bytes into a new block that the caller owns. An empty input still gets a one-byte
// block, so null from here means only that the allocation failed.
HGLOBAL BlockOf(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
  if (!h) return nullptr;
  if (size) std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

// ---- pictures: a packed DIB read through the GDI into a cairo surface

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned length) {
  // Cairo hands over the PNG in pieces, so each is appended; `closure` is the string that DibToPng
  // passed to the stream writer.
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Going through a bitmap lets GetDIBits turn whatever layout the DIB has into 32-bit rows, so only
// one layout is copied to the surface. `png` is left untouched until all rows have been read; a
// failure in the encoder can leave it partly filled.
bool DibToPng(HANDLE block, std::string* png) {
  const void* p = GlobalLock(block);
  HBITMAP bitmap = p ? CreateBitmapFromPackedDib(p, GlobalSize(block)) : nullptr;
  GlobalUnlock(block);
  if (!bitmap) return false;
  BITMAP b{};
  GetObjectW(bitmap, sizeof b, &b);
  bool ok = false;
  if (b.bmWidth > 0 && b.bmHeight > 0) {
    // RGB24 takes four bytes a pixel and ignores the topmost one, which a BI_RGB DIB leaves
    // without meaning. The PNG is therefore opaque whatever that byte holds.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.bmWidth, b.bmHeight);
    cairo_surface_flush(s);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = b.bmWidth;
    info.bmiHeader.biHeight = -b.bmHeight;  // top-down, as the surface's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so this buffer is exactly width * height words. The
    // surface has its own stride, which is why the rows are copied one at a time below.
    std::vector<uint32_t> rows(static_cast<size_t>(b.bmWidth) * static_cast<size_t>(b.bmHeight));
    HDC dc = CreateCompatibleDC(nullptr);
    const int got = GetDIBits(dc, bitmap, 0, static_cast<UINT>(b.bmHeight), rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (got == b.bmHeight) {
      unsigned char* data = cairo_image_surface_get_data(s);
      const int stride = cairo_image_surface_get_stride(s);
      for (int y = 0; y < b.bmHeight; ++y)
        std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                    rows.data() + static_cast<size_t>(y) * static_cast<size_t>(b.bmWidth),
                    static_cast<size_t>(b.bmWidth) * 4);
      // Cairo must be told that the pixels were written behind its back before it reads the
      // surface again.
      cairo_surface_mark_dirty(s);
      png->clear();
      ok = cairo_surface_write_to_png_stream(s, AppendBytes, png) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(s);
  }
  DeleteObject(bitmap);
  return ok;
}

// The closure of ReadBytes: the PNG being decoded and the position of the next unread byte. `at`
// never passes the end of `bytes`, so the subtraction in ReadBytes cannot wrap.
struct PngReader {
  const std::string* bytes;
  size_t at = 0;
};

// Cairo needs exactly `length` bytes or an error, so a short remainder fails the whole read. With
// 10 bytes held and `at` 8, a request for 4 finds 2 left and reports a read error.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// A packed 32-bit bottom-up DIB of a PNG; null when it is no picture.
HGLOBAL PngToDib(const std::string& png) {
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Other content offered as a picture is turned away here, before the decoder sees it.
  if (png.size() < sizeof kSignature || std::memcmp(png.data(), kSignature, sizeof kSignature) != 0) return nullptr;
  PngReader reader{&png};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
  HGLOBAL h = nullptr;
  // Cairo reports a failed decode through the status of the surface it returns, not through null,
  // so the surface is destroyed below on success and failure alike.
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width > 0 && height > 0 && pixels <= kMostPicturePixels) {
      BITMAPINFOHEADER head{};
      head.biSize = sizeof head;
      head.biWidth = width;
      // A positive height declares the rows bottom-up, which the copy below has to match.
      head.biHeight = height;
      head.biPlanes = 1;
      head.biBitCount = 32;
      head.biCompression = BI_RGB;
      head.biSizeImage = static_cast<DWORD>(pixels * 4);
      h = GlobalAlloc(GMEM_MOVEABLE, sizeof head + pixels * 4);
      if (h) {
        auto* p = static_cast<BYTE*>(GlobalLock(h));
        std::memcpy(p, &head, sizeof head);
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        // The surface's top row goes last in the block. With a height of 3, row 0 lands in slot 2,
        // row 1 in slot 1 and row 2 in slot 0.
        for (int y = 0; y < height; ++y)
          std::memcpy(p + sizeof head + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4,
                      data + static_cast<size_t>(y) * static_cast<size_t>(stride), static_cast<size_t>(width) * 4);
        GlobalUnlock(h);
      }
    }
  }
  cairo_surface_destroy(s);
  return h;
}

// ---- file lists: "file://" URIs with the bytes outside the plain set
// escaped, one a line ended by CR LF; comment lines start with "#".

std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The local path of a "file:" URI ("file:///p" or "file://localhost/p"),
// or false for another scheme, another host or a bad escape.
bool PathOfUri(const std::string& uri, std::string* path) {
  std::string rest;
  if (uri.rfind("file:///", 0) == 0)
    rest = uri.substr(7);
  else if (uri.rfind("file://localhost/", 0) == 0)
    rest = uri.substr(16);
  else
    return false;
  path->clear();
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      *path += rest[i];
      continue;
    }
    // An escape needs two digits after the percent sign. In "/a%2" the sign is at 2 and 2 + 2
    // reaches the size 4, so it is refused; "/a%20" has size 5 and passes.
    if (i + 2 >= rest.size()) return false;
    const int hi = HexValue(rest[i + 1]), lo = HexValue(rest[i + 2]);
    if (hi < 0 || lo < 0) return false;
    const char c = static_cast<char>(hi * 16 + lo);
    // A zero byte would end the path early wherever it is read as a terminated string.
    if (c == '\0') return false;
    *path += c;
    // Steps over the two digits; the loop's own increment steps over the percent sign.
    i += 2;
  }
  return !path->empty();
}

}  // namespace

// The lookup can have a side effect: a well-formed registered target has its name registered here
// if it was not yet known. Names that RegisterClipboardFormatW refuses come back as 0, like
// unknown targets.
UINT ClipboardFormatOfTarget(const std::string& target) {
  if (target == kUtf8) return CF_UNICODETEXT;
  if (target == kPng) return CF_DIB;
  if (target == kUriList) return CF_HDROP;
  // sizeof counts the terminator, so one is taken off to get the prefix's length. The name after
  // it must be 1 to 255 bytes long.
  const size_t prefix = sizeof kRegistered - 1;
  if (target.size() > prefix && target.size() - prefix < 256 && target.compare(0, prefix, kRegistered) == 0) {
    const std::u16string name = Utf8ToUtf16(target.substr(prefix));
    for (char16_t c : name)
      if (c < 0x20) return 0;
    return RegisterClipboardFormatW(name.c_str());
  }
  return 0;
}

// CF_TEXT, CF_OEMTEXT and CF_BITMAP give an empty string here, so ClipboardDesktopTargets first
// maps them to CF_UNICODETEXT or CF_DIB.
std::string ClipboardTargetOfFormat(UINT format) {
  if (format == CF_UNICODETEXT) return kUtf8;
  if (format == CF_DIB) return kPng;
  if (format == CF_HDROP) return kUriList;
  char16_t name[256] = {};
  if (format >= 0xC000 && GetClipboardFormatNameW(format, name, 256) > 0) return kRegistered + Utf16ToUtf8(name);
  return "";
}

bool ClipboardBlockToBytes(UINT format, HANDLE block, std::string* bytes) {
  if (!block) return false;
  // Pictures leave before the lock below, since DibToPng does its own locking.
  if (format == CF_DIB) return DibToPng(block, bytes);
  const size_t size = GlobalSize(block);
  const auto* p = static_cast<const char*>(GlobalLock(block));
  if (!p) return false;
  bool ok = true;
  if (format == CF_UNICODETEXT) {
    const auto* w = reinterpret_cast<const char16_t*>(p);
    // The scan stops at the terminator or the block's end, whichever comes first. A block of 5
    // bytes without a terminator yields at most 2 units.
    size_t n = 0;
    while (n < size / 2 && w[n]) ++n;
    *bytes = Utf16ToUtf8(std::u16string_view(w, n));
  } else if (format == CF_HDROP) {
    // This branch gives up the lock before DropFileNames reads the block, and returns by itself so
    // that the unlock at the end is not run a second time.
    GlobalUnlock(block);
    const auto names = DropFileNames(block);
    if (!names) return false;
    bytes->clear();
    for (const std::u16string& name : *names) *bytes += FileUri(Utf16ToUtf8(name)) + "\r\n";
    return true;
  } else if (format >= 0xC000) {
    bytes->assign(p, size);
  } else {
    ok = false;
  }
  GlobalUnlock(block);
  return ok;
}

HANDLE ClipboardBytesToBlock(UINT format, const std::string& bytes) {
  if (format == CF_UNICODETEXT) {
    std::u16string text = Utf8ToUtf16(bytes);
    const size_t end = text.find(u'\0');  // text ends at its first terminator
    if (end != std::u16string::npos) text.resize(end);
    // The terminator is copied too: "ab" takes (2 + 1) * 2 = 6 bytes.
    return BlockOf(text.c_str(), (text.size() + 1) * 2);
  }
  if (format == CF_DIB) return PngToDib(bytes);
  if (format == CF_HDROP) {
    std::vector<std::u16string> names;
    size_t at = 0;
    while (at < bytes.size()) {
      size_t end = bytes.find('\n', at);
      // A last line without a line feed still counts; `at` then moves past the end and the loop
      // stops.
      if (end == std::string::npos) end = bytes.size();
      std::string line = bytes.substr(at, end - at);
      at = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      std::string path;
      if (!PathOfUri(line, &path)) return nullptr;  // a list naming what is no local file is refused whole
      names.push_back(Utf8ToUtf16(path));
    }
    // A list of nothing but blank and comment lines names no file and makes no block.
    if (names.empty()) return nullptr;
    return DropFilesBlock(names, POINT{0, 0}, false);
  }
  // Registered formats are opaque here, so their bytes are copied without a check.
  if (format >= 0xC000) return BlockOf(bytes.data(), bytes.size());
  return nullptr;
}

}  // namespace vorn
