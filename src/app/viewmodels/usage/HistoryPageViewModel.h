#pragma once

#include "storage/AlertKind.h"
#include "viewmodels/ILivePage.h"
#include "viewmodels/ViewModelBase.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace qv {

class AlertStore;
class ArmedActionViewModel;
class IClock;
struct AlertRecord;

// One entry of the history list.
struct HistoryRowViewModel {
    QString Time;
    QString Kind;
    QString KindBrushKey;
    QString Source;
    QString Message;

    // "  ·  " when both the source and the message are there, else empty.
    QString Separator() const;
    bool operator==(const HistoryRowViewModel&) const = default;
};

// The entries of one usage day, newest first.
struct HistoryDayViewModel {
    QString Header;
    std::vector<HistoryRowViewModel> Rows;

    bool operator==(const HistoryDayViewModel&) const = default;
};

// The day groups of the history page: roles "header" and "rows" (one map per row: time, kind,
// kindBrushKey, source, separator, message).
class HistoryDayListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the history page's days")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { HeaderRole = Qt::UserRole + 1, RowsRole };

    explicit HistoryDayListModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_days.size()); }

    const std::vector<HistoryDayViewModel>& Days() const { return m_days; }
    void Reset(std::vector<HistoryDayViewModel> days);

signals:
    void countChanged();

private:
    std::vector<HistoryDayViewModel> m_days;
};

// The "History" page: the newest 300 entries of the alert log grouped by usage day, newest first, and
// a two-click "Clear history". Rebuilds when shown and whenever the log's change count moved.
// UI thread only.
class HistoryPageViewModel : public ViewModelBase, public ILivePage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the composition root")
    Q_PROPERTY(qv::HistoryDayListModel* days READ days CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(qv::ArmedActionViewModel* clearAction READ clearAction CONSTANT)

public:
    static constexpr int kShownEntries = 300;

    // The store and the clock must outlive the view model.
    HistoryPageViewModel(AlertStore& alerts, const IClock& clock, QObject* parent = nullptr);

    void OnShown() override;
    void OnSecond() override;
    void Refresh();

    // The label and the brush key of a kind: "Blocked"/"Danger", "Paused rules"/"Muted", else
    // "Warning"/"Accent".
    static std::pair<QString, QString> KindLabel(AlertKind kind);
    HistoryRowViewModel Row(const AlertRecord& record) const;

    HistoryDayListModel* days() const { return m_days; }
    bool isEmpty() const { return m_isEmpty; }
    ArmedActionViewModel* clearAction() const { return m_clearAction; }

signals:
    void isEmptyChanged();

private:
    AlertStore& m_alerts;
    const IClock& m_clock;
    HistoryDayListModel* m_days = nullptr;
    bool m_isEmpty = false;
    ArmedActionViewModel* m_clearAction = nullptr;
    qint64 m_lastSeen = -1;
};

} // namespace qv
