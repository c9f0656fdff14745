// A form as a web page: the form window renders itself through the HTML
// renderer (CDefWind::SendAsHtml, record layout in html/web/record_stream.h),
// takes the values a browser posted back (SubmitHtmlForm), and the form
// window's command saves the page as a file (SaveFormAsHtml).
//
// Posted data is a block of narrow NUL-terminated strings ended by an empty
// one: the form's name, then "NAME=VALUE" pairs (and possibly a
// "Form.panelName=N" entry naming the Container that receives them). It is
// outside input: it is read within its size, names are matched only
// against the receiving container's own controls, and values are stored as
// data (SetValueFromPostedText), never compiled or evaluated.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class CDefWind;
struct IControlContainer;

// The strings of a posted block up to its empty string or, without one, up
// to the block's end (a last string without its NUL ends there too).
std::vector<std::string_view> PostedStrings(const char* data, size_t size);

// Skips the first string (the form's name); every following "name=value"
// goes to the container's control of that name (case ignored), converted
// from the system code page; a radio button group's entry ("Radio" and the
// groupName, the value a button's name, as the page names them) goes to
// that button. A string without "=" ends the list, and a name no control
// has is skipped. Answers false (the page is answered by
// its form, not by a control).
bool ApplyPostedFields(IControlContainer* container, const std::vector<std::string_view>& posted);

// Command 2022: asks for a page file, renders the form into a temporary
// record file of the temporary folder and writes the page from it. The
// record file goes afterwards, also when writing failed.
void SaveFormAsHtml(CDefWind* form);

}  // namespace vorn
