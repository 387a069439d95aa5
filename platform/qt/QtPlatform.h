#pragma once
// Puts the desktop's message boxes, wait cursor and clipboard behind the platform layer; the
// programs call it once, after making their application object.
void InstallQtPlatform();
