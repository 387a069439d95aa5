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
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ED_Map2.h"
#include "shell/SelBackdrop.h"
#include "shell/SelMap.h"
#include "shell/SelMusic.h"
#include "shell/SelPanorama.h"
#include "ui_ED_Map.h"

namespace {

constexpr int kHelpContext = 171;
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
      ui(std::make_unique<Ui::TFormEDMap>())
{
    ui->setupUi(this);
    ui->Edit1->setValidator(CodePageValidator());
    for (int32_t i = 0; i < DBChipSet->Count(); ++i)
        ui->ComboBox1->addItem(ToQString(DBChipSet->GetItem(i)->Name));
    ui->ComboBox2->addItems({"Sans", "Haut-Bas", "Gauche-Droite", "Les deux"});
    // The size bounds are those of the program file's limits block, which can be patched.
    const TEditorLimits& limits = EditorLimits();
    ui->DialEdit1->SetMinValue(limits.MinMapWidth);
    ui->DialEdit1->SetMaxValue(limits.MaxMapWidth);
    ui->DialEdit2->SetMinValue(limits.MinMapHeight);
    ui->DialEdit2->SetMaxValue(limits.MaxMapHeight);
    for (TCorviaBoard& board : SlotBoards)
        board.SetSize(kSlotSize, kSlotSize);
    PanoramaSheet.AutoSize = true;
    SlotPreviews = {ui->PaintBoxSlot0, ui->PaintBoxSlot1, ui->PaintBoxSlot2, ui->PaintBoxSlot3, ui->PaintBoxSlot4,
                    ui->PaintBoxSlot5, ui->PaintBoxSlot6, ui->PaintBoxSlot7, ui->PaintBoxSlot8};
    EncounterList = new TEncounterList(this, ui->ListView1, QPoint(16, 200));
    EncounterList->Encounters = Encounters.get();
    ConnectControls();
}

TFormEDMap::~TFormEDMap() = default;

void TFormEDMap::ConnectControls()
{
    connect(ui->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) { Name = ToStdString(text); });
    connect(ui->ComboBox1, &QComboBox::activated, this, [this](int index) {
        ChipSetId = index + 1;
        TZynChipSetItem* chipSet = DBChipSet->GetItem(index);
        if (chipSet != ChipSet) {
            ChipSet = chipSet;
            DrawGeneratorSlots();
        }
    });
    connect(ui->DialEdit1, &TDialEdit::OnChange, this, [this] { MapWidth = ui->DialEdit1->Value(); });
    connect(ui->DialEdit2, &TDialEdit::OnChange, this, [this] { MapHeight = ui->DialEdit2->Value(); });
    connect(ui->ComboBox2, &QComboBox::activated, this, [this](int index) { RepeatType = index; });
    connect(ui->DialEdit3, &TDialEdit::OnChange, this, [this] { EncounterRate = ui->DialEdit3->Value(); });

    // Boxes whose change also changes what is enabled.
    const std::pair<QCheckBox*, bool*> boxes[] = {
        {ui->CheckBoxPanorama, &PanoramaOn},     {ui->CheckBoxHScroll, &PanoramaHScroll},
        {ui->CheckBoxVScroll, &PanoramaVScroll}, {ui->CheckBoxHAuto, &PanoramaHAuto},
        {ui->CheckBoxVAuto, &PanoramaVAuto},     {ui->CheckBoxGenerator, &GeneratorOn},
        {ui->CheckBoxWallAround, &WallAround},   {ui->CheckBoxWallTop, &UseWallTop},
        {ui->CheckBoxFloorB, &UseFloorB},        {ui->CheckBoxFloorC, &UseFloorC},
        {ui->CheckBoxObstacleB, &UseObstacleB},  {ui->CheckBoxObstacleC, &UseObstacleC},
    };
    for (const auto& [box, field] : boxes)
        connect(box, &QCheckBox::toggled, this, [this, field = field](bool checked) {
            *field = checked;
            UpdateControls();
        });
    // Turning auto-scrolling on shows the stored speed again.
    connect(ui->CheckBoxHAuto, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            ui->DialEdit4->SetValue(PanoramaHSpeed);
    });
    connect(ui->CheckBoxVAuto, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked)
            ui->DialEdit5->SetValue(PanoramaVSpeed);
    });
    connect(ui->DialEdit4, &TDialEdit::OnChange, this, [this] {
        PanoramaHSpeed = ui->DialEdit4->Value();
        UpdateControls();
    });
    connect(ui->DialEdit5, &TDialEdit::OnChange, this, [this] {
        PanoramaVSpeed = ui->DialEdit5->Value();
        UpdateControls();
    });
    connect(ui->DialEdit6, &TDialEdit::OnChange, this, [this] {
        RoomWidth = ui->DialEdit6->Value();
        UpdateControls();
    });
    connect(ui->DialEdit7, &TDialEdit::OnChange, this, [this] {
        RoomHeight = ui->DialEdit7->Value();
        UpdateControls();
    });

    // Radio groups write the checked button's tag.
    const std::pair<std::vector<QRadioButton*>, int32_t*> groups[] = {
        {{ui->RadioMusic0, ui->RadioMusic1, ui->RadioMusic2}, &MusicMode},
        {{ui->RadioBackdrop0, ui->RadioBackdrop1, ui->RadioBackdrop2}, &BackdropMode},
        {{ui->RadioTeleport0, ui->RadioTeleport1, ui->RadioTeleport2}, &TeleportMode},
        {{ui->RadioEscape0, ui->RadioEscape1, ui->RadioEscape2}, &EscapeMode},
        {{ui->RadioSave0, ui->RadioSave1, ui->RadioSave2}, &SaveMode},
        {{ui->RadioMode0, ui->RadioMode1, ui->RadioMode2, ui->RadioMode3}, &GeneratorMode},
        {{ui->RadioPassage0, ui->RadioPassage1}, &CorridorWidth},
    };
    for (const auto& [buttons, field] : groups)
        for (QRadioButton* button : buttons)
            connect(button, &QRadioButton::toggled, this, [this, button, field = field](bool checked) {
                if (!checked)
                    return;
                *field = button->property("Tag").toInt();
                UpdateControls();
            });

    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        connect(SlotPreviews[slot], &TOpaquePaintBox::OnPaint, this,
                [this, slot](QPainter& canvas) { PaintSlot(slot, canvas); });
        connect(SlotPreviews[slot], &TOpaquePaintBox::OnDblClick, this, [this, slot] { SlotDblClick(slot); });
    }
    connect(ui->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormEDMap::PaintPanorama);
    connect(ui->ScrollFrame1, &TScrollFrame::OnDblClick, this, &TFormEDMap::ButtonPanoramaClick);
    connect(ui->ButtonPanorama, &QPushButton::clicked, this, &TFormEDMap::ButtonPanoramaClick);
    connect(ui->DashBoxMusic, &TDashBox::OnClick, this, &TFormEDMap::DashBoxMusicClick);
    connect(ui->DashBoxBackdrop, &TDashBox::OnClick, this, &TFormEDMap::DashBoxBackdropClick);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ButtonHelp, &QPushButton::clicked, this, &TFormEDMap::ButtonHelpClick);
}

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
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        GeneratorChipX[slot] = map.GetGeneratorChipX(slot);
        GeneratorChipY[slot] = map.GetGeneratorChipY(slot);
    }
}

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
        if (slot < kFirstObstacleSlot) {
            map.SetGeneratorChip(slot, TileValueAt(kLowerPage, column, row));
            continue;
        }
        const int32_t first = kFirstObstacleSlot + 4 * (slot - kFirstObstacleSlot);
        map.SetGeneratorChip(first, TileValueAt(kUpperPage, column, row));
        map.SetGeneratorChip(first + 1, TileValueAt(kUpperPage, column + 1, row));
        map.SetGeneratorChip(first + 2, TileValueAt(kUpperPage, column, row + 1));
        map.SetGeneratorChip(first + 3, TileValueAt(kUpperPage, column + 1, row + 1));
    }

    map.Modified = true;
    if (!PanoramaOn)
        map.PanoramaName.clear();
}

void TFormEDMap::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDMap::FormShow()
{
    Updating = true;
    setWindowTitle(QString::fromUtf8(IsNew ? "Créer une nouvelle carte" : "Propriétés de la carte") +
                   ToQString(Format(" - ID:%.4d", MapId)));
    ui->Edit1->setText(ToQString(Name));
    if (ui->ComboBox1->count() < ChipSetId)
        ChipSetId = 1;
    ui->ComboBox1->setCurrentIndex(ChipSetId - 1);
    ui->DialEdit1->SetValue(MapWidth);
    ui->DialEdit2->SetValue(MapHeight);
    ui->ComboBox2->setCurrentIndex(RepeatType);
    EncounterList->Fill();
    ui->DialEdit3->SetValue(EncounterRate);
    ui->CheckBoxPanorama->setChecked(PanoramaOn);
    ui->CheckBoxHScroll->setChecked(PanoramaHScroll);
    ui->CheckBoxVScroll->setChecked(PanoramaVScroll);
    ui->CheckBoxHAuto->setChecked(PanoramaHAuto);
    ui->CheckBoxVAuto->setChecked(PanoramaVAuto);
    ui->DialEdit4->SetValue(PanoramaHSpeed);
    ui->DialEdit5->SetValue(PanoramaVSpeed);

    // A map under the root has no parent to follow.
    if (TopLevel)
        for (int32_t* mode : {&MusicMode, &BackdropMode, &TeleportMode, &EscapeMode, &SaveMode})
            if (*mode == 0)
                *mode = 1;
    CheckTag(std::array{ui->RadioMusic0, ui->RadioMusic1, ui->RadioMusic2}, MusicMode);
    CheckTag(std::array{ui->RadioBackdrop0, ui->RadioBackdrop1, ui->RadioBackdrop2}, BackdropMode);
    CheckTag(std::array{ui->RadioTeleport0, ui->RadioTeleport1, ui->RadioTeleport2}, TeleportMode);
    CheckTag(std::array{ui->RadioEscape0, ui->RadioEscape1, ui->RadioEscape2}, EscapeMode);
    CheckTag(std::array{ui->RadioSave0, ui->RadioSave1, ui->RadioSave2}, SaveMode);

    ui->CheckBoxGenerator->setChecked(GeneratorOn);
    CheckTag(std::array{ui->RadioMode0, ui->RadioMode1, ui->RadioMode2, ui->RadioMode3}, GeneratorMode);
    CheckTag(std::array{ui->RadioPassage0, ui->RadioPassage1}, CorridorWidth);
    // The room's maxima follow the size the map has now.
    ui->DialEdit6->SetValue(RoomWidth);
    ui->DialEdit6->SetMaxValue(MapWidth / 4);
    ui->DialEdit7->SetValue(RoomHeight);
    ui->DialEdit7->SetMaxValue(MapHeight / 4);
    ui->CheckBoxWallAround->setChecked(WallAround);
    ui->CheckBoxWallTop->setChecked(UseWallTop);
    ui->CheckBoxFloorB->setChecked(UseFloorB);
    ui->CheckBoxFloorC->setChecked(UseFloorC);
    ui->CheckBoxObstacleB->setChecked(UseObstacleB);
    ui->CheckBoxObstacleC->setChecked(UseObstacleC);

    ChipSet = DBChipSet->GetItem(ChipSetId - 1);
    LoadPanorama();
    DrawGeneratorSlots();
    Updating = false;
    UpdateControls();
}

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

void TFormEDMap::UpdateControls()
{
    if (Updating)
        return;
    ui->GroupBoxPanoramaPicture->setEnabled(PanoramaOn);
    ui->ScrollFrame1->setEnabled(PanoramaOn);
    ui->ButtonPanorama->setEnabled(PanoramaOn);
    ui->GroupBoxScroll->setEnabled(PanoramaOn);
    ui->CheckBoxHScroll->setEnabled(PanoramaOn);
    ui->CheckBoxVScroll->setEnabled(PanoramaOn);
    ui->CheckBoxHAuto->setEnabled(PanoramaOn && PanoramaHScroll);
    ui->CheckBoxVAuto->setEnabled(PanoramaOn && PanoramaVScroll);
    const bool hSpeed = PanoramaOn && PanoramaHScroll && PanoramaHAuto;
    const bool vSpeed = PanoramaOn && PanoramaVScroll && PanoramaVAuto;
    ui->LabelHSpeed->setEnabled(hSpeed);
    ui->DialEdit4->setEnabled(hSpeed);
    ui->LabelVSpeed->setEnabled(vSpeed);
    ui->DialEdit5->setEnabled(vSpeed);
    ui->ScrollFrame1->viewport()->update();

    ui->DashBoxMusic->setEnabled(MusicMode == 2);
    ui->DashBoxMusic->SetText(ToQString(Music->Name));
    ui->DashBoxBackdrop->setEnabled(BackdropMode == 2);
    ui->DashBoxBackdrop->SetText(ToQString(BackdropName));

    for (QRadioButton* button :
         {ui->RadioMusic0, ui->RadioBackdrop0, ui->RadioTeleport0, ui->RadioEscape0, ui->RadioSave0})
        button->setEnabled(!TopLevel);

    // The slot previews' group stays enabled: the previews with a box of their own follow it alone.
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->GroupBoxMode, ui->RadioMode0, ui->RadioMode1, ui->RadioMode2,
                                         ui->RadioMode3, ui->CheckBoxWallAround, ui->CheckBoxWallTop,
                                         ui->CheckBoxFloorB, ui->CheckBoxFloorC, ui->CheckBoxObstacleB,
                                         ui->CheckBoxObstacleC})
        control->setEnabled(GeneratorOn);
    const bool passage = GeneratorOn && GeneratorMode < 3;
    ui->GroupBoxPassage->setEnabled(passage);
    ui->RadioPassage0->setEnabled(passage);
    ui->RadioPassage1->setEnabled(passage);
    const bool room = GeneratorOn && GeneratorMode == 1;
    for (QWidget* control : std::initializer_list<QWidget*>{ui->GroupBoxRoom, ui->LabelRoomWidth, ui->LabelRoomHeight,
                                                            ui->DialEdit6, ui->DialEdit7})
        control->setEnabled(room);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        const bool ownBox = slot == 2 || slot == 4 || slot == 5 || slot == 7 || slot == 8;
        SlotPreviews[slot]->setEnabled(ownBox ? SlotInUse(slot) : GeneratorOn);
        SlotPreviews[slot]->update();
    }
}

void TFormEDMap::LoadPanorama()
{
    PanoramaSheet.LoadFromFile(FindMaterialFile(PanoramaName, "Panorama", PictureExtensions), false);
    ui->ScrollFrame1->viewport()->update();
}

void TFormEDMap::PaintPanorama(QPainter& canvas)
{
    const TScrollFrame* frame = ui->ScrollFrame1;
    if (!PanoramaOn) {
        canvas.fillRect(0, 0, frame->ClientWidth(), frame->ClientHeight(), frame->Color());
        return;
    }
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
    const int32_t value = 10000 + column + 6 * row;
    ChipSetGraphic->DrawTile(board, 0, 0, kTileSize, false, value, 0);
    ChipSetGraphic->DrawTile(board, kTileSize, 0, kTileSize, false, value + 1, 0);
    ChipSetGraphic->DrawTile(board, 0, kTileSize, kTileSize, false, value + 6, 0);
    ChipSetGraphic->DrawTile(board, kTileSize, kTileSize, kTileSize, false, value + 7, 0);
}

void TFormEDMap::DrawGeneratorSlots()
{
    ChipSetGraphic->SetChipSet(ChipSet);
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        SlotBoards[slot].Clear();
        DrawGeneratorSlot(GeneratorChipX[slot], GeneratorChipY[slot], slot);
        SlotPreviews[slot]->update();
    }
}

void TFormEDMap::PaintSlot(int32_t slot, QPainter& canvas)
{
    const TOpaquePaintBox* preview = SlotPreviews[slot];
    if (GeneratorOn && SlotInUse(slot))
        DrawBoardTo(canvas, SlotBoards[slot], 0, 0);
    else
        canvas.fillRect(preview->rect(), preview->Color());
}

void TFormEDMap::SlotDblClick(int32_t slot)
{
    TFormSelMap chooser(parentWidget());
    PlaceOnOwner(&chooser, 212, 44);
    chooser.ChipSet = ChipSet;
    chooser.Slot = slot;
    chooser.ChipX = GeneratorChipX[slot];
    chooser.ChipY = GeneratorChipY[slot];
    if (chooser.exec() != QDialog::Accepted)
        return;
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
    LoadPanorama();
}

void TFormEDMap::DashBoxMusicClick()
{
    TFormSelMusic picker(this);
    CenterOnOwner(&picker);
    picker.Music.Assign(*Music);
    if (picker.exec() != QDialog::Accepted)
        return;
    Music->Assign(picker.Music);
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

void TFormEDMap::ButtonHelpClick() { ShowHelp(kHelpContext, this); }
