// A form as a web page: the record stream a form renders, and posted blocks
// applied to the controls of the form or of the Container they name.
#include "forms/html/form_html.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "forms/core/container_control.h"
#include "data/workarea/work_areas.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "engine/builtins/set_state.h"
#include "forms/services/control_registry.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "html/web/html.h"
#include "html/web/output_channel.h"
#include "html/web/record_stream.h"
#include "host/os/paths.h"
#include "platform/file_resolution.h"
#include "tests/engine/quiet_application.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct FormHtmlTest : FormFixture {
  // A control of a registered class on a form, named; the designer's
  // reference is the fixture's, let go when the test ends.
  CPellanPanelObject* Add(CDefWind* form, const char16_t* className, const char16_t* name) {
    ISupports* object = FindControlRegisterItem(className)->create(form, RECT{10, 10, 100, 30}, nullptr);
    made_.push_back(object);
    auto* control = QueryAs<CPellanPanelObject>(object, kIidControl);
    control->SetNameId(Name(name));
    return control;
  }
  std::vector<ISupports*> made_;
  static CDefFormWind* RunningForm() {
    CDefFormWind* form = NewFormWindow();
    form->SetRunMode(true);
    return form;
  }
  static void SetNumber(CPellanPanelObject* control, double number) {
    CVar value{};
    value.MakeEmpty();
    value.SetDouble(number);
    SetValue(control, value);
  }
  static void SetValue(CPellanPanelObject* control, const VarType& value) {
    ASSERT_TRUE(SetMemberByName(control->LanguageObject(), u"value", value));
  }
  static std::u16string ValueText(CPellanPanelObject* control) {
    CVar value{};
    value.MakeEmpty();
    EXPECT_TRUE(GetMemberByName(control->LanguageObject(), u"value", value));
    std::u16string text;
    if (value.Is(kFlagCharacter)) text = std::u16string(value.View());
    else if (value.Is(kFlagLogical)) text = value.ToLogical() ? u".T." : u".F.";
    else if (value.Is(kFlagNumeric)) text = Utf8ToUtf16(std::to_string(value.ToDouble()));
    value.Release();
    return text;
  }
  static IControlContainer* Submit(CDefWind* form, std::string_view block) {
    return form->SubmitHtmlForm(block.data(), block.size(), 0);
  }
  void TearDown() override {
    GetSetState().point = u'.';
    for (ISupports* object : made_) object->Release();
    FormFixture::TearDown();
  }
};

TEST_F(FormHtmlTest, PostedValuesReachTheFormsControlsAsData) {
  CDefFormWind* form = RunningForm();
  CPellanPanelObject* name = Add(form, u"EntryField", u"NAME");
  CPellanPanelObject* amount = Add(form, u"EntryField", u"AMOUNT");
  CPellanPanelObject* code = Add(form, u"EntryField", u"CODE");
  CPellanPanelObject* late = Add(form, u"EntryField", u"LATE");
  CPellanPanelObject* choice = Add(form, u"RadioButton", u"CHOICE");
  SetNumber(amount, 0);
  const std::u16string lateBefore = ValueText(late);
  GetSetState().point = u',';
  // After the form's name: a comma number, an unknown name (skipped), code
  // that must stay text, a radio button's entry, then a string without "="
  // that ends the list before LATE.
  constexpr std::string_view block("Orders\0NAME=Ann\0AMOUNT=12,5\0NOSUCH=x\0CODE={|| QUIT}\0CHOICE=on\0"
                                   "BAD\0LATE=zz\0\0", 70);
  EXPECT_EQ(Submit(form, block), nullptr) << "the form itself received them";
  EXPECT_EQ(ValueText(name), u"Ann");
  EXPECT_EQ(ValueText(amount), u"12.500000");
  EXPECT_EQ(ValueText(code), u"{|| QUIT}");
  EXPECT_EQ(ValueText(choice), u".T.");
  EXPECT_EQ(ValueText(late), lateBefore);
  EXPECT_TRUE(name->IsModified());
  EXPECT_FALSE(late->IsModified());
}

TEST_F(FormHtmlTest, ValuesThatDoNotConvertOrDoNotDifferLeaveTheControlAsItWas) {
  CDefFormWind* form = RunningForm();
  CPellanPanelObject* amount = Add(form, u"EntryField", u"AMOUNT");
  CPellanPanelObject* text = Add(form, u"EntryField", u"TEXT");
  SetNumber(amount, 7);
  CVar value{};
  value.MakeEmpty();
  value.SetString(u"a\r\nb");
  SetValue(text, value);
  value.Release();
  // Line breaks do not count as a difference; "seven" is no number.
  constexpr std::string_view block("Orders\0AMOUNT=seven\0TEXT=a\nb\0\0", 31);
  Submit(form, block);
  EXPECT_EQ(ValueText(amount), u"7.000000");
  EXPECT_EQ(ValueText(text), u"a\r\nb");
  EXPECT_FALSE(amount->IsModified());
  EXPECT_FALSE(text->IsModified());
}

TEST_F(FormHtmlTest, APanelEntryNamesTheReceivingContainer) {
  CDefFormWind* form = RunningForm();
  CPellanPanelObject* outside = Add(form, u"EntryField", u"NAME");
  auto* first = new CPellanPane(form);
  auto* second = new CPellanPane(form);
  first->SetNameId(Name(u"PANEL"));
  second->SetNameId(Name(u"PANEL"));
  auto* inside = new TestControl(first, kKindEntryField);
  inside->SetNameId(Name(u"NAME"));
  inside->ValueCell().SetString(u"");
  const std::u16string outsideBefore = ValueText(outside);
  const std::string id = std::to_string(Name(u"PANEL"));
  const std::string block = "Orders" + std::string(1, '\0') + "Form.panelName=" + id + '\0' + "NAME=Bo" +
                            std::string(2, '\0');
  // The earliest matching Container wins; only its own controls are named.
  EXPECT_EQ(Submit(form, block), static_cast<IControlContainer*>(first));
  EXPECT_EQ(inside->ValueCell().View(), u"Bo");
  EXPECT_EQ(ValueText(outside), outsideBefore);
  // A number no container has, or a text that is no number, leaves the form.
  for (std::string entry : {std::string("Form.panelName=9999"), std::string("Form.panelName=12x")}) {
    const std::string other = "Orders" + std::string(1, '\0') + entry + '\0' + "NAME=Cy" + std::string(2, '\0');
    EXPECT_EQ(Submit(form, other), nullptr) << entry;
    EXPECT_EQ(ValueText(outside), u"Cy");
  }
}

TEST_F(FormHtmlTest, APostedBlockIsReadWithinItsSize) {
  // No empty string at the end, and a last string without its zero.
  const char block[] = {'F', 0, 'A', '=', '1', 0, 'B', '=', '2'};
  const std::vector<std::string_view> strings = PostedStrings(block, sizeof block);
  ASSERT_EQ(strings.size(), 3u);
  EXPECT_EQ(strings[2], "B=2");
  // A panel entry shorter than its ten compared letters is no panel entry.
  EXPECT_TRUE(PostedStrings("Form.p\0\0", 8).size() == 1);
  CDefWind* form = OpenForm();
  EXPECT_EQ(form->FindPostedPanel("Form.p\0\0", 8), QueryAs<IControlContainer>(form->Supports(), kIidControlContainer));
}

TEST_F(FormHtmlTest, AFormRendersItsRecordStreamOnlyWhenForcedWithoutAWebLink) {
  char pattern[] = "/tmp/vorn-form-html-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string path = folder + "/records";
  const std::u16string wide(path.begin(), path.end());
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetOutputTarget(file);
  CDefFormWind* form = RunningForm();
  form->SendHtml();
  CloseHandle(file);
  EXPECT_EQ(std::filesystem::file_size(path), 0u) << "no web link: nothing is sent";
  file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  RestoreOutputTarget();
  SetOutputTarget(file);
  form->SendAsHtml(true);
  CloseHandle(file);
  RestoreOutputTarget();
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\xff'));
  std::filesystem::remove_all(folder);
}

// The folder tables open from follows virtualRoot on a running form; a
// root that names no folder raises 210 and leaves the folder as it was.
TEST_F(FormHtmlTest, TheVirtualRootBecomesTheWorkAreasFolder) {
  char pattern[] = "/tmp/vorn-virtual-root-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  CDefFormWind* form = RunningForm();
  CFormAg& ag = FormObjectOfWindow(form)->Aggregate();
  ag.VirtualRoot(u"C:" + Utf8ToUtf16(folder) + u"\\", true);
  EXPECT_EQ(data::CurrentWorkAreaSet().Folder(), Utf8ToUtf16(folder));
  try {
    ag.VirtualRoot(u"C:" + Utf8ToUtf16(folder) + u"\\gone", true);
    ADD_FAILURE() << "no error for a missing folder";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 210);
  }
  EXPECT_EQ(data::CurrentWorkAreaSet().Folder(), Utf8ToUtf16(folder));
  EXPECT_EQ(ag.VirtualRoot(u"", false), u"C:" + Utf8ToUtf16(folder) + u"\\") << "the root that failed is not kept";
  std::filesystem::remove_all(folder);
}

// The form's background on a web page: the image record of a JPEG made
// from its bitmap file.
TEST_F(FormHtmlTest, TheBackgroundGoesIntoTheStreamAsAJpeg) {
  char pattern[] = "/tmp/vorn-form-image-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  // One red pixel, 24 bits, a row padded to four bytes.
  const std::string bmp("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0"
                        "\0\0\0\0\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\0",
                        58);
  std::ofstream(folder + "/red.bmp", std::ios::binary) << bmp;
  CDefFormWind* form = RunningForm();
  FormObjectOfWindow(form)->Aggregate().Background(u"filename C:" + Utf8ToUtf16(folder) + u"/red.bmp", true);
  const std::u16string records = u"C:" + Utf8ToUtf16(folder) + u"/records";
  HANDLE file = CreateFileW(records.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  SetOutputTarget(file);
  auto* image = QueryAs<IRenderHTMLImage>(form->Supports(), kIidRenderHtmlImage);
  ASSERT_NE(image, nullptr);
  image->RenderHTMLImage();
  FlushHtmlRecord(false);
  CloseHandle(file);
  RestoreOutputTarget();
  std::ifstream in(folder + "/records", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(bytes.size(), 15u);
  EXPECT_EQ(bytes.substr(0, 9), std::string("\x05\0\0\0jpeg\0", 9));
  uint32_t count = 0;
  for (int i = 0; i < 4; ++i) count |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[9 + i])) << (8 * i);
  EXPECT_EQ(count, bytes.size() - 13) << "the count is the bytes that follow";
  EXPECT_EQ(bytes.substr(13, 2), "\xff\xd8");
  std::filesystem::remove_all(folder);
}

// The save dialog answered with a page name (or cancelled with none).
struct PageDialogApp : testing::QuietApplication {
  std::u16string answer;
  int asked = 0;
  bool GetFileDialogFull(const FileDialogRequest& request, FileDialogAnswer& out) override {
    ++asked;
    EXPECT_EQ(request.options & 1, 1u) << "a save dialog";
    if (answer.empty()) return false;
    out.names = {answer};
    return true;
  }
};

TEST_F(FormHtmlTest, SavingAPageLeavesNoRecordFileBehindAndCancelWritesNothing) {
  char pattern[] = "/tmp/vorn-form-page-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  // A temporary folder of the test's own, which nothing else writes into.
  const std::string temp = folder + "/temp";
  std::filesystem::create_directory(temp);
  const std::u16string keptTemp = ChosenTemporaryFolderName();
  ASSERT_TRUE(SetTemporaryFolderName(Utf8ToUtf16(temp)));
  auto filesIn = [](const std::string& dir) {
    size_t n = 0;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(dir, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
      ++n;
    return n;
  };
  PageDialogApp app;
  RegisterApplicationServices(&app);
  CDefFormWind* form = RunningForm();
  const size_t before = filesIn(temp);
  SaveFormAsHtml(form);
  EXPECT_EQ(app.asked, 1);
  EXPECT_EQ(filesIn(folder), 1u) << "cancelled: no page beside the temporary folder";
  app.answer = Utf8ToUtf16(folder + "/page.htm");
  SaveFormAsHtml(form);
  RegisterApplicationServices(nullptr);
  std::ifstream page(folder + "/page.htm", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(page), {}};
  EXPECT_EQ(text.substr(0, 16), "<html>\r\n<head>\r\n");
  EXPECT_EQ(text.substr(text.size() - 9), "\r\n</html>");
  EXPECT_EQ(filesIn(temp), before) << "the record file went";
  EXPECT_EQ(before, 0u);
  SetTemporaryFolderName(keptTemp);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vorn
