#include "QmlModule.h"

#include "interventions/PictureShelf.h"
#include "windows/BlockPictureProvider.h"

#include <QQmlEngine>

namespace qv {

void QmlModule::Prepare(QQmlEngine& engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (engine.imageProvider(QString::fromLatin1(PictureShelf::kProviderId)) == nullptr) {
        engine.addImageProvider(QString::fromLatin1(PictureShelf::kProviderId), new BlockPictureProvider);
    }
}

} // namespace qv
