/*
 * Passes the start and end of each guard to one shared handler.
 */
#include "platform/Hourglass.h"

#include "platform/GlobalReset.h"

namespace {

THourglassHandler gHandler;

const GlobalResetEntry kHourglassReset([] { gHandler = nullptr; });

}  // namespace

void SetHourglassHandler(THourglassHandler handler) { gHandler = std::move(handler); }

THourglass::THourglass()
{
    if (gHandler)
        gHandler(true);
}

THourglass::~THourglass()
{
    // Tested again, since the handler may have changed meanwhile.
    if (gHandler)
        gHandler(false);
}
