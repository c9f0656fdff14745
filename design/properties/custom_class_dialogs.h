// The custom class files and their dialogs. Two lists of the settings file
// name what feeds the component palettes: [CustomClasses] "CC0" to "CC98"
// (class files) and [DLLs] "DLL0" to "DLL98" (control libraries), at most
// 99 entries each, a missing key or an empty value a free index, always
// written back compactly from 0. The dialogs: the set-up of the lists
// (CSetupCCDialog), saving a design or its selection as a custom class
// (CSaveCCDialog), a design's base class (CSetBaseFormDialog) and the
// choice among the classes of one file (CChooseClassDialog).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "design/dialogs/save_position_dialog.h"
#include "host/framework/standard_controls.h"

namespace vorn {

enum class CustomList { kClassFiles, kLibraries };
inline constexpr int kCustomListSize = 99;

// From `index` on, the first non-empty entry, `index` placed after it;
// false at index 99.
bool NextCustomEntry(CustomList list, int& index, std::u16string& value);
std::vector<std::u16string> ReadCustomEntries(CustomList list);
// The lowest free index, -1 when all 99 are used.
int FirstFreeCustomIndex(CustomList list);
// The value (quoted when it needs quotes) under the index's key; none
// removes the key.
void WriteCustomEntry(CustomList list, int index, std::optional<std::u16string_view> value);
// Removes the keys of the index and of all higher ones up to 98.
void ClearCustomEntriesFrom(CustomList list, int index);
// True when the name (or one that differs only in case) is listed or was
// written at the first free index; false for a full list.
bool AddCustomControlEntry(CustomList list, std::u16string_view fileName);
bool RegisterCustomClassFile(std::u16string_view fileName);

// The designer kinds' file kinds and default extensions.
enum class DesignKind { kForm, kReport, kDataModule };
std::u16string_view DesignKindExtension(DesignKind kind);

// A list whose add refuses a new entry already listed (message 33528).
class CCustomListBox : public CListBox {
 public:
  // -1 when refused; else the new row, whose item data is the loaded flag.
  int AddEntry(const std::u16string& text, bool loaded);
};

class CSetupCCDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CSetupCCDialog(CWnd* parent, bool librariesEnabled = false);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1482; }
  // After OK: unloads the removed class files, loads the new ones (a file
  // that fails is dropped), writes both lists back and has the palettes
  // reloaded when something changed.
  void ApplyResult();

  CCustomListBox classFiles, libraries;
  struct Entry {
    std::u16string text;
    bool isNew = false;
  };
  std::vector<Entry> classEntries, libraryEntries;
  std::vector<std::u16string> removedFiles;
  bool classFilesChanged = false, librariesChanged = false;
  bool librariesEnabled;

 private:
  void OnAdd();
  void OnRemove();
  void OnTabChange(NMHDR*, LRESULT*);
  void UpdateButtons();
  LRESULT OnDestroyDialog(WPARAM, LPARAM);
};

bool RunSetupCustomControlsDialog(HWND owner);

class CSaveCCDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CSaveCCDialog(CWnd* parent, DesignKind kind);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1477; }

  std::u16string classFile, customFile, className;  // in and out
  bool loadAfterSaving = true;                      // in and out
  bool savedAsCustomDesign = false;                 // out

 private:
  void OnClassFileOption();
  void OnCustomDesignOption();
  void OnBrowse();
  void EnableClassName();
  DesignKind kind_;
  std::u16string otherClassName_;
  bool designOption_ = false;
};

// The save-as-component flow of the designers: the dialog over the
// designer's last class file, its last custom design file and the class
// name offered (the names of several components joined by ", " leave each
// its own); on OK `write` writes the class into the chosen file (asDesign:
// as a custom design file) and answers whether it wrote. A class file
// written is loaded afterwards when the dialog asks, joins the custom class
// files and the palettes are built again. Errors of the write are shown.
// 0 when nothing was written, 1 a class file, 2 a custom design file; the
// names then hold what the dialog chose.
struct CustomClassSaveNames {
  std::u16string classFile, customFile, className;
};
using CustomClassWriter = std::function<bool(const std::u16string& className, const std::u16string& file, bool asDesign)>;
int RunSaveAsCustomClass(HWND owner, DesignKind kind, CustomClassSaveNames& names, const CustomClassWriter& write);

class CSetBaseFormDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CSetBaseFormDialog(CWnd* parent, DesignKind kind);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override;

  std::u16string fileName, className;  // in and out
  int outFlag = 0;                     // stays 0

 private:
  void FillClasses();
  void OnFileKillFocus() { FillClasses(); }
  void OnBrowse();
  void OnClear();
  DesignKind kind_;
};

class CChooseClassDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CChooseClassDialog(CWnd* parent, std::u16string file, std::optional<std::u16string> filter);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1499; }

  std::u16string chosen;
  CListBox classes;

 private:
  void OnDoubleClick() { OnOK(); }
  LRESULT OnDestroyDialog(WPARAM, LPARAM);
  std::u16string file_;
  std::optional<std::u16string> filter_;
};

// The chooser the design openers ask when a custom file has several classes.
bool ChooseClassOfFile(const std::u16string& file, const std::u16string& filter, std::u16string& chosen);

}  // namespace vorn
