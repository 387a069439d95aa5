/*
 * Shows and edits the part of DBSystem that holds the menu's commands, two switches, the interface
 * frame and the battle graphic. The constructor fills the controls from the record, and each edit
 * handler writes its own value straight back and then calls Modified(). FUpdating is up while code
 * sets the controls, so that handlers don't take those changes for the user's. Picture names go
 * from the record through LoadPictures into two sheets, from which the paint handlers draw.
 * Without a DBSystem the page is still built, but its edit handlers do nothing.
 */
#include "database/ED_System2.h"

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "database/SelAccessory.h"
#include "database/SystemSlots.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelSystem.h"
#include "ui_ED_System2.h"

namespace {

const TDataBasePageRegistration kEDSystem2Registration(TDataBaseTab::System2, &MakeDataBasePage<TFormEDSystem2>);

constexpr int32_t kFrameWidth = 160, kFrameHeight = 120;
constexpr int32_t kBattleWidth = 80, kBattleHeight = 96;

// The vocabulary texts naming the commands 1 to 7.
constexpr int32_t kCommandTexts[] = {106, 107, 108, 110, 118, 119, 120};

const std::vector<int32_t>& CommandIds()
{
    // Made at the first call and shared by the later ones. The list runs from 1 to 8 and leaves
    // out 0, although CommandNames has a name for it.
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> all;
        for (int32_t command = 1; command <= TFormEDSystem2::kCommandCount; ++command)
            all.push_back(command);
        return all;
    }();
    return ids;
}

}  // namespace

TFormEDSystem2::TFormEDSystem2(QWidget* owner) : TFormDataBaseBase(owner), FUi(std::make_unique<Ui::TFormEDSystem2>())
{
    FUi->setupUi(this);
    CommandNames[0] = QStringLiteral("(Aucune)");
    // Command 4 takes kCommandTexts[3], which is text 110. Without a vocabulary these seven names
    // are empty; names 0 and 8 are fixed.
    for (int32_t command = 1; command <= 7; ++command)
        CommandNames[command] = DBVocabulary ? ToQString(DBVocabulary->Texts[kCommandTexts[command - 1]]) : QString();
    CommandNames[8] = QStringLiteral("Mode d'ATB");
    FrameSheet.SetSize(320, 240);
    BattleSheet.SetSize(kBattleWidth, kBattleHeight);
    SetUpSystemPreview(FUi->ScrollFrame2, kFrameWidth, kFrameHeight);
    SetUpSystemPreview(FUi->ScrollFrameG, kBattleWidth, kBattleHeight);

    std::vector<QComboBox*> boxes = {FUi->ComboBox1, FUi->ComboBox2, FUi->ComboBox3, FUi->ComboBox4,
                                     FUi->ComboBox5, FUi->ComboBox6, FUi->ComboBox7, FUi->ComboBox8};
    // The connections must be made before the boxes are moved away below. Slot 0 stands for
    // ComboBox1.
    for (int32_t slot = 0; slot < kCommandSlots; ++slot)
        connect(boxes[slot], &QComboBox::activated, this, [this, slot] { ComboBoxChange(slot); });
    // The name function reads CommandNames without a check, so the command it gets must be 0 to 8.
    FCommandBoxes = std::make_unique<TSystemSlotBoxes>(
        std::move(boxes),
        TSystemSlotList{&TZynSystem::MenuCommandCount, &TZynSystem::SetMenuCommandCount, &TZynSystem::GetMenuCommand,
                        &TZynSystem::SetMenuCommand},
        [this](int32_t command) { return CommandNames[command]; });
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEDSystem2::CheckBox1Click);
    connect(FUi->CheckBox2, &QCheckBox::toggled, this, &TFormEDSystem2::CheckBox2Click);
    connect(FUi->ButtonA1, &QPushButton::clicked, this, &TFormEDSystem2::ButtonA1Click);
    connect(FUi->ButtonG, &QPushButton::clicked, this, &TFormEDSystem2::ButtonGClick);
    connect(FUi->ScrollFrame2, &TScrollFrame::OnDblClick, this, &TFormEDSystem2::ButtonA1Click);
    connect(FUi->ScrollFrameG, &TScrollFrame::OnDblClick, this, &TFormEDSystem2::ButtonGClick);
    connect(FUi->ScrollFrame2, &TScrollFrame::OnPaint, this, &TFormEDSystem2::PaintFrame);
    connect(FUi->ScrollFrameG, &TScrollFrame::OnPaint, this, &TFormEDSystem2::PaintBattle);

    if (DBSystem) {
        // setChecked emits toggled and the handlers are connected by now: without the flag, merely
        // opening the page would count as a modification.
        const QScopedValueRollback<bool> updating(FUpdating, true);
        // Only 1 counts as on for the frame, while for the mirroring every value but 0 does.
        FUi->CheckBox1->setChecked(DBSystem->UseFrame == 1);
        FUi->CheckBox2->setChecked(DBSystem->MirrorWhenSurprised != 0);
        FillMenuCommands();
        LoadPictures();
    }
    UpdateControls();
}

TFormEDSystem2::~TFormEDSystem2() = default;

void TFormEDSystem2::UpdateControls()
{
    const bool frame = DBSystem && DBSystem->UseFrame == 1;
    // Qt sends no mouse events to a disabled widget, so the preview's double click stops along
    // with the button.
    FUi->ScrollFrame2->setEnabled(frame);
    FUi->ButtonA1->setEnabled(frame);
}

// Needs a DBSystem, which is dereferenced without a check. The rollback puts back the value it
// found, so the flag is still up when the constructor goes on after this call.
void TFormEDSystem2::FillMenuCommands()
{
    const QScopedValueRollback<bool> updating(FUpdating, true);
    FCommandBoxes->Fill(*DBSystem, CommandIds());
}

void TFormEDSystem2::ComboBoxChange(int32_t slot)
{
    if (FUpdating || !DBSystem)
        return;
    {
        const QScopedValueRollback<bool> updating(FUpdating, true);
        FCommandBoxes->Choose(*DBSystem, slot, CommandIds());
    }
    Modified();
}

void TFormEDSystem2::CheckBox1Click()
{
    if (FUpdating || !DBSystem)
        return;
    DBSystem->UseFrame = FUi->CheckBox1->isChecked() ? 1 : 0;
    Modified();
}

void TFormEDSystem2::CheckBox2Click()
{
    if (FUpdating || !DBSystem)
        return;
    DBSystem->MirrorWhenSurprised = FUi->CheckBox2->isChecked() ? 1 : 0;
    Modified();
}

void TFormEDSystem2::ButtonA1Click()
{
    if (!DBSystem)
        return;
    TFormSelAccessory picker(window());
    PlaceOnOwner(&picker, 224, 36);
    // The picker works on a copy of the name; the record changes only when the dialog is accepted.
    picker.Name = DBSystem->FramePicture;
    if (picker.exec() != QDialog::Accepted)
        return;
    DBSystem->FramePicture = picker.Name;
    LoadPictures();
    Modified();
}

void TFormEDSystem2::ButtonGClick()
{
    if (!DBSystem)
        return;
    TFormSelSystem picker(window());
    PlaceOnOwner(&picker, 20, 136);
    picker.System2Mode = 1;
    picker.Name = DBSystem->BattleSystemGraphic;
    if (picker.exec() != QDialog::Accepted)
        return;
    DBSystem->BattleSystemGraphic = picker.Name;
    // Reads the name back from the record, so the assignment has to come first.
    LoadPictures();
    Modified();
}

// Reloads both sheets, whichever name changed, and needs a DBSystem. The updates only schedule the
// painting, which finds the new sheets.
void TFormEDSystem2::LoadPictures()
{
    LoadSystemPicture(FrameSheet, DBSystem->FramePicture, "Frame");
    LoadSystemPicture(BattleSheet, DBSystem->BattleSystemGraphic, "System2");
    FUi->ScrollFrame2->viewport()->update();
    FUi->ScrollFrameG->viewport()->update();
}

void TFormEDSystem2::PaintFrame(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(kFrameWidth, kFrameHeight);
    // Halves the sheet: 320 by 240 becomes 160 by 120, so each pixel shown stands for a square of
    // 2 by 2.
    board.StretchDrawSheet(Bounds(0, 0, kFrameWidth, kFrameHeight), FrameSheet, Bounds(0, 0, 320, 240));
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEDSystem2::PaintBattle(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(kBattleWidth, kBattleHeight);
    board.DrawSheet(0, 0, BattleSheet, Bounds(0, 0, kBattleWidth, kBattleHeight));
    DrawBoardTo(canvas, board, 0, 0);
}
