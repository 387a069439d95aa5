#pragma once
// Puts the desktop's message boxes, wait cursor and clipboard behind the platform layer; the
// programs call it once, after making their application object.
void InstallQtPlatform();

class QTranslator;

// Qt's own texts (buttons, file dialogs, key names) in French, as every program shows them:
// installed on the application, which owns the translator; none when the translation is missing.
QTranslator* InstallFrenchQtTexts();
