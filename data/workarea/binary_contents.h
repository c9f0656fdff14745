// The contents of binary and OLE fields: a file loaded into a field (REPLACE
// BINARY / OLE, the Field object's replaceFromFile), a field's contents
// written to a file (COPY BINARY / MEMO), and what a binary field holds
// (BINTYPE(): a sound, an image or a kind of the program's own).
//
// A binary field of a local table carries an 8-byte header before its data,
// little-endian:
//   0  u16  1
//   2  u16  the stored type code: 1024 a sound, 256 an image, a program's
//           own type n (0..0x7FFE) as n + 0x7FFF, 0 nothing known
//   4  u32  the data's length
// The type a program sees: 0x8000 a sound, 0x8001 an image, n its own.
//
// An OLE field holds an object in its table's layout (ole_field_layout.h)
// around the object's stream (version 0x0501, format 2 embedded or 1
// linked, the class name, topic and item, the native data or the link, a
// presentation header); a DBF table's object has the class "VornFile" and
// a trailer with the stream's checksum in its low byte (the fold of each
// 4096-byte part's checksum).
// No OLE server is started: a file is embedded as its bytes, or linked by
// its name, under the class "VornFile".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/workarea/ole_field_layout.h"
#include "platform/file_kinds.h"

namespace vorn {
struct VarType;
}

namespace vorn::data {

class CFenwaDriver;
class CVXERowSet;

constexpr uint16_t kBinarySound = 0x8000, kBinaryImage = 0x8001;

// 1024 when the bytes begin a RIFF file of kind WAVE, else 0.
uint16_t IsWaveData(std::string_view bytes);
// The image format the bytes begin (0: no image) and its file kind (42 for 0).
int ImageFormatOf(std::string_view bytes);
FileKind ImageFormatToFileKind(int format);

// The field's binary type as BINTYPE() answers it; false when the field is
// no binary field or its table keeps no type.
bool BinaryTypeCode(VarType& field, uint16_t& code);
// What a blob field holds: 1 an image, 2 a sound, 3 text, 4 other binary
// data, 5 an OLE object.
int BlobContentKind(VarType& field);
// The same for a field of a rowset's cursor (a Field object's).
int BlobContentKindOn(CVXERowSet& cursor, VarType& field);

// The layout of the OLE fields of the cursor's table.
OleLayout OleLayoutOf(CVXERowSet& cursor);

// Flags of a load, as REPLACE's operand has them.
constexpr unsigned kLoadAdditive = 0x04, kLoadLink = 0x08, kLoadOle = 0x10, kLoadTyped = 0x20, kLoadBinary = 0x40;
// Fills the current record's memo-kind field from a file (its name
// resolved already) and saves the record: an OLE field gets the file
// embedded (or, with kLoadLink, linked), a binary field its bytes with the
// header (the type from the image or sound the file holds, or `binaryType`
// with kLoadTyped), a memo the file's bytes. Additive adds to what the field
// holds. Nothing happens without a current record.
void ReplaceFieldFromFile(CFenwaDriver& owner, VarType& field, const std::u16string& path, unsigned flags,
                          int32_t binaryType);
// The field's data (a binary value's without its header) into a file, at its end when
// additive; the name is resolved with the file kind of what the field holds.
// Nothing happens without a current record.
void CopyBlobToFile(VarType& field, std::u16string_view name, bool additive);
// The same for a field of a rowset's cursor (a Field object's copyToFile).
void CopyBlobToFile(CVXERowSet& cursor, VarType& field, std::u16string_view name, bool additive);
// What a load of the file (flags as above, no given type) writes into a field
// of a rowset's cursor, for the Field object's replaceFromFile to store;
// false without a current row.
bool FieldValueFromFile(CVXERowSet& cursor, VarType& field, const std::u16string& path, unsigned flags,
                        std::string& value);

// A file's bytes, and bytes into a file; file errors raise the run-time
// error of their cause with the file's name.
std::string ReadBinaryFile(const std::u16string& path);
void WriteBinaryFile(const std::u16string& path, std::string_view bytes, bool additive);

}  // namespace vorn::data
