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
  kSwitchEscape = 29,
  kSwitchPrinter = 35,
  kSwitchSpace = 36,
  kSwitchCount = 45,
};

// SET DATE formats, by their format code.
enum DateFormat : int {
  kDateAmerican = 0,  // mm/dd/yy
  kDateAnsi,          // yy.mm.dd
  kDateBritish,       // dd/mm/yy
  kDateFrench,        // dd/mm/yy
  kDateGerman,        // dd.mm.yy
  kDateItalian,       // dd-mm-yy
  kDateJapan,         // yy/mm/dd
  kDateUsa,           // mm-dd-yy
  kDateMdy,           // mm/dd/yy
  kDateDmy,           // dd/mm/yy
  kDateYmd,           // yy/mm/dd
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
