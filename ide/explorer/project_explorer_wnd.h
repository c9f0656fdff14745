// The built-in project explorer window: an MDI child whose view hosts the
// project control and whose document is the explorer's; the opening of a
// project (a catalog converted first, the explorer form of the ProjExp
// source alias when it is installed, else this window); and the services
// the rest of the environment reaches the open project by.
#pragma once
#include <string>
#include <vector>

#include "app/mdi_child.h"
#include "ide/explorer/project_explorer_doc.h"

namespace vorn {

inline constexpr const char16_t* kProjectControlProgId = u"TazraVornProj.ProjectControl.1";
inline constexpr UINT kProjectExplorerTemplate = 1106;

class CProjectExplorerView;

class CProjectExplorerWnd : public CSystemMDIChildWnd {
  VORN_DECLARE_DYNCREATE(CProjectExplorerWnd)
  VORN_MESSAGE_MAP()

 public:
  bool PreCreateWindow(CREATESTRUCTW& create) override;
  // The view sets the title: the document's is not added.
  void OnUpdateFrameTitle(bool) override {}
  CProjectExplorerView* explorerView = nullptr;

 protected:
  LRESULT OnCloseExplorer(WPARAM, LPARAM);
  LRESULT OnQueryEndSessionExplorer(WPARAM, LPARAM);
};

class CProjectExplorerView : public CActiveXView {
  VORN_DECLARE_DYNCREATE(CProjectExplorerView)
  VORN_MESSAGE_MAP()

 public:
  std::u16string GetControlProgId() const override { return kProjectControlProgId; }
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CommandTarget* hintObject) override;
  CProjectExplorerDoc* ExplorerDoc() const;

 protected:
  LRESULT OnCreateExplorer(WPARAM, LPARAM);
  LRESULT OnQueryEndSessionExplorer(WPARAM, LPARAM);
  // Menu 1213 with the named verbs of the selected files on top; the chosen
  // command goes to the main window. 2330 opens it at the focused window.
  LRESULT OnContextMenuExplorer(WPARAM, LPARAM);
  void OnContextMenuKey();
  // The registry root and the settings file go to the control as it is made.
  void InitControlSettings();
};

// The projects root: the RootLocation setting of [Project], else the home
// folder and string 33722.
std::u16string GetProjectsRootFolder();
// The root recorded for a project folder: the folder above it (a folder
// directly below a drive's root: that folder), with a trailing backslash.
std::u16string ProjectsRootOf(std::u16string_view projectLocation);

// The explorer's template and its open document (none when no project is open).
CDocTemplate* ProjectExplorerTemplate();
CProjectExplorerDoc* OpenExplorerDocument();
// Opens the project (none: a new one) in the built-in window: an open
// project with changes is asked about first (Cancel keeps it and answers
// it); the open one is closed.
CDocument* OpenProjectInExplorer(const std::u16string& path);
// A project file named by a command (none: a new project): a catalog is
// converted first when `convert`; the explorer form runs when installed,
// else the built-in window opens.
void OpenProjectFile(const std::u16string& path, bool convert);

// The environment's registration: the template's classes and the MODIFY
// PROJECT, CREATE PROJECT, MODIFY CATALOG and CREATE CATALOG commands (a
// catalog is converted into a project and opened).
void RegisterProjectExplorer();

}  // namespace vorn
