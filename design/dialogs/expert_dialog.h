// CExpertDialog: the paged dialog of every expert (wizard). Over the pages
// it keeps the expert's button set (CExpertControls: Next 2010, Back 2011,
// the choice page's expert 2014 and blank 2015 buttons, finish-and-run 2012
// and finish-and-design 2013), the step caption (the title string and
// string 33600 with the step and the step count), the default-button rules
// of the first, choice and last pages, and the ways out of an expert, as
// end codes: kExpertBlank (-2, the blank choice), kExpertRun (-3) and
// kExpertDesign (-4) from Finish, kExpertDataModuleRun (-5), kExpertFailed
// (-1, the expert cannot start) and IDCANCEL. Each expert implements Finish
// and sets the last page and the string ids in its initialisation.
#pragma once
#include <cstdint>

#include "design/dialogs/paged_dialog.h"
#include "host/framework/standard_controls.h"

namespace vorn {

inline constexpr int kExpertBlank = -2, kExpertRun = -3, kExpertDesign = -4, kExpertDataModuleRun = -5,
                     kExpertFailed = -1, kExpertSchemeOnly = 1;
inline constexpr UINT kExpertNext = 2010, kExpertBack = 2011, kExpertFinishRun = 2012, kExpertFinishDesign = 2013,
                      kExpertChoose = 2014, kExpertBlankChoice = 2015;
inline constexpr UINT kExpertStepCaption = 33600, kExpertFailureText = 30050;

class CExpertControls {
 public:
  CExpertControls() = default;
  CExpertControls(const CExpertControls&) = delete;
  CExpertControls& operator=(const CExpertControls&) = delete;
  virtual ~CExpertControls();

  // Subclasses the six buttons by id (those the dialog has), and back.
  void Attach(CWnd* dialog);
  void Detach();

  CButton next, back, choose, blank, finishRun, finishDesign;
  HBITMAP bitmaps[2] = {nullptr, nullptr};  // owned, deleted with the set
};

class CExpertDialog : public CPagedDialog, public CExpertControls {
  VORN_MESSAGE_MAP()

 public:
  CExpertDialog(int firstTemplate, int lastTemplate, int commonTemplate, bool choicePage, CWnd* parent = nullptr);

  bool OnInitDialog() override;
  void OnCancel() override;
  CPagedDialog* ShowPage(uint32_t index) override;

  virtual void Finish(bool run) = 0;
  virtual void AdjustStepNumbers(int& /*step*/, int& /*count*/) {}
  virtual void OnBeforeLeave() {}
  virtual void OnExpertChoice();

  void UpdateCaption();
  void RestoreNextDefault();
  void ReportFailure();
  // The page the expert opens on: 0 with the choice page, else 1.
  uint32_t StartPage() const { return choicePage ? 0 : 1; }

  int lastPage = -1;
  int captionStringId = -1;  // the caption of page 0
  int titleStringId = -1;    // the expert's name
  bool choicePage;

 private:
  void OnNext();
  void OnBack();
  void OnChoose() { OnExpertChoice(); }
  void OnBlank();
  void OnFinishRun() { Finish(true); }
  void OnFinishDesign();
  void MakeDefault(CButton& button);
};

}  // namespace vorn
