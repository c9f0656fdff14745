// CPaletteBar: a palette of a designer, the common part of the component
// palettes (form, report, data module) and the field palettes (form,
// report). It keeps the palette's item list (loaded by the kind, reloaded
// at every rebuild or only after a forced refresh, as CachesItems says), its
// pages (runs of consecutive items with the same page: a page that occurs
// in two runs makes two tabs), the tool chosen (none: the pointer), and the
// drag tokens of its items: the palette kind, the list's generation and the
// item's index in 4 bytes, so that a token outlives no rebuild.
//
// Its window is a control bar of the main frame (made at its first Show,
// floating or docked as its settings say): a tab control with one tab per
// page, a host window inside it holding the button strip (the pointer first,
// then the page's tools, ids 4598 up, images, texts or both by the draw
// mode), a vertical scroll bar when the strip is taller than the host, and
// tool tips with the class names (made again after every layout). Pressing
// a tool selects it (beside the tools the bar's own press and double click
// drag it and dock or float it); moving out of
// the drag rectangle with the button held drags it (the designers' drop
// format with the item's token); a double click sends command 4898 to the
// active document frame. The settings of each kind are one table.
//
// Another designer attaches a palette by deriving from CPaletteBar and
// giving LoadItems, DesignerKind, CachesItems and RevertsToPointer; the
// design surface reaches every palette through the IPaletteTools that
// RegisterPalettes installs, which also puts the form designer's palettes
// into its template's bar slots.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/system_control_bar.h"
#include "design/palette/palette_items.h"
#include "host/framework/common_controls.h"
#include "host/framework/gdi_object.h"
#include "host/framework/standard_controls.h"
#include "host/os/drag_drop.h"

namespace vorn {

// The token kinds of the five palettes.
enum PaletteKind : uint32_t {
  kPaletteFormControls = 1, kPaletteReportControls = 2, kPaletteDataModuleControls = 3,
  kPaletteFormFields = 4, kPaletteReportFields = 5,
};

struct PalettePage {
  int32_t page;
  size_t first, count;  // item indexes; the Pointer belongs to no page
};

class CPaletteBar;
class CDynamicCursor;

// A child window of the bar that hands what it sees on to the bar.
template <typename Window>
class CPaletteBarPart : public Window {
 public:
  explicit CPaletteBarPart(CPaletteBar* bar) : bar_(bar) {}

 protected:
  CPaletteBar* bar_;
};

// The button strip: presses select tools, a double click places one.
class CPaletteBarToolBarCtrl final : public CPaletteBarPart<CToolBarCtrl> {
 public:
  using CPaletteBarPart::CPaletteBarPart;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The index of the button under a client point, -1 for none.
  int ButtonAt(POINT point) const;

 private:
  LRESULT PassToBar(UINT message, WPARAM wParam, POINT at);
};

// The scroll bar of a strip taller than the host window.
class CPaletteBarScrollBar final : public CPaletteBarPart<CScrollBar> {
 public:
  using CPaletteBarPart::CPaletteBarPart;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The tab control: holds the host window and the scroll bar.
class CPaletteBarTabCtrl final : public CPaletteBarPart<CTabCtrl> {
 public:
  using CPaletteBarPart::CPaletteBarPart;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A palette drag's data: the palette's drop format with a 4-byte token.
class CPaletteDragData final : public IDataObject {
 public:
  CPaletteDragData(UINT format, uint32_t token) : format_(format), token_(token) {}
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override { return --refs_; }  // lives on its caller's stack
  HRESULT QueryGetData(const FORMATETC* format) override;
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override;

 private:
  UINT format_;
  uint32_t token_;
  ULONG refs_ = 1;
};

// The drop format of a designer kind's palette drags.
UINT PaletteDropFormat(int32_t designerKind);

// Command ids of the buttons: the pointer's, then one up per button.
inline constexpr UINT kPaletteFirstButton = 4598;
// The command a double click sends to the active document frame.
inline constexpr UINT kPlaceToolInCentre = 4898;

class CPaletteBar : public CSystemControlBar {
  VORN_MESSAGE_MAP()

 public:
  CPaletteBar();
  ~CPaletteBar() override;
  virtual PaletteKind Kind() const = 0;
  virtual int32_t DesignerKind() const = 0;
  // 1: the items are kept until a forced refresh; 0: reloaded at every rebuild.
  virtual bool CachesItems() const = 0;
  virtual bool RevertsToPointer() const = 0;

  // The item list, loaded when it is due.
  PaletteList& List();
  // The item list as it stands when it is loaded and no reload is due,
  // else null: nothing is loaded or compared.
  const PaletteList* LoadedList() const { return loaded_ && !reloadDue_ ? &list_ : nullptr; }
  // Asks for a rebuild; with `force` the items are reloaded too.
  void RequestRebuild(bool force);
  void Rebuild();
  std::vector<PalettePage> Pages();

  // The tool chosen, null for the pointer.
  CControlRegisterItem* CurrentTool() const { return tool_; }
  // Presses the button of a class name ("Pointer" for the pointer); false
  // when the palette has none.
  bool PressTool(std::u16string_view className);
  void PressPointer();
  // A placement was made with the tool.
  void ToolPlaced();

  uint32_t TokenOf(const CControlRegisterItem* item);
  // The item of a token of this palette, null when it is stale or foreign.
  CControlRegisterItem* ItemOfToken(uint32_t token);

  // ---- the settings of the kind ----
  UINT CaptionId() const;
  UINT PopupMenuId() const;
  int ToolbarsDialogTab() const;
  bool GetShowTabs() const;
  void SetShowTabs(bool show);
  // 0 images, 1 texts, 2 images with the text below, 3 with the text right.
  int GetDrawMode() const;
  void SetDrawMode(int mode);
  // A floating palette's frame stays above the other windows.
  bool GetAlwaysOnTop() const;
  void SetAlwaysOnTop(bool onTop);
  // Command 4895 of its menu (checked while on): the setting flipped, the
  // bar shown again where it is and the frame's bars laid out.
  void ToggleAlwaysOnTop();

  // ---- the window ----
  // Builds the buttons of the page at `pageIndex` (the item list loaded
  // when due); false when the strip refuses the images.
  bool RebuildButtons(int pageIndex);
  // The tabs of the pages, the one at `pageIndex` selected.
  void FillTabs(int pageIndex);
  // The tab control, host, strip and scroll bar placed in the bar.
  void LayoutBar();
  // SB_ codes on the scroll bar.
  void Scroll(int code, int position);
  // The tip control made again (none with ShowTooltips off).
  void MakeToolTips();
  // The tips moved onto their buttons as they are laid out now.
  void MoveToolTips();
  // Presses the button of a command id: its tool goes down and, when it is
  // not the pointer, the drag cursor is drawn and a drag begins when the
  // mouse leaves the drag rectangle around `pressedAt` (screen) with the
  // button held.
  void SelectTool(UINT id, POINT pressedAt);
  void SelectPointer();
  // The item of the button down; the Pointer only when asked for.
  CControlRegisterItem* SelectedItem(bool includePointer);
  // The item of a button's command id, null for none.
  CControlRegisterItem* ItemOfButton(UINT id);
  // A double click on a button.
  void PlaceInCentre();
  // The context menu at a screen point.
  void ShowContextMenu(POINT screen);

  CPaletteBarTabCtrl& Tabs() { return tabs_; }
  CWnd& Host() { return host_; }
  CPaletteBarToolBarCtrl& Strip() { return strip_; }
  CScrollBar& ScrollBar() { return scrollBar_; }
  // The mouse over the strip or the scroll bar: an always-on-top bar that
  // floats comes to the top.
  void OnMouseOverBar();
  CToolTipCtrl* ToolTips() { return tips_.hwnd ? &tips_ : nullptr; }
  bool ScrollBarShown() const { return scrollShown_; }
  int ScrollPosition() const { return scrollPos_; }
  int StripHeight() const { return stripHeight_; }
  SIZE ButtonSize() const { return buttonSize_; }
  CDynamicCursor* DragCursor();
  // The palette whose button was pressed last (null at start).
  static CPaletteBar*& Current();

  // ---- ISystemBar ----
  bool Show(ISystemBar* neighbour) override;
  DWORD GetAllowedSides() override { return 0xF000; }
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
  // Empty when stored: 200 pixels wide and a third of the main frame high
  // at its corner + (10, 10) (a field palette: the frame's lower half, 10
  // in from its left), in screen coordinates, stored at once.
  SettingRect GetPosition() override;
  void SetPosition(const SettingRect& rect) override;

  // ---- the control bar ----
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;
  void OnPlaced() override { LayoutBar(); }
  // At idle: a shown palette follows its source.
  void OnUpdateCmdUI(CFrameWnd*, bool) override {
    if (hwnd && IsVisible()) BeforeShow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  virtual void LoadItems(PaletteList& list) = 0;
  // Before the list is read: a palette whose source changed asks for a rebuild.
  virtual void SyncSource() {}
  // Just before the bar shows (a field palette follows the active design).
  virtual void BeforeShow() {}

 private:
  bool CreateInFrame();
  void OnUpdateAlwaysOnTop(CommandUpdate* update);
  // The checked button follows the tool chosen.
  void ShowToolDown();
  void DeleteDragCursor();
  // The drag of the selected tool, when the mouse leaves the drag
  // rectangle before the button goes up.
  void DragTool(POINT pressedAt);
  int CurrentPageIndex() const;

  PaletteList list_;
  bool loaded_ = false, reloadDue_ = true;
  CControlRegisterItem* tool_ = nullptr;

  CPaletteBarTabCtrl tabs_;
  CWnd host_;
  CPaletteBarToolBarCtrl strip_;
  CPaletteBarScrollBar scrollBar_;
  CToolTipCtrl tips_;
  CBitmap images_;
  std::vector<std::u16string> tipTexts_;
  // The items of the buttons, by button index.
  std::vector<CControlRegisterItem*> buttonItems_;
  bool needsRebuild_ = false;
  bool building_ = false;  // RebuildButtons is reading the list
  bool rebuildPosted_ = false;
  bool scrollShown_ = false;
  int scrollPos_ = 0, stripHeight_ = 0;
  SIZE buttonSize_{};
  RECT margins_{};
  int floatWidth_ = 200, floatHeight_ = 200;
};

// The component palettes (made on first use, living to the end).
CPaletteBar& GetFormControlPalette();
CPaletteBar& GetReportControlPalette();
CPaletteBar& GetDataModuleControlPalette();
// After programs were loaded or unloaded, or the settings changed.
void RefreshControlPalettes(bool force);

// The palettes of a designer kind: its component palette, then its field
// palette (null for the data module designer).
CPaletteBar* ComponentPaletteOf(int32_t designerKind);
CPaletteBar* FieldPaletteOf(int32_t designerKind);

// Installs the palettes' IPaletteTools for the design surfaces and puts the
// form and data module designers' palettes into their templates' slots,
// and the format bar into the slots of the templates that carry it.
void RegisterPalettes();
void RegisterPaletteBarSlots();

// An item's picture: the cell at (x, y) of `bitmap` (the record's, from
// the bitmap cache or its own; null when the resource is missing). With
// `large` (the setting LargeButtons) the pictures are the large ones (the
// 24 by 23 cells of bitmap 430); a palette table's or an ActiveX control's
// picture has no large twin. A custom class whose picture does not load
// shows its base class's.
struct PaletteItemPicture {
  HBITMAP bitmap;
  int x, y;
  SIZE size;
};
PaletteItemPicture PictureOfItem(CControlRegisterItem* item, bool large);
// The picture drawn centred in a cell, purple transparent (false when the
// picture resource is missing).
class CDC;
bool DrawPaletteItemPicture(CDC* dc, CControlRegisterItem* item, COLORREF background, int x, int y, SIZE cell,
                            bool large = false);

}  // namespace vorn
