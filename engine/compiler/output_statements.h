// The statement compilers of the output commands: ? and ?? (plain items, or
// items with PICTURE, FUNCTION, AT and STYLE clauses), ??? and EJECT [PAGE],
// and TEXT ... ENDTEXT, whose lines are taken unlexed from the source file.
// RegisterOutputStatements enters them in the statement dispatcher; the
// compiler's start-up calls it once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vorn {

void RegisterOutputStatements();

// The next line of the program file being compiled and its number; false at
// the end of the file. The program driver sets it while it compiles a file.
using SourceLineReader = std::function<bool(std::u16string& line, uint16_t& number)>;
void SetSourceLineReader(SourceLineReader reader);

}  // namespace vorn
