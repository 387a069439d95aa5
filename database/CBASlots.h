#pragma once
// What the slots of the sub-pages "Poses" and "Armes" share: a frame that shows the slot's strip,
// a name edit and a button "Modifier", and the choice of the strip.
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QObject;
class QPainter;
class QPushButton;
class TFormSelCBAStrip;
class TScrollFrame;

struct TCBASlotControls {
    TScrollFrame* Frame;
    QLineEdit* Edit;
    QPushButton* Button;
};

// The frame without bars; the edit takes the code page's characters. Painting the frame runs
// Paint, a double click on it or the button Choose, a change of the name Changed; the handlers
// live as long as Context.
void SetUpCBASlot(QObject* context, const TCBASlotControls& controls, std::function<void(QPainter&)> paint,
                  std::function<void()> choose, std::function<void()> changed);
// Runs Picker, placed on its owner, on Picture and Row; true on OK, both then the chosen strip's.
bool ChooseCBAStrip(TFormSelCBAStrip& picker, std::string& picture, int32_t& row);
