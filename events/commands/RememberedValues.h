#pragma once
// What a command dialog remembers from its last OK for the next new command: only what a control
// stood for. A value the edited line gave that no control can show (a kind no button stands for,
// a number past an edit's bounds, a row past a list, a flag neither 0 nor 1) is written back as
// read, or replaced as its control prescribes, but leaves the remembered value as it was, so that
// a new command never starts from it.
//
// The dialog watches its working values, recalls the remembered ones when shown, reads the line,
// shows its controls through Refresh, and on OK remembers:
//   FRemembered.Recall(FValues, EvCmd11030Remembered);
//   ... the line's parameters into FValues ...
//   FRemembered.Refresh([this] { ... fill the controls ... });
//   FRemembered.Remember(EvCmd11030Remembered, FValues);
// What changes outside a refresh is the line's doing or the user's; what a refresh changes is
// the program's, and the value it replaced is the one that counts.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TKeptDialValue;
class TKeptFlag;

class TRememberedValues {
public:
    TRememberedValues() = default;
    TRememberedValues(const TRememberedValues&) = delete;
    TRememberedValues& operator=(const TRememberedValues&) = delete;

    // Value, one of the dialog's working values, shows in its control when Shows answers true
    // for it. Shows is asked on OK, when the controls have their final rows and bounds.
    void Watch(int32_t& value, std::function<bool(int32_t)> shows);
    // A kept value holds what was read until the user changes its control.
    void Watch(const TKeptDialValue& kept);
    void Watch(const TKeptFlag& kept);
    // First and second, both watched, are one thing (a range, minutes and seconds): when either
    // is not shown, neither is remembered.
    void Together(const int32_t& first, const int32_t& second);

    // Working := Remembered, as the dialog is shown. A dialog that recalls several records
    // recalls them all before it reads the line.
    template <class T>
    void Recall(T& working, const T& remembered)
    {
        working = remembered;
        NoteRecalled();
    }

    // Fills the controls. What Show changes (a fallback for what a control cannot show) is the
    // program's: the value it replaces is the one that counts. A refresh inside another is part
    // of it.
    void Refresh(const std::function<void()>& show);

    // Remembered := Working, except that each watched value that no control can show, as the
    // line or the user last set it, is taken as it was recalled. Working is left as it is.
    template <class T>
    void Remember(T& remembered, T& working)
    {
        const TRecalledInPlace recalled(*this);
        remembered = working;
    }

private:
    struct TEntry {
        int32_t* Value;
        std::function<bool(int32_t)> Shows;
        int32_t Recalled = 0;
        int32_t Seen = 0;  // as the last refresh left it
        int32_t Set = 0;   // as last set outside a refresh: recalled, read from the line, or the user's
    };

    // Puts, for its lifetime, the recalled value in place of each working value set to what no
    // control shows.
    class TRecalledInPlace {
    public:
        explicit TRecalledInPlace(TRememberedValues& values);
        ~TRecalledInPlace();
        TRecalledInPlace(const TRecalledInPlace&) = delete;
        TRecalledInPlace& operator=(const TRecalledInPlace&) = delete;

    private:
        std::vector<std::pair<int32_t*, int32_t>> FWorking;
    };

    void NoteRecalled();
    // The changes made since the last refresh: the line's before the first, the user's after.
    void TakeChanges();

    std::vector<TEntry> FEntries;
    std::vector<std::pair<const int32_t*, const int32_t*>> FTogether;
    bool FRefreshing = false;
};
