/*
 * Builds the status report as a list of text lines and prints it. StatusReportLines collects the
 * sections in a fixed order by passing one vector through helpers that append to it; they read the
 * work areas, the SET state, the output devices and the locale as they are at that moment.
 * DisplayStatusHandler, bound to its opcode by RegisterDisplayStatusHandler, takes the finished
 * list and sends it to the outputs its flags ask for. Gathering is thus complete before the first
 * report line is printed, and the wording comes mostly from string resources chosen by number.
 */
#include "engine/interp/display_status.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/builtins/function_keys.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/on_commands.h"
#include "engine/interp/output_files.h"
#include "engine/interp/procedure_files.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"
#include "engine/services/print_drivers.h"
#include "engine/services/workareas.h"
#include "host/os/file_bytes.h"
#include "host/os/files.h"
#include "host/os/format.h"
#include "host/os/paths.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The switches in the order the report shows them (HOURS, SET and INTDEBUG
// are left out).
constexpr int kSwitchDisplayOrder[] = {20, 44, 0,  21, 1,  22, 2,  3,  23, 24, 4,  5,  25, 40,
                                       6,  7,  26, 27, 28, 8,  29, 9,  10, 30, 11, 31, 32, 33,
                                       42, 41, 34, 13, 43, 14, 15, 35, 16, 36, 37, 17, 38, 18};
// The 42 switches fill 11 rows: three full columns and a last one of 9.
constexpr int kSwitchColumns = 4;

// Flags of the instruction.
constexpr unsigned kDisplay = 0x80, kToPrinter = 0x100, kToFile = 0x200;

std::u16string Format(unsigned resource, std::initializer_list<FormatArg> args) {
  return FormatToText(ResourceString(resource), args);
}

std::u16string CurrentFolder() {
  char16_t buffer[1024];
  const DWORD n = GetCurrentDirectoryW(1024, buffer);
  // GetCurrentDirectoryW returns 0 on failure and the size it needs when the buffer is too small,
  // so either case gives an empty text instead of a partial path.
  return std::u16string(buffer, n < 1024 ? n : 0);
}

std::u16string Text(unsigned resource) { return std::u16string(ResourceString(resource)); }

// Each byte becomes one UTF-16 unit with no decoding, which suits plain ASCII names only.
std::u16string FromNarrow(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// An index's line: its name and key, then its markers and FOR condition; a
// piece that would take the line past 255 characters starts the next one.
void AddIndexLine(std::vector<std::u16string>& lines, const WorkAreaIndexStatus& index) {
  // An index without a tag is named by its file; for both kinds the controlling index has a format
  // of its own.
  std::u16string line = index.tag.empty() ? Format(index.controlling ? 31107 : 31109, {index.file.c_str()})
                                          : Format(index.controlling ? 31106 : 31108, {index.tag.c_str()});
  auto add = [&](std::u16string_view piece) {
    // With 200 characters in the line, a piece of 60 would make 260, so the line is stored and the
    // piece begins a new one. Pieces are never split, so one longer than 255 characters still
    // stands whole on its line.
    if (line.size() + piece.size() > 255) {
      lines.push_back(line);
      line.clear();
    }
    line += piece;
  };
  add(index.key);
  if (index.unique) add(u" " + Text(31111));
  // Primary is tested first, so a primary index that is also descending shows only the primary
  // marker.
  add(u" " + Text(index.primary ? 31122 : index.descending ? 31110 : 31156));
  if (!index.forExpression.empty()) add(u" " + Text(31112) + index.forExpression);
  lines.push_back(line);
}

// Each work area with a table, the selected one marked: the table, its
// indexes, locks, relations, filter and level.
void AddWorkAreas(std::vector<std::u16string>& lines) {
  const int selected = WorkAreas().SelectedWorkArea();
  for (int area = 0; area < kDefaultWorkAreaCount; ++area) {
    WorkAreaStatus s;
    if (!WorkAreas().WorkAreaStatusOf(area, s)) continue;
    if (area == selected) lines.push_back(Text(31101));
    // Work areas count from 0 inside the engine and from 1 in the report.
    lines.push_back(Format(31102, {area + 1, s.table.c_str(), s.alias.c_str()}));
    lines.push_back(Format(31103, {s.languageDriver.c_str()}));
    const std::u16string* file = nullptr;
    for (const WorkAreaIndexStatus& index : s.indexes) {
      // The file heading is printed when the file differs from that of the index before. Indexes
      // of one file must therefore be adjacent in the list, or its heading appears again.
      if (!file || *file != index.file) lines.push_back(Format(index.production ? 31104 : 31105, {index.file.c_str()}));
      file = &index.file;
      AddIndexLine(lines, index);
    }
    if (s.locks != WorkAreaStatus::kNoLocks) {
      std::u16string line = Text(31118);
      // The label is padded to 21 columns so that the lock state lines up; max keeps a longer
      // label from being cut.
      line.resize(std::max<size_t>(line.size(), 21), u' ');
      line += Text(s.locks == WorkAreaStatus::kExclusive     ? 31120
                             : s.locks == WorkAreaStatus::kTableLocked ? 31119
                                                                       : 31121);
      // The record list belongs to record locks alone; for the other lock states the condition
      // fails at once. Each number is right-aligned in 11 columns, with commas between.
      for (size_t i = 0; s.locks == WorkAreaStatus::kRecordsLocked && i < s.lockedRecords.size(); ++i) {
        if (i) line += u',';
        line += FormatToText(u"%11u", {s.lockedRecords[i]});
      }
      lines.push_back(line);
    }
    for (const auto& [target, expression] : s.relations) {
      lines.push_back(Format(31113, {target.c_str()}));
      lines.push_back(Format(31114, {expression.c_str()}));
    }
    if (!s.filter.empty()) lines.push_back(Format(31115, {s.filter.c_str()}));
    std::u16string level = Format(31116, {s.level, s.tableType.c_str()});
    if (s.readOnly) level += u" " + Text(31117);
    lines.push_back(level);
    lines.emplace_back();
  }
}

void AddSettings(std::vector<std::u16string>& lines) {
  const SetState& set = GetSetState();
  // Paths read as this machine writes them; a drive alone stays a drive.
  const std::u16string defaultFolder = set.defaultFolder.empty() ? std::u16string{CurrentDriveLetter(), u':'}
                                                                 : HostPathText(set.defaultFolder);
  OutputDeviceVariables& devices = DeviceVariables();
  // The alternate file has a line only while one is open, unlike the printer further down, whose
  // line is printed with an empty name when there is no device.
  if (devices.AlternateDevice)
    lines.push_back(Format(31123, {HostPathText(devices.AlternateDevice->Name()).c_str()}));
  // The first procedure file, then those opened beside it.
  const std::vector<std::u16string> procedures = ProcedureFileNames();
  for (size_t i = 0; i < procedures.size(); ++i) {
    // One file uses 31124. Two use 31124 and 31125. Three use 31124, 31126 and 31127, and any
    // further ones repeat 31127.
    const unsigned format = i == 0 ? 31124 : procedures.size() == 2 ? 31125 : i == 1 ? 31126 : 31127;
    lines.push_back(Format(format, {HostPathText(procedures[i]).c_str()}));
  }
  lines.push_back(Format(31128, {set.path.c_str()}));
  lines.push_back(Format(31129, {defaultFolder.c_str()}));
  lines.push_back(Format(31130, {WorkAreas().SelectedWorkArea() + 1}));
  const std::u16string printer = devices.PrinterDevice ? HostPathText(devices.PrinterDevice->Name()) : std::u16string();
  lines.push_back(Format(31131, {printer.c_str()}));
  std::u16string driver, description, charSet;
  // Without a locale the three texts stay empty, but their lines are still printed.
  if (CurrentLocale) {
    driver = CurrentLocale->Name();
    description = CurrentLocale->Description();
    charSet = FromNarrow(CurrentLocale->CharSetName());
  }
  lines.push_back(Format(31132, {driver.c_str(), description.c_str()}));
  lines.push_back(Format(31133, {charSet.c_str()}));
  const char16_t* type = set.dbType == kDbTypeTazra ? u"TAZRA" : set.dbType == kDbTypeCantrix ? u"CANTRIX" : u"";
  lines.push_back(Format(31134, {type}));
  lines.push_back(Format(31135, {set.margin}));
  lines.push_back(Format(31136, {set.decimals}));
  lines.push_back(Format(31137, {static_cast<int>(set.memoWidth)}));
  // The report shows half the stored value, so 40 is displayed as 20.
  lines.push_back(Format(31139, {set.typeAhead / 2}));
  lines.push_back(Format(31140, {set.odometer}));
  lines.push_back(Format(31141, {set.refresh}));
  lines.push_back(Format(31142, {set.reprocess}));
  // This is the folder the operating system holds for the process, asked for separately from the
  // default folder in the SET state shown above.
  const std::u16string folder = HostPathText(CurrentFolder());
  lines.push_back(Format(31155, {folder.c_str()}));
  AddOnCommandLines(lines);
}

// Four columns, filled down first.
void AddSwitches(std::vector<std::u16string>& lines) {
  const std::u16string on(ResourceString(31151)), off(ResourceString(31152)), left(ResourceString(31153)),
      right(ResourceString(31154));
  constexpr int count = static_cast<int>(std::size(kSwitchDisplayOrder));
  // Rounded up so that the remainder gets a row: (42 + 3) / 4 = 11.
  constexpr int rows = (count + kSwitchColumns - 1) / kSwitchColumns;
  const SetState& set = GetSetState();
  for (int row = 0; row < rows; ++row) {
    std::u16string line;
    for (int column = 0; column < kSwitchColumns; ++column) {
      // Neighbours in a row lie `rows` apart in the order table: row 0 takes positions 0, 11, 22
      // and 33. In rows 9 and 10 the fourth position would be 42 or 43, past the end, and is
      // skipped.
      const int position = row + column * rows;
      if (position >= count) continue;
      const int n = kSwitchDisplayOrder[position];
      const bool isOn = set.switches[n] != 0;
      // The currency switch chooses a side, so it reads left or right where the others read on or
      // off.
      const std::u16string& value = n == kSetCurrency ? (isOn ? left : right) : (isOn ? on : off);
      const std::u16string keyword(OnOffSettingKeyword(n));
      if (!line.empty()) line += u' ';
      line += Format(31150, {keyword.c_str(), value.c_str()});
    }
    while (!line.empty() && line.back() == u' ') line.pop_back();
    lines.push_back(line);
  }
}

// 218 flags, line: the file name (empty without TO FILE) on the stack.
void DisplayStatusHandler() {
  const unsigned flags = OperandWord(1);
  if (Regs.sp >= Regs.fp) {  // damaged code left no file operand
    RaiseError(147);
    return;
  }
  // The report starts on a fresh line if something has already been written on the current one.
  if (GetOutputDevices().OutputColumn() > 0) OutputText(u"\n");
  // Built before the guard below is made, so the printer and alternate names in the report are
  // read before the TO outputs are set up.
  const std::vector<std::u16string> lines = StatusReportLines();
  ToOutputsGuard to((flags & kToPrinter) != 0, (flags & kToFile) != 0);
  // DISPLAY pauses when the screen is full.
  const unsigned mode = (flags & kDisplay) ? 3 | 4 : 3;
  for (const std::u16string& line : lines) OutputText(line + u"\n", mode);
  to.Close();
  // The restart point moves only once the outputs are closed, so an error while printing leaves it
  // where it was. It moves before the interrupt check, so if that check doesn't return normally,
  // RETRY starts after this instruction and doesn't print the report again.
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  App().InterruptCheck();
}

// The keys with a text: the name at the start, "-" in column 10, the text
// from column 12. F10 is not listed.
void AddFunctionKeys(std::vector<std::u16string>& lines) {
  for (int slot = 0; slot < kFunctionKeySlots; ++slot) {
    if (slot == 9) continue;
    const std::optional<std::u16string>& text = FunctionKeyText(slot);
    if (!text || text->empty()) continue;
    std::u16string line = FunctionKeyName(slot);
    // Sets the length to exactly 12, padding a short name and cutting a long one; the dash then
    // replaces the character at index 10. A two-character name is followed by eight blanks, the
    // dash and one blank.
    line.resize(12, u' ');
    line[10] = u'-';
    // Only the first 255 characters of the key's text are shown.
    line += text->substr(0, 255);
    lines.push_back(line);
  }
}

}  // namespace

// AddWorkAreas ends each area with a blank line of its own, so none is added after it here; the
// later sections need theirs from this function.
std::vector<std::u16string> StatusReportLines() {
  std::vector<std::u16string> lines;
  AddWorkAreas(lines);
  AddSettings(lines);
  lines.emplace_back();
  AddSwitches(lines);
  lines.emplace_back();
  AddFunctionKeys(lines);
  return lines;
}

// Until this has run, the opcode goes to UnboundOpcodeHandler, which raises the not-available
// error.
void RegisterDisplayStatusHandler() { RegisterOpcodeHandler(OP_DISPLAY_STATUS, DisplayStatusHandler); }

}  // namespace vorn
