/*
 * Keeps the launchers in a list searched from the front by exact name. Registering keeps the names
 * unique, so the first match is the only one.
 */
#include "forms/services/report_dialogs.h"

#include <string>
#include <vector>

#include "engine/interp/errors.h"

namespace vorn {

namespace {
struct ReportDialogRow {
  std::u16string name;
  ReportDesignDialog dialog;
};
// Built on the first call, so a registration made during static initialisation finds a live list.
std::vector<ReportDialogRow>& ReportDialogRows() {
  static std::vector<ReportDialogRow> rows;
  return rows;
}
}  // namespace

void RegisterReportDesignDialog(std::u16string_view name, ReportDesignDialog dialog) {
  std::vector<ReportDialogRow>& rows = ReportDialogRows();
  for (auto it = rows.begin(); it != rows.end(); ++it)
    if (it->name == name) {
      if (dialog)
        it->dialog = dialog;
      else
        rows.erase(it);
      // Leaves at once, since the erase has made `it` invalid.
      return;
    }
  if (dialog) rows.push_back({std::u16string(name), dialog});
}

ReportDesignDialog FindReportDesignDialog(std::u16string_view name) {
  for (const ReportDialogRow& row : ReportDialogRows())
    if (row.name == name) return row.dialog;
  return nullptr;
}

bool RunReportDesignDialog(std::u16string_view name, const ReportDialogContext& context) {
  ReportDesignDialog dialog = FindReportDesignDialog(name);
  // This call must not return, or the null pointer below would be called.
  if (!dialog) RaiseNotAvailable(name);
  return dialog(context);
}

}  // namespace vorn
