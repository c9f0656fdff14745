// Laying an output item out in its field, seen in the bytes a file device
// writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/os/fixed_metric_dc.h"
#include "host/os/gdi.h"
#include "report/output/device_creation.h"
#include "report/printing/item_layout.h"
#include "tests/report/output/output_test_support.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::PutBytes;

// The length counts up to the terminating null, so a text with a null inside it would be cut
// there.
OutputItem Item(const char16_t* text, double width, uint32_t flags, uint32_t options) {
  OutputItem item;
  item.text = text;
  item.length = static_cast<uint32_t>(std::u16string_view(text).size());
  item.width = width;
  item.flags = flags;
  item.options = options;
  return item;
}

// Padding goes only before the text: "ab" in a field of 6 gets 6 - 2 = 4 blanks when right-aligned
// and (6 - 2) / 2 = 2 when centred, with nothing written after it.
TEST(LayOutItem, FieldsAlignmentAndBreaks) {
  struct Case {
    const char16_t* text;
    double width;
    uint32_t flags, options;
    std::string bytes;  // what one call writes
    // The break itself counts as consumed although it is not written: "one;two" writes 3
    // characters and takes 4, and "ab cd ef" in 5 columns writes 5 and takes 6. Zero means that
    // nothing was placed. Of these cases only the carriage return sets hardBreak.
    int consumed, hardBreak;
  } cases[] = {
      {u"abcdefgh xy", 5, 0, kItemMayCutWord, "abcde", 5, 0},  // cut at the field edge
      {u"abcdefgh xy", 5, 0, 0, "", 0, 0},                     // without the option: next line
      {u"one;two", 20, kOutputSemicolonBreaks, 0, "one", 4, 0},
      {u"one;two", 20, 0, 0, "one;two", 7, 0},
      {u"ab", 6, kOutputAlignRight, 0, "    ab", 2, 0},
      {u"ab", 6, kOutputAlignCentre, 0, "  ab", 2, 0},
      {u"ab\rcd", 6, 0, 0, "ab", 3, 1},
      {u"ab cd ef", 5, 0, 0, "ab cd", 6, 0},
  };
  testing::TestFolder folder;
  const fs::path file = folder.path() / "item.txt";
  const std::u16string name = file.u16string();
  for (const Case& c : cases) {
    // Each case creates its device on the same file name, and the comparison below holds only if
    // that replaces what the case before it wrote.
    DeviceVariable device;
    CreateFileDriver(device, name);
    OutputItem item = Item(c.text, c.width, c.flags, c.options);
    EXPECT_EQ(device->PutItem(item), c.consumed) << std::string(c.text, c.text + item.length);
    EXPECT_EQ(item.hardBreak, c.hardBreak);
    // Close before reading, so that bytes the device may still hold are in the file.
    device->Close(1);
    EXPECT_EQ(Bytes(file), c.bytes);
  }
}

// A width of 600 holds five characters. "abc de" needs 6 * 120 = 720, so at 600 the line breaks
// after "abc", while at exactly 720 it still fits.
TEST(BreakLineByExtent, GreedyWrapByMeasuredWidth) {
  // 120 units a character with the default font height of 240.
  struct Case {
    const char16_t* text;
    int width;
    uint32_t flags;
    bool mayCut;
    std::u16string placed;
    uint32_t consumed;
    // A wrap, a cut or a semicolon ends the line without being a hard break; the CR LF pair is one
    // hard break, consumed whole (2 + 2 = 4). When the text runs out or a tab stops it, the line
    // stays open.
    bool lineEnded, hardBreak;
    // Covers the placed characters only: "abc" is 3 * 120 = 360, without the blank consumed after
    // it.
    int usedWidth;
  } cases[] = {
      {u"abc de fgh", 600, 0, false, u"abc", 4, true, false, 360},
      {u"abc de fgh", 720, 0, false, u"abc de", 7, true, false, 720},
      {u"abcdefgh", 600, 0, true, u"abcde", 5, true, false, 600},
      {u"abcdefgh", 600, 0, false, u"", 0, true, false, 0},
      {u"ab\r\ncd", 600, 0, false, u"ab", 4, true, true, 240},
      {u"one;two", 2400, kOutputSemicolonBreaks, false, u"one", 4, true, false, 360},
      {u"one;two", 2400, 0, false, u"one;two", 7, false, false, 840},
      {u"ab\tcd", 2400, 0, false, u"ab", 2, false, false, 240},  // the caller moves for the tab
  };
  HDC dc = CreateFixedMetricDC();
  ASSERT_NE(dc, nullptr);
  for (const Case& c : cases) {
    char16_t buffer[64];
    ExtentBreak result;
    const int count = static_cast<int>(std::u16string_view(c.text).size());
    const int placed = BreakLineByExtent(c.text, count, c.width, c.flags, c.mayCut, dc, result, buffer, 64);
    const std::string what(c.text, c.text + count);
    // The string is built from the returned count, so the test does not depend on a terminator in
    // the buffer.
    EXPECT_EQ(std::u16string(buffer, placed), c.placed) << what;
    EXPECT_EQ(result.consumed, c.consumed) << what;
    EXPECT_EQ(result.lineEnded, c.lineEnded) << what;
    EXPECT_EQ(result.hardBreak, c.hardBreak) << what;
    EXPECT_EQ(result.usedWidth, c.usedWidth) << what;
  }
  DeleteDC(dc);
}

// The field is 6 * 120 = 720 units and "ab" takes 240, so right alignment moves by 480 and
// centring by 240 before the text is put.
TEST(LayOutItemInUnits, BreaksByExtentAndAlignsByUnits) {
  struct Case {
    const char16_t* text;
    double width;
    uint32_t flags, options;
    std::string log;
    int consumed;
  } cases[] = {
      {u"abc de fgh", 5, 0, 0, "text abc flags=0 pair=65535\n", 4},
      {u"abcdefgh", 5, 0, kItemMayCutWord, "text abcde flags=0 pair=65535\n", 5},
      {u"one;two", 20, kOutputSemicolonBreaks, 0, "text one flags=16384 pair=65535\n", 4},
      {u"ab", 6, kOutputAlignRight, 0, "units 480\ntext ab flags=4096 pair=65535\n", 2},
      {u"ab", 6, kOutputAlignCentre, 0, "units 240\ntext ab flags=8192 pair=65535\n", 2},
      {u"a\tb", 20, 0, 0, "text a flags=0 pair=65535\ncolumn 8\ntext b flags=0 pair=65535\n", 3},
  };
  HDC dc = CreateFixedMetricDC();
  ASSERT_NE(dc, nullptr);
  for (const Case& c : cases) {
    testing::RecordingDevice device;
    // Must agree with the context's character width and with the last argument below, or columns
    // and measured units would no longer match.
    device.unitsPerCharacter = 120;
    OutputItem item = Item(c.text, c.width, c.flags, c.options);
    const std::string what(c.text, c.text + item.length);
    EXPECT_EQ(LayOutItemInUnits(device, item, dc, 120), c.consumed) << what;
    EXPECT_EQ(device.log, c.log) << what;
  }
  DeleteDC(dc);
}

}  // namespace
}  // namespace vorn
