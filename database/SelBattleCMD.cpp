/*
 * Edits the battle commands on a copy made before the base class is constructed, which works on
 * that copy through a reference. The base handles the record list and the name, while this class
 * adds the kind box and the stepping keys. Every edit passes through Modified, which sets
 * FChanged. OK assigns the copy to DBBattle and keeps the list position; Cancel just rejects, so
 * both stay as they were.
 */
#include "database/SelBattleCMD.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/SmartListBox.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataBaseUtils.h"
#include "ui_SelBattleCMD.h"

const char* const TFormSelBattleCMD::kKindNames[7] = {
    "Attaque", "Compétence", "Sous-compétence", "Défense", "Objet", "Fuite", "Lien évènement",
};

namespace {

constexpr uint32_t kSelBattleCMDClipboardFormat = 589;

// Kept from one OK to the next; the list page works on a scratch copy so that Cancel keeps it.
TDataListPosition SelBattleCMDPosition;
TDataListPosition WorkPosition;

const GlobalResetEntry kSelBattleCMDReset([] { SelBattleCMDPosition = WorkPosition = {}; });

std::unique_ptr<TZynBattleCMD> CopyOfCommands()
{
    auto copy = std::make_unique<TZynBattleCMD>();
    // Without battle settings the dialog opens on an empty copy, and ButtonOkClick then writes
    // nothing back.
    if (DBBattle)
        copy->Assign(*DBBattle->Commands);
    return copy;
}

}  // namespace

TFormSelBattleCMD::TFormSelBattleCMD(QWidget* owner) : TFormSelBattleCMD(owner, CopyOfCommands()) {}

// The base keeps a reference to the copy, which stays where it is when the pointer moves.
TFormSelBattleCMD::TFormSelBattleCMD(QWidget* owner, std::unique_ptr<TZynBattleCMD> commands)
    : TFormDataListPage(owner, *commands, kSelBattleCMDClipboardFormat, WorkPosition),
      FCommands(std::move(commands)),
      FUi(std::make_unique<Ui::TFormSelBattleCMD>())
{
    FUi->setupUi(this);
    // The rows are added in the order of the kinds, so a row number is the value stored in Kind.
    for (const char* name : kKindNames)
        FUi->ComboBox->addItem(QString::fromUtf8(name));
    FUi->OverEdit1->setValidator(CodePageValidator());

    struct TStep {
        const char* Name;
        QKeySequence Key;
        void (TFormSelBattleCMD::*Move)();
    };
    const TStep steps[] = {{"Action_F4", Qt::Key_F4, &TFormSelBattleCMD::PreviousRecord},
                           {"Action_CtrlF4", Qt::CTRL | Qt::Key_F4, &TFormSelBattleCMD::PreviousRecord},
                           {"Action_F5", Qt::Key_F5, &TFormSelBattleCMD::NextRecord},
                           {"Action_CtrlF5", Qt::CTRL | Qt::Key_F5, &TFormSelBattleCMD::NextRecord}};
    for (const TStep& step : steps) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(step.Name));
        action->setShortcut(step.Key);
        addAction(action);
        connect(action, &QAction::triggered, this, step.Move);
    }

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormSelBattleCMD::RecordNameChange);
    // activated comes from the user's choice alone, so setCurrentIndex in FillControls does not
    // reach ComboBoxChange.
    connect(FUi->ComboBox, &QComboBox::activated, this, &TFormSelBattleCMD::ComboBoxChange);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormSelBattleCMD::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The position of the last OK is put in place before the list is created.
    WorkPosition = SelBattleCMDPosition;
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
    resize(sizeHint());
}

TFormSelBattleCMD::~TFormSelBattleCMD() = default;

TZynBattleCMDItem* TFormSelBattleCMD::Command() const { return Current<TZynBattleCMDItem>(); }

void TFormSelBattleCMD::FillControls()
{
    const TZynBattleCMDItem& command = *Command();
    FUi->OverEdit1->setText(ToQString(command.Name));
    // A Kind outside the box's rows, such as 7 or -1, shows no choice; the record keeps it until
    // the user picks one.
    FUi->ComboBox->setCurrentIndex(command.Kind >= 0 && command.Kind < FUi->ComboBox->count() ? command.Kind : -1);
}

void TFormSelBattleCMD::UpdateControls()
{
    // The id is padded to four digits: 7 shows as "0007:".
    FUi->Label1->setText(Command() ? ToQString(Format("%.4d:", Command()->Id)) : QString());
}

void TFormSelBattleCMD::Modified()
{
    // The flag stays set even when the user puts the old value back.
    FChanged = true;
    TFormDataListPage::Modified();
}

void TFormSelBattleCMD::SelectRow(int row)
{
    // The click handler is called by hand, so that a step by key does what a click on the row
    // does.
    DataList->SetItemIndex(row);
    DataListClick();
}

void TFormSelBattleCMD::PreviousRecord()
{
    const int rows = DataList->count();
    // Row 0 of 5 goes to row 4, and so does a list with no selection, whose index is -1.
    if (rows > 0)
        SelectRow(DataList->ItemIndex() > 0 ? DataList->ItemIndex() - 1 : rows - 1);
}

void TFormSelBattleCMD::NextRecord()
{
    const int rows = DataList->count();
    // Row 4 of 5 goes back to 0; without a selection -1 + 1 gives the first row.
    if (rows > 0)
        SelectRow(DataList->ItemIndex() + 1 < rows ? DataList->ItemIndex() + 1 : 0);
}

void TFormSelBattleCMD::ComboBoxChange()
{
    // While the controls are being filled, or with no command current, the box must not write.
    if (Updating || !Command())
        return;
    Command()->Kind = FUi->ComboBox->currentIndex();
    Modified();
}

void TFormSelBattleCMD::ButtonOkClick()
{
    // Record by record under the copy's own ids: the slots of the heroes name commands by id.
    if (DBBattle)
        DBBattle->Commands->Assign(*FCommands);
    SelBattleCMDPosition = {ListTopIndex(DataList), DataList->ItemIndex()};
    accept();
}
