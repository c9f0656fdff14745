// Showing the controls of a container's current page: those whose pageno
// is the page (page 0 appears on every page but 255) and, while the form
// runs, whose visible is set; the others are hidden. A form turning its
// page and a NoteBook turning its tab both come here.
#pragma once

namespace vorn {

struct IControlContainer;

// One deferred window-position batch shows and hides what changes; a
// control coming into view shows what its link holds now (a text still
// being typed stays).
void ShowControlsForPage(IControlContainer* container, bool runMode);

}  // namespace vorn
