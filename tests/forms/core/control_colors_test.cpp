// A control's colour texts and the colours its window is drawn with.
#include "forms/core/control_colors.h"

#include "forms/core/container_control.h"
#include "forms/core/control_aggregate.h"
#include "host/os/gdi.h"
#include "report/output/colors.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using ControlColors = FormFixture;

uint32_t Half(std::u16string_view text, bool foreground) {
  uint32_t f = 0, b = 0;
  ParseColorPair(text, f, b);
  return foreground ? f : b;
}

TEST_F(ControlColors, ARefusedTextKeepsTheOldOneAndTheHighlightIsTheNormalText) {
  auto* form = new CDefWind();
  auto* c = new TestControl(form, kKindCheckBox);
  SetColorNormal(*c, u"w+/b");
  EXPECT_EQ(ErrorOf([&] { SetColorNormal(*c, u"zzz"); }), "302 ZZZ");
  EXPECT_EQ(c->colorNormal, u"w+/b");  // as written, not upper-cased
  EXPECT_EQ(BaseColorHighLight(*c), u"w+/b");
  SetColorNormal(*c, u"");
  EXPECT_EQ(c->colorNormal, u"");
  c->Release();
  form->Release();
}

TEST_F(ControlColors, AChildGetsItsTextColourAndABrushUnlessTransparent) {
  auto* form = OpenForm();
  auto* pane = new CPellanPane(form);
  auto* child = new TestControl(pane, kKindCheckBox);
  HDC dc = CreateCompatibleDC(nullptr);
  // No colours of its own: the system's stay.
  EXPECT_EQ(pane->ChildColors(dc, child), GetStockObject(NULL_BRUSH));
  SetColorNormal(*child, u"red/");  // an empty background is the button face
  HBRUSH brush = pane->ChildColors(dc, child);
  EXPECT_EQ(GetTextColor(dc), Half(u"red", true));
  EXPECT_NE(Half(u"red", true), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(brush, GetCachedSolidBrush(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  SetColorNormal(*child, u"0x00ff00/0x0000ff");
  child->Aggregate()->transparent = true;
  SetBkColor(dc, RGB(1, 2, 3));
  EXPECT_EQ(pane->ChildColors(dc, child), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(GetTextColor(dc), Half(u"0x00ff00", true));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  DeleteDC(dc);
  child->Release();
  pane->Release();
  form->Release();
}

TEST_F(ControlColors, AContainerFillsWithItsOwnColourOrTheFormsWhenTransparent) {
  auto* form = OpenForm();
  form->SetColorText(u"0x112233");
  auto* pane = new CPellanPane(form);
  EXPECT_EQ(ContainerBackgroundText(*pane), u"BtnFace");  // its default
  SetColorNormal(*pane, u"");
  EXPECT_EQ(ContainerBackgroundText(*pane), u"BtnFace");
  SetColorNormal(*pane, u"W/G");
  EXPECT_EQ(ContainerBackgroundText(*pane), u"W/G");
  pane->Aggregate()->transparent = true;
  EXPECT_EQ(ContainerBackgroundColor(*pane), Half(u"0x112233", false));
  pane->Release();
  form->Release();
}

}  // namespace
}  // namespace vorn
