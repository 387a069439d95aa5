// Map tree files: any bytes load or raise EReadError, the order only ever points at entries, and
// what loads saves and loads back.
#include "TOV_RT/ZD_MapTree.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Load(TZynMapTree& tree, std::string bytes)
{
    TMemoryStream stream(std::move(bytes));
    try {
        tree.LoadTreeFromStream(stream);
    } catch (const EReadError&) {
        return false;
    }
    return true;
}

std::string Save(TZynMapTree& tree)
{
    TMemoryStream stream;
    tree.SaveTreeToStream(stream);
    return stream.TakeBytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TZynMapTree tree;
    const bool loaded = Load(tree, std::string(reinterpret_cast<const char*>(data), size));
    for (const TZynMapTreeItem* item : tree.Order)
        Check(tree.TCatalogOf::FindItem(item->Id) == item);
    if (!loaded)
        return 0;
    TZynMapTree again;
    Check(Load(again, Save(tree)));
    const std::string saved = Save(again);
    TZynMapTree third;
    Check(Load(third, saved) && Save(third) == saved);
    // Deleting every listed entry leaves no entry listed.
    while (!again.Order.empty())
        again.DeleteItem(again.Order.front()->Id);
    return 0;
}
