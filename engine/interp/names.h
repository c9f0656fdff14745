// Names at run time: what an identifier stands for (a field of the selected
// work area, a memory variable, a routine), field references, work-area
// arguments given as numbers, letters or aliases, field-reference texts and
// the decorated names of local and static variables. Called by the
// value-access opcodes, built-in functions with a work-area argument, the
// command handlers that take field names and the debugger's name qualifier.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct VarType;
struct CVar;

// The cell a variable reference (type 46) stands for: by name through the
// memory-variable table, a field through the work-area layer, or a
// calculated field item held in word 1.
VarType* ResolveVariableReference(VarType& reference);

// Answers the memory-variable cell of a name id, or null when there is none.
using VariableCellResolver = VarType* (*)(uint16_t nameId);
void SetVariableCellResolver(VariableCellResolver resolver);
// True while no other resolver than the name table's own is set.
bool VariableCellsFromNameTable();

// The name's text for error arguments ("" for an id never handed out).
std::u16string_view NameText(uint16_t nameId);
// Error 167 with the name.
[[noreturn]] void RaiseUndefinedName(uint16_t nameId);

// The memory variable bound to a name (by-reference parameters followed to
// the cell they stand for), or null.
VarType* MemoryVariableCell(uint16_t nameId);
// The variable cell of a name, created when missing: the name is hidden as a
// private of the running routine and given a new temporary cell (logical
// false) that the name-table entry owns.
VarType* MemoryVariableOrCreate(uint16_t nameId);

// Field lookup in the work area of a driver handle, as plain identifiers find
// fields: under SET FIELDS only the field list; else the cached field, then
// the work area's own field list. Null when there is none.
VarType* FindFieldCell(uint16_t nameId, int32_t driverHandle);

// The field a plain identifier finds in the selected work area, or null.
VarType* SelectedFieldCell(uint16_t nameId);
// Copies a field cell's value into out (which holds nothing); a calculated
// field of the field list is evaluated.
void CopyFieldValue(VarType& field, CVar& out);

// The value a plain identifier stands for, as an owned copy into out (which
// holds nothing): a field, else the memory variable (a member reference held
// by it is read through its object), else a function pointer to the routine
// of that name; else error 167 with the name.
void ResolveNameValue(uint16_t nameId, CVar& out);
// The field cell of a name in the selected work area: honouring the field
// list, or from the cache only. Error 25 with the name when there is none.
VarType* FieldRefOperand(uint16_t nameId);
VarType* FieldRefNoList(uint16_t nameId);
// The field cell of a named field of a given work area; error 25 when none.
VarType* FindFieldByName(uint16_t nameId, int32_t driverHandle);
// Copies that field into cell (which holds nothing); a calculated field of
// the field list is evaluated first. Error 25 when there is none.
void CopyFieldByName(uint16_t nameId, int32_t driverHandle, CVar& cell);

// Flags of ResolveWorkArea.
enum : unsigned {
  kAreaNumber = 1,          // answer the work-area number (else the driver handle)
  kAreaLookupHandle = 2,    // look the driver handle up
  kAreaNoError = 4,         // answer -1 instead of raising an error
  kAreaNullIsSelected = 8,  // a null argument means the selected work area
};
// Resolves and pops the work-area argument on the top of the stack: a letter
// "A" to "J", a number (1-based), "_n", "SQL_n" or an alias. Errors 178
// (unknown alias), 157 (number out of range), 34 (no table open).
int32_t ResolveWorkArea(unsigned flags);
// Pops a built-in function's argument count; with one argument resolves it as
// a work area (null: the selected one), else the selected work area. The
// number, or the driver handle.
int32_t PopWorkAreaArg();
int32_t PopWorkAreaHandleArg();

// Parses "field", "alias->field", "M->name" or a name between colons.
// Result: the driver handle in the high 16 bits (0xFFFF for memory variables),
// the field's name id in the low 16 bits (0xFFFF when none). Errors are left
// in the current error number with the text in the shared argument: 63
// syntax, 178 unknown alias, 40 unknown field name, 97 text left over; the
// result is then 0xFFFFFFFF.
enum : unsigned {
  kFieldRefAliasOnly = 0x10,     // the first word is an alias
  kFieldRefNeedsField = 0x20,    // a field name must follow the alias
};
constexpr uint32_t kFieldRefFailed = 0xFFFFFFFF;
uint32_t ParseFieldReference(std::u16string_view text, unsigned flags);

// Copies text into out; with qualify, a plain name (or "M->" and a name)
// that means a local or static variable of the running routine is rewritten
// as the prefix, ":", the decorated name, ":" and what followed the first "."
// of the name. Answers 1 when the text was rewritten.
int QualifyFieldName(std::u16string_view text, std::u16string& out, bool qualify);
// The name id of the local or static variable that a name means in the
// running routine ("NAME$ROUTINE", "NAME$$ROUTINE", then "NAME$$FILE" with
// the program's file name without folder and extension), or -1.
int FindLocalVariableName(std::u16string_view name);

}  // namespace vorn
