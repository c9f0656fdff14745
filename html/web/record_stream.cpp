#include "html/web/record_stream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "html/web/output_channel.h"
#include "platform/text_api.h"

namespace vorn {
namespace {

uint8_t buffer[kHtmlRecordBufferSize];
uint32_t position = 4;
bool immediateMode = false;

void PutLength(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The text in the system code page. ASCII is the same byte in every code
// page the system uses, so only a text with other characters is converted.
std::string_view NarrowText(std::u16string_view text, std::string& scratch) {
  text = text.substr(0, text.find(u'\0'));  // the conversion ends at a zero
  scratch.resize(2 * text.size() + 2);
  size_t i = 0;
  for (; i < text.size() && text[i] < 0x80; ++i) scratch[i] = static_cast<char>(text[i]);
  if (i == text.size()) return std::string_view(scratch.data(), i);
  const std::u16string terminated(text);
  UniToNarrowBuf(terminated.c_str(), scratch.data());
  return std::string_view(scratch.data(), std::strlen(scratch.data()));
}

}  // namespace

void SetHtmlImmediateMode(bool immediate) { immediateMode = immediate; }

bool WriteHtmlValue(int32_t value) {
  uint8_t bytes[4];
  PutLength(bytes, static_cast<uint32_t>(value));
  return WriteToOutputChannel(bytes, 4);
}

bool WriteHtmlRaw(const void* bytes, uint32_t count) { return WriteToOutputChannel(bytes, count); }

void FlushHtmlRecord(bool writeEmpty) {
  if (position == 4 && !writeEmpty) return;
  buffer[position++] = 0;
  PutLength(buffer, position - 4);
  WriteToOutputChannel(buffer, position);
  position = 4;
}

void WriteHtmlText(std::u16string_view text) {
  static std::string scratch;  // reused: the stream is written from the UI thread only
  const std::string_view narrow = NarrowText(text, scratch);
  const uint32_t bytes = static_cast<uint32_t>(narrow.size());
  if (bytes + 1 + 4 > kHtmlRecordBufferSize) {
    FlushHtmlRecord(false);
    for (uint32_t done = 0; done < bytes;) {
      const uint32_t piece = std::min(bytes - done, kHtmlRecordBufferSize);
      uint8_t length[4];
      PutLength(length, piece);
      uint32_t written = 0;
      // A channel that takes nothing of a piece ends the text: no write loops.
      if (!WriteToOutputChannel(length, 4) || !WriteToOutputChannel(narrow.data() + done, piece, &written) ||
          written == 0)
        break;
      done += written;
    }
  } else {
    if (position + bytes + 1 + 1 > kHtmlRecordBufferSize) FlushHtmlRecord(false);
    std::memcpy(buffer + position, narrow.data(), bytes);
    position += bytes;
  }
  if (immediateMode) FlushHtmlRecord(true);
}

}  // namespace vorn
