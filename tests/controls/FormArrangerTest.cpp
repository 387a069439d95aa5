/*
 * Checks that a window's placement survives the trip through the registry. TFormArranger writes a
 * 44-byte record for its window and reads it back, while StoredPlacement and StorePlacement go to
 * the same value directly, so that tests can inspect what was saved or plant a bad record. The key
 * is \Software plus the name given to SetKeyName, and the value name is the window's object name
 * plus _Placement, so both names must be set before saving or restoring.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "controls/FormArranger.h"
#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

const char kKey[] = "\\Software\\Hadrix\\TovClassic";
const char kValue[] = "FormZynMain_Placement";

std::string StoredPlacement()
{
    TRegistry registry;
    // false opens the key without creating it. The empty result for a missing value decodes to a
    // record of zeros.
    if (!registry.OpenKey(kKey, false) || !registry.ValueExists(kValue))
        return {};
    return registry.ReadBinaryData(kValue);
}

void StorePlacement(const std::string& bytes)
{
    TRegistry registry;
    registry.OpenKey(kKey, true);
    registry.WriteBinaryData(kValue, bytes);
}

class FormArrangerTest : public ::testing::Test {
protected:
    FormArrangerTest() : Arranger(&Window)
    {
        Window.setObjectName("FormZynMain");
        Arranger.SetKeyName("Hadrix\\TovClassic");
    }

    QWidget Window;
    TFormArranger Arranger;
};

}  // namespace

TEST(FormArranger, RecordIsElevenLittleEndianIntegers)
{
    TWindowPlacementRecord record;
    record.Length = 44;
    record.Flags = 2;
    record.ShowCmd = SW_SHOWMAXIMIZED;
    record.MinPosition = {-1, -1};
    record.MaxPosition = {-1, -1};
    record.NormalPosition = {100, 50, 900, 650};
    const std::string bytes = EncodeWindowPlacement(record);
    // The low byte comes first: 900 is 0x384 and reads 84 03 00 00, and 650 is 0x28A and reads 8A
    // 02 00 00. Eleven fields of 4 bytes give the 44 in Length.
    EXPECT_EQ(HexBytes(bytes),
              "2C 00 00 00 02 00 00 00 03 00 00 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "
              "64 00 00 00 32 00 00 00 84 03 00 00 8A 02 00 00");
    EXPECT_EQ(DecodeWindowPlacement(bytes), record);
    // Any other size reads as zeros.
    EXPECT_EQ(DecodeWindowPlacement(bytes.substr(0, 43)), TWindowPlacementRecord{});
    EXPECT_EQ(DecodeWindowPlacement(bytes + "x"), TWindowPlacementRecord{});
}

TEST_F(FormArrangerTest, SaveAndRestoreRoundTripThePlaceAndSize)
{
    Window.setGeometry(120, 80, 640, 480);
    Arranger.SavePlacement();
    const TWindowPlacementRecord stored = DecodeWindowPlacement(StoredPlacement());
    EXPECT_EQ(stored.Length, 44);
    EXPECT_EQ(stored.ShowCmd, SW_SHOWNORMAL);
    EXPECT_EQ(stored.NormalPosition, Bounds(120, 80, 640, 480));

    QWidget other;
    // The same object name leads to the value saved by the first window.
    other.setObjectName("FormZynMain");
    TFormArranger otherArranger(&other);
    otherArranger.SetKeyName("Hadrix\\TovClassic");
    otherArranger.RestorePlacement(false);
    EXPECT_EQ(other.geometry(), QRect(120, 80, 640, 480));
    EXPECT_FALSE(other.isVisible());
    otherArranger.RestorePlacement(true);
    EXPECT_TRUE(other.isVisible());
}

TEST_F(FormArrangerTest, MaximisedWindowStoresItsNormalRectangle)
{
    Window.setGeometry(30, 40, 500, 400);
    // From here the current geometry is the maximised one, but the saved rectangle has to be the
    // one set before.
    Window.showMaximized();
    Arranger.SavePlacement();
    const TWindowPlacementRecord stored = DecodeWindowPlacement(StoredPlacement());
    EXPECT_EQ(stored.ShowCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(stored.NormalPosition, Bounds(30, 40, 500, 400));
}

TEST_F(FormArrangerTest, NothingHappensWithoutKeyNameKeyOrRecord)
{
    Window.setGeometry(10, 20, 300, 200);
    Arranger.RestorePlacement(false);  // no key yet: it is not created
    EXPECT_FALSE(TRegistry().KeyExists(kKey));
    EXPECT_EQ(Window.geometry(), QRect(10, 20, 300, 200));

    // Five bytes are no record, 44 zero bytes carry Length 0, and the last has the right length
    // but a right edge of 40 before its left edge of 50.
    for (const std::string& bad : {std::string("short"), std::string(44, '\0'),
                                   EncodeWindowPlacement({44, 0, 1, {}, {}, {50, 50, 40, 60}})}) {
        StorePlacement(bad);
        Arranger.RestorePlacement(true);
        EXPECT_EQ(Window.geometry(), QRect(10, 20, 300, 200)) << HexBytes(bad);
        EXPECT_FALSE(Window.isVisible());
    }
    TRegistry registry;
    registry.OpenKey(kKey, false);
    registry.WriteString(kValue, "texte");
    Arranger.RestorePlacement(true);
    EXPECT_EQ(Window.geometry(), QRect(10, 20, 300, 200));

    // SetKeyName is not called here, so neither call has a key to go to.
    TFormArranger unnamed(&Window);
    unnamed.SavePlacement();
    unnamed.RestorePlacement(true);
    EXPECT_FALSE(Window.isVisible());
}
