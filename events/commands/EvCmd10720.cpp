/*
 * Edits the command that opens a shop. FormShow fills the lists, recalls the values last confirmed
 * and, when Lines already holds a command, lets its parameters replace them; FSelector then brings
 * the widgets in line with FValues and enables what applies. FItems and ListBox1 hold the same
 * goods row for row and must change together, which AddItem and ButtonRemoveClick see to.
 * ButtonOkClick remembers the values and rebuilds Lines from FValues, FItems and FBodies.
 */
#include "events/commands/EvCmd10720.h"

#include <QFont>
#include <QListWidget>
#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmd10720.h"

namespace {

TFormEvCmd10720::TValues EvCmd10720Remembered;

const GlobalResetEntry kEvCmd10720Reset([] { EvCmd10720Remembered = {}; });

const TCommandDialogRegistration kEvCmd10720Registration(kCmdShop, &MakeCommandDialog<TFormEvCmd10720>);

// Parameters 0 to 2 are the fields of TValues and 3 is written as 0, so the item ids begin at 4.
constexpr int32_t kFirstItemParam = 4;

bool HasSelection(const QListWidget* list) { return !list->selectedItems().isEmpty(); }

}  // namespace

TFormEvCmd10720::TFormEvCmd10720(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdShop), FUi(std::make_unique<Ui::TFormEvCmd10720>())
{
    FUi->setupUi(this);
    // Names and prices stand in columns.
    FUi->ListBox1->setFont(QFont("Courier new"));
    FSelector.Choice(FValues.Trade, {FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->RadioButtonA3});
    FSelector.PositionList(FUi->ComboBox1, FValues.MessageSet);
    FSelector.CheckBox(FUi->CheckBox1, FValues.Branches, TFlagSet::WhenOne);
    FSelector.EnabledWhen([this] { return OffersItems(); }, {FUi->GroupBox3, FUi->ListBox1, FUi->ListBox2});
    FSelector.EnabledWhen(
        [this] {
            return OffersItems() && HasSelection(FUi->ListBox2) &&
                   static_cast<int>(FItems.size()) < kMaxItems;
        },
        {FUi->ButtonAdd});
    FSelector.EnabledWhen([this] { return OffersItems() && HasSelection(FUi->ListBox1); },
                          {FUi->ButtonRemove});
    // A selection is no field of FValues, yet the enabling conditions above read it, so a change
    // of selection has to ask for a Refresh itself.
    for (QListWidget* list : {FUi->ListBox1, FUi->ListBox2})
        connect(list, &QListWidget::itemSelectionChanged, this, [this] {
            if (!FSelector.Updating())
                FSelector.Refresh();
        });
    connect(FUi->ButtonAdd, &QPushButton::clicked, this, &TFormEvCmd10720::ButtonAddClick);
    connect(FUi->ButtonRemove, &QPushButton::clicked, this, &TFormEvCmd10720::ButtonRemoveClick);
    // A double click gets to ButtonAddClick without the button, so the button's state is tested
    // here to hold it to the same conditions.
    connect(FUi->ListBox2, &QListWidget::itemDoubleClicked, this, [this] {
        if (FUi->ButtonAdd->isEnabled())
            ButtonAddClick();
    });
    connect(FUi->ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (FUi->ButtonRemove->isEnabled())
            ButtonRemoveClick();
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp,
                          [this] { ButtonOkClick(); });
}

TFormEvCmd10720::~TFormEvCmd10720() = default;

void TFormEvCmd10720::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10720::FormShow()
{
    FUi->ComboBox1->clear();
    const char* letters[] = {"A: ", "B: ", "C: "};
    for (int32_t set = 0; set < 3; ++set) {
        const TZynVocabularyShop* shop = DBVocabulary ? DBVocabulary->GetShop(set) : nullptr;
        FUi->ComboBox1->addItem(ToQString(letters[set] + (shop ? shop->Texts[0] : std::string())));
    }
    FUi->ListBox2->clear();
    if (DBItem)
        for (int32_t i = 0; i < DBItem->Count(); ++i)
            FUi->ListBox2->addItem(ToQString(DBItem->GetItem(i)->Name));
    FSelector.Recall(FValues, EvCmd10720Remembered);
    FItems.clear();
    FUi->ListBox1->clear();
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2)};
        for (int32_t i = kFirstItemParam; i < line.ParamCount(); ++i)
            AddItem(line.GetParam(i));
        CollectBodies(*Lines, FBodies);
    }
    FSelector.Refresh();
}

void TFormEvCmd10720::AddItem(int32_t id)
{
    // An id the catalogue lacks still gets a row, "?", so that rows and FItems stay in step and OK
    // writes the id back.
    const TZynItemItem* item = DBItem ? DBItem->TCatalogOf::FindItem(id) : nullptr;
    FItems.push_back(id);
    FUi->ListBox1->addItem(ToQString(item ? Format("%-20s%6d", item->Name, item->Price) : "?"));
}

void TFormEvCmd10720::ButtonAddClick()
{
    // Rows of ListBox2 are catalogue indexes, as FormShow filled it. The limit is tested again for
    // each item: with 98 on sale and five selected, only the first two are added.
    for (int row = 0; row < FUi->ListBox2->count(); ++row)
        if (FUi->ListBox2->item(row)->isSelected() && static_cast<int>(FItems.size()) < kMaxItems)
            AddItem(DBItem->GetItem(row)->Id);
    FSelector.Refresh();
}

void TFormEvCmd10720::ButtonRemoveClick()
{
    // Goes backwards because removing a row shifts those below it: with rows 1 and 3 selected, 3
    // goes first and 1 keeps its number.
    for (int row = FUi->ListBox1->count() - 1; row >= 0; --row)
        if (FUi->ListBox1->item(row)->isSelected()) {
            // takeItem hands the item over to the caller, who has to delete it.
            delete FUi->ListBox1->takeItem(row);
            FItems.erase(FItems.begin() + row);
        }
    FSelector.Refresh();
}

void TFormEvCmd10720::ButtonOkClick()
{
    FSelector.Remember(EvCmd10720Remembered, FValues);
    TZynEventScriptLine head;
    head.Code = kCmdShop;
    // Buying only, message set 1, no branches and items 5 and 9 give {1, 1, 0, 0, 5, 9}.
    head.Params = {FValues.Trade, FValues.MessageSet, FValues.Branches, 0};
    if (OffersItems())
        head.Params.insert(head.Params.end(), FItems.begin(), FItems.end());
    Lines->Clear();
    AppendCommand(*Lines, head, FBodies);
}
