// The SQL designer: an MDI child (CVisualSqlWnd) whose view
// (CVisualSqlView) hosts the query editor library's window, and the
// document (CVisualSqlDoc) that keeps the library, the editor window and
// the query builder. The statement travels between host and editor by the
// GQM_ messages of queryeditor/query_messages.h; it is checked (a SELECT with a
// select list) before every save and run, saved as an SQL file, and run
// into a browse form. One SQL designer is open at a time: opening another
// asks the open one to save and closes it first. RegisterSqlDesigner gives
// the template its classes and the data layer its designer host.
#pragma once
#include "engine/services/procedure_design.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/mdi_child.h"
#include "controls/edit/dialog_edit.h"
#include "data/objects/query_builder.h"
#include "forms/core/form_interfaces.h"
#include "host/framework/document.h"
#include "host/framework/view.h"

namespace vorn {

// The view's and document's commands.
inline constexpr UINT kSqlSaveCommand = 2018, kSqlSaveAsCommand = 2019, kSqlSaveCloseCommand = 2020,
                      kSqlRunCommand = 3104, kSqlDesignModeCommand = 3102, kSqlHelpCommand = 2301,
                      kSqlAddTableCommand = 2900, kSqlRereadCommand = 5104, kSqlShowSourceCommand = 2128;
inline constexpr UINT kSqlUntitledText = 20056, kSqlAskFileTitle = 20588, kSqlInvalidText = 31624,
                      kSqlDesignerText = 31625;

// ValidateSql's test on the scanner's statement text: lower-cased, tabs,
// line feeds and carriage returns as blanks, leading blanks skipped, it
// begins with "select " and something follows that does not begin with
// "from ".
bool IsDesignableSelect(std::u16string_view statement);

class CVisualSqlView;

class CVisualSqlWnd : public CSystemMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CVisualSqlWnd)
  VORN_MESSAGE_MAP()

 public:
  bool IsDesignWindow() const override { return true; }
  // The document's title stands alone as the frame's text.
  void OnUpdateFrameTitle(bool addToTitle) override;
  // On activation the default session's work areas become current and
  // the view is asked to re-read the source editor's text (5104).
  void OnActivationChange(bool active, CWnd* next) override;
  // The frame's window class carries the designer's icon (7).
  bool PreCreateWindow(CREATESTRUCTW& create) override;

 private:
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
};

class CVisualSqlDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CVisualSqlDoc)
  VORN_MESSAGE_MAP()

 public:
  ~CVisualSqlDoc() override;
  // The open designer's document, or null.
  static CVisualSqlDoc* Current();

  HWND EditorWindow() const { return editor_; }
  void SetEditorWindow(HWND editor) { editor_ = editor; }
  // The library goes with the document, after the editor window.
  void SetLibrary(HMODULE library) { library_ = library; }
  data::CQueryBuilder* Builder() const { return builder_.get(); }
  void TakeBuilder(std::unique_ptr<data::CQueryBuilder> builder);
  CVisualSqlView* View() const;

  // The editor's statement (empty when it has none).
  std::u16string GetSqlText();
  // Loads a statement into the editor with the query's location.
  void LoadSql(std::u16string_view text);
  // IsDesignableSelect of the scanned text; string 31624 is shown when not.
  bool ValidateSql(std::u16string_view text);
  void UpdateTitle(std::u16string_view fileName);
  // The save dialog of kind 32; false when cancelled.
  bool AskFileName();
  // The statement saved to the builder's file, the file into the recent
  // files; false (nothing written) when the statement is refused.
  bool WriteSqlFile();
  bool SaveModified() override;
  bool CanCloseFrame(CFrameWnd* frame) override;
  void OnCloseDocument() override;

  // The commands; false when refused (the designer stays as it was).
  bool Save(bool askName);
  bool SaveAndClose();
  bool Run();

 private:
  void OnSaveCommand() { Save(false); }
  void OnSaveAsCommand() { Save(true); }
  void OnSaveCloseCommand() { SaveAndClose(); }
  void OnRunCommand() { Run(); }
  void OnHelpCommand();
  void OnUpdateDesignMode(CommandUpdate* update);
  // The text is fetched, checked and given a file name; false otherwise.
  bool ReadyToSave(bool askName, std::u16string& text);
  bool WriteText(const std::u16string& text);

  HWND editor_ = nullptr;
  HMODULE library_ = nullptr;
  std::unique_ptr<data::CQueryBuilder> builder_;
  bool closed_ = false;
};

class CVisualSqlView : public CView, public IDesignSurface {
  VORN_DECLARE_DYNCREATE(CVisualSqlView)
  VORN_MESSAGE_MAP()

 public:
  ~CVisualSqlView() override;
  // 69 the design surface; 67 and 68 the source editor's manager (while
  // it has one); nothing else.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return 1; }  // the window's life is its own
  uint32_t Release() override { return 1; }
  // ---- IDesignSurface: a query has no language object or inspected one ----
  ISupports* SurfaceObject() override { return nullptr; }                   // 0, 1
  std::u16string& FileNameBuffer() override;                                // 2: the query's file
  void SetModified(bool modified) override;                                 // 3
  ISupports* InspectedObject() override { return nullptr; }                 // 4
  void SelectObject(ISupports*, int) override {}                            // 5
  void ApplyAnchor(ISupports*, int, SIZE, RECT*) override {}                // 6
  RECT SurfaceWindowRect() override;                                        // 7: the frame's
  int IsFormSurface() override { return 0; }                                // 8
  int IsTableSurface() override { return 0; }                               // 9
  CDocTemplate* SurfaceTemplate(int) override;                              // 10-12
  int SourceFileKind() override { return 32; }                              // 13: ".sql"
  bool RouteCommand(UINT id) override;                                      // 14
  void CollectQueries(std::u16string_view, std::vector<ISupports*>&, std::vector<std::u16string>*) override {}
  std::u16string RelativeToFolder(std::u16string_view path) override { return std::u16string(path); }
  bool SaveSource() override;                                               // 17: the statement saved
  void ActivateDesignWindow() override;                                     // 18
  ISupports* GetKeptObject() override { return nullptr; }                   // 19
  void SetKeptObject(ISupports*) override {}                                // 20
  CVisualSqlDoc* Document() const;
  // After QueryOpen: places the frame, titles it, sizes the editor, opens
  // the add-table dialog for a new query (posted) or loads the statement.
  void AttachQuery(data::CQueryBuilder* builder, const std::u16string& fileName, const RECT* placement);
  // The edit windows the editor registered, each subclassed.
  const std::vector<std::unique_ptr<CTEdit>>& Edits() const { return edits_; }
  // The view's change notification: told (with the busy flag set) when
  // the editor says the query changed.
  std::function<void()> changed;
  bool Busy() const { return busy_; }
  // Set when the source editor's copy of the statement changed.
  bool sourceChanged = false;

  // The add-table dialog on the document's editor (command 2900).
  void AddTables();
  // Command 5104: the source editor's text loaded when it changed.
  void Reread();
  void OnDraw(CDC*) override {}

 private:
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM) { return 0; }
  LRESULT OnRegisterEdit(WPARAM, LPARAM);
  LRESULT OnQueryModified(WPARAM, LPARAM);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  void OnAddTableCommand() { AddTables(); }
  void OnRereadCommand() { Reread(); }
  void OnShowSourceCommand();
  void FitEditor();

  // The source editor's view of the statement: a procedure manager whose
  // method editor shows the statement as text (never compiled).
  struct SourceLink final : IProcedureSurface {
    CVisualSqlView* view = nullptr;
    ISupports* DesignObject() override { return nullptr; }
    std::u16string DesignFileName() override;
    bool WriteDesignSource(std::u16string& text) override;
    void ActivateDesigner() override;
    void SourceChanged(uint32_t flags) override;
  };
  IProcedureDesign* SourceEditor();

  std::vector<std::unique_ptr<CTEdit>> edits_;
  std::u16string fileNameBuffer_;
  bool busy_ = false;
  SourceLink source_;
  ISupports* sourceManager_ = nullptr;
};

// OpenQueryDesignerWindow: loads the editor library (305 with its name when
// it is missing or lacks its export, nothing opened), opens the designer's
// document, makes the editor window through the library's QueryOpen and
// attaches the query.
void OpenQueryDesignerWindow(std::unique_ptr<data::CQueryBuilder> builder);

// The loads and frees of the editor library (for the tests).
struct QueryLibraryCounts {
  int loads = 0, frees = 0;
};
QueryLibraryCounts& QueryLibraryUse();

void RegisterSqlDesigner();

}  // namespace vorn
