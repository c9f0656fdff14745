#include "data/workarea/commands/index_commands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/objects/session_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/file_arguments.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"
#include "engine/services/output.h"
#include "host/os/paths.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn::data {

namespace {

constexpr size_t kMaxIndexFiles = 10;
constexpr size_t kMaxExpressionText = 220;
constexpr FileKind kIndexFileKind = 71;
constexpr unsigned kTargetTitle = 20588;

int Selected() { return CurrentWorkAreaSet().Selected(); }

std::u16string PopText() { return PopTextOperand(); }

std::u16string Trimmed(std::u16string s) {
  const size_t a = s.find_first_not_of(u' ');
  if (a == std::u16string::npos) return {};
  return s.substr(a, s.find_last_not_of(u' ') - a + 1);
}

void DropCells(int32_t n) {
  for (int32_t i = 0; i < n; ++i) VmDrop();
}

void TalkNaturalOrder() {
  if (GetSetState().switches[kSetTalk]) OutputText(u"\n" + std::u16string(CompilerMessage(28)));
}

// INDEX ON: operands (top first) OF file, tag or TO file, key text, FOR code, FOR text.
void OpIndex() {
  uint32_t flags = OperandWord(1);
  const std::u16string of = PopText();
  const std::u16string target = PopText();
  const std::u16string key = PopText();
  VmDrop();  // the FOR code: the engine evaluates the FOR text
  const std::u16string forText = PopText();
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  CFenwaDriver& driver = GetTableDriver(Selected());
  if (driver.OpenModeCode() == 2) RaiseError(287);
  if ((flags & 0x100) && GetSetState().network && driver.OpenModeCode() != 0) RaiseError(110);
  driver.CloseIndexes();
  if ((flags & 0x80) && target.empty()) RaiseError(63);
  if (key.size() > kMaxExpressionText || forText.size() > kMaxExpressionText) RaiseError(57);
  if (GetSetState().switches[kSetUnique]) flags |= 0x200;
  driver.CreateIndex(key, flags, forText, (flags & 0x80) ? target : std::u16string(), of,
                     (flags & 0x100) ? target : std::u16string());
}

void OpReindex() { GetTableDriver(Selected()).Reindex(); }

// The selected table's index files close; not while a transaction covers
// a table with indexes, whose journaled index changes a rollback restores.
void CloseIndexFilesOfCurrent() {
  CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(Selected());
  if (!d) return;
  if (d->IndexCount() > 0) d->RefuseDuringTransaction();
  d->CloseIndexes();
}

// SET INDEX TO names [ORDER tag [OF file]]: operands (top first) OF file,
// ORDER tag, count, the names (the last on top).
void OpSetIndexTo() {
  const std::u16string of = Trimmed(PopText());
  const std::u16string order = Trimmed(PopText());
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  if (count > static_cast<int32_t>(kMaxIndexFiles)) {
    DropCells(count);
    RaiseError(47);
  }
  std::vector<std::u16string> names(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = count - 1; i >= 0; --i) names[static_cast<size_t>(i)] = Trimmed(PopText());
  std::erase_if(names, [](const std::u16string& n) { return n.empty(); });
  CloseIndexFilesOfCurrent();
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  GetTableDriver(Selected()).OpenIndexFiles(names, order, of);
}

void OpCloseIndexes() { CloseIndexFilesOfCurrent(); }

// SET ORDER TO: operands (top first) OF file, the order code, the order text.
void OpSetOrderTo() {
  const std::u16string of = Trimmed(PopText());
  const uint16_t* code = reinterpret_cast<const uint16_t*>(Regs.sp->w[0]);
  VmDrop();
  std::u16string text = PopText();
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  CFenwaDriver& driver = GetTableDriver(Selected());
  if (driver.IndexCount() == 0) RaiseError(35);
  std::u16string tag;
  int number = 0;
  // A name is a tag; what reads as an expression gives the number (or an empty text).
  text = Trimmed(text);
  const bool numeric = !text.empty() && (text[0] == u'(' || (text[0] >= u'0' && text[0] <= u'9') || text[0] == u'-');
  if (!numeric && !text.empty()) {
    tag = text;
  } else if (code) {
    if (!EvaluateInlineCode(code)) {
      const std::u16string argument = Errors().sharedArgument;
      RaiseErrorArg(PendingErrorNumber(), argument);
    }
    const CVar value = *Regs.sp;
    if (value.Is(kFlagCharacter)) {
      const std::u16string s = ValueToText(value);
      VmDrop();
      if (!Trimmed(s).empty()) RaiseErrorArg(163, CompilerMessage(130));
    } else {
      number = ValueToLong(value);
      VmDrop();
      if (number < 0 || number > driver.IndexCount()) RaiseErrorArg(48, FromUtf8(std::to_string(number)));
    }
  }
  driver.SetOrder(of, tag, number, !tag.empty() || number > 0);
  if (tag.empty() && number == 0) TalkNaturalOrder();
}

void OpSetOrderToNone() {
  if (CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(Selected())) {
    if (d->IsOpen()) d->SetOrder(u"", u"", 0, false);
  }
  TalkNaturalOrder();
}

// DELETE TAG: operands (top first) the pair count, then the pairs (OF file above its tag).
void OpDeleteTag() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<std::pair<std::u16string, std::u16string>> pairs(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = count - 1; i >= 0; --i) {
    pairs[static_cast<size_t>(i)].second = Trimmed(PopText());
    pairs[static_cast<size_t>(i)].first = Trimmed(PopText());
  }
  CFenwaDriver& driver = GetTableDriver(Selected());
  driver.RefuseDuringTransaction();
  if (driver.IndexCount() == 0) RaiseError(35);
  if (GetSetState().network && driver.OpenModeCode() != 0) RaiseError(110);
  driver.DeleteTags(pairs);
}

// COPY TAG: operands (top first) the target file, the tag, the OF file; a
// missing target is asked for, and a cancelled question ends the command.
void OpCopyTag() {
  const std::optional<std::u16string> target = PopStringArg(kIndexFileKind, kResolveRefuseInUse, kTargetTitle);
  if (!target || target->empty()) {
    DropCells(2);
    return;
  }
  const std::u16string tag = Trimmed(PopText());
  const std::u16string of = Trimmed(PopText());
  if (!EnsureTableInCurrentWorkArea(Selected())) return;
  // The engine names files in the host's form.
  std::string host;
  if (WindowsToHostPath(*target, host) != 0) RaiseErrorArg(2, *target);
  GetTableDriver(Selected()).CopyTagToFile(tag, of, FromUtf8(host));
}

// COPY INDEXES: operands (top first) the count, the names (the last on
// top), the TO file (empty: the production index).
void OpCopyIndexes() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<std::u16string> names(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = count - 1; i >= 0; --i) names[static_cast<size_t>(i)] = Trimmed(PopText());
  const std::u16string target = Trimmed(PopText());
  std::erase_if(names, [](const std::u16string& n) { return n.empty(); });
  CFenwaDriver& driver = GetTableDriver(Selected());
  if (driver.IndexCount() == 0) RaiseError(35);
  if (GetSetState().network && driver.OpenModeCode() != 0) RaiseError(110);
  driver.CopyFilesToTags(names, target);
}

// The values of one SET KEY list: each value's code (the last on top) is
// run in the work area of the range and checked against the kind of the
// key; field references become their values.
class KeyValues {
 public:
  KeyValues() = default;
  KeyValues(const KeyValues&) = delete;
  KeyValues& operator=(const KeyValues&) = delete;
  ~KeyValues() {
    for (CVar& v : values_) v.Release();
  }
  void Take(int32_t count, CFenwaDriver& driver) {
    values_.resize(static_cast<size_t>(std::max(count, 0)));
    for (int32_t i = count - 1; i >= 0; --i) {
      const uint16_t* code = reinterpret_cast<const uint16_t*>(Regs.sp->w[0]);
      VmDrop();
      if (!EvaluateInlineCode(code)) {
        DropCells(i);
        const std::u16string argument = Errors().sharedArgument;
        RaiseErrorArg(PendingErrorNumber(), argument);
      }
      CVar& v = values_[static_cast<size_t>(i)];
      v.MakeOwnedCopy(*Regs.sp);
      VmDrop();
      if (v.IsField()) FieldCellToValue(v);
      constexpr uint32_t kKinds = kFlagNumeric | kFlagLogical | kFlagCharacter | kFlagDate | kFlagTime;
      if (!(TypeFlags(v.type) & TypeFlags(driver.KeyValueKind()) & kKinds)) {
        DropCells(i);
        RaiseErrorArg(163, std::u16string(1, driver.KeyTypeLetter()));
      }
    }
  }
  // The first value (a key of one part takes only that), or null.
  const CVar* First() const { return values_.empty() ? nullptr : &values_[0]; }

 private:
  std::vector<CVar> values_;
};

// SET KEY TO: operands (top first) the IN designator, the high and the low
// count, then the high values' text and codes and the low values' text and
// codes (a list without values has no text). Flags: 1 the values
// themselves, 2 RANGE, 4 LOW or HIGH, 8 EXCLUDE.
void OpSetKeyTo() {
  const uint32_t flags = OperandWord(1);
  const int area = PopWorkAreaDesignator();
  CFenwaDriver& driver = GetTableDriver(area);
  const int32_t highCount = CountOf(*Regs.sp);
  VmDrop();
  const int32_t lowCount = CountOf(*Regs.sp);
  VmDrop();
  const int32_t operands = highCount + lowCount + (highCount > 0) + (lowCount > 0);
  if (!driver.CanMove()) {
    DropCells(operands);
    return;
  }
  driver.ClearKeyRange();
  vxe::IndexDesc controlling;
  if (!driver.IndexInfo(0, controlling)) {
    DropCells(operands);
    RaiseError(35);
  }
  if (highCount == 0 && lowCount == 0) return;
  KeyValues high, low;
  std::u16string lowText, highText;
  {
    const int before = Selected();
    struct Reselect {
      int area;
      ~Reselect() {
        if (CurrentWorkAreaSet().Selected() != area) CurrentWorkAreaSet().Select(area);
      }
    } reselect{before};
    if (area != before) CurrentWorkAreaSet().Select(area);
    if (highCount > 0) {
      highText = ValueToText(*Regs.sp);  // the list's source text
      VmDrop();
    }
    high.Take(highCount, driver);
    if (lowCount > 0) {
      lowText = ValueToText(*Regs.sp);
      VmDrop();
    }
    low.Take(lowCount, driver);
  }
  // SET KEY TO values: the values are both ends.
  const bool single = (flags & 1) && highCount == 0;
  const CVar* highEnd = single ? low.First() : high.First();
  driver.SetKeyRange(low.First(), highEnd, (flags & 8) != 0);
  if (driver.HasKeyRange()) driver.SetKeyRangeTexts(lowText, single ? lowText : highText);
}

// SET KEY TO with nothing: the range of the named (or selected) area goes.
void OpSetKeyToNone() {
  const int area = PopWorkAreaDesignator();
  CFenwaDriver& driver = GetTableDriver(area);
  if (driver.CanMove()) driver.ClearKeyRange();
}

// SEEK values: the count on top, then the values (the first deepest); the
// first is the key.
void OpSeek() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  if (count < 1) RaiseError(63);
  CVar key;
  key.MakeOwnedCopy(Regs.sp[count - 1]);
  if (key.IsField()) FieldCellToValue(key);
  DropCells(count);
  struct Release {
    CVar& cell;
    ~Release() { cell.Release(); }
  } release{key};
  GetTableDriver(Selected()).Seek(key);
}

// FIND text: quotes or brackets around the key are taken off.
void OpFind() {
  std::u16string key = PopText();
  while (!key.empty() && key.back() == u' ') key.pop_back();
  if (key.size() >= 2) {
    const char16_t open = key.front(), close = key.back();
    if ((open == u'"' || open == u'\'') ? close == open : (open == u'[' && close == u']'))
      key = key.substr(1, key.size() - 2);
  }
  if (key.empty()) RaiseError(63);
  CFenwaDriver& driver = GetTableDriver(Selected());
  // A cell made on the stack holds whatever was there: empty it before it
  // takes the text, or setting it would release that as a value.
  CVar value;
  value.MakeEmpty();
  value.SetString(key);
  struct Release {
    CVar& cell;
    ~Release() { cell.Release(); }
  } release{value};
  driver.Seek(value);
}

}  // namespace

void RegisterIndexCommandHandlers() {
  RegisterOpcodeHandler(OP_INDEX, RaisingProgressFailure<OpIndex>);
  RegisterOpcodeHandler(OP_REINDEX, RaisingProgressFailure<OpReindex>);
  RegisterOpcodeHandler(OP_SET_INDEX_TO, OpSetIndexTo);
  RegisterOpcodeHandler(OP_CLOSE_INDEXES, OpCloseIndexes);
  RegisterOpcodeHandler(OP_SET_ORDER_TO, OpSetOrderTo);
  RegisterOpcodeHandler(OP_SET_ORDER_TO_NONE, OpSetOrderToNone);
  RegisterOpcodeHandler(OP_DELETE_TAG, OpDeleteTag);
  RegisterOpcodeHandler(OP_COPY_TAG, OpCopyTag);
  RegisterOpcodeHandler(OP_SET_KEY_TO, OpSetKeyTo);
  RegisterOpcodeHandler(OP_SET_KEY_TO_NONE, OpSetKeyToNone);
  RegisterOpcodeHandler(OP_COPY_INDEXES, OpCopyIndexes);
  RegisterOpcodeHandler(OP_SEEK, OpSeek);
  RegisterOpcodeHandler(OP_FIND, OpFind);
}

}  // namespace vorn::data
