// The program's own folder dialog (template 1048, help context 571), which
// BrowseForFolder runs (the window layer offers no shell folder browser):
// a drive list (13) of the drive letters the path personality maps, an
// indented folder tree (11) whose folders open on demand (double click,
// Space, "+" and "-"; "*" opens the selected folder's whole subtree, with
// Ctrl the whole drive's), the path of the selected folder (10) and its
// file names (12). OK answers the folder in upper case, a drive root with
// "\" appended. Reading a folder's children never follows a link back to a
// folder on the path from the root, so a link loop ends.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data_dialog_help.h"
#include "design/dialogs/range_dialog.h"
#include "host/framework/gdi_object.h"
#include "host/framework/standard_controls.h"
#include "host/os/menus.h"

namespace vorn {

inline constexpr UINT kDirectoryDialogTemplate = 1048, kDirectoryDialogHelp = 571;
inline constexpr int kFolderPathText = 10, kFolderList = 11, kFileList = 12, kDriveList = 13;
inline constexpr UINT kFolderListMessage = 32150, kFileListMessage = 32151, kDriveListMessage = 32152;
inline constexpr UINT kDriveGlyphStrip = 401;

struct CDirectoryNode {
  std::u16string path;  // lower case; a drive root is its letter and a colon
  int level = 0;
  bool opened = false, childrenRead = false;
  std::string hostPath;             // the folder on disk, in its own case (searched without a look-up)
  uint64_t device = 0, inode = 0;  // of the folder on disk, to recognise a link back
  CDirectoryNode* parent = nullptr;
  std::vector<std::unique_ptr<CDirectoryNode>> children;
};

class CDirectoryDialog;

class CDirectoriesListBox : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  CDirectoryDialog* owner = nullptr;

 private:
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
};

class CFilesListBox : public CListBox {
  VORN_MESSAGE_MAP()

 private:
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
};

class CDrivesComboBox : public CComboBox {
  VORN_MESSAGE_MAP()

 private:
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
};

class CDirectoryDialog : public CPellanDialog2 {
  VORN_MESSAGE_MAP()

 public:
  // `path` (260 characters, in and out) is where the tree opens.
  CDirectoryDialog(char16_t* pathBuffer, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(kDirectoryDialogHelp); }

  void ToggleNode(CDirectoryNode* node, int index);
  void ToggleSelected();
  void OpenAll(bool wholeTree);
  void ShowFolderFiles();
  void OnDriveChange();
  void ReadChildren(CDirectoryNode* node);
  void DrawItem(const DRAWITEMSTRUCT& item);
  CDirectoryNode* SelectedNode() const;
  // Folders read so far (each read once): what a test counts.
  int foldersRead = 0;

  CBitmap glyphs[2];  // the drive glyph strip: selected entry, other entries
  CDirectoriesListBox folders;
  CFilesListBox files;
  CDrivesComboBox drives;
  char16_t* buffer;
  std::unique_ptr<CDirectoryNode> root;

 private:
  LRESULT OnDrawItem(WPARAM, LPARAM);
  void OnFolderSelected() { ShowFolderFiles(); }
  void OnFolderDoubleClick() { ToggleSelected(); }
  void NewRoot(const std::u16string& drive);
  int InsertNode(CDirectoryNode* node, int at);
  void Refill(CDirectoryNode* node, int& at);
  char16_t currentDrive_ = u'c';
};

// BrowseForFolder's own dialog: `path` becomes the chosen folder or empty;
// true when one was chosen.
bool RunDirectoryDialog(std::u16string& path, HWND parent);

}  // namespace vorn
