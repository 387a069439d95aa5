#pragma once
// What the tests of Qt's own file dialogs share: the French texts the programs load, the rows a
// shown dialog lists, and what it shows cut.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "platform/qt/QtPlatform.h"

// Qt's French texts while a test runs, as the programs install them.
struct TFrenchQtTexts {
    std::unique_ptr<QTranslator> Translator{InstallFrenchQtTexts()};
};

// Gives the file or folder the time of its last change that a dialog shows.
inline void SetLastWriteTime(const std::filesystem::path& path, const QDateTime& time)
{
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(std::chrono::sys_seconds(
                                               std::chrono::seconds(time.toSecsSinceEpoch()))));
}

// The application's font at Pixels high while a test runs (TovPatcher's windows are at 12),
// unchanged for 0; the font it had afterwards.
struct TApplicationFont {
    explicit TApplicationFont(int pixels)
    {
        QFont font = Saved;
        if (pixels > 0)
            font.setPixelSize(pixels);
        QApplication::setFont(font);
    }
    ~TApplicationFont() { QApplication::setFont(Saved); }
    QFont Saved = QApplication::font();
};

// An entry of the details list as shown: its size, type and date.
struct TShownEntry {
    std::string Size, Type, Date;
    bool operator==(const TShownEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TShownEntry& entry)
{
    return out << "{" << entry.Size << " | " << entry.Type << " | " << entry.Date << "}";
}

// Shows the dialog's details, waits until its folder lists every awaited name with its type,
// and gives the rows by name.
inline std::map<std::string, TShownEntry> ShownEntries(QFileDialog& dialog, const std::vector<std::string>& awaited)
{
    dialog.setViewMode(QFileDialog::Detail);
    auto* view = dialog.findChild<QTreeView*>("treeView");
    std::map<std::string, TShownEntry> rows;
    const auto read = [&] {
        rows.clear();
        const QModelIndex root = view->rootIndex();
        const auto cell = [&](int row, int column) {
            return view->model()->index(row, column, root).data().toString().toStdString();
        };
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            if (!cell(row, 2).empty())
                rows[cell(row, 0)] = {cell(row, 1), cell(row, 2), cell(row, 3)};
        for (const std::string& name : awaited)
            if (!rows.contains(name))
                return false;
        return true;
    };
    EXPECT_TRUE(view && QTest::qWaitFor(read)) << "the dialog never listed its folder";
    QTest::qWait(20);  // the columns follow what was listed
    return rows;
}

// What the dialog shows cut, for a folder of usual names: a caption or a column narrower than
// what it shows, a column past the list's right edge, a list that another control covers, a
// place narrower than its name.
inline std::vector<std::string> CutTexts(QFileDialog& dialog)
{
    std::vector<std::string> faults;
    auto* view = dialog.findChild<QTreeView*>("treeView");
    const QHeaderView& header = *view->header();
    const QAbstractItemView& rows = *view;
    for (int column = 0; column < header.count(); ++column) {
        const std::string caption = header.model()->headerData(column, Qt::Horizontal).toString().toStdString();
        if (header.sectionSize(column) < header.sectionSizeHint(column))
            faults.push_back("the caption « " + caption + " » is cut");
        if (header.sectionSize(column) < rows.sizeHintForColumn(column))
            faults.push_back("the column « " + caption + " » cuts what it shows");
    }
    if (header.length() > view->viewport()->width())
        faults.push_back("the columns reach " + std::to_string(header.length() - view->viewport()->width()) +
                         " pixels past the list");
    if (view->viewport()->visibleRegion() != QRegion(view->viewport()->rect()))
        faults.push_back("the list is partly covered");
    auto* places = dialog.findChild<QListView*>("sidebar");
    const QAbstractItemView& placeRows = *places;
    if (places->viewport()->width() < placeRows.sizeHintForColumn(0))
        faults.push_back("the places are cut");
    return faults;
}
