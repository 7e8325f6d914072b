#pragma once

#include "services/SupportPromptAnswer.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>

namespace qv {

class AppDatabase;
class IClock;

// Decides when the program asks for a donation, remembers the answer and opens the donation page.
// The prompt is first due 15 days after the first check, again 15 days after each "Remind later", and
// never again once the user answered Donate or Nope. Used on the UI thread.
//
// Stored: "support_prompt_done" = "1" once answered for good; "support_prompt_next" = the moment from
// which the prompt is due, as ISO 8601 with seven fractional digits and the offset
// ("2026-01-31T20:15:00.0000000+00:00"). A stored moment that cannot be read counts as missing.
class SupportPromptService {
public:
    static constexpr int kPutOffDays = 15;

    // The donation page, the one address ever opened; shared with the settings page.
    static constexpr const char* kDonationPage = "https://quintavel.app/donate";

    // Shows the prompt and calls back once with the user's answer.
    using Ask = std::function<void(std::function<void(SupportPromptAnswer)> answered)>;
    // Whether the prompt was shown, and the answer (meaningless when not shown).
    using Done = std::function<void(bool shown, SupportPromptAnswer answer)>;
    // Opens a web address; empty: the desktop's default browser.
    using Opener = std::function<bool(const QUrl&)>;

    SupportPromptService(AppDatabase& database, const IClock& clock, Opener opener = {});

    bool IsDue();
    // The prompt is next due 15 days after now.
    void PutOff(const QDateTime& now);
    // Stores the outcome of a shown prompt.
    void Record(SupportPromptAnswer answer);
    // When due: asks, records the answer and calls done(true, answer); otherwise done(false, Donate)
    // at once. An error of the check or the asking propagates to the caller.
    void MaybeShow(const Ask& ask, Done done);
    // Opens the address in the default browser; whether one started is not reported.
    void OpenPage(const QUrl& address);

    // The stored text form of a moment: the moment at its own offset, seven fractional digits.
    static QString FormatMoment(const QDateTime& moment);
    // The moment of a stored text; an invalid QDateTime when it cannot be read.
    static QDateTime ParseMoment(const QString& text);

private:
    AppDatabase& m_database;
    const IClock& m_clock;
    Opener m_opener;
};

} // namespace qv
