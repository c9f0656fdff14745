// GRAFQUERY's one export. A host loads the library by name and finds
// QueryOpen by name; the file name and database it passes are not used.
#include "queryeditor/form/query_open.h"

extern "C" __attribute__((visibility("default"))) vorn::HWND QueryOpen(vorn::HWND parent, const char* fileName,
                                                                      const char* database) {
  (void)fileName;
  (void)database;
  return vorn::queryeditor::OpenQueryEditor(parent);
}
