/*
 * Turns accelerator tables into the shortcut texts of the editor menus and keeps a template's
 * table, open frames and shared menu in step with the key-map style. ApplyTemplateShortcuts loads
 * the table for a style, hands it to the template and its frames, then walks the menu with the old
 * and the new entries. The templates it has seen stay in one static list of unowned pointers.
 * ApplyShortcutsToEditorTemplates first drops those no longer registered, then repeats the work
 * for the rest.
 */
#include "editor/menu_shortcuts.h"

#include <algorithm>

#include "app/document_templates.h"
#include "editor/scrivo_global.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/doc_template.h"
#include "host/framework/document.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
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
  // F1 to F24 have consecutive codes: VK_F1 + 3 gives 3 + 1, so "F4".
  if (key >= VK_F1 && key < VK_F1 + 24) {
    std::string n = std::to_string(key - VK_F1 + 1);
    return u"F" + std::u16string(n.begin(), n.end());
  }
  // Letter and digit keys have their ASCII code as virtual-key code, so 0x53 becomes "S".
  return std::u16string(1, char16_t(key));
}

}  // namespace

std::u16string AcceleratorText(const ACCEL& a) {
  std::u16string text;
  // Without FVIRTKEY the key is a control character, and adding 64 gives its letter: 19 + 64 = 83,
  // "S". The modifier flags are not looked at here.
  if ((a.fVirt & FVIRTKEY) == 0) return std::u16string(ResourceString(kTextCtrl)) + char16_t(a.key + 64);
  if (a.fVirt & FSHIFT) text += ResourceString(kTextShift);
  if (a.fVirt & FCONTROL) text += ResourceString(kTextCtrl);
  if (a.fVirt & FALT) text += ResourceString(kTextAlt);
  return text + KeyName(a.key);
}

namespace {
// The first match wins when a command has several keys. The result points into the vector, so it
// must not outlive it.
const ACCEL* AcceleratorOfCommand(const std::vector<ACCEL>& accelerators, UINT id) {
  for (const ACCEL& a : accelerators)
    if (a.cmd == id) return &a;
  return nullptr;
}

// Writes the shortcuts; an item whose command only `gone` names (the
// accelerators of the table before) loses the text behind its tab.
void RewriteMenuShortcuts(HMENU menu, const std::vector<ACCEL>& accelerators, const std::vector<ACCEL>& gone) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
    // Pop-ups are handled before the flags are tested, because for them GetMenuState returns the
    // item count in the high byte: 8 items would read as 0x800, the separator flag.
    if (HMENU sub = GetSubMenu(menu, i)) {
      RewriteMenuShortcuts(sub, accelerators, gone);
      continue;
    }
    if (state & (MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK)) continue;
    UINT id = GetMenuItemID(menu, i);
    const ACCEL* found = AcceleratorOfCommand(accelerators, id);
    // An item that neither table names keeps its text, even one with a tab in it.
    if (found == nullptr && AcceleratorOfCommand(gone, id) == nullptr) continue;
    char16_t buffer[128] = {};
    GetMenuStringW(menu, UINT(i), buffer, 128, MF_BYPOSITION);
    std::u16string text(buffer);
    size_t tab = text.find(u'\t');
    // Cutting at the tab first lets the menu be rewritten repeatedly without shortcuts piling up.
    if (tab != std::u16string::npos) text.resize(tab);
    if (found != nullptr) text += u"\t" + AcceleratorText(*found);
    // ModifyMenuW replaces the item's flags, so the grayed and checked states are passed along
    // again.
    ModifyMenuW(menu, UINT(i), MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), id, text.c_str());
  }
}
}  // namespace

void WriteMenuShortcuts(HMENU menu, const std::vector<ACCEL>& accelerators) {
  RewriteMenuShortcuts(menu, accelerators, {});
}

std::vector<ACCEL> AcceleratorsOf(HACCEL table) {
  if (table == nullptr) return {};
  int n = CopyAcceleratorTableW(table, nullptr, 0);
  std::vector<ACCEL> entries(size_t(n > 0 ? n : 0));
  if (n > 0) CopyAcceleratorTableW(table, entries.data(), n);
  return entries;
}

namespace {
std::vector<CDocTemplate*>& EditorTemplates() {
  static std::vector<CDocTemplate*> templates;
  return templates;
}
// Compares the address only, so it can be asked about a template that has already been deleted.
bool StillRegistered(CDocTemplate* t) {
  CWinApp* app = CurrentWinApp();
  if (app == nullptr) return false;
  return std::find(app->documentTemplates.begin(), app->documentTemplates.end(), t) != app->documentTemplates.end();
}
}  // namespace

void ApplyTemplateShortcuts(CDocTemplate& t, int style) {
  std::vector<CDocTemplate*>& seen = EditorTemplates();
  if (std::find(seen.begin(), seen.end(), &t) == seen.end()) seen.push_back(&t);
  HINSTANCE module = CurrentResourceHandle();
  // Style 1 takes the id after the template's, any other style the template's own: for template
  // 100, style 1 tries 101 and then 100.
  HACCEL table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(t.resourceId + UINT(style == 1 ? 1 : 0)));
  if (table == nullptr) table = LoadAcceleratorsW(module, MAKEINTRESOURCEW(t.resourceId));
  if (table == nullptr) return;
  // Read before the table is replaced, since these entries tell which items must lose a shortcut
  // the new table lacks.
  std::vector<ACCEL> before = AcceleratorsOf(t.sharedAccelerators);
  t.sharedAccelerators = table;
  // The frames already open take the keys of the new style too.
  for (CDocument* doc : t.Documents())
    for (CView* view : doc->Views())
      if (auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame())) frame->sharedAccelerators = table;
  if (t.sharedMenu != nullptr) RewriteMenuShortcuts(t.sharedMenu, AcceleratorsOf(table), before);
}

void ApplyShortcutsToEditorTemplates(int style) {
  std::vector<CDocTemplate*>& seen = EditorTemplates();
  seen.erase(std::remove_if(seen.begin(), seen.end(), [](CDocTemplate* t) { return !StillRegistered(t); }),
             seen.end());
  // Walks a copy, because ApplyTemplateShortcuts works on the remembered list itself and may
  // append to it.
  for (CDocTemplate* t : std::vector<CDocTemplate*>(seen)) ApplyTemplateShortcuts(*t, style);
}

void RegisterTemplateShortcutWriter() {
  RegisterEditorTemplateMenuWriter([](CEnvironmentTemplate& t) {
    CScrivoGlobal* global = TheScrivoGlobal();
    ApplyTemplateShortcuts(t, global != nullptr ? global->Style() : (GetScrivoEditorEditSpeedSetting() == 1 ? 1 : 0));
  });
}

}  // namespace vorn::editor
