#include "platform/Errors.h"

void RaiseAssertion(const char* condition, const char* file, int line)
{
    throw EAssertionFailed(std::string("Assertion failed: ") + condition + " (" + file + ", line " +
                           std::to_string(line) + ")");
}
