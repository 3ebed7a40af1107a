#pragma once

#include "AttachedFonts.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

class QPainter;

namespace QtAV {

class SubtitleDrawing;
struct SubtitleContent;

// A text subtitle file (SubRip, ASS/SSA, WebVTT, MicroDVD, SAMI, ...) read with libavformat and
// decoded with libavcodec into timed events, and drawn by one of two engines:
//   "LibASS" - libass renders the events with their styles, positions and effects;
//   "FFmpeg" - the plain text of the events, drawn with QPainter at the bottom of the picture
//              in the colour set with setColor().
// The first engine of the list that works is used.
//
// The drawing runs on a thread of its own, one drawing at a time, with libass's glyph and bitmap
// caches bounded (SubtitleLimits): paint() never waits longer than a frame's share for it. A
// drawing not ready in time is left out of that picture; the previous one is shown instead
// while the same events are on screen, and drawingReady() asks for the picture again once it is
// done. A libass drawing slower than SubtitleLimits::kSlowAssFrameMs hands the file to the plain
// text engine.
//
// Text encoding ("codec") of a file read here: UTF-8 (a byte-order mark chooses UTF-16), or the
// encoding the codec names ("AutoDetect", the default, names none). Detection is the caller's:
// the player hands the file over with its text already decoded (setFile(path, utf8Text)), and
// the codec does not apply to it. Times are media times in seconds; the delay is added to every
// event (a positive delay shows the subtitle later).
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
    // Pixels at the bottom of the painted area the subtitles keep clear of (control bars shown
    // over the picture): ordinary bottom lines are drawn higher by what the area below the
    // picture does not already give. 0 (the default) draws them where the file puts them.
    void setBottomMargin(int px);
    int bottomMargin() const;
    // Pixels at the top of the painted area the top lines keep clear of (a title bar shown over
    // the picture): top-aligned lines that the script does not place at a point (\pos,
    // \move) are drawn lower by what the area above the picture does not already give. Other
    // lines keep their place; the plain text engine draws no top lines. 0 (the default) draws
    // them where the file puts them.
    void setTopMargin(int px);
    int topMargin() const;

    // The fonts the media carries for its subtitles (its attachments), found by the names a
    // script's styles and overrides ask for before the system's fonts; empty for none. They
    // belong to one media: the fonts of the media before are dropped, whichever file is loaded.
    void setFonts(const QList<AttachedFont>& fonts);
    QList<AttachedFont> fonts() const;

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
    // image when nothing is shown then. Waits for the drawing (not for the window thread).
    QImage image(const QSize& size, double seconds);
    // Draws the subtitle at the media time over rect (the picture's rectangle) without waiting
    // for a slow drawing (see above). The painter's device is the painted area.
    void paint(QPainter& painter, const QRect& rect, double seconds);

Q_SIGNALS:
    void loaded(const QString& path);
    void unloaded();
    // A drawing that paint() could not wait for is done: paint again to show it.
    void drawingReady();

private:
    bool loadLocked(const QString& path);
    bool setFileWith(const QString& path, const QByteArray* utf8Text);
    qint64 mediaMsLocked(double seconds) const;
    QString engineLocked() const;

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
    int m_bottomMargin = 0;
    int m_topMargin = 0;
    quint64 m_generation = 0;
    std::shared_ptr<const SubtitleContent> m_content; // the loaded file's events; null when none
    std::shared_ptr<const QList<AttachedFont>> m_fonts; // null when none
    std::shared_ptr<SubtitleDrawing> m_drawing; // shared with its thread, which may outlive this
};

} // namespace QtAV
