// CFormDesigner: the design surface of a form window in design mode. A
// transparent child window ("BFormDesigner") over the form's client view
// takes every mouse message meant for the form (the design hook posts those
// of the control windows to it), keeps the selection of controls, shows the
// eight sizing nibs ("BNib", CFormDesignNib) of a single selected control
// or the corner marks of several, and runs the gestures: moving the
// selection as inverted outlines that snap to the grid, sizing by a nib, the
// rubber band, in-place activation, and the keys that nudge, size, page and
// home the selection. The controls stay real windows under it and move
// through their own design operations (forms/core/control_base.h).
// FormDesignerServices answers the forms' designer slots from the surfaces.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/procedure_design.h"
#include "forms/services/designer.h"
#include "host/framework/wnd.h"

namespace vorn {

class CDefFormWind;
class CFormRuler;
struct IControlContainer;
class CUndoEdit;
class CPellanPanelObject;
class CControlRegisterItem;
class CPaletteDropTarget;

class CFormDesignNib : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  bool CreateNib(CWnd* view, int nibIndex);
  int locked = 0, active = 0, index = 0;

 protected:
  void PostNcDestroy() override {}  // the designer holds the nibs

 private:
  LRESULT OnNibPaint(WPARAM, LPARAM);
  LRESULT OnNibEraseBackground(WPARAM, LPARAM);
};

// Whether two containers keep one list of controls (the form window and its
// view stand for one).
bool SameControlList(IControlContainer* a, IControlContainer* b);

// The order of a container's focusable controls as the control-order
// dialog shows it: numbers count only those controls (Lines, Shapes and
// controls of other pages have none); IsCurrent takes a list index.
struct IZOrder {
  virtual ~IZOrder() = default;
  virtual int Count() = 0;
  // The control's name in its container's object, or (unless nameOnly)
  // its text when it has one; the text stays until the next call.
  virtual const std::u16string& ItemText(int number, bool nameOnly) = 0;
  virtual bool IsCurrent(int index) = 0;
  virtual int SetCurrent(int number) = 0;
  virtual int Move(int fromNumber, int toNumber) = 0;
  virtual void OrderByColumns() = 0;
  virtual void OrderByRows() = 0;
};

// The control-order dialog, which the designers' dialogs register: true
// when it was confirmed and changed the order. Until one is registered the
// command answers as the dialog's Cancel does.
using ZOrderDialogRunner = bool (*)(IZOrder* order, HWND owner);
void RegisterZOrderDialog(ZOrderDialogRunner runner);

// Commands of a design window that the dialogs above the designer carry
// out (the designer's properties, the custom classes), by id range; the
// surface offers them while one is registered.
using DesignWindowCommand = void (*)(CDefFormWind* form, UINT id);
void RegisterDesignWindowCommand(UINT first, UINT last, DesignWindowCommand run);

// Posted to a design window's surface: the lines of the design typed in its
// method editor become the design (HandBackEditedSource).
inline constexpr UINT kMessageHandBackSource = WM_USER + 120;

class CFormDesigner : public CWnd, public IZOrder {
  VORN_MESSAGE_MAP()

 public:
  // Drag modes.
  enum DragMode { kIdle = 0, kPlacing = 1, kSizing = 2, kMoving = 3, kBand = 4 };
  // The surface of a design window, made once (overlay mode 1) over its
  // client view; the form window's end takes it down with the view.
  static CFormDesigner* AttachTo(CDefFormWind* form);
  // The surface of a form window, or null.
  static CFormDesigner* Of(const CDefWind* form);
  // After the grid or ruler options changed: every design window's view
  // hears its client size again and its surface fits itself (Refit), or
  // its view is painted again (Repaint).
  static void RefitAllDesigners();
  static void RepaintAllDesigners();

  CDefFormWind* Form() const { return form_; }
  // What the design tools keep of the design for the source editor (its
  // procedure manager), gone with the designer.
  IProcedureSurface* ProcedureSurface() const { return procedureSurface_.get(); }
  void SetProcedureSurface(std::unique_ptr<IProcedureSurface> surface) { procedureSurface_ = std::move(surface); }
  std::unique_ptr<IProcedureSurface> TakeProcedureSurface() { return std::move(procedureSurface_); }
  // The design window made anew from this one's edited source (this one
  // closes once its message returns), or null.
  CDefFormWind* SupersededBy() const { return supersededBy_; }
  void SetSupersededBy(CDefFormWind* form) { supersededBy_ = form; }
  int Mode() const { return dragMode_; }

  // ---- the selection ----
  // Exactly one control is selected (counts at most two).
  bool HasSingleSelection();
  int GetSelectedCount();
  CPellanPanelObject* GetFirstSelected();
  void GetSelectedControls(std::vector<CPellanPanelObject*>& out);
  // Union of the mark areas / of the design rectangles of the selection.
  RECT GetSelectionRect();
  RECT GetSelectionDesignRect();
  void ClearSelection();
  void ReselectAll();
  void RefreshSelection();
  void MarkSelected();
  void ClearMarks();
  void RepaintDeselected();
  void HideNibs();
  void PlaceSizingNibs(const RECT* marks, bool locked, bool active);
  void SelectionChanged() { selectionState_ = 3; }
  // The overlay covers the form view's client area again.
  void FitToFrame();
  // Every control of the form in the design walk (children of containers too).
  std::vector<CPellanPanelObject*> DesignWalk();
  const CFormDesignNib& Nib(int index) const { return nibs_[static_cast<size_t>(index)]; }
  // The object the inspector shows: the form's when nothing is selected,
  // the single control's, or a union of the selected controls' (kept
  // until the next one replaces it).
  ISupports* GetInspectedObject();
  // The rulers of the design window (shown by FormDesigner/ShowRuler).
  CFormRuler* Ruler() const { return ruler_.get(); }

  // ---- in-place activation ----
  void BeginControlActivation(bool forced, const POINT* point);
  void EndControlActivation(CPellanPanelObject* control);

  // ---- the edit and layout commands (form_designer_commands.cpp) ----
  // The commands the surface carries out on its selection, by id.
  static bool OffersEditCommand(UINT id);
  // Runs one; false for an id it does not carry out.
  bool RunEditCommand(UINT id);
  void AlignSelection(UINT id);   // 2580-2588
  void SizeSelection(UINT id);    // 2590-2595
  void SpaceSelection(UINT id);   // 2600-2607
  void MoveSelectionInOrder(UINT id);  // 2610 first, 2611 last, 2612 backward, 2613 forward
  void SelectAll();
  void SelectNextControl();
  void SelectPreviousControl();
  // Moves (with Shift or Ctrl held: sizes) the selection by grid cells.
  void MoveSelectionBy(int dx, int dy);
  // Command 2301: help on the chosen palette tool, else on the class of the
  // single selected control, else on the form or data module window.
  void ShowContextHelp();
  // Command 2240: the first selected ActiveX control shows its own
  // properties (its OLE verb -7).
  void RunActiveXPropertiesVerb();
  // The selected controls' names in the design walk, joined by ", ".
  std::u16string GetSelectionNames();
  // Copy: the header line, then each selected control of the first one's
  // parent as source; paste runs it (only with the designer's marker) on
  // the form, the selected container or the selected control's parent and
  // selects what it made; delete takes data components first, keeps
  // locked controls and selects the control after the last one taken.
  void CopySelection();
  void Paste();
  void DeleteSelection();
  // The undo stack of the design window and the Undo command: the newest
  // entry taken back, the re-created controls named again.
  CUndoEdit& UndoStack() { return *undo_; }
  bool CanUndo() const;
  void Undo();
  // The places of every control before a move (1), sizing (2), align (3)
  // or spacing (4), for the undo.
  void RecordUndoGeometry(int kind);

  // ---- the control order mode (form_designer_order.cpp) ----
  // On: the current container's focusable controls show their numbers and
  // clicks renumber them (Shift starts again from the clicked one); false
  // when the container has no controls.
  bool EnterOrderMode();
  void LeaveOrderMode();
  void LeaveOrderModeIfOn();
  bool OrderMode() const { return orderMode_; }
  CPellanPanelObject* OrderCurrent() const { return orderCurrent_; }
  int OrderNext() const { return orderNext_; }
  void OrderClick(POINT point, bool restart);
  // Command 2614: the order mode around the control-order dialog; a
  // cancelled dialog puts the order and the modified flag back.
  void EditControlOrder();
  int Count() override;
  const std::u16string& ItemText(int number, bool nameOnly) override;
  bool IsCurrent(int index) override;
  int SetCurrent(int number) override;
  int Move(int fromNumber, int toNumber) override;
  void OrderByColumns() override;
  void OrderByRows() override;

  // ---- placing new controls (form_designer_place.cpp) ----
  // The designer kind of the window (its palettes): form, or data module.
  int32_t DesignerKind() const;
  // Makes the entry's control at a rectangle of the overlay (right and
  // bottom 0: the default size) in the container under its top left,
  // selects it and records it for undo; true when a control was made. An
  // error of the making is raised after the gesture has ended.
  bool CreateControlAt(RECT rect, CControlRegisterItem* item);
  // The container a control made at the point goes into.
  IControlContainer* ContainerAt(POINT point);
  // A new object is selected (a control: it takes its container's page,
  // is recorded for undo), the form marked modified; `count` is the
  // container's control count before, raised by one.
  void SelectNewControl(ISupports* object, IControlContainer* container, int& count);
  // Command 4898: the chosen tool's control in the centre of the client area.
  void PlaceControlInCentre();
  // The files of a shell drop at an overlay point (WM_DROPFILES).
  void DropFiles(HANDLE drop);
  // A palette entry dropped at an overlay point.
  bool DropItem(CControlRegisterItem* item, POINT point);

  // ---- keys ----
  // The design keys (Escape, PageUp/PageDown, Home, the arrows); false for
  // a key the surface leaves to the form window.
  bool OnDesignKey(UINT key);

  // The inverted frame of a moved control, `thickness` pixels wide (a
  // second call erases it).
  void InvertFrame(const RECT& rect, int thickness);
  // The cursor kind last set (0 pointer, 2 moving, 3 a nib).
  int CursorKind() const { return cursorKind_; }
  // A control's window came to the top: the overlay and the nibs stay above it.
  void KeepOnTop();
  // A control goes: the gesture and the selection forget it.
  void ForgetControl(CPellanPanelObject* control);
  // A gesture is applying its result: the controls' change notices wait
  // for the one refresh at its end.
  bool Applying() const { return applying_; }
  // Holds the change notices while a gesture or a command applies its
  // result (the refresh comes once at its end).
  struct ApplyingScope {
    CFormDesigner& designer;
    bool before;
    explicit ApplyingScope(CFormDesigner& d) : designer(d), before(d.applying_) { d.applying_ = true; }
    ~ApplyingScope() { designer.applying_ = before; }
    ApplyingScope(const ApplyingScope&) = delete;
    ApplyingScope& operator=(const ApplyingScope&) = delete;
  };
  // The shown main inspector takes what is selected now (the form when
  // nothing is); the hand-overs are counted, shown or not.
  void RefreshInspector();
  int InspectorRefreshes() const { return inspectorRefreshes_; }

 protected:
  ~CFormDesigner() override;
  void PostNcDestroy() override { delete this; }

 private:
  explicit CFormDesigner(CDefFormWind* form);
  bool CreateSurface();
  LRESULT OnLButtonDown(WPARAM, LPARAM);
  LRESULT OnLButtonUp(WPARAM, LPARAM);
  LRESULT OnLButtonDblClk(WPARAM, LPARAM);
  LRESULT OnRButtonDown(WPARAM, LPARAM);
  LRESULT OnRButtonUp(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnSetCursor(WPARAM, LPARAM);
  LRESULT OnCancelMode(WPARAM, LPARAM);
  LRESULT OnDropFiles(WPARAM, LPARAM);
  LRESULT OnHandBackSource(WPARAM, LPARAM);
  void BeginPlaceControl(POINT point);
  void TrackPlaceControl(POINT point);
  void EndPlaceControl(POINT point);
  void RegisterDropTarget();
  void ForgetDropTarget();

  // The last control in the design walk containing the point (Lines and
  // Shapes preferred among the following siblings when asked).
  CPellanPanelObject* HitTest(POINT point, bool preferNonFocus);
  int NibAt(POINT point);
  void StartBand(POINT point, CPellanPanelObject* container);
  void StartSizing(POINT point);
  void MoveStep(POINT point, bool buttonDown);
  void SizeStep(POINT point);
  void EndMove(POINT point);
  void EndSizing();
  void EndBand(POINT point);
  void CancelMove();
  void EndDrag();
  void ReleaseGesture();
  void SetDesignCursor(int kind);
  void RepaintDesignRect(CPellanPanelObject* control);
  void FocusView();
  IControlContainer* OrderContainer();
  int PositionOfNumber(int number);
  void DrawOrderBand(HDC dc);
  void EraseOrderBand();
  void PaintOrderNumbers(HDC dc);
  void OrderByLines(bool rows);
  bool RunZOrderDialog();
  void SelectOnly(CPellanPanelObject* control);
  // The rulers show the selection's extent.
  void ShowExtent();
  void DrawSizingOutline();
  // The outline of a Line sized or drawn with the Line tool: the line
  // between two points, inverted on the overlay (a second call erases it).
  void DrawLineOutline(POINT from, POINT to);
  // The outline of the control being placed: a frame, or for the Line tool
  // the line from the press to the pointer.
  void DrawPlacingOutline();

  CDefFormWind* form_;
  std::unique_ptr<IProcedureSurface> procedureSurface_;
  CDefFormWind* supersededBy_ = nullptr;
  std::array<CFormDesignNib, 8> nibs_{};
  bool nibsCreated_ = false;
  int cursorKind_ = 0;
  RECT dragRect_{};
  POINT dragStart_{};
  CPellanPanelObject* sizedControl_ = nullptr;
  int grabbedNib_ = 0;
  int dragMode_ = kIdle;
  bool mouseCaptured_ = false;
  POINT lastMovePoint_{};
  int selectionState_ = 0;
  int selectedCount_ = 0;  // while the state is 1 or 2
  std::vector<std::u16string> temporaryFiles_;
  // The gesture under way (one at a time).
  POINT downPoint_{};
  DWORD downTime_ = 0;
  bool moveStarted_ = false;
  CPellanPanelObject* bandContainer_ = nullptr;
  RECT band_{};
  RECT repaintArea_{};
  std::unique_ptr<CFormRuler> ruler_;
  std::unique_ptr<CUndoEdit> undo_;
  ISupports* union_ = nullptr;
  bool orderMode_ = false;
  CPellanPanelObject* orderCurrent_ = nullptr;
  int orderNext_ = 0;
  std::u16string orderText_;
  bool applying_ = false;
  int inspectorRefreshes_ = 0;
  CPaletteDropTarget* dropTarget_ = nullptr;
  bool placingLine_ = false;
};

// A control keeps away from an equal sibling: while another control of its
// container has the same design rectangle and page, it moves 10 pixels
// right and 10 down.
void AvoidOverlap(ISupports* object);

// The forms' designer slots answered from the design surfaces (the design
// files' services derive from it).
class FormDesignerServices : public IDesignerServices {
 public:
  bool HasFormDesigner(CDefWind* form) override;
  // The text format bar serves the form while it is wanted.
  void ShowTextFormatBar(CDefWind* form, bool wanted) override;
  // The edit and layout commands of a design window with a surface.
  bool OffersCommand(CDefWind* form, UINT id) override;
  void RunCommand(CDefWind* form, UINT id) override;
  int SelectedCount(CDefWind* form) override;
  CPellanPanelObject* SelectedControl(CDefWind* form, int index) override;
  void ControlChanged(CPellanPanelObject* control) override;
  void ControlPlaced(CDefWind* form, CPellanPanelObject* control) override;
  void ReorderSelection(CPellanPanelObject* control) override;
  void ForgetControl(CPellanPanelObject* control) override;
  HWND DesignOverlay(CDefWind* form) override;
  void SelectionChanged(CDefWind* form) override;
  void PlaceSizingNibs(CDefWind* form, const RECT* marks, bool locked, bool active) override;
  void DrawDragFrame(CDefWind* form, const RECT& rect) override;
  bool DesignKeyDown(CDefWind* form, UINT key) override;
  void SurfaceResized(CDefWind* form) override;
  ISupports* InspectedObject(CDefWind* form) override;
  bool WriteControlSource(ISupports* object, std::u16string_view name, std::u16string& text) override;
  bool WriteComponentClass(ISupports* object, ISupports* parent, std::u16string_view className,
                           std::u16string_view fileName) override;
  bool CanUndo(CDefWind* form) override;
  std::u16string UndoText(CDefWind* form) override;
};

}  // namespace vorn
