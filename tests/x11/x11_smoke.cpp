// The X11 smoke test's program: windows of the layer on a real display,
// checked from outside by the probe (another program on the display).
// Prints "ok NAME" or "FAIL NAME: why" for each check and exits with the
// number of failures.
//   x11_smoke PROBE      under VORN_UI=x11 on $DISPLAY
//   x11_smoke --maps     headless: says whether the X11 back end is mapped
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/os/back_end.h"
#include "host/os/clipboard.h"
#include "host/os/common_controls.h"
#include "host/os/drag_drop.h"
#include "host/os/global_memory.h"
#include "host/os/icons.h"
#include "host/os/text.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "pump.h"

// Handed to posix_spawn in Spawn, so the probe and the second copy of this program run with the
// same environment, $DISPLAY and VORN_UI included.
extern char** environ;

namespace vorn {
namespace {

int failures = 0;
// Flushes after each line because stdout is fully buffered when it is not a terminal; without the
// flush, a hang or crash later in the run would lose results already reached.
void Check(const char* name, bool ok, const std::string& why = "") {
  if (ok) {
    std::printf("ok %s\n", name);
  } else {
    std::printf("FAIL %s: %s\n", name, why.c_str());
    ++failures;
  }
  std::fflush(stdout);
}

// One message as SmokeProc received it. Checks compare these raw values, so wParam and lParam stay
// packed as the message carried them.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Filled by SmokeProc for every window of its class, not just the main one. A step clears it
// before it acts, or a message left from an earlier step could satisfy its check.
std::vector<Seen> seen;
// Counts WM_PAINT over all windows of the class. The remap check takes its value before and after
// and expects no change.
int paints = 0;
std::string dropped;  // the first name of the last WM_DROPFILES

// Records the messages the checks ask about, then lets DefWindowProcW act on them. Key-ups of
// system keys, drops and painting are finished here and return 0.
LRESULT SmokeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Kept from the default handling: F10 would open the menu loop, which
      // on a display waits for a person.
      if (message == WM_SYSKEYDOWN) seen.push_back({message, wParam, lParam});
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_SYSCOMMAND:
    case WM_ACTIVATE:
    // Leaves the switch instead of returning, since the default handling must still run: it turns
    // SC_CLOSE into WM_CLOSE and WM_CLOSE into the window's destruction, which the last checks of
    // Run wait for. Minimize, restore and maximize take effect the same way.
    case WM_CLOSE: seen.push_back({message, wParam, lParam}); break;
    case WM_DROPFILES: {
      char16_t name[260] = {};
      DragQueryFileW(reinterpret_cast<HDROP>(wParam), 0, name, 260);
      dropped = Utf16ToUtf8(name);
      // Frees the drop handle, so it has to follow the copying of the name.
      DragFinish(reinterpret_cast<HDROP>(wParam));
      return 0;
    }
    case WM_PAINT: {
      ++paints;
      PAINTSTRUCT ps;
      // BeginPaint validates the update region. Without the pair, WM_PAINT would come again and
      // again and the paint count would mean nothing.
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      // A COLORREF holds blue, green, red from the high byte down, so 0x0000FF is red. The checks
      // compare pixels with this same value.
      HBRUSH red = CreateSolidBrush(0x0000FF);
      FillRect(dc, &r, red);
      DeleteObject(red);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::string g_probe;

// Large content as its size and FNV-1a, as the probe gives them.
std::string SizeAndDigest(const std::string& bytes) {
  // The constants, the order of xor and multiplication and the 32-bit wrap must stay as in the
  // probe's Digest, because the two results are compared as text.
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  // Large enough for the longest result: 20 digits of a 64-bit size, a space, 8 hex digits and the
  // terminator make 30 characters.
  char digest[32];
  std::snprintf(digest, sizeof digest, "%zu %08x", bytes.size(), h);
  return digest;
}

// Starts a program with its output on a pipe; answers its pid (0 failed).
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int* output) {
  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Redirects the child's standard output alone; its error output still goes where this program's
  // goes.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into the strings of all, so that vector must not grow or change between
  // here and posix_spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up its copy of the write end. While it stayed open, the pipe would have a
  // writer left and ReadAll would wait for an end of file that never comes.
  close(out[1]);
  // On failure both pipe ends are closed and *output is left as the caller set it; the pid 0 is
  // the sign not to read from it.
  if (spawned != 0) {
    close(out[0]);
    return 0;
  }
  *output = out[0];
  return pid;
}

// Reads until end of file or a read error, takes ownership of fd and closes it. Trailing newlines
// are dropped, so callers compare with "yes" and not with "yes\n".
std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Runs a program, pumping messages while it works; answers its output.
std::string RunPumping(const std::string& program, const std::vector<std::string>& args, int* status = nullptr) {
  // The pumping is what lets this process answer the child: clipboard requests, drags and window
  // events are served while it runs. The pipe is read after the child has ended, so its output
  // must fit in the pipe's buffer, which is why large clipboard content is compared by digest.
  int out = -1;
  const pid_t pid = Spawn(program, args, &out);
  // A program that could not be started gives an empty string and leaves *status untouched.
  if (!pid) return "";
  int code = 0;
  while (waitpid(pid, &code, WNOHANG) == 0) PumpFor(5);
  // The exit code, or -1 when a signal ended the child.
  if (status) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
  return ReadAll(out);
}

// The probe run while this program looks at no messages at all.
std::string ProbeWithoutPumping(const std::vector<std::string>& args) {
  // Blocks in waitpid, so whatever a screenshot shows must have reached the display through the
  // drawing calls themselves. It suits probe commands that need no answer from this process, such
  // as "shot" and "class"; one like "selection" would wait for a reply that cannot come.
  int out = -1;
  const pid_t pid = Spawn(g_probe, args, &out);
  if (!pid) return "";
  waitpid(pid, nullptr, 0);
  return ReadAll(out);
}

// The path this program was started with, set in main. RunSelf uses it to start a second copy as
// the other clipboard process.
std::string g_self;
std::string Probe(const std::vector<std::string>& args) { return RunPumping(g_probe, args); }
std::string RunSelf(const std::vector<std::string>& args) { return RunPumping(g_self, args); }

// An lParam of -1 matches whatever was recorded, so a message whose lParam really is -1 cannot be
// asked for by value.
bool SeenMessage(UINT message, WPARAM wParam, LPARAM lParam = -1) {
  for (const Seen& s : seen)
    if (s.message == message && s.wParam == wParam && (lParam == -1 || s.lParam == lParam)) return true;
  return false;
}

// The recorded messages in hex as [message wParam lParam], used as the reason of a failed check. A
// WM_CHAR for "a" starts "[102 61 ".
std::string Describe() {
  std::string out;
  char line[64];
  for (const Seen& s : seen) {
    std::snprintf(line, sizeof line, "[%x %lx %lx]", s.message, static_cast<unsigned long>(s.wParam),
                  static_cast<unsigned long>(s.lParam));
    out += line;
  }
  return out;
}

// An MDI child moved leaves no trace on the screen, and Alt+F typed as a
// person types it (Alt down, F down, F up, Alt up) drops the File pop-up,
// which stays mapped until Esc.
HWND g_client = nullptr;
// The frame gets its creation messages before the MDIClient window exists, so g_client is still
// null in the first calls.
LRESULT MdiFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(hwnd, g_client, message, wParam, lParam);
}
LRESULT MdiChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcW(hwnd, message, wParam, lParam);
}

// Builds an MDI frame with one child, compares one screen pixel before and after the child moves,
// then opens the File menu by keyboard and examines the pop-up from inside the menu's own loop. It
// makes its own windows and leaves the main smoke window alone.
void MdiChildAndMenuKeys() {
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = MdiFrameProc;
  wc.lpszClassName = u"VornSmokeFrame";
  RegisterClassExW(&wc);
  wc.lpfnWndProc = MdiChildProc;
  wc.lpszClassName = u"VornSmokeChild";
  // Red again, so one pixel tells the child from the grey MDI client behind it. The frame class
  // registered above keeps no brush.
  wc.hbrBackground = CreateSolidBrush(0x0000FF);
  RegisterClassExW(&wc);
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 2015, u"&New");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  HWND frame = CreateWindowExW(0, u"VornSmokeFrame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 150, 320, 260,
                               nullptr, bar, nullptr, nullptr);
  CLIENTCREATESTRUCT ccs{nullptr, 100};
  RECT area;
  GetClientRect(frame, &area);
  g_client = CreateWindowExW(0, u"MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, area.right,
                             area.bottom, frame, nullptr, nullptr, &ccs);
  // Position 0, 0 and size 120 x 100 in the client. The pixel tested below depends on these
  // numbers.
  MDICREATESTRUCTW cs{u"VornSmokeChild", u"Child", nullptr, 0, 0, 120, 100, 0, 0};
  HWND child = reinterpret_cast<HWND>(SendMessageW(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
  SetActiveWindow(frame);
  PumpFor(300);
  // Client point (40, 60) lies in the child while it covers x 0 to 119 and y 0 to 99. Moved to
  // (150, 120), the child no longer covers it, so the pixel must go from red to the client's
  // 0x808080.
  POINT old{40, 60};
  ClientToScreen(g_client, &old);
  const std::string shot = "x11-smoke-mdi.png";
  Probe({"shot", std::to_string(old.x), std::to_string(old.y), "1", "1", shot});
  const COLORREF before = PngPixel(shot, 0, 0);
  MoveWindow(child, 150, 120, 120, 100, kTrue);
  PumpFor(300);
  Probe({"shot", std::to_string(old.x), std::to_string(old.y), "1", "1", shot});
  const COLORREF after = PngPixel(shot, 0, 0);
  Check("an MDI child moved leaves no trace on the screen", before == 0x0000FF && after == 0x808080,
        std::to_string(before) + " then " + std::to_string(after));

  // Static because the hook procedure below is a plain function pointer: its lambda can capture
  // nothing and reaches only statics and globals.
  static std::string popupGeometry;
  static std::chrono::steady_clock::time_point firstIdle;
  static bool idled = false, probed = false;
  // Statics keep their values between calls, so they are reset for each run.
  idled = probed = false;
  popupGeometry.clear();
  HHOOK hook = SetWindowsHookExW(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* c = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The menu loop sends WM_ENTERIDLE to the owner when its queue runs empty. That is the one
        // place to act while the menu is open, as the loop does not return to the code below until
        // it closes.
        if (c->message == WM_ENTERIDLE && c->wParam == MSGF_MENU && !probed) {
          const auto now = std::chrono::steady_clock::now();
          if (!idled) {
            idled = true;
            firstIdle = now;
          }
          // For the first 400 ms nothing is probed, so the releases of F and Alt can arrive. A
          // pop-up that closed on a key release would be gone by the time of the probe.
          if (now - firstIdle < std::chrono::milliseconds(400)) {
            // The loop keeps turning (the key-ups may still be on their way) without a pump of ours.
            usleep(10000);
            // A posted message wakes the loop, which handles it and goes idle again, giving
            // another WM_ENTERIDLE. Without it the loop could sleep and the 400 ms would never be
            // seen to pass.
            PostMessageW(c->hwnd, WM_NULL, 0, 0);
          } else {
            // Set before the probe and the Esc keys so that later idle messages do nothing.
            probed = true;
            popupGeometry = ProbeWithoutPumping({"class", "#32768"});
            for (int k = 0; k < 2; ++k) {  // the pop-up, then the bar
              // Two rounds of Esc, because the first closes the pop-up and leaves the menu bar
              // active; the loop would otherwise go on waiting for input.
              InjectKey(VK_ESCAPE, true);
              InjectKey(VK_ESCAPE, false);
            }
          }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, 0);
  // The menu loop can start inside the pumping that Probe does, so the hook has to be in place
  // before the key is typed.
  Probe({"key", "alt+f"});
  PumpFor(2000, [] { return probed; });
  UnhookWindowsHookEx(hook);
  // " 1 " is the override-redirect field of the probe's line. The space in " mapped" matters:
  // "unmapped" contains "mapped" but not " mapped".
  Check("Alt+F drops the pop-up, an override-redirect window that stays mapped",
        popupGeometry.find(" 1 ") != std::string::npos && popupGeometry.find(" mapped") != std::string::npos,
        popupGeometry);
  DestroyWindow(frame);
  DestroyMenu(bar);
  PumpFor(100);
}

// Runs the checks in one fixed order on one main window at (50, 60), 200 x 120 in size. Later
// steps rely on that place, on the picture saved in headless and on the window being restored
// after it was moved, minimized or maximized, so a step inserted here must leave the window as it
// found it.
int Run() {
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VornSmoke";
  RegisterClassExW(&wc);

  // The display must be 1024 x 768. The work area checks further down use both numbers.
  Check("screen width", GetSystemMetrics(SM_CXSCREEN) == 1024, std::to_string(GetSystemMetrics(SM_CXSCREEN)));
  HWND hwnd = CreateWindowExW(0, u"VornSmoke", u"Smoke", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50, 60, 200,
                              120, nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(hwnd);
  UpdateWindow(hwnd);
  PumpFor(200);
  const std::string geometry = Probe({"geometry", "Smoke"});
  // rfind with position 0 tests for a prefix. The tail "0 - mapped" says not override-redirect, no
  // owner, and viewable.
  Check("window mapped where it is", geometry.rfind("50 60 200 120 0 - mapped", 0) == 0, geometry);

  // The screen shows what the headless surface holds.
  const std::string shot = "x11-smoke-shot.png", headless = "x11-smoke-headless.png";
  PumpFor(100);
  Probe({"shot", "50", "60", "200", "120", shot});
  SaveWindowPng(hwnd, headless);
  PngDifference d = ComparePng(shot, headless, 16);
  // Allows one pixel in 200 to differ: of 24000 compared, 120 may.
  Check("screenshot equals the surface", d.loaded && d.sameSize && d.differing * 200 <= d.total,
        std::to_string(d.differing) + " of " + std::to_string(d.total));
  RECT client;
  GetClientRect(hwnd, &client);
  POINT inside{client.right / 2, client.bottom / 2};
  ClientToScreen(hwnd, &inside);
  // Screen coordinates less the window's origin (50, 60) give coordinates in the window's own
  // surface, frame included.
  const COLORREF pixel = WindowPixel(hwnd, inside.x - 50, inside.y - 60);
  Check("client painted red", pixel == 0x0000FF, std::to_string(pixel));
  // A change to part of the window reaches the screen.
  HDC dc = GetDC(hwnd);
  RECT square{20, 20, 40, 40};
  HBRUSH blue = CreateSolidBrush(0xFF0000);
  FillRect(dc, &square, blue);
  DeleteObject(blue);
  ReleaseDC(hwnd, dc);
  PumpFor(100);
  Probe({"shot", "50", "60", "200", "120", shot});
  // The reference is saved again, as the blue square has changed the surface since the first
  // comparison.
  SaveWindowPng(hwnd, headless);
  d = ComparePng(shot, headless, 16);
  Check("a changed part is presented", d.loaded && d.sameSize && d.differing * 200 <= d.total,
        std::to_string(d.differing) + " of " + std::to_string(d.total));

  // Drawing outside a paint cycle reaches the display while the program
  // does not look at its messages: cells copied one after another (as a
  // dissolve does) through the window's context, and a frame inverted
  // through the screen's context.
  {
    HDC cells = GetDC(hwnd);
    HBRUSH green = CreateSolidBrush(0x00FF00);
    // The context's former brush is kept and selected back below, since a brush must not be
    // deleted while a context still holds it.
    HGDIOBJ was = SelectObject(cells, green);
    PatBlt(cells, 60, 20, 10, 10, PATCOPY);
    // Sleeps with usleep and not PumpFor: a pump would look at messages and spoil what this block
    // tests.
    usleep(30000);
    PatBlt(cells, 70, 20, 10, 10, PATCOPY);
    SelectObject(cells, was);
    DeleteObject(green);
    HDC screen = GetDC(nullptr);
    usleep(30000);
    // Screen point (150, 110) is (100, 50) in the window, so the shot is read at (105, 55), inside
    // the inverted square. Red 0x0000FF inverted is 0xFFFF00.
    PatBlt(screen, 150, 110, 10, 10, DSTINVERT);
    ProbeWithoutPumping({"shot", "50", "60", "200", "120", shot});
    POINT cell{65, 25};
    ClientToScreen(hwnd, &cell);
    // The cell point is the middle of the first cell. Subtracting 40 instead of 50 lands ten
    // pixels further right, in the second cell.
    const COLORREF first = PngPixel(shot, cell.x - 50, cell.y - 60), second = PngPixel(shot, cell.x - 40, cell.y - 60),
                   inverted = PngPixel(shot, 105, 55);
    Check("cells drawn outside painting are shown at once", first == 0x00FF00 && second == 0x00FF00,
          std::to_string(first) + " " + std::to_string(second));
    Check("a frame inverted on the screen's context is shown", inverted == 0xFFFF00, std::to_string(inverted));
    // Inverting the same square a second time restores the pixels under it.
    PatBlt(screen, 150, 110, 10, 10, DSTINVERT);
    // Over the bare desktop too, and gone when inverted again.
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND) ^ 0xFFFFFF;
    COLORREF over[2];
    // This seen is the array element and hides the message list inside the loop. The first pass
    // inverts the bare desktop and the second undoes it, so over[0] must be the inverted colour
    // and over[1] must not.
    for (COLORREF& seen : over) {
      usleep(30000);
      PatBlt(screen, 700, 500, 40, 20, DSTINVERT);
      ProbeWithoutPumping({"shot", "700", "500", "40", "20", shot});
      seen = PngPixel(shot, 5, 5);
    }
    Check("a frame inverted over the bare desktop shows, and goes", over[0] == desktop && over[1] != desktop,
          std::to_string(over[0]) + " " + std::to_string(over[1]));
    ReleaseDC(nullptr, screen);
    ReleaseDC(hwnd, cells);
    // Repaints the whole client red, clearing away the blue square and the green cells, before the
    // surface is saved as the reference for the remap check.
    InvalidateRect(hwnd, nullptr, 1);
    PumpFor(100);
    SaveWindowPng(hwnd, headless);
  }

  // Keys and a click through XTest.
  SetFocus(hwnd);
  seen.clear();
  Probe({"key", "a"});
  // PumpFor gets a condition so that it can end early; the time is an upper bound. The message may
  // also have arrived already while Probe was pumping.
  PumpFor(500, [] { return SeenMessage(WM_CHAR, 0x61); });
  Check("a gives WM_KEYDOWN 0x41 and WM_CHAR 0x61", SeenMessage(WM_KEYDOWN, 0x41) && SeenMessage(WM_CHAR, 0x61),
        Describe());
  seen.clear();
  Probe({"key", "shift+a"});
  PumpFor(500, [] { return SeenMessage(WM_CHAR, 0x41); });
  Check("Shift+a gives WM_CHAR 0x41", SeenMessage(WM_CHAR, 0x41), Describe());
  seen.clear();
  Probe({"key", "F10"});
  PumpFor(500, [] { return SeenMessage(WM_SYSKEYDOWN, 0x79); });
  Check("F10 gives WM_SYSKEYDOWN 0x79", SeenMessage(WM_SYSKEYDOWN, 0x79), Describe());
  // A held key repeats as key-downs with the previous-state bit, and lets
  // go once.
  seen.clear();
  // The key must stay down longer than the display's repeat delay, or there is a single key-down
  // and the check below fails.
  Probe({"hold", "b", "900"});
  PumpFor(300, [] { return SeenMessage(WM_CHAR, 0x62); });
  int downs = 0, repeats = 0, ups = 0;
  for (const Seen& s : seen) {
    if (s.message == WM_KEYDOWN && s.wParam == 0x42) ++downs;
    // Bit 30 of lParam says the key was already down before this message. The first key-down lacks
    // it and the repeats carry it, so five key-downs must give four repeats.
    if (s.message == WM_KEYDOWN && s.wParam == 0x42 && (s.lParam & (1 << 30))) ++repeats;
    if (s.message == WM_KEYUP && s.wParam == 0x42) ++ups;
  }
  Check("a held key repeats and lets go once", downs >= 2 && repeats == downs - 1 && ups == 1, Describe());
  PumpFor(100);
  seen.clear();
  POINT click{10, 10};
  ClientToScreen(hwnd, &click);
  Probe({"click", std::to_string(click.x), std::to_string(click.y)});
  // A mouse message packs x in the low word and y in the high word, so client (10, 10) is
  // 0x000A000A.
  PumpFor(500, [] { return SeenMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0x000A000A); });
  Check("a click at client (10, 10)", SeenMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0x000A000A), Describe());

  seen.clear();
  Probe({"wheel", std::to_string(click.x), std::to_string(click.y), "up"});
  Probe({"wheel", std::to_string(click.x), std::to_string(click.y), "down"});
  PumpFor(500, [] { return seen.size() >= 2; });
  // Unlike a click, a wheel message carries screen coordinates, so the converted point is used
  // here.
  const LPARAM at = MAKELPARAM(click.x, click.y);
  // The high word of wParam is the signed turn: 0x0078 is 120 and 0xFF88 is -120. The low word is
  // 0 as no key or button is held.
  Check("the wheel gives WM_MOUSEWHEEL of +120 and -120",
        SeenMessage(WM_MOUSEWHEEL, 0x00780000, at) && SeenMessage(WM_MOUSEWHEEL, 0xFF880000, at), Describe());

  // Mapped again, the window shows its pixels without being painted.
  const int before = paints;
  Probe({"remap", "Smoke"});
  PumpFor(300);
  Probe({"shot", "50", "60", "200", "120", shot});
  d = ComparePng(shot, headless, 16);
  Check("mapped again without WM_PAINT", paints == before && d.loaded && d.differing * 200 <= d.total,
        std::to_string(paints - before) + " paints, " + std::to_string(d.differing) + " pixels differ");

  // The cursor follows the window core: the system's shapes, a cursor of
  // the program's own (an 8 x 8 black square with its hot spot at 3, 5),
  // and none.
  {
    // Sets the cursor, lets the change reach the display, then has the probe move the pointer to
    // (100, 120), inside the window, and describe what is shown there.
    auto shown = [&](HCURSOR cursor) {
      SetCursor(cursor);
      PumpFor(50);
      return Probe({"cursor", "100", "120"});
    };
    const std::string ibeam = shown(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
    const std::string arrow = shown(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    Check("the system's cursors show as the display's shapes", !ibeam.empty() && !arrow.empty() && ibeam != arrow,
          ibeam + " / " + arrow);
    // A cursor file built in memory: 6 bytes of header, 16 of directory entry, 40 of bitmap
    // header, 8 for two colours, and two masks of 32 rows by 4 bytes. The zero fill serves as the
    // black colour entry and as the all-black colour mask.
    std::string file(6 + 16 + 40 + 8 + 128 + 128, '\0');
    // Writes value with the low byte first, the byte order of the format.
    auto put = [&](size_t at, uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) file[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 2, 2);                          // a cursor file
    put(4, 1, 2);                          // of one image
    put(6, 32, 1);                         // 32 x 32
    put(7, 32, 1);
    put(10, 3, 2);                         // the hot spot
    put(12, 5, 2);
    put(14, 40 + 8 + 256, 4);
    // The picture starts after the header and the directory entry: 6 + 16 = 22.
    put(18, 22, 4);
    put(22, 40, 4);                        // the picture: 1 bit, both masks
    put(26, 32, 4);
    // The height is 64 for a 32-row cursor because the format counts both masks.
    put(30, 64, 4);
    put(34, 1, 2);
    put(36, 1, 2);
    put(66, 0xFFFFFF, 4);                  // white, after black
    // A set bit is transparent. Rows are stored from the bottom up, so rows 24 to 31 are the top
    // eight; the first byte of each is cleared, which leaves an 8 x 8 opaque square in the top
    // left corner.
    for (int row = 0; row < 32; ++row)     // the transparency rows, bottom first
      for (int b = 0; b < 4; ++b)
        file[70 + 128 + static_cast<size_t>(row * 4 + b)] = (31 - row < 8 && b == 0) ? '\0' : '\xFF';
    HICON own = IconFromFileBytes(reinterpret_cast<const BYTE*>(file.data()), file.size(), true, 32);
    const std::string mine = shown(own);
    Check("a cursor of the program's own shows with its hot spot", own && mine.rfind("32 32 3 5 ", 0) == 0, mine);
    const std::string none = shown(nullptr);
    // With no cursor set, the display is expected to show a picture of one pixel with its hot spot
    // at 0, 0.
    Check("no cursor shows none", none.rfind("1 1 0 0 ", 0) == 0, none);
    // Puts the arrow back for the steps that follow; own is destroyed once it is no longer the
    // cursor in use.
    shown(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    DestroyIcon(own);
  }

  // The pointer goes where the program puts it (the keyboard's move puts
  // it on the caption).
  SetCursorPos(120, 70);
  PumpFor(50);
  const std::string pointer = Probe({"pointer"});
  Check("SetCursorPos moves the display's pointer", pointer == "120 70", pointer);

  // An owned window names its owner; a menu is override-redirect.
  HWND owned = CreateWindowExW(0, u"VornSmoke", u"Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 300, 120, 80, hwnd,
                               nullptr, nullptr, nullptr);
  PumpFor(200);
  const std::string ownedGeometry = Probe({"geometry", "Owned"});
  // " 0 Smoke " is the override-redirect field followed by the name of the transient owner.
  Check("an owned window is transient for its owner", ownedGeometry.find(" 0 Smoke ") != std::string::npos,
        ownedGeometry);
  DestroyWindow(owned);
  static std::string menuGeometry;
  static bool probed = false;
  probed = false;
  // Stays installed after the menu closes. It sees the idle messages of later menus too, and its
  // own probed flag makes it pass them straight on.
  SetWindowsHookExW(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* c = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (c->message == WM_ENTERIDLE && !probed) {
          // Set before the pumping: PumpFor dispatches messages, and another WM_ENTERIDLE arriving
          // there would enter this branch a second time.
          probed = true;
          PumpFor(100);
          menuGeometry = Probe({"class", "#32768"});
          InjectKey(VK_ESCAPE, true);  // on a display the menu waits for a person
          InjectKey(VK_ESCAPE, false);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, 0);
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, 5001, u"&First");
  // Runs its own message loop and returns when the menu has closed, so the probing and the Esc
  // that ends it both come from the hook above.
  TrackPopupMenu(popup, TPM_RETURNCMD, 80, 90, 0, hwnd, nullptr);
  DestroyMenu(popup);
  Check("a menu is an override-redirect window", menuGeometry.find(" 1 ") != std::string::npos, menuGeometry);

  // A tool tip: the pointer resting on its tool shows it after the initial
  // delay as an override-redirect window, and leaving hides it.
  {
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, u"", WS_POPUP, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
    TOOLINFOW tool{sizeof tool};
    // With TTF_SUBCLASS the tip watches the mouse messages of hwnd itself, so SmokeProc need not
    // relay them.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = hwnd;
    tool.uId = 1;
    // Client coordinates of the tool. Point (40, 30) below is inside it; (300, 200) is outside it
    // and outside the 200 x 120 window as well.
    tool.rect = RECT{10, 10, 110, 50};
    tool.lpszText = const_cast<LPWSTR>(u"A tip");
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT on{40, 30};
    ClientToScreen(hwnd, &on);
    SetCursorPos(on.x, on.y);
    PumpFor(kTipInitialDelay + 400, [&] { return IsWindowVisible(tip) != 0; });
    PumpFor(100);
    const std::string tipGeometry = Probe({"class", "tooltips_class32"});
    Check("a tool tip shows as an override-redirect window", tipGeometry.find(" 1 ") != std::string::npos && tipGeometry.find(" mapped") != std::string::npos,
          tipGeometry);
    POINT off{300, 200};
    ClientToScreen(hwnd, &off);
    SetCursorPos(off.x, off.y);
    PumpFor(400, [&] { return !IsWindowVisible(tip); });
    PumpFor(100);
    const std::string gone = Probe({"class", "tooltips_class32"});
    // Either answer counts as hidden: the window exists but is unmapped, or the probe finds none
    // of that class.
    Check("the tip hides when the pointer leaves its tool", gone.find("unmapped") != std::string::npos || gone == "none",
          gone);
    DestroyWindow(tip);
  }
  MdiChildAndMenuKeys();

  // Drags from another program: a file list onto a window that accepts
  // files, a list of what is no local file (refused), text onto a
  // registered target, and a drag that leaves again.
  {
    DragAcceptFiles(hwnd, 1);
    // The list gives the space as %20 and ends its line with CR LF; the dropped name must be the
    // decoded local path without either. The probe prints its status without a newline, so status
    // and finish form one line.
    const std::string files = Probe({"xdnd", "Smoke", "100", "120", "text/uri-list", "file:///tmp/vorn%20drop.txt\r\n"});
    Check("a file list dragged from another program is WM_DROPFILES",
          files == "status 1 XdndActionCopy finished 1 XdndActionCopy" && dropped == "/tmp/vorn drop.txt",
          files + " / " + dropped);
    // Emptied between drags, or the name from the previous drop could pass for a new one.
    dropped.clear();
    const std::string copied = Probe({"xdnd", "Smoke", "100", "120", "text/uri-list", "file:///tmp/b\r\n", "move"});
    Check("files suggested for a move are taken as a copy",
          copied == "status 1 XdndActionCopy finished 1 XdndActionCopy" && dropped == "/tmp/b", copied + " / " + dropped);
    dropped.clear();
    const std::string remote = Probe({"xdnd", "Smoke", "100", "120", "text/uri-list", "http://example.com/a\r\n"});
    // The status still accepts, as the offered type is a file list. The refusal comes after the
    // drop, as "finished 0 None", and no WM_DROPFILES may have arrived.
    Check("a list of what is no local file is not dropped", remote == "status 1 XdndActionCopy finished 0 None" && dropped.empty(),
          remote + " / " + dropped);
    DragAcceptFiles(hwnd, 0);
    // Logs the order of calls and the dropped text. It lives on the stack, so AddRef and Release
    // return fixed numbers and free nothing, and the registration must be revoked before this
    // block ends.
    struct TextTarget : IDropTarget {
      std::string calls, text;
      ULONG AddRef() override { return 2; }
      ULONG Release() override { return 1; }
      HRESULT DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        calls += "enter ";
        FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // When text is on offer, *effect is left as it came in. That is why a suggested move is
        // answered as a move and a suggested copy as a copy.
        if (data->QueryGetData(&format) != S_OK) *effect = DROPEFFECT_NONE;
        return S_OK;
      }
      HRESULT DragOver(DWORD, POINTL, DWORD*) override { return S_OK; }
      HRESULT DragLeave() override {
        calls += "leave ";
        return S_OK;
      }
      HRESULT Drop(IDataObject* data, DWORD, POINTL, DWORD*) override {
        calls += "drop ";
        // The source's data must still be obtainable after messages have been handled in the
        // middle of the drop.
        PumpFor(50);  // a loop of its own (a menu asking what to do) while the drop runs
        FORMATETC format{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (data->GetData(&format, &medium) == S_OK) {
          text = Utf16ToUtf8(static_cast<const char16_t*>(GlobalLock(medium.hGlobal)));
          GlobalUnlock(medium.hGlobal);
          // Frees the block that GetData handed over, so the text is copied out first.
          ReleaseStgMedium(&medium);
        }
        return S_OK;
      }
    } target;
    RegisterDragDrop(hwnd, &target);
    // The literal is split before the final e because a hex escape takes in every hex digit that
    // follows; joined, \x9F and e would be read as one escape.
    const std::string text = Probe({"xdnd", "Smoke", "100", "120", "text/plain;charset=utf-8", "Gr\xC3\xBC\xC3\x9F" "e"});
    Check("text dragged from another program reaches the window's target",
          text == "status 1 XdndActionCopy finished 1 XdndActionCopy" && target.calls == "enter drop " &&
              target.text == "Gr\xC3\xBC\xC3\x9F" "e",
          text + " / " + target.calls + "/ " + target.text);
    const std::string moved = Probe({"xdnd", "Smoke", "100", "120", "UTF8_STRING", "m", "move"});
    Check("a move the source suggests is the move done", moved == "status 1 XdndActionMove finished 1 XdndActionMove",
          moved);
    target.calls.clear();
    const std::string left = Probe({"xdnd", "Smoke", "100", "120", "UTF8_STRING", "x", "leave"});
    // The probe does not wait for an answer to a leave, so the call can still be on its way when
    // the probe has ended.
    PumpFor(500, [&] { return target.calls.find("leave") != std::string::npos; });
    Check("a drag that leaves again", left == "status 1 XdndActionCopy left" && target.calls == "enter leave ",
          left + " / " + target.calls);
    // Has to come before the end of the block, where target is destroyed.
    RevokeDragDrop(hwnd);
  }

  // The desktop's work area; frames shown maximized or minimized at start,
  // and a floating tool window.
  Probe({"workarea", "0", "24", "1024", "720"});
  RECT work{};
  // The property change arrives as an event, so the metric is asked for again on each turn until
  // it shows the new top. The property holds x, y, width and height: 24 + 720 gives the bottom of
  // 744.
  PumpFor(500, [&] {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work.top == 24;
  });
  Check("the work area is the desktop's", work.left == 0 && work.top == 24 && work.right == 1024 && work.bottom == 744,
        std::to_string(work.top) + " " + std::to_string(work.bottom));
  HWND big = CreateWindowExW(0, u"VornSmoke", u"Big", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr, nullptr,
                             nullptr);
  // The frame is created without WS_VISIBLE, so its first showing is already the maximized one;
  // the same holds for the minimized frame below.
  ShowWindow(big, SW_SHOWMAXIMIZED);
  HWND small = CreateWindowExW(0, u"VornSmoke", u"Small", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
  ShowWindow(small, SW_SHOWMINIMIZED);
  HWND tool = CreateWindowExW(WS_EX_TOOLWINDOW, u"VornSmoke", u"Tool", WS_POPUP | WS_CAPTION | WS_VISIBLE, 400, 400, 100,
                              60, hwnd, nullptr, nullptr, nullptr);
  PumpFor(200);
  const std::string bigGeometry = Probe({"geometry", "Big"}), bigStates = Probe({"states", "Big"});
  Check("a frame maximized at start fills the work area",
        bigGeometry.rfind("0 24 1024 720 ", 0) == 0 &&
            bigStates == "_NET_WM_STATE_MAXIMIZED_VERT _NET_WM_STATE_MAXIMIZED_HORZ | _NET_WM_WINDOW_TYPE_NORMAL | normal",
        bigGeometry + " / " + bigStates);
  const std::string smallStates = Probe({"states", "Small"});
  // The text begins with a space because the first field, _NET_WM_STATE, is empty.
  Check("a frame minimized at start starts as an icon", smallStates == " | _NET_WM_WINDOW_TYPE_NORMAL | iconic",
        smallStates);
  const std::string toolStates = Probe({"states", "Tool"}), toolGeometry = Probe({"geometry", "Tool"});
  Check("a tool window is a utility window of its owner",
        toolStates == "_NET_WM_STATE_SKIP_TASKBAR | _NET_WM_WINDOW_TYPE_UTILITY | normal" &&
            toolGeometry.find(" 0 Smoke ") != std::string::npos,
        toolStates + " / " + toolGeometry);
  DestroyWindow(big);
  DestroyWindow(small);
  DestroyWindow(tool);
  // Writes the property as bytes instead of 32-bit values. The layer has to reject it and fall
  // back to the full 768 rows.
  Probe({"workarea", "bad"});
  PumpFor(500, [&] {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work.top == 0;
  });
  Check("a work area that is not sound leaves the whole screen", work.top == 0 && work.bottom == 768,
        std::to_string(work.top) + " " + std::to_string(work.bottom));
  // The window manager minimizes, restores and maximizes: the window is
  // asked with WM_SYSCOMMAND, as its own buttons ask it.
  seen.clear();
  // The WM_STATE values are 3 for iconic and 1 for normal. The list is not cleared between the
  // three steps, which is harmless as each looks for a different command.
  Probe({"wmstate", "Smoke", "3"});
  PumpFor(500, [&] { return IsIconic(hwnd) != 0; });
  Check("the window manager's minimize is SC_MINIMIZE", SeenMessage(WM_SYSCOMMAND, SC_MINIMIZE) && IsIconic(hwnd),
        Describe());
  Probe({"wmstate", "Smoke", "1"});
  PumpFor(500, [&] { return !IsIconic(hwnd); });
  Check("the window manager's restore is SC_RESTORE", SeenMessage(WM_SYSCOMMAND, SC_RESTORE) && !IsIconic(hwnd),
        Describe());
  Probe({"netstate", "Smoke", "max"});
  PumpFor(500, [&] { return IsZoomed(hwnd) != 0; });
  Check("the window manager's maximize is SC_MAXIMIZE", SeenMessage(WM_SYSCOMMAND, SC_MAXIMIZE) && IsZoomed(hwnd),
        Describe());
  // Later steps need the window back at (50, 60).
  ShowWindow(hwnd, SW_RESTORE);
  PumpFor(200);
  const std::string restored = Probe({"geometry", "Smoke"});
  Check("restored to its place", restored.rfind("50 60 200 120 ", 0) == 0, restored);

  // Files open with the desktop's opener (a stand-in on PATH writes what it got).
  std::ofstream("report.txt") << "x";
  char here[512];
  const std::string expected = std::string(getcwd(here, sizeof here)) + "/report.txt";
  // A result above 32 means success. The name given is relative, while the opener must receive the
  // absolute path built from the current directory.
  const auto opened = reinterpret_cast<uintptr_t>(ShellExecuteW(nullptr, u"open", u"report.txt", nullptr, nullptr, 1));
  std::string got;
  // The opener runs as a separate process, so its file is polled. A file that is missing, or
  // created but not yet written, counts as not ready.
  PumpFor(1000, [&] {
    std::ifstream in("opened.txt");
    return static_cast<bool>(std::getline(in, got)) && !got.empty();
  });
  Check("ShellExecute runs xdg-open on the file", opened > 32 && got == expected, std::to_string(opened) + " " + got);

  // Without a window manager the layer moves the window itself; with one
  // that takes _NET_WM_MOVERESIZE a press on the caption hands it the move,
  // and the window follows where it puts it.
  RECT placeBefore{}, placeAfter{};
  GetWindowRect(hwnd, &placeBefore);
  int wmOut = -1;
  // The probe takes the window manager's role by selecting SubstructureRedirectMask on the root,
  // which X grants to one client at a time. No other window manager may be running on the display.
  const pid_t wm = Spawn(g_probe, {"wm-move", "30", "20"}, &wmOut);
  char ready[16] = {};
  // Blocks until the probe says "ready", so the press cannot come before the manager has announced
  // its support. The next line is printed after the press, so this read cannot swallow part of it.
  const ssize_t readyBytes = read(wmOut, ready, sizeof ready - 1);
  // A point in the caption, 60 right and 8 down from the window's corner: (110, 68) for a window
  // at (50, 60).
  const POINT caption{placeBefore.left + 60, placeBefore.top + 8};
  InjectMouseMove(caption.x, caption.y);
  InjectMouseButton(0, true, caption.x, caption.y);
  int wmCode = 0;
  while (waitpid(wm, &wmCode, WNOHANG) == 0) PumpFor(5);
  const std::string asked = ReadAll(wmOut);
  PumpFor(500, [&]() -> bool {
    GetWindowRect(hwnd, &placeAfter);
    return placeAfter.left != placeBefore.left;
  });
  char wanted[64];
  // Direction 8 is a move in _NET_WM_MOVERESIZE, so the expected line is "moveresize Smoke 8 110
  // 68".
  std::snprintf(wanted, sizeof wanted, "moveresize Smoke 8 %ld %ld", static_cast<long>(caption.x),
                static_cast<long>(caption.y));
  Check("a caption press hands the move to the window manager", readyBytes > 0 && asked == wanted, asked);
  // From (50, 60) the window must arrive at (80, 80) with its width still 200.
  Check("the window follows the window manager's move",
        placeAfter.left == placeBefore.left + 30 && placeAfter.top == placeBefore.top + 20 && placeAfter.right - placeAfter.left == 200,
        std::to_string(placeAfter.left) + "," + std::to_string(placeAfter.top));
  SetWindowPos(hwnd, nullptr, placeBefore.left, placeBefore.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpFor(100);

  // The clipboard between two processes: this one puts text and a
  // registered format, another copy reads them, and a third program sees
  // the registered format under its desktop name.
  const UINT tazra = RegisterClipboardFormatW(u"Tazra");
  OpenClipboard(hwnd);
  EmptyClipboard();
  const std::u16string text = u"Gr\u00FC\u00DFe";
  // Counts the terminator: (5 + 1) * 2 = 12 bytes.
  HGLOBAL textBlock = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
  std::memcpy(GlobalLock(textBlock), text.c_str(), (text.size() + 1) * 2);
  GlobalUnlock(textBlock);
  // The clipboard owns the block from here on, so it must be neither freed nor changed. The same
  // goes for the other blocks set below.
  SetClipboardData(CF_UNICODETEXT, textBlock);
  HGLOBAL tazraBlock = GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memcpy(GlobalLock(tazraBlock), "\x01\x02tz", 4);
  GlobalUnlock(tazraBlock);
  SetClipboardData(tazra, tazraBlock);
  CloseClipboard();
  // The copy's request is answered by this process while RunPumping pumps; waiting without pumping
  // would leave the reader without data.
  const std::string readBack = RunSelf({"--read-clipboard"});
  Check("another process reads the clipboard", readBack == "Gr\xC3\xBC\xC3\x9F" "e|0102747a", readBack);
  const std::string carried = Probe({"selection", "application/x-vorn-Tazra"});
  Check("a registered format travels as application/x-vorn-NAME", carried == "\x01\x02tz", carried);
  const std::string utf8 = Probe({"selection", "UTF8_STRING"});
  Check("text travels as UTF8_STRING", utf8 == "Gr\xC3\xBC\xC3\x9F" "e", utf8);
  // Content larger than a piece goes in pieces, to another program and to
  // another copy of this one.
  {
    std::u16string large(600000, u'a');
    // A repeating alphabet instead of one letter, so pieces lost or out of order change the
    // digest.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char16_t>(u'a' + i % 26);
    // One character of two bytes in UTF-8 makes the transferred size 600001 bytes for 600000
    // characters, which shows up text that was sized by characters.
    large[5] = u'\u00FC';
    OpenClipboard(hwnd);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (large.size() + 1) * 2);
    std::memcpy(GlobalLock(block), large.c_str(), (large.size() + 1) * 2);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    const std::string expected = SizeAndDigest(Utf16ToUtf8(large));
    const std::string digest = Probe({"selection-digest", "UTF8_STRING"});
    Check("large content goes to another program in pieces", digest == expected, digest + " for " + expected);
    const std::string back = RunSelf({"--read-clipboard"});
    // Nothing follows the bar: EmptyClipboard dropped the registered format, and this time only
    // text was set.
    Check("and to another copy of this program", back == expected + "|", back);
  }
  // A holder that never answers: the paste gives up after its time-out.
  int silentOut = -1;
  const pid_t silent = Spawn(g_probe, {"silent-owner", "4000"}, &silentOut);
  char line[16] = {};
  // Waits for "holding", so the silent program owns the clipboard before the reader starts.
  const ssize_t holding = read(silentOut, line, sizeof line - 1);
  const std::string timed = RunSelf({"--read-clipboard"});
  kill(silent, SIGTERM);
  waitpid(silent, nullptr, 0);
  close(silentOut);
  // The reader prints "none N ms" and N starts at offset 5. The value -1 means that some data
  // came, which fails the check.
  const long waited = timed.rfind("none ", 0) == 0 ? std::atol(timed.c_str() + 5) : -1;
  // The measured time covers both requests of ReadClipboard, for the text and for the registered
  // format. The upper bound lies below the holder's 4000 ms, so the holder's own end cannot pass
  // for a time-out.
  Check("a paste from a silent holder gives up after its time-out", holding > 0 && waited >= 900 && waited < 2500, timed);
  Check("this process lost the clipboard to the other holder", GetClipboardOwner() == nullptr);

  // The keyboard given to another program deactivates the window; given
  // back, the window is active again.
  seen.clear();
  int awayOut = -1;
  const pid_t holder = Spawn(g_probe, {"focus-away", "1000"}, &awayOut);
  char awayLine[16] = {};
  const ssize_t awayRead = read(awayOut, awayLine, sizeof awayLine - 1);
  // Waits at most 800 ms, less than the 1000 ms the other program keeps the keyboard.
  PumpFor(800, [&] { return GetActiveWindow() == nullptr; });
  // Recorded while the other program should still hold the keyboard; once it ends, its window is
  // gone and the focus moves again.
  const bool away = awayRead > 0 && GetActiveWindow() == nullptr && SeenMessage(WM_ACTIVATE, WA_INACTIVE);
  while (waitpid(holder, nullptr, WNOHANG) == 0) PumpFor(5);
  close(awayOut);
  Probe({"focus", "Smoke"});
  PumpFor(500, [&] { return GetActiveWindow() == hwnd; });
  Check("focus to another program deactivates, and back activates", away && GetActiveWindow() == hwnd &&
                                                                        SeenMessage(WM_ACTIVATE, WA_ACTIVE),
        std::string(away ? "away " : "not away ") + Describe());

  // The window manager's close button.
  seen.clear();
  Probe({"delete", "Smoke"});
  PumpFor(500, [] { return SeenMessage(WM_CLOSE, 0); });
  // Looks for the two messages next to each other, so a WM_CLOSE without the command just before
  // it does not pass.
  bool ordered = false;
  for (size_t i = 0; i + 1 < seen.size(); ++i)
    ordered = ordered || (seen[i].message == WM_SYSCOMMAND && seen[i].wParam == SC_CLOSE &&
                          seen[i + 1].message == WM_CLOSE);
  Check("WM_DELETE_WINDOW gives SC_CLOSE, then WM_CLOSE", ordered, Describe());
  PumpFor(100);
  // SmokeProc passes WM_CLOSE on and the default handling destroys the window. Both the layer's
  // handle and the window on the display must be gone.
  Check("the X window is gone", !IsWindow(hwnd) && Probe({"exists", "Smoke"}) == "no", Probe({"exists", "Smoke"}));
  std::remove(shot.c_str());
  std::remove(headless.c_str());
  return failures;
}

// The reading side of the clipboard check: prints "TEXT|HEX of Tazra", or
// "none N ms" when nothing came.
int ReadClipboard() {
  std::string error;
  if (!StartDisplayBackEnd(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  OpenClipboard(nullptr);
  // These handles stay the clipboard's: they are read before CloseClipboard and not freed.
  HANDLE textBlock = GetClipboardData(CF_UNICODETEXT);
  HANDLE tazraBlock = GetClipboardData(RegisterClipboardFormatW(u"Tazra"));
  std::string out;
  if (textBlock) {
    out = Utf16ToUtf8(static_cast<const char16_t*>(GlobalLock(textBlock)));
    GlobalUnlock(textBlock);
    // Long text is reduced to the form that Run builds with SizeAndDigest for its comparison.
    if (out.size() > 1000) out = SizeAndDigest(out);
    out += "|";
  }
  if (tazraBlock) {
    const auto* p = static_cast<const unsigned char*>(GlobalLock(tazraBlock));
    char hex[4];
    // Goes by the block's size and not by a terminator, since the data is binary. The four bytes
    // put by Run come out as 0102747a.
    for (size_t i = 0; i < GlobalSize(tazraBlock); ++i) {
      std::snprintf(hex, sizeof hex, "%02x", p[i]);
      out += hex;
    }
    GlobalUnlock(tazraBlock);
  }
  CloseClipboard();
  if (out.empty()) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    out = "none " + std::to_string(ms) + " ms";
  }
  std::puts(out.c_str());
  return 0;
}

// A headless run never loads the X11 back end. (libX11 itself may be
// mapped: the system's cairo library links it, whether used or not.)
int Maps() {
  // Creates and paints a window before it looks, so that the answer covers ordinary window work as
  // well as the start of the back end.
  WNDCLASSEXW wc{sizeof wc};
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = u"VornSmoke";
  RegisterClassExW(&wc);
  HWND hwnd = CreateWindowExW(0, u"VornSmoke", u"Smoke", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
  UpdateWindow(hwnd);
  std::string error;
  // The result is ignored; what counts is whether the call brought the library into the process.
  StartDisplayBackEnd(&error);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  bool x11 = false;
  while (std::getline(maps, line)) x11 = x11 || line.find("libvorn_x11") != std::string::npos;
  std::puts(x11 ? "the X11 back end is mapped" : "no X11 back end");
  // Exits 1 when the library is mapped, so a script can use the status without reading the text.
  return x11 ? 1 : 0;
}

}  // namespace
}  // namespace vorn

int main(int argc, char** argv) {
  // The two option forms are tested first, as any other single argument is taken to be the probe's
  // path. A wrong number of arguments exits 2.
  if (argc == 2 && std::string(argv[1]) == "--maps") return vorn::Maps();
  if (argc == 2 && std::string(argv[1]) == "--read-clipboard") return vorn::ReadClipboard();
  vorn::g_self = argv[0];
  if (argc != 2) return 2;
  vorn::g_probe = argv[1];
  return vorn::Run();
}
