/*
 * Builds the fixed list of two Enter keys, keypad first.
 */
#include "controls/MenuKeys.h"

QList<QKeySequence> EnterKeys() { return {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}; }
