#pragma once
// The hourglass cursor of long operations: a THourglass shows it for as long as it lives and
// restores the previous cursor when it goes, also when an exception passes. The editor
// installs the desktop's cursor handler at start; without one nothing shows.
#include <functional>

// Called with true when a guard begins and false when it ends; guards nest.
using THourglassHandler = std::function<void(bool busy)>;
void SetHourglassHandler(THourglassHandler handler);

class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};
