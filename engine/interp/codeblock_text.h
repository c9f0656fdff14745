// Texts of values that other units own: the stored source of a codeblock (the
// code-object unit), a routine's name (the name table), an object's property
// listing (the object model). Each owner registers its reader at start-up.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

struct VarType;
struct ISupports;

// The codeblock's source and that source in braces; error 163 for other cells.
std::u16string CodeblockSource(const VarType& cell);
std::u16string CodeblockText(const VarType& cell);
std::u16string RoutineNameText(uint16_t nameId);
std::u16string PropertyListText(ISupports* object);

using CodeblockSourceReader = std::u16string (*)(const void* block);
using NameTextReader = std::u16string (*)(uint16_t nameId);
using PropertyListReader = std::u16string (*)(ISupports* object);
void SetCodeblockSourceReader(CodeblockSourceReader reader);
void SetNameTextReader(NameTextReader reader);
void SetPropertyListReader(PropertyListReader reader);

}  // namespace vorn
