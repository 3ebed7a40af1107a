// Subtitle: drawing the events shown, with libass or as plain text, on the drawing thread.

#include "Subtitle.h"

#include "SubtitleLimits.h"
#include "SubtitlePrivate.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace QtAV {

namespace {

using namespace SubtitleLimits;

// The frame's area libass's bitmaps cover.
QRect InkRect(const ASS_Image* img, const QSize& frame)
{
    QRect ink;
    for (; img; img = img->next) {
        if (img->w > 0 && img->h > 0)
            ink |= QRect(img->dst_x, img->dst_y, img->w, img->h);
    }
    return ink & QRect(QPoint(0, 0), frame);
}

// Blends libass's alpha bitmaps onto a premultiplied ARGB image whose top left corner is at
// origin in the frame.
void Blend(QImage& image, const QPoint& origin, const ASS_Image* img)
{
    for (; img; img = img->next) {
        if (img->w <= 0 || img->h <= 0)
            continue;
        const quint32 c = img->color;
        const int r = int((c >> 24) & 0xff);
        const int g = int((c >> 16) & 0xff);
        const int b = int((c >> 8) & 0xff);
        const int opacity = 255 - int(c & 0xff);
        for (int y = 0; y < img->h; ++y) {
            const int dy = img->dst_y - origin.y() + y;
            if (dy < 0 || dy >= image.height())
                continue;
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(dy));
            const unsigned char* src = img->bitmap + y * img->stride;
            for (int x = 0; x < img->w; ++x) {
                const int dx = img->dst_x - origin.x() + x;
                if (dx < 0 || dx >= image.width())
                    continue;
                const int a = src[x] * opacity / 255;
                if (a == 0)
                    continue;
                const QRgb d = line[dx];
                const int ia = 255 - a;
                line[dx] = qRgba((r * a + qRed(d) * ia) / 255, (g * a + qGreen(d) * ia) / 255,
                                 (b * a + qBlue(d) * ia) / 255, a + qAlpha(d) * ia / 255);
            }
        }
    }
}

// Whether libass places an event at the top of the picture by its vertical margin: aligned to
// the top by its style or by its first alignment override (\an7-9, or \a5-7 in the old
// numbering), and not placed at a point (\pos, \move) or scrolled by its effect. libass keeps
// styles' alignments in the old numbering (VALIGN_* | HALIGN_*).
bool TopLine(const ASS_Event& event, const ASS_Style* style)
{
    if (event.Effect && qstrnicmp(event.Effect, "Scroll", 6) == 0)
        return false;
    int valign = style ? (style->Alignment & 12) : VALIGN_SUB;
    bool aligned = false;
    const char* p = event.Text;
    bool inBlock = false;
    for (; p && *p; ++p) {
        if (*p == '{') {
            inBlock = true;
            continue;
        }
        if (*p == '}') {
            inBlock = false;
            continue;
        }
        if (!inBlock || *p != '\\')
            continue;
        const char* name = p + 1;
        while (*name == ' ')
            ++name;
        int length = 0;
        while (name[length] >= 'a' && name[length] <= 'z')
            ++length;
        const QByteArray tag(name, length);
        if (tag == "pos" || tag == "move")
            return false;
        if (aligned || (tag != "an" && tag != "a"))
            continue;
        const char* arg = name + length;
        while (*arg == ' ')
            ++arg;
        const int value = std::atoi(arg);
        aligned = true;
        if (tag == "an" && value >= 1 && value <= 9)
            valign = value >= 7 ? VALIGN_TOP : (value >= 4 ? VALIGN_CENTER : VALIGN_SUB);
        else if (tag == "a" && value >= 1 && value <= 11 && (value & 3) != 0)
            valign = value & 12;
        // another value falls back to the style's alignment
        else
            valign = style ? (style->Alignment & 12) : VALIGN_SUB;
    }
    return valign == VALIGN_TOP;
}

// Events of the file that the plain text engine draws at a time: lines, each shortened.
QStringList TextLines(const SubtitleContent& content, const std::vector<int>& active)
{
    QStringList lines;
    for (int i : active) {
        const QString& text = content.cues.at(i).text;
        if (text.isEmpty())
            continue;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (lines.size() >= kMaxTextLinesDrawn)
                return lines;
            lines << line.left(kMaxTextLineCharsDrawn);
        }
    }
    return lines;
}

// Whether a drawing made for one request serves another at the same time.
bool SameDrawing(const DrawRequest& a, const DrawRequest& b)
{
    return a.content == b.content && a.size == b.size && a.color == b.color && a.lift == b.lift
           && a.drop == b.drop && a.fonts == b.fonts;
}

} // namespace

Drawn SubtitleDrawing::take(DrawRequest request, int waitMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stop)
        return Drawn();
    if (m_done.id && SameDrawing(request, m_done) && m_done.ms == request.ms)
        return m_doneDrawn;
    const quint64 id = queue(lock, request, waitMs, [&](const DrawRequest& current) {
        return SameDrawing(request, current) && current.ms == request.ms;
    });
    if (m_done.id == id)
        return m_doneDrawn;
    if (m_done.id && SameDrawing(request, m_done) && m_done.active == request.active)
        return m_doneDrawn; // the same events as drawn last: shown as they were
    return Drawn();
}

Drawn SubtitleDrawing::draw(const DrawRequest& request)
{
    const SubtitleContent& content = *request.content;
    if (content.engine == kLibAss && m_textOnly != content.generation) {
        bool slow = false;
        Drawn drawn = drawAss(request, &slow);
        if (!slow)
            return drawn;
        m_textOnly = content.generation; // too heavy to draw in time: its plain text from now on
    }
    return drawText(request);
}

void SubtitleDrawing::releaseAss()
{
    if (m_assTrack)
        ass_free_track(m_assTrack);
    if (m_assRenderer)
        ass_renderer_done(m_assRenderer);
    if (m_assLibrary)
        ass_library_done(m_assLibrary);
    m_assTrack = nullptr;
    m_assRenderer = nullptr;
    m_assLibrary = nullptr;
    m_assFonts.reset();
    m_trackGeneration = 0;
    m_lastAss = Drawn();
    m_lastAssSize = QSize();
    m_topEvents.clear();
    m_droppedRows = 0;
}

bool SubtitleDrawing::setTrack(const SubtitleContent& content,
                               const std::shared_ptr<const QList<AttachedFont>>& fonts)
{
    // libass keeps the fonts it is given for as long as its library lives: another media's
    // fonts get a library of their own, so that none of the media before is found
    if (m_assLibrary && fonts != m_assFonts)
        releaseAss();
    if (m_assTrack && m_trackGeneration == content.generation)
        return true;
    if (!m_assLibrary) {
        m_assLibrary = ass_library_init();
        if (!m_assLibrary)
            return false;
        ass_set_message_cb(m_assLibrary, [](int, const char*, va_list, void*) {}, nullptr);
        ass_set_extract_fonts(m_assLibrary, 1);
        // before the renderer's font selection is made (ass_set_fonts), which lists them
        if (fonts) {
            int n = 0;
            for (const AttachedFont& font : *fonts) {
                const QByteArray name =
                    font.name.isEmpty() ? QByteArray("font") + QByteArray::number(n) : font.name.toUtf8();
                ass_add_font(m_assLibrary, name.constData(), font.data.constData(), int(font.data.size()));
                ++n;
            }
        }
        m_assFonts = fonts;
    }
    if (!m_assRenderer) {
        m_assRenderer = ass_renderer_init(m_assLibrary);
        if (!m_assRenderer)
            return false;
        ass_set_fonts(m_assRenderer, nullptr, "sans-serif", ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
        ass_set_cache_limits(m_assRenderer, kAssGlyphCache, kAssBitmapCacheMB);
    }
    if (m_assTrack)
        ass_free_track(m_assTrack);
    m_lastAss = Drawn();
    m_lastAssSize = QSize();
    m_trackGeneration = 0;
    m_topEvents.clear();
    m_droppedRows = 0;
    m_assTrack = ass_new_track(m_assLibrary);
    if (!m_assTrack)
        return false;
    QByteArray header = content.header;
    if (!header.isEmpty())
        ass_process_codec_private(m_assTrack, header.data(), int(header.size()));
    for (const Subtitle::Cue& c : content.cues) {
        QByteArray event = c.assEvent;
        ass_process_chunk(m_assTrack, event.data(), int(event.size()), c.startMs, c.endMs - c.startMs);
    }
    for (int i = 0; i < m_assTrack->n_events; ++i) {
        const ASS_Event& e = m_assTrack->events[i];
        const ASS_Style* style =
            e.Style >= 0 && e.Style < m_assTrack->n_styles ? &m_assTrack->styles[e.Style] : nullptr;
        if (TopLine(e, style))
            m_topEvents.push_back({i, e.MarginV, e.MarginV ? e.MarginV : (style ? style->MarginV : 0)});
    }
    m_trackGeneration = content.generation;
    return true;
}

void SubtitleDrawing::dropTopLines(int drop, int height)
{
    // in the script's rows, which libass scales to the picture's height
    const int playResY = m_assTrack->PlayResY > 0 ? m_assTrack->PlayResY : 288;
    const int rows = drop > 0 && height > 0 ? int(std::ceil(double(drop) * playResY / height)) : 0;
    if (rows == m_droppedRows)
        return;
    m_droppedRows = rows;
    for (const TopEvent& t : m_topEvents)
        m_assTrack->events[t.index].MarginV = rows > 0 ? t.effective + rows : t.marginV;
    // libass keeps a line that is already shown where it first placed it, until a setting of
    // the renderer changes: a passing change of the storage size lets it place lines anew (the
    // caller sets the real size right after).
    ass_set_storage_size(m_assRenderer, 0, 0);
}

Drawn SubtitleDrawing::drawAss(const DrawRequest& request, bool* slow)
{
    if (!setTrack(*request.content, request.fonts)) {
        *slow = true; // libass does not work here: the text is drawn instead
        return Drawn();
    }
    QSize frame = request.size;
    const qint64 pixels = qint64(frame.width()) * frame.height();
    if (pixels > kMaxDrawnPixels) {
        const double f = std::sqrt(double(kMaxDrawnPixels) / double(pixels));
        frame = QSize(qMax(1, int(frame.width() * f)), qMax(1, int(frame.height() * f)));
    }
    dropTopLines(request.drop, request.size.height());
    ass_set_frame_size(m_assRenderer, frame.width(), frame.height());
    ass_set_storage_size(m_assRenderer, frame.width(), frame.height());
    ass_set_line_position(m_assRenderer, qBound(0.0, 100.0 * request.lift / request.size.height(), 100.0));
    int change = 0;
    QElapsedTimer took;
    took.start();
    ASS_Image* img = ass_render_frame(m_assRenderer, m_assTrack, request.ms, &change);
    if (took.elapsed() > kSlowAssFrameMs)
        *slow = true;
    if (*slow || !img) {
        m_lastAss = Drawn();
        m_lastAssSize = QSize();
        return Drawn();
    }
    if (change == 0 && m_lastAssSize == request.size)
        return m_lastAss;
    Drawn drawn;
    const QRect ink = InkRect(img, frame);
    if (!ink.isEmpty()) {
        drawn.image = QImage(ink.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.image.fill(Qt::transparent);
        Blend(drawn.image, ink.topLeft(), img);
        drawn.at = ink.topLeft();
        if (frame != request.size) {
            // Drawn smaller than the picture: scaled here, so that painting only copies it.
            const double fx = double(request.size.width()) / frame.width();
            const double fy = double(request.size.height()) / frame.height();
            const QRect scaled(QPoint(int(std::floor(ink.x() * fx)), int(std::floor(ink.y() * fy))),
                               QPoint(int(std::ceil((ink.x() + ink.width()) * fx)) - 1,
                                      int(std::ceil((ink.y() + ink.height()) * fy)) - 1));
            drawn.image = drawn.image.scaled(scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            drawn.at = scaled.topLeft();
        }
    }
    m_lastAss = drawn;
    m_lastAssSize = request.size;
    return drawn;
}

Drawn SubtitleDrawing::drawText(const DrawRequest& request)
{
    const QStringList lines = TextLines(*request.content, request.active);
    if (lines.isEmpty())
        return Drawn();
    const QSize size = request.size;
    QFont font(QStringLiteral("sans-serif"));
    font.setPixelSize(qMax(10, size.height() / 16));
    font.setBold(true);
    const QFontMetrics fm(font);
    const int lineHeight = fm.height();
    const int margin = qMax(4, size.height() / 20) + request.lift;
    int y = size.height() - margin - lineHeight * lines.size() + fm.ascent();
    QPainterPath path;
    for (const QString& line : lines) {
        const int w = fm.horizontalAdvance(line);
        path.addText(QPointF((size.width() - w) / 2.0, y), font, line);
        y += lineHeight;
    }
    const qreal outline = qMax(2.0, font.pixelSize() / 10.0);
    const QRect ink = path.boundingRect().adjusted(-outline, -outline, outline, outline).toAlignedRect()
                      & QRect(QPoint(0, 0), size);
    if (ink.isEmpty())
        return Drawn();
    Drawn drawn;
    drawn.at = ink.topLeft();
    drawn.image = QImage(ink.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.image.fill(Qt::transparent);
    QPainter p(&drawn.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-ink.topLeft());
    p.setPen(QPen(QColor(0, 0, 0, 200), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(request.color);
    p.drawPath(path);
    return drawn;
}

QImage Subtitle::image(const QSize& size, double seconds)
{
    DrawRequest request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded || !m_content || size.isEmpty())
            return QImage();
        request.content = m_content;
        request.ms = mediaMsLocked(seconds);
        request.color = m_color;
        request.lift = qMin(m_bottomMargin, size.height());
        request.drop = qMin(m_topMargin, size.height());
        request.fonts = m_fonts;
    }
    request.size = size;
    request.active = request.content->activeAt(request.ms);
    if (request.active.empty())
        return QImage();
    const Drawn drawn = m_drawing->take(std::move(request), -1);
    if (drawn.image.isNull())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(drawn.at, drawn.image);
    return image;
}

void Subtitle::paint(QPainter& painter, const QRect& rect, double seconds)
{
    if (rect.isEmpty())
        return;
    DrawRequest request;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loaded || !m_content)
            return;
        request.content = m_content;
        request.ms = mediaMsLocked(seconds);
        request.color = m_color;
        // The room below the picture counts towards the margin.
        const int below = painter.device() ? painter.device()->height() - (rect.y() + rect.height()) : 0;
        request.lift = qBound(0, m_bottomMargin - qMax(0, below), rect.height());
        // and the room above it towards the top margin
        request.drop = qBound(0, m_topMargin - qMax(0, rect.y()), rect.height());
        request.fonts = m_fonts;
    }
    request.size = rect.size();
    request.active = request.content->activeAt(request.ms);
    if (request.active.empty())
        return;
    const Drawn drawn = m_drawing->take(std::move(request), kDrawingWaitMs);
    if (!drawn.image.isNull())
        painter.drawImage(rect.topLeft() + drawn.at, drawn.image); // made to size: only copied
}

} // namespace QtAV
