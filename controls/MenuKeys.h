#pragma once
// How menu entries name their keys.
#include <QKeySequence>
#include <QList>

// The keys of an entry that Enter runs: the keypad's Enter first, which a menu shows as
// "Entrée" (a menu names an entry's first key, and would call the main keyboard's "Retour"),
// then the main keyboard's. Every menu of the editor names Enter through this list.
QList<QKeySequence> EnterKeys();
