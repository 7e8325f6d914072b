#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace qv {

// A label and a value row of a dashboard tile.
struct DashboardLine {
    QString Label;
    QString Value;

    bool operator==(const DashboardLine&) const = default;
};

// A progress bar of a dashboard tile, in seconds (1 of 1 on a blocked rule).
struct DashboardBar {
    QString Caption;
    double Value = 0;
    double Max = 1;
    bool Over = false;

    bool HasCaption() const { return !Caption.isEmpty(); }
    bool operator==(const DashboardBar&) const = default;
};

enum class DashboardTileKind : int { Rule = 0, Alarm = 1, DailyLimit = 2, SessionLimit = 3 };

// One tile of the home page's dashboard: an enabled alarm, rule or time limit, updated in place from
// one refresh to the next while its thing stays listed.
class DashboardTileViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard")
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString page READ page CONSTANT)
    Q_PROPERTY(bool isAlarm READ isAlarm CONSTANT)
    Q_PROPERTY(bool isDailyLimit READ isDailyLimit CONSTANT)
    Q_PROPERTY(bool isSessionLimit READ isSessionLimit CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool hasFirstLine READ hasFirstLine NOTIFY firstLineChanged)
    Q_PROPERTY(QString firstLabel READ firstLabel NOTIFY firstLineChanged)
    Q_PROPERTY(QString firstValue READ firstValue NOTIFY firstLineChanged)
    Q_PROPERTY(bool hasSecondLine READ hasSecondLine NOTIFY secondLineChanged)
    Q_PROPERTY(QString secondLabel READ secondLabel NOTIFY secondLineChanged)
    Q_PROPERTY(QString secondValue READ secondValue NOTIFY secondLineChanged)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY noteChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(bool hasCountdown READ hasCountdown NOTIFY countdownChanged)
    Q_PROPERTY(QString countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool countdownOver READ countdownOver NOTIFY countdownOverChanged)
    Q_PROPERTY(bool hasBars READ hasBars NOTIFY barsChanged)
    // One map per bar: caption, hasCaption, value, max, over.
    Q_PROPERTY(QVariantList bars READ barsValue NOTIFY barsChanged)

public:
    DashboardTileViewModel(
        QString key, DashboardTileKind kind, QString page, std::optional<qint64> ruleId, QObject* parent = nullptr);

    const QString& key() const { return m_key; }
    DashboardTileKind Kind() const { return m_kind; }
    const QString& page() const { return m_page; }
    std::optional<qint64> RuleId() const { return m_ruleId; }
    bool isAlarm() const { return m_kind == DashboardTileKind::Alarm; }
    bool isDailyLimit() const { return m_kind == DashboardTileKind::DailyLimit; }
    bool isSessionLimit() const { return m_kind == DashboardTileKind::SessionLimit; }

    const QString& name() const { return m_name; }
    const std::optional<DashboardLine>& FirstLine() const { return m_firstLine; }
    const std::optional<DashboardLine>& SecondLine() const { return m_secondLine; }
    const std::optional<QString>& Note() const { return m_note; }
    const std::optional<QString>& Countdown() const { return m_countdown; }
    bool countdownOver() const { return m_countdownOver; }
    // The bar list; replaced as a whole, so a new list is a new identity.
    const std::shared_ptr<const std::vector<DashboardBar>>& Bars() const { return m_bars; }

    bool hasFirstLine() const { return m_firstLine.has_value(); }
    QString firstLabel() const { return m_firstLine ? m_firstLine->Label : QString(); }
    QString firstValue() const { return m_firstLine ? m_firstLine->Value : QString(); }
    bool hasSecondLine() const { return m_secondLine.has_value(); }
    QString secondLabel() const { return m_secondLine ? m_secondLine->Label : QString(); }
    QString secondValue() const { return m_secondLine ? m_secondLine->Value : QString(); }
    bool hasNote() const { return m_note.has_value(); }
    QString note() const { return m_note.value_or(QString()); }
    bool hasCountdown() const { return m_countdown.has_value(); }
    QString countdown() const { return m_countdown.value_or(QString()); }
    bool hasBars() const { return !m_bars->empty(); }
    QVariantList barsValue() const;

    void SetName(const QString& name);
    void SetFirstLine(const std::optional<DashboardLine>& line);
    void SetSecondLine(const std::optional<DashboardLine>& line);
    void SetNote(const std::optional<QString>& note);
    void SetCountdown(const std::optional<QString>& countdown);
    void SetCountdownOver(bool over);
    void SetBars(std::shared_ptr<const std::vector<DashboardBar>> bars);
    void Update(const QString& name, const std::optional<DashboardLine>& first,
        const std::optional<DashboardLine>& second, const std::optional<QString>& note);

    // The shared empty bar list.
    static const std::shared_ptr<const std::vector<DashboardBar>>& NoBars();

signals:
    void nameChanged();
    void firstLineChanged();
    void secondLineChanged();
    void noteChanged();
    void countdownChanged();
    void countdownOverChanged();
    void barsChanged();

private:
    const QString m_key;
    const DashboardTileKind m_kind;
    const QString m_page;
    const std::optional<qint64> m_ruleId;
    QString m_name;
    std::optional<DashboardLine> m_firstLine;
    std::optional<DashboardLine> m_secondLine;
    std::optional<QString> m_note;
    std::optional<QString> m_countdown;
    bool m_countdownOver = false;
    std::shared_ptr<const std::vector<DashboardBar>> m_bars;
};

// One group of dashboard tiles with its link to its page.
class DashboardGroupViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString page READ page CONSTANT)
    Q_PROPERTY(QString action READ action CONSTANT)
    Q_PROPERTY(QObject* tiles READ tiles CONSTANT)
    Q_PROPERTY(bool hasTiles READ hasTiles NOTIFY hasTilesChanged)

public:
    DashboardGroupViewModel(QString title, QString page, QString action, QObject* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& page() const { return m_page; }
    const QString& action() const { return m_action; }
    QObject* tiles() const;
    bool hasTiles() const { return m_hasTiles; }

    // The tiles shown, in order.
    std::vector<DashboardTileViewModel*> Tiles() const;
    // Shows these tiles; the collection changes only when the objects or their order differ.
    void Sync(const std::vector<DashboardTileViewModel*>& tiles);

signals:
    void hasTilesChanged();

private:
    const QString m_title;
    const QString m_page;
    const QString m_action;
    class ObjectListModel* m_tiles = nullptr;
    bool m_hasTiles = false;
};

} // namespace qv
