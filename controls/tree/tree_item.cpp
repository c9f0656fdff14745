#include <algorithm>

#include "controls/tree/tree_view.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_names.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

CPellanTreeItem::CPellanTreeItem(CPellanTreeView* tree, CPellanTreeItem* parent) : tree_(tree), parent_(parent) {
  level_ = parent ? parent->level_ + 1 : 1;
  if (parent)
    parent->children_.push_back(this);
  else
    tree->AddItem(this);
  Insert();
  Apply();
}

CPellanTreeItem::~CPellanTreeItem() {
  if (!released_) TakeOut();
}

ISupports* CPellanTreeItem::QueryInterface(int id) {
  if (id == kIidTreeViewItemProps) return static_cast<ITreeItemProps*>(this);
  return nullptr;
}

ISupports* CPellanTreeItem::Object() {
  if (!object_) {
    CAutoDispatch* made = NewBuiltinObject(kClassTreeItem, static_cast<CSupports*>(this));
    object_ = static_cast<CBDispatchBag*>(made)->Self();
    CSupports::Release();  // the language object holds the item from now on
  }
  return object_;
}

ISupports* CPellanTreeItem::ParentObject() {
  if (parent_) return parent_->Object();
  return tree_ ? tree_->LanguageObject() : nullptr;
}

void CPellanTreeItem::Insert() {
  if (released_ || handle_ || !tree_ || !tree_->Window()) return;
  HTREEITEM under = TVI_ROOT;
  if (parent_) {
    if (!parent_->handle_) return;  // the parent goes first; it takes its children along
    under = parent_->handle_;
  }
  TVINSERTSTRUCTW in{};
  in.hParent = under;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<LPWSTR>(u"TreeItem");
  handle_ = reinterpret_cast<HTREEITEM>(SendMessageW(tree_->Window(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
  if (handle_) tree_->MapHandle(handle_, this);
}

void CPellanTreeItem::Apply() {
  if (!handle_) return;
  Text(text_, true);
  Expanded(expanded_, true);
  Bold(bold_, true);
  WritePictureIndexes();
  ApplyCheckMark();
}

void CPellanTreeItem::ApplyCheckMark() {
  if (tree_->checkBoxes)
    Checked(checked_, true);
  else
    SetState(0, TVIS_STATEIMAGEMASK);
}

void CPellanTreeItem::WritePictureIndexes() {
  if (!handle_) return;
  TVITEMW item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = handle_;
  item.iImage = pictureIndex_[0];
  item.iSelectedImage = pictureIndex_[1];
  SendMessageW(tree_->Window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// A picture is added to the tree's list each time it is set, never shared;
// an item whose text is cleared shows the tree's own picture again (also
// after the list was emptied, so that a later picture is never taken for
// its own).
std::u16string CPellanTreeItem::PictureText(int which, const std::u16string& value, bool set) {
  if (!set || released_ || !tree_) return pictures_[which];
  if (!value.empty()) {
    const int index = tree_->AddItemPicture(value);  // raises before anything changes
    pictures_[which] = value;
    pictureIndex_[which] = index;
  } else {
    pictures_[which].clear();
    pictureIndex_[which] = which;
    if (tree_->NormalCount() > 0 && !tree_->ImagesInUse()) tree_->ClearNormalList();
  }
  WritePictureIndexes();
  return pictures_[which];
}

void CPellanTreeItem::SetState(UINT state, UINT mask) {
  if (!handle_) return;
  TVITEMW item{};
  item.mask = TVIF_STATE | TVIF_HANDLE;
  item.hItem = handle_;
  item.state = state;
  item.stateMask = mask;
  SendMessageW(tree_->Window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// The window deletes an item's branch with it: the descendants that live
// on (their objects held elsewhere) are released, out of any tree.
void CPellanTreeItem::DropBranch() {
  for (CPellanTreeItem* child : children_) {
    child->DropBranch();
    if (child->handle_ && child->tree_) child->tree_->UnmapHandle(child->handle_);
    child->handle_ = nullptr;
    child->parent_ = nullptr;
    child->tree_ = nullptr;
    child->released_ = true;
  }
  children_.clear();
}

void CPellanTreeItem::TakeOut() {
  DropBranch();
  if (parent_)
    std::erase(parent_->children_, this);
  else if (tree_)
    tree_->RemoveItem(this);
  if (handle_ && tree_) {
    tree_->UnmapHandle(handle_);
    if (tree_->Window()) SendMessageW(tree_->Window(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(handle_));
  }
  handle_ = nullptr;
  released_ = true;
}

void CPellanTreeItem::ReleaseBranch() {
  if (released_) return;
  // Children first, the last made first; each takes itself off this list.
  while (!children_.empty()) {
    CPellanTreeItem* last = children_.back();
    last->ReleaseBranch();
    if (!children_.empty() && children_.back() == last) children_.pop_back();
  }
  // A tree that is being destroyed may outlive its language object: its
  // members are not cleared then, they go with it.
  ISupports* parentObject = tree_ && tree_->Closing() ? nullptr : ParentObject();
  CSupports::AddRef();  // alive until the end of this step
  // The window forgets the item's handles: the children's went with them.
  TakeOut();
  if (object_) {
    if (IBDispatch* members = GetMemberContainer(object_)) members->ReleaseObject();
  }
  if (parentObject && nameId != 0xFFFF) {
    IBDispatch* parentMembers = GetMemberContainer(parentObject);
    if (parentMembers && !parentMembers->IsReleased())
      if (const char16_t* name = NameTableText(nameId)) ClearMemberByName(parentObject, name);
  }
  tree_ = nullptr;
  CSupports::Release();
}

// ---- properties ----

std::u16string CPellanTreeItem::Text(const std::u16string& value, bool set) {
  if (set) {
    text_ = value;
    if (handle_) {
      TVITEMW item{};
      item.mask = TVIF_TEXT | TVIF_HANDLE;
      item.hItem = handle_;
      item.pszText = const_cast<LPWSTR>(text_.c_str());
      SendMessageW(tree_->Window(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  return text_;
}

bool CPellanTreeItem::Expanded(bool value, bool set) {
  if (set) {
    expanded_ = value;
    if (handle_) {
      HWND w = tree_->Window();
      SendMessageW(w, TVM_EXPAND, value ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(handle_));
      // A branch whose canExpand refused stays as the window shows it, so
      // that the next expansion is told; a leaf keeps the stored choice.
      if (handle_ && ChildCount() > 0) {
        TVITEMW state{};
        state.mask = TVIF_STATE | TVIF_HANDLE;
        state.hItem = handle_;
        state.stateMask = TVIS_EXPANDED;
        SendMessageW(w, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&state));
        expanded_ = (state.state & TVIS_EXPANDED) != 0;
      }
    }
  }
  return expanded_;
}

bool CPellanTreeItem::Checked(bool value, bool set) {
  if (set) {
    checked_ = value;
    if (handle_ && tree_->checkBoxes) {
      SetState(IndexToStateImageMask(value ? 2 : 1), TVIS_STATEIMAGEMASK);
      InvalidateRect(tree_->Window(), nullptr, 1);
    }
  }
  return checked_;
}

bool CPellanTreeItem::Bold(bool value, bool set) {
  if (set) {
    bold_ = value;
    SetState(value ? TVIS_BOLD : 0, TVIS_BOLD);
  }
  return bold_;
}

std::u16string CPellanTreeItem::Name(const std::u16string& value, bool set) {
  if (set) {
    int32_t id = -1;
    if (CPellanPanelObject::ValidateComponentName(value, ParentObject(), Object(), &id) != 0 || id < 0)
      id = InternNameString(value);
    nameId = static_cast<uint16_t>(id);
  }
  if (nameId == 0xFFFF) {
    const int32_t found = FindPropertyNameOfObject(ParentObject(), Object());
    if (found >= 0) nameId = static_cast<uint16_t>(found);
  }
  const char16_t* text = nameId != 0xFFFF ? NameTableText(nameId) : nullptr;
  return text ? std::u16string(text) : std::u16string();
}

ISupports* CPellanTreeItem::Navigate(UINT code) {
  return handle_ && tree_ ? tree_->NextItemObject(code, handle_) : nullptr;
}

int32_t CPellanTreeItem::ChildCount() {
  if (!handle_ || !tree_) return 0;
  int32_t n = 0;
  for (HTREEITEM h = tree_->NextItem(TVGN_CHILD, handle_); h; h = tree_->NextItem(TVGN_NEXT, h)) ++n;
  return n;
}

bool CPellanTreeItem::Select() {
  return handle_ && SendMessageW(tree_->Window(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(handle_)) != 0;
}
bool CPellanTreeItem::EnsureVisible() {
  return handle_ && SendMessageW(tree_->Window(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(handle_)) != 0;
}
bool CPellanTreeItem::SetAsFirstVisible() {
  return handle_ &&
         SendMessageW(tree_->Window(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(handle_)) != 0;
}
bool CPellanTreeItem::SortChildren() {
  return handle_ && SendMessageW(tree_->Window(), TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(handle_)) != 0;
}

}  // namespace vorn
