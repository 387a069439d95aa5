/*
 * Lets the user pick a battle picture from two tab pages, one per folder, each with a list and a
 * half-size preview. Showing the dialog selects the page from Large and fills its list; a click
 * then reads Name and Large back from the controls and loads Sheet. Both previews share that one
 * Sheet, so just the active page has a picture to draw.
 */
#include "database/SelBattle.h"

#include <QShowEvent>

#include "TOV_RT/RuntimeData.h"
#include "controls/BoardCanvas.h"
#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "shell/PickerUtils.h"
#include "ui_SelBattle.h"

namespace {

// Indexed by page, as is kShown; Large holds the same number.
const char* const kFolders[2] = {"Battle", "Battle2"};
// The part of the picture shown, at half its size.
constexpr int32_t kShown[2] = {480, 640};

}  // namespace

TFormSelBattle::TFormSelBattle(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormSelBattle>())
{
    FUi->setupUi(this);
    Sheet.AutoSize = true;
    Sheet.Transparent = true;
    for (int32_t page = 0; page < 2; ++page) {
        TIconListBox* list = page == 0 ? FUi->IconListBox1 : FUi->IconListBox2;
        TScrollFrame* preview = page == 0 ? FUi->ScrollFrame1 : FUi->ScrollFrame2;
        list->SetGlyph(MaterialFileGlyph());
        preview->HorzScrollBar().SetVisible(false);
        preview->VertScrollBar().SetVisible(false);
        const int border = 2 * preview->frameWidth();
        // The frame's border is added on both sides, so that the inside measures exactly 240 or
        // 320 pixels.
        preview->setFixedSize(kShown[page] / 2 + border, kShown[page] / 2 + border);
        connect(list, &TCustomListBox::OnClick, this, &TFormSelBattle::ListClick);
        connect(list, &TCustomListBox::OnDblClick, FUi->ButtonOk, &QPushButton::click);
        connect(preview, &TScrollFrame::OnDblClick, FUi->ButtonOk, &QPushButton::click);
        connect(preview, &TScrollFrame::OnPaint, this, [this, page](QPainter& canvas) {
            // An exception must not escape into Qt's event handling; a failed paint leaves the
            // preview as it is.
            try {
                PaintPreview(canvas, page);
            } catch (const std::exception&) {
            }
        });
    }
    connect(FUi->PageControl1, &QTabWidget::currentChanged, this, [this] {
        // Before the dialog shows, a page change loads nothing, as FormShow fills the list then.
        if (isVisible())
            FillList();
    });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the Ui class is complete, as unique_ptr needs it to delete the object.
TFormSelBattle::~TFormSelBattle() = default;

void TFormSelBattle::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show comes from the window system, such as a restored window, and must not
    // reset the choice.
    if (!event->spontaneous())
        FormShow();
}

int32_t TFormSelBattle::ActivePage() const { return FUi->PageControl1->currentIndex() == 1 ? 1 : 0; }

TIconListBox* TFormSelBattle::List() const { return ActivePage() == 0 ? FUi->IconListBox1 : FUi->IconListBox2; }

TScrollFrame* TFormSelBattle::Preview() const { return ActivePage() == 0 ? FUi->ScrollFrame1 : FUi->ScrollFrame2; }

void TFormSelBattle::FormShow()
{
    // Without the blocker the page change could fill the list a second time.
    const QSignalBlocker blocker(FUi->PageControl1);
    FUi->PageControl1->setCurrentIndex(Large ? 1 : 0);
    FillList();
}

void TFormSelBattle::FillList()
{
    FillPickerList(List(), GetMaterialList(kFolders[ActivePage()], PictureExtensions), Name);
    ListClick();
}

void TFormSelBattle::ListClick()
{
    const int32_t page = ActivePage();
    Name = SelectedMaterialName(List(), std::string());
    Large = static_cast<uint8_t>(page);
    Sheet.LoadFromFile(Name.empty() ? std::string() : FindMaterialFile(Name, kFolders[page], PictureExtensions), false);
    Preview()->viewport()->update();
}

void TFormSelBattle::PaintPreview(QPainter& canvas, int32_t page)
{
    const int32_t side = kShown[page] / 2;
    TCorviaBoard board;
    board.SetSize(side, side);
    // The hidden page's board stays without a picture, since Sheet belongs to the other folder.
    if (page == ActivePage())
        board.StretchDrawSheet({0, 0, side, side}, Sheet, {0, 0, kShown[page], kShown[page]});
    DrawBoardTo(canvas, board, 0, 0);
}
