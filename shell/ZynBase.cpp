/*
 * Gives every window an F1 action that clicks its help button, and filters context menus for the
 * whole application. The constructor sets up the action and makes sure the filter exists; each
 * show then decides whether F1 is enabled. Keys reach the dialog's own handling only in a
 * top-level window.
 */
#include "shell/ZynBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPointer>

#include "ui_ZynBase.h"

namespace {

// A context-menu request goes on only for the control under the mouse pointer (or a control
// holding it), so the keyboard's menu key never opens a menu somewhere else in the window.
class TContextMenuGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Requests in windows of other classes pass untouched.
        if (!qobject_cast<TFormZynBase*>(widget->window()))
            return false;
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        const bool underMouse = under && (under == widget || widget->isAncestorOf(under));
        // True swallows the request; with the pointer outside the application, widgetAt gives null
        // and the menu stays closed.
        return !underMouse;
    }
};

void InstallContextMenuGate()
{
    // One filter serves all the windows. The application owns it, so the pointer turns null when
    // that application dies and the next one gets its own.
    static QPointer<TContextMenuGate> gate;
    if (!gate && qApp) {
        gate = new TContextMenuGate(qApp);
        qApp->installEventFilter(gate);
    }
}

}  // namespace

TFormZynBase::TFormZynBase(QWidget* owner) : QDialog(owner), FUi(std::make_unique<Ui::TFormZynBase>())
{
    FUi->setupUi(this);
    ActionList0 = new QActionGroup(this);
    ActionList0->setObjectName("ActionList0");
    ActionList0->setExclusive(false);
    ActionF1 = FUi->ActionF1;
    ActionList0->addAction(ActionF1);
    // Being in the group gives the action no shortcut; it must also belong to a widget.
    addAction(ActionF1);
    connect(ActionF1, &QAction::triggered, this, &TFormZynBase::ActionF1Execute);
    InstallContextMenuGate();
}

TFormZynBase::~TFormZynBase() = default;

QAbstractButton* TFormZynBase::HelpButton() const
{
    const QList<QObject*> named = findChildren<QObject*>(QStringLiteral("ButtonHelp"));
    return named.isEmpty() ? nullptr : qobject_cast<QAbstractButton*>(named.first());
}

void TFormZynBase::ActionF1Execute()
{
    QAbstractButton* button = HelpButton();
    if (button && button->isEnabled())
        button->click();
}

bool TFormZynBase::event(QEvent* event)
{
    // Looked up at show, since a derived constructor adds its buttons after this base's has run.
    if (event->type() == QEvent::Show)
        ActionF1->setEnabled(HelpButton() != nullptr);
    return QDialog::event(event);
}

void TFormZynBase::keyPressEvent(QKeyEvent* event)
{
    // Qt hands an ignored key event on to the parent widget.
    if (isWindow())
        QDialog::keyPressEvent(event);
    else
        event->ignore();
}
