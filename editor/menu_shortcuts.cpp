#include "editor/menu_shortcuts.h"

#include "host/os/user_types.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {

constexpr unsigned kTextCtrl = 32800, kTextShift = 32801, kTextAlt = 32802;

std::u16string KeyName(UINT key) {
  switch (key) {
    case VK_RETURN: return std::u16string(ResourceString(32826));
    case VK_PRIOR: return std::u16string(ResourceString(32817));
    case VK_NEXT: return std::u16string(ResourceString(32818));
    case 0x2D: return std::u16string(ResourceString(32821));  // Insert
    case 0x2E: return std::u16string(ResourceString(32819));  // Delete
    case 0x6A: return std::u16string(ResourceString(32842));  // keypad *
    case 0x6B: return std::u16string(ResourceString(32840));  // keypad +
    case 0x6D: return std::u16string(ResourceString(32841));  // keypad -
    default: break;
  }
  if (key >= VK_F1 && key < VK_F1 + 24) {
    std::string n = std::to_string(key - VK_F1 + 1);
    return u"F" + std::u16string(n.begin(), n.end());
  }
  return std::u16string(1, char16_t(key));
}

}  // namespace

std::u16string AcceleratorText(const ACCEL& a) {
  std::u16string text;
  if ((a.fVirt & FVIRTKEY) == 0) return std::u16string(ResourceString(kTextCtrl)) + char16_t(a.key + 64);
  if (a.fVirt & FSHIFT) text += ResourceString(kTextShift);
  if (a.fVirt & FCONTROL) text += ResourceString(kTextCtrl);
  if (a.fVirt & FALT) text += ResourceString(kTextAlt);
  return text + KeyName(a.key);
}

void WriteMenuShortcuts(HMENU menu, const std::vector<ACCEL>& accelerators) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      WriteMenuShortcuts(sub, accelerators);
      continue;
    }
    if (state & (MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK)) continue;
    UINT id = GetMenuItemID(menu, i);
    const ACCEL* found = nullptr;
    for (const ACCEL& a : accelerators)
      if (a.cmd == id) {
        found = &a;
        break;
      }
    if (found == nullptr) continue;
    char16_t buffer[128] = {};
    GetMenuStringW(menu, UINT(i), buffer, 128, MF_BYPOSITION);
    std::u16string text(buffer);
    size_t tab = text.find(u'\t');
    if (tab != std::u16string::npos) text.resize(tab);
    text += u"\t" + AcceleratorText(*found);
    ModifyMenuW(menu, UINT(i), MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), id, text.c_str());
  }
}

std::vector<ACCEL> AcceleratorsOf(HACCEL table) {
  if (table == nullptr) return {};
  int n = CopyAcceleratorTableW(table, nullptr, 0);
  std::vector<ACCEL> entries(size_t(n > 0 ? n : 0));
  if (n > 0) CopyAcceleratorTableW(table, entries.data(), n);
  return entries;
}

}  // namespace vorn::editor
