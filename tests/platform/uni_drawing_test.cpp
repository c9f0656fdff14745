// The drawing and printing wrappers forward to the wide functions with the
// caller's records: a wide font record, the printer's 212-byte device mode,
// the text metrics of CallGetTextMetricsW, the printer's records.
#include "platform/uni_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/text_api.h"

namespace vorn {
namespace {

TEST(UniDrawing, FontRecordsAndMetricsAreTheWideOnes) {
  HFONT font = UniCreateFont(-16, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, u"MS Sans Serif");
  ASSERT_NE(font, nullptr);
  LOGFONTW log{};
  // 92 is the full size of LOGFONTW: five LONGs, eight bytes and a face name of 32 wide
  // characters, 20 + 8 + 64.
  EXPECT_EQ(UniGetObject(font, 92, &log), 92);
  EXPECT_EQ(std::u16string(log.lfFaceName), u"MS Sans Serif");
  EXPECT_EQ(log.lfHeight, -16);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  HDC hdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, font);
  // Both records start zeroed because the memcmp below covers their padding bytes as well.
  TEXTMETRICW ours{}, direct{};
  ASSERT_TRUE(UniGetTextMetrics(hdc, &ours));
  ASSERT_TRUE(CallGetTextMetricsW(hdc, &direct));
  EXPECT_EQ(std::memcmp(&ours, &direct, sizeof ours), 0);
  EXPECT_GT(ours.tmHeight, 0);
  SelectObject(hdc, old);
  DeleteDC(hdc);
  DeleteObject(font);
}

// The grid's text call: the same pixels as the wide DrawTextEx.
TEST(UniDrawing, DrawTextExDrawsAsTheWideCall) {
  // Draws the same text on a fresh bitmap each time; the flag changes nothing but the call that
  // draws it.
  auto draw = [](bool wrapped) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(60, 20, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    // The contents of a new bitmap are not defined, so it is painted white to give both runs the
    // same ground.
    PatBlt(hdc, 0, 0, 60, 20, WHITENESS);
    SetBkMode(hdc, TRANSPARENT);
    char16_t text[] = u"Name";
    RECT r{1, 0, 60, 17};
    const UINT format = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL;
    EXPECT_GT(wrapped ? UniDrawTextEx(hdc, text, -1, &r, format, nullptr)
                      : DrawTextExW(hdc, text, -1, &r, format, nullptr),
              0);
    // 60 by 20 pixels at 32 bits make 4800 bytes.
    std::vector<BYTE> bytes(60 * 20 * 4);
    GetBitmapBits(bitmap, static_cast<LONG>(bytes.size()), bytes.data());
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
    return bytes;
  };
  const std::vector<BYTE> ours = draw(true);
  EXPECT_EQ(ours, draw(false));
  // Two blank bitmaps would be equal as well, so some zero byte must show on the white ground.
  EXPECT_NE(std::count(ours.begin(), ours.end(), BYTE{0}), 0) << "text was drawn";
}

TEST(UniDrawing, PrinterCallsAnswerThePrintersRecords) {
  // Without buffers and with mode 0 the call answers the size of the device mode.
  EXPECT_EQ(UniDocumentProperties(nullptr, nullptr, u"PDF", nullptr, nullptr, 0), 212);
  DWORD needed = 0, returned = 0;
  // The first call has no buffer and must fail, but it sets needed, which sizes the buffer for the
  // second.
  EXPECT_FALSE(UniEnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(UniEnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned));
  EXPECT_EQ(returned, 2u);  // the PDF printer and the text printer
  // The buffer starts with the array of records, and their string pointers stay valid only as long
  // as the buffer does.
  EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pDriverName), u"PDF");
  // An information context answers queries about the device without being drawn on; it is released
  // with DeleteDC like any other.
  HDC hdc = UniCreateIC(u"PDFDRV", u"PDF", nullptr, nullptr);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 2400);
  DeleteDC(hdc);
  // With no output buffer the answer is just the number of paper sizes.
  EXPECT_EQ(UniDeviceCapabilities(u"PDF", u"FILE:", DC_PAPERS, nullptr, nullptr), 2);
}

}  // namespace
}  // namespace vorn
