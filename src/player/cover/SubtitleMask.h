#pragma once

#include "ZvRatioWidget.h"

#include <QRegion>

class QAction;
class QActionGroup;
class QLabel;
class QPushButton;
class QTimer;

namespace ZvWidgets {
class ZvMenu;
}

// The subtitle cover: an always-on-top strip in one of four solid colours that the user lays
// over burnt-in subtitles, drags and resizes, locks in place, makes see-through for a moment
// (its eye button) and removes. Hiding it keeps its colour, place, size, lock and eye state
// for the next show; nothing is kept between runs.
//
// See-through lowers the window opacity where a compositing window manager draws it; without
// one the strip keeps only its outline (a window mask), so the picture beneath shows anyway.
class SubtitleMask : public ZvWidgets::ZvRatioWidget
{
    Q_OBJECT
public:
    enum MaskStyle {
        Black = 0,
        White = 1,
        DarkGray = 2,
        LightGray = 3,
    };
    Q_ENUM(MaskStyle)

    explicit SubtitleMask(QWidget* parent = nullptr);

    // Recolours the strip; a value outside the four styles is ignored.
    void ApplyMaskStyle(MaskStyle style);
    MaskStyle GetMaskStyle() const { return MaskStyle(m_maskStyle); }

    // Clicks the eye button, with its click animation.
    void ToggleSubtitleEye();
    // The hint names the current subtitle_toggle key.
    void UpdateShortcuts();
    void UpdateText();
    // Lays the strip over the bottom of the picture shown in area (global coordinates): as
    // wide as the picture up to its own width, centred, kept on the screen.
    void PlaceOverVideo(const QRect& area);

    // True while see-through is drawn with the window mask (no compositing window manager).
    bool IsSeeThroughMasked() const { return m_masked; }

public slots:
    void SlotClickedSet();
    void SlotClickedLock();
    void SlotClickedEye();
    void SlotColorActionTriggered(QAction* action);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void PopupContextMenu(const QPoint& globalPos);
    void SetControlsVisible(bool visible);
    void UpdateSeeThrough();
    QRegion SeeThroughRegion() const;
    void CheckPointerLeft();
    static QString ImagePath(const QString& name);

    QPushButton* m_closeButton = nullptr;
    QPushButton* m_setButton = nullptr;
    QPushButton* m_lockButton = nullptr;
    QPushButton* m_eyeButton = nullptr;
    QLabel* m_hintLabel = nullptr;
    ZvWidgets::ZvMenu* m_menu = nullptr;
    QAction* m_blackAction = nullptr;
    QAction* m_whiteAction = nullptr;
    QAction* m_darkGrayAction = nullptr;
    QAction* m_lightGrayAction = nullptr;
    QAction* m_lockAction = nullptr;
    QAction* m_toggleAction = nullptr;
    QAction* m_removeAction = nullptr;
    int m_maskStyle = 0;

    bool m_masked = false;
    // While the masked strip shows its buttons and the pointer is over a see-through part,
    // this looks for the pointer leaving the strip (no leave event reaches it there).
    QTimer* m_pointerTimer = nullptr;
};
