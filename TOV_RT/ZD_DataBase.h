#pragma once
// The game database: its tables, each reached through a global of its own.
#include <cstdint>
#include <string>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_Attrib.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_Job.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_Status.h"

extern TZynPlayer* DBPlayer;
extern TZynStatus* DBStatus;
extern TZynAttrib* DBAttrib;
