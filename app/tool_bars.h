// The main frame's tool bars. Every document template holds seven bar
// slots (the standard, alignment and format tool bars, then the designers'
// palettes and the inspector); the standard and alignment tool bars are one
// window each for the whole program, whose buttons change with the template
// whose bars show. Their visibility, floating state, dock side and place
// are the settings of section Toolbars.
#pragma once
#include "engine/builtins/settings_store.h"
#include "host/framework/tool_bar.h"

namespace vorn {

class CDocTemplate;
class CEnvironmentTemplate;
class CFrameWnd;
class IToolBarOwner;
class CWnd;
class CWinApp;
class CSystemToolBar;

// What a bar keeps in the settings, and whether it may show now.
class IBarSettings {
 public:
  virtual ~IBarSettings() = default;
  virtual bool GetVisibleSetting() = 0;
  virtual void SetVisibleSetting(bool visible) = 0;
  virtual int IsAvailable() = 0;
  virtual void SetAvailable(int value, bool store) = 0;
  virtual bool GetFloatSetting() = 0;
  virtual void SetFloatSetting(bool floating) = 0;
  // 0 top, 1 bottom, 2 left, 3 right.
  virtual int GetDockSide() = 0;
  virtual void SetDockSide(int side) = 0;
  virtual SettingRect GetPosition() = 0;
  virtual void SetPosition(const SettingRect& rect) = 0;
};

// One bar of a template's set, shown, hidden and placed the same way
// whatever it is.
class ISystemBar : public IBarSettings {
 public:
  // Deleted with its template's set.
  virtual bool IsOwnedByTemplate() = 0;
  // Ready and shown in its mode; false when its window cannot be made.
  virtual bool Show(ISystemBar* neighbour) = 0;
  // The other entry stands for the same configuration.
  virtual bool IsSameBar(ISystemBar* other) = 0;
  virtual CControlBar* GetBarWindow() = 0;
  // Tool bars are always docked in or floating over the main frame; the
  // designers' bars may live in a tool container window instead (window
  // mode). Tool bars answer the defaults below.
  virtual bool IsDockable() { return true; }
  virtual void SetDockable(bool) {}
  virtual bool IsFrameMode() { return true; }
  virtual void SetFrameMode(bool) {}
  // The mode was switched: the place is taken over into the new one.
  virtual bool IsPlacementPending() { return false; }
  virtual void SetPlacementPending(bool) {}
  // The bound design object, which names the tool container template.
  virtual void SetOwner(IToolBarOwner*) {}
  virtual IToolBarOwner* GetOwner() { return nullptr; }
  virtual void SetContainerWindow(CFrameWnd*) {}
  virtual CFrameWnd* GetContainerWindow() { return nullptr; }
  virtual void SetSavedParent(CWnd*) {}
  virtual CWnd* GetSavedParent() { return nullptr; }
  // Brings a floating frame-mode bar forward (with the focus when asked).
  virtual void Activate(bool) {}
  // The sides it may dock on while docking is allowed.
  DWORD GetDockingStyle() { return IsFrameMode() && IsDockable() ? GetAllowedSides() : 0; }
  virtual DWORD GetAllowedSides() { return 0xF000; }
  bool placed = false;
};

// A design object that bars are bound to: the template of the tool
// container windows its bars go into in window mode (null: none).
class IToolBarOwner {
 public:
  virtual ~IToolBarOwner() = default;
  virtual CDocTemplate* ContainerTemplate() = 0;
};

// A tool bar of the main frame whose settings live in section Toolbars.
// Flat bars repaint where they were and their edges when they move.
class CSystemToolBar : public CToolBar, public IBarSettings {
  VORN_MESSAGE_MAP()

 public:
  int IsAvailable() override { return 1; }
  void SetAvailable(int, bool) override {}

  // The window in the application's main frame, docked at the top, with
  // tips and fly-by prompts, dockable on every side.
  static bool CreateInFrame(CSystemToolBar* bar);
  // Made when missing (and placed), then the buttons, the caption, the
  // sizes and bitmap of the button size chosen, tips and the flat style.
  // False when the buttons or the caption cannot be set; a missing bitmap
  // leaves buttons without pictures and says so on standard error.
  bool SetButtons(CSystemToolBar* neighbour, const UINT* buttons, int count, UINT bitmap, UINT caption);
  // Where the settings put it: floating at the stored corner kept in the
  // work area, docked in the stored rectangle, or, with nothing stored,
  // beside the neighbour or on the dock bar of its side.
  void PlaceInitially(CSystemToolBar* neighbour);

 protected:
  // After the buttons and their pictures are set, before a new bar is
  // placed: a bar with controls of its own makes them here; false fails
  // the setting.
  virtual bool OnButtonsSet() { return true; }

 private:
  LRESULT OnPositionChanging(WPARAM, LPARAM lParam);
  LRESULT OnPositionChanged(WPARAM, LPARAM lParam);
  LRESULT OnContextMenu(WPARAM, LPARAM lParam);
};

// The standard and the alignment tool bar, one each, made on first use.
CSystemToolBar* StandardToolBar();
CSystemToolBar* AlignToolBar();

// The designers' text format bar: its settings (Format, FormatFloat,
// FormatStyle, FormatPosition of section Toolbars), the form window it
// serves and whether a window wants it (its availability). The design
// layer derives the bar with its lists and registers the routine that
// makes it; the templates of the form and report designers and of running
// forms hold it in slot 2.
class CTextFormatBar : public CSystemToolBar {
 public:
  bool GetVisibleSetting() override;
  // "Hidden" stored while no window is attached over a stored "visible"
  // keeps "visible": the bar went with its window, not by the user.
  void SetVisibleSetting(bool visible) override;
  bool GetFloatSetting() override;
  void SetFloatSetting(bool floating) override;
  int GetDockSide() override;
  void SetDockSide(int side) override;
  // With nothing stored: 140 pixels wide, its right edge 20 inside the
  // main frame's, from half the frame's height to its bottom (stored).
  SettingRect GetPosition() override;
  void SetPosition(const SettingRect& rect) override;
  int IsAvailable() override { return available_; }
  void SetAvailable(int value, bool store) override {
    if (store) available_ = value;
  }
  CWnd* GetAttachedWindow() const { return attached_; }
  // With `detach`, a window attached, "visible" stored and the bar not
  // showing, "hidden" is stored first.
  void AttachWindow(CWnd* window, bool detach);

 private:
  CWnd* attached_ = nullptr;
  int available_ = 0;
};
using FormatBarMaker = CTextFormatBar* (*)();
// Registering fills slot 2 of the templates made before.
void RegisterFormatBar(FormatBarMaker maker);
// The format bar, made on first use; null while none is registered.
CTextFormatBar* FormatToolBar();
// Slot 2 of the templates: where the format bar lives once it is open.
ISystemBar* FormatToolBarIfOpen();
// A form window wants the format bar or not: the bar serves it while
// wanted, and shows or hides where the showing template holds it.
void WantFormatBar(CWnd* window, bool wanted);
// Shows the format bar when hidden, hides it when shown (nothing without one).
void ToggleFormatBar();
// The bar at `slot` of the templates shows.
bool TemplateBarShows(int slot);

// The buttons of a template's standard tool bar (0 a separator), by the
// template's resource and bitmap; null when it has none.
const std::vector<UINT>* StandardToolBarButtons(UINT resourceId, UINT bitmap);

// The template's view of a shared tool bar: its buttons, bitmap and caption.
class CSystemToolBarContainer : public ISystemBar {
 public:
  CSystemToolBarContainer(CSystemToolBar* (*bar)(), const std::vector<UINT>& buttons, UINT bitmap, UINT caption)
      : bar_(bar), buttons_(buttons), bitmap_(bitmap), caption_(caption) {}
  bool IsOwnedByTemplate() override { return true; }
  bool Show(ISystemBar* neighbour) override;
  bool IsSameBar(ISystemBar* other) override;
  CControlBar* GetBarWindow() override { return bar_(); }
  bool GetVisibleSetting() override { return bar_()->GetVisibleSetting(); }
  void SetVisibleSetting(bool visible) override { bar_()->SetVisibleSetting(visible); }
  int IsAvailable() override { return bar_()->IsAvailable(); }
  void SetAvailable(int value, bool store) override { bar_()->SetAvailable(value, store); }
  bool GetFloatSetting() override { return bar_()->GetFloatSetting(); }
  void SetFloatSetting(bool floating) override { bar_()->SetFloatSetting(floating); }
  int GetDockSide() override { return bar_()->GetDockSide(); }
  void SetDockSide(int side) override { bar_()->SetDockSide(side); }
  SettingRect GetPosition() override { return bar_()->GetPosition(); }
  void SetPosition(const SettingRect& rect) override { bar_()->SetPosition(rect); }

 private:
  CSystemToolBar* (*bar_)();
  const std::vector<UINT>& buttons_;
  UINT bitmap_, caption_;
};

inline constexpr int kTemplateBarSlots = 7;

// Whether the tool bar control can draw flat buttons and the list style
// (text right of the image): the bars' FlatButtons setting, the palettes'
// draw mode 3 and the Toolbars dialog follow it. True here; a test may
// switch it off.
bool& FlatToolBarsAvailable();

// The template's slots as its kind of window has them: the standard tool
// bar with its buttons, and the alignment tool bar for the designers.
void FillTemplateBars(CEnvironmentTemplate& t);
// The designers' palettes of a template (slots 3 and 4 by its designer
// kind), which the design layer fills through the routine it registers;
// registering fills the templates made before.
using DesignerBarsFiller = void (*)(CEnvironmentTemplate& t);
void RegisterDesignerBarsFiller(DesignerBarsFiller filler);
void FillDesignerBars(CEnvironmentTemplate& t);
// The template's bars shown; switching hides the bars of the template
// shown before where they differ. Answers the last bar's result.
bool ShowTemplateToolBars(CEnvironmentTemplate* t, bool switching);
// Stores where the bar is: floating or not, the side of its dock bar and,
// while it shows, its rectangle on the screen (the floating frame's when
// it floats). A bar without window keeps what is stored.
void SaveBarPlacement(ISystemBar* bar);
void SaveTemplateBarPlacements(CEnvironmentTemplate* t);
// Stores each bar's visibility as its setting; once the speedBar property
// has shown or hidden the bars the settings are left alone (a bar it hid
// is not one the user switched off).
void SaveTemplateToolBarStates(CEnvironmentTemplate* t);
// Binds the bars of a design object's template to it, or unbinds the bars
// bound to it and closes their container windows.
void BindToolBarsToWindow(CEnvironmentTemplate* t, IToolBarOwner* owner, bool unbind);
// Places a bar as its settings say: a window-mode bar in its container; a
// frame-mode bar out of any container, then, once placed, left docked or
// floated again where it is (kept in the work area); before that at its
// stored place, floating or docked, or on the dock bar of its side.
void ApplyControlBarPlacement(ISystemBar* bar, ISystemBar* neighbour);
// Flips the bar's visible setting and shows or hides it to match.
void ToggleControlBar(ISystemBar* bar);
// Shows the bar again (its show operation rebuilds what it must, then it
// is placed; not while it is unavailable) or hides it, and lays the main
// frame's bars out again, so that a bar whose contents changed takes its
// new size among them.
void LayoutControlBars(ISystemBar* bar, bool show);
// The document template of a frame's active document (a child frame's
// first view's when no view is active yet), of the main frame's active MDI
// child, and of the frame commands go to; the default template without a
// document.
CEnvironmentTemplate* GetTemplateOfFrame(CFrameWnd* frame);
CEnvironmentTemplate* GetActiveDocTemplate();
CEnvironmentTemplate* GetActiveFrameTemplate();
// The status panes of the active document template, their texts emptied.
void ApplyActiveTemplateStatusPanes();
// The first pop-up of menu `menuId` of the language library at the screen
// point, for `owner` (null: the main window); with returnCommand the chosen
// command is answered instead of sent. 0 when the menu is missing.
UINT ShowResourcePopupMenu(int x, int y, UINT menuId, CWnd* owner, bool returnCommand);
UINT ShowPopupMenuPacked(LPARAM point, UINT menuId, CWnd* owner, bool returnCommand);
// The active frame template's context menu (its resource number + 50) at
// a point, and at the centre of the focus window (an edit control is sent
// the context-menu message for that point instead).
void ShowActiveTemplatePopupMenu(int x, int y);
void ShowActiveTemplatePopupMenuAt();
// Whether the focus window's class is `className`.
bool FocusClassIs(std::u16string_view className);
inline constexpr UINT kToolBarMenu = 1201;
inline constexpr UINT kTemplateMenuOffset = 50;

// The bars of the template whose bars show, again, without switching.
bool RefreshActiveToolBars();
// The main frame's own template, whose bars show without an MDI child.
CEnvironmentTemplate*& DefaultBarTemplate();
// The template whose bars show (null before the first).
CEnvironmentTemplate*& CurrentBarTemplate();
// The application's speedBar: read, it is the standard tool bar's
// visibility, taken from the bar the first time; set, every bar of the
// showing template is shown or hidden with it, whatever their settings
// say, and the settings are kept.
bool SpeedBarState();
bool SetSpeedBarState(bool visible);
// The first non-null bar at `slot` among the registered templates.
ISystemBar* FindToolBarInTemplates(int slot);
// At exit: the bars the templates own, then the shared tool bars.
void DestroyTemplateBars(CWinApp& app);

}  // namespace vorn
