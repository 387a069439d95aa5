#pragma once
// What a list tells the record code while it makes records, on the list's thread.
class TCatalogBaseItem;

struct TCatalogMaking {
    // The record a list has just made for loading: its constructor reset it, so its load does
    // not reset it again.
    static thread_local const TCatalogBaseItem* JustMade;
    // Whether the record being constructed is one a list loads at once.
    static thread_local bool ForLoad;
    // Whether a list is constructing a record: the records inside it were reset by their own
    // constructors, so the reset of its constructor leaves them alone.
    static thread_local bool InList;
};
