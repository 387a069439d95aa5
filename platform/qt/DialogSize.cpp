#include "platform/qt/DialogSize.h"

#include <QLayout>
#include <QWidget>

void FixSizeToLayout(QWidget* window, QSize client)
{
    window->ensurePolished();
    if (QLayout* layout = window->layout())
        layout->activate();
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSizeHint()).expandedTo(client));
}
