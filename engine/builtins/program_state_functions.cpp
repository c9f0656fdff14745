/*
 * Tells a running program about itself: its routine, arguments, line, last errors, and the type or
 * members of a value, along with random numbers. Each handler takes its arguments from the value
 * stack and leaves one answer there, so text or numbers needed later are read out before the cells
 * are dropped. Argument and program-name queries share one walk over the call frames to the
 * nearest named routine. The error queries read the state that the error services keep, and TYPE()
 * resets part of that state. Expression evaluation comes in through a registered callback.
 */
#include "engine/builtins/program_state_functions.h"

#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/set_state.h"
#include "engine/compiler/codegen.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/value_text.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/calendar.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/list_box_props.h"
#include "engine/objects/property_bag.h"
#include "engine/services/data_errors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Null until SetExpressionTextEvaluator is called; TYPE() then answers "U" for every text.
ExpressionTextEvaluator expressionEvaluator = nullptr;

// TYPE() does not evaluate texts this long.
constexpr size_t kTypeTextLimit = 500;
constexpr unsigned kTextArgumentOutOfRange = 30052;  // argument of error 158

// The nearest frame, from the current one outwards, that runs a named routine
// (a procedure or function); expression and code-block evaluations run in
// unnamed frames inside it. Null at the command level.
CallFrame* NearestRoutineFrame() {
  // Starts at the current frame and follows the caller links; reaching StackTop, or a cell without
  // a frame, means no routine is active. Callers must test for null.
  for (CVar* fp = Regs.fp; fp && fp < StackTop;) {
    CallFrame* frame = FrameAt(fp);
    if (!frame) return nullptr;
    if (IsNamedFrame(frame)) return frame;
    fp = CallerFrameOf(*frame, fp);
  }
  return nullptr;
}

// The extension of a routine's name text is cut from the last point that no
// path separator follows.
std::u16string WithoutExtension(std::u16string name) {
  // "main.prg" becomes "main", while "lib.v2/main" stays whole, because the separator after its
  // last point shows that the point belongs to a directory.
  const size_t point = name.rfind(u'.');
  if (point != std::u16string::npos && name.find_first_of(u"\\/", point) == std::u16string::npos)
    name.resize(point);
  return name;
}

// RANDOM()'s generator: state × 125 modulo 2796203. The state never becomes
// 0, which would repeat 0 for ever.
constexpr int64_t kRandomModulus = 2796203;
// Shared by all calls and kept between 1 and 2796202, so each number continues the sequence of the
// one before.
int64_t randomState = 1;

// Takes 64 bits because a seed times 125 can exceed 32. A C++ remainder keeps the sign of the
// dividend, so a negative one is lifted into range; a multiple of the modulus leaves 0 and is
// replaced by 1.
void SetRandomState(int64_t value) {
  randomState = value % kRandomModulus;
  if (randomState < 0) randomState += kRandomModulus;
  if (randomState == 0) randomState = 1;
}

// ENUMERATE()'s letter of a member category: 12 a method, 13 an event,
// categories without a value kind unknown, every other a property. The
// categories 6 and 29 (members whose kind is their value's) take the
// category of the current value first.
const char16_t* MemberKindLetter(int32_t category, IEnumProps& cursor) {
  // A number held under category 6 becomes 2 and reads "P"; a function pointer becomes 12 and
  // reads "M". The null test stands before the numeric one because a null can carry the numeric
  // flag too; it stays 6 and reads "U".
  if (category == 6 || category == 29) {
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    cursor.GetCurrentValue(value);
    if (value.type == kTypeFunctionPointer) category = 12;
    else if (value.type == kTypeCodeblock) category = 31;
    else if (value.type == kTypeDateTime) category = 34;
    else if (value.type == kTypeTime) category = 35;
    else if (value.type == kTypeDate) category = 10;
    else if (value.Is(kFlagNullKind)) category = 6;
    else if (value.Is(kFlagNumeric)) category = 2;
    else if (value.Is(kFlagLogical)) category = 3;
    else if (value.Is(kFlagCharacter)) category = 5;
    else if (value.Is(kFlagObjectKind)) category = 4;
  }
  if (category == 12) return u"M";
  if (category == 13) return u"E";
  if (category == 0 || category == 6 || category == 11 || category == 22 || category == 29 || category > 35) return u"U";
  return u"P";
}

}  // namespace

void SetExpressionTextEvaluator(ExpressionTextEvaluator evaluator) { expressionEvaluator = evaluator; }

// A positive seed restarts the sequence, a negative one restarts it from the time of day, and 0
// continues it. Seed 1 sets the state to 125, the step makes it 15625, and the answer is 15625 /
// 2796203, about 0.0056. The result lies strictly between 0 and 1.
double RandomNumber(int32_t seed) {
  if (seed > 0) SetRandomState(int64_t(seed) * 125);
  else if (seed < 0) SetRandomState(int64_t(TimeOfDayHundredths()) * 125);
  SetRandomState(randomState * 125);
  return static_cast<double>(randomState) / static_cast<double>(kRandomModulus);
}

void BuiltinTYPE() {
  CVar& argument = *Regs.sp;
  ValueCoerceToString(argument);
  // A copy, since the argument cell is dropped before the text is evaluated.
  const std::u16string text(argument.View());
  VmDrop();
  std::u16string letters = u"U";
  if (text.size() < kTypeTextLimit && expressionEvaluator) {
    CVar value;
    value.flags = 0;
    value.sysvar = 0;
    value.Init();
    // Zero means the evaluation succeeded and `value` holds a result to release; otherwise the
    // letter stays "U".
    if (expressionEvaluator(text, value) == 0) {
      letters = TypeLetter(value, true);
      value.Release();
    }
  }
  // A text that fails to evaluate is an ordinary "U" answer, so no error may remain for ERROR() or
  // MESSAGE() to report. This also clears an error reported before the call.
  Errors().lastReported = 0;
  Errors().current = 0;
  PushStringResult(letters);
  NullValueFlag = 0;
}

// Called from a code block or evaluated expression, it counts the arguments of the enclosing
// routine; at the command level it answers 0.
void BuiltinARGCOUNT() {
  const CallFrame* frame = NearestRoutineFrame();
  PushIntegerResult(frame ? frame->argumentCount : 0);
}

// A position below 1 raises error 158, but one past the last argument just answers false. With
// three arguments, n = 1 reads argumentTop - 1 and n = 3 reads argumentTop - 3.
void BuiltinARGVECTOR() {
  const int32_t n = VmPopLong();
  if (n <= 0) {
    RaiseErrorArg(158, ResourceString(kTextArgumentOutOfRange));
    VmPushLogicalChecked(0);
    return;
  }
  const CallFrame* frame = NearestRoutineFrame();
  if (!frame || n > frame->argumentCount) {
    VmPushLogicalChecked(0);
    return;
  }
  // Arguments lie below the frame, the first one deepest.
  CVar& argument = *(frame->argumentTop - n);
  // An argument may be a reference, so the value behind it is what gets copied.
  PushCopyOf(*DereferenceValue(argument));
}

// Builds an associative array from member name to kind letter. The object stays on the stack until
// the walk ends, because the cursor may still read current values from it.
void BuiltinENUMERATE() {
  CVar& argument = *ArgumentCell(1, 0);
  ISupports* object = argument.Is(kFlagObjectKind) ? ValueObjectPtr(argument) : nullptr;
  if (!object) {
    RaiseWrongKind(kKindObject);
    VmDrop();
    PushIntegerResult(0);
    return;
  }
  ISupports* members = nullptr;
  if (IBDispatch* container = GetMemberContainer(object)) members = container->NewEnum();
  ISupports* map = NewAssocArrayObject();
  struct Release {
    ISupports* a;
    ISupports* b;
    ~Release() {
      if (a) a->Release();
      if (b) b->Release();
    }
  } release{members, map};
  // Without a cursor over the members or an index on the array the answer is false, with no error
  // raised here; `release` frees whichever objects exist on every way out.
  auto* cursor = QueryAs<IEnumProps>(members, kIidEnumProps);
  auto* index = QueryAs<IIndex>(map, kIidIndex);
  if (!cursor || !index) {
    VmDrop();
    PushCopyOf(LogicalFalseCell());
    return;
  }
  for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
    const std::u16string name = cursor->CurrentName(128);
    if (name.empty()) continue;
    CVar key = LogicalFalseCell();
    ReleaseCellOnExit keyGuard{key};
    key.SetString(name);
    const VarType* keys[] = {&key};
    uint32_t id = 0;
    // A member whose key gets no slot in the array is left out, and the walk goes on.
    if (!index->IndexIdOfKey(1, keys, &id, 8)) continue;
    CVar letter = LogicalFalseCell();
    ReleaseCellOnExit letterGuard{letter};
    letter.SetString(MemberKindLetter(cursor->CurrentType(), *cursor));
    index->IndexPutValue(id, letter);
  }
  VmDrop();
  CVar result = LogicalFalseCell();
  ReleaseCellOnExit resultGuard{result};
  // `release` was declared first and so runs last: the array's own reference is given up only
  // after the result has been pushed.
  result.SetObject(map);
  PushCopyOf(result);
}

namespace {

// A list control answers its list interface (31) and its window part (4);
// anything else is error 214.
IListBoxProps* ListControlArgument(uint32_t count, uint32_t index) {
  // The argument stays on the stack, so callers use the list first and drop the cell afterwards,
  // also when the answer is null.
  const CVar& cell = *ArgumentCell(count, index);
  ISupports* object = cell.Is(kFlagObjectKind) ? ValueObjectPtr(cell) : nullptr;
  ISupports* list = object ? object->QueryInterface(kIidListBoxProps) : nullptr;
  if (!list || !object->QueryInterface(kIidSelf)) {
    RaiseError(214);
    return nullptr;
  }
  return static_cast<IListBoxProps*>(list);
}

}  // namespace

void BuiltinLISTCOUNT() {
  IListBoxProps* list = ListControlArgument(1, 0);
  const int32_t count = list ? list->ItemCount() : 0;
  VmDrop();
  PushIntegerResult(count);
}

void BuiltinLISTSELECTED() {
  const uint32_t count = PopArgumentCount();
  IListBoxProps* list = ListControlArgument(count, 0);
  if (!list) {
    DropArguments(count);
    PushStringResult(u"");
    return;
  }
  CVar result{};
  result.SetString(std::u16string_view(u""));
  ReleaseCellOnExit resultGuard{result};
  // Without a second argument the list is asked with a count of 0, and the null entry in `args` is
  // not counted.
  CVar* item = count >= 2 ? ArgumentCell(count, 1) : nullptr;
  CVar* const args[] = {item};
  list->Selected(result, item ? 1 : 0, args);
  // Turned into text of its own before the arguments, the list control among them, are dropped.
  const std::u16string text = ValueToText(result);
  DropArguments(count);
  PushStringResult(text);
}

void BuiltinERROR() { PushIntegerResult(Errors().lastReported); }

void BuiltinCERROR() { PushIntegerResult(Compiler().lastParseError); }

void BuiltinDBERROR() { PushIntegerResult(DataErrors().LastEngineError()); }
void BuiltinDBMESSAGE() { PushStringResult(DataErrors().EngineErrorText()); }
void BuiltinSQLERROR() { PushIntegerResult(DataErrors().LastNativeError()); }
void BuiltinSQLMESSAGE() { PushStringResult(DataErrors().LastEngineErrorMessage()); }

// Without an argument it gives the last reported error's message with the argument stored for it;
// with a number it gives that message with an empty argument. No reported error, or a number
// outside 1 to kMaxErrorNumber, gives empty text.
void BuiltinMESSAGE() {
  const uint32_t count = PopArgumentCount();
  std::u16string text;
  if (count == 0) {
    const ErrorState& errors = Errors();
    if (errors.lastReported) text = ErrorMessageText(errors.lastReported, errors.sharedArgument);
  } else {
    const int32_t n = ValueToLong(*ArgumentCell(count, 0));
    DropArguments(count);
    if (n > 0 && n <= static_cast<int32_t>(kMaxErrorNumber)) text = ErrorMessageText(static_cast<unsigned>(n), u"");
  }
  PushStringResult(text);
}

void BuiltinLINENO() { PushIntegerResult(IsAtCommandLevel() ? 0 : static_cast<int32_t>(CurrentLineNumber())); }

void BuiltinNETERROR() { VmPushLogicalChecked(0); }

// Always on: other processes reach the same tables, so tables open shared
// unless asked otherwise and the commands that rewrite a table want it
// exclusive.
void BuiltinNETWORK() { VmPushLogicalChecked(GetSetState().network ? 1 : 0); }

void BuiltinREADVAL() { PushStringResult(u""); }

// Drops a fixed three cells and pops no argument count, unlike CALL() and DGEN() below.
void BuiltinSETPROPERTY() {
  DropArguments(3);
  PushIntegerResult(0);
}

void BuiltinCALL() {
  DropArguments(PopArgumentCount());
  PushStringResult(u"");
  NullValueFlag = 0;
}

void BuiltinDGEN() {
  DropArguments(PopArgumentCount());
  PushIntegerResult(0);
  NullValueFlag = 0;
}

void BuiltinUPDATED() { VmPushLogicalChecked(0); }

// Only the presence of an argument counts, not its value: without one the routine name loses its
// extension, with one the source file is answered, or the full routine name when the frame has
// none. At the command level the text is empty.
void BuiltinPROGRAM() {
  const uint32_t count = PopArgumentCount();
  DropArguments(count);
  std::u16string name;
  if (const CallFrame* frame = NearestRoutineFrame()) {
    if (count == 0)
      name = WithoutExtension(std::u16string(RoutineNameOf(*frame)));
    else
      name = frame->sourceFile ? std::u16string(frame->sourceFile) : std::u16string(RoutineNameOf(*frame));
  }
  PushStringResult(name);
}

// A missing seed counts as 0 and so continues the sequence, just as RANDOM(0) does.
void BuiltinRANDOM() {
  const uint32_t count = PopArgumentCount();
  int32_t seed = 0;
  if (count >= 1) seed = ValueToLong(*ArgumentCell(count, 0));
  DropArguments(count);
  PushNumberResult(RandomNumber(seed));
}

}  // namespace vorn
