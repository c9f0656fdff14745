/*
 * Runs PLAY SOUND and owns the memory that an asynchronous sound is read from. The opcode handler
 * takes its operand off the stack, then gives a resolved path to the system player or the field's
 * bytes to PlayFieldSound. That function checks and parses the bytes before it touches the block,
 * so bad data leaves the current sound playing. A new sound replaces the old one through
 * FreeSoundBuffer, which silences the player before it releases the memory.
 */
#include "media/sound/sound_buffer.h"

#include <cstring>
#include <optional>

#include "data/engine/field_cells.h"
#include "engine/builtins/recent_lists.h"
#include "engine/objects/run_escape.h"
#include "host/os/paths.h"
#include "data/engine/vxe_field.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/stack.h"
#include "engine/interp/value.h"
#include "host/os/global_memory.h"
#include "host/os/sound.h"
#include "host/os/system_info.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

constexpr size_t kSoundSlack = 8192;
constexpr unsigned kErrorNoMemory = 107, kErrorNotBinary = 51;
constexpr unsigned kFileForm = 2;
constexpr FileKind kSoundFileKind = 63;
// The recent-files entry of a played file opens it as a run does.
constexpr int32_t kRecentPlayAction = 4;
constexpr unsigned kSoundTitle = 20589;  // flag bit 1 of the instruction: PLAY SOUND FILENAME

// Null while no sound from memory is held. It is returned by reference so that callers can replace
// the handle.
HGLOBAL& SharedSound() {
  static HGLOBAL block = nullptr;
  return block;
}

// 273: PLAY SOUND FILENAME name, or PLAY SOUND BINARY field.
void OpPlaySound() {
  RequireFrameCells(1);
  if (Regs.pc[1] & kFileForm) {
    const VarType* value = DereferenceValue(*Regs.sp);
    // The name is copied before the drop, so it does not depend on the stack cell. A value that is
    // not character gives an empty name and plays nothing.
    const std::u16string name = value->Is(kFlagCharacter) ? std::u16string(value->View()) : u"";
    VmDrop();
    if (name.empty()) return;
    // A file that is not there plays nothing, without an error.
    const std::optional<std::u16string> path = ResolveWildcardFileName(kSoundFileKind, name, 0x10 | 0x80, kSoundTitle);
    if (!path || path->empty()) return;
    FreeSoundBuffer();
    sndPlaySoundW(path->c_str(), SND_ASYNC | SND_NODEFAULT);
    if (IsProgramExecuting()) RecentListManager().AddFile(HostPathText(*path), kSoundFileKind, kRecentPlayAction);
    return;
  }
  VarType& cell = *DereferenceValue(*Regs.sp);
  if (!cell.IsField() || data::FieldCell::BlobKind(cell) != data::kBlobBinary) {
    VmDrop();
    ThrowRuntimeError(kErrorNotBinary);
  }
  const std::string stored = data::CursorFieldsOfCell(cell).ReadMemoBytes(cell);
  VmDrop();
  PlayFieldSound(stored, true);
}

}  // namespace

bool PlayFieldSound(const std::string& stored, bool binaryHeader) {
  if (stored.empty()) return false;
  size_t start = 0, length = stored.size();
  // Fewer than 8 bytes cannot hold the header, so they are parsed as the sound itself.
  if (binaryHeader && stored.size() >= 8) {
    const auto* h = reinterpret_cast<const uint8_t*>(stored.data());
    // The length is stored low byte first: 00 10 00 00 reads as 4096.
    const uint32_t declared = h[4] | h[5] << 8 | h[6] << 16 | static_cast<uint32_t>(h[7]) << 24;
    // A length the memo file does not hold is refused, never allocated.
    if (declared > stored.size() - 8) ThrowRuntimeError(kErrorNoMemory);
    start = 8;
    length = declared;
  }
  if (length == 0) return false;
  const auto* sound = reinterpret_cast<const uint8_t*>(stored.data()) + start;
  WaveFormat format;
  if (!ParseWave(sound, length, format)) return false;
  FreeSoundBuffer();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, length + kSoundSlack);
  if (!block) ThrowRuntimeError(kErrorNoMemory);
  // The block stays locked after this function returns, because the player goes on reading from
  // this address.
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  std::memset(bytes, 0, length + kSoundSlack);
  std::memcpy(bytes, sound, length);
  SharedSound() = block;
  sndPlaySoundW(reinterpret_cast<const char16_t*>(bytes), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
  return true;
}

void StopFieldSound() {
  HGLOBAL block = SharedSound();
  if (!block) return;
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  if (!bytes) return;
  // A block whose first bytes are emptied stops the sound that plays from it.
  std::memset(bytes, 0, 4);
  // SND_NODEFAULT keeps the system from playing its default sound in place of the emptied block.
  sndPlaySoundW(reinterpret_cast<const char16_t*>(bytes), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
  GlobalUnlock(block);
}

void FreeSoundBuffer() {
  if (!SharedSound()) return;
  StopFieldSound();
  // GlobalFree answers null on success, so the assignment also clears the handle.
  SharedSound() = GlobalFree(SharedSound());
}

void RegisterSoundStatements() { RegisterOpcodeHandler(OP_PLAY_SOUND, OpPlaySound); }

}  // namespace vorn
