/*
 * Connects the fields of one monster record to the controls of its database page and manages the
 * monster's list of battle actions. The base page supplies the current record; FillControls copies
 * it into the controls, and the change handlers write single fields back and report them through
 * Modified. Those handlers return while Updating is set, so filling the controls does not count as
 * an edit. The action list is rebuilt from the record after each edit, paste or deletion, with one
 * blank row at the end that stands for adding. List keys and right clicks arrive through the event
 * filter and end in the same methods as the popup menu.
 */
#include "database/ED_Monster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include "TOV_RT/FileBounds.h"
#include "TOV_RT/RecordNames.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/ImageListEx.h"
#include "controls/MarkListBox.h"
#include "controls/MenuKeys.h"
#include "controls/ScrollFrame.h"
#include "database/ED_Monster2.h"
#include "database/GradeLists.h"
#include "database/SelMonster.h"
#include "platform/Clipboard.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataUnit.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_Monster.h"

namespace {

// Differs from 569, the number for single actions, so a copied monster and a copied action are
// never taken for each other.
constexpr uint32_t kEDMonsterClipboardFormat = 577;
constexpr int32_t kEDMonsterTransparentOpacity = 160;

// Has static storage, so it outlives any page object it is handed to in the constructor.
TDataListPosition EDMonsterPosition;

// A global reset puts the remembered list position back to its default value.
const GlobalResetEntry kEDMonsterReset([] { EDMonsterPosition = {}; });

// Constructing this static object registers the page's factory for the Monster tab, so nothing in
// this code has to create the page by name.
const TDataBasePageRegistration kEDMonsterRegistration(TDataBaseTab::Monster, &MakeDataBasePage<TFormEDMonster>);

// The chunks an action always stores (its fixed blocks); an encounter stores only chunk 1.
constexpr int32_t kAlwaysStoredChunks[] = {1, 2, 5};

// List rows and action indexes agree. The blank row has the index Count, for which SelectedAction
// relies on a null result, so callers that pass a selected row must test the pointer.
TZynMonsterActItem* ActionAt(const TZynMonsterItem& monster, int32_t index)
{
    return monster.Actions->GetItem(index);
}

// Enabling leaves the values shown; the edits take the enabled or the disabled colour.
void ShowEnabled(bool enabled, std::initializer_list<QWidget*> controls)
{
    // The colour is taken from the application palette, not from the control, whose own palette
    // may already hold the colour of an earlier call.
    const QColor colour = QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button);
    for (QWidget* control : controls) {
        control->setEnabled(enabled);
        // Labels are only enabled or disabled; the background is changed for line edits alone.
        if (!qobject_cast<QLineEdit*>(control))
            continue;
        QPalette palette = control->palette();
        // All three colour groups get the same base colour, so it stays the same whether the
        // window is active or not and whether the edit is enabled or not.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Base, colour);
        control->setPalette(palette);
    }
}

}  // namespace

// Works in two passes over the same bytes. The first walks the chunk headers and refuses a block
// with the wrong shape; the second loads it into a scratch action. The caller's action is assigned
// only at the very end, so every failure leaves it as it was.
bool PasteMonsterAction(TZynMonsterActItem& action)
{
    try {
        // The size limit is worked out for one record of this type, in line with the count of 1
        // demanded below.
        const std::optional<TRecordBlock> block = GetRecordBlock(kMonsterActClipboardFormat, RecordBlockMaxSize(action, 1));
        if (!block || block->Count != 1)
            return false;
        TMemoryStream stream(block->Data);
        const TCatalogFields& fields = action.GetFields();
        int32_t stored = 0;
        // Each chunk is an id, a length and that many bytes; an id of 0 ends the record. The data
        // itself is skipped here, only ids and lengths are read.
        for (int32_t id = ReadInteger(stream); id != 0; id = ReadInteger(stream)) {
            if (!fields.Find(id))
                return false;
            // Counts the chunks that tell an action from an encounter. Ids 1, 2, 5 and then 0 give
            // 3 and pass, while an encounter with only chunk 1 gives 1 and is refused below.
            for (int32_t chunk : kAlwaysStoredChunks)
                if (id == chunk)
                    ++stored;
            const int32_t size = ReadLength(stream);
            stream.SetPosition(stream.Position() + size);
        }
        // The end mark must also be the end of the data, so bytes left over after the record make
        // the paste fail.
        if (!stream.AtEnd() || stored != static_cast<int32_t>(std::size(kAlwaysStoredChunks)))
            return false;
        // Loading can still throw halfway through; the scratch object takes the partial data in
        // that case.
        TZynMonsterActItem scratch(0);
        stream.SetPosition(0);
        scratch.LoadFromStream(stream);
        action.Assign(scratch);
        return true;
    } catch (const EReadError&) {
        // A block that ends too early is treated like any other unusable clipboard content.
        // Exceptions of other types pass through to the caller.
        return false;
    }
}

// Sets up the controls, builds the popup menu from a table, ties edits and check boxes to record
// fields through member pointers, and then fills the lists that depend on other database tables.
TFormEDMonster::TFormEDMonster(QWidget* owner)
    : TFormDataListPage(owner, *DBMonster, kEDMonsterClipboardFormat, EDMonsterPosition), FUi(std::make_unique<Ui::TFormEDMonster>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    TScrollFrame* area = FUi->MonsterArea;
    area->HorzScrollBar().SetVisible(false);
    area->VertScrollBar().SetVisible(false);
    area->SetOpaque(true);
    area->setFixedSize(188, 132);
    Picture.AutoSize = true;
    Picture.Transparent = true;

    QTreeWidget* list = FUi->ListView1;
    list->setHeaderLabels({QStringLiteral("Action"), QStringLiteral("Précondition"), QStringLiteral("Priorité")});
    // The columns share the list's width by what their rows need (FitActionColumns).
    list->header()->setStretchLastSection(false);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    // Two filters are needed because key and font events go to the list itself, while mouse and
    // resize events go to its viewport.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    struct TEntry {
        QAction** Action;
        const char* Name;
        const char* Caption;
        QKeySequence Shortcut;
        int Image;
        void (TFormEDMonster::*Handler)();
    };
    // Each entry holds the address of the member that receives its action, so a new menu command
    // needs one line here, plus its member and its handler.
    const TEntry entries[] = {
        {&Menu_ActItemEdit, "Menu_ActItemEdit", "Editer", EnterKeys().first(), 33,
         &TFormEDMonster::Menu_ActItemEditClick},
        {&Menu_ActItemCut, "Menu_ActItemCut", "Couper", QKeySequence(Qt::CTRL | Qt::Key_X), 34,
         &TFormEDMonster::Menu_ActItemCutClick},
        {&Menu_ActItemCopy, "Menu_ActItemCopy", "Copier", QKeySequence(Qt::CTRL | Qt::Key_C), 35,
         &TFormEDMonster::Menu_ActItemCopyClick},
        {&Menu_ActItemPaste, "Menu_ActItemPaste", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V), 36,
         &TFormEDMonster::Menu_ActItemPasteClick},
        {&Menu_ActItemDelete, "Menu_ActItemDelete", "Supprimer", QKeySequence(Qt::Key_Delete), 37,
         &TFormEDMonster::Menu_ActItemDeleteClick},
    };
    for (const TEntry& entry : entries) {
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(entry.Caption));
        action->setObjectName(QString::fromLatin1(entry.Name));
        // Shown in the menu; the list's own keys are handled by the event filter.
        action->setShortcut(entry.Shortcut);
        // The actions belong to the menu and are not added to the list, so their shortcuts do not
        // fire there and a key pressed in the list runs its command once.
        action->setShortcutContext(Qt::WidgetShortcut);
        if (DataModule1)
            action->setIcon(DataModule1->ImageListEx1->GetIcon(entry.Image));
        connect(action, &QAction::triggered, this, entry.Handler);
        *entry.Action = action;
    }
    // The default entry matches the double click connected below: both open the editor.
    PopupMenu1->setDefaultAction(Menu_ActItemEdit);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormEDMonster::PopupMenu1Popup);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &TFormEDMonster::Menu_ActItemEditClick);

    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDMonster::RecordNameChange);
    struct TValue {
        TDialEdit* Edit;
        int32_t TZynMonsterItem::*Field;
    };
    const TValue values[] = {
        {FUi->DialEdit1, &TZynMonsterItem::MaxHP},         {FUi->DialEdit2, &TZynMonsterItem::MaxMP},
        {FUi->DialEdit3, &TZynMonsterItem::Attack},        {FUi->DialEdit4, &TZynMonsterItem::Defence},
        {FUi->DialEdit5, &TZynMonsterItem::Intelligence},  {FUi->DialEdit6, &TZynMonsterItem::Agility},
        {FUi->DialEdit7, &TZynMonsterItem::Experience},    {FUi->DialEdit8, &TZynMonsterItem::Money},
        {FUi->DialEdit9, &TZynMonsterItem::ItemChance},    {FUi->DialEdit10, &TZynMonsterItem::CriticalChance},
    };
    // The edit and the member pointer are captured by value, since the table is a local that is
    // gone when the signal arrives.
    for (const TValue& value : values)
        connect(value.Edit, &TDialEdit::OnChange, this, [this, edit = value.Edit, field = value.Field] {
            if (Updating || !Monster())
                return;
            Monster()->*field = edit->Value();
            Modified();
        });
    struct TFlag {
        QCheckBox* Box;
        uint8_t TZynMonsterItem::*Field;
    };
    const TFlag flags[] = {
        {FUi->CheckBox1, &TZynMonsterItem::CriticalHits},
        {FUi->CheckBox2, &TZynMonsterItem::OftenMisses},
        {FUi->CheckBox3, &TZynMonsterItem::Transparent},
        {FUi->CheckBox4, &TZynMonsterItem::Flying},
    };
    for (const TFlag& flag : flags)
        connect(flag.Box, &QCheckBox::toggled, this, [this, field = flag.Field](bool checked) {
            if (Updating || !Monster())
                return;
            Monster()->*field = checked ? 1 : 0;
            // The Transparent flag changes how the preview is painted, so the picture area is
            // redrawn. The shared handler does this for all four flags.
            FUi->MonsterArea->viewport()->update();
            Modified();
        });
    // The activated signal comes only from a choice by the user, not from code that sets the row.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDMonster::ItemChange);
    connect(FUi->MarkListBox1, &TMarkListBox::OnClickMark, this, &TFormEDMonster::MarkListBox1ClickMark);
    connect(FUi->MarkListBox2, &TMarkListBox::OnClickMark, this, &TFormEDMonster::MarkListBox2ClickMark);
    connect(FUi->BitBtn1, &QPushButton::clicked, this, &TFormEDMonster::BitBtn1Click);
    connect(area, &TScrollFrame::OnDblClick, this, &TFormEDMonster::BitBtn1Click);
    connect(area, &TScrollFrame::OnPaint, this, &TFormEDMonster::MonsterAreaPaint);

    FillRecordBox(FUi->ComboBox1, DBItem, {QStringLiteral("Ne donne pas d'objet")});
    FillGradeList(FUi->MarkListBox1, DBStatus);
    FillGradeList(FUi->MarkListBox2, DBAttrib);
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

// Defined here rather than in the header because the unique_ptr needs the complete Ui class to
// delete it, and the header only declares that class.
TFormEDMonster::~TFormEDMonster() = default;

// Can be null when there is no current record, which is why the handlers test it before they
// write.
TZynMonsterItem* TFormEDMonster::Monster() const { return Current<TZynMonsterItem>(); }

// ---------------------------------------------------------------------------------------------
// The record and the controls.

void TFormEDMonster::FillControls()
{
    // Needs a current record: the pointer is dereferenced without a test, here and in LoadPicture.
    TZynMonsterItem& monster = *Monster();
    // A negative id, or one whose item no longer exists, becomes 0 in the record itself, so the
    // combo box, the enabling of the chance edit and the stored value agree on "no object".
    if (monster.ItemId < 0 || IsMissingRecord(DBItem, monster.ItemId))
        monster.ItemId = 0;
    FUi->OverEdit1->setText(ToQString(monster.Name));
    FUi->DialEdit1->SetValue(monster.MaxHP);
    FUi->DialEdit2->SetValue(monster.MaxMP);
    FUi->DialEdit3->SetValue(monster.Attack);
    FUi->DialEdit4->SetValue(monster.Defence);
    FUi->DialEdit5->SetValue(monster.Intelligence);
    FUi->DialEdit6->SetValue(monster.Agility);
    FUi->DialEdit7->SetValue(monster.Experience);
    FUi->DialEdit8->SetValue(monster.Money);
    FUi->DialEdit9->SetValue(monster.ItemChance);
    FUi->DialEdit10->SetValue(monster.CriticalChance);
    ShowRecordId(FUi->ComboBox1, monster.ItemId);
    FUi->CheckBox1->setChecked(monster.CriticalHits != 0);
    FUi->CheckBox2->setChecked(monster.OftenMisses != 0);
    FUi->CheckBox3->setChecked(monster.Transparent != 0);
    FUi->CheckBox4->setChecked(monster.Flying != 0);
    ShowGrades(FUi->MarkListBox1, monster, TGradeKind::State);
    ShowGrades(FUi->MarkListBox2, monster, TGradeKind::Attribute);
    FillActionList();
    LoadPicture();
}

void TFormEDMonster::UpdateControls()
{
    const TZynMonsterItem* monster = Monster();
    if (!monster)
        return;
    // The chance of dropping an item is open only while an item is chosen, and the critical chance
    // only while critical hits are on. The numbers stay in the record when their edits are
    // disabled.
    ShowEnabled(monster->ItemId > 0, {FUi->DialEdit9, FUi->Label4, FUi->Label5});
    ShowEnabled(monster->CriticalHits != 0, {FUi->DialEdit10, FUi->Label6});
}

void TFormEDMonster::LoadPicture()
{
    LoadMonsterPicture(Picture, Monster()->PictureName, Monster()->Hue);
    FUi->MonsterArea->viewport()->update();
}

void TFormEDMonster::ItemChange()
{
    if (Updating || !Monster())
        return;
    Monster()->ItemId = ChosenRecordId(FUi->ComboBox1);
    Modified();
}

void TFormEDMonster::MarkListBox1ClickMark()
{
    if (Updating || !Monster())
        return;
    StoreGrades(FUi->MarkListBox1, *Monster(), TGradeKind::State);
    Modified();
}

void TFormEDMonster::MarkListBox2ClickMark()
{
    if (Updating || !Monster())
        return;
    StoreGrades(FUi->MarkListBox2, *Monster(), TGradeKind::Attribute);
    Modified();
}

// Serves both the button and a double click on the preview. The picker works on its own copies of
// name and hue, so Cancel leaves the record alone.
void TFormEDMonster::BitBtn1Click()
{
    TZynMonsterItem* monster = Monster();
    if (!monster)
        return;
    TFormSelMonster picker(window());
    PlaceOnOwner(&picker, 296, 44);
    picker.Name = monster->PictureName;
    picker.Hue = monster->Hue;
    if (picker.exec() != QDialog::Accepted)
        return;
    monster->PictureName = picker.Name;
    monster->Hue = picker.Hue;
    // Comes after both fields are stored, because LoadPicture reads the name and hue from the
    // record.
    LoadPicture();
    Modified();
}

void TFormEDMonster::MonsterAreaPaint(QPainter& canvas)
{
    // Painting can happen without a current record; the picture is then drawn at the full opacity
    // of 255.
    const TZynMonsterItem* monster = Monster();
    const QWidget* viewport = FUi->MonsterArea->viewport();
    PaintMonsterPreview(canvas, Picture, viewport->width(), viewport->height(),
                        monster && monster->Transparent ? kEDMonsterTransparentOpacity : 255);
}

// ---------------------------------------------------------------------------------------------
// The actions.

std::string TFormEDMonster::ActionText(const TZynMonsterActItem& action)
{
    switch (action.Kind) {
    case 0:
        // A number of 8 or more shows "?" instead of being used as an index into the names.
        return action.BasicAction < 8 ? TFormEDMonsterAct::kBasicActions[action.BasicAction] : "?";
    case 1:
        return SkillName(action.SkillId);
    case 2:
        return "Se transforme en " + RecordName(DBMonster, action.MonsterId);
    default:
        return "?";
    }
}

std::string TFormEDMonster::PreconditionText(const TZynMonsterActItem& action)
{
    const int32_t a = action.PreconditionLow;
    const int32_t b = action.PreconditionHigh;
    const std::string range = "[" + FormatRange(a, b) + "]";
    switch (action.Precondition) {
    case 0:
        return "Pas de précondition";
    case 1:
        return "Interrupteur [" + SwitchName(action.PreconditionSwitch) + "] activé";
    case 2:
        // The two numbers are an interval and a starting turn. Low 0 and high 3 give "Au bout de 3
        // tours", low 5 and high 0 give "Tous les 5 tours", and 5 with 3 gives "Tous les 5 tours à
        // partir du 3ème". Low is tested first, so two zeros take the first form.
        if (a == 0)
            return "Au bout de " + std::to_string(b) + " tours";
        if (b == 0)
            return "Tous les " + std::to_string(a) + " tours";
        return "Tous les " + std::to_string(a) + " tours à partir du " + std::to_string(b) + "ème";
    case 3:
        return "Nombre de monstres présents " + range;
    case 4:
        return "HP du monstre " + range + "%";
    case 5:
        return "MP du monstre " + range + "%";
    case 6:
        return "Niveau moyen de l'équipe " + range;
    case 7:
        return "Epuisement de l'équipe " + range + "%";
    default:
        return "?";
    }
}

// Rebuilds the whole list from the record, which discards the old row items and the selection;
// callers pass the row to select again.
void TFormEDMonster::FillActionList(int32_t row)
{
    QTreeWidget* list = FUi->ListView1;
    list->clear();
    const TZynMonsterItem* monster = Monster();
    if (!monster)
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(monster->Actions->Count() + 1);
    for (int32_t index = 0; index < monster->Actions->Count(); ++index) {
        const TZynMonsterActItem& action = *ActionAt(*monster, index);
        rows << new QTreeWidgetItem(QStringList{ToQString(ActionText(action)), ToQString(PreconditionText(action)),
                                                QString::number(action.Priority)});
    }
    // With three actions, rows 0 to 2 are actions and row 3 is blank. Without a current record the
    // method has already returned, and not even this row exists.
    rows << new QTreeWidgetItem(QStringList{QString(), QString(), QString()});
    list->addTopLevelItems(rows);
    // Must follow the adding of rows, since the widths are measured from their contents.
    FitActionColumns();
    if (QTreeWidgetItem* selected = list->topLevelItem(std::clamp(row, 0, static_cast<int32_t>(rows.size()) - 1))) {
        list->setCurrentItem(selected);
        if (QTreeWidgetItem* next = list->itemBelow(selected))
            list->scrollToItem(next);
    }
}

void TFormEDMonster::FitActionColumns()
{
    QTreeWidget* list = FUi->ListView1;
    const QAbstractItemView& rows = *list;
    QHeaderView* header = list->header();
    // Each column needs its caption and its rows. When they fit, the action and the priority
    // grow to the widths they start with and the precondition takes what is left. When they
    // do not, the priority stays whole and the action and the precondition are cut alike, each
    // in proportion to what it needs beyond its caption.
    constexpr int kStartWidths[] = {104, 0, 53};
    int caption[3], widths[3];
    for (int column = 0; column < 3; ++column) {
        caption[column] = header->sectionSizeHint(column);
        // No column needs less than its caption, so the differences from the caption used further
        // down are never negative.
        widths[column] = std::max(caption[column], rows.sizeHintForColumn(column));
    }
    const int room = list->viewport()->width();
    int spare = room - widths[0] - widths[1] - widths[2];
    if (spare >= 0) {
        // Say the rows need 80, 120 and 53 in a room of 300, which leaves 47 spare. The action
        // grows by 24 to 104, the priority is already at 53, and the precondition takes the other
        // 23 and ends at 143. The clamp stops a column wider than its start width from shrinking.
        for (int column : {0, 2}) {
            const int grown = std::clamp(kStartWidths[column] - widths[column], 0, spare);
            widths[column] += grown;
            spare -= grown;
        }
        widths[1] += spare;
    } else if (const int beyond = widths[0] - caption[0] + widths[1] - caption[1]; beyond > 0) {
        // Say the captions of the first two columns are 50 and 80, their needs 150 and 280, the
        // priority 50 and the room 330. The text room is 280, so 150 must go; the action gives 150
        // * 100 / 300 = 50 and gets 100, the precondition gets 180. In a very narrow list both
        // stop at their captions and the columns exceed the room.
        const int text = std::max(room - widths[2], caption[0] + caption[1]);
        widths[0] -= MulDiv(std::min(widths[0] + widths[1] - text, beyond), widths[0] - caption[0], beyond);
        widths[1] = std::max(caption[1], text - widths[0]);
    }
    for (int column = 0; column < 3; ++column)
        list->setColumnWidth(column, widths[column]);
}

int32_t TFormEDMonster::SelectedRow() const
{
    // The current item may remain after its selection is cleared, so it counts only while it is
    // also selected.
    QTreeWidgetItem* item = FUi->ListView1->currentItem();
    return item && item->isSelected() ? FUi->ListView1->indexOfTopLevelItem(item) : -1;
}

TZynMonsterActItem* TFormEDMonster::SelectedAction() const
{
    const int32_t row = SelectedRow();
    return Monster() && row >= 0 ? ActionAt(*Monster(), row) : nullptr;
}

// Also false without a current record, so a caller that has passed this test may use Monster().
bool TFormEDMonster::HasRoom() const { return Monster() && Monster()->Actions->Count() < kMaxActions; }

void TFormEDMonster::PopupMenu1Popup()
{
    const bool selected = SelectedRow() >= 0;
    const bool action = SelectedAction() != nullptr;
    // Editing the blank row adds an action and therefore needs room; editing an existing one does
    // not.
    Menu_ActItemEdit->setEnabled(selected && (action || HasRoom()));
    Menu_ActItemCut->setEnabled(action);
    Menu_ActItemCopy->setEnabled(action);
    Menu_ActItemDelete->setEnabled(action);
    // Only the presence of the format is tested here. Whether the block really holds one action is
    // decided when it is pasted.
    Menu_ActItemPaste->setEnabled(selected && HasRoom() && Clipboard().HasFormat(kMonsterActClipboardFormat));
}

void TFormEDMonster::Popup(const QPoint& globalPosition)
{
    if (SelectedRow() >= 0)
        PopupMenu1->popup(globalPosition);
}

// Handles column fitting, the right click and the command keys. A true result stops the event
// here; everything else, including the resize and font events, goes on to the base page.
bool TFormEDMonster::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* list = FUi ? FUi->ListView1 : nullptr;
    if (!list)
        return TFormDataListPage::eventFilter(watched, event);
    // The rows' needs follow the list's font, the room its viewport's width.
    if ((event->type() == QEvent::Resize && watched == list->viewport()) ||
        (event->type() == QEvent::FontChange && watched == list))
        FitActionColumns();
    if (event->type() == QEvent::MouseButtonPress && watched == list->viewport()) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // The list selects the row under the pointer first.
            list->viewport()->removeEventFilter(this);
            // The press is delivered by hand so that the selection is up to date before the menu
            // opens. The filter is taken off meanwhile, or the same press would come back here and
            // recurse; true is then returned so that the list does not get it twice.
            QCoreApplication::sendEvent(list->viewport(), event);
            list->viewport()->installEventFilter(this);
            Popup(press->globalPosition().toPoint());
            return true;
        }
    }
    // Without a selected row the command keys are left to the base page.
    if (event->type() == QEvent::KeyPress && watched == list && SelectedRow() >= 0) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Delete:
            Menu_ActItemDeleteClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Menu_ActItemEditClick();
            return true;
        case Qt::Key_Menu:
            Popup(list->mapToGlobal(QPoint(0, 0)));
            return true;
        case Qt::Key_X:
        case Qt::Key_C:
        case Qt::Key_V:
            // A plain X, C or V is not a command and continues to the base page.
            if (!control)
                break;
            if (key->key() == Qt::Key_X)
                Menu_ActItemCutClick();
            else if (key->key() == Qt::Key_C)
                Menu_ActItemCopyClick();
            else
                Menu_ActItemPasteClick();
            return true;
        default:
            break;
        }
    }
    return TFormDataListPage::eventFilter(watched, event);
}

void TFormEDMonster::Menu_ActItemEditClick()
{
    const int32_t row = SelectedRow();
    TZynMonsterItem* monster = Monster();
    if (row < 0 || !monster)
        return;
    // Null means the blank row, for which the dialog keeps the action it starts with and an
    // accepted result is appended.
    TZynMonsterActItem* action = SelectedAction();
    if (!action && !HasRoom())
        return;
    TFormEDMonsterAct dialog(window());
    PlaceOnOwner(&dialog, 260, 96);
    KeepOnScreen(&dialog);
    // The dialog edits its own copy, so Cancel leaves the monster's action untouched.
    if (action)
        dialog.Action->Assign(*action);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        if (!action)
            action = monster->Actions->Append();
        action->Assign(*dialog.Action);
        // The row also fits a new action: with three actions the blank row is 3, and the appended
        // action gets index 3, so it is the one selected.
        FillActionList(row);
        FUi->ListView1->setFocus();
    }
    // Changes that the dialog reports through DataChanged count even when it was cancelled, though
    // the action itself was not assigned.
    if (accepted || dialog.DataChanged)
        Modified();
}

void TFormEDMonster::Menu_ActItemCopyClick()
{
    if (TZynMonsterActItem* action = SelectedAction())
        action->CopyToClipboard(kMonsterActClipboardFormat);
}

void TFormEDMonster::Menu_ActItemCutClick()
{
    if (!SelectedAction())
        return;
    // The copy must come first, because deleting removes the selected action it reads.
    Menu_ActItemCopyClick();
    Menu_ActItemDeleteClick();
}

void TFormEDMonster::Menu_ActItemPasteClick()
{
    const int32_t row = SelectedRow();
    TZynMonsterItem* monster = Monster();
    if (row < 0 || !HasRoom())
        return;
    // The clipboard is read before anything is inserted, so a refused block does not leave an
    // empty action in the list.
    TZynMonsterActItem pasted(0);
    if (!PasteMonsterAction(pasted))
        return;
    // The new action takes the selected row and pushes the rest down; on the blank row it becomes
    // the last one.
    monster->Actions->InsertBefore(row)->Assign(pasted);
    FillActionList(row);
    FUi->ListView1->setFocus();
    Modified();
}

void TFormEDMonster::Menu_ActItemDeleteClick()
{
    TZynMonsterActItem* action = SelectedAction();
    if (!action)
        return;
    // Read before the removal and used again afterwards, so the action that moves up is selected.
    // After the last action is deleted, the same row number is the blank row.
    const int32_t row = SelectedRow();
    Monster()->Actions->RemoveAt(action->Id);
    FillActionList(row);
    Modified();
}
