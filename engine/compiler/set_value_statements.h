// The SET settings with a value of their own form: ALTERNATE, BELL, CARRY,
// CURRENCY, DATE, DBTYPE, DELIMITERS and MESSAGE. CompileSet (set_statements)
// calls CompileSetValueKeyword with the cursor after the keyword.
#pragma once

namespace vorn {

// Compiles the setting of keyword `token`; false when it is none of these.
// Sets `checkEnd` to false where no check for text after the operand is made.
bool CompileSetValueKeyword(int token, bool& checkEnd);

// TO must follow: 63 when the token before is TO, else 67 with "TO".
void RequireTo();
// With the cursor after TO: when the statement ends there, emits
// `resetOpcode` with the line and answers true.
bool EmitResetAtEnd(unsigned resetOpcode);
// TO is required, then EmitResetAtEnd.
bool EmitResetAfterTo(unsigned resetOpcode);

// Code emission is off while one lives: operands parsed only to be checked
// or measured.
class EmissionOff {
 public:
  EmissionOff();
  ~EmissionOff();
  EmissionOff(const EmissionOff&) = delete;
  EmissionOff& operator=(const EmissionOff&) = delete;

 private:
  int saved_;
};

}  // namespace vorn
