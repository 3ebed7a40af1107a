#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <mutex>

class QPainter;
struct ass_library;
struct ass_renderer;
struct ass_track;

namespace QtAV {

// A text subtitle file (SubRip, ASS/SSA, WebVTT, MicroDVD, SAMI, ...) read with libavformat and
// decoded with libavcodec into timed events, and drawn by one of two engines:
//   "LibASS" - libass renders the events with their styles, positions and effects;
//   "FFmpeg" - the plain text of the events, drawn with QPainter at the bottom of the picture
//              in the colour set with setColor().
// The first engine of the list that works is used.
//
// Text encoding ("codec"): "AutoDetect" reads UTF-8 when the file is valid UTF-8, else the
// locale's encoding (Windows-1252 where the locale itself is UTF-8); any other value names the
// encoding; a file set together with its decoded text is not read, and the codec does not
// apply to it. Times are media times in seconds; the delay is added to every event (a positive
// delay shows the subtitle later).
class Subtitle : public QObject
{
    Q_OBJECT
public:
    struct Cue {
        qint64 startMs = 0;
        qint64 endMs = 0;
        QByteArray assEvent; // the event as libass takes it (ReadOrder, Layer, Style, ..., Text)
        QString text;        // plain text, lines separated by '\n'
    };

    explicit Subtitle(QObject* parent = nullptr);
    ~Subtitle() override;

    static QStringList supportedEngines();
    // Suffixes (without dot) of the subtitle files that can be read, the common ones first.
    static QStringList supportedSuffixes();

    void setEngines(const QStringList& engines);
    QStringList engines() const;
    // The engine in use; empty when none of the list works.
    QString engine() const;

    void setCodec(const QByteArray& codec);
    QByteArray codec() const;
    void setColor(const QColor& color);
    QColor color() const;
    void setDelay(qreal seconds);
    qreal delay() const;

    // Sets and loads the file; an empty path unloads. Emits loaded(path) after a successful
    // load. Returns whether the file was loaded.
    bool setFile(const QString& path);
    // Sets the file with its text already read and decoded (UTF-8): the file itself is not
    // read, and the codec does not apply.
    bool setFile(const QString& path, const QByteArray& utf8Text);
    QString file() const;
    bool isLoaded() const;
    QList<Cue> cues() const;

    // Plain text shown at the media time (the delay applied); empty when none.
    QString textAt(double seconds) const;
    // The subtitle at the media time drawn onto a transparent image of the given size; a null
    // image when nothing is shown then.
    QImage image(const QSize& size, double seconds);
    // Draws the subtitle at the media time over rect (the picture's rectangle).
    void paint(QPainter& painter, const QRect& rect, double seconds);

Q_SIGNALS:
    void loaded(const QString& path);
    void unloaded();

private:
    bool loadLocked(const QString& path);
    bool setFileWith(const QString& path, const QByteArray* utf8Text);
    void releaseAss();
    bool setupAssLocked();
    QImage renderAssLocked(const QSize& size, qint64 ms);
    QImage renderTextLocked(const QSize& size, qint64 ms);
    qint64 mediaMsLocked(double seconds) const;

    mutable std::mutex m_mutex;
    QStringList m_engines;
    QString m_engine;
    QByteArray m_codec = "AutoDetect";
    QColor m_color = Qt::white;
    qreal m_delay = 0;
    QString m_file;
    bool m_textGiven = false; // the file's text came with it (m_givenText), not from the file
    QByteArray m_givenText;
    bool m_loaded = false;
    QByteArray m_header; // ASS script header (styles)
    QList<Cue> m_cues;

    ass_library* m_assLibrary = nullptr;
    ass_renderer* m_assRenderer = nullptr;
    ass_track* m_assTrack = nullptr;
    QImage m_lastImage;
    QString m_lastText;
    QSize m_lastSize;
    qint64 m_lastMs = -1;
};

} // namespace QtAV
