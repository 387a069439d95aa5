/*
 * Chooses an event's graphic from one list that holds three tile pages followed by the character
 * set files. The selected row decides which panel shows and whether Name is cleared, so Name also
 * tells whether TileIndex or CharIndex counts. On show the list is filled first, then the radio
 * buttons are checked; their handlers write Direction and Pattern and repaint the character view.
 */
#include "shell/SelEvChar.h"

#include <QPainter>
#include <QRadioButton>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RuntimeData.h"
#include "platform/Numbers.h"
#include "controls/BoardCanvas.h"
#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "shell/PickerUtils.h"
#include "ui_SelEvChar.h"
#include "ui_SelGraphic.h"

namespace {

const TGraphicPickerKind kSelEvCharKind = {"Sélectionnez l'apparence de l'évènement", "CharSet", {417, 345}, {196, 132},
                                  {288, 256}, true, false};

constexpr int32_t kPageCount = 3;
constexpr int32_t kTilesPerPage = 48;
constexpr int32_t kLastTile = kPageCount * kTilesPerPage - 1;

// The tile a stored index shows as: a tile outside the three pages shows as the nearest one.
int32_t ShownTile(int32_t tile) { return Clamp(tile, 0, kLastTile); }

}  // namespace

TFormSelEvChar::TFormSelEvChar(QWidget* owner)
    : TFormSelGraphic(owner, kSelEvCharKind), FPanelsUi(std::make_unique<Ui::TFormSelEvCharPanels>())
{
    setObjectName(QStringLiteral("FormSelEvChar"));
    auto* panelsWidget = new QWidget(this);
    FPanelsUi->setupUi(panelsWidget);
    // The preview frame moves into this window's own layout but keeps the paint and mouse handlers
    // that the base constructor connected.
    FPanelsUi->CharViewLayout->insertWidget(0, FUi->ScrollFrame1);
    FUi->PreviewLayout->insertWidget(0, panelsWidget);
    SetUpView(
        FPanelsUi->ScrollFrame2, {196, 260}, [this](QPainter& canvas) { PaintTileView(canvas); },
        [this](int x, int y) { TileViewMouseDown(x, y); });

    FDirectionButtons = {FPanelsUi->RadioButton1, FPanelsUi->RadioButton2, FPanelsUi->RadioButton3, FPanelsUi->RadioButton4};
    FPatternButtons = {FPanelsUi->RadioButton5, FPanelsUi->RadioButton6, FPanelsUi->RadioButton7};
    // Field is held by reference beyond this call, so it must be a member of the window and not a
    // local variable.
    const auto choose = [this](QRadioButton* button, int32_t& field, int32_t value) {
        connect(button, &QRadioButton::toggled, this, [this, &field, value](bool checked) {
            if (!checked)
                return;
            field = value;
            FUi->ScrollFrame1->viewport()->update();
        });
        OnDoubleClick(button, [this] { FUi->ButtonOk->click(); });
    };
    for (int32_t i = 0; i < 4; ++i)
        choose(FDirectionButtons[i], Direction, i);
    for (int32_t i = 0; i < 3; ++i)
        choose(FPatternButtons[i], Pattern, i);
}

// Defined here because deleting the panels needs their complete type, which the header only
// declares.
TFormSelEvChar::~TFormSelEvChar() = default;

void TFormSelEvChar::FormShow()
{
    TFormSelGraphic::FormShow();
    Check(FDirectionButtons, Direction);
    Check(FPatternButtons, Pattern);
}

template <size_t N>
void TFormSelEvChar::Check(const std::array<QRadioButton*, N>& buttons, int32_t value)
{
    // A value without a button, such as direction 7, checks nothing, so no handler runs and the
    // field keeps it.
    if (value >= 0 && value < static_cast<int32_t>(N))
        buttons[value]->setChecked(true);
}

void TFormSelEvChar::FillList()
{
    std::vector<std::string> rows = GetMaterialList(FFolder, PictureExtensions);
    // The page rows must come first: rows 0 to 2 serve as page numbers in Page and
    // IconListBox1Click.
    rows.insert(rows.begin(), {"*Chipset 1", "*Chipset 2", "*Chipset 3"});
    // With an empty Name the tile picks the row: tile 100 gives 100 / 48 = 2, which is "*Chipset
    // 3".
    const int selected = Name.empty() ? ShownTile(TileIndex) / kTilesPerPage : FindPickerRow(rows, Name);
    ShowPickerRows(FUi->IconListBox1, rows, selected);
    IconListBox1Click();
}

int32_t TFormSelEvChar::Page() const { return Clamp<int32_t>(FUi->IconListBox1->ItemIndex(), 0, kPageCount - 1); }

void TFormSelEvChar::IconListBox1Click()
{
    const int32_t row = FUi->IconListBox1->ItemIndex();
    FPanelsUi->Panel1->setVisible(row >= kPageCount);
    FPanelsUi->Panel2->setVisible(row < kPageCount);
    // No selection (-1) also counts as a tile page. Moving to another page keeps the cell: tile 50
    // is cell 2 of page 1, so choosing page 2 makes it 96 + 2 = 98.
    if (row < kPageCount) {
        Name.clear();
        // The same place on a new page; a tile outside the pages stays as read on the page it shows on.
        if (Page() != ShownTile(TileIndex) / kTilesPerPage)
            TileIndex = Page() * kTilesPerPage + static_cast<int32_t>(FloorMod(TileIndex, kTilesPerPage));
        FPanelsUi->ScrollFrame2->viewport()->update();
    } else {
        TFormSelGraphic::IconListBox1Click();
    }
}

void TFormSelEvChar::PaintPreview(QPainter& canvas)
{
    TCorviaBoard board;
    DrawCharacters(board, Sheet, Pattern, Direction, CharIndex);
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormSelEvChar::PreviewMouseDown(int x, int y)
{
    CharIndex = x / 48 + (y / 64) * 4;
    FUi->ScrollFrame1->viewport()->update();
}

void TFormSelEvChar::PaintTileView(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(192, 256);
    const int32_t page = Page();
    // Without a renderer just the cursor is drawn. Otherwise row 2, column 3 of page 1 asks for
    // tile 10000 + 48 + 12 + 3 = 10063.
    if (ChipSetGraphic) {
        ChipSetGraphic->SetTransparent(false);
        for (int32_t i = 0; i < 8; ++i)
            for (int32_t j = 0; j < 6; ++j)
                ChipSetGraphic->DrawTile(board, j * 32, i * 32, 32, false, 10000 + page * kTilesPerPage + i * 6 + j, 0);
    }
    // The cursor needs a cell within the page, so the page's first tile is taken off: tile 98 on
    // page 2 is cell 2.
    DrawCellCursor(board, ShownTile(TileIndex) - page * kTilesPerPage, 6, 8, {32, 32});
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormSelEvChar::TileViewMouseDown(int x, int y)
{
    // A press at (70, 40) on page 1 gives 48 + 1 * 6 + 2 = 56.
    TileIndex = Page() * kTilesPerPage + (y / 32) * 6 + x / 32;
    FPanelsUi->ScrollFrame2->viewport()->update();
}
