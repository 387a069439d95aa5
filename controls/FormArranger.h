#pragma once
// Keeps a window's placement in the registry: under "Software\" + KeyName, the binary value
// named after the owner window with "_Placement", 44 bytes in the layout of the system's
// window placement record. The normal position is the window's rectangle as the desktop
// places it (its client area, without the frame that the window manager adds).
#include <cstdint>
#include <string>
#include <string_view>

#include <QObject>

#include "platform/Geometry.h"

class QWidget;

// Show commands of the record.
enum : int32_t { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
                 SW_MINIMIZE = 6, SW_SHOWMINNOACTIVE = 7, SW_RESTORE = 9 };

struct TWindowPlacementRecord {
    int32_t Length = 0;
    int32_t Flags = 0;
    int32_t ShowCmd = 0;
    TPoint MinPosition;
    TPoint MaxPosition;
    TRect NormalPosition;
    friend bool operator==(const TWindowPlacementRecord&, const TWindowPlacementRecord&) = default;
};

constexpr size_t kWindowPlacementSize = 44;

std::string EncodeWindowPlacement(const TWindowPlacementRecord& record);
// A value of any other size reads as the zero-filled record.
TWindowPlacementRecord DecodeWindowPlacement(std::string_view bytes);

class TFormArranger : public QObject {
public:
    explicit TFormArranger(QWidget* owner);

    const std::string& KeyName() const { return FKeyName; }
    void SetKeyName(const std::string& keyName) { FKeyName = keyName; }

    // Applies the stored placement; with Show false the window takes its place and size
    // without appearing. A missing key or value, or one that is no placement record, leaves
    // the window where it is.
    void RestorePlacement(bool show);
    // Stores the window's current placement, creating the key when missing. Raises when the
    // registry file cannot be written.
    void SavePlacement();

    // The window's placement as the record holds it.
    TWindowPlacementRecord CurrentPlacement() const;

private:
    std::string KeyPath() const;
    std::string ValueName() const;

    QWidget* FOwner;
    std::string FKeyName;
};
