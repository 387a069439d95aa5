/*
 * Edits a map's properties on the dialog's own fields: LoadFromEntry and LoadFromMap fill them
 * before the dialog is shown, SaveToEntry and SaveToMap write them back after OK. FormShow moves
 * the fields into the controls; after that the controls' signals write the fields, and
 * UpdateControls works out from the fields what is enabled. The generator's slots are kept as
 * palette columns and rows, drawn into SlotBoards by DrawGeneratorSlots and copied to the screen
 * by PaintSlot.
 */
#include "shell/ED_Map.h"

#include <QAbstractButton>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/TilePalette.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_Sound.h"
#include "controls/BoardCanvas.h"
#include "platform/EditorLimits.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ED_Map2.h"
#include "shell/KeptDialValue.h"
#include "shell/RecordBoxes.h"
#include "shell/SelBackdrop.h"
#include "shell/SelMap.h"
#include "shell/SelMusic.h"
#include "shell/SelPanorama.h"
#include "ui_ED_Map.h"

namespace {

constexpr int kEDMapHelpContext = 171;
// A slot preview has room for 2 x 2 tiles, which a slot of upper tiles fills.
constexpr int32_t kSlotSize = 64;
constexpr int32_t kTileSize = 32;
// Slots 6 to 8 are 2 x 2 blocks of upper tiles.
constexpr int32_t kFirstObstacleSlot = 6;
constexpr int32_t kLowerPage = 0;
constexpr int32_t kUpperPage = 1;

// The checked button's tag among a group's radio buttons.
template <size_t N>
void CheckTag(const std::array<QRadioButton*, N>& buttons, int32_t tag)
{
    // A tag that no button carries changes nothing, so the group keeps its earlier choice. A
    // button without the property counts as tag 0.
    for (QRadioButton* button : buttons)
        if (button->property("Tag").toInt() == tag)
            button->setChecked(true);
}

}  // namespace

TFormEDMap::TFormEDMap(QWidget* owner)
    : TFormZynBase(owner),
      Music(std::make_unique<TZynMusic>()),
      Encounters(std::make_unique<TZynEncount>()),
      ChipSetGraphic(std::make_unique<TZynChipSetGraphic>()),
      FUi(std::make_unique<Ui::TFormEDMap>())
{
    FUi->setupUi(this);
    FUi->Edit1->setValidator(CodePageValidator());
    FillRecordBox(FUi->ComboBox1, DBChipSet);
    FUi->ComboBox2->addItems({"Sans", "Haut-Bas", "Gauche-Droite", "Les deux"});
    // The size bounds are those of the program file's limits block, which can be patched.
    const TEditorLimits& limits = EditorLimits();
    FUi->DialEdit1->SetMinValue(limits.MinMapWidth);
    FUi->DialEdit1->SetMaxValue(limits.MaxMapWidth);
    FUi->DialEdit2->SetMinValue(limits.MinMapHeight);
    FUi->DialEdit2->SetMaxValue(limits.MaxMapHeight);
    // A map made by an editor with other limits keeps its size until the user changes it.
    FWidth = std::make_unique<TKeptDialValue>(FUi->DialEdit1, MapWidth);
    FHeight = std::make_unique<TKeptDialValue>(FUi->DialEdit2, MapHeight);
    // The boards are sized once here; DrawGeneratorSlots only clears and redraws them.
    for (TCorviaBoard& board : SlotBoards)
        board.SetSize(kSlotSize, kSlotSize);
    PanoramaSheet.AutoSize = true;
    FSlotPreviews = {FUi->PaintBoxSlot0, FUi->PaintBoxSlot1, FUi->PaintBoxSlot2, FUi->PaintBoxSlot3, FUi->PaintBoxSlot4,
                    FUi->PaintBoxSlot5, FUi->PaintBoxSlot6, FUi->PaintBoxSlot7, FUi->PaintBoxSlot8};
    EncounterList = new TEncounterList(this, FUi->ListView1, QPoint(16, 200));
    // The list works on the dialog's copy, so the map's entry keeps its encounters until
    // SaveToEntry.
    EncounterList->Encounters = Encounters.get();
    ConnectControls();
    // Sized before the caller centres it.
    FixSizeToScrolledLayout(this, FUi->ScrollBoxContents, QSize(792, 565));
}

// Defined here, where the types behind the unique_ptr members are complete.
TFormEDMap::~TFormEDMap() = default;

// Called once, from the constructor and before any field is loaded, so the handlers also run while
// FormShow sets the controls. A handler must write its field before it calls UpdateControls, which
// reads only the fields.
void TFormEDMap::ConnectControls()
{
    connect(FUi->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) { Name = ToStdString(text); });
    // The activated signal comes only from the user's choice, not from a selection made in code;
    // FormShow therefore looks up ChipSet itself. The slots are redrawn only when the choice leads
    // to another tile set.
    connect(FUi->ComboBox1, &QComboBox::activated, this, [this](int) {
        ChipSetId = ChosenRecordId(FUi->ComboBox1, ChipSetId);
        TZynChipSetItem* chipSet = DBChipSet->FindItem(ChipSetId);
        if (chipSet != ChipSet) {
            ChipSet = chipSet;
            DrawGeneratorSlots();
        }
    });
    // The row is the stored value: 0 for none, 1 up-down, 2 left-right, 3 both, so the order of
    // the items added in the constructor must not change.
    connect(FUi->ComboBox2, &QComboBox::activated, this, [this](int index) { RepeatType = index; });
    connect(FUi->DialEdit3, &TDialEdit::OnChange, this, [this] { EncounterRate = FUi->DialEdit3->Value(); });

    // Boxes whose change also changes what is enabled.
    const std::pair<QCheckBox*, bool*> boxes[] = {
        {FUi->CheckBoxPanorama, &PanoramaOn},     {FUi->CheckBoxHScroll, &PanoramaHScroll},
        {FUi->CheckBoxVScroll, &PanoramaVScroll}, {FUi->CheckBoxHAuto, &PanoramaHAuto},
        {FUi->CheckBoxVAuto, &PanoramaVAuto},     {FUi->CheckBoxGenerator, &GeneratorOn},
        {FUi->CheckBoxWallAround, &WallAround},   {FUi->CheckBoxWallTop, &UseWallTop},
        {FUi->CheckBoxFloorB, &UseFloorB},        {FUi->CheckBoxFloorC, &UseFloorC},
        {FUi->CheckBoxObstacleB, &UseObstacleB},  {FUi->CheckBoxObstacleC, &UseObstacleC},
    };
    // The pointer itself is copied into the lambda: the array is gone when this method returns,
    // while the fields it points to live as long as the dialog.
    for (const auto& [box, field] : boxes)
        connect(box, &QCheckBox::toggled, this, [this, field = field](bool checked) {
            *field = checked;
            UpdateControls();
        });
    // Turning auto-scrolling on shows the stored speed again.
    connect(FUi->CheckBoxHAuto, &QCheckBox::toggled, this, [this](bool checked) {
        // Qt calls slots in the order they were connected, so the handler from the loop above has
        // run first and PanoramaHAuto already holds the new state.
        if (checked)
            FUi->DialEdit4->SetValue(PanoramaHSpeed);
    });
    connect(FUi->CheckBoxVAuto, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            FUi->DialEdit5->SetValue(PanoramaVSpeed);
    });
    connect(FUi->DialEdit4, &TDialEdit::OnChange, this, [this] {
        PanoramaHSpeed = FUi->DialEdit4->Value();
        UpdateControls();
    });
    connect(FUi->DialEdit5, &TDialEdit::OnChange, this, [this] {
        PanoramaVSpeed = FUi->DialEdit5->Value();
        UpdateControls();
    });
    connect(FUi->DialEdit6, &TDialEdit::OnChange, this, [this] {
        RoomWidth = FUi->DialEdit6->Value();
        UpdateControls();
    });
    connect(FUi->DialEdit7, &TDialEdit::OnChange, this, [this] {
        RoomHeight = FUi->DialEdit7->Value();
        UpdateControls();
    });

    // Radio groups write the checked button's tag.
    const std::pair<std::vector<QRadioButton*>, int32_t*> groups[] = {
        {{FUi->RadioMusic0, FUi->RadioMusic1, FUi->RadioMusic2}, &MusicMode},
        {{FUi->RadioBackdrop0, FUi->RadioBackdrop1, FUi->RadioBackdrop2}, &BackdropMode},
        {{FUi->RadioTeleport0, FUi->RadioTeleport1, FUi->RadioTeleport2}, &TeleportMode},
        {{FUi->RadioEscape0, FUi->RadioEscape1, FUi->RadioEscape2}, &EscapeMode},
        {{FUi->RadioSave0, FUi->RadioSave1, FUi->RadioSave2}, &SaveMode},
        {{FUi->RadioMode0, FUi->RadioMode1, FUi->RadioMode2, FUi->RadioMode3}, &GeneratorMode},
        {{FUi->RadioPassage0, FUi->RadioPassage1}, &CorridorWidth},
    };
    for (const auto& [buttons, field] : groups)
        for (QRadioButton* button : buttons)
            connect(button, &QRadioButton::toggled, this, [this, button, field = field](bool checked) {
                // Choosing another button sends two signals, one from the button switched off and
                // one from the button switched on. Only the second may write, or the old tag could
                // end up in the field.
                if (!checked)
                    return;
                *field = button->property("Tag").toInt();
                UpdateControls();
            });

    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        connect(FSlotPreviews[slot], &TOpaquePaintBox::OnPaint, this,
                [this, slot](QPainter& canvas) { PaintSlot(slot, canvas); });
        connect(FSlotPreviews[slot], &TOpaquePaintBox::OnDblClick, this, [this, slot] { SlotDblClick(slot); });
    }
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormEDMap::PaintPanorama);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnDblClick, this, &TFormEDMap::ButtonPanoramaClick);
    connect(FUi->ButtonPanorama, &QPushButton::clicked, this, &TFormEDMap::ButtonPanoramaClick);
    connect(FUi->DashBoxMusic, &TDashBox::OnClick, this, &TFormEDMap::DashBoxMusicClick);
    connect(FUi->DashBoxBackdrop, &TDashBox::OnClick, this, &TFormEDMap::DashBoxBackdropClick);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDMap::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, &TFormEDMap::ButtonHelpClick);
}

// Music and encounters are copied into objects the dialog owns, so editing them does not touch the
// entry. The map's number and TopLevel are not read here and have to be set separately before the
// dialog is shown.
void TFormEDMap::LoadFromEntry(TZynMapTreeItem& entry)
{
    Name = entry.Name;
    MusicMode = entry.MusicMode;
    Music->Assign(*entry.Music);
    BackdropMode = entry.BackdropMode;
    BackdropName = entry.BackdropName;
    TeleportMode = entry.TeleportMode;
    EscapeMode = entry.EscapeMode;
    SaveMode = entry.SaveMode;
    Encounters->Assign(entry.Encounters);
    EncounterRate = entry.EncounterRate;
}

// Music and backdrop are stored only in mode 2, the mode that enables their boxes. With a track
// chosen and the mode then switched to 1, the entry gets mode 1 and a reset track, while the
// dialog's own Music keeps the choice.
void TFormEDMap::SaveToEntry(TZynMapTreeItem& entry) const
{
    entry.Kind = kMapTreeMap;
    entry.Name = Name;
    entry.MusicMode = static_cast<uint8_t>(MusicMode);
    entry.Music->Assign(*Music);
    if (MusicMode != 2)
        entry.Music->Reset();
    entry.BackdropMode = static_cast<uint8_t>(BackdropMode);
    entry.BackdropName = BackdropMode == 2 ? BackdropName : std::string();
    entry.TeleportMode = static_cast<uint8_t>(TeleportMode);
    entry.EscapeMode = static_cast<uint8_t>(EscapeMode);
    entry.SaveMode = static_cast<uint8_t>(SaveMode);
    entry.Encounters.Assign(*Encounters);
    entry.EncounterRate = EncounterRate;
}

void TFormEDMap::LoadFromMap(TZynMap& map)
{
    ChipSetId = map.ChipSetId;
    MapWidth = map.Width;
    MapHeight = map.Height;
    RepeatType = map.RepeatType;
    PanoramaOn = map.PanoramaOn;
    PanoramaName = map.PanoramaName;
    PanoramaHScroll = map.PanoramaHScroll;
    PanoramaVScroll = map.PanoramaVScroll;
    PanoramaHAuto = map.PanoramaHAuto;
    PanoramaHSpeed = map.PanoramaHSpeed;
    PanoramaVAuto = map.PanoramaVAuto;
    PanoramaVSpeed = map.PanoramaVSpeed;
    GeneratorOn = map.GeneratorOn;
    GeneratorMode = map.GeneratorMode;
    CorridorWidth = map.CorridorWidth;
    RoomWidth = map.RoomWidth;
    RoomHeight = map.RoomHeight;
    WallAround = map.WallAround;
    UseWallTop = map.UseWallTop;
    UseFloorB = map.UseFloorB;
    UseFloorC = map.UseFloorC;
    UseObstacleB = map.UseObstacleB;
    UseObstacleC = map.UseObstacleC;
    // Only the palette cells are read back. The tile values are not needed here, because SaveToMap
    // works them out again from the cells and DrawGeneratorSlot does so for the previews.
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        GeneratorChipX[slot] = map.GetGeneratorChipX(slot);
        GeneratorChipY[slot] = map.GetGeneratorChipY(slot);
    }
}

// Writes every field whether it changed or not and marks the map as modified, so it should be
// called only after OK. For the generator it stores both the cells, which the dialog needs to show
// the slots again, and the tile values found there.
void TFormEDMap::SaveToMap(TZynMap& map)
{
    map.ChipSetId = ChipSetId;
    map.SetWidth(MapWidth);
    map.SetHeight(MapHeight);
    map.SetRepeatType(RepeatType);
    map.PanoramaOn = PanoramaOn;
    map.PanoramaName = PanoramaName;
    map.PanoramaHScroll = PanoramaHScroll;
    map.PanoramaVScroll = PanoramaVScroll;
    map.PanoramaHAuto = PanoramaHAuto;
    map.PanoramaHSpeed = PanoramaHSpeed;
    map.PanoramaVAuto = PanoramaVAuto;
    map.PanoramaVSpeed = PanoramaVSpeed;
    map.GeneratorOn = GeneratorOn;
    map.GeneratorMode = GeneratorMode;
    map.TopLevel = TopLevel;
    map.CorridorWidth = CorridorWidth;
    map.RoomWidth = RoomWidth;
    map.RoomHeight = RoomHeight;
    map.WallAround = WallAround;
    map.UseWallTop = UseWallTop;
    map.UseFloorB = UseFloorB;
    map.UseFloorC = UseFloorC;
    map.UseObstacleB = UseObstacleB;
    map.UseObstacleC = UseObstacleC;

    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const int32_t column = GeneratorChipX[slot];
        const int32_t row = GeneratorChipY[slot];
        map.SetGeneratorChipX(slot, column);
        map.SetGeneratorChipY(slot, row);
        // Slots 0 to 5 hold one lower tile each, and the slot number is also the index of the
        // tile.
        if (slot < kFirstObstacleSlot) {
            map.SetGeneratorChip(slot, TileValueAt(kLowerPage, column, row));
            continue;
        }
        // Each obstacle slot takes four consecutive tiles: slot 6 fills 6 to 9, slot 7 fills 10 to
        // 13 and slot 8 fills 14 to 17. Their order is top left, top right, bottom left, bottom
        // right.
        const int32_t first = kFirstObstacleSlot + 4 * (slot - kFirstObstacleSlot);
        map.SetGeneratorChip(first, TileValueAt(kUpperPage, column, row));
        map.SetGeneratorChip(first + 1, TileValueAt(kUpperPage, column + 1, row));
        map.SetGeneratorChip(first + 2, TileValueAt(kUpperPage, column, row + 1));
        map.SetGeneratorChip(first + 3, TileValueAt(kUpperPage, column + 1, row + 1));
    }

    map.Modified = true;
    // Clears only the map's copy of the name; the dialog's PanoramaName stays as chosen.
    if (!PanoramaOn)
        map.PanoramaName.clear();
}

void TFormEDMap::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A show event from the window system, as after minimising, must not reload the fields or move
    // the window.
    if (event->spontaneous())
        return;
    FormShow();
    // The controls in the scroll area know their size only once shown: the window takes it
    // and is centred again.
    const QSize before = size();
    FixSizeToScrolledLayout(this, FUi->ScrollBoxContents, QSize(792, 565));
    // Centring again only when the size changed leaves the window where the caller put it
    // otherwise.
    if (size() != before)
        CenterOnOwner(this);
}

void TFormEDMap::FormShow()
{
    // Setting a control can fire its handler, which writes the value back to its field and calls
    // UpdateControls. The flag makes those calls return at once, so nothing is worked out from
    // controls that are only half loaded.
    FUpdating = true;
    setWindowTitle(QString::fromUtf8(IsNew ? "Créer une nouvelle carte" : "Propriétés de la carte") +
                   ToQString(Format(" - ID:%.4d", MapId)));
    FUi->Edit1->setText(ToQString(Name));
    SelectRecord(FUi->ComboBox1, ChipSetId);
    FWidth->Show();
    FHeight->Show();
    FUi->ComboBox2->setCurrentIndex(RepeatType);
    EncounterList->Fill();
    FUi->DialEdit3->SetValue(EncounterRate);
    FUi->CheckBoxPanorama->setChecked(PanoramaOn);
    FUi->CheckBoxHScroll->setChecked(PanoramaHScroll);
    FUi->CheckBoxVScroll->setChecked(PanoramaVScroll);
    FUi->CheckBoxHAuto->setChecked(PanoramaHAuto);
    FUi->CheckBoxVAuto->setChecked(PanoramaVAuto);
    FUi->DialEdit4->SetValue(PanoramaHSpeed);
    FUi->DialEdit5->SetValue(PanoramaVSpeed);

    // A map under the root has no parent to follow.
    if (TopLevel)
        for (int32_t* mode : {&MusicMode, &BackdropMode, &TeleportMode, &EscapeMode, &SaveMode})
            if (*mode == 0)
                *mode = 1;
    // The modes were raised above before the buttons are checked, since UpdateControls disables
    // the buttons for mode 0 on such a map. The raised mode is in the field itself, so SaveToEntry
    // stores 1 even if the user touches nothing.
    CheckTag(std::array{FUi->RadioMusic0, FUi->RadioMusic1, FUi->RadioMusic2}, MusicMode);
    CheckTag(std::array{FUi->RadioBackdrop0, FUi->RadioBackdrop1, FUi->RadioBackdrop2}, BackdropMode);
    CheckTag(std::array{FUi->RadioTeleport0, FUi->RadioTeleport1, FUi->RadioTeleport2}, TeleportMode);
    CheckTag(std::array{FUi->RadioEscape0, FUi->RadioEscape1, FUi->RadioEscape2}, EscapeMode);
    CheckTag(std::array{FUi->RadioSave0, FUi->RadioSave1, FUi->RadioSave2}, SaveMode);

    FUi->CheckBoxGenerator->setChecked(GeneratorOn);
    CheckTag(std::array{FUi->RadioMode0, FUi->RadioMode1, FUi->RadioMode2, FUi->RadioMode3}, GeneratorMode);
    CheckTag(std::array{FUi->RadioPassage0, FUi->RadioPassage1}, CorridorWidth);
    // The room's maxima follow the size the map has now.
    FUi->DialEdit6->SetValue(RoomWidth);
    // The division rounds down: a map 50 cells wide allows rooms up to 12 wide.
    FUi->DialEdit6->SetMaxValue(MapWidth / 4);
    FUi->DialEdit7->SetValue(RoomHeight);
    FUi->DialEdit7->SetMaxValue(MapHeight / 4);
    FUi->CheckBoxWallAround->setChecked(WallAround);
    FUi->CheckBoxWallTop->setChecked(UseWallTop);
    FUi->CheckBoxFloorB->setChecked(UseFloorB);
    FUi->CheckBoxFloorC->setChecked(UseFloorC);
    FUi->CheckBoxObstacleB->setChecked(UseObstacleB);
    FUi->CheckBoxObstacleC->setChecked(UseObstacleC);

    // The tile set has to be found before the slots are drawn with it.
    ChipSet = DBChipSet->FindItem(ChipSetId);
    LoadPanorama();
    DrawGeneratorSlots();
    // The flag is dropped first, or the one full update below would return without doing anything.
    FUpdating = false;
    UpdateControls();
}

// Slots 0, 1, 3 and 6 have no check box and always count as used. The other slots must stay the
// same ones as in the ownBox test of UpdateControls.
bool TFormEDMap::SlotInUse(int32_t slot) const
{
    switch (slot) {
    case 2: return UseWallTop;
    case 4: return UseFloorB;
    case 5: return UseFloorC;
    case 7: return UseObstacleB;
    case 8: return UseObstacleC;
    default: return true;
    }
}

// Sets every enabled state afresh from the fields, never from an earlier state, so it can be
// called after any change and any number of times.
void TFormEDMap::UpdateControls()
{
    if (FUpdating)
        return;
    FUi->GroupBoxPanoramaPicture->setEnabled(PanoramaOn);
    FUi->ScrollFrame1->setEnabled(PanoramaOn);
    FUi->ButtonPanorama->setEnabled(PanoramaOn);
    FUi->GroupBoxScroll->setEnabled(PanoramaOn);
    FUi->CheckBoxHScroll->setEnabled(PanoramaOn);
    FUi->CheckBoxVScroll->setEnabled(PanoramaOn);
    FUi->CheckBoxHAuto->setEnabled(PanoramaOn && PanoramaHScroll);
    FUi->CheckBoxVAuto->setEnabled(PanoramaOn && PanoramaVScroll);
    // A speed can be edited only when the whole chain is on: the panorama, scrolling in that
    // direction and automatic scrolling. Turning off an earlier link disables the later controls
    // but leaves their fields as they were.
    const bool hSpeed = PanoramaOn && PanoramaHScroll && PanoramaHAuto;
    const bool vSpeed = PanoramaOn && PanoramaVScroll && PanoramaVAuto;
    FUi->LabelHSpeed->setEnabled(hSpeed);
    FUi->DialEdit4->setEnabled(hSpeed);
    FUi->LabelVSpeed->setEnabled(vSpeed);
    FUi->DialEdit5->setEnabled(vSpeed);
    // PaintPanorama fills the frame with its plain colour while the panorama is off, so a change
    // of PanoramaOn has to repaint it.
    FUi->ScrollFrame1->viewport()->update();

    FUi->DashBoxMusic->setEnabled(MusicMode == 2);
    FUi->DashBoxMusic->SetText(ToQString(Music->Name));
    FUi->DashBoxBackdrop->setEnabled(BackdropMode == 2);
    FUi->DashBoxBackdrop->SetText(ToQString(BackdropName));

    // Mode 0 takes the setting from the parent, which a map under the root does not have.
    for (QRadioButton* button :
         {FUi->RadioMusic0, FUi->RadioBackdrop0, FUi->RadioTeleport0, FUi->RadioEscape0, FUi->RadioSave0})
        button->setEnabled(!TopLevel);

    // The slot previews' group stays enabled: the previews with a box of their own follow it alone.
    for (QWidget* control :
         std::initializer_list<QWidget*>{FUi->GroupBoxMode, FUi->RadioMode0, FUi->RadioMode1, FUi->RadioMode2,
                                         FUi->RadioMode3, FUi->CheckBoxWallAround, FUi->CheckBoxWallTop,
                                         FUi->CheckBoxFloorB, FUi->CheckBoxFloorC, FUi->CheckBoxObstacleB,
                                         FUi->CheckBoxObstacleC})
        control->setEnabled(GeneratorOn);
    // The passage width applies to generator modes 0 to 2, the room size to mode 1 alone.
    const bool passage = GeneratorOn && GeneratorMode < 3;
    FUi->GroupBoxPassage->setEnabled(passage);
    FUi->RadioPassage0->setEnabled(passage);
    FUi->RadioPassage1->setEnabled(passage);
    const bool room = GeneratorOn && GeneratorMode == 1;
    for (QWidget* control : std::initializer_list<QWidget*>{FUi->GroupBoxRoom, FUi->LabelRoomWidth, FUi->LabelRoomHeight,
                                                            FUi->DialEdit6, FUi->DialEdit7})
        control->setEnabled(room);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // With the generator off and UseFloorB set, slot 4 stays enabled, but PaintSlot leaves it
        // plain because it also asks for GeneratorOn. A slot without its own box follows the
        // generator directly.
        const bool ownBox = slot == 2 || slot == 4 || slot == 5 || slot == 7 || slot == 8;
        FSlotPreviews[slot]->setEnabled(ownBox ? SlotInUse(slot) : GeneratorOn);
        FSlotPreviews[slot]->update();
    }
}

void TFormEDMap::LoadPanorama()
{
    // The picture is loaded even while the panorama is off, so ticking the box only needs a
    // repaint to show it.
    PanoramaSheet.LoadFromFile(FindMaterialFile(PanoramaName, "Panorama", PictureExtensions), false);
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEDMap::PaintPanorama(QPainter& canvas)
{
    const TScrollFrame* frame = FUi->ScrollFrame1;
    if (!PanoramaOn) {
        canvas.fillRect(0, 0, frame->ClientWidth(), frame->ClientHeight(), frame->Color());
        return;
    }
    // The picture is composed on a board of the frame's size and then copied to the canvas in one
    // step.
    TCorviaBoard board;
    board.SetSize(frame->ClientWidth(), frame->ClientHeight());
    // Shrunk with its proportions kept only when larger than the preview, and centred.
    const TRect fitted = FitRect({0, 0, board.GetWidth(), board.GetHeight()}, PanoramaSheet.GetBoundsRect());
    board.StretchDrawSheet(fitted, PanoramaSheet, PanoramaSheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormEDMap::DrawGeneratorSlot(int32_t column, int32_t row, int32_t slot)
{
    // Without a tile set (a database that has none) the slot stays empty.
    if (!ChipSet || column < 0 || column > 5 || row < 0 || row > 26)
        return;
    TCorviaBoard& board = SlotBoards[slot];
    ChipSetGraphic->SetTransparent(false);
    if (slot < kFirstObstacleSlot) {
        ChipSetGraphic->DrawTile(board, 0, 0, kTileSize, false, TileValueAt(kLowerPage, column, row), 0);
        return;
    }
    // The palette is six tiles wide, so the tile below is 6 further on. Column 2, row 3 gives
    // 10000 + 2 + 18 = 10020; its block is 10020 and 10021 above 10026 and 10027.
    const int32_t value = 10000 + column + 6 * row;
    ChipSetGraphic->DrawTile(board, 0, 0, kTileSize, false, value, 0);
    ChipSetGraphic->DrawTile(board, kTileSize, 0, kTileSize, false, value + 1, 0);
    ChipSetGraphic->DrawTile(board, 0, kTileSize, kTileSize, false, value + 6, 0);
    ChipSetGraphic->DrawTile(board, kTileSize, kTileSize, kTileSize, false, value + 7, 0);
}

// Has to run after a change of ChipSet or of a slot's cell, since painting only copies the boards.
void TFormEDMap::DrawGeneratorSlots()
{
    ChipSetGraphic->SetChipSet(ChipSet);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // Cleared first because DrawGeneratorSlot draws nothing without a tile set or for a cell
        // off the palette; the old tile would otherwise remain.
        SlotBoards[slot].Clear();
        DrawGeneratorSlot(GeneratorChipX[slot], GeneratorChipY[slot], slot);
        FSlotPreviews[slot]->update();
    }
}

void TFormEDMap::PaintSlot(int32_t slot, QPainter& canvas)
{
    const TOpaquePaintBox* preview = FSlotPreviews[slot];
    if (GeneratorOn && SlotInUse(slot))
        DrawBoardTo(canvas, SlotBoards[slot], 0, 0);
    else
        canvas.fillRect(preview->rect(), preview->Color());
}

void TFormEDMap::SlotDblClick(int32_t slot)
{
    // This chooser belongs to the dialog's parent, unlike the other pickers, which belong to the
    // dialog.
    TFormSelMap chooser(parentWidget());
    PlaceOnOwner(&chooser, 212, 44);
    chooser.ChipSet = ChipSet;
    chooser.Slot = slot;
    chooser.ChipX = GeneratorChipX[slot];
    chooser.ChipY = GeneratorChipY[slot];
    if (chooser.exec() != QDialog::Accepted)
        return;
    // Column and row are taken over together and only after OK, so cancelling cannot leave a slot
    // half changed.
    GeneratorChipX[slot] = chooser.ChipX;
    GeneratorChipY[slot] = chooser.ChipY;
    DrawGeneratorSlots();
}

void TFormEDMap::ButtonPanoramaClick()
{
    TFormSelPanorama picker(this);
    CenterOnOwner(&picker);
    picker.Name = PanoramaName;
    if (picker.exec() != QDialog::Accepted)
        return;
    PanoramaName = picker.Name;
    // Loading also repaints the frame, and nothing else depends on the name, so UpdateControls is
    // not needed here.
    LoadPanorama();
}

void TFormEDMap::DashBoxMusicClick()
{
    TFormSelMusic picker(this);
    CenterOnOwner(&picker);
    // The picker changes its own copy; the dialog's Music is replaced only after OK.
    picker.Music.Assign(*Music);
    if (picker.exec() != QDialog::Accepted)
        return;
    Music->Assign(picker.Music);
    // This puts the new name into the box, which does not follow the field by itself.
    UpdateControls();
}

void TFormEDMap::DashBoxBackdropClick()
{
    TFormSelBackdrop picker(this);
    CenterOnOwner(&picker);
    picker.Name = BackdropName;
    if (picker.exec() != QDialog::Accepted)
        return;
    BackdropName = picker.Name;
    UpdateControls();
}

void TFormEDMap::ButtonOkClick()
{
    // The question comes once even when both width and height are affected. Answering no leaves
    // the dialog open with its entries, and nothing has reached the map yet, as only SaveToMap
    // writes to it.
    if ((FWidth->CutPastBound() || FHeight->CutPastBound()) && !ConfirmElementsLost(this))
        return;
    accept();
}

void TFormEDMap::ButtonHelpClick() { ShowHelp(kEDMapHelpContext, this); }
