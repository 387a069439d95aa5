#pragma once
// A hint window shown on demand just below the mouse cursor, hidden again when the
// application is deactivated (the animation pages show it over their previews).
#include <memory>

#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QString>

class TMobileHintWindow : public QLabel {
    Q_OBJECT

public:
    TMobileHintWindow();
};

class TMobileHint : public QObject {
    Q_OBJECT

public:
    // The system's cursor height, for cursors whose shape cannot be read.
    static constexpr int kSystemCursorHeight = 32;

    explicit TMobileHint(QObject* parent = nullptr);
    ~TMobileHint() override;

    QFont Font() const;
    void SetFont(const QFont& font);

    // Shows Text (lines split at carriage returns) at Point (screen coordinates), moved down
    // by the visible height of the mouse cursor.
    void ShowHint(QPoint point, const QString& text);
    void HideHint();

    TMobileHintWindow* HintWindow() const { return FWindow.get(); }
    // How far Cursor's picture reaches below its hot spot.
    static int CursorVisibleHeight(const QCursor& cursor);

private:
    std::unique_ptr<TMobileHintWindow> FWindow;
    QMetaObject::Connection FDeactivationHook;
};
