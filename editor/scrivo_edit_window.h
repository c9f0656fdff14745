// The editor window: the abstract view's device operations over the host's
// window layer. The process-wide editor and alternate font sets (eight
// variants by bold, italic and underline, with the character extras that
// keep every variant on the cell), text runs, solid fills, pixel scrolling,
// the caret in the insert and overtype shapes, scroll bars, mouse capture
// and the clipboard: ANSI text and a private format holding the block type.
// A proportional face is measured character by character in each run's font.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/scrivo_view.h"
#include "host/os/gdi_types.h"
#include "host/os/win_types.h"

namespace vorn::editor {

struct FontSet {
  HFONT fonts[8] = {};  // bold + 2 x italic + 4 x underline; 0 the base font
  int32_t averageExtra[8] = {};
  int32_t cellExtra[8] = {};
  char16_t face[32] = {};
  int32_t height = -1;
  uint8_t charSet = 255;
  int32_t widestAverage = 0;
  int32_t tallestLine = 0;
  uint8_t raster = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t spaceWidth = 0;
  int32_t averageWidth = 0;
  int32_t lineHeight = 0;
  int32_t currentExtra = 0;
  uint8_t fixedPitch = 0;
  uint8_t wideSpaces = 0;
};

FontSet& EditorFontSet();
FontSet& AltFontSet();
// Builds a set for a face, height and character set, with the variants the
// colour table uses widening the cell; heights -1, 0 and 1 are refused.
bool BuildEditorFontSet(HDC dc, const char16_t* face, int height, uint8_t charSet, const ColorTable& colors);
bool BuildAltFontSet(HDC dc, const char16_t* face, int height, uint8_t charSet, const ColorTable& colors);
// Deletes the base font and every variant that is not the base font.
void DeleteFontSetFonts(FontSet& set);
void ResetAltFontInfo();
// Attributes packed as bold in bits 0-7, italic in 8-15, underline in 16-23.
void SelectMainAttributeFont(HDC dc, uint32_t attributes);
void SelectAttributeFont(HDC dc, uint32_t attributes);

// Where the caret went, for the window and its tests.
struct CaretPlace {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool grey = false;
  int shape = -1;
};

class CScrivoEditWindow : public CScrivoView {
 public:
  CScrivoEditWindow(EditorHost* host, const char16_t* privateFormatName);
  ~CScrivoEditWindow() override;

  int ColumnFromX(int32_t line, int32_t x) override;
  // In a proportional face the columns are measured: each run of the line
  // in the font of its class, spaces of a wide-spaces face and the columns
  // past the text a space width each. A fixed face keeps the view's cells.
  int ColumnAtPixel(int32_t line, int32_t x, int32_t* remainder = nullptr) override;
  int32_t PixelOfColumn(int32_t line, int column) override;
  int32_t RunWidth(int32_t line, int column, int count) override;
  void PaintLine(DeviceContext dc, LinePaintInfo& info, int32_t line, int fromColumn) override;
  DeviceContext AcquireDC() override;
  void SelectTextFont(DeviceContext dc, bool withExtra) override;
  void DrawRun(DeviceContext dc, int32_t x, int32_t y, int column, int32_t line, const char16_t* text, int count,
               bool opaque, bool mainSet) override;
  void GetMousePoint(int32_t* x, int32_t* y) override;
  void FillRectangle(DeviceContext dc, const ViewRect& r, ColorRef color) override;
  bool HasFocus() override;
  bool IsButtonUpPending() override;
  void HideCaret() override;
  void ScrollPixels(DeviceContext dc, const ViewRect& r, ViewRect* uncovered, int32_t dx, int32_t dy) override;
  void ReleaseMouse() override;
  void ReleaseDC(DeviceContext dc) override;
  void CaptureMouse() override;
  void PlaceCaret(int column, int row) override;
  void SelectRunFont(DeviceContext dc, const ColorRecord& record, bool coloured) override;
  void SetRunColors(DeviceContext dc, const ColorRecord& record, bool selected, bool swap) override;
  void SetHScrollPos(int position) override;
  void SetHScrollRange(int minimum, int maximum, int page) override;
  void SetVScrollPos(int position) override;
  void SetVScrollRange(int minimum, int maximum, int page) override;
  void AttachWindow(NativeWindow window) override;
  void AppendBlockToClipboard() override;
  void CopyToClipboard(uint32_t format) override;
  void PasteFromClipboard(uint32_t format) override;
  // The marked block as a new movable block: ANSI text ended by a zero, or
  // the one byte of its block type (the private format's content); null
  // without a block or memory.
  HGLOBAL CopyBlockToAnsiGlobal();
  HGLOBAL CopyBlockToPrivateGlobal();
  void RefreshFontMetrics() override;
  void MergeRuns(LinePaintInfo& info) override;

  void ApplyFontMetrics(bool coloured);
  void HandleHScroll(int code, int position);
  void HandleVScroll(int code, int position);
  void SuppressScrollBars(bool on) { barsSuppressed_ = on ? 1 : 0; }
  void SetScrollBars(bool horizontal, bool vertical) {
    horizontalBar_ = horizontal ? 1 : 0;
    verticalBar_ = vertical ? 1 : 0;
  }
  HWND Window() const { return reinterpret_cast<HWND>(window_); }
  const CaretPlace& Caret() const { return caret_; }
  static UINT PrivateFormat();
  static int LiveWindows();

 private:
  // The pixel widths of a line's characters (by screen column from 1),
  // each measured in its run's font; false when the kernel gave no line.
  bool MeasureLine(int32_t line, std::vector<int32_t>& widths);
  // The widths of a line in a proportional face (the painted line's kept
  // ones while it paints, else measured into `own`); null for cells.
  const std::vector<int32_t>* WidthsOf(int32_t line, std::vector<int32_t>& own);
  struct PaintedLine {
    int32_t line = -1;  // none measured yet
    bool measured = false;
    std::vector<int32_t> widths;
  };
  PaintedLine* paintedLine_ = nullptr;  // only while a line paints
  void SetBar(int bar, UINT mask, int minimum, int maximum, int page, int position);
  ColorRef TextColorOf(const ColorRecord& r, bool selected) const;
  ColorRef BackColorOf(const ColorRecord& r, bool selected) const;
  uint8_t barsSuppressed_ = 0;
  int textMode_ = 1;  // the driver's text mode when the window was made
  HGDIOBJ previousFont_ = nullptr;
  uint8_t horizontalBar_ = 1;
  uint8_t verticalBar_ = 1;
  CaretPlace caret_;
};

}  // namespace vorn::editor
