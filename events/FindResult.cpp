/*
 * Searches event command lines for uses of a variable or a switch, or map events for a name, and
 * lists what it finds. The mode, scope, ids and name kept in the window are its real state: the
 * handlers change them, then UpdateControls writes them back to the controls while Updating
 * silences the signals this raises. A search walks the common events and the maps its scope takes
 * in, loading one map after another into SearchMap. A predicate judges each line, and the rows go
 * to the list of the mode's own result page.
 */
#include "events/FindResult.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_CommonEvent.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MoveRoute.h"
#include "controls/CustomListBox.h"
#include "controls/DashBox.h"
#include "events/EventCommands.h"
#include "events/SelFindSwitch.h"
#include "events/SelFindVariable.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "shell/MainUnit.h"
#include "shell/MapTreeView.h"
#include "ui_FindResult.h"

namespace {

constexpr const char* kNothingFound = "Rien n'a été trouvé.";
// The pickers open this far right of and below the window's top-left corner.
constexpr int kPickerOffset = 16;

bool AnyIs(int32_t id, std::initializer_list<int32_t> values)
{
    return std::find(values.begin(), values.end(), id) != values.end();
}

// Whether a switch range (kind, first, last) names Id itself: one id, or every id from first to
// last (in either order). Kind 2 names the variable that holds the id, not the id.
bool RangeNames(int32_t kind, int32_t first, int32_t last, int32_t id)
{
    if (kind == 0)
        return first == id;
    // Example: kind 1 with first 8 and last 5 covers 5 to 8, so id 6 matches and id 9 does not.
    return kind == 1 && std::min(first, last) <= id && id <= std::max(first, last);
}

// Whether a move of the route of a 11330 line turns switch Id on or off. A route that does not
// decode counts up to the move where it breaks.
bool RouteUsesSwitch(const TZynEventScriptLine& line, int32_t id)
{
    // Decoding raises on broken bytes. Catching it here ends the search of this one route as "not
    // found", instead of ending the search of all the remaining lines and maps.
    try {
        TMemoryStream stream(MoveEventRouteBytes(line));
        TZynMoveRouteItem move;
        while (!stream.AtEnd()) {
            move.LoadFromStream(stream);
            if ((move.Code == kMoveSwitchOn || move.Code == kMoveSwitchOff) && move.SwitchId == id)
                return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

// The qualified name picks the base's FindItem, whatever TZynMapTree itself declares under that
// name. CurrentMapEntry tests the result for null.
TZynMapTreeItem* TreeEntry(const TZynMapTree& tree, int32_t id) { return tree.TCatalogOf::FindItem(id); }

}  // namespace

TFormFindResult::TFormFindResult()
    : SearchMap(std::make_unique<TZynMap>(0)), FUi(std::make_unique<Ui::TFormFindResult>())
{
    // Creates the widgets, so it has to come before anything that reaches through FUi.
    FUi->setupUi(this);
    setObjectName(QStringLiteral("FormFindResult"));
    // The form's designed size is the lower bound; it grows where the fonts or texts in use need
    // more room, and is then fixed.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    SearchMap->Reset();

    const std::pair<QRadioButton*, TSearchMode> modes[] = {{FUi->RadioButton1, TSearchMode::Variable},
                                                           {FUi->RadioButton2, TSearchMode::Switch},
                                                           {FUi->RadioButton3, TSearchMode::EventName}};
    // A change of choice makes toggled fire for the button going off as well as for the one going
    // on. Testing checked lets just the latter set the mode. The mode is captured by value because
    // the array is gone once the constructor returns.
    for (const auto& [radio, mode] : modes)
        connect(radio, &QRadioButton::toggled, this, [this, mode](bool checked) {
            if (checked)
                ModeRadioClick(mode);
        });
    const std::pair<QRadioButton*, TSearchScope> scopes[] = {{FUi->RadioButton4, TSearchScope::CurrentMap},
                                                             {FUi->RadioButton5, TSearchScope::CommonEvents},
                                                             {FUi->RadioButton6, TSearchScope::Everything}};
    for (const auto& [radio, scope] : scopes)
        connect(radio, &QRadioButton::toggled, this, [this, scope](bool checked) {
            if (checked)
                ScopeRadioClick(scope);
        });
    connect(FUi->Edit1, &QLineEdit::textChanged, this, &TFormFindResult::Edit1Change);
    connect(FUi->PageControl1, &QTabWidget::currentChanged, this, &TFormFindResult::PageControl1Change);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormFindResult::DashBox1Click);
    connect(FUi->DashBox2, &TDashBox::OnClick, this, &TFormFindResult::DashBox2Click);
    connect(FUi->Button1, &QPushButton::clicked, this, &TFormFindResult::Button1Click);
    connect(FUi->Button2, &QPushButton::clicked, this, &TFormFindResult::Button2Click);
    // Shows the starting state. The signals are already connected, but Updating keeps the handlers
    // from reacting to it.
    UpdateControls();
}

TFormFindResult::~TFormFindResult() = default;

// Whether a parameter holds a variable's id often depends on another parameter, so most cases test
// that flag first. Without it a plain number, such as an amount of 5, would count as a use of
// variable 5. Codes not listed count as no use.
bool TFormFindResult::IsFindVariable(const TZynEventScriptLine& line, int32_t id)
{
    const auto p = [&line](int32_t index) { return line.GetParam(index); };
    switch (line.Code) {
    case kCmdNumberInput:
        return p(1) == id;
    case kCmdSwitches:
    case kCmdState:
    case kCmdFullHeal:
        return p(0) == 2 && p(1) == id;
    case kCmdVariables:
        // Three ways to match: the variables written to, the variable holding the id of the one
        // written to, and the operand. Example: parameters 1, 3, 6, x, 1, 9 match ids 3 to 6
        // through the range and 9 through the operand.
        return RangeNames(p(0), p(1), p(2), id) || (p(0) == 2 && p(1) == id) ||
               ((p(4) == 1 || p(4) == 2) && p(5) == id);
    case kCmdTimer:
        return p(0) == 0 && p(1) == 1 && p(2) == id;
    case kCmdMoney:
    case kCmdParty:
        return p(1) == 1 && p(2) == id;
    case kCmdItems:
        // Two independent pairs of flag and value, so one line can name two variables. With
        // parameters x, 1, 4, 1, 7 both 4 and 7 match; with x, 0, 4, 1, 7 just 7 does.
        return (p(1) == 1 && p(2) == id) || (p(3) == 1 && p(4) == id);
    case kCmdExperience:
    case kCmdLevel:
    case kCmdSkills:
    case kCmdEquipment:
    case kCmdHp:
    case kCmdMp:
        return (p(0) == 2 && p(1) == id) || (p(3) == 1 && p(4) == id);
    case kCmdBaseValues:
        // Same pattern as the case above, but the second pair sits one parameter later, at 4 and
        // 5.
        return (p(0) == 2 && p(1) == id) || (p(4) == 1 && p(5) == id);
    case kCmdEnemyAttack:
        return (p(0) == 2 && p(1) == id) || (p(6) != 0 && p(7) == id);
    case kCmdBattle:
        return p(0) == 1 && p(1) == id;
    case kCmdMemorizePlace:
    case kCmdRecallPlace:
        return AnyIs(id, {p(0), p(1), p(2)});
    case kCmdVehiclePlace:
        return p(1) != 0 && AnyIs(id, {p(2), p(3), p(4)});
    case kCmdEventPlace:
    case kCmdShowPicture:
    case kCmdMovePicture:
        return p(1) != 0 && AnyIs(id, {p(2), p(3)});
    case kCmdTerrainId:
    case kCmdEventIdAt:
        // Parameter 3 is compared whatever the flag says; parameters 1 and 2 count just when it is
        // set. With 0, 5, 8, 12 id 12 matches, while 5 and 8 do not.
        return (p(0) != 0 && AnyIs(id, {p(1), p(2)})) || p(3) == id;
    case kCmdPlayMovie:
        return p(0) != 0 && AnyIs(id, {p(1), p(2)});
    case kCmdKeyInput:
        // Lines of ten parameters hold direction keys where later ones hold the time variable.
        return p(0) == id || (line.ParamCount() != 10 && p(1) != 0 && p(8) != 0 && p(7) == id);
    case kCmdCondition:
        // Kind 1 compares a variable with either a number or a second variable. With parameters 1,
        // 4, 1, 9 both 4 and 9 match; with 1, 4, 0, 9 the 9 is a plain number.
        return p(0) == 1 && (p(1) == id || (p(2) != 0 && p(3) == id));
    case kCmdCallEvent:
        return p(0) >= 2 && AnyIs(id, {p(1), p(2)});
    default:
        return false;
    }
}

bool TFormFindResult::IsFindSwitch(const TZynEventScriptLine& line, int32_t id)
{
    const auto p = [&line](int32_t index) { return line.GetParam(index); };
    switch (line.Code) {
    case kCmdSwitches:
        // Kind 2 gives false here, since its parameter is a variable's id. IsFindVariable reports
        // that line instead: parameters 2, 5 are a use of variable 5, not of switch 5.
        return RangeNames(p(0), p(1), p(2), id);
    case kCmdCondition:
        return p(0) == 0 && p(1) == id;
    case kCmdTeleportPoints:
        return p(4) != 0 && p(5) == id;
    case kCmdEscapePoint:
        return p(3) != 0 && p(4) == id;
    case kCmdMoveEvent:
        return RouteUsesSwitch(line, id);
    default:
        return false;
    }
}

void TFormFindResult::UpdateControls()
{
    // The setters below emit their signals at once. Without this flag the handlers would take them
    // for the user's input and call UpdateControls again from within itself.
    Updating = true;
    FUi->DashBox1->setEnabled(SearchMode == TSearchMode::Variable);
    FUi->DashBox2->setEnabled(SearchMode == TSearchMode::Switch);
    FUi->Edit1->setEnabled(SearchMode == TSearchMode::EventName);
    FUi->RadioButton1->setChecked(SearchMode == TSearchMode::Variable);
    FUi->RadioButton2->setChecked(SearchMode == TSearchMode::Switch);
    FUi->RadioButton3->setChecked(SearchMode == TSearchMode::EventName);

    // Enabled for all modes first, here and for Button1 below; the EventName case then takes back
    // what does not apply to it.
    FUi->RadioButton5->setEnabled(true);
    FUi->RadioButton4->setChecked(SearchScope == TSearchScope::CurrentMap);
    FUi->RadioButton5->setChecked(SearchScope == TSearchScope::CommonEvents);
    FUi->RadioButton6->setChecked(SearchScope == TSearchScope::Everything);
    FUi->Button1->setEnabled(true);

    switch (SearchMode) {
    case TSearchMode::Variable:
        FUi->DashBox1->SetText(ToQString(VariableName(VariableId)));
        break;
    case TSearchMode::Switch:
        FUi->DashBox2->SetText(ToQString(SwitchName(SwitchId)));
        break;
    case TSearchMode::EventName:
        // setText moves the cursor to the end. While the user types, Edit1Change has just stored
        // the same text, so the comparison skips the write and the cursor stays where it was.
        if (ToStdString(FUi->Edit1->text()) != EventName)
            FUi->Edit1->setText(ToQString(EventName));
        FUi->RadioButton5->setEnabled(false);
        FUi->Button1->setEnabled(!EventName.empty());
        break;
    }
    FUi->PageControl1->setCurrentIndex(ResultPage);
    Updating = false;
}

void TFormFindResult::ModeRadioClick(TSearchMode mode)
{
    if (Updating)
        return;
    SearchMode = mode;
    UpdateControls();
}

void TFormFindResult::ScopeRadioClick(TSearchScope scope)
{
    if (Updating)
        return;
    SearchScope = scope;
    UpdateControls();
}

void TFormFindResult::Edit1Change()
{
    if (Updating)
        return;
    // Stored before UpdateControls, which compares the box with EventName and enables Button1 by
    // it.
    EventName = ToStdString(FUi->Edit1->text());
    UpdateControls();
}

void TFormFindResult::PageControl1Change()
{
    if (Updating)
        return;
    FUi->PageControl1->setFocus();
    // Keeps the page the user turned to; otherwise the next UpdateControls would turn back to the
    // earlier one.
    ResultPage = FUi->PageControl1->currentIndex();
}

// The pickers belong to the search window's owner, as the window itself does; they are placed
// over the window all the same.
void TFormFindResult::DashBox1Click()
{
    TFormSelFindVariable picker(parentWidget());
    picker.move(frameGeometry().topLeft() + QPoint(kPickerOffset, kPickerOffset));
    if (picker.exec() == QDialog::Accepted)
        VariableId = picker.VariableId;
    // Runs after a cancel too: VariableId is then unchanged, and its name is looked up afresh.
    UpdateControls();
}

void TFormFindResult::DashBox2Click()
{
    TFormSelFindSwitch picker(parentWidget());
    picker.move(frameGeometry().topLeft() + QPoint(kPickerOffset, kPickerOffset));
    if (picker.exec() == QDialog::Accepted)
        SwitchId = picker.SwitchId;
    UpdateControls();
}

void TFormFindResult::Button1Click()
{
    {
        // The inner block ends the hourglass's life before the result page is brought up.
        const THourglass hourglass;
        // Has to precede the search, because ReadMap loads maps into SearchMap rather than looking
        // at the one open in the editor.
        if (FormZynMain && FormZynMain->MapTreePane)
            FormZynMain->MapTreePane->FlushCurrentMap();
        switch (SearchMode) {
        case TSearchMode::Variable:
            FindUses([this](const TZynEventScriptLine& line) { return IsFindVariable(line, VariableId); },
                     FUi->ListBox1);
            break;
        case TSearchMode::Switch:
            FindUses([this](const TZynEventScriptLine& line) { return IsFindSwitch(line, SwitchId); },
                     FUi->ListBox2);
            break;
        case TSearchMode::EventName:
            FindEventName();
            break;
        }
    }
    // The mode's value serves as the index of its page, so the enumerators and the tabs must keep
    // the same order.
    ResultPage = static_cast<int32_t>(SearchMode);
    UpdateControls();
}

// Hiding keeps the window object, and with it the search settings and the lists already filled.
void TFormFindResult::Button2Click() { hide(); }

// An area stands for the map it belongs to. If CurrentId is area 12 with ParentId 3, the result is
// entry 3, provided that is a map. Gives null when there is no such entry or it is of another
// kind.
TZynMapTreeItem* TFormFindResult::CurrentMapEntry(TZynMapTree& tree)
{
    TZynMapTreeItem* entry = TreeEntry(tree, tree.CurrentId);
    if (entry && entry->Kind == kMapTreeArea)
        entry = TreeEntry(tree, entry->ParentId);
    return entry && entry->Kind == kMapTreeMap ? entry : nullptr;
}

// Replaces what SearchMap held, so pointers to events of the map read before must not be kept past
// this call. The Modified mark decides which of the two stored forms is read.
void TFormFindResult::ReadMap(const TZynMapTreeItem& entry)
{
    if (entry.Modified)
        SearchMap->LoadFromTemp(entry.Id);
    else
        SearchMap->LoadFromProject(entry.Id);
}

void TFormFindResult::ShowRows(TCustomListBox* list, const QStringList& rows)
{
    list->clear();
    // An empty result still fills a row, which tells it apart from a search not yet run.
    list->addItems(rows.isEmpty() ? QStringList(QString::fromUtf8(kNothingFound)) : rows);
}

// SearchMap holds the entry's map while visit runs; the entry itself serves for its name. Without
// a tree, or without a current map when just that one is wanted, visit is not called and the
// search ends with no rows.
void TFormFindResult::ForEachMap(bool everyMap, const std::function<void(const TZynMapTreeItem&)>& visit)
{
    TZynMapTree* tree = FormZynMain ? FormZynMain->MapTree.get() : nullptr;
    if (!tree)
        return;
    if (!everyMap) {
        if (const TZynMapTreeItem* entry = CurrentMapEntry(*tree)) {
            ReadMap(*entry);
            visit(*entry);
        }
        return;
    }
    for (int32_t i = 0; i < tree->Count(); ++i) {
        const TZynMapTreeItem* entry = tree->TCatalogOf::GetItem(i);
        if (entry->Kind == kMapTreeMap) {
            ReadMap(*entry);
            visit(*entry);
        }
    }
}

// Adds one row for each matching line, not for each event: a page with three uses gives three
// equal rows. Common events come before maps.
void TFormFindResult::FindUses(const std::function<bool(const TZynEventScriptLine&)>& uses, TCustomListBox* list)
{
    QStringList rows;
    // The two scope tests overlap on purpose: CurrentMap skips this part, CommonEvents skips the
    // maps, and Everything passes both.
    if (SearchScope != TSearchScope::CurrentMap)
        for (int32_t c = 0; DBCommonEvent && c < DBCommonEvent->Count(); ++c) {
            const TZynCommonEventItem* common = DBCommonEvent->TCatalogOf::GetItem(c);
            for (int32_t i = 0; i < common->Commands.Count(); ++i)
                if (uses(*common->Commands.GetLine(i)))
                    rows << ToQString(Format("Evènement commun: %s", common->GetDisplayName()));
        }
    if (SearchScope != TSearchScope::CommonEvents) {
        const bool everyMap = SearchScope == TSearchScope::Everything;
        // Capturing by reference is enough, as ForEachMap makes its calls before it returns.
        ForEachMap(everyMap, [&](const TZynMapTreeItem& entry) {
            for (int32_t e = 0; e < SearchMap->Events.Count(); ++e) {
                const TZynEventItem* event = SearchMap->Events.TCatalogOf::GetItem(e);
                for (int32_t page = 0; page < event->Pages.Count(); ++page) {
                    const TZynEventScriptList& script = event->Pages.TCatalogOf::GetItem(page)->Commands;
                    for (int32_t i = 0; i < script.Count(); ++i)
                        if (uses(*script.GetLine(i)))
                            rows << ToQString(everyMap ? Format("Carte: %s, évènement %s, page %d", entry.Name,
                                                                event->GetDisplayName(), page + 1)
                                                       : Format("Evènement %s, page %d", event->Name, page + 1));
                }
            }
        });
    }
    ShowRows(list, rows);
}

void TFormFindResult::FindEventName()
{
    QStringList rows;
    // The common events have no name to search in this mode.
    if (SearchScope != TSearchScope::CommonEvents) {
        const bool everyMap = SearchScope == TSearchScope::Everything;
        const QString name = ToQString(EventName);
        ForEachMap(everyMap, [&](const TZynMapTreeItem& entry) {
            for (int32_t e = 0; e < SearchMap->Events.Count(); ++e) {
                const TZynEventItem* event = SearchMap->Events.TCatalogOf::GetItem(e);
                // Compares whole names without regard to case: "porte" finds "PORTE" but not
                // "Porte 2".
                if (ToQString(event->Name).compare(name, Qt::CaseInsensitive) == 0)
                    rows << ToQString(everyMap ? Format("Carte: %s, coordonnées:(%3d,%3d)", entry.Name, event->X,
                                                        event->Y)
                                               : Format("Coord:(%3d,%3d)", event->X, event->Y));
            }
        });
    }
    ShowRows(FUi->ListBox3, rows);
}

namespace {

// The comma expression runs the registration during static initialization and leaves true as the
// constant's value. Just the factory is handed over then; the window must wait until it is called,
// since widgets need a running QApplication.
const bool kFindResultRegistered = (RegisterFindResult([] { return std::make_unique<TFormFindResult>(); }), true);

}  // namespace
