#include "controls/FormArranger.h"

#include <array>

#include <QWidget>
#include <QtEndian>

#include "platform/Registry.h"

namespace {

// The record's fields in their stored order, four bytes each.
std::array<int32_t*, kWindowPlacementSize / 4> Fields(TWindowPlacementRecord& r)
{
    return {&r.Length, &r.Flags, &r.ShowCmd, &r.MinPosition.X, &r.MinPosition.Y, &r.MaxPosition.X,
            &r.MaxPosition.Y, &r.NormalPosition.Left, &r.NormalPosition.Top, &r.NormalPosition.Right,
            &r.NormalPosition.Bottom};
}

}  // namespace

std::string EncodeWindowPlacement(const TWindowPlacementRecord& record)
{
    TWindowPlacementRecord copy = record;
    std::string bytes(kWindowPlacementSize, '\0');
    char* at = bytes.data();
    for (const int32_t* field : Fields(copy)) {
        qToLittleEndian<int32_t>(*field, at);
        at += 4;
    }
    return bytes;
}

TWindowPlacementRecord DecodeWindowPlacement(std::string_view bytes)
{
    TWindowPlacementRecord record;
    if (bytes.size() != kWindowPlacementSize)
        return record;
    const char* at = bytes.data();
    for (int32_t* field : Fields(record)) {
        *field = qFromLittleEndian<int32_t>(at);
        at += 4;
    }
    return record;
}

TFormArranger::TFormArranger(QWidget* owner) : QObject(owner), FOwner(owner) {}

std::string TFormArranger::KeyPath() const
{
    return "\\Software\\" + FKeyName;
}

std::string TFormArranger::ValueName() const
{
    return FOwner->objectName().toStdString() + "_Placement";
}

TWindowPlacementRecord TFormArranger::CurrentPlacement() const
{
    TWindowPlacementRecord record;
    record.Length = static_cast<int32_t>(kWindowPlacementSize);
    if (FOwner->isMinimized())
        record.ShowCmd = SW_SHOWMINIMIZED;
    else if (FOwner->isMaximized())
        record.ShowCmd = SW_SHOWMAXIMIZED;
    else
        record.ShowCmd = SW_SHOWNORMAL;
    record.MinPosition = {-1, -1};
    record.MaxPosition = {-1, -1};
    const QRect normal = FOwner->normalGeometry();
    record.NormalPosition = Bounds(normal.x(), normal.y(), normal.width(), normal.height());
    return record;
}

void TFormArranger::RestorePlacement(bool show)
{
    if (FKeyName.empty())
        return;
    TRegistry registry;
    if (!registry.OpenKey(KeyPath(), false))
        return;
    TWindowPlacementRecord record;
    try {
        record = DecodeWindowPlacement(registry.ReadBinaryData(ValueName()));
    } catch (const ERegistryException&) {
        return;  // a value of another type is no placement
    }
    if (record.Length != static_cast<int32_t>(kWindowPlacementSize) || record.NormalPosition.IsEmpty())
        return;
    if (!show)
        record.ShowCmd = SW_HIDE;
    const TRect& r = record.NormalPosition;
    FOwner->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    switch (record.ShowCmd) {
    case SW_HIDE: FOwner->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: FOwner->showMinimized(); break;
    case SW_SHOWMAXIMIZED: FOwner->showMaximized(); break;
    default: FOwner->showNormal(); break;
    }
}

void TFormArranger::SavePlacement()
{
    if (FKeyName.empty())
        return;
    TRegistry registry;
    registry.OpenKey(KeyPath(), true);
    registry.WriteBinaryData(ValueName(), EncodeWindowPlacement(CurrentPlacement()));
}
