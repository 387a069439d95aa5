#include "controls/FormAnimator.h"

#include <QWidget>

TFormAnimator::TFormAnimator(QWidget* owner) : QObject(owner) {}
