// The SET state: the ON/OFF switch array and the SET values that the
// interpreter, the compiler and the formatters read. One instance for the
// program, reached through GetSetState(); the SET commands write it.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

// Switch numbers of the ON/OFF settings that code here reads.
enum SetSwitch : int {
  kSwitchTalk = 17,
  kSwitchCoverage = 24,
  kSwitchDevelopment = 27,
  kSwitchEscape = 29,
  kSwitchPrinter = 35,
  kSwitchSpace = 36,
  kSwitchCount = 46,  // settings 0 to 45 (engine/builtins/set_switches.h numbers them all)
};

// SET DATE formats, by their format code.
enum DateFormat : int {
  kDateAmerican = 0,  // mm/dd/yy
  kDateAnsi = 1,      // yy.mm.dd
  kDateBritish = 2,   // dd/mm/yy
  kDateFrench = 3,    // dd/mm/yy
  kDateItalian = 4,   // dd-mm-yy
  kDateGerman = 5,    // dd.mm.yy
  kDateJapan = 6,     // yy/mm/dd
  kDateUsa = 7,       // mm-dd-yy
  kDateYmd = 8,       // yy/mm/dd
  kDateMdy = 9,       // mm/dd/yy
  kDateDmy = 10,      // dd/mm/yy
};

struct SetState {
  int32_t switches[kSwitchCount] = {};
  bool fieldsFlag = false;
  bool echo = true;        // cleared while commands run internal work
  bool cursor = true;
  bool century = false;
  bool exact = false;
  int decimals = 2;
  char16_t point = u'.';
  char16_t separator = u',';
  double memoWidth = 50;
  int odometer = 1;
  int precision = 10;
  int dateFormat = kDateAmerican;
  char16_t dateSeparator = u'/';
  int epoch = 1950;
  int hours = 24;          // SET HOURS: 12 or 24
  std::u16string errorPrefix, errorSuffix;
};

SetState& GetSetState();

}  // namespace vorn
