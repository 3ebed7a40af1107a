#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class BugsplatStartupManager;

// A file sent along with a crash report.
struct BugsplatAttachment
{
    QString filename;
    QByteArray data;
    QString contentType;
};

// What the owner of the reporter may add: told before a report is sent, asked for the
// files to send with it.
class BugsplatStartupManagerDelegate
{
public:
    virtual ~BugsplatStartupManagerDelegate() = default;
    virtual void bugsplatStartupManagerWillSendCrashReport(BugsplatStartupManager* manager) = 0;
    virtual QList<BugsplatAttachment> attachmentsForBugsplatStartupManager(BugsplatStartupManager* manager) = 0;
};

// The process-wide crash reporter. start() installs the fatal-signal handler (reports go to
// the reports folder) and looks at the reports earlier runs left: only the five newest are
// kept; with a configured https server and automatic submission on, each one is posted once
// (multipart form: the report, the user name and e-mail, the delegate's attachments) and
// removed after the server accepted it. Without a server nothing is contacted and the reports
// stay for a later run. TLS certificates are always verified.
class BugsplatStartupManager : public QObject
{
    Q_OBJECT
public:
    static BugsplatStartupManager* sharedManager();

    void setUserName(const QString& name);
    void setUserEmail(const QString& email);
    void setAutoSubmitCrashReport(bool on);
    // Not owned; must outlive the manager's work (the player keeps it for the process).
    void setDelegate(BugsplatStartupManagerDelegate* delegate);
    // The folder of the reports; the default is set by the owner before start().
    void setReportsDirectory(const QString& dir);
    QString reportsDirectory() const;
    // The server the reports are posted to; empty (the default) sends nothing.
    void setServerURL(const QUrl& url);
    QUrl serverURL() const;
    void setApplicationVersion(const QString& version);

    // Does nothing while an earlier start() has not finished.
    void start();

    // Reports waiting to be sent, oldest first.
    QStringList pendingReports() const;

    static constexpr int MaxKeptReports = 5;

signals:
    // After start() has dealt with every pending report: sent counts the reports the server
    // accepted (0 when nothing was sent).
    void finished(int sent);

private:
    BugsplatStartupManager();
    void PruneReports();
    void SendNext();

    QString m_userName;
    QString m_userEmail;
    bool m_autoSubmit = false;
    BugsplatStartupManagerDelegate* m_delegate = nullptr;
    QString m_dir;
    QUrl m_server;
    QString m_version;
    QStringList m_queue;
    int m_sent = 0;
    bool m_running = false; // between start() and finished()
    QNetworkAccessManager* m_network = nullptr;
};
