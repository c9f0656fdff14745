// CPagedDialog: one modal dialog whose pages are separate dialog templates
// of the language library (page k is template first + k) and whose common
// part (the button row) is one more template shown on every page. The
// templates are merged at construction into one in-memory template, so the
// dialog's child windows come page 0's controls first, then page 1's, ...,
// then the common ones; ShowPage shows one page's controls and hides the
// others' in one positioning batch, and swaps "&" for "|" in the texts of
// hidden controls (edits excepted) so their access keys do not fire.
// Experts derive from CExpertDialog (expert_dialog.h); settings dialogs
// with pages derive from this class directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/framework/dialog.h"

namespace vorn {

// The merge of templates, kept apart from the dialog so it can be checked
// byte for byte. Each template is read only within its own size.
struct TemplateBytes {
  const BYTE* data = nullptr;
  size_t size = 0;
};
struct MergedTemplate {
  std::vector<BYTE> bytes;       // the merged template (empty when a template was unsound)
  std::vector<int> itemCounts;   // one per template, in load order
  size_t allocationSize = 0;     // what the dialog allocates for it
};
MergedTemplate MergeDialogTemplates(const std::vector<TemplateBytes>& templates);

class CPagedDialog : public CDialog {
 public:
  // `common` is a template id or -1.
  CPagedDialog(int firstTemplate, int lastTemplate, int commonTemplate, CWnd* parent = nullptr);
  ~CPagedDialog() override;

  // The modal run on the merged template; -1 when none could be built.
  intptr_t DoModal() override;
  // The same dialog modeless (tests and hosts that run their own loop).
  bool CreateModeless(CWnd* parent = nullptr);

  virtual void AddTemplate(const void* dialogTemplate, size_t size);
  virtual bool LoadTemplate(int id);  // false when the library lacks it
  virtual bool MergeTemplates();
  // Switches to page `index`; null when CanChangePage refuses (nothing changes).
  virtual CPagedDialog* ShowPage(uint32_t index);
  virtual bool CanChangePage(uint32_t /*index*/) { return true; }

  int PageCount() const { return lastTemplate - firstTemplate + 1; }
  // The merged block while the dialog object lives (null when not built).
  const BYTE* MergedBytes() const { return merged_; }
  size_t MergedSize() const { return mergedSize_; }
  const std::vector<int>& ItemCounts() const { return itemCounts_; }

  int firstTemplate, lastTemplate;
  uint32_t currentPage = 0;
  bool hasCommonPart;
  bool focusFirstControl = true;  // showing a page moves the focus to its first control

 private:
  std::vector<TemplateBytes> templates_;  // pages in load order, then the common one
  std::vector<int> itemCounts_;
  HGLOBAL mergedHandle_ = nullptr;
  BYTE* merged_ = nullptr;
  size_t mergedSize_ = 0;
  bool mergeFailed_ = false;
};

}  // namespace vorn
