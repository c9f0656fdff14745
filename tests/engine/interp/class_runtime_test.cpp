// What a class constructor tells the object it makes: the end of each
// constructor (member container operation 10 with 0), the refresh of the
// outermost one (operation 23, not while a designer builds a form) and NEW's
// finish (operation 10 with 2), over a built-in base class.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/compiler/compiler_startup.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

std::vector<std::string> calls;

// A built-in class's object that notes the notifications it receives.
class ProbeObject : public CBDispatchBag {
 public:
  void Reserved10(int argument) override { calls.push_back("finish " + std::to_string(argument)); }
  void ConstructorRefresh(int argument) override { calls.push_back("refresh " + std::to_string(argument)); }
};

void NewProbe(ISupports*, CVar& result, uint32_t, CVar* const*) {
  auto* object = new ProbeObject();
  result.SetObject(object->Self());
  object->Release();
}

class ClassRuntimeTest : public testing::QelTest {
 protected:
  void SetUp() override {
    BindExternDeclaration(u"PROBE::PROBE", true, kNativeSystemRoutine, NewProbe, 0, nullptr, 0, 0x8001);
    calls.clear();
  }
  void TearDown() override {
    DesignerBusyFlag() = false;
  }
  void Run(const std::string& name, const std::string& text) {
    folder_.Write(name + ".prg", text);
    RunProgramFile(std::u16string(name.begin(), name.end()));
  }

  testing::ScratchFolder folder_{"classes", testing::ScratchFolder::kEnter};
};

const char* const kProgram =
    "o = NEW Kid()\n"
    "CLASS Kid OF Probe\n"
    "   this.a = 1\n"
    "ENDCLASS\n";

TEST_F(ClassRuntimeTest, TheOutermostConstructorRefreshesItsObjectOnce) {
  Run("kid", kProgram);
  EXPECT_EQ(calls, (std::vector<std::string>{"refresh 0", "finish 0", "refresh 0", "finish 2"}));
}

TEST_F(ClassRuntimeTest, NoRefreshWhileADesignerBuildsAForm) {
  DesignerBusyFlag() = true;
  Run("busy", kProgram);
  EXPECT_EQ(calls, (std::vector<std::string>{"refresh 0", "finish 0", "finish 2"}));
}

TEST_F(ClassRuntimeTest, NewOfTheBuiltinClassOnlyFinishes) {
  Run("plain", "o = NEW Probe()\n");
  EXPECT_EQ(calls, (std::vector<std::string>{"finish 2"}));
}

}  // namespace
}  // namespace vorn
