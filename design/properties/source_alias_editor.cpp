/*
 * Edits the source aliases in a working table that Fill loads and Save writes back, so nothing
 * typed, added or deleted reaches the stored aliases before Save. The list box shows the names,
 * and the two fields show the name and folder being worked on. Selecting a row fills the fields,
 * while typing a name looks for its row and sets the buttons. Fill must come first, since the
 * other methods work on the dialog and list it attaches.
 */
#include "design/properties/source_alias_editor.h"

#include <optional>

#include "design/dialogs/status_messages.h"
#include "design/properties/property_pages.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
constexpr unsigned kNameStatus = 31499, kFolderStatus = 31498, kBrowseStatus = 31502, kDeleteStatus = 31481;
constexpr unsigned kBadAliasName = 139;
constexpr size_t kAliasFolderCapacity = 256;

bool HasBlank(const std::u16string& text) { return text.find(u' ') != std::u16string::npos; }
}  // namespace

// Ignores case, unlike ListIndexExact. The pointer leads into table_, so it must not be kept
// across a push_back or clear.
AliasValuePair* CSourceAliasEditor::Find(const std::u16string& name) {
  for (AliasValuePair& entry : table_)
    if (EqualNoCase(entry.name, name)) return &entry;
  return nullptr;
}

int CSourceAliasEditor::ListIndexExact(const std::u16string& name) const {
  for (int i = 0, n = list_.GetCount(); i < n; ++i)
    if (list_.GetText(i) == name) return i;
  return -1;
}

void CSourceAliasEditor::SetField(int item, const std::u16string& text) {
  // Setting an edit field's text sends its change notice before the call returns. The flag makes
  // OnFolderTyped and OnNameTyped ignore it; otherwise loading a folder would be handled as
  // typing.
  setting_ = true;
  SetDlgItemTextW(dialog_, item, text.c_str());
  setting_ = false;
}

void CSourceAliasEditor::EnableButtons(bool add, bool remove) {
  EnableDialogItem(dialog_, kAliasAdd, add);
  EnableDialogItem(dialog_, kAliasDelete, remove);
}

void CSourceAliasEditor::FocusField(int item, unsigned statusText) {
  if (HWND field = GetDlgItem(dialog_, item); field && IsWindowVisible(field)) SetFocus(field);
  ShowControlMessage(statusText);
}

void CSourceAliasEditor::Fill(HWND dialog) {
  dialog_ = dialog;
  list_.Attach(GetDlgItem(dialog, kAliasList));
  table_.clear();
  for (const std::u16string& name : ListSourceAliasNames()) {
    table_.push_back({name, GetSourceAliasPath(name, kAliasFolderCapacity)});
    list_.AddString(name);
  }
  if (list_.GetCount() > 0) {
    const std::u16string first = list_.GetText(0);
    // A first name that is empty or holds a space is not selected, so ShowSelection clears the
    // fields instead of opening with an error message.
    list_.SetCurSel(first.empty() || HasBlank(first) ? -1 : 0);
  }
  ShowSelection();
}

void CSourceAliasEditor::Detach() {
  if (list_.hwnd) list_.Detach();
}

void CSourceAliasEditor::ShowSelection() {
  const int at = list_.GetCurSel();
  if (at < 0 || list_.GetCount() == 0) {
    SetField(kAliasFolderEdit, u"");
    SetField(kAliasNameEdit, u"");
    EnableButtons(false, false);
    FocusField(kAliasNameEdit, kNameStatus);
    return;
  }
  const std::u16string selected = list_.GetText(at);
  const AliasValuePair* entry = Find(selected);
  const std::u16string name = entry ? entry->name : selected;
  SetField(kAliasFolderEdit, entry ? entry->folder : std::u16string());
  SetField(kAliasNameEdit, name);
  if (name.empty()) {
    EnableButtons(false, false);
    ShowErrorText(kBadAliasName, name);
  } else if (HasBlank(name)) {
    // A name with a space cannot be added, but an existing one can still be deleted.
    EnableButtons(false, true);
    ShowErrorText(kBadAliasName, name);
  } else {
    EnableButtons(true, true);
  }
}

// The trimmed name field; empty, both buttons go off and the list loses
// its selection.
std::u16string CSourceAliasEditor::TypedName() {
  std::u16string name = TrimBlanks(ItemTextOf(dialog_, kAliasNameEdit));
  if (name.empty()) {
    EnableButtons(false, false);
    list_.SetCurSel(-1);
  }
  return name;
}

void CSourceAliasEditor::OnFolderTyped() {
  if (setting_) return;
  const std::u16string name = TypedName();
  if (name.empty()) return;
  const bool folder = !TrimBlanks(ItemTextOf(dialog_, kAliasFolderEdit)).empty();
  // For a new name with a folder typed, Add goes on and Delete stays off; Delete needs a row with
  // exactly this name.
  EnableButtons(folder && !HasBlank(name), ListIndexExact(name) >= 0);
}

void CSourceAliasEditor::OnNameTyped() {
  if (setting_) return;
  const std::u16string name = TypedName();
  if (name.empty()) return;
  const int at = ListIndexExact(name);
  if (at >= 0) {
    EnableButtons(!HasBlank(name), true);
    if (const AliasValuePair* entry = Find(name)) SetField(kAliasFolderEdit, entry->folder);
    list_.SetCurSel(at);
  } else {
    EnableButtons(!ItemTextOf(dialog_, kAliasFolderEdit).empty(), false);
    list_.SetCurSel(-1);
  }
}

void CSourceAliasEditor::TrimField(int item) {
  const std::u16string text = ItemTextOf(dialog_, item), trimmed = TrimBlanks(text);
  // Writes only when trimming changed something, which leaves the caret in place otherwise.
  if (trimmed != text) SetField(item, trimmed);
}

void CSourceAliasEditor::Browse() {
  ShowControlMessage(kBrowseStatus);
  std::u16string folder = ItemTextOf(dialog_, kAliasFolderEdit);
  if (!App().BrowseForFolder(folder)) return;  // cancelled: the field stays
  SetField(kAliasFolderEdit, TrimBlanks(folder));
  // SetField silences the change handler, so it is called here to bring the buttons up to date.
  OnFolderTyped();
}

// Answers false only for a name with a space in it. True does not mean that an alias was stored:
// an empty name or a new name without a folder also gives true, with the focus moved to the field
// to fill in.
bool CSourceAliasEditor::Add() {
  const std::u16string name = TrimBlanks(ItemTextOf(dialog_, kAliasNameEdit));
  std::u16string folder = TrimBlanks(ItemTextOf(dialog_, kAliasFolderEdit));
  bool cutBackslash = false;
  // Trailing backslashes are cut, so "\data\\" becomes "\data", while a lone "\" stays.
  while (folder.size() > 1 && folder.back() == u'\\') {
    folder.pop_back();
    cutBackslash = true;
  }
  SetField(kAliasNameEdit, name);
  SetField(kAliasFolderEdit, folder);
  if (HasBlank(name)) {
    ShowErrorText(kBadAliasName, name);
    FocusField(kAliasNameEdit, kNameStatus);
    return false;
  }
  if (name.empty()) {
    EnableButtons(false, false);
    list_.SetCurSel(-1);
    FocusField(kAliasNameEdit, kNameStatus);
    return true;
  }
  if (AliasValuePair* entry = Find(name)) {
    // A different folder replaces the old one; an emptied field gets the old folder back instead,
    // so Add never clears an alias.
    if (entry->folder != folder) {
      if (!folder.empty())
        entry->folder = folder;
      else
        SetField(kAliasFolderEdit, entry->folder);
      int at = ListIndexExact(entry->name);
      // Delete removes the row but keeps the table entry, so adding that name again has to put its
      // row back.
      if (at < 0) at = list_.AddString(entry->name);
      list_.SetCurSel(at);
      EnableButtons(true, true);
    } else if (!cutBackslash) {
      // Adding an unchanged alias clears the fields for the next name. If a backslash was cut, the
      // fields stay, showing the shortened folder.
      SetField(kAliasNameEdit, u"");
      SetField(kAliasFolderEdit, u"");
      EnableButtons(false, false);
      list_.SetCurSel(-1);
      FocusField(kAliasNameEdit, kNameStatus);
    } else {
      EnableButtons(true, true);
    }
    return true;
  }
  if (folder.empty()) {
    list_.SetCurSel(-1);
    EnableButtons(true, false);
    FocusField(kAliasFolderEdit, kFolderStatus);
    return true;
  }
  table_.push_back({name, folder});
  // The row is selected by the index AddString returns, since a sorted list may not put it last.
  list_.SetCurSel(list_.AddString(name));
  EnableButtons(true, true);
  return true;
}

void CSourceAliasEditor::Delete() {
  ShowControlMessage(kDeleteStatus);
  const std::u16string name = TrimBlanks(ItemTextOf(dialog_, kAliasNameEdit));
  // The entry stays with an empty folder instead of being erased, because Save walks the table and
  // would otherwise never pass this name on.
  if (AliasValuePair* entry = Find(name)) entry->folder.clear();
  const int at = ListIndexExact(name);
  if (at >= 0) {
    list_.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(at));
    const int count = list_.GetCount();
    // The selection stays at the same position, or moves to the new last row: deleting row 2 of
    // rows 0 to 2 selects row 1, deleting row 0 selects the new row 0.
    list_.SetCurSel(count == 0 ? -1 : (at < count ? at : count - 1));
  }
  ShowSelection();
}

void CSourceAliasEditor::Save() {
  for (const AliasValuePair& entry : table_) {
    if (entry.name.empty()) continue;
    // An emptied folder is passed as no value, not as an empty path.
    SetSourceAliasPath(entry.name, entry.folder.empty() ? std::nullopt
                                                        : std::optional<std::u16string_view>(entry.folder));
  }
}

}  // namespace vorn
