// The builders of the colour and dataLink members: the colour dialog over
// the current text, whose choice goes through the control's member; the
// dataLink pickers (a work-area field for a link given as text, a Field
// object otherwise), and a choice the control refuses leaves it unchanged.
#include "controls/base/control_builders.h"

#include <string>
#include <vector>

#include "controls/base/control_members.h"
#include "controls/base/data_link.h"
#include "controls/simple/check_box.h"
#include "engine/objects/class_maps.h"
#include "forms/services/builders.h"
#include "forms/window/def_form_wind.h"
#include "host/os/text.h"
#include "resources/strings.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct ScriptedPickers final : IPropertyPickers {
  std::vector<std::string> calls;
  bool confirm = false;
  std::u16string answer;
  bool RunColorPropertyDialog(std::u16string_view title, std::u16string& text, HWND) override {
    calls.push_back("colour " + Utf16ToUtf8(title) + " " + Utf16ToUtf8(text));
    if (confirm) text = answer;
    return confirm;
  }
  bool RunFieldPicker(HWND, std::u16string& text) override {
    calls.push_back("field " + Utf16ToUtf8(text));
    if (confirm) text = answer;
    return confirm;
  }
  bool RunFieldObjectPicker(HWND, const std::vector<ISupports*>& queries, ISupports*&) override {
    calls.push_back("field object " + std::to_string(queries.size()));
    return false;
  }
};

struct ControlBuilders : FormFixture {
  ScriptedPickers pickers;
  CDefFormWind* form = nullptr;
  CPellanCheckBox* box = nullptr;
  ISupports* object = nullptr;
  void SetUp() override {
    FormFixture::SetUp();
    RegisterPropertyPickers(&pickers);
    form = NewFormWindow();
    box = new CPellanCheckBox(form, -1);
    object = box->GetLanguageObject();
  }
  void TearDown() override {
    RegisterPropertyPickers(nullptr);
    ReleaseFormWindow(form);
    FormFixture::TearDown();
  }
};

TEST_F(ControlBuilders, TheColourDialogStartsFromTheTextAndItsChoiceGoesThroughTheMember) {
  const std::string title = Utf16ToUtf8(ResourceString(30064));
  EXPECT_EQ(ColorBuilder(box, object, false), 0);
  EXPECT_EQ(box->colorNormal, u"BtnText/BtnFace") << "a cancelled dialog changes nothing";
  pickers.confirm = true;
  pickers.answer = u"R/W";
  EXPECT_EQ(ColorBuilder(box, object, false), 1);
  EXPECT_EQ(box->colorNormal, u"R/W");
  EXPECT_EQ(pickers.calls, (std::vector<std::string>{"colour " + title + " BtnText/BtnFace",
                                                     "colour " + title + " BtnText/BtnFace"}));
}

TEST_F(ControlBuilders, TheDataLinkPickerFollowsTheLinkAndARefusedChoiceChangesNothing) {
  // No link, no queries, no table open: the Field objects are offered.
  EXPECT_EQ(DataLinkBuilder(box, object), 0);
  // A link given as text is edited as a text; a text that names nothing
  // is refused and the link stays.
  CVar text{};
  text.SetString(std::u16string_view(u"m->flag"));
  box->Link().Assign(text);
  text.Release();
  pickers.confirm = true;
  pickers.answer = u"1+";
  EXPECT_EQ(DataLinkBuilder(box, object), 0);
  EXPECT_EQ(box->Link().Text(), u"m->flag");
  EXPECT_EQ(pickers.calls, (std::vector<std::string>{"field object 0", "field m->flag"}));
}

TEST_F(ControlBuilders, TheBasesHighlightIsItsColorNormalAndItsColourAndLinkRowsNameTheirBuilders) {
  AccessorValue value;
  value.text = u"W+/B";
  CallInterfaceOperation(kIidEventCheck, 6, box, &value, 1);
  EXPECT_EQ(value.text, u"BtnText/BtnFace") << "a write changes nothing";
  struct Row {
    uint32_t record;
    int16_t accessor, builder;
  };
  for (const Row& row : {Row{kColorNormalRecord, 5, kColorNormalBuilder},
                         Row{kBaseColorHighLightRecord, 6, kColorHighLightBuilder},
                         Row{kBaseDataLinkRecord, 2, kDataLinkBuilder}}) {
    const MemberRecord* record = FindMemberRecord(row.record);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->accessor, row.accessor);
    EXPECT_EQ(record->builder, row.builder);
    EXPECT_TRUE(record->flags & kRecordHasBuilder);
    EXPECT_NE(FindInterfaceOperation(kIidEventCheck, static_cast<unsigned>(row.builder)), nullptr);
  }
}

}  // namespace
}  // namespace vorn
