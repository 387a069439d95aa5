#pragma once
// What the command dialogs' tests share: a database, the map 3 with its tree entry, a dialog run
// as a chooser runs it with the test acting on the shown window, and lines written as text.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QWidget>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "events/EvCmdBase.h"
#include "shell/SelVariable.h"
#include "tests/events/EventLines.h"
#include "tests/shell/PickerTestSupport.h"

// "indent:code [p0 p1 ...] text" of each line, for readable comparisons.
inline std::vector<std::string> Dump(const TZynEventScriptList& lines)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const TZynEventScriptLine& line = *lines.GetLine(i);
        std::string row = std::to_string(line.Indent) + ":" + std::to_string(line.Code) + " [";
        for (size_t k = 0; k < line.Params.size(); ++k)
            row += (k ? " " : "") + std::to_string(line.Params[k]);
        rows.push_back(row + "]" + (line.Text.empty() ? "" : " " + line.Text));
    }
    return rows;
}

inline void SetLines(TZynEventScriptList& lines, const std::vector<TZynEventScriptLine>& block)
{
    lines.Clear();
    for (const TZynEventScriptLine& line : block)
        lines.Add(line);
}

// Chooses a row of a drop-down list as the user does.
inline void Choose(QComboBox* box, int row)
{
    box->setCurrentIndex(row);
    emit box->activated(row);
}
inline void Choose(QWidget& dialog, const char* list, int row) { Choose(Control<QComboBox>(dialog, list), row); }

// Answers the variable picker that the next action opens: checks the id it was given, renames
// variable 1 when asked, then takes Id on OK or cancels.
inline void AnswerVariablePicker(int32_t given, std::optional<int32_t> id, const char* rename = nullptr)
{
    WhenShown<TFormSelVariable>([=](TFormSelVariable& picker) {
        EXPECT_EQ(picker.VariableId, given);
        if (rename) {
            picker.Names[0] = rename;
            picker.ApplyNames();
        }
        if (id) {
            picker.VariableId = *id;
            picker.accept();
        } else {
            picker.reject();
        }
    });
}

inline void ClickOk(QWidget& dialog) { Control<QAbstractButton>(dialog, "ButtonOk")->click(); }
inline void ClickCancel(QWidget& dialog) { Control<QAbstractButton>(dialog, "ButtonCancel")->click(); }

class CommandDialogTest : public ::testing::Test {
protected:
    CommandDialogTest()
    {
        Tree.AddItem(0, 3);
        Tree.CurrentId = 3;
        Map.SetWidth(20);
        Map.SetHeight(15);
    }

    // Runs the dialog of Code on Lines. Answer acts on the shown window and closes it; a window
    // it leaves open fails the test and is cancelled. A dialog without a window takes none.
    bool Run(int32_t code, std::function<void(TFormEvCmdBase&)> answer = {})
    {
        bool answered = false;
        QTimer timer;
        if (answer) {
            QObject::connect(&timer, &QTimer::timeout, [&] {
                auto* dialog = qobject_cast<TFormEvCmdBase*>(QApplication::activeModalWidget());
                if (!dialog || answered)
                    return;
                answered = true;
                answer(*dialog);
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    dialog->reject();
                }
            });
            timer.start(0);
        }
        TCommandContext context;
        context.Lines = &Lines;
        context.EventId = EventId;
        context.Event = Event;
        context.MapTree = &Tree;
        context.Map = Troop ? nullptr : &Map;
        context.Troop = Troop;
        const bool result = RunCommandDialog(code, &Owner, context, DataChanged);
        EXPECT_EQ(answered, bool(answer)) << code;
        return result;
    }

    TZynDataBase Data;
    TZynMapTree Tree;
    TZynMap Map{3};
    int32_t EventId = 0;
    TZynEventItem* Event = nullptr;
    TZynMonGroupItem* Troop = nullptr;  // a battle event's group, given without the map
    TZynEventScriptList Lines;
    bool DataChanged = false;
    QWidget Owner;
};
