// CInspectorBar: the inspector's window, a designer's control bar of the
// main frame that floats (or docks on the left or right edge). Across its
// top the tool bar (back, forward, the category view, expand and collapse
// all), under it the object combo (the inspected object closed; the design
// object's tree of contained objects, indented, when dropped), then the
// page tabs with the property list under their row. The bar keeps its
// width and height when floating and sizes itself from the `Position`
// setting; the main inspector's bar keeps its settings in the "Inspector"
// section, an extra inspector's answers fixed values and stores none.
// Every window inside finds the inspector with the private message 0x464
// sent up its parent chain; the list answers 0x465 with its CPropListBox.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/system_control_bar.h"
#include "host/framework/common_controls.h"
#include "host/framework/standard_controls.h"
#include "host/framework/tool_bar.h"
#include "host/os/menus.h"

namespace vorn {

class CPropertyInspector;
class CPropListBox;
struct ISupports;

class CControlRegisterItem;

// The registry record whose palette picture stands for an object in the
// object combo: by its name less trailing digits (entryfield1 finds
// EntryField), else by its class name; null without one.
CControlRegisterItem* FindRegisterItemOfObject(ISupports* object);

// The private messages of the inspector's family of windows.
inline constexpr UINT kMessageFindInspector = 0x464, kMessageFindPropertyList = 0x465;
// Child ids.
inline constexpr UINT kInspectorTabBoxId = 100, kInspectorComboId = 101, kInspectorListId = 103;
// The tool bar's bitmap (16 by 15 images, back, forward, categories, expand, collapse).
inline constexpr UINT kInspectorToolBitmap = 1017;
// The context menus: the inspector's, and the one for a design window's inspector.
inline constexpr UINT kInspectorMenu = 1210, kInspectorDesignWindowMenu = 1211;

// The page tabs; the property list lives inside, under the tab row. The
// list's owner-drawing and its F1 requests come here and go to the list.
class CPropTabBox final : public CTabCtrl {
 public:
  explicit CPropTabBox(CPropertyInspector* inspector) : inspector_(inspector) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The list under the tab row, 1 pixel in from either side, a whole
  // number of rows high (at least 20 pixels).
  void PlaceList();

 private:
  CPropertyInspector* inspector_;
};

// The object combo: Escape closes its open list, F2, F11 and F12 are the
// inspector's frame keys, a press first brings the bar forward.
class CPropInspComboBox final : public CComboBox {
 public:
  explicit CPropInspComboBox(CPropertyInspector* inspector) : inspector_(inspector) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CPropertyInspector* inspector_;
};

// The property list's window: the list box of the rows, whose keys and
// mouse go to CPropListBox instead of the list box's own selection.
class CPropListWindow final : public CWnd {
 public:
  explicit CPropListWindow(CPropertyInspector* inspector) : inspector_(inspector) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CPropertyInspector* inspector_;
};

// The tool bar inside the inspector: its buttons' commands go to the
// inspector, which also sets their states.
class CPropToolBar final : public CToolBar {
 public:
  explicit CPropToolBar(CPropertyInspector* inspector) : inspector_(inspector) {}
  // The buttons enabled and checked as the inspector's commands are.
  void UpdateButtons();

 private:
  CPropertyInspector* inspector_;
};

class CInspectorBar final : public CSystemControlBar {
 public:
  explicit CInspectorBar(CPropertyInspector* inspector);
  ~CInspectorBar() override;

  // The window in the main frame and its children, sized from the
  // settings; false without a main frame.
  bool CreateInFrame();
  HWND ListHandle() const { return list_.hwnd; }
  HWND ComboHandle() const { return combo_.hwnd; }
  CPropTabBox& TabBox() { return tabBox_; }
  CPropToolBar& Tools() { return toolBar_; }
  // Tool bar, combo and tab box placed in the client area.
  void Layout();
  // One tab (a table surface) or three; the selected one is `page`.
  void SetPages(int count, int page);
  // Closed: the combo's one entry, the inspected object's name text.
  void ShowComboObject(ISupports* object);
  // Dropped: the design object and, indented five blanks a level, the
  // objects it contains; the inspected one selected.
  void FillCombo(ISupports* designObject, ISupports* current, bool sortChildren);
  // The combo's entries as drawn (blanks of the indent included).
  std::vector<std::u16string> ComboTexts() const;
  // The combo's chosen entry, taken as the combo's selection ended.
  void TakeComboChoice();
  // The bar's floating size.
  int BarWidth() const { return width_; }
  int FloatHeight() const { return floatHeight_; }
  void SetFloatingSize(int width, int height);
  // A tool button's tip: the text after the line break of its string; back
  // and forward with the name of their target.
  std::u16string ToolTipText(UINT id) const;
  // The floating frame's (or the bar's) caption.
  void SetCaption(const std::u16string& caption);
  // The window the bar floats in stays above the other windows (an extra
  // inspector always, the main one as its AlwaysOnTop setting says).
  void ApplyAlwaysOnTop();

  // ---- ISystemBar ----
  bool Show(ISystemBar* neighbour) override;
  bool IsOwnedByTemplate() override { return false; }
  DWORD GetAllowedSides() override { return CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT; }
  bool IsDockable() override;
  void SetDockable(bool dockable) override;
  bool GetVisibleSetting() override;
  void SetVisibleSetting(bool visible) override;
  int IsAvailable() override { return 1; }
  void SetAvailable(int, bool) override {}
  bool GetFloatSetting() override;
  void SetFloatSetting(bool floating) override;
  int GetDockSide() override;
  void SetDockSide(int side) override;
  SettingRect GetPosition() override;
  void SetPosition(const SettingRect& rect) override;

  // ---- the control bar ----
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;
  void OnPlaced() override { Layout(); }
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Keys inside the bar before the frame sees them: Tab and Shift+Tab,
  // Enter, Escape, PgUp and PgDn become the inspector's commands 2325 to
  // 4202; the arrows and F1 go straight to the window they were typed in.
  bool PreTranslateMessage(MSG* msg) override;
  // Tab's stops: the combo (in design mode), the page tabs and the current
  // row, whose editor (or first button) is entered from the tabs or the list.
  void CycleFocus(bool forward);
  // 2327, 2332, 4201 and 4202: the combo's choice taken while it is
  // dropped, else handed to the focused window of the list's family.
  void HandleEditCommand(UINT id);

 private:
  void MakeChildren();
  LRESULT OnChildCommand(WPARAM wParam, LPARAM lParam);
  void DrawComboItem(const DRAWITEMSTRUCT& item);
  void ShowContextMenu(LPARAM point);

  CPropertyInspector* inspector_;
  CPropTabBox tabBox_;
  CPropInspComboBox combo_;
  CPropListWindow list_;
  CPropToolBar toolBar_;
  // The objects of the combo's entries (counted while listed).
  std::vector<ISupports*> comboObjects_;
  std::u16string tipText_;
  bool comboHoldsOne_ = true;  // the combo holds the inspected object alone
  bool takingChoice_ = false;  // Enter closes the dropped combo to take its entry
  int width_ = 200;
  int floatHeight_ = 280;
  int pages_ = 0;
  int dockSide_ = 3;  // an extra inspector's
  bool floating_ = true;
  void ReleaseComboObjects();
};

}  // namespace vorn
