#pragma once

#include <QObject>
#include <QString>

namespace QtAV {

class AVPlayer;

// Saves the picture the player showed last (also while paused) as an image file. The file is
// written on a worker thread; each capture() ends in exactly one saved(path) or failed().
class VideoCapture : public QObject
{
    Q_OBJECT
public:
    explicit VideoCapture(AVPlayer* player);
    ~VideoCapture() override;

    // Folder to write into; created when missing. Empty: the current folder.
    void setCaptureDir(const QString& dir);
    QString captureDir() const { return m_dir; }
    // Start of the file name; the picture's time in milliseconds and, when needed to keep an
    // existing file, a counter follow, then "." and the format.
    void setCaptureName(const QString& name);
    QString captureName() const { return m_name; }
    // Image format as a file suffix ("png", "jpg", "bmp", ...), written through QImage.
    void setSaveFormat(const QString& format);
    QString saveFormat() const { return m_format; }
    // 0 - 100, or -1 for the format's default.
    void setQuality(int quality);
    int quality() const { return m_quality; }
    // Original format means the decoder's pixels unconverted; this platform always converts
    // to an image, so the flag is kept but does not change the file.
    void setOriginalFormat(bool original) { m_original = original; }
    bool isOriginalFormat() const { return m_original; }

public Q_SLOTS:
    void capture();

Q_SIGNALS:
    void saved(const QString& path);
    void failed();

private:
    AVPlayer* m_player;
    QString m_dir;
    QString m_name = QStringLiteral("capture");
    QString m_format = QStringLiteral("png");
    int m_quality = -1;
    bool m_original = false;
    int m_running = 0;
};

} // namespace QtAV
