// What the data objects' builders cost, headless: the referential integrity
// rules list opened over 100 rules (each line written and measured into
// the tabbed list) and closed, over an integrity object that answers the
// rules at once, so the figure is the dialog's own.
// Target: listing 100 integrity rules at most 50 ms.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/design/median_ms.h"
#include "bench/forms/bench_frame.h"
#include "design/builders/integrity_dialogs.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "engine/interp/text_utils.h"

namespace vorn {
namespace {

// 100 rules of a child table onto its parent, read back at once.
struct HundredRules final : data::IIntegrity {
  ISupports* QueryInterface(int) override { return nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  bool ReadRules(std::vector<data::CIntegrityRule>& rules) override {
    for (int n = 1; n <= 100; ++n) {
      data::CIntegrityRule rule;
      rule.name = u"RULE" + IntegerText(n);
      rule.firstTable = u"orders" + IntegerText(n) + u".db";
      rule.secondTable = u"CUSTOMERS.DB";
      rule.firstFields = {u"CUSTNO"};
      rule.secondFields = {u"CUSTNO"};
      rules.push_back(std::move(rule));
    }
    return true;
  }
  int SupportsRules() override { return 1; }
  bool CreateRule(const data::CIntegrityRule&) override { return false; }
  bool DropRule(const data::CIntegrityRule&) override { return false; }
  bool ReplaceRule(const data::CIntegrityRule&) override { return false; }
  bool CandidateKeys(std::u16string_view, std::vector<data::CIntegrityKey>&) override { return false; }
  bool CandidateKeysOf(std::u16string_view, std::vector<data::CIntegrityKey>&) override { return false; }
  bool FieldNames(std::u16string_view, std::vector<std::u16string>&, std::vector<vxe::FieldDesc>&) override {
    return false;
  }
  void RuleNames(std::vector<std::u16string>&) override {}
  void Unused() override {}
  void SetTableType(std::u16string_view) override {}
  int RuleCapabilities() override { return 4; }
  bool IsCantrix() override { return true; }
  bool IsTazra() override { return false; }
  bool CheckKey(std::u16string_view, std::vector<std::u16string>&, std::vector<std::u16string>&, int) override {
    return false;
  }
};

}  // namespace
}  // namespace vorn

int main() {
  using namespace vorn;
  InitInterpreter();
  InitCompiler();
  BenchFrame& frame = TheBenchFrame();
  HundredRules rules;
  size_t listed = 0;
  const double listing = MedianMs(21, [&] {
    CPreRIDialog dialog(&rules, true, frame.frame);
    dialog.CreateModeless(frame.frame);
    listed = dialog.rules.size();
    dialog.DestroyWindow();
  });
  std::printf("the integrity rules list over %zu rules opened and closed: %.2f ms\n", listed, listing);
  return 0;
}
