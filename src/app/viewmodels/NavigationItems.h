#pragma once

#include "NavigationPages.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qv {

// The main window's navigation list: the page items in their fixed order under their group headings,
// holding only the items whose page the program has, and a heading only while an item follows it.
// Fixed once made. Roles: `text` (the item's or heading's text), `key` (the page key; empty for a
// heading) and `header` (true for a heading, which cannot be chosen).
class NavigationItems : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the main window's view model")

public:
    enum Role { TextRole = Qt::UserRole + 1, KeyRole, HeaderRole };

    explicit NavigationItems(const NavigationPages& pages, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of the first item whose key equals the key (ordinal, case-sensitive), or -1.
    Q_INVOKABLE int indexOfKey(const QString& key) const;
    // The key of the item in the row: empty for a heading or a row out of range.
    Q_INVOKABLE QString keyAt(int row) const;

private:
    struct Item {
        QString text;
        QString key;
        bool header = false;
    };
    std::vector<Item> m_items;
};

} // namespace qv
