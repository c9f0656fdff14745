/*
 * Turns an object into the sorted rows of a list box and keeps them current. SetObject drops the
 * old rows, walks the object's enumerator, keeps the members of the current page, formats their
 * values, fills the list and subscribes to the object's notices. Changes of page, category view or
 * history position lead back to it. rows_ owns the rows while the list box holds bare pointers to
 * them, so the list must be emptied before rows_. The settings are read by every inspector but
 * written only by the main one.
 */
#include "design/inspector/property_inspector.h"

#include <algorithm>

#include "controls/fonts/default_fonts.h"
#include "design/dialogs/help_requests.h"
#include "design/inspector/inspector_bar.h"
#include "design/inspector/inspector_values.h"
#include "design/inspector/keeping_errors.h"
#include "design/inspector/prop_list_box.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/run_context.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/enum_union.h"
#include "engine/objects/notify.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "forms/core/form_interfaces.h"
#include "host/framework/frame_wnd.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// clang-format off
// The categories: id, always expanded, the string of the name.
const GroupPart kGroupParts[kCategoryCount] = {
    {0,  0, 31995}, {1,  0, 31978}, {2,  0, 31979}, {3,  0, 31980}, {4,  0, 31981}, {5,  0, 31982},
    {6,  0, 31983}, {7,  0, 31984}, {8,  0, 31985}, {9,  0, 31986}, {10, 0, 31987}, {11, 0, 31988},
    {12, 0, 31992}, {13, 0, 31993}, {14, 0, 31994}, {15, 0, 31996}, {16, 0, 31997}, {17, 0, 31998},
    {18, 0, 31999}, {19, 0, 31977}, {20, 0, 31976},
};
// clang-format on

constexpr unsigned kTextCaption = 31966, kTextUntitled = 20056, kTextHelpKeyword = 31963, kTextHelpMethod = 31990;
constexpr ULONG_PTR kHelpNoRow = 769;
constexpr size_t kNameLength = 256;
// Interfaces the inspector asks of inspected objects.
constexpr int kIidUnion = 55, kIidCollection = 57, kIidDesignWindowNoHistory = 104;

}  // namespace

// Each name is loaded once and cached by category id. The reference stays valid as long as the
// program runs, because the strings are static.
const std::u16string& GroupPart::Name() const {
  static std::u16string names[kCategoryCount];
  static bool loaded[kCategoryCount] = {};
  if (!loaded[id]) {
    names[id] = std::u16string(ResourceString(stringId));
    loaded[id] = true;
  }
  return names[id];
}

// An id out of range is clamped, so -1 gives record 0 and 25 gives record 20.
const GroupPart& CategoryRecord(int id) { return kGroupParts[std::clamp(id, 0, kCategoryCount - 1)]; }

// ---- construction ----

namespace {
// Zero means that no bar id has been given yet.
int lastBarIdGiven = 0;
}  // namespace

CPropertyInspector::CPropertyInspector(bool main) : isMain_(main ? 1 : 0), designMode_(main ? 1 : 0) {
  // The main inspector takes the fixed id and each other one takes the last id given less 1. With
  // no id given yet, the first gets the main id less 1.
  barId_ = main ? kMainInspectorBarId : (lastBarIdGiven ? lastBarIdGiven : kMainInspectorBarId) - 1;
  lastBarIdGiven = barId_;
  const int32_t bits = GetInspectorExpandedCategories();
  // Bit i of the stored number belongs to category i, the layout StoreExpanded writes.
  for (int i = 0; i < kCategoryCount; ++i) expanded_[i] = (bits >> i) & 1;
  categoryView_ = GetInspectorCategoryView() != 0;
  commonOnly_ = GetInspectorCommon() != 0;
  if (main) page_ = std::clamp(GetInspectorCurrentTab(), 0, 2);
  caption_ = std::u16string(ResourceString(kTextCaption));
}

CPropertyInspector::~CPropertyInspector() {
  if (isMain_) SetInspectorCenterLine(centerLine_);
  // Runs while the list window still exists, since it empties the list before the rows that the
  // items point to are freed.
  ClearRows();
  for (ISupports* entry : history_) ReleaseQueued(entry);
  history_.clear();
  // The bar's list window goes with the bar. Forgetting it here leaves only a list of the
  // inspector's own to be destroyed below.
  if (bar_ && list_ == bar_->ListHandle()) list_ = nullptr;
  bar_.reset();
  if (list_ && IsWindow(list_)) DestroyWindow(list_);
}

void CPropertyInspector::EnsureList() {
  // Without a bar the rows live in a popup list that is never shown here, so an object can be
  // inspected before the window is made.
  if (list_ && IsWindow(list_)) return;
  if (bar_ && bar_->hwnd && bar_->ListHandle()) {
    AdoptList(bar_->ListHandle());
    return;
  }
  // The rows' keys sort as the list box sorts them: without regard to case.
  list_ = CreateWindowExW(0, u"LISTBOX", u"", WS_POPUP | LBS_SORT | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                          0, 0, 200, 300, nullptr, nullptr, nullptr, nullptr);
  if (!propList_) propList_ = std::make_unique<CPropListBox>(this, list_);
  propList_->SetListWindow(list_);
  propList_->SetSplit(centerLine_);
}

bool CPropertyInspector::EnsureWindow() {
  if (bar_ && bar_->hwnd) return true;
  // A window that went with its frame leaves a bar without one: a new bar
  // is made in the frame there is now.
  bar_.reset();
  // The list comes before the bar because propList_ is made there, and AdoptList uses it without a
  // test.
  EnsureList();
  auto bar = std::make_unique<CInspectorBar>(this);
  // On failure bar_ stays null and the rows remain in the windowless list.
  if (!bar->CreateInFrame()) return false;
  bar_ = std::move(bar);
  bar_->SetCaption(caption_);
  // The name column: the stored centre line (inside the bar), else 0.4 of the bar.
  const int stored = isMain_ ? GetInspectorCenterLine() : 0;
  // Keeps the stored line inside the bar: 250 in a bar 200 wide becomes 190, and in a bar 25 wide
  // the lower bound of 20 applies.
  if (stored > 0) centerLine_ = std::min(stored, std::max(20, bar_->BarWidth() - 10));
  else SetDefaultCenterLine(RECT{0, 0, bar_->BarWidth(), bar_->FloatHeight()});
  AdoptList(bar_->ListHandle());
  FollowInWindow();
  return true;
}

void CPropertyInspector::AdoptList(HWND list) {
  // Having the list already is the usual case after the first call, and must not destroy the
  // window in use.
  if (!list || list == list_) return;
  HWND old = list_;
  list_ = list;
  propList_->SetListWindow(list_);
  propList_->SetSplit(centerLine_);
  propList_->Reset();
  // The editors are made over the list window, so propList_ must have been given the new window
  // first.
  propList_->CreateEditors();
  if (old && IsWindow(old)) {
    SendMessageW(old, LB_RESETCONTENT, 0, 0);
    DestroyWindow(old);
  }
  // The new list starts empty, so the rows are built again for it.
  if (object_) RebuildRows();
}

void CPropertyInspector::FollowInWindow() {
  if (!bar_ || !bar_->hwnd) return;
  bar_->ShowComboObject(object_);
  bar_->Tools().UpdateButtons();
  if (list_) InvalidateRect(list_, nullptr, kTrue);
}

void CPropertyInspector::FollowListSplit() {
  // Takes over a split the user dragged, so the next list window and the stored setting get the
  // same value.
  if (propList_) centerLine_ = propList_->Split();
}

int CPropertyInspector::CurrentRow() const { return propList_ ? propList_->CurrentRow() : -1; }

// ---- rows ----

void CPropertyInspector::ClearRows() {
  // A changed generation tells RefreshValues, which may be running further up the stack, that its
  // rows are gone.
  ++generation_;
  std::fill(std::begin(used_), std::end(used_), 0);
  // The items point into rows_, so the list is emptied before rows_ is cleared below.
  if (list_) SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  if (propList_) propList_->Reset();
  // Done while object_ is still held, because the notice sink belongs to that object.
  Unsubscribe();
  rows_.clear();
  enumerator_ = nullptr;
  if (enumeratorObject_) {
    // The member is cleared before the release, so code that the release runs and that comes back
    // here finds nothing to release twice. The object below is handled alike.
    ISupports* enumerator = enumeratorObject_;
    enumeratorObject_ = nullptr;
    enumerator->Release();
  }
  if (object_) {
    ISupports* object = object_;
    object_ = nullptr;
    ReleaseQueued(object);
  }
  rowCount_ = 0;
}

bool CPropertyInspector::MemberOnPage(IEnumProps* enumerator, int kind) {
  // Decides the page from the kind the member table gives. Hidden kinds are on no page, and kinds
  // not named here go to the properties page.
  switch (kind) {
    case kRowKindHidden: case kRowKindNever:
      return false;
    case kRowKindAny: case kRowKindDataSource: case kRowKindNullable: {
      // For these kinds the table does not tell a method from a property, so the value decides: a
      // function pointer goes to the methods page. A member whose value cannot be read is on no
      // page.
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit guard{value};
      if (RunKeepingError([&] { enumerator->GetCurrentValue(value); })) return false;
      return page_ == (value.type == kTypeFunctionPointer ? kPageMethods : kPageProperties);
    }
    case kRowKindMethod:
      return page_ == kPageMethods;
    case kRowKindEvent:
      return page_ == kPageEvents && !enumerator->CheckEventAssignment();
    default:
      return page_ == kPageProperties;
  }
}

// Appends a row for each member of the current page that can be read and formatted, and skips one
// that fails without ending the walk. `noted` is set to the first row named exactly `remembered`
// and survives a second call for another enumerator.
void CPropertyInspector::AddEnumeratorRows(IEnumProps* enumerator, const std::u16string& remembered,
                                           PropValuePair*& noted) {
  const bool designWindow = object_ && object_->QueryInterface(kIidDesignWindowNoHistory);
  for (enumerator->First(); !enumerator->AtEnd(); enumerator->Skip(1)) {
    uint32_t flags = enumerator->CurrentFlags();
    int category = enumerator->StdProp();
    // Members marked as belonging elsewhere get category 16 in a design window and 15 otherwise,
    // whatever the enumerator says.
    if (flags & kMemberOtherCategory) {
      category = designWindow ? 16 : 15;
    } else {
      // The flag is changed in the local copy, so the row stores it and its text is formatted as
      // read-only.
      if (category == 11) flags |= kMemberReadOnly;
      if (category == 13) category = 0;
    }
    // Keeps the index valid for kGroupParts and used_.
    if (category < 0 || category >= kCategoryCount) category = 0;
    if (flags & (kMemberHidden | kMemberHiddenToo)) continue;
    const int kind = enumerator->CurrentType();
    if (!MemberOnPage(enumerator, kind)) continue;
    auto row = std::make_unique<PropValuePair>();
    if (RunKeepingError([&] { enumerator->GetCurrentValue(row->value); })) continue;
    if (categoryView_) {
      row->category = &kGroupParts[category];
      used_[category] = 1;
    }
    row->name = enumerator->CurrentName(kNameLength);
    row->memberKind = kind;
    row->nullable = kind == kRowKindNullable;
    row->kind = RefineKind(kind, row->value);
    row->memberFlags = flags;
    row->enumerator = enumerator;
    // The enumerator moves on, so its position is copied into the row. MoveOnto uses these bytes
    // to return to this member later.
    row->memberKey.resize(enumerator->PositionSize());
    enumerator->GetPosition(row->memberKey.data());
    if (RunKeepingError([&] {
          row->valueText = RowDisplayText(row->kind, row->value, flags, enumerator->EnumString(), object_);
        }))
      continue;
    if (!noted && row->name == remembered) noted = row.get();
    rows_.push_back(std::move(row));
  }
}

// The list sorts by a key that is never the row's own text. With a category named Data, the
// header's key is "Data" and a member's is "Data:Value", so the header sorts just above its
// members.
void CPropertyInspector::AddToList(PropValuePair* row) {
  const std::u16string key =
      row->category && !row->header ? row->category->Name() + u":" + row->name : row->name;
  const LRESULT at = SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.c_str()));
  // A negative answer means the item was not added, and then there is nothing to attach the row
  // to.
  if (at >= 0) SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(row));
}

void CPropertyInspector::RenumberList() {
  // Sorting places the items, so positions are read back from the list after each batch of
  // additions or deletions. Rows not in the list, such as those of a collapsed category, keep -1.
  for (auto& row : rows_) row->listIndex = -1;
  const int count = ListCount();
  for (int i = 0; i < count; ++i)
    if (PropValuePair* row = ListRow(i)) row->listIndex = i;
}

void CPropertyInspector::PutRowsIntoList() {
  if (categoryView_) {
    int usedCount = 0;
    for (int u : used_) usedCount += u;
    const bool allHaveOne = std::all_of(rows_.begin(), rows_.end(), [](const auto& r) { return r->category; });
    // One category holding every row would only add a header. With five members all in category 3
    // the count is 1, so the rows lose their category and show as a plain list.
    if (usedCount == 1 && allHaveOne) {
      for (auto& row : rows_) row->category = nullptr;
      std::fill(std::begin(used_), std::end(used_), 0);
    }
  }
  // Members of collapsed categories stay in rows_ without a list item, so ToggleCategory can add
  // them without reading the object again.
  for (auto& row : rows_)
    if (!row->category || expanded_[row->category->id] || row->category->alwaysExpanded) AddToList(row.get());
  for (int c = 0; c < kCategoryCount; ++c) {
    // Headers may be added after their members because the list sorts them into place.
    if (!used_[c]) continue;
    auto header = std::make_unique<PropValuePair>();
    header->category = &kGroupParts[c];
    header->name = kGroupParts[c].Name();
    header->kind = kRowKindString;
    header->memberFlags = kMemberReadOnly;
    header->header = true;
    AddToList(header.get());
    // Moving the pointer into rows_ does not move the row itself, so the address the list item
    // holds stays right.
    rows_.push_back(std::move(header));
  }
  rowCount_ = static_cast<int>(rows_.size());
  RenumberList();
}

int CPropertyInspector::ListCount() const {
  return list_ ? static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)) : 0;
}

PropValuePair* CPropertyInspector::ListRow(int index) const {
  // Any index out of range, -1 included, gives null, so callers can pass the current row without
  // checking it first.
  if (!list_ || index < 0 || index >= ListCount()) return nullptr;
  return reinterpret_cast<PropValuePair*>(SendMessageW(list_, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int CPropertyInspector::FindListRow(std::u16string_view name) const {
  // Looks only at rows now in the list, so a member of a collapsed category is not found. Case
  // does not matter here, unlike in SelectNoted.
  const int count = ListCount();
  for (int i = 0; i < count; ++i)
    if (PropValuePair* row = ListRow(i); row && CompareNoCase(row->name, name) == 0) return i;
  return -1;
}

PropValuePair* CPropertyInspector::CurrentPair() const { return ListRow(CurrentRow()); }

void CPropertyInspector::SetCurrentRow(int index, bool notify) {
  EnsureList();
  propList_->SetCurrentRow(index, false, notify);
}

void CPropertyInspector::SelectNoted(const std::u16string& remembered) {
  const int count = ListCount();
  if (count == 0) {
    if (propList_) propList_->Reset();
    return;
  }
  // The first row is chosen when the remembered name is not listed, for example because its
  // category is collapsed.
  int chosen = 0;
  for (int i = 0; i < count; ++i)
    if (PropValuePair* row = ListRow(i); row && row->name == remembered) {
      chosen = i;
      break;
    }
  SetCurrentRow(chosen, false);
}

std::u16string CPropertyInspector::GetCurrentPropertyName() const {
  const PropValuePair* row = CurrentPair();
  return row ? row->name : std::u16string();
}

// ---- the inspected object ----

void CPropertyInspector::RebuildRows() {
  ISupports* object = object_;
  if (!object) return;
  // SetObject releases the inspector's own reference before building again, and that could be the
  // last one. This reference keeps the object alive until the rebuild ends.
  object->AddRef();
  SetObject(object, true, true);
  ReleaseQueued(object);
}

// Answers 1 when rows were built and 0 for an unchanged, null or released object. `force` skips
// the test for an unchanged object, and `keepHistory` inspects without entering the object in the
// history.
int CPropertyInspector::SetObject(ISupports* object, bool force, bool keepHistory) {
  if (!force) {
    if (object == object_) return 0;
    // Two union objects can stand for the same selection, so a union is compared by its set and
    // not only by its address.
    if (auto* set = object_ ? QueryAs<IEnumUnion>(object_, kIidUnion) : nullptr; set && object && set->IsSameSet(object))
      return 0;
  }
  EnsureList();
  rebuilding_ = true;
  // Taken before ClearRows, since `object` may be object_ itself. The reference then belongs to
  // object_ and is given back by the next ClearRows.
  if (object) object->AddRef();
  ClearRows();
  int built = 0;
  if (object) {
    IBDispatch* container = GetMemberContainer(object);
    if (!container || container->IsReleased()) {
      // A released object has no members to show, so the reference goes back and the rest runs as
      // for null.
      ReleaseQueued(object);
      object = nullptr;
    } else {
      object_ = object;
      enumeratorObject_ = container->NewEnum();
      enumerator_ = enumeratorObject_ ? QueryAs<IEnumProps>(enumeratorObject_, kIidEnumProps) : nullptr;
      // The properties page starts on "Text" unless the surface has kept a name for this page,
      // which only the main inspector looks up.
      std::u16string remembered = page_ == kPageProperties ? u"Text" : u"";
      if (isMain_ && surface_)
        if (ISupports* kept = surface_->GetKeptObject())
          if (auto* state = dynamic_cast<CPropInspState*>(static_cast<CSupports*>(kept->QueryInterface(1))))
            remembered = state->names[page_];
      PropValuePair* noted = nullptr;
      if (enumerator_) AddEnumeratorRows(enumerator_, remembered, noted);
      // A collection enumerates itself as well, so those rows come from a second enumerator. Each
      // row therefore keeps a pointer to its own.
      if (auto* own = QueryAs<IEnumProps>(object_, kIidEnumProps); own && object_->QueryInterface(kIidCollection))
        AddEnumeratorRows(own, remembered, noted);
      PutRowsIntoList();
      UpdateTitle();
      SelectNoted(noted ? noted->name : remembered);
      // Subscribing comes last, so a notice from the object finds the finished rows.
      Subscribe();
      built = 1;
    }
  }
  if (!object) UpdateTitle();
  rebuilding_ = false;
  // A union, or an object of a design window that keeps no history (its
  // surface answers 104), is not remembered.
  const bool noHistory = keepHistory || (object && object->QueryInterface(kIidUnion)) ||
                         (surface_ && surface_->QueryInterface(kIidDesignWindowNoHistory));
  if (object && !noHistory) {
    if (history_.empty()) {
      object->AddRef();
      history_.push_back(object);
      historyIndex_ = 0;
    } else if (historyIndex_ < 0 || history_[size_t(historyIndex_)] != object) {
      // A new object ends the forward path, as in a browser. With A, B, C and index 0, inspecting
      // D drops C and B and leaves A, D with index 1.
      while (history_.size() > size_t(historyIndex_ + 1)) {
        ReleaseQueued(history_.back());
        history_.pop_back();
      }
      object->AddRef();
      history_.push_back(object);
      historyIndex_ = static_cast<int>(history_.size()) - 1;
    }
  }
  PurgeHistory();
  FollowInWindow();
  return built;
}

void CPropertyInspector::RemoveHistoryAt(size_t i) {
  ISupports* entry = history_[i];
  history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(i));
  // Keeps the index on the same object when an earlier entry goes: with A, B, C and index 2,
  // removing A gives index 1, still C. Removing the current entry moves to the one before it, if
  // there is one.
  if (static_cast<int>(i) <= historyIndex_ && historyIndex_ > 0) --historyIndex_;
  if (history_.empty()) historyIndex_ = -1;
  // Released last, when the history and its index already agree.
  ReleaseQueued(entry);
}

void CPropertyInspector::PurgeHistory() {
  // Walks backwards, so an erased entry does not shift those still to be tested.
  for (size_t i = history_.size(); i-- > 0;) {
    IBDispatch* container = GetMemberContainer(history_[i]);
    if (!container || container->IsReleased()) RemoveHistoryAt(i);
  }
  for (size_t i = 0; i + 1 < history_.size();) {
    // Removing a dead entry can bring equal ones together: A, X, A becomes A, A. One of them goes,
    // or a step back would show the same object again.
    if (history_[i] == history_[i + 1]) {
      RemoveHistoryAt(i);
    } else {
      ++i;
    }
  }
  if (historyIndex_ >= static_cast<int>(history_.size())) historyIndex_ = static_cast<int>(history_.size()) - 1;
}

namespace {
// Whether `entry` is `object` or lies below it (its parents, through the
// `parent` members, up to a released one).
bool OwnedBy(ISupports* entry, ISupports* object) {
  // The limit of 64 levels ends the walk if the parent members form a ring.
  for (int depth = 0; entry && depth < 64; ++depth) {
    if (entry == object) return true;
    IBDispatch* container = GetMemberContainer(entry);
    if (!container || container->IsReleased()) return false;
    entry = ObjectMemberOf(entry, u"parent");
  }
  return false;
}
}  // namespace

void CPropertyInspector::ForgetObject(ISupports* object) {
  // Objects that lie below the given one are dropped with it.
  for (size_t i = history_.size(); i-- > 0;)
    if (OwnedBy(history_[i], object)) RemoveHistoryAt(i);
  PurgeHistory();
}

void CPropertyInspector::GoBack() {
  if (!CanGoBack()) return;
  // The index moves first and the object is inspected with `keepHistory`, which leaves the forward
  // entries in place. The extra reference is needed because SetObject purges the history and may
  // drop this very entry.
  ISupports* target = history_[size_t(--historyIndex_)];
  target->AddRef();
  SetObject(target, true, true);
  if (surface_) surface_->SelectObject(target, 1);
  ReleaseQueued(target);
}

void CPropertyInspector::GoForward() {
  if (!CanGoForward()) return;
  ISupports* target = history_[size_t(++historyIndex_)];
  target->AddRef();
  SetObject(target, true, true);
  // The design surface selects the same object, so selection and rows agree.
  if (surface_) surface_->SelectObject(target, 1);
  ReleaseQueued(target);
}

std::u16string ObjectNameText(ISupports* object) {
  // Three sources are tried in turn: the name interface, a `name` member holding non-empty text,
  // and the object's text as a property list. If the last fails, the answer is empty.
  if (auto* named = QueryAs<IName>(object, kIidName)) return named->NameText();
  CVar name = LogicalFalseCell();
  ReleaseCellOnExit guard{name};
  bool found = false;
  RunKeepingError([&] { found = GetMemberByName(object, u"name", name); });
  if (found && name.Is(kFlagCharacter) && name.Len()) return std::u16string(name.View());
  std::u16string text;
  RunKeepingError([&] { text = PropertyListText(object); });
  return text;
}

std::u16string CPropertyInspector::HistoryTip(int command) const {
  std::u16string text(ResourceString(static_cast<unsigned>(command)));
  const size_t lineBreak = text.find(u'\n');
  // The tip is the part of the string after the line break, or the whole string without one.
  std::u16string tip = lineBreak == std::u16string::npos ? text : text.substr(lineBreak + 1);
  ISupports* target = nullptr;
  if (command == 4914 && CanGoBack()) target = history_[size_t(historyIndex_ - 1)];
  if (command == 4915 && CanGoForward()) target = history_[size_t(historyIndex_ + 1)];
  std::u16string name;
  if (target) name = ObjectNameText(target);
  if (name.empty()) {
    // With no object to name, the tip is cut at its first blank, so a tip such as "Back to " would
    // become "Back".
    const size_t blank = tip.find(u' ');
    if (blank != std::u16string::npos) tip.resize(blank);
  } else {
    tip += name;
  }
  // A tip of 80 or more characters keeps its first 76 and gets three dots, 79 in all.
  if (tip.size() >= 80) {
    tip.resize(76);
    tip.append(u"...");
  }
  return tip;
}

void CPropertyInspector::SetOwnerSurface(IDesignSurface* surface) {
  if (!surface) {
    if (isMain_) SetInspectorCenterLine(centerLine_);
    // Only a design-mode inspector lets go of its object and history when its surface leaves.
    // Another one keeps showing what it has.
    if (designMode_) {
      ClearRows();
      for (ISupports* entry : history_) ReleaseQueued(entry);
      history_.clear();
      historyIndex_ = -1;
    }
    surface_ = nullptr;
    return;
  }
  ClearRows();
  // The history belongs to one surface, so it survives only when the same surface is set again.
  if (surface != surface_) {
    for (ISupports* entry : history_) ReleaseQueued(entry);
    history_.clear();
    historyIndex_ = -1;
  }
  surface_ = surface;
  EnsureWindow();
  categoryView_ = GetInspectorCategoryView() != 0;
  commonOnly_ = GetInspectorCommon() != 0;
  // The page must be valid before the object is inspected, since it decides which members become
  // rows.
  if (PageCount() == 1) page_ = 0;
  if (bar_) bar_->SetPages(PageCount(), page_);
  // When no rows were built, the caption still gets the surface's file name.
  if (!SetObject(surface->InspectedObject(), true, false)) SetInspectorTitle(surface->FileNameBuffer());
}

int CPropertyInspector::PageCount() const { return surface_ && surface_->IsTableSurface() ? 1 : 3; }

void CPropertyInspector::SelectPage(int page) {
  // On a table surface the upper bound is 0, so any page asked for becomes the first.
  page = std::clamp(page, 0, PageCount() - 1);
  page_ = page;
  if (isMain_) SetInspectorCurrentTab(page);
  if (bar_) bar_->SetPages(PageCount(), page_);
  RebuildRows();
}

void CPropertyInspector::SetCategoryView(bool on) {
  if (isMain_) SetInspectorCategoryView(on ? 1 : 0);
  categoryView_ = on;
  RebuildRows();
}

void CPropertyInspector::ExpandAll(bool expand) {
  // Sets all categories, also those without rows now, so an object inspected later opens the same
  // way.
  for (int& e : expanded_) e = expand ? 1 : 0;
  StoreExpanded();
  RebuildRows();
}

void CPropertyInspector::StoreExpanded() {
  if (!isMain_) return;
  int32_t bits = 0;
  // Categories 0 and 2 expanded give 1 + 4 = 5, which the constructor unpacks again.
  for (int i = 0; i < kCategoryCount; ++i)
    if (expanded_[i]) bits |= 1 << i;
  SetInspectorExpandedCategories(bits);
}

void CPropertyInspector::Show(bool visible) {
  categoryView_ = GetInspectorCategoryView() != 0;
  commonOnly_ = GetInspectorCommon() != 0;
  // Without a surface the remembered objects have no design window to return to, so the history is
  // emptied.
  if (!surface_) {
    for (ISupports* entry : history_) ReleaseQueued(entry);
    history_.clear();
    historyIndex_ = -1;
  }
  // The window is made only when it is to be seen. Hiding an inspector that has none just records
  // the state.
  if (visible) EnsureWindow();
  EnsureList();
  visible_ = visible;
  if (isMain_) SetInspectorVisible(visible ? 1 : 0);
  if (!bar_ || !bar_->hwnd) return;
  CFrameWnd* frame = bar_->dockSite;
  if (visible) {
    bar_->SetPages(PageCount(), page_);
    bar_->Show(nullptr);
    if (frame) frame->ShowControlBar(bar_.get(), true, false);
  } else if (frame && bar_->IsVisible()) {
    // The placement is saved while the bar is still visible, before the frame hides it.
    if (isMain_) SaveBarPlacement(bar_.get());
    frame->ShowControlBar(bar_.get(), false, false);
  }
}

// ---- categories and shapes ----

int CPropertyInspector::GetRowName(int index, std::u16string& name) {
  const PropValuePair* row = ListRow(index);
  // Without a row `name` is left as the caller had it.
  if (!row) return kShapePlain;
  name = row->name;
  if (!categoryView_) return kShapeNoCategories;
  if (!row->category) return kShapePlain;
  if (!row->header) return kShapeInCategory;
  if (row->category->alwaysExpanded) return kShapePlain;
  return expanded_[row->category->id] ? kShapeExpanded : kShapeCollapsed;
}

int CPropertyInspector::IsCategoryRow(int index) {
  const PropValuePair* row = ListRow(index);
  // A header of a category that is always expanded does not count, since it cannot be toggled.
  return row && row->header && row->category && !row->category->alwaysExpanded ? 1 : 0;
}

void CPropertyInspector::ToggleCategory(int index) {
  if (!IsCategoryRow(index)) return;
  PropValuePair* header = ListRow(index);
  // Kept as a pointer because the indexes change below. It stays valid, as rows leave only the
  // list here and not rows_.
  const PropValuePair* currentRow = CurrentPair();
  const int id = header->category->id;
  if (expanded_[id]) {
    expanded_[id] = 0;
    // Members sort below their header, so the walk ends there. It runs from the bottom, because
    // each deletion shifts the items after it.
    for (int i = ListCount() - 1; i > index; --i)
      if (PropValuePair* row = ListRow(i); row && row->category && row->category->id == id && !row->header)
        SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  } else {
    expanded_[id] = 1;
    // The rows come back with current values, since RefreshValues also updates rows that are not
    // in the list.
    for (auto& row : rows_)
      if (row->category && row->category->id == id && !row->header) AddToList(row.get());
  }
  RenumberList();
  propList_->Reset();
  // If the current row was hidden by the collapse its listIndex is -1, and the header becomes
  // current.
  SetCurrentRow(currentRow && currentRow->listIndex >= 0 ? currentRow->listIndex : header->listIndex, false);
  StoreExpanded();
  InvalidateRect(list_, nullptr, kTrue);
}

void CPropertyInspector::SaveInspectorState() {
  if (!isMain_ || !surface_) return;
  const PropValuePair* row = CurrentPair();
  if (!row) return;
  ISupports* kept = surface_->GetKeptObject();
  auto* state = kept ? dynamic_cast<CPropInspState*>(static_cast<CSupports*>(kept->QueryInterface(1))) : nullptr;
  // The first save for a surface creates the state and hands it over. The reference held by the
  // creator is then given up.
  if (!state) {
    state = new CPropInspState();
    state->names[page_] = row->name;
    surface_->SetKeptObject(static_cast<CSupports*>(state));
    state->Release();
    return;
  }
  state->names[page_] = row->name;
}

// ---- notices ----

void CPropertyInspector::Subscribe() {
  // An object without this interface sends no notices, so its rows change only when something else
  // refreshes them.
  auto* notify = object_ ? QueryAs<INotify>(object_, kIidNotify) : nullptr;
  if (!notify) return;
  // The sink belongs to the object (its count is not a count): the
  // inspector holds the object, which keeps it.
  notifySource_ = notify;
  // The sink carries a bare pointer to this inspector, so it must be withdrawn before the
  // inspector goes. ClearRows does that, also from the destructor.
  notifyCookie_ = notify->Advise(kSinkTellChange | kSinkTellRelease, &CPropertyInspector::NotifyThunk, 27, 0,
                                 reinterpret_cast<uintptr_t>(this));
}

void CPropertyInspector::Unsubscribe() {
  // A null source means no subscription, so calling this twice does no harm.
  if (!notifySource_) return;
  auto* notify = static_cast<INotify*>(notifySource_);
  notifySource_ = nullptr;
  notify->Unadvise(notifyCookie_);
}

uint32_t CPropertyInspector::NotifyThunk(uintptr_t self, ISupports*, uint32_t code) {
  reinterpret_cast<CPropertyInspector*>(self)->OnPropertiesChanged(code, code);
  return 0;
}

void CPropertyInspector::OnPropertiesChanged(uint32_t, uint32_t flags) {
  if (flags & 0x1) {
    // While the inspector itself assigns a value, the notices this causes are ignored.
    if (selfAssigning_) return;
    // With bit 0x40 the rows are built again, while a plain change only rereads the values of the
    // rows there are.
    if (flags & 0x40) {
      RebuildRows();
      return;
    }
    RefreshValues();
  } else if (flags & 0x2) {
    // The object is going away, so its rows and the inspector's reference go at once, and the
    // purge then drops released entries from the history.
    ClearRows();
    UpdateTitle();
    PurgeHistory();
  }
}

bool CPropertyInspector::MoveOnto(PropValuePair* row) {
  // Rows share an enumerator, so it must be moved to the row's member before each use. Headers
  // have no enumerator and answer false.
  if (!row || !row->enumerator || row->memberKey.empty()) return false;
  row->enumerator->SetPosition(row->memberKey.data());
  return true;
}

bool CPropertyInspector::ReadRow(PropValuePair* row) {
  if (!MoveOnto(row)) return false;
  // Everything is read into locals first, so a failure at any step leaves the row with its old
  // value, kind and text.
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  IEnumProps* enumerator = row->enumerator;
  std::u16string text;
  int kind = row->kind;
  if (RunKeepingError([&] {
        enumerator->GetCurrentValue(value);
        kind = RefineKind(enumerator->CurrentType(), value);
        text = RowDisplayText(kind, value, row->memberFlags, enumerator->EnumString(), object_);
      }))
    return false;
  row->value.Release();
  row->value.Init();
  row->value.Assign(value);
  row->kind = kind;
  row->valueText = std::move(text);
  return true;
}

void CPropertyInspector::RefreshRow(PropValuePair* row) {
  const std::u16string old = row->valueText;
  const int oldKind = row->kind;
  // The old value keeps a referenced object alive while the new one is read.
  CVar kept = LogicalFalseCell();
  ReleaseCellOnExit guard{kept};
  kept.Assign(row->value);
  if (!ReadRow(row)) return;
  // The current row's editor shows the new value unless something is typed into it.
  if (row->listIndex >= 0 && row->listIndex == CurrentRow() && propList_ && !propList_->IsModified() &&
      (old != row->valueText || oldKind != row->kind))
    propList_->RefreshEditors(GetRowEditFlags(row->listIndex));
  // The object's name may be part of what the title shows, so a change of the name row updates it.
  if (row->kind == kRowKindName && (old != row->valueText || oldKind != row->kind)) UpdateTitle();
}

void CPropertyInspector::RefreshValues() {
  // Reading a value can run code that rebuilds or clears the rows. The loop then stops, because
  // rows_ no longer holds the rows it began with.
  const uint64_t generation = generation_;
  for (size_t i = 0; i < rows_.size() && generation == generation_; ++i)
    if (!rows_[i]->header) RefreshRow(rows_[i].get());
}

// ---- the caption ----

void CPropertyInspector::UpdateTitle() {
  // Without a surface the file name last known stays in use.
  if (surface_) fileName_ = surface_->FileNameBuffer();
  SetInspectorTitle(fileName_);
}

void CPropertyInspector::SetInspectorTitle(std::u16string_view fileName) {
  fileName_ = fileName;
  const std::u16string tail(ResourceString(kTextCaption));
  // Only the main inspector's caption names the file, as "file - caption". An empty name is
  // replaced by the text for untitled files.
  if (!isMain_) caption_ = tail;
  else
    caption_ =
        (fileName.empty() ? std::u16string(ResourceString(kTextUntitled)) : std::u16string(fileName)) + u" - " + tail;
  if (bar_) bar_->SetCaption(caption_);
}

void CPropertyInspector::InspectFor(ISupports* object, IDesignSurface* surface, int force) {
  // A call for another surface is ignored, so an inactive design window cannot take over the rows.
  // A null surface is accepted for any.
  if (!surface || surface == surface_) SetObject(object, force != 0, false);
}

void CPropertyInspector::RefreshCategoryView() {
  const bool view = GetInspectorCategoryView() != 0;
  if (view == categoryView_) return;
  categoryView_ = view;
  RebuildRows();
}

void CPropertyInspector::SetDefaultCenterLine(const RECT& rect) {
  // Makes sure propList_ exists, which the next line uses without a test.
  EnsureList();
  propList_->SetDefaultSplit(rect);
  centerLine_ = propList_->Split();
}

// ---- activity and keys ----

int CPropertyInspector::IsListActive() {
  if (!IsInspectorActive()) return 0;
  if (!bar_ || !bar_->hwnd) return 1;
  HWND focus = GetFocus();
  // The object combo and the page tabs lie inside the inspector but are not its list, so focus
  // there answers 0.
  return focus && (focus == bar_->ComboHandle() || focus == bar_->TabBox().hwnd) ? 0 : 1;
}

int CPropertyInspector::IsInspectorActive() {
  if (!visible_) return 0;
  if (!bar_ || !bar_->hwnd) return 1;
  // With its window, the inspector is active while the keyboard is in it.
  HWND focus = GetFocus();
  // A floating bar has its own top window, so focus anywhere in that counts. For a docked bar the
  // top window would be the whole frame, so only the bar itself is tested.
  HWND root = bar_->IsFloating() ? GetAncestor(bar_->hwnd, GA_ROOT) : bar_->hwnd;
  return focus && (focus == root || IsChild(root, focus)) ? 1 : 0;
}

HFONT CPropertyInspector::GetInspectorFont() {
  CFont* font = GetStockUIFont(3);
  return font ? static_cast<HFONT>(font->handle) : nullptr;
}

int CPropertyInspector::HandleListKey(UINT key) {
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  switch (key) {
    case VK_RETURN: case VK_SPACE: case VK_MULTIPLY: case VK_ADD: case '*': case '+':
      // With Ctrl the key acts on all categories. Without it ToggleCategory ignores a row that is
      // no header, but the key still counts as handled.
      if (ctrl) ExpandAll(true);
      else ToggleCategory(CurrentRow());
      return 1;
    case VK_SUBTRACT: case '-':
      if (ctrl) ExpandAll(false);
      else ToggleCategory(CurrentRow());
      return 1;
    case VK_F1:
      ShowRowHelp();
      return 1;
    default:
      return 0;
  }
}

void CPropertyInspector::ShowRowHelp() {
  const PropValuePair* row = CurrentPair();
  if (!row) {
    InvokeHelp(kHelpTopic, kHelpNoRow);
    return;
  }
  // The member's own help comes first. Failing that, a keyword is built from a prefix, the row's
  // name and, on the methods page, a suffix.
  if (MoveOnto(const_cast<PropValuePair*>(row)) && row->enumerator->HelpOnCurrent()) return;
  std::u16string key = std::u16string(ResourceString(kTextHelpKeyword)) + row->name;
  if (page_ == kPageMethods) key += ResourceString(kTextHelpMethod);
  // A keyword longer than 64 characters asks for no help at all.
  if (key.size() <= 64) InvokeHelp(kHelpKeyWord, reinterpret_cast<ULONG_PTR>(key.c_str()));
}

SettingRect CPropertyInspector::DefaultFloatingRectangle(const RECT& frame) {
  // A second inspector is moved by 10 pixels so it does not cover the main one. For a frame with
  // right 1000 and top 0, the main one spans 780 to 980 and 10 to 310, the other 790 to 990 and 20
  // to 320.
  const int shift = isMain_ ? 0 : 10;
  SettingRect rect;
  rect.right = frame.right - 20 + shift;
  rect.left = rect.right - 200;
  rect.top = frame.top + 10 + shift;
  rect.bottom = rect.top + 300;
  return rect;
}

SettingRect CPropertyInspector::FloatingRectangle(const RECT& frame) {
  SettingRect stored = isMain_ ? GetInspectorPosition() : SettingRect{};
  // A rectangle of zeros means that no position is stored. The main inspector then stores the
  // default, so later calls answer the same place even if the frame has moved.
  if (stored == SettingRect{}) {
    stored = DefaultFloatingRectangle(frame);
    if (isMain_) SetInspectorPosition(stored);
  }
  return stored;
}

void CPropertyInspector::ApplyAlwaysOnTop() {
  if (bar_) bar_->ApplyAlwaysOnTop();
}

int CPropertyInspector::HandleFrameKey(UINT key) {
  // These keys answer 1 even without a surface, so the caller treats them as handled although no
  // command was routed.
  switch (key) {
    case 0x71:  // F2: the design window runs its form
      if (surface_) surface_->RouteCommand(2561);
      return 1;
    case VK_F12:  // the design window's source
      if (surface_) surface_->RouteCommand(2128);
      return 1;
    case 0x7A:  // F11: the inspector shown or hidden
      Show(!visible_);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorn
