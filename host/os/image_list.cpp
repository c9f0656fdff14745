// Image lists: rows of same-sized pictures held as pixels (0xAARRGGBB, top
// row first, alpha 0 where a masked image is transparent), cut from bitmaps
// into whole images, and drawn through two device-independent blits (the
// mask with SRCAND, the image with SRCPAINT) so that transparent pixels
// leave the destination as it was. Handles are ids in one table.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"

namespace vorn {

namespace {

struct ImageList {
  int width = 16, height = 16;
  bool masked = false;
  COLORREF background = CLR_NONE;
  std::vector<std::vector<uint32_t>> images;
};

std::mutex g_lock;
std::map<uint32_t, std::unique_ptr<ImageList>> g_lists;
uint32_t g_next = 0x5000;

// The list behind a handle, null for one that is none; the caller holds g_lock.
ImageList* Find(HIMAGELIST list) {
  auto it = g_lists.find(IdOfHandle(list));
  return it == g_lists.end() ? nullptr : it->second.get();
}

uint32_t FromColorRef(COLORREF c) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

// A bitmap's pixels, top row first (0x00RRGGBB); false for a handle that is
// no bitmap.
bool ReadPixels(HBITMAP bitmap, std::vector<uint32_t>* pixels, int* width, int* height) {
  BITMAP b{};
  if (!bitmap || GetObjectW(bitmap, sizeof b, &b) != static_cast<int>(sizeof b) || b.bmWidth <= 0 || b.bmHeight <= 0)
    return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = b.bmWidth;
  info.bmiHeader.biHeight = -b.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  pixels->assign(static_cast<size_t>(b.bmWidth) * static_cast<size_t>(b.bmHeight), 0);
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(b.bmHeight), pixels->data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (rows != b.bmHeight) return false;
  for (uint32_t& p : *pixels) p &= 0x00FFFFFFu;
  *width = b.bmWidth;
  *height = b.bmHeight;
  return true;
}

// Cuts whole images out of a picture; `transparent(x, y)` says which pixels
// the mask hides. Answers the first new index, -1 for none added.
template <class Transparent>
int AddPicture(ImageList* l, const std::vector<uint32_t>& pixels, int width, int height, Transparent transparent) {
  const int count = width / l->width;  // a part image at the right end is left out
  if (count <= 0 || height < l->height) return -1;
  const int first = static_cast<int>(l->images.size());
  for (int k = 0; k < count; ++k) {
    std::vector<uint32_t> image(static_cast<size_t>(l->width) * static_cast<size_t>(l->height));
    for (int y = 0; y < l->height; ++y)
      for (int x = 0; x < l->width; ++x) {
        const int sx = k * l->width + x;
        const uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(sx)];
        image[static_cast<size_t>(y) * static_cast<size_t>(l->width) + static_cast<size_t>(x)] =
            (l->masked && transparent(sx, y, p)) ? (p & 0x00FFFFFFu) : (p | 0xFF000000u);
      }
    l->images.push_back(std::move(image));
  }
  return first;
}

// Copies `pixels` (w x h, top row first, 0x00RRGGBB) to `hdc` with `rop`.
void Blit(HDC hdc, int x, int y, int w, int h, const std::vector<uint32_t>& pixels, DWORD rop) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  StretchDIBits(hdc, x, y, w, h, 0, 0, w, h, pixels.data(), &info, DIB_RGB_COLORS, rop,
                pixels.size() * sizeof(uint32_t));
}

// The transparent pixels keep the destination: the mask (white there, black
// elsewhere) is and-ed in, then the image (black there) or-ed over it.
// `shape(p)` answers the colour an opaque pixel is drawn in, or 0xFFFFFFFF
// to leave it out as well.
template <class Shape>
void DrawMasked(HDC hdc, int x, int y, int w, int h, const std::vector<uint32_t>& image, Shape shape) {
  std::vector<uint32_t> mask(image.size()), colour(image.size());
  for (size_t k = 0; k < image.size(); ++k) {
    const uint32_t c = (image[k] >> 24) ? shape(image[k] & 0x00FFFFFFu) : 0xFFFFFFFFu;
    mask[k] = c == 0xFFFFFFFFu ? 0x00FFFFFFu : 0;
    colour[k] = c == 0xFFFFFFFFu ? 0 : c;
  }
  Blit(hdc, x, y, w, h, mask, SRCAND);
  Blit(hdc, x, y, w, h, colour, SRCPAINT);
}

uint32_t Rgb(COLORREF c) { return FromColorRef(c) & 0x00FFFFFFu; }

struct Picture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  COLORREF background = CLR_NONE;
};

// A copy of image `index` (drawn outside the lock); false for an index
// outside the list, checked before any pixel is read.
bool CopyImage(HIMAGELIST list, int index, Picture* out) {
  std::lock_guard<std::mutex> guard(g_lock);
  const ImageList* l = Find(list);
  if (!l || index < 0 || index >= static_cast<int>(l->images.size())) return false;
  out->pixels = l->images[static_cast<size_t>(index)];
  out->width = l->width;
  out->height = l->height;
  out->background = l->background;
  return true;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int) {
  if (width <= 0 || height <= 0) return nullptr;
  auto l = std::make_unique<ImageList>();
  l->width = width;
  l->height = height;
  l->masked = flags & ILC_MASK;
  std::lock_guard<std::mutex> guard(g_lock);
  const uint32_t id = ++g_next;
  g_lists.emplace(id, std::move(l));
  return reinterpret_cast<HIMAGELIST>(HandleFromId(id));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_lists.erase(IdOfHandle(list)) ? 1 : 0;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  std::lock_guard<std::mutex> guard(g_lock);
  const ImageList* l = Find(list);
  return l ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
  std::lock_guard<std::mutex> guard(g_lock);
  const ImageList* l = Find(list);
  if (!l || !width || !height) return 0;
  *width = l->width;
  *height = l->height;
  return 1;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  std::vector<uint32_t> pixels, maskPixels;
  int w = 0, h = 0, mw = 0, mh = 0;
  if (!ReadPixels(image, &pixels, &w, &h)) return -1;
  const bool haveMask = mask && ReadPixels(mask, &maskPixels, &mw, &mh);
  std::lock_guard<std::mutex> guard(g_lock);
  ImageList* l = Find(list);
  if (!l) return -1;
  return AddPicture(l, pixels, w, h, [&](int x, int y, uint32_t) {
    return haveMask && x < mw && y < mh &&
           (maskPixels[static_cast<size_t>(y) * static_cast<size_t>(mw) + static_cast<size_t>(x)] & 0xFFFFFF) != 0;
  });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!ReadPixels(image, &pixels, &w, &h)) return -1;
  const uint32_t key = maskColor == CLR_DEFAULT ? pixels[0] : Rgb(maskColor);
  const bool none = maskColor == CLR_NONE;
  std::lock_guard<std::mutex> guard(g_lock);
  ImageList* l = Find(list);
  if (!l) return -1;
  return AddPicture(l, pixels, w, h, [&](int, int, uint32_t p) { return !none && p == key; });
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  std::lock_guard<std::mutex> guard(g_lock);
  ImageList* l = Find(list);
  if (!l) return 0;
  if (index == -1) {
    l->images.clear();
    return 1;
  }
  if (index < 0 || index >= static_cast<int>(l->images.size())) return 0;
  l->images.erase(l->images.begin() + index);
  return 1;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!IconPicture(icon, &w, &h, nullptr, &pixels) || w <= 0 || h <= 0) return -1;
  std::lock_guard<std::mutex> guard(g_lock);
  ImageList* l = Find(list);
  if (!l || index < -1 || index >= static_cast<int>(l->images.size())) return -1;
  // Nearest pixel of the icon for each pixel of the list's size.
  std::vector<uint32_t> image(static_cast<size_t>(l->width) * static_cast<size_t>(l->height));
  for (int y = 0; y < l->height; ++y)
    for (int x = 0; x < l->width; ++x) {
      const int sx = x * w / l->width, sy = y * h / l->height;
      const uint32_t p = pixels[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
      image[static_cast<size_t>(y) * static_cast<size_t>(l->width) + static_cast<size_t>(x)] =
          (l->masked && (p >> 24) < 0x80) ? (p & 0x00FFFFFFu) : (p | 0xFF000000u);
    }
  if (index == -1) {
    l->images.push_back(std::move(image));
    return static_cast<int>(l->images.size()) - 1;
  }
  l->images[static_cast<size_t>(index)] = std::move(image);
  return index;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
  Picture picture;
  if (!CopyImage(list, index, &picture)) return nullptr;
  for (uint32_t& p : picture.pixels) p = (p >> 24) ? (p | 0xFF000000u) : (p & 0x00FFFFFFu);
  return IconFromPixels(picture.width, picture.height, picture.pixels);
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  std::lock_guard<std::mutex> guard(g_lock);
  ImageList* l = Find(list);
  if (!l) return CLR_NONE;
  return std::exchange(l->background, color);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
  std::lock_guard<std::mutex> guard(g_lock);
  const ImageList* l = Find(list);
  return l ? l->background : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  Picture picture;
  if (!CopyImage(list, index, &picture)) return 0;
  std::vector<uint32_t>& image = picture.pixels;
  const int w = picture.width, h = picture.height;
  const COLORREF background = picture.background;
  if (style & ILD_MASK) {
    std::vector<uint32_t> mask(image.size());
    for (size_t k = 0; k < image.size(); ++k) mask[k] = (image[k] >> 24) ? 0 : 0x00FFFFFFu;
    Blit(hdc, x, y, w, h, mask, SRCCOPY);
    return 1;
  }
  if ((style & ILD_TRANSPARENT) || background == CLR_NONE) {
    DrawMasked(hdc, x, y, w, h, image, [](uint32_t p) { return p; });
    return 1;
  }
  const uint32_t fill = Rgb(background);
  for (uint32_t& p : image) p = (p >> 24) ? (p & 0x00FFFFFFu) : fill;
  Blit(hdc, x, y, w, h, image, SRCCOPY);
  return 1;
}

BOOL DrawImageDisabled(HIMAGELIST list, int index, HDC hdc, int x, int y) {
  Picture picture;
  if (!CopyImage(list, index, &picture)) return 0;
  const std::vector<uint32_t>& image = picture.pixels;
  const int w = picture.width, h = picture.height;
  // The shape is the image's darker pixels: light ones (highlights, a white
  // face) vanish, as in the platform's embossed look.
  auto shapeIn = [](uint32_t colour) {
    return [colour](uint32_t p) {
      const int light = ((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF);
      return light >= 1920 ? 0xFFFFFFFFu : colour;
    };
  };
  DrawMasked(hdc, x + 1, y + 1, w, h, image, shapeIn(Rgb(GetSysColor(COLOR_3DHILIGHT))));
  DrawMasked(hdc, x, y, w, h, image, shapeIn(Rgb(GetSysColor(COLOR_3DSHADOW))));
  return 1;
}

HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int width, int, COLORREF maskColor, UINT type,
                                UINT flags) {
  if (type != IMAGE_BITMAP) return nullptr;
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(instance, name, type, 0, 0, flags & ~LR_CREATEDIBSECTION));
  if (!bitmap) return nullptr;
  BITMAP b{};
  GetObjectW(bitmap, sizeof b, &b);
  const int w = width > 0 ? width : b.bmHeight;
  HIMAGELIST list = ImageList_Create(w, b.bmHeight, maskColor == CLR_NONE ? ILC_COLOR : ILC_MASK, 0, 0);
  // A bitmap narrower than one image gives an empty list.
  if (list) ImageList_AddMasked(list, bitmap, maskColor);
  DeleteObject(bitmap);
  return list;
}

}  // namespace vorn
