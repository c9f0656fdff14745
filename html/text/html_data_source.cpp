#include "html/text/html_data_source.h"

#include <algorithm>
#include <cstring>

#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/files.h"
#include "host/os/global_memory.h"
#include "host/os/kernel_objects.h"
#include "html/text/format_html_view.h"
#include "platform/file_kinds.h"

namespace vorn {

namespace {

constexpr FileKind kTextFileKind = 64;

HGLOBAL NewBlock(const void* bytes, size_t size, size_t terminator) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + terminator);
  if (!block) return nullptr;
  void* at = GlobalLock(block);
  if (!at) {
    GlobalFree(block);
    return nullptr;
  }
  if (size) std::memcpy(at, bytes, size);
  GlobalUnlock(block);
  return block;
}

std::string NarrowText(const std::u16string& text) {
  std::string narrow(text.size() * 2 + 2, '\0');
  const int made = text.empty() ? 0
                                : WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                                      narrow.data(), static_cast<int>(narrow.size()), nullptr, nullptr);
  narrow.resize(static_cast<size_t>(std::max(made, 0)));
  return narrow;
}

void PutWord(uint8_t* at, uint32_t value) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(value >> (8 * k));
}

// The file drop block of one narrow name, zero-filled:
//   offset  size  meaning
//   0       4     offset of the name list: 20
//   4       8     the drop point: (0, 0)
//   12      4     dropped on the non-client area: 0
//   16      4     wide names: 0
//   20      n     the name in the system's code page
//   20 + n  2     zeros: the name's end and the list's
HGLOBAL FileDropBlock(const std::string& name) {
  constexpr size_t kHead = 20;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHead + name.size() + 2);
  auto* at = block ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr;
  if (!at) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  PutWord(at, kHead);
  std::memcpy(at + kHead, name.data(), name.size());
  GlobalUnlock(block);
  return block;
}

}  // namespace

HRESULT CHtmlDataSource::QueryGetData(const FORMATETC* format) {
  if (!format || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
  const UINT kind = format->cfFormat;
  return kind == CF_TEXT || kind == CF_UNICODETEXT || kind == CF_HDROP ? S_OK : DV_E_FORMATETC;
}

HRESULT CHtmlDataSource::GetData(const FORMATETC* format, STGMEDIUM* medium) {
  if (QueryGetData(format) != S_OK || !medium) return DV_E_FORMATETC;
  HGLOBAL block = nullptr;
  switch (format->cfFormat) {
    case CF_UNICODETEXT: block = NewBlock(text_.data(), text_.size() * sizeof(char16_t), sizeof(char16_t)); break;
    case CF_TEXT: {
      const std::string narrow = NarrowText(text_);
      block = NewBlock(narrow.data(), narrow.size(), 1);
      break;
    }
    default:
      // A file only when asked outside a drag: a drop within the process
      // takes the text.
      if (FormatHtmlProcess().dragInProgress || !WriteScrapFile()) return DV_E_FORMATETC;
      block = FileDropBlock(NarrowText(scrapFile_));
      break;
  }
  if (!block) return E_OUTOFMEMORY;
  *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
  return S_OK;
}

bool CHtmlDataSource::WriteScrapFile() {
  if (!scrapFile_.empty()) return true;
  const std::u16string name = MakeScrapFileName(text_, kTextFileKind);
  // Made new or not at all: an existing file of that name is left alone.
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string narrow = NarrowText(text_);
  DWORD written = 0;
  const bool whole = narrow.empty() || (WriteFile(file, narrow.data(), static_cast<DWORD>(narrow.size()), &written,
                                                  nullptr) &&
                                        written == narrow.size());
  CloseHandle(file);
  if (!whole) {
    DeleteFileW(name.c_str());
    return false;
  }
  scrapFile_ = name;
  return true;
}

void CHtmlDataSource::DeleteScrapFile() {
  if (scrapFile_.empty()) return;
  DeleteFileW(scrapFile_.c_str());
  scrapFile_.clear();
}

}  // namespace vorn
