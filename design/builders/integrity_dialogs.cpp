/*
 * Lets the user list, create, change and drop a database's integrity rules through two dialogs on
 * top of the engine's IIntegrity interface. RunRIDialog finds that interface and opens
 * CPreRIDialog, which owns the rules it read and runs CRIDialog to make a new rule or edit one
 * through a pointer. In CRIDialog the parent table supplies the key rows, the child table supplies
 * the candidates, and each mapping ties one to the other; OK gathers the result into a rule and
 * hands it to the engine. Two kinds of engine are served: where Tagged() holds a rule joins index
 * tags, otherwise it joins fields pair by pair. In a rule the parent is the "second" side and the
 * child the "first".
 */
#include "design/builders/integrity_dialogs.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/workarea/work_areas.h"
#include "design/builders/small_tools.h"
#include "design/dialogs/dialog_items.h"
#include "design/inspector/keeping_errors.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

// A double click on a candidate does the same as the map button. Both index buttons share one
// handler, and so do the four rule buttons, so those handlers can't tell from the call which
// button was clicked.
const MessageMapEntry CRIDialog::messageEntries[] = {
    VORN_CONTROL(CBN_SELCHANGE, kRuleParent, CRIDialog::OnParentChanged),
    VORN_CONTROL(CBN_SELCHANGE, kRuleChild, CRIDialog::OnChildChanged),
    VORN_CONTROL(LBN_SELCHANGE, kRuleKeys, CRIDialog::OnKeyChanged),
    VORN_CONTROL(LBN_DBLCLK, kRuleCandidates, CRIDialog::MapSelected),
    VORN_CONTROL(LBN_SETFOCUS, kRuleCandidates, CRIDialog::OnCandidatesFocus),
    VORN_CONTROL(LBN_KILLFOCUS, kRuleCandidates, CRIDialog::OnCandidatesBlur),
    VORN_CONTROL(BN_CLICKED, kRuleMap, CRIDialog::MapSelected),
    VORN_CONTROL(BN_CLICKED, kRuleIndexed, CRIDialog::OnIndexKindClicked),
    VORN_CONTROL(BN_CLICKED, kRuleNotIndexed, CRIDialog::OnIndexKindClicked),
    VORN_CONTROL(BN_CLICKED, kRuleUpdateRestrict, CRIDialog::OnRuleClicked),
    VORN_CONTROL(BN_CLICKED, kRuleUpdateCascade, CRIDialog::OnRuleClicked),
    VORN_CONTROL(BN_CLICKED, kRuleDeleteRestrict, CRIDialog::OnRuleClicked),
    VORN_CONTROL(BN_CLICKED, kRuleDeleteCascade, CRIDialog::OnRuleClicked),
};
const MessageMap CRIDialog::messageMap{"CRIDialog", &CDialog::messageMap, CRIDialog::messageEntries};

const MessageMapEntry CPreRIDialog::messageEntries[] = {
    VORN_COMMAND(kRulesNew, CPreRIDialog::OnNew),
    VORN_COMMAND(kRulesModify, CPreRIDialog::OnModify),
    VORN_COMMAND(kRulesDelete, CPreRIDialog::OnDelete),
    VORN_CONTROL(LBN_SELCHANGE, kRulesList, CPreRIDialog::UpdateButtons),
};
const MessageMap CPreRIDialog::messageMap{"CPreRIDialog", &CDialog::messageMap, CPreRIDialog::messageEntries};

namespace {

// kTagHeadings is the first of three consecutive strings: 33559 heads the keys, 33560 the child
// column, 33561 the candidates. Keep the three together when renumbering.
constexpr unsigned kNoRuleName = 33544, kDropQuestion = 33545, kUnmappedKey = 33551, kRuleKeptAsItWas = 33552,
                   kNoIntegrity = 33553, kMappedOntoItself = 33554, kDropFailed = 33555, kRuleGone = 33556,
                   kTagHeadings = 33559;
// Bits of RuleCapabilities(), not of a rule's actions: here update is 4 and delete is 2, while in
// CIntegrityRule::actions update cascade is 2 and delete cascade is 1.
constexpr unsigned kUpdateChoosable = 4, kDeleteChoosable = 2;
constexpr unsigned kStatusParent = 33540, kStatusChild = 33542, kStatusName = 33550;
constexpr int kRuleNameCapacity = 64;

void ShowRuleMessage(std::u16string_view text) { App().MessageBox(text, ResourceString(1100), MB_ICONEXCLAMATION); }

// Runs an engine step; an error it raises is shown with its message and
// counts as a failure.
template <class Step>
bool EngineStep(Step step) {
  // Stays false when the step raises before it returns. A step that returns false without raising
  // also gives false, but nothing is shown for it here, so the caller has to tell the user.
  bool done = false;
  std::u16string argument;
  if (const unsigned error = RunKeepingError([&] { done = step(); }, &argument)) {
    ShowErrorText(error, argument);
    return false;
  }
  return done;
}

// A step whose failure counts as an empty answer.
template <class Step>
void QuietStep(Step step) {
  (void)RunKeepingError([&] { (void)step(); });
}

// The data travels with the entry because a filtered list's positions differ from the positions in
// the arrays behind it; MapSelected reads it back. A negative answer means that the entry was not
// added, and then no data is set.
LRESULT AddListEntry(HWND list, const std::u16string& text, LPARAM data) {
  const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return at;
}

bool Checked(HWND dialog, int item) { return IsDlgButtonChecked(dialog, item) == BST_CHECKED; }

}  // namespace

// Builds one row of the rules list: name, parent, child, parted by tabs that CPreRIDialog lines up
// with its headings. A rule "custord" from parent customer to child orders gives "custord",
// "customer", "orders".
std::u16string RuleLine(const data::CIntegrityRule& rule) {
  return rule.name + u"\t" + rule.secondTable + u"\t" + rule.firstTable;
}

// ---- one rule

CRIDialog::CRIDialog(data::IIntegrity* engine, data::CIntegrityRule* edited, bool files, CWnd* parent)
    : CDialog(kRuleTemplate, parent), integrity(engine), rule(edited), tablesAreFiles(files) {}

bool CRIDialog::Tagged() { return integrity->IsTazra(); }

// Gives the text of the entry selected in a table combo, or an empty string when none is selected;
// the callers take empty as "no table". The length the combo reports leaves out the closing null,
// so the buffer is one longer and is cut back afterwards. A length of -1, the combo's error
// answer, counts as 0.
std::u16string CRIDialog::TableOf(int combo) const {
  const LRESULT at = SendDlgItemMessageW(hwnd, combo, CB_GETCURSEL, 0, 0);
  if (at < 0) return {};
  const LRESULT length = SendDlgItemMessageW(hwnd, combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
  std::u16string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
  SendDlgItemMessageW(hwnd, combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
  return text;
}

// Fills the controls in an order that matters: tables first, then the parent, whose key makes the
// rows, then the child, whose fields or tags can be mapped to them, then the buttons, and last the
// mapping of an edited rule.
bool CRIDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  keyList.SubclassDlgItem(kRuleKeys, this);
  nameEdit.Attach(kRuleName, this, kStatusName, 0);
  parentTables.Attach(kRuleParent, this, kStatusParent);
  childTables.Attach(kRuleChild, this, kStatusChild);
  const struct {
    int item;
    unsigned message;
  } statuses[] = {{kRuleUpdateRestrict, 33548}, {kRuleUpdateCascade, 33549}, {kRuleDeleteRestrict, 33557},
                  {kRuleDeleteCascade, 33558},  {kRuleIndexed, 33546},       {kRuleNotIndexed, 33547}};
  for (size_t n = 0; n < std::size(statuses); ++n)
    AttachMsgControl(ruleButtons[n], static_cast<UINT>(statuses[n].item), this, statuses[n].message);
  // The second column of the key list starts below its heading: a heading at 150 over a list at 10
  // puts the tab stop at 140.
  const RECT list = ItemRectInDialog(hwnd, keyList.hwnd);
  const RECT heading = ItemRectInDialog(hwnd, ::vorn::GetDlgItem(hwnd, kRuleChildHeading));
  keyList.SetTabStop(0, heading.left - list.left);
  SendDlgItemMessageW(hwnd, kRuleName, EM_LIMITTEXT, kRuleNameCapacity, 0);
  std::vector<std::u16string> tables;
  // Both combos get the same tables, so a table can be related to itself; CollectRule then checks
  // that no field is mapped onto itself. If the engine fails here the combos stay empty.
  QuietStep([&] {
    integrity->RuleNames(tables);
    return true;
  });
  for (int combo : {kRuleParent, kRuleChild})
    for (const std::u16string& table : tables)
      SendDlgItemMessageW(hwnd, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.c_str()));
  if (rule) {
    const auto select = [&](int combo, const std::u16string& name) {
      const LRESULT at = SendDlgItemMessageW(hwnd, combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(name.c_str()));
      SendDlgItemMessageW(hwnd, combo, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    };
    // Selecting by message sends no CBN_SELCHANGE, so the handlers are called by hand. The parent
    // goes first because the child's handler resets the rows the parent made.
    select(kRuleParent, rule->secondTable);
    OnParentChanged();
    select(kRuleChild, rule->firstTable);
    OnChildChanged();
    // ChildKeyIsIndexed looks in the lists OnChildChanged has just filled, and FillCandidates then
    // reads the button set here, so these steps can't trade places.
    CheckRadioButton(hwnd, kRuleIndexed, kRuleNotIndexed, ChildKeyIsIndexed(*rule) ? kRuleIndexed : kRuleNotIndexed);
    FillCandidates();
    CheckRadioButton(hwnd, kRuleUpdateRestrict, kRuleUpdateCascade,
                     (rule->actions & 2) ? kRuleUpdateCascade : kRuleUpdateRestrict);
    CheckRadioButton(hwnd, kRuleDeleteRestrict, kRuleDeleteCascade,
                     (rule->actions & 1) ? kRuleDeleteCascade : kRuleDeleteRestrict);
    SetDlgItemTextW(hwnd, kRuleName, rule->name.c_str());
    // The name of an existing rule is fixed; ProposeName leaves it alone as well.
    EnableDialogItem(hwnd, kRuleName, false);
    if (Tagged()) {
      // A tag relates whole tables, so the first row alone carries the mapping. firstIndex is a
      // position among the child's tags; one past the end still maps but shows an empty text.
      if (!rows.empty() && rule->firstIndex >= 0) {
        rows[0].mapped = rule->firstIndex;
        const auto at = static_cast<size_t>(rule->firstIndex);
        rows[0].mappedText = at < childTagTexts.size() ? childTagTexts[at] : std::u16string();
        ShowRow(0);
      }
    } else {
      // Pairs the rule's child fields with the key rows by position, so field n belongs to row n.
      // A field the child no longer has leaves its row unmapped, and CollectRule then refuses OK
      // until the user maps it.
      for (size_t n = 0; n < rule->firstFields.size() && n < rows.size(); ++n) {
        const auto found = std::find_if(childNames.begin(), childNames.end(), [&](const std::u16string& name) {
          return data::EqualsNoCase(name, rule->firstFields[n]);
        });
        if (found == childNames.end()) continue;
        rows[n].mapped = static_cast<int>(found - childNames.begin());
        rows[n].mappedText = *found;
        ShowRow(n);
      }
    }
    // The candidates depend on the selected row, so they are filled again once the first row is
    // selected.
    keyList.SendMessage(LB_SETCURSEL, 0);
    FillCandidates();
  } else {
    SendDlgItemMessageW(hwnd, kRuleParent, CB_SETCURSEL, 0, 0);
    OnParentChanged();
    SendDlgItemMessageW(hwnd, kRuleChild, CB_SETCURSEL, 0, 0);
    OnChildChanged();
    CheckRadioButton(hwnd, kRuleIndexed, kRuleNotIndexed, kRuleNotIndexed);
    CheckRadioButton(hwnd, kRuleUpdateRestrict, kRuleUpdateCascade, kRuleUpdateRestrict);
    CheckRadioButton(hwnd, kRuleDeleteRestrict, kRuleDeleteCascade, kRuleDeleteRestrict);
    ResetMapping();
    FillCandidates();
  }
  // Where the engine leaves no choice the buttons are disabled but keep their setting, and
  // CollectRule still reads it into the rule's actions.
  const unsigned capabilities = static_cast<unsigned>(integrity->RuleCapabilities());
  for (int item : {kRuleUpdateRestrict, kRuleUpdateCascade})
    EnableDialogItem(hwnd, item, (capabilities & kUpdateChoosable) != 0);
  for (int item : {kRuleDeleteRestrict, kRuleDeleteCascade})
    EnableDialogItem(hwnd, item, (capabilities & kDeleteChoosable) != 0);
  if (Tagged()) {
    SetDlgItemTextW(hwnd, kRuleKeyHeading, std::u16string(ResourceString(kTagHeadings)).c_str());
    SetDlgItemTextW(hwnd, kRuleChildHeading, std::u16string(ResourceString(kTagHeadings + 1)).c_str());
    SetDlgItemTextW(hwnd, kRuleCandidatesLabel, std::u16string(ResourceString(kTagHeadings + 2)).c_str());
  }
  modified = false;  // what the opening filled in is no change
  return result;
}

bool CRIDialog::ChildKeyIsIndexed(const data::CIntegrityRule& existing) {
  // With tags, texts[3] holds the name of the child's tag, as CollectRule stores it. The rule
  // counts as indexed when that name, in any case of letters, is among the chosen tags.
  if (Tagged()) {
    for (int at : childChosenTags)
      if (static_cast<size_t>(at) < childTags.size() && data::EqualsNoCase(childTags[size_t(at)], existing.texts[3]))
        return true;
    return false;
  }
  if (existing.secondFields.empty()) return false;
  return std::any_of(childIndexNames.begin(), childIndexNames.end(),
                     [&](const std::u16string& name) { return data::EqualsNoCase(name, existing.secondFields[0]); });
}

// A list box can't change a row's text in place, so the row is deleted and inserted again.
// Deleting the selected row loses the selection, hence it is saved first and put back; a saved -1
// leaves nothing selected.
void CRIDialog::ShowRow(size_t row) {
  const std::u16string text = rows[row].mapped >= 0 ? rows[row].key + u"\t" + rows[row].mappedText : rows[row].key;
  const LRESULT selected = keyList.SendMessage(LB_GETCURSEL);
  keyList.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(row));
  keyList.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.c_str()));
  keyList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(selected));
}

// Rebuilds the key rows from the parent's key, which drops every mapping made so far, then
// refreshes the candidates and the proposed name. An engine failure reads as a parent without a
// key.
void CRIDialog::OnParentChanged() {
  rows.clear();
  keyList.SendMessage(LB_RESETCONTENT);
  modified = true;
  const std::u16string parent = TableOf(kRuleParent);
  if (!parent.empty()) {
    if (Tagged()) {
      std::vector<std::u16string> keyTags, keyTexts, allTags, allTexts;
      // Mode 1 of CheckKey supplies the tags that become rows, mode 0 the full list in which each
      // one's position is looked up. That position becomes secondIndex when the rule is collected;
      // -1 marks a tag not found there.
      QuietStep([&] { return integrity->CheckKey(parent, keyTags, keyTexts, 1); });
      if (!keyTags.empty()) QuietStep([&] { return integrity->CheckKey(parent, allTags, allTexts, 0); });
      for (size_t n = 0; n < keyTags.size() && n < keyTexts.size(); ++n) {
        KeyRow row;
        row.key = keyTexts[n];
        const auto found = std::find(allTags.begin(), allTags.end(), keyTags[n]);
        row.tag = found == allTags.end() ? -1 : static_cast<int>(found - allTags.begin());
        rows.push_back(std::move(row));
      }
    } else {
      std::vector<data::CIntegrityKey> keys;
      QuietStep([&] { return integrity->CandidateKeys(parent, keys); });
      // Only the first candidate key is used, one row per field. Its descriptors give the type and
      // length that FillCandidates compares with the child's fields.
      if (!keys.empty()) {
        for (size_t n = 0; n < keys[0].fields.size(); ++n) {
          KeyRow row;
          row.key = keys[0].fields[n];
          if (n < keys[0].descriptors.size()) row.field = keys[0].descriptors[n];
          rows.push_back(std::move(row));
        }
      }
    }
  }
  for (const KeyRow& row : rows) keyList.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.key.c_str()));
  // Without key rows there is nothing to map, and CollectRule would pass an empty rule, so OK is
  // disabled.
  EnableDialogItem(hwnd, IDOK, !rows.empty());
  if (!rows.empty()) keyList.SendMessage(LB_SETCURSEL, 0);
  FillCandidates();
  ProposeName();
}

// Reloads what the child offers. The mappings are cleared first because they hold positions in the
// lists emptied below.
void CRIDialog::OnChildChanged() {
  offerCandidates = true;
  ResetMapping();
  childNames.clear();
  childFields.clear();
  childIndexNames.clear();
  childTags.clear();
  childTagTexts.clear();
  childChosenTags.clear();
  childOtherTags.clear();
  const std::u16string child = TableOf(kRuleChild);
  if (!child.empty()) {
    if (Tagged()) {
      std::vector<std::u16string> chosenTags, chosenTexts;
      // Mode 2 gives the chosen tags, mode 0 all of them. The split keeps positions in the full
      // list, so a mapped value means the same whichever half it was picked from. With tags A, B,
      // C and B chosen, the chosen list holds 1 and the other 0 and 2.
      QuietStep([&] { return integrity->CheckKey(child, chosenTags, chosenTexts, 2); });
      QuietStep([&] { return integrity->CheckKey(child, childTags, childTagTexts, 0); });
      for (size_t n = 0; n < childTags.size(); ++n) {
        const bool chosen = std::find(chosenTags.begin(), chosenTags.end(), childTags[n]) != chosenTags.end();
        (chosen ? childChosenTags : childOtherTags).push_back(static_cast<int>(n));
      }
    } else {
      QuietStep([&] { return integrity->FieldNames(child, childNames, childFields); });
      // On this engine a child without a candidate key of its own is offered no candidates at all,
      // which also keeps the map button disabled.
      if (integrity->IsCantrix()) {
        std::vector<data::CIntegrityKey> keys;
        QuietStep([&] { return integrity->CandidateKeys(child, keys); });
        if (keys.empty() || keys[0].fields.empty()) offerCandidates = false;
      }
      std::vector<data::CIntegrityKey> indexes;
      QuietStep([&] { return integrity->CandidateKeysOf(child, indexes); });
      // An index over several fields does not make any of them count as indexed: one on customer
      // and date adds neither name.
      for (const data::CIntegrityKey& index : indexes)
        if (index.fields.size() == 1) childIndexNames.push_back(index.fields[0]);
    }
  }
  FillCandidates();
  ProposeName();
}

// Offers what may be mapped to the selected key row under the current index button. It has to run
// again whenever the row, the child table or that button changes.
void CRIDialog::FillCandidates() {
  HWND list = ::vorn::GetDlgItem(hwnd, kRuleCandidates);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const bool indexed = Checked(hwnd, kRuleIndexed);
  if (offerCandidates) {
    if (Tagged()) {
      for (int at : indexed ? childChosenTags : childOtherTags) AddListEntry(list, childTagTexts[size_t(at)], at);
    } else {
      const LRESULT row = keyList.SendMessage(LB_GETCURSEL);
      if (row >= 0 && static_cast<size_t>(row) < rows.size()) {
        // A child field must match the key in both type and length: a key of length 10 is not
        // offered a field of length 8 of the same type. What remains is split by whether the field
        // has a single-field index, so each field shows under one of the two buttons.
        const vxe::FieldDesc& key = rows[size_t(row)].field;
        for (size_t n = 0; n < childNames.size() && n < childFields.size(); ++n) {
          if (childFields[n].type != key.type || childFields[n].length != key.length) continue;
          const bool hasIndex = std::any_of(childIndexNames.begin(), childIndexNames.end(),
                                            [&](const std::u16string& name) { return data::EqualsNoCase(name, childNames[n]); });
          if (hasIndex == indexed) AddListEntry(list, childNames[n], static_cast<LPARAM>(n));
        }
      }
    }
  }
  const bool any = SendMessageW(list, LB_GETCOUNT, 0, 0) > 0;
  if (any) SendMessageW(list, LB_SETCURSEL, 0, 0);
  EnableDialogItem(hwnd, kRuleMap, any);
}

// Unmaps every row but keeps the keys, and counts as a change. During the opening that mark is
// cleared again at the end of OnInitDialog.
void CRIDialog::ResetMapping() {
  for (size_t n = 0; n < rows.size(); ++n) {
    rows[n].mapped = -1;
    rows[n].mappedText.clear();
    ShowRow(n);
  }
  modified = true;
}

// Maps the selected candidate to the selected key row; without both it does nothing. The mapped
// value is the entry's data, a position in the child's tags or fields, not the row of the
// candidates list.
void CRIDialog::MapSelected() {
  const LRESULT row = keyList.SendMessage(LB_GETCURSEL);
  HWND list = ::vorn::GetDlgItem(hwnd, kRuleCandidates);
  const LRESULT candidate = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (row < 0 || static_cast<size_t>(row) >= rows.size() || candidate < 0) return;
  KeyRow& key = rows[size_t(row)];
  key.mapped = static_cast<int>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(candidate), 0));
  key.mappedText = ListBoxItemText(list, static_cast<int>(candidate));
  ShowRow(size_t(row));
  modified = true;
  // Moves on to the next key, so that repeated clicks map a key of several fields in order. On the
  // last row the selection stays.
  if (static_cast<size_t>(row) + 1 < rows.size()) {
    keyList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row + 1));
    FillCandidates();
  }
}

// While the candidates have the focus, Enter maps the selected one instead of closing the dialog;
// OnCandidatesBlur makes OK the default button again.
void CRIDialog::OnCandidatesFocus() { SendMessage(DM_SETDEFID, kRuleMap); }
void CRIDialog::OnCandidatesBlur() { SendMessage(DM_SETDEFID, IDOK); }

void CRIDialog::ProposeName() {
  if (rule) return;
  const auto part = [this](const std::u16string& table) {
    if (tablesAreFiles) return table.substr(0, table.rfind(u'.'));
    const size_t dot = table.find(u'.');
    return dot == std::u16string::npos ? table : table.substr(dot + 1);
  };
  const std::u16string name = part(TableOf(kRuleParent)) + part(TableOf(kRuleChild));
  if (!name.empty()) SetDlgItemTextW(hwnd, kRuleName, name.c_str());
}

// Turns the rows into the rule's fields or tags and reads its actions from the buttons. The caller
// must have set both table names, which the test for a self-relation compares. False means that
// the user was told and the offending row selected; the rule is then half filled and must not be
// used.
bool CRIDialog::CollectRule(data::CIntegrityRule& into) {
  // The rule may be a copy of an existing one, so what described its old key is cleared before the
  // new one is added.
  into.secondFields.clear();
  into.firstFields.clear();
  into.secondNumbers.clear();
  into.firstNumbers.clear();
  into.firstIndex = into.secondIndex = -1;
  const bool sameTable = data::EqualsNoCase(into.firstTable, into.secondTable);
  for (size_t n = 0; n < rows.size(); ++n) {
    const KeyRow& row = rows[n];
    unsigned refusal = 0;
    if (row.mapped < 0) refusal = kUnmappedKey;
    else if (sameTable && !Tagged() && data::EqualsNoCase(row.key, row.mappedText)) refusal = kMappedOntoItself;
    if (refusal) {
      ShowRuleMessage(ResourceString(refusal));
      keyList.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(n));
      ::vorn::SetFocus(keyList.hwnd);
      return false;
    }
    if (Tagged()) {
      into.firstIndex = row.mapped;
      into.secondIndex = rows[0].tag;
      const auto at = static_cast<size_t>(row.mapped);
      into.texts[3] = at < childTags.size() ? childTags[at] : std::u16string();
      break;  // a tag relates the tables as a whole
    }
    into.secondFields.push_back(row.key);
    into.firstFields.push_back(row.mappedText);
  }
  // The same bits OnInitDialog reads: both cascades give 3, update alone 2, delete alone 1, both
  // restricted 0.
  into.actions = (Checked(hwnd, kRuleUpdateCascade) ? 2 : 0) | (Checked(hwnd, kRuleDeleteCascade) ? 1 : 0);
  return true;
}

// Checks the input, then creates the new rule or replaces the edited one. Every refusal returns
// without EndDialog, so the user's entries stay on screen.
void CRIDialog::OnOK() {
  const std::u16string name = TrimBlanks(DialogItemText(hwnd, kRuleName, kRuleNameCapacity + 1));
  if (name.empty()) {
    ShowRuleMessage(ResourceString(kNoRuleName));
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kRuleName));
    return;
  }
  // Starting from a copy keeps the parts of an edited rule that this dialog doesn't show, and
  // leaves the original intact for putting it back.
  data::CIntegrityRule wanted = rule ? *rule : data::CIntegrityRule{};
  wanted.name = name;
  wanted.secondTable = TableOf(kRuleParent);
  wanted.firstTable = TableOf(kRuleChild);
  if (!CollectRule(wanted)) return;
  if (!rule) {
    if (!EngineStep([&] { return integrity->CreateRule(wanted); })) return;  // the dialog stays
    // The list dialog takes this rule over after IDOK; it is set only once the engine has accepted
    // the rule.
    made = std::make_unique<data::CIntegrityRule>(std::move(wanted));
    EndDialog(IDOK);
    return;
  }
  // An untouched rule is not dropped and made anew. CollectRule has run by now, so a row left
  // unmapped refuses OK even without a change.
  if (!modified) {
    EndDialog(IDOK);
    return;
  }
  // A change is a drop followed by a create, so between the two steps the database has no such
  // rule. If the drop fails the old rule is still in force and the dialog stays open.
  if (!EngineStep([&] { return integrity->DropRule(*rule); })) {
    ShowRuleMessage(ResourceString(kDropFailed));
    return;
  }
  if (EngineStep([&] { return integrity->CreateRule(wanted); })) {
    *rule = std::move(wanted);
    EndDialog(IDOK);
    return;
  }
  // The changed rule was refused: the old one goes back, and only when
  // that fails too is the rule gone.
  if (EngineStep([&] { return integrity->CreateRule(*rule); })) {
    ShowRuleMessage(ResourceString(kRuleKeptAsItWas));
    return;
  }
  ShowRuleMessage(ResourceString(kRuleGone));
  // IDOK together with lost tells OnModify to take the row off its list. The rule object itself
  // belongs to that dialog and is freed there, so only the pointer is cleared here.
  rule = nullptr;
  lost = true;
  EndDialog(IDOK);
}

// ---- the rules list

CPreRIDialog::CPreRIDialog(data::IIntegrity* engine, bool files, CWnd* parent)
    : CDialog(kRulesListTemplate, parent), integrity(engine), tablesAreFiles(files) {}

// The list rows and the rules vector run in parallel, so one index serves both. -1 stands for no
// selection, or for a row with no rule behind it.
int CPreRIDialog::Selected() const {
  const LRESULT at = list.SendMessage(LB_GETCURSEL);
  return at >= 0 && static_cast<size_t>(at) < rules.size() ? static_cast<int>(at) : -1;
}

// Reads the rules and shows one row for each. If reading fails, the list opens empty with no
// message.
bool CPreRIDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  list.SubclassDlgItem(kRulesList, this);
  const RECT box = ItemRectInDialog(hwnd, list.hwnd);
  int stop = 0;
  for (int heading : {kRulesParentHeading, kRulesChildHeading})
    list.SetTabStop(stop++, ItemRectInDialog(hwnd, ::vorn::GetDlgItem(hwnd, heading)).left - box.left);
  std::vector<data::CIntegrityRule> read;
  QuietStep([&] { return integrity->ReadRules(read); });
  for (data::CIntegrityRule& one : read) {
    // The row's text is made before the move takes the rule's strings. Each rule lives in its own
    // allocation, so the pointer given to CRIDialog does not depend on where the vector keeps its
    // elements.
    list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RuleLine(one).c_str()));
    rules.push_back(std::make_unique<data::CIntegrityRule>(std::move(one)));
  }
  if (!rules.empty()) {
    list.SendMessage(LB_SETCURSEL, 0);
  } else {
    ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, kRulesNew));
  }
  UpdateButtons();
  // False tells the dialog manager that the focus has been set by hand, here on the New button;
  // otherwise it would move the focus to its own default control.
  return rules.empty() ? false : result;
}

void CPreRIDialog::UpdateButtons() {
  const bool selected = Selected() >= 0;
  EnableDialogItem(hwnd, kRulesModify, selected);
  EnableDialogItem(hwnd, kRulesDelete, selected);
}

// Removes the rule and its row together and selects the one that takes its place, or the new last
// one: of three rows, removing 0 selects 0 and removing 2 selects 1. The buttons are left to the
// caller, which must call UpdateButtons.
void CPreRIDialog::RemoveAt(int index) {
  rules.erase(rules.begin() + index);
  list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
  if (!rules.empty()) list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(std::min<size_t>(size_t(index), rules.size() - 1)));
}

// Adds the rule the dialog made. The row's text is built while dialog.made still holds the rule,
// before the list takes ownership.
void CPreRIDialog::OnNew() {
  CRIDialog dialog(integrity, nullptr, tablesAreFiles, this);
  if (dialog.DoModal() == IDOK && dialog.made) {
    const LRESULT at = list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RuleLine(*dialog.made).c_str()));
    rules.push_back(std::move(dialog.made));
    list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(at));
  }
  UpdateButtons();
}

void CPreRIDialog::OnModify() {
  const int at = Selected();
  // CRIDialog edits the rule in place, so after IDOK its row is rebuilt from the same object, or
  // removed when the rule was lost. Cancel leaves the row as it was.
  if (at >= 0 && integrity->SupportsRules()) {
    CRIDialog dialog(integrity, rules[size_t(at)].get(), tablesAreFiles, this);
    if (dialog.DoModal() == IDOK) {
      if (dialog.lost) {
        RemoveAt(at);
      } else {
        list.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(at));
        list.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(RuleLine(*rules[size_t(at)]).c_str()));
        list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(at));
      }
    }
  }
  UpdateButtons();
}

void CPreRIDialog::OnDelete() {
  const int at = Selected();
  if (at >= 0 && AskYesNo(ResourceString(1100), ResourceString(kDropQuestion).substr(0, 40), {}, true) == 2) {
    // Cleared beforehand so that an error left from earlier is not taken for the reason this drop
    // failed.
    Errors().current = 0;
    if (EngineStep([&] { return integrity->DropRule(*rules[size_t(at)]); })) {
      RemoveAt(at);
    } else if (Errors().current) {
      // The engine kept the rule and said why without raising.
      ShowErrorText(Errors().current, Errors().sharedArgument);
      Errors().current = 0;
    }
  }
  UpdateButtons();
}

// Opens the rules list for the current session's database. A missing session, database or
// integrity interface, or an engine without rules, ends in the same message, with an empty name
// when there is no database.
void RunRIDialog(HWND owner, std::u16string_view tableType) {
  data::CDbSession* session = data::CurrentWorkAreaSet().Session();
  data::CDatabase* database = session ? session->CurrentOrDefaultDatabase() : nullptr;
  auto* integrity = database ? QueryAs<data::IIntegrity>(database, kIidIntegrity) : nullptr;
  if (!integrity || !integrity->SupportsRules()) {
    const std::u16string name = database ? database->databaseName : std::u16string();
    ShowRuleMessage(FormatString(kNoIntegrity, {name}));
    return;
  }
  // Set before the dialog opens, because its OnInitDialog reads the rules at once. IsLocal()
  // becomes the flag that makes ProposeName treat table names as file names.
  integrity->SetTableType(tableType);
  CPreRIDialog dialog(integrity, database->IsLocal(), OwnerOf(owner));
  dialog.DoModal();
}

}  // namespace vorn
