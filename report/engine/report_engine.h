// The report engine's start-up: the language members of its classes, and
// the answers the controls ask of a report through forms/services (the
// background of the report that holds a page element). Once, at start-up,
// after the forms layer.
#pragma once
#include <string_view>

namespace vorn {

struct ISupports;

void RegisterReportEngine();

// The report's parts as the language's constructors make them, for the
// tools that build reports: a stream source or page template named `name`
// (the report's member at once), and a new group of a stream source (the
// report answers its own group). Each answers the language object with a
// reference for the caller, or null.
ISupports* NewReportStreamSource(ISupports* report, std::u16string_view name);
ISupports* NewReportPageTemplate(ISupports* report, std::u16string_view name);
ISupports* LanguageNewGroup(ISupports* parent);

}  // namespace vorn
