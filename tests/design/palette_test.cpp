// The palettes' item lists: which classes each component palette offers
// and in what order, pages as runs of items, and the drag tokens that name
// an item only while its list stands.
#include "design/palette/palette_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

std::vector<std::u16string> Names(CPaletteBar& bar) {
  std::vector<std::u16string> names;
  for (const auto& item : bar.List().Items()) names.push_back(item->ClassName());
  return names;
}

bool Has(const std::vector<std::u16string>& names, std::u16string_view name) {
  for (const std::u16string& n : names)
    if (n == name) return true;
  return false;
}

using PaletteTest = FormFixture;

TEST_F(PaletteTest, EachComponentPaletteOffersTheClassesOfItsDesigner) {
  struct Case {
    CPaletteBar* bar;
    std::vector<const char16_t*> offered, refused;
  };
  const Case cases[] = {
      {&GetFormControlPalette(), {u"EntryField", u"PushButton", u"Query", u"DataModRef"}, {u"StreamFrame", u"Group", u"Sound"}},
      {&GetReportControlPalette(), {u"Text", u"Line", u"Query"}, {u"EntryField", u"PushButton", u"Sound"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::u16string> names = Names(*c.bar);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], u"Pointer");
    for (const char16_t* name : c.offered) EXPECT_TRUE(Has(names, name)) << std::string(name, name + 4);
    for (const char16_t* name : c.refused) EXPECT_FALSE(Has(names, name)) << std::string(name, name + 4);
    // Each item's order is its place in the list.
    const auto& items = c.bar->List().Items();
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->order, static_cast<int32_t>(i));
  }
  EXPECT_EQ(Names(GetDataModuleControlPalette()),
            (std::vector<std::u16string>{u"Pointer", u"Query", u"StoredProc", u"Database", u"Session"}));
}

// A palette of another designer gives its own items: the report designer
// attaches one this way.
class ListedPalette final : public CPaletteBar {
 public:
  explicit ListedPalette(std::vector<int32_t> pages) : pages_(std::move(pages)) {}
  PaletteKind Kind() const override { return kPaletteReportControls; }
  int32_t DesignerKind() const override { return kDesignerReport; }
  bool CachesItems() const override { return true; }
  bool RevertsToPointer() const override { return true; }

 protected:
  void LoadItems(PaletteList& list) override {
    list.Clear();
    list.Append(MakePointerItem());
    for (size_t i = 0; i < pages_.size(); ++i) {
      const std::u16string name = u"Item" + std::u16string(1, static_cast<char16_t>(u'A' + i));
      auto item = std::make_unique<CRegistryPlaceItem>(nullptr, name, 4, -1);
      item->page = pages_[i];
      list.Append(std::move(item));
    }
  }

 private:
  std::vector<int32_t> pages_;
};

TEST_F(PaletteTest, APageThatComesBackMakesASecondTab) {
  ListedPalette bar({31836, 31836, 31834, 31836});
  const std::vector<PalettePage> pages = bar.Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].page, 31836);
  EXPECT_EQ(pages[0].count, 2u);
  EXPECT_EQ(pages[1].page, 31834);
  EXPECT_EQ(pages[2].first, 4u);
}

TEST_F(PaletteTest, ADragTokenNamesItsItemOnlyWhileTheListStands) {
  ListedPalette bar({31836, 31836});
  CPlaceItem* item = bar.List().FindByName(u"itemb");
  ASSERT_NE(item, nullptr);
  const uint32_t token = bar.TokenOf(item);
  EXPECT_EQ(bar.ItemOfToken(token), item);
  EXPECT_EQ(bar.ItemOfToken(token & 0xFFFF0000u), nullptr) << "the Pointer is never dropped";
  EXPECT_EQ(bar.ItemOfToken((token & 0x0FFFFFFFu) | (5u << 28)), nullptr) << "another palette's token";
  EXPECT_EQ(bar.ItemOfToken(token + 9), nullptr) << "past the list";
  EXPECT_TRUE(bar.PressTool(u"ItemB"));
  bar.RequestRebuild(false);
  EXPECT_EQ(bar.ItemOfToken(token), item) << "a kept list is not reloaded without force";
  bar.RequestRebuild(true);
  EXPECT_EQ(bar.ItemOfToken(token), nullptr) << "the list was reloaded";
  ASSERT_NE(bar.CurrentTool(), nullptr);
  EXPECT_EQ(bar.CurrentTool()->ClassName(), u"ItemB") << "the tool is kept by name";
  EXPECT_TRUE(bar.PressTool(u"Pointer"));
  EXPECT_EQ(bar.CurrentTool(), nullptr);
  EXPECT_FALSE(bar.PressTool(u"Nothing"));
}

}  // namespace
}  // namespace vorn
