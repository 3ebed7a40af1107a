#pragma once

#include "zvtool_global.h"
#include "ChildRunner.h"
#include "ToolMedia.h"

#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QLabel;
class QTemporaryFile;
class QTextDecoder;
class QTimer;
class QVBoxLayout;
class ExportBox;

namespace ZvWidgets {
class ZvClearEdit;
class ZvPathEdit;
} // namespace ZvWidgets

// The base of every tool page: the option area the tool fills, the output name and folder,
// the Export button, and the export itself. An export runs the ffmpeg program with the tool's
// argument list into a hidden temporary file beside the output; only a successful run is
// renamed to its unique name (never over an existing file), every other end removes it.
class ZVTOOL_EXPORT BaseMediaTool : public QWidget
{
    Q_OBJECT
public:
    enum ToolID {
        kTool_Edit = 0,
        kTool_Decode = 1,
        kTool_Crop = 2,
        kTool_Gif = 3,
        kTool_Compress = 4,
        kTool_Denoise = 5,
    };
    Q_ENUM(ToolID)

    // What the results start outside the process; tests replace them.
    struct Launcher {
        std::function<bool(const QString& program, const QStringList& args)> startDetached;
        std::function<bool(const QUrl& url)> openUrl;
        std::function<void(const QString& path)> reveal;
    };
    static void SetLauncher(const Launcher& launcher);
    static Launcher DefaultLauncher();

    // The ffmpeg program an export runs: "ffmpeg" in the application folder when that is an
    // executable file, else the one on the search path; empty when there is none.
    static QString FindFFmpegProgram();
    // Time an ffmpeg that was asked to stop gets before it is killed.
    static constexpr int kStopGraceMs = 5000;

    explicit BaseMediaTool(QWidget* parent = nullptr);
    ~BaseMediaTool() override;

    virtual int type() const = 0;
    virtual void SetMediaProperty(const QVariantMap& map);
    virtual void UpdateTrimPos(const int& startMs, const int& endMs, const int& maxMs);
    virtual void UpdateCropRect(const QRect& rect);
    virtual void AdjustExportBox();
    virtual qint64 GetExpectedDurationMs() const;
    virtual QString GetOutputSuffix(const QString& inputSuffix) const;
    virtual QString GetOutputBaseName() const = 0;
    virtual void AddSettingOption(QWidget* parent, QVBoxLayout* layout) = 0;
    virtual QStringList GetHandleArguments(const QString& input, const QString& output,
                                           const QString& inputSuffix) = 0;
    virtual bool BeforeExport() = 0;
    virtual void UpdateText() = 0;
    virtual void UpdateStyle() = 0;
    // True for tools that cut a span out of the media (trim, GIF): they cannot work on a media
    // whose length is not known.
    virtual bool NeedsSpan() const;
    // A media of no stated length in a tool that needs a span: the tool says so and exports
    // nothing.
    bool SpanUnknown() const { return NeedsSpan() && m_lengthUnknown; }
    QLabel* noticeLabel() const { return m_noticeLabel; }
    // A remark on a finished output for the success page (the output is in outputPath());
    // empty for none.
    virtual QString GetSuccessNote() const;

    void InitView(QWidget* page);
    bool StartHandle(const QStringList& arguments);
    void StopHandle();
    bool CheckFileName();
    bool CheckExportPath(qint64 inputSize);
    void OpenExportBox();
    // True when no export is under way (its end not yet handled counts as under way).
    bool IsHandleFinished() const;

    bool HasUnsavedChanges() const { return m_unsaved; }
    void SetUnsavedChanges(bool unsaved) { m_unsaved = unsaved; }
    QString inputPath() const { return m_inputPath; }
    QString outputPath() const { return m_outputPath; }
    QString inputVideoCodec() const { return m_inputVideoCodec; }
    // What the input holds (streams, picture size, channels); not valid when it cannot be read.
    const ZvTool::MediaFacts& mediaFacts() const { return m_facts; }
    QString temporaryPath() const { return m_tempPath; }
    ExportBox* exportBox() const { return m_exportBox; }
    QPushButton* exportButton() const { return m_exportButton; }
    ZvWidgets::ZvClearEdit* fileNameEdit() const { return m_nameEdit; }
    ZvWidgets::ZvPathEdit* savePathEdit() const { return m_pathEdit; }
    // The running export's program, null when none runs.
    ZvTool::ChildRunner* process() const { return m_process; }

signals:
    // An export's ffmpeg has started (the preview stops decoding so that ffmpeg has the machine).
    void SignalExportStarted();
    // ... and has ended, however it ended.
    void SignalExportEnded();

public slots:
    void SlotHandleFFmpegOutput();
    void SlotHandleFFmpegFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void SlotClickedBrowse();
    void SlotClickedExport();
    void SlotCancelExport();
    void SlotRetryExport();
    void SlotOpenFolder();
    void SlotOpenFile();
    void SlotExportFinished(bool bSuccess, bool bDelete);
    void SlotExportProgress(int nProcess);

protected:
    void changeEvent(QEvent* event) override;
    // A warning box over the tools window (a tool's own check refusing an export).
    void Warn(const QString& text);
    // The tool's argument list fitted to the encoders it runs (the rules all tools share);
    // pictureSize is the size the tool's own options give the picture, invalid for the input's;
    // keep is what a re-encoded picture keeps of the source's.
    QStringList FitToEncoders(const QStringList& args, const QSize& pictureSize = QSize(),
                              ZvTool::PictureKeep keep = ZvTool::PictureKeep::Playable) const;
    // For tools that work on the picture: false, after saying so, when the input read holds
    // no moving picture (sound alone, whatever its name).
    bool RefuseWithoutPicture();

private:
    void ShowStartFailure();
    // Fills in the output's default name (from the input's name) and folder.
    void SetDefaultOutput(const QString& baseName, const QString& inputSuffix, const QString& folder);
    // Takes the input's path and facts from the preview's map (`given` is its path).
    void ReadMedia(const QVariantMap& map, const QString& given);
    // The success page's remark, with a word on a picture deinterlaced by the export.
    QString SuccessNoteWithFields() const;
    // Asks before an export with these arguments that leaves out sound or subtitle tracks the
    // output cannot hold; true when there are none or the user goes on.
    bool ConfirmLeftOutStreams(const QStringList& args);
    // True unless the source shrank or vanished during the run, or the written file falls well
    // short of the span asked for.
    bool OutputIsWhole() const;
    void RemoveTemporary();
    void ReleaseTemporaryFile();
    // Moves the finished temporary file to a free name based on the chosen output path.
    bool PlaceOutput();
    void SetBusy(bool busy);

    ZvTool::ChildRunner* m_process = nullptr;
    QString m_errorText;
    qint64 m_expectedMs = 0;
    int m_lastProgress = -1;
    bool m_cancelled = false;
    bool m_unsaved = false;
    ExportBox* m_exportBox = nullptr;
    ZvWidgets::ZvClearEdit* m_nameEdit = nullptr;
    ZvWidgets::ZvPathEdit* m_pathEdit = nullptr;
    QPushButton* m_exportButton = nullptr;
    QString m_inputPath;
    QString m_outputPath;
    QString m_inputVideoCodec;

    ZvTool::MediaFacts m_facts;
    bool m_lengthUnknown = false; // the media opened states no length
    QLabel* m_noticeLabel = nullptr; // what the tool cannot do with the media opened
    QString m_lastProcessed;         // what the progress of a run of unknown length last showed
    QString m_tempPath;      // the file ffmpeg writes; ours, made before the run
    QTemporaryFile* m_tempFile = nullptr; // open and locked while the run lasts, then deleted
    bool m_deinterlaced = false; // the running export deinterlaces the picture (its encoder writes no fields)
    bool m_writeFailed = false; // ffmpeg reported that it could not write the output
    bool m_noSpace = false;     // ... because the disk is full
    qint64 m_inputSize = -1;    // the local input's size when the run started, -1 when unknown
    int m_failureScan = 0;   // where the next write failure is looked for
    bool m_busy = false;     // from a start until its end has been handled
    int m_overwriteScan = 0; // where the next overwrite question is looked for
    QTextDecoder* m_decoder = nullptr;
    QTimer* m_killTimer = nullptr;
};

// A checkable option card: a title with a hint beside it and a text below.
class ZVTOOL_EXPORT ToolOptionButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ToolOptionButton(QWidget* parent = nullptr);

    void SetButtonText(const QString& title, const QString& text);
    void SetButtonHint(const QString& hint);

private:
    QLabel* m_titleLabel = nullptr;
    QLabel* m_hintLabel = nullptr;
    QLabel* m_textLabel = nullptr;
};
