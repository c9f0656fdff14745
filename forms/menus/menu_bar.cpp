/*
 * Holds five counted references to menu items and answers them either as items to act on or as
 * lines of source text. ReferenceAccessor fills a slot, and ForgetItem or the destructor gives its
 * count back. An item may be released while a slot still holds its object, so the readers test for
 * that and treat such a slot as empty.
 */
#include "forms/menus/menu_bar.h"

#include "engine/interp/errors.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "forms/menus/menu_owners.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr const char16_t* kReferenceLines[CPellanWinMenuBar::kReferenceCount] = {
    u"this.windowMenu = ", u"this.editCutMenu = ", u"this.editCopyMenu = ", u"this.editPasteMenu = ",
    u"this.editUndoMenu = ",
};

// An object without a member container counts as not released.
bool Released(ISupports* object) {
  IBDispatch* members = GetMemberContainer(object);
  return members && members->IsReleased();
}

}  // namespace

CPellanWinMenuBar::~CPellanWinMenuBar() {
  for (ISupports*& reference : references_) {
    if (reference) reference->Release();
    reference = nullptr;
  }
}

ISupports* CPellanWinMenuBar::QueryInterface(int id) {
  if (id == kIidMenuBarProps) return static_cast<IMenuBarProps*>(this);
  if (id == kIidFinalStreamLines) return static_cast<IFinalStream*>(this);
  return CPellanWinMenu::QueryInterface(id);
}

ISupports* CPellanWinMenuBar::NewDispatchObject() {
  CAutoDispatch* object =
      NewBuiltinObject(kClassMenuBar, static_cast<CSupports*>(static_cast<CPellanWinMenu*>(this)));
  return static_cast<CBDispatchBag*>(object)->Self();
}

CPellanWinMenu* CPellanWinMenuBar::ReferenceItem(Reference which) const {
  ISupports* object = references_[which];
  if (!object || Released(object)) return nullptr;
  auto* props = QueryAs<IMenuProps>(object, kIidMenuProps);
  return props ? props->MenuItem() : nullptr;
}

HMENU CPellanWinMenuBar::WindowMenuHandle() const {
  const CPellanWinMenu* item = ReferenceItem(kWindowMenu);
  return item && item->submenuHandle != -1 ? reinterpret_cast<HMENU>(static_cast<intptr_t>(item->submenuHandle))
                                           : nullptr;
}

ISupports* CPellanWinMenuBar::ReferenceAccessor(Reference which, ISupports* value, bool set) {
  if (set) {
    auto* props = value ? QueryAs<IMenuProps>(value, kIidMenuProps) : nullptr;
    if (value && !props) ThrowRuntimeError(143);
    // Only a direct child passes; an item deeper in this bar's tree is refused like one of another
    // menu.
    if (which == kWindowMenu && props && props->MenuItem()->parent != this) ThrowRuntimeError(33);
    // The new object is counted before the old one is let go, so assigning the object already held
    // cannot free it.
    if (value) value->AddRef();
    if (references_[which]) references_[which]->Release();
    references_[which] = value;
    if (which == kWindowMenu && form) UpdateMenuBar(form);
  }
  ISupports* object = references_[which];
  return object && !Released(object) ? object : nullptr;
}

void CPellanWinMenuBar::ForgetItem(CPellanWinMenu* item) {
  for (ISupports*& reference : references_) {
    if (!reference) continue;
    auto* props = QueryAs<IMenuProps>(reference, kIidMenuProps);
    // An object that still answers as a menu is matched by its item; one that no longer does is
    // dropped only if it is released.
    if (props ? props->MenuItem() != item : !Released(reference)) continue;
    reference->Release();
    reference = nullptr;
  }
}

int CPellanWinMenuBar::FinalStreamCount() {
  int count = 0;
  for (ISupports* reference : references_)
    if (reference && !Released(reference)) ++count;
  return count;
}

std::u16string CPellanWinMenuBar::FinalStreamItem(int index) {
  for (int which = 0; which < kReferenceCount; ++which) {
    ISupports* reference = references_[which];
    // Empty and released slots do not use up the index. With windowMenu and editCopyMenu set and
    // editCutMenu null, index 1 passes windowMenu, skips the cut slot and stops at editCopyMenu.
    if (!reference || Released(reference) || index-- > 0) continue;
    // The item's reference path below the bar (the form and the bar's own
    // components left out), in lower case.
    std::u16string path;
    auto* props = QueryAs<IMenuProps>(reference, kIidMenuProps);
    // Climbs from the item to the bar, putting each name in front: COPY below EDIT gives
    // ".edit.copy", and the line reads "this.editCopyMenu = this.edit.copy".
    for (CPellanWinMenu* item = props ? props->MenuItem() : nullptr; item && item != this; item = item->parent)
      path = u"." + LowerText(item->Name(u"", false)) + path;
    return kReferenceLines[which] + (u"this" + path);
  }
  return {};
}

}  // namespace vorn
