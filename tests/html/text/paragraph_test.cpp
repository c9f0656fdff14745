// Paragraphs keep their tag records on the right characters while text is
// inserted, deleted, split, joined and pasted; the list steps offsets
// across paragraph ends and numbers its paragraphs by place.
#include "html/text/paragraph.h"

#include <gtest/gtest.h>

#include "paragraph_builder.h"

namespace vorn {
namespace {

using testing_paragraphs::Ascii;
using testing_paragraphs::MakeParagraph;

// The records as "id@position" in order.
std::string Records(const CParagraph& p) {
  std::string out;
  for (int i = 0; i < p.records.Count(); ++i) {
    if (i) out += ' ';
    out += std::to_string(p.records.At(i)->Id()) + "@" + std::to_string(p.records.At(i)->position);
  }
  return out;
}

TEST(ParagraphTest, EditsKeepRecordsOnTheirCharacters) {
  enum Op { kInsert, kDelete, kSplitHead, kSplitTail };
  struct Case {
    const char16_t* html;
    Op op;
    uint32_t offset;
    const char16_t* inserted;  // or the count deleted, as digits
    const char16_t* text;
    const char* records;
  } cases[] = {
      // inserted where bold ends: inside it (the end moves)
      {u"<b>ab</b>c", kInsert, 2, u"X", u"abXc", "3@0 9@0 48@3 45@4"},
      // inserted where bold starts: bold as well (the start stays)
      {u"a<b>b</b>", kInsert, 1, u"X", u"aXb", "3@0 9@1 48@3 45@3"},
      // an image at the offset moves behind the new text
      {u"a<img src=none.bmp>b", kInsert, 1, u"XY", u"aXY\x01" u"b", "3@0 17@3 45@5"},
      {u"ab", kInsert, 9, u"c", u"abc", "3@0 45@3"},
      {u"ab", kInsert, 1, u"", u"ab", "3@0 45@2"},
      // a range over an image takes its record with it
      {u"a<img src=none.bmp>bc", kDelete, 0, u"2", u"bc", "3@0 45@2"},
      // an element whose whole content goes vanishes
      {u"a<b>xy</b>c", kDelete, 1, u"2", u"ac", "3@0 45@2"},
      {u"a<b>xy</b>c", kDelete, 2, u"5", u"ax", "3@0 9@1 48@2 45@2"},
      {u"abc", kDelete, 1, u"0", u"abc", "3@0 45@3"},
      // split inside bold: the head closes it, the tail is not bold
      {u"<b>abcd</b>", kSplitHead, 2, u"", u"ab", "3@0 9@0 48@2 45@2"},
      {u"<b>abcd</b>", kSplitTail, 2, u"", u"cd", "3@0 45@2"},
      // an element that started before the cut is not carried into the tail
      {u"<h1>a<i>bc</i>d</h1>", kSplitTail, 2, u"", u"cd", "11@0 50@2"},
  };
  for (const Case& c : cases) {
    auto p = MakeParagraph(c.html);
    std::unique_ptr<CParagraph> tail;
    switch (c.op) {
      case kInsert: p->InsertText(c.offset, c.inserted); break;
      case kDelete: p->DeleteText(c.offset, std::stoi(Ascii(c.inserted))); break;
      case kSplitHead: tail = p->SplitAt(c.offset); break;
      case kSplitTail: p = p->SplitAt(c.offset); break;
    }
    EXPECT_EQ(p->text, c.text) << Ascii(c.html);
    EXPECT_EQ(Records(*p), c.records) << Ascii(c.html);
  }
}

TEST(ParagraphTest, JoiningAndPasting) {
  auto head = MakeParagraph(u"a<b>b</b>");
  auto other = MakeParagraph(u"<h2>c<i>d</i></h2>");
  head->AppendParagraph(*other);
  EXPECT_EQ(head->text, u"abcd");
  EXPECT_EQ(Records(*head), "3@0 9@1 48@2 8@3 47@4 45@4") << "the other's block tags stay behind";
  EXPECT_EQ(other->records.Count(), 4);

  auto into = MakeParagraph(u"x<u>yz</u>");
  auto pasted = MakeParagraph(u"<i>P</i>Q");
  into->InsertParagraphAt(2, *pasted);
  EXPECT_EQ(into->text, u"xyPQz");
  EXPECT_EQ(Records(*into), "3@0 10@1 8@2 47@3 49@5 45@5");
  EXPECT_EQ(pasted->records.Count(), 2) << "the pasted records leave their paragraph";
}

TEST(ParagraphTest, BlockTagAndRuns) {
  auto p = MakeParagraph(u"<p align=right>a<b></b>b</p>");
  p->records.At(1)->position = 1;
  EXPECT_EQ(p->alignment, 2);
  p->SetBlockTag(13);
  EXPECT_EQ(p->blockEntry.id, 13);
  EXPECT_EQ(p->records.At(0)->number, 1) << "the heading's size step";
  EXPECT_EQ(p->records.At(p->records.Count() - 1)->Id(), 52);
  EXPECT_EQ(p->alignment, 0);

  auto runs = MakeParagraph(u"a<b><i>bc</i></b>");
  CParagraph::Run at1 = runs->RunAt(1);
  EXPECT_EQ(at1.record, 2) << "the last of the records standing at the offset";
  EXPECT_EQ(at1.length, 2u);
  EXPECT_EQ(runs->RunAt(0).record, 0);
  EXPECT_EQ(runs->RunAt(0).length, 1u);
  EXPECT_EQ(runs->RunAt(3).record, runs->records.Count() - 1);
}

TEST(ParagraphListTest, StepsAcrossParagraphsAndRenumbers) {
  CParagraphList list;
  for (const char16_t* text : {u"ab", u"", u"cd", u"e"}) list.Append(MakeParagraph(text).release());
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.At(i)->index, i);
  struct Case {
    TextOffset from;
    int direction;
    TextOffset to;
  } cases[] = {
      {{3, 1}, 1, {3, 1}}, {{3, 0}, 1, {3, 1}}, {{2, 2}, 1, {3, 0}}, {{1, 0}, 1, {2, 0}},
      {{3, 0}, -1, {2, 2}}, {{2, 0}, -1, {1, 0}}, {{0, 0}, -1, {0, 0}}, {{0, 2}, -1, {0, 1}},
  };
  for (const Case& c : cases) {
    TextOffset got = list.StepOffset(c.from, c.direction);
    EXPECT_EQ(got, c.to) << c.from.paragraph << "," << c.from.offset << " by " << c.direction;
  }
  EXPECT_EQ(*list.CharAt({2, 1}), u'd');
  list.DeleteAt(1);
  list.DeleteAt(17);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(2)->index, 2);
  list.InsertAt(0, MakeParagraph(u"z").release());
  EXPECT_EQ(list.At(1)->text, u"ab");
  EXPECT_EQ(list.At(1)->index, 1);
}

}  // namespace
}  // namespace vorn
