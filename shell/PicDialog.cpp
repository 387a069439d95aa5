/*
 * Drives Qt's file dialog from plain string fields and draws a scaled preview of the highlighted
 * picture. Execute copies the fields into the dialog, runs it modally and writes the choice back
 * to FileName. In the picture dialog a change of the current entry loads the file into FPicture,
 * converts it into FImage and requests a repaint; painting only scales FImage into the box.
 * ClearPreview empties both together, so they describe the same picture.
 */
#include "shell/PicDialog.h"

#include <filesystem>
#include <system_error>

#include <QFrame>
#include <QGridLayout>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include "TOV_RT/CorviaSheet.h"
#include "controls/OpaquePaint.h"
#include "platform/Numbers.h"
#include "platform/qt/FrenchFileDialog.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"

// "Images (*.bmp)|*.bmp;*.dib|" splits into three parts, the last one empty; the pair at 0 gives
// "Images (*.bmp *.dib)" and the loop stops, since a part without a partner is dropped.
QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the parentheses at the text's end, separated by blanks.
        QString text = parts[i];
        // The text's own parentheses come off first, or the patterns would show twice. A text that
        // is nothing but parentheses is kept, so the filter still has a name.
        const qsizetype open = text.lastIndexOf(u'(');
        if (open > 0 && text.endsWith(u')'))
            text = text.left(open).trimmed();
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        filters.append(text + QStringLiteral(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

QImage PictureImage(const Picture& picture)
{
    if (picture.Empty())
        return {};
    if (picture.BitsPerPixel() > 8) {
        const Picture colour = picture.BitsPerPixel() == 24 ? picture : picture.ConvertedTo(24);
        QImage image(colour.Width(), colour.Height(), QImage::Format_BGR888);
        // Copied row by row because QImage pads each line to a multiple of 4 bytes: 5 pixels take
        // 15 bytes in a line of 16. RowBytes must not exceed the image's own line length.
        for (int32_t row = 0; row < colour.Height(); ++row)
            std::memcpy(image.scanLine(row), colour.ScanLine(row), colour.RowBytes());
        return image;
    }
    const Picture indexed = picture.BitsPerPixel() == 8 ? picture : picture.ConvertedTo(8);
    QImage image(indexed.Width(), indexed.Height(), QImage::Format_Indexed8);
    for (int32_t row = 0; row < indexed.Height(); ++row)
        std::memcpy(image.scanLine(row), indexed.ScanLine(row), indexed.RowBytes());
    // Pixels may name entries past a short palette: those draw black.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (size_t i = 0; i < indexed.Palette.size() && i < 256; ++i)
        table[static_cast<qsizetype>(i)] = qRgb(indexed.Palette[i].Red, indexed.Palette[i].Green, indexed.Palette[i].Blue);
    image.setColorTable(table);
    return image;
}

// A 100 x 50 picture in a 150 x 150 box fits and lands at (25, 50). One of 400 x 200 does not: 400
// * 150 >= 200 * 150, so the width fills the box and the height becomes 200 * 150 / 400 = 75.
// Comparing products avoids fractions, and 64 bits keep them from overflowing.
TRect PreviewRect(int32_t width, int32_t height, int32_t boxWidth, int32_t boxHeight)
{
    if (width <= boxWidth && height <= boxHeight) {
        const int32_t left = (boxWidth - width) / 2;
        const int32_t top = (boxHeight - height) / 2;
        return Bounds(left, top, width, height);
    }
    // The side that meets the box first fills it.
    if (static_cast<int64_t>(width) * boxHeight >= static_cast<int64_t>(height) * boxWidth)
        return Bounds(0, 0, boxWidth, MulDiv(height, boxWidth, width));
    return Bounds(0, 0, MulDiv(width, boxHeight, height), boxHeight);
}

TCenterOpenDialog::TCenterOpenDialog(QWidget* owner) : QFileDialog(owner)
{
    // Qt's own dialog, so that it can be centred and the preview placed inside it.
    PrepareFileDialog(*this);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setSizeGripEnabled(false);
}

bool TCenterOpenDialog::Execute()
{
    setWindowTitle(ToQString(Title));
    setNameFilters(NameFilters(Filter));
    // Qt puts its own full stop before the suffix, so ".bmp" is passed as "bmp".
    setDefaultSuffix(ToQString(DefaultExt.starts_with('.') ? DefaultExt.substr(1) : DefaultExt));
    std::error_code error;
    setDirectory(QString::fromStdString(std::filesystem::current_path(error).string()));
    // Comes after setDirectory, so that a bare name is looked up in that folder.
    if (!FileName.empty())
        selectFile(ToQString(FileName));
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return false;
    FileName = ToStdString(selectedFiles().first());
    // This moves the working folder of the whole process, so relative paths used later resolve
    // there and the next Execute opens there. A failure is ignored: the choice still counts.
    std::filesystem::current_path(std::filesystem::path(FileName).parent_path(), error);
    return true;
}

void TCenterOpenDialog::done(int result)
{
    // The name box's completion list is a window of its own: Enter that closes the dialog
    // would leave it on screen.
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); edit && edit->completer())
        edit->completer()->popup()->hide();
    QFileDialog::done(result);
}

void TCenterOpenDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // Only the first show sizes and centres the window; a dialog executed again keeps its place.
    if (!FCentred) {
        FCentred = true;
        // At least as large as its layout needs, lists and preview whole.
        setFixedSize(size().expandedTo(minimumSizeHint()));
        // The size must be settled first, since the centred position depends on it.
        CenterOnOwner(this);
    }
}

TCenterSaveDialog::TCenterSaveDialog(QWidget* owner) : TCenterOpenDialog(owner)
{
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(QFileDialog::AcceptSave);
    // Clearing this option leaves Qt's question before overwriting an existing file switched on.
    setOption(QFileDialog::DontConfirmOverwrite, false);
}

TOpenPictureDialogEx::TOpenPictureDialogEx(QWidget* owner) : TCenterOpenDialog(owner)
{
    PicturePanel = new QWidget(this);
    PicturePanel->setObjectName("PicturePanel");
    auto* panelLayout = new QVBoxLayout(PicturePanel);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    PictureLabel = new QLabel(PicturePanel);
    PictureLabel->setObjectName("PictureLabel");
    PictureLabel->setFixedHeight(23);
    panelLayout->addWidget(PictureLabel);
    auto* paintFrame = new QFrame(PicturePanel);
    paintFrame->setObjectName("PaintPanel");
    paintFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintFrame->setLineWidth(2);
    PaintPanel = paintFrame;
    panelLayout->addWidget(PaintPanel, 1);
    auto* paintLayout = new QVBoxLayout(PaintPanel);
    paintLayout->setContentsMargins(2, 2, 2, 2);
    PaintBox = new TOpaquePaintBox(PaintPanel);
    PaintBox->setObjectName("PaintBox");
    PaintBox->SetOpaque(false);
    PaintBox->setMinimumSize(150, 150);
    paintLayout->addWidget(PaintBox);

    // Beside the standard controls, from 4 pixels below the top.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // columnCount is one past the last column, so the panel gets a new column at the right,
        // spanning the rows counted before it was added.
        const int rows = grid->rowCount();
        grid->addWidget(PicturePanel, 0, grid->columnCount(), rows, 1, Qt::AlignTop);
        PicturePanel->setContentsMargins(0, 4, 0, 0);
    }
    connect(PaintBox, &TOpaquePaintBox::OnPaint, this, &TOpenPictureDialogEx::PaintBoxPaint);
    connect(this, &QFileDialog::currentChanged, this, &TOpenPictureDialogEx::DoSelectionChange);
    // Needs PictureLabel and PaintBox, so it stays after their creation.
    ClearPreview();
}

void TOpenPictureDialogEx::ClearPreview()
{
    FPicture = Picture();
    FImage = QImage();
    PictureLabel->setText(QStringLiteral("Image"));
    PaintBox->update();
}

void TOpenPictureDialogEx::DoSelectionChange(const QString& path)
{
    const std::string fileName = ToStdString(path);
    std::error_code error;
    // The signal also comes for folders, which have no preview. With the error code, a path that
    // cannot be examined counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(fileName, error)) {
        ClearPreview();
        return;
    }
    try {
        // Loaded into a local first, so FPicture changes only once the whole file has been read.
        Picture loaded;
        LoadBitmapFile(loaded, fileName);
        FPicture = std::move(loaded);
        FImage = PictureImage(FPicture);
        PictureLabel->setText(ToQString("Image" + Format(" (%dx%d)", FPicture.Width(), FPicture.Height())));
        PaintBox->update();
    } catch (const std::exception&) {
        // A file that cannot be read as a picture just shows no preview; the exception must not
        // travel on through Qt's signal call.
        ClearPreview();
    }
}

void TOpenPictureDialogEx::PaintBoxPaint(QPainter& canvas)
{
    const QRect box = PaintBox->rect();
    if (FImage.isNull()) {
        canvas.drawText(box, Qt::AlignCenter, QStringLiteral("(Aucun)"));
        return;
    }
    const TRect place = PreviewRect(FImage.width(), FImage.height(), box.width(), box.height());
    canvas.drawImage(QRect(place.Left, place.Top, place.Width(), place.Height()), FImage);
}

void TOpenPictureDialogEx::showEvent(QShowEvent* event)
{
    TCenterOpenDialog::showEvent(event);
    // Drops the picture left from an earlier run of the same dialog.
    ClearPreview();
}

void TOpenPictureDialogEx::hideEvent(QHideEvent* event)
{
    QToolTip::hideText();
    TCenterOpenDialog::hideEvent(event);
}
