#pragma once
// Walks of the database window that tests share: each of its tabs, and each tab of the page shown.
#include <functional>
#include <string>
#include <vector>

#include <QTabWidget>

#include <gtest/gtest.h>

#include "controls/TabControl.h"
#include "database/DataBaseForm.h"

// Each tab of the shown window in turn, shown as a click on it shows it; Visit gets the tab and
// its caption.
inline void ForEachDataBaseTab(TFormDataBase& window, const std::function<void(TDataBaseTab, const std::string&)>& visit)
{
    auto* tabs = window.findChild<TTabControl*>("TabControl");
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < kDataBaseTabCount; ++tab) {
        const std::string caption = tabs->Tabs().value(tab).toStdString();
        SCOPED_TRACE(caption);
        tabs->SetTabIndex(tab);
        window.TabControlChange();
        visit(static_cast<TDataBaseTab>(tab), caption);
    }
}

// Each tab of the tab widgets and tab controls that the window shows now, in turn; Visit after
// each.
inline void ForEachPageTab(TFormDataBase& window, const std::function<void()>& visit)
{
    for (QTabWidget* pages : window.findChildren<QTabWidget*>())
        for (int index = 0; index < pages->count(); ++index) {
            SCOPED_TRACE(pages->tabText(index).toStdString());
            pages->setCurrentIndex(index);
            visit();
        }
    // A tab control rebuilds what it holds: found again by name at each tab.
    std::vector<QString> names;
    if (window.Page())
        for (TTabControl* pages : window.Page()->findChildren<TTabControl*>())
            names.push_back(pages->objectName());
    for (const QString& name : names)
        for (int index = 0;; ++index) {
            auto* pages = window.Page()->findChild<TTabControl*>(name);
            if (!pages || index >= pages->Tabs().size())
                break;
            SCOPED_TRACE(pages->Tabs().value(index).toStdString());
            pages->SetTabIndex(index);
            emit pages->OnChange();
            visit();
        }
}
