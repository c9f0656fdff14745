// CReportDesigner: the MDI child in which a report (.rep), a custom report
// class (.crp) or a label design (.lab) is designed. The window holds the
// live report object and never a model of its own: its design view
// (CReportDesignerView) asks the report engine to render the current page
// in design mode into an off-screen canvas, recording every drawn object's
// rectangle in a CHitRects, and hit tests, selects, moves, resizes, aligns,
// places and deletes on that map through property writes on the report's
// objects, each taken back by the undo stack. Beside the view, except in a
// label design, the group view (CReportGroupView) shows the page template,
// the stream frame, each group's bands and the detail band as columns at
// the heights the render gave them. Save writes the report as Qel class
// source (backup first, a temporary file renamed over the old one).
// DesignReportOrLabel (report_design_command.h) opens it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/mdi_child.h"
#include "forms/core/form_interfaces.h"
#include "design/designer/form_ruler.h"
#include "design/designer/undo_edit.h"
#include "design/properties/report_designer_properties.h"
#include "engine/services/procedure_design.h"
#include "forms/services/report_dialogs.h"
#include "report/engine/hit_rects.h"

namespace vorn {

class CPaletteDropTarget;
class CControlRegisterItem;
class CReport;
class CReportDesigner;

// The three modes of the window, fixed when it opens.
enum class ReportDesignMode { kReport, kCustomClass, kLabel };

// The right pane: the page as the engine lays it out, and the gestures.
class CReportDesignerView final : public CWnd, public IPageMargins {
  VORN_MESSAGE_MAP()

 public:
  // The tracker's hit codes: -1 none, 0 to 7 the resize handles (corners
  // top-left, top-right, bottom-right, bottom-left, then the edges top,
  // right, bottom, left), 8 inside.
  enum { kHitNone = -1, kHitInside = 8 };

  CReportDesigner* designer = nullptr;

  // ---- rendering ----
  // The render-needed flag set and the view painted again.
  void Refresh();
  // Renders the page when the flag is set (the paint does it); the count
  // of renders so far.
  void RenderIfNeeded();
  int RenderCount() const { return renders_; }
  int PageNumber() const { return page_; }
  bool OnLastPage() const { return lastPage_; }
  const CHitRects& LayoutMap() const { return hits_; }
  int TwipsPerPixelX() const { return twipsX_; }
  int TwipsPerPixelY() const { return twipsY_; }
  // The page size in twips (8000 x 11000 without a report).
  SIZE PageTwips() const { return pageTwips_; }
  int ScrollX() const { return scrollX_; }
  int ScrollY() const { return scrollY_; }

  // ---- rulers ----
  // The rulers along the top and left edges, made with the view's window.
  void CreateRulers();
  // Whether they are shown (ShowRuler of the ReportDesigner section, or of
  // LabelDesigner in a label design).
  bool RulersShown() const;
  // Where the page starts in the client area: (20, 20) pixels while the
  // rulers are shown, else (0, 0).
  POINT RulerOffset() const;
  CFormRuler& Rulers() { return rulers_; }
  // The margins of the first page template, which the rulers' markers
  // drag (in the report's metric): a changed one is written, the page
  // rendered again and the design modified.
  bool GetPageMargins(double margins[4]) override;
  void SetPageMargins(const double margins[4], bool horizontal) override;

  // ---- coordinates ----
  // A client point in pixels as a page point in twips (the ruler strip
  // taken off, the scroll position added).
  POINT ToTwips(POINT client) const;
  // An object's layout rectangle in twips (false when it was not drawn).
  bool LayoutRect(ISupports* object, RECT& out) const;
  // An object's rectangle in client pixels (empty when it was not drawn).
  RECT ObjectRect(ISupports* object) const;
  // A page rectangle in twips as client pixels.
  RECT TwipsRectToView(const RECT& twips) const;

  // ---- selection ----
  const std::vector<ISupports*>& Selection() const { return selection_; }
  void SelectOnly(ISupports* object);
  void ClearSelection();
  // The object under a client point (an element, a band or a frame), null
  // on the page itself.
  ISupports* HitObject(POINT client) const;
  // The selection click at a client point: whether a selectable object was hit.
  bool ClickSelect(POINT client, bool add);
  // Every object whose layout rectangle lies inside the band (twips).
  void SelectInside(const RECT& bandTwips);
  // Tab and Shift-Tab: the next or previous object of the report, wrapping.
  void SelectNeighbour(int direction);
  // The single selection, or null.
  ISupports* SingleSelection() const { return selection_.size() == 1 ? selection_[0] : nullptr; }

  // ---- edits (each recorded for undo, the designer marked modified) ----
  // The tracked rectangle (client pixels) applied to the selection, the
  // primary object being the one the rectangle belongs to.
  void ApplyTrackedRect(RECT tracked, size_t primary, bool sizing);
  void Align(unsigned command);
  void SameSize(unsigned command);
  void Nudge(int dx, int dy);
  void NudgeSize(int dx, int dy);
  void DeleteSelection();
  // A new object of a registered control class at a client point, in the
  // band (else the page template) under it; for a Line with a second point
  // the line along the drag. The object made, or null.
  // A name, when given, is the object's (a number added when it is taken).
  ISupports* PlaceObject(std::u16string_view className, POINT client, const POINT* end,
                         std::u16string_view name = {});
  // A new group of the stream source under the point (else the report's
  // first): its name, its bands 250 twips high, a caption in its header.
  ISupports* PlaceGroup(POINT client);
  // A field of the query as a Text that shows its value, in the band under
  // the point (on a control there: at that control's place); in a detail
  // band with a heading by the setting Toolbars FieldBuddyTextControlType.
  ISupports* PlaceField(std::u16string_view field, std::u16string_view query, POINT client);
  // A dropped query or data module at the point; a query's rowset goes to
  // the first stream source that has none.
  void PlaceDataObject(ISupports* object, POINT client);
  // Whether the query's field holds a number now (its text and heading are
  // then right-aligned).
  bool FieldHoldsNumber(std::u16string_view field, std::u16string_view query) const;
  // The width in characters of the Text that shows the query's field (-1:
  // none to measure) and the picture it is shown through (a numeric
  // field's nines; empty for none); both untouched without the field.
  void FieldTextShape(std::u16string_view field, std::u16string_view query, double& characters,
                      std::u16string& picture) const;
  // Copy puts the selected controls on the clipboard as source with the
  // designers' marker; Paste runs only such source, into the parent of the
  // first selected control, copies that would cover another stacked 10
  // pixels right and down.
  void CopySelection();
  bool CanPaste() const;
  void Paste();
  // Files dropped at a client point: a table becomes a Query of the report
  // (the first stream source without a rowset gets its rowset), an image an
  // Image control there, another file message 34480; 268 for no file or a
  // name empty before its extension.
  void DropFiles(const std::vector<std::u16string>& files, POINT client);
  // Whether snapping is on (SnapTo set, not a label design).
  bool Snapping() const;
  // The property writer: the value (relative: added to the current one)
  // stored as a number, "left" and "top" snapped when snapping is on, values
  // not above 0 made 0 unless negative ones are allowed. False when the
  // object has no such property.
  bool SetProperty(ISupports* object, std::u16string_view name, double value, bool relative, bool allowNegative);
  // A report-unit value of "left"/"right" or "top"/"bottom" on the grid from
  // the origin of the stream frame that holds the object (0 on a page template).
  double SnapValue(ISupports* object, std::u16string_view name, double value);
  // The title links: a field of the detail band and its heading "TITLE" + name.
  ISupports* HeadingOf(ISupports* object) const;

  // ---- in-place editing ----
  // A single selected Text opens its editor over its place with all its
  // text selected; false when nothing opened.
  bool BeginInPlaceEdit();
  // The open editor closed: its text becomes the object's, the design is
  // modified and drawn again.
  void EndInPlaceEdit();
  ISupports* InPlaceObject() const { return editing_; }
  // The editor's window while one is open, else null.
  HWND InPlaceWindow() const;
  // A format bar command goes first to the text edited in place: true when
  // that text took it.
  bool ForwardFormatCommand(UINT id, int code, HandlerCall& call) const;

  // ---- palette drags ----
  // The view takes drags of the report palette's entries (their 4-byte
  // tokens in the report control format) from its window's creation on.
  void RegisterDropTarget();
  void ForgetDropTarget();
  // The entry a token names placed at a client point as a click with its
  // tool would place it; false for a token of no entry (stale or foreign:
  // nothing is placed) or an entry that made nothing.
  bool DropPaletteToken(uint32_t token, POINT client);
  bool DropPaletteItem(CControlRegisterItem* item, POINT client);
  // A palette entry dragged over a client point: the rulers follow it and a
  // grey line (drawn exclusive-or) marks the left edge of the object that
  // would take it, down to its last repeated row; data objects go anywhere
  // and draw nothing. True when the entry may be dropped there; a null entry
  // (the drag left or dropped) takes the line away.
  bool DragFeedback(CControlRegisterItem* item, POINT client);
  bool DragOverToken(uint32_t token, POINT client);
  // The line's rectangle in view pixels while one is shown, else empty.
  RECT FeedbackRect() const { return feedbackShown_ ? feedback_ : RECT{}; }
  // What a palette entry places at a client point: a query's field as
  // PlaceField does, a Group as PlaceGroup, any other class as PlaceObject
  // (null when nothing was made).
  ISupports* PlaceItem(CControlRegisterItem* item, POINT client);

  // ---- the mouse (client pixels; the message handlers call these) ----
  void MouseDown(POINT at, bool shift);
  void MouseMove(POINT at);
  void MouseUp(POINT at);
  void CancelTracking();
  int HitHandle(POINT at) const;

  // ---- scrolling and pages ----
  void ScrollTo(int x, int y);
  void GoToPage(int page);

  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  ~CReportDesignerView() override;

 protected:
  void PostNcDestroy() override {}  // the designer holds the view

 private:
  enum class Gesture { kIdle, kArmed, kMoving, kSizing, kBand };
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnLButtonDown(WPARAM, LPARAM);
  LRESULT OnMouseMoveMessage(WPARAM, LPARAM);
  LRESULT OnLButtonUp(WPARAM, LPARAM);
  LRESULT OnRButtonDown(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnHScroll(WPARAM, LPARAM);
  LRESULT OnVScroll(WPARAM, LPARAM);
  LRESULT OnSetCursorMessage(WPARAM, LPARAM);
  LRESULT OnDropFiles(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  void LayoutRulers();

  void Render();
  void FreeCanvas();
  void DrawSelection(HDC dc);
  void DrawTracking(HDC dc);
  void BuildTitleLinks();
  void SetUpGroup(ISupports* group, ISupports* source);
  void SetUpFieldHeading(ISupports* object, ISupports* band, std::u16string_view objectName, std::u16string_view field,
                         int type);
  RECT HandleRect(const RECT& object, int handle) const;
  void RecordGeometry(bool move);
  void AfterEdit();
  // The selection changed: repainted, the inspector told.
  void SelectionDone();
  bool IsLine(ISupports* object) const;
  bool LineDirection(ISupports* object) const;
  double ToReportUnits(double twips, bool vertical) const;
  double FromReportUnits(double value, bool vertical) const;

  CHitRects hits_;
  CFormRuler rulers_;
  bool rulersMade_ = false;
  std::vector<ISupports*> selection_;  // not counted: the report holds them
  std::unordered_map<ISupports*, ISupports*> titleLinks_;
  HDC canvas_ = nullptr;
  HBITMAP canvasBitmap_ = nullptr;
  HGDIOBJ canvasPrevious_ = nullptr;
  SIZE canvasPixels_{0, 0};
  SIZE pageTwips_{8000, 11000};
  int twipsX_ = 15, twipsY_ = 15;
  int renders_ = 0;
  int page_ = 1;
  bool lastPage_ = true;
  bool renderNeeded_ = true;
  int scrollX_ = 0, scrollY_ = 0;  // pixels
  // The gesture in progress.
  Gesture gesture_ = Gesture::kIdle;
  int handle_ = kHitNone;
  POINT downAt_{0, 0}, lastAt_{0, 0};
  DWORD downTick_ = 0;
  size_t primary_ = 0;
  RECT startRect_{};  // the primary object's rectangle when the gesture began
  RECT tracked_{};
  CPaletteDropTarget* dropTarget_ = nullptr;  // counted
  ISupports* editing_ = nullptr;  // the object whose editor is open, not counted
  std::u16string editingText_;    // its text when the editor opened
  bool pressedOnSingle_ = false;  // the press was on the single selected object
  // The stream frame under a placement point, while an object is placed.
  bool placementFrame_ = false;
  RECT placementFrameRect_{};
  // The drag feedback line, while one is shown.
  RECT feedback_{};
  bool feedbackShown_ = false;
  void DrawFeedbackLine(HDC dc, const RECT& r) const;
};

// The left pane: a column per band at the height the render gave it.
class CReportGroupView final : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  CReportDesigner* designer = nullptr;
  // The band columns of the last render: the object, its level and its
  // top and bottom in twips on the page.
  struct Column {
    ISupports* object;
    int level;
    int32_t top, bottom;
  };
  std::vector<Column> Columns() const;
  // The band of a column at a client point, or null.
  ISupports* BandAt(POINT client) const;

 protected:
  void PostNcDestroy() override {}

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  LRESULT OnLButtonDown(WPARAM, LPARAM);
};

// What the property inspector sees of a report designer: the report, the
// object shown (the view's selection, else the report; several selected
// objects as one union) and the notice of a value the inspector wrote,
// which marks the design modified and draws the page again. Counted: the
// designer lets go of it when its window goes.
class CReportDesignSurface final : public CSupports, public IDesignSurface {
 public:
  explicit CReportDesignSurface(CReportDesigner* designer) : designer_(designer) {}
  void Detach() { designer_ = nullptr; }
  CReportDesigner* Designer() const { return designer_; }
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  ISupports* SurfaceObject() override;
  std::u16string& FileNameBuffer() override { return fileName_; }
  void SetModified(bool modified) override;
  ISupports* InspectedObject() override;
  void SelectObject(ISupports* object, int flag) override;
  void ApplyAnchor(ISupports*, int, SIZE, RECT*) override {}
  RECT SurfaceWindowRect() override;
  int IsFormSurface() override { return 1; }
  int IsTableSurface() override { return 0; }
  CDocTemplate* SurfaceTemplate(int which) override;
  int SourceFileKind() override;
  bool RouteCommand(UINT id) override;
  void CollectQueries(std::u16string_view className, std::vector<ISupports*>& objects,
                      std::vector<std::u16string>* names) override;
  std::u16string RelativeToFolder(std::u16string_view path) override { return std::u16string(path); }
  bool SaveSource() override;
  void ActivateDesignWindow() override;
  ISupports* GetKeptObject() override { return nullptr; }
  void SetKeptObject(ISupports*) override {}

 private:
  ~CReportDesignSurface() override = default;
  CReportDesigner* designer_;
  std::u16string fileName_;
};

class CReportDesigner final : public CSystemMDIChildWnd, public IReportDesignerView {
  VORN_MESSAGE_MAP()

 public:
  // Opens a designer: on the report object when given (referenced by the
  // window), else on the file when it exists, else on a new report with
  // its skeleton. Null when nothing opened (a message said why); errors of
  // the load pass out after the window is gone.
  static CReportDesigner* Open(std::u16string_view fileName, ISupports* report, ReportDesignMode mode,
                               std::u16string_view className, bool modified);
  // The active report designer, or null.
  static CReportDesigner* Active();

  ISupports* ReportObject() const { return report_; }
  CReport* NativeReport() const;
  ReportDesignMode Mode() const { return mode_; }
  bool IsLabel() const { return mode_ == ReportDesignMode::kLabel; }
  const std::u16string& FileName() const { return fileName_; }
  const std::u16string& ClassName() const { return className_; }
  bool IsModified() const { return modified_; }
  void SetModified(bool on);
  CReportDesignerView& View() { return view_; }
  CReportGroupView& GroupView() { return groups_; }
  CUndoEdit& UndoStack() { return undo_; }
  // Whether the object is one of the report's (the report, a part or an element).
  bool HoldsObject(ISupports* object) const;
  // The caption: the file title (string 20056 when untitled), " - ", the mode's string.
  std::u16string CaptionText() const;
  // The width of the group pane in pixels (0 in a label design); setting it
  // stores it as ReportDesigner SliderPosition, as dragging the splitter does.
  int GroupPaneWidth() const { return groupWidth_; }
  void SetGroupPaneWidth(int width);

  // ---- commands ----
  bool CommandEnabled(UINT id, bool* handled);
  bool RunCommand(UINT id);
  std::u16string StatusText(UINT pane);
  // The class name the source is written under: the file's name part and
  // "Report" ("CReport" for a custom class), "_" when that names a control class.
  std::u16string MakeDefaultClassName() const;
  // The text a save writes.
  std::u16string SourceText();
  bool Save();
  bool SaveAs();
  // The save question of a modified window: false when it stays open.
  bool AskSave();
  void Undo();
  // Command 2631: the ReportDesigner base class settings chosen in the base
  // class dialog, and a new untitled report of that class in place of this
  // one (a modified one asks first; the report's own class is refused).
  void ChooseBaseReportClass();
  // The report kept but made an object of another class: written out as
  // source under its class, which now rests on the superclass (the built-in
  // Report for no file), and read back; title, file and class name stay.
  void SetBaseClass(std::u16string_view superclassFile, std::u16string_view superclassName);
  // Command 2630: the selected controls saved as custom components (one
  // under the class name given, several each under its own), or the whole
  // report as a custom report class, into the file the dialog names.
  void SaveSelectionAsComponent();
  // The class name a save writes under (the stored one unless it is a default).
  std::u16string StoredClassName() const;
  // ---- the inspector link ----
  IDesignSurface* DesignSurface() { return surface_; }
  // The object the inspector shows for this designer: the one a group pane
  // click chose, else the selection object (the single selected object, a
  // union of several, the report for none).
  ISupports* InspectedObject();
  // The object shown in the inspector without changing the view's selection.
  void ShowInInspector(ISupports* object);
  // The view's selection changed: the inspector follows it.
  void SelectionChanged();
  // The inspector shown for this design (command 2105).
  void ShowInspector();

  // ---- the design's source in the source editor ----
  // The procedure manager's text operations, the design's source loaded
  // (made on first use); typed designer lines become the design first.
  IProcedureDesign* Procedures();
  // Lines the designer keeps, typed over in the method editor, become the
  // design: the report is made anew from the edited text and the text
  // written again from it. False (the design and the text as they were,
  // the error shown) when the text makes no report; true when nothing was
  // to be done.
  bool HandBackSource();
  // The method editor's text was saved under another file name: the design
  // is that file's from now on, written under its default class name.
  void TakeSourceFileName(std::u16string_view fileName);

  // What the dialogs of the launcher table get: this window, the report,
  // its first stream source and that source's rowset.
  ReportDialogContext DialogContext();

  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  bool IsDesignWindow() const override { return true; }
  // The report designer's template (the label designer's in a label
  // design): its tool bar and palettes show while the window is active.
  CEnvironmentTemplate* BarTemplate() override;
  // Active, it wants the text format bar (its open text editor takes the bar's commands).
  void OnActivationChange(bool active, CWnd* next) override;
  // The properties dialog changed the settings: the page is drawn again.
  void ReloadSettings() override { view_.Refresh(); }
  void UpdateAllViews() override;

 protected:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  void PostNcDestroy() override;

 private:
  CReportDesigner();
  ~CReportDesigner() override;
  void LoadReport(ISupports* report);
  // The report replaced (null: a new built-in one); the old one's selection
  // and undo entries forgotten.
  void ReplaceReport(ISupports* report);
  void InstallReport(ISupports* report);
  void LayoutPanes();
  void UpdateCaption();
  void CloseNow(bool savePosition);
  void RunReport();
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
  // The splitter: a bar between the group pane and the view, dragged to
  // set the pane's width.
  bool OnSplitterBar(int x) const;
  LRESULT OnSplitterDown(WPARAM, LPARAM);
  LRESULT OnSplitterMove(WPARAM, LPARAM);
  LRESULT OnSplitterUp(WPARAM, LPARAM);
  LRESULT OnSplitterCursor(WPARAM, LPARAM);
  LRESULT OnPaintBar(WPARAM, LPARAM);
  LRESULT OnDesignerMDIActivate(WPARAM, LPARAM);
  LRESULT OnHandBackSource(WPARAM, LPARAM) {
    HandBackSource();
    return 0;
  }
  // The report's class tag back to its base class's (a design renamed).
  void RestOnBaseClass();
  // An object of the class in the file, made for design (counted), or null
  // after the message that says why.
  ISupports* MakeReportOfClass(const std::u16string& className, const std::u16string& file);
  // No report could be made of an edited text.
  void ShowNoReportMessage();

  // What the source editor asks of the design.
  struct SourceLink final : DesignSourceLink {
    explicit SourceLink(CReportDesigner* o) : owner(o) {}
    ISupports* DesignObject() override { return owner->report_; }
    void MarkDesignModified() override { owner->SetModified(true); }
    std::u16string DesignFileName() override { return owner->untitled_ ? std::u16string() : owner->fileName_; }
    std::u16string DesignClassName() override { return owner->StoredClassName(); }
    bool WriteDesignSource(std::u16string& text) override;
    void ActivateDesigner() override { owner->MDIActivate(); }
    void SourceChanged(uint32_t flags) override;
    void SourceSavedAs(std::u16string_view fileName) override { owner->TakeSourceFileName(fileName); }
    std::optional<bool> SaveDesign() override { return owner->Save(); }
    CReportDesigner* owner;
    bool loaded = false;  // the editor's text holds the design
  };
  std::unique_ptr<SourceLink> source_;

  ISupports* report_ = nullptr;  // counted
  ReportDesignMode mode_ = ReportDesignMode::kReport;
  std::u16string fileName_, className_, caption_;
  bool untitled_ = true, newReport_ = false, modified_ = false, created_ = false;
  RECT place_{};
  int groupWidth_ = 0;
  bool dragging_ = false;  // the splitter's bar is being dragged
  int dragOffset_ = 0;     // where on the bar it was taken
  CReportDesignerView view_;
  CReportGroupView groups_;
  CUndoEdit undo_;
  CReportDesignSurface* surface_ = nullptr;  // counted
  ISupports* inspected_ = nullptr;           // a group pane's choice, not counted
  ISupports* union_ = nullptr;               // the union of several selected objects, counted
};

}  // namespace vorn
