#pragma once

#include "ImagesPageViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace qv {

// The desktop's folder picker for QML pages, which have none of their own here: opens it without
// blocking the UI thread and hands the chosen folder's local path to the picture folders page. A
// cancelled picker changes nothing; a failure is logged as "add pictures folder failed". UI thread.
class FolderPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Shows a picker with the title and calls back once with the chosen folder, or an empty text.
    using Picker = std::function<void(const QString& title, std::function<void(const QString& folder)> chosen)>;

    explicit FolderPicker(QObject* parent = nullptr);

    Q_INVOKABLE void pickInto(qv::ImagesPageViewModel* page, const QString& title);

    // Replaces the desktop's picker (tests); empty restores it.
    static void UsePicker(Picker picker);
};

} // namespace qv
