// Deleting what the navigator (and the project explorer) lists: a file,
// with the compiled file of a compiled source beside it, or a table of a
// database after the user said Yes ("delete table", and "drop table" when a
// server refused). The table commands run through a runner that answers the
// run-time error the command ended with (0 when it ran); tests replace it.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vorn::navigator {

using TableCommandRunner = std::function<unsigned(std::u16string_view command)>;
TableCommandRunner& RegisteredTableCommandRunner();

// True when the file (or table) is gone.
bool DeleteNavigatorFile(std::u16string_view path, bool isFile, bool isCompiledSource, bool isServerTable,
                         bool recycle);

}  // namespace vorn::navigator
