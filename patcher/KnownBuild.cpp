/*
 * Supplies the recorded build from compiled-in constants, after checking that the limits block
 * ends inside the file.
 */
#include "patcher/KnownBuild.h"

#include "EditorBuild.h"
#include "platform/EditorLimits.h"

static_assert(kEditorBlockOffset + kEditorLimitsSize <= kEditorFileSize);

const TRecordedBuild& KnownEditorBuild()
{
    static constexpr TRecordedBuild kBuild{kEditorFileSize, kEditorBlockOffset, kEditorBuildNonce};
    return kBuild;
}
