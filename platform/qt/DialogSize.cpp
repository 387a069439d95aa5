#include "platform/qt/DialogSize.h"

#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace {

// Room left on the screen for the window's title bar and borders, which are not yet known
// before the window is first shown.
constexpr QSize kFrameAllowance(8, 32);

// Inner widgets' layouts first: a widget that holds a layout of its own (a tab control, a page
// of a stack, a scroll area's content) tells its parent its least size only once that layout
// has run, which otherwise waits for the first show.
void ActivateLayout(QWidget* window)
{
    window->ensurePolished();
    const QList<QWidget*> inner = window->findChildren<QWidget*>();
    for (auto child = inner.rbegin(); child != inner.rend(); ++child)
        if (QLayout* layout = (*child)->layout()) {
            (*child)->ensurePolished();
            layout->activate();
        }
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
