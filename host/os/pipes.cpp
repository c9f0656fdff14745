/*
 * Provides Windows named pipes over Unix stream sockets, with a socket and a lock file in the
 * user's runtime folder for each pipe name. The server ends of one process share a single
 * listening socket, found through a registry, and each accepts its own client in ConnectNamedPipe.
 * A client end connects at once when it is opened. Both kinds are the same handle object, whose
 * reads, writes and peeks go to its current connection. The held lock file shows that a server is
 * alive and lets a new one clear a socket left behind. Both sides refuse a peer that runs as
 * another user.
 */
#include "host/os/pipes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/os/codepage.h"
#include "host/os/descriptors.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/sync.h"
#include "host/os/text.h"

namespace vorn {
namespace {

constexpr std::u16string_view kPipePrefix = u"\\\\.\\pipe\\";

// The socket of a pipe name ("" with the last error set when it has none).
std::string SocketPath(std::u16string_view name) {
  if (!IsPipeName(name)) {
    SetLastError(ERROR_INVALID_NAME);
    return {};
  }
  const std::string folder = UserRuntimeFolder();
  if (folder.empty()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  // The name is folded first, so spellings that differ only in case reach the same socket.
  std::string path = folder + "/pipe-" + HostSpellingOfName(FoldText(name.substr(kPipePrefix.size())));
  if (path.size() + 6 > sizeof(sockaddr_un{}.sun_path)) {  // room for the lock file's ".lock"
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return {};
  }
  return path;
}

sockaddr_un AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure starts zeroed and the copy leaves out the last byte, so the path always ends in
  // a zero. SocketPath has already refused names that would be cut here.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

bool PeerIsThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // The kernel supplies these credentials, not the peer. A failed query counts as another user.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// The listening socket of a name, shared by the server ends of this process.
struct Listener {
  int fd = -1, lockFd = -1;
  std::string path;
  ~Listener() {
    // fd is set only once the socket listens, so a Listener that failed halfway does not remove a
    // path it never bound.
    if (fd >= 0) {
      unlink(path.c_str());
      close(fd);
    }
    if (lockFd >= 0) close(lockFd);  // last, so no new server clears the socket before it is gone
  }
};

struct PipeRegistry {
  std::mutex lock;
  // Weak pointers, so the registry keeps no socket open: the name is released when the last server
  // end lets go of its Listener.
  std::map<std::string, std::weak_ptr<Listener>> listeners;
};
PipeRegistry& Registry() {
  static PipeRegistry registry;
  return registry;
}

// One end of a pipe. A server end has a listener_ and can take one client after another, while a
// client end has only the connection it was opened with. A connection_ of -1 means nobody is
// connected.
class PipeEnd : public StreamObject {
 public:
  PipeEnd() : wakeFd_(KeepAboveStandardDescriptors(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))) {}
  ~PipeEnd() override {
    DropConnection();
    if (wakeFd_ >= 0) close(wakeFd_);
  }

  // Frees threads still blocked on this end. The event wakes a wait in Connect and, since nothing
  // reads it back, also ends later waits; the shutdown ends recv and send. The descriptor is not
  // closed here, so its number cannot be reused under a thread that is still using it.
  void Closing() override {
    uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
    const int c = connection_.load();
    if (c >= 0) shutdown(c, SHUT_RDWR);  // ends a read or write blocked on it
  }

  BOOL Read(void* buffer, DWORD bytes, DWORD* bytesRead) override {
    const int c = Connection();
    if (c < 0) return 0;
    auto* p = static_cast<char*>(buffer);
    DWORD done = 0;
    // Waits for the whole count unless the peer goes away. If 10 bytes are asked for and the peer
    // sends 4 and closes, the call succeeds with 4, and the next one fails with ERROR_BROKEN_PIPE.
    // bytesRead must not be null.
    while (done < bytes) {
      const ssize_t n = recv(c, p + done, bytes - done, 0);
      if (n > 0) {
        done += static_cast<DWORD>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // A reset connection is treated like an orderly end, so bytes that arrived before it are
      // still delivered.
      if (n < 0 && errno != ECONNRESET && errno != EPIPE) {
        *bytesRead = done;
        SetLastErrorFromErrno(errno);
        return 0;
      }
      break;  // the peer has gone
    }
    *bytesRead = done;
    if (done == 0 && bytes > 0) {
      SetLastError(ERROR_BROKEN_PIPE);
      return 0;
    }
    return 1;
  }

  BOOL Write(const void* buffer, DWORD bytes, DWORD* bytesWritten) override {
    const int c = Connection();
    if (c < 0) return 0;
    const auto* p = static_cast<const char*>(buffer);
    DWORD done = 0;
    while (done < bytes) {
      // send may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing to a
      // closed peer would raise SIGPIPE and by default end the process.
      const ssize_t n = send(c, p + done, bytes - done, MSG_NOSIGNAL);
      if (n >= 0) {
        done += static_cast<DWORD>(n);
        continue;
      }
      if (errno == EINTR) continue;
      *bytesWritten = done;
      SetLastError(errno == EPIPE || errno == ECONNRESET ? ERROR_NO_DATA : ErrorFromErrno(errno));
      return 0;
    }
    *bytesWritten = done;
    return 1;
  }

  BOOL Peek(void* buffer, DWORD size, DWORD* bytesRead, DWORD* available, DWORD* left) {
    if (bytesRead) *bytesRead = 0;
    if (available) *available = 0;
    // Stays 0 because a stream socket has no message boundaries.
    if (left) *left = 0;
    const int c = Connection();
    if (c < 0) return 0;
    int waiting = 0;
    if (ioctl(c, FIONREAD, &waiting) != 0) {
      SetLastErrorFromErrno(errno);
      return 0;
    }
    // No waiting bytes can mean a quiet peer or one that has closed. A one-byte peek tells them
    // apart: it returns 0 after a close and fails with EAGAIN when the peer is only quiet.
    if (waiting == 0) {
      char probe;
      const ssize_t n = recv(c, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        SetLastError(ERROR_BROKEN_PIPE);
        return 0;
      }
    }
    if (available) *available = static_cast<DWORD>(waiting);
    if (buffer && size && waiting) {
      // MSG_PEEK leaves the bytes in place for the next Read.
      const ssize_t n = recv(c, buffer, std::min<size_t>(size, static_cast<size_t>(waiting)), MSG_PEEK | MSG_DONTWAIT);
      if (bytesRead && n > 0) *bytesRead = static_cast<DWORD>(n);
    }
    return 1;
  }

  BOOL Connect() {
    if (!listener_) {
      SetLastError(ERROR_INVALID_FUNCTION);
      return 0;
    }
    if (connection_.load() >= 0) {
      SetLastError(ERROR_PIPE_CONNECTED);
      return 0;
    }
    bool first = true;
    for (;;) {
      pollfd fds[2] = {{listener_->fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
      // The first pass only looks, and later ones wait without limit. A client that was already
      // there is reported as Windows does, by returning 0 with ERROR_PIPE_CONNECTED, so callers
      // must take that error as success.
      const int ready = poll(fds, 2, first ? 0 : -1);
      if (ready < 0 && errno == EINTR) continue;
      // Tested before the socket, so an end being closed does not accept one more client.
      if (fds[1].revents) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
      }
      if (ready > 0 && (fds[0].revents & POLLIN)) {
        // The server ends share this non-blocking socket. If another end takes the client between
        // poll and accept, accept fails at once and the loop polls again instead of hanging.
        const int c = KeepAboveStandardDescriptors(accept4(listener_->fd, nullptr, nullptr, SOCK_CLOEXEC));
        if (c >= 0 && PeerIsThisUser(c)) {
          connection_.store(c);
          if (first) {
            SetLastError(ERROR_PIPE_CONNECTED);
            return 0;
          }
          return 1;
        }
        if (c >= 0) close(c);  // another user's process: not ours to talk to
      }
      first = false;
    }
  }

  BOOL Disconnect() {
    if (!listener_) {
      SetLastError(ERROR_INVALID_FUNCTION);
      return 0;
    }
    // The listener stays, so the same handle can go back to Connect for the next client.
    DropConnection();
    return 1;
  }

  std::shared_ptr<Listener> listener_;  // server ends only
  // Atomic because Closing and Disconnect may run while another thread reads or writes.
  std::atomic<int> connection_{-1};

 private:
  int Connection() {
    const int c = connection_.load();
    // A server end without a client is still listening; a client end without a connection is of no
    // more use.
    if (c < 0) SetLastError(listener_ ? ERROR_PIPE_LISTENING : ERROR_INVALID_HANDLE);
    return c;
  }
  void DropConnection() {
    // The exchange hands the descriptor to one caller only, so two threads dropping the connection
    // cannot close it twice.
    const int c = connection_.exchange(-1);
    if (c >= 0) {
      shutdown(c, SHUT_RDWR);
      close(c);
    }
  }
  int wakeFd_;
};

std::shared_ptr<PipeEnd> PipeOf(HANDLE h) {
  auto pipe = LookupHandleAs<PipeEnd>(h);
  if (!pipe) SetLastError(ERROR_INVALID_HANDLE);
  return pipe;
}

// Whether a live server holds the lock file of `path`.
bool ServerListens(const std::string& path) {
  const int fd = open((path + ".lock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // The lock file outlives its server, so its existence proves nothing; only a lock that cannot be
  // taken does. flock also conflicts between two opens in one process, so a server in this process
  // is found too. Closing releases a lock taken by the test.
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return !free;
}

std::shared_ptr<Listener> ListenOn(const std::string& path) {
  auto listener = std::make_shared<Listener>();
  listener->path = path;
  listener->lockFd =
      KeepAboveStandardDescriptors(open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (listener->lockFd < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  // The lock must come before the unlink below, which would otherwise remove the socket of a live
  // server. It lasts until lockFd is closed or the process ends.
  if (flock(listener->lockFd, LOCK_EX | LOCK_NB) != 0) {
    SetLastError(ERROR_PIPE_BUSY);  // a server of another process has the name
    return nullptr;
  }
  unlink(path.c_str());  // a socket left by a server that died
  const int fd = KeepAboveStandardDescriptors(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  const sockaddr_un address = AddressOf(path);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, SOMAXCONN) != 0) {
    SetLastErrorFromErrno(errno);
    // Closed here because the Listener has not been given fd yet; its destructor then releases
    // only the lock.
    if (fd >= 0) close(fd);
    return nullptr;
  }
  listener->fd = fd;
  return listener;
}

std::u16string FromAnsi(const char* text) {
  if (!text) return {};
  // A length of -1 makes the count include the terminator, so "ab" gives 3, and pop_back removes
  // the extra character. A failed conversion leaves an empty string.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::u16string out(n > 0 ? static_cast<size_t>(n) : 1, u'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
  out.pop_back();
  return out;
}

HANDLE CreateFileA(const char* name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                   HANDLE templateFile) {
  if (!name) return CreateFileW(nullptr, access, share, security, disposition, flags, templateFile);
  return CreateFileW(FromAnsi(name).c_str(), access, share, security, disposition, flags, templateFile);
}
HANDLE CreateNamedPipeA(const char* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                        DWORD inSize, DWORD timeout, void* security) {
  const std::u16string wide = FromAnsi(name);
  // A null name converts to empty text, so null itself is passed on to keep the error for a
  // missing name.
  return CreateNamedPipeW(name ? wide.c_str() : nullptr, openMode, pipeMode, instances, outSize, inSize, timeout,
                          security);
}
BOOL WaitNamedPipeA(const char* name, DWORD timeout) {
  const std::u16string wide = FromAnsi(name);
  return WaitNamedPipeW(name ? wide.c_str() : nullptr, timeout);
}

}  // namespace

bool IsPipeName(std::u16string_view name) {
  // The prefix alone is not a pipe name; at least one character must follow it.
  return name.size() > kPipePrefix.size() && EqualNoCase(name.substr(0, kPipePrefix.size()), kPipePrefix);
}

HANDLE OpenPipeClient(std::u16string_view name, DWORD) {
  const std::string path = SocketPath(name);
  if (path.empty()) return INVALID_HANDLE_VALUE;
  const int fd = KeepAboveStandardDescriptors(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return INVALID_HANDLE_VALUE;
  }
  const sockaddr_un address = AddressOf(path);
  int result;
  do result = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved first, because close may change errno.
    const int err = errno;
    close(fd);
    SetLastError(err == EAGAIN ? ERROR_PIPE_BUSY : ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Checked before a handle exists, so no data goes to a server of another user that took the
  // name.
  if (!PeerIsThisUser(fd)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  auto end = std::make_shared<PipeEnd>();
  end->connection_.store(fd);
  SetLastError(ERROR_SUCCESS);
  return InsertHandle(end);
}

HANDLE CreateNamedPipeW(const char16_t* name, DWORD, DWORD, DWORD instances, DWORD, DWORD, DWORD, void*) {
  // The instance count is only checked for range and not enforced. The modes, buffer sizes and
  // timeout have no effect.
  if (!name || instances == 0 || instances > PIPE_UNLIMITED_INSTANCES) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = SocketPath(name);
  if (path.empty()) return INVALID_HANDLE_VALUE;
  PipeRegistry& r = Registry();
  std::shared_ptr<Listener> listener;
  {
    // Held through ListenOn, so two threads creating the same name share one Listener instead of
    // competing for its lock file.
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.listeners.find(path);
    // Gives null when the last server end has gone, and the stale entry is then replaced below.
    if (it != r.listeners.end()) listener = it->second.lock();
    if (!listener) {
      listener = ListenOn(path);
      if (!listener) return INVALID_HANDLE_VALUE;
      r.listeners[path] = listener;
    }
  }
  auto end = std::make_shared<PipeEnd>();
  end->listener_ = std::move(listener);
  SetLastError(ERROR_SUCCESS);
  return InsertHandle(end);
}

// The second argument is ignored, so the call waits until a client comes or the end is closed.
BOOL ConnectNamedPipe(HANDLE pipe, void*) {
  auto end = PipeOf(pipe);
  return end ? end->Connect() : 0;
}

BOOL DisconnectNamedPipe(HANDLE pipe) {
  auto end = PipeOf(pipe);
  return end ? end->Disconnect() : 0;
}

BOOL WaitNamedPipeW(const char16_t* name, DWORD) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string path = SocketPath(name);
  if (path.empty()) return 0;
  // A listening server takes every client into its backlog at once, so
  // there is never an instance to wait for: it listens or it does not.
  if (!ServerListens(path)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  return 1;
}

BOOL PeekNamedPipe(HANDLE pipe, void* buffer, DWORD size, DWORD* bytesRead, DWORD* totalAvailable,
                   DWORD* bytesLeftThisMessage) {
  auto end = PipeOf(pipe);
  return end ? end->Peek(buffer, size, bytesRead, totalAvailable, bytesLeftThisMessage) : 0;
}

BOOL SetNamedPipeHandleState(HANDLE pipe, DWORD*, DWORD*, DWORD*) {
  // Reads already wait for their whole count, whatever the mode asks.
  return PipeOf(pipe) ? 1 : 0;
}

// Pairs function names with their addresses. The forms taking ANSI names are local to this unit
// and leave it only through this table. A caller must cast each pointer back to the function's own
// type before calling it.
std::vector<std::pair<const char*, FARPROC>> KernelModuleFunctions() {
  return {
      {"CreateFileA", reinterpret_cast<FARPROC>(&CreateFileA)},
      {"CreateFileW", reinterpret_cast<FARPROC>(&CreateFileW)},
      {"ReadFile", reinterpret_cast<FARPROC>(&ReadFile)},
      {"WriteFile", reinterpret_cast<FARPROC>(&WriteFile)},
      {"PeekNamedPipe", reinterpret_cast<FARPROC>(&PeekNamedPipe)},
      {"FlushFileBuffers", reinterpret_cast<FARPROC>(&FlushFileBuffers)},
      {"CloseHandle", reinterpret_cast<FARPROC>(&CloseHandle)},
      {"CreateNamedPipeA", reinterpret_cast<FARPROC>(&CreateNamedPipeA)},
      {"CreateNamedPipeW", reinterpret_cast<FARPROC>(&CreateNamedPipeW)},
      {"ConnectNamedPipe", reinterpret_cast<FARPROC>(&ConnectNamedPipe)},
      {"SetNamedPipeHandleState", reinterpret_cast<FARPROC>(&SetNamedPipeHandleState)},
      {"DisconnectNamedPipe", reinterpret_cast<FARPROC>(&DisconnectNamedPipe)},
      {"WaitNamedPipeA", reinterpret_cast<FARPROC>(&WaitNamedPipeA)},
      {"WaitNamedPipeW", reinterpret_cast<FARPROC>(&WaitNamedPipeW)},
  };
}

}  // namespace vorn
