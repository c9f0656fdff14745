// Drawing objects: the handle table, stock objects, system colours, pens,
// brushes, bitmaps, regions and the inert palettes.
#include <algorithm>
#include <array>
#include <cstring>

#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace gdi {

// One mutex covers the object table, the stock and system brush slots and the system colours. It
// is recursive, so a thread that already holds it can call another function here that locks again.
// Being a function-local static, it is built on first use and so does not depend on the
// initialisation order of other translation units.
std::recursive_mutex& Lock() {
  static std::recursive_mutex lock;
  return lock;
}

// The surface owns its cairo handle, so the pixel memory goes with it and the pixels pointer must
// not outlive this object.
Surface::~Surface() {
  if (cairo) cairo_surface_destroy(cairo);
}

// Returns null for an empty or oversized bitmap and when cairo cannot allocate, so callers have to
// test the result. The side limits are checked first, which keeps the product in the area test
// small.
SurfacePtr NewSurface(int width, int height, bool mono, uint32_t fill) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<long>(width) * height > kMaxPixels)
    return nullptr;
  auto s = std::make_shared<Surface>();
  s->cairo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // Cairo reports failure through an error surface rather than a null pointer; the destructor of s
  // releases that one too.
  if (cairo_surface_status(s->cairo) != CAIRO_STATUS_SUCCESS) return nullptr;
  s->width = width;
  s->height = height;
  // Cairo gives the stride in bytes, while rows here are counted in 32-bit pixels: a stride of 400
  // bytes becomes 100.
  s->stride = cairo_image_surface_get_stride(s->cairo) / 4;
  s->mono = mono;
  s->pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s->cairo));
  // Monochrome surfaces use the same 32-bit pixels as colour ones. Only the flag and the fill
  // value passed through ToMono set them apart.
  for (int y = 0; y < height; ++y) std::fill_n(s->Row(y), width, mono ? ToMono(fill) : fill);
  s->Dirty();
  return s;
}

namespace {

// The table owns every object by value and is keyed by handle id. The two arrays only cache
// handles into it, so an entry whose handle sits in one of them must stay in the table.
struct Objects {
  std::map<uint32_t, Object> table;
  uint32_t next = 0x100;
  HGDIOBJ stock[20] = {};
  HGDIOBJ sysBrushes[25] = {};
};
Objects& All() {
  static Objects objects;
  return objects;
}

HGDIOBJ ToHandle(uint32_t id) { return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(id)); }

}  // namespace

// A kind of 0 matches an object of any kind. The pointer refers to the entry inside the map:
// adding other objects leaves it valid, but erasing this one does not, so the caller must hold
// Lock for as long as it uses the pointer.
Object* FindObject(HGDIOBJ handle, DWORD kind) {
  auto it = All().table.find(IdOfHandle(handle));
  if (it == All().table.end() || (kind && it->second.kind != kind)) return nullptr;
  return &it->second;
}

// Takes no lock itself. The caller must hold Lock, since both the id counter and the table change
// here.
HGDIOBJ AddObject(Object object) {
  Objects& all = All();
  const uint32_t id = NextFreeId(all.next, all.table);
  all.table.emplace(id, std::move(object));
  return ToHandle(id);
}

}  // namespace gdi

using gdi::FindObject;
using gdi::Lock;
using gdi::Object;

namespace {

// The classic colour scheme, the one in use until SetSysColors changes it.
constexpr COLORREF kClassicSysColors[] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR 0
    RGB(0, 128, 128),    // COLOR_BACKGROUND 1
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION 2
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION 3
    RGB(192, 192, 192),  // COLOR_MENU 4
    RGB(255, 255, 255),  // COLOR_WINDOW 5
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME 6
    RGB(0, 0, 0),        // COLOR_MENUTEXT 7
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT 8
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT 9
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER 10
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER 11
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE 12
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT 13
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT 14
    RGB(192, 192, 192),  // COLOR_BTNFACE 15
    RGB(128, 128, 128),  // COLOR_BTNSHADOW 16
    RGB(128, 128, 128),  // COLOR_GRAYTEXT 17
    RGB(0, 0, 0),        // COLOR_BTNTEXT 18
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT 19
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT 20
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW 21
    RGB(192, 192, 192),  // COLOR_3DLIGHT 22
    RGB(0, 0, 0),        // COLOR_INFOTEXT 23
    RGB(255, 255, 225),  // COLOR_INFOBK 24
};
// Positions in the table above are the COLOR_ numbers, so entries cannot be reordered. The count
// comes to 25, which is also the length of Objects::sysBrushes; the index checks against this
// constant guard both arrays.
constexpr int kSysColorCount = sizeof kClassicSysColors / sizeof kClassicSysColors[0];

// The live colours, copied from the classic scheme on first call and changed in place by
// SetSysColors. Callers hold Lock while they use the reference.
std::array<COLORREF, kSysColorCount>& SysColors() {
  static std::array<COLORREF, kSysColorCount> colors = [] {
    std::array<COLORREF, kSysColorCount> scheme{};
    std::copy(std::begin(kClassicSysColors), std::end(kClassicSysColors), scheme.begin());
    return scheme;
  }();
  return colors;
}

// A negative width becomes 0, and the top byte of the colour is dropped, leaving the plain
// 0x00BBGGRR value.
Object MakePen(UINT style, int width, COLORREF color) {
  Object o;
  o.kind = OBJ_PEN;
  o.pen = {style & PS_STYLE_MASK, std::max(0, width), color & 0xFFFFFF};
  return o;
}
Object MakeBrush(UINT style, COLORREF color, int hatch = 0) {
  Object o;
  o.kind = OBJ_BRUSH;
  o.brush.style = style;
  o.brush.color = color & 0xFFFFFF;
  o.brush.hatch = hatch;
  return o;
}
// A positive height asks for a cell height and a negative one for a character height, which is why
// the table below can hold both 16 and -11.
Object MakeFont(const char16_t* face, LONG height, LONG weight, BYTE pitchAndFamily) {
  Object o;
  o.kind = OBJ_FONT;
  o.font.log.lfHeight = height;
  o.font.log.lfWeight = weight;
  o.font.log.lfPitchAndFamily = pitchAndFamily;
  std::u16string_view name(face);
  std::copy(name.begin(), name.end(), o.font.log.lfFaceName);
  return o;
}

// The stock objects, made on first use.
struct StockRow {
  int which;
  // A plain function pointer: the lambdas in the table capture nothing, so the objects are built
  // only when Stock asks for them.
  Object (*make)();
};
const StockRow kStock[] = {
    {WHITE_BRUSH, [] { return MakeBrush(BS_SOLID, RGB(255, 255, 255)); }},
    {LTGRAY_BRUSH, [] { return MakeBrush(BS_SOLID, RGB(192, 192, 192)); }},
    {GRAY_BRUSH, [] { return MakeBrush(BS_SOLID, RGB(128, 128, 128)); }},
    {DKGRAY_BRUSH, [] { return MakeBrush(BS_SOLID, RGB(64, 64, 64)); }},
    {BLACK_BRUSH, [] { return MakeBrush(BS_SOLID, 0); }},
    {NULL_BRUSH, [] { return MakeBrush(BS_NULL, 0); }},
    {WHITE_PEN, [] { return MakePen(PS_SOLID, 0, RGB(255, 255, 255)); }},
    {BLACK_PEN, [] { return MakePen(PS_SOLID, 0, 0); }},
    {NULL_PEN, [] { return MakePen(PS_NULL, 0, 0); }},
    {OEM_FIXED_FONT, [] { return MakeFont(u"Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN); }},
    {ANSI_FIXED_FONT, [] { return MakeFont(u"Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN); }},
    {ANSI_VAR_FONT, [] { return MakeFont(u"MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS); }},
    {SYSTEM_FONT, [] { return MakeFont(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS); }},
    {DEVICE_DEFAULT_FONT, [] { return MakeFont(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS); }},
    {DEFAULT_PALETTE, [] { Object o; o.kind = OBJ_PAL; return o; }},
    {SYSTEM_FIXED_FONT, [] { return MakeFont(u"Courier New", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN); }},
    {DEFAULT_GUI_FONT, [] { return MakeFont(u"MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS); }},
    {DC_BRUSH, [] { return MakeBrush(BS_SOLID, RGB(255, 255, 255)); }},
    {DC_PEN, [] { return MakePen(PS_SOLID, 0, 0); }},
};

// Expects Lock to be held. The first request for a number builds the object and caches its handle,
// and later requests return the same handle. A number in range that no row names, such as 9,
// leaves its slot empty and gives null.
HGDIOBJ Stock(int which) {
  gdi::Objects& all = gdi::All();
  if (which < 0 || which >= 20) return nullptr;
  if (!all.stock[which])
    for (const StockRow& row : kStock)
      if (row.which == which) {
        Object o = row.make();
        // The stock flag makes DeleteObject leave the object alone, so the cached handle stays
        // valid.
        o.stock = true;
        all.stock[which] = gdi::AddObject(std::move(o));
      }
  return all.stock[which];
}

// The locking form of AddObject, for creators that build their object without touching shared
// state.
HGDIOBJ Added(Object o) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  return gdi::AddObject(std::move(o));
}

Object* Region(HRGN region) { return FindObject(region, OBJ_REGION); }

}  // namespace

HGDIOBJ GetStockObject(int which) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  return Stock(which);
}

COLORREF GetSysColor(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  std::lock_guard<std::recursive_mutex> guard(Lock());
  return SysColors()[static_cast<size_t>(index)];
}

// Indexes out of range are skipped while the others still apply, and the call succeeds all the
// same. If an element is listed twice, the last value wins. A count of 0 changes no colour but
// still sends the notification.
BOOL SetSysColors(int count, const int* elements, const COLORREF* values) {
  if (count < 0 || (count > 0 && (!elements || !values))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return kFalse;
  }
  {
    // The lock covers only the colour changes and is released before the messages go out.
    // SendMessageW waits for the window procedure, and if that ran on another thread needing this
    // lock, holding it here would leave both threads waiting.
    std::lock_guard<std::recursive_mutex> guard(Lock());
    for (int i = 0; i < count; ++i) {
      const int index = elements[i];
      if (index < 0 || index >= kSysColorCount) continue;
      SysColors()[static_cast<size_t>(index)] = values[i];
      // The system brush of the element takes the new colour.
      if (HGDIOBJ brush = gdi::All().sysBrushes[index])
        if (Object* o = gdi::FindObject(brush, OBJ_BRUSH)) o->brush.color = values[i];
    }
  }
  // Every top-level window hears of the new scheme.
  EnumWindows(
      [](HWND window, LPARAM) -> BOOL {
        SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
        return kTrue;
      },
      0);
  return kTrue;
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return nullptr;
  std::lock_guard<std::recursive_mutex> guard(Lock());
  // A reference into the cache, so the assignment below fills the slot and later calls get the
  // same handle.
  HGDIOBJ& brush = gdi::All().sysBrushes[index];
  if (!brush) {
    Object o = MakeBrush(BS_SOLID, SysColors()[static_cast<size_t>(index)]);
    // Callers may pass this shared brush to DeleteObject; marked as stock, it survives and the
    // call still reports success.
    o.stock = true;
    brush = gdi::AddObject(std::move(o));
  }
  return brush;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // The cast to unsigned turns a negative style into a huge value, so one comparison rejects both
  // ends of the range.
  if (static_cast<UINT>(style) > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Added(MakePen(static_cast<UINT>(style), width, color));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) { return Added(MakeBrush(BS_SOLID, color)); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Added(MakeBrush(BS_HATCHED, color, hatch));
}

// The lock is held from the lookup to the insertion, so the source bitmap cannot be deleted by
// another thread while its rows are copied.
HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* b = FindObject(bitmap, OBJ_BITMAP);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The brush keeps its own copy: the bitmap may be deleted afterwards.
  const gdi::Surface& from = *b->bitmap.surface;
  gdi::SurfacePtr copy = gdi::NewSurface(from.width, from.height, from.mono);
  for (int y = 0; y < from.height; ++y)
    std::copy_n(const_cast<gdi::Surface&>(from).Row(y), from.width, copy->Row(y));
  Object o = MakeBrush(BS_PATTERN, 0);
  o.brush.pattern = std::move(copy);
  return gdi::AddObject(std::move(o));
}

// The meaning of lbHatch depends on the style: a hatch number for BS_HATCHED, a bitmap handle for
// BS_PATTERN. BS_NULL creates nothing and returns the shared stock brush. Styles not listed fail
// with an invalid parameter error.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return GetStockObject(NULL_BRUSH);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

// Stock objects report success without being removed. An object still selected into a context is
// refused, with no last error set. Otherwise the table entry is erased, and a surface it held
// lives on only while another SurfacePtr refers to it.
BOOL DeleteObject(HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = FindObject(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return kFalse;
  }
  if (o->stock) return kTrue;
  if (o->selections > 0) return kFalse;  // still selected into a context
  gdi::All().table.erase(IdOfHandle(object));
  return kTrue;
}

DWORD GetObjectType(HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = FindObject(object);
  return o ? o->kind : 0;
}

// Returns the number of bytes copied, or the full record size when out is null, so a caller can
// ask for the size first. Kinds without a case below, such as regions, give 0 without setting an
// error.
int GetObjectW(HGDIOBJ object, int size, void* out) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = FindObject(object);
  if (!o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto give = [&](const void* record, int bytes) {
    if (!out) return bytes;
    // A short buffer receives the leading part of the record. A size of zero or less copies
    // nothing and returns 0.
    const int n = std::min(bytes, size);
    if (n <= 0) return 0;
    std::memcpy(out, record, static_cast<size_t>(n));
    return n;
  };
  switch (o->kind) {
    case OBJ_PEN: {
      // LOGPEN stores the width as a point of which only x counts, hence the 0 for y.
      const LOGPEN pen{o->pen.style, {o->pen.width, 0}, o->pen.color};
      return give(&pen, sizeof pen);
    }
    case OBJ_BRUSH: {
      const LOGBRUSH brush{o->brush.style, o->brush.color, static_cast<ULONG_PTR>(o->brush.hatch)};
      return give(&brush, sizeof brush);
    }
    case OBJ_FONT: return give(&o->font.log, sizeof(LOGFONTW));
    case OBJ_BITMAP: {
      const gdi::Surface& s = *o->bitmap.surface;
      const int bits = o->bitmap.bitsPixel;
      // The fourth field is the row length in bytes, rounded up to whole 16-bit words. A width of
      // 10 gives 2 bytes at 1 bit and 40 bytes at 32 bits. The pixel pointer is null, so callers
      // fetch the contents with GetBitmapBits.
      const BITMAP bm{0, s.width, s.height, ((s.width * bits + 15) / 16) * 2, 1, static_cast<WORD>(bits), nullptr};
      return give(&bm, sizeof bm);
    }
    case OBJ_PAL: {
      // The record for a palette is its entry count, which is 0 here because CreatePalette stores
      // no entries.
      const WORD entries = 0;
      return give(&entries, sizeof entries);
    }
  }
  return 0;
}

// The palette description is ignored: the handle is real and can be queried or deleted, but
// carries no colours.
HPALETTE CreatePalette(const void*) {
  Object o;
  o.kind = OBJ_PAL;
  return Added(std::move(o));
}

UINT RealizePalette(HDC) { return 0; }

// ---- bitmaps

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Planes and bits are only looked at as a product, so 4 planes of 1 bit are read as packed 4-bit
  // pixels.
  const UINT depth = planes * bitsPerPixel;
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  gdi::SurfacePtr s = gdi::NewSurface(width, height, depth == 1, depth == 1 ? 0 : 0);
  if (!s) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bits) {
    // Device-dependent rows, each a whole number of 16-bit words.
    const auto* data = static_cast<const BYTE*>(bits);
    // Example: 5 pixels at 24 bits are 120 bits, or 15 bytes; (120 + 15) / 16 * 2 gives 16, so one
    // padding byte ends each row.
    const size_t rowBytes = ((static_cast<size_t>(width) * depth + 15) / 16) * 2;
    for (int y = 0; y < height; ++y) {
      const BYTE* row = data + rowBytes * y;
      uint32_t* out = s->Row(y);
      for (int x = 0; x < width; ++x) {
        switch (depth) {
          // The leftmost pixel is the highest bit of its byte. A set bit becomes white and a clear
          // one black.
          case 1: out[x] = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0; break;
          // Source bytes run blue, green, red, and the stored pixel is 0x00RRGGBB. The 32-bit case
          // reads the same order and drops its fourth byte.
          case 24: out[x] = row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16; break;
          case 32: out[x] = (row[4 * x] | row[4 * x + 1] << 8 | row[4 * x + 2] << 16); break;
          case 16: {
            const unsigned v = row[2 * x] | row[2 * x + 1] << 8;
            // Five bits per channel, with red on top, are stretched to eight: 31 becomes 255 and
            // 16 becomes 16 * 255 / 31 = 131. The value 0x7C00 therefore ends up as 0xFF0000.
            out[x] = ((v >> 10) & 31) * 255 / 31 << 16 | ((v >> 5) & 31) * 255 / 31 << 8 | (v & 31) * 255 / 31;
            break;
          }
          default: {  // 4 and 8 bits: grey levels, there being no palette
            // With 4 bits, the even pixel sits in the high half of the byte and the odd one in the
            // low half. Multiplying by 17 spreads 0..15 over 0..255, so 10 becomes 170.
            const unsigned v = depth == 8 ? row[x] : (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
            const unsigned g = depth == 8 ? v : v * 17;
            out[x] = g << 16 | g << 8 | g;
          }
        }
      }
    }
    s->Dirty();
  }
  Object o;
  o.kind = OBJ_BITMAP;
  o.bitmap.surface = std::move(s);
  // The source depth is not kept. Pixels are already converted, so a bitmap made from 8-bit data
  // reports 32 bits to GetObjectW and is read back by GetBitmapBits in that form.
  o.bitmap.bitsPixel = depth == 1 ? 1 : 32;
  return Added(std::move(o));
}

// The lock is needed only to read the context. The depth is carried out in a local, and
// CreateBitmap takes the lock again when it adds the object.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  bool mono = false;
  {
    std::lock_guard<std::recursive_mutex> guard(Lock());
    gdi::DeviceContext* dc = gdi::FindDc(hdc);
    if (!dc) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    // A memory context is as deep as the bitmap selected into it.
    mono = dc->kind == OBJ_MEMDC && dc->surface && dc->surface->mono;
  }
  return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

// Copies whole rows only and returns the bytes written. With a 10 by 10 bitmap at 32 bits, a row
// takes 40 bytes, so a buffer of 100 receives two rows and the result is 80.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = FindObject(bitmap, OBJ_BITMAP);
  if (!o || !bits || size <= 0) return 0;
  gdi::Surface& s = *o->bitmap.surface;
  // Cairo may hold back drawing, so the surface is flushed before its pixels are read directly.
  s.Flush();
  auto* out = static_cast<BYTE*>(bits);
  const int depth = o->bitmap.bitsPixel;
  const LONG rowBytes = ((s.width * depth + 15) / 16) * 2;
  LONG written = 0;
  for (int y = 0; y < s.height && written + rowBytes <= size; ++y, written += rowBytes) {
    BYTE* row = out + written;
    // Clearing the row first matters: mono pixels are only ORed in, and the padding bytes and the
    // fourth byte of each 32-bit pixel are never written afterwards.
    std::memset(row, 0, static_cast<size_t>(rowBytes));
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = s.At(x, y);
      if (depth == 1) {
        // Packs in the same bit order that CreateBitmap reads: x = 0 sets 0x80 and x = 9 sets 0x40
        // in the second byte. A pixel that is not black counts as 1.
        if (p & 0xFFFFFF) row[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      } else {
        row[4 * x] = p & 0xFF;
        row[4 * x + 1] = (p >> 8) & 0xFF;
        row[4 * x + 2] = (p >> 16) & 0xFF;
      }
    }
  }
  return written;
}

// The dimensions are a separate attribute from the pixel size. Nothing in this code stores them,
// so a valid bitmap reports 0 by 0.
BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  if (!FindObject(bitmap, OBJ_BITMAP) || !size) return kFalse;
  *size = {0, 0};
  return kTrue;
}

// ---- regions

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  Object o;
  o.kind = OBJ_REGION;
  // The corners may come in either order: (10, 10) to (0, 0) gives the same rectangle as (0, 0) to
  // (10, 10).
  o.region.Add({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return Added(std::move(o));
}

// Each rectangle goes in through AddDisjoint and no overlap is tested for here, so the caller has
// to supply rectangles that do not overlap. An empty list still yields a valid region handle.
HRGN CreateDisjointRectsRgn(const std::vector<RECT>& rects) {
  Object o;
  o.kind = OBJ_REGION;
  for (const RECT& r : rects) o.region.AddDisjoint(r);
  return Added(std::move(o));
}

HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }

// The out region must already exist; its contents are replaced and its handle stays. For RGN_COPY
// the second source is ignored, so b may be null. An invalid handle or mode returns ERROR and
// leaves out unchanged.
int CombineRgn(HRGN out, HRGN a, HRGN b, int mode) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = Region(out);
  Object* ra = Region(a);
  Object* rb = mode == RGN_COPY ? ra : Region(b);
  if (!o || !ra || !rb) return ERROR;
  // Working on a copy lets out be the same region as a or b, because the sources stay intact until
  // the final move.
  RectList result = ra->region;
  switch (mode) {
    case RGN_AND: result.Intersect(rb->region); break;
    case RGN_OR: result.Unite(rb->region); break;
    case RGN_DIFF: result.SubtractAll(rb->region); break;
    case RGN_XOR: {
      // Exclusive or is built as (b minus a) united with (a minus b). Both differences use the
      // untouched source regions, so neither step sees the other's result.
      RectList other = rb->region;
      other.SubtractAll(ra->region);
      result.SubtractAll(rb->region);
      result.Unite(other);
      break;
    }
    case RGN_COPY: break;
    default: return ERROR;
  }
  o->region = std::move(result);
  return o->region.Kind();
}

// Replaces the contents under the same handle, so code holding the region sees the new rectangle.
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = Region(region);
  if (!o) return kFalse;
  o->region = RectList({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return kTrue;
}

int GetRgnBox(HRGN region, RECT* box) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = Region(region);
  if (!o || !box) return ERROR;
  *box = o->region.Box();
  return o->region.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = Region(region);
  if (!o) return ERROR;
  o->region.Offset(dx, dy);
  return o->region.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* o = Region(region);
  // An invalid handle counts as not containing the point and sets no error.
  return o && o->region.Contains(x, y) ? kTrue : kFalse;
}

// Compares the covered area instead of the handles. If either handle is invalid the answer is
// false, even when both are the same.
BOOL EqualRgn(HRGN a, HRGN b) {
  std::lock_guard<std::recursive_mutex> guard(Lock());
  Object* ra = Region(a);
  Object* rb = Region(b);
  return ra && rb && ra->region.SameArea(rb->region) ? kTrue : kFalse;
}

}  // namespace vorn
