// Source files in editor windows: the document that reads and writes a
// file's text (saving through a new file renamed over the old one, so that
// a failed save keeps the file) and the view that shows it in an editor
// pane, for the environment's source-editor templates; OpenSourceEditor is
// the way MODIFY COMMAND opens a file, and the error panel's fix opens the
// failing file at its line through it and waits until that editor closes.
// Views of one document share one text; a file read-only on disk opens
// read-only (every line protected, string 33260 for a refused command).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/editor_pane.h"
#include "editor/method_commands.h"
#include "host/framework/document.h"
#include "host/framework/view.h"

namespace vorn::editor {

// The bytes of a file as the editor's text: the ANSI code page, every line
// end CR LF.
std::u16string EditorTextOfFileBytes(const std::string& bytes);
// The longest line of a text whose lines end with CR LF (or a lone CR).
int LongestLineOf(const std::u16string& text);

class CScrivoEditorDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CScrivoEditorDoc)

 public:
  bool OnOpenDocument(const std::u16string& path) override;
  bool LoadContents(const std::string& bytes) override;
  bool SaveContents(std::string& bytes) override;
  // Saved, a program file loaded from it is released, so that the next
  // call compiles the new source.
  bool OnSaveDocument(const std::u16string& path) override;
  // A file the editor made empty when it opened it (it did not exist) goes
  // again when the editor closes without having written to it.
  void OnCloseDocument() override;
  void MarkCreatedEmpty() { createdEmpty_ = true; }
  // A frame correcting an error saves its titled text when it closes,
  // without asking (a failed save keeps it open); any other frame asks.
  bool CanCloseFrame(CFrameWnd* frame) override;
  // The session ends: the save question once. Answered No, the frame's
  // close that follows asks no more, unless the text changes again first.
  bool QueryEndSession();
  bool SaveModified() override;
  // A failed save: string 20511 with the name.
  void ReportSaveFailed(const std::u16string& name) override;
  // Someone waits for this text: told of each save and of the close.
  struct CloseWatch {
    bool closed = false;
    bool saved = false;
  };
  void Watch(CloseWatch* watch) { watch_ = watch; }
  const std::string& LoadedBytes() const { return loaded_; }
  // Counts the changes of the text through any of its views.
  uint32_t TextVersion() const { return textVersion_; }
  void NoteTextChanged() { ++textVersion_; }
  // The file is read-only on disk: its editors refuse every change.
  bool ReadOnlyOnDisk() const { return readOnly_; }
  // Tells the file-name manager that an editor uses the file (ERASE and
  // COPY FILE refuse it meanwhile), or no longer does.
  void RegisterFileName(const std::u16string& path);
  void ReleaseFileName();

 private:
  bool IsTextFile() const;
  bool AskToSave();
  // Whether the text is a design's (a method editor's).
  bool IsMethodText() const;
  std::string loaded_;
  bool createdEmpty_ = false;
  bool readOnly_ = false;
  bool discardAgreed_ = false;
  bool saved_ = false;
  CloseWatch* watch_ = nullptr;
  uint32_t textVersion_ = 0;
  std::u16string registeredName_;
  friend class CScrivoEditorView;
};

class CProcedureManager;

class CScrivoEditorView : public CView, public SourceEditorSite {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CScrivoEditorView)

 public:
  ~CScrivoEditorView() override;
  void OnInitialUpdate() override;
  CScrivoEditorPane* Pane() const { return pane_.get(); }
  // The text as the file holds it: lines ended by CR LF in the ANSI code page.
  std::string FileBytes();
  // The editor's own commands come first.
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;
  // The outline's navigation commands (the line in lParam).
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  CSourceEditorCommands* Commands() const { return commands_.get(); }
  CMethodCommands* Methods() const { return methods_.get(); }
  // Counts the changes of the text (the outline pane rebuilds on a new count).
  uint32_t TextVersion() const;

  // The site of the editor's commands.
  CScrivoView* EditorView() override;
  std::u16string Title() override;
  std::u16string FileName() override;
  // The name the editor is shown under: its file's, else the design's
  // whose method editor it is (empty while both are untitled).
  std::u16string ShownFileName();

  // ---- a designed object's method editor ----
  // The view becomes a second view of the design's hidden editor: its
  // text with Qel colouring, the manager's kind, the design's name.
  void AttachToDesignedObject(CProcedureManager& manager);
  // The design's file name becomes the name the editor is shown under; an
  // untitled design leaves it untitled. The editor keeps no file of its
  // own: the design's file is written by its designer.
  void TakeDesignedFileName();
  uint32_t Kind() override { return kindWord_ | (fixMode_ ? kKindFixMode : 0); }
  // The kind of text it edits (a program source 0x1000, a text file 0x2000).
  uint32_t KindWord() const { return kindWord_; }
  void SetKindWord(uint32_t kind) { kindWord_ = kind; }
  // Opened to correct a run-time error: its program waits for it to close.
  void SetFixMode(bool on) { fixMode_ = on; }
  HWND Window() override;
  bool SaveFile() override;
  bool ReadOnly() override;
  void UseFileName(bool inUse) override;
  bool FileBeingCorrected() override;
  // A change the text refuses (a read-only file): string 33260.
  void RefuseChange();

  // The file's text did not load: a line is longer than the longest an
  // editor line can be (4096), even after the limit was raised.
  bool LoadFailed() const { return loadFailed_; }
  // Save As (a name from the file dialog); Insert File at the cursor (a
  // marked block replaced); the marked block, or the whole text, to a file.
  bool SaveAs();
  void InsertFile();
  void WriteBlockToFile();

 private:
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  void OnSave();
  void OnSaveAs() { SaveAs(); }
  void OnInsertFile() { InsertFile(); }
  void OnWriteBlock() { WriteBlockToFile(); }
  void OnSaveAndClose();
  void OnUpdateInsertFile(CommandUpdate* update);
  void OnUpdateWritable(CommandUpdate* update) { update->Enable(!ReadOnly()); }
  // A view of a text another view of the same document shows already:
  // both edit one text (typing in one shows in the other).
  CScrivoEditorView* OtherViewOfText() const;
  // Raises the kernel's line limit in steps of 128 until the longest line
  // fits (never beyond 4096); false, with the message said, when it cannot.
  bool FitLineLimit(const std::u16string& text);
  std::u16string ChooseFile(unsigned title, bool save);
  bool loadFailed_ = false;
  static void OnTextChanged(void* view, uint16_t bits, EditKernelState* kernel);
  std::unique_ptr<CScrivoEditorPane> pane_;
  std::unique_ptr<CSourceEditorCommands> commands_;
  std::unique_ptr<CMethodCommands> methods_;
  bool fixMode_ = false;
  std::u16string designedName_;
  uint32_t kindWord_ = 0x1000;
};

// The one door through which the environment opens a text for editing:
// the editor that shows the file already comes to the front (its cursor
// kept); else the file opens in a new tab of an editor frame of its kind
// ("TabbedWindow" on) or in a frame of its own, a quarter inch below and
// right of any frame at its stored place. An empty name opens an untitled
// text; a missing file is made empty. `line` (from 1) puts the cursor on
// that line. The flags carry the editor's kind bits (0x1F000), 0x400 (the
// frame is not activated) and 0x20000 (correcting an error: a frame of its
// own, never lent to another file; a file an editor shows already gets a
// second view of that text there). Null when nothing could be opened.
CScrivoEditorView* OpenSourceEditor(const std::u16string& file, int32_t line, uint32_t flags);
// The views of the open source editors.
std::vector<CScrivoEditorView*> OpenEditorViews();

// The engine's way in (MODIFY COMMAND, MODIFY FILE): true when the file is
// shown in an editor.
bool OpenSourceEditor(const std::u16string& file, bool textFile = false);

// The source editor's classes into the application's editor templates, its
// opener into the engine, the command window's pane and echo into the
// frame: what the program registers before the application starts.
void RegisterEditorWithApplication();

}  // namespace vorn::editor
