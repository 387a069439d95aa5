#pragma once
// The editor's limits that TovPatcher changes: they live in one data block of the editor's
// program file, in its own section (.tovlimits) behind a signature, where the patcher finds
// and rewrites them. The program reads the block once, when the values are first asked for;
// whatever uses one of these values reads it from here.
//
// The block, little-endian:
//   offset  size
//     0      16   signature "TovEditorLimits1"
//    16       2   MaxRecordCount
//    18       2   MaxLabelNumber
//    20       1   MaxNumberDigits
//    21       2   MaxWaitTime
//    23       2   MaxMapWidth
//    25       2   MaxMapHeight
//    27       1   MinMapWidth
//    28       1   MinMapHeight
//    29       2   MaxAnimationFrames
//    31       2   SplashTime
//    33      15   ApplicationTitle, Windows-1252, padded with blanks
//    48    1+31   DefaultFontName: a length byte, then room for 31 characters
//    80    1+31   HintFontName: the same
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

constexpr std::string_view kEditorLimitsSignature = "TovEditorLimits1";
constexpr size_t kEditorLimitsSize = 112;
constexpr size_t kEditorLimitsTitleOffset = 33;
constexpr size_t kEditorLimitsTitleLength = 15;
constexpr size_t kEditorLimitsDefaultFontOffset = 48;
constexpr size_t kEditorLimitsHintFontOffset = 80;
constexpr size_t kEditorLimitsFontRoom = 31;

// The values of the program file's block, read on the first call.
const TEditorLimits& EditorLimits();

// The values of a block's bytes (kEditorLimitsSize of them, signature first). The title
// loses its padding blanks, keeping at least its first character.
TEditorLimits ParseEditorLimits(const uint8_t* block);
