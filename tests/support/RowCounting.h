#pragma once
// A model and a delegate that count what a view asks of its rows: a box or list of thousands of
// records must show without reading or sizing each of them.
#include <QModelIndex>
#include <QSize>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVariant>

// Counts the reads of its rows' texts.
class TCountingModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            ++TextReads;
        return QStandardItemModel::data(index, role);
    }

    mutable int TextReads = 0;
};

// Counts the rows it is asked to size.
class TCountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++Sized;
        return QStyledItemDelegate::sizeHint(option, index);
    }

    mutable int Sized = 0;
};
