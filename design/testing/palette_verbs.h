// The palettes' verbs of the test routine:
//   "tool" (class)               presses that button of the active design
//                                window's component palette, else of its field
//                                palette ("Pointer" for the pointer): .T. when found
//   "dragtool" (class, form, x, y)  drags that tool from its palette and lets go at
//                                the point of the form (its metric): the drop's effect
//   "dropat" (form, x, y, name, ...)  the files dropped from the file manager at the
//                                point of the form (its metric); "pump" delivers them
//   "palette" (kind)             the class names of a palette, in order, by blanks:
//                                "form", "report", "datamodule", "formfield", "reportfield"
//   "pages" (kind)               the palette's page captions, one per run, by commas
//   "record" (class)             the registration record found for the class name:
//                                its name, class id, designers, page and help number
//                                by blanks (empty when none)
//   "token" (kind, class)        the drag token of an item (0 for none)
//   "droptoken" (token, form, x, y)  a palette drag carrying that token, dropped
//                                at the point: the drop's effect
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

// False for a verb it does not know.
bool PaletteVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
