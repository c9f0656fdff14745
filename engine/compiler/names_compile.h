// Operands that name something: variables, fields, alias->name pairs, member
// chains, class-qualified names, names built by macro substitution, and the
// rewriting of the last emitted reference into an assignment target.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

// Target flags.
constexpr unsigned kTargetMustExist = 1, kTargetByReference = 2, kTargetNoCode = 4, kTargetStrict = 0x20;

bool CompileNamePrimary();
void CompileVariableTarget(unsigned flags);
bool CompileVariableTargetList(unsigned flags, bool single);
void MakeAssignTarget(unsigned flags);
bool TryReferenceArgument();
void CompileNameReference(int kind);
// Comma-separated name references of one kind and 27 with their number.
void CompileNameReferenceList(int kind);
void CompileNameOperand();
// Comma-separated name operands and 27 with their number; a lone macro
// operand is the list's text, made names at run time (126).
void CompileNameOperandList();
bool IsAliasArrowAhead();
bool CompileAliasPrefix(bool macro);
void CompileMacroText();
void CompileMacroStringPieces(bool join);
std::u16string MakeConstructorName(const std::u16string& className);
// The current token's name cut to the significant length and interned.
uint16_t InternTokenName();

// A name the current routine declared LOCAL or STATIC maps to its slot name;
// the routine compilers install the mapping.
using DeclaredNameMapper = std::u16string (*)(const std::u16string& name);
void SetDeclaredNameMapper(DeclaredNameMapper mapper);
std::u16string MapDeclaredName(const std::u16string& name);

// A brace block that is no date: a code block or an array literal.
using BraceBlockCompiler = void (*)();
void SetBraceBlockCompiler(BraceBlockCompiler compiler);
void CompileBraceBlock();

}  // namespace vorn
