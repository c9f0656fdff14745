/*
 * The tests run value opcodes one at a time and read what they leave on the value stack. The
 * fixture's Exec copies an instruction to the front of a code block, points Regs.pc at it, calls
 * its handler and turns a RuntimeError into its number. Literals fill the same block from its far
 * end, since their operands count back from the end of the code. FakeObject and FakeWorkAreas
 * answer the handlers' questions about members and tables. The name table, settings and stack are
 * global, so a name that gains a variable or routine must pass through Forget for TearDown to
 * clear it.
 */
#include "engine/interp/value_access.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/literals.h"
#include "engine/interp/names.h"
#include "engine/interp/stack.h"
#include "engine/interp/startup.h"
#include "engine/services/output.h"
#include "engine/services/workareas.h"
#include "tests/engine/interp/fake_fields.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Interning alone gives a name no variable; the entry's variable pointer stays null until VarOf or
// a handler fills it.
uint16_t Id(const char16_t* name) { return NameTableInternSz(name); }

// A language object: named members, elements by integer subscripts, a class,
// and (when asked) the array interface that collects appended values.
class FakeObject final : public IMemberContainerOps, public IArrayInfo {
 public:
  explicit FakeObject(bool array = false) : array_(array) {}
  // The reference count is not raised here, so refs counts just the holders that called AddRef
  // themselves. Without the array flag the object answers null for kIidArray, which
  // OP_FILL_COLLECTION must turn into an error.
  ISupports* QueryInterface(int id) override {
    if (id == kIidMemberContainer) return static_cast<IMemberContainerOps*>(this);
    if (id == kIidArray && array_) return static_cast<IArrayInfo*>(this);
    return nullptr;
  }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }  // test objects live on the test's stack

  void Set(const char16_t* name, int32_t value) {
    uint32_t id = Member(Id(name), true);
    values[id].SetInt(value);
  }
  CVar& Value(const char16_t* name) { return values[Member(Id(name), true)]; }
  void SetElement(int i, int j, int32_t value) { values[ElementId(i, j, true)].SetInt(value); }
  int32_t Element(int i, int j) { return values[ElementId(i, j, true)].Int(); }

  // Bit 8 in the flags asks for a missing member to be created; without it the lookup fails and
  // *memberId is left untouched. The flags are recorded before the lookup, so a test can inspect
  // them after a failure too.
  bool FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) override {
    lastFlags = flags;
    auto it = names_.find(nameId);
    if (it == names_.end() && !(flags & 8)) return false;
    *memberId = Member(nameId, true);
    return true;
  }
  void GetMember(uint32_t memberId, VarType& out) override { AsCVar(&out)->Assign(values[memberId]); }
  void SetMember(uint32_t memberId, const VarType& value) override { AssignValue(value, values[memberId]); }
  // Elements take exactly two subscripts, and bit 8 creates a missing one as in FindMember. Their
  // ids come from the same counter as member ids, which lets GetMember and SetMember serve both
  // through one map.
  bool ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                       uint32_t flags) override {
    if (count != 2) return false;
    int i = subscripts[0]->Int(), j = subscripts[1]->Int();
    if (!elements_.count({i, j}) && !(flags & 8)) return false;
    *memberId = ElementId(i, j, true);
    return true;
  }
  ISupports* ContainingForm() override { return form; }
  void SetClass(uint16_t id) override { classId = id; }
  int32_t ClassId() override { return classId; }
  void TakeSourceFileName(std::u16string_view name) override { sourceFile = name; }
  uint8_t FrameObjectByte() override { return 0; }
  void ProtectMember(uint16_t nameId) override { protectedName = nameId; }
  int32_t ActivateOwnWorkAreaSet() override { return 5; }
  void ConstructorRefresh(int) override {}
  void AppendValue(const VarType& value) override { appended.push_back(AsCVar(&value)->ToLong()); }

  // Starts at 1 for the test itself, so an object held by one variable and nothing else stands at
  // 2.
  uint32_t refs = 1;
  uint32_t lastFlags = 0;
  int32_t classId = -1;
  int protectedName = -1;
  ISupports* form = nullptr;
  std::u16string sourceFile;
  std::vector<int32_t> appended;
  std::map<uint32_t, CVar> values;

 private:
  // Answers 0 when the name is unknown and create is false. Since next_ starts at 1, 0 is never a
  // real id, which matters because a zero third word in an object cell means no member.
  uint32_t Member(uint16_t nameId, bool create) {
    auto it = names_.find(nameId);
    if (it != names_.end()) return it->second;
    if (!create) return 0;
    uint32_t id = next_++;
    names_[nameId] = id;
    values[id].flags = 0;
    values[id].Init();
    return id;
  }
  uint32_t ElementId(int i, int j, bool create) {
    auto it = elements_.find({i, j});
    if (it != elements_.end()) return it->second;
    if (!create) return 0;
    uint32_t id = next_++;
    elements_[{i, j}] = id;
    values[id].flags = 0;
    values[id].Init();
    return id;
  }
  bool array_;
  uint32_t next_ = 1;
  std::map<uint16_t, uint32_t> names_;
  std::map<std::pair<int, int>, uint32_t> elements_;
};

// Work areas for tests: area i has driver handle 100 + i when a table is open.
class FakeWorkAreas final : public IWorkAreas {
 public:
  // The instance is registered for as long as it is in scope. A test that declares none runs on
  // the engine's default work areas.
  FakeWorkAreas() { RegisterWorkAreas(this); }
  ~FakeWorkAreas() override { RegisterWorkAreas(nullptr); }
  int selected = 0;
  std::map<int, uint16_t> aliases;                       // work area -> alias name id
  std::map<std::pair<uint16_t, int32_t>, VarType> fields;  // (name, handle) -> field cell
  std::map<uint16_t, VarType> fieldList;
  std::vector<int> open;

  int SelectedWorkArea() override { return selected; }
  int WorkAreaCount() override { return kDefaultWorkAreaCount; }
  // Only areas listed in open have a handle; the selected area may well have none and then gives
  // -1.
  int32_t DriverHandle(int area) override {
    for (int a : open)
      if (a == area) return 100 + area;
    return -1;
  }
  int WorkAreaOfDriver(int32_t handle) override { return handle >= 100 ? handle - 100 : -1; }
  int AliasWorkArea(uint16_t nameId) override {
    for (auto& [area, alias] : aliases)
      if (alias == nameId) return area;
    return -1;
  }
  // The key includes the handle, so a field placed under 101 is found through area 1 and not while
  // area 0 is selected.
  VarType* CachedField(uint16_t nameId, int32_t handle) override {
    auto it = fields.find({nameId, handle});
    return it == fields.end() ? nullptr : &it->second;
  }
  VarType* FieldListFind(uint16_t nameId, int32_t) override {
    auto it = fieldList.find(nameId);
    return it == fieldList.end() ? nullptr : &it->second;
  }
  // A fixed 99 that no variable or field cell in these tests holds, so seeing it proves that the
  // expression path was taken.
  void EvaluateFieldExpression(VarType&, CVar& out) override { out.SetInt(99); }
  void AssignField(VarType&, const VarType&) override {}
};

// Both bases lead to ISupports. Going through the same base as QueryInterface's member answer
// gives one pointer value, which the tests compare with the pointers found in cells.
ISupports* Obj(FakeObject& o) { return static_cast<IMemberContainerOps*>(&o); }

class ValueAccess : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitInterpreter();
    RegisterValueAccessHandlers();
  }
  // Settings and the current code block are saved before anything is changed. endOfCode is one
  // past the buffer because a literal's operand is its distance back from there.
  void SetUp() override {
    savedSettings_ = GetSetState();
    savedBlock_ = Regs.codeBlock;
    InitValueStack();
    Errors() = ErrorState{};
    slot_.code = bytes_.data();
    slot_.size = static_cast<uint16_t>(bytes_.size());
    slot_.loaded = 1;
    Interp().endOfCode = bytes_.data() + bytes_.size();
    Regs.codeBlock = &slot_;
  }
  // Cells are dropped from the stack first, while the variables and objects they may refer to
  // still exist.
  void TearDown() override {
    while (Regs.sp < Regs.fp) VmDrop();
    // The same id may be listed more than once: AMOUNT, for example, is added by Forget and again
    // by Var. Clearing e->variable after freeing it makes the second pass skip the cell instead of
    // freeing it twice.
    for (uint16_t id : made_) {
      NameEntry* e = NameTableEntry(id);
      if (e->variable) FreeTempCell(e->variable);
      e->variable = nullptr;
      e->flags = 0;
      e->procedure = nullptr;
    }
    // A test that stops inside a WITH leaves its object here; releasing and initialising the slot
    // gives the next test an empty one.
    WithSlot().Release();
    WithSlot().Init();
    // The settings as they were, not the bare defaults: the tests that run
    // after these in one process find the interpreter as it was started.
    GetSetState() = savedSettings_;
    Regs.codeBlock = savedBlock_;
    // SetParentClass and OP_CLASS_CONSTRUCTOR add parent links that would otherwise carry over
    // into later tests.
    ClearClassParentMap();
  }

  // A memory variable holding an integer (or given a cell's value).
  CVar* Var(const char16_t* name, int32_t value) {
    CVar c;
    c.flags = 0;
    c.Init();
    c.SetInt(value);
    return VarOf(name, c);
  }
  // Setting the same name again assigns into its existing cell, so pointers to the variable stay
  // valid. The name is handed to Forget on every call, which TearDown tolerates.
  CVar* VarOf(const char16_t* name, const VarType& value) {
    uint16_t id = Id(name);
    Forget(id);
    NameEntry* e = NameTableEntry(id);
    if (!e->variable) {
      e->variable = ValueCellBlock();
      e->flags = kVarOrdinary;
    }
    AssignValue(value, *e->variable);
    return e->variable;
  }
  // Objects live until after TearDown has released the variables.
  FakeObject& NewObject(bool array = false) { return objects_.emplace_back(array); }
  CVar* VarObject(const char16_t* name, FakeObject& object) {
    CVar c;
    c.flags = 0;
    c.Init();
    c.SetObject(Obj(object));
    CVar* v = VarOf(name, c);
    // Gives back the local cell's own reference, leaving the variable as the one holder besides
    // the test: refs is 2 afterwards.
    c.Release();
    return v;
  }
  // All routines share one record, which is enough for tests that only ask whether a name has a
  // procedure.
  void Routine(const char16_t* name) {
    uint16_t id = Id(name);
    Forget(id);
    NameTableEntry(id)->procedure = &dummyProcedure_;
  }
  // Names whose variables the test removes again.
  uint16_t Forget(uint16_t id) {
    made_.push_back(id);
    return id;
  }
  VarType* VariableOf(const char16_t* name) { return NameTableEntry(Id(name))->variable; }

  // A literal cell (a string's characters go below it); answers its operand.
  uint16_t Literal(const VarType& value) {
    used_ += kStoredCellSize;
    WriteLiteralCell(bytes_.data() + bytes_.size() - used_, value);
    return static_cast<uint16_t>(used_);
  }
  uint16_t StringLiteral(std::u16string_view text) {
    VarType v{};
    v.type = kTypeString;
    // The length is in characters, not bytes, and does not count the terminator.
    v.w[1] = text.size();
    const uint16_t offset = Literal(v);
    const size_t chars = 2 * text.size() + 2;
    // The characters end where the cell begins. For "hello" that is 2 * 5 + 2 = 12 bytes just
    // below the cell, the last two being the zero terminator; used_ then grows by 12 so that the
    // next literal lands below them.
    uint8_t* at = bytes_.data() + bytes_.size() - offset - chars;
    std::memcpy(at, text.data(), 2 * text.size());
    at[chars - 2] = at[chars - 1] = 0;
    used_ += chars;
    return offset;
  }

  // Runs one instruction's handler; answers the error number (0 for none).
  unsigned Exec(std::initializer_list<uint16_t> words) {
    std::copy(words.begin(), words.end(), reinterpret_cast<uint16_t*>(bytes_.data()));
    // Compares the test's word count with the length in the opcode table, so an instruction
    // written with a missing or extra operand is reported by its number.
    EXPECT_EQ(words.size(), OpcodeInfoTable[*words.begin()].Length()) << "opcode " << *words.begin();
    Regs.pc = reinterpret_cast<const uint16_t*>(bytes_.data());
    try {
      OpcodeHandlerTable[*words.begin()]();
    } catch (const RuntimeError& e) {
      // Set only when an error is raised; after a successful call it still holds the argument of
      // the last failure.
      argument = e.argument;
      return e.number;
    }
    return 0;
  }
  // Runs instructions in order; stops at the first error.
  unsigned Run(std::initializer_list<std::initializer_list<uint16_t>> program) {
    for (auto ins : program)
      if (unsigned e = Exec(ins)) return e;
    return 0;
  }
  void PushInt(int32_t v) {
    CVar* c = VmPush();
    c->type = kTypeInteger;
    c->w[0] = static_cast<uint32_t>(v);
  }
  void PushText(std::u16string_view s) {
    CVar* c = VmPush();
    c->type = kTypeFree;
    c->SetString(s);
  }
  // The stack grows towards lower addresses: Regs.sp[0] is the top, Regs.sp[1] the cell pushed
  // before it, and an empty stack has sp equal to fp.
  size_t Depth() const { return static_cast<size_t>(Regs.fp - Regs.sp); }

  std::u16string argument;
  ProcedureRecord dummyProcedure_{};

 private:
  std::vector<uint8_t> bytes_ = std::vector<uint8_t>(2048);
  CodeBlockSlot slot_;
  SetState savedSettings_;
  CodeBlockSlot* savedBlock_ = nullptr;
  size_t used_ = 0;
  std::vector<uint16_t> made_;
  // A deque keeps references to its elements valid when more are appended. That is needed because
  // variables and stack cells hold the addresses of these objects while NewObject adds others.
  std::deque<FakeObject> objects_;
};

// ---- names ----

TEST_F(ValueAccess, NameValuePrefersFieldThenVariableThenRoutine) {
  testing::FakeFieldLayer fieldLayer;
  FakeWorkAreas areas;
  areas.open = {0};
  const uint16_t amount = Forget(Id(u"AMOUNT"));
  VarType field = fieldLayer.Cell({5, 10, 0, false, 42});
  // The first word of a field cell carries the driver handle, here 100 for area 0, matching the
  // handle in the lookup key below.
  field.w[0] = 100;
  areas.fields[{amount, 100}] = field;
  Var(u"AMOUNT", 7);
  Var(u"ONLYVAR", 3);
  Routine(u"ONLYFUNC");

  ASSERT_EQ(Exec({OP_PUSH_NAME_VALUE, amount}), 0u);
  EXPECT_EQ(Regs.sp->type, 5) << "the field wins over the variable";
  EXPECT_EQ(Regs.sp->w[0], 100u);
  ASSERT_EQ(Exec({OP_PUSH_NAME_VALUE, Id(u"ONLYVAR")}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeInteger);
  EXPECT_EQ(Regs.sp->Int(), 3);
  ASSERT_EQ(Exec({OP_PUSH_NAME_VALUE, Id(u"ONLYFUNC")}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeFunctionPointer);
  EXPECT_EQ(Regs.sp->w[0], Id(u"ONLYFUNC"));
  // The name has no field, variable or routine, so the search ends in error 167 with the name as
  // its argument.
  EXPECT_EQ(Exec({OP_PUSH_NAME_VALUE, Id(u"NOSUCHNAME")}), 167u);
  EXPECT_EQ(argument, u"NOSUCHNAME");

  // M->AMOUNT reaches the variable behind the field.
  VmPushRaw(amount);
  ASSERT_EQ(Exec({OP_M_ALIAS_REF}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeVariableRef);
  EXPECT_EQ(ResolveVariableReference(*Regs.sp)->Int(), 7);

  // Under SET FIELDS a name missing from the field list is the variable.
  GetSetState().switches[kSetFields] = 1;
  // The cached field for handle 100 is still there, but fieldList is empty, so the lookup passes
  // over it and reaches the variable's 7.
  ASSERT_EQ(Exec({OP_PUSH_NAME_VALUE, amount}), 0u);
  EXPECT_EQ(Regs.sp->Int(), 7);
  // A field reference has no variable to fall back on, so the same missing list entry is error 25
  // here.
  EXPECT_EQ(Exec({OP_PUSH_FIELD_REF, amount}), 25u);
  EXPECT_EQ(argument, u"AMOUNT");
  areas.fieldList[amount] = VarType{};
  areas.fieldList[amount].type = kTypeCalculatedField;
  ASSERT_EQ(Exec({OP_PUSH_NAME_VALUE, amount}), 0u);
  EXPECT_EQ(Regs.sp->Int(), 99) << "a calculated field is evaluated";
}

// Slot 0 is the top of the stack at the moment an instruction runs. The slot forms overwrite
// reserved cells without moving the top, so the depth grows only at the final push.
TEST_F(ValueAccess, SlotFormsWriteReservedCellsInPlace) {
  Var(u"SLOTVAR", 11);
  const uint16_t text = StringLiteral(u"hello");
  ASSERT_EQ(Run({{OP_RESERVE_3},
                 {OP_SMALL_INT_SLOT0, 4},
                 {OP_NAME_VALUE_SLOT1, Id(u"SLOTVAR")},
                 {OP_LITERAL_SLOT2, text},
                 {OP_PUSH_NAME_ID, Id(u"SLOTVAR")}}),
            0u);
  // Three reserved cells plus the pushed name id. The push shifts the indexes by one: what was
  // written as slot 0 is now sp[1], slot 1 is sp[2] and slot 2 is sp[3].
  ASSERT_EQ(Depth(), 4u);
  EXPECT_EQ(Regs.sp[0].type, kTypeFree);
  EXPECT_EQ(Regs.sp[0].w[0], Id(u"SLOTVAR"));
  EXPECT_EQ(Regs.sp[1].type, kTypeFree);
  EXPECT_EQ(Regs.sp[1].Int(), 4);
  EXPECT_EQ(Regs.sp[2].Int(), 11);
  EXPECT_EQ(Regs.sp[3].View(), u"hello");
  EXPECT_TRUE(Regs.sp[3].TextBorrowed()) << "literal texts are not owned by their cells";

  // Pop the top into the cell that is slot 1 after the pop.
  ASSERT_EQ(Exec({OP_POP_TO_SLOT1}), 0u);
  // From the top the cells were name id, 4, 11, "hello". After the pop slot 1 is the cell holding
  // 11, which the name id replaces, leaving 4, name id, "hello".
  ASSERT_EQ(Depth(), 3u);
  EXPECT_EQ(Regs.sp[1].w[0], Id(u"SLOTVAR"));

  // Drop n: the count, then n cells; passing the frame register is 147.
  VmPushRaw(2);
  ASSERT_EQ(Exec({OP_DROP_N}), 0u);
  // The count itself is popped first, then 2 of the 3 remaining cells.
  EXPECT_EQ(Depth(), 1u);
  VmPushRaw(5);
  // Just one cell lies below the count, so dropping 5 would pass the frame register.
  EXPECT_EQ(Exec({OP_DROP_N}), 147u);
}

TEST_F(ValueAccess, ReservesAndPlaceholdersStopAtTheStackLimit) {
  // A reserve that does not fit is refused as a whole: the depth is still 0 afterwards.
  EXPECT_EQ(Exec({OP_RESERVE_N, static_cast<uint16_t>(kValueStackSlots)}), 148u);
  EXPECT_EQ(Depth(), 0u);
  ASSERT_EQ(Exec({OP_PUSH_PLACEHOLDERS_N, 2}), 0u);
  ASSERT_EQ(Depth(), 2u);
  // A placeholder is a string cell with a null text pointer. Marking the text as borrowed keeps a
  // later release from trying to free it.
  EXPECT_EQ(Regs.sp->type, kTypeString);
  EXPECT_EQ(Regs.sp->w[0], 0u);
  EXPECT_EQ(Regs.sp->flags & kOwnBits, kOwnBorrowedText);
  ASSERT_EQ(Exec({OP_PUSH_MINUS_ONE}), 0u);
  EXPECT_EQ(Regs.sp->Int(), -1);
  ASSERT_EQ(Exec({OP_PUSH_NAME_MARKER, 77}), 0u);
  // The marker packs 0xFFFF into the low half and the name id into the high half: 77 gives
  // 0x004DFFFF.
  EXPECT_EQ(Regs.sp->Word(0), 0xFFFFu | (77u << 16));
}

// Reading an unknown name is error 167 and creates nothing; taking a reference to it as an
// assignment target creates the variable, which starts as logical false.
TEST_F(ValueAccess, ReferenceCreatesAPrivateAndAssignmentWritesThroughIt) {
  const uint16_t fresh = Forget(Id(u"FRESHVAR"));
  ASSERT_EQ(VariableOf(u"FRESHVAR"), nullptr);
  EXPECT_EQ(Exec({OP_PUSH_EXISTING_VAR_REF, fresh}), 167u);
  EXPECT_EQ(argument, u"FRESHVAR");
  EXPECT_EQ(Exec({OP_PUSH_VAR_VALUE, fresh}), 167u);

  ASSERT_EQ(Exec({OP_PUSH_VAR_REF, fresh}), 0u);
  VarType* created = VariableOf(u"FRESHVAR");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->type, kTypeLogical);
  EXPECT_EQ(created->Int(), 0);
  EXPECT_EQ(NameTableEntry(fresh)->flags & kVarOrdinary, kVarOrdinary);
  EXPECT_EQ(Regs.sp->type, kTypeIndirect);
  // The reference holds the address of the variable's own cell, so an assignment through it
  // changes the variable and not a copy.
  EXPECT_EQ(Regs.sp->Ptr<VarType>(0), created);

  // x = 5: the value below, the reference on top.
  VmDrop();
  PushInt(5);
  // OP_ASSIGN consumes both the reference and the value beneath it, which is why the depth returns
  // to 0.
  ASSERT_EQ(Run({{OP_PUSH_VAR_REF, fresh}, {OP_ASSIGN, 1}}), 0u);
  EXPECT_EQ(Depth(), 0u);
  EXPECT_EQ(VariableOf(u"FRESHVAR")->Int(), 5);
  ASSERT_EQ(Exec({OP_PUSH_VAR_VALUE, fresh}), 0u);
  EXPECT_EQ(Regs.sp->Int(), 5);
}

TEST_F(ValueAccess, StoreAssignsInOrderAndEchoesOnce) {
  testing::CaptureOutput capture;
  RegisterOutputDevices(&capture);
  GetSetState().switches[kSwitchTalk] = 1;
  Forget(Id(u"SA"));
  Forget(Id(u"SB"));
  // STORE 5 TO sa, sb, sa: the last target pushed is assigned last.
  PushInt(5);
  // The stack from the bottom is 5, SA, SB, SA, 3: the value first, then the targets, and the
  // number of targets on top. SA appears twice to show that a repeated target is accepted.
  ASSERT_EQ(Run({{OP_PUSH_VAR_REF, Id(u"SA")},
                 {OP_PUSH_VAR_REF, Id(u"SB")},
                 {OP_PUSH_VAR_REF, Id(u"SA")},
                 {OP_PUSH_SMALL_INT, 3},
                 {OP_STORE, 1}}),
            0u);
  RegisterOutputDevices(nullptr);
  EXPECT_EQ(Depth(), 0u);
  EXPECT_EQ(VariableOf(u"SA")->Int(), 5);
  EXPECT_EQ(VariableOf(u"SB")->Int(), 5);
  // Three assignments give a single echo of the value.
  EXPECT_EQ(capture.out, u"\n         5");
}

TEST_F(ValueAccess, NameReferenceAndAliasForms) {
  testing::FakeFieldLayer fieldLayer;
  FakeWorkAreas areas;
  // Only area 1 has a table, while selected stays 0. Fields are thus reachable through an alias
  // but not by their bare names until the test selects area 1.
  areas.open = {1};
  const uint16_t cust = Forget(Id(u"CUSTOMER"));
  areas.aliases[1] = cust;
  const uint16_t city = Forget(Id(u"CITY"));
  VarType field = fieldLayer.Cell({1, 20, 0, false, 0, u"Paris"});
  field.w[0] = 101;
  areas.fields[{city, 101}] = field;
  Var(u"MVAR", 1);

  // 90 on a variable (no field in the selected work area 0).
  ASSERT_EQ(Exec({OP_PUSH_VAR_REF_2, Id(u"MVAR")}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeVariableRef);
  // The low byte of word 2 tells the kinds of reference apart: 1 for a memory variable, 0 for a
  // field.
  EXPECT_EQ(Regs.sp->Word(2) & 0xFF, 1u);
  VmDrop();
  EXPECT_EQ(Exec({OP_PUSH_VAR_REF_2, Id(u"NOWHERE")}), 167u);

  // customer->city and b->city by reference.
  for (std::u16string alias : {u"customer", u"B", u"2"}) {
    PushText(alias);
    VmPushRaw(city);
    ASSERT_EQ(Exec({OP_ALIAS_REF}), 0u) << std::string(alias.begin(), alias.end());
    EXPECT_EQ(Regs.sp->type, kTypeVariableRef);
    EXPECT_EQ(Regs.sp->Word(2) & 0xFF, 0u);
    // The name id sits in the low half and the driver handle in the high half. All three spellings
    // mean area 1, by alias name, by second letter and by the number 2 counted from 1, so each
    // gives handle 101.
    EXPECT_EQ(Regs.sp->Word(0), city | (101u << 16));
    VmDrop();
  }
  EXPECT_EQ(Depth(), 0u);
  PushText(u"customer");
  VmPushRaw(Id(u"MVAR"));
  // The alias is valid, but an alias other than M looks for fields only; the variable MVAR does
  // not count and the error is 25.
  EXPECT_EQ(Exec({OP_ALIAS_REF}), 25u);
  EXPECT_EQ(argument, u"MVAR");
  while (Depth()) VmDrop();
  PushText(u"nosuchalias");
  VmPushRaw(city);
  EXPECT_EQ(Exec({OP_ALIAS_REF}), 178u);
  EXPECT_EQ(argument, u"NOSUCHALIAS");
  while (Depth()) VmDrop();
  PushText(u"m ");
  VmPushRaw(Id(u"MVAR"));
  // The trailing blank and the lower case are ignored, so this is the M alias and reaches the
  // variable.
  ASSERT_EQ(Exec({OP_ALIAS_REF}), 0u);
  EXPECT_EQ(Regs.sp->Word(2) & 0xFF, 1u);
  EXPECT_EQ(Depth(), 1u);

  // 36 needs the field in the selected work area; 45 reads the cache only.
  areas.selected = 1;
  ASSERT_EQ(Exec({OP_PUSH_FIELD_REF, city}), 0u);
  EXPECT_EQ(Regs.sp->type, 1);
  ASSERT_EQ(Exec({OP_PUSH_FIELD_REF_CACHED, city}), 0u);
  areas.selected = 0;
  // Area 0 has no open table, so no handle leads to the cached field even though it is stored
  // under 101.
  EXPECT_EQ(Exec({OP_PUSH_FIELD_REF_CACHED, city}), 25u);
}

TEST_F(ValueAccess, FunctionPointersAndStaticInitialisation) {
  ASSERT_EQ(Exec({OP_PUSH_FUNCTION_POINTER, 321}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeFunctionPointer);
  EXPECT_EQ(Regs.sp->w[0], 321u);
  // The second word is the owning object, and a plain function pointer has none.
  EXPECT_EQ(Regs.sp->w[1], 0u);
  VmDrop();

  const uint16_t s = Forget(Id(u"STATICVAR$PROC"));
  VmPushRaw(s);
  // With no variable of that name yet, the test pushes true above the name id so that the
  // initialisation can still use it.
  ASSERT_EQ(Exec({OP_STATIC_INIT_TEST, s}), 0u);
  EXPECT_EQ(Depth(), 2u) << "the name id stays for the declaration";
  EXPECT_EQ(Regs.sp->Int(), 1);
  while (Depth()) VmDrop();
  Var(u"STATICVAR$PROC", 1);
  VmPushRaw(s);
  // Once the variable exists the name id is consumed and false takes its place, giving one cell
  // instead of two.
  ASSERT_EQ(Exec({OP_STATIC_INIT_TEST, s}), 0u);
  EXPECT_EQ(Depth(), 1u);
  EXPECT_EQ(Regs.sp->type, kTypeLogical);
  EXPECT_EQ(Regs.sp->Int(), 0);
}

// ---- work-area arguments ----

TEST_F(ValueAccess, WorkAreaArgumentsByLetterNumberAndAlias) {
  FakeWorkAreas areas;
  areas.open = {1};
  areas.aliases[1] = Forget(Id(u"ORDERS"));
  // With kAreaNumber the result is the area counted from 0, so "b" and 2 both give 1; with no
  // flags it is the driver handle, 101 for the same area.
  struct Case {
    std::u16string text;  // empty: the integer 2
    unsigned flags;
    int32_t expected;
  } cases[] = {
      {u"b", kAreaNumber, 1}, {u" B ", kAreaNumber, 1}, {u"", kAreaNumber, 1},
      {u"2", kAreaNumber, 1}, {u"_2", kAreaNumber, 1}, {u"SQL_2", kAreaNumber, 1},
      {u"orders", kAreaNumber, 1}, {u"orders", 0, 101}, {u"b", 0, 101},
  };
  for (const Case& c : cases) {
    if (c.text.empty())
      PushInt(2);
    else
      PushText(c.text);
    // -2 is neither an area nor the -1 used for "none", so a call that throws cannot pass for a
    // match.
    int32_t got = -2;
    try {
      got = ResolveWorkArea(c.flags);
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << "error " << e.number;
    }
    EXPECT_EQ(got, c.expected) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(Depth(), 0u);
  }
  // Input counts areas from 1, and so do the error arguments. "c" is a valid area, number 2 from
  // 0, but asking for its handle needs an open table: error 34 names it as 3.
  struct Failure {
    std::u16string text;
    unsigned flags;
    unsigned error;
    std::u16string argument;
  } failures[] = {
      {u"SQL_", kAreaNumber, 178, u"SQL_"}, {u"nosuch", kAreaNumber, 178, u"NOSUCH"},
      {u"226", kAreaNumber, 157, u"226"},
      {u"_0", kAreaNumber, 157, u"0 (work areas count from 1; SELECT (SELECT()) selects the next free one)"},
      {u"SELECT()", kAreaNumber, 178,
       u"SELECT() (a function that names a work area stands in parentheses: (SELECT()))"},
      {u"c", 0, 34, u"  3"},                {u"   ", kAreaNumber, 178, u""},
  };
  for (const Failure& f : failures) {
    PushText(f.text);
    try {
      ResolveWorkArea(f.flags);
      ADD_FAILURE() << "no error for " << std::string(f.text.begin(), f.text.end());
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, f.error) << std::string(f.text.begin(), f.text.end());
      EXPECT_EQ(e.argument, f.argument);
    }
    EXPECT_EQ(Depth(), 0u) << "the argument is dropped on errors too";
  }
  PushText(u"SQL_");
  // With kAreaNoError the text that raised 178 above gives -1 instead.
  EXPECT_EQ(ResolveWorkArea(kAreaNumber | kAreaNoError), -1);
  VmPushNull(kTypeNullInteger, 0);
  EXPECT_EQ(ResolveWorkArea(kAreaNumber | kAreaNullIsSelected), 0);
  // A function's optional work-area argument.
  areas.selected = 1;
  PushInt(0);
  // The top cell is the number of arguments passed. 0 means the argument was left out, so the
  // selected area 1 is the answer.
  EXPECT_EQ(PopWorkAreaArg(), 1);
  PushInt(1);
  PushInt(1);
  // One argument, whose value 1 is the first area and comes back as 0.
  EXPECT_EQ(PopWorkAreaArg(), 0);
  PushInt(0);
  EXPECT_EQ(PopWorkAreaHandleArg(), 101);
  EXPECT_EQ(Depth(), 0u);
}

// No FakeWorkAreas is registered here. Area numbers still resolve, 3 giving 2, but with no table
// open every request for a handle, alias or field fails.
TEST_F(ValueAccess, DefaultWorkAreasHaveNoTables) {
  PushInt(3);
  EXPECT_EQ(ResolveWorkArea(kAreaNumber), 2);
  PushInt(3);
  EXPECT_THROW(ResolveWorkArea(0), RuntimeError);
  PushText(u"noalias");
  EXPECT_THROW(ResolveWorkArea(kAreaNumber), RuntimeError);
  EXPECT_EQ(Errors().current, 178);
  EXPECT_EQ(Exec({OP_PUSH_FIELD_REF, Id(u"ANYFIELD")}), 25u);
}

TEST_F(ValueAccess, FieldReferenceTexts) {
  FakeWorkAreas areas;
  areas.open = {0, 1};
  areas.aliases[1] = Forget(Id(u"ORDERS"));
  // The name must be interned before parsing: a field name that is not yet in the table is error
  // 40. For the same reason "neverinterned12345" must not be interned by any test.
  const uint16_t qty = Id(u"QTY");
  // A result holds the driver handle in its high half and the name id in its low half. A bare name
  // uses the selected area 0, handle 100. M has no handle and gives 0xFFFF there; an alias on its
  // own gives 0xFFFF as the name.
  struct Case {
    std::u16string text;
    unsigned flags;
    uint32_t result;
    unsigned error;
  } cases[] = {
      {u"qty", 0, (100u << 16) | qty, 0},
      {u"orders->qty", 0, (101u << 16) | qty, 0},
      {u" b -> qty ", 0, (101u << 16) | qty, 0},
      {u"M->qty", 0, 0xFFFF0000u | qty, 0},
      {u"orders", kFieldRefAliasOnly, (101u << 16) | 0xFFFF, 0},
      {u"orders->", 0, kFieldRefFailed, 63},
      {u"qty other", 0, kFieldRefFailed, 97},
      {u"zz->qty", 0, kFieldRefFailed, 178},
      {u"qty+1", 0, kFieldRefFailed, 63},
      {u"a->b->c->d", 0, kFieldRefFailed, 63},
      {u"orders->neverinterned12345", 0, kFieldRefFailed, 40},
      {u":qty:", 0, (100u << 16) | qty, 0},
      {u":qty", 0, kFieldRefFailed, 63},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFieldReference(c.text, c.flags), c.result) << std::string(c.text.begin(), c.text.end());
    // Expecting 0 for ":qty:" right after a failing case also checks that a successful parse
    // clears the previous error.
    EXPECT_EQ(Errors().current, c.error) << std::string(c.text.begin(), c.text.end());
  }
  ParseFieldReference(u"qty other", 0);
  EXPECT_EQ(Errors().sharedArgument, u"other");
}

// Scoped variables are stored under decorated names, and the scope part is the routine's name or
// the source file's base name in upper case: main.prg gives MAIN.
TEST_F(ValueAccess, LocalVariableNamesAndQualifiedTexts) {
  Interp().routineName = u"PROC";
  Interp().sourceFile = u"c:\\app\\main.prg";
  PushCallFrame(0, kFrameOwnLevel, nullptr);
  std::u16string out;
  // The routine has no procedure chain: the program's file scope, step 1 only.
  Var(u"CNT$MAIN", 1);
  EXPECT_EQ(FindLocalVariableName(u"cnt"), Id(u"CNT$MAIN"));
  // Only the leading name is replaced, wrapped in colons, and the rest of the text is kept. The
  // result is 1 when the text was changed and 0 when it was not.
  EXPECT_EQ(QualifyFieldName(u"cnt.total", out, true), 1);
  EXPECT_EQ(out, u":CNT$MAIN:.total");
  EXPECT_EQ(QualifyFieldName(u"M->cnt", out, true), 1);
  EXPECT_EQ(out, u"M->:CNT$MAIN:");
  // An alias other than M names a field, so the local variable of that name must not be put in its
  // place.
  EXPECT_EQ(QualifyFieldName(u"orders->cnt", out, true), 0);
  EXPECT_EQ(out, u"orders->cnt");
  EXPECT_EQ(QualifyFieldName(u"cnt", out, false), 0);

  // With a defined routine: its locals, its statics, then the file's statics
  // unless a plain variable of the name exists.
  ProcedureRecord defined{};
  defined.defined = 1;
  // The record is a local of this test; passing PROC through Forget makes TearDown clear the
  // pointer to it.
  NameTableEntry(Forget(Id(u"PROC")))->procedure = &defined;
  Var(u"TOT$$PROC", 2);
  Var(u"FS$$MAIN", 3);
  EXPECT_EQ(FindLocalVariableName(u"tot"), Id(u"TOT$$PROC"));
  EXPECT_EQ(FindLocalVariableName(u"fs"), Id(u"FS$$MAIN"));
  Var(u"FS", 4);
  // The plain variable FS now hides the file's static FS$$MAIN, and -1 means that the name is used
  // as written.
  EXPECT_EQ(FindLocalVariableName(u"fs"), -1);
  // CNT$MAIN still exists, but inside a defined routine the single-dollar scope is the routine
  // PROC, not the file.
  EXPECT_EQ(FindLocalVariableName(u"cnt"), -1);
  ReturnFromCall();
  Interp().routineName.clear();
  Interp().sourceFile = nullptr;
}

// ---- members and elements ----

TEST_F(ValueAccess, MembersAndElements) {
  FakeObject& object = NewObject();
  object.Set(u"LEFT", 10);
  object.SetElement(2, 3, 23);
  VarObject(u"OBJ", object);
  const uint16_t obj = Id(u"OBJ"), left = Id(u"LEFT");

  // The object is taken from the stack; the operands are the member's name id and a flag that is 1
  // when the member is to be called.
  ASSERT_EQ(Run({{OP_PUSH_VAR_VALUE, obj}, {OP_MEMBER_VALUE, left, 0}}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeInteger);
  EXPECT_EQ(Regs.sp->Int(), 10);
  VmDrop();
  EXPECT_EQ(Run({{OP_PUSH_VAR_VALUE, obj}, {OP_MEMBER_VALUE, Id(u"MISSING"), 1}}), 167u);
  EXPECT_EQ(argument, u"MISSING");
  EXPECT_EQ(object.lastFlags, 0x8000u) << "a member to be called";
  while (Depth()) VmDrop();

  // obj.made = 4 creates the member through the target form.
  PushInt(4);
  // FakeObject creates a member only when bit 8 is passed, so success shows that the target form
  // asks for creation while the value form above did not.
  ASSERT_EQ(Run({{OP_PUSH_VAR_VALUE, obj}, {OP_MEMBER_TARGET, Id(u"MADE"), 0}, {OP_ASSIGN, 1}}), 0u);
  EXPECT_EQ(object.Value(u"MADE").Int(), 4);

  // obj[2,3] and obj[2,3] = 7; a missing element is 193.
  ASSERT_EQ(Run({{OP_PUSH_VAR_VALUE, obj}}), 0u);
  PushInt(2);
  PushInt(3);
  VmPushRaw(2);
  // From the bottom the stack held the object, 2, 3 and the count 2. All four are replaced by the
  // element's value.
  ASSERT_EQ(Exec({OP_ELEMENT_VALUE}), 0u);
  ASSERT_EQ(Depth(), 1u);
  EXPECT_EQ(Regs.sp->Int(), 23);
  VmDrop();
  PushInt(7);
  ASSERT_EQ(Run({{OP_PUSH_VAR_VALUE, obj}}), 0u);
  PushInt(2);
  PushInt(3);
  VmPushRaw(2);
  ASSERT_EQ(Run({{OP_ELEMENT_TARGET}, {OP_ASSIGN, 1}}), 0u);
  EXPECT_EQ(object.Element(2, 3), 7);
  ASSERT_EQ(Run({{OP_PUSH_VAR_VALUE, obj}}), 0u);
  PushInt(9);
  PushInt(9);
  VmPushRaw(2);
  // Reading does not create: element 9,9 is absent and stays so.
  EXPECT_EQ(Exec({OP_ELEMENT_VALUE}), 193u);
  while (Depth()) VmDrop();

  // Members and elements of values that are no objects.
  PushInt(5);
  EXPECT_EQ(Exec({OP_MEMBER_VALUE, left, 0}), 163u);
  while (Depth()) VmDrop();
  PushText(u"abc");
  EXPECT_EQ(Exec({OP_MEMBER_VALUE, Id(u"NOSUCHMEMBER"), 0}), 167u) << "a string becomes a String object first";
  while (Depth()) VmDrop();
  PushText(u"abc");
  PushInt(1);
  PushInt(1);
  VmPushRaw(2);
  // Unlike a member access, subscripts on a string are refused outright as a type mismatch.
  EXPECT_EQ(Exec({OP_ELEMENT_VALUE}), 163u);
  while (Depth()) VmDrop();
  EXPECT_EQ(object.refs, 2u) << "every copy pushed was released again";
}

TEST_F(ValueAccess, MemberHeldByAVariableIsReadAndWrittenThroughIt) {
  FakeObject& object = NewObject();
  object.Set(u"WIDTH", 30);
  CVar reference;
  reference.flags = 0;
  reference.Init();
  reference.SetObject(Obj(object));
  uint32_t id = 0;
  object.FindMember(Id(u"WIDTH"), &id, 0);
  // A nonzero member id in the third word turns an object cell into a reference to that member.
  // Ids in FakeObject start at 1, so this one is nonzero.
  reference.w[2] = id;
  VarOf(u"WREF", reference);
  reference.Release();

  ASSERT_EQ(Exec({OP_PUSH_NAME_VALUE, Id(u"WREF")}), 0u);
  // The read gives the member's value, 30, and not the object that the variable's cell holds.
  EXPECT_EQ(Regs.sp->Int(), 30);
  VmDrop();
  PushInt(31);
  ASSERT_EQ(Run({{OP_PUSH_VAR_REF, Id(u"WREF")}, {OP_ASSIGN, 1}}), 0u);
  EXPECT_EQ(object.Value(u"WIDTH").Int(), 31) << "assigning through the copy sets the member";
}

// Each WITH saves the previous object and takes one control-update lock; each ENDWITH undoes both.
// Names are looked up in the current object first and then as ordinary names.
TEST_F(ValueAccess, WithObjectsNestAndResolveNames) {
  FakeObject& outer = NewObject();
  FakeObject& inner = NewObject();
  outer.Set(u"COLOR", 1);
  inner.Set(u"COLOR", 2);
  Var(u"COLOR", 9);
  Var(u"SIZE", 5);
  Routine(u"SHOW");
  VarObject(u"OUTEROBJ", outer);
  VarObject(u"INNEROBJ", inner);
  const uint16_t color = Id(u"COLOR");

  ASSERT_EQ(Run({{OP_PUSH_VAR_VALUE, Id(u"OUTEROBJ")}, {OP_WITH, 1}}), 0u);
  EXPECT_EQ(ControlUpdateLockCount(), 1);
  ASSERT_EQ(Exec({OP_WITH_NAME_VALUE, color, color, 0}), 0u);
  EXPECT_EQ(Regs.sp->Int(), 1) << "the member wins over the variable";
  VmDrop();
  ASSERT_EQ(Run({{OP_PUSH_VAR_VALUE, Id(u"INNEROBJ")}, {OP_WITH, 1}}), 0u);
  ASSERT_EQ(Exec({OP_WITH_NAME_VALUE, color, color, 0}), 0u);
  EXPECT_EQ(Regs.sp->Int(), 2);
  VmDrop();
  ASSERT_EQ(Exec({OP_WITH_NAME_VALUE, Id(u"SIZE"), Id(u"SIZE"), 0}), 0u);
  EXPECT_EQ(Regs.sp->Int(), 5) << "not a member: the variable";
  VmDrop();
  ASSERT_EQ(Exec({OP_WITH_NAME_VALUE, Id(u"SHOW"), Id(u"SHOW"), 1}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeFunctionPointer);
  VmDrop();
  // With the call flag set a variable is no answer: SIZE exists with the value 5 but is not a
  // routine, so the error is 167.
  EXPECT_EQ(Exec({OP_WITH_NAME_VALUE, Id(u"SIZE"), Id(u"SIZE"), 1}), 167u);
  // .color = 12 inside the inner WITH.
  PushInt(12);
  ASSERT_EQ(Run({{OP_WITH_NAME_TARGET, color, color, 0}, {OP_ASSIGN, 1}}), 0u);
  EXPECT_EQ(inner.Value(u"COLOR").Int(), 12);
  ASSERT_EQ(Exec({OP_ENDWITH, 1}), 0u);
  EXPECT_EQ(WithSlot().Ptr<ISupports>(0), Obj(outer)) << "the outer WITH object is back";
  ASSERT_EQ(Exec({OP_ENDWITH, 1}), 0u);
  // After the last ENDWITH the slot holds a logical again, its state when no WITH is active.
  EXPECT_EQ(WithSlot().type, kTypeLogical);
  EXPECT_EQ(ControlUpdateLockCount(), 0);
  EXPECT_EQ(Depth(), 0u);
  EXPECT_EQ(outer.refs, 2u);
  EXPECT_EQ(inner.refs, 2u);

  PushInt(3);
  EXPECT_EQ(Exec({OP_WITH, 1}), 163u);
  EXPECT_EQ(ControlUpdateLockCount(), 0) << "a failed WITH takes no lock";
}

TEST_F(ValueAccess, ClassMembersFollowTheParentChain) {
  FakeObject& self = NewObject();
  const uint16_t base = Id(u"BASECLS"), derived = Id(u"DERIVEDCLS"), paint = Id(u"PAINT");
  // Only the parent's qualified name is interned. DERIVEDCLS::PAINT must stay out of the name
  // table, or the lookup would have no reason to climb to BASECLS.
  const uint16_t basePaint = NameTableInternQualified(base, paint);
  SetParentClass(derived, base);

  // Without THIS: CLASS:: and SUPER:: are 290; a named class still works.
  VmPushRaw(derived);
  EXPECT_EQ(Exec({OP_CLASS, paint, 1}), 290u);
  VmPushRaw(derived);
  ASSERT_EQ(Exec({OP_CLASS, paint, 0}), 0u);
  EXPECT_EQ(Regs.sp->type, kTypeFunctionPointer);
  EXPECT_EQ(Regs.sp->w[0], basePaint) << "DERIVEDCLS::PAINT is not a name: the parent's";
  VmDrop();

  VarObject(u"THIS", self);
  // The class lookup works on behalf of THIS, so the object is given the class whose code is
  // supposedly running.
  self.classId = derived;
  VmPushRaw(derived);
  ASSERT_EQ(Exec({OP_CLASS, paint, 1}), 0u);
  EXPECT_EQ(Regs.sp->w[0], basePaint);
  EXPECT_EQ(Regs.sp->Ptr<ISupports>(1), Obj(self)) << "owned by THIS's object";
  VmDrop();
  VmPushRaw(base);
  // BASECLS::PAINT exists, yet the error is 289: with operand 1 the search begins at the parent of
  // the pushed class, and BASECLS has none.
  EXPECT_EQ(Exec({OP_CLASS, paint, 1}), 289u) << "no parent";
  EXPECT_EQ(argument, u"PAINT");
  VmPushRaw(0xFFFF);
  EXPECT_EQ(Exec({OP_CLASS, Id(u"NOSUCHMEMBER"), 2}), 289u);

  // Constructor prologue and PROTECT.
  VmPushRaw(base);
  // The parent's id comes from the stack and the new class's id from the operand. The handler
  // stores the class in THIS's object and records the parent link.
  ASSERT_EQ(Exec({OP_CLASS_CONSTRUCTOR, Id(u"THIRDCLS"), 0}), 0u);
  EXPECT_EQ(self.classId, Id(u"THIRDCLS"));
  EXPECT_EQ(ParentClassOf(Id(u"THIRDCLS")), base);
  PendingRefreshMark() = nullptr;
  ASSERT_EQ(Exec({OP_PROTECT_MEMBER, paint}), 0u);
  EXPECT_EQ(self.protectedName, paint);
  EXPECT_EQ(Depth(), 0u);
  while (Depth()) VmDrop();
}

// The items lie below their count and the object is on top. Filling appends them in the order
// pushed and leaves only the object, in the place where the items began.
TEST_F(ValueAccess, FillCollectionMovesTheObject) {
  FakeObject& list = NewObject(true);
  VarObject(u"LISTOBJ", list);
  PushInt(4);
  PushInt(5);
  VmPushRaw(2);
  ASSERT_EQ(Exec({OP_PUSH_VAR_VALUE, Id(u"LISTOBJ")}), 0u);
  ASSERT_EQ(Exec({OP_FILL_COLLECTION}), 0u);
  EXPECT_EQ(list.appended, (std::vector<int32_t>{4, 5}));
  ASSERT_EQ(Depth(), 1u);
  EXPECT_EQ(Regs.sp->Ptr<ISupports>(0), Obj(list));
  VmPushRaw(0);
  // The object is already on the stack, so the count 0 is pushed above it and the two cells are
  // swapped to get the order the opcode expects.
  std::swap(Regs.sp[0], Regs.sp[1]);
  ASSERT_EQ(Exec({OP_FILL_COLLECTION}), 0u);
  EXPECT_EQ(Depth(), 1u) << "a count of 0 leaves the object on top";
  VmDrop();
  EXPECT_EQ(list.refs, 2u);

  FakeObject& plain = NewObject();
  VarObject(u"PLAINOBJ", plain);
  VmPushRaw(0);
  ASSERT_EQ(Exec({OP_PUSH_VAR_VALUE, Id(u"PLAINOBJ")}), 0u);
  // The array interface is checked even when there is nothing to append: this object does not
  // offer it, and a count of 0 does not avoid the error.
  EXPECT_EQ(Exec({OP_FILL_COLLECTION}), 163u);
}

}  // namespace
}  // namespace vorn
