/*
 * Lets the user drag an area on a map and hands it back in AreaRect. The caller sets MapTree, Map
 * and AreaRect before showing the dialog; FormShow passes them to the embedded area maker, whose
 * changes update the label and the OK button.
 */
#include "shell/MapSetArea.h"

#include <QPushButton>
#include <QShowEvent>

#include "controls/ImageListEx.h"
#include "controls/MenuButton.h"
#include "controls/ScrollFrame.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "shell/AreaMaker.h"
#include "shell/DataUnit.h"
#include "shell/MapSetPlace.h"
#include "ui_MapSetArea.h"

// Right and bottom are exclusive, hence the minus one: (3, 4, 10, 8) gives "(003,004) -
// (009,007)".
std::string AreaText(const TRect& rect)
{
    if (rect.IsEmpty())
        return {};
    return Format("(%.3d,%.3d) - (%.3d,%.3d)", rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1);
}

TFormMapSetArea::TFormMapSetArea(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormMapSetArea>())
{
    FUi->setupUi(this);
    AreaMaker = new TFormAreaMaker(FUi->Panel2);
    AreaMaker->setObjectName("AreaMaker");
    FUi->Panel2->layout()->addWidget(AreaMaker);
    resize(660, 541);
    for (TMenuButton* button : {FUi->MenuButton1, FUi->MenuButton2, FUi->MenuButton3}) {
        if (DataModule1)
            button->SetImages(DataModule1->ImageListEx1);
        connect(button, &TMenuButton::OnClick, this, [this, button] { MenuButtonClick(button); });
    }
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormMapSetArea::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormMapSetArea::~TFormMapSetArea() = default;

void TFormMapSetArea::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not reset the area being drawn.
    if (!event->spontaneous())
        FormShow();
}

void TFormMapSetArea::FormShow()
{
    AreaMaker->MapTree = MapTree;
    AreaMaker->Map = Map;
    AreaMaker->LoadMap();
    AreaMaker->AreaRect = AreaRect;
    AreaMaker->OnAreaChange = [this](QObject*) { UpdateControls(); };
    AreaMaker->SetCellSize(16);
    AreaMaker->MapFrame->setFocus();
    // The area was assigned directly and before the handler was set, so the label and button need
    // this first update.
    UpdateControls();
}

void TFormMapSetArea::UpdateControls()
{
    FUi->Label1->setText(ToQString(AreaMaker->HasArea() ? AreaText(AreaMaker->AreaRect) : std::string()));
    FUi->ButtonOk->setEnabled(AreaMaker->HasArea());
}

void TFormMapSetArea::MenuButtonClick(TMenuButton* button)
{
    ZoomButtonClick(*AreaMaker, button, {FUi->MenuButton1, FUi->MenuButton2, FUi->MenuButton3});
}

void TFormMapSetArea::ButtonOkClick()
{
    // Written back on OK only; after a cancel the caller's rectangle is unchanged.
    AreaRect = AreaMaker->AreaRect;
    accept();
}
