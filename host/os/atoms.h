// Atom tables of the process (the local and the "global" one; every atom use
// is inside the process): names compared regardless of case, numbers from
// 0xC000 with a reference count; "#123" and numbers below 0xC000 are integer
// atoms that need no table. Used by the clipboard formats, window classes
// and the file-preview request.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

inline constexpr ATOM MAXINTATOM = 0xC000;

ATOM AddAtomW(const char16_t* name);
ATOM FindAtomW(const char16_t* name);
ATOM DeleteAtom(ATOM atom);  // 0 on success, the atom when it stays
UINT GetAtomNameW(ATOM atom, char16_t* buffer, int size);
ATOM GlobalAddAtomW(const char16_t* name);
ATOM GlobalFindAtomW(const char16_t* name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomNameW(ATOM atom, char16_t* buffer, int size);

}  // namespace vorn
