/*
 * Edits one area's name, rectangle and encounters on the dialog's own fields, which the caller
 * fills before exec() and reads back after OK. Showing the dialog copies the fields into the
 * controls; typing then updates Name at once, and the rectangle changes only through a separate
 * picker dialog. Cancel does not undo the fields, so the caller must ignore them unless the dialog
 * was accepted.
 */
#include "shell/ED_Area.h"

#include <QShowEvent>

#include "TOV_RT/ZD_MapTree.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ED_Map2.h"
#include "shell/MapSetArea.h"
#include "shell/MapSetPlace.h"
#include "ui_ED_Area.h"

namespace {

constexpr int kHelpContext = 190;

}  // namespace

TFormEDArea::TFormEDArea(QWidget* owner)
    : TFormZynBase(owner), Encounters(std::make_unique<TZynEncount>()), FUi(std::make_unique<Ui::TFormEDArea>())
{
    FUi->setupUi(this);
    FUi->Edit1->setValidator(CodePageValidator());
    EncounterList = new TEncounterList(this, FUi->ListView1, QPoint(164, 8));
    EncounterList->Encounters = Encounters.get();
    connect(FUi->Edit1, &QLineEdit::textChanged, this, [this](const QString& text) { Name = ToStdString(text); });
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDArea::DashBox1Click);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, &TFormEDArea::ButtonHelpClick);
    // The bounds show whole however large the map: each of their numbers takes three digits,
    // and digits need not be equally wide.
    const QFontMetrics metrics = FUi->DashBox1->fontMetrics();
    QChar widest = '0';
    for (QChar digit = '1'; digit <= '9'; digit = QChar(digit.unicode() + 1))
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
            widest = digit;
    // The rectangle only supplies the shape of the text: each digit is replaced by the widest one,
    // so the values themselves do not matter.
    QString bounds = ToQString(AreaText({0, 0, 1, 1}));
    for (QChar& character : bounds)
        if (character.isDigit())
            character = widest;
    FUi->DashBox1->setMinimumWidth(FUi->DashBox1->WidthFor(bounds));
    // Sized before the caller centres it.
    FixSizeToLayout(this, QSize(377, 241));
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TFormEDArea::~TFormEDArea() = default;

void TFormEDArea::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A restore by the window system must not reload the controls over the user's changes.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDArea::FormShow()
{
    setWindowTitle(QString::fromUtf8("Propriétés de la zone") + ToQString(Format(" - ID:%.4d", AreaId)));
    FUi->Edit1->setText(ToQString(Name));
    UpdateAreaText();
    EncounterList->Fill();
}

void TFormEDArea::UpdateAreaText() { FUi->DashBox1->SetText(ToQString(AreaText(AreaRect))); }

void TFormEDArea::DashBox1Click()
{
    // Declared before the picker, so it is destroyed after it and covers the picker's whole life
    // on either way out.
    const TCurrentScrollKeeper keeper(MapTree);
    TFormMapSetArea picker(this);
    CenterOnOwner(&picker);
    picker.MapTree = MapTree;
    picker.Map = Map;
    // The picker works on its own copy of the rectangle; cancelling leaves AreaRect as it was.
    picker.AreaRect = AreaRect;
    if (picker.exec() != QDialog::Accepted)
        return;
    AreaRect = picker.AreaRect;
    UpdateAreaText();
}

void TFormEDArea::ButtonHelpClick() { ShowHelp(kHelpContext, this); }
