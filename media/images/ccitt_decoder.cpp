/*
 * Builds one lookup table per colour from strings of code bits, then decodes rows by looking up
 * the next 13 bits of the data over and over. Each lookup gives a run and the number of bits to
 * consume, and the bit reader carries the position from one lookup and one row to the next. The
 * tables are built on first use and then shared by later calls. Decoding gives up at the first
 * code or run it cannot accept, with the rows before it already written.
 */
#include "media/images/ccitt_decoder.h"

#include <array>
#include <cstring>

namespace vorn {

namespace {

struct Code {
  uint16_t run;
  const char* bits;  // most significant bit first
};

// White terminating codes, 0 to 63.
constexpr Code kWhiteTerminating[] = {
    {0, "00110101"},  {1, "000111"},    {2, "0111"},      {3, "1000"},      {4, "1011"},      {5, "1100"},
    {6, "1110"},      {7, "1111"},      {8, "10011"},     {9, "10100"},     {10, "00111"},    {11, "01000"},
    {12, "001000"},   {13, "000011"},   {14, "110100"},   {15, "110101"},   {16, "101010"},   {17, "101011"},
    {18, "0100111"},  {19, "0001100"},  {20, "0001000"},  {21, "0010111"},  {22, "0000011"},  {23, "0000100"},
    {24, "0101000"},  {25, "0101011"},  {26, "0010011"},  {27, "0100100"},  {28, "0011000"},  {29, "00000010"},
    {30, "00000011"}, {31, "00011010"}, {32, "00011011"}, {33, "00010010"}, {34, "00010011"}, {35, "00010100"},
    {36, "00010101"}, {37, "00010110"}, {38, "00010111"}, {39, "00101000"}, {40, "00101001"}, {41, "00101010"},
    {42, "00101011"}, {43, "00101100"}, {44, "00101101"}, {45, "00000100"}, {46, "00000101"}, {47, "00001010"},
    {48, "00001011"}, {49, "01010010"}, {50, "01010011"}, {51, "01010100"}, {52, "01010101"}, {53, "00100100"},
    {54, "00100101"}, {55, "01011000"}, {56, "01011001"}, {57, "01011010"}, {58, "01011011"}, {59, "01001010"},
    {60, "01001011"}, {61, "00110010"}, {62, "00110011"}, {63, "00110100"},
};
// White make-up codes, 64 to 1728.
constexpr Code kWhiteMakeUp[] = {
    {64, "11011"},       {128, "10010"},      {192, "010111"},     {256, "0110111"},    {320, "00110110"},
    {384, "00110111"},   {448, "01100100"},   {512, "01100101"},   {576, "01101000"},   {640, "01100111"},
    {704, "011001100"},  {768, "011001101"},  {832, "011010010"},  {896, "011010011"},  {960, "011010100"},
    {1024, "011010101"}, {1088, "011010110"}, {1152, "011010111"}, {1216, "011011000"}, {1280, "011011001"},
    {1344, "011011010"}, {1408, "011011011"}, {1472, "010011000"}, {1536, "010011001"}, {1600, "010011010"},
    {1664, "011000"},    {1728, "010011011"},
};
// Black terminating codes, 0 to 63.
constexpr Code kBlackTerminating[] = {
    {0, "0000110111"},    {1, "010"},           {2, "11"},            {3, "10"},            {4, "011"},
    {5, "0011"},          {6, "0010"},          {7, "00011"},         {8, "000101"},        {9, "000100"},
    {10, "0000100"},      {11, "0000101"},      {12, "0000111"},      {13, "00000100"},     {14, "00000111"},
    {15, "000011000"},    {16, "0000010111"},   {17, "0000011000"},   {18, "0000001000"},   {19, "00001100111"},
    {20, "00001101000"},  {21, "00001101100"},  {22, "00000110111"},  {23, "00000101000"},  {24, "00000010111"},
    {25, "00000011000"},  {26, "000011001010"}, {27, "000011001011"}, {28, "000011001100"}, {29, "000011001101"},
    {30, "000001101000"}, {31, "000001101001"}, {32, "000001101010"}, {33, "000001101011"}, {34, "000011010010"},
    {35, "000011010011"}, {36, "000011010100"}, {37, "000011010101"}, {38, "000011010110"}, {39, "000011010111"},
    {40, "000001101100"}, {41, "000001101101"}, {42, "000011011010"}, {43, "000011011011"}, {44, "000001010100"},
    {45, "000001010101"}, {46, "000001010110"}, {47, "000001010111"}, {48, "000001100100"}, {49, "000001100101"},
    {50, "000001010010"}, {51, "000001010011"}, {52, "000000100100"}, {53, "000000110111"}, {54, "000000111000"},
    {55, "000000100111"}, {56, "000000101000"}, {57, "000001011000"}, {58, "000001011001"}, {59, "000000101011"},
    {60, "000000101100"}, {61, "000001011010"}, {62, "000001100110"}, {63, "000001100111"},
};
// Black make-up codes, 64 to 1728.
constexpr Code kBlackMakeUp[] = {
    {64, "0000001111"},     {128, "000011001000"},   {192, "000011001001"},   {256, "000001011011"},
    {320, "000000110011"},  {384, "000000110100"},   {448, "000000110101"},   {512, "0000001101100"},
    {576, "0000001101101"}, {640, "0000001001010"},  {704, "0000001001011"},  {768, "0000001001100"},
    {832, "0000001001101"}, {896, "0000001110010"},  {960, "0000001110011"},  {1024, "0000001110100"},
    {1088, "0000001110101"}, {1152, "0000001110110"}, {1216, "0000001110111"}, {1280, "0000001010010"},
    {1344, "0000001010011"}, {1408, "0000001010100"}, {1472, "0000001010101"}, {1536, "0000001011010"},
    {1600, "0000001011011"}, {1664, "0000001100100"}, {1728, "0000001100101"},
};
// Extended make-up codes of both colours, 1792 to 2560.
constexpr Code kExtendedMakeUp[] = {
    {1792, "00000001000"},  {1856, "00000001100"},  {1920, "00000001101"},  {1984, "000000010010"},
    {2048, "000000010011"}, {2112, "000000010100"}, {2176, "000000010101"}, {2240, "000000010110"},
    {2304, "000000010111"}, {2368, "000000011100"}, {2432, "000000011101"}, {2496, "000000011110"},
    {2560, "000000011111"},
};
// The end-of-line code: a row never holds it here.
constexpr const char* kEndOfLine = "000000000001";

// The longest code is 13 bits: the next 13 bits of the data index a table
// of the code they start with (its run and length; length 0: no code).
constexpr int kLongestCode = 13;
// Marks the end-of-line entry. The longest run in the tables is 2560, so 65535 cannot be mistaken
// for a real one.
constexpr uint16_t kEndOfLineRun = 0xFFFF;
struct Entry {
  uint16_t run = 0;
  uint8_t length = 0;
};
using Table = std::array<Entry, size_t{1} << kLongestCode>;

// Fills each index whose leading bits are the code, so that the bits following it in the data do
// not matter at lookup. Black run 2, "11", has code 3 and length 2: the shift is 11 and it takes
// indices 6144 to 8191. The string must be no longer than 13 characters, or the shift would go
// negative.
void Enter(Table& table, uint16_t run, const char* bits) {
  const size_t length = std::strlen(bits);
  uint32_t code = 0;
  for (size_t i = 0; i < length; ++i) code = (code << 1) | (bits[i] == '1' ? 1u : 0u);
  const uint32_t first = code << (kLongestCode - length), last = (code + 1) << (kLongestCode - length);
  for (uint32_t i = first; i < last; ++i) table[i] = {run, static_cast<uint8_t>(length)};
}

// No code may be the beginning of another of the same colour: their index ranges would overlap and
// the one entered later would overwrite the earlier. While that holds, the order of the loops
// makes no difference.
template <size_t A, size_t B>
Table MakeTable(const Code (&terminating)[A], const Code (&makeUp)[B]) {
  Table table{};
  for (const Code& c : terminating) Enter(table, c.run, c.bits);
  for (const Code& c : makeUp) Enter(table, c.run, c.bits);
  for (const Code& c : kExtendedMakeUp) Enter(table, c.run, c.bits);
  Enter(table, kEndOfLineRun, kEndOfLine);
  return table;
}

// Built on the first call and kept until the program ends; when several threads arrive first
// together, the language lets one build it while the others wait.
const Table& WhiteCodes() {
  static const Table table = MakeTable(kWhiteTerminating, kWhiteMakeUp);
  return table;
}
const Table& BlackCodes() {
  static const Table table = MakeTable(kBlackTerminating, kBlackMakeUp);
  return table;
}

// Bits of the data, most significant first.
class BitReader {
 public:
  // Widened before the multiplication, so that the bit count does not overflow where size_t has 32
  // bits.
  BitReader(const uint8_t* data, size_t size) : data_(data), bits_(static_cast<uint64_t>(size) * 8) {}
  // The next 13 bits, zeros past the data's end.
  uint32_t Peek() const {
    // Three bytes are enough: at most 7 bits already used plus 13 wanted make 20 of 24. At bit 13
    // the read starts in byte 1 with shift 5, and the value is moved right by 6. The zeros past
    // the end let a short last code still be looked up; Skip then decides whether its bits were
    // really there.
    uint32_t v = 0;
    size_t byte = static_cast<size_t>(at_ / 8);
    const int shift = static_cast<int>(at_ % 8);
    for (int i = 0; i < 3; ++i, ++byte) v = (v << 8) | (byte < bits_ / 8 ? data_[byte] : 0u);
    return (v >> (24 - kLongestCode - shift)) & ((1u << kLongestCode) - 1);
  }
  // Leaves the position alone when it fails. Because the position never passes the end, the
  // subtraction cannot wrap.
  bool Skip(int n) {
    if (static_cast<uint64_t>(n) > bits_ - at_) return false;
    at_ += static_cast<uint64_t>(n);
    return true;
  }
  // Rounds up: bit 13 goes to 16, while bit 16 stays. The data is a whole number of bytes, so this
  // cannot pass its end.
  void ToByte() { at_ = (at_ + 7) / 8 * 8; }
  size_t BytesUsed() const { return static_cast<size_t>((at_ + 7) / 8); }

 private:
  const uint8_t* data_;
  uint64_t bits_, at_ = 0;
};

// Only sets bits, so the row must have been cleared before. Pixel 10 is bit 0x20 of byte 1.
void SetBlack(uint8_t* row, uint32_t from, uint32_t count) {
  for (uint32_t x = from; x < from + count; ++x) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

}  // namespace

// The caller provides rows * rowLength bytes, with rowLength at least (width + 7) / 8, as neither
// is checked here. On failure `used` is not written.
bool DecodeCcittRows(const uint8_t* data, size_t size, uint32_t width, uint32_t rows, uint8_t* out,
                     size_t rowLength, size_t* used) {
  BitReader in(data, size);
  const Table& white = WhiteCodes();
  const Table& black = BlackCodes();
  for (uint32_t y = 0; y < rows; ++y) {
    uint8_t* row = out + static_cast<size_t>(y) * rowLength;
    // Makes the whole row white, padding included, so a white run below only has to move x.
    std::memset(row, 0, rowLength);
    uint32_t x = 0;
    bool isBlack = false;
    while (x < width) {
      const Table& codes = isBlack ? black : white;
      uint32_t run = 0;
      for (;;) {
        const Entry e = codes[in.Peek()];
        // Skip comes last, so nothing is consumed for a refused code; it fails itself when the
        // code was completed by zeros from past the end.
        if (e.length == 0 || e.run == kEndOfLineRun || !in.Skip(e.length)) return false;
        run += e.run;
        // Tested after each code, which keeps SetBlack inside the row.
        if (run > width - x) return false;
        // A make-up code never ends a run, even at the full width: a white row of 1728 pixels is
        // the code for 1728 and then the one for 0.
        if (e.run < 64) break;  // a terminating code closes the run
      }
      if (isBlack) SetBlack(row, x, run);
      x += run;
      // The colour changes after a run of 0 too; that is how a row starting with black begins,
      // with x still 0.
      isBlack = !isBlack;
    }
    in.ToByte();
  }
  if (used) *used = in.BytesUsed();
  return true;
}

}  // namespace vorn
