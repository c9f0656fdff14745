/*
 * Gives each thread a message queue and carries messages from senders and input to window
 * procedures. Producers append under Lock(), set changeBits and call Wake, which signals the
 * queue's event descriptor; WaitMessage and a waiting Send poll that descriptor. TakeNext is the
 * common path of PeekMessageW and GetMessageW: it serves sent messages first, then posted ones,
 * input, paint, timers and quit, the last three being made up on demand. Lock() has to be released
 * before a window procedure or hook runs, since those call back into these functions. Exceptions
 * they throw wait in the queue's `pending` until an outer call rethrows them on the same thread.
 */
#include "host/os/message_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "host/os/back_end.h"
#include "host/os/clock.h"
#include "host/os/descriptors.h"
#include "host/os/errors.h"
#include "host/os/nonclient.h"
#include "host/os/process.h"
#include "host/os/user_state.h"
#include "host/os/window_lookup.h"
#include "host/os/window_tree.h"

namespace vorn {

using user::Find;
using user::Lock;
using user::SentMessage;
using user::ThreadQueue;

namespace {

// Releases and double-clicks are left out, so neither activates a window; the first press of a
// double click has already done so.
bool IsButtonPress(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDOWN + 3: case WM_NCLBUTTONDOWN + 6: return true;  // left, right, middle
    default: return false;
  }
}

// A press in a window that is not the active one: the window hears
// WM_MOUSEACTIVATE first (the default passes it up to its parents, so that
// an MDI child activates when one of its controls is clicked), then its
// top-level window becomes the active one unless the answer refuses it.
void MouseActivate(const MSG& press) {
  HWND top = GetAncestor(press.hwnd, GA_ROOT);
  // A press on the active top-level window itself needs no question, but one in a child of it
  // still asks, because an MDI child may have to activate.
  if (!top || (press.hwnd == top && GetActiveWindow() == top)) return;
  const bool client = press.message >= WM_MOUSEFIRST && press.message <= WM_MOUSELAST;
  // A non-client press carries its hit-test code in wParam; a client press has key flags there, so
  // HTCLIENT stands in.
  const LRESULT hit = client ? HTCLIENT : static_cast<LRESULT>(press.wParam);
  const LRESULT answer = user::Send(press.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                    MAKELPARAM(static_cast<int>(hit), static_cast<int>(press.message)));
  constexpr LRESULT kNoActivate = 3, kNoActivateAndEat = 4;
  if (answer == kNoActivate || answer == kNoActivateAndEat) return;
  // The procedure that answered may have destroyed, disabled or hidden the window, or activated it
  // already, so all of that is looked at after the send.
  if (IsWindow(top) && GetActiveWindow() != top && IsWindowEnabled(top) && IsWindowVisible(top)) SetActiveWindow(top);
}


// SetTimer clamps into this range: a period of 0 or 1 becomes 10 milliseconds.
constexpr UINT kMinElapse = 10;
constexpr UINT kMaxElapse = 0x7FFFFFFF;

// Queues live as long as the process: windows and senders keep pointers to
// them, and a thread that ended leaves a dead queue that answers sends at
// once. The registry finds the live ones by thread id. Both are made once and
// never freed: threads that run on through exit (the owed-present waiter, a
// sender) still reach the queues after the static destructors ran.
std::mutex& RegistryLock() {
  static std::mutex lock;
  return lock;
}
std::vector<std::unique_ptr<ThreadQueue>>& AllQueues() {
  static auto* queues = new std::vector<std::unique_ptr<ThreadQueue>>;
  return *queues;
}
std::map<DWORD, ThreadQueue*>& Registry() {
  static auto* queues = new std::map<DWORD, ThreadQueue*>;
  return *queues;
}

// Messages that CountAttention leaves out of the attention count. The list is shared by all
// threads and guarded by Lock().
std::vector<UINT>& QuietMessages() {
  static std::vector<UINT> quiet;
  return quiet;
}

struct Hook {
  HHOOK handle;
  int kind;
  HOOKPROC proc;
  DWORD thread;  // 0: every thread
};
// Being newest first, the front of a chain is the hook set last, and CallNextHookEx walks from
// there to the older ones.
std::vector<Hook>& Hooks() {  // the newest first
  static std::vector<Hook> hooks;
  return hooks;
}

// A thread's end: sends waiting on it are answered 0, later ones at once.
struct QueueOwner {
  ThreadQueue* queue = nullptr;
  ~QueueOwner() {
    if (!queue) return;
    {
      std::lock_guard<std::mutex> guard(RegistryLock());
      // Thread ids can be reused, so the entry goes only if it still points to this queue and not
      // to a newer thread's.
      auto it = Registry().find(queue->threadId);
      if (it != Registry().end() && it->second == queue) Registry().erase(it);
    }
    std::lock_guard<std::mutex> guard(Lock());
    // The queue object itself stays, because windows and senders may hold pointers to it. `alive`
    // and the closed descriptor, set to -1, make later sends and wakes do nothing.
    queue->alive = false;
    if (queue->eventFd >= 0) close(queue->eventFd);
    queue->eventFd = -1;
    // Marking the messages done releases the threads blocked in user::Send. A null sender comes
    // from SendNotifyMessageW, where nobody waits.
    for (auto& sent : queue->sent) {
      sent->done = true;
      if (sent->sender) user::Wake(*sent->sender);
    }
    queue->sent.clear();
  }
};
thread_local QueueOwner owner;

// 0 and 0 mean no limit. Reversed limits such as 0x200 and 0x100 let through what is at least
// 0x200 or at most 0x100.
bool InRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  if (first <= last) return message >= first && message <= last;
  return message >= first || message <= last;  // a reversed range leaves a gap
}

bool PassesFilter(HWND filter, HWND hwnd) {
  if (!filter) return true;
  // The filter value -1 asks for messages without a window, such as those from PostThreadMessageW.
  if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return hwnd == nullptr;
  return user::PassesWindowFilter(filter, hwnd);
}

bool IsMouse(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

// A key goes to the window that has the focus when the key is taken, not
// when it was typed: keys typed ahead of a Tab reach the window the Tab
// moved the focus to.
HWND KeyTarget(const ThreadQueue& q, const MSG& m) {
  // Only keyboard messages are redirected. Without a focus window the active one gets the key, and
  // without that the window it was queued for.
  if (m.message < WM_KEYDOWN || m.message > WM_SYSDEADCHAR) return m.hwnd;
  HWND now = q.focus ? q.focus : q.active;
  return now ? now : m.hwnd;
}

// Whatever is not a mouse message counts as a key, so only those two sorts belong in the input
// list.
UINT InputBit(UINT message) {
  if (message == WM_MOUSEMOVE) return QS_MOUSEMOVE;
  return IsMouse(message) ? QS_MOUSEBUTTON : QS_KEY;
}

// The unsigned difference stays right when the tick count wraps: last 0xFFFFFFF0 and now 0x10 give
// 32 milliseconds.
bool TimerDue(const user::TimerEntry& t, DWORD now) { return now - t.last >= t.elapse; }

// Reports what is waiting now, while changeBits records what has arrived since it was last
// cleared; GetQueueStatus combines both.
UINT CurrentBits(ThreadQueue& q) {
  UINT bits = 0;
  if (!q.posted.empty() || q.quit) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  for (const MSG& m : q.input) bits |= InputBit(m.message);
  if (!q.sent.empty()) bits |= QS_SENDMESSAGE;
  if (user::FindPaintWindow(q, nullptr)) bits |= QS_PAINT;
  if (q.timers.empty()) return bits;  // the clock is read only when a timer could be due
  const DWORD now = user::NowTick();
  for (const auto& t : q.timers)
    if (TimerDue(t, now)) bits |= QS_TIMER;
  return bits;
}

// Returns a copy, so a hook may remove itself or others while the caller works through the result.
// Lock() must be held.
std::vector<Hook> HooksOf(int kind, DWORD thread) {
  std::vector<Hook> chain;
  for (const Hook& h : Hooks())
    if (h.kind == kind && (h.thread == 0 || h.thread == thread)) chain.push_back(h);
  return chain;
}

// Runs the chain of hooks of a kind; 0 when there is none. The lock is not held.
LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam) {
  std::vector<Hook> chain;
  {
    std::lock_guard<std::mutex> guard(Lock());
    chain = HooksOf(kind, user::CurrentQueue().threadId);
  }
  if (chain.empty()) return 0;
  try {
    // Only the newest hook is called here; the older ones run if it passes the call on through
    // CallNextHookEx.
    return chain.front().proc(code, wParam, lParam);
  } catch (...) {
    ThreadQueue& q = user::CurrentQueue();
    // The first exception is kept and later ones are dropped. The 0 returned means that a failing
    // hook neither swallows nor refuses anything.
    if (!q.pending) q.pending = std::current_exception();
    return 0;
  }
}

bool HasHooks(int kind) {
  std::lock_guard<std::mutex> guard(Lock());
  return !HooksOf(kind, user::CurrentQueue().threadId).empty();
}

// A message for a window of this thread: through the WH_CALLWNDPROC hooks
// to the window's procedure.
LRESULT Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool fromThisThread) {
  // The procedure is read under the lock but called after it, as it may send messages or destroy
  // windows. A window already gone answers 0.
  WNDPROC proc;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::Window* w = Find(hwnd);
    if (!w) return 0;
    proc = w->proc;
  }
  if (HasHooks(WH_CALLWNDPROC)) {
    // Only sent messages come this way; DispatchMessageW calls the procedure directly, so posted
    // ones do not reach these hooks.
    CWPSTRUCT cwp{lParam, wParam, message, hwnd};
    CallHooks(WH_CALLWNDPROC, HC_ACTION, fromThisThread ? 1 : 0, reinterpret_cast<LPARAM>(&cwp));
  }
  return user::CallProc(proc, hwnd, message, wParam, lParam);
}

// Handles one message another thread sent; the lock is held on entry and exit.
void HandleSent(ThreadQueue& q, std::unique_lock<std::mutex>& guard) {
  // The shared pointer keeps the record alive here even if the sender has stopped waiting after an
  // early reply.
  std::shared_ptr<SentMessage> sent = q.sent.front();
  q.sent.pop_front();
  q.Attention().fetch_sub(1, std::memory_order_relaxed);
  // A stack, because the procedure may wait in a send of its own and handle another message
  // meanwhile. InSendMessage and ReplyMessage look at the innermost.
  q.receiving.push_back(sent);
  guard.unlock();
  const LRESULT result = Deliver(sent->hwnd, sent->message, sent->wParam, sent->lParam, false);
  guard.lock();
  q.receiving.pop_back();
  // ReplyMessage may have answered already; the sender then has its result, and what the procedure
  // returns is dropped.
  if (!sent->done) {
    sent->result = result;
    sent->done = true;
    if (sent->sender) user::Wake(*sent->sender);
  }
}

// The core of PeekMessage: the first message by the queue's order that
// passes the filters, taken off the queue with PM_REMOVE. Sent messages are
// handled inside.
bool TakeNext(MSG* out, HWND filter, UINT first, UINT last, UINT flags) {
  ThreadQueue& q = user::CurrentQueue();
  const bool remove = (flags & PM_REMOVE) != 0;
  // The high word of the flags can narrow the kinds of message looked for; 0 there means all of
  // them.
  const UINT kinds = (flags >> 16) ? (flags >> 16) : QS_ALLINPUT | QS_ALLPOSTMESSAGE;
  std::unique_lock<std::mutex> guard(Lock());
  // Whatever is queued now counts as seen. A later WaitMessage sleeps until something new comes,
  // even if this call leaves messages behind.
  q.changeBits = 0;
  // The loop goes round again only after a mouse hook has swallowed a message; otherwise the first
  // pass returns.
  for (;;) {
    // HandleSent lets go of the lock, so the lists may have changed afterwards; the searches below
    // start only when no sent message is left.
    if (kinds & QS_SENDMESSAGE) {
      while (!q.sent.empty()) HandleSent(q, guard);
    }
    MSG found{};
    bool have = false;
    if (kinds & QS_POSTMESSAGE) {
      for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!InRange(it->message, first, last) || !PassesFilter(filter, it->hwnd)) continue;
        found = *it;
        have = true;
        if (remove) {
          user::CountAttention(q, it->message, -1);
          q.posted.erase(it);
        }
        break;
      }
    }
    if (!have && (kinds & QS_INPUT)) {
      // The window filter is tested against the present key target, the same window the message
      // will be given, not the one stored with it.
      auto it = std::find_if(q.input.begin(), q.input.end(), [&](const MSG& m) {
        return (kinds & InputBit(m.message)) && InRange(m.message, first, last) && PassesFilter(filter, KeyTarget(q, m));
      });
      if (it != q.input.end()) {
        // Only this thread takes input off its queue, so the place stays
        // valid while the hook runs.
        const size_t index = static_cast<size_t>(it - q.input.begin());
        found = *it;
        found.hwnd = KeyTarget(q, found);
        if (IsMouse(found.message)) {
          guard.unlock();
          const bool swallowed = user::MouseHookSwallows(found, remove);
          guard.lock();
          if (swallowed) {
            // A swallowed message is dropped even when the caller only peeks, and the search
            // starts over, sent messages included.
            q.input.erase(q.input.begin() + static_cast<ptrdiff_t>(index));
            q.Attention().fetch_sub(1, std::memory_order_relaxed);
            continue;
          }
        }
        have = true;
        if (remove) {
          q.input.erase(q.input.begin() + static_cast<ptrdiff_t>(index));
          q.Attention().fetch_sub(1, std::memory_order_relaxed);
        }
      }
    }
    if (!have && (kinds & QS_PAINT) && InRange(WM_PAINT, first, last)) {
      if (HWND paint = user::FindPaintWindow(q, filter)) {
        // Paint messages are not stored. One is made whenever a window needs painting, and taking
        // it removes nothing from the queue.
        found = {paint, WM_PAINT, 0, 0, user::NowTick(), user::CursorPoint()};
        have = true;
      }
    }
    if (!have && (kinds & QS_TIMER) && !q.timers.empty() && InRange(WM_TIMER, first, last)) {
      const DWORD now = user::NowTick();
      // The first due timer in the list wins, not the one overdue longest.
      for (auto& t : q.timers) {
        if (!TimerDue(t, now) || !PassesFilter(filter, t.hwnd)) continue;
        // The procedure's address goes along in lParam, where DispatchMessageW compares it with
        // the live timers before calling.
        found = {t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, user::CursorPoint()};
        have = true;
        // Counted from now, so missed ticks merge: a 10 millisecond timer first looked at after 35
        // fires once and is next due 10 later.
        if (remove) t.last = now;
        break;
      }
    }
    // Looked at last, so messages that match the filters are served before the loop is told to
    // end.
    if (!have && (kinds & QS_POSTMESSAGE) && q.quit) {
      // The quit of PostQuitMessage passes every filter.
      found = {nullptr, WM_QUIT, static_cast<WPARAM>(q.exitCode), 0, user::NowTick(), user::CursorPoint()};
      have = true;
      if (remove) q.quit = false;
    }
    if (!have) return false;
    // GetMessageTime and GetMessagePos describe the last message removed; a mere peek leaves them
    // alone.
    if (remove) {
      q.messageTime = static_cast<LONG>(found.time);
      q.messagePos = static_cast<DWORD>(MAKELPARAM(found.pt.x, found.pt.y));
      user::NoteMessageTaken(q, found);
    }
    // Decided while the lock is still held, because it reads the queue's capture; the sends that
    // follow need the lock released.
    const bool setCursor = remove && IsMouse(found.message) && found.hwnd && !q.capture;
    const bool press = remove && found.hwnd && IsButtonPress(found.message);
    guard.unlock();
    // Activation comes before the caller sees the press, so its handler already runs in the active
    // window.
    if (press) MouseActivate(found);
    // The window under the mouse chooses the cursor before it sees the message.
    if (setCursor)
      user::Send(found.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(found.hwnd),
                 MAKELPARAM(static_cast<int>(HTCLIENT), static_cast<int>(found.message)));
    // The hooks get a pointer to the local copy, which is handed to the caller afterwards, so
    // their changes reach it.
    if (HasHooks(WH_GETMESSAGE)) CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE,
                                           reinterpret_cast<LPARAM>(&found));
    *out = found;
    return true;
  }
}

// The queue of a window's thread, or the calling thread's for null; null
// (ERROR_INVALID_WINDOW_HANDLE) for a dead handle. Under the lock.
ThreadQueue* QueueOf(HWND hwnd) {
  if (!hwnd) return &user::CurrentQueue();
  user::Window* w = Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w ? w->queue : nullptr;
}

// The caller holds Lock(). The change bit is set before the wake, since a woken WaitMessage goes
// back to sleep if it finds nothing new.
void Post(ThreadQueue& q, const MSG& msg) {
  q.posted.push_back(msg);
  q.changeBits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  user::CountAttention(q, msg.message, 1);
  user::Wake(q);
}

}  // namespace

namespace user {

// Not recursive: helpers such as Post, QueueOf and HooksOf expect it held and must not take it
// again.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// Made on a thread's first call. Some callers already hold Lock(), so only RegistryLock() may be
// taken here; the reverse order, Lock() inside RegistryLock(), could deadlock.
ThreadQueue& CurrentQueue() {
  if (owner.queue) return *owner.queue;
  auto made = std::make_unique<ThreadQueue>();
  ThreadQueue* queue = made.get();
  queue->threadId = GetCurrentThreadId();
  // Non-blocking, so that DrainWake returns at once when nothing has been written.
  queue->eventFd = KeepAboveStandardDescriptors(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  queue->keyState[VK_NUMLOCK] = 1;
  {
    std::lock_guard<std::mutex> guard(RegistryLock());
    AllQueues().push_back(std::move(made));
    Registry()[queue->threadId] = queue;
  }
  owner.queue = queue;
  return *queue;
}

void Wake(ThreadQueue& queue) {
  const uint64_t one = 1;
  // Further wakes skip the write until DrainWake clears the flag, so a burst of posts costs one
  // system call.
  if (queue.eventFd >= 0 && !queue.signalled.exchange(true)) (void)!write(queue.eventFd, &one, sizeof one);
}

void DrainWake(ThreadQueue& queue) {
  queue.signalled.store(false);
  uint64_t value;
  if (queue.eventFd >= 0) (void)!read(queue.eventFd, &value, sizeof value);
}

void CountAttention(ThreadQueue& queue, UINT message, int delta) {
  for (UINT quiet : QuietMessages())
    if (quiet == message) return;
  // The counter is unsigned: -1 becomes 0xFFFFFFFF, and adding that wraps round to one less.
  queue.Attention().fetch_add(static_cast<uint32_t>(delta), std::memory_order_relaxed);
}

DWORD NowTick() { return GetTickCount(); }

LRESULT CallProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  try {
    return proc(hwnd, message, wParam, lParam);
  } catch (...) {
    ThreadQueue& q = CurrentQueue();
    // The exception is parked instead of unwinding through the queue code, where a sender may
    // still wait for its answer. The first one is kept until ThrowPending.
    if (!q.pending) q.pending = std::current_exception();
    return 0;
  }
}

void ThrowPending() {
  ThreadQueue& q = CurrentQueue();
  if (!q.pending) return;
  std::exception_ptr pending = q.pending;
  // Cleared before the throw, so that the next call on this thread does not raise the same
  // exception again.
  q.pending = nullptr;
  std::rethrow_exception(pending);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ThreadQueue& me = CurrentQueue();
  std::unique_lock<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  ThreadQueue& target = *w->queue;
  // A window of the calling thread is called directly, without queueing, so its message overtakes
  // those still waiting.
  if (&target == &me) {
    guard.unlock();
    return Deliver(hwnd, message, wParam, lParam, true);
  }
  if (!target.alive) return 0;
  // `&me` is where the receiver wakes the sender. Queues are never freed, so the pointer holds
  // even if this thread ends.
  auto sent = std::make_shared<SentMessage>(SentMessage{hwnd, message, wParam, lParam, &me});
  target.sent.push_back(sent);
  target.changeBits |= QS_SENDMESSAGE;
  target.Attention().fetch_add(1, std::memory_order_relaxed);
  Wake(target);
  // While waiting, messages sent to this thread are handled, so that two
  // threads sending to each other do not wait for ever.
  while (!sent->done) {
    if (!me.sent.empty()) {
      HandleSent(me, guard);
      continue;
    }
    // Cleared before the last look, so that a reply after it wakes the poll.
    guard.unlock();
    DrainWake(me);
    guard.lock();
    if (sent->done || !me.sent.empty()) continue;
    guard.unlock();
    pollfd fd{me.eventFd, POLLIN, 0};
    // There is no time limit: the wait ends with a reply, or when the receiving thread ends and
    // QueueOwner marks the message done.
    poll(&fd, 1, -1);
    guard.lock();
  }
  return sent->result;
}

void PostInput(ThreadQueue& queue, const MSG& msg) {
  queue.input.push_back(msg);
  queue.changeBits |= InputBit(msg.message);
  // Input counts without a look at the quiet list, so the places that remove it subtract one
  // directly instead of calling CountAttention.
  queue.Attention().fetch_add(1, std::memory_order_relaxed);
  Wake(queue);
}

void ForgetWindowInQueues(HWND hwnd, ThreadQueue* queue) {
  auto& timers = queue->timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const TimerEntry& t) { return t.hwnd == hwnd; }),
               timers.end());
  for (auto* list : {&queue->posted, &queue->input}) {
    for (auto it = list->begin(); it != list->end();) {
      if (it->hwnd != hwnd) {
        ++it;
        continue;
      }
      // Each list is uncounted the way it was counted: posted messages respect the quiet list,
      // input does not.
      if (list == &queue->posted)
        CountAttention(*queue, it->message, -1);
      else
        queue->Attention().fetch_sub(1, std::memory_order_relaxed);
      it = list->erase(it);
    }
  }
}

// A nonzero answer from the hooks swallows the message. Without hooks this returns before anything
// is built, which matters as it runs for each mouse message looked at.
bool MouseHookSwallows(const MSG& msg, bool remove) {
  if (!HasHooks(WH_MOUSE)) return false;
  MOUSEHOOKSTRUCT info{msg.pt, msg.hwnd, static_cast<UINT>(HTCLIENT), 0};
  // The code tells the hook whether the message is being taken or only peeked at, in which case it
  // may see the same one again.
  return CallHooks(WH_MOUSE, remove ? HC_ACTION : HC_NOREMOVE, msg.message, reinterpret_cast<LPARAM>(&info)) != 0;
}

// A nonzero answer refuses the action; with no hook set, nothing is refused.
bool CbtHookRefuses(int code, HWND hwnd, LPARAM lParam) {
  if (!HasHooks(WH_CBT)) return false;
  return CallHooks(WH_CBT, code, reinterpret_cast<WPARAM>(hwnd), lParam) != 0;
}

}  // namespace user

// ---- posting and sending

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::lock_guard<std::mutex> guard(Lock());
  // A null window posts to the calling thread's own queue, as a message without a window.
  ThreadQueue* target = QueueOf(hwnd);
  if (!target) return kFalse;
  if (!target->alive) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return kFalse;
  }
  Post(*target, {hwnd, message, wParam, lParam, user::NowTick(), user::CursorPoint()});
  return kTrue;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  ThreadQueue* target = nullptr;
  {
    // The registry lock is released before Lock() is taken. The pointer stays usable between the
    // two because queues are not freed, and `alive` is tested afterwards.
    std::lock_guard<std::mutex> guard(RegistryLock());
    auto it = Registry().find(threadId);
    if (it != Registry().end()) target = it->second;
  }
  std::lock_guard<std::mutex> guard(Lock());
  if (!target || !target->alive) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return kFalse;
  }
  Post(*target, {nullptr, message, wParam, lParam, user::NowTick(), user::CursorPoint()});
  return kTrue;
}

void PostQuitMessage(int exitCode) {
  ThreadQueue& q = user::CurrentQueue();
  std::lock_guard<std::mutex> guard(Lock());
  // Quit is a flag, not a queued message: two calls before it is taken give one WM_QUIT, with the
  // later exit code.
  q.quit = true;
  q.exitCode = exitCode;
  q.changeBits |= QS_POSTMESSAGE;
  user::Wake(q);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = user::Send(hwnd, message, wParam, lParam);
  // Brings out what a procedure on this thread threw. An exception in another thread's procedure
  // stays in that thread's queue and is raised there.
  user::ThrowPending();
  return result;
}

BOOL SendNotifyMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ThreadQueue& me = user::CurrentQueue();
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::Window* w = Find(hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return kFalse;
    }
    if (w->queue != &me) {
      if (!w->queue->alive) return kFalse;
      // The null sender means that nobody waits: the result is dropped, and InSendMessage answers
      // FALSE while it is handled.
      w->queue->sent.push_back(std::make_shared<SentMessage>(SentMessage{hwnd, message, wParam, lParam, nullptr}));
      w->queue->changeBits |= QS_SENDMESSAGE;
      w->queue->Attention().fetch_add(1, std::memory_order_relaxed);
      user::Wake(*w->queue);
      return kTrue;
    }
  }
  // A window of the calling thread is handled before this returns, just as with SendMessageW; the
  // block above has ended, so the lock is free.
  SendMessageW(hwnd, message, wParam, lParam);
  return kTrue;
}

BOOL InSendMessage() {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue& q = user::CurrentQueue();
  return !q.receiving.empty() && q.receiving.back()->sender ? kTrue : kFalse;
}

BOOL ReplyMessage(LRESULT result) {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue& q = user::CurrentQueue();
  if (q.receiving.empty()) return kFalse;
  auto& sent = q.receiving.back();
  // A message can be answered once; a second call changes nothing and says FALSE.
  if (sent->done) return kFalse;
  sent->result = result;
  sent->done = true;
  // The sender goes on at once while the procedure here keeps running; HandleSent then sees `done`
  // and leaves the result alone.
  if (sent->sender) user::Wake(*sent->sender);
  return kTrue;
}

// ---- taking messages

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  PumpDisplayBackEnd(false);
  const bool found = TakeNext(msg, hwnd, first, last, flags);
  // Sent messages were handled on the way, so there may be an exception to raise even if no
  // message was found.
  user::ThrowPending();
  return found ? kTrue : kFalse;
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT first, UINT last) {
  while (!TakeNext(msg, hwnd, first, last, PM_REMOVE)) {
    // Raised before going to sleep; otherwise an exception from a sent message would stay hidden
    // until the next message came.
    user::ThrowPending();
    WaitMessage();
  }
  user::ThrowPending();
  return msg->message == WM_QUIT ? kFalse : kTrue;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a live timer with this procedure is called: lParam is a pointer
    // that anyone could have posted.
    TIMERPROC proc = nullptr;
    {
      std::lock_guard<std::mutex> guard(Lock());
      for (const auto& t : user::CurrentQueue().timers)
        if (t.hwnd == msg->hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam)
          proc = t.proc;
    }
    // The timer was killed or given another procedure after its message was taken, so nothing is
    // called.
    if (!proc) return 0;
    try {
      proc(msg->hwnd, WM_TIMER, msg->wParam, user::NowTick());
    } catch (...) {
      ThreadQueue& q = user::CurrentQueue();
      if (!q.pending) q.pending = std::current_exception();
    }
    user::ThrowPending();
    return 0;
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::Window* w = Find(msg->hwnd);
    if (!w) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (w->queue != &user::CurrentQueue()) {
      // A procedure runs only on the thread that owns its window; a message copied to another
      // thread is refused here.
      SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
      return 0;
    }
    proc = w->proc;
  }
  const LRESULT result = user::CallProc(proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  user::ThrowPending();
  return result;
}

BOOL WaitMessage() {
  ThreadQueue& q = user::CurrentQueue();
  for (;;) {
    PumpDisplayBackEnd(true);
    user::DrainWake(q);
    int timeout = -1;
    {
      std::lock_guard<std::mutex> guard(Lock());
      // TakeNext clears changeBits, so this is true only for what arrived since the last look, or
      // for a message another thread sent.
      if (q.changeBits || !q.sent.empty()) return kTrue;
      const DWORD now = user::NowTick();
      for (const auto& t : q.timers) {
        if (TimerDue(t, now)) return kTrue;
        // With a period of 100, last fired at 1000 and now 1040, 60 milliseconds are left. The cap
        // keeps the value from turning negative, which poll takes as no limit.
        const DWORD left = t.elapse - (now - t.last);
        timeout = timeout < 0 ? static_cast<int>(std::min<DWORD>(left, 0x7FFFFFFF))
                              : std::min(timeout, static_cast<int>(std::min<DWORD>(left, 0x7FFFFFFF)));
      }
      // A caret blinking on the display wakes the wait when it turns.
      const UINT blink = GetCaretBlinkTime();
      if (DisplayBackEndAttached() && q.caretWindow && q.caretHide <= 0 && blink != 0xFFFFFFFF) {
        // At a blink time of 500 and 1200 milliseconds since the caret started, 200 of this phase
        // are over and 300 remain.
        const int turn = static_cast<int>(blink - (now - q.caretSince) % blink);
        timeout = timeout < 0 ? turn : std::min(timeout, turn);
      }
      // The test clock moves only when a test moves it: look again soon.
      if (timeout >= 0 && TestClockActive()) timeout = std::min(timeout, 10);
    }
    // The display's events wake the wait as the queue's own do.
    pollfd fds[2] = {{q.eventFd, POLLIN, 0}, {DisplayBackEndDescriptor(), POLLIN, 0}};
    // A negative display descriptor leaves only the queue's own in the poll. Whatever ends it, the
    // loop pumps the display and checks everything again.
    poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout);
  }
}

DWORD GetQueueStatus(UINT flags) {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue& q = user::CurrentQueue();
  const UINT now = CurrentBits(q);
  // The high word is what is new and still there: a message already taken drops out through `now`.
  // Timers set no change bit, so a due one always counts as new.
  const UINT changed = (q.changeBits | (now & QS_TIMER)) & now;
  // Only the kinds asked about are marked as seen; the others still end a later WaitMessage.
  q.changeBits &= ~flags;
  return ((changed & flags) << 16) | (now & flags);
}

BOOL GetInputState() {
  std::lock_guard<std::mutex> guard(Lock());
  return (CurrentBits(user::CurrentQueue()) & QS_INPUT) ? kTrue : kFalse;
}

LONG GetMessageTime() { return user::CurrentQueue().messageTime; }
DWORD GetMessagePos() { return user::CurrentQueue().messagePos; }

// ---- timers

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue* q = QueueOf(hwnd);
  if (!q) return 0;
  auto& timers = q->timers;
  // The same window and id mean the same timer, to be replaced. With neither window nor id nothing
  // matches, and a new thread timer is made.
  auto existing = std::find_if(timers.begin(), timers.end(),
                               [&](const user::TimerEntry& t) { return t.hwnd == hwnd && t.id == id && (hwnd || id); });
  if (!hwnd && existing == timers.end()) {
    // A thread timer gets an id of its own.
    static UINT_PTR nextThreadTimer = 0x7F00;
    // Skips ids that thread timers in this queue still use, including ones a caller passed in.
    do {
      id = ++nextThreadTimer;
    } while (std::any_of(timers.begin(), timers.end(),
                         [&](const user::TimerEntry& t) { return !t.hwnd && t.id == id; }));
  }
  const UINT clamped = std::clamp(elapse, kMinElapse, kMaxElapse);
  if (existing != timers.end())
    *existing = {hwnd, id, clamped, user::NowTick(), proc};
  else
    timers.push_back({hwnd, id, clamped, user::NowTick(), proc});
  // The window may belong to another thread asleep in WaitMessage, which has to work out its
  // timeout again.
  user::Wake(*q);
  // 0 means failure, so a window timer whose id is 0 answers 1; it is still stored, and killed,
  // under id 0.
  return hwnd && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue* q = QueueOf(hwnd);
  if (!q) return kFalse;
  auto& timers = q->timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const user::TimerEntry& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return kFalse;
  timers.erase(it);
  return kTrue;
}

// Answers false and leaves `wait` untouched when the thread has no timers; a timer already due
// gives 0.
bool NextTimerDue(DWORD* wait) {
  std::lock_guard<std::mutex> guard(Lock());
  const ThreadQueue& q = user::CurrentQueue();
  if (q.timers.empty()) return false;
  const DWORD now = user::NowTick();
  DWORD soonest = 0xFFFFFFFF;
  for (const auto& t : q.timers) soonest = std::min<DWORD>(soonest, TimerDue(t, now) ? 0 : t.elapse - (now - t.last));
  *wait = soonest;
  return true;
}

// ---- hooks

BOOL CallMsgFilterW(MSG* msg, int code) {
  if (!msg) return kFalse;
  // The system filter is asked first, and if it takes the message the plain filter never sees it.
  if (CallHooks(WH_SYSMSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg))) return kTrue;
  return CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? kTrue : kFalse;
}

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  // Just the six kinds that this layer calls are accepted; another kind fails here instead of
  // being stored and never run.
  if (!proc || (kind != WH_GETMESSAGE && kind != WH_CALLWNDPROC && kind != WH_MOUSE && kind != WH_CBT && kind != WH_MSGFILTER &&
                kind != WH_SYSMSGFILTER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(Lock());
  static uint32_t nextHook = 0x100;
  // The handle is a running number, not an address, so one whose hook has been removed is simply
  // not found.
  HHOOK handle = reinterpret_cast<HHOOK>(static_cast<uintptr_t>(++nextHook));
  Hooks().insert(Hooks().begin(), {handle, kind, proc, threadId});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  std::lock_guard<std::mutex> guard(Lock());
  auto& hooks = Hooks();
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == hooks.end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return kFalse;
  }
  hooks.erase(it);
  return kTrue;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  HOOKPROC next = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    auto& hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    // A hook that removed itself before passing the call on has lost its place in the chain, which
    // then ends with 0.
    if (it == hooks.end()) return 0;
    const int kind = it->kind;
    const DWORD thread = user::CurrentQueue().threadId;
    for (++it; it != hooks.end(); ++it)
      if (it->kind == kind && (it->thread == 0 || it->thread == thread)) {
        next = it->proc;
        break;
      }
  }
  // Runs after the lock is released. There is no catch here, since an exception passes through the
  // calling hook to CallHooks.
  return next ? next(code, wParam, lParam) : 0;
}

// Hands the exception over instead of throwing it; the queue forgets it, so the caller now has to
// deal with it.
std::exception_ptr TakePendingWindowException() {
  ThreadQueue& q = user::CurrentQueue();
  std::exception_ptr pending = q.pending;
  q.pending = nullptr;
  return pending;
}

void CountQueueAttentionInto(std::atomic<uint32_t>& word) {
  user::ThreadQueue& q = user::CurrentQueue();
  std::lock_guard<std::mutex> guard(user::Lock());
  // Asking again for the word already in use changes nothing.
  if (q.attentionWord.load() == &word) return;
  // Switched first, so that what the old word holds when it is moved
  // includes every count made before the switch.
  std::atomic<uint32_t>& old = q.Attention();
  q.attentionWord.store(&word, std::memory_order_release);
  // Moves the count over on top of what the new word holds: 3 waiting here and 5 there make 8, so
  // several queues can share one word.
  word.fetch_add(old.exchange(0, std::memory_order_relaxed), std::memory_order_relaxed);
}

void SetQuietMessage(UINT message) {
  std::lock_guard<std::mutex> guard(Lock());
  auto& quiet = QuietMessages();
  // Repeated calls for the same message add it once.
  if (std::find(quiet.begin(), quiet.end(), message) == quiet.end()) quiet.push_back(message);
}

size_t QueuedMessageCount() {
  std::lock_guard<std::mutex> guard(Lock());
  ThreadQueue& q = user::CurrentQueue();
  // Counts stored messages only: sent ones, a pending quit, and paint and timer messages, which
  // exist only when taken, are left out.
  return q.posted.size() + q.input.size();
}

}  // namespace vorn
