#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QStyledItemDelegate>

class AVListView;

// Paints the playlist's rows, compact (40 pixels, type icon, name and duration on one line) or
// with thumbnails (80 pixels, a 96 x 64 picture, two lines of name, the duration below), and
// runs the play/pause and close buttons of the row under the mouse.
class AVListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AVListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    void setIconPath(QString path);
    QString getIconPath() const { return iconPath; }

    void drawListButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                        int state) const;
    void drawIconButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                        int state) const;
    bool updateButtonState(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index);

    // The hit rectangles of a row's buttons (bounds included).
    static QRect CloseButtonRect(const QRect& row, bool listMode);
    static QRect PlayButtonRect(const QRect& row, bool listMode);

    // A picture scaled to fit a frame keeping its aspect ratio, for the given device pixel
    // ratio; kept in a cache keyed by the picture, the frame size and the ratio.
    QPixmap ScaledPicture(const QImage& image, const QSize& frame, qreal dpr) const;
    int cachedPictures() const { return m_scaled.count(); }

    int closeButtonState = QStyle::State_Enabled;
    int playButtonState = QStyle::State_Enabled;
    int hoverRow = -1;

    QColor backColor;
    QColor selectColor;
    QColor deepColor;
    QColor lightColor;
    QColor hoverColor;
    QColor pressedColor;

signals:
    void SignalClickedClose(const QModelIndex& index);
    void SignalClickedPlay(const QModelIndex& index);

private:
    // The play or pause picture of a row, plain and hovered.
    struct PlayPictures
    {
        const QPixmap* play;
        const QPixmap* playHover;
        const QPixmap* pause;
        const QPixmap* pauseHover;
    };
    // The hovered row's close button (its top at closeTop) and play or pause picture.
    void drawRowButtons(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, int state,
                        int closeTop, const QRect& playRect, const PlayPictures& pictures) const;

    const AVListView* viewOf(const QStyleOptionViewItem& option) const;
    void drawPicture(QPainter* painter, const QImage& image, const QRect& frame) const;
    void drawDropIndicator(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QString iconPath;
    QPixmap m_closeImage;
    QImage m_iconVideo;
    QImage m_listVideo;
    QImage m_iconAudio;
    QImage m_listAudio;
    QPixmap m_iconPlay;
    QPixmap m_iconPlayHover;
    QPixmap m_listPlay;
    QPixmap m_listPlayHover;
    QPixmap m_iconPause;
    QPixmap m_iconPauseHover;
    QPixmap m_listPause;
    QPixmap m_listPauseHover;

    mutable QCache<QString, QPixmap> m_scaled;
};
