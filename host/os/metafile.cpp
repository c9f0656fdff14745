/*
 * Keeps metafile bytes behind handles, plays their records into a device context, and records
 * drawing calls as Windows metafile records. Byte blocks come in from a file, from memory or from
 * a closed recording; a header check lets them in, and the handle is then looked up in a locked
 * set before use. Playback saves the context, walks the records by their sizes, hands them to a
 * player that holds the object table, and restores the context after the player is gone. Recording
 * runs the other way: select and draw calls append records, and closing puts a header in front.
 */
#include "host/os/metafile.h"
#include "host/os/metafile_palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/gdi_text.h"
#include "host/os/kernel_objects.h"

namespace vorn {

namespace {

// A metafile file larger than this is not read.
constexpr int64_t kMaxMetafileBytes = int64_t{256} << 20;
// Points of a whole ellipse when an arc is drawn as lines.
constexpr int kArcSegments = 96;

// The handle given out is the address of one of these. `enhanced` tells the two formats apart, so
// a handle of one kind is refused by the functions of the other.
struct MetafileBits {
  std::vector<uint8_t> bytes;
  bool enhanced = false;
};

// Guards the set of handles below. Both are function-local statics, built at the first call, so
// the order in which static objects are set up does not matter.
std::mutex& MetafileHandleLock() {
  static std::mutex lock;
  return lock;
}
// The addresses that are handles now. An address that is not in here is no metafile, whatever it
// points to.
std::set<const MetafileBits*>& MetafileHandles() {
  static std::set<const MetafileBits*> handles;
  return handles;
}
// Takes over the bytes, which live until DeleteMetafileHandle frees them. The header must have
// been checked before, because playback reads header fields such as the object count without a
// size test of its own.
MetafileBits* NewMetafileHandle(std::vector<uint8_t> bytes, bool enhanced) {
  auto* made = new MetafileBits{std::move(bytes), enhanced};
  std::lock_guard<std::mutex> guard(MetafileHandleLock());
  MetafileHandles().insert(made);
  return made;
}
// The set is searched by address before `enhanced` is read, so a null or unknown pointer gives
// null and is not followed.
const MetafileBits* FindMetafile(const void* handle, bool enhanced) {
  std::lock_guard<std::mutex> guard(MetafileHandleLock());
  const auto* bits = static_cast<const MetafileBits*>(handle);
  return MetafileHandles().count(bits) && bits->enhanced == enhanced ? bits : nullptr;
}
// Erasing under the lock makes the second of two deletes find nothing and return false. The memory
// is freed after the lock is dropped, when a lookup can no longer find the address.
bool DeleteMetafileHandle(const void* handle, bool enhanced) {
  const auto* bits = static_cast<const MetafileBits*>(handle);
  {
    std::lock_guard<std::mutex> guard(MetafileHandleLock());
    if (!MetafileHandles().count(bits) || bits->enhanced != enhanced) return false;
    MetafileHandles().erase(bits);
  }
  delete bits;
  return true;
}

// Reads the whole file or reports failure; a short read counts as failure. An empty file succeeds
// with no bytes and is turned away later by the header check, which also copes with the null data
// pointer of an empty vector.
bool ReadMetafileBytes(LPCWSTR file, std::vector<uint8_t>& bytes) {
  if (!file) return false;
  HANDLE h = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  int64_t size = 0;
  // The upper limit also keeps the size within a DWORD, so the casts below cannot cut it.
  bool read = GetFileSizeEx(h, &size) && size >= 0 && size <= kMaxMetafileBytes;
  if (read) {
    bytes.resize(static_cast<size_t>(size));
    DWORD got = 0;
    read = size == 0 || (ReadFile(h, bytes.data(), static_cast<DWORD>(size), &got, nullptr) && got == size);
  }
  CloseHandle(h);
  return read;
}

// Replaces a file of that name. Both callers make sure that there is a name first. A short write
// counts as failure, and what was written until then stays on the disk.
bool WriteMetafileBytes(LPCWSTR file, const std::vector<uint8_t>& bytes) {
  HANDLE h = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD wrote = 0;
  const bool written =
      bytes.empty() ||
      (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) && wrote == bytes.size());
  CloseHandle(h);
  return written;
}

// Reads low byte first, one byte at a time, so records may lie at odd addresses: the bytes 34 12
// give 0x1234.
uint16_t MfU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t MfS16(const uint8_t* p) { return static_cast<int16_t>(MfU16(p)); }
// The upper half is widened to unsigned before the shift, so a set top bit does not overflow an
// int: 78 56 34 12 gives 0x12345678.
uint32_t MfU32(const uint8_t* p) { return MfU16(p) | (uint32_t{MfU16(p + 2)} << 16); }
int32_t MfS32(const uint8_t* p) { return static_cast<int32_t>(MfU32(p)); }

// A Windows metafile's header: type 1 or 2, 9 words, version 0x100 or 0x300.
bool IsMetafileHeader(const uint8_t* data, size_t size) {
  if (!data || size < kMetafileHeaderBytes) return false;
  const uint16_t type = MfU16(data), words = MfU16(data + 2), version = MfU16(data + 4);
  return (type == 1 || type == 2) && words == 9 && (version == 0x100 || version == 0x300);
}
// The first record must have type 1, carry the signature at byte 40, be at least 88 bytes long and
// lie inside the data. GetEnhMetaFileHeader reads up to byte 87 on the strength of this.
bool IsEnhancedHeader(const uint8_t* data, size_t size) {
  if (!data || size < sizeof(ENHMETAHEADER)) return false;
  const uint32_t recordSize = MfU32(data + 4);
  return MfU32(data) == 1 && MfU32(data + 40) == kEnhMetafileSignature && recordSize >= 88 && recordSize <= size;
}

// A metafile's bytes into `data` (null: only their count); 0 for a bad
// handle or a buffer too small.
UINT CopyMetafileBytes(const void* handle, bool enhanced, UINT size, void* data) {
  const MetafileBits* bits = FindMetafile(handle, enhanced);
  if (!bits) return 0;
  const UINT have = static_cast<UINT>(bits->bytes.size());
  if (!data) return have;
  // A buffer that is too small gets nothing, not a part. Callers ask for the count with null data
  // first and then come back with that much room.
  if (size < have) return 0;
  std::memcpy(data, bits->bytes.data(), have);
  return have;
}

// The objects a playback made: a stock object is selected in place of one
// still selected before it is deleted, and the context gets the stock pen,
// brush and font back before the records' objects go at the end.
void DeleteRecordObject(HDC dc, HGDIOBJ object) {
  // Used when a record deletes an object while playback goes on: the context may still have it
  // selected, and a selected object must be swapped out first. Regions and other kinds have no
  // such selection here and go straight to DeleteObject.
  const DWORD kind = GetObjectType(object);
  if (kind == OBJ_PEN && GetCurrentObject(dc, OBJ_PEN) == object) SelectObject(dc, GetStockObject(BLACK_PEN));
  if (kind == OBJ_BRUSH && GetCurrentObject(dc, OBJ_BRUSH) == object) SelectObject(dc, GetStockObject(WHITE_BRUSH));
  if (kind == OBJ_FONT && GetCurrentObject(dc, OBJ_FONT) == object) SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(object);
}
// The three selects come first so that no pen, brush or font of the table is still chosen when it
// is deleted. `placeholder` is a mark and not a real handle, so it must not reach DeleteObject;
// the EMF player passes null, as its table holds no marks.
void DeleteRecordObjects(HDC dc, std::vector<HGDIOBJ>& table, HGDIOBJ placeholder) {
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HGDIOBJ o : table)
    if (o && o != placeholder) DeleteObject(o);
  table.clear();
}

// Records handled by the thread's last playback. Both play functions set it to 0 at their start,
// so a refused handle leaves 0; the record that ends a metafile is not counted. EnumMetaFile
// leaves it alone.
thread_local size_t lastRecordCount = 0;

// The points of the arc of the ellipse in the box from the direction of
// `start` counterclockwise to that of `end` (as seen with y downwards),
// in logical units.
std::vector<POINT> ArcPoints(int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  const double cx = (double(left) + right) / 2.0, cy = (double(top) + bottom) / 2.0;
  const double rx = std::abs(double(right) - left) / 2.0, ry = std::abs(double(bottom) - top) / 2.0;
  // The direction of a point from the centre, with the ellipse scaled to a circle. y is negated so
  // that angles grow counterclockwise on a screen whose y runs down. The tiny lower bound on the
  // radii keeps a flat box from dividing by zero.
  auto angle = [&](int x, int y) {
    return std::atan2(-(y - cy) / std::max(ry, 1e-9), (x - cx) / std::max(rx, 1e-9));
  };
  const double from = angle(xs, ys);
  double to = angle(xe, ye);
  while (to <= from) to += 2 * M_PI;  // the same direction twice: the whole ellipse
  // The number of lines follows the part of the ellipse covered. Box 0,0 to 100,100 with start
  // (100,50) and end (50,0): the angles are 0 and a quarter turn, a quarter of 96 is 24 steps, so
  // 25 points run from (100,50) to (50,0). A very short arc still gets two steps.
  const int steps = std::max(2, static_cast<int>(std::ceil((to - from) / (2 * M_PI) * kArcSegments)));
  std::vector<POINT> points;
  for (int i = 0; i <= steps; ++i) {
    const double t = from + (to - from) * i / steps;
    // sin is subtracted to turn the upward angle back into downward y.
    points.push_back({static_cast<LONG>(std::lround(cx + rx * std::cos(t))),
                      static_cast<LONG>(std::lround(cy - ry * std::sin(t)))});
  }
  return points;
}

// A polygon filled with the brush and no outline, then outlined as rings.
void FillWithoutOutline(HDC dc, const std::vector<POINT>& points) {
  if (points.size() < 3) return;
  // The null pen stops Polygon from drawing an outline. The caller's pen is put back at once,
  // since the outline that may follow is to be drawn with it.
  HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, pen);
}

}  // namespace

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  const std::vector<POINT> points = ArcPoints(left, top, right, bottom, xs, ys, xe, ye);
  return Polyline(dc, points.data(), static_cast<int>(points.size()));
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  std::vector<POINT> points = ArcPoints(left, top, right, bottom, xs, ys, xe, ye);
  // The centre becomes the last corner, so Polygon's closing line and the line to the centre form
  // the two straight sides of the slice.
  points.push_back({(left + right) / 2, (top + bottom) / 2});
  return Polygon(dc, points.data(), static_cast<int>(points.size()));
}

namespace {

// Each curve of `points` (from `start`) flattened into short lines.
constexpr int kBezierSteps = 16;
// Each group of three points is two control points and an end, and the end starts the next curve.
// The result begins with `start` itself: three points give 1 + 16 = 17. One or two points left
// over at the end are ignored.
std::vector<POINT> BezierPoints(POINT start, const POINT* points, DWORD count) {
  std::vector<POINT> out{start};
  POINT from = start;
  for (DWORD i = 0; i + 2 < count; i += 3) {
    const POINT c1 = points[i], c2 = points[i + 1], to = points[i + 2];
    for (int k = 1; k <= kBezierSteps; ++k) {
      // Bernstein weights of a cubic: at t = 1/2 they are 1/8, 3/8, 3/8 and 1/8. At the last step
      // t is exactly 1, so the curve ends on its end point and the next one joins without a gap.
      const double t = static_cast<double>(k) / kBezierSteps, u = 1 - t;
      const double x = u * u * u * from.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * to.x;
      const double y = u * u * u * from.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * to.y;
      out.push_back({static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
    }
    from = to;
  }
  return out;
}

// Reads the position by moving away and back: the first call reports the old position, the second
// restores it.
POINT CurrentPosition(HDC dc) {
  POINT at{};
  MoveToEx(dc, 0, 0, &at);
  MoveToEx(dc, at.x, at.y, nullptr);
  return at;
}

}  // namespace

BOOL PolyBezier(HDC dc, const POINT* points, DWORD count) {
  // One start point plus three for each curve: 4, 7, 10 and so on. Any other count is refused
  // before anything is drawn.
  if (!points || count < 4 || (count - 1) % 3 != 0) return kFalse;
  const std::vector<POINT> line = BezierPoints(points[0], points + 1, count - 1);
  return Polyline(dc, line.data(), static_cast<int>(line.size()));
}

BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count) {
  if (!points || count < 3 || count % 3 != 0) return kFalse;
  const std::vector<POINT> line = BezierPoints(CurrentPosition(dc), points, count);
  // The first flattened point is the current position, where the pen already stands, so it is left
  // out. Going through PolylineTo moves the current position to the end of the last curve.
  return PolylineTo(dc, line.data() + 1, static_cast<DWORD>(line.size() - 1));
}

BOOL PolylineTo(HDC dc, const POINT* points, DWORD count) {
  // A count of 0 succeeds and draws nothing. When a line fails, the lines before it stay drawn and
  // the position stays at the last one that worked.
  if (!points) return kFalse;
  for (DWORD i = 0; i < count; ++i)
    if (!LineTo(dc, points[i].x, points[i].y)) return kFalse;
  return kTrue;
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  const std::vector<POINT> points = ArcPoints(left, top, right, bottom, xs, ys, xe, ye);
  // Polygon's closing line from the last arc point to the first is the chord.
  return Polygon(dc, points.data(), static_cast<int>(points.size()));
}

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons) {
  if (!points || !counts || polygons <= 0) return kFalse;
  // One filled path of every ring (each closed back to its start, so the
  // steps between rings cancel out under the even-odd rule), then each
  // ring's outline.
  std::vector<POINT> path;
  size_t at = 0;
  for (int p = 0; p < polygons; ++p) {
    // The counts are checked while the path is being built, before any drawing, so a negative
    // count leaves the context untouched.
    if (counts[p] < 0) return kFalse;
    for (INT k = 0; k < counts[p]; ++k) path.push_back(points[at + static_cast<size_t>(k)]);
    if (counts[p] > 0) path.push_back(points[at]);
    at += static_cast<size_t>(counts[p]);
  }
  FillWithoutOutline(dc, path);
  at = 0;
  for (int p = 0; p < polygons; ++p) {
    // The outlines are drawn ring by ring with the context's own pen, each with its first point
    // added again at the end. An empty ring is passed over.
    std::vector<POINT> ring(points + at, points + at + counts[p]);
    if (!ring.empty()) ring.push_back(ring.front());
    if (ring.size() >= 2) Polyline(dc, ring.data(), static_cast<int>(ring.size()));
    at += static_cast<size_t>(counts[p]);
  }
  return kTrue;
}

// ---- Windows metafiles ----

HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data) {
  if (!IsMetafileHeader(data, size)) return nullptr;
  // The data is copied, so the caller may free its buffer after the call.
  return reinterpret_cast<HMETAFILE>(NewMetafileHandle(std::vector<uint8_t>(data, data + size), false));
}

HMETAFILE GetMetaFileW(LPCWSTR file) {
  std::vector<uint8_t> bytes;
  if (!ReadMetafileBytes(file, bytes)) return nullptr;
  return SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
}

UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* data) {
  return CopyMetafileBytes(metafile, false, size, data);
}

HMETAFILE CopyMetaFileW(HMETAFILE metafile, LPCWSTR file) {
  const MetafileBits* bits = FindMetafile(metafile, false);
  if (!bits) return nullptr;
  // The file comes first: when it cannot be written no handle is made, so there is nothing to
  // free. With a null name the copy exists in memory only.
  if (file && !WriteMetafileBytes(file, bits->bytes)) return nullptr;
  return reinterpret_cast<HMETAFILE>(NewMetafileHandle(bits->bytes, false));
}

BOOL DeleteMetaFile(HMETAFILE metafile) { return DeleteMetafileHandle(metafile, false) ? kTrue : kFalse; }

namespace {

// Walks the records of a Windows metafile's bytes: each is checked to lie
// inside the data and to hold its 6-byte head; false when one does not.
template <typename Visit>
bool WalkRecords(const std::vector<uint8_t>& bytes, Visit visit) {
  const size_t headerWords = MfU16(bytes.data() + 2);
  size_t at = headerWords * 2;
  while (at < bytes.size()) {
    if (bytes.size() - at < 6) return false;
    // Sizes are in 16-bit words and include the head: a value of 5 means 10 bytes. The doubling is
    // done in 64 bits because a large 32-bit value would wrap round and pass as a small size. The
    // test for 6 bytes also ensures that `at` moves on.
    const uint64_t size = uint64_t{MfU32(bytes.data() + at)} * 2;
    if (size < 6 || size > bytes.size() - at) return false;
    const uint16_t function = MfU16(bytes.data() + at + 4);
    // Function 0 is the end record; it is not passed to `visit`. A visitor that returns false ends
    // the walk, and the caller gets the same false as for a damaged record.
    if (function == 0) return true;
    if (!visit(bytes.data() + at, static_cast<size_t>(size))) return false;
    at += static_cast<size_t>(size);
  }
  return true;  // no end record: the data's end ends it
}

// The WMF functions played here.
enum : uint16_t {
  kSaveDc = 0x001E, kRestoreDc = 0x0127, kSetMapMode = 0x0103, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D, kSetViewportExt = 0x020E, kOffsetWindowOrg = 0x020F, kOffsetViewportOrg = 0x0211,
  kSetBkColor = 0x0201, kSetTextColor = 0x0209, kSetBkMode = 0x0102, kSetRop2 = 0x0104, kSetPolyFillMode = 0x0106,
  kSetStretchBltMode = 0x0107, kSetTextAlign = 0x012E, kMoveTo = 0x0214, kLineTo = 0x0213, kRectangle = 0x041B,
  kRoundRect = 0x061C, kEllipse = 0x0418, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830, kPolygon = 0x0324,
  kPolyline = 0x0325, kPolyPolygon = 0x0538, kTextOut = 0x0521, kExtTextOut = 0x0A32, kCreatePen = 0x02FA,
  kCreateBrush = 0x02FC, kCreateFont = 0x02FB, kCreatePalette = 0x00F7, kCreatePatternBrush = 0x01F9,
  kDibCreatePatternBrush = 0x0142, kCreateRegion = 0x06FF, kSelectObject = 0x012D, kDeleteObject = 0x01F0,
  kIntersectClipRect = 0x0416, kExcludeClipRect = 0x0415, kSetPixel = 0x041F, kPatBlt = 0x061D,
  kDibBitBlt = 0x0940, kDibStretchBlt = 0x0B41, kStretchDib = 0x0F43, kSelectClipRegion = 0x012C,
  kFillRegion = 0x0228, kPaintRegion = 0x012B, kSelectPalette = 0x0234,
  kSetPalEntries = 0x0037, kAnimatePalette = 0x0436, kResizePalette = 0x0139,
};

// A packed DIB of a record copied out (aligned), with where its bits start.
struct RecordDib {
  std::vector<uint32_t> storage;
  const BITMAPINFO* info = nullptr;
  const void* bits = nullptr;
  size_t bitsSize = 0;
};
bool ReadRecordDib(const uint8_t* data, size_t size, RecordDib& dib);
// A packed DIB whose colour table holds 16-bit indexes into the selected
// palette (usage DIB_PAL_COLORS): read as the DIB of the colours they name.
bool ReadIndexedDib(const uint8_t* data, size_t size, const MetafilePalettes& palettes, RecordDib& dib) {
  if (size < 40) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, data, sizeof header);
  // Above 8 bits a pixel there is no table of indexes to translate, so the DIB is read as it
  // stands. An unusable header size goes the same way and is refused there.
  if (header.biSize < 40 || header.biSize > size || header.biBitCount > 8) return ReadRecordDib(data, size, dib);
  const size_t colours = MetafilePalettes::IndexCount(header, size - header.biSize);
  std::vector<uint8_t> packed(data, data + header.biSize);
  // The table grows from two bytes an entry to four, so the packed form is rebuilt around it:
  // header, colours, then the rest of the record from behind the old table. With 16 colours, 32
  // bytes of indexes become 64 bytes of colours and the pixels move on by 32.
  packed.resize(header.biSize + colours * 4);
  palettes.IndexTable(data + header.biSize, colours, packed.data() + header.biSize);
  packed.insert(packed.end(), data + header.biSize + colours * 2, data + size);
  return ReadRecordDib(packed.data(), packed.size(), dib);
}
bool ReadRecordDib(const uint8_t* data, size_t size, RecordDib& dib) {
  if (size < 40) return false;
  // Rounded up to whole 32-bit words, the spare bytes being zero: 41 bytes take 11 words. The true
  // size stays in `size`, and the checks below use that one.
  dib.storage.assign((size + 3) / 4, 0);
  std::memcpy(dib.storage.data(), data, size);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.storage.data());
  if (header->biSize < 40 || header->biSize > size) return false;
  size_t colours = header->biClrUsed;
  // A count of 0 means a full table for the depth: 8 bits give 256 colours, so the pixels of a DIB
  // with a 40-byte header start at 40 + 256 * 4 = 1064. More than 256 is refused, which also keeps
  // the product below small.
  if (colours == 0 && header->biBitCount <= 8) colours = size_t{1} << header->biBitCount;
  if (colours > 256) return false;
  size_t offset = header->biSize + colours * 4 + (header->biCompression == 3 ? 12 : 0);
  if (offset > size) return false;
  dib.info = reinterpret_cast<const BITMAPINFO*>(dib.storage.data());
  dib.bits = reinterpret_cast<const uint8_t*>(dib.storage.data()) + offset;
  dib.bitsSize = size - offset;
  return true;
}

// A brush repeating a DIB's pixels (their own colours); null when the DIB
// does not decode.
HBRUSH DibPatternBrush(const BITMAPINFO* info, const void* bits, size_t bitsSize) {
  HBITMAP pattern = CreateDIBitmap(nullptr, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS, bitsSize);
  if (!pattern) return nullptr;
  // The bitmap is only a carrier for the pixels: a pattern brush does not need it once it is made,
  // so it is deleted whether or not the brush came out.
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);
  return brush;
}

// Each byte becomes the character of the same number, with no code page applied. TextWords does
// the reverse when recording.
std::u16string MetafileText(const uint8_t* p, size_t n) {
  std::u16string text;
  for (size_t i = 0; i < n; ++i) text.push_back(static_cast<char16_t>(p[i]));
  return text;
}

// Plays one Windows metafile. Its records name objects by slot number, and a new object takes the
// lowest free slot, so the table must follow the records exactly, also for objects that cannot be
// made here. The record in `r_` belongs to the caller and is good for the length of a Play call.
// The destructor uses the context, so the player must go before the context is restored.
class WmfPlayer {
 public:
  WmfPlayer(HDC dc, size_t objects) : dc_(dc), table_(std::min<size_t>(objects, 65535), nullptr), palettes_(dc) {}
  ~WmfPlayer() { DeleteRecordObjects(dc_, table_, placeholder()); }
  void Play(const uint8_t* r, size_t size);

 private:
  // Marks a slot that is taken but has no GDI object: a palette, or an object that could not be
  // made. Were the slot left free, the next object would land in it and later records would pick
  // the wrong ones.
  static HGDIOBJ placeholder() { return reinterpret_cast<HGDIOBJ>(uintptr_t{1}); }
  // The record's parameter k (16-bit words after the head), 0 past its end.
  int P(size_t k) const { return 6 + k * 2 + 2 <= size_ ? MfS16(r_ + 6 + k * 2) : 0; }
  uint32_t P32(size_t k) const {
    // The low word comes first. Each word is cut to 16 unsigned bits before joining, as a negative
    // one would otherwise fill the upper half: the words 0xFFFF and 0x0001 give 0x0001FFFF.
    return static_cast<uint16_t>(P(k)) | (uint32_t{static_cast<uint16_t>(P(k + 1))} << 16);
  }
  // Parameter words after the 6-byte head. WalkRecords lets no shorter record through, so the
  // subtraction cannot go below zero.
  size_t Words() const { return (size_ - 6) / 2; }
  // A pen or brush of a colour, which may name a palette entry: its recipe
  // is kept under the slot it went into.
  void KeepColoured(COLORREF colour, MetafilePalettes::Maker make) {
    // The slot is taken first because the palette helper files the recipe under its number. A full
    // table means that nothing is made at all.
    const int slot = Keep(nullptr);
    if (slot < 0) return;
    HGDIOBJ made = palettes_.Make(static_cast<size_t>(slot), colour, std::move(make));
    table_[static_cast<size_t>(slot)] = made ? made : placeholder();
  }
  // The entries of a palette record: after `word` words, `count` of them,
  // cut to those the record holds.
  const uint8_t* Entries(size_t word, size_t& count) const {
    // Entries are four bytes each. A record of 18 bytes read from word 2 has 8 bytes left, so a
    // count of 5 is cut to 2. When even the start lies past the end, the count becomes 0 and the
    // pointer stays at the record's end.
    const size_t at = 6 + word * 2;
    count = at > size_ ? 0 : std::min(count, (size_ - at) / 4);
    return r_ + std::min(at, size_);
  }
  // The object into the first free slot; its index, or -1 when the table
  // is full (the object is then deleted).
  int Keep(HGDIOBJ object) {
    for (size_t i = 0; i < table_.size(); ++i)
      if (!table_[i]) {
        // A null object still uses up the slot, through the placeholder.
        table_[i] = object ? object : placeholder();
        return static_cast<int>(i);
      }
    if (object) DeleteObject(object);
    return -1;
  }
  // Returns null for an index out of range, an empty or marked slot, or an object of another kind,
  // so callers can use the result without looking at its type.
  HGDIOBJ Object(int index, DWORD kind) const {
    if (index < 0 || static_cast<size_t>(index) >= table_.size()) return nullptr;
    HGDIOBJ o = table_[static_cast<size_t>(index)];
    return o && o != placeholder() && GetObjectType(o) == kind ? o : nullptr;
  }
  void CreateRegion();
  void SelectClipRegion(int index);
  // Reads x, y pairs from word `from` and stops at the record's end, so the result may be shorter
  // than `count`. Callers that need every point compare the sizes.
  std::vector<POINT> Points(size_t from, size_t count) const {
    std::vector<POINT> points;
    for (size_t i = 0; i < count && from + i * 2 + 1 < Words(); ++i)
      points.push_back({P(from + i * 2), P(from + i * 2 + 1)});
    return points;
  }
  void Text(int x, int y, size_t count, size_t stringWord, UINT options, const RECT* rect);
  void Blit(bool withSource, bool stretch, bool usageWord);

  HDC dc_;
  std::vector<HGDIOBJ> table_;
  MetafilePalettes palettes_;
  // The rectangles of each region object (logical units), by its index.
  std::vector<std::vector<RECT>> regionRects_;
  const uint8_t* r_ = nullptr;
  size_t size_ = 0;
};

void WmfPlayer::CreateRegion() {
  // Parameters: next in chain, object type, object count (32-bit), region
  // size, scan count, the largest scan, the bounds (4), then the scans:
  // count of edges, top, bottom, count / 2 pairs of left and right, the
  // count again.
  std::vector<RECT> rects;
  const size_t scans = static_cast<size_t>(std::max(0, P(5)));
  // The ten words before are the fixed part, and the scan count is word 5. A scan with two edges
  // takes 3 + 2 + 1 = 6 words, so the one after it starts at word 17.
  size_t k = 11;
  for (size_t s = 0; s < scans && k + 3 <= Words(); ++s) {
    const size_t edges = static_cast<size_t>(std::max(0, P(k)));
    const int top = P(k + 1), bottom = P(k + 2);
    // A scan with an odd number of edges or one that runs past the record ends the reading. The
    // rectangles found before it are kept.
    if (edges % 2 != 0 || k + 3 + edges + 1 > Words()) break;
    for (size_t e = 0; e + 1 < edges; e += 2) {
      const int left = P(k + 3 + e), right = P(k + 4 + e);
      if (left < right && top < bottom) rects.push_back({left, top, right, bottom});
    }
    k += 3 + edges + 1;
  }
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // The region is the union of the rectangles; each piece is deleted right after it has been
  // merged. With no rectangles the region is empty but still takes its slot.
  for (const RECT& r : rects) {
    HRGN piece = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    CombineRgn(region, region, piece, RGN_OR);
    DeleteObject(piece);
  }
  const int index = Keep(region);
  if (index < 0) return;
  // The rectangles are kept next to the region, under the same index, because SelectClipRegion has
  // to map them to device units itself. Slots of other kinds in between have empty lists.
  if (regionRects_.size() <= static_cast<size_t>(index)) regionRects_.resize(static_cast<size_t>(index) + 1);
  regionRects_[static_cast<size_t>(index)] = std::move(rects);
}

void WmfPlayer::SelectClipRegion(int index) {
  // The region's logical rectangles in the context's device units.
  if (!Object(index, OBJ_REGION) || static_cast<size_t>(index) >= regionRects_.size()) return;
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : regionRects_[static_cast<size_t>(index)]) {
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    LPtoDP(dc_, corners, 2);
    // A mapping whose y runs upwards swaps top and bottom, so the corners are sorted again before
    // the region is made.
    HRGN piece = CreateRectRgn(std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                               std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y));
    CombineRgn(clip, clip, piece, RGN_OR);
    DeleteObject(piece);
  }
  // An empty list gives an empty clip, which hides all later drawing until the clip changes. The
  // selection takes a copy, so the region is deleted here.
  SelectClipRgn(dc_, clip);
  DeleteObject(clip);
}

void WmfPlayer::Text(int x, int y, size_t count, size_t stringWord, UINT options, const RECT* rect) {
  const size_t at = 6 + stringWord * 2;
  // `count` is in bytes, one a character, and is compared with what remains after `at`. Text that
  // does not fit whole is not drawn.
  if (at > size_ || count > size_ - at) return;
  const std::u16string text = MetafileText(r_ + at, count);
  ExtTextOutW(dc_, x, y, options, rect, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void WmfPlayer::Blit(bool withSource, bool stretch, bool usageWord) {
  // Parameters from the first: the raster operation (32-bit), for a
  // stretched DIB its usage, then the source (height, width, y, x; a blit
  // has no source size), the destination (height, width, y, x), the DIB.
  const DWORD rop = P32(0);
  size_t k = 2 + (usageWord ? 1 : 0);
  int srcH = 0, srcW = 0;
  // The parameters are taken in the order they are stored, so the order of these reads must not
  // change. For a stretched DIB the operation is words 0 and 1, the usage word 2, the four source
  // values 3 to 6, the destination 7 to 10, and the DIB starts at word 11, byte 28.
  if (stretch) srcH = P(k++), srcW = P(k++);
  const int srcY = P(k++), srcX = P(k++);
  if (!withSource) ++k;  // a reserved word stands for the missing bitmap
  const int h = P(k++), w = P(k++), y = P(k++), x = P(k++);
  // A plain blit has no source size of its own and takes as much as it fills, so source and
  // destination stay the same size.
  if (!stretch) srcW = w, srcH = h;
  if (!withSource) {
    PatBlt(dc_, x, y, w, h, rop);
    return;
  }
  RecordDib dib;
  const size_t at = 6 + k * 2;
  // Word 2 is a usage word in the stretched DIB record alone; in the other two it is already a
  // source value, hence the test of `usageWord` first.
  const bool indexes = usageWord && P(2) == DIB_PAL_COLORS;
  if (at >= size_ || !(indexes ? ReadIndexedDib(r_ + at, size_ - at, palettes_, dib)
                               : ReadRecordDib(r_ + at, size_ - at, dib)))
    return;
  // The colours are direct RGB by now: ReadIndexedDib has replaced a table of palette indexes, so
  // the usage passed on is fixed.
  StretchDIBits(dc_, x, y, w, h, srcX, srcY, srcW, srcH, dib.bits, dib.info, DIB_RGB_COLORS, rop, dib.bitsSize);
}

// Plays one record whose size WalkRecords has checked. Missing parameters read as 0 through P, so
// short records need no test of their own in the simple cases.
void WmfPlayer::Play(const uint8_t* r, size_t size) {
  r_ = r;
  size_ = size;
  const uint16_t function = MfU16(r + 4);
  switch (function) {
    case kSaveDc:
      SaveDC(dc_);
      // The palette helper keeps its state beside the context's, so both are saved together and
      // restored by the same number.
      palettes_.Save();
      break;
    case kRestoreDc:
      RestoreDC(dc_, P(0));
      palettes_.Restore(P(0));
      break;
    case kSetMapMode: SetMapMode(dc_, P(0)); break;
    // Parameters are stored last argument first, so y is word 0 and x word 1. The same order
    // explains the falling indexes in the calls below.
    case kSetWindowOrg: SetWindowOrgEx(dc_, P(1), P(0), nullptr); break;
    case kSetWindowExt: SetWindowExtEx(dc_, P(1), P(0), nullptr); break;
    case kSetViewportOrg: SetViewportOrgEx(dc_, P(1), P(0), nullptr); break;
    case kSetViewportExt: SetViewportExtEx(dc_, P(1), P(0), nullptr); break;
    case kOffsetWindowOrg: {
      // The window origin is moved by reading it and setting the sum.
      POINT o{};
      GetWindowOrgEx(dc_, &o);
      SetWindowOrgEx(dc_, o.x + P(1), o.y + P(0), nullptr);
      break;
    }
    case kOffsetViewportOrg: OffsetViewportOrgEx(dc_, P(1), P(0), nullptr); break;
    // Colours go through the palette helper because a COLORREF may name a palette entry instead of
    // holding a colour.
    case kSetBkColor: palettes_.BackgroundColour(P32(0)); break;
    case kSetTextColor: palettes_.TextColour(P32(0)); break;
    case kSetBkMode: SetBkMode(dc_, P(0)); break;
    case kSetRop2: SetROP2(dc_, P(0)); break;
    case kSetStretchBltMode: SetStretchBltMode(dc_, P(0)); break;
    case kSetTextAlign: SetTextAlign(dc_, static_cast<UINT>(static_cast<uint16_t>(P(0)))); break;
    case kSetPolyFillMode: SetPolyFillMode(dc_, P(0)); break;
    case kMoveTo: MoveToEx(dc_, P(1), P(0), nullptr); break;
    case kLineTo: LineTo(dc_, P(1), P(0)); break;
    // Stored as bottom, right, top, left. RoundRect has its corner height and width in front of
    // these, and the arcs their end and start points, which shifts the box up to words 2 to 5 or 4
    // to 7.
    case kRectangle: Rectangle(dc_, P(3), P(2), P(1), P(0)); break;
    case kRoundRect: RoundRect(dc_, P(5), P(4), P(3), P(2), P(1), P(0)); break;
    case kEllipse: Ellipse(dc_, P(3), P(2), P(1), P(0)); break;
    case kArc: Arc(dc_, P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0)); break;
    case kPie: Pie(dc_, P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0)); break;
    case kChord: Chord(dc_, P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0)); break;
    case kPolygon:
    case kPolyline: {
      // Word 0 is the count and the points follow from word 1, in x, y order this time. A count
      // beyond the record draws the points that are there, from two upwards.
      const std::vector<POINT> points = Points(1, static_cast<size_t>(std::max(0, P(0))));
      if (points.size() < 2) break;
      if (function == kPolygon) Polygon(dc_, points.data(), static_cast<int>(points.size()));
      else Polyline(dc_, points.data(), static_cast<int>(points.size()));
      break;
    }
    case kPolyPolygon: {
      const size_t polygons = static_cast<size_t>(std::max(0, P(0)));
      // The counts alone must fit into the record, which also bounds the loop that reads them.
      if (polygons + 1 > Words()) break;
      std::vector<INT> counts;
      size_t total = 0;
      for (size_t p = 0; p < polygons; ++p) {
        counts.push_back(std::max(0, P(1 + p)));
        total += static_cast<size_t>(counts.back());
      }
      const std::vector<POINT> points = Points(1 + polygons, total);
      // Drawn only when every counted point is there: PolyPolygon reads as many points as the
      // counts say and cannot see the length of the array.
      if (points.size() == total && total > 0)
        PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(polygons));
      break;
    }
    case kTextOut: {
      const size_t count = static_cast<size_t>(std::max(0, P(0)));
      // The text is padded to a whole word and the position follows it. Five characters take three
      // words, so y is word 4 and x word 5.
      const size_t after = 1 + (count + 1) / 2;
      Text(P(after + 1), P(after), count, 1, 0, nullptr);
      break;
    }
    case kExtTextOut: {
      const size_t count = static_cast<size_t>(std::max(0, P(2)));
      const UINT options = static_cast<uint16_t>(P(3));
      RECT rect{};
      size_t stringWord = 4;
      // The rectangle is in the record only when one of these two options is set; without it the
      // text starts four words earlier.
      const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
      if (hasRect) {
        rect = {P(4), P(5), P(6), P(7)};
        stringWord = 8;
      }
      Text(P(1), P(0), count, stringWord, options, hasRect ? &rect : nullptr);
      break;
    }
    case kCreatePen: {
      const int style = P(0), width = P(1);
      // Word 2 is the second half of the pen's width, which is not used, so the colour starts at
      // word 3.
      KeepColoured(P32(3), [style, width](COLORREF c) -> HGDIOBJ { return CreatePen(style, width, c); });
      break;
    }
    case kCreateBrush: {
      const LOGBRUSH brush{static_cast<UINT>(static_cast<uint16_t>(P(0))), P32(1), static_cast<ULONG_PTR>(P(3))};
      // The whole brush is captured and only its colour replaced, so the helper can make it again
      // with another colour while style and hatch stay.
      KeepColoured(brush.lbColor, [brush](COLORREF c) -> HGDIOBJ {
        LOGBRUSH made = brush;
        made.lbColor = c;
        return CreateBrushIndirect(&made);
      });
      break;
    }
    case kCreateFont: {
      LOGFONTW font{};
      // Five words and eight single bytes come before the face name. A shorter record still takes
      // a slot, which keeps the numbers of the later objects right.
      if (size_ < 6 + 18) {
        Keep(nullptr);
        break;
      }
      font.lfHeight = P(0);
      font.lfWidth = P(1);
      font.lfEscapement = P(2);
      font.lfOrientation = P(3);
      font.lfWeight = P(4);
      const uint8_t* b = r_ + 6 + 10;
      font.lfItalic = b[0];
      font.lfUnderline = b[1];
      font.lfStrikeOut = b[2];
      font.lfCharSet = b[3];
      font.lfQuality = b[6];
      font.lfPitchAndFamily = b[7];
      // The name ends at a zero byte, at the record's end or one short of the array, whichever
      // comes first. The structure was cleared, so the name is terminated in each case.
      for (size_t i = 0; i + 1 < LF_FACESIZE && 6 + 18 + i < size_ && b[8 + i]; ++i)
        font.lfFaceName[i] = static_cast<char16_t>(b[8 + i]);
      Keep(CreateFontIndirectW(&font));
      break;
    }
    case kCreatePalette: {
      // The version word, the count, the entries.
      size_t count = static_cast<uint16_t>(P(1));
      const uint8_t* entries = Entries(2, count);
      // The slot is marked with the placeholder and the entries live in the palette helper under
      // the same number, so a record that selects it as a pen or brush finds nothing to select.
      const int slot = Keep(nullptr);
      if (slot >= 0) palettes_.Create(static_cast<size_t>(slot), entries, count);
      break;
    }
    case kSelectPalette:
      // A negative number is left out here, because the cast would turn it into a huge slot
      // number.
      if (P(0) >= 0) palettes_.Select(static_cast<size_t>(P(0)));
      break;
    case kSetPalEntries: case kAnimatePalette: {
      // The first entry's index, the count, the entries (of the selected palette).
      size_t count = static_cast<uint16_t>(P(1));
      const uint8_t* entries = Entries(2, count);
      palettes_.SetEntries(MetafilePalettes::kSelected, static_cast<uint16_t>(P(0)), entries, count);
      break;
    }
    case kResizePalette: palettes_.Resize(MetafilePalettes::kSelected, static_cast<uint16_t>(P(0))); break;
    // The bitmap of this record is not drawn, but its slot is taken so that later numbers stay in
    // step.
    case kCreatePatternBrush: Keep(nullptr); break;
    case kCreateRegion: CreateRegion(); break;
    case kSelectClipRegion: SelectClipRegion(P(0)); break;
    case kFillRegion:
      if (HGDIOBJ region = Object(P(0), OBJ_REGION), brush = Object(P(1), OBJ_BRUSH); region && brush)
        FillRgn(dc_, static_cast<HRGN>(region), static_cast<HBRUSH>(brush));
      break;
    case kPaintRegion:
      if (HGDIOBJ region = Object(P(0), OBJ_REGION)) PaintRgn(dc_, static_cast<HRGN>(region));
      break;
    case kDibCreatePatternBrush: {
      // The style, the colour usage, the packed DIB, whose table may hold
      // indexes into the selected palette (usage 1, not for BS_PATTERN).
      RecordDib dib;
      const bool paletteIndexes = P(1) == DIB_PAL_COLORS && P(0) != BS_PATTERN;
      // The DIB starts at byte 10, after the 6-byte head and two words. When it cannot be read, a
      // mid-grey solid brush takes the slot, so shapes filled with it still show.
      HBRUSH brush = size_ > 10 && (paletteIndexes ? ReadIndexedDib(r_ + 10, size_ - 10, palettes_, dib)
                                                   : ReadRecordDib(r_ + 10, size_ - 10, dib))
                         ? DibPatternBrush(dib.info, dib.bits, dib.bitsSize)
                         : nullptr;
      Keep(brush ? brush : CreateSolidBrush(RGB(128, 128, 128)));
      break;
    }
    case kSelectObject: {
      const int index = P(0);
      if (index >= 0 && static_cast<size_t>(index) < table_.size() && table_[index] && table_[index] != placeholder()) {
        // The palette helper is told before the object goes into the context, and the slot is read
        // after that call.
        palettes_.Selecting(table_, static_cast<size_t>(index));
        SelectObject(dc_, table_[index]);
      }
      break;
    }
    case kDeleteObject: {
      const int index = P(0);
      if (index < 0 || static_cast<size_t>(index) >= table_.size() || !table_[index]) break;
      HGDIOBJ object = table_[index];
      // The slot is emptied before the object goes, so it is free for the next object and the
      // destructor does not delete the same one twice. The palette helper hears of a placeholder
      // too, since a palette's slot holds nothing else.
      table_[index] = nullptr;
      palettes_.Deleted(static_cast<size_t>(index));
      if (object != placeholder()) DeleteRecordObject(dc_, object);
      break;
    }
    case kIntersectClipRect: IntersectClipRect(dc_, P(3), P(2), P(1), P(0)); break;
    case kExcludeClipRect: ExcludeClipRect(dc_, P(3), P(2), P(1), P(0)); break;
    case kSetPixel: SetPixel(dc_, P(3), P(2), palettes_.Resolve(P32(0))); break;
    case kPatBlt: PatBlt(dc_, P(5), P(4), P(3), P(2), P32(0)); break;
    // With a DIB the fixed part is 8 words; without one a reserved word makes it 9. So a record
    // longer than 6 + 18 = 24 bytes has a source, and any other one is a pattern fill. The
    // stretched form has two words more, hence 11.
    case kDibBitBlt: Blit(size_ > 6 + 2 * 9, false, false); break;
    case kDibStretchBlt: Blit(size_ > 6 + 2 * 11, true, false); break;
    case kStretchDib: Blit(true, true, true); break;
    default: break;  // not drawn here: skipped by its size
  }
}

}  // namespace

// Hands the records to the caller's function one by one, without playing them. The table starts
// with null slots, one for each object that the header counts, and belongs to this call. It
// returns false when the function answers 0 or a record is damaged.
BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data) {
  const MetafileBits* bits = FindMetafile(metafile, false);
  if (!bits || !proc) return kFalse;
  // Word 5 of the header, the same place where CloseMetaFile writes the count.
  const int objects = MfU16(bits->bytes.data() + 10);
  std::vector<HGDIOBJ> table(static_cast<size_t>(objects), nullptr);
  bool stopped = false;
  const bool whole = WalkRecords(bits->bytes, [&](const uint8_t* record, size_t size) {
    // The record handed over is an aligned copy of its bytes.
    std::vector<uint32_t> copy((size + 3) / 4 + 1, 0);
    std::memcpy(copy.data(), record, size);
    if (proc(dc, table.data(), reinterpret_cast<const METARECORD*>(copy.data()), objects, data) == 0) {
      stopped = true;
      return false;
    }
    return true;
  });
  return whole && !stopped ? kTrue : kFalse;
}

// Plays the records in order. The visitor goes on to the end, so false comes from a bad handle or
// a damaged record; what stood before the damage is already drawn. The context's state is the
// caller's again in both cases.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
  lastRecordCount = 0;
  const MetafileBits* bits = FindMetafile(metafile, false);
  if (!bits) return kFalse;
  const int saved = SaveDC(dc);
  bool whole;
  {
    // The inner block makes the player's destructor run before RestoreDC. It deselects and deletes
    // the records' objects, and the restore then brings back the pen, brush and font the caller
    // had selected.
    WmfPlayer player(dc, MfU16(bits->bytes.data() + 10));
    whole = WalkRecords(bits->bytes, [&](const uint8_t* record, size_t size) {
      player.Play(record, size);
      ++lastRecordCount;
      return true;
    });
  }
  RestoreDC(dc, saved);
  return whole ? kTrue : kFalse;
}

size_t LastMetafileRecordCount() { return lastRecordCount; }

// ---- enhanced metafiles ----

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data) {
  if (!IsEnhancedHeader(data, size)) return nullptr;
  return reinterpret_cast<HENHMETAFILE>(NewMetafileHandle(std::vector<uint8_t>(data, data + size), true));
}

HENHMETAFILE GetEnhMetaFileW(LPCWSTR file) {
  std::vector<uint8_t> bytes;
  if (!ReadMetafileBytes(file, bytes)) return nullptr;
  return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* data) {
  return CopyMetafileBytes(metafile, true, size, data);
}

// With no header to fill it returns the size needed. The fields are read one by one from their
// byte offsets, so neither the alignment of the stored bytes nor the layout of the structure
// matters.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
  const MetafileBits* bits = FindMetafile(metafile, true);
  if (!bits) return 0;
  if (!header) return sizeof(ENHMETAHEADER);
  if (size < sizeof(ENHMETAHEADER)) return 0;
  const uint8_t* p = bits->bytes.data();
  header->iType = MfU32(p);
  header->nSize = MfU32(p + 4);
  header->rclBounds = {MfS32(p + 8), MfS32(p + 12), MfS32(p + 16), MfS32(p + 20)};
  header->rclFrame = {MfS32(p + 24), MfS32(p + 28), MfS32(p + 32), MfS32(p + 36)};
  header->dSignature = MfU32(p + 40);
  header->nVersion = MfU32(p + 44);
  header->nBytes = MfU32(p + 48);
  header->nRecords = MfU32(p + 52);
  header->nHandles = MfU16(p + 56);
  header->sReserved = MfU16(p + 58);
  header->nDescription = MfU32(p + 60);
  header->offDescription = MfU32(p + 64);
  header->nPalEntries = MfU32(p + 68);
  header->szlDevice = {MfS32(p + 72), MfS32(p + 76)};
  header->szlMillimeters = {MfS32(p + 80), MfS32(p + 84)};
  return sizeof(ENHMETAHEADER);
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) { return DeleteMetafileHandle(metafile, true) ? kTrue : kFalse; }

namespace {

// The EMF record types played here.
enum : uint32_t {
  kEmrHeader = 1, kEmrPolygon = 3, kEmrPolyline = 4, kEmrSetWindowExt = 9, kEmrSetWindowOrg = 10,
  kEmrSetViewportExt = 11, kEmrSetViewportOrg = 12, kEmrEof = 14, kEmrSetMapMode = 17, kEmrSetBkMode = 18,
  kEmrSetPolyFillMode = 19, kEmrSetRop2 = 20, kEmrSetStretchBltMode = 21, kEmrSetTextAlign = 22,
  kEmrSetTextColor = 24, kEmrSetBkColor = 25, kEmrMoveTo = 27, kEmrExcludeClipRect = 29,
  kEmrIntersectClipRect = 30, kEmrSaveDc = 33, kEmrRestoreDc = 34, kEmrSelectObject = 37, kEmrCreatePen = 38,
  kEmrCreateBrush = 39, kEmrDeleteObject = 40, kEmrEllipse = 42, kEmrRectangle = 43, kEmrRoundRect = 44,
  kEmrArc = 45, kEmrChord = 46, kEmrPie = 47, kEmrLineTo = 54, kEmrStretchDiBits = 81, kEmrCreateFont = 82,
  kEmrExtTextOutW = 84, kEmrPolygon16 = 86, kEmrPolyline16 = 87, kEmrPolyPolygon16 = 91,
  kEmrPolyBezier = 2, kEmrPolyBezierTo = 5, kEmrPolylineTo = 6, kEmrPolyBezier16 = 85, kEmrPolyBezierTo16 = 88,
  kEmrPolylineTo16 = 89, kEmrSetWorldTransform = 35, kEmrModifyWorldTransform = 36, kEmrFillRgn = 71,
  kEmrPaintRgn = 74, kEmrExtSelectClipRgn = 75, kEmrBitBlt = 76, kEmrStretchBlt = 77,
  kEmrBeginPath = 59, kEmrEndPath = 60, kEmrCloseFigure = 61, kEmrFillPath = 62, kEmrStrokeAndFillPath = 63,
  kEmrStrokePath = 64, kEmrFlattenPath = 65, kEmrWidenPath = 66, kEmrAbortPath = 68,
  kEmrCreateMonoBrush = 93, kEmrCreateDibPatternBrushPt = 94, kEmrPolyPolyline = 7, kEmrPolyPolygon = 8,
  kEmrPolyPolyline16 = 90, kEmrExtCreatePen = 95, kEmrSelectClipPath = 67, kEmrSelectPalette = 48,
  kEmrCreatePalette = 49, kEmrSetPaletteEntries = 50, kEmrResizePalette = 51,
};

// A world transform: x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy.
struct WorldTransform {
  // Starts as the identity, so a metafile without transform records is not changed by it.
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  // This transform applied after `first`.
  WorldTransform After(const WorldTransform& first) const {
    return {first.m11 * m11 + first.m12 * m21, first.m11 * m12 + first.m12 * m22,
            first.m21 * m11 + first.m22 * m21, first.m21 * m12 + first.m22 * m22,
            first.dx * m11 + first.dy * m21 + dx, first.dx * m12 + first.dy * m22 + dy};
  }
  // With these two at zero, boxes stay upright and two corners are enough to draw them. Otherwise
  // a box has to be drawn as a polygon.
  bool Turns() const { return m12 != 0 || m21 != 0; }
};

// The four bytes are the bits of a float, so they are copied and not converted as a number.
float MfFloat(const uint8_t* p) {
  const uint32_t bits = MfU32(p);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Plays EMF records into the context's logical units: the record's own
// mapping (map mode, window and viewport) gives reference-device pixels,
// which the frame's place on the reference device maps onto the target
// rectangle. The context's mapping is left as it is.
class EmfPlayer {
 public:
  EmfPlayer(HDC dc, const ENHMETAHEADER& header, const RECT& target, size_t handles)
      : dc_(dc), table_(std::min<size_t>(handles, 65535), nullptr), palettes_(dc) {
    // Pixels a millimetre of the reference device, from its size in both units: 1000 pixels over
    // 250 mm give 4. When the size is missing, 3.78 stands in, which is about 96 an inch.
    const double perMmX = header.szlMillimeters.cx > 0 ? double(header.szlDevice.cx) / header.szlMillimeters.cx : 3.78;
    const double perMmY = header.szlMillimeters.cy > 0 ? double(header.szlDevice.cy) / header.szlMillimeters.cy : 3.78;
    perMmX_ = perMmX;
    perMmY_ = perMmY;
    // The frame (0.01 mm) in reference-device pixels.
    const double fl = header.rclFrame.left * perMmX / 100, ft = header.rclFrame.top * perMmY / 100;
    const double fr = header.rclFrame.right * perMmX / 100, fb = header.rclFrame.bottom * perMmY / 100;
    // At 4 pixels a millimetre, a frame from 0 to 5000 (50 mm) is 200 pixels wide; played into a
    // target 400 wide, the scale is 2. A frame without width or height is drawn at scale 1.
    scaleX_ = fr > fl ? (target.right - target.left) / (fr - fl) : 1;
    scaleY_ = fb > ft ? (target.bottom - target.top) / (fb - ft) : 1;
    // Chosen so that the frame's left edge lands on the target's left edge, and the same for the
    // top below.
    offsetX_ = target.left - fl * scaleX_;
    offsetY_ = target.top - ft * scaleY_;
  }
  ~EmfPlayer() { DeleteRecordObjects(dc_, table_, nullptr); }
  void Play(const uint8_t* r, size_t size);

 private:
  // The mapping that the records set. It is kept here and not in the context, and is saved and
  // restored along with the context's own state.
  struct Mapping {
    int mode = MM_TEXT;
    POINT windowOrg{0, 0}, viewportOrg{0, 0};
    SIZE windowExt{1, 1}, viewportExt{1, 1};
    WorldTransform world;
  };
  // A 32-bit value at a byte offset from the record's start, type and size included, so the first
  // parameter is at 8. Past the record's end it reads as 0.
  int32_t I(size_t at) const { return at + 4 <= size_ ? MfS32(r_ + at) : 0; }
  // A record's logical point in the target's logical units.
  POINT Map(double wx, double wy) const {
    // Three steps: the world transform, then the record's mapping to reference pixels, then scale
    // and offset to the target. With window width 1000, viewport width 500 and both origins 0, x =
    // 200 becomes pixel 100, and with scale 2 and offset 10 it ends at 210.
    const Mapping& m = map_;
    const double x = wx * m.world.m11 + wy * m.world.m21 + m.world.dx;
    const double y = wx * m.world.m12 + wy * m.world.m22 + m.world.dy;
    double dx = x, dy = y;
    switch (m.mode) {
      case MM_ANISOTROPIC:
      case MM_ISOTROPIC:
        // A window extent of 0 counts as 1, so a bad record cannot divide by zero.
        dx = (x - m.windowOrg.x) * m.viewportExt.cx / (m.windowExt.cx ? m.windowExt.cx : 1) + m.viewportOrg.x;
        dy = (y - m.windowOrg.y) * m.viewportExt.cy / (m.windowExt.cy ? m.windowExt.cy : 1) + m.viewportOrg.y;
        break;
      case MM_LOMETRIC: case MM_HIMETRIC: case MM_LOENGLISH: case MM_HIENGLISH: case MM_TWIPS: {
        // Logical units in millimetres, y upwards.
        const double mm = m.mode == MM_LOMETRIC ? 0.1 : m.mode == MM_HIMETRIC ? 0.01 : m.mode == MM_LOENGLISH ? 0.254
                          : m.mode == MM_HIENGLISH ? 0.0254 : 25.4 / 1440;
        // 1440 twips are 25.4 mm, which at 4 pixels a millimetre is 101.6 pixels. y is negated
        // because these modes count upwards. The extents are not used here; the scale is fixed by
        // the mode.
        dx = (x - m.windowOrg.x) * mm * perMmX_ + m.viewportOrg.x;
        dy = -(y - m.windowOrg.y) * mm * perMmY_ + m.viewportOrg.y;
        break;
      }
      default:
        dx = x - m.windowOrg.x + m.viewportOrg.x;
        dy = y - m.windowOrg.y + m.viewportOrg.y;
        break;
    }
    return {static_cast<LONG>(std::lround(dx * scaleX_ + offsetX_)),
            static_cast<LONG>(std::lround(dy * scaleY_ + offsetY_))};
  }
  // A length along x or y of the record's units in the target's.
  int LengthX(double v) const { return std::abs(Map(v, 0).x - Map(0, 0).x); }
  int LengthY(double v) const { return std::abs(Map(0, v).y - Map(0, 0).y); }
  RECT Box(size_t at) const {
    // The corners keep the record's order, so a mapping that flips an axis gives a box with left
    // greater than right or top greater than bottom.
    const POINT a = Map(I(at), I(at + 4)), b = Map(I(at + 8), I(at + 12));
    return {a.x, a.y, b.x, b.y};
  }
  // A DIB header and colour table copied out aligned, with room for a
  // whole table; a table of 16-bit indexes into the selected palette
  // (`indexes`) becomes the colours they name.
  std::vector<uint32_t> DibHeader(size_t bmiAt, size_t bmiSize, bool indexes) const {
    // The extra 256 words are room for 256 colours of four bytes behind the header, even when the
    // record holds a shorter table or half-size indexes. What is not filled stays zero.
    std::vector<uint32_t> header((bmiSize + 3) / 4 + 256, 0);
    std::memcpy(header.data(), r_ + bmiAt, bmiSize);
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(header.data());
    if (!indexes || info->biSize < 40 || info->biSize > bmiSize) return header;
    const size_t colours = MetafilePalettes::IndexCount(*info, bmiSize - info->biSize);
    // The indexes are read from the record and the colours written to the copy, so widening two
    // bytes to four does not overwrite indexes that are still to be read.
    palettes_.IndexTable(r_ + bmiAt + info->biSize, colours, reinterpret_cast<uint8_t*>(header.data()) + info->biSize);
    return header;
  }
  // The palette record's entries at `at`, `count` of them cut to those held.
  const uint8_t* Entries(size_t at, size_t& count) const {
    count = at > size_ ? 0 : std::min(count, (size_ - at) / 4);
    return r_ + std::min(at, size_);
  }
  // An EMF record names its slot itself, unlike a WMF record. An object whose index lies outside
  // the table is deleted at once, so it does not leak, and an object already in the slot gives way
  // to the new one.
  void Keep(size_t index, HGDIOBJ object) {
    if (index >= table_.size()) {
      if (object) DeleteObject(object);
      return;
    }
    if (table_[index]) DeleteObject(table_[index]);
    table_[index] = object;
  }
  // A finite transform from the record's six floats at `at`.
  bool ReadTransform(size_t at, WorldTransform& t) const {
    if (at + 24 > size_) return false;
    const double v[6] = {MfFloat(r_ + at), MfFloat(r_ + at + 4), MfFloat(r_ + at + 8),
                         MfFloat(r_ + at + 12), MfFloat(r_ + at + 16), MfFloat(r_ + at + 20)};
    // One value that is infinite, not a number or beyond ten million spoils the whole transform.
    // `t` is written after all six have passed, so a refused record leaves the caller's value as
    // it was.
    for (double d : v)
      if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
    t = {v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
  }
  // The rectangles of region data at `at` (a 32-byte header: size, type,
  // count, size of the rectangles, bounds; then the rectangles), mapped
  // by `map` and put into one region; null when the data is not one.
  template <typename MapPoint>
  HRGN RegionAt(size_t at, size_t length, MapPoint map) const {
    // The limits are tested by subtraction, as a sum of two large sizes could wrap round.
    if (at > size_ || length > size_ - at || length < 32) return nullptr;
    const size_t count = MfU32(r_ + at + 8);
    // Rectangles take 16 bytes: a length of 64 has room for (64 - 32) / 16 = 2. The count is
    // checked against that before the loop trusts it.
    if (count > (length - 32) / 16) return nullptr;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = r_ + at + 32 + i * 16;
      const POINT a = map(MfS32(p), MfS32(p + 4)), b = map(MfS32(p + 8), MfS32(p + 12));
      // The mapping may swap the sides of a rectangle, so they are sorted. The finished region
      // belongs to the caller, who deletes it.
      HRGN piece = CreateRectRgn(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
      CombineRgn(region, region, piece, RGN_OR);
      DeleteObject(piece);
    }
    return region;
  }
  // A point of the reference device (a clip region's units) in the
  // target's device units.
  POINT DevicePoint(double x, double y) const {
    // The scale and offset lead to the target's logical units, and LPtoDP goes on to its device
    // units, which a clip region needs. World transform and window mapping are passed over,
    // because the data is in device units already.
    POINT p{static_cast<LONG>(std::lround(x * scaleX_ + offsetX_)), static_cast<LONG>(std::lround(y * scaleY_ + offsetY_))};
    LPtoDP(dc_, &p, 1);
    return p;
  }
  void Blit(bool stretch);
  // A turned rectangle or ellipse as the polygon of its mapped outline.
  void TurnedShape(bool ellipse) {
    // The box at byte 8 is the layout that the rectangle and ellipse records share. The outline is
    // built in record units and mapped point by point, so it turns and slants with the world
    // transform.
    const double l = I(8), t = I(12), r = I(16), b = I(20);
    std::vector<POINT> points;
    if (!ellipse) {
      points = {Map(l, t), Map(r, t), Map(r, b), Map(l, b)};
    } else {
      for (int k = 0; k < kArcSegments; ++k) {
        const double a = 2 * M_PI * k / kArcSegments;
        points.push_back(Map((l + r) / 2 + (r - l) / 2 * std::cos(a), (t + b) / 2 + (b - t) / 2 * std::sin(a)));
      }
    }
    Polygon(dc_, points.data(), static_cast<int>(points.size()));
  }
  // A poly-polygon or poly-polyline record's points (bounds, the figure
  // count, the point count, the counts, the points) and each figure's
  // count; empty when the counts do not add up to the points held.
  std::vector<POINT> PolyPoints(bool small, std::vector<INT>& counts) const {
    counts.clear();
    const size_t figures = static_cast<size_t>(std::max(0, I(24))), total = static_cast<size_t>(std::max(0, I(28)));
    // The counts start at byte 32, four bytes each. This bound keeps the loop and the offset of
    // the points within the record.
    if (figures == 0 || figures > (size_ - std::min<size_t>(size_, 32)) / 4) return {};
    size_t sum = 0;
    for (size_t p = 0; p < figures; ++p) {
      counts.push_back(std::max(0, I(32 + p * 4)));
      sum += static_cast<size_t>(counts.back());
    }
    std::vector<POINT> points = Points(32 + figures * 4, total, small);
    // Clearing `counts` is what tells callers that the record is unusable; they loop over it or
    // test it, so nothing is drawn.
    if (sum != total || points.size() != total || total == 0) {
      counts.clear();
      return {};
    }
    return points;
  }
  std::vector<POINT> Points(size_t at, size_t count, bool small) const {
    std::vector<POINT> points;
    const size_t unit = small ? 4 : 8;
    // All or nothing: when the record cannot hold `count` points, the result is empty. Dividing
    // the room left avoids an overflow in count * unit. Small records have two 16-bit values a
    // point (4 bytes), the others two of 32 bits (8 bytes).
    if (at > size_ || count > (size_ - at) / unit) return points;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = r_ + at + i * unit;
      points.push_back(small ? Map(MfS16(p), MfS16(p + 2)) : Map(MfS32(p), MfS32(p + 4)));
    }
    return points;
  }

  // ---- paths: between BeginPath and EndPath shapes become figures (in
  // the target's logical units) instead of being drawn; FillPath,
  // StrokePath and StrokeAndFillPath draw them and end the path ----
  struct Figure {
    std::vector<POINT> points;
    bool closed = false;
  };
  bool AddToPath(uint32_t type);
  void DrawPath(bool fill, bool stroke);
  HRGN PathRegion() const;
  // The open figure, started at the current position when none is open.
  Figure& OpenFigure() {
    // After a closed figure the next line begins a new one at `pathAt_`, so a figure made here has
    // at least one point and its back() can be read.
    if (path_.empty() || path_.back().closed) path_.push_back({{pathAt_}, false});
    return path_.back();
  }
  void AddClosedFigure(std::vector<POINT> points) {
    // Fewer than two points make no line, so such a figure is dropped.
    if (points.size() < 2) return;
    path_.push_back({std::move(points), true});
  }

  HDC dc_;
  std::vector<HGDIOBJ> table_;
  MetafilePalettes palettes_;
  Mapping map_;
  std::vector<Mapping> saved_;
  bool inPath_ = false;
  std::vector<Figure> path_;
  POINT pathAt_{0, 0};  // the current position while a path is recorded
  double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0, perMmX_ = 3.78, perMmY_ = 3.78;
  const uint8_t* r_ = nullptr;
  size_t size_ = 0;
};

void EmfPlayer::Blit(bool stretch) {
  // Bounds (16); destination x, y, width, height; the operation; source
  // x, y; the source's transform (24) and background colour; usage; the
  // offsets and sizes of the source's header and bits; a stretch's
  // source width and height. Without a source the destination is painted
  // with the brush.
  const int x = I(24), y = I(28), w = I(32), h = I(36);
  const DWORD rop = static_cast<DWORD>(I(40));
  // The far corner is mapped too and the size taken from the difference, so a flipped mapping
  // gives a negative width or height. Adding as doubles avoids an integer overflow for extreme
  // records.
  const POINT a = Map(x, y), b = Map(double(x) + w, double(y) + h);
  // A destination whose size the integers cannot hold is not drawn.
  const int64_t width = int64_t{b.x} - a.x, height = int64_t{b.y} - a.y;
  if (width < INT32_MIN || width > INT32_MAX || height < INT32_MIN || height > INT32_MAX) return;
  const size_t bmiAt = static_cast<uint32_t>(I(84)), bmiSize = static_cast<uint32_t>(I(88));
  const size_t bitsAt = static_cast<uint32_t>(I(92)), bitsSize = static_cast<uint32_t>(I(96));
  if (bmiSize == 0) {
    PatBlt(dc_, a.x, a.y, static_cast<int>(width), static_cast<int>(height), rop);
    return;
  }
  // Header and bits must both lie within the record, tested by subtraction against wrapping
  // offsets. The header needs its 40 bytes because fields are read from it.
  if (bmiSize < 40 || bmiAt > size_ || bmiSize > size_ - bmiAt || bitsAt > size_ || bitsSize > size_ - bitsAt) return;
  std::vector<uint32_t> header = DibHeader(bmiAt, bmiSize, I(80) == DIB_PAL_COLORS);
  std::vector<uint8_t> bits(r_ + bitsAt, r_ + bitsAt + bitsSize);
  // A plain blit record has no source size and uses the destination's size in record units, before
  // mapping, as the source is counted in its own pixels.
  const int srcW = stretch ? I(100) : w, srcH = stretch ? I(104) : h;
  StretchDIBits(dc_, a.x, a.y, static_cast<int>(width), static_cast<int>(height), I(44), I(48), srcW, srcH, bits.data(),
                reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, rop, bits.size());
}

// Returns true when the record belongs to the path, also when it holds too few points to add
// anything, so that Play does not draw it as well.
bool EmfPlayer::AddToPath(uint32_t type) {
  switch (type) {
    case kEmrMoveTo:
      pathAt_ = Map(I(8), I(12));
      // Every move starts a new open figure. One that gets no line afterwards keeps its single
      // point, and DrawPath and PathRegion pass it over.
      path_.push_back({{pathAt_}, false});
      return true;
    case kEmrLineTo:
      pathAt_ = Map(I(8), I(12));
      OpenFigure().points.push_back(pathAt_);
      return true;
    case kEmrPolylineTo: case kEmrPolylineTo16: case kEmrPolyBezierTo: case kEmrPolyBezierTo16: {
      const bool small = type == kEmrPolylineTo16 || type == kEmrPolyBezierTo16;
      const std::vector<POINT> points = Points(28, static_cast<size_t>(std::max(0, I(24))), small);
      if (points.empty()) return true;
      Figure& figure = OpenFigure();
      if (type == kEmrPolylineTo || type == kEmrPolylineTo16) {
        figure.points.insert(figure.points.end(), points.begin(), points.end());
      } else {
        const std::vector<POINT> line =
            BezierPoints(figure.points.back(), points.data(), static_cast<DWORD>(points.size()));
        // The flattened curve begins with the figure's last point, which is already there, so it
        // is skipped.
        figure.points.insert(figure.points.end(), line.begin() + 1, line.end());
      }
      pathAt_ = figure.points.back();
      return true;
    }
    case kEmrPolyline: case kEmrPolyline16: case kEmrPolygon: case kEmrPolygon16:
    case kEmrPolyBezier: case kEmrPolyBezier16: {
      const bool small = type == kEmrPolyline16 || type == kEmrPolygon16 || type == kEmrPolyBezier16;
      std::vector<POINT> points = Points(28, static_cast<size_t>(std::max(0, I(24))), small);
      if (points.size() < 2) return true;
      if (type == kEmrPolyBezier || type == kEmrPolyBezier16) {
        points = BezierPoints(points[0], points.data() + 1, static_cast<DWORD>(points.size() - 1));
      }
      pathAt_ = points.back();
      if (type == kEmrPolygon || type == kEmrPolygon16) AddClosedFigure(std::move(points));
      else path_.push_back({std::move(points), false});
      return true;
    }
    case kEmrPolyPolygon16: case kEmrPolyPolygon: case kEmrPolyPolyline16: case kEmrPolyPolyline: {
      std::vector<INT> counts;
      const std::vector<POINT> points = PolyPoints(type == kEmrPolyPolygon16 || type == kEmrPolyPolyline16, counts);
      const bool closed = type == kEmrPolyPolygon16 || type == kEmrPolyPolygon;
      size_t at = 0;
      for (INT n : counts) {
        // `counts` adds up to the number of points, or is empty, so these slices stay inside
        // `points`.
        std::vector<POINT> figure(points.begin() + at, points.begin() + at + n);
        at += static_cast<size_t>(n);
        if (closed) AddClosedFigure(std::move(figure));
        else if (figure.size() >= 2) path_.push_back({std::move(figure), false});
      }
      return true;
    }
    case kEmrRectangle: {
      const double l = I(8), t = I(12), r = I(16), b = I(20);
      AddClosedFigure({Map(l, t), Map(r, t), Map(r, b), Map(l, b)});
      return true;
    }
    case kEmrEllipse: {
      const double l = I(8), t = I(12), r = I(16), b = I(20);
      std::vector<POINT> points;
      for (int k = 0; k < kArcSegments; ++k) {
        const double a = 2 * M_PI * k / kArcSegments;
        points.push_back(Map((l + r) / 2 + (r - l) / 2 * std::cos(a), (t + b) / 2 + (b - t) / 2 * std::sin(a)));
      }
      AddClosedFigure(std::move(points));
      return true;
    }
    case kEmrCloseFigure:
      if (!path_.empty() && !path_.back().closed) {
        // The position goes back to the figure's start, and since the figure is closed, a
        // following line opens a new figure from there.
        path_.back().closed = true;
        pathAt_ = path_.back().points.front();
      }
      return true;
    default: return false;  // not a shape: played as it is
  }
}

void EmfPlayer::DrawPath(bool fill, bool stroke) {
  if (fill) {
    // Every figure closed and filled together (the fill mode decides where
    // they overlap), without an outline.
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (const Figure& f : path_) {
      // A fill needs three points; shorter figures are left to the stroke below. Open figures are
      // filled as if closed, without changing how they are stroked.
      if (f.points.size() < 3) continue;
      points.insert(points.end(), f.points.begin(), f.points.end());
      counts.push_back(static_cast<INT>(f.points.size()));
    }
    if (!counts.empty()) {
      // PolyPolygon draws outlines as well, so the null pen is selected around it. The path's own
      // outline is drawn below, and only when it is asked for.
      HGDIOBJ pen = SelectObject(dc_, GetStockObject(NULL_PEN));
      PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(counts.size()));
      SelectObject(dc_, pen);
    }
  }
  if (stroke) {
    for (const Figure& f : path_) {
      if (f.points.size() < 2) continue;
      std::vector<POINT> line = f.points;
      if (f.closed) line.push_back(f.points.front());
      Polyline(dc_, line.data(), static_cast<int>(line.size()));
    }
  }
  // Drawing uses the path up, so a second fill or stroke record draws nothing until a new path is
  // recorded.
  path_.clear();
}

// Turns the path into a region by scanning it row by row. The caller deletes the result. Null
// means no usable edges, an empty clip box or too much work; the clip is then left as it was.
HRGN EmfPlayer::PathRegion() const {
  // The figures' edges in device pixels, each with its direction.
  struct Edge {
    double ax, ay, bx, by;
    int direction;
  };
  std::vector<Edge> edges;
  for (const Figure& f : path_) {
    if (f.points.size() < 3) continue;
    std::vector<POINT> d = f.points;
    LPtoDP(dc_, d.data(), static_cast<int>(d.size()));
    for (size_t i = 0; i < d.size(); ++i) {
      // The last point connects to the first, so an open figure counts as closed. Level edges are
      // left out: no row's middle line can cross them. Direction is 1 for an edge that runs down
      // and -1 for one that runs up.
      const POINT a = d[i], b = d[(i + 1) % d.size()];
      if (a.y != b.y) edges.push_back({double(a.x), double(a.y), double(b.x), double(b.y), a.y < b.y ? 1 : -1});
    }
  }
  // The rows of the context's clip box, at most about four million edge
  // crossings tested in all.
  RECT box{};
  GetClipBox(dc_, &box);
  POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
  LPtoDP(dc_, corners, 2);
  const int64_t first = std::min(corners[0].y, corners[1].y), last = std::max(corners[0].y, corners[1].y);
  constexpr int64_t kMostCrossingTests = int64_t{1} << 22;
  // The work is rows times edges. With 1000 rows, up to 4194 edges are accepted (1 << 22 is
  // 4194304).
  if (edges.empty() || last <= first || (last - first) * static_cast<int64_t>(edges.size()) > kMostCrossingTests)
    return nullptr;
  // Setting a mode returns the one before, so the mode is read by setting any value and then
  // putting it back.
  const int mode = SetPolyFillMode(dc_, ALTERNATE);
  SetPolyFillMode(dc_, mode);
  const bool winding = mode == WINDING;
  // Each row's spans whose middle lies inside by the fill mode: apart by
  // construction (rows differ, a row's crossings are sorted), so they make
  // the region at once.
  std::vector<RECT> spans;
  std::vector<std::pair<double, int>> crossings;
  for (int64_t y = first; y < last; ++y) {
    const double middle = double(y) + 0.5;
    crossings.clear();
    for (const Edge& e : edges) {
      // The upper end counts and the lower one does not, so two edges that meet in a point are not
      // both counted for one row.
      if (middle < std::min(e.ay, e.by) || middle >= std::max(e.ay, e.by)) continue;
      // The x where the edge meets the row's middle. From (0,0) to (10,20) at row 5 the middle is
      // 5.5, so x is 0 + 5.5 * 10 / 20 = 2.75, which rounds to 3 below. Level edges are gone, so
      // the divisor is not 0.
      crossings.push_back({e.ax + (middle - e.ay) * (e.bx - e.ax) / (e.by - e.ay), e.direction});
    }
    std::sort(crossings.begin(), crossings.end());
    int count = 0;
    for (size_t k = 0; k + 1 < crossings.size(); ++k) {
      // Take a square from 0 to 30 around one from 10 to 20, both drawn the same way round.
      // Alternate mode counts 1, 2, 3 and keeps 0 to 10 and 20 to 30, a hole in the middle.
      // Winding mode counts -1, -2, -1 or the same with plus signs, never 0 in between, and keeps
      // all three spans.
      count += winding ? crossings[k].second : 1;
      if (winding ? count == 0 : count % 2 == 0) continue;
      const LONG left = static_cast<LONG>(std::lround(crossings[k].first));
      const LONG right = static_cast<LONG>(std::lround(crossings[k + 1].first));
      // A span that rounds to no width is dropped, as it would make an empty rectangle.
      if (right <= left) continue;
      spans.push_back({left, static_cast<LONG>(y), right, static_cast<LONG>(y + 1)});
    }
  }
  return CreateDisjointRectsRgn(spans);
}

void EmfPlayer::Play(const uint8_t* r, size_t size) {
  r_ = r;
  size_ = size;
  // While a path is open, shapes go into it and stop here. Records that are not taken, such as
  // mapping changes or pen choices, go on to the switch, so they take effect inside a path as
  // well.
  if (inPath_ && AddToPath(MfU32(r))) return;
  switch (MfU32(r)) {
    case kEmrBeginPath:
      inPath_ = true;
      path_.clear();
      // The path starts where the context stands, so a line record without a move before it begins
      // there.
      pathAt_ = CurrentPosition(dc_);
      break;
    case kEmrEndPath:
      // Lines in the path moved `pathAt_` and not the context. The position is handed over here,
      // so later lines continue from the path's end.
      if (inPath_) MoveToEx(dc_, pathAt_.x, pathAt_.y, nullptr);
      inPath_ = false;
      break;
    case kEmrAbortPath:
      inPath_ = false;
      path_.clear();
      break;
    case kEmrFillPath: case kEmrStrokeAndFillPath: case kEmrStrokePath:
      // Only a closed path is drawn.
      if (!inPath_) DrawPath(MfU32(r) != kEmrStrokePath, MfU32(r) != kEmrFillPath);
      break;
    case kEmrFlattenPath: case kEmrWidenPath: break;  // figures are kept as lines already
    case kEmrSelectClipPath: {
      // The closed path's inside combined with the clip by the record's
      // mode; the path ends.
      if (inPath_) break;
      if (HRGN region = PathRegion()) {
        ExtSelectClipRgn(dc_, region, I(8));
        DeleteObject(region);
      }
      path_.clear();
      break;
    }
    case kEmrCreateMonoBrush: case kEmrCreateDibPatternBrushPt: {
      // The index, the colour usage, the offsets and sizes of the DIB's
      // header and bits. The pattern paints in the DIB's own colours, or
      // in those its indexes name in the selected palette (usage 1).
      const size_t bmiAt = static_cast<uint32_t>(I(16)), bmiSize = static_cast<uint32_t>(I(20));
      const size_t bitsAt = static_cast<uint32_t>(I(24)), bitsSize = static_cast<uint32_t>(I(28));
      HBRUSH brush = nullptr;
      if ((I(12) == DIB_RGB_COLORS || I(12) == DIB_PAL_COLORS) && bmiSize >= 40 && bmiAt <= size_ &&
          bmiSize <= size_ - bmiAt && bitsAt <= size_ && bitsSize <= size_ - bitsAt) {
        std::vector<uint32_t> header = DibHeader(bmiAt, bmiSize, I(12) == DIB_PAL_COLORS);
        brush = DibPatternBrush(reinterpret_cast<const BITMAPINFO*>(header.data()), r_ + bitsAt, bitsSize);
      }
      // An unreadable pattern gives a mid-grey brush, so shapes still show. A negative index turns
      // into a huge one in the cast, and Keep then deletes the brush.
      Keep(static_cast<size_t>(I(8)), brush ? brush : CreateSolidBrush(RGB(128, 128, 128)));
      break;
    }
    // The mapping records change `map_` and leave the context alone; Map applies them to the
    // points of the records that follow.
    case kEmrSetMapMode: map_.mode = I(8); break;
    case kEmrSetWindowExt: map_.windowExt = {I(8), I(12)}; break;
    case kEmrSetWindowOrg: map_.windowOrg = {I(8), I(12)}; break;
    case kEmrSetViewportExt: map_.viewportExt = {I(8), I(12)}; break;
    case kEmrSetViewportOrg: map_.viewportOrg = {I(8), I(12)}; break;
    case kEmrSetBkMode: SetBkMode(dc_, I(8)); break;
    case kEmrSetRop2: SetROP2(dc_, I(8)); break;
    case kEmrSetStretchBltMode: SetStretchBltMode(dc_, I(8)); break;
    case kEmrSetTextAlign: SetTextAlign(dc_, static_cast<UINT>(I(8))); break;
    case kEmrSetTextColor: palettes_.TextColour(static_cast<COLORREF>(I(8))); break;
    case kEmrSetBkColor: palettes_.BackgroundColour(static_cast<COLORREF>(I(8))); break;
    case kEmrSetPolyFillMode: SetPolyFillMode(dc_, I(8)); break;
    case kEmrSetWorldTransform: {
      WorldTransform t;
      // A refused transform keeps the one in force.
      if (ReadTransform(8, t)) map_.world = t;
      break;
    }
    case kEmrModifyWorldTransform: {
      // 1 the identity, 2 the given transform before the world's, 3 after
      // it, 4 in its place.
      WorldTransform t;
      const int mode = I(32);
      if (mode == 1) map_.world = WorldTransform();
      else if (!ReadTransform(8, t)) break;
      else if (mode == 2) map_.world = map_.world.After(t);
      else if (mode == 3) map_.world = t.After(map_.world);
      else if (mode == 4) map_.world = t;
      break;
    }
    case kEmrSaveDc:
      SaveDC(dc_);
      // SaveDC does not know the record's mapping, so it goes on a stack of its own. The three
      // stacks must grow and shrink together.
      saved_.push_back(map_);
      palettes_.Save();
      break;
    case kEmrRestoreDc: {
      const int which = I(8);
      // Counted back from the newest: -1 undoes one save, and -2 undoes two and ends with the
      // older mapping. Other values do nothing. The bound also keeps a record from undoing the
      // save that PlayEnhMetaFile made for the caller.
      if (which < 0 && static_cast<size_t>(-which) <= saved_.size()) {
        for (int k = 0; k < -which; ++k) {
          map_ = saved_.back();
          saved_.pop_back();
        }
        RestoreDC(dc_, which);
        palettes_.Restore(which);
      }
      break;
    }
    case kEmrMoveTo: {
      const POINT p = Map(I(8), I(12));
      MoveToEx(dc_, p.x, p.y, nullptr);
      break;
    }
    case kEmrLineTo: {
      const POINT p = Map(I(8), I(12));
      LineTo(dc_, p.x, p.y);
      break;
    }
    case kEmrRectangle: case kEmrEllipse: {
      if (map_.world.Turns()) {
        TurnedShape(MfU32(r) == kEmrEllipse);
        break;
      }
      const RECT b = Box(8);
      if (MfU32(r) == kEmrRectangle) Rectangle(dc_, b.left, b.top, b.right, b.bottom);
      else Ellipse(dc_, b.left, b.top, b.right, b.bottom);
      break;
    }
    case kEmrRoundRect: {
      const RECT b = Box(8);
      // The corner sizes are lengths and not points, so they are scaled without the offsets.
      RoundRect(dc_, b.left, b.top, b.right, b.bottom, LengthX(I(24)), LengthY(I(28)));
      break;
    }
    case kEmrArc: case kEmrChord: case kEmrPie: {
      const RECT b = Box(8);
      const POINT s = Map(I(24), I(28)), e = Map(I(32), I(36));
      const uint32_t type = MfU32(r);
      if (type == kEmrArc) Arc(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
      else if (type == kEmrChord) Chord(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
      else Pie(dc_, b.left, b.top, b.right, b.bottom, s.x, s.y, e.x, e.y);
      break;
    }
    case kEmrPolygon: case kEmrPolyline: case kEmrPolygon16: case kEmrPolyline16: {
      // Bounds (16 bytes), the count, the points.
      const uint32_t type = MfU32(r);
      const bool small = type == kEmrPolygon16 || type == kEmrPolyline16;
      const std::vector<POINT> points = Points(28, static_cast<size_t>(std::max(0, I(24))), small);
      if (points.size() < 2) break;
      if (type == kEmrPolygon || type == kEmrPolygon16) Polygon(dc_, points.data(), static_cast<int>(points.size()));
      else Polyline(dc_, points.data(), static_cast<int>(points.size()));
      break;
    }
    case kEmrPolyBezier: case kEmrPolyBezierTo: case kEmrPolylineTo: case kEmrPolyBezier16:
    case kEmrPolyBezierTo16: case kEmrPolylineTo16: {
      const uint32_t type = MfU32(r);
      const bool small = type == kEmrPolyBezier16 || type == kEmrPolyBezierTo16 || type == kEmrPolylineTo16;
      const std::vector<POINT> points = Points(28, static_cast<size_t>(std::max(0, I(24))), small);
      if (points.empty()) break;
      const DWORD n = static_cast<DWORD>(points.size());
      if (type == kEmrPolyBezier || type == kEmrPolyBezier16) PolyBezier(dc_, points.data(), n);
      else if (type == kEmrPolyBezierTo || type == kEmrPolyBezierTo16) PolyBezierTo(dc_, points.data(), n);
      else PolylineTo(dc_, points.data(), n);
      break;
    }
    case kEmrExtSelectClipRgn: {
      // The data's size, the combining mode, the region in device units.
      const size_t length = static_cast<uint32_t>(I(8));
      const int mode = I(12);
      if (length == 0) {
        // No region data in copy mode means no clip at all, which a null region asks for. With
        // other modes the record does nothing.
        if (mode == RGN_COPY) SelectClipRgn(dc_, nullptr);
        break;
      }
      // The clip data is in device units, so it goes through DevicePoint. The fill and paint
      // records below have logical units and go through Map.
      HRGN region = RegionAt(16, length, [this](double x, double y) { return DevicePoint(x, y); });
      if (!region) break;
      ExtSelectClipRgn(dc_, region, mode);
      DeleteObject(region);
      break;
    }
    case kEmrFillRgn: case kEmrPaintRgn: {
      // Bounds (16), the data's size, for a fill the brush's index, the
      // region (logical units).
      const bool fill = MfU32(r) == kEmrFillRgn;
      const size_t length = static_cast<uint32_t>(I(24));
      HRGN region = RegionAt(fill ? 32 : 28, length, [this](double x, double y) { return Map(x, y); });
      if (!region) break;
      const uint32_t brush = static_cast<uint32_t>(I(28));
      if (!fill) PaintRgn(dc_, region);
      else if (brush & 0x80000000u)
        FillRgn(dc_, region, static_cast<HBRUSH>(GetStockObject(static_cast<int>(brush & 0x7FFFFFFFu))));
      else if (brush < table_.size() && table_[brush] && GetObjectType(table_[brush]) == OBJ_BRUSH)
        FillRgn(dc_, region, static_cast<HBRUSH>(table_[brush]));
      DeleteObject(region);
      break;
    }
    case kEmrBitBlt: Blit(false); break;
    case kEmrStretchBlt: Blit(true); break;
    case kEmrPolyPolygon16: case kEmrPolyPolygon: case kEmrPolyPolyline16: case kEmrPolyPolyline: {
      const uint32_t type = MfU32(r);
      std::vector<INT> counts;
      const std::vector<POINT> points = PolyPoints(type == kEmrPolyPolygon16 || type == kEmrPolyPolyline16, counts);
      if (counts.empty()) break;
      if (type == kEmrPolyPolygon16 || type == kEmrPolyPolygon) {
        PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(counts.size()));
        break;
      }
      size_t at = 0;
      for (INT n : counts) {
        // A figure needs two points for a line, but `at` moves on for a shorter one too, so the
        // next figure starts in the right place.
        if (n >= 2) Polyline(dc_, points.data() + at, n);
        at += static_cast<size_t>(n);
      }
      break;
    }
    case kEmrExtCreatePen: {
      // The index; the offsets and sizes of a pattern's DIB (a pattern pen
      // draws in its colour); then the pen: style, width, brush style,
      // colour, hatch, the count of its own dashes. A cosmetic pen is one
      // pixel wide; a user-styled one draws solid, an alternate one dotted.
      const uint32_t style = static_cast<uint32_t>(I(28));
      constexpr uint32_t kGeometric = 0x10000, kUserStyle = 7, kAlternate = 8;
      // A geometric, user-styled pen of 0x10007 has kind 7, is turned into solid and keeps its
      // mapped width of at least 1. A kind past PS_INSIDEFRAME, or a null brush, draws no line.
      uint32_t kind = style & PS_STYLE_MASK;
      if (kind == kUserStyle) kind = PS_SOLID;
      if (kind == kAlternate) kind = PS_DOT;
      if (I(36) == static_cast<int32_t>(BS_NULL) || kind > PS_INSIDEFRAME) kind = PS_NULL;
      const int width = (style & kGeometric) ? std::max(1, LengthX(I(32))) : 1;
      const size_t slot = static_cast<uint32_t>(I(8));
      // The lambda keeps what makes the pen apart from its colour, so the palette helper can make
      // it again under the same slot when a colour that names a palette entry changes.
      Keep(slot, palettes_.Make(slot, static_cast<COLORREF>(I(40)), [kind, width](COLORREF c) -> HGDIOBJ {
        return CreatePen(static_cast<int>(kind), width, c);
      }));
      break;
    }
    case kEmrCreatePen: {
      // The index, then style, width (x, y) and colour.
      const size_t slot = static_cast<uint32_t>(I(8));
      const int style = I(12), width = LengthX(I(16));
      Keep(slot, palettes_.Make(slot, static_cast<COLORREF>(I(24)),
                                [style, width](COLORREF c) -> HGDIOBJ { return CreatePen(style, width, c); }));
      break;
    }
    case kEmrCreateBrush: {
      const LOGBRUSH brush{static_cast<UINT>(I(12)), static_cast<COLORREF>(I(16)), static_cast<ULONG_PTR>(I(20))};
      const size_t slot = static_cast<uint32_t>(I(8));
      Keep(slot, palettes_.Make(slot, brush.lbColor, [brush](COLORREF c) -> HGDIOBJ {
        LOGBRUSH made = brush;
        made.lbColor = c;
        return CreateBrushIndirect(&made);
      }));
      break;
    }
    case kEmrCreateFont: {
      // The index, then a LOGFONTW (92 bytes).
      if (size_ < 12 + 92) break;
      LOGFONTW font{};
      // The sign of the height carries meaning in a LOGFONTW (negative for character height,
      // positive for cell height), and LengthY drops it, so it is put back.
      font.lfHeight = I(12) < 0 ? -LengthY(-I(12)) : LengthY(I(12));
      font.lfWidth = LengthX(I(16));
      font.lfEscapement = I(20);
      font.lfOrientation = I(24);
      font.lfWeight = I(28);
      const uint8_t* b = r_ + 32;
      font.lfItalic = b[0];
      font.lfUnderline = b[1];
      font.lfStrikeOut = b[2];
      font.lfCharSet = b[3];
      font.lfQuality = b[6];
      font.lfPitchAndFamily = b[7];
      // The name ends at a zero or one character before the array's end. The structure was
      // cleared, so a terminator is there in each case.
      for (size_t i = 0; i + 1 < LF_FACESIZE; ++i) {
        const char16_t c = static_cast<char16_t>(MfU16(b + 8 + i * 2));
        if (!c) break;
        font.lfFaceName[i] = c;
      }
      Keep(static_cast<size_t>(I(8)), CreateFontIndirectW(&font));
      break;
    }
    case kEmrSelectObject: {
      const uint32_t index = static_cast<uint32_t>(I(8));
      // Stock objects have no slot and no recipe, so they are selected directly. For an object in
      // the table the palette helper is told first.
      if (index & 0x80000000u) {
        SelectObject(dc_, GetStockObject(static_cast<int>(index & 0x7FFFFFFFu)));
      } else if (index < table_.size() && table_[index]) {
        palettes_.Selecting(table_, index);
        SelectObject(dc_, table_[index]);
      }
      break;
    }
    case kEmrCreatePalette: {
      // The index, then the palette: version, count (16 bits each), entries.
      size_t count = size_ >= 16 ? MfU16(r_ + 14) : 0;
      const uint8_t* entries = Entries(16, count);
      const size_t slot = static_cast<uint32_t>(I(8));
      // An EMF palette takes no place in `table_`; the helper alone keeps it. The table's size
      // still limits which slot numbers are accepted.
      if (slot < table_.size()) palettes_.Create(slot, entries, count);
      break;
    }
    case kEmrSelectPalette: {
      const uint32_t index = static_cast<uint32_t>(I(8));
      if (index == (0x80000000u | DEFAULT_PALETTE)) palettes_.SelectDefault();
      else palettes_.Select(index);
      break;
    }
    case kEmrSetPaletteEntries: {
      // The index, the first entry, the count, the entries.
      size_t count = static_cast<uint32_t>(I(16));
      const uint8_t* entries = Entries(20, count);
      palettes_.SetEntries(static_cast<uint32_t>(I(8)), static_cast<uint32_t>(I(12)), entries, count);
      break;
    }
    case kEmrResizePalette: palettes_.Resize(static_cast<uint32_t>(I(8)), static_cast<uint32_t>(I(12))); break;
    case kEmrDeleteObject: {
      const uint32_t index = static_cast<uint32_t>(I(8));
      // The palette helper is told before the table is looked at, because a palette leaves its
      // slot there empty and the next line would stop.
      palettes_.Deleted(index);
      if (index >= table_.size() || !table_[index]) break;
      HGDIOBJ object = table_[index];
      table_[index] = nullptr;
      DeleteRecordObject(dc_, object);
      break;
    }
    case kEmrIntersectClipRect: case kEmrExcludeClipRect: {
      const RECT b = Box(8);
      if (MfU32(r) == kEmrIntersectClipRect) IntersectClipRect(dc_, b.left, b.top, b.right, b.bottom);
      else ExcludeClipRect(dc_, b.left, b.top, b.right, b.bottom);
      break;
    }
    case kEmrExtTextOutW: {
      // Bounds (16), graphics mode, x and y scale (4 each), then the text
      // record: reference point (8), count, string offset (from the
      // record's start), options, rectangle (16), offset of the advances.
      const POINT at = Map(I(36), I(40));
      const size_t count = static_cast<size_t>(std::max(0, I(44)));
      const size_t offset = static_cast<size_t>(static_cast<uint32_t>(I(48)));
      // Just the two options that use the rectangle are kept, so a value other than 0 also says
      // that the box is to be passed.
      const UINT options = static_cast<UINT>(I(52)) & (ETO_OPAQUE | ETO_CLIPPED);
      // The offset counts from the record's start and characters take two bytes, so the room left
      // is halved before it is compared with the count.
      if (offset > size_ || count > (size_ - offset) / 2) break;
      std::u16string text;
      for (size_t i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(MfU16(r_ + offset + i * 2)));
      const RECT box = Box(56);
      ExtTextOutW(dc_, at.x, at.y, options, options ? &box : nullptr, text.c_str(), static_cast<UINT>(text.size()),
                  nullptr);
      break;
    }
    case kEmrStretchDiBits: {
      // Bounds (16); destination x, y; source x, y, width, height; the
      // offsets and sizes of the header and the bits; usage; operation;
      // destination width and height.
      const size_t bmiAt = static_cast<uint32_t>(I(48)), bmiSize = static_cast<uint32_t>(I(52));
      const size_t bitsAt = static_cast<uint32_t>(I(56)), bitsSize = static_cast<uint32_t>(I(60));
      if (bmiAt > size_ || bmiSize > size_ - bmiAt || bitsAt > size_ || bitsSize > size_ - bitsAt) break;
      if (bmiSize < 40) break;
      std::vector<uint32_t> header = DibHeader(bmiAt, bmiSize, I(64) == DIB_PAL_COLORS);
      std::vector<uint8_t> bits(r_ + bitsAt, r_ + bitsAt + bitsSize);
      // The sums are made in doubles, so a position and a size that are both very large do not
      // overflow before they are mapped.
      const POINT a = Map(I(24), I(28)), b = Map(double(I(24)) + I(72), double(I(28)) + I(76));
      StretchDIBits(dc_, a.x, a.y, b.x - a.x, b.y - a.y, I(32), I(36), I(40), I(44), bits.data(),
                    reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS, static_cast<DWORD>(I(68)),
                    bits.size());
      break;
    }
    default: break;
  }
}

}  // namespace

// Plays the records with the picture's frame fitted to `rect`. It returns false for a bad handle,
// a null rectangle or a damaged record; what came before the damage stays drawn. The handle must
// stay valid until the end, as the records are read in place.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect) {
  lastRecordCount = 0;
  const MetafileBits* bits = FindMetafile(metafile, true);
  if (!bits || !rect) return kFalse;
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  const std::vector<uint8_t>& bytes = bits->bytes;
  const int saved = SaveDC(dc);
  bool whole = true;
  {
    // Lives in a block of its own, so the destructor deselects and deletes the records' objects
    // before RestoreDC brings back the caller's.
    EmfPlayer player(dc, header, *rect, header.nHandles);
    size_t at = 0;
    while (at < bytes.size()) {
      if (bytes.size() - at < 8) {
        whole = false;
        break;
      }
      const uint32_t type = MfU32(bytes.data() + at), size = MfU32(bytes.data() + at + 4);
      // Sizes are in bytes here and include the 8-byte head. The lower limit also makes sure that
      // the walk moves on.
      if (size < 8 || size > bytes.size() - at) {
        whole = false;
        break;
      }
      // The end record stops the walk before it is counted, while the header record is counted
      // though not played. Data that ends exactly after a record, without an end record, also
      // passes as whole.
      if (type == kEmrEof) break;
      if (type != kEmrHeader) player.Play(bytes.data() + at, size);
      ++lastRecordCount;
      at += size;
    }
  }
  RestoreDC(dc, saved);
  return whole ? kTrue : kFalse;
}

// ---- recording ----

namespace gdi {

// What a recording context has collected so far. It is shared, so CloseMetaFile can still read it
// after the context has been deleted.
struct MetafileRecording {
  std::vector<uint8_t> records;
  std::u16string file;                      // written there when closed (empty: memory)
  std::vector<std::pair<HGDIOBJ, int>> objects;  // what the records made, by their index
  size_t largest = 3;                       // the largest record in words
  bool full = false;                        // past the size a metafile can say
};

namespace {

// A metafile says its size in 32-bit words; the records stop well before.
constexpr size_t kMaxRecordingBytes = size_t{1} << 30;

// Writes the low 16 bits, low byte first: -1 becomes FF FF, which MfS16 reads as -1 again.
void PutWord(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Appends one record: the size in words as two words, the function, then the parameters. One
// parameter makes a size of 4. WalkRecords reads the same layout back.
void Record(MetafileRecording& r, uint16_t function, const std::vector<int>& words) {
  const size_t size = 3 + words.size();
  // Once full, always full: a record that does not fit is dropped along with all later ones, so
  // the records never have a gap, and CloseMetaFile returns null for such a recording.
  if (r.full || r.records.size() + size * 2 > kMaxRecordingBytes) {
    r.full = true;
    return;
  }
  PutWord(r.records, static_cast<int>(size & 0xFFFF));
  PutWord(r.records, static_cast<int>(size >> 16));
  PutWord(r.records, function);
  for (int w : words) PutWord(r.records, w);
  r.largest = std::max(r.largest, size);
}

int Low(COLORREF c) { return static_cast<int>(c & 0xFFFF); }
int High(COLORREF c) { return static_cast<int>((c >> 16) & 0xFFFF); }

// The 8-bit characters of a text (others as "?"), two a word.
std::vector<int> TextWords(std::u16string_view text) {
  std::vector<int> words;
  for (size_t i = 0; i < text.size(); i += 2) {
    // A text of odd length is filled up with a zero byte. "ABC" gives 0x4241 and 0x0043, as the
    // first character goes into the low byte.
    auto byte = [&](size_t k) { return k < text.size() ? (text[k] < 256 ? static_cast<int>(text[k]) : '?') : 0; };
    words.push_back(byte(i) | byte(i + 1) << 8);
  }
  return words;
}

}  // namespace

// Does nothing for a context that is not recording, so drawing code can call it at any time. The
// words are written as given, so the caller lists them in the record's order: for a rectangle
// bottom, right, top, left.
void RecordMeta(DeviceContext& dc, uint16_t function, std::initializer_list<int> words) {
  if (dc.recording) Record(*dc.recording, function, std::vector<int>(words));
}

void RecordMetaSelect(DeviceContext& dc, HGDIOBJ handle) {
  if (!dc.recording) return;
  MetafileRecording& r = *dc.recording;
  const Object* o = FindObject(handle);
  if (!o || (o->kind != OBJ_PEN && o->kind != OBJ_BRUSH && o->kind != OBJ_FONT)) return;
  int index = -1;
  // An object that was chosen before is found by its handle and selected again by its old index,
  // without a second creation record.
  for (const auto& [made, at] : r.objects)
    if (made == handle) index = at;
  if (index < 0) {
    // Made as a record the first time it is chosen (pattern brushes as
    // solid ones of their colour).
    index = static_cast<int>(r.objects.size());
    if (index > 0xFFFF) return;
    r.objects.emplace_back(handle, index);
    if (o->kind == OBJ_PEN) {
      // The 0 is the second half of the pen's width. The player skips that word and takes the
      // colour from words 3 and 4.
      Record(r, kCreatePen, {static_cast<int>(o->pen.style), o->pen.width, 0, Low(o->pen.color), High(o->pen.color)});
    } else if (o->kind == OBJ_BRUSH) {
      const int style = o->brush.style == BS_PATTERN ? BS_SOLID : static_cast<int>(o->brush.style);
      Record(r, kCreateBrush, {style, Low(o->brush.color), High(o->brush.color), o->brush.hatch});
    } else {
      const LOGFONTW& f = o->font.log;
      // Nine words, which are the 18 bytes that the player expects in front of the name. Fields of
      // one byte share a word, the first in the low half.
      std::vector<int> words{static_cast<int>(f.lfHeight), static_cast<int>(f.lfWidth),
                             static_cast<int>(f.lfEscapement), static_cast<int>(f.lfOrientation),
                             static_cast<int>(f.lfWeight), f.lfItalic | f.lfUnderline << 8,
                             f.lfStrikeOut | f.lfCharSet << 8, f.lfOutPrecision | f.lfClipPrecision << 8,
                             f.lfQuality | f.lfPitchAndFamily << 8};
      // The face name: 32 bytes of 8-bit characters.
      std::u16string face;
      for (size_t i = 0; i < LF_FACESIZE && f.lfFaceName[i]; ++i) face.push_back(f.lfFaceName[i]);
      // Pads a short name with zeros to the fixed 32 characters, and the last one is set to zero
      // so that the name is always terminated. They become 16 words.
      face.resize(32, u'\0');
      face.back() = u'\0';
      const std::vector<int> name = TextWords(face);
      words.insert(words.end(), name.begin(), name.end());
      Record(r, kCreateFont, words);
    }
  }
  Record(r, kSelectObject, {index});
}

void RecordMetaPolygon(DeviceContext& dc, const POINT* points, int count) {
  // The player reads the count as a signed word, so one above 0x7FFF would come back negative.
  if (!dc.recording || count < 2 || count > 0x7FFF) return;
  std::vector<int> words{count};
  for (int i = 0; i < count; ++i) {
    words.push_back(points[i].x);
    words.push_back(points[i].y);
  }
  Record(*dc.recording, kPolygon, words);
}

void RecordMetaText(DeviceContext& dc, int x, int y, UINT options, const RECT* rect, std::u16string_view text) {
  if (!dc.recording || text.size() > 0x7FFF) return;
  // y, x, the count, the options, the rectangle when it counts, the text.
  std::vector<int> words{y, x, static_cast<int>(text.size()), static_cast<int>(options & 0xFFFF)};
  // The rectangle's four words are written under the same condition that the player tests. Were
  // the two to differ, the text would be read from the wrong place.
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    for (LONG v : {rect->left, rect->top, rect->right, rect->bottom}) words.push_back(static_cast<int>(v));
  }
  const std::vector<int> characters = TextWords(text);
  words.insert(words.end(), characters.begin(), characters.end());
  Record(*dc.recording, kExtTextOut, words);
}

}  // namespace gdi

// Makes a context that collects records. With a file name the metafile is also written there when
// CloseMetaFile ends the recording; the name is copied and nothing is opened yet.
HDC CreateMetaFileW(LPCWSTR file) {
  std::lock_guard<std::recursive_mutex> guard(gdi::Lock());
  auto dc = std::make_unique<gdi::DeviceContext>();
  dc->kind = OBJ_MEMDC;
  dc->info = true;  // no pixels: what is drawn becomes records
  dc->recording = std::make_shared<gdi::MetafileRecording>();
  if (file) dc->recording->file = file;
  gdi::SelectDefaults(*dc);
  return gdi::AddDc(std::move(dc));
}

HMETAFILE CloseMetaFile(HDC hdc) {
  std::shared_ptr<gdi::MetafileRecording> recording;
  {
    std::lock_guard<std::recursive_mutex> guard(gdi::Lock());
    gdi::DeviceContext* dc = gdi::FindDc(hdc);
    if (!dc || !dc->recording) return nullptr;
    // This second owner keeps the records alive when the context goes.
    recording = dc->recording;
  }
  // The context is gone from here on, whatever the outcome, so a caller that gets null must not
  // use or delete it again.
  DeleteDC(hdc);
  if (recording->full) return nullptr;
  std::vector<uint8_t>& body = recording->records;
  // The end record is three words, a size of 3 and function 0. This is why `largest` starts at 3
  // and is already right for an empty recording.
  gdi::PutWord(body, 3);  // the end record
  gdi::PutWord(body, 0);
  gdi::PutWord(body, 0);
  std::vector<uint8_t> bytes;
  // The header's nine words in their fixed order: type (1 for memory, 2 for a file), header size,
  // version, total size in two words, object count, largest record in two words, and a last word
  // of 0. The players read the object count from here to size their tables.
  gdi::PutWord(bytes, recording->file.empty() ? 1 : 2);
  gdi::PutWord(bytes, 9);
  gdi::PutWord(bytes, 0x300);
  // Counted in words, header and end record included: an empty recording has 9 + 3 = 12.
  const size_t words = (kMetafileHeaderBytes + body.size()) / 2;
  gdi::PutWord(bytes, static_cast<int>(words & 0xFFFF));
  gdi::PutWord(bytes, static_cast<int>(words >> 16));
  gdi::PutWord(bytes, static_cast<int>(recording->objects.size()));
  gdi::PutWord(bytes, static_cast<int>(recording->largest & 0xFFFF));
  gdi::PutWord(bytes, static_cast<int>(recording->largest >> 16));
  gdi::PutWord(bytes, 0);
  bytes.insert(bytes.end(), body.begin(), body.end());
  // A file that cannot be written makes the whole call fail, though the records were complete.
  if (!recording->file.empty() && !WriteMetafileBytes(recording->file.c_str(), bytes)) return nullptr;
  return SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data());
}

}  // namespace vorn
