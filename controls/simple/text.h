// CPellanText: the Text control (kind 4), formatted text on a form or a
// report page: a literal text or a code value (code block or function
// pointer) evaluated each time the control is drawn, formatted by its
// picture and function codes, laid out by the formatted-text engine (its
// tags make bold, italic, fonts, colours and lists), placed in its
// rectangle by its alignment (alignment 0-11, or alignVertical and
// alignHorizontal) inside its margins, wrapped at blanks unless wrap is false, turned by rotate (0, 90,
// 180, 270 degrees, lines advancing down, left, up and right), spaced by
// leading and tracking, in the colours of colorNormal and with the control
// base's border. DrawLines draws into any device context and continues a
// text that does not fit its frame in the next one. In the designer the
// text is edited in place by the formatted-text engine's editor, opened
// over the control's format record while the control's window hides.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/core/control_module.h"
#include "forms/core/control_base.h"
#include "engine/interp/value.h"
#include "host/framework/wnd.h"
#include "controls/simple/paged_text_print.h"
#include "controls/simple/formatted_lines.h"
#include "forms/services/html_text.h"
#include "html/text/format_html_view.h"
#include "forms/services/object_faces.h"

namespace vorn {

struct CTZWPrintInfo;

class CPellanText final : public CWnd, public CPellanPanelObject {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanText(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // alignment 0-11: three rows (top, middle, bottom) of three columns (left,
  // centre, right), then 9-11 for justified lines; out of range raises 192.
  // A read rebuilds the code from the two alignments.
  int32_t Alignment(int32_t value, bool set);
  // 0 top, 1 middle, 2 bottom, 3 justify; stored unchecked.
  int32_t AlignVertical(int32_t value, bool set);
  // 0 left, 1 centre, 2 right, 3 justify; stored unchecked.
  int32_t AlignHorizontal(int32_t value, bool set);
  bool Wrap(bool value, bool set);
  // picture: a leading "@" carries function codes, which go to function.
  void SetPicture(std::u16string_view picture);
  const std::u16string& Picture() const { return picture_; }
  void SetFunction(std::u16string_view codes);
  const std::u16string& Function() const { return function_; }
  // marginHorizontal and marginVertical, in the form's metric, kept in twips.
  double Margin(bool vertical, double value, bool set);
  // 0 to 3 for 0, 90, 180 and 270 degrees; a font without outlines cannot
  // turn (400, nothing changes); other values raise 192.
  int32_t Rotate(int32_t value, bool set);
  bool VariableHeight(bool value, bool set);
  // As a report element (no form window): a text equal to the one shown
  // last (in collation order) shows nothing.
  bool SuppressIfDuplicate(bool value, bool set);
  bool SuppressIfBlank(bool value, bool set);
  bool Fixed(bool value, bool set);
  // Forgets the text shown last.
  void ResetDuplicate() { lastText_.clear(); }
  // The extent (twips) of the text as it is shown now, laid out in the
  // control's font on dc in a frame of 100000 twips square.
  SIZE MeasureText(HDC dc);
  // The font's average character width on dc, or (average false) the mean
  // of its average and widest characters (device units).
  int GetCharWidth(HDC dc, bool average);
  // The width of `text` in the control's font, in the form's metric.
  double GetTextExtent(std::u16string_view text);
  bool PrefixEnable(bool value, bool set);
  // A literal text marks a mnemonic while prefixEnable is on.
  std::u16string MnemonicText() override { return prefixEnable_ && !isCode_ ? Text() : std::u16string(); }
  // leading (extra line height) and tracking (extra character spacing), in
  // the form's metric, kept in twips; trackJustifyThreshold and
  // verticalJustifyLimit, twips taken as they are. Negative values raise
  // 192 and change nothing.
  double Spacing(int which, double value, bool set);
  // The text property: a literal value, or a code value kept as it is.
  void TextValue(CVar& cell, bool set);
  bool TextIsCode() const { return isCode_; }
  // The text as it is drawn now: a code value evaluated (kept visible in
  // design: a null value as "********", a text of blanks and tags with its
  // blanks as "*"), a literal as its display text.
  std::u16string ShownText();
  // Runs the code value for this control's object into `result`.
  void RunTextCode(CVar& result);
  // The text's value through picture and function: a code value's result
  // formatted as the value it is (a number as a number), a literal as text
  // (the shown text without picture and function).
  std::u16string FormattedText();

  // Draws the text laid into `box` (device units of dc) from the line the
  // last frame stopped at, within frame's top and bottom. With
  // mayContinue (or variableHeight) a line that would end below the frame
  // stops the drawing and is kept for the next call, and frame.bottom is
  // set where drawing stopped; with variableHeight an empty text collapses
  // the frame. With a background the box behind the lines is filled first
  // (a variable-height one only as far as its lines go). False when there
  // was nothing to draw.
  bool DrawLines(HDC dc, const RECT& box, RECT& frame, bool mayContinue, const COLORREF* background = nullptr);
  // Draws the control at the context's origin, its own size, in its
  // colours (into a printed page or a report's device).
  void DrawContent(HDC dc, bool printing) override;
  // The text and background colours drawn in: from colorNormal, white
  // without a background; equal colours take the container's background on
  // a form and white elsewhere; a report element without a background of
  // its own (none, or "BtnFace") is drawn on white paper.
  void TextColours(COLORREF& text, COLORREF& background);
  // The text as an HTML element at the control's own place, or at the one
  // given (pixels): formatted by picture and function and, with a link
  // target and no anchor of its own, wrapped in one.
  void WriteHtml() override;
  void WriteHtmlAt(int left, int top, int width, int height);
  void SetLinkTarget(std::u16string_view target) { linkTarget_ = target; }
  // A report element's draw into a frame (device units of dc; the frame's
  // origin places the control). Flags: kRenderMayContinue lets the text go
  // on in the next frame, kRenderHtml writes the element instead (the frame
  // grows to the control), kRenderPlaceOnly only places it. False when the
  // control lies right of the frame or nothing was drawn.
  enum : uint32_t { kRenderMayContinue = 1, kRenderHtml = 2, kRenderPlaceOnly = 4 };
  struct RenderContext {
    HDC dc = nullptr;
    RECT frame{};
    uint32_t flags = 0;
    std::u16string linkTarget;
  };
  bool Render(RenderContext& context);
  // The report engine's render request (twips on a context in the twips
  // mapping): the request's flags are the context's, the bottom reached
  // goes back into the request.
  int RenderRequestForReport(RenderRequest& request);
  // Lines remain for a following frame.
  bool HasMore() const { return moreToRender_; }
  // The next DrawLines starts at the first line again.
  void ResetRender();
  // The last layout produced no line.
  bool IsRenderBlank() const { return blank_; }
  // Before a report lays out its page: a code text is evaluated once for
  // a report that asks for it and the answer dropped, a failure with it.
  void EvaluateForReport();

  // ---- in-place editing ----
  // Opens the engine's editor over the format record as a child of
  // `parent` at `place` (its client pixels) with the caret at `caret`
  // (negative: all selected, unless `point`, in the parent's client
  // pixels, places it) and hides the control's window. 0 when an editor is
  // open already or its window cannot be made.
  int BeginInPlaceEdit(HWND parent, const RECT& place, int caret, const POINT* point = nullptr);
  // The same over the container's window at the control's own place.
  int BeginInPlaceEditFromContainer(int caret);
  // Closes the editor: a changed text becomes the control's text, which
  // the language object's member "text" is marked to hold; the window
  // shows again.
  void EndInPlaceEdit();
  HWND InPlaceEditorWindow() const { return inPlaceEditor_ ? inPlaceEditor_->GetView()->hwnd : nullptr; }
  CFormatHtml* InPlaceEditor() const { return inPlaceEditor_ ? inPlaceEditor_->GetView() : nullptr; }
  // The form designer's second click edits the text where it lies: the
  // editor opens over the form view at the control's place, its caret at
  // the click, and closes (keeping what was typed) when the designer ends
  // the activation.
  bool CanActivateInPlace() override { return true; }
  bool ActivateInPlace(HWND view, const RECT& windowRect, POINT point) override;
  void DeactivateInPlace() override { EndInPlaceEdit(); }
  CWnd* GetInPlaceView() override { return InPlaceEditor(); }
  // While the editor is open, its window takes the focus.
  CWnd* GetFocusWindow() override;
  // No link orders the source while the text is edited in place.
  int32_t LinkOrderCode() override { return inPlaceEditor_ ? 0 : CPellanPanelObject::LinkOrderCode(); }
  // The record as the engine reads it now.
  const FormatRecord& Format();

  // ---- printing the text page by page ----
  // The control base's preparation; the job has no known last page and no
  // page range to choose, and while the open editor holds a selection the
  // selection may be printed.
  int PreparePrint(CTZWPrintInfo& request);
  // The base's step, then the text laid out across the printer's width in
  // the control's font (the editor's selection when that is what prints).
  void BeginPrint(HDC dc, CTZWPrintInfo& request);
  // Whether lines remain for the request's page; with a page range the
  // lines of the pages before it are passed over first.
  bool PrintFits(CTZWPrintInfo& request);
  // The frame's title, the page's lines from the first still to print,
  // and the page number.
  void PrintPage(HDC dc, CTZWPrintInfo& request);
  void EndPrint(HDC dc, CTZWPrintInfo& request);

  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }

 protected:
  ~CPellanText() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  void Relayout();
  // The font lines are laid out in: the device's font while one is set
  // (a printed page, a report), else the control's.
  HFONT BaseFont();
  // The control's font as large on dc as on the screen (a printer's, a
  // context in the twips mapping), for measuring.
  HFONT FontFor(HDC dc);
  // The format record as the engine lays the shown text out from it: in
  // `text`'s colour, a literal's ampersand marking its mnemonic.
  HtmlTextSettings LayoutRecord(COLORREF text);
  // `text` laid into `lines` on dc (font selected) at `width` dc units;
  // unaligned, every line starts at the left margin (measuring).
  void LayOutLines(FormattedLines& lines, HDC dc, HFONT font, int32_t width, std::u16string_view text, bool wrap,
                   bool aligned);
  // The extent (dc units) of `text` laid out at `width`, unaligned.
  SIZE MeasureLines(HDC dc, std::u16string_view text, int32_t width, bool wrap);
  // DrawLines over the background of the colours, within the frame.
  bool DrawInColours(HDC dc, const RECT& box, RECT& frame, bool mayContinue);
  // DrawContent on a printed form page.
  void DrawOnPrinterPage(HDC dc);
  // The border of borderStyle round a rendered box (device units of dc).
  void DrawRenderBorder(HDC dc, const RECT& box);
  // The record from the control's properties, font and colours.
  void FillFormatRecord();
  COLORREF LinkColour() const;
  int ToDevice(HDC dc, bool vertical, int32_t twips) const;
  // The control's rectangle (its twips rectangle) in the logical units of dc.
  RECT BoxOnDevice(HDC dc);

  // The faces the report engine asks of a page element: interface 142 and
  // the report switches of 51.
  struct ReportFace final : IRender, ITextElement {
    CPellanText* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    int CanRender(void* argument) override;
    int RenderAnswer1() override { return owner->HasMore() ? 1 : 0; }
    void RenderNotice2() override { owner->ResetRender(); }
    int RenderFlag(int value, bool set) override { return owner->Fixed(value != 0, set) ? 1 : 0; }
    RECT RenderRect(const RECT& twips, bool set) override;
    int RenderAnswer5() override { return owner->variableHeight_ ? 1 : 0; }
    void RenderNotice6() override { owner->EvaluateForReport(); }
    int RenderAnswer7() override { return owner->IsRenderBlank() ? 1 : 0; }
    int RenderWord(int value, bool set) override;
    bool SuppressIfBlankSwitch(bool value, bool set) override { return owner->SuppressIfBlank(value, set); }
    void ForgetDuplicate() override { owner->ResetDuplicate(); }
  };
  ReportFace reportFace_;
  // Lines are laid out and counted but not drawn (a page measured before
  // the first page printed).
  bool measuring_ = false;

  int32_t alignment_ = 0;
  int32_t alignVertical_ = 0;
  int32_t alignHorizontal_ = 0;
  bool wrap_ = true;
  bool prefixEnable_ = true;
  bool isCode_ = false;
  // leading, tracking, trackJustifyThreshold, verticalJustifyLimit in twips.
  int32_t spacing_[4] = {};
  CVar textCell_{};
  std::u16string picture_, function_;
  std::u16string linkTarget_;
  // The text shown last while duplicates are suppressed.
  std::u16string lastText_;
  bool suppressIfDuplicate_ = false, suppressIfBlank_ = false, fixed_ = false;
  // The text to show, through the duplicate rule.
  std::u16string TextToShow();
  int32_t margins_[2] = {};  // horizontal, vertical; twips
  int32_t rotate_ = 0;
  bool variableHeight_ = false;
  // The control's font at the printer's resolution while a form page prints.
  HFONT deviceFont_ = nullptr;
  // Report continuation.
  size_t nextLine_ = 0;
  bool moreToRender_ = false;
  bool blank_ = false;
  // The lines of the text being drawn, kept while a report continues it.
  FormattedLines lines_;
  FormatRecord format_;
  std::u16string InPlaceSelectedText() const;
  FormatHtmlPtr inPlaceEditor_;
  // The text's own print job, page by page.
  PagedTextPrint printJob_;
};

// The Text's module: its language constructor "TEXT::TEXT", designer
// create routine, registry row and language members.
extern const ControlClassInfo kTextInfo;
struct TextModule {
  static void Register();
};

// The design-mode form of an evaluated text: blanks of a text made only of
// blanks and tags become "*"; any other text is kept.
std::u16string VisibleDesignText(std::u16string text);

}  // namespace vorn
