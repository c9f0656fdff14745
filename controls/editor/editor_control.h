// CPellanModiComm: the Editor control (kind 15), a multi-line editor on a
// form. Its text comes from one source at a time: a field or a variable
// through dataLink (a memo field included), a text file ("filename NAME"
// in dataLink), or the dynamic member "text" of its language object, which
// always holds the text last read or saved. Leaving the editor saves an
// edited text back into its source: a file through a temporary file beside
// it that replaces the old one in one step, a field or variable through the
// data link; a failed save is shown once and the editor stays modified. A
// bound file that is missing shows an empty text and is made by the first
// save, never by showing it; the file is read again only when it changed
// on the disk, and a text typed and not saved yet is never read over.
// The text is edited in the formatted-text view (CFormatHtml), kept open
// over the control's client area for the life of its window; the control
// turns the view's notices into its events (mouse, key, focus, onChange)
// and answers its questions: typing into a source that is read only shows
// message 33260 and changes nothing. Commands 2055
// (insert a file chosen in the file dialog) and 2056 (write the text into
// a file chosen there) act on the open editor. The control keeps its
// settings in the text engine's format record as they change (read only,
// wrap, tags, popup menu, scroll bars, margins, line and column, the Tab
// rule, modified, the colours painted in). Other parts reach it as the
// memo editor of a control's viewer (IMemoEditor), for the edit commands
// (IControlClipEdit) and as a grid's cell editor (IColumnEditor, the cell
// flags and PaintCell).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "forms/core/control_module.h"
#include "forms/core/control_base.h"
#include "forms/core/editor_interfaces.h"
#include "controls/simple/paged_text_print.h"
#include "engine/interp/value.h"
#include "engine/objects/clip_edit.h"
#include "forms/services/html_text.h"
#include "html/text/format_html_view.h"

namespace vorn {

class CDefFormWind;

class CFileStream;
class CommandUpdate;

class CPellanModiComm final : public CWnd,
                              public CPellanPanelObject,
                              public IControlClipEdit,
                              public IMemoEditor,
                              public IColumnEditor {
  VORN_MESSAGE_MAP()

 public:
  // `languageClass`: the class of its language object when it is not
  // Editor (a grid memo column's editor control is a ColumnEditor).
  explicit CPellanModiComm(IControlContainer* container, int32_t nameId = -1, int32_t languageClass = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // ---- members ----
  // dataLink: a text ("filename NAME" binds a file, anything else names a
  // field or variable of a character kind), a Field object, or empty.
  void DataLinkMember(CVar& cell, bool set);
  // value: the text; writing it into a read-only source raises 282.
  void ValueMember(CVar& cell, bool set);
  // modify: whether the editor takes typing (false makes it read only).
  bool Modify(bool value, bool set);
  bool Wrap(bool value, bool set);
  int32_t LineNo(int32_t value, bool set);
  int32_t ColumnNo(int32_t value, bool set);
  bool EvalTags(bool value, bool set);
  bool PopupEnable(bool value, bool set);
  // marginHorizontal and marginVertical, in the form's metric, kept in twips.
  double Margin(bool vertical, double value, bool set);
  // 0 off, 1 on, 2 automatic, 3 disabled.
  int32_t ScrollBar(int32_t value, bool set);
  // colorNormal: a colour pair is checked, stored and painted in; an empty
  // text changes nothing.
  std::u16string ColorNormal(const std::u16string& text, bool set);
  void SetColorHighLight(std::u16string_view text);
  const std::u16string& ColorHighLight() const { return colorHighLight_; }
  bool ReadOnly() const { return readOnly_; }

  // On a printer page or a design image: the text in the printer's font,
  // laid out as the view shows it (tags format it unless evalTags is off)
  // into the control's width, as far down as the control reaches.
  void DrawContent(HDC dc, bool printing) override;
  // The format record a printed text is laid out from: black, wrapped and
  // reading tags as the Editor does, without margins.
  HtmlTextSettings PrintRecord() const;

  // Printed page by page as a Text is: the whole text the Editor holds, or
  // the open editor's selection when the job prints one; the job has no
  // known last page and no page range to choose.
  int PreparePrint(CTZWPrintInfo& request);
  void BeginPrint(HDC dc, CTZWPrintInfo& request);
  bool PrintFits(CTZWPrintInfo& request);
  void PrintPage(HDC dc, CTZWPrintInfo& request);
  void EndPrint(HDC dc, CTZWPrintInfo& request);
  // The open editor's selection (empty without one).
  std::u16string SelectedText();

  // The text in the dynamic member "text" (empty when it has none).
  std::u16string GetEditorText();
  void SetEditorText(std::u16string_view text);
  // The text as the user sees it now: the editor's while it is open.
  std::u16string CurrentText();
  // The view the text is edited in; null while none is open.
  CFormatHtml* EditorWindow() const {
    CFormatHtml* view = view_ ? view_->GetView() : nullptr;
    return view && view->hwnd ? view : nullptr;
  }

  // Writes an edited text back into its source; false when the save failed
  // (shown once; the editor stays modified).
  bool Commit();
  // Text typed and not saved yet is given up: the open editor forgets its
  // own mark of it too.
  void GiveUpPendingEdit() override;
  // A notice that reads the field again clears the control's modified
  // state; where it leaves the editor as it is (the row being edited under
  // the typing), the typing is marked again, so that leaving saves it.
  void HearRowsetNotice(ISupports* rowset, int code) override;
  void CommitValue() override { Commit(); }
  bool IsDataBound() const override;
  void UpdateDisplay() override;
  // A new window looks for a memo field the dataLink text named again:
  // error 50 when the name no longer gives a memo field.
  void CreateWindowIfNeeded() override;
  void DisplayStep() override { UpdateDisplay(); }
  void SetDefaultSize() override;
  CWnd* GetFocusWindow() override;
  int DestroyControlWindow() override;
  bool TakesEnterKey() const override { return true; }
  // The caret's column less one.
  int32_t KeyEventPosition() override;

  // Whether typing may change the text: message 33260 when read only.
  bool CanModify();
  // The two file commands and their enable rules.
  bool InsertFileEnabled() const;
  bool WriteFileEnabled() const;

  // The record as the text engine reads it now.
  const FormatRecord& Format() const { return format_; }

  // ---- as the edit commands see it: any of them may act ----
  bool CanUndo() override { return IsModified(); }
  bool CanCut() override { return true; }
  bool CanCopy() override { return true; }
  bool CanPaste() override { return true; }
  bool CanClear() override { return true; }
  bool CanSelectAll() override { return true; }

  // ---- as the memo editor of another control's viewer ----
  void SetMemoOwner(bool viewer, CPellanPanelObject* owner) override;
  int AcceptMemo() override;
  CWnd* OwnerFrame() override;
  int32_t MemoViewerKind() override { return 3; }
  bool MemoIsModified() override { return IsModified(); }
  int MemoSlot5() override { return 0; }
  int MemoNaturalSize(int32_t* width, int32_t* height) override;
  int MemoCanClose() override { return 1; }
  void CloseOwnerFrame() override;
  CPellanPanelObject* MemoOwner() const { return memoOwner_; }

  // ---- as a grid's cell editor ----
  void SetHostWindow(HWND host) override { hostWindow_ = host; }
  HWND GetHostWindow() override { return hostWindow_; }
  // The grid's cell editor sets these once: the Editor lies in a cell
  // (its window is not clipped to, nor sized by, anything of its own and
  // it shows nothing until asked) and serves a grid (Page Up goes there
  // too). `active` while its cell is entered: a click is announced to the
  // host; `reload` makes the next display update open the text for typing.
  void SetCellEditor(bool cellEditor, bool gridCell);
  void SetCellActive(bool active, bool reload);
  bool IsCellEditor() const { return cellEditor_; }
  // Paints the source's text as the cell `cell` shows it (device units
  // of dc): the cell in the editor's colours, the text in its font inside
  // the margins, wrapped unless wrap is off. The device context is left as
  // it was.
  void PaintCell(HDC dc, const RECT& cell);

 protected:
  ~CPellanModiComm() override;
  void PostNcDestroy() override {}
  void AfterWindowCreated() override;

 private:
  LRESULT OnSetFocusMessage(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnSetFontMessage(WPARAM, LPARAM);
  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBackgroundMessage(WPARAM, LPARAM) { return 1; }
  void OnEditorNotify(NMHDR* header, LRESULT* result);
  void OnStandardCommand(UINT id);
  void OnInsertFile();
  void OnWriteFile();
  void OnUpdateInsertFile(CommandUpdate* update);
  void OnUpdateWriteFile(CommandUpdate* update);

  // The editor's notices (editor_notices.cpp).
  void HandleNotice(FormatHtmlNotice& notice);
  void FocusGained();
  void FocusLost(bool byTab);
  void FireMouseNotice(const FormatHtmlNotice& notice, int32_t event);
  void TypedCharacter(FormatHtmlNotice& notice);
  bool FormHasPopupMenu();
  // A navigation key goes to the window the editor serves when it has one;
  // true when it went there.
  bool ForwardNavigationKey(const FormatHtmlNotice& notice);
  // Tells the window the editor serves (message 5114) that it is clicked
  // (0) or left (1, with the key word of a leaving key).
  void TellHost(WPARAM what, LPARAM keyWord = 0);
  // Opens the view over the client area (the view keeps the margins).
  void OpenEditor();
  // The control's form window while it runs with a document, else null.
  CDefFormWind* RunningFormFrame();
  void PlaceEditor();
  // The control's font into the record, its height in twips as the view
  // measures.
  void PassFont();
  // The view's wrap and tag switches (its context menu turns them over).
  void ReadViewSwitches();
  // The colours the editor paints in now (focused or not, enabled or not).
  void EditorColors(uint32_t& foreground, uint32_t& background);

  void RelinkMemoReference();

  // Sources.
  void CloseSource();
  void BindToFile(const std::u16string& name);
  void ReadFile();
  // The text of the linked value (a memo loaded); empty for other kinds.
  std::u16string LinkedText();
  // The source's text into the member "text" when it changed since it was
  // last read: a file when its stamp differs, a linked value when its text
  // does.
  void RefreshFromSource();
  // The bound file read again when it changed on the disk since. A file
  // gone since shows empty, and stays gone.
  void ReloadFileIfChanged();
  void ShowTextInWindow();
  void SetWindowReadOnly();
  // Saves `text` into the file through a temporary file beside it; the
  // failure's message, empty when saved.
  std::u16string SaveToFile(const std::u16string& text);
  // The text into the file or through the data link (the own text needs
  // nothing); the message of a failed file save, else empty.
  std::u16string SaveToSource(const std::u16string& text);
  // A failed save or command, shown once until the text changes again.
  void ShowFailure(const std::u16string& message);
  void InitialFormat();
  // The colours painted in into the record: its repaint field set and the
  // editor redrawn when they changed.
  void ApplyColors();
  // The text held in its colours and font inside the margins of `area`.
  void DrawTextIn(HDC dc, const RECT& area);
  void RenderFormattedText(HDC dc, const RECT& area, const std::u16string& text, uint32_t foreground);

  FormatHtmlPtr view_;

  // What the bound file was on the disk when last read or saved (the change
  // time follows its attributes too).
  struct FileStamp {
    bool exists = false;
    uint64_t device = 0, inode = 0;
    uint32_t mode = 0;
    int64_t size = 0, modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp StampOf(const std::u16string& name);

  // Open while the bound file exists: it holds the file against writers.
  std::unique_ptr<CFileStream> file_;
  bool fileBound_ = false;     // bound to the file sourceName_ names
  FileStamp fileStamp_;
  std::u16string linkText_;    // the dataLink text when it binds a file
  std::u16string sourceName_;  // the bound file's name
  std::u16string memoReference_;  // the dataLink text that named a memo field
  std::u16string colorHighLight_;
  bool readOnly_ = false;      // the source may not be written (a read-only file)
  bool recordReadOnly_ = false;  // modify false: the window takes no typing
  bool wrap_ = true;
  bool evalTags_ = true;
  bool popupEnable_ = true;
  bool focused_ = false;
  bool settingText_ = false;   // the editor's text is set by the program
  bool typedSinceShown_ = false;  // the view's text changed since it was shown
  std::u16string shownText_;   // the text the view was last given
  std::u16string shownViewText_;  // and that text as the view writes it
  bool rightButton_ = false, tabLeave_ = false;  // how the focus is being lost
  bool formPopupShown_ = false;  // the right button opened the form's popupMenu
  // As a grid's cell editor: the cell flags and the window navigation keys go to.
  bool gridCell_ = false, cellActive_ = false;
  HWND hostWindow_ = nullptr;
  bool memoViewer_ = false;  // the editor of another control's memo viewer
  CPellanPanelObject* memoOwner_ = nullptr;
  PagedTextPrint printJob_;
  bool cellEditor_ = false;  // lies in a grid's cell
  bool reloadOnDisplay_ = false;
  bool failureShown_ = false;
  bool committing_ = false;
  int32_t lineNo_ = 1, columnNo_ = 1;
  int32_t scrollBar_ = 2;
  int32_t margins_[2] = {};    // twips
  FormatRecord format_;
  int32_t languageClass_;
};

// The Editor's module: "EDITOR::EDITOR", the designer's create routine, the
// registry row and the class's members.
extern const ControlClassInfo kEditorInfo;
struct EditorModule {
  static void Register();
};

// The text a source gives the editor: up to the first Ctrl-Z, and each
// soft-break character before a line feed shown as character 141, up to
// the first soft-break character that no line feed follows.
std::u16string EditorTextOfSource(std::u16string text, char16_t softBreak);
// The text a save writes: a final CR LF (one line end) is dropped.
std::u16string_view EditorTextToSave(std::u16string_view text);

}  // namespace vorn
