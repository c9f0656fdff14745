// The file actions' decision table: a kind and an action give a command of
// the format strings with the name quoted safely, or nothing to run.
#include <gtest/gtest.h>

#include "app/file_actions.h"
#include "engine/builtins/settings_store.h"

namespace vorn {
namespace {

TEST(FileActions, KindAndActionGiveTheCommand) {
  const struct {
    FileKind kind;
    int action;
    const char16_t* path;
    const char16_t* command;  // empty: nothing to run
    bool useShell;
    FileDirectAction direct = FileDirectAction::None;
  } rows[] = {
      {23, kActionRun, u"C:\\a\\hello.prg", u"DO ('C:\\a\\hello.prg')", false},
      {23, kActionDesign, u"x.prg", u"MODIFY COMMAND ('x.prg')", false},
      {23, kActionRunSecond, u"x.prg", u"COMPILE ('x.prg')", false},
      {24, kActionRunThird, u"x.pro", u"DEBUG ('x.pro')", false},
      {1, kActionNew, u".wfm", u"CREATE FORM", false},
      {4, kActionDesign, u"k.cfo", u"SET PROCEDURE TO ('k.cfo') ADDITIVE", false},  // always runs
      {97, kActionRun, u"tool.exe", u"RUN(.T., '\"' + 'tool.exe' + '\"')", false},
      {97, kActionRun, u"notes.txt", u"MODIFY COMMAND ('notes.txt')", false},
      {13, kActionRun, u"r.rpt", u"", true},   // the shell road: reported
      {30, kActionRun, u"t.dbf", u"", false, FileDirectAction::BrowseTable},
      {31, kActionOpen, u"t.db", u"", false, FileDirectAction::DesignTable},
      {30, kActionNew, u".dbf", u"", false, FileDirectAction::NewTable},
      {32, kActionRun, u"q.sql", u"", false, FileDirectAction::BrowseSqlFile},
      {33, kActionRun, u"q.qry", u"", true},   // no query file opens yet: reported
      {23, kActionText, u"it's \"x\".prg", u"MODIFY COMMAND ([it's \"x\".prg])", false},
      {23, kActionRun, u"it's \"x]\".prg", u"", true},  // cannot be quoted: no command
  };
  for (const auto& row : rows) {
    const FileActionCommand built = BuildFileActionCommand(nullptr, row.kind, row.action, row.path);
    EXPECT_EQ(built.command, row.command) << row.kind << " " << row.action;
    EXPECT_EQ(built.runCommand, !std::u16string_view(row.command).empty()) << row.kind << " " << row.action;
    EXPECT_EQ(built.useShell, row.useShell) << row.kind << " " << row.action;
    EXPECT_EQ(built.direct, row.direct) << row.kind << " " << row.action;
  }
}

}  // namespace
}  // namespace vorn
