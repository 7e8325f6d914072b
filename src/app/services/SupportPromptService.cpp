#include "SupportPromptService.h"

#include "common/IClock.h"
#include "storage/AppDatabase.h"
#include "storage/SettingKeys.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QTimeZone>

namespace qv {

SupportPromptService::SupportPromptService(AppDatabase& database, const IClock& clock, Opener opener)
    : m_database(database)
    , m_clock(clock)
    , m_opener(std::move(opener))
{
}

QString SupportPromptService::FormatMoment(const QDateTime& moment)
{
    const int offset = moment.offsetFromUtc();
    const int absOffset = offset < 0 ? -offset : offset;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("0000")
        + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2")
              .arg(absOffset / 3600, 2, 10, QLatin1Char('0'))
              .arg(absOffset / 60 % 60, 2, 10, QLatin1Char('0'));
}

QDateTime SupportPromptService::ParseMoment(const QString& text)
{
    // Date, time with optional fraction (any number of digits), and an offset or "Z".
    static const QRegularExpression form(QStringLiteral(
        "^\\s*(\\d{4}-\\d{2}-\\d{2})T(\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,9}))?(Z|[+-]\\d{2}:\\d{2})?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return {};
    }
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    QTime time = QTime::fromString(match.captured(2), Qt::ISODate);
    if (!date.isValid() || !time.isValid()) {
        return {};
    }
    const QString fraction = match.captured(3);
    if (!fraction.isEmpty()) {
        time = time.addMSecs(QString(fraction + QStringLiteral("000")).left(3).toInt());
    }
    const QString zone = match.captured(4);
    int offset = 0;
    if (!zone.isEmpty() && zone != QLatin1String("Z")) {
        offset = (zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60) * (zone.startsWith(u'-') ? -1 : 1);
    } else if (zone.isEmpty()) {
        return QDateTime(date, time, QTimeZone::systemTimeZone()); // no offset: local time
    }
    return QDateTime(date, time, QTimeZone(offset));
}

void SupportPromptService::PutOff(const QDateTime& now)
{
    m_database.SetSetting(SettingKeys::SupportPromptNext, FormatMoment(now.addDays(kPutOffDays)));
}

bool SupportPromptService::IsDue()
{
    if (!m_database.GetSetting(SettingKeys::SupportPromptDone).isNull()) {
        return false;
    }
    const QDateTime now = m_clock.GetUtcNow();
    const QString stored = m_database.GetSetting(SettingKeys::SupportPromptNext);
    const QDateTime next = stored.isNull() ? QDateTime() : ParseMoment(stored);
    if (!next.isValid()) {
        // Missing, or unreadable (which would otherwise fail every check for good): start afresh.
        PutOff(now);
        return false;
    }
    return now >= next;
}

void SupportPromptService::Record(SupportPromptAnswer answer)
{
    if (answer == SupportPromptAnswer::RemindLater) {
        PutOff(m_clock.GetUtcNow());
    } else {
        m_database.SetSetting(SettingKeys::SupportPromptDone, QStringLiteral("1"));
    }
}

void SupportPromptService::MaybeShow(const Ask& ask, Done done)
{
    if (!IsDue()) {
        done(false, SupportPromptAnswer::Donate);
        return;
    }
    ask([this, done = std::move(done)](SupportPromptAnswer answer) {
        Record(answer);
        done(true, answer);
    });
}

void SupportPromptService::OpenPage(const QUrl& address)
{
    if (m_opener) {
        m_opener(address);
    } else {
        QDesktopServices::openUrl(address);
    }
}

} // namespace qv
