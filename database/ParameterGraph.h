#pragma once
// One parameter curve of a hero or a class in a small graph, a column per level, with a caption
// in its top-left corner. It takes the focus on a press and asks for the curves dialog on a
// double click, Enter or Space.
#include <cstdint>

#include <QString>
#include <QWidget>

class TZynBattlerItem;

class TParameterGraph : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Curve READ Curve WRITE SetCurve)

public:
    static constexpr int kWidth = 99;
    static constexpr int kHeight = 55;

    explicit TParameterGraph(QWidget* parent = nullptr);

    // 0 to 5: HP, MP, attack, defence, intelligence, agility.
    int Curve() const { return FCurve; }
    void SetCurve(int curve);
    // The record drawn, nullptr for none; not owned.
    void SetRecord(const TZynBattlerItem* record);
    QString Text() const { return FText; }
    void SetText(const QString& text);

    QSize sizeHint() const override { return {kWidth, kHeight}; }

signals:
    void OnOpen(int curve);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int FCurve = 0;
    const TZynBattlerItem* FRecord = nullptr;
    QString FText;
};
