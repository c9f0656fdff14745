/*
 * Describes one kind of report page and renders pages of it. Lengths exist in two forms, a value
 * in the report's metric for the properties and twips for rendering. RenderPage fixes the
 * rectangle inside the margins, starts the device page, paints the background, renders the
 * elements in container order while filling the hit rectangles, and ends the page. The language
 * object made in Create keeps the template alive. After CutLoose there is no report, and lengths
 * are stored unconverted.
 */
#include "report/engine/page_template.h"

#include <algorithm>
#include <cwctype>

#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/printer_object.h"
#include "forms/core/control_base.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "forms/core/icon_text.h"
#include "html/web/page_writer.h"
#include "html/web/html.h"
#include "report/engine/hit_rects.h"
#include "report/engine/report.h"
#include "report/output/colors.h"

namespace vorn {

namespace {
constexpr double kMaxPageTwips = 61425;
constexpr int32_t kGridStep = 205;
constexpr int32_t kStreamFrameKind = 56;
}  // namespace

// A side of 12240 gives 3060 and is cut to 1080; a side of 4000 gives 1000.
int32_t DefaultMarginTwips(int32_t sideTwips) { return std::min<int32_t>(sideTwips / 4, 1080); }

void DrawDesignGrid(HDC dc, const RECT& page, const RECT& clip) {
  // The dots stay on the page's own raster whatever the clip is. With the page at 1080 and the
  // clip at 1300, first gives 1080 + (220 + 204) / 205 * 205 = 1490, the dot after 1285.
  // Rectangles that do not meet draw nothing.
  const LONG top = std::max(page.top, clip.top), bottom = std::min(page.bottom, clip.bottom);
  const LONG left = std::max(page.left, clip.left), right = std::min(page.right, clip.right);
  // The first grid line at or after the clip's edge.
  auto first = [](LONG origin, LONG from) { return origin + (from > origin ? (from - origin + kGridStep - 1) / kGridStep * kGridStep : 0); };
  for (LONG y = first(page.top, top); y < bottom; y += kGridStep)
    for (LONG x = first(page.left, left); x < right; x += kGridStep) SetPixel(dc, x, y, 0);
}

CPageTemplate::CPageTemplate(CReport* report)
    : report_(report), elements_(static_cast<CSupports*>(this), report, false) {
  htmlImage_.owner = this;
}

CPageTemplate* CPageTemplate::Create(CReport* report, int32_t nameId) {
  auto* page = new CPageTemplate(report);
  page->elements_.SetNameId(nameId);
  page->object_ = NewBuiltinObject(kClassPageTemplate, static_cast<CSupports*>(page))->Self();
  page->Release();  // the language object holds the template
  if (report) report->AddPageTemplate(page);
  // The application printer's paper, turned in landscape.
  int32_t width = 12240, height = 15840;
  CPellanPrinter& printer = CPellanPrinter::System();
  printer.GetPaperSizeTwips(&width, &height);
  if (printer.Orientation(0, false) == 2) std::swap(width, height);
  // The margins are taken from the sides after the landscape swap. Without a report nothing is
  // written, and the lengths keep their initial state.
  if (report) {
    page->width_.WriteTwips(report->Horizontal(), std::min<double>(width, kMaxPageTwips));
    page->height_.WriteTwips(report->Vertical(), std::min<double>(height, kMaxPageTwips));
    page->margins_[kTop].WriteTwips(report->Vertical(), DefaultMarginTwips(height));
    page->margins_[kBottom].WriteTwips(report->Vertical(), DefaultMarginTwips(height));
    page->margins_[kLeft].WriteTwips(report->Horizontal(), DefaultMarginTwips(width));
    page->margins_[kRight].WriteTwips(report->Horizontal(), DefaultMarginTwips(width));
  }
  return page;
}

CPageTemplate::~CPageTemplate() {
  // After CutLoose the report pointer is null, so a report that went first is not called back.
  if (report_) report_->RemovePageTemplate(this);
  if (next_) next_->Release();
  if (image_) DeleteObject(image_);
}

void CPageTemplate::CutLoose() {
  report_ = nullptr;
  // The container keeps its own copy of the report pointer, so both have to be cleared.
  elements_.CutLoose();
}

ISupports* CPageTemplate::QueryInterface(int id) {
  switch (id) {
    case kIidPageTemplate: case kIidWndPosition: return static_cast<CSupports*>(this);
    case kIidKey: return &key_;
    case kIidRenderHtmlImage: return &htmlImage_;
    // Interfaces found in the container still count on the template, because the container
    // forwards AddRef and Release to its owner.
    default: return elements_.QueryInterface(id);
  }
}

// ---- sizes ----

double CPageTemplate::Height(double value, bool set) {
  if (!report_) return set ? (height_.value = value) : height_.value;
  if (set) height_.Write(report_->Vertical(), value, kMaxPageTwips);
  return height_.Read(report_->Vertical());
}

double CPageTemplate::Width(double value, bool set) {
  if (!report_) return set ? (width_.value = value) : width_.value;
  if (set) width_.Write(report_->Horizontal(), value, kMaxPageTwips);
  return width_.Read(report_->Horizontal());
}

double CPageTemplate::HeightTwips() { return height_.twips; }
double CPageTemplate::WidthTwips() { return width_.twips; }
double CPageTemplate::MarginTwips(Side side) { return margins_[side].twips; }

double CPageTemplate::Margin(Side side, double value, bool set) {
  LengthConversion* units = report_ ? (side == kTop || side == kBottom ? &report_->Vertical() : &report_->Horizontal())
                                    : nullptr;
  if (!units) return set ? (margins_[side].value = std::max(0.0, value)) : margins_[side].value;
  if (set) {
    // The elements keep their coordinates across a change of the top or
    // left margin.
    std::vector<std::pair<double, double>> saved;
    const bool keep = side == kTop || side == kLeft;
    for (int i = 0; keep && i < elements_.ControlCount(); ++i)
      if (CPellanPanelObject* c = elements_.ControlAt(i)) saved.emplace_back(c->Left(0, false), c->Top(0, false));
    margins_[side].Write(*units, std::max(0.0, value));
    // k counts controls while i counts elements. With a control, another element and a control,
    // the saved pairs 0 and 1 go to the elements 0 and 2.
    for (int i = 0, k = 0; keep && i < elements_.ControlCount(); ++i)
      if (CPellanPanelObject* c = elements_.ControlAt(i)) {
        c->Left(saved[static_cast<size_t>(k)].first, true);
        c->Top(saved[static_cast<size_t>(k++)].second, true);
      }
  }
  return margins_[side].Read(*units);
}

ISupports* CPageTemplate::NextPageTemplate(ISupports* value, bool set) {
  if (set) {
    if (value && !value->QueryInterface(kIidPageTemplate)) ThrowRuntimeError(296);
    // The new object is counted before the old one is released, so setting the same object again
    // cannot destroy it in between.
    if (value) value->AddRef();
    if (next_) next_->Release();
    next_ = value;
  }
  return next_;
}

int32_t CPageTemplate::GridLineWidth(int32_t value, bool set) {
  if (set) gridLineWidth_ = value;
  return gridLineWidth_;
}

std::u16string CPageTemplate::ColorNormal(const std::u16string* value) {
  if (value) {
    if (!value->empty()) {
      uint32_t foreground = 0, background = 0;
      ParseColorPair(*value, foreground, background);  // raises its error for a bad colour
    }
    colorNormal_ = *value;
  }
  return colorNormal_;
}

// The picture before stays until the new one has been read.
std::u16string CPageTemplate::Background(const std::u16string* value) {
  if (value) {
    HBITMAP image = LoadBackgroundBitmap(*value);
    if (image_) DeleteObject(image_);
    image_ = image;
    background_ = *value;
  }
  return background_;
}

void CPageTemplate::HtmlImage::RenderHTMLImage() {
  if (owner->report_) owner->report_->NormalizeFolders();
  WriteImageToHtml(owner->background_, static_cast<int32_t>(owner->PageColour()));
}

uint32_t CPageTemplate::PageColour() {
  std::u16string lower(colorNormal_);
  for (char16_t& c : lower) c = static_cast<char16_t>(std::towlower(c));
  if (lower.empty() || lower == u"white") return 0xFFFFFF;
  try {
    uint32_t foreground = 0, background = 0;
    ParseColorPair(colorNormal_, foreground, background);
    return background;
  } catch (const RuntimeError&) {
    return 0xFFFFFF;
  }
}

bool CPageTemplate::Container::AcceptsElementKind(int kind) {
  // A kind that is not in this list is accepted, so a new kind is allowed on pages until it is
  // added here.
  static constexpr int kRefused[] = {5, 6, 8, 10, 11, 12, 13, 15, 17, 33, 58};
  return std::find(std::begin(kRefused), std::end(kRefused), kind) == std::end(kRefused);
}

// ---- one page ----

void CPageTemplate::PaintBackground(HDC dc, bool output) {
  // A template without a report counts as running with output 3: its picture is drawn, the grid is
  // not.
  const bool runs = !report_ || report_->Runs();
  const int32_t target = report_ ? report_->Output(0, false) : 3;
  if (image_) {
    // The picture covers the paper on screen; printed pages leave it out.
    if (runs && (target == 1 || target == 2)) return;
    BITMAP info{};
    GetObjectW(image_, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, image_);
    // The picture is stretched over the whole paper, margins included. The target size is in
    // twips, so dc has to be in the twips mapping already, while the source is measured in bitmap
    // pixels.
    StretchBlt(dc, 0, 0, static_cast<int>(width_.twips), static_cast<int>(height_.twips), source, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
    // GDI does not delete a bitmap that is selected into a context, and image_ outlives this call,
    // so the old object goes back in before the context is deleted.
    SelectObject(source, old);
    DeleteDC(source);
    return;
  }
  // Without a picture the design grid shows in design.
  if (runs || target == 1 || target == 2 || !output) return;
  if (!GetReportDesignerShowGrid()) return;
  // The grid covers pageRect_, which RenderPage has to set before it paints.
  DrawDesignGrid(dc, pageRect_, pageRect_);
}

int CPageTemplate::RenderPage(IPageDevice& device, bool output, uint32_t flags, CHitRects* hitRects) {
  const int n = elements_.ElementCount();
  const bool design = report_ && !report_->Runs();
  if (report_) {
    report_->SetLastPage(true);
    // Set before any element renders, since the containers read the grid line width from the
    // current page template. An empty template becomes the current one too.
    report_->SetCurrentPageTemplate(this);
  }
  if (n == 0) return 0;
  const bool html = output && device.WritesHtml();
  if (output) {
    if (html) GetHtmlRenderer()->BeginHtmlPage();
    device.StartPage(report_ ? report_->PrinterObject() : nullptr);
  }
  LengthConversion* across = report_ ? &report_->Horizontal() : nullptr;
  LengthConversion* down = report_ ? &report_->Vertical() : nullptr;
  if (across) Width(0, false), Margin(kLeft, 0, false), Margin(kRight, 0, false);
  if (down) Height(0, false), Margin(kTop, 0, false), Margin(kBottom, 0, false);
  // Paper of 12240 by 15840 with four margins of 1080 gives {1080, 1080, 11160, 14760}.
  pageRect_ = {static_cast<LONG>(margins_[kLeft].twips), static_cast<LONG>(margins_[kTop].twips),
               static_cast<LONG>(width_.twips - margins_[kRight].twips),
               static_cast<LONG>(height_.twips - margins_[kBottom].twips)};
  rectValid_ = true;
  // Taken after StartPage, where CPrintDevice puts its contexts into the twips mapping. CPrinter
  // creates no contexts for an HTML job, so dc is tested before anything is drawn on it.
  HDC dc = output ? device.GetPrinterDC() : device.GetInfoDC();
  ISupports* self = static_cast<CSupports*>(this);
  // The page goes in before its elements, so HitTest, walking backwards, reaches it after them.
  if (hitRects) hitRects->Add(self, report_ ? static_cast<CSupports*>(report_) : nullptr, pageRect_, false);
  renderedResults_.clear();
  if (output && dc && !(flags & 0x2)) PaintBackground(dc, output);
  for (int i = 0; i < n; ++i) {
    ISupports* element = elements_.ElementAt(i);
    auto* render = QueryAs<IRender>(element, kIidRender);
    if (!render) continue;
    RenderRequest request;
    request.dc = dc;
    request.rect = pageRect_;
    request.flags = flags;
    request.hitRects = hitRects;
    RenderReportElement(request, render, element, design, false);
    // Add ignores its call while skip is set, so a flag left over from the element's rendering
    // would keep the element itself from being registered below.
    if (hitRects) hitRects->skip = false;
    if (request.output) renderedResults_.push_back(request.output);
    render->RenderNotice2();
    if (!output) continue;
    RECT r = render->RenderRect({}, false);
    // The element's rectangle is relative to the area inside the margins; with a left margin of
    // 1080, a left of 200 becomes 1280 on the paper.
    OffsetRect(&r, pageRect_.left, pageRect_.top);
    if (hitRects) hitRects->Add(element, self, r, true);
    CPellanPanelObject* control = QueryAs<CPellanPanelObject>(element, kIidControl);
    if (dc && gridLineWidth_ > 0 && !(control && control->Kind() == kStreamFrameKind)) DrawOutline(dc, r);
  }
  if (!output) return 1;
  const int answer = device.EndPage();
  // The body is written only after EndPage, whose answer is kept for the caller.
  if (html) GetHtmlRenderer()->WritePageBody(gridLineWidth_, u"");
  return answer;
}

}  // namespace vorn
