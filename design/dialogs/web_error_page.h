// The web application's error page: when a program that runs as a web
// server's CGI program meets an error (error actions 1 and 3), a page goes
// to its standard output instead of a box. The page is the developer's
// template (the application's errorHtmFile, "error.htm" when empty, found
// in the home folder unless rooted or of the alias form ":alias:file";
// used when it is at most 65534 bytes) after the CGI header, or the
// built-in default page. Each placeholder's first occurrence is replaced,
// in the order %d date and time, %e program, %s source file, %p routine,
// %l line, %m message, %c error number, so a value inserted earlier is
// searched by the later ones. Every inserted value is HTML-escaped (&, <, >
// and the double quote), so that a message holding markup, a value a
// browser posted, cannot add to the page; the template's own text is
// written as it stands. No window is needed, nothing is raised.
#pragma once
#include <string>
#include <string_view>

#include "engine/services/app.h"

namespace vorn {

inline constexpr size_t kLargestErrorTemplate = 65534;

// The page as it would be written.
std::u16string BuildWebErrorPage(const WebErrorDetails& details);
// Builds the page and writes it to standard output in one write.
void ShowWebErrorPage(const WebErrorDetails& details);
// The page of a message alone: error 1501, line 0, nothing else given.
void ShowWebErrorText(std::u16string_view message);
// &, <, > and the double quote as HTML entities.
std::u16string HtmlEscape(std::u16string_view text);

void RegisterWebErrorPage();

}  // namespace vorn
