// Unique member names for new components and controls: a base name with
// 1, 2, 3 ... appended until neither the object's member container nor,
// for a control container (interface 127), one of its controls has it
// (QUERY1 and QUERY2 present: QUERY3). The twin UniqueMemberName2 asks the
// container for subforms of the name instead of controls. FindOrNameMember
// gives the member id of a name on an object, making the name from a base
// when none is given. The forms say what a control container holds
// (IControlServices); without them only the members count.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct ISupports;

std::u16string UniqueMemberName(ISupports* object, std::u16string_view base);
std::u16string UniqueMemberName2(ISupports* object, std::u16string_view base);
// The name itself when the object has no member of it and no control of
// it, else UniqueMemberName of it (a member named after a file: ORDERS,
// then ORDERS1).
std::u16string FreeOrUniqueMemberName(ISupports* object, std::u16string_view name);
// The member id of `name` on the object (made from `base` with
// UniqueMemberName when `name` is null or empty); `name`, when given and
// empty, receives the name made. 0 when the object has no members.
uint32_t FindOrNameMember(ISupports* object, std::u16string* name, std::u16string_view base);

}  // namespace vorn
