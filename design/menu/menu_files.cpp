// The menu file of a design: loading runs the file's class on the design's
// own form and builds the item tree from the menu objects it made; saving
// writes the root object through the design source writer between the
// lines above the old file's header marker and the class's methods.
#include <algorithm>
#include <vector>

#include "design/designer/design_files.h"
#include "design/designer/design_source.h"
#include "design/designer/stream_object.h"
#include "design/menu/menu_design.h"
#include "engine/services/procedure_design.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/calls.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/scope_guard.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/file_names.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"
#include "engine/services/schedule.h"
#include "forms/core/form_window.h"
#include "forms/language/designer_class.h"
#include "forms/language/form_object.h"
#include "forms/menus/menu_item.h"
#include "forms/menus/popup_menu.h"
#include "host/os/files.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kMenuRootName = 20065, kMenuObjectKindText = 20136, kMenuHeaderMarker = 33126;
constexpr unsigned kMenuNotAMenu = 144, kMenuNotAnObject = 163;
// Bits of a member's word: the inspector does not list it (value 2 is the
// read-only mark here), the writer does not write it.
constexpr uint32_t kMenuHiddenBit = kAttrHidden, kMenuNotSavedBit = kAttrNotSaved;

bool MenuFileExists(std::u16string_view name) {
  if (name.empty()) return false;
  const std::u16string text(name);
  const DWORD attributes = GetFileAttributesW(text.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Runs the expression with `self` as THIS; the value it gives (the cell
// owns it), the pending error raised.
void RunMenuCode(std::u16string_view expression, ISupports* self, CVar& result) {
  uint8_t buffer[kNestedBufferSize];
  CVar* block = EvaluateExpressionText(u"{|| " + std::u16string(expression) + u"}", buffer);
  if (!block || block->type != kTypeCodeblock) {
    if (block) block->Clear();
    RaiseLastMessageError();
    return;
  }
  CVar run{};
  run.MakeEmpty();
  AssignValue(*block, run);
  block->Clear();
  ReleaseCellOnExit releaseRun{run};
  ITazraSchedule& queue = GetNotifier();
  queue.RunNow(self, reinterpret_cast<TaskTarget>(run.GetCodeblock()), 0, queue.AllocTempCellArray(0), &result);
}

// The menu object behind a language object, or null.
CPellanWinMenu* MenuObjectOf(ISupports* object) {
  auto* props = object ? QueryAs<IMenuProps>(object, kIidMenuObject) : nullptr;
  return props ? props->MenuItem() : nullptr;
}

std::u16string MenuQuotedText(std::u16string_view text) {
  std::u16string quoted = u"\"";
  for (char16_t c : text) quoted += c == u'"' ? std::u16string(u"\" + '\"' + \"") : std::u16string(1, c);
  return quoted + u"\"";
}

// Sets or clears bits of a member's word; true when the word changed.
bool SetMenuMemberWordBits(ISupports* object, std::u16string_view name, uint32_t bits, bool on) {
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  auto* words = object ? QueryAs<IBDispatchBag>(object, kIidDispatchBag) : nullptr;
  uint32_t id = 0;
  if (!members || !words || !members->FindMember(InternNameString(name), &id, 0)) return false;
  const uint32_t word = words->GetDynamicWord(id);
  const uint32_t next = on ? word | bits : word & ~bits;
  if (next == word) return false;
  words->SetDynamicWord(id, next);
  return true;
}

// The root object's name is the one its creator gives (the run stub's
// "root" or the popup's name): it is not saved, nor shown with its parent.
void MarkRootMembers(ISupports* root) {
  SetMenuMemberWordBits(root, u"NAME", kMenuNotSavedBit, true);
  SetMenuMemberWordBits(root, u"PARENT", kMenuHiddenBit, true);
}

}  // namespace

ISupports* CMenuDesign::OwnerForm() {
  if (ownerForm_) return ownerForm_;
  // The menu objects belong to a form that never shows: their commands,
  // names and bar stay with the design, away from every running form.
  SaveAndRestore<bool> busy(DesignerBusyFlag(), true);
  uint8_t buffer[kNestedBufferSize];
  CVar* made = EvaluateExpressionText(u"NEW FORM()", buffer);
  if (!made || made->type != kTypeObject) {
    if (made) made->Clear();
    RaiseLastMessageError();
    ThrowRuntimeError(107);
  }
  ownerForm_ = made->GetObject();
  ownerForm_->AddRef();
  made->Release();
  if (CFormObject* form = FormObjectOf(ownerForm_))
    if (CDefFormWind* window = form->FormWindow()) window->SetRunMode(false);
  return ownerForm_;
}

void CMenuDesign::CreateRootMenu(bool popup) {
  popup_ = popup;
  CVar made{};
  made.MakeEmpty();
  ReleaseCellOnExit release{made};
  const std::u16string name = MenuQuotedText(ResourceString(kMenuRootName));
  RunMenuCode(std::u16string(popup ? u"NEW POPUP(this, " : u"NEW MENUBAR(this, ") + name + u")", OwnerForm(), made);
  if (made.type != kTypeObject || !MenuObjectOf(made.GetObject())) ThrowRuntimeError(107);
  rootObject_ = made.GetObject();
  rootObject_->AddRef();
  MarkRootMembers(rootObject_);
}

void CMenuDesign::ReleaseRootMenu() {
  if (!rootObject_) return;
  if (CPellanWinMenu* root = RootMenu()) root->ReleaseMenu();
  rootObject_->Release();
  rootObject_ = nullptr;
}

void CMenuDesign::BuildItemsFromMenu(CPellanWinMenu* menu) {
  // The children in the order of their element arrays, list by list.
  std::vector<std::pair<CPellanWinMenu*, CMenuItem*>> pending{{menu, nullptr}};
  while (!pending.empty()) {
    auto [parentMenu, parentItem] = pending.back();
    pending.pop_back();
    for (CPellanWinMenu* child : parentMenu->children) {
      ISupports* object = child->GetDispatchBag(true);
      object->AddRef();
      CMenuItem* item = nullptr;
      if (parentItem) {
        item = parentItem->AppendChild();
      } else if (root_) {
        item = root_->AppendSibling();
      } else {
        item = root_ = current_ = new CMenuItem(this);
      }
      item->AttachMenu(object);
      if (!child->children.empty()) pending.emplace_back(child, item);
    }
  }
}

void CMenuDesign::LoadFromFile(std::u16string_view source, bool& loaded) {
  const std::u16string fullName = ProcedureFileName(source);
  if (!LoadDesignProcedureFile(fullName) && !LoadDesignProcedureFile(fullName)) return;
  SourceClassNames classes;
  if (!ReadSourceClassNames(source, classes) || classes.count == 0) {
    CloseProcedureFile(fullName, false);
    ThrowRuntimeError(kMenuNotAMenu, source);
  }
  const uint16_t classId = InternNameString(classes.first);
  const int constructor = NameTableFindQualified(classId, classId);
  if (constructor < 0 || !FindRoutineRecord(static_cast<uint16_t>(constructor))) {
    CloseProcedureFile(fullName, false);
    return;
  }
  struct CloseOnError {
    const std::u16string& file;
    bool armed = true;
    ~CloseOnError() {
      if (armed) CloseProcedureFile(file, false);
    }
  } closeOnError{fullName};
  CVar made{};
  made.MakeEmpty();
  ReleaseCellOnExit release{made};
  {
    SaveAndRestore<int32_t> talkOff(GetSetState().switches[kSetTalk], 0);
    SaveAndRestore<bool> busy(DesignerBusyFlag(), true);
    RunMenuCode(u"NEW " + classes.first + u"(this, " + MenuQuotedText(ResourceString(kMenuRootName)) + u")", OwnerForm(),
                made);
  }
  if (made.type != kTypeObject) ThrowRuntimeError(kMenuNotAnObject, ResourceString(kMenuObjectKindText));
  ISupports* object = made.GetObject();
  CPellanWinMenu* menu = MenuObjectOf(object);
  if (!menu) ThrowRuntimeError(kMenuNotAMenu);
  MarkChildProperties(object, true);
  // The methods of the menu objects are the file's code: the file stays
  // loaded while the design lives.
  closeOnError.armed = false;
  loadedFile_ = fullName;
  loadedClass_ = classes.first;
  popup_ = menu->AsPopup() != nullptr;
  rootObject_ = object;
  rootObject_->AddRef();
  MarkRootMembers(rootObject_);
  BuildItemsFromMenu(menu);
  loaded = true;
}

void CMenuDesign::Load(std::u16string_view fileName, bool popup, std::u16string_view source) {
  popup_ = popup;
  const std::u16string from(source.empty() ? fileName : source);
  bool loaded = false;
  if (MenuFileExists(from)) LoadFromFile(from, loaded);
  if (!loaded) CreateRootMenu(popup);
  fileName_ = fileName;
  if (!fileName_.empty()) GetFileNameManager().Reserve(fileName_);
  if (!root_) root_ = current_ = new CMenuItem(this);
  if (!current_) current_ = root_;
  // A menu bar holds no separators on its top level.
  if (!popup_)
    for (CMenuItem* item = root_; item; item = item->Next()) item->SetSeparator(false);
  RelinkMenuObjects();
  if (!source.empty() && source != fileName) modified_ = true;
}

bool CMenuDesign::ReloadFromSource(std::u16string_view source) {
  // The new tree is made beside the old one, on a form of its own, and
  // takes its place only when the file gave a menu.
  struct Parts {
    CMenuItem* root;
    CMenuItem* current;
    ISupports* object;
    ISupports* form;
    std::u16string file;
    std::u16string cls;
    bool popup;
  };
  auto take = [this] {
    Parts parts{root_, current_, rootObject_, ownerForm_, loadedFile_, loadedClass_, popup_};
    root_ = current_ = nullptr;
    rootObject_ = ownerForm_ = nullptr;
    loadedFile_.clear();
    loadedClass_.clear();
    return parts;
  };
  auto put = [this](const Parts& parts) {
    root_ = parts.root;
    current_ = parts.current;
    rootObject_ = parts.object;
    ownerForm_ = parts.form;
    loadedFile_ = parts.file;
    loadedClass_ = parts.cls;
    popup_ = parts.popup;
  };
  auto release = [this] {
    ReleaseItems();
    ReleaseRootMenu();
    ReleaseOwnerForm();
    if (!loadedFile_.empty()) CloseProcedureFile(loadedFile_, false);
    loadedFile_.clear();
  };
  // The current item's place: its position among its siblings at each
  // level from the top, taken again in the new tree.
  std::vector<int> place;
  for (CMenuItem* item = current_; item; item = item->Parent()) {
    int index = 0;
    for (CMenuItem* before = item->Previous(); before; before = before->Previous()) ++index;
    place.push_back(index);
  }
  std::reverse(place.begin(), place.end());
  Parts old = take();
  // The edited class is read alone: the file the design came from would
  // give its old definition first.
  if (!old.file.empty()) CloseProcedureFile(old.file, false);
  old.file.clear();
  bool loaded = false;
  try {
    LoadFromFile(source, loaded);
  } catch (...) {
    release();
    put(old);
    throw;
  }
  if (!loaded) {
    release();
    put(old);
    return false;
  }
  const Parts made = take();
  put(old);
  release();
  put(made);
  if (!root_) root_ = current_ = new CMenuItem(this);
  current_ = root_;
  // As far as the new tree has the old place (the last sibling of a
  // shorter list, the item whose submenu went).
  CMenuItem* level = root_;
  for (size_t i = 0; i < place.size() && level; ++i) {
    CMenuItem* item = level;
    for (int n = 0; n < place[i] && item->Next(); ++n) item = item->Next();
    current_ = item;
    level = item->FirstChild();
  }
  if (!popup_)
    for (CMenuItem* item = root_; item; item = item->Next()) item->SetSeparator(false);
  RelinkMenuObjects();
  MarkModified();
  return true;
}

// ---- saving ----

bool CMenuDesign::UpdatePropertyVisibility() {
  if (!current_) return false;
  ISupports* object = current_->Object();
  const bool separator = current_->IsSeparator(), bar = current_->IsBarItem();
  const bool submenu = current_->FirstChild() != nullptr;
  bool changed = SetMenuMemberWordBits(object, u"SHORTCUT", kMenuHiddenBit, separator || submenu || bar);
  changed |= SetMenuMemberWordBits(object, u"CHECKED", kMenuHiddenBit, separator || bar);
  changed |= SetMenuMemberWordBits(object, u"TEXT", kMenuHiddenBit, separator);
  changed |= SetMenuMemberWordBits(object, u"SEPARATOR", kMenuHiddenBit, bar);
  return changed;
}

bool MenuMemberHidden(ISupports* object, std::u16string_view name) {
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  auto* words = object ? QueryAs<IBDispatchBag>(object, kIidDispatchBag) : nullptr;
  uint32_t id = 0;
  return members && words && members->FindMember(InternNameString(name), &id, 0) &&
         (words->GetDynamicWord(id) & kMenuHiddenBit) != 0;
}

std::u16string CMenuDesign::DefaultClassName() const {
  return DesignClassNameForFile(fileName_, popup_ ? u"POPUP" : u"MENU");
}

std::u16string CMenuDesign::SaveClassName() {
  IBDispatch* members = rootObject_ ? GetMemberContainer(rootObject_) : nullptr;
  if (members && members->ClassId() >= 0 && members->ClassId() != members->GetClassNameId2()) {
    if (const char16_t* name = NameTableText(static_cast<uint16_t>(members->ClassId()))) return name;
  }
  return DefaultClassName();
}

void CMenuDesign::Rename(std::u16string_view fileName) {
  if (!fileName_.empty()) GetFileNameManager().Release(fileName_);
  fileName_ = fileName;
  if (!fileName_.empty()) GetFileNameManager().Reserve(fileName_);
  if (IBDispatch* members = rootObject_ ? GetMemberContainer(rootObject_) : nullptr)
    members->SetClass(static_cast<uint16_t>(members->GetClassNameId2()));
  if (view_) view_->StateChanged();
}

std::u16string CMenuDesign::SourceText() {
  RelinkMenuObjects();
  if (procedures_) return DesignFileText(rootObject_, SaveClassName(), false, *procedures_);
  const KeptSource kept = ReadKeptSource(loadedFile_.empty() ? fileName_ : loadedFile_, loadedClass_);
  MemoryTextStream stream;
  stream.WriteString(kept.header);
  stream.WriteLine(u"** END HEADER" + std::u16string(ResourceString(kMenuHeaderMarker)));
  WriteObjectSource(rootObject_, stream, SaveClassName(), false);
  stream.WriteString(kept.methods);
  stream.WriteLine(u"endclass");
  stream.WriteString(kept.trailer);
  return stream.Text();
}

bool CMenuDesign::Save() {
  if (fileName_.empty() || !rootObject_ || !PrepareObjectForSave(rootObject_)) return false;
  // An empty item being edited is not saved.
  if (current_ && current_->IsEmptyPlaceholder(root_)) HandleKey(kMenuKeyDelete);
  SaveAndRestore<int32_t> talkOff(GetSetState().switches[kSetTalk], 0);
  std::string bytes;
  LocaleWideToNarrow(bytes, SourceText());
  WriteDesignFileText(fileName_, bytes, true);
  SetModified(false);
  return true;
}

}  // namespace vorn
