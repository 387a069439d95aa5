#pragma once
// The file dialogs of the material manager: Qt's own open and save dialogs, their lists in
// French and whole (platform/qt/FrenchFileDialog.h), centred over their owner when first shown
// and not resizable, and an open dialog with a picture preview. Filters are given as
// "Text|*.a;*.b|Other text|*.c|".
#include <string>

#include <QFileDialog>
#include <QImage>
#include <QStringList>

#include "TOV_RT/Picture.h"
#include "platform/Geometry.h"

class QLabel;
class QPainter;
class QWidget;
class TOpaquePaintBox;

// Qt's name filters for a filter of "Text|patterns|" pairs; patterns are separated by ';'.
QStringList NameFilters(const std::string& filter);

// The picture as an image: 8 bits with its palette (256 colours) for paletted pictures, else
// 24-bit colour.
QImage PictureImage(const Picture& picture);

// Where a picture of Width x Height is drawn in a preview box: centred at its own size when it
// fits, else scaled down with its proportions kept, from the box's top-left corner.
TRect PreviewRect(int32_t width, int32_t height, int32_t boxWidth, int32_t boxHeight);

class TCenterOpenDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit TCenterOpenDialog(QWidget* owner);

    std::string Title;
    std::string Filter;
    // The extension given to a typed name that has none, with its full stop (".bmp").
    std::string DefaultExt;
    // The chosen file; a name without a folder is offered in the current folder.
    std::string FileName;

    // Shows the dialog modally in the current folder. True when a file was chosen; the
    // current folder is then that file's folder.
    bool Execute();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool FCentred = false;
};

class TCenterSaveDialog : public TCenterOpenDialog {
    Q_OBJECT

public:
    explicit TCenterSaveDialog(QWidget* owner);
};

class TOpenPictureDialogEx : public TCenterOpenDialog {
    Q_OBJECT

public:
    explicit TOpenPictureDialogEx(QWidget* owner);

    QWidget* PicturePanel;
    QLabel* PictureLabel;
    QWidget* PaintPanel;
    TOpaquePaintBox* PaintBox;

    // The previewed picture; empty when none.
    const Picture& PreviewPicture() const { return FPicture; }

    void DoSelectionChange(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PaintBoxPaint(QPainter& canvas);
    void ClearPreview();

    Picture FPicture;
    QImage FImage;
};
