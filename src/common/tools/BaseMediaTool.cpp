#include "BaseMediaTool.h"

#include "ToolText.h"
#include "ExportBox.h"
#include "ToolExport.h"
#include "LoggerObject.h"
#include "ZvFilePath.h"
#include "ZvLineEdits.h"
#include "ZvMessageBox.h"
#include "ZvWidgetUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include "ZvFileDialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QTextDecoder>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The options' scroll area is never narrower than its options and the vertical scroll bar
// beside them: the options only ever scroll up and down, and no field runs under the bar.
class OptionScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize minimumSizeHint() const override
    {
        QSize size = QScrollArea::minimumSizeHint();
        if (const QWidget* content = widget()) {
            const int needed =
                content->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
            size.setWidth(qMax(size.width(), needed));
        }
        return size;
    }
};

using ZvTool::ToolText;

BaseMediaTool::Launcher& CurrentLauncher()
{
    static BaseMediaTool::Launcher launcher = BaseMediaTool::DefaultLauncher();
    return launcher;
}

// What the preview's map says of the media, for an input this process cannot read itself.
ZvTool::MediaFacts FactsFromMap(const QVariantMap& map)
{
    ZvTool::MediaFacts facts;
    const int channels = map.value(QStringLiteral("audio_channels")).toInt();
    facts.valid = true;
    facts.hasVideo = map.value(QStringLiteral("is_video")).toBool();
    facts.videoSize = map.value(QStringLiteral("video_size")).toSize();
    facts.hasAudio = channels > 0;
    facts.audioChannels = channels;
    return facts;
}

// True for an address of a file on the network (not a local path or a file address).
bool IsNetworkAddress(const QString& text)
{
    return text.contains(QLatin1String("://")) && ZvUtils::ZvFilePath::IsUrl(text)
           && !QUrl(text.trimmed(), QUrl::TolerantMode).isLocalFile();
}

// One line of the player's log: the text, then " ##<function>:<line>##".
void ToolLog(const QString& text, const char* function, int line)
{
    ZvUtils::LoggerObject::info(QStringLiteral("%1 ##%2:%3##").arg(text, QLatin1String(function)).arg(line).toUtf8().constData());
}

// A media as it may appear in the log: a file by its name, an address without its user name,
// password and query.
QString LoggedName(const QString& path)
{
    return IsNetworkAddress(path) ? ZvUtils::ZvFilePath::RedactUrl(path) : QFileInfo(path).fileName();
}

// The last line ffmpeg wrote, for the log; a line naming an address is left out (it may carry
// a user name and password).
QString LastErrorLine(const QString& errorText)
{
    const QStringList lines = errorText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("frame=")) || line.startsWith(QLatin1String("size=")))
            continue;
        return line.contains(QLatin1String("://")) ? QString() : line.left(300);
    }
    return QString();
}

QString NoLengthText()
{
    return ToolText("This file states no length (a video stream without a container, or a live stream), so no "
                    "span can be chosen or cut from it. Convert it to a format such as MP4 with the Media "
                    "Converter first, then use the converted file here.");
}

QString CleanAbsolute(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Renames without ever replacing: false with EEXIST when the target exists.
bool RenameNoReplace(const QString& from, const QString& to, int* error)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        *error = errno;
        return false;
    }
#endif
    // File systems without the flag: a hard link fails when the target exists.
    if (::link(a.constData(), b.constData()) == 0) {
        ::unlink(a.constData());
        return true;
    }
    *error = errno;
    return false;
}

} // namespace

void BaseMediaTool::SetLauncher(const Launcher& launcher)
{
    CurrentLauncher() = launcher;
}

BaseMediaTool::Launcher BaseMediaTool::DefaultLauncher()
{
    Launcher launcher;
    launcher.startDetached = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    launcher.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    launcher.reveal = [](const QString& path) { ZvUtils::ZvFilePath::OpenFolderAndSelectFile(path); };
    return launcher;
}

QString BaseMediaTool::FindFFmpegProgram()
{
    const QString local =
        ZvUtils::ZvFilePath::CombinePath(ZvUtils::ZvFilePath::GetAppDirPath(), QStringLiteral("ffmpeg"));
    const QFileInfo info(local);
    if (info.isFile() && info.isExecutable())
        return local;
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

BaseMediaTool::BaseMediaTool(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setMinimumWidth(380);
    m_killTimer = new QTimer(this);
    m_killTimer->setSingleShot(true);
    connect(m_killTimer, &QTimer::timeout, this, [this] {
        if (m_process && m_process->isRunning())
            m_process->kill();
    });
}

BaseMediaTool::~BaseMediaTool()
{
    if (m_process) {
        disconnect(m_process, nullptr, this, nullptr);
        // Deleting the runner kills its program and collects it.
        delete m_process;
        m_process = nullptr;
    }
    if (m_busy)
        RemoveTemporary();
    delete m_tempFile;
    delete m_decoder;
}

void BaseMediaTool::InitView(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(8);
    layout->setContentsMargins(24, 16, 24, 16);

    auto* scroll = new OptionScrollArea(page);
    scroll->setObjectName(QStringLiteral("scroll_area"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scroll_content"));
    auto* options = new QVBoxLayout(content);
    options->setSpacing(8);
    options->setContentsMargins(0, 0, 6, 0); // a little room before the vertical scroll bar
    options->setAlignment(Qt::AlignTop);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    m_noticeLabel = new QLabel(content);
    m_noticeLabel->setObjectName(QStringLiteral("label_notice"));
    m_noticeLabel->setWordWrap(true);
    m_noticeLabel->setTextFormat(Qt::PlainText);
    m_noticeLabel->hide();
    options->addWidget(m_noticeLabel);

    AddSettingOption(content, options);

    auto* nameLabel = new QLabel(ToolText("File Name"), content);
    nameLabel->setObjectName(QStringLiteral("label_bold"));
    m_nameEdit = new ZvWidgets::ZvClearEdit(content);
    m_nameEdit->setObjectName(QStringLiteral("line_edit"));
    m_nameEdit->setFixedHeight(28);
    auto* pathLabel = new QLabel(ToolText("Save Path"), content);
    pathLabel->setObjectName(QStringLiteral("label_bold"));
    m_pathEdit = new ZvWidgets::ZvPathEdit(content);
    m_pathEdit->setObjectName(QStringLiteral("line_edit"));
    m_pathEdit->setFixedHeight(28);
    connect(m_pathEdit, SIGNAL(SignalClickedBrowse()), this, SLOT(SlotClickedBrowse()));
    options->addWidget(nameLabel);
    options->addWidget(m_nameEdit);
    options->addWidget(pathLabel);
    options->addWidget(m_pathEdit);

    m_exportButton = new QPushButton(ToolText("Export"), page);
    m_exportButton->setObjectName(QStringLiteral("button_export"));
    m_exportButton->setFixedSize(140, 40);
    m_exportButton->setFocusPolicy(Qt::NoFocus);
    m_exportButton->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    connect(m_exportButton, SIGNAL(clicked()), this, SLOT(SlotClickedExport()));
    layout->addWidget(m_exportButton, 0, Qt::AlignHCenter);
}

void BaseMediaTool::SetMediaProperty(const QVariantMap& map)
{
    const QString given = map.value(QStringLiteral("file_path")).toString();
    m_inputVideoCodec = map.value(QStringLiteral("video_codec")).toString();
    ReadMedia(map, given);
    // A media neither the preview nor a read of the file finds a length of (a video stream
    // without a container, a live stream) has no span to choose: the tools that cut one say so
    // before anything is set.
    m_lengthUnknown = !given.isEmpty() && map.value(QStringLiteral("duration")).toLongLong() <= 0
                      && m_facts.durationMs <= 0;
    if (m_noticeLabel) {
        m_noticeLabel->setVisible(SpanUnknown());
        m_noticeLabel->setText(SpanUnknown() ? NoLengthText() : QString());
    }
    if (SpanUnknown())
        ToolLog(QStringLiteral("tool %1: %2 states no length; no span can be cut from it")
                    .arg(type())
                    .arg(LoggedName(m_inputPath)),
                __func__, __LINE__);
}

bool BaseMediaTool::NeedsSpan() const
{
    return false;
}

void BaseMediaTool::ReadMedia(const QVariantMap& map, const QString& given)
{
    if (IsNetworkAddress(given)) {
        // A network address is no path: its name is read from the address without its user
        // name, password and query, and the output goes to the user's video folder.
        m_inputPath = given.trimmed();
        m_facts = FactsFromMap(map);
        const QFileInfo shown(QUrl(ZvUtils::ZvFilePath::RedactUrl(m_inputPath)).path());
        SetDefaultOutput(shown.completeBaseName(), shown.suffix(),
                         QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
        return;
    }
    m_inputPath = CleanAbsolute(given);
    const QFileInfo input(m_inputPath);
    m_facts = ZvTool::ProbeMedia(m_inputPath);
    if (!m_facts.valid)
        m_facts = FactsFromMap(map);
    // Partial outputs left beside the input by a run whose program was killed.
    if (!m_inputPath.isEmpty())
        ZvTool::RemoveStalePartialFiles(input.absolutePath());
    SetDefaultOutput(input.completeBaseName(), input.suffix(), m_inputPath.isEmpty() ? QString() : input.absolutePath());
}

void BaseMediaTool::SetDefaultOutput(const QString& baseName, const QString& inputSuffix, const QString& folder)
{
    if (m_nameEdit) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        m_nameEdit->setText(ZvTool::MakeDefaultOutputName(baseName, GetOutputBaseName(), stamp,
                                                          GetOutputSuffix(inputSuffix)));
    }
    if (m_pathEdit)
        m_pathEdit->setText(folder);
}

void BaseMediaTool::UpdateTrimPos(const int&, const int&, const int&) {}

void BaseMediaTool::UpdateCropRect(const QRect&) {}

void BaseMediaTool::AdjustExportBox()
{
    if (m_exportBox)
        m_exportBox->AdjustParentSize();
}

qint64 BaseMediaTool::GetExpectedDurationMs() const
{
    return 0;
}

QString BaseMediaTool::GetOutputSuffix(const QString& inputSuffix) const
{
    return ZvTool::MapOutputSuffix(inputSuffix);
}

QString BaseMediaTool::GetSuccessNote() const
{
    return QString();
}

QString BaseMediaTool::SuccessNoteWithFields() const
{
    const QString note = GetSuccessNote();
    if (!m_deinterlaced)
        return note;
    const QString fields = ToolText("The chosen format cannot keep interlaced pictures: the picture was deinterlaced.");
    return (note.isEmpty() ? ToolText("Export successful!") : note) + QLatin1Char('\n') + fields;
}

void BaseMediaTool::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        UpdateText();
    else if (event->type() == QEvent::StyleChange)
        UpdateStyle();
    QWidget::changeEvent(event);
}

void BaseMediaTool::SlotClickedBrowse()
{
    QString dir = ZvWidgets::ZvFileDialog::getExistingDirectory(
        this, QCoreApplication::translate("ToolTranslate", "Choose the Save Folder"), m_pathEdit->text());
    if (dir.isEmpty())
        return;
    if (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    m_pathEdit->setText(dir);
}

QStringList BaseMediaTool::FitToEncoders(const QStringList& args, const QSize& pictureSize,
                                         ZvTool::PictureKeep keep) const
{
    QStringList fitted = ZvTool::FitToEncoders(args, m_facts, pictureSize, keep);
    ZvTool::ClipSubtitleLines(fitted, m_facts);
    return fitted;
}

bool BaseMediaTool::RefuseWithoutPicture()
{
    if (!m_facts.probed || m_facts.hasVideo)
        return true;
    Warn(ToolText("This file holds sound only and has no picture to work on. Choose a video file."));
    return false;
}

void BaseMediaTool::Warn(const QString& text)
{
    ZvWidgets::ZvMessageBox::warning(window(), nullptr, window()->windowTitle(), text, QString(),
                                     QMessageBox::Ok);
}

bool BaseMediaTool::CheckFileName()
{
    ZvWidgets::ZvWidgetUtils::RefreshStyle(m_nameEdit, "error", false);
    QString name = m_nameEdit->text().trimmed();
    name.remove(QLatin1Char('\n'));
    const QString suffix = GetOutputSuffix(QFileInfo(m_inputPath).suffix());
    QString problem;
    if (name.isEmpty()) {
        problem = ToolText("The file name cannot be empty");
    } else if (name.size() > ZvTool::kMaxNameChars || !ZvTool::NameFitsFileSystem(name, suffix)) {
        problem = ToolText("The file name is too long");
    } else if (name.contains(QLatin1Char('/')) || name.contains(QChar(0))) {
        // A Linux file name takes every character but the folder separator (and NUL), so
        // names made from any input's name pass.
        problem = ToolText("File name cannot contain: %1").arg(QStringLiteral("/"));
    }
    if (problem.isEmpty())
        return true;
    ZvWidgets::ZvWidgetUtils::RefreshStyle(m_nameEdit, "error", true);
    Warn(problem);
    return false;
}

bool BaseMediaTool::CheckExportPath(qint64 inputSize)
{
    const QString folder = CleanAbsolute(m_pathEdit->text().trimmed());
    if (!QFileInfo(folder).isDir()) {
        Warn(ToolText("The output folder does not exist. Please choose a different path and try again"));
        return false;
    }
    if (!ZvUtils::ZvFilePath::IsFolderWritable(folder)) {
        Warn(ToolText("The output path is read-only. Please choose a different path and try again"));
        return false;
    }
    if (ZvUtils::ZvFilePath::GetLeftSpace(folder) < inputSize * 3) {
        Warn(ToolText("Not enough disk space. Please free up some space or choose a different path"));
        return false;
    }
    return true;
}

void BaseMediaTool::SlotClickedExport()
{
    // One run at a time: a stopped run still owns its process until its end is handled.
    if (m_busy || m_process)
        return;
    if (SpanUnknown()) {
        ToolLog(QStringLiteral("tool %1: export refused: %2 states no length, so no span can be cut from it")
                    .arg(type())
                    .arg(LoggedName(m_inputPath)),
                __func__, __LINE__);
        Warn(NoLengthText());
        return;
    }
    if (!CheckFileName())
        return;
    const QFileInfo input(m_inputPath);
    if (m_inputPath.isEmpty() || !input.isFile()) {
        // A local source removed or moved since it was opened is named as such.
        const bool gone = !m_inputPath.isEmpty() && !IsNetworkAddress(m_inputPath) && !input.exists();
        Warn(gone ? ToolText("The source file is no longer there. Export failed.")
                  : ToolText("Something went wrong. Export failed."));
        return;
    }
    if (!CheckExportPath(input.size()))
        return;
    if (!BeforeExport())
        return;

    const QString folder = CleanAbsolute(m_pathEdit->text().trimmed());
    QString name = m_nameEdit->text().trimmed();
    name.remove(QLatin1Char('\n'));
    const QString suffix = GetOutputSuffix(input.suffix());
    const QString chosen = folder + QLatin1Char('/') + name + QLatin1Char('.') + suffix;
    // Of the output, only its suffix counts in the arguments (it picks the container): they are
    // made once, for the chosen name, whose place the temporary file below then takes.
    QStringList arguments = GetHandleArguments(m_inputPath, chosen, input.suffix());
    if (!ConfirmLeftOutStreams(arguments))
        return;
    m_deinterlaced = ZvTool::Deinterlaces(arguments, m_facts);
    m_outputPath = ZvUtils::ZvFilePath::GetUniqueFileName(chosen);

    // ffmpeg writes into a hidden file of ours; it keeps the suffix, which picks the container.
    // The file stays open and locked while the run lasts, so that no cleaning takes it for the
    // leftover of a killed run.
    delete m_tempFile;
    m_tempFile = new QTemporaryFile(ZvTool::PartialFileTemplate(folder, suffix));
    m_tempFile->setAutoRemove(false);
    if (!m_tempFile->open()) {
        delete m_tempFile;
        m_tempFile = nullptr;
        m_outputPath.clear();
        ShowStartFailure();
        return;
    }
    m_tempPath = m_tempFile->fileName();
    ZvTool::HoldPartialFile(m_tempFile->handle());
    // Should this program be killed, the next start removes the partial file (and only it).
    ZvTool::RememberPartialFile(QFile::encodeName(m_tempPath));

    arguments.last() = m_tempPath;
    if (!StartHandle(arguments)) {
        RemoveTemporary();
        m_outputPath.clear();
        ShowStartFailure();
        return;
    }
    m_inputSize = input.size();
    emit SignalExportStarted();
    OpenExportBox();
    // Leftovers of killed runs in the output folder, while ffmpeg is already at work.
    ZvTool::RemoveStalePartialFiles(folder);
}

bool BaseMediaTool::ConfirmLeftOutStreams(const QStringList& args)
{
    const QList<ZvTool::LeftOutStream> left = ZvTool::LeftOutStreams(args, m_facts);
    if (left.isEmpty())
        return true;
    QStringList names;
    for (const ZvTool::LeftOutStream& stream : left)
        names << (stream.kind == 'a'   ? ToolText("audio track %1")
                  : stream.kind == 't' ? ToolText("attachment %1")
                                       : ToolText("subtitle track %1"))
                     .arg(stream.number);
    const int answer = ZvWidgets::ZvMessageBox::question(
        window(), window(), window()->windowTitle(), ToolText("Some tracks cannot be kept"),
        ToolText("The chosen format cannot hold %1 of this file. The new file will be without them.")
            .arg(names.join(QStringLiteral(", "))),
        ToolText("Adjust Settings"), QString(), ToolText("Continue Anyway"), ZvWidgets::ZvMessageBox::Icon_Warn);
    return answer == ZvWidgets::ZvMessageBox::Right_Button;
}

void BaseMediaTool::ShowStartFailure()
{
    OpenExportBox();
    m_exportBox->SetExportFailed();
}

void BaseMediaTool::SlotRetryExport()
{
    SlotClickedExport();
}

bool BaseMediaTool::StartHandle(const QStringList& arguments)
{
    if (arguments.isEmpty() || m_busy)
        return false;
    if (m_process) {
        disconnect(m_process, nullptr, this, nullptr);
        m_process->deleteLater();
        m_process = nullptr;
    }
    m_errorText.clear();
    m_overwriteScan = 0;
    m_failureScan = 0;
    m_writeFailed = false;
    m_noSpace = false;
    m_expectedMs = GetExpectedDurationMs();
    m_lastProgress = -1;
    m_lastProcessed.clear();
    m_cancelled = false;
    delete m_decoder;
    m_decoder = QTextCodec::codecForName("UTF-8")->makeDecoder();

    const QString program = FindFFmpegProgram();
    if (program.isEmpty())
        return false;

    // The program dies with this one: a killed player leaves no ffmpeg behind.
    m_process = new ZvTool::ChildRunner(this);
    connect(m_process, SIGNAL(readyReadStandardError()), this, SLOT(SlotHandleFFmpegOutput()));
    connect(m_process, SIGNAL(finished(int, QProcess::ExitStatus)), this,
            SLOT(SlotHandleFFmpegFinished(int, QProcess::ExitStatus)));
    if (!m_process->start(program, arguments, ZvUtils::ZvFilePath::GetAppDirPath())) {
        disconnect(m_process, nullptr, this, nullptr);
        delete m_process;
        m_process = nullptr;
        return false;
    }
    SetBusy(true);
    return true;
}

void BaseMediaTool::SetBusy(bool busy)
{
    const bool ended = m_busy && !busy;
    m_busy = busy;
    if (m_exportButton)
        m_exportButton->setEnabled(!busy);
    if (ended)
        emit SignalExportEnded();
}

void BaseMediaTool::SlotHandleFFmpegOutput()
{
    auto* process = qobject_cast<ZvTool::ChildRunner*>(sender());
    if (!process || process != m_process)
        return;
    const QByteArray bytes = process->readAllStandardError();
    int nul = bytes.indexOf('\0');
    QString text = m_decoder->toUnicode(nul < 0 ? bytes : bytes.left(nul));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_errorText += text;

    // The only file ffmpeg writes is our own temporary one, so its question is answered yes.
    static const QString question = QStringLiteral("already exists. Overwrite");
    for (int at = m_errorText.indexOf(question, m_overwriteScan); at >= 0;
         at = m_errorText.indexOf(question, m_overwriteScan)) {
        m_overwriteScan = at + question.size();
        process->write("y\n");
    }

    // ffmpeg may end with code 0 although it could not write the output's end (a full disk).
    if (!m_writeFailed) {
        static const QString marks[] = {QStringLiteral("Error writing trailer"),
                                        QStringLiteral("No space left on device")};
        for (const QString& mark : marks)
            m_writeFailed = m_writeFailed || m_errorText.indexOf(mark, m_failureScan) >= 0;
    }
    // A full disk is told as such, whatever way ffmpeg ends.
    if (!m_noSpace) {
        static const QString full = QStringLiteral("No space left on device");
        m_noSpace = m_errorText.indexOf(full, m_failureScan) >= 0;
    }
    m_failureScan = qMax(0, m_errorText.size() - 32);

    const int percent = ZvTool::ParseFFmpegProgress(m_errorText, m_expectedMs);
    if (percent >= 0 && percent != m_lastProgress) {
        m_lastProgress = percent;
        SlotExportProgress(percent);
    }
    // With no length to measure against (a stream that states none), what has been done.
    qint64 doneMs = -1;
    qint64 doneBytes = -1;
    if (percent < 0 && m_expectedMs <= 0 && ZvTool::ParseFFmpegProcessed(m_errorText, &doneMs, &doneBytes)) {
        const QString done = QStringLiteral("%1/%2").arg(doneMs / 1000).arg(doneBytes >> 10);
        if (done != m_lastProcessed && m_exportBox) {
            m_lastProcessed = done;
            m_exportBox->SetExportProcessed(doneMs, doneBytes);
        }
    }

    if (m_errorText.size() > 8192) {
        const int cut = m_errorText.size() - 4096;
        m_errorText = m_errorText.right(4096);
        m_overwriteScan = qMax(0, m_overwriteScan - cut);
        m_failureScan = qMax(0, m_failureScan - cut);
    }
}

void BaseMediaTool::SlotHandleFFmpegFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    auto* process = qobject_cast<ZvTool::ChildRunner*>(sender());
    if (!process || process != m_process)
        return;
    m_killTimer->stop();
    const bool success = exitCode == 0 && exitStatus == QProcess::NormalExit;
    m_process = nullptr;
    process->deleteLater();
    QMetaObject::invokeMethod(this, "SlotExportFinished", Qt::QueuedConnection, Q_ARG(bool, success),
                              Q_ARG(bool, m_cancelled));
}

void BaseMediaTool::RemoveTemporary()
{
    if (!m_tempPath.isEmpty()) {
        QFile::remove(m_tempPath);
        ZvTool::ForgetPartialFile(QFile::encodeName(m_tempPath));
    }
    m_tempPath.clear();
    ReleaseTemporaryFile();
}

void BaseMediaTool::ReleaseTemporaryFile()
{
    // A temporary file's close() only rewinds it; its descriptor (and the lock on it) goes with
    // the object. A removed output held open would keep its room on the disk.
    delete m_tempFile;
    m_tempFile = nullptr;
}

bool BaseMediaTool::PlaceOutput()
{
    const QFileInfo temp(m_tempPath);
    if (!temp.isFile() || temp.size() <= 0)
        return false;
    // The file was made private; the output gets the permissions a new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(m_tempPath).constData(), 0666 & ~mask);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = ZvUtils::ZvFilePath::GetUniqueFileName(m_outputPath);
        int error = 0;
        if (RenameNoReplace(m_tempPath, target, &error)) {
            ZvTool::ForgetPartialFile(QFile::encodeName(m_tempPath));
            m_outputPath = target;
            m_tempPath.clear();
            return true;
        }
        if (error != EEXIST)
            return false;
    }
    return false;
}

void BaseMediaTool::SlotExportFinished(bool bSuccess, bool bDelete)
{
    if (!m_busy)
        return;
    SetBusy(false);
    if (bDelete) {
        RemoveTemporary();
        m_outputPath.clear();
        return;
    }
    // Only a file that opens as media counts: a full disk can leave a file without its end.
    const bool written = bSuccess && !m_writeFailed && ZvTool::OutputOpens(m_tempPath);
    // ffmpeg ends as after a whole run when its input ends early (a drive pulled, a share gone):
    // the file then falls short of the span asked for.
    const bool sourceLost = written && !OutputIsWhole();
    const bool placed = written && !sourceLost && PlaceOutput();
    ReleaseTemporaryFile();
    if (placed) {
        m_unsaved = false;
        if (m_exportBox)
            m_exportBox->SetExportSuccess(SuccessNoteWithFields(), QFileInfo(m_outputPath).fileName());
        return;
    }
    RemoveTemporary();
    m_outputPath.clear();
    ToolLog(QStringLiteral("tool %1: export of %2 failed: %3")
                .arg(type())
                .arg(LoggedName(m_inputPath),
                     m_noSpace    ? QStringLiteral("the disk is full")
                     : sourceLost ? QStringLiteral("the source became unreadable")
                     : !bSuccess  ? QStringLiteral("ffmpeg ended with an error: ") + LastErrorLine(m_errorText)
                     : m_writeFailed ? QStringLiteral("ffmpeg could not write the output: ") + LastErrorLine(m_errorText)
                     : written    ? QStringLiteral("the output could not be placed")
                                  : QStringLiteral("the output is empty or does not open as media")),
            __func__, __LINE__);
    if (m_exportBox)
        m_exportBox->SetExportFailed(
            m_noSpace    ? ToolText("There is not enough space left on the disk. Export failed.")
            : sourceLost ? ToolText("The source file became unreadable during the export. Export failed.")
                         : QString());
}

bool BaseMediaTool::OutputIsWhole() const
{
    if (m_inputSize < 0 || IsNetworkAddress(m_inputPath))
        return true;
    // A local source that shrank or went away while it was read.
    const QFileInfo input(m_inputPath); // read afresh: nothing of it is cached
    if (!input.isFile() || input.size() < m_inputSize)
        return false;
    // What was written against the span asked for (a tenth, at least a second, of leeway for
    // the ends of the streams); a file whose length cannot be read is judged by opening only.
    if (m_expectedMs <= 0)
        return true;
    const qint64 leeway = qMax<qint64>(1000, m_expectedMs / 10);
    const ZvTool::MediaFacts written = ZvTool::ProbeMedia(m_tempPath);
    if (!written.valid || written.durationMs < 0 || written.durationMs + leeway >= m_expectedMs)
        return true;
    // Short of the span: cut short by its source when that no longer reads as it did.
    const ZvTool::MediaFacts source = ZvTool::ProbeMedia(m_inputPath);
    if (!source.valid)
        return false;
    return m_facts.durationMs <= 0 || source.durationMs < 0 || source.durationMs + leeway >= m_facts.durationMs;
}

void BaseMediaTool::SlotExportProgress(int nProcess)
{
    if (m_exportBox)
        m_exportBox->SetExportProgress(nProcess);
}

void BaseMediaTool::SlotCancelExport()
{
    StopHandle();
    if (m_exportBox)
        m_exportBox->hide();
}

void BaseMediaTool::StopHandle()
{
    if (m_process && m_process->isRunning()) {
        m_cancelled = true;
        m_process->write("q\n");
        m_killTimer->start(kStopGraceMs);
    }
}

void BaseMediaTool::OpenExportBox()
{
    QWidget* host = window();
    if (!m_exportBox) {
        m_exportBox = new ExportBox(host);
        connect(m_exportBox, SIGNAL(SignalClickedYes()), this, SLOT(SlotCancelExport()), Qt::QueuedConnection);
        connect(m_exportBox, SIGNAL(SignalClickedRetry()), this, SLOT(SlotRetryExport()), Qt::QueuedConnection);
        connect(m_exportBox, SIGNAL(SignalClickedFolder()), this, SLOT(SlotOpenFolder()));
        connect(m_exportBox, SIGNAL(SignalClickedFile()), this, SLOT(SlotOpenFile()));
    }
    m_exportBox->setFocus();
    m_exportBox->move(0, 0);
    m_exportBox->resize(host->size());
    m_exportBox->SetExportTitle(host->windowTitle());
    m_exportBox->SetExportStart();
    m_exportBox->show();
    m_exportBox->raise();
}

bool BaseMediaTool::IsHandleFinished() const
{
    return !m_process && !m_busy;
}

void BaseMediaTool::SlotOpenFolder()
{
    if (!m_outputPath.isEmpty() && CurrentLauncher().reveal)
        CurrentLauncher().reveal(m_outputPath);
    window()->close();
}

void BaseMediaTool::SlotOpenFile()
{
    if (!m_outputPath.isEmpty()) {
        const QString path = CleanAbsolute(m_outputPath);
        if (QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
            if (CurrentLauncher().openUrl)
                CurrentLauncher().openUrl(QUrl::fromLocalFile(path));
        } else if (CurrentLauncher().startDetached) {
            // The player's own executable; a running player takes the file over from it.
            CurrentLauncher().startDetached(QCoreApplication::applicationFilePath(), {path});
        }
    }
    window()->close();
}

ToolOptionButton::ToolOptionButton(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("button_level"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(16, 8, 16, 8);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("label_bold"));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setMinimumWidth(100);
    m_hintLabel = new QLabel(this);
    m_hintLabel->setObjectName(QStringLiteral("label_tip"));
    m_hintLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hintLabel->setMinimumWidth(50);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("label_text"));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setMinimumWidth(100);
    grid->addWidget(m_titleLabel, 0, 0);
    grid->addWidget(m_hintLabel, 0, 1);
    grid->addWidget(m_textLabel, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
}

void ToolOptionButton::SetButtonText(const QString& title, const QString& text)
{
    m_titleLabel->setText(title);
    m_textLabel->setText(text);
}

void ToolOptionButton::SetButtonHint(const QString& hint)
{
    m_hintLabel->setText(hint);
}
