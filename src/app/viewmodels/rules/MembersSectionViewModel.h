#pragma once

#include "guard/GuardGroup.h"
#include "guard/MemberUsageCalculator.h"
#include "locking/RuleLimit.h"
#include "viewmodels/ICommand.h"
#include "viewmodels/ViewModelBase.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace qv {

class DailyUsageBreakdown;
class IClock;
class IMemberUsageService;
class MemberRowViewModel;
class MemberSuggestionViewModel;
class RelayCommand;
class ViewModelList;

// Edits the member list of one rule group (or of the group that holds the exclusion list): the sites,
// apps and title patterns in two lists with today's use of each, a box to type a new member of a
// chosen kind, one-click suggestions from what was used today, and removal. Changes the group's list
// in place and calls its owner back; it never saves. The owner brings the settings lock to bear
// through Limit (members that may not be removed) and CanAdd (whether a new member may be added).
// UI thread only.
class MembersSectionViewModel : public ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the rule editor and the exclusions page")
    Q_PROPERTY(QStringList kindLabels READ kindLabels CONSTANT)
    Q_PROPERTY(int selectedKindIndex READ selectedKindIndex WRITE setSelectedKindIndex NOTIFY selectedKindIndexChanged)
    Q_PROPERTY(QString patternWatermark READ patternWatermark NOTIFY patternWatermarkChanged)
    Q_PROPERTY(QString patternText READ patternText WRITE setPatternText NOTIFY patternTextChanged)
    Q_PROPERTY(QString patternError READ patternError NOTIFY patternErrorChanged)
    Q_PROPERTY(bool hasPatternError READ hasPatternError NOTIFY hasPatternErrorChanged)
    Q_PROPERTY(qv::ViewModelList* sites READ sites CONSTANT)
    Q_PROPERTY(qv::ViewModelList* apps READ apps CONSTANT)
    Q_PROPERTY(bool hasSites READ hasSites NOTIFY hasSitesChanged)
    Q_PROPERTY(bool hasApps READ hasApps NOTIFY hasAppsChanged)
    Q_PROPERTY(bool hasBoth READ hasBoth NOTIFY hasBothChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(qv::ViewModelList* usedToday READ usedToday CONSTANT)
    Q_PROPERTY(bool hasUsedToday READ hasUsedToday NOTIFY hasUsedTodayChanged)
    Q_PROPERTY(qv::ICommand* addCustomCommand READ addCustomCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* addSuggestionCommand READ addSuggestionCommand CONSTANT)
    Q_PROPERTY(qv::ICommand* removeCommand READ removeCommand CONSTANT)

public:
    // Whether a member of that kind and pattern may be added.
    using AddTest = std::function<bool(MatchType type, const QString& pattern)>;

    static constexpr const char* kLockedMessage = "Settings are locked, so nothing new can be added.";
    static constexpr const char* kRegexMessage
        = "That regex has a mistake in it, so it would never match. Fix it and add again.";

    // The group, the services and the clock must outlive the section. Reads today's used apps and sites
    // once, here.
    MembersSectionViewModel(GuardGroup& group, IMemberUsageService& usage, DailyUsageBreakdown& breakdown,
        const IClock& clock, std::function<void()> changed, QObject* parent = nullptr);
    ~MembersSectionViewModel() override;

    QStringList kindLabels() const;
    int selectedKindIndex() const { return m_selectedKindIndex; }
    // Clears the error and offers the suggestions of the new kind.
    void setSelectedKindIndex(int value);
    QString patternWatermark() const;
    QString patternText() const { return m_patternText; }
    // Clears the error.
    void setPatternText(const QString& value);
    QString patternError() const { return m_patternError.value_or(QString()); }
    bool hasPatternError() const { return m_patternError.has_value(); }
    ViewModelList* sites() const { return m_sites; }
    ViewModelList* apps() const { return m_apps; }
    bool hasSites() const { return m_hasSites; }
    bool hasApps() const { return m_hasApps; }
    bool hasBoth() const { return m_hasBoth; }
    bool isEmpty() const { return m_isEmpty; }
    ViewModelList* usedToday() const { return m_usedToday; }
    bool hasUsedToday() const { return m_hasUsedToday; }
    ICommand* addCustomCommand();
    // Parameter: the MemberSuggestionViewModel to add.
    ICommand* addSuggestionCommand();
    // Parameter: the MemberRowViewModel to remove.
    ICommand* removeCommand();

    // What the settings lock still allows; the owner calls Refresh after replacing it.
    const RuleLimit& Limit() const { return m_limit; }
    void SetLimit(RuleLimit limit) { m_limit = std::move(limit); }
    // The owner calls Refresh after replacing it.
    void SetCanAdd(AddTest canAdd) { m_canAdd = std::move(canAdd); }

    // Rebuilds both lists, the suggestions and the flags from the group's members.
    void Refresh();
    // Recomputes the usage labels of the rows as they are.
    void RefreshUsage();

    // Adds what was typed, as the selected kind.
    void AddCustom();
    // Nothing without a suggestion.
    void AddSuggestion(const MemberSuggestionViewModel* suggestion);
    // Removes exactly the row's member (not an equal one); nothing without a row. Does not look at
    // canRemove: hiding the button is the view's business.
    void Remove(const MemberRowViewModel* row);

    // A typed site reduced to its bare host without "www.", or the trimmed text when it names no host
    // with a dot.
    static QString CleanSite(const QString& text);

signals:
    void selectedKindIndexChanged();
    void patternWatermarkChanged();
    void patternTextChanged();
    void patternErrorChanged();
    void hasPatternErrorChanged();
    void hasSitesChanged();
    void hasAppsChanged();
    void hasBothChanged();
    void isEmptyChanged();
    void hasUsedTodayChanged();

private:
    MatchType SelectedType() const;
    void SetPatternError(std::optional<QString> value);
    bool Has(MatchType type, const QString& pattern) const;
    bool AddMember(MatchType type, const QString& pattern);
    void RefreshUsedToday();
    QString UsageLabelOf(const MemberUsageCalculator::Table& table, qsizetype position) const;
    MemberUsageCalculator::Table UsageByMember();

    GuardGroup& m_group;
    IMemberUsageService& m_usage;
    std::function<void()> m_changed;
    RuleLimit m_limit = RuleLimit::None();
    AddTest m_canAdd;
    QStringList m_daySites;
    QStringList m_dayApps;
    int m_selectedKindIndex = 0;
    QString m_patternText;
    std::optional<QString> m_patternError;
    ViewModelList* m_sites;
    ViewModelList* m_apps;
    ViewModelList* m_usedToday;
    bool m_hasSites = false;
    bool m_hasApps = false;
    bool m_hasBoth = false;
    bool m_isEmpty = true;
    bool m_hasUsedToday = false;
    RelayCommand* m_addCustomCommand = nullptr;
    RelayCommand* m_addSuggestionCommand = nullptr;
    RelayCommand* m_removeCommand = nullptr;
};

} // namespace qv
