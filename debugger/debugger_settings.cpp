#include "debugger/debugger_settings.h"

#include <optional>

namespace vorn::debugger {

namespace {

// The kept values, one slot per row; empty until first read.
struct KeptSettings {
#define VORN_DEBUGGER_INT(S, K, D) std::optional<int32_t> S##K;
#define VORN_DEBUGGER_TEXT(S, K, N) std::optional<std::u16string> S##K;
#define VORN_DEBUGGER_RECT(S, K) std::optional<SettingRect> S##K;
  VORN_DEBUGGER_SETTINGS(VORN_DEBUGGER_INT, VORN_DEBUGGER_TEXT, VORN_DEBUGGER_RECT)
#undef VORN_DEBUGGER_INT
#undef VORN_DEBUGGER_TEXT
#undef VORN_DEBUGGER_RECT
};

KeptSettings& Kept() {
  static KeptSettings kept;
  return kept;
}

}  // namespace

void ForgetDebuggerSettings() { Kept() = KeptSettings{}; }

#define VORN_DEBUGGER_INT(S, K, D)                                                    \
  int32_t Get##S##K() {                                                               \
    if (!Kept().S##K) Kept().S##K = ReadSettingInt(u"" #S, u"" #K, D);                \
    return *Kept().S##K;                                                              \
  }                                                                                   \
  void Set##S##K(int32_t value) {                                                     \
    Kept().S##K = value;                                                              \
    WriteSettingInt(u"" #S, u"" #K, value);                                           \
  }
#define VORN_DEBUGGER_TEXT(S, K, N)                                                   \
  std::u16string Get##S##K() {                                                        \
    if (!Kept().S##K) Kept().S##K = ReadSettingString(u"" #S, u"" #K, u"", (N) + 1);  \
    return *Kept().S##K;                                                              \
  }                                                                                   \
  void Set##S##K(std::u16string_view value) {                                         \
    Kept().S##K = std::u16string(value.substr(0, N));                                 \
    WriteSettingString(u"" #S, u"" #K, *Kept().S##K);                                 \
  }
#define VORN_DEBUGGER_RECT(S, K)                                                      \
  SettingRect Get##S##K() {                                                           \
    if (!Kept().S##K) Kept().S##K = ReadSettingRect(u"" #S, u"" #K);                  \
    return *Kept().S##K;                                                              \
  }                                                                                   \
  void Set##S##K(int32_t left, int32_t top, int32_t right, int32_t bottom) {          \
    Kept().S##K = SettingRect{left, top, right, bottom};                              \
    WriteSettingRect(u"" #S, u"" #K, *Kept().S##K);                                   \
  }
VORN_DEBUGGER_SETTINGS(VORN_DEBUGGER_INT, VORN_DEBUGGER_TEXT, VORN_DEBUGGER_RECT)
#undef VORN_DEBUGGER_INT
#undef VORN_DEBUGGER_TEXT
#undef VORN_DEBUGGER_RECT

}  // namespace vorn::debugger
