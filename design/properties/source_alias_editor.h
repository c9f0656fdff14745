// CSourceAliasEditor: the source alias group of the desktop properties. It
// edits a working copy of the [SourcePath] aliases (name and folder) in a
// list (item 283) with a name field (281), a folder field (274), a folder
// browser (338), Add (368) and Delete (369). The desktop dialog fills it
// when it opens, runs Add first on OK and Apply (an alias name with a blank
// stops them with error 139 before anything is applied), and saves the
// table within its apply order: a deleted alias's key goes then, and Cancel
// keeps it. The table grows as aliases are added.
#pragma once
#include <string>
#include <vector>

#include "host/framework/standard_controls.h"

namespace vorn {

inline constexpr int kAliasFolderEdit = 274, kAliasNameEdit = 281, kAliasList = 283, kAliasBrowse = 338,
                     kAliasAdd = 368, kAliasDelete = 369;

struct AliasValuePair {
  std::u16string name, folder;  // an empty folder: removed when the table is saved
};

class CSourceAliasEditor {
 public:
  void Fill(HWND dialog);
  // The list leaves the editor (the dialog goes).
  void Detach();
  // False when the name field holds a blank (error 139 shown): the caller
  // stops there.
  bool Add();
  void Delete();
  void Save();
  void ShowSelection();
  void OnFolderTyped();
  void OnNameTyped();
  void TrimField(int item);
  void Browse();
  const std::vector<AliasValuePair>& Table() const { return table_; }

 private:
  AliasValuePair* Find(const std::u16string& name);
  std::u16string TypedName();
  int ListIndexExact(const std::u16string& name) const;
  void SetField(int item, const std::u16string& text);
  void EnableButtons(bool add, bool remove);
  void FocusField(int item, unsigned statusText);

  HWND dialog_ = nullptr;
  CListBox list_;
  std::vector<AliasValuePair> table_;
  bool setting_ = false;  // the fields change under the editor's own hand
};

}  // namespace vorn
