// The property builders of the control base: what the property inspector
// runs when a colour or the dataLink of a control is edited in a dialog.
// Each answers 1 when the dialog chose a value and the control took it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/property_bag.h"  // MarkMemberSet

namespace vorn {

class CPellanPanelObject;
struct ISupports;

// colorNormal (highlight false) or colorHighLight: the colour dialog over
// the current text; the choice goes through the object's member so that
// the designer records it.
int ColorBuilder(CPellanPanelObject* control, ISupports* object, bool highlight);
// Any colour member: the colour dialog over `current` (the member's text
// on `object` when it has one); the choice goes through the object's member
// when it has one, else to `store`.
int MemberColorBuilder(ISupports* object, const char16_t* member, std::u16string current,
                       const std::function<void(const std::u16string&)>& store);
// The Query objects the form of `control` holds as members.
std::vector<ISupports*> FormQueriesOf(CPellanPanelObject* control);
// dataLink: a field of the open work areas (the link is a text, or the form
// has no queries), else a Field object of the form's queries. A choice the
// control refuses answers 0 and leaves it as it was.
int DataLinkBuilder(CPellanPanelObject* control, ISupports* object);
// A picture member of icons (a tree's image, an item's selectedImage): the
// image property dialog over the member's text; the choice goes through
// the member, which is marked set. A picture that fails to load, or a
// dialog that is not there, shows its error and answers 0.
int ImageBuilder(ISupports* object, const char16_t* member);
// picture and function together: the template builder over "@" with the
// function codes, a blank and the picture (the picture alone without
// codes); the choice goes to function (emptied) and picture, whose "@"
// codes the picture splits off again, and both members are marked set.
int TemplateBuilder(ISupports* object);

}  // namespace vorn
