// The form builder's and the schemes' verbs of the test routine:
//   TESTUI("formbuilder", form, source, style, paging, fields, title, options)
//       fills a builder as an expert would (source a query, or a rowset
//       with the option "rowset"; fields a comma list of names, empty for
//       every field) and places the controls on the form's window;
//       options are words: "build FILE" saves the form under FILE (the
//       builder's BuildForm), "run" then opens it (OpenResult), "rect
//       L,T,R,B" a rectangle in pixels. Answers the page count (-1 when
//       the build or the run failed).
//   TESTUI("scheme", "current")          the current scheme's texts, "|" between
//   TESTUI("scheme", "store", texts)     stores fifteen texts as the current scheme
//   TESTUI("scheme", "forget")           empties the cache
//   TESTUI("scheme", "setting", key, value)  writes a FormDesigner scheme setting
//   TESTUI("scheme", "layout")           the FormDesigner FieldsLayoutStyle setting
//   TESTUI("scheme", "default")          the built-in default's texts
//   TESTUI("scheme", "list", path)       the stored schemes' names ("" when the
//                                        table is unusable); the list stays open
//   TESTUI("scheme", "save", texts, new) saves into the open list (1 or 0)
//   TESTUI("scheme", "delete", name), "taken" name, "restore", "valid", "close"
//   TESTUI("scheme", "askname")          the name dialog's answer ("" when cancelled)
//   TESTUI("scheme", "apply", form, texts) applies a scheme to a form's window
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

// False for a verb it does not know.
bool FormBuilderVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
