/*
 * Arms the crash handler for this run and posts the reports that earlier runs left, one at a time.
 * start() installs the handler, thins out the folder and fills m_queue; SendNext() takes one path,
 * posts it as a multipart form and is called again when the reply finishes, until the queue is
 * empty. m_running spans that chain and keeps a second start() out. Folder, server and version
 * must be set before start(), which reads them.
 */
#include "BugsplatStartupManager.h"

#include "CrashHandler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

BugsplatStartupManager* BugsplatStartupManager::sharedManager()
{
    // Never deleted, so its destructor does not run while the process exits.
    static BugsplatStartupManager* manager = new BugsplatStartupManager;
    return manager;
}

BugsplatStartupManager::BugsplatStartupManager() = default;

void BugsplatStartupManager::setUserName(const QString& name) { m_userName = name; }
void BugsplatStartupManager::setUserEmail(const QString& email) { m_userEmail = email; }
void BugsplatStartupManager::setAutoSubmitCrashReport(bool on) { m_autoSubmit = on; }
void BugsplatStartupManager::setDelegate(BugsplatStartupManagerDelegate* delegate) { m_delegate = delegate; }
// InstallHandler() copies the path, so a folder set after start() reaches the signal handler only
// with the next start().
void BugsplatStartupManager::setReportsDirectory(const QString& dir) { m_dir = dir; }
QString BugsplatStartupManager::reportsDirectory() const { return m_dir; }
void BugsplatStartupManager::setServerURL(const QUrl& url) { m_server = url; }
QUrl BugsplatStartupManager::serverURL() const { return m_server; }
void BugsplatStartupManager::setApplicationVersion(const QString& version) { m_version = version; }

QStringList BugsplatStartupManager::pendingReports() const
{
    // An empty path would make QDir look in the current directory.
    if (m_dir.isEmpty())
        return {};
    QDir dir(m_dir);
    // QDir::Time puts the newest first and Reversed turns that round, so the oldest report leads.
    // A temporary file ending in .txt.part does not match the pattern.
    const QStringList names = dir.entryList(
        {QStringLiteral("%1*%2").arg(QLatin1String(ZvCrash::ReportPrefix()), QLatin1String(ZvCrash::ReportSuffix()))},
        QDir::Files, QDir::Time | QDir::Reversed);
    QStringList paths;
    for (const QString& n : names)
        paths << dir.absoluteFilePath(n);
    return paths;
}

void BugsplatStartupManager::PruneReports()
{
    QStringList reports = pendingReports();
    // The list is oldest first: with 7 reports and a limit of 5, the two oldest files go.
    while (reports.size() > MaxKeptReports)
        QFile::remove(reports.takeFirst());
    // Half-written reports of a handler that died itself are of no use.
    QDir dir(m_dir);
    for (const QString& n : dir.entryList({QStringLiteral("*.part")}, QDir::Files))
        dir.remove(n);
}

void BugsplatStartupManager::start()
{
    if (m_dir.isEmpty() || m_running)
        return;
    m_running = true;
    // Comes first because it creates the folder, and so that a crash during the upload is reported
    // too.
    ZvCrash::InstallHandler(m_dir, m_version);
    PruneReports();
    m_queue.clear();
    m_sent = 0;
    // A fresh connection pool per start: nothing of an earlier attempt is reused.
    delete m_network;
    m_network = nullptr;
    const bool canSend = m_autoSubmit && m_server.isValid()
        && m_server.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // Otherwise the queue stays empty and SendNext() goes straight to finished(0).
    if (canSend)
        m_queue = pendingReports();
    // The results are told from the event loop, never from inside start().
    QTimer::singleShot(0, this, &BugsplatStartupManager::SendNext);
}

void BugsplatStartupManager::SendNext()
{
    if (m_queue.isEmpty()) {
        m_running = false;
        emit finished(m_sent);
        return;
    }
    const QString path = m_queue.takeFirst();
    QFile file(path);
    // An unreadable report is passed over and its file stays.
    if (!file.open(QIODevice::ReadOnly)) {
        SendNext();
        return;
    }
    const QByteArray report = file.readAll();
    file.close();

    if (m_delegate)
        m_delegate->bugsplatStartupManagerWillSendCrashReport(this);
    QList<BugsplatAttachment> attachments;
    if (m_delegate)
        attachments = m_delegate->attachmentsForBugsplatStartupManager(this);

    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // An empty file name and type are left out, which makes a plain form field; with a file name
    // the server sees a file part.
    auto addPart = [multi](const QString& name, const QString& fileName, const QString& type, const QByteArray& data) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(name);
        if (!fileName.isEmpty())
            disposition += QStringLiteral("; filename=\"%1\"").arg(fileName);
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        if (!type.isEmpty())
            part.setHeader(QNetworkRequest::ContentTypeHeader, type);
        part.setBody(data);
        multi->append(part);
    };
    addPart(QStringLiteral("user"), QString(), QString(), m_userName.toUtf8());
    addPart(QStringLiteral("email"), QString(), QString(), m_userEmail.toUtf8());
    addPart(QStringLiteral("version"), QString(), QString(), m_version.toUtf8());
    addPart(QStringLiteral("report"), QFileInfo(path).fileName(), QStringLiteral("text/plain"), report);
    for (const BugsplatAttachment& a : attachments)
        addPart(QStringLiteral("attachment"), a.filename, a.contentType, a.data);

    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(m_server);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(ssl);
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_network->post(request, multi);
    // The form must live until the upload ends, so the reply owns it and takes it along at
    // deleteLater().
    multi->setParent(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
        // Without an HTTP answer the attribute is empty and gives 0, which fails the 2xx test. The
        // file then waits for a later start(), with no second try in this one.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
            // Sent once: an accepted report is gone.
            QFile::remove(path);
            ++m_sent;
        } else {
            qWarning("crash report kept, not sent: %s", qPrintable(reply->errorString()));
        }
        reply->deleteLater();
        SendNext();
    });
}
