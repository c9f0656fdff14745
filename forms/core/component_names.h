// Default names of new components (ENTRYFIELD1, TEXT2, ...): the first
// number n from 1 up whose name base + n is neither a member of the form's
// language object nor the name of a control of the container.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct IControlContainer;

// The name id of the first free name; name receives its upper-case text.
// A base that is no identifier is made one first.
uint16_t GenerateComponentName(std::u16string_view base, IControlContainer* container, std::u16string* name);
// 1 when the text (interned as it stands) is a member of the form's object
// or the name of one of the container's controls.
int NameIsTaken(std::u16string_view text, IControlContainer* container);

}  // namespace vorn
