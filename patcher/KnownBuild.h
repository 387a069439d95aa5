#pragma once
// The one build of the editor's program file that the patcher patches: the file's size, the
// offset of its limits block and the build's nonce, as the editor's post-link step recorded
// them. The program compiles in the editor it was built with (KnownBuild.cpp); the tests link
// a small program's build of their own in its place.
#include <cstdint>

struct TRecordedBuild {
    uint64_t FileSize;
    uint64_t BlockOffset;
    uint64_t Nonce;
};

const TRecordedBuild& KnownEditorBuild();
