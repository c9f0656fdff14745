// CDefFormWind: the window of every form, over CDefWind. It adds the client
// view that holds the control windows (CTazraFormView) and its document,
// the design hook, run and design mode (the design surface, interface 69,
// exists in design mode only), the form's file identity and viewer
// information, the subform list, the lines written after the controls, the
// colour schemes, the drop target of a running form, the background brush
// and the painting of Lines and Shapes, scrolling a control into view and
// the format bar's font commands. The controls of a form talk to its view:
// interface 127 of the form window is the view's container.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forms/core/control_aggregate.h"
#include "forms/core/designer_hook.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_interfaces.h"
#include "forms/services/object_faces.h"

namespace vorn {

// A right button pressed over a window's frame (the window layer sends it
// to no one yet; the form window answers it).
inline constexpr UINT kWmNcRButtonDown = 0x00A4;

class CTazraFormView;
class CTazraFormDoc;
class FormDropTarget;

// The viewer information of a form (its hidden __fileViewerInfo text):
// three digits, then the name of what the form shows.
struct ViewerInfo {
  int kind = 0;       // 0 an ordinary form; 1 browse, 2 edit, 3-5 field viewers
  int layout = 6;
  int templateDigit = 0;
  std::u16string name;
};
ViewerInfo ParseViewerInfo(std::u16string_view text);
// The image number and title string of a viewer kind (1-5); {0, 0} for others.
struct ViewerLook {
  int image;
  unsigned titleString;
};
ViewerLook ViewerLookOfKind(int kind);

// A colour and font scheme: the form's colour and one entry per category.
enum SchemeCategory : int {
  kSchemeTitle, kSchemeText, kSchemeLine, kSchemeButton, kSchemeEntry, kSchemeList, kSchemeBrowse, kSchemeShape,
  kSchemeTabBox, kSchemeContainer, kSchemeCategory4, kSchemeGrid, kSchemeNone,
};
struct SchemeEntry {
  std::u16string colorNormal;
  std::u16string fontName;  // the face; empty: the font stays
};
struct FormScheme {
  std::u16string formColor;
  std::array<SchemeEntry, kSchemeNone> entries;
};
// The category of a control of a kind and name (name upper-cased or not).
SchemeCategory SchemeCategoryOf(int kind, std::u16string_view name);
// One control takes its category's colours and font face.
class CPellanPanelObject;
void ApplySchemeToControl(const FormScheme& scheme, CPellanPanelObject* control);

// Told when a running form window is sized or moved, and when a design
// window is sized (the value viewers remember their place).
class CDefFormWind;
using FormSizedObserver = void (*)(CDefFormWind& window);
void SetFormSizedObserver(FormSizedObserver observer);
// The private message a closing viewer sends to its owner control's form
// window, lParam naming the viewer's control: the control that holds it
// forgets it (the value viewers register who does). Answers 0.
constexpr UINT kMsgViewerGone = 0xBDF;
using ViewerGoneHandler = void (*)(CDefFormWind& window, LPARAM viewer);
void SetViewerGoneHandler(ViewerGoneHandler handler);

class CDefFormWind : public CDefWind,
                     public CDesignerHook,
                     public IContext,
                     public IMDIMenu,
                     public IMDIGroup,
                     public IDesignSurface,
                     public IFileDependency,
                     public IWndPosition,
                     public IFinalStream,
                     public IStreamInstance,
                     public IControlDragDrop {
  VORN_MESSAGE_MAP()

 public:
  explicit CDefFormWind(int32_t key = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CDefWind::AddRef(); }
  uint32_t Release() override { return CDefWind::Release(); }

  // The language object of the form (lent: it owns the form, which owns
  // this window); the window and its view answer through it. Null lets go.
  void AttachLanguageObject(ISupports* object);

  // The last form window made (while an embedded form is built, the first).
  static CDefFormWind* CurrentNewForm();

  // ---- run and design mode ----
  // Leaving run mode tells the rowsets of the form's queries.
  void SetRunMode(bool on) override;
  // A window designed on a surface stays above the tool containers of the
  // bars when the frame's bars change.
  bool IsDesignWindow() const override;
  bool IsModified() const { return flagsD_ & kFlagModified; }
  // Sets the modified flag and tells the notification list (notice 0).
  void MarkModified();
  bool IsUntitled() const { return flagsD_ & kFlagUntitled; }
  // The design is a custom form or data module class.
  bool IsCustomClass() const { return flagsD_ & kFlagCustomClass; }
  void SetCustomClass(bool on) {
    flagsD_ = static_cast<uint8_t>(on ? flagsD_ | kFlagCustomClass : flagsD_ & ~kFlagCustomClass);
  }
  // The Qel class a design window was built from (empty when none).
  const std::u16string& DesignClassName() const { return designClassName_; }
  void SetDesignClassName(std::u16string_view name) { designClassName_ = name; }

  // ---- the window, its view and its document ----
  // Makes the Windows window with the form's geometry, then the document
  // and the view's window (in design mode entered in the redirect map).
  bool CreateFormWindow() override;
  // The document and the view's window inside the form's Windows window
  // (made by CreateFormWindow or, for a top-level form, by its creator);
  // false without a form window or when the view is refused.
  bool CreateViewWindow();
  CTazraFormView* View() const { return view_.get(); }
  CTazraFormDoc* Document() const { return document_; }
  // The template the form's document joins: the designer's in design
  // mode, a viewer's for a viewer form (or by its template digit), else
  // the running form's; null while the templates are not made.
  CDocTemplate* DocumentTemplate();
  // Form geometry in the form's metric.
  double FormLeft() const { return left_; }
  double FormTop() const { return top_; }
  double FormWidth() const { return width_; }
  double FormHeight() const { return height_; }
  void SetFormRect(double left, double top, double width, double height);
  // Width and height, left centred in the main window's client width (in
  // character units), top 0.
  void PositionByCharacters(double width, double height);

  // ---- properties kept for the view and the scroll logic ----
  int ScrollBarSetting() const { return scrollBar_; }
  void SetScrollBarSetting(int value) {
    scrollBar_ = value;
    LayoutScrollBars();
  }
  const std::u16string& BackgroundImage() const { return background_; }
  void SetBackgroundImage(std::u16string_view text) { background_ = text; }
  bool ClientEdge() const { return clientEdge_; }
  void SetClientEdge(bool on) { clientEdge_ = on; }
  // The background colour of the form's colorNormal.
  COLORREF BackgroundColor() const;
  COLORREF TextColor() const;

  // ---- file identity ----
  const std::u16string& FileName() const { return fileName_; }
  // Copies the name; a changed name is told to the notification list (128).
  void SetFileName(std::u16string_view name);
  // The caption: a running form's text, a design window's kind and file.
  void RebuildCaption();
  // A design without a name (or with `newName`) asks for one with the
  // save-as dialog of its kind; false when none was chosen.
  bool AskDesignFileName(bool newName);
  const std::u16string& Folder() const { return folder_; }
  INotify* NotificationList();

  // ---- viewer information ----
  const std::u16string& ViewerInfoText() const { return viewerInfo_; }
  void SetViewerInfoText(std::u16string_view text);
  void SetViewerInfo(int kind, int layout, int templateDigit, std::u16string_view name);
  void SetViewerInfoForKind(int fieldViewerKind, int templateDigit, std::u16string_view fileName);
  // Replaces the layout digit (only when the text is not empty).
  void SetViewerLayout(int layout);
  // What the browse commands said of the records a viewer form shows: the
  // field list it was built from and the NOAPPEND, NODELETE and NOEDIT
  // limits. The form's append and delete commands follow them, and a
  // rebuild in another layout keeps them.
  struct ViewerRecordLimits {
    std::u16string fieldList;
    bool noAppend = false, noDelete = false, noEdit = false;
  };
  const ViewerRecordLimits& RecordLimits() const { return recordLimits_; }
  void SetRecordLimits(const ViewerRecordLimits& limits) { recordLimits_ = limits; }

  // ---- subforms ----
  // The form window a subform lives in (null for a form); the subform's
  // maker sets it and the subform's end clears it.
  void SetSubFormParent(CDefFormWind* parent) { subFormParent_ = parent; }
  CDefFormWind* SubFormParent() const { return subFormParent_; }
  bool IsSubFormWindow() const { return subFormParent_ != nullptr; }
  // The subform whose caption this form draws active (null: none).
  CDefFormWind* ActiveSubForm() const { return activeSubForm_; }
  // A subform that goes is no longer the active one.
  void SubFormGone(CDefFormWind* subForm) {
    if (activeSubForm_ == subForm) activeSubForm_ = nullptr;
  }
  // Activation of a subform (subform_activation.cpp). On: the parent closes
  // its drop-downs, the sibling that was active draws its caption inactive,
  // this one comes to the top with its caption active and becomes the
  // parent's active subform, the captions up the chain of parents follow,
  // and the focus goes to this form's own active subform or, unless a
  // control's focus brought the activation, to its remembered control.
  // Off: the caption inactive, the parent forgets it, and its own active
  // subform goes off too.
  void ActivateSubForm(bool on);
  // The caption and the chain of parents, without moving the focus.
  void ActivateCaption();
  // This form's active subform draws its caption inactive and is
  // forgotten; answers what WM_NCACTIVATE answered (0 without one).
  LRESULT DeactivateNested();
  bool SubFormActivating() const { return activatingSubForm_; }
  // Set while a control's focus activates its subform.
  bool& FocusActivation() { return focusActivation_; }
  // Set while a subform's window is made and opened: its moves and sizes
  // leave the parent's layout alone.
  bool& SubFormCreating() { return subFormCreating_; }
  ISubFormList* SubForms() { return &subForms_; }
  // The subforms' language objects, in the order they were made.
  const std::vector<ISupports*>& SubFormItems() const { return subForms_.items; }

  // ---- the drop target of a running form ----
  bool AcceptsDrops() const { return acceptDrops_ != 0; }
  FormDropTarget* DropTarget() const;

  // ---- printing ----
  // print(): the pages that hold printable controls, each with the
  // controls of its page and of page 0, after the print dialog when
  // `prompt` (else the print setup); form_printing.cpp.
  bool PrintForm(bool prompt) { return PrintPages(prompt); }
  bool PrintWindow(CTZWPrintInfo& info, bool dialogFlag) override;
  // The printout's title names the form also while it has no window.
  std::u16string BuildTitle() override;
  void PrepareDC(HDC dc, CTZWPrintInfo& info) override;
  void PrintPage(HDC dc, CTZWPrintInfo& info) override;
  void EndPrinting(HDC dc, CTZWPrintInfo& info) override;
  // The form drawn into a device context as the screen shows it: the
  // controls of the current page whose object and window are visible, each
  // with the controls it holds, at their places from the context's origin
  // (the client area's top-left corner). DrawToDC draws the window's frame
  // and caption first and the controls within its client area (a form
  // without a window: the controls alone); form_printing.cpp.
  void DrawControlsToDC(HDC dc, unsigned flags);
  void DrawToDC(HDC dc, unsigned flags);
  // The last page of the printout: the highest page of a printable
  // control (1 when none lies above it).
  int LastPrintedPage();
  // The next page after `page` (up to 255) that holds a printable control;
  // 0 when none does.
  int NextPrintedPage(int page);

  // ---- design notices ----
  // A notice of the form's design object (bit 0 set): it marks the
  // inspector's refresh pending (unless it has one of the bits 0x340) and
  // the design modified (when it marked the refresh, or has bit 0x200).
  void DesignObjectNotice(uint32_t notice);
  bool RefreshPending() const { return flagsD_ & kFlagRefreshPending; }
  // The control whose language object this is lets go of its window;
  // false when the form holds no such control.
  bool ReleaseControlWindow(ISupports* object);

  // ---- tool tips (form_tool_tips.cpp) ----
  // A new tip control for the form's window: every control window with a
  // speedTip is a tool, active while showSpeedTip is on; nothing without
  // a window. The tip window goes with the form's window.
  void CreateToolTips();
  void DestroyToolTips();
  HWND ToolTips() const { return toolTips_; }

  // ---- schemes ----
  void ApplyScheme(const FormScheme& scheme);

  // ---- scrolling ----
  // The client area's origin moves to (left, top) in the form's metric,
  // within the scroll ranges; the view's contents follow.
  void Scroll(double left, double top);
  // The scroll bars follow scrollBar (0 none and no scrolling, 1 always,
  // 2 only for a direction in which the controls reach beyond the client
  // area, 3 shown but disabled); the ranges are the extent of the controls,
  // and the offsets are brought back within them.
  void LayoutScrollBars();
  // Right and bottom edge, in pixels of the unscrolled view, of the controls
  // on the current page that have no anchor.
  SIZE ControlsExtent();

  // ---- format bar font commands: answers handled ----
  // `update` asks for the command's state (enabled into *enabled; given a
  // `state`, it is enabled, checked or its font list's entry chosen); `source` is
  // the list a command came from (its entry names the font). In design
  // mode a selected control being edited in place takes the commands;
  // else the font ones apply to the selected controls that have the
  // property, the others only need the format bar.
  bool ApplyFormatCommand(UINT id, bool update, bool* enabled, CommandUpdate* state = nullptr, HWND source = nullptr,
                          HandlerCall* call = nullptr);
  // The form's command table first (form_commands.cpp), then the base routing.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

  // ---- IControlContainer slots the form window answers itself ----
  void ScrollControlIntoView(CWnd* controlWindow) override;
  // A control asks (Escape): the running form closes without further
  // questions when escExit allows it and its close question agrees.
  void CloseIfAllowed() override;
  HBRUSH BackgroundBrush() override;
  void PaintControls(HDC dc) override;
  int HasBackground() override { return background_.empty() ? 0 : 1; }

  // ---- IContext ----
  int32_t InnerValue() override;
  void ActivateDataSession();
  // The data-session slot the form runs in (the current one when it was
  // made); release() gives up its use and the form then runs in slot 0.
  int SessionSlot() const { return sessionSlot_; }
  void ReleaseDataSession();
  // ---- IMDIMenu ----
  int InitMenu(HMENU menu) override;
  int MenuSelect(UINT item, UINT flags, HMENU menu) override;
  int EnterIdle(UINT kind, HWND window) override;
  // ---- IMDIGroup ----
  int GroupSlot() override { return 0; }
  HWND GroupWindow() override { return hwnd; }
  // ---- IDesignSurface ----
  ISupports* SurfaceObject() override { return LanguageObject(); }
  std::u16string& FileNameBuffer() override { return fileName_; }
  void SetModified(bool modified) override;
  // The designer's selection (a control, a union of several), else the form.
  ISupports* InspectedObject() override;
  void SelectObject(ISupports*, int) override {}
  void ApplyAnchor(ISupports* control, int unused, SIZE newSize, RECT* rect) override;
  RECT SurfaceWindowRect() override;
  int IsFormSurface() override { return 1; }
  int IsTableSurface() override { return 0; }
  CDocTemplate* SurfaceTemplate(int which) override;
  int SourceFileKind() override;
  bool RouteCommand(UINT id) override;
  void CollectQueries(std::u16string_view className, std::vector<ISupports*>& objects,
                      std::vector<std::u16string>* names) override;
  std::u16string RelativeToFolder(std::u16string_view path) override;
  bool SaveSource() override { return false; }
  void ActivateDesignWindow() override;
  ISupports* GetKeptObject() override { return keptObject_; }
  void SetKeptObject(ISupports* object) override;
  // ---- IFileDependency ----
  bool HasDependency() override { return !Dependency().empty(); }
  std::u16string Dependency() override { return programFile_; }
  // ---- IWndPosition (form units, inclusive) ----
  void SetPosition(const VarType& top, const VarType& left, const VarType& bottom, const VarType& right,
                   bool withSize) override;
  // ---- IFinalStream ----
  int FinalStreamCount() override;
  std::u16string FinalStreamItem(int index) override;
  // ---- IStreamInstance: a form's design file runs the form when the file
  // itself is run (nine header lines above the class) ----
  std::u16string GetItemDetailText() override { return {}; }
  int GetDesignKind() override { return 9; }
  void DescribeItem(std::u16string& text, int kind, const std::u16string& name) override;
  // ---- IControlDragDrop ----
  int DragEffect(int, bool) override { return 0; }
  void AcceptDrops(bool accept) override;
  bool AllowsDrop() override { return AcceptsDrops(); }
  bool DoDrag(std::u16string_view, std::u16string_view) override { return false; }

 protected:
  ~CDefFormWind() override;

 public:
  // The focus goes back to the remembered control (the first that can take
  // it when none is remembered), when its window is enabled and visible.
  void RestoreFocus();

 private:
  int pageBeforePrint_ = 1;  // the form's page, given back when a print ends
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnMove(WPARAM, LPARAM);
  // Activation and focus of the form window (form_window_messages.cpp).
  LRESULT OnFormMDIActivate(WPARAM, LPARAM);
  LRESULT OnFormActivate(WPARAM, LPARAM);
  LRESULT OnFormSetFocus(WPARAM, LPARAM);
  // Keys, caption hits and scrolling (design_commands.cpp).
  LRESULT OnFormKeyDown(WPARAM, LPARAM);
  LRESULT OnFormNcHitTest(WPARAM, LPARAM);
  LRESULT OnFormViewerGone(WPARAM, LPARAM);
  LRESULT OnFormNcRButtonDown(WPARAM, LPARAM);
  bool OnFormScroll(HandlerCall& call);
  LRESULT OnFormQueryEndSession(WPARAM, LPARAM);
  LRESULT OnFormSysKeyDown(WPARAM, LPARAM);
  // A design window's close: the save question first; false when it stays.
  bool CloseDesignWindow();
  bool AskToSaveDesign();
  LRESULT OnFormClose(WPARAM, LPARAM);
  LRESULT OnFormWindowPosChanging(WPARAM, LPARAM);
  LRESULT OnFormEraseBackground(WPARAM, LPARAM);
  LRESULT OnFormPaletteChanged(WPARAM, LPARAM);
  LRESULT OnFormSetCursor(WPARAM, LPARAM);
  LRESULT OnFormQueryNewPalette(WPARAM, LPARAM);
  LRESULT OnFormPaint(WPARAM, LPARAM);
  LRESULT OnFormIconEraseBackground(WPARAM, LPARAM);
  LRESULT OnFormSysCommand(WPARAM, LPARAM);
  // A subform's caption and frame messages, and its parent's layout after
  // it moved or was sized (subform_activation.cpp).
  LRESULT OnSubFormNcActivate(WPARAM, LPARAM);
  LRESULT OnSubFormNcLButtonDown(WPARAM, LPARAM);
  void UpdateParentLayout();
  // The lines after the controls: the rowset line, then one per control
  // with a phonetic link.
  std::vector<std::u16string> FinalStreamLines();
  void RegisterDropTarget(bool on);

  struct SubFormList final : ISubFormListPart {
    CDefFormWind* owner = nullptr;
    std::vector<ISupports*> items;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    int32_t Count() override { return static_cast<int32_t>(items.size()); }
    ISupports* Item(int32_t index) override;
    void Append(ISupports* form) override { items.push_back(form); }
    void Remove(ISupports* form) override;
  };

  enum : uint8_t {
    kFlagUntitled = 0x02, kFlagCustomClass = 0x04, kFlagRefreshPending = 0x08, kFlagReopenViewed = 0x10,
    kFlagEmbedded = 0x20, kFlagModified = 0x40, kFlagCloseEventsFired = 0x80,
  };

  uint8_t flagsD_ = 0;
  std::u16string folder_, fileName_, programFile_;
  std::u16string designClassName_;
  INotify* notify_ = nullptr;
  ISupports* notifyObject_ = nullptr;
  ISupports* keptObject_ = nullptr;
  int sessionSlot_ = 0;  // the data session the form runs in
  bool restoringFocus_ = false;
  int32_t scrolling_ = 0;
  std::unique_ptr<CTazraFormView> view_;
  CTazraFormDoc* document_ = nullptr;
  SubFormList subForms_;
  CDefFormWind* subFormParent_ = nullptr;
  CDefFormWind* activeSubForm_ = nullptr;
  bool activatingSubForm_ = false, focusActivation_ = false, subFormCreating_ = false;
  int32_t acceptDrops_ = 0;
  FormDropTarget* dropTarget_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int scrollBar_ = 0;
  bool layingOutScrollBars_ = false;
  void ScrollPixels(int x, int y);
  bool clientEdge_ = false;
  std::u16string background_;
  std::u16string viewerInfo_;
  ViewerRecordLimits recordLimits_;
  HWND toolTips_ = nullptr;
};

// What a design surface answers for its designed object: the registered
// document templates of a form design (0 designer, 1 source, 2 tool
// container; a data module's when asked), and the objects among the
// object-valued properties of `owner` whose class is `className` (case
// ignored), with their property names when asked.
CDocTemplate* FormSurfaceTemplate(int which, bool dataModule);
void CollectMembersOfClass(ISupports* owner, std::u16string_view className, std::vector<ISupports*>& objects,
                           std::vector<std::u16string>* names);

// What the data objects do when a form leaves run mode: tell the rowsets
// of the form's queries. The data objects sit below the forms, so their
// notice is registered at start-up above both; until then nobody listens.
using QueriesNotifier = void (*)(ISupports* formObject, int kind);
void SetQueriesNotifier(QueriesNotifier notifier);
void RowsetNotifyQueries2(ISupports* formObject, int kind);

}  // namespace vorn
