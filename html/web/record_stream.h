// The HTML record stream: texts leave the renderer as length-prefixed
// records on the output channel (output_channel.h). Written by the renderer
// only; read by the form's page writer and by whatever listens on a pipe.
//
// Byte layout of the stream (integers little-endian):
//   offset  size  meaning
//   0       4     L, a signed length
//   4       L     L bytes
// A text record holds system-code-page bytes and one terminating zero,
// counted in L (an empty text: 01 00 00 00 00). A text whose bytes + 1 + 4
// exceed 16,384 goes out, after the pending buffer, as pieces of at most
// 16,384 bytes each with its length and no zero. The page head starts with
// L = 0 and nothing after it; a page ends with L = -1. Raw data (image files)
// is put in the stream unchanged, its length written by the caller.
//
// One buffer of 16,384 bytes, its first four bytes the pending record's
// length, collects the texts: in immediate mode every text is a record of
// its own (also an empty one), in buffered mode texts are joined until the
// buffer is full or the page ends.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

inline constexpr uint32_t kHtmlRecordBufferSize = 16384;

void SetHtmlImmediateMode(bool immediate);
// Writes a text (converted to the system code page, unconvertible characters
// as its replacement character).
void WriteHtmlText(std::u16string_view text);
// Writes the pending buffer as one record; nothing when it is empty unless
// `writeEmpty`.
void FlushHtmlRecord(bool writeEmpty);
// The 32-bit value as it is, and raw bytes, straight to the channel.
bool WriteHtmlValue(int32_t value);
bool WriteHtmlRaw(const void* bytes, uint32_t count);

}  // namespace vorn
