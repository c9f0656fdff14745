// The names of work areas and fields as commands take them: whether a text
// may be a user's alias (not a letter A-J, not a work-area number such as
// "_3" or "SQL_12"), and a field reference "alias->field" written with the
// colons that a name with blanks needs.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

constexpr int kUserWorkAreas = 225;

void NormalizeFieldReference(std::u16string& text);
int IsValidAliasName(std::u16string_view text, bool plainAllowed);

}  // namespace vorn
