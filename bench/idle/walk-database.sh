#!/usr/bin/env bash
# walk-database.sh <editor>: the editor at rest on its main window with the project's map, then
# on each tab of the database window (F8, Ctrl+Tab from the first), $IDLE_SECONDS each.
# Needs a project in $IDLE_HOME (see idle-session.sh).
set -euo pipefail
source "$(dirname "$0")/idle-session.sh"
tabs=("Héros" "Classes" "Compétences" "Objets" "Monstres" "Groupes de monstres" "Attributs" "Statuts"
      "Animations des coups" "Animations des héros" "Options des combats" "Types de terrains"
      "Gestion des chipsets" "Messages et dialogues" "Système" "Menus" "Evènements communs")
idle_start "$1"
trap idle_stop EXIT
idle_measure "Fenêtre principale (carte)"
idle_key F8
for tab in "${tabs[@]}"; do
    idle_measure "$tab"
    idle_key ctrl+Tab
done
