// CPellanOLE: the OLE form control (kind 8), which shows the object kept
// in the OLE field its dataLink names. No OLE server runs here: the
// field's object is held as an opaque item (CContainDoc) that shows its
// class name in a frame, answers that name as `serverName`, cannot be
// activated and is written back byte for byte, and only after the user
// changed it (Cut, Clear, Undo). Paste and Insert Object, which need a
// server, fail with their messages. `oleType` is 0 and `linkFileName`
// empty whatever the object; `alignment` (0 to 4) places the picture.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "data/workarea/ole_field_layout.h"
#include "engine/objects/clip_edit.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "forms/core/editor_interfaces.h"
#include "host/framework/wnd.h"

namespace vorn {

namespace data {
class CVXERowSet;
class CFieldProps;
}  // namespace data

// Interface 35 (IOleItemProps): the slots of the OLE control's own members.
enum OleItemSlot : unsigned { kOleServerNameSlot = 0, kOleTypeSlot, kOleLinkFileNameSlot, kOleAlignmentSlot };

// The document of an OLE field: at most one item, the object as read.
class CContainDoc {
 public:
  using Item = data::OleFieldObject;
  // Empties the document and reads the field's object (none for an empty
  // field or one at the end of the set): 299 for a field of another kind,
  // 279 or 280 for damaged contents (the document stays empty). The
  // document is unmodified afterwards.
  void LoadFromField(data::CFieldProps& field);
  // The same, answering the error number (0 when it loaded) instead.
  int Load(data::CFieldProps& field);
  // Whether the field's current row holds what the document shows.
  bool ShowsField(data::CFieldProps& field);
  // Writes the item (or an empty field) when the document was modified;
  // false when it was not.
  bool SaveToField(data::CFieldProps& field);
  bool HasItem() const { return item_.has_value(); }
  const std::optional<Item>& ItemOf() const { return item_; }
  std::optional<Item> TakeItem();
  void PutItem(std::optional<Item> item) { item_ = std::move(item); }
  bool Modified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }
  int LastError() const { return lastError_; }
  void Clear() {
    item_.reset();
    modified_ = false;
  }

 private:
  std::optional<Item> item_;
  bool modified_ = false;
  int lastError_ = 0;
};

class CPellanOLE final : public CWnd, public CPellanPanelObject, public IControlClipEdit, public IMemoEditor {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanOLE(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  std::u16string ServerName() const;
  int32_t Alignment(int32_t value, bool set);
  // doVerb(verb [, title]): 277 without the form's window; the message of
  // an object that cannot be activated, or of none.
  bool DoVerb(int32_t verb);
  const CContainDoc& Document() const { return doc_; }

  // The edit commands (the form's edit items send them).
  void Cut();
  void Copy();
  void Paste();
  void Clear();
  void Undo();
  void InsertObject();

  // IControlClipEdit
  bool CanUndo() override { return undo_.has_value() || redo_.has_value(); }
  bool CanCut() override { return !readOnly_ && doc_.HasItem(); }
  bool CanCopy() override { return doc_.HasItem(); }
  bool CanPaste() override;
  bool CanClear() override { return CanCut(); }
  bool CanSelectAll() override { return false; }

  // Insert Object on a row of an OLE field the user may change; Paste
  // Link, Edit Links and Update Links never (no server's object or link
  // exists here).
  bool CanRunCommand(UINT id) override;
  bool IsDataBound() const override { return true; }
  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;
  int DestroyControlWindow() override;
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }
  void CommitValue() override;
  void DrawContent(HDC dc, bool printing) override;
  // The read-only state a viewer form gives its control.
  void SetReadOnly(bool on) { readOnly_ = on; }

  // ---- IMemoEditor, answered while the control is a field viewer's: it
  // shows and writes its owner's field ----
  void SetMemoOwner(bool viewer, CPellanPanelObject* owner) override;
  int AcceptMemo() override;
  CWnd* OwnerFrame() override;
  int32_t MemoViewerKind() override { return 5; }
  bool MemoIsModified() override { return doc_.Modified(); }
  int MemoSlot5() override { return 0; }
  int MemoNaturalSize(int32_t* width, int32_t* height) override;
  // Closing the viewer writes a changed object back first.
  int MemoCanClose() override;
  void CloseOwnerFrame() override;
  // The object's extent: the viewer form is sized to it.
  SIZE ViewerNaturalSize() override;

 protected:
  ~CPellanOLE() override;
  void PostNcDestroy() override {}

 private:
  void RefreshFromField();
  bool SaveToField();
  void KeepForUndo();
  void AfterChange();
  void ShowMessage(unsigned number);
  // The object's place in the client rectangle by the alignment.
  RECT ItemRect(const RECT& client) const;
  // Printed: the object's extent at the device's resolution, no wider than
  // the page's printable width (its width less twice the margin), centred
  // in the control's printed rectangle.
  RECT PrintedItemRect(HDC dc, const RECT& box) const;
  // Alignments 1 and 4 show scroll bars while the object's extent is larger
  // than the window (each bar's thickness counting against the other
  // side); the offsets are kept within the overhang. Otherwise none.
  void UpdateScrollBars();
  LRESULT OnScrollMessage(UINT message, WPARAM wParam);
  LRESULT OnHScroll(WPARAM wParam, LPARAM) { return OnScrollMessage(WM_HSCROLL, wParam); }
  LRESULT OnVScroll(WPARAM wParam, LPARAM) { return OnScrollMessage(WM_VSCROLL, wParam); }
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnLeftDoubleClick(WPARAM, LPARAM);
  // The context menu (1220): Copy, Cut, Paste, Paste Link, Insert Object
  // and Edit Links run as the edit commands do.
  LRESULT OnRightButtonUp(WPARAM, LPARAM);
  void OnUpdateUndo(CommandUpdate* update);
  void OnUpdateCut(CommandUpdate* update);
  void OnUpdateCopy(CommandUpdate* update);
  void OnUpdatePaste(CommandUpdate* update);
  void OnUpdateInsertObject(CommandUpdate* update);
  void OnUpdateEditLinks(CommandUpdate* update);

  CContainDoc doc_;
  std::optional<CContainDoc::Item> undo_, redo_;
  bool undoModified_ = false, redoModified_ = false;
  int32_t alignment_ = 0;
  int32_t scrollX_ = 0, scrollY_ = 0;  // 0 or negative: how far the object moved left and up
  int32_t overhangX_ = 0, overhangY_ = 0;
  bool readOnly_ = false;
};

extern const ControlClassInfo kOleInfo;
struct OleModule {
  static void Register();
};

}  // namespace vorn
