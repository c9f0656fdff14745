// The language's events: the table of the 111 events (names, argument
// signatures, flags, parameter texts, assignment checks), their interned
// names, and firing. A component fires an event of its language object by
// number only (names repeat across classes) through FireEvent0 ...
// FireEvent110, each taking the native arguments of that event's signature.
// Firing finds the handler (a code block or a function pointer) in the
// object's member container; synchronous events run it at once through the
// deferred-task queue's RunNow and answer its result, all others are queued
// (Post) and answer nothing. Callers treat a logical false answer as "stop
// the action"; anything else lets it proceed. The member enumeration reads
// the table for names, flags, parameter and default texts.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

constexpr int32_t kEventCount = 111;

// Argument and result type codes of signatures.
enum EventArgType : uint32_t {
  kEventArgNumber = 0,   // 8-byte floating value -> number
  kEventArgInteger = 1,  // 32-bit integer -> integer
  kEventArgLong = 2,     // 32-bit integer -> integer
  kEventArgObject = 4,   // object -> object reference
  kEventArgCell = 5,     // value cell -> a copy
  kEventArgLogical = 7,  // 32-bit integer -> logical
  kEventArgText = 8,     // UTF-16 text -> string
};

struct EventSignature {
  uint32_t count;         // arguments + 1
  const uint32_t* types;  // the result type first
};

// Event flags.
enum : uint32_t { kEventCoalesce = 0x1, kEventSynchronous = 0x2, kEventFocusKind = 0x4 };

struct EventRecord {
  int32_t nameLength;  // -1 until InitEventNameTable
  const char16_t* name;
  const EventSignature* signature;
  uint16_t parameterTextId;  // string resource of the handler's parameter list, 0 none
  uint32_t flags;
  int16_t checkOperation;    // operation of interface 24 that may refuse a handler, -1 none
  uint32_t defaultResult;    // logical events: non-zero gives "return true"
};

const EventRecord& EventTableRecord(int32_t eventNumber);  // number 0 .. 110
// Whether the event's assignment check (an operation of the object's
// interface 24, when a component registered one) lets a handler be assigned.
bool EventAssignmentAllowed(int32_t eventNumber, ISupports* checkInterface);

// Interns the 111 names, makes the pending-task table and installs the
// event names and the assignment check in the class maps. Start-up calls it
// once after the name table exists (again after a reset of the name table).
void InitEventNameTable();
uint16_t EventNameIdOf(int32_t eventNumber);

// The handler's answer of a synchronous event: owned here, released with it.
class EventResult {
 public:
  EventResult() { value_.type = kTypeLogical; }
  EventResult(EventResult&& other) noexcept;
  EventResult& operator=(EventResult&&) = delete;
  ~EventResult() { value_.Release(); }
  // Whether a synchronous handler ran and answered a value.
  explicit operator bool() const { return has_; }
  const CVar& Value() const { return value_; }
  // The callers' convention: only a logical false stops the action.
  bool StopsAction() const { return has_ && value_.type == kTypeLogical && value_.Int() == 0; }
  CVar* Receive() { return &value_; }
  void SetHas(bool has) { has_ = has; }

 private:
  CVar value_{};
  bool has_ = false;
};

// One native argument of a firing.
struct EventArg {
  enum Kind { Integer, Number, Pointer } kind;
  int32_t integer = 0;
  double number = 0;
  const void* pointer = nullptr;
  EventArg(int32_t v) : kind(Integer), integer(v) {}
  EventArg(double v) : kind(Number), number(v) {}
  EventArg(const void* p) : kind(Pointer), pointer(p) {}
};

// Fires event n of the object with arguments that match its signature
// (only the family below calls it).
EventResult FireEvent(ISupports* object, int32_t eventNumber, std::initializer_list<EventArg> arguments);

// True when the object has a member container whose HasEventHandler answers
// true for the event (components skip work when nobody listens).
bool ObjectHasEventHandler(ISupports* object, int32_t eventNumber);
// Runs a code block or function pointer at once with copies of the argument
// cells and the object (null: none) as THIS; its answer goes to result. A
// value that is neither runs nothing. With `quietErrors` a run-time error
// ends the run and stays pending for the caller.
void RunRoutineValue(ISupports* object, const VarType& routine, uint32_t argc, const VarType* const* args,
                     CVar& result, bool quietErrors);

// The handle of the queued task of event n's last firing, 0 when none: of
// that object for an event that coalesces, of any object otherwise.
uint32_t PendingEventTask(ISupports* object, int32_t eventNumber);

// The firing family: FireEventN fires event N.
EventResult FireEvent0(ISupports* object, int32_t a0, int32_t a1, int32_t a2);  // onFormSize
EventResult FireEvent1(ISupports* object, int32_t a0, int32_t a1, int32_t a2);  // onEnumChange
EventResult FireEvent2(ISupports* object);  // onGotFocus
EventResult FireEvent3(ISupports* object);  // onLostFocus
EventResult FireEvent4(ISupports* object);  // onGotFocus
EventResult FireEvent5(ISupports* object);  // onLostFocus
EventResult FireEvent6(ISupports* object);  // onGotFocus
EventResult FireEvent7(ISupports* object);  // onLostFocus
EventResult FireEvent8(ISupports* object, int32_t a0, double a1, double a2);  // onLeftDblClick
EventResult FireEvent9(ISupports* object, int32_t a0, double a1, double a2);  // onLeftMouseDown
EventResult FireEvent10(ISupports* object, int32_t a0, double a1, double a2);  // onLeftMouseUp
EventResult FireEvent11(ISupports* object, int32_t a0, int32_t a1, int32_t a2);  // onMouseDown
EventResult FireEvent12(ISupports* object, int32_t a0, int32_t a1, int32_t a2);  // onMouseUp
EventResult FireEvent13(ISupports* object, int32_t a0, double a1, double a2);  // onMiddleDblClick
EventResult FireEvent14(ISupports* object, int32_t a0, double a1, double a2);  // onMiddleMouseDown
EventResult FireEvent15(ISupports* object, int32_t a0, double a1, double a2);  // onMiddleMouseUp
EventResult FireEvent16(ISupports* object, int32_t a0, double a1, double a2);  // onRightDblClick
EventResult FireEvent17(ISupports* object, int32_t a0, double a1, double a2);  // onRightMouseDown
EventResult FireEvent18(ISupports* object, int32_t a0, double a1, double a2);  // onRightMouseUp
EventResult FireEvent19(ISupports* object, int32_t a0, double a1, double a2);  // onMouseMove
EventResult FireEvent20(ISupports* object, int32_t a0, double a1, double a2);  // onSize
EventResult FireEvent21(ISupports* object, double a0, double a1, int32_t a2);  // onMove
EventResult FireEvent22(ISupports* object, int32_t a0, int32_t a1, int32_t a2);  // onKeyUp
EventResult FireEvent23(ISupports* object, int32_t a0, int32_t a1, int32_t a2);  // onKeyDown
EventResult FireEvent24(ISupports* object, int32_t a0, int32_t a1, int32_t a2);  // onChar
EventResult FireEvent25(ISupports* object);  // onPaint
EventResult FireEvent26(ISupports* object);  // onClose
EventResult FireEvent27(ISupports* object);  // valid
EventResult FireEvent28(ISupports* object, int32_t a0);  // when
EventResult FireEvent29(ISupports* object);  // canClose
EventResult FireEvent30(ISupports* object, int32_t a0);  // canNavigate
EventResult FireEvent31(ISupports* object);  // onDragBegin
EventResult FireEvent32(ISupports* object, double a0, double a1, const char16_t* a2, const char16_t* a3);  // onDragEnter
EventResult FireEvent33(ISupports* object, double a0, double a1, const char16_t* a2, const char16_t* a3);  // onDragOver
EventResult FireEvent34(ISupports* object);  // onDragLeave
EventResult FireEvent35(ISupports* object, double a0, double a1, const char16_t* a2, const char16_t* a3);  // onDrop
EventResult FireEvent36(ISupports* object, int32_t a0, int32_t a1, int32_t a2, int32_t a3);  // key
EventResult FireEvent37(ISupports* object, int32_t a0, int32_t a1, int32_t a2, int32_t a3);  // onKey
EventResult FireEvent38(ISupports* object);  // onHelp
EventResult FireEvent39(ISupports* object);  // onUpdate
EventResult FireEvent40(ISupports* object);  // onCheckBoxClick
EventResult FireEvent41(ISupports* object);  // onClick
EventResult FireEvent42(ISupports* object);  // onChange
EventResult FireEvent43(ISupports* object);  // onServerChange
EventResult FireEvent44(ISupports* object);  // onSelect
EventResult FireEvent45(ISupports* object, int32_t a0);  // canSelChange
EventResult FireEvent46(ISupports* object);  // onSelChange
EventResult FireEvent47(ISupports* object, int32_t a0);  // onSelection
EventResult FireEvent48(ISupports* object, const char16_t* a0, const char16_t* a1);  // onNewValue
EventResult FireEvent49(ISupports* object, const char16_t* a0);  // onInitiate
EventResult FireEvent50(ISupports* object);  // onInitMenu
EventResult FireEvent51(ISupports* object);  // onOpen
EventResult FireEvent52(ISupports* object, int32_t a0);  // onDesignOpen
EventResult FireEvent53(ISupports* object);  // onTimer
EventResult FireEvent54(ISupports* object, const char16_t* a0);  // onPeek
EventResult FireEvent55(ISupports* object, const char16_t* a0, const char16_t* a1);  // onPoke
EventResult FireEvent56(ISupports* object, const char16_t* a0);  // onExecute
EventResult FireEvent57(ISupports* object, const char16_t* a0);  // onAdvise
EventResult FireEvent58(ISupports* object, const char16_t* a0);  // onUnadvise
EventResult FireEvent59(ISupports* object);  // onAppended
EventResult FireEvent60(ISupports* object, int32_t a0);  // onNavigate
EventResult FireEvent61(ISupports* object);  // onAppend
EventResult FireEvent62(ISupports* object);  // canEditLabel
EventResult FireEvent63(ISupports* object, const char16_t* a0);  // onEditLabel
EventResult FireEvent64(ISupports* object);  // canExpand
EventResult FireEvent65(ISupports* object);  // onExpand
EventResult FireEvent66(ISupports* object);  // canChange
EventResult FireEvent67(ISupports* object);  // onChange
EventResult FireEvent68(ISupports* object);  // canSelChange
EventResult FireEvent69(ISupports* object);  // canOpen
EventResult FireEvent70(ISupports* object);  // canClose
EventResult FireEvent71(ISupports* object);  // onClose
EventResult FireEvent72(ISupports* object);  // onOpen
EventResult FireEvent73(ISupports* object);  // canAbandon
EventResult FireEvent74(ISupports* object);  // canDelete
EventResult FireEvent75(ISupports* object);  // canAppend
EventResult FireEvent76(ISupports* object);  // canEdit
EventResult FireEvent77(ISupports* object);  // canNavigate
EventResult FireEvent78(ISupports* object);  // canOpen
EventResult FireEvent79(ISupports* object);  // canClose
EventResult FireEvent80(ISupports* object);  // canSave
EventResult FireEvent81(ISupports* object);  // canGetRow
EventResult FireEvent82(ISupports* object);  // canFilter
EventResult FireEvent83(ISupports* object);  // canLocate
EventResult FireEvent84(ISupports* object);  // canApplyFilter
EventResult FireEvent85(ISupports* object);  // canApplyLocate
EventResult FireEvent86(ISupports* object);  // onAbandon
EventResult FireEvent87(ISupports* object);  // onDelete
EventResult FireEvent88(ISupports* object);  // onAppend
EventResult FireEvent89(ISupports* object);  // onEdit
EventResult FireEvent90(ISupports* object, int32_t a0, int32_t a1);  // onNavigate
EventResult FireEvent91(ISupports* object);  // onClose
EventResult FireEvent92(ISupports* object);  // onOpen
EventResult FireEvent93(ISupports* object);  // onSave
EventResult FireEvent94(ISupports* object, const VarType* a0);  // onEditException
EventResult FireEvent95(ISupports* object, const VarType* a0);  // onSaveException
EventResult FireEvent96(ISupports* object);  // onFilter
EventResult FireEvent97(ISupports* object);  // onLocate
EventResult FireEvent98(ISupports* object, const VarType* a0);  // canChange
EventResult FireEvent99(ISupports* object);  // onChange
EventResult FireEvent100(ISupports* object);  // beforeGetValue
EventResult FireEvent101(ISupports* object);  // onGotValue
EventResult FireEvent102(ISupports* object, int32_t a0, const char16_t* a1);  // onProgress
EventResult FireEvent103(ISupports* object);  // onPage
EventResult FireEvent104(ISupports* object);  // preRender
EventResult FireEvent105(ISupports* object);  // onRender
EventResult FireEvent106(ISupports* object);  // canRender
EventResult FireEvent107(ISupports* object);  // preRender
EventResult FireEvent108(ISupports* object);  // onRender
EventResult FireEvent109(ISupports* object, const char16_t* a0);  // onMemberChange
EventResult FireEvent110(ISupports* object, const char16_t* a0, const char16_t* a1);  // onNotify

// onNotify (110) with the notice and the name to every live object of the
// class (the designers' closing notices to every "Designer").
void NotifyInstancesOf(std::u16string_view className, const char16_t* notice, const char16_t* name);

}  // namespace vorn
