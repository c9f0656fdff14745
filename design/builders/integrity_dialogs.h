// The referential integrity rules of the current database, listed and
// edited over its integrity object (IIntegrity): CPreRIDialog (template
// 1444) lists the rules (name, parent table, child table in list 211) with
// New 215, Delete 216 and Modify 217; CRIDialog (1443) edits one rule: its
// name 212, the parent table 200 and its key rows 224, the child table 201
// and the child candidates 225 mapped onto the key rows (double-click or
// button 2034), the update (205 restrict, 206 cascade) and delete (226,
// 227) rules, and whether the child fields are indexed ones (209) or not
// (210). Tagged tables relate by index tags. A rule lives in the engine: a
// new one is added, a changed one dropped and added again (the old one put
// back when the new one is refused), an unchanged one left alone.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/classes/owner_drawn_lists.h"
#include "data/engine/integrity.h"
#include "design/dialogs/combo_box_ex.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/msg_edit.h"
#include "host/framework/dialog.h"
#include "vxe/types.h"

namespace vorn {

inline constexpr UINT kRulesListTemplate = 1444, kRuleTemplate = 1443;
inline constexpr int kRulesList = 211, kRulesParentHeading = 213, kRulesChildHeading = 214, kRulesNew = 215,
                     kRulesDelete = 216, kRulesModify = 217;
inline constexpr int kRuleParent = 200, kRuleChild = 201, kRuleUpdateRestrict = 205, kRuleUpdateCascade = 206,
                     kRuleIndexed = 209, kRuleNotIndexed = 210, kRuleName = 212, kRuleKeyHeading = 213,
                     kRuleCandidatesLabel = 214, kRuleChildHeading = 223, kRuleKeys = 224, kRuleCandidates = 225,
                     kRuleDeleteRestrict = 226, kRuleDeleteCascade = 227, kRuleMap = 2034;

// The rules list's line of a rule: name, parent table, child table.
std::u16string RuleLine(const data::CIntegrityRule& rule);

class CRIDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  // `rule` null: a new rule, which the dialog owns until the engine takes it.
  CRIDialog(data::IIntegrity* integrity, data::CIntegrityRule* rule, bool tablesAreFiles, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1488; }

  data::IIntegrity* integrity;
  data::CIntegrityRule* rule;                 // the rule edited in place (null: new, or lost)
  std::unique_ptr<data::CIntegrityRule> made;  // a new rule the engine accepted
  bool lost = false;                          // dropped and not added again
  bool tablesAreFiles;
  bool modified = false;

  struct KeyRow {
    std::u16string key;       // the key field, or a tag's shown text
    int tag = -1;             // tagged tables: the tag's place among all tags
    vxe::FieldDesc field;     // other tables: the key field's descriptor
    int mapped = -1;          // the candidate chosen (-1 none)
    std::u16string mappedText;
  };
  std::vector<KeyRow> rows;
  std::vector<std::u16string> childNames;
  std::vector<vxe::FieldDesc> childFields;
  std::vector<std::u16string> childIndexNames;  // the single-field indexes
  // Tagged tables: the child's tags (names and shown texts), those of
  // selection 2 and the rest, by their places among all tags.
  std::vector<std::u16string> childTags, childTagTexts;
  std::vector<int> childChosenTags, childOtherTags;
  bool offerCandidates = false;
  CTabbedListBox keyList;
  // The items that say what they are for while they have the focus.
  CMsgCombo parentTables, childTables;
  CMsgEdit nameEdit;
  CMsgButton ruleButtons[6];

 private:
  bool Tagged();
  std::u16string TableOf(int combo) const;
  void OnParentChanged();
  void OnChildChanged();
  void FillCandidates();
  void ResetMapping();
  void MapSelected();
  void ShowRow(size_t row);
  void ProposeName();
  bool ChildKeyIsIndexed(const data::CIntegrityRule& existing);
  void OnKeyChanged() { FillCandidates(); }
  void OnIndexKindClicked() {
    ResetMapping();
    FillCandidates();
  }
  void OnRuleClicked() { modified = true; }
  void OnCandidatesFocus();
  void OnCandidatesBlur();
  // Fills `into` from the dialog; false (with the message shown) when a key
  // row is not mapped or maps a field onto itself.
  bool CollectRule(data::CIntegrityRule& into);
};

class CPreRIDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CPreRIDialog(data::IIntegrity* integrity, bool tablesAreFiles, CWnd* parent);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return 1489; }

  data::IIntegrity* integrity;
  bool tablesAreFiles;
  std::vector<std::unique_ptr<data::CIntegrityRule>> rules;
  CTabbedListBox list;

 private:
  void OnNew();
  void OnModify();
  void OnDelete();
  void RemoveAt(int index);
  void UpdateButtons();
  int Selected() const;
};

// The rules of the current database for the table type; a database without
// an integrity object is told with 33553 and its name.
void RunRIDialog(HWND owner, std::u16string_view tableType);

}  // namespace vorn
