#include "platform/Clipboard.h"

#include <gtest/gtest.h>

TEST(Clipboard, HoldsOneNumberedFormatAtATime)
{
    EXPECT_FALSE(Clipboard().HasFormat(562));
    Clipboard().SetData(562, std::string("\x01\x00\x02", 3));
    EXPECT_TRUE(Clipboard().HasFormat(562));
    EXPECT_EQ(*Clipboard().GetData(562, kAnyClipboardSize), std::string("\x01\x00\x02", 3));
    Clipboard().SetData(563, "x");
    EXPECT_FALSE(Clipboard().HasFormat(562));
    EXPECT_FALSE(Clipboard().GetData(562, kAnyClipboardSize).has_value());
    EXPECT_EQ(*Clipboard().GetData(563, kAnyClipboardSize), "x");
}
