/*
 * Holds the connection's properties, the driver family and the options around them, and tells the
 * pages of the sheet what has changed. An edit works on a copy of the property list and hands it
 * to commit, which compares old and new, swaps them and emits the signals; preset alone replaces
 * everything without it. The family decides which keywords the fields stand for, so edits that may
 * alter it ask for it to be recomputed. Signals go out in a fixed order that the pages rely on:
 * structure first, then family, keywords, warnings and the general change.
 */
#include "SheetModel.h"

#include "OdbcCatalogue.h"
#include "SheetRules.h"

#include <QCoreApplication>
#include <QSet>

using namespace datalinks;

namespace {
constexpr QStringView dsnKeyword = u"DSN";
constexpr QStringView driverKeyword = u"DRIVER";
constexpr QStringView fileDsnKeyword = u"FILEDSN";

QString folded(const QString &keyword)
{
    // The key form for m_warnings and m_vacated, so that UID and uid share one entry.
    // m_fieldErrors is keyed by the spelling in KeywordInfo instead.
    return keyword.toCaseFolded();
}

bool sameProperty(const Property &a, const Property &b)
{
    // Compared exactly: a keyword that only changes case still has to be redrawn in the grid.
    return a.keyword == b.keyword && a.value == b.value;
}

// The keywords whose value, or presence, differs between the two lists, as either spells them.
QStringList changedKeywords(const PropertyList &before, const PropertyList &after)
{
    // Gone or altered keywords come first, then the new ones. From DRIVER=A;UID=x to
    // DRIVER=B;PWD=y the result is DRIVER, UID, PWD.
    QStringList changed;
    QSet<QString> seen;
    auto note = [&](const QString &keyword) {
        if (!seen.contains(folded(keyword))) {
            seen.insert(folded(keyword));
            changed.append(keyword);
        }
    };
    for (const Property &p : before) {
        const std::optional<QString> now = after.find(p.keyword);
        if (!now || *now != p.value)
            note(p.keyword);
    }
    for (const Property &p : after) {
        if (!before.contains(p.keyword))
            note(p.keyword);
    }
    return changed;
}
} // namespace

SheetModel::SheetModel(QObject *parent)
    : QObject(parent)
{
    updateWarnings();
}

void SheetModel::preset(const DataLinkSettings &settings)
{
    // Unlike commit, this announces a reset, a family change and a source mode whether or not they
    // differ, so that each listener starts afresh. All the state is in place before
    // propertiesReset goes out, as the slots read the model back at once.
    emit propertiesAboutToBeReset();
    const PropertyList before = m_properties;
    m_properties = settings.properties;
    m_family = settings.family;
    m_allowSavingPassword = settings.allowSavingPassword;
    // A DRIVER beside a DSN wins: only a DSN on its own puts the sheet in data source mode.
    m_usesDataSourceName = m_properties.contains(dsnKeyword) && !m_properties.contains(driverKeyword);
    // Remembered places and errors belong to the string just replaced and would mislead in the new
    // one.
    m_vacated.clear();
    m_fieldErrors.clear();
    updateWarnings();
    emit propertiesReset();
    emit familyChanged();
    emit sourceModeChanged(m_usesDataSourceName);
    emit allowSavingPasswordChanged(m_allowSavingPassword);
    for (const QString &keyword : changedKeywords(before, m_properties))
        emit propertyChanged(keyword);
    emit warningsChanged();
    emit settingsChanged();
}

DataLinkSettings SheetModel::settings() const
{
    return {connectionKeywordsFirst(m_properties), m_family, m_allowSavingPassword};
}

// Provider

void SheetModel::chooseDriver(const QString &driver)
{
    PropertyList next = m_properties;
    next.remove(dsnKeyword);
    next.remove(fileDsnKeyword);
    next.set(driverKeyword.toString(), driver);
    // The mode is switched before the commit, so slots for sourceModeChanged still see the old
    // properties, while those for propertyChanged see both the new mode and the new values.
    setSourceMode(false);
    commit(connectionKeywordsFirst(next), Family::Recompute);
}

void SheetModel::chooseDataSource(const QString &name)
{
    PropertyList next = m_properties;
    next.remove(driverKeyword);
    next.remove(fileDsnKeyword);
    // An empty name is allowed: the sheet is then in data source mode with no DSN yet. This is why
    // the mode is a flag of its own and not worked out from the properties.
    if (name.isEmpty())
        next.remove(dsnKeyword);
    else
        next.set(dsnKeyword.toString(), name);
    setSourceMode(true);
    commit(connectionKeywordsFirst(next), Family::Recompute);
}

void SheetModel::useDriverFields()
{
    // Back to a driver: the one chosen on the Provider tab, if any.
    if (!m_listedDriver.isEmpty()) {
        chooseDriver(m_listedDriver);
        return;
    }
    // No driver is listed, so only the DSN goes; the fields are then left for the user to fill in.
    setSourceMode(false);
    PropertyList next = m_properties;
    next.remove(dsnKeyword);
    commit(next, Family::Recompute);
}

void SheetModel::rereadCatalogue()
{
    emit catalogueChanged();
}

void SheetModel::setSourceMode(bool usesDataSourceName)
{
    if (m_usesDataSourceName == usesDataSourceName)
        return;
    m_usesDataSourceName = usesDataSourceName;
    emit sourceModeChanged(usesDataSourceName);
}

// Driver fields

QString SheetModel::fieldKeyword(const KeywordInfo &info) const
{
    // The spelling the string already uses (an alias, another case) is the one kept.
    for (const Property &p : m_properties) {
        // Both spellings are resolved through the family's table, so an alias in the string
        // matches the field. If several properties resolve to the same keyword, the first in the
        // string is used.
        const KeywordInfo *known = findKeyword(m_family, p.keyword);
        if (known && known->keyword == info.keyword)
            return p.keyword;
    }
    return info.keyword;
}

QString SheetModel::containerKeyword(const KeywordInfo &info) const
{
    const KeywordInfo *container = findKeyword(m_family, info.container);
    // A container the family's table does not know is used under the name the field gives.
    return container ? fieldKeyword(*container) : info.container;
}

QString SheetModel::fieldValue(const KeywordInfo &info) const
{
    if (info.container.isEmpty())
        return m_properties.value(fieldKeyword(info));
    // A parameter missing from the container and one with an empty value both read as empty.
    return libpqParameter(m_properties.value(containerKeyword(info)), info.keyword).value_or(QString());
}

QString SheetModel::fieldWarning(const KeywordInfo &info) const
{
    const QString error = m_fieldErrors.value(info.keyword);
    // An entry that could not be stored matters more than a quoting warning. For a field inside a
    // container the warning is the container's, since that is the property which gets quoted.
    if (!error.isEmpty())
        return error;
    return quotingWarningFor(info.container.isEmpty() ? fieldKeyword(info) : containerKeyword(info));
}

bool SheetModel::fieldConcerns(const KeywordInfo &info, const QString &changedKeyword) const
{
    // Both the table's name and the spelling in use are checked, for the field and for its
    // container, because a change to the container may alter any field inside it.
    const QString changed = folded(changedKeyword);
    QStringList names{info.keyword, fieldKeyword(info)};
    if (!info.container.isEmpty())
        names << info.container << containerKeyword(info);
    for (const QString &name : std::as_const(names)) {
        if (folded(name) == changed)
            return true;
    }
    // An alias that has just gone is no longer the field's spelling.
    const KeywordInfo *known = findKeyword(m_family, changedKeyword);
    return known && (known->keyword == info.keyword || known->keyword == info.container);
}

void SheetModel::setFieldValue(const KeywordInfo &info, const QString &text)
{
    PropertyList next = m_properties;
    if (info.container.isEmpty()) {
        editProperty(next, fieldKeyword(info), text);
        commit(next, Family::Keep);
        return;
    }
    const QString container = containerKeyword(info);
    const std::optional<QString> updated = withLibpqParameter(m_properties.value(container), info.keyword, text);
    // Nothing is committed on this path, so the field keeps the text typed and the string keeps
    // its old value.
    if (!updated) {
        // The driver reads this setting only inside the other keyword's value, which the user
        // wrote in a form we cannot edit safely: it stays as it is, and they are told.
        setFieldError(info.keyword,
                      QCoreApplication::translate("DataLinkSheet",
                                                  "%1 is not a list of libpq parameters (name=value \u2026), so this "
                                                  "setting cannot be added to it. Correct %1 on the All tab.")
                          .arg(container));
        return;
    }
    // Cleared before the commit: while an error is recorded, the field is not redrawn from the
    // model, and the propertyChanged that follows would be ignored.
    setFieldError(info.keyword, QString());
    editProperty(next, container, *updated);
    commit(next, Family::Keep);
}

void SheetModel::setFieldError(const QString &keyword, const QString &error)
{
    if (m_fieldErrors.value(keyword) == error)
        return;
    if (error.isEmpty())
        m_fieldErrors.remove(keyword);
    else
        m_fieldErrors.insert(keyword, error);
    emit fieldErrorChanged(keyword);
}

void SheetModel::editProperty(PropertyList &properties, const QString &keyword, const QString &value)
{
    // An emptied field drops its property; retyped, the property returns to its old place.
    const QString key = folded(keyword);
    // With UID in row 2, emptying the field stores 2 under the folded keyword and removes the row;
    // the next text typed takes the 2 back out and puts UID there again. Without this, clearing a
    // field to retype it would move the property to another place.
    if (value.isEmpty()) {
        const qsizetype index = properties.indexOf(keyword);
        if (index >= 0) {
            m_vacated.insert(key, index);
            properties.remove(keyword);
        }
    } else if (!properties.contains(keyword) && m_vacated.contains(key)) {
        properties = withPropertyAt(properties, m_vacated.take(key), keyword, value);
    } else {
        properties.set(keyword, value);
    }
}

// Log-on

QString SheetModel::userKeyword() const
{
    return datalinks::userKeyword(m_properties, m_family);
}

QString SheetModel::passwordKeyword() const
{
    return datalinks::passwordKeyword(m_properties, m_family);
}

void SheetModel::setUserName(const QString &text)
{
    PropertyList next = m_properties;
    editProperty(next, userKeyword(), text);
    commit(next, Family::Keep);
}

void SheetModel::setPassword(const QString &text)
{
    PropertyList next = m_properties;
    editProperty(next, passwordKeyword(), text);
    commit(next, Family::Keep);
}

void SheetModel::setBlankPassword(bool blank)
{
    // A blank password is a property with an empty value, which differs from no password at all.
    // editProperty would drop the empty value, so the list is changed directly.
    PropertyList next = m_properties;
    if (blank)
        next.set(passwordKeyword(), QString());
    else
        next.remove(passwordKeyword());
    commit(next, Family::Keep);
}

void SheetModel::setAllowSavingPassword(bool allow)
{
    if (m_allowSavingPassword == allow)
        return;
    m_allowSavingPassword = allow;
    emit allowSavingPasswordChanged(allow);
    // This option is part of settings() though not a property, so the change is announced here and
    // not through commit. The login timeout is not in settings() and has only its own signal.
    emit settingsChanged();
}

void SheetModel::setLoginTimeout(int seconds)
{
    if (m_loginTimeout == seconds)
        return;
    m_loginTimeout = seconds;
    emit loginTimeoutChanged(seconds);
}

// All grid

QString SheetModel::renameProperty(int row, const QString &keyword)
{
    // An empty result means there is nothing to report, which covers a row out of range and an
    // unchanged name too.
    if (row < 0 || row >= m_properties.size() || keyword == m_properties.at(row).keyword)
        return {};
    const qsizetype existing = m_properties.indexOf(keyword);
    if (!isValidKeyword(keyword, Syntax::Odbc))
        return QCoreApplication::translate("DataLinkSheet", "\u201c%1\u201d cannot be a keyword of an ODBC connection string.")
            .arg(keyword);
    // Finding the keyword in its own row is no clash, so a property can be respelled in place.
    if (existing >= 0 && existing != row)
        return QCoreApplication::translate("DataLinkSheet", "There is already a property \u201c%1\u201d.").arg(keyword);
    // The new name may be one that decides the family, such as DRIVER, so the family is worked out
    // again.
    commit(renamedProperty(m_properties, row, keyword), Family::Recompute);
    return {};
}

void SheetModel::setPropertyValue(int row, const QString &value)
{
    if (row < 0 || row >= m_properties.size())
        return;
    PropertyList next = m_properties;
    next.set(m_properties.at(row).keyword, value);
    commit(next, Family::Recompute);
}

int SheetModel::addProperty(const QString &base)
{
    QString keyword = base;
    // Tries the base name, then numbers from 2: if “New” and “New2” are taken, the result is
    // “New3”.
    for (int n = 2; m_properties.contains(keyword); ++n)
        keyword = base + QString::number(n);
    PropertyList next = m_properties;
    next.set(keyword, QString());
    commit(next, Family::Keep);
    // Looked up after the commit, so the caller gets the row where the property really ended up.
    return int(m_properties.indexOf(keyword));
}

void SheetModel::removeProperty(int row)
{
    if (row < 0 || row >= m_properties.size())
        return;
    PropertyList next = m_properties;
    next.remove(m_properties.at(row).keyword);
    commit(next, Family::Recompute);
}

// Warnings

QString SheetModel::quotingWarningFor(const QString &keyword) const
{
    return m_warnings.value(folded(keyword));
}

void SheetModel::updateWarnings()
{
    // The list is kept whole so that commit can compare it with the previous one; the map serves
    // lookups by keyword. Both depend on the family as well as the properties, so this runs after
    // either has changed.
    m_warnings.clear();
    m_warningList = connectionString(m_properties, m_family).warnings;
    for (const QuotingWarning &warning : std::as_const(m_warningList))
        m_warnings.insert(folded(warning.keyword), warning.reason);
}

// Every change of the properties ends here: the rows that changed are told to the grid (a
// single insertion or removal as such, anything else as a reset), then each keyword to the pages.
void SheetModel::commit(PropertyList next, Family family)
{
    const PropertyList before = m_properties;
    const qsizetype oldSize = before.size();
    const qsizetype newSize = next.size();
    qsizetype prefix = 0;
    while (prefix < oldSize && prefix < newSize && sameProperty(before.at(prefix), next.at(prefix)))
        ++prefix;
    // The suffix stops where the prefix ended, so no row is counted in both. From DRIVER, UID, PWD
    // to DRIVER, PWD the prefix is 1 and the suffix 1; together they cover the 2 new rows, so this
    // is a removal of row 1.
    qsizetype suffix = 0;
    while (suffix < oldSize - prefix && suffix < newSize - prefix
           && sameProperty(before.at(oldSize - 1 - suffix), next.at(newSize - 1 - suffix)))
        ++suffix;
    enum class Shape { Same, Rows, Insert, Remove, Reset } shape = Shape::Reset;
    if (oldSize == newSize)
        shape = prefix == oldSize ? Shape::Same : Shape::Rows;
    else if (newSize == oldSize + 1 && prefix + suffix == oldSize)
        shape = Shape::Insert;
    else if (newSize == oldSize - 1 && prefix + suffix == newSize)
        shape = Shape::Remove;

    const int row = int(prefix);
    // The grid must hear of an insertion, removal or reset while the old list is still in place,
    // hence before the assignment below.
    if (shape == Shape::Insert)
        emit propertyAboutToBeInserted(row);
    else if (shape == Shape::Remove)
        emit propertyAboutToBeRemoved(row);
    else if (shape == Shape::Reset)
        emit propertiesAboutToBeReset();

    m_properties = std::move(next);
    const DriverFamily oldFamily = m_family;
    if (family == Family::Recompute)
        m_family = familyForProperties(m_properties);
    const bool familyChanged = m_family != oldFamily;
    // The errors were recorded for the old family's fields, which are about to be replaced.
    if (familyChanged)
        m_fieldErrors.clear();
    const QList<QuotingWarning> oldWarnings = m_warningList;
    updateWarnings();

    // Sent only once the family and warnings are up to date, because a slot may read either. For
    // changed rows the last one is counted from the end: with 4 rows and only row 2 altered,
    // prefix is 2 and suffix 1, giving 2 to 4 - 1 - 1 = 2.
    if (shape == Shape::Insert)
        emit propertyInserted(row);
    else if (shape == Shape::Remove)
        emit propertyRemoved(row);
    else if (shape == Shape::Reset)
        emit propertiesReset();
    else if (shape == Shape::Rows)
        emit propertyRowsChanged(row, int(oldSize - suffix - 1));
    // Ahead of the keywords, so that the fields are rebuilt before propertyChanged looks for those
    // concerned. The local variable hides the signal of the same name, hence this->.
    if (familyChanged)
        emit this->familyChanged();
    for (const QString &keyword : changedKeywords(before, m_properties))
        emit propertyChanged(keyword);
    if (oldWarnings != m_warningList)
        emit warningsChanged();
    // Last and at most once for a commit, when the pages have already been told the details; a
    // commit that changes nothing stays silent.
    if (shape != Shape::Same || familyChanged)
        emit settingsChanged();
}
