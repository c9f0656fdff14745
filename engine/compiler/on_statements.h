// The ON statements: handlers compiled as inline code (ON ERROR, ESCAPE, KEY,
// NETERROR, PAGE, READERROR, SELECTION FORM).
#pragma once

namespace vorn {

void CompileOn();
void RegisterOnStatements();

}  // namespace vorn
