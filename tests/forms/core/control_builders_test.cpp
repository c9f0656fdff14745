// The builders of the colour and dataLink members: the colour dialog over
// the current text, whose choice goes through the control's member; the
// dataLink pickers (a work-area field for a link given as text, a Field
// object otherwise), and a choice the control refuses leaves it unchanged.
#include "forms/core/control_builders.h"

#include <string>
#include <vector>

#include "forms/core/control_members.h"
#include "forms/core/data_link.h"
#include "controls/simple/check_box.h"
#include "controls/editor/editor_control.h"
#include "controls/simple/text.h"
#include "controls/tree/tree_view.h"
#include "engine/objects/class_maps.h"
#include "forms/services/builders.h"
#include "forms/core/form_window.h"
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
  bool RunFieldPicker(HWND, std::u16string& text, ISupports*) override {
    calls.push_back("field " + Utf16ToUtf8(text));
    if (confirm) text = answer;
    return confirm;
  }
  bool RunFieldObjectPicker(HWND, const std::vector<ISupports*>& queries, ISupports*&, ISupports*) override {
    calls.push_back("field object " + std::to_string(queries.size()));
    return false;
  }
  bool RunEdDataSourceDialog(HWND, VarType& value, ISupports*) override {
    calls.push_back("data source " + (value.Is(kFlagCharacter) ? Utf16ToUtf8(value.View()) : std::string("?")));
    if (confirm) static_cast<CVar&>(value).SetString(answer);
    return confirm;
  }
  bool RunEntryTemplateTool(HWND, std::u16string& text, ISupports*) override {
    calls.push_back("template " + Utf16ToUtf8(text));
    if (confirm) text = answer;
    return confirm;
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

// A Text's picture and function share one builder: the template of both
// ("@", the codes, a blank, the picture) goes to the template tool, and
// its choice is split into the two members again, each marked for the
// designer; a cancelled tool changes nothing.
TEST_F(ControlBuilders, TheTemplateBuilderEditsPictureAndFunctionTogether) {
  auto* text = new CPellanText(form);
  ISupports* textObject = text->GetLanguageObject();
  text->SetPicture(u"@! 999");
  ASSERT_EQ(text->Function(), u"!");
  ASSERT_EQ(text->Picture(), u"999");
  int16_t builders[2] = {-1, -1};
  for (uint32_t number = kTextRecords; number < kTextRecords + 40; ++number) {
    const MemberRecord* record = FindMemberRecord(number);
    if (!record) continue;
    const std::u16string_view name = record->name;
    if (name == u"picture" || name == u"function") {
      EXPECT_TRUE(record->flags & kRecordHasBuilder) << Utf16ToUtf8(name);
      builders[name == u"function"] = record->builder;
    }
  }
  ASSERT_GE(builders[0], 0);
  EXPECT_EQ(builders[0], builders[1]);
  AccessorValue value;
  value.object = textObject;
  const auto build = [&] {
    return CallInterfaceOperation(kIidTextProps, static_cast<unsigned>(builders[0]),
                                  QueryAs<ISupports>(textObject, kIidTextProps), &value, 0);
  };
  auto* properties = QueryAs<IProperties>(textObject, kIidProperties);
  uint32_t ids[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(GetMemberContainer(textObject)->FindMember(InternNameString(i ? u"function" : u"picture"), &ids[i], 0));
    properties->MarkMemberChanged(ids[i], 0);
  }
  EXPECT_EQ(build(), 0);
  EXPECT_EQ(text->Picture(), u"999");
  EXPECT_EQ(text->Function(), u"!");
  pickers.confirm = true;
  pickers.answer = u"@Z 99.9";
  EXPECT_EQ(build(), 1);
  EXPECT_EQ(text->Function(), u"Z");
  EXPECT_EQ(text->Picture(), u"99.9");
  pickers.answer = u"XX";
  EXPECT_EQ(build(), 1);
  EXPECT_EQ(text->Function(), u"");
  EXPECT_EQ(text->Picture(), u"XX");
  EXPECT_EQ(pickers.calls, (std::vector<std::string>{"template @! 999", "template @! 999", "template @Z 99.9"}));
  for (uint32_t id : ids) EXPECT_EQ(properties->MarkMemberChanged(id, 1), 1) << id;
}

// An Editor's dataLink builder runs the data-source dialog over the link;
// a choice the Editor refuses (a text naming nothing) answers 0 and
// keeps the link; a taken one is marked for the designer.
TEST_F(ControlBuilders, TheEditorsDataLinkBuilderRunsTheDataSourceDialog) {
  auto* editor = new CPellanModiComm(form);
  ISupports* editorObject = editor->GetLanguageObject();
  const MemberRecord* record = nullptr;
  for (uint32_t number = kEditorRecords; number < kEditorRecords + 20 && !record; ++number)
    if (const MemberRecord* r = FindMemberRecord(number); r && std::u16string_view(r->name) == u"dataLink") record = r;
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->flags & kRecordHasBuilder);
  AccessorValue value;
  value.object = editorObject;
  const auto build = [&] {
    return CallInterfaceOperation(kIidEditorProps, static_cast<unsigned>(record->builder),
                                  QueryAs<ISupports>(editorObject, kIidEditorProps), &value, 0);
  };
  uint32_t id = 0;
  ASSERT_TRUE(GetMemberContainer(editorObject)->FindMember(InternNameString(u"dataLink"), &id, 0));
  auto* properties = QueryAs<IProperties>(editorObject, kIidProperties);
  properties->MarkMemberChanged(id, 0);
  EXPECT_EQ(build(), 0);
  pickers.confirm = true;
  pickers.answer = u"nosuchthing";
  EXPECT_EQ(build(), 0);
  CVar link{};
  link.type = kTypeLogical;
  ASSERT_TRUE(GetMemberByName(editorObject, u"dataLink", link));
  EXPECT_EQ(std::u16string(link.View()), u"") << "the refused link is not taken";
  link.Release();
  properties->MarkMemberChanged(id, 0);
  pickers.answer = u"";
  EXPECT_EQ(build(), 1);
  EXPECT_EQ(properties->MarkMemberChanged(id, 1), 1);
  EXPECT_EQ(pickers.calls, (std::vector<std::string>{"data source ", "data source ", "data source "}));
}

// A TreeView's pictures are icons built in the image property dialog: its
// four picture members and an item's two run it over the member's text,
// and a confirmed choice goes through the member (the tree's picture
// changes) and is marked for the designer; a cancelled one changes
// nothing. colorNormal runs the colour dialog.
struct ImageDialogScript {
  static inline std::vector<std::string> calls;
  static inline std::u16string answer;
  static bool Run(int kind, std::u16string& text, ISupports*, HWND) {
    calls.push_back(std::to_string(kind) + " " + Utf16ToUtf8(text));
    if (answer.empty()) return false;
    text = answer;
    return true;
  }
};

TEST_F(ControlBuilders, TheTreesPicturesAreBuiltInTheImageDialogAndItsColourInTheColourDialog) {
  RegisterNamedBuilder(u"RunImagePropertyDialog", &ImageDialogScript::Run);
  auto* tree = new CPellanTreeView(form);
  ISupports* treeObject = tree->GetLanguageObject();
  auto* item = new CPellanTreeItem(tree, nullptr);
  ISupports* itemObject = item->Object();
  const std::u16string picture = u"resource #161 " + Utf8ToUtf16(VORN_LANGUAGE_LIBRARY);
  struct Row {
    ISupports* object;
    int interfaceNumber;
    const char16_t* member;
  };
  const Row rows[] = {{treeObject, kIidTreeViewProps, u"image"},           {treeObject, kIidTreeViewProps, u"selectedImage"},
                      {treeObject, kIidTreeViewProps, u"uncheckedImage"},  {treeObject, kIidTreeViewProps, u"checkedImage"},
                      {itemObject, kIidTreeViewItemProps, u"image"},       {itemObject, kIidTreeViewItemProps, u"selectedImage"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(Utf16ToUtf8(row.member));
    IBDispatch* members = GetMemberContainer(row.object);
    uint32_t id = 0;
    ASSERT_TRUE(members->FindMember(InternNameString(row.member), &id, 0));
    const MemberRecord* record = nullptr;
    for (uint32_t number = kTreeImageRecords; number < kTreeImageRecords + 8 && !record; ++number)
      if (const MemberRecord* r = FindMemberRecord(number);
          r && std::u16string_view(r->name) == row.member && r->interfaceNumber == uint32_t(row.interfaceNumber))
        record = r;
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->flags & kRecordHasBuilder);
    AccessorValue value;
    value.object = row.object;
    const auto build = [&] {
      return CallInterfaceOperation(row.interfaceNumber, static_cast<unsigned>(record->builder),
                                    QueryAs<ISupports>(row.object, row.interfaceNumber), &value, 0);
    };
    auto* properties = QueryAs<IProperties>(row.object, kIidProperties);
    properties->MarkMemberChanged(id, 0);
    ImageDialogScript::calls.clear();
    ImageDialogScript::answer.clear();
    EXPECT_EQ(build(), 0);
    ImageDialogScript::answer = picture;
    EXPECT_EQ(build(), 1);
    CVar now{};
    now.type = kTypeLogical;
    ASSERT_TRUE(GetMemberByName(row.object, row.member, now));
    EXPECT_EQ(std::u16string(now.View()), picture);
    now.Release();
    EXPECT_EQ(properties->MarkMemberChanged(id, 1), 1) << "marked for the designer";
    EXPECT_EQ(ImageDialogScript::calls, (std::vector<std::string>{"27 ", "27 "}));
  }
  RegisterNamedBuilder(u"RunImagePropertyDialog", nullptr);
  AccessorValue value;
  value.object = treeObject;
  pickers.confirm = true;
  pickers.answer = u"R/W";
  EXPECT_EQ(CallInterfaceOperation(kIidTreeViewProps, 21, QueryAs<ISupports>(treeObject, kIidTreeViewProps), &value, 0), 1);
  EXPECT_EQ(tree->ColorNormal(u"", false), u"R/W");
  EXPECT_EQ(pickers.calls, (std::vector<std::string>{"colour " + Utf16ToUtf8(ResourceString(30064)) + " WindowText/Window"}));
  itemObject->Release();
}

}  // namespace
}  // namespace vorn
