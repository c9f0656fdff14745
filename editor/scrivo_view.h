// The engine's abstract view: one rectangle of screen showing one kernel
// instance. It keeps the geometry, brings the screen in step with the kernel
// after every command list (only dirty rows are painted, moved rows are
// moved as pixels), paints lines from the kernel's colour runs, turns mouse
// actions into command lists and offers small requests (move, mark, read
// text, line attributes, the modified flag). It never calls the windowing
// system: every device operation is a virtual whose default does nothing,
// supplied by the editor window. Views of one instance form a ring and are
// refreshed together.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/colouring/classifiers.h"
#include "editor/editor_host.h"
#include "editor/kernel/edit_kernel.h"

namespace vorn::editor {

struct ViewRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

using DeviceContext = void*;
using NativeWindow = uintptr_t;

inline constexpr int kMaxViewRows = 500;
inline constexpr int kStaticRunCount = 100;

class CScrivoView;

// The position shared with the kernel, with the way back to its view.
struct ViewLink {
  ViewPosition position;
  CScrivoView* view = nullptr;
};

class CScrivoView {
 public:
  CScrivoView(EditorHost* host, uint32_t instanceId, bool own);
  virtual ~CScrivoView();
  CScrivoView(const CScrivoView&) = delete;
  CScrivoView& operator=(const CScrivoView&) = delete;

  // ---- the virtual operations, in slot order ----
  virtual int32_t LineFromY(int32_t y, int32_t* remainder = nullptr);
  virtual int ColumnFromX(int32_t line, int32_t x);
  virtual DeviceContext AcquireDC() { return nullptr; }
  virtual void SelectTextFont(DeviceContext, bool /*coloured*/) {}
  virtual void DrawRun(DeviceContext, int32_t /*x*/, int32_t /*y*/, int /*column*/, int32_t /*line*/,
                       const char16_t* /*text*/, int /*count*/, bool /*opaque*/, bool /*mainSet*/) {}
  virtual void GetMousePoint(int32_t* x, int32_t* y) { *x = *y = 0; }
  virtual void FillRectangle(DeviceContext, const ViewRect&, ColorRef) {}
  virtual void FillRectDefault(DeviceContext dc, const ViewRect& r, ColorRef color, int /*highlightClass*/) {
    FillRectangle(dc, r, color);
  }
  virtual bool HasFocus() { return true; }
  virtual bool IsButtonUpPending() { return true; }
  virtual void HideCaret() {}
  // Moves the pixels of a rectangle; reports the strip left uncovered (on
  // entry the whole rectangle, so a view that cannot scroll repaints all).
  virtual void ScrollPixels(DeviceContext, const ViewRect&, ViewRect* /*uncovered*/, int32_t /*dx*/,
                            int32_t /*dy*/) {}
  virtual void ReleaseMouse() {}
  virtual void ReleaseDC(DeviceContext) {}
  virtual void CaptureMouse() {}
  virtual void PlaceCaret(int /*column*/, int /*row*/) {}
  virtual void SelectRunFont(DeviceContext, const ColorRecord&, bool /*coloured*/) {}
  virtual void PaintLine(DeviceContext dc, LinePaintInfo& info, int32_t line, int fromColumn);
  virtual void SetRunColors(DeviceContext, const ColorRecord&, bool /*selected*/, bool /*swap*/) {}
  virtual void SetHScrollPos(int) {}
  virtual void SetHScrollRange(int, int, int) {}
  virtual void SetVScrollPos(int) {}
  virtual void SetVScrollRange(int, int, int) {}
  // Columns from the first visible one at a pixel position (1-based), and
  // the pixels left over.
  virtual int ColumnAtPixel(int32_t line, int32_t x, int32_t* remainder = nullptr);
  virtual int32_t PixelOfColumn(int32_t line, int column);
  virtual int32_t RunWidth(int32_t line, int column, int count);
  virtual void StartBlockDrag(int32_t /*line*/, int /*column*/) {}
  virtual void AttachWindow(NativeWindow window);
  virtual void AppendBlockToClipboard() {}
  virtual void DeleteBlock();
  virtual void CopyToClipboard(uint32_t /*format*/) {}
  virtual void PasteFromClipboard(uint32_t /*format*/) {}
  virtual void OnFocusChanged(bool gained, bool ignore);
  virtual void ScrollHorizontally(int kind, int position);
  virtual void ScrollVertically(int kind, int position);
  virtual void OnMouseDown(int32_t x, int32_t y);
  virtual void OnMouseUp();
  virtual void OnMouseDoubleClick(int32_t x, int32_t y);
  virtual void OnMouseMove();
  virtual void ExtendBlockToPoint(int32_t x, int32_t y);
  virtual void RefreshFontMetrics() {}
  virtual void UpdateAllViews(bool changed);
  virtual void OnContentChanged() {}
  virtual void SetOrigin(int32_t x, int32_t y);
  virtual void SetClientSize(int width, int height);
  virtual void UpdateHScrollRange();
  virtual void UpdateVScrollRange();
  virtual void MergeRuns(LinePaintInfo&) {}

  // ---- requests ----
  void MoveTo(int32_t line, int column);
  void FixScreenPos();
  void SelectRange(const BlockInfo& range, uint8_t blockType);
  void SelectAll(bool show);
  void ClearAll();
  bool SetMaxLineLength(int n);
  void AppendLine();
  void MoveToLastLine();
  void InsertText(const char16_t* text);
  // A new array of count + 1 characters of a line from column 1 (null for 0).
  char16_t* GetTextAt(int32_t line, int count);
  // A new array holding the block's text, `count` characters at most.
  char16_t* GetTextCopy(int count);
  int16_t GetLineLength(int32_t line);
  uint16_t GetLineAttribute(int32_t line);
  bool SetLineAttributes(int32_t first, int32_t last, uint16_t bits, bool set);
  void InvalidateRect(const ViewRect& r);
  bool IsInBlock(int32_t line, int column);
  bool PointToLineCol(int32_t x, int32_t y, int32_t* line, int* column);
  void AttachClone(CScrivoView& other);
  void InvalidateLines(int firstRow, int count);
  bool IsModified() const;
  void SetModified();
  void ResetModified();
  void ProtectionOn();
  void ProtectionOff();
  bool MayClose() const;
  // Reads the host's undo-limit and tab texts into the instance; a bad tab
  // text is emptied and reported through the callback.
  bool SetTabStopsFromText(void (*error)(void* context), void* context);

  // Runs a command list with this view's position.
  uint16_t Run(const uint8_t* list);
  ViewPosition* Position() { return &link_.position; }
  EditKernelState* Instance() const { return link_.position.kernel; }
  EditorHost* Host() const { return host_; }
  bool Opened() const { return opened_; }
  int32_t TopLine() const { return topLine_; }
  int LeftColumn() const { return leftColumn_; }
  int CellWidth() const { return cellWidth_; }
  int LineHeight() const { return lineHeight_; }
  int LeftMargin() const { return leftMargin_; }
  int VisibleRows() const { return int(link_.position.windowHeight); }
  const RowRepaint& Row(int r) const { return rows_[r]; }
  void SetSearching(bool on) { searching_ = on; }
  void SetDoubleClickSelectsLine(bool on) { doubleClickSelectsLine_ = on; }
  ColorRef RightMarginColor() const { return rightMarginColor_; }
  void SetRightMargin(bool show, ColorRef color) {
    showRightMargin_ = show;
    rightMarginColor_ = color;
  }
  void SetCommandWindow(bool on) {
    commandWindow_ = on;
    MarkCommandWindowKernel(Instance(), on);
  }
  void SetLeftMargin(int pixels) { leftMargin_ = int16_t(pixels); }
  // What the colouring language was last chosen by (the editor's kind and
  // file name), so that changed settings choose it again the same way.
  void NoteColouringChoice(uint32_t kind, std::u16string_view file) {
    colouringChosen_ = true;
    colouringKind_ = kind;
    colouringFile_ = file;
  }
  bool ColouringChosen() const { return colouringChosen_; }
  uint32_t ColouringKind() const { return colouringKind_; }
  const std::u16string& ColouringFile() const { return colouringFile_; }
  // Caret shapes for the cursor states 0-3 (on a character, inside a tab,
  // beyond the line) in insert and in overtype mode: 0 thin bar, 1
  // underline, 2 thick underline, 3 thick top bar, 4 full cell.
  void SetCaretShapes(const uint8_t* insert, const uint8_t* overtype) {
    for (int i = 0; i < 4; ++i) {
      insertShapes_[i] = insert[i];
      overtypeShapes_[i] = overtype[i];
    }
  }
  const uint8_t* InsertCaretShapes() const { return insertShapes_; }
  const uint8_t* OvertypeCaretShapes() const { return overtypeShapes_; }
  // The switch the programming-language lexer reads while a display runs.
  static bool CommandWindowDisplay();
  // Scales a position for a scroll bar of at most 32766 when the last top
  // line exceeds that, and back.
  static int ScaleToScrollRange(int32_t position, int32_t lastTop);
  static int32_t ScaleFromScrollRange(int position, int32_t lastTop);

 protected:
  // One view's display after a list (UpdateAllViews runs it for the ring).
  void UpdateDisplay(bool changed);
  void MarkAllRowsDirty();
  void MarkRowsOfLines(int32_t first, int32_t last);
  ColorRef BackgroundOf(const ColorRecord& r) const;
  int RowCount() const;

  // Geometry.
  ViewRect text_;
  int16_t width_ = 0, height_ = 0;
  int16_t cellWidth_ = 0, lineHeight_ = 0, spaceWidth_ = 0;
  int16_t columnLimit_ = 0;
  int32_t lastTopLine_ = 0;
  int16_t caretColumn_ = 0, caretRow_ = 0;
  int32_t currentText_ = -1, currentBackground_ = -1;
  uint8_t marking_ = 0, blockHiddenByFocus_ = 0, searching_ = 0;
  uint8_t currentBold_ = 0, currentItalic_ = 0, currentUnderline_ = 0;
  uint8_t anchored_ = 0;
  uint8_t paintRightToLeft_ = 1;
  EditorHost* host_ = nullptr;
  ViewLink link_;
  int16_t leftColumn_ = 0;
  int32_t topLine_ = 0;
  NativeWindow window_ = 0;
  int16_t leftMargin_ = 0;
  uint8_t doubleClickSelectsLine_ = 0;
  uint8_t showRightMargin_ = 0;
  ColorRef rightMarginColor_ = 0xFFFFFFFF;
  uint8_t owns_ = 0;
  uint8_t commandWindow_ = 0;
  bool colouringChosen_ = false;
  uint32_t colouringKind_ = 0;
  std::u16string colouringFile_;
  bool opened_ = false;
  int32_t paintedLineCount_ = 0;
  uint8_t insertShapes_[4] = {1, 2, 2, 2};
  uint8_t overtypeShapes_[4] = {4, 3, 3, 3};
  RowRepaint rows_[kMaxViewRows] = {};

 private:
  void LinkPosition();
  void ApplyTabStops(const int16_t* numbers, int count);
  void ScrollRows(int32_t delta);
};

}  // namespace vorn::editor
