#pragma once
// What the database page tests share: a database and a project inside the editor, and a page
// held in a host window as the database window holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <QWidget>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/SmartListBox.h"
#include "database/DataBaseBase.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/WindowTesting.h"

// The globals of a fresh database and a project open, as the editor has them.
class DataBaseFixture : public ::testing::Test {
protected:
    DataBaseFixture() { SetInsideEditor(true); }
    ~DataBaseFixture() override { SetInsideEditor(false); }

    // Count records in Table, named Prefix and their id.
    static void Named(TCatalog& table, int32_t count, const std::string& prefix)
    {
        table.SetCount(count);
        for (int32_t id = 1; id <= count; ++id)
            table.FindItem(id)->Name = prefix + std::to_string(id);
    }

    // The database read back from its own bytes, as a project opens: each record stays stored
    // until something decodes it.
    void ReloadFromOwnBytes()
    {
        TMemoryStream saved;
        DataBase.SaveToStream(saved);
        saved.SetPosition(0);
        DataBase.Reset();
        DataBase.LoadFromStream(saved);
    }

    TZynDataBase DataBase;
    TProjectFixture Project;
};

// A page of class TPage in Host, the size of a page in the database window. Put it after the
// base that holds the database, so that the page goes before the database does.
template <class TPage>
class TPageHost {
protected:
    TPageHost() { Host.resize(769, 451); }

    // Creates a page of class TMade in Host and shows both; Prepare runs on the page before it
    // shows.
    template <class TMade = TPage>
    TMade& Open(const std::type_identity_t<std::function<void(TMade&)>>& prepare = {})
    {
        auto page = std::make_unique<TMade>(&Host);
        TMade& made = *page;
        Page = std::move(page);
        made.setParent(&Host, Qt::Widget);
        made.resize(Host.size());
        made.OnModified = [this](TFormDataBaseBase*) { ++Modifications; };
        if (prepare)
            prepare(made);
        made.show();
        Host.show();
        return made;
    }
    template <class T = QWidget>
    T* Get(const std::string& name)
    {
        return Control<T>(*Page, name.c_str());
    }
    // Shows the record of this id as a click on its row does (the ids run from 1).
    void Select(int32_t id)
    {
        Get<TSmartListBox>("DataList")->SetItemIndex(id - 1);
        Page->DataListClick();
    }

    QWidget Host;
    std::unique_ptr<TPage> Page;
    int Modifications = 0;
};

template <class TPage>
class PageFixture : public DataBaseFixture, public TPageHost<TPage> {};
