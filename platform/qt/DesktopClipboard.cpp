/*
 * Carries numbered clipboard formats over Qt's clipboard by giving each number its own MIME type.
 * Reading and writing build that type with the same function, so a block written under one number
 * is found again under it.
 */
#include "platform/qt/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QString ClipboardMimeType(uint32_t format) { return QStringLiteral("application/x-tovstudio-%1").arg(format); }

bool TDesktopClipboard::HasFormat(uint32_t format)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(ClipboardMimeType(format));
}

std::optional<std::string> TDesktopClipboard::GetData(uint32_t format, uint64_t maxSize)
{
    if (!HasFormat(format))
        return std::nullopt;
    // Another program's block comes whole; one too large goes no further.
    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(ClipboardMimeType(format));
    // Checked before the string is built, so the limit applies ahead of the second copy.
    CheckClipboardSize(static_cast<uint64_t>(bytes.size()), maxSize);
    // Built from pointer and length, so zero bytes inside the block are kept.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TDesktopClipboard::SetData(uint32_t format, const std::string& bytes)
{
    auto* data = new QMimeData;
    data->setData(ClipboardMimeType(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);  // replaces everything the clipboard held
}

void InstallDesktopClipboard()
{
    // Static, because SetClipboard is given only its address and later calls use it.
    static TDesktopClipboard clipboard;
    SetClipboard(&clipboard);
}
