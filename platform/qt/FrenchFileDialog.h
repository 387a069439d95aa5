#pragma once
// Qt's own file dialog as every program shows it. Qt names an entry's type in English and
// writes sizes and dates in the system's locale, and its column widths come from whatever
// another program's dialog saved in the settings Qt shares: the dialog shows the type, size and
// date in French ("Dossier", "Fichier PNG", "2,10 Kio", "05/03/2024 14:07"), every column as
// wide as its caption and what it holds, the names taking what is left (the list scrolls
// across when they need more), and the places at its left whole, within half the dialog.
#include <QString>

class QFileDialog;
class QWidget;

// Makes the dialog Qt's own rather than the desktop's, and shows its lists as above.
void PrepareFileDialog(QFileDialog& dialog);

// Asks for a folder, from Start; empty when the user cancels.
QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start);
