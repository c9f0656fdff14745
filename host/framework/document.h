// CDocument: the data a template's frames and views show. It keeps its
// views, its title and path and the modified flag; opening reads the whole
// file and hands it to LoadContents, saving asks SaveContents for the bytes
// and writes them under a temporary name renamed over the old file only
// when the whole write succeeded. Commands that reach it go to its own map,
// then to its template. Closing goes frames and views first, then the
// document (once, however its last view went).
#pragma once
#include <string>
#include <vector>

#include "host/framework/command_target.h"
#include "host/framework/runtime_class.h"

namespace vorn {

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CommandTarget {
  VORN_MESSAGE_MAP()
  VORN_DECLARE_DYNCREATE(CDocument)

 public:
  CDocument() = default;
  ~CDocument() override;

  const std::u16string& GetTitle() const { return title_; }
  virtual void SetTitle(const std::u16string& title);
  const std::u16string& GetPathName() const { return pathName_; }
  virtual void SetPathName(const std::u16string& path);
  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  CDocTemplate* GetDocTemplate() const { return template_; }

  // Asks whether to save a modified document (Yes saves, No discards,
  // Cancel keeps it open); true when it may close.
  virtual bool SaveModified();
  virtual bool CanCloseFrame(CFrameWnd* frame);
  virtual bool OnNewDocument();
  virtual bool OnOpenDocument(const std::u16string& path);
  virtual bool OnSaveDocument(const std::u16string& path);
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // The document's bytes in and out (false: it cannot; a CFileException may be thrown).
  virtual bool LoadContents(const std::string& bytes);
  virtual bool SaveContents(std::string& bytes);
  // Saves under the path (asks nothing): false when it failed, the document stays modified.
  bool DoFileSave();
  // Says that a save under the name failed (the framework's message).
  virtual void ReportSaveFailed(const std::u16string& name);
  // The one message box of a file that could not be opened.
  static void ReportCannotOpen(const std::u16string& path);

  // OnUpdate of every view but the sender; a view gone meanwhile is skipped.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CommandTarget* hintObject = nullptr);
  const std::vector<CView*>& Views() const { return views_; }
  void AddView(CView* view);
  void RemoveView(CView* view);
  // Closes the document when its last view went.
  virtual void OnChangedViewList();
  bool OnCmdMsg(UINT id, int code, HandlerCall& call) override;

  bool autoDelete = true;

 private:
  friend class CDocTemplate;
  CDocTemplate* template_ = nullptr;
  std::vector<CView*> views_;
  std::u16string title_, pathName_;
  bool modified_ = false;
  bool closing_ = false;
};

}  // namespace vorn
