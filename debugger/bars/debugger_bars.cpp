#include "debugger/bars/debugger_bars.h"

#include <initializer_list>

#include "debugger/debugger_app.h"
#include "debugger/debugger_settings.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {

CDebuggerBars::CDebuggerBars(CFrameWnd* frame, CZqvComm* comm, const DebuggingState* state)
    : frame_(frame),
      comm_(comm),
      state_(state),
      mainToolBar_(toolBar_, MainTemplateButtons(), frame),
      moduleToolBar_(toolBar_, ModuleTemplateButtons(), frame) {
  watch_ = std::make_unique<CWatchPaletteBar>(*this, frame);
  stack_ = std::make_unique<CStackPaletteBar>(*this, frame);
  variables_ = std::make_unique<CInspectorPaletteBar>(*this, frame, true);
  trace_ = std::make_unique<CTracePaletteBar>(frame);
  slots_ = {watch_.get(), stack_.get(), variables_.get(), trace_.get(), &moduleToolBar_, nullptr, nullptr};
  mainSlots_[kToolBarSlot] = &mainToolBar_;
  for (CPaletteBar* bar : {static_cast<CPaletteBar*>(watch_.get()), static_cast<CPaletteBar*>(stack_.get()),
                           static_cast<CPaletteBar*>(variables_.get()), static_cast<CPaletteBar*>(trace_.get())})
    bar->focusSource = [this] {
      if (focusSource) focusSource();
    };
}

CDebuggerBars::~CDebuggerBars() {
  // The windows go before the objects that own them.
  for (CControlBar* bar : {static_cast<CControlBar*>(watch_.get()), static_cast<CControlBar*>(stack_.get()),
                           static_cast<CControlBar*>(variables_.get()), static_cast<CControlBar*>(trace_.get()),
                           static_cast<CControlBar*>(&toolBar_)})
    if (bar->hwnd) bar->DestroyWindow();
}

TemplateBars CDebuggerBars::UpBars() const {
  TemplateBars up = slots_;
  up[kToolBarSlot] = moduleUp_ ? slots_[kToolBarSlot] : mainSlots_[kToolBarSlot];
  return up;
}

bool CDebuggerBars::ShowBars() { return ShowTemplateBars(UpBars(), nullptr); }

void CDebuggerBars::ShowTemplate(bool module) {
  if (module == moduleUp_) return;
  const TemplateBars before = UpBars();
  StoreBarVisibility(before);
  StoreBarPlacements(before);
  moduleUp_ = module;
  ShowTemplateBars(UpBars(), &before);
}

// ---- the link ----

CZqvComm* CDebuggerBars::StoppedLink() {
  if (!comm_ || !state_ || !comm_->HasConnection()) return nullptr;
  // While a notice is handled the engine waits as well.
  return state_->stopped || comm_->AwaitingAnswer() ? comm_ : nullptr;
}

CZqvComm* CDebuggerBars::OpenLink() { return comm_ && comm_->HasConnection() ? comm_ : nullptr; }

std::u16string CDebuggerBars::String(UINT id) {
  if (loadString) return loadString(id);
  CDebuggerApp* app = TheDebuggerApp();
  return app ? app->LoadResString(id) : std::u16string();
}

void CDebuggerBars::ShowAssignError(const std::u16string& text) {
  if (messageBox) messageBox(text, String(kStringAssignCaption));
}

// ---- the stop's side ----

void CDebuggerBars::StopShown(bool levelChanged, bool fullStack) {
  if (variables_->WindowVisible()) RefreshVariables(0);
  if (watch_->WindowExists()) {
    watch_->Names().fetchedPaths.clear();
    if (watch_->WindowVisible()) RefreshWatches();
  }
  if (stack_->WindowVisible()) RefreshCallStack(levelChanged || fullStack);
}

void CDebuggerBars::TraceText(const std::u16string& text) {
  if (trace_->WindowVisible()) trace_->AppendTrace(text);
}

void CDebuggerBars::LeavingStop() {
  if (watch_->WindowExists()) watch_->AddObjectReferences();
  if (variables_->WindowExists()) variables_->AddObjectReferences();
}

void CDebuggerBars::ProgramStarted() {
  if (trace_->WindowExists()) trace_->ClearTrace();
}

void CDebuggerBars::RunEnded() {
  // What the ended run's engine held is gone with it: nothing is sent.
  CZqvComm* kept = comm_;
  comm_ = nullptr;
  if (stack_->WindowExists()) stack_->ClearFrames();
  if (variables_->WindowExists()) variables_->ClearVariables();
  if (watch_->WindowExists()) watch_->ClearWatchValues();
  comm_ = kept;
}

// ---- the module document's operations ----

void CDebuggerBars::RefreshVariables(int32_t level) {
  if (!variables_->WindowVisible()) return;
  CInspectorPaletteBar& bar = *variables_;
  bar.ClearVariables();
  bar.SetRedraw(false);
  if (GetOptionsVariablesThis()) bar.EnumerateInto(kScopeThis, level, nullptr);
  bar.EnumerateInto(kScopeLocals, level, nullptr);
  if (GetOptionsVariablesGlobals()) bar.EnumerateInto(kScopeGlobals, level, nullptr);
  if (GetOptionsVariablesSystem()) bar.EnumerateInto(kScopeSystem, 0, nullptr);
  bar.FillValueRows(nullptr);
  bar.SetRedraw(true);
  bar.ReExpand();
}

void CDebuggerBars::RefreshWatches() {
  if (!watch_->WindowVisible()) return;
  watch_->RefreshWatches();
}

void CDebuggerBars::RefreshCallStack(bool levelChanged) {
  CZqvComm* link = StoppedLink();
  if (!link || !stack_->WindowVisible() || !stack_->View()) return;
  if (!levelChanged && stack_->View()->Count() > 0) {
    stack_->SetTopLine(state_->currentLine);
    return;
  }
  stack_->ClearFrames();
  for (const StackFrame& frame : ReadCallStack(*link)) stack_->AddFrame(frame);
}

// ---- what the bars ask ----

void CDebuggerBars::ValueChanged(CInspectorPaletteBar& where) {
  if (where.isVariables) {
    RefreshWatches();
  } else if (variables_->WindowVisible()) {
    RefreshVariables(0);
  }
}

CWatchPaletteBar* CDebuggerBars::ShowWatchBar() {
  if (!watch_->WindowVisible()) {
    watch_->SetShownSetting(true);
    if (!watch_->Show(true)) return nullptr;
  }
  return watch_.get();
}

void CDebuggerBars::BarShown(CPaletteBar& bar) {
  if (&bar == variables_.get()) RefreshVariables(0);
  else if (&bar == watch_.get()) RefreshWatches();
  else if (&bar == stack_.get()) RefreshCallStack(true);
}

bool CDebuggerBars::ShowFrameSource(const std::u16string& file, int32_t line) {
  return showSource && showSource(file, line);
}

void CDebuggerBars::RefillVariablesForLevel(int32_t level) {
  if (variables_->WindowVisible()) RefreshVariables(level);
}

// ---- commands ----

ISystemBar* CDebuggerBars::BarOfCommand(UINT id) {
  switch (id) {
    case kCmdShowWatch: return watch_.get();
    case kCmdShowStack: return stack_.get();
    case kCmdShowVariables: return variables_.get();
    case kCmdShowTrace: return trace_.get();
    default: return nullptr;
  }
}

bool CDebuggerBars::IsBarCommand(UINT id) const {
  switch (id) {
    case kCmdEditValue: case kCmdAddWatch: case kCmdNewWatch: case kCmdDeleteWatch: case kCmdEditWatch:
    case kCmdEditWatchValue: case kCmdDeleteAllWatches: case kCmdShowWatch: case kCmdShowStack:
    case kCmdShowVariables: case kCmdShowTrace: case kCmdGoToFrame: case kCmdClearTrace: case kCmdWatchAtCursor:
    case kCmdVariableToWatch:
      return true;
    default: return false;
  }
}

void CDebuggerBars::OnCommand(UINT id) {
  if (ISystemBar* bar = BarOfCommand(id)) {
    bar->SetShownSetting(!bar->IsShownSetting());
    ShowBars();
    if (!bar->WindowVisible() && focusSource) focusSource();
    return;
  }
  auto watchAtCursor = [this] {
    const std::u16string expression = expressionAtCursor ? expressionAtCursor() : std::u16string();
    if (expression.empty()) return false;
    if (CWatchPaletteBar* watch = ShowWatchBar()) watch->AddWatchExpression(expression);
    return true;
  };
  switch (id) {
    case kCmdAddWatch:
      if (variables_->WindowVisible() && variables_->HasSelection()) {
        variables_->AddSelectedToWatch();
      } else if (!watchAtCursor()) {
        if (CWatchPaletteBar* watch = ShowWatchBar()) watch->NewWatch();
      }
      break;
    case kCmdNewWatch:
      if (CWatchPaletteBar* watch = ShowWatchBar()) watch->NewWatch();
      break;
    case kCmdDeleteWatch: watch_->DeleteWatch(nullptr); break;
    case kCmdEditWatch:
      if (HTREEITEM item = watch_->HasSelection() ? watch_->Names().Selected() : nullptr)
        watch_->Names().SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
      break;
    case kCmdEditWatchValue: watch_->EditSelectedValue(); break;
    case kCmdDeleteAllWatches:
      // The engine gives back every compiled watch with its entry.
      if (CZqvComm* link = OpenLink())
        for (const auto& entry : watch_->entries)
          if (entry->handle) link->ReleaseWatch(entry->handle);
      for (auto& entry : watch_->entries) entry->handle = 0;
      watch_->ClearVariables();
      break;
    case kCmdEditValue: variables_->EditSelectedValue(); break;
    case kCmdVariableToWatch: variables_->AddSelectedToWatch(); break;
    case kCmdWatchAtCursor: watchAtCursor(); break;
    case kCmdGoToFrame: stack_->GoToFrame(-1); break;
    case kCmdClearTrace: trace_->ClearTrace(); break;
    default: break;
  }
}

bool CDebuggerBars::CommandEnabled(UINT id) {
  if (BarOfCommand(id)) return true;
  const bool watchShown = watch_->WindowVisible(), watchSelected = watchShown && watch_->HasSelection();
  const bool topLevel = watchSelected && !watch_->Names().Parent(watch_->Names().Selected());
  switch (id) {
    case kCmdDeleteWatch: return topLevel && !watch_->IsEditing();
    case kCmdEditWatch: return topLevel;
    case kCmdEditWatchValue: return watchSelected;
    case kCmdDeleteAllWatches:
      return watch_->WindowExists() && watch_->Names().Root() && !watch_->IsEditing();
    case kCmdEditValue:
    case kCmdVariableToWatch: return variables_->WindowVisible() && variables_->HasSelection();
    case kCmdGoToFrame: return stack_->WindowVisible() && stack_->View() && stack_->View()->SelectedRow() >= 0;
    case kCmdWatchAtCursor: return expressionAtCursor && !expressionAtCursor().empty();
    case kCmdClearTrace: return trace_->WindowExists() && trace_->View() && trace_->View()->Count() > 0;
    default: return true;
  }
}

bool CDebuggerBars::HoldFocus() {
  const HWND focus = GetFocus();
  if (!focus) return false;
  for (ISystemBar* bar : std::initializer_list<ISystemBar*>{watch_.get(), stack_.get(), variables_.get(), trace_.get()}) {
    CControlBar* window = bar ? bar->GetBar() : nullptr;
    const HWND h = window ? window->GetSafeHwnd() : nullptr;
    if (h && (h == focus || IsChild(h, focus))) return true;
  }
  return false;
}

bool CDebuggerBars::CommandChecked(UINT id) {
  ISystemBar* bar = BarOfCommand(id);
  return bar && bar->WindowVisible();
}

}  // namespace vorn::debugger
