#pragma once

#include "services/IBlockScreenPictures.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>
#include <QStringList>

namespace qv {

// One source of block-screen pictures on the picture folders page: the built-in set or a folder the
// user added, with how many pictures it has and the thumbnails of the first ones (while it loads, none).
// The thumbnails are served to QML as "image://blockpicture/<key>" addresses and released with the
// option. UI thread only.
class ImageSourceOption : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the picture folders page")
    Q_PROPERTY(QString folderPath READ folderPath CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool isBuiltIn READ isBuiltIn CONSTANT)
    Q_PROPERTY(bool isSelected READ isSelected WRITE setIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int pictureCount READ pictureCount NOTIFY pictureCountChanged)
    Q_PROPERTY(QStringList thumbnails READ thumbnails NOTIFY thumbnailsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(int moreCount READ moreCount NOTIFY moreCountChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(QString moreText READ moreText NOTIFY moreTextChanged)

public:
    static constexpr const char* kBuiltInName = "Built-in pictures";

    // The built-in set.
    explicit ImageSourceOption(QObject* parent = nullptr);
    // A folder, named after the last folder of its path.
    explicit ImageSourceOption(QString folderPath, QObject* parent = nullptr);
    ~ImageSourceOption() override;

    QString folderPath() const { return m_folderPath; }
    QString name() const { return m_name; }
    bool isBuiltIn() const { return m_isBuiltIn; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool value);
    bool isLoading() const { return m_isLoading; }
    int pictureCount() const { return m_pictureCount; }
    QStringList thumbnails() const;
    int ThumbnailCount() const { return static_cast<int>(m_thumbnailKeys.size()); }
    bool isEmpty() const { return !m_isLoading && m_pictureCount == 0; }
    int moreCount() const { return m_pictureCount - ThumbnailCount(); }
    bool hasMore() const { return moreCount() > 0; }
    // "+3 more".
    QString moreText() const { return QStringLiteral("+") + QString::number(moreCount()) + QStringLiteral(" more"); }

    // Takes the loaded preview: the count and the thumbnails; the option is loaded from then on.
    void SetPreview(const PicturePreview& preview);
    // Lets go of every thumbnail.
    void ReleaseThumbnails();

    // The name shown for a folder: the last folder of the path once trailing slashes and backslashes
    // are gone; the path itself when that leaves nothing.
    static QString NameOf(const QString& folderPath);

signals:
    void isSelectedChanged();
    void isLoadingChanged();
    void pictureCountChanged();
    void thumbnailsChanged();
    void isEmptyChanged();
    void moreCountChanged();
    void hasMoreChanged();
    void moreTextChanged();

private:
    const QString m_folderPath;
    const QString m_name;
    const bool m_isBuiltIn;
    bool m_isSelected = false;
    bool m_isLoading = true;
    int m_pictureCount = 0;
    QStringList m_thumbnailKeys; // keys on the picture shelf
};

} // namespace qv
