/*
 * Keeps pending routine records in one vector that the functions here share, and turns them into
 * outside-routine bindings at start-up. RegisterBuiltinRoutines copies its table in through
 * RegisterClassName, then BindBuiltinRoutines passes the records on to BindExternDeclaration and
 * empties the vector. A record added after that bind waits until the function is called again. A
 * record without a native function is bound too, unless an extern function of the same name
 * already has an entry at that moment.
 */
#include "engine/interp/routine_registry.h"

#include "engine/compiler/name_table.h"
#include "engine/interp/control_constructors.h"
#include "engine/interp/errors.h"
#include "engine/objects/array_object.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/date_object.h"
#include "engine/objects/math_class.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/string_class.h"
#include "engine/objects/timer_object.h"
#include "engine/objects/exception_object.h"
#include "engine/objects/file_object.h"
#include "engine/objects/object_base.h"
#include "engine/objects/ole_auto.h"
#include "engine/services/designer.h"
#include "engine/services/forms.h"
#include "engine/services/program_kind.h"

namespace vorn {

namespace {

// The vector is built on the first call, so it is ready whenever a caller needs it, whatever the
// start-up order of other files. Callers get a reference to the one instance and change it in
// place.
std::vector<BuiltinRoutineRecord>& Registry() {
  static std::vector<BuiltinRoutineRecord> records;
  return records;
}

// "inspect": the inspector's entry point, when a designer registered one.
void NativeInspect(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  // The runtime program has no inspector: the call answers 1 and opens nothing.
  if (RunningAsRuntime()) {
    // This answer comes before the inspector is looked up, so the runtime program never reaches
    // error 306 below, even with no inspector registered.
    result.SetInt(1);
    return;
  }
  InspectEntry inspector = InspectRoutine();
  if (!inspector) {
    // No designer in this build: the call fails like any missing outside routine.
    ThrowRuntimeError(306, u"INSPECT");
  }
  // The argument count goes on unchecked: the record for "inspect" is variadic with no fixed
  // arguments, so an empty argument list can arrive here as well.
  inspector(result, argc, args);
}

// The variadic bit with a fixed count of zero: BindBuiltinRoutines masks the bit off and is left
// with 0 declared arguments.
constexpr uint16_t kAny = kNativeVariadic;
// Gives 0x8001, kind 1 plus the passed flag. Rows that name kRoutineConstructor alone, such as
// Timer and AssocArray, are bound without that flag.
constexpr uint16_t kCtor = kRoutineConstructor | kRoutinePassedFlag;

}  // namespace

// Copies the record, but only the pointer to its name, so the name's characters must outlive the
// bind; string literals do. Duplicate names are not checked: both records stay and are bound in
// the order they were added.
void RegisterClassName(const BuiltinRoutineRecord& record) {
  std::vector<BuiltinRoutineRecord>& records = Registry();
  // Makes room for at least ten more when full: an empty vector reserves 10, and one that is full
  // at 10 reserves 20. Growing moves the records, so pointers and references to earlier elements
  // do not survive a registration.
  if (records.capacity() == records.size()) records.reserve(records.size() + 10);
  records.push_back(record);
}

// Nothing called inside the loop may register another record, since an insertion can move the
// vector's storage under the running iteration.
void BindBuiltinRoutines() {
  for (const BuiltinRoutineRecord& r : Registry()) {
    // A class whose subsystem is not built never hides the constructor a
    // subsystem registered for it.
    if (!r.routine)
      if (const CExternFunction* bound = FindExternFunction(InternNameString(r.name)); bound && bound->entry) continue;
    // Splits the packed count: a plain 1, as for Release, stays 1, while kAny becomes 0. The
    // variadic bit itself travels as a separate argument of the binding call.
    const uint16_t fixed = static_cast<uint16_t>(r.arguments & ~kNativeVariadic);
    // Slot 0 holds the result type and one slot follows for each fixed argument, left at 0.
    // Release, with result type 7 and one argument, gives {7, 0}; Date::Date, with result type 30
    // and no fixed argument, gives {30}.
    std::vector<uint32_t> types(fixed + 1u, 0);
    types[0] = r.resultType;
    // A null routine is passed on as it is, so the name still gets bound. The flags go over whole,
    // kind and kRoutinePassedFlag together.
    BindExternDeclaration(r.name, (r.arguments & kNativeVariadic) != 0, kNativeSystemRoutine, r.routine, fixed,
                          types.data(), 0, r.flags);
  }
  // Emptying the list keeps a second call from binding the same records again.
  Registry().clear();
}

// A live view, not a snapshot: it is empty once BindBuiltinRoutines has run, and references to its
// elements are lost when the registry grows.
const std::vector<BuiltinRoutineRecord>& PendingBuiltinRoutines() { return Registry(); }

// Appends the whole table without looking at what is already pending, so two calls before a bind
// would queue each record twice. The table is local, yet its records can be copied out because
// their names are string literals.
void RegisterBuiltinRoutines() {
  // The ControlConstructorEntry lookups in the table run when this function does, not at bind or
  // call time; a null answer from one would be treated by the bind just like this value.
  const NativeEntry none = nullptr;  // subsystem not in this build: 343 (a class) or 306 when called
  // clang-format off
  // name                              routine                                   kind + flag               result args
  const BuiltinRoutineRecord records[] = {
      {u"Date::Date",                   NativeNewDate,                            kCtor,                    30, kAny},
      {u"File::File",                   NativeNewFile,                            kCtor,                     4, kAny},
      {u"DataModRef::DataModRef",       none,                                     kCtor,                     4, kAny},
      {u"DataModule::DataModule",       none,                                     kCtor,                     4, kAny},
      {u"StreamFrame::StreamFrame",     ControlConstructorEntry(u"StreamFrame"),  kCtor,                     4, kAny},
      {u"DbfIndex::DbfIndex",           none,                                     kCtor,                     4, kAny},
      {u"Index::Index",                 none,                                     kCtor,                     4, kAny},
      {u"IndexField::IndexField",       none,                                     kCtor,                     4, kAny},
      {u"TEXTLABEL::TEXTLABEL",         ControlConstructorEntry(u"TextLabel"),    kCtor,                     4, kAny},
      {u"RECTANGLE::RECTANGLE",         ControlConstructorEntry(u"Rectangle"),    kCtor,                     4, kAny},
      {u"SCROLLBAR::SCROLLBAR",         ControlConstructorEntry(u"ScrollBar"),    kCtor,                     4, kAny},
      {u"NOTEBOOK::NOTEBOOK",           ControlConstructorEntry(u"NoteBook"),     kCtor,                     4, kAny},
      {u"PAINTBOX::PAINTBOX",           ControlConstructorEntry(u"PaintBox"),     kCtor,                     4, kAny},
      {u"PROGRESS::PROGRESS",           ControlConstructorEntry(u"Progress"),     kCtor,                     4, kAny},
      {u"SLIDER::SLIDER",               ControlConstructorEntry(u"Slider"),       kCtor,                     4, kAny},
      {u"SPINBOX::SPINBOX",             ControlConstructorEntry(u"SpinBox"),      kCtor,                     4, kAny},
      {u"TABBOX::TABBOX",               ControlConstructorEntry(u"TabBox"),       kCtor,                     4, kAny},
      {u"ActiveX::ActiveX",             ControlConstructorEntry(u"ActiveX"),      kCtor,                     4, kAny},
      {u"SOUND::SOUND",                 ControlConstructorEntry(u"Sound"),        kCtor,                     4, kAny},
      {u"Ddelink::Ddelink",             none,                                     kCtor,                     4, kAny},
      {u"Ddetopic::Ddetopic",           none,                                     kRoutineFunction,          4, kAny},
      {u"Menubar::Menubar",             none,                                     kCtor,                     4, kAny},
      {u"Menu::Menu",                   none,                                     kCtor,                     4, kAny},
      {u"Popup::Popup",                 none,                                     kCtor,                     4, kAny},
      {u"FindInstance",                 none,                                     kRoutineFunction | kRoutinePassedFlag, 4, kAny},
      {u"String::String",               NativeNewString,                          kCtor,                    29, kAny},
      {u"Form::Form",                   LanguageNewFormEntry,                     kCtor,                     4, kAny},
      {u"SubForm::SubForm",             LanguageNewSubFormEntry,                  kCtor,                     4, kAny},
      {u"AssocArray::AssocArray",       NativeNewAssocArray,                      kRoutineConstructor,       4, 0},
      {u"Timer::Timer",                 NativeNewTimer,                           kRoutineConstructor,       4, 0},
      {u"Array::Array",                 NativeNewArray,                           kCtor,                     4, kAny},
      {u"Release",                      NativeRelease,                            kRoutineFunction,          7, 1},
      {u"Refcount",                     NativeRefcount,                           kRoutineFunction,          1, 1},
      {u"Findfirst",                    none,                                     kRoutineConstructor,       8, kAny},
      {u"Findnext",                     none,                                     kRoutineConstructor,       8, kAny},
      {u"inspect",                      NativeInspect,                            kRoutineFunction,          2, kAny},
      {u"Object::Object",               NativeObjectObject,                       kCtor,                     4, kAny},
      {u"OleAutoClient::OleAutoClient", NativeNewOleAutoClient,                   kRoutineFunction,          4, 1},
      {u"GETDBCOLOR",                   none,                                     kRoutineFunction,          8, kAny},
      // The object model's Math class.
      {u"Math::Math",                   NativeNewMath,                            kCtor,                     4, kAny},
      // The TRY run time's record comes last.
      {u"Exception::Exception",         NativeNewException,                       kRoutineConstructor,       4, kAny},
  };
  // clang-format on
  for (const BuiltinRoutineRecord& r : records) RegisterClassName(r);
}

}  // namespace vorn
