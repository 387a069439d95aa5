/*
 * Tests the dialog that sets the face shown beside messages: a face set and index, a position and
 * a mirror flag. The fixture writes a picture with a computable pixel pattern into a project, so
 * that a test can tell from the dialog's sheet which face was loaded and whether it was flipped.
 * The tests follow a face from the stored line or the picker to the sheet, then to the preview and
 * the written line.
 */
#include "events/commands/EvCmd10130.h"

#include <climits>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "shell/SelFace.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// A project whose face set "Visages" is a 192 x 192 picture of pixels (x + y) % 200.
class EvCmd10130Test : public CommandDialogTest {
protected:
    // Project is a member, so it is constructed before this body runs and its path can be used
    // here; the picture must exist before a dialog loads the face set.
    EvCmd10130Test() { WritePicture(Project.Project / "FaceSet" / "Visages.png", IndexedPicture(192, 192, 200)); }

    // Gives access to the sheet, which the tests read directly; the cast to a reference throws
    // std::bad_cast if another dialog was opened.
    static TFormEvCmd10130& Face(TFormEvCmdBase& dialog) { return dynamic_cast<TFormEvCmd10130&>(dialog); }

    // Whether the sheet holds face Index of the face set, mirrored or not.
    static bool HoldsFace(const TCorviaSheet& sheet, int32_t index, bool mirrored)
    {
        for (int32_t y = 0; y < 48; ++y)
            for (int32_t x = 0; x < 48; ++x) {
                // Faces are 48 pixels square, four to a row. Face 6 lies in column 2 of row 1, so
                // its pixels start at (96, 48); mirrored, the sheet's x = 0 reads from 96 + 47 =
                // 143.
                const int32_t fromX = 48 * (index % 4) + (mirrored ? 47 - x : x);
                const int32_t fromY = 48 * (index / 4) + y;
                // The pattern grows with x, so a face and its mirror image differ: for face 6 the
                // first pixel is 144 plain and 143 + 48 = 191 mirrored.
                if (sheet.Pixels()[y * 48 + x] != (fromX + fromY) % 200)
                    return false;
            }
        return true;
    }
    // An empty preview is a sheet filled with colour index 0; a loaded face cannot pass, since its
    // pattern has other values.
    static bool IsClear(const TCorviaSheet& sheet)
    {
        return std::all_of(sheet.Pixels().begin(), sheet.Pixels().end(), [](uint8_t pixel) { return pixel == 0; });
    }

    TProjectFixture Project;
};

TEST_F(EvCmd10130Test, ANewCommandStartsFromTheLastConfirmedFace)
{
    EXPECT_TRUE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) {
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton1")->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        EXPECT_TRUE(IsClear(Face(dialog).Sheet));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [0 0 0]"}));

    // Puts known values into the dialog's memory: confirming this line with the first position
    // gives [6 0 1], which the next new command must propose.
    SetLines(Lines, {Line(kCmdFaceOptions, {6, 1, 1}, "Visages", 2)});
    EXPECT_TRUE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) {
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton2")->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        Control<QRadioButton>(dialog, "RadioButton1")->click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [6 0 1] Visages"}));

    Lines.Clear();
    EXPECT_FALSE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) {
        EXPECT_TRUE(HoldsFace(Face(dialog).Sheet, 6, true));
        // Unchecks the mirror box before cancelling; a remembered cancel would show as a last
        // value of 0 in the dump below.
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        ClickCancel(dialog);
    }));
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_TRUE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) { ClickOk(dialog); }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [6 0 1] Visages"}));  // the cancel kept nothing
}

TEST_F(EvCmd10130Test, ThePreviewShowsTheFaceDoubledAndTheMirrorBoxFlipsIt)
{
    SetLines(Lines, {Line(kCmdFaceOptions, {5, 0, 0}, "Visages")});
    EXPECT_TRUE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) {
        // Held by reference, so the check after the click reads the redrawn pixels and not a copy
        // of the earlier ones.
        TCorviaSheet& sheet = Face(dialog).Sheet;
        EXPECT_TRUE(HoldsFace(sheet, 5, false));
        auto* preview = Control<TScrollFrame>(dialog, "ScrollFrame1");
        EXPECT_EQ(preview->size(), QSize(100, 100));
        const QImage shown = preview->viewport()->grab().toImage();
        // The 16-bit colour of the sheet's pixel, as the board holds it.
        const auto colourOf = [&](int32_t x, int32_t y) {
            // A picture of one pixel in the same 16-bit format lets Qt convert the palette entry,
            // so both sides of the comparison lose the same colour precision.
            QImage pixel(1, 1, QImage::Format_RGB16);
            *reinterpret_cast<uint16_t*>(pixel.bits()) = sheet.HighPalette[sheet.Pixels()[y * 48 + x]];
            return pixel.pixelColor(0, 0);
        };
        // Each sheet pixel covers a block of 2 x 2 on the screen, and one point of the block is
        // read: (10, 30) is looked up at (21, 60). The two upper corners would reveal a flipped
        // picture.
        for (const QPoint at : {QPoint(0, 0), QPoint(47, 0), QPoint(10, 30), QPoint(47, 47)})
            EXPECT_EQ(shown.pixelColor(2 * at.x() + 1, 2 * at.y()), colourOf(at.x(), at.y()))
                << at.x() << "," << at.y();
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        EXPECT_TRUE(HoldsFace(sheet, 5, true));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [5 0 1] Visages"}));
}

TEST_F(EvCmd10130Test, AFaceIndexOutsideTheSetShowsTheNearestFaceAndIsKept)
{
    // The set has 16 faces, 0 to 15; -1 and 16 lie just outside, and the two limits of the type
    // test the range check at its extremes.
    const std::pair<int32_t, int32_t> cases[] = {{-1, 0}, {INT_MIN, 0}, {16, 15}, {INT_MAX, 15}};
    for (const auto& [stored, shown] : cases) {
        SetLines(Lines, {Line(kCmdFaceOptions, {stored, 0, 0}, "Visages")});
        EXPECT_TRUE(Run(kCmdFaceOptions, [shown](TFormEvCmdBase& dialog) {
            EXPECT_TRUE(HoldsFace(Face(dialog).Sheet, shown, false)) << shown;
            ClickOk(dialog);
        }));
        // The stored index is written back, not the one shown, so opening and confirming a line
        // does not alter it.
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [" + std::to_string(stored) + " 0 0] Visages"}));
    }
}

TEST_F(EvCmd10130Test, TheFacePickerChoosesAndEffacerErases)
{
    SetLines(Lines, {Line(kCmdFaceOptions, {3, 1, 0}, "Visages")});
    EXPECT_TRUE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) {
        QWidget* pickerOwner = nullptr;
        // The handler is set before the click, because the picker is opened and closed within the
        // click; the owner it notes is read right afterwards.
        WhenShown<TFormSelFace>([&](TFormSelFace& picker) {
            pickerOwner = picker.parentWidget();
            EXPECT_EQ(picker.Name, "Visages");
            EXPECT_EQ(picker.Index, 3);
            // The index is changed before the picker is rejected, so face 3 on the sheet proves
            // that the picker's values are taken just on accepting.
            picker.Index = 9;
            picker.reject();
        });
        Control<QPushButton>(dialog, "Button1")->click();
        EXPECT_EQ(pickerOwner, dialog.parentWidget());  // the dialog's owner, as the dialog's siblings
        EXPECT_TRUE(HoldsFace(Face(dialog).Sheet, 3, false));

        WhenShown<TFormSelFace>([](TFormSelFace& picker) {
            picker.Index = 9;
            picker.accept();
        });
        Control<QPushButton>(dialog, "Button1")->click();
        EXPECT_TRUE(HoldsFace(Face(dialog).Sheet, 9, false));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [9 1 0] Visages"}));

    // Opens on the line written above. Erasing resets the index to 0 and the name to nothing, but
    // the position 1 stays.
    EXPECT_TRUE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) {
        Control<QPushButton>(dialog, "Button2")->click();
        EXPECT_TRUE(IsClear(Face(dialog).Sheet));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [0 1 0]"}));
}

TEST_F(EvCmd10130Test, AMissingFaceSetShowsNothingAndIsStillWritten)
{
    SetLines(Lines, {Line(kCmdFaceOptions, {2, 0, 1}, "Absent")});
    EXPECT_TRUE(Run(kCmdFaceOptions, [](TFormEvCmdBase& dialog) {
        // No picture of that name was written, so there is nothing to draw; the name, the index
        // and the mirror flag must survive the confirm all the same.
        EXPECT_TRUE(IsClear(Face(dialog).Sheet));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10130 [2 0 1] Absent"}));
}

TEST(EvCmd10130, TheWindow)
{
    // The sheet already has the size of one face when the dialog is constructed, before a line is
    // loaded.
    TFormEvCmd10130 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Options d'affichage des visages");
    EXPECT_EQ(dialog.size(), QSize(305, 238));
    EXPECT_EQ(dialog.Sheet.Width(), 48);
    EXPECT_EQ(dialog.Sheet.Height(), 48);
}

}  // namespace
