// The state the drawing units share (objects, device contexts, surfaces,
// fonts), under one lock of their own. The drawing lock may take the window
// lock (for geometry), never the other way round. Only host/os includes this.
#pragma once
#include <cairo.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/errors.h"
#include "host/os/gdi_types.h"
#include "host/os/region.h"

namespace vorn::gdi {

std::recursive_mutex& Lock();

// 32-bit pixels 0x00RRGGBB in a cairo image surface. Monochrome bitmaps keep
// the same layout with only black and white pixels.
struct Surface {
  cairo_surface_t* cairo = nullptr;
  int width = 0, height = 0, stride = 0;  // stride in pixels
  bool mono = false;
  uint32_t* pixels = nullptr;
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();
  uint32_t* Row(int y) { return pixels + static_cast<size_t>(y) * stride; }
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * stride + x]; }
  // After writing pixels directly, before cairo reads them, and back.
  void Flush() { cairo_surface_flush(cairo); }
  void Dirty() { cairo_surface_mark_dirty(cairo); }
};
using SurfacePtr = std::shared_ptr<Surface>;
// Null when the size is out of range (0 or above kMaxPixels).
inline constexpr long kMaxSide = 0x8000, kMaxPixels = 16L * 1024 * 1024;
SurfacePtr NewSurface(int width, int height, bool mono, uint32_t fill = 0xFFFFFF);

inline uint32_t ToPixel(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF ToColor(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }
// A colour drawn into a monochrome surface: the nearer of black and white.
inline uint32_t ToMono(uint32_t p) {
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 384 ? 0xFFFFFF : 0;
}

struct FontFace;  // a realised font (gdi_fonts.cpp)

struct Pen {
  UINT style = PS_SOLID;
  int width = 0;
  COLORREF color = 0;
};
struct Brush {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  SurfacePtr pattern;  // BS_PATTERN: a copy of the bitmap's pixels
};
struct Font {
  LOGFONTW log{};
  std::shared_ptr<FontFace> face;  // realised on first use
};
struct Bitmap {
  SurfacePtr surface;
  int bitsPixel = 32;
  uint32_t selectedInto = 0;  // the memory context holding it
};

struct Object {
  DWORD kind = 0;
  bool stock = false;
  int selections = 0;  // contexts that hold it selected
  Pen pen;
  Brush brush;
  Font font;
  Bitmap bitmap;
  RectList region;
};
// The next free id of a handle table. Ids cycle through a large range, so
// that a deleted handle stays stale for a long while.
template <typename Table>
uint32_t NextFreeId(uint32_t& next, const Table& table) {
  do {
    next = next + 1 < 0x00FFFFFF ? next + 1 : 0x100;
  } while (table.count(next));
  return next;
}

// Under the lock; null for a stale or foreign handle.
Object* FindObject(HGDIOBJ handle, DWORD kind = 0);
HGDIOBJ AddObject(Object object);

struct DcState {
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr, palette = nullptr;
  COLORREF text = 0, background = 0xFFFFFF;
  int bkMode = OPAQUE, rop2 = R2_COPYPEN, mapMode = MM_TEXT, stretchMode = 1;
  int polyFillMode = 1;  // ALTERNATE: the even-odd rule; WINDING: the non-zero rule
  POINT brushOrg{}, windowOrg{}, viewportOrg{}, current{};
  SIZE windowExt{1, 1}, viewportExt{1, 1};
  UINT textAlign = 0;
  int charExtra = 0;
  int justifyExtra = 0, justifyBreaks = 0;  // SetTextJustification
  bool hasClip = false;
  RectList clip;  // device coordinates of the context
};

struct FixedMetricState;  // a fixed-metric recording context (fixed_metric_dc.cpp)
struct MetafileRecording; // a metafile context's records (metafile.cpp)
struct PrinterJob;        // a printer context's document and page (print_surface.cpp)
struct TextPrinterJob;    // the text printer's document and page (text_printer.cpp)

struct DeviceContext {
  DWORD kind = OBJ_DC;    // OBJ_DC or OBJ_MEMDC
  bool info = false;      // an information context: no pixels
  HWND hwnd = nullptr;    // window contexts
  bool wholeWindow = false;  // GetWindowDC: the non-client area too
  bool own = false;       // the window's own context (CS_OWNDC, CS_CLASSDC)
  HWND target = nullptr;  // the top-level window whose surface it draws on
  SurfacePtr surface;     // where the pixels go (a memory context: the bitmap's)
  POINT origin{};         // device (0, 0) in the surface
  RectList visible;       // in surface coordinates; drawing stays inside
  bool paintClip = false;
  RectList paint;         // BeginPaint: the update region, surface coordinates
  DcState state;
  std::vector<DcState> saved;
  std::shared_ptr<FixedMetricState> fixed;  // set: measures and records instead of drawing
  std::shared_ptr<MetafileRecording> recording;  // set: a metafile context, drawing becomes records
  std::shared_ptr<PrinterJob> printer;      // set: draws on the page of its document, not on pixels
  std::shared_ptr<TextPrinterJob> textPrinter;  // set (with fixed): text lands in the page's cells
};
DeviceContext* FindDc(HDC hdc);
// The job a printer context of one kind holds (`member`: the page printer's
// or the text printer's), or null with ERROR_INVALID_HANDLE; with
// `inDocument`, also null (ERROR_INVALID_PARAMETER) outside a document.
template <typename Job, std::shared_ptr<Job> DeviceContext::*member>
std::shared_ptr<Job> PrinterContextJob(HDC hdc, bool inDocument) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !(dc->*member)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (inDocument && !(dc->*member)->inDoc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return dc->*member;
}
HDC AddDc(std::unique_ptr<DeviceContext> dc);
void RemoveDc(HDC hdc);
// Puts the stock objects into a new context's state (and counts them).
void SelectDefaults(DeviceContext& dc);
// Drops a context's selections (before it is deleted or released).
void UnselectAll(DeviceContext& dc);

// Window contexts: the backing surface of a top-level window (made or resized
// to the window's size) and the geometry of a context on it.
SurfacePtr BackingOf(HWND topLevel);
void AimWindowDc(DeviceContext& dc);
void ForgetBacking(HWND topLevel);

// The screen's context (GetDC(NULL), CreateDC "DISPLAY") draws on what the
// screen shows: each point lands in the surface of the top-level window that
// shows it, or in the desktop's where none does, so that a frame inverted on
// it inverts what is seen and a display back end presents it with the window.
bool IsScreenDc(const DeviceContext& dc);
class Pixels {
 public:
  explicit Pixels(DeviceContext& dc);  // readies the surfaces for direct access
  ~Pixels();                            // and marks them written
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;
  uint32_t& At(int x, int y);  // a point inside the context's surface
 private:
  struct Layer {
    RECT rect;
    SurfacePtr surface;
  };
  Surface* own_;
  bool screen_ = false;
  std::vector<Layer> layers_;  // the screen's context: the windows, top first
};
// How many times the screen's context has drawn (a display back end looks
// again at the desktop's surface when it changes).
unsigned ScreenContextDrawings();

// Drawing (gdi_draw.cpp): the area a call may touch, in surface coordinates.
RectList ClipOf(DeviceContext& dc);
// Logical to device (of the context) and to surface coordinates.
POINT ToDevice(const DcState& s, int x, int y);
int ScaleX(const DcState& s, int length);
int ScaleY(const DcState& s, int length);
// Fills rectangles (surface coordinates) through a ternary raster operation
// with the context's brush as the pattern and no source.
void PatRects(DeviceContext& dc, const RectList& area, HGDIOBJ brush, DWORD rop);
// Blends a coverage mask (A8, placed at `x`, `y` in surface coordinates) in
// one colour; full coverage goes through the binary raster operation.
void BlendMask(DeviceContext& dc, cairo_surface_t* mask, int x, int y, COLORREF color, int rop2);

// A metafile context (metafile.cpp), under the lock: a record of the
// function and its 16-bit parameters; an object selected (made as a
// record the first time); a text drawn (8-bit characters).
void RecordMeta(DeviceContext& dc, uint16_t function, std::initializer_list<int> words);
void RecordMetaSelect(DeviceContext& dc, HGDIOBJ object);
void RecordMetaPolygon(DeviceContext& dc, const POINT* points, int count);
void RecordMetaText(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, std::u16string_view text);

// A fixed-metric context (fixed_metric_dc.cpp): its answers and its record
// of what is drawn.
int FixedTextHeight(const DeviceContext& dc);
int FixedDeviceCaps(const DeviceContext& dc, int index);
void RecordFixed(DeviceContext& dc, const std::string& line);
// Whether a fixed-metric context stands for a printer.
bool FixedContextIsPrinter(const DeviceContext& dc);
// Text drawn on the text printer's context, at (x, y) by its alignment.
void TextPrinterText(DeviceContext& dc, int x, int y, std::u16string_view text);

// A printer context (print_surface.cpp) draws on the page of its document
// instead of pixels (device coordinates, clipped by the context): areas and
// coverage masks in one colour, lines, text as text, and pictures. Only the
// copy raster operations are exact there; the colour a binary operation
// leaves on white paper stands for the others, and false means none.
int PrinterDeviceCaps(const DeviceContext& dc, int index);
bool PageColorOfRop2(int rop2, COLORREF color, COLORREF* out);
void PageFill(DeviceContext& dc, const RectList& area, COLORREF color);
void PageFill(DeviceContext& dc, const RectList& area, cairo_pattern_t* source);
void PageMask(DeviceContext& dc, cairo_surface_t* mask, int x, int y, COLORREF color);
void PageMask(DeviceContext& dc, cairo_surface_t* mask, int x, int y, cairo_pattern_t* source);
void PageLine(DeviceContext& dc, POINT a, POINT b, COLORREF color, int width, UINT style);
// Glyphs at their device positions, with the text they show (so that the
// document can be searched), turned by `turn` radians about `pivot`.
struct PageRun {
  cairo_scaled_font_t* font = nullptr;
  const std::vector<cairo_glyph_t>* glyphs = nullptr;
  const std::u32string* text = nullptr;
  COLORREF color = 0;
  POINT pivot{};
  double turn = 0;
  std::vector<RECT> rules;  // underline and strike-out, before turning
  const COLORREF* back = nullptr;  // set: the cell behind, before turning
  RECT cell{};
};
void PageText(DeviceContext& dc, const PageRun& run);
// The pixels of `source` (surface coordinates of `from`) stretched over
// `to` (device coordinates); a monochrome source in the text and
// background colours of `dc`.
void PagePicture(DeviceContext& dc, const RECT& to, DeviceContext& from, const RECT& source);

// Fonts (gdi_fonts.cpp).
std::shared_ptr<FontFace> Realize(const LOGFONTW& log);
void Metrics(const FontFace& face, TEXTMETRICW* tm);
int Advance(FontFace& face, char32_t ch);
int Ascent(const FontFace& face);
int Height(const FontFace& face);
// Draws a run at a baseline point (surface coordinates), each character at
// the advance that measuring gives plus `extra` (or `dx` when given). A font
// with an escapement turns the run about `pivot` (the reference point);
// `back`, when given, fills the turned cell behind it.
struct RunPlace {
  POINT pivot{};
  const COLORREF* back = nullptr;
};
void DrawRun(DeviceContext& dc, FontFace& face, int x, int baseline, const std::u32string& text, const int* dx,
             int extra, COLORREF color, const RunPlace& place);
FontFace& FontOf(DeviceContext& dc);
std::u32string ToCodePoints(const WCHAR* text, int count);

}  // namespace vorn::gdi
