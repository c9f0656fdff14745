/*
 * Holds the table windows and join lines of the query diagram and keeps the lists derived from
 * them in step: table names, field names, join captions and the rectangles for automatic
 * placement. Requests to remove a table or to add or delete a join go to QueryHost as messages,
 * while methods such as RemoveTableWindow, AddJoinLine and RemoveJoinLine change the panel itself.
 * Tables must be added before ReadJoins, which looks up the ends of each join among them. The
 * offsets in scroll_ turn client positions into diagram positions, and after a scroll each line is
 * computed again from its tables.
 */
#include "queryeditor/dm_panel.h"

#include <algorithm>
#include <cmath>

#include "host/os/gdi.h"
#include "host/os/nonclient.h"
#include "host/os/message_queue.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "queryeditor/dm_join.h"
#include "queryeditor/dm_table.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/panel_layout.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_statement.h"
#include "queryeditor/query_windows.h"

namespace vorn::queryeditor {
namespace {

constexpr const char16_t* kPanelClass = u"TDataModelPanel";

void SortNames(std::vector<std::string>& names) { std::sort(names.begin(), names.end()); }

}  // namespace

// The captions start with one entry that has no join; ReadJoins relies on the list not being
// empty.
TDataModelPanel::TDataModelPanel(TQryObjectManager* manager) : manager_(manager) { ResetJoinCaptions(); }

TDataModelPanel::~TDataModelPanel() {
  // Lines go before tables, because the destructor of a line calls DetachJoin on the tables at its
  // ends.
  for (TdmJoin* join : joins_) delete join;
  joins_.clear();
  while (!tables_.empty()) {
    // The rectangle lists point at the window, so its entry goes before the window is freed.
    rects_.RemoveRect(tables_.back().get());
    tables_.pop_back();
  }
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void TDataModelPanel::Create(HWND parent) {
  RegisterQueryWindowClass(kPanelClass, &TDataModelPanel::WindowProc, 0, GetSysColorBrush(COLOR_APPWORKSPACE));
  RECT client{};
  GetClientRect(parent, &client);
  hwnd_ = CreateWindowExW(0, kPanelClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                          client.bottom, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// `point` is in screen coordinates, and a point with neither coordinate above zero asks for
// automatic placement. On return its x has moved right by 1.3 times the width of the new window,
// 208 for one 160 wide, so a caller can place several tables in a row with the same variable.
TdmTable* TDataModelPanel::AddTableWindow(const std::string& tableName, const std::string& databaseName,
                                          qstmt::QTable* table, POINT& point, const std::string& alias,
                                          const std::string& driverName) {
  // With the vertical offset at zero, client and diagram heights are the same while the window is
  // placed.
  ScrollTo(SB_VERT, 0);
  POINT at = point;
  if (hwnd_) ScreenToClient(hwnd_, &at);
  const bool automatic = point.x <= 0 && point.y <= 0;
  // The window starts outside the client area, from -200 to -40 across, because the free spot can
  // be sought only once the fields have given it its final size.
  if (automatic) at = POINT{-200, -200};
  auto window = std::make_unique<TdmTable>(*this);
  TdmTable* t = window.get();
  t->Create(hwnd_, RECT{at.x, at.y, at.x + 160, at.y + 30});
  t->SetTableName(tableName);
  t->SetTableAlias(alias);
  t->LoadFields(tableName, databaseName, alias, driverName);
  t->SetExpanded(true);
  t->SetTableInterface(table);
  if (manager_ && manager_->HostWindow())
    SendMessageW(manager_->HostWindow(), GQM_REGISTEREDIT, reinterpret_cast<WPARAM>(t->AliasEdit()), 0);
  t->SetQueryHost(QueryHost);
  tables_.push_back(std::move(window));
  const RECT b = t->Bounds();
  point.x += static_cast<LONG>(std::lround((b.right - b.left) * 1.3));
  // Here the window has its fields and is already counted in tables_. It is moved before AddRect,
  // so it is entered at its final place.
  if (automatic) {
    const POINT free = FindFreeCoords(t->Bounds());
    SetWindowPos(t->Handle(), nullptr, free.x, free.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    rects_.AddRect(t);
  }
  if (IsWindowVisible(t->Handle())) SetFocus(t->Handle());
  Realign();
  std::vector<std::string> names = t->QualifiedFieldNames(true);
  for (const std::string& n : names) fieldNames_.push_back(n);
  SortNames(fieldNames_);
  tableNames_.push_back(tableName);
  // Pushed in the same order as tables_: RemoveTableWindow finds the names of a table by its
  // index.
  tableFields_.push_back(std::move(names));
  return t;
}

// SendMessageW returns only after the host has handled the message, so the test for an empty panel
// sees the result.
void TDataModelPanel::RemoveTableRequest(TdmTable* table) {
  if (QueryHost) SendMessageW(QueryHost, GQM_REMOVETABLE, 0, reinterpret_cast<LPARAM>(table));
  else RemoveTableWindow(table);
  if (tables_.empty() && manager_) manager_->ResetQuery();
}

// Raises an assertion for null and ignores a window the panel does not hold. Otherwise it takes
// the window out of each derived list, destroys it and passes the focus to the last remaining one.
void TDataModelPanel::RemoveTableWindow(TdmTable* table) {
  if (!table) RaiseAssertion("Attempt to delete with dmTable = nil", 373, "DMPANEL");
  const auto at = std::find_if(tables_.begin(), tables_.end(), [&](const auto& t) { return t.get() == table; });
  if (at == tables_.end()) return;
  const size_t index = static_cast<size_t>(at - tables_.begin());
  // Only automatically placed windows are in the rectangle lists.
  bool listed = false;
  for (TRectNode* n = rects_.Head(eLeft); n; n = n->next[eLeft])
    if (n->window == table) listed = true;
  if (listed) rects_.RemoveRect(table);
  // Only one entry is erased, so a table that is in the query twice keeps its other name; the
  // field names below are treated alike.
  const auto name = std::find(tableNames_.begin(), tableNames_.end(), table->TableName());
  if (name != tableNames_.end()) tableNames_.erase(name);
  if (index < tableFields_.size()) {
    for (const std::string& n : tableFields_[index]) {
      const auto f = std::find(fieldNames_.begin(), fieldNames_.end(), n);
      if (f != fieldNames_.end()) fieldNames_.erase(f);
    }
    tableFields_.erase(tableFields_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  // The window leaves tables_ before it is destroyed, so code that runs during its destruction and
  // walks the list does not meet it. After the reset `table` points to nothing valid.
  std::unique_ptr<TdmTable> gone = std::move(*at);
  tables_.erase(at);
  gone.reset();
  if (!tables_.empty()) {
    HWND last = tables_.back()->Handle();
    if (IsWindowVisible(last)) SetFocus(last);
  }
  Realign();
}

void TDataModelPanel::RemoveAllTables() {
  while (!tables_.empty()) {
    TdmTable* first = tables_.front().get();
    if (QueryHost) SendMessageW(QueryHost, GQM_REMOVETABLE, 0, reinterpret_cast<LPARAM>(first));
    else RemoveTableWindow(first);
    // If the host left the table in place it is removed here, so each round shortens the list and
    // the loop ends.
    if (!tables_.empty() && tables_.front().get() == first) RemoveTableWindow(first);
  }
}

// Collects the names anew from the windows, for when a change such as a new alias alters the
// qualified names. Both lists are filled in the order of tables_, and only the flat one is sorted.
void TDataModelPanel::RebuildFieldNames() {
  tableFields_.clear();
  fieldNames_.clear();
  for (const auto& t : tables_) {
    std::vector<std::string> names = t->QualifiedFieldNames(true);
    fieldNames_.insert(fieldNames_.end(), names.begin(), names.end());
    tableFields_.push_back(std::move(names));
  }
  SortNames(fieldNames_);
}

std::string TDataModelPanel::MakeTableAlias(const std::string& tableName, const std::string& driverName, bool rename) {
  std::vector<PanelTable*> tables;
  for (const auto& t : tables_) tables.push_back(t.get());
  // The callback applies a new alias to a table already on the panel. With a host the change goes
  // through the statement's table; the text pointer is good for the length of the call, which
  // suffices because SendMessageW waits for the answer.
  return queryeditor::MakeTableAlias(tables, tableName, driverName, rename, [this](PanelTable& t, const std::string& a) {
    auto& window = static_cast<TdmTable&>(t);
    if (QueryHost)
      SendMessageW(QueryHost, GQM_RENAMEALIAS, reinterpret_cast<WPARAM>(a.c_str()),
                   reinterpret_cast<LPARAM>(window.TableInterface()));
    else
      window.SetTableAlias(a);
    InvalidateRect(window.Handle(), nullptr, kTrue);
  });
}

POINT TDataModelPanel::FindFreeCoords(const RECT& bounds) {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  return queryeditor::FindFreeCoords(rects_, tables_.size(), client.right, bounds);
}

void TDataModelPanel::ReadJoins(TQStatement& statement) {
  // The loop only appends, so lines left from an earlier reading would stand twice.
  if (!joins_.empty()) RaiseAssertion("dm.readJoins was called without the old ones being gone", 527, "DMPANEL");
  const uint16_t count = statement.JoinCount();
  // Joins and pairs of the statement count from 1, the lists of the panel from 0.
  for (uint16_t k = 1; k <= count; ++k) {
    qstmt::QJoin* sj = statement.GetJoin(k);
    auto* join = new TdmJoin(*this);
    join->SetStatementJoin(sj);
    qstmt::QTable* a = nullptr;
    qstmt::QTable* b = nullptr;
    TQStatement::JoinTables(sj, a, b);
    const int32_t kind = TQStatement::JoinKind(sj);
    join->Create(hwnd_);
    // An end whose table has no window here becomes null, and the line then has no path to draw.
    join->SetFirstTable(TableByInterface(a));
    join->SetSecondTable(TableByInterface(b));
    join->ObjectManager = manager_;
    // Kind 4 sets both flags, 2 only the left and 3 only the right; other kinds leave both false.
    join->LeftOuter = kind == 4 || kind == 2;
    join->RightOuter = kind == 4 || kind == 3;
    // Inserted before the last entry, so the one without a join that ResetJoinCaptions made stays
    // at the end. The caption is complete by now because both setters have run.
    captions_.insert(captions_.end() - 1, JoinCaption{join->Caption(), join});
    GiveJoinGridCaptions();
    std::vector<std::string> first, second;
    std::vector<int32_t> operators;
    const uint16_t pairs = TQStatement::JoinPairCount(sj);
    std::vector<void*> objects;
    for (uint16_t i = 1; i <= pairs; ++i) {
      qstmt::QPair* pair = TQStatement::JoinPairAt(sj, i);
      std::string f, s;
      TQStatement::PairFieldNames(pair, f, s);
      first.push_back(f);
      second.push_back(s);
      operators.push_back(TQStatement::PairOperator(pair));
      objects.push_back(pair);
    }
    join->SetPairs(first, second, operators);
    // SetPairs takes only names and operators, so the statement's objects follow by index: pair 1
    // of the statement belongs to index 0.
    for (size_t i = 0; i < objects.size(); ++i) join->SetPairObject(static_cast<int>(i), objects[i]);
    joins_.push_back(join);
    if (join->FirstTable()) join->FirstTable()->AttachJoin(join);
    if (join->SecondTable()) join->SecondTable()->AttachJoin(join);
    join->Recompute();
  }
}

// Builds a line for the dropped fields and offers it to the host, whose answer 0 means accepted.
// The line is not put into joins_ here; AddJoinLine does that. Without a host it is deleted and
// the result is false.
bool TDataModelPanel::CreateJoinFromDrop(TdmTable* first, TdmTable* second, const std::vector<std::string>& firstFields,
                                         const std::vector<std::string>& secondFields) {
  auto* join = new TdmJoin(*this);
  join->Create(hwnd_);
  join->SetFirstTable(first);
  join->SetSecondTable(second);
  join->ObjectManager = manager_;
  if (!firstFields.empty() && !secondFields.empty()) join->SetPairs(firstFields, secondFields, {11});
  bool accepted = false;
  if (QueryHost) {
    accepted = SendMessageW(QueryHost, GQM_ADDJOIN, 0, reinterpret_cast<LPARAM>(join)) == 0;
  } else {
    delete join;
  }
  // Built from joins_ alone, so the grid lists only lines the panel really holds.
  RebuildJoinCaptions();
  return accepted;
}

// From here the panel owns the line and deletes it in its destructor. The path is computed before
// the line is selected and shown as such.
void TDataModelPanel::AddJoinLine(TdmJoin* join) {
  joins_.push_back(join);
  if (join->FirstTable()) join->FirstTable()->AttachJoin(join);
  if (join->SecondTable()) join->SecondTable()->AttachJoin(join);
  join->Recompute();
  SelectJoin(join);
}

// Takes the line out of the lists without deleting it; it still belongs to the caller, and its
// tables stay attached until it is destroyed.
void TDataModelPanel::RemoveJoinLine(TdmJoin* join) {
  const auto c = std::find_if(captions_.begin(), captions_.end(), [&](const JoinCaption& e) { return e.join == join; });
  if (c != captions_.end()) captions_.erase(c);
  GiveJoinGridCaptions();
  const auto at = std::find(joins_.begin(), joins_.end(), join);
  if (at != joins_.end()) joins_.erase(at);
  if (selected_ == join) selected_ = nullptr;
  selected_ = nullptr;
}

void TDataModelPanel::DeleteJoinRequest(TdmJoin* join) {
  if (QueryHost) SendMessageW(QueryHost, GQM_DELETEJOIN, 0, reinterpret_cast<LPARAM>(join));
}

void TDataModelPanel::SelectJoin(TdmJoin* join) {
  // The old line goes first: Select(false) clears the join marks of its tables, and if the new
  // line shares a table, the reverse order would wipe its fresh marks. A null join just clears the
  // selection.
  if (selected_ && selected_ != join) selected_->Select(false);
  if (join) join->Select(true);
  selected_ = join;
}

// The walk goes on to the end: the last matching line is the answer.
TdmJoin* TDataModelPanel::FindJoin(TdmTable* first, TdmTable* second) const {
  TdmJoin* found = nullptr;
  if (!first || !second) return nullptr;
  for (TdmJoin* j : joins_) {
    qstmt::QTable* a = j->FirstTable() ? j->FirstTable()->TableInterface() : nullptr;
    qstmt::QTable* b = j->SecondTable() ? j->SecondTable()->TableInterface() : nullptr;
    // Ends are compared by statement table and in either direction, so a line from A to B also
    // answers for B and A.
    if ((a == first->TableInterface() && b == second->TableInterface()) ||
        (a == second->TableInterface() && b == first->TableInterface()))
      found = j;
  }
  return found;
}

TdmJoin* TDataModelPanel::JoinByStatementJoin(qstmt::QJoin* join) const {
  for (TdmJoin* j : joins_)
    if (j->StatementJoin() == join) return j;
  return nullptr;
}

TdmTable* TDataModelPanel::TableByInterface(qstmt::QTable* table) const {
  for (const auto& t : tables_)
    if (t->TableInterface() == table) return t.get();
  return nullptr;
}

// When several windows carry the same label, the first one added is returned.
TdmTable* TDataModelPanel::TableByLabel(const std::string& label) const {
  for (const auto& t : tables_)
    if (t->TableLabel() == label) return t.get();
  return nullptr;
}

void TDataModelPanel::ShowJoinAt(int index) {
  IJoinGridView* grid = manager_ ? manager_->JoinGrid : nullptr;
  if (!grid) return;
  // An index outside joins_ gives the grid a null join, which is how the entry for a new join can
  // be shown.
  grid->ShowJoin(index >= 0 && index < static_cast<int>(joins_.size()) ? joins_[static_cast<size_t>(index)] : nullptr);
}

void TDataModelPanel::ResetJoinCaptions() {
  captions_.clear();
  captions_.push_back(JoinCaption{kCreateNewJoin, nullptr});
}

void TDataModelPanel::GiveJoinGridCaptions() {
  if (manager_ && manager_->JoinGrid) manager_->JoinGrid->SetCaptions(captions_);
}

void TDataModelPanel::RebuildJoinCaptions() {
  ResetJoinCaptions();
  for (TdmJoin* j : joins_) {
    // Setting each table to itself looks idle but renews the caption, so a changed label reaches
    // the grid.
    j->SetFirstTable(j->FirstTable());
    j->SetSecondTable(j->SecondTable());
    captions_.push_back(JoinCaption{j->Caption(), j});
  }
  GiveJoinGridCaptions();
}

// The scroll ranges cover the table windows wherever they stand.
void TDataModelPanel::Realign() {
  if (!hwnd_) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  int right = 0, bottom = 0;
  for (const auto& t : tables_) {
    const RECT b = t->Bounds();
    // Bounds move with scrolling, so the offset is added back: a table ending at 300 after
    // scrolling by 100 reaches down to 400 in the diagram.
    right = std::max(right, static_cast<int>(b.right) + scroll_[0]);
    bottom = std::max(bottom, static_cast<int>(b.bottom) + scroll_[1]);
  }
  const int extent[2] = {right, bottom}, page[2] = {static_cast<int>(client.right), static_cast<int>(client.bottom)};
  // SB_HORZ is 0 and SB_VERT is 1, so the bar also serves as the index into extent, page and
  // scroll_.
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes its maximum, so an extent of 400 gives 399.
    info.nMax = std::max(0, extent[bar] - 1);
    info.nPage = static_cast<UINT>(std::max(0, page[bar]));
    info.nPos = scroll_[bar];
    SetScrollInfo(hwnd_, bar, &info, kTrue);
  }
  InvalidateRect(hwnd_, nullptr, kTrue);
}

void TDataModelPanel::ScrollTo(int bar, int position) {
  if (!hwnd_) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(hwnd_, bar, &info);
  // The last position that still fills the page: a maximum of 399 with a page of 300 allows 100.
  // Content smaller than the page allows only 0.
  const int most = std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
  position = std::clamp(position, 0, most);
  // Going from 100 to 40 gives 60, which moves the contents down or right; going forward gives a
  // negative distance.
  const int by = scroll_[bar] - position;
  if (by == 0) return;
  scroll_[bar] = position;
  ScrollWindowEx(hwnd_, bar == SB_HORZ ? by : 0, bar == SB_VERT ? by : 0, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  SetScrollPos(hwnd_, bar, position, kTrue);
  // SW_SCROLLCHILDREN has moved the line windows too, but their stored paths still hold the old
  // bounds until they are computed from the moved tables.
  for (TdmJoin* join : joins_) join->Recompute();
}

// Steps may overshoot either end, since ScrollTo clamps the target. Codes without a case, such as
// the SB_ENDSCROLL that closes a scroll action, move nothing.
void TDataModelPanel::OnScroll(int bar, WORD code, int track) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int page = bar == SB_VERT ? static_cast<int>(client.bottom) : static_cast<int>(client.right);
  int to = scroll_[bar];
  switch (code) {
    case SB_LINEUP: to -= 16; break;
    case SB_LINEDOWN: to += 16; break;
    case SB_PAGEUP: to -= page; break;
    case SB_PAGEDOWN: to += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = track; break;
    case SB_TOP: to = 0; break;
    default: return;
  }
  ScrollTo(bar, to);
}

LRESULT TDataModelPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A new size changes the page, and with it the scroll range and whether the bars are needed.
    case WM_SIZE: Realign(); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam), HIWORD(wParam)); return 0;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

// Messages that arrive before Create has stored the pointer, or after the destructor has cleared
// it, get the default handling.
LRESULT TDataModelPanel::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* panel = WindowObject<TDataModelPanel>(hwnd))
    return panel->OnMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace vorn::queryeditor
