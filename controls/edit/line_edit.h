// CSEdit: the system's own single-line edit window. It draws and edits one
// line itself over its edit context (CEntryContext: text, template, cursor
// and selection) and its display (CTextDisplay): the caret re-created on
// every move (1 pixel in insert state, with a selection, while dragging or
// at the end of the text, else as wide as the character under it; grey
// while the text may not change), the selection, horizontal scrolling by
// whole characters, mouse selection with the 50 ms auto-scroll timer, the
// edit keys, the clipboard commands and the standard edit-control
// messages. Repaints after an edit cover only the changed character range.
// The owner control routes keys (CharacterKey, KeyDown) and focus
// (GainFocus, LoseFocus) to it; CStringEdit makes every operation follow the
// picture template.
#pragma once
#include <cstdint>
#include <string>

#include "controls/edit/entry_context.h"
#include "controls/edit/text_display.h"
#include "forms/services/object_faces.h"
#include "host/framework/command_ids.h"
#include "host/framework/wnd.h"

namespace vorn {

// Sounds the bell for a refused keystroke when SET BELL is on.
void BeepIfBellOn();

inline constexpr UINT_PTR kAutoScrollTimer = 1;
inline constexpr UINT kAutoScrollMs = 50;
inline constexpr int kCursorMax = 5000;
inline constexpr int kMemoGlyphBitmap = 502, kMemoGlyphWidth = 19, kMemoGlyphHeight = 15;
// The glyph row (0-7) of bitmap 502 for a memo kind.
int MemoGlyphRow(int kind);

class CSEdit : public CWnd, public CEntryContext, public CTextDisplay, public ILineEditSelection {
  VORN_MESSAGE_MAP()

 public:
  explicit CSEdit(CPellanPanelObject* owner = nullptr);
  ~CSEdit() override;

  // The editing operations, in slot order.
  virtual void ClearAll();
  virtual void DeleteWordRight();
  virtual void DeleteWordLeft();
  virtual void CopySelection() = 0;
  virtual void DeleteSelection() = 0;
  virtual void TypeChar(char16_t c);
  virtual bool InsertChar(char16_t c);
  virtual void DeleteChar(bool shift);
  virtual void Backspace();
  // The index under x: mode 0 the character's, 2 the nearer edge, 1 the
  // nearer edge but never past the last non-blank; never past the text.
  virtual int PositionFromX(int x, int mode);
  virtual void Paint(HDC dc, const RECT& rect);
  virtual void KeyDown(UINT virtualKey, bool shift, bool control);

  void SetCursor(int position, bool extend);
  void Select(int from, int to);
  void CancelSelection();
  void ScrollToCursor(int position, bool force);
  // to = -1: to the end of the text.
  void RedrawRange(int from, int to);
  // A typed character by its code: 3 copy, 8 Backspace, 20 delete word
  // right, 22 paste, 24 cut, 25 clear, 127 delete word left, else typed.
  void CharacterKey(char16_t c);
  virtual void Paste();
  void GainFocus();
  void LoseFocus();

  bool HasSelection() const override { return selecting && selectionAnchor != selectionEnd; }
  int SelectionLow() const override { return std::min(selectionAnchor, selectionEnd); }
  int SelectionHigh() const override { return std::max(selectionAnchor, selectionEnd); }
  bool TextLocked() const override { return (CEntryContext::flags & (kEntryReadOnly | kEntryReadOnlyOther)) != 0; }
  bool Focused() const;
  int TextLength() const { return static_cast<int>(text.size()); }
  // Replaces the text as the set-text message does.
  void ReplaceText(std::u16string_view newText);
  // The width the caret has now (CaretWidthNow) and the one it was last made with.
  int CaretWidthNow();
  HFONT Font() const { return font_; }

  int dragging = 0;
  uint8_t rightReserve = 0;
  UINT_PTR autoScrollTimer = 0;
  int caretWidth = -1;
  int memoKind = 0x84;  // the linked memo's kind as the field reports it
  int pasting = 0;      // typing the clipboard's text: a full field does not move on

 protected:
  // Called after the text changed through typing or deletion from index on.
  void Edited(int from);
  void RecreateCaret();
  void DrawMemoGlyph(HDC dc, const RECT& rect);
  int ClientWidth() const;
  // A device context with the window's font selected; release with EndMeasure.
  HDC BeginMeasure();
  void EndMeasure(HDC dc);
  // After a move: the cursor pushed off places it may not rest on.
  virtual int AdjustCursor(int position) { return position; }
  int WordLeft(int from) const;
  int WordRight(int from) const;
  int EndOfText() const;  // after the last non-blank character

  // A double click selects the word under the cursor.
  LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnTimer(WPARAM wParam, LPARAM lParam);
  LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcDestroy(WPARAM wParam, LPARAM lParam);
  LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectAll(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetSel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetModify(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetModify(WPARAM wParam, LPARAM lParam);
  LRESULT OnLineLength(WPARAM wParam, LPARAM lParam);
  LRESULT OnReplaceSel(WPARAM wParam, LPARAM lParam);
  void DragTo(int x);
  // Whether the client point (x, y) lies on the memo glyph (never for text).
  bool OverMemoGlyph(int x, int y);

  HFONT font_ = nullptr;
};

}  // namespace vorn
