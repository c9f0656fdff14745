// The Image's picture outside its own window: printed as a page of the
// viewer's window, drawn by the report engine at its designed place (a
// field's picture read again for each row), the web picture file through
// IImageProps slot 10, and the form told when a picture opened into the
// linked field changed that field.
#include <algorithm>
#include <string>

#include "controls/media/image.h"
#include "controls/simple/member_accessors.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "engine/objects/class_maps.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_paint.h"
#include "forms/core/data_link.h"
#include "forms/core/form_window_base.h"
#include "forms/services/object_faces.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// Screen pixels in a twip: the report's units are 1440 an inch, the page's
// HTML places pixels of a 96-dpi screen.
constexpr int kTwipsPerScreenPixel = 15;
constexpr uint32_t kRenderHtml = 0x2, kRenderMeasureOnly = 0x4;

// The device's pixels for each of the screen's, across and down.
void ScaleToDevice(HDC dc, double& x, double& y) {
  HDC screen = ::vorn::GetDC(nullptr);
  const int sx = GetDeviceCaps(screen, LOGPIXELSX), sy = GetDeviceCaps(screen, LOGPIXELSY);
  ::vorn::ReleaseDC(nullptr, screen);
  x = sx > 0 ? static_cast<double>(GetDeviceCaps(dc, LOGPIXELSX)) / sx : 1.0;
  y = sy > 0 ? static_cast<double>(GetDeviceCaps(dc, LOGPIXELSY)) / sy : 1.0;
}

intptr_t ImageWebFileOperation(ISupports* iface, AccessorValue* value, int) {
  auto* image = ControlOfInterface<CPellanImage>(iface);
  if (!image || !value) return 97;
  std::u16string name;
  bool temporary = false;
  const int32_t kind = image->WebImageFile(name, temporary, static_cast<uint32_t>(value->integer));
  value->text = std::move(name);
  value->integer = temporary ? 1 : 0;
  return kind;
}

}  // namespace

void RegisterImageOutputOperations() {
  RegisterInterfaceOperation(kIidImageProps, kImageWebFileSlot, ImageWebFileOperation);
}

void CPellanImage::PrintThenFinish(HDC dc, CTZWPrintInfo& request) {
  ControlPaint& paint = Paint();
  paint.PrintWindowText(dc, request);
  if (HasPicture()) {
    // The page's band: below the title, above the footer, across the
    // paper less its unprintable edges.
    const ControlPrintState* state = paint.PrintState();
    const int bandTop = state ? state->topMargin : 0;
    const int bandHeight = state ? state->printableHeight : GetDeviceCaps(dc, VERTRES);
    const int physicalX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    int bandWidth = GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * physicalX;
    if (bandWidth <= 0) bandWidth = GetDeviceCaps(dc, HORZRES);
    RECT client{};
    if (hwnd) ::vorn::GetClientRect(hwnd, &client);
    else client = paint.GetSizeInPixels();
    double sx = 1, sy = 1;
    ScaleToDevice(dc, sx, sy);
    const int width = static_cast<int>((client.right - client.left) * sx);
    const int height = static_cast<int>((client.bottom - client.top) * sy);
    RECT target{0, bandTop, width, bandTop + height};
    ::vorn::OffsetRect(&target, std::max(0, (bandWidth - width) / 2), std::max(0, (bandHeight - height) / 2));
    const int saved = ::vorn::SaveDC(dc);
    ::vorn::IntersectClipRect(dc, 0, bandTop, bandWidth, bandTop + bandHeight);
    DrawPictureIn(dc, target, true);
    ::vorn::RestoreDC(dc, saved);
  }
  paint.PrintNumberedCaption(dc, request);
}

int CPellanImage::RenderInReport(CWnd* window, void* argument) {
  auto* image = dynamic_cast<CPellanImage*>(window);
  auto* request = static_cast<RenderRequest*>(argument);
  if (!image || !request) return 0;
  RECT frame = image->Aggregate()->RenderRect();
  ::vorn::OffsetRect(&frame, request->rect.left, request->rect.top);
  if (request->flags & kRenderHtml) {
    image->WriteHtmlAt(frame.left / kTwipsPerScreenPixel, frame.top / kTwipsPerScreenPixel,
                       (frame.right - frame.left) / kTwipsPerScreenPixel,
                       (frame.bottom - frame.top) / kTwipsPerScreenPixel);
    return 1;
  }
  if (!request->dc || (request->flags & kRenderMeasureOnly)) return 1;
  // A band shows the row being rendered: the field's bytes are read again.
  if (image->reader_.sourceIsField && !image->empty_) {
    image->viewer_.reset();
    if (image->OpenSource() && !image->LoadPicture()) image->viewer_.reset();
  }
  image->DrawPictureIn(request->dc, frame, true);
  return 1;
}

void CPellanImage::TellFormFieldChanged() {
  data::CFieldProps* field = Link().Field();
  CDefWind* form = FormWindow();
  if (!field || !form) return;
  for (int i = 0; i < form->ControlCount(); ++i) {
    CPellanPanelObject* c = form->ControlAt(i);
    if (!c || c == this || !c->WindowHandle()) continue;
    data::CFieldProps* other = c->Link().Field();
    if (!other || other->rowset != field->rowset || other->index != field->index) continue;
    c->Link().ReadLinkedValue();
    c->UpdateDisplay();
  }
}

}  // namespace vorn
