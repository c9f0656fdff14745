/*
 * Keeps a device context without pixels: its metrics come from a plain struct, and what is drawn
 * on it ends up as lines of text. CreateFixedMetricDC hangs a FixedMetricState on a DeviceContext,
 * and the other HDC calls find it again through the handle. Those calls hold the gdi lock; the
 * functions in namespace gdi take no lock themselves and, apart from the printer test, need
 * dc.fixed to be set.
 */
#include "host/os/fixed_metric_dc.h"

#include <cstdio>
#include <mutex>

#include "host/os/gdi.h"
#include "host/os/gdi_state.h"

namespace vorn {

namespace gdi {

struct FixedMetricState {
  FixedMetrics metrics;
  std::string record;
};

// The selected font's height; a stock font stands for "no font chosen".
int FixedTextHeight(const DeviceContext& dc) {
  const Object* font = FindObject(dc.state.font, OBJ_FONT);
  if (!font || font->stock || font->font.log.lfHeight == 0) return dc.fixed->metrics.fontHeight;
  // The sign is dropped, so -240 and 240 both measure 240.
  const LONG height = font->font.log.lfHeight;
  return height < 0 ? -height : height;
}

int FixedDeviceCaps(const DeviceContext& dc, int index) {
  const FixedMetrics& m = dc.fixed->metrics;
  switch (index) {
    case TECHNOLOGY: return m.printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES: return m.horzRes;
    case VERTRES: return m.vertRes;
    // Whole millimetres, rounded down: 12240 * 254 / 14400 gives 215. The units per inch must not
    // be zero.
    case HORZSIZE: return m.horzRes * 254 / (m.unitsPerInchX * 10);
    case VERTSIZE: return m.vertRes * 254 / (m.unitsPerInchY * 10);
    case LOGPIXELSX: return m.unitsPerInchX;
    case LOGPIXELSY: return m.unitsPerInchY;
    case PHYSICALOFFSETX: return m.offsetX;
    case PHYSICALOFFSETY: return m.offsetY;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
  }
  return 0;
}

bool FixedContextIsPrinter(const DeviceContext& dc) { return dc.fixed && dc.fixed->metrics.printer; }

void RecordFixed(DeviceContext& dc, const std::string& line) {
  if (dc.textPrinter) return;  // the text printer keeps only its text
  dc.fixed->record += line;
  dc.fixed->record += '\n';
}

}  // namespace gdi

HDC CreateFixedMetricDC(const FixedMetrics& metrics) {
  std::lock_guard<std::recursive_mutex> guard(gdi::Lock());
  auto dc = std::make_unique<gdi::DeviceContext>();
  dc->kind = OBJ_MEMDC;
  dc->info = true;  // no pixels: what is drawn goes into the record
  dc->fixed = std::make_shared<gdi::FixedMetricState>();
  dc->fixed->metrics = metrics;
  gdi::SelectDefaults(*dc);
  return gdi::AddDc(std::move(dc));
}

void SetFixedMetrics(HDC hdc, const FixedMetrics& metrics) {
  std::lock_guard<std::recursive_mutex> guard(gdi::Lock());
  // An unknown handle or an ordinary context is ignored; the record so far stays.
  if (gdi::DeviceContext* dc = gdi::FindDc(hdc); dc && dc->fixed) dc->fixed->metrics = metrics;
}

std::string TakeFixedMetricRecord(HDC hdc) {
  std::lock_guard<std::recursive_mutex> guard(gdi::Lock());
  gdi::DeviceContext* dc = gdi::FindDc(hdc);
  if (!dc || !dc->fixed) return {};
  std::string record;
  // The swap empties the record while the lock is held.
  record.swap(dc->fixed->record);
  return record;
}

}  // namespace vorn
