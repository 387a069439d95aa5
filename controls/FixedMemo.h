#pragma once
// A memo that takes only as many lines as it shows (the texts of the message and comment
// commands) and reports Ctrl+Enter and Escape. Text the program sets is never cut: typing and
// pasting then add no line to it. Only characters of the stored code page are taken.
#include <QPlainTextEdit>

class TFixedMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TFixedMemo(QWidget* parent = nullptr);

    // The lines the memo shows: (height - 6) div the height of the font's text.
    int MaxLines() const;
    // The memo's lines for Text, wrapped at the memo's width; a last empty line is not
    // counted (an empty text has none).
    int LineCount(const QString& text) const;
    // Whether text is drawn across Point of the viewport: within a line's height, between the
    // start and the end of its characters.
    bool TextCovers(QPoint point) const;

signals:
    void OnCancel();
    void OnCtrlReturn();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // The wrapped lines of Text, a last empty one included.
    int VisualLineCount(const QString& text) const;
    // Runs the base handling of a typed input and takes it back when the text no longer fits.
    template <typename Handle>
    void TypeWithinLines(Handle handle);
};
