// The looks of a sorted ListBox on a running form: its rows in collation
// order (the plain files of a folder, lower-cased), the current one in the
// highlight colours, drawn into a window of its size as a printed form
// draws it, against the golden.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/lists/list_box.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "tests/forms/form_fixture.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

using ListBoxPicture = FormFixture;

TEST_F(ListBoxPicture, PictureOfASortedListWithItsCurrentItem) {
  char pattern[] = "/tmp/list_box_picture_XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  for (const char* name : {"Pear.txt", "apple.txt", "Fig.txt", "cherry.txt", "damson.txt"})
    std::ofstream(folder / name) << "x";
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  CDefFormWind* form = RunningFormWindow(300, 200);
  auto* list = new CPellanDBListBox(form, -1);
  list->SetPixelRect({0, 0, 120, 110});
  CVar source{};
  source.SetString(std::u16string_view(u"filename *.txt"));
  list->DataSource(source, true);
  source.Release();
  list->Sorted(true, true);
  list->CreateWindowIfNeeded();
  list->CurSel(3, true);
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(list->ItemCount(), 5);
  HWND shown = CreateWindowExW(0, u"Static", u"list", WS_POPUP | WS_VISIBLE, 0, 0, 120, 110, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(shown, nullptr);
  HDC dc = GetDC(shown);
  const RECT all{0, 0, 120, 110};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  list->DrawContent(dc, false);
  ReleaseDC(shown, dc);
  testing_pictures::ExpectMatchesGolden(shown, GRID_GOLDEN, "list_box_sorted");
  DestroyWindow(shown);
  list->DestroyControlWindow();
  form->Release();
}

}  // namespace
}  // namespace vorn
