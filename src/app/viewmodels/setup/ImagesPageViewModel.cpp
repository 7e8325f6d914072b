#include "ImagesPageViewModel.h"

#include "common/Log.h"
#include "services/IAppSettingsService.h"
#include "services/UiDispatcher.h"
#include "snooze/BlockScreenConfig.h"

#include <QPointer>
#include <QThreadPool>

namespace qv {

namespace {

// Folders are told apart as the file system does: by letter case on Linux, not on Windows.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kFolderCase = Qt::CaseSensitive;
#endif

} // namespace

ImagesPageViewModel::ImagesPageViewModel(IAppSettingsService& settings, IBlockScreenPictures& pictures,
    std::shared_ptr<IUiDispatcher> dispatcher, QObject* parent)
    : ViewModelBase(parent)
    , m_settings(settings)
    , m_pictures(pictures)
    , m_dispatcher(dispatcher ? std::move(dispatcher) : std::make_shared<UiDispatcher>())
    , m_sources(new ViewModelList(this))
    , m_builtIn(new ImageSourceOption())
{
    m_sources->Append(m_builtIn);
    StartPreviewLoad(m_builtIn);
    const BlockScreenConfig stored = m_settings.BlockScreen();
    for (const QString& path : stored.ImageFolders) {
        AddFolderOption(path, false);
    }
    if (!stored.ImageFolder.isEmpty() && FindFolderOption(stored.ImageFolder) == nullptr) {
        AddFolderOption(stored.ImageFolder, false);
    }
    MarkSelected(stored);
    m_status = BuildStatus();
}

ImagesPageViewModel::~ImagesPageViewModel() = default;

ViewModelList* ImagesPageViewModel::sources()
{
    StartPreviewLoads();
    return m_sources;
}

void ImagesPageViewModel::StartPreviewLoads()
{
    if (m_previewsWanted) {
        return;
    }
    m_previewsWanted = true;
    for (QObject* row : m_sources->rows()) {
        if (auto* option = qobject_cast<ImageSourceOption*>(row)) {
            StartPreviewLoad(option);
        }
    }
}

ImageSourceOption* ImagesPageViewModel::At(int index) const
{
    return qobject_cast<ImageSourceOption*>(m_sources->at(index));
}

bool ImagesPageViewModel::Contains(const ImageSourceOption* option) const
{
    return option != nullptr && m_sources->rows().contains(const_cast<ImageSourceOption*>(option));
}

ImageSourceOption* ImagesPageViewModel::AddFolderOption(const QString& path, bool atTop)
{
    auto* option = new ImageSourceOption(path);
    if (atTop) {
        m_sources->Insert(0, option);
    } else {
        m_sources->Append(option);
    }
    StartPreviewLoad(option);
    return option;
}

ImageSourceOption* ImagesPageViewModel::FindFolderOption(const QString& path) const
{
    for (QObject* row : m_sources->rows()) {
        auto* option = qobject_cast<ImageSourceOption*>(row);
        if (option != nullptr && !option->isBuiltIn() && option->folderPath().compare(path, kFolderCase) == 0) {
            return option;
        }
    }
    return nullptr;
}

void ImagesPageViewModel::StartPreviewLoad(ImageSourceOption* option)
{
    if (!m_previewsWanted) {
        return; // started with the others when the list is first asked for
    }
    const bool builtIn = option->isBuiltIn();
    const QString path = option->folderPath();
    QPointer<ImagesPageViewModel> self(this);
    QPointer<ImageSourceOption> target(option);
    IBlockScreenPictures* pictures = &m_pictures;
    std::shared_ptr<IUiDispatcher> dispatcher = m_dispatcher;
    QThreadPool::globalInstance()->start([builtIn, path, self, target, pictures, dispatcher] {
        PicturePreview preview;
        try {
            preview = builtIn ? pictures->LoadBuiltInPreview() : pictures->LoadFolderPreview(path);
        } catch (...) {
            Log::Error(QStringLiteral("load picture preview failed"), std::current_exception());
        }
        dispatcher->Post([self, target, preview = std::move(preview)] {
            if (self && target) {
                self->ApplyPreview(target, preview);
            }
        });
    });
}

void ImagesPageViewModel::ApplyPreview(ImageSourceOption* option, const PicturePreview& preview)
{
    option->SetPreview(preview);
    if (!Contains(option)) {
        option->ReleaseThumbnails();
    }
    RefreshStatus();
}

void ImagesPageViewModel::MarkSelected(const BlockScreenConfig& stored)
{
    ImageSourceOption* chosen = m_builtIn;
    if (!stored.UseBuiltInImages && !stored.ImageFolder.isEmpty()) {
        if (ImageSourceOption* folder = FindFolderOption(stored.ImageFolder)) {
            chosen = folder;
        }
    }
    chosen->setIsSelected(true);
}

void ImagesPageViewModel::addFolder(const QString& path)
{
    if (path.trimmed().isEmpty()) {
        return;
    }
    ImageSourceOption* option = FindFolderOption(path);
    if (option == nullptr) {
        option = AddFolderOption(path, true);
        BlockScreenConfig config = m_settings.BlockScreen();
        config.ImageFolders.append(path);
        m_settings.SetBlockScreen(config);
    }
    select(option);
}

void ImagesPageViewModel::select(ImageSourceOption* option)
{
    if (!Contains(option)) {
        return;
    }
    for (QObject* row : m_sources->rows()) {
        if (auto* each = qobject_cast<ImageSourceOption*>(row)) {
            each->setIsSelected(each == option);
        }
    }
    BlockScreenConfig config = m_settings.BlockScreen();
    config.UseBuiltInImages = option->isBuiltIn();
    if (!option->isBuiltIn()) {
        config.ImageFolder = option->folderPath();
    }
    m_settings.SetBlockScreen(config);
    RefreshStatus();
}

void ImagesPageViewModel::remove(ImageSourceOption* option)
{
    if (!Contains(option) || option->isBuiltIn()) {
        return;
    }
    const bool wasSelected = option->isSelected();
    const QString path = option->folderPath();
    option->ReleaseThumbnails();
    m_sources->Remove(option);
    BlockScreenConfig config = m_settings.BlockScreen();
    config.ImageFolders.removeIf([&path](const QString& stored) { return stored.compare(path, kFolderCase) == 0; });
    if (wasSelected) {
        config.ImageFolder.clear();
        config.UseBuiltInImages = true;
    }
    m_settings.SetBlockScreen(config);
    if (wasSelected) {
        select(m_builtIn);
    } else {
        RefreshStatus();
    }
}

QString ImagesPageViewModel::BuildStatus() const
{
    const ImageSourceOption* shown = m_builtIn;
    for (QObject* row : m_sources->rows()) {
        auto* option = qobject_cast<ImageSourceOption*>(row);
        if (option != nullptr && option->isSelected()) {
            shown = option;
            break;
        }
    }
    if (shown->isBuiltIn()) {
        return QStringLiteral("Showing the built-in pictures.");
    }
    QString text = QStringLiteral("Showing “") + shown->name() + QStringLiteral("”. ");
    if (shown->isLoading()) {
        return text + QStringLiteral("Reading the folder…");
    }
    if (shown->pictureCount() == 0) {
        return text + QStringLiteral("No images in that folder.");
    }
    if (shown->pictureCount() == 1) {
        return text + QStringLiteral("1 image found.");
    }
    return text + QString::number(shown->pictureCount()) + QStringLiteral(" images found.");
}

void ImagesPageViewModel::RefreshStatus()
{
    m_status = BuildStatus();
    emit statusChanged();
}

} // namespace qv
