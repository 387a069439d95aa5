// Every command dialog at once: damaged lines confirmed, and the dial edits at their bounds.
#include <climits>
#include <set>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "tests/events/commands/BattleEventDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace {

class EveryDialogTest : public BattleEventDialogsTest {
protected:
    // Runs the dialog of Code on Lines as its chooser does. Every window it opens is answered
    // at once: a command dialog is handed to Inspect, then confirmed when Confirm and its OK
    // is enabled, else cancelled; any other window (pickers) is cancelled.
    // Answers whether the dialog wrote its lines.
    bool RunAnswered(int32_t code, bool confirm, const std::function<void(TFormEvCmdBase&)>& inspect = {})
    {
        const TEventCommandInfo* command = FindEventCommand(code);
        Troop = command && !command->InMapEvents ? &Group : nullptr;
        std::set<QWidget*> seen;
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto* dialog = qobject_cast<TFormEvCmdBase*>(modal);
            if (dialog && seen.insert(dialog).second) {
                if (inspect)
                    inspect(*dialog);
                auto* ok = dialog->findChild<QAbstractButton*>("ButtonOk");
                if (confirm && ok && ok->isEnabled()) {
                    ok->click();
                    if (!dialog->isVisible())
                        return;
                }
            }
            if (auto* window = qobject_cast<QDialog*>(modal))
                window->reject();
            else
                modal->close();
        });
        closer.start();
        TCommandContext context;
        context.Lines = &Lines;
        context.EventId = EventId;
        context.MapTree = &Tree;
        context.Map = Troop ? nullptr : &Map;
        context.Troop = Troop;
        return RunCommandDialog(code, &Owner, context, DataChanged);
    }

    static std::vector<int32_t> DialogCodes()
    {
        std::vector<int32_t> codes;
        for (const TEventCommandInfo& command : EventCommands())
            if (HasCommandDialog(command.Code))
                codes.push_back(command.Code);
        return codes;
    }

    TMessageBoxScript Boxes;
};

TEST_F(EveryDialogTest, DamagedLinesAreWrittenWithTheirFallbacks)
{
    const struct {
        TZynEventScriptLine In;
        std::string Out;
    } cases[] = {
        // A hero target past every row: the first member.
        {Line(kCmdBattleAnimation, {1, INT32_MAX, 0, 1, INT32_MAX}), "0:13260 [1 0 0 0 0]"},
        {Line(kCmdBattleAnimation, {1, INT32_MIN, 0, 1, INT32_MIN}), "0:13260 [1 0 0 0 0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Out);
        SetLines(Lines, {c.In});
        RunAnswered(c.In.Code, true);
        EXPECT_EQ(Dump(Lines), std::vector<std::string>{c.Out});
    }
}

// Every dialog opened on a head line whose parameters are all at one extreme, confirmed and
// cancelled: the sanitizers watch the reckoning, what is written is a line of the command, and
// what is not written is left as it was.
TEST_F(EveryDialogTest, ExtremeParametersAreReadWithoutFault)
{
    for (int32_t code : DialogCodes())
        for (int32_t value : {INT32_MIN, -1, 0, INT32_MAX})
            for (bool confirm : {true, false}) {
                SCOPED_TRACE(std::to_string(code) + " with " + std::to_string(value) + (confirm ? " confirmed" : " cancelled"));
                SetLines(Lines, {Line(code, std::vector<int32_t>(12, value))});
                const std::vector<std::string> read = Dump(Lines);
                const bool written = RunAnswered(code, confirm);
                ASSERT_GT(Lines.Count(), 0);
                if (written)
                    EXPECT_EQ(Lines.GetLine(0)->Code, code);
                else
                    EXPECT_EQ(Dump(Lines), read);
            }
}

// The widest text the edit can show whole: its width less its frame, the room of its buttons
// and the edit's own margins of 2 pixels a side, the last glyph's trailing pixel let overhang.
int TextRoom(const TDialEdit& edit)
{
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    const QMargins margins = edit.textMargins();
    return edit.width() - 2 * frame - margins.left() - margins.right() - 3;
}

TEST_F(EveryDialogTest, EveryDialEditShowsItsBoundsWhole)
{
    for (int32_t code : DialogCodes()) {
        SCOPED_TRACE(code);
        Lines.Clear();
        RunAnswered(code, false, [](TFormEvCmdBase& dialog) {
            const auto check = [&dialog] {
                for (TDialEdit* edit : dialog.findChildren<TDialEdit*>()) {
                    if (!edit->isVisibleTo(&dialog))
                        continue;
                    for (int32_t bound : {edit->MaxValue(), edit->MinValue()}) {
                        const QString text = QString::number(bound);
                        EXPECT_LE(edit->fontMetrics().horizontalAdvance(text), TextRoom(*edit))
                            << edit->objectName().toStdString() << " " << text.toStdString();
                    }
                }
            };
            check();
            for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
                for (int page = 0; page < tabs->count(); ++page) {
                    tabs->setCurrentIndex(page);
                    QApplication::processEvents();
                    check();
                }
        });
    }
}

}  // namespace
