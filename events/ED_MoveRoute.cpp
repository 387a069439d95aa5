/*
 * Lets the user build a route as a list of moves, with its repeat and skip flags, its target and
 * its frequency. The caller fills the form's fields before showing it, because showing it is what
 * reads them into the controls. A move button's click asks for operands where the move has some,
 * then puts the command into the route and its row into the list box; the two must stay in step,
 * row for row. Changes to the route's commands end in a pass that sets the controls from the
 * fields again. Choices kept for the next use live in one file-wide record shared by all
 * instances.
 */
#include "events/ED_MoveRoute.h"

#include <algorithm>
#include <array>

#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>

#include "TOV_RT/ZD_Sound.h"
#include "controls/ImageListEx.h"
#include "events/EventCommands.h"
#include "platform/Clipboard.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/Help.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/DataUnit.h"
#include "shell/QtRoutines.h"
#include "shell/SelChar.h"
#include "shell/SelSound.h"
#include "shell/SelSwitch.h"
#include "ui_ED_MoveRoute.h"

namespace {

// Code is what the route stores and the position in the table is only where the button stands, so
// the two differ: position 12 holds code 28.
struct TMoveButton {
    const char* Caption;
    int32_t Code;
};

// The buttons of ButtonList1 in their order, filled column by column.
constexpr std::array<TMoveButton, kMoveCodeCount> kMoveButtons = {{
    {"Un pas vers le haut", 0},
    {"Un pas vers la droite", 1},
    {"Un pas vers le bas", 2},
    {"Un pas vers la gauche", 3},
    {"Un pas droite-haut", 4},
    {"Un pas droite-bas", 5},
    {"Un pas gauche-bas", 6},
    {"Un pas gauche-haut", 7},
    {"Un pas direction aléatoire", 8},
    {"Un pas vers le héros", 9},
    {"Fuit le héros de un pas", 10},
    {"Un pas en avant", 11},
    {"Accélerer le mouvement", 28},
    {"Ralentir le mouvement", 29},
    {"Regarde en haut", 12},
    {"Regarde à droite", 13},
    {"Regarde en bas", 14},
    {"Regarde à gauche", 15},
    {"Tourne de 90° à droite", 16},
    {"Tourne de 90° à gauche", 17},
    {"Tourne de 180°", 18},
    {"Tourne de 90° au hasard", 19},
    {"Regarde direction aléatoire", 20},
    {"Regarde le héros", 21},
    {"Tourne le dos au héros", 22},
    {"Attend un moment", 23},
    {"Augmenter la fréquence", 30},
    {"Diminuer la fréquence", 31},
    {"Commence un saut", 24},
    {"Termine le saut", 25},
    {"Fixe la direction", 26},
    {"Annuler la fixation", 27},
    {"Mode fantôme activé", 36},
    {"Mode fantôme désactivé", 37},
    {"Arrête l'animation", 38},
    {"Reprend l'animation", 39},
    {"Augmenter transparence", 40},
    {"Diminuer transparence", 41},
    {"Activer interrupteur...", kMoveSwitchOn},
    {"Désactiver interrupteur...", kMoveSwitchOff},
    {"Changer l'apparence...", kMoveChangeGraphic},
    {"Jouer effet sonore...", kMovePlaySound},
}};

constexpr int kButtonWidth = 129;
// A caption lies inside the button's edge and focus frame (three pixels a side) and keeps
// three more clear of them.
constexpr int kCaptionMargin = 2 * (3 + 3);
// The window's width while the buttons keep their 129 pixels; wider buttons add to it.
constexpr int kDialogWidth = 609;
constexpr int kButtonHeight = 24;
constexpr int kButtonRows = 14;
constexpr int kDeleteButtonWidth = 79;
// The target list's row shown when the form serves the event editor. It must match the order in
// which the list is filled for character targets.
constexpr int kThisEventRow = 4;

// What the editor keeps from one use to the next; the target and the frequency only from the
// move command.
struct TMoveRouteValues {
    int32_t SwitchId = 1;
    std::string GraphicName;
    int32_t GraphicIndex = 0;
    std::string SoundName = kNoSoundName;
    int32_t SoundVolume = 100;
    int32_t SoundTempo = 100;
    int32_t SoundBalance = 50;
    int32_t Target = kTargetHero;
    int32_t Frequency = 8;
};
TMoveRouteValues Remembered;

// Puts the defaults of TMoveRouteValues back. It stands after Remembered, so that the record is
// constructed first.
const GlobalResetEntry kReset([] { Remembered = {}; });

// The list's row of a move: "<>" and the move's name, or the row of a move with operands.
std::string MoveCommandRow(const TZynMoveRouteItem& command)
{
    // The graphic's index counts from 0 and is shown from 1, so index 0 of "Hero" reads "<>Change
    // en Hero-1". The sum is made in 64 bits because adding 1 to the largest 32-bit index would
    // overflow.
    switch (command.Code) {
    case kMoveSwitchOn:
        return Format("<>Interrupteur[%.4d] activé", command.SwitchId);
    case kMoveSwitchOff:
        return Format("<>Interrupteur[%.4d] désactivé", command.SwitchId);
    case kMoveChangeGraphic:
        return Format("<>Change en %s-%d", command.GraphicName, int64_t{command.GraphicIndex} + 1);
    case kMovePlaySound:
        return "<>Effet sonore: " + command.SoundName;
    default: {
        std::string name;
        GetMoveCommandName(command.Code, name);
        return "<>" + name;
    }
    }
}

}  // namespace

TFormEDMoveRoute::TFormEDMoveRoute(QWidget* owner)
    : TFormZynBase(owner), TargetList(nullptr), FUi(std::make_unique<Ui::TFormEDMoveRoute>())
{
    FUi->setupUi(this);
    SetFontHeight(FUi->ButtonList1, 11);
    // The combo box exists only after setupUi, so the list starts on a null pointer in the
    // initializer and gets its control here.
    TargetList = TTargetList(FUi->ComboBox1);

    QStringList captions;
    int widest = 0;
    for (const TMoveButton& button : kMoveButtons) {
        captions.append(ToQString(button.Caption));
        widest = std::max(widest, FUi->ButtonList1->fontMetrics().horizontalAdvance(captions.back()));
    }
    // The buttons grow past their 129 pixels where the font's captions need it, and the window
    // with them, so that the route's list keeps its width.
    const int buttonWidth = std::max(kButtonWidth, widest + kCaptionMargin);
    // Rounds up, so that a partly filled column counts: 42 buttons give (42 + 13) / 14 = 3
    // columns. If the widest caption takes 128 pixels, the buttons become 140 wide and the window
    // 609 + 3 * 11 = 642.
    const int columns = (static_cast<int>(kMoveButtons.size()) + kButtonRows - 1) / kButtonRows;
    setFixedSize(kDialogWidth + columns * (buttonWidth - kButtonWidth), 477);
    FUi->ButtonList1->SetItems(captions);
    FUi->ButtonList1->SetButtonWidth(buttonWidth);
    FUi->ButtonList1->SetButtonHeight(kButtonHeight);
    FUi->ButtonList1->SetClientSize(columns * buttonWidth, kButtonRows * kButtonHeight);
    FUi->ButtonList1->setFixedSize(FUi->ButtonList1->size());
    FUi->ButtonList2->SetButtonWidth(kDeleteButtonWidth);
    FUi->ButtonList2->SetButtonHeight(kButtonHeight);
    FUi->ButtonList2->SetClientSize(2 * kDeleteButtonWidth, kButtonHeight);
    FUi->ButtonList2->setFixedSize(FUi->ButtonList2->size());

    // Each radio button's id is its Tag, so the group can be asked for a button by the frequency
    // itself, whatever the order of the buttons.
    FFrequencies = new QButtonGroup(this);
    for (QRadioButton* radio : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4,
                                FUi->RadioButton5, FUi->RadioButton6, FUi->RadioButton7, FUi->RadioButton8})
        FFrequencies->addButton(radio, radio->property("Tag").toInt());

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MenuCut = AddMenuItem("MenuCut", "Couper", QKeySequence(Qt::CTRL | Qt::Key_X), 34, &TFormEDMoveRoute::MenuCutClick);
    MenuCopy = AddMenuItem("MenuCopy", "Copier", QKeySequence(Qt::CTRL | Qt::Key_C), 35, &TFormEDMoveRoute::MenuCopyClick);
    MenuPaste = AddMenuItem("MenuPaste", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V), 36, &TFormEDMoveRoute::MenuPasteClick);
    MenuDelete = AddMenuItem("MenuDelete", "Supprimer", QKeySequence(Qt::Key_Delete), 37, &TFormEDMoveRoute::MenuDeleteClick);
    FUi->ListBox1->SetPopupMenu(PopupMenu1);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormEDMoveRoute::PopupMenu1Popup);
    // Between two openings of the menu each shortcut checks its own rule when it is pressed.
    connect(PopupMenu1, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : PopupMenu1->actions())
            action->setEnabled(true);
    });

    connect(FUi->ButtonList1, &TButtonList::OnButtonClick, this, &TFormEDMoveRoute::ButtonList1ButtonClick);
    connect(FUi->ButtonList2, &TButtonList::OnButtonClick, this, &TFormEDMoveRoute::ButtonList2ButtonClick);
    connect(FUi->ListBox1, &TCustomListBox::OnClick, this, &TFormEDMoveRoute::ListBox1Click);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEDMoveRoute::CheckBox1Click);
    connect(FUi->CheckBox2, &QCheckBox::toggled, this, &TFormEDMoveRoute::CheckBox2Click);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDMoveRoute::ComboBox1Change);
    // A change of frequency toggles two buttons, the old one off and the new one on; only the one
    // switched on carries the new value.
    connect(FFrequencies, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            FrequencyClick(id);
    });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDMoveRoute::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonHelp, &QPushButton::clicked, this, &TFormEDMoveRoute::ButtonHelpClick);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TFormEDMoveRoute::~TFormEDMoveRoute() = default;

// Adds one action both to the list box, where its shortcut works, and to the popup menu, where it
// is shown.
QAction* TFormEDMoveRoute::AddMenuItem(const char* name, const char* caption, const QKeySequence& key, int image,
                                       void (TFormEDMoveRoute::*click)())
{
    auto* action = new QAction(ToQString(caption), FUi->ListBox1);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    // The shortcut answers only while the list box has the focus, so Delete or Ctrl+C in another
    // control is left alone.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Without the data module the entry still works, only without an icon.
    if (DataModule1)
        action->setIcon(DataModule1->ImageListEx1->GetIcon(image));
    FUi->ListBox1->addAction(action);
    PopupMenu1->addAction(action);
    connect(action, &QAction::triggered, this, click);
    return action;
}

int TFormEDMoveRoute::HelpContext() const { return FromEventEditor ? kEventEditorHelp : kCmdMoveEvent; }

void TFormEDMoveRoute::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Filling the form again then would move the user's selection back to the end of the list.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDMoveRoute::FormShow()
{
    TargetList.Fill(CharacterTargets(), FromEventEditor ? nullptr : Map, EventId, Event);
    // A new command starts from the last one's settings; an edited line keeps its own.
    if (!FromEventEditor && Target == 0) {
        // Target 0 marks a command that has no target yet. The last switch and sound are not
        // copied here, because PickOperands reads them from Remembered itself.
        Target = Remembered.Target;
        Frequency = Remembered.Frequency;
        GraphicName = Remembered.GraphicName;
        GraphicIndex = Remembered.GraphicIndex;
    }
    RefreshList();
    UpdateControls();
}

// Rebuilds all rows from the route: row i shows command i, and one bare "<>" row follows the last
// command. That end row gives an insertion point behind the last move, and an empty route still
// has it.
void TFormEDMoveRoute::RefreshList()
{
    QStringList rows;
    rows.reserve(Route.Count() + 1);
    for (const auto& command : Route.Commands)
        rows.append(ToQString(MoveCommandRow(*command)));
    rows.append(QStringLiteral("<>"));
    FUi->ListBox1->clear();
    FUi->ListBox1->addItems(rows);
    // The end row is selected, so the next move is appended.
    FUi->ListBox1->SetItemIndex(Route.Count());
}

// False for no selection (-1) and for the end row, which stands for no command. With 3 commands,
// rows 0 to 2 pass and row 3 does not.
bool TFormEDMoveRoute::CommandSelected() const
{
    const int index = FUi->ListBox1->ItemIndex();
    return index >= 0 && index < Route.Count();
}

// Sets the controls from the fields and never the other way. Call it after each change to the
// route or the selection, since the delete buttons depend on both.
void TFormEDMoveRoute::UpdateControls()
{
    // setChecked emits toggled, whose handlers write into the fields; the flag makes them do
    // nothing while the controls are being filled. It gets its former value back on leaving the
    // function.
    const QScopedValueRollback updating(FUpdating, true);
    const bool room = Route.Count() < kMaxCommands;
    for (int i = 0; i < static_cast<int>(kMoveButtons.size()); ++i)
        FUi->ButtonList1->SetButtonEnabled(i, room);
    FUi->ButtonList2->SetButtonEnabled(0, CommandSelected());
    FUi->ButtonList2->SetButtonEnabled(1, Route.Count() > 0);
    FUi->CheckBox1->setChecked(Route.Repeat != 0);
    FUi->CheckBox2->setChecked(Route.Skippable != 0);
    // A frequency without a button of that id leaves the radio buttons as they are, and the field
    // keeps its value.
    if (QAbstractButton* radio = FFrequencies->button(Frequency))
        radio->setChecked(true);
    // From the event editor the target is fixed, so the box is disabled and Target is not read.
    if (FromEventEditor) {
        EnableControls(false, {FUi->ComboBox1});
        FUi->ComboBox1->setCurrentIndex(kThisEventRow);
    } else {
        TargetList.Select(Target);
    }
}

// Asks for the operands of the moves that need them and writes them into the command. False means
// the user cancelled, and the caller must then drop the command. Moves without operands pass
// straight through.
bool TFormEDMoveRoute::PickOperands(TZynMoveRouteItem& command)
{
    switch (command.Code) {
    case kMoveSwitchOn:
    case kMoveSwitchOff: {
        TFormSelSwitch picker(this);
        CenterOnOwner(&picker);
        picker.SwitchId = Remembered.SwitchId;
        const bool chosen = picker.exec() == QDialog::Accepted;
        // Taken over before the test for cancelling, because a cancelled picker may report changed
        // data too. The flag is only ever raised here, so a later picker without changes does not
        // clear it.
        if (picker.DataChanged)
            DataChanged = true;
        if (!chosen)
            return false;
        Remembered.SwitchId = command.SwitchId = picker.SwitchId;
        return true;
    }
    case kMoveChangeGraphic: {
        TFormSelChar picker(this);
        CenterOnOwner(&picker);
        picker.setWindowTitle(QStringLiteral("Changer l'apparence"));
        picker.Name = GraphicName;
        picker.Index = GraphicIndex;
        if (picker.exec() != QDialog::Accepted)
            return false;
        // The choice goes to the command, to the form, where the next graphic picker starts, and
        // to Remembered for the next new command.
        Remembered.GraphicName = GraphicName = command.GraphicName = picker.Name;
        Remembered.GraphicIndex = GraphicIndex = command.GraphicIndex = picker.Index;
        return true;
    }
    case kMovePlaySound: {
        TFormSelSound picker(this);
        CenterOnOwner(&picker);
        picker.setWindowTitle(QStringLiteral("Effet sonore"));
        // A reference into the picker, so the values set below are its starting point and the
        // values read after it closes are the user's choice.
        TZynSound& sound = picker.Sound;
        sound.Name = Remembered.SoundName;
        sound.Volume = Remembered.SoundVolume;
        sound.Tempo = Remembered.SoundTempo;
        sound.Balance = Remembered.SoundBalance;
        if (picker.exec() != QDialog::Accepted)
            return false;
        Remembered.SoundName = command.SoundName = sound.Name;
        Remembered.SoundVolume = command.SoundVolume = sound.Volume;
        Remembered.SoundTempo = command.SoundTempo = sound.Tempo;
        Remembered.SoundBalance = command.SoundBalance = sound.Balance;
        return true;
    }
    default:
        return true;
    }
}

void TFormEDMoveRoute::ButtonList1ButtonClick(int index)
{
    if (index < 0 || index >= static_cast<int>(kMoveButtons.size()))
        return;
    TZynMoveRouteItem command;
    command.Code = kMoveButtons[static_cast<size_t>(index)].Code;
    if (PickOperands(command))
        InsertCommand(command);
}

// Inserts before the selected row, or at the end when no valid row is selected. With 3 commands
// and row 1 selected, the new move becomes command 1, the old one moves to 2 and row 2 is
// selected, so the next move lands at 2 and a series keeps its order.
void TFormEDMoveRoute::InsertCommand(const TZynMoveRouteItem& command)
{
    int index = FUi->ListBox1->ItemIndex();
    if (index < 0 || index > Route.Count())
        index = Route.Count();
    // The route owns its commands, so it gets a copy of its own and the caller's object may go out
    // of scope.
    Route.Insert(index, std::make_unique<TZynMoveRouteItem>(command));
    FUi->ListBox1->insertItem(index, ToQString(MoveCommandRow(command)));
    // The row that was selected, now one lower: the next move follows this one.
    FUi->ListBox1->SetItemIndex(-1);
    FUi->ListBox1->SetItemIndex(index + 1);
    UpdateControls();
}

void TFormEDMoveRoute::DeleteSelected()
{
    if (!CommandSelected())
        return;
    const int index = FUi->ListBox1->ItemIndex();
    Route.Delete(index);
    // takeItem removes the row from the list without freeing it, so it is deleted here.
    delete FUi->ListBox1->takeItem(index);
    // The same index now holds the following command, or the end row when the last command was
    // removed, so repeated deletes eat their way down the route.
    FUi->ListBox1->SetItemIndex(index);
    UpdateControls();
}

void TFormEDMoveRoute::ButtonList2ButtonClick(int index)
{
    if (index == 0) {
        DeleteSelected();
    } else if (index == 1) {
        // The emptied route needs the list rebuilt first: UpdateControls reads the selection that
        // RefreshList sets.
        Route.Commands.clear();
        RefreshList();
        UpdateControls();
    }
}

void TFormEDMoveRoute::ListBox1Click() { UpdateControls(); }

void TFormEDMoveRoute::CheckBox1Click(bool checked)
{
    if (!FUpdating)
        Route.Repeat = checked ? 1 : 0;
}

void TFormEDMoveRoute::CheckBox2Click(bool checked)
{
    if (!FUpdating)
        Route.Skippable = checked ? 1 : 0;
}

void TFormEDMoveRoute::ComboBox1Change(int index)
{
    // The box reports a row number; the target list turns it into the value that Target stores.
    if (!FUpdating)
        Target = TargetList.ValueAt(index);
}

void TFormEDMoveRoute::FrequencyClick(int32_t tag)
{
    if (!FUpdating)
        Frequency = tag;
}

// Greys the entries that would have no effect at this moment. The enabling lasts only while the
// menu is open.
void TFormEDMoveRoute::PopupMenu1Popup()
{
    const bool command = CommandSelected();
    MenuCut->setEnabled(command);
    MenuCopy->setEnabled(command);
    MenuDelete->setEnabled(command);
    MenuPaste->setEnabled(Clipboard().HasFormat(kClipboardMoveCommand));
}

void TFormEDMoveRoute::MenuCopyClick()
{
    if (CommandSelected())
        Route.GetItem(FUi->ListBox1->ItemIndex())->CopyToClipboard();
}

void TFormEDMoveRoute::MenuCutClick()
{
    if (!CommandSelected())
        return;
    // Copying must come first: after the deletion the selection stands on the next command, and
    // that one would be copied.
    MenuCopyClick();
    DeleteSelected();
}

void TFormEDMoveRoute::MenuDeleteClick() { DeleteSelected(); }

// The pasted command goes in as read from the clipboard, without opening a picker for its
// operands. When nothing usable is read, the route stays as it is.
void TFormEDMoveRoute::MenuPasteClick()
{
    TZynMoveRouteItem command;
    if (command.PasteFromClipboard())
        InsertCommand(command);
}

// The target and frequency are remembered only on OK, while PickOperands remembers graphics,
// sounds and switches at each accepted picker, even if this window is then cancelled. The edits
// themselves are already in the form's fields by now; cancelling does not turn them back.
void TFormEDMoveRoute::ButtonOkClick()
{
    if (!FromEventEditor) {
        Remembered.Target = Target;
        Remembered.Frequency = Frequency;
    }
    accept();
}

void TFormEDMoveRoute::ButtonHelpClick() { ShowHelp(HelpContext(), this); }
