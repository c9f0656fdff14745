// Value cells: the one record that holds every value Qel code touches
// (variables, array elements, properties, arguments, literal cells, the value
// stack). A cell is a plain record: four payload words, a type code, a
// reserved byte, a flags byte and the system-variable byte. ValueTypeFlags
// gives each type code its kind bits; ownership of texts, code blocks and
// objects follows those bits. Stored cells (literal areas, compiled files) use
// the exact 20-byte little-endian form of StoredCell.
#pragma once
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorn {

struct ISupports;
struct IMemberContainer;

// Type codes. 1-31 are field kinds; the names follow the kinds' meanings.
enum TypeCode : uint8_t {
  kTypeFree = 0,
  kTypeInteger = 32,
  kTypeNumber = 33,
  kTypeLogical = 34,
  kTypeDate = 35,
  kTypeString = 36,
  kTypeTime = 37,
  kTypeDateTime = 38,
  kTypeObjectKind = 40,
  kTypeDateObject = 41,
  kTypeStringObject = 42,
  kTypeObject = 43,
  kTypeCodeblock = 44,
  kTypeFunctionPointer = 45,
  kTypeVariableRef = 46,
  kTypeCalculatedField = 47,
  kTypeBookmark = 48,
  kTypeNullInteger = 50,
  kTypeNullNumber = 51,
  kTypeNullLogical = 52,
  kTypeNullDate = 53,
  kTypeNullString = 54,
  kTypeNullTime = 55,
  kTypeNullDateTime = 56,
  kTypeNullBookmark = 57,
  kTypeNullCode = 58,
  kTypeNull = 59,
  kTypeNullObject = 60,
  kTypeIndirect = 61,
  kTypeCallee = 62,  // a callee cell taken over by a call in progress
};

// Kind bits of ValueTypeFlags.
enum : uint32_t {
  kFlagNumeric = 0x0001,    // N
  kFlagLogical = 0x0002,    // L
  kFlagCharacter = 0x0004,  // C
  kFlagDate = 0x0008,       // D
  kFlagMemo = 0x0010,       // M
  kFlagTime = 0x0020,       // T
  kFlagCode = 0x0040,       // K
  kFlagPlainObject = 0x0080,// O
  kFlagNullKind = 0x0100,   // Z
  kFlagValue = 0x0200,      // V
  kFlagFieldA = 0x0400,     // FA
  kFlagFieldB = 0x0800,     // FB
  kFlagFloating = 0x1000,   // R
  kFlagOwnsBlock = 0x2000,  // A
  kFlagObjectKind = 0x4000, // J
  kFlagsNeedRelease = kFlagOwnsBlock | kFlagObjectKind | kFlagCode,
  kFlagsField = kFlagFieldA | kFlagFieldB,
};

extern const uint32_t ValueTypeFlags[64];
// Always inline, as Flags() below: one load, which a call would cost many times over.
[[gnu::always_inline]] inline uint32_t TypeFlags(uint8_t type) { return ValueTypeFlags[type & 63]; }

// Bits of the flags byte.
enum : uint8_t {
  kOwnBorrowed = 0x01,   // the text is not owned by the cell
  kOwnBits = 0x07,       // the three text-ownership bits
  kOwnBorrowedText = 0x03,
  kCellWatched = 0x08,
};

constexpr int32_t kBlankDate = 0x7FFFFFFF;
constexpr int32_t kBlankTime = -1;
constexpr int32_t kIntegerLimit = 99999999;  // beyond this integers are held as numbers

struct VarType {
  uint64_t w[4];     // payload words; 32-bit quantities live in the low half
  uint8_t type;
  uint8_t reserved;
  uint8_t flags;
  uint8_t sysvar;    // n + 1 when the cell is system memory variable n

  int32_t Int() const { return static_cast<int32_t>(w[0]); }
  uint32_t Word(int i) const { return static_cast<uint32_t>(w[i]); }
  void SetWord(int i, uint32_t v) { w[i] = v; }
  // The accessors of a kind's payload assert that the cell is of that kind.
  double Num() const {
    assert(Is(kFlagFloating));
    return std::bit_cast<double>(w[0]);
  }
  void PutNum(double d) { w[0] = std::bit_cast<uint64_t>(d); w[1] = 0; }
  char16_t* Text() const {
    assert(Is(kFlagCharacter));
    return reinterpret_cast<char16_t*>(w[0]);
  }
  uint32_t Len() const { return static_cast<uint32_t>(w[1]); }
  std::u16string_view View() const { return {Text(), Len()}; }
  template <class T> T* Ptr(int i) const {
    assert(i >= 0 && i < 4);
    return reinterpret_cast<T*>(w[i]);
  }
  void PutPtr(int i, const void* p) { w[i] = reinterpret_cast<uint64_t>(p); }
  [[gnu::always_inline]] uint32_t Flags() const { return TypeFlags(type); }
  bool Is(uint32_t bits) const { return (Flags() & bits) != 0; }
  bool IsField() const { return type >= 1 && type <= 31; }
  // Always inline: the interpreter's return paths ask it of every argument,
  // and a call of it costs more than the test.
  [[gnu::always_inline]] bool NeedsRelease() const { return (Flags() & kFlagsNeedRelease) != 0; }
  bool TextBorrowed() const { return (flags & kOwnBorrowed) != 0; }
  // An object-kind cell that names a member of its object (word 2: the member).
  bool IsMemberReference() const { return Is(kFlagObjectKind) && Word(2) != 0; }

  // Field cells: driver handle, null state, decimals, width.
  uint16_t FieldDriver() const { return static_cast<uint16_t>(w[0]); }
  bool FieldIsNull() const { return (w[1] & 0x04) != 0; }
  void SetFieldNull(bool n) { w[1] = n ? (w[1] | 0x04) : (w[1] & ~uint64_t(0x04)); }
  uint8_t FieldDecimals() const { return static_cast<uint8_t>(w[1] >> 8); }
  uint16_t FieldWidth() const { return static_cast<uint16_t>(w[2] >> 16); }

  // Copies the value part (payload, type, reserved byte) of another cell.
  [[gnu::always_inline]] void CopyValueFrom(const VarType& o) {
    std::memcpy(w, o.w, sizeof w);
    type = o.type;
    reserved = o.reserved;
  }
};

struct CVar : VarType {
  // Holds nothing: a logical false with every word and byte zero (no release).
  void MakeEmpty() {
    flags = sysvar = reserved = 0;
    type = kTypeLogical;
    w[0] = w[1] = w[2] = w[3] = 0;
  }
  // Holds an owned copy of another cell's value: texts, objects and code
  // blocks gain a reference. What this cell held is not released.
  void MakeOwnedCopy(const VarType& from) {
    MakeEmpty();
    CopyValueFrom(from);
    flags = from.flags & kOwnBits;
    AddRef();
  }
  // As MakeOwnedCopy, for a cell kept beyond the statement that gave the
  // value (an object's property, a parameter): a text borrowed from compiled
  // code or a caller's cell is copied, since a command line's code is freed
  // once it has run.
  void MakeKeptCopy(const VarType& from) {
    MakeOwnedCopy(from);
    if (type == kTypeString && TextBorrowed()) MakeOwnString();
  }
  void Init();
  void Clear();
  void SetType(uint8_t code);
  // Inline for the cells that own nothing (most of them); the rest go to
  // the out-of-line part.
  void Release() {
    if (NeedsRelease()) ReleaseOwned();
  }
  void AddRef() {
    if (NeedsRelease()) AddRefOwned();
  }
  void ReleaseOwned();
  void AddRefOwned();

  void SetInt(int32_t v);
  void SetNumber(uint32_t lo, uint32_t hi);
  void SetDouble(double d);
  void SetLogical(int b);
  void InitLogicalRaw(int b) { type = kTypeLogical; w[0] = b ? 1 : 0; }
  void SetDate(int32_t day);
  void SetTime(int32_t t);
  void SetDateTime(int32_t day, int32_t t);
  void InitDate(int32_t day);
  void InitTime(int32_t t);
  void InitDateTime(int32_t day, int32_t t);
  void SetStringN(const char16_t* text, uint32_t n);
  void SetString(const char16_t* text);
  void SetString(std::u16string_view s) { SetStringN(s.data(), static_cast<uint32_t>(s.size())); }
  void SetStringRef(const char16_t* text, uint32_t n);
  char16_t* NewString(uint32_t n);
  char16_t* AllocString(uint32_t n);
  void SetFixedString(uint8_t code, uint32_t n);
  void SetEmptyOfType(uint8_t code);
  void SetObject(ISupports* object);
  void SetDateObject(ISupports* object);
  void SetStringObject(ISupports* object);
  void SetCodeblock(void* block, ISupports* owner);
  void SetFunctionPointer(uint32_t routine, uint32_t extra, ISupports* owner);
  void SetRoutine(uint64_t value, ISupports* owner);
  void SetBookmark(ISupports* bookmark);

  uint64_t GetData() const { return w[0]; }
  ISupports* GetObject() const;
  void* GetCodeblock() const;
  uint32_t GetFunctionPointer() const;
  uint64_t RoutineOf() const;

  int16_t ToInt() const;
  int32_t ToLong() const;
  double ToDouble() const;
  int ToLogical() const;
  int32_t ToDate() const;
  int32_t ToTime() const;
  uint32_t StrLen() const;
  uint32_t AnsiLength() const;
  uint32_t ToAnsi() const;
  const char16_t* AsString() const;
  void MakeOwnString();
  void BoxString();
  void BoxDate();
  void Box();

  static int Differs(const VarType& a, const VarType& b);
  CVar* Assign(const VarType& value);
};

inline CVar* AsCVar(VarType* v) { return static_cast<CVar*>(v); }
inline const CVar* AsCVar(const VarType* v) { return static_cast<const CVar*>(v); }

// The assignment of one cell to another, with copy-on-write texts, indirect
// targets, member references, system-variable checks and watched cells.
void AssignValue(const VarType& source, VarType& target);
void TouchObject(ISupports* object);

// Reference counts of objects (slots 1 and 2 of every object).
void ObjectAddRef(ISupports* object);
void ObjectRelease(ISupports* object);
// The object whose reference a cell holds (by the ownership of its kind), or null.
ISupports* HeldObject(const VarType& cell);

// String buffers: a block of 2n bytes of kind 3; n == 1 shares one buffer.
char16_t* AllocStringChars(uint32_t n);
// The same without the zero fill, for callers that write all n characters.
char16_t* AllocStringCharsUnfilled(uint32_t n);
// The text of one character below 256, shared (a reference is added; the
// text is never written in place, its block being held by the table too).
char16_t* SharedOneCharText(char16_t c);
void ReleaseText(const char16_t* text);
void AddRefText(const char16_t* text);

// Stored cells: the exact 20-byte little-endian form used in literal areas and
// compiled program files: words 0-3, type, reserved, flags, system variable.
struct StoredCell {
  uint8_t bytes[20];
};
static_assert(sizeof(StoredCell) == 20);
constexpr size_t kStoredCellSize = 20;
void StoreCellWords(const VarType& cell, StoredCell& out);
void LoadCellWords(const StoredCell& in, VarType& cell);

// Shared cells set up by InitTempCellPool.
CVar& SharedResultCell();     // the built-in function result area is its words 0 and 1
CVar& SharedUntypedNull();
CVar& MarkerCell();
const char16_t* SharedEmptyText();

// Watchers of cells (interface 19, slot 0 with 1 after an assignment and 2
// when a temporary cell is freed).
void WatchCell(VarType* cell, ISupports* watcher);
void UnwatchCell(VarType* cell);

// Cell blocks and the temporary cell pool.
class CAllocBlockVars {
 public:
  CVar* AllocBlock(uint32_t count);
  void FreeBlock(CVar* cells);
  CVar* ResizeBlock(CVar* cells, uint32_t count);
  void MoveCells(CVar* from, CVar* to, uint32_t count);
  bool FirstBlock();
  CVar* NextBlock();
  static uint32_t CountOf(const CVar* cells);
  size_t BlockCount() const;
};
CAllocBlockVars& GetAllocBlockVars();

CVar* ValueCellBlock();
void FreeTempCell(CVar* cell);
void InitTempCellPool();
struct TempCellPoolStats {
  uint32_t inUse;
  uint32_t total;
  uint32_t blocks;
};
TempCellPoolStats TempCellStats();
// Frees every pool block but the first and rechains it; with keepSystem the
// first 30 cells (the system memory variables) stay in use.
void ResetTempCellPool(bool keepSystem);

// Kind-name message numbers used with error 163.
enum KindName : unsigned {
  kKindFloating = 129, kKindNumeric = 130, kKindCharacter = 131, kKindLogical = 132,
  kKindDate = 133, kKindArray = 134, kKindMemo = 135, kKindObject = 136,
  kKindFunctionPointer = 137, kKindBookmark = 138, kKindCodeblock = 139,
  kKindUndefined = 142, kKindTime = 149, kKindDateTime = 150, kKindSecondObject = 157,
};
[[noreturn]] void RaiseKindMismatch(unsigned kindName);

// A logical false cell: the answer of accessors that have nothing to give.
inline CVar LogicalFalseCell() {
  CVar c{};
  c.type = kTypeLogical;
  return c;
}

// Releases a cell's content when the scope is left, also by an exception.
struct ReleaseCellOnExit {
  CVar& cell;
  ~ReleaseCellOnExit() { cell.Release(); }
};

}  // namespace vorn
