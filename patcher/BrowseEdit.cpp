/*
 * Couples a read-only line edit with a browse button, so the folder changes only through SetText,
 * called by the program or by Browse.
 */
#include "patcher/BrowseEdit.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "platform/Paths.h"
#include "platform/qt/FrenchFileDialog.h"
#include "platform/qt/QtStrings.h"

TBrowseEdit::TBrowseEdit(QWidget* parent) : QWidget(parent), FEdit(new QLineEdit(this)), FButton(new QToolButton(this))
{
    FEdit->setObjectName("Edit");
    FEdit->setReadOnly(true);
    FButton->setObjectName("BrowseButton");
    FButton->setText("...");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    setFocusProxy(FEdit);
    // textChanged also fires for setText, which textEdited would not.
    connect(FEdit, &QLineEdit::textChanged, this, &TBrowseEdit::Changed);
    connect(FButton, &QToolButton::clicked, this, &TBrowseEdit::Browse);
}

QString TBrowseEdit::Text() const { return FEdit->text(); }

void TBrowseEdit::SetText(const QString& folder)
{
    // Empty text bypasses AddBackslash, so "no folder" stays empty.
    FEdit->setText(folder.isEmpty() ? folder : ToQString(AddBackslash(ToStdString(folder))));
}

void TBrowseEdit::Browse()
{
    const QString folder = ChooseFolder(this, QString(), QDir(Text()).exists() ? Text() : QDir::homePath());
    // An empty result means nothing was chosen, and the folder shown is kept.
    if (!folder.isEmpty())
        SetText(folder);
}
