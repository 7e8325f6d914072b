#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace qv {

// The page templates: which view shows a view model of which type, declared once for the program, so
// that any host given a page view model (the main window's page host, the rules page showing its rule
// editor) builds the right view. One instance per QML engine, which QML reaches as the singleton
// `PageTemplates`; the built-in templates map each page view model to its view under qml/pages/ and
// are in force from the start.
//
// A template matches a view model of its type or of a type derived from it; a view whose file is not
// in the program yet matches nothing.
class PageTemplates : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Made only through Of (QML then asks create), so that each engine has exactly one.
    explicit PageTemplates(QObject* parent);

    // The engine's instance, made on first use and owned by the engine.
    static PageTemplates* Of(QQmlEngine& engine);
    // The QML singleton: the engine's instance.
    static PageTemplates* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Adds (or replaces) the template of a view-model type, named by its class name as the meta-object
    // gives it ("qv::HomePageViewModel").
    void Register(const QString& viewModelClass, const QUrl& view);

    // The view for the view model: the template of its own type, else of the nearest base type that
    // has one; an empty address when none matches or the view model is null.
    Q_INVOKABLE QUrl viewFor(QObject* viewModel) const;

private:
    QHash<QString, QUrl> m_templates;
};

} // namespace qv
