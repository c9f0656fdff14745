// The viewer definitions, the process-wide viewer choice per extension, the
// viewer shown for the selected file, the list type and the selection sets
// (project_doc.h).
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "host/os/com.h"
#include "host/os/locale_info.h"
#include "host/os/registry.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_doc.h"
#include "projectcontrol/project_paths.h"
#include "projectcontrol/project_registry.h"
#include "projectcontrol/project_text.h"
#include "projectcontrol/project_views.h"
#include "projectcontrol/project_windows.h"

namespace vorn::project {

namespace {

// Loads the viewer definitions from the registry, keeps one viewer index per file extension and
// shows the viewer that fits the selected file. LoadViewerDefinitions fills viewers_;
// RegisterViewerExtensions then adds their extensions to the shared choices, and
// ReadExtensionDefaults gives the new ones an index. An index is a position in the sorted list
// from ViewersForExtension, which is also the order of the tabs. RefreshViewer uses the current
// tab to pick a viewer, creates its control on first need, hands it the file and hides the others.
// The selection functions at the end combine the tree's selection with the list's selected rows.
CViewerChoice* FindChoice(std::string_view extension) {
  for (CViewerChoice& choice : ViewerChoices())
    if (SameText(choice.extension, extension)) return &choice;
  return nullptr;
}

// Hands the file to a viewer control: the Boolean property, then the method
// with the file's name or address. The viewer's own failures are its own.
void HandOver(IDispatch* control, const CProjectViewer& viewer, const std::string& fileName) {
  // True only for a name that is given and that the control knows; id may be used only then. A
  // viewer defined without a property name thus goes straight to its method.
  const auto idOf = [&](const std::string& name, DISPID& id) {
    std::u16string wide = ToWide(name);
    char16_t* names[] = {wide.data()};
    return !name.empty() &&
           SUCCEEDED(control->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id));
  };
  DISPID id = 0;
  if (idOf(viewer.propertyName, id)) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = viewer.propertyValue ? VARIANT_TRUE : VARIANT_FALSE;
    // Automation expects the new value of a property put as a named argument with this special id,
    // hence one argument and one name in the parameters.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    control->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  }
  if (idOf(viewer.methodName, id)) {
    const std::u16string text = ToWide((viewer.treatFileAsUrl ? "file://localhost/" : "") + fileName);
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BSTR;
    argument.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    DISPPARAMS params{&argument, nullptr, 1, 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO failure{};
    control->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &result, &failure, nullptr);
    // The caller owns what a failed call leaves in the exception record, as well as the result and
    // the argument string, so all three are released whether or not Invoke succeeded.
    ClearExcepInfo(&failure);
    VariantClear(&result);
    VariantClear(&argument);
  }
}

// Returns null when the ProgID is not registered or the object can't be made. Otherwise the caller
// holds the reference; RefreshViewer keeps it in the viewer's control.
IDispatch* CreateViewerControl(const std::string& progId) {
  const std::u16string wide = ToWide(progId);
  CLSID id{};
  if (FAILED(CLSIDFromProgID(wide.c_str(), &id))) return nullptr;
  IDispatch* control = nullptr;
  if (FAILED(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&control))))
    return nullptr;
  return control;
}

}  // namespace

bool CProjectDoc::LoadViewerDefinitions() {
  // Without the key there are no viewers, which is no failure.
  ForEachSubkey(registryRoot + "\\Project Viewers", [&](HKEY sub, int order) {
    auto viewer = std::make_unique<CProjectViewer>();
    // ViewersForExtension sorts by this number, so it decides the order of the tabs and what a
    // stored index refers to.
    viewer->order = order;
    viewer->text = ReadRegistryText(sub, u"Text", 100);
    const std::string extensions = ReadRegistryText(sub, u"Extensions", 100);
    if (!extensions.empty()) viewer->extensions = SplitExtensionList(extensions);
    viewer->progId = ReadRegistryText(sub, u"ProgId", 100);
    viewer->initialDefault = ReadRegistryFlag(sub, u"InitialDefault");
    viewer->propertyName = ReadRegistryText(sub, u"PropertyPutName", 100);
    viewer->propertyValue = ReadRegistryFlag(sub, u"PropertyPutValue");
    viewer->methodName = ReadRegistryText(sub, u"MethodName", 100);
    viewer->treatFileAsUrl = ReadRegistryFlag(sub, u"TreatFileAsUrl");
    viewers_.push_back(std::move(viewer));
  });
  return true;
}

// Returns the number of choices there were before, which is the index of the first one added. With
// 3 known and one new extension the new choice sits at 3 and 3 is returned, a fitting start for
// ReadExtensionDefaults. FindChoice also sees those just added, so an extension listed by two
// viewers is added once.
size_t CProjectDoc::RegisterViewerExtensions() {
  const size_t known = ViewerChoices().size();
  for (const auto& viewer : viewers_)
    for (const std::string& extension : viewer->extensions)
      if (!FindChoice(extension)) ViewerChoices().push_back({extension, 0});
  return known;
}

void CProjectDoc::ReadExtensionDefaults(size_t from) {
  std::vector<CViewerChoice>& choices = ViewerChoices();
  for (size_t i = from; i < choices.size(); ++i) {
    CViewerChoice& choice = choices[i];
    // The default "-1" marks a missing setting. Text that is no number reads as 0, the first
    // viewer.
    int index = std::atoi(ReadSetting("ProjectExtensions", choice.extension.c_str(), "-1", 20).c_str());
    if (index == -1) {
      index = 0;
      const std::vector<CProjectViewer*> viewers = ViewersForExtension(choice.extension);
      for (size_t i = 0; i < viewers.size(); ++i)
        if (viewers[i]->initialDefault) {
          // The position within this extension's sorted list is stored, not the viewer's order
          // number. If the second of three viewers is the first flagged one, the index is 1; with
          // none flagged it stays 0.
          index = static_cast<int>(i);
          break;
        }
    }
    choice.index = index;
  }
}

bool CProjectDoc::WriteExtensionDefaults() {
  bool ok = true;
  // Stops at the first write that fails; the settings written before it stay.
  for (const CViewerChoice& choice : ViewerChoices()) {
    ok = WriteSetting("ProjectExtensions", choice.extension.c_str(), std::to_string(choice.index));
    if (!ok) break;
  }
  return ok;
}

std::vector<CProjectViewer*> CProjectDoc::ViewersForExtension(std::string_view extension) const {
  std::vector<CProjectViewer*> out;
  for (const auto& viewer : viewers_)
    for (const std::string& listed : viewer->extensions)
      if (SameText(listed, extension)) out.push_back(viewer.get());
  // The stable sort keeps viewers of equal order in the sequence they were loaded.
  std::stable_sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
  return out;
}

int CProjectDoc::GetViewerIndex(const CProjectEntry& entry) const {
  if (!entry.IsFile()) return 0;
  const CViewerChoice* choice = FindChoice(entry.GetExtension());
  return choice ? choice->index : 0;
}

// The choice belongs to the extension, so this changes the viewer for all files that share it. An
// extension without a choice is ignored.
void CProjectDoc::SetViewerIndex(const CProjectEntry& entry, int index) {
  if (!entry.IsFile()) return;
  if (CViewerChoice* choice = FindChoice(entry.GetExtension())) choice->index = index;
}

void CProjectDoc::RefreshViewer(HWND parent) {
  const TreeItem* item = treeView ? treeView->GetSelectedItem() : nullptr;
  CProjectViewer* chosen = nullptr;
  if (item && item->entry->IsFile() && tabView) {
    const std::vector<CProjectViewer*> viewers = ViewersForExtension(item->entry->GetExtension());
    // The tab index is checked against the list because it can be -1 when there are no tabs. With
    // chosen left null no viewer matches, and the loop below only hides.
    if (tabView->current >= 0 && static_cast<size_t>(tabView->current) < viewers.size())
      chosen = viewers[static_cast<size_t>(tabView->current)];
  }
  for (const auto& viewer : viewers_) {
    if (viewer.get() == chosen) {
      if (viewer->host && !IsWindowVisible(viewer->host)) ShowWindow(viewer->host, SW_SHOW);
      if (!viewer->control) {
        viewer->control = CreateViewerControl(viewer->progId);
        // A viewer whose control cannot be made is skipped this time.
        if (!viewer->control) continue;
        if (parent) viewer->host = ShowControlInNewWindow(viewer->control, parent);
      }
      // The flag lets a later call hide this viewer once another is chosen, and skip those that
      // are not showing.
      viewer->visible = true;
      HandOver(viewer->control, *viewer, AbsoluteName(*item->entry));
    } else if (viewer->control && viewer->visible) {
      viewer->Hide();
    }
  }
}

// The stored number is an index into kListTypeStyles: command 32783 gives 3, the report style. The
// list is refilled at once because FillList sets the window's style and columns.
void CProjectDoc::SetListViewType(int command) {
  switch (command) {
    case 32780: listViewType = 0; break;
    case 32782: listViewType = 2; break;
    case 32783: listViewType = 3; break;
    default: listViewType = 1; break;
  }
  if (listView && treeView && treeView->GetSelectedItem())
    listView->UpdatePane(treeView->GetSelectedItem());
}

// ---- selection sets ----

std::vector<CProjectEntry*> CProjectDoc::GetSelectedFiles() const {
  // A file selected in the tree is the whole answer. The list's rows count only when the tree has
  // a folder or nothing selected.
  std::vector<CProjectEntry*> out;
  const TreeItem* item = treeView ? treeView->GetSelectedItem() : nullptr;
  if (item && item->entry->IsFile()) {
    out.push_back(item->entry);
    return out;
  }
  if (listView)
    for (const ListRow& row : listView->rows)
      if (row.selected && row.item->entry->IsFile()) out.push_back(row.item->entry);
  return out;
}

std::vector<CProjectEntry*> CProjectDoc::GetSelectedEntries() const {
  std::vector<CProjectEntry*> out;
  // The list decides when the tree lacks the focus and there are rows, even if none is selected;
  // the result is then empty and does not fall back to the tree.
  if (treeView && !treeView->hasFocus && listView && !listView->rows.empty()) {
    for (const ListRow& row : listView->rows)
      if (row.selected) out.push_back(row.item->entry);
    return out;
  }
  if (treeView && treeView->GetSelectedItem()) out.push_back(treeView->GetSelectedItem()->entry);
  return out;
}

std::vector<CProjectEntry*> CProjectDoc::GetSelectedFolders() const {
  std::vector<CProjectEntry*> out;
  if (listView)
    for (const ListRow& row : listView->rows)
      if (row.selected && !row.item->entry->IsFile()) out.push_back(row.item->entry);
  // The tree's folder is used only when no folder row is selected in the list.
  if (out.empty() && treeView && treeView->GetSelectedItem() && !treeView->GetSelectedItem()->entry->IsFile())
    out.push_back(treeView->GetSelectedItem()->entry);
  return out;
}

}  // namespace vorn::project
