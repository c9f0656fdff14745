// The data-source builders without a table: the dataSource text read by
// the four-letter rule, what OK writes for each kind, the remembered text
// of each kind, the checks that keep the builder open, and the Editor's
// dataLink kinds; answered by the modal script.
#include <string>

#include "design/builders/data_source_tool.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/startup.h"
#include "resources/strings.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Error boxes go into the same list as message boxes, as bare message text, so a test can count
// and compare whatever was shown through reports.texts.
struct DataSourceMessages : RecordedMessages {
  void ErrorMessageBox(const ErrorReport& report) override { texts.emplace_back(report.message); }
};

struct DataSourceBuilders : ReportingKitFixture<DataSourceMessages> {
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
  }
};

// A keyword needs at least four letters in any case: "stru" and "Tabl" are enough, while "fil x"
// has three and falls to the array kind with its whole text kept. "FIELDS x" is not taken for
// "field" either. When a keyword matches, the blanks around the text go too, so "  FILE   *.prg  "
// gives "*.prg".
TEST_F(DataSourceBuilders, TheFirstWordNamesTheKindByTheFourLetterRule) {
  struct Row {
    const char16_t* value;
    int kind;
    const char16_t* text;
  } rows[] = {
      {u"filename *.txt", kSourceFile, u"*.txt"},
      {u"  FILE   *.prg  ", kSourceFile, u"*.prg"},
      {u"fil x", kSourceArray, u"fil x"},
      {u"FIELDS x", kSourceArray, u"FIELDS x"},
      {u"stru", kSourceStructure, u""},
      {u"Tabl", kSourceTables, u""},
      {u"field a->name", kSourceField, u"a->name"},
      {u"array {\"a\",\"b\"}", kSourceArray, u"{\"a\",\"b\"}"},
      {u"{1,2}", kSourceArray, u"{1,2}"},
  };
  for (const Row& row : rows) {
    const DataSourceText read = ReadDataSourceText(row.value, false);
    EXPECT_EQ(read.kind, row.kind) << Utf16ToUtf8(row.value);
    EXPECT_EQ(read.text, row.text) << Utf16ToUtf8(row.value);
  }
  // A notebook knows the array alone: the text after the first word.
  EXPECT_EQ(ReadDataSourceText(u"ARRAY {\"a\",\"b\"}", true).text, u"{\"a\",\"b\"}");
  // With the notebook flag set, even a full FILE keyword does not change the kind.
  EXPECT_EQ(ReadDataSourceText(u"FILE *.txt", true).kind, kSourceArray);
}

// In a script, "?202=" checks the text shown, "202=" replaces it and "201@" picks the kind.
// Structure and tables carry no text, yet the blank after their keyword is still written.
TEST_F(DataSourceBuilders, OKWritesTheKeywordOneBlankAndTheText) {
  struct Row {
    const char16_t* value;
    const char16_t* answer;
    const char16_t* written;
  } rows[] = {
      {u"filename *.txt", u"dialog 1 ?202=*.txt", u"FILE *.txt"},
      {u"fil x", u"dialog 1 ?202=fil x 202={\"x\"}", u"ARRAY {\"x\"}"},
      {u"", u"dialog 1 201@Structure", u"STRUCTURE "},
      {u"TABLES", u"dialog 1", u"TABLES "},
      // Each kind shows its own text again.
      {u"ARRAY {1}", u"dialog 1 201@File 202=*.dbf 201@Array ?202={1} 201@File ?202=*.dbf", u"FILE *.dbf"},
  };
  for (const Row& row : rows) {
    std::u16string text = row.value;
    PushModalAnswer(row.answer);
    EXPECT_TRUE(RunDataSourceDialog(frameHandle, text, nullptr)) << Utf16ToUtf8(row.answer);
    EXPECT_EQ(text, row.written);
    // A leftover answer would be taken by the next row's dialog, so each row must use up its own.
    EXPECT_FALSE(TakeModalAnswer(u"dialog"));
  }
  EXPECT_TRUE(reports.texts.empty());
}

TEST_F(DataSourceBuilders, WhatCannotBeUsedKeepsTheBuilderOpenWithItsText) {
  struct Row {
    const char16_t* answer;
    std::u16string shown;
  } rows[] = {
      {u"dialog 1 202={1,", ErrorMessageText(63, u"")},
      {u"dialog 1 201@Field 202=", std::u16string(ResourceString(31614))},
      {u"dialog 1 201@Field 202=a b c", u""},  // not a field reference: the parser's error
  };
  for (const Row& row : rows) {
    // The list grows over the rows; the exact count of one below depends on emptying it here.
    reports.texts.clear();
    std::u16string text = u"ARRAY {1}";
    PushModalAnswer(row.answer);
    // The refused OK leaves the builder open, so a second answer is queued to cancel it; that is
    // why the run returns false and the text stays as it was.
    PushModalAnswer(u"dialog 2");
    EXPECT_FALSE(RunDataSourceDialog(frameHandle, text, nullptr)) << Utf16ToUtf8(row.answer);
    EXPECT_EQ(text, u"ARRAY {1}");
    ASSERT_EQ(reports.texts.size(), 1u) << Utf16ToUtf8(row.answer);
    // Only the start is compared, as the message may go on after it; an empty entry checks just
    // that one message appeared.
    if (!row.shown.empty()) {
      EXPECT_EQ(reports.texts[0].substr(0, row.shown.size()), row.shown);
    }
  }
}

// Here "FILENAME x" is not split as a file link but shown whole, unlike in the dataSource builder.
// An emptied file text writes an empty string without the keyword, and still counts as OK.
TEST_F(DataSourceBuilders, TheEditorsDataLinkIsAFileOrAField) {
  struct Row {
    const char16_t* value;
    const char16_t* answer;
    const char16_t* written;
  } rows[] = {
      {u"file notes.txt", u"dialog 1 ?202=notes.txt", u"FILE notes.txt"},
      {u"FILENAME x", u"dialog 1 ?202=FILENAME x 201@File 202=a.txt", u"FILE a.txt"},
      {u"file notes.txt", u"dialog 1 202=", u""},
  };
  for (const Row& row : rows) {
    CVar cell = LogicalFalseCell();
    cell.SetString(std::u16string_view(row.value));
    PushModalAnswer(row.answer);
    EXPECT_TRUE(RunEdDataSourceDialog(frameHandle, cell, nullptr)) << Utf16ToUtf8(row.answer);
    EXPECT_EQ(std::u16string(cell.View()), row.written);
    // The cell's text is copied out and compared before this release.
    cell.Release();
  }
}

TEST_F(DataSourceBuilders, WithNoTableOpenTheFieldPickerAsksFirst) {
  std::u16string text = u"A->NAME";
  // The recorded box answers OK, which is not Yes: nothing opens.
  EXPECT_FALSE(RunFieldPicker(frameHandle, text, nullptr, 0));
  EXPECT_EQ(text, u"A->NAME");
  // The one message is the question itself; declining it adds no error.
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], ResourceString(32090));
}

}  // namespace
}  // namespace vorn::kit_tests
