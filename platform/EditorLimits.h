#pragma once
// The editor's limits that TovPatcher changes: they live in one data block of the editor's
// program file, in its own section (.tovlimits) behind a signature, where the patcher finds
// and rewrites them. The program reads the block once, when the values are first asked for;
// whatever uses one of these values reads it from here.
//
// The block, little-endian, begins with the head of every patched block (platform/PatchBlock.h):
//   offset  size
//     0      16   signature "TovEditorLimits1"
//    16       2   layout version, 1
//    18       8   build nonce
//    26       2   MaxRecordCount
//    28       2   MaxLabelNumber
//    30       1   MaxNumberDigits
//    31       2   MaxWaitTime
//    33       2   MaxMapWidth
//    35       2   MaxMapHeight
//    37       1   MinMapWidth
//    38       1   MinMapHeight
//    39       2   MaxAnimationFrames
//    41       2   SplashTime
//    43      15   ApplicationTitle, Windows-1252, padded with blanks
//    58    1+31   DefaultFontName: a length byte, then room for 31 characters
//    90  4+13+1   HintFontName: a 32-bit length, room for 13 characters, a zero byte
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PatchBlock.h"

struct TEditorLimits {
    int32_t MaxRecordCount = 5000;    // the highest number of records of a table
    int32_t MaxLabelNumber = 100;     // the highest label of the label commands
    int32_t MaxNumberDigits = 6;      // the digits of the number-input command
    int32_t MaxWaitTime = 1000;       // the longest wait, in tenths of a second
    int32_t MaxMapWidth = 500;
    int32_t MaxMapHeight = 500;
    int32_t MinMapWidth = 20;
    int32_t MinMapHeight = 15;
    int32_t MaxAnimationFrames = 500; // the frames of a battle animation
    int32_t SplashTime = 2500;        // milliseconds the splash window stays
    std::string ApplicationTitle = "Tovrel Studio";  // without the padding blanks
    std::string DefaultFontName = "Comic sans ms";
    std::string HintFontName = "Comic sans ms";
};

constexpr TPatchBlockKind kEditorLimitsKind{"TovEditorLimits1", 1};
constexpr size_t kEditorLimitsSize = 108;
constexpr size_t kEditorLimitsTitleLength = 15;
constexpr size_t kEditorLimitsFontRoom = 31;
constexpr size_t kEditorLimitsHintFontRoom = 13;

// The values of the program file's block, read on the first call.
const TEditorLimits& EditorLimits();

// The values of a block's bytes (kEditorLimitsSize of them, head first). The title loses its
// padding blanks, keeping at least its first character.
TEditorLimits ParseEditorLimits(const uint8_t* block);

// Puts the values into a block's bytes, leaving its head alone. Of a font name only its
// length and characters are written: the room behind them keeps what it held. Raises
// Exception, writing nothing, when a number does not fit its width or a text is longer
// than its room or holds a character that Windows-1252 lacks.
void WriteEditorLimits(const TEditorLimits& limits, uint8_t* block);
