/*
 * Checks that the clipboard gives back the exact bytes stored under a format number, refuses a
 * block over the reader's limit, and drops the old format when another is stored.
 */
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include "platform/Errors.h"

TEST(Clipboard, HoldsOneNumberedFormatAtATime)
{
    EXPECT_FALSE(Clipboard().HasFormat(562));
    // The length is given because the block holds a zero byte, which would end a plain literal
    // after one byte.
    Clipboard().SetData(562, std::string("\x01\x00\x02", 3));
    EXPECT_TRUE(Clipboard().HasFormat(562));
    EXPECT_EQ(*Clipboard().GetData(562, kAnyClipboardSize), std::string("\x01\x00\x02", 3));
    // A block larger than the paste takes is refused.
    EXPECT_EQ(*Clipboard().GetData(562, 3), std::string("\x01\x00\x02", 3));
    try {
        // The limit is inclusive: the three bytes pass with 3 and are refused with 2.
        Clipboard().GetData(562, 2);
        ADD_FAILURE() << "taken";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Les données du presse-papiers sont trop grandes pour être collées ici.");
    }
    Clipboard().SetData(563, "x");
    EXPECT_FALSE(Clipboard().HasFormat(562));
    EXPECT_FALSE(Clipboard().GetData(562, kAnyClipboardSize).has_value());
    EXPECT_EQ(*Clipboard().GetData(563, kAnyClipboardSize), "x");
}
