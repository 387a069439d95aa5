#pragma once
// A folder edit of the patcher's wizards: read-only, with a browse button that asks for a
// folder, starting from the one shown. A folder shown ends with the separator.
#include <QWidget>

class QLineEdit;
class QToolButton;

class TBrowseEdit : public QWidget {
    Q_OBJECT

public:
    explicit TBrowseEdit(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& folder);
    void Browse();

signals:
    // Every change of the folder, by the program too.
    void Changed();

private:
    QLineEdit* FEdit;
    QToolButton* FButton;
};
