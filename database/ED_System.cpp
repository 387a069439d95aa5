/*
 * Edits the system record `DBSystem` directly, through picture previews, name boxes and combo
 * boxes. The constructor wires each widget to a handler, then fills the party and transition boxes
 * and loads the pictures if a record exists. A picker handler seeds a dialog from the record,
 * writes back only when the dialog is accepted, and then calls `Modified`; those that change a
 * picture call `LoadPictures` first. A small integer `tag` links a widget to its record field
 * through the member-pointer tables, so tables and widget lists must keep the same order. `Ticks`
 * is the shared walking phase of the vehicle previews, advanced by `Timer1`.
 */
#include "database/ED_System.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/DashBox.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "database/AnimationLoop.h"
#include "database/PreviewTimer.h"
#include "database/SystemSlots.h"
#include "events/commands/CharacterPreview.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/SelChar.h"
#include "shell/SelGameOver.h"
#include "shell/SelMusic.h"
#include "shell/SelSound.h"
#include "shell/SelSystem.h"
#include "shell/SelTitle.h"
#include "ui_ED_System.h"

namespace {

// Constructing this object during static initialisation ties the System tab to a function that
// makes this form, so no other line here has to name it.
const TDataBasePageRegistration kEDSystemRegistration(TDataBaseTab::System, &MakeDataBasePage<TFormEDSystem>);

// Size in pixels of one character's block in a character set. `LoadPictures` multiplies it by
// column and row to find the block of a vehicle.
constexpr int32_t kEDSystemCharWidth = 72, kEDSystemCharHeight = 128;
constexpr int32_t kVehicleView = 64;
constexpr int32_t kScreenWidth = 320, kScreenHeight = 240;
constexpr int32_t kSystemWidth = 160, kSystemHeight = 80;
constexpr int kEDSystemTimerInterval = 266;

struct TVehicleFields {
    std::string TZynSystem::*CharSet;
    int32_t TZynSystem::*Index;
};
// Indexed by vehicle tag. The order must match `VehicleSheets`, the three A frames and buttons,
// and the captions in `VehicleClick`; swapping two rows would make a button edit another vehicle's
// graphic.
constexpr TVehicleFields kVehicles[3] = {
    {&TZynSystem::RaftCharSet, &TZynSystem::RaftIndex},
    {&TZynSystem::BoatCharSet, &TZynSystem::BoatIndex},
    {&TZynSystem::AirshipCharSet, &TZynSystem::AirshipIndex},
};

// Entry n belongs to the nth box returned by `MusicBoxes`. Both `UpdateControls` and `MusicClick`
// rely on that pairing, so change the two lists together.
constexpr TZynMusic TZynSystem::*kMusic[TFormEDSystem::kMusicCount] = {
    &TZynSystem::TitleMusic, &TZynSystem::BattleMusic, &TZynSystem::VictoryMusic, &TZynSystem::InnMusic,
    &TZynSystem::RaftMusic,  &TZynSystem::BoatMusic,   &TZynSystem::AirshipMusic, &TZynSystem::GameOverMusic,
};

// Paired by position with `SoundBoxes`, in the same way as the music table.
constexpr TZynSound TZynSystem::*kSounds[TFormEDSystem::kSoundCount] = {
    &TZynSystem::CursorSound,    &TZynSystem::DecisionSound,    &TZynSystem::CancelSound,
    &TZynSystem::BuzzerSound,    &TZynSystem::BattleStartSound, &TZynSystem::EscapeSound,
    &TZynSystem::EnemyAttackSound, &TZynSystem::EnemyHitSound,  &TZynSystem::AllyHitSound,
    &TZynSystem::EvasionSound,   &TZynSystem::EnemyDefeatedSound, &TZynSystem::ItemUsedSound,
};

// Erase and show fields alternate: even tags are erase transitions, odd tags show transitions. The
// constructor uses that parity to choose the list of lines for each box.
constexpr uint8_t TZynSystem::*kTransitions[TFormEDSystem::kTransitionCount] = {
    &TZynSystem::TeleportEraseTransition,    &TZynSystem::TeleportShowTransition,
    &TZynSystem::BattleStartEraseTransition, &TZynSystem::BattleStartShowTransition,
    &TZynSystem::BattleEndEraseTransition,   &TZynSystem::BattleEndShowTransition,
};

// The position of a line is the value stored in the record, so lines must not be reordered or
// inserted in the middle. This list has 21 lines, 0 to 20; the last one, 20, has no counterpart
// among the show transitions.
const char* const kEraseTransitions[] = {
    "Fondu sortant",        "Blocs apparaissants", "Blocs vers le bas",     "Blocs vers le haut",
    "Store",                "Lignes verticales",   "Lignes horizontales",   "Carré rétrécissant",
    "Carré grandissant",    "Ecran vers le haut",  "Ecran vers le bas",     "Ecran vers la gauche",
    "Ecran vers la droite", "Division verticale",  "Division horizontale",  "Quadruple division",
    "Zoom intérieur",       "Mosaïques",           "Ondulations",           "Instantané",
    "Pas de transition",
};

// Positions are stored values here too, but they run only from 0 to 19. Directions are mirrored
// against the erase list: value 2 is "vers le bas" there and "vers le haut" here.
const char* const kShowTransitions[] = {
    "Fondu entrant",        "Reconstruction de blocs", "Blocs vers le haut",  "Blocs vers le bas",
    "Store",                "Lignes verticales",       "Lignes horizontales", "Carré rétrécissant",
    "Carré grandissant",    "Ecran vers le bas",       "Ecran vers le haut",  "Ecran vers la droite",
    "Ecran vers la gauche", "Union verticale",         "Union horizontale",   "Quadruple union",
    "Zoom extérieur",       "Mosaïques",               "Ondulations",         "Instantané",
};

// The ids of the heroes there are: a database may leave gaps.
std::vector<int32_t> HeroIds()
{
    // Without a hero list the loop condition fails at once and the result is empty. Ids are in
    // list order, so a position in this vector is not a hero id.
    std::vector<int32_t> ids;
    for (int32_t index = 0; DBPlayer && index < DBPlayer->Count(); ++index)
        ids.push_back(DBPlayer->IdAt(index));
    return ids;
}

// A hero's name as the lists of names read it, without decoding the hero.
QString HeroName(int32_t id)
{
    // An id that has no position in the list, or a missing list, gives a negative position, and
    // the name then comes from `PlayerName`.
    const int32_t position = DBPlayer ? DBPlayer->PositionOf(id) : -1;
    return ToQString(position >= 0 ? DBPlayer->NameAt(position) : PlayerName(id));
}

}  // namespace

TFormEDSystem::TFormEDSystem(QWidget* owner) : TFormDataBaseBase(owner), FUi(std::make_unique<Ui::TFormEDSystem>())
{
    // Creates the widgets, so it must come before any use of a member of `FUi`.
    FUi->setupUi(this);
    for (TCorviaSheet& sheet : VehicleSheets)
        sheet.SetSize(kEDSystemCharWidth, kEDSystemCharHeight);
    TitleSheet.SetSize(kScreenWidth, kScreenHeight);
    GameOverSheet.SetSize(kScreenWidth, kScreenHeight);
    SystemSheet.SetSize(kSystemWidth, kSystemHeight);

    TScrollFrame* vehicles[] = {FUi->ScrollFrameA1, FUi->ScrollFrameA2, FUi->ScrollFrameA3};
    QPushButton* vehicleButtons[] = {FUi->ButtonA1, FUi->ButtonA2, FUi->ButtonA3};
    // The lambdas capture `tag` by value, so each connection keeps its own vehicle number after
    // the loop ends. A double click on the preview does the same as its button.
    for (int32_t tag = 0; tag < 3; ++tag) {
        SetUpSystemPreview(vehicles[tag], kVehicleView, kVehicleView);
        connect(vehicles[tag], &TScrollFrame::OnPaint, this, [this, tag](QPainter& canvas) { PaintVehicle(canvas, tag); });
        connect(vehicles[tag], &TScrollFrame::OnDblClick, this, [this, tag] { VehicleClick(tag); });
        connect(vehicleButtons[tag], &QPushButton::clicked, this, [this, tag] { VehicleClick(tag); });
    }
    SetUpSystemPreview(FUi->ScrollFrameB, kScreenWidth / 2, kScreenHeight / 2);
    SetUpSystemPreview(FUi->ScrollFrameC, kScreenWidth / 2, kScreenHeight / 2);
    SetUpSystemPreview(FUi->ScrollFrameG, kSystemWidth, kSystemHeight);
    // The sheet is looked up through `this` at each paint, so a picture reloaded later shows at
    // the next repaint without reconnecting.
    connect(FUi->ScrollFrameB, &TScrollFrame::OnPaint, this, [this](QPainter& canvas) { PaintScreen(canvas, TitleSheet); });
    connect(FUi->ScrollFrameC, &TScrollFrame::OnPaint, this,
            [this](QPainter& canvas) { PaintScreen(canvas, GameOverSheet); });
    connect(FUi->ScrollFrameG, &TScrollFrame::OnPaint, this, &TFormEDSystem::PaintSystem);
    connect(FUi->ScrollFrameB, &TScrollFrame::OnDblClick, this, &TFormEDSystem::ButtonBClick);
    connect(FUi->ScrollFrameC, &TScrollFrame::OnDblClick, this, &TFormEDSystem::ButtonCClick);
    connect(FUi->ScrollFrameG, &TScrollFrame::OnDblClick, this, &TFormEDSystem::ButtonGClick);
    connect(FUi->ButtonB, &QPushButton::clicked, this, &TFormEDSystem::ButtonBClick);
    connect(FUi->ButtonC, &QPushButton::clicked, this, &TFormEDSystem::ButtonCClick);
    connect(FUi->ButtonG, &QPushButton::clicked, this, &TFormEDSystem::ButtonGClick);

    const auto music = MusicBoxes();
    for (int32_t tag = 0; tag < kMusicCount; ++tag)
        connect(music[tag], &TDashBox::OnClick, this, [this, tag] { MusicClick(tag); });
    const auto sounds = SoundBoxes();
    for (int32_t tag = 0; tag < kSoundCount; ++tag)
        connect(sounds[tag], &TDashBox::OnClick, this, [this, tag] { SoundClick(tag); });

    const auto transitions = TransitionBoxes();
    for (int32_t tag = 0; tag < kTransitionCount; ++tag) {
        QComboBox* box = transitions[tag];
        for (const char* line : tag % 2 == 0 ? std::span<const char* const>(kEraseTransitions)
                                             : std::span<const char* const>(kShowTransitions))
            box->addItem(QString::fromUtf8(line));
        box->setMaxVisibleItems(7);
        connect(box, &QComboBox::activated, this, [this, tag] { TransitionChange(tag); });
    }

    // The slots are connected before the vector is moved into `FPartyBoxes` below; after the move
    // `party` can no longer be relied on to hold the boxes.
    std::vector<QComboBox*> party = {FUi->ComboBoxD1, FUi->ComboBoxD2, FUi->ComboBoxD3, FUi->ComboBoxD4};
    for (int32_t slot = 0; slot < kPartySlots; ++slot)
        connect(party[slot], &QComboBox::activated, this, [this, slot] { PartyChange(slot); });
    // The helper reaches the party only through these four members of the record and gets its
    // texts from the lambda, where hero 0 stands for an empty slot.
    FPartyBoxes = std::make_unique<TSystemSlotBoxes>(
        std::move(party),
        TSystemSlotList{&TZynSystem::PartyCount, &TZynSystem::SetPartyCount, &TZynSystem::GetPartyMember,
                        &TZynSystem::SetPartyMember},
        [](int32_t hero) {
            if (hero == 0)
                return QStringLiteral("(Aucun membre)");
            return HeroName(hero);
        });

    // Must exist before `LoadPictures` runs, since that method ends by starting or stopping it.
    Timer1 = new TPreviewTimer(this, "Timer1", kEDSystemTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDSystem::Timer1Timer);

    if (DBSystem) {
        // Stays true for the whole block. `FillParty` sets the flag again, but its own rollback
        // restores the earlier value, which is true, so the flag does not drop halfway.
        const QScopedValueRollback<bool> updating(FUpdating, true);
        FillParty();
        LoadPictures();
        for (int32_t tag = 0; tag < kTransitionCount; ++tag) {
            // A value beyond the list leaves the box without a selection rather than on a wrong
            // line. With 20, an erase box selects its last line, while a show box, having 20
            // lines, gets -1. The record keeps its value until the user picks a line.
            const int line = DBSystem->*kTransitions[tag];
            transitions[tag]->setCurrentIndex(line < transitions[tag]->count() ? line : -1);
        }
    }
    UpdateControls();
}

// Defined here because the header only forward-declares the types held by the two `unique_ptr`
// members, and destroying them needs the complete types.
TFormEDSystem::~TFormEDSystem() = default;

std::array<TDashBox*, TFormEDSystem::kMusicCount> TFormEDSystem::MusicBoxes() const
{
    return {FUi->DashBoxE1, FUi->DashBoxE2, FUi->DashBoxE3, FUi->DashBoxE4,
            FUi->DashBoxE5, FUi->DashBoxE6, FUi->DashBoxE7, FUi->DashBoxE8};
}

std::array<TDashBox*, TFormEDSystem::kSoundCount> TFormEDSystem::SoundBoxes() const
{
    return {FUi->DashBoxF1, FUi->DashBoxF2, FUi->DashBoxF3, FUi->DashBoxF4,  FUi->DashBoxF5,  FUi->DashBoxF6,
            FUi->DashBoxF7, FUi->DashBoxF8, FUi->DashBoxF9, FUi->DashBoxF10, FUi->DashBoxF11, FUi->DashBoxF12};
}

std::array<QComboBox*, TFormEDSystem::kTransitionCount> TFormEDSystem::TransitionBoxes() const
{
    return {FUi->ComboBoxH1, FUi->ComboBoxH2, FUi->ComboBoxH3, FUi->ComboBoxH4, FUi->ComboBoxH5, FUi->ComboBoxH6};
}

// Refreshes only the music and sound names. Party, transitions and pictures are filled by the
// constructor and by their own handlers, so a change to those fields made elsewhere does not show
// through this method.
void TFormEDSystem::UpdateControls()
{
    if (!DBSystem)
        return;
    const auto music = MusicBoxes();
    for (int32_t tag = 0; tag < kMusicCount; ++tag)
        music[tag]->SetText(ToQString((DBSystem->*kMusic[tag]).Name));
    const auto sounds = SoundBoxes();
    for (int32_t tag = 0; tag < kSoundCount; ++tag)
        sounds[tag]->SetText(ToQString((DBSystem->*kSounds[tag]).Name));
}

void TFormEDSystem::FillParty()
{
    // Marks the boxes as being filled by code, so that `PartyChange` ignores any signal arriving
    // meanwhile. The caller must have checked `DBSystem`, which is dereferenced here without a
    // test.
    const QScopedValueRollback<bool> updating(FUpdating, true);
    FPartyBoxes->Fill(*DBSystem, HeroIds());
}

void TFormEDSystem::PartyChange(int32_t slot)
{
    if (FUpdating || !DBSystem)
        return;
    {
        // The inner block ends the rollback before `Modified` is called, so `FUpdating` is back to
        // false by then. The hero ids are gathered afresh, as in `FillParty`, so that both work
        // from the present hero list.
        const QScopedValueRollback<bool> updating(FUpdating, true);
        FPartyBoxes->Choose(*DBSystem, slot, HeroIds());
    }
    Modified();
}

void TFormEDSystem::TransitionChange(int32_t tag)
{
    if (FUpdating || !DBSystem)
        return;
    const auto transitions = TransitionBoxes();
    const int line = transitions[tag]->currentIndex();
    // A box with no selection has no value to store; casting -1 to `uint8_t` would write 255 into
    // the record.
    if (line < 0)
        return;
    DBSystem->*kTransitions[tag] = static_cast<uint8_t>(line);
    Modified();
}

void TFormEDSystem::VehicleClick(int32_t tag)
{
    if (!DBSystem)
        return;
    const TFakeGroupBox* captions[] = {FUi->GroupBoxA1, FUi->GroupBoxA2, FUi->GroupBoxA3};
    TFormSelChar picker(window());
    PlaceOnOwner(&picker, 20, 36);
    picker.setWindowTitle(FUi->GroupBoxA->Caption() + QStringLiteral(" - ") + captions[tag]->Caption());
    // The dialog works on its own copies of name and index. Cancelling returns before either is
    // written back, which leaves the record and the previews as they were.
    picker.Name = DBSystem->*kVehicles[tag].CharSet;
    picker.Index = DBSystem->*kVehicles[tag].Index;
    if (picker.exec() != QDialog::Accepted)
        return;
    DBSystem->*kVehicles[tag].CharSet = picker.Name;
    DBSystem->*kVehicles[tag].Index = picker.Index;
    LoadPictures();
    Modified();
}

void TFormEDSystem::ButtonBClick()
{
    if (!DBSystem)
        return;
    TFormSelTitle picker(window());
    PlaceOnOwner(&picker, 224, 36);
    picker.Name = DBSystem->TitlePicture;
    if (picker.exec() != QDialog::Accepted)
        return;
    // The name is stored before `LoadPictures`, which reads it back from the record to load the
    // new picture.
    DBSystem->TitlePicture = picker.Name;
    LoadPictures();
    Modified();
}

void TFormEDSystem::ButtonCClick()
{
    if (!DBSystem)
        return;
    TFormSelGameOver picker(window());
    PlaceOnOwner(&picker, 224, 36);
    picker.Name = DBSystem->GameOverPicture;
    if (picker.exec() != QDialog::Accepted)
        return;
    DBSystem->GameOverPicture = picker.Name;
    LoadPictures();
    Modified();
}

void TFormEDSystem::ButtonGClick()
{
    if (!DBSystem)
        return;
    TFormSelSystem picker(window());
    PlaceOnOwner(&picker, 20, 136);
    picker.Name = DBSystem->SystemGraphic;
    picker.WallpaperStyle = DBSystem->MenuBackground;
    picker.FontIndex = DBSystem->MessageFont;
    if (picker.exec() != QDialog::Accepted)
        return;
    // One dialog sets three fields, and they are written together or not at all. Only the
    // graphic's name affects the previews here.
    DBSystem->SystemGraphic = picker.Name;
    DBSystem->MenuBackground = picker.WallpaperStyle;
    DBSystem->MessageFont = picker.FontIndex;
    LoadPictures();
    Modified();
}

void TFormEDSystem::MusicClick(int32_t tag)
{
    if (!DBSystem)
        return;
    TFormSelMusic picker(window());
    PlaceOnOwner(&picker, 168, 96);
    picker.setWindowTitle(picker.windowTitle() + QStringLiteral(" - ") + FUi->GroupBoxE->Caption());
    // `Assign` hands the whole music entry to the dialog and, on acceptance, back to the record,
    // not just the name shown in the box. No picture depends on it, so nothing is reloaded.
    picker.Music.Assign(DBSystem->*kMusic[tag]);
    if (picker.exec() != QDialog::Accepted)
        return;
    (DBSystem->*kMusic[tag]).Assign(picker.Music);
    Modified();
}

void TFormEDSystem::SoundClick(int32_t tag)
{
    if (!DBSystem)
        return;
    TFormSelSound picker(window());
    PlaceOnOwner(&picker, 360, 96);
    picker.setWindowTitle(picker.windowTitle() + QStringLiteral(" - ") + FUi->GroupBoxF->Caption());
    picker.Sound.Assign(DBSystem->*kSounds[tag]);
    if (picker.exec() != QDialog::Accepted)
        return;
    (DBSystem->*kSounds[tag]).Assign(picker.Sound);
    Modified();
}

// Reloads every preview from the record, whichever picture changed. It needs a non-null `DBSystem`
// and an existing `Timer1`.
void TFormEDSystem::LoadPictures()
{
    for (int32_t tag = 0; tag < 3; ++tag) {
        const std::string& name = DBSystem->*kVehicles[tag].CharSet;
        const int32_t index = DBSystem->*kVehicles[tag].Index;
        // Characters lie four to a row, so index 5 is column 1, row 1 and its block starts at (72,
        // 128). An empty name skips the file search and passes an empty path.
        VehicleSheets[tag].LoadFromFileAt(
            name.empty() ? std::string() : FindMaterialFile(name, "CharSet", PictureExtensions),
            {(index % 4) * kEDSystemCharWidth, (index / 4) * kEDSystemCharHeight}, false);
    }
    LoadSystemPicture(TitleSheet, DBSystem->TitlePicture, "Title");
    LoadSystemPicture(GameOverSheet, DBSystem->GameOverPicture, "GameOver");
    LoadSystemPicture(SystemSheet, DBSystem->SystemGraphic, "System");
    RepaintPreviews();
    // Comes after the vehicle sheets are loaded, because the result depends on what they now hold.
    // One vehicle with a picture is enough to keep the timer moving.
    Timer1->SetMoving(std::any_of(VehicleSheets.begin(), VehicleSheets.end(), ShowsPicture));
}

void TFormEDSystem::RepaintPreviews()
{
    for (TScrollFrame* frame : {FUi->ScrollFrameA1, FUi->ScrollFrameA2, FUi->ScrollFrameA3, FUi->ScrollFrameB,
                                FUi->ScrollFrameC, FUi->ScrollFrameG})
        frame->viewport()->update();
}

void TFormEDSystem::Timer1Timer()
{
    // The one counter drives all three vehicles, so they step together. The title, game-over and
    // system previews do not depend on it and are not repainted here.
    ++Ticks;
    for (TScrollFrame* frame : {FUi->ScrollFrameA1, FUi->ScrollFrameA2, FUi->ScrollFrameA3})
        frame->viewport()->update();
}

void TFormEDSystem::PaintVehicle(QPainter& canvas, int32_t tag)
{
    PaintWalkingFrame(canvas, VehicleSheets[tag], QSize(kVehicleView, kVehicleView), 8, VehicleGraphicFrame(Ticks));
}

void TFormEDSystem::PaintScreen(QPainter& canvas, TCorviaSheet& sheet)
{
    // The picture is drawn at half size, 320 x 240 into 160 x 120, on a temporary board that is
    // then copied to the frame.
    TCorviaBoard board;
    board.SetSize(kScreenWidth / 2, kScreenHeight / 2);
    board.StretchDrawSheet(Bounds(0, 0, kScreenWidth / 2, kScreenHeight / 2), sheet,
                           Bounds(0, 0, kScreenWidth, kScreenHeight));
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEDSystem::PaintSystem(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(kSystemWidth, kSystemHeight);
    // Drawn at full size, since the frame was set up with the same 160 x 80 pixels as the sheet.
    board.DrawSheet(0, 0, SystemSheet, Bounds(0, 0, kSystemWidth, kSystemHeight));
    DrawBoardTo(canvas, board, 0, 0);
}
