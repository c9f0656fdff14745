// Design source files around the writer: an object written as a custom
// class into a class file (other classes of the file kept), complete menu
// and report files, and the reverse direction, ExecuteStreamedSource, which
// runs a piece of design source with an object as THIS to rebuild objects.
// Every file is written whole beside its target and renamed over it, so a
// failing write leaves the old file as it was.
#pragma once
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "host/os/user_types.h"

namespace vorn {

// Writes the object as the custom class className into the file: a file
// that holds the class gets it replaced (with ask, only when the user says
// Yes; No leaves the file untouched); any other file gets one empty line
// and the class at its end. The class's methods stay as the file had them.
// False when nothing was written.
bool WriteClassIntoFile(std::u16string_view className, std::u16string_view fileName, ISupports* object, bool ask);
// A menu bar as the class "temp" (".MNU" appended without an extension).
void WriteMenuSourceFile(ISupports* menuBar, std::u16string_view fileName);
// A report as the class NAMEReport (the file's name part upper-cased, made
// an identifier; ".rep" appended without an extension).
void WriteReportSourceFile(ISupports* report, std::u16string_view fileName);
// The class name WriteReportSourceFile writes for a file name.
std::u16string ReportClassName(std::u16string_view fileName);
// The design source a designer's own Copy put on the clipboard, as text:
// only while the marker format that Copy writes beside it is there, so that
// text another program copied never runs as Qel. False without it (text may
// be null to ask only).
bool DesignSourceOnClipboard(HWND owner, std::u16string* text);
// Runs the text with the object as THIS; a text that does not compile
// shows its error and creates nothing. No file is left behind. With a form
// object, FORM names it while the text runs (the source of a control bound
// to a field reaches the field through form.QUERY...).
void ExecuteStreamedSource(std::u16string_view text, ISupports* object, ISupports* formObject = nullptr);
// Runs the text of a code block ("{;do ...}") at once, with `self` as THIS
// (may be null) and, when given, `argument` as its one parameter; a text
// that does not compile shows its error in a box under `caption` and
// nothing runs. Errors of the run travel as any do.
void RunCodeBlockText(std::u16string_view text, ISupports* self, const char16_t* caption,
                      ISupports* argument = nullptr);

}  // namespace vorn
