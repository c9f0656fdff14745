/*
 * Shows the groups and aggregates of a report's stream source on two tabbed pages and writes the
 * choice back on OK. On opening, the existing Groups are replayed through the same OnAddGroup and
 * OnSort calls that the buttons use, so the lists and records reach the state a user would have
 * produced. OnOK then walks the chosen field records, reuses or creates a Group for each, and has
 * CReportTool add the aggregates. The dialog closes only when no error was raised and the
 * aggregates could be made; otherwise it stays open.
 */
#include "design/builders/groups_aggregates_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "design/dialogs/dialog_items.h"
#include "design/experts/report_package.h"
#include "design/experts/report_tool.h"
#include "design/inspector/keeping_errors.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/dialog_checks.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "report/engine/report_engine.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"
#include "resources/strings.h"

namespace vorn {

const MessageMapEntry CGroupsAndAggregatesDialog::messageEntries[] = {
    VORN_NOTIFY(TCN_SELCHANGE, kGroupsTabs, CGroupsAndAggregatesDialog::OnTabChanged),
    VORN_COMMAND(2042, CGroupsAndAggregatesDialog::OnAddGroupItem),
    VORN_CONTROL(LBN_DBLCLK, 2040, CGroupsAndAggregatesDialog::OnAddGroupItem),
    VORN_COMMAND(2043, CGroupsAndAggregatesDialog::OnAddAllGroupsItem),
    VORN_COMMAND(2044, CGroupsAndAggregatesDialog::OnRemoveGroupItem),
    VORN_CONTROL(LBN_DBLCLK, 2041, CGroupsAndAggregatesDialog::OnRemoveGroupItem),
    VORN_CONTROL(LBN_SELCHANGE, 2041, CGroupsAndAggregatesDialog::OnGroupSelectedItem),
    VORN_COMMAND(2045, CGroupsAndAggregatesDialog::OnRemoveAllGroupsItem),
    VORN_COMMAND(kGroupAscending, CGroupsAndAggregatesDialog::OnAscendingItem),
    VORN_COMMAND(kGroupDescending, CGroupsAndAggregatesDialog::OnDescendingItem),
    VORN_CONTROL(CBN_SELCHANGE, kAggregateGroupCombo, CGroupsAndAggregatesDialog::OnAggregateGroupItem),
    VORN_CONTROL(LBN_SELCHANGE, 2050, CGroupsAndAggregatesDialog::OnAggregateFieldItem),
    VORN_COMMAND(2052, CGroupsAndAggregatesDialog::OnAddAggregateItem),
    VORN_CONTROL(LBN_DBLCLK, 2050, CGroupsAndAggregatesDialog::OnAddAggregateItem),
    VORN_COMMAND(2053, CGroupsAndAggregatesDialog::OnAddAllAggregatesItem),
    VORN_COMMAND(2054, CGroupsAndAggregatesDialog::OnRemoveAggregateItem),
    VORN_CONTROL(LBN_DBLCLK, 2051, CGroupsAndAggregatesDialog::OnRemoveAggregateItem),
    VORN_COMMAND(2055, CGroupsAndAggregatesDialog::OnRemoveAllAggregatesItem),
};
const MessageMap CGroupsAndAggregatesDialog::messageMap{"CGroupsAndAggregatesDialog", &CDialog::messageMap,
                                                        CGroupsAndAggregatesDialog::messageEntries};

namespace {

constexpr unsigned kGroupsTitle = 34413, kGroupsTab = 34414, kAggregatesTab = 34415;

// Reading a member may raise an error; it is caught and dropped here, and the member reads as
// empty text. The cell starts with a valid value so that the guard can release it even when
// nothing was stored.
std::u16string TextMember(ISupports* object, std::u16string_view name) {
  CVar cell = LogicalFalseCell();
  ReleaseCellOnExit guard{cell};
  bool found = false;
  (void)RunKeepingError([&] { found = GetMemberByName(object, name, cell); });
  return found && cell.Is(kFlagCharacter) ? std::u16string(cell.View()) : std::u16string();
}

// The source's Groups in the order they group (not counted).
std::vector<ISupports*> SourceGroups(ISupports* source) {
  std::vector<ISupports*> groups;
  ISupports* internal = source ? source->QueryInterface(kIidStreamSourceInternal) : nullptr;
  if (!internal) return groups;
  // The interface pointer goes back to its CSupports base and from there down to CStreamSource, so
  // nothing but a CStreamSource may answer to this interface id. Groups without a language object
  // are left out.
  for (CReportGroup* group : static_cast<CStreamSource*>(static_cast<CSupports*>(internal))->Groups())
    if (ISupports* object = group->LanguageObject()) groups.push_back(object);
  return groups;
}

// "Group" and the first number no member of the source has.
std::u16string FreeGroupName(ISupports* source) {
  // Every member of the source blocks a name, not just its Groups: with Group1 and Group2 taken
  // the result is Group3. Without a member container the first name, Group1, is returned.
  IBDispatch* members = GetMemberContainer(source);
  for (int n = 1;; ++n) {
    std::u16string name = u"Group" + IntegerText(n);
    uint32_t id = 0;
    if (!members || !members->FindMember(InternNameString(name), &id, 0)) return name;
  }
}

}  // namespace

// Only the first letter of the order word counts, in either case. "city DESC" gives the field
// city, descending; "city" has no order word and is ascending.
GroupByText ReadGroupBy(std::u16string_view groupBy) {
  GroupByText read;
  std::u16string order;
  SplitSortOrder(groupBy, read.field, order);
  read.descending = !order.empty() && (order[0] == u'D' || order[0] == u'd');
  return read;
}

CGroupsAndAggregatesDialog::CGroupsAndAggregatesDialog(const ReportDialogContext& given, CWnd* parent)
    : CPagedDialog(kGroupsFirstPage, kGroupsLastPage, kGroupsFrame, parent), context(given) {}

// Undoes the AttachGroups of OnInitDialog. The body runs before `fields` is destroyed, so the
// controls are detached while the records still exist.
CGroupsAndAggregatesDialog::~CGroupsAndAggregatesDialog() { DetachGroups(); }

// The merged header is the first page's, a child's: the dialog itself is a
// captioned popup.
bool CGroupsAndAggregatesDialog::MergeTemplates() {
  // The first DWORD of a plain DLGTEMPLATE is its style, which is why at least that many bytes
  // must be there.
  if (!CPagedDialog::MergeTemplates() || MergedSize() < sizeof(DWORD)) return false;
  auto* header = const_cast<BYTE*>(MergedBytes());
  DWORD style = 0;
  std::memcpy(&style, header, sizeof style);
  // DS_SETFONT is kept as found, because it tells Windows whether font data follows in the
  // template; changing it would make the rest be misread. All other style bits are replaced.
  style = (style & DS_SETFONT) | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  std::memcpy(header, &style, sizeof style);
  return true;
}

// Must run just once, since each call adds the growth again. The tab strip keeps its top and
// becomes 30 pixels taller, while every other control moves down by 30 and keeps its height: one
// at top 10 with height 20 ends at top 40, still 20 high.
void CGroupsAndAggregatesDialog::GrowForTabs() {
  RECT frame{};
  ::vorn::GetWindowRect(hwnd, &frame);
  ::vorn::MoveWindow(hwnd, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top + kGroupsTabGrowth, kFalse);
  HWND tabs = ::vorn::GetDlgItem(hwnd, kGroupsTabs);
  for (HWND child = ::vorn::GetWindow(hwnd, GW_CHILD); child; child = ::vorn::GetWindow(child, GW_HWNDNEXT)) {
    const RECT place = ItemRectInDialog(hwnd, child);
    const int down = child == tabs ? 0 : kGroupsTabGrowth;
    ::vorn::MoveWindow(child, place.left, place.top + down, place.right - place.left,
                       place.bottom - place.top + kGroupsTabGrowth - down, kFalse);
  }
}

bool CGroupsAndAggregatesDialog::OnInitDialog() {
  const bool result = CPagedDialog::OnInitDialog();
  AttachGroups(this);
  groups.defaultButtonId = IDOK;
  GrowForTabs();
  existing = SourceGroups(context.streamSource);
  AppendFieldRecords(ObjectMemberOf(context.rowset, u"parent"), fields);
  // The controls get bare pointers; `fields` owns the records and must not be changed while the
  // dialog is in use.
  std::vector<CReportField*> records;
  for (const auto& field : fields) records.push_back(field.get());
  SetFieldRecords(records);
  if (groups.available.GetCount() > 0) groups.available.SetCurSel(0);
  if (aggregateFields.hwnd && aggregateFields.GetCount() > 0) aggregateFields.SetCurSel(0);
  for (ISupports* group : existing) {
    const GroupByText read = ReadGroupBy(TextMember(group, u"groupBy"));
    // The row is looked up by its text for each group, so it does not matter if adding a group
    // shifts the list's indexes.
    int at = -1;
    for (int n = 0; n < groups.available.GetCount(); ++n)
      if (groups.available.GetText(n) == read.field) at = n;
    if (at < 0) continue;  // a field the source does not offer
    groups.available.SetCurSel(at);
    OnAddGroup();
    if (read.descending) {
      // Setting the radio button from code sends no command, so OnSort has to be called as well.
      CheckRadioButton(hwnd, kGroupAscending, kGroupDescending, kGroupDescending);
      OnSort(true);
    }
  }
  UpdateSortButtons();
  HWND tabs = ::vorn::GetDlgItem(hwnd, kGroupsTabs);
  int index = 0;
  // The tabs go in page order, because OnTabChanged passes the tab's index straight to ShowPage.
  for (unsigned id : {kGroupsTab, kAggregatesTab}) {
    // A copy of its own is needed, as pszText takes a pointer to writable text.
    std::u16string text(ResourceString(id));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
  ShowPage(0);
  SetWindowText(std::u16string(ResourceString(kGroupsTitle)));
  return result;
}

void CGroupsAndAggregatesDialog::OnTabChanged(NMHDR*, LRESULT*) {
  const LRESULT page = SendDlgItemMessageW(hwnd, kGroupsTabs, TCM_GETCURSEL, 0, 0);
  if (page >= 0) ShowPage(static_cast<uint32_t>(page));
}

void CGroupsAndAggregatesDialog::OnOK() {
  std::u16string argument;
  bool made = true;
  const unsigned error = RunKeepingError(
      [&] {
        // The report tool writes each level's aggregates into its group's
        // footer band: the whole report's into the report's own group.
        CReportTool tool(context.report, context.streamSource, true);
        // A level without aggregates counts as done. Once one level fails, no further aggregates
        // are added, though the loop below still writes each groupBy.
        if (ISupports* whole = ObjectMemberOf(context.report, u"reportGroup"); whole && made)
          made = ReportEntry()->aggregates.empty() || tool.AddGroupAggregates(*ReportEntry(), whole);
        for (CReportField* record : Groups()) {
          ISupports* group = nullptr;
          // Field names are compared without regard to case and without the order word, so a group
          // on "City DESC" serves the field city. If several groups match, the last one is taken.
          for (ISupports* candidate : existing)
            if (CompareNoCase(ReadGroupBy(TextMember(candidate, u"groupBy")).field, record->name) == 0) group = candidate;
          if (!group) {
            // Inside this block `made` is the new object and hides the outer success flag, which
            // is read again after the block.
            ISupports* made = LanguageNewGroup(context.streamSource);
            if (!made) continue;
            // The free name is sought anew for each group, so it takes account of those added in
            // earlier rounds.
            SetObjectMember(context.streamSource, made, InternNameString(FreeGroupName(context.streamSource)));
            made->Release();  // the source holds it now
            group = made;
            // Remembered so that another OK, after a failure left the dialog open, can find this
            // group by its groupBy and not add a second one.
            existing.push_back(group);
          }
          CVar text = LogicalFalseCell();
          ReleaseCellOnExit guard{text};
          // Sort value 2 is written as descending: city becomes "city DESC", any other value gives
          // plain "city". ReadGroupBy takes the same text apart again.
          text.SetString(record->name + (record->sort == 2 ? u" DESC" : u""));
          SetMemberByName(group, u"groupBy", text);
          if (made && !record->aggregates.empty()) made = tool.AddGroupAggregates(*record, group) != 0;
        }
      },
      &argument);
  // A raised error is reported ahead of a failed aggregate, and either one returns before
  // EndDialog. Changes already made to the source are not taken back.
  if (error) {
    ShowErrorText(error, argument);
    return;
  }
  if (!made) {
    // As an expert says it could not build what was asked.
    App().MessageBox(std::u16string(ResourceString(30050)) + std::u16string(ResourceString(kGroupsTitle)), u"VORN", 0);
    return;
  }
  EndDialog(IDOK);
}

// Without a stream source or a rowset there is nothing to group, so no dialog appears and the
// answer is the same as for Cancel.
bool RunGroupsAndAggregatesDialog(const ReportDialogContext& context) {
  if (!context.streamSource || !context.rowset) return false;
  CGroupsAndAggregatesDialog dialog(context, CWnd::FromHandle(context.owner));
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
