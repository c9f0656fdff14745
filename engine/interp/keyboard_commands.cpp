/*
 * Opcode handlers that feed the keyboard buffer, wait for a key and put the program to sleep, plus
 * the text-to-keys expansion they use. A handler takes its operands from the value stack through
 * Regs.sp and its option bit, where it has one, from the word after the opcode. Field cells are
 * turned into plain values before their type is tested. Both sleeping handlers go through
 * SleepFor, which looks for an interrupt between short slices, and finish in EndPause. Nothing
 * runs until RegisterKeyboardCommandHandlers has bound the handlers to their opcodes.
 */
#include "engine/interp/keyboard_commands.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/builtins/key_labels.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_access.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/objects/run_escape.h"
#include "engine/services/app.h"
#include "engine/services/keyboard.h"
#include "engine/services/output.h"
#include "engine/services/workareas.h"
#include "host/os/clock.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextWaitPrompt = 20515;
constexpr size_t kMaxKeyName = 16;
// 65,000 seconds, a little over 18 hours; a longer OpSleep raises 192.
constexpr int32_t kMaxSleepMilliseconds = 65000000;
// The keyboard is polled this often while the program sleeps.
constexpr uint32_t kPollSlice = 51;
constexpr int32_t kEscape = 27;

// Every character above 127 counts as a letter, so a key name may start with an accented one;
// ParseKeyLabel still decides whether it names a key.
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c > 127; }

// One key given by number or label; false when the name is no key.
bool StuffKeyName(std::u16string_view name) {
  // The name must not be empty. A minus counts as a sign only before a digit: "-9" puts key -9,
  // while "-" alone is no key.
  size_t i = name[0] == u'-' && name.size() > 1 && IsAsciiDigit(name[1]) ? 1 : 0;
  if (IsAsciiDigit(name[i])) {
    int64_t n = 0;
    for (; i < name.size(); ++i) {
      if (!IsAsciiDigit(name[i])) return false;
      // The cap keeps a long run of digits within int32_t: 99999999999 ends as 1000000.
      n = std::min<int64_t>(n * 10 + (name[i] - u'0'), 1000000);
    }
    PutKey(static_cast<int32_t>(name[0] == u'-' ? -n : n));
    return true;
  }
  if (!IsLetter(name[0]) || name.find(u' ') != std::u16string_view::npos) return false;
  const uint32_t key = ParseKeyLabel(name, true);
  if (key == 0) return false;
  PutKey(KeyStrokeToKeyCode(key & 0xFFFF));
  return true;
}

void OpKeyboard() {
  // The low bit of the operand word asks for a flush, which must come first or it would discard
  // the keys stuffed below.
  if (Regs.pc[1] & 1) FlushTypeAhead();
  CVar& value = *Regs.sp;
  if (value.IsField()) FieldCellToValue(value);
  if (!value.Is(kFlagNullKind) && value.Is(kFlagCharacter) && value.Text()) StuffKeys(std::u16string(value.View()));
  VmDrop();
}

void OpClearTypeAhead() { FlushTypeAhead(); }

// The character WAIT reports for a key code; 0 for keys that type none.
int32_t WaitCharacter(int32_t key) {
  if (key == kEscape) return key;
  // Negative codes also end here, so the echo and the stored value only see codes from 32 up,
  // other than 127.
  if (key < 32 || key == 127) return 0;
  return key;
}

// Shows the prompt, waits for a key and echoes it; Esc with SET ESCAPE ON
// ends the program. Answers the key's character.
int32_t WaitForKey(const std::u16string* prompt) {
  GetOutputDevices().OutputToDevices(0);
  OutputText(prompt ? *prompt : std::u16string(ResourceString(kTextWaitPrompt)));
  // The prompt may still sit in stdout's buffer, and WaitKey blocks, so it is pushed out first.
  std::fflush(stdout);
  const int32_t key = WaitCharacter(WaitKey(0));
  if (key == kEscape) {
    if (GetSetState().switches[kSwitchEscape]) ReturnToPrompt(1, 1);
    return key;
  }
  if (key) OutputText(std::u16string(1, static_cast<char16_t>(key)));
  return key;
}

void OpWait() { WaitForKey(nullptr); }

// 342: the prompt (or null), then the variable reference or a free cell.
void OpWaitTo() {
  const bool to = Regs.pc[1] & 1;
  // The target lies above the prompt and is owned here from now on, so each way out below has to
  // release it, including a throw from the wait.
  CVar target = VmTakeTop();
  CVar& promptCell = *Regs.sp;
  if (promptCell.IsField()) FieldCellToValue(promptCell);
  std::u16string prompt;
  const bool hasPrompt = promptCell.Is(kFlagCharacter) && !promptCell.Is(kFlagNullKind);
  if (hasPrompt && promptCell.Text()) prompt.assign(promptCell.View());
  int32_t key = 0;
  try {
    // An empty character prompt is still a prompt and shows nothing; only a null or non-character
    // value brings up the default text.
    key = WaitForKey(hasPrompt ? &prompt : nullptr);
  } catch (...) {
    target.Release();
    throw;
  }
  VmDrop();
  // Esc leaves the variable as it was, while a key that types no character stores an empty string.
  if (to && key != kEscape) {
    CVar value{};
    value.Init();
    value.SetString(key ? std::u16string(1, static_cast<char16_t>(key)) : std::u16string());
    AssignThrough(value, target);
    value.Release();
  }
  target.Release();
}

// Sleeps in poll slices, servicing the interrupt key after each; the
// tables' files are as the tables are meanwhile.
void SleepFor(uint32_t milliseconds) {
  WorkAreas().SettleTableFiles();
  while (milliseconds > 0) {
    // A sleep of 120 ms runs as slices of 51, 51 and 18, with an interrupt check after each.
    const uint32_t slice = std::min(milliseconds, kPollSlice);
    Sleep(slice);
    milliseconds -= slice;
    App().InterruptCheck();
  }
}

void EndPause() {
  // The restart point moves past this instruction before the last check, so a restart from there
  // does not pause a second time.
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

void OpSleep() {
  const double seconds = VmPopDouble();
  if (std::isnan(seconds)) RaiseError(192);
  const double ms = std::trunc(seconds * 1000);
  // Tested after truncation and before the unsigned cast: 1.5 seconds gives 1500 ms, but 0.0005
  // gives 0 and raises 192, as negative and infinite values do.
  if (ms <= 0 || ms > kMaxSleepMilliseconds) RaiseError(192);
  SleepFor(static_cast<uint32_t>(ms));
  EndPause();
}

// Today's day number and the time of day in milliseconds.
void Now(int32_t& day, int32_t& milliseconds) {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  day = TodayDayNumber();
  milliseconds = ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

void OpSleepUntil() {
  int32_t today = 0, now = 0;
  Now(today, now);
  CVar& dateCell = *Regs.sp;
  if (dateCell.IsField()) FieldCellToValue(dateCell);
  // Today stands in when the date is an empty string. The date is on top of the stack, with the
  // time beneath it.
  int32_t day = today;
  if (dateCell.Is(kFlagCharacter)) {
    if (dateCell.Text() && dateCell.Len()) day = TextToDate(std::u16string(dateCell.View()).c_str());
  } else {
    day = dateCell.ToDate();
  }
  VmDrop();
  CVar& timeCell = *Regs.sp;
  if (timeCell.IsField()) FieldCellToValue(timeCell);
  int32_t time = 0;
  if (timeCell.Is(kFlagCharacter)) {
    time = ParseTime(timeCell.Text() ? std::u16string(timeCell.View()).c_str() : u"");
    if (time < 0) RaiseError(192);
  } else if (timeCell.type == kTypeDateTime) {
    // A datetime carries its own date, which replaces the one taken from the date operand.
    day = timeCell.ToDate();
    time = timeCell.ToTime();
  } else {
    time = timeCell.ToTime();
  }
  VmDrop();
  // The clock is read again before each slice, so a clock change or midnight is noticed within
  // about one slice. A blank date or a moment already reached ends the loop without sleeping.
  for (;;) {
    Now(today, now);
    if (day == kBlankDate || day < today || (day == today && time <= now)) break;
    // On the target day the last slice shrinks to what is left, such as 30 ms; before that day
    // full slices run.
    const uint32_t rest = day == today ? static_cast<uint32_t>(time - now) : kPollSlice;
    SleepFor(std::min(rest, kPollSlice));
  }
  EndPause();
}

}  // namespace

// Splits text into plain stretches and names in braces: "AB{13}" types AB, then puts key 13. A
// brace that is never closed is typed with everything after it.
void StuffKeys(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find(u'{', i);
    if (open == std::u16string_view::npos) {
      StuffKeyboardText(text.substr(i));
      return;
    }
    StuffKeyboardText(text.substr(i, open - i));
    const size_t close = text.find(u'}', open + 1);
    if (close == std::u16string_view::npos) {
      StuffKeyboardText(text.substr(open));
      return;
    }
    const std::u16string_view name = text.substr(open + 1, close - open - 1);
    // The empty test has to precede StuffKeyName, which reads the first character. A group that
    // names no key, such as "{}" or "{12a}", is typed as it stands, braces included.
    if (name.empty() || name.size() > kMaxKeyName || !StuffKeyName(name))
      StuffKeyboardText(text.substr(open, close - open + 1));
    i = close + 1;
  }
}

void RegisterKeyboardCommandHandlers() {
  RegisterOpcodeHandler(OP_KEYBOARD, OpKeyboard);
  RegisterOpcodeHandler(OP_CLEAR_TYPEAHEAD, OpClearTypeAhead);
  RegisterOpcodeHandler(OP_WAIT, OpWait);
  RegisterOpcodeHandler(OP_WAIT_TO, OpWaitTo);
  RegisterOpcodeHandler(OP_SLEEP, OpSleep);
  RegisterOpcodeHandler(OP_SLEEP_UNTIL, OpSleepUntil);
}

}  // namespace vorn
