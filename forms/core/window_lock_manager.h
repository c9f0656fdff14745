// CWindowLockManager: the program's one stack of held windows. While a
// window handles a message, the framework's window procedure and the control
// base's own procedure hold it here, and with it its language object, so
// that a handler that closes or releases the window's form frees it only
// once the message is handled. Holds nest, the innermost on top; WindowHold
// is the scope that takes one and gives it back on every way out, a throw
// too. Refcount leaves the holds out (CountHeldReferences, registered with
// the object model).
//
// It lives with the form core, not with the designer: every program that
// runs forms needs the holds (the runtime has no designer), the control base
// takes them directly, and counting them needs the control's container chain.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn {

class CWnd;
struct ILockObjectOverload;

class CWindowLockManager {
 public:
  // The program's stack, made on first use with its null bottom entry; it
  // lives as long as the process (windows going at its end still find it).
  static CWindowLockManager& Instance();
  CWindowLockManager();

  // A window without a language object is not held (0). Otherwise it is
  // held through its interface 7 when it answers one, else by one reference
  // on its object part and one on its language object, and pushed (1).
  int Lock(CWnd* window);
  // Pops the top entry and gives its hold back, only when that entry is the
  // window's; any other call changes nothing.
  void Unlock(CWnd* window);
  // The window object goes (its destructor): each of its entries is cleared
  // but keeps the window's identity, so that the matching Unlock still pops
  // it and the windows below it are let go in turn. What the entry held
  // outside the window (its language object) is given back now; what it
  // held of the window itself ends with the window.
  void ForgetWindow(CWnd* window);
  // The references the holds add to the object: the entries of windows
  // whose language object it is, and the entries of controls inside it (a
  // control's hold also holds every container up to its form). Cleared
  // entries count nothing.
  int CountHeldReferences(ISupports* object) const;
  // The entries above the null bottom, cleared ones too.
  size_t HeldCount() const { return entries_.size() - 1; }

 private:
  struct Entry {
    CWnd* window = nullptr;               // the identity, kept once cleared
    ILockObjectOverload* lock = nullptr;  // the interface 7 that holds it, or
    ISupports* part = nullptr;            // the counted object part
    ISupports* object = nullptr;          // its language object
    bool cleared = false;
  };
  static bool Raises(const Entry& entry, ISupports* object);
  std::vector<Entry> entries_;
};

// Locks (lock 1) or unlocks (0) a window on the program's stack; answers
// what Lock answers, 0 for an unlock.
int LockWindowUpdates(CWnd* window, int lock);

// A hold on a window for the life of the scope.
class WindowHold {
 public:
  explicit WindowHold(CWnd* window);
  ~WindowHold();
  WindowHold(const WindowHold&) = delete;
  WindowHold& operator=(const WindowHold&) = delete;

 private:
  CWnd* window_;
  bool held_;
};

// Makes the stack the framework's hold around every dispatched message and
// the object model's count of held references. Once, at start-up.
void InstallWindowLocks();

}  // namespace vorn
