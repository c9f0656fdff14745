// The compile side of CLASS ... ENDCLASS and PROTECT. A class compiles into
// one routine, its constructor CLASS::CLASS: the header makes the object
// (through BASE::BASE, or as a plain object), makes it THIS and defines the
// class, then jumps to the member assignments (emitted at ENDCLASS), which
// jump back to the constructor body; the body ends by returning THIS. The
// methods in between are ordinary routines named CLASS::METHOD that the
// routine compilers add to the record of the class being compiled.
// The compiler's start-up calls RegisterClassStatements; the routine
// compilers call CloseClassConstructor and ParserClassAddMember; the
// expression compiler asks ParserClassHasMember; the compile driver calls
// EndParserClass at the end of a file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

// The class being compiled (one at a time).
struct CParserClass {
  std::vector<std::u16string> members;  // FUNCTION and PROCEDURE names, in declaration order
  std::vector<std::u16string> secondList;
  uint16_t classNameId = 0;
  int32_t custom = 0;
};

// Block-stack kind of an open class.
constexpr int kBlockClass = 17;

void RegisterClassStatements();

void CompileClass();
void CompileEndClass();
// PROTECT with names, the cursor after PROTECT.
void CompileProtectMembers();

// Ends the constructor body: THIS is returned (518 first for CUSTOM).
void CloseClassConstructor();
// Frees the record and leaves the class.
void EndParserClass();
CParserClass* CurrentParserClass();
void ParserClassAddMember(const std::u16string& name);
// Case-insensitive.
bool ParserClassHasMember(const std::u16string& name);
// The upper-case name of the class being compiled ("" outside a class).
const std::u16string& CurrentClassName();

}  // namespace vorn
