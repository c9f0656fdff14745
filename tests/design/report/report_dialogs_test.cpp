// The launcher table of the report designer's dialogs: a registered
// launcher is run with the context, a second registration replaces the
// first, null removes it, and a name with no launcher raises 198 naming it.
#include "forms/services/report_dialogs.h"

#include <gtest/gtest.h>

#include "engine/interp/exceptions.h"

namespace vorn {
namespace {

int launches = 0;
HWND lastOwner = nullptr;
bool CountingDialog(const ReportDialogContext& context) {
  ++launches;
  lastOwner = context.owner;
  return true;
}
bool RefusingDialog(const ReportDialogContext&) { return false; }

TEST(ReportDesignDialogs, LaunchersAreFoundByNameAndReplaced) {
  const std::u16string_view name = u"TestOnlyReportDialog";
  ReportDialogContext context;
  context.owner = reinterpret_cast<HWND>(0x1234);
  RegisterReportDesignDialog(name, CountingDialog);
  EXPECT_TRUE(RunReportDesignDialog(name, context));
  EXPECT_EQ(launches, 1);
  EXPECT_EQ(lastOwner, context.owner);
  RegisterReportDesignDialog(name, RefusingDialog);
  EXPECT_FALSE(RunReportDesignDialog(name, context));
  EXPECT_EQ(launches, 1);
  RegisterReportDesignDialog(name, nullptr);
  EXPECT_EQ(FindReportDesignDialog(name), nullptr);
  try {
    RunReportDesignDialog(name, context);
    FAIL() << "no launcher ran";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 198u);
    EXPECT_NE(e.argument.find(u"TestOnlyReportDialog"), std::u16string::npos);
  }
}

}  // namespace
}  // namespace vorn
