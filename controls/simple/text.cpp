/*
 * Shows a text, either literal or produced by a codeblock or function pointer, in a form window,
 * on a printed page, in a report or as HTML. The text passes from TextValue through ShownText,
 * FormattedText and TextToShow to DrawLines, which lays it out and draws the lines that the frame
 * takes. DrawLines keeps its lines and the next line's index between calls, so that a report can
 * go on in the next frame; window and printer drawing call ResetRender first to start afresh.
 * format_ is refilled from the properties before a layout, and the in-place editor gets its
 * address.
 */
#include "controls/simple/text.h"

#include <algorithm>
#include <iterator>

#include "forms/core/control_builders.h"
#include "forms/core/control_frames.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/control_aggregate.h"
#include "controls/fonts/font_members.h"
#include "engine/interp/error_numbers.h"
#include "engine/objects/property_bag.h"
#include "controls/simple/member_accessors.h"
#include "controls/simple/paged_text_print.h"
#include "controls/simple/text_html.h"
#include "forms/services/form_face.h"
#include "html/web/html.h"
#include "app/mdi_child.h"
#include "engine/builtins/display_picture.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/window_objects.h"
#include "engine/services/schedule.h"
#include "forms/services/designer.h"
#include "forms/services/reports.h"
#include "forms/core/container_interface.h"
#include "host/framework/gdi_object.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/units.h"
#include "report/output/colors.h"
#include "resources/strings.h"
#include "html/text/text_attribute.h"
#include "forms/core/metrics.h"

namespace vorn {

namespace {

constexpr DWORD kTextStyle = 0x4C020000;  // child, disabled, clip siblings, group
constexpr int kDefaultWidthInChars = 12;
// A text is measured in a frame this many twips square.
constexpr int32_t kMeasureFrame = 100000;
// Values 0 to 8 are three rows of three columns; 9 to 11 are the justified forms, told apart by
// alignment_ alone.
constexpr int32_t kLastAlignment = 11;
constexpr int32_t kTwipsPerPoint = 20;
constexpr unsigned kTextNotNegative = 30059;  // argument of error 192 for a negative spacing
constexpr unsigned kErrorNoOutlines = 400;   // a font without outlines cannot turn
constexpr int32_t kLastRotation = 3;
// Register files the choice texts under these ids and the rows of the enumeration properties refer
// to them, so both sides must use the same constants.
constexpr uint32_t kAlignmentTexts = 102, kAlignVerticalTexts = 111, kAlignHorizontalTexts = 112, kRotateTexts = 126;

// The first text: the name with only its first letter upper-cased.
std::u16string DisplayName(int32_t nameId) {
  // The whole name is lowered before its first letter is raised: "CUSTNAME" becomes "Custname". A
  // negative id or an empty name gives "Text".
  const char16_t* name = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr;
  if (!name || !*name) return u"Text";
  std::u16string text = LowerText(name);
  text.replace(0, 1, UpperText(text.substr(0, 1)));
  return text;
}

// These two cell types make the text a code text, which is run whenever it is shown; a cell of
// another type is stored as a literal.
bool IsCodeCell(const CVar& cell) { return cell.type == kTypeCodeblock || cell.type == kTypeFunctionPointer; }

}  // namespace

// Keeps a text of nothing but blanks visible in design by turning the blanks into asterisks. "<b>
// </b>" becomes "<b>**</b>", while "a b" holds another character outside a tag and comes back
// unchanged, as does an empty text.
std::u16string VisibleDesignText(std::u16string text) {
  bool inTag = false, onlyBlanksAndTags = true;
  for (char16_t c : text) {
    if (inTag) inTag = c != u'>';
    else if (c == u'<') inTag = true;
    else if (c != u' ') onlyBlanksAndTags = false;
  }
  // The first pass has to finish before a character is changed, since one visible character
  // anywhere keeps all the blanks.
  if (!onlyBlanksAndTags) return text;
  // Blanks inside a tag separate its words: only those between tags change.
  inTag = false;
  for (char16_t& c : text) {
    if (inTag) inTag = c != u'>';
    else if (c == u'<') inTag = true;
    else if (c == u' ') c = u'*';
  }
  return text;
}

const MessageMapEntry CPellanText::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanText::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanText::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_GETDLGCODE, CPellanText::OnGetDlgCodeMessage),
};
const MessageMap CPellanText::messageMap{"CPellanText", &CWnd::messageMap, CPellanText::messageEntries};

const ControlClassInfo kTextInfo = {
    u"Text", u"TEXT::TEXT", kKindText,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanText(container, nameId);
    },
    u"BText", kTextStyle, u"BtnText/BtnFace",
};

// The report face needs its owner before it can answer an interface call. ConstructControl comes
// before FormWindow is asked, because the control learns its container there.
CPellanText::CPellanText(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  reportFace_.owner = this;
  ConstructControl(this, container, nameId, kTextInfo);
  // A report element has no mnemonics.
  prefixEnable_ = FormWindow() != nullptr;
  SetText(DisplayName(nameId));
  SetDefaultSize();
}

// An open editor is ended while the control and its window still exist. The cell with the code is
// released next, then the window goes, and the language object is unhooked last.
CPellanText::~CPellanText() {
  if (inPlaceEditor_) inPlaceEditor_->EndEdit();
  inPlaceEditor_.reset();
  textCell_.Release();
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanText::QueryInterface(int id) {
  if (id == kIidTextProps) return static_cast<CPellanPanelObject*>(this);
  // IRender and ITextElement are answered by the embedded reportFace_, which forwards to this
  // control; the pointer is therefore not one to the control itself.
  if (id == kIidRender) return static_cast<IRender*>(&reportFace_);
  if (id == kIidTextElement) return static_cast<ITextElement*>(&reportFace_);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanText::GetLanguageObject() { return MakeLanguageObject(kClassText); }

// ---- properties ----

void CPellanText::Relayout() {
  // Marks the window for repainting and computes nothing: the lines are laid out anew by DrawLines
  // in the next paint. Without a window there is nothing to do.
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

int32_t CPellanText::Alignment(int32_t value, bool set) {
  if (set) {
    if (value < 0 || value > kLastAlignment) ThrowRuntimeError(kErrorValueOutOfRange);
    alignment_ = value;
    // Row and column come from the one number: 5 gives 5 / 3 = 1, the middle row, and 5 % 3 = 2,
    // right. 10 gives row 0 and column 1, and alignment_ keeps the 10 so that a read can tell it
    // from 1.
    alignVertical_ = value >= 9 ? 0 : value / 3;
    alignHorizontal_ = value % 3;
    Relayout();
    Designer().ControlChanged(this);
  }
  // The answer is rebuilt from the two separate properties, which may have changed since.
  // Horizontal justify counts as the left column, and vertical justify as the top row: vertical 2
  // with horizontal 1 answers 7.
  const int32_t column = alignHorizontal_ == 0 || alignHorizontal_ == 3 ? 0 : alignHorizontal_ == 1 ? 1 : alignHorizontal_ == 2 ? 2 : -1;
  if (column < 0) return 9;
  switch (alignVertical_) {
    case 0:
    // In the top row the last assigned alignment decides: after 10 was set, column 1 answers 10;
    // after 1 was set it answers 1.
    case 3: return alignment_ >= 9 ? 9 + column : column;
    case 1: return 3 + column;
    case 2: return 6 + column;
    default: return 9;
  }
}

// alignment_ keeps its old value here; Alignment merges the two when it is read. After alignment
// 10, setting this to 1 makes Alignment answer 3 + 1 = 4.
int32_t CPellanText::AlignVertical(int32_t value, bool set) {
  if (set && value != alignVertical_) {
    alignVertical_ = value;
    Relayout();
  }
  return alignVertical_;
}

int32_t CPellanText::AlignHorizontal(int32_t value, bool set) {
  if (set && value != alignHorizontal_) {
    alignHorizontal_ = value;
    Relayout();
  }
  return alignHorizontal_;
}

bool CPellanText::Wrap(bool value, bool set) {
  if (set) {
    wrap_ = value;
    // An open editor follows at once. Without wrapping a line can run past the edge, so following
    // the caret is switched on exactly when wrapping is off.
    if (inPlaceEditor_) {
      inPlaceEditor_->Wrap(value, 1);
      inPlaceEditor_->FollowCaret(!value, 1);
    }
    Relayout();
  }
  return wrap_;
}

bool CPellanText::PrefixEnable(bool value, bool set) {
  if (set) {
    prefixEnable_ = value;
    // While an editor is open its record keeps the prefix at 0, so the new value is just stored;
    // EndInPlaceEdit writes it to the record afterwards.
    if (!inPlaceEditor_) format_.Set(FormatRecord::kPrefix, value);
    Relayout();
  }
  return prefixEnable_;
}

void CPellanText::SetPicture(std::u16string_view picture) {
  // A picture that begins with @ carries function codes and replaces function_ as well as
  // picture_. A picture without it leaves function_ alone, so the order in which the two
  // properties are assigned can matter.
  if (!picture.empty() && picture.front() == u'@') {
    PictureParts parts = SplitPictureFunctions(picture, u"");
    function_ = std::move(parts.functions);
    picture_ = std::move(parts.picture);
  } else {
    picture_ = picture;
  }
  Relayout();
}

void CPellanText::SetFunction(std::u16string_view codes) {
  function_ = codes;
  Relayout();
}

// Stored in whole twips, whatever metric the form uses, so a value read back may differ slightly
// from the one given. margins_[0] is the horizontal margin and margins_[1] the vertical one,
// indexed by the flag.
double CPellanText::Margin(bool vertical, double value, bool set) {
  if (set) {
    const auto twips = static_cast<int32_t>(TwipsFromFormMetric(Container(), vertical, value));
    if (twips != margins_[vertical]) {
      margins_[vertical] = twips;
      Relayout();
    }
  }
  return FormMetricFromTwips(Container(), vertical, margins_[vertical]);
}

int32_t CPellanText::Rotate(int32_t value, bool set) {
  if (!set || value == rotate_) return rotate_;
  if (value < 0 || value > kLastRotation) ThrowRuntimeError(kErrorValueOutOfRange);
  if (value != 0) {
    // Only an outline font turns: ask the screen about the control's font.
    CFont* font = GetFont();
    HDC dc = ::vorn::GetDC(nullptr);
    TEXTMETRICW tm{};
    // Stays true when there is no device context or the metrics cannot be read, so the rotation is
    // then accepted. The screen context gets its old font back and is released before the error
    // can be raised.
    bool outline = true;
    if (dc) {
      HGDIOBJ old = font && font->GetSafeHandle() ? ::vorn::SelectObject(dc, font->GetSafeHandle()) : nullptr;
      if (::vorn::GetTextMetricsW(dc, &tm)) outline = (tm.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
      if (old) ::vorn::SelectObject(dc, old);
      ::vorn::ReleaseDC(nullptr, dc);
    }
    if (!outline) ThrowRuntimeError(kErrorNoOutlines);
  }
  // Stored after both checks, so a refused value leaves the old rotation in force.
  rotate_ = value;
  Relayout();
  return rotate_;
}

bool CPellanText::VariableHeight(bool value, bool set) {
  if (set) variableHeight_ = value;
  return variableHeight_;
}

bool CPellanText::SuppressIfDuplicate(bool value, bool set) {
  if (set) {
    suppressIfDuplicate_ = value;
    // Forgets the last text, so that after switching the property on again the first text shows
    // even if it equals the one shown before.
    if (!value) lastText_.clear();
  }
  return suppressIfDuplicate_;
}

bool CPellanText::SuppressIfBlank(bool value, bool set) {
  if (set) suppressIfBlank_ = value;
  return suppressIfBlank_;
}

bool CPellanText::Fixed(bool value, bool set) {
  if (set) fixed_ = value;
  return fixed_;
}

// Asking has an effect: in a report with suppressIfDuplicate the answer is remembered and the same
// text asked for again comes back empty. "Smith", "Smith", "Jones" show as "Smith", nothing,
// "Jones". An empty text clears the memory, so a "Smith" after it shows again. A drawing should
// therefore take the text once and keep it.
std::u16string CPellanText::TextToShow() {
  std::u16string text;
  try {
    text = FormattedText();
  } catch (const RuntimeError&) {
    // A text that cannot be formatted or evaluated shows nothing.
    text.clear();
  }
  if (suppressIfDuplicate_ && !FormWindow()) {
    if (!text.empty() && StrCollate(text, lastText_) == 0) return std::u16string();
    lastText_ = text;
  }
  return text;
}

SIZE CPellanText::MeasureText(HDC dc) {
  if (!dc) return {0, 0};
  const SIZE size = MeasureLines(dc, TextToShow(), ToDevice(dc, false, kMeasureFrame), wrap_);
  // dc's logical units to twips: a context in the twips mapping counts
  // twips already.
  const int unitsX = LogicalUnitsPerInch(dc, false), unitsY = LogicalUnitsPerInch(dc, true);
  // At 96 units per inch a width of 48 becomes 720 twips; in a context already mapped to twips,
  // with 1440 units per inch, the number stays the same.
  return {unitsX > 0 ? PixelsToTwips(size.cx, unitsX) : size.cx, unitsY > 0 ? PixelsToTwips(size.cy, unitsY) : size.cy};
}

// Uses its own FormattedLines, so measuring does not disturb lines_ and nextLine_ of a rendering
// that is still under way. The font and the character spacing go back with the saved context.
SIZE CPellanText::MeasureLines(HDC dc, std::u16string_view text, int32_t width, bool wrap) {
  const int saved = ::vorn::SaveDC(dc);
  HFONT font = FontFor(dc);
  if (font) ::vorn::SelectObject(dc, font);
  ::vorn::SetTextCharacterExtra(dc, ToDevice(dc, false, spacing_[1]));
  FormattedLines lines;
  // Laid out unaligned, so the size is that of the lines themselves and not of a line set within
  // the very wide measuring frame.
  LayOutLines(lines, dc, font, width, text, wrap, false);
  const SIZE size = lines.Size();
  ::vorn::RestoreDC(dc, saved);
  return size;
}

int CPellanText::GetCharWidth(HDC dc, bool average) {
  if (!dc) return 0;
  const int saved = ::vorn::SaveDC(dc);
  ::vorn::SelectObject(dc, FontFor(dc));
  TEXTMETRICW tm{};
  ::vorn::GetTextMetricsW(dc, &tm);
  ::vorn::RestoreDC(dc, saved);
  // Without average the answer lies halfway between the average and the widest character: 6 and 20
  // give 13.
  return average ? tm.tmAveCharWidth : (tm.tmAveCharWidth + tm.tmMaxCharWidth) / 2;
}

double CPellanText::GetTextExtent(std::u16string_view text) {
  // A control without a window measures on the screen. hwnd is null then, so the ReleaseDC below
  // matches either way of getting the context.
  HDC dc = hwnd ? ::vorn::GetDC(hwnd) : ::vorn::GetDC(nullptr);
  if (!dc) return 0;
  // The text on one line: no layout width to wrap at.
  const int width = MeasureLines(dc, text, ToDevice(dc, false, kMeasureFrame), false).cx;
  const int dpi = LogicalUnitsPerInch(dc, false);
  ::vorn::ReleaseDC(hwnd, dc);
  // 48 units at 96 per inch are half an inch, 720 twips, which are then turned into the form's
  // metric.
  const double twips = dpi > 0 ? static_cast<double>(width) * kTwipsPerInch / dpi : width;
  return FormMetricFromTwips(Container(), false, twips);
}

// which indexes spacing_: 0 leading, 1 tracking, 2 trackJustifyThreshold, 3 verticalJustifyLimit.
// The conversion applies to the first two in both directions, and a negative value is refused
// before anything is stored.
double CPellanText::Spacing(int which, double value, bool set) {
  // leading is a height, tracking a width; the two limits are twips as given.
  const bool converted = which <= 1, vertical = which == 0;
  if (set) {
    if (value < 0) ThrowRuntimeError(kErrorValueOutOfRange, std::u16string(ResourceString(kTextNotNegative)));
    spacing_[which] = static_cast<int32_t>(converted ? TwipsFromFormMetric(Container(), vertical, value) : value);
    Relayout();
  }
  return converted ? FormMetricFromTwips(Container(), vertical, spacing_[which]) : spacing_[which];
}

void CPellanText::TextValue(CVar& cell, bool set) {
  if (!set) {
    // A read gives back the code itself, not the text it produces, so that the property can be
    // copied or saved without running it.
    if (isCode_) cell.Assign(textCell_);
    else TextProperty(cell, false);
    return;
  }
  textCell_.Clear();  // released and emptied: the cell is written again below
  isCode_ = IsCodeCell(cell);
  if (isCode_) {
    textCell_.Assign(cell);
    // A block made by the control's own object would hold that object,
    // which holds the control: neither would ever go. It is evaluated for
    // that object anyway, so the cell keeps no reference to it.
    if (ISupports* owner = HeldObject(textCell_); owner && owner == LanguageObject()) {
      // The words that held the reference are emptied before it is given back, so that a later
      // release of textCell_ does not give it back a second time.
      textCell_.w[1] = textCell_.w[2] = 0;
      ObjectRelease(owner);
    }
  } else {
    textCell_.Clear();
    TextProperty(cell, true);
  }
  // The open editor shows the text being edited; the window is hidden.
  if (inPlaceEditor_) return;
  Relayout();
  UpdateDisplay();
}

// Needs a code text: textCell_ must hold a function pointer or a codeblock. The caller owns the
// result and has to release it; the callers here do so with ReleaseCellOnExit. An error in the
// code passes through.
void CPellanText::RunTextCode(CVar& result) {
  TaskTarget target = textCell_.type == kTypeFunctionPointer
                          ? static_cast<TaskTarget>(textCell_.GetFunctionPointer())
                          : reinterpret_cast<TaskTarget>(textCell_.GetCodeblock());
  // Gives the cell a valid type before the code is run with it.
  result.type = kTypeLogical;
  GetNotifier().RunNow(LanguageObject(), target, 0, {}, &result);
}

// A code text is run at each call, with whatever side effects it has, and may throw. TextToShow,
// BeginPrint, BeginInPlaceEdit and EvaluateForReport catch that error.
std::u16string CPellanText::ShownText() {
  if (!isCode_) return Text();
  CVar result{};
  ReleaseCellOnExit releaseResult{result};
  RunTextCode(result);
  if (!FormIsRunning()) {
    // In design the control stays visible whatever its code answers.
    if (result.Is(kFlagNullKind)) return u"********";
    return VisibleDesignText(ValueText(result));
  }
  return ValueText(result);
}

std::u16string CPellanText::FormattedText() {
  // Without a picture or function codes the value needs no formatting, so the plain path is taken
  // and the code is still run just once.
  if (picture_.empty() && function_.empty()) return ShownText();
  // The picture formats the value: a number of the code as a number, a
  // literal text as text.
  CVar value{};
  ReleaseCellOnExit release{value};
  if (isCode_) {
    RunTextCode(value);
    // Tested before formatting, since the null itself has to be recognised to keep the control
    // visible in design.
    if (!FormIsRunning() && value.Is(kFlagNullKind)) return u"********";
  } else {
    // A literal stays a string even if it looks like a number, so "12" is formatted as text; a
    // code that answers 12 is formatted as a number.
    value.SetString(std::u16string_view(Text()));
  }
  std::u16string text = FormatValueWithTemplate(picture_, function_, kFormatTemplate, value);
  return isCode_ && !FormIsRunning() ? VisibleDesignText(std::move(text)) : text;
}

// ---- drawing the lines ----

int CPellanText::ToDevice(HDC dc, bool vertical, int32_t twips) const {
  // The result is in the context's logical units: 720 twips give 48 at 96 units per inch and 720
  // in a context mapped to twips.
  return TwipsToPixels(twips, LogicalUnitsPerInch(dc, vertical));
}

// A context at the screen's resolution shows the control where the screen
// does; any other (a report page in twips, a printer) places its twips
// rectangle, so that nothing is rounded to screen pixels on the way.
RECT CPellanText::BoxOnDevice(HDC dc) {
  // Without a context, as when a report only places its elements, the screen rectangle is all
  // there is to answer with.
  if (!dc) return pixelRect_;
  HDC screen = ::vorn::GetDC(nullptr);
  const int screenX = ::vorn::GetDeviceCaps(screen, LOGPIXELSX), screenY = ::vorn::GetDeviceCaps(screen, LOGPIXELSY);
  ::vorn::ReleaseDC(nullptr, screen);
  if (LogicalUnitsPerInch(dc, false) == screenX && LogicalUnitsPerInch(dc, true) == screenY) return pixelRect_;
  // At 600 units per inch an element 1440 twips from the left lands at 600, and one at 1441 twips
  // is rounded by the printer's fine unit and not by the screen's.
  const RECT twips = Aggregate()->RenderRect();
  return {ToDevice(dc, false, twips.left), ToDevice(dc, true, twips.top), ToDevice(dc, false, twips.right),
          ToDevice(dc, true, twips.bottom)};
}

// Forgets where a rendering stopped, so that the next DrawLines asks for the text and lays it out
// from its first line. Calling it between two frames of one report text would start that text
// over.
void CPellanText::ResetRender() {
  moreToRender_ = false;
  nextLine_ = 0;
  lines_.Clear();
}

// deviceFont_ is set for the time of a Render or printer drawing, and then wins. Otherwise the
// font is selected just to learn its handle, and the context is put back as it was; the control's
// own font is the fallback.
HFONT CPellanText::FontFor(HDC dc) {
  if (deviceFont_) return deviceFont_;
  const int saved = ::vorn::SaveDC(dc);
  HFONT font = Paint().SelectPrinterFont(dc) ? static_cast<HFONT>(::vorn::GetCurrentObject(dc, OBJ_FONT)) : nullptr;
  ::vorn::RestoreDC(dc, saved);
  return font ? font : BaseFont();
}

HFONT CPellanText::BaseFont() {
  if (deviceFont_) return deviceFont_;
  CFont* font = GetFont();
  return font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
}

// Returns a copy, so the changes made for one layout do not reach format_, which an open editor
// may be using.
HtmlTextSettings CPellanText::LayoutRecord(COLORREF text) {
  FillFormatRecord();
  HtmlTextSettings record = format_;
  record.Set(FormatRecord::kTextColour, static_cast<int32_t>(text));
  // A literal marks its mnemonic; a code text and an open editor do not.
  record.Set(FormatRecord::kPrefix, prefixEnable_ && !isCode_ && !inPlaceEditor_);
  return record;
}

void CPellanText::LayOutLines(FormattedLines& lines, HDC dc, HFONT font, int32_t width, std::u16string_view text,
                              bool wrap, bool aligned) {
  if (text.empty()) {
    lines.Clear();
    return;
  }
  // The colour is read from the context, so a caller that draws must set the text colour before it
  // asks for a layout.
  HtmlTextSettings record = LayoutRecord(::vorn::GetTextColor(dc));
  record.Set(FormatRecord::kWrap, wrap);
  if (!aligned) record.Set(FormatRecord::kLineAlignment, 0);
  lines.LayOut(dc, record, font, width, text);
}

// Lays out or continues the text and draws it within the frame; false means that nothing was there
// to draw. On return frame.bottom may have moved to where the lines ended, and moreToRender_ tells
// whether some are left. With measuring_ set the same steps run without output, so places and line
// counts come out as in a real drawing.
bool CPellanText::DrawLines(HDC dc, const RECT& box, RECT& frame, bool mayContinue, const COLORREF* background) {
  if (!dc) return false;
  // The open editor shows the text on the screen.
  if (inPlaceEditor_ && ::vorn::GetDeviceCaps(dc, TECHNOLOGY) != DT_RASPRINTER) return false;
  HFONT font = BaseFont();
  // A turned text depends on the font to turn it, so without one nothing is drawn.
  if (rotate_ && !font) return false;
  const int saved = ::vorn::SaveDC(dc);
  if (font) ::vorn::SelectObject(dc, font);
  ::vorn::SetTextCharacterExtra(dc, ToDevice(dc, false, spacing_[1]));
  // The content rectangle: the box, within the frame's band.
  RECT content = box;
  // A variable-height box has no bottom of its own: it may use the frame down to its end. Both
  // kinds are then cut to the frame's top and bottom.
  if (variableHeight_) content.bottom = frame.bottom;
  content.top = std::max(content.top, frame.top);
  content.bottom = std::min(content.bottom, frame.bottom);
  const int mH = ToDevice(dc, false, margins_[0]), mV = ToDevice(dc, true, margins_[1]);
  const int W = content.right - content.left, H = content.bottom - content.top;
  const bool sideways = rotate_ == 1 || rotate_ == 3;
  // Turned by 90 or 270 degrees, the lines run along the box's height and stack across its width.
  // A box 200 wide and 50 high with mH 5 gets a layout width of 50 and a layout height of 190.
  const int layoutWidth = sideways ? H : W;
  const int layoutHeight = sideways ? W - 2 * mH : H - 2 * mV;
  // The margins across the lines; those along them are the engine's.
  RECT area = content;
  if (sideways) area.left += mH, area.right -= mH;
  else area.top += mV, area.bottom -= mV;
  // When a text goes on in a new frame the stored lines are used again. TextToShow must not be
  // asked a second time: it would run the code again and, with suppressIfDuplicate, answer with an
  // empty text.
  const bool continuing = nextLine_ > 0 && lines_.Count() > 0;
  if (!continuing) {
    // A box without width (a report element not placed yet) breaks only at line ends.
    LayOutLines(lines_, dc, font, layoutWidth, TextToShow(), wrap_ && layoutWidth > 0, true);
    nextLine_ = 0;
  }
  blank_ = lines_.Count() == 0;
  if (blank_) {
    // An empty variable-height text takes no room at all, so what follows it can close up.
    if (variableHeight_) frame.bottom = frame.top;
    ::vorn::RestoreDC(dc, saved);
    ResetRender();
    return false;
  }
  const int count = lines_.Count();
  int total = 0;
  // Counts just the lines still to come, so a continued text does not include those of earlier
  // frames.
  for (int i = static_cast<int>(nextLine_); i < count; ++i) total += lines_.Line(i)->height;
  const int lines = count - static_cast<int>(nextLine_);
  int position = 0, gap = 0;
  // Vertical placing applies to a fixed box drawn from its first line. For a layout height of 100
  // and lines of 40 in total, the middle starts at 30 and the bottom at 60.
  if (!variableHeight_ && !continuing) {
    if (alignVertical_ == 1) position = (layoutHeight - total) / 2;
    else if (alignVertical_ == 2) position = layoutHeight - total;
    else if (alignVertical_ == 3 && lines >= 2 && layoutHeight > total) {
      // Three lines of 60 in total within 100 leave 40 for two gaps, so 20 each. A limit of 0
      // means no limit; with a limit of 10 the gap of 20 is too wide and the lines stay together
      // at the top.
      const int spread = (layoutHeight - total) / (lines - 1);
      const int limit = ToDevice(dc, true, spacing_[3]);
      if (limit == 0 || limit >= spread) gap = spread;
    }
  }
  if (background && !measuring_) {
    // The box behind the lines; a variable-height one only as far as its
    // lines go within the frame.
    RECT fill = content;
    // The text's own height plus both margins, but no further than the frame: lines of 60 with mV
    // 5 fill 70.
    if (variableHeight_ && rotate_ == 0) fill.bottom = std::min<int>(frame.bottom, fill.top + total + 2 * mV);
    ::vorn::FillRect(dc, &fill, GetCachedSolidBrush(*background));
  }
  // A fixed box that may not continue runs through all its lines, past the frame if need be, and
  // leaves the cutting to the caller's clip region.
  const bool stopsAtFrame = variableHeight_ || mayContinue;
  bool first = true;
  moreToRender_ = false;
  for (; static_cast<int>(nextLine_) < count; ++nextLine_) {
    const int index = static_cast<int>(nextLine_);
    const int step = lines_.Line(index)->height + gap;
    // With area.top 0, lines of 30 and a frame ending at 100, three lines fit; the fourth would
    // reach 120, so the loop stops with position at 90 and nextLine_ at 3. Turned text is not
    // split this way.
    if (stopsAtFrame && rotate_ == 0 && area.top + position + step > frame.bottom) {
      // The line goes to the next frame; a frame too short for even one
      // line still ends below it, so that the next frame is a new one.
      if (first) position += step;
      moreToRender_ = true;
      break;
    }
    if (lines_.HasText(index) && !measuring_) lines_.Draw(dc, index, area, position);
    position += step;
    first = false;
  }
  // Tells the report where the text ended so that the next element can follow. A fixed box whose
  // lines were all drawn leaves the frame as it was.
  if (rotate_ == 0 && (variableHeight_ || moreToRender_)) frame.bottom = area.top + position;
  ::vorn::RestoreDC(dc, saved);
  // The lines and nextLine_ survive just when the text stopped at the frame; the next call then
  // starts at the line that did not fit.
  if (!moreToRender_ || !stopsAtFrame) {
    ResetRender();
  }
  return true;
}

// ---- the format record and in-place editing ----

// Links show in the form's linkColor, blue when it names none (or names
// no colour).
COLORREF CPellanText::LinkColour() const {
  // A COLORREF has blue in its high byte, so 0xFF0000 is blue and not red.
  constexpr COLORREF kDefaultLink = 0xFF0000;
  CDefWind* form = FormWindow();
  IFormFace* aggregate = form ? FormFaceOf(form->LanguageObject()) : nullptr;
  if (!aggregate || aggregate->HtmlText(0).empty()) return kDefaultLink;
  return ParseColorName(aggregate->HtmlText(0), false).value_or(kDefaultLink);
}

// Writes the current properties into format_ before a layout, an edit or a request for the record.
// Setters need not keep the record in step for that reason. kChanged is not touched here, because
// it belongs to the editing session.
void CPellanText::FillFormatRecord() {
  using F = FormatRecord;
  F& r = format_;
  const struct {
    F::Field field;
    int32_t value;
  } fixedValues[] = {
      {F::kUnitsAcross, kTwipsPerInch}, {F::kUnitsDown, kTwipsPerInch}, {F::kUnitCode, 1}, {F::kEngineFlag12, 1},
      {F::kInterpretTags, 1}, {F::kEngineFlag44, 1}, {F::kTabMovesFocus, 1}, {F::kEngineFlag72, 1},
  };
  for (const auto& v : fixedValues) r.Set(v.field, v.value);
  const uint32_t anchor = Anchor(0, false);
  r.Set(F::kAnchorFlag, anchor == 3 || anchor == 4 || anchor == 6);
  r.Set(F::kWrap, wrap_);
  r.Set(F::kNotWrap, !wrap_);
  // During editing the prefix must stay 0 in the record, or an ampersand being typed would turn
  // into a mnemonic mark.
  if (!inPlaceEditor_) r.Set(F::kPrefix, prefixEnable_);
  // A position already in the record is kept; line and column start at 1 when none has been set.
  if (r.Get(F::kLineNumber) == 0) r.Set(F::kLineNumber, 1), r.Set(F::kColumnNumber, 1);
  r.Set(F::kRotation, rotate_);
  CFont* font = GetFont();
  LOGFONTW log{};
  if (font && font->GetSafeHandle()) ::vorn::GetObjectW(font->GetSafeHandle(), sizeof log, &log);
  // Escapement is in tenths of a degree and counts counter-clockwise, so rotate 1 gives -900, a
  // quarter turn clockwise. The editor shows the text level.
  log.lfEscapement = log.lfOrientation = inPlaceEditor_ ? 0 : -900 * rotate_;
  r.SetFont(log);
  HDC screen = ::vorn::GetDC(nullptr);
  const int dpi = screen ? ::vorn::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  // The height in pixels becomes points: 16 pixels at 96 per inch give 16 * 72 / 96 = 12. The sign
  // is dropped, as a negative height in a LOGFONT only says how it is measured.
  r.Set(F::kBaseFontSize, log.lfHeight ? std::abs(log.lfHeight) * kPointsPerInch / dpi : 0);
  COLORREF text = 0, background = 0xFFFFFF;
  TextColours(text, background);
  r.Set(F::kTextColour, static_cast<int32_t>(text));
  r.Set(F::kBackgroundColour, static_cast<int32_t>(background));
  r.Set(F::kLinkColour, static_cast<int32_t>(LinkColour()));
  r.Set(F::kLayoutWidth, PixelsToTwips(pixelRect_.right - pixelRect_.left, dpi));
  r.Set(F::kLayoutHeight, PixelsToTwips(pixelRect_.bottom - pixelRect_.top, dpi));
  r.Set(F::kVariableHeight, variableHeight_);
  r.Set(F::kMarginHorizontal, margins_[0]);
  r.Set(F::kMarginVertical, margins_[1]);
  r.Set(F::kAlignVertical, alignVertical_);
  r.Set(F::kAlignHorizontal, alignHorizontal_);
  r.Set(F::kTracking, spacing_[1]);
  r.Set(F::kTrackJustifyThreshold, spacing_[2]);
  r.Set(F::kLeading, spacing_[0]);
  r.Set(F::kBlank, blank_);
  if (screen) {
    r.SetInnerRect(FrameInsetsTwips(this, screen));
    ::vorn::ReleaseDC(nullptr, screen);
  }
}

const FormatRecord& CPellanText::Format() {
  FillFormatRecord();
  return format_;
}

// Answers 1 when the editor is open and 0 when one was open already, could not be made or refused
// to begin. caret counts characters and a negative one leaves the caret alone; point is in the
// pixels of the parent window.
int CPellanText::BeginInPlaceEdit(HWND parent, const RECT& place, int caret, const POINT* point) {
  if (inPlaceEditor_) return 0;
  FillFormatRecord();
  FormatHtmlPtr editor(NewFormatHtml(&format_));
  if (!editor) return 0;
  // The view works in twips: the font's height too, and it does not turn.
  LOGFONTW log = format_.Font();
  log.lfEscapement = log.lfOrientation = 0;
  // A height of -16 pixels at 96 per inch becomes -240 twips, the sign kept. With no height in the
  // font, the base size is used instead: 12 points times 20 also give -240.
  if (log.lfHeight != 0)
    log.lfHeight = (log.lfHeight < 0 ? -1 : 1) * ScreenPixelsToTwips(std::abs(log.lfHeight), ScreenAxis::kY);
  else if (format_.Get(FormatRecord::kBaseFontSize) > 0)
    log.lfHeight = -format_.Get(FormatRecord::kBaseFontSize) * kTwipsPerPoint;
  format_.SetFont(log);
  // The editor has to show an ampersand as it stands. The change mark is cleared as well, so that
  // EndInPlaceEdit sees the changes of this session.
  format_.Set(FormatRecord::kPrefix, 0);
  format_.Set(FormatRecord::kChanged, 0);
  // No point is passed for a code text, because the shown text replaces the content below and a
  // caret placed before that would be lost.
  if (!editor->BeginEdit(GetLanguageObject(), parent, &place, isCode_ ? nullptr : point)) {
    // A refused start must not leave the mnemonics switched off in the record.
    format_.Set(FormatRecord::kPrefix, prefixEnable_);
    return 0;
  }
  CFormatHtml* view = editor->GetView();
  if (isCode_) {
    // A code text is edited as the text it shows.
    std::u16string shown;
    try {
      shown = ShownText();
    } catch (const RuntimeError&) {
      // A code text that fails shows as nothing to edit.
    }
    view->SetText(shown);
    view->FullLayout();
    view->SelectAll();
  }
  if (caret >= 0) view->PlaceCaret(view->ToCaretPos(view->OffsetOfCharacter(caret)), false);
  // Stored once the view is ready: from here on inPlaceEditor_ being set means that editing is
  // under way, and setters and drawing act on it. An early return above leaves it empty.
  inPlaceEditor_ = std::move(editor);
  if (hwnd) ::vorn::ShowWindow(hwnd, SW_HIDE);
  return 1;
}

bool CPellanText::ActivateInPlace(HWND view, const RECT& windowRect, POINT point) {
  // The point comes in the control's own pixels; the editor wants the view's.
  const POINT inView{point.x + windowRect.left, point.y + windowRect.top};
  return BeginInPlaceEdit(view, windowRect, -1, &inView) != 0;
}

int CPellanText::BeginInPlaceEditFromContainer(int caret) {
  IControlContainer* container = Container();
  CWnd* window = container ? container->ContainerWindow() : nullptr;
  // Without a container window there is nothing to hold the editor, so the answer is 0 as for a
  // refused start.
  if (!window || !window->hwnd) return 0;
  return BeginInPlaceEdit(window->hwnd, pixelRect_, caret);
}

void CPellanText::EndInPlaceEdit() {
  if (!inPlaceEditor_) return;
  // Moved out first, so the control counts as not editing while the text is stored: TextValue
  // repaints then, and a nested call to this method returns at once.
  FormatHtmlPtr editor = std::move(inPlaceEditor_);
  // Changed while open: modified now, or written back at an idle moment.
  const bool changed = editor->IsModified() || format_.Get(FormatRecord::kChanged);
  CVar text{};
  ReleaseCellOnExit releaseText{text};
  editor->GetText(text);
  // Copied before the editor ends, since the text is no longer to be had from it afterwards.
  const std::u16string edited(text.AsString(), text.StrLen());
  editor->EndEdit();
  editor.reset();
  format_.Set(FormatRecord::kPrefix, prefixEnable_);
  // An unedited code text keeps its code. An edited one comes back as a string, and TextValue then
  // makes the control a literal text.
  if (changed) {
    CVar value{};
    value.SetString(std::u16string_view(edited));
    ReleaseCellOnExit release{value};
    TextValue(value, true);
  }
  if (hwnd) {
    ::vorn::InvalidateRect(hwnd, nullptr, 1);
    ::vorn::ShowWindow(hwnd, SW_SHOW);
  }
  // Without a language object there is no member to record the edit for; the text itself has been
  // stored by now.
  ISupports* object = LanguageObject();
  if (!object) return;
  // The form's member holding the control counts as changed, and the text
  // goes through the member container again, so that the designer records
  // the edit (a changed text is marked as set, too).
  MarkChangedInParent(object);
  CVar current{};
  current.type = kTypeLogical;
  ReleaseCellOnExit release{current};
  if (GetMemberByName(object, u"text", current)) SetMemberByName(object, u"text", current);
  if (changed) MarkMemberSet(object, u"text");
}

std::u16string CPellanText::InPlaceSelectedText() const {
  if (!inPlaceEditor_) return {};
  CVar selected{};
  ReleaseCellOnExit release{selected};
  // A selection that cannot be had answers as an empty text, which PreparePrint takes as no
  // selection.
  if (!inPlaceEditor_->GetSelectedText(selected)) return {};
  return std::u16string(selected.AsString(), selected.StrLen());
}

CWnd* CPellanText::GetFocusWindow() {
  if (HWND editor = InPlaceEditorWindow()) return CWnd::FromHandle(editor);
  return CPellanPanelObject::GetFocusWindow();
}

// ---- printing the text page by page ----

int CPellanText::PreparePrint(CTZWPrintInfo& request) {
  // The common preparation runs first and is then adjusted. How many pages the text needs is not
  // known before it is laid out on the printer, so the last page is left open and page ranges are
  // switched off. Printing a selection is offered when the editor has one.
  const int prepared = Paint().PreparePrint(request);
  request.SetMaxPage(kUnknownLastPage);
  request.dialog.Flags &= ~PD_PAGENUMS;
  if (!InPlaceSelectedText().empty()) request.dialog.Flags &= ~PD_NOSELECTION;
  return prepared;
}

void CPellanText::BeginPrint(HDC dc, CTZWPrintInfo& request) {
  Paint().BeginPrint(dc, request);
  std::u16string text;
  const bool selection = inPlaceEditor_ && (request.dialog.Flags & PD_SELECTION);
  if (selection) {
    text = InPlaceSelectedText();
  } else {
    // FormattedText is used and not TextToShow, so printing leaves the memory of
    // suppressIfDuplicate alone.
    try {
      text = FormattedText();
    } catch (const RuntimeError&) {
      // A text that cannot be evaluated or formatted prints nothing.
      text.clear();
    }
  }
  COLORREF colour = 0, background = 0xFFFFFF;
  TextColours(colour, background);
  // The job works on its own copy of the settings and text, apart from lines_. BeginPrint must
  // come before PrintFits and PrintPage, and EndPrint closes the job.
  printJob_.Begin(dc, Paint(), LayoutRecord(colour), text, ToDevice(dc, false, spacing_[1]));
}

bool CPellanText::PrintFits(CTZWPrintInfo& request) { return printJob_.Fits(Paint(), request); }

void CPellanText::PrintPage(HDC dc, CTZWPrintInfo& request) {
  printJob_.Page(dc, Paint(), request, ToDevice(dc, false, spacing_[1]));
}

void CPellanText::EndPrint(HDC dc, CTZWPrintInfo& request) {
  Paint().EndPrint(dc, request);
  printJob_.End();
}

// ---- size and window ----

void CPellanText::SetDefaultSize() {
  IControlContainer* c = Container();
  if (!c) return;
  // Twelve character units wide and one high: with units of 7 by 20 pixels that is 84 by 20. The
  // metric position is brought in line afterwards, because the pixel rectangle was changed
  // directly.
  pixelRect_.right = pixelRect_.left + kDefaultWidthInChars * c->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + c->CharUnitHeight();
  UpdateMetricPosition(pixelRect_);
}

void CPellanText::CreateWindowIfNeeded() {
  CPellanPanelObject::CreateWindowIfNeeded();
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CPellanText::UpdateDisplay() {
  if (hwnd) {
    ::vorn::InvalidateRect(hwnd, nullptr, 1);
    ::vorn::UpdateWindow(hwnd);
  }
}

// ---- drawing ----

LRESULT CPellanText::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = ::vorn::BeginPaint(hwnd, &ps);
  RECT client;
  ::vorn::GetClientRect(hwnd, &client);
  // The colours used when colorNormal is empty or unreadable: black on light grey.
  uint32_t foreground = 0, background = 0xC0C0C0;
  try {
    if (!colorNormal.empty()) ParseColorPair(colorNormal, foreground, background);
  } catch (const RuntimeError&) {
    // Checked when written; what cannot be read now paints in the defaults.
  }
  if (Aggregate()->transparent) {
    if (Container()) Container()->PaintChildBackground(this, dc);
  } else if (foreground == background) {
    // Equal colours would hide the text: the container's background shows.
    HBRUSH brush = Container() ? Container()->BackgroundBrush() : nullptr;
    ::vorn::FillRect(dc, &client, brush ? brush : GetCachedSolidBrush(0xFFFFFF));
  } else {
    ::vorn::FillRect(dc, &client, GetCachedSolidBrush(background));
  }
  ::vorn::SetTextColor(dc, foreground);
  // A frame without bounds: the whole text in the client area.
  RECT frame{client.left, client.top, client.right, client.bottom};
  // A paint shows the text from its first line, even if a rendering before it stopped halfway.
  ResetRender();
  DrawLines(dc, client, frame, false);
  ::vorn::EndPaint(hwnd, &ps);
  return 0;
}

// Gives the colours for drawing outside the window's own paint. An unset background is white at
// first, may become the report's, and is replaced when it equals the text colour.
void CPellanText::TextColours(COLORREF& text, COLORREF& background) {
  uint32_t foreground = 0, back = 0xFFFFFF;
  try {
    if (!colorNormal.empty()) ParseColorPair(colorNormal, foreground, back);
  } catch (const RuntimeError&) {
    // Checked when written; what cannot be read now draws in the defaults.
  }
  const size_t slash = colorNormal.find(u'/');
  // "BtnText/BtnFace" gives "BtnFace"; a text without a slash gives an empty part, which counts as
  // no background named.
  const std::u16string_view backPart =
      slash == std::u16string::npos ? std::u16string_view() : std::u16string_view(colorNormal).substr(slash + 1);
  if (!FormWindow() && (backPart.empty() || EqualsAsciiNoCase(backPart, u"BtnFace"))) {
    // A page element without a background of its own shows the report's.
    IControlContainer* c = Container();
    COLORREF report = 0xFFFFFF;
    if (!Reports().ReportBackground(c ? c->ContainerObject() : nullptr, report)) report = 0xFFFFFF;
    back = report;
  }
  // Equal colours would make the text invisible. A form offers the colour of its background brush;
  // if that is missing or equal too, white is taken.
  if (foreground == back) {
    back = 0xFFFFFF;
    HBRUSH brush = FormWindow() && Container() ? Container()->BackgroundBrush() : nullptr;
    LOGBRUSH log{};
    if (brush && ::vorn::GetObjectW(brush, sizeof log, &log)) back = log.lbColor;
    if (foreground == back) back = 0xFFFFFF;
  }
  text = foreground;
  background = back;
}

bool CPellanText::DrawInColours(HDC dc, const RECT& box, RECT& frame, bool mayContinue) {
  COLORREF text = 0, background = 0xFFFFFF;
  TextColours(text, background);
  const int saved = ::vorn::SaveDC(dc);
  // Nothing outside the box within the frame's band; a variable-height
  // box grows with its lines down to the frame's bottom.
  RECT clip = box;
  clip.top = std::max(clip.top, frame.top);
  clip.bottom = variableHeight_ ? frame.bottom : std::min(clip.bottom, frame.bottom);
  ::vorn::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  ::vorn::SetTextColor(dc, text);
  // A transparent text passes no background, so DrawLines leaves what lies behind it as it is.
  const bool drawn = DrawLines(dc, box, frame, mayContinue, Aggregate()->transparent ? nullptr : &background);
  ::vorn::RestoreDC(dc, saved);
  return drawn;
}

void CPellanText::DrawContent(HDC dc, bool printing) {
  // A printed form control goes the printer way, with a font and place for that device. Everything
  // else is drawn at the origin, in screen pixels.
  if (printing && FormWindow() && ControlPaint::IsPrinterDevice(dc)) {
    DrawOnPrinterPage(dc);
    return;
  }
  const RECT box{0, 0, pixelRect_.right - pixelRect_.left, pixelRect_.bottom - pixelRect_.top};
  // The far bottom makes the frame practically endless, so the text is not split.
  RECT frame{box.left, box.top, box.right, box.top + 1000000};
  ResetRender();
  DrawInColours(dc, box, frame, false);
}

void CPellanText::DrawOnPrinterPage(HDC dc) {
  // The control's place and font at the printer's resolution; the form's
  // face colour is not printed, so a text on it shows the page's white.
  const RECT box = Paint().GetSizeInPixels();
  RECT frame{box.left, box.top, box.right, box.top + 1000000};
  HGDIOBJ old = Paint().SelectPrinterFont(dc);
  // Puts the font back and clears deviceFont_ even when the drawing throws; a printer font left
  // behind would be used for the next screen drawing.
  struct Restore {
    HDC dc;
    HGDIOBJ old;
    HFONT& font;
    ~Restore() {
      font = nullptr;
      if (old) ::vorn::SelectObject(dc, old);
    }
  } restore{dc, old, deviceFont_};
  if (old) deviceFont_ = static_cast<HFONT>(::vorn::GetCurrentObject(dc, OBJ_FONT));
  COLORREF text = 0, background = 0xFFFFFF;
  TextColours(text, background);
  const size_t slash = colorNormal.find(u'/');
  const std::u16string_view backPart =
      slash == std::u16string::npos ? std::u16string_view() : std::u16string_view(colorNormal).substr(slash + 1);
  // "Black/BtnFace" and "Black" both count as the form's face and pass no background, while
  // "Black/Yellow" is filled.
  const bool onFace = backPart.empty() || EqualsAsciiNoCase(backPart, u"BtnFace");
  const int saved = ::vorn::SaveDC(dc);
  ::vorn::IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  ::vorn::SetTextColor(dc, text);
  ResetRender();
  DrawLines(dc, box, frame, false, Aggregate()->transparent || onFace ? nullptr : &background);
  ::vorn::RestoreDC(dc, saved);
  ResetRender();
}

bool CPellanText::Render(RenderContext& context) {
  // The frame is in the context's logical units (twips on a report page);
  // HTML places the element in screen pixels from its twips.
  const bool html = (context.flags & kRenderHtml) != 0;
  RECT box = html ? Aggregate()->RenderRect() : BoxOnDevice(context.dc);
  ::vorn::OffsetRect(&box, context.frame.left, context.frame.top);
  // An element that starts to the right of the frame takes no part in it: its height comes back as
  // 0 and nothing is rendered.
  if (context.frame.right < box.left) {
    context.frame.bottom = context.frame.top;
    return false;
  }
  if (html) {
    HDC screen = ::vorn::GetDC(nullptr);
    const int dpiX = ::vorn::GetDeviceCaps(screen, LOGPIXELSX), dpiY = ::vorn::GetDeviceCaps(screen, LOGPIXELSY);
    ::vorn::ReleaseDC(nullptr, screen);
    const int charPixels = Container() ? Container()->CharUnitHeight() : 0;
    const int charTwips = PixelsToTwips(charPixels, dpiY);
    // The element needs room for its own height or for its offset plus one character line,
    // whichever is more. An offset of 200, a height of 240 and a character line of 300 twips give
    // 500.
    const int height = std::max<int>(box.bottom - box.top, box.top - context.frame.top + charTwips);
    context.frame.bottom = context.frame.top + height;
    if (!(context.flags & kRenderPlaceOnly)) {
      // The link holds for this one element. It is cleared on the way out, also after an error, so
      // that a later WriteHtml does not use it.
      struct Restore {
        std::u16string& target;
        ~Restore() { target.clear(); }
      } restore{linkTarget_};
      linkTarget_ = context.linkTarget;
      const int pixelHeight = TwipsToPixels(box.bottom - box.top, dpiY);
      WriteHtmlAt(TwipsToPixels(box.left, dpiX), TwipsToPixels(box.top, dpiY),
                  TwipsToPixels(box.right - box.left, dpiX), pixelHeight ? pixelHeight : charPixels);
    }
    return true;
  }
  const bool mayContinue = (context.flags & kRenderMayContinue) != 0;
  // Placed only: nothing is drawn, but a text whose lines decide where it
  // ends (or that may go on in the next frame) is measured, so that a page
  // laid out without output ends where the printed one would.
  if ((context.flags & kRenderPlaceOnly) && !(context.dc && (variableHeight_ || mayContinue))) return true;
  // The lines in the control's font as this context measures it.
  HDC dc = context.dc;
  HGDIOBJ old = dc ? Paint().SelectPrinterFont(dc) : nullptr;
  // Brings font, deviceFont_ and measuring_ back on every way out. measuring_ left at true would
  // make later drawings silent.
  struct Restore {
    HDC dc;
    HGDIOBJ old;
    HFONT& font;
    bool& measuring;
    ~Restore() {
      font = nullptr;
      measuring = false;
      if (old) ::vorn::SelectObject(dc, old);
    }
  } restore{dc, old, deviceFont_, measuring_};
  if (old) deviceFont_ = static_cast<HFONT>(::vorn::GetCurrentObject(dc, OBJ_FONT));
  if (context.flags & kRenderPlaceOnly) {
    // Runs the same line loop without output, so nextLine_ and frame.bottom move as they would
    // when printing and the following frame goes on at the right line.
    measuring_ = true;
    return DrawLines(dc, box, context.frame, mayContinue);
  }
  // A blank text or one shown by an open editor draws no border either.
  if (!DrawInColours(dc, box, context.frame, mayContinue)) return false;
  // A variable-height text's border reaches down to where its lines ended.
  if (variableHeight_ && context.frame.bottom > box.bottom) box.bottom = context.frame.bottom;
  DrawRenderBorder(dc, box);
  return true;
}

int CPellanText::RenderRequestForReport(RenderRequest& request) {
  RenderContext context;
  context.dc = request.dc;
  context.frame = request.rect;
  // Passes on just the three flags that Render reads, and later hands back the frame's new bottom
  // alone; the rest of the request stays as the report made it.
  context.flags = request.flags & (kRenderMayContinue | kRenderHtml | kRenderPlaceOnly);
  if (request.linkText) context.linkTarget = *request.linkText;
  const bool drawn = Render(context);
  request.rect.bottom = context.frame.bottom;
  return drawn ? 1 : 0;
}

int CPellanText::ReportFace::CanRender(void* argument) {
  // This renders the element and answers whether something was drawn; a null argument answers 0
  // without doing so.
  return argument ? owner->RenderRequestForReport(*static_cast<RenderRequest*>(argument)) : 0;
}

RECT CPellanText::ReportFace::RenderRect(const RECT& twips, bool set) {
  // The rectangle is kept in the aggregate, the same one that BoxOnDevice and the HTML output
  // read, and the answer is what the aggregate holds after the change.
  if (set) owner->Aggregate()->SetRenderRect(twips);
  return owner->Aggregate()->RenderRect();
}

int CPellanText::ReportFace::RenderWord(int value, bool set) {
  if (set) owner->Aggregate()->renderWord = value;
  return owner->Aggregate()->renderWord;
}

void CPellanText::EvaluateForReport() {
  IControlContainer* c = Container();
  if (!isCode_ || !Reports().EvaluatesCodeTexts(c ? c->ContainerObject() : nullptr)) return;
  try {
    // Run for the effects of the code; the text itself is dropped. Literal texts have returned
    // above, as have reports that do not ask for this.
    ShownText();
  } catch (const RuntimeError&) {
    // The report goes on with what the element shows when drawn.
  }
}

void CPellanText::DrawRenderBorder(HDC dc, const RECT& box) {
  const int32_t style = Aggregate()->BorderStyle();
  if (style == 0 || style == 3) return;
  // The frame is drawn in twips with the box's corner as the origin; the
  // box is in the context's logical units (pixels, or twips on a report).
  const int dpiX = ::vorn::GetDeviceCaps(dc, LOGPIXELSX), dpiY = ::vorn::GetDeviceCaps(dc, LOGPIXELSY);
  // Read before the mapping changes below, since the box is measured in the units of the context
  // as it came in.
  const int unitsX = LogicalUnitsPerInch(dc, false), unitsY = LogicalUnitsPerInch(dc, true);
  const int saved = ::vorn::SaveDC(dc);
  ::vorn::SetMapMode(dc, MM_ANISOTROPIC);
  ::vorn::SetWindowExtEx(dc, kTwipsPerInch, kTwipsPerInch, nullptr);
  ::vorn::SetViewportExtEx(dc, dpiX, dpiY, nullptr);
  ::vorn::SetWindowOrgEx(dc, -PixelsToTwips(box.left, unitsX), -PixelsToTwips(box.top, unitsY), nullptr);
  // Its last row and column fall on the box's last units.
  const RECT rect{0, 0, PixelsToTwips(box.right - box.left - 1, unitsX) + 1,
                  PixelsToTwips(box.bottom - box.top - 1, unitsY) + 1};
  HPEN shadow = ::vorn::CreatePen(PS_SOLID, 1, ::vorn::GetSysColor(COLOR_BTNSHADOW));
  HBRUSH background = Container() ? Container()->BackgroundBrush() : nullptr;
  DrawControlFrame(dc, rect, style, shadow, background ? background : GetCachedSolidBrush(0xFFFFFF), kMetricTwips,
                   false, RECT{});
  ::vorn::DeleteObject(shadow);
  ::vorn::RestoreDC(dc, saved);
}

// ---- HTML ----

void CPellanText::WriteHtml() {
  // A live window is asked for its present rectangle; without one the stored rectangle serves.
  const RECT r = hwnd ? ComputeRect() : pixelRect_;
  WriteHtmlAt(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CPellanText::WriteHtmlAt(int left, int top, int width, int height) {
  std::u16string text = TextToShow();
  // With a link "a.htm" the text "Next" becomes <A HREF="a.htm">Next</A>. An empty text gets no
  // link, and one with an anchor of its own keeps it, as anchors cannot be nested.
  if (!text.empty() && !linkTarget_.empty() && !HasAnchorTag(text))
    text = u"<A HREF=\"" + linkTarget_ + u"\">" + text + u"</A>";
  blank_ = false;
  GetHtmlRenderer()->AddText(top, left, width, height, text, HtmlTextStyle(GetFont(), alignHorizontal_, alignVertical_),
                             HtmlTextColour(colorNormal));
}

// Says that the background is done, because OnPaintMessage fills the whole client area itself;
// erasing first would flicker.
LRESULT CPellanText::OnEraseBkgndMessage(WPARAM, LPARAM) { return 1; }
LRESULT CPellanText::OnGetDlgCodeMessage(WPARAM, LPARAM) { return 0x100; }

// ---- language members ----

namespace {

CPellanText* TextOf(ISupports* iface) { return ControlOfInterface<CPellanText>(iface); }

// One accessor for the four values of Spacing; the template argument is the index into spacing_
// and must match the slot it is registered under.
template <int Which>
intptr_t SpacingAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = TextOf(iface)->Spacing(Which, value->number, set != 0);
  return 0;
}
template <bool Vertical>
intptr_t MarginAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->number = TextOf(iface)->Margin(Vertical, value->number, set != 0);
  return 0;
}

// The numbers are the positions in the interface, counted from 0, so a new slot belongs at the
// end: inserting one would move those after it.
enum : unsigned {
  kSlotText = 0, kSlotAlignment, kSlotAlignVertical, kSlotAlignHorizontal, kSlotWrap, kSlotPrefixEnable,
  kSlotLeading, kSlotTracking, kSlotTrackJustifyThreshold, kSlotVerticalJustifyLimit,
  kSlotPicture, kSlotFunction, kSlotMarginHorizontal, kSlotMarginVertical, kSlotRotate, kSlotVariableHeight,
  kSlotSuppressIfDuplicate, kSlotSuppressIfBlank, kSlotFixed, kSlotEditTemplate,
};

// The builder of picture and function.
intptr_t EditTemplateOperation(ISupports*, AccessorValue* value, int) { return TemplateBuilder(value->object); }

struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
// Pairs each slot with the function that serves it. A slot used in kTextRows needs its entry here,
// as Register walks this table to make the properties work.
const Operation kTextOperations[] = {
    {kSlotText, CellMemberAccessor<&CPellanText::TextValue>},
    {kSlotAlignment, IntegerAccessor<CPellanText, &CPellanText::Alignment>},
    {kSlotAlignVertical, IntegerAccessor<CPellanText, &CPellanText::AlignVertical>},
    {kSlotAlignHorizontal, IntegerAccessor<CPellanText, &CPellanText::AlignHorizontal>},
    {kSlotWrap, LogicalMemberAccessor<&CPellanText::Wrap>},
    {kSlotPrefixEnable, LogicalMemberAccessor<&CPellanText::PrefixEnable>},
    {kSlotLeading, SpacingAccessor<0>},
    {kSlotTracking, SpacingAccessor<1>},
    {kSlotTrackJustifyThreshold, SpacingAccessor<2>},
    {kSlotVerticalJustifyLimit, SpacingAccessor<3>},
    {kSlotPicture, TextPropertyAccessor<&CPellanText::SetPicture, &CPellanText::Picture>},
    {kSlotFunction, TextPropertyAccessor<&CPellanText::SetFunction, &CPellanText::Function>},
    {kSlotMarginHorizontal, MarginAccessor<false>},
    {kSlotMarginVertical, MarginAccessor<true>},
    {kSlotRotate, IntegerAccessor<CPellanText, &CPellanText::Rotate>},
    {kSlotVariableHeight, LogicalMemberAccessor<&CPellanText::VariableHeight>},
    {kSlotSuppressIfDuplicate, LogicalMemberAccessor<&CPellanText::SuppressIfDuplicate>},
    {kSlotSuppressIfBlank, LogicalMemberAccessor<&CPellanText::SuppressIfBlank>},
    {kSlotFixed, LogicalMemberAccessor<&CPellanText::Fixed>},
    {kSlotEditTemplate, EditTemplateOperation},
};

// clang-format off
enum : uint16_t {
  kTextRecord = kTextRecords, kAlignmentRecord, kAlignVerticalRecord, kAlignHorizontalRecord, kWrapRecord,
  kPrefixEnableRecord, kLeadingRecord, kTrackingRecord, kTrackJustifyThresholdRecord, kVerticalJustifyLimitRecord,
  kPictureRecord, kFunctionRecord, kMarginHorizontalRecord, kMarginVerticalRecord, kRotateRecord, kVariableHeightRecord,
  kSuppressIfDuplicateRecord, kSuppressIfBlankRecord, kFixedRecord,
};
// Describes the properties to the language: name, type, slot and default. picture and function
// name the same builder slot, since one dialog edits both.
const MemberRecord kTextRows[] = {
    //       number                  name                cat type                flags interface      op                    default          texts
    Property(kTextRecord,            u"text",            0,  kMemberValue,       0,    kIidTextProps, kSlotText),
    Property(kAlignmentRecord,       u"alignment",       0,  kMemberEnumeration, 0,    kIidTextProps, kSlotAlignment,       {0, 0, nullptr}, kAlignmentTexts),
    Property(kAlignVerticalRecord,   u"alignVertical",   0,  kMemberEnumeration, 0,    kIidTextProps, kSlotAlignVertical,   {0, 0, nullptr}, kAlignVerticalTexts),
    Property(kAlignHorizontalRecord, u"alignHorizontal", 0,  kMemberEnumeration, 0,    kIidTextProps, kSlotAlignHorizontal, {0, 0, nullptr}, kAlignHorizontalTexts),
    Property(kWrapRecord,            u"wrap",            0,  kMemberLogical,     0,    kIidTextProps, kSlotWrap,            {1, 0, nullptr}),
    Property(kPrefixEnableRecord,    u"prefixEnable",    0,  kMemberLogical,     0,    kIidTextProps, kSlotPrefixEnable,    {1, 0, nullptr}),
    Property(kLeadingRecord,         u"leading",         0,  kMemberNumber,      0,    kIidTextProps, kSlotLeading),
    Property(kTrackingRecord,        u"tracking",        0,  kMemberNumber,      0,    kIidTextProps, kSlotTracking),
    Property(kTrackJustifyThresholdRecord, u"trackJustifyThreshold", 0, kMemberNumber, 0, kIidTextProps, kSlotTrackJustifyThreshold),
    Property(kVerticalJustifyLimitRecord,  u"verticalJustifyLimit",  0, kMemberNumber, 0, kIidTextProps, kSlotVerticalJustifyLimit),
    Property(kPictureRecord,         u"picture",         0,  kMemberTemplate,    kRecordHasBuilder, kIidTextProps, kSlotPicture,  {0, 0, nullptr}, 0, kSlotEditTemplate),
    Property(kFunctionRecord,        u"function",        0,  kMemberString,      kRecordHasBuilder, kIidTextProps, kSlotFunction, {0, 0, nullptr}, 0, kSlotEditTemplate),
    Property(kMarginHorizontalRecord, u"marginHorizontal", 0, kMemberNumber,     0,    kIidTextProps, kSlotMarginHorizontal),
    Property(kMarginVerticalRecord,  u"marginVertical",  0,  kMemberNumber,      0,    kIidTextProps, kSlotMarginVertical),
    Property(kRotateRecord,          u"rotate",          0,  kMemberEnumeration, 0,    kIidTextProps, kSlotRotate,          {0, 0, nullptr}, kRotateTexts),
    Property(kVariableHeightRecord,  u"variableHeight",  0,  kMemberLogical,     0,    kIidTextProps, kSlotVariableHeight,  {0, 0, nullptr}),
    Property(kSuppressIfDuplicateRecord, u"suppressIfDuplicate", 0, kMemberLogical, 0, kIidTextProps, kSlotSuppressIfDuplicate, {0, 0, nullptr}),
    Property(kSuppressIfBlankRecord, u"suppressIfBlank", 0,  kMemberLogical,     0,    kIidTextProps, kSlotSuppressIfBlank, {0, 0, nullptr}),
    Property(kFixedRecord,           u"fixed",           0,  kMemberLogical,     0,    kIidTextProps, kSlotFixed,           {0, 0, nullptr}),
};
// The Text's members in the order of its class descriptor.
const uint16_t kTextMembers[] = {
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kNameRecord, kRecordClassName, kRecordBaseClassName,
    kHwndRecord, kBorderRecord, kVisibleRecord, kPrintableRecord, kParentRecord, kMetricRecord, kVariableHeightRecord,
    kFixedRecord, kAnchorRecord, kWrapRecord, kPrefixEnableRecord, kColorNormalRecord, kMarginHorizontalRecord, kMarginVerticalRecord,
    kAlignVerticalRecord, kAlignHorizontalRecord, kPictureRecord, kFunctionRecord, kLeadingRecord, kTrackingRecord, kTrackJustifyThresholdRecord, kVerticalJustifyLimitRecord, kSuppressIfDuplicateRecord, kSuppressIfBlankRecord,
    kTransparentRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kRotateRecord, kTextRecord, kBorderStyleRecord, kOldStyleRecord, kFormRecord, kIdRecord, kBeforeRecord,
    kPageNoRecord, kMousePointerRecord, kAlignmentRecord, kDragEffectRecord, kSpeedTipRecord, kEndOfMembers,
};
const uint32_t kNumberResult[] = {kTypeNumber, kTypeString};
const MethodSignature kOneTextToNumber = {2, kNumberResult};
// clang-format on

// getTextExtent(text): the width of the text in the form's metric.
void MethodGetTextExtent(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  // Exactly one argument is taken: none raises 58, more than one raises 59, both before args is
  // read.
  if (argc < 1) ThrowRuntimeError(58, u"1");
  if (argc > 1) ThrowRuntimeError(59, u"2");
  result.SetDouble(TextOf(target)->GetTextExtent(ValueText(*args[0])));
}

}  // namespace

// Runs once. Base members and rows are added before SetClassMembers refers to their records, and
// the choice texts are filed under the ids that the rows name.
void TextModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kTextRows, std::size(kTextRows));
  for (const Operation& op : kTextOperations) RegisterInterfaceOperation(kIidTextProps, op.slot, op.entry);
  // The texts are separated by zero characters. An octal escape takes at most three digits, so
  // \0001 is a zero followed by the digit 1; a shorter \01 would be read as one character.
  static constexpr char kAlignments[] =
      "0 - Top left\0001 - Top center\0002 - Top right\0003 - Middle left\0004 - Middle center\000"
      "5 - Middle right\0006 - Bottom left\0007 - Bottom center\0008 - Bottom right\0009 - Justify left\000"
      "10 - Justify center\00011 - Justify right";
  static constexpr char kVerticalTexts[] = "0 - Top\0001 - Middle\0002 - Bottom\0003 - Justify";
  static constexpr char kHorizontalTexts[] = "0 - Left\0001 - Center\0002 - Right\0003 - Justify";
  // The length is given explicitly, because a string built from the pointer alone would end at the
  // first zero, after "0 - Top left". The 1 taken off is the literal's own closing zero.
  RegisterTextResource(kAlignmentTexts, std::string(kAlignments, sizeof kAlignments - 1));
  RegisterTextResource(kAlignVerticalTexts, std::string(kVerticalTexts, sizeof kVerticalTexts - 1));
  RegisterTextResource(kAlignHorizontalTexts, std::string(kHorizontalTexts, sizeof kHorizontalTexts - 1));
  static constexpr char kRotations[] = "0 - 0 degrees\0001 - 90 degrees\0002 - 180 degrees\0003 - 270 degrees";
  RegisterTextResource(kRotateTexts, std::string(kRotations, sizeof kRotations - 1));
  // Static, so the table outlives the call; the record without a name ends it. The first three
  // methods are shared with other controls and copied from the aggregate's table.
  static const MethodRecord methods[] = {
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"move"),
      *FindAggregateMethod(u"drag"),
      {-1, u"getTextExtent", kIidTextProps, MethodGetTextExtent, &kOneTextToNumber, 0, 0},
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  SetClassMembers(kClassText, kTextMembers, methods);
  ControlModule<kTextInfo>::Register();
}

}  // namespace vorn
