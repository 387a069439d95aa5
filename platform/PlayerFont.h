#pragma once
// The name of the font in which the game player draws its texts: it lives in one data block
// of the player's program file, in its own section (.tovfont) behind a signature, where
// TovPatcher finds it and writes another name.
//
// The block, little-endian, begins with the head of every patched block (platform/PatchBlock.h):
//   offset  size
//     0      16   signature "TovPlayerFont001"
//    16       2   layout version, 1
//    18       8   build nonce
//    26       4   the name's length (a name never needs more than the low byte)
//    30      19   room for the name, Windows-1252
//    49       1   a zero byte
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PatchBlock.h"

constexpr TPatchBlockKind kPlayerFontKind{"TovPlayerFont001", 1};
constexpr size_t kPlayerFontSize = 50;
constexpr size_t kPlayerFontRoom = 19;
inline constexpr char kDefaultPlayerFont[] = "Lucida Console";

// The name in the program file's block, read on the first call.
const std::string& PlayerFontName();

// The name in a block's bytes (kPlayerFontSize of them, head first); a stored length beyond
// the room reads as the room.
std::string ParsePlayerFontName(const uint8_t* block);

// Puts a name into a block's bytes: the length's low byte and the characters, nothing else,
// so the room behind a shorter name keeps what it held. Raises Exception, writing nothing,
// for an empty name, one longer than the room or one with a character Windows-1252 lacks.
void WritePlayerFontName(const std::string& name, uint8_t* block);
