// The second local table format ("CANTRIX", the .db family) byte by byte:
// the table header and field list, the chain of data blocks, the stored form
// of each field type, and the .MB blob file. Readers check every offset and
// block link against the file, so a damaged file gives kHeaderCorrupt,
// kFileCorrupt or kMemoCorrupt, never a loop or a read outside it. Used by
// the table unit that opens, creates and writes such tables (cantrix_table).
//
// Layout of a .db file (integers of the header little-endian):
//   0x00 u16 record size          0x02 u16 header size (a multiple of 0x800)
//   0x04 u8  file type (0 keyed, 2 not keyed; 1, 3, 4, 6, 7 the index
//            files of cantrix_index.h, 8 the .val file of cantrix_checks.h)
//   0x05 u8  block size in KiB    0x06 u32 record count
//   0x0A u16 blocks in use        0x0C u16 blocks in the file
//   0x0E u16 first data block     0x10 u16 last data block
//   0x21 u16 field count          0x23 u16 key field count
//   0x25 u32 password word (0: not protected; else the records of every
//            data block are obfuscated with it, see ObfuscateBlock)
//   0x29 u8  sort order           0x2A u8  index flags (index files only)
//   0x39 u8  version (0x0C written)
//   0x49 u32 next autoincrement value
//   version 5 and later: 0x58..0x77 more of the header, the code page at 0x6A;
//   then per field its type byte and size byte; a 4-byte table-name pointer
//   and 4 bytes per field (written as zeros, never read); the table name in
//   a 261-byte slot (79 before version 0x0C); the field names, each ended by
//   a zero byte; per field its number (u16); the sort order's name.
// Data blocks follow the header: block n (1-based) at header size + (n - 1)
// x block size. Each starts with u16 next block (0: the last), u16 previous
// block and s16 "offset of the last record" (records - 1) x record size, then
// the records packed one after the other. The table has no deleted records.
// Field values (big-endian, the sign bit flipped so that byte order is value
// order; all zero bytes = blank):
//   A text padded with zeros; S 2 bytes, I/+ 4 bytes, D 4 bytes (engine day,
//   1 January of year 1 = day 1), T 4 bytes (ms since midnight); N and $ an
//   8-byte double (top bit set when >= 0, every byte inverted when < 0); @ the
//   engine timestamp in ms, coded as N; L 0x80 false, 0x81 true; Y raw bytes;
//   M, F, B, O, G: the leader (size - 10 bytes of the value's start), then a
//   10-byte pointer: u32 offset into the .MB with the entry index in its low
//   byte (0xFF: a block of its own), u32 length, u16 modifier. A value no
//   longer than the leader stays in the record with offset 0.
//   # packed decimal: 17 bytes whatever the header says; the header's size
//   byte holds the field's decimal places p (0-32). Byte 0 is 0x80 | p for a
//   value >= 0, then 32 decimal digits, two to a byte with the first in the
//   high nibble, fixed-point with the last p digits after the point; a value
//   < 0 has every one of the 17 bytes inverted, so that byte order is value
//   order among the values of the field.
// .MB file: 4 KiB chunks. Chunk 0 is the header (type 0, u16 chunk count 1).
// A value of its own: type 2, u16 chunk count, u32 length, u16 modifier, then
// the bytes from offset 9.
// The format's own password is obfuscation, not security: it keeps casual
// readers out and nothing more.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

// Stored type bytes.
enum CantrixType : uint8_t {
  kCxAlpha = 0x01,
  kCxDate = 0x02,
  kCxShort = 0x03,
  kCxLong = 0x04,
  kCxMoney = 0x05,
  kCxNumber = 0x06,
  kCxLogical = 0x09,
  kCxMemo = 0x0C,
  kCxBlob = 0x0D,
  kCxFormattedMemo = 0x0E,
  kCxOle = 0x0F,
  kCxGraphic = 0x10,
  kCxTime = 0x14,
  kCxTimeStamp = 0x15,
  kCxAutoInc = 0x16,
  kCxBcd = 0x17,
  kCxBytes = 0x18,
};

// One row per field type: the stored byte, its letter, the engine's native
// code (0x101..0x111), the logical type and subtype, and the size rule.
struct CantrixFieldType {
  uint8_t stored;
  char letter;
  uint16_t nativeType;
  uint16_t logicalType;
  uint16_t subType;
  uint8_t minSize, maxSize;  // equal: a fixed size
  bool blob;                 // leader + 10-byte .MB pointer
  const char* description;
};
const std::vector<CantrixFieldType>& CantrixFieldTypes();
const CantrixFieldType* FindCantrixType(uint8_t stored);
const CantrixFieldType* CantrixTypeOfNative(uint16_t nativeType);

struct CantrixField {
  std::string name;
  uint8_t type = kCxAlpha;
  uint8_t size = 0;
  uint16_t offset = 0;  // in the record
  uint8_t places = 0;   // # fields: decimal places (0-32), kept in the header's size byte
};

struct CantrixLayout {
  uint16_t recordSize = 0;
  uint16_t headerSize = 0;
  uint8_t fileType = 2;
  uint8_t blockKiB = 4;
  uint32_t recordCount = 0;
  uint16_t usedBlocks = 0, fileBlocks = 0, firstBlock = 0, lastBlock = 0;
  uint16_t keyFields = 0;
  uint32_t password = 0;  // the header's password word; 0 = not protected
  uint8_t sortOrder = 0;
  uint8_t indexFlags = 0;  // of an index file: bit 0 unique, bit 1 descending
  uint8_t version = 0x0C;
  uint32_t autoIncrement = 0;
  uint16_t codePage = 1252;
  std::string tableName;
  std::string sortName = "ascii";
  std::vector<CantrixField> fields;
  uint32_t BlockSize() const { return static_cast<uint32_t>(blockKiB) * 1024; }
  uint32_t RecordsPerBlock() const { return recordSize ? (BlockSize() - 6) / recordSize : 0; }
};

constexpr size_t kCantrixBlockHeader = 6;
constexpr size_t kCantrixBlobPointer = 10;
constexpr size_t kCantrixBcdSize = 17;   // bytes of a # value
constexpr uint8_t kCantrixBcdDigits = 32; // its decimal digits
constexpr uint32_t kMbChunk = 4096;

// Record size and offsets from the fields; the block size chosen so that a
// block holds at least one record. kValueTooBig when no block size does.
Result ComputeCantrixLayout(CantrixLayout& layout);
// The header, checked against the file size. Index files decode too: a
// caller that wants a table checks the file type.
Result DecodeCantrixHeader(const uint8_t* bytes, size_t size, uint64_t fileSize, CantrixLayout& layout);
std::vector<uint8_t> EncodeCantrixHeader(const CantrixLayout& layout);
// Reads the header of an open file.
Result LoadCantrixLayout(int fd, CantrixLayout& layout);
// Every record, in sequence order, by the block chain. A link outside the
// file, back to a block already read, or a count that disagrees with the
// header is kFileCorrupt. The records of a protected table are undone from
// their obfuscation (the caller has checked the password).
Result ReadCantrixRecords(int fd, const CantrixLayout& layout, std::vector<std::vector<uint8_t>>& records);
// The format's password: its word in the header (never 0), and the
// obfuscation of a data block's records with it (applying it twice undoes
// it). Obfuscation only: the word is in the file, so this keeps casual
// readers out and is no protection against anyone who wants the data.
uint32_t CantrixPasswordWord(const std::string& password);
void ObfuscateBlock(uint32_t word, uint16_t blockNumber, uint8_t* block, size_t size);
// Writes header and blocks of a table holding `records` (each recordSize
// bytes) into an empty file; the layout's counts and block numbers are set.
Result WriteCantrixTable(int fd, CantrixLayout& layout, const std::vector<std::vector<uint8_t>>& records);

// Writes a whole file of this layout (a table or one of its companions)
// under a temporary name beside `path` and renames it over `path`.
Result WriteCantrixFile(const std::string& path, CantrixLayout& layout, const std::vector<std::vector<uint8_t>>& records);
// The same up to the rename: the file is written and synced under the
// temporary name it answers in `temp`, which the caller renames or removes.
Result StageCantrixFile(const std::string& path, CantrixLayout& layout, const std::vector<std::vector<uint8_t>>& records,
                        std::string& temp);

// A field's value (not blob fields). Blank: every byte zero.
Result DecodeCantrixValue(const CantrixField& f, const uint8_t* raw, FieldValue& value, bool& blank);
// kValueTooBig for text longer than the field, kInvalidParameter for a
// value of the wrong kind.
Result EncodeCantrixValue(const CantrixField& f, const FieldValue& value, uint8_t* raw);

// The .MB file: a new one holds only its header chunk.
Result CreateBlobFile(int fd);
// Appends a value in a block of its own and fills the field's pointer (and
// leader); short values stay in the record.
Result PutCantrixBlob(int fd, const CantrixField& f, const std::string& data, uint8_t* raw);
// The value of a blob field: from the leader or from the .MB (fd may be -1
// when the table has no .MB; a pointer into it is then kMemoMissing).
Result GetCantrixBlob(int fd, const CantrixField& f, const uint8_t* raw, std::string& data);

}  // namespace vorn::vxe
