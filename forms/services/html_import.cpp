/*
 * Keeps one importer function pointer, null until one is registered, so callers test it before
 * calling.
 */
#include "forms/services/html_import.h"

namespace vorn {

namespace {
HtmlPageImporter importer = nullptr;
}  // namespace

void RegisterHtmlPageImporter(HtmlPageImporter page) { importer = page; }
HtmlPageImporter GetHtmlPageImporter() { return importer; }

}  // namespace vorn
