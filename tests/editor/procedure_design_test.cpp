// The procedure operations over a designed form's text in a kernel
// instance: the header and the methods written for the designer, one
// method's text and the exported ones, where new methods go and their
// skeletons, deleting the method at the cursor, the designer-kept lines,
// and the cursor brought back on the same text after the designer rewrote
// the file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/procedure_design.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/file_streams.h"
#include "tests/editor/kernel/test_host.h"

namespace vorn::editor {
namespace {

// Runs the procedure operations on a form's text held in a view and checks the streams they write
// and the text they leave behind. Load puts the lines into a new view and sets a CProcedureDesign
// on it; after an operation AllText reads the view's lines back and Methods the outline's names.
// One view and one design exist at a time, so a reference from an earlier Load is dead after the
// next one. Text is converted character by character, which is right for ASCII only.
std::u16string ProcWide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string ProcNarrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

std::u16string Joined(const std::vector<std::string>& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u"\r\n";
    text += ProcWide(lines[i]);
  }
  return text;
}

class ProcedureTest : public ::testing::Test {
 protected:
  ProcedureTest() {
    api = CreateEditKernelApi(1, &test::AsciiIsBlank, &test::AsciiIsWord, &test::AsciiIsUpper, &test::AsciiLower,
                              &test::AsciiUpper, &test::MoveBytes, &test::FaultingAllocator::Release,
                              &test::FaultingAllocator::Allocate, kKernelApiVersion);
    host.kernel = api;
  }
  // The design works on the view and the view on the kernel, so they are taken down in that order;
  // left to the members' own destruction, both would outlive the kernel.
  ~ProcedureTest() override {
    design.reset();
    view.reset();
    DestroyEditKernelApi(api);
  }
  CProcedureDesign& Load(const std::vector<std::string>& lines) {
    // The old design goes first, because the assignment below destroys the view it still points
    // to.
    design.reset();
    view = std::make_unique<CScrivoView>(&host, 0, true);
    std::u16string text = Joined(lines);
    view->InsertText(text.c_str());
    view->MoveTo(1, 1);
    design = std::make_unique<CProcedureDesign>(view.get());
    return *design;
  }
  // Joins the lines with "\n" and adds none behind the last, so a result ending in "\n" means that
  // the last line is empty.
  std::string AllText() {
    std::string out;
    for (int32_t line = 1; line <= view->Instance()->lineCount; ++line) {
      if (line > 1) out += "\n";
      out += ProcNarrow(design->Text().LineText(line, 400));
    }
    return out;
  }
  // Carriage returns are dropped, so the expectations can be written with "\n" alone.
  static std::string Written(const CMemTextFileStream& s) {
    std::string out = ProcNarrow(s.Text());
    std::string plain;
    for (char c : out)
      if (c != '\r') plain += c;
    return plain;
  }
  // Kinds from kOutlineMethod upward are listed, in text order and with a blank after each name,
  // and functions outside the class are among them.
  std::string Methods() {
    std::string out;
    for (const CScrivoContextInfo* e : design->Outline().Entries())
      if (e->kind >= kOutlineMethod) out += ProcNarrow(e->name) + " ";
    return out;
  }
  EditorHost host;
  KernelApi* api = nullptr;
  std::unique_ptr<CScrivoView> view;
  std::unique_ptr<CProcedureDesign> design;
};

// The tests refer to these line numbers, so a line added or removed here shifts their
// expectations.
const std::vector<std::string> kForm = {
    "",                                          // 1
    "* My form",                                 // 2
    "",                                          // 3
    "** END HEADER -- Do not remove this line",  // 4
    "local f",                                   // 5
    "class Form1 of Form",                       // 6
    "   with (this)",                            // 7
    "      height = 10",                         // 8
    "   endwith",                                // 9
    "   this.PUSHBUTTON1 = new PushButton(this)",  // 10
    "",                                          // 11
    "",                                          // 12
    "   // first one",                           // 13
    "   function PUSHBUTTON1_onClick",           // 14
    "      return",                              // 15
    "",                                          // 16
    "",                                          // 17
    "   function beta(a)",                       // 18
    "      // {Export}",                         // 19
    "      // {Export}",                         // 20
    "      return a",                            // 21
    "   // closing remark",                      // 22
    "",                                          // 23
    "endclass",                                  // 24
    "",                                          // 25
    "function outside",                          // 26
    "   return",                                 // 27
    "",                                          // 28
};

TEST_F(ProcedureTest, HeaderAndMethodsForTheDesigner) {
  CProcedureDesign& d = Load(kForm);
  CMemTextFileStream header;
  d.WriteDesignHeader(header);
  EXPECT_EQ(Written(header), "* My form\n** END HEADER -- Do not remove this line\n");

  CMemTextFileStream methods;
  EXPECT_EQ(d.WriteClassMethods(methods, true), 0);
  // The pairs of empty lines, 11-12 and 16-17, come out as one each, and the single ones at 23, 25
  // and 28 are left out. Comments before and after a method are kept.
  EXPECT_EQ(Written(methods),
            "\n   // first one\n   function PUSHBUTTON1_onClick\n      return\n"
            "\n   function beta(a)\n      // {Export}\n      // {Export}\n      return a\n"
            "   // closing remark\nendclass\nfunction outside\n   return\n");
  CMemTextFileStream without;
  // With false the functions behind ENDCLASS are left out.
  d.WriteClassMethods(without, false);
  EXPECT_EQ(Written(without).find("outside"), std::string::npos);

  CMemTextFileStream one;
  // The name is matched without case. The text ends at the method's last code line, 21, so the
  // closing remark is not part of it.
  d.GetMethodSource(one, u"BETA");
  EXPECT_EQ(Written(one), "   function beta(a)\n      // {Export}\n      // {Export}\n      return a\n");

  // Only beta has the mark on the second line after its function line.
  std::u16string exported;
  d.GetExportedMethodTexts(&exported);
  EXPECT_NE(exported.find(u"function beta"), std::u16string::npos);
  EXPECT_EQ(exported.find(u"PUSHBUTTON1_onClick"), std::u16string::npos);

  // From here on `d` refers to a destroyed design.
  CProcedureDesign& bare = Load({"** END HEADER", "class F of Form", "endclass"});
  CMemTextFileStream onlyMarker;
  bare.WriteDesignHeader(onlyMarker);
  // The text has just the bare marker, but the header is written with the complete marker line.
  EXPECT_EQ(Written(onlyMarker), "** END HEADER -- Do not remove this line\n");
  CMemTextFileStream noMethods;
  EXPECT_EQ(bare.WriteClassMethods(noMethods, true), 4);
  // The class's closing line is written even when there is no method in front of it.
  EXPECT_EQ(Written(noMethods), "endclass\n");
}

TEST_F(ProcedureTest, MarkedExportOnTheFirstLineIsNotExported) {
  CProcedureDesign& d = Load({"class F of Form", "   function a", "      // {Export}", "      return", "endclass"});
  std::u16string exported;
  d.GetExportedMethodTexts(&exported);
  EXPECT_EQ(exported, u"");
}

TEST_F(ProcedureTest, MethodSkeletonsGoWhereTheyBelong) {
  CProcedureDesign& d = Load(kForm);
  std::u16string indent;
  // The parameters are passed by pointer; with nullptr, as for alpha below, the function line gets
  // no parentheses.
  std::u16string parameters = u"a, b";
  // Into the class, after a non-empty line: an empty line first.
  MethodBodyPlace place = d.InsertMethodText(u"gamma", &parameters, u"", &indent, 22, false);
  EXPECT_EQ(indent, u"   ");
  EXPECT_EQ(place.line, 24);
  EXPECT_EQ(place.column, 7);
  std::string text = AllText();
  EXPECT_NE(text.find("      return a\n\n   function gamma(a, b)\n      \n      return\n   // closing remark"),
            std::string::npos)
      << text;

  // The cursor in the class's properties: the new method goes before endclass.
  CProcedureDesign& e = Load(kForm);
  view->MoveTo(8, 1);
  ASSERT_TRUE(e.AddMethodSkeleton());
  // The new method stands behind beta and before the function outside, which means at the end of
  // the class. "Method" is used without a number because it was free.
  EXPECT_EQ(Methods(), "PUSHBUTTON1_onClick beta Method outside ");
  // The cursor waits on the empty body line below the function line.
  EXPECT_EQ(view->Position()->cursorLine, e.Outline().FindMethod(u"Form1", u"Method")->firstLine + 1);
  ASSERT_TRUE(e.AddMethodSkeleton());  // the cursor is in Method's body now: refused, so before endclass again
  EXPECT_EQ(Methods(), "PUSHBUTTON1_onClick beta Method Method1 outside ");

  // A handler goes in name order among the class's methods.
  CProcedureDesign& f = Load(kForm);
  int32_t line = f.FindMethodInsertLine(u"alpha");
  f.InsertMethodText(u"alpha", nullptr, u"Form::onOpen", nullptr, line, true);
  EXPECT_EQ(Methods(), "PUSHBUTTON1_onClick alpha beta outside ");
  // A non-empty third argument makes the skeleton return a call of that name instead of a plain
  // return.
  EXPECT_NE(AllText().find("function alpha\n      \n      return Form::onOpen()"), std::string::npos);
  // Capitals sort before small letters here: "QUIET" comes after "PUSHBUTTON1_onClick" but before
  // "alpha", as the character codes order them.
  line = f.FindMethodInsertLine(u"QUIET");
  f.InsertMethodText(u"QUIET", nullptr, u"", nullptr, line, false);
  EXPECT_EQ(Methods(), "PUSHBUTTON1_onClick QUIET alpha beta outside ");
  // An empty name gives the class's last line, which puts a method at the end of the class.
  EXPECT_EQ(f.FindMethodInsertLine(u""), f.Outline().At(size_t(f.FormClassIndex()))->lastLine);

  CProcedureDesign& g = Load({"class F of Form", "", "   function bb", "   return", "", "   function dd", "   return",
                              "endclass"});
  // The line is looked up again for each name, since each insertion moves the lines below it.
  // Starting from bb and dd, cc goes between them, aa before the first and ee behind the last.
  for (const char16_t* name : {u"cc", u"aa", u"ee"}) g.InsertMethodText(name, nullptr, u"", nullptr,
                                                                           g.FindMethodInsertLine(name), false);
  EXPECT_EQ(Methods(), "aa bb cc dd ee ");

  CProcedureDesign& plain = Load({"x = 1"});
  EXPECT_EQ(plain.FindMethodInsertLine(u"a"), 1);
}

TEST_F(ProcedureTest, DeletingTheMethodAtTheCursor) {
  CProcedureDesign& d = Load(kForm);
  view->MoveTo(15, 3);
  std::u16string cls, name;
  // The result is the kind of the deleted entry, and the two strings receive its class and name.
  EXPECT_EQ(d.DeleteMethodAtCursor(&cls, &name), kOutlineMethod);
  EXPECT_EQ(name, u"PUSHBUTTON1_onClick");
  EXPECT_EQ(Methods(), "beta outside ");
  EXPECT_NE(AllText().find("   // first one\n   function beta(a)"), std::string::npos) << AllText();
  view->MoveTo(8, 1);
  EXPECT_EQ(d.DeleteMethodAtCursor(), 0);
  // The last method of the text goes with the empty lines after it.
  view->MoveTo(view->Instance()->lineCount - 1, 1);
  EXPECT_EQ(d.DeleteMethodAtCursor(), kOutlineMethod);
  EXPECT_EQ(Methods(), "beta ");
  // "endclass" and one "\n" are 9 characters, so a single empty line remains behind the class.
  EXPECT_EQ(AllText().substr(AllText().size() - 9), "endclass\n");
}

TEST_F(ProcedureTest, EventHandlersAreFunctionMembers) {
  InitNameTable();
  CProcedureDesign& d = Load(kForm);
  uint16_t id = InternQualifiedName(u"Form1", u"PUSHBUTTON1_onClick");
  // Being a method of the form is not enough: the id counts only after MarkEventHandlers has given
  // the entry the handler kind.
  EXPECT_FALSE(d.IsFunctionMember(id));
  d.Outline().MarkEventHandlers({id});
  EXPECT_TRUE(d.IsFunctionMember(id));
  EXPECT_FALSE(d.IsFunctionMember(InternQualifiedName(u"Form1", u"beta")));
}

TEST_F(ProcedureTest, DesignerRegion) {
  CProcedureDesign& d = Load(kForm);
  d.MarkDesignerRegion();
  EXPECT_EQ(d.RegionFirst(), 6);
  EXPECT_EQ(d.RegionLast(), 10);
  EXPECT_EQ(view->GetLineAttribute(8) & kDesignerRegionAttribute, kDesignerRegionAttribute);
  EXPECT_EQ(view->GetLineAttribute(14) & kDesignerRegionAttribute, 0);
  EXPECT_FALSE(d.DesignerRegionTouched());
  // Taking the attribute off one line inside the region is enough for it to count as touched.
  view->SetLineAttributes(8, 8, kDesignerRegionAttribute, false);
  EXPECT_TRUE(d.DesignerRegionTouched());
  d.ClearDesignerRegion();
  // After clearing there is no region left to compare, so missing attributes no longer count.
  EXPECT_FALSE(d.DesignerRegionTouched());
  EXPECT_EQ(view->GetLineAttribute(7) & kDesignerRegionAttribute, 0);
}

TEST_F(ProcedureTest, TheCursorStaysOnItsTextAcrossARewrite) {
  CProcedureDesign& d = Load(kForm);
  view->Position()->windowHeight = 10;  // a window of ten lines
  view->MoveTo(21, 9);
  view->Position()->firstVisibleLine = 18;
  // The snapshot is filed under this path; LoadDesignText has to be given the same path to find
  // it.
  d.StoreSnapshot(u"/tmp/Temp1.wfm");
  EXPECT_TRUE(HasDesignSnapshot(u"/tmp/Temp1.wfm"));
  // The designer wrote two more properties above the methods.
  std::vector<std::string> rewritten = kForm;
  // Position 8 is behind "height = 10", so the two lines push beta from 18 to 20 and the cursor's
  // line from 21 to 23.
  rewritten.insert(rewritten.begin() + 8, {"      width = 4", "      top = 2"});
  d.LoadDesignText(Joined(rewritten), u"/tmp/Temp1.wfm", u"Form1");
  EXPECT_EQ(view->Position()->cursorLine, 23);
  EXPECT_EQ(view->Position()->cursorColumn, 9);
  EXPECT_EQ(ProcNarrow(d.Text().LineText(23, 100)), "      return a");
  EXPECT_EQ(view->Position()->firstVisibleLine, 20);
  // Loading uses the snapshot up, so a later load under this path does not restore the old cursor
  // again.
  EXPECT_FALSE(HasDesignSnapshot(u"/tmp/Temp1.wfm"));
  EXPECT_EQ(d.className, u"Form1");
}

}  // namespace
}  // namespace vorn::editor
