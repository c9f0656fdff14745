#include "programs/vorn/terminal_keys.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "engine/interp/file_commands.h"
#include "engine/interp/on_commands.h"
#include "engine/services/app.h"
#include "engine/services/keyboard.h"
#include "engine/services/messages.h"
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

// The key stream's state: the terminal's settings to give back, the file
// flags of standard input before it asked for a signal on input, and
// whether a key wait owns the terminal (its bytes are the wait's).
struct KeyStream {
  termios saved{};
  int savedFlags = 0;
  int depth = 0;   // commands running
  int pauses = 0;  // line reads and outside programs meanwhile
  bool active = false;
  bool waitOwnsInput = false;
};
KeyStream& Stream() {
  static KeyStream stream;
  return stream;
}

extern "C" void OnKeyInput(int) { NoteKeyInput(); }

// Keys as they are pressed, without echo; Ctrl+C stays the interrupt
// signal. Standard input signals each arrival.
void StartKeyStream() {
  KeyStream& k = Stream();
  if (tcgetattr(STDIN_FILENO, &k.saved) != 0) return;
  termios keys = k.saved;
  keys.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnKeyInput;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGIO, &action, nullptr);
  k.savedFlags = fcntl(STDIN_FILENO, F_GETFL);
  fcntl(STDIN_FILENO, F_SETOWN, getpid());
  if (k.savedFlags >= 0) fcntl(STDIN_FILENO, F_SETFL, k.savedFlags | O_ASYNC);
  k.active = true;
  // What was typed before the stream began is served too.
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 0) > 0) NoteKeyInput();
}

void StopKeyStream() {
  KeyStream& k = Stream();
  if (!k.active) return;
  k.active = false;
  if (k.savedFlags >= 0) fcntl(STDIN_FILENO, F_SETFL, k.savedFlags);
  tcsetattr(STDIN_FILENO, TCSANOW, &k.saved);
  TakeKeyInput();
}

// The key whose first byte was read.
int32_t DecodeKey(int b) {
  if (b == 27) return DecodeEscape();
  if (b == '\r' || b == '\n') return 13;
  if (b == 0x7F || b == 8) return 127;
  return DecodeCharacter(b);
}

// The next key of the stream, 0 when no byte waits.
int32_t NextStreamKey() {
  const int b = ReadByte(0);
  return b < 0 ? 0 : DecodeKey(b);
}

constexpr int32_t kHelpKey = 28;  // F1

int32_t WaitTerminalKey(uint32_t milliseconds) {
  RawMode raw;
  // The bytes that come now are the wait's, not the key stream's.
  struct Owner {
    bool before = Stream().waitOwnsInput;
    Owner() { Stream().waitOwnsInput = true; }
    ~Owner() { Stream().waitOwnsInput = before; }
  } owner;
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
    return DecodeKey(b);
  }
}

}  // namespace

void RegisterTerminalKeyWaiter() { RegisterKeyWaiter(WaitTerminalKey); }

KeyStreamScope::KeyStreamScope() {
  if (Stream().depth++ == 0 && Stream().pauses == 0) StartKeyStream();
}

KeyStreamScope::~KeyStreamScope() {
  if (--Stream().depth == 0) StopKeyStream();
}

KeyStreamPause::KeyStreamPause() { PauseKeyStream(); }
KeyStreamPause::~KeyStreamPause() { ResumeKeyStream(); }

void PauseKeyStream() {
  if (Stream().pauses++ == 0) StopKeyStream();
}

void ResumeKeyStream() {
  if (--Stream().pauses == 0 && Stream().depth > 0) StartKeyStream();
}

void ServeKeyStream() {
  if (!Stream().active || Stream().waitOwnsInput) return;
  for (;;) {
    const int32_t key = NextStreamKey();
    if (key == 0) return;
    // The keys behind this one are served at the next check.
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) > 0) NoteKeyInput();
    if (RunOnKey(key)) return;
    if (key == kHelpKey) {
      HelpKey();
      continue;
    }
    PutKey(key);
  }
}

}  // namespace vorn
