/*
 * Emulates Win32 threads, events, mutexes and semaphores, and the waits over them, with C++
 * threads and Linux file locks. Handles lead to kernel objects; the ones defined here are
 * Waitables, whose state is read and changed under State().lock. The waits here end in WaitOn,
 * which tries to take its objects and otherwise sleeps on the shared condition variable, so code
 * that signals an object changes it under that lock and then notifies. Named semaphores live in
 * files of UserRuntimeFolder and can change without a notification, so waits on them poll.
 */
#include "host/os/sync.h"

#include <fcntl.h>
#include <poll.h>
#include <semaphore.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/os/errors.h"
#include "host/os/descriptors.h"
#include "host/os/kernel_objects.h"
#include "host/os/process.h"
#include "host/os/text.h"
#include "host/os/user_state.h"

namespace vorn {
namespace {

// Semaphores that a process holds for its whole life: a holder that dies
// must not leave them taken, so they are lock files the kernel frees.
constexpr std::u16string_view kExclusiveSemaphores[] = {
    u"OneRuntimeDebuggedSemaphore",
};

// A wait that includes objects of other processes (or the queue) looks again
// this often, since nothing in this process tells it of their changes.
constexpr auto kPollSlice = std::chrono::milliseconds(5);

// The objects of this unit change under one lock and announce every change,
// so that a waiter checks and sleeps without missing one.
struct SyncState {
  std::mutex lock;
  std::condition_variable changed;
  // Weak pointers let an object die with its last handle or waiter; an expired entry counts as a
  // free name, and NamedLocal overwrites it.
  std::map<std::u16string, std::weak_ptr<KernelObject>> names;  // events and mutexes of this process
};
SyncState& State() {
  static SyncState state;
  return state;
}

// An object a wait can take without blocking; called with State().lock held.
class Waitable : public KernelObject {
 public:
  // Signalled only looks, while Take looks and claims in one step. A true Signalled does not
  // promise that Take succeeds, since another process may get there first.
  virtual bool Signalled() = 0;
  virtual bool Take() = 0;
  virtual void Undo() {}  // gives back a take when a wait for all fails later
  virtual bool OfThisProcess() const { return true; }
  DWORD Wait(DWORD milliseconds) override;
};

// Shared by the handle and the running thread, so closing the handle does not stop the thread or
// free what it still writes to. `done` never goes back to false, so Take uses nothing up and any
// number of waiters pass.
class ThreadState : public Waitable {
 public:
  bool Signalled() override { return done; }
  bool Take() override { return done; }
  bool done = false;
  bool started = false;
  DWORD exitCode = STILL_ACTIVE;
  DWORD suspendCount = 0;
  DWORD threadId = 0;
};

class EventObject : public Waitable {
 public:
  EventObject(bool manual, bool state) : manual_(manual), state_(state) {}
  bool Signalled() override { return state_; }
  bool Take() override {
    if (!state_) return false;
    // An auto-reset event lets one waiter through per set: the first Take clears it and the next
    // one finds it false. A manual-reset event stays set until ResetEvent.
    if (!manual_) state_ = false;
    return true;
  }
  void Undo() override {
    if (!manual_) state_ = true;
  }
  void Set(bool state) { state_ = state; }

 private:
  bool manual_, state_;
};

// Owned by thread id, with 0 for free. Further takes by the owner only raise `count`, so two takes
// need two releases before another thread can have it.
class MutexObject : public Waitable {
 public:
  bool Signalled() override { return owner == 0 || owner == GetCurrentThreadId(); }
  bool Take() override {
    if (!Signalled()) return false;
    owner = GetCurrentThreadId();
    ++count;
    return true;
  }
  void Undo() override {
    if (--count == 0) owner = 0;
  }
  DWORD owner = 0;
  DWORD count = 0;
};

class SemaphoreObject : public Waitable {
 public:
  SemaphoreObject(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}
  bool Signalled() override { return count_ > 0; }
  bool Take() override {
    if (count_ <= 0) return false;
    --count_;
    return true;
  }
  void Undo() override { ++count_; }
  BOOL Release(LONG count, LONG* previous) {
    // Written as a subtraction so that a huge count cannot overflow a sum. With a maximum of 5 and
    // a count of 3, releasing 2 passes; releasing 3 fails and leaves the count as it was.
    if (count <= 0 || count > maximum_ - count_) {
      SetLastError(count <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
      return 0;
    }
    if (previous) *previous = count_;
    count_ += count;
    return 1;
  }

 private:
  LONG count_, maximum_;
};

// Locks the whole file, as start and length stay zero. The lock belongs to the open file and not
// to the process, so two opens within this process exclude each other as two processes would. A
// call cut short by a signal is made again.
bool OfdLock(int fd, short type, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  for (;;) {
    if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// A named semaphore of this user shared with other processes. It lives in
// its lock file in the user's private folder, so no other user can open,
// make or take its name (the system's named semaphores share one folder
// for everyone). Each process that has it open holds a read lock on the
// file; a creator that finds no other holder (it gets the write lock)
// knows what the file holds is stale and makes it afresh.
//
// The lock file:
//   offset 0, 4 bytes: the maximum count, little-endian
//   offset 4, 4 bytes: zero
//   offset 8: a process-shared sem_t, mapped by every process that has it open
class NamedSemaphore : public Waitable {
 public:
  ~NamedSemaphore() override {
    if (mapped_ != MAP_FAILED) munmap(mapped_, kFileSize);
    if (lockFd_ >= 0) close(lockFd_);
  }
  bool OfThisProcess() const override { return false; }
  bool Signalled() override {
    int value = 0;
    return sem_getvalue(semaphore_, &value) == 0 && value > 0;
  }
  // Fails at once when the count is 0: the waiting is left to WaitOn, so that no thread blocks
  // here with State().lock held.
  bool Take() override { return sem_trywait(semaphore_) == 0; }
  void Undo() override { sem_post(semaphore_); }
  BOOL Release(LONG count, LONG* previous) {
    int value = 0;
    sem_getvalue(semaphore_, &value);
    if (count <= 0 || count > maximum_ - value) {
      SetLastError(count <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
      return 0;
    }
    if (previous) *previous = value;
    for (LONG i = 0; i < count; ++i) sem_post(semaphore_);
    return 1;
  }

  // Opens (or with `create` makes) the semaphore; false with the last error set.
  bool Open(const char16_t* name, bool create, LONG initial, LONG maximum, bool* existed) {
    const std::string folder = UserRuntimeFolder();
    if (folder.empty()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    const std::string host = HostSpellingOfName(name);
    // With "semaphore-" (10) and ".lock" (5) the file name reaches at most 255 bytes, the usual
    // limit for one path component.
    if (host.size() > 240) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return false;
    }
    const std::string lockPath = folder + "/semaphore-" + host + ".lock";
    lockFd_ = KeepAboveStandardDescriptors(
        open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600));
    if (lockFd_ < 0) {
      SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
      return false;
    }
    if (OfdLock(lockFd_, F_WRLCK, false)) {
      // No other process has it open: whatever the file holds is stale.
      if (!create) {
        // A leftover file that nobody holds does not count as a semaphore, just as a Win32 name
        // vanishes with its last handle.
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
      }
      // Cutting the file to 0 before growing it makes the kernel fill it with zeros, so nothing of
      // an earlier semaphore survives and offset 4 needs no write of its own.
      if (ftruncate(lockFd_, 0) != 0 || ftruncate(lockFd_, kFileSize) != 0 || !Map()) {
        SetLastErrorFromErrno(errno);
        return false;
      }
      auto* bytes = static_cast<BYTE*>(mapped_);
      // A maximum of 300 (0x12C) is stored as the bytes 2C 01 00 00.
      for (int k = 0; k < 4; ++k) bytes[k] = static_cast<BYTE>(static_cast<DWORD>(maximum) >> (8 * k));
      // The 1 makes it shared between processes. It must be ready before the write lock goes,
      // since openers blocked on their read lock use it as soon as they get that lock.
      if (sem_init(semaphore_, 1, static_cast<unsigned>(initial)) != 0) {
        SetLastErrorFromErrno(errno);
        return false;
      }
      maximum_ = maximum;
      *existed = false;
      return OfdLock(lockFd_, F_RDLCK, false);  // turns the write lock into a read lock at once
    }
    // Another process has it: its maker lets go of the write lock once it is made.
    struct stat st {};
    if (!OfdLock(lockFd_, F_RDLCK, true) || fstat(lockFd_, &st) != 0) {
      SetLastErrorFromErrno(errno);
      return false;
    }
    // A maker that failed early can leave the file short, and touching a mapped page beyond the
    // end of its file raises SIGBUS, so the size is checked before mapping.
    if (st.st_size < static_cast<off_t>(kFileSize) || !Map()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return false;
    }
    const auto* bytes = static_cast<const BYTE*>(mapped_);
    // The top byte is widened to DWORD before its shift, as an int shifted by 24 could run into
    // the sign bit. The maximum comes from the file; the caller's own counts are ignored for a
    // semaphore that exists.
    maximum_ = static_cast<LONG>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24);
    *existed = true;
    return true;
  }

 private:
  // Where sem_t takes 32 bytes, the file is 40 bytes long.
  static constexpr size_t kSemaphoreOffset = 8, kFileSize = kSemaphoreOffset + sizeof(sem_t);
  bool Map() {
    mapped_ = mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, lockFd_, 0);
    if (mapped_ == MAP_FAILED) return false;
    semaphore_ = reinterpret_cast<sem_t*>(static_cast<BYTE*>(mapped_) + kSemaphoreOffset);
    return true;
  }
  void* mapped_ = MAP_FAILED;
  sem_t* semaphore_ = nullptr;
  int lockFd_ = -1;
  LONG maximum_ = 1;
};

// A semaphore of count one that is a lock on a file: taken by this handle
// or not; the kernel lets go when the holding process ends.
class ExclusiveSemaphore : public Waitable {
 public:
  ~ExclusiveSemaphore() override {
    if (fd_ >= 0) close(fd_);
  }
  bool OfThisProcess() const override { return false; }
  // Knows only of this handle. Whether another one holds the file shows when Take tries the lock.
  bool Signalled() override { return !held_; }
  bool Take() override {
    // The test of held_ comes first because flock succeeds again on a descriptor that already has
    // the lock, which would let one handle take the semaphore twice.
    if (held_ || flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
    held_ = true;
    return true;
  }
  void Undo() override {
    flock(fd_, LOCK_UN);
    held_ = false;
  }
  BOOL Release(LONG count, LONG* previous) {
    // Only a held semaphore can be released, and by exactly 1, so the count before is 0. A count
    // of 2, or a release by a handle that does not hold it, gives ERROR_TOO_MANY_POSTS.
    if (count != 1 || !held_) {
      SetLastError(count <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
      return 0;
    }
    if (previous) *previous = 0;
    Undo();
    return 1;
  }
  bool Open(const char16_t* name, bool create, bool* existed) {
    const std::string folder = UserRuntimeFolder();
    if (folder.empty()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    const std::string path = folder + "/exclusive-" + HostSpellingOfName(name) + ".lock";
    *existed = access(path.c_str(), F_OK) == 0;
    fd_ = KeepAboveStandardDescriptors(open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600));
    if (fd_ < 0) {
      SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
      return false;
    }
    return true;
  }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// Compares exactly, case included. Creating and opening must both ask it, or they would look for
// one name in two different files.
bool IsExclusiveName(std::u16string_view name) {
  for (std::u16string_view n : kExclusiveSemaphores)
    if (n == name) return true;
  return false;
}

template <class T>
std::shared_ptr<T> ObjectOf(HANDLE handle) {
  auto object = LookupHandleAs<T>(handle);
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// Sent messages are checked apart from changeBits, so one still in the queue counts as news even
// when its change bit is not set.
bool QueueHasNews(DWORD wakeMask) {
  std::lock_guard<std::mutex> guard(user::Lock());
  user::ThreadQueue& q = user::CurrentQueue();
  return (q.changeBits & wakeMask) || ((wakeMask & QS_SENDMESSAGE) && !q.sent.empty());
}

// The one wait loop: takes what it can under the lock, else sleeps until a
// change in this process, the queue's wake-up or the next look.
DWORD WaitOn(const std::vector<KernelObject*>& objects, bool all, DWORD milliseconds, bool withQueue,
             DWORD wakeMask) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds == INFINITE ? 0 : milliseconds);
  bool polling = withQueue;
  for (KernelObject* o : objects) {
    auto* w = dynamic_cast<Waitable*>(o);
    if (!w || !w->OfThisProcess()) polling = true;
  }
  // Objects of other units (processes, files) are asked with a wait of 0.
  auto signalled = [](KernelObject* o) {
    auto* w = dynamic_cast<Waitable*>(o);
    return w ? w->Signalled() : o->Wait(0) == WAIT_OBJECT_0;
  };
  auto take = [](KernelObject* o) {
    auto* w = dynamic_cast<Waitable*>(o);
    return w ? w->Take() : o->Wait(0) == WAIT_OBJECT_0;
  };
  SyncState& s = State();
  std::unique_lock<std::mutex> guard(s.lock);
  for (;;) {
    if (all) {
      bool ready = true;
      for (KernelObject* o : objects) ready = ready && signalled(o);
      std::vector<KernelObject*> taken;
      for (size_t i = 0; ready && i < objects.size(); ++i) {
        if (take(objects[i])) {
          taken.push_back(objects[i]);
          continue;
        }
        // Take can fail after Signalled said yes, as when another process wins a semaphore. The
        // Waitables taken so far go back, so that the wait does not sleep while holding them.
        for (KernelObject* t : taken)
          if (auto* w = dynamic_cast<Waitable*>(t)) w->Undo();
        ready = false;
      }
      if (ready) return WAIT_OBJECT_0;
    } else {
      // The lowest index wins: with objects 1 and 2 both ready, only object 1 is taken and the
      // answer is WAIT_OBJECT_0 + 1.
      for (size_t i = 0; i < objects.size(); ++i)
        if (take(objects[i])) return WAIT_OBJECT_0 + static_cast<DWORD>(i);
    }
    if (withQueue) {
      // The lock is dropped so that user::Lock() is not taken inside it. The wake-up is drained
      // before the queue is read; the other way round, a message arriving between the two could
      // lose its wake-up.
      guard.unlock();
      user::DrainWake(user::CurrentQueue());
      const bool news = QueueHasNews(wakeMask);
      guard.lock();
      if (news) return WAIT_OBJECT_0 + static_cast<DWORD>(objects.size());
    }
    const auto now = Clock::now();
    // Comes after the attempt to take, so a wait of 0 milliseconds still tries its objects once.
    if (milliseconds != INFINITE && now >= deadline) return WAIT_TIMEOUT;
    // The cast rounds down, so the extra millisecond keeps a remainder of 0.4 ms from becoming a
    // slice of 0 and spinning until the deadline.
    auto slice = milliseconds == INFINITE ? std::chrono::milliseconds::max()
                                          : std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                                                std::chrono::milliseconds(1);
    if (polling && slice > kPollSlice) slice = kPollSlice;
    if (withQueue) {
      const int fd = user::CurrentQueue().eventFd;
      guard.unlock();
      pollfd p{fd, POLLIN, 0};
      // A wait with the queue is a polling one, so the slice is at most 5 ms and fits an int.
      // Changes to objects are not announced on this descriptor and are found at the next look.
      poll(&p, 1, static_cast<int>(slice.count()));
      guard.lock();
    } else if (slice == std::chrono::milliseconds::max()) {
      // An endless wait uses the plain form, since adding the largest duration to a clock could
      // overflow.
      s.changed.wait(guard);
    } else {
      s.changed.wait_for(guard, slice);
    }
  }
}

DWORD WaitOnHandles(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, bool withQueue,
                    DWORD wakeMask) {
  if (count > MAXIMUM_WAIT_OBJECTS || (count && !handles) || (count == 0 && !withQueue)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // These references last for the whole wait, since WaitOn works on raw pointers and another
  // thread may close a handle meanwhile.
  std::vector<std::shared_ptr<KernelObject>> keep;
  std::vector<KernelObject*> objects;
  for (DWORD i = 0; i < count; ++i) {
    keep.push_back(LookupHandle(handles[i]));
    if (!keep.back()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    objects.push_back(keep.back().get());
  }
  return WaitOn(objects, waitAll != 0, milliseconds, withQueue, wakeMask);
}

// A named event or mutex of this process: the one already made under the
// name (ERROR_ALREADY_EXISTS), else `make`'s.
template <class T, class Make>
HANDLE NamedLocal(const char16_t* name, Make make) {
  SyncState& s = State();
  std::shared_ptr<KernelObject> object;
  bool existed = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (name && *name) {
      auto it = s.names.find(name);
      if (it != s.names.end()) object = it->second.lock();
      // Events and mutexes share one set of names, so creating a mutex under the name of a live
      // event fails.
      if (object && !std::dynamic_pointer_cast<T>(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
    }
    existed = object != nullptr;
    if (!object) {
      // `make` runs only for a new object, so an initial state or owner has no effect on one that
      // existed. Looking up and adding in one hold of the lock keeps two threads from both making
      // the name.
      object = make();
      if (name && *name) s.names[name] = object;
    }
  }
  HANDLE h = InsertHandle(object);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

}  // namespace

// Works on UTF-8 bytes: "Local\A_b" becomes "Local_5cA_5fb". The underscore is escaped too, so a
// plain one cannot be mistaken for an escape, and no '/' gets into a path.
std::string HostSpellingOfName(std::u16string_view name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : Utf16ToUtf8(std::u16string(name))) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '_';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

DWORD Waitable::Wait(DWORD milliseconds) { return WaitOn({this}, false, milliseconds, false, 0); }

std::string UserRuntimeFolder() {
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    folder = std::string(runtime) + "/vorn";
  } else {
    const char* tmp = std::getenv("TMPDIR");
    folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorn-" + std::to_string(geteuid());
  }
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st;
  // mkdir may have found something already there, so its kind and owner are checked, and lstat
  // does not follow a symbolic link.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return {};
  if ((st.st_mode & 0777) != 0700 && chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

// Returns only after the new thread has recorded its id. With CREATE_SUSPENDED the host thread
// exists already, parked on State().changed before `start` is called.
HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE start, void* parameter, DWORD flags, DWORD* threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto state = std::make_shared<ThreadState>();
  state->suspendCount = (flags & CREATE_SUSPENDED) ? 1 : 0;
  SyncState& s = State();
  std::thread([state, start, parameter] {
    SyncState& s = State();
    {
      std::unique_lock<std::mutex> guard(s.lock);
      state->threadId = GetCurrentThreadId();
      state->started = true;
      s.changed.notify_all();
      s.changed.wait(guard, [&] { return state->suspendCount == 0; });
    }
    // Runs without the lock, since `start` may itself call the waits and setters of this unit.
    const DWORD code = start(parameter);
    std::lock_guard<std::mutex> guard(s.lock);
    // The code and `done` change in one hold of the lock, so whoever sees the thread signalled
    // reads its final code.
    state->exitCode = code;
    state->done = true;
    s.changed.notify_all();
  }).detach();
  {
    std::unique_lock<std::mutex> guard(s.lock);
    s.changed.wait(guard, [&] { return state->started; });
    if (threadId) *threadId = state->threadId;
  }
  return InsertHandle(state);
}

// Answers 1 for a thread created suspended, which now runs, and 0 for one already running, which
// is left alone.
DWORD ResumeThread(HANDLE thread) {
  auto state = ObjectOf<ThreadState>(thread);
  if (!state) return 0xFFFFFFFF;
  SyncState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  const DWORD before = state->suspendCount;
  if (before) --state->suspendCount;
  s.changed.notify_all();
  return before;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  auto state = ObjectOf<ThreadState>(thread);
  if (!state || !exitCode) {
    if (state) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> guard(State().lock);
  *exitCode = state->exitCode;
  return 1;
}

HANDLE CreateEventW(void*, BOOL manualReset, BOOL initialState, const char16_t* name) {
  return NamedLocal<EventObject>(name, [&] { return std::make_shared<EventObject>(manualReset, initialState); });
}

namespace {
BOOL SetEventState(HANDLE event, bool state) {
  auto e = ObjectOf<EventObject>(event);
  if (!e) return 0;
  SyncState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  e->Set(state);
  // All waiters are woken because those of different objects share one condition variable;
  // notify_one might pick a thread that this event does not concern.
  s.changed.notify_all();
  return 1;
}
}  // namespace

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }
BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

HANDLE CreateMutexW(void*, BOOL initialOwner, const char16_t* name) {
  return NamedLocal<MutexObject>(name, [&] {
    auto m = std::make_shared<MutexObject>();
    if (initialOwner) {
      m->owner = GetCurrentThreadId();
      m->count = 1;
    }
    return m;
  });
}

BOOL ReleaseMutex(HANDLE mutex) {
  auto m = ObjectOf<MutexObject>(mutex);
  if (!m) return 0;
  SyncState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (m->owner != GetCurrentThreadId() || m->count == 0) {
    SetLastError(ERROR_NOT_OWNER);
    return 0;
  }
  if (--m->count == 0) m->owner = 0;
  s.changed.notify_all();
  return 1;
}

HANDLE CreateSemaphoreW(void*, LONG initialCount, LONG maximumCount, const char16_t* name) {
  if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!name || !*name) return InsertHandle(std::make_shared<SemaphoreObject>(initialCount, maximumCount));
  bool existed = false;
  std::shared_ptr<KernelObject> object;
  if (IsExclusiveName(name)) {
    auto e = std::make_shared<ExclusiveSemaphore>();
    if (!e->Open(name, true, &existed)) return nullptr;
    // No handle exists yet, so no other thread can reach the object and Take needs no lock here.
    if (initialCount == 0 && !existed) e->Take();  // the maker starts as its holder
    object = e;
  } else {
    auto n = std::make_shared<NamedSemaphore>();
    if (!n->Open(name, true, initialCount, maximumCount, &existed)) return nullptr;
    object = n;
  }
  HANDLE h = InsertHandle(object);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

HANDLE OpenSemaphoreW(DWORD, BOOL, const char16_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  bool existed = false;
  if (IsExclusiveName(name)) {
    auto e = std::make_shared<ExclusiveSemaphore>();
    return e->Open(name, false, &existed) ? InsertHandle(e) : nullptr;
  }
  auto n = std::make_shared<NamedSemaphore>();
  return n->Open(name, false, 0, 0, &existed) ? InsertHandle(n) : nullptr;
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG count, LONG* previousCount) {
  auto object = LookupHandle(semaphore);
  SyncState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  BOOL done = 0;
  // The three classes share no common Release, so each is tried in turn. A null object matches
  // none of them and ends as ERROR_INVALID_HANDLE.
  if (auto local = std::dynamic_pointer_cast<SemaphoreObject>(object))
    done = local->Release(count, previousCount);
  else if (auto named = std::dynamic_pointer_cast<NamedSemaphore>(object))
    done = named->Release(count, previousCount);
  else if (auto exclusive = std::dynamic_pointer_cast<ExclusiveSemaphore>(object))
    done = exclusive->Release(count, previousCount);
  else
    SetLastError(ERROR_INVALID_HANDLE);
  if (done) s.changed.notify_all();
  return done;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  return WaitOnHandles(count, handles, waitAll, milliseconds, false, 0);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask) {
  return WaitOnHandles(count, handles, waitAll, milliseconds, true, wakeMask);
}

}  // namespace vorn
