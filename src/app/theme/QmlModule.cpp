#include "QmlModule.h"

#include "interventions/BlockPictureProvider.h"
#include "interventions/PictureShelf.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

// Links the library's static QML plugin into every program that uses this file, which registers
// the module's C++ types with the QML type system.
Q_IMPORT_QML_PLUGIN(QuintavelPlugin)

namespace qv {

void QmlModule::Prepare(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (engine.imageProvider(QString::fromLatin1(PictureShelf::kProviderId)) == nullptr) {
        engine.addImageProvider(QString::fromLatin1(PictureShelf::kProviderId), new BlockPictureProvider);
    }
}

} // namespace qv
