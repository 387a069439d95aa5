#pragma once
// Which of some widgets painted: '1' for each that did since the last Take, in their order.
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QWidget>

class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(std::vector<QWidget*> widgets) : FWidgets(std::move(widgets))
    {
        for (QWidget* widget : FWidgets)
            widget->installEventFilter(this);
        Take();
    }
    // Runs the pending repaints first.
    std::string Take()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return std::exchange(FPainted, std::string(FWidgets.size(), '0'));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (size_t i = 0; i < FWidgets.size(); ++i)
                if (FWidgets[i] == watched)
                    FPainted[i] = '1';
        return false;
    }

private:
    std::vector<QWidget*> FWidgets;
    std::string FPainted = std::string(FWidgets.size(), '0');
};
