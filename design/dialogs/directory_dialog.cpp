/*
 * Lets the user pick a folder from a tree that is read from disk piece by piece. The tree of
 * CDirectoryNode objects under root owns the data, while the rows of the folder list hold raw
 * pointers into it as item data, so list and tree have to change together. NewRoot starts a tree
 * for one drive, ToggleNode and OpenAll open folders through ReadChildren, and ShowFolderFiles
 * brings the path text and file list in line with the selection. OnOK writes the choice into the
 * buffer the caller supplied, which RunDirectoryDialog turns back into a string.
 */
#include "design/dialogs/directory_dialog.h"

#include <sys/stat.h>

#include <algorithm>

#include "design/dialogs/dialog_items.h"
#include "design/dialogs/combo_box_ex.h"
#include "design/dialogs/status_messages.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/messages.h"
#include "host/framework/dc.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

// Counts the terminating null, so at most 259 characters of a path are kept.
constexpr size_t kPathCapacity = 260;
constexpr UINT kOdaFocus = 4;  // ODA_FOCUS: only the focus changed
constexpr int kIndent = 16, kTextGap = 19;
constexpr int kGlyphFixed = 4, kGlyphRemote = 6, kGlyphCdRom = 5, kGlyphRamDisk = 7, kGlyphOther = 3;
constexpr DWORD kDriveRemote = 4, kDriveCdRom = 5, kDriveRamDisk = 6;

// The string a row stores: "c:\work\src" gives "src" and the root gives "c:". OnInitDialog looks
// folders up by this string, one path component at a time.
std::u16string FolderDisplayText(const CDirectoryNode& node) {
  if (node.level == 0) return node.path;
  const size_t slash = node.path.rfind(u'\\');
  return slash == std::u16string::npos ? node.path : node.path.substr(slash + 1);
}

// The folder a node stands for on disk (its identity tells a link back to a
// folder already on the path). The root is looked up once; a child's host
// path is its parent's and the name as the search found it.
bool FolderOnDisk(CDirectoryNode& node) {
  // stat follows links, so a link gets the identity of the folder it points to; that is what lets
  // ReadChildren recognise a loop. On failure device and inode keep their values.
  struct stat st {};
  if (node.hostPath.empty() || ::stat(node.hostPath.c_str(), &st) != 0) return false;
  node.device = static_cast<uint64_t>(st.st_dev);
  node.inode = static_cast<uint64_t>(st.st_ino);
  return true;
}

// An empty result means the drive has no host path; the searches then fall back on the node's
// Windows path.
std::string RootHostPath(const std::u16string& drive) {
  std::string host;
  if (WindowsToHostPath(drive + u"\\", host) != 0) return {};
  return ResolveHostPath(host);
}

// Adds to count the rows below the node, without the node itself, so callers start from zero. An
// open folder with three children, one of them open with two of its own, gives 5.
void CountVisibleNodes(const CDirectoryNode& node, int& count) {
  if (!node.opened) return;
  for (const auto& child : node.children) {
    ++count;
    CountVisibleNodes(*child, count);
  }
}

// Clears the flags all the way down, so that a folder opened again shows just its direct children.
// The nodes and their childrenRead flags stay, and reopening needs no new search.
void CloseNodeSubtree(CDirectoryNode& node) {
  node.opened = false;
  for (auto& child : node.children) CloseNodeSubtree(*child);
}

// A bare "c:" would mean the drive's current folder, so the root gets its backslash here.
std::u16string NodeShownPath(const CDirectoryNode& node) {
  return node.level == 0 ? node.path + u"\\" : node.path;
}

bool DriveLetterMapped(char16_t letter) {
  // Setting bit 0x20 turns "C" into "c". The range check must come before the shift: "d" tests bit
  // 3 of the drive mask, while a character outside the alphabet would give a meaningless shift.
  const char16_t lower = static_cast<char16_t>(letter | 0x20);
  return lower >= u'a' && lower <= u'z' && (GetLogicalDrives() & (1u << (lower - u'a')));
}

// Takes its argument by value because StrLower changes the text in place.
std::u16string LowerPath(std::u16string text) {
  StrLower(text.data());
  return text;
}

}  // namespace

// ---- the three lists

const MessageMapEntry CDirectoriesListBox::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CDirectoriesListBox::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CDirectoriesListBox::OnKillFocus),
    VORN_MESSAGE(WM_CHAR, CDirectoriesListBox::OnChar),
};
const MessageMap CDirectoriesListBox::messageMap{"CDirectoriesListBox", &CWnd::messageMap,
                                                 CDirectoriesListBox::messageEntries};
LRESULT CDirectoriesListBox::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, kFolderListMessage); }
LRESULT CDirectoriesListBox::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, kFolderListMessage); }

// "+" only opens and "-" only closes, while Space does either. The handled keys return 0 without
// reaching the list box, whose own handling of a character would look for a row starting with it.
LRESULT CDirectoriesListBox::OnChar(WPARAM wParam, LPARAM) {
  CDirectoryNode* node = owner ? owner->SelectedNode() : nullptr;
  switch (static_cast<char16_t>(wParam)) {
    case u' ':
      if (node) owner->ToggleSelected();
      return 0;
    case u'+':
      if (node && !node->opened) owner->ToggleSelected();
      return 0;
    case u'-':
      if (node && node->opened) owner->ToggleSelected();
      return 0;
    case u'*':
      // Needs no selected node, since OpenAll starts from the root when there is none. The top bit
      // of GetKeyState says that Ctrl is down.
      if (owner) owner->OpenAll((GetKeyState(VK_CONTROL) & 0x8000) != 0);
      return 0;
    default:
      return Default();
  }
}

const MessageMapEntry CFilesListBox::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CFilesListBox::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CFilesListBox::OnKillFocus),
};
const MessageMap CFilesListBox::messageMap{"CFilesListBox", &CWnd::messageMap, CFilesListBox::messageEntries};
LRESULT CFilesListBox::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, kFileListMessage); }
LRESULT CFilesListBox::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, kFileListMessage); }

const MessageMapEntry CDrivesComboBox::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CDrivesComboBox::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CDrivesComboBox::OnKillFocus),
};
const MessageMap CDrivesComboBox::messageMap{"CDrivesComboBox", &CWnd::messageMap, CDrivesComboBox::messageEntries};
LRESULT CDrivesComboBox::OnSetFocus(WPARAM, LPARAM) { return FocusWithMessage(*this, kDriveListMessage); }
LRESULT CDrivesComboBox::OnKillFocus(WPARAM, LPARAM) { return BlurWithMessage(*this, kDriveListMessage); }

// ---- the dialog

const MessageMapEntry CDirectoryDialog::messageEntries[] = {
    VORN_MESSAGE(WM_DRAWITEM, CDirectoryDialog::OnDrawItem),
    VORN_CONTROL(LBN_SELCHANGE, kFolderList, CDirectoryDialog::OnFolderSelected),
    VORN_CONTROL(LBN_DBLCLK, kFolderList, CDirectoryDialog::OnFolderDoubleClick),
    VORN_CONTROL(CBN_SELCHANGE, kDriveList, CDirectoryDialog::OnDriveChange),
};
const MessageMap CDirectoryDialog::messageMap{"CDirectoryDialog", &CPellanDialog2::messageMap,
                                              CDirectoryDialog::messageEntries};

// The dialog keeps the pointer and not the text: OnInitDialog reads from it and OnOK writes up to
// 260 characters to it, so the buffer must be that large and outlive the dialog.
CDirectoryDialog::CDirectoryDialog(char16_t* pathBuffer, CWnd* parent)
    : CPellanDialog2(kDirectoryDialogTemplate, parent, nullptr, nullptr), buffer(pathBuffer) {
  folders.owner = this;
}

// Null when no row is selected. The pointer belongs to the tree and is good only until NewRoot
// replaces it.
CDirectoryNode* CDirectoryDialog::SelectedNode() const {
  const int index = folders.GetCurSel();
  if (index < 0) return nullptr;
  return reinterpret_cast<CDirectoryNode*>(folders.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

// Position -1 appends. LB_INSERTSTRING never sorts, which keeps children under their parent. The
// item data is what SelectedNode and DrawItem find the node by; a negative result means no row was
// added.
int CDirectoryDialog::InsertNode(CDirectoryNode* node, int at) {
  const std::u16string text = FolderDisplayText(*node);
  const LRESULT index =
      folders.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str()));
  if (index >= 0) folders.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(node));
  return static_cast<int>(index);
}

void CDirectoryDialog::NewRoot(const std::u16string& drive) {
  // The rows go first because they point into the old tree, which the next line destroys.
  folders.ResetContent();
  root = std::make_unique<CDirectoryNode>();
  root->path = LowerPath(drive);
  root->hostPath = RootHostPath(root->path);
  FolderOnDisk(*root);
  currentDrive_ = root->path.empty() ? u'c' : root->path[0];
  InsertNode(root.get(), -1);
  // The new root is closed and unread; callers follow with ToggleSelected to list the drive's top
  // folders.
  folders.SetCurSel(0);
}

bool CDirectoryDialog::OnInitDialog() {
  CHourGlass wait;
  const bool result = CPellanDialog2::OnInitDialog();
  RemoveHelpButton(hwnd);
  folders.SubclassDlgItem(kFolderList, this);
  files.SubclassDlgItem(kFileList, this);
  drives.SubclassDlgItem(kDriveList, this);
  HMODULE controls = LoadLibraryW(u"COMCTL32.DLL");
  if (!controls) return result;
  glyphs[0].LoadBitmap(controls, kDriveGlyphStrip);
  glyphs[1].LoadBitmap(controls, kDriveGlyphStrip);
  // The library can go once both strips are loaded, as a loaded bitmap is a GDI object of its own.
  FreeLibrary(controls);

  // Where the tree opens: the given folder, else the current folder of its
  // drive (or of the current drive).
  std::u16string start(buffer);
  // For a text of spaces only, the search gives npos and the whole text is erased; the next line
  // then has npos + 1, which wraps to 0, and erases nothing more.
  start.erase(0, start.find_first_not_of(u' '));
  start.erase(start.find_last_not_of(u' ') + 1);
  if (start.size() >= kPathCapacity) start.resize(kPathCapacity - 1);
  std::u16string full;
  const bool valid = !start.empty() && MakeFullPath(start, full) && DirectoryExists(full);
  const bool hasDrive = full.size() >= 2 && full[1] == u':';
  std::u16string drive;
  if (valid && hasDrive) {
    drive = full.substr(0, 2);
  } else {
    // A folder that does not exist can still name the drive: "d:\gone" opens drive d when that
    // letter is mapped, and otherwise the current directory's drive is taken.
    const std::u16string own = start.size() >= 2 && start[1] == u':' ? start.substr(0, 2) : std::u16string();
    drive = !own.empty() && DriveLetterMapped(own[0]) ? own : GetCurrentDirectoryName().substr(0, 2);
    full.clear();
    MakeFullPath(drive, full);  // the drive's current folder
  }
  full = LowerPath(full);
  RemoveTrailingSlash(full);
  NewRoot(drive);
  ToggleSelected();  // the drive's own folders
  // Walks down the path, opening a folder per component. A component that is not found ends the
  // walk, leaving the deepest folder reached selected.
  int at = 0;
  for (const std::u16string& part : SplitPathComponents(full)) {
    const std::u16string name = LowerPath(part);
    // The search begins below row at and wraps round to the top. The children of the folder just
    // opened stand directly below it, so they are met before rows further down.
    const LRESULT found =
        folders.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name.c_str()));
    // A match above the current row came from the wrap and is no child of this folder. A match on
    // the row itself is accepted, as when the component is the drive and row 0 holds it.
    if (found < 0 || found < at) break;
    folders.SetCurSel(static_cast<int>(found));
    at = static_cast<int>(found);
    if (!SelectedNode() || SelectedNode()->opened) continue;
    ToggleSelected();
  }
  // Called directly because a selection set by SetCurSel sends no LBN_SELCHANGE.
  ShowFolderFiles();

  for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
    if (!DriveLetterMapped(letter)) continue;  // a letter that maps nowhere
    const char16_t rootName[] = {letter, u':', u'\\', 0};
    const UINT type = GetDriveTypeW(rootName);
    if (type == DRIVE_UNKNOWN) continue;
    int glyph = kGlyphOther;
    if (type == DRIVE_FIXED) glyph = kGlyphFixed;
    else if (type == kDriveRemote) glyph = kGlyphRemote;
    else if (type == kDriveCdRom) glyph = kGlyphCdRom;
    else if (type == kDriveRamDisk) glyph = kGlyphRamDisk;
    // No drive here has a volume label, so no entry shows one.
    const std::u16string entry{static_cast<char16_t>(glyph), letter, u':'};
    const LRESULT index = drives.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    if (letter == currentDrive_ && index >= 0) drives.SetCurSel(static_cast<int>(index));
  }
  // Focus is set here, and the false returned below tells the dialog manager not to move it to its
  // own default control.
  GotoDlgCtrl(&folders);
  CenterWindow();
  return false;
}

void CDirectoryDialog::ReadChildren(CDirectoryNode* node) {
  if (node->childrenRead) return;
  // Set before the search, so that a folder that cannot be read counts as read and empty and is
  // not searched again on each opening.
  node->childrenRead = true;
  ++foldersRead;
  // The search goes by the folder's own name on disk, so that no part of the
  // path has to be looked up regardless of case.
  std::u16string pattern = node->hostPath.empty() ? node->path : HostToWindowsPath(node->hostPath);
  if (pattern.empty() || pattern.back() != u'\\') pattern += u'\\';
  pattern += u"*.*";
  WIN32_FIND_DATAW entry{};
  HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
  std::vector<std::unique_ptr<CDirectoryNode>> found;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
      const std::u16string name(entry.cFileName);
      if (name == u"." || name == u"..") continue;
      auto child = std::make_unique<CDirectoryNode>();
      child->path = node->path + u"\\" + name;
      // A name that ends in a dot loses one dot in the Windows path; hostPath below keeps the name
      // as found.
      if (child->path.back() == u'.') child->path.pop_back();
      child->path = LowerPath(child->path);
      child->level = node->level + 1;
      child->parent = node;
      // The host root already ends in a slash, so "/" and "home" give "/home", while "/mnt" and
      // "c" get a slash between them.
      if (!node->hostPath.empty())
        child->hostPath = node->hostPath + (node->hostPath.back() == '/' ? "" : "/") + Utf16ToUtf8(name);
      if (FolderOnDisk(*child)) {
        bool loop = false;
        // Compares the child with this folder and its ancestors only. In /a/b a link to /a is left
        // out, since following it would never end, but a link to a folder on another branch stays.
        // A child whose stat failed is kept without this check.
        for (CDirectoryNode* up = node; up && !loop; up = up->parent)
          loop = up->device == child->device && up->inode == child->inode;
        if (loop) continue;
      }
      found.push_back(std::move(child));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
  }
  // Paths are lower case by now, so folders differing only in case compare equal; the stable sort
  // leaves those in the order the search found them.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return StrCollate(a->path, b->path) < 0; });
  for (auto& child : found) node->children.push_back(std::move(child));
}

// Index must be the row that holds this node, because the rows to insert or delete are counted
// from it.
void CDirectoryDialog::ToggleNode(CDirectoryNode* node, int index) {
  if (node->opened) {
    // Counted while the opened flags are still set, since CountVisibleNodes relies on them. Each
    // deletion moves the next row up, so the same position, index + 1, is deleted every time.
    int visible = 0;
    CountVisibleNodes(*node, visible);
    for (int i = 0; i < visible; ++i) folders.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index + 1));
    CloseNodeSubtree(*node);
  } else {
    // An empty folder is marked open too; it simply adds no rows.
    node->opened = true;
    ReadChildren(node);
    int at = index + 1;
    for (auto& child : node->children) InsertNode(child.get(), at++);
  }
  folders.SetCurSel(index);
}

// Toggles the selected folder and then scrolls so that newly shown children come into view.
void CDirectoryDialog::ToggleSelected() {
  const int index = folders.GetCurSel();
  CDirectoryNode* node = SelectedNode();
  if (!node) return;
  ToggleNode(node, index);
  RECT client{};
  vorn::GetClientRect(folders.hwnd, &client);
  // The lower bound of 1 keeps the division below from dividing by zero.
  const int itemHeight = std::max<int>(1, static_cast<int>(folders.SendMessage(LB_GETITEMHEIGHT, 0)));
  const int n = std::max(1, static_cast<int>(client.bottom - client.top) / itemHeight);
  const int top = static_cast<int>(folders.SendMessage(LB_GETTOPINDEX));
  const int bottom = top + n - 1;
  int k = 0;
  CountVisibleNodes(*node, k);
  int newTop = top;
  if (node->opened && k > 0) {
    // With 10 visible rows from row 0, opening row 6 with 5 children reaches row 11, beyond the
    // last visible row 9. The new top is 6 + 5 - 10 + 2 = 3, which shows rows 3 to 12 and so one
    // row after the last child. When there are more children than fit, the opened folder itself
    // goes to the top.
    if (index + k >= bottom) newTop = k <= n - 1 ? index + k - n + 2 : index;
  } else if (index == bottom) {
    newTop = top + 1;
  }
  if (newTop != top) folders.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, newTop)));
}

// Adds the node and then its open descendants, parent first. The row number is passed by reference
// so that it runs on through the recursion.
void CDirectoryDialog::Refill(CDirectoryNode* node, int& at) {
  InsertNode(node, at++);
  if (!node->opened) return;
  for (auto& child : node->children) Refill(child.get(), at);
}

void CDirectoryDialog::OpenAll(bool wholeTree) {
  CHourGlass wait;
  CDirectoryNode* selected = SelectedNode();
  // Kept to find the row again, since rebuilding the list loses the selection. An empty path
  // matches no folder, and the root row is selected instead.
  const std::u16string selectedPath = selected ? selected->path : std::u16string();
  CDirectoryNode* from = wholeTree || !selected ? root.get() : selected;
  if (!from) return;
  // An explicit stack takes the place of recursion, so depth costs no call stack. The order of
  // visits does not affect the rows, which Refill later takes from the sorted children.
  std::vector<CDirectoryNode*> pending{from};
  while (!pending.empty()) {
    // Stopping leaves the folders still waiting closed, and the list is rebuilt from what was
    // opened up to then.
    if (TakeInterruptKey()) break;  // the user stops a walk over a large drive
    CDirectoryNode* node = pending.back();
    pending.pop_back();
    node->opened = true;
    ReadChildren(node);
    for (auto& child : node->children) pending.push_back(child.get());
  }
  // Only flags and nodes changed during the walk, so all rows are built anew from the root.
  folders.ResetContent();
  int at = 0;
  Refill(root.get(), at);
  int index = 0;
  for (int i = 0; i < folders.GetCount(); ++i) {
    auto* node = reinterpret_cast<CDirectoryNode*>(folders.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)));
    if (node && node->path == selectedPath) {
      index = i;
      break;
    }
  }
  folders.SetCurSel(index);
}

void CDirectoryDialog::ShowFolderFiles() {
  CDirectoryNode* node = SelectedNode();
  if (!node) return;
  SetDlgItemTextW(hwnd, kFolderPathText, NodeShownPath(*node).c_str());
  files.ResetContent();
  // The file list is searched under the name on disk where it is known, as in ReadChildren.
  const std::u16string pattern =
      (node->hostPath.empty() ? node->path : HostToWindowsPath(node->hostPath)) + u"\\*.*";
  files.SendMessage(LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str()));
}

void CDirectoryDialog::OnDriveChange() {
  const int index = drives.GetCurSel();
  if (index < 0) return;
  const std::u16string entry = ComboEntryText(drives, index);
  if (entry.size() < 3) return;
  // Skips the glyph character: from character 4 and "d:" this takes "d:".
  NewRoot(entry.substr(1, 2));
  ToggleSelected();
  ShowFolderFiles();
}

void CDirectoryDialog::OnOK() {
  CDirectoryNode* node = SelectedNode();
  // Without a selected folder OK does nothing and the dialog stays open.
  if (!node) return;
  std::u16string chosen = node->path;
  StrUpper(chosen.data());
  // The root's stored path has no backslash, so "C:" becomes "C:\".
  if (node->level == 0) chosen += u'\\';
  chosen.resize(std::min(chosen.size(), kPathCapacity - 1));
  std::copy(chosen.begin(), chosen.end(), buffer);
  buffer[chosen.size()] = 0;
  EndDialog(IDOK);
}

LRESULT CDirectoryDialog::OnDrawItem(WPARAM, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  // Other controls get the default handling; returning 1 below tells the system that the item was
  // drawn.
  if (!item || (item->CtlID != static_cast<UINT>(kFolderList) && item->CtlID != static_cast<UINT>(kDriveList)))
    return Default();
  DrawItem(*item);
  return 1;
}

void CDirectoryDialog::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  // DrawFocusRect inverts its pixels, so drawing the frame a second time removes it. When only the
  // focus changed, this one call therefore both shows and hides it.
  if (item.itemAction == kOdaFocus) {
    DrawFocusRect(dc, &r);
    return;
  }
  // An empty list asks for its focus to be drawn with item number -1, which has no entry behind
  // it.
  if (static_cast<int>(item.itemID) < 0) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF paper = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF ink = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  HBRUSH background = CreateSolidBrush(paper);
  FillRect(dc, &r, background);
  CDC target;
  target.Attach(dc);
  std::u16string text;
  int textLeft = r.left;
  if (item.CtlID == static_cast<UINT>(kDriveList)) {
    const std::u16string entry = ComboEntryText(drives, static_cast<int>(item.itemID));
    CBitmap& strip = glyphs[selected ? 0 : 1];
    if (!entry.empty() && strip.handle) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, strip.handle);
      HGDIOBJ oldBrush = SelectObject(memory, background);
      // Paints the strip's background in the row's colour, starting from three points; x 96 and x
      // 105 both lie in cell 6, the remote drive's. The fill changes the loaded bitmap itself, and
      // with a strip each for selected and other rows the two colours never mix in one bitmap.
      for (POINT p : {POINT{0, 0}, POINT{96, 0}, POINT{105, 11}})
        ExtFloodFill(memory, p.x, p.y, GetPixel(memory, p.x, p.y), FLOODFILLSURFACE);
      // The brush must leave the memory DC before it is deleted further down, and the strip before
      // the DC goes, as a bitmap can be selected into only one DC at a time.
      SelectObject(memory, oldBrush);
      // Cells are 16 pixels wide, so glyph 4 is copied from x 64.
      BitBlt(dc, r.left + 3, r.top + 1, 16, 16, memory, entry[0] * 16, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    text = entry.size() > 1 ? entry.substr(1) : std::u16string();
    textLeft = r.left + 3 + kTextGap;
  } else {
    auto* node = reinterpret_cast<CDirectoryNode*>(item.itemData);
    if (!node) {
      // This early way out has to release the DC and the brush just as the normal end does.
      target.Detach();
      DeleteObject(background);
      return;
    }
    // A folder at level 2 starts 33 pixels from the row's left edge, and its text 19 further on.
    const int left = r.left + node->level * kIndent + 1;
    CBitmap image;
    if (image.LoadBitmap(CurrentResourceHandle(), node->opened ? 138 : 136))
      DrawTransparentBitmap(&target, &image, paper, RGB(128, 0, 128), left, r.top + (r.bottom - r.top - 15) / 2, 16,
                            15, 0, 0, false);
    text = NodeShownPath(*node);
    textLeft = left + kTextGap;
  }
  DeleteObject(background);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SetTextColor(dc, ink);
  SetBkColor(dc, paper);
  const RECT clip{textLeft, r.top, r.right, r.bottom};
  ExtTextOutW(dc, textLeft, r.top + (r.bottom - r.top - metrics.tmHeight) / 2, ETO_CLIPPED, &clip, text.c_str(),
              static_cast<UINT>(text.size()), nullptr);
  // The DC belongs to the system's draw request, so the wrapper must let go of it before it is
  // destroyed.
  target.Detach();
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

// A longer starting path is cut to 259 characters; the zeroed array supplies the terminator.
// Anything but OK empties the buffer, which makes both the path and the result say that nothing
// was chosen.
bool RunDirectoryDialog(std::u16string& path, HWND parent) {
  char16_t pathBuffer[kPathCapacity] = {};
  const size_t n = std::min(path.size(), kPathCapacity - 1);
  std::copy(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(n), pathBuffer);
  CDirectoryDialog dialog(pathBuffer, CWnd::FromHandle(parent));
  if (dialog.DoModal() != IDOK) pathBuffer[0] = 0;
  path = pathBuffer;
  return !path.empty();
}

}  // namespace vorn
