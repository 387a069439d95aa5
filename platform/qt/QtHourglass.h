#pragma once
// The hourglass guard of platform/Hourglass.h shown as the desktop's wait cursor.
void InstallQtHourglass();
