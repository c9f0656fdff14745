// The formatted-text view (CFormatHtml): reads its host's "text" through the
// host's member container, keeps the text as paragraphs laid out by the
// model for a device context, and shows them: in place in a child window of
// its host (BeginEdit) with a caret, mouse selection, scroll bars and the
// notices of FormatHtmlNotice to the host window, into a host's device
// context for printing and reports, or only laid out for measuring. Its
// window paints through one off-screen bitmap (directly when the bitmap
// cannot be made or while a character is typed).
//
// Coordinates: document coordinates are the context's logical units with
// y = 0 at the top of the first line; the vertical margin is added only by
// hit testing, caret placement and painting. View coordinates are document
// coordinates less the scroll position (only while laid out); device
// coordinates are view coordinates through the context's mapping.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/clip_edit.h"
#include "host/framework/view.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi_types.h"
#include "html/text/format_html.h"
#include "html/text/format_html_notice.h"
#include "html/text/format_runs.h"
#include "html/text/html_text_settings.h"
#include "html/text/line_list.h"
#include "html/text/paragraph.h"

namespace vorn {

struct INotify;
struct LayoutContext;

// The commands of the right button's drop menu.
inline constexpr UINT kDropMenuMove = 4561, kDropMenuCopy = 4562;

// A caret position: paragraph, line within the paragraph's lines, column
// within the line.
struct CaretPos {
  int32_t paragraph = 0;
  int32_t line = 0;
  int32_t column = 0;
  bool operator==(const CaretPos&) const = default;
};

// A sizing handle around a selected image: a 5 by 5 window of class "BNib"
// that shows the button-text colour.
class CDesignNib : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  bool Create(CWnd* view, int index);
  int index = 0;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBkgnd(WPARAM, LPARAM);
  LRESULT MouseToView(UINT message, WPARAM, LPARAM);
  LRESULT OnPressToView(WPARAM w, LPARAM l) { return MouseToView(WM_LBUTTONDOWN, w, l); }
  LRESULT OnMoveToView(WPARAM w, LPARAM l) { return MouseToView(WM_MOUSEMOVE, w, l); }
  LRESULT OnReleaseToView(WPARAM w, LPARAM l) { return MouseToView(WM_LBUTTONUP, w, l); }
};

class CFormatHtml;

// The state all views of the process share (one thread: no lock).
struct FormatHtmlProcessState {
  int liveViews = 0;
  bool hostResizeInProgress = false;  // host notices are ignored meanwhile
  bool typingInProgress = false;
  bool directPaint = false;           // every view paints directly (typing)
  bool insertMode = true;             // typing inserts; off: overwrites
  // Drag and drop: a drag of a view or over one is on; the view it began
  // in; done with the right button; what its source allowed; an image was
  // selected in the view dropped on.
  bool dragInProgress = false;
  CFormatHtml* dragSource = nullptr;
  bool rightButtonDrag = false;
  DWORD allowedEffects = 0;
  DWORD dropEffect = 0;  // the effect a drop proposes: its menu's default item
  bool imageSelectedAtDrop = false;
};
FormatHtmlProcessState& FormatHtmlProcess();

class CFormatHtml : public CView, public IFormatHtml, public ISearchReplace, public IHtmlImgTagProps, public IHtmlNotifiee {
  VORN_MESSAGE_MAP()

 public:
  // View flags (one byte).
  enum ViewFlag : uint8_t {
    kModified = 0x01, kWritingBack = 0x02, kSelection = 0x04, kPendingPair = 0x08,
    kMouseSelecting = 0x10, kLaidOut = 0x20, kRememberedX = 0x40, kResizedOnce = 0x80,
  };

  // The settings are the host's and must outlive the view; without them the
  // view keeps a record of its own.
  explicit CFormatHtml(HtmlTextSettings* settings);
  ~CFormatHtml() override;
  CFormatHtml(const CFormatHtml&) = delete;
  CFormatHtml& operator=(const CFormatHtml&) = delete;

  // ---- IFormatHtml (the class's operations 70 to 98) ----
  void Destroy(int flags) override;
  void SetText(std::u16string_view text) override;                             // 70
  std::u16string FirstParagraphText() override;                                // 71
  CLineList& GetLineList() override;                                           // 72
  void LayOut(HDC dc, HtmlTextSettings* settings) override;                    // 73
  int DrawLine(HDC dc, CLineListEntry* line, const RECT* rect) override;       // 74
  int MeasureRun(HDC dc, int32_t start, int32_t count, SIZE* size) override;   // 75
  bool DeviceToDocument(HDC dc, RECT* rect) override;                          // 76
  bool DocumentToDevice(HDC dc, RECT* rect) override;                          // 77
  int BeginEdit(ISupports* host, HWND parent, const RECT* rect, const POINT* point) override;  // 78
  int BeginDrawEdit(ISupports* host, HWND parent, const RECT* rect, const POINT* point);        // 79
  CFormatHtml* GetView() override { return this; }                             // 80
  int IsModified() override { return (flags_ & kModified) != 0; }              // 81
  CFormatHtml* SetModified(int flag) override;                                 // 82
  void MoveToStart() override;                                                 // 83
  void InsertFile(std::u16string_view fileName) override;                      // 84
  void SaveToFile(std::u16string_view fileName) override;                      // 85
  int Wrap(int value, int set) override;                                       // 86
  int FollowCaret(int value, int set) override;                                // 87
  int EvalTags(int value, int set) override;                                   // 88
  int ScrollBar(int value, int set) override;                                  // 89
  int LineNo(int value, int set) override;                                     // 90
  int ColumnNo(int value, int set) override;                                   // 91
  int ReadOnly(int value, int set) override;                                   // 92
  int MarginHorizontal(int value, int set) override;                           // 93
  int MarginVertical(int value, int set) override;                             // 94
  void GetText(CVar& cell) override;                                           // 95
  int GetSelectedText(CVar& cell) override;                                    // 96
  void EndEdit() override;                                                     // 97
  int GetCaretColumn() override { return lastCaret_.column; }                  // 98

  // ---- ISearchReplace (99 to 106) ----
  int FindNext() override;
  int Replace(int all) override;
  SearchState& SearchStateRecord() override { return search_; }
  int AtStart() override;
  int AtEnd() override;
  int NeedsCodePageConversion() override { return 0; }
  void CancelSelection() override { SetSelecting(false); }
  std::u16string DialogTitle() override;

  // ---- IHtmlImgTagProps (107 to 115) ----
  std::u16string ImageSource(std::u16string_view value, int set) override;
  std::u16string ImageAlt(std::u16string_view value, int set) override;
  int ImageWidth(int value, int set) override;
  int ImageHeight(int value, int set) override;
  int ImageBorder(int value, int set) override;
  int ImageHSpace(int value, int set) override;
  int ImageVSpace(int value, int set) override;
  int ImageAlign(int value, int set) override;
  void ApplyImageProps() override;

  // ---- IHtmlNotifiee (116) ----
  void HostNotice(ISupports* sender, uint32_t kinds) override;

  // ---- the host link ----
  // The host is the language object whose "text" the view shows; the view
  // holds a reference while it is set. Null disconnects.
  void SetHost(ISupports* host);
  ISupports* Host() const { return host_; }
  // The host's "text": empty without a host, member container, such member
  // or a value that is no text.
  std::u16string ReadHostText() const;
  void ReadFromHost();
  // The whole text as GetText stores it.
  std::u16string Text();
  // Sends a notice to the parent window; answers its result (preset to 1).
  intptr_t Notify(int32_t subCode, uintptr_t first = 0, intptr_t second = 0, intptr_t third = 0);
  intptr_t NotifyCharacter(int32_t subCode, char16_t character, bool keyCode = false);
  // Not read only and the host allows it (-1019).
  bool CanEdit();
  // After every change: the host's interface 69 told once, then -1017.
  void MarkModified();
  void WriteBackToHost();
  void RefreshFromHost();
  // The host's fontName, fontItalic, fontBold, fontStrikeout,
  // fontUnderline, colorNormal (only while the view has no focus) and
  // fontSize into the settings: the base font and colours of the text.
  void ReadHostFont();

  // ---- layout (document coordinates) ----
  void PrepareDC(HDC dc) const;
  HGDIOBJ SelectBaseFont(HDC dc) const;
  void BuildWidthTable(HDC dc);
  // Every paragraph laid out on `dc` (prepared) at the settings' view
  // width, and the line list gathered.
  void FullLayout(HDC dc);
  // The same on the window's context, then the scroll bars and size.
  void FullLayout();
  void LayOutParagraphs(int first, int last);
  void RelayoutKeepingCaret();
  // One paragraph redone from the caret's line (a line earlier); answers the
  // caret with the line it now lies on.
  CaretPos RelayoutParagraph(CaretPos position);
  // Redoes a paragraph's lines from line `from`: the index of the first
  // line that changed. Counts the lines it made (tests).
  int RedoLinesFrom(CParagraph& paragraph, int from);
  int LinesRedone() const { return linesRedone_; }
  // The view's line list borrows the paragraphs' lines: whatever changes
  // them drops it, and GetLineList gathers it again.
  void DropLineList();
  void LayOutForDevice(HDC dc);
  int TotalLineCount() const;
  int FirstTextLine();
  void UpdateScrollBars();
  void ShowScrollBars();
  void ScrollCaretIntoView();
  void UpdateScrollBarsAndSize();
  void RepaintFrom(CaretPos position);
  void Refresh();
  // The client area in logical units.
  SIZE ClientSizeLogical();
  void DocumentToView(RECT& rect) const;

  // ---- drawing ----
  // One line with its bullet, runs and images; `left` and `top` place it
  // (the line's x offset already applied by the caller). Answers its height.
  int DrawLineAt(HDC dc, const CLineListEntry& line, int32_t left, int32_t top);
  // How far a line's text starts after its x offset: the paragraph's
  // alignment and the list indent.
  int32_t LineIndent(const CLineListEntry& line) const;
  void DrawBullet(HDC dc, const CLineListEntry& line, POINT at);
  // The visible lines from the top line into the client area (pixels from
  // 0, 0) through one memory bitmap; directly when none can be made.
  // `update` (document coordinates) limits what is drawn; null: all.
  void PaintLines(HDC dc, const RECT& client, bool eraseAll = true, const RECT* update = nullptr);
  void PaintLinesDirect(HDC dc, const RECT& client, bool eraseAll = true, const RECT* update = nullptr);
  // The text laid out for `dc` and drawn into `rect` (the context's logical
  // units): from the rectangle's top plus the vertical margin, each line
  // only when it fits above the bottom margin.
  void RenderToDevice(HDC dc, const RECT& rect);
  int32_t PageUpTopLine();
  int32_t PageDownTopLine();

  // ---- caret, selection, hit tests ----
  TextOffset ToTextOffset(CaretPos position) const;
  CaretPos ToCaretPos(TextOffset offset) const;
  int GlobalLineOf(int paragraph, int line) const;
  CaretPos CaretPosOfLine(int globalLine) const;
  CaretPos ClampCaretPos(CaretPos position) const;
  // A point (client pixels with `fromDevice`, else document units) as a
  // caret position; `run` gets the index of the record reached.
  CaretPos HitTest(POINT point, bool fromDevice, int* run = nullptr);
  POINT CaretPoint(CaretPos position, bool toDevice);
  void UpdateCaret();
  void SetSelecting(bool on);
  void ExtendSelection(CaretPos position, bool extend);
  int PlaceCaret(CaretPos position, bool extend);
  void PlaceCaretKeepSelection(CaretPos position, bool extend);
  TextOffset SelectionStart() const;
  TextOffset SelectionEnd() const;
  bool IsInSelection(POINT point, bool releaseTest);
  CTextAttribute* ImageAt(POINT point);
  TextOffset PrevWordStart(TextOffset position) const;
  TextOffset NextWordStart(TextOffset position) const;
  CaretPos MoveByChars(CaretPos position, int count, bool byWord) const;
  CaretPos MoveByLines(CaretPos position, int delta);
  void InsertTextAt(int paragraph, uint32_t offset, std::u16string_view text);
  void DeleteTextAt(int paragraph, uint32_t offset, int32_t count);
  void DeleteSelection(TextOffset* adjust = nullptr);
  CaretPos DeleteForTyping(TextOffset* offset = nullptr);
  void SelectAll();
  void DeselectImage();
  // The image record at a place becomes the selection: no caret, the
  // handles around it.
  void SelectImage(CTextAttribute* record, int paragraph, int32_t offset);
  CTextAttribute* SelectedImage() const { return selectedImage_; }
  // The image's box in client pixels, and the handles around it (cut to
  // the client area) with their screen rectangles.
  RECT ImageRectOnScreen(const CTextAttribute& record, int paragraph);
  void PlaceNibs(CTextAttribute& record);
  RECT NibRect(int index) const;
  int NibAt(POINT screen) const;
  // Resizing the selected image by handle `nib` from a client point: a
  // rubber rectangle follows the mouse, and the release stores its width
  // and height (normalised) and lays the image out again.
  void StartImageResize(int nib, POINT point);
  void MoveImageResize(POINT point);
  void EndImageResize();
  bool ImageResizing() const;
  RECT ImageRubberRect() const;
  // Over a handle of the selected image: its sizing cursor (the mouse
  // move remembers which, the set-cursor message shows it).
  bool TrackImageCursor(POINT point);
  bool SetImageCursor();
  // The place of the `index`-th character of the text counted with a line
  // end of two characters between paragraphs.
  TextOffset OffsetOfCharacter(int32_t index) const;

  // ---- exchange ----
  // The selection (the whole text without one) as the view's text form.
  bool TextForTransfer(CVar& cell);
  // Read into paragraphs and put at the caret: one paragraph merges, more
  // go in whole after the caret's.
  void InsertText(std::u16string_view text);
  // Narrow text of the system's code page in a global block, inserted.
  void InsertGlobalText(HGLOBAL block);
  void Copy();
  void Cut();
  void Paste();
  // One file dropped from the shell: the host's onDrop (column, line, "F",
  // name) may refuse it; an image becomes an image tag, a table, program or
  // other refused kind raises 268, any other file is inserted as text.
  // Several files raise 268, a view that may not be edited 401.
  void DropFiles(HDROP drop);

  // ---- drag and drop ----
  // A drag of the selection (or the selected image) with the button that
  // pressed: a move into another window deletes it, a press and release
  // without a drop is a click. Answers the effect.
  int StartDrag();
  // None while read only or with Shift and Ctrl; copy with Ctrl, else move.
  DWORD DropEffectFor(DWORD keyState) const;
  // A drop of the data's text at a screen point: refused onto the
  // selection it came from or where the host refuses changes; the host's
  // onDrop (column, line, "T", text) may refuse it too. Answers the effect.
  DWORD DropText(IDataObject* data, DWORD defaultEffect, DWORD allowedEffects, POINTL screen);
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

  // ---- formatting ----
  // Tag mode 1 and not read only.
  bool FormattingEnabled() const;
  // Held for the next typed character at the caret.
  void SetPendingTags(std::u16string_view start, std::u16string_view end);
  // Over the selection (off where it is everywhere already); without one,
  // pending.
  void ToggleTag(int32_t tagId);
  void ApplyCharacterTag(int32_t tagId, bool apply);
  // A start tag text and its end over the selection: the attributes the
  // start tag carries come off the range first, then (`apply`) the pair
  // goes around it. Without a selection the pair is held pending; true
  // when it applied to a selection.
  bool ApplyTags(std::u16string_view startText, std::u16string_view endText, bool apply);
  // A font face, colour or size (attribute 7, 6 or 5) over the selection
  // or pending; the face and colour between quotes.
  void ApplyFontAttribute(int32_t attributeId, std::u16string_view value);
  // The size, colour or face in effect over the selection (or at the
  // caret): the default where no tag sets it ("+0", the host's colour and
  // face); empty and `varies` set where it changes.
  std::u16string GetAttributeText(int32_t attributeId, bool* varies = nullptr);
  // The format bar's list of that attribute shows the entry in effect
  // (none when it varies or the list has no such entry).
  void SelectFormatBarItem(HWND list, int32_t attributeId);
  // The format bar's paragraph style list (its entries carry paragraph
  // commands) shows the style of the selected paragraphs; none when they
  // differ.
  void SelectStyleListEntry(HWND list);
  // The font dialog from the host's font; OK puts face, size and colour on
  // the selection.
  void ShowFontDialog();
  // Every character format and font tag off the selection.
  void RemoveFormatting();
  bool HasTag(int32_t tagId);
  void SetParagraphFormat(int32_t kind, int32_t level, int32_t listKind);
  bool HasParagraphKind(int32_t kind, int32_t level, int32_t listKind) const;
  void ChangeListLevel(int32_t delta);
  void SetAlignment(int32_t alignment);
  bool HasAlignment(int32_t alignment) const;
  // The formatting commands (2711 to 2782) and their states; false for an
  // id that is none of them.
  bool RunFormatCommand(UINT id, HWND source = nullptr);
  bool UpdateFormatCommand(UINT id, CommandUpdate& update);

  // ---- find and replace ----
  // The search text before a dialog opens: the selection within one
  // paragraph, or the word around the caret.
  void PrepareSearch();
  // The first match in the paragraph (from or up to the caret in the
  // caret's) selected: 1, else 0.
  int FindInParagraph(int index);
  // Whether the search text stands at `k` of a paragraph's text searched
  // from `from` (whole words see `from` as a boundary).
  static bool MatchesAt(const std::u16string& text, size_t k, size_t from, std::u16string_view needle, bool matchCase,
                        bool wholeWords);
  int ReplaceEveryMatch();
  bool FindMatch();
  void SelectMatch(int paragraph, int32_t offset, int32_t length);
  // The find (2061) and replace (2063) dialogs over the view's search, go
  // to line (2065) and the image tag dialog (2739), as the kit registers
  // them; 198 for one it does not.
  void OpenFindDialog();
  void OpenReplaceDialog();
  void GoToLine();
  void OpenImageTagDialog();
  // The context menu (1217) at a client point while the host's setting
  // allows it; the command chosen has run. Answers it (0: none).
  UINT ShowContextMenu(POINT client);
  // The string of the last message a search showed (tests).
  unsigned LastSearchMessage() const { return lastSearchMessage_; }

  // ---- keyboard editing ----
  void TypeChar(char16_t character);
  void DeleteBackward(bool byWord);
  void DeleteForward();
  void SplitParagraph();

  // ---- state ----
  const CLineList& Lines() const { return lines_; }
  const CParagraphList& Paragraphs() const { return paragraphs_; }
  HtmlTextSettings& Settings() { return *settings_; }
  uint8_t Flags() const { return flags_; }
  CaretPos Caret() const { return caret_; }
  int32_t TopLine() const { return topLine_; }
  void SetTopLine(int32_t line) { topLine_ = line < 0 ? 0 : line; }
  int32_t HorizontalOffset() const { return horizontalOffset_; }
  int32_t ViewWidth() const { return viewWidth_; }
  TextOffset SelectionAnchor() const { return anchor_; }
  TextOffset SelectionMovingEnd() const { return end_; }
  // Whether the last paint had to draw directly.
  bool PaintedDirectly() const { return paintedDirectly_; }
  // Measures and lays out on this context instead of the window's (tests:
  // the fixed-metric context); null returns to the window's.
  void SetMeasureDC(HDC dc) { measureDc_ = dc; }

  // Modes the hosts set.
  int drawToDc = 0, cellMode = 0, formatBarHost = 0, firstClickPending = 0;
  HDC outsideDc = nullptr;
  const RECT* outsideRect = nullptr;
  int ignoreHostNotices = 0;
  // Commands the view does not handle go on to its parent window.
  int passCommandsToParent = 0;
  int caretToFirstTextLine = 1;

 protected:
  void OnDraw(CDC*) override {}
  void PostNcDestroy() override;

 private:
  // A context to lay out and measure on (the window's, or the one set for
  // measuring), prepared: mapping and base font. Released by the holder.
  class MeasureDC {
   public:
    explicit MeasureDC(CFormatHtml& view);
    ~MeasureDC();
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    operator HDC() const { return dc_; }

   private:
    CFormatHtml& view_;
    HDC dc_ = nullptr;
    bool own_ = false;
    int saved_ = 0;
  };

  int StartEdit(ISupports* host, HWND parent, const RECT* rect, const POINT* point, bool draw);
  void ConnectHost();
  void DisconnectHost();
  static uint32_t HostNoticeThunk(uintptr_t self, ISupports* sender, uint32_t code);
  void ApplyScrollBarMode();
  void RelayoutForProperty();
  void FillLayoutContext(HDC dc, LayoutContext& context);
  int ReaderTagModeOfView() const;
  int ImageNumber(int32_t id, int value, int set);
  // The tag on or off over the selection's ranges; no layout.
  void ChangeCharacterTag(int32_t tagId, bool apply);
  // Each paragraph's part of the selection edited (pending tags dropped),
  // then its tags balanced and merged; no layout.
  void EditSelectedRanges(const std::function<void(CParagraph&, uint32_t, uint32_t)>& edit);
  void LayOutOneParagraph(int index);
  std::u16string DefaultAttributeText(int32_t attributeId) const;
  void ShowSearchMessage(unsigned stringId);
  void RunFindDialog(bool replace);
  // The paragraphs a paragraph command acts on: the selection's, or the
  // caret's (whose place is kept).
  struct ParagraphRange {
    int first, last;
    bool selecting;
    TextOffset kept;
  };
  ParagraphRange SelectedParagraphs() const;
  void FinishParagraphChange(const ParagraphRange& range);
  int32_t TextWidthOnLine(HDC dc, const CLineListEntry& line, int32_t columns);
  int32_t DocumentTopOfLine(int line) const;
  void PaintChosenLines(HDC dc, const RECT& doc, int first, int last, int32_t y, int32_t bottomLimit, bool eraseAll,
                        bool direct, int32_t right);
  void MarkSelectionLines(TextOffset a, TextOffset b);
  void FillBackground(HDC dc, const RECT& rect) const;
  CaretPos CaretAtOffset(TextOffset offset) const { return ToCaretPos(offset); }
  bool MouseSelectionMove(POINT point);
  DWORD PerformDrop(bool sameView, DWORD effect, const std::u16string& text);
  void DrawImageRubber();

  // The view's drop target, registered with its window.
  struct DropTarget final : IDropTarget {
    explicit DropTarget(CFormatHtml& owner) : view(owner) {}
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    CFormatHtml& view;
  };

  // Messages.
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
  LRESULT OnLButtonDown(WPARAM, LPARAM);
  LRESULT OnLButtonUp(WPARAM, LPARAM);
  LRESULT OnLButtonDblClk(WPARAM, LPARAM);
  LRESULT OnRButtonDown(WPARAM, LPARAM);
  LRESULT OnRButtonUp(WPARAM, LPARAM);
  LRESULT OnRButtonDblClk(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnSetCursor(WPARAM, LPARAM);
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnVScroll(WPARAM, LPARAM);
  LRESULT OnHScroll(WPARAM, LPARAM);
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgnd(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
  LRESULT OnIdleUpdate(WPARAM, LPARAM);
  LRESULT OnDestroyMessage(WPARAM, LPARAM);
  LRESULT OnDropFilesMessage(WPARAM drop, LPARAM) {
    DropFiles(reinterpret_cast<HDROP>(drop));
    return 0;
  }
  // A press on a view without the focus asks -1015 first; false: discard it.
  bool ActivateForClick();

  HtmlTextSettings ownSettings_;
  HtmlTextSettings* settings_;
  ISupports* host_ = nullptr;
  CParagraphList paragraphs_;
  CLineList lines_{false};
  uint8_t flags_ = 0;
  CaretPos caret_;
  int32_t topLine_ = 0;
  int32_t horizontalOffset_ = 0;
  int32_t viewWidth_ = 0;
  RECT editRect_{};
  TextOffset anchor_, end_;
  int32_t rememberedX_ = 0;
  std::unique_ptr<CTextAttribute> pendingStart_, pendingEnd_;
  CaretPos pendingPos_;
  // Where the last pending pair ended: the next character typed there goes
  // behind its end record.
  TextOffset pairEnd_{-1, -1};
  int32_t pairEndTag_ = 0;
  uint32_t noticeCookie_ = 0;
  INotify* noticeSink_ = nullptr;
  CTextAttribute* selectedImage_ = nullptr;
  TextOffset selectedImageOffset_;
  SearchState search_;
  CaretPos lastCaret_{0, 0, 1};
  CDesignNib nibs_[8];
  bool nibsCreated_ = false;
  uint32_t widthTable_[256] = {};
  bool hasWidthTable_ = false;
  bool paintedDirectly_ = false;
  bool textInserted_ = false;
  bool rightDrag_ = false;
  bool dragSourcePending_ = false;  // this view's drag has not been dropped onto it
  bool dropAccepted_ = false;       // the data over the view offers text and it is editable
  DropTarget dropTarget_{*this};

  // What the view's window answers to the form's and the frame's edit
  // commands: the states of cut, copy, paste, clear and select all.
  struct ClipEditPart final : IControlClipEdit {
    explicit ClipEditPart(CFormatHtml& owner) : view(owner) {}
    ISupports* QueryInterface(int id) override { return id == kIidControlClipEdit ? this : nullptr; }
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    bool CanUndo() override { return false; }
    bool CanCut() override;
    bool CanCopy() override;
    bool CanPaste() override;
    bool CanClear() override { return CanCut(); }
    bool CanSelectAll() override;
    CFormatHtml& view;
  };
  ClipEditPart clipEdit_{*this};
  bool destroying_ = false;
  int linesRedone_ = 0;
  unsigned lastSearchMessage_ = 0;
  bool linesCurrent_ = false;
  HDC measureDc_ = nullptr;
  bool showingScrollBars_ = false;
};

}  // namespace vorn
