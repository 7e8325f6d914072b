#pragma once

#include "ImageSourceOption.h"
#include "viewmodels/ViewModelBase.h"
#include "viewmodels/ViewModelList.h"

#include <QString>
#include <memory>

namespace qv {

class IAppSettingsService;
class IBlockScreenPictures;
class IUiDispatcher;
struct BlockScreenConfig;

// The picture folders of the block screen: the built-in set and the folders the user added, each with
// its count and thumbnails (decoded on the thread pool, one load per source), the one the block screen
// draws from selected. Every action is stored at once in the block-screen settings (which source is
// used, the folder chosen last and the folders added). Made once and kept for the run. UI thread only.
//
// The thumbnails are decoded only once the list is first asked for (the page's view binds to it), so a
// program that never shows the page never holds them; until then every source reads as loading.
class ImagesPageViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::ViewModelList* sources READ sources CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    // Everything given must outlive the view model. dispatcher: how loaded previews reach the UI
    // thread; none: the program's UI dispatcher.
    ImagesPageViewModel(IAppSettingsService& settings, IBlockScreenPictures& pictures,
        std::shared_ptr<IUiDispatcher> dispatcher = nullptr, QObject* parent = nullptr);
    ~ImagesPageViewModel() override;

    // The sources; the first call starts their preview loads.
    ViewModelList* sources();
    QString status() const { return m_status; }
    ImageSourceOption* BuiltIn() const { return m_builtIn; }
    ImageSourceOption* At(int index) const;

    // Adds the folder when no listed folder has that path (letter case aside), at the top, and selects
    // it. A blank path does nothing.
    Q_INVOKABLE void addFolder(const QString& path);
    // Makes the option the block screen's source.
    Q_INVOKABLE void select(qv::ImageSourceOption* option);
    // Removes a folder option; nothing for the built-in one.
    Q_INVOKABLE void remove(qv::ImageSourceOption* option);

    // "Showing the built-in pictures." or "Showing “<name>”. " and the selected folder's state.
    QString BuildStatus() const;

signals:
    void statusChanged();

private:
    ImageSourceOption* AddFolderOption(const QString& path, bool atTop);
    void StartPreviewLoad(ImageSourceOption* option);
    void StartPreviewLoads();
    void ApplyPreview(ImageSourceOption* option, const PicturePreview& preview);
    ImageSourceOption* FindFolderOption(const QString& path) const;
    void MarkSelected(const BlockScreenConfig& stored);
    void RefreshStatus();
    bool Contains(const ImageSourceOption* option) const;

    IAppSettingsService& m_settings;
    IBlockScreenPictures& m_pictures;
    std::shared_ptr<IUiDispatcher> m_dispatcher;
    ViewModelList* m_sources;
    ImageSourceOption* m_builtIn;
    QString m_status;
    bool m_previewsWanted = false; // the list was asked for: loads start, now and for every new source
};

} // namespace qv
