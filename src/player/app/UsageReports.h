#pragma once

#include <QJsonObject>
#include <QString>

class QDate;

// The usage events the player sends itself, and the fields added to every one.

// The fields added to every usage event.
QJsonObject ReportCommonData();

// The launch event, then the daily-use event when it is due (see ReportDailyUse).
void ReportLaunch(const QDate& today);

// The daily-use event: sent, and today written to <CacheDir>/dau, when the file holds no
// date of today (empty, unreadable, unparseable, earlier or later than today). True when
// the event was sent.
bool ReportDailyUse(const QDate& today);
// Whether the stored text asks for the daily-use event on that day.
bool DailyUseDue(const QString& storedText, const QDate& today);
