/*
 * Converts one memo or BLOB value as a dialogue with the engine. BlobXFormHandler allocates the
 * work buffer at the start, frees it at the end, and picks the row of kNegotiations that sets the
 * first state and the line-break rules. xMemo2Memo runs from r.state until it needs bytes moved,
 * fills in a request, stores the state that takes the result and returns 1; the next call goes on
 * from there. Between calls the progress lives in the record and one MemoTransformContext, so the
 * work buffer must stay untouched while part of it is still to be written.
 */
#include "data/workarea/memo_transforms.h"

#include <cstring>
#include <iterator>
#include <new>

#include "engine/interp/errors.h"
#include "vxe/session.h"

namespace vorn::data {

namespace {

constexpr size_t kWorkSize = 4096;
constexpr uint16_t kFormattedHeaderSize = 8;
constexpr uint32_t kRestOfValue = 0xFFFFFFFFu;
constexpr uint32_t kStateEndAfterWrite = 44;  // ours: the value ends after the segment just written
constexpr unsigned kErrorNoMemory = 107;

// Scan results (and the scan flags that make them end a segment).
enum ScanResult : int {
  kNothing = 0, kOtherControl = 1, kCrLf = 2, kLoneCr = 4, kLoneLf = 8, kSoftReturn = 16, kCrAtEnd = 32,
  kEndOfText = 64, kFormFeed = 128,
};

// The kinds of a row: one or two native kinds, or every kind above (or
// from) 768, which belong to other drivers.
struct Kinds {
  uint16_t a, b;
  uint16_t from = 0;  // 769: above 768; 768: 768 and above
  // A row with from = 769 takes kind 0 and kinds from 769 up, but not 768; a row without from
  // takes just a and b.
  bool Match(uint16_t k) const { return k == a || k == b || (from && k >= from); }
};
struct Negotiation {
  Kinds source, destination;
  // The scan flags are ScanResult bits: 51 is 32 + 16 + 2 + 1, so a CR LF, a soft return, another
  // control byte and a CR at the buffer's end stop the scan, while 256 matches no result.
  // headerState is where the work goes on once a table or the size has been fetched. A finalState
  // of 7 fills in the header that state 0 left blank; 43 just ends.
  uint16_t firstState, scanFlags, finalState, headerState;
};
// clang-format off
const Negotiation kNegotiations[] = {
    //  source              destination          first flags final header
    {{262, 262},          {264, 264},          10,   40,   7,    0},
    {{262, 262},          {515, 515},          10,   40,   43,   3},
    {{262, 262},          {0, 0, 769},         10,   256,  43,   13},
    {{264, 264},          {262, 262},          10,   98,   43,   1},
    {{264, 264},          {264, 264},          10,   256,  43,   16},
    {{264, 264},          {515, 515, 769},     10,   96,   43,   1},
    {{265, 265},          {520, 520},          24,   256,  43,   25},
    {{266, 521},          {515, 515, 768},     42,   256,  43,   3},
    {{515, 515},          {262, 262},          10,   51,   43,   3},
    {{515, 515},          {264, 264},          10,   49,   7,    0},
    {{515, 515},          {0, 0, 769},         9,    256,  43,   13},
    {{520, 520},          {265, 265},          24,   256,  43,   36},
    {{520, 520},          {515, 515},          42,   256,  43,   3},
    {{0, 0, 769},         {262, 515},          10,   256,  43,   13},
    {{0, 0, 769},         {264, 264},          10,   49,   7,    0},
};
// clang-format on

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Built byte by byte, low byte first, so p needs no alignment: the bytes 70 11 01 00 (hex) give
// 0x00011170, which is 70000.
uint32_t Long(const uint8_t* p) { return Word(p) | static_cast<uint32_t>(Word(p + 2)) << 16; }
void PutWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void FreeTranslation(MemoTransformContext& c) {
  delete[] c.translation;
  c.translation = nullptr;
}

// A request of the engine, then the state that follows it.
uint16_t Ask(vxe::BlobTransformRecord& r, int32_t request, uint32_t next) {
  r.request = request;
  r.state = next;
  return 1;
}

// A request of the engine: read `length` bytes into the work buffer.
uint16_t Read(vxe::BlobTransformRecord& r, MemoTransformContext& c, uint32_t length, uint32_t next) {
  r.buffer = c.work;
  r.request = vxe::kXformRead;
  r.length = length;
  r.state = next;
  return 1;
}

// Write `length` bytes of the work buffer from `from` (translated first
// when there is a table); the total counts them.
uint16_t Write(vxe::BlobTransformRecord& r, MemoTransformContext& c, size_t from, size_t length, uint32_t next,
               bool counted = true) {
  // The table is applied in place, so bytes passed here a second time would be translated twice.
  if (c.translation) MemoTranslateBytes(c.work + from, length, c.translation);
  r.buffer = c.work + from;
  r.request = vxe::kXformWrite;
  r.length = static_cast<uint32_t>(length);
  r.state = next;
  if (counted) c.total += static_cast<int32_t>(length);
  return 1;
}

}  // namespace

// Looks only at bytes below 32. A hit leaves scanPosition on the first control byte and their
// number in controlCount; with no hit scanPosition becomes inBuffer. The caller has to move past
// the control bytes before it scans again.
int MemoScanLine(MemoTransformContext& c) {
  const uint8_t* b = c.work;
  const bool full = c.inBuffer == kWorkSize;
  for (size_t i = c.scanPosition; i < c.inBuffer; ++i) {
    const uint8_t ch = b[i];
    if (ch >= 32) continue;
    int result = kOtherControl;
    uint16_t count = 1;
    size_t at = i;
    switch (ch) {
      case 0: case 26: result = kEndOfText; break;
      case 9: case 20: case 21: result = kNothing; break;
      case 10:
        result = kLoneLf;
        // 141 is above 31 and was passed over, so the pair is recognised at its LF and the
        // position steps back one byte to cover both.
        if ((c.scanFlags & kSoftReturn) && i > 0 && b[i - 1] == 141) result = kSoftReturn, count = 2, at = i - 1;
        break;
      case 12: result = kFormFeed; break;
      case 13:
        // A CR that ends a full buffer may be the first of a pair the next one completes.
        if (i + 1 == c.inBuffer && full && (c.scanFlags & (kCrLf | kLoneLf))) result = kCrAtEnd;
        else if (i + 1 < c.inBuffer && b[i + 1] == 10) result = kCrLf, count = 2;
        else result = kLoneCr;
        break;
      default: break;
    }
    // A control byte whose bit is not among the flags stays in the text and the scan goes on.
    if (result != kNothing && (c.scanFlags & result)) {
      c.scanPosition = static_cast<uint16_t>(at);
      c.controlCount = count;
      return result;
    }
    // Without this step the LF of a CR LF would be met again as a lone LF. With flags 40 a CR LF
    // thus passes unchanged and a bare LF stops the scan.
    if (count == 2 && at == i) ++i;  // the pair stays in the segment
  }
  c.scanPosition = c.inBuffer;
  c.controlCount = 0;
  // The LF of a soft return may be the first byte of the next read. Reporting kCrAtEnd makes state
  // 5 step back one byte and read the 141 again with what follows it.
  if ((c.scanFlags & kSoftReturn) && full && c.inBuffer > 0 && b[c.inBuffer - 1] == 141) {
    c.scanPosition = static_cast<uint16_t>(c.inBuffer - 1);
    c.controlCount = 1;
    return kCrAtEnd;
  }
  return kNothing;
}

void MemoTranslateBytes(uint8_t* bytes, size_t count, const uint8_t* table) {
  for (size_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
}

// Gives the XOR of the bytes: whole words are combined first, then the two halves folded. For 1,
// 2, 4 the sum is 1 ^ 0x0402 = 0x0403, and 3 ^ 4 = 7. Because it is a plain XOR, state 35 can
// combine the results of separate blocks, whatever their lengths.
uint8_t MemoChecksum(const uint8_t* bytes, size_t count) {
  uint16_t sum = 0;
  size_t i = 0;
  if (count % 2) sum ^= bytes[i++];
  for (; i + 2 <= count; i += 2) sum ^= Word(bytes + i);
  return static_cast<uint8_t>((sum & 0xFF) ^ (sum >> 8));
}

uint16_t BlobXFormHandler(uint16_t, uintptr_t clientData, void* info) {
  auto& c = *reinterpret_cast<MemoTransformContext*>(clientData);
  auto& r = *static_cast<vxe::BlobTransformRecord*>(info);
  switch (r.request) {
    case vxe::kXformBegin:
      // A buffer still held from an earlier value is freed first. The scan flags and the final and
      // header states are left alone here, as the negotiation sets them.
      delete[] c.work;
      c.work = new (std::nothrow) uint8_t[kWorkSize]();
      if (!c.work) ThrowRuntimeError(kErrorNoMemory);
      r.buffer = c.work;
      r.bufferSize = static_cast<int16_t>(kWorkSize);  // 4096 fits the 16-bit size
      r.offset = 0;
      r.size = 0;
      // Text without a header states no length, so the largest int32 keeps each read at 4096 bytes
      // until one comes back short. State 2 replaces it with the length from the header.
      c.remaining = 2147483647;
      c.total = 0;
      FreeTranslation(c);
      return 1;
    case vxe::kXformEnd:
      delete[] c.work;
      c.work = nullptr;
      FreeTranslation(c);
      r.bufferSize = 0;
      r.buffer = nullptr;
      return 1;
    case vxe::kXformNegotiate:
      for (const Negotiation& n : kNegotiations) {
        if (!n.source.Match(r.sourceKind) || !n.destination.Match(r.destinationKind)) continue;
        // The chosen row is copied into the record and the context, because xMemo2Memo does not
        // consult the table itself.
        r.state = n.firstState;
        c.scanFlags = n.scanFlags;
        c.finalState = n.finalState;
        c.headerState = n.headerState;
        r.transform = xMemo2Memo;
        return 4;
      }
      return 2;  // no transform: the value is copied as it is
    default: return 0;
  }
}

// A return of 1 means that the record holds a request, 2 that there is nothing more to ask;
// continue changes state within the same call. After a read, r.length is taken as the number of
// bytes that arrived, so it is compared with what was asked for.
uint16_t xMemo2Memo(uint16_t, uintptr_t clientData, vxe::BlobTransformRecord* record) {
  auto& c = *reinterpret_cast<MemoTransformContext*>(clientData);
  auto& r = *record;
  if (!c.work) return 2;
  for (;;) {
    switch (r.state) {
      case 0:  // the formatted memo's header, written at the end
        std::memset(c.work, 0, kFormattedHeaderSize);
        // The text's length is not known yet, so eight zero bytes hold the place until state 7.
        // They are not counted, which keeps total to the text alone.
        return Write(r, c, 0, kFormattedHeaderSize, 3, false);
      case 1: return Read(r, c, kFormattedHeaderSize, 2);
      case 2: {
        const uint16_t n = Word(c.work);
        if (r.length < kFormattedHeaderSize || n == 0 || Word(c.work + 2) != 0) return 2;
        c.remaining = static_cast<int32_t>(Long(c.work + 4));
        // The text starts after the count and its six-byte entries: at 1 * 6 + 2 = 8 for one
        // entry, at 14 for two.
        r.offset = n * 6 + 2;
        r.state = 3;
        continue;
      }
      case 3: {
        const uint32_t n = static_cast<uint32_t>(std::min<int64_t>(c.remaining, kWorkSize));
        return Read(r, c, n, 4);
      }
      case 4:
        c.scanPosition = c.segmentStart = 0;
        c.inBuffer = static_cast<uint16_t>(r.length);
        c.remaining -= static_cast<int32_t>(r.length);
        // A short read marks the end of the text; after a full one state 5 goes back to state 3
        // for more.
        c.lastReadFull = r.length == kWorkSize;
        r.state = 5;
        continue;
      case 5: {
        const int result = MemoScanLine(c);
        const size_t start = c.segmentStart, at = c.scanPosition;
        const size_t next = at + c.controlCount;
        // Moved past the control bytes before any write is asked for, so that state 5 scans the
        // rest of the same buffer when it resumes.
        c.segmentStart = c.scanPosition = static_cast<uint16_t>(next);
        switch (result) {
          case kOtherControl:
            if (at > start) return Write(r, c, start, at - start, kStateEndAfterWrite);
            r.state = kStateEndAfterWrite;
            continue;
          case kCrLf:  // the pair becomes one LF
            // For "ab", CR, LF, "cd" the position is 2: the CR's place takes the LF, three bytes
            // are written, and the next segment starts at 4.
            c.work[at] = 10;
            return Write(r, c, start, at + 1 - start, 5);
          case kLoneLf:
            if (next == c.inBuffer && c.lastReadFull) {
              // Read on from the LF: what follows decides.
              r.offset -= 1;
              c.remaining += 1;
              if (at > start) return Write(r, c, start, at - start, 3);
              r.state = 3;
              continue;
            }
            // The segment ends with CR LF: the LF's place takes the CR and
            // the byte after it, saved, the LF.
            c.savedByte = next < kWorkSize ? c.work[next] : 0;
            c.work[at] = 13;
            if (next < kWorkSize) c.work[next] = 10;
            return Write(r, c, start, at + 2 - start, 6);
          case kCrAtEnd:
            // The bytes at the buffer's end go back to the source, in the offset as well as in the
            // count still to read, so the next read starts with them and shows whether an LF
            // follows.
            r.offset -= static_cast<int32_t>(c.controlCount);
            c.remaining += c.controlCount;
            if (at > start) return Write(r, c, start, at - start, c.lastReadFull ? 3 : c.finalState);
            r.state = c.lastReadFull ? 3 : c.finalState;
            continue;
          case kEndOfText:
            // What follows the end mark is not read; the text before it is still written.
            if (at > start) return Write(r, c, start, at - start, c.finalState);
            r.state = c.finalState;
            continue;
          case kNothing: {  // the buffer is done: read on, or the text is
            const uint32_t following = c.lastReadFull ? 3 : c.finalState;
            if (at > start) return Write(r, c, start, at - start, following);
            r.state = following;
            continue;
          }
          default:  // a soft return (or another ending the flags ask for): dropped
            if (at > start) return Write(r, c, start, at - start, 5);
            r.state = 5;
            continue;
        }
      }
      case 6:
        if (c.segmentStart < kWorkSize) c.work[c.segmentStart] = static_cast<uint8_t>(c.savedByte);
        r.state = 5;
        continue;
      case 7: {  // the formatted memo's header: one entry, the text's length
        PutWord(c.work, 1);
        PutWord(c.work + 2, 0);
        // The low word goes first: a total of 70000 is stored as 4464 and 1, since 70000 - 65536 =
        // 4464.
        PutWord(c.work + 4, static_cast<uint16_t>(c.total));
        PutWord(c.work + 6, static_cast<uint16_t>(static_cast<uint32_t>(c.total) >> 16));
        r.buffer = c.work;
        r.request = vxe::kXformWriteAtStart;
        r.length = kFormattedHeaderSize;
        r.state = 43;
        return 1;
      }
      case 9:
        return Ask(r, vxe::kXformPresentation, 12);
      case 10:
        r.buffer = c.work;
        r.request = vxe::kXformTranslation;
        r.length = 0;
        r.state = 11;
        return 1;
      case 11:
        // Any other length means no table, and the text is written untranslated. The table needs
        // memory of its own, because the next read overwrites the work buffer.
        if (r.length == 256) {
          FreeTranslation(c);
          c.translation = new (std::nothrow) uint8_t[256];
          if (!c.translation) ThrowRuntimeError(kErrorNoMemory);
          std::memcpy(c.translation, c.work, 256);
        }
        r.state = c.headerState;
        continue;
      case 12:
        // A size of 22 leads to the translation table and then to the header state; any other
        // value has the whole source copied in one request.
        if (r.size == 22) {
          r.state = 10;
          continue;
        }
        return Ask(r, vxe::kXformSize, 15);
      case 13: return Read(r, c, kWorkSize, 14);
      case 14:
        c.inBuffer = static_cast<uint16_t>(r.length);
        if (r.length == 0) return 2;
        // 10000 bytes go through as 4096, 4096 and 1808, and the short block ends the loop. When
        // the length is a multiple of 4096, the empty read that follows ends it in state 14.
        return Write(r, c, 0, r.length, r.length == kWorkSize ? 13 : 43);
      case 15:
        r.request = vxe::kXformCopyRest;
        r.offset = 0;
        r.length = r.size;
        r.state = 43;
        return 1;
      case 16:
        return Ask(r, vxe::kXformSize, 17);
      case 17:
        c.total = static_cast<int32_t>(r.size);
        r.offset = 0;
        return Read(r, c, 2, 18);
      case 18:
        if (r.length != 2) return 2;
        return Write(r, c, 0, 2, 19, false);
      case 19:
        c.controlCount = Word(c.work);
        // Takes off the directory: with a size of 114 and two entries, 114 - 14 = 100 bytes remain
        // for the entries' contents.
        c.total -= c.controlCount * 6 + 2;
        return Read(r, c, c.controlCount * 6u, 20);
      case 20:
        if (r.length != c.controlCount * 6u) return 2;
        return Write(r, c, 0, r.length, 21, false);
      case 21:
        if (c.controlCount < 1 || c.controlCount > 20 || Word(c.work) != 0) return 2;
        // The count was read apart from the entries, so the first entry's length is at 2 here and
        // not at 4 as in state 2.
        c.remaining = static_cast<int32_t>(Long(c.work + 2));
        c.total -= c.remaining;
        r.state = 22;
        continue;
      case 22: {
        const uint32_t n = static_cast<uint32_t>(std::min<int64_t>(c.remaining, kWorkSize));
        if (n == 0) return 2;
        c.remaining -= static_cast<int32_t>(n);
        return Read(r, c, n, 23);
      }
      case 23: {
        if (r.length == 0) return 2;
        uint32_t next = 22;
        if (c.remaining <= 0) {
          // The first entry's text is done; what the other entries hold follows untranslated.
          FreeTranslation(c);
          // With 100 bytes of contents and a first entry of 60, total holds 40 at this point. It
          // becomes the new remaining count for a second round through states 22 and 23, and its
          // zero then ends that round.
          c.remaining = c.total;
          c.total = 0;
          if (c.remaining <= 0) next = c.finalState;
        }
        return Write(r, c, 0, r.length, next, false);
      }
      case 24:
        r.request = vxe::kXformSize;
        r.state = c.headerState;
        return 1;
      // An OLE object of a .db table into a DBF table's: the directory
      // checked, the object's stream read through for its class name and
      // presentation, the DBF object's header written, then the stream and
      // its checksum.
      case 25:
        c.remaining = static_cast<int32_t>(r.size);
        r.offset = 0;
        return Read(r, c, 2, 26);
      case 26: {
        const uint16_t n = r.length == 2 ? Word(c.work) : 0;
        if (n != 1 && n != 2) return 2;
        c.controlCount = n;
        return Read(r, c, n * 6u + 2, 27);
      }
      case 27: {
        const uint16_t n = c.controlCount;
        if (r.length < n * 6u + 2 || Word(c.work) != 512) return 2;
        int64_t sum = 2 + 6 * n;
        // The directory and the lengths of its entries must add up to the whole value: one entry
        // of 1242 bytes needs a size of 8 + 1242 = 1250. The sum is 64 bits wide, so large lengths
        // cannot wrap round to a match. The word behind the last entry must not be zero.
        for (uint16_t i = 0; i < n; ++i) sum += Long(c.work + 2 + 6 * i);
        if (sum != c.remaining || Word(c.work + 2 + 6 * (n - 1) + 4) == 0) return 2;
        r.offset += 240;
        // The stream is gone through twice, first for its names and then for copying, so its start
        // is kept here for state 33.
        c.total = r.offset;
        c.checksum = 0;
        return Read(r, c, 12, 28);
      }
      case 28: {
        if (r.length < 12) return 2;
        c.objectKind = Long(c.work + 4);
        const uint16_t length = Word(c.work + 8);
        // Kind 3 has no class name to collect: the length just read is that of the presentation
        // name, and states 29 to 32 are skipped.
        if (c.objectKind == 3) {
          c.presentationSize = length;
          c.classNameLength = 0;
          if (length + 8u > kWorkSize / 2) return 2;
          return Read(r, c, length + 8u, 33);
        }
        c.classNameLength = length;
        // The name may have at most 1020 bytes. Kept at the buffer's end, it then starts at 3076
        // or later, clear of the first 2048 bytes that later reads may fill.
        if (length + 4u > kWorkSize / 4) return 2;
        return Read(r, c, length + 4u, 29);
      }
      case 29: {
        const uint16_t length = c.classNameLength;
        if (r.length < length + 4u) return 2;
        // The following reads reuse the front of the buffer, so the class name is moved to its
        // end. The four bytes behind the name tell how far to skip, and states 30 and 31 skip two
        // more parts in the same way.
        std::memmove(c.work + kWorkSize - length, c.work, length);
        r.offset += static_cast<int32_t>(Long(c.work + length));
        return Read(r, c, 4, 30);
      }
      case 30:
        if (r.length < 4) return 2;
        r.offset += static_cast<int32_t>(Long(c.work));
        return Read(r, c, 4, 31);
      case 31:
        if (r.length < 4) return 2;
        r.offset += static_cast<int32_t>(Long(c.work)) + (c.objectKind == 2 ? 0 : 8);
        return Read(r, c, 12, 32);
      case 32:
        c.presentationSize = r.length >= 12 ? Word(c.work + 8) : 0;
        if (c.presentationSize + 8u > kWorkSize / 2) return 2;
        return Read(r, c, c.presentationSize + 8u, 33);
      case 33: {
        // The header is made in the buffer's second half, behind the
        // presentation name and picture size just read.
        const uint16_t classLength = c.classNameLength;
        const uint8_t* className = c.work + kWorkSize - classLength;
        uint8_t* h = c.work + kWorkSize / 2;
        bool extents = false;
        for (const char* known : {"METAFILEPICT", "BITMAP", "DIB"}) {
          // The closing zero is compared too, so a longer name that merely begins with "DIB" does
          // not match. Without a match, or when the read came back short, both extents are written
          // as 0.
          const size_t n = std::strlen(known) + 1;
          extents |= r.length >= c.presentationSize + 8u && c.presentationSize >= n &&
                     std::memcmp(c.work, known, n) == 0;
        }
        PutWord(h, 0x1C15);
        // A class name of 8 bytes gives a header of 9 + 8 + 20 = 37 bytes, the same as the 29 + 8
        // written below.
        PutWord(h + 2, static_cast<uint16_t>(9 + classLength + 20));
        PutWord(h + 4, static_cast<uint16_t>(c.objectKind));
        PutWord(h + 6, static_cast<uint16_t>(c.objectKind >> 16));
        PutWord(h + 8, 9);
        PutWord(h + 10, classLength);
        PutWord(h + 12, 20);
        PutWord(h + 14, 29);
        PutWord(h + 16, extents ? Word(c.work + c.presentationSize) : 0);
        PutWord(h + 18, extents ? Word(c.work + c.presentationSize + 4) : 0);
        std::memcpy(h + 20, "TazraObj", 9);
        // Source and target can overlap: a name of 1020 bytes lies from 3076 on, while its place
        // in the header runs from 2077 to 3097. Hence memmove and not memcpy.
        std::memmove(h + 29, className, classLength);
        c.remaining -= c.total;
        // Back to the start of the stream, which states 34 and 35 now copy block by block.
        r.offset = c.total;
        r.buffer = h;
        r.request = vxe::kXformWrite;
        r.length = 29u + classLength;
        r.state = 34;
        return 1;
      }
      case 34: {
        if (c.remaining <= 0) {
          // The trailer can only be made here, after the last block has gone into the checksum.
          PutWord(c.work, static_cast<uint16_t>(0xAD00u | c.checksum));
          PutWord(c.work + 2, 0xFE05);
          return Write(r, c, 0, 4, 43, false);
        }
        const uint32_t n = static_cast<uint32_t>(std::min<int64_t>(c.remaining, kWorkSize));
        c.remaining -= static_cast<int32_t>(n);
        return Read(r, c, n, 35);
      }
      case 35:
        // Without this, empty reads could repeat without end; with it state 34 goes on to write
        // the trailer.
        if (r.length == 0) c.remaining = 0;  // the source ended early
        c.checksum ^= MemoChecksum(c.work, r.length);
        return Write(r, c, 0, r.length, 34, false);
      // A DBF table's OLE object into a .db table's: its header checked, the
      // .db directory written, then the stream without the trailer.
      case 36:
        c.remaining = static_cast<int32_t>(r.size);
        r.offset = 0;
        return Read(r, c, 4, 37);
      case 37: {
        if (r.length < 4 || Word(c.work) != 0x1C15) return 2;
        c.headerLength = Word(c.work + 2);
        if (c.headerLength < 20 || c.headerLength - 4u > kWorkSize) return 2;
        return Read(r, c, c.headerLength - 4u, 38);
      }
      case 38: {
        // The first four header bytes were read in state 37, so the two name lengths, at 8 and 10
        // in the header, are at 4 and 6 in the buffer.
        if (r.length < c.headerLength - 4u || Word(c.work + 4) + Word(c.work + 6) + 20 != c.headerLength) return 2;
        // Header and four-byte trailer are left out: a value of 1041 bytes with a header of 37
        // holds 1000 bytes of data. The directory then states 1000 + 242 = 1242, and 250 bytes are
        // written in front of the data.
        const int32_t data = c.remaining - c.headerLength - 4;
        if (data < 0) return 2;
        const uint32_t directoryLength = static_cast<uint32_t>(data) + 242;
        std::memset(c.work, 0, 250);
        PutWord(c.work, 1);
        PutWord(c.work + 2, 512);
        PutWord(c.work + 4, static_cast<uint16_t>(directoryLength));
        PutWord(c.work + 6, static_cast<uint16_t>(directoryLength >> 16));
        PutWord(c.work + 8, 1);
        c.total = data;
        return Write(r, c, 0, 250, 40, false);
      }
      case 40: {
        if (c.total <= 0) return 2;
        const uint32_t n = static_cast<uint32_t>(std::min<int64_t>(c.total, kWorkSize));
        c.total -= static_cast<int32_t>(n);
        return Read(r, c, n, 41);
      }
      case 41:
        if (r.length == 0) c.total = 0;  // the source ended early
        return Write(r, c, 0, r.length, 40, false);
      case 42:
        r.request = vxe::kXformCopyRest;
        // Starts behind a directory of one entry, which takes eight bytes.
        r.offset = 8;
        r.length = kRestOfValue;  // the rest of the value, stated as such
        r.state = 43;
        return 1;
      case kStateEndAfterWrite:
        return Ask(r, vxe::kXformEndValue, 43);
      case 43:
      default: return 2;
    }
  }
}

void RegisterBlobTransform() {
  static MemoTransformContext context;
  static vxe::BlobTransformRecord buffer;
  // The context is freed and reset before it is registered again, because assigning a new one
  // would lose the old pointers. Context and record are static since the engine is given their
  // addresses; all conversions share them, so two must not run at the same time.
  delete[] context.work;
  FreeTranslation(context);
  context = MemoTransformContext{};
  vxe::RegisterCallback(0, vxe::kCallbackDataTransform, reinterpret_cast<uintptr_t>(&context), &buffer,
                        sizeof buffer, BlobXFormHandler);
}

}  // namespace vorn::data
