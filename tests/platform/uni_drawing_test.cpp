// The drawing and printing wrappers forward to the wide functions with the
// caller's records: a wide font record, the printer's 212-byte device mode,
// the text metrics of CallGetTextMetricsW, the printer's records.
#include "platform/uni_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/text_api.h"

namespace vorn {
namespace {

TEST(UniDrawing, FontRecordsAndMetricsAreTheWideOnes) {
  HFONT font = UniCreateFont(-16, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, u"MS Sans Serif");
  ASSERT_NE(font, nullptr);
  LOGFONTW log{};
  EXPECT_EQ(UniGetObject(font, 92, &log), 92);
  EXPECT_EQ(std::u16string(log.lfFaceName), u"MS Sans Serif");
  EXPECT_EQ(log.lfHeight, -16);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, font);
  TEXTMETRICW ours{}, direct{};
  ASSERT_TRUE(UniGetTextMetrics(hdc, &ours));
  ASSERT_TRUE(CallGetTextMetricsW(hdc, &direct));
  EXPECT_EQ(std::memcmp(&ours, &direct, sizeof ours), 0);
  EXPECT_GT(ours.tmHeight, 0);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(font);
}

TEST(UniDrawing, PrinterCallsAnswerThePrintersRecords) {
  EXPECT_EQ(UniDocumentProperties(nullptr, nullptr, u"PDF", nullptr, nullptr, 0), 212);
  DWORD needed = 0, returned = 0;
  EXPECT_FALSE(UniEnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(UniEnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned));
  EXPECT_EQ(returned, 2u);  // the PDF printer and the text printer
  EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pDriverName), u"PDF");
  HDC hdc = UniCreateIC(u"PDFDRV", u"PDF", nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2400);
  DeleteDC(hdc);
  EXPECT_EQ(UniDeviceCapabilities(u"PDF", u"FILE:", DC_PAPERS, nullptr, nullptr), 2);
}

}  // namespace
}  // namespace vorn
