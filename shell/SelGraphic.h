#pragma once
// The window every graphic picker shares: the pictures of one material folder in a list, the
// chosen one drawn in a preview, OK and Cancel. Each picker gives its folder, sizes and preview.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QSize>

#include "TOV_RT/CorviaSheet.h"
#include "shell/ZynBase.h"

class QPainter;
class TScrollFrame;
namespace Ui {
class TFormSelGraphic;
}

// What tells one graphic picker from another.
struct TGraphicPickerKind {
    const char* Caption;
    const char* Folder;
    QSize Client;
    QSize Frame;  // the preview frame with its border
    QSize Sheet;  // empty: the sheet takes the picture's size
    bool Transparent;
    bool ListDoubleClickPressesOk;
};

class TFormSelGraphic : public TFormZynBase {
    Q_OBJECT

public:
    ~TFormSelGraphic() override;

    // In, the caller's material name (no extension, no package suffix); out, the chosen one,
    // empty when nothing could be chosen.
    std::string Name;
    // The chosen picture as the preview draws it.
    TCorviaSheet Sheet;

    virtual void FormShow();
    virtual void FillList();
    virtual void IconListBox1Click();

protected:
    TFormSelGraphic(QWidget* owner, const TGraphicPickerKind& kind);
    void showEvent(QShowEvent* event) override;

    // Draws ScrollFrame1's preview; what it raises is dropped with the paint.
    virtual void PaintPreview(QPainter& canvas) = 0;
    // A mouse press in ScrollFrame1 at (X, Y) of its client area.
    virtual void PreviewMouseDown(int x, int y) {}

    // Loads Name's picture of Folder into the sheet; a missing or unreadable file leaves it
    // cleared (black).
    void LoadSheet();
    // The eight characters of a character set, each the frame of Pattern facing Direction,
    // at twice their size in a 192 x 128 board, with the cursor around character Index.
    static void DrawCharacters(TCorviaBoard& board, TCorviaSheet& sheet, int32_t pattern, int32_t direction,
                               int32_t index);
    // A board of Width x Height holding the sheet's Region at 0, 0, copied to the canvas at 0, 0.
    void PaintSheet(QPainter& canvas, int32_t width, int32_t height, const TRect& region);
    // The white cursor of the pickers around cell Index of a grid of Columns x Rows cells of
    // Cell size from the board's top-left corner; an index outside the grid shows none.
    static void DrawCellCursor(TCorviaBoard& board, int32_t index, int32_t columns, int32_t rows, QSize cell);
    // Gives a view the pickers' look at its outer Size: Paint draws it (what it raises is
    // dropped with the paint), a mouse press focuses it and goes to MouseDown, a double click
    // presses OK.
    void SetUpView(TScrollFrame* frame, QSize size, std::function<void(QPainter&)> paint,
                   std::function<void(int x, int y)> mouseDown);

    std::string FFolder;
    std::unique_ptr<Ui::TFormSelGraphic> FUi;

private:
    bool FListDoubleClickPressesOk;
};
