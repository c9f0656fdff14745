/*
 * Turns icon and cursor images into ARGB pixel arrays held in one mutex-guarded table, and hands
 * out numeric ids from that table as handles. Resource groups and .ico or .cur files are first
 * narrowed to one entry by Nearest, then go through CreateIconFromResourceEx and DecodeImage;
 * system icons, pixel arrays and AND/XOR planes build a Picture directly. Both routes end in
 * Insert, which takes the table lock itself, so no caller may hold it. Drawing reads a picture
 * back as a copy through IconPicture and writes it pixel by pixel.
 */
#include "host/os/icons.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/modules.h"
#include "host/os/text.h"

namespace vorn {
namespace {

constexpr int kLargestIcon = 256;
constexpr WORD kRtCursor = 1, kRtIcon = 3, kRtGroupCursor = 12, kRtGroupIcon = 14;

// Once decoded, an icon and a cursor have the same form; transparency lives only in the alpha
// byte, so no separate mask is kept.
struct Picture {
  int width = 0, height = 0;
  POINT hotSpot{};
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// The lock guards every other member. The handles in system also have their pictures in pictures,
// which is why DestroyIcon has to look there before it erases anything.
struct IconTable {
  std::mutex lock;
  std::map<uint32_t, Picture> pictures;
  uint32_t next = 0x50000;
  std::map<unsigned, HICON> system;  // the IDI_ icons, made once
};
IconTable& Table() {
  static IconTable table;
  return table;
}

// Takes ownership of the picture and answers its new handle. Ids rise by 4 and the counter never
// steps back, so the first handle is 0x50004 and a destroyed icon's id does not soon come up again
// for another picture.
HICON Insert(Picture picture) {
  IconTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  t.next += 4;
  t.pictures[t.next] = std::move(picture);
  return reinterpret_cast<HICON>(static_cast<uintptr_t>(t.next));
}

uint16_t Read16(const BYTE* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Decodes one icon image: colour rows and the 1-bit mask after them, both
// checked against the block's size.
std::optional<Picture> DecodeImage(const BYTE* bits, size_t size) {
  if (!bits || size < sizeof(BITMAPINFOHEADER)) return std::nullopt;
  BITMAPINFOHEADER h;
  // Copied out rather than cast, since the block may lie at an address not aligned for the header.
  std::memcpy(&h, bits, sizeof h);
  // The stored height covers the colour rows and the mask rows together: 64 means a picture 32
  // pixels high.
  const int width = h.biWidth, height = h.biHeight / 2;
  if (h.biSize < sizeof h || h.biSize > size || width <= 0 || width > kLargestIcon || height <= 0 ||
      height > kLargestIcon || h.biCompression != BI_RGB)
    return std::nullopt;
  const UINT depth = h.biBitCount;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) return std::nullopt;
  // A zero biClrUsed means the full palette for the depth, 16 colours at 4 bits. Depths 24 and 32
  // are taken to have no table.
  const size_t colours = depth <= 8 ? (h.biClrUsed ? h.biClrUsed : 1u << depth) : 0;
  if (colours > 256) return std::nullopt;
  const size_t table = h.biSize + 4 * colours;
  // Rows are padded to 4 bytes. At 32 x 32 and 4 bits a colour row takes 16 bytes and a mask row
  // 4, so with a 40-byte header and 16 colours the block needs 104 + 512 + 128 = 744 bytes. The
  // check below lets the loops read rows without further tests.
  const size_t colourStride = ((static_cast<size_t>(width) * depth + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t colourBytes = colourStride * static_cast<size_t>(height);
  if (table + colourBytes + maskStride * static_cast<size_t>(height) > size) return std::nullopt;
  const BYTE* colour = bits + table;
  const BYTE* mask = colour + colourBytes;
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Source rows run from the bottom up while Picture keeps the top row first, so row y is read
    // from height - 1 - y, for the mask as well.
    const BYTE* row = colour + colourStride * static_cast<size_t>(height - 1 - y);  // bottom-up
    const BYTE* maskRow = mask + maskStride * static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t argb = 0;
      if (depth == 32) {
        const BYTE* q = row + 4 * x;
        argb = static_cast<uint32_t>(q[3]) << 24 | q[2] << 16 | q[1] << 8 | q[0];
        anyAlpha = anyAlpha || q[3];
      } else if (depth == 24) {
        const BYTE* q = row + 3 * x;
        argb = 0xFF000000u | q[2] << 16 | q[1] << 8 | q[0];
      } else {
        const size_t bit = static_cast<size_t>(x) * depth;
        // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 gives bit 12, so
        // byte 1 with a shift of 0, the low half.
        const UINT index = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        // A table may hold fewer colours than the depth can index: with 10 colours at 8 bits,
        // index 12 rejects the whole image instead of reading past the table.
        if (index >= colours) return std::nullopt;
        const BYTE* c = bits + h.biSize + 4 * index;
        argb = 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
      }
      const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
      // A 32-bit pixel keeps its own alpha here, because whether the mask counts is known only
      // after all pixels have been seen.
      if (depth != 32 && transparent) argb = 0;
      p.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = argb;
    }
  }
  // A 32-bit image without any alpha uses its mask instead.
  if (depth == 32 && !anyAlpha)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const BYTE* maskRow = mask + maskStride * static_cast<size_t>(height - 1 - y);
        uint32_t& px = p.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        px = ((maskRow[x / 8] >> (7 - x % 8)) & 1) ? 0 : (px | 0xFF000000u);
      }
  return p;
}

// The entry nearest `want` pixels wide among `count` entries of `stride`
// bytes, whose first byte is the width (0 for 256).
size_t Nearest(const BYTE* entries, size_t count, size_t stride, int want) {
  size_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < count; ++i) {
    const int w = entries[stride * i] ? entries[stride * i] : 256;
    // Being too small costs double: for a wanted 32, a width of 48 scores 16 and a width of 16
    // scores 32, so 48 wins. On a tie the earlier entry stays. With no entries the answer is still
    // 0, so callers reject an empty group first.
    const int distance = w > want ? w - want : 2 * (want - w);  // a larger picture shrinks better
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// A group resource: a 6-byte head (0, type, count), then 14-byte entries
// (width, height, colours, 0, planes, bits, bytes, image id). Answers the
// image id of the entry nearest 32 x 32, or 0 when the group is not sound.
WORD ChooseImage(const BYTE* group, size_t size) {
  if (!group || size < 6) return 0;
  const size_t count = Read16(group + 4);
  // The entries must fit in the block before Nearest walks them: two entries need 34 bytes.
  if (count == 0 || 6 + 14 * count > size) return 0;
  return Read16(group + 6 + 14 * Nearest(group + 6, count, 14, 32) + 12);
}

// Goes in two steps, from the group to the id of its best image and then to that image. The
// decoded picture is a copy, so the handle does not depend on the resource's memory afterwards.
HICON FromModule(HINSTANCE instance, LPCWSTR name, bool cursor) {
  HRSRC group = FindResourceW(instance, name, MAKEINTRESOURCEW(cursor ? kRtGroupCursor : kRtGroupIcon));
  if (!group) return nullptr;
  const WORD id = ChooseImage(static_cast<const BYTE*>(LockResource(LoadResource(instance, group))),
                              SizeofResource(instance, group));
  HRSRC image = id ? FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(cursor ? kRtCursor : kRtIcon)) : nullptr;
  if (!image) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return CreateIconFromResourceEx(static_cast<const BYTE*>(LockResource(LoadResource(instance, image))),
                                  SizeofResource(instance, image), cursor ? kFalse : kTrue, 0x30000, 0, 0, 0);
}

// The system's icons, drawn for the project in 32 x 32: a red disc with a
// white cross (hand), a blue disc with "?" (question) or "i" (asterisk, and
// the application), a yellow triangle with "!" (exclamation).
Picture SystemPicture(unsigned which) {
  constexpr COLORREF kKey = RGB(255, 0, 255);  // the background that becomes transparent
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made compatible with the screen, not with the new memory context, which starts out with a
  // monochrome bitmap and would give a bitmap without colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, 32, 32};
  HBRUSH key = CreateSolidBrush(kKey);
  FillRect(dc, &all, key);
  DeleteObject(key);
  const bool triangle = which == IDI_EXCLAMATION;
  const COLORREF fill = which == IDI_HAND ? RGB(200, 0, 0) : triangle ? RGB(255, 220, 0) : RGB(0, 70, 200);
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  if (triangle) {
    const POINT corners[] = {{16, 1}, {31, 30}, {1, 30}};
    Polygon(dc, corners, 3);
  } else {
    Ellipse(dc, 1, 1, 31, 31);
  }
  // The old objects go back in before the brush and pen are deleted, since an object still
  // selected into a context must not be deleted.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  LOGFONTW lf{};
  lf.lfHeight = -20;
  lf.lfWeight = 700;
  CopyTruncated(u"Arial", lf.lfFaceName, LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, triangle ? RGB(0, 0, 0) : RGB(255, 255, 255));
  const char16_t* mark = which == IDI_HAND ? u"X" : which == IDI_QUESTION ? u"?" : triangle ? u"!" : u"i";
  // For the triangle the text box starts 6 pixels down, which moves its centre from 16 to 19,
  // towards the wider part.
  RECT r{0, triangle ? 6 : 0, 32, 32};
  DrawTextW(dc, mark, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  Picture p;
  p.width = p.height = 32;
  p.pixels.resize(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Only an exact match with the key colour becomes transparent. A COLORREF has red in its
      // lowest byte, so the channels are put together anew as 0xAARRGGBB.
      const COLORREF c = GetPixel(dc, x, y);
      p.pixels[static_cast<size_t>(y * 32 + x)] =
          c == kKey ? 0 : 0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    }
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return p;
}

}  // namespace

HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD, int, int, UINT) {
  // A cursor image starts with its hot spot (two words).
  POINT hot{};
  if (!icon) {
    // The length test also keeps the subtraction below from wrapping round.
    if (!bits || size < 4) return nullptr;
    hot = {Read16(bits), Read16(bits + 2)};
    bits += 4;
    size -= 4;
  }
  std::optional<Picture> p = DecodeImage(bits, size);
  if (!p) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // An icon gets its centre as hot spot, (16, 16) for 32 x 32; a cursor keeps the one read above.
  p->hotSpot = icon ? POINT{p->width / 2, p->height / 2} : hot;
  return Insert(std::move(*p));
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (!instance && IS_INTRESOURCE(name)) {
    const unsigned id = static_cast<unsigned>(reinterpret_cast<uintptr_t>(name));
    if (id < IDI_APPLICATION || id > IDI_ASTERISK) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    IconTable& t = Table();
    {
      std::lock_guard<std::mutex> guard(t.lock);
      auto it = t.system.find(id);
      if (it != t.system.end()) return it->second;
    }
    // Drawn with the lock released, because Insert takes the same non-recursive mutex. If two
    // threads get here for one id, emplace keeps the first handle and both callers receive it. The
    // application icon uses the asterisk's picture but is stored under its own id, so it has its
    // own handle.
    HICON made = Insert(SystemPicture(id == IDI_APPLICATION ? IDI_ASTERISK : id));
    std::lock_guard<std::mutex> guard(t.lock);
    return t.system.emplace(id, made).first->second;
  }
  return FromModule(instance, name, false);
}

HCURSOR LoadCursorFromModule(HINSTANCE instance, LPCWSTR name) { return FromModule(instance, name, true); }

HICON IconFromFileBytes(const BYTE* bytes, size_t size, bool cursor, int width) {
  // A 6-byte head (0, type 1 icon or 2 cursor, count), then 16-byte entries
  // (width, height, colours, 0, planes or hot x, bits or hot y, bytes,
  // offset of the image in the file).
  const size_t count = size >= 6 ? Read16(bytes + 4) : 0;
  // The size test comes first so that the head is read only when its 6 bytes are there.
  if (size < 6 || Read16(bytes) != 0 || Read16(bytes + 2) != (cursor ? 2 : 1) || count == 0 || 6 + 16 * count > size) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  const BYTE* entry = bytes + 6 + 16 * Nearest(bytes + 6, count, 16, width > 0 ? width : 32);
  auto read32 = [](const BYTE* p) { return static_cast<size_t>(Read16(p)) | static_cast<size_t>(Read16(p + 2)) << 16; };
  const size_t length = read32(entry + 8), offset = read32(entry + 12);
  // Written as a subtraction so that a huge length cannot overflow a sum. With 1000 bytes, offset
  // 900 and length 200, the test is 200 > 100 and the entry is refused.
  if (offset > size || length > size - offset) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  if (!cursor) return CreateIconFromResourceEx(bytes + offset, static_cast<DWORD>(length), kTrue, 0x30000, 0, 0, 0);
  // A cursor resource starts with its hot spot; a file keeps it in the entry.
  std::vector<BYTE> image(entry + 4, entry + 8);
  image.insert(image.end(), bytes + offset, bytes + offset + length);
  return CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), kFalse, 0x30000, 0, 0, 0);
}

HICON IconFromPixels(int width, int height, const std::vector<uint32_t>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return nullptr;
  Picture picture;
  picture.width = width;
  picture.height = height;
  // Extra pixels past width x height are dropped. The hot spot stays at (0, 0).
  picture.pixels.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(width) * height);
  return Insert(std::move(picture));
}

HCURSOR CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane) {
  if (width <= 0 || height <= 0 || !andPlane || !xorPlane) return nullptr;
  // Bytes in a row padded to 16 bits: a width of 20 gives 4. Each plane must hold rowBytes *
  // height bytes, as only null pointers are checked here.
  const size_t rowBytes = static_cast<size_t>((width + 15) / 16) * 2;
  const auto* andBits = static_cast<const BYTE*>(andPlane);
  const auto* xorBits = static_cast<const BYTE*>(xorPlane);
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.hotSpot = POINT{hotX, hotY};
  picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x / 8);
      const int bit = 7 - x % 8;
      const bool a = (andBits[at] >> bit) & 1, b = (xorBits[at] >> bit) & 1;
      picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          a && !b ? 0u : (!a && b ? 0xFFFFFFFFu : 0xFF000000u);
    }
  return Insert(std::move(picture));
}

BOOL DestroyIcon(HICON icon) {
  IconTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  // Shared system icons report success without being erased, so handles given out earlier by
  // LoadIconW keep working.
  for (const auto& [id, handle] : t.system)
    if (handle == icon) return kTrue;  // the system's stay
  return t.pictures.erase(IdOfHandle(icon)) ? kTrue : kFalse;
}

// Each output pointer may be null. The pixels are copied under the lock, so the caller can go on
// using them after another thread destroys the icon.
bool IconPicture(HICON icon, int* width, int* height, POINT* hotSpot, std::vector<uint32_t>* pixels) {
  IconTable& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.pictures.find(IdOfHandle(icon));
  if (it == t.pictures.end()) return false;
  if (width) *width = it->second.width;
  if (height) *height = it->second.height;
  if (hotSpot) *hotSpot = it->second.hotSpot;
  if (pixels) *pixels = it->second.pixels;
  return true;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH background, UINT flags) {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (!IconPicture(icon, &w, &h, nullptr, &pixels)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return kFalse;
  }
  if (width <= 0) width = w;
  if (height <= 0) height = h;
  // Filled before the pixels are drawn, so that translucent ones blend with the background colour.
  if (background) {
    RECT r{x, y, x + width, y + height};
    FillRect(hdc, &r, background);
  }
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < width; ++dx) {
      // Takes the nearest source pixel, rounding down: drawing 32 pixels into 16, dx = 5 reads
      // column 10. As dx stays below width, the column stays below w.
      const uint32_t p = pixels[static_cast<size_t>(dy * h / height) * static_cast<size_t>(w) +
                                static_cast<size_t>(dx * w / width)];
      const uint32_t alpha = p >> 24;
      // The mask alone is drawn, black for every pixel with some alpha and white for the rest.
      // Other flag values all draw the full picture.
      if (flags == DI_MASK) {
        SetPixel(hdc, x + dx, y + dy, alpha ? RGB(0, 0, 0) : RGB(255, 255, 255));
        continue;
      }
      if (!alpha) continue;
      COLORREF c = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
      if (alpha < 255) {  // blended over what is there
        const COLORREF under = GetPixel(hdc, x + dx, y + dy);
        // Weighted mean of each channel: at alpha 128, 255 over 0 gives 128.
        auto mix = [&](int a, int b) { return (a * static_cast<int>(alpha) + b * (255 - static_cast<int>(alpha))) / 255; };
        c = RGB(mix(GetRValue(c), GetRValue(under)), mix(GetGValue(c), GetGValue(under)), mix(GetBValue(c), GetBValue(under)));
      }
      SetPixel(hdc, x + dx, y + dy, c);
    }
  return kTrue;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

}  // namespace vorn
