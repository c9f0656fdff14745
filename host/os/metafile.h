// Metafiles of the drawing layer: Windows metafiles (WMF) and enhanced
// metafiles (EMF) held as their bytes behind a handle, read from files or
// memory, copied, enumerated and played into a device context by a record
// interpreter of the common drawing records over this layer's own calls
// (mapping, objects, lines, shapes, text, pixels and DIB blits); records
// it does not know are skipped by their size. Every record is checked
// against the data before it is read: a record of size 0 or past the end
// ends the playback, an object index outside the table is ignored.
// CF_METAFILEPICT carries a METAFILEPICT in a global memory block.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/os/gdi_types.h"

namespace vorn {

struct HMETAFILE__;
using HMETAFILE = HMETAFILE__*;
struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

struct METAFILEPICT {
  LONG mm, xExt, yExt;  // the mapping mode and the size (0.01 mm for MM_ANISOTROPIC)
  HMETAFILE hMF;
};

// One record of a Windows metafile as it stands in the bytes: its size in
// 16-bit words, its function and its parameters.
struct METARECORD {
  DWORD rdSize;
  WORD rdFunction;
  WORD rdParm[1];
};

// A Windows metafile's 18-byte header (little-endian):
//   0 type (1 memory, 2 disk), 2 header size in words (9), 4 version
//   (0x100 or 0x300), 6 size in words (32-bit), 10 object count, 12 the
//   largest record in words (32-bit), 16 parameter count (0).
// Records follow: size in words (32-bit, the 6-byte record head included),
// function (16-bit), parameters; the record of function 0 ends it.
inline constexpr size_t kMetafileHeaderBytes = 18;

HMETAFILE GetMetaFileW(LPCWSTR file);
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
// The bytes into `data` (null: only their count); 0 for a bad handle or a
// buffer too small.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, void* data);
// A copy in memory (file null) or written to the file.
HMETAFILE CopyMetaFileW(HMETAFILE metafile, LPCWSTR file);
BOOL DeleteMetaFile(HMETAFILE metafile);
// Calls `proc` for each record up to the end record; a zero answer stops
// it (FALSE then). `objects` is the object count of the header.
using MFENUMPROC = int (*)(HDC dc, HGDIOBJ* table, const METARECORD* record, int objects, LPARAM data);
BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data);
// Plays the records into the device context with its mapping as it is
// (a record may change it; the context's state is saved and restored
// around the playback). FALSE when a record lies past the data's end.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
// The number of records the last playback on this thread carried out.
size_t LastMetafileRecordCount();

// The 88 bytes of an enhanced metafile's header record (type 1):
//   0 type 1, 4 size, 8 bounds (device units, 4 x 32-bit), 24 frame
//   (0.01 mm, 4 x 32-bit), 40 signature 0x464D4520 (" EMF"), 44 version,
//   48 total bytes, 52 record count, 56 handle count (16-bit), 58 reserved,
//   60 description length and 64 offset, 68 palette entries, 72 reference
//   device size in pixels, 80 in millimetres.
struct ENHMETAHEADER {
  DWORD iType, nSize;
  RECT rclBounds, rclFrame;
  DWORD dSignature, nVersion, nBytes, nRecords;
  WORD nHandles, sReserved;
  DWORD nDescription, offDescription, nPalEntries;
  SIZE szlDevice, szlMillimeters;
};
static_assert(sizeof(ENHMETAHEADER) == 88);
inline constexpr DWORD kEnhMetafileSignature = 0x464D4520;

HENHMETAFILE GetEnhMetaFileW(LPCWSTR file);
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* data);
// The header into `header` (null: its size); 0 for a bad handle.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// Plays the records with the frame mapped onto `rect` (logical units).
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);

// A recording context: what is drawn into it becomes the records of a
// Windows metafile (the attributes, the pens, brushes and fonts chosen,
// lines, rectangles, ellipses, polygons, filled rectangles, blits of the
// brush and texts in 8-bit characters; nothing is drawn as pixels), kept
// in memory, or written to `file` too when it is closed. CloseMetaFile
// ends the recording, deletes the context and answers the metafile (null
// when the file could not be written or the records grew past 1 GB).
HDC CreateMetaFileW(LPCWSTR file);
HMETAFILE CloseMetaFile(HDC dc);

// Drawing calls the layer has only for metafiles' sake.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
// How Polygon and PolyPolygon fill: ALTERNATE (the even-odd rule, the
// default) or WINDING (every point the outline winds round). 0 for
// another mode (nothing changes).
inline constexpr int ALTERNATE = 1, WINDING = 2;
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
// Cubic Bezier curves drawn with the pen: PolyBezier through 1 + 3n points
// (each curve from the last end over two control points to its end),
// PolyBezierTo 3n points from the current position, which moves to the
// last end; PolylineTo lines from the current position through the
// points. FALSE for a count the curves do not fit.
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL PolyBezierTo(HDC dc, const POINT* points, DWORD count);
BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);

}  // namespace vorn
