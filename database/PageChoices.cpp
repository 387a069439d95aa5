/*
 * Shows a record's values in radio buttons and enabled states from code.
 */
#include "database/PageChoices.h"

#include <QRadioButton>
#include <QSignalBlocker>

void ShowChoice(std::initializer_list<QRadioButton*> buttons, int32_t value)
{
    int32_t index = 0;
    for (QRadioButton* button : buttons) {
        const QSignalBlocker blocker(button);
        // Qt does not uncheck the checked button of an exclusive group, so exclusivity is lifted
        // meanwhile; a value of -1 clears them.
        button->setAutoExclusive(false);
        button->setChecked(index++ == value);
        button->setAutoExclusive(true);
    }
}

void SetEnabled(bool enabled, std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}
