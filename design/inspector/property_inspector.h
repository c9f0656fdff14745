// CPropertyInspector: shows the members of one language object (a form, a
// control, a query, the union of a multiple selection, any object handed to
// `inspect`) as rows on three pages (properties, events, methods), grouped
// by category under headers or listed by name, in a sorted list box whose
// items carry the rows. It follows the owner design surface, remembers the
// current row per page on the surface, keeps a history to go back and
// forward through, refreshes its rows on the inspected object's change
// notices, and writes members only through the object's member enumerator.
// Typed text, list choices, type changes and reference choices become
// values as the row's value kind says (inspector_values.h); builders run
// through the launchers of forms/services/builders.h. The property list
// (`CPropListBox`) reaches it through IPropertyInspector.
//
// The main inspector (GetPropertyInspector) is shared by all designers;
// InspectObject opens extra inspectors, which answer their settings with
// fixed values and write none.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "design/inspector/prop_value_pair.h"
#include "engine/builtins/settings_store.h"
#include "forms/services/inspector.h"
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

struct IDesignSurface;
struct IEnumProps;
struct CVar;
class CPropListBox;
class CInspectorBar;

// What the property list asks of the inspector, slots 0 to 23.
struct IPropertyInspector {
  virtual int IsListActive() = 0;                                            // 0
  virtual int IsRowDisplayOnly(int index) = 0;                               // 1
  virtual int IsMainInspector() = 0;                                         // 2
  virtual int IsRowValueDefault(int index) = 0;                              // 3
  virtual int GetRowName(int index, std::u16string& name) = 0;               // 4: the row shape
  virtual HFONT GetInspectorFont() = 0;                                      // 5
  virtual uint16_t GetRowEditFlags(int index) = 0;                           // 6
  virtual int CommitRowText(int listChoice) = 0;                             // 7
  virtual int CommitRowTextLive() = 0;                                       // 8
  virtual int ChangeRowValueType(std::u16string_view typeName, std::u16string_view shown) = 0;  // 9
  virtual int CommitReferenceChoice(HWND dropDown) = 0;                      // 10
  virtual void GetRowValueText(int index, std::u16string& text) = 0;         // 11
  virtual int GetRowDrawMode() = 0;                                          // 12
  virtual int IsRowDateTime(int index) = 0;                                  // 13
  virtual int RememberRowText(int index, std::u16string_view text) = 0;      // 14
  virtual int HandleListKey(UINT key) = 0;                                   // 15
  virtual int RunRowBuilder(uint16_t editFlags) = 0;                         // 16
  virtual void FillReferenceDropDown(HWND list, uint16_t mode, std::u16string_view current, const RECT* place,
                                     int* defaultIndex) = 0;                 // 17
  virtual void PassToList(int value) = 0;                                    // 18
  virtual void ToggleCategory(int index) = 0;                                // 19
  virtual int IsCategoryRow(int index) = 0;                                  // 20
  virtual void SaveInspectorState() = 0;                                     // 21
  virtual int IsInspectorActive() = 0;                                       // 22
  virtual int HandleFrameKey(UINT key) = 0;                                  // 23
 protected:
  ~IPropertyInspector() = default;
};

// Row shapes of GetRowName.
enum : int { kShapePlain = 0, kShapeExpanded = 1, kShapeCollapsed = 2, kShapeInCategory = 3, kShapeNoCategories = 4 };
// Pages.
enum : int { kPageProperties = 0, kPageEvents = 1, kPageMethods = 2 };
// Bar ids: the main inspector's, extra inspectors count down from below it.
constexpr int kMainInspectorBarId = 59647;

// A command's state in the inspector's menus.
struct InspectorCommandState {
  bool enabled;
  bool checked;
};

class CPropertyInspector final : public IPropertyInspector, public IAllPropsNotifiee, public IPropertiesTool {
 public:
  explicit CPropertyInspector(bool main);
  ~CPropertyInspector();
  CPropertyInspector(const CPropertyInspector&) = delete;
  CPropertyInspector& operator=(const CPropertyInspector&) = delete;

  // ---- the inspected object ----
  // 1 when rows were built; 0 for the object already shown (without force),
  // one a union refuses to be replaced by, or one already released.
  int SetObject(ISupports* object, bool force, bool keepHistory);
  ISupports* Object() const { return object_; }
  void ForgetObject(ISupports* object);
  // The owner design surface (null: none); a new one empties the history.
  void SetOwnerSurface(IDesignSurface* surface);
  IDesignSurface* OwnerSurface() const { return surface_; }
  // The table designer's surface shows one page.
  int PageCount() const;
  int Page() const { return page_; }
  void SelectPage(int page);

  // ---- rows ----
  int ListCount() const;
  PropValuePair* ListRow(int index) const;
  int FindListRow(std::u16string_view name) const;
  int CurrentRow() const;
  void SetCurrentRow(int index, bool notify = true);
  int RowCount() const { return rowCount_; }
  bool CategoryView() const { return categoryView_; }
  void SetCategoryView(bool on);
  bool CategoryExpanded(int category) const { return expanded_[category] != 0; }
  void ExpandAll(bool expand);
  // The list box that holds the rows' keys (sorted, each item's data its row).
  HWND ListWindow() const { return list_; }
  CPropListBox* PropertyList() const { return propList_.get(); }
  // The inspector's window in the main frame (null before it is made, or
  // without a main frame); made when a surface becomes the owner or the
  // inspector is first shown.
  CInspectorBar* Bar() const { return bar_.get(); }
  bool EnsureWindow();
  // The name column follows the list's split once it was dragged.
  void FollowListSplit();
  // Makes the row current and commits the text as typed into it; answers
  // whether a value was written.
  bool TypeIntoRow(int index, std::u16string_view text);
  // Command 2095 on the current row, and whether it is enabled.
  bool ResetRowToDefault();
  bool CanResetRowToDefault();
  // The current row's name, null (empty) without one.
  std::u16string GetCurrentPropertyName() const;

  // ---- commands ----
  // The context menu's and tool bar's commands (2095, 2112, 4895, 4901 to
  // 4904, 4914, 4915); RunCommand is false for a disabled or unknown one.
  InspectorCommandState CommandState(UINT id);
  bool RunCommand(UINT id);
  // The same from the inspector's window: an error the command raises is
  // shown in a box captioned with the inspector's caption.
  bool RunCommandShowingErrors(UINT id);
  // Adds (2096), edits (2097) or deletes (2098) a custom property of the
  // inspected object, the current row naming the one edited or deleted;
  // the rows are built again and the design counts as changed.
  void RunCustomPropertyCommand(UINT id);
  // The inspected object's text for 2096 to 2098, empty when it has none.
  std::u16string CustomPropertyCommandText(UINT id);
  bool CommonOnly() const { return commonOnly_; }
  void SetCommonOnly(bool on);

  // ---- history ----
  size_t HistorySize() const { return history_.size(); }
  int HistoryIndex() const { return historyIndex_; }
  ISupports* HistoryAt(size_t i) const { return history_[i]; }
  bool CanGoBack() const { return historyIndex_ > 0; }
  bool CanGoForward() const { return historyIndex_ >= 0 && size_t(historyIndex_) + 1 < history_.size(); }
  void GoBack();
  void GoForward();
  // The back (4914) or forward (4915) button's tip.
  std::u16string HistoryTip(int command) const;

  // ---- the bar ----
  bool IsMain() const { return isMain_ != 0; }
  // The bar's floating frame above the other windows as the setting says.
  void ApplyAlwaysOnTop();
  int BarId() const { return barId_; }
  const std::u16string& Caption() const { return caption_; }
  bool Visible() const { return visible_; }
  void Show(bool visible);
  // The floating rectangle: the stored `Position`, else 200 by 300 pixels,
  // 20 in from the frame's right edge and 10 below its top (an extra
  // inspector 10 more right and down), which the main inspector stores at once.
  SettingRect FloatingRectangle(const RECT& frame);
  SettingRect DefaultFloatingRectangle(const RECT& frame);

  // ---- IPropertyInspector ----
  int IsListActive() override;
  int IsRowDisplayOnly(int index) override;
  int IsMainInspector() override { return isMain_; }
  int IsRowValueDefault(int index) override;
  int GetRowName(int index, std::u16string& name) override;
  HFONT GetInspectorFont() override;
  uint16_t GetRowEditFlags(int index) override;
  int CommitRowText(int listChoice) override;
  int CommitRowTextLive() override;
  int ChangeRowValueType(std::u16string_view typeName, std::u16string_view shown) override;
  int CommitReferenceChoice(HWND dropDown) override;
  void GetRowValueText(int index, std::u16string& text) override;
  int GetRowDrawMode() override { return 2; }
  int IsRowDateTime(int index) override;
  int RememberRowText(int index, std::u16string_view text) override;
  int HandleListKey(UINT key) override;
  int RunRowBuilder(uint16_t editFlags) override;
  void FillReferenceDropDown(HWND list, uint16_t mode, std::u16string_view current, const RECT* place,
                             int* defaultIndex) override;
  void PassToList(int) override {}
  void ToggleCategory(int index) override;
  int IsCategoryRow(int index) override;
  void SaveInspectorState() override;
  int IsInspectorActive() override;
  int HandleFrameKey(UINT key) override;

  // ---- IAllPropsNotifiee ----
  void OnPropertiesChanged(uint32_t code, uint32_t flags) override;

  // ---- IPropertiesTool ----
  void SetInspectorTitle(std::u16string_view fileName) override;
  void InspectFor(ISupports* object, IDesignSurface* surface, int force) override;
  void RefreshCategoryView() override;
  void SetDefaultCenterLine(const RECT& rect) override;

  // The text the list's editor holds for the current row (the list's
  // editors set it before CommitRowText; TypeIntoRow does too).
  void SetEditText(std::u16string_view text) { editText_ = text; }
  // The name column's width.
  int CenterLine() const { return centerLine_; }
  // Bumped by every rebuild, so a caller can tell its rows went.
  uint64_t Generation() const { return generation_; }

 private:
  struct Guard;
  void EnsureList();
  // The window's list takes the rows' place (the rows are put into it again).
  void AdoptList(HWND list);
  // The window follows the inspected object: the combo, the buttons, the list.
  void FollowInWindow();
  void ClearRows();
  // The current object's rows built again (its history unchanged).
  void RebuildRows();
  void AddEnumeratorRows(IEnumProps* enumerator, const std::u16string& remembered, PropValuePair*& noted);
  bool MemberOnPage(IEnumProps* enumerator, int kind);
  void PutRowsIntoList();
  void AddToList(PropValuePair* row);
  void RenumberList();
  void SelectNoted(const std::u16string& remembered);
  void PurgeHistory();
  void RemoveHistoryAt(size_t i);
  void Subscribe();
  void Unsubscribe();
  static uint32_t NotifyThunk(uintptr_t self, ISupports* sender, uint32_t code);
  void RefreshValues();
  void RefreshRow(PropValuePair* row);
  bool MoveOnto(PropValuePair* row);
  bool ReadRow(PropValuePair* row);
  struct RowFacts MakeFacts(PropValuePair* row);
  int RowStyle(PropValuePair* row);
  PropValuePair* CurrentPair() const;
  // Writes a value into the row's member; 1 only when it was written and
  // the rows are still the ones the row belongs to.
  int AssignRowValue(PropValuePair* row, const CVar& value);
  bool AssignText(PropValuePair* row, std::u16string_view text);
  bool AssignReadyValue(PropValuePair* row, const CVar& value, std::u16string_view shown);
  bool EvaluateRowText(std::u16string_view text, bool expectObject, bool report, CVar& out);
  void ShowError(unsigned number, std::u16string_view argument);
  void AfterWrite(PropValuePair* row);
  void UpdateTitle();
  // F1 on the list: the member's own help, else the key word of the row.
  void ShowRowHelp();
  void StoreExpanded();
  ISupports* InspectedForm();
  bool RunBuilderOfKind(PropValuePair* row);

  int isMain_;
  int designMode_;
  int barId_;
  bool visible_ = false;
  ISupports* object_ = nullptr;
  ISupports* enumeratorObject_ = nullptr;
  IEnumProps* enumerator_ = nullptr;
  std::vector<std::unique_ptr<PropValuePair>> rows_;
  std::vector<ISupports*> history_;
  int historyIndex_ = -1;
  uint32_t notifyCookie_ = 0;
  ISupports* notifySource_ = nullptr;
  int page_ = 0;
  int rowCount_ = 0;
  bool categoryView_ = true;
  bool commonOnly_ = true;
  bool rebuilding_ = false;
  bool selfAssigning_ = false;
  int used_[21] = {};
  int expanded_[21] = {};
  IDesignSurface* surface_ = nullptr;
  HWND list_ = nullptr;
  std::unique_ptr<CPropListBox> propList_;
  std::unique_ptr<CInspectorBar> bar_;
  int centerLine_ = 120;
  std::u16string caption_;
  std::u16string fileName_;
  std::u16string editText_;
  uint64_t generation_ = 0;
};

// The name an object goes by in the inspector's tips and lists: its IName
// text, else its `name`, else its property-list text.
std::u16string ObjectNameText(ISupports* object);

// The main inspector, made on first use.
CPropertyInspector* GetPropertyInspector();
// The inspector `inspect` opened or reused last (the main one before any).
CPropertyInspector* LastInspector();
// `inspect(object)`: an extra inspector shows the object (a hidden one is
// reused). Answers 1.
int InspectObject(ISupports* object);
// The extra inspectors made so far.
size_t ExtraInspectorCount();
CPropertyInspector* ExtraInspectorAt(size_t i);
// Registers the inspector: `inspect` and the designers' tool.
void RegisterPropertyInspector();

}  // namespace vorn
