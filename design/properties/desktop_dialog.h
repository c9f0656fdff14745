// CSetDialog: the desktop properties, which SET alone opens. Seven pages
// (international, tables, data entry, files, application, source aliases,
// programming and errors) show the running SET options, the desktop
// preferences and the error handling as they stand; OK and Apply apply
// every control to the running engine in one fixed order (DATE before
// MARK, because a date format resets the mark) and write it to the
// settings file: ON/OFF options as "ON"/"OFF" in [OnOffCommandSettings],
// valued options as text in [CommandSettings], the preferences in their
// own sections. A value that its SET option refuses is neither applied
// nor written (its message is shown once). OK also makes the SET state the
// one that data sessions made later start from.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "design/dialogs/lookin_controls.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/paged_dialog.h"
#include "design/dialogs/range_dialog.h"
#include "design/dialogs/valid_controls.h"
#include "design/properties/source_alias_editor.h"

namespace vorn {

inline constexpr int kDesktopFrameTemplate = 1190, kDesktopFirstPage = 1191, kDesktopLastPage = 1197;
inline constexpr int kDesktopTabs = 230, kDesktopApply = 500;
inline constexpr int kSpinFieldCount = 14;

class CSetDialog : public CPagedDialog, public CValidateDialog, public CDirectoryAndDatabaseControls {
  VORN_MESSAGE_MAP()

 public:
  explicit CSetDialog(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  UINT HelpContext(UINT) override;
  // Add of the aliases, then every control in the apply order; false when
  // the aliases' Add or a field out of its range stopped it.
  bool Apply();
  // The texts the samples show now.
  std::u16string DateSample() const;
  std::u16string NumberSample() const;
  std::u16string CurrencySample() const;
  CSourceAliasEditor& Aliases() { return aliases_; }

 private:
  void OnApplyButton();
  void OnTabChange(NMHDR*, LRESULT*);
  void OnFieldChange(UINT id);
  void OnFieldKillFocus(UINT id);
  LRESULT OnRecheckField(WPARAM id, LPARAM);
  void OnDateFormatChange();
  void OnCenturyClick() { UpdateDateSample(); }
  void OnCurrencySide() { UpdateCurrencySample(); }
  void OnBellTest();
  void OnAddPathFolder();
  void OnProgramFile();
  void OnLogFile();
  void OnTemplateFile();
  void OnAlternateFile();
  void OnAlternateOutput() { EnableAlternateControls(); }
  void OnErrorActionChange() { EnableErrorControls(); }
  void OnComponentTypes();
  void OnAliasSelection() { aliases_.ShowSelection(); }
  void OnAliasBrowse() { aliases_.Browse(); }
  void OnAliasAdd() { aliases_.Add(); }
  void OnAliasDelete() { aliases_.Delete(); }
  void OnLookIn();
  void OnLookInBrowse() { BrowseForDirectory(this); }
  LRESULT OnDestroyDialog(WPARAM, LPARAM);

  void FillInternational();
  void FillTable();
  void FillDataEntry();
  void FillFiles();
  void FillApplication();
  void FillProgramming();
  void FillTextList(int item, unsigned resource, int selectIndex, const std::u16string* selectPrefix);
  void UpdateDateSample();
  void UpdateNumberSample();
  void UpdateCurrencySample();
  void EnableAlternateControls();
  void EnableErrorControls();
  void BindButton(int item, unsigned statusText);
  void BindSpin(int item, int32_t value);
  int SpinValue(int item) const;
  bool SpinsInRange();
  void ApplyLanguage();
  void ApplyErrorHandling();
  void ApplyAlternate();

  CSourceAliasEditor aliases_;
  std::array<CValidSpin, kSpinFieldCount> spins_;
  std::vector<std::unique_ptr<CMsgButton>> buttons_;
  ValidatedDialogButtons frameButtons_;
  CMsgValidSButton apply_;
  bool filled_ = false;
};

// Opens the dialog over the focused window and gives the focus back.
void ShowDesktopProperties();
// SET alone opens it.
void RegisterDesktopProperties();

}  // namespace vorn
