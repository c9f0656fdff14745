// CPellanTreeView: the TreeView control (kind 26), a "SysTreeView32" window
// that holds TreeItem objects (CPellanTreeItem). Items are made under the
// tree or under another item, keep all their properties themselves and
// mirror them into the window whenever it exists: items made before the
// window are inserted when it is made (parents before their children), and
// a window made again gets them all again. Each item keeps its own list of
// children in creation order, so that releasing an item walks its own
// branch only. The tree fires canChange, onChange, canExpand, onExpand,
// canEditLabel, onEditLabel and onCheckBoxClick while its form runs, and
// lets the user add (Insert), delete (Delete) and rename (F2) items.
// Check boxes are the tree's own state images (1 unchecked, 2 checked).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/objects/supports.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "host/framework/wnd.h"
#include "host/os/tree_view.h"

namespace vorn {

class CPellanTreeView;
class CPellanTreeItem;

// 135: the item behind a TreeItem object.
struct ITreeItemProps : ISupports {
  virtual CPellanTreeItem* TreeItem() = 0;
};

class CPellanTreeItem final : public CSupports, public ITreeItemProps {
 public:
  CPellanTreeItem(CPellanTreeView* tree, CPellanTreeItem* parent);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  CPellanTreeItem* TreeItem() override { return this; }

  // The language object, made on first request; it holds the item.
  ISupports* Object();
  CPellanTreeView* Tree() const { return tree_; }
  CPellanTreeItem* ParentItem() const { return parent_; }
  ISupports* ParentObject();
  bool Released() const { return released_; }
  HTREEITEM Handle() const { return handle_; }
  const std::vector<CPellanTreeItem*>& Children() const { return children_; }

  // Puts the item into the tree's window (once it has one) as the last
  // child of its parent's tree item, then its properties.
  void Insert();
  void Apply();
  // The state image of the check mark, or none without check boxes.
  void ApplyCheckMark();
  // The window went: the item keeps its properties and loses its handle.
  void ForgetHandle() { handle_ = nullptr; }
  // Releases the item's branch, the last made child first; the parent's
  // property of the item's name is cleared. Again: nothing.
  void ReleaseBranch();

  // ---- properties (each stores when `set`, answers the value) ----
  std::u16string Text(const std::u16string& value, bool set);
  bool Expanded(bool value, bool set);
  bool Checked(bool value, bool set);
  bool Bold(bool value, bool set);
  std::u16string Name(const std::u16string& value, bool set);
  int32_t Level() const { return level_; }
  // The picture members with their stored texts, as a program writes them.
  struct StoredPicture {
    const char16_t* member;
    std::u16string value;
  };
  std::vector<StoredPicture> StoredPictures() const {
    return {{u"image", pictures_[0]}, {u"selectedImage", pictures_[1]}};
  }
  // image (0) and selectedImage (1): the picture text, its index in the
  // tree's normal list.
  std::u16string PictureText(int which, const std::u16string& value, bool set);
  std::u16string Image(const std::u16string& v, bool set) { return PictureText(0, v, set); }
  std::u16string SelectedImage(const std::u16string& v, bool set) { return PictureText(1, v, set); }
  bool HasPicture() const { return !pictures_[0].empty() || !pictures_[1].empty(); }
  // Navigation through the window: null without one.
  ISupports* Navigate(UINT code);
  int32_t ChildCount();
  bool Select();
  bool EnsureVisible();
  bool SetAsFirstVisible();
  bool SortChildren();

  uint16_t nameId = 0xFFFF;

 protected:
  ~CPellanTreeItem() override;

 private:
  void SetState(UINT state, UINT mask);
  // Takes the item out of the tree's window and its own records.
  void TakeOut();
  void DropBranch();
  CPellanTreeView* tree_;
  CPellanTreeItem* parent_;
  std::vector<CPellanTreeItem*> children_;
  ISupports* object_ = nullptr;
  HTREEITEM handle_ = nullptr;
  bool released_ = false;
  std::u16string text_;
  bool expanded_ = false, checked_ = false, bold_ = false;
  std::u16string pictures_[2];
  int pictureIndex_[2] = {0, 1};
  void WritePictureIndexes();
  int32_t level_ = 1;
};

class CPellanTreeView final : public CWnd, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanTreeView(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  uint32_t ApplyBorderStyleBits() override;
  int KeyboardPopup() override;
  // Printing: the visible items' texts a line each, indented three blanks
  // a level, black on white, in a black frame; the window paints itself.
  void DrawContent(HDC dc, bool printing) override;
  void CreateWindowIfNeeded() override;
  int DestroyControlWindow() override;

  // ---- the items ----
  const std::vector<CPellanTreeItem*>& Roots() const { return roots_; }
  void AddItem(CPellanTreeItem* item);
  void RemoveItem(CPellanTreeItem* item);
  void MapHandle(HTREEITEM handle, CPellanTreeItem* item);
  void UnmapHandle(HTREEITEM handle);
  CPellanTreeItem* ItemOf(HTREEITEM handle) const;
  ISupports* ObjectOf(HTREEITEM handle) const;
  HWND Window() const { return hwnd; }
  bool Closing() const { return closing_; }

  // ---- properties ----
  bool StyleBit(DWORD bit, bool value, bool set);
  bool HasLines(bool value, bool set) { return StyleBit(TVS_HASLINES, value, set); }
  bool HasButtons(bool value, bool set) { return StyleBit(TVS_HASBUTTONS, value, set); }
  bool LinesAtRoot(bool value, bool set) { return StyleBit(TVS_LINESATROOT, value, set); }
  bool AllowEditLabels(bool value, bool set) { return StyleBit(TVS_EDITLABELS, value, set); }
  bool TrackSelect(bool value, bool set) { return StyleBit(TVS_TRACKSELECT, value, set); }
  bool ToolTips(bool value, bool set) { return !StyleBit(TVS_NOTOOLTIPS, !value, set); }
  bool ShowSelAlways(bool value, bool set);
  bool CheckBoxes(bool value, bool set);
  int32_t Indent(int32_t value, bool set);
  std::u16string ColorNormal(const std::u16string& value, bool set);

  // ---- pictures (tree_images.cpp) ----
  // The normal list holds the tree's image (0) and selectedImage (1), then
  // the items' pictures in the order they were loaded; the state list the
  // check boxes (1 unchecked, 2 checked). Both are square, imageSize wide.
  enum Picture { kImagePicture, kSelectedPicture, kUncheckedPicture, kCheckedPicture };
  std::u16string PictureText(Picture which, const std::u16string& value, bool set);
  std::u16string Image(const std::u16string& v, bool set) { return PictureText(kImagePicture, v, set); }
  std::u16string SelectedImage(const std::u16string& v, bool set) { return PictureText(kSelectedPicture, v, set); }
  std::u16string UncheckedImage(const std::u16string& v, bool set) { return PictureText(kUncheckedPicture, v, set); }
  std::u16string CheckedImage(const std::u16string& v, bool set) { return PictureText(kCheckedPicture, v, set); }
  int32_t ImageSize(int32_t value, bool set);
  // An item's picture: loaded first (its error leaves everything as it
  // was), the defaults put in front before the first one; its index.
  int AddItemPicture(std::u16string_view text);
  int NormalCount() const { return normalCount_; }
  // Whether the tree or any item still has a picture text.
  bool ImagesInUse() const;
  void ClearNormalList();
  // The item the window answers for TVM_GETNEXTITEM of `code` from an item
  // (null: the root); null without a window or for an item it does not know.
  HTREEITEM NextItem(UINT code, HTREEITEM from = nullptr) const;
  ISupports* NextItemObject(UINT code, HTREEITEM from = nullptr) const;
  int32_t Count();
  int32_t VisibleCount();
  void ReleaseAllChildren();
  bool SortChildren();
  // The items as a program of the file (error 185 when it cannot be
  // written), and such a program run for this tree.
  bool StreamChildren(std::u16string_view fileName);
  bool LoadChildren(std::u16string_view fileName);
  // The item at a point of the form's units, null on none.
  ISupports* ItemAt(double x, double y);

  bool allowEditTree = true, disablePopup = false, imageScaleToFont = false;
  bool checkBoxes = false;

 protected:
  ~CPellanTreeView() override;
  void PostNcDestroy() override {}
  void AfterWindowCreated() override;

 private:
  void ApplyStyle();
  // ---- pictures (tree_images.cpp) ----
  void SetUpStateImages();
  void MakeList(bool state);
  int AddPicture(HICON icon, bool state);
  void ReplacePicture(HICON icon, int index, bool state);
  void EnsureNormalDefaults();
  void EnsureStateDefaults();
  void RemakeLists();  // at the image size and background now, pictures kept
  void DestroyImageLists();
  void ScaleImagesToFont(HFONT font);
  LRESULT OnSetFontMessage(WPARAM, LPARAM);
  void InsertBranch(CPellanTreeItem* item);
  void ToggleChecked(CPellanTreeItem* item);
  void NewItemUnderSelection();
  LRESULT OnNotifyClick(WPARAM, LPARAM);
  LRESULT OnBeginLabelEdit(WPARAM, LPARAM);
  LRESULT OnEndLabelEdit(WPARAM, LPARAM);
  LRESULT OnSelChanging(WPARAM, LPARAM);
  LRESULT OnSelChanged(WPARAM, LPARAM);
  LRESULT OnItemExpanding(WPARAM, LPARAM);
  LRESULT OnItemExpanded(WPARAM, LPARAM);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnLeftButtonUp(WPARAM, LPARAM);
  LRESULT OnRightButtonDown(WPARAM, LPARAM);
  LRESULT OnRightButtonUp(WPARAM, LPARAM);
  LRESULT OnInitMenuPopupMessage(WPARAM, LPARAM);
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The item under a client point selected (none on a miss, unless the
  // form runs); the popup commands act on the selection.
  void SelectAt(POINT client);
  void DeleteSelected();
  void EditSelectedLabel();
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);

  std::vector<CPellanTreeItem*> roots_;
  std::unordered_map<HTREEITEM, CPellanTreeItem*> handles_;
  HIMAGELIST normalImages_ = nullptr, stateImages_ = nullptr;
  int normalCount_ = 0;
  std::u16string pictureTexts_[4];
  bool sizePending_ = true;
  int32_t indent_ = 19, imageSize_ = 16;
  bool showSelAlways_ = true, closing_ = false;
};

extern const ControlClassInfo kTreeViewInfo;
struct TreeViewModule {
  static void Register();
};

}  // namespace vorn
