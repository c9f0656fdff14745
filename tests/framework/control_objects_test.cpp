// The thin objects over the common controls answer through their windows:
// status bar parts and texts read by length, progress ranges, tab items
// with their data, tool bar buttons and an image list the object owns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/framework/common_controls.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

TEST(ControlObjects, StatusProgressTabAndToolBarObjects) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"bars", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));

  CStatusBarCtrl status;
  ASSERT_TRUE(status.Create(WS_CHILD | WS_VISIBLE, RECT{}, &parent, 0xE801));
  // Each number is the right edge of a part, and -1 runs the last part to the window's border, so
  // three edges give the three parts counted below.
  EXPECT_TRUE(status.SetParts({100, 200, -1}));
  EXPECT_FALSE(status.SetParts({})) << "no parts: refused";
  EXPECT_EQ(status.GetParts(), 3);
  const std::u16string longText(300, u'x');  // longer than any guessed buffer
  EXPECT_TRUE(status.SetText(longText, 1, SBT_POPOUT));
  UINT type = 0;
  EXPECT_EQ(status.GetText(1, &type), longText);
  EXPECT_EQ(type, SBT_POPOUT);
  // The valid parts are 0 to 2, so index 5 is turned down.
  EXPECT_FALSE(status.SetText(u"x", 5, 0));

  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 30}, &parent, 5));
  progress.SetRange32(0, 1000);
  int low = -1, high = -1;
  progress.GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1000);
  // Both setters return the position from before the move: 0 on the way to 500, then 500 on the
  // way to 510.
  EXPECT_EQ(progress.SetPos(500), 0);
  EXPECT_EQ(progress.OffsetPos(10), 500);
  EXPECT_EQ(progress.GetPos(), 510);

  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, RECT{10, 40, 300, 200}, &parent, 6));
  EXPECT_EQ(tab.InsertItem(0, u"General", 11), 0);
  EXPECT_EQ(tab.InsertItem(1, u"Fonts", 22), 1);
  EXPECT_EQ(tab.GetItemData(1), 22);
  // The return value is the earlier selection, 0 here because the first tab inserted became
  // current. Index 9 has no tab, so it yields -1 and leaves tab 1 selected.
  EXPECT_EQ(tab.SetCurSel(1), 0);
  EXPECT_EQ(tab.SetCurSel(9), -1);
  EXPECT_EQ(tab.GetCurSel(), 1);

  CToolBarCtrl bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_TOOLTIPS, RECT{}, &parent, 0xE800));
  TBBUTTON one{};
  one.idCommand = 2016;
  one.fsState = TBSTATE_ENABLED;
  // Both buttons carry command 2016. The count goes by button, while enabling and the state query
  // go by command id.
  EXPECT_TRUE(bar.AddButtons({one, one}));
  EXPECT_EQ(bar.GetButtonCount(), 2);
  EXPECT_TRUE(bar.EnableButton(2016, false));
  EXPECT_FALSE(bar.IsButtonEnabled(2016));
  EXPECT_TRUE(bar.GetToolTips());
  EXPECT_EQ(bar.AddBitmap(1, nullptr, 0), -1) << "no bitmap: nothing added";

  CImageList images;
  ASSERT_TRUE(images.Create(16, 15, ILC_MASK | ILC_COLOR32, 0, 0));
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 15);
  ReleaseDC(nullptr, screen);
  // Add returns the index of the first new image. At 16 wide, a 40-pixel strip yields two images
  // and the last 8 pixels are dropped.
  EXPECT_EQ(images.Add(bitmap, RGB(192, 192, 192)), 0);
  EXPECT_EQ(images.GetImageCount(), 2) << "whole images only";
  // Taken before the delete, so the list itself can still be asked about once the object has let
  // go of it.
  const HIMAGELIST handle = images.GetSafeHandle();
  images.DeleteImageList();
  EXPECT_EQ(ImageList_GetImageCount(handle), 0);
  DeleteObject(bitmap);
  parent.DestroyWindow();
}

}  // namespace
}  // namespace vorn
