/*
 * Keeps two independent tables of names and numbers behind the exported functions, which only
 * choose the table and turn a null name away. AtomTable holds two maps that mirror each other:
 * byName_ finds the number of a folded name, entries_ holds the name and its count. Both change
 * together under lock_. Integer atoms are answered before the lock is taken, as they have no
 * entry.
 */
#include "host/os/atoms.h"

#include <map>
#include <mutex>
#include <string>

#include "host/os/errors.h"
#include "host/os/text.h"

namespace vorn {
namespace {

class AtomTable {
 public:
  // Adding and finding both come here; only create raises the count, so a found atom needs no
  // Delete of its own.
  ATOM Add(const char16_t* name, bool create) {
    ATOM integer = 0;
    switch (IntegerAtom(name, integer)) {
      case 1:
        return integer;
      case -1:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      default:
        break;
    }
    const std::u16string text(name);
    if (text.empty() || text.size() > 255) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::lock_guard<std::mutex> guard(lock_);
    auto it = byName_.find(FoldText(text));
    if (it != byName_.end()) {
      // The first spelling stays: after Foo, adding FOO returns the same atom with two references,
      // and Name still answers Foo.
      if (create) ++entries_[it->second].references;
      return it->second;
    }
    if (!create) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return 0;
    }
    // Takes the lowest free number, so the number of a deleted atom can come back for another
    // name. The wider counter can pass 0xFFFF, which ends the loop when all 16384 numbers are
    // taken.
    for (unsigned a = MAXINTATOM; a <= 0xFFFF; ++a) {
      if (entries_.count(static_cast<ATOM>(a))) continue;
      entries_[static_cast<ATOM>(a)] = Entry{text, 1};
      byName_[FoldText(text)] = static_cast<ATOM>(a);
      return static_cast<ATOM>(a);
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }

  ATOM Delete(ATOM atom) {
    if (atom < MAXINTATOM) return 0;
    std::lock_guard<std::mutex> guard(lock_);
    auto it = entries_.find(atom);
    if (it == entries_.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return atom;
    }
    if (--it->second.references == 0) {
      // The name goes first, because its key is made from the text inside the entry.
      byName_.erase(FoldText(it->second.name));
      entries_.erase(it);
    }
    return 0;
  }

  UINT Name(ATOM atom, char16_t* buffer, int size) {
    // Checked before the atom, since the later failures write a terminator to buffer[0].
    if (!buffer || size <= 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::u16string text;
    if (atom == 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      buffer[0] = 0;
      return 0;
    }
    if (atom < MAXINTATOM) {
      text = u"#" + Utf8ToUtf16(std::to_string(atom));
    } else {
      std::lock_guard<std::mutex> guard(lock_);
      auto it = entries_.find(atom);
      if (it == entries_.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        buffer[0] = 0;
        return 0;
      }
      text = it->second.name;
    }
    return static_cast<UINT>(CopyTruncated(text, buffer, static_cast<size_t>(size)));
  }

 private:
  // 1 with the number for an integer atom, 0 for a name, -1 for 0 or a
  // number beyond the integer range.
  static int IntegerAtom(const char16_t* name, ATOM& out) {
    // Tested before any character is read: such a name is a number carried in a pointer, not an
    // address.
    if (IS_INTRESOURCE(name)) {
      out = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
      return out && out < MAXINTATOM ? 1 : -1;
    }
    if (name[0] != u'#' || !name[1]) return 0;
    unsigned long v = 0;
    for (const char16_t* p = name + 1; *p; ++p) {
      if (*p < u'0' || *p > u'9') return 0;
      v = v * 10 + static_cast<unsigned long>(*p - u'0');
      // Stopping here keeps v from overflowing on long digit strings: #49151 is an integer atom
      // and #49152 is refused, while #12a is an ordinary name.
      if (v >= MAXINTATOM) return -1;
    }
    out = static_cast<ATOM>(v);
    return v ? 1 : -1;
  }

  struct Entry {
    std::u16string name;
    unsigned references;
  };
  std::mutex lock_;
  std::map<ATOM, Entry> entries_;
  std::map<std::u16string, ATOM> byName_;
};

AtomTable& Local() {
  static AtomTable table;
  return table;
}

AtomTable& Global() {
  static AtomTable table;
  return table;
}

}  // namespace

ATOM AddAtomW(const char16_t* name) { return name ? Local().Add(name, true) : 0; }
ATOM FindAtomW(const char16_t* name) { return name ? Local().Add(name, false) : 0; }
ATOM DeleteAtom(ATOM atom) { return Local().Delete(atom); }
UINT GetAtomNameW(ATOM atom, char16_t* buffer, int size) { return Local().Name(atom, buffer, size); }
ATOM GlobalAddAtomW(const char16_t* name) { return name ? Global().Add(name, true) : 0; }
ATOM GlobalFindAtomW(const char16_t* name) { return name ? Global().Add(name, false) : 0; }
ATOM GlobalDeleteAtom(ATOM atom) { return Global().Delete(atom); }
UINT GlobalGetAtomNameW(ATOM atom, char16_t* buffer, int size) { return Global().Name(atom, buffer, size); }

}  // namespace vorn
