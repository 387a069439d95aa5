/*
 * Edits attribute records through a name box, two type buttons and five dials. The base page keeps
 * the record list and the current record, which FillControls copies into the controls. In the
 * other direction a type button or a dial writes straight into the record and then calls Modified.
 * Both give up while Updating is set, so that filling the controls is not taken for an edit.
 */
#include "database/ED_Attrib.h"

#include <QLabel>
#include <QRadioButton>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/ControlUtils.h"
#include "controls/DialEdits.h"
#include "controls/SmartListBox.h"
#include "database/PageChoices.h"
#include "platform/GlobalReset.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/QtStrings.h"
#include "ui_ED_Attrib.h"

namespace {

constexpr uint32_t kEDAttribClipboardFormat = 580;

TDataListPosition EDAttribPosition;

const GlobalResetEntry kEDAttribReset([] { EDAttribPosition = {}; });

// Constructing this object at program start registers the page for its tab, so nothing has to call
// the page by name.
const TDataBasePageRegistration kEDAttribRegistration(TDataBaseTab::Attrib, &MakeDataBasePage<TFormEDAttrib>);

using TRankField = int32_t TZynAttribItem::*;
// The order ties each field to the dial and letter at the same index in the constructor and in
// FillControls, so the three lists must change together.
constexpr TRankField kRanks[] = {&TZynAttribItem::RankA, &TZynAttribItem::RankB, &TZynAttribItem::RankC,
                                 &TZynAttribItem::RankD, &TZynAttribItem::RankE};

}  // namespace

// DBAttrib is dereferenced for the base class, so the catalog must exist before the page is made.
TFormEDAttrib::TFormEDAttrib(QWidget* owner)
    : TFormDataListPage(owner, *DBAttrib, kEDAttribClipboardFormat, EDAttribPosition), FUi(std::make_unique<Ui::TFormEDAttrib>())
{
    FUi->setupUi(this);
    FUi->OverEdit1->setValidator(CodePageValidator());
    connect(FUi->OverEdit1, &QLineEdit::textChanged, this, &TFormEDAttrib::RecordNameChange);
    // A switch toggles both radio buttons, one off and one on. Acting on the checked one stores
    // the type once.
    connect(FUi->RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            TypeClick(0);
    });
    connect(FUi->RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            TypeClick(1);
    });
    QLabel* const letters[] = {FUi->Image1, FUi->Image2, FUi->Image3, FUi->Image4, FUi->Image5};
    TDialEdit* const edits[] = {FUi->DialEdit1, FUi->DialEdit2, FUi->DialEdit3, FUi->DialEdit4, FUi->DialEdit5};
    for (int grade = 0; grade < 5; ++grade) {
        // The grade letters are the marks of the grade lists, A to E.
        letters[grade]->setPixmap(
            QPixmap::fromImage(MakeTransparent(QImage(QStringLiteral(":/marks/MARK%1.png").arg(grade)))));
        TDialEdit* edit = edits[grade];
        // The edit and the field pointer are captured by value, because the loop variables are
        // gone by the time the dial changes.
        connect(edit, &TDialEdit::OnChange, this, [this, edit, field = kRanks[grade]] {
            if (Updating || !Attrib())
                return;
            Attrib()->*field = edit->Value();
            Modified();
        });
    }
    CreateRecordList(FUi->DataList, FUi->ButtonMax);
}

TFormEDAttrib::~TFormEDAttrib() = default;

TZynAttribItem* TFormEDAttrib::Attrib() const { return Current<TZynAttribItem>(); }

// Needs a current record, as it is dereferenced without a test.
void TFormEDAttrib::FillControls()
{
    const TZynAttribItem& attrib = *Attrib();
    FUi->OverEdit1->setText(ToQString(attrib.Name));
    ShowChoice({FUi->RadioButton1, FUi->RadioButton2}, attrib.Magic);
    TDialEdit* const edits[] = {FUi->DialEdit1, FUi->DialEdit2, FUi->DialEdit3, FUi->DialEdit4, FUi->DialEdit5};
    for (int grade = 0; grade < 5; ++grade)
        edits[grade]->SetValue(attrib.*kRanks[grade]);
}

void TFormEDAttrib::TypeClick(uint8_t type)
{
    if (Updating || !Attrib())
        return;
    Attrib()->Magic = type;
    Modified();
}
