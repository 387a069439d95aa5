/*
 * Decides what may be done with a run of event command lines, and offers those actions as a popup
 * menu with keys. ScriptMenuStates judges a selection by codes and indents, and Apply puts its
 * answer on the menu; EntryOfKey finds the same actions from a key press through a table filled in
 * the constructor. Pasted lines take another path: FilterPastedLines removes whole commands
 * through RemoveCommandBlocks, and PastedLinesFit tests a list's shape without changing it.
 */
#include "events/ScriptEditing.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include "controls/ImageListEx.h"
#include "controls/MenuKeys.h"
#include "events/EventCommands.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataUnit.h"

TScriptMenuStates ScriptMenuStates(const TZynEventScriptList& lines, int32_t selStart, int32_t selEnd,
                                   bool canPaste)
{
    TScriptMenuStates states;
    // Set ahead of the selection test, so it can be on when nothing is selected.
    states.SelectAll = lines.Count() > 1;
    if (selStart < 0 || selStart >= lines.Count())
        return states;
    states.Insert = states.Edit = states.Cut = states.Copy = states.Delete = true;
    states.Paste = canPaste;
    const int32_t level = lines.GetLine(selStart)->Indent;
    const int32_t last = std::min(selEnd, lines.Count() - 1);
    for (int32_t i = selStart; i <= last; ++i) {
        const TZynEventScriptLine& line = *lines.GetLine(i);
        // Deeper lines belong to the body of a selected command and do not count: with indents 0,
        // 1, 1, 0 only the first and the last are looked at.
        if (line.Indent != level)
            continue;
        if (line.Code == kCmdEnd || line.Code == kCmdEmpty)
            states.Edit = states.Cut = states.Copy = states.Delete = false;
        // A second head at this level means several commands, which can still be cut, copied or
        // deleted. A follower code continues the same command and leaves Edit on.
        if (i > selStart && line.Code < kFirstFollowerCode)
            states.Insert = states.Edit = false;
    }
    return states;
}

void RemoveCommandBlocks(TZynEventScriptList& lines, const std::function<bool(int32_t code)>& drop)
{
    TZynEventScriptList kept;
    int32_t i = 0;
    while (i < lines.Count()) {
        const TZynEventScriptLine& line = *lines.GetLine(i);
        if (!drop(line.Code)) {
            kept.Add(line);
            ++i;
            continue;
        }
        const int32_t indent = line.Indent;
        // A follower code at the same indent does not end the block: dropping the first of head 0,
        // head 1, follower 0, head 0 removes three lines and keeps the fourth.
        for (++i; i < lines.Count(); ++i) {
            const TZynEventScriptLine& next = *lines.GetLine(i);
            if (next.Indent == indent && next.Code < kFirstFollowerCode)
                break;
        }
    }
    // Emptied only now, since the loop above reads its lines by reference.
    lines.Clear();
    for (int32_t k = 0; k < kept.Count(); ++k)
        lines.Add(std::move(*kept.GetLine(k)));
}

void FilterPastedLines(TZynEventScriptList& lines)
{
    // The else and end codes are named too, so that they go even when no dropped command before
    // them takes them along.
    RemoveCommandBlocks(lines, [](int32_t code) {
        return code == kCmdEnd || IsBattleOnlyCommand(code) || code == kCmdBattleConditionElse ||
               code == kCmdBattleConditionEnd;
    });
}

bool PastedLinesFit(const TZynEventScriptList& lines)
{
    if (lines.Count() == 0)
        return true;
    const TZynEventScriptLine& first = *lines.GetLine(0);
    if (first.Code >= kFirstFollowerCode)
        return false;
    // Only relative depth counts: indents 2, 3, 2 pass, while 2, 1 fails.
    for (int32_t i = 1; i < lines.Count(); ++i)
        if (lines.GetLine(i)->Indent < first.Indent)
            return false;
    return true;
}

TScriptMenu::TScriptMenu(QWidget* owner) : PopupMenu1(new QMenu(owner))
{
    PopupMenu1->setObjectName("PopupMenu1");
    // QMenu shows the text after the tab in its shortcut column without binding a key; FKeys keeps
    // the key for EntryOfKey.
    const auto entry = [this](const char* name, const char* caption, QKeySequence key, int image) {
        QString text = ToQString(caption);
        if (!key.isEmpty())
            text += u'\t' + key.toString(QKeySequence::NativeText);
        QAction* action = PopupMenu1->addAction(text);
        action->setObjectName(name);
        if (DataModule1)
            action->setIcon(DataModule1->ImageListEx1->GetIcon(image));
        if (!key.isEmpty())
            FKeys.push_back({key, action});
        return action;
    };
    Menu_EventCommand_Insert = entry("Menu_EventCommand_Insert", "Insérer...", EnterKeys().first(), 32);
    PopupMenu1->setDefaultAction(Menu_EventCommand_Insert);
    Menu_EventCommand_Edit = entry("Menu_EventCommand_Edit", "Editer...", QKeySequence(Qt::Key_Space), 33);
    PopupMenu1->addSeparator()->setObjectName("Menu_EventCommand_N1");
    Menu_EventCommand_Cut = entry("Menu_EventCommand_Cut", "Couper", QKeySequence(Qt::CTRL | Qt::Key_X), 34);
    Menu_EventCommand_Copy = entry("Menu_EventCommand_Copy", "Copier", QKeySequence(Qt::CTRL | Qt::Key_C), 35);
    Menu_EventCommand_Paste = entry("Menu_EventCommand_Paste", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V), 36);
    Menu_EventCommand_Delete = entry("Menu_EventCommand_Delete", "Supprimer", QKeySequence(Qt::Key_Delete), 37);
    Menu_EventCommand_SelectAll =
        entry("Menu_EventCommand_SelectAll", "Tout sélectionner", QKeySequence(Qt::CTRL | Qt::Key_A), 38);
    // A second key for inserting, which the caption does not show.
    FKeys.push_back({QKeySequence(Qt::Key_Return), Menu_EventCommand_Insert});
}

void TScriptMenu::UseDataBaseCaptions()
{
    // Matching the tab as well limits the change to the dots just before the key text. A second
    // call finds nothing to replace.
    for (QAction* entry : {Menu_EventCommand_Insert, Menu_EventCommand_Edit})
        entry->setText(entry->text().replace(QStringLiteral("...\t"), QStringLiteral("\t")));
}

void TScriptMenu::Apply(const TScriptMenuStates& states)
{
    Menu_EventCommand_Insert->setEnabled(states.Insert);
    Menu_EventCommand_Edit->setEnabled(states.Edit);
    Menu_EventCommand_Cut->setEnabled(states.Cut);
    Menu_EventCommand_Copy->setEnabled(states.Copy);
    Menu_EventCommand_Paste->setEnabled(states.Paste);
    Menu_EventCommand_Delete->setEnabled(states.Delete);
    Menu_EventCommand_SelectAll->setEnabled(states.SelectAll);
}

QAction* TScriptMenu::EntryOfKey(const QKeyEvent& event) const
{
    // The keypad's modifier is no part of the key.
    const QKeySequence pressed(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    // Modifiers must match exactly, so Ctrl+Delete finds nothing. A disabled entry is returned
    // like an enabled one.
    for (const TKeyedEntry& keyed : FKeys)
        if (keyed.Key == pressed)
            return keyed.Entry;
    return nullptr;
}
