/*
 * The tests check the value cell on its own, without running opcodes: who owns a text buffer, how
 * assignment acts on each kind of target, the stored byte layout and the pool of temporary cells.
 * Fresh supplies empty cells, and AssignValue does most of the work, choosing by the target
 * whether to reuse a buffer, allocate one, follow a pointer or call an object. Cells that own
 * something are released by hand, and several tests check reference counts around that.
 */
#include <gtest/gtest.h>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "engine/services/memory_blocks.h"
#include "tests/engine/interp/fake_fields.h"

namespace vorn {
namespace {

// Returning the cell by value is harmless because an empty cell owns no text or object.
CVar Fresh() {
  CVar c{};
  c.flags = 0;
  c.sysvar = 0;
  c.reserved = 0;
  c.Init();
  return c;
}

TEST(ValueCell, FlagTableMarksWhatMustBeReleased) {
  for (int code : {36, 41, 42, 43, 44, 45, 48, 54}) EXPECT_TRUE(TypeFlags(code) & kFlagsNeedRelease) << code;
  for (int code : {0, 32, 33, 34, 35, 37, 38, 46, 59, 61}) EXPECT_FALSE(TypeFlags(code) & kFlagsNeedRelease) << code;
  EXPECT_EQ(ValueTypeFlags[59], 0x032Fu);  // the untyped null passes every value-kind test
}

TEST(ValueCell, SetEmptyOfType) {
  // The second number is the type the cell ends up with, which may differ from the code asked for:
  // 34 gives 52, while 36 stays 36.
  struct Case { uint8_t code; uint8_t type; } cases[] = {
      {34, 52}, {33, 51}, {32, 50}, {36, 36}, {35, 35}, {37, 37}, {38, 38}, {43, 60}, {45, 58}};
  for (auto [code, type] : cases) {
    CVar c = Fresh();
    c.SetEmptyOfType(code);
    EXPECT_EQ(c.type, type) << int(code);
    c.Release();
  }
  CVar dt = Fresh();
  dt.SetEmptyOfType(38);
  EXPECT_EQ(dt.Int(), kBlankDate);
  EXPECT_EQ(static_cast<int32_t>(dt.w[1]), kBlankTime);
}

TEST(ValueCell, SameLengthAssignmentReusesAnUnsharedBuffer) {
  InitTempCellPool();
  CVar target = Fresh(), source = Fresh();
  target.SetString(u"abc");
  const char16_t* buffer = target.Text();
  source.SetStringRef(u"xyz", 3);  // borrowed: the characters are copied
  AssignValue(source, target);
  // The same address proves that the three characters were copied into the existing buffer, which
  // is allowed because the target is its only holder.
  EXPECT_EQ(target.Text(), buffer);
  EXPECT_EQ(target.View(), u"xyz");
  target.Release();
}

TEST(ValueCell, SharedBufferIsNotOverwritten) {
  CVar a = Fresh(), b = Fresh(), source = Fresh();
  a.SetString(u"abc");
  AssignValue(a, b);  // owned text: shared
  EXPECT_EQ(a.Text(), b.Text());
  // Both cells point to one block. Writing "xyz" into it through b would change a as well, so the
  // next assignment must give b a buffer of its own and bring this count back to 1.
  EXPECT_EQ(MemBlockRefCount(a.Text()), 2u);
  source.SetStringRef(u"xyz", 3);
  AssignValue(source, b);
  EXPECT_NE(a.Text(), b.Text());
  EXPECT_EQ(a.View(), u"abc");
  EXPECT_EQ(b.View(), u"xyz");
  EXPECT_EQ(MemBlockRefCount(a.Text()), 1u);
  a.Release();
  b.Release();
}

TEST(ValueCell, BorrowedTargetIsNeverWrittenInto) {
  // A target holding a borrowed (static) text of the same length gets its own buffer.
  static const char16_t kStatic[] = u"abc";
  CVar target = Fresh(), source = Fresh();
  target.SetStringRef(kStatic, 3);
  source.SetStringRef(u"xyz", 3);
  AssignValue(source, target);
  EXPECT_EQ(std::u16string(kStatic), u"abc");
  EXPECT_EQ(target.View(), u"xyz");
  EXPECT_FALSE(target.TextBorrowed());
  target.Release();
}

TEST(ValueCell, IndirectAndNullAssignment) {
  CVar real = Fresh(), indirect = Fresh(), value = Fresh();
  indirect.type = kTypeIndirect;
  // The first word holds the address of the real cell. Assignment follows it and leaves the
  // indirect cell itself unchanged.
  indirect.PutPtr(0, &real);
  value.SetInt(5);
  AssignValue(value, indirect);
  EXPECT_EQ(real.type, kTypeInteger);
  EXPECT_EQ(real.Int(), 5);
  EXPECT_EQ(indirect.type, kTypeIndirect);

  InitTempCellPool();
  AssignValue(SharedUntypedNull(), real);
  EXPECT_EQ(real.type, kTypeNull);
  EXPECT_EQ(real.flags & kOwnBits, kOwnBorrowedText);
  real.Release();  // never frees the shared empty text
  EXPECT_EQ(SharedUntypedNull().Text(), SharedEmptyText());
}

// Remembers the last member set, which shows that an assignment reached the object and not the
// cell. refs starts at 1 for the test itself.
struct Recorder final : IMemberContainer {
  ISupports* QueryInterface(int id) override { return id == kIidMemberContainer ? this : nullptr; }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }
  bool FindMember(uint16_t, uint32_t*, uint32_t) override { return false; }
  void GetMember(uint32_t id, VarType& out) override { AsCVar(&out)->SetInt(static_cast<int32_t>(id) * 10); }
  void SetMember(uint32_t id, const VarType& v) override {
    lastId = id;
    lastValue = AsCVar(&v)->Int();
  }
  uint32_t refs = 1, lastId = 0;
  int32_t lastValue = 0;
};

TEST(ValueCell, MemberReferenceTargetSetsTheMember) {
  Recorder object;
  CVar ref = Fresh(), value = Fresh();
  ref.SetObject(&object);
  EXPECT_EQ(object.refs, 2u);
  // A nonzero third word makes the cell refer to a member, so the assignment below calls
  // SetMember(4, 9) and the cell keeps its object.
  ref.SetWord(2, 4);  // member id 4
  value.SetInt(9);
  AssignValue(value, ref);
  EXPECT_EQ(object.lastId, 4u);
  EXPECT_EQ(object.lastValue, 9);
  EXPECT_EQ(ref.type, kTypeObject);
  // With the member id cleared the cell is a plain object again, and Release returns the one
  // reference that SetObject took.
  ref.SetWord(2, 0);
  ref.Release();
  EXPECT_EQ(object.refs, 1u);
}

TEST(ValueCell, FieldSourcesBecomePlainValues) {
  testing::FakeFieldLayer fields;
  CVar target = Fresh();
  VarType charField = fields.Cell({25, 5, 0, false, 0, u"hello"});
  AssignValue(charField, target);
  EXPECT_EQ(target.type, kTypeString);
  EXPECT_EQ(target.View(), u"hello");
  VarType nullDate = fields.Cell({2, 8, 0, true});
  // The target still owns "hello" at this point; the null date must replace it, keeping its own
  // type of null.
  AssignValue(nullDate, target);
  EXPECT_EQ(target.type, kTypeNullDate);
  target.Release();
}

TEST(ValueCell, StoredFormIsTwentyLittleEndianBytes) {
  CVar c = Fresh();
  c.SetDouble(1.5);  // 0x3FF8000000000000
  c.reserved = 0xAB;
  StoredCell s;
  StoreCellWords(c, s);
  // The low half of 1.5 is all zeros and the high half 0x3FF80000 is stored lowest byte first,
  // ending in F8 3F. The type 33 is byte 16 and the reserved byte follows it.
  const uint8_t expected[20] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 33, 0xAB, 0, 0};
  EXPECT_EQ(0, std::memcmp(s.bytes, expected, 20));
  CVar back = Fresh();
  LoadCellWords(s, back);
  EXPECT_EQ(back.type, kTypeNumber);
  EXPECT_EQ(back.Num(), 1.5);
}

TEST(ValueCell, TempPoolGrowsAndResets) {
  ResetTempCellPool(false);
  std::vector<CVar*> cells;
  // The pool was reset to no cells in use, so the 501st cell is the one that no longer fits the
  // first block.
  for (int i = 0; i < 501; ++i) cells.push_back(ValueCellBlock());
  EXPECT_EQ(TempCellStats().blocks, 2u);
  EXPECT_EQ(TempCellStats().inUse, 501u);
  cells[0]->SetString(u"kept");
  ResetTempCellPool(true);
  EXPECT_EQ(TempCellStats().blocks, 1u);
  // A reset with true keeps the first 30 cells, the system variables, and cells[0] is among them
  // because it was the first handed out after the full reset.
  EXPECT_EQ(TempCellStats().inUse, 30u);
  EXPECT_EQ(cells[0]->type, kTypeString);  // a system-variable cell survives
  // Replaces the kept string with a logical before the full reset gives the cell up.
  cells[0]->SetLogical(0);
  ResetTempCellPool(false);
}

TEST(ValueCell, GettersRaiseTypeMismatch) {
  CVar c = Fresh();
  c.SetInt(1);
  try {
    c.GetObject();
    // Reached only if no error was raised; without it a getter that silently accepted an integer
    // would pass the test.
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 163);
  }
}

}  // namespace
}  // namespace vorn
