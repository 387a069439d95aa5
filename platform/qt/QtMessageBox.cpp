/*
 * Translates a message box request with Windows-style flags into a QMessageBox and its answer back
 * into a button id. The id list from MessageBoxButtons drives both directions: it decides which
 * buttons are added and which ids can be returned.
 */
#include "platform/qt/QtMessageBox.h"

#include <algorithm>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/qt/QtStrings.h"

namespace {

struct TButtonPair {
    int Id;
    QMessageBox::StandardButton Button;
};
constexpr TButtonPair kButtons[] = {
    {IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry},   {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

QMessageBox::StandardButton ButtonOf(int id)
{
    for (const TButtonPair& pair : kButtons)
        if (pair.Id == id)
            return pair.Button;
    // Also what a null clicked button yields in ShowQtMessageBox, so there it stands for no
    // answer.
    return QMessageBox::NoButton;
}

QMessageBox::Icon IconOf(uint32_t flags)
{
    // The icon is a value within the masked bits, not a single flag, so it is compared whole.
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int ShowQtMessageBox(const TMessageBoxRequest& request)
{
    QMessageBox box(IconOf(request.Flags), ToQString(request.Caption), ToQString(request.Text),
                    QMessageBox::NoButton, request.Owner);
    box.setWindowModality(Qt::ApplicationModal);
    const std::vector<int> ids = MessageBoxButtons(request.Flags);
    for (int id : ids)
        box.addButton(ButtonOf(id));
    box.setDefaultButton(ButtonOf(DefaultMessageBoxButton(request.Flags)));

    // The box runs its own event loop, in which this window may be destroyed; the guarded pointer
    // is then null and nothing is activated.
    QPointer<QWidget> previous = QApplication::activeWindow();
    box.exec();
    if (previous)
        previous->activateWindow();

    const auto clicked = box.standardButton(box.clickedButton());
    for (int id : ids)
        if (ButtonOf(id) == clicked)
            return id;
    // Reached when no button matches: a Yes/No box gives IDNO, since it holds no IDCANCEL.
    for (int id : {IDCANCEL, IDNO, IDOK})
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            return id;
    // For a set with none of the three, such as Abort, Retry and Ignore; the list must not be
    // empty.
    return ids.front();
}

void InstallQtMessageBoxes() { SetMessageBoxHandler(ShowQtMessageBox); }
