// The Designer's file handling: save() writes the source through the
// registered writer into a temporary file beside the design that replaces
// it, keeping the old design as its backup copy, and a failing writer
// leaves the design untouched; the design kind by class kind and custom
// flag; the class names read from a source file; whether a control is
// inherited by its member's flags in its parent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/file_names.h"
#include "engine/objects/notify.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"
#include "forms/language/designer_class.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/file_resolution.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// An object a Designer accepts: it answers the form windows' interface 71
// and reports a class kind.
class DesignedBag final : public CBDispatchBag {
 public:
  explicit DesignedBag(std::u16string kind) : kind_(std::move(kind)) {}
  ISupports* QueryInterface(int id) override {
    if (id == kIidStreamInstance) return Self();
    return CBDispatchBag::QueryInterface(id);
  }
  std::u16string ClassNameText2() override { return kind_; }

 private:
  // A private destructor rules out a DesignedBag on the stack or a plain delete by a test; the
  // tests take Self() and end the object with Release instead.
  ~DesignedBag() override = default;
  std::u16string kind_;
};

// Stands in for the real source generator: it returns a fixed text whatever name it is asked for,
// and records the name and custom flag so that a test can see what Save() passed.
struct TestWriter final : IDesignSourceWriter {
  std::string text = "** END HEADER\nCLASS ordersFORM OF FORM\nENDCLASS\n";
  std::u16string className;
  bool custom = false;
  bool fail = false;
  std::string WriteSource(ISupports*, std::u16string_view name, bool isCustom, std::u16string_view) override {
    // The throw comes before the two assignments, so a failed call leaves className and custom as
    // they were.
    if (fail) ThrowRuntimeError(198, u"test writer");
    className = name;
    custom = isCustom;
    return text;
  }
};

// Gives an object a member of that name (made when it has none).
void SetMember(ISupports* object, const char16_t* name, const VarType& value) {
  IBDispatch* members = GetMemberContainer(object);
  uint32_t id = 0;
  // The call passes 8 here, while the plain lookups further down pass 0 and expect the member to
  // exist. ASSERT_TRUE returns from this helper alone: the calling test is marked failed but goes
  // on without the member.
  ASSERT_TRUE(members && members->FindMember(InternNameString(name), &id, 8));
  members->SetMember(id, value);
}

std::string ReadAll(const fs::path& path) {
  // Binary mode keeps line ends as they are on disk, so the result compares byte for byte with the
  // writer's text. A missing file reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order; sorting lets a test compare the
  // listing with a literal. Capitals sort before small letters, so "Backup of orders.wfm" precedes
  // "orders.wfm".
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test an empty folder of its own, so a test can compare the whole listing and notice a
// stray temporary file or backup. The fixture holds one reference to the designed object and one
// to the Designer's object; designer is a plain pointer reached through designerObject and must
// not be used once that is released.
struct DesignerFiles : testing::Test {
  fs::path folder;
  TestWriter writer;
  ISupports* object = nullptr;
  ISupports* designerObject = nullptr;
  CDesigner* designer = nullptr;

  void SetUp() override {
    InitNameTable();
    InitObjectNameId();
    Errors() = ErrorState{};
    RegisterDesignerClass();
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/vorn-designer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    RegisterDesignSourceWriter(&writer);
    object = (new DesignedBag(u"FORM"))->Self();
  }
  void TearDown() override {
    // Null when the test never called Design() or has already released the Designer itself. The
    // Designer goes before the object it designs.
    if (designerObject) designerObject->Release();
    object->Release();
    // The registered pointer is the address of a fixture member, so it has to be withdrawn before
    // the fixture is destroyed.
    RegisterDesignSourceWriter(nullptr);
    fs::remove_all(folder);
  }
  // The Designer is given Windows paths while the checks on disk use host paths; this joins the
  // name to the folder on the host side and then converts it.
  std::u16string WindowsName(const char* name) { return HostToWindowsPath((folder / name).string()); }
  // Null makes an untitled design, one with an empty file name. Call it once per test: a second
  // call would overwrite designerObject without releasing the first. The assertion at its end
  // returns from Design() alone, not from the test.
  void Design(const char* fileName) {
    designerObject = NewDesignerObject(object, fileName ? WindowsName(fileName) : u"");
    designer = DesignerOf(designerObject);
    ASSERT_NE(designer, nullptr);
  }
};

TEST_F(DesignerFiles, SaveReplacesTheDesignAndKeepsTheOldOneAsItsBackup) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before Save() gets to it.
  std::ofstream(folder / "orders.wfm") << "old design";
  Design("orders");  // the form kind's extension is added
  // With false as its second argument FileName() reports the current name; with true it sets the
  // name and returns the result.
  EXPECT_EQ(Utf16ToUtf8(designer->FileName({}, false)), Utf16ToUtf8(WindowsName("orders.wfm")));
  EXPECT_TRUE(designer->Unsaved(false, false));
  // Nested inside another design operation, the process-wide flag stays set.
  DesignerBusyFlag() = true;
  EXPECT_TRUE(designer->Save());
  EXPECT_TRUE(DesignerBusyFlag());
  // The flag belongs to the process, so it is put back by hand or it would reach the tests that
  // run after this one.
  DesignerBusyFlag() = false;
  EXPECT_EQ(ReadAll(folder / "orders.wfm"), writer.text);
  EXPECT_EQ(ReadAll(folder / "Backup of orders.wfm"), "old design");
  // Nothing else is left beside them.
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"Backup of orders.wfm", "orders.wfm"}));
  EXPECT_FALSE(designer->Unsaved(false, false));
  // An object of a built-in class is written as a class named after the file.
  EXPECT_EQ(Utf16ToUtf8(writer.className), "ordersForm");
  // The name is the file's base name followed by the kind: orders.wfm gives ordersForm, and with
  // the custom flag set fresh.wfm gives freshCForm.
  EXPECT_EQ(Utf16ToUtf8(designer->DefaultClassName()), "ordersForm");
  EXPECT_FALSE(writer.custom);
  // The design's name is held while the Designer has it.
  EXPECT_TRUE(GetFileNameManager().Holds(WindowsName("orders.wfm")));
  // Renaming moves the hold: the old name is let go and the new one taken in the same call.
  designer->FileName(WindowsName("other.wfm"), true);
  EXPECT_FALSE(GetFileNameManager().Holds(WindowsName("orders.wfm")));
  EXPECT_TRUE(GetFileNameManager().Holds(WindowsName("other.wfm")));
  designerObject->Release();
  // The release is done here to see the name let go with the Designer; the null keeps TearDown
  // from releasing it a second time.
  designerObject = nullptr;
  EXPECT_FALSE(GetFileNameManager().Holds(WindowsName("other.wfm")));
}

TEST_F(DesignerFiles, ANewDesignFileHasNoBackup) {
  Design("fresh.wfm");
  // The custom flag is set after the name, and the extension is not worked out again: the file
  // stays fresh.wfm, although a custom form named without an extension would get .cfm.
  designer->Custom(true, true);
  EXPECT_TRUE(designer->Save());
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"fresh.wfm"}));
  EXPECT_EQ(Utf16ToUtf8(designer->DefaultClassName()), "freshCForm");
  EXPECT_TRUE(writer.custom);
}

TEST_F(DesignerFiles, AFailingWriterLeavesTheDesignInPlace) {
  std::ofstream(folder / "orders.wfm") << "old design";
  Design("orders.wfm");
  writer.fail = true;
  EXPECT_THROW(designer->Save(), RuntimeError);
  EXPECT_EQ(ReadAll(folder / "orders.wfm"), "old design");
  // The listing shows that a failed save leaves neither a temporary file nor a backup copy behind.
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"orders.wfm"}));
  EXPECT_TRUE(designer->Unsaved(false, false));
}

TEST_F(DesignerFiles, WithoutASourceWriterSaveStopsWith198AndTouchesNothing) {
  std::ofstream(folder / "orders.wfm") << "old design";
  Design("orders.wfm");
  RegisterDesignSourceWriter(nullptr);
  try {
    designer->Save();
    // Reached when Save() returns normally; without it the test would pass with no error thrown.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 198);
    // TestWriter's own failure uses number 198 as well, so the argument is what tells a missing
    // writer from a failing one.
    EXPECT_EQ(Utf16ToUtf8(e.argument), "(source writer)");
  }
  EXPECT_EQ(ReadAll(folder / "orders.wfm"), "old design");
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"orders.wfm"}));
}

TEST_F(DesignerFiles, AnUntitledDesignAsksForItsNameAndACancelSavesNothing) {
  // Static, so that the dialog lambda can read it without a capture. An empty optional is the
  // user's cancel.
  static std::optional<std::u16string> answer;
  // A copy of the current services with just the dialog replaced. Its address is registered below,
  // so it must be withdrawn before this local goes out of scope.
  FileResolverServices services = FileResolver();
  services.fileDialog = [](const FileDialogAsk& ask) {
    EXPECT_TRUE(ask.save);
    // The dialog offers form files, the kind of this design.
    EXPECT_NE(ask.filter.find(u"*.wfm"), std::u16string::npos) << Utf16ToUtf8(ask.filter);
    return answer;
  };
  SetFileResolverServices(&services);
  Design(nullptr);
  answer.reset();
  EXPECT_FALSE(designer->Save());
  EXPECT_TRUE(FolderNames(folder).empty());
  // The dialog's answer has no extension; the design's kind adds one, so "chosen" is saved as
  // chosen.wfm.
  answer = WindowsName("chosen");
  EXPECT_TRUE(designer->Save());
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"chosen.wfm"}));
  SetFileResolverServices(nullptr);
}

// The member of that name in an object: its dynamic flags.
uint32_t MemberFlags(ISupports* object, const char16_t* name) {
  uint32_t id = 0;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_TRUE(GetMemberContainer(object)->FindMember(InternNameString(name), &id, 0));
  return QueryAs<IBDispatchBag>(object, kIidDispatchBag)->GetDynamicFlags(id);
}

TEST_F(DesignerFiles, TheDesignSurfaceShowsTheDesignedObjectAndItsFile) {
  Design("orders");
  auto* surface = QueryAs<IDesignSurface>(designerObject, kIidDesignSurface);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->SurfaceObject(), object);
  EXPECT_EQ(surface->InspectedObject(), object);
  EXPECT_EQ(surface->SourceFileKind(), 1);
  designer->Custom(true, true);
  EXPECT_EQ(surface->SourceFileKind(), 3);
  EXPECT_EQ(Utf16ToUtf8(surface->FileNameBuffer()), Utf16ToUtf8(WindowsName("orders.wfm")));
  // Paths in the design's folder lose the folder; others stay whole.
  EXPECT_EQ(Utf16ToUtf8(surface->RelativeToFolder(WindowsName("logo.bmp"))), "logo.bmp");
  EXPECT_EQ(Utf16ToUtf8(surface->RelativeToFolder(u"D:\\art\\logo.bmp")), "D:\\art\\logo.bmp");
  // A save notice clears unsaved and source changed.
  designer->SetSourceChanged(true);
  surface->SetModified(false);
  EXPECT_FALSE(designer->Unsaved(false, false));
  EXPECT_FALSE(designer->SourceChanged());
}

TEST_F(DesignerFiles, ADesignFileOfAnotherNameIsToldToThoseWhoWatch) {
  InstallNotifySinks();  // as the object model's start-up does
  Design("orders.wfm");
  static int notices = 0;
  // The static counter outlives the test body, so it is set to zero again in case the test is
  // repeated in one process.
  notices = 0;
  auto* notify = QueryAs<INotify>(designerObject, kIidNotify);
  ASSERT_NE(notify, nullptr);
  const uint32_t cookie = notify->Advise(kSinkTellChange, [](uintptr_t, ISupports*, uint32_t) -> uint32_t {
    ++notices;
    return 0;
  }, 0, 0, 0);
  designer->FileName(WindowsName("ORDERS.WFM"), true);
  EXPECT_EQ(notices, 0) << "the same name in other case";
  designer->FileName(WindowsName("other"), true);
  EXPECT_EQ(notices, 1);
  // Taking the name away is also a change of name and is told like the others.
  designer->FileName(u"", true);
  EXPECT_EQ(notices, 2);
  notify->Unadvise(cookie);
}

TEST_F(DesignerFiles, AnUpdateMarksTheObjectsOwnChildrenDownTheTree) {
  ISupports* box = (new DesignedBag(u"CONTAINER"))->Self();
  ISupports* inner = (new DesignedBag(u"ENTRYFIELD"))->Self();
  ISupports* stranger = (new DesignedBag(u"FORM"))->Self();
  CVar cell;
  // Stores an object under a name in the holder, using one shared cell that is emptied before and
  // released after each store. A parent link and the holder's member are two separate calls, since
  // a child is recognised by both.
  const auto put = [&cell](ISupports* holder, const char16_t* name, ISupports* value) {
    cell.MakeEmpty();
    cell.SetObject(value);
    SetMember(holder, name, cell);
    cell.Release();
  };
  put(box, u"parent", object);
  put(object, u"BOX", box);
  put(inner, u"parent", box);
  put(box, u"INNER", inner);
  // A member whose value belongs to another object is no child.
  put(object, u"OTHER", stranger);
  Design("orders.wfm");
  ASSERT_TRUE(designer->Update());
  EXPECT_TRUE(MemberFlags(object, u"BOX") & kSlotChild);
  EXPECT_TRUE(MemberFlags(box, u"INNER") & kSlotChild);
  EXPECT_FALSE(MemberFlags(object, u"OTHER") & kSlotChild);
  EXPECT_FALSE(MemberFlags(box, u"parent") & kSlotChild);  // its parent is no child of it
  // A control taken to another parent loses the mark at the next update.
  put(inner, u"parent", stranger);
  designer->Update();
  EXPECT_FALSE(MemberFlags(box, u"INNER") & kSlotChild);
  // The parent links and the holders' members refer to each other in loops, so they are cleared
  // before the references are released.
  for (ISupports* o : {inner, box}) ClearMemberByName(o, u"parent");
  ClearMemberByName(object, u"BOX");
  ClearMemberByName(object, u"OTHER");
  ClearMemberByName(box, u"INNER");
  for (ISupports* o : {inner, box, stranger}) o->Release();
}

TEST(DesignerKinds, TheExtensionFollowsTheClassKindAndTheCustomFlag) {
  InitNameTable();
  InitObjectNameId();
  RegisterDesignerClass();
  struct Case {
    const char16_t* kind;  // null: no object
    bool custom;
    const char* name;
  };
  // Kinds match in any case. The custom flag changes the extension of forms, data modules and
  // reports, a custom menu has mnu, and an unlisted kind such as Grid behaves like no object: no
  // extension when plain, cc when custom.
  const Case cases[] = {
      {u"FORM", false, "x.wfm"},       {u"form", true, "x.cfm"},        {u"DataModule", false, "x.dmd"},
      {u"DATAMODULE", true, "x.cdm"},  {u"REPORT", false, "x.rep"},     {u"Report", true, "x.crp"},
      {u"MENU", true, "x.mnu"},        {u"POPUP", false, "x.pop"},      {u"Grid", false, "x"},
      {u"Grid", true, "x.cc"},         {nullptr, false, "x"},           {nullptr, true, "x.cc"},
  };
  for (const Case& c : cases) {
    ISupports* object = c.kind ? (new DesignedBag(c.kind))->Self() : nullptr;
    ISupports* designerObject = NewDesignerObject(object, u"");
    CDesigner* designer = DesignerOf(designerObject);
    // Set before the name, because the extension is chosen when the name is set: DataModule with
    // custom on turns "x" into x.cdm.
    designer->Custom(c.custom, true);
    EXPECT_EQ(Utf16ToUtf8(designer->FileName(u"x", true)), c.name)
        << (c.kind ? Utf16ToUtf8(c.kind) : "no object") << " custom " << c.custom;
    // A name with an extension and the empty name stay as they are.
    EXPECT_EQ(Utf16ToUtf8(designer->FileName(u"x.txt", true)), "x.txt");
    EXPECT_EQ(Utf16ToUtf8(designer->FileName(u"", true)), "");
    EXPECT_TRUE(designer->Flags() & CDesigner::kUntitled);
    designerObject->Release();
    if (object) object->Release();
  }
}

TEST(DesignerSources, TheFirstClassOfAFileAndWhetherItIsCustom) {
  char pattern[] = "/tmp/vorn-designer-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  // The first two CLASS lines sit in a star comment and in a block comment that runs over two
  // lines, so neither counts. Orders is found despite small letters, leading blanks and a trailing
  // comment, and Second makes the count 2.
  std::ofstream(folder / "a.cfm") << "* CLASS Commented OF FORM\n/* CLASS Hidden\n   OF FORM */\n"
                                     "  class Orders of FORM custom  // first\nCLASS Second OF Orders\n";
  // The word inside a string and the longer word classic are no class declarations, so reading
  // succeeds with a count of 0.
  std::ofstream(folder / "b.prg") << "? \"no class\"\nclassic = 1\n";
  SourceClassNames names;
  ASSERT_TRUE(ReadSourceClassNames(HostToWindowsPath((folder / "a.cfm").string()), names));
  EXPECT_EQ(Utf16ToUtf8(names.first), "Orders");
  EXPECT_TRUE(names.firstIsCustom);
  EXPECT_EQ(names.count, 2u);
  // The same names object is passed again; the count falls from 2 to 0, so a read does not add to
  // the earlier result.
  ASSERT_TRUE(ReadSourceClassNames(HostToWindowsPath((folder / "b.prg").string()), names));
  EXPECT_EQ(names.count, 0u);
  EXPECT_FALSE(ReadSourceClassNames(HostToWindowsPath((folder / "none.prg").string()), names));
  fs::remove_all(folder);
}

TEST(DesignerInheritance, AControlIsInheritedByItsMembersFlagsInItsParent) {
  InitNameTable();
  InitObjectNameId();
  RegisterDesignerClass();
  // This Designer has no object of its own: IsInherited() works from the control it is given,
  // through that control's name and parent members.
  ISupports* designerObject = NewDesignerObject(nullptr, u"");
  CDesigner* designer = DesignerOf(designerObject);
  ISupports* parent = (new DesignedBag(u"FORM"))->Self();
  ISupports* control = (new DesignedBag(u"CONTAINER"))->Self();
  CVar cell;
  cell.MakeEmpty();
  cell.SetString(u"BOX");
  SetMember(control, u"name", cell);
  cell.Release();
  cell.MakeEmpty();
  cell.SetObject(parent);
  SetMember(control, u"parent", cell);
  cell.Release();
  cell.MakeEmpty();
  cell.SetObject(control);
  SetMember(parent, u"BOX", cell);
  cell.Release();
  uint32_t id = 0;
  ASSERT_TRUE(GetMemberContainer(parent)->FindMember(InternNameString(u"BOX"), &id, 0));
  auto* bag = QueryAs<IBDispatchBag>(parent, kIidDispatchBag);
  ASSERT_NE(bag, nullptr);
  struct Case {
    uint32_t flags, word;
    bool inherited;
  };
  // Either value can decide: flags 0x80 or 0x100 mark the control as inherited, and so does the
  // word 1 with no flags, while 0x40 and the word 2 do not.
  const Case cases[] = {{0, 0, false}, {0x80, 0, true}, {0x40, 0, false}, {0x100, 0, true}, {0, 1, true}, {0, 2, false}};
  for (const Case& c : cases) {
    bag->SetDynamicFlags(id, c.flags);
    bag->SetDynamicWord(id, c.word);
    EXPECT_EQ(designer->IsInherited(control), c.inherited) << c.flags << " " << c.word;
  }
  EXPECT_FALSE(designer->IsInherited(nullptr));
  // The control still names its parent, but the parent no longer holds it under BOX, so it counts
  // as not inherited.
  ClearMemberByName(parent, u"BOX");
  EXPECT_FALSE(designer->IsInherited(control));
  ClearMemberByName(control, u"parent");
  control->Release();
  parent->Release();
  designerObject->Release();
}

}  // namespace
}  // namespace vorn
