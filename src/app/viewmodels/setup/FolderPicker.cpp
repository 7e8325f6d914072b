#include "FolderPicker.h"

#include "ImagesPageViewModel.h"
#include "common/Log.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QUrl>
#include <exception>

namespace qv {
namespace {

FolderPicker::Picker& Override()
{
    static FolderPicker::Picker picker;
    return picker;
}

// The desktop's own dialog, opened and left to the event loop.
void DesktopPicker(const QString& title, std::function<void(const QString&)> chosen)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("no folder picker without a widgets application");
    }
    auto* dialog = new QFileDialog(nullptr, title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    QObject::connect(dialog, &QFileDialog::urlSelected, dialog,
        [chosen](const QUrl& url) { chosen(url.isLocalFile() ? url.toLocalFile() : QString()); });
    dialog->open();
}

} // namespace

FolderPicker::FolderPicker(QObject* parent)
    : QObject(parent)
{
}

void FolderPicker::UsePicker(Picker picker)
{
    Override() = std::move(picker);
}

void FolderPicker::pickInto(ImagesPageViewModel* page, const QString& title)
{
    if (page == nullptr) {
        return;
    }
    QPointer<ImagesPageViewModel> target(page);
    auto chosen = [target](const QString& folder) {
        if (target == nullptr || folder.isEmpty()) {
            return;
        }
        try {
            target->addFolder(folder);
        } catch (...) {
            Log::Error(QStringLiteral("add pictures folder failed"), std::current_exception());
        }
    };
    try {
        if (Override()) {
            Override()(title, chosen);
        } else {
            DesktopPicker(title, chosen);
        }
    } catch (...) {
        Log::Error(QStringLiteral("add pictures folder failed"), std::current_exception());
    }
}

} // namespace qv
