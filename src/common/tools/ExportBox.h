#pragma once

#include "zvtool_global.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The panel over the whole tools window during and after an export: progress, the cancel
// question, failure with "Try Again" and success with "Show in Folder" and "Open File". Its
// buttons switch its own pages or emit signals; the tool acts on them.
class ZVTOOL_EXPORT ExportBox : public QWidget
{
    Q_OBJECT
public:
    enum Page { Page_Progress = 0, Page_Question = 1, Page_Failed = 2, Page_Success = 3 };

    explicit ExportBox(QWidget* parent = nullptr);

    void SetExportTitle(const QString& title);
    void SetExportStart();
    void SetExportProgress(int percent);
    // For a run whose length is not known: the bar shows that work goes on, and the label what
    // has been done ("Processed: 00:01:23 (12.3 MB)").
    void SetExportProcessed(qint64 ms, qint64 bytes);
    // The failure page; `reason`, when given, says why in place of the general text.
    void SetExportFailed(const QString& reason = QString());
    // The success page; a note, when given, takes the place of "Export successful!" (a result
    // that is written but did not do what was asked).
    // `written` is the name of the file written (which may differ from the one typed: "a(1).mp4"),
    // shown under the result; empty for none.
    void SetExportSuccess(const QString& note = QString(), const QString& written = QString());
    void AdjustParentSize();

    int currentPage() const;

    // How long a page that has just appeared ignores clicks on its buttons: a click meant for
    // the page before (the cancel question when the export ends) must not act on this one.
    static constexpr int kFreshPageMs = 300;

signals:
    void SignalClickedYes();
    void SignalClickedRetry();
    void SignalClickedFolder();
    void SignalClickedFile();

public slots:
    void SlotClickedCancel();
    void SlotClickedNo();
    void SlotClickedClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowPage(int page);
    void InitView();
    void InitConnect();
    QWidget* CreateProgressPage();
    QWidget* CreateQuestionPage();
    QWidget* CreateResultPage(const char* icon, const QString& text, QPushButton** left,
                              QPushButton** right, const QString& leftText, const QString& rightText);

    QLabel* m_titleLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_waitLabel = nullptr;
    QPushButton* m_progressCancel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_percentLabel = nullptr;
    QPushButton* m_cancelTask = nullptr;
    QPushButton* m_continueTask = nullptr;
    QLabel* m_questionLabel = nullptr;
    QPushButton* m_failedCancel = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_failedLabel = nullptr;
    QPushButton* m_folder = nullptr;
    QPushButton* m_file = nullptr;
    QLabel* m_successLabel = nullptr;
    QElapsedTimer m_pageShown; // since the shown page appeared
};
