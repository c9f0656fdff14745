#include "ide/navigator/file_delete.h"

#include "app/command_line.h"
#include "engine/interp/file_commands.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn::navigator {

namespace {

constexpr unsigned kDeleteTableCaption = 32135, kDeleteTableQuestion = 32137;
constexpr unsigned kDropTableCommand = 35105, kDeleteTableCommand = 35106;

// A name the listing could not have given: empty, a folder, or one that
// names more than one file.
bool IsDeletableFileName(std::u16string_view path) {
  const std::u16string_view name = path.substr(GetFileNamePart(path));
  return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"*?") == std::u16string_view::npos;
}

// A ":db:table" text that SQL takes as one name and that cannot end the
// statement: the database and a plain name or a double-quoted one, without
// the characters that would start further text of a command line.
bool IsSafeSqlTableText(std::u16string_view path) {
  if (path.size() < 3 || path[0] != u':') return false;
  const size_t second = path.find(u':', 1);
  if (second == std::u16string_view::npos || second + 1 >= path.size()) return false;
  std::u16string_view table = path.substr(second + 1);
  if (table.size() >= 2 && table.front() == u'"' && table.back() == u'"') table = table.substr(1, table.size() - 2);
  if (table.empty()) return false;
  for (char16_t c : path)
    if (c == u';' || c == u'&' || c == u'\'' || c == u'[' || c == u']' || c < u' ') return false;
  return table.find(u'"') == std::u16string_view::npos;
}

unsigned RunTableCommand(const std::u16string& command, bool nested) {
  if (!nested) return RegisteredTableCommandRunner()(command);
  RunContextScope context;
  context->Set(RunFlag::NestedEval);
  return RegisteredTableCommandRunner()(command);
}

bool DeleteOneFile(std::u16string_view path, bool recycle) {
  DeleteFileChecked(path, true, recycle, true);
  return !FileExists(path);
}

}  // namespace

TableCommandRunner& RegisteredTableCommandRunner() {
  static TableCommandRunner runner = [](std::u16string_view command) { return RunCommandLineKeepingError(command); };
  return runner;
}

bool DeleteNavigatorFile(std::u16string_view path, bool isFile, bool isCompiledSource, bool isServerTable,
                         bool recycle) {
  if (isFile) {
    if (!IsDeletableFileName(path) || !DeleteOneFile(path, recycle)) return false;
    if (isCompiledSource) {
      std::u16string compiled(path);
      if (MakeCompiledFileName(compiled) == 0 && FileExists(compiled)) DeleteOneFile(compiled, recycle);
    }
    return true;
  }
  // The table's name reaches the command only as Qel text: a name holding a
  // quote, a semicolon or "&" stays one name.
  const std::optional<std::u16string> quoted = QuoteQelWord(path);
  if (!quoted) return false;
  if (AskYesNo(ResourceString(kDeleteTableCaption), FormatString(kDeleteTableQuestion, {*quoted}), u"", false) != 2)
    return false;
  if (RunTableCommand(FormatString(kDeleteTableCommand, {*quoted}), isServerTable) == 0) return true;
  if (!isServerTable || !IsSafeSqlTableText(path)) return false;
  // DROP TABLE takes its name as SQL text, not as a Qel expression.
  return RunTableCommand(FormatString(kDropTableCommand, {path}), false) == 0;
}

}  // namespace vorn::navigator
