#pragma once

// What the parts of Subtitle share: the loaded events, the drawing requests and the drawing
// thread. Used by Subtitle's own sources only.

#include "DrawingThread.h"
#include "Subtitle.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

extern "C" {
#include <ass/ass.h>
}

namespace QtAV {

// The drawing engines.
const QString kLibAss = QStringLiteral("LibASS");
const QString kFFmpeg = QStringLiteral("FFmpeg");

// The events of a loaded file as they are drawn; never changed once made, so that the drawing
// thread reads them without a lock.
struct SubtitleContent {
    quint64 generation = 0;
    QString engine;
    QByteArray header; // ASS script header (styles)
    QList<Subtitle::Cue> cues; // by start time
    std::vector<qint64> latestEnd; // the latest end among cues[0..i]

    // Indices of the events shown at the media time, in start order.
    std::vector<int> activeAt(qint64 ms) const
    {
        std::vector<int> out;
        const auto first = std::upper_bound(cues.cbegin(), cues.cend(), ms,
                                            [](qint64 t, const Subtitle::Cue& c) { return t < c.startMs; });
        for (int i = int(first - cues.cbegin()) - 1; i >= 0 && latestEnd[size_t(i)] > ms; --i) {
            if (cues.at(i).endMs > ms)
                out.push_back(i);
        }
        std::reverse(out.begin(), out.end());
        return out;
    }
};

// What the window thread asks the drawing thread to draw.
struct DrawRequest {
    quint64 id = 0;
    std::shared_ptr<const SubtitleContent> content;
    QSize size;
    qint64 ms = -1;
    QColor color;
    int lift = 0; // pixels (of size) the bottom lines are raised by
    int drop = 0; // pixels (of size) the top lines are lowered by
    std::vector<int> active; // the events shown at ms
    std::shared_ptr<const QList<AttachedFont>> fonts; // the media's fonts; null when none
};

// A drawing: the image of the part of the picture the subtitle covers, and where that part lies
// in the picture.
struct Drawn {
    QImage image;
    QPoint at;
};

// The drawing thread of a subtitle and what it shares with the window thread: the one request
// waiting to be drawn, the drawing in progress and the last one done. libass's objects are the
// thread's alone. It is shared with the thread, so that a Subtitle going away never waits for a
// slow drawing to end.
class SubtitleDrawing : public DrawingThread<SubtitleDrawing, DrawRequest>
{
public:
    // A drawing of the request: the one already done when it serves, else the request is
    // queued (replacing any request still waiting) and its drawing waited for up to waitMs (-1:
    // until done). When it is not done by then, the last drawing is given while it shows the same
    // events, else a null image.
    Drawn take(DrawRequest request, int waitMs);
    // The generation of the file drawn as plain text (libass too slow or not working); 0: none.
    quint64 textOnly() const { return m_textOnly; }

private:
    friend class DrawingThread<SubtitleDrawing, DrawRequest>;
    Drawn draw(const DrawRequest& request);
    void keep(DrawRequest&& request, Drawn&& drawn)
    {
        m_done = std::move(request);
        m_doneDrawn = std::move(drawn);
    }
    quint64 doneId() const { return m_done.id; }
    void endOnThread() { releaseAss(); }
    Drawn drawAss(const DrawRequest& request, bool* slow);
    static Drawn drawText(const DrawRequest& request);
    bool setTrack(const SubtitleContent& content, const std::shared_ptr<const QList<AttachedFont>>& fonts);
    // Lowers the track's top lines by drop pixels of a picture height pixels high.
    void dropTopLines(int drop, int height);
    void releaseAss();

    DrawRequest m_done; // the last drawn, and its image
    Drawn m_doneDrawn;
    std::atomic<quint64> m_textOnly{0};

    // The drawing thread's own.
    ASS_Library* m_assLibrary = nullptr;
    ASS_Renderer* m_assRenderer = nullptr;
    ASS_Track* m_assTrack = nullptr;
    std::shared_ptr<const QList<AttachedFont>> m_assFonts; // the fonts the library was given
    quint64 m_trackGeneration = 0;
    Drawn m_lastAss; // libass's last drawing, kept while it reports no change
    QSize m_lastAssSize;
    // The track's events that a top margin lowers (see TopLine), with their own vertical
    // margins, and the script rows they are lowered by now.
    struct TopEvent {
        int index;
        int marginV;   // the event's field as read
        int effective; // the margin libass places it with (the style's when the field is 0)
    };
    std::vector<TopEvent> m_topEvents;
    int m_droppedRows = 0;
};

} // namespace QtAV
