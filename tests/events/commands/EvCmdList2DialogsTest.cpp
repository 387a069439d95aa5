// The battle chooser over the real dialogs: every command it offers can be chosen, confirmed
// and edited again in a battle event, where there is a group and no map.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include "controls/ButtonList.h"
#include "events/EvCmdList2.h"
#include "tests/events/commands/BattleEventDialogs.h"

namespace {

using EvCmdList2DialogsTest = BattleEventDialogsTest;

// Confirms every window that opens above the chooser: its OK button, else as accepted.
class TConfirmer {
public:
    explicit TConfirmer(QWidget* chooser)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this, chooser] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog || dialog == chooser)
                return;
            ++Confirmed;
            if (auto* ok = dialog->findChild<QAbstractButton*>("ButtonOk"); ok && Confirmed < 50)
                ok->click();
            else
                dialog->done(Confirmed < 50 ? QDialog::Accepted : QDialog::Rejected);
        });
        FTimer.start(0);
    }

    int Confirmed = 0;

private:
    QTimer FTimer;
};

TEST_F(EvCmdList2DialogsTest, EveryBattleCommandIsChosenConfirmedAndEditedAgain)
{
    const auto buttons = BattleCommandButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int32_t code = buttons[i].Code;
        SCOPED_TRACE(code);
        TFormEvCmdList2 chooser(&Owner);
        chooser.Troop = &Group;
        TConfirmer confirmer(&chooser);
        chooser.ButtonListButtonClick(static_cast<int>(i));
        EXPECT_LT(confirmer.Confirmed, 50);
        ASSERT_GT(chooser.Lines.Count(), 0);
        EXPECT_EQ(chooser.Lines.GetLine(0)->Code, code);
        EXPECT_EQ(chooser.Lines.GetLine(0)->Indent, 0);

        const std::vector<std::string> written = Dump(chooser.Lines);
        EXPECT_TRUE(chooser.EditCommand());
        EXPECT_EQ(Dump(chooser.Lines), written);
    }
}

}  // namespace
