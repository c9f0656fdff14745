/*
 * Carries out the editing steps on a tree of menu items whose live menu objects hang below a root
 * menu object. A step typically changes the tree, calls RelinkMenuObjects so that the objects'
 * parents follow it, marks the design modified and ends in HandleKey, often with kMenuNoKey, which
 * opens the current item again through the view. root_ is the first top-level item and current_
 * the selected one, so a step that places an item before the first, or removes the first, must
 * move root_ too. The view is optional and is tested before each call.
 */
#include "design/menu/menu_design.h"

#include <vector>

#include "engine/interp/exceptions.h"
#include "engine/interp/procedure_files.h"
#include "engine/objects/file_names.h"
#include "engine/objects/property_bag.h"
#include "forms/menus/menu_bar.h"
#include "forms/menus/menu_classes.h"
#include "forms/menus/menu_item.h"
#include "forms/menus/popup_menu.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kMenuEditText = 33114, kMenuUndoText = 33115, kMenuCutText = 33116, kMenuCopyText = 33117,
                   kMenuPasteText = 33118, kMenuWindowText = 33119;

// The name an inserted text gives its item: the part before the Tab
// without "&", cut at "(", lower-cased.
std::u16string MenuItemNameOfText(std::u16string_view before) {
  // "Cu&t" gives "cut". Text that starts with "(" gives an empty name, which InsertTextItem does
  // not set.
  std::u16string name;
  for (char16_t c : before) {
    if (c == u'(') break;
    if (c != u'&') name += c;
  }
  return LowerText(name);
}

// Every role of the bar holding the menu object goes.
void ClearMenuRolesOf(CPellanWinMenuBar* bar, const CPellanWinMenu* menu) {
  static constexpr CPellanWinMenuBar::Reference kOrder[] = {
      CPellanWinMenuBar::kEditCutMenu, CPellanWinMenuBar::kEditCopyMenu, CPellanWinMenuBar::kEditPasteMenu,
      CPellanWinMenuBar::kEditUndoMenu, CPellanWinMenuBar::kWindowMenu};
  for (CPellanWinMenuBar::Reference which : kOrder)
    if (bar->ReferenceItem(which) == menu) {
      bar->ReferenceAccessor(which, nullptr, true);
      return;
    }
}

}  // namespace

CMenuDesign::CMenuDesign() = default;

CMenuDesign::~CMenuDesign() {
  // The items go first, then the root object, then the form the menu objects belong to. The
  // procedure file closes last, since those objects may be of a class it declares.
  ReleaseItems();
  ReleaseRootMenu();
  ReleaseOwnerForm();
  if (!fileName_.empty()) GetFileNameManager().Release(fileName_);
  if (!loadedFile_.empty()) CloseProcedureFile(loadedFile_, false);
}

CPellanWinMenu* CMenuDesign::RootMenu() const {
  // Null both without a root object and when that object has no menu interface, so callers test
  // the result before they ask for the bar.
  auto* props = rootObject_ ? QueryAs<IMenuProps>(rootObject_, kIidMenuProps) : nullptr;
  return props ? props->MenuItem() : nullptr;
}

ISupports* CMenuDesign::NewItemObject() {
  CPellanWinMenu* menu = NewDesignerMenuItem(nullptr, DesignerMenuKind::kMenu);
  return menu->GetDispatchBag(true);
}

void CMenuDesign::ClearMenuBarRole(CMenuItem* item) {
  CPellanWinMenu* root = RootMenu();
  CPellanWinMenuBar* bar = root ? root->AsMenuBar() : nullptr;
  if (bar && item->Menu()) ClearMenuRolesOf(bar, item->Menu());
}

void CMenuDesign::ReleaseOwnerForm() {
  if (!ownerForm_) return;
  // The form's members are released before the design's own count on it. The pointer is cleared
  // afterwards, which makes a second call harmless.
  if (IBDispatch* members = GetMemberContainer(ownerForm_)) members->ReleaseObject();
  ownerForm_->Release();
  ownerForm_ = nullptr;
}

void CMenuDesign::ReleaseItems() {
  if (root_) {
    root_->DeleteFollowing();
    // Remove works on root_ itself (HandleKey looks at root_ again after such a call), so the item
    // is reached through a copy of the pointer.
    CMenuItem* root = root_;
    root->Remove(root_);
  }
  root_ = current_ = nullptr;
}

void CMenuDesign::RelinkMenuObjects() {
  if (root_ && rootObject_) root_->RelinkParents(rootObject_);
}

void CMenuDesign::SetModified(bool on) {
  // The view hears of real changes only, so typing letter after letter does not set the caption
  // again each time.
  if (modified_ == on) return;
  modified_ = on;
  if (view_) view_->StateChanged();
}

void CMenuDesign::MarkModified() { SetModified(true); }

void CMenuDesign::Activate(bool focus) {
  if (view_) view_->ActivateCurrentItem(focus);
}

// ---- keys ----

void CMenuDesign::HandleKey(unsigned key, bool shift, bool ctrl) {
  if (!current_) return;
  CMenuItem* const current = current_;
  // A key that does not apply leaves target at the current item, which is then simply opened
  // again. A null target means there is nowhere to go.
  CMenuItem* target = current;
  bool changed = false;
  const bool bar = current->IsBarItem();
  const bool filled = !current->IsSeparator() && current->HasText();
  switch (key) {
    case kMenuKeyTab:
      if (shift && !ctrl) {
        // Shift+Tab goes back: to the previous item, or from the first of a list to its owner.
        // Ctrl+Tab stays where it is, and a plain Tab acts as Right.
        target = current->Previous() ? current->Previous() : current->Parent();
        break;
      }
      if (ctrl) break;
      [[fallthrough]];
    case kMenuKeyRight:
      // An item without text leads no further, so a row of empty items cannot be made by holding
      // the key.
      if (!filled) break;
      if (bar) {
        target = current->Next();
        // At the end of the bar Right makes a new item after the current one; in a submenu it
        // opens or makes the next level instead.
        if (!target) target = current->InsertSibling(nullptr, false), changed = true;
      } else {
        target = current->FirstChild();
        if (!target) target = current->InsertFirstChild(), changed = true;
      }
      break;
    case kMenuKeyEnter:
    case kMenuKeyDown:
      // A separator counts as filled here, unlike for Right: one can go below it in its list, but
      // it gets no submenu.
      if (!current->IsSeparator() && !current->HasText()) break;
      if (bar) {
        target = current->FirstChild();
        if (!target) target = current->InsertFirstChild(), changed = true;
      } else {
        target = current->Next();
        if (!target) target = current->InsertSibling(nullptr, false), changed = true;
      }
      break;
    case kMenuKeyLeft:
      target = bar ? current->Previous() : current->Parent();
      break;
    case kMenuKeyUp:
      if (bar) break;
      if (current->Previous())
        target = current->Previous();
      else if (current->Parent())
        target = current->Parent();
      break;
    case kMenuKeyInsert:
      target = current->InsertSibling(nullptr, true);
      // An item inserted before the first top-level one becomes the start of the tree.
      if (current == root_) root_ = target;
      changed = true;
      break;
    case kMenuKeyDelete:
      // The selection after a delete goes to the next item, else the previous. With neither,
      // target stays the current item and is exchanged below for what Remove returns.
      target = current->Next() ? current->Next() : current->Previous() ? current->Previous() : current;
      break;
    default: break;
  }
  // Left on the first bar item ends here, before the editor closes, so the item stays open as it
  // was.
  if (!target) return;
  if (view_) view_->CloseEditor();
  current->editing = false;
  // Besides Delete, an empty item goes when it is left or re-selected. Right and Down are excepted
  // because they stay on an item without text, which would otherwise vanish under the cursor.
  if (key == kMenuKeyDelete ||
      (key != kMenuKeyRight && key != kMenuKeyDown && current->IsEmptyPlaceholder(root_))) {
    const bool wasRoot = current == root_;
    CMenuItem* replacement = current->Remove(root_);
    current_ = nullptr;
    if (target == current) target = replacement;
    // When the first item went, the selection takes the new start of the tree, whatever target
    // was. An emptied tree gets a blank item, so there is still one to type in.
    if (wasRoot) {
      if (!root_) root_ = new CMenuItem(this);
      target = root_;
    }
    if (!target) target = root_;
    changed = true;
  }
  if (changed) {
    // The menu objects must follow the new tree before Activate lays it out and shows the item.
    RelinkMenuObjects();
    MarkModified();
  }
  current_ = target;
  Activate(true);
}

// Sets the selection without opening the editor: callers follow with HandleKey(kMenuNoKey) or
// ActivateCurrentItem. A null item clears the selection, except when an empty item was just
// removed; then root_ is taken.
void CMenuDesign::SelectItem(CMenuItem* item) {
  if (view_) view_->CloseEditor();
  if (current_) current_->editing = false;
  if (current_ && current_->IsEmptyPlaceholder(root_)) {
    CMenuItem* const old = current_;
    current_ = nullptr;
    CMenuItem* replacement = old->Remove(root_);
    // The item asked for may be the empty one just deleted, so its replacement stands in for the
    // dead pointer.
    if (item == old) item = replacement;
    if (!item) item = root_;
    RelinkMenuObjects();
  }
  current_ = item;
}

void CMenuDesign::StoreText(std::u16string_view text) {
  // The window stores the editor's text before each key, so unchanged text must not mark the
  // design modified.
  if (!current_ || current_->GetText() == text) return;
  current_->SetText(text);
  MarkModified();
}

std::vector<int> CMenuDesign::SelectionPath() const {
  std::vector<int> path;
  // The second entry in the submenu of the third bar item gives {2, 3}: the innermost position
  // comes first.
  for (CMenuItem* item = current_; item; item = item->Parent()) path.push_back(item->Position());
  return path;
}

void CMenuDesign::RestoreSelectionPath(const std::vector<int>& path) {
  CMenuItem* item = root_;
  // Read from the back: {2, 3} takes two steps to the third top-level item, enters its submenu and
  // takes one step to the second entry. In a shorter list the walk stops at the last item, and
  // without a submenu it stays on the owner.
  for (auto it = path.rbegin(); item && it != path.rend(); ++it) {
    for (int step = 1; step < *it && item->Next(); ++step) item = item->Next();
    if (it + 1 != path.rend() && item->FirstChild()) item = item->FirstChild();
    else if (it + 1 != path.rend()) break;
  }
  if (item) SelectItem(item);
  HandleKey(kMenuNoKey);
}

// ---- inserted items ----

CMenuItem* CMenuDesign::InsertTextItem(CMenuItem* reference, std::u16string_view text, bool child) {
  CMenuItem* item = nullptr;
  if (child) {
    item = reference->InsertFirstChild();
  } else if (reference->Parent() || reference->Previous()) {
    item = reference->InsertSibling(nullptr, true);
  } else if (reference->HasText()) {
    // The first top-level item has text already, so the new one goes before it and becomes root_.
    item = reference->InsertSibling(nullptr, true);
    root_ = item;
  } else {
    item = reference;
  }
  MarkModified();
  // "Cu&t", Tab, "Ctrl+X" gives the shortcut "Ctrl+X", the name "cut" and the text "Cu&t". Without
  // a Tab the whole text is kept and neither shortcut nor name is set.
  const size_t tab = text.find(u'\t');
  const std::u16string_view before = text.substr(0, tab);
  if (tab != std::u16string_view::npos) {
    item->SetShortCut(text.substr(tab + 1));
    if (const std::u16string name = MenuItemNameOfText(before); !name.empty()) item->SetName(name);
  }
  item->SetText(before);
  return item;
}

void CMenuDesign::InsertSeparator() {
  if (!current_ || current_->IsBarItem()) return;
  HandleKey(kMenuKeyInsert);
  // The new item must be a separator before the kMenuNoKey pass, which removes an empty item.
  if (current_) current_->SetSeparator(true);
  HandleKey(kMenuNoKey);
}

void CMenuDesign::InsertEditMenu() {
  CPellanWinMenu* root = RootMenu();
  CPellanWinMenuBar* bar = root ? root->AsMenuBar() : nullptr;
  if (!current_ || !bar) return;
  if (view_) view_->CloseEditor();
  // Relinks in its destructor, so the objects match the tree even when an insertion throws
  // halfway.
  struct Relink {
    CMenuDesign& design;
    ~Relink() { design.RelinkMenuObjects(); }
  };
  CMenuItem* entry = nullptr;
  struct Role {
    CMenuItem* item;
    CPellanWinMenuBar::Reference which;
  };
  std::vector<Role> roles;
  {
    Relink relink{*this};
    entry = InsertTextItem(current_, ResourceString(kMenuEditText), false);
    // The submenu is built from its end: Paste goes in as the first child, then Copy, Cut and Undo
    // each before the one placed last, which reads Undo, Cut, Copy, Paste.
    CMenuItem* item = InsertTextItem(entry, ResourceString(kMenuPasteText), true);
    roles.push_back({item, CPellanWinMenuBar::kEditPasteMenu});
    static constexpr struct {
      unsigned text;
      CPellanWinMenuBar::Reference which;
    } kBefore[] = {{kMenuCopyText, CPellanWinMenuBar::kEditCopyMenu},
                   {kMenuCutText, CPellanWinMenuBar::kEditCutMenu},
                   {kMenuUndoText, CPellanWinMenuBar::kEditUndoMenu}};
    for (const auto& step : kBefore) {
      item = InsertTextItem(item, ResourceString(step.text), false);
      roles.push_back({item, step.which});
    }
  }
  // The roles once the items hang below the bar.
  for (const Role& role : roles) {
    bar->ReferenceAccessor(role.which, role.item->Object(), true);
    role.item->menuBarRole = true;
  }
  current_ = entry;
  HandleKey(kMenuNoKey);
}

void CMenuDesign::InsertWindowMenu() {
  CPellanWinMenu* root = RootMenu();
  CPellanWinMenuBar* bar = root ? root->AsMenuBar() : nullptr;
  if (!current_ || !bar) return;
  if (view_) view_->CloseEditor();
  CMenuItem* item = InsertTextItem(current_, ResourceString(kMenuWindowText), false);
  // Selecting and linking come before the role, so a refusal below leaves a complete, current
  // item.
  current_ = item;
  RelinkMenuObjects();
  HandleKey(kMenuNoKey);
  try {
    bar->ReferenceAccessor(CPellanWinMenuBar::kWindowMenu, item->Object(), true);
    item->menuBarRole = true;
  } catch (const RuntimeError&) {
    // A bar that refuses the window role keeps the item without it.
  }
}

void CMenuDesign::ToggleMenuKind() {
  if (view_) view_->CloseEditor();
  // The items' menu objects leave the old root before it goes.
  if (CPellanWinMenu* old = RootMenu())
    while (!old->children.empty()) old->RemoveChild(old->children.back());
  for (CMenuItem* item = root_; item; item = item->Next()) item->menuBarRole = false;
  ReleaseRootMenu();
  CreateRootMenu(!popup_);
  RelinkMenuObjects();
  if (!fileName_.empty()) {
    std::u16string renamed = fileName_;
    // Only a dot after the last path separator starts an extension: "main.mnu" becomes "main.pop",
    // while "my.app\menu" keeps its folder and becomes "my.app\menu.pop".
    const size_t cut = renamed.find_last_of(u"\\/:");
    const size_t dot = renamed.rfind(u'.');
    if (dot != std::u16string::npos && (cut == std::u16string::npos || dot > cut)) renamed.resize(dot);
    renamed += popup_ ? u".pop" : u".mnu";
    CFileNameManager& names = GetFileNameManager();
    // The design gives up its old name before it asks for the new one, so its own reservation
    // cannot count as another design's.
    names.Release(fileName_);
    // A name another design holds leaves this one untitled.
    if (names.Holds(renamed)) {
      fileName_.clear();
    } else {
      fileName_ = renamed;
      names.Reserve(fileName_);
    }
  }
  MarkModified();
  if (view_) view_->StateChanged();
  HandleKey(kMenuNoKey);
}

// ---- moving ----

bool CMenuDesign::CanMoveItem(CMenuItem* item, CMenuItem* target) {
  // A null target is what a drop on empty space gives, and it is refused like a drop into the
  // item's own submenu.
  if (!item || !target) return false;
  if (item->IsSeparator()) return target != item && !target->IsBarItem();
  return !target->IsWithin(item);
}

bool CMenuDesign::MoveItem(CMenuItem* item, CMenuItem* target) {
  if (!CanMoveItem(item, target)) return false;
  if (view_) view_->CloseEditor();
  item->editing = false;
  item->Unlink(root_);
  // Asked after Unlink, which may move root_. When the first item goes before the second, the
  // second is root_ by now, and the moved item must become root_ again.
  const bool wasRoot = target == root_;
  target->InsertSibling(item, true);
  if (wasRoot) root_ = item;
  current_ = item;
  RelinkMenuObjects();
  MarkModified();
  HandleKey(kMenuNoKey);
  return true;
}

}  // namespace vorn
