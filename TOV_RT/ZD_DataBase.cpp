#include "TOV_RT/ZD_DataBase.h"

TZynPlayer* DBPlayer = nullptr;
TZynStatus* DBStatus = nullptr;
TZynAttrib* DBAttrib = nullptr;
