// The dataSource text of the TabBox and the NoteBook: the keyword ARRAY
// (compared by the abbreviation rule), one blank and an expression that
// gives an array; each element's display text is one tab. A text of
// another form is ignored. A new source is evaluated before the old one is
// let go, so a failing text leaves the old tabs and their array as they
// were.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"

namespace vorn {

// Interface 97, which the TabBox and the NoteBook share: curSel and
// dataSource (its third slot answers 0 for the NoteBook, the anchor for
// the TabBox, which takes the control base's member for it).
class TabBoxProps {
 public:
  virtual int32_t CurSel(int32_t value, bool set) = 0;
  virtual void DataSource(CVar& cell, bool set) = 0;

 protected:
  ~TabBoxProps() = default;
};
// The slots' operations and the member records of curSel and dataSource,
// registered once for both classes.
enum : unsigned { kTabPropsSlotCurSel = 0, kTabPropsSlotDataSource = 1 };
enum : uint16_t { kTabCurSelRecord = kTabBoxRecords, kTabDataSourceRecord };
void RegisterTabBoxPropsOperations();

// Evaluates an ARRAY text into `value` (an object reference the caller
// owns): false, and nothing evaluated, for a text of another form. An
// expression that fails raises its own error with its argument text, one
// that gives no object 163 with the expression.
bool EvaluateArraySource(std::u16string_view text, CVar& value);
// The dataSource accessor both classes share: on set, a text of the ARRAY
// form replaces `text` and `value` (the old array let go only once the new
// one was evaluated) and the answer is true, so that the caller fills its
// tabs again; the cell always gets the stored text back.
bool AccessArraySource(CVar& cell, bool set, std::u16string& text, CVar& value);
// The display texts of the source's elements; none for an empty cell and
// (with nullOrLogicalIsNone) for a null or logical one; 163 with the source
// text when the value holds no array.
std::vector<std::u16string> ArraySourceTexts(const CVar& value, std::u16string_view text,
                                             bool nullOrLogicalIsNone);
// The element count (the upper bound of curSel): 1 without a source.
int32_t ArraySourceBound(const CVar& value, std::u16string_view text, bool nullOrLogicalIsNone);

}  // namespace vorn
