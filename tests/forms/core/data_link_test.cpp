// A control bound through its dataLink: to a field of a table open in a
// work area (read at every move, written back, read by an outside reader),
// to a memory variable and to a Field object, and what it refuses.
#include "forms/core/data_link.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "data/engine/data_layer.h"
#include "data/objects/field_object.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/names.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

// Hands back what the command wrote to its standard output. The callers add 2>&1, so a Python
// traceback lands in the compared text too and shows up in the failed check; the exit status is
// not looked at.
std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "no shell";
  char line[256];
  while (fgets(line, sizeof line, pipe)) out += line;
  pclose(pipe);
  return out;
}

struct DataLinkTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    InitInterpreter();
    InitCompiler();
    data::InitDataLayer();
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/data_link_XXXXXX";
    folder = mkdtemp(pattern);
    // people: PAID L, COLOUR C(6); two rows, the first paid.
    const std::string made = Shell("/usr/bin/python3 -c \"import dbf\nt = dbf.Table('" + Table() +
                                   "', 'paid L; colour C(6)', dbf_type='db3')\nt.open(dbf.READ_WRITE)\n"
                                   "t.append((True, 'Red'))\nt.append((False, 'Blue'))\nt.close()\" 2>&1");
    ASSERT_EQ(made, "");
    form = new CDefWind();
    box = new TestControl(form, kKindCheckBox);
  }
  // Undoes SetUp from the inside out: the control before the form that holds it, then the open
  // tables, then the data layer, and the folder with the table file only after those are closed.
  void TearDown() override {
    box->Release();
    form->Release();
    RunCommandLine(u"CLOSE ALL");
    data::ShutdownDataLayer();
    std::filesystem::remove_all(folder);
    FormFixture::TearDown();
  }
  std::string Table() const { return folder + "/people.dbf"; }
  void Use() { RunCommandLine(u"USE " + Utf8ToUtf16(Table())); }
  // The text is let go also when the link refuses it.
  static void Link(CPellanPanelObject* c, std::u16string_view text) {
    CVar v{};
    ReleaseCellOnExit release{v};  // a refused link raises
    v.SetString(text);
    c->Link().Assign(v);
  }
  static std::u16string LinkText(CPellanPanelObject* c) {
    CVar v{};
    c->Link().Read(v);
    // The characters are copied out before the cell is released.
    std::u16string text(v.View());
    v.Release();
    return text;
  }
  // Gives 0 or 1 for a logical value and -1 when there is no cell or it has another type, so a
  // missing value is never taken for .F. The linked value is asked for anew at each call, which is
  // how the tests see a move of the record pointer.
  static int Logical(CPellanPanelObject* c) {
    VarType* v = c->Link().LinkedValue();
    return v && v->type == kTypeLogical ? v->Int() : -1;
  }
  std::string folder;
  CDefWind* form = nullptr;
  TestControl* box = nullptr;
};

TEST_F(DataLinkTest, AFieldOfAWorkAreaIsReadAtEveryMoveAndWrittenBack) {
  Use();
  Link(box, u"people->paid");
  EXPECT_EQ(LinkText(box), u"people->paid");
  EXPECT_TRUE(box->Link().IsBound());
  EXPECT_NE(box->Link().Field(), nullptr);
  EXPECT_EQ(Logical(box), 1);
  RunCommandLine(u"SKIP");
  EXPECT_EQ(Logical(box), 0);
  CVar yes{};
  yes.SetLogical(1);
  // The pointer is on the second row here, so this turns its PAID from false to true.
  EXPECT_EQ(box->Link().AssignValue(yes), 1);
  EXPECT_EQ(Logical(box), 1);
  // At the end of the rows a check box shows unchecked.
  RunCommandLine(u"GO BOTTOM");
  // The last row now holds true, so the 0 expected next cannot be a value left over from it.
  RunCommandLine(u"SKIP");
  EXPECT_EQ(Logical(box), 0);
  // The link is dropped and the table closed first, because the reader below is another process
  // and sees only what has reached the file.
  Link(box, u"");
  RunCommandLine(u"USE");
  EXPECT_EQ(Shell("/usr/bin/python3 -c \"import dbfread\nprint([r['PAID'] for r in dbfread.DBF('" + Table() +
                  "')])\" 2>&1"),
            "[True, True]\n");
}

TEST_F(DataLinkTest, RefusedLinksKeepTheOldOne) {
  Use();
  Link(box, u"paid");  // a field of the selected area
  ASSERT_NE(box->Link().Field(), nullptr);
  struct Case {
    const char16_t* text;
    std::string error;
  };
  // Each expected error is the number, a blank and the detail: an unknown alias is named in
  // capitals, a wrong field gives back the whole text as typed.
  const Case cases[] = {
      {u"1+", "63 1+"},
      {u"nosuch->paid", "178 NOSUCH"},
      {u"people->nosuch", "63 people->nosuch"},
  };
  for (const Case& c : cases) {
    // A good link is in place at each try, so both its text and its field must survive the error.
    EXPECT_EQ(ErrorOf([&] { Link(box, c.text); }), c.error) << Utf16ToUtf8(c.text);
    EXPECT_EQ(LinkText(box), u"paid");
    EXPECT_NE(box->Link().Field(), nullptr);
  }
  CVar five{};
  five.SetInt(5);
  EXPECT_EQ(ErrorOf([&] { box->Link().Assign(five); }), "163 CHARACTER");
  RunCommandLine(u"PUBLIC plain");
  RunCommandLine(u"plain = NEW Object()");
  VarType* plain = MemoryVariableCell(InternNameString(u"plain"));
  // Makes sure the variable really holds an object, so the 388 below is about the kind of object
  // and not about an empty cell.
  ASSERT_TRUE(plain && plain->type == kTypeObject);
  EXPECT_EQ(ErrorOf([&] { box->Link().Assign(*plain); }), "388 ");
  EXPECT_EQ(LinkText(box), u"paid");
  Link(box, u"");
  EXPECT_EQ(LinkText(box), u"");
  EXPECT_FALSE(box->Link().IsLinked());
  EXPECT_EQ(box->Link().Field(), nullptr);
}

TEST_F(DataLinkTest, AMemoryVariableTakesTheWrittenValue) {
  RunCommandLine(u"PUBLIC shown");
  RunCommandLine(u"shown = .F.");
  Link(box, u"m.shown");
  EXPECT_TRUE(box->Link().IsLinked());
  // A link to a variable counts as linked but not as bound; the field of a work area in the first
  // test is bound.
  EXPECT_FALSE(box->Link().IsBound());
  // The text T arrives in the variable as a logical 1, not as a string.
  EXPECT_EQ(box->Link().AssignValueFromText(u"T"), 1);
  VarType* shown = MemoryVariableCell(InternNameString(u"shown"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->type, kTypeLogical);
  EXPECT_EQ(shown->Int(), 1);
  // Unlinked, the control keeps the value itself.
  Link(box, u"");
  CVar seven{};
  seven.SetInt(7);
  EXPECT_EQ(box->Link().AssignValue(seven), 1);
  EXPECT_EQ(box->ValueCell().Int(), 7);
}

TEST_F(DataLinkTest, AFieldObjectReadsBackAsTheObject) {
  auto* field = new data::CFieldProps(data::kFieldFree);
  field->fieldName = u"FREE";
  field->value.SetString(std::u16string_view(u"abc"));
  ISupports* object = field->GetDispatch();
  CVar cell{};
  cell.SetObject(object);
  box->Link().Assign(cell);
  CVar back{};
  box->Link().Read(back);
  EXPECT_EQ(back.type, kTypeObject);
  EXPECT_EQ(back.Ptr<ISupports>(0), object);
  // Linking alone already brings the field's value into the control.
  EXPECT_EQ(box->ValueCell().View(), u"abc");
  CVar text{};
  text.SetString(std::u16string_view(u"xyz"));
  box->Link().AssignValue(text);
  EXPECT_EQ(field->value.View(), u"xyz");
  // The control lets go of the field before the test gives up its own references.
  Link(box, u"");
  back.Release();
  text.Release();
  cell.Release();
  object->Release();
}

}  // namespace
}  // namespace vorn
