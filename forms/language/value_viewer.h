// Value viewer forms: a control bound to a value that cannot be shown in
// place (a memo, an image, a sound...) opens it in a form of its own that
// holds one control of a fitting class, filling the form, titled after the
// field and placed by the remembered viewer position. The control keeps a
// link to its viewer: asked again it brings that viewer to the front, and
// when the viewer closes the control reads its value again.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct ISupports;
struct VarType;
class CPellanPanelObject;

// The kinds of viewer and the control class each one holds.
enum ViewerKind : int32_t {
  kViewerImage = 1, kViewerSound = 2, kViewerEditor = 3, kViewerOle = 5, kViewerReport = 6, kViewerReportFile = 7,
};

// A new viewer form of the kind holding `value` (the owner control may be
// null); answers the viewer control's language object (lent), or null when
// the kind's control class is not there: then nothing opens and nothing is
// raised. An error while the value goes in releases the form and passes on.
ISupports* OpenFieldViewerForm(int32_t kind, std::u16string_view title, ISupports* rowset, const VarType& value,
                               CPellanPanelObject* owner, int32_t ownerViewerKind, std::u16string_view fileName);

// The viewer of a control's value: its open viewer comes to the front, or
// a new one opens for what the linked field holds (an Editor for a memo,
// an image, sound or OLE viewer for those; other binary data opens none),
// and an empty binary field first asks whether it is to hold an image or
// a sound. Answers true.
bool OpenValueViewer(CPellanPanelObject& control, bool readOnly);
// The viewer of a control of a kind (1 image, 2 sound, 3 editor, 5 OLE),
// titled after the linked field; whether one opened. A kind whose control
// class is not there yet raises 198 with the class's name.
bool OpenValueViewerForKind(CPellanPanelObject& control, bool readOnly, int32_t kind);

// A file in the image viewer: the value as given (direct), else the text
// "filename" and the quoted name (a name holding a quote is refused, 185).
// A report object in the report viewer
// (fromFile: the report came from the file named). Each answers the viewer
// control's language object, or null, and raises 198 with the control's
// name while that control's class is not there.
ISupports* OpenFileViewer(bool direct, std::u16string_view fileName, const VarType& value, std::u16string_view title);
ISupports* OpenReportViewerForm(ISupports* report, std::u16string_view title, std::u16string_view fileName,
                                bool fromFile);

// Whether the control has a viewer open.
bool HasOpenViewer(const CPellanPanelObject& control);
// The language object of the control inside the control's open viewer (its
// memo editor), lent; null when no viewer is open.
ISupports* OpenViewerControl(const CPellanPanelObject& control);
// The control's open viewer closes as when its user closes it: what it
// holds reaches the control, which forgets it and shows its value again.
void CloseValueViewer(CPellanPanelObject& control);
// The control lets its viewer go (its form closes): the link is forgotten
// first, so the closing viewer reads nothing back into the control.
void ReleaseValueViewer(CPellanPanelObject& control);

// Makes the form layer tell the viewers of closing and resized forms.
void RegisterValueViewers();
// RESTORE IMAGE's instruction: a picture file in an image viewer form of
// its own (restore_image.cpp).
void RegisterImageInstruction();

}  // namespace vorn
