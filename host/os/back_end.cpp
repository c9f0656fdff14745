// The display back end's attachment to the UI thread (back_end.h).
#include "host/os/back_end.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/os/user_interface.h"
#include "host/os/user_state.h"

namespace vorn {
namespace {

std::mutex g_lock;
DisplayBackEnd g_backEnd;
std::thread::id g_uiThread;
std::atomic<bool> g_attached{false};
thread_local bool t_pumping = false;
std::atomic<int> g_screenWidth{0}, g_screenHeight{0};
std::mutex g_workLock;
bool g_hasWorkArea = false;
RECT g_workArea{};

// The owed present: armed with the time it may be shown; raised once that
// time came, the UI queue's attention then holding one count for it. A
// thread of its own waits for the time. Made once and never freed, so that
// the waiting thread outlives nothing it uses at exit.
enum class Owed { None, Armed, Raised };
struct OwedPresent {
  std::mutex lock;
  std::condition_variable changed;
  Owed state = Owed::None;
  std::chrono::steady_clock::time_point due;
  user::ThreadQueue* queue = nullptr;  // the UI thread's
  bool waiting = false;                // the thread is started
};
OwedPresent& Owing() {
  static OwedPresent* owing = new OwedPresent;
  return *owing;
}
// Read without the lock by the interrupt check: anything owed at all.
std::atomic<bool> g_anyOwed{false};

void WaitForOwedPresents() {
  OwedPresent& o = Owing();
  std::unique_lock<std::mutex> guard(o.lock);
  for (;;) {
    if (o.state != Owed::Armed) {
      o.changed.wait(guard);
      continue;
    }
    if (std::chrono::steady_clock::now() < o.due) {
      o.changed.wait_until(guard, o.due);
      continue;
    }
    o.state = Owed::Raised;
    if (o.queue) {
      o.queue->Attention().fetch_add(1, std::memory_order_relaxed);
      user::Wake(*o.queue);
    }
  }
}

// Under the owing lock: the attention count of a raised present goes back.
void Settle(OwedPresent& o) {
  if (o.state == Owed::Raised && o.queue) o.queue->Attention().fetch_sub(1, std::memory_order_relaxed);
  o.state = Owed::None;
  g_anyOwed = false;
}

}  // namespace

void OweDisplayPresent(int afterMs) {
  OwedPresent& o = Owing();
  std::lock_guard<std::mutex> guard(o.lock);
  const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(afterMs, 0));
  if (o.state == Owed::Raised) return;  // already asked for: the next look shows it
  if (o.state == Owed::Armed && o.due <= due) return;
  o.state = Owed::Armed;
  o.due = due;
  g_anyOwed = true;
  if (!o.waiting) {
    o.waiting = true;
    std::thread(WaitForOwedPresents).detach();
  }
  o.changed.notify_one();
}

void DisplayPresentPaid() {
  if (!g_anyOwed) return;
  OwedPresent& o = Owing();
  std::lock_guard<std::mutex> guard(o.lock);
  Settle(o);
}

void ShowOwedDisplayDrawing() {
  if (!g_anyOwed) return;
  {
    OwedPresent& o = Owing();
    std::lock_guard<std::mutex> guard(o.lock);
    if (o.state != Owed::Raised) return;  // not due yet: the waiting thread raises it
    Settle(o);
  }
  // Shown now, or owed again when it is still held back.
  PresentDisplayBackEnd();
}

void AttachDisplayBackEnd(const DisplayBackEnd& backEnd) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_backEnd = backEnd;
  g_uiThread = std::this_thread::get_id();
  g_attached = backEnd.pump != nullptr;
  OwedPresent& o = Owing();
  std::lock_guard<std::mutex> owing(o.lock);
  Settle(o);
  o.queue = &user::CurrentQueue();
}

void DetachDisplayBackEnd() {
  std::lock_guard<std::mutex> guard(g_lock);
  g_backEnd = {};
  g_attached = false;
  OwedPresent& o = Owing();
  std::lock_guard<std::mutex> owing(o.lock);
  Settle(o);
  o.queue = nullptr;
}

bool DisplayBackEndAttached() { return g_attached; }

bool DisplayBackEndMoveResize(HWND hwnd, LRESULT hit, POINT screen) {
  if (!g_attached) return false;
  bool (*moveResize)(HWND, LRESULT, POINT);
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_uiThread != std::this_thread::get_id()) return false;
    moveResize = g_backEnd.moveResize;
  }
  return moveResize && moveResize(hwnd, hit, screen);
}

void PumpDisplayBackEnd(bool aboutToWait) {
  if (!g_attached || t_pumping) return;
  void (*pump)(bool);
  void (*afterPump)();
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_uiThread != std::this_thread::get_id()) return;  // only the UI thread talks to the display
    pump = g_backEnd.pump;
    afterPump = g_backEnd.afterPump;
  }
  if (!pump) return;
  t_pumping = true;
  try {
    pump(aboutToWait);
  } catch (...) {
    t_pumping = false;
    throw;
  }
  t_pumping = false;
  if (afterPump) afterPump();
}

void PresentDisplayBackEnd() {
  if (!g_attached || t_pumping) return;
  void (*present)();
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_uiThread != std::this_thread::get_id()) return;
    present = g_backEnd.present;
  }
  if (!present) return;
  t_pumping = true;
  present();
  t_pumping = false;
}

void WarpDisplayPointer(POINT screen) {
  if (!g_attached) return;
  void (*warp)(POINT);
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_uiThread != std::this_thread::get_id()) return;
    warp = g_backEnd.warpPointer;
  }
  if (warp) warp(screen);
}

int DisplayBackEndDescriptor() {
  if (!g_attached) return -1;
  std::lock_guard<std::mutex> guard(g_lock);
  return g_uiThread == std::this_thread::get_id() ? g_backEnd.descriptor : -1;
}

bool StartDisplayBackEnd(std::string* error) {
  if (ChosenUserInterface() != UserInterface::X11) return true;
  if (g_attached) return true;
  // Beside the host library, or wherever the loader finds it.
  Dl_info self{};
  std::string path = "libvorn_x11.so";
  if (dladdr(reinterpret_cast<void*>(&StartDisplayBackEnd), &self) && self.dli_fname) {
    std::string here = self.dli_fname;
    const size_t slash = here.rfind('/');
    if (slash != std::string::npos) path = here.substr(0, slash + 1) + "x11/libvorn_x11.so";
  }
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) library = dlopen("libvorn_x11.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    if (error) *error = std::string("VORN_UI=x11: the X11 back end cannot be loaded: ") + dlerror();
    return false;
  }
  using Start = bool (*)(std::string*);
  auto start = reinterpret_cast<Start>(dlsym(library, "VornStartX11BackEnd"));
  if (!start) {
    if (error) *error = "VORN_UI=x11: the X11 back end library has no entry point";
    return false;
  }
  return start(error);
}

void SetScreenSize(int width, int height) {
  g_screenWidth = width > 0 ? width : 0;
  g_screenHeight = height > 0 ? height : 0;
}

void SetWorkArea(const RECT* area) {
  std::lock_guard<std::mutex> guard(g_workLock);
  g_hasWorkArea = area != nullptr;
  if (area) g_workArea = *area;
}

RECT WorkArea() {
  int width = 1024, height = 768;
  ScreenSizeOverride(&width, &height);
  const RECT screen{0, 0, width, height};
  std::lock_guard<std::mutex> guard(g_workLock);
  if (!g_hasWorkArea) return screen;
  // Kept inside the screen, and the whole screen when nothing is left.
  RECT r{std::max(g_workArea.left, screen.left), std::max(g_workArea.top, screen.top),
         std::min(g_workArea.right, screen.right), std::min(g_workArea.bottom, screen.bottom)};
  return r.right > r.left && r.bottom > r.top ? r : screen;
}

bool ScreenSizeOverride(int* width, int* height) {
  const int w = g_screenWidth, h = g_screenHeight;
  if (w <= 0 || h <= 0) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace vorn
