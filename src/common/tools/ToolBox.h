#pragma once

#include "zvtool_global.h"

#include "ZvMainWindow.h"

#include <QVariantMap>

class BaseMediaTool;
class QLabel;
class QSplitter;
class QStackedWidget;
class VideoBox;

namespace ZvWidgets {
class ZvWindowBar;
}

// The media tools window: the preview on the left, the tool page on the right. It relays the
// preview's media facts to the shown tool and guards its closing while an export runs or the
// tool has unsaved changes. Made only through CreateToolBox; it deletes itself when closed.
class ZVTOOL_EXPORT ToolBox : public ZvWidgets::ZvMainWindow
{
    Q_OBJECT
public:
    // The tool page of an id, or null for an id without a page.
    static BaseMediaTool* CreateTool(int toolId, QWidget* parent);
    // The window for a tool id, not shown; null for an id without a page. The file opens in
    // the preview once the caller's current call chain has returned.
    static ToolBox* CreateToolBox(QWidget* parent, int toolId, const QString& path, qint64 startPos);

    void SetCaptureOption(const QString& dir, const QString& format);
    void SetHardwareDecode(bool enable);
    void SetShortcutOption(const QVariantMap& shortcuts);
    int GetCurrentToolID();
    void SetCurrentToolID(int toolId);
    void UpdateText();

    VideoBox* videoBox() const { return m_videoBox; }
    BaseMediaTool* currentTool() const { return m_currentTool; }
    BaseMediaTool* tool(int toolId) const;

public slots:
    void SlotOpenMediaFile(const QString& path, qint64 nStartPos = 0);
    void SlotMediaProperty(const QVariantMap& map);
    void SlotTrimPosChanged(const int& nStartPos, const int& nEndPos, const int& nMaxPos);
    void SlotCropRectChanged(const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ToolBox(QWidget* parent = nullptr);
    void ApplyPreviewSettings(int toolId);

    ZvWidgets::ZvWindowBar* m_titleBar = nullptr;
    QLabel* m_logoLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QSplitter* m_splitter = nullptr;
    VideoBox* m_videoBox = nullptr;
    QStackedWidget* m_toolStack = nullptr;
    BaseMediaTool* m_currentTool = nullptr;
    BaseMediaTool* m_tools[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};
