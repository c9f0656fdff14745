// The state the window layer's units share (window tree, queues, input):
// the class and window records, the per-thread queues and the one lock that
// guards them. Window procedures and hooks are always called with the lock
// released. Only host/os includes this.
#pragma once
#include <atomic>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/os/region.h"
#include "host/os/user_types.h"

namespace vorn::user {

struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0, windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr, smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::u16string menuName;
  std::vector<BYTE> extra;
  int windows = 0;
};

struct ThreadQueue;

struct Window {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  ThreadQueue* queue = nullptr;
  std::u16string text;
  DWORD style = 0, exStyle = 0;
  HWND parent = nullptr, owner = nullptr;
  std::vector<HWND> children;  // z-order, top first
  RECT rect{};                 // in the parent's client coordinates (screen for top level)
  RECT client{};               // the client area, in the same coordinates
  RECT normal{};               // where a maximized or minimized top-level window is restored to
  bool hasNormal = false;
  WNDPROC proc = nullptr;
  LONG_PTR userData = 0, id = 0;
  HINSTANCE instance = nullptr;
  std::vector<BYTE> extra;
  struct Prop {
    std::u16string name;  // as set (empty for an atom)
    ATOM atom = 0;
    HANDLE value = nullptr;
  };
  std::map<std::u16string, Prop> props;  // by the name without case
  // The update region in client coordinates; the frame waits for WM_NCPAINT.
  bool hasUpdate = false, eraseUpdate = false, frameUpdate = false;
  RectList update;
  bool noRedraw = false;  // WM_SETREDRAW FALSE
  bool frameActive = false;  // the frame is drawn active (the last WM_NCACTIVATE's default handling)
  struct ScrollState {
    int min = 0, max = 100, page = 0, pos = 0, track = 0;
    bool tracking = false;  // the thumb is being dragged: it shows at `track`
    int pressed = -1;       // the SB_ code of the arrow or track part held down
    UINT arrows = 0;        // the ESB_ flags of the arrows turned off
  } scroll[2];  // SB_HORZ, SB_VERT
  bool destroying = false;
  DWORD lastClickTime = 0;
  UINT lastClickMessage = 0;
  POINT lastClickPoint{};
};

struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  ThreadQueue* sender;  // null for a send that waits for no answer
  LRESULT result = 0;
  bool done = false;
};

struct TimerEntry {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  DWORD last;  // tick of the start or the last WM_TIMER taken
  TIMERPROC proc;
};

struct ThreadQueue {
  DWORD threadId = 0;
  int eventFd = -1;
  // Set when the eventfd was written and not yet drained: a wake while it
  // is set writes nothing, and taking a message makes no system call.
  std::atomic<bool> signalled{false};
  bool alive = true;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quit = false;
  int exitCode = 0;
  std::vector<TimerEntry> timers;
  UINT changeBits = 0;  // kinds that came since the last status call
  std::vector<std::shared_ptr<SentMessage>> receiving;  // cross-thread sends being handled
  std::atomic<uint32_t> attention{0};
  // Where the count goes instead once a caller named a word of its own
  // (CountQueueAttentionInto); null: into `attention`.
  std::atomic<std::atomic<uint32_t>*> attentionWord{nullptr};
  std::atomic<uint32_t>& Attention() {
    std::atomic<uint32_t>* word = attentionWord.load(std::memory_order_acquire);
    return word ? *word : attention;
  }
  BYTE keyState[256]{};
  HWND focus = nullptr, active = nullptr, capture = nullptr;
  HCURSOR cursor = nullptr;
  int cursorCount = 0;
  std::exception_ptr pending;
  // The thread's caret: hidden while hideCount > 0; drawn as an overlay.
  HWND caretWindow = nullptr;
  POINT caretPos{};
  SIZE caretSize{};
  int caretHide = 1;
  bool caretGrey = false;
  DWORD caretSince = 0;  // the tick the caret last showed or moved: its blink starts on
  LONG messageTime = 0;
  DWORD messagePos = 0;
};

std::mutex& Lock();
// The calling thread's queue (made on first use).
ThreadQueue& CurrentQueue();
Window* Find(HWND hwnd);  // under the lock; null for a dead handle
std::vector<HWND>& TopLevel();  // z-order, top first
// Wakes the queue's thread (its eventfd).
void Wake(ThreadQueue& queue);
// Before a thread blocks on its queue's eventfd: clears what earlier wakes
// left there. Check for news after it, then wait; a wake in between is seen.
void DrainWake(ThreadQueue& queue);
void CountAttention(ThreadQueue& queue, UINT message, int delta);
DWORD NowTick();
POINT CursorPoint();
void SetCursorPoint(POINT point);

// Calls a window procedure, keeping an exception that leaves it in the
// thread's pending slot (the first one wins).
LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The layer call's end: an exception kept during it is thrown again.
void ThrowPending();
// Sends within the thread (with the WH_CALLWNDPROC hooks), or across.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Ends everything the window owns in the queues (timers, posted messages).
void ForgetWindowInQueues(HWND hwnd, ThreadQueue* queue);
// Queues an input message (keys, mouse) for the thread.
void PostInput(ThreadQueue& queue, const MSG& msg);
// A visible window of the queue's thread with an update area that passes
// the window filter; null for none.
HWND FindPaintWindow(ThreadQueue& queue, HWND filter);
// Whether `hwnd` is `filter` or one of its descendants.
bool PassesWindowFilter(HWND filter, HWND hwnd);
// Per-thread input bookkeeping when a message is taken off the queue.
void NoteMessageTaken(ThreadQueue& queue, const MSG& msg);
// The mouse hook's verdict on a mouse message about to be served.
bool MouseHookSwallows(const MSG& msg, bool remove);
// The WH_CBT hooks' verdict on a window's creation or destruction (true:
// refused); false when the thread has none.
bool CbtHookRefuses(int code, HWND hwnd, LPARAM lParam);


}  // namespace vorn::user
