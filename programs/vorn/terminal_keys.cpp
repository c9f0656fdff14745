#include "programs/vorn/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/services/app.h"
#include "engine/services/keyboard.h"
#include "host/os/clock.h"

namespace vorn {

namespace {

// The interrupt key is looked at this often while a wait runs.
constexpr int kWaitSlice = 50;
// The bytes of an escape sequence follow its Esc within this time.
constexpr int kSequenceGap = 30;

// Escape sequences of the usual terminals and their key codes.
struct Sequence {
  const char* bytes;
  int32_t code;
};
constexpr Sequence kSequences[] = {
    // after Esc    key code
    {"[A", 5},     {"[B", 24},    {"[C", 4},     {"[D", 19},    {"[H", 26},    {"[F", 2},
    {"OA", 5},     {"OB", 24},    {"OC", 4},     {"OD", 19},    {"OH", 26},    {"OF", 2},
    {"[1~", 26},   {"[4~", 2},    {"[2~", 22},   {"[3~", 7},    {"[5~", 18},   {"[6~", 3},
    {"OP", 28},    {"OQ", -1},    {"OR", -2},    {"OS", -3},    {"[11~", 28},  {"[12~", -1},
    {"[13~", -2},  {"[14~", -3},  {"[15~", -4},  {"[17~", -5},  {"[18~", -6},  {"[19~", -7},
    {"[20~", -8},  {"[21~", -9},  {"[23~", -544}, {"[24~", -545}, {"[Z", -400},
};

// Restores the terminal's settings however the wait ends.
struct RawMode {
  termios saved{};
  bool active = false;
  RawMode() {
    if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    active = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~RawMode() {
    if (active) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  }
};

// One byte within the time; -1 when none came.
int ReadByte(int milliseconds) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, milliseconds) <= 0) return -1;
  unsigned char c = 0;
  return read(STDIN_FILENO, &c, 1) == 1 ? c : -1;
}

int32_t DecodeEscape() {
  std::string rest;
  for (;;) {
    const int b = ReadByte(kSequenceGap);
    if (b < 0) break;
    rest.push_back(static_cast<char>(b));
    if (rest.size() > 1 && ((b >= 'A' && b <= 'Z') || b == '~')) break;
    if (rest.size() >= 6) break;
  }
  if (rest.empty()) return 27;
  for (const Sequence& s : kSequences)
    if (rest == s.bytes) return s.code;
  return 27;
}

// A UTF-8 character from its first byte.
int32_t DecodeCharacter(int first) {
  int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  int32_t code = more == 3 ? first & 0x07 : more == 2 ? first & 0x0F : more == 1 ? first & 0x1F : first;
  while (more-- > 0) {
    const int b = ReadByte(kSequenceGap);
    if (b < 0) break;
    code = (code << 6) | (b & 0x3F);
  }
  return code > 0xFFFF ? u'?' : code;
}

int32_t WaitTerminalKey(uint32_t milliseconds) {
  RawMode raw;
  const DWORD start = GetTickCount();
  for (;;) {
    int slice = kWaitSlice;
    if (milliseconds) {
      const DWORD spent = TicksSince(start);
      if (spent >= milliseconds) return 0;
      slice = static_cast<int>(std::min<DWORD>(milliseconds - spent, kWaitSlice));
    }
    const int b = ReadByte(slice);
    // The interrupt key ends the program or runs ON ESCAPE from here.
    App().InterruptCheck();
    if (b < 0) continue;
    if (b == 27) return DecodeEscape();
    if (b == '\r' || b == '\n') return 13;
    if (b == 0x7F || b == 8) return 127;
    return DecodeCharacter(b);
  }
}

}  // namespace

void RegisterTerminalKeyWaiter() { RegisterKeyWaiter(WaitTerminalKey); }

}  // namespace vorn
