#pragma once
// Lists held by records, whose records a reset or a load reuses instead of freeing them and
// making them again: a large database holds hundreds of thousands of them.
#include <cstdint>

#include "TOV_RT/Catalog.h"

// Records 1 to Count at their defaults; records that already have those ids are reset in place.
void ResetRecords(TCatalog& list, int32_t count);

// Loads the list as a cleared list would load; each record held whose id comes at its
// position in the stream loads in place. A corrupt list raises EReadError and leaves the list
// empty.
void LoadRecords(TCatalog& list, TMemoryStream& stream);

// A list of TBase that starts with DefaultCount records when the record holding it is reset.
template <class TBase, int32_t DefaultCount>
class TDefaultListOf : public TBase {
public:
    using TBase::TBase;
    // Its load gives the records a cleared list's load gives.
    using TLoadsAsList = TDefaultListOf;
    void ResetContent() override { ResetRecords(*this, DefaultCount); }
    void LoadFromStream(TMemoryStream& stream) override { LoadRecords(*this, stream); }
};
