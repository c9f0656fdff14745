// CDefWind: the window part every form, subform, data module and designer
// shares. An MDI child window object that owns the form's controls in tab
// order and answers IControlContainer for them, with the global list of
// open form windows (keys -1, -2, ... for forms without a name), the
// shortcut map and the brush and pen caches. Its Windows window exists only
// while the form is open; the object lives from the form's construction.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/interp/value.h"
#include "engine/services/program_kind.h"
#include "forms/services/object_faces.h"
#include "forms/core/container_interface.h"
#include "host/os/gdi_types.h"
#include "report/output_window/display_window.h"

namespace vorn {

class CPellanPanelObject;
struct IFormFace;

// 58: whether a form runs (1) or is designed (0).
struct IRunMode : ISupports {
  virtual int RunMode() = 0;  // 0
};
// 45: whether a window may close, and the notice that it closes.
struct IClose : ISupports {
  virtual int MayClose() = 0;     // 0
  virtual void CloseNotice() = 0;  // 1
};

// 203: the form as a web page. SubmitHtmlForm applies a posted block and
// answers the container that received it (null: the form itself).
struct IHTMLForm : ISupports {
  virtual IControlContainer* SubmitHtmlForm(const char* posted, size_t size, int flag) = 0;  // 0
  virtual void SendHtml() = 0;                                                               // 1
  virtual void CloseHtmlForm() = 0;                                                          // 2
};

// A tool bar a program attached to the form (the form's list of bars):
// told when the form's window is made and when it goes, when the form
// becomes or stops being the active MDI child, and when the form goes.
struct IFormToolBar {
  virtual void FormWindowMade(CDefWind& form) = 0;
  virtual void FormActivated(CDefWind& form, bool active) = 0;
  virtual void FormWindowGoing(CDefWind& form) = 0;
  virtual void FormGoing(CDefWind& form) = 0;

 protected:
  ~IFormToolBar() = default;
};

// The output-window base of form windows (used without a grid).
using FormWindowBase = CDisplayWindow;

class CDefWind : public FormWindowBase, public IControlContainer, public IRunMode, public IClose, public IHTMLForm {
  VORN_MESSAGE_MAP()

 public:
  // key: the name id of the form's variable, -1 for none (an automatic
  // key -1, -2, ... is taken).
  explicit CDefWind(int32_t key = -1);
  CDefWind(const CDefWind&) = delete;
  CDefWind& operator=(const CDefWind&) = delete;

  // ---- the object part: counted; the last release deletes the window ----
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return static_cast<uint32_t>(++refCount_); }
  uint32_t Release() override;
  int32_t RefCount() const { return refCount_; }
  ISupports* Supports() { return static_cast<IControlContainer*>(this); }

  // ---- the open-window list ----
  static CDefWind* OpenWindowAt(int index);     // null past the end
  static int OpenWindowIndexOfHandle(HWND hwnd);  // -1 when absent
  static int OpenWindowIndexOfKey(int32_t key);   // -1 for key -1 or absent
  static int OpenWindowCount();
  int32_t OpenIndex() const { return openIndex_; }
  int32_t Key() const { return key_; }

  // ---- state ----
  // A built application's forms run from the start and never are designed.
  int RunMode() override { return RunningAsRuntime() || (flagsA_ & kFlagRunMode) ? 1 : 0; }
  virtual void SetRunMode(bool on) { flagsA_ = on ? (flagsA_ | kFlagRunMode) : (flagsA_ & ~kFlagRunMode); }
  int MayClose() override { return 1; }
  void CloseNotice() override {}
  bool EventsEnabled() const { return flagsB_ & kFlagEventsEnabled; }
  void SetPageNo(int page) { pageNo_ = static_cast<uint8_t>(page); }
  void SetMetric(int metric) { metric_ = metric; }
  void SetLanguageObject(ISupports* object) { object_ = object; }
  ISupports* LanguageObject() const { return object_; }
  // The face of the window's Form object (null while it has none); the
  // Form object names itself here for as long as it owns the window.
  IFormFace* FormFace() const { return formFace_; }
  void SetFormFace(IFormFace* face) { formFace_ = face; }
  CPellanPanelObject* FirstControl() const { return firstControl_; }
  void SetDefaultButton(CPellanPanelObject* button) { defaultButton_ = button; }
  int NextFormMenuId();
  // A viewer form the system opened for a value (placing skips the scheme).
  bool IsSystemViewerForm() const { return viewerKind_ != 0; }
  void SetViewerKind(int kind) { viewerKind_ = kind; }
  const std::u16string& WindowText() const { return windowText_; }
  const std::u16string& ColorText() const { return colorText_; }
  void SetColorText(std::u16string_view text) { colorText_ = text; }
  DWORD WindowStyle() const { return style_; }
  CVar& ResultCell() { return result_; }

  // Makes the Windows window (an MDI child of the main frame) when it has
  // none; false when the frame has no MDI client or the window is refused.
  virtual bool CreateFormWindow();
  // Where and under what caption the next CreateFormWindow makes the window
  // (its outer rectangle in the MDI client), so that it never shows first
  // at the default place with the default caption.
  void SetCreationPlace(const RECT& outer, std::u16string caption);
  // The controls lose their windows, then the form window goes.
  void DestroyFormWindow();

  // ---- the tool bars a program attached ----
  void AddToolBar(IFormToolBar* bar);
  void RemoveToolBar(IFormToolBar* bar);
  bool HoldsToolBar(const IFormToolBar* bar) const;
  // Whether the window is its MDI client's active child.
  bool IsActiveMdiChild() const;
  // The bars hear that the form's window was made (any kind of window).
  void TellToolBarsWindowMade();
  // The bars hear that the form became (or stopped being) the active child.
  void TellToolBarsActivated(bool active);
  // The character unit in pixels, from the window's font (the output
  // window's metrics follow the same font).
  void RecomputeCharMetrics();
  // Scrolls the client area by columns x the character width and rows x
  // the line height.
  void ScrollText(int rows, int columns) override;

  // ---- IControlContainer ----
  int ControlCount() override { return static_cast<int>(controls_.size()); }
  CWnd* ControlWindowAt(int index) override;
  CPellanPanelObject* ControlAt(int index) override;
  // A character typed into the form or one of its controls: its mnemonic
  // (forms/core/form_mnemonics.cpp); 1 when it was taken.
  int OfferKey(UINT character, LPARAM, CPellanPanelObject* control) override {
    return HandleMnemonic(static_cast<char16_t>(character), control);
  }
  int HandleMnemonic(char16_t character, CPellanPanelObject* active);
  CDefWind* FormWindow() override { return this; }
  void AddControl(CPellanPanelObject* control) override;
  int MoveControl(int from, int to) override;
  void RemoveControlAt(int index) override;
  int IndexOfControl(ISupports* object) override;
  CWnd* ContainerWindow() override { return this; }
  int ScrollOffsetX() override { return scrollX_; }
  int ScrollOffsetY() override { return scrollY_; }
  void ScrollControlIntoView(CWnd*) override {}
  int CloseDropDowns() override;
  int CharUnitHeight() override;
  int CharUnitWidth() override;
  CPellanPanelObject* GetDefaultButton() override { return defaultButton_; }
  bool HasControlNamed(std::u16string_view name) override;
  bool HasControlNameId(int32_t nameId);
  HBRUSH ChildColors(HDC, CWnd*) override { return nullptr; }
  int PageNo() override { return pageNo_; }
  void CreateChildWindows() override {}
  void PaintControls(HDC) override {}
  int FocusContainer() override;
  HBRUSH BackgroundBrush() override { return nullptr; }
  ISupports* FormObject() override { return object_; }
  int Metric() override { return metric_; }
  ISupports* ContainerObject() override { return object_; }
  int AcceptsKind(int) override { return 1; }
  int HasBackground() override { return 0; }
  int AcceptsWindowOfKind(int) override { return 1; }
  CWnd* ParentWindowFor(int) override { return this; }
  void PaintChildBackground(CWnd*, HDC) override {}
  void CloseIfAllowed() override {}
  void SubmitFromControl(CPellanPanelObject* control) override;
  CWnd* GetFocusControl() override { return focusControl_; }
  void SetFocusControl(CWnd* window) override { focusControl_ = window; }
  void Hold() override;
  void LetGo() override;
  int ReservedWord() override { return 0; }
  bool HasSubFormNamed(std::u16string_view) override { return false; }

  // The scroll origin of the client area in pixels (the client view keeps it).
  void SetScrollOffset(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
  }
  // A control's name changed: the name lookups are made again.
  static void ControlNamesChanged();

  // The window of the first control that may take the focus, going on
  // through nested containers; null when none (or no controls).
  CWnd* FirstFocusableControl();

  // ---- the form as a web page (forms/html/form_html.cpp) ----
  // Fires preRender; unless forced, renders only while the application
  // serves the web (the web link then holds the form's language object).
  // Every shown control renders itself in control order.
  void SendAsHtml(bool forced);
  // SubmitHtmlForm applies the posted values, then the form's virtual
  // root. CloseHtmlForm fires onClose, runs the queued work (the handler
  // among it) and lets go of the hold the web link took, if it took one.
  IControlContainer* SubmitHtmlForm(const char* posted, size_t size, int flag) override;
  void SendHtml() override { SendAsHtml(false); }
  void CloseHtmlForm() override;
  // The container the posted block names by its "Form.panelName" entry
  // (the earliest in control order), else the form's own.
  IControlContainer* FindPostedPanel(const char* posted, size_t size);

  // ---- shortcut map: key -> {kind, value} ----
  struct ShortcutRecord {
    int32_t kind;
    int32_t value;
  };
  void SetShortcut(uint16_t key, int32_t kind, int32_t value);
  // Drops every record of the kind (the menu keys before they are entered again).
  void ForgetShortcutsOfKind(int32_t kind);
  int DispatchShortcut(uint16_t key);
  // Keys into the key map and the context-menu keys; menu and accelerator
  // commands of a form with its own window to its menus.
  bool PreTranslateMessage(MSG* msg) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The items of the form's menus answer the updates of their commands
  // (enabled as the item is) when their menu opens.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

  // The form's mnemonics: a button or a text whose caption marks the
  // character takes it; true when one did (form_window_services.cpp).
  bool PressMnemonic(char16_t c);
  bool InitMenuRunning() const { return flagsC_ & kFlagInitMenuRunning; }
  // The form's "elements" array, made again on every call: its named
  // controls under their names (in run mode named after the form's
  // properties first). The window keeps it until the next call; lent.
  ISupports* Elements();

  // Destroys the controls, last first (also for the form's destructor).
  void DestroyControls();

  // The last control added to any form (not while deferring).
  static CPellanPanelObject*& LastControlAdded();

 protected:
  ~CDefWind() override;
  void PostNcDestroy() override {}
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  // Releases made while a window's parts go must not delete it again.
  void HoldDuringDestruction() { refCount_ = 10000; }
  // A move of a running form: onMove with the place in the form's metric.
  LRESULT OnFormMove(WPARAM, LPARAM);

 private:
  LRESULT OnSysColorChange(WPARAM, LPARAM);
  LRESULT OnMeasureItem(WPARAM, LPARAM);
  void OnSaveAsHtml();
  void OnImportHtml();
  void OnUpdateImportHtml(CommandUpdate* update);
  // The language object that the web link holds from a page it was sent
  // until CloseHtmlForm gives it back; null while it holds none.
  ISupports* webLinkHold_ = nullptr;
  bool creationPlaceSet_ = false;
  std::vector<IFormToolBar*> toolBars_;
  RECT creationRect_{};
  std::u16string creationCaption_;
  // Menus, keys and the session (form_window_services.cpp).
  LRESULT OnFormVKeyToItem(WPARAM, LPARAM);
  LRESULT OnFormMenuChar(WPARAM, LPARAM);
  LRESULT OnFormMouseActivate(WPARAM, LPARAM);
  LRESULT OnFormQueryEndSession(WPARAM, LPARAM);
  LRESULT OnCloseDropDownsFirst(WPARAM, LPARAM);
  LRESULT OnRaiseDeferredError(WPARAM, LPARAM);
  LRESULT OnFormInitMenu(WPARAM, LPARAM);
  LRESULT OnFormInitMenuPopup(WPARAM, LPARAM) { return 0; }
  LRESULT OnFormMenuSelect(WPARAM, LPARAM);
  LRESULT OnFormEnterIdle(WPARAM, LPARAM);
  LRESULT OnFormHelp(WPARAM, LPARAM);
  // 59: the form's language object and whether its events may fire.
  struct FormObjectPart final : IGetFormObj {
    CDefWind* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    ISupports* GetFormObject() override { return owner->object_; }
    int RunMode() override { return RunningAsRuntime() || owner->EventsEnabled() ? 1 : 0; }
  };
  FormObjectPart formObjectPart_;
  enum : uint8_t {
    kFlagSubmitGuard = 0x01, kFlagClosingBlocked = 0x04, kFlagRunMode = 0x08, kFlagA4 = 0x10, kFlagA5 = 0x20,
    kFlagCloseRequested = 0x40, kFlagMdi = 0x80,
  };
  enum : uint8_t { kFlagInReadModal = 0x10, kFlagEventsEnabled = 0x20, kFlagBeingClosed = 0x80 };
  enum : uint8_t { kFlagInitMenuRunning = 0x20 };

  int32_t refCount_ = 1;
  int32_t openIndex_ = -1;
  CPellanPanelObject* firstControl_ = nullptr;
  int32_t key_ = -1;
  CWnd* focusControl_ = nullptr;
  CPellanPanelObject* defaultButton_ = nullptr;
  std::u16string statusText_;
  int32_t activeControlId_ = -1;
  std::vector<CPellanPanelObject*> controls_;
  std::map<uint16_t, ShortcutRecord> shortcuts_;
  RECT windowRect_{0, 0, 0, 0};
  DWORD style_ = 0x42CF0000;
  DWORD exStyle_ = 0;
  std::u16string windowText_;
  std::u16string colorText_ = u"BtnFace";
  CVar result_;
  uint8_t flagsA_ = 0, flagsB_ = 0, flagsC_ = 0;
  int32_t windowState_ = 0;
  uint8_t pageNo_ = 1;
  uint16_t styleBits_ = 63;
  int32_t menuIdCounter_ = 0;
  uint8_t openCount_ = 0;
  int metric_ = 0;
  int viewerKind_ = 0;
  int scrollX_ = 0, scrollY_ = 0;
  int charWidth_ = 0, charHeight_ = 0;
  ISupports* object_ = nullptr;
  IFormFace* formFace_ = nullptr;
  ISupports* elements_ = nullptr;  // counted
  // HasControlNamed's view of the list: name id -> controls of that name,
  // made again when the list or a name changed.
  std::vector<uint16_t> nameCounts_;
  uint64_t namesSeen_ = ~uint64_t(0);
};

// The solid brush and the one-pixel pen of a colour, made on the first
// request and kept until a form window goes or the system colours change.
HBRUSH GetCachedSolidBrush(COLORREF color);
HPEN GetCachedSolidPen(COLORREF color);
void EmptyBrushAndPenCaches();
size_t CachedBrushAndPenCount();

// Hides and destroys every open form window that has a window, the last
// first (the application's loop has ended).
void EndAllForms();

}  // namespace vorn
