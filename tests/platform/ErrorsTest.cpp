#include <gtest/gtest.h>

#include "platform/Assertions.h"
#include "platform/Errors.h"

TEST(AssertionsDeathTest, AbortWhereTheFuzzTargetsAskItEvenInsideACatchOfExceptions)
{
    EXPECT_THROW(TOV_ASSERT(1 + 1 == 3), EAssertionFailed);
    EXPECT_DEATH(
        {
            SetAssertionFailuresAbort(true);
            try {
                TOV_ASSERT(1 + 1 == 3);
            } catch (const Exception&) {
            }
            std::exit(0);
        },
        "Assertion failed: 1 \\+ 1 == 3");
}
