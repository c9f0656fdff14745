// The one sound the program plays from memory, and PLAY SOUND. A field's
// wave sound is copied into one block 8192 bytes larger than it that stays
// alive while it plays; the next sound from memory, a file sound or PLAY
// SOUND of either form frees it first. The Sound control of forms plays
// its field through the same block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

// Plays a field's stored bytes (after the 8-byte header of a binary field,
// whose declared length the bytes must hold: 107 otherwise). An empty or
// unparsable sound plays nothing and keeps the current one; true when it plays.
bool PlayFieldSound(const std::string& stored, bool binaryHeader);
// Stops the sound that plays from the block (the block stays).
void StopFieldSound();
// Stops the sound that plays from the block and frees the block.
void FreeSoundBuffer();

// The handler of PLAY SOUND (FILENAME and BINARY).
void RegisterSoundStatements();

}  // namespace vorn
