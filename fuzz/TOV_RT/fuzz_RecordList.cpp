// Records and lists come from project files and the clipboard: any bytes must load or raise
// EReadError, and what loaded must save, reload and save again to the same bytes. The first byte
// picks the record class; the rest is its stored form, then a clipboard block.
#include <cstdint>
#include <string>

#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Switch.h"
#include "TOV_RT/ZD_System.h"
#include "TOV_RT/ZD_Vocabulary.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Clipboard.h"

namespace {

template <class T>
std::string Saved(T& stored)
{
    TMemoryStream stream;
    stored.SaveToStream(stream);
    return stream.TakeBytes();
}

// Loads a fresh T from the bytes; when they load, saving, reloading and saving again agrees.
template <class T>
void RoundTrip(const std::string& bytes, void (*beforeSave)(T&) = nullptr)
{
    T first;
    TMemoryStream stream(bytes);
    try {
        first.LoadFromStream(stream);
    } catch (const EReadError&) {
        return;
    }
    if (beforeSave)
        beforeSave(first);
    const std::string once = Saved(first);
    T second;
    TMemoryStream again(once);
    second.LoadFromStream(again);
    Check(again.AtEnd());
    if (beforeSave)
        beforeSave(second);
    Check(Saved(second) == once);
}

// The save counter rises with every save.
void HoldCounter(TZynSystem& system) { system.SaveCount = 0; }

// Animations are encoded afresh, not saved from the bytes they were read from.
void ModifyAll(TZynAnimation& animations)
{
    for (int32_t i = 0; i < animations.Count(); ++i)
        animations.GetItem(i)->Modified = true;
}

// A list's check raises exactly when its load does, and reads as far.
template <class T>
void CheckAgreesWithLoad(const std::string& bytes)
{
    T loaded, checked;
    TMemoryStream load(bytes), check(bytes);
    bool loads = true, checks = true;
    try {
        loaded.LoadFromStream(load);
    } catch (const EReadError&) {
        loads = false;
    }
    try {
        checked.CheckStream(check);
    } catch (const EReadError&) {
        checks = false;
    }
    Check(loads == checks);
    Check(!loads || load.Position() == check.Position());
}

template <class T>
void PasteInto(T& target, const std::string& held, uint32_t format)
{
    Clipboard().SetData(format, held);
    try {
        target.PasteFromClipboard(format);
    } catch (const EReadError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        RoundTrip<TZynEvent>(bytes);
        break;
    case 1:
        RoundTrip<TZynSystem>(bytes, &HoldCounter);
        break;
    case 2:
        RoundTrip<TZynVocabulary>(bytes);
        break;
    case 3:
        RoundTrip<TZynSwitch>(bytes);
        break;
    case 4:
        RoundTrip<TZynAnimation>(bytes, &ModifyAll);
        CheckAgreesWithLoad<TZynAnimationPattern>(bytes);
        break;
    default: {
        // The same bytes as clipboard blocks: records into a list, one page, one record.
        TZynEvent events;
        events.Reset(3);
        Clipboard().SetData(kClipboardEventPage, bytes);
        try {
            const int32_t pasted = events.PasteFromClipboard(kClipboardEventPage, 1);
            Check(pasted >= 0 && events.Count() <= 1 + pasted + 2);
        } catch (const EReadError&) {
            Check(events.Count() == 3);
        }
        TZynEventPageItem page(1);
        PasteInto(page, bytes, kClipboardEventPage);
        Check(page.Commands.Count() > 0);
        TZynSystem system;
        PasteInto(system, bytes, 565);
        break;
    }
    }
    return 0;
}
