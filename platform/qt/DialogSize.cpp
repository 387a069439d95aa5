#include "platform/qt/DialogSize.h"

#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace {

// Room left on the screen for the window's title bar and borders, which are not yet known
// before the window is first shown.
constexpr QSize kFrameAllowance(8, 32);

void ActivateLayout(QWidget* window)
{
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
}

}  // namespace

void FixSizeToLayout(QWidget* window, QSize client)
{
    ActivateLayout(window);
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSizeHint()).expandedTo(client));
}

void FixSizeToScrolledLayout(QWidget* window, QScrollArea* area, QSize client, QSize screen)
{
    ActivateLayout(window);
    // What lies in the scroll area is a window of its own to the style until shown.
    for (QWidget* child : area->widget()->findChildren<QWidget*>())
        child->ensurePolished();
    ActivateLayout(area->widget());
    if (screen.isEmpty() && window->screen())
        screen = window->screen()->availableGeometry().size();
    // A scroll area's own size hint is capped; the window wants the whole of what it holds.
    const QSize around = window->sizeHint() - area->sizeHint();
    const QSize whole = area->widget()->sizeHint();
    // What scrolls keeps the size it wants rather than being squeezed to its least.
    area->widget()->setMinimumSize(whole);
    QSize size = (whole + around).expandedTo(client);
    if (!screen.isEmpty())
        size = size.boundedTo(screen - kFrameAllowance);
    window->setFixedSize(size);
}
