// The debugger link's protocol over the named pipe "\\.\pipe\DEBUGGER" (a
// number after the name when the debugger was started with one). The
// debugger is the pipe server, the engine the client.
//
// Every message, both ways, is an int32 code and one block; a block is an
// int32 byte count and that many bytes (count 0: no bytes). Requests may
// carry more blocks, which their handler reads. Replies are blocks, or for
// codes 5, 14, 15 and 21 a bare int32 (2 or 3) without a count. Integers are
// 32-bit little-endian; texts are UTF-16 with their terminating zero, so a
// text block of n characters holds 2 x (n + 1) bytes.
//
// Notices, engine to debugger: 0 stop at a line (a DebugStopRecord block,
// then the trace text raw, its byte count at record offset 1204); 1 end of
// link (empty); 4 stopped by an error (a DebugErrorRecord block, then the
// message as a text block); 5 program start (the program's file name); 6
// program finished (empty); 7 client finished (empty, the runtime program).
// After 0 the engine waits until the debugger sends 1 or 0; after 4, 5 and
// 6 until it sends 1. Commands, debugger to engine, are the rows of
// kDebugCommands (debug_agent.cpp); codes above 21 are read and dropped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorn::debuglink {

// Notice codes.
constexpr int32_t kNoticeStop = 0, kNoticeEndOfLink = 1, kNoticeError = 4, kNoticeProgramStart = 5,
                  kNoticeProgramFinished = 6, kNoticeClientFinished = 7;
// Command codes the wait loop itself looks at.
constexpr int32_t kCommandEndLink = 0, kCommandResume = 1, kCommandHandshakeAnswer = 2, kLastCommand = 21;
// What a stop waits for: never sent, so only 0 or 1 end that wait.
constexpr int32_t kWaitAfterStop = 22;
// Bare replies.
constexpr int32_t kReplyScopeClosed = 2, kReplyDone = 3;

// DebugStopRecord: the block of notice 0.
namespace stop_record {
constexpr size_t kSize = 1216;
constexpr size_t kLine = 0;         // int32 line number
constexpr size_t kFileName = 4;     // 1200 bytes: UTF-16, zero-terminated, cut to 260 characters
constexpr size_t kFileNameChars = 260;
constexpr size_t kTraceBytes = 1204;  // int32: 2 x (length + 1) of the trace text that follows, 0 for none
constexpr size_t kCallDepth = 1208;   // int32
constexpr size_t kMarker = 1212;      // int32: the instruction's stop-point marker
}  // namespace stop_record

// DebugErrorRecord: the block of notice 4 (the message follows as a text block).
namespace error_record {
constexpr size_t kSize = 536;
constexpr size_t kFileName = 0;     // 520 bytes: UTF-16, zero-terminated, at most 259 characters
constexpr size_t kFileNameChars = 259;
constexpr size_t kLine = 520;       // int32
constexpr size_t kFrame = 524;      // int32: the call frame's identifier
constexpr size_t kOwnMessage = 528; // int32: 1 when the message is the caller's text, 0 for the pending error's
constexpr size_t kMessageBox = 532; // int32: 1 when the debugger shows the message in a box too
}  // namespace error_record

// DebugVariableRecord: the first block of the replies to 7, 12 and 13.
namespace variable_record {
constexpr size_t kSize = 90;
constexpr size_t kName = 0;         // 66 bytes: UTF-16, zero-terminated, at most 32 characters, cut at "$"
constexpr size_t kNameChars = 32;
constexpr size_t kValue = 66;       // 20 bytes: the value cell: its two payload words (8 bytes each),
                                    // then its type, reserved, flags and system-variable bytes
constexpr size_t kValueSize = 20;
constexpr size_t kZero = 86;        // int32 0
}  // namespace variable_record

// DebugFrameRecord: one per call frame in the reply to 17.
namespace frame_record {
constexpr size_t kSize = 528;
constexpr size_t kFileName = 0;     // 520 bytes: UTF-16, zero-terminated, at most 259 characters
constexpr size_t kFileNameChars = 259;
constexpr size_t kLine = 520;       // int32
constexpr size_t kFrame = 524;      // int32 frame identifier; 0 in the record that ends the list
}  // namespace frame_record

// Handles of the scope commands.
constexpr int32_t kHandleNone = 0, kHandleThis = -1;
constexpr uint32_t kHandlePrivateEntry = 0x80000000u;  // bit 31: an entry of the private-save stack
constexpr uint32_t kHandleMemoryVariable = 0x10000000u, kHandleSystemVariable = 0x20000000u;
// An object's member: 0x3000xxxx with the member's place in the scope.
constexpr uint32_t kHandleObjectMember = 0x30000000u;
// The numbers of objects sent in value cells (the selector of a scope of
// their members): 0x4000xxxx.
constexpr int32_t kObjectNumberBase = 0x40000000;
// A compiled watch that did not compile.
constexpr int32_t kNoWatch = 0xFFFF;

// An int32 into a record, little-endian as the host is.
inline void PutInt32(uint8_t* at, int32_t value) { std::memcpy(at, &value, 4); }

}  // namespace vorn::debuglink
