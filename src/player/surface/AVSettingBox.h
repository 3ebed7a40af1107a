#pragma once

#include "UIAVSettingBox.h"

#include <QButtonGroup>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

class QAbstractButton;

// The pop-up panel for the picture, sound and subtitles of the playing file. It keeps no state
// of the file: the surface fills it from the engine each time it opens it, and every change the
// user makes leaves as a signal. Filling it never emits a signal.
class AVSettingBox : public QWidget
{
    Q_OBJECT
public:
    explicit AVSettingBox(QWidget* parent = nullptr);
    ~AVSettingBox() override;

    // Shows or hides the "Rotate Video" row; the caller passes whether its engine can turn
    // the picture.
    void SetRotateEnable(bool enable);
    // Selects that tab and page (no signal); a negative index keeps the current tab.
    void SetCurrentIndex(int index);
    // The file's ratio, colour values, audio channel and whether it is a video.
    void SetPropertyMap(const QVariantMap& map);
    // The engine's audio tracks (maps with "title" and "id") and the id being played.
    void SetInternalAudioTracks(const QVariantList& tracks, int currentTrack);
    // The engine's subtitles (maps with "title" and "path"; a track of the media also with
    // "embedded" and "language", see MediaTrackLists) and the path or track token in use.
    void SetInternalSubtitles(const QVariantList& subtitles, const QString& currentPath);
    // The subtitle delay in force for the current file, in seconds; emits nothing.
    void SetSubtitleDelay(qreal delay);
    // The delay the field shows, in seconds.
    qreal GetSubtitleDelay() const;
    // Re-applies every translated text.
    void UpdateText();

signals:
    void SignalRatioChanged(int);
    void SignalRotateLeft();
    void SignalRotateRight();
    void SignalRotateReset();
    void SignalBrightnessChanged(int);
    void SignalContrastChanged(int);
    void SignalHueChanged(int);
    void SignalSaturationChanged(int);
    void SignalAudioChannelChanged(int);
    void SignalAudioTrackChanged(int);
    void SignalSubtitleFileChanged(const QString& filePath);
    void SignalSubtitleDelayChanged(qreal delay);
    void SignalLoadSubtitle(QWidget*);

public slots:
    void SlotTabClicked(int);
    void SlotBrightnessReleased();
    void SlotBrightnessReset();
    void SlotContrastReleased();
    void SlotContrastReset();
    void SlotHueReleased();
    void SlotHueReset();
    void SlotSaturationReleased();
    void SlotSaturationReset();
    void SlotAudioChannelChanged(int);
    void SlotAudioTrackChanged(int);
    void SlotClickedLoad();
    void SlotSubtitleSelectChanged(int);
    void SlotClickedSubDelay();
    void SlotClickedAddDelay();
    void SlotClickedResetDelay();
    void SlotRatioClicked(QAbstractButton*);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitConnect();
    void SetDelayEnabled(bool enabled);
    void StepDelay(float step);

    UIAVSettingBox m_ui;
    QButtonGroup m_ratioGroup;
    bool m_closeAllowed = true;
};
