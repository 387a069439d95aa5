#pragma once
// How a failed TOV_ASSERT ends: as EAssertionFailed, or, where a run must stop at the fault
// whatever catches the errors (the fuzz targets), by aborting the process.
void SetAssertionFailuresAbort(bool abort);
