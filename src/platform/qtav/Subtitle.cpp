// Subtitle: its settings, and the engines. Reading files is in SubtitleLoad.cpp, drawing in
// SubtitleDraw.cpp.

#include "Subtitle.h"

#include "SubtitlePrivate.h"

#include <memory>
#include <mutex>

namespace QtAV {

Subtitle::Subtitle(QObject* parent)
    : QObject(parent)
    , m_engines({kLibAss, kFFmpeg})
    , m_drawing(std::make_shared<SubtitleDrawing>())
{
    // A plain pointer back to this object, while the drawing is shared with its thread; the
    // destructor therefore calls finish() before this object goes.
    m_drawing->notify = this;
}

Subtitle::~Subtitle()
{
    m_drawing->finish();
}

QStringList Subtitle::supportedEngines()
{
    return {kLibAss, kFFmpeg};
}

QStringList Subtitle::supportedSuffixes()
{
    return {QStringLiteral("ass"), QStringLiteral("ssa"), QStringLiteral("srt"), QStringLiteral("vtt"),
            QStringLiteral("sub"), QStringLiteral("smi"), QStringLiteral("jss"), QStringLiteral("rt")};
}

// Keeps the caller's order but stores the supported spelling, dropping unknown names and repeats:
// "ffmpeg", "x", "FFmpeg" becomes just "FFmpeg". A list that comes out unchanged reloads nothing.
void Subtitle::setEngines(const QStringList& engines)
{
    QString path;
    bool given = false;
    QByteArray text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QStringList accepted;
        for (const QString& e : engines) {
            for (const QString& known : supportedEngines()) {
                if (e.compare(known, Qt::CaseInsensitive) == 0 && !accepted.contains(known))
                    accepted << known;
            }
        }
        if (accepted == m_engines)
            return;
        m_engines = accepted;
        m_engine.clear();
        path = m_file;
        given = m_textGiven;
        text = m_givenText;
    }
    // The reload runs on copies after the lock is released, as m_mutex is not recursive. Text that
    // was handed over is passed again; null stands for a file without such text.
    if (!path.isEmpty())
        setFileWith(path, given ? &text : nullptr);
}

QStringList Subtitle::engines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_engines;
}

// The caller holds m_mutex. m_engine stays LibASS when the drawing thread falls back to plain
// text; the fallback shows only in textOnly(), which holds the generation it applies to. Comparing
// generations keeps a fallback from one load from being reported for another.
QString Subtitle::engineLocked() const
{
    if (m_engine == kLibAss && m_content && m_drawing->textOnly() == m_content->generation)
        return kFFmpeg;
    return m_engine;
}

QString Subtitle::engine() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return engineLocked();
}

void Subtitle::setCodec(const QByteArray& codec)
{
    QString path;
    bool given = false;
    QByteArray text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An equal codec returns early, which spares a reload.
        if (codec == m_codec)
            return;
        m_codec = codec;
        path = m_file;
        given = m_textGiven;
        text = m_givenText;
    }
    if (!path.isEmpty())
        setFileWith(path, given ? &text : nullptr);
}

QByteArray Subtitle::codec() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_codec;
}

void Subtitle::setColor(const QColor& color)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // No redraw is started here: the next paint() or image() copies the colour into its request,
    // and a drawing made in another colour is not reused.
    m_color = color;
}

QColor Subtitle::color() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_color;
}

void Subtitle::setDelay(qreal seconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delay = seconds;
}

qreal Subtitle::delay() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_delay;
}

void Subtitle::setBottomMargin(int px)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // paint() takes off the room below the picture: a margin of 60 with 40 pixels below lifts the
    // lines by 20. image() has no such room and uses the whole margin, up to the image height.
    m_bottomMargin = qMax(0, px);
}

int Subtitle::bottomMargin() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bottomMargin;
}

void Subtitle::setTopMargin(int px)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_topMargin = qMax(0, px);
}

int Subtitle::topMargin() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_topMargin;
}

// Each call with fonts makes a new list and never alters the old one, which a drawing request may
// still hold. The drawing compares the pointers, not the fonts, so setting equal fonts again also
// makes it rebuild its libass library.
void Subtitle::setFonts(const QList<AttachedFont>& fonts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (fonts.isEmpty())
        m_fonts.reset();
    else
        m_fonts = std::make_shared<const QList<AttachedFont>>(fonts);
}

QList<AttachedFont> Subtitle::fonts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fonts ? *m_fonts : QList<AttachedFont>();
}

} // namespace QtAV
