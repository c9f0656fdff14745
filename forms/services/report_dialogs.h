// The report designer's dialogs that the builders' floor makes (groups and
// aggregates, label types, and any later one), reached by name through one
// table of launchers: the builders register theirs at start-up and the
// designer runs the one its command names, or raises 198 with that name
// while none is registered.
#pragma once
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

struct ISupports;

// What a launcher gets: the owner window, the report object, the report's
// first stream source and that source's rowset (either null when the report
// has none; the groups dialog offers the rowset's fields).
struct ReportDialogContext {
  HWND owner = nullptr;
  ISupports* report = nullptr;
  ISupports* streamSource = nullptr;
  ISupports* rowset = nullptr;
};

// True when the dialog changed the report (the designer then marks itself
// modified and draws the page again).
using ReportDesignDialog = bool (*)(const ReportDialogContext& context);

// The names the designer asks for.
inline constexpr std::u16string_view kGroupsAndAggregatesDialog = u"RunGroupsAndAggregatesDialog";
inline constexpr std::u16string_view kLabelTypesDialog = u"RunLabelTypesDialog";

// A second registration under a name replaces the first; null removes it.
void RegisterReportDesignDialog(std::u16string_view name, ReportDesignDialog dialog);
ReportDesignDialog FindReportDesignDialog(std::u16string_view name);  // null when none
// Runs the launcher of that name; 198 with the name when none is registered.
bool RunReportDesignDialog(std::u16string_view name, const ReportDialogContext& context);

}  // namespace vorn
