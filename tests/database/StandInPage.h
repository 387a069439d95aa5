/*
 * Joins a record list, a name edit and a count button into a small working page. FillControls
 * copies the current record's name into the edit, and a change of the text goes to the inherited
 * RecordNameChange.
 */
#pragma once
// A list page over the attributes table with a name edit: the protocol's tests and the
// window's use it in place of a real page.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/SmartListBox.h"
#include "database/DataBaseBase.h"
#include "platform/qt/QtStrings.h"

constexpr uint32_t kStandInFormat = 580;

class TStandInPage : public TFormDataListPage {
public:
    explicit TStandInPage(QWidget* owner) : TFormDataListPage(owner, *DBAttrib, kStandInFormat, Position)
    {
        auto* layout = new QHBoxLayout(this);
        List = new TSmartListBox(this);
        List->setObjectName("DataList");
        EditName = new QLineEdit(this);
        EditName->setObjectName("EditName");
        ButtonMax = new QPushButton(QStringLiteral("Nb max d'éléments..."), this);
        ButtonMax->setObjectName("ButtonMax");
        layout->addWidget(List);
        layout->addWidget(EditName);
        layout->addWidget(ButtonMax);
        connect(EditName, &QLineEdit::textChanged, this, &TStandInPage::RecordNameChange);
        // Comes last because it takes the list and the button built above.
        CreateRecordList(List, ButtonMax);
    }

    TZynAttribItem* Record() const { return Current<TZynAttribItem>(); }

    // Static, so the position outlives a page and is shared by those opened later.
    static inline TDataListPosition Position;
    TSmartListBox* List;
    QLineEdit* EditName;
    QPushButton* ButtonMax;
    int Fills = 0;

protected:
    void FillControls() override
    {
        ++Fills;
        // A differing text emits textChanged as well, so filling also runs RecordNameChange.
        EditName->setText(ToQString(CurrentRecord->Name));
    }
};
