// The life of a form's window: open() (modeless), readModal() with its
// nested message loop, close() after asking canClose, release(), and the
// form commands of the interpreter (CLOSE FORMS, CLOSE FORM name). The
// form window object outlives its Windows window, so a form opens, closes
// and opens again until it is released. A modal loop ends by
// CEndReadException, which names the form whose loop it ends; inner loops
// throw it on. Headless, a loop with nothing to do takes the next "form"
// answer of the modal-answer script ("form close", "form esc"), and
// without one ends the form as the system menu's Close does.
#pragma once
#include <cstdint>

#include "engine/interp/value.h"
#include "host/framework/exceptions.h"

namespace vorn {

class CFormObject;

class CEndReadException : public CUserException {
 public:
  CEndReadException(int32_t v, CFormObject* f) : value(v), form(f) {}
  VORN_RETHROWABLE(CEndReadException)
  int32_t value;      // 1: destroy the window after the loop
  CFormObject* form;  // the form whose loop ends
};

bool OpenForm(CFormObject& form);
void ReadModalForm(CFormObject& form, CVar& result);
bool CloseForm(CFormObject& form, uint32_t argc, CVar* const* args);
bool ReleaseForm(CFormObject& form);
// Whether the form may close: canClose of a running form, the valid check
// of the current control's pending edit, every subform's own answer, and
// (a form with a work-area set of its own that no one else uses) the
// user's answer to a transaction still open there. The asking-close flag
// is cleared on every way out.
bool QueryClose(CFormObject& form);
// A close asked of the window (WM_CLOSE, the system menu's Close): the
// pending edits are committed, then the window closes when the form's
// close question agrees.
void CloseFormOnRequest(CFormObject& form);
// A control's request (Escape): when the close question agrees, the form
// closes without asking again and without saving the rows its controls
// show.
void CloseFormIfAllowed(CFormObject& form);
// Told when a form's window closes outside a modal loop, after its close
// events (the value viewers forget the forms they opened).
using FormClosedObserver = void (*)(CFormObject& form);
void SetFormClosedObserver(FormClosedObserver observer);
// Closes the window (value, hide); inside the modal loop throws
// CEndReadException.
void CloseFormWindow(CFormObject& form, int32_t value, bool hide);

// The form running modally innermost, or null.
CFormObject* CurrentModalForm();
int ModalDepth();

// The form commands: every open form from the last opened (or the
// innermost modal one), and one by name (293 with the name when neither an
// open form nor a variable holding one has it).
void CloseAllForms();
void CloseFormByName(std::u16string_view name);

// The application's loop has ended: every form window that is open goes,
// the last first, without asking (top-level forms included).
void EndAllFormWindows();

// The form's program file, which stays open as a procedure file while the
// form has its window (its methods are that file's routines): opened each
// time the window is made, closed once with each closing, and as often as
// it is still open when the form goes.
void OpenFormProgramFile(CFormObject& form);
void CloseFormProgramFile(CFormObject& form, bool all);

// Windows need the application frame: the terminal front end has none, and
// a command that would open one says so and raises 291.
[[noreturn]] void RefuseWithoutFrame();

// Registers the form commands with the interpreter and the Form
// constructors (once, at the forms layer's start-up).
void RegisterFormLife();

}  // namespace vorn
