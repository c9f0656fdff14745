// The data a view's drag hands over: a file drop only when asked outside a
// drag, the scrap file written once and never over another file, its name
// in a block of narrow names, and the file deleted again.
#include "html/text/html_data_source.h"

#include <gtest/gtest.h>

#include <string>

#include "host/os/clipboard.h"
#include "host/os/files.h"
#include "host/os/global_memory.h"
#include "host/os/kernel_objects.h"
#include "html/text/format_html_view.h"

namespace vorn {
namespace {

std::string FileBytes(const std::u16string& name) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(none)";
  char buffer[256] = {};
  DWORD got = 0;
  ReadFile(file, buffer, sizeof buffer, &got, nullptr);
  CloseHandle(file);
  return std::string(buffer, got);
}

TEST(HtmlDataSourceTest, AFileDropIsAScrapFileWrittenOnceOutsideADrag) {
  const FORMATETC drop{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  CHtmlDataSource data(u"hello: world/again\tand more");
  EXPECT_EQ(data.QueryGetData(&drop), S_OK);
  STGMEDIUM medium{};
  FormatHtmlProcess().dragInProgress = true;
  EXPECT_EQ(data.GetData(&drop, &medium), DV_E_FORMATETC) << "a drop within the process takes the text";
  EXPECT_EQ(data.ScrapFileName(), u"");
  FormatHtmlProcess().dragInProgress = false;
  ASSERT_EQ(data.GetData(&drop, &medium), S_OK);
  const std::u16string name = data.ScrapFileName();
  char16_t folder[300] = {};
  GetTempPathW(300, folder);
  EXPECT_EQ(name, std::u16string(folder) + u"Vorn Text 'hello worldaga...'.txt");
  EXPECT_EQ(FileBytes(name), "hello: world/again\tand more");

  // The block: a head of 20 bytes, then the narrow name and two zeros.
  auto* bytes = static_cast<const uint8_t*>(GlobalLock(medium.hGlobal));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(GlobalSize(medium.hGlobal), 20 + name.size() + 2);
  EXPECT_EQ(bytes[0], 20);
  for (int k = 1; k < 20; ++k) EXPECT_EQ(bytes[k], 0) << k;
  GlobalUnlock(medium.hGlobal);
  char16_t dropped[300] = {};
  EXPECT_EQ(DragQueryFileW(medium.hGlobal, 0xFFFFFFFF, nullptr, 0), 1u);
  DragQueryFileW(medium.hGlobal, 0, dropped, 300);
  EXPECT_EQ(std::u16string(dropped), name);
  GlobalFree(medium.hGlobal);

  // Asked again: the same file. Another source of the same text does not
  // write over it.
  ASSERT_EQ(data.GetData(&drop, &medium), S_OK);
  GlobalFree(medium.hGlobal);
  CHtmlDataSource same(u"hello: world/again\tand more");
  EXPECT_EQ(same.GetData(&drop, &medium), DV_E_FORMATETC);
  EXPECT_EQ(FileBytes(name), "hello: world/again\tand more");
  data.DeleteScrapFile();
  EXPECT_EQ(FileBytes(name), "(none)");
  EXPECT_EQ(data.ScrapFileName(), u"");
}

}  // namespace
}  // namespace vorn
