#pragma once
// Numeric entry: TDialEdit keeps an integer inside MinValue..MaxValue and changes it by typing,
// the Up and Down keys, the wheel, two arrow buttons that repeat while held and a dial button
// dragged up or down. TOverEdit is a plain edit that selects all its text on entry.
//
// In Designer forms, set the capitalised properties with stdset="0".
#include <cstdint>

#include <QClipboard>
#include <QPoint>
#include <QWidget>

#include "controls/AutoSelectEdit.h"

class QTimer;

// The dial: dragging it up or down reports the distance from where it was pressed.
class TDialButton : public QWidget {
    Q_OBJECT

public:
    // Focus is the control a press focuses.
    TDialButton(QWidget* parent, QWidget* focus);

    bool Pressed() const { return FPressed; }

signals:
    void OnDialStart();
    // Delta: screen pixels above the press point (negative below).
    void OnDialMove(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* FFocus;
    bool FPressed = false;
    QPoint FPressPoint;
};

// An arrow button: one step on the press, then repeated steps while it is held.
class TSpinButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFirstRepeat = 400;
    static constexpr int kRepeat = 100;

    TSpinButton(QWidget* parent, QWidget* focus, bool down);
    ~TSpinButton() override;

    bool Down() const { return FDown; }
    bool Pressed() const { return FPressed; }
    // The repeat timer; there is one only while the button is held.
    QTimer* RepeatTimer() const { return FRepeatTimer; }
    // A tick of the repeat timer.
    void RepeatTimerTimer();

signals:
    void OnStep();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Release();

    QWidget* FFocus;
    const bool FDown;
    bool FPressed = false;
    QTimer* FRepeatTimer = nullptr;
};

class TDialEdit : public TAutoSelectEdit {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    static constexpr int kDialWidth = 10;
    static constexpr int kArrowWidth = 16;

    explicit TDialEdit(QWidget* parent = nullptr);

    // The text as a number inside the bounds; the last valid value when it is none.
    int32_t Value();
    void SetValue(int32_t value);
    int32_t MinValue() const { return FMinValue; }
    void SetMinValue(int32_t value);
    int32_t MaxValue() const { return FMaxValue; }
    void SetMaxValue(int32_t value);
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t value) { FIncrement = value; }

    virtual void DialStart();
    virtual void DialMove(int delta);
    virtual void StepUp();
    virtual void StepDown();

    TDialButton* DialButton() const { return FDialButton; }
    TSpinButton* UpButton() const { return FUpButton; }
    TSpinButton* DownButton() const { return FDownButton; }

signals:
    // Every text change, also when the program sets Value.
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int32_t ClampValue(int32_t value) const;
    // Replaces the text by Value's when it differs; SelectRule then selects all text when
    // focused (with AutoSelect) or puts the caret at the end.
    void WriteValue(int32_t value, bool selectRule);
    void ApplyMaxLength();
    void TextChanged();
    void PasteFrom(QClipboard::Mode mode);
    void PlaceButtons();

    int32_t FMinValue = 0;
    int32_t FMaxValue = 100;
    int32_t FIncrement = 1;
    int32_t FLastValue = 0;
    int32_t FDialBase = 0;
    TDialButton* FDialButton;
    TSpinButton* FUpButton;
    TSpinButton* FDownButton;
};

// The length limit is the over edit's own: the line edit's would cut a longer text that the
// program sets. Typing, pasting and dropping never make the text longer than the limit or than
// the text already is, so a longer stored text is shown whole and kept until the user edits it.
class TOverEdit : public TAutoSelectEdit {
    Q_OBJECT
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit TOverEdit(QWidget* parent = nullptr);

    int maxLength() const { return FMaxLength; }
    void setMaxLength(int length) { FMaxLength = length; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // How many characters may stand in place of the selection.
    int Room() const;
    // Text in place of the selection, cut to the room.
    void InsertWithin(const QString& text);
    void PasteFrom(QClipboard::Mode mode);

    int FMaxLength = 32767;
    bool FUserEdit = false;
};
