// A stand-in for the debugger program in the link's tests: it serves the
// debugger pipe ("\\.\pipe\DEBUGGER", the number after -d appended), logs
// every notice the engine sends, answers every stop with "resume" and plays
// the commands of its script at the stops it names, logging each reply.
// Environment: FAKE_SCRIPT (lines "LINE COMMAND [TEXT]"), FAKE_LOG, and
// FAKE_CLIENTS, the engines it serves one after the other (default 1), and
// FAKE_HOLD_MS, how long it keeps the first stop (at line FAKE_HOLD_LINE
// when that is set) before answering it.
// Commands: eval TEXT, raw TEXT (without the display flag), assignable
// TEXT, run TEXT, vars, sysvars, privates, callervars, callerprivates,
// members NAME, watch TEXT, cond TEXT, stack, lines FILE, junk (a code
// 25), end (code 0 without the stop flag), abort (code 18), hangup (the
// pipe closes).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/pipes.h"
#include "host/os/text.h"

using namespace vorn;

namespace {

// Plays the debugger's side of the link over one pipe that the whole program shares. main loads
// the script by line number, creates the pipe and runs Serve once per engine; Serve reads a
// notice, logs it and, at a stop, hands the script's commands for that line to Play. A message is
// a 4-byte code followed by blocks, each a 4-byte length and its bytes, with no marker to find the
// next one. Each reply must therefore be read in full before the next request, or both ends lose
// step.
HANDLE server = INVALID_HANDLE_VALUE;
FILE* logFile = stdout;
// Entries with equal keys keep their order of insertion, so the commands of one line play in
// script order.
std::multimap<int, std::string> script;
// Shared by all engines served, so only one stop in the whole run is held.
bool held = false;

// Zero bytes succeed without touching the pipe, which lets empty blocks through; a short read
// counts as a failure.
bool ReadAll(void* to, DWORD n) {
  DWORD got = 0;
  return n == 0 || (ReadFile(server, to, n, &got, nullptr) && got == n);
}
// The senders below drop this result: an engine that has gone away is noticed at the next ReadInt
// or ReadBlock, which throws Broken.
bool WriteAll(const void* from, DWORD n) {
  DWORD put = 0;
  return n == 0 || (WriteFile(server, from, n, &put, nullptr) && put == n);
}
// The engine went away.
struct Broken {};

int32_t ReadInt() {
  int32_t v = -1;
  if (!ReadAll(&v, 4)) throw Broken{};
  return v;
}
// A negative length is taken as an empty block, so nothing more is read for it.
std::vector<uint8_t> ReadBlock() {
  const int32_t n = ReadInt();
  std::vector<uint8_t> b(static_cast<size_t>(n > 0 ? n : 0));
  if (!ReadAll(b.data(), static_cast<DWORD>(b.size()))) throw Broken{};
  return b;
}
// Stops at the first zero unit, so a fixed field with padding yields just its text; an odd last
// byte is ignored. The bytes are copied out because p need not be aligned for char16_t.
std::string Utf8(const uint8_t* p, size_t bytes) {
  std::u16string s;
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    char16_t c;
    std::memcpy(&c, p + i, 2);
    if (!c) break;
    s += c;
  }
  return Utf16ToUtf8(s);
}
std::string TextOf(const std::vector<uint8_t>& b) { return Utf8(b.data(), b.size()); }
// A block too short to hold the value reads as 0, so an empty reply ends the listing loops just as
// a zero handle does.
int32_t IntAt(const std::vector<uint8_t>& b, size_t at) {
  int32_t v = 0;
  if (b.size() >= at + 4) std::memcpy(&v, b.data() + at, 4);
  return v;
}
void SendInt(int32_t v) { WriteAll(&v, 4); }
void SendBlock(const void* p, int32_t n) {
  SendInt(n);
  WriteAll(p, static_cast<DWORD>(n));
}
void SendIntBlock(int32_t v) { SendBlock(&v, 4); }
void SendText(const std::string& text) {
  std::u16string w = Utf8ToUtf16(text);
  // The terminating zero is counted and sent: "ab" goes out as 2 * (2 + 1) = 6 bytes.
  SendBlock(w.c_str(), static_cast<int32_t>(2 * (w.size() + 1)));
}
void SendCode(int32_t code, const std::string& text) {
  SendInt(code);
  SendText(text);
}

void Log(const std::string& line) {
  std::fprintf(logFile, "%s\n", line.c_str());
  // Flushed line by line, so the log is complete up to the last event even if the process is
  // killed.
  std::fflush(logFile);
}

// The frame identifier of the caller of the stopped routine (from the call stack).
int32_t CallerFrame() {
  SendInt(17);
  SendBlock(nullptr, 0);
  std::vector<int32_t> frames;
  for (;;) {
    const std::vector<uint8_t> record = ReadBlock();
    // The record with 0 at offset 524 ends the list and has no text block after it; reading one
    // here would wait for bytes that are not coming.
    if (IntAt(record, 524) == 0) break;
    frames.push_back(IntAt(record, 524));
    ReadBlock();
  }
  // The first frame is the stopped routine and the second its caller; with a single frame the
  // answer is 0, the value used for commands without "caller".
  return frames.size() > 1 ? frames[1] : 0;
}

// The 20-byte cell found by ObjectNumber; "members" sends it back with code 14 once its listing is
// closed.
std::vector<uint8_t> objectCell;

// The object number of the memory variable `name` (its value cell's first
// word), its cell kept in objectCell; 0 when it holds no object.
int32_t ObjectNumber(const std::string& name) {
  // Code 3 opens a listing from a selector and a frame, 7 reads the current entry, 6 steps on and
  // 5 closes it.
  SendInt(3);
  SendIntBlock(-1);
  SendIntBlock(0);
  int32_t handle = IntAt(ReadBlock(), 0), number = 0;
  while (handle) {
    SendInt(7);
    SendIntBlock(handle);
    const std::vector<uint8_t> record = ReadBlock();
    // The entry's value text is not needed, but must be read to reach the next reply.
    ReadBlock();
    // An entry starts with a 66-byte name field, then the cell; byte 16 of the cell, here offset
    // 82, tells whether it holds an object.
    if (Utf8(record.data(), 66) == name && record[66 + 16] == 43) {
      objectCell.assign(record.begin() + 66, record.begin() + 86);
      number = IntAt(record, 66);
    } else if (record[66 + 16] == 43) {
      SendInt(14);  // the others go back at once
      SendBlock(record.data() + 66, 20);
      ReadInt();
    }
    SendInt(6);
    SendIntBlock(handle);
    // A zero answer means there is no next entry and no second block; the handle stays as it was
    // for the closing request.
    if (!IntAt(ReadBlock(), 0)) break;
    handle = IntAt(ReadBlock(), 0);
  }
  SendInt(5);
  SendIntBlock(handle);
  ReadInt();
  return number;
}

// One command of the script; false when the link is left.
bool Play(const std::string& command, const std::string& text) {
  if (command == "eval" || command == "raw") {
    SendCode(9, text);
    // The flag travels as a block of its own after the text, and the engine's answer is one text
    // block.
    SendIntBlock(command == "eval" ? 1 : 0);
    Log("eval " + TextOf(ReadBlock()));
  } else if (command == "assignable") {
    SendCode(10, text);
    Log("assignable " + text + " " + std::to_string(IntAt(ReadBlock(), 0)));
  } else if (command == "run") {
    SendCode(8, text);
    Log("run [" + TextOf(ReadBlock()) + "]");
  } else if (command == "vars" || command == "sysvars" || command == "privates" || command == "callervars" ||
             command == "callerprivates" || command == "members") {
    int32_t selector = command == "sysvars" ? -9 : command == "privates" || command == "callerprivates" ? 0 : -1;
    // CallerFrame runs a whole exchange of its own, so it must finish before code 3 is sent; the
    // same holds for ObjectNumber below.
    const int32_t frame = command.starts_with("caller") ? CallerFrame() : 0;
    if (command == "members") {
      selector = ObjectNumber(text);
      if (!selector) {
        Log("no object " + text);
        // A missing object skips this command only: true lets the script go on and the stop be
        // resumed.
        return true;
      }
    }
    SendInt(3);
    SendIntBlock(selector);
    SendIntBlock(frame);
    int32_t handle = IntAt(ReadBlock(), 0);
    int count = 0, last = -1;
    while (handle) {
      SendInt(7);
      SendIntBlock(handle);
      const std::vector<uint8_t> record = ReadBlock();
      const std::string value = TextOf(ReadBlock());
      if (command == "vars") Log("var " + Utf8(record.data(), 66) + " = " + value);
      else if (command != "sysvars") Log(command + " " + Utf8(record.data(), 66) + " = " + value);
      ++count;
      // Only the low 16 bits are kept, so 0x00050003 gives 3; an empty listing leaves -1.
      last = handle & 0xFFFF;
      SendInt(6);
      SendIntBlock(handle);
      if (!IntAt(ReadBlock(), 0)) break;
      handle = IntAt(ReadBlock(), 0);
    }
    SendInt(5);
    SendIntBlock(handle);
    const int32_t closed = ReadInt();
    if (command == "sysvars")
      Log("sysvars last " + std::to_string(last) + " closed " + std::to_string(closed));
    else
      Log(command + " " + std::to_string(count) + " closed " + std::to_string(closed));
    // The cell goes back only now, so the object stays held while its members are listed.
    if (command == "members") {
      SendInt(14);
      SendBlock(objectCell.data(), 20);
      Log("released " + std::to_string(ReadInt()));
    }
  } else if (command == "watch" || command == "cond") {
    SendCode(11, text);
    const int32_t handle = IntAt(ReadBlock(), 0);
    // Code 11 turned the text into a handle, which 12 or 13 evaluates. The answer is two blocks,
    // of which the second is the value; 0xFFFF is logged as "none" but still asked about.
    SendInt(command == "watch" ? 12 : 13);
    SendIntBlock(handle);
    ReadBlock();
    const std::string value = TextOf(ReadBlock());
    Log(command + " " + text + " -> " + (handle == 0xFFFF ? "none" : "handle") + " " + value);
    if (command == "watch") {
      SendInt(15);
      SendIntBlock(handle);
      Log("freed " + std::to_string(ReadInt()));
    }
  } else if (command == "stack") {
    SendInt(17);
    SendBlock(nullptr, 0);
    for (;;) {
      const std::vector<uint8_t> record = ReadBlock();
      if (IntAt(record, 524) == 0) break;
      std::string file = Utf8(record.data(), 520);
      // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
      // kept.
      file = file.substr(file.find_last_of("\\/") + 1);
      Log("frame " + file + " " + std::to_string(IntAt(record, 520)) + " " + TextOf(ReadBlock()));
    }
  } else if (command == "lines") {
    SendCode(16, text);
    const std::vector<uint8_t> block = ReadBlock();
    std::string list = "lines";
    // The block is a plain array of 4-byte line numbers: 12 bytes list three lines.
    for (size_t at = 0; at + 4 <= block.size(); at += 4) list += " " + std::to_string(IntAt(block, at));
    Log(list);
  } else if (command == "junk") {
    SendInt(25);
    SendBlock(nullptr, 0);
  } else if (command == "end") {
    SendInt(0);
    SendIntBlock(0);
    Log("ended the link");
    // False tells Serve to send no resume, since this message has already answered the stop.
    return false;
  } else if (command == "abort") {
    SendInt(18);
    SendBlock(nullptr, 0);
    Log("stopped the program");
    return false;
  } else if (command == "hangup") {
    Log("hung up");
    CloseHandle(server);
    // Leaves the process at once, so engines still to be served under FAKE_CLIENTS find no server.
    std::exit(0);
  }
  return true;
}

// Serves one engine until it ends the session or goes away.
void Serve() {
  // Cleared once a command leaves the link; later stops of this engine are then resumed without
  // playing the script. The next engine starts with it set again.
  bool playing = true;
  for (;;) {
    const int32_t code = ReadInt();
    const std::vector<uint8_t> block = ReadBlock();
    switch (code) {
      case 0: {
        // The trace follows the block without a length of its own; its size stands at offset 1204,
        // right after the line number (4 bytes) and the file field (1200).
        std::vector<uint8_t> trace(static_cast<size_t>(IntAt(block, 1204)));
        ReadAll(trace.data(), static_cast<DWORD>(trace.size()));
        std::string file = Utf8(block.data() + 4, 1200);
        file = file.substr(file.find_last_of("\\/") + 1);
        const int line = IntAt(block, 0);
        Log("stop " + file + " " + std::to_string(line) + " depth " + std::to_string(IntAt(block, 1208)) +
            (trace.empty() ? "" : " trace [" + Utf8(trace.data(), trace.size()) + "]"));
        bool resume = true;
        if (playing) {
          const auto range = script.equal_range(line);
          for (auto it = range.first; it != range.second && resume; ++it) {
            const std::string& entry = it->second;
            const size_t blank = entry.find(' ');
            resume = Play(entry.substr(0, blank), blank == std::string::npos ? "" : entry.substr(blank + 1));
          }
          script.erase(range.first, range.second);
          if (!resume) playing = false;
        }
        const char* holdLine = std::getenv("FAKE_HOLD_LINE");
        // The wait comes after the commands and before the resume, so the engine stays stopped
        // meanwhile. Without FAKE_HOLD_LINE the first stop of any line is held.
        if (const char* hold = std::getenv("FAKE_HOLD_MS"); hold && !held && (!holdLine || std::atoi(holdLine) == line)) {
          held = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(hold)));
        }
        if (resume) {
          SendInt(1);
          SendBlock(nullptr, 0);
        }
        break;
      }
      case 4: {
        // This notice carries a second block, the message, which must be taken off the pipe before
        // answering.
        const std::string message = TextOf(ReadBlock());
        std::string file = Utf8(block.data(), 520);
        file = file.substr(file.find_last_of("\\/") + 1);
        Log("error " + file + " " + std::to_string(IntAt(block, 520)) + " own " + std::to_string(IntAt(block, 528)) +
            " box " + std::to_string(IntAt(block, 532)) + ": " + message);
        SendInt(1);
        SendBlock(nullptr, 0);
        break;
      }
      case 5: {
        std::string file = TextOf(block);
        Log("start " + file.substr(file.find_last_of("\\/") + 1));
        SendInt(1);
        SendBlock(nullptr, 0);
        break;
      }
      case 6:
        Log("finished");
        SendInt(1);
        SendBlock(nullptr, 0);
        break;
      // Codes 1 and 7 end the session without a reply; main then disconnects and turns to the next
      // engine.
      case 1:
        Log("end of link");
        return;
      case 7:
        Log("client finished");
        return;
      default:
        // Other notices are logged and get no answer.
        Log("notice " + std::to_string(code));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int32_t number = 0;
  // The bound leaves room for a value, so a "-d" in last place is ignored; text that is no number
  // gives 0 and thus the bare pipe name.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "-d") number = std::atoi(argv[i + 1]);
  // Opened for appending, so several runs can add to one log.
  if (const char* path = std::getenv("FAKE_LOG")) logFile = std::fopen(path, "a");
  if (!logFile) return 1;
  if (const char* path = std::getenv("FAKE_SCRIPT")) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      int at = 0;
      // Lines that do not start with a number are skipped. From "12 eval x" the key is 12 and the
      // entry "eval x", its leading blanks removed.
      if (words >> at) {
        std::string rest;
        std::getline(words, rest);
        script.emplace(at, rest.substr(rest.find_first_not_of(' ')));
      }
    }
  }
  std::string name = "\\\\.\\pipe\\DEBUGGER";
  if (number > 0) name += std::to_string(number);
  const std::u16string wide = Utf8ToUtf16(name);
  server = CreateNamedPipeW(wide.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  if (server == INVALID_HANDLE_VALUE) return 1;
  int clients = 1;
  if (const char* n = std::getenv("FAKE_CLIENTS")) clients = std::atoi(n);
  for (int client = 0; client < clients; ++client) {
    // The result is not checked: an engine that connected before this call makes it report failure
    // although the pipe is usable.
    ConnectNamedPipe(server, nullptr);
    try {
      Serve();
    } catch (const Broken&) {
      // An engine that vanishes counts as served, and the loop goes on to the next.
      Log("broken");
    }
    // The pipe has a single instance, so it must be freed here before another engine can connect.
    DisconnectNamedPipe(server);
  }
  return 0;
}
