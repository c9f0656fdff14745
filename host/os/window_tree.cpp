// The window tree: window handles numbered under a number the process
// claims, the window records and their lookup, parent, owner and sibling
// lists, creation and destruction with their message order, window longs,
// properties and text, and the walks of the tree.
#include "host/os/window_tree.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/descriptors.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi_state.h"
#include "host/os/process.h"
#include "host/os/sync.h"
#include "host/os/text.h"
#include "host/os/window_parts.h"

namespace vorn {

namespace {


// Handles: a number of the process's own in the high 17 bits, a cycling
// slot in the low 15, so that a process holds up to 32,765 windows, two live
// processes never show the same handle (a pipe name is built from one) and
// an old handle stays dead for a while. The number starts from the process
// id and is claimed by locking its byte of one file in the user's runtime
// folder (an open-file lock, gone with the process), so that processes
// whose ids agree in their low bits take different numbers. A child of fork
// claims a number of its own before it makes its first window. Slot 2 is
// the desktop; 0 and 1 mean "top" and "bottom".
constexpr uint32_t kSlotBits = 15, kSlots = 1u << kSlotBits, kProcessNumbers = (1u << (32 - kSlotBits)) - 1;
// `claimed` is stored last with release order, so a thread that reads it as true also sees `base`
// and can skip the mutex. NewHandleId moves `slot` on with the window lock held.
struct HandleBase {
  std::atomic<bool> claimed{false};
  std::mutex claiming;
  pid_t namedPid = 0;  // the process id a test named, 0 for the real one
  int lockFd = -1;
  // `base` holds the process number already shifted into the high bits. `slot` is the last slot
  // handed out, so starting at 2 makes the first window's slot 3.
  uint32_t base = 0, slot = 2;
  uint32_t limit = kSlots - 3;  // the windows that may live, fewer under a test
  bool toldFull = false;
};

// The live windows by the slot of their handle, so that finding one is an
// index, not a search. A slot holds one window at a time whatever the
// process number of its handle (a forked child's windows of its parent keep
// theirs).
class WindowTable {
 public:
  size_t size() const { return count_; }
  bool SlotTaken(uint32_t id) const { return slots_[id & (kSlots - 1)] != nullptr; }
  // A filled slot is not enough: after a fork the same slot can hold a window whose handle carries
  // another process number, so the whole id is compared and a mismatch answers null.
  Window* At(uint32_t id) const {
    Window* w = slots_[id & (kSlots - 1)].get();
    return w && IdOfHandle(w->handle) == id ? w : nullptr;
  }
  // Takes ownership of the window. Filling an occupied slot would destroy its window without
  // changing the count; callers pass an id from NewHandleId, whose slot is free.
  void Put(uint32_t id, std::unique_ptr<Window> w) {
    std::unique_ptr<Window>& slot = slots_[id & (kSlots - 1)];
    if (!slot) ++count_;
    slot = std::move(w);
  }
  void Erase(uint32_t id) {
    std::unique_ptr<Window>& slot = slots_[id & (kSlots - 1)];
    if (!slot || IdOfHandle(slot->handle) != id) return;
    // The slot is already empty and the count lowered when `gone` runs the window's destructor at
    // the end of the function.
    const std::unique_ptr<Window> gone = std::move(slot);  // freed once out of the table
    --count_;
  }

 private:
  // Allocated at full size once, so a masked id is a valid index without a bounds check. The
  // records live on the heap, so a Window pointer holds until its own Erase.
  std::vector<std::unique_ptr<Window>> slots_ = std::vector<std::unique_ptr<Window>>(kSlots);
  size_t count_ = 0;
};

WindowTable& Windows() {
  static WindowTable windows;
  return windows;
}

// The state without a claim. The functions that drop a claim use this, since Base() would take a
// new number first.
HandleBase& BaseState() {
  static HandleBase base;
  return base;
}

void ForgetClaimAfterFork();

HandleBase& Base() {
  HandleBase& base = BaseState();
  if (base.claimed.load(std::memory_order_acquire)) return base;
  // A static's initialiser runs once, so the handler is registered once however often a claim is
  // dropped and taken again.
  static const int registered = pthread_atfork(nullptr, nullptr, ForgetClaimAfterFork);
  (void)registered;
  std::lock_guard<std::mutex> guard(base.claiming);
  // Another thread may have finished the claim while this one waited for the mutex; claiming again
  // would change the number under handles already given out.
  if (base.claimed.load(std::memory_order_relaxed)) return base;
  const uint32_t pid = static_cast<uint32_t>(base.namedPid ? base.namedPid : getpid());
  // Process id 4242 starts at number 4243, and 131071 (equal to kProcessNumbers) wraps to 1.
  // Without the modulo a large process id would not fit in the 17 bits.
  uint32_t number = pid % kProcessNumbers + 1;  // 1 .. kProcessNumbers: a handle is never below 0x8000
  const std::string folder = UserRuntimeFolder();
  const int fd = folder.empty() ? -1
                                : KeepAboveStandardDescriptors(open((folder + "/window-handles.lock").c_str(),
                                                                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd >= 0) {
    bool held = false;
    for (uint32_t k = 0; k < kProcessNumbers && !held; ++k) {
      // Tries every number once, starting at the preferred one and wrapping: after 131071 comes
      // 131071 % 131071 + 1 = 1, so 0 is never a candidate.
      const uint32_t candidate = (number - 1 + k) % kProcessNumbers + 1;
      // The braces zero the whole struct, which matters for l_pid: open-file locks are refused
      // unless it is 0.
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = candidate;
      lock.l_len = 1;
      // F_OFD_SETLK does not wait: a byte held elsewhere fails at once and the loop goes on to the
      // next number. The locked byte may lie past the end of the file, so nothing has to be
      // written to it.
      if (fcntl(fd, F_OFD_SETLK, &lock) == 0) {
        number = candidate;
        held = true;
      }
    }
    if (held) {
      // The descriptor stays open for as long as the number is in use, because the lock goes when
      // the last copy of the descriptor is closed.
      base.lockFd = fd;
    } else {
      close(fd);  // every number is held: the process id's own, unclaimed
    }
  }
  base.base = number << kSlotBits;
  base.slot = 2;
  base.claimed.store(true, std::memory_order_release);
  return base;
}

// The child of a fork shares its parent's lock: it lets go of its copy and
// claims a number of its own when it first needs one.
void ForgetClaimAfterFork() {
  // Closing the child's copy does not free the parent's number: the lock belongs to the open file,
  // which the parent still holds open. Windows inherited from the parent keep their handles and
  // stay in the table.
  HandleBase& b = BaseState();
  if (b.lockFd >= 0) close(b.lockFd);
  b.lockFd = -1;
  b.claimed.store(false, std::memory_order_release);
}

}  // namespace

// Drops the claim, so that the next call of Base() picks a number from `pid`, or from the real
// process id when it is 0. Windows already made keep their handles, but the desktop's handle
// changes with the number.
void UseProcessIdForWindowHandles(int pid) {
  HandleBase& b = BaseState();
  std::lock_guard<std::mutex> guard(b.claiming);
  if (b.lockFd >= 0) close(b.lockFd);
  b.lockFd = -1;
  b.namedPid = pid;
  b.claimed.store(false, std::memory_order_release);
}

// 0 restores the full table and larger values are cut to it. A limit below the present count
// destroys nothing; it only refuses new windows. The message about a full table may then be
// printed once more.
void LimitWindowTable(uint32_t windows) {
  std::lock_guard<std::mutex> guard(Lock());
  HandleBase& b = Base();
  b.limit = windows ? std::min(kSlots - 3, windows) : kSlots - 3;
  b.toldFull = false;
}

namespace {

// Answers the id for a new window, or 0 when the limit is reached. The search goes on from the
// last slot given out, so a freed slot is not taken again until the others have had their turn.
// With process number 1 the first id is 0x8000 | 3 = 0x8003.
uint32_t NewHandleId() {
  HandleBase& b = Base();
  if (Windows().size() < b.limit)
    for (uint32_t tries = 0; tries < kSlots; ++tries) {
      // After slot 32767 the search goes back to 3, passing over the reserved values 0, 1 and 2.
      b.slot = b.slot + 1 < kSlots ? b.slot + 1 : 3;
      const uint32_t id = b.base | b.slot;
      if (!Windows().SlotTaken(id)) return id;
    }
  if (!b.toldFull) {
    b.toldFull = true;
    std::fprintf(stderr, "CreateWindowEx: the window table is full (%u windows); no more windows are made\n",
                 static_cast<unsigned>(Windows().size()));
  }
  return 0;
}

// Atoms and names share one map. An atom is a small number in place of a pointer and must not be
// read as text, so it becomes "#" and one character of its value. Names that FoldText makes equal
// share one property.
std::u16string PropKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<uintptr_t>(name)));
  return FoldText(name);
}

}  // namespace

namespace user {

Window* Checked(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// A child's parent must still be in the table, since its record is used without a check.
// Destruction keeps to this by freeing children before their parent.
std::vector<HWND>& Siblings(Window* w) {
  if (w->parent) return Find(w->parent)->children;
  return user::TopLevel();
}

void Unlink(Window* w) {
  // From the back: a tree is destroyed children first, its last child first.
  auto& list = Siblings(w);
  auto it = std::find(list.rbegin(), list.rend(), w->handle);
  // A reverse iterator's base() points one element further on, hence the step before converting:
  // for B in {A, B, C} this erases B and not C. A window that is not in the list changes nothing.
  if (it != list.rend()) list.erase(std::next(it).base());
}

// Puts the window into its sibling list: top-level windows keep the
// topmost ones above the others.
void LinkAt(Window* w, HWND after) {
  auto& list = Siblings(w);
  // Taking the window out first lets the same call link a new window and move a linked one, and
  // keeps its old place from counting when the bands are measured below.
  list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
  const bool topmost = !w->parent && (w->exStyle & WS_EX_TOPMOST);
  auto bandBegin = list.begin(), bandEnd = list.end();
  if (!w->parent) {
    // Among {T1, T2, P1, P2}, with T1 and T2 topmost, a topmost window may go anywhere from the
    // front to just before P1, and a plain one from there to the end.
    auto firstPlain = std::find_if(list.begin(), list.end(),
                                   [](HWND h) { return !(Find(h)->exStyle & WS_EX_TOPMOST); });
    if (topmost)
      bandEnd = firstPlain;
    else
      bandBegin = firstPlain;
  }
  auto at = bandBegin;
  if (after == HWND_BOTTOM) {
    at = bandEnd;
  } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    // Only the window's own band is searched. An `after` in the other band, or not in this list at
    // all, puts the window at the front of its band: a plain window placed after T1 lands just
    // before P1.
    auto it = std::find(bandBegin, bandEnd, after);
    at = it == bandEnd ? bandBegin : it + 1;
  }
  list.insert(at, w->handle);
  // The windows a top-level window owns stay above it (in their order),
  // as a floating tool window stays above its frame.
  if (w->parent) return;
  // Follows the whole chain of owners, so a window owned by an owned window counts too.
  auto owns = [&](HWND h) {
    for (Window* o = Find(h); o && o->owner; o = Find(o->owner))
      if (o->owner == w->handle) return true;
    return false;
  };
  // The insertion made the earlier iterators invalid, so the window is looked up again.
  const auto self = std::find(list.begin(), list.end(), w->handle);
  // When frame F is raised over its tool window T, the list {F, T, B} gives `below` = {T, B} and
  // `lifted` = {T}, and ends as {T, F, B}. Owned windows of the other band stay where they are, so
  // the bands never mix.
  std::vector<HWND> below(self + 1, list.end()), lifted;
  for (HWND h : below)
    if (Window* o = Find(h); o && owns(h) && ((o->exStyle & WS_EX_TOPMOST) != 0) == topmost) lifted.push_back(h);
  if (lifted.empty()) return;
  for (HWND h : lifted) list.erase(std::find(list.begin(), list.end(), h));
  list.insert(std::find(list.begin(), list.end(), w->handle), lifted.begin(), lifted.end());
}

void CollectSubtree(HWND hwnd, std::vector<HWND>& out) {
  // The handle goes in even when it is dead; EnumChildWindows counts on this when it drops the
  // first entry.
  out.push_back(hwnd);
  if (Window* w = Find(hwnd))
    for (HWND child : w->children) CollectSubtree(child, out);
}

HWND RootOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

Window* Find(HWND hwnd) {
  Window* w = Windows().At(IdOfHandle(hwnd));
  // The whole handle is compared as well, so another value that yields the same id is not taken
  // for the window.
  return w && w->handle == hwnd ? w : nullptr;
}
std::vector<HWND>& TopLevel() {
  static std::vector<HWND> top;
  return top;
}
// True for the filter window itself and for its descendants at any depth; false for a dead `hwnd`.
// Owned windows do not count, since only parents are followed.
bool PassesWindowFilter(HWND filter, HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = w->parent ? Find(w->parent) : nullptr)
    if (w->handle == filter) return true;
  return false;
}

}  // namespace user

namespace {

// The last bit of a destroyed window: out of the tree, the queues and the
// thread's input state.
void FreeWindow(HWND hwnd) {
  std::unique_lock<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w) return;
  // Unlinking reads the window's record and its parent's list, so it has to come before Erase,
  // after which `w` must not be used.
  Unlink(w);
  user::ThreadQueue* queue = w->queue;
  if (queue->focus == hwnd) queue->focus = nullptr;
  if (queue->active == hwnd) queue->active = nullptr;
  if (queue->capture == hwnd) queue->capture = nullptr;
  // An owned window can outlive its owner, for instance when a hook refuses its destruction.
  // Clearing the link keeps it from naming a dead handle.
  for (HWND top : user::TopLevel())  // only top-level windows have owners
    if (Window* other = Find(top); other->owner == hwnd) other->owner = nullptr;
  user::ForgetWindowInQueues(hwnd, queue);
  --w->cls->windows;
  Windows().Erase(IdOfHandle(hwnd));
}

}  // namespace

// ---- life cycle

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
  // A message-only window becomes an ordinary top-level one here. Together with WS_CHILD it then
  // has no parent and is refused below.
  if (parent == HWND_MESSAGE) parent = nullptr;
  RegisterStandardControls();
  HWND hwnd;
  {
    std::lock_guard<std::mutex> guard(Lock());
    WindowClass* cls = FindClass(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    Window* parentWindow = parent ? Find(parent) : nullptr;
    if ((parent && !parentWindow) || ((style & WS_CHILD) && !parentWindow)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    const uint32_t id = NewHandleId();
    if (!id) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    auto w = std::make_unique<Window>();
    hwnd = WindowFromId(id);
    w->handle = hwnd;
    w->cls = cls;
    w->queue = &user::CurrentQueue();
    // The window starts hidden whatever the caller asked for; ShowWindow at the end shows it, once
    // the creation messages have been answered. The CREATESTRUCTW still carries the requested
    // style.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->proc = cls->proc;
    w->instance = instance;
    w->extra.assign(cls->windowExtra, 0);
    // A child's id, a top-level window's menu.
    w->id = static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menuOrId));
    if (style & WS_CHILD) {
      w->parent = parent;
    } else if (parentWindow) {
      // Owners are top-level windows: when a child is named as the owner, its root is taken.
      w->owner = RootOf(parent);
    }
    if (!(style & WS_CHILD) && x == CW_USEDEFAULT) {
      // Default places step down in a cascade of eight: with 10 top-level windows, 10 % 8 = 2
      // gives (52, 52).
      x = 26 * static_cast<int>(user::TopLevel().size() % 8);
      y = x;
    }
    if (!(style & WS_CHILD) && width == CW_USEDEFAULT) {
      // Three quarters of the screen: 768 x 576 on a 1024 x 768 one. A default width sets the
      // height too, whatever was passed for it.
      width = ScreenRect().right * 3 / 4;
      height = ScreenRect().bottom * 3 / 4;
    }
    // Children have no default place or size, so a default x zeroes y as well, and a default width
    // the height.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    w->rect = {x, y, FarEdge(x, width), FarEdge(y, height)};
    w->client = w->rect;
    ++cls->windows;
    Window* raw = w.get();
    Windows().Put(id, std::move(w));
    // A new child goes below its siblings, so the first one made stays in front; a new top-level
    // window goes to the front of its band.
    LinkAt(raw, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
  }
  user::ThreadQueue& queue = user::CurrentQueue();
  // A refusal or an exception during creation leaves no window behind.
  auto failed = [&](LRESULT answer, bool refused) {
    // A pending exception ends the creation even where the message was answered well. It is thrown
    // on only after DestroyWindow has cleaned up.
    if (!refused && !queue.pending) return false;
    (void)answer;
    DestroyWindow(hwnd);
    user::ThrowPending();
    return true;
  };
  {
    CREATESTRUCTW early{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                        windowName, className, exStyle};
    CBT_CREATEWNDW cbt{&early, HWND_TOP};
    const bool refused = user::CbtHookRefuses(HCBT_CREATEWND, hwnd, reinterpret_cast<LPARAM>(&cbt));
    if (failed(0, refused)) return nullptr;
  }
  if (!(style & WS_CHILD) || (style & WS_THICKFRAME)) {
    MINMAXINFO info{};
    const RECT screen = ScreenRect();
    info.ptMaxSize = {screen.right, screen.bottom};
    info.ptMaxTrackSize = {screen.right + 2 * kFrame, screen.bottom + 2 * kFrame};
    Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (failed(0, false)) return nullptr;
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      // std::clamp needs its lower bound not to exceed the upper one, so the maximum is raised to
      // the minimum where a window procedure answers them crossed: 200 and 100 give 200. Left
      // unchanged on a 1024-wide screen, the limit is 1032, and a width of 2000 becomes 1032.
      const LONG cx = std::clamp(w->rect.right - w->rect.left, info.ptMinTrackSize.x,
                                 std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
      const LONG cy = std::clamp(w->rect.bottom - w->rect.top, info.ptMinTrackSize.y,
                                 std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
      w->rect.right = w->rect.left + cx;
      w->rect.bottom = w->rect.top + cy;
    }
  }
  // Built anew, because the size limits may have changed the rectangle since the hook saw the
  // first one.
  CREATESTRUCTW create{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      create.x = w->rect.left;
      create.y = w->rect.top;
      create.cx = w->rect.right - w->rect.left;
      create.cy = w->rect.bottom - w->rect.top;
    }
  }
  // The two creation messages refuse in different ways: WM_NCCREATE by answering 0, WM_CREATE by
  // answering -1.
  const LRESULT nc = Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
  if (failed(nc, !nc)) return nullptr;
  RECT windowRect{create.x, create.y, create.x + create.cx, create.y + create.cy};
  {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = windowRect;
    // With wParam 0 the message carries a single RECT, not the whole NCCALCSIZE_PARAMS, so the
    // address of the first rectangle is passed.
    Send(hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) w->client = params.rgrc[0];
  }
  const LRESULT created = Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
  if (failed(created, created == -1)) return nullptr;
  RECT client{};
  POINT origin{};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    if (!w) return nullptr;  // destroyed by its own creation messages
    client = ClientSize(w);
    origin = {w->client.left, w->client.top};
  }
  Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  // The parent is told only after WM_NCCREATE and WM_CREATE have accepted the child, so one that
  // they refuse is not announced.
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
    Send(parent, WM_PARENTNOTIFY, MAKELPARAM(WM_CREATE, static_cast<int>(reinterpret_cast<uintptr_t>(menuOrId))),
         reinterpret_cast<LPARAM>(hwnd));
  if (style & WS_VISIBLE) ShowWindow(hwnd, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  if (failed(0, false)) return nullptr;
  // The messages sent since the last check may have destroyed the window, and a dead handle must
  // not be given out.
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  // Asked before the lock is taken, as IsWindow locks the same non-recursive mutex. The hook hears
  // of the window named in the call and, through the recursion, of owned ones, but not of
  // children.
  if (IsWindow(hwnd) && user::CbtHookRefuses(HCBT_DESTROYWND, hwnd, 0)) return kFalse;
  std::vector<HWND> owned, subtree;
  HWND parent = nullptr;
  LONG_PTR id = 0;
  bool notify = false, wasActive = false;
  HWND owner = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    // A handler that calls DestroyWindow again on this window or on a child of it ends here, so
    // each gets its destruction messages once.
    if (w->destroying) return kTrue;
    if (w->queue != &user::CurrentQueue()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return kFalse;
    }
    for (HWND top : user::TopLevel())
      if (Find(top)->owner == hwnd) owned.push_back(top);
    CollectSubtree(hwnd, subtree);
    for (HWND h : subtree) Find(h)->destroying = true;
    // Copied while the lock is held: the messages sent below may run code that changes or frees
    // records, so `w` is not used after this block.
    parent = w->parent;
    id = w->id;
    notify = parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY);
    wasActive = w->queue->active == hwnd;
    owner = w->owner;
    // What the window covered shows its parent and siblings again.
    if (parent && VisibleLocked(w)) UncoverChange(w, true, w->rect, false, {});
    w->style &= ~WS_VISIBLE;
  }
  // Owned windows go first, while their owner still exists, and without the lock, since each call
  // takes it itself.
  for (HWND h : owned) DestroyWindow(h);
  if (notify)
    Send(parent, WM_PARENTNOTIFY, MAKELPARAM(WM_DESTROY, static_cast<int>(id)), reinterpret_cast<LPARAM>(hwnd));
  if (wasActive) SetActiveWindow(user::NextActiveWindow(hwnd, owner));
  for (HWND h : subtree) {
    ClipboardWindowDestroyed(h);
    DragDropWindowDestroyed(h);
  }
  for (HWND h : subtree) Send(h, WM_DESTROY, 0, 0);  // parent first
  // For a parent P with children C1 (which has a child G) and C2, the list is P, C1, G, C2 and is
  // freed as C2, G, C1, P. Each window therefore still finds its parent's list when it is
  // unlinked.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {  // children first
    Send(*it, WM_NCDESTROY, 0, 0);
    FreeWindow(*it);
  }
  {
    // The window's surface and its own context go with it, outside the window lock.
    std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
    for (HWND h : subtree) gdi::ForgetBacking(h);
  }
  user::ThrowPending();
  return kTrue;
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  return Find(hwnd) ? kTrue : kFalse;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return w->queue->threadId;
}

// ---- longs, properties, text

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    // The cast to LONG keeps the sign: a style with WS_POPUP, the top bit, comes back as a
    // negative number.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
  }
  LONG_PTR value = 0;
  // Indexes from 0 up are byte offsets into the window's extra bytes. With 8 of them, an 8-byte
  // LONG_PTR fits only at 0, as 4 + 8 is past the end, while GetWindowLongW can also read its 4
  // bytes at 4.
  ReadExtra(w->extra, index, &value);
  return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      // Only a top-level window takes an owner; for a child the value is dropped.
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID: old = w->id; w->id = value; return old;
    // Only the bits are stored. Nothing is repainted, sent or relinked, so a change of
    // WS_EX_TOPMOST moves the window only at its next LinkAt.
    case GWL_STYLE: old = static_cast<LONG>(w->style); w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: old = static_cast<LONG>(w->exStyle); w->exStyle = static_cast<DWORD>(value); return old;
    case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
  }
  return SwapExtra(w->extra, index, value);
}

LONG GetWindowLongW(HWND hwnd, int index) {
  // Forwarded before locking, because the called function takes the same lock.
  if (index < 0) return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  LONG value = 0;
  if (w) ReadExtra(w->extra, index, &value);
  return value;
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  if (index < 0) return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  return w ? SwapExtra(w->extra, index, value) : 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE value) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w || !name) return kFalse;
  // Makes the entry or reuses the one with the same key, so setting a property again replaces its
  // value.
  Window::Prop& prop = w->props[PropKey(name)];
  prop.value = value;
  if (IS_INTRESOURCE(name))
    prop.atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
  else
    prop.name = name;
  return kTrue;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  return it == w->props.end() ? nullptr : it->second.value;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  if (it == w->props.end()) return nullptr;
  HANDLE value = it->second.value;
  w->props.erase(it);
  return value;
}

namespace {
// Calls `each` with every property's name (an atom's as MAKEINTATOM) and
// value until it answers FALSE; answers its last answer, -1 for none. The
// properties are read first, so the callback may set and remove them.
template <typename Each>
int EachProp(HWND hwnd, Each each) {
  std::vector<Window::Prop> props;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    if (!w) return -1;
    for (const auto& [key, prop] : w->props) props.push_back(prop);
  }
  int last = -1;
  for (Window::Prop& prop : props) {
    // The name points into the local copy, so the callback may use it only until EachProp returns.
    auto* name = prop.atom ? reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(prop.atom)) : prop.name.data();
    last = each(name, prop.value);
    if (!last) break;
  }
  return last;
}
}  // namespace

int EnumPropsW(HWND hwnd, PROPENUMPROCW proc) {
  if (!proc) return -1;
  return EachProp(hwnd, [&](LPWSTR name, HANDLE value) { return proc(hwnd, name, value); });
}

int EnumPropsExW(HWND hwnd, PROPENUMPROCEXW proc, LPARAM data) {
  if (!proc) return -1;
  return EachProp(hwnd, [&](LPWSTR name, HANDLE value) { return proc(hwnd, name, value, static_cast<ULONG_PTR>(data)); });
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) return kFalse;
  return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? kTrue : kFalse;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Leaves an empty string in the buffer if the window procedure writes nothing.
  buffer[0] = 0;
  return static_cast<int>(Send(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// ---- the tree

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  // The style decides: a child answers its parent, a popup its owner, and any other window null
  // even when it is owned.
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND parent) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(child);
  if (!w || (parent && !Find(parent))) return nullptr;
  // Keeps the tree free of loops. With A over B over C, moving A under C walks C, B, A and is
  // refused, as is making a window its own parent.
  for (HWND up = parent; up; up = Find(up)->parent)
    if (up == child) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  HWND old = w->parent ? w->parent : GetDesktopWindow();
  // The old parent shows what the window covered; the window paints all of
  // itself in its new place.
  if (w->parent && VisibleLocked(w)) UncoverChange(w, true, w->rect, false, {});
  // Unlink finds the list through `w->parent`, so it must run before the parent changes, and
  // LinkAt after. The rectangle keeps its numbers, which now count from the new parent's client
  // area.
  Unlink(w);
  w->parent = parent;
  if (parent) w->owner = nullptr;  // only top-level windows are owned
  LinkAt(w, HWND_TOP);
  if (VisibleLocked(w) && (!parent || RedrawsChildren(Find(parent)))) RevealAllLocked(w);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return RootOf(hwnd);
    case GA_ROOTOWNER: {
      Window* root = Find(RootOf(hwnd));
      while (root->owner && Find(root->owner)) root = Find(RootOf(root->owner));
      return root->handle;
    }
  }
  return nullptr;
}

// Slot 2 is never handed out, so this handle is not in the table. Functions that accept the
// desktop have to compare with it before they call Checked.
HWND GetDesktopWindow() { return WindowFromId(Base().base | 2); }

HWND GetTopWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!hwnd || hwnd == GetDesktopWindow()) return user::TopLevel().empty() ? nullptr : user::TopLevel().front();
  Window* w = Checked(hwnd);
  return w && !w->children.empty() ? w->children.front() : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  // Handed on before the lock is taken, since GetTopWindow takes it too.
  if (relation == GW_CHILD) return GetTopWindow(hwnd);
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return w->owner;
  auto& list = Siblings(w);
  // A live window is linked whenever the lock is free, so the search succeeds and the list is not
  // empty.
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
  }
  return nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  while (w && w->parent) {
    if (w->parent == parent) return kTrue;
    w = Find(w->parent);
  }
  return kFalse;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> all;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!parent || parent == GetDesktopWindow()) {
      for (HWND top : user::TopLevel()) CollectSubtree(top, all);
    } else {
      // A dead parent leaves only its own handle in the list; once that is erased nothing is
      // visited and the answer is TRUE.
      CollectSubtree(parent, all);
      all.erase(all.begin());
    }
  }
  // The callbacks run without the lock, on a list taken beforehand: windows destroyed meanwhile
  // are skipped and new ones are not visited.
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, lParam)) return kFalse;
  return kTrue;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> top;
  {
    std::lock_guard<std::mutex> guard(Lock());
    top = user::TopLevel();
  }
  for (HWND h : top)
    if (IsWindow(h) && !proc(h, lParam)) return kFalse;
  return kTrue;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  std::lock_guard<std::mutex> guard(Lock());
  WindowClass* cls = className ? FindClass(className) : nullptr;
  // An unknown class finds nothing. Without this check the null `cls` would read as "any class" in
  // the loop.
  if (className && !cls) return nullptr;
  for (HWND top : user::TopLevel()) {
    Window* w = Find(top);
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return top;
  }
  return nullptr;
}

HWND GetDlgItem(HWND parent, int id) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(parent);
  if (!w) return nullptr;
  // Looks at direct children only. If several share the id, the one nearest the front is answered.
  for (HWND child : w->children)
    if (Find(child)->id == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID)); }

}  // namespace vorn
