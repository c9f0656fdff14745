#include "host/os/window_tree.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "host/os/back_end.h"
#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/descriptors.h"
#include "host/os/drag_drop.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_state.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/process.h"
#include "host/os/sync.h"
#include "host/os/text.h"
#include "host/os/user_state.h"

namespace vorn {

using user::Find;
using user::Lock;
using user::Send;
using user::Window;
using user::WindowClass;

namespace {

// The screen: 1024 x 768 headless, the display's under a back end.
RECT ScreenRect() {
  int width = 1024, height = 768;
  ScreenSizeOverride(&width, &height);
  return {0, 0, width, height};
}
constexpr int kFrame = 4;  // the sizing frame, by which a maximised window overhangs the screen

// The far edge of a window that starts at `from` and is `size` wide (a
// negative size is none), clamped so that no extent overflows.
LONG FarEdge(LONG from, long long size) {
  return static_cast<LONG>(std::min<long long>(static_cast<long long>(from) + std::max(0LL, size), INT32_MAX));
}

// The shift that takes `v` to 0, clamped (the far left edge has no opposite).
int Negated(LONG v) { return v == INT32_MIN ? INT32_MAX : -v; }

std::unordered_map<std::u16string, std::unique_ptr<WindowClass>>& Classes() {
  static std::unordered_map<std::u16string, std::unique_ptr<WindowClass>> classes;
  return classes;
}

std::unordered_map<uint32_t, std::unique_ptr<Window>>& Windows() {
  static std::unordered_map<uint32_t, std::unique_ptr<Window>> windows;
  return windows;
}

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
struct HandleBase {
  std::atomic<bool> claimed{false};
  std::mutex claiming;
  pid_t namedPid = 0;  // the process id a test named, 0 for the real one
  int lockFd = -1;
  uint32_t base = 0, slot = 2;
  uint32_t limit = kSlots - 3;  // the windows that may live, fewer under a test
  bool toldFull = false;
};

HandleBase& BaseState() {
  static HandleBase base;
  return base;
}

void ForgetClaimAfterFork();

HandleBase& Base() {
  HandleBase& base = BaseState();
  if (base.claimed.load(std::memory_order_acquire)) return base;
  static const int registered = pthread_atfork(nullptr, nullptr, ForgetClaimAfterFork);
  (void)registered;
  std::lock_guard<std::mutex> guard(base.claiming);
  if (base.claimed.load(std::memory_order_relaxed)) return base;
  const uint32_t pid = static_cast<uint32_t>(base.namedPid ? base.namedPid : getpid());
  uint32_t number = pid % kProcessNumbers + 1;  // 1 .. kProcessNumbers: a handle is never below 0x8000
  const std::string folder = UserRuntimeFolder();
  const int fd = folder.empty() ? -1
                                : KeepAboveStandardDescriptors(open((folder + "/window-handles.lock").c_str(),
                                                                    O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd >= 0) {
    bool held = false;
    for (uint32_t k = 0; k < kProcessNumbers && !held; ++k) {
      const uint32_t candidate = (number - 1 + k) % kProcessNumbers + 1;
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = candidate;
      lock.l_len = 1;
      if (fcntl(fd, F_OFD_SETLK, &lock) == 0) {
        number = candidate;
        held = true;
      }
    }
    if (held) {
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
  HandleBase& b = BaseState();
  if (b.lockFd >= 0) close(b.lockFd);
  b.lockFd = -1;
  b.claimed.store(false, std::memory_order_release);
}

}  // namespace

void UseProcessIdForWindowHandles(int pid) {
  HandleBase& b = BaseState();
  std::lock_guard<std::mutex> guard(b.claiming);
  if (b.lockFd >= 0) close(b.lockFd);
  b.lockFd = -1;
  b.namedPid = pid;
  b.claimed.store(false, std::memory_order_release);
}

void LimitWindowTable(uint32_t windows) {
  std::lock_guard<std::mutex> guard(Lock());
  HandleBase& b = Base();
  b.limit = windows ? std::min(kSlots - 3, windows) : kSlots - 3;
  b.toldFull = false;
}

namespace {

uint32_t NewHandleId() {
  HandleBase& b = Base();
  if (Windows().size() < b.limit)
    for (uint32_t tries = 0; tries < kSlots; ++tries) {
      b.slot = b.slot + 1 < kSlots ? b.slot + 1 : 3;
      const uint32_t id = b.base | b.slot;
      if (!Windows().count(id)) return id;
    }
  if (!b.toldFull) {
    b.toldFull = true;
    std::fprintf(stderr, "CreateWindowEx: the window table is full (%u windows); no more windows are made\n",
                 static_cast<unsigned>(Windows().size()));
  }
  return 0;
}

std::u16string PropKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<uintptr_t>(name)));
  return FoldText(name);
}

std::u16string ClassKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& [key, cls] : Classes())
      if (cls->atom == atom) return key;
    return {};
  }
  return FoldText(name);
}

WindowClass* FindClass(LPCWSTR name) {
  auto it = Classes().find(ClassKey(name));
  return it == Classes().end() ? nullptr : it->second.get();
}

// Extra bytes of a class or window: a value of type T at a byte offset;
// false (ERROR_INVALID_INDEX) past the end.
template <class T>
bool ReadExtra(const std::vector<BYTE>& extra, int index, T* value) {
  if (index < 0 || static_cast<size_t>(index) + sizeof(T) > extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  std::copy_n(extra.data() + index, sizeof(T), reinterpret_cast<BYTE*>(value));
  return true;
}
// Stores `value`, answering the value it replaced (0 past the end).
template <class T>
T SwapExtra(std::vector<BYTE>& extra, int index, T value) {
  T old{};
  if (!ReadExtra(extra, index, &old)) return 0;
  std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof(T), extra.data() + index);
  return old;
}

Window* Checked(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

std::vector<HWND>& Siblings(Window* w) {
  if (w->parent) return Find(w->parent)->children;
  return user::TopLevel();
}

void Unlink(Window* w) {
  // From the back: a tree is destroyed children first, its last child first.
  auto& list = Siblings(w);
  auto it = std::find(list.rbegin(), list.rend(), w->handle);
  if (it != list.rend()) list.erase(std::next(it).base());
}

// Puts the window into its sibling list: top-level windows keep the
// topmost ones above the others.
void LinkAt(Window* w, HWND after) {
  auto& list = Siblings(w);
  list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
  const bool topmost = !w->parent && (w->exStyle & WS_EX_TOPMOST);
  auto bandBegin = list.begin(), bandEnd = list.end();
  if (!w->parent) {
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
    auto it = std::find(bandBegin, bandEnd, after);
    at = it == bandEnd ? bandBegin : it + 1;
  }
  list.insert(at, w->handle);
}

// Screen places add up the ancestors' places, clamped to the coordinate range.
LONG ClampedSum(long long a, long long b) { return static_cast<LONG>(std::clamp(a + b, -(1LL << 31), (1LL << 31) - 1)); }

POINT ClientOrigin(const Window* w) {
  POINT p{w->client.left, w->client.top};
  for (const Window* up = w->parent ? Find(w->parent) : nullptr; up; up = up->parent ? Find(up->parent) : nullptr) {
    p.x = ClampedSum(p.x, up->client.left);
    p.y = ClampedSum(p.y, up->client.top);
  }
  return p;
}

POINT WindowOrigin(const Window* w) {
  POINT p{w->rect.left, w->rect.top};
  if (const Window* up = w->parent ? Find(w->parent) : nullptr) {
    const POINT o = ClientOrigin(up);
    p.x = ClampedSum(p.x, o.x);
    p.y = ClampedSum(p.y, o.y);
  }
  return p;
}

void CollectSubtree(HWND hwnd, std::vector<HWND>& out) {
  out.push_back(hwnd);
  if (Window* w = Find(hwnd))
    for (HWND child : w->children) CollectSubtree(child, out);
}

bool VisibleLocked(const Window* w) {
  for (; w; w = w->parent ? Find(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

HWND RootOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

RECT ClientSize(const Window* w) {
  return {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

void InvalidateLocked(Window* w, const RECT* rect, bool erase) {
  RECT area = ClientSize(w);
  if (rect) IntersectRect(&area, &area, rect);
  if (IsRectEmpty(&area) && rect) return;
  // A whole-window invalidation (showing, sizing) takes the frame too.
  if (!rect) w->frameUpdate = true;
  w->update.Add(area);
  w->hasUpdate = !w->update.Empty() || w->frameUpdate;
  if (!w->hasUpdate) return;
  w->eraseUpdate = w->eraseUpdate || erase;
  w->queue->changeBits |= QS_PAINT;
  user::Wake(*w->queue);
}

void NoteUpdateLeft(Window* w) {
  w->hasUpdate = !w->update.Empty() || w->frameUpdate;
  if (!w->hasUpdate) w->eraseUpdate = false;
}

// ---- what a change of a child uncovers
//
// Children draw into their top-level window's one surface, so a child that
// moves, shrinks, hides, goes or sinks in the z-order leaves its pixels
// behind unless the windows that now show there paint again. Rectangles
// here are in the parent's client coordinates; every one is cut to a
// client area before it is shifted, so that extreme positions never
// overflow.

// The frame of `w` waits for WM_NCPAINT.
void MarkFrameLocked(Window* w) {
  w->frameUpdate = true;
  w->hasUpdate = true;
  w->queue->changeBits |= QS_PAINT;
  user::Wake(*w->queue);
}

// `area` of the parent's client area shows `w` again: its frame where the
// area reaches it, its client part with erase, and the same for its
// visible descendants. A window with redrawing off keeps what it has.
void RevealLocked(Window* w, const RECT& area) {
  RECT hit{};
  if (!(w->style & WS_VISIBLE) || w->noRedraw || !IntersectRect(&hit, &area, &w->rect)) return;
  RECT inClient{};
  const bool reachesClient = IntersectRect(&inClient, &hit, &w->client);
  if (!reachesClient || inClient.left != hit.left || inClient.top != hit.top || inClient.right != hit.right ||
      inClient.bottom != hit.bottom)
    MarkFrameLocked(w);
  if (!reachesClient) return;
  OffsetRect(&inClient, Negated(w->client.left), Negated(w->client.top));
  InvalidateLocked(w, &inClient, true);
  for (HWND child : w->children) RevealLocked(Find(child), inClient);
}

// The visible descendants of `w`, all of them.
void RevealChildrenLocked(Window* w) {
  const RECT all = ClientSize(w);
  for (HWND child : w->children) RevealLocked(Find(child), all);
}

// The whole of `w` (frame and client) and its visible descendants.
void RevealAllLocked(Window* w) {
  if (!(w->style & WS_VISIBLE) || w->noRedraw) return;
  InvalidateLocked(w, nullptr, true);
  RevealChildrenLocked(w);
}

// `area` of `parent`'s client area no longer shows the child `except`:
// the parent paints it with erase, and so do the other children there.
void UncoverLocked(Window* parent, const RECT& area, HWND except) {
  RECT inParent{};
  const RECT client = ClientSize(parent);
  if (!IntersectRect(&inParent, &area, &client)) return;
  InvalidateLocked(parent, &inParent, true);
  for (HWND child : parent->children)
    if (child != except) RevealLocked(Find(child), inParent);
}

// Moves the pixels that land in `to` (surface rectangles of the top-level
// window `root`) by `by` from where they were.
void CopyPixelsAlong(HWND root, const RectList& to, POINT by) {
  std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
  gdi::SurfacePtr s = gdi::BackingOf(root);
  if (!s) return;
  s->Flush();
  std::vector<uint32_t> row;
  for (const RECT& wanted : to.Rects()) {
    RECT r{};
    const RECT all{0, 0, s->width, s->height};
    RECT from = wanted;
    OffsetRect(&from, -by.x, -by.y);
    if (!IntersectRect(&r, &wanted, &all) || !IntersectRect(&from, &from, &all)) continue;
    // The source cut to the surface, and the target with it.
    r = {std::max(r.left, from.left + by.x), std::max(r.top, from.top + by.y), std::min(r.right, from.right + by.x),
         std::min(r.bottom, from.bottom + by.y)};
    if (IsRectEmpty(&r)) continue;
    const int width = r.right - r.left;
    // Rows in the order that never reads a row already written.
    const bool down = by.y > 0;
    for (int k = 0; k < r.bottom - r.top; ++k) {
      const int y = down ? r.bottom - 1 - k : r.top + k;
      const uint32_t* source = s->Row(y - by.y) + (r.left - by.x);
      row.assign(source, source + width);
      std::copy(row.begin(), row.end(), s->Row(y) + r.left);
    }
  }
  s->Dirty();
}

// Whether a change to a child of `parent` is to be painted: the parent
// shows and has redrawing on.
bool RedrawsChildren(const Window* parent) { return parent && !parent->noRedraw && VisibleLocked(parent); }

// Where the child `w` shows in its top-level window's surface (surface
// coordinates): its rectangle within every ancestor's client area, less the
// visible siblings above it and above each ancestor.
RectList ShowingInRoot(const Window* w) {
  const Window* root = w;
  while (root->parent) root = Find(root->parent);
  auto inRoot = [&](const Window* parent, RECT r) {
    const POINT o = ClientOrigin(parent);
    OffsetRect(&r, ClampedSum(o.x, -static_cast<long long>(root->rect.left)),
               ClampedSum(o.y, -static_cast<long long>(root->rect.top)));
    return r;
  };
  RectList area(inRoot(Find(w->parent), w->rect));
  for (const Window* level = w; level->parent; level = Find(level->parent)) {
    const Window* parent = Find(level->parent);
    area.IntersectRect(inRoot(parent, ClientSize(parent)));
    for (HWND s : parent->children) {
      if (s == level->handle) break;
      if (const Window* above = Find(s); above->style & WS_VISIBLE) area.Subtract(inRoot(parent, above->rect));
    }
  }
  return area;
}

// What a child showing at `before` (or not showing) and now at `after`
// (or not) uncovered in its parent.
void UncoverChange(Window* w, bool wasShowing, const RECT& before, bool nowShowing, const RECT& after) {
  Window* parent = w->parent ? Find(w->parent) : nullptr;
  if (!wasShowing || !RedrawsChildren(parent)) return;
  const RECT client = ClientSize(parent);
  RECT old{};
  if (!IntersectRect(&old, &before, &client)) return;
  RectList uncovered(old);
  RECT now{};
  if (nowShowing && IntersectRect(&now, &after, &client)) uncovered.Subtract(now);
  for (const RECT& r : uncovered.Rects()) UncoverLocked(parent, r, w->handle);
}

// The last bit of a destroyed window: out of the tree, the queues and the
// thread's input state.
void FreeWindow(HWND hwnd) {
  std::unique_lock<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w) return;
  Unlink(w);
  user::ThreadQueue* queue = w->queue;
  if (queue->focus == hwnd) queue->focus = nullptr;
  if (queue->active == hwnd) queue->active = nullptr;
  if (queue->capture == hwnd) queue->capture = nullptr;
  for (HWND top : user::TopLevel())  // only top-level windows have owners
    if (Window* other = Find(top); other->owner == hwnd) other->owner = nullptr;
  user::ForgetWindowInQueues(hwnd, queue);
  --w->cls->windows;
  Windows().erase(IdOfHandle(hwnd));
}

void ApplyClientFromCalc(HWND hwnd, const RECT& windowRect) {
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = windowRect;
  Send(hwnd, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
  std::lock_guard<std::mutex> guard(Lock());
  if (Window* w = Find(hwnd)) {
    w->client = params.rgrc[0];
    if (w->client.right < w->client.left) w->client.right = w->client.left;
    if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
  }
}

}  // namespace

namespace user {
Window* Find(HWND hwnd) {
  auto it = Windows().find(IdOfHandle(hwnd));
  return it == Windows().end() || it->second->handle != hwnd ? nullptr : it->second.get();
}
std::vector<HWND>& TopLevel() {
  static std::vector<HWND> top;
  return top;
}
bool PassesWindowFilter(HWND filter, HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = w->parent ? Find(w->parent) : nullptr)
    if (w->handle == filter) return true;
  return false;
}
namespace {
// The first window of the subtree that wants painting: a parent before its
// children, and among siblings the lowest first, so that where siblings
// overlap the upper one's paint comes last. An empty queue's every look
// comes here, so nothing is gathered on the way.
HWND FindPaintIn(HWND h, ThreadQueue& queue, HWND filter) {
  Window* w = Find(h);
  if (!w) return nullptr;
  if (w->queue == &queue && w->hasUpdate && !w->noRedraw && VisibleLocked(w) &&
      (!filter || PassesWindowFilter(filter, h)))
    return h;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    if (HWND found = FindPaintIn(*it, queue, filter)) return found;
  return nullptr;
}
}  // namespace

HWND FindPaintWindow(ThreadQueue& queue, HWND filter) {
  for (HWND top : TopLevel())
    if (HWND found = FindPaintIn(top, queue, filter)) return found;
  return nullptr;
}
}  // namespace user

// ---- classes

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> guard(Lock());
  const std::u16string key = ClassKey(wc->lpszClassName);
  if (key.empty() || Classes().count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  static ATOM nextAtom = 0xC000;
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->atom = nextAtom++;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->classExtra = std::max(0, wc->cbClsExtra);
  cls->windowExtra = std::max(0, wc->cbWndExtra);
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->smallIcon = wc->hIconSm;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) cls->menuName = wc->lpszMenuName;
  cls->extra.assign(cls->classExtra, 0);
  const ATOM atom = cls->atom;
  Classes()[key] = std::move(cls);
  return atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  std::lock_guard<std::mutex> guard(Lock());
  auto it = Classes().find(ClassKey(className));
  if (it == Classes().end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return kFalse;
  }
  if (it->second->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return kFalse;
  }
  Classes().erase(it);
  return kTrue;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  RegisterStandardControls();
  std::lock_guard<std::mutex> guard(Lock());
  WindowClass* cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return kFalse;
  }
  *wc = {sizeof(WNDCLASSEXW), cls->style, cls->proc, cls->classExtra, cls->windowExtra, cls->instance, cls->icon,
         cls->cursor, cls->background, nullptr, cls->name.c_str(), cls->smallIcon};
  return kTrue;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w || size <= 0) return 0;
  const int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
  std::copy_n(w->cls->name.begin(), n, buffer);
  buffer[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  WindowClass* cls = w->cls;
  switch (index) {
    case GCL_STYLE: return cls->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(cls->proc);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(cls->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(cls->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(cls->smallIcon);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(cls->instance);
    case GCL_CBWNDEXTRA: return cls->windowExtra;
    case GCL_CBCLSEXTRA: return cls->classExtra;
    case GCW_ATOM: return cls->atom;
  }
  ULONG_PTR value = 0;
  ReadExtra(cls->extra, index, &value);
  return value;
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  WindowClass* cls = w->cls;
  ULONG_PTR old = 0;
  switch (index) {
    case GCL_STYLE: old = cls->style; cls->style = static_cast<UINT>(value); return old;
    case GCLP_WNDPROC:
      old = reinterpret_cast<ULONG_PTR>(cls->proc);
      cls->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GCLP_HCURSOR:
      old = reinterpret_cast<ULONG_PTR>(cls->cursor);
      cls->cursor = reinterpret_cast<HCURSOR>(value);
      return old;
  }
  return static_cast<ULONG_PTR>(SwapExtra<LONG_PTR>(cls->extra, index, value));
}

// ---- life cycle

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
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
      w->owner = RootOf(parent);
    }
    if (!(style & WS_CHILD) && x == CW_USEDEFAULT) {
      x = 26 * static_cast<int>(user::TopLevel().size() % 8);
      y = x;
    }
    if (!(style & WS_CHILD) && width == CW_USEDEFAULT) {
      width = ScreenRect().right * 3 / 4;
      height = ScreenRect().bottom * 3 / 4;
    }
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    w->rect = {x, y, FarEdge(x, width), FarEdge(y, height)};
    w->client = w->rect;
    ++cls->windows;
    Window* raw = w.get();
    Windows()[id] = std::move(w);
    LinkAt(raw, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
  }
  user::ThreadQueue& queue = user::CurrentQueue();
  // A refusal or an exception during creation leaves no window behind.
  auto failed = [&](LRESULT answer, bool refused) {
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
      const LONG cx = std::clamp(w->rect.right - w->rect.left, info.ptMinTrackSize.x,
                                 std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
      const LONG cy = std::clamp(w->rect.bottom - w->rect.top, info.ptMinTrackSize.y,
                                 std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
      w->rect.right = w->rect.left + cx;
      w->rect.bottom = w->rect.top + cy;
    }
  }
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
  const LRESULT nc = Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
  if (failed(nc, !nc)) return nullptr;
  RECT windowRect{create.x, create.y, create.x + create.cx, create.y + create.cy};
  {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = windowRect;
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
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
    Send(parent, WM_PARENTNOTIFY, MAKELPARAM(WM_CREATE, static_cast<int>(reinterpret_cast<uintptr_t>(menuOrId))),
         reinterpret_cast<LPARAM>(hwnd));
  if (style & WS_VISIBLE) ShowWindow(hwnd, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  if (failed(0, false)) return nullptr;
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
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
    if (w->destroying) return kTrue;
    if (w->queue != &user::CurrentQueue()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return kFalse;
    }
    for (HWND top : user::TopLevel())
      if (Find(top)->owner == hwnd) owned.push_back(top);
    CollectSubtree(hwnd, subtree);
    for (HWND h : subtree) Find(h)->destroying = true;
    parent = w->parent;
    id = w->id;
    notify = parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY);
    wasActive = w->queue->active == hwnd;
    owner = w->owner;
    // What the window covered shows its parent and siblings again.
    if (parent && VisibleLocked(w)) UncoverChange(w, true, w->rect, false, {});
    w->style &= ~WS_VISIBLE;
  }
  for (HWND h : owned) DestroyWindow(h);
  if (notify)
    Send(parent, WM_PARENTNOTIFY, MAKELPARAM(WM_DESTROY, static_cast<int>(id)), reinterpret_cast<LPARAM>(hwnd));
  if (wasActive) {
    HWND next = owner && IsWindowVisible(owner) ? owner : nullptr;
    SetActiveWindow(next);
  }
  for (HWND h : subtree) {
    ClipboardWindowDestroyed(h);
    DragDropWindowDestroyed(h);
  }
  for (HWND h : subtree) Send(h, WM_DESTROY, 0, 0);  // parent first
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
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
  }
  LONG_PTR value = 0;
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
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID: old = w->id; w->id = value; return old;
    case GWL_STYLE: old = static_cast<LONG>(w->style); w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: old = static_cast<LONG>(w->exStyle); w->exStyle = static_cast<DWORD>(value); return old;
    case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
  }
  return SwapExtra(w->extra, index, value);
}

LONG GetWindowLongW(HWND hwnd, int index) {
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
  buffer[0] = 0;
  return static_cast<int>(Send(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// ---- the tree

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND parent) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(child);
  if (!w || (parent && !Find(parent))) return nullptr;
  for (HWND up = parent; up; up = Find(up)->parent)
    if (up == child) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  HWND old = w->parent ? w->parent : GetDesktopWindow();
  // The old parent shows what the window covered; the window paints all of
  // itself in its new place.
  if (w->parent && VisibleLocked(w)) UncoverChange(w, true, w->rect, false, {});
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

HWND GetDesktopWindow() { return WindowFromId(Base().base | 2); }

HWND GetTopWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!hwnd || hwnd == GetDesktopWindow()) return user::TopLevel().empty() ? nullptr : user::TopLevel().front();
  Window* w = Checked(hwnd);
  return w && !w->children.empty() ? w->children.front() : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  if (relation == GW_CHILD) return GetTopWindow(hwnd);
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return w->owner;
  auto& list = Siblings(w);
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
      CollectSubtree(parent, all);
      all.erase(all.begin());
    }
  }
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
  for (HWND child : w->children)
    if (Find(child)->id == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID)); }

// ---- geometry

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  if (hwnd == GetDesktopWindow()) {
    *rect = ScreenRect();
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = WindowOrigin(w);
  *rect = {o.x, o.y, FarEdge(o.x, w->rect.right - w->rect.left), FarEdge(o.y, w->rect.bottom - w->rect.top)};
  return kTrue;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  if (hwnd == GetDesktopWindow()) {
    *rect = ScreenRect();
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  *rect = ClientSize(w);
  return kTrue;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return kTrue;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return kTrue;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && from != GetDesktopWindow()) ClientToScreen(from, &a);
  if (to && to != GetDesktopWindow()) ClientToScreen(to, &b);
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELPARAM(dx, dy);
}

namespace {
HWND ChildAt(HWND hwnd, POINT screen) {
  Window* w = Find(hwnd);
  for (HWND child : w->children) {
    Window* c = Find(child);
    if (!(c->style & WS_VISIBLE)) continue;
    const POINT o = WindowOrigin(c);
    RECT r{o.x, o.y, o.x + c->rect.right - c->rect.left, o.y + c->rect.bottom - c->rect.top};
    if (PtInRect(&r, screen)) return ChildAt(child, screen);
  }
  return hwnd;
}
}  // namespace

HWND WindowFromPoint(POINT point) {
  std::lock_guard<std::mutex> guard(Lock());
  for (HWND top : user::TopLevel()) {
    Window* w = Find(top);
    if (!(w->style & WS_VISIBLE)) continue;
    RECT r = w->rect;
    if (PtInRect(&r, point)) return ChildAt(top, point);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(parent);
  if (!w) return nullptr;
  RECT area = ClientSize(w);
  if (!PtInRect(&area, clientPoint)) return nullptr;
  for (HWND child : w->children) {
    Window* c = Find(child);
    RECT r{c->rect.left, c->rect.top, c->rect.right, c->rect.bottom};
    if (PtInRect(&r, clientPoint)) return child;
  }
  return parent;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  if (!(flags & SWP_NOSENDCHANGING)) Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool resized = false, shown = false, child = false, redraw = false, cameIntoView = false;
  RECT newRect{};
  RectList copied;           // where the moved child's pixels go, in its top-level surface
  POINT copyFrom{};          // by how far they move
  HWND copyRoot = nullptr;
  std::vector<HWND> sinking;  // siblings the window went below
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    if (!w) {
      user::ThrowPending();
      return kFalse;
    }
    const RECT old = w->rect;
    newRect = {pos.x, pos.y, FarEdge(pos.x, pos.cx), FarEdge(pos.y, pos.cy)};
    if (old.left == newRect.left && old.top == newRect.top) pos.flags |= SWP_NOMOVE;
    if (old.right - old.left == newRect.right - newRect.left && old.bottom - old.top == newRect.bottom - newRect.top)
      pos.flags |= SWP_NOSIZE;
    resized = !(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED);
    child = w->parent != nullptr;
    Window* parent = child ? Find(w->parent) : nullptr;
    redraw = child && !(pos.flags & SWP_NOREDRAW) && RedrawsChildren(parent);
    const bool wasShowing = child && VisibleLocked(w);
    std::vector<HWND> above;  // the siblings above the window before the change
    if (child) {
      auto& list = Siblings(w);
      above.assign(list.begin(), std::find(list.begin(), list.end(), hwnd));
    }
    // A child moved without a change of size takes its pixels along where
    // they showed before and show now (SWP_NOCOPYBITS asks for a full repaint).
    const long long dx = static_cast<long long>(newRect.left) - old.left,
                    dy = static_cast<long long>(newRect.top) - old.top;
    const bool copyBits = redraw && wasShowing && !resized && !(pos.flags & SWP_NOMOVE) &&
                          !(pos.flags & (SWP_NOCOPYBITS | SWP_HIDEWINDOW)) && std::llabs(dx) < gdi::kMaxSide &&
                          std::llabs(dy) < gdi::kMaxSide;
    if (copyBits) copied = ShowingInRoot(w);
    w->rect = newRect;
    if (!resized) {
      // The client keeps its place inside the frame.
      const LONG left = FarEdge(newRect.left, w->client.left - old.left),
                 top = FarEdge(newRect.top, w->client.top - old.top);
      w->client = {left, top, FarEdge(left, w->client.right - w->client.left),
                   FarEdge(top, w->client.bottom - w->client.top)};
    }
    if (!(pos.flags & SWP_NOZORDER)) {
      if (!w->parent && pos.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (!w->parent && pos.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
      LinkAt(w, pos.hwndInsertAfter);
    }
    if ((pos.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      shown = true;
    }
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    if (redraw) {
      const bool nowShowing = VisibleLocked(w);
      UncoverChange(w, wasShowing, old, nowShowing, newRect);
      bool raised = false;
      if (nowShowing && !(pos.flags & SWP_NOZORDER)) {
        auto& list = Siblings(w);
        const auto at = std::find(list.begin(), list.end(), hwnd);
        for (HWND s : above)
          if (std::find(list.begin(), at, s) == at) raised = true;
        for (auto it = list.begin(); it != at; ++it)
          if (std::find(above.begin(), above.end(), *it) == above.end()) sinking.push_back(*it);
      }
      cameIntoView = nowShowing && (!wasShowing || !(pos.flags & SWP_NOMOVE) || resized || raised);
      if (copyBits && nowShowing) {
        copyFrom = {static_cast<LONG>(dx), static_cast<LONG>(dy)};
        copied.Offset(copyFrom.x, copyFrom.y);
        copied.Intersect(ShowingInRoot(w));
        // The rest of the window, in the parent's client coordinates, is painted.
        const Window* root = w;
        while (root->parent) root = Find(root->parent);
        const POINT o = ClientOrigin(parent);
        RectList inParent = copied;
        inParent.Offset(ClampedSum(root->rect.left, -static_cast<long long>(o.x)),
                        ClampedSum(root->rect.top, -static_cast<long long>(o.y)));
        // A parent that paints over its children will paint its waiting
        // update over the copy too: the child paints that part itself.
        if (!(parent->style & WS_CLIPCHILDREN) && parent->hasUpdate) {
          inParent.SubtractAll(parent->update);
          copied = inParent;
          copied.Offset(ClampedSum(o.x, -static_cast<long long>(root->rect.left)),
                        ClampedSum(o.y, -static_cast<long long>(root->rect.top)));
        }
        RectList rest(newRect);
        rest.SubtractAll(inParent);
        for (const RECT& r : rest.Rects()) RevealLocked(w, r);
        copyRoot = root->handle;
        cameIntoView = false;
      } else {
        copied.Clear();
      }
    }
  }
  if (!copied.Empty()) CopyPixelsAlong(copyRoot, copied, copyFrom);
  if (resized) ApplyClientFromCalc(hwnd, newRect);
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      if (shown || (resized && !(pos.flags & SWP_NOREDRAW))) {
        InvalidateLocked(w, nullptr, true);
        // A top-level window shown again, or painted whole over its
        // children, paints them again too (a resized surface keeps the
        // pixels that still fit, so children it clips keep theirs).
        if (!child && !w->noRedraw && (shown || !(w->style & WS_CLIPCHILDREN))) RevealChildrenLocked(w);
      }
      // A child whose pixels were not taken along paints all of itself
      // where it now shows, and the siblings it went below paint where it
      // lay over them.
      if (cameIntoView) RevealAllLocked(w);
      for (HWND s : sinking)
        if (Window* other = Find(s)) RevealLocked(other, w->rect);
    }
  }
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  bool activate = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    activate = w && !(pos.flags & SWP_NOACTIVATE) && !w->parent && (w->style & WS_VISIBLE) &&
               !(w->style & WS_DISABLED) && w->queue == &user::CurrentQueue();
  }
  if (activate) SetActiveWindow(hwnd);
  user::ThrowPending();
  return kTrue;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---- show, enable, activation, focus

BOOL ShowWindow(HWND hwnd, int command) {
  bool wasVisible, child;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = w->parent != nullptr;
  }
  if (command == SW_HIDE) {
    if (!wasVisible) return kFalse;
    Send(hwnd, WM_SHOWWINDOW, 0, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    bool wasActive;
    HWND owner;
    {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      wasActive = w && w->queue->active == hwnd;
      owner = w ? w->owner : nullptr;
    }
    if (wasActive) SetActiveWindow(owner && IsWindowVisible(owner) ? owner : nullptr);
    return kTrue;
  }
  bool restorePlace = false;
  RECT normal{};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    const bool maximize = command == SW_SHOWMAXIMIZED,
               minimize = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE,
               restore = command == SW_RESTORE || command == SW_SHOWNORMAL;
    // The place a maximized window leaves is where restoring puts it back.
    if ((maximize || minimize) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) {
      w->normal = w->rect;
      w->hasNormal = true;
    }
    if (restore && (w->style & WS_MAXIMIZE) && w->hasNormal && !child) {
      restorePlace = true;
      normal = w->normal;
    }
    if (maximize) w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (minimize) w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (restore) w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  }
  const bool noActivate = child || command == SW_SHOWNA || command == SW_SHOWNOACTIVATE ||
                          command == SW_SHOWMINNOACTIVE || command == SW_MINIMIZE;
  if (!wasVisible) Send(hwnd, WM_SHOWWINDOW, 1, 0);
  UINT flags = SWP_NOZORDER | SWP_SHOWWINDOW | (noActivate ? SWP_NOACTIVATE : 0);
  int x = 0, y = 0, cx = 0, cy = 0;
  if (command == SW_SHOWMAXIMIZED && !child) {
    // A maximized top-level window fills what the desktop's panels leave.
    const RECT work = WorkArea();
    x = work.left;
    y = work.top;
    cx = work.right - work.left;
    cy = work.bottom - work.top;
  } else if (restorePlace) {
    x = normal.left;
    y = normal.top;
    cx = normal.right - normal.left;
    cy = normal.bottom - normal.top;
  } else {
    flags |= SWP_NOMOVE | SWP_NOSIZE;
  }
  SetWindowPos(hwnd, nullptr, x, y, cx, cy, flags);
  return wasVisible ? kTrue : kFalse;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && VisibleLocked(w) ? kTrue : kFalse;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled, loseFocus = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled ? kTrue : kFalse;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
    if (!enable) {
      HWND focus = w->queue->focus;
      for (Window* f = Find(focus); f; f = f->parent ? Find(f->parent) : nullptr)
        if (f->handle == hwnd) loseFocus = true;
    }
  }
  if (loseFocus) SetFocus(nullptr);
  Send(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled ? kTrue : kFalse;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? kTrue : kFalse;
}

BOOL IsIconic(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? kTrue : kFalse; }
BOOL IsZoomed(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? kTrue : kFalse; }

HWND SetActiveWindow(HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    if (hwnd) {
      hwnd = RootOf(hwnd);
      if (!hwnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    old = queue.active;
    if (old == hwnd) return old;
    queue.active = hwnd;
    if (Window* w = Find(hwnd)) LinkAt(w, HWND_TOP);
  }
  if (old && IsWindow(old)) {
    Send(old, WM_NCACTIVATE, 0, 0);
    Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd) {
    Send(hwnd, WM_NCACTIVATE, 1, 0);
    Send(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  } else {
    SetFocus(nullptr);
  }
  return old;
}

HWND GetActiveWindow() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().active;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }
BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return kFalse;
  SetActiveWindow(hwnd);
  return kTrue;
}

HWND SetFocus(HWND hwnd) {
  HWND old, root = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    if (hwnd) {
      Window* w = Checked(hwnd);
      if (!w) return nullptr;
      if (w->queue != &queue) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return nullptr;
      }
      root = RootOf(hwnd);
      if (root == queue.active) root = nullptr;
    }
    old = queue.focus;
  }
  if (root) SetActiveWindow(root);
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    old = queue.focus;
    if (old == hwnd) return old;
    queue.focus = hwnd;
  }
  if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().focus;
}

// ---- paint bookkeeping

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!hwnd) {
    for (HWND top : user::TopLevel()) InvalidateLocked(Find(top), nullptr, erase);
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  if (w->noRedraw) return kTrue;
  if (!rect) {
    // The client area only: the frame is left as it is.
    const RECT all = ClientSize(w);
    InvalidateLocked(w, &all, erase);
    return kTrue;
  }
  InvalidateLocked(w, rect, erase);
  return kTrue;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  if (!rect) {
    w->update.Clear();
    w->frameUpdate = false;
  } else {
    w->update.Subtract(*rect);
  }
  NoteUpdateLeft(w);
  return kTrue;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  if (rect) *rect = w->update.Box();
  return w->update.Empty() ? kFalse : kTrue;
}

namespace {

// Runs `f` on the window and the region's rectangles, both locks held.
template <typename F>
BOOL WithRegion(HWND hwnd, HRGN region, F f) {
  std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
  gdi::Object* o = gdi::FindObject(region, OBJ_REGION);
  if (!o) return kFalse;
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  f(w, o->region);
  return kTrue;
}

}  // namespace

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!region) return InvalidateRect(hwnd, nullptr, erase);
  return WithRegion(hwnd, region, [&](Window* w, const RectList& area) {
    if (w->noRedraw) return;
    for (const RECT& r : area.Rects()) InvalidateLocked(w, &r, erase);
  });
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  if (!region) return ValidateRect(hwnd, nullptr);
  return WithRegion(hwnd, region, [](Window* w, const RectList& area) {
    w->update.SubtractAll(area);
    NoteUpdateLeft(w);
  });
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
  RectList update;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return ERROR;
    update = w->update;
  }
  std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
  gdi::Object* o = gdi::FindObject(region, OBJ_REGION);
  if (!o) return ERROR;
  o->region = update;
  return update.Kind();
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  RectList update;
  bool erase = false, frame = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w || !paint) return nullptr;
    update = w->update;
    erase = w->eraseUpdate;
    frame = w->frameUpdate;
    w->update.Clear();
    w->hasUpdate = w->eraseUpdate = w->frameUpdate = false;
  }
  if (frame) Send(hwnd, WM_NCPAINT, 1, 0);
  *paint = {};
  paint->rcPaint = update.Box();
  HDC hdc = GetDC(hwnd);
  {
    std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
    if (gdi::DeviceContext* dc = gdi::FindDc(hdc)) {
      // Drawing stays inside the update region.
      dc->paintClip = true;
      dc->paint = update;
      dc->paint.Offset(dc->origin.x, dc->origin.y);
    }
  }
  paint->hdc = hdc;
  // WM_ERASEBKGND only when erasing was asked; fErase tells the window that it was not done.
  if (erase && !update.Empty()) paint->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? kFalse : kTrue;
  user::ThrowPending();
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
  return kTrue;
}

BOOL UpdateWindow(HWND hwnd) {
  bool paint;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    paint = w->hasUpdate && !w->noRedraw && VisibleLocked(w);
  }
  if (paint) Send(hwnd, WM_PAINT, 0, 0);
  user::ThrowPending();
  return kTrue;
}

bool TreeWaitsForPaint(HWND topLevel) {
  std::lock_guard<std::mutex> guard(Lock());
  std::vector<HWND> tree;
  CollectSubtree(topLevel, tree);
  for (HWND h : tree)
    if (Window* w = Find(h); w && w->hasUpdate && !w->noRedraw && VisibleLocked(w)) return true;
  return false;
}

bool FrameDrawnActive(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && w->frameActive;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (!hwnd) hwnd = GetDesktopWindow();
  if (!IsWindow(hwnd)) return kFalse;
  std::vector<HWND> windows{hwnd};
  if (flags & RDW_ALLCHILDREN) {
    std::lock_guard<std::mutex> guard(Lock());
    windows.clear();
    CollectSubtree(hwnd, windows);
  }
  for (HWND h : windows) {
    const bool self = h == hwnd;
    if (flags & RDW_INVALIDATE) {
      if (self && region)
        InvalidateRgn(h, region, (flags & RDW_ERASE) ? kTrue : kFalse);
      else
        InvalidateRect(h, self ? rect : nullptr, (flags & RDW_ERASE) ? kTrue : kFalse);
      if (flags & RDW_FRAME) {
        std::lock_guard<std::mutex> guard(Lock());
        if (Window* w = Find(h)) {
          w->frameUpdate = true;
          w->hasUpdate = true;
        }
      }
    }
    if (flags & RDW_VALIDATE) {
      if (self && region)
        ValidateRgn(h, region);
      else
        ValidateRect(h, self ? rect : nullptr);
      if (flags & RDW_NOFRAME) {
        std::lock_guard<std::mutex> guard(Lock());
        if (Window* w = Find(h)) {
          w->frameUpdate = false;
          NoteUpdateLeft(w);
        }
      }
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND h : windows) UpdateWindow(h);
  return kTrue;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* updateRect,
                   UINT flags) {
  RECT client{};
  if (!GetClientRect(hwnd, &client)) return ERROR;
  RECT area = client;
  if (scroll) IntersectRect(&area, &area, scroll);
  RECT limit = client;
  if (clip) IntersectRect(&limit, &limit, clip);
  // The pixels move inside the window's surface; what they uncover is to be painted.
  HDC hdc = GetDC(hwnd);
  {
    HRGN limitRegion = CreateRectRgnIndirect(&limit);
    SelectClipRgn(hdc, limitRegion);
    DeleteObject(limitRegion);
  }
  BitBlt(hdc, area.left + dx, area.top + dy, area.right - area.left, area.bottom - area.top, hdc, area.left, area.top,
         SRCCOPY);
  ReleaseDC(hwnd, hdc);
  RectList uncovered(area);
  RECT moved = area;
  OffsetRect(&moved, dx, dy);
  uncovered.Subtract(moved);
  uncovered.IntersectRect(limit);
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      // An update region waiting inside the area moves with the pixels.
      RectList inside = w->update;
      inside.IntersectRect(area);
      w->update.Subtract(area);
      inside.Offset(dx, dy);
      inside.IntersectRect(limit);
      w->update.Unite(inside);
      NoteUpdateLeft(w);
    }
  }
  if (flags & SW_INVALIDATE)
    for (const RECT& r : uncovered.Rects()) InvalidateRect(hwnd, &r, (flags & SW_ERASE) ? kTrue : kFalse);
  if (flags & SW_SCROLLCHILDREN)
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT r{};
      GetWindowRect(child, &r);
      MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(child, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  if (updateRect) *updateRect = uncovered.Box();
  if (updateRegion) {
    std::lock_guard<std::recursive_mutex> drawing(gdi::Lock());
    if (gdi::Object* o = gdi::FindObject(updateRegion, OBJ_REGION)) o->region = uncovered;
  }
  return uncovered.Kind();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != ERROR;
}

// ---- the default handling

namespace {

HWND ParentOfChild(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && (w->style & WS_CHILD) ? w->parent : nullptr;
}

// Alt pressed and released with no key between opens the menu.
thread_local bool altAlone = false;

void KeyMenu(HWND hwnd, LPARAM character) {
  if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_KEYMENU, character);
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      std::lock_guard<std::mutex> guard(Lock());
      if (Window* w = Find(hwnd); w && create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
        w->text = create->lpszName;
      return kTrue;
    }
    case WM_NCCALCSIZE: {
      RECT* r = reinterpret_cast<RECT*>(lParam);  // the first rectangle in both forms
      DWORD style = 0, exStyle = 0;
      bool menu = false;
      {
        std::lock_guard<std::mutex> guard(Lock());
        Window* w = Find(hwnd);
        if (!w || !r) return 0;
        style = w->style;
        exStyle = w->exStyle;
        menu = !(w->style & WS_CHILD) && w->id != 0;
      }
      const NonClientLayout l = LayoutNonClient(style, exStyle, menu, r->right - r->left, r->bottom - r->top);
      *r = {r->left + l.client.left, r->top + l.client.top, r->left + l.client.right, r->top + l.client.bottom};
      return 0;
    }
    case WM_NCHITTEST:
      return NonClientHitTest(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_MOUSEWHEEL:
      // A child that does not scroll hands the wheel to its parent.
      if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)
        if (HWND parent = GetParent(hwnd)) return SendMessageW(parent, message, wParam, lParam);
      return 0;
    case WM_NCPAINT:
      PaintNonClient(hwnd, FrameDrawnActive(hwnd));
      return 0;
    case WM_NCACTIVATE: {
      {
        std::lock_guard<std::mutex> guard(Lock());
        if (Window* w = Find(hwnd)) w->frameActive = wParam != 0;
      }
      if (IsWindowVisible(hwnd)) PaintNonClient(hwnd, wParam != 0);
      return kTrue;
    }
    case WM_SETREDRAW: {
      std::lock_guard<std::mutex> guard(Lock());
      if (Window* w = Find(hwnd)) w->noRedraw = !wParam;
      return 0;
    }
    case WM_SETTEXT: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      if (!w) return kFalse;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      w->text = text ? text : u"";
      return kTrue;
    }
    case WM_GETTEXT: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!w || !buffer || wParam == 0) return 0;
      const size_t n = std::min<size_t>(wParam - 1, w->text.size());
      std::copy_n(w->text.begin(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      return kTrue;
    case 0x001F:  // WM_CANCELMODE
      EndMenu();
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH background = nullptr;
      {
        std::lock_guard<std::mutex> guard(Lock());
        Window* w = Find(hwnd);
        if (!w || !w->cls->background) return 0;
        background = w->cls->background;
      }
      // A class background of COLOR_x + 1 is that system colour.
      const uintptr_t value = reinterpret_cast<uintptr_t>(background);
      if (value > 0 && value <= 31) background = GetSysColorBrush(static_cast<int>(value - 1));
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background);
      return 1;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      RECT client{};
      POINT origin{};
      DWORD style = 0;
      {
        std::lock_guard<std::mutex> guard(Lock());
        Window* w = Find(hwnd);
        if (!w || !pos) return 0;
        client = ClientSize(w);
        origin = {w->client.left, w->client.top};
        style = w->style;
      }
      if (!(pos->flags & SWP_NOMOVE)) Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED)) {
        const WPARAM kind = (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if (HWND parent = ParentOfChild(hwnd)) {
        if (LRESULT answer = Send(parent, message, wParam, lParam)) return answer;
      }
      return 1;  // MA_ACTIVATE
    case WM_SETCURSOR: {
      if (HWND parent = ParentOfChild(hwnd))
        if (Send(parent, message, wParam, lParam)) return kTrue;
      if (LOWORD(lParam) == HTCLIENT) {
        HCURSOR cursor;
        {
          // The cursor is the class cursor of the window under the mouse
          // (wParam), also where a parent's default answers for its child.
          std::lock_guard<std::mutex> guard(Lock());
          Window* w = Find(reinterpret_cast<HWND>(wParam));
          if (!w) w = Find(hwnd);
          cursor = w ? w->cls->cursor : nullptr;
        }
        if (cursor) {
          SetCursor(cursor);
          return kTrue;
        }
        return kFalse;
      }
      // The frame's edges show which way they size.
      unsigned shape = IDC_ARROW;
      switch (static_cast<short>(LOWORD(lParam))) {
        case HTLEFT:
        case HTRIGHT: shape = IDC_SIZEWE; break;
        case HTTOP:
        case HTBOTTOM: shape = IDC_SIZENS; break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
        default: break;
      }
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(shape)));
      return kFalse;
    }
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_HELP:
      if (HWND parent = ParentOfChild(hwnd)) Send(parent, message, wParam, lParam);
      return message == WM_HELP ? kTrue : 0;
    case WM_KEYDOWN:
      altAlone = false;
      if (wParam == static_cast<WPARAM>(VK_F1)) {
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(hwnd), hwnd, 0, user::CursorPoint()};
        Send(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      }
      return 0;
    case WM_SYSKEYDOWN:
      altAlone = wParam == static_cast<WPARAM>(VK_MENU);
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29))) {
        if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      if ((wParam == static_cast<WPARAM>(VK_MENU) && altAlone) || wParam == static_cast<WPARAM>(VK_F10))
        KeyMenu(hwnd, 0);
      altAlone = false;
      return 0;
    case WM_SYSCHAR:
      if (lParam & (1 << 29)) KeyMenu(hwnd, static_cast<LPARAM>(wParam));
      return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wParam == static_cast<WPARAM>(HTMENU) && message == WM_NCLBUTTONDOWN)
        if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
      if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL))
        TrackWindowScrollBar(hwnd, wParam == static_cast<WPARAM>(HTVSCROLL) ? SB_VERT : SB_HORZ,
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // The caption moves the window, the frame's edges size it (a
      // maximized window stays put).
      if (message == WM_NCLBUTTONDOWN && !IsZoomed(hwnd)) {
        const auto hit = static_cast<LRESULT>(wParam);
        if (hit == HTCAPTION) Send(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
          Send(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(hit - HTLEFT + 1), lParam);
      }
      return 0;
    case WM_NCLBUTTONUP: {
      // The caption's buttons act when the button is let go over them.
      WPARAM command = 0;
      if (wParam == static_cast<WPARAM>(HTCLOSE)) command = SC_CLOSE;
      if (wParam == static_cast<WPARAM>(HTMINBUTTON)) command = SC_MINIMIZE;
      if (wParam == static_cast<WPARAM>(HTMAXBUTTON)) command = IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
      if (command) Send(hwnd, WM_SYSCOMMAND, command, lParam);
      return 0;
    }
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_KEYMENU: TrackMenuBarByKey(hwnd, static_cast<WCHAR>(lParam)); break;
        case SC_MOUSEMENU: TrackMenuBarByMouse(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
        case SC_MOVE:
        case SC_SIZE:
          // The mouse forms carry in their low bits which edge (or the
          // caption); without them the keyboard moves or sizes.
          if (wParam & 0xF)
            TrackMoveSize(hwnd, (wParam & 0xFFF0) == SC_MOVE ? HTCAPTION : static_cast<LRESULT>((wParam & 0xF) + HTLEFT - 1),
                          POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
          else if (!IsZoomed(hwnd))
            TrackMoveSizeByKey(hwnd, (wParam & 0xFFF0) == SC_SIZE);
          break;
        default: break;
      }
      return 0;
  }
  return 0;
}

// ---- rectangles

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  *rect = {left, top, right, bottom};
  return kTrue;
}
BOOL IsRectEmpty(const RECT* rect) { return rect->right <= rect->left || rect->bottom <= rect->top; }
BOOL PtInRect(const RECT* rect, POINT p) {
  return p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (IsRectEmpty(a)) {
    *out = *b;
  } else if (IsRectEmpty(b)) {
    *out = *a;
  } else {
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(out);
}
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) r = {0, 0, 0, 0};
  *out = r;
  return !IsRectEmpty(out);
}
BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return kFalse;
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return kTrue;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  // Clamped to the coordinate range: a window far out never wraps round.
  rect->left = ClampedSum(rect->left, dx);
  rect->right = ClampedSum(rect->right, dx);
  rect->top = ClampedSum(rect->top, dy);
  rect->bottom = ClampedSum(rect->bottom, dy);
  return kTrue;
}

}  // namespace vorn
