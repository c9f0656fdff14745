#include "data/workarea/binary_contents.h"

#include <algorithm>
#include <cstring>

#include "data/engine/engine_text.h"
#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/little_endian.h"
#include "data/workarea/memo_transforms.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/errors.h"
#include "engine/services/low_files.h"
#include "platform/file_resolution.h"

namespace vorn::data {

namespace {

constexpr size_t kBinaryHeaderSize = 8;
constexpr uint16_t kStoredSound = 1024, kStoredImage = 256, kOwnTypeBias = 0x7FFF;
constexpr char kOleClass[] = "VornFile";
constexpr uint32_t kOleStreamVersion = 0x0501;
constexpr uint32_t kOleEmbedded = 2, kOleLinked = 1;
constexpr size_t kChecksumPart = 4096;


// The field as the blob rules see it: its table's format and database, its
// engine types in both views, and its blob class.
struct BlobField {
  CFenwaDriver* owner = nullptr;
  CVXERowSet* cursor = nullptr;
  size_t index = 0;
  bool tazra = false, standard = false;
  uint16_t logicalType = 0, nativeType = 0, subType = 0;
  uint8_t blobClass = kBlobNone;

  bool Of(uint16_t type) const { return logicalType == type || nativeType == type; }
  // A binary field of a local table: its data follows the 8-byte header.
  // (A .db table's binary field of a local database carries the header as
  // a DBF table's does, so that what is loaded comes back as it was.)
  bool HasHeader() const {
    if (!standard) return false;
    return Of(vxe::kNativeBinary) || (!tazra && logicalType == vxe::kLogicalBlob && subType == vxe::kSubTypeBinary);
  }
  bool NoCurrentRecord() const {
    cursor->RefreshRecord();
    const uint16_t state = cursor->RecordState();
    return state == CVXERowSet::kBeforeFirst || state == CVXERowSet::kAfterLast;
  }
  std::string Bytes(VarType& field) const { return cursor->Fields().ReadMemoBytes(field); }
};

// A field of a rowset's cursor (a Field object's, or a work area's).
BlobField DescribeOn(CVXERowSet& cursor, const VarType& field) {
  BlobField b;
  b.cursor = &cursor;
  b.index = FieldCell::Position(field);
  b.tazra = b.cursor->IsTazra();
  b.standard = b.cursor->IsStandardDb();
  const vxe::FieldDesc& logical = b.cursor->FieldDescAt(b.index);
  b.logicalType = logical.type;
  b.subType = logical.subType;
  b.nativeType = b.cursor->NativeDescAt(b.index).type;
  b.blobClass = FieldCell::BlobKind(field);
  return b;
}

// A field of a work area's table.
BlobField Describe(const VarType& field) {
  CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(field.FieldDriver()));
  if (!owner || !owner->IsOpen()) RaiseErrorNumber34(owner ? owner->WorkAreaNumber() : 0);
  BlobField b = DescribeOn(owner->EngineRowSet(), field);
  b.owner = owner;
  return b;
}

// The header of a binary value, when the value has one that fits it.
bool ValidHeader(std::string_view bytes) {
  return bytes.size() >= kBinaryHeaderSize && LeWord(bytes, 0) == 1 && LeLong(bytes, 4) == bytes.size() - kBinaryHeaderSize;
}

// The type a program sees of a stored code.
uint16_t SeenType(uint16_t stored) {
  if (stored >= kOwnTypeBias) return static_cast<uint16_t>(stored + 0x8001);
  if (stored == kStoredImage) return kBinaryImage;
  if (stored == kStoredSound) return kBinarySound;
  return stored;
}

// The stored code of a type a program gives.
uint16_t StoredType(int32_t type) {
  if (type == kBinarySound) return kStoredSound;
  if (type == kBinaryImage) return kStoredImage;
  return static_cast<uint16_t>(type + kOwnTypeBias);
}

std::string CountedText(std::string_view text) {
  std::string out;
  if (text.empty()) {
    PutLeLong(out, 0);
    return out;
  }
  PutLeLong(out, static_cast<uint32_t>(text.size() + 1));
  out.append(text);
  out += '\0';
  return out;
}

// The object's stream: the file's bytes embedded, or its name linked.
std::string OleStream(const std::string& fileName, std::string_view bytes, bool link) {
  std::string s;
  PutLeLong(s, kOleStreamVersion);
  PutLeLong(s, link ? kOleLinked : kOleEmbedded);
  s += CountedText(kOleClass);
  s += CountedText(link ? fileName : std::string());  // topic
  s += CountedText({});                               // item
  if (link) {
    s += CountedText({});  // network name
    PutLeLong(s, 0);         // reserved
    PutLeLong(s, 1);         // updated whenever the file changes
  } else {
    PutLeLong(s, static_cast<uint32_t>(bytes.size()));
    s.append(bytes);
  }
  // No presentation.
  PutLeLong(s, kOleStreamVersion);
  PutLeLong(s, 0);
  PutLeLong(s, 0);
  return s;
}

std::string TazraOleObject(const std::string& stream, uint32_t format) {
  OleFieldObject o;
  o.objectType = format;
  o.classBytes.assign(kOleClass, sizeof kOleClass);  // with its zero
  o.data = stream;
  uint8_t checksum = 0;
  for (size_t at = 0; at < stream.size(); at += kChecksumPart) {
    const size_t n = std::min(kChecksumPart, stream.size() - at);
    checksum ^= MemoChecksum(reinterpret_cast<const uint8_t*>(stream.data() + at), n);
  }
  o.trailer = 0xFE05AD00u | checksum;
  return WriteOleFieldObject(o, OleLayout::Tazra);
}

// The block after the header: its first word and zeros.
std::string CantrixOleObject(const std::string& stream) {
  OleFieldObject o;
  o.data = stream;
  return WriteOleFieldObject(o, OleLayout::Cantrix);
}

// The bytes written into the field: a binary field's data behind its header
// (added to the data it had when additive), an OLE field's object, a memo's
// bytes.
std::string ValueForField(const BlobField& b, VarType& field, const std::u16string& path, std::string data,
                          unsigned flags, int32_t binaryType) {
  const bool additive = (flags & kLoadAdditive) != 0;
  if (b.blobClass == kBlobOle) {
    const bool link = (flags & kLoadLink) != 0;
    const std::string stream = OleStream(WideToCurrent(path), link ? std::string_view() : std::string_view(data), link);
    return b.tazra ? TazraOleObject(stream, link ? kOleLinked : kOleEmbedded) : CantrixOleObject(stream);
  }
  std::string old = additive ? b.Bytes(field) : std::string();
  if (b.blobClass != kBlobBinary || !b.HasHeader()) return old + data;
  // The type: one given, or what the first bytes begin.
  const bool typed = (flags & kLoadTyped) != 0;
  const uint16_t code = typed ? StoredType(binaryType) : IsWaveData(data);
  if (ValidHeader(old)) old.erase(0, kBinaryHeaderSize);
  std::string value;
  PutLeWord(value, 1);
  PutLeWord(value, code);
  PutLeLong(value, static_cast<uint32_t>(old.size() + data.size()));
  return value + old + data;
}

}  // namespace

uint16_t IsWaveData(std::string_view bytes) {
  return bytes.size() >= 10 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 2) == "WA" ? kStoredSound : 0;
}

namespace {
// The image formats a file is known by from its first bytes.
struct ImageSignature {
  size_t offset;
  std::string_view bytes;
  FileKind kind;
};
// clang-format off
constexpr ImageSignature kImageSignatures[] = {
    // offset  bytes                          file kind   format
    {0,        {"BM", 2},                     42},        // 1 bitmap
    {0,        {"\0\0\1\0", 4},               43},        // 2 icon
    {0,        {"GIF87a", 6},                 44},        // 3
    {0,        {"GIF89a", 6},                 44},        // 4
    {0,        {"\xFF\xD8\xFF", 3},           45},        // 5 JPEG
    {0,        {"#define", 7},                48},        // 6 X bitmap
    {0,        {"II*\0", 4},                  49},        // 7 TIFF
    {0,        {"MM\0*", 4},                  49},        // 8 TIFF
    {0,        {"\xD7\xCD\xC6\x9A", 4},       51},        // 9 placeable metafile
    {40,       {" EMF", 4},                   52},        // 10 enhanced metafile
    {0,        {"\x0A\x05\x01", 3},           53},        // 11 PCX
    {0,        {"%!PS-Adobe", 10},            54},        // 12 EPS
    {0,        {"\x89PNG\r\n\x1A\n", 8},      55},        // 13 PNG
};
// clang-format on
}  // namespace

int ImageFormatOf(std::string_view bytes) {
  for (size_t i = 0; i < std::size(kImageSignatures); ++i) {
    const ImageSignature& s = kImageSignatures[i];
    if (bytes.size() >= s.offset + s.bytes.size() && bytes.substr(s.offset, s.bytes.size()) == s.bytes)
      return static_cast<int>(i + 1);
  }
  return 0;
}

FileKind ImageFormatToFileKind(int format) {
  if (format < 1 || static_cast<size_t>(format) > std::size(kImageSignatures)) return 42;
  return kImageSignatures[format - 1].kind;
}

namespace {

bool DescribedBinaryType(const BlobField& b, VarType& field, uint16_t& code) {
  code = 0;
  if (!b.tazra && field.type == 3 && !b.HasHeader()) {
    if (b.subType == vxe::kSubTypeBinary || b.subType == vxe::kSubTypeGraphic) {
      code = kBinaryImage;
      return true;
    }
    return false;
  }
  if (!b.HasHeader()) return false;
  if (b.NoCurrentRecord()) return true;
  const std::string bytes = b.Bytes(field);
  if (ValidHeader(bytes)) code = SeenType(LeWord(bytes, 2));
  return true;
}

int DescribedContentKind(const BlobField& b, VarType& field) {
  if (b.tazra || field.type != 3 || b.HasHeader()) {
    if (b.Of(vxe::kNativeOle)) return 5;
    if (!b.HasHeader()) return 3;
    uint16_t code = 0;
    if (!DescribedBinaryType(b, field, code)) return 1;
    return code == kBinarySound ? 2 : code == kBinaryImage ? 1 : 4;
  }
  switch (b.subType) {
    case vxe::kSubTypeMemo: return 3;
    case vxe::kSubTypeBinary:
    case vxe::kSubTypeGraphic: return 1;
    case vxe::kSubTypeOle: return 5;
    default: return 4;
  }
}

}  // namespace

OleLayout OleLayoutOf(CVXERowSet& cursor) {
  if (cursor.IsTazra()) return OleLayout::Tazra;
  return cursor.IsStandardDb() ? OleLayout::Cantrix : OleLayout::None;
}

bool BinaryTypeCode(VarType& field, uint16_t& code) { return DescribedBinaryType(Describe(field), field, code); }

int BlobContentKind(VarType& field) { return DescribedContentKind(Describe(field), field); }

int BlobContentKindOn(CVXERowSet& cursor, VarType& field) {
  return DescribedContentKind(DescribeOn(cursor, field), field);
}

std::string ReadBinaryFile(const std::u16string& path) {
  FileCause cause{};
  const std::u16string access = u"RB";
  const int32_t handle = LowFileOpen(path, &access, &cause);
  if (handle < 0) RaiseFileNameError(FileErrorToRuntimeError(cause, 0), std::u16string_view(path));
  std::string bytes;
  for (;;) {
    const std::u16string piece = LowFileRead(handle, 65536);
    if (piece.empty()) break;
    for (char16_t c : piece) bytes += static_cast<char>(c);
  }
  LowFileClose(handle);
  return bytes;
}

void WriteBinaryFile(const std::u16string& path, std::string_view bytes, bool additive) {
  FileCause cause{};
  const std::u16string append = u"AB", create = u"WB";
  int32_t handle = additive ? LowFileOpen(path, &append, &cause) : -1;
  if (handle < 0) handle = LowFileCreate(path, &create, &cause);
  if (handle < 0) RaiseFileNameError(FileErrorToRuntimeError(cause, 0), std::u16string_view(path));
  if (additive) LowFileSeek(handle, 0, 2);
  std::u16string part;
  bool failed = false;
  for (size_t at = 0; at < bytes.size() && !failed; at += 512) {
    const std::string_view piece = bytes.substr(at, 512);
    part.assign(piece.begin(), piece.end());
    for (size_t i = 0; i < piece.size(); ++i) part[i] = static_cast<uint8_t>(piece[i]);
    failed = LowFileWrite(handle, part, static_cast<uint32_t>(part.size())) < part.size();
  }
  const FileCause writeCause = failed ? FileCauseOfWindowsError(LowFileLastError()) : FileCause::None;
  LowFileClose(handle);
  if (failed) RaiseFileNameError(FileErrorToRuntimeError(writeCause, 0), std::u16string_view(path));
}

namespace {

// The bytes a load from a file writes into the field (described by `b`).
std::string LoadedValue(const BlobField& b, VarType& field, const std::u16string& path, unsigned flags,
                        int32_t binaryType) {
  std::string data = ReadBinaryFile(path);
  // A binary file with no type of its own: an image is known by its format;
  // anything else by what its first bytes begin (a sound, or nothing known).
  if ((flags & kLoadBinary) && !(flags & kLoadTyped) && ImageFormatOf(data) != 0) {
    binaryType = kBinaryImage;
    flags |= kLoadTyped;
  }
  return ValueForField(b, field, path, std::move(data), flags, binaryType);
}

void CopyDescribedToFile(const BlobField& b, VarType& field, std::u16string_view name, bool additive) {
  if (b.NoCurrentRecord()) return;
  std::string bytes = b.Bytes(field);
  const uint32_t start = b.HasHeader() && ValidHeader(bytes) ? kBinaryHeaderSize : 0;
  bytes.erase(0, start);
  FileKind kind = 64;
  if (b.blobClass == kBlobBinary) {
    const int content = DescribedContentKind(b, field);
    if (content == 1) kind = ImageFormatToFileKind(ImageFormatOf(bytes));
    else if (content == 2) kind = 63;
  }
  WriteBinaryFile(ResolveFileName(kind, name, 0), bytes, additive);
}

}  // namespace

void ReplaceFieldFromFile(CFenwaDriver& owner, VarType& field, const std::u16string& path, unsigned flags,
                          int32_t binaryType) {
  const BlobField b = Describe(field);
  if (b.NoCurrentRecord()) return;
  const std::string value = LoadedValue(b, field, path, flags, binaryType);
  AutomaticLockScope locks(owner);
  try {
    owner.LockCurrentRecord(true);
    owner.StoreBytesInField(field, value);
    owner.SaveRecord();
  } catch (...) {
    owner.AbandonRecord();
    throw;
  }
}

bool FieldValueFromFile(CVXERowSet& cursor, VarType& field, const std::u16string& path, unsigned flags,
                        std::string& value) {
  const BlobField b = DescribeOn(cursor, field);
  if (b.NoCurrentRecord()) return false;
  value = LoadedValue(b, field, path, flags, 0);
  return true;
}

void CopyBlobToFile(VarType& field, std::u16string_view name, bool additive) {
  CopyDescribedToFile(Describe(field), field, name, additive);
}

void CopyBlobToFile(CVXERowSet& cursor, VarType& field, std::u16string_view name, bool additive) {
  CopyDescribedToFile(DescribeOn(cursor, field), field, name, additive);
}

}  // namespace vorn::data
