// What a program's menu costs, headless: building the Windows menu of a
// tree of 500 items (10 menus of 49 leaves, 50 of them with shortcuts) and
// registering its shortcuts in a form's key map, and routing one command
// through the search by id in that tree (the deepest, first-made leaf).
// Targets: the build with its shortcuts in at most 5 ms, a routing in at
// most 5 microseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/menus/menu_item.h"

namespace vorn {
namespace {

struct Tree {
  CPellanWinMenu* root = new CPellanWinMenu();
  CDefWind* form = new CDefWind();
  CPellanWinMenu* first = nullptr;
  Tree() {
    InitNameTable();
    InitObjectNameId();
    int id = 0, shortcuts = 0;
    for (int m = 0; m < 10; ++m) {
      auto* menu = new CPellanWinMenu();
      menu->text = u"&Menu";
      menu->commandId = ++id;
      root->AppendChild(menu);
      for (int i = 0; i < 49; ++i) {
        auto* leaf = new CPellanWinMenu();
        leaf->text = u"Item";
        leaf->commandId = ++id;
        if (i % 10 == 0 && shortcuts < 50) {
          leaf->shortCut = u"CTRL+F" + std::u16string(1, static_cast<char16_t>(u'1' + shortcuts % 9));
          ++shortcuts;
        }
        menu->AppendChild(leaf);
        if (!first) first = leaf;
      }
    }
  }
};
Tree& TheTree() {
  static Tree tree;
  return tree;
}

void BM_BuildMenuOf500ItemsAndRegisterShortcuts(benchmark::State& state) {
  Tree& tree = TheTree();
  for (auto _ : state) {
    HMENU menu = CreateMenu();
    CPellanWinMenu::BuildWindowsMenu(tree.root, menu);
    CPellanWinMenu::RegisterShortcuts(tree.root, tree.form);
    DestroyMenu(menu);
  }
}
BENCHMARK(BM_BuildMenuOf500ItemsAndRegisterShortcuts)->Unit(benchmark::kMillisecond);

void BM_FindByIdIn500Items(benchmark::State& state) {
  Tree& tree = TheTree();
  const int32_t id = tree.first->commandId;
  for (auto _ : state) benchmark::DoNotOptimize(CPellanWinMenu::FindById(tree.root, id));
}
BENCHMARK(BM_FindByIdIn500Items)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorn

BENCHMARK_MAIN();
