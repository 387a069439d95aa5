#pragma once
// Centres Qt's own standard dialogs (message boxes, file, colour, font and input dialogs,
// progress and error windows) over the window they belong to each time they are shown, kept
// inside that window's screen. A dialog without a parent goes over the main window, the
// hooker's owner. The application sends every dialog through the hooker while it lives.
#include <optional>

#include <QObject>

#include "platform/Geometry.h"

class QWidget;

// Where a standard dialog goes over Owner; none when the owner lies off the screen (left of
// the work area, as a minimised window does).
std::optional<TRect> StandardDialogPlace(const TRect& dialog, const TRect& owner, const TRect& workArea);

// Whether Window is one of Qt's standard dialogs.
bool IsStandardDialog(const QObject* window);

class TCBTHooker : public QObject {
public:
    explicit TCBTHooker(QWidget* mainWindow);
    ~TCBTHooker() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre(QWidget* dialog) const;
};
