// The single HTML renderer: a running form or a report page becomes an HTML
// page. Elements are queued with their rectangles (nothing is written yet),
// then the page head, the page body (the elements laid out as one table,
// table_layout.h) and the end mark leave as the record stream
// (record_stream.h) on the process-wide output channel (output_channel.h).
// A form page: BeginHtmlPage, the elements, WritePageHead, WritePageBody,
// EndHtmlPage; a report: one head, then BeginHtmlPage ... WritePageBody per
// page, and one EndHtmlPage. The renderer never serves a web request.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn {

// What an image object tells the renderer: its source text ("filename"
// followed by a blank and a path, or a resource or binary-field source),
// asked for as interface kIidImageSource.
struct IImageSource : ISupports {
  virtual std::u16string SourceText() = 0;
};

// What a form's aggregate offers the renderer (interface
// kIidRenderHtmlImage): its background image written into the stream as an
// image record.
struct IRenderHTMLImage : ISupports {
  virtual void RenderHTMLImage() = 0;
};

// The operations of the renderer that the system uses, in slot order.
class IHTML {
 public:
  virtual int AttachRequestChannel() = 0;                                                      // 0
  virtual int IsServingRequest() = 0;                                                          // 1
  virtual void BeginHtmlPage() = 0;                                                            // 3
  virtual void AddText(int top, int left, int width, int height, std::u16string_view text, int style,
                       int colour) = 0;                                                        // 5
  virtual void AddCheckBox(int top, int left, int width, int height, std::u16string_view name,
                           const std::u16string* text, int checked, int style, int colour,
                           std::u16string_view eventAttributes, std::u16string_view eventScripts) = 0;  // 10
  virtual void AddRadioButton(int top, int left, int width, int height, std::u16string_view value,
                              const std::u16string* text, int checked, int style, int colour,
                              std::u16string_view group, std::u16string_view eventAttributes,
                              std::u16string_view eventScripts) = 0;                           // 11
  virtual void AddRule(int top, int left, int width, int size, int noShade) = 0;              // 12
  virtual void AddPushButton(int top, int left, int width, int height, std::u16string_view name,
                             std::u16string_view text, int ignored, std::u16string_view eventAttributes,
                             std::u16string_view eventScripts) = 0;                            // 15
  virtual void AddImage(int top, int left, int width, int height, std::u16string_view name,
                        std::u16string_view ignoredText, int ignoredInt, std::u16string_view scriptLink,
                        std::u16string_view eventScripts, std::u16string_view altText, std::u16string_view link,
                        int border, int inputImage, ISupports* image, int ignoredFlag) = 0;    // 18
  virtual void AddJavaPanel(int top, int left, int width, int height, const std::u16string* panelName, int count,
                            const std::vector<std::u16string>& controlTexts,
                            const std::u16string* colorString) = 0;                            // 21
  virtual void WritePageBody(int border, std::u16string_view trailer) = 0;                    // 22
  virtual void WritePageHead(int color, ISupports* backgroundImage, const char16_t* title, const char16_t* headTag,
                             const char16_t* linkColor, const char16_t* vlinkColor, const char16_t* bodyTag,
                             const char16_t* style, const char16_t* onLoad, const char16_t* onUnload) = 0;  // 30
  virtual void EndHtmlPage() = 0;                                                              // 31
  virtual int WriteRawData(const void* bytes, int count) = 0;                                 // 35
  virtual int WriteRawLength(int value) = 0;                                                   // 36
  virtual void BuildEventAttributes(ISupports* control, int event, std::u16string* attributes,
                                    std::u16string* scripts, std::u16string_view controlName) = 0;  // 37
  virtual void SetFormHandle(int handle) = 0;                                                  // 38
  virtual int GetFormHandle() = 0;                                                             // 39
  virtual int ForgetFormHandle(int handle) = 0;                                                // 40
  virtual void PushFormHandle(int handle) = 0;                                                 // 41
  virtual int GetSessionId() = 0;                                                              // 43
  virtual void SetSpacerImages(int on) = 0;                                                    // 48

 protected:
  ~IHTML() = default;
};

// The one renderer of the process, made on first use.
IHTML* GetHtmlRenderer();

// The element texts' helpers.
// Colour reference 0x00BBGGRR as six lower-case digits, red first.
std::u16string FormatHtmlColor(int colour);
// With `detectMarkup` (a caption that may hold markup), double quotes become
// "&#34;" and "<" and ">" become "&lt;" and "&gt;" until the text shows markup
// (a "<" with a ">" after it, a ">" with a "<" before it), from where on both
// are copied; a complete character reference ("&nbsp;", "&#233;", "&#xE9;")
// stays as it is and any other "&" becomes "&amp;". Without it the text is a
// quoted attribute value and is escaped as EscapeHtmlAttribute does.
std::u16string EscapeHtmlText(std::u16string_view text, bool detectMarkup);
std::u16string StripShortcutMarks(std::u16string_view text);
// A text for a double-quoted attribute value, or plain text inside an
// element: "&", double quotes, "<" and ">" become character references, so
// that no text ends the attribute or reads as markup. The narrow form is for
// a record's bytes on their way into the page.
std::u16string EscapeHtmlAttribute(std::u16string_view text);
std::string EscapeHtmlAttribute(std::string_view text);

}  // namespace vorn
