#pragma once
// Small helpers the record pages share to show a record in their controls.
#include <cstdint>
#include <initializer_list>

class QRadioButton;
class QWidget;

// Checks the button of Value among Buttons (none when Value is none of theirs) without
// running their handlers: a button set by code is not a click.
void ShowChoice(std::initializer_list<QRadioButton*> buttons, int32_t value);
// Enables or disables every control alike; the values shown stay.
void SetEnabled(bool enabled, std::initializer_list<QWidget*> controls);
