// Device contexts: the table, window, paint-free and memory contexts,
// selections, saved states, mapping modes, clipping and device facts, and
// the backing surface of each top-level window.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "host/os/back_end.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/metafile.h"
#include "host/os/gdi_state.h"
#include "host/os/print_settings.h"
#include "host/os/printing.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace gdi {

namespace {

// One process-wide set of tables, reached through All(). The helpers in the gdi namespace that use
// it take no lock themselves; the public calls below take Lock() before they go through them.
// `own` and `shared` hold handles into `table`, so a context they name must leave `table` and the
// map together.
struct Contexts {
  std::map<uint32_t, std::unique_ptr<DeviceContext>> table;
  // Where the search for a free context id starts; AddDc hands it to NextFreeId together with the
  // table.
  uint32_t next = 0x100;
  std::map<uint32_t, SurfacePtr> backings;  // top-level window id -> surface
  std::map<uint32_t, HDC> own;              // window -> its own context (CS_OWNDC)
  std::map<ATOM, HDC> shared;               // class -> the one context of its windows (CS_CLASSDC)
  HGDIOBJ defaultBitmap = nullptr;
};
Contexts& All() {
  static Contexts contexts;
  return contexts;
}

HDC ToHandle(uint32_t id) { return reinterpret_cast<HDC>(static_cast<uintptr_t>(id)); }

// Adds one to the object's count of context states that name it. A null or unknown handle that
// finds no object is skipped, so a state may have empty slots.
void Retain(HGDIOBJ h) {
  if (Object* o = FindObject(h)) ++o->selections;
}
// Counterpart of Retain. The count stops at zero, so an unmatched call cannot make it negative.
void Drop(HGDIOBJ h) {
  if (Object* o = FindObject(h); o && o->selections > 0) --o->selections;
}
// Counts all five handles of a state, and DropState gives back the same five. A handle field added
// to DcState has to join both lists, or its counts drift. The clip region is missing here because
// a state holds a copy of it, not a handle.
void RetainState(const DcState& s) {
  for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, s.palette}) Retain(h);
}
void DropState(const DcState& s) {
  for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap, s.palette}) Drop(h);
}

// The bitmap a fresh memory context starts with: 1 by 1, one bit per pixel, made at first use and
// then shared. Being marked stock, it skips the one-context-at-a-time rule in SelectObject, so
// many memory contexts can hold it at once.
HGDIOBJ DefaultBitmap() {
  Contexts& all = All();
  if (!all.defaultBitmap) {
    Object o;
    o.kind = OBJ_BITMAP;
    o.stock = true;
    o.bitmap.surface = NewSurface(1, 1, true, 0);
    o.bitmap.bitsPixel = 1;
    all.defaultBitmap = AddObject(std::move(o));
  }
  return all.defaultBitmap;
}

// The memory context draws on the bitmap selected into it.
void AimAtBitmap(DeviceContext& dc) {
  // Without a bitmap the surface becomes null and the visible area stays empty. With one, the
  // visible area is exactly its rectangle, so a 40 by 30 bitmap gives {0, 0, 40, 30}. Call it
  // again after each change of dc.state.bitmap, since surface and area are not derived anywhere
  // else for a memory context.
  Object* b = FindObject(dc.state.bitmap, OBJ_BITMAP);
  dc.surface = b ? b->bitmap.surface : nullptr;
  dc.visible.Clear();
  if (dc.surface) dc.visible.Add({0, 0, dc.surface->width, dc.surface->height});
}

}  // namespace

DeviceContext* FindDc(HDC hdc) {
  auto it = All().table.find(IdOfHandle(hdc));
  return it == All().table.end() ? nullptr : it->second.get();
}

// Takes ownership; from here on the context lives in the table until RemoveDc. The handle is just
// the id cast to a pointer, never an address to follow.
HDC AddDc(std::unique_ptr<DeviceContext> dc) {
  Contexts& all = All();
  const uint32_t id = NextFreeId(all.next, all.table);
  all.table.emplace(id, std::move(dc));
  return ToHandle(id);
}

// Erasing destroys the context but leaves the counts of its selected objects alone, so UnselectAll
// has to run first.
void RemoveDc(HDC hdc) { All().table.erase(IdOfHandle(hdc)); }

// dc.kind must be set before this call, because only a memory context gets a bitmap. The handles
// are filled in first, then counted, and the surface is aimed last, as it is read from the bitmap
// chosen here.
void SelectDefaults(DeviceContext& dc) {
  auto stock = [](int which) { return GetStockObject(which); };
  dc.state.pen = stock(BLACK_PEN);
  dc.state.brush = stock(WHITE_BRUSH);
  dc.state.font = stock(SYSTEM_FONT);
  dc.state.palette = stock(DEFAULT_PALETTE);
  if (dc.kind == OBJ_MEMDC) dc.state.bitmap = DefaultBitmap();
  RetainState(dc.state);
  if (dc.kind == OBJ_MEMDC) AimAtBitmap(dc);
}

// Gives back each count the context holds, for its current state and for every state still saved,
// and frees its bitmaps to be selected elsewhere. The saved list is emptied and the state reset
// afterwards, so the same counts are not given back again by a later call.
void UnselectAll(DeviceContext& dc) {
  DropState(dc.state);
  for (const DcState& s : dc.saved) DropState(s);
  for (HGDIOBJ b : {dc.state.bitmap}) {
    if (Object* o = FindObject(b, OBJ_BITMAP); o && o->bitmap.selectedInto) o->bitmap.selectedInto = 0;
  }
  for (const DcState& s : dc.saved)
    if (Object* o = FindObject(s.bitmap, OBJ_BITMAP)) o->bitmap.selectedInto = 0;
  dc.saved.clear();
  dc.state = DcState{};
}

// The surface of a top-level window, or of the desktop, created on first request and replaced when
// the window's size has changed. Null when the window has no rectangle or no surface can be made;
// in the second case an earlier surface stays in the table.
SurfacePtr BackingOf(HWND top) {
  RECT r{};
  if (top == GetDesktopWindow())
    r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  else if (!GetWindowRect(top, &r))
    return nullptr;
  // An empty window still gets a surface of 1 by 1, so no zero or negative size reaches
  // NewSurface.
  const int w = std::max<int>(1, r.right - r.left), h = std::max<int>(1, r.bottom - r.top);
  SurfacePtr& s = All().backings[IdOfHandle(top)];
  if (!s || s->width != w || s->height != h) {
    // A resized window keeps the pixels that still fit, as the platform does.
    SurfacePtr grown = NewSurface(w, h, false, top == GetDesktopWindow() ? ToPixel(GetSysColor(COLOR_BACKGROUND))
                                                                        : 0xFFFFFF);
    if (!grown) return nullptr;
    if (s) {
      // Finishes pending work on the old surface before its rows are read; the new one is marked
      // dirty after the copy. Growing from 100 by 80 to 120 by 60 copies 60 rows of 100 pixels and
      // leaves the 20 new columns in the fill colour.
      s->Flush();
      for (int y = 0; y < std::min(h, s->height); ++y)
        std::copy_n(s->Row(y), std::min(w, s->width), grown->Row(y));
      grown->Dirty();
    }
    s = grown;
  }
  return s;
}

// True just for a context that draws on the desktop. Information contexts are left out, and so is
// one whose target has been cleared.
bool IsScreenDc(const DeviceContext& dc) {
  return dc.kind == OBJ_DC && !dc.info && dc.target && dc.target == GetDesktopWindow();
}

namespace {
// Atomic because ScreenContextDrawings reads it without taking Lock().
std::atomic<unsigned> g_screenDrawings{0};
}  // namespace

unsigned ScreenContextDrawings() { return g_screenDrawings; }

// Opens pixel access for one drawing operation. For a screen context it also gathers the surfaces
// of the visible top-level windows, topmost first, so that drawing on the screen lands in the
// windows lying there. The layers hold their surfaces by SurfacePtr for as long as this object
// lives.
Pixels::Pixels(DeviceContext& dc) : own_(dc.surface.get()) {
  if (own_) own_->Flush();
  if (!IsScreenDc(dc)) return;
  screen_ = true;
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT r{};
    if (!IsWindowVisible(h) || !GetWindowRect(h, &r)) continue;
    if (SurfacePtr s = BackingOf(h)) {
      s->Flush();
      layers_.push_back({r, std::move(s)});
    }
  }
}

// Marks every gathered surface dirty, whether or not a pixel of it was written, and counts a
// screen drawing once per object rather than once per pixel.
Pixels::~Pixels() {
  for (Layer& l : layers_) l.surface->Dirty();
  if (own_) own_->Dirty();
  if (screen_) ++g_screenDrawings;
}

// The first layer that contains the point wins, which is the topmost window because of the order
// they were gathered in. With a window at (100, 50), screen point (110, 55) is its pixel (10, 5).
// A point in no layer goes to the context's own surface, which must exist by then; the coordinates
// are not checked against it here.
uint32_t& Pixels::At(int x, int y) {
  for (Layer& l : layers_)
    if (x >= l.rect.left && y >= l.rect.top && x < l.rect.right && y < l.rect.bottom) {
      const int lx = x - l.rect.left, ly = y - l.rect.top;
      // The rectangle and the surface are measured separately, so the point is checked against the
      // surface too; if it falls outside, the search goes on to the windows below.
      if (lx < l.surface->width && ly < l.surface->height) return l.surface->At(lx, ly);
    }
  return own_->At(x, y);
}

// Drops what is kept for a window: its surface, and its own context if it has one. The selections
// are given back before the context is erased, and the map entry goes last because its handle is
// needed until then.
void ForgetBacking(HWND hwnd) {
  Contexts& all = All();
  all.backings.erase(IdOfHandle(hwnd));
  auto own = all.own.find(IdOfHandle(hwnd));
  if (own != all.own.end()) {
    if (DeviceContext* dc = FindDc(own->second)) UnselectAll(*dc);
    RemoveDc(own->second);
    all.own.erase(own);
  }
  // The class's context outlives the window it was last aimed at, but
  // draws nowhere until a window of the class asks for it again.
  for (const auto& [atom, hdc] : all.shared)
    if (DeviceContext* dc = FindDc(hdc); dc && dc->hwnd == hwnd) {
      dc->hwnd = nullptr;
      dc->target = nullptr;
      dc->surface = nullptr;
      dc->visible.Clear();
    }
}

// Points a context at the surface of its top-level window and rebuilds the origin and the visible
// area from the windows' present positions. Everything it sets is in surface coordinates. Earlier
// narrowing of dc.visible, such as GetDCEx's region, is lost, while the selections, mapping mode
// and clip in dc.state stay.
void AimWindowDc(DeviceContext& dc) {
  HWND hwnd = dc.hwnd ? dc.hwnd : GetDesktopWindow();
  HWND root = dc.hwnd ? GetAncestor(hwnd, GA_ROOT) : hwnd;
  // A window for which no root is reported is treated as its own root.
  if (!root) root = hwnd;
  dc.target = root;
  dc.surface = BackingOf(root);
  dc.visible.Clear();
  if (!dc.surface) return;
  if (!dc.hwnd) {
    dc.origin = {0, 0};
    dc.visible.Add({0, 0, dc.surface->width, dc.surface->height});
    return;
  }
  RECT rootRect{};
  GetWindowRect(root, &rootRect);
  // Screen to surface coordinates: with the root at (100, 50), a client area starting at (108, 80)
  // on the screen starts at (8, 30) on the surface, and that becomes the context's origin.
  auto toSurface = [&](RECT r) {
    OffsetRect(&r, -rootRect.left, -rootRect.top);
    return r;
  };
  auto clientOnScreen = [](HWND h) {
    RECT c{};
    GetClientRect(h, &c);
    // A RECT is converted as two points, its top left and bottom right corners.
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&c), 2);
    return c;
  };
  RECT area{};
  if (dc.wholeWindow)
    GetWindowRect(hwnd, &area);
  else
    area = clientOnScreen(hwnd);
  area = toSurface(area);
  dc.origin = {area.left, area.top};
  // A hidden window keeps a valid surface and origin but an empty visible area, so its handle
  // works while nothing it draws is visible.
  if (!IsWindowVisible(hwnd)) return;
  dc.visible.Add(area);
  // Inside every ancestor's client area; siblings above cut it away where
  // the window (or its ancestor) clips siblings.
  // A rectangle outside the area's box takes nothing away: only those that
  // meet it are subtracted (a form's every control would otherwise cut each
  // other control's context).
  std::vector<RECT> cut;
  auto onScreen = [&](RECT r) {
    OffsetRect(&r, rootRect.left, rootRect.top);
    return r;
  };
  auto subtract = [&] {
    for (const RECT& r : cut) dc.visible.Subtract(toSurface(r));
  };
  // Climbs from the window to the root. At each level the area is first cut to the parent's client
  // area, and only then are the siblings looked up, so the box they are tested against is already
  // as small as possible.
  for (HWND h = hwnd; h != root; h = GetAncestor(h, GA_PARENT)) {
    HWND parent = GetAncestor(h, GA_PARENT);
    if (!parent) break;
    dc.visible.IntersectRect(toSurface(clientOnScreen(parent)));
    if (GetWindowLongW(h, GWL_STYLE) & WS_CLIPSIBLINGS) {
      VisibleSiblingRectsAbove(h, onScreen(dc.visible.Box()), cut);
      subtract();
    }
  }
  // Children are taken out last and only for the window itself; an ancestor's WS_CLIPCHILDREN is
  // not looked at.
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CLIPCHILDREN) {
    VisibleChildRects(hwnd, onScreen(dc.visible.Box()), cut);
    subtract();
  }
}

// Logical to device units: subtract the window origin, scale by viewport extent over window
// extent, add the viewport origin. The result does not include dc.origin; callers that need
// surface coordinates add it. With extents 100 and -96 and both origins 0, y = 50 gives n = -4800,
// and -((4800 + 50) / 100) = -48.
POINT ToDevice(const DcState& s, int x, int y) {
  auto map = [](long v, long wo, long we, long ve, long vo) {
    // Multiplied in 64 bits, because a large coordinate times an extent can exceed 32.
    const long long n = static_cast<long long>(v - wo) * ve;
    // Rounded to the nearest device unit, halves away from zero.
    const long long q = n >= 0 ? (n + we / 2) / we : -((-n + we / 2) / we);
    return static_cast<LONG>(we < 0 ? -q : q) + static_cast<LONG>(vo);
  };
  // A zero window extent counts as 1 to avoid dividing by zero. Below, a negative one is passed on
  // as its absolute value with the viewport extent's sign flipped instead, so the rounding always
  // divides by a positive number.
  const long wex = s.windowExt.cx ? s.windowExt.cx : 1, wey = s.windowExt.cy ? s.windowExt.cy : 1;
  if (s.mapMode == MM_TEXT) return {x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y};
  return {map(x, s.windowOrg.x, std::labs(wex), wex < 0 ? -s.viewportExt.cx : s.viewportExt.cx, s.viewportOrg.x),
          map(y, s.windowOrg.y, std::labs(wey), wey < 0 ? -s.viewportExt.cy : s.viewportExt.cy, s.viewportOrg.y)};
}

// Scales a length, not a position, so the origins play no part. Outside MM_TEXT the result is
// never negative: with extents 254 and 96, a length of -254 gives 96. In MM_TEXT, or with a zero
// window extent, the length comes back as it is, sign included.
int ScaleX(const DcState& s, int length) {
  if (s.mapMode == MM_TEXT || !s.windowExt.cx) return length;
  return static_cast<int>(std::lround(std::fabs(static_cast<double>(length) * s.viewportExt.cx / s.windowExt.cx)));
}
int ScaleY(const DcState& s, int length) {
  if (s.mapMode == MM_TEXT || !s.windowExt.cy) return length;
  return static_cast<int>(std::lround(std::fabs(static_cast<double>(length) * s.viewportExt.cy / s.windowExt.cy)));
}

// The area drawing may touch, in surface coordinates: the visible area, cut by the paint area
// while paintClip is set, then by the program's clip. That clip is stored relative to the
// context's origin, so a copy is shifted; shifting the stored one would move it further on each
// call.
RectList ClipOf(DeviceContext& dc) {
  RectList area = dc.visible;
  if (dc.paintClip) area.Intersect(dc.paint);
  if (dc.state.hasClip) {
    RectList clip = dc.state.clip;
    clip.Offset(dc.origin.x, dc.origin.y);
    area.Intersect(clip);
  }
  return area;
}

}  // namespace gdi

using gdi::DeviceContext;
using gdi::FindDc;
using gdi::FindObject;
using gdi::Lock;
using gdi::Object;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Shared by GetDC, GetWindowDC and GetDCEx. A null window means the whole screen. Class styles
// count only for client-area contexts, so a whole-window request gets a fresh context even for a
// CS_OWNDC class; with both styles set, CS_OWNDC wins.
HDC NewWindowDc(HWND hwnd, bool whole) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  Guard guard(Lock());
  const ULONG_PTR style = hwnd && !whole ? GetClassLongPtrW(hwnd, GCL_STYLE) : 0;
  // A window of its own context, or all the windows of a class sharing one.
  HDC* kept = nullptr;
  if (style & CS_OWNDC)
    kept = &gdi::All().own[IdOfHandle(hwnd)];
  else if (style & CS_CLASSDC)
    kept = &gdi::All().shared[static_cast<ATOM>(GetClassLongPtrW(hwnd, GCW_ATOM))];
  // A kept context is only aimed again, so pens, modes and other state survive between calls. If
  // its handle no longer finds a context, a new one is made below and stored in the same slot.
  if (kept && *kept)
    if (DeviceContext* dc = FindDc(*kept)) {
      dc->hwnd = hwnd;
      gdi::AimWindowDc(*dc);
      return *kept;
    }
  auto dc = std::make_unique<DeviceContext>();
  dc->hwnd = hwnd;
  dc->wholeWindow = whole;
  dc->own = kept != nullptr;
  gdi::SelectDefaults(*dc);
  // Must come before AddDc, which takes the pointer and leaves `dc` empty.
  gdi::AimWindowDc(*dc);
  HDC h = gdi::AddDc(std::move(dc));
  if (kept) *kept = h;
  return h;
}

// Lookup for the public calls: an unknown handle also sets the last error, which plain FindDc does
// not. The caller must hold Lock() for as long as it uses the pointer.
DeviceContext* Dc(HDC hdc) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}

}  // namespace

HDC GetDC(HWND hwnd) { return NewWindowDc(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return NewWindowDc(hwnd, true); }

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  HDC hdc = NewWindowDc(hwnd, flags & DCX_WINDOW);
  if (hdc && clip && (flags & DCX_INTERSECTRGN)) {
    Guard guard(Lock());
    DeviceContext* dc = FindDc(hdc);
    if (Object* r = FindObject(clip, OBJ_REGION)) {
      // Works on a copy, so the caller's region keeps its own coordinates.
      RectList area = r->region;
      // The region is in the window's coordinates; the visible area is in the surface's.
      area.Offset(dc->origin.x, dc->origin.y);
      dc->visible.Intersect(area);
    }
  }
  return hdc;
}

int ReleaseDC(HWND, HDC hdc) {
  {
    // The inner block ends this guard before the display is presented below.
    Guard guard(Lock());
    DeviceContext* dc = FindDc(hdc);
    if (!dc || dc->kind != OBJ_DC) return 0;
    if (dc->own) {
      // A kept context stays in the table with all its selections; just the limit to the paint
      // area is lifted. Other window contexts are destroyed here, and their handles stop working.
      dc->paintClip = false;
    } else {
      gdi::UnselectAll(*dc);
      gdi::RemoveDc(hdc);
    }
  }
  // What was drawn outside a paint cycle is shown at once on a display.
  PresentDisplayBackEnd();
  return 1;
}

// The given context is only checked for existence; nothing is copied from it. The new one starts
// with the default objects and the 1 by 1 bitmap, so a program has to select a bitmap of its own
// before it can draw anything larger.
HDC CreateCompatibleDC(HDC hdc) {
  Guard guard(Lock());
  if (hdc && !FindDc(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = OBJ_MEMDC;
  gdi::SelectDefaults(*dc);
  return gdi::AddDc(std::move(dc));
}

// The printers are tried first, and the driver name matters only when none of them matches. The
// name is compared in two spellings, all capitals and all small letters; a null driver counts as
// empty and is refused.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void* mode) {
  // The display and the built-in printers are the devices here.
  if (IsPostScriptPrinter(driver, device))
    return printing::CreateTextPrinterDC(static_cast<const DEVMODEW*>(mode), false, true);
  if (IsTextPrinter(driver, device)) return printing::CreateTextPrinterDC(static_cast<const DEVMODEW*>(mode), false);
  if (IsPdfPrinter(driver, device)) return CreatePrinterDC(static_cast<const DEVMODEW*>(mode), false);
  const std::u16string_view name = driver ? driver : u"";
  if (name != u"DISPLAY" && name != u"display") {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
  }
  return GetDC(nullptr);
}

HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* mode) {
  HDC hdc = CreateDCW(driver, device, output, mode);
  Guard guard(Lock());
  if (DeviceContext* dc = FindDc(hdc)) {
    // The info mark keeps the context from being treated as a screen context, and the emptied
    // visible area leaves it nothing to draw on. A failed creation finds no context here and its
    // null handle is passed on.
    dc->info = true;
    dc->visible.Clear();
  }
  return hdc;
}

BOOL DeleteDC(HDC hdc) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  // A context kept for a window or class is not the caller's to destroy, so the call succeeds and
  // changes nothing.
  if (dc->own) return kTrue;
  gdi::UnselectAll(*dc);
  gdi::RemoveDc(hdc);
  return kTrue;
}

HWND WindowFromDC(HDC hdc) {
  Guard guard(Lock());
  DeviceContext* dc = FindDc(hdc);
  return dc ? dc->hwnd : nullptr;
}

// Puts an object into the slot for its kind and returns the handle that was there, which the
// caller normally selects again later. Null means the handle was unknown, the kind does not fit,
// or the bitmap is in use by another context.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  Object* o = FindObject(object);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (dc->recording) gdi::RecordMetaSelect(*dc, object);
  HGDIOBJ* slot = nullptr;
  switch (o->kind) {
    case OBJ_PEN: slot = &dc->state.pen; break;
    case OBJ_BRUSH: slot = &dc->state.brush; break;
    case OBJ_FONT: slot = &dc->state.font; break;
    case OBJ_PAL: slot = &dc->state.palette; break;
    // The region is copied and not counted, so later changes to the object do not reach the clip.
    // There is no previous handle to return; the answer is the region's kind as a number.
    case OBJ_REGION: {
      dc->state.hasClip = true;
      dc->state.clip = o->region;
      return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(o->region.Kind()));
    }
    case OBJ_BITMAP: {
      // Only into a memory context, and into one at a time.
      if (dc->kind != OBJ_MEMDC) return nullptr;
      const uint32_t me = IdOfHandle(hdc);
      if (!o->stock && o->bitmap.selectedInto && o->bitmap.selectedInto != me) return nullptr;
      slot = &dc->state.bitmap;
      // The old bitmap is released before the new one is marked. When both are the same bitmap,
      // the reverse order would leave it unmarked while still selected.
      if (Object* old = FindObject(*slot, OBJ_BITMAP); old && !old->stock) old->bitmap.selectedInto = 0;
      if (!o->stock) o->bitmap.selectedInto = me;
      break;
    }
    default: return nullptr;
  }
  HGDIOBJ old = *slot;
  *slot = object;
  // Up for the new object before down for the old one, so selecting the same object again leaves
  // its count as it was.
  ++o->selections;
  gdi::Drop(old);
  // The surface still belongs to the old bitmap until this call.
  if (o->kind == OBJ_BITMAP) gdi::AimAtBitmap(*dc);
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT kind) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    case OBJ_PAL: return dc->state.palette;
  }
  return nullptr;
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) { return SelectObject(hdc, palette); }

// The saved copy holds counts of its own, so an object stays counted for the saved state even
// after another replaces it in the current one. Returns the new depth, which RestoreDC accepts as
// a positive level.
int SaveDC(HDC hdc) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return 0;
  if (dc->recording) gdi::RecordMeta(*dc, 0x001E, {});
  dc->saved.push_back(dc->state);
  gdi::RetainState(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int level) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  const int count = static_cast<int>(dc->saved.size());
  // A negative level counts back from the newest: with 3 states saved, -1 gives 3 and -3 gives 1.
  // Zero, or a level beyond the stack, is refused before anything changes.
  const int target = level < 0 ? count + level + 1 : level;
  if (target < 1 || target > count) return kFalse;
  if (dc->recording) gdi::RecordMeta(*dc, 0x0127, {level});
  // The current state and all states above the target give back their counts. The target's own
  // counts pass to the current state together with its handles, so they are neither dropped nor
  // taken again. With 3 saved and target 1, states 3 and 2 are dropped and the stack ends empty.
  gdi::DropState(dc->state);
  for (int k = count; k > target; --k) gdi::DropState(dc->saved[k - 1]);
  dc->state = dc->saved[target - 1];
  dc->saved.resize(target - 1);
  if (dc->kind == OBJ_MEMDC) {
    if (Object* b = FindObject(dc->state.bitmap, OBJ_BITMAP); b && !b->stock) b->bitmap.selectedInto = IdOfHandle(hdc);
    // The restored state may name another bitmap, so surface and visible area are derived again.
    gdi::AimAtBitmap(*dc);
  }
  return kTrue;
}

int GetDeviceCaps(HDC hdc, int index) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return 0;
  // The order of these checks matters: a fixed-metric context answers all indexes by itself, and a
  // recording one gives its own technology but otherwise falls through to the printer or screen
  // values.
  if (dc->fixed) return gdi::FixedDeviceCaps(*dc, index);
  if (dc->recording && index == TECHNOLOGY) return 5;  // DT_METAFILE
  if (dc->printer) return gdi::PrinterDeviceCaps(*dc, index);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Millimetres at 96 dots per inch: 1920 pixels give 1920 * 25.4 / 96 = 508.
    case HORZSIZE: return static_cast<int>(std::lround(width * 25.4 / 96));
    case VERTSIZE: return static_cast<int>(std::lround(height * 25.4 / 96));
    case HORZRES: return width;
    case VERTRES: return height;
    case BITSPIXEL: return dc->kind == OBJ_MEMDC && dc->surface && dc->surface->mono ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x7E99;  // bit blts, bitmaps over 64K, DIBs, stretching, flood fill
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
  }
  return 0;
}

// ---- attributes

namespace {

// Runs `f` on the context's state under the lock, or returns `fail` with the last error set when
// the handle is unknown. The lock is recursive, so a caller such as GetClipBox may already hold
// it.
template <typename T, typename F>
T WithState(HDC hdc, T fail, F f) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  return dc ? f(dc->state) : fail;
}

// The same for a setter a metafile context records (its function and
// parameters).
template <typename T, typename F>
T WithRecordedState(HDC hdc, T fail, uint16_t function, std::initializer_list<int> words, F f) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return fail;
  if (dc->recording) gdi::RecordMeta(*dc, function, words);
  return f(dc->state);
}
// A colour is recorded as two 16-bit words, low one first: 0x00112233 splits into 0x2233 and
// 0x0011.
int Low(COLORREF c) { return static_cast<int>(c & 0xFFFF); }
int High(COLORREF c) { return static_cast<int>((c >> 16) & 0xFFFF); }

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c) {
  // The top byte is dropped both from the recorded words and from the stored colour, so
  // GetTextColor returns just the lower 24 bits.
  return WithRecordedState(hdc, CLR_INVALID, 0x0209, {Low(c), High(c & 0xFFFFFF)},
                           [&](gdi::DcState& s) { return std::exchange(s.text, c & 0xFFFFFF); });
}
COLORREF GetTextColor(HDC hdc) { return WithState(hdc, CLR_INVALID, [](gdi::DcState& s) { return s.text; }); }
COLORREF SetBkColor(HDC hdc, COLORREF c) {
  return WithRecordedState(hdc, CLR_INVALID, 0x0201, {Low(c), High(c & 0xFFFFFF)},
                           [&](gdi::DcState& s) { return std::exchange(s.background, c & 0xFFFFFF); });
}
COLORREF GetBkColor(HDC hdc) { return WithState(hdc, CLR_INVALID, [](gdi::DcState& s) { return s.background; }); }
int SetBkMode(HDC hdc, int mode) {
  // A bad mode is refused before the handle is looked at, so it is neither recorded nor does it
  // set the last error.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return WithRecordedState(hdc, 0, 0x0102, {mode}, [&](gdi::DcState& s) { return std::exchange(s.bkMode, mode); });
}
int GetBkMode(HDC hdc) { return WithState(hdc, 0, [](gdi::DcState& s) { return s.bkMode; }); }
int SetROP2(HDC hdc, int rop) {
  if (rop < R2_BLACK || rop > R2_WHITE) return 0;
  return WithRecordedState(hdc, 0, 0x0104, {rop}, [&](gdi::DcState& s) { return std::exchange(s.rop2, rop); });
}
int GetROP2(HDC hdc) { return WithState(hdc, 0, [](gdi::DcState& s) { return s.rop2; }); }
int SetPolyFillMode(HDC hdc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return WithRecordedState(hdc, 0, 0x0106, {mode},
                           [&](gdi::DcState& s) { return std::exchange(s.polyFillMode, mode); });
}
int GetPolyFillMode(HDC hdc) { return WithState(hdc, 0, [](gdi::DcState& s) { return s.polyFillMode; }); }
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) {
    if (old) *old = s.brushOrg;
    s.brushOrg = {x, y};
    return kTrue;
  });
}
BOOL UnrealizeObject(HGDIOBJ object) { return GetObjectType(object) == OBJ_BRUSH ? kTrue : kFalse; }
BOOL GetBrushOrgEx(HDC hdc, POINT* org) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) {
    if (org) *org = s.brushOrg;
    return kTrue;
  });
}
int SetStretchBltMode(HDC hdc, int mode) {
  return WithState(hdc, 0, [&](gdi::DcState& s) { return std::exchange(s.stretchMode, mode); });
}

// ---- mapping

namespace {

// Window and viewport extents of the fixed modes: units per inch against
// the device's dots per inch (96 on the screen), y growing upwards.
struct FixedMode {
  int mode, unitsPerInch;
};
constexpr FixedMode kFixedModes[] = {
    {MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440},
};

// MM_ISOTROPIC keeps one unit the same length across and down: the viewport
// extent that gives the larger scale is shrunk.
void FixIsotropic(gdi::DcState& s) {
  if (s.mapMode != MM_ISOTROPIC || !s.windowExt.cx || !s.windowExt.cy) return;
  const double sx = std::fabs(static_cast<double>(s.viewportExt.cx) / s.windowExt.cx);
  const double sy = std::fabs(static_cast<double>(s.viewportExt.cy) / s.windowExt.cy);
  if (sx > sy) {
    const int sign = (s.viewportExt.cx < 0) != (s.windowExt.cx < 0) ? -1 : 1;
    s.viewportExt.cx = sign * static_cast<LONG>(std::lround(sy * std::labs(s.windowExt.cx)));
  } else if (sy > sx) {
    const int sign = (s.viewportExt.cy < 0) != (s.windowExt.cy < 0) ? -1 : 1;
    s.viewportExt.cy = sign * static_cast<LONG>(std::lround(sx * std::labs(s.windowExt.cy)));
  }
}

}  // namespace

int SetMapMode(HDC hdc, int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  // The fixed modes count the device's own dots per inch across and down:
  // the printer's 300, a fixed-metric context's own units (1440: a twip is
  // one of its units).
  int dpiX = 96, dpiY = 96;
  {
    Guard guard(Lock());
    // An unknown handle just keeps 96 here; WithRecordedState looks it up again and reports the
    // error.
    if (DeviceContext* dc = FindDc(hdc); dc && dc->fixed) {
      dpiX = gdi::FixedDeviceCaps(*dc, LOGPIXELSX);
      dpiY = gdi::FixedDeviceCaps(*dc, LOGPIXELSY);
    } else if (dc && dc->printer) {
      dpiX = gdi::PrinterDeviceCaps(*dc, LOGPIXELSX);
      dpiY = gdi::PrinterDeviceCaps(*dc, LOGPIXELSY);
    }
  }
  return WithRecordedState(hdc, 0, 0x0103, {mode}, [&](gdi::DcState& s) {
    const int old = s.mapMode;
    s.mapMode = mode;
    if (mode == MM_TEXT) {
      s.windowExt = s.viewportExt = {1, 1};
    }
    for (const FixedMode& f : kFixedModes)
      if (f.mode == mode) {
        s.windowExt = {f.unitsPerInch, f.unitsPerInch};
        // The negative height makes y grow upwards. In MM_TWIPS at 96 dots per inch, 720 units map
        // to 48 pixels across and -48 down.
        s.viewportExt = {dpiX, -dpiY};
      }
    // Coming from the other scalable mode, the extents are kept. Switching to MM_ANISOTROPIC keeps
    // them from any mode, so a program can start from those of a fixed mode and adjust them.
    if (mode == MM_ISOTROPIC && old != MM_ANISOTROPIC && old != MM_ISOTROPIC) {
      s.windowExt = {10, 10};
      s.viewportExt = {1, 1};
    }
    return old;
  });
}
int GetMapMode(HDC hdc) { return WithState(hdc, 0, [](gdi::DcState& s) { return s.mapMode; }); }

BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old) {
  // The words are recorded y first, the reverse of the call's own order; the other origin and
  // extent setters do the same.
  return WithRecordedState(hdc, kFalse, 0x020B, {y, x}, [&](gdi::DcState& s) {
    if (old) *old = s.windowOrg;
    s.windowOrg = {x, y};
    return kTrue;
  });
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
  return WithRecordedState(hdc, kFalse, 0x020D, {y, x}, [&](gdi::DcState& s) {
    if (old) *old = s.viewportOrg;
    s.viewportOrg = {x, y};
    return kTrue;
  });
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) {
    if (old) *old = s.viewportOrg;
    s.viewportOrg.x += dx;
    s.viewportOrg.y += dy;
    return kTrue;
  });
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old) {
  return WithRecordedState(hdc, kFalse, 0x020C, {y, x}, [&](gdi::DcState& s) {
    if (old) *old = s.windowExt;
    // Only the scalable modes take extents; a zero extent is refused.
    if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return kTrue;
    if (!x || !y) return kFalse;
    s.windowExt = {x, y};
    FixIsotropic(s);
    return kTrue;
  });
}
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old) {
  return WithRecordedState(hdc, kFalse, 0x020E, {y, x}, [&](gdi::DcState& s) {
    if (old) *old = s.viewportExt;
    if (s.mapMode != MM_ISOTROPIC && s.mapMode != MM_ANISOTROPIC) return kTrue;
    if (!x || !y) return kFalse;
    s.viewportExt = {x, y};
    // In MM_ISOTROPIC the stored extent can be smaller than the one passed in, so a program that
    // needs the real value reads it back.
    FixIsotropic(s);
    return kTrue;
  });
}
BOOL GetWindowOrgEx(HDC hdc, POINT* p) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) { return p ? (*p = s.windowOrg, kTrue) : kFalse; });
}
BOOL GetViewportOrgEx(HDC hdc, POINT* p) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) { return p ? (*p = s.viewportOrg, kTrue) : kFalse; });
}
BOOL GetWindowExtEx(HDC hdc, SIZE* e) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) { return e ? (*e = s.windowExt, kTrue) : kFalse; });
}
BOOL GetViewportExtEx(HDC hdc, SIZE* e) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) { return e ? (*e = s.viewportExt, kTrue) : kFalse; });
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) {
    for (int k = 0; k < count; ++k) points[k] = gdi::ToDevice(s, points[k].x, points[k].y);
    return kTrue;
  });
}

// Inverse of ToDevice, up to rounding: with extents 100 and 96, device 48 gives 48 * 100 / 96 =
// 50. The points are changed in place.
BOOL DPtoLP(HDC hdc, POINT* points, int count) {
  return WithState(hdc, kFalse, [&](gdi::DcState& s) {
    for (int k = 0; k < count; ++k) {
      POINT& p = points[k];
      if (s.mapMode == MM_TEXT) {
        p = {p.x - s.viewportOrg.x + s.windowOrg.x, p.y - s.viewportOrg.y + s.windowOrg.y};
        continue;
      }
      // The extents are the same for all points, so a zero one fails at the first point, before
      // any has been changed.
      if (!s.viewportExt.cx || !s.viewportExt.cy) return kFalse;
      p.x = static_cast<LONG>(std::lround(static_cast<double>(p.x - s.viewportOrg.x) * s.windowExt.cx /
                                          s.viewportExt.cx)) + s.windowOrg.x;
      p.y = static_cast<LONG>(std::lround(static_cast<double>(p.y - s.viewportOrg.y) * s.windowExt.cy /
                                          s.viewportExt.cy)) + s.windowOrg.y;
    }
    return kTrue;
  });
}

// ---- clipping

namespace {

// The device rectangle of a logical one.
RECT DeviceRect(const gdi::DcState& s, int l, int t, int r, int b) {
  // The corners are sorted because a mapping with y growing upwards swaps top and bottom.
  const POINT a = gdi::ToDevice(s, l, t), c = gdi::ToDevice(s, r, b);
  return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// Without a clip region the clip is everything the context can reach.
RectList& ClipOrAll(DeviceContext& dc) {
  if (!dc.state.hasClip) {
    dc.state.hasClip = true;
    dc.state.clip = RectList({-0x8000000, -0x8000000, 0x8000000, 0x8000000});
  }
  return dc.state.clip;
}

}  // namespace

// Combines the clip with a region given in device units relative to the context's origin; unlike
// the rectangle calls below, no mapping is applied. A null region is accepted only with RGN_COPY,
// where it removes the clip. The region is copied, so the caller keeps it.
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return ERROR;
  Object* r = region ? FindObject(region, OBJ_REGION) : nullptr;
  if (!region) {
    if (mode != RGN_COPY) return ERROR;
    dc->state.hasClip = false;
    dc->state.clip.Clear();
    return SIMPLEREGION;
  }
  if (!r) return ERROR;
  RectList& clip = ClipOrAll(*dc);
  switch (mode) {
    case RGN_COPY: clip = r->region; break;
    case RGN_AND: clip.Intersect(r->region); break;
    case RGN_OR: clip.Unite(r->region); break;
    case RGN_DIFF: clip.SubtractAll(r->region); break;
    case RGN_XOR: {
      RectList other = r->region;
      // What only the region has must be taken while the clip is still whole; then the clip loses
      // the shared part and both remainders are joined.
      other.SubtractAll(clip);
      clip.SubtractAll(r->region);
      clip.Unite(other);
      break;
    }
    default: return ERROR;
  }
  return clip.Kind();
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return ERROR;
  const RECT d = DeviceRect(dc->state, l, t, r, b);
  RectList& clip = ClipOrAll(*dc);
  clip.IntersectRect(d);
  return clip.Kind();
}

int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return ERROR;
  const RECT d = DeviceRect(dc->state, l, t, r, b);
  RectList& clip = ClipOrAll(*dc);
  clip.Subtract(d);
  return clip.Kind();
}

int GetClipBox(HDC hdc, RECT* box) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc || !box) return ERROR;
  RectList area = gdi::ClipOf(*dc);
  // ClipOf answers in surface coordinates, so the origin comes off before the box is turned into
  // logical units. The corners are sorted afterwards, as the mapping may have swapped them.
  area.Offset(-dc->origin.x, -dc->origin.y);
  RECT b = area.Box();
  POINT corners[2] = {{b.left, b.top}, {b.right, b.bottom}};
  DPtoLP(hdc, corners, 2);
  *box = {std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
          std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
  return area.Kind();
}

BOOL PtVisible(HDC hdc, int x, int y) {
  Guard guard(Lock());
  DeviceContext* dc = Dc(hdc);
  if (!dc) return kFalse;
  const POINT p = gdi::ToDevice(dc->state, x, y);
  // Goes the other way from GetClipBox: the mapped point gets the origin added, to be tested in
  // surface coordinates.
  return gdi::ClipOf(*dc).Contains(p.x + dc->origin.x, p.y + dc->origin.y) ? kTrue : kFalse;
}

BOOL GdiFlush() { return kTrue; }

}  // namespace vorn
