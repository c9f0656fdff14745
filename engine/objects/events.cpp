/*
 * Fires the language's events on objects. A static table gives each event number its name,
 * signature and flags; FireEvent uses that record to find the handler through the object's
 * container, convert the arguments and either run the handler at once or queue it. The FireEventN
 * functions are typed fronts over FireEvent, one for each table row. Names are interned on first
 * use, and InitEventNameTable also registers the hooks for name ids, assignment checks and member
 * routines. Queued tasks hold the addresses of slots kept here, so a slot must not move while a
 * task points at it.
 */
#include "engine/objects/events.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/compiler/name_table.h"
#include "engine/interp/scope_guard.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/property_bag.h"
#include "engine/services/schedule.h"
#include "engine/services/workareas.h"

namespace vorn {

namespace {

// clang-format off
// Signatures, named by the result code and the argument codes.
constexpr uint32_t kSig2Types[] = {2};
// The count includes the result code at index 0, so an event without arguments has count 1, and
// FireEvent takes count - 1 as the number of cells. A count that disagrees with its array would
// make FireEvent read past the codes or drop arguments.
constexpr EventSignature kSig2 = {1, kSig2Types};
constexpr uint32_t kSig2_002Types[] = {2, 0, 0, 2};
// Four codes mean three arguments: types[1] and types[2] are 0 and types[3] is 2. That is the
// reverse order of kSig2_200, so the two cannot stand in for each other.
constexpr EventSignature kSig2_002 = {4, kSig2_002Types};
constexpr uint32_t kSig2_0088Types[] = {2, 0, 0, 8, 8};
constexpr EventSignature kSig2_0088 = {5, kSig2_0088Types};
constexpr uint32_t kSig2_2Types[] = {2, 2};
constexpr EventSignature kSig2_2 = {2, kSig2_2Types};
constexpr uint32_t kSig2_200Types[] = {2, 2, 0, 0};
constexpr EventSignature kSig2_200 = {4, kSig2_200Types};
constexpr uint32_t kSig2_22Types[] = {2, 2, 2};
constexpr EventSignature kSig2_22 = {3, kSig2_22Types};
constexpr uint32_t kSig2_222Types[] = {2, 2, 2, 2};
constexpr EventSignature kSig2_222 = {4, kSig2_222Types};
constexpr uint32_t kSig2_2277Types[] = {2, 2, 2, 7, 7};
// Codes 7 and 2 both receive int32_t values from FireEvent36 and FireEvent37; the code, not the
// C++ type of the parameter, decides what kind of cell the handler sees.
constexpr EventSignature kSig2_2277 = {5, kSig2_2277Types};
constexpr uint32_t kSig2_5Types[] = {2, 5};
constexpr EventSignature kSig2_5 = {2, kSig2_5Types};
constexpr uint32_t kSig2_7Types[] = {2, 7};
constexpr EventSignature kSig2_7 = {2, kSig2_7Types};
constexpr uint32_t kSig4_8Types[] = {4, 8};
constexpr EventSignature kSig4_8 = {2, kSig4_8Types};
constexpr uint32_t kSig5Types[] = {5};
constexpr EventSignature kSig5 = {1, kSig5Types};
constexpr uint32_t kSig7Types[] = {7};
constexpr EventSignature kSig7 = {1, kSig7Types};
constexpr uint32_t kSig7_0088Types[] = {7, 0, 0, 8, 8};
constexpr EventSignature kSig7_0088 = {5, kSig7_0088Types};
constexpr uint32_t kSig7_1Types[] = {7, 1};
// This goes with canSelChange number 45, which passes one argument; canSelChange number 68 uses
// kSig7 and passes none. The same name can thus have different signatures, and the event number
// picks the right one.
constexpr EventSignature kSig7_1 = {2, kSig7_1Types};
constexpr uint32_t kSig7_2Types[] = {7, 2};
constexpr EventSignature kSig7_2 = {2, kSig7_2Types};
constexpr uint32_t kSig7_28Types[] = {7, 2, 8};
constexpr EventSignature kSig7_28 = {3, kSig7_28Types};
constexpr uint32_t kSig7_5Types[] = {7, 5};
constexpr EventSignature kSig7_5 = {2, kSig7_5Types};
constexpr uint32_t kSig7_7Types[] = {7, 7};
constexpr EventSignature kSig7_7 = {2, kSig7_7Types};
constexpr uint32_t kSig7_8Types[] = {7, 8};
constexpr EventSignature kSig7_8 = {2, kSig7_8Types};
constexpr uint32_t kSig7_88Types[] = {7, 8, 8};
constexpr EventSignature kSig7_88 = {3, kSig7_88Types};
constexpr uint32_t kSig8_8Types[] = {8, 8};
constexpr EventSignature kSig8_8 = {2, kSig8_8Types};

// The event table.
// nameLength  name                  signature      text   flags check default   number
EventRecord eventTable[kEventCount] = {
    {-1, u"onFormSize",         &kSig2_222,     31386,  1,  -1,  0},  // 0
    {-1, u"onEnumChange",       &kSig2_222,     0,      1,  -1,  0},  // 1
    {-1, u"onGotFocus",         &kSig2,         0,      4,  21,  0},  // 2
    {-1, u"onLostFocus",        &kSig2,         0,      4,  21,  0},  // 3
    {-1, u"onGotFocus",         &kSig2,         0,      4,  -1,  0},  // 4
    {-1, u"onLostFocus",        &kSig2,         0,      4,  -1,  0},  // 5
    {-1, u"onGotFocus",         &kSig2,         0,      4,  -1,  0},  // 6
    {-1, u"onLostFocus",        &kSig2,         0,      4,  -1,  0},  // 7
    {-1, u"onLeftDblClick",     &kSig2_200,     31385,  0,  -1,  0},  // 8
    {-1, u"onLeftMouseDown",    &kSig2_200,     31385,  0,  -1,  0},  // 9
    {-1, u"onLeftMouseUp",      &kSig2_200,     31385,  0,  -1,  0},  // 10
    {-1, u"onMouseDown",        &kSig2_222,     31385,  0,  -1,  0},  // 11
    {-1, u"onMouseUp",          &kSig2_222,     31385,  0,  -1,  0},  // 12
    {-1, u"onMiddleDblClick",   &kSig2_200,     31385,  0,  -1,  0},  // 13
    {-1, u"onMiddleMouseDown",  &kSig2_200,     31385,  0,  -1,  0},  // 14
    {-1, u"onMiddleMouseUp",    &kSig2_200,     31385,  0,  -1,  0},  // 15
    {-1, u"onRightDblClick",    &kSig2_200,     31385,  0,  -1,  0},  // 16
    {-1, u"onRightMouseDown",   &kSig2_200,     31385,  0,  -1,  0},  // 17
    {-1, u"onRightMouseUp",     &kSig2_200,     31385,  0,  -1,  0},  // 18
    {-1, u"onMouseMove",        &kSig2_200,     31385,  1,  -1,  0},  // 19
    {-1, u"onSize",             &kSig2_200,     31382,  0,  -1,  0},  // 20
    {-1, u"onMove",             &kSig2_002,     31390,  0,  -1,  0},  // 21
    {-1, u"onKeyUp",            &kSig2_222,     31387,  0,  -1,  0},  // 22
    {-1, u"onKeyDown",          &kSig2_222,     31387,  0,  -1,  0},  // 23
    {-1, u"onChar",             &kSig2_222,     31387,  0,  -1,  0},  // 24
    {-1, u"onPaint",            &kSig2,         0,      2,  -1,  0},  // 25
    {-1, u"onClose",            &kSig2,         0,      0,  -1,  0},  // 26
    {-1, u"valid",              &kSig7,         0,      2,  -1,  1},  // 27
    {-1, u"when",               &kSig7_7,       31396,  2,  -1,  1},  // 28
    {-1, u"canClose",           &kSig7,         0,      2,  -1,  1},  // 29
    {-1, u"canNavigate",        &kSig7_2,       31388,  2,  -1,  1},  // 30
    {-1, u"onDragBegin",        &kSig2,         0,      2,  -1,  0},  // 31
    {-1, u"onDragEnter",        &kSig2_0088,    31398,  2,  -1,  3},  // 32
    {-1, u"onDragOver",         &kSig2_0088,    31398,  2,  -1,  3},  // 33
    {-1, u"onDragLeave",        &kSig2,         0,      2,  -1,  0},  // 34
    {-1, u"onDrop",             &kSig7_0088,    31398,  2,  -1,  0},  // 35
    {-1, u"key",                &kSig2_2277,    31383,  2,  -1,  0},  // 36
    {-1, u"onKey",              &kSig2_2277,    31383,  2,  -1,  0},  // 37
    {-1, u"onHelp",             &kSig2,         0,      1,  -1,  0},  // 38
    {-1, u"onUpdate",           &kSig2,         0,      2,  -1,  0},  // 39
    {-1, u"onCheckBoxClick",    &kSig2,         0,      2,  -1,  0},  // 40
    {-1, u"onClick",            &kSig2,         0,      4,  21,  0},  // 41
    {-1, u"onChange",           &kSig2,         0,      6,  21,  0},  // 42
    {-1, u"onServerChange",     &kSig2,         0,      2,  20,  0},  // 43
    {-1, u"onSelect",           &kSig2,         0,      6,  21,  0},  // 44
    {-1, u"canSelChange",       &kSig7_1,       31397,  2,  -1,  1},  // 45
    {-1, u"onSelChange",        &kSig2,         0,      0,  -1,  0},  // 46
    {-1, u"onSelection",        &kSig2_2,       31384,  1,  -1,  0},  // 47
    {-1, u"onNewValue",         &kSig7_88,      0,      0,  -1,  1},  // 48
    {-1, u"onInitiate",         &kSig4_8,       0,      2,  -1,  0},  // 49
    {-1, u"onInitMenu",         &kSig2,         0,      2,  -1,  0},  // 50
    {-1, u"onOpen",             &kSig2,         0,      0,  -1,  0},  // 51
    {-1, u"onDesignOpen",       &kSig2_7,       31389,  2,  -1,  0},  // 52
    {-1, u"onTimer",            &kSig2,         0,      0,  -1,  0},  // 53
    {-1, u"onPeek",             &kSig8_8,       0,      2,  -1,  0},  // 54
    {-1, u"onPoke",             &kSig7_88,      0,      0,  -1,  1},  // 55
    {-1, u"onExecute",          &kSig7_8,       0,      0,  -1,  1},  // 56
    {-1, u"onAdvise",           &kSig7_8,       0,      0,  -1,  1},  // 57
    {-1, u"onUnadvise",         &kSig7_8,       0,      0,  -1,  1},  // 58
    {-1, u"onAppended",         &kSig2,         0,      0,  -1,  0},  // 59
    {-1, u"onNavigate",         &kSig2_2,       31388,  0,  -1,  0},  // 60
    {-1, u"onAppend",           &kSig2,         0,      2,  -1,  0},  // 61
    {-1, u"canEditLabel",       &kSig7,         0,      2,  -1,  1},  // 62
    {-1, u"onEditLabel",        &kSig8_8,       31395,  2,  -1,  0},  // 63
    {-1, u"canExpand",          &kSig7,         0,      2,  -1,  1},  // 64
    {-1, u"onExpand",           &kSig2,         0,      2,  -1,  0},  // 65
    {-1, u"canChange",          &kSig7,         0,      2,  -1,  1},  // 66
    {-1, u"onChange",           &kSig2,         0,      2,  -1,  0},  // 67
    {-1, u"canSelChange",       &kSig7,         0,      2,  -1,  1},  // 68
    {-1, u"canOpen",            &kSig7,         0,      2,  -1,  1},  // 69
    {-1, u"canClose",           &kSig7,         0,      2,  -1,  1},  // 70
    {-1, u"onClose",            &kSig2,         0,      2,  -1,  0},  // 71
    {-1, u"onOpen",             &kSig2,         0,      2,  -1,  0},  // 72
    {-1, u"canAbandon",         &kSig7,         0,      2,  -1,  1},  // 73
    {-1, u"canDelete",          &kSig7,         0,      2,  -1,  1},  // 74
    {-1, u"canAppend",          &kSig7,         0,      2,  -1,  1},  // 75
    {-1, u"canEdit",            &kSig7,         0,      2,  -1,  1},  // 76
    {-1, u"canNavigate",        &kSig7,         0,      2,  -1,  1},  // 77
    {-1, u"canOpen",            &kSig7,         0,      2,  -1,  1},  // 78
    {-1, u"canClose",           &kSig7,         0,      2,  -1,  1},  // 79
    {-1, u"canSave",            &kSig7,         0,      2,  -1,  1},  // 80
    {-1, u"canGetRow",          &kSig7,         0,      2,  -1,  1},  // 81
    {-1, u"canFilter",          &kSig7,         0,      2,  -1,  1},  // 82
    {-1, u"canLocate",          &kSig7,         0,      2,  -1,  1},  // 83
    {-1, u"canApplyFilter",     &kSig7,         0,      2,  -1,  1},  // 84
    {-1, u"canApplyLocate",     &kSig7,         0,      2,  -1,  1},  // 85
    {-1, u"onAbandon",          &kSig2,         0,      2,  -1,  0},  // 86
    {-1, u"onDelete",           &kSig2,         0,      2,  -1,  0},  // 87
    {-1, u"onAppend",           &kSig2,         0,      2,  -1,  0},  // 88
    {-1, u"onEdit",             &kSig2,         0,      2,  -1,  0},  // 89
    {-1, u"onNavigate",         &kSig2_22,      31394,  2,  -1,  0},  // 90
    {-1, u"onClose",            &kSig2,         0,      2,  -1,  0},  // 91
    {-1, u"onOpen",             &kSig2,         0,      2,  -1,  0},  // 92
    {-1, u"onSave",             &kSig2,         0,      2,  -1,  0},  // 93
    {-1, u"onEditException",    &kSig2_5,       31392,  2,  -1,  0},  // 94
    {-1, u"onSaveException",    &kSig2_5,       31392,  2,  -1,  0},  // 95
    {-1, u"onFilter",           &kSig2,         0,      2,  -1,  0},  // 96
    {-1, u"onLocate",           &kSig2,         0,      2,  -1,  0},  // 97
    {-1, u"canChange",          &kSig7_5,       31391,  2,  -1,  1},  // 98
    {-1, u"onChange",           &kSig2,         0,      2,  -1,  0},  // 99
    {-1, u"beforeGetValue",     &kSig5,         0,      2,  -1,  0},  // 100
    {-1, u"onGotValue",         &kSig2,         0,      2,  -1,  0},  // 101
    {-1, u"onProgress",         &kSig7_28,      31393,  2,  -1,  1},  // 102
    {-1, u"onPage",             &kSig2,         0,      2,  -1,  0},  // 103
    {-1, u"preRender",          &kSig2,         0,      2,  -1,  0},  // 104
    {-1, u"onRender",           &kSig2,         0,      2,  19,  0},  // 105
    {-1, u"canRender",          &kSig7,         0,      2,  19,  1},  // 106
    {-1, u"preRender",          &kSig2,         0,      2,  -1,  0},  // 107
    {-1, u"onRender",           &kSig2,         0,      2,  -1,  0},  // 108
    {-1, u"onMemberChange",     &kSig7_8,       0,      2,  -1,  0},  // 109
    {-1, u"onNotify",           &kSig7_88,      0,      2,  -1,  0},  // 110
};
// clang-format on

// By event number: the interned names (0 until InitEventNameTable), and
// the task of the last queued firing, which the queue clears when it takes
// the task out (queued tasks point here, so the table never moves).
uint16_t eventNameIds[kEventCount] = {};
// Set once by InitEventNameTable and not reset here. It says only that the ids were filled at some
// time; whether an id still fits the name table is checked on each lookup by EventNameIdOf.
bool namesInterned = false;
uint32_t pendingTasks[kEventCount] = {};
// Coalescing events keep their last queued task per object and event, so
// that one form's onFormSize does not drop another's. At most one queued
// task points at an entry (the earlier one is removed before the next is
// posted), and an entry of 0 is no longer pointed at: those are swept.
std::map<std::pair<ISupports*, int32_t>, uint32_t> pendingCoalesced;
// The map size at which the next sweep happens. It is recomputed after each sweep and does not
// fall below 64, so small maps are seldom scanned.
size_t sweepCoalescedAt = 64;

// Gives the slot for one object and event, making it with value 0 when it is new. The reference
// stays good while other entries come and go, because std::map nodes do not move; that is what
// lets a queued task keep the slot's address.
uint32_t& CoalescedSlot(ISupports* object, int32_t n) {
  // The sweep comes before the lookup. Done afterwards, it could erase the entry just made, which
  // is still 0, and the caller would hold a dangling reference.
  if (pendingCoalesced.size() >= sweepCoalescedAt) {
    // Only entries of 0 may go: a nonzero entry belongs to a task still in the queue, which would
    // later write through the address of an erased node.
    std::erase_if(pendingCoalesced, [](const auto& entry) { return entry.second == 0; });
    // Doubling keeps the cost of sweeping low when many tasks are really pending. If 50 entries
    // survive, the next sweep waits for 100; if 10 survive, it waits for 64.
    sweepCoalescedAt = std::max<size_t>(64, 2 * pendingCoalesced.size());
  }
  // Operator [] value-initialises a missing entry, so a first firing finds 0 and has no earlier
  // task to remove.
  return pendingCoalesced[{object, n}];
}

// The synchronous event whose handler runs now.
struct ReentryGuard {
  // A plain pointer used for comparison alone; it holds no reference. Null together with event
  // number -1 means that no synchronous handler is marked as running.
  ISupports* object = nullptr;
  int32_t eventNumber = -1;
} reentryGuard;

// Tells whether an id still leads to the given event name. The name is upper-cased letter by
// letter before comparing, for a to z only, so "onSize" matches the table text "ONSIZE". An id
// without text gives false, which makes the caller intern the name again.
bool NameStillInterned(uint16_t id, const char16_t* name) {
  const char16_t* text = NameTableText(id);
  if (!text) return false;
  for (; *name && *text; ++name, ++text) {
    char16_t c = *name;
    // Lower and upper case ASCII letters lie 32 apart. Other characters are compared unchanged,
    // and the table's text is not folded, so it has to be in upper case already to match.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c != *text) return false;
  }
  // The loop also stops when one string ends early, so both must be at their end: "valid" against
  // "VALIDATE" leaves "ATE" over and is no match.
  return !*name && !*text;
}

// Converts one C++ argument into the cell type that the event's signature asks for. The
// signature's code picks the case, and the argument's kind only tells which of its fields to read.
// The pointer field carries no type of its own, so a FireEventN function must pass the pointer
// type that its signature code expects.
void FillCell(CVar& cell, uint32_t type, const EventArg& argument) {
  const bool pointer = argument.kind == EventArg::Pointer;
  switch (type) {
    case kEventArgNumber:
      // An integer argument is widened here, so a caller may pass either number form: the integer
      // 5 becomes 5.0.
      cell.SetDouble(argument.kind == EventArg::Number ? argument.number : double(argument.integer));
      return;
    case kEventArgInteger:
    case kEventArgLong:
      // A floating-point argument loses its fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
      cell.SetInt(argument.kind == EventArg::Number ? static_cast<int32_t>(argument.number) : argument.integer);
      return;
    case kEventArgObject:
      // A null object, or an argument that is no pointer, leaves the cell as the allocator made
      // it. The const is cast away because the cell takes a mutable object pointer, while the
      // argument carries a const one.
      if (pointer && argument.pointer) cell.SetObject(const_cast<ISupports*>(static_cast<const ISupports*>(argument.pointer)));
      return;
    case kEventArgCell:
      // The argument points to a whole cell, so the handler receives whatever type that cell has.
      // A null pointer leaves the target cell untouched.
      if (pointer && argument.pointer) cell.Assign(*static_cast<const VarType*>(argument.pointer));
      return;
    case kEventArgLogical:
      // Only the integer field is read here, so logical arguments have to be passed as integers.
      cell.SetLogical(argument.integer);
      return;
    case kEventArgText:
      // Unlike the object and cell cases, a null text is still stored: SetString is called with
      // null instead of being skipped.
      cell.SetString(pointer ? static_cast<const char16_t*>(argument.pointer) : nullptr);
      return;
    default:
      return;  // the cell stays as the allocator made it
  }
}

// Releases a cell at the end of the scope. FireEvent has several early returns, and this covers
// them all. It refers to the cell, so the cell must be declared before it and outlive it.
struct ReleaseCell {
  CVar& cell;
  ~ReleaseCell() { cell.Release(); }
};

}  // namespace

// The number is not checked here, so the caller must keep it from 0 to kEventCount - 1. The
// record's nameLength is -1 until InitEventNameTable has run.
const EventRecord& EventTableRecord(int32_t eventNumber) { return eventTable[eventNumber]; }

// Asks the object's check interface whether a handler may be assigned to this event. Every way of
// having nothing to ask answers true: a number outside the table, a record with check -1, a null
// interface, or an operation that is not found. For onClick, number 41, operation 21 is looked up
// and its nonzero answer allows the assignment; onGotFocus number 4 has -1 and is allowed without
// a call.
bool EventAssignmentAllowed(int32_t eventNumber, ISupports* checkInterface) {
  if (eventNumber < 0 || eventNumber >= kEventCount) return true;
  // The test for a negative value has to come before the cast to unsigned below, where -1 would
  // turn into a huge operation number.
  const int16_t operation = eventTable[eventNumber].checkOperation;
  if (operation < 0 || !checkInterface) return true;
  InterfaceOperation entry = FindInterfaceOperation(kIidEventCheck, static_cast<unsigned>(operation));
  return !entry || entry(checkInterface, nullptr, 0) != 0;
}

// Runs a routine held in a cell at once, with copies of the given arguments, and passes result on
// to the queue to be filled. It does not use the event table or the re-entry guard, so neither
// event flags nor signatures apply. The args array must hold argc valid pointers.
void RunRoutineValue(ISupports* object, const VarType& routine, uint32_t argc, const VarType* const* args,
                     CVar& result, bool quietErrors) {
  const CVar& code = *AsCVar(&routine);
  // One TaskTarget value stands for either kind of routine: the function pointer's own value or
  // the address of the code block. Any other cell type leaves it 0.
  TaskTarget target = 0;
  if (code.type == kTypeFunctionPointer) target = code.GetFunctionPointer();
  else if (code.type == kTypeCodeblock) target = reinterpret_cast<TaskTarget>(code.GetCodeblock());
  // A cell that holds no routine is silently ignored, and result keeps what the caller put there.
  // This comes before the cells are allocated, so there is nothing to free.
  if (!target) return;
  ITazraSchedule& queue = GetNotifier();
  TaskCells cells = queue.AllocTempCellArray(argc);
  // The second bound guards against the allocator giving fewer cells than were asked for.
  for (uint32_t i = 0; i < argc && i < cells.size(); ++i) {
    // The cell's earlier content is let go before it is overwritten. The copy then belongs to the
    // cell, so the cells handed to the queue do not depend on the caller's arguments.
    cells[i]->Release();
    cells[i]->MakeOwnedCopy(*args[i]);
  }
  // Both branches give the cells away by move, so they must not be used or freed after this point.
  if (quietErrors)
    queue.RunNowQuietly(object, target, argc, std::move(cells), &result);
  else
    queue.RunNow(object, target, argc, std::move(cells), &result);
}

namespace {
// Fits RunRoutineValue to the callback form that SetMemberRoutineRunner takes, with quiet errors
// turned off.
void RunMemberRoutine(ISupports* object, const VarType& routine, uint32_t argc, const VarType* const* args,
                      CVar& result) {
  RunRoutineValue(object, routine, argc, args, result, false);
}
}  // namespace

// Fills the name lengths and ids and registers this code's three hooks. EventNameIdOf calls it on
// first need, but the hooks are missing until then, so code that relies on them needs this call
// early. Calling it again interns the names anew and sets the same hooks.
void InitEventNameTable() {
  SetMemberRoutineRunner(RunMemberRoutine);
  for (EventRecord& record : eventTable) {
    // The table is written with -1 in place of hand-counted lengths. "onSize" gets 6 here, and a
    // second run leaves it alone.
    if (record.nameLength == -1) record.nameLength = static_cast<int32_t>(std::char_traits<char16_t>::length(record.name));
    // The record's distance from the start of the table is its event number, so ids and records
    // share one index. Inserting a row would shift the numbers of all later events, and the
    // FireEventN functions use those numbers literally.
    eventNameIds[size_t(&record - eventTable)] = NameTableIntern(record.name, static_cast<size_t>(record.nameLength));
  }
  // Set before the hooks are registered, so a call to EventNameIdOf from there on does not lead
  // back into this function.
  namesInterned = true;
  SetEventNameIdSource(EventNameIdOf);
  SetEventAssignmentCheck(EventAssignmentAllowed);
}

// Gives the name table id under which an event's handler is found as a member. A number outside
// the table gives 0. The first call fills the whole table, and later calls renew just the one id
// that has gone stale.
uint16_t EventNameIdOf(int32_t eventNumber) {
  if (eventNumber < 0 || eventNumber >= kEventCount) return 0;
  if (!namesInterned) InitEventNameTable();
  // Taken by reference so that a renewed id is stored for the next call.
  uint16_t& id = eventNameIds[size_t(eventNumber)];
  // A reset of the name table (tests, a new session) makes the ids stale.
  if (!NameStillInterned(id, eventTable[eventNumber].name)) id = InternNameString(eventTable[eventNumber].name);
  return id;
}

// Gives the task id of the last queued firing, or 0 when none is recorded. For events that do not
// coalesce, the object plays no part: the slot is shared by all objects, so the answer may belong
// to a firing on another one. Synchronous firings do not write a slot.
uint32_t PendingEventTask(ISupports* object, int32_t eventNumber) {
  if (eventNumber < 0 || eventNumber >= kEventCount) return 0;
  if (!(eventTable[eventNumber].flags & kEventCoalesce)) return pendingTasks[eventNumber];
  // Uses find instead of CoalescedSlot, so a mere question neither adds an entry nor starts a
  // sweep.
  const auto found = pendingCoalesced.find({object, eventNumber});
  return found == pendingCoalesced.end() ? 0 : found->second;
}

// Hands the value over and leaves the source as a false logical without a result. The source is
// overwritten and not released, because what the value refers to now belongs to the new object;
// releasing it here would take it away from both.
EventResult::EventResult(EventResult&& other) noexcept : value_(other.value_), has_(other.has_) {
  other.value_.type = kTypeLogical;
  other.value_.w[0] = 0;
  other.has_ = false;
}

// Lets a caller find out whether firing is worthwhile without running anything. A null object or
// one without a container has no handler. FireEvent makes the same container test, so asking first
// is not required.
bool ObjectHasEventHandler(ISupports* object, int32_t eventNumber) {
  IBDispatch* container = object ? GetMemberContainer(object) : nullptr;
  return container && container->HasEventHandler(eventNumber);
}

// The common path of all firings. It finds the handler, turns the arguments into cells by the
// event's signature, and then runs or posts the task. An empty answer comes back when there is
// nothing to run, when the call is a blocked re-entry, and whenever the handler is queued, because
// its result does not exist yet.
EventResult FireEvent(ISupports* object, int32_t n, std::initializer_list<EventArg> arguments) {
  EventResult answer;
  if (!object || n < 0 || n >= kEventCount) return answer;
  IBDispatch* container = GetMemberContainer(object);
  // The container's own count decides. A handler for which EventHandlerState answers 2 is present
  // as a member but is not fired.
  if (!container || !container->HasEventHandler(n)) return answer;
  uint32_t id = 0;
  if (!container->FindMember(EventNameIdOf(n), &id, 0)) return answer;
  CVar handler{};
  handler.type = kTypeLogical;
  // Declared right after the cell, so each return below releases it, and on the synchronous path
  // that happens only after the handler has run.
  ReleaseCell releaseHandler{handler};
  // The same kind of inside read that HandlerCell uses, so both look at the stored handler in the
  // same way.
  ReadMemberInside(container, id, handler);
  TaskTarget target = 0;
  if (handler.type == kTypeFunctionPointer)
    target = handler.GetFunctionPointer();
  else if (handler.type == kTypeCodeblock)
    target = reinterpret_cast<TaskTarget>(handler.GetCodeblock());
  // The member may hold something that is no routine; then no cells have been allocated yet and
  // nothing needs undoing.
  if (!target) return answer;

  const EventRecord& record = eventTable[n];
  // Leaves out the result code. For onLeftMouseDown the count is 4, so k is 3, and the argument
  // codes are types[1] to types[3]: 2, 0, 0.
  const uint32_t k = record.signature->count - 1;
  ITazraSchedule& queue = GetNotifier();
  TaskCells cells = queue.AllocTempCellArray(k);
  auto argument = arguments.begin();
  // Fewer arguments than the signature names leave the remaining cells as allocated, and surplus
  // arguments are ignored. The index i + 1 skips the result code.
  for (uint32_t i = 0; i < k && i < cells.size(); ++i) {
    if (argument == arguments.end()) break;
    FillCell(*cells[i], record.signature->types[i + 1], *argument++);
  }

  // This path runs the handler before returning, so only here can the caller receive a result.
  if (record.flags & kEventSynchronous) {
    // A handler that sets off its own event on the same object would otherwise recurse without
    // end. Both parts must match: the same event on another object, or another event on this one,
    // goes through.
    if (reentryGuard.object == object && reentryGuard.eventNumber == n) {
      // The cells have not been handed to the queue on this path, so they are freed here.
      FreeTaskCells(cells);
      return answer;
    }
    reentryGuard = {object, n};
    {
      // Runs when the inner block is left, also through an exception, so the guard cannot stay set
      // and block later firings. The block ends before the return, so the work area set is active
      // again by the time the caller goes on.
      ScopeExit restore([] {
        WorkAreas().ReactivateWorkAreaSet();
        reentryGuard = {};
      });
      // Receive supplies the place where the queue writes the value, and RunNow's return value
      // then records whether there is a result.
      answer.SetHas(queue.RunNow(object, target, k, std::move(cells), answer.Receive()));
    }
    return answer;
  }
  // From here on the handler is queued. With coalescing, a run of onFormSize firings on one form
  // leaves just the last one waiting, with the last arguments; without it, every firing is posted.
  const bool coalesce = (record.flags & kEventCoalesce) != 0;
  // Must be a reference to lasting storage, because its address goes into the task. A local
  // variable would be gone by the time the queue clears it.
  uint32_t& pending = coalesce ? CoalescedSlot(object, n) : pendingTasks[n];
  // The earlier task has to leave the queue before its id is overwritten; afterwards it could no
  // longer be found, and two tasks would point at one slot.
  if (coalesce && pending) queue.Remove(pending);
  // The id is kept for PendingEventTask and for the next coalescing firing, and the queue sets the
  // slot back to 0 through the address when it takes the task out.
  pending = queue.Post(object, target, k, std::move(cells), &pending);
  return answer;
}

// ---- the firing family ----

// clang-format off
EventResult FireEvent0(ISupports* object, int32_t a0, int32_t a1, int32_t a2) { return FireEvent(object, 0, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
// In this family the digits in the function name, the literal number passed on and the table row
// must agree, and the parameters must follow the row's argument codes in order. This row has the
// same flags as onFormSize, so it coalesces too.
EventResult FireEvent1(ISupports* object, int32_t a0, int32_t a1, int32_t a2) { return FireEvent(object, 1, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
// Numbers 2, 4 and 6 share the name onGotFocus and reach the same member name on an object. Of the
// three, only number 2 has a check operation for assignments.
EventResult FireEvent2(ISupports* object) { return FireEvent(object, 2, {}); }
EventResult FireEvent3(ISupports* object) { return FireEvent(object, 3, {}); }
EventResult FireEvent4(ISupports* object) { return FireEvent(object, 4, {}); }
EventResult FireEvent5(ISupports* object) { return FireEvent(object, 5, {}); }
EventResult FireEvent6(ISupports* object) { return FireEvent(object, 6, {}); }
EventResult FireEvent7(ISupports* object) { return FireEvent(object, 7, {}); }
// Rows 8 to 18 have flags 0, so these firings are queued one by one, none replaces another, and
// the answer is empty.
EventResult FireEvent8(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 8, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent9(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 9, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent10(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 10, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent11(ISupports* object, int32_t a0, int32_t a1, int32_t a2) { return FireEvent(object, 11, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent12(ISupports* object, int32_t a0, int32_t a1, int32_t a2) { return FireEvent(object, 12, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent13(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 13, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent14(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 14, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent15(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 15, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent16(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 16, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent17(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 17, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent18(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 18, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
// Coalesces, unlike the button events: when the pointer moves faster than handlers run, only the
// newest position per object stays queued.
EventResult FireEvent19(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 19, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent20(ISupports* object, int32_t a0, double a1, double a2) { return FireEvent(object, 20, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
// Here the two floating-point values come first and the integer last, as kSig2_002 lists them,
// unlike the neighbours that use kSig2_200.
EventResult FireEvent21(ISupports* object, double a0, double a1, int32_t a2) { return FireEvent(object, 21, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent22(ISupports* object, int32_t a0, int32_t a1, int32_t a2) { return FireEvent(object, 22, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent23(ISupports* object, int32_t a0, int32_t a1, int32_t a2) { return FireEvent(object, 23, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent24(ISupports* object, int32_t a0, int32_t a1, int32_t a2) { return FireEvent(object, 24, {EventArg(a0), EventArg(a1), EventArg(a2)}); }
EventResult FireEvent25(ISupports* object) { return FireEvent(object, 25, {}); }
EventResult FireEvent26(ISupports* object) { return FireEvent(object, 26, {}); }
EventResult FireEvent27(ISupports* object) { return FireEvent(object, 27, {}); }
// The int32_t is stored under code 7 here, under code 2 in FireEvent30 and under code 1 in
// FireEvent45, so the handler's cell type follows the table and not this declaration.
EventResult FireEvent28(ISupports* object, int32_t a0) { return FireEvent(object, 28, {EventArg(a0)}); }
EventResult FireEvent29(ISupports* object) { return FireEvent(object, 29, {}); }
EventResult FireEvent30(ISupports* object, int32_t a0) { return FireEvent(object, 30, {EventArg(a0)}); }
EventResult FireEvent31(ISupports* object) { return FireEvent(object, 31, {}); }
// The texts are passed as bare pointers and are read while FireEvent fills the cells, so they must
// be valid during the call; a null text goes to SetString as null.
EventResult FireEvent32(ISupports* object, double a0, double a1, const char16_t* a2, const char16_t* a3) { return FireEvent(object, 32, {EventArg(a0), EventArg(a1), EventArg(a2), EventArg(a3)}); }
EventResult FireEvent33(ISupports* object, double a0, double a1, const char16_t* a2, const char16_t* a3) { return FireEvent(object, 33, {EventArg(a0), EventArg(a1), EventArg(a2), EventArg(a3)}); }
EventResult FireEvent34(ISupports* object) { return FireEvent(object, 34, {}); }
EventResult FireEvent35(ISupports* object, double a0, double a1, const char16_t* a2, const char16_t* a3) { return FireEvent(object, 35, {EventArg(a0), EventArg(a1), EventArg(a2), EventArg(a3)}); }
EventResult FireEvent36(ISupports* object, int32_t a0, int32_t a1, int32_t a2, int32_t a3) { return FireEvent(object, 36, {EventArg(a0), EventArg(a1), EventArg(a2), EventArg(a3)}); }
EventResult FireEvent37(ISupports* object, int32_t a0, int32_t a1, int32_t a2, int32_t a3) { return FireEvent(object, 37, {EventArg(a0), EventArg(a1), EventArg(a2), EventArg(a3)}); }
EventResult FireEvent38(ISupports* object) { return FireEvent(object, 38, {}); }
EventResult FireEvent39(ISupports* object) { return FireEvent(object, 39, {}); }
EventResult FireEvent40(ISupports* object) { return FireEvent(object, 40, {}); }
EventResult FireEvent41(ISupports* object) { return FireEvent(object, 41, {}); }
EventResult FireEvent42(ISupports* object) { return FireEvent(object, 42, {}); }
EventResult FireEvent43(ISupports* object) { return FireEvent(object, 43, {}); }
EventResult FireEvent44(ISupports* object) { return FireEvent(object, 44, {}); }
EventResult FireEvent45(ISupports* object, int32_t a0) { return FireEvent(object, 45, {EventArg(a0)}); }
EventResult FireEvent46(ISupports* object) { return FireEvent(object, 46, {}); }
EventResult FireEvent47(ISupports* object, int32_t a0) { return FireEvent(object, 47, {EventArg(a0)}); }
// Flags 0 in this row mean that the handler is queued, so the answer is empty although the
// signature names a result code other than that of the plain notifications.
EventResult FireEvent48(ISupports* object, const char16_t* a0, const char16_t* a1) { return FireEvent(object, 48, {EventArg(a0), EventArg(a1)}); }
EventResult FireEvent49(ISupports* object, const char16_t* a0) { return FireEvent(object, 49, {EventArg(a0)}); }
EventResult FireEvent50(ISupports* object) { return FireEvent(object, 50, {}); }
EventResult FireEvent51(ISupports* object) { return FireEvent(object, 51, {}); }
EventResult FireEvent52(ISupports* object, int32_t a0) { return FireEvent(object, 52, {EventArg(a0)}); }
EventResult FireEvent53(ISupports* object) { return FireEvent(object, 53, {}); }
EventResult FireEvent54(ISupports* object, const char16_t* a0) { return FireEvent(object, 54, {EventArg(a0)}); }
EventResult FireEvent55(ISupports* object, const char16_t* a0, const char16_t* a1) { return FireEvent(object, 55, {EventArg(a0), EventArg(a1)}); }
EventResult FireEvent56(ISupports* object, const char16_t* a0) { return FireEvent(object, 56, {EventArg(a0)}); }
EventResult FireEvent57(ISupports* object, const char16_t* a0) { return FireEvent(object, 57, {EventArg(a0)}); }
EventResult FireEvent58(ISupports* object, const char16_t* a0) { return FireEvent(object, 58, {EventArg(a0)}); }
EventResult FireEvent59(ISupports* object) { return FireEvent(object, 59, {}); }
// Takes one argument where FireEvent90, also named onNavigate, takes two. An object's handler is
// found by name alone, so the number chosen here decides how many cells it receives.
EventResult FireEvent60(ISupports* object, int32_t a0) { return FireEvent(object, 60, {EventArg(a0)}); }
EventResult FireEvent61(ISupports* object) { return FireEvent(object, 61, {}); }
EventResult FireEvent62(ISupports* object) { return FireEvent(object, 62, {}); }
EventResult FireEvent63(ISupports* object, const char16_t* a0) { return FireEvent(object, 63, {EventArg(a0)}); }
EventResult FireEvent64(ISupports* object) { return FireEvent(object, 64, {}); }
EventResult FireEvent65(ISupports* object) { return FireEvent(object, 65, {}); }
EventResult FireEvent66(ISupports* object) { return FireEvent(object, 66, {}); }
EventResult FireEvent67(ISupports* object) { return FireEvent(object, 67, {}); }
EventResult FireEvent68(ISupports* object) { return FireEvent(object, 68, {}); }
EventResult FireEvent69(ISupports* object) { return FireEvent(object, 69, {}); }
EventResult FireEvent70(ISupports* object) { return FireEvent(object, 70, {}); }
EventResult FireEvent71(ISupports* object) { return FireEvent(object, 71, {}); }
EventResult FireEvent72(ISupports* object) { return FireEvent(object, 72, {}); }
EventResult FireEvent73(ISupports* object) { return FireEvent(object, 73, {}); }
EventResult FireEvent74(ISupports* object) { return FireEvent(object, 74, {}); }
EventResult FireEvent75(ISupports* object) { return FireEvent(object, 75, {}); }
EventResult FireEvent76(ISupports* object) { return FireEvent(object, 76, {}); }
EventResult FireEvent77(ISupports* object) { return FireEvent(object, 77, {}); }
EventResult FireEvent78(ISupports* object) { return FireEvent(object, 78, {}); }
EventResult FireEvent79(ISupports* object) { return FireEvent(object, 79, {}); }
EventResult FireEvent80(ISupports* object) { return FireEvent(object, 80, {}); }
EventResult FireEvent81(ISupports* object) { return FireEvent(object, 81, {}); }
EventResult FireEvent82(ISupports* object) { return FireEvent(object, 82, {}); }
EventResult FireEvent83(ISupports* object) { return FireEvent(object, 83, {}); }
EventResult FireEvent84(ISupports* object) { return FireEvent(object, 84, {}); }
EventResult FireEvent85(ISupports* object) { return FireEvent(object, 85, {}); }
EventResult FireEvent86(ISupports* object) { return FireEvent(object, 86, {}); }
EventResult FireEvent87(ISupports* object) { return FireEvent(object, 87, {}); }
EventResult FireEvent88(ISupports* object) { return FireEvent(object, 88, {}); }
EventResult FireEvent89(ISupports* object) { return FireEvent(object, 89, {}); }
EventResult FireEvent90(ISupports* object, int32_t a0, int32_t a1) { return FireEvent(object, 90, {EventArg(a0), EventArg(a1)}); }
EventResult FireEvent91(ISupports* object) { return FireEvent(object, 91, {}); }
EventResult FireEvent92(ISupports* object) { return FireEvent(object, 92, {}); }
EventResult FireEvent93(ISupports* object) { return FireEvent(object, 93, {}); }
// Passes a pointer to a whole cell, which must be valid during the call. The same holds for
// FireEvent95 and FireEvent98.
EventResult FireEvent94(ISupports* object, const VarType* a0) { return FireEvent(object, 94, {EventArg(a0)}); }
EventResult FireEvent95(ISupports* object, const VarType* a0) { return FireEvent(object, 95, {EventArg(a0)}); }
EventResult FireEvent96(ISupports* object) { return FireEvent(object, 96, {}); }
EventResult FireEvent97(ISupports* object) { return FireEvent(object, 97, {}); }
EventResult FireEvent98(ISupports* object, const VarType* a0) { return FireEvent(object, 98, {EventArg(a0)}); }
EventResult FireEvent99(ISupports* object) { return FireEvent(object, 99, {}); }
EventResult FireEvent100(ISupports* object) { return FireEvent(object, 100, {}); }
EventResult FireEvent101(ISupports* object) { return FireEvent(object, 101, {}); }
EventResult FireEvent102(ISupports* object, int32_t a0, const char16_t* a1) { return FireEvent(object, 102, {EventArg(a0), EventArg(a1)}); }
EventResult FireEvent103(ISupports* object) { return FireEvent(object, 103, {}); }
EventResult FireEvent104(ISupports* object) { return FireEvent(object, 104, {}); }
// Shares its name with number 108; this one has check operation 19 and the other has none, so the
// two differ when a handler is assigned.
EventResult FireEvent105(ISupports* object) { return FireEvent(object, 105, {}); }
EventResult FireEvent106(ISupports* object) { return FireEvent(object, 106, {}); }
EventResult FireEvent107(ISupports* object) { return FireEvent(object, 107, {}); }
EventResult FireEvent108(ISupports* object) { return FireEvent(object, 108, {}); }
EventResult FireEvent109(ISupports* object, const char16_t* a0) { return FireEvent(object, 109, {EventArg(a0)}); }
EventResult FireEvent110(ISupports* object, const char16_t* a0, const char16_t* a1) { return FireEvent(object, 110, {EventArg(a0), EventArg(a1)}); }
// clang-format on

void NotifyInstancesOf(std::u16string_view className, const char16_t* notice, const char16_t* name) {
  // Visits the instances of a class one after another and fires event 110 on each. The first
  // search has no starting point, so it passes false and null; when nothing is found, the loop
  // does not run.
  ISupports* found = FindNamedInstance(className, false, nullptr);
  while (found) {
    // The answer is dropped, so no handler can stop the round. Instances without a handler are
    // passed over inside FireEvent.
    FireEvent110(found, notice, name);
    CVar cell{};
    cell.SetObject(found);
    // The search goes on from the current instance, which it receives in the cell. It therefore
    // has to happen before found is released, or the starting point might no longer exist.
    ISupports* next = FindNamedInstance(className, true, &cell);
    cell.Release();
    // Each found instance is released once, the last one included, because next is null only after
    // this line has run for it.
    found->Release();
    found = next;
  }
}

}  // namespace vorn
