#pragma once
// The base of the editor's windows: the main window, its panes and the dialogs. F1 presses
// the window's first button named "ButtonHelp", and a context menu opens only for the control
// under the mouse pointer.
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

private:
    std::unique_ptr<Ui::TFormZynBase> FUi;
};
