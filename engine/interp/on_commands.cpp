#include "engine/interp/on_commands.h"

#include <new>
#include <string>
#include <vector>

#include "engine/builtins/key_labels.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/macro_text.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/conversions.h"
#include "engine/objects/run_escape.h"
#include "engine/services/debugger_link.h"
#include "host/os/format.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// How a stored command runs (the kinds of JumpToOnCommand).
enum : int {
  kRunErrorHandler = 4,  // after the failing statement
  kRunInterrupt = 6,     // after the current statement
  kRunOther = 11,        // where the program stands
};
// StoreOnCommand's kinds: 2 ends with the return from an error handler.
constexpr int kStorePlain = 1, kStoreErrorHandler = 2;
constexpr size_t kMaxKeyLabel = 20;

// A stored command: its code and literals (the literal area ends the bytes)
// and its source text.
struct Snippet {
  bool set = false;
  CommandCode code;
  std::u16string text;
};

// An ON KEY entry owns its snippet: entries move as the table changes, and
// nothing points into them (the table is searched by key).
struct OnKeyEntry {
  Snippet snippet;
  std::u16string label;
  int32_t keyCode = 0;        // 0 answers any key
  int32_t alternateCode = 0;  // the code of the second stroke, 0 for none
};

struct OnState {
  Snippet error, netError, escape, readError, page;
  double pageLine = -1;
  bool pageActive = false;     // the ON PAGE command runs
  bool commandActive = false;  // an ON ERROR or ON NETERROR handler runs
  const CVar* commandFrame = nullptr;  // the frame that handler runs in
  std::vector<OnKeyEntry> keys;
};

OnState& On() {
  static OnState state;
  return state;
}

bool IsBlank(std::u16string_view text) { return text.find_first_not_of(u' ') == std::u16string_view::npos; }

std::u16string TextOf(const CVar& cell) {
  return cell.Is(kFlagCharacter) && cell.Text() ? std::u16string(cell.View()) : std::u16string();
}

// Pops the code value and the text below it and fills the slot: a blank or
// missing text empties it. The code is the compiler's inline code up to its
// end, or, for a command holding a macro, the text compiled now.
void StoreOnCommand(Snippet& slot, int kind) {
  RequireFrameCells(2);
  CVar code = VmTakeTop();
  std::u16string text = TextOf(*Regs.sp);
  slot = Snippet{};
  if (!text.empty() && !IsBlank(text)) {
    if (code.type == kTypeFree && code.w[0] > 0xFFFF) {
      std::vector<uint8_t> buffer(kNestedBufferSize);
      const CodeSnippet s =
          ExtractCodeSnippet(buffer.data(), reinterpret_cast<const uint16_t*>(code.w[0]), OP_END_OF_ROUTINE);
      slot.code.codeLength = s.codeLength;
      slot.code.bytes.assign(buffer.begin(), buffer.begin() + s.codeLength);
      slot.code.bytes.insert(slot.code.bytes.end(), buffer.end() - s.literalSize, buffer.end());
    } else {
      code.Release();
      slot.code = CompileCommandText(text, 0, kind == kStoreErrorHandler);
    }
    slot.set = true;
    slot.text = text;
  } else {
    code.Release();
  }
  VmDrop();
}

// Runs a stored command in a frame of the running program; does not return.
[[noreturn]] void JumpToOnCommand(const Snippet& snippet, int kind) {
  if (kind == kRunErrorHandler) SkipToNextStatement();
  if (kind == kRunInterrupt) {
    // The interrupt check runs before an instruction consumes anything, after
    // a jump has moved on, or at the end of a command that moved the restart
    // point past itself: the program goes on from the later of the two.
    const CodeBlockSlot* block = Regs.codeBlock;
    const auto* restart = reinterpret_cast<const uint8_t*>(Interp().restartPoint);
    if (block && block->code && restart > reinterpret_cast<const uint8_t*>(Regs.pc) &&
        restart < block->code + block->size)
      Regs.pc = Interp().restartPoint;
  }
  EnterCodeFrame(snippet.code);
  if (kind == kRunErrorHandler) On().commandFrame = Regs.fp;
  throw CEndIntExecException(Resumption::UnwoundToLoop);
}

// ---- the opcodes ----

void StoreErrorHandler(Snippet& slot) {
  StoreOnCommand(slot, kStoreErrorHandler);
  On().commandActive = false;
  Errors().onErrorSet = On().error.set || On().netError.set;
}
void OpOnError() { StoreErrorHandler(On().error); }
void OpOnNetError() { StoreErrorHandler(On().netError); }
void OpOnEscape() { StoreOnCommand(On().escape, kStorePlain); }
void OpOnReadError() { StoreOnCommand(On().readError, kStorePlain); }

// The last entry for a key code (or one that answers any key), -1 for none.
int FindOnKeyEntry(int32_t code) {
  const auto& keys = On().keys;
  for (int i = static_cast<int>(keys.size()) - 1; i >= 0; --i)
    if (keys[i].keyCode == 0 || keys[i].keyCode == code || (keys[i].alternateCode && keys[i].alternateCode == code))
      return i;
  return -1;
}

// The key codes a key label names (its second stroke 0 for none) and the
// entry of that key, -1 for none.
int LabelledKeyEntry(std::u16string& label, int32_t& keyCode, int32_t& alternateCode) {
  label.resize(std::min(label.size(), kMaxKeyLabel));
  const uint32_t key = ParseKeyLabel(label, false);
  keyCode = KeyStrokeToKeyCode(key & 0xFFFF);
  alternateCode = (key >> 16) == 0xFFFF ? 0 : KeyStrokeToKeyCode(key >> 16);
  const int index = FindOnKeyEntry(keyCode);
  // An entry that answers any key is not this key's own entry.
  return index >= 0 && On().keys[index].keyCode == 0 ? -1 : index;
}

// Stores the command on the stack (its text, its code on top) in the key's
// entry, a new one for index -1.
void StoreKeyEntry(int index, const std::u16string& label, int32_t keyCode, int32_t alternateCode) {
  OnState& on = On();
  Snippet snippet;
  StoreOnCommand(snippet, kStorePlain);
  if (index < 0) {
    on.keys.emplace_back();
    index = static_cast<int>(on.keys.size()) - 1;
  }
  OnKeyEntry& entry = on.keys[index];
  entry.snippet = std::move(snippet);
  entry.label = label;
  entry.keyCode = keyCode;
  entry.alternateCode = alternateCode;
}

// The key SET KEY names: a key code (a letter answers either case), shown
// right-aligned in 4 characters, or a key label as ON KEY LABEL takes it.
// The entry of that key goes into `index` (-1 for none).
void SetKeyKey(const CVar& key, std::u16string& label, int32_t& keyCode, int32_t& alternateCode, int& index) {
  if (key.Is(kFlagCharacter)) {
    label = TextOf(key);
    index = LabelledKeyEntry(label, keyCode, alternateCode);
    return;
  }
  keyCode = static_cast<int16_t>(ValueToLong(key));
  alternateCode = 0;
  if (keyCode >= u'A' && keyCode <= u'Z') keyCode += 32;
  if (keyCode >= u'a' && keyCode <= u'z') alternateCode = keyCode - 32;
  label = Utf8ToUtf16(std::to_string(static_cast<int16_t>(ValueToLong(key))));
  if (label.size() < 4) label.insert(0, 4 - label.size(), u' ');
  index = FindOnKeyEntry(keyCode);
  if (index >= 0 && On().keys[index].keyCode == 0) index = -1;
}

// 373: the routine's name, its call as code, the key on top.
void OpSetKey() {
  RequireFrameCells(3);
  OnState& on = On();
  std::u16string label;
  int32_t keyCode = 0, alternateCode = 0;
  int index = -1;
  SetKeyKey(*Regs.sp, label, keyCode, alternateCode, index);
  VmDrop();
  const std::u16string routine = TextOf(Regs.sp[1]);
  if (IsBlank(routine)) {
    if (index >= 0) on.keys.erase(on.keys.begin() + index);
    VmDrop();
    VmDrop();
    return;
  }
  // The command DISPLAY STATUS shows, and the one compiled for a macro.
  Regs.sp[1].Release();
  Regs.sp[1].SetString(u"do " + routine);
  StoreKeyEntry(index, label, keyCode, alternateCode);
}

// 416: the key on top; its entry goes.
void OpSetKeyNone() {
  RequireFrameCells(1);
  std::u16string label;
  int32_t keyCode = 0, alternateCode = 0;
  int index = -1;
  SetKeyKey(*Regs.sp, label, keyCode, alternateCode, index);
  VmDrop();
  if (index >= 0) On().keys.erase(On().keys.begin() + index);
}

// 264: text, code and the label (or a placeholder) on top.
void OpOnKey() {
  RequireFrameCells(3);
  OnState& on = On();
  std::u16string label = TextOf(*Regs.sp);
  int index = -1;
  int32_t keyCode = 0, alternateCode = 0;
  if (!label.empty()) {
    index = LabelledKeyEntry(label, keyCode, alternateCode);
  } else {
    on.keys.clear();
    label.assign(1, u' ');
  }
  VmDrop();
  if (IsBlank(TextOf(Regs.sp[1]))) {
    if (index >= 0) on.keys.erase(on.keys.begin() + index);
    VmDrop();
    VmDrop();
    return;
  }
  StoreKeyEntry(index, label, keyCode, alternateCode);
}

// 266: flags (2: AT LINE given); with AT LINE text, code and the line on top.
void OpOnPage() {
  OnState& on = On();
  on.page = Snippet{};
  on.pageLine = -1;
  on.pageActive = false;
  if (!(Regs.pc[1] & 2)) return;
  RequireFrameCells(3);
  const int32_t line = VmPopShort();
  const CVar* length = SystemVarCell(kSysPLength);
  const double pageLength = length ? ValueToDouble(*length) : 66;
  if (line < 0 || line >= pageLength) {
    VmDrop();
    VmDrop();
    RaiseError(192);
  }
  StoreOnCommand(on.page, kStorePlain);
  if (on.page.set) on.pageLine = line;
}

// 435: the return from an ON ERROR handler (operand 1: the command was a DO,
// and the error is over).
void OpEndOfSnippet() {
  if (Regs.pc[1] == 1) {
    Errors().lastReported = 0;
    Errors().current = 0;
  }
  On().commandActive = false;
  Regs.stop = true;
  ReturnFromCall();
}

// ---- the hooks ----

bool OnErrorSet(bool second) {
  const OnState& on = On();
  return !on.commandActive && (second ? on.netError.set : on.error.set);
}

void RunOnError(bool second) {
  OnState& on = On();
  // A connected debugger hears of the jump to the handler.
  if (DebuggerLink().Connected()) DebuggerLink().ReportException(nullptr, (second ? on.netError : on.error).text);
  on.commandActive = true;
  JumpToOnCommand(second ? on.netError : on.error, kRunErrorHandler);
}

bool RunOnEscape(int kind) {
  if (!On().escape.set) return false;
  JumpToOnCommand(On().escape, kind);
}

std::u16string FormatLine(unsigned resource, std::initializer_list<FormatArg> args) {
  const std::u16string format(ResourceString(resource));
  char16_t out[kFormatLimit];
  const int n = wvsprintfW(out, format.c_str(), std::span<const FormatArg>(args.begin(), args.size()));
  return std::u16string(out, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

void EndOnCommandByRetry() { On().commandActive = false; }

std::u16string StoredOnCommandText(StoredOnCommand which) {
  const OnState& on = On();
  switch (which) {
    case StoredOnCommand::Error: return on.error.text;
    case StoredOnCommand::NetError: return on.netError.text;
    case StoredOnCommand::Escape: return on.escape.text;
    case StoredOnCommand::ReadError: return on.readError.text;
    case StoredOnCommand::AnyKey:
      return !on.keys.empty() && on.keys.front().keyCode == 0 ? on.keys.front().snippet.text : std::u16string();
  }
  return std::u16string();
}

std::u16string OnKeyLabelCommandText(std::u16string_view labelIn) {
  std::u16string label(labelIn);
  int32_t keyCode = 0, alternateCode = 0;
  const int index = LabelledKeyEntry(label, keyCode, alternateCode);
  return index < 0 ? std::u16string() : On().keys[index].snippet.text;
}

bool IsErrorHandlerFrame(const CVar* frame) {
  const OnState& on = On();
  return frame && on.commandActive && on.commandFrame == frame;
}

namespace {

// A handler left by RETURN TO MASTER, RETURN TO or a CATCH outside it is
// over: the next error runs it again. (The stack grows downwards, so its
// frame is gone once the frame pointer lies above it.)
void EndHandlerOfLeftFrame() {
  OnState& on = On();
  if (on.commandActive && on.commandFrame && Regs.fp > on.commandFrame) on.commandActive = false;
}

}  // namespace

void AddOnCommandLines(std::vector<std::u16string>& lines) {
  const OnState& on = On();
  if (!on.keys.empty()) {
    if (on.keys.front().keyCode != 0) {
      lines.push_back(FormatLine(31143, {u""}));
      for (const OnKeyEntry& e : on.keys) lines.push_back(FormatLine(31144, {e.label.c_str(), e.snippet.text.c_str()}));
    } else {
      lines.push_back(FormatLine(31143, {on.keys.front().snippet.text.c_str()}));
    }
  }
  const std::pair<const Snippet*, unsigned> commands[] = {
      {&on.escape, 31145}, {&on.error, 31146}, {&on.netError, 31148}, {&on.readError, 31149}};
  for (const auto& [snippet, resource] : commands)
    if (snippet->set) lines.push_back(FormatLine(resource, {snippet->text.c_str()}));
}

namespace {

// Runs a stored command to its end, its error raised in the caller.
void RunStoredCode(CommandCode code) {
  if (!RunCodeObject(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), code.codeLength, 0)) {
    std::u16string shared = Errors().sharedArgument;
    if (const uint16_t error = PendingErrorNumber()) RaiseErrorArg(error, shared);
  }
}

}  // namespace

double OnPageLine() { return On().pageLine; }

bool RunOnPage() {
  OnState& on = On();
  if (!on.page.set || on.pageActive) return false;
  on.pageActive = true;
  struct Done {
    ~Done() { On().pageActive = false; }
  } done;
  // A copy: the command may replace its own slot while it runs.
  RunStoredCode(CommandCode(on.page.code));
  return true;
}

bool RunOnReadError() {
  OnState& on = On();
  if (!on.readError.set) return false;
  RunStoredCode(CommandCode(on.readError.code));  // a copy: the command may replace its own slot
  return true;
}

bool OnKeySet() { return !On().keys.empty(); }

int OnKeyEntryFor(int32_t keyCode) { return FindOnKeyEntry(keyCode); }
int OnKeyEntryCount() { return static_cast<int>(On().keys.size()); }
int32_t OnKeyEntryCode(int index) { return On().keys[index].keyCode; }

void JumpToOnKeyEntry(int index) {
  Snippet snippet = On().keys[index].snippet;
  JumpToOnCommand(snippet, kRunInterrupt);
}

// A copy: the command may change the table while it runs.
void RunOnKeyEntry(int index) { RunStoredCode(CommandCode(On().keys[index].snippet.code)); }

bool RunOnKey(int keyCode) {
  if (!IsProgramExecuting()) return false;
  const int index = FindOnKeyEntry(keyCode);
  if (index < 0) return false;
  Snippet snippet = On().keys[index].snippet;
  // A key is noticed at the interrupt points, where Escape is: the program
  // goes on from the same place as after ON ESCAPE.
  JumpToOnCommand(snippet, kRunInterrupt);
}

void RegisterOnCommandHandlers() {
  RegisterOpcodeHandler(OP_ON_ERROR, OpOnError);
  RegisterOpcodeHandler(OP_ON_NETERROR, OpOnNetError);
  RegisterOpcodeHandler(OP_ON_ESCAPE, OpOnEscape);
  RegisterOpcodeHandler(OP_ON_READERROR, OpOnReadError);
  RegisterOpcodeHandler(OP_ON_KEY, OpOnKey);
  RegisterOpcodeHandler(OP_SET_KEY_KEY_TO, OpSetKey);
  RegisterOpcodeHandler(OP_SET_KEY_KEY_TO_NONE, OpSetKeyNone);
  RegisterOpcodeHandler(OP_ON_PAGE, OpOnPage);
  RegisterOpcodeHandler(OP_END_OF_SNIPPET, OpEndOfSnippet);
  ErrorHooks().onErrorSet = OnErrorSet;
  ErrorHooks().runOnError = RunOnError;
  SetOnEscapeRunner(RunOnEscape);
  AddLeaveFrameStatesHook(EndHandlerOfLeftFrame);
}

}  // namespace vorn
