#pragma once
// The base of the editor's windows: the main window, its panes and the dialogs. F1 presses
// the window's first button named "ButtonHelp", a context menu opens only for the control
// under the mouse pointer, and a pane leaves Escape and Enter to the window around it.
#include <memory>

#include <QDialog>

class QAbstractButton;
class QAction;
class QActionGroup;
namespace Ui { class TFormZynBase; }

class TFormZynBase : public QDialog {
    Q_OBJECT

public:
    explicit TFormZynBase(QWidget* owner = nullptr);
    ~TFormZynBase() override;

    QActionGroup* ActionList0;
    QAction* ActionF1;

    void ActionF1Execute();

    // The first object named "ButtonHelp" in creation order, when it is a button.
    QAbstractButton* HelpButton() const;

protected:
    // F1 belongs to the window only while it has a help button, so that a pane without one
    // leaves F1 to the window around it.
    bool event(QEvent* event) override;
    // Escape and Enter belong to the window around an embedded pane, to its cancel and default
    // buttons; taken as a dialog's, Escape would hide the pane for good.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TFormZynBase> FUi;
};
