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
IDataDesignDialogs* dataDialogs = nullptr;
}  // namespace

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

}  // namespace vorn
