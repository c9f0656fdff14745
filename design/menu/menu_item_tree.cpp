/*
 * Keeps the item tree of a menu design and computes where each item is drawn. Siblings form doubly
 * linked lists in which only the first item carries the parent pointer, so Parent() walks back to
 * the head, and each edit of a list must hand that pointer on. RelinkParents then carries the
 * tree's shape over to the menu objects behind the items. For display, HideAll and ShowPath set
 * the shown marks and LayoutMenu fills the rectangles; AddShownExtent and HitTest read both, so
 * they need these to have run first.
 */
#include "design/menu/menu_item_tree.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_names.h"
#include "forms/menus/menu_item.h"

namespace vorn {

namespace {

constexpr size_t kShortcutDisplaySize = 33;

// The right and bottom edges lie outside, so of two touching rectangles only one claims a point.
bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Before a menu object joins a parent: its name is the member that holds
// it (a file's constructor names items by assignment), and a name another
// member of the parent holds gives way to a new one, so that no item
// replaces another's member.
void TakeFreeMemberName(CPellanWinMenu* menu, ISupports* parent) {
  if (menu->parent || menu->form) menu->Name({}, false);
  const std::u16string name = menu->NameText();
  // Without a parent there is no member that could clash.
  if (name.empty() || !parent) return;
  CVar held{};
  held.MakeEmpty();
  ReleaseCellOnExit release{held};
  // An item that finds itself under its name is no clash and keeps the name, so relinking an
  // unchanged tree does not rename it here.
  if (GetMemberByName(parent, name.c_str(), held) && held.type == kTypeObject &&
      held.GetObject() != menu->GetDispatchBag(true))
    menu->nameId = InternNameString(UniqueMemberName(parent, u"MENU"));
}

}  // namespace

CMenuItem::CMenuItem(IMenuItemOwner* owner) : owner_(owner), object_(owner->NewItemObject()) {}

// Takes over the caller's reference without an AddRef. A null object is allowed: the item then has
// a place but no menu, as the temporary owner in LayoutMenu does.
CMenuItem::CMenuItem(IMenuItemOwner* owner, ISupports* object) : owner_(owner), object_(object) {}

// Neither unlinks the item nor deletes its submenu: Remove and DestroySubtree do that first. The
// menu is released before the reference, because Menu() reaches it through object_.
CMenuItem::~CMenuItem() {
  if (menuBarRole) owner_->ClearMenuBarRole(this);
  if (CPellanWinMenu* menu = Menu()) menu->ReleaseMenu();
  if (object_) object_->Release();
}

// Null without an object or when the object is no menu. The accessors below then fall back to
// empty text, enabled, unchecked and no separator.
CPellanWinMenu* CMenuItem::Menu() const {
  auto* props = object_ ? QueryAs<IMenuProps>(object_, kIidMenuProps) : nullptr;
  return props ? props->MenuItem() : nullptr;
}

// The caller's reference passes to the item, which is why BuildItemsFromMenu calls AddRef first.
// The object the item was created with is given up here.
void CMenuItem::AttachMenu(ISupports* object) {
  if (CPellanWinMenu* menu = Menu()) menu->ReleaseMenu();
  if (object_) object_->Release();
  object_ = object;
}

bool CMenuItem::IsSeparator() const {
  const CPellanWinMenu* menu = Menu();
  return menu && menu->separator;
}

void CMenuItem::SetSeparator(bool on) {
  if (CPellanWinMenu* menu = Menu()) menu->Separator(on ? 1 : 0, true);
}

std::u16string CMenuItem::GetText() const {
  const CPellanWinMenu* menu = Menu();
  return menu ? menu->text : std::u16string();
}

void CMenuItem::SetText(std::u16string_view text) {
  if (CPellanWinMenu* menu = Menu()) menu->Text(std::u16string(text), true);
}

void CMenuItem::SetShortCut(std::u16string_view text) {
  if (CPellanWinMenu* menu = Menu()) menu->ShortCut(std::u16string(text), true);
}

void CMenuItem::SetName(std::u16string_view text) {
  if (CPellanWinMenu* menu = Menu()) menu->Name(std::u16string(text), true);
}

std::u16string CMenuItem::ShortCutDisplayText() const {
  const CPellanWinMenu* menu = Menu();
  // An item with a submenu shows an arrow in that column, so its shortcut is not displayed even
  // when one is set.
  if (!menu || firstChild_ || menu->shortCut.empty()) return {};
  std::u16string text = menu->ShortcutDisplayText();
  if (text.size() > kShortcutDisplaySize) text.resize(kShortcutDisplaySize);
  return text;
}

bool CMenuItem::IsEnabled() const {
  const CPellanWinMenu* menu = Menu();
  return !menu || menu->enabled;
}

bool CMenuItem::IsChecked() const {
  const CPellanWinMenu* menu = Menu();
  return menu && menu->checked;
}

// ---- the tree ----

CMenuItem* CMenuItem::FirstSibling() {
  CMenuItem* item = this;
  while (item->previous_) item = item->previous_;
  return item;
}

// A later sibling's own parent_ is null, so code outside the list operations must ask here and not
// read the field.
CMenuItem* CMenuItem::Parent() { return FirstSibling()->parent_; }

bool CMenuItem::IsBarItem() { return !owner_->IsPopupDesign() && !Parent(); }

// Counts from 1 at the top: an item in the drop-down of a bar item is on level 2.
int CMenuItem::Level() {
  int level = 1;
  for (CMenuItem* up = Parent(); up; up = up->Parent()) ++level;
  return level;
}

int CMenuItem::Position() {
  int position = 1;
  for (CMenuItem* item = previous_; item; item = item->previous_) ++position;
  return position;
}

// The root is excepted, so saving an empty design does not delete its first item.
bool CMenuItem::IsEmptyPlaceholder(const CMenuItem* root) const {
  return this != root && !firstChild_ && !IsSeparator() && !HasText();
}

// An item counts as within itself; a null ancestor gives false.
bool CMenuItem::IsWithin(const CMenuItem* ancestor) {
  for (CMenuItem* item = this; item; item = item->Parent())
    if (item == ancestor) return true;
  return false;
}

CMenuItem* CMenuItem::InsertFirstChild() {
  auto* item = new CMenuItem(owner_);
  item->parent_ = this;
  item->next_ = firstChild_;
  // The old head hands its parent pointer to the new one, since two heads in one list would break
  // Unlink.
  if (firstChild_) {
    firstChild_->previous_ = item;
    firstChild_->parent_ = nullptr;
  }
  firstChild_ = item;
  return item;
}

CMenuItem* CMenuItem::AppendChild() {
  if (!firstChild_) return InsertFirstChild();
  CMenuItem* last = firstChild_;
  while (last->next_) last = last->next_;
  return last->InsertSibling(nullptr, false);
}

// A null item makes a new one; a given item must be unlinked, as its old links are not repaired
// and its parent pointer is not cleared when it goes after this one. Inserting before the
// top-level head does not move the caller's root pointer, so the caller has to.
CMenuItem* CMenuItem::InsertSibling(CMenuItem* item, bool before) {
  if (!item) item = new CMenuItem(owner_);
  if (before) {
    item->previous_ = previous_;
    item->next_ = this;
    if (previous_) {
      // With A the first child of P, inserting X before A makes X the first child of P and clears
      // A's parent pointer.
      previous_->next_ = item;
    } else {
      // The inserted item becomes the first of the list.
      item->parent_ = parent_;
      if (parent_) parent_->firstChild_ = item;
      parent_ = nullptr;
    }
    previous_ = item;
  } else {
    item->previous_ = this;
    item->next_ = next_;
    if (next_) next_->previous_ = item;
    next_ = item;
  }
  return item;
}

CMenuItem* CMenuItem::AppendSibling() {
  CMenuItem* last = this;
  while (last->next_) last = last->next_;
  return last->InsertSibling(nullptr, false);
}

// Takes the item out together with its submenu, which stays attached. The next sibling inherits
// the parent pointer, and root moves on only when the top-level head leaves.
void CMenuItem::Unlink(CMenuItem*& root) {
  if (parent_) {
    parent_->firstChild_ = next_;
    if (next_) next_->parent_ = parent_;
  } else if (!previous_ && root == this) {
    root = next_;
  }
  if (previous_) previous_->next_ = next_;
  if (next_) next_->previous_ = previous_;
  previous_ = next_ = parent_ = nullptr;
}

CMenuItem* CMenuItem::Remove(CMenuItem*& root) {
  if (firstChild_) {
    // DestroySubtree does not follow the siblings of the item it is given, so these go first.
    firstChild_->DeleteFollowing();
    DestroySubtree(firstChild_);
    firstChild_ = nullptr;
  }
  // Chosen while the links still stand, as Unlink clears them. In A, B, C, removing B gives C and
  // removing C gives B; an only child gives its parent, and the last top-level item gives null.
  CMenuItem* replacement = nullptr;
  if (parent_)
    replacement = next_ ? next_ : parent_;
  else if (previous_)
    replacement = next_ ? next_ : previous_;
  else
    replacement = next_;
  Unlink(root);
  delete this;
  return replacement;
}

void CMenuItem::DeleteFollowing() {
  while (CMenuItem* following = next_) {
    next_ = following->next_;
    if (next_) next_->previous_ = this;
    following->previous_ = following->next_ = nullptr;
    DestroySubtree(following);
  }
}

void CMenuItem::DestroySubtree(CMenuItem* item) {
  // Deepest first: an item's menu object goes after those of its submenu,
  // so that no menu object outlives the one that holds it.
  std::vector<CMenuItem*> order;
  // For P with children A and B the order becomes P, B, A, and the reverse deletes A, B, P.
  std::vector<CMenuItem*> pending{item};
  while (!pending.empty()) {
    CMenuItem* next = pending.back();
    pending.pop_back();
    order.push_back(next);
    for (CMenuItem* child = next->firstChild_; child; child = child->next_) pending.push_back(child);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    (*it)->firstChild_ = nullptr;
    delete *it;
  }
}

// Covers this item and those after it, so it must be called on the head of a list to reach all of
// it.
void CMenuItem::RelinkParents(ISupports* parentObject) {
  std::vector<std::pair<CMenuItem*, ISupports*>> pending{{this, parentObject}};
  while (!pending.empty()) {
    auto [first, parent] = pending.back();
    pending.pop_back();
    std::vector<std::pair<CMenuItem*, ISupports*>> below;
    for (CMenuItem* item = first; item; item = item->next_) {
      if (CPellanWinMenu* menu = item->Menu()) {
        // The name has to be settled before the object joins, because the parent holds it as a
        // member of that name.
        TakeFreeMemberName(menu, parent);
        menu->SetParentObject(parent);
      }
      if (item->firstChild_) below.emplace_back(item->firstChild_, item->object_);
    }
    // The submenus in list order once this list is done.
    pending.insert(pending.end(), below.rbegin(), below.rend());
  }
}

// ---- shown lists ----

void CMenuItem::HideAll() {
  std::vector<CMenuItem*> pending{this};
  while (!pending.empty()) {
    CMenuItem* first = pending.back();
    pending.pop_back();
    for (CMenuItem* item = first; item; item = item->next_) {
      item->shown = false;
      if (item->firstChild_) pending.push_back(item->firstChild_);
    }
  }
}

// Opens the current item's submenu and each list from the item up to the top. It only sets marks,
// so an earlier path stays open unless HideAll ran before.
void CMenuItem::ShowPath(CMenuItem* current) {
  if (!current) return;
  auto showList = [](CMenuItem* any) {
    for (CMenuItem* item = any ? any->FirstSibling() : nullptr; item; item = item->next_) item->shown = true;
  };
  showList(current->firstChild_);
  for (CMenuItem* item = current; item; item = item->Parent()) showList(item);
}

// ---- layout ----

void CMenuItem::Measure(const MenuMetrics& metrics, const CMenuItem* current) {
  // Expects rect.left and rect.top to be set. Empty items and separators are measured as "W" so
  // that they keep a width.
  const std::u16string text = GetText();
  const SIZE size = metrics.extent(IsSeparator() || text.empty() ? std::u16string_view(u"W") : text);
  int width = size.cx, height = size.cy;
  const bool bar = IsBarItem();
  if (this == current || bar) height = metrics.editorHeight;
  // Room for the editor, which is one "W" wider than its text. With a text of 40, "W" of 10 and a
  // check column of 16, a drop-down item is 66 wide; a bar item is 40, or 50 when current.
  if (this == current || !bar) width += metrics.extent(u"W").cx;
  shortcutColumn = 0;
  if (!bar) {
    width += metrics.checkWidth;
    if (firstChild_) {
      // Kept apart from the width, because LayoutSubmenu reserves one common column for the whole
      // list.
      shortcutColumn = metrics.arrowWidth + 4;
    } else if (const std::u16string shortcut = ShortCutDisplayText(); !shortcut.empty()) {
      shortcutColumn = metrics.extent(shortcut).cx + 8;
    }
    height = metrics.editorHeight;
  }
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
}

void CMenuItem::LayoutSubmenu(CMenuItem* owner, bool below, const CMenuItem* current, const MenuMetrics& metrics) {
  std::vector<std::pair<CMenuItem*, bool>> pending{{owner, below}};
  while (!pending.empty()) {
    auto [from, down] = pending.back();
    pending.pop_back();
    const RECT& o = from->rect;
    // A drop-down starts 7 left of its bar item, but not below 0, and 5 under it. A cascade starts
    // 8 right of its owner, a quarter of the owner's height lower unless the owner is first in its
    // list.
    const int x = down ? std::max<int>(o.left - 7, 0) : o.right + 8;
    int y = down ? o.bottom + 5 : o.top + (from->previous_ ? (o.bottom - o.top) / 4 : 0);
    const bool shift = !down && o.right - o.left > 0;
    int widestColumn = 0, rightmost = 0;
    for (CMenuItem* child = from->firstChild_; child; child = child->next_) {
      child->rect.left = x;
      child->rect.top = y;
      child->Measure(metrics, current);
      // Moves the cascade back over its owner's arrow: with an owner ending at 100 and an arrow
      // width of 10, it starts at 108 - 15 = 93. It must follow Measure, which derives the right
      // edge from the left.
      if (shift) {
        child->rect.left -= metrics.arrowWidth + 5;
        child->rect.right -= metrics.arrowWidth + 5;
      }
      y = child->rect.bottom + 3;
      widestColumn = std::max(widestColumn, child->shortcutColumn);
      rightmost = std::max<int>(rightmost, child->rect.right);
    }
    for (CMenuItem* child = from->firstChild_; child; child = child->next_) {
      // A second pass, as the common edge needs every child measured: text edges of 80 and 100
      // with columns of 30 and 0 give 130. Submenus are placed later from this final edge.
      child->rect.right = rightmost + widestColumn;
      if (child->firstChild_) pending.emplace_back(child, false);
    }
  }
}

void CMenuItem::LayoutMenu(CMenuItem* root, const CMenuItem* current, const MenuMetrics& metrics) {
  if (!root) return;
  if (root->owner_->IsPopupDesign()) {
    // The top-level list is a cascade of an owner whose right edge is -8.
    CMenuItem owner(root->owner_, nullptr);
    // The edge of -8 plus the cascade gap of 8 starts the list at 0, and the negative width turns
    // off the shift over an arrow.
    owner.rect = RECT{0, 0, -8, 0};
    owner.firstChild_ = root;
    // The root must not point to this owner, which is gone on return.
    root->parent_ = nullptr;
    LayoutSubmenu(&owner, false, current, metrics);
    owner.firstChild_ = nullptr;
    return;
  }
  int x = 7, bottom = 0;
  for (CMenuItem* item = root; item; item = item->next_) {
    item->rect.left = x;
    item->rect.top = 0;
    item->Measure(metrics, current);
    x = item->rect.right + 7;
    bottom = std::max<int>(bottom, item->rect.bottom);
  }
  for (CMenuItem* item = root; item; item = item->next_) {
    // The common bottom is set before the drop-downs are placed, since they hang from it.
    item->rect.bottom = bottom;
    if (item->firstChild_) LayoutSubmenu(item, true, current, metrics);
  }
}

// Only enlarges the values passed in, so the caller chooses the starting size.
void CMenuItem::AddShownExtent(int& width, int& height) {
  std::vector<CMenuItem*> pending{this};
  while (!pending.empty()) {
    CMenuItem* first = pending.back();
    pending.pop_back();
    for (CMenuItem* item = first; item; item = item->next_) {
      if (item->shown) {
        width = std::max<int>(width, item->rect.right);
        height = std::max<int>(height, item->rect.bottom);
      }
      // ShowPath marks whole lists, so the first child's mark stands for its list.
      if (item->firstChild_ && item->firstChild_->shown) pending.push_back(item->firstChild_);
    }
  }
}

CMenuItem* CMenuItem::HitTest(int x, int y) {
  std::vector<CMenuItem*> pending{this};
  while (!pending.empty()) {
    CMenuItem* first = pending.back();
    pending.pop_back();
    for (CMenuItem* item = first; item; item = item->next_) {
      // A copy is widened over the gap to the next item, leaving the layout alone: a bar item from
      // 7 to 47 answers up to 53, and the next begins at 54.
      RECT r = item->rect;
      if (item->IsBarItem())
        r.right += 7;
      else
        r.bottom += 3;
      // A list is tested in full before its submenus, so where a cascade overlaps its owner, the
      // owner gets the hit.
      if (Contains(r, x, y)) return item;
    }
    // Then the open submenus, the last item's first.
    for (CMenuItem* item = first; item; item = item->next_)
      if (item->firstChild_ && item->firstChild_->shown) pending.push_back(item->firstChild_);
  }
  return nullptr;
}

}  // namespace vorn
