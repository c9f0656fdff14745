// The numbering of the ON/OFF settings shared by the SET commands, SET(), the
// settings file and every reader of a switch: setting n is
// GetSetState().switches[n] (non-zero is ON), and its keyword, which is also
// its key in the settings file, is the text of token OnOffSettingTokens[n].
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/builtins/set_state.h"

namespace vorn {

enum OnOffSetting : int {
  kSetAutosave = 0,
  kSetCarry = 1,
  kSetCentury = 2,
  kSetConfirm = 3,
  kSetCuaEnter = 4,
  kSetCurrency = 5,  // the currency symbol's side: 1 left, 0 right
  kSetDeleted = 6,
  kSetDelimiters = 7,
  kSetEncryption = 8,
  kSetExact = 9,
  kSetExclusive = 10,
  kSetFields = 11,
  kSetHours = 12,    // the 24-hour clock
  kSetLdConvert = 13,
  kSetLock = 14,
  kSetNear = 15,
  kSetSafety = 16,
  kSetTalk = 17,
  kSetUnique = 18,
  kSetSet = 19,
  kSetAlternate = 20,
  kSetBell = 21,
  kSetCatalog = 22,
  kSetConsole = 23,
  kSetCoverage = 24,
  kSetCursor = 25,
  kSetDesign = 26,
  kSetDevelopment = 27,
  kSetEcho = 28,
  kSetEscape = 29,
  kSetFeed = 30,
  kSetFullPath = 31,
  kSetHeadings = 32,
  kSetHelp = 33,
  kSetLdCheck = 34,
  kSetPrinter = 35,
  kSetSpace = 36,
  kSetStep = 37,
  kSetTitle = 38,
  kSetIntDebug = 39,
  kSetDbcsStr = 40,  // also reached as KANJISTR by SET(), never stored under it
  kSetLdAutoChange = 41,
  kSetLd19As13 = 42,
  kSetLdNoChange = 43,
  kSetAutoNullFields = 44,
  kSetAlias = 45,
};
constexpr int kOnOffSettingCount = 46;
static_assert(kOnOffSettingCount == int(kSwitchCount));

// Token code of each setting's keyword, by setting number.
extern const int16_t OnOffSettingTokens[kOnOffSettingCount];

// The keyword (settings-file key) of setting n; empty for a bad number.
std::u16string_view OnOffSettingKeyword(int n);
// The setting whose keyword is `word` (upper case, whole), or -1. With
// acceptAliases, KANJISTR answers DBCSSTR as SET() accepts it; the settings
// file looks keys up without it.
int OnOffSettingOfKeyword(std::u16string_view word, bool acceptAliases);

inline bool OnOffSettingIsOn(int n) {
  return n >= 0 && n < kOnOffSettingCount && GetSetState().switches[n] != 0;
}

}  // namespace vorn
