#include "patcher/AssistPage.h"

#include <QFont>
#include <QWizard>

bool TAssistPage::validatePage()
{
    if (!isComplete() || (Leaving && !Leaving()))
        return false;
    if (NextPage && !isFinalPage())
        NextPage();
    return true;
}

void SetUpAssist(QWizard& wizard, const QString& finishText)
{
    wizard.setButtonText(QWizard::BackButton, "< &Précédent");
    wizard.setButtonText(QWizard::NextButton, "&Suivant >");
    wizard.setButtonText(QWizard::CancelButton, "&Annuler");
    wizard.setButtonText(QWizard::FinishButton, finishText);
    // The wizard sizes its page titles from the font's point size, and the program's font has
    // a pixel size only: the same size in points.
    QFont font = wizard.font();
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / wizard.logicalDpiY());
    wizard.setFont(font);
}
