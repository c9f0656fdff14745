// The import of an HTML page into a form, which the form window's import
// command runs: the importer registers itself at start-up; without one the
// command is disabled and raises 198.
#pragma once
#include <string_view>

namespace vorn {

struct ISupports;

// Makes the page's elements into controls of the form (its language object).
using HtmlPageImporter = void (*)(ISupports* form, std::u16string_view fileName);
void RegisterHtmlPageImporter(HtmlPageImporter importer);
HtmlPageImporter GetHtmlPageImporter();

}  // namespace vorn
