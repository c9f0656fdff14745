// CPellanPanelObject: the part of every visual control that the rest of the
// system talks to. It answers the control's interface queries, keeps the
// control's place twice (left, top, width, height in its form's metric and
// the pixel rectangle in its parent's client coordinates; whichever changed
// last wins), follows the form's pages and tab order, and creates,
// re-creates and destroys the control's window on demand. The control
// class (a CWnd of its own) embeds one and passes its window object and the
// IControlContainer of its parent; the container lists the control.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "forms/core/form_interfaces.h"
#include "host/os/gdi_types.h"
#include "host/os/menus.h"
#include "host/os/user_types.h"

namespace vorn {

class CWnd;
class CFont;
class CDefWind;
class CDataLink;
class ControlPaint;
class CPellanPanelAg;
struct IControlContainer;
class IHTML;

// Control kind codes (the base's own is kKindNone).
enum ControlKind : int32_t {
  kKindTextLabel = 1, kKindRectangle = 2, kKindLine = 3, kKindText = 4, kKindPushButton = 5,
  kKindEntryField = 6, kKindScrollBarH = 7, kKindOle = 8, kKindScrollBarV = 9, kKindListBox = 10,
  kKindComboBox = 11, kKindRadioButton = 12, kKindCheckBox = 13, kKindSpinBox = 14, kKindEditor = 15,
  kKindImage = 16, kKindBrowse = 17, kKindShape = 18, kKindTabBox = 19, kKindPaintBox = 20,
  kKindSlider = 21, kKindProgress = 22, kKindNoteBook = 23, kKindContainer = 24, kKindTreeView = 26,
  kKindActiveX = 34, kKindStreamFrame = 56, kKindGrid = 58, kKindReportViewer = 59, kKindNone = 69,
  kKindSound = 70, kKindSubForm = 71,
};

// Anchor values.
enum ControlAnchor : uint32_t {
  kAnchorNone = 0, kAnchorBottom = 1, kAnchorTop = 2, kAnchorLeft = 3, kAnchorRight = 4,
  kAnchorFill = 5, kAnchorFillShared = 6,
};

// Whether any control of the process has an anchor: while none has, a
// container's layout pass moves nothing (every child keeps its place), so
// it is left out.
bool AnyControlAnchored();

// Interface 98: a container lays its children out through it.
struct ISizeNotify : ISupports {
  virtual void NotifySizeChanged(int sizeType, int width, int height) = 0;  // 0
  virtual int WantsSecondPass() = 0;                                        // 1
  virtual void OnParentSize(int sizeType, RECT* remaining) = 0;             // 2
  virtual void SecondPass(RECT* remaining, int count) = 0;                  // 3
};

struct ControlClassInfo;
class CPellanPanelObject : public ISupports {
  friend class CPellanPanelAg;  // moves the window to the pixel rectangle after move()
  // The constructor steps every class shares give the control its kind.
  friend void ConstructControl(CPellanPanelObject* control, IControlContainer* container, int32_t nameId,
                               const ControlClassInfo& info);

 public:
  CPellanPanelObject(IControlContainer* container, CWnd* window);
  CPellanPanelObject(const CPellanPanelObject&) = delete;
  CPellanPanelObject& operator=(const CPellanPanelObject&) = delete;

  // The control as a whole is counted here; the last release deletes it.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return static_cast<uint32_t>(++refCount_); }
  uint32_t Release() override;
  int32_t RefCount() const { return refCount_; }
  // What answers the interfaces the control does not (a grid cell editor
  // answers the column's colours and fonts for the control it hosts); not
  // counted, and it never asks the control back.
  void SetInterfaceExtension(ISupports* extension) { interfaceExtension_ = extension; }

  // ---- what the control is ----
  int32_t Kind() const { return kind_; }
  int32_t ParentKind() const { return parentKind_; }
  CWnd* Window() const { return window_; }
  HWND WindowHandle() const;
  IControlContainer* Container() const { return container_; }
  CDefWind* FormWindow() const { return form_; }
  CPellanPanelAg* Aggregate() const { return aggregate_; }
  ISupports* LanguageObject() const { return object_; }
  void SetLanguageObject(ISupports* object);  // not counted: the object holds the control
  int32_t Index() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }
  int32_t ControlId() const { return controlId_; }
  void SetControlId(int32_t id) { controlId_ = id; }

  // ---- state bits ----
  bool IsVisibleBit() const { return state_ & kStateVisible; }
  void SetVisibleBit(bool on) { SetState(kStateVisible, on); }
  bool IsEnabledBit() const { return state_ & kStateEnabled; }
  void SetEnabledBit(bool on) { SetState(kStateEnabled, on); }
  // The enabled setting the program gave the control, kept while a
  // disabled parent holds it disabled.
  bool EnabledAsDesigned() const { return state_ & kStateEnabledAsDesigned; }
  void SetEnabledAsDesigned(bool on) { SetState(kStateEnabledAsDesigned, on); }
  bool DisabledByParent() const { return state_ & kStateDisabledByParent; }
  void SetDisabledByParent(bool on) { SetState(kStateDisabledByParent, on); }
  bool UpdatedByParent() const { return state_ & kStateUpdatedByParent; }
  void SetUpdatedByParent(bool on) { SetState(kStateUpdatedByParent, on); }
  bool IsPrintable() const { return state_ & kStatePrintable; }
  void SetPrintable(bool on) { SetState(kStatePrintable, on); }
  // The one control of a value viewer form: such a form is no design of
  // its own.
  bool IsViewerControl() const { return state_ & kStateViewerControl; }
  void SetViewerControl(bool on) { SetState(kStateViewerControl, on); }
  bool WidthSetExplicitly() const { return state_ & kStateWidthSet; }
  void SetWidthSetExplicitly(bool on) { SetState(kStateWidthSet, on); }
  bool IsModified() const { return state_ & kStateModified; }  // slot 62
  void SetModified(bool on) { SetState(kStateModified, on); }   // slot 63
  // The focus protocol's bits (control_input.cpp): validRequired (check
  // even without a change), valid running, the last valid and when
  // answers, and whether the cached leave check has answered.
  bool ValidRequired() const { return state_ & kStateValidRequired; }
  void SetValidRequired(bool on) { SetState(kStateValidRequired, on); }
  bool ValidRunning() const { return state_ & kStateValidRunning; }
  void SetValidRunning(bool on) { SetState(kStateValidRunning, on); }
  bool LastValidResult() const { return state_ & kStateLastValid; }
  void SetLastValidResult(bool on) { SetState(kStateLastValid, on); }
  bool LastWhenResult() const { return state_ & kStateLastWhen; }
  void SetLastWhenResult(bool on) { SetState(kStateLastWhen, on); }
  bool LeaveAnswered() const { return state_ & kStateLeaveAnswered; }
  void SetLeaveAnswered(bool on) { SetState(kStateLeaveAnswered, on); }
  // Linked to a field of a rowset (its onChange then stays the control's).
  virtual bool IsDataBound() const { return false; }
  // Enter goes into the control (a multi-line editor) instead of moving on.
  virtual bool TakesEnterKey() const { return false; }
  // Slot 78: a key the control's window handles itself, before the control
  // input moves the focus or pages the form with it.
  virtual bool WantsKey(UINT /*key*/) { return false; }
  // The 0-based position the key event reports for a character typed into
  // a window that is no entry field (a multi-line editor: its column).
  virtual int32_t KeyEventPosition() { return 0; }
  // Slot 17: how the design source orders the control's link: 0 when it
  // is bound (a Field, or a field of a work area), -1 otherwise.
  virtual int32_t LinkOrderCode();

  // ---- geometry (slots 7 to 10): accessors in the form's metric ----
  double Left(double value, bool set);
  double Top(double value, bool set);
  double Width(double value, bool set);
  double Height(double value, bool set);
  // The pixel rectangle as a whole (form designer, Container, drag source).
  void SetPixelRect(const RECT& rect) { pixelRect_ = rect; }
  RECT GetPixelRect() const { return pixelRect_; }
  // Where the control is now: the stored rectangle, or its window's place
  // in its container window when both windows exist.
  RECT ComputeRect();
  // A non-empty rectangle becomes the pixel rectangle; otherwise the
  // default size at its top-left corner.
  void SetInitialRect(const RECT& rect);
  virtual void SetDefaultSize();  // slot 52: 8 by 1 character units
  // Shifts the pixel rectangle by the container's scroll offset (not
  // inside a Container), before the window is made.
  void ApplyContainerOffset();
  // The container's scroll offset that window positions carry.
  POINT ContainerScrollOffset();
  // A rectangle in twips (left, top, right, bottom) as left, top, width and
  // height in pixels at the screen's resolution.
  static void TwipsRectToPixels(const RECT& twips, int* left, int* top, int* width, int* height);
  // The same four values in the container's character units.
  void TwipsRectToCharUnits(const RECT& twips, double* left, double* top, double* width, double* height);
  // On a form in twips where 100 pixels are exactly 100 twips, the pixel
  // rectangle is taken ten times (Image).
  void ScaleTwipsRect();

  // ---- anchor (slot 0) ----
  uint32_t Anchor(uint32_t value, bool set);
  void ApplyAnchor(int sizeType, RECT* remaining);
  void NotifyContainerSize();

  // ---- pages and showing ----
  int32_t PageNo() const { return pageNo_; }
  void SetPageNo(int32_t page) { pageNo_ = page; }
  bool IsOnCurrentPage();
  bool ShouldShowWindow();
  bool FormIsRunning();

  // ---- window life ----
  bool CanCreateWindow();
  virtual void CreateWindowIfNeeded();  // slot 68; error 292 when the window cannot be made
  void RecreateWindow();
  virtual int DestroyControlWindow();   // slot 56: 0 without a window
  void ApplyZOrder();
  // The holder goes while the control's language object is still held
  // elsewhere: the control loses its window and every pointer to the holder.
  void DetachFromContainer();
  // The form window goes before the control: every pointer to it goes too
  // (a container's own controls lose it as well).
  virtual void ForgetFormWindow() { form_ = nullptr; }
  virtual uint32_t ApplyBorderStyleBits();  // slot 73
  virtual CWnd* GetFocusWindow();           // slot 64
  // An owner-drawn item's size (list boxes); false when the control has none.
  virtual bool MeasureItem(MEASUREITEMSTRUCT*) { return false; }
  // A rowset the control listens to changed: the control commits its
  // edited value (slot 61), and hears every notice last (slot 59).
  virtual void CommitValue() {}
  // An edit not yet written back, and its valid check, which commits the
  // edit when it passes (a closing form asks both of its controls).
  virtual bool HasPendingEdit() { return IsModified(); }
  virtual bool ValidateAndCommit();
  // The pending edit given up, the value shown as it was (a form going down
  // drops what its control refused, so no later save asks again).
  virtual void GiveUpPendingEdit() { SetModified(false); }
  // What a closing form asks of the classes that have them: a memo editor
  // or viewer with changes (asked whether it may close), a pending list
  // selection (stored), and the memo editor or viewer let go (it closes).
  virtual bool ViewerIsModified() { return false; }
  virtual void ViewerCanClose() {}
  virtual void StorePendingSelection() {}
  virtual void ReleaseMemoEditor();
  // The size in pixels the control's content has of itself, which a viewer
  // form holding it takes; {0, 0} for none (most classes, the Editor too).
  virtual SIZE ViewerNaturalSize() { return {0, 0}; }
  // Slot 69: the control shows its value again (the classes draw it).
  virtual void UpdateDisplay() {}
  // The control acts as when it is clicked (its mnemonic or Enter pressed
  // it); false for a control without a click of its own.
  virtual bool Press() { return false; }
  // Whether a command the form routes to the control (the OLE commands)
  // can run now; true unless the control says otherwise.
  virtual bool CanRunCommand(UINT /*id*/) { return true; }
  // The context-menu key while the control has the focus: 1 when the
  // control opened its own popup, 0 when the form shows its popup, -1 when
  // the control has no say.
  virtual int KeyboardPopup() { return -1; }
  // The system's colours changed: a control that keeps colours taken from
  // system colour names takes them again.
  virtual void SystemColorsChanged() {}
  // A control placed by its end points (a Line) moves them to a dropped
  // rectangle (left, right, top, bottom in its form's metric), keeping its
  // direction; false for a control placed by its corner.
  virtual bool MoveEnds(double /*left*/, double /*right*/, double /*top*/, double /*bottom*/) { return false; }
  // The text whose "&" marks the control's mnemonic; empty for none.
  virtual std::u16string MnemonicText() { return {}; }
  // A control without a window that draws itself when its container paints
  // such controls (container slot 23): true when it drew.
  virtual bool PaintInContainer(HDC) { return false; }
  // The value the control had when it was entered comes back (undo).
  void RestoreSavedValue() { value_.Assign(savedValue_); }
  void KeepValueAsSaved() { savedValue_.Assign(value_); }
  virtual void HearRowsetNotice(ISupports* /*rowset*/, int /*code*/) {}
  // The window class, text and styles used when the window is made.
  const char16_t* className = nullptr;
  DWORD style = 0, exStyle = 0;

  // ---- the operations every control class gives (its module) ----
  // The language object, made on first use; lent (the object holds the control).
  virtual ISupports* GetLanguageObject() { return object_; }
  // The class's window creation step and its display step (the value shown
  // in the new window).
  virtual void CreateWindowStep() { CreateWindowIfNeeded(); }
  virtual void DisplayStep() {}
  // Slot 66: the control on an HTML page (elements queued on the renderer);
  // the base writes nothing.
  virtual void WriteHtml() {}
  // The status line shows the control's statusMessage, or its form's when
  // the control has none, and the control becomes the status line's.
  void ShowStatusMessage();
  // The control whose message the status line shows (null: none).
  static CPellanPanelObject* StatusLineControl();
  // A control that goes is no longer the status line's.
  void LeaveStatusLine();
  // The owning form takes a client size of width by height pixels: its
  // width and height with the window's border added, in the form's metric,
  // cut to whole units.
  void ResizeFormToFit(int width, int height);
  // A value laid out by a picture and function codes for a text element (a
  // null value is the empty text, NaN the largest number); nothing when
  // the value has no display form.
  static std::optional<std::u16string> FormatValueText(const VarType& value, std::u16string_view picture,
                                                       std::u16string_view function);
  // The same text, escaped as element text, handed to the HTML renderer
  // as a new text element at the place (pixels) in the style word and
  // colour of the text elements; false, and nothing queued, when the value
  // has no display form.
  static bool FormatValueText(const VarType& value, std::u16string_view picture, std::u16string_view function,
                              IHTML& target, const RECT& place, int style, int colour);
  // A value a web form posted for the control: compared with the current
  // value by its type and assigned when it differs (the control then
  // counts as modified); a text that does not convert changes nothing.
  virtual void SetValueFromPostedText(std::u16string_view text);

  // ---- name ----
  int32_t NameId() const { return nameId_; }
  void SetNameId(int32_t id);
  // The cached name id, found from the parent's member that holds the
  // control or derived from the control's default name when unknown.
  int32_t GetNameId();
  // Error 105 with the name for a text over 33 characters or not an
  // identifier; 0 when the control already has the name (case ignored).
  static int ValidateComponentName(std::u16string_view name, ISupports* parent, ISupports* control,
                                   int32_t* nameId);
  std::u16string registerClassName;  // slot 51
  std::u16string defaultName;        // the class name new names are made from

  // ---- text, value, fonts ----
  void SetText(std::u16string_view text);
  // The text property (slot 1): writing gives the value's display text, cut
  // to the characters the value needs; reading answers the kept copy.
  void TextProperty(CVar& cell, bool set);
  // The base's value property (slot 11): "VALUE", nothing stored.
  static void ValueProperty(CVar& cell, bool set);
  const std::u16string& Text() const { return text_; }
  CVar& ValueCell() { return value_; }
  // The control's dataLink, made on first use.
  CDataLink& Link();
  // Runs `bind` with the Field object the link holds (a field viewer binds
  // itself to its owner's field this way); nothing without a field link.
  void WithLinkedField(const std::function<void(CVar& field)>& bind);
  // Its rectangles, paint and print state (control_paint.h), made on first use.
  ControlPaint& Paint();
  // The class draws its content into its own window (printing false) or
  // into a printer or another foreign device; the base draws nothing.
  virtual void DrawContent(HDC /*dc*/, bool /*printing*/) {}
  CFont* GetFont();
  void ApplyFont(CFont* font);

  // ---- design (control_design.cpp): what the design surface asks ----
  // Design coordinates are pixels in the client area of the form's design
  // overlay (the form view's when it has none); the design rectangle is the
  // control's window rectangle there.
  enum : uint16_t {
    kDesignSelected = 0x2, kDesignClicks = 0x80,                   // first design byte
    kDesignArmed = 0x100, kDesignActive = 0x200, kDesignClickPassed = 0x800, kDesignMarked = 0x4000,  // second
  };
  bool DesignFlag(uint16_t bit) const { return (designFlags_ & bit) != 0; }
  void SetDesignFlag(uint16_t bit, bool on) {
    designFlags_ = static_cast<uint16_t>(on ? designFlags_ | bit : designFlags_ & ~bit);
  }
  bool IsSelected() const { return DesignFlag(kDesignSelected); }
  RECT GetDesignRect();
  // The parent's window is visible, the control on the current page and
  // the point inside its design rectangle.
  virtual bool ContainsDesignPoint(POINT point);
  // The eight mark rectangles (nib order: top-left, top-middle, top-right,
  // middle-left, middle-right, bottom-left, bottom-middle, bottom-right);
  // the nibs follow when the control is the single selection.
  virtual void PlaceSelectionMarks();
  const RECT* MarkRects() const { return marks_; }
  // The designer's inverted frame at the rectangle (a second call at the
  // same place erases it); nothing at the control's own place.
  virtual void DrawDragOutline(const RECT& rect);
  // The control takes the rectangle (normalised, a fixed height kept);
  // only the position properties that changed are assigned again.
  virtual void SetDesignRect(const RECT& rect);
  // Sets or clears the selected bit; the designer counts again, and a
  // selected control places its marks.
  void SetSelected(bool on);
  // The parent's member holding the control is locked (its flags with
  // 0x80 or its word with bit 0); false without a parent or member.
  bool IsLocked();
  bool CanDelete() { return !IsLocked(); }
  // The four corner marks in dark grey on the control's corners.
  void PaintCornerMarks(HDC dc);
  // The outline of a move: begun at the design rectangle, moved by a
  // delta (its top-left corner snapped), and applied as the new place.
  void BeginDragOutline();
  void MoveDragOutline(int dx, int dy);
  void ApplyDragMove(int dx, int dy);
  const RECT& OutlineRect() const { return outline_; }
  // The normalised design rectangle lies wholly inside (edges may touch).
  bool IsInsideRect(const RECT& rect);
  // Moves by (dx, dy) grid cells, or with Shift or Ctrl held moves the
  // right and bottom edges instead (never past the left and top edges).
  void NudgeBy(int dx, int dy);
  // Moves by (dx - half the width, dy - half the height), halves truncated.
  void OffsetCentred(int dx, int dy);
  // The design rectangle grown by 5 (a Line's own rectangle): kept, and
  // united into `into` when given.
  RECT GetMarkArea(RECT* into = nullptr);
  // The geometry of the align and size commands.
  void AlignControlLeft(int x);
  void AlignControlRight(int x);
  void AlignControlTop(int y);
  void AlignControlBottom(int y);
  void CentreControlHorizontally(int left, int right);
  void CentreControlVertically(int top, int bottom);
  void AlignControlToGrid();
  void SetControlWidth(int width);
  void SetControlHeight(int height);
  void SizeControlToGrid();
  // A height the control keeps whatever it is given (character units; 0: free).
  double FixedHeight() const { return autoHeight_; }
  void SetFixedHeight(double height) { autoHeight_ = height; }
  // An OLE verb run on the object the control hosts (an ActiveX control's
  // properties verb from the designer); nothing for the others.
  virtual void RunObjectVerb(long /*verb*/) {}
  // In-place activation: the base cannot be activated.
  virtual bool CanActivateInPlace() { return false; }
  virtual bool ActivateInPlace(HWND /*view*/, const RECT& /*windowRect*/, POINT /*point*/) { return false; }
  virtual void DeactivateInPlace() {}
  virtual CWnd* GetInPlaceView() { return nullptr; }
  // The design source of the control: onto the clipboard after the
  // header line, or as a component class file (the designer's writer).
  void PutSourceHeaderOnClipboard();
  void CopyToClipboardAsSource();
  void SaveAsComponentFile(std::u16string_view fileName, std::u16string_view className);

  // ---- design-time companions ----
  // A data component's companion on a design surface (design/designer):
  // its language object is the component, which it does not hold. Its
  // release leaves the surface; `fromOwner` also takes the component out
  // of its owner (the designer's delete: the owner's member and, when it
  // was the form's rowset, the form's rowset go).
  virtual bool IsCompanion() const { return false; }
  virtual void ReleaseCompanion(bool /*fromOwner*/) {}

  // ---- others ----
  // The cursor of mousePointer while the mouse is over the control (null:
  // none of its own); applying it answers 1 when a cursor was set, 0 when
  // the window keeps its own.
  HCURSOR mouseCursor = nullptr;
  int ApplyMousePointer();
  bool IsOldStyle() const { return state_ & kStateOldStyle; }
  void SetOldStyle(bool on) { SetState(kStateOldStyle, on); }
  bool CannotTakeFocus() const;
  // A control the designer dropped takes the form's current page (a TabBox
  // every page).
  void TakeCurrentPage();
  // The object gets a member of the control's name referring to the
  // control's language object (reports reach their controls by name).
  void PublishInObject(ISupports* object);
  void HoldControl();
  void ReleaseHeldControl();
  // The control's window went to the control's own destruction or a
  // window of its kind (tests and derived classes): 1 with the link unresolvable.
  bool unresolvedLink = false;
  uint32_t hasPopup = 0;
  std::u16string statusMessage;
  std::u16string validErrorMsg;  // shown when valid refuses ("" the standard text)
  std::u16string colorNormal;  // the colour text as written (checked when assigned)
  std::u16string htmlText;     // what the control last gave an HTML page

  static bool MatchesKeywordAbbrev(std::u16string_view word, std::u16string_view keyword);
  // The system's grey text colour, unless it is the background; then the
  // button shadow, unless that is it too; then the fallback.
  static COLORREF PickDisabledTextColor(COLORREF background, COLORREF fallback);
  // A colour text as "red,green,blue" in decimal ("-1,-1,-1" for an empty text).
  static std::u16string ColorTripleText(std::u16string_view colorText);
  static std::u16string RgbText(COLORREF color);
  // Characters a value needs to show, one more for the end.
  static uint32_t ValueDisplayLength(const VarType& value);
  // The background colour of the colour text (the pair's second colour).
  COLORREF GetBackgroundColor();
  // The window follows the visible switch: hidden, shown, or made.
  void SyncVisibility(bool visible);
  static bool HasAnchorTag(std::u16string_view text);
  static bool ValueIsBlankOrFalse(const VarType* value);

 protected:
  virtual ~CPellanPanelObject();
  enum : uint32_t {
    kStateModified = 0x1, kStateValidRequired = 0x2, kStateVisible = 0x4, kStateEnabled = 0x8, kStateOldStyle = 0x10, kStateWidthSet = 0x20,
    kStateByte1Bit2 = 0x400, kStatePrintable = 0x1000, kStateViewerControl = 0x2000, kStateLeaveAnswered = 0x4000, kStateLastWhen = 0x8000,
    kStateValidRunning = 0x40000, kStateLastValid = 0x80000, kStateEnabledAsDesigned = 0x100000, kStateUpdatedByParent = 0x200000,
    kStateDisabledByParent = 0x400000,
  };
  void SetState(uint32_t bit, bool on) { state_ = on ? (state_ | bit) : (state_ & ~bit); }
  // A new language object of the built-in class over this control, once;
  // from then on the object holds the control.
  ISupports* MakeLanguageObject(int builtinClass);
  // Releases made while a control's parts go must not free it again.
  void GuardTeardown() { refCount_ = 10000; }
  // The control's own window was made: its children, hooks (derived classes).
  virtual void AfterWindowCreated() {}
  // Recomputes the four values from the pixel rectangle when it moved.
  void RefreshMetricPosition();
  void UpdateMetricPosition(const RECT& rect);
  void MoveWindowToPixelRect();
  // Moves the control's own window to the rectangle (in the container's
  // client coordinates); a control whose window covers more than its
  // rectangle (a drop-down combo box's list) adds it here.
  virtual void PlaceOwnWindow(HWND own, const RECT& rect);
  int FormMetric();

  int32_t kind_ = kKindNone;
  int32_t parentKind_ = kKindNone;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  RECT pixelRect_{0, 0, 0, 0};
  double autoHeight_ = 0;

 private:
  // Interface 98 and 275 as sub-objects.
  struct SizeNotify final : ISizeNotify {
    CPellanPanelObject* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    void NotifySizeChanged(int sizeType, int width, int height) override;
    int WantsSecondPass() override { return 0; }
    void OnParentSize(int sizeType, RECT* remaining) override { owner->ApplyAnchor(sizeType, remaining); }
    void SecondPass(RECT*, int) override {}
  };
  struct GetParentPart final : IGetParent {
    CPellanPanelObject* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    ISupports* GetParent() override;
  };
  // Interface 284: dragEffect, allowDrop and drag() (control_drag.cpp).
  struct DragDropPart final : IControlDragDrop {
    CPellanPanelObject* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    int DragEffect(int value, bool set) override;
    void AcceptDrops(bool accept) override;
    bool AllowsDrop() override;
    bool DoDrag(std::u16string_view name, std::u16string_view type) override;
  };
  bool StoredRectMatches();
  // The place a read last found consistent, so that reads of a control that
  // did not move convert nothing.
  struct PositionCheck {
    RECT rect;
    double left, top;
    int metric, charWidth, charHeight;
    bool operator==(const PositionCheck& o) const {
      return rect.left == o.rect.left && rect.top == o.rect.top && rect.right == o.rect.right &&
             rect.bottom == o.rect.bottom && left == o.left && top == o.top && metric == o.metric &&
             charWidth == o.charWidth && charHeight == o.charHeight;
    }
  };
  bool verified_ = false;
  PositionCheck verifiedCheck_{};

  int32_t refCount_ = 1;
  SizeNotify sizeNotify_;
  GetParentPart getParent_;
  DragDropPart dragDrop_;
  IControlContainer* container_;
  CWnd* window_;
  CDefWind* form_ = nullptr;
  CPellanPanelAg* aggregate_;
  ISupports* object_ = nullptr;
  ISupports* interfaceExtension_ = nullptr;
  int32_t nameId_ = -1;
  int32_t controlId_ = -1;
  int32_t pageNo_ = 1;
  int32_t index_ = 0;
  uint32_t anchor_ = kAnchorNone;
  uint32_t state_;
  std::u16string text_;
  CVar value_;
  CVar savedValue_;
  std::unique_ptr<CDataLink> link_;
  std::unique_ptr<ControlPaint> paint_;
  // A new control is marked: paste, drop and undo find what they made.
  uint16_t designFlags_ = kDesignMarked;
  RECT marks_[8]{};
  RECT markArea_{};
  RECT outline_{};
};

// The control behind a language object: its own part (interface 54), or
// for a data component the control part of the companion that shows it
// (interface 163). Null when none.
CPellanPanelObject* ControlOfObject(ISupports* object);

// Reads a property and writes the same value back, so that its setter and
// the change notices run (nothing without such a member); the position
// properties, with or without the size ones.
void TouchProperty(ISupports* object, std::u16string_view name);
void TouchPositionProperties(ISupports* object, bool withSize);
// While one lives, SetDesignRect assigns no position property: a gesture
// that touches every selected control's properties itself afterwards (the
// end of a move or a sizing) runs each setter once.
struct HoldDesignTouches {
  HoldDesignTouches();
  ~HoldDesignTouches();
  HoldDesignTouches(const HoldDesignTouches&) = delete;
  HoldDesignTouches& operator=(const HoldDesignTouches&) = delete;
  static bool Held();
};

}  // namespace vorn
