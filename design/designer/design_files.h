// Design windows and design files: a form file opened for design (its class
// constructed in design mode, its window shown as a design window), a
// design window saved as Qel source (backup first, the new text renamed
// over the old), MODIFY FORM and CREATE FORM, and the design tools' answers
// to the form window's save commands. RegisterDesignWindows wires them in.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

class CDefFormWind;
struct ISupports;

// Opener flags of the command (masked with 0xAC0): 0x40 the expert, 0x80
// the expert after the choice between it and a blank form, 0x200 a new
// custom class.
constexpr unsigned kOpenExpert = 0x40, kOpenExpertPrompt = 0x80, kOpenCustom = 0x200;

// The expert step of a new design: the experts register it. It fills the
// new design window (or builds, saves and runs the form) and answers the
// expert's end code; -3 means the form runs from its file and the design
// window goes. Without one, asking for the expert gives a blank design.
using FormExpertStep = int (*)(CDefFormWind* window, bool choicePage);
void SetFormExpertStep(FormExpertStep step);

// Opens the file for design: an existing file runs its class in design
// mode, a missing one gives a blank form of 40 by 16 characters. Null when
// nothing opened (a message said why); error 197 without SET DESIGN, 335
// when the file declares no class based on FORM.
CDefFormWind* OpenFormDesigner(std::u16string_view fileName, unsigned flags);
// The data module designer is a program of its own (":Orbesk:Orbesk.wfo",
// else its source ".wfm", through the source aliases), run with the
// module's file (untitled: ".DMD", or ".CDM" for a custom class) and the
// flag as its arguments; when neither file exists message 10007 names it.
void RunDataModuleDesigner(std::u16string_view fileName, bool custom, bool flag);
// CREATE and MODIFY DATAMODULE: an existing module file (which must hold a
// class: 335) or a new one goes to the data module designer; with EXPERT
// a new module is first built by the data module expert, registered by
// the experts' floor (`expert` answers the expert's end code, or 0 when
// none ran).
using DataModuleExpertStep = int (*)(std::u16string& fileName, bool choicePage);
void OpenDataModuleDesigner(std::u16string fileName, unsigned flags, DataModuleExpertStep expert);
// Writes the design window to its file; false when nothing was written
// (an untitled design the user gave no name).
bool SaveDesignWindow(CDefFormWind& form);
// Lines the designer keeps that the user typed over in the design's method
// editor become the design: a new design window is made from the edited
// text (the old one hidden and closed once its message returns) and the
// text is written again from it, the cursor kept. The window that is the
// design now (the given one when nothing was typed there), or null when
// the edited text made no form (its error shown, the text left as typed).
CDefFormWind* HandBackEditedSource(CDefFormWind* form);
// The whole text of the design window's file: the object written under the
// class name with the header and methods of the source editor's text once
// the editor holds it, else of the design file.
std::u16string DesignWindowText(CDefFormWind& form, const std::u16string& className);
// The design window moved onto another base class (its file and class;
// both empty: back on the built-in class): the design is written as a
// class of the new base without the controls its old base made, read back
// into a new design window under the old file and class name, marked
// modified, and the old window closes once its message returns. A form's
// own file or class is refused with message 32187. The window that is the
// design now, or null when nothing changed (a message said why).
CDefFormWind* RebaseDesignWindow(CDefFormWind* form, std::u16string_view baseFile, std::u16string_view baseClass);
// Whether that file or class is the design's own.
bool DesignRestsOnItself(const CDefFormWind& form, std::u16string_view baseFile, std::u16string_view baseClass);
// The class name a design window's source is written under when it has
// none: the file's name part made an identifier, then "CForm" (custom) or
// "Form", with "_" when that names a control class.
std::u16string DefaultDesignClassName(const CDefFormWind& form);
// The class name a design file is written under: its name part without
// the extension (string 20056 for none) made an identifier, the suffix,
// and "_" when that names a control class.
std::u16string DesignClassNameForFile(std::u16string_view fileName, std::u16string_view suffix);
// "NEW CLASS()" run for design (the designer's busy flag on, TALK off, the
// recent files suspended): the object made, referenced for the caller, or
// null when it made none.
ISupports* ConstructForDesign(std::u16string_view className);
// The sessions, databases and queries the data layer made in a design
// without a parent get the design as their parent, which makes them its
// children that the source writer writes.
void AdoptDataMembers(ISupports* design);
// The file loaded as a design procedure file and its class constructed for
// design: the object (referenced for the caller), or null after message
// 32186 (or 32188 from the load) said why.
ISupports* CreateDesignObjectFromClass(std::u16string_view className, std::u16string_view path);
// The language object designed in the active design window, or null.
CDefFormWind* ActiveDesignWindow();

void RegisterDesignWindows();
// The choice among the classes of a custom file of several: true with the
// chosen class; until a chooser is registered the opener answers as its
// Cancel does.
using DesignClassChooser = bool (*)(const std::u16string& file, const std::u16string& filter, std::u16string& chosen);
void RegisterDesignClassChooser(DesignClassChooser chooser);

}  // namespace vorn
