#pragma once
// Running the project's game player while the editor waits: the test play and the battle test.
#include <string>
#include <vector>

class QString;
class QWidget;

// The player program of the open project.
std::string ProjectPlayerPath();

// Starts the player in the project folder with the arguments and waits for its end in a modal
// window with the caption. The player takes the sound devices meanwhile: the editor's audio is
// released and comes back afterwards, and no music is remembered as playing. False, with the
// reason in Error, when the player cannot start.
bool RunProjectPlayer(QWidget* owner, const QString& caption, const std::vector<std::string>& arguments,
                      std::string& error);

// Where the project's database file is kept while the player runs on the database held in
// memory: in the project folder, so nothing that cleans temporary folders can take it.
std::string DatabaseBackupPath(const std::string& projectFolder);

// Runs the player, as above, on the database as the editor holds it: the project's database
// file is copied aside, the database written, and the file put back as it was after the run
// (removed when there was none); a save that fails puts it back too. Every failure is reported
// to the user; a copy that cannot be put back is kept and named.
void RunPlayerOnDatabase(QWidget* owner, const QString& caption, const std::vector<std::string>& arguments);

// After an editor that ended during such a run: asks whether the
// database from before goes back in place, Yes by default while the file is the one the run
// wrote, No by default when it was saved since; a copy equal to the file is dropped unasked.
// The copy is then gone, unless putting it back failed.
void OfferDatabaseBackup(const std::string& projectFolder, QWidget* owner);

// The same for the project that the editor reopens at start, asked before any window shows.
void OfferLastProjectDatabaseBackup();
