#pragma once

#include "DataLinkSource.h"
#include "DriverKeywords.h"

#include <QHash>
#include <QList>
#include <QObject>

// What the property sheet shows, in one place: the properties, the driver family, the password
// choice, how the source is given (data source name or driver), the login timeout of Test
// Connection, and the fields whose value could not be stored. Each page writes through it and
// redraws from its signals; no page reads another's widgets. Needs no widget.
//
// A change is made whole first (properties, family, warnings) and signalled after, so that a
// page redrawing on one signal finds the rest of the state current.
class SheetModel : public QObject
{
    Q_OBJECT

public:
    explicit SheetModel(QObject *parent = nullptr);

    void preset(const datalinks::DataLinkSettings &settings);
    // The properties with DSN or DRIVER first, the family, the password choice.
    datalinks::DataLinkSettings settings() const;
    const datalinks::PropertyList &properties() const { return m_properties; }
    datalinks::DriverFamily family() const { return m_family; }
    bool allowSavingPassword() const { return m_allowSavingPassword; }
    // Seconds Test Connection waits for the driver to log on.
    int loginTimeout() const { return m_loginTimeout; }
    bool usesDataSourceName() const { return m_usesDataSourceName; }

    // Provider: the driver the Provider tab's list has selected (empty when it has none, or a
    // data source); going back to the driver's fields chooses it again.
    void setListedDriver(const QString &driver) { m_listedDriver = driver; }
    void chooseDriver(const QString &driver);
    // An empty name leaves the data source unnamed.
    void chooseDataSource(const QString &name);
    void useDriverFields();
    // The installed drivers and data sources may have changed: the lists showing them reread them.
    void rereadCatalogue();

    // A driver keyword's field: the keyword the string spells it with, the keyword whose value
    // holds it (pqopt), the value shown, and the warning beside it.
    QString fieldKeyword(const datalinks::KeywordInfo &info) const;
    QString containerKeyword(const datalinks::KeywordInfo &info) const;
    QString fieldValue(const datalinks::KeywordInfo &info) const;
    QString fieldWarning(const datalinks::KeywordInfo &info) const;
    // A field whose value could not be stored keeps what the user typed.
    bool hasFieldError(const QString &keyword) const { return m_fieldErrors.contains(keyword); }
    // Whether a change of the property named changedKeyword may change what the field shows.
    bool fieldConcerns(const datalinks::KeywordInfo &info, const QString &changedKeyword) const;
    void setFieldValue(const datalinks::KeywordInfo &info, const QString &text);

    // Log-on
    QString userKeyword() const;
    QString passwordKeyword() const;
    void setUserName(const QString &text);
    void setPassword(const QString &text);
    // Blank: the password keyword is present and empty; unchecked, it goes.
    void setBlankPassword(bool blank);
    void setAllowSavingPassword(bool allow);
    void setLoginTimeout(int seconds);

    // The All grid, by row. renameProperty returns why the name cannot be taken (empty when it was).
    QString renameProperty(int row, const QString &keyword);
    void setPropertyValue(int row, const QString &value);
    // Adds a property named after base (base2, base3, … when taken) with no value; its row.
    int addProperty(const QString &base);
    void removeProperty(int row);

    // The values the driver cannot receive intact, by keyword (any case); empty when it can.
    QString quotingWarningFor(const QString &keyword) const;
    const QList<datalinks::QuotingWarning> &quotingWarnings() const { return m_warningList; }

signals:
    // A property was set, added or removed (the keyword as spelled, before or after).
    void propertyChanged(const QString &keyword);
    // Row by row, for the All grid; a change that is not one of these resets.
    void propertyAboutToBeInserted(int row);
    void propertyInserted(int row);
    void propertyAboutToBeRemoved(int row);
    void propertyRemoved(int row);
    void propertyRowsChanged(int first, int last);
    void propertiesAboutToBeReset();
    void propertiesReset();
    // The fields change with the family: pages rebuild theirs.
    void familyChanged();
    void sourceModeChanged(bool usesDataSourceName);
    void fieldErrorChanged(const QString &keyword);
    void warningsChanged();
    void allowSavingPasswordChanged(bool allow);
    void loginTimeoutChanged(int seconds);
    void catalogueChanged();
    // Anything settings() gives has changed.
    void settingsChanged();

private:
    enum class Family { Keep, Recompute };
    void commit(datalinks::PropertyList next, Family family);
    void editProperty(datalinks::PropertyList &properties, const QString &keyword, const QString &value);
    void setFieldError(const QString &keyword, const QString &error);
    void setSourceMode(bool usesDataSourceName);
    void updateWarnings();

    datalinks::PropertyList m_properties;
    datalinks::DriverFamily m_family = datalinks::DriverFamily::Generic;
    bool m_allowSavingPassword = false;
    bool m_usesDataSourceName = false;
    int m_loginTimeout = 15;
    QString m_listedDriver;
    QList<datalinks::QuotingWarning> m_warningList;
    QHash<QString, QString> m_warnings; // case-folded keyword -> reason
    // Fields whose value could not be put where the driver reads it: keyword -> reason.
    QHash<QString, QString> m_fieldErrors;
    // Where a property stood that a field removed when it was emptied: retyping puts it back there.
    QHash<QString, qsizetype> m_vacated; // case-folded keyword -> index
};
