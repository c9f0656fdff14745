// The data module expert: the smallest expert, asking only for the table
// or SQL file a new data module holds. Leaving the table page makes the
// table's query a member of the data module and the builder's data source;
// Finish ends with -5 (2012, and the expert choice of the choice page) or
// -4 (2013). CreateDataModuleWithExpert is what CREATE DATAMODULE ...
// EXPERT runs: it writes the data module's file and, on -5, loads it to
// open its query; on -4 the data module designer then opens the file.
#pragma once
#include <string>

#include "design/dialogs/expert_dialog.h"
#include "design/dialogs/lookin_controls.h"

namespace vorn {

class CFormExpertInfo;
struct ISupports;

inline constexpr int kDataModuleExpertFirstPage = 2080, kDataModuleExpertLastPage = 2082,
                     kDataModuleExpertCommon = 2083;
inline constexpr UINT kDataModuleExpertTitle = 33615, kDataModuleExpertCaption = 33625, kDataModuleSaveTitle = 31357;

class CDataModuleExpertDialog : public CExpertDialog, public CTableAndSQLControls {
  VORN_MESSAGE_MAP()

 public:
  // module: the data module's language object the query goes into.
  CDataModuleExpertDialog(ISupports* module, CFormExpertInfo* builder, bool choicePage, CWnd* parent = nullptr);
  ~CDataModuleExpertDialog() override;

  bool OnInitDialog() override;
  bool CanChangePage(uint32_t index) override;
  CPagedDialog* ShowPage(uint32_t index) override;
  void Finish(bool run) override;
  void OnExpertChoice() override;
  void OnBeforeLeave() override;
  UINT HelpContext(UINT) override;

 private:
  void OnTableChanged() { UpdateDefaultButton(this); }
  void OnTableOpened() { ShowPage(currentPage + 1); }
  void OnLookIn() { OnLocationChanged(this); }
  void OnBrowseFolder() { OnBrowse(this); }
  bool ApplySelection();

  ISupports* module_;
  CFormExpertInfo* builder_;
  ISupports* query_ = nullptr;  // counted; a member of the module
  std::u16string appliedTable_;
};

// Runs the expert modally: its end code.
int RunDataModuleExpert(ISupports* module, CFormExpertInfo* builder, bool choicePage);
// A new data module file through the expert (the name gets ".dmd" when it
// has none; without one a save dialog asks): the expert's end code.
int CreateDataModuleWithExpert(std::u16string& fileName, bool choicePage);
// CREATE DATAMODULE and MODIFY DATAMODULE run through this from now on.
void RegisterDataModuleExpert();

}  // namespace vorn
