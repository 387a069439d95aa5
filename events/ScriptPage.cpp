/*
 * Keeps a script and the rows that render it in step while the user edits through the menu, keys,
 * wheel or a double click. Menu entries and their keys end in the same handlers, and each handler
 * asks States() again before it acts. An edit changes the script's lines first, then ReplaceRows
 * renders the new lines from the script, and the current row is set last. Row i of the list stands
 * for line i of the script, so both must change by the same amount at the same place.
 */
#include "events/ScriptPage.h"

#include <algorithm>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWheelEvent>

#include "events/EventCommands.h"
#include "events/EventScript.h"
#include "events/ScriptList.h"
#include "platform/Clipboard.h"
#include "platform/Errors.h"
#include "platform/qt/QtStrings.h"

namespace {

// Qt gives wheel turns in eighths of a degree; a usual notch of 15 degrees is 120.
constexpr int kWheelNotch = 120;

// The continuation and branch lines that battle events keep.
constexpr int32_t kBattleFollowers[] = {kCmdMessageLine,  kCmdChoiceCase,          kCmdChoiceEnd,
                                        kCmdCommentLine, kCmdBattleConditionElse, kCmdBattleConditionEnd};

// Follower codes are judged by the table above and not by the catalogue. A command that the
// catalogue does not know is dropped.
bool KeptInBattleEvents(int32_t code)
{
    if (code == kCmdEmpty)
        return true;
    if (code >= kFirstFollowerCode)
        return std::ranges::find(kBattleFollowers, code) != std::end(kBattleFollowers);
    const TEventCommandInfo* command = FindEventCommand(code);
    return command && command->InBattleEvents;
}

}  // namespace

void FilterScriptPaste(TZynEventScriptList& lines, TScriptKind kind)
{
    if (kind == TScriptKind::MapEvents)
        FilterPastedLines(lines);
    else
        RemoveCommandBlocks(lines, [](int32_t code) { return !KeptInBattleEvents(code); });
}

TScriptPage::TScriptPage(QWidget* page, TScriptListBox* list, const TEventScriptConverter& converter,
                         TScriptKind kind)
    : QObject(page), List(list), Menu(page), FConverter(converter), FKind(kind)
{
    // Keeps Qt from opening a context menu of its own accord; eventFilter opens it when the right
    // button is released.
    List->setContextMenuPolicy(Qt::PreventContextMenu);
    // Key presses reach the list itself, while mouse events reach its viewport, so both are
    // watched.
    List->installEventFilter(this);
    List->viewport()->installEventFilter(this);
    connect(List, &TScriptListBox::OnDblClick, this, &TScriptPage::ListBox1DblClick);
    connect(Menu.PopupMenu1, &QMenu::aboutToShow, this, &TScriptPage::PopupMenu1Popup);
    const std::pair<QAction*, void (TScriptPage::*)()> entries[] = {
        {Menu.Menu_EventCommand_Insert, &TScriptPage::Menu_EventCommand_InsertClick},
        {Menu.Menu_EventCommand_Edit, &TScriptPage::Menu_EventCommand_EditClick},
        {Menu.Menu_EventCommand_Cut, &TScriptPage::Menu_EventCommand_CutClick},
        {Menu.Menu_EventCommand_Copy, &TScriptPage::Menu_EventCommand_CopyClick},
        {Menu.Menu_EventCommand_Paste, &TScriptPage::Menu_EventCommand_PasteClick},
        {Menu.Menu_EventCommand_Delete, &TScriptPage::Menu_EventCommand_DeleteClick},
        {Menu.Menu_EventCommand_SelectAll, &TScriptPage::Menu_EventCommand_SelectAllClick},
    };
    for (const auto& [action, handler] : entries)
        connect(action, &QAction::triggered, this, handler);
}

void TScriptPage::RefreshScript()
{
    const TZynEventScriptList* script = Script ? Script() : nullptr;
    if (!script) {
        List->SetItems({});
        return;
    }
    const int32_t count = script->Count();
    // Taken before ReplaceRows, which makes the two counts equal.
    const bool inPlace = List->Count() == count;
    ReplaceRows(0, List->Count(), count);
    // Rebuilt rows start at the top with no current row.
    if (!inPlace) {
        List->SetItemIndex(-1);
        List->SetTopIndex(0);
    }
    List->viewport()->update();
}

void TScriptPage::ReplaceRows(int32_t first, int32_t removed, int32_t added)
{
    // One change of the rows, so that the list reckons its commands once.
    const TZynEventScriptList& script = *Script();
    const QStringList& old = List->Items();
    QStringList rows = old.mid(0, first);
    for (int32_t i = first; i < first + added; ++i)
        rows.append(ToQString(FConverter.GetLineText(*script.GetLine(i))));
    rows.append(old.mid(first + removed));
    List->SetItems(rows);
}

TScriptMenuStates TScriptPage::States() const
{
    const TZynEventScriptList* script = Script ? Script() : nullptr;
    if (!script)
        return {};
    return ScriptMenuStates(*script, List->SelStart(), List->SelEnd(), Clipboard().HasFormat(kClipboardScriptLines));
}

void TScriptPage::PopupMenu1Popup() { Menu.Apply(States()); }

void TScriptPage::ListBox1DblClick()
{
    PopupMenu1Popup();
    Menu_EventCommand_InsertClick();
}

bool TScriptPage::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == List)
            return ListBox1KeyDown(static_cast<const QKeyEvent&>(*event));
        break;
    case QEvent::MouseButtonRelease:
        if (watched == List->viewport()) {
            // The menu opens where a right click ends inside the list.
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            const QPoint cursor = mouse.globalPosition().toPoint();
            // The viewport that took the press also gets the release when the cursor has left it,
            // hence the test of the position. The event is passed on, so the list still handles
            // the release.
            if (mouse.button() == Qt::RightButton && List->rect().contains(List->mapFromGlobal(cursor)))
                Menu.PopupMenu1->popup(cursor);
        }
        break;
    case QEvent::Wheel:
        return FormMouseWheel(static_cast<const QWheelEvent&>(*event));
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TScriptPage::ListBox1KeyDown(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Menu) {
        Menu.PopupMenu1->popup(List->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    QAction* entry = Menu.EntryOfKey(event);
    if (!entry)
        return false;
    // The states of the moment, not those of the menu's last opening.
    PopupMenu1Popup();
    if (entry->isEnabled())
        entry->trigger();
    // Consumed even when the entry is disabled, so the list does not act on the key.
    return true;
}

bool TScriptPage::FormMouseWheel(const QWheelEvent& event)
{
    if (!List->hasFocus())
        return false;
    // The rest of a turn is kept for the next event, for wheels that report less than a notch.
    // Three events of 50 add up to 150, which moves one row at the third and leaves 30. Division
    // rounds towards zero, so turns the other way work alike.
    FWheelDelta += event.angleDelta().y();
    const int notches = FWheelDelta / kWheelNotch;
    FWheelDelta -= notches * kWheelNotch;
    // A turn away from the user shows the rows above.
    List->SetTopIndex(List->TopIndex() - notches);
    return true;
}

void TScriptPage::Changed()
{
    if (OnModified)
        OnModified();
}

void TScriptPage::Menu_EventCommand_InsertClick()
{
    if (States().Insert)
        ChooseCommand(false);
}

void TScriptPage::Menu_EventCommand_EditClick()
{
    if (States().Edit)
        ChooseCommand(true);
}

void TScriptPage::ChooseCommand(bool edit)
{
    if (!RunChooser)
        return;
    // Read before the rows change, because replacing them makes the list work out its selection
    // again.
    const int32_t start = List->SelStart();
    const int32_t removed = edit ? List->SelEnd() - start + 1 : 0;
    TZynEventScriptList lines;
    if (edit)
        CopySelection(lines);
    bool dataChanged = false;
    // An accepted chooser that gives back no lines changes nothing, so an edit cannot empty the
    // command it was opened on.
    const bool done = RunChooser(lines, edit, dataChanged) && lines.Count() > 0;
    if (done) {
        const int32_t added = lines.Count();
        TZynEventScriptList& script = *Script();
        for (int32_t i = 0; i < removed; ++i)
            script.Delete(start);
        script.InsertLines(start, lines, 0);
        ReplaceRows(start, removed, added);
        // Down and back brings the new command into view; a new command with a body leaves
        // the current line on the body's first line.
        List->SetItemIndex(start + added);
        List->SetItemIndex(start);
        if (!edit)
            List->SelectNextCommand();
    }
    // A write into the database counts as a change even when the chooser was cancelled.
    if (done || dataChanged)
        Changed();
    if (dataChanged && OnDataChanged)
        OnDataChanged();
}

// Needs a selection: without one both ends are -1 and the loop would ask for line -1.
void TScriptPage::CopySelection(TZynEventScriptList& lines) const
{
    const TZynEventScriptList& script = *Script();
    for (int32_t i = List->SelStart(); i <= List->SelEnd(); ++i)
        lines.Add(*script.GetLine(i));
}

void TScriptPage::RemoveSelection()
{
    const int32_t start = List->SelStart();
    const int32_t removed = List->SelEnd() - start + 1;
    TZynEventScriptList& script = *Script();
    for (int32_t i = 0; i < removed; ++i)
        script.Delete(start);
    ReplaceRows(start, removed, 0);
    // The line that followed the selection has moved up to this index and becomes current.
    List->SetItemIndex(start);
    Changed();
}

void TScriptPage::Menu_EventCommand_CopyClick()
{
    if (!States().Copy)
        return;
    TZynEventScriptList copies;
    CopySelection(copies);
    copies.CopyToClipboard();
    if (OnCopied)
        OnCopied();
}

void TScriptPage::Menu_EventCommand_CutClick()
{
    if (!States().Cut)
        return;
    // Copying comes first, as it reads the lines that are about to be deleted.
    Menu_EventCommand_CopyClick();
    RemoveSelection();
}

void TScriptPage::Menu_EventCommand_DeleteClick()
{
    if (States().Delete)
        RemoveSelection();
}

void TScriptPage::Menu_EventCommand_PasteClick()
{
    if (!States().Paste)
        return;
    const int32_t start = List->SelStart();
    // Read into a list of its own, so that a failed or refused paste leaves the script untouched.
    TZynEventScriptList pasted;
    try {
        if (!pasted.PasteFromClipboard())
            return;
    } catch (const EReadError&) {
        // A block whose count or lines do not fit its bytes is no block of lines.
        return;
    }
    // Filtered before the test below, which must judge the lines that would really go in.
    FilterScriptPaste(pasted, FKind);
    // Lines that would break the commands around them are not taken.
    if (!PastedLinesFit(pasted))
        return;
    if (pasted.Count() > 0) {
        const int32_t added = pasted.Count();
        Script()->InsertLines(start, pasted, 0);
        ReplaceRows(start, 0, added);
        // Keeps the current line on the command it was on, now pushed down, so a second paste
        // lands after the first. With row 4 current and 3 lines pasted, row 7 becomes current.
        List->SetItemIndex(List->ItemIndex() + added);
    }
    Changed();
}

void TScriptPage::Menu_EventCommand_SelectAllClick()
{
    // The end line stays out.
    if (!States().SelectAll)
        return;
    List->SetSelStart(0);
    // With 6 rows this selects 0 to 4 and leaves out row 5.
    List->SetSelEnd(List->Count() - 2);
}
