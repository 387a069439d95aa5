/*
 * Wraps the message box for the patcher's questions, and checks and shows font names converted
 * between Qt and standard strings.
 */
#include "patcher/PatcherUtils.h"

#include <QFontComboBox>

#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtStrings.h"

int Confirm(const std::string& text, QWidget* owner)
{
    return ShowCaptionedMessageBox({text, "Confirmation", MB_YESNO | MB_ICONQUESTION, owner});
}

bool FontNameFits(const QString& name, size_t room)
{
    const std::string text = ToStdString(name);
    return IsCodePageText(text) && CodePageLength(text) <= room;
}

void SelectFont(QFontComboBox* box, const std::string& name)
{
    const QString text = ToQString(name);
    const int index = box->findText(text, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    // Comes after the selection, which puts the list's own spelling in the edit field.
    box->setEditText(text);
}
