// The documents of the debugger: CDebuggerDoc, the base with no state of
// its own, and CDebuggerModuleDoc, the document of a source window, which
// loads the shown module into its view and, when it closes while the
// engine waits at a stop, lets the program run on.
#pragma once
#include <string>

#include "host/framework/document.h"

namespace vorn::debugger {

class CDebuggerModuleView;

class CDebuggerDoc : public CDocument {
  VORN_DECLARE_DYNCREATE(CDebuggerDoc)
};

class CDebuggerModuleDoc : public CDebuggerDoc {
  VORN_DECLARE_DYNCREATE(CDebuggerModuleDoc)

 public:
  ~CDebuggerModuleDoc() override;
  // Loads the file into the view: on success the file is the document's
  // path (in the recent list) and the view shows no current line; on
  // failure the old path stays.
  virtual bool LoadModule(const std::u16string& file);
  void OnCloseDocument() override;

  CDebuggerModuleView* view = nullptr;
};

}  // namespace vorn::debugger
