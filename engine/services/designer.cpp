/*
 * Holds the hooks that design tools register for the engine: plain function pointers, a dialog
 * interface and a pair of name and value dialogs. The getters for function pointers hand back null
 * when nothing is registered, so their callers must test the result. The dialog calls need no such
 * test, because they raise an error naming the absent dialog.
 */
#include "engine/services/designer.h"

#include "engine/interp/errors.h"

namespace vorn {

namespace {
InspectEntry inspector = nullptr;
ExecutableSizeNotice sizeNotice = nullptr;

struct MissingDataDesignDialogs final : IDataDesignDialogs {
  bool RunSqlPropertyDialog(std::u16string&, ISupports*, HWND) override {
    RaiseNotAvailable(u"RunSQLPropertyDialog");
  }
  bool RunQueryParamsDialog(HWND, ISupports*, ISupports*, bool) override {
    RaiseNotAvailable(u"RunQueryParamsDialog");
  }
  void RunIntegrityRulesDialog(HWND, std::u16string_view) override { RaiseNotAvailable(u"RunRIDialog"); }
};
MissingDataDesignDialogs missingDialogs;
// Stays null until registration; DataDesignDialogs() substitutes the raising stub at each call, so
// registering null brings the stub back.
IDataDesignDialogs* dataDialogs = nullptr;
NameValueDialogs nameValueDialogs;
CompanionMaker companionMaker = nullptr;
}  // namespace

void RegisterCompanionMaker(CompanionMaker maker) { companionMaker = maker; }
CompanionMaker RegisteredCompanionMaker() { return companionMaker; }

// Callers read and write the same bool through the reference. It is a flag and not a count, so
// with nested use the first one to clear it clears it for all.
bool& DesignerBusyFlag() {
  static bool busy = false;
  return busy;
}

void RegisterInspectRoutine(InspectEntry entry) { inspector = entry; }
InspectEntry InspectRoutine() { return inspector; }
void RegisterExecutableSizeNotice(ExecutableSizeNotice notice) { sizeNotice = notice; }
ExecutableSizeNotice ExecutableSizeNoticeEntry() { return sizeNotice; }
void RegisterDataDesignDialogs(IDataDesignDialogs* dialogs) { dataDialogs = dialogs; }
IDataDesignDialogs& DataDesignDialogs() { return dataDialogs ? *dataDialogs : missingDialogs; }

// The struct is copied, so the caller's may go away afterwards. Both pointers are replaced
// together: one left null makes that dialog raise again, even if it was registered before.
void RegisterNameValueDialogs(const NameValueDialogs& dialogs) { nameValueDialogs = dialogs; }

bool EditNameValue(HWND parent, std::u16string& name, std::u16string& value, int title, unsigned help,
                   bool nameChoice, bool valueEditable) {
  if (!nameValueDialogs.editNameValue) RaiseNotAvailable(u"EditNameValue");
  return nameValueDialogs.editNameValue(parent, name, value, title, help, nameChoice, valueEditable);
}

bool RunNamesValuesDialog(HWND parent, std::vector<std::u16string>& names, std::vector<std::u16string>& values,
                          int title, int singleTitle, unsigned help, unsigned singleHelp, bool nameChoice,
                          bool valueEditable, bool readOnly, int header0, int header1) {
  // Tested separately from editNameValue, since a registration may supply just one of the two.
  if (!nameValueDialogs.runNamesValues) RaiseNotAvailable(u"RunNamesValuesDialog");
  return nameValueDialogs.runNamesValues(parent, names, values, title, singleTitle, help, singleHelp, nameChoice,
                                         valueEditable, readOnly, header0, header1);
}

}  // namespace vorn
