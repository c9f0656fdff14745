// What every program window carries beside its framework object: the
// window's own object part (where interface queries to the window go), its
// language object and its Font object. Kept beside the framework's window
// object, keyed by it, so that any CWnd of the program answers
// QueryWndInterface. The Font object is made on the first GetWndAttachment
// by the factory the font unit registers.
#pragma once
#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CWnd;

// The window's object part (null: none) and its language object (not
// counted here: the language object holds the window, not the reverse).
void SetWndSupports(CWnd* window, ISupports* part);
ISupports* GetWndSupports(CWnd* window);
void SetWndObject(CWnd* window, ISupports* object);
ISupports* GetWndObject(CWnd* window);
// Both from one look-up: the language object, and the object part in `part`.
ISupports* GetWndObject(CWnd* window, ISupports*& part);

// The window's answer to a query: 17 its Font object's font properties,
// every other number what its object part answers (null without one).
// Number 4, the window itself, is the CWnd the caller already has.
ISupports* QueryWndInterface(CWnd* window, int id);

// The window's Font object, made on the first call (one reference kept by
// the window, which subscribes to its changes: a changed font is given to
// the window again with WM_SETFONT, redraw on, while the window exists);
// null while no factory is registered.
ISupports* GetWndAttachment(CWnd* window);
// Puts another Font object in place (a reference is taken; the previous one
// is released).
void SetWndAttachment(CWnd* window, ISupports* font);
using FontObjectFactory = ISupports* (*)();
// The GDI font a Font object shows, made first when it waits to be made.
using FontHandleSource = HFONT (*)(ISupports* font);
// Makes a Font object show a stock font (0-6 the system's UI fonts, above a
// stock object's number).
using FontStockSetter = void (*)(ISupports* font, int kind);
void SetWndFontFactory(FontObjectFactory factory, FontHandleSource handleOf, FontStockSetter stockSetter = nullptr);
// The window's Font object turned to stock font `kind`; its GDI font, or
// null while no factory is registered.
HFONT SetWndStockFont(CWnd* window, int kind);
// The GDI font of the window's Font object (made on this call as
// GetWndAttachment makes it); null without one.
HFONT WndFontHandle(CWnd* window);

// Forgets everything kept for the window (its Font object released); the
// window's destructor path calls it.
void ForgetWndObjects(CWnd* window);

}  // namespace vorn
