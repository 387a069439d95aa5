#pragma once
// The names of the game's switches and variables.
#include <string>

#include "TOV_RT/Catalog.h"

// A record that stores only its name (chunk 1, left out when empty).
class TZynNamedItem : public TCatalogItem {
public:
    explicit TZynNamedItem(int32_t id) : TCatalogItem(id) {}
    const TCatalogFields& GetFields() const override;
    std::string GetDisplayName() const { return FormatDisplayName(Id, Name); }
};

class TZynSwitchItem : public TZynNamedItem {
public:
    explicit TZynSwitchItem(int32_t id) : TZynNamedItem(id) { Reset(); }
};

class TZynVariableItem : public TZynNamedItem {
public:
    explicit TZynVariableItem(int32_t id) : TZynNamedItem(id) { Reset(); }
};

class TZynSwitch : public TCheckedCatalogOf<TZynSwitchItem> {
public:
    TZynSwitch() : TCheckedCatalogOf("Invalid switch assignment.") {}
};

class TZynVariable : public TCheckedCatalogOf<TZynVariableItem> {
public:
    TZynVariable() : TCheckedCatalogOf("Invalid variable assignment.") {}
};
