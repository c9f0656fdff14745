// A printer's paper in twips and the DEVNAMES blocks it makes for a port.
#include "engine/objects/printer_object.h"

#include <gtest/gtest.h>

#include <string>

#include "host/os/global_memory.h"
#include "host/os/printing.h"

namespace vorn {
namespace {

std::u16string At(HGLOBAL block, WORD offset) {
  const auto* chars = static_cast<const char16_t*>(GlobalLock(block));
  std::u16string text(chars + offset);
  GlobalUnlock(block);
  return text;
}

TEST(PrinterObjectTest, APortGetsItsColonUnlessItIsAPath) {
  const struct {
    const char16_t* port;
    const char16_t* stored;
  } cases[] = {{u"LPT1", u"LPT1:"}, {u"FILE:", u"FILE:"}, {u"\\\\server\\queue", u"\\\\server\\queue"},
               {u"/dev/lp0", u"/dev/lp0"}, {u"", u""}};
  for (const auto& c : cases) {
    HGLOBAL block = CPellanPrinter::MakeDevNames(u"PDFDRV", u"PDF", c.port);
    ASSERT_EQ(GlobalSize(block), 1568u);
    const auto* header = static_cast<const DEVNAMES*>(GlobalLock(block));
    EXPECT_EQ(header->wDriverOffset, 264);
    EXPECT_EQ(header->wDeviceOffset, 524);
    EXPECT_EQ(header->wOutputOffset, 4);
    EXPECT_EQ(header->wDefault, 0);
    GlobalUnlock(block);
    EXPECT_EQ(At(block, 264), u"PDFDRV");
    EXPECT_EQ(At(block, 524), u"PDF");
    EXPECT_EQ(At(block, 4), c.stored);
    GlobalFree(block);
  }
}

}  // namespace
}  // namespace vorn
