/*
 * Implements the tagged value cell: the type code picks kind bits from a table, and those bits,
 * with the borrowed-text flag, decide what a cell owns. Set calls release the old content before
 * storing a new type and payload, while Init calls overwrite without releasing. AssignValue builds
 * on this to pass a value between cells, sharing counted texts, copying borrowed ones and then
 * notifying a watcher. Cells live in counted blocks kept on one list, and the pool of temporary
 * cells is cut from such blocks. InitTempCellPool sets up that pool together with the shared cells
 * and the shared empty buffer.
 */
#include "engine/interp/value.h"

#include "engine/interp/memory_listing.h"

#include <cstdlib>
#include <list>
#include <new>
#include <unordered_map>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/sysvar_check.h"
#include "engine/objects/supports.h"
#include "engine/services/fields.h"
#include "engine/services/memory_blocks.h"

namespace vorn {

// clang-format off
// Kind bits per type code:   N 0001 L 0002 C 0004 D 0008 M 0010 T 0020 K 0040 O 0080
//                            Z 0100 V 0200 FA 0400 FB 0800 R 1000 A 2000 J 4000
const uint32_t ValueTypeFlags[64] = {
  0x0000,  // 0  free
  0x0404,  // 1  C FA
  0x0408,  // 2  D FA
  0x0414,  // 3  C M FA
  0x0402,  // 4  L FA
  0x0401,  // 5  N FA
  0x0401,  // 6  N FA
  0x1401,  // 7  N FA R
  0x0401,  // 8  N FA
  0x0404,  // 9  C FA
  0x0420,  // 10 T FA
  0x0428,  // 11 D T FA
  0x0401,  // 12 N FA
  0x0401,  // 13 N FA
  0x1401,  // 14 N FA R
  0x0404,  // 15 C FA
  0x0400,  // 16 FA
  0x0400,  // 17 FA
  0x0400,  // 18 FA
  0x0400,  // 19 FA
  0x0400,  // 20 FA
  0x0801,  // 21 N FB
  0x1801,  // 22 N FB R
  0x0802,  // 23 L FB
  0x0808,  // 24 D FB
  0x0804,  // 25 C FB
  0x0814,  // 26 C M FB
  0x0828,  // 27 D T FB
  0x1801,  // 28 N FB R
  0x0801,  // 29 N FB
  0x0800,  // 30 FB
  0x0800,  // 31 FB
  0x0201,  // 32 N V         integer
  0x1201,  // 33 N V R       number
  0x0202,  // 34 L V         logical
  0x0208,  // 35 D V         date
  0x2204,  // 36 C V A       string
  0x0220,  // 37 T V         time
  0x0228,  // 38 D T V       date-time
  0x0200,  // 39 V
  0x4200,  // 40 V J         object kind
  0x4228,  // 41 D T V J     date object
  0x4204,  // 42 C V J       string object
  0x4280,  // 43 O V J       object reference
  0x2240,  // 44 K V A       codeblock
  0x0240,  // 45 K V         function pointer
  0x0200,  // 46 V           variable reference
  0x0800,  // 47 FB          calculated field
  0x2200,  // 48 V A         bookmark
  0x0200,  // 49 V
  0x0301,  // 50 N Z V       null integer
  0x1301,  // 51 N Z V R     null number
  0x0302,  // 52 L Z V       null logical
  0x0308,  // 53 D Z V       null date
  0x2304,  // 54 C Z V A     null string
  0x0320,  // 55 T Z V       null time
  0x0328,  // 56 D T Z V     null date-time
  0x0300,  // 57 Z V         null bookmark
  0x0300,  // 58 Z V         null function pointer or codeblock
  0x032F,  // 59 N L C D T Z V untyped null
  0x0300,  // 60 Z V         null object
  0x0200,  // 61 V           indirect
  0x0200,  // 62 V
  0x0200,  // 63 V
};
// clang-format on

namespace {

bool poolReady = false;
CVar resultCell;
CVar untypedNullCell;
CVar markerCell;
char16_t* sharedOneCharBuffer = nullptr;
char16_t* oneCharTexts[256] = {};
// A static array and not a memory block, so its address must not reach the block reference
// counter; ReleaseText and AddRefText test for it.
const char16_t kEmptyText[1] = {0};

// Built on first use, so it can be reached while other statics are still being constructed. The
// map holds bare pointers and counts no reference to a watcher, which must therefore outlive its
// entry.
std::unordered_map<const VarType*, ISupports*>& WatchedCells() {
  static std::unordered_map<const VarType*, ISupports*> map;
  return map;
}

void NotifyWatcher(const VarType* cell, int code) {
  auto& map = WatchedCells();
  auto it = map.find(cell);
  if (it == map.end()) return;
  if (auto* sink = QueryAs<INotify>(it->second, kIidNotify)) sink->Notify(code);
}

// Word 0 of a codeblock cell is either a block address or a small routine number. Values up to
// 0xFFFF count as numbers and must not be passed to the block reference counter.
bool IsCodeblockBlock(uint64_t w0) { return w0 > 0xFFFF; }

// A codeblock block is a memory block (kind 5); its source text follows the code.
void* CodeblockBlockOf(const VarType& c) { return reinterpret_cast<void*>(c.w[0]); }

}  // namespace

[[noreturn]] void RaiseKindMismatch(unsigned kindName) {
  ThrowRuntimeError(163, CompilerMessageText(kindName));
}

void ObjectAddRef(ISupports* object) {
  if (object) object->AddRef();
}
void ObjectRelease(ISupports* object) {
  if (object) object->Release();
}
void TouchObject(ISupports* object) {
  ObjectAddRef(object);
  ObjectRelease(object);
}

// n includes the terminator: a text of 5 characters asks for 6 and gets a block of 12 bytes. An
// empty text asks for 1 and gets the shared buffer with one more reference, where nothing but zero
// may be written because other empty strings point at it.
char16_t* AllocStringChars(uint32_t n) {
  if (n <= 1) {
    if (!sharedOneCharBuffer) InitTempCellPool();
    MemBlockAddRef(sharedOneCharBuffer);
    return sharedOneCharBuffer;
  }
  return static_cast<char16_t*>(MemBlockAlloc(size_t(n) * 2, kStringTextBlock));
}

// The caller must write the terminator as well, since the block is not zeroed. Lack of memory
// raises error 107, so null is not returned.
char16_t* AllocStringCharsUnfilled(uint32_t n) {
  if (n <= 1) return AllocStringChars(n);
  void* text = MemBlockAllocUnfilledOrNull(size_t(n) * 2, kStringTextBlock);
  if (!text) RaiseError(107);
  return static_cast<char16_t*>(text);
}

// c must be below 256, because the slot is c & 0xFF: 0x141 would land on slot 0x41 and share its
// text. The table keeps one reference and the caller gets another, so MakeOwnString sees a shared
// block and copies it before a change.
char16_t* SharedOneCharText(char16_t c) {
  char16_t*& text = oneCharTexts[c & 0xFF];
  if (!text) {
    // Kind 4, as the shared empty buffer: a shared text, never a cell's own.
    text = static_cast<char16_t*>(MemBlockAlloc(4, 4));
    text[0] = c;
    text[1] = 0;
  }
  MemBlockAddRef(text);
  return text;
}

void ReleaseText(const char16_t* text) {
  if (text && text != kEmptyText) MemBlockRelease(const_cast<char16_t*>(text));
}
void AddRefText(const char16_t* text) {
  if (text && text != kEmptyText) MemBlockAddRef(const_cast<char16_t*>(text));
}

const char16_t* SharedEmptyText() { return kEmptyText; }
CVar& SharedResultCell() {
  if (!poolReady) InitTempCellPool();
  return resultCell;
}
CVar& SharedUntypedNull() {
  if (!poolReady) InitTempCellPool();
  return untypedNullCell;
}
CVar& MarkerCell() { return markerCell; }

// A cell has one watcher at a time; a second call replaces the first. The flag lets AssignValue
// skip the map lookup for cells nobody watches, so flag and map entry have to change together.
void WatchCell(VarType* cell, ISupports* watcher) {
  WatchedCells()[cell] = watcher;
  cell->flags |= kCellWatched;
}
void UnwatchCell(VarType* cell) {
  WatchedCells().erase(cell);
  cell->flags &= ~kCellWatched;
}

// ---- cell operations ----

void CVar::Init() {
  // Nothing is released, and words 1 to 3 and the text-ownership bits stay as they were. Raw
  // memory must be zeroed first, as the calloc in NewCellBlock does.
  type = kTypeLogical;
  w[0] = 0;
  sysvar = 0;
  flags &= ~kCellWatched;
}

void CVar::Clear() {
  Release();
  type = kTypeLogical;
  w[0] = 0;
}

// Only relabels the cell: the payload is neither released nor changed, so the words must already
// suit the new type.
void CVar::SetType(uint8_t code) {
  type = code;
  sysvar = 0;
  flags &= ~kCellWatched;
}

namespace {
// What a cell owns, read from its kind bits alone: a code kind (K) holds its
// object in word 1 and, with A, a code block in word 0; a character kind
// with A owns its text unless it is borrowed; every other kind that needs a
// release (J, or A alone: the bookmark) holds its object in word 0.
struct OwnedParts {
  void* block = nullptr;
  const char16_t* text = nullptr;
  ISupports* object = nullptr;
};
OwnedParts PartsOwnedBy(const CVar& c) {
  OwnedParts parts;
  const uint32_t f = c.Flags();
  if (!(f & kFlagsNeedRelease)) return parts;
  if (f & kFlagCode) {
    if ((f & kFlagOwnsBlock) && IsCodeblockBlock(c.w[0])) parts.block = CodeblockBlockOf(c);
    parts.object = c.Ptr<ISupports>(1);
  } else if ((f & kFlagCharacter) && (f & kFlagOwnsBlock)) {
    // The A bit matters here: a string (0x2204) owns its text, while a string object (0x4204) has
    // C without A and falls through to the object in word 0.
    if (!c.TextBorrowed()) parts.text = c.Text();
  } else {
    parts.object = c.Ptr<ISupports>(0);
  }
  return parts;
}
}  // namespace

ISupports* HeldObject(const VarType& cell) { return PartsOwnedBy(*AsCVar(&cell)).object; }

// Type and words are left in place, so the cell still names what it gave up. It needs a new type
// or payload before the next Release, or the same reference would be dropped twice.
void CVar::ReleaseOwned() {
  const OwnedParts parts = PartsOwnedBy(*this);
  if (parts.block) MemBlockRelease(parts.block);
  if (parts.text) ReleaseText(parts.text);
  if (parts.object) ObjectRelease(parts.object);
}

// Follows a raw copy of another cell. The ownership bits must be set before the call, because a
// borrowed text is recognised by them and must not be counted.
void CVar::AddRefOwned() {
  const OwnedParts parts = PartsOwnedBy(*this);
  if (parts.block) MemBlockAddRef(parts.block);
  if (parts.text) AddRefText(parts.text);
  if (parts.object) ObjectAddRef(parts.object);
}

void CVar::SetInt(int32_t v) {
  Release();
  type = kTypeInteger;
  // The cast through uint32_t keeps the upper half zero: -1 is stored as 0x00000000FFFFFFFF, and
  // Int() reads the low half back as -1.
  w[0] = static_cast<uint32_t>(v);
}

// Joins two halves of a double: lo 0 and hi 0x3FF00000 give the bits 0x3FF0000000000000, which is
// 1.0.
void CVar::SetNumber(uint32_t lo, uint32_t hi) { SetDouble(std::bit_cast<double>(uint64_t(hi) << 32 | lo)); }

void CVar::SetDouble(double d) {
  Release();
  type = kTypeNumber;
  PutNum(d);
}

void CVar::SetLogical(int b) {
  Release();
  type = kTypeLogical;
  w[0] = b ? 1 : 0;
}

void CVar::InitDate(int32_t day) {
  type = kTypeDate;
  w[0] = static_cast<uint32_t>(day);
}
void CVar::InitTime(int32_t t) {
  type = kTypeTime;
  w[0] = static_cast<uint32_t>(t);
}
void CVar::InitDateTime(int32_t day, int32_t t) {
  type = kTypeDateTime;
  w[0] = static_cast<uint32_t>(day);
  w[1] = static_cast<uint32_t>(t);
}
void CVar::SetDate(int32_t day) { Release(); InitDate(day); }
void CVar::SetTime(int32_t t) { Release(); InitTime(t); }
void CVar::SetDateTime(int32_t day, int32_t t) { Release(); InitDateTime(day, t); }

// The copy is made before Release, so text may point into this cell's own buffer. n leaves out the
// terminator, which is why n + 1 characters are allocated.
void CVar::SetStringN(const char16_t* text, uint32_t n) {
  char16_t* buf = AllocStringCharsUnfilled(n + 1);
  if (n) std::memcpy(buf, text, size_t(n) * 2);
  buf[n] = 0;
  Release();
  type = kTypeString;
  PutPtr(0, buf);
  w[1] = n;
  flags &= ~kOwnBits;
}

void CVar::SetString(const char16_t* text) {
  uint32_t n = 0;
  if (text)
    while (text[n]) ++n;
  SetStringN(text ? text : kEmptyText, n);
}

// Takes no copy and no reference, so the text must outlive its use by the cell. The old content is
// not released either; a cell that owns something has to be released beforehand.
void CVar::SetStringRef(const char16_t* text, uint32_t n) {
  type = kTypeString;
  PutPtr(0, text);
  w[1] = n;
  flags = (flags & ~kOwnBits) | kOwnBorrowedText;
}

// Gives the caller a buffer for n characters with the length already set to n. With n = 0 this is
// the shared empty buffer, so nothing may be filled in.
char16_t* CVar::NewString(uint32_t n) {
  char16_t* buf = AllocStringChars(n + 1);
  buf[0] = 0;
  Release();
  type = kTypeString;
  PutPtr(0, buf);
  w[1] = n;
  flags &= ~kOwnBits;
  return buf;
}

// Here n is the whole buffer size, terminator included. The call replaces word 0 only: releasing
// the old content and setting type, length and ownership bits are up to the caller.
char16_t* CVar::AllocString(uint32_t n) {
  char16_t* buf = AllocStringChars(n);
  PutPtr(0, buf);
  return buf;
}

void CVar::SetFixedString(uint8_t code, uint32_t n) {
  Release();
  // The cell stays a plain logical until its new payload is complete, so an exception from the
  // allocation does not leave it naming the text just released.
  type = kTypeLogical;
  if (code == kTypeNullString) {
    char16_t* buf = AllocStringChars(n + 1);
    for (uint32_t i = 0; i < n; ++i) buf[i] = u' ';
    buf[n] = 0;
    PutPtr(0, buf);
    w[1] = n;
    flags &= ~kOwnBits;
  } else if (code == kTypeNull) {
    PutPtr(0, kEmptyText);
    w[1] = 0;
    flags = (flags & ~kOwnBits) | kOwnBorrowedText;
  }
  type = code;
}

// The order of the tests decides, as a type can carry several kind bits. Date with time comes
// before either alone, and floating before numeric because those types have both bits: type 33
// (0x1201) becomes a null number, type 32 (0x0201) a null integer. An untyped null has the
// character bit and becomes an empty string. A type with none of these bits, such as 16, leaves
// the cell untouched.
void CVar::SetEmptyOfType(uint8_t code) {
  uint32_t f = TypeFlags(code);
  if (f & kFlagCharacter) {
    SetStringN(kEmptyText, 0);
  } else if (f & kFlagLogical) {
    Release();
    type = kTypeNullLogical;
  } else if ((f & kFlagDate) && (f & kFlagTime)) {
    SetDateTime(kBlankDate, kBlankTime);
  } else if (f & kFlagTime) {
    SetTime(kBlankTime);
  } else if (f & kFlagDate) {
    SetDate(kBlankDate);
  } else if (f & kFlagFloating) {
    Release();
    type = kTypeNullNumber;
  } else if (f & kFlagNumeric) {
    Release();
    type = kTypeNullInteger;
  } else if (f & kFlagPlainObject) {
    Release();
    type = kTypeNullObject;
  } else if (f & kFlagCode) {
    Release();
    type = kTypeNullCode;
  }
}

// An object without a member container leaves the cell a logical false with no reference taken. On
// success the cell adds its own reference and the caller keeps the one it had.
void CVar::SetObject(ISupports* object) {
  Release();
  type = kTypeLogical;
  w[0] = 0;
  auto* container = QueryAs<IMemberContainer>(object, kIidMemberContainer);
  if (!container) return;
  object->AddRef();
  type = kTypeObject;
  PutPtr(0, object);
  PutPtr(1, container);
  // Zero means the object itself. A value left over from earlier content would make AssignValue
  // treat the cell as a member reference.
  w[2] = 0;
}

static void SetBoxedObject(CVar& c, ISupports* object, uint8_t code, int innerIid) {
  c.Release();
  c.type = kTypeLogical;
  c.w[0] = 0;
  auto* inner = QueryAs<IInnerValueCell>(object, innerIid);
  if (!inner) return;
  object->AddRef();
  c.type = code;
  c.PutPtr(0, object);
  c.PutPtr(1, QueryAs<IMemberContainer>(object, kIidMemberContainer));
  c.w[2] = 0;
  // Word 3 points at the value cell inside the object, which lets ToDate, StrLen and AsString read
  // it directly. The pointer holds no reference of its own and relies on the one taken for word 0.
  c.PutPtr(3, inner->InnerCell());
}

void CVar::SetDateObject(ISupports* object) { SetBoxedObject(*this, object, kTypeDateObject, kIidInnerDate); }

void CVar::SetStringObject(ISupports* object) {
  SetBoxedObject(*this, object, kTypeStringObject, kIidInnerString);
  // Clears bits left by an earlier string, which would otherwise mark the cell's text as borrowed.
  if (type == kTypeStringObject) flags &= ~kOwnBits;
}

// Adds a reference to the block and to the owner, so the caller's own references stay its own. The
// container pointer in word 2 is not counted separately; the owner's reference covers it.
void CVar::SetCodeblock(void* block, ISupports* owner) {
  Release();
  type = kTypeCodeblock;
  PutPtr(0, block);
  if (IsCodeblockBlock(w[0])) MemBlockAddRef(block);
  if (owner) {
    owner->AddRef();
    PutPtr(1, owner);
    PutPtr(2, QueryAs<IMemberContainer>(owner, kIidMemberContainer));
  } else {
    w[1] = w[2] = 0;
  }
}

void CVar::SetFunctionPointer(uint32_t routine, uint32_t extra, ISupports* owner) {
  if (routine == 0) {
    SetLogical(0);
    return;
  }
  Release();
  type = kTypeFunctionPointer;
  // Packs both numbers into word 0: routine 0x12 with extra 3 gives 0x00030012, from which
  // GetFunctionPointer returns 0x12 again.
  w[0] = (routine & 0xFFFF) | (uint64_t(extra & 0xFFFF) << 16);
  if (owner) {
    owner->AddRef();
    PutPtr(1, owner);
    PutPtr(2, QueryAs<IMemberContainer>(owner, kIidMemberContainer));
  } else {
    w[1] = w[2] = 0;
  }
}

// The size of the value tells the two forms apart: 0xFFFF is stored as a function pointer, 0x10000
// as a block address, and 0 ends as a logical false.
void CVar::SetRoutine(uint64_t value, ISupports* owner) {
  if (value > 0xFFFF)
    SetCodeblock(reinterpret_cast<void*>(value), owner);
  else
    SetFunctionPointer(static_cast<uint32_t>(value), 0, owner);
}

void CVar::SetBookmark(ISupports* bookmark) {
  Release();
  type = kTypeBookmark;
  PutPtr(0, bookmark);
  ObjectAddRef(bookmark);
}

ISupports* CVar::GetObject() const {
  if (!(Flags() & kFlagObjectKind)) RaiseKindMismatch(kKindObject);
  return Ptr<ISupports>(0);
}

void* CVar::GetCodeblock() const {
  if (type != kTypeCodeblock) RaiseKindMismatch(kKindCodeblock);
  return Ptr<void>(0);
}

uint32_t CVar::GetFunctionPointer() const {
  if (type != kTypeFunctionPointer) RaiseKindMismatch(kKindFunctionPointer);
  return static_cast<uint32_t>(w[0] & 0xFFFF);
}

uint64_t CVar::RoutineOf() const {
  if (type == kTypeCodeblock) return w[0];
  return GetFunctionPointer();
}

int16_t CVar::ToInt() const { return ValueToShort(*this); }
int32_t CVar::ToLong() const { return ValueToLong(*this); }
double CVar::ToDouble() const { return ValueToDouble(*this); }
int CVar::ToLogical() const { return ValueToLogical(*this); }

// Dates, date-times and date objects already hold the day number and are read directly; the rest
// go through the general conversion.
int32_t CVar::ToDate() const {
  if (type == kTypeDate || type == kTypeDateTime) return Int();
  if (type == kTypeDateObject) return Ptr<VarType>(3)->Int();
  return ValueToDayNumber(*this);
}

int32_t CVar::ToTime() const {
  if (type == kTypeTime) return Int();
  if (type == kTypeDateTime) return static_cast<int32_t>(w[1]);
  if (type == kTypeDateObject) return static_cast<int32_t>(Ptr<VarType>(3)->w[1]);
  return ValueToTime(*this);
}

uint32_t CVar::StrLen() const {
  if (type == kTypeString || type == kTypeNullString || type == kTypeNull) return Len();
  if (type == kTypeStringObject) return Ptr<VarType>(3)->Len();
  return ValueCharLength(*this);
}

uint32_t CVar::AnsiLength() const {
  if (type == 1) return FieldWidth();
  return ValueAnsiLength(*this);
}

uint32_t CVar::ToAnsi() const {
  switch (type) {
    case kTypeString:
    case kTypeStringObject:
      return ValueAnsiLength(*this);
    case kTypeNullString:
    case kTypeNull:
      return Len();
    default:
      return ValueAnsiLength(*this);
  }
}

// For a string the result points at the cell's own text and lasts as long as that text does. For a
// converted value it points into the shared buffer, which the next such conversion overwrites, so
// copy the first result before asking for a second.
const char16_t* CVar::AsString() const {
  if (type == kTypeString || type == kTypeNullString || type == kTypeNull) return Text();
  if (type == kTypeStringObject) return Ptr<VarType>(3)->Text();
  // Any other value is converted on a copy into one shared buffer.
  static std::u16string shared;
  CVar copy;
  copy.flags = 0;
  copy.sysvar = 0;
  copy.CopyValueFrom(*this);
  // The copy takes over the ownership bits before its AddRef, so that this AddRef and the release
  // on exit treat a text the same way.
  copy.flags = flags & kOwnBits;
  copy.AddRef();
  ReleaseCellOnExit release{copy};
  ValueCoerceToString(copy);
  shared.assign(copy.Text(), copy.Len());
  return shared.c_str();
}

void CVar::MakeOwnString() {
  if (type == kTypeNull) return;
  ValueCoerceToString(*this);
  if (type != kTypeString && type != kTypeNullString) return;
  // A text with a count of 1 that is not borrowed already belongs to this cell and is kept.
  // Otherwise the new buffer is filled before Release, while the old text is still there to read.
  if (TextBorrowed() || MemBlockRefCount(Text()) > 1) {
    uint8_t t = type;
    uint32_t n = Len();
    char16_t* buf = AllocStringCharsUnfilled(n + 1);
    std::memcpy(buf, Text(), size_t(n) * 2);
    buf[n] = 0;
    Release();
    type = t;
    PutPtr(0, buf);
    w[1] = n;
    flags &= ~kOwnBits;
  }
}

void CVar::BoxString() {
  ValueCoerceToString(*this);
  ISupports* object = NewStringObjectFromCell(*this);
  SetStringObject(object);  // releases the string cell first
  object->Release();  // the cell holds the reference now
}

// The missing half gets a default: a date alone is boxed with time 0, a time alone with the blank
// date. A field is loaded into the cell first, and a cell of another type returns unchanged.
void CVar::BoxDate() {
  if (IsField()) FieldCellToValue(*this);
  int32_t day, t;
  if (type == kTypeDateTime) {
    day = Int();
    t = static_cast<int32_t>(w[1]);
  } else if (type == kTypeDate) {
    day = Int();
    t = 0;
  } else if (type == kTypeTime) {
    day = kBlankDate;
    t = Int();
  } else {
    return;
  }
  ISupports* object = NewDateObjectFromValue(day, t);
  SetDateObject(object);
  object->Release();
}

void CVar::Box() {
  uint32_t f = Flags();
  // The untyped null has character, date and time bits, so without this test it would be boxed as
  // a string instead of raising the mismatch below.
  if (type != kTypeNull) {
    if (f & kFlagCharacter)
      BoxString();
    else if (f & (kFlagDate | kFlagTime))
      BoxDate();
  }
  if (!(Flags() & kFlagObjectKind) || type == kTypeNull) RaiseKindMismatch(kKindObject);
}

int CVar::Differs(const VarType& a, const VarType& b) {
  // Field cells are kept out because their words describe the field and hold no text pointer.
  if (a.Is(kFlagCharacter) && b.Is(kFlagCharacter) && !a.IsField() && !b.IsField()) {
    const CVar& ca = *AsCVar(&a);
    const CVar& cb = *AsCVar(&b);
    uint32_t la = ca.StrLen(), lb = cb.StrLen();
    if (la != lb) return 1;
    const char16_t* ta = a.type == kTypeStringObject ? a.Ptr<VarType>(3)->Text() : a.Text();
    const char16_t* tb = b.type == kTypeStringObject ? b.Ptr<VarType>(3)->Text() : b.Text();
    // Lengths are equal by now, so one length covers both texts. The result tells equal from
    // different and gives no order.
    return std::memcmp(ta, tb, size_t(la) * 2) != 0;
  }
  return a.w[0] != b.w[0];
}

CVar* CVar::Assign(const VarType& value) {
  AssignValue(value, *this);
  return this;
}

// ---- assignment ----

static void MakeUnsharedStringOfLength(CVar& target, uint32_t n) {
  // The existing buffer is kept only when its length fits and no other cell can see it. Otherwise
  // a fresh one replaces it; either way the caller has to write the characters.
  bool reuse = target.type == kTypeString && target.Len() == n && !target.TextBorrowed() &&
               MemBlockRefCount(target.Text()) <= 1 && target.Text() != sharedOneCharBuffer;
  if (reuse) return;
  target.Release();
  target.PutPtr(0, AllocStringChars(n + 1));
  target.flags &= ~kOwnBits;
  target.w[1] = n;
  target.type = kTypeString;
}

// Stores a value while keeping the target's own identity: CopyValueFrom leaves flags and sysvar
// alone, so a system variable keeps its number and a watched cell stays watched. Ownership bits
// are therefore carried over by hand where they matter.
void AssignValue(const VarType& sourceIn, VarType& targetIn) {
  VarType* targetCell = &targetIn;
  // A member reference: the assignment goes to the member.
  if ((targetCell->Flags() & kFlagObjectKind) && targetCell->Word(2) != 0) {
    targetCell->Ptr<IMemberContainer>(1)->SetMember(targetCell->Word(2), sourceIn);
    return;
  }
  // One level is followed, and the system-variable check and the watcher below are then those of
  // the cell pointed at.
  if (targetCell->type == kTypeIndirect) targetCell = targetCell->Ptr<VarType>(0);
  CVar& target = *AsCVar(targetCell);

  CVar replaced{};  // type 0: nothing to release unless a check replaces the source
  const VarType* source = &sourceIn;
  if (target.sysvar) {
    // sysvar holds the variable number plus 1, so that 0 can mean an ordinary cell. When the check
    // returns true, its replacement is assigned in place of the source and released on leaving the
    // function.
    if (CheckSystemVarValue(target.sysvar - 1, *source, replaced)) source = &replaced;
  }
  struct ReleaseReplaced {
    CVar& c;
    ~ReleaseReplaced() { c.Release(); }
  } releaseReplaced{replaced};

  uint8_t st = source->type;
  if ((st == kTypeString || st == kTypeNullString) && (source->flags & kOwnBorrowed)) {
    uint32_t n = source->Len();
    const char16_t* text = source->Text();
    if (target.type == kTypeString && text == target.Text()) {
      // Assigning a cell's own borrowed text to itself: nothing to copy.
    } else {
      MakeUnsharedStringOfLength(target, n);
      std::memmove(target.Text(), text, size_t(n) * 2);
      target.Text()[n] = 0;
    }
  } else if (st == kTypeString || st == kTypeNullString) {
    if (&target != source) {
      // The reference is taken before the target lets go, so the text survives even when both
      // cells already share it.
      AddRefText(source->Text());
      target.Release();
      target.CopyValueFrom(*source);
      target.flags = (target.flags & ~kOwnBits) | (source->flags & kOwnBits);
    }
  } else if (st == 25) {
    // Works on a copy of the field cell because the target may be the source itself, and preparing
    // the target's buffer would overwrite the field's description.
    CVar field;
    field.flags = 0;
    field.sysvar = 0;
    field.CopyValueFrom(*source);
    uint32_t width = field.FieldWidth();
    MakeUnsharedStringOfLength(target, width);
    uint32_t got = GetFieldLayer().ReadChars(field, target.Text(), width, 6);
    target.Text()[got] = 0;
    // The buffer is sized for the full width, but the length becomes the count actually read: a
    // width of 10 with 7 characters read leaves a string of length 7.
    target.w[1] = got;
  } else if (&target != source) {
    target.Release();
    target.CopyValueFrom(*source);
    // The target now holds the field's description, which is replaced in place by the field's
    // value.
    if (target.IsField()) {
      if (target.Is(kFlagMemo))
        ValueLoadMemo(target);
      else
        FieldCellToValue(target);
    } else if (st == kTypeNull) {
      target.flags = (target.flags & ~kOwnBits) | (source->flags & kOwnBits);
    } else if (target.NeedsRelease()) {
      target.AddRef();
    }
  }
  if (target.flags & kCellWatched) NotifyWatcher(&target, 1);
}

// ---- stored form ----

static void PutLE32(uint8_t* p, uint32_t v) {
  // Writes the low byte first whatever the machine's byte order: 0x11223344 becomes 44 33 22 11.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
static uint32_t GetLE32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Byte layout of a stored cell:
//   0  4  word 0          (a number: low half of the double)
//   4  4  word 1          (a number: high half of the double)
//   8  4  word 2
//  12  4  word 3
//  16  1  type code
//  17  1  reserved
//  18  1  flags
//  19  1  system variable
void StoreCellWords(const VarType& cell, StoredCell& out) {
  uint32_t words[4] = {cell.Word(0), cell.Word(1), cell.Word(2), cell.Word(3)};
  // In memory a double fills the whole of word 0, but a stored word has 32 bits, so it is split
  // over two: 1.0 gives word 0 = 0 and word 1 = 0x3FF00000. Other types store just the low half of
  // each word.
  if (cell.type == kTypeNumber) {
    words[0] = static_cast<uint32_t>(cell.w[0]);
    words[1] = static_cast<uint32_t>(cell.w[0] >> 32);
  }
  for (int i = 0; i < 4; ++i) PutLE32(out.bytes + 4 * i, words[i]);
  out.bytes[16] = cell.type;
  out.bytes[17] = cell.reserved;
  out.bytes[18] = cell.flags;
  out.bytes[19] = cell.sysvar;
}

// Overwrites the cell, flags and sysvar included, without releasing it or adding references.
void LoadCellWords(const StoredCell& in, VarType& cell) {
  for (int i = 0; i < 4; ++i) cell.w[i] = GetLE32(in.bytes + 4 * i);
  cell.type = in.bytes[16];
  cell.reserved = in.bytes[17];
  cell.flags = in.bytes[18];
  cell.sysvar = in.bytes[19];
  if (cell.type == kTypeNumber) {
    cell.w[0] |= cell.w[1] << 32;
    cell.w[1] = 0;
  }
}

// ---- cell blocks ----

namespace {

// Sits directly in front of the cells of a block. The stored list position lets a block be
// unlinked without a search.
struct CellBlockHeader {
  uint32_t count;
  CellBlockHeader* self;
  std::list<CellBlockHeader*>::iterator position;
};

std::list<CellBlockHeader*>& BlockList() {
  static std::list<CellBlockHeader*> blocks;
  return blocks;
}
std::list<CellBlockHeader*>::iterator blockIterator;

// Rounds the header up to the alignment of a cell, so the cells behind it are aligned: with
// alignment 8, a size of 20 becomes 24 and 24 stays 24.
constexpr size_t kCellBlockHeaderSize = (sizeof(CellBlockHeader) + alignof(CVar) - 1) & ~(alignof(CVar) - 1);

CellBlockHeader* HeaderOf(const CVar* cells) {
  return reinterpret_cast<CellBlockHeader*>(reinterpret_cast<char*>(const_cast<CVar*>(cells)) - kCellBlockHeaderSize);
}
CVar* CellsOf(CellBlockHeader* h) {
  return reinterpret_cast<CVar*>(reinterpret_cast<char*>(h) + kCellBlockHeaderSize);
}

// A large block asks for the memory first, as text blocks do (107).
CellBlockHeader* NewCellBlock(uint32_t count) {
  const size_t bytes = kCellBlockHeaderSize + size_t(count) * sizeof(CVar);
  if (!MemBlockMemoryLeftFor(bytes)) RaiseError(107);
  void* raw = std::calloc(1, bytes);
  if (!raw) RaiseError(107);
  auto* h = new (raw) CellBlockHeader{count, nullptr, {}};
  h->self = h;
  h->position = BlockList().insert(BlockList().end(), h);
  return h;
}

void UnlinkAndFree(CellBlockHeader* h) {
  BlockList().erase(h->position);
  h->~CellBlockHeader();
  std::free(h);
}

}  // namespace

CVar* CAllocBlockVars::AllocBlock(uint32_t count) {
  CellBlockHeader* h = NewCellBlock(count);
  CVar* cells = CellsOf(h);
  for (uint32_t i = 0; i < count; ++i) cells[i].Init();
  return cells;
}

// Takes the address AllocBlock returned, since the header is found by stepping back from it; a
// pointer to a later cell would give a wrong header. Null is ignored.
void CAllocBlockVars::FreeBlock(CVar* cells) {
  if (!cells) return;
  CellBlockHeader* h = HeaderOf(cells);
  for (uint32_t i = 0; i < h->count; ++i) cells[i].Release();
  UnlinkAndFree(h);
}

// The cells that are kept move bitwise, so their references pass to the new block and no count
// changes. Pointers into the old block are invalid afterwards.
CVar* CAllocBlockVars::ResizeBlock(CVar* cells, uint32_t count) {
  CellBlockHeader* old = HeaderOf(cells);
  CellBlockHeader* h = NewCellBlock(count);
  CVar* fresh = CellsOf(h);
  uint32_t keep = std::min(old->count, count);
  std::memcpy(static_cast<void*>(fresh), cells, size_t(keep) * sizeof(CVar));
  for (uint32_t i = keep; i < count; ++i) fresh[i].Init();
  UnlinkAndFree(old);
  return fresh;
}

// Ownership moves with the bytes, so the source block is freed without releasing its cells. The
// destination is overwritten without a release and must own nothing.
void CAllocBlockVars::MoveCells(CVar* from, CVar* to, uint32_t count) {
  std::memcpy(static_cast<void*>(to), from, size_t(count) * sizeof(CVar));
  UnlinkAndFree(HeaderOf(from));
}

bool CAllocBlockVars::FirstBlock() {
  blockIterator = BlockList().begin();
  return blockIterator != BlockList().end();
}

CVar* CAllocBlockVars::NextBlock() {
  if (blockIterator == BlockList().end()) return nullptr;
  CVar* cells = CellsOf(*blockIterator);
  // Advances before returning, so the caller may free the block it has just been given.
  ++blockIterator;
  return cells;
}

uint32_t CAllocBlockVars::CountOf(const CVar* cells) { return HeaderOf(cells)->count; }
size_t CAllocBlockVars::BlockCount() const { return BlockList().size(); }

CAllocBlockVars& GetAllocBlockVars() {
  static CAllocBlockVars allocator;
  return allocator;
}

// ---- temporary cells ----

namespace {
constexpr uint32_t kPoolBlockCells = 501;  // a link cell and 500 usable cells
constexpr uint32_t kPoolUsable = 500;
// Word 0 of a block's link cell holds the first usable cell of the next block, or zero in the last
// one. Word 0 of a free cell holds the next free cell.
CVar* poolFirst = nullptr;  // first usable cell of the first block
CVar* freeHead = nullptr;
uint32_t poolInUse = 0;
uint32_t poolTotal = 0;

CVar* LinkCellOf(CVar* firstUsable) { return firstUsable - 1; }

// Rebuilds the free list from this one block, replacing the previous list. Cells before skip are
// neither released nor chained and so stay in use.
void ChainFreeCells(CVar* first, uint32_t skip) {
  for (uint32_t i = skip; i < kPoolUsable; ++i) {
    CVar& c = first[i];
    c.Release();
    c.type = kTypeFree;
    c.PutPtr(0, i + 1 < kPoolUsable ? &first[i + 1] : nullptr);
  }
  freeHead = skip < kPoolUsable ? &first[skip] : nullptr;
}

CVar* NewPoolBlock() {
  CVar* block = GetAllocBlockVars().AllocBlock(kPoolBlockCells);
  block[0].type = kTypeFree;
  block[0].w[0] = 0;
  return block + 1;
}
}  // namespace

uint32_t TempCellPoolTotal() { return poolTotal; }

void InitTempCellPool() {
  if (poolReady) return;
  // Set before the work starts, so a call that comes back here during setup returns at once.
  poolReady = true;
  poolFirst = NewPoolBlock();
  ChainFreeCells(poolFirst, 0);
  poolTotal = kPoolUsable;
  poolInUse = 0;
  resultCell.flags = 0;
  resultCell.sysvar = 0;
  resultCell.Init();
  markerCell.flags = 0;
  markerCell.sysvar = 0;
  markerCell.type = kTypeFree;
  markerCell.w[0] = 0xFFFF;
  untypedNullCell.flags = 0;
  untypedNullCell.sysvar = 0;
  untypedNullCell.type = kTypeNull;
  untypedNullCell.PutPtr(0, kEmptyText);
  untypedNullCell.w[1] = 0;
  untypedNullCell.flags = kOwnBorrowedText;
  sharedOneCharBuffer = static_cast<char16_t*>(MemBlockAlloc(2, 4));
}

CVar* ValueCellBlock() {
  if (!poolReady) InitTempCellPool();
  if (!freeHead) {
    // With no free cell left, a block is added at the end of the chain of link cells, which raises
    // the total from 500 to 1000 the first time.
    CVar* first = NewPoolBlock();
    CVar* link = LinkCellOf(poolFirst);
    while (link->w[0]) link = LinkCellOf(link->Ptr<CVar>(0));
    link->PutPtr(0, first);
    ChainFreeCells(first, 0);
    poolTotal += kPoolUsable;
  }
  // The next free cell must be read before Init, which clears word 0. Words 1 to 3 keep what the
  // last user left there.
  CVar* cell = freeHead;
  freeHead = cell->Ptr<CVar>(0);
  ++poolInUse;
  cell->flags = 0;
  cell->sysvar = 0;
  cell->Init();
  return cell;
}

void FreeTempCell(CVar* cell) {
  if (!cell) return;
  cell->Release();
  if (cell->flags & kCellWatched) {
    NotifyWatcher(cell, 2);
    // The entry is keyed by address, and this address will be handed out again; left in place, it
    // would tie the watcher to an unrelated value.
    UnwatchCell(cell);
  }
  cell->type = kTypeFree;
  cell->PutPtr(0, freeHead);
  freeHead = cell;
  --poolInUse;
}

void ResetTempCellPool(bool keepSystem) {
  if (!poolReady) InitTempCellPool();
  CVar* link = LinkCellOf(poolFirst);
  CVar* next = link->Ptr<CVar>(0);
  while (next) {
    CVar* nextLink = LinkCellOf(next);
    // Read before the block is freed, because the link lives inside it. FreeBlock gets the link
    // cell, as that is the start of the allocated block.
    CVar* after = nextLink->Ptr<CVar>(0);
    GetAllocBlockVars().FreeBlock(nextLink);
    next = after;
  }
  // Ends the chain at the first block, so a later walk does not follow a pointer to freed memory.
  link->w[0] = 0;
  uint32_t keep = keepSystem ? 30 : 0;
  ChainFreeCells(poolFirst, keep);
  poolInUse = keep;
  poolTotal = kPoolUsable;
}

TempCellPoolStats TempCellStats() {
  uint32_t blocks = 0;
  if (poolReady)
    for (CVar* first = poolFirst; first; first = LinkCellOf(first)->Ptr<CVar>(0)) ++blocks;
  return {poolInUse, poolTotal, blocks};
}

}  // namespace vorn
