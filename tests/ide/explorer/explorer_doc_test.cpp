// The project explorer's document: the parameter and definition splitters,
// the members called by name on a control of the test's own (missing
// members, a list with an empty range, a method without a result, failing
// calls), and the real project control made by its ProgID.
#include <gtest/gtest.h>

#include <map>

#include "engine/services/navigator.h"
#include "host/os/com_dispatch.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/explorer/project_explorer_doc.h"

namespace vorn {
namespace {

TEST(ProjectSplitters, ParametersAndDefinitions) {
  struct Params {
    const char16_t* text;
    std::vector<std::u16string> arguments;
  } params[] = {
      {u"a, 'b c' \"d\"", {u"a", u"'b c'", u"\"d\""}},
      {u"'abc", {}},
      {u"a,", {u"a"}},
      {u"  ", {}},
      {u"x'y z'w", {u"x'y", u"z'w"}},
      {u"'a'b", {u"'a'", u"b"}},
  };
  for (const Params& p : params) EXPECT_EQ(SplitProjectParameters(p.text), p.arguments) << Utf16ToUtf8(p.text);

  struct Defines {
    const char16_t* text;
    std::vector<std::u16string> names, values;
  } defines[] = {
      {u"DEBUG, LEVEL=2, NAME='x y'", {u"DEBUG", u"LEVEL", u"NAME"}, {u"", u"2", u"'x y'"}},
      {u"A = 1", {u"A"}, {u"1"}},
      {u"A B", {u"A", u"B"}, {u"", u""}},
      {u"A=", {u"A"}, {u""}},
      {u"A='open, B", {u"A"}, {u""}},
      {u"", {}, {}},
  };
  for (const Defines& d : defines) {
    std::vector<std::u16string> names, values;
    EXPECT_EQ(SplitProjectDefines(d.text, names, values), !d.names.empty()) << Utf16ToUtf8(d.text);
    EXPECT_EQ(names, d.names) << Utf16ToUtf8(d.text);
    EXPECT_EQ(values, d.values) << Utf16ToUtf8(d.text);
  }
}

// A control of the test's own: a few members, each answering as its test needs.
class FakeControl : public CSingleInterface<IDispatch, IID_IDispatch> {
 public:
  std::map<std::u16string, VARIANT> properties;
  std::map<std::u16string, int> calls;
  FakeControl() {
    VARIANT no;
    VariantInit(&no);
    no.vt = VT_BOOL;
    no.boolVal = VARIANT_FALSE;
    properties[u"IsModified"] = no;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, char16_t** names, UINT, LCID, DISPID* ids) override {
    const std::u16string name = names[0];
    for (size_t i = 0; i < std::size(kNames); ++i)
      if (name == kNames[i]) {
        *ids = static_cast<DISPID>(i + 1);
        return S_OK;
      }
    *ids = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* failure,
                 UINT*) override {
    const std::u16string name = kNames[id - 1];
    ++calls[name];
    if (name == u"Broken" || name == u"BrokenText") {
      if (failure) failure->bstrDescription = SysAllocString(u"The control broke.");
      return DISP_E_EXCEPTION;
    }
    if (name == u"GetSelectedFileNames") {
      SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 3);
      const char16_t* files[] = {u"C:\\p\\a.prg", u"C:\\p\\PEOPLE.DBF", u"C:\\p\\notes.txt"};
      for (LONG i = 0; i < 3; ++i) {
        BSTR text = SysAllocString(files[i]);
        SafeArrayPutElement(array, &i, text);
        SysFreeString(text);
      }
      result->vt = VT_ARRAY | VT_BSTR;
      result->parray = array;
      return S_OK;
    }
    if (name == u"GetBuildFileNames" || name == u"GetFileNames") {
      // GetFileNames: a list whose lower bound lies above its upper bound.
      const bool empty = name == u"GetFileNames";
      SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, empty ? 5 : 0, empty ? 0 : 3);
      const char16_t* files[] = {u"C:\\p\\a.prg", u"C:\\p\\MAIN.WFM", u"C:\\p\\b.rep"};
      for (LONG i = 0; !empty && i < 3; ++i) {
        BSTR text = SysAllocString(files[i]);
        SafeArrayPutElement(array, &i, text);
        SysFreeString(text);
      }
      result->vt = VT_ARRAY | VT_BSTR;
      result->parray = array;
      return S_OK;
    }
    if (name == u"CloseDocument") return S_OK;  // declared without a result
    if (name == u"SaveDocument") {
      result->vt = VT_BOOL;
      result->boolVal = VARIANT_FALSE;
      return S_OK;
    }
    if (flags & DISPATCH_PROPERTYPUT) {
      VariantCopy(&properties[name], &params->rgvarg[0]);
      return S_OK;
    }
    if (auto it = properties.find(name); it != properties.end()) return VariantCopy(result, &it->second);
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(u"");
    return S_OK;
  }
  static constexpr const char16_t* kNames[] = {u"FileName",          u"MainProjectFileName", u"GetBuildFileNames",
                                               u"GetFileNames",      u"CloseDocument",       u"SaveDocument",
                                               u"Broken",            u"BrokenText",          u"IsModified",
                                               u"Parameters",        u"GetSelectedFileNames", u"DeleteSelectedItems"};
};

class TestView : public CActiveXView {};

class ExplorerDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearModalAnswers();
    control_ = new FakeControl;
    doc_ = new CProjectExplorerDoc;
    doc_->autoDelete = false;
    doc_->SetDispatch(control_);
  }
  void TearDown() override {
    if (view_) {
      doc_->RemoveView(view_);
      delete view_;
    }
    delete doc_;
    control_->Release();
  }
  // Properties are read and written only while the document has its view.
  void AddView() {
    view_ = new TestView;
    doc_->AddView(view_);
  }
  FakeControl* control_ = nullptr;
  CProjectExplorerDoc* doc_ = nullptr;
  TestView* view_ = nullptr;
};

TEST_F(ExplorerDocTest, MembersAreCalledByNameAndMissingOnesGiveAbsentValues) {
  std::u16string text = u"kept";
  // Without a view nothing is read.
  EXPECT_FALSE(doc_->GetText(ProjectMember::FileName, text));
  EXPECT_EQ(text, u"kept");
  AddView();
  EXPECT_TRUE(doc_->SetText(ProjectMember::FileName, u"C:\\p\\inv.prj"));
  EXPECT_EQ(doc_->GetFileName(), u"C:\\p\\inv.prj");
  // A member the control lacks: the text stays, the location reader empties it.
  EXPECT_FALSE(doc_->GetText(ProjectMember::Author, text));
  EXPECT_EQ(text, u"kept");
  EXPECT_FALSE(doc_->GetText(ProjectMember::ProjectLocation, text));
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(doc_->GetFlag(ProjectMember::SelectedFolderIsCustom));
  EXPECT_FALSE(doc_->Call(ProjectMember::CanDeleteSelectedItems));
  // A method declared without a result answers false; a list with an empty
  // range appends nothing and answers true.
  EXPECT_FALSE(doc_->Call(ProjectMember::CloseDocument));
  EXPECT_EQ(control_->calls[u"CloseDocument"], 1);
  std::vector<std::u16string> list{u"already"};
  EXPECT_TRUE(doc_->GetList(ProjectMember::GetFileNames, list));
  EXPECT_EQ(list, std::vector<std::u16string>{u"already"});
  // The name is looked up at every call: nothing is kept between calls.
  doc_->GetFileName();
  doc_->GetFileName();
  EXPECT_GE(control_->calls[u"FileName"], 3);
}

TEST_F(ExplorerDocTest, TargetsPutTheMainFileFirstAndParametersJoin) {
  AddView();
  doc_->SetText(ProjectMember::MainProjectFileName, u"c:\\p\\main.wfm");
  EXPECT_EQ(doc_->GetTargetObjectFileNames(),
            (std::vector<std::u16string>{u"C:\\p\\MAIN.WFo", u"C:\\p\\a.pro", u"C:\\p\\b.reo"}));
  // A main file that is no build file: the build files in their order.
  doc_->SetText(ProjectMember::MainProjectFileName, u"c:\\p\\other.prg");
  EXPECT_EQ(doc_->GetTargetObjectFileNames().front(), u"C:\\p\\a.pro");
  doc_->SetText(ProjectMember::Parameters, u" a, 'b c' ");
  EXPECT_EQ(doc_->JoinParameters(u','), u"a,'b c'");
}

TEST_F(ExplorerDocTest, FailuresOfMethodsAreShownAndOfPropertiesRaised) {
  AddView();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(doc_->InvokeBoolMethod(u"Broken"));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("The control broke."), std::string::npos) << log;
  VARIANT v;
  VariantInit(&v);
  EXPECT_THROW(doc_->GetProperty(u"BrokenText", VT_BSTR, v), CPropertyError);
}

// Deleting the selected items takes their references out of the project,
// then deletes each file as the navigator does: a table as a table, a
// compiled source with its compiled file; the list is refreshed after each
// file that went. No deletes nothing.
TEST_F(ExplorerDocTest, DeletingSelectedItemsDeletesTheirFiles) {
  struct Deleter : INavigatorServices {
    std::vector<std::string> deleted;
    int refreshed = 0;
    void RefreshNavigator() override { ++refreshed; }
    bool DeleteListedFile(std::u16string_view path, bool isFile, bool compiled, bool server, bool recycle) override {
      deleted.push_back(Utf16ToUtf8(path) + (isFile ? " file" : " table") + (compiled ? " compiled" : "") +
                        (server ? " server" : "") + (recycle ? " recycled" : ""));
      return path.find(u"notes") == std::u16string_view::npos;
    }
  } deleter;
  RegisterNavigatorServices(&deleter);
  AddView();
  PushModalAnswer(u"box 7");  // No
  doc_->DeleteSelectedItems(true);
  EXPECT_EQ(control_->calls[u"DeleteSelectedItems"], 0);
  EXPECT_TRUE(deleter.deleted.empty());
  PushModalAnswer(u"box 6");  // Yes
  doc_->DeleteSelectedItems(true);
  EXPECT_EQ(control_->calls[u"DeleteSelectedItems"], 1);
  EXPECT_EQ(deleter.deleted, (std::vector<std::string>{"C:\\p\\a.prg file compiled recycled",
                                                       "C:\\p\\PEOPLE.DBF table recycled",
                                                       "C:\\p\\notes.txt file recycled"}));
  EXPECT_EQ(deleter.refreshed, 2);
  deleter.deleted.clear();
  PushModalAnswer(u"box 6");
  doc_->DeleteSelectedItems(false);
  EXPECT_EQ(deleter.deleted.front(), "C:\\p\\a.prg file compiled");
  RegisterNavigatorServices(nullptr);
}

TEST_F(ExplorerDocTest, SavingAndAskingFollowTheControl) {
  AddView();
  // A save the control refuses keeps the window open.
  EXPECT_FALSE(doc_->SaveDocument());
  // Unchanged: nothing is asked.
  EXPECT_TRUE(doc_->SaveModified());
  doc_->SetFlag(ProjectMember::IsModified, true);
  PushModalAnswer(u"box 7");  // No
  EXPECT_TRUE(doc_->SaveModified());
  EXPECT_FALSE(doc_->GetIsModified());
  doc_->SetFlag(ProjectMember::IsModified, true);
  PushModalAnswer(u"box 2");  // Cancel
  EXPECT_FALSE(doc_->SaveModified());
  // Without a New Project dialog a new project is cancelled.
  EXPECT_FALSE(doc_->OnNewDocument());
  EXPECT_TRUE(CProjectExplorerDoc::NewProjectCancelled());
  CProjectExplorerDoc::SetNewProjectDialog([](std::u16string& file, std::u16string& folder) {
    file = u"C:\\work\\inv\\inv.prj";
    folder = u"C:\\work\\inv";
    return true;
  });
  EXPECT_TRUE(doc_->OnNewDocument());
  EXPECT_FALSE(CProjectExplorerDoc::NewProjectCancelled());
  EXPECT_EQ(doc_->NewProjectFile(), u"C:\\work\\inv\\inv.prj");
  CProjectExplorerDoc::SetNewProjectDialog(nullptr);
}

}  // namespace
}  // namespace vorn

#include <dlfcn.h>

#include "tests/projectcontrol/project_fixture.h"

namespace vorn {
namespace {

// The real project control, made by its ProgID as the explorer's view makes it.
class ExplorerControlTest : public project::ProjectFixture {};

TEST_F(ExplorerControlTest, TheDocumentDrivesTheProjectControlByName) {
  EXPECT_EQ(CreateControlByProgId(u"TazraVornProj.ProjectControl.1"), nullptr);  // not registered yet
  void* module = dlopen(VORN_PROJECTCONTROL, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto doRegister = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer"));
  ASSERT_NE(doRegister, nullptr);
  ASSERT_EQ(doRegister(), S_OK);
  IDispatch* control = CreateControlByProgId(u"TazraVornProj.ProjectControl.1");
  ASSERT_NE(control, nullptr);
  CProjectExplorerDoc doc;
  doc.autoDelete = false;
  doc.SetDispatch(control);
  control->Release();
  TestView view;
  doc.AddView(&view);

  Write("C:\\Work\\Inv\\Stock.prj", project::Crlf("x\n\n[Project]\nDefaultDir=.\n\n[Contents]\n"));
  doc.SetText(ProjectMember::GlobalSettingsFileName, u"C:\\vorn.ini");
  doc.SetText(ProjectMember::MainProjectFileExtensions, u"wfm;rep;lab;prg");
  doc.SetPathName(u"C:\\Work\\Inv\\Stock.prj");
  EXPECT_EQ(doc.GetOpenMethodName(), u"OpenDocument");
  ASSERT_TRUE(doc.CallWithText(ProjectMember::OpenDocument, doc.GetPathName()));
  EXPECT_EQ(doc.GetProjectLocation(), u"C:\\Work\\Inv\\");
  // The control's AddFileName answers nothing, which reads false; a second
  // add of one file leaves it there once.
  EXPECT_FALSE(doc.AddFileName(u"C:\\Work\\Inv\\Main.prg", false, true));
  doc.AddFileName(u"C:\\Work\\Inv\\Util.prg", false, true);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(doc.AddFileName(u"C:\\Work\\Inv\\Main.prg", false, true));
  testing::internal::GetCapturedStderr();
  std::vector<std::u16string> files;
  ASSERT_TRUE(doc.GetList(ProjectMember::GetFileNames, files));
  EXPECT_EQ(files.size(), 2u);
  std::u16string main;
  doc.GetText(ProjectMember::MainProjectFileName, main);
  EXPECT_EQ(main, u"C:\\Work\\Inv\\Main.prg");
  EXPECT_EQ(doc.GetTargetObjectFileNames(),
            (std::vector<std::u16string>{u"C:\\Work\\Inv\\Main.pro", u"C:\\Work\\Inv\\Util.pro"}));
  EXPECT_TRUE(doc.GetIsModified());
  EXPECT_TRUE(doc.SaveDocument());
  EXPECT_FALSE(doc.GetIsModified());
  EXPECT_NE(Read("C:\\Work\\Inv\\Stock.prj").find("Util.prg"), std::string::npos);
  doc.RemoveView(&view);
}

}  // namespace
}  // namespace vorn

#include "ide/explorer/project_verbs.h"

namespace vorn {
namespace {

TEST(ProjectVerbs, ExtensionListsAndTheFilesTheyApplyTo) {
  CCommandItems verbs;
  verbs.Add(2451, u"prg;wfm");
  verbs.Add(2454, u";prg;");  // an empty piece before a ";" counts, none after the last
  verbs.AddVerb(u"Zip", u"", u"zip -q");  // an empty list: files without an extension
  verbs.AddVerb(u"View", u"txt;PRG", u"less");
  struct Case {
    const char16_t* file;
    std::vector<UINT> commands;
  } cases[] = {
      {u"C:\\p\\MAIN.PRG", {2451, 2454, 2471}},
      {u"C:\\p\\Readme", {2454, 2470}},
      {u"C:\\p.d\\Notes.txt", {2471}},
      {u"form.WFM", {2451}},
  };
  for (const Case& c : cases) EXPECT_EQ(verbs.GetCommandsForFile(c.file), c.commands) << Utf16ToUtf8(c.file);
  EXPECT_EQ(verbs.GetName(2471), u"View");
  EXPECT_EQ(verbs.GetCommandLine(2470), u"zip -q");
  EXPECT_EQ(verbs.GetCommandLine(2451), u"");
  EXPECT_EQ(verbs.GetName(2499), u"");
}

}  // namespace
}  // namespace vorn
