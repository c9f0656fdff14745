// The Text control: what a code text shows in design, and its window's
// paint with each alignment, wrapped and unwrapped, in its colours.
#include "controls/simple/pellan_text.h"

#include "forms/layout/metrics.h"
#include "forms/window/def_form_wind.h"
#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "tests/forms/form_fixture.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

using TextTest = FormFixture;

TEST(TextDesignDisplay, BlanksOfATextOfOnlyBlanksAndTagsShowAsStars) {
  const struct {
    const char16_t* evaluated;
    const char16_t* shown;
  } cases[] = {
      {u"  <b> </b>", u"**<b>*</b>"},
      {u"   ", u"***"},
      {u"", u""},
      {u" a <b>", u" a <b>"},  // a visible character: kept as it is
      {u"<i a=1>", u"<i a=1>"},  // blanks inside a tag stay
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleDesignText(c.evaluated), c.shown) << std::u16string(c.evaluated).size();
}

TEST_F(TextTest, AlignmentCodesSetBothAlignmentsAndGiveTheDrawFlags) {
  auto* form = new CDefWind();
  auto* text = new CPellanText(form);
  const struct {
    int32_t code, vertical, horizontal;
  } cases[] = {{0, 0, 0}, {4, 1, 1}, {8, 2, 2}, {9, 0, 0}, {11, 0, 2}};
  for (const auto& c : cases) {
    text->Alignment(c.code, true);
    EXPECT_EQ(text->AlignVertical(0, false), c.vertical) << c.code;
    EXPECT_EQ(text->AlignHorizontal(0, false), c.horizontal) << c.code;
    EXPECT_EQ(text->Alignment(0, false), c.code);
  }
  EXPECT_EQ(text->DrawFlags(), static_cast<UINT>(DT_RIGHT | DT_WORDBREAK));
  text->Wrap(false, true);
  text->PrefixEnable(false, true);
  EXPECT_EQ(text->DrawFlags(), static_cast<UINT>(DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX));
  form->Release();
}

// Texts of the nine alignments, a long one wrapped at blanks and the same
// unwrapped, and one whose equal colours let the form's background show.
TEST_F(TextTest, PictureOfTexts) {
  frame->MoveWindow(0, 0, 460, 360);
  ShowWindow(frameHandle, SW_SHOW);
  CDefFormWind* form = RunningFormWindow(420, 300);
  form->SetMetric(kMetricPixels);
  const struct {
    int32_t alignment;
    bool wrap;
    const char16_t* colours;
    const char16_t* text;
    RECT place;
  } texts[] = {
      {0, true, u"black/white", u"Top left", {10, 10, 140, 60}},
      {4, true, u"black/white", u"Middle centre", {145, 10, 275, 60}},
      {8, true, u"black/white", u"Bottom right", {280, 10, 410, 60}},
      {0, true, u"blue/white", u"A longer text broken into lines at its blanks", {10, 70, 140, 150}},
      {0, false, u"blue/white", u"A longer text kept on one line", {145, 70, 275, 150}},
      {5, true, u"red/red", u"Equal colours", {280, 70, 410, 150}},
  };
  for (const auto& t : texts) {
    auto* text = new CPellanText(form);
    text->colorNormal = t.colours;
    text->SetText(t.text);
    text->Alignment(t.alignment, true);
    text->Wrap(t.wrap, true);
    text->SetInitialRect(t.place);
    text->SetWidthSetExplicitly(true);
    text->CreateWindowIfNeeded();
  }
  form->ShowWindow(SW_SHOW);
  RedrawWindow(frameHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testing_pictures::ExpectMatchesGolden(frameHandle, FORMS_GOLDEN, "texts");
  form->Release();
}

}  // namespace
}  // namespace vorn
