// The outline of source texts in a kernel instance: one table of texts and
// the entries they give (kind, class, name, first and last line), then the
// queries over outlines: the entry at a line, where a new method may go,
// indents and free names, cursors mapped onto a new outline, the pool, and
// the outlines of views over one kernel emptied together.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/outline_parser.h"
#include "editor/outline_view.h"
#include "editor/scrivo_view.h"
#include "engine/compiler/name_table.h"
#include "tests/editor/kernel/test_host.h"

namespace vorn::editor {
namespace {

// Feeds small program texts to the outline parser and compares the entries and query answers with
// literal expectations, in which lines and columns count from 1. NewView types the lines into a
// view on the fixture's kernel, a ViewOutlineText reads that view, and Build fills an outline from
// it; Entries then flattens the outline into a string, so that a complete result is compared at
// once. The views of a test share one host and one kernel and have to be gone before the kernel is
// destroyed. Text is converted character by character, which is right for ASCII only.
std::u16string OutlineWide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::string OutlineNarrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

class OutlineTest : public ::testing::Test {
 protected:
  // The allocator is reset before the kernel is created, because the kernel is handed its Allocate
  // and Release functions. The host gets the kernel pointer here, before NewView passes the host
  // to a view.
  OutlineTest() {
    test::FaultingAllocator::Reset();
    api = CreateEditKernelApi(1, &test::AsciiIsBlank, &test::AsciiIsWord, &test::AsciiIsUpper, &test::AsciiLower,
                              &test::AsciiUpper, &test::MoveBytes, &test::FaultingAllocator::Release,
                              &test::FaultingAllocator::Allocate, kKernelApiVersion);
    host.kernel = api;
  }
  // Members are destroyed after the destructor's body, so without the explicit clear the views
  // would go down when their kernel no longer exists.
  ~OutlineTest() override {
    views.clear();
    DestroyEditKernelApi(api);
  }
  // The line break goes between lines and not behind the last, so n strings give n lines: {"x =
  // 1", "? x"} becomes "x = 1\r\n? x". The returned reference stays valid while further views are
  // added, since the vector holds pointers and only those move; it ends with views.clear().
  CScrivoView& NewView(const std::vector<std::string>& lines) {
    views.push_back(std::make_unique<CScrivoView>(&host, 0, true));
    CScrivoView& v = *views.back();
    std::u16string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += u"\r\n";
      text += OutlineWide(lines[i]);
    }
    v.InsertText(text.c_str());
    v.MoveTo(1, 1);
    return v;
  }
  // The entries as "kind class name first-last", one a line.
  static std::string Entries(const CScrivoContentToArray& outline) {
    // A function outside a class has an empty class name, which leaves two blanks in a row: "3  a
    // 1-2".
    std::string out;
    for (const CScrivoContextInfo* e : outline.Entries())
      out += std::to_string(e->kind) + " " + OutlineNarrow(e->className) + " " + OutlineNarrow(e->name) + " " +
             std::to_string(e->firstLine) + "-" + std::to_string(e->lastLine) + "\n";
    return out;
  }
  EditorHost host;
  KernelApi* api = nullptr;
  std::vector<std::unique_ptr<CScrivoView>> views;
};

TEST_F(OutlineTest, TextsGiveTheirEntries) {
  // `what` names the case in a failure message; `entries` is the exact text Entries must give, ""
  // for a text without entries.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* entries;
  };
  const Case cases[] = {
      {"class with properties and an object",
       {"class Form1 of Form", "   height = 10", "   width = 20", "   this.b = new PushButton(this)",
        "endclass"},
       "1 Form1 Form1 1-5\n2 Form1 this 2-3\n2 Form1 b 4-4\n"},
      {"an object's with block runs to its ENDWITH, nested ones counted",
       {"class F of Form", "   this.b = new PushButton(this)", "   with (this.b)", "      with (x)", "      endwith",
        "      text = \"ok\"", "   endwith", "   this.c = new Text(this)", "endclass"},
       "1 F F 1-9\n2 F b 2-7\n2 F c 8-8\n"},
      {"a method ends on its last code line before ENDCLASS",
       {"class F of Form", "   function Init", "      x = 1", "      return", "", "   // after", "endclass"},
       "1 F F 1-7\n3 F Init 2-4\n"},
      {"blank and comment lines at a method's end are not its lines",
       {"function a", "   return 1", "", "* note", "&& more", "function b", "   return 2", "", ""},
       "3  a 1-2\n3  b 6-7\n"},
      {"SET PROCEDURE and CLOSE PROCEDURE make no entries",
       {"set procedure to lib.prg additive", "close procedure lib.prg", "x = 1"}, ""},
      {"a function after \";\" is not a method", {"x = 1; function f", "y = 2"}, ""},
      {"a block comment hides its lines, a definition after its end is found",
       {"/* function hidden", "   function hidden2", "*/ function shown", "   return"}, "3  shown 3-4\n"},
      {"definitions after // and && are comments", {"x = 1 // function a", "y = 2 && function b"}, ""},
      {"a body running into the header marker ends before it",
       {"function pre", "   return", "** END HEADER -- keep", "class F of Form", "endclass"},
       "3  pre 1-2\n1 F F 4-5\n"},
      {"WITH (THIS) is the class's own code",
       {"class F of Form", "   with (this)", "      height = 3", "   endwith", "endclass"},
       "1 F F 1-5\n2 F this 2-4\n"},
      {"DEFINE ... OF THIS nests the name under its parent",
       {"class F of Form", "   define NoteBook nb of this", "   define PushButton ok of this.nb", "      text = 'a'",
        "endclass"},
       "1 F F 1-5\n2 F nb 2-2\n2 F nb.ok 3-4\n"},
      {"an unclosed block comment hides the rest", {"function a", "/* open", "function b"}, "3  a 1-1\n"},
      {"two classes, the second ends on its own ENDCLASS",
       {"class A of Form", "endclass", "class B of A", "   function m", "   return", "endclass"},
       "1 A A 1-2\n1 B B 3-6\n3 B m 4-5\n"},
      {"a method's THIS.x = NEW is code, not an object",
       {"class F of Form", "   function m", "      this.x = new Form()", "      return", "endclass"},
       "1 F F 1-5\n3 F m 2-4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CScrivoView& v = NewView(c.lines);
    ViewOutlineText text(&v);
    CScrivoContentToArray outline;
    outline.Build(&text);
    EXPECT_EQ(Entries(outline), c.entries);
    // The next case starts without this view. `text` still points at it until the end of the loop
    // body, so nothing may read through `text` from here on.
    views.clear();
  }
}

TEST_F(OutlineTest, HeaderMarkerAndScanEnd) {
  CScrivoView& v = NewView({"x = 1", "** END HEADER -- keep", "class F of Form", "endclass"});
  ViewOutlineText text(&v);
  CScrivoContentToArray outline;
  outline.Build(&text);
  EXPECT_EQ(outline.headerLine, 2);
  views.clear();
  // A line of more tokens than the lexer's buffer holds ends the scan with
  // what was found before it.
  std::u16string crowded = u"function a\nreturn\nx = 1";
  // The commas are appended to the line "x = 1", so one single line carries more than 4100 tokens.
  for (int i = 0; i < 4100; ++i) crowded += u",";
  crowded += u"\nfunction b\nreturn";
  StringOutlineText text2(crowded);
  CScrivoContentToArray second;
  second.Build(&text2);
  // Neither function is listed: b lies behind the crowded line, and a, whose body is still running
  // when the scan reaches that line, gets no entry either.
  EXPECT_EQ(Entries(second), "");
}

TEST_F(OutlineTest, EntryAtLineAndRegions) {
  // 1 header comment, 2 marker, 3 code before the class, 4 class, 5-6 this,
  // 7 object a, 8 object b, 9 blank, 10-12 method m, 13 blank, 14-15 n, 16 endclass
  CScrivoView& v = NewView({"* header", "** END HEADER -- keep", "local f", "class F of Form", "   top = 1",
                            "   left = 1", "   this.a = new Text(this)", "   this.b = new Text(this)", "",
                            "   function m", "      x = 1", "      return", "", "   function n", "   return",
                            "endclass"});
  ViewOutlineText text(&v);
  CScrivoContentToArray outline;
  outline.Build(&text);
  ASSERT_EQ(Entries(outline), "1 F F 4-16\n2 F this 5-6\n2 F a 7-7\n2 F b 8-8\n3 F m 10-12\n3 F n 14-15\n");
  EXPECT_EQ(outline.FindEntryAtLine(11)->name, u"m");
  EXPECT_EQ(outline.FindEntryAtLine(13)->name, u"m");
  EXPECT_EQ(outline.FindEntryAtLine(1)->name, u"F");
  EXPECT_EQ(outline.EntryKindAtLine(11), kOutlineMethod);
  EXPECT_EQ(outline.EntryKindAtLine(13), kOutlineMethod);  // the empty line right after it
  EXPECT_EQ(outline.EntryKindAtLine(9), kOutlineObject);
  struct Region {
    int32_t line;
    bool accepted;
  };
  // Accepted are the header with its marker, the blank lines behind a property block or a method,
  // and the ENDCLASS line. Refused are the code between marker and class, the class's own property
  // lines and a method's body. Only the first element spells out Region, because the loop deduces
  // the element type from it.
  for (Region r : {Region{1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {7, false}, {8, false},
                   {9, true}, {11, false}, {13, true}, {16, true}}) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(outline.CheckLineRegion(r.line), r.accepted);
  }
  EXPECT_EQ(outline.IndentFor(11), u"   ");
  EXPECT_EQ(outline.IndentFor(3), u"");
  EXPECT_EQ(outline.FindClassAtLine(12)->name, u"F");
  // Unlike FindEntryAtLine, the class query does not fall back to the first entry: a line above
  // the class belongs to no class.
  EXPECT_EQ(outline.FindClassAtLine(3), nullptr);
  EXPECT_EQ(outline.FindFirstClass(), 0);
  // FindClass answers with an index into the entries, FindMethod with the entry itself; both
  // ignore case.
  EXPECT_EQ(outline.FindClass(u"f"), 0);
  EXPECT_EQ(outline.FindMethod(u"f", u"N")->firstLine, 14);
  EXPECT_EQ(outline.FindMethod(u"G", u"n"), nullptr);
  int32_t first = 0, last = 0;
  ASSERT_TRUE(outline.MethodRange(4, &first, &last));
  EXPECT_EQ(first, 10);
  EXPECT_EQ(last, 13);
  ASSERT_TRUE(outline.MethodRange(5, &first, &last));
  EXPECT_EQ(last, 15);
  EXPECT_FALSE(outline.MethodRange(6, &first, &last));
  EXPECT_EQ(outline.UniqueMethodName(u"m"), u"m1");
  // A position on m's function line moves to the first body line; column 4 is the function line's
  // indent of three plus one.
  int32_t line = 10;
  int column = 7;
  outline.SkipMethodHeader(&line, &column);
  EXPECT_EQ(line, 11);
  EXPECT_EQ(column, 4);
}

TEST_F(OutlineTest, TextWithoutEntries) {
  CScrivoView& v = NewView({"x = 1", "? x"});
  ViewOutlineText text(&v);
  CScrivoContentToArray outline;
  outline.Build(&text);
  EXPECT_TRUE(outline.Empty());
  EXPECT_EQ(outline.FindEntryAtLine(1), nullptr);
  // Without entries there is no region to keep clear, so the line is accepted, while the searches
  // answer nullptr, -1 or 0.
  EXPECT_TRUE(outline.CheckLineRegion(1));
  EXPECT_EQ(outline.FindFirstClass(), -1);
  EXPECT_EQ(outline.GetFirstClassName(), nullptr);
  EXPECT_EQ(outline.EntryKindAtLine(1), 0);
}

TEST_F(OutlineTest, UniqueNamesCountUp) {
  CScrivoView& v = NewView({"function Method", "return", "function method1", "return"});
  ViewOutlineText text(&v);
  CScrivoContentToArray outline;
  outline.Build(&text);
  // Names are compared without case, so "method1" also blocks "Method1" and the count goes on to
  // 2. A free name such as "Other" comes back without a number.
  EXPECT_EQ(outline.UniqueMethodName(u"Method"), u"Method2");
  EXPECT_EQ(outline.UniqueMethodName(u"Other"), u"Other");
}

TEST_F(OutlineTest, RestorePositionFollowsTheMethod) {
  std::vector<std::string> lines = {"class F of Form", "   function a", "      return", "   function m",
                                    "      x = 1", "      y = 2", "      return", "endclass"};
  CScrivoView& v = NewView(lines);
  v.MoveTo(5, 9);
  ViewOutlineText oldText(&v);
  CParseInfo snapshot;
  // Here the outline also takes over the view's cursor, which RestoreFromSnapshot needs later.
  EnsureContentArray(snapshot, &oldText);
  ASSERT_EQ(snapshot.cursorLine, 5);
  EXPECT_EQ(snapshot.FindEntryAtLine(5)->lineText, u"y = 2");

  // Two lines inserted above m: the cursor moves with m and keeps its column.
  std::vector<std::string> moved = lines;
  moved.insert(moved.begin() + 2, {"      z = 0", "      z = 1"});
  CScrivoView& w = NewView(moved);
  ViewOutlineText newText(&w);
  CParseInfo now;
  now.Build(&newText);
  now.RestoreFromSnapshot(snapshot);
  EXPECT_EQ(now.cursorLine, 7);
  EXPECT_EQ(now.cursorColumn, 9);

  // The line after the cursor changed: the line follows, the column does not.
  std::vector<std::string> edited = moved;
  edited[7] = "      y = 3";
  CScrivoView& u = NewView(edited);
  ViewOutlineText editedText(&u);
  CParseInfo third;
  third.Build(&editedText);
  // RestorePosition takes the old position in these variables and overwrites them with the new
  // one.
  int32_t line = 5;
  int column = 9;
  third.RestorePosition(snapshot, &line, &column);
  EXPECT_EQ(line, 7);
  EXPECT_EQ(column, 1);

  // A cursor on the method's own line goes into its body.
  CParseInfo onHeader;
  onHeader.Build(&newText);
  CParseInfo old;
  old.Build(&oldText);
  old.cursorLine = 4;
  old.cursorColumn = 3;
  onHeader.RestoreFromSnapshot(old);
  EXPECT_EQ(onHeader.cursorLine, 7);
  EXPECT_EQ(onHeader.cursorColumn, 4);

  // A method that is gone: the cursor falls to an entry above it.
  CScrivoView& g = NewView({"class F of Form", "   function a", "      return", "endclass"});
  ViewOutlineText goneText(&g);
  CParseInfo gone;
  gone.Build(&goneText);
  line = 5;
  column = 9;
  gone.RestorePosition(snapshot, &line, &column);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(column, 1);
}

TEST_F(OutlineTest, EventHandlersAndQualifiedNames) {
  // The name table has to exist before a name can be interned.
  InitNameTable();
  uint16_t id = InternQualifiedName(u"Form1", u"b_onClick");
  std::u16string cls, member;
  SplitQualifiedName(id, &cls, &member);
  EXPECT_EQ(cls, u"FORM1");
  EXPECT_EQ(member, u"B_ONCLICK");
  // A name without a class part gives two empty strings, not a member called "plain", and it
  // overwrites what the earlier call left in them.
  SplitQualifiedName(NameTableIntern(u"plain", 5), &cls, &member);
  EXPECT_EQ(cls, u"");
  EXPECT_EQ(member, u"");

  CScrivoView& v = NewView({"class Form1 of Form", "   function b_onClick", "   return", "   function other",
                            "   return", "endclass"});
  ViewOutlineText text(&v);
  CScrivoContentToArray outline;
  outline.Build(&text);
  // Marking changes the kind of the entry that the id's class and member name; the other method
  // stays a plain one.
  outline.MarkEventHandlers({id});
  EXPECT_EQ(outline.FindMethod(u"form1", u"B_ONCLICK")->kind, kOutlineEventHandler);
  EXPECT_EQ(outline.FindMethod(u"form1", u"other")->kind, kOutlineMethod);
  std::u16string marker;
  AppendEndHeaderLine(&marker);
  // "** END HEADER" is 13 characters long; the next check wants more text behind it.
  EXPECT_EQ(marker.substr(0, 13), u"** END HEADER");
  EXPECT_GT(marker.size(), 13u);
}

TEST_F(OutlineTest, EntriesComeFromThePoolAndViewsOfOneKernelAreEmptiedTogether) {
  CScrivoView& v = NewView({"function a", "return", "function b", "return"});
  ViewOutlineText text(&v);
  CParseInfo first;
  first.Build(&text);
  ASSERT_EQ(first.Count(), 2u);
  size_t pooled = ContextInfoPoolSize();
  // Clearing hands the two entries back, so the pool grows by two, and the next Build takes them
  // out again instead of leaving the pool larger.
  first.Clear();
  EXPECT_EQ(ContextInfoPoolSize(), pooled + 2);
  first.Build(&text);
  EXPECT_EQ(ContextInfoPoolSize(), pooled);

  views.push_back(std::make_unique<CScrivoView>(&host, 0, true));
  CScrivoView& clone = *views.back();
  clone.AttachClone(v);
  ViewOutlineText cloneText(&clone);
  CParseInfo second;
  second.Build(&cloneText);
  ASSERT_EQ(second.Count(), 2u);
  RegisterViewOutline(&v, &first);
  RegisterViewOutline(&clone, &second);
  // The call names the clone, yet both outlines are emptied, because the two views share one text
  // after AttachClone.
  InvalidateContentArrays(&clone);
  EXPECT_TRUE(first.Empty());
  EXPECT_TRUE(second.Empty());
  // The outlines are locals registered by address, while the views live on in the fixture, so the
  // registrations must end before this function does.
  UnregisterViewOutline(&v);
  UnregisterViewOutline(&clone);
}

}  // namespace
}  // namespace vorn::editor
