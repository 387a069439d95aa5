/*
 * Lets the user choose a map in a tree and a cell on it, with a direction if the caller wants one.
 * The dialog works on the caller's tree: it borrows CurrentId as its own selection while it is
 * shown and puts it back on hiding. A change in the tree pane sets MapId and the name and reloads
 * the position picker, which drops the chosen cell; the picker's notification then refreshes the
 * label and the OK button. The map shown is the dialog's own object, shared by the pane and the
 * picker.
 */
#include "shell/MapSetPlace.h"

#include <QHideEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/ImageListEx.h"
#include "controls/MenuButton.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartTree.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataUnit.h"
#include "shell/MapPosSetter.h"
#include "shell/MapTreeView.h"
#include "ui_MapSetPlace.h"

TFormMapSetPlace::TFormMapSetPlace(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormMapSetPlace>()), FMap(std::make_unique<TZynMap>(0))
{
    FUi->setupUi(this);
    MapTreePane = new TFormMapTree(FUi->Panel1);
    MapTreePane->setObjectName("MapTreePane");
    FUi->Panel1->layout()->addWidget(MapTreePane);
    PosSetter = new TFormMapPosSetter(FUi->Panel2);
    PosSetter->setObjectName("PosSetter");
    FUi->Panel2->layout()->addWidget(PosSetter);
    resize(556, 301);

    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4,
                                 FUi->RadioButton5})
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) {
            // The button losing its check is toggled too; only the one gaining it sets the
            // direction.
            if (checked)
                Direction = button->property("Tag").toInt();
        });
    for (TMenuButton* button : {FUi->MenuButton1, FUi->MenuButton2, FUi->MenuButton3}) {
        if (DataModule1)
            button->SetImages(DataModule1->ImageListEx1);
        connect(button, &TMenuButton::OnClick, this, [this, button] { MenuButtonClick(button); });
    }
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormMapSetPlace::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormMapSetPlace::~TFormMapSetPlace() = default;

void TFormMapSetPlace::SetMapFixed(bool value)
{
    FMapFixed = value;
    MapTreePane->setEnabled(!value);
    QPalette colours = MapTreePane->TreeView1->palette();
    // The tree's background takes the button colour while the map is fixed, and the normal one
    // otherwise.
    colours.setColor(QPalette::Base, palette().color(value ? QPalette::Button : QPalette::Base));
    MapTreePane->TreeView1->setPalette(colours);
}

void TFormMapSetPlace::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormMapSetPlace::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        FormHide();
    TFormZynBase::hideEvent(event);
}

void TFormMapSetPlace::FormShow()
{
    // Kept for FormHide. A MapId that is found in the tree is selected, 0 starts from the tree's
    // current entry, and any other value leaves the selection alone.
    FSavedCurrentId = MapTree->CurrentId;
    if (MapId > 0 && MapTree->TCatalogOf::FindItem(MapId)) {
        MapTree->CurrentId = MapId;
    } else if (MapId == 0) {
        // An area opens on its map.
        const TZynMapTreeItem* saved = MapTree->TCatalogOf::FindItem(FSavedCurrentId);
        if (saved && saved->Kind == kMapTreeArea)
            MapTree->CurrentId = saved->ParentId;
    }

    PosSetter->MapTree = MapTree;
    PosSetter->Map = FMap.get();
    PosSetter->OnPositionChange = [this](QObject*) { UpdateControls(); };
    PosSetter->OnDblClick = [this] {
        if (PosSetter->HasPosition())
            FUi->ButtonOk->click();
    };
    PosSetter->SetCellSize(16);
    PosSetter->MapFrame->setFocus();

    // The given cell comes into view near the centre.
    if (MapTree->CurrentId == MapId && PosX >= 0)
        if (TZynMapTreeItem* current = MapTree->TCatalogOf::FindItem(MapId)) {
            // Scroll values count 32 per cell, so cell (20, 10) gives 480 and 200: the view starts
            // 5 cells to its left and 3.75 above it.
            current->ScrollX = PosX * 32 - 160;
            current->ScrollY = PosY * 32 - 120;
        }

    MapTreePane->SetLocked(true);
    MapTreePane->ShowAreas = AnyEntry;
    MapTreePane->MapTree = MapTree;
    MapTreePane->Map = FMap.get();
    MapTreePane->LiveMap = LiveMap;
    MapTreePane->OnChange = [this] { MapTreeChange(); };
    // A disabled pane loads no map: a fixed one is filled enabled, then locked away.
    MapTreePane->setEnabled(true);
    MapTreePane->FillTree();
    MapTreePane->setEnabled(!FMapFixed);

    // Has to follow the filling of the tree, because loading a map resets the picker to (-1, -1).
    // PosX and PosY still hold the caller's cell, since only OK writes them.
    PosSetter->SetPosition(PosX, PosY);
    UpdateControls();
    FUi->GroupBox1->setVisible(DirectionShown);
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4,
                                 FUi->RadioButton5})
        if (button->property("Tag").toInt() == Direction)
            button->setChecked(true);
}

void TFormMapSetPlace::FormHide() { MapTree->CurrentId = FSavedCurrentId; }

// With AnyEntry the entry itself is the choice, areas included. Otherwise an area stands for its
// parent map, and an entry that is neither map nor area gives 0, which means no map.
void TFormMapSetPlace::MapTreeChange()
{
    const TZynMapTreeItem* entry = MapTree->TCatalogOf::FindItem(MapTree->CurrentId);
    if (!entry)
        return;
    if (AnyEntry || entry->Kind == kMapTreeMap) {
        MapId = entry->Id;
        FMapName = entry->Name;
    } else if (entry->Kind == kMapTreeArea) {
        const TZynMapTreeItem* parent = MapTree->TCatalogOf::FindItem(entry->ParentId);
        MapId = entry->ParentId;
        FMapName = parent ? parent->Name : std::string();
    } else {
        MapId = 0;
        FMapName.clear();
    }
    // Comes last: the load clears the position, and that runs UpdateControls, which reads MapId
    // and FMapName.
    PosSetter->LoadMap();
}

// A chosen cell is enough in either case; a map without a cell is enough only when no position is
// required.
bool TFormMapSetPlace::OkAllowed() const { return (!PositionRequired && MapId > 0) || PosSetter->HasPosition(); }

void TFormMapSetPlace::UpdateControls()
{
    std::string text;
    if (PosSetter->HasPosition())
        text = Format("%.4d:%s (%.3d,%.3d)", MapId, FMapName, PosSetter->PosX, PosSetter->PosY);
    else if (MapId > 0)
        text = Format("%.4d:%s", MapId, FMapName);
    FUi->Label1->setText(ToQString(text));
    FUi->ButtonOk->setEnabled(OkAllowed());
}

void TFormMapSetPlace::MenuButtonClick(TMenuButton* button)
{
    ZoomButtonClick(*PosSetter, button, {FUi->MenuButton1, FUi->MenuButton2, FUi->MenuButton3});
}

void TFormMapSetPlace::ButtonOkClick()
{
    // MapId and Direction already follow the controls, so only the cell is left to take over.
    PosX = PosSetter->PosX;
    PosY = PosSetter->PosY;
    accept();
}

// ---------------------------------------------------------------------------------------------

void ZoomButtonClick(TFormMapViewer& viewer, TMenuButton* pressed, std::initializer_list<TMenuButton*> buttons)
{
    THourglass hourglass;
    const int32_t tag = pressed->property("Tag").toInt();
    // Tag 1 gives cells of 32, tag 2 of 16 and any other tag 8. The loop then leaves just the
    // pressed button down.
    viewer.SetCellSize(tag == 1 ? 32 : tag == 2 ? 16 : 8);
    for (TMenuButton* button : buttons)
        button->SetDown(button == pressed);
}

// Remembers the current entry's scroll position for the lifetime of this object; a null tree or a
// missing entry saves nothing.
TCurrentScrollKeeper::TCurrentScrollKeeper(TZynMapTree* tree) : FTree(tree)
{
    if (const TZynMapTreeItem* current = FTree ? FTree->TCatalogOf::FindItem(FTree->CurrentId) : nullptr) {
        FId = current->Id;
        FScrollX = current->ScrollX;
        FScrollY = current->ScrollY;
    }
}

TCurrentScrollKeeper::~TCurrentScrollKeeper()
{
    // The entry is looked up again by its id instead of through a kept pointer, so one removed in
    // the meantime is simply skipped.
    if (TZynMapTreeItem* entry = FTree ? FTree->TCatalogOf::FindItem(FId) : nullptr) {
        entry->ScrollX = FScrollX;
        entry->ScrollY = FScrollY;
    }
}
