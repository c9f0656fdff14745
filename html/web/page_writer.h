// A form as an HTML page. FormPageToHtml turns the record stream that the
// HTML renderer wrote for one form (html/web/record_stream.h has the layout:
// the page head's zero word, then the ten header records, then the body
// records, then -1) into a page: record 2 is the title, record 5 the
// background colour and record 6 the background image (each used only when
// it holds more than its terminating zero), records 3, 4 and 7 to 10 are
// read past, and the body records are copied as they are inside <form>.
// Written to standard output (an empty output path) the page is CGI output
// and starts with its content type; written to a file, the transparent
// spacer "trans.gif" of the program's folder is copied beside it.
//
// WriteImageToHtml puts an image into the record stream: for the text
// "filename NAME" (the whole keyword, any case) a type record ("jpeg", or
// "xbm" for .xbm; both with their zero), the count of the bytes that follow
// and the file's bytes. A picture of another format goes as "jpeg" with the
// bytes of its conversion (transparent pixels in the colour given, white
// for a negative one). Anything else, or a file that cannot be read or
// converted, is the empty image record (one record of one zero).
//   offset  size  meaning
//   0       4     5 ("jpeg") or 4 ("xbm"): the type record's length
//   4       5/4   the type text and its zero
//   +0      4     n, the image's byte count
//   +4      n     the image bytes
// or: 01 00 00 00 00 (no image).
#pragma once
#include <string>
#include <string_view>

namespace vorn {

// Raises error 7 with the name when the record file cannot be read, and
// error 29 when the page cannot be written (a page file is then removed,
// since a partial page must not pass for one).
void FormPageToHtml(const std::string& recordFile, const std::string& outputFile,
                    const std::string& programFolder);
// The folder of the running program, where "trans.gif" is looked for.
std::string ProgramFolder();

void WriteImageToHtml(std::u16string_view imageText, int32_t colour);

}  // namespace vorn
